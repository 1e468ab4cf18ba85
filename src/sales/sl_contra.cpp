// The sales side of a contra: its record and the customer's balance.
#include "sales/sl_contra.h"

#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_replaced.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;

frame::Result<bool> sl_contra_record(const Book& c, const SlContraRecord& r) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& ac = tables.open("sl_ac");
    ac.set_order(sl_ac::by_code);
    // The code is sought as given, with no padding added here. The cursor then stays on the
    // customer, and both the record's account code and the balance update below read from it.
    if (text::trim(r.acode).empty() || !ac.seek_exact(r.acode) ||
        ac.integer(sl_ac::ac_status) == customer_status::internal)
        return R::refused("You must select a customer");
    const DateTime now = c.now();
    // Rounded once, so that the value, the outstanding amount and the balance all move by the same
    // figure.
    const Decimal value = r.value.round(2);
    std::vector<db::Assignment> rec = {{sl_th::th_tcode, Value(r.tcode)},
               {sl_th::th_type, Value(Decimal(kind::contra))},
               {sl_th::th_acode, Value(ac.text(sl_ac::ac_acode))},
               {sl_th::th_hist, Value(std::string(status::current))},
               {sl_th::th_tdate, Value(r.date)},
               {sl_th::th_desc, Value(text::left(r.desc, 20))},
               {sl_th::th_ref, Value(text::trim(r.supplier_accno))},
               {sl_th::th_xacnt, Value(r.supplier_acode)},
               {sl_th::th_xtran, Value(r.partner)},
               {sl_th::th_value, Value(value)},
               {sl_th::th_cvalue, Value(value)},
               {sl_th::th_ostdg, Value(value)},
               {sl_th::th_curr, Value(text::pad_right(text::left(text::trim(c.company().app_currency), 3), 3))},
               {sl_th::th_dept, Value(r.dept)},
               {sl_th::th_nlpost, Value(r.group)},
               {sl_th::th_notes, Value(r.notes)}};
    // The standard stamps are added as they come, except for the source, which is replaced by the
    // one the caller gave.
    for (db::Assignment& a : detail::header_stamps(std::nullopt, now, text::left(c.user, 6)))
        rec.push_back(a.first == sl_th::th_source ? db::Assignment{a.first, Value(Decimal(r.source))} : std::move(a));
    // The record and the balance are committed together, so neither can be saved without the
    // other.
    db::Transaction txn(th.database());
    th.append(rec);
    // The value carries its own sign and is added: a contra of 100.00 arrives as -100.00 and takes
    // a balance of 250.00 to 150.00.
    ac.replace(sl_ac::ac_balance, Value((ac.number(sl_ac::ac_balance) + value).round(2)));
    txn.commit();
    return true;
}

}  // namespace acc::sales
