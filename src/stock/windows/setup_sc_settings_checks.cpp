// The stock settings window: loading the slots, the checks of the inputs and OK.
#include <algorithm>
#include <filesystem>

#include "company/windows/company_details.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "data/tables_sc.h"
#include "frame/window/busy_bar.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"
#include "stock/windows/setup_sc_settings.h"

namespace acc::stock {

namespace {

// Indexed by list position minus one, so the order has to match the entries of the valuation
// method and stock take method lists: position 3 shows "Average Cost". Both lists share this table
// through check_method.
const char* const method_names[] = {"First In / First Out", "Last In / First Out", "Average Cost", "List Cost",
                                    "Last Movement Cost"};
// Also indexed by list position minus one, here for the commission type list;
// check_commission_type tests for 1 to 3 before it reads the table.
const char* const commission_words[] = {"(fixed amount)", "(% of sale value)", "(% of profit amount)"};
constexpr const char* not_found = "[not found?]";

Value number_value(int64_t n) { return Value(Decimal(n)); }

}  // namespace

// Text comes back exactly as held, spaces included, and a null value as an empty string; numbers
// and other kinds use their display form. Callers that need a trimmed or upper-case value do that
// themselves.
std::string setup_sc_settings::text(const forms::Control& c) const {
    const Value& v = c.value();
    return v.kind() == Value::Kind::Text ? v.text() : v.is_null() ? std::string() : v.to_display();
}

// A numeric value is used directly; anything else is trimmed and parsed. Text that is no number
// gives 0 rather than an error, so a caller can't tell "abc" from a real zero and must check the
// input separately where that matters.
int64_t setup_sc_settings::whole(const forms::Control& c) const {
    const Value& v = c.value();
    if (v.kind() == Value::Kind::Number) return v.number().to_int64();
    const auto n = Decimal::try_parse(text::trim(text(c)));
    return n ? n->to_int64() : 0;
}

// The order of the last three steps matters: load() finds list positions by searching the codes
// that fill_lists() collected, and opening_checks() judges the values that load() put in the
// controls.
bool setup_sc_settings::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_sc + "  -  Settings" +
                (app().rights().view_only(company::Area::setup) ? "  (VIEW ONLY)" : ""));
    set_country_words();
    fill_lists();
    load();
    opening_checks();
    return true;
}

// Builds the layout and bar code lists together with the vectors of their codes. List positions
// count from 1 and the vectors from 0, so position n belongs to element n - 1; load() and
// read_controls() convert between them and depend on each entry being added to both sides.
void setup_sc_settings::fill_lists() {
    db::Cursor& dl = session().get("ac_dl");
    dl.set_order(data::ac_dl::by_types_desc);
    dl.scan("SCD", [&](db::Cursor& r) {
        // Type H marks an HTML layout. Any other type goes to the print list, and the same entry
        // is offered for PDF.
        const bool html = text::trim(r.text("dl_type3")) == "H";
        LayoutList& l = html ? html_layouts_ : print_layouts_;
        // Each list takes at most 100 layouts. Records beyond that are passed over, but the scan
        // goes on because the other list may still have room.
        if (l.codes.size() < 100) {
            const std::string code = text::trim(r.text("dl_code"));
            // The code is shown with leading zeros to five characters, so code "12" appears as
            // "(00012)". The size test comes before the subtraction because the sizes are
            // unsigned: a six-character code would otherwise ask for an enormous number of zeros.
            const std::string entry = text::trim(r.text("dl_desc")) + "  (" + std::string(code.size() < 5 ? 5 - code.size() : 0, '0') + code + ")";
            const auto n = Decimal::try_parse(code);
            // A code that isn't a number still gets an element, with the value 0, so that the
            // vector stays in step with the list.
            l.codes.push_back(n ? static_cast<int>(n->to_int64()) : 0);
            l.combo->add_item(entry, Value(Decimal(l.codes.back())));
            if (!html) pdf_layouts_.combo->add_item(entry, Value(Decimal(l.codes.back())));
        }
        return true;
    });
    // The PDF list received just the print entries in the same order, so the print codes serve for
    // its positions too.
    pdf_layouts_.codes = print_layouts_.codes;
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    cd.scan("b", [&](db::Cursor& r) {
        bar_codes_.push_back(text::trim(r.text("cd_code")));
        cbo_bar_layout_->add_item(text::trim(r.text("cd_desc")), Value(bar_codes_.back()));
        return true;
    });
}

// Keeps two records of what was read: loaded_, the slot values handed back to save_stock_settings,
// and stored_, which read_controls() starts from and ok() compares with to see what the user
// changed.
void setup_sc_settings::load() {
    stored_ = load_stock_settings(ctx(), loaded_);
    const StockSettings& s = stored_;
    // Turns a stored layout code into a list position. With codes 3, 7 and 9, code 7 gives
    // position 2; an unknown code gives 1, the first layout, and an empty list gives 0. A stored
    // layout that is no longer in the list is therefore shown, and written by OK, as the first
    // one.
    auto layout_index = [](const LayoutList& l, int code) {
        auto it = std::find(l.codes.begin(), l.codes.end(), code);
        return it != l.codes.end() ? static_cast<int>(it - l.codes.begin()) + 1 : (l.codes.empty() ? 0 : 1);
    };
    // A stored number outside the list selects nothing instead of being forced to a valid entry,
    // so that the checks can mark the choice as missing.
    auto choose = [](forms::ComboBox& c, int n) {
        c.set_list_index(n >= 1 && n <= static_cast<int>(c.items().size()) ? n : 0);
    };
    txt_images_->set_value(Value(s.images_folder));
    print_layouts_.combo->set_list_index(layout_index(print_layouts_, s.print_layout));
    html_layouts_.combo->set_list_index(layout_index(html_layouts_, s.html_layout));
    pdf_layouts_.combo->set_list_index(layout_index(pdf_layouts_, s.pdf_layout));
    txt_pdf_folder_->set_value(Value(s.pdf_folder));
    txt_html_folder_->set_value(Value(s.html_folder));
    adj_account_.box->set_value(Value(s.adjustments_account));
    stock_account_.box->set_value(Value(s.stock_account));
    goods_tax_.box->set_value(Value(s.goods_tax));
    services_tax_.box->set_value(Value(s.services_tax));
    txt_unit_->set_value(Value(s.default_unit));
    sales_analysis_.box->set_value(Value(s.sales_analysis));
    sales_discount_.box->set_value(Value(s.sales_discount));
    purchase_analysis_.box->set_value(Value(s.purchase_analysis));
    purchase_discount_.box->set_value(Value(s.purchase_discount));
    choose(*cbo_commission_type_, s.commission_type);
    txt_commission_->set_value(Value(s.commission));
    txt_reserve_days_->set_value(number_value(s.reservation_days));
    txt_quote_days_->set_value(number_value(s.quote_days));
    opening_reason_.box->set_value(Value(s.opening_reason));
    stock_take_reason_.box->set_value(Value(s.stock_take_reason));
    chk_update_supplier_->set_value(Value(s.update_supplier_records));
    txt_next_note_->set_value(number_value(s.next_delivery_note));
    txt_weight_->set_value(Value(s.weight_unit));
    txt_solvent_->set_value(Value(s.solvent_unit));
    choose(*cbo_method_, s.cost_method);
    txt_code_size_->set_value(number_value(s.code_size));
    txt_taxinc_->set_value(Value(s.retail_includes_tax));
    surcharge_analysis_.box->set_value(Value(s.surcharge_analysis));
    surcharge_tax_.box->set_value(Value(std::to_string(s.surcharge_tax)));
    choose(*cbo_short_stock_, s.short_stock_action);
    choose(*cbo_low_stock_, s.low_stock);
    choose(*cbo_adjust_auth_, s.adjustment_authorisation);
    txt_convert_->set_value(Value(s.convert_supersessions));
    for (size_t i = 0; i < 3; ++i) chk_mandatory_[i]->set_value(Value(s.mandatory[i]));
    choose(*cbo_take_method_, s.stock_take_method);
    txt_bar_code_->set_value(Value(s.bar_code_input));
    auto bar = std::find(bar_codes_.begin(), bar_codes_.end(), s.bar_code_layout);
    // Unlike the delivery note layouts, an unknown bar code layout leaves the list without a
    // selection, and check_choice then marks it.
    cbo_bar_layout_->set_list_index(bar == bar_codes_.end() ? 0 : static_cast<int>(bar - bar_codes_.begin()) + 1);
    choose(*cbo_superseded_, s.supersession_action);
    for (size_t i = 0; i < 8; ++i) choose(*cbo_dates_[i], s.list_dates[i]);
}

// Runs the checks once on the loaded values, so that wrong or missing settings are coloured and
// descriptions filled in before the user touches anything. The folder, commission type and choice
// checks are told to keep quiet; the layout, code size and Y/N checks have no such switch and show
// their message here as well.
void setup_sc_settings::opening_checks() {
    over_button_ = true;
    check_folder(*txt_images_, true);
    check_layout(print_layouts_, "Please click on the down arrow to the right of the input field to select a Delivery "
                                 "Note print layout from the list.  ", "Input Required");
    check_layout(html_layouts_, "Please click on the down arrow to the right of the input field to select a Delivery "
                                "Note HTML layout from the list.  ", "Input required");
    check_layout(pdf_layouts_, "Please click on the down arrow to the right of the input field to select a Delivery "
                               "Note PDF layout from the list.  ", "Input Required");
    for (CodeField* f : {&adj_account_, &stock_account_, &goods_tax_, &services_tax_, &sales_analysis_, &sales_discount_,
                         &purchase_analysis_, &purchase_discount_, &opening_reason_, &stock_take_reason_,
                         &surcharge_analysis_, &surcharge_tax_})
        check_code(*f);
    check_commission_type(true);
    for (forms::TextBox* b : {txt_commission_, txt_reserve_days_, txt_quote_days_, txt_next_note_}) check_number(*b);
    check_method(*cbo_method_, *lbl_method_desc_);
    check_code_size();
    check_yes_no(*txt_taxinc_, taxinc_message());
    for (forms::ComboBox* c : {cbo_short_stock_, cbo_low_stock_, cbo_adjust_auth_, cbo_bar_layout_})
        check_choice(*c, "", "", true);
    check_method(*cbo_take_method_, *lbl_take_method_desc_);
    over_button_ = false;
    check_ok();
}

// Keeps marked_ in step with the colour: a control is in the list at most once, however often it
// is checked, and leaves it when a check passes. The OK button is worked out again on each call,
// so a check needs no further step after calling this.
void setup_sc_settings::mark(forms::Control& c, bool wrong) {
    auto it = std::find(marked_.begin(), marked_.end(), &c);
    if (wrong && it == marked_.end()) marked_.push_back(&c);
    if (!wrong && it != marked_.end()) marked_.erase(it);
    c.set_back_colour(wrong ? frame::mandatory_colour : frame::normal_colour);
    check_ok();
}

bool setup_sc_settings::marked(const forms::Control& c) const {
    return std::find(marked_.begin(), marked_.end(), &c) != marked_.end();
}

// Only the controls in ok_tested_ count. A marked control outside that list keeps its colour but
// doesn't hold OK back.
void setup_sc_settings::check_ok() {
    bool any = false;
    for (const forms::Control* c : ok_tested_) any = any || marked(*c);
    cmd_ok_.set_enabled(!any);
}

// An empty folder is accepted and clears an earlier mark.
void setup_sc_settings::check_folder(forms::TextBox& box, bool quiet) {
    std::string path = text::trim(text(box));
    if (path.empty()) {
        mark(box, false);
        return;
    }
    std::error_code ec;
    // The form with an error code doesn't throw for a path that can't be examined; such a path
    // just counts as not found.
    const bool found = std::filesystem::is_directory(path, ec);
    // Adds the closing slash even when the folder isn't found, so "/data/images" becomes
    // "/data/images/". Reading the last character relies on the empty path having returned above.
    if (path.back() != '/') box.set_value(Value(path + "/"));
    mark(box, !found);
    if (!found && !quiet) app().message_box("Folder can not be found?  ", "Invalid input", forms::Icon::Exclamation);
}

// Looks the typed code up in the table that belongs to the field's kind and shows its description.
// An empty field is wrong only if it has a required text, which is then shown in place of the
// description. The typed text is compared in upper case but isn't changed in the box.
void setup_sc_settings::check_code(CodeField& f) {
    const std::string typed = text::upper(text::trim(text(*f.box)));
    f.desc->set_caption("");
    // A required text of "0" works as a switch for tax fields: an empty box isn't reported as
    // missing but looked up as tax code 0.
    if (typed.empty() && !(f.kind == CodeField::tax && f.required == "0")) {
        const bool needed = !f.required.empty();
        f.desc->set_caption(needed ? f.required : std::string());
        mark(*f.box, needed);
        return;
    }
    std::optional<std::string> found;
    if (f.kind == CodeField::account) {
        db::Cursor& ac = session().get("nl_ac");
        ac.set_order(data::nl_ac::by_number);
        // Keys are looked up exactly, so the code is filled with spaces to the eight characters of
        // the key; without that a shorter code would not match.
        if (ac.seek_exact(text::pad_right(typed, 8))) found = text::trim(ac.text("ac_desc"));
    } else if (f.kind == CodeField::discount) {
        db::Cursor& dc = session().get("sc_dc");
        dc.set_order(data::sc_dc::by_type_code);
        if (dc.seek_exact(f.type + text::pad_right(typed, 8))) found = text::trim(dc.text("dc_desc"));
    } else {
        std::string key = typed;
        if (f.kind == CodeField::tax) {
            const auto n = Decimal::try_parse(typed.empty() ? "0" : typed);
            key = n && *n >= 0 && *n < 100 ? text::pad_left(std::to_string(n->to_int64()), 2) : std::string("??");
        }
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        if (cd.seek_exact(f.type + text::pad_right(key, 8))) found = text::trim(cd.text("cd_desc"));
    }
    f.desc->set_caption(found ? *found : std::string(not_found));
    mark(*f.box, !found);
}

// Position 0 means nothing is selected. As load() falls back on the first layout, this can happen
// at opening only when the list has no entries.
void setup_sc_settings::check_layout(LayoutList& l, const std::string& message, const char* title) {
    const bool none = l.combo->list_index() < 1;
    mark(*l.combo, none);
    if (none) app().message_box(message, title, forms::Icon::Exclamation);
}

// An empty message silences the check just as the quiet flag does; the control is marked either
// way.
void setup_sc_settings::check_choice(forms::ComboBox& c, const std::string& message, const char* title, bool quiet) {
    const bool none = c.list_index() < 1;
    mark(c, none);
    if (none && !quiet && !message.empty()) app().message_box(message, title, forms::Icon::Exclamation);
}

void setup_sc_settings::check_method(forms::ComboBox& c, forms::Label& desc) {
    const int n = c.list_index();
    desc.set_caption(n >= 1 && n <= 5 ? method_names[n - 1] : "[selection invalid?]");
    mark(c, n < 1);
}

void setup_sc_settings::check_commission_type(bool quiet) {
    const int n = cbo_commission_type_->list_index();
    lbl_commission_desc_->set_caption(n >= 1 && n <= 3 ? commission_words[n - 1] : "");
    mark(*cbo_commission_type_, n < 1);
    if (n < 1 && !quiet)
        app().message_box("You must select a staff sales commission type.  If your staff receive sales commission, which "
                          "can vary depending on the item being sold, you can specify a default here. Otherwise select "
                          "'Fixed Amount' and enter a 0 in 'Staff Sales Commission'.  Click on 'Help' for further details.",
                          "Input required", forms::Icon::Information);
}

// Small letters are accepted, since read_controls() also turns the answer into upper case. An
// empty box is wrong.
void setup_sc_settings::check_yes_no(forms::TextBox& box, const std::string& message) {
    const std::string t = text::upper(text::trim(text(box)));
    const bool bad = t != "Y" && t != "N";
    mark(box, bad);
    if (bad) app().message_box(message, "Invalid input", forms::Icon::Exclamation);
}

// The box may hold a number, as after load(), or typed text, so both forms are tested. Zero
// passes; a negative number or unreadable text is marked.
void setup_sc_settings::check_number(forms::TextBox& box) {
    const auto n = Decimal::try_parse(text::trim(text(box)));
    mark(box, box.value().kind() == Value::Kind::Number ? box.value().number() < 0 : (!n || *n < 0));
}

// Sizes from 5 to 20 are accepted, both ends included: 4 and 21 are marked. Text that is no number
// reads as 0 and so gets the "less than 5" message.
void setup_sc_settings::check_code_size() {
    const int64_t n = whole(*txt_code_size_);
    const bool small = n < 5, large = n > 20;
    mark(*txt_code_size_, small || large);
    if (small)
        app().message_box("An SKU code of less than 5 characters in length is not permitted.  ", "Invalid input",
                          forms::Icon::Stop);
    else if (large)
        app().message_box("An SKU code can not be more than 20 characters in length.  ", "Invalid input", forms::Icon::Stop);
}

// Opens the field's finder and puts the chosen code in the box. A result that is blank or not text
// counts as no choice: the box keeps its content and gets the focus back. If the finder's window
// isn't registered, nothing happens.
void setup_sc_settings::pick(CodeField& f) {
    if (!runtime().registry().has(f.picker)) return;
    const Value got = runtime().call(f.picker, f.picker_params);
    std::string code = got.kind() == Value::Kind::Text ? text::trim(got.text()) : std::string();
    if (code.empty()) {
        runtime().set_focus(*f.box);
        return;
    }
    if (f.kind == CodeField::tax) {
        const auto n = Decimal::try_parse(code);
        // Brings a picked tax code into the form its field uses: the plain number where the
        // required text is "0", two characters elsewhere.
        if (n) code = f.required == "0" ? std::to_string(n->to_int64()) : text::pad_left(std::to_string(n->to_int64()), 2);
    }
    f.box->set_value(Value(code));
    // Has to follow set_value, because check_code reads the code from the box.
    check_code(f);
    runtime().set_focus(f.next ? *f.next : *f.box);
}

// An empty answer from the folder dialog leaves the box as it was.
void setup_sc_settings::browse(forms::TextBox& box, const std::string& title) {
    const std::string folder = app().ui().get_folder("/", title);
    if (!folder.empty()) box.set_value(Value(folder));
}

// Starts from the stored settings, so a setting without an input here keeps its loaded value.
// Codes are trimmed and put in upper case, while the three unit texts are taken as typed.
StockSettings setup_sc_settings::read_controls() const {
    StockSettings s = stored_;
    auto code = [this](const CodeField& f) { return text::upper(text::trim(text(*f.box))); };
    auto checked = [](const forms::CheckBox* c) { return c->checked(); };
    s.images_folder = text::trim(text(*txt_images_));
    auto layout = [](const LayoutList& l) {
        const int i = l.combo->list_index();
        return i >= 1 && i <= static_cast<int>(l.codes.size()) ? l.codes[static_cast<size_t>(i - 1)] : 0;
    };
    s.print_layout = layout(print_layouts_);
    s.html_layout = layout(html_layouts_);
    s.pdf_layout = layout(pdf_layouts_);
    s.pdf_folder = text::trim(text(*txt_pdf_folder_));
    s.html_folder = text::trim(text(*txt_html_folder_));
    s.adjustments_account = code(adj_account_);
    s.stock_account = code(stock_account_);
    s.goods_tax = code(goods_tax_);
    s.services_tax = code(services_tax_);
    s.default_unit = text(*txt_unit_);
    s.sales_analysis = code(sales_analysis_);
    s.sales_discount = code(sales_discount_);
    s.purchase_analysis = code(purchase_analysis_);
    s.purchase_discount = code(purchase_discount_);
    s.commission_type = cbo_commission_type_->list_index();
    const Value& comm = txt_commission_->value();
    // Read as a decimal and not through whole(), so that a commission such as 2.5 keeps its
    // fraction. Unreadable text becomes 0.
    s.commission = comm.kind() == Value::Kind::Number ? comm.number() : Decimal::try_parse(text::trim(text(*txt_commission_))).value_or(Decimal(0));
    s.reservation_days = static_cast<int>(whole(*txt_reserve_days_));
    s.quote_days = static_cast<int>(whole(*txt_quote_days_));
    s.opening_reason = code(opening_reason_);
    s.stock_take_reason = code(stock_take_reason_);
    s.update_supplier_records = checked(chk_update_supplier_);
    s.next_delivery_note = whole(*txt_next_note_);
    s.weight_unit = text(*txt_weight_);
    s.solvent_unit = text(*txt_solvent_);
    s.cost_method = cbo_method_->list_index();
    s.code_size = static_cast<int>(whole(*txt_code_size_));
    s.retail_includes_tax = text::upper(text::trim(text(*txt_taxinc_)));
    s.surcharge_analysis = code(surcharge_analysis_);
    s.surcharge_tax = static_cast<int>(whole(*surcharge_tax_.box));
    s.short_stock_action = cbo_short_stock_->list_index();
    s.low_stock = cbo_low_stock_->list_index();
    s.adjustment_authorisation = cbo_adjust_auth_->list_index();
    s.convert_supersessions = text::upper(text::trim(text(*txt_convert_)));
    for (size_t i = 0; i < 3; ++i) s.mandatory[i] = checked(chk_mandatory_[i]);
    s.stock_take_method = cbo_take_method_->list_index();
    s.bar_code_input = text::upper(text::trim(text(*txt_bar_code_)));
    const int bar = cbo_bar_layout_->list_index();
    // An empty choice takes the first layout of the list.
    s.bar_code_layout = bar >= 1 ? bar_codes_[static_cast<size_t>(bar - 1)] : (bar_codes_.empty() ? "" : bar_codes_[0]);
    // With nothing selected, the first action is stored instead of 0.
    s.supersession_action = std::max(cbo_superseded_->list_index(), 1);
    for (size_t i = 0; i < 8; ++i) s.list_dates[i] = cbo_dates_[i]->list_index();
    return s;
}

// Asks about the code size and the image paths before saving, but acts on the answers only once
// the save has succeeded. Answering No to either question skips that follow-up work; the settings
// are still written.
void setup_sc_settings::ok() {
    frame::Session& s = app();
    if (!s.rights().may_add(company::Area::setup)) {
        Release();
        return;
    }
    const StockSettings want = read_controls();
    // True only when moving from a method beyond LIFO in the list to FIFO or LIFO, for example
    // from Average Cost to FIFO. A change between FIFO and LIFO doesn't count.
    const bool method_to_layers = want.cost_method <= lifo && stored_.cost_method > lifo;
    const bool code_size_changed = want.code_size != stored_.code_size;
    bool reindex = false;
    if (code_size_changed)
        reindex = s.message_box("You have changed the SKU code size.  Will need to reindex the stock database.  Reindex "
                                "now?  ",
                                "Confirm", forms::Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes;
    // The paths are compared without regard to case, so a change of case alone raises no question.
    // Without an old path there is nothing to repoint.
    const std::string old_images = text::trim(stored_.images_folder), new_images = text::trim(want.images_folder);
    bool repoint = false;
    if (!old_images.empty() && text::upper(old_images) != text::upper(new_images))
        repoint = s.message_box("You have changed the default path for stock item images.  This will not affect any "
                                "existing images, they will continue to use the old path " + old_images +
                                    "  Would you like all existing stock item images that used the old path to now use "
                                    "the new path " + new_images + "  ?    ",
                                "Confirm", forms::Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes;
    // On a refusal the reason is shown and the window stays open with the user's input; no image
    // record, layer or index has been touched by then.
    auto written = save_stock_settings(ctx(), loaded_, want);
    if (!written) {
        s.message_box(written.reason(), s.company().app_sc + "  -  Settings", forms::Icon::Stop);
        return;
    }
    if (repoint) {
        s.open("app_busy", {Value("Updating image file....")});
        repoint_stock_images(ctx(), old_images, new_images);
        s.release_form("app_busy");
    }
    // Comes after the save, so that the session picks up the settings just written.
    s.refresh_company();
    // Receipts made under another method carry no layers: the items can be rebuilt.
    if (method_to_layers &&
        s.message_box("Stock received while the valuation method was not FIFO or LIFO carries no FIFO/LIFO layers.  "
                      "Rebalance every stock item now, so that their layers are built from their movements?  ",
                      "Confirm", forms::Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes) {
        // All codes are collected first, in a data session of their own that ends with the block.
        // The stock cursor is therefore closed before the rebalancing starts, and the number of
        // items is known for the progress bar.
        std::vector<std::string> items;
        {
            db::DataSession ds(s.environment());
            db::Cursor& st = ds.open("sc_st");
            st.set_order(data::sc_st::by_code);
            for (st.go_top(); !st.eof(); st.skip()) items.push_back(st.text("st_scode"));
        }
        s.open("app_busy_control", {Value("Rebalancing stock items....")});
        frame::app_busy_bar_setup(s);
        // Stops early once no_cancel is turned off. The items handled up to then stay rebalanced
        // and the rest are left as they were; the settings are already saved.
        for (size_t i = 0; i < items.size() && s.display.no_cancel; ++i) {
            sc_stock_rebalance(ctx(), items[i], want.cost_method);
            frame::app_busy_bar(s, static_cast<int64_t>(i + 1), static_cast<int64_t>(items.size()));
        }
        s.release_form("app_busy_control");
    }
    // The re-index window opens only after this one is released, so that this window no longer
    // holds the stock tables open. From here on the code uses only local variables, not members.
    Release();
    if (reindex) s.open("setup_reindex", {Value("SC")});
}

}  // namespace acc::stock
