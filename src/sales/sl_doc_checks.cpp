// The lines page's rules beside the line checks: the tax date and the special price a
// line's price makes.
#include "sales/sl_doc_checks.h"

#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/tax.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

namespace AC = data::sl_ac;
namespace SP = data::sc_sp;
namespace ST = data::sc_st;

}  // namespace

TaxDateCheck tax_date_check(const Document& d, const DocumentSettings& s, Date date, bool in_open_period,
                            Date work_date) {
    if (date.blank() || !in_open_period) return {false, tax_date_invalid_help};
    const bool dated_back = date < work_date &&
                            (d.tran_type == doc_kind::invoice || d.tran_type == doc_kind::credit_note);
    if (dated_back && !s.allow_back_date && !d.tran_edit) return {false, tax_date_back_dated_help};
    return {true, {}};
}

Decimal special_price_each(const Book& c, const DocLine& line) {
    Decimal price = line.each;
    if (text::upper(text::trim(c.company().app_sc_taxinc)) != "Y" || text::trim(line.scode).empty()) return price;
    frame::Borrowed tables(c.data);
    db::Cursor& st = tables.open("sc_st");
    st.set_order(ST::by_code);
    if (!st.seek_exact(line.scode)) return price;
    // The item's own tax code: the line's may be the customer's exemption.
    const int code = static_cast<int>(st.number(ST::st_taxcode).to_int64());
    return (price + frame::tax_calc(c.company().app_tax_tables, price, code, 4).tax).round(4);
}

Result<bool> save_special_price(const Book& c, const std::string& acode, const DocLine& line,
                                const std::function<void()>& waiting) {
    if (!c.rights().may_add(company::Area::stock))
        return Result<bool>::refused("You do not have the access rights to change stock item prices.  ");
    if (text::trim(line.scode).empty())
        return Result<bool>::refused("Only a stock item line can give a customer special price.  ");
    frame::Borrowed tables(c.data);
    db::Cursor& ac = tables.open("sl_ac");
    ac.set_order(AC::by_code);
    if (text::trim(acode).empty() || !ac.seek_exact(acode))
        return Result<bool>::refused("Customer account not found?  ");
    const Decimal price = special_price_each(c, line);
    const Date today = c.now().date();
    // The item description after the 20-character stock code.
    const std::string desc = text::left(text::trim(text::substr(text::pad_right(line.desc, 65), 20, 45)), 20);
    db::Cursor& sp = tables.open("sc_sp");
    sp.set_order(SP::by_account_item);
    const std::string key = ac.text(AC::ac_acode) + line.scode;
    if (sp.seek_exact(key))
        sp.lock_record_wait([&] {
            if (waiting) waiting();
            c.host.breathe();
            return true;
        });
    db::Transaction t(sp.database());
    // Looked for again under the transaction's write lock: another user may have added the
    // customer's first price for the item meanwhile (it is then updated, not added a second
    // time) or removed the one found.
    const bool found = sp.seek_exact(key);
    if (!found && sp.locked_record()) sp.unlock_record();
    if (found && sp.locked_record() != sp.recno() && !sp.lock_record()) {
        sp.unlock_record();
        return Result<bool>::refused(special_price_locked_text);
    }
    if (found) {
        // The value kept is a price: a record that held a discount or a mark-up on cost
        // becomes a straight price, or the price would be read as a percentage.
        sp.replace({{SP::sp_udate, Value(today)}, {SP::sp_uwho, Value(c.user)}, {SP::sp_desc, Value(desc)},
                    {SP::sp_type, Value(Decimal(1))}, {SP::sp_value, Value(price)}});
    } else {
        sp.append({{SP::sp_scode, Value(line.scode)}, {SP::sp_acode, Value(ac.text(AC::ac_acode))},
                   {SP::sp_accno, Value(ac.text(AC::ac_accno))}, {SP::sp_type, Value(Decimal(1))},
                   {SP::sp_cdate, Value(today)}, {SP::sp_cwho, Value(c.user)}, {SP::sp_desc, Value(desc)},
                   {SP::sp_value, Value(price)}});
    }
    t.commit();
    if (found) sp.unlock_record();
    return true;
}

}  // namespace acc::sales
