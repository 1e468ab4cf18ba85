// The sales analysis codes' maintenance window and picker.
#include "sales/windows/sl_analysis_window.h"

#include "company/windows/codes/code_tables.h"
#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/procs/data_access.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "sales/sl_analysis.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

constexpr const char* in_use_message = "Sales analysis code already in use, please use another.  ";
constexpr const char* commodity_caption = "Commodity Code";
constexpr const char* found_not = "[code not found?]";

// The boxes of the three accounts, their captions after the nominal ledger's short name,
// and what the clash messages call them.
struct AccountDef {
    const char* box;
    const char* name;
    const char* finder;
    const char* caption;
    const char* what;
    const char* filter;  // the finder's account type; empty: all accounts
};
constexpr AccountDef account_defs[] = {
    {"txt_sales", "lbl_sales_name", "cmd_find_sales", " Sales A/c", "Sales", "2"},
    {"txt_stock", "lbl_stock_name", "cmd_find_stock", " Stock A/c", "Stock", "3"},
    {"txt_cogs", "lbl_cogs_name", "cmd_find_cogs", " COGS A/c", "COGS", ""},
};
// The order in which an account is compared with the two others.
constexpr int clash_order[3][2] = {{1, 2}, {0, 2}, {0, 1}};

company::CodeType sales_analysis_type() {
    company::CodeType t;
    t.type = "S";
    t.window = "setup_sl_sales_analysis";
    t.caption = "Setup  -  Sales Analysis Codes";
    t.hint = "Click on the sales analysis code to select.";
    t.heading = std::string("Code      Description                   Account  Stock    COGS     Type     ") +
                commodity_caption;
    t.lock_message = "Could not lock this sales analysis record.";
    t.in_use_message = in_use_message;
    t.empty_message = "Can not save, you need to enter  a sales analysis code.  ";
    t.empty_icon = forms::Icon::Stop;
    t.delete_question = "Do you really want to delete  this sales analysis code?  ";
    t.ok_question = "Save sales analysis code details?  ";
    t.delete_caption = "Delete Code";
    t.new_caption = "New Code";
    t.noun = "sales analysis";
    t.change_window = "setup_sl_sales_analysis_code";
    t.copy_from = false;
    t.row_width = 30;
    return t;
}

const char* kind_word(int kind) {
    switch (kind) {
        case analysis_kind::goods: return "Goods    ";
        case analysis_kind::labour: return "Labour   ";
        case analysis_kind::services: return "Service  ";
        default: return "         ";
    }
}

}  // namespace

setup_sl_sales_analysis::setup_sl_sales_analysis()
    : AnalysisCodeWindow("setup_sl_sales_analysis", sales_analysis_type()),
      lbl_type_(add<forms::Label>("lbl_type", "Type")),
      cbo_type_(add<forms::ComboBox>("cbo_type")),
      lbl_tax_(add<forms::Label>("lbl_tax", "Default Tax Cd")),
      txt_tax_(add<forms::TextBox>("txt_tax")),
      cmd_find_tax_(add<forms::Button>("cmd_find_tax", "F")),
      lbl_tax_name_(add<forms::Label>("lbl_tax_name", "")),
      accounts_{add_account_row(sales), add_account_row(stock), add_account_row(cogs)},
      lbl_commodity_(add<forms::Label>("lbl_commodity", commodity_caption)),
      txt_commodity_(add<forms::TextBox>("txt_commodity")),
      lbl_commodity_note_(add<forms::Label>("lbl_commodity_note", "(used for EC Intrastat reporting)")),
      lbl_notes_(add<forms::Label>("lbl_notes", "Notes")),
      edt_notes_(add<forms::EditBox>("edt_notes")),
      lbl_link_(add<forms::Label>("lbl_link", "")) {
    lst_codes_.set_column_widths({});
    lbl_name_.set_caption("Description");
    for (const char* k : {"Goods", "Labour", "Service"}) cbo_type_.add_item(k, Value(std::string(k)));
    cbo_type_.on_valid = [this] {
        if (!cbo_type_.read_only()) check_type();
        return true;
    };
    txt_name_.on_valid = [this] {
        if (!txt_name_.read_only()) check_desc();
        return true;
    };
    txt_tax_.set_format("!");
    txt_tax_.set_max_length(3);
    txt_tax_.on_valid = [this] {
        if (!txt_tax_.read_only()) check_tax();
        return true;
    };
    cmd_find_tax_.on_click = [this] { find_tax(); };
    txt_commodity_.set_format("!");
    txt_commodity_.set_max_length(8);
    txt_commodity_.on_got_focus = [this] {
        if (txt_commodity_.read_only()) runtime().set_focus(edt_notes_);
    };
    extra_tables = {"ac_st", "nl_ac"};
}

setup_sl_sales_analysis::AccountRow setup_sl_sales_analysis::add_account_row(Account a) {
    const AccountDef& d = account_defs[a];
    AccountRow r;
    r.caption = &add<forms::Label>(std::string("lbl_") + (d.box + 4), d.caption);
    r.box = &add<forms::TextBox>(d.box);
    r.box->set_format("!");
    r.box->set_max_length(8);
    r.box->on_valid = [this, a] {
        if (!row(a).box->read_only()) check_account(a);
        return true;
    };
    r.finder = &add<forms::Button>(d.finder, "F");
    r.finder->on_click = [this, a] { find_account(a); };
    r.name = &add<forms::Label>(d.name, "");
    return r;
}

bool setup_sl_sales_analysis::Init() {
    runtime().formpos(*this);
    const std::string nl = nl_short();
    for (int a : {sales, stock, cogs}) row(a).caption->set_caption(nl + account_defs[a].caption);
    lbl_commodity_note_.set_visible(app().company().app_iso3166_3 != "IND");
    const bool linked = app().company().app_nl_link;
    lbl_link_.set_caption(linked ? "Sales Analyis codes are linked to the " + app().company().app_nl : "");
    lbl_link_.set_visible(linked);
    if (!CodeWindow::Init()) return false;
    if (!may_change()) cmd_new_->set_enabled(false);
    return true;
}

std::string setup_sl_sales_analysis::nl_short() const { return nominal::nl_short_name(app()); }

std::string setup_sl_sales_analysis::list_row(db::Cursor& cd) {
    auto accno = [&](std::string_view field) { return shown_account(ctx(), cd.text(field)); };
    const std::string s = accno("cd_ncode1"), k = accno("cd_ncode3"), c = accno("cd_ncode4");
    return cd.text("cd_code") + "  " + text::pad_right(text::left(cd.text("cd_desc"), 30), 30) + s + " " + k + " " + c +
           " " + kind_word(static_cast<int>(cd.number("cd_rate1").to_int64())) + text::left(cd.text("cd_ncode2"), 8);
}

void setup_sl_sales_analysis::clear_more() {
    cbo_type_.set_list_index(0);
    txt_tax_.set_value(Value(std::string(3, ' ')));
    lbl_tax_name_.set_caption("");
    for (AccountRow& r : accounts_) {
        r.box->set_value(Value(std::string(8, ' ')));
        r.name->set_caption("");
        mark(*r.box, false);
    }
    txt_commodity_.set_value(Value(std::string(8, ' ')));
    edt_notes_.set_value(Value(std::string()));
    for (forms::Control* b : {static_cast<forms::Control*>(&cbo_type_), static_cast<forms::Control*>(&txt_tax_),
                              static_cast<forms::Control*>(&txt_name_)})
        mark(*b, false);
}

void setup_sl_sales_analysis::show_record(db::Cursor& cd) {
    // A code made by the nominal ledger's link has no kind yet: it shows as goods, and
    // only a save writes it.
    const int kind = static_cast<int>(cd.number("cd_rate1").to_int64());
    cbo_type_.set_list_index(kind >= 1 && kind <= 3 ? kind : 1);
    txt_tax_.set_value(Value(text::pad_right(text::trim(text::left(cd.text("cd_ncode5"), 3)), 3)));
    const std::string n[] = {cd.text("cd_ncode1"), cd.text("cd_ncode3"), cd.text("cd_ncode4")};
    for (int a : {sales, stock, cogs}) {
        row(a).box->set_value(Value(shown_account(ctx(), n[a])));
        row(a).name->set_caption("");
    }
    txt_commodity_.set_value(Value(cd.text("cd_ncode2")));
    edt_notes_.set_value(Value(cd.text("cd_text")));
    lbl_tax_name_.set_caption("");
}

void setup_sl_sales_analysis::open_more(bool open, bool is_new) {
    const bool tax_open = open && (is_new || app().company().app_istax);
    for (forms::Control* c : {static_cast<forms::Control*>(&cbo_type_), static_cast<forms::Control*>(&txt_commodity_),
                              static_cast<forms::Control*>(&edt_notes_)})
        c->set_read_only(!open);
    txt_tax_.set_read_only(!tax_open);
    cmd_find_tax_.set_enabled(tax_open);
    for (AccountRow& r : accounts_) {
        r.box->set_read_only(!open);
        r.finder->set_enabled(open);
    }
    if (is_new) {
        cbo_type_.set_list_index(analysis_kind::goods);
        txt_tax_.set_value(Value(std::string()));
        txt_commodity_.set_value(Value(std::string()));
        edt_notes_.set_value(Value(std::string()));
        std::string def;
        if (session().is_open("ac_st")) {
            db::Cursor& st = session().get("ac_st");
            if (st.go(data::ac_st::nl_default_sales_analysis))
                def = text::left(st.text(data::ac_st::nl_default_sales_analysis.field_name()), 8);
        }
        row(sales).box->set_value(
            Value(text::trim(def).empty() ? std::string() : text::trim(nominal::get_nl_accno(ctx(), def))));
        for (int a : {stock, cogs}) row(a).box->set_value(Value(std::string()));
        for (int a : {sales, stock, cogs}) check_account(static_cast<Account>(a));
    }
}

void setup_sl_sales_analysis::after_select(db::Cursor&) {
    if (!may_change()) return;
    check_tax();
    for (int a : {sales, stock, cogs}) check_account(static_cast<Account>(a));
    check_ok();
}

void setup_sl_sales_analysis::check_ok() {
    bool any = false;
    for (const forms::Control* c : {static_cast<const forms::Control*>(&txt_code_), static_cast<const forms::Control*>(&txt_name_),
                                    static_cast<const forms::Control*>(&cbo_type_), static_cast<const forms::Control*>(&txt_tax_)})
        any = any || marked(*c);
    for (const AccountRow& r : accounts_) any = any || marked(*r.box);
    cmd_save_->set_enabled(!any && may_change());
}

void setup_sl_sales_analysis::check_desc() {
    mark(txt_name_, typed(txt_name_).empty());
    check_ok();
}

void setup_sl_sales_analysis::check_type() {
    const bool none = cbo_type_.list_index() < 1;
    mark(cbo_type_, none);
    if (none)
        app().message_box("You must enter a valid sales type for this Sales Analysis code.  ", "Invalid selection",
                          forms::Icon::Exclamation);
    check_ok();
}

void setup_sl_sales_analysis::check_tax() { AnalysisCodeWindow::check_tax(txt_tax_, lbl_tax_name_); }

void setup_sl_sales_analysis::check_account(Account a) {
    AccountRow& r = row(a);
    mark(*r.box, false);
    const std::string code = typed(*r.box);
    if (code.empty()) {
        r.name->set_caption(a == sales ? "[required!]" : "");
        mark(*r.box, a == sales);
        check_ok();
        return;
    }
    const std::optional<std::string> found = nl_account_name(session(), code);
    if (!found) {
        r.name->set_caption(found_not);
        mark(*r.box, true);
        check_ok();
        return;
    }
    r.name->set_caption(*found);
    for (int other : clash_order[a]) {
        if (typed(*row(other).box) != code) continue;
        mark(*r.box, true);
        app().message_box(app().company().app_nl + " " + account_defs[a].what + " account cannot be the same as the " +
                              account_defs[other].what + " account.  ",
                          "Invalid input", forms::Icon::Exclamation);
        break;
    }
    check_ok();
}

void setup_sl_sales_analysis::find_tax() {
    const std::string code = picked_code(runtime().call("find_sales_tax_code"));
    if (code.empty()) return;
    txt_tax_.set_value(Value(code));
    check_tax();
    runtime().set_focus(*row(sales).box);
}

void setup_sl_sales_analysis::find_account(Account a) {
    const std::string filter = account_defs[a].filter;
    const std::string code =
        picked_code(filter.empty() ? runtime().call("find_nominal") : runtime().call("find_nominal", {Value(filter)}));
    if (code.empty()) return;
    row(a).box->set_value(Value(code));
    check_account(a);
    forms::Control* next[] = {row(stock).box, row(cogs).box, &txt_commodity_};
    runtime().set_focus(*next[a]);
}

bool setup_sl_sales_analysis::save_data() {
    AnalysisCode a;
    a.code = code_text();
    a.desc = text::trim(box_text(txt_name_));
    a.kind = cbo_type_.list_index();
    a.tax_code = typed(txt_tax_);
    a.sales_account = typed(*row(sales).box);
    a.stock_account = typed(*row(stock).box);
    a.cogs_account = typed(*row(cogs).box);
    a.commodity = typed(txt_commodity_);
    a.notes = box_text(edt_notes_);
    return saved(save_sales_analysis(ctx(), a, new_record_), a.code.empty());
}

std::optional<std::string> setup_sl_sales_analysis::code_in_use(const std::string& code) {
    return sales_analysis_in_use(ctx(), code);
}

frame::Result<bool> setup_sl_sales_analysis::delete_engine(const std::string& code) {
    return delete_sales_analysis(ctx(), code);
}

frame::Result<bool> setup_sl_sales_analysis::change_engine(const std::string& old_code, const std::string& new_code) {
    return change_sales_analysis_code(ctx(), old_code, new_code);
}

void register_sales_analysis_windows(forms::Registry& r) {
    r.register_form_class<setup_sl_sales_analysis>("setup_sl_sales_analysis");
    r.add("setup_sl_sales_analysis_code", [] {
        return std::make_unique<company::CodeChangeWindow>("setup_sl_sales_analysis_code", "S", in_use_message);
    });
    r.add("find_sales_analysis", [] {
        return std::make_unique<company::CodePicker>(company::PickerType{
            "find_sales_analysis", "S", "Sales Analysis Codes", "Code      Description",
            "Click on the sales analysis code to select.", "setup_sl_sales_analysis", {}, false});
    });
}

}  // namespace acc::sales
