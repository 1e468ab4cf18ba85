// The merge of one stock item into another (sc_join_items), and the registry through
// which the ledgers above stock re-point their rows of the dropped item in its
// transaction.
#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_item.h"
#include "stock/sc_relations.h"

namespace acc::stock {

namespace {

using namespace detail;
namespace sc_to = data::sc_to;
namespace sc_sd = data::sc_sd;
namespace sc_xr = data::sc_xr;
namespace sc_sp = data::sc_sp;
namespace sc_rq = data::sc_rq;
namespace sc_md = data::sc_md;

// Trims the code, then fills it on the left to a width of 8. The same code entered with stray
// spaces gives the same key, so the later test of kept against dropped compares like with like.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

// The mutex guards the list. The list is a vector, not a map, so the calls run in the order their
// owners first registered.
struct Registry {
    std::mutex m;
    std::vector<std::pair<std::string, ItemRepointCall>> calls;
};
// Built on first use, so a registration made while other globals are still being constructed finds
// it ready.
Registry& registry() {
    static Registry r;
    return r;
}
// Copies the calls under the lock and lets the lock go before the merge runs them. A call that
// takes long, or that registers something itself, then doesn't wait on the mutex.
std::vector<ItemRepointCall> registered() {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.m);
    std::vector<ItemRepointCall> v;
    for (auto& [owner, call] : r.calls) v.push_back(call);
    return v;
}

// The records of an order whose key begins with `prefix`, in key order.
std::vector<int64_t> records_under(db::Cursor& cur, const db::IndexOrder& order, const std::string& prefix) {
    // The callers rewrite the field the key is built on. Collecting the record numbers first keeps
    // the scan from running over an index whose entries are moving under it. The cursor is left in
    // this order.
    std::vector<int64_t> recs;
    cur.set_order(order);
    cur.scan_range_fields(prefix, prefix, {}, [&](int64_t rec, const std::vector<Value>&) {
        recs.push_back(rec);
        return true;
    });
    return recs;
}

// A soft lock held by a running window, other than `mine`.
bool held_by_another(db::Cursor& st, std::string_view mine) {
    // With an empty `mine`, a non-empty stamp that is still held counts as another's, the caller's
    // own included. A stamp whose mark is no longer held doesn't block.
    const std::string stamp = text::trim(st.text(sc_st::xx_rlock));
    return !stamp.empty() && stamp != text::trim(mine) && st.mark_held();
}

// An item's data record as it stood under its lock, by field.
class Snapshot {
public:
    // Copies the values out of the cursor, so two records read one after the other through the
    // same cursor can be compared after it has moved on.
    explicit Snapshot(const db::Cursor& cur) {
        const std::vector<Value>& row = cur.record();
        for (size_t i = 0; i < row.size() && i < cur.def().fields.size(); ++i) v_[cur.def().fields[i].name] = row[i];
    }
    // A field name the record doesn't have throws std::out_of_range instead of reading as empty.
    const Value& get(std::string_view f) const { return v_.at(std::string(f)); }
    std::string text(std::string_view f) const { return text_of(get(f)); }
    std::string trimmed(std::string_view f) const { return text::rtrim(text(f)); }
    Decimal number(std::string_view f) const { return amount_of(get(f)); }

private:
    std::map<std::string, Value> v_;
};

// Each empty field of the kept record (in order) takes the next non-empty one of the
// dropped record.
void fill_in_turn(std::vector<db::Assignment>& out, const Snapshot& kept, const Snapshot& dropped,
                  const std::vector<std::string_view>& fields) {
    // Runs on across the kept fields, so a dropped value is used at most once. With kept "A", "",
    // "" and dropped "", "X", "Y", the second field takes X and the third Y. With dropped "X",
    // "Y", "Z" they take X and Y, and Z finds no room.
    size_t next = 0;
    for (std::string_view f : fields) {
        if (!kept.trimmed(f).empty()) continue;
        while (next < fields.size() && dropped.trimmed(fields[next]).empty()) ++next;
        if (next == fields.size()) break;
        out.emplace_back(f, Value(dropped.text(fields[next++])));
    }
}

// The kept item's data record after the merge, from both records as they stand.
std::vector<db::Assignment> merged_item(const Book& c, const Snapshot& k, const Snapshot& d, const std::string& sku,
                                        bool lmerge, bool lupdatelog) {
    std::vector<db::Assignment> out;
    fill_in_turn(out, k, d, {sc_st::st_bin1, sc_st::st_bin2, sc_st::st_bin3});
    // The log is built up in this local through the steps below and assigned once at the end, so
    // the order of the steps is the order in which its parts are added.
    std::string log = k.text(sc_st::st_log);
    if (lupdatelog) log = frame::add_log(c, log, "Stock item " + sku + " merged with this stock item");
    if (lmerge) {
        auto text_if_empty = [&](std::string_view f) {
            if (k.trimmed(f).empty() && !d.trimmed(f).empty()) out.emplace_back(f, Value(d.text(f)));
        };
        // The fields in `with` follow the figure whatever they hold, since they qualify it. With
        // st_retail 0 on the kept item and 12.50 with st_retper 10 on the dropped one, both are
        // taken. The figure alone would be read against the kept item's own st_retper.
        auto number_if_zero = [&](std::string_view f, std::vector<std::string_view> with = {}) {
            if (!k.number(f).is_zero() || d.number(f).is_zero()) return;
            out.emplace_back(f, Value(d.number(f)));
            for (std::string_view w : with) out.push_back({w, d.get(w)});
        };
        text_if_empty(sc_st::st_barcode);
        fill_in_turn(out, k, d, {sc_st::st_extra, sc_st::st_extra2, sc_st::st_extra3, sc_st::st_extra4});
        for (std::string_view f : {sc_st::st_cncode, sc_st::st_hscode, sc_st::st_qty_unt, sc_st::st_sdcode,
                                   sc_st::st_sacode, sc_st::st_pdcode, sc_st::st_pacode})
            text_if_empty(f);
        for (std::string_view f : {sc_st::st_qty_min, sc_st::st_qty_max, sc_st::st_qty_ord, sc_st::st_surchg,
                                   sc_st::st_weight, sc_st::st_solvent, sc_st::st_price1, sc_st::st_price2,
                                   sc_st::st_price3, sc_st::st_price4, sc_st::st_price5})
            number_if_zero(f);
        // The unit of issue is taken while the kept item has the default of 1.
        if (k.number(sc_st::st_uoi) == Decimal(1) && d.number(sc_st::st_uoi) > 0)
            out.emplace_back(sc_st::st_uoi, Value(d.number(sc_st::st_uoi)));
        number_if_zero(sc_st::st_retail, {sc_st::st_retper});
        number_if_zero(sc_st::st_cost, {sc_st::st_cstper});
        number_if_zero(sc_st::st_comm, {sc_st::st_ctype});
        // Trimmed copies decide the case. Empty dropped notes assign nothing, empty kept notes
        // take the dropped text as stored, and otherwise the dropped notes go on a new line below
        // the kept ones.
        const std::string kn = text::trim(k.text(sc_st::st_notes)), dn = text::trim(d.text(sc_st::st_notes));
        if (!dn.empty()) out.emplace_back(sc_st::st_notes, Value(kn.empty() ? d.text(sc_st::st_notes) : kn + "\r\n" + dn));
        const std::string dlog = d.text(sc_st::st_log);
        if (lupdatelog && !text::trim(dlog).empty()) {
            // Trailing blanks and line breaks are cut and one break put back, so the heading
            // starts on its own line without a gap. An empty log gets no leading break.
            std::string own = text::rtrim(log);
            if (!own.empty()) own += "\r\n";
            log = own + "Following entries up to the line are for " + sku + "\r\n" + dlog +
                  (dlog.ends_with("\n") ? "" : "\r\n") + "----------------\r\n";
        }
    }
    // Done whatever lmerge is: the dropped record is deleted afterwards, and its stock and value
    // would go with it. A quantity of 10.25 and one of 4.50 give 14.75.
    for (std::string_view f : {sc_st::st_qty_stk, sc_st::st_qty_res, sc_st::st_qty_sop, sc_st::st_qty_pop,
                               sc_st::st_tot_val, sc_st::st_tot_cst})
        out.push_back({f, Value((k.number(f) + d.number(f)).round(2))});
    // Written even when lupdatelog is false, so a merge leaves at least this entry on the kept
    // item.
    log = frame::add_log(c, log, "Item " + sku + " superceded to this item");
    out.emplace_back(sc_st::st_log, Value(log));
    return out;
}

// Rows of an item-and-year table: the dropped item's rows move to the kept item, a year
// the kept item has already taking their figures into its own row.
void combine_years(db::Cursor& cur, const db::IndexOrder& order, std::string_view item_field, std::string_view year_field,
                   const std::vector<std::string_view>& figures, const std::string& kept, const std::string& dropped) {
    // The kept item's row for each year. If dropped has 5 in 2021 and 3 in 2022, and kept has 10
    // in 2022, the 2021 row is moved, the 2022 row becomes 13 and the dropped 2022 row is deleted.
    std::map<std::string, int64_t> kept_years;
    cur.set_order(order);
    cur.scan_range_fields(kept, kept, {year_field}, [&](int64_t rec, const std::vector<Value>& v) {
        kept_years.emplace(text_of(v[0]), rec);
        return true;
    });
    std::vector<std::string_view> fields{year_field};
    fields.insert(fields.end(), figures.begin(), figures.end());
    struct Row {
        int64_t rec;
        std::vector<Value> v;
    };
    // Read in full before anything is changed, because the changes below touch the item order
    // being scanned. The year is v[0] and the figures follow it, hence the i + 1 in the sum.
    std::vector<Row> rows;
    cur.scan_range_fields(dropped, dropped, fields, [&](int64_t rec, const std::vector<Value>& v) {
        rows.push_back({rec, v});
        return true;
    });
    cur.set_order(db::record_order);
    std::vector<int64_t> moved;
    for (const Row& r : rows) {
        const auto at = kept_years.find(text_of(r.v[0]));
        if (at == kept_years.end()) {
            moved.push_back(r.rec);
            // The moved row now stands for its year, so a second dropped row of that year is added
            // to it instead of becoming a duplicate.
            kept_years.emplace(text_of(r.v[0]), r.rec);
            continue;
        }
        if (!cur.go(at->second)) continue;
        std::vector<db::Assignment> sum;
        for (size_t i = 0; i < figures.size(); ++i)
            sum.push_back({figures[i], Value((cur.number(figures[i]) + amount_of(r.v[i + 1])).round(2))});
        // Written while the cursor is still on the kept row; the next line moves it to the dropped
        // row.
        cur.replace(sum);
        if (cur.go(r.rec)) cur.delete_record();
    }
    // The moved rows change their item code last and in one go. Figures added to them in the loop
    // stay, as only the item field is set here.
    cur.replace_each_at(moved, {{item_field, Value(kept)}});
}

// The dropped item's supplier parts: one record per supplier and part code stays (the
// kept item's, with the later last cost), at most one preferred (the kept item's first).
void merge_parts(db::Cursor& mcc, const std::string& kept, const std::string& dropped) {
    // Supplier and part code together, against the record that stays for them.
    std::map<std::string, int64_t> kept_keys;
    bool preferred = false;
    mcc.set_order(sc_mc::by_item_supplier);
    mcc.scan(kept, [&](db::Cursor& r) {
        kept_keys.emplace(r.text(sc_mc::mc_acode) + r.text(sc_mc::mc_mcode), r.recno());
        preferred = preferred || r.trimmed(sc_mc::mc_pref) == "Y";
        return true;
    });
    const std::vector<int64_t> recs = records_under(mcc, sc_mc::by_item_supplier, dropped);
    mcc.set_order(db::record_order);
    // These fields describe one purchase cost and are copied as a set, so that a cost isn't left
    // beside another's date or currency.
    const std::vector<std::string_view> last = {sc_mc::mc_lcost, sc_mc::mc_clcost, sc_mc::mc_curr,
                                                sc_mc::mc_ldate, sc_mc::mc_ltype, sc_mc::mc_lcode};
    for (int64_t rec : recs) {
        if (!mcc.go(rec)) continue;
        const std::string key = mcc.text(sc_mc::mc_acode) + mcc.text(sc_mc::mc_mcode);
        const auto at = kept_keys.find(key);
        if (at == kept_keys.end()) {
            std::vector<db::Assignment> row{{sc_mc::mc_scode, Value(kept)}};
            // The first preferred record keeps its mark if the kept item had none. Once one is
            // preferred, those moved after it are set to "N".
            if (mcc.trimmed(sc_mc::mc_pref) == "Y") {
                if (preferred) row.emplace_back(sc_mc::mc_pref, Value("N"));
                preferred = true;
            }
            mcc.replace(row);
            // A later dropped record with the same supplier and part is then folded into this one.
            kept_keys.emplace(key, rec);
            continue;
        }
        // The date and the cost fields are taken before the delete and the move to the staying
        // record, after which the cursor no longer shows them.
        const Date ldate = mcc.date(sc_mc::mc_ldate);
        std::vector<db::Assignment> later;
        for (std::string_view f : last) later.push_back({f, mcc.get(f)});
        mcc.delete_record();
        if (!mcc.go(at->second)) continue;
        const Date kdate = mcc.date(sc_mc::mc_ldate);
        // A blank dropped date doesn't win, a blank kept date loses to a dated one, and equal
        // dates leave the kept figures alone.
        if (!ldate.blank() && (kdate.blank() || ldate > kdate)) mcc.replace(later);
    }
}

// The dropped item's special prices, but for the customers the kept item has one for.
void merge_prices(db::Cursor& spc, const std::string& kept, const std::string& dropped) {
    std::map<std::string, bool> customers;
    spc.set_order(sc_sp::by_item_account);
    spc.scan_range_fields(kept, kept, {sc_sp::sp_acode}, [&](int64_t, const std::vector<Value>& v) {
        customers.emplace(text_of(v[0]), true);
        return true;
    });
    // A customer new to the map has the row moved; one already there has it deleted. If kept has a
    // price for A and dropped has prices for A and B, B's row moves and A's goes, whatever the
    // values.
    std::vector<int64_t> moved, doubled;
    spc.scan_range_fields(dropped, dropped, {sc_sp::sp_acode}, [&](int64_t rec, const std::vector<Value>& v) {
        (customers.emplace(text_of(v[0]), true).second ? moved : doubled).push_back(rec);
        return true;
    });
    spc.replace_each_at(moved, {{sc_sp::sp_scode, Value(kept)}});
    spc.set_order(db::record_order);
    for (int64_t rec : doubled)
        if (spc.go(rec)) spc.delete_record();
}

// Links on either side; then none of the kept item to itself.
void merge_links(db::Cursor& xrc, const std::string& kept, const std::string& dropped) {
    std::vector<int64_t> owned, other, own_self;
    // The dropped item may stand on either side of a link, so the table is walked whole and the
    // changes wait until the walk is done.
    xrc.scan_storage({sc_xr::xr_scode, sc_xr::xr_xcode}, [&](int64_t rec, const std::vector<Value>& v) {
        const std::string s = text_of(v[0]), x = text_of(v[1]);
        // The two codes as they would read after the merge. A link from kept to dropped, or the
        // reverse, would become kept to kept, so it is deleted and not re-pointed.
        const std::string s2 = s == dropped ? kept : s, x2 = x == dropped ? kept : x;
        if (s2 == kept && x2 == kept) own_self.push_back(rec);
        else if (s == dropped) owned.push_back(rec);
        else if (x == dropped) other.push_back(rec);
        return true;
    });
    xrc.replace_each_at(owned, {{sc_xr::xr_scode, Value(kept)}});
    xrc.replace_each_at(other, {{sc_xr::xr_xcode, Value(kept)}});
    xrc.set_order(db::record_order);
    for (int64_t rec : own_self)
        if (xrc.go(rec)) xrc.delete_record();
}

}  // namespace

// Registering again under the same owner replaces the call in its old place, so an owner's rows
// are re-pointed once per merge.
void register_item_repoint(const std::string& owner, ItemRepointCall call) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.m);
    for (auto& [name, fn] : r.calls)
        if (name == owner) {
            fn = std::move(call);
            return;
        }
    r.calls.emplace_back(owner, std::move(call));
}

// Walks the table in storage order, so the field needs no index. It is compared at full width with
// the padded code, so it must be stored in that same form. Rows are collected first, then changed.
int64_t repoint_item_rows(db::Cursor& cur, std::string_view field, const ItemRepoint& r) {
    std::vector<int64_t> recs;
    cur.scan_storage({field}, [&](int64_t rec, const std::vector<Value>& v) {
        if (text_of(v[0]) == r.dropped) recs.push_back(rec);
        return true;
    });
    return cur.replace_each_at(recs, {{field, Value(r.kept)}});
}

Result<bool> sc_join_items(const Book& c, std::string_view kept_code, std::string_view dropped_code, bool lmerge,
                           bool lupdatelog, std::string_view stamp) {
    using R = Result<bool>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    const std::string kept = code8(kept_code), dropped = code8(dropped_code);
    if (kept == dropped) return R::refused(merge_text::itself);
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& stc = t.open("sc_st");
    if (!seek_exact(sfc, sc_sf::by_code, kept) || !seek_exact(stc, sc_st::by_code, kept))
        return R::refused(merge_text::kept_no_data);
    // The caller's stamp lets a window that holds the kept item itself run the merge. For the
    // dropped item below no stamp is passed, so even the caller's own window on it refuses.
    if (held_by_another(stc, stamp)) return R::refused(merge_text::kept_in_use);
    const int64_t kept_rec = stc.recno();
    if (!seek_exact(sfc, sc_sf::by_code, dropped) || sfc.trimmed(sc_sf::sf_status) == "S")
        return R::refused(merge_text::dropped_missing);
    const int64_t dropped_sf = sfc.recno();
    // Stays 0 when the dropped item has no data record. The merge of the two data records is then
    // skipped, but the rows in the other tables still move.
    int64_t dropped_rec = 0;
    if (seek_exact(stc, sc_st::by_code, dropped)) {
        if (held_by_another(stc, {})) return R::refused(merge_text::dropped_in_use);
        dropped_rec = stc.recno();
    }

    // Both items' records, before the transaction.
    frame::HeldRecords held(c);
    if (!held.lock("sc_sf", dropped_sf)) return R::refused(merge_text::dropped_in_use);
    std::vector<int64_t> items{kept_rec};
    if (dropped_rec > 0) items.push_back(dropped_rec);
    // Locks are asked for in record order, whichever item is kept. Merging record 40 into 12 and
    // 12 into 40 both ask for 12 first, so neither holds the record the other is waiting for.
    std::sort(items.begin(), items.end());
    if (!held.lock("sc_st", items)) return R::refused(held.refused() == kept_rec ? merge_text::kept_in_use
                                                                                 : merge_text::dropped_in_use);

    // Declared after the held locks, so it is destroyed before them: the locks outlast the
    // transaction on every way out.
    db::Transaction tx(stc.database());
    // Looked at again, because the record could have been deleted between the first seek and the
    // lock.
    if (!sfc.go(dropped_sf) || sfc.deleted()) return R::refused(merge_text::dropped_missing);
    // Read before the delete, since the log entries of the kept item name it.
    const std::string sku = sfc.trimmed(sc_sf::sf_sku);
    sfc.delete_record();
    // Codes that pointed at the dropped item now point at the kept one, so none is left leading to
    // a deleted record.
    sfc.replace_each_at(records_under(sfc, sc_sf::by_alias_target, dropped), {{sc_sf::sf_xcode, Value(kept)}});

    if (dropped_rec > 0) {
        // Both records whole, as they stand under their locks.
        stc.set_order(db::record_order);
        if (!stc.go(dropped_rec)) return R::refused(merge_text::dropped_missing);
        // Fetches the record anew under its lock. The sums are written back as whole figures, so
        // adding to values read earlier would undo a change made in between.
        stc.refresh();
        const Snapshot d(stc);
        if (!stc.go(kept_rec)) return R::refused(merge_text::kept_no_data);
        stc.refresh();
        const Snapshot k(stc);
        // The cursor must stand on the kept record here, which is why its snapshot is the second
        // one taken.
        stc.replace(merged_item(c, k, d, sku, lmerge, lupdatelog));
        if (stc.go(dropped_rec)) stc.delete_record();
    }

    combine_years(t.open("sc_to"), sc_to::by_item_year, sc_to::to_scode, sc_to::to_year,
                  {sc_to::to_sqty, sc_to::to_pqty, sc_to::to_sval, sc_to::to_cval, sc_to::to_pval}, kept, dropped);
    combine_years(t.open("sc_sd"), sc_sd::by_item_year, sc_sd::sd_scode, sc_sd::sd_year,
                  {sc_sd::sd_jan, sc_sd::sd_feb, sc_sd::sd_mar, sc_sd::sd_apr, sc_sd::sd_may, sc_sd::sd_jun,
                   sc_sd::sd_jul, sc_sd::sd_aug, sc_sd::sd_sep, sc_sd::sd_oct, sc_sd::sd_nov, sc_sd::sd_dec},
                  kept, dropped);
    // Tables tested this way may be absent from a set of books; their step is then passed over.
    if (frame::has_table(c.data, "sc_rq")) {
        db::Cursor& rqc = t.open("sc_rq");
        rqc.replace_each_at(records_under(rqc, sc_rq::by_item_date, dropped), {{sc_rq::rq_scode, Value(kept)}});
    }
    merge_parts(t.open("sc_mc"), kept, dropped);
    merge_links(t.open("sc_xr"), kept, dropped);
    if (frame::has_table(c.data, "sc_sp")) merge_prices(t.open("sc_sp"), kept, dropped);
    db::Cursor& moc = t.open("sc_mo");
    // Movements are moved one for one and not combined, so the kept item's history holds those of
    // both items.
    moc.replace_each_at(records_under(moc, sc_mo::by_item_date, dropped), {{sc_mo::mo_scode, Value(kept)}});
    // The movements' change history goes with them.
    if (frame::has_table(c.data, "sc_md")) {
        db::Cursor& mdc = t.open("sc_md");
        mdc.replace_each_at(records_under(mdc, sc_md::by_item, dropped), {{sc_md::md_scode, Value(kept)}});
    }
    // The rows of the ledgers above.
    for (const ItemRepointCall& call : registered()) call(c, ItemRepoint{kept, dropped});
    // Comes after the registered calls, so the stock tables and the ledgers' rows change together.
    // An exception from one of those calls leaves before this line.
    tx.commit();
    return true;
}

}  // namespace acc::stock
