// The steps a sales and a purchase document save both take, each with the ledger's own
// tables and numbers named by its caller:
//
//   const std::vector<int64_t> recs = nominal::records_of(st, data::sc_st::by_code, items);
//   if (!held.lock(recs)) ...                                   // lock what the post waits for
//   ref = nominal::document_reference(c, typed, counter);      // number the document
//   tx.append(nominal::tax_row_fields(rate, code, date, k, desc, figures));  // its tax rows
//   edcode = nominal::carried_edit_chain(c, edcode);           // carry the edit chain
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/procs/tax.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::nominal {

// The record numbers of the named keys of a table, in key order (missing keys left out):
// the records a save locks, in the order it locks them. Only the keys are read.
std::vector<int64_t> records_of(db::Cursor& t, const db::IndexOrder& order, const std::set<std::string>& keys);

// A document's reference: the one typed (trimmed), else the next number of the ledger's
// counter `counter` (trimmed; 0: none, the reference stays empty).
std::string document_reference(const frame::Book& c, std::string_view typed, int counter);

// The edit chain an edited document carries on: its own, else a new chain number (the
// two ledgers' edits share one counter).
std::string carried_edit_chain(const frame::Book& c, const std::string& edcode);

// A document's goods and tax at one tax code, in base and in the document's currency,
// as its tax row stores them.
struct TaxRowFigures {
    Decimal goods, cgoods;
    std::array<Decimal, 4> tax{}, ctax{};
};

// The fields of a document's tax row at tax code `code` (sl_tx and pl_tx share their
// names): the document, its date, the code right-aligned in 2, the description, the
// code's four nominal accounts and rates, then the goods and tax of each level.
std::vector<db::Assignment> tax_row_fields(const frame::TaxRate& rate, const std::string& tcode, const Date& tdate,
                                           int code, const std::string& desc, const TaxRowFigures& f);

}  // namespace acc::nominal
