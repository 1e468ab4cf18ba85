// The lines page's rules beside the line checks: the tax date and the special price a
// line's price makes.
#include "sales/sl_doc_checks.h"

#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/tax.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "stock/sc_ledger_calls.h"

namespace acc::sales {

namespace {

namespace sl_ac = data::sl_ac;
namespace sc_st = data::sc_st;

}  // namespace

TaxDateCheck tax_date_check(const Document& d, const DocumentSettings& s, Date date, bool in_open_period,
                            Date work_date) {
    // A blank date is refused here whatever `in_open_period` says, so the comparison below has a
    // real date on its left side.
    if (date.blank() || !in_open_period) return {false, tax_date_invalid_help};
    // Strictly earlier than the working date: a date equal to `work_date` is not back dated. Other
    // kinds, such as proformas and estimates, pass with an earlier date as long as the period is
    // open.
    const bool dated_back = date < work_date &&
                            (d.tran_type == doc_kind::invoice || d.tran_type == doc_kind::credit_note);
    if (dated_back && !s.allow_back_date && !d.tran_edit) return {false, tax_date_back_dated_help};
    return {true, {}};
}

// Starts from the line's price and hands it back unrounded on each early return; only the
// tax-inclusive path rounds.
Decimal special_price_each(const Book& c, const DocLine& line) {
    Decimal price = line.each;
    if (text::upper(text::trim(c.company().app_sc_taxinc)) != "Y" || text::trim(line.scode).empty()) return price;
    frame::Borrowed tables(c.data);
    db::Cursor& st = tables.open("sc_st");
    st.set_order(sc_st::by_code);
    if (!st.seek_exact(line.scode)) return price;
    // The item's own tax code: the line's may be the customer's exemption.
    const int code = static_cast<int>(st.number(sc_st::st_taxcode).to_int64());
    // The tax is worked out on the price each, not on the line amount, so the line's quantity
    // plays no part: a price of 10 that bears a tax of 2 gives 12.
    return (price + frame::tax_calc(c.company().app_tax_tables, price, code, 4).tax).round(4);
}

Result<bool> save_special_price(const Book& c, const std::string& acode, const DocLine& line,
                                const std::function<void()>& waiting) {
    // The refusals run from the cheapest test to the table look-up, and all of them come before
    // the stock call that does the writing.
    if (!c.rights().may_add(company::Area::stock))
        return Result<bool>::refused("You do not have the access rights to change stock item prices.  ");
    if (text::trim(line.scode).empty())
        return Result<bool>::refused("Only a stock item line can give a customer special price.  ");
    frame::Borrowed tables(c.data);
    db::Cursor& ac = tables.open("sl_ac");
    ac.set_order(sl_ac::by_code);
    if (text::trim(acode).empty() || !ac.seek_exact(acode))
        return Result<bool>::refused("Customer account not found?  ");
    // The item description after the 20-character stock code.
    const std::string desc = text::left(text::trim(text::substr(text::pad_right(line.desc, 65), 20, 45)), 20);
    // The account code and number are taken from the customer record just found, not from `acode`
    // as passed. The result of the stock call, refusals included, goes back to the caller as it
    // is.
    return stock::sc_keep_special_price(c,
                                        {.acode = ac.text(sl_ac::ac_acode),
                                         .accno = ac.text(sl_ac::ac_accno),
                                         .scode = line.scode,
                                         .desc = desc,
                                         .price = special_price_each(c, line)},
                                        waiting);
}

}  // namespace acc::sales
