// The stages of a tax return run after its prelude, one computation for the printed
// return and the summary window: the three ledger passes, the summary by tax code, the
// return boxes and the closing notice; the window's text rows; the last printed return.
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_output.h"
#include "tax/tax_return.h"

namespace acc::tax {

namespace {

// One entry per printed line. closing_notice takes the count from the array, so lines can be added
// or removed here without touching the loop.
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

}  // namespace

// Starts by moving on two lines, so the stage before it may leave its last line unfinished.
// Without a registration number both that line and the gap after it are left out.
void closing_notice(const Book& book, ReturnWriter& out) {
    const frame::CompanyContext& co = book.company();
    out.advance(2);
    const std::string tax_no = sales::read_company_details(book).tax_no;
    if (!tax_no.empty()) {
        out.line("T", 0, Value("Report for " + co.app_tax + " registration number: " + tax_no));
        out.advance(2);
    }
    const int n = static_cast<int>(std::size(notice));
    for (int i = 0; i < n; ++i) {
        out.line("T", 0, Value(notice[i]));
        out.advance(i + 1 < n ? 1 : 2);
    }
}

// The order matters: the three passes fill acc, the summary derives the totals and m_total_tax
// from it, and the boxes are worked out last from both. acc should arrive empty, since the passes
// add to what is there.
StagesResult return_stages(const Book& book, const ReturnRun& run, Accumulators& acc, ReturnWriter& out, Host host,
                           ReturnCells* cells) {
    StagesResult r;
    // The window's passes write no rows (and so count no deleted transactions).
    NullWriter quiet;
    ReturnWriter& passes = host == Host::window ? quiet : out;
    sales_pass(book, run, acc, passes);
    purchase_pass(book, run, acc, passes);
    nominal_pass(book, run, acc, passes);
    r.totals = summary_stage(book, run, acc, out, host, cells);
    r.boxes = boxes_stage(book, run, acc, r.totals, out, host, cells);
    closing_notice(book, out);
    return r;
}

// Returns a reference into the book's own state, so whatever is assigned through it is what the
// next call for the same book sees.
PrintedReturn& last_printed_return(const Book& book) { return book.state.get<PrintedReturn>(); }

// ---- The window's rows.

RowWriter::RowWriter(frame::NumberFormats formats, int count)
    : rows(static_cast<size_t>(count) + 1, std::string(100, ' ')), formats_(formats) {}

// Overwrites the row from `col` on, so a later text on the same columns replaces the earlier one.
// Values of other kinds than number, text and date leave the row as it was.
void RowWriter::line(const char*, int col, const Value& value, const std::string& picture, const std::string&) {
    // Rows count from 1; a write before the first row is dropped.
    if (m_line < 1) return;
    if (static_cast<size_t>(m_line) >= rows.size()) rows.resize(static_cast<size_t>(m_line) + 1, std::string(100, ' '));
    std::string t;
    const Value::Kind k = value.kind();
    if (k == Value::Kind::Number || k == Value::Kind::Integer) {
        t = frame::report_format(formats_, value, picture);
        // A number is padded to the width of its picture so that the decimals line up: "1,234.50"
        // under a 14-character picture gets six blanks in front.
        if (!picture.empty() && t.size() != picture.size()) t = text::pad_left(t, picture.size());
    } else if (k == Value::Kind::Text) {
        t = value.text();
    } else if (k == Value::Kind::Date) {
        t = frame::report_format(formats_, value, "");
    } else {
        return;
    }
    std::string& row = rows[static_cast<size_t>(m_line)];
    // A text running past the row's end widens the row instead of being cut: 10 characters at
    // column 95 make a row of 105. Without this, replace could start beyond the end and throw.
    if (row.size() < col + t.size()) row.resize(col + t.size(), ' ');
    row.replace(static_cast<size_t>(col), t.size(), t);
}

void RowWriter::centre(const std::string& title, int) { line("T", 0, Value(title), "", ""); }

// Gives rows 1 to the current line, each with a blank in front, and leaves out unused rows after
// it. The size test is needed because the current line can lie past the rows that exist.
std::vector<std::string> RowWriter::shown() const {
    std::vector<std::string> out;
    for (int i = 1; i <= m_line && static_cast<size_t>(i) < rows.size(); ++i) out.push_back(" " + rows[i]);
    return out;
}

}  // namespace acc::tax
