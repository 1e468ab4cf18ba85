// What a new version of a posted customer transaction carries over from the one it
// replaces (an edit is a delete and a re-post), and the stamps of the new header; shared by
// the money and adjustment saves, included only inside src/sales.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"

namespace acc::sales::detail {

struct Replaced {
    std::string dispute, discode, cwho, ctime;
    Date cdate;
};

// The transaction `code` an edit replaces, found in `th` (sl_th, left on it): refused when
// it is missing, deleted, of another kind than `type` or in a closed period; `word` names
// the kind in the refusals.
frame::Result<Replaced> replaced_of(const frame::Book& c, db::Cursor& th, const std::string& code, int type,
                                    const std::string& word);

// Inside the caller's transaction and posting group: deletes the replaced transaction
// (when `old_code` is not empty), takes the new transaction's code and moves the
// replaced one's dispute to it.
frame::Result<std::string> new_code_replacing(const frame::Book& c, const std::string& old_code);

// The first fields of a new header: its code, kind, customer, date and the current status.
std::vector<db::Assignment> header_start(const std::string& tcode, int type, const std::string& acode, Date date);

// The creation, edit, source and dispute fields of a new header: creation kept from
// `old` on an edit, with the edit stamps of now.
std::vector<db::Assignment> header_stamps(const std::optional<Replaced>& old, const DateTime& now,
                                          const std::string& who);

// The customer of a new transaction, found by its code `acode` in `ac` (sl_ac, left on
// it) and added to `customers`, the records the save holds (the replaced transaction's
// customer among them), which are put in record order; with its account number, its
// department (else the ledger's) and the debtors control account, read through `st`
// (ac_st).
struct SaveCustomer {
    int64_t rec = 0;
    std::string accno, dept, debtors;
};
SaveCustomer customer_of_save(db::Cursor& ac, db::Cursor& st, const std::string& acode,
                              std::vector<int64_t>& customers);

}  // namespace acc::sales::detail
