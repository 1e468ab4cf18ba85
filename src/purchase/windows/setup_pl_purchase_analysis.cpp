// The purchase analysis codes' maintenance window and picker.
#include "purchase/windows/setup_pl_purchase_analysis.h"

#include "company/windows/codes/code_tables.h"
#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_run.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "purchase/pl_analysis.h"
#include "sales/sl_records.h"

namespace acc::purchase {

namespace {

namespace T = purchase_analysis_text;
constexpr const char* found_not = "[code not found?]";
// Lines up with the rows of list_row: an 8 character code, 2 blanks and a 30 character description
// put the account at column 40. A change to one needs the same change to the other.
constexpr const char* heading = "Code      Description                   Account";
constexpr const char* hint = "Click on any purchase analysis code to select.";
// Indexed by category less 1, so the order here is that of the category numbers 1 to 3.
constexpr const char* page_captions[] = {"Stock and Services for Resale", "Expenses and Overheads", "Assets"};

// The settings the shared code window runs on. The type "R" recurs in fill_lists, in the change
// window and in the picker, and change_window must equal the name registered at the end of the
// file; these have to be changed together.
company::CodeType purchase_analysis_type() {
    company::CodeType t;
    t.type = "R";
    t.window = "setup_pl_purchase_analysis";
    t.caption = "Setup  -  Purchase Analysis Codes";
    t.hint = hint;
    t.heading = heading;
    t.lock_message = "Could not lock this purchase anaysis record.";
    t.in_use_message = T::in_use;
    t.in_use_icon = forms::Icon::Exclamation;
    t.empty_message = T::no_code;
    t.empty_icon = forms::Icon::Stop;
    t.delete_question = "Do you really want to delete this purchase analysis code?    ";
    t.ok_question = "Save purchase analysis code details?  ";
    t.delete_caption = "Delete Code";
    t.new_caption = "New Code";
    t.noun = "purchase analysis";
    t.change_window = "setup_pl_purchase_analysis_code";
    t.copy_from = false;
    t.row_width = 30;
    return t;
}

// The page a code is listed on: resale for any category but expense and asset.
int page_of(int category) { return category == 2 || category == 3 ? category : 1; }

}  // namespace

setup_pl_purchase_analysis::setup_pl_purchase_analysis()
    : AnalysisCodeWindow("setup_pl_purchase_analysis", purchase_analysis_type()),
      pgf_(add<forms::PageFrame>("pgf_codes")),
      pages_{add_page(1), add_page(2), add_page(3)},
      lbl_category_(add<forms::Label>("lbl_category", "Type")),
      cbo_category_(add<forms::ComboBox>("cbo_category")),
      lbl_type_(add<forms::Label>("lbl_type", "Type")),
      cbo_type_(add<forms::ComboBox>("cbo_type")),
      lbl_tax_(add<forms::Label>("lbl_tax", "Tax Cd")),
      txt_tax_(add<forms::TextBox>("txt_tax")),
      cmd_find_tax_(add<forms::Button>("cmd_find_tax", "F")),
      lbl_tax_name_(add<forms::Label>("lbl_tax_name", "")),
      lbl_account_(add<forms::Label>("lbl_account", " A/c")),
      txt_account_(add<forms::TextBox>("txt_account")),
      cmd_find_account_(add<forms::Button>("cmd_find_account", "F")),
      lbl_account_name_(add<forms::Label>("lbl_account_name", "")),
      lbl_commodity_(add<forms::Label>("lbl_commodity", "CN Cd.")),
      txt_commodity_(add<forms::TextBox>("txt_commodity")),
      lbl_commodity_note_(add<forms::Label>("lbl_commodity_note", "(used for EC Intrastat)")),
      lbl_notes_(add<forms::Label>("lbl_notes", "Notes")),
      edt_notes_(add<forms::EditBox>("edt_notes")),
      lbl_link_(add<forms::Label>("lbl_link", "")) {
    // The codes stand on the three pages; the code window's own list is not shown.
    lst_codes_.set_visible(false);
    lbl_hint_.set_visible(false);
    // The position in the list is the stored category: 1 resale, 2 expense, 3 asset, the same
    // numbers as the pages. Index 0 means nothing chosen. Reordering the items would change the
    // meaning of saved codes.
    for (const char* c : {"Stock or service for resale", "Expense or overhead", "Asset"})
        cbo_category_.add_item(c, Value(std::string(c)));
    // Here too save_data stores the position, 1 to 3, so the order must stay.
    for (const char* k : {"Goods", "Labour", "Service"}) cbo_type_.add_item(k, Value(std::string(k)));
    // The handlers return true even when the check fails. What holds an invalid entry back is the
    // mark on the control, which makes check_ok switch Save off. Read-only boxes are not checked,
    // so merely viewing a code raises no message.
    for (forms::ComboBox* b : {&cbo_category_, &cbo_type_})
        b->on_valid = [this, b] {
            if (!b->read_only()) check_pick(*b);
            return true;
        };
    txt_tax_.set_format("!");
    // The lengths 3 and 8 of the tax and account boxes match the blank values that clear_more puts
    // in them.
    txt_tax_.set_max_length(3);
    txt_tax_.on_valid = [this] {
        if (!txt_tax_.read_only()) check_tax();
        return true;
    };
    cmd_find_tax_.set_picture("search");
    cmd_find_tax_.on_click = [this] { find_tax(); };
    txt_account_.set_format("!");
    txt_account_.set_max_length(8);
    txt_account_.on_valid = [this] {
        if (!txt_account_.read_only()) check_account();
        return true;
    };
    cmd_find_account_.set_picture("search");
    cmd_find_account_.on_click = [this] { find_account(); };
    txt_commodity_.set_format("!");
    txt_commodity_.set_max_length(8);
    // A read-only commodity box passes the cursor straight on to the notes.
    txt_commodity_.on_got_focus = [this] {
        if (txt_commodity_.read_only()) runtime().set_focus(edt_notes_);
    };
    // open_more reads the default purchase account from ac_st and leaves the account blank when
    // that table is not open.
    extra_tables = {"ac_st", "nl_ac"};
}

// Builds one page with its heading, list and hint. The category counts from 1 and ends each
// control name: 2 gives "pg_codes2" and "lst_codes2" under the caption "Expenses and Overheads".
// The constructor calls this while filling pages_, so pgf_ has to be declared, and thereby built,
// before pages_.
setup_pl_purchase_analysis::CategoryPage setup_pl_purchase_analysis::add_page(int category) {
    const std::string n = std::to_string(category);
    CategoryPage p;
    p.page = &pgf_.add_page("pg_codes" + n, page_captions[category - 1]);
    p.heading = &p.page->add<forms::Label>("lbl_heading" + n, heading);
    p.list = &p.page->add<forms::ListBox>("lst_codes" + n);
    p.list->set_heading(heading);
    p.list->set_column_widths({});
    p.hint = &p.page->add<forms::Label>("lbl_hint" + n, hint);
    // The handlers outlive this call, so they copy the list pointer instead of referring to p,
    // which is a local.
    forms::ListBox* list = p.list;
    list->on_click = [this, list] { select_row(*list, list->list_index(), "R"); };
    // The mouse moves the focus to the list only when the list is enabled, nothing is being edited
    // and this window is in front. Otherwise a passing mouse would pull the cursor out of a box
    // being filled in or away from another window.
    list->on_mouse_enter = [this, list] {
        if (list->enabled() && !editing() && runtime().front() == this) runtime().set_focus(*list);
    };
    return p;
}

bool setup_pl_purchase_analysis::Load() {
    if (!AnalysisCodeWindow::Load()) return false;
    cmd_print_->set_caption("Print Lists");
    return true;
}

bool setup_pl_purchase_analysis::Init() {
    runtime().formpos(*this);
    lbl_account_.set_caption(nominal::nl_short_name(app()) + " A/c");
    // The note about the link shows only for companies whose ledgers are linked; for others the
    // label is emptied and hidden.
    const bool linked = app().company().app_nl_link;
    lbl_link_.set_caption(linked ? "Purchase Analyis codes are linked to the " + app().company().app_nl : "");
    lbl_link_.set_visible(linked);
    if (!CodeWindow::Init()) return false;
    // check_ok applies the same may_change test, so a later check does not switch New back on for
    // such a user.
    if (!may_change()) cmd_new_->set_enabled(false);
    return true;
}

// Falls back to 1 when the active page is out of range, which keeps the index in front_list,
// category less 1, within pages_.
int setup_pl_purchase_analysis::front_category() const {
    const int n = pgf_.active_page();
    return n >= 1 && n <= categories ? n : 1;
}

forms::ListBox& setup_pl_purchase_analysis::front_list() {
    return *pages_[static_cast<size_t>(front_category() - 1)].list;
}

// Shares the codes out over the three lists in one pass. page_of returns 1, 2 or 3 for any number,
// so the index is 0 to 2: a cd_rate of 0 goes to the first list and 3 to the last. Enabling the
// page frame ends the wait that open_more starts for a new code.
void setup_pl_purchase_analysis::fill_lists() {
    std::vector<forms::ListBox*> lists;
    for (CategoryPage& p : pages_) lists.push_back(p.list);
    pgf_.set_enabled(true);
    fill_lists_by("R", lists, [&](db::Cursor& cd) {
        return lists[static_cast<size_t>(page_of(static_cast<int>(cd.number("cd_rate").to_int64())) - 1)];
    });
}

// Cutting and then padding makes the description exactly 30 characters, so the accounts stand in
// one column under the heading.
std::string setup_pl_purchase_analysis::list_row(db::Cursor& cd) {
    return cd.text("cd_code") + "  " + text::pad_right(text::left(cd.text("cd_desc"), 30), 30) +
           sales::shown_account(ctx(), cd.text("cd_ncode1"));
}

// Empties the fields this window adds and forgets the stored category, so that nothing of the last
// code shown can reach the next save. The marks go as well; one left over would keep Save off.
void setup_pl_purchase_analysis::clear_more() {
    cbo_category_.set_list_index(0);
    cbo_type_.set_list_index(0);
    txt_tax_.set_value(Value(std::string(3, ' ')));
    lbl_tax_name_.set_caption("");
    txt_account_.set_value(Value(std::string(8, ' ')));
    lbl_account_name_.set_caption("");
    txt_commodity_.set_value(Value(std::string(8, ' ')));
    edt_notes_.set_value(Value(std::string()));
    stored_category_ = 0;
    for (forms::Control* b : {static_cast<forms::Control*>(&cbo_category_), static_cast<forms::Control*>(&cbo_type_),
                              static_cast<forms::Control*>(&txt_tax_), static_cast<forms::Control*>(&txt_account_)})
        mark(*b, false);
}

void setup_pl_purchase_analysis::show_record(db::Cursor& cd) {
    // A code made by the nominal ledger's link has no kind yet: it shows as goods, and
    // only a save writes it. A category outside the three shows none and is kept.
    const int kind = static_cast<int>(cd.number("cd_rate1").to_int64());
    cbo_type_.set_list_index(kind >= 1 && kind <= 3 ? kind : 1);
    // The number is kept as read, beside what the box can show. A stored 5 leaves the box at 0 and
    // is listed on the first page, and save_data writes 5 back unless a category is chosen.
    stored_category_ = static_cast<int>(cd.number("cd_rate").to_int64());
    cbo_category_.set_list_index(stored_category_ >= 1 && stored_category_ <= 3 ? stored_category_ : 0);
    txt_tax_.set_value(Value(text::pad_right(text::trim(text::left(cd.text("cd_ncode5"), 3)), 3)));
    txt_account_.set_value(Value(sales::shown_account(ctx(), cd.text("cd_ncode1"))));
    // The account and tax names are left blank here; after_select fills them through its checks,
    // for users who may change codes.
    lbl_account_name_.set_caption("");
    txt_commodity_.set_value(Value(cd.text("cd_ncode2")));
    edt_notes_.set_value(Value(cd.text("cd_text")));
    lbl_tax_name_.set_caption("");
}

void setup_pl_purchase_analysis::open_more(bool open, bool is_new) {
    // A new code opens the tax box whatever the company's tax setting; an existing code opens it
    // only when app_istax is set.
    const bool tax_open = open && (is_new || app().company().app_istax);
    for (forms::Control* c : {static_cast<forms::Control*>(&cbo_category_), static_cast<forms::Control*>(&cbo_type_),
                              static_cast<forms::Control*>(&txt_account_), static_cast<forms::Control*>(&txt_commodity_),
                              static_cast<forms::Control*>(&edt_notes_)})
        c->set_read_only(!open);
    txt_tax_.set_read_only(!tax_open);
    cmd_find_tax_.set_enabled(tax_open);
    cmd_find_account_.set_enabled(open);
    if (!is_new) return;
    // A new code: the pages wait until it is saved or cleared.
    pgf_.set_enabled(false);
    for (CategoryPage& p : pages_) p.list->set_enabled(false);
    // A new code starts in the category of the page in front, so New on the Assets page gives an
    // asset.
    const int category = front_category();
    cbo_type_.set_list_index(sales::analysis_kind::goods);
    cbo_category_.set_list_index(category);
    txt_tax_.set_value(Value(std::string()));
    txt_commodity_.set_value(Value(std::string()));
    edt_notes_.set_value(Value(std::string()));
    // An asset gets no default account. An empty default then goes through the same steps, and
    // check_account marks the box until an account is entered.
    std::string def;
    if (category != 3 && session().is_open("ac_st"))
        def = text::left(frame::read_setting(session().get("ac_st"), data::ac_st::nl_default_purchase_analysis), 8);
    txt_account_.set_value(Value(text::trim(sales::shown_account(ctx(), def))));
    // Run for the mark and the buttons, not for the name. The caption must be cleared after it,
    // since the check writes the name or "[required!]" there.
    check_account();
    // The default account shows without its description.
    lbl_account_name_.set_caption("");
}

// Checks a stored code as soon as it is selected, so a tax code or account that no longer exists
// is marked before anyone edits. check_account comes last because it ends in check_ok, which then
// sees both marks.
void setup_pl_purchase_analysis::after_select(db::Cursor&) {
    if (!may_change()) return;
    check_tax();
    check_account();
}

// Looks at the marks alone and does not repeat the checks. A control that can be marked has to be
// in this list, or its mark would not hold Save back.
void setup_pl_purchase_analysis::check_ok() {
    bool any = false;
    for (const forms::Control* c :
         {static_cast<const forms::Control*>(&txt_code_), static_cast<const forms::Control*>(&txt_tax_),
          static_cast<const forms::Control*>(&txt_account_), static_cast<const forms::Control*>(&cbo_category_),
          static_cast<const forms::Control*>(&cbo_type_)})
        any = any || marked(*c);
    // Save and New go together: both wait for every input to be valid.
    cmd_save_->set_enabled(!any && may_change());
    cmd_new_->set_enabled(!any && may_change());
}

// Index 0 and below mean that nothing is chosen. The mark is set before check_ok, which reads it.
void setup_pl_purchase_analysis::check_pick(forms::ComboBox& box) {
    const bool none = box.list_index() < 1;
    mark(box, none);
    if (none) app().message_box(T::pick, "Input invalid", forms::Icon::Exclamation);
    check_ok();
}

// The base's two-argument check_tax is hidden by this one of the same name, so the call has to
// name its class.
void setup_pl_purchase_analysis::check_tax() { AnalysisCodeWindow::check_tax(txt_tax_, lbl_tax_name_); }

// An empty code is not looked up and shows "[required!]"; an unknown one shows found_not; both are
// marked. The mark depends on whether the account was found, not on its name, so an account with a
// blank name passes.
void setup_pl_purchase_analysis::check_account() {
    const std::string code = typed(txt_account_);
    const std::optional<std::string> found =
        code.empty() ? std::nullopt : sales::nl_account_name(session(), code);
    lbl_account_name_.set_caption(found ? *found : code.empty() ? "[required!]" : found_not);
    mark(txt_account_, !found);
    check_ok();
}

void setup_pl_purchase_analysis::find_tax() {
    // An empty code means that nothing was picked, and the box keeps what it had. Otherwise the
    // value is set from code and checked here directly, then the cursor moves on to the account.
    const std::string code = sales::picked_code(runtime().call("find_sales_tax_code"));
    if (code.empty()) return;
    txt_tax_.set_value(Value(code));
    check_tax();
    runtime().set_focus(txt_account_);
}

void setup_pl_purchase_analysis::find_account() {
    // Expense accounts for resale and expense codes, asset accounts for assets.
    const int category = cbo_category_.list_index();
    // The chosen category decides, and the page in front only when none is chosen. Category 2
    // picked while the Assets page is in front asks for "1"; no category on that page asks for
    // "3".
    const bool asset = category == 3 || (category < 1 && front_category() == 3);
    const std::string code = sales::picked_code(runtime().call("find_nominal", {Value(asset ? "3" : "1")}));
    if (code.empty()) return;
    txt_account_.set_value(Value(code));
    check_account();
    runtime().set_focus(cbo_category_);
}

bool setup_pl_purchase_analysis::save_data() {
    PurchaseAnalysisCode a;
    a.code = code_text();
    a.desc = text::trim(box_text(txt_name_));
    // A code whose category is none of the three keeps it until one is chosen.
    const int category = cbo_category_.list_index();
    // The condition groups as (category >= 1 || new_record_). A new code without a choice
    // therefore passes 0 on, while an existing one falls back to the number show_record kept.
    a.category = category >= 1 || new_record_ ? category : stored_category_;
    a.kind = cbo_type_.list_index();
    a.tax_code = typed(txt_tax_);
    a.account = typed(txt_account_);
    a.commodity = typed(txt_commodity_);
    a.notes = box_text(edt_notes_);
    // Stops before the engine is called, so an empty code does not reach save_purchase_analysis.
    if (a.code.empty()) {
        app().message_box(T::no_code, "Invalid input", forms::Icon::Stop);
        return false;
    }
    return saved(save_purchase_analysis(ctx(), a, new_record_), false);
}

// This and the two hooks below only hand the codes to the purchase analysis engine with the
// window's context; the rules for use, deletion and renaming are applied there.
std::optional<std::string> setup_pl_purchase_analysis::code_in_use(const std::string& code) {
    return purchase_analysis_in_use(ctx(), code);
}

frame::Result<bool> setup_pl_purchase_analysis::delete_engine(const std::string& code) {
    return delete_purchase_analysis(ctx(), code);
}

frame::Result<bool> setup_pl_purchase_analysis::change_engine(const std::string& old_code,
                                                              const std::string& new_code) {
    return change_purchase_analysis_code(ctx(), old_code, new_code);
}

void setup_pl_purchase_analysis::print() {
    // The three pages one after the other: caption, a blank line, the header, the rows.
    std::vector<std::string> lines;
    // Takes the rows as the lists hold them now, without reading the table again. Two blank lines
    // part the pages, none before the first, and a category without codes still prints its caption
    // and heading.
    for (const CategoryPage& p : pages_) {
        if (!lines.empty()) lines.insert(lines.end(), {"", ""});
        lines.insert(lines.end(), {p.page->caption(), "", heading});
        const auto& rows = p.list->rows();
        lines.insert(lines.end(), rows.begin(), rows.end());
    }
    frame::print_list(ctx(), caption(), "", static_cast<int>(lines.size()), 89, lines);
}

void register_pl_analysis_windows(forms::Registry& r) {
    // This class needs no arguments and is registered by type. The change window and the picker
    // below are shared company classes that take their settings when built, so each gets a factory
    // function.
    r.register_form_class<setup_pl_purchase_analysis>("setup_pl_purchase_analysis");
    r.add("setup_pl_purchase_analysis_code", [] {
        return std::make_unique<company::CodeChangeWindow>("setup_pl_purchase_analysis_code", "R", T::in_use);
    });
    r.add("find_purchase_analysis", [] {
        return std::make_unique<company::CodePicker>(company::PickerType{
            "find_purchase_analysis", "R", "Purchase Analysis Codes", "Code      Description",
            "Click on the purchase analysis code to select.", "setup_pl_purchase_analysis", {}, false});
    });
}

}  // namespace acc::purchase
