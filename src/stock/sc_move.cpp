// Stock in and out: receipts and issues with their movements, the stock-out at cost,
// the sales totals and the change history of movements.
#include <algorithm>

#include "frame/procs/codes.h"
#include "frame/procs/settings.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/internal/sc_rows.h"
#include "stock/sc_ledger_calls.h"

namespace acc::stock {

using namespace detail;

namespace {

namespace sc_mh = data::sc_mh;
namespace sc_md = data::sc_md;

// The widest quantity a movement holds.
const Decimal max_quantity = Decimal(999'999'999);
// An item's total cost beyond this is worked out afresh from the unit cost.
const Decimal absurd_item_total = Decimal(99'999'999'999LL);

Decimal clamp0(const Decimal& v) { return v < 0 ? Decimal(0) : v; }

// Lowers the other layer column (or both) of an item by a quantity, without trace.
void use_up_layers(db::Cursor& moc, std::string_view code, const Decimal& qty, bool fifo_column, bool lifo_column,
                   LayerUse& use) {
    if (fifo_column) take_layers(moc, code, qty, true, use);
    if (lifo_column) take_layers(moc, code, qty, false, use);
}

// The tables a movement operation works in; the item's data record is read narrowly
// while they are borrowed.
struct MoveTables {
    explicit MoveTables(const Book& c)
        : t(c),
          sfc(t.open("sc_sf")),
          stc(t.open("sc_st")),
          moc(t.open("sc_mo")),
          acst(t.open("ac_st")),
          item_fields(stc, movement_item_fields()) {}
    frame::Borrowed t;
    db::Cursor &sfc, &stc, &moc, &acst;
    db::Cursor::Narrow item_fields;  // ends before the tables are given back
};

}  // namespace

struct MovementBatch::Tables {
    explicit Tables(const Book& c) : move(c), more(c.data), years(c.company()) {}
    MoveTables move;
    frame::Borrowed more;  // the yearly totals, the part records and the stock documents
    YearBuckets years;
};

MovementBatch::MovementBatch(const Book& c) : c_(c) {}
MovementBatch::~MovementBatch() = default;

MovementBatch::Tables& MovementBatch::tables() {
    if (!tables_) tables_ = std::make_unique<Tables>(c_);
    return *tables_;
}

namespace {

// The movement's tables: its batch's, else its own, borrowed now (`own`).
MoveTables& tables_of(const Book& c, const StockMove& m, std::optional<MoveTables>& own) {
    return m.batch ? m.batch->tables().move : own.emplace(c);
}

// Whether the company fills an empty purchase analysis code of an item from its movements.
bool fills_pacode(MoveTables& tb) {
    return text::left(frame::read_setting(tb.acst, data::ac_st::pl_fill_purchase_analysis), 1) == "Y";
}

// The change stamps of the item's two records' tables, taken before a movement first
// reads them: once the item is held and its transaction has begun, a record is read
// again only when its table may have changed since (another connection's commit, a write
// of this one), not on every movement.
struct ItemSeen {
    db::Database::ChangeStamp data, code;
    explicit ItemSeen(MoveTables& tb) : data(tb.stc.database().change_stamp(tb.stc.code())) {
        db::Database& d = tb.sfc.database();
        if (&d == &tb.stc.database()) {
            code = data;
            code.own = d.table_writes(tb.sfc.code());
        } else {
            code = d.change_stamp(tb.sfc.code());
        }
    }
};

bool quantity_fits(const Decimal& q) { return q > 0 && q <= max_quantity; }
const char* const quantity_unfit = "The quantity of a stock movement must be above 0 and fit its field.";

// The item held once the movement's transaction has begun (false: another holder keeps
// it). The transaction takes the write lock inside the reads' snapshot while that is still
// the newest, so the records read before are the committed ones and, the write lock held,
// stay so; the lock is taken before the transaction's first write, and a wait for it gives
// the write lock up meanwhile, so the records read again are those its holder left
// (start_movement). The shared read ends here: nothing reads outside the transaction after.
bool begin_movement(const Book& c, frame::HeldRecords& held, MoveTables& tb, std::optional<db::SharedRead>& reads,
                    Messages& told) {
    reads.reset();
    return hold_item(c, held, tb.stc, told);
}

// The start of a movement's transaction, the item held: the movement's reference taken,
// the item's records read again where they may have changed since they were first read
// (`seen`), an archived item made live, an empty purchase analysis code filled (into
// `item`, the item's changes). Returns the reference.
std::string start_movement(const Book& c, MoveTables& tb, ItemSeen& seen, const std::string& cscode,
                           const std::string& pacode, std::vector<db::Assignment>& item) {
    const std::string mref = frame::get_new_code(c, frame::counter::sc_movement, data::sc_mo::by_mref, sc_mo::mo_mref);
    if (!tb.stc.database().unchanged(tb.stc.code(), seen.data)) tb.stc.refresh_keys();
    const bool on_code = tb.sfc.database().unchanged(tb.sfc.code(), seen.code) ? tb.sfc.found()
                                                                               : seek_exact(tb.sfc, sc_sf::by_code, cscode);
    if (on_code) make_live(c, tb.sfc);
    if (tb.stc.trimmed(sc_st::st_pacode).empty() && !text::trim(pacode).empty() && fills_pacode(tb))
        item.push_back({sc_st::st_pacode, Value(pacode)});
    return mref;
}

// What a receipt books, worked out from the movement as asked: the code in front of a
// long description, the prices' units, the rounded quantity and its cost.
struct Receipt {
    std::string code20, desc;
    Decimal cost_price, cost_per, sell_per, qty, total;
};

// Defaults and the code in front of a long description.
Receipt receipt_of(const StockMove& m) {
    Receipt r;
    r.desc = m.desc;
    if (text::length(m.desc) > 45) {
        r.code20 = text::upper(text::left(m.desc, 20));
        r.desc = text::substr(m.desc, 20, 45);
    }
    r.cost_price = m.cost_price.abs() > movement_cost_price_bound ? Decimal(0) : m.cost_price;
    r.cost_per = per_or_one(m.cost_per);
    if (r.cost_per > 1) r.cost_price = r.cost_price.round(2);
    r.sell_per = per_or_one(m.sell_per);
    r.qty = m.quantity.round(2);
    return r;
}

// The item's two records found, or why not (noted as an error and told).
std::optional<std::string> find_item_records(const Book& c, MoveTables& tb, const std::string& cscode,
                                             Messages& told) {
    if (!seek_exact(tb.sfc, sc_sf::by_code, cscode)) {
        record_error(c, "sc_sf record for item (scode " + text::trim(cscode) + ") not found?", "sc_put_stock");
        return lookup_failed(told, "Stock item (internal ref. " + text::trim(cscode) + ") could not be found?    ");
    }
    const std::string sku = tb.sfc.trimmed(sc_sf::sf_sku);
    if (!seek_exact(tb.stc, sc_st::by_code, cscode)) {
        record_error(c, "sc_st record for item " + sku + " not found?", "sc_put_stock");
        return lookup_failed(told, "Data record for stock item " + sku + " could not be found?    ");
    }
    return std::nullopt;
}

// A receipt from a supplier: the last purchase, what is left on purchase order and the
// retail price the settings let it raise, into `item`.
void note_purchase_on_item(db::Cursor& s, const StockMove& m, const Receipt& r, int retail_update,
                           std::vector<db::Assignment>& item) {
    // The last purchase: a receipt of the latest date comes after the ones before it
    // (its movement number is higher), and only one with a cost gives the last cost,
    // as the rebuild has them.
    const Date pdate = s.date(sc_st::st_pdate);
    if (pdate.blank() || m.date >= pdate) {
        item.push_back({sc_st::st_pdate, Value(m.date)});
        if (r.cost_price > 0) {
            const Decimal st_per = per_or_one(s.number(sc_st::st_cstper));
            const Decimal pcost = st_per == r.cost_per ? r.cost_price : (r.cost_price / r.cost_per * st_per).round(2);
            item.push_back({sc_st::st_pcost, Value(pcost)});
        }
    }
    Decimal pop = s.number(sc_st::st_qty_pop);
    if (!text::trim(m.poref).empty()) pop = (pop - r.qty).round(2);
    item.push_back({sc_st::st_qty_pop, Value(clamp0(pop))});
    const Decimal sell_each = m.sell_price / r.sell_per;
    const Decimal retail_each = s.number(sc_st::st_retail) / per_or_one(s.number(sc_st::st_retper));
    if ((retail_update == 2 && sell_each > retail_each) || (retail_update == 3 && sell_each > 0)) {
        item.push_back({sc_st::st_retail, Value(m.sell_price)});
        item.push_back({sc_st::st_retper, Value(r.sell_per)});
        item.push_back({sc_st::st_pudate, Value(m.date)});
        item.push_back({sc_st::st_putype, Value(Decimal(4))});
    }
}

// A stock-controlled item's quantity, value and cost in stock, into `item`; returns what
// the receipt adds to the open layers (FIFO and LIFO).
Decimal add_to_stock_held(db::Cursor& s, const StockMove& m, const Receipt& r, int method,
                          std::vector<db::Assignment>& item) {
    Decimal layer;
    if (s.trimmed(sc_st::st_control) != "Y") return layer;
    const Decimal& qty = r.qty;
    const Decimal stock = (s.number(sc_st::st_qty_stk) + qty).round(2);
    Decimal value = (s.number(sc_st::st_tot_val) + qty * m.sell_price / r.sell_per).round(2);
    Decimal tot = (s.number(sc_st::st_tot_cst) + r.total).round(2);
    if (method <= lifo) {
        if (stock > qty) {
            layer = qty;
        } else if (stock == qty) {
            layer = qty;
            tot = (stock * r.cost_price / r.cost_per).round(2);
        } else if (stock <= 0) {
            tot = 0;
        } else {
            layer = stock;
            tot = (stock * r.cost_price / r.cost_per).round(2);
        }
    }
    if (stock.is_zero()) value = tot = 0;
    item.push_back({sc_st::st_qty_stk, Value(stock)});
    item.push_back({sc_st::st_tot_val, Value(clamp0(value))});
    item.push_back({sc_st::st_tot_cst, Value(clamp0(tot))});
    return layer;
}

// The movement, its open layers kept by this connection taking the receipt's in their
// places.
void append_receipt(MoveTables& tb, const StockMove& m, const Receipt& r, const std::string& mref,
                    const Decimal& layer) {
    const std::string& cscode = m.cscode;
    keep_open_layers_over(tb.moc, cscode, m.date, layer, layer, [&] {
        tb.moc.append(MovementRow{.mref = mref,
                                  .scode = cscode,
                                  .sku = r.code20.empty() ? tb.sfc.text(sc_sf::sf_sku) : r.code20,
                                  .href = m.href,
                                  .acode = m.code,
                                  .name = m.name,
                                  .date = m.date,
                                  .type = m.type,
                                  .desc = r.desc.empty() ? tb.sfc.text(sc_sf::sf_desc) : r.desc,
                                  .price = m.sell_price,
                                  .per = r.sell_per,
                                  .qty = r.qty,
                                  .qtyfifo = layer,
                                  .qtylifo = layer,
                                  .cost = r.total,
                                  .cost_price = r.cost_price,
                                  .cost_per = r.cost_per,
                                  .trace = m.trace,
                                  .tcode = m.tcode}
                          .row());
    });
}

// receipt_part_source, on the stock documents' table.
int part_source_of(db::Cursor& mhc, std::string_view href) {
    if (text::trim(href).empty() || !seek_exact(mhc, sc_mh::by_href, href) ||
        mhc.integer(sc_mh::mh_type) != received_from_supplier)
        return 4;
    const std::string src = mhc.trimmed(sc_mh::mh_source);
    return src == "PL" ? 3 : src == "PO" ? 2 : 4;
}

// A receipt from a supplier: the year's purchases, and the supplier's part record (made
// when there is none) given the latest cost, when it is not held elsewhere.
void note_purchase_from_supplier(const Book& c, db::Cursor& s, const StockMove& m, const Receipt& r) {
    const std::string& cscode = m.cscode;
    std::optional<frame::Borrowed> own;
    frame::Borrowed& more = m.batch ? m.batch->tables().more : own.emplace(c.data);
    db::Cursor& to = more.open("sc_to");
    if (m.batch) add_yearly(m.batch->tables().years, to, cscode, m.date, 0, 0, 0, r.qty, r.total);
    else add_yearly(c, to, cscode, m.date, 0, 0, 0, r.qty, r.total);
    if (m.skip_mc_update) return;
    db::Cursor& mcc = more.open("sc_mc");
    const int source = m.part_source ? *m.part_source : part_source_of(more.open("sc_mh"), m.href);
    // The part record's date and the fields the receipt writes, compared before writing.
    const db::Cursor::Narrow written(mcc, {sc_mc::mc_lcost, sc_mc::mc_clcost, sc_mc::mc_costper, sc_mc::mc_ldate,
                                           sc_mc::mc_ltype, sc_mc::mc_curr, sc_mc::mc_lcode, sc_mc::mc_retail,
                                           sc_mc::mc_retper});
    bool found = !r.code20.empty() && seek_exact(mcc, sc_mc::by_supplier_part, text::pad_right(m.code, 8) + r.code20);
    if (!found) {
        mcc.set_order(sc_mc::by_item_supplier);
        found = mcc.seek(std::string(cscode) + text::pad_right(m.code, 8));
    }
    if (!found) {
        mcc.append({{sc_mc::mc_scode, Value(cscode)},
                    {sc_mc::mc_acode, Value(m.code)},
                    {sc_mc::mc_retail, Value(m.sell_price)},
                    {sc_mc::mc_retper, Value(r.sell_per)},
                    {sc_mc::mc_lcost, Value(r.cost_price)},
                    {sc_mc::mc_clcost, Value(r.cost_price)},
                    {sc_mc::mc_costper, Value(r.cost_per)},
                    {sc_mc::mc_ldate, Value(m.date)},
                    {sc_mc::mc_ltype, Value(Decimal(source))},
                    {sc_mc::mc_curr, Value(c.company().app_currency)},
                    {sc_mc::mc_minord, Value(Decimal(1))},
                    {sc_mc::mc_uoi, Value(s.number(sc_st::st_uoi))},
                    {sc_mc::mc_pref, Value("N")}});
    }
    const Date ldate = mcc.date(sc_mc::mc_ldate);
    std::optional<frame::HeldRecords> own_hold;
    frame::HeldRecords& part_held = m.parts_held ? *m.parts_held : own_hold.emplace(c);
    if ((ldate.blank() || ldate <= m.date) && part_held.lock(mcc, frame::LockWait::once)) {
        std::vector<db::Assignment> part = {{sc_mc::mc_lcost, Value(r.cost_price)},
                                            {sc_mc::mc_clcost, Value(r.cost_price)},
                                            {sc_mc::mc_costper, Value(r.cost_per)},
                                            {sc_mc::mc_ldate, Value(m.date)},
                                            {sc_mc::mc_ltype, Value(Decimal(source))},
                                            {sc_mc::mc_curr, Value(c.company().app_currency)},
                                            {sc_mc::mc_lcode, Value(std::string())}};
        if (!m.sell_price.is_zero()) {
            part.push_back({sc_mc::mc_retail, Value(m.sell_price)});
            part.push_back({sc_mc::mc_retper, Value(r.sell_per)});
        }
        mcc.replace(part);
    }
}

}  // namespace

int receipt_part_source(const Book& c, std::string_view href) {
    frame::Borrowed t(c.data);
    return part_source_of(t.open("sc_mh"), href);
}

Result<std::string> sc_put_stock(const Book& c, const StockMove& m) {
    using Moved = Result<std::string>;
    Messages told(c);
    if (!quantity_fits(m.quantity)) return Moved::refused(quantity_unfit);
    Receipt r = receipt_of(m);

    // The reads before the movement's transaction share a read transaction, whose snapshot
    // the transaction goes on with when no one has committed since (begin_movement).
    std::optional<db::SharedRead> reads(std::in_place, c.data.database_of("sc_st"));
    std::optional<MoveTables> tables;
    MoveTables& tb = tables_of(c, m, tables);
    // The settings read on the movement's own settings table.
    const int retail_update =
        m.retail_update ? *m.retail_update
                        : static_cast<int>(frame::read_setting(tb.acst, data::ac_st::po_retail_update).to_int64());
    const int method = m.cost_method
                           ? *m.cost_method
                           : static_cast<int>(frame::read_setting(tb.acst, data::ac_st::sc_cost_method).to_int64());
    r.total = (r.qty * r.cost_price / r.cost_per).round(2);

    const std::string cscode = m.cscode;
    ItemSeen seen(tb);
    if (std::optional<std::string> why = find_item_records(c, tb, cscode, told)) return Moved::refused(*why);

    db::Transaction tx(tb.stc.database());
    frame::HeldRecords held(c);
    if (!begin_movement(c, held, tb, reads, told))
        return Moved::refused(item_in_use_text(c, tb.stc.text(sc_st::st_scode)));
    std::vector<db::Assignment> item;
    const std::string mref = start_movement(c, tb, seen, cscode, m.pacode, item);
    db::Cursor& s = tb.stc;
    if (m.type == received_from_supplier) note_purchase_on_item(s, m, r, retail_update, item);
    const Decimal layer = add_to_stock_held(s, m, r, method, item);
    if (!item.empty()) s.replace(item);
    append_receipt(tb, m, r, mref, layer);
    if (m.type == received_from_supplier) note_purchase_from_supplier(c, s, m, r);
    held.release();
    tables.reset();  // own work areas put back inside the transaction: no reads of their own
    tx.commit();
    return mref;
}

Result<std::string> sc_stock_out(const Book& c, const StockMove& m) {
    using Moved = Result<std::string>;
    Messages told(c);
    if (!quantity_fits(m.quantity)) return Moved::refused(quantity_unfit);
    const Decimal cost_per = per_or_one(m.cost_per);
    const Decimal qty = m.quantity.round(2);
    std::optional<db::SharedRead> reads(std::in_place, c.data.database_of("sc_st"));  // as sc_put_stock's
    std::optional<MoveTables> tables;
    MoveTables& tb = tables_of(c, m, tables);
    const Decimal total = (qty * m.cost_price / cost_per).round(2);
    const std::string cscode = m.cscode;
    ItemSeen seen(tb);
    if (!seek_exact(tb.sfc, sc_sf::by_code, cscode))
        return Moved::refused(lookup_failed(told, "Stock item (internal ref. " + text::trim(cscode) + ") could not be found?    "));
    if (!seek_exact(tb.stc, sc_st::by_code, cscode))
        return Moved::refused(
            lookup_failed(told, "Stock item (internal ref. " + text::trim(cscode) + ") details could not be found?    "));
    db::Transaction tx(tb.stc.database());
    frame::HeldRecords held(c);
    if (!begin_movement(c, held, tb, reads, told))
        return Moved::refused(item_in_use_text(c, tb.stc.text(sc_st::st_scode)));
    std::vector<db::Assignment> item;
    const std::string mref = start_movement(c, tb, seen, cscode, m.pacode, item);
    db::Cursor& s = tb.stc;
    const Decimal in_hand = s.number(sc_st::st_qty_stk);
    if (s.trimmed(sc_st::st_control) == "Y") {
        const Decimal stock = (in_hand - qty).round(2);
        const Decimal retail_each = s.number(sc_st::st_retail) / per_or_one(s.number(sc_st::st_retper));
        Decimal value = clamp0((s.number(sc_st::st_tot_val) - qty * retail_each).round(2));
        Decimal tot = clamp0((s.number(sc_st::st_tot_cst) - total).round(2));
        if (stock.is_zero()) value = tot = 0;
        item.push_back({sc_st::st_qty_stk, Value(stock)});
        item.push_back({sc_st::st_tot_val, Value(value)});
        item.push_back({sc_st::st_tot_cst, Value(tot)});
    }
    if (!item.empty()) s.replace(item);
    if (s.trimmed(sc_st::st_control) == "Y") told.add(low_stock_message(c, tb.sfc, s));
    // The movement out holds no layer: the item's open layers stay as they were.
    keep_open_layers_over(tb.moc, cscode, m.date, Decimal(0), Decimal(0), [&] {
        tb.moc.append(MovementRow{.mref = mref,
                                  .scode = cscode,
                                  .sku = tb.sfc.text(sc_sf::sf_sku),
                                  .href = m.href,
                                  .acode = m.code,
                                  .date = m.date,
                                  .type = m.type,
                                  .desc = tb.sfc.text(sc_sf::sf_desc),
                                  .price = m.sell_price,
                                  .per = per_or_one(m.sell_per),
                                  .qty = -qty,
                                  .cost = total,
                                  .cost_price = m.cost_price,
                                  .cost_per = cost_per,
                                  .trace = m.trace,
                                  .tcode = m.tcode}
                          .row());
    });
    LayerUse use;
    use_up_layers(tb.moc, cscode, qty, true, true, use);
    use.write(tb.moc);
    held.release();
    tables.reset();  // own work areas put back inside the transaction: no reads of their own
    tx.commit();
    return mref;
}

Result<Costing> sc_get_stock(const Book& c, std::string_view cscode, const Decimal& qty_in, std::string_view ccontrol,
                             std::optional<int> method_in) {
    using Taken = Result<Costing>;
    Costing out;
    Messages told(c);
    const int method = choose_method(c, method_in, out.trace);
    const Decimal qty = qty_in.round(2);
    MoveTables tb(c);
    frame::Borrowed more(c.data);
    db::Cursor& mcc = more.open("sc_mc");
    if (!seek_exact(tb.sfc, sc_sf::by_code, cscode)) {
        record_error(c, "sc_sf record for item scode " + text::trim(cscode) + " not found?", "sc_get_stock");
        return Taken::refused(lookup_failed(told, "Stock item record not found?\r\nSuggest you reindex as soon as possible.    "));
    }
    const std::string sku = tb.sfc.trimmed(sc_sf::sf_sku);
    if (!seek_exact(tb.stc, sc_st::by_code, cscode)) {
        record_error(c, "sc_st record for item " + sku + " not found?", "sc_get_stock");
        return Taken::refused(lookup_failed(told, "Stock item data record not found?\r\nSuggest you reindex as soon as possible.    "));
    }
    db::Cursor& s = tb.stc;
    const std::string control = ccontrol.empty() ? s.trimmed(sc_st::st_control) : std::string(ccontrol);
    if (control != "Y") {
        out.cost = list_step(s, qty, out.trace);
        db::Transaction tx(s.database());
        if (seek_exact(tb.sfc, sc_sf::by_code, cscode)) make_live(c, tb.sfc);
        tx.commit();
    } else if (qty > 0) {
        frame::HeldRecords held(c);
        if (!held.lock(s)) throw db::DbError(db::err_record_in_use, item_in_use_text(c, cscode));
        db::Transaction tx(s.database());
        if (seek_exact(tb.sfc, sc_sf::by_code, cscode)) make_live(c, tb.sfc);
        const Decimal in_hand = s.number(sc_st::st_qty_stk);
        LayerUse use;
        out.cost = run_chain(tb.moc, mcc, s, cscode, qty, method, &use, out.trace);
        const Decimal stock = (in_hand - qty).round(2);
        const Decimal old_tot = s.number(sc_st::st_tot_cst);
        Decimal tot = old_tot.abs() > absurd_item_total ? out.cost / qty * stock : (old_tot - out.cost).round(2);
        const Decimal retail_each = s.number(sc_st::st_retail) / per_or_one(s.number(sc_st::st_retper));
        Decimal value = clamp0((s.number(sc_st::st_tot_val) - qty * retail_each).round(2));
        tot = clamp0(tot.round(2));
        if (stock.is_zero()) value = tot = 0;
        s.replace({{sc_st::st_qty_stk, Value(stock)}, {sc_st::st_tot_val, Value(value)}, {sc_st::st_tot_cst, Value(tot)}});
        // The other layer column goes down by the same quantity, so that both stay whole.
        use_up_layers(tb.moc, cscode, qty, method != fifo, method != lifo, use);
        use.write(tb.moc);
        held.release();
        tx.commit();
        seek_exact(tb.sfc, sc_sf::by_code, cscode);
        told.add(low_stock_message(c, tb.sfc, s));
    }
    if (out.cost.is_zero()) out.trace += "Z";
    return out;
}

void sc_stock_sales(const Book& c, std::string_view cscode, Date date, const Decimal& qty, const Decimal& value,
                    const Decimal& cost) {
    MoveTables tb(c);
    frame::Borrowed more(c.data);
    db::Cursor& to = more.open("sc_to");
    db::Cursor& sd = more.open("sc_sd");
    frame::HeldRecords held(c);
    if (seek_exact(tb.stc, sc_st::by_code, cscode) && !held.lock(tb.stc))
        throw db::DbError(db::err_record_in_use, item_in_use_text(c, cscode));
    db::Transaction tx(tb.stc.database());
    if (seek_exact(tb.sfc, sc_sf::by_code, cscode)) make_live(c, tb.sfc);
    add_sale(c, to, sd, cscode, date, qty, value, cost);
    held.release();
    tx.commit();
}

namespace detail {
namespace {
// A sale's cost as the yearly totals count it: none when absurd.
Decimal counted_cost(const Decimal& cost) { return cost.abs() < absurd_cost ? cost : Decimal(0); }
// A sale with its cost as counted.
void write_sale(const YearBuckets& years, db::Cursor& to, db::Cursor& sd, std::string_view code, Date date,
                const Decimal& qty, const Decimal& value, const Decimal& counted) {
    add_yearly(years, to, code, date, qty, value, counted, 0, 0);
    if (!date.blank()) add_monthly(sd, code, date, qty);
}
}  // namespace

void add_sale(const Book& c, db::Cursor& to, db::Cursor& sd, std::string_view code, Date date, const Decimal& qty,
              const Decimal& value, const Decimal& cost) {
    write_sale(YearBuckets(c.company()), to, sd, code, date, qty, value, counted_cost(cost));
}
}  // namespace detail

void SalesTotals::add(std::string_view scode, Date date, const Decimal& qty, const Decimal& value, const Decimal& cost) {
    auto it = std::find_if(sales_.begin(), sales_.end(), [&](const Sale& s) { return s.scode == scode && s.date == date; });
    if (it == sales_.end()) it = sales_.insert(sales_.end(), Sale{std::string(scode), date, {}, {}, {}});
    it->qty = it->qty + qty;
    it->value = it->value + value;
    it->cost = it->cost + detail::counted_cost(cost);
}

void add_sales(const Book& c, const SalesTotals& totals) {
    if (totals.sales().empty()) return;
    frame::Borrowed t(c);
    db::Cursor& to = t.open("sc_to");
    db::Cursor& sd = t.open("sc_sd");
    const detail::YearBuckets years(c.company());
    db::Transaction tx(to.database());
    for (const SalesTotals::Sale& s : totals.sales())
        detail::write_sale(years, to, sd, s.scode, s.date, s.qty, s.value, s.cost);
    tx.commit();
}

bool sc_record_change(const Book& c, db::Cursor& moc, std::string_view ctype, std::string_view m_edcode) {
    frame::Borrowed tables(c.data);
    db::Cursor& mdc = tables.open("sc_md");
    static constexpr std::pair<std::string_view, std::string_view> copied[] = {
        {sc_md::md_scode, sc_mo::mo_scode}, {sc_md::md_mref, sc_mo::mo_mref},       {sc_md::md_href, sc_mo::mo_href},
        {sc_md::md_acode, sc_mo::mo_acode}, {sc_md::md_name, sc_mo::mo_name},       {sc_md::md_date, sc_mo::mo_date},
        {sc_md::md_type, sc_mo::mo_type},   {sc_md::md_sku, sc_mo::mo_sku},         {sc_md::md_desc, sc_mo::mo_desc},
        {sc_md::md_price, sc_mo::mo_price}, {sc_md::md_per, sc_mo::mo_per},         {sc_md::md_qty, sc_mo::mo_qty},
        {sc_md::md_qtyfifo, sc_mo::mo_qtyfifo}, {sc_md::md_qtylifo, sc_mo::mo_qtylifo}, {sc_md::md_cost, sc_mo::mo_cost},
        {sc_md::md_cstprc, sc_mo::mo_cstprc}, {sc_md::md_cstper, sc_mo::mo_cstper}, {sc_md::md_auth_by, sc_mo::mo_auth_by},
        {sc_md::md_auth_on, sc_mo::mo_auth_on}};
    std::vector<db::Assignment> v;
    for (const auto& [to, from] : copied) v.push_back({to, moc.get(from)});
    v.push_back({sc_md::md_action, Value(ctype)});
    v.push_back({sc_md::md_edcode, Value(m_edcode)});
    if (ctype == "E") {
        v.push_back({sc_md::md_eddate, moc.get(sc_mo::mo_eddate)});
        v.push_back({sc_md::md_edtime, moc.get(sc_mo::mo_edtime)});
        v.push_back({sc_md::md_edwho, moc.get(sc_mo::mo_edwho)});
    } else {
        const DateTime now = c.now();
        v.push_back({sc_md::md_eddate, Value(now.date())});
        v.push_back({sc_md::md_edtime, Value(now.time_text())});
        v.push_back({sc_md::md_edwho, Value(text::left(c.user, 6))});
    }
    mdc.append(v);
    c.data.select(moc.alias());
    return true;
}

}  // namespace acc::stock
