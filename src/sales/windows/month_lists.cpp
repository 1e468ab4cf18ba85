// The month lists of the sales and purchase graphs: one window class, five kinds.
#include "sales/windows/month_lists.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "ui/controls/calendar.h"

namespace acc::ui {

namespace {

using Scope = MonthListKind::Scope;
using Measure = MonthListKind::Measure;

// The mask is 14 characters long, the same as amount_width. The two must change together, because
// the separator line and the hidden record number are placed by counting characters.
constexpr const char* amount_mask = "999,999,999.99";
constexpr int amount_width = 14;
// row_of() pads the record number to this width and open_row() cuts out as many characters again.
constexpr int recno_width = 10;
constexpr int list_rows = 16;
constexpr const char* five_blanks = "     ";

}  // namespace

// Built on the first call and kept until the program ends, so references to its entries stay
// valid. A width has to follow what row_of() builds: for customer sales, 10 for the date, 8 for
// the reference, 20 for the description and two amounts of 14 make 66.
const std::vector<MonthListKind>& MonthList::kinds() {
    static const std::vector<MonthListKind> k = {
        {"sl_graph_account_sales_list", "Customer Sales Transactions", Scope::customer, Measure::net, true, false,
         false, false, 0, "Date      Ref.    Description                  Value        Profit", 66},
        {"sl_graph_account_payments_list", "Customer Sales Invoices Payment Analysis", Scope::customer, Measure::gross,
         false, true, true, true, 0, "Inv.Date  Pd.Date   Ref.    Description                  Value", 63},
        {"sl_graph_all_sales_list", "Sales Transactions", Scope::ledger, Measure::net, true, false, false, false, 21,
         "Date      A/c      Customer             Ref.    Description                  Value        Profit", 96},
        {"sl_graph_all_payments_list", "Customer Invoice Payment Analysis", Scope::ledger, Measure::gross, false, true,
         true, false, 25,
         "Inv.Date  Pd.Date   A/c      Customer                 Ref.    Description                  Value", 96},
        {"pl_graph_account_purchases_list", "Supplier Purchase Transactions", Scope::supplier, Measure::supplier_mode,
         false, false, false, false, 0, "Date      Ref.    Our P/O        Description                  Value", 67},
    };
    return k;
}

MonthList::MonthList(const MonthListKind& kind)
    : Window(kind.name),
      kind_(kind),
      lbl_month_(add<forms::Label>("lbl_month")),
      lbl_accno_(add<forms::Label>("lbl_accno", "A/c:")),
      txt_accno_(add<forms::TextBox>("txt_accno")),
      lbl_name_(add<forms::Label>("lbl_name", kind.scope == Scope::supplier ? "Supplier:" : "Customer:")),
      txt_name_(add<forms::TextBox>("txt_name")),
      lbl_heading_(add<forms::Label>("lbl_heading", kind.heading)),
      list1_(add<forms::ListBox>("list1")),
      lbl_total_caption_(add<forms::Label>("lbl_total_caption", kind.profit ? "Totals:" : "Total:")),
      lbl_totals_(add<forms::Label>("lbl_totals")),
      lbl_tax_note_(add<forms::Label>("lbl_tax_note")),
      lbl_hint_(add<forms::Label>("lbl_hint", kind.paid_date && kind.scope == Scope::customer
                                                  ? "Left click on any invoice above to display details."
                                                  : "Left click on any transaction above to display details.")),
      cmd_prev_month_(add<forms::Button>("cmd_prev_month", "Prev Month")),
      cmd_next_month_(add<forms::Button>("cmd_next_month", "Next Month")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", kind.scope == Scope::supplier ? "  OK  " : " OK ")) {
    // accounts() and transactions() read kind_, which is already set because it is declared ahead
    // of the controls.
    uses_tables({accounts(), transactions()});
    set_caption(kind.caption);
    const bool account = kind.scope != Scope::ledger;
    // The ledger windows cover every account, so the account's code and name are hidden there.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&txt_accno_, &txt_name_, &lbl_accno_, &lbl_name_})
        c->set_visible(account);
    txt_accno_.set_read_only(true);
    txt_accno_.set_max_length(8);
    txt_name_.set_read_only(true);
    txt_name_.set_max_length(40);
    lbl_tax_note_.set_visible(kind.scope == Scope::supplier);
    list1_.set_heading(kind.heading);
    list1_.set_visible_width(kind.width);
    list1_.set_visible_rows(list_rows);
    cmd_prev_month_.set_picture("graphics\\prev1.ico");
    cmd_next_month_.set_picture("graphics\\next1.ico");
    cmd_print_.set_picture("graphics\\print.ico");
    cmd_help_.set_picture("graphics\\help.ico");
    cmd_ok_.set_picture("graphics\\exit 2.ico");
    cmd_ok_.set_cancel(true);  // Esc alone closes the window
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { open_row(); };
    cmd_prev_month_.on_click = [this] { step(-1); };
    cmd_next_month_.on_click = [this] { step(1); };
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] { Release(); };
}

bool MonthList::Load() {
    frame::setup(*this);
    return true;
}

// Reads the opening parameters, finds the account where there is one, and only then calls
// load_data(), which depends on date_, acode_ and tran_type_ being set.
bool MonthList::Init() {
    frame::setup_display(*this);
    frame::Session& s = app();
    // The four sales windows lay their totals under the columns in the list font; the
    // supplier window's rows need a fixed pitch as well.
    frame::use_list_font(app(), {&list1_, &lbl_heading_, &lbl_totals_});
    // The ledger windows are opened with the date alone; the others have the account's internal
    // code before it.
    const size_t date_param = kind_.scope == Scope::ledger ? 1 : 2;
    const Value when = param(date_param);
    if (when.kind() != Value::Kind::Date) throw std::invalid_argument(name() + ": the month's first day is missing");
    if (kind_.scope == Scope::supplier) {
        const Value mode = param(3);
        // A fraction is cut off, so 1.9 counts as mode 1. A mode that is missing or not a number
        // becomes 0 and is refused below.
        tran_type_ = mode.kind() == Value::Kind::Number || mode.kind() == Value::Kind::Integer
                         ? static_cast<int>(mode.number().trunc().to_int64())
                         : 0;
        if (tran_type_ != 1 && tran_type_ != 2) throw std::invalid_argument(name() + ": the mode must be 1 or 2");
        lbl_tax_note_.set_caption("('Value' excludes any " + s.company().app_tax_short + ")");
    }
    if (kind_.scope == Scope::ledger) set_caption(s.company().app_sl + "  -  " + kind_.caption);
    date_ = when.date();
    const forms::Size room = s.main_window_size();
    // Centres the window in the main window: 600 wide in a room of 1000 gives a left edge of 200.
    // A window larger than the room starts at 0.
    set_left(std::max(0, (room.width - width()) / 2));
    set_top(std::max(0, (room.height - height()) / 2));

    if (kind_.scope == Scope::ledger) {
        load_data();
        return true;
    }
    acode_ = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    db::Cursor& ac = session().get(accounts());
    ac.set_order(sales() ? data::sl_ac::by_code : data::pl_ac::by_code);
    if (!ac.seek_exact(acode_)) {
        s.message_box(std::string(sales() ? "Customer" : "Supplier") + " account not found?" + five_blanks,
                      "Lookup failed", forms::Icon::Stop);
        // Init still returns true; the flag makes Activate() release the window. No rows are
        // loaded, and the account fields stay unfilled.
        exit_ = true;
        return true;
    }
    accno_ = ac.text("ac_accno");
    acname_ = ac.trimmed("ac_name");
    txt_accno_.set_value(Value(accno_));
    txt_name_.set_value(Value(acname_));
    load_data();
    return true;
}

void MonthList::Activate() {
    if (exit_) Release();
}

void MonthList::Unload() {
    frame::update_form_data(*this);
}

// The column, counted from 1, where the first amount starts; callers subtract 1 to get the number
// of characters before it. It has to add up the same widths as row_of(). For customer sales, 11 +
// 8 + 20 gives 39, so 38 characters come first; for the supplier window, 11 + 8 + 15 + 20 gives
// 54.
int MonthList::value_column() const {
    int col = 11;  // after the transaction date and its two blanks
    if (kind_.paid_date) col += 10;
    if (kind_.name_width) col += 9 + kind_.name_width;
    col += 8;  // the reference
    if (kind_.scope == Scope::supplier) col += 15;
    return col + 20;  // the description
}

std::string MonthList::amount(const Decimal& v) const { return frame::list_amount(app(), v, amount_mask); }

// Joins the fields without separators beyond those written here, so each must keep its fixed
// width. Otherwise the totals would leave their columns and open_row() would cut the record number
// at the wrong place.
std::string MonthList::row_of(db::Cursor& th, const Decimal& value, const Decimal& profit) {
    frame::Session& s = app();
    std::string row = frame::list_date(s, th.date("th_tdate")) + "  ";
    if (kind_.paid_date) row += frame::list_date(s, th.date("th_ldate")) + "  ";
    if (kind_.name_width) {
        db::Cursor& ac = session().get("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        // The transaction holds the internal code, while the row shows the account's visible one.
        // A transaction whose account is not on file keeps its place in the list, with "?" and
        // "Not found?" padded to the same widths.
        const bool found = ac.seek_exact(th.text("th_acode"));
        row += (found ? frame::fixed(ac.text("ac_accno"), 8) : frame::fixed("?", 8)) + " ";
        row += frame::fixed(found ? ac.text("ac_name") : frame::fixed("Not found?", 40),
                              static_cast<size_t>(kind_.name_width));
    }
    row += frame::fixed(text::trim(th.text("th_ref")), 8);
    if (kind_.scope == Scope::supplier) row += frame::fixed(text::trim(th.text("th_po_ref")), 15);
    row += frame::fixed(th.text("th_desc"), 20);
    row += amount(value);
    if (kind_.profit) row += amount(profit);
    return row + text::pad_left(std::to_string(th.recno()), recno_width);
}

// Replaces the rows and both totals, so it can be called again for each month. Filtering, row
// building and adding up happen in one pass, which keeps the totals in step with the rows listed.
void MonthList::load_data() {
    // The last day of the month when date_ is its first: 1 March plus a month, less a day, is 31
    // March.
    const Date last = frame::add_month(date_, 1).add_days(-1);
    lbl_month_.set_caption(frame::month_name(date_.month()) + "  " + std::to_string(date_.year()));
    tran_list_.clear();
    value_total_ = profit_total_ = Decimal(0);

    // Gross takes th_value as it stands; otherwise the tax is subtracted from it below.
    const bool gross = kind_.measure == Measure::gross || (kind_.measure == Measure::supplier_mode && tran_type_ == 2);
    // The highest type listed, counting from 1: 1 in the payment windows, 4 for the supplier
    // window in mode 2, and 3 in the rest.
    const int last_type = kind_.invoices_only ? 1 : kind_.scope == Scope::supplier && tran_type_ == 2 ? 4 : 3;
    auto take = [&](db::Cursor& th) {
        const std::string hist = th.text("th_hist");
        // Status "H" always passes and "C" passes unless the window wants settled transactions
        // only; a transaction of any other status is left out.
        if (hist != "H" && (kind_.settled_only || hist != "C")) return;
        const int64_t type = th.number("th_type").trunc().to_int64();
        if (type < 1 || type > last_type) return;
        // Needed by the customer windows, whose loop below walks the transactions of all
        // customers. For a supplier the loop has already kept to the account.
        if (kind_.scope != Scope::ledger && th.text("th_acode") != acode_) return;
        const Decimal value = gross ? th.number("th_value") : th.number("th_value") - th.number("th_tax");
        // Profit is taken from the value just worked out, so a net value of 100.00 with a cost of
        // 60.00 gives 40.00.
        const Decimal profit = kind_.profit ? value - th.number("th_cost") : Decimal(0);
        tran_list_.push_back(row_of(th, value, profit));
        value_total_ = (value_total_ + value).round(2);
        if (kind_.profit) profit_total_ = (profit_total_ + profit).round(2);
    };

    db::Cursor& th = session().get(transactions());
    if (sales()) {
        // The whole ledger's month in date order: within a day invoices, debit notes,
        // credit notes, each by reference.
        th.set_order(data::sl_th::by_date_type_ref);
        // The result is not tested, since a month may have nothing on its first day. The walk goes
        // on from where the seek lands, and the loop's date test ends it.
        th.seek(date_.dtos());
        for (; !th.eof() && th.date("th_tdate") <= last; th.skip()) take(th);
    } else {
        // The supplier's month, within a day in the order of the internal codes.
        th.set_order(data::pl_th::by_account_date);
        // The key is the account's code followed by the date, so the loop must also stop when the
        // account changes, or it would run on into the next supplier.
        th.seek(acode_ + date_.dtos());
        for (; !th.eof() && th.text("th_acode") == acode_ && th.date("th_tdate") <= last; th.skip()) take(th);
    }

    list1_.set_rows(tran_list_);
    // Rows are numbered from 1, so 0 leaves none selected, and open_row() ignores it.
    list1_.set_list_index(0);
    // The amounts stand under their columns: the label lines up with the list.
    std::string amounts = std::string(static_cast<size_t>(value_column() - 1), ' ') + amount(value_total_);
    if (kind_.profit) amounts += amount(profit_total_);
    // Set even when the label is hidden; total_line() later cuts the amounts out of this caption
    // by position.
    lbl_totals_.set_caption(amounts);
    lbl_totals_.set_visible(shows_total());
    lbl_total_caption_.set_visible(shows_total());
    lbl_tax_note_.set_visible(kind_.scope == Scope::supplier && shows_total());
    // The supplier window can print an empty list; the others need at least one row.
    cmd_print_.set_enabled(kind_.scope == Scope::supplier || !tran_list_.empty());
}

// Sets the caption right up against the value column. For customer sales, "Totals:" has 7
// characters, so 31 blanks go before it to fill the 38, and the amounts follow from the label.
std::string MonthList::total_line() const {
    const std::string& caption = lbl_total_caption_.caption();
    return std::string(static_cast<size_t>(value_column() - 1) - caption.size(), ' ') + caption +
           lbl_totals_.caption().substr(static_cast<size_t>(value_column() - 1));
}

// Ten dashes under the right-hand end of each amount. For customer sales 38 + 14 - 10 gives 42
// blanks, so the dashes end at character 52; four blanks and ten more dashes end under the profit
// at 66.
std::string MonthList::separator_line() const {
    std::string line = std::string(static_cast<size_t>(value_column() - 1 + amount_width - 10), ' ') + "----------";
    if (kind_.profit) line += "    ----------";
    return line;
}

// sub_month takes a positive count, hence the changed sign for a step back. The window keeps the
// new month, so further steps count from it.
void MonthList::step(int months) {
    date_ = months < 0 ? frame::sub_month(date_, -months) : frame::add_month(date_, months);
    load_data();
}

void MonthList::print() {
    std::string title = caption();
    std::string heading = kind_.heading;
    if (kind_.scope != Scope::ledger)
        heading = "A/c: " + text::trim(accno_) + (sales() ? "   Customer: " : "   Supplier: ") + acname_ + "\r\r" +
                  kind_.heading;
    // A copy, so that the separator and total lines do not become rows of the window's own list.
    std::vector<std::string> lines = tran_list_;
    if (shows_total()) {
        lines.push_back(separator_line());
        lines.push_back(total_line());
    }
    // The lines still carry their record numbers; the width passed is the printed width of the
    // kind.
    frame::print_list(ctx(), title, heading, static_cast<int>(lines.size()), kind_.width, lines);
}

// Finds the transaction through the number hidden in the clicked row. No selection, a row too
// short to hold a number, or a number that cannot be gone to ends quietly.
void MonthList::open_row() {
    const int n = list1_.list_index();
    if (n < 1 || n > list1_.row_count()) return;
    // The record number follows the last amount.
    const size_t at = static_cast<size_t>(value_column() - 1 + amount_width * (kind_.profit ? 2 : 1));
    const std::string& row = list1_.row(n);
    // For customer sales the number starts after 38 + 2 * 14 = 66 characters. atoll skips the
    // blanks in front, so "        42" gives 42.
    const int64_t recno = row.size() > at ? std::atoll(row.substr(at, recno_width).c_str()) : 0;
    if (recno <= 0) return;
    // show_transaction is given neither a cursor nor a number, so the headers must be selected and
    // standing on the record before it is called.
    db::Cursor& th = session().select(transactions());
    if (!th.go(recno)) return;
    // An empty text means there is nothing to report; otherwise it is shown in a message box whose
    // title and icon depend on the window's kind.
    const std::string problem = frame::show_transaction(ctx());
    if (problem.empty()) return;
    frame::Session& s = app();
    if (kind_.scope == Scope::supplier) s.message_box(problem + five_blanks, "Transaction?", forms::Icon::Stop);
    else if (kind_.paid_date && kind_.scope == Scope::customer) s.message_box(problem, "Invoice?");
    else s.message_box(problem + five_blanks, "Problem", forms::Icon::Exclamation);
}

void register_month_list_windows(forms::Registry& r) {
    // k refers to an entry of the static list, which outlives the registered lambda's use of it; a
    // reference into a local copy would be left dangling.
    for (const MonthListKind& k : MonthList::kinds())
        r.add(k.name, [&k] { return std::make_unique<MonthList>(k); });
}

}  // namespace acc::ui
