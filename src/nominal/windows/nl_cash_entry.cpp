// The cash posting windows: receipts and payments, transfers, opening balances and the
// revaluation of foreign-currency accounts.
#include "nominal/windows/nl_cash_entry.h"

#include "data/tables_nl.h"
#include "frame/procs/dates.h"
#include "frame/procs/tax.h"
#include "nominal/nl_journal.h"
#include "nominal/windows/nl_windows.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "frame/report/report_format.h"

namespace acc::nominal {


namespace {

// The running balances of a cash account: home currency and its own.
struct CashBalance {
    Decimal home, own;
};
// An account that is not found gives two zero balances, not an error.
CashBalance cash_balance(frame::Ctx c, const std::string& ncode) {
    frame::TableVisit ac(c, "nl_ac");
    ac->set_order(data::nl_ac::by_code);
    if (!ac->seek_exact(ncode)) return {};
    return {ac->number("ac_cshbal"), ac->number("ac_ccshbal")};
}

// A blank currency counts as home currency. Both sides are trimmed, so padding does not make a
// home account look foreign.
bool is_home(const frame::Session& s, const std::string& curr) {
    return text::trim(curr).empty() || text::trim(curr) == text::trim(s.company().app_currency);
}

// An amount in a currency turned into home currency at `rate` (currency units per home unit).
Decimal to_home(const Decimal& amount, const Decimal& rate) {
    // A zero rate is treated like 1, which also keeps it out of the division below.
    if (rate.is_zero() || rate == Decimal(1)) return amount.round(2);
    // The rate is units of the currency per home unit, hence a division: 125.00 at 1.25 is 100.00
    // at home.
    return Decimal::divide(amount, rate, 2);
}

// A leg on a cash account: home amounts and the same in the account's own currency.
JournalLeg cash_leg(const entry::Account& a, const std::string& desc, const Decimal& home_dr, const Decimal& home_cr,
                    const Decimal& own_dr, const Decimal& own_cr, bool reconciled) {
    // The caller passes one side and leaves the other empty. A leg that changes just the home
    // value, as in a revaluation, has both own amounts empty.
    JournalLeg l;
    l.ncode = a.ncode;
    l.desc = desc;
    l.debit = home_dr;
    l.credit = home_cr;
    l.curr = a.curr;
    l.cdebit = own_dr;
    l.ccredit = own_cr;
    // The own-currency amounts go into the a-fields as well as the c-fields. The analysis and tax
    // legs of nl_cash_entry fill the c-fields alone.
    l.adebit = own_dr;
    l.acredit = own_cr;
    l.reconciled = reconciled;
    return l;
}

}  // namespace

// ---------------------------------------------------------------- CashWindow

CashWindow::CashWindow(std::string name) : Window(std::move(name)) {
    uses_tables({"nl_ac", "nl_th", "ac_cd", "ac_st"});
}

bool CashWindow::Load() {
    frame::setup(*this);
    // Settled before Init, because take_account and the caption depend on it there.
    view_only_ = !entry::may_post(app());
    return true;
}

void CashWindow::Unload() {
    frame::update_form_data(*this);
}

// The returned bundle holds references to the window's controls, so the pointers stay good after
// the local is gone. The opening balance and revaluation windows do not call this: they make their
// own date box and have no reference or description.
void CashWindow::add_header(const std::string& desc_help) {
    const entry::HeaderFields h = entry::add_header_fields(*this, desc_help);
    lbl_date_ = &h.lbl_date, txt_date_ = &h.txt_date;
    lbl_ref_ = &h.lbl_ref, txt_ref_ = &h.txt_ref;
    lbl_desc_ = &h.lbl_desc, txt_desc_ = &h.txt_desc;
}

// Sets cmd_post_, which take_account and the windows' own checks switch on and off. The post
// function is kept by the button and runs later, so it may use controls that are made after this
// call.
void CashWindow::add_buttons(std::function<void()> post, const char* cancel_caption) {
    const entry::PostButtons b = entry::add_post_buttons(*this, std::move(post), cancel_caption);
    cmd_post_ = &b.cmd_post, cmd_cancel_ = &b.cmd_cancel, cmd_help_ = &b.cmd_help;
}

// Not called by the revaluation window, where chk_reconciled_ stays null; that is why its users
// test the pointer first.
void CashWindow::add_reconcile_box() {
    chk_reconciled_ = &add<forms::CheckBox>("chk_reconciled", "Mark as reconciled");
    forms::CheckBox& chk = *chk_reconciled_;
    chk.set_value(Value(false));
    chk.set_help_text("Mark the new bank postings as reconciled with the bank statement.");
}

// The one way an account gets into the window. The record is checked before account_ changes, so a
// refusal leaves the former account in place. The account_changed() hook comes last and can
// overrule what was set before it.
bool CashWindow::take_account(const std::string& ncode) {
    frame::Session& s = app();
    auto a = entry::account_by_ncode(ctx(), ncode);
    if (!a) {
        s.message_box("Could not locate the account?     ", "Lookup failed", forms::Icon::Stop);
        return false;
    }
    if (!a->cash) {
        s.message_box("This is not a cash account?     ", "Incorrect data", forms::Icon::Stop);
        return false;
    }
    account_ = a;
    set_caption(s.company().app_nl + "  -  " + title_ + (view_only_ ? entry::view_only_suffix : ""));
    if (auto* chk = chk_reconciled_) {
        // Option 1 hides the box, option 3 shows it ticked, and any other shows it unticked.
        const int option = new_cash_reconcile_option(ctx());
        chk->set_visible(option != 1);
        chk->set_value(Value(option == 3));
    }
    // Enabled in general here; account_changed() below may disable it again for an account that
    // refuses this kind of money.
    if (auto* post = cmd_post_) post->set_enabled(!view_only_);
    account_changed();
    return true;
}

// A hidden or missing box counts as not ticked.
bool CashWindow::reconcile_ticked() const {
    const forms::CheckBox* chk = chk_reconciled_;
    return chk && chk->visible() && chk->checked();
}

// An empty result tells the caller to stop without posting. It is asked for again at each posting,
// so a date changed after the window opened is checked too.
std::optional<Date> CashWindow::posting_date() {
    const Value date = (*txt_date_).value();
    // Text that did not become a date is refused in the same way as an empty box.
    if (date.kind() != Value::Kind::Date || date.date().blank()) {
        app().message_box("Please enter the date.    ", "Invalid input", forms::Icon::Exclamation);
        return std::nullopt;
    }
    if (!frame::check_date(app(), date)) return std::nullopt;
    return date.date();
}

// True means the journal is in the books. On false the reason has been shown and the caller leaves
// its inputs alone, so the user can correct them and post again.
bool CashWindow::post_journal_of(const Journal& j) {
    const frame::Result<std::string> posted = post_journal(ctx(), j);
    if (!posted) {
        app().message_box(posted.reason() + "    ", "Not posted", forms::Icon::Stop);
        return false;
    }
    last_posted_ = *posted;
    // The number the transaction details window shows it under ("Transaction  /").
    set_help_line("Posted as transaction /" + text::trim(last_posted_) + ".");
    return true;
}

// Falls back to 1 when the currency has no rate or a zero one, so callers can divide by the result
// without a test of their own.
Decimal CashWindow::rate_of(const std::string& curr) {
    if (is_home(app(), curr)) return Decimal(1);
    const auto r = frame::get_exchange_rate(ctx(), text::pad_right(curr, 3));
    return r && !r->is_zero() ? *r : Decimal(1);
}

// ---------------------------------------------------------------- receipts and payments

nl_cash_entry::nl_cash_entry(std::string window, Kind kind) : CashWindow(std::move(window)), kind_(kind) {
    // One class serves six windows; `kind` decides the title, the tax columns, the Delete Line
    // button and the height. The tax columns and tax labels exist only with kind.with_tax, so any
    // code touching them has to test it first.
    title_ = std::string(kind.receipt ? "Money Received" : "Money Paid Out") +
             (kind.multi ? " - Multiple Accounts" : " - Single Account");
    set_caption(title_);
    lbl_account_ = &add<forms::Label>("lbl_account", "Bank account:");
    txt_account_ = &add<forms::TextBox>("txt_account");
    auto& acc = *txt_account_;
    acc.set_max_length(8);
    acc.set_format("!");
    acc.set_help_text("The cash or bank account the money goes through (an unknown code opens the list).");
    // An empty box may be left, with the former account still held. Otherwise the typed code is
    // replaced by the resolved account's own code, and take_account has the final word on whether
    // the box may be left.
    acc.on_valid = [this] {
        const std::string typed = text::trim(text_of((*txt_account_).value()));
        if (typed.empty()) return true;
        auto a = entry::resolve_account(ctx(), typed, "C");
        if (!a) return false;
        (*txt_account_).set_value(Value(a->accno));
        return take_account(a->ncode);
    };
    lbl_account_name_ = &add<forms::Label>("lbl_account_name", "");
    lbl_balance_caption_ = &add<forms::Label>("lbl_balance_caption", "Balance:");
    lbl_balance_ = &add<forms::Label>("lbl_balance", "");
    add_header(kind.receipt ? "What the money was received for." : "What the money was paid for.");

    grd_lines_ = &add<forms::Grid>("grd_lines");
    auto& g = *grd_lines_;
    // The check fills the name, and the description from the header text, in the same row. The
    // spare row is added before the totals are worked out, so the order is the same as in
    // amount_valid.
    g.add_column("account", "Account", 8).valid = [this](int row) {
        if (!entry::take_line_account(ctx(), grid(), row, {col_account, col_name, col_desc},
                                      text_of((*txt_desc_).value())))
            return false;
        keep_blank_row();
        update_totals();
        return true;
    };
    g.add_column("name", "Account name", 24).read_only = true;
    g.add_column("desc", "Description", 30);
    g.add_column("dept", "Dept", 8).valid = [this](int row) {
        return entry::take_line_department(ctx(), grid(), row, col_dept);
    };
    // The columns have to be added in the order of the col_ indexes, which is also the order of
    // the values in the rows keep_blank_row adds.
    g.add_column("net", kind.with_tax ? "Net amount" : "Amount", 14).valid = [this](int row) { return amount_valid(row); };
    if (kind.with_tax) {
        g.add_column("tax_code", "Tax code", 8).valid = [this](int row) { return tax_code_valid(row); };
        // Tax may be typed over: the cell is tidied but not worked out again. post() brings the
        // difference into the tax legs.
        g.add_column("tax", "Tax", 12).valid = [this](int row) {
            grid().set_cell(row, col_tax, entry::amount_value(money_of(grid().cell(row, col_tax))));
            update_totals();
            return true;
        };
    }
    g.set_help_text(kind.multi ? "One line per account the money is analysed to." : "The account the money is analysed to.");

    lbl_net_caption_ = &add<forms::Label>("lbl_net_caption", kind.with_tax ? "Net:" : "Total:");
    lbl_net_ = &add<forms::Label>("lbl_net", "0.00");
    if (kind.with_tax) {
        lbl_tax_caption_ = &add<forms::Label>("lbl_tax_caption", "Tax:");
        lbl_tax_ = &add<forms::Label>("lbl_tax", "0.00");
        lbl_gross_caption_ = &add<forms::Label>("lbl_gross_caption", "Total:");
        lbl_gross_ = &add<forms::Label>("lbl_gross", "0.00");
    }
    add_reconcile_box();
    cmd_account_ = &add<forms::Button>("cmd_account", "Find Account");
    auto& find = *cmd_account_;
    find.on_click = [this] {
        forms::Grid& gr = grid();
        int row = gr.active_row();
        // Without a usable current row the account goes into the last one, which in the multiple
        // windows is the spare row.
        if (row < 1 || row > gr.row_count()) row = gr.row_count();
        // Anything but a non-empty text means that no account was picked, and the grid is left as
        // it is.
        const Value picked = app().call("find_nominal");
        if (picked.kind() == Value::Kind::Text && !text::trim(picked.text()).empty())
            app().set_cell_as_user(gr, row, col_account, Value(text::trim(picked.text())));
    };
    if (kind.multi) {
        cmd_delete_line_ = &add<forms::Button>("cmd_delete_line", "Delete Line");
        auto& del = *cmd_delete_line_;
        del.on_click = [this] {
            forms::Grid& gr = grid();
            const int row = gr.active_row();
            if (row < 1 || row > gr.row_count()) return;
            auto rows = gr.rows();
            // Grid rows count from 1, the vector from 0. Deleting the only row leaves an empty
            // grid, which keep_blank_row then fills again.
            rows.erase(rows.begin() + (row - 1));
            gr.set_rows(std::move(rows));
            keep_blank_row();
            update_totals();
        };
    }
    add_buttons([this] { post(); }, "Close");

    // A multiple window has y = 76 + 230 + 10 = 316 and its buttons at 350; a single one has 146
    // and 180. The window's height follows from b.
    const int grid_h = kind.multi ? 230 : 60, y = 76 + grid_h + 10, b = y + 34;
    set_width(880);
    set_height(b + 38);
    entry::place({{lbl_account_, 10, 13, 95, 20},     {txt_account_, 107, 10, 90, 24},
                  {lbl_account_name_, 207, 13, 400, 20}, {lbl_balance_caption_, 615, 13, 60, 20},
                  {lbl_balance_, 677, 13, 193, 20},
                  {lbl_date_, 10, 45, 40, 20},        {txt_date_, 52, 42, 100, 24},
                  {lbl_ref_, 170, 45, 75, 20},        {txt_ref_, 247, 42, 90, 24},
                  {lbl_desc_, 355, 45, 85, 20},       {txt_desc_, 442, 42, 428, 24},
                  {grd_lines_, 10, 76, 860, grid_h},
                  {lbl_net_caption_, 10, y, 45, 20},  {lbl_net_, 57, y, 120, 20},
                  {lbl_tax_caption_, 190, y, 35, 20}, {lbl_tax_, 227, y, 120, 20},
                  {lbl_gross_caption_, 360, y, 45, 20}, {lbl_gross_, 407, y, 120, 20},
                  {chk_reconciled_, 640, y, 230, 22},
                  {cmd_account_, 10, b, 110, 28},     {cmd_delete_line_, 126, b, 100, 28},
                  {cmd_post_, 610, b, 80, 28},        {cmd_cancel_, 700, b, 80, 28},
                  {cmd_help_, 790, b, 80, 28}});
}

bool nl_cash_entry::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // A single receipt or payment of a company not registered for tax takes no tax.
    if (kind_.with_tax && !kind_.multi && !app().company().app_istax)
        for (int col : {col_tax_code, col_tax}) grid().column(col).read_only = true;
    (*txt_date_).set_value(Value(app().program.date));
    // The grid needs a row before the totals are worked out and before the user can type.
    keep_blank_row();
    (*cmd_post_).set_enabled(false);
    (*chk_reconciled_).set_visible(false);
    // The cash book passes an internal code; without one the window opens with an account box to
    // fill in.
    const std::string ncode = param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : std::string();
    // Set here for a window opened without an account; take_account sets the same caption when
    // there is one.
    set_caption(app().company().app_nl + "  -  " + title_ + (view_only() ? entry::view_only_suffix : ""));
    if (!ncode.empty()) {
        // Returning false keeps the window from opening; take_account has already told the user
        // why.
        if (!take_account(ncode)) return false;
        (*txt_account_).set_read_only(true);
        // Opened for an account that may not take this kind of money: told, and not opened.
        if (!account() || refuses(*account())) return false;
    }
    // Comes after the account is taken, because whether Post is available depends on it.
    update_totals();
    // With the account fixed by the caller the first thing to enter is the date. The cast gives
    // both branches one type.
    app().set_focus(ncode.empty() ? static_cast<forms::Control&>(*txt_account_) : *txt_date_);
    return true;
}

// Receipts need an account that takes money received, payments one that pays out.
bool nl_cash_entry::refuses(const entry::Account& a) const { return a.direct == 1 || a.direct == (kind_.receipt ? 3 : 2); }

// Runs when an account is taken and again after each posting, so the balance shown includes what
// was just posted.
void nl_cash_entry::account_changed() {
    const entry::Account& a = *account();
    // A `direct` of 1 refuses both kinds, 2 refuses payments and 3 refuses receipts; an account
    // with 2 can still receive money.
    const bool refused = refuses(a);
    if (refused)
        app().message_box(std::string("This account is not set up for ") +
                              (kind_.receipt ? "money received" : "payments made") + " directly.    ",
                          "Incorrect data", forms::Icon::Exclamation);
    (*txt_account_).set_value(Value(a.accno));
    (*lbl_account_name_).set_caption(a.desc + (is_home(app(), a.curr) ? "" : "  (amounts in " + a.curr + ")"));
    // A home account shows its home balance, a foreign one the balance in its own currency, which
    // is also the currency the amounts are typed in.
    const CashBalance b = cash_balance(ctx(), a.ncode);
    (*lbl_balance_).set_caption(frame::money_text(app(), is_home(app(), a.curr) ? b.home : b.own) + " " + a.curr);
    // take_account has enabled Post just before this call, so a refused account has to switch it
    // off again.
    if (refused) (*cmd_post_).set_enabled(false);
}

// A single window keeps its one row; a multiple window gets a new one as soon as the last is used.
// Safe to call after any change, as it adds nothing while the last row is still blank.
void nl_cash_entry::keep_blank_row() {
    forms::Grid& g = grid();
    const int n = g.row_count();
    // An account or an amount is enough to make the row count as used; a description alone is not.
    const bool last_used = n > 0 && (!text::trim(text_of(g.cell(n, col_account))).empty() || !money_of(g.cell(n, col_net)).is_zero());
    if (n == 0 || (kind_.multi && last_used)) {
        // The values follow the column order: account, name, description, department, amount, then
        // tax code and tax when those columns exist.
        std::vector<Value> row = {Value(""), Value(""), Value(""), Value(""), entry::amount_value()};
        if (kind_.with_tax) {
            row.push_back(Value(""));
            row.push_back(entry::amount_value());
        }
        g.add_row(std::move(row));
    }
}

// A new net amount works the tax out again from the line's code and so replaces a tax typed over
// earlier. Without a usable code the tax cell stays as it was.
bool nl_cash_entry::amount_valid(int row) {
    forms::Grid& g = grid();
    const Decimal net = money_of(g.cell(row, col_net));
    g.set_cell(row, col_net, entry::amount_value(net));
    if (kind_.with_tax) {
        // The code is checked before std::stoi, which would throw on text that is not a number.
        if (auto code = entry::tax_code_of(text_of(g.cell(row, col_tax_code))); code && !code->empty())
            g.set_cell(row, col_tax,
                       entry::amount_value(frame::tax_calc(app().company().app_tax_tables, net, std::stoi(*code)).tax));
    }
    keep_blank_row();
    update_totals();
    return true;
}

// A cleared code sets the tax to zero, so no tax is left behind without a code; post() would
// refuse such a line.
bool nl_cash_entry::tax_code_valid(int row) {
    forms::Grid& g = grid();
    if (!entry::take_line_tax_code(ctx(), g, row, col_tax_code)) return false;
    const std::string code = text_of(g.cell(row, col_tax_code));
    const Decimal net = money_of(g.cell(row, col_net));
    g.set_cell(row, col_tax,
               entry::amount_value(code.empty() ? Decimal() : frame::tax_calc(app().company().app_tax_tables, net, std::stoi(code)).tax));
    update_totals();
    return true;
}

// Adds up the lines and decides whether Post is available; it has to run after every change to a
// row, a tax or the account.
void nl_cash_entry::update_totals() {
    forms::Grid& g = grid();
    Decimal net, tax;
    bool complete = true;
    int lines = 0;
    for (int r = 1; r <= g.row_count(); ++r) {
        const Decimal n = money_of(g.cell(r, col_net));
        const Decimal t = kind_.with_tax ? money_of(g.cell(r, col_tax)) : Decimal();
        // A line with neither amount nor tax is ignored, even if it has an account; post() skips
        // it by the same test.
        if (n.is_zero() && t.is_zero()) continue;
        ++lines;
        net += n;
        tax += t;
        // A line with money but no account blocks posting of the whole entry.
        if (text::trim(text_of(g.cell(r, col_account))).empty()) complete = false;
    }
    (*lbl_net_).set_caption(frame::money_text(app(), net));
    if (kind_.with_tax) {
        (*lbl_tax_).set_caption(frame::money_text(app(), tax));
        (*lbl_gross_).set_caption(frame::money_text(app(), net + tax));
    }
    // Post also needs a total that is not zero: two lines of 100 and -100 cancel out and leave it
    // disabled.
    const bool direct_ok = account() && !refuses(*account());
    (*cmd_post_).set_enabled(!view_only() && direct_ok && lines > 0 && complete && !(net + tax).is_zero());
    // Post kept disabled whatever is entered: the help line says why.
    if (account() && !direct_ok)
        set_help_line(std::string("Post is not available: this account is not set up for ") +
                      (kind_.receipt ? "money received" : "payments made") + " directly.");
}

// Builds the whole journal in memory and hands it over in one call at the end. Every check that
// fails returns before that, so nothing is written and the lines stay as typed.
void nl_cash_entry::post() {
    frame::Session& s = app();
    if (view_only() || !account()) return;
    const auto date = posting_date();
    if (!date) return;
    const entry::Account& bank = *account();
    // Looked up once, so all legs of the journal are converted at the same rate.
    const Decimal rate = rate_of(bank.curr);
    const std::string header_desc = text::trim(text_of((*txt_desc_).value()));
    Journal j;
    j.date = *date;
    j.reference = text::upper(text::trim(text_of((*txt_ref_).value())));
    // Receipts credit the analysis and debit the bank; payments the other way round.
    auto side = [&](JournalLeg& l, const Decimal& home, const Decimal& own) {
        // The analysis legs carry the bank's currency too, since the amounts in the grid are in
        // that currency.
        l.curr = bank.curr;
        if (kind_.receipt) {
            l.credit = home;
            l.ccredit = own;
        } else {
            l.debit = home;
            l.cdebit = own;
        }
    };
    // The bank leg is the sum of the rounded legs and not a conversion of the total, otherwise the
    // home amounts might not balance. At a rate of 3, two lines of 10.00 give 3.33 each and a bank
    // leg of 6.66, whereas 20.00 converted at once gives 6.67.
    Decimal home_total, own_total;
    forms::Grid& g = grid();
    for (int r = 1; r <= g.row_count(); ++r) {
        const Decimal net = money_of(g.cell(r, col_net));
        const Decimal tax = kind_.with_tax ? money_of(g.cell(r, col_tax)) : Decimal();
        if (net.is_zero() && tax.is_zero()) continue;
        // The grid holds the code the user sees; the leg needs the internal one, so the account is
        // looked up again at posting.
        auto a = entry::account_by_accno(ctx(), text_of(g.cell(r, col_account)));
        if (!a) {
            s.message_box("Line " + std::to_string(r) + " has no valid account.    ", "Invalid input",
                          forms::Icon::Exclamation);
            return;
        }
        std::string desc = text::trim(text_of(g.cell(r, col_desc)));
        // A line without its own text takes the header description, which may be empty as well.
        if (desc.empty()) desc = header_desc;
        const std::string code = kind_.with_tax ? text_of(g.cell(r, col_tax_code)) : std::string();
        JournalLeg leg;
        leg.ncode = a->ncode;
        leg.desc = desc;
        leg.dept = text::trim(text_of(g.cell(r, col_dept)));
        // The net leg is marked "G" with its tax code; the tax legs below carry the same code and
        // their level number in place of the "G".
        if (!code.empty()) {
            leg.tax_code = code;
            leg.txtype = "G";
        }
        const Decimal net_home = to_home(net, rate);
        side(leg, net_home, net);
        j.legs.push_back(leg);
        home_total += net_home;
        own_total += net;
        // A code that yields no tax still marks the net leg, but adds no tax leg.
        if (tax.is_zero()) continue;
        if (code.empty()) {
            s.message_box("Line " + std::to_string(r) + " has tax but no tax code.    ", "Invalid input",
                          forms::Icon::Exclamation);
            return;
        }
        // The tax by level as the code computes it; a tax typed over it moves level 1.
        const frame::TaxTables& tt = s.company().app_tax_tables;
        frame::TaxCalc calc = frame::tax_calc(tt, net, std::stoi(code));
        // With a net of 100.00, a computed tax of 20.00 and 19.99 typed, level 1 drops by 0.01 and
        // the tax legs add up to the 19.99 shown in the grid.
        calc.app_tax_return[0] += tax - calc.tax;
        for (int k = 0; k < frame::tax_level_count; ++k) {
            const Decimal level = calc.app_tax_return[k];
            // A level without tax gets no leg, so it does not need an account either.
            if (level.is_zero()) continue;
            // Levels count from 0 in the table but from 1 in the message and in txtype.
            const std::string tax_account = tt.row(std::stoi(code)).ncode[k];
            if (text::trim(tax_account).empty()) {
                s.message_box("Tax code " + code + " has no account for its level " + std::to_string(k + 1) +
                                  " tax.    ",
                              "Invalid input", forms::Icon::Exclamation);
                return;
            }
            JournalLeg t;
            t.ncode = tax_account;
            t.desc = desc;
            t.dept = leg.dept;
            t.tax_code = code;
            t.txtype = std::to_string(k + 1);
            // Converted and rounded level by level, then added to the same totals as the net
            // amounts, so the bank leg still matches.
            const Decimal level_home = to_home(level, rate);
            side(t, level_home, level);
            j.legs.push_back(t);
            home_total += level_home;
            own_total += level;
        }
    }
    // Without a header description the bank leg takes the text of the first line.
    const std::string bank_desc = header_desc.empty() ? (j.legs.empty() ? std::string() : j.legs.front().desc) : header_desc;
    // The bank leg can be built only now that the totals are known, but it goes in front of the
    // others. A receipt puts the totals on its debit side, a payment on its credit side.
    j.legs.insert(j.legs.begin(), kind_.receipt ? cash_leg(bank, bank_desc, home_total, {}, own_total, {}, reconcile_ticked())
                                                : cash_leg(bank, bank_desc, {}, home_total, {}, own_total, reconcile_ticked()));
    if (!post_journal_of(j)) return;
    // After a posting the window stays open for the next one, with the account and date kept and
    // the lines, reference and description cleared.
    g.clear_rows();
    keep_blank_row();
    (*txt_ref_).set_value(Value(""));
    (*txt_desc_).set_value(Value(""));
    // Reads the new balance. The totals come after it, because take-up of the account and the now
    // empty lines together decide that Post is disabled.
    account_changed();
    update_totals();
}

// ---------------------------------------------------------------- transfer

nl_cash_transfer::nl_cash_transfer() : CashWindow("nl_cash_transfer") {
    title_ = "Transfer Funds";
    lbl_from_ = &add<forms::Label>("lbl_from", "From account:");
    txt_from_ = &add<forms::TextBox>("txt_from");
    auto& from = *txt_from_;
    // The account to transfer from is fixed by the caller; Init fills it in.
    from.set_read_only(true);
    from.set_max_length(8);
    lbl_from_name_ = &add<forms::Label>("lbl_from_name", "");
    lbl_to_ = &add<forms::Label>("lbl_to", "To account:");
    txt_to_ = &add<forms::TextBox>("txt_to");
    auto& to = *txt_to_;
    to.set_max_length(8);
    to.set_format("!");
    to.set_help_text("The cash or bank account the money goes to (an unknown code opens the list).");
    to.on_valid = [this] {
        const std::string typed = text::trim(text_of((*txt_to_).value()));
        // The former receiver is dropped before the new one is checked, so a refused code leaves
        // none; post() tests to_ and then does nothing.
        to_.reset();
        (*lbl_to_name_).set_caption("");
        if (!typed.empty()) {
            auto a = entry::resolve_account(ctx(), typed, "C");
            if (!a) return false;
            // Compares the internal codes, so a transfer within one account is stopped before a
            // journal is built.
            if (a->ncode == account()->ncode) {
                app().message_box("Please choose another account to transfer to.    ", "Invalid input",
                                  forms::Icon::Exclamation);
                return false;
            }
            to_ = a;
            (*txt_to_).set_value(Value(a->accno));
            (*lbl_to_name_).set_caption(a->desc + "  (" + a->curr + ")");
            // Rate and received amount are shown when the two currencies differ; otherwise the
            // amount received is the amount sent.
            const bool convert = a->curr != account()->curr;
            for (forms::Control* c : conversion()) c->set_visible(convert);
            // The suggested rate goes through home currency: with 1.25 units per home unit for the
            // sender and 1.5 for the receiver it is 1.5 / 1.25 = 1.2.
            if (convert)
                (*txt_rate_).set_value(Value(Decimal::divide(rate_of(a->curr), rate_of(account()->curr), 6).normalized()));
        }
        update_amounts(true);
        return true;
    };
    lbl_to_name_ = &add<forms::Label>("lbl_to_name", "");
    add_header("What the transfer is for (left empty: the two accounts).");
    lbl_amount_ = &add<forms::Label>("lbl_amount", "Amount:");
    txt_amount_ = &add<forms::TextBox>("txt_amount", entry::amount_value());
    auto& amount = *txt_amount_;
    amount.set_max_length(15);
    amount.set_help_text("The amount taken out of the account transferred from, in its currency.");
    amount.on_valid = [this] {
        update_amounts(true);
        return true;
    };
    lbl_rate_ = &add<forms::Label>("lbl_rate", "Exchange rate:");
    txt_rate_ = &add<forms::TextBox>("txt_rate", Value(Decimal(1)));
    auto& rate = *txt_rate_;
    rate.set_max_length(12);
    rate.set_help_text("Units of the receiving account's currency for one unit of the other.");
    // Rate and received amount depend on each other: a change of the rate works out the amount
    // received, and a change of that amount works out the rate. The flag given to update_amounts
    // says which of the two leads.
    rate.on_valid = [this] {
        update_amounts(true);
        return true;
    };
    lbl_received_ = &add<forms::Label>("lbl_received", "Amount received:");
    txt_received_ = &add<forms::TextBox>("txt_received", entry::amount_value());
    auto& received = *txt_received_;
    received.set_max_length(15);
    received.set_help_text("The amount paid into the receiving account, in its currency.");
    received.on_valid = [this] {
        update_amounts(false);
        return true;
    };
    add_reconcile_box();
    add_buttons([this] { post(); });
}

bool nl_cash_transfer::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    (*txt_date_).set_value(Value(app().program.date));
    // Hidden until a receiver in another currency is chosen.
    for (forms::Control* c : conversion()) c->set_visible(false);
    const std::string ncode = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    // Has to succeed before update_amounts, which uses the account without testing it.
    if (!take_account(ncode)) return false;
    (*txt_from_).set_value(Value(account()->accno));
    (*lbl_from_name_).set_caption(account()->desc + "  (" + account()->curr + ")");
    update_amounts(true);
    app().set_focus((*txt_to_));
    return true;
}

// With from_rate the received amount is amount times rate: 100.00 at 1.2 gives 120.00. Without it
// the rate follows the amount received: 119.00 for 100.00 sets it to 1.19. In one currency the
// received amount is a copy of the amount, whatever the flag.
void nl_cash_transfer::update_amounts(bool from_rate) {
    const Decimal amount = money_of((*txt_amount_).value());
    (*txt_amount_).set_value(entry::amount_value(amount));
    const bool convert = to_ && to_->curr != account()->curr;
    if (convert) {
        // The box holds text after typing but a number when the code has set it, so both kinds are
        // read.
        Decimal rate = (*txt_rate_).value().kind() == Value::Kind::Text ? Decimal::val((*txt_rate_).value().text())
                                                                               : (*txt_rate_).value().number();
        const Decimal received = money_of((*txt_received_).value());
        // When the received amount leads and the amount sent is still zero, neither box is
        // changed, since there is nothing to divide by.
        if (from_rate) {
            (*txt_received_).set_value(entry::amount_value(amount * rate));
        } else if (!amount.is_zero()) {
            (*txt_received_).set_value(entry::amount_value(received));
            (*txt_rate_).set_value(Value(Decimal::divide(received, amount, 6).normalized()));
        }
    } else {
        (*txt_received_).set_value(entry::amount_value(amount));
    }
    (*cmd_post_).set_enabled(!view_only() && to_ && amount > Decimal() &&
                                    money_of((*txt_received_).value()) > Decimal());
}

void nl_cash_transfer::post() {
    // Tested here as well as through the button, because a refused receiver clears to_ without
    // passing through update_amounts.
    if (view_only() || !to_) return;
    const auto date = posting_date();
    if (!date) return;
    const entry::Account& from = *account();
    const Decimal amount = money_of((*txt_amount_).value());
    const Decimal received = money_of((*txt_received_).value());
    // Both legs carry the same home amount: the home side of whichever account is in
    // home currency, else the amount sent at its own rate.
    Decimal home;
    // Sending 100.00 from a home account that arrives as 120.00 abroad posts 100.00 at home on
    // both legs; sending 120.00 from abroad that arrives as 100.00 at home does the same. Between
    // two foreign accounts, 125.00 at the sender's rate of 1.25 gives 100.00.
    if (is_home(app(), from.curr)) home = amount;
    else if (is_home(app(), to_->curr)) home = received;
    else home = to_home(amount, rate_of(from.curr));
    std::string desc = text::trim(text_of((*txt_desc_).value()));
    if (desc.empty()) desc = "Transfer from " + from.accno + " to " + to_->accno;
    Journal j;
    j.date = *date;
    j.reference = text::upper(text::trim(text_of((*txt_ref_).value())));
    const bool mark = reconcile_ticked();
    // The sender is credited with the amount in its own currency and the receiver debited with
    // what arrived in its own; the home amount is the one figure the two legs share.
    j.legs.push_back(cash_leg(from, desc, {}, home, {}, amount, mark));
    j.legs.push_back(cash_leg(*to_, desc, home, {}, received, {}, mark));
    // The window closes after a successful posting; after a refusal it stays open with the inputs
    // unchanged.
    if (post_journal_of(j)) Release();
}

// ---------------------------------------------------------------- opening balance

nl_cash_opening_balance::nl_cash_opening_balance() : CashWindow("nl_cash_opening_balance") {
    title_ = "Opening Balance";
    lbl_account_ = &add<forms::Label>("lbl_account", "Account:");
    lbl_account_name_ = &add<forms::Label>("lbl_account_name", "");
    // Made here and not through add_header, but stored in the same txt_date_, which posting_date()
    // reads.
    lbl_date_ = &add<forms::Label>("lbl_date", "Date:");
    txt_date_ = &add<forms::TextBox>("txt_date", Value(Date()));
    auto& date = *txt_date_;
    date.set_help_text("The date of the opening balance, in an open period.");
    date.set_max_length(10);
    lbl_amount_ = &add<forms::Label>("lbl_amount", "Opening balance:");
    txt_amount_ = &add<forms::TextBox>("txt_amount", entry::amount_value());
    auto& amount = *txt_amount_;
    amount.set_max_length(15);
    amount.set_help_text("The balance in the account's currency; an overdrawn account has a negative balance.");
    // Each change of the amount works the home value out again at the current rate, replacing one
    // typed by hand. Negative amounts are accepted and zero keeps Post disabled. The handler uses
    // txt_home_, made further down, which is fine because it runs after the constructor.
    amount.on_valid = [this] {
        const Decimal a = money_of((*txt_amount_).value());
        (*txt_amount_).set_value(entry::amount_value(a));
        (*txt_home_).set_value(entry::amount_value(to_home(a, rate_of(account()->curr))));
        (*cmd_post_).set_enabled(!view_only() && !a.is_zero());
        return true;
    };
    // Shown for a foreign account, where the home value may be typed over when the balance arose
    // at another rate; post() takes what stands here.
    lbl_home_ = &add<forms::Label>("lbl_home", "In home currency:");
    txt_home_ = &add<forms::TextBox>("txt_home", entry::amount_value());
    txt_home_->set_max_length(15);
    add_reconcile_box();
    add_buttons([this] { post(); });
}

bool nl_cash_opening_balance::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::Session& s = app();
    (*txt_date_).set_value(Value(s.company().app_fys.blank() ? s.program.date : s.company().app_fys));
    const std::string ncode = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    if (!take_account(ncode)) return false;
    (*lbl_account_name_).set_caption(account()->accno + "  " + account()->desc + "  (" + account()->curr + ")");
    // For a home account the second amount would repeat the first, so it is hidden.
    const bool foreign = !is_home(s, account()->curr);
    (*lbl_home_).set_visible(foreign);
    (*txt_home_).set_visible(foreign);
    (*cmd_post_).set_enabled(false);
    return true;
}

void nl_cash_opening_balance::post() {
    frame::Session& s = app();
    if (view_only()) return;
    // The other side of the entry comes from the settings, not from the user. A missing record
    // leaves the code empty, which ends in the message below and not in a posting.
    std::string opening;
    {
        // The inner block ends the visit to the settings table before the account is looked up.
        frame::TableVisit st(ctx(), "ac_st");
        if (st->go(slot::opening_balances)) opening = text::left(st->text("st_str"), 8);
    }
    auto against = entry::account_by_ncode(ctx(), opening);
    if (!against) {
        s.message_box("No opening balance account is set in the " + s.company().app_nl + " settings.    ",
                      "Can not proceed", forms::Icon::Exclamation);
        return;
    }
    const auto date = posting_date();
    if (!date) return;
    const Decimal own = money_of((*txt_amount_).value());
    // A home account uses the amount itself, so the hidden box has no say in what is posted.
    const Decimal home = is_home(s, account()->curr) ? own : money_of((*txt_home_).value());
    Journal j;
    j.date = *date;
    const std::string desc = "Opening balance";
    const bool mark = reconcile_ticked();
    // The sign is kept and the sides are not swapped: an overdrawn balance of -50.00 is a debit of
    // -50.00 here and a credit of -50.00 on the other leg.
    j.legs.push_back(cash_leg(*account(), desc, home, {}, own, {}, mark));
    // The opening-balances account gets the home amount alone, equal to the bank's debit, so the
    // journal balances in home currency.
    JournalLeg other;
    other.ncode = against->ncode;
    other.desc = desc;
    other.credit = home;
    j.legs.push_back(other);
    if (post_journal_of(j)) Release();
}

// ---------------------------------------------------------------- revaluation

nl_cash_revaluation::nl_cash_revaluation() : CashWindow("nl_cash_revaluation") {
    // This window has no reference, description or reconcile box: the description is made in
    // post() and the bank leg goes in unreconciled.
    title_ = "Revalue Account";
    lbl_account_ = &add<forms::Label>("lbl_account", "Account:");
    lbl_account_name_ = &add<forms::Label>("lbl_account_name", "");
    lbl_own_caption_ = &add<forms::Label>("lbl_own_caption", "Balance in its currency:");
    lbl_own_ = &add<forms::Label>("lbl_own", "");
    lbl_home_caption_ = &add<forms::Label>("lbl_home_caption", "Balance in home currency:");
    lbl_home_ = &add<forms::Label>("lbl_home", "");
    lbl_rate_ = &add<forms::Label>("lbl_rate", "Exchange rate:");
    txt_rate_ = &add<forms::TextBox>("txt_rate", Value(Decimal(1)));
    auto& rate = *txt_rate_;
    rate.set_max_length(12);
    rate.set_help_text("Units of the account's currency for one unit of home currency.");
    // A new rate changes the revalued balance and the difference at once, and with them whether
    // Post is available.
    rate.on_valid = [this] {
        update_amounts();
        return true;
    };
    lbl_new_caption_ = &add<forms::Label>("lbl_new_caption", "Revalued balance:");
    lbl_new_ = &add<forms::Label>("lbl_new", "");
    lbl_difference_caption_ = &add<forms::Label>("lbl_difference_caption", "Exchange difference:");
    lbl_difference_ = &add<forms::Label>("lbl_difference", "");
    lbl_gain_ = &add<forms::Label>("lbl_gain", "Exchange gain/loss account:");
    txt_gain_ = &add<forms::TextBox>("txt_gain");
    auto& gain = *txt_gain_;
    gain.set_max_length(8);
    gain.set_format("!");
    gain.on_valid = [this] {
        const std::string typed = text::trim(text_of((*txt_gain_).value()));
        if (typed.empty()) return true;
        // Unlike the other account boxes here, this one does not pass "C" to resolve_account,
        // since the gain or loss belongs on an account that need not be a cash one.
        auto a = entry::resolve_account(ctx(), typed);
        if (!a) return false;
        (*txt_gain_).set_value(Value(a->accno));
        update_amounts();
        return true;
    };
    lbl_date_ = &add<forms::Label>("lbl_date", "Date:");
    txt_date_ = &add<forms::TextBox>("txt_date", Value(Date()));
    txt_date_->set_max_length(10);
    add_buttons([this] { post(); });
}

bool nl_cash_revaluation::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    (*txt_date_).set_value(Value(app().program.date));
    const std::string ncode = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    // update_amounts reads the account's balances, so an account must have been taken before it is
    // called.
    if (!take_account(ncode)) return false;
    (*lbl_account_name_).set_caption(account()->accno + "  " + account()->desc + "  (" + account()->curr + ")");
    (*txt_rate_).set_value(Value(rate_of(account()->curr).normalized()));
    update_amounts();
    return true;
}

// With 125.00 in the account's currency, a home balance of 90.00 and a rate of 1.25, the revalued
// balance is 100.00 and the difference +10.00. The balances are read from the account on each
// call, not remembered from the opening of the window.
void nl_cash_revaluation::update_amounts() {
    const CashBalance b = cash_balance(ctx(), account()->ncode);
    const Value rv = (*txt_rate_).value();
    // As in the transfer window, typed text and a number set by the code are both possible.
    const Decimal rate = rv.kind() == Value::Kind::Text ? Decimal::val(rv.text()) : rv.number();
    // A rate of zero or less keeps the present home balance, so the difference is zero and there
    // is nothing to divide by.
    const Decimal revalued = rate > Decimal() ? Decimal::divide(b.own, rate, 2) : b.home;
    difference_ = revalued - b.home;
    const frame::Session& s = app();
    (*lbl_own_).set_caption(frame::money_text(s, b.own) + " " + account()->curr);
    (*lbl_home_).set_caption(frame::money_text(s, b.home) + " " + text::trim(s.company().app_currency));
    (*lbl_new_).set_caption(frame::money_text(s, revalued) + " " + text::trim(s.company().app_currency));
    (*lbl_difference_).set_caption(frame::money_text(s, difference_));
    // Posting needs a gain or loss account, a difference and a rate above zero, besides the right
    // to post.
    const bool gain_set = !text::trim(text_of((*txt_gain_).value())).empty();
    (*cmd_post_).set_enabled(!view_only() && !difference_.is_zero() && gain_set && rate > Decimal());
}

void nl_cash_revaluation::post() {
    if (view_only()) return;
    // Worked out again right before posting, because other postings may have changed the balance
    // since the figures were shown.
    update_amounts();
    auto gain = entry::account_by_accno(ctx(), text_of((*txt_gain_).value()));
    // Without a valid account, or when the fresh figures leave no difference, it returns without a
    // message.
    if (!gain || difference_.is_zero()) return;
    const auto date = posting_date();
    if (!date) return;
    const std::string desc = "Revaluation of " + account()->curr + " balance";
    // At most one of the two is above zero. A difference of +10.00 debits the bank and credits the
    // gain account; -10.00 gives a `down` of 10.00, with the bank credited and the other account
    // debited.
    const Decimal up = difference_ > Decimal() ? difference_ : Decimal();
    const Decimal down = difference_ < Decimal() ? -difference_ : Decimal();
    Journal j;
    j.date = *date;
    // Only the home value changes: the account's own currency amounts are nil.
    j.legs.push_back(cash_leg(*account(), desc, up, down, {}, {}, false));
    JournalLeg other;
    other.ncode = gain->ncode;
    other.desc = desc;
    // The sides are the reverse of the bank leg, which keeps the journal in balance.
    other.debit = down;
    other.credit = up;
    j.legs.push_back(other);
    if (post_journal_of(j)) Release();
}

// The names must match those the cash book opens, as they are the sole link between its buttons
// and these classes.
void register_cash_entry_windows(forms::Registry& r) {
    struct Named {
        const char* name;
        bool receipt, multi, with_tax;
    };
    // The single windows are registered with tax columns for all companies, and Init makes those
    // columns read-only when the company is not registered for tax. The multiple windows come in
    // two forms instead, of which the cash book picks one.
    const Named kinds[] = {{"nl_journal_receipt", true, false, true},
                           {"nl_journal_payment", false, false, true},
                           {"nl_journal_receipt_multi_wt", true, true, true},
                           {"nl_journal_receipt_multi_nt", true, true, false},
                           {"nl_journal_payment_multi_wt", false, true, true},
                           {"nl_journal_payment_multi_nt", false, true, false}};
    // Each factory runs later, when its window is opened, so it captures its own copy of k; a
    // reference would point into the local table after it is gone.
    for (const Named& k : kinds)
        r.add(k.name, [k] { return std::make_unique<nl_cash_entry>(k.name, nl_cash_entry::Kind{k.receipt, k.multi, k.with_tax}); });
    r.register_form_class<nl_cash_transfer>("nl_cash_transfer");
    r.register_form_class<nl_cash_opening_balance>("nl_cash_opening_balance");
    r.register_form_class<nl_cash_revaluation>("nl_cash_revaluation");
}

}  // namespace acc::nominal
