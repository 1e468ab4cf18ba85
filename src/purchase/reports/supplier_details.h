// The supplier details report as rows: for one supplier, every block the user chose (the
// account record with its bank details, factors, contacts, diary, stock supplied, linked
// documents, disputes, transactions with their lines, the purchases summary, proformas,
// remittance advices with their lines and purchase orders with theirs), each read through
// its owner or its own order and handed to a sink as it is read. The printing is
// windows/supplier_details_print.h.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "purchase/pl_account.h"
#include "sales/reports/customer_details.h"

namespace acc::purchase {

using sales::DetailDoc;
using sales::DetailList;
using sales::DetailTran;
using sales::Fields;
using sales::SummaryPeriod;

struct SupplierDetailsAsk {
    int supplier = 2;      // 1 full, 2 abbreviated, 3 one line (else none)
    int factors = 2;       // 1 full, 2 one line, 3 none
    int contacts = 2;      // 1 full, 2 one line, 3 none
    int transactions = 3;  // 1 all posted, 2 current only, 3 none
    int diary = 3;         // 1 full, 2 one line, 3 none
    bool tran_inc = false, proforma = false, remittance = false, po = false, add_inc = false, stock = false,
         letters = false, disputes = false;
    Date from, to;
    int summary = 4;  // 1 monthly, 2 quarterly, 3 annual, else none

    std::string period() const;
    // Whether the separator rule is printed between suppliers (the summary does not count).
    bool more_than_account() const;
    int width() const { return supplier == 3 || factors == 2 ? 115 : 95; }
};

// A bank detail as this user sees it, and as the saved-report store keeps it (masked but
// for its last four).
struct BankText {
    std::string shown, kept;
};
struct SupplierAccount {
    const SupplierRead& read;  // bank details opened, masked for a user who may not change suppliers
    BankText iban, baccnt, bsort;
};

// A remittance advice with the transactions of its lines still on file.
struct RemittanceDoc {
    Fields ra;
    std::vector<Fields> trans;
    size_t lines = 0;  // the advice's lines, those whose transaction is gone included
};

class SupplierDetailsSink {
public:
    virtual ~SupplierDetailsSink() = default;
    virtual void account(const SupplierAccount& a) = 0;
    virtual void factors(std::span<const Fields> rows) = 0;
    virtual void contacts(std::span<const Fields> rows) = 0;
    virtual void diary(std::span<const Fields> rows) = 0;
    virtual void stock(std::span<const Fields> rows) = 0;
    virtual void letters(std::span<const Fields> rows) = 0;
    virtual void disputes(std::span<const Fields> rows) = 0;
    // "TA", "TC" or "P" (proformas).
    virtual void transactions(std::string_view list, bool lines, const DetailList& docs) = 0;
    // As the customers' sink: the list is read next, its opening may be printed now.
    virtual void list_coming(std::string_view /*list*/) {}
    virtual void summary(std::string_view period, std::span<const SummaryPeriod> periods) = 0;
    virtual void remittances(bool lines, std::span<const RemittanceDoc> docs) = 0;
    virtual void orders(bool lines, std::span<const DetailDoc> docs) = 0;
};

inline constexpr const char* supplier_not_located = "Account could not be located?     ";

// The blocks of the supplier of internal code `acode` in the report's order; refused when
// the supplier is not on file. The small blocks through `batch` when given.
frame::Result<bool> supplier_details(const frame::Book& b, std::string_view acode, const SupplierDetailsAsk& ask,
                                     SupplierDetailsSink& sink, sales::BatchBlocks* batch = nullptr);
// The fields of the supplier's record the abbreviated and one-line forms print (ac_acode
// among them).
std::span<const std::string_view> supplier_brief_fields();
// As above for a supplier whose record the caller read with at least those fields; the
// full form reads the whole record again (refused when it is gone).
frame::Result<bool> supplier_details(const frame::Book& b, const Fields& su, const SupplierDetailsAsk& ask,
                                     SupplierDetailsSink& sink, sales::BatchBlocks* batch = nullptr);
// The tables the supplier's record and the blocks read, for a run over many suppliers to
// open once.
std::vector<const char*> supplier_details_tables(const SupplierDetailsAsk& ask);

}  // namespace acc::purchase
