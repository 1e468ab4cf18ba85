// The printed pieces of the construction-industry scheme's monthly return: the statement
// the contractor gives one subcontractor for one tax month (the company's details, the
// subcontractor's, the month's invoice, materials and deduction totals, one page), and the
// page heading of the printed return listing.
//
//   frame::TextPage page = cis_statement_page(book, ac, cd, today);   // ac: pl_ac, cd: pl_cd
//   for (const frame::TextCell& c : cis_return_header_cells(book, m_page, today)) ...
//
// Nothing here writes a record; the windows side writes the cells through the text report
// engine (windows/pl_cis_statement_print.h).
#pragma once

#include <vector>

#include "frame/book.h"
#include "frame/report/doc_output.h"
#include "platform/db/layout.h"

namespace acc::purchase {

// The orders of the return lines (`pl_cd`): by return and subcontractor, by
// subcontractor, month and return.
namespace cis_line {
inline constexpr db::IndexOrder by_return_account{"pl_cd", 1, "STR(cd_return,8)+cd_accno"};
inline constexpr db::IndexOrder by_account_month{"pl_cd", 2, "cd_acode+DTOS(cd_pdate)+STR(cd_return,8)"};
}  // namespace cis_line

// The statement's page; `ac` the subcontractor, `cd` its return line.
frame::TextPage cis_statement_page(const frame::Book& b, const frame::DocRecord& ac, const frame::DocRecord& cd,
                                   const Date& today);
// The return listing's heading of page `page`; the listing goes on at line 5.
std::vector<frame::TextCell> cis_return_header_cells(const frame::Book& b, int page, const Date& today);

}  // namespace acc::purchase
