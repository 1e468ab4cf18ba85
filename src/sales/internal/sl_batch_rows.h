// A batch line as values and as the fields of its record (ac_bt), and the save inside a
// caller's transaction, for the batch records and the batch posting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "sales/sl_batch.h"

namespace acc::sales {

// A batch code as stored: 8 characters, right-aligned.
std::string batch_key(std::string_view bcode);

// The ac_bt fields batch_line_of reads, in its order.
const std::vector<std::string_view>& batch_line_fields();
BatchLine batch_line_of(const std::vector<Value>& v);
// The record of line `l` of batch `b`: the fields of its kind.
std::vector<db::Assignment> batch_line_row(const Batch& b, const BatchLine& l);

// The batch's header, when on file, locked in `held` with one attempt; refused with
// "Batch in use by another user or form?".
frame::Result<bool> hold_batch_header(frame::Borrowed& tables, frame::HeldRecords& held,
                                      const std::string& bcode);
// The save of sl_batch_save, in its own transaction or a savepoint of the caller's.
frame::Result<bool> save_batch_rows(const Book& c, frame::Borrowed& tables, Batch& b);

}  // namespace acc::sales
