// The printing of both ledgers' daybooks: the rows, period subtotals and type slots that
// sales/reports/daybook.h hands over, laid out on the ledger report frame
// (frame/report/ledger_report.h). It computes nothing: every amount comes from the engine.
//
//   sl_daybook(c, d1, d2, "421010000000", dept, srep, curr, taxreg, all_depts, due, ...);
//   purchase::pl_daybook(c, d1, d2, parms, dept, taxreg, all_depts, options)   (purchase/windows)
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/report/ledger_report.h"
#include "sales/reports/daybook.h"

namespace acc::sales {

// What differs between the ledgers' layouts of the shared parts.
struct DaybookLayout {
    std::string name;       // "Sales Daybook": the closing line's report name
    int end_width = 95;     // the closing line's width
    bool tax = true;        // the net and tax columns
    bool sheets = false;    // the type analysis carries sheet letters
    std::string (*kind_name)(int slot) = nullptr;  // the long name of a type slot
    // Without tax: the type analysis' columns, captions and rules.
    int plain_gross_col = 11, plain_ost_col = 33;
    std::string plain_gross_caption = "               Total", plain_ost_caption = "           Outstanding";
    std::string plain_gross_rule = "       -------------", plain_ost_rule = "         -------------";
    int plain_caption_col = 13;
    // With tax: the closing subtotal's rule over the tax.
    std::string closing_tax_rule = "  ------------";
    int weight_col = -1, solvent_col = -1;  // the columns of the run's weight and solvent totals
};

// The page state and the rows of one daybook run.
class DaybookPrinter : public DaybookSink {
public:
    DaybookPrinter(frame::Ctx c, DaybookLayout layout);

    void start(const DaybookStart& s) override;
    void rows(std::span<const DaybookRow> page) override;
    void period(const DaybookPeriod& p) override;
    // The closing subtotal, the type analysis and the closing line.
    void closing(const DaybookTotals& t);

    // The captions over the amount columns at 53, 67 and 81 (with tax) or 53.
    void amount_captions(int row);
    // A row's amounts, each in its column's picture, on the row being written.
    void amounts(frame::ReportRow& row, const DaybookRow& r);
    // A date at a column of the row being written, as ReportRow::date writes it. The rows
    // come in date order, so a column's date is most often the one above it: the text of
    // the last date written at each column is kept and written again.
    void date(frame::ReportRow& row, int col, Date d);

    frame::LedgerReportPage pg;
    DaybookStart started;
    std::function<void(const DaybookRow&)> detail;  // the ledger's own detail row

private:
    void subtotal_row(const DaybookPeriod& p, bool closing);
    void analysis_row(const std::string& name, const DaybookSlot& s, bool blank_tax, const char* kind);

    DaybookLayout l_;
    struct ShownDate {
        int col = -1;
        Date day;
        std::string text;
    };
    std::vector<ShownDate> dates_;  // one a column
};

// The rows the engine reads before handing them to the printer: few, so page 1 goes to
// the screen once its own rows are read.
inline constexpr size_t daybook_print_rows = 16;

// Runs `engine` into the printer, `daybook_print_rows` rows at a time, and ends the run;
// a refused run delivers nothing and its reason is handed back.
frame::Result<DaybookTotals> print_daybook(
    frame::Ctx c, const std::string& title, DaybookPrinter& p,
    const std::function<frame::Result<DaybookTotals>(const frame::Book&, DaybookSink&, size_t page_rows)>& engine);

// The report width of the sales daybook's columns (97 with tax, else 73, and each
// optional column's width).
int sl_daybook_width(bool tax, const DaybookColumns& on);

// The sales daybook's options as its heading reads them.
struct SlDaybookPrint {
    DaybookAsk ask;
    int width = 97;
};
// Its page heading: row 0 at columns from the width, the range and the selection lines,
// the column captions.
void sl_daybook_header(DaybookPrinter& p, const SlDaybookPrint& o);

// The sales daybook, with its sixteen options as the window passes them.
frame::Result<DaybookTotals> sl_daybook(frame::Ctx c, Date m_date1, Date m_date2, const std::string& m_parms,
                                        const std::string& m_dept, const std::string& m_srep,
                                        const std::string& m_curr, bool lcusttaxreg, bool m_all_depts, bool lth_pdate,
                                        bool lth_ldate, bool lth_po_ref, bool lth_dept, bool lth_srep,
                                        bool lth_weight, bool lth_solvent, bool lth_extra);

}  // namespace acc::sales
