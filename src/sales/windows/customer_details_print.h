// The customer details report printed from the engine's blocks
// (sales/reports/customer_details.h) on the ledger report frame: the one-row page
// heading, each block's title, headings and rows at the report's width (95 or 115). The
// calling window owns the run: it opens it, prints the first heading, calls
// sl_customer_details once per customer, writes the separators and the closing line.
//
//   CustomerDetailsPage p(ctx, ask.width());    // page state, P2 page length, heading set
//   frame::LedgerReportRun run(ctx, "Customer Details");
//   p.pg.heading();
//   sl_customer_details(p, book, acode, ask);
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "frame/report/ledger_report.h"
#include "sales/reports/customer_details.h"

namespace acc::sales {

inline constexpr const char* customer_details_title = "Customer Details";

// The run state of a details run: the page, its width, its heading routine.
struct CustomerDetailsPage {
    CustomerDetailsPage(frame::Ctx c, int width);
    frame::LedgerReportPage pg;
    int width;
};

// What the details reports of both ledgers print alike, on a run's page at its width:
// block titles and column headings, two-column rows, note lines, and the diary, stock,
// linked documents, disputes and contacts blocks.
class DetailsPrinter {
public:
    DetailsPrinter(frame::LedgerReportPage& pg, int width, size_t note_width);

    // A list of one row per record under its column headings.
    struct Column {
        int col;
        const char* heading;
        const char* field;
        bool is_date = false;
        bool trim = false;
    };
    using Rows = std::vector<std::pair<std::string, std::string>>;

    // A block's opening: a blank row, the break test, the title at column 0.
    void title(const std::string& t, int margin = 4);
    // Column headings two rows below the title; the line moves past them.
    void headings(std::initializer_list<std::pair<int, std::string_view>> cols);
    // The rows of a two-column block (column 0 and 49) from the current line down, on lines
    // nothing else writes to, in row order (an empty cell is left out); the line stays.
    void two_columns(const Rows& rows);
    // One such row `below` lines under the current one from its pieces: a label and its
    // value at column 0, another label and its value at column 49, each value straight
    // after its label; as two_columns writes the label and value joined.
    void labelled(int below, std::string_view left_label, std::string_view left, std::string_view right_label,
                  std::string_view right);
    // Note lines, each after a break test, at a column.
    void note_lines(const std::vector<std::string>& lines, int col = 0);
    void simple_list(const std::string& t, std::initializer_list<Column> cols, std::span<const Fields> rows);

    void diary_block(std::span<const Fields> rows, bool one_line);
    void stock_block(const std::string& t, std::span<const Fields> rows);
    void letters_block(std::span<const Fields> rows);
    void disputes_block(std::span<const Fields> rows);
    // Contacts one line (the e-mail column at width 115, headed `email_heading`) or in full.
    void contacts_block(std::span<const Fields> rows, bool one_line, const char* email_heading,
                        const char* notes_heading, bool notes_below);

    // The summary of periods: "Monthly "/"Quarterly "/"Annual " + `what` + " summary for
    // this account:", the amount heading (right-aligned in 22, its last 22 when longer).
    void summary_block(std::string_view period, const std::string& what, const std::string& amount_heading,
                       std::span<const SummaryPeriod> periods);

    std::string date(Date d) const;
    std::string amount(const Decimal& n, const std::string& picture = "999,999,999.99") const;
    // Text at a row below the current line.
    void at(int row, int col, const std::string& t);
    // A row of a block on a line nothing else writes to, its pieces written one at a time
    // in column order as report lines write them, the line found once (frame::ReportRow):
    // an empty text and a blank date write nothing, an amount goes through its picture
    // taken apart once. A piece holding a line break spreads over the lines below.
    class Row {
    public:
        Row(frame::LedgerReportPage& pg, int line) : r_(pg.session(), 'D', line) {}
        Row& text(int col, std::string_view t);
        Row& amount(int col, const Decimal& v, const frame::AmountPicture& picture);
        Row& date(int col, Date d);

    private:
        frame::ReportRow r_;
    };
    // A transaction type's name as a list's rows print it, made by `name(type, cis)` again
    // only when the type, or whether the transaction bears a CIS deduction, is not the
    // row before's: a type's name depends on those alone.
    class TypeName {
    public:
        template <class Name>
        std::string_view of(int type, const Decimal& cis, const Name& name) {
            const bool plain = cis.is_zero();
            if (!made_ || type != type_ || plain != plain_) {
                text_ = name(type, cis);
                made_ = true, type_ = type, plain_ = plain;
            }
            return text_;
        }

    private:
        bool made_ = false, plain_ = true;
        int type_ = 0;
        std::string text_;
    };
    // The row `below` lines under the current one.
    Row row(int below = 0) { return Row(pg, pg.m_line + below); }
    // A detail row on the current line from its pieces (column, text) in column order.
    using Piece = std::pair<int, std::string>;
    void detail_row(std::span<const Piece> pieces);
    void detail_row(std::initializer_list<Piece> pieces) { detail_row(std::span<const Piece>(pieces.begin(), pieces.size())); }
    std::vector<std::string> note_text(const std::string& notes) const;
    // A list's opening printed ahead of the read of its rows: noted, and asked (and
    // forgotten) when its rows come.
    void opened_ahead(std::string_view list) { ahead_ = list; }
    bool was_opened_ahead(std::string_view list) {
        const bool was = ahead_ == list;
        ahead_.clear();
        return was;
    }

    frame::LedgerReportPage& pg;
    int width;

protected:
    frame::Session& s_;
    size_t note_width_;

private:
    std::string ahead_;  // the list whose opening is printed ahead of its rows
};

// The one-row heading of both details reports: the company at 0, the title at half the
// width less 8, today at width - 30, "Page" and the number in 5 at width - 10, each
// with its sheet column (none when `sheets` is false); then the first detail line 2.
void details_heading(frame::LedgerReportPage& pg, int width, const char* title, bool sheets);

// The page heading: company, "CUSTOMER DETAILS", today and the page; then line 2.
void sl_customer_details_header(frame::LedgerReportPage& pg, int width);

// Prints the chosen blocks of one customer from the page's current line on; refused
// (nothing printed) when the customer is not on file.
frame::Result<bool> sl_customer_details(CustomerDetailsPage& p, const frame::Book& b, const std::string& acode,
                                        const CustomerDetailsAsk& ask);

// As above for a customer whose record the caller read (customer_account_fields of the
// form asked), its small blocks read with the run's batch.
void sl_customer_details(CustomerDetailsPage& p, const frame::Book& b, const Fields& ac, const CustomerDetailsAsk& ask,
                         BatchBlocks* batch = nullptr);

// The closing line of a run: the end line, or the cancelled line after Stop.
std::string customer_details_closing(bool cancelled);

}  // namespace acc::sales
