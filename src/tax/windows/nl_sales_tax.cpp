// The printed tax return (nl_sales_tax): the prelude, the page header of each section
// (nl_sales_tax_header), the line advance with its page break (nl_sales_tax_line) and
// the tail, over the report engine; the ledger passes write their lines through it.
#include "tax/windows/nl_sales_tax.h"

#include <algorithm>
#include <cctype>

#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_output.h"
#include "tax/internal/tax_pass.h"

namespace acc::tax {

namespace {

using frame::report_line;

// Width in which the end line is centred, the same for the normal and the wide format.
constexpr int report_width = 95;

constexpr const char* notice[] = {
    "IMPORTANT NOTICE:  The total tax figure is based on all the tax you have",
    "charged on sales, less tax you have been charged on your purchases, from all",
    "ledgers.  Some transactions older than your current tax period that have not",
    "appeared on any previous report (perhaps due to being received/input late) may",
    "be included here.  The 'tax date' for each transaction is used to decide in",
    "what period it falls (unless it's missed a previous tax period end).",
    "Velmorant Ltd. and any of its associates or software developers can not accept",
    "any responsibility whatsoever for the accuracy of the information presented here",
    "or the method by which any of the figures have been arrived at.  It is your",
    "responsibility to ensure your tax filings and payments are correct.",
};

std::string upper(std::string t) {
    // The character is taken as unsigned because toupper is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return t;
}

// The report's pages: m_line, m_page and m_end_line, the section whose header a new page
// takes, and the lines the stages write.
class ReportWriter : public ReturnWriter {
public:
    // wide_ is declared before m_end_line_ and so is set first, which the page length needs. The
    // run is held by reference and must outlive the writer.
    ReportWriter(frame::Ctx c, const ReturnRun& run)
        : s_(c.app), run_(run), wide_(run.nwide != 0), m_end_line_(frame::report_end_line(c, wide_)) {}

    bool prints() const override { return true; }
    void section(Section s) override {
        // The section is set before the page starts, because new_page picks its title and captions
        // from m_ledger_.
        m_ledger_ = s;
        new_page();
    }
    void line(const char* kind, int col, const Value& value, const std::string& picture,
              const std::string& sheet) override {
        report_line(s_, kind, m_line_, col, value, picture, sheet);
    }
    void centre(const std::string& text, int width) override { frame::report_center(s_, m_line_, text, width); }
    // nl_sales_tax_line
    void advance(int n) override {
        // A break drops what is left of the advance: with an end line of 60, advance(2) from 59
        // gives 61, and new_page puts the body at its own first line, not one line further down.
        m_line_ += n;
        if (m_line_ > m_end_line_) new_page();
    }
    // nl_sales_tax_header
    void new_page() override {
        // Headers go to fixed rows (0, then 3 for the summary, or 2 and 4 for a ledger) and do not
        // use m_line_. The body line is set afterwards: 6 for the summary, 5 for a ledger.
        header_row();
        if (m_ledger_ == Section::summary) {
            report_line(s_, "H", 3, 0, Value(period_title("SUMMARY FOR THE TAX PERIOD")));
            m_line_ = 6;
        } else {
            report_line(s_, "H", 2, 0, Value(upper(ledger_name()) + "  " + period_title("TRANSACTIONS FOR THE TAX PERIOD")));
            if (m_ledger_ == Section::nominal) nominal_captions();
            else ledger_captions();
            m_line_ = 5;
        }
        // Raised after the header is written, so m_page_ holds the number of the next page.
        ++m_page_;
    }

private:
    const frame::CompanyContext& co() const { return s_.company(); }
    std::string date_text(Date d) const { return frame::report_format(s_, Value(d), ""); }

    std::string ledger_name() const {
        // Any section other than sales and purchases takes the nominal ledger's name.
        return m_ledger_ == Section::sales ? co().app_sl : m_ledger_ == Section::purchases ? co().app_pl : co().app_nl;
    }
    std::string period_title(const std::string& lead) const {
        // A closed period is named by its end date alone, since both dates of such a run are
        // equal.
        if (run_.mode() == PeriodMode::closed) return lead + " ENDED " + date_text(run_.m_date2);
        return lead + " " + date_text(run_.m_date1) + " to " + date_text(run_.m_date2);
    }

    void header_row() {
        const DateTime now = s_.now();
        report_line(s_, "H", 0, 0, Value(co().app_company));
        report_line(s_, "H", 0, wide_ ? 45 : 35, Value(upper(co().app_tax) + " REPORT"));
        report_line(s_, "H", 0, wide_ ? 77 : 57, Value("Date " + date_text(now.date())));
        report_line(s_, "H", 0, wide_ ? 95 : 75, Value("Time " + now.time_text().substr(0, 5)));
        report_line(s_, "H", 0, wide_ ? 110 : 88,
                    Value("Page" + text::pad_left(std::to_string(m_page_), wide_ ? 4 : 3)));
    }

    void caption(int col, const std::string& text, char sheet, bool right = false) {
        // Column captions share row 4, just above the first body line of a ledger page. The sheet
        // letter becomes a one-character string.
        report_line(s_, "H", 4, col, Value(text), right ? "R" : "", std::string(1, sheet));
    }

    void ledger_captions() {
        const bool purchases = m_ledger_ == Section::purchases;
        // The columns come from the same section, width and tax levels that the run works with, so
        // the captions depend on the company's named levels.
        const SectionColumns cols = section_columns(purchases, wide_, co().app_tax_level);
        caption(0, "Date", 'A');
        caption(10, "Ref.", 'B');
        caption(cols.account, "A/c.", 'C');
        // A negative position means that this layout has no name column.
        if (cols.name >= 0) caption(cols.name, purchases ? "Supplier" : "Customer", 'D');
        caption(cols.net, "           Net", cols.net_sheet, true);
        // Levels count from 0 here, and one without a name gets no caption.
        for (int k = 0; k < 4; ++k)
            if (!co().app_tax_level[k].empty())
                caption(cols.tax[k], text::pad_left(co().app_tax_level[k], 14), cols.tax_sheet[k], true);
        if (!wide_) return;
        caption(cols.gross, "  Gross Amount", cols.gross_sheet, true);
        // The two columns after the gross amount take the next sheet letters: with gross on 'H',
        // the description is on 'I' and the tax reference on 'J'.
        caption(cols.desc, "Description         ", static_cast<char>(cols.gross_sheet + 1));
        caption(cols.taxref, co().app_tax_short + " Reference", static_cast<char>(cols.gross_sheet + 2));
    }

    void nominal_captions() {
        caption(0, "JrnlDate", 'A');
        caption(10, "Journal", 'B');
        caption(19, "A/c.", 'C');
        caption(28, "Details", 'D');
        caption(63, "         Debit", 'E', true);
        caption(77, "        Credit", 'F', true);
        caption(92, co().app_tax_short, 'G');
        if (!wide_) return;
        caption(98, "Posted", 'H');
        caption(108, "By", 'I');
        caption(116, "RecBy", 'J');
        caption(124, "Dept", 'K');
    }

    frame::Session& s_;
    const ReturnRun& run_;
    bool wide_;
    int m_line_ = 0, m_page_ = 1, m_end_line_;
    Section m_ledger_ = Section::sales;
};

// The registration line, the notice, the recommendation and the end line.
void tail(const frame::Book& book, ReturnWriter& out) {
    const frame::CompanyContext& co = book.company();
    out.advance(2);
    const std::string tax_no = sales::read_company_details(book).tax_no;
    // Without a registration number both the line and its spacing are left out, so no gap appears
    // before the notice.
    if (!tax_no.empty()) {
        out.line("T", 0, Value("Report for " + co.app_tax + " registration number: " + tax_no));
        out.advance(2);
    }
    const int n = static_cast<int>(std::size(notice));
    for (int i = 0; i < n; ++i) {
        out.line("T", 0, Value(notice[i]));
        // Notice lines follow one another directly; the last advances by two and leaves a blank
        // line before the recommendation.
        out.advance(i + 1 < n ? 1 : 2);
    }
    out.line("T", 0, Value("WE STRONGLY RECOMMEND YOU PRINT OUT OR SAVE A COPY OF THIS REPORT."));
    out.advance(2);
    out.centre("***  end of " + co.app_tax + " report  ***", report_width);
}

// Returns false so that a caller can tell the reason and leave in one statement.
bool refuse(const frame::Book& book, const std::string& reason, const char* title) {
    book.host.tell(reason, title, frame::Tone::stop);
    return false;
}

}  // namespace

PrintedReturn& last_printed_return(const frame::Book& book) { return book.state.get<PrintedReturn>(); }

bool nl_sales_tax(frame::Ctx c, Date m_date1, Date m_date2, int ninvlines, int nincaddr, int nwide,
                  const Decimal& m_exchange_rate) {
    const frame::Book book = c;
    PrintedReturn& last = last_printed_return(book);
    // Cleared before the checks, so that a refused run leaves complete false and no figures of an
    // earlier run behind.
    last = PrintedReturn{};
    last.run = ReturnRun{m_date1, m_date2, ninvlines, nincaddr, nwide, m_exchange_rate};
    // A reference into the kept result, not a copy: what is set in the run from here on stays
    // available to later stages through last_printed_return.
    ReturnRun& run = last.run;
    // The three refusals stand before report_start, so none of them leaves a started report to
    // clear. The input is checked first, then the report engine, and the period settings last.
    if (auto ok = check_run(run); !ok) return refuse(book, ok.reason(), invalid_input_title);
    if (c.app.report.running) return refuse(book, frame::report_busy_text, frame::report_busy_title);
    if (auto ok = read_period_settings(book, run); !ok) return refuse(book, ok.reason(), lookup_failed_title);

    ReportWriter out(c, run);
    frame::report_start(c.app, book.company().app_tax);
    try {
        // Both passes add to the same accumulators and write through the same writer, so their
        // order is also the order of the pages; the tail follows on the last page.
        sales_pass(book, run, last.acc, out);
        purchase_pass(book, run, last.acc, out);
        tail(book, out);
    } catch (...) {
        // A started report must be cleared before the exception goes on. complete stays false,
        // although the accumulators may already hold part of the figures.
        frame::report_clear(c.app);
        throw;
    }
    frame::report_end(c);
    // Set only after report_end has returned, so an exception from it also leaves the result
    // incomplete.
    last.complete = true;
    return true;
}

}  // namespace acc::tax
