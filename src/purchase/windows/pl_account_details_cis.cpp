// The construction-industry details window of a supplier.
#include "purchase/windows/pl_account_details_cis.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/pl_account.h"
#include "purchase/windows/pl_list_common.h"

namespace acc::purchase {

namespace {


// Adds a caption label and its text box, and returns the box. The label's name is "lbl_" plus
// whatever follows the first four characters of the box's name, so "txt_rate" gets "lbl_rate"; a
// name shorter than four characters would make substr throw.
forms::TextBox& box(frame::Window& w, const char* label, const std::string& name, int width) {
    w.add<forms::Label>("lbl_" + name.substr(4), label);
    auto& b = w.add<forms::TextBox>(name);
    b.set_max_length(width);
    return b;
}

// The order matters: a name's position plus one is the number held as the supplier's business
// type, so Sole Trader is 1 and Company is 4. Reordering the names would change the meaning of
// numbers already saved.
constexpr const char* business_types[] = {"Sole Trader", "Partnership", "Trust", "Company"};

}  // namespace

pl_account_details_cis::pl_account_details_cis()
    : Window("pl_account_details_cis"),
      chk_cis_(add<forms::CheckBox>("chk_cis", "Subcontractor under the construction industry scheme")),
      txt_rate_(box(*this, "Deduction rate %", "txt_rate", 0)),
      txt_vrn_(box(*this, "Verification number", "txt_vrn", 20)),
      txt_utr_(box(*this, "Unique taxpayer reference", "txt_utr", 20)),
      txt_niref_(box(*this, "National insurance number", "txt_niref", 15)),
      txt_fname1_(box(*this, "First name", "txt_fname1", 35)),
      txt_fname2_(box(*this, "Second name", "txt_fname2", 35)),
      txt_surname_(box(*this, "Surname", "txt_surname", 35)),
      cbo_btype_((add<forms::Label>("lbl_btype", "Business type"), add<forms::ComboBox>("cbo_btype"))),
      txt_comref_(box(*this, "Company Registration No.", "txt_comref", 20)),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"pl_ac"});
    set_caption("CIS Details");
    set_modal(true);
    txt_rate_.set_value(Value(Decimal(0)));
    txt_rate_.set_input_mask("999.99");
    for (forms::TextBox* b : {&txt_vrn_, &txt_utr_, &txt_niref_}) b->set_format("!");
    for (int i = 0; i < 4; ++i) cbo_btype_.add_item(business_types[i], Value(static_cast<int64_t>(i + 1)));
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    // The result starts as "", so only a save that succeeds in ok() ever changes what the window
    // hands back.
    return_value = Value(std::string());
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool pl_account_details_cis::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Reads the supplier named by the first parameter; a parameter that is not text counts as an empty
// code. When the read finds nothing, the user is told and false is returned before any input is
// filled.
bool pl_account_details_cis::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    acode_ = param(1).kind() == Value::Kind::Text ? param(1).text() : "";
    const std::optional<SupplierCis> cis = pl_read_supplier_cis(app().book(session(), name()), acode_);
    if (!cis) {
        app().message_box(supplier_text::not_found, "Lookup failed", forms::Icon::Stop);
        return false;
    }
    chk_cis_.set_value(Value(cis->subcontractor));
    txt_rate_.set_value(Value(cis->rate));
    txt_vrn_.set_value(Value(cis->vrn));
    txt_utr_.set_value(Value(cis->utr));
    txt_niref_.set_value(Value(cis->niref));
    txt_fname1_.set_value(Value(cis->fname1));
    txt_fname2_.set_value(Value(cis->fname2));
    txt_surname_.set_value(Value(cis->surname));
    // List positions are used directly as business types: 3 selects Trust, while a value outside 1
    // to 4, such as 0 or 7, sets position 0.
    cbo_btype_.set_list_index(cis->btype >= 1 && cis->btype <= 4 ? cis->btype : 0);
    txt_comref_.set_value(Value(cis->comref));
    const bool write = app().rights().may_add(company::Area::purchase_ledger);
    // Without the right to add in the purchase ledger, each input turns read-only and OK is
    // disabled, which leaves Cancel working.
    for_each_control([&](forms::Control& c) {
        if (c.is_input()) c.set_read_only(!write);
    });
    cmd_ok_.set_enabled(write);
    return true;
}

// Gathers all inputs into one record, so the engine accepts or refuses them together. On a refusal
// the reason is shown and the window stays open with the typed values intact; "OK" is handed back
// only after the save has succeeded.
void pl_account_details_cis::ok() {
    SupplierCis s;
    s.subcontractor = chk_cis_.checked();
    s.rate = amount_of(txt_rate_.value());
    s.vrn = boxed(txt_vrn_), s.utr = boxed(txt_utr_), s.niref = boxed(txt_niref_);
    s.fname1 = boxed(txt_fname1_), s.fname2 = boxed(txt_fname2_), s.surname = boxed(txt_surname_);
    s.btype = cbo_btype_.list_index();
    s.comref = boxed(txt_comref_);
    if (const Result<bool> r = pl_save_supplier_cis(app().book(session(), name()), acode_, s); !r) {
        app().message_box(r.reason(), "Invalid input", forms::Icon::Exclamation);
        return;
    }
    return_value = Value("OK");
    Release();
}

}  // namespace acc::purchase
