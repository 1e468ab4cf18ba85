// Costing a quantity of an item by the valuation method: the five steps, the fixed
// fallback chains and the trace letters.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"

namespace acc::stock {

namespace detail {

namespace {
bool out_of_range(const Decimal& v) { return v < 0 || v > cost_bound; }
}  // namespace

namespace {

// The open layers of an item in one column as this connection last left them through
// take_layers and LayerUse::write: the first of them in the column's order (all of them
// when `complete`), each above 0.
struct KeptLayers {
    std::vector<OpenLayer> layers;
    bool complete = false;
};

// Whether a layer comes before another in the column's walk: FIFO by date, then record,
// LIFO the other way round.
bool walked_before(const OpenLayer& a, const OpenLayer& b, bool fifo) {
    if (a.date != b.date) return fifo ? a.date < b.date : b.date < a.date;
    return fifo ? a.recno < b.recno : b.recno < a.recno;
}
// The layers kept, by item and column, and the movements' change stamp they stand for:
// while it holds (no write to the movements through this connection but those that keep
// the sets in step, no rollback, no other connection's commit) they stand for the stored
// ones, and a walk they cannot answer reads the table; once it does not, they all go.
struct OpenLayerMemo {
    db::Database::ChangeStamp stamp;
    std::map<std::string, KeptLayers, std::less<>> sets;
};
// Sets kept at most: both columns of the items of a large document.
constexpr size_t kept_layer_sets = 2048;
// The layers kept of one item's column: walks take from the front, so the first few serve.
constexpr size_t kept_layers_most = 8;

void keep_first(std::vector<OpenLayer>& layers, bool& complete) {
    if (layers.size() <= kept_layers_most) return;
    layers.resize(kept_layers_most);
    complete = false;
}

std::string set_key(std::string_view from, bool fifo) {
    std::string key(from);
    key += fifo ? 'F' : 'L';
    return key;
}

// The sets kept, none left when the movements may have changed since they were in step.
OpenLayerMemo& memo_in_step(db::Cursor& moc) {
    db::Database& d = moc.database();
    OpenLayerMemo& memo = d.state<OpenLayerMemo>();
    if (!memo.sets.empty() && !d.unchanged(moc.code(), memo.stamp)) memo.sets.clear();
    return memo;
}

KeptLayers* kept_layers(db::Cursor& moc, std::string_view from, bool fifo) {
    OpenLayerMemo& memo = memo_in_step(moc);
    if (memo.sets.empty()) return nullptr;
    auto it = memo.sets.find(set_key(from, fifo));
    return it == memo.sets.end() ? nullptr : &it->second;
}

void keep_layers(db::Cursor& moc, const LayerUse::Left& left) {
    OpenLayerMemo& memo = memo_in_step(moc);
    if (memo.sets.size() >= kept_layer_sets) memo.sets.clear();
    KeptLayers& k = memo.sets[set_key(left.from, left.fifo)];
    k.layers = left.layers;
    k.complete = left.complete;
    keep_first(k.layers, k.complete);
    memo.stamp = moc.database().change_stamp(moc.code());
}

// A write of one item's movements alone (`from`: its open-layer key prefix), watched: the
// sets kept of the other items that stood before it stand after it, when it is all that
// was written to the movements meanwhile, within one hold of the write lock (nobody else
// commits) and with nothing undone. So the layers of a document's items stay known while
// its lines' movements are written one after the other. The item's own sets, as they
// stood, are the caller's to bring up to date once the write is kept in step.
class ItemWrite {
public:
    ItemWrite(db::Cursor& moc, std::string_view from)
        : moc_(moc), memo_(memo_in_step(moc)), hold_(moc.database().write_hold()),
          rollbacks_(moc.database().rollbacks()), writes_(moc.database().table_writes(moc.code())),
          fifo(kept_layers(moc, from, true)), lifo(kept_layers(moc, from, false)) {}

    // After the write, `writes` writes to the movements (any number when not given): true
    // when the sets are kept in step with it.
    bool in_step(std::optional<uint64_t> writes = std::nullopt) {
        db::Database& d = moc_.database();
        if (hold_ == 0 || d.write_hold() != hold_ || d.rollbacks() != rollbacks_) return false;
        if (writes && d.table_writes(moc_.code()) != writes_ + *writes) return false;
        memo_.stamp = d.change_stamp(moc_.code());
        return true;
    }
    // The item's own sets go (taken again by a walk that allows it).
    void drop_own() {
        for (KeptLayers* k : {fifo, lifo})
            if (k)
                for (auto it = memo_.sets.begin(); it != memo_.sets.end(); ++it)
                    if (&it->second == k) {
                        memo_.sets.erase(it);
                        break;
                    }
        fifo = lifo = nullptr;
    }

private:
    db::Cursor& moc_;
    OpenLayerMemo& memo_;
    uint64_t hold_, rollbacks_, writes_;

public:
    KeptLayers *fifo, *lifo;  // the item's sets as they stood before the write
};

// The item whose layers a use of them lowers (the walks of one item): empty when the use
// tells none, or more than one.
std::string_view item_of(const LayerUse& use) {
    if (use.left.empty()) return {};
    for (const LayerUse::Left& l : use.left)
        if (l.from != use.left.front().from) return {};
    return use.left.front().from;
}

}  // namespace

void LayerUse::write(db::Cursor& moc) const {
    const uint64_t writes_before = moc.database().table_writes(moc.code());
    const std::string_view item = item_of(*this);
    std::optional<ItemWrite> watched;
    if (!item.empty()) watched.emplace(moc, item);
    bool all_written = true;
    // What each movement's layers become (a column left out stays as it is), by record,
    // then one write for all the movements that become the same: a walk mostly empties
    // layers.
    struct Layers {
        int64_t recno;
        const Decimal *fifo, *lifo;
        bool same(const Layers& o) const {
            auto equal = [](const Decimal* a, const Decimal* b) { return a == nullptr ? b == nullptr : b && *a == *b; };
            return equal(fifo, o.fifo) && equal(lifo, o.lifo);
        }
    };
    std::vector<Layers> rows;
    rows.reserve(fifo.size() + lifo.size());
    for (const auto& [recno, layer] : fifo) rows.push_back({recno, &layer, nullptr});
    for (const auto& [recno, layer] : lifo) rows.push_back({recno, nullptr, &layer});
    std::stable_sort(rows.begin(), rows.end(), [](const Layers& a, const Layers& b) { return a.recno < b.recno; });
    size_t n = 0;
    for (const Layers& r : rows) {
        if (n > 0 && rows[n - 1].recno == r.recno) {
            if (r.fifo) rows[n - 1].fifo = r.fifo;
            if (r.lifo) rows[n - 1].lifo = r.lifo;
        } else {
            rows[n++] = r;
        }
    }
    rows.resize(n);
    std::vector<bool> written(n);
    std::vector<int64_t> recnos;
    for (size_t i = 0; i < n; ++i) {
        if (written[i]) continue;
        recnos.assign(1, rows[i].recno);
        for (size_t k = i + 1; k < n; ++k)
            if (!written[k] && rows[k].same(rows[i])) {
                recnos.push_back(rows[k].recno);
                written[k] = true;
            }
        std::vector<db::Assignment> values;
        if (rows[i].fifo) values.push_back({sc_mo::mo_qtyfifo, Value(*rows[i].fifo)});
        if (rows[i].lifo) values.push_back({sc_mo::mo_qtylifo, Value(*rows[i].lifo)});
        if (recnos.size() == 1) all_written = moc.replace_at(recnos.front(), values) && all_written;
        else all_written = moc.replace_each_at(recnos, values) == static_cast<int64_t>(recnos.size()) && all_written;
    }
    // The other items' layers stand; the item's own are those the walks leave.
    if (watched && watched->in_step()) watched->drop_own();
    // The walks' open layers as written now, for the next walks of them; a walk made
    // before some other write to the movements, or whose layers were not all written as
    // taken, leaves nothing to keep.
    if (!all_written) return;
    for (const Left& l : left)
        if (l.writes == writes_before && (l.fifo ? fifo : lifo) == l.taken) keep_layers(moc, l);
}

namespace {

// One walk over an item's layers, in the order it visits them, taking `qty`; costed, it
// adds up what the layers taken cost.
struct LayerWalk {
    const Decimal& qty;
    bool costed = true;
    Decimal got, cost;
    std::vector<std::pair<int64_t, Decimal>> taken;  // movements whose layer goes down, and to what
    // Takes what it needs of one movement's layer; false once the quantity is made up.
    bool visit(int64_t recno, const Decimal& layer, const Decimal& price, const Decimal& per_in) {
        if (layer > 0) {
            const Decimal needed = qty - got;
            const Decimal& used = layer > needed ? needed : layer;
            if (costed) cost = cost + used * price / per_or_one(per_in);
            if (layer > needed) {
                taken.push_back({recno, (layer - needed).round(2)});
                got = qty;
            } else {
                got = (got + layer).round(2);
                taken.push_back({recno, Decimal(0)});
            }
        }
        return got < qty;
    }
};

}  // namespace

std::string open_layers(std::string_view code) { return text::pad_right(code, 8) + "0"; }

void walk_open_layers(db::Cursor& moc, std::string_view code, bool fifo, const std::vector<std::string_view>& more,
                      const std::function<bool(int64_t, const std::vector<Value>&)>& fn) {
    const std::string open = open_layers(code);
    std::vector<std::string_view> fields{fifo ? sc_mo::mo_qtyfifo : sc_mo::mo_qtylifo};
    fields.insert(fields.end(), more.begin(), more.end());
    // FIFO oldest first, LIFO newest first, in one read of the few fields the walk needs.
    moc.set_order(fifo ? sc_mo::by_open_fifo : sc_mo::by_open_lifo);
    moc.scan_range_fields(open, open, fields, fn, !fifo);
}

Decimal layer_step(db::Cursor& moc, std::string_view code, const Decimal& qty, bool fifo, LayerUse* use, std::string* trace,
                   Decimal* covered) {
    if (trace) *trace += fifo ? "I" : "J";
    LayerWalk walk{qty, true, {}, {}, {}};
    // Only the movements that still hold a layer are visited, in the column's order.
    if (qty > 0)
        walk_open_layers(moc, code, fifo, {sc_mo::mo_cstprc, sc_mo::mo_cstper}, [&](int64_t recno, const std::vector<Value>& v) {
            return walk.visit(recno, v[0].number(), v[1].number(), v[2].number());
        });
    Decimal& cost = walk.cost;
    if (use) (fifo ? use->fifo : use->lifo) = std::move(walk.taken);
    if (covered) *covered = walk.got;
    if (out_of_range(cost)) {
        cost = 0;
        if (trace) *trace += "R";
    }
    return cost;
}

namespace {
Decimal avco_of(const Decimal& stock, const Decimal& tot_cst, const Decimal& qty, std::string& trace) {
    trace += "K";
    if (stock.is_zero()) return 0;
    Decimal cost = tot_cst * qty / stock;
    if (out_of_range(cost)) {
        trace += "R";
        cost = 0;
    }
    return cost;
}
Decimal list_of(const Decimal& list, const Decimal& per, const Decimal& qty, std::string& trace) {
    trace += "C";
    Decimal cost = list * qty / per_or_one(per);
    if (out_of_range(cost)) {
        trace += "R";
        cost = 0;
    }
    return cost;
}
}  // namespace

Decimal avco_step(const db::Cursor& stc, const Decimal& qty, std::string& trace) {
    return avco_of(stc.number(sc_st::st_qty_stk), stc.number(sc_st::st_tot_cst), qty, trace);
}

Decimal list_step(const db::Cursor& stc, const Decimal& qty, std::string& trace) {
    return list_of(stc.number(sc_st::st_cost), stc.number(sc_st::st_cstper), qty, trace);
}

Decimal avco_step(const ItemCostFigures& st, const Decimal& qty, std::string& trace) {
    return avco_of(st.qty_stk, st.tot_cst, qty, trace);
}

Decimal list_step(const ItemCostFigures& st, const Decimal& qty, std::string& trace) {
    return list_of(st.cost, st.cstper, qty, trace);
}

void LastReceipt::offer(int type, const Decimal& qty, const Decimal& cstprc, const Decimal& cstper, Date date,
                        std::string_view mref) {
    if (type != received_from_supplier || qty <= 0 || cstprc <= 0) return;
    const std::string key = text::pad_left(text::trim(mref), 8);
    if (found_ && (date < date_ || (date == date_ && key < mref_))) return;
    found_ = true;
    date_ = date;
    mref_ = key;
    price_ = cstprc;
    per_ = per_or_one(cstper);
}

Decimal last_step(db::Cursor& moc, db::Cursor& mcc, std::string_view code, const Decimal& qty, std::string& trace) {
    trace += "A";
    Decimal cost;
    // The last receipt from a supplier with a positive cost (a return never counts): newest
    // first, every receipt of the latest date offered.
    LastReceipt last;
    static const std::vector<std::string_view> fields = {sc_mo::mo_date,   sc_mo::mo_type,   sc_mo::mo_qty,
                                                         sc_mo::mo_cstprc, sc_mo::mo_cstper, sc_mo::mo_mref};
    const auto number = [](const Value& v) {
        return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? v.number() : Decimal(0);
    };
    // In one read of the few fields it needs, newest first.
    moc.set_order(sc_mo::by_item_date);
    moc.scan_range_fields(
        code, code, fields,
        [&](int64_t, const std::vector<Value>& v) {
            const Date date = v[0].kind() == Value::Kind::Date ? v[0].date() : Date();
            if (last.settled_by(date)) return false;
            last.offer(static_cast<int>(number(v[1]).to_int64()), number(v[2]), number(v[3]), number(v[4]), date,
                       v[5].kind() == Value::Kind::Text ? std::string_view(v[5].text()) : std::string_view());
            return true;
        },
        true);
    if (last.found()) cost = last.price() * qty / last.per();
    if (cost.is_zero()) {
        mcc.set_order(sc_mc::by_item_supplier);
        mcc.scan(code, [&](db::Cursor& r) {
            cost = r.number(sc_mc::mc_lcost) * qty / per_or_one(r.number(sc_mc::mc_costper));
            return cost.is_zero();
        });
    }
    if (out_of_range(cost)) {
        trace += "R";
        cost = 0;
    }
    return cost;
}

namespace {
// The item's fields from its record (a cursor standing on it) or as a caller holds them.
template <class Item>
Decimal chain_of(db::Cursor& moc, db::Cursor& mcc, const Item& stc, std::string_view code, const Decimal& qty, int method,
                 LayerUse* use, std::string& trace) {
    enum Step { s_fifo, s_lifo, s_avco, s_list, s_last };
    static constexpr Step chains[5][3] = {{s_fifo, s_last, s_list},
                                          {s_lifo, s_last, s_list},
                                          {s_avco, s_last, s_list},
                                          {s_list, s_avco, s_last},
                                          {s_last, s_avco, s_list}};
    const Step* chain = chains[method - 1];
    Decimal cost, rest = qty;
    // Layers that run short cost the quantity they hold; the rest goes down the chain.
    if (chain[0] == s_fifo || chain[0] == s_lifo) {
        Decimal covered;
        const bool fifo_step = chain[0] == s_fifo;
        cost = layer_step(moc, code, qty, fifo_step, use, &trace, &covered);
        if (!cost.is_zero()) rest = (qty - covered).round(2);
        ++chain;
        if (rest <= 0) return cost;
    }
    const Step* end = chains[method - 1] + 3;
    for (; chain != end; ++chain) {
        Decimal part;
        switch (*chain) {
            case s_fifo:
            case s_lifo: break;  // only ever first
            case s_avco: part = avco_step(stc, rest, trace); break;
            case s_list: part = list_step(stc, rest, trace); break;
            case s_last: part = last_step(moc, mcc, code, rest, trace); break;
        }
        if (!part.is_zero()) return cost + part;
    }
    return cost;
}
}  // namespace

Decimal run_chain(db::Cursor& moc, db::Cursor& mcc, const db::Cursor& stc, std::string_view code, const Decimal& qty,
                  int method, LayerUse* use, std::string& trace) {
    return chain_of(moc, mcc, stc, code, qty, method, use, trace);
}

Decimal run_chain(db::Cursor& moc, db::Cursor& mcc, const ItemCostFigures& st, std::string_view code, const Decimal& qty,
                  int method, LayerUse* use, std::string& trace) {
    return chain_of(moc, mcc, st, code, qty, method, use, trace);
}

}  // namespace detail

using namespace detail;

Result<Costing> sc_get_stock_cost(const Book& c, std::string_view cscode, const Decimal& qty,
                                  std::string_view ccontrol, std::optional<int> method) {
    return StockCosts(c).cost(cscode, qty, ccontrol, method);
}

StockCosts::StockCosts(const Book& c) : c_(c), tables_(std::make_unique<frame::Borrowed>(c)) {
    stc_ = &tables_->open("sc_st");
    moc_ = &tables_->open("sc_mo");
    mcc_ = &tables_->open("sc_mc");
}

StockCosts::~StockCosts() = default;

Result<Costing> StockCosts::cost(std::string_view cscode, const Decimal& qty_in, std::string_view ccontrol,
                                 std::optional<int> method_in) {
    const Book& c = c_;
    db::Cursor& stc = *stc_;
    // The item's record read with the fields the costing reads (any other is read when
    // asked for).
    static const std::vector<std::string_view> costing_fields = {sc_st::st_control, sc_st::st_cost, sc_st::st_cstper,
                                                                 sc_st::st_qty_stk, sc_st::st_tot_cst};
    const db::Cursor::Narrow narrow(stc, costing_fields);
    if (!seek_exact(stc, sc_st::by_code, cscode)) {
        record_error(c, "sc_st record for item " + text::trim(get_sc_sku(c, cscode)) + " not found?",
                     "sc_get_stock_cost");
        return Result<Costing>::refused("Stock item data record not found?\r\nSuggest you reindex as soon as possible.");
    }
    return cost_held(cscode, qty_in,
                     {stc.text(sc_st::st_control), stc.number(sc_st::st_cost), stc.number(sc_st::st_cstper),
                      stc.number(sc_st::st_qty_stk), stc.number(sc_st::st_tot_cst)},
                     ccontrol, method_in);
}

Costing StockCosts::cost_held(std::string_view cscode, const Decimal& qty_in, const ItemCostFigures& item,
                             std::string_view ccontrol, std::optional<int> method_in) {
    Costing out;
    const int method = choose_method(c_, method_in, out.trace);
    const Decimal qty = qty_in.abs();
    const std::string control = ccontrol.empty() ? text::trim(item.control) : std::string(ccontrol);
    out.cost = control == "Y" ? run_chain(*moc_, *mcc_, item, cscode, qty, method, nullptr, out.trace)
                              : list_step(item, qty, out.trace);
    if (out.cost.is_zero()) out.trace += "Z";
    return out;
}

Costing costing_or_missing(const Result<Costing>& cost) { return cost ? *cost : Costing{Decimal(0), "XZ"}; }

namespace {
Decimal layer_cost(const Book& c, std::string_view cscode, const Decimal& qty, bool fifo, bool update, std::string* trace) {
    frame::Borrowed tables(c);
    db::Cursor& moc = tables.open("sc_mo");
    if (!update) return layer_step(moc, cscode, qty, fifo, nullptr, trace);
    db::Transaction tx(moc.database());
    LayerUse use;
    Decimal cost = layer_step(moc, cscode, qty, fifo, &use, trace);
    use.write(moc);
    tx.commit();
    return cost;
}
}  // namespace

Decimal sc_get_cost_fifo(const Book& c, std::string_view cscode, const Decimal& qty, bool update, std::string* trace) {
    return layer_cost(c, cscode, qty, true, update, trace);
}
Decimal sc_get_cost_lifo(const Book& c, std::string_view cscode, const Decimal& qty, bool update, std::string* trace) {
    return layer_cost(c, cscode, qty, false, update, trace);
}

namespace {
// A step of one method on the item's data record; 0 without one.
template <class Step>
Decimal single_step(const Book& c, std::string_view cscode, const Step& step) {
    frame::Borrowed tables(c);
    db::Cursor& stc = tables.open("sc_st");
    if (!seek_exact(stc, sc_st::by_code, cscode)) return 0;
    std::string trace;
    return step(tables, stc, trace);
}
}  // namespace

Decimal sc_get_cost_avco(const Book& c, std::string_view cscode, const Decimal& qty) {
    return single_step(c, cscode, [&](frame::Borrowed&, db::Cursor& stc, std::string& trace) {
        return avco_step(stc, qty, trace);
    });
}
Decimal sc_get_cost_list(const Book& c, std::string_view cscode, const Decimal& qty) {
    return single_step(c, cscode, [&](frame::Borrowed&, db::Cursor& stc, std::string& trace) {
        return list_step(stc, qty, trace);
    });
}
Decimal sc_get_cost_last(const Book& c, std::string_view cscode, const Decimal& qty) {
    return single_step(c, cscode, [&](frame::Borrowed& t, db::Cursor&, std::string& trace) {
        return last_step(t.open("sc_mo"), t.open("sc_mc"), cscode, qty, trace);
    });
}

namespace detail {

void take_layers(db::Cursor& moc, std::string_view cscode, const Decimal& qty, bool fifo, LayerUse& use) {
    // The layers taken do not depend on their costs, which nobody asks for here: the walk
    // reads the layer column (and the date it is ordered by) alone, or nothing at all where
    // the layers this connection left at its last walk of them still stand and make up the
    // quantity (or are all there is).
    const Decimal none, one(1);
    LayerWalk walk{qty, false, {}, {}, {}};
    if (qty <= 0) {
        (fifo ? use.fifo : use.lifo).clear();
        return;
    }
    LayerUse::Left left{open_layers(cscode), fifo, moc.database().table_writes(moc.code()), {}, {}, false};
    // The layers taken from, as they were (each gives one of the walk's `taken`), then the
    // kept ones beyond them.
    const std::vector<OpenLayer>* from = nullptr;
    std::vector<OpenLayer> read;
    size_t n = 0;
    if (const KeptLayers* k = kept_layers(moc, left.from, fifo)) {
        LayerWalk kept_walk{qty, false, {}, {}, {}};
        while (n < k->layers.size() && kept_walk.visit(k->layers[n].recno, k->layers[n].layer, none, one)) ++n;
        if (n < k->layers.size()) ++n;  // the layer that made the quantity up
        if (kept_walk.got >= qty || k->complete) {
            from = &k->layers;
            walk.got = kept_walk.got;
            walk.taken = std::move(kept_walk.taken);
            left.complete = k->complete;
            moc.set_order(fifo ? sc_mo::by_open_fifo : sc_mo::by_open_lifo);  // where the walk leaves it
        }
    }
    if (!from) {
        walk_open_layers(moc, cscode, fifo, {sc_mo::mo_date}, [&](int64_t recno, const std::vector<Value>& v) {
            read.push_back({recno, v[0].number(), v[1].date()});
            return walk.visit(recno, v[0].number(), none, one);
        });
        from = &read;
        n = read.size();
        left.complete = walk.got < qty;  // the layers ran out before the quantity was made up
    }
    // What is left of them: the layers taken from that keep some, in order, then the rest.
    for (size_t i = 0; i < n && i < walk.taken.size(); ++i)
        if (walk.taken[i].second > 0) left.layers.push_back({(*from)[i].recno, walk.taken[i].second, (*from)[i].date});
    for (size_t i = n; i < from->size() && left.layers.size() <= kept_layers_most; ++i) left.layers.push_back((*from)[i]);
    keep_first(left.layers, left.complete);
    left.taken = walk.taken;
    (fifo ? use.fifo : use.lifo) = std::move(walk.taken);
    use.left.push_back(std::move(left));
}

void keep_open_layers_over(db::Cursor& moc, std::string_view code, Date date, const Decimal& fifo_layer,
                           const Decimal& lifo_layer, const std::function<void()>& write) {
    ItemWrite watched(moc, open_layers(code));
    write();
    // Only that write since: the layers kept stand, with the new movement's in its place
    // (past the last one kept, when they are not all of them, it is none of theirs).
    if (moc.eof() || !watched.in_step(1)) return;
    for (const bool fifo : {true, false}) {
        KeptLayers* k = fifo ? watched.fifo : watched.lifo;
        const Decimal& layer = fifo ? fifo_layer : lifo_layer;
        if (!k || layer <= 0) continue;
        const OpenLayer added{moc.recno(), layer, date};
        auto at = std::find_if(k->layers.begin(), k->layers.end(),
                               [&](const OpenLayer& o) { return walked_before(added, o, fifo); });
        if (at != k->layers.end() || k->complete) k->layers.insert(at, added);
        keep_first(k->layers, k->complete);
    }
}

LayerUse use_layers(db::Cursor& moc, std::string_view cscode, const Decimal& qty) {
    // Each column from its first open layer on: FIFO from the oldest, LIFO from the newest.
    LayerUse use;
    take_layers(moc, cscode, qty, true, use);
    take_layers(moc, cscode, qty, false, use);
    use.write(moc);
    return use;
}

}  // namespace detail

void sc_use_layers(const Book& c, std::string_view cscode, const Decimal& qty) {
    if (qty <= 0) return;
    frame::Borrowed tables(c);
    db::Cursor& moc = tables.open("sc_mo");
    db::Transaction tx(moc.database());
    detail::use_layers(moc, cscode, qty);
    tx.commit();
}

std::string sc_cost_method_desc(std::string_view cmethod) {
    static constexpr const char* upper[26] = {
        "LAST - Last cost any supplier",
        "Last cost on supplier part record",
        "LIST - List cost in item details",
        "List cost on supplier part record",
        "Purchase Discount code on item, discount on retail",
        "Purchase Discount code on item, discount on retail, with quantity break",
        "Purchase Discount code on supplier record, discount on retail",
        "Purchase Discount code on supplier record, discount on retail, with quantity break",
        "FIFO - First In First Out",
        "LIFO - Last In Last Out",
        "AVCO - Average cost (total cost of stock divided by total quantity)",
        "Using Purchase Discount code on item, discount on retail",
        "Using Purchase Discount code on supplier record, discount on retail",
        "Purchase Discount code not found",
        "Using item retail price, discount record does not exist",
        "Using standard markup bands, Purchase Discount record does not exist",
        "Using Purchase Discount record markup bands",
        "Set to zero, as cost negative or too large to be correct",
        "Cost entered manually/edited",
        "No part record for selected supplier",
        "Supplier account has no discount band",
        "No cost in supplier part record",
        "Cost method not valid?  Using LIST",
        "Stock item record not found?",
        "Stock item record has no Purchase Discount code",
        "Failed to find a cost, cost set to zero",
    };
    if (cmethod.size() == 1) {
        const char ch = cmethod[0];
        if (ch >= 'A' && ch <= 'Z') return upper[ch - 'A'];
        if (ch == 'a') return "Part supplier record has no discount code";
    }
    return "Cost method/cost status unknown?";
}

}  // namespace acc::stock
