/*
 * Prints the purchase daybook by filling in the layout, heading and detail callbacks of the shared
 * daybook printer. pl_daybook() turns its arguments into one PlDaybookPrint, which the heading,
 * the detail line and the row reader then use, so the captions and the columns below them follow
 * the same options. print_daybook() drives the run: it calls the reader passed last, and the
 * totals it returns are handed back unchanged.
 */
#include "purchase/windows/pl_daybook_print.h"

#include "data/tran_short.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/reports/pl_daybook.h"

namespace acc::purchase {

namespace {

std::string purchase_kind(int slot) { return text::trim(pl_tran_type(slot)); }

// The registration column stands after the amounts: 97 with tax, else 73.
int taxreg_column(bool tax) { return tax ? 97 : 73; }

}  // namespace

void pl_daybook_header(sales::DaybookPrinter& p, const PlDaybookPrint& o) {
    frame::LedgerReportPage& pg = p.pg;
    const frame::CompanyContext& co = pg.session().company();
    const bool tax = co.app_istax_pl;
    const bool wide = tax && o.ask.columns.taxreg;
    pg.line_at("H", 0, 0, Value(co.app_company));
    pg.line_at("H", 0, wide ? 50 : 38, Value("PURCHASE DAYBOOK"));
    pg.line_at("H", 0, wide ? 90 : 67, Value(pg.today_text()));
    pg.line_at("H", 0, wide ? 109 : 87, Value(pg.page_text()));
    // Optional lines push the captions down. With a balance line and a department they take rows 2
    // and 3, row 4 stays blank, the captions stand on row 5 and 6 is passed to heading_done();
    // with neither, the captions are on row 3.
    int row = 2;
    if (p.started.balances == 2) pg.line_at("H", row++, 0, Value("Transactions with outstanding balances only."));
    if (p.started.balances == 3) pg.line_at("H", row++, 0, Value("Transactions with NO outstanding balances."));
    if (!text::trim(o.ask.department).empty())
        pg.line_at("H", row++, 0, Value("Report for Department: " + text::pad_right(o.ask.department, 8)));
    ++row;
    pg.line_at("H", row, 0, Value("Date"));
    pg.line_at("H", row, 9, Value("A/c"));
    pg.line_at("H", row, 18, Value(o.names ? "Supplier" : "TranDesc"));
    pg.line_at("H", row, 33, Value("Type"));
    pg.line_at("H", row, 38, Value("Ref."));
    p.amount_captions(row);
    if (o.ask.columns.taxreg)
        pg.line_at("H", row, taxreg_column(tax), Value(text::trim(co.app_tax_short) + " Registration"));
    pg.heading_done(row + 1);
}

frame::Result<sales::DaybookTotals> pl_daybook(frame::Ctx c, Date m_date1, Date m_date2, const std::string& m_parms,
                                               const std::string& m_dept, bool lsupptaxreg, bool m_all_depts,
                                               int nprintoptions) {
    PlDaybookPrint o;
    o.ask = sales::daybook_ask(m_date1, m_date2, m_parms, m_dept, m_all_depts);
    o.names = nprintoptions == 1;
    // Set after daybook_ask(), so these two arguments decide the columns whatever m_parms gave.
    o.ask.columns.taxreg = lsupptaxreg;
    o.ask.columns.name = o.names;
    const bool tax = c.app.company().app_istax_pl;

    sales::DaybookLayout l;
    l.name = "Purchase Daybook";
    l.end_width = 95;
    l.tax = tax;
    l.kind_name = purchase_kind;
    l.plain_caption_col = 13;
    l.plain_gross_col = 13;
    l.plain_ost_col = 35;
    l.plain_gross_caption = "                 Total";
    l.plain_gross_rule = "         -------------";
    l.closing_tax_rule = "   -----------";
    sales::DaybookPrinter p(c, l);
    // Both callbacks hold o by reference, so it has to live until print_daybook() returns.
    p.pg.heading = [&] { pl_daybook_header(p, o); };
    p.detail = [&](const sales::DaybookRow& r) {
        frame::ReportRow row = p.pg.row('D');
        p.date(row, 0, r.tdate);
        row.text(9, r.accno);
        // Cut to 14 characters: the text fills columns 18 to 31 and leaves 32 blank before the
        // type at 33.
        row.text(18, text::left_view(o.names ? r.name : r.desc, 14));
        row.text(33, data::tran_short(r.slot));
        row.text(38, r.ref);
        p.amounts(row, r);
        if (lsupptaxreg) row.text(taxreg_column(tax), r.taxreg);
    };
    return sales::print_daybook(c, "Purchase Daybook", p,
                                [&](const frame::Book& b, sales::DaybookSink& s, size_t rows) {
                                    return purchase::daybook(b, o.ask, s, rows);
                                });
}

}  // namespace acc::purchase
