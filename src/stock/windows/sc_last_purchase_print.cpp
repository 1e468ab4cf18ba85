// The last purchase report printed from its rows (sc_value_reports_print.h).
#include "frame/report/ledger_report.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_value_reports_print.h"

namespace acc::stock::reports {

namespace {

// Prints each item's last purchase, and the one before it where there is one, from rows that
// last_purchase() passes to item(). The caller's order matters: the first heading, then the rows,
// then the closing text. item() starts a heading only after it has printed a row, so it covers the
// later pages but not the first.
constexpr const char* amount = "999,999,999.99";

class LastPurchasePrint : public LastPurchaseSink {
public:
    // The request is held by reference and the callback holds this, so ask must outlive the object
    // and the object must not be moved.
    LastPurchasePrint(frame::Ctx c, const LastPurchaseAsk& ask) : ask_(ask), pg_(c) {
        pg_.page_digits = 4;
        pg_.heading = [this] { sc_last_purchase_header(); };
    }

    // The heading has a fixed height: the titles are on row 4 and the items begin after row 5 is
    // passed to heading_done().
    void sc_last_purchase_header() {
        pg_.line_at("H", 0, 0, Value(pg_.company()));
        pg_.line_at("H", 0, 47, Value("STOCK LAST PURCHASE"), "", "C");
        pg_.line_at("H", 0, 90, Value(pg_.today_text()), "", "F");
        pg_.line_at("H", 0, 107, Value(pg_.page_text()), "", "G");
        pg_.line_at("H", 2, 0,
                    Value("Last two items purchased between " + pg_.date_text(ask_.date1) + " and " +
                          pg_.date_text(ask_.date2)),
                    "", "A");
        pg_.line_at("H", 4, 0, Value("Stock Code"), "", "A");
        pg_.line_at("H", 4, 20, Value("Description"), "", "B");
        pg_.line_at("H", 4, 59, Value("Supp A/c"), "", "C");
        pg_.line_at("H", 4, 67, Value("     Last Cost"), "", "D");
        pg_.line_at("H", 4, 81, Value("     Prev Cost"), "", "E");
        pg_.line_at("H", 4, 97, Value("Supp A/c"), "", "F");
        pg_.line_at("H", 4, 107, Value("Date"), "", "G");
        pg_.heading_done(5);
    }

    void item(const LastPurchaseRow& r) override {
        pg_.line("D", 0, Value(r.item->sku), "", "A");
        pg_.line("D", 20, Value(text::left(r.item->desc, 39)), "", "B");
        pg_.line("D", 59, Value(r.last.accno), "", "C");
        pg_.line("D", 67, Value(r.last_cost), amount, "D");
        // An item with a single purchase leaves the three right-hand columns blank.
        if (r.previous) {
            pg_.line("D", 81, Value(r.previous_cost), amount, "E");
            pg_.line("D", 97, Value(r.previous->accno), "", "F");
            pg_.line("D", 107, Value(r.previous->date), "", "G");
        }
        ++pg_.m_line;
        // The new page starts as soon as the next line reaches m_end_line, so that line takes no
        // item. With an end line of 60, the last item is on 59.
        if (pg_.m_line >= pg_.m_end_line) pg_.heading();
    }

    void end() {
        pg_.m_line += 2;
        pg_.end_text("Stock Last Purchase", 115);
    }

private:
    const LastPurchaseAsk& ask_;
    frame::LedgerReportPage pg_;
};

}  // namespace

// With no rows at all, the report still has its heading and closing text.
void sc_last_purchase(frame::Ctx c, const LastPurchaseAsk& ask) {
    LastPurchasePrint print(c, ask);
    frame::LedgerReportRun run(c, "Stock Last Purchase Report");
    print.sc_last_purchase_header();
    last_purchase(c, ask, print);
    print.end();
    run.finish();
}

}  // namespace acc::stock::reports
