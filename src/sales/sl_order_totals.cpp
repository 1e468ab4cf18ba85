// The invoiced totals of a sales order, recounted from its documents.
#include "sales/sl_order_totals.h"

#include <optional>

#include "data/tables_sl.h"
#include "data/tables_so_sp.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
namespace so_th = data::so_th;

std::string order_key(std::string_view ocode) { return text::pad_left(text::trim(std::string(ocode)), 8); }

}  // namespace

OrderTotals count_sales_order(const frame::Book& c, std::string_view ocode, std::string_view acode) {
    OrderTotals t;
    const std::string order = order_key(ocode);
    // A code too long for the field is no order's.
    if (order.size() > 8) return t;
    // The order's currency: a document in another counts in the base currency total only.
    std::optional<std::string> currency;
    if (frame::has_table(c.data, "so_th")) {
        frame::TableVisit so(c, "so_th");
        so->set_order(so_th::by_code);
        if (so->seek_exact(order)) currency = text::trim(so->text(so_th::th_curr));
    }
    frame::TableVisit th(c, "sl_th");
    th->set_order(sl_th::by_account_history);
    // The customer's current, settled and saved documents: one range of the order each,
    // only the order's invoices, debit notes and credit notes (types below 4) read.
    const std::vector<db::FieldTest> of_order = {
        {sl_th::th_ocode, db::FieldTest::equal, Value(order)},
        {sl_th::th_type, db::FieldTest::between, Value(Decimal(-9)), Value(Decimal(3))}};
    // Amounts of 2 decimals add up exactly in hundredths: one rounding at the end.
    __int128 inv = 0, cinv = 0;
    auto hundredths = [](const Value& v) {
        const Decimal d = v.number();
        return d.scale() == 2 ? d.mantissa() : d.with_scale(2).mantissa();
    };
    for (std::string_view hist : {status::current, status::history, status::saved}) {
        const std::string from = text::pad_right(std::string(acode), 8) + std::string(hist);
        th->scan_range_fields(from, from, {sl_th::th_value, sl_th::th_tax, sl_th::th_cvalue, sl_th::th_ctax, sl_th::th_curr},
                              of_order, [&](int64_t, const std::vector<Value>& v) {
                                  inv += hundredths(v[0]) - hundredths(v[1]);
                                  if (!currency || text::trim(v[4].text()) == *currency)
                                      cinv += hundredths(v[2]) - hundredths(v[3]);
                                  return true;
                              });
    }
    t.inv = Decimal::from_scaled(inv, 2);
    t.cinv = Decimal::from_scaled(cinv, 2);
    return t;
}

bool update_sales_order(const frame::Book& c, std::string_view ocode, std::string_view acode) {
    if (text::trim(std::string(ocode)).empty() || !frame::has_table(c.data, "so_th")) return false;
    frame::Borrowed tables(c);
    db::Cursor* so = tables.try_open("so_th");
    if (!so) return false;
    so->set_order(so_th::by_code);
    if (!so->seek_exact(order_key(ocode))) return false;
    const OrderTotals t = count_sales_order(c, ocode, acode);
    if (so->number(so_th::th_inv) == t.inv && so->number(so_th::th_cinv) == t.cinv) return true;
    if (!so->lock_record()) return false;
    frame::write_then_unlock(*so, [&] { so->replace({{so_th::th_inv, Value(t.inv)}, {so_th::th_cinv, Value(t.cinv)}}); });
    return true;
}

}  // namespace acc::sales
