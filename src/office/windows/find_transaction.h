// The transaction picker `find_transaction`: a modal list of one customer's or one
// supplier's ledger transactions, newest first, that hands back the code of the one
// clicked. Opened with the ledger ("S" customers, anything else suppliers), the
// account's internal code, an optional status letter (none: current, then history)
// and an optional transaction type (0: every type); hands back `th_tcode` (8
// characters) or an empty text.
//
// The list shows one page at a time, read straight from the ledger's transaction
// order 1 (account + status + date + code or reference) from its high end down.
#pragma once

#include <string>
#include <vector>

#include "office/windows/office_windows.h"

namespace acc::office {

class find_transaction : public PagedPicker {
public:
    static constexpr const char* heading =
        "Date      Type Ref    Description                  Value        O/Stdg";

    find_transaction();
    bool Init() override;

private:
    std::optional<Row> row_of(db::Cursor& r) override;
    int type_ = 0;
};

// A row of the picker (79 characters, the code in columns 72 to 79).
std::string find_transaction_row(const frame::Session& s, const db::Cursor& th);

}  // namespace acc::office
