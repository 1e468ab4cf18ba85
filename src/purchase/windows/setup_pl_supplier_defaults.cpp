// The supplier defaults window: the inputs, their checks and OK.
#include "purchase/windows/setup_pl_supplier_defaults.h"

#include "access/rights.h"
#include "data/tables_ac_fm.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {
std::string trimmed(const forms::Control& c) { return text::trim(text_of(c.value())); }
// The position in this array is the link to the data: caption i labels mandatory_[i], which Init
// fills from mandatory[i] of the loaded defaults and ok writes back there. Reordering the captions
// alone would attach saved ticks to the wrong inputs.
const char* const mandatory_captions[9] = {"Address lines 1 to 3", "Post code",   "Telephone 1",
                                           "Telephone 2",          "Fax 1",       "Fax 2",
                                           "Web address",          "E-mail address", "Tax registration number"};
}  // namespace

// Builds and places the controls only. Stored values arrive in Init and the handlers in Load, so
// the zeros given to the two number boxes are just placeholders.
setup_pl_supplier_defaults::setup_pl_supplier_defaults()
    : Window("setup_pl_supplier_defaults"),
      cbo_terms_(add<forms::ComboBox>("cbo_terms")),
      txt_days_(add<forms::TextBox>("txt_days", Value(Decimal(0)))),
      txt_limit_(add<forms::TextBox>("txt_limit", Value(Decimal(0)))),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    uses_tables({"ac_st", "ac_cd"});
    set_close_box(false);
    set_width(640);
    set_height(470);
    add<forms::Label>("lbl_defaults", "Default values of a new supplier account").move(10, 8, 400, 20);
    // The slots of codes_ are fixed by these calls: 0 country, 1 payment method, 2 currency, 3
    // tax. Init and ok address them by number, so all three places must change together.
    code_row("country", "Country code", 34, 90, "U", "find_country", codes_[0]);
    code_row("payment", "Preferred payment method", 60, 90, "Y", "find_payment_type_purchases", codes_[1]);
    add<forms::Label>("lbl_terms", "Credit terms").move(10, 86, 200, 20);
    cbo_terms_.move(215, 86, 220, 22);
    // Each item carries its position plus one, but Init and ok exchange the list index with
    // terms_type. The order of names therefore decides what a stored value means.
    for (size_t i = 0; i < terms_type::names.size(); ++i) cbo_terms_.add_item(terms_type::names[i], Value(int(i) + 1));
    add<forms::Label>("lbl_days", "Credit period (days)").move(10, 112, 200, 20);
    txt_days_.move(215, 112, 60, 22);
    txt_days_.set_input_mask("999");
    code_row("currency", "Currency code", 138, 90, "C", "find_currency", codes_[2]);
    add<forms::Label>("lbl_limit", "Credit limit").move(10, 164, 200, 20);
    txt_limit_.move(215, 164, 120, 22);
    txt_limit_.set_input_mask("9999999999");
    code_row("tax", "Default tax code", 190, 40, "T", "find_sales_tax_code", codes_[3]);
    add<forms::Label>("lbl_mandatory", "Mandatory inputs of a supplier account").move(10, 226, 400, 20);
    for (int i = 0; i < 9; ++i) {
        auto& c = add<forms::CheckBox>("chk_mandatory" + std::to_string(i + 1), mandatory_captions[i]);
        // Fills two columns from left to right. For i = 3 the box goes to x = 20 + 300 = 320 and y
        // = 252 + 26 = 278; the ninth box stands alone at x = 20, y = 356.
        c.move(20 + 300 * (i % 2), 252 + 26 * (i / 2), 280, 22);
        c.set_help_text("Tick to make this input mandatory when a supplier account is saved.");
        mandatory_[i] = &c;
    }
    cmd_cancel_.move(430, 425, 90, 28);
    cmd_ok_.move(530, 425, 90, 28);
    cmd_cancel_.set_cancel(true);
    cmd_ok_.set_help_text("Save any changes and exit.");
    cmd_cancel_.set_help_text("Exit this form without saving any changes.");
}

// Creates the box, find button and description of one code and stores their addresses in row,
// which must outlive the call because Load, Init and check_code work through it.
setup_pl_supplier_defaults::CodeRow& setup_pl_supplier_defaults::code_row(const std::string& name,
                                                                          const std::string& caption, int top, int width,
                                                                          const char* type, const char* picker,
                                                                          CodeRow& row) {
    add<forms::Label>("lbl_" + name, caption).move(10, top, 200, 20);
    row.box = &add<forms::TextBox>("txt_" + name, Value(std::string()));
    row.box->move(215, top, width, 22);
    row.box->set_format("!");
    // Wrapping type in a string compares the text rather than the pointers. The limits of 2 and 8
    // match the widths to which check_code pads.
    row.box->set_max_length(std::string(type) == "T" ? 2 : 8);
    row.find = &add<forms::Button>("cmd_" + name, "F");
    row.find->move(219 + width, top, 26, 22);
    row.desc = &add<forms::Label>("lbl_" + name + "_desc");
    // The width shrinks as the box grows, so every description ends at x = 620, inside the 640
    // wide window.
    row.desc->move(250 + width, top, 370 - width, 20);
    row.type = type;
    row.picker = picker;
    return row;
}

bool setup_pl_supplier_defaults::Load() {
    frame::setup(*this);
    set_modal(true);
    for (CodeRow& r : codes_) {
        // Capturing r by reference works because it is an element of the member codes_, not a loop
        // copy. The handler returns true even for an unknown code, which is reported only by the
        // flag and the description.
        r.box->on_valid = [this, &r] {
            check_code(r);
            return true;
        };
        r.find->on_click = [this, &r] {
            const std::string picked = text::trim(text_of(app().call(r.picker)));
            // An empty result from the picker leaves the typed code as it was.
            if (!picked.empty()) r.box->set_value(Value(picked));
            check_code(r);
            runtime().set_focus(*r.box);
        };
    }
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.on_click = [this] { Release(); };
    return true;
}

bool setup_pl_supplier_defaults::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    view_only_ = app().rights().view_only(company::Area::setup);
    set_caption(app().company().app_pl + "  -  Supplier Defaults/Mandatory Input" + (view_only_ ? "  (VIEW ONLY)" : ""));
    // Kept as a member because ok starts from this record when it saves.
    loaded_ = pl_supplier_defaults_load(ctx());
    codes_[0].box->set_value(Value(loaded_.country));
    codes_[1].box->set_value(Value(loaded_.payment_type));
    codes_[2].box->set_value(Value(loaded_.currency));
    codes_[3].box->set_value(Value(loaded_.tax_code));
    cbo_terms_.set_list_index(loaded_.terms_type);
    txt_days_.set_value(Value(loaded_.credit_period));
    txt_limit_.set_value(Value(loaded_.credit_limit));
    for (size_t i = 0; i < mandatory_.size(); ++i) mandatory_[i]->set_value(Value(loaded_.mandatory[i]));
    // Must follow the filling of the boxes, since check_code reads the code from the box.
    for (CodeRow& r : codes_) check_code(r);
    return true;
}

void setup_pl_supplier_defaults::Unload() { frame::update_form_data(*this); }

// Looks up the code of one row and shows its description. A blank code counts as valid and clears
// both the flag and the description.
void setup_pl_supplier_defaults::check_code(CodeRow& r) {
    std::string code = trimmed(*r.box);
    std::string shown;
    bool bad = false;
    if (!code.empty()) {
        const bool tax = std::string(r.type) == "T";
        // Tax codes are searched as numbers padded on the left to two characters, so "5" and "05"
        // give the same key.
        if (tax) code = text::pad_left(std::to_string(Decimal::val(code).to_int64()), 2);
        frame::TableVisit cd(ctx(), "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        // The key is the type followed by the code padded to eight characters, so "GB" as a
        // country is sought as "U", "GB" and six pad characters. Longer codes are refused before
        // the seek. A tax code is parsed again from the box because the converted one is always
        // numeric.
        if (code.size() <= 8 && (!tax || Decimal::try_parse(trimmed(*r.box))) &&
            cd->seek_exact(r.type + text::pad_right(code, 8))) {
            shown = text::trim(cd->text(data::ac_cd::cd_desc));
        } else {
            bad = true;
            shown = "[Not found?]";
        }
    }
    flags_.set(*r.box, bad);
    r.desc->set_caption(shown);
}

void setup_pl_supplier_defaults::ok() {
    // With view-only rights OK just closes the window, before anything is collected or saved.
    if (view_only_) {
        Release();
        return;
    }
    // Starting from the loaded record keeps the values of any field that is not assigned below.
    PlSupplierDefaults d = loaded_;
    d.country = trimmed(*codes_[0].box);
    d.payment_type = trimmed(*codes_[1].box);
    d.currency = trimmed(*codes_[2].box);
    d.tax_code = trimmed(*codes_[3].box);
    d.terms_type = cbo_terms_.list_index();
    d.credit_period = amount_of(txt_days_.value());
    d.credit_limit = amount_of(txt_limit_.value());
    for (size_t i = 0; i < mandatory_.size(); ++i) d.mandatory[i] = mandatory_[i]->checked();
    auto saved = pl_supplier_defaults_save(ctx(), d);
    // When the save is refused the reason is shown and the window stays open with the input
    // intact, so the user can correct it and try again.
    if (!saved) {
        app().message_box(saved.reason(), app().company().app_pl + " Supplier Defaults", forms::Icon::Stop);
        return;
    }
    Release();
}

void register_pl_supplier_defaults_windows(forms::Registry& r) {
    r.register_form_class<setup_pl_supplier_defaults>("setup_pl_supplier_defaults");
}

}  // namespace acc::purchase
