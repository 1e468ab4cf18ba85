// The small rules the purchase engine's writers share: blank codes, amounts to the penny,
// transaction codes as keyed, the base currency, the refusal that ends a write, and the
// message of a supplier held by another user, the records of a key range.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <cstdint>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/company/company_context.h"
#include "platform/db/cursor.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::purchase::detail {

inline constexpr const char* supplier_locked =
    "Supplier record locked by another form or user.  It must be released before this transaction can be posted.";

// Why a write inside a transaction stopped: its text is the refusal the caller returns.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline bool blank(std::string_view s) { return text::trim(s).empty(); }
inline Decimal r2(const Decimal& d) { return d.round(2); }
// A transaction code as stored: right-aligned in 8.
inline std::string key(std::string_view code) { return text::pad_left(text::trim(code), 8); }
// Whether a currency code is the company's own (a blank code is).
inline bool is_home(const frame::CompanyContext& co, std::string_view curr) {
    return blank(curr) || text::trim(curr) == text::trim(co.app_currency);
}

// The records of one table found through an order by a key prefix: their record numbers
// in key order.
inline std::vector<int64_t> records_of(db::Cursor& cur, const db::IndexOrder& order, const std::string& key) {
    std::vector<int64_t> out;
    cur.set_order(order);
    cur.scan(key, [&](db::Cursor& r) {
        out.push_back(r.recno());
        return true;
    });
    return out;
}

// The fields of the supplier, its turnover and the analysis codes that saving and posting
// a document read or write: each read of those records on the way is narrowed to the one
// set of its table (db::Cursor::Narrow), so that a record read narrow by one step is not
// read whole again when the next step narrows it.
inline const std::vector<std::string_view>& supplier_fields() {
    namespace pl_ac = data::pl_ac;
    static const std::vector<std::string_view> f = {pl_ac::ac_accno,   pl_ac::ac_balance, pl_ac::ac_balvat,
                                                    pl_ac::ac_termst,  pl_ac::ac_pmcode,  pl_ac::ac_cis,
                                                    pl_ac::ac_cisrate, pl_ac::ac_dept};
    return f;
}
inline const std::vector<std::string_view>& turnover_fields() {
    static const std::vector<std::string_view> f = {data::pl_to::to_value};
    return f;
}
}  // namespace acc::purchase::detail
