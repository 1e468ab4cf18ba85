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
#include "platform/sys/date.h"
#include "purchase/pl_document.h"
#include "purchase/pl_proc.h"

namespace acc::purchase::detail {

// The steps of a save, each taking the tables through the caller's one borrowing (put
// back once, when the caller's borrowing ends) rather than a borrowing of its own.

// pl_doc_totals (pl_document.h) and pl_doc_check (pl_doc_save.h); with `items`, the check
// keeps the record number of each line's item's data record (sc_st) it found, by the
// line's item code, for the caller to lock without looking them up again.
void doc_totals(const frame::Book& c, frame::Borrowed& tables, PlDocument& d);
frame::Result<bool> doc_check(const frame::Book& c, frame::Borrowed& tables, const PlDocument& d,
                              std::string_view action, std::map<std::string, int64_t>* items = nullptr);

// Posts `rows` into `g`, which the caller commits. The supplier and its turnover record
// are the caller's to hold. Refused (the group left to the caller to roll back) when the
// supplier is unknown or a leg was refused. `purchase_account`, when not blank, takes
// every line's purchase leg instead of its analysis code's account (an opening balance).
frame::Result<PlPosted> post_document(const frame::Book& c, frame::Borrowed& tables, nominal::PostingGroup& g,
                                      const PlDocumentRows& rows, std::string_view purchase_account = {});

// The records the posting of `rows` writes beside the header, locked (waited for) into
// `held`: the supplier and its turnover record of the document's year. False when one is
// held elsewhere.
bool hold_posting_records(const frame::Book& c, frame::Borrowed& tables, frame::HeldRecords& held,
                          const std::string& acode, Date date);

}  // namespace acc::purchase::detail
