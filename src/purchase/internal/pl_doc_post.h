// The steps of a purchase document save: its totals and checks, and the posting step (the
// legs, balance, turnover and header fields of pl_post_invoice, pl_proc.h) written into a
// posting group the caller holds open, so that an edit's deletion and the new version's
// legs are one group's work.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/sys/date.h"
#include "purchase/pl_document.h"
#include "purchase/pl_proc.h"

namespace acc::purchase::detail {

// The steps of a save, each taking the tables through the caller's one borrowing (put
// back once, when the caller's borrowing ends) rather than a borrowing of its own.

// The purchase analysis codes (ac_cd, type "R") the steps of one save look up, each code's
// record read once for the totals, the check and the posting (again only once the codes'
// table may have changed since): whether there is one, its account, description and kind
// (cd_rate1; 2 labour).
class AnalysisCodeRecords {
public:
    struct Code {
        bool found = false;
        std::string account, desc;
        int kind = 0;
    };
    explicit AnalysisCodeRecords(frame::Borrowed& tables);
    // The record of the code as given (its first 8 characters).
    const Code& operator[](const std::string& code);

private:
    db::Cursor& cd_;
    db::Database::ChangeStamp stamp_;  // taken before the first of seen_ was read
    std::map<std::string, Code> seen_;
};

// pl_doc_totals (pl_document.h) and pl_doc_check (pl_doc_save.h), the analysis codes read
// through the save's `codes` (none: their own); with `items`, the check keeps the record
// number of each line's item's data record (sc_st) it found, by the line's item code, for
// the caller to lock without looking them up again.
void doc_totals(const frame::Book& c, frame::Borrowed& tables, PlDocument& d, AnalysisCodeRecords* codes = nullptr);
frame::Result<bool> doc_check(const frame::Book& c, frame::Borrowed& tables, const PlDocument& d,
                              std::string_view action, std::map<std::string, int64_t>* items = nullptr,
                              AnalysisCodeRecords* codes = nullptr);

// Posts `rows` into `g`, which the caller commits. The supplier and its turnover record
// are the caller's to hold. Refused (the group left to the caller to roll back) when the
// supplier is unknown or a leg was refused. `purchase_account`, when not blank, takes
// every line's purchase leg instead of its analysis code's account (an opening balance).
// The analysis codes are read through the save's `codes` (none: its own).
frame::Result<PlPosted> post_document(const frame::Book& c, frame::Borrowed& tables, nominal::PostingGroup& g,
                                      const PlDocumentRows& rows, std::string_view purchase_account = {},
                                      AnalysisCodeRecords* codes = nullptr);

// The records the posting of `rows` writes beside the header, locked (waited for) into
// `held`: the supplier and its turnover record of the document's year. False when one is
// held elsewhere.
bool hold_posting_records(const frame::Book& c, frame::Borrowed& tables, frame::HeldRecords& held,
                          const std::string& acode, Date date);

}  // namespace acc::purchase::detail
