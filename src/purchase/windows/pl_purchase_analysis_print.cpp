/*
 * Prints the purchase analysis from a result the engine has finished before the first heading goes
 * out, so a failed calculation returns with no page begun. The heading is a callback on the page
 * object, called once by hand for the first page. Each code then gives one total row and, when
 * detail is asked, a caption row with its lines beneath. The run is finished after the total and
 * the closing text, and only on that path.
 */
#include "purchase/windows/pl_purchase_analysis_print.h"

#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"

namespace acc::purchase {

namespace {

// Eighteen characters wide, the same as the padded "Total Value" caption at column 50, so captions
// and amounts end together at column 68. Change one and the other must follow.
constexpr const char* money = "999,999,999,999.99";

}  // namespace

void pl_purchase_analysis_header(frame::LedgerReportPage& pg, const PurchaseAnalysisAsk& ask) {
    const frame::CompanyContext& co = pg.session().company();
    const bool d = ask.detail;
    pg.page_digits = d ? 4 : 3;
    pg.line_at("H", 0, 0, Value(co.app_company));
    pg.line_at("H", 0, d ? 39 : 25, Value("PURCHASE ANALYSIS"));
    pg.line_at("H", 0, d ? 70 : 55, Value(pg.today_text()));
    pg.line_at("H", 0, d ? 87 : 73, Value(pg.page_text()));
    pg.line_at("H", 2, 0,
               Value(std::string(d ? "Details" : "Summary") + " of purchases for all purchase transactions between " +
                     pg.date_text(ask.from) + " and " + pg.date_text(ask.to)));
    // The captions move down two rows for each optional line: row 4 with neither, row 6 with one,
    // row 8 with both, where the heading then ends at row 9.
    int row = 4;
    if (!text::trim(ask.department).empty()) {
        pg.line_at("H", row, 0, Value("For department: " + text::trim(ask.department)));
        row += 2;
    }
    // Any kind outside 1 to 3 prints no line, and the test also keeps the index inside the array:
    // kind 2 takes kinds[1], "Labour".
    if (ask.kind >= 1 && ask.kind <= 3) {
        static constexpr const char* kinds[] = {"Goods", "Labour", "Service"};
        pg.line_at("H", row, 0, Value(std::string("Reporting ") + kinds[ask.kind - 1] + " Only"));
        row += 2;
    }
    pg.line_at("H", row, 0, Value("Code"));
    pg.line_at("H", row, 10, Value(nominal::nl_short_name(co) + " A/c"));
    pg.line_at("H", row, 20, Value("Description"));
    pg.line_at("H", row, 50, Value("       Total Value"), "R");
    pg.heading_done(row + 1);
}

frame::Result<PurchaseAnalysis> pl_purchase_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1,
                                                     const std::string& m_dept, int m_type) {
    PurchaseAnalysisAsk ask;
    ask.from = m_date1;
    ask.to = m_date2;
    ask.detail = m_option1 == 2;
    ask.department = m_dept;
    ask.kind = m_type;
    frame::LedgerReportRun run(c, "Purchase - Purchase Analysis");
    const frame::Book book = c;
    frame::Result<PurchaseAnalysis> r = purchase_analysis(book, ask);
    if (!r) return r;

    frame::LedgerReportPage pg(c);
    pg.heading = [&] { pl_purchase_analysis_header(pg, ask); };
    pg.heading();
    for (const PurchaseAnalysisRow& row : r->rows) {
        pg.check();
        pg.line("T", 0, Value(row.code));
        pg.line("T", 10, Value(row.accno));
        pg.line("T", 20, Value(row.desc));
        pg.line("T", 50, Value(row.total), money);
        pg.advance(1, std::nullopt);
        if (!ask.detail) continue;
        // Three rows are asked for together: the blank row, the captions and the first line, so
        // captions are not left alone at the foot of a page.
        pg.check(3);
        pg.advance(1, std::nullopt);
        pg.line("T", 0, Value("Date"));
        pg.line("T", 9, Value("Ref."));
        pg.line("T", 17, Value("Tp"));
        pg.line("T", 20, Value("Supp."));
        pg.line("T", 28, Value("  Quantity"), "R");
        pg.line("T", 40, Value("Description"));
        pg.line("T", 84, Value("Total Value"), "R");
        pg.advance(1, std::nullopt);
        for (const PurchaseAnalysisLine& l : row.lines) {
            pg.check();
            pg.line("D", 0, Value(pg.date_text(l.tdate)));
            pg.line("D", 9, Value(l.ref));
            pg.line("D", 17, Value(std::string(1, l.type)));
            pg.line("D", 20, Value(l.accno));
            pg.line("D", 28, Value(l.qty), "999,999.99");
            pg.line("D", 40, Value(l.desc));
            // Starts at 77 because the 18-wide amount then ends at column 95, where the 11-letter
            // caption placed at 84 ends too.
            pg.line("D", 77, Value(l.value), money);
            pg.advance(1, std::nullopt);
        }
        pg.advance(2, std::nullopt);
    }
    pg.check(2);
    pg.line("T", 50, Value("    --------------"), "R");
    pg.advance(1, std::nullopt);
    pg.line("T", 20, Value("Total purchases:"));
    pg.line("T", 50, Value(r->total), money);
    pg.advance(2, std::nullopt);
    pg.end_text("Purchase Analysis", 0);
    run.finish();
    return r;
}

}  // namespace acc::purchase
