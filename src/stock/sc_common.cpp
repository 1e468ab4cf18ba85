// What the stock engine's operations share: movement types, free stock, messages told
// after the transaction, settings, the yearly buckets and the totals records.
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"

namespace acc::stock {

// Types count from 1 and the array from 0: type 5 reads names[4], "Adjustment". A number outside 1
// to 9 gives an empty text.
std::string movement_type_name(int type) {
    static constexpr const char* names[] = {"Sold to customer",     "Returned from customer", "Received from supplier",
                                            "Sent back to suppler", "Adjustment",             "Opening Balance",
                                            "Kit build",            "Booked out to job",      "Returned from job"};
    return type >= 1 && type <= 9 ? names[type - 1] : std::string();
}
// Job movements count on the sales side. Adjustments, opening balances and kit builds are neither
// sales nor purchases.
bool is_sales_type(int type) { return type == sold || type == returned_from_customer || type == booked_out_to_job || type == returned_from_job; }
bool is_purchase_type(int type) { return type == received_from_supplier || type == sent_back_to_supplier; }

// Counts quantities on order both ways: 10 in stock, 2 reserved, 3 on sales orders and 5 on
// purchase orders give 10 - 2 - 3 + 5 = 10. low_stock_message measures differently: it takes off
// the reserved quantity alone, 8 here.
Decimal free_stock(const db::Cursor& c) {
    return c.number(detail::sc_st::st_qty_stk) - c.number(detail::sc_st::st_qty_res) - c.number(detail::sc_st::st_qty_sop) +
           c.number(detail::sc_st::st_qty_pop);
}

namespace detail {

void Messages::flush() {
    std::vector<Told> told;
    // The list is emptied before the first message is told, so a message added meanwhile does not
    // disturb the loop but waits for the next flush, and none is told twice.
    told.swap(told_);
    for (const Told& t : told) c_.host.tell(t.text, t.title, t.tone);
}

void record_error(const Book& c, const std::string& text, const std::string& procedure) {
    c.host.error(1098, text, procedure);
}

// Gives a price and the quantity it is per, such that they come back to the total. 100 for 3 gives
// 33.3333 per 1, as 3 x 33.3333 rounds to 100.00. 1000 for 30000 would give 0.0333, which makes
// only 999.00, so it stays 1000 per 30000. The quantity must not be zero.
std::pair<Decimal, Decimal> price_for_total(const Decimal& total, const Decimal& qty) {
    const Decimal unit = (total / qty).round(4);
    if ((qty * unit).round(2) == total) return {unit, Decimal(1)};
    return {total, qty};
}

// The cursor is left in this order and, when the key is found, on its record; add_yearly and
// add_monthly write to it there.
bool seek_exact(db::Cursor& cur, const db::IndexOrder& order, std::string_view key) {
    cur.set_order(order);
    return cur.seek_exact(key);
}

int setting_number(const Book& c, data::NumberSlot slot) {
    frame::TableVisit stv(c, "ac_st");
    return static_cast<int>(frame::read_setting(*stv, slot).to_int64());
}
std::string setting_text(const Book& c, data::TextSlot slot) {
    frame::TableVisit stv(c, "ac_st");
    return frame::read_setting(*stv, slot);
}

// A method passed in goes before the company's setting, and both are held to 1 to 5, because the
// costing chains are indexed by method - 1. Anything else costs by list and leaves "W" in the
// trace, which sc_cost_method_desc puts into words.
int choose_method(const Book& c, std::optional<int> method, std::string& trace) {
    int m = method ? *method : setting_number(c, data::ac_st::sc_cost_method);
    if (m < 1 || m > 5) {
        trace += "W";
        m = list;
    }
    return m;
}

YearBuckets::YearBuckets(const frame::CompanyContext& co) {
    // Without a complete financial year `known_` is not set, and bucket_of then finds no bucket
    // for any date.
    if (co.app_fys.blank() || co.app_fye.blank() || text::trim(co.app_year).empty()) return;
    known_ = true;
    year0_ = static_cast<int>(Decimal::val(co.app_year).to_int64());
    // Bucket 0 is the current financial year and bucket k the one 12 * k months earlier, so bucket
    // 2 starts 24 months before app_fys.
    for (int k = 0; k < count; ++k) {
        from_[k] = frame::sub_month(co.app_fys, 12 * k);
        to_[k] = frame::sub_month(co.app_fye, 12 * k);
    }
}
std::optional<int> YearBuckets::bucket_of(Date d) const {
    if (!known_ || d.blank()) return std::nullopt;
    for (int k = 0; k < count; ++k)
        if (d >= from_[k] && d <= to_[k]) return k;
    return std::nullopt;
}
// Padded to four characters because it forms the end of the sc_to key: with year 2024 current,
// bucket 2 gives "2022".
std::string YearBuckets::year(int k) const { return text::pad_left(std::to_string(year0_ - k), 4); }

// The month must be 1 to 12: it indexes the array without a test.
std::string_view month_field(int month) {
    namespace sc_sd = data::sc_sd;
    static constexpr std::string_view fields[] = {sc_sd::sd_jan, sc_sd::sd_feb, sc_sd::sd_mar, sc_sd::sd_apr, sc_sd::sd_may, sc_sd::sd_jun,
                                                  sc_sd::sd_jul, sc_sd::sd_aug, sc_sd::sd_sep, sc_sd::sd_oct, sc_sd::sd_nov, sc_sd::sd_dec};
    return fields[month - 1];
}

void add_yearly(const YearBuckets& buckets, db::Cursor& to, std::string_view code, Date date, const Decimal& sqty,
                const Decimal& sval, const Decimal& cval, const Decimal& pqty, const Decimal& pval) {
    namespace sc_to = data::sc_to;
    std::optional<int> k = buckets.bucket_of(date);
    if (!k) return;  // a date in none of the six years counts in no yearly total
    // The code is joined as it comes, so it must have its full stored width or the year would land
    // in the wrong place of the key.
    const std::string key = std::string(code) + buckets.year(*k);
    // A missing record is appended with its key alone; the replace below then adds to the found or
    // the new record alike. Negative figures lower the totals.
    if (!seek_exact(to, sc_to::by_item_year, key)) to.append({{sc_to::to_scode, Value(code)}, {sc_to::to_year, Value(buckets.year(*k))}});
    to.replace({{sc_to::to_sqty, Value((to.number(sc_to::to_sqty) + sqty).round(2))},
                {sc_to::to_sval, Value((to.number(sc_to::to_sval) + sval).round(2))},
                {sc_to::to_cval, Value((to.number(sc_to::to_cval) + cval).round(2))},
                {sc_to::to_pqty, Value((to.number(sc_to::to_pqty) + pqty).round(2))},
                {sc_to::to_pval, Value((to.number(sc_to::to_pval) + pval).round(2))}});
}

// Works the buckets out afresh at each call; a caller with many movements to add can build them
// once and use the other form.
void add_yearly(const Book& c, db::Cursor& to, std::string_view code, Date date, const Decimal& sqty,
                const Decimal& sval, const Decimal& cval, const Decimal& pqty, const Decimal& pval) {
    add_yearly(YearBuckets(c.company()), to, code, date, sqty, sval, cval, pqty, pval);
}

void add_monthly(db::Cursor& sd, std::string_view code, Date date, const Decimal& qty) {
    namespace sc_sd = data::sc_sd;
    // The calendar year of the date, not the financial year add_yearly goes by, and with no limit
    // on how far back it lies.
    const std::string year = text::pad_left(std::to_string(date.year()), 4);
    if (!seek_exact(sd, sc_sd::by_item_year, std::string(code) + year))
        sd.append({{sc_sd::sd_scode, Value(code)}, {sc_sd::sd_year, Value(year)}});
    const std::string_view f = month_field(date.month());
    sd.replace(f, Value((sd.number(f) + qty).round(2)));
}

std::optional<Told> low_stock_message(const Book& c, const db::Cursor& sfc, const db::Cursor& stc) {
    const int mode = c.company().app_sc_low_stock;
    // Mode 1 or below tells nothing. Mode 2 watches the re-order quantity, 3 the minimum and 4
    // both; zero and below zero are told in any mode above 1.
    if (mode <= 1) return std::nullopt;
    const Decimal free = stc.number(sc_st::st_qty_stk) - stc.number(sc_st::st_qty_res);
    const Decimal min = stc.number(sc_st::st_qty_min), ord = stc.number(sc_st::st_qty_ord);
    static const std::string below_min =
        "Quantity in stock (less any reserved) has fallen to or below the minimum quantity.  ";
    static const std::string below_ord =
        "Quantity in stock (less any reserved) has fallen to or below the re-order quantity.  ";
    std::string sentence, title = "Stock quantity low";
    if (free < 0) {
        sentence = "Quantity in stock (less any reserved) is now less than zero!  ";
        title = "WARNING";
    } else if (free.is_zero()) {
        sentence = "Quantity in stock (less any reserved) has now reached zero!  ";
        title = "WARNING";
    } else if (mode == 2 && free <= ord) {
        sentence = below_ord;
    } else if (mode == 3 && free <= min) {
        sentence = below_min;
    } else if (mode == 4 && free <= min) {
        sentence = below_min;
    } else if (mode == 4 && free <= ord) {
        sentence = below_ord;
    } else {
        return std::nullopt;
    }
    return Told{"Item SKU: " + sfc.trimmed(sc_sf::sf_sku) + "\r\nDescription: " + sfc.trimmed(sc_sf::sf_desc) + "\r\n\r\n" +
                    sentence,
                title, frame::Tone::information};
}

std::string item_in_use_text(const Book& c, std::string_view scode) {
    return "Stock item " + text::trim(get_sc_sku(c, scode)) + " is in use by another user or form.";
}

bool hold_item(const Book& c, frame::HeldRecords& held, db::Cursor& stc, Messages& told) {
    // The lock is tried only when there is a record and the table is not locked as a whole. It
    // goes into the caller's `held`, so it outlasts this call.
    if (stc.eof() || stc.table_locked() || held.lock(stc.code(), stc.recno())) return true;
    told.add(item_in_use_text(c, stc.text(sc_st::st_scode)), "Record locked", frame::Tone::exclamation);
    return false;
}

// Takes in the sc_st fields that free_stock, low_stock_message and the costing steps read; a new
// field read there belongs here too.
const std::vector<std::string_view>& movement_item_fields() {
    static const std::vector<std::string_view> fields = {
        sc_st::st_scode,   sc_st::st_control, sc_st::st_pacode,  sc_st::st_qty_stk, sc_st::st_qty_res, sc_st::st_qty_sop,
        sc_st::st_qty_pop, sc_st::st_qty_min, sc_st::st_qty_ord, sc_st::st_tot_val, sc_st::st_tot_cst, sc_st::st_retail,
        sc_st::st_retper,  sc_st::st_cost,    sc_st::st_cstper,  sc_st::st_pcost,   sc_st::st_pdate,   sc_st::st_sdate,
        sc_st::st_uoi};
    return fields;
}

void make_live(const Book& c, db::Cursor& sfc) {
    if (sfc.trimmed(sc_sf::sf_status) != "A") return;
    frame::HeldRecords held(c);
    // One try at the lock: when it is not got the status stays "A" and the caller is not told.
    if (held.lock(sfc, frame::LockWait::once)) sfc.replace(sc_sf::sf_status, Value(std::string()));
}

}  // namespace detail

// Goes by where the open sc_sf and sc_st cursors stand, so the caller must have both on the same
// item. With either not open or at its end, nothing is told.
void sc_low_stock(const Book& c) {
    db::Cursor* sfc = c.data.find("sc_sf");
    db::Cursor* stc = c.data.find("sc_st");
    if (!sfc || !stc || sfc->eof() || stc->eof()) return;
    detail::Messages m(c);
    m.add(detail::low_stock_message(c, *sfc, *stc));
}

}  // namespace acc::stock
