// Quotes and reservations: the activity rule, saving, cancelling and the release of
// expired reservations.
#include "stock/sc_quotes.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "frame/procs/data_access.h"
#include "data/tables_sl.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/internal/sc_list_lookup.h"
#include "stock/sc_item.h"

namespace acc::stock {

namespace {

using namespace detail;
namespace sc_rq = data::sc_rq;

std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

// A field's text without the blanks around it, as text::trim gives it, copying nothing.
std::string_view without_blanks(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    return t;
}

StockQuote read_record(const db::Cursor& r) {
    StockQuote q;
    q.recno = r.recno();
    q.type = static_cast<int>(r.integer(sc_rq::rq_type));
    q.scode = r.text(sc_rq::rq_scode);
    q.acode = r.text(sc_rq::rq_acode);
    q.ref = r.trimmed(sc_rq::rq_ref);
    q.rwho = r.trimmed(sc_rq::rq_rwho);
    q.cwho = r.trimmed(sc_rq::rq_cwho);
    q.ocode = r.text(sc_rq::rq_ocode);
    q.icode = r.text(sc_rq::rq_icode);
    q.price = r.number(sc_rq::rq_price);
    q.prcper = r.number(sc_rq::rq_prcper);
    q.qty = r.number(sc_rq::rq_qty_res);
    q.rdate = r.date(sc_rq::rq_rdate);
    q.udate = r.date(sc_rq::rq_udate);
    q.cdate = r.date(sc_rq::rq_cdate);
    q.rtime = r.trimmed(sc_rq::rq_rtime);
    q.utime = r.trimmed(sc_rq::rq_utime);
    q.ctime = r.trimmed(sc_rq::rq_ctime);
    q.released = r.logical(sc_rq::rq_rlsd);
    return q;
}

std::vector<db::Assignment> made_now(const Book& c, int type, const QuoteEntry& e, const Decimal& qty) {
    const DateTime now = c.now();
    const Decimal per = e.prcper <= Decimal(0) ? Decimal(1) : e.prcper;
    return {{sc_rq::rq_type, Value(Decimal(type))},
            {sc_rq::rq_scode, Value(code8(e.scode))},
            {sc_rq::rq_acode, Value(text::trim(e.acode).empty() ? std::string() : code8(e.acode))},
            {sc_rq::rq_ref, Value(text::left(e.ref, 40))},
            {sc_rq::rq_price, Value(e.price.round(2))},
            {sc_rq::rq_prcper, Value(per.round(2))},
            {sc_rq::rq_qty_res, Value(qty.round(2))},
            {sc_rq::rq_rdate, Value(now.date())},
            {sc_rq::rq_rtime, Value(sc_rq_time(now))},
            {sc_rq::rq_rwho, Value(text::left(text::upper(text::trim(e.rwho)), 6))},
            {sc_rq::rq_udate, Value(e.udate)},
            {sc_rq::rq_utime, Value(text::left(text::trim(e.utime), 5))}};
}

// What a write reads of an item's data record and of a quote or reservation (a wide
// record's other fields are never asked for).
const std::vector<std::string_view>& reserved_field() {
    static const std::vector<std::string_view> f{sc_st::st_qty_res};
    return f;
}
const std::vector<std::string_view>& cancel_fields() {
    static const std::vector<std::string_view> f{sc_rq::rq_type, sc_rq::rq_scode, sc_rq::rq_cwho, sc_rq::rq_rlsd,
                                                 sc_rq::rq_qty_res};
    return f;
}

// The first record of a whole key in an order, read with only `fields` and without
// moving the work area (nor its order): its record number and values; none when missing.
std::optional<std::pair<int64_t, std::vector<Value>>> by_key(db::Cursor& cur, const db::IndexOrder& order,
                                                             const std::string& key,
                                                             const std::vector<std::string_view>& fields) {
    const OrderForReads in_order(cur, order);
    std::optional<std::pair<int64_t, std::vector<Value>>> found;
    cur.read_keys_fields({key}, fields, [&](int64_t recno, const std::vector<Value>& v) {
        found.emplace(recno, v);
        return false;
    });
    return found;
}

// Whether the item of an entry is on file (its code record, whatever its data record):
// its key alone is read.
bool item_on_file(frame::Borrowed& t, const std::string& scode) {
    return !text::trim(scode).empty() && by_key(t.open("sc_sf"), sc_sf::by_code, code8(scode), {sc_sf::sf_scode});
}

// The item's data record (internal code) and its reserved quantity: 0 when it has none.
std::pair<int64_t, Decimal> reserved_of(db::Cursor& stc, const std::string& scode) {
    const auto r = by_key(stc, sc_st::by_code, scode, reserved_field());
    return r ? std::pair<int64_t, Decimal>(r->first, r->second[0].number()) : std::pair<int64_t, Decimal>(0, Decimal());
}

// Live record `recno` read with only `fields`, without moving the work area; none when
// there is none.
std::optional<std::vector<Value>> read_at(db::Cursor& cur, int64_t recno, const std::vector<std::string_view>& fields) {
    std::optional<std::vector<Value>> found;
    cur.scan_storage(fields,
                     [&](int64_t at, const std::vector<Value>& v) {
                         if (at == recno) found = v;
                         return false;
                     },
                     recno);
    return found;
}

// The item's reserved quantity changed by `delta` (rounded to 2 decimals), its data record
// `st_rec` held by the caller and read as it now stands; the work area does not move.
// Gives the quantity written; none when the record was not found.
std::optional<Decimal> change_reserved_at(db::Cursor& stc, int64_t st_rec, const Decimal& delta) {
    const auto v = read_at(stc, st_rec, reserved_field());
    if (!v) return std::nullopt;
    const Decimal now = ((*v)[0].number() + delta).round(2);
    stc.replace_at(st_rec, {{sc_st::st_qty_res, Value(now)}});
    return now;
}

// What a write read of a table before its transaction, and whether it still holds: nothing
// can have changed the table since (no other connection's commit, no write of this one),
// so the read need not be made again inside the transaction.
class ReadBefore {
public:
    explicit ReadBefore(db::Cursor& cur) : db_(cur.database()), table_(cur.code()), stamp_(db_.change_stamp(table_)) {}
    // Another table of the same database read after `earlier` in the same read: its
    // stamp of the other connections' commits (and of the rollbacks) serves for both,
    // and being the older, a commit made in between is seen as a change all the same.
    ReadBefore(db::Cursor& cur, const ReadBefore& earlier)
        : db_(cur.database()), table_(cur.code()), stamp_(earlier.stamp_) {
        stamp_.own = db_.table_writes(table_);
        if (&db_ != &earlier.db_) stamp_ = db_.change_stamp(table_);
    }
    // The table as a stamp kept from an earlier write left it.
    ReadBefore(db::Cursor& cur, const db::Database::ChangeStamp& kept)
        : db_(cur.database()), table_(cur.code()), stamp_(kept) {}
    bool holds() { return db_.unchanged(table_, stamp_); }
    // Whether the table stands as it did when `kept` was taken, by this read's stamp.
    bool same_as(const db::Database::ChangeStamp& kept) const { return stamp_ == kept; }

private:
    db::Database& db_;
    std::string table_;
    db::Database::ChangeStamp stamp_;
};

// As above, `held` the quantity read before the transaction: read again only when the
// table may have changed since.
std::optional<Decimal> change_reserved_at(db::Cursor& stc, int64_t st_rec, ReadBefore& seen, const Decimal& held,
                                          const Decimal& delta) {
    if (!seen.holds()) return change_reserved_at(stc, st_rec, delta);
    const Decimal now = (held + delta).round(2);
    if (!stc.replace_at(st_rec, {{sc_st::st_qty_res, Value(now)}})) return std::nullopt;
    return now;
}

// What this connection's last reservation write left in an item's data record and in the
// reservation's record, each with its table's change stamp taken after the write, before
// the commit. While a stamp stands (no write of this connection to the table since, no
// rollback, no other connection's commit) the record is as written, so the next write on
// it (a reservation cancelled just after it was saved, another reservation of the item)
// need not read it again.
struct LastWritten {
    std::string scode;  // the item's internal code; empty: none kept
    int64_t st_rec = 0;
    Decimal st_qty;
    db::Database::ChangeStamp st_stamp;
    std::optional<StockQuote> record;  // the fields a cancellation reads
    db::Database::ChangeStamp rq_stamp;

    // The item's data record and reserved quantity when kept and still so by `seen`.
    std::optional<std::pair<int64_t, Decimal>> item(std::string_view code, const ReadBefore& seen) const {
        if (scode.empty() || text::rtrim(code) != text::rtrim(scode) || !seen.same_as(st_stamp)) return std::nullopt;
        return std::pair<int64_t, Decimal>(st_rec, st_qty);
    }
    // Kept before the commit: what stands once it has committed.
    void keep_item(db::Cursor& stc, std::string code, int64_t rec, const Decimal& qty) {
        scode = std::move(code);
        st_rec = rec;
        st_qty = qty;
        st_stamp = stc.database().change_stamp(stc.code());
    }
    void keep_quote(db::Cursor& rq, std::optional<StockQuote> q) {
        record = std::move(q);
        if (record) rq_stamp = rq.database().change_stamp(rq.code());
    }
};

// A quote or reservation's fields a cancellation reads, without moving the work area;
// none when there is no live record `recno`.
std::optional<StockQuote> cancel_view(db::Cursor& rq, int64_t recno) {
    const auto v = read_at(rq, recno, cancel_fields());
    if (!v) return std::nullopt;
    StockQuote q;
    q.recno = recno;
    q.type = static_cast<int>((*v)[0].integer());
    q.scode = (*v)[1].text();
    q.cwho = text::rtrim((*v)[2].text());
    q.released = (*v)[3].logical();
    q.qty = (*v)[4].number();
    return q;
}

// Stamps `q` cancelled now by the user in the open transaction `tx` and takes its quantity
// out of the item's data record `st_rec` (0: none; `st_seen` and `st_held` as read before
// the transaction), then commits; what it wrote to the item is kept for the next write.
Result<bool> write_cancel(const Book& c, db::Transaction& tx, db::Cursor& rq, db::Cursor& stc, const StockQuote& q,
                          int64_t st_rec, ReadBefore& st_seen, const Decimal& st_held) {
    using R = Result<bool>;
    if (q.cancelled()) return R::refused(quote_text::already_cancelled);
    const DateTime now = c.now();
    if (!rq.replace_at(q.recno, {{sc_rq::rq_cdate, Value(now.date())},
                                 {sc_rq::rq_ctime, Value(sc_rq_time(now))},
                                 {sc_rq::rq_cwho, Value(text::left(text::trim(c.user), 6))}}))
        return R::refused(quote_text::record_missing);
    LastWritten written;
    if (st_rec)
        if (const std::optional<Decimal> now = change_reserved_at(stc, st_rec, st_seen, st_held, Decimal(0) - q.qty))
            written.keep_item(stc, q.scode, st_rec, *now);
    tx.commit();
    rq.database().state<LastWritten>() = std::move(written);
    return true;
}

// The cancellation of the reservation this connection saved last, from what it wrote:
// its item is locked as kept, and the transaction goes on only when neither table can
// have changed since (nothing is read again). None when it cannot: nothing was written
// and no lock of the item stays.
std::optional<Result<bool>> cancel_as_saved(const Book& c, db::Cursor& rq, db::Cursor& stc, int64_t recno) {
    const LastWritten& last = rq.database().state<LastWritten>();
    if (!last.record || last.record->recno != recno || last.scode.empty() ||
        text::rtrim(last.scode) != text::rtrim(last.record->scode))
        return std::nullopt;
    const StockQuote q = *last.record;
    if (q.type != sc_rq::reservation || q.cancelled() || q.released || q.qty.is_zero()) return std::nullopt;
    const int64_t st_rec = last.st_rec;
    const Decimal st_held = last.st_qty;
    ReadBefore rq_seen(rq, last.rq_stamp), st_seen(stc, last.st_stamp);
    auto unchanged = [&] { return rq_seen.holds() && st_seen.holds(); };
    frame::HeldRecords item(c);
    if (!item.lock("sc_st", st_rec)) {
        if (unchanged()) return Result<bool>::refused(quote_text::item_locked);
        return std::nullopt;
    }
    db::Transaction tx(rq.database());
    if (!unchanged()) return std::nullopt;  // rolled back, having written nothing
    return write_cancel(c, tx, rq, stc, q, st_rec, st_seen, st_held);
}

}  // namespace

bool StockQuote::cancelled() const { return !text::trim(cwho).empty(); }

std::string sc_rq_time(DateTime t) {
    // "HH:MM" of the time of day, as the first five characters of time_text.
    const int secs = t.seconds(), hours = secs / 3600, minutes = secs / 60 % 60;
    if (secs < 0 || hours > 99) return t.time_text().substr(0, 5);
    const char hhmm[5] = {static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10), ':',
                          static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10)};
    return std::string(hhmm, 5);
}

bool sc_rq_active(int type, std::string_view cwho, bool released, Date udate, std::string_view utime, Date today,
                  std::string_view now_time) {
    if (!without_blanks(cwho).empty() || released) return false;
    if (udate.blank()) return type == sc_rq::reservation;
    if (udate != today) return udate > today;
    return without_blanks(utime) >= now_time;
}

bool sc_rq_active(const StockQuote& r, DateTime now) {
    if (r.udate.blank() || r.udate != now.date())  // the time of day is not looked at
        return sc_rq_active(r.type, r.cwho, r.released, r.udate, {}, now.date(), {});
    return sc_rq_active(r.type, r.cwho, r.released, r.udate, r.utime, now.date(), sc_rq_time(now));
}

std::optional<StockQuote> sc_read_quote(const Book& c, int64_t recno) {
    frame::Borrowed t(c);
    db::Cursor& rq = t.open("sc_rq");
    rq.set_order(db::record_order);
    if (recno <= 0 || !rq.go(recno) || rq.deleted()) return std::nullopt;
    return read_record(rq);
}

std::optional<QuoteCustomer> sc_quote_customer(const Book& c, std::string_view code, bool internal) {
    namespace sl_ac = data::sl_ac;
    const std::string key = internal ? code8(code) : text::upper(text::trim(code));
    if (text::trim(key).empty()) return std::nullopt;
    frame::Borrowed t(c);
    db::Cursor* ac = t.try_open("sl_ac");
    if (!ac || !seek_exact(*ac, internal ? sl_ac::by_code : sl_ac::by_number, key)) return std::nullopt;
    return QuoteCustomer{ac->text(sl_ac::ac_acode), ac->trimmed(sl_ac::ac_accno), ac->trimmed(sl_ac::ac_name),
                         text::upper(ac->trimmed("ac_disc"))};
}

std::optional<QuoteItem> sc_quote_item(const Book& c, std::string_view scode, std::string_view band) {
    const std::optional<StockCodeRecord> sf = sc_item_code_record(c, code8(scode));
    if (text::trim(scode).empty() || !sf) return std::nullopt;
    QuoteItem q;
    q.scode = sf->scode;
    q.sku = text::rtrim(sf->sku);
    q.desc = text::rtrim(sf->desc);
    q.archived = sf->archived();
    frame::Borrowed t(c);
    db::Cursor& stc = t.open("sc_st");
    if (!seek_exact(stc, sc_st::by_code, q.scode)) return q;
    q.has_data = true;
    const auto per = [](const Decimal& p) { return p.is_zero() ? Decimal(1) : p; };
    q.retail = (stc.number(sc_st::st_retail) / per(stc.number(sc_st::st_retper))).round(2);
    q.discounted = q.retail;
    if (!text::trim(band).empty()) {
        const std::string sdcode = stc.trimmed(sc_st::st_sdcode);
        const std::optional<DiscountRecord> rec =
            sdcode.empty() ? std::nullopt : sc_discount_record(c, "S", stc.text(sc_st::st_sdcode));
        std::string trace;
        const BandPrice p = sc_get_stock_price(c, stc, rec, text::trim(band), Decimal(1), trace);
        q.discounted = (p.price / per(p.per)).round(2);
    }
    q.cost = costing_or_missing(sc_get_stock_cost(c, q.scode, Decimal(1))).cost.round(2);
    return q;
}

std::optional<QuoteItem> sc_quote_item_typed(const Book& c, std::string_view typed, std::string_view band) {
    const std::string sku = text::upper(text::trim(typed));
    if (sku.empty()) return std::nullopt;
    if (std::optional<StockCodeRecord> sf = sc_item_by_sku(c, sku))
        return sc_quote_item(c, sf->alias() ? sf->xcode : sf->scode, band);
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    t.open("sc_st");
    if (!sc_bar_code(c, sku)) return std::nullopt;
    return sc_quote_item(c, sfc.text(sc_sf::sf_scode), band);
}

Result<int64_t> sc_save_quote(const Book& c, const QuoteEntry& e) {
    using R = Result<int64_t>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(quote_text::view_only);
    if (text::trim(e.scode).empty()) return R::refused(quote_text::no_item);
    frame::Borrowed t(c);
    db::Cursor& rq = t.open("sc_rq");
    db::Transaction tx(rq.database());
    if (!item_on_file(t, e.scode)) return R::refused(quote_text::item_missing);
    rq.append(made_now(c, sc_rq::quote, e, Decimal(0)));
    const int64_t recno = rq.recno();
    tx.commit();
    return recno;
}

Result<int64_t> sc_save_reservation(const Book& c, const QuoteEntry& e) {
    using R = Result<int64_t>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(quote_text::view_only);
    if (text::trim(e.scode).empty()) return R::refused(quote_text::no_item);
    StockQuote held_until;
    held_until.type = sc_rq::reservation;
    held_until.udate = e.udate;
    held_until.utime = text::trim(e.utime);
    if (!sc_rq_active(held_until, c.now())) return R::refused(quote_text::back_dated);
    const Decimal qty = e.qty < Decimal(0) ? Decimal(0) : e.qty;
    frame::Borrowed t(c);
    db::Cursor& rq = t.open("sc_rq");
    db::Cursor& stc = t.open("sc_st");
    const std::string scode = code8(e.scode);
    frame::HeldRecords held(c);
    // The item's quantity and the table's change stamp read in one read transaction,
    // ended before the item is locked; the quantity this connection last wrote to the
    // item is not read again while the table stands as it left it.
    LastWritten& last = rq.database().state<LastWritten>();
    std::optional<db::SharedRead> reads(std::in_place, stc.database());
    ReadBefore st_seen(stc);
    const std::optional<std::pair<int64_t, Decimal>> kept_item = last.item(scode, st_seen);
    const auto [st_rec, st_held] = kept_item ? *kept_item : reserved_of(stc, scode);
    reads.reset();
    if (st_rec && !held.lock("sc_st", st_rec)) return R::refused(quote_text::item_locked);
    db::Transaction tx(rq.database());
    if (!item_on_file(t, e.scode)) return R::refused(quote_text::item_missing);
    rq.append(made_now(c, sc_rq::reservation, e, qty));
    const int64_t recno = rq.recno();
    LastWritten written;
    StockQuote made;  // as stored: the work area stands on what it appended
    made.recno = recno;
    made.type = sc_rq::reservation;
    made.scode = rq.text(sc_rq::rq_scode);
    made.cwho = rq.trimmed(sc_rq::rq_cwho);
    made.released = rq.logical(sc_rq::rq_rlsd);
    made.qty = rq.number(sc_rq::rq_qty_res);
    if (st_rec && !qty.is_zero())
        if (const std::optional<Decimal> now = change_reserved_at(stc, st_rec, st_seen, st_held, qty))
            written.keep_item(stc, scode, st_rec, *now);
    written.keep_quote(rq, std::move(made));
    tx.commit();
    last = std::move(written);
    return recno;
}

Result<bool> sc_cancel_quote(const Book& c, int64_t recno) {
    using R = Result<bool>;
    if (!c.rights().may_delete(company::Area::stock)) return R::refused(quote_text::no_cancel);
    frame::Borrowed t(c);
    db::Cursor& rq = t.open("sc_rq");
    db::Cursor& stc = t.open("sc_st");
    if (recno <= 0) return R::refused(quote_text::record_missing);
    // The record first, then the item: the order of every writer of both.
    frame::HeldRecords held(c);
    if (!held.lock("sc_rq", recno)) {
        if (!cancel_view(rq, recno)) return R::refused(quote_text::record_missing);
        return R::refused(quote_text::record_locked);
    }
    if (std::optional<R> done = cancel_as_saved(c, rq, stc, recno)) return std::move(*done);
    // The record and the item's quantity read in one read transaction, ended before the
    // item is locked; with no item to lock it goes on into the transaction, which keeps
    // its snapshot while nobody has committed since. What this connection last wrote to
    // the item is not read again while its table stands as it left it.
    const LastWritten& last = rq.database().state<LastWritten>();
    std::optional<db::SharedRead> reads(std::in_place, rq.database());
    ReadBefore rq_seen(rq);
    std::optional<StockQuote> q = cancel_view(rq, recno);
    if (!q) return R::refused(quote_text::record_missing);
    const bool takes_back = q->type == sc_rq::reservation && !q->cancelled() && !q->released && !q->qty.is_zero();
    ReadBefore st_seen(stc, rq_seen);
    std::pair<int64_t, Decimal> item_held;
    if (takes_back) {
        const std::optional<std::pair<int64_t, Decimal>> kept_item = last.item(q->scode, st_seen);
        item_held = kept_item ? *kept_item : reserved_of(stc, q->scode);
    }
    const auto [st_rec, st_held] = item_held;
    if (st_rec) {
        reads.reset();
        if (!held.lock("sc_st", st_rec)) return R::refused(quote_text::item_locked);
    }
    db::Transaction tx(rq.database());
    if (!rq_seen.holds()) q = cancel_view(rq, recno);  // read again: changed before it was held
    if (!q) return R::refused(quote_text::record_missing);
    return write_cancel(c, tx, rq, stc, *q, q->released ? 0 : st_rec, st_seen, st_held);
}

Result<int> sc_release_expired_reservations(const Book& c, std::string_view scode) {
    const DateTime now = c.now();
    frame::Borrowed t(c);
    db::Cursor& rq = t.open("sc_rq");
    db::Cursor& stc = t.open("sc_st");
    // The candidates, read without locks: expired reservations still counted.
    std::map<std::string, std::vector<int64_t>> due;  // by item, in key order
    const std::vector<std::string_view> fields{sc_rq::rq_type, sc_rq::rq_cwho, sc_rq::rq_rlsd,
                                               sc_rq::rq_udate, sc_rq::rq_utime, sc_rq::rq_scode};
    auto offer = [&](int64_t recno, const std::vector<Value>& v) {
        StockQuote q;
        q.type = static_cast<int>(v[0].integer());
        q.cwho = v[1].text();
        q.released = v[2].logical();
        q.udate = v[3].date();
        q.utime = text::trim(v[4].text());
        if (q.type == sc_rq::reservation && !sc_rq_active(q, now) && !q.cancelled() && !q.released)
            due[v[5].text()].push_back(recno);
        return true;
    };
    if (text::trim(scode).empty()) {
        // Only the live reservations held until a day and time up to now: those with a
        // date (a blank one holds until cancelled) on or before today.
        const OrderForReads live(rq, sc_rq::by_live_until);
        rq.scan_range_fields("L0", "L" + now.date().dtos() + sc_rq_time(now), fields, offer);
    } else {
        const OrderForReads by_item(rq, sc_rq::by_item_date);
        const std::string key = code8(scode);
        rq.scan_range_fields(key, key, fields, offer);
    }
    if (due.empty()) return 0;

    // Each item's records, then the item; what is held elsewhere waits for a later release.
    frame::HeldRecords held(c);
    std::map<int64_t, int64_t> item_of;  // reservation -> the item's data record (0: none)
    for (const auto& [item, records] : due) {
        int64_t st_rec = 0;
        if (!held.lock("sc_rq", records, frame::LockWait::once)) continue;
        if (seek_exact(stc, sc_st::by_code, item)) {
            st_rec = stc.recno();
            if (!held.lock("sc_st", st_rec, frame::LockWait::once)) continue;
        }
        for (int64_t r : records) item_of[r] = st_rec;
    }
    if (item_of.empty()) return 0;

    db::Transaction tx(rq.database());
    rq.set_order(db::record_order);
    stc.set_order(db::record_order);
    int released = 0;
    for (const auto& [recno, st_rec] : item_of) {
        if (!rq.go(recno) || rq.deleted()) continue;
        rq.refresh();
        StockQuote q = read_record(rq);
        if (q.type != sc_rq::reservation || q.cancelled() || q.released || sc_rq_active(q, now)) continue;
        rq.replace(sc_rq::rq_rlsd, Value(true));
        if (st_rec && !q.qty.is_zero()) change_reserved_at(stc, st_rec, Decimal(0) - q.qty);
        ++released;
    }
    tx.commit();
    return released;
}

}  // namespace acc::stock
