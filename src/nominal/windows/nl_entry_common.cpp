// The helpers of the journal entry and cash posting windows.
#include "nominal/windows/nl_entry_common.h"

#include "data/tables_ac_fm.h"
#include "frame/report/report_format.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/form.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal::entry {

namespace {

// Looks up nominal accounts, departments and tax codes, tidies the lines typed into entry grids,
// and builds the fields and buttons the entry forms share. Both account lookups pad their key and
// go through find(); resolve_account() adds the picker when the typed code does not serve, and
// take_line_account() writes the outcome into the grid row. The grid helpers change cells in place
// and count rows from 1.
Account from_record(const db::Cursor& ac) {
    Account a;
    a.ncode = ac.text("ac_ncode");
    a.accno = text::trim(ac.text("ac_accno"));
    a.desc = text::trim(ac.text("ac_desc"));
    a.curr = text::trim(ac.text("ac_curr"));
    a.cash = ac.text("ac_cash") == "Y";
    a.direct = static_cast<int>(ac.integer("ac_direct"));
    a.archived = !text::trim(ac.text("ac_status")).empty();
    return a;
}

// A blank key gives no account without a seek. An account with no currency of its own comes back
// with the company's, so callers need not handle a blank one.
std::optional<Account> find(frame::Ctx c, int order, const std::string& key) {
    if (text::trim(key).empty()) return std::nullopt;
    frame::TableVisit ac(c, "nl_ac");
    ac->set_order(order);
    if (!ac->seek_exact(key)) return std::nullopt;
    Account a = from_record(*ac);
    if (a.curr.empty()) a.curr = text::trim(c.app.company().app_currency);
    return a;
}

}  // namespace

std::optional<Account> account_by_ncode(frame::Ctx c, std::string_view ncode) {
    // Internal codes are right-aligned in their index: "42" is sought as six blanks followed by
    // "42".
    return find(c, 2, text::pad_left(text::trim(ncode), 8));
}

std::optional<Account> account_by_accno(frame::Ctx c, std::string_view accno) {
    // Account codes are upper case and left-aligned: "ab1" is sought as "AB1" followed by five
    // blanks.
    return find(c, 1, text::pad_right(text::upper(text::trim(accno)), 8));
}

std::optional<Account> resolve_account(frame::Ctx c, std::string_view typed, const std::string& restriction) {
    if (auto a = account_by_accno(c, typed)) {
        // Under restriction "C" a typed account that exists but is not a cash account falls
        // through to the picker. Other restrictions are not checked against a typed code; they are
        // only passed to the picker.
        if (restriction != "C" || a->cash) return a;
    }
    const Value picked = restriction.empty() ? c.app.call("find_nominal") : c.app.call("find_nominal", {Value(restriction)});
    // A result that is not text, or is blank, counts as no choice.
    if (picked.kind() != Value::Kind::Text || text::trim(picked.text()).empty()) return std::nullopt;
    return account_by_accno(c, picked.text());
}


Value amount_value(const Decimal& d) { return Value(d.round(2).with_scale(2)); }


bool take_line_account(frame::Ctx c, forms::Grid& g, int row, LineCols cols, const std::string& default_desc) {
    const std::string typed = text::trim(text_of(g.cell(row, cols.account)));
    std::optional<Account> a;
    if (!typed.empty()) a = resolve_account(c, typed);
    g.set_cell(row, cols.account, Value(a ? a->accno : std::string()));
    g.set_cell(row, cols.name, Value(a ? text::left(a->desc, 24) : std::string()));
    // A blank account cell is accepted and clears the name. A typed code that leads to no account
    // gives false, with both cells already blanked.
    if (!a) return typed.empty();
    // The default fills only an empty description, so text the user typed is kept.
    if (text::trim(text_of(g.cell(row, cols.desc))).empty()) g.set_cell(row, cols.desc, Value(text::trim(default_desc)));
    return true;
}

// Keeps a line to one side. With -50 in `col`, `other` receives 50.00 and `col` is reset; with 50,
// `col` becomes 50.00 and `other` is reset. A zero leaves `other` alone, so passing through an
// empty cell does not wipe the amount beside it.
void take_line_amount(forms::Grid& g, int row, int col, int other) {
    const Decimal v = amount_of(g.cell(row, col));
    if (v.is_negative()) {  // a negative debit is a credit, and the other way round
        g.set_cell(row, col, amount_value());
        g.set_cell(row, other, amount_value(-v));
    } else {
        g.set_cell(row, col, amount_value(v));
        if (!v.is_zero()) g.set_cell(row, other, amount_value());
    }
}

// Adds a row when the grid is empty or its last row has an account or a non-zero amount. A
// description alone does not count as use, so no further row follows it.
void keep_blank_line(forms::Grid& g, int account_col, int debit_col, int credit_col, std::vector<Value> blank) {
    const int n = g.row_count();
    if (n == 0 || !text::trim(text_of(g.cell(n, account_col))).empty() || !amount_of(g.cell(n, debit_col)).is_zero() ||
        !amount_of(g.cell(n, credit_col)).is_zero())
        g.add_row(std::move(blank));
}

// Returns the number of the row removed, or 0 when no valid row is active. The rows are copied,
// shortened and set back as a whole.
int delete_current_line(forms::Grid& g) {
    const int row = g.active_row();
    if (row < 1 || row > g.row_count()) return 0;
    std::vector<std::vector<Value>> rows = g.rows();
    rows.erase(rows.begin() + (row - 1));
    g.set_rows(std::move(rows));
    return row;
}

void pick_line_account(frame::Session& s, forms::Grid& g, int account_col) {
    int row = g.active_row();
    // Without a valid active row the choice goes to the last line.
    if (row < 1 || row > g.row_count()) row = g.row_count();
    const Value picked = s.call("find_nominal");
    if (picked.kind() != Value::Kind::Text || text::trim(picked.text()).empty()) return;
    s.set_cell_as_user(g, row, account_col, Value(text::trim(picked.text())));
}

// A blank department passes. An unknown one gives false and leaves the typed text in the cell; a
// known one is rewritten trimmed and in upper case.
bool take_line_department(frame::Ctx c, forms::Grid& g, int row, int col) {
    const std::string dept = text::upper(text::trim(text_of(g.cell(row, col))));
    if (!department_known(c, dept)) {
        c.app.message_box("Department code not found?    ", "Invalid input", forms::Icon::Exclamation);
        return false;
    }
    g.set_cell(row, col, Value(dept));
    return true;
}

bool take_line_tax_code(frame::Ctx c, forms::Grid& g, int row, int col) {
    auto code = tax_code_of(text_of(g.cell(row, col)));
    if (!code) {
        c.app.message_box("The tax code must be a number from 0 to 99.    ", "Invalid input", forms::Icon::Exclamation);
        return false;
    }
    // The cell receives the normalised code, so "07" becomes "7" and a blank stays blank.
    g.set_cell(row, col, Value(*code));
    return true;
}

HeaderFields add_header_fields(forms::Form& f, const std::string& desc_help) {
    auto& lbl_date = f.add<forms::Label>("lbl_date", "Date:");
    auto& date = f.add<forms::TextBox>("txt_date", Value(Date()));
    date.set_max_length(10);
    date.set_help_text("The date of the posting: it must lie in an open account period.");
    auto& lbl_ref = f.add<forms::Label>("lbl_ref", "Reference:");
    auto& ref = f.add<forms::TextBox>("txt_ref");
    ref.set_max_length(8);
    ref.set_format("!");
    ref.set_help_text("Your reference (up to 8 characters).");
    auto& lbl_desc = f.add<forms::Label>("lbl_desc", "Description:");
    auto& desc = f.add<forms::TextBox>("txt_desc");
    desc.set_max_length(40);
    desc.set_help_text(desc_help);
    // The order here must match the order of the members of HeaderFields.
    return {lbl_date, date, lbl_ref, ref, lbl_desc, desc};
}

PostButtons add_post_buttons(forms::Form& f, std::function<void()> post, const char* cancel_caption) {
    auto& post_button = f.add<forms::Button>("cmd_post", "Post");
    post_button.on_click = std::move(post);
    auto& cancel = f.add<forms::Button>("cmd_cancel", cancel_caption);
    cancel.set_cancel(true);
    cancel.on_click = [&f] { f.Release(); };
    auto& help = f.add<forms::Button>("cmd_help", "Help");
    help.on_click = [&f] { frame::Session::of(f).open("app_help", {Value(f.name()), Value(f.caption())}); };
    return {post_button, cancel, help};
}

void place(std::initializer_list<Place> places) {
    // Entries with a null control are skipped, so a caller may list a control that its form does
    // not have.
    for (const Place& p : places)
        if (p.control) p.control->move(p.left, p.top, p.width, p.height);
}

bool department_known(frame::Ctx c, std::string_view dept) {
    const std::string code = text::upper(text::trim(dept));
    if (code.empty()) return true;
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    // The key is the type letter "D" and the code padded to 8: "sales" is sought as "DSALES"
    // followed by three blanks.
    return cd->seek_exact("D" + text::pad_right(code, 8));
}

std::optional<std::string> tax_code_of(std::string_view typed) {
    const std::string t = text::trim(typed);
    if (t.empty()) return std::string();
    // Allowing at most two characters, all digits, guarantees that stoi below can neither throw
    // nor overflow.
    if (t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::to_string(std::stoi(t));
}

// Returns the tax level whose account this is, or "G" when none matches; without a tax code the
// role is blank. An account found at ncode[1] gives "2", and the lowest matching level wins.
// `tax_code` must be numeric, as tax_code_of() returns it, because stoi throws on other text.
std::string tax_role(const frame::Session& s, const std::string& tax_code, const std::string& ncode) {
    if (tax_code.empty()) return {};
    const frame::TaxRate& row = s.company().app_tax_tables.row(std::stoi(tax_code));
    const std::string own = text::trim(ncode);
    for (int k = 0; k < frame::tax_level_count; ++k)
        if (!own.empty() && text::trim(row.ncode[k]) == own) return std::to_string(k + 1);
    return "G";
}

// Cut and padded so that the result is exactly 3 characters long.
std::string home_currency(const frame::Session& s) { return text::pad_right(text::left(s.company().app_currency, 3), 3); }

bool may_post(const frame::Session& s) { return s.rights().may_add(company::Area::nominal_ledger); }

}  // namespace acc::nominal::entry
