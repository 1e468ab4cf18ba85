// The supplier details report printed from the engine's blocks
// (purchase/reports/supplier_details.h) on the details printer both ledgers share: the
// one-row page heading and each block at the report's width (95 or 115), notes wrapped at
// 50. The calling window owns the run. Bank details print as this user may see them; the
// run's kept copy in the saved-report store holds them masked for everyone.
#pragma once

#include <string>

#include "frame/report/ledger_report.h"
#include "purchase/reports/supplier_details.h"

namespace acc::purchase {

inline constexpr const char* supplier_details_title = "Supplier Details";

struct SupplierDetailsPage {
    SupplierDetailsPage(frame::Ctx c, int width);
    frame::LedgerReportPage pg;
    int width;
};

void pl_supplier_details_header(frame::LedgerReportPage& pg, int width);

// Prints the chosen blocks of one supplier; refused (nothing printed) when it is not on file.
frame::Result<bool> pl_supplier_details(SupplierDetailsPage& p, const frame::Book& b, const std::string& acode,
                                        const SupplierDetailsAsk& ask);
// As above for a supplier of a list run, read with supplier_brief_fields(), its small
// blocks read with the run's batch.
frame::Result<bool> pl_supplier_details(SupplierDetailsPage& p, const frame::Book& b, const Fields& su,
                                        const SupplierDetailsAsk& ask, sales::BatchBlocks* batch = nullptr);

std::string supplier_details_closing(bool cancelled);

}  // namespace acc::purchase
