// Kits: the bill of materials of a kit item (its "K" links) with what the components'
// stock allows, and the build that takes the components out and puts the kits in as one
// stock document.
#include <algorithm>
#include <vector>

#include "frame/procs/codes.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/internal/sc_rows.h"
#include "stock/sc_item.h"
#include "stock/sc_ledger_calls.h"
#include "stock/sc_relations.h"

namespace acc::stock {

namespace {

using namespace detail;
namespace sc_xr = data::sc_xr;
namespace sc_mh = data::sc_mh;

// Item codes stand right-aligned in eight characters, so "K1" becomes six spaces and "K1". Keys
// built from a typed or trimmed code need this form to match.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

// A starting value that means no component has set a limit yet; sc_kit_figures turns it into 0
// before it returns.
const Decimal no_limit = Decimal(999'999'999);

// The kit's component links in their order.
struct Link {
    int64_t recno;
    std::string xcode;
    Decimal qty;
};
// Both ends of the range are the same type and kit code, so the scan meets just this kit's links.
// They are copied out first, which leaves the caller free to move its cursors while it works
// through them.
std::vector<Link> kit_links(db::Cursor& xrc, const std::string& kit) {
    std::vector<Link> links;
    xrc.set_order(sc_xr::by_type_item);
    xrc.scan_range_fields(std::string(kit_component) + kit, std::string(kit_component) + kit,
                          {sc_xr::xr_xcode, sc_xr::xr_qty_req}, [&](int64_t rec, const std::vector<Value>& v) {
                              links.push_back({rec, text_of(v[0]), amount_of(v[1])});
                              return true;
                          });
    return links;
}

}  // namespace

// Reads the links, then looks up each component's code and data records to add up the cost of one
// kit and find how many kits the scarcest component allows. It takes no locks, so sc_build_kits
// calls it again once it holds the records.
KitFigures sc_kit_figures(const Book& c, std::string_view kit) {
    KitFigures f;
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& stc = t.open("sc_st");
    const std::vector<Link> links = kit_links(t.open("sc_xr"), code8(kit));
    Decimal max = no_limit;
    // These are the six fields the loop reads from the data record; another field read there has
    // to be added here.
    db::Cursor::Narrow narrow(stc, {sc_st::st_qty_stk, sc_st::st_qty_res, sc_st::st_tot_cst, sc_st::st_bin1,
                                    sc_st::st_bin2, sc_st::st_bin3});
    for (const Link& l : links) {
        if (!seek_exact(sfc, sc_sf::by_code, l.xcode)) continue;
        KitComponent k;
        k.recno = l.recno;
        k.scode = l.xcode;
        k.sku = sfc.trimmed(sc_sf::sf_sku);
        k.desc = sfc.trimmed(sc_sf::sf_desc);
        k.archived = sfc.trimmed(sc_sf::sf_status) == "A";
        k.per_kit = l.qty;
        k.has_data = seek_exact(stc, sc_st::by_code, l.xcode);
        if (k.has_data) {
            const Decimal stock = stc.number(sc_st::st_qty_stk);
            // Reserved stock cannot go into a kit, but it still counts in the average cost. With
            // 10 in stock, 4 reserved and a total cost of 50, 6 are available at 5 each.
            k.available = stock - stc.number(sc_st::st_qty_res);
            // No stock: no unit cost to speak of.
            k.unit_cost = stock.is_zero() ? Decimal(0) : stc.number(sc_st::st_tot_cst) / stock;
            k.bins = stc.text(sc_st::st_bin1) + stc.text(sc_st::st_bin2) + stc.text(sc_st::st_bin3);
        }
        k.kit_cost = (k.unit_cost * k.per_kit).round(2);
        f.cost = (f.cost + k.per_kit * k.unit_cost).round(2);
        // A link that asks for nothing sets no limit, and the test also keeps a zero out of the
        // division.
        if (k.per_kit > 0) {
            const Decimal covers = k.available / k.per_kit;
            // Whole kits only: 10 available at 3 a kit covers 3.33 and gives 3; a second component
            // with 7 at 2 a kit covers 3.5 and leaves the limit at 3.
            if (covers < max) max = covers.trunc();
        }
        f.components.push_back(std::move(k));
    }
    // A kit without components, or with none that sets a limit, can be built zero times, not
    // without end.
    f.max_kits = f.components.empty() || max == no_limit ? Decimal(0) : max;
    return f;
}

// Checks the kit, locks the data records, works the figures out again, then writes the document, a
// movement out for each component and the kits in, all in one transaction. A refusal on the way
// returns before the commit. The result is the document's number, or an empty string when zero
// kits are asked for.
Result<std::string> sc_build_kits(const Book& c, std::string_view kit, const Decimal& kits, Date date) {
    using R = Result<std::string>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    if (kits < 0) return R::refused(kit_text::negative);
    if (kits.is_zero()) return std::string();
    const std::string kcode = code8(kit);
    frame::Borrowed t(c);
    db::Cursor& stc = t.open("sc_st");
    // Open for the whole build: each component's movement finds them open.
    for (const char* table : {"sc_sf", "sc_xr", "sc_mo", "sc_mh", "sc_mc", "sc_to", "sc_sd", "ac_st"}) t.open(table);
    if (!seek_exact(stc, sc_st::by_code, kcode)) return R::refused(kit_text::data_missing);
    if (stc.trimmed(sc_st::st_control) != "Y") return R::refused(kit_text::not_controlled);

    // The kit's and the components' data records, in code order, before the transaction.
    std::vector<std::string> codes{kcode};
    // The kit's own record is locked along with the components', since the build changes its stock
    // too.
    for (const auto& [rec, xcode, qty] : kit_links(t.open("sc_xr"), kcode)) codes.push_back(xcode);
    // One fixed order means two builds that share components cannot each wait for a record the
    // other holds. Duplicates go, so a component linked twice is locked once.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    frame::HeldRecords held(c);
    for (const std::string& code : codes)
        if (seek_exact(stc, sc_st::by_code, code) && !held.lock(stc))
            return R::refused("Stock record locked by another window or user?");

    db::Transaction tx(stc.database());
    // The document's and the movements' numbers, read once and written once.
    frame::CounterLease lease(c, {frame::counter::sc_document, frame::counter::sc_movement});
    // Worked out under the locks: stock taken meanwhile counts.
    const KitFigures f = sc_kit_figures(c, kcode);
    if (f.components.empty()) return R::refused(kit_text::no_components);
    for (const KitComponent& k : f.components) {
        if (k.scode == kcode) return R::refused(link_text::kit_itself);
        if (!k.has_data) return R::refused("Stock item data record for " + k.sku + " not found?");
        // The links were first read before the locks were taken. A component linked since then has
        // no lock here, so the build stops.
        if (std::find(codes.begin(), codes.end(), k.scode) == codes.end())
            return R::refused("Stock record locked by another window or user?");
    }
    if (kits > f.max_kits) return R::refused(kit_text::not_enough);

    const DateTime now = c.now();
    DocumentHeader header;
    header.date = date;
    header.type = kit_build;
    header.acode = kcode;
    header.source = "SC";
    const std::string href = open_document(c, header);
    {
        db::Cursor& mhc = t.open("sc_mh");
        // open_document does not fill in who created the header and when, so the header is found
        // again by its number and completed.
        if (seek_exact(mhc, sc_mh::by_href, href))
            mhc.replace({{sc_mh::mh_cdate, Value(now.date())},
                         {sc_mh::mh_ctime, Value(text::left(now.time_text(), 8))},
                         {sc_mh::mh_cwho, Value(c.user)}});
    }
    db::Cursor& moc = t.open("sc_mo");
    Decimal total;
    for (const KitComponent& k : f.components) {
        if (k.per_kit <= 0) continue;
        // For 3 kits at 1.5 each, 4.5 leave stock: the movement's quantity is -4.5, and its cost
        // is stated for all 4.5 together.
        const Decimal qty = (kits * k.per_kit).round(2);
        // Out at its cost by the valuation method; its movement states the cost for the
        // whole quantity.
        const Result<Costing> cost = sc_get_stock(c, k.scode, qty);
        if (!cost) return R::refused(cost.reason());
        const Decimal taken = cost->cost.round(2);
        moc.append(MovementRow{.mref = frame::get_new_code(c, frame::counter::sc_movement, sc_mo::by_mref, sc_mo::mo_mref),
                               .scode = k.scode,
                               .sku = k.sku,
                               .href = href,
                               .acode = kcode,
                               .date = date,
                               .type = kit_build,
                               .desc = k.desc,
                               .qty = -qty,
                               .cost = taken,
                               .cost_price = taken,
                               .cost_per = qty,
                               .trace = cost->trace}
                       .row());
        // Adds the rounded costs that the movements carry, so the kits come in at exactly what the
        // components went out for.
        total = (total + taken).round(2);
    }
    StockMove in;
    in.cscode = kcode;
    in.type = kit_build;
    in.quantity = kits;
    in.date = date;
    in.href = href;
    in.cost_price = total;  // the components' cost of every kit built
    in.cost_per = kits;
    const Result<std::string> put = sc_put_stock(c, in);
    if (!put) return R::refused(put.reason());
    // Has to come before the commit, so the counters move on together with the records numbered
    // from them.
    lease.write_back();
    tx.commit();
    return href;
}

}  // namespace acc::stock
