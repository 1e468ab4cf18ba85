// The construction-industry scheme's statement and return heading (see pl_cis_statement.h).
#include "purchase/pl_cis_statement.h"

#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"

namespace acc::purchase {

// Lays out two printed pieces as lists of text cells placed by row and column; it reads the
// company's details, one setting and the records handed to it. The statement keeps fixed rows down
// to the subcontractor's name, then a running row carries the rest, so lines left out close up.
// The return heading is built apart from it, with the page number as input, and the two share no
// state.
frame::TextPage cis_statement_page(const frame::Book& b, const frame::DocRecord& ac, const frame::DocRecord& cd,
                                   const Date& today) {
    frame::TextPage page;
    const frame::CompanyContext& co = b.company();
    const frame::CompanyDetails cd_co = frame::read_company_details(b);
    page.title = co.app_pl_code + " - CIS Subcontractor Statement";
    auto put = [&](int row, int col, std::string t) { page.cells.push_back({'H', row, col, std::move(t)}); };
    put(0, 0, "CIS Subcontractor Statement");
    put(0, 82, "Date " + frame::two_digit_year_date(b, today));
    put(3, 0, "Contractor:");
    put(4, 0, co.app_company);
    put(4, 42, "Tel:   " + cd_co.tel);
    put(5, 42, "Email: " + cd_co.email);
    put(7, 42, "VAT reg: " + cd_co.tax_no);
    put(8, 42, "Tax Ref: " + text::trim(frame::read_setting(b, data::ac_st::pl_cis_accounts_office)));
    // The six address parts take rows 5 to 10 even when blank, so the subcontractor's block at row
    // 14 stays in place.
    for (size_t i = 0; i < 6; ++i) put(5 + static_cast<int>(i), 0, cd_co.addr[i]);
    put(14, 0, "Sub-contractor:");
    put(15, 0, ac.trimmed("ac_name"));
    int row = 16;
    // Blank address parts take no row: with three filled the running row goes from 16 to 19, and
    // the next block starts at 21.
    for (const char* f : {"ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode"})
        if (!ac.trimmed(f).empty()) put(row++, 0, ac.trimmed(f));
    row += 2;
    if (ac.integer("ac_btype") == 1)
        put(row++, 0, "Name: " + text::trim(ac.trimmed("ac_cisfn1") + " " + ac.trimmed("ac_cisfn2")) + " " +
                          ac.trimmed("ac_cissur"));  // each first name without the blanks that pad it
    put(row++, 0, "Unique Tax Reference: " + ac.trimmed("ac_utr"));
    put(row++, 0, "CIS Verification Number: " + ac.trimmed("ac_cisvrn"));
    row += 2;
    put(row++, 0, "For the tax month ending: " + frame::two_digit_year_date(b, cd.date("cd_pdate")));
    row += 1;
    put(row++, 0, "Toal value of invoices:  " + frame::list_amount(b.formats, cd.number("cd_val"), "999,999,999.99"));
    put(row++, 0, "Toal value of materials: " + frame::list_amount(b.formats, cd.number("cd_mat"), "999,999,999.99"));
    put(row++, 0, "Toal value of deductions:" + frame::list_amount(b.formats, cd.number("cd_cis"), "999,999,999.99"));
    row += 1;
    const std::string end = "***  end of subcontractor CIS statement  ***";
    // Centred over 95 columns: the text has 44 characters, so it starts at column 25.
    put(row, static_cast<int>((95 - end.size()) / 2), end);
    return page;
}

std::vector<frame::TextCell> cis_return_header_cells(const frame::Book& b, int page, const Date& today) {
    const frame::CompanyContext& co = b.company();
    std::vector<frame::TextCell> cells;
    auto put = [&](int row, int col, std::string t, bool right = false) {
        cells.push_back({'H', row, col, std::move(t), right});
    };
    put(0, 0, co.app_company);
    put(0, 57, co.app_pl + "  -  CIS RETURN");
    put(0, 110, "Date " + frame::two_digit_year_date(b, today));
    put(0, 135, "Page" + text::pad_left(std::to_string(page), 4));
    const std::pair<int, const char*> captions[] = {{0, "Name"}, {50, "Rte"}, {55, "UTR"}, {67, "CRN"}, {77, "NINO"},
                                                    {88, "Verified"}};
    for (const auto& [col, t] : captions) put(4, col, t);
    // These captions are 14 characters wide and start 14 columns apart, so the three amount
    // columns adjoin; they alone are flagged as right-aligned.
    put(4, 101, "      Payments", true);
    put(4, 115, "     Materials", true);
    put(4, 129, "  CIS Deducted", true);
    return cells;
}

}  // namespace acc::purchase
