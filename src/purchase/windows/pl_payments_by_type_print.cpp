/*
 * Prints payments, refunds and dishonoured payments by payment type, as a summary or with the
 * transactions under each type. The report calculation drives PayTypePrinter: the type's line
 * comes first, then its pages of transactions, then its end, and two flags carry the layout state
 * between those calls. Summary and details differ in where the column headings go: once in the
 * page heading, or again above each type.
 */
#include "purchase/windows/pl_payments_by_type_print.h"

#include "data/tran_short.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"

namespace acc::purchase {

namespace {

// Eighteen characters wide, the same as the step between the amount columns 35, 53 and 71, so a
// full figure runs up to the next column without overlapping it. The headings are padded to the
// same width.
constexpr const char* money = "999,999,999,999.99";

// The column headings over the amounts (from column 35) or the whole line.
void column_headings(frame::LedgerReportPage& pg, int row, bool whole) {
    if (whole) {
        pg.line_at("H", row, 0, Value("Code"), "", "A");
        pg.line_at("H", row, 8, Value("Payment Type"), "", "B");
    }
    pg.line_at("H", row, 35, Value("          Payments"), "R", "C");
    pg.line_at("H", row, 53, Value("           Refunds"), "R", "D");
    pg.line_at("H", row, 71, Value("        Dishonored"), "R", "E");
    pg.line_at("H", row, 89, Value("    Trans"), "R", "F");
}

void sums_line(frame::LedgerReportPage& pg, const char* kind, const PayTypeSums& s) {
    pg.line(kind, 35, Value(s.payments), money, "C");
    pg.line(kind, 53, Value(s.refunds), money, "D");
    pg.line(kind, 71, Value(s.dishonoured), money, "E");
    pg.line(kind, 89, Value(Decimal(s.count)), "9,999,999", "F");
}

struct PayTypePrinter : PayTypeSink {
    frame::LedgerReportPage& pg;
    bool detail;
    // `first` is set by each payment type and cleared by its first page of transactions; `listed`
    // records that transaction headings were printed and is cleared at the end of the type.
    bool first = false, listed = false;
    PayTypePrinter(frame::LedgerReportPage& p, bool d) : pg(p), detail(d) {}

    void payment_type(const PayTypeRow& r) override {
        // Two lines are checked for because details print the column headings directly above the
        // type's line.
        pg.check(2);
        if (detail) {
            column_headings(pg, pg.m_line, true);
            pg.advance(1, std::nullopt);
        }
        pg.line("D", 0, Value(r.code), "", "A");
        pg.line("D", 8, Value(r.desc), "", "B");
        sums_line(pg, "D", r.sums);
        pg.advance(1, std::nullopt);
        first = true;
    }
    void transactions(std::span<const PayTypeTran> page) override {
        // The transactions of a type can arrive in several pages, so their headings are printed
        // for the first only.
        if (first) {
            first = false;
            // Three lines: the blank one made by the advance below, the headings, and the first
            // transaction.
            pg.check(3);
            pg.advance(1, std::nullopt);
            pg.line("T", 0, Value("Date"), "", "A");
            pg.line("T", 9, Value("OurRef"), "", "B");
            pg.line("T", 17, Value("Type"), "", "C");
            pg.line("T", 22, Value("A/c."), "", "D");
            pg.line("T", 30, Value("Supplier"), "", "E");
            pg.line("T", 70, Value("             Value"), "R", "F");
            pg.advance(1, std::nullopt);
            listed = true;
        }
        for (const PayTypeTran& t : page) {
            pg.check();
            pg.line("D", 0, Value(pg.date_text(t.tdate)), "", "A");
            pg.line("D", 9, Value(t.ref), "", "B");
            pg.line("D", 17, Value(data::tran_short(t.type)), "", "C");
            // Without a supplier record the account column stays blank, but the name and value are
            // still printed.
            if (t.found) pg.line("D", 22, Value(t.accno), "", "D");
            pg.line("D", 30, Value(t.name), "", "E");
            pg.line("D", 70, Value(t.value), money, "F");
            pg.advance(1, std::nullopt);
        }
    }
    void payment_type_end(const PayTypeRow&) override {
        // The gap follows only a type that had transactions; the others stay on consecutive lines.
        if (listed) pg.advance(2, std::nullopt);
        listed = false;
    }
};

}  // namespace

void pl_payments_by_payment_type_header(frame::LedgerReportPage& pg, const PayTypeAsk& ask) {
    const frame::CompanyContext& co = pg.session().company();
    pg.line_at("H", 0, 0, Value(co.app_company), "", "A");
    pg.line_at("H", 0, 36, Value("PAYMENTS BY PAYMENT TYPE"), "", "C");
    pg.line_at("H", 0, 70, Value(pg.today_text()), "", "E");
    pg.line_at("H", 0, 91, Value(pg.page_text()), "", "F");
    const std::string accno = text::trim(ask.accno);
    std::string sub = std::string(ask.transactions ? "Details" : "Summary") + " of payments between " +
                      pg.date_text(ask.from) + " and " + pg.date_text(ask.to);
    // The summary names the supplier code as it was asked for, trimmed; the details only say that
    // one supplier was selected.
    if (!accno.empty())
        sub += ask.transactions ? " (one selected supplier only)" : " (supplier a/c " + accno + " only)";
    pg.line_at("H", 2, 0, Value(sub));
    if (!ask.transactions) column_headings(pg, 4, true);
    // The summary has its column headings on row 4 and starts its lines at 6. Details repeat the
    // headings above each type, so their lines can start at 4.
    pg.heading_done(ask.transactions ? 4 : 6);
}

frame::Result<PayTypeSums> pl_payments_by_payment_type(frame::Ctx c, Date m_date1, Date m_date2,
                                                        const std::string& caccno, int m_option1) {
    PayTypeAsk ask;
    ask.from = m_date1;
    ask.to = m_date2;
    ask.accno = caccno;
    // Only 2 asks for the transactions; any other option prints the summary.
    ask.transactions = m_option1 == 2;
    frame::LedgerReportRun run(c, "Purchases - Payments by Payment Type");
    frame::LedgerReportPage pg(c);
    pg.heading = [&] { pl_payments_by_payment_type_header(pg, ask); };
    PayTypePrinter printer(pg, ask.transactions);
    const frame::Book book = c;
    // Checked before the first heading, so an unknown code prints nothing. A blank code skips the
    // lookup and means every supplier.
    if (!text::trim(caccno).empty() && text::trim(pl_acode_exact(book, caccno)).empty())
        return frame::Result<PayTypeSums>::refused(supplier_not_found_text);
    pg.heading();
    frame::Result<PayTypeSums> r = payments_by_payment_type(book, ask, printer);
    if (!r) return r;
    pg.check(2);
    // In details the last headings may be far above, so they are repeated over the amounts,
    // without the code and type columns. The summary, whose headings are at the top of the page,
    // gets rules instead.
    if (ask.transactions) {
        column_headings(pg, pg.m_line, false);
    } else {
        pg.line("T", 35, Value("       -----------"), "R", "C");
        pg.line("T", 53, Value("       -----------"), "R", "D");
        pg.line("T", 71, Value("       -----------"), "R", "E");
        pg.line("T", 89, Value("    -----"), "R", "F");
    }
    pg.advance(1, std::nullopt);
    pg.line("T", 20, Value("Totals:"), "", "B");
    sums_line(pg, "T", *r);
    pg.advance(2, std::nullopt);
    pg.end_text("Payments by Payment Type", 98);
    run.finish();
    return r;
}

}  // namespace acc::purchase
