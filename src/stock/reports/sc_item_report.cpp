// The stock item reports' rows (sc_item_report.h).
#include "stock/reports/sc_item_report.h"

#include <algorithm>

#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/po_records.h"
#include "purchase/po_reports.h"
#include "sales/sl_codes.h"
#include "stock/sc_proc.h"

namespace acc::stock::reports {

namespace {

constexpr const char* not_found = "Not found?";

// A per of zero counts as one, so the supplier cost of list 7 can be divided by the result without
// a check of its own.
Decimal per_one(const Decimal& per) { return per.is_zero() ? Decimal(1) : per; }
// A price or cost for one unit, to 2 places: a per of 0 or 1 divides nothing.
Decimal each_of(const Decimal& v, const Decimal& per) {
    // Example: 25.00 with a per of 100 gives 0.25. Zero must be caught before the division; one is
    // caught only to spare a division that would change nothing.
    static const Decimal one(1);
    return (per.is_zero() || per == one ? v : v / per).round(2);
}
// The first n characters without their blanks; when they are plain ASCII, without the copy of them first.
std::string trimmed_left(std::string_view s, size_t n) {
    // The cut comes before the trim, so leading blanks use up part of n: "  ABCD" with n = 4 gives
    // "AB".
    const size_t head = std::min(s.size(), n);
    if (text::ascii_prefix(s.substr(0, head)) == head) return text::trim(s.substr(0, head));
    return text::trim(text::left(s, n));
}
// An empty text is blank too, but a tab or any other character than a space is not.
bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// List 12's valuation: FIFO and LIFO keep the layers still held; other methods keep none.
bool layered(int method) { return method == fifo || method == lifo; }

}  // namespace

// read_into relies on this to start each item afresh. A vector added to ItemLists has to be
// emptied here as well, or one item's rows would run on into the next item's.
void ItemLists::clear() {
    for (auto* list : {&associated, &supersessions, &alternatives, &kit}) list->clear();
    movements.clear();
    sales.clear();
    orders.clear();
    quotes.clear();
    reserved.clear();
    suppliers.clear();
    prices.clear();
    ages.clear();
}

bool ListAsk::any() const {
    for (bool b : on)
        if (b) return true;
    return false;
}

const std::string& movement_type_text(int type) {
    // Padded once.
    static const std::array<std::string, 10> texts = [] {
        static constexpr const char* names[] = {"Unknown?",          "Sold to customer",       "Returned from customer",
                                                "Received from supplier", "Sent back to suppler", "Adjustment",
                                                "Opening Balance",   "Kit build",              "Booked out to job",
                                                "Returned from job"};
        std::array<std::string, 10> padded;
        for (size_t i = 0; i < padded.size(); ++i) padded[i] = text::pad_right(names[i], 22);
        return padded;
    }();
    // The range is checked before the cast, so -1 or 10 lands on entry 0, "Unknown?", and not
    // outside the array.
    return texts[static_cast<size_t>(type >= 0 && type <= 9 ? type : 0)];
}

ReportTables::ReportTables(const Book& b)
    : ReportTables(b, {"sc_sf", "sc_st", "sc_mo", "sc_rq", "sc_mc", "sc_xr", "sc_sp", "sc_to", "sl_ac", "pl_ac", "po_th",
                       "po_td", "ac_cd"}) {}

// reads_ is declared before t_, so the shared read starts before the first table is opened and
// ends only after the tables are released.
ReportTables::ReportTables(const Book& b, std::initializer_list<const char*> codes)
    : reads_(b.data.database_of("sc_st")), t_(b.data) {
    // A code the database has no table for is passed over, not treated as an error.
    for (const char* code : codes)
        if (frame::has_table(b.data, code)) t_.open(code);
}

ListReader::ListReader(const Book& b) : b_(b), lists_(b) {}

const ListReader::Name& ListReader::customer(const std::string& acode) {
    // The entry is made before the lookup, so an account that is not found is remembered as well,
    // with found false, and not looked up again. The reference returned stays valid while further
    // names are added, because an unordered_map does not move its elements.
    auto [it, fresh] = customers_.try_emplace(acode);
    if (fresh)
        if (const auto n = sales::sl_customer_name(b_, acode)) it->second = {true, n->accno, n->name, n->srep};
    return it->second;
}

const ListReader::Name& ListReader::supplier(const std::string& acode) {
    auto [it, fresh] = suppliers_.try_emplace(acode);
    // The sales representative stays empty here; only customers carry one.
    if (fresh)
        if (const auto n = purchase::pl_supplier_name(b_, acode)) it->second = {true, n->accno, n->name, {}};
    return it->second;
}

const std::optional<std::string>& ListReader::reason(const std::string& code) {
    auto [it, fresh] = reasons_.try_emplace(code);
    // Whether to read is decided by fresh and not by the optional's content, so a reason known to
    // be missing is not read again.
    if (fresh) it->second = sc_report_reason(b_, code);
    return it->second;
}

ItemLists ListReader::read(const ReportItem& item, const ListAsk& ask) {
    ItemLists out;
    read_into(item, ask, out);
    return out;
}

void ListReader::read_into(const ReportItem& item, const ListAsk& ask, ItemLists& out) {
    out.clear();
    const auto on = [&](int n) { return ask.on[static_cast<size_t>(n - 1)]; };
    const int method = b_.company().app_sc_get_cost_method;
    // With a cost method other than FIFO or LIFO, list 12 stays empty even when it was asked for.
    const bool ages = on(12) && layered(method);
    // One pass over the movements fills lists 1, 2 and 12, so the rows are read once however many
    // of the three are wanted.
    if (on(1) || on(2) || ages) {
        lists_.movement_rows(item.scode, ask.from, ask.to, [&](const ReportMovementRow& m) {
            const int type = m.type();
            const Date date = m.date();
            const Decimal qty = m.qty();
            const std::string_view name = m.name();
            // Returns count with their side: a customer return resolves its name as a customer,
            // goods sent back as a supplier.
            const bool sale = type == sold || type == returned_from_customer;
            const bool purchase = type == received_from_supplier || type == sent_back_to_supplier;
            // The account code at its width, as names are looked up by, read when first needed.
            bool coded = false;
            // acode_ is one buffer shared by all movements, so the reference returned holds only
            // until the next movement reads its own code.
            const auto acode = [&]() -> const std::string& {
                if (!coded) m.acode_into(acode_);
                coded = true;
                return acode_;
            };
            if (on(1)) {
                MovementLine l{date, qty, std::nullopt, each_of(m.cstprc(), m.cstper()), movement_type_text(type), {}};
                // Other types leave price_each without a value, which is different from a price of
                // zero.
                if (type == 0 || is_sales_type(type)) l.price_each = each_of(m.price(), m.per());
                std::string_view shown = name;
                // The name held on the movement wins. An account is looked up only when that name
                // is blank, a code is present and the type says which ledger it belongs to;
                // otherwise the blank name stands.
                if (blank(name) && !blank(m.acode()) && (sale || purchase)) {
                    const Name& n = sale ? customer(acode()) : supplier(acode());
                    shown = n.found ? std::string_view(n.name) : std::string_view(not_found);
                }
                l.name = trimmed_left(shown, 16);
                out.movements.push_back(std::move(l));
            }
            if (on(2) && sale) {
                // Looked up even when the movement has its own name, since the account number
                // printed comes from the customer alone.
                const Name& n = customer(acode());
                const std::string shown = !blank(name) ? std::string(name) : n.found ? n.name : not_found;
                out.sales.push_back({date, qty, m.price(), type == sold ? "Invoice" : "Credit",
                                     n.found ? n.accno : std::string(), trimmed_left(shown, 36)});
            }
            // Past layered(), a method that is not FIFO can only be LIFO. A receipt of 10 with 4
            // left gives a line with quantity 10 and remaining 4; a layer of zero gives no line.
            const Decimal layer = ages ? (method == fifo ? m.qtyfifo() : m.qtylifo()) : Decimal(0);
            if (ages && !layer.is_zero()) {
                std::string ref;
                // The movement's account code means something different by type: a customer, a
                // supplier, a reason or a job number. Types without a case keep an empty
                // reference.
                switch (type) {
                    case sold:
                    case returned_from_customer: {
                        const Name& n = customer(acode());
                        ref = n.found ? n.name : "Customer A/c not found?";
                        break;
                    }
                    case received_from_supplier:
                    case sent_back_to_supplier: {
                        const Name& n = supplier(acode());
                        ref = n.found ? n.name : "Supplier A/c not found?";
                        break;
                    }
                    case adjustment:
                    case opening_balance: {
                        const auto& r = reason(acode());
                        ref = r ? *r : "Reason not found?";
                        break;
                    }
                    case booked_out_to_job:
                    case returned_from_job: ref = "Job " + text::trim(m.acode()); break;
                    default: break;
                }
                out.ages.push_back({date, movement_type_name(type), qty, m.cstprc(), layer, text::left(ref, 26)});
            }
            return true;
        }, ages);
    }
    if (on(4)) {
        // Both ends of the range are included. With a blank end date, every found order that has a
        // date is passed over, and only missing or undated orders are listed.
        for (const purchase::PoItemLine& l : purchase::po_item_lines(b_, item.scode)) {
            // A line whose order is missing or undated is listed whatever the range.
            if (l.order_found && !l.odate.blank() && (l.odate < ask.from || ask.to.blank() || l.odate > ask.to))
                continue;
            // Filled as for a missing order, with an empty supplier; the block below replaces
            // supplier and status once the order is known.
            OrderLine o{l.odate, {}, text::trim(l.pcode), "P/O not found", l.each, l.qty_ord, l.qty_rec};
            if (l.order_found) {
                o.supplier = text::trim(purchase::get_pl_accno(b_, l.acode));
                o.status = std::string(purchase::po_status_text(l.status));
            }
            out.orders.push_back(std::move(o));
        }
    }
    if (on(5) || on(6)) {
        lists_.quotes(item.scode, ask.from, ask.to, [&](const ReportQuote& q) {
            // Type 1 goes to the quotes and type 2 to the reservations, the latter only while
            // active; a cancelled row goes to neither.
            if (q.cancelled) return true;
            if (q.type == 1 && on(5)) {
                std::string who;
                // Without an account the reference stands in for the customer, cut to 40
                // characters; a name from the account goes in uncut here, but is cut to 50 for
                // reservations.
                if (blank(q.acode)) {
                    who = text::left(q.ref, 40);
                } else {
                    const Name& n = customer(q.acode);
                    who = n.found ? n.name : text::trim(q.ref);
                }
                out.quotes.push_back({q.rdate, q.udate, q.price, q.qty, who});
            } else if (q.type == 2 && on(6) && q.active) {
                std::string who;
                if (blank(q.acode)) {
                    who = text::left(q.ref, 40);
                } else {
                    const Name& n = customer(q.acode);
                    who = text::left(n.found ? n.name : q.ref, 50);
                }
                out.reserved.push_back({q.rdate, q.udate, q.price, q.qty, who});
            }
            return true;
        });
    }
    if (on(7)) {
        lists_.parts_into(item.scode, parts_);
        for (const ReportPart& p : parts_) {
            const Name& n = supplier(p.acode);
            // lcost is used when above zero, otherwise pcost. Example: lcost 0, pcost 12 and
            // costper 100 give 0.12.
            const Decimal cost = ((p.lcost > Decimal(0) ? p.lcost : p.pcost) / per_one(p.costper)).round(6);
            out.suppliers.push_back({n.found ? n.accno : std::string(8, ' '), n.found ? text::left(n.name, 40) : not_found,
                                     p.mcode, cost});
        }
    }
    // Lists 8, 10 and 13 differ only in the link letter and the vector they fill.
    const auto links = [&](const char* type, std::vector<ItemLine>& into) {
        for (const ReportLink& l : sc_report_links(b_, type, item.scode))
            into.push_back({l.sku, l.desc, l.qty_req, l.available});
    };
    if (on(8)) links("A", out.associated);
    if (on(9))
        for (const ReportAlias& a : sc_report_aliases(b_, item.scode)) out.supersessions.push_back({a.sku, a.desc, {}, {}});
    if (on(10)) links("E", out.alternatives);
    if (on(11)) {
        for (const ReportPrice& p : sc_report_special_prices(b_, item.scode)) {
            const Name& n = customer(p.acode);
            // Unlike the other lists, which show "Not found?" or a reference, this one drops the
            // row when its customer is missing.
            if (!n.found) continue;
            const bool percent = p.type == 2 || p.type == 3;
            out.prices.push_back({n.accno, text::left(n.name, percent ? 47 : 40), p.type, p.value, p.udate, p.rdate, n.srep});
        }
    }
    if (on(13)) links("K", out.kit);
}

Result<ItemDetails> stock_item_details(const Book& b, std::string_view scode, const ListAsk& ask) {
    std::optional<ReportItem> item = sc_report_item(b, scode);
    // Both refusals come before any table is held open for the lists.
    if (!item) return Result<ItemDetails>::refused(item_not_found_text);
    if (!item->has_details) return Result<ItemDetails>::refused(details_not_found_text);
    ReportTables tables(b);
    ListReader reader(b);
    ItemDetails d{std::move(*item), {}};
    // Reads from d.item because the optional's item was moved into d above and no longer holds
    // usable fields.
    d.lists = reader.read(d.item, ask);
    return d;
}

}  // namespace acc::stock::reports
