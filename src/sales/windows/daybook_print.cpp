/*
 * Lays a daybook out on the ledger report frame while the engine is still reading it.
 * print_daybook opens the run, passes the printer to the engine as its sink, and turns the totals
 * that come back into the closing analysis before it finishes the run. What start receives is kept
 * in started, which the heading and the subtotals read, so start has to come before both. The
 * sales report plugs in its own heading and detail closures, and both get their optional columns
 * from one function, which keeps captions above their figures.
 */
#include "sales/windows/daybook_print.h"

#include <algorithm>
#include <tuple>

#include "data/tran_short.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_output.h"
#include "sales/windows/sl_batch_aids.h"

namespace acc::sales {

namespace {

// Made once: each row passes them to every amount it prints.
const std::string money = "999,999,999.99";
const std::string money_or_blank = frame::blank_zero(money);
const std::string wide_money = "999,999,999,999.99";
const std::string widest_money = "999,999,999,999,999.99";
const std::string analysis_money = "9,999,999,999,999.99";
// The pictures below are built from these strings, and the objects of one file are constructed in
// the order they are defined, so the strings have to stay above them.
const std::string weight_picture = "999,999,999.9999";
// The same taken apart once, for the rows.
const frame::AmountPicture row_money(money), row_money_or_blank(money_or_blank), row_wide_money(wide_money),
    row_weight(weight_picture);
// Leading blanks bring each rule to the width of its column: 14 characters as in money, 18 for the
// total without tax, 20 as in analysis_money. A changed picture needs its rule changed with it.
constexpr const char* rule = "  ------------";
constexpr const char* plain_rule = "      ------------";
constexpr const char* analysis_rule = "       -------------";

// A slot outside the table is clamped to its nearest end, so 0 gives the first name rather than an
// index below the array.
std::string sales_kind(int slot) {
    const auto& names = sl_tran_names();
    return text::trim(names[static_cast<size_t>(std::clamp(slot, 1, static_cast<int>(names.size())) - 1)]);
}

std::string tax_word(const frame::Session& s) { return text::trim(s.company().app_tax_short); }

std::string sheet(bool on, int n) { return on ? frame::sheet_letter(n) : std::string(); }

}  // namespace

DaybookPrinter::DaybookPrinter(frame::Ctx c, DaybookLayout layout) : pg(c), l_(std::move(layout)) {
    pg.page_digits = 4;
    // Filled in here so that the analysis can call kind_name without a null test.
    if (!l_.kind_name) l_.kind_name = sales_kind;
}

void DaybookPrinter::start(const DaybookStart& s) {
    started = s;
    if (pg.heading) pg.heading();
}

void DaybookPrinter::amount_captions(int row) {
    if (l_.tax) {
        pg.line_at("H", row, 53, Value("           Net"), "R");
        pg.line_at("H", row, 67, Value(frame::amount_caption(tax_word(pg.session()), 14)), "R");
        pg.line_at("H", row, 81, Value("         Total"), "R");
    } else {
        pg.line_at("H", row, 53, Value("             Total"), "R");
    }
}

void DaybookPrinter::amounts(frame::ReportRow& row, const DaybookRow& r) {
    if (l_.tax) {
        row.amount(53, r.net, row_money);
        // For the slots daybook_blank_tax picks, a zero tax leaves the cell empty; the other slots
        // print the zero.
        row.amount(67, r.tax, daybook_blank_tax(r.slot) ? row_money_or_blank : row_money);
        row.amount(81, r.gross, row_money);
    } else {
        row.amount(53, r.gross, row_wide_money);
    }
}

void DaybookPrinter::date(frame::ReportRow& row, int col, Date d) {
    auto at = std::find_if(dates_.begin(), dates_.end(), [&](const ShownDate& s) { return s.col == col; });
    // A column gets its entry the first time it is used, and insert's result is taken because
    // growing the vector can invalidate the old iterator. With tax and both optional dates on, the
    // entries are for columns 0, 97 and 107.
    if (at == dates_.end()) at = dates_.insert(at, ShownDate{col, d, pg.date_text(d)});
    else if (at->day != d) {
        at->day = d;
        at->text = pg.date_text(d);
    }
    row.text(col, at->text);
}

void DaybookPrinter::rows(std::span<const DaybookRow> page) {
    for (const DaybookRow& r : page) {
        // The step to the next line is made after each detail, so a detail closure that advanced
        // as well would leave gaps.
        detail(r);
        pg.advance(1);
    }
}

// Writes a rule line and the amounts under it, and leaves the current line on the amounts; the
// caller decides how far to move on.
void DaybookPrinter::subtotal_row(const DaybookPeriod& p, bool closing) {
    if (l_.tax) {
        pg.line("T", 53, Value(rule), "R");
        pg.line("T", 67, Value(closing ? l_.closing_tax_rule : std::string(rule)), "R");
        pg.line("T", 81, Value(rule), "R");
    } else {
        pg.line("T", 53, Value(plain_rule), "R");
    }
    // Weight and solvent are totalled in the closing row alone, and a column of -1 means the run
    // does not show them.
    if (closing && l_.weight_col >= 0) pg.line("T", l_.weight_col, Value("    ------------"), "R");
    if (closing && l_.solvent_col >= 0) pg.line("T", l_.solvent_col, Value("      ------------"), "R");
    pg.advance(1, std::nullopt);
    if (started.step == frame::PeriodStep::day) {
        pg.line("T", 0, Value(pg.date_text(p.closed)), "");
        pg.line("T", 9, Value(batch_day_name(p.closed)), "");
    }
    if (l_.tax) {
        // The closing net gets four more characters and starts four columns earlier: 49 + 18 and
        // 53 + 14 both end at 67, so its decimals stay under those of the rows.
        pg.line("T", closing ? 49 : 53, Value(p.net), closing ? wide_money : money);
        pg.line("T", 67, Value(p.tax), money);
        pg.line("T", 81, Value(p.gross), money);
    } else {
        // 22 characters from 49 end at 71, the same place as the 18 of the rows and the rule from
        // 53.
        pg.line("T", 49, Value(p.gross), widest_money);
    }
    if (closing && l_.weight_col >= 0) pg.line("T", l_.weight_col, Value(p.weight), weight_picture);
    if (closing && l_.solvent_col >= 0) pg.line("T", l_.solvent_col, Value(p.solvent), wide_money);
}

void DaybookPrinter::period(const DaybookPeriod& p) {
    pg.check(2);
    subtotal_row(p, false);
    // The line is still on the amounts, so a step of two leaves one blank row before the next
    // detail.
    pg.advance(2);
}

void DaybookPrinter::analysis_row(const std::string& name, const DaybookSlot& s, bool blank_tax, const char* kind) {
    const bool sh = l_.sheets;
    if (!name.empty()) pg.line(kind, 0, Value(name), "", sheet(sh, 0));
    if (l_.tax) {
        pg.line(kind, 13, Value(s.net), analysis_money, sheet(sh, 1));
        pg.line(kind, 33, Value(s.tax), blank_tax ? frame::blank_zero(analysis_money) : analysis_money,
                sheet(sh, 2));
        pg.line(kind, 53, Value(s.gross), analysis_money, sheet(sh, 3));
        pg.line(kind, 73, Value(s.outstanding), analysis_money, sheet(sh, 4));
    } else {
        pg.line(kind, l_.plain_gross_col, Value(s.gross), widest_money, sheet(sh, 1));
        pg.line(kind, l_.plain_ost_col, Value(s.outstanding), widest_money, sheet(sh, 2));
    }
    pg.advance(1, std::nullopt);
}

void DaybookPrinter::closing(const DaybookTotals& t) {
    const bool sh = l_.sheets;
    subtotal_row(t.closing, true);
    pg.advance(2, 14);
    pg.line("D", 0, Value("Selected transaction type analysis for this report:"), "", sheet(sh, 0));
    pg.advance(2, std::nullopt);
    pg.line("D", 0, Value("Transactions"), "");
    if (l_.tax) {
        pg.line("D", 13, Value("                 Net"), "R");
        pg.line("D", 33, Value(frame::amount_caption(tax_word(pg.session()), 20)), "R");
        pg.line("D", 53, Value("               Total"), "R");
        pg.line("D", 73, Value("         Outstanding"), "R");
    } else {
        // The caption is 20 characters and the figures under it 22, hence two columns: with the
        // layout's defaults, 13 + 20 and 11 + 22 both end at 33.
        pg.line("D", l_.plain_caption_col, Value(l_.plain_gross_caption), "R");
        pg.line("D", l_.plain_ost_col, Value(l_.plain_ost_caption), "R");
    }
    pg.advance(1, std::nullopt);
    // A slot is listed when its on flag is set, whatever its amounts; the slot for other types
    // below goes by any() instead and prints a zero tax as blank.
    for (int k = 1; k <= 10; ++k)
        if (t.slot(k).on) analysis_row(l_.kind_name(k), t.slot(k), daybook_blank_tax(k), "D");
    if (t.slot(daybook_other_slot).any())
        analysis_row(l_.kind_name(daybook_other_slot), t.slot(daybook_other_slot), true, "D");
    if (l_.tax) {
        for (int k = 0; k < 4; ++k) pg.line("T", 13 + 20 * k, Value(analysis_rule), "R", sheet(sh, k + 1));
    } else {
        pg.line("T", l_.plain_caption_col, Value(l_.plain_gross_rule), "R", sheet(sh, 1));
        pg.line("T", l_.plain_ost_col, Value(l_.plain_ost_rule), "R", sheet(sh, 2));
    }
    pg.advance(1, std::nullopt);
    analysis_row("", t.grand, false, "T");
    pg.advance(1, std::nullopt);
    pg.end_text(l_.name, l_.end_width);
}

frame::Result<DaybookTotals> print_daybook(
    frame::Ctx c, const std::string& title, DaybookPrinter& p,
    const std::function<frame::Result<DaybookTotals>(const frame::Book&, DaybookSink&, size_t page_rows)>& engine) {
    frame::LedgerReportRun run(c, title);
    const frame::Book book = c;
    frame::Result<DaybookTotals> r = engine(book, p, daybook_print_rows);
    if (!r) return r;
    p.closing(*r);
    run.finish();
    return r;
}

// ---- The sales daybook.

int sl_daybook_width(bool tax, const DaybookColumns& on) {
    // The starting widths and the column widths here are repeated in optional_columns; a change to
    // one list has to be made in both. With tax, due date and weight on, the width is 97 + 10 + 16
    // = 123.
    int w = tax ? 97 : 73;
    for (const auto& [col, width] : {std::pair{on.due, 10}, {on.last_paid, 10}, {on.po_ref, 20}, {on.dept, 10},
                                     {on.srep, 8}, {on.weight, 16}, {on.solvent, 20}, {on.taxreg, 20}, {on.extra, 40}})
        if (col) w += width;
    return w;
}

namespace {

// The optional columns in their order, each at the column after the ones on before it.
struct OptionalColumns {
    int due = -1, last_paid = -1, po_ref = -1, dept = -1, srep = -1, weight = -1, solvent = -1, taxreg = -1,
        extra = -1;
};
OptionalColumns optional_columns(bool tax, const DaybookColumns& on) {
    OptionalColumns o;
    int at = tax ? 97 : 73;
    for (auto [flag, place, width] :
         {std::tuple{on.due, &o.due, 10}, {on.last_paid, &o.last_paid, 10}, {on.po_ref, &o.po_ref, 20},
          {on.dept, &o.dept, 10}, {on.srep, &o.srep, 8}, {on.weight, &o.weight, 16}, {on.solvent, &o.solvent, 20},
          {on.taxreg, &o.taxreg, 20}, {on.extra, &o.extra, 40}})
        if (flag) {
            *place = at;
            // The position moves on only for a column that is on: with tax, due date and
            // department alone give 97 and 107, and no gap is left for the columns between.
            at += width;
        }
    return o;
}

}  // namespace

void sl_daybook_header(DaybookPrinter& p, const SlDaybookPrint& o) {
    frame::LedgerReportPage& pg = p.pg;
    const frame::CompanyContext& co = pg.session().company();
    const int w = o.width;
    pg.line_at("H", 0, 0, Value(co.app_company));
    pg.line_at("H", 0, w / 2 - 7, Value("SALES DAYBOOK"));
    pg.line_at("H", 0, w - 25, Value(pg.today_text()));
    pg.line_at("H", 0, w - 8, Value(pg.page_text()));
    pg.line_at("H", 2, 0,
               Value("Date range of report: from " + pg.date_text(o.ask.from) + " to " + pg.date_text(o.ask.to)));
    // Each selection in force takes a line and pushes the captions down. With none they stand on
    // row 4 and the heading ends at 5; with two they stand on 6 and it ends at 7.
    int row = 3;
    if (p.started.balances == 2) pg.line_at("H", row++, 0, Value("Transactions with outstanding balances only."));
    if (p.started.balances == 3) pg.line_at("H", row++, 0, Value("Transactions with NO outstanding balances."));
    if (!text::trim(o.ask.department).empty())
        pg.line_at("H", row++, 0, Value("Report for Department: " + text::pad_right(o.ask.department, 8)));
    if (!text::trim(o.ask.employee).empty())
        pg.line_at("H", row++, 0, Value("Report for Sales Employee: " + p.started.employee_ref));
    if (!text::trim(o.ask.currency).empty())
        pg.line_at("H", row++, 0,
                   Value("Report for Currency: " + text::trim(o.ask.currency) + "   (but all amounts shown are in " +
                         text::trim(co.app_currency) + ")"));
    ++row;
    pg.line_at("H", row, 0, Value("Date"));
    pg.line_at("H", row, 9, Value("A/c"));
    pg.line_at("H", row, 19, Value("Type"));
    pg.line_at("H", row, 24, Value("Ref."));
    pg.line_at("H", row, 33, Value("Description/Job"));
    p.amount_captions(row);
    const OptionalColumns oc = optional_columns(co.app_istax, o.ask.columns);
    if (oc.due >= 0) pg.line_at("H", row, oc.due, Value("Due Date"));
    if (oc.last_paid >= 0) pg.line_at("H", row, oc.last_paid, Value("LastPaid"));
    if (oc.po_ref >= 0) pg.line_at("H", row, oc.po_ref, Value("P/O Reference"));
    if (oc.dept >= 0) pg.line_at("H", row, oc.dept, Value("Dept"));
    if (oc.srep >= 0) pg.line_at("H", row, oc.srep, Value("SalesRep"));
    // Captions are shifted to end with their figures: 10 + 6 letters fill the weight's 16
    // characters, and 11 + 7 the solvent's 18.
    if (oc.weight >= 0) pg.line_at("H", row, oc.weight + 10, Value("Weight"));
    if (oc.solvent >= 0) pg.line_at("H", row, oc.solvent + 11, Value("Solvent"));
    if (oc.taxreg >= 0) pg.line_at("H", row, oc.taxreg, Value(tax_word(pg.session()) + " Registration"));
    if (oc.extra >= 0) pg.line_at("H", row, oc.extra, Value("Extra Description"));
    pg.heading_done(row + 1);
}

frame::Result<DaybookTotals> sl_daybook(frame::Ctx c, Date m_date1, Date m_date2, const std::string& m_parms,
                                        const std::string& m_dept, const std::string& m_srep,
                                        const std::string& m_curr, bool lcusttaxreg, bool m_all_depts, bool lth_pdate,
                                        bool lth_ldate, bool lth_po_ref, bool lth_dept, bool lth_srep,
                                        bool lth_weight, bool lth_solvent, bool lth_extra) {
    SlDaybookPrint o;
    o.ask = daybook_ask(m_date1, m_date2, m_parms, m_dept, m_all_depts);
    o.ask.employee = m_srep;
    o.ask.currency = m_curr;
    // Set by name, as the parameters run in another order: lcusttaxreg comes first among the
    // flags, but taxreg is next to last here.
    o.ask.columns = {.due = lth_pdate, .last_paid = lth_ldate, .po_ref = lth_po_ref, .dept = lth_dept,
                     .srep = lth_srep, .weight = lth_weight, .solvent = lth_solvent, .taxreg = lcusttaxreg,
                     .extra = lth_extra};
    const bool tax = c.app.company().app_istax;
    o.width = sl_daybook_width(tax, o.ask.columns);
    const OptionalColumns oc = optional_columns(tax, o.ask.columns);

    DaybookLayout l;
    l.name = "Sales Daybook";
    l.end_width = o.width;
    l.tax = tax;
    l.sheets = true;
    l.weight_col = oc.weight;
    l.solvent_col = oc.solvent;
    DaybookPrinter p(c, l);
    // The heading and detail closures refer to locals of this function, so they must not be called
    // after it returns.
    p.pg.heading = [&] { sl_daybook_header(p, o); };
    p.detail = [&](const DaybookRow& r) {
        frame::ReportRow row = p.pg.row('D');
        p.date(row, 0, r.tdate);
        row.text(9, r.accno);
        row.text(19, data::tran_short(r.slot));
        row.text(24, text::trim_view(r.ref));
        // Cut to 20 characters, which from column 33 end where the amounts begin at 53.
        row.text(33, text::trim_view(text::left_view(r.desc, 20)));
        p.amounts(row, r);
        // A blank date is skipped here, before it reaches the stored text of the column.
        if (oc.due >= 0 && !r.due.blank()) p.date(row, oc.due, r.due);
        if (oc.last_paid >= 0 && !r.last_paid.blank()) p.date(row, oc.last_paid, r.last_paid);
        if (oc.po_ref >= 0) row.text(oc.po_ref, r.po_ref);
        if (oc.dept >= 0) row.text(oc.dept, r.dept);
        if (oc.srep >= 0) row.text(oc.srep, r.srep);
        if (oc.weight >= 0) row.amount(oc.weight, r.weight, row_weight);
        if (oc.solvent >= 0) row.amount(oc.solvent, r.solvent, row_wide_money);
        if (oc.taxreg >= 0) row.text(oc.taxreg, r.taxreg);
        // The text may run to column 250: from 97 that leaves 153 characters, and from 211, with
        // tax and every other column on, 39.
        if (oc.extra >= 0) row.text(oc.extra, text::left_view(r.extra, static_cast<size_t>(250 - oc.extra)));
    };
    return print_daybook(c, "Sales Daybook", p,
                         [&](const frame::Book& b, DaybookSink& s, size_t rows) { return daybook(b, o.ask, s, rows); });
}

}  // namespace acc::sales
