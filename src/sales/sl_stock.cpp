// The stock movements of posted sales documents: the first posting and the re-sync of
// a re-posted edit.
#include "sales/sl_stock.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/sl_records.h"
#include "sales/internal/sl_stock_support.h"
#include "stock/sc_ledger_calls.h"
#include "stock/sc_proc.h"

namespace acc::sales {

namespace {

using namespace detail;
namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace sl_td = data::sl_td;
namespace sl_tc = data::sl_tc;
namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sc_mo = data::sc_mo;
namespace sc_mh = data::sc_mh;

// Codes and names may be stored padded, so a value of nothing but spaces counts as empty here.
bool blank(const std::string& s) { return text::trim(s).empty(); }

std::string stock_locked(const std::string& sku) {
    return "Stock item " + text::trim(sku) + " is locked by another window or user. This lock must be released to continue.";
}

// "Prevent sale": the free stock (in stock less reserved) of the stock-controlled items a
// document moves, read inside its transaction with the items held, before it moves them;
// then the first line whose item it took below 0 (and lower than it was) is refused. What
// the line could have is what the item has left plus the document's own issues of it, as
// the line's check counts it.
class ShortStockGuard {
public:
    // The free stock of the items the document moves (its cost lines' and its header's).
    ShortStockGuard(const Book& c, StockTables& t) : c_(c) {
        // With a setting other than 3 nothing goes into before_, so refusal finds no item short
        // and lets the document stand.
        if (frame::read_setting(t.acst, data::ac_st::sc_short_stock_action).to_int64() != 3) return;
        // The figures are those from before the document, so the guard has to be made before the
        // first movement is written. An item that is unknown or not stock-controlled gives no
        // figure and is not checked afterwards.
        for (const std::string& item : t.items_moved())
            if (std::optional<Decimal> f = free_of(t, item)) before_[item] = *f;
    }
    // The refusal of the document once its movements are written, naming its first line
    // of an item taken short; none when it may stand.
    std::optional<std::string> refusal(StockTables& t) {
        std::map<std::string, Decimal> short_of;  // item: what it has left
        for (const auto& [item, before] : before_) {
            const std::optional<Decimal> after = free_of(t, item);
            // Being below 0 is not enough: an item at -5 that a return of 2 brings to -3 passes,
            // while a sale of 1 that takes it to -6 is refused.
            if (after && *after < 0 && *after < before) short_of[item] = *after;
        }
        if (short_of.empty()) return std::nullopt;
        const std::vector<CostLine> lines = t.cost_lines();
        for (const CostLine& l : lines) {
            const auto it = short_of.find(l.scode);
            if (it == short_of.end() || l.qty <= 0) continue;
            // The item's figure already has the document's issues taken off, so they are added
            // back. With 3 free and lines of 2 and 4, the item is left at -3, and -3 + 2 + 4 gives
            // the 3 that the message names. Lines of 0 or below are not added.
            Decimal available = it->second;
            for (const CostLine& o : lines)
                if (o.scode == l.scode && o.qty > 0) available = r2(available + o.qty);
            const LineRow* line = t.paired_line(l.ident);
            // A cost line without a document line gets its text built in the same layout, the SKU
            // filled to 20 characters and then the description, because short_stock_text cuts at
            // that column.
            const std::string desc = line ? line->desc : text::pad_right(stock::get_sc_sku(c_, l.scode), 20) + l.desc;
            return short_stock_text(c_.formats, desc, available);
        }
        // No line above 0 holds a short item, for instance when an edit drops a return and the
        // goods it brought in go out again. The first short item in code order is then named by
        // its SKU alone.
        const auto& [item, left] = *short_of.begin();
        return short_stock_text(c_.formats, stock::get_sc_sku(c_, item), left);
    }

private:
    static std::optional<Decimal> free_of(StockTables& t, const std::string& item) {
        t.st.set_order(sc_st::by_code);
        if (!t.st.seek_exact(item)) return std::nullopt;
        // The movements are written through the stock calls and not through this cursor, so the
        // record is refreshed before its quantities are read.
        t.st.refresh();
        if (t.st.trimmed(sc_st::st_control) != "Y") return std::nullopt;
        return r2(t.st.number(sc_st::st_qty_stk) - t.st.number(sc_st::st_qty_res));
    }

    const Book& c_;
    std::map<std::string, Decimal> before_;
};

}  // namespace

// The first 20 characters of desc are shown as the code and up to 45 after them as the
// description, so a caller has to pad a shorter code to 20.
std::string short_stock_text(const frame::NumberFormats& formats, std::string_view desc, const Decimal& available) {
    return "Code: " + text::trim(text::left(desc, 20)) + "  Description: " + text::trim(text::substr(desc, 20, 45)) +
           "\r\n\r\nThere is not enough stock, only " +
           text::trim(frame::report_format(formats, Value(available), "999,999,999")) + " items are available.  ";
}

namespace detail {

StockTables::StockTables(const Book& c)
    : t(c),
      th(t.open("sl_th")),
      ac(t.open("sl_ac")),
      td(t.open("sl_td")),
      tc(t.open("sl_tc")),
      sf(t.open("sc_sf")),
      st(t.open("sc_st")),
      mo(t.open("sc_mo")),
      mh(t.open("sc_mh")),
      acst(t.open("ac_st")) {}

// The rows read here belong to this object, whereas those given to use belong to its caller. False
// means there is no such document, and doc is then not filled.
bool StockTables::find_doc(const std::string& code) {
    own_ = DocumentRows::read(t, code);
    if (!own_) return false;
    use(*own_);
    return true;
}

// Only a pointer to the rows is kept: they must outlive this object, and movement references
// written later show up in the caller's rows. The fields of doc are copies, so a later change to
// the header rows does not reach them.
void StockTables::use(DocumentRows& rows) {
    rows_ = &rows;
    const HeaderRow& h = rows.header;
    doc = {};
    doc.rec = h.rec;
    doc.tcode = h.tcode;
    doc.acode = h.acode;
    doc.type = h.type;
    doc.source = h.source;
    doc.date = h.tdate;
    doc.ref = text::rtrim(h.ref);
    doc.href = h.href;
    doc.dcode = h.dcode;
    doc.eddate = h.eddate;
    doc.edtime = h.edtime;
    doc.edwho = h.edwho;
    doc.edcode = h.edcode;
    // The name for the movements is the first line of the alternative address. An address without
    // a line break is taken whole, and a blank first line falls back to the account's name.
    const std::string first = h.altaddr.substr(0, h.altaddr.find_first_of("\r\n"));
    if (!blank(first)) {
        doc.name = first;
    } else {
        ac.set_order(sl_ac::by_code);
        doc.name = ac.seek_exact(doc.acode) ? ac.text(sl_ac::ac_name) : std::string();
    }
}

// Joins the items of the present cost lines with those of the movements already under the header.
// After an edit that swaps item A for item B both are in the set, since A's stock changes as well.
// The set is sorted, which gives hold_items one fixed locking order.
std::set<std::string> StockTables::items_moved() {
    std::set<std::string> items;
    for (const CostLine& l : cost_lines())
        if (!blank(l.scode)) items.insert(l.scode);
    if (!blank(doc.href)) {
        mo.set_order(sc_mo::by_document);
        mo.scan(doc.href, [&](db::Cursor& r) {
            items.insert(r.text(sc_mo::mo_scode));
            return true;
        });
    }
    return items;
}

// A workshop job's invoice moves nothing here, but its debit and credit notes do. A document of
// the source sales_order_stock_moved moves nothing, whatever its kind.
bool moves_stock(const Doc& d) {
    const bool kind_moves = d.type == kind::invoice || d.type == kind::debit_note || d.type == kind::credit_note ||
                            d.type == kind::advice_note_saved;
    if (!kind_moves || d.source == origin::sales_order_stock_moved) return false;
    if (d.source == origin::workshop_job && d.type != kind::debit_note && d.type != kind::credit_note) return false;
    return true;
}

// The header's type follows the kind of document, not the sign of its lines, so one header can
// hold both sales and returns. A saved advice note gets an empty dref.
std::string new_header(const Book& c, StockTables& t) {
    std::string dref;
    if (t.doc.type == kind::invoice) dref = "Invoice " + t.doc.ref;
    else if (t.doc.type == kind::debit_note) dref = "DebNote " + t.doc.ref;
    else if (t.doc.type == kind::credit_note) dref = "CrdNote " + t.doc.ref;
    const bool sent = t.doc.type == kind::invoice || t.doc.type == kind::advice_note_saved;
    return stock::open_document(c, {.dref = dref,
                                    .date = t.doc.date,
                                    .type = sent ? stock::sold : stock::returned_from_customer,
                                    .acode = t.doc.acode,
                                    .dcode = t.doc.dcode,
                                    .tcode = t.doc.tcode,
                                    .source = "SL"});
}

// Writes one movement and then puts its reference in three places: the stored cost line, the
// paired document line and the cost row in memory. The re-sync of a later edit finds the movement
// through that reference. The direction comes in as sale, because a quantity of 0 has no sign to
// go by.
std::string write_movement(const Book& c, StockTables& t, const CostLine& l, const stock::ItemCodeRecord& code,
                           const std::string& href, bool sale, StockEffects& fx, stock::SalesTotals* totals) {
    stock::LineMovement m{.scode = l.scode,
                          .href = href,
                          .acode = t.doc.acode,
                          .name = t.doc.name,
                          .tcode = t.doc.tcode,
                          .source = t.doc.source,
                          .date = t.doc.date,
                          .desc = l.desc,
                          .qty = l.qty,
                          .value = l.value,
                          .cost_price = l.each,
                          .cost_per = l.per,
                          .trace = l.cmeth,
                          .price = 0,
                          .per = 1,
                          .line_value = 0,
                          .code = &code,
                          .totals = totals};
    // An item record already held with the rows is handed on by pointer, so held_items must not
    // change until the movement is written.
    const auto held = t.rows().held_items.find(stock::item_record_key(l.scode));
    if (held != t.rows().held_items.end()) m.item = &held->second;
    // Without a paired document line the movement keeps the price 0, per 1 and line value 0 set
    // above.
    const LineRow* line = t.paired_line(l.ident);
    if (line) {
        m.price = line->each;
        m.per = stock::per_or_one(line->per);
        m.line_value = line->value;
    }
    const frame::Result<stock::Moved> moved = sale ? stock::issue(c, m) : stock::take_back(c, m);
    // The exception leaves the caller's transaction block before its commit, so a document is not
    // posted with one of its movements missing.
    if (!moved) throw std::runtime_error(moved.reason());
    if (moved->low_stock_due) fx.low_stock.push_back(l.scode);
    t.tc.replace_at(l.rec, {{sl_tc::tc_mref, Value(moved->mref)}});
    if (line) t.td.replace_at(line->rec, {{sl_td::td_mref, Value(moved->mref)}});
    for (CostLine& kept : t.rows().costs)
        if (kept.rec == l.rec) kept.mref = moved->mref;
    return moved->mref;
}

void tell_effects(const Book& c, const StockEffects& fx) { stock::sc_tell_low_stock(c, fx.low_stock); }

// The code record of a line's item, as its movement takes it; none when the item is not known.
std::optional<stock::ItemCodeRecord> item_code(StockTables& t, const std::string& scode) {
    if (blank(scode)) return std::nullopt;
    t.sf.set_order(sc_sf::by_code);
    // The narrowing covers just the two fields read below. An archived item still gives a record,
    // with the flag set for the stock calls.
    db::Cursor::Narrow code_only(t.sf, {sc_sf::sf_sku, sc_sf::sf_status});
    if (!t.sf.seek_exact(scode)) return std::nullopt;
    return stock::ItemCodeRecord{.recno = t.sf.recno(),
                           .sku = t.sf.text(sc_sf::sf_sku),
                           .archived = t.sf.trimmed(sc_sf::sf_status) == "A"};
}

// An unknown item gives an empty reference and writes nothing, which the caller must test before
// it counts the movement as kept.
std::string sl_stock_update_new_item(const Book& c, StockTables& t, const CostLine& l, StockEffects& fx) {
    const std::optional<stock::ItemCodeRecord> code = item_code(t, l.scode);
    if (!code) return {};
    return write_movement(c, t, l, *code, t.doc.href, l.qty > 0, fx);
}

// Finds the sc_st records of the items and locks them in one call. An item without such a record
// is passed over, and refused is filled only when false is returned.
bool hold_items(const Book& c, StockTables& t, HeldRecords& held, bool wait, std::string& refused) {
    std::vector<int64_t> records;
    std::vector<std::string> codes;
    t.st.set_order(sc_st::by_code);
    {
        // This block ends the narrowed reading of t.st before the lock, since free_of later reads
        // the control flag and quantities through the same cursor.
        const std::set<std::string> moved = t.items_moved();
        db::Cursor::Narrow keys_only(t.st, {});  // the codes find the records to hold; nothing else is read
        for (const std::string& code : moved)  // in item-code order
            if (t.st.seek_exact(code)) {
                records.push_back(t.st.recno());
                codes.push_back(code);
            }
    }
    if (held.lock(records, wait)) return true;
    // The lock reports a record number; records and codes run in step, so its position gives the
    // item whose SKU the message needs.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i] == held.refused()) refused = stock::get_sc_sku(c, codes[i]);
    return false;
}

void rebuild(const Book& c, StockTables& t, const std::set<std::string>& items, int method) {
    for (const std::string& code : items) {
        t.st.set_order(sc_st::by_code);
        if (t.st.seek_exact(code)) stock::sc_stock_rebalance(c, code, method);
    }
}

}  // namespace detail

// ---- The item locks.

struct SlStockLocks::Impl {
    // The locks belong to held and last as long as the SlStockLocks object, not just for the call
    // of lock.
    Impl(const Book& c, std::string code) : book(c), tcode(std::move(code)), held(c, "sc_st") {}
    Book book;
    std::string tcode;
    HeldRecords held;
};

SlStockLocks::SlStockLocks(const Book& c, std::string_view tcode) : impl_(std::make_unique<Impl>(c, tcode_key(tcode))) {}
// Defined here because the unique_ptr can only destroy Impl where the type is complete.
SlStockLocks::~SlStockLocks() = default;

bool SlStockLocks::lock(bool wait) {
    refused_.clear();
    StockTables t(impl_->book);
    // A document that is not found has nothing to lock, so the answer is true; the stock calls
    // themselves refuse it.
    if (!t.find_doc(impl_->tcode)) return true;
    return hold_items(impl_->book, t, impl_->held, wait, refused_);
}

// ---- Posting.

namespace {

frame::Result<bool> post_stock(const Book& c, StockTables& t) {
    if (!moves_stock(t.doc)) return true;
    // Declared outside the transaction's block, so the items stay locked until the transaction has
    // ended. Locks let go earlier would open the stock to others before it is settled.
    HeldRecords items(c, "sc_st");
    std::string refused;
    // When the caller's rows say that the items are held already, no second lock is tried.
    if (!t.rows().items_held && !hold_items(c, t, items, true, refused))
        return frame::Result<bool>::refused(stock_locked(refused));
    StockEffects fx;
    {
        db::Transaction tx(t.th.database());
        // Made inside the transaction but ahead of the first movement, so that it notes the free
        // stock under the item locks and before this document changes it.
        ShortStockGuard guard(c, t);
        const bool sends = t.doc.type == kind::invoice || t.doc.type == kind::advice_note_saved;
        std::string href;
        Decimal cost;
        stock::SalesTotals totals;  // the items' yearly and monthly sales, written once per item
        for (const CostLine& l : t.cost_lines()) {
            const std::optional<stock::ItemCodeRecord> code = item_code(t, l.scode);
            if (!code) continue;
            // The header is opened at the first line with a known item, so a document without one
            // leaves no empty stock document behind.
            if (href.empty()) href = new_header(c, t);
            // On an invoice a line of 3 or 0 is a sale and one of -2 a return; on a credit note 3
            // is still a sale, but 0 is a return.
            write_movement(c, t, l, *code, href, l.qty.is_zero() ? sends : l.qty > 0, fx, &totals);
            // Only lines that moved count: values of 40.00 and -15.00 give a cost of 25.00, and a
            // line with an unknown item adds nothing.
            cost = r2(cost + l.value);
        }
        // The totals are filled by the movements above, so this has to follow the loop.
        stock::add_sales(c, totals);
        // Checked after all the lines, as a return further down may make up for a sale above it.
        // Returning here skips the commit, which drops the movements and the header.
        if (std::optional<std::string> short_of = guard.refusal(t)) return frame::Result<bool>::refused(*short_of);
        t.th.replace_at(t.doc.rec, {{sl_th::th_cost, Value(cost)}, {sl_th::th_href, Value(href)}});
        tx.commit();
        // The header rows in memory change only after the commit, so a refusal leaves them with
        // their old stock document and cost.
        t.rows().header.href = href;
        t.rows().header.cost = cost;
    }
    tell_effects(c, fx);
    return true;
}

// ---- The re-sync of an edit.

frame::Result<bool> update_stock(const Book& c, StockTables& t) {
    // Workshop notes are left alone here too, although moves_stock lets their first posting
    // through.
    if (t.doc.source == origin::workshop_job || t.doc.source == origin::sales_order_stock_moved) return true;
    // A version without a stock document has no movements to compare with, so each line is posted
    // as new.
    if (blank(t.doc.href)) return post_stock(c, t);

    const int method = static_cast<int>(frame::read_setting(t.acst, data::ac_st::sc_cost_method).to_int64());
    HeldRecords items(c, "sc_st");
    std::string refused;
    if (!hold_items(c, t, items, true, refused)) return frame::Result<bool>::refused(stock_locked(refused));
    // The header, changed only when its lock is had at once.
    HeldRecords header_lock(c, "sc_mh");
    t.mh.set_order(sc_mh::by_href);
    const bool have_header = t.mh.seek_exact(t.doc.href);
    const int64_t mh_rec = have_header ? t.mh.recno() : 0;
    // The lock is not waited for. When another user has the header, the lines are still brought
    // into line and the header keeps its old account, transaction and date. Without a header
    // record no lock is tried.
    const bool header_held = have_header && header_lock.lock({mh_rec}, false);

    StockEffects fx;
    // Items gather here and are rebuilt once at the end, however many of their movements changed.
    std::set<std::string> to_rebuild;
    std::set<std::string> kept;  // the movements the lines end with
    {
        db::Transaction tx(t.th.database());
        ShortStockGuard guard(c, t);
        // The header belongs to the new version (its date too).
        if (header_held) stock::retag_document(c, t.doc.href, t.doc.acode, t.doc.tcode, t.doc.date);
        // The loop works on copies, because unlink and write_movement change the references in the
        // rows while it runs. Lines with neither a movement nor an item have nothing to bring into
        // line and are left out.
        std::vector<CostLine> lines;
        for (const CostLine& l : t.cost_lines())
            if ((!blank(l.mref) || !blank(l.scode)) && lines.size() < 1000) lines.push_back(l);

        auto new_movement = [&](const CostLine& l) {
            const std::string mref = sl_stock_update_new_item(c, t, l, fx);
            // A new movement must be in kept, or the clearing of step 6 would remove it again.
            if (!mref.empty()) kept.insert(mref);
        };
        // Clears the reference in the same three places that write_movement fills. The loop
        // variable kept is a cost row here and hides the set of that name.
        auto unlink = [&](const CostLine& l) {
            if (const LineRow* line = t.paired_line(l.ident)) t.td.replace_at(line->rec, {{sl_td::td_mref, Value(std::string())}});
            t.tc.replace_at(l.rec, {{sl_tc::tc_mref, Value(std::string())}});
            for (CostLine& kept : t.rows().costs)
                if (kept.rec == l.rec) kept.mref.clear();
        };
        auto remove_movement = [&](const std::string& mref) {
            if (std::optional<std::string> item = stock::drop_movement(c, mref, true)) to_rebuild.insert(*item);
        };

        for (const CostLine& l : lines) {
            // A line without a reference is new in this version of the document.
            if (blank(l.mref)) {  // a.
                new_movement(l);
                continue;
            }
            t.mo.set_order(sc_mo::by_mref);
            // The line names a movement that no longer exists, so a fresh one is written and its
            // reference replaces the old one.
            if (!t.mo.seek_exact(l.mref)) {  // b.
                new_movement(l);
                continue;
            }
            // The line lost its item or its quantity: an edit from 5 to 0 takes the movement out
            // and leaves the line without a reference.
            if (blank(l.scode) || l.qty.is_zero()) {  // c.
                remove_movement(l.mref);
                unlink(l);
                continue;
            }
            // The item was changed, say from A to B: A's movement is removed and B gets its own.
            // The unlinking has to come before the new movement, as it would otherwise wipe the
            // new reference.
            if (t.mo.text(sc_mo::mo_scode) != l.scode) {  // d.
                remove_movement(l.mref);
                unlink(l);
                new_movement(l);
                continue;
            }
            Decimal price, per = 1;
            if (const LineRow* line = t.paired_line(l.ident)) {
                price = line->each;
                per = stock::per_or_one(line->per);
            }
            t.mo.set_order(sc_mo::by_mref);
            t.mo.seek_exact(l.mref);
            // Movements carry the opposite sign in quantity. A line of 5 worth 50.00 is stored as
            // quantity -5 and cost 50.00, and a line of -2 worth -20.00 as quantity 2 and cost
            // 20.00.
            const Decimal stored_cost = l.qty > 0 ? l.value : r2(-l.value);
            const bool qty_same = t.mo.number(sc_mo::mo_qty) == r2(-l.qty);
            const bool cost_same = t.mo.number(sc_mo::mo_cost) == stored_cost;
            // Both cases below keep the movement, so it is noted before they part.
            kept.insert(t.mo.text(sc_mo::mo_mref));
            // A cost line worth 0 does not count as a change of cost: with the same quantity and
            // price, a movement stored at 50.00 keeps that cost.
            if (qty_same && (cost_same || l.value.is_zero()) && t.mo.number(sc_mo::mo_price) == price) {  // e.
                // The movement belongs to the new version from now on.
                const frame::Result<bool> redated =
                    stock::hand_over_movement(c, l.mref, t.doc.acode, t.doc.tcode, t.doc.date);
                // An unchanged line asks for a rebuild only when the handing over answers true.
                if (redated && *redated) to_rebuild.insert(l.scode);
                continue;
            }
            // f.
            stock::revise_movement(c, l.mref,
                                   {.scode = l.scode,
                                    .href = t.doc.href,
                                    .acode = t.doc.acode,
                                    .tcode = t.doc.tcode,
                                    .trace = l.cmeth,
                                    .edit_date = t.doc.eddate,
                                    .edit_time = t.doc.edtime,
                                    .edit_who = t.doc.edwho,
                                    .edit_code = t.doc.edcode,
                                    .qty = r2(-l.qty),
                                    .cost = stored_cost,
                                    .cost_price = l.each,
                                    .cost_per = l.per,
                                    .price = price,
                                    .per = per,
                                    .date = t.doc.date});
            // The quantity, cost or price has changed, so the item joins the rebuild that follows
            // all the lines.
            to_rebuild.insert(l.scode);
        }
        // 6. The header's movements no line has any more.
        std::vector<std::pair<std::string, std::string>> gone;  // movement, item
        t.mo.set_order(sc_mo::by_document);
        t.mo.scan(t.doc.href, [&](db::Cursor& r) {
            const int type = static_cast<int>(r.integer(sc_mo::mo_type));
            if (!kept.count(r.text(sc_mo::mo_mref)) && (type == stock::sold || type == stock::returned_from_customer))
                gone.push_back({r.text(sc_mo::mo_mref), r.text(sc_mo::mo_scode)});
            return true;
        });
        t.st.set_order(sc_st::by_code);
        for (const auto& [mref, item] : gone)
            if (t.st.seek_exact(item)) remove_movement(mref);
        // The rebuild comes before the guard's check, so that the free stock is judged on the
        // item's final figures.
        rebuild(c, t, to_rebuild, method);
        // The figures from before still had the old version's movements in them. With 1 free and
        // an old line of 4, an edit to 5 leaves 0 and passes, while one to 6 leaves -1 and is
        // refused.
        if (std::optional<std::string> short_of = guard.refusal(t)) return frame::Result<bool>::refused(*short_of);
        tx.commit();
    }
    tell_effects(c, fx);
    return true;
}

}  // namespace

frame::Result<bool> sl_post_stock(const Book& c, std::string_view ctcode) {
    const std::string code = tcode_key(ctcode);
    StockTables t(c);
    if (!t.find_doc(code)) return frame::Result<bool>::refused("Transaction S" + text::trim(code) + " could not be found?");
    return post_stock(c, t);
}

frame::Result<bool> sl_stock_update(const Book& c, std::string_view ctcode) {
    const std::string code = tcode_key(ctcode);
    StockTables t(c);
    if (!t.find_doc(code)) return frame::Result<bool>::refused("Transaction S" + text::trim(code) + " could not be found?");
    return update_stock(c, t);
}

namespace detail {

// Works on rows the caller has already read, and the new references, header and cost are put into
// those same rows.
frame::Result<bool> sl_post_stock(const Book& c, DocumentRows& rows) {
    // No cost line names an item and the header has no stock document and no cost: the
    // steps would move nothing and write the header as it stands, so none is taken.
    const bool names_item =
        std::any_of(rows.costs.begin(), rows.costs.end(), [](const CostLine& l) { return !blank(l.scode); });
    // A header with a cost goes on even without items: in a document of a kind that moves stock, a
    // th_cost of 12.50 is then written as 0.
    if (!names_item && blank(rows.header.href) && rows.header.cost.is_zero()) return true;
    StockTables t(c);
    t.use(rows);
    return post_stock(c, t);
}

// There is no early way out here, because an edit that lost all its item lines still has old
// movements to remove.
frame::Result<bool> sl_stock_update(const Book& c, DocumentRows& rows) {
    StockTables t(c);
    t.use(rows);
    return update_stock(c, t);
}

}  // namespace detail

}  // namespace acc::sales
