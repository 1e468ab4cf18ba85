// What the purchase analyses share: the posted invoices, debit notes and credit notes (or
// any other types) of a date range read in date, type and reference order with the few
// fields a report needs, and the suppliers' visible codes and names as the detail lines
// show them, each supplier read once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/book.h"
#include "frame/procs/data_access.h"
#include "frame/report/ledger_report.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "platform/sys/value.h"

namespace acc::purchase {

using frame::CodeRow;
using frame::code_rows;

// A posted transaction of the range: its date, type, and the fields asked for (field k
// the k-th of them), each read only as it is asked for.
struct PostedTran {
    Date tdate;
    int type = 0;
    const db::Cursor::StoredRow* row = nullptr;  // the row as read
    // A text field at its width, as a record gives it.
    std::string field_text(size_t k) const;
    // A text field as stored, without a copy: its trailing blanks may be missing, so it is
    // for texts compared trimmed.
    std::string_view field_view(size_t k) const;
    Decimal field_number(size_t k) const;
};

// The posted transactions (th_hist "C" or "H") dated from `from` to `to` whose type is
// one of `types` (by default invoices, debit and credit notes; empty: every type), with
// `dept` (when not empty) compared whole in the query.
void posted_documents(const frame::Book& b, Date from, Date to, const std::vector<std::string_view>& fields,
                      const std::function<void(const PostedTran&)>& fn, std::string_view dept = {},
                      const std::vector<int>& types = {1, 2, 3});

struct SupplierName {
    bool found = false;
    std::string accno;  // blank when missing
    std::string name;   // the first `width` characters; "Not found?" when missing
    std::string country, taxno;  // ac_country and ac_taxref, trimmed
};
// The suppliers met by a report, by internal code.
class SupplierNames {
public:
    SupplierNames(const frame::Book& b, size_t width) : b_(b), width_(width) {}
    const SupplierName& of(const std::string& acode);
    // The suppliers of these internal codes (each at its width of 8) not met yet, read in
    // one pass rather than a seek each: for a run that meets many. Codes on no supplier
    // are kept as missing, as `of` keeps them.
    void read(const std::vector<std::string>& acodes);

private:
    const frame::Book& b_;
    size_t width_;
    std::unordered_map<std::string, SupplierName> seen_;
    // The supplier table, opened at the first look-up for the others; read narrow once
    // many suppliers were met.
    static constexpr size_t narrow_after = 100;
    std::optional<frame::TableVisit> ac_;
    std::optional<db::Cursor::Narrow> narrow_;
};

inline constexpr const char* supplier_missing_name = "Not found?";

// The supplier records of these internal codes (each at its width of 8, none blank, in
// any order), with `fields` as stored (field 0 ac_acode): a keyed read of the codes, or,
// once they come to a third of the suppliers, the whole table in record order (the
// suppliers not asked for come too, for fn to pass over). Of two suppliers of one code
// the first in the order comes first either way, as a seek finds it. `ac`: the supplier
// table's visit.
void read_suppliers(frame::TableVisit& ac, const std::vector<std::string>& acodes, const std::vector<std::string_view>& fields,
                    const std::function<bool(const db::Cursor::StoredRow&)>& fn);

}  // namespace acc::purchase
