// The writes of the company list `sys_co` (see company_rows.h).
#include "frame/company/company_rows.h"

#include "data/tables_company.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

std::string key_of(std::string_view code) { return text::pad_right(text::trim(std::string(code)), 8); }

// Runs `write` on the record of `code` under its lock (the caller's, or one taken by
// the rules and given back); the refusal when it is not there or held elsewhere.
template <class F>
std::optional<std::string> under_lock(const Book& c, db::Cursor& co, std::string_view code, const CompanyRowRules& rules,
                                      F write) {
    co.set_order(data::sys_co::by_company);
    if (!co.seek_exact(key_of(code))) return rules.gone;
    if (co.locked_record() == co.recno()) {
        write();
        return std::nullopt;
    }
    const bool taken = rules.wait ? co.lock_record_wait([&] {
        c.host.breathe();
        return true;
    })
                                  : co.lock_record();
    if (!taken) return rules.held;
    write_then_unlock(co, write);
    return std::nullopt;
}

}  // namespace

Result<int64_t> add_company_row(const Book& c, std::string_view code, Date created, std::vector<db::Assignment> values) {
    Borrowed tables(c.data);
    db::Cursor& co = tables.open("sys_co");
    values.insert(values.begin(),
                  {{"co_company", Value(text::trim(std::string(code)))}, {"co_allow", Value("Y")}, {"co_cdate", Value(created)}});
    db::Transaction tx(co.database());
    co.append(values);
    const int64_t written = co.recno();
    tx.commit();
    return written;
}

Result<int64_t> set_company_row(const Book& c, std::string_view code, std::vector<db::Assignment> values,
                                const CompanyRowRules& rules) {
    Borrowed tables(c.data);
    db::Cursor& co = tables.open("sys_co");
    db::Transaction tx(co.database());
    if (auto why = under_lock(c, co, code, rules, [&] { co.replace(values); })) return Result<int64_t>::refused(*why);
    const int64_t written = co.recno();
    tx.commit();
    return written;
}

Result<bool> delete_company_row(const Book& c, std::string_view code, const CompanyRowRules& rules) {
    Borrowed tables(c.data);
    db::Cursor& co = tables.open("sys_co");
    db::Transaction tx(co.database());
    if (auto why = under_lock(c, co, code, rules, [&] { co.delete_record(); })) return Result<bool>::refused(*why);
    tx.commit();
    return true;
}

}  // namespace acc::frame
