// The repair of the sales orders' figures (see so_repair.h).
#include "sales/so_repair.h"

#include <unordered_map>

#include "frame/procs/data_access.h"
#include "frame/procs/ledger_repair.h"
#include "platform/sys/text.h"
#include "sales/sl_order_totals.h"
#include "sales/so_cost_lines.h"

namespace acc::sales {

namespace {

using Values = std::vector<Value>;

Decimal r2(const Decimal& d) { return d.round(2); }
int status_of(const Value& v) { return static_cast<int>(v.number().to_int64()); }

// The orders' statuses by code.
std::unordered_map<std::string, int> order_statuses(frame::Borrowed& t) {
    std::unordered_map<std::string, int> out;
    // Read once into a map, so the steps can look up each line's order without a seek per line.
    t.open("so_th").scan_storage({"th_ocode", "th_status"}, [&](int64_t, const Values& v) {
        out[v[0].text()] = status_of(v[1]);
        return true;
    });
    return out;
}

// A value changed: the assignment added when it differs.
void put(frame::RepairChange& ch, std::string_view field, const Value& was, const Decimal& now) {
    // Only differing values are added, so a record that is already right ends with an empty list
    // and is left out of the plan.
    if (was.number() != now) ch.values.emplace_back(field, Value(now));
}

// The plan reads the lines and returns the changes it wants; it writes nothing itself. The step
// carries the table and the text for a record that is held.
frame::RepairStep lines_step() {
    frame::RepairStep s{"so_td", {}, "A sales order line is in use by another user."};
    s.plan = [](const frame::Book& c) {
        frame::Borrowed t(c);
        const auto orders = order_statuses(t);
        std::vector<frame::RepairChange> out;
        t.open("so_td").scan_storage(
            {"td_ocode", "td_each", "td_ceach", "td_qty_req", "td_qty_del", "td_qty_ret", "td_value", "td_cvalue",
             "td_weight", "td_solvent", "td_status", "td_ordstat"},
            [&](int64_t recno, const Values& v) {
                frame::RepairChange ch{recno, {}, {}};
                const Decimal req = v[3].number();
                // The value is the price times the quantity required: 2.50 each for 3 gives 7.50,
                // whatever was stored before.
                put(ch, "td_value", v[6], r2(v[1].number() * req));
                put(ch, "td_cvalue", v[7], r2(v[2].number() * req));
                if (v[8].number() < 0) put(ch, "td_weight", v[8], Decimal(0));
                if (v[9].number() < 0) put(ch, "td_solvent", v[9], Decimal(0));
                int status = status_of(v[10]);
                // A status outside 1 to 8 becomes 8, which the test on the order below then leaves
                // alone.
                if (status < 1 || status > 8) status = 8;
                auto order = orders.find(v[0].text());
                // A line whose order is not on file keeps its td_ordstat, and its status is
                // corrected only for range.
                if (order != orders.end()) {
                    put(ch, "td_ordstat", v[11], Decimal(order->second));
                    // Nothing left to deliver moves a status below 5 up to 5. With 10 required, 2
                    // returned and 12 delivered nothing is left; with 11 delivered one is left and
                    // the status stays. A line already at 5 or above is not moved back.
                    if (status < 5 && !(req + v[5].number() - v[4].number() > 0)) status = 5;
                }
                put(ch, "td_status", v[10], Decimal(status));
                if (!ch.values.empty()) out.push_back(std::move(ch));
                return true;
            });
        return out;
    };
    return s;
}

frame::RepairStep cost_lines_step() {
    frame::RepairStep s{"so_tc", {}, "A sales order cost line is in use by another user."};
    s.plan = [](const frame::Book& c) {
        frame::Borrowed t(c);
        const auto orders = order_statuses(t);
        std::vector<frame::RepairChange> out;
        t.open("so_tc").scan_storage(
            {"tc_ocode", "tc_each", "tc_ceach", "tc_qty_req", "tc_cost", "tc_ccost", "tc_status", "tc_prod_cl",
             "tc_ordstat", "tc_qty_ord", "tc_qty_rec"},
            [&](int64_t recno, const Values& v) {
                frame::RepairChange ch{recno, {}, {}};
                put(ch, "tc_cost", v[4], r2(v[1].number() * v[3].number()));
                put(ch, "tc_ccost", v[5], r2(v[2].number() * v[3].number()));
                int status = status_of(v[6]);
                // An invalid status first becomes unknown, which so_cost_status_from may still
                // replace: a stored 0 with 10 ordered and 4 received ends as part received.
                // Without an order on file it stays unknown.
                if (status < 1 || status > so_cost_status_top) status = so_cost_status_unknown;
                if (v[7].number() > 5) put(ch, "tc_prod_cl", v[7], Decimal(0));
                auto order = orders.find(v[0].text());
                if (order != orders.end()) {
                    put(ch, "tc_ordstat", v[8], Decimal(order->second));
                    // The quantities used are those stored on the cost line; this step does not
                    // correct them.
                    status = so_cost_status_from(status, v[9].number(), v[10].number());
                }
                put(ch, "tc_status", v[6], Decimal(status));
                if (!ch.values.empty()) out.push_back(std::move(ch));
                return true;
            });
        return out;
    };
    return s;
}

frame::RepairStep orders_step() {
    frame::RepairStep s{"so_th", {}, "A sales order is in use by another user."};
    s.plan = [](const frame::Book& c) {
        frame::Borrowed t(c);
        struct Sums {
            Decimal value, cvalue, cost;
        };
        // The sums are built from prices and quantities, not from the stored td_value and tc_cost,
        // so they do not depend on the two earlier steps having been written.
        std::unordered_map<std::string, Sums> sums;
        t.open("so_td").scan_storage({"td_ocode", "td_each", "td_ceach", "td_qty_req"}, [&](int64_t, const Values& v) {
            Sums& at = sums[v[0].text()];
            // Each line is rounded before it is added, so the order's total equals the sum of its
            // line values: three lines of 0.333 give 0.99, not 1.00.
            at.value = r2(at.value + r2(v[1].number() * v[3].number()));
            at.cvalue = r2(at.cvalue + r2(v[2].number() * v[3].number()));
            return true;
        });
        t.open("so_tc").scan_storage({"tc_ocode", "tc_each", "tc_qty_req"}, [&](int64_t, const Values& v) {
            Sums& at = sums[v[0].text()];
            // The cost lines add to the same entry as the order lines; an order that has cost
            // lines alone gets its entry here.
            at.cost = r2(at.cost + r2(v[1].number() * v[2].number()));
            return true;
        });
        std::vector<frame::RepairChange> out;
        t.open("so_th").scan_storage(
            {"th_ocode", "th_acode", "th_inv", "th_cinv", "th_value", "th_cvalue", "th_cost", "th_profit"},
            [&](int64_t recno, const Values& v) {
                frame::RepairChange ch{recno, {}, {}};
                // An order without an account keeps its stored invoiced figures, as they are
                // counted by order and account; its other totals are still corrected.
                if (!text::trim(v[1].text()).empty()) {
                    const OrderTotals inv = count_sales_order(c, v[0].text(), v[1].text());
                    put(ch, "th_inv", v[2], inv.inv);
                    put(ch, "th_cinv", v[3], inv.cinv);
                }
                // An order with no lines gets a new, empty entry here, so its totals are set to
                // zero.
                const Sums& at = sums[v[0].text()];
                put(ch, "th_value", v[4], at.value);
                put(ch, "th_cvalue", v[5], at.cvalue);
                put(ch, "th_cost", v[6], at.cost);
                // Profit is the difference of the two sums just computed, not of the stored
                // fields: 120.00 less 75.50 gives 44.50.
                put(ch, "th_profit", v[7], r2(at.value - at.cost));
                if (!ch.values.empty()) out.push_back(std::move(ch));
                return true;
            });
        return out;
    };
    return s;
}

}  // namespace

frame::Result<int64_t> so_fix_orders(const frame::Book& c) {
    // The lines come first and the order headers last. Both line steps take the order's status
    // from th_status, which the headers' step does not change.
    return frame::run_repair(c, {"Correcting SOP data...", "Database fixing - Sales Order Processing", {}},
                             {lines_step(), cost_lines_step(), orders_step()});
}


frame::RepairStep so_cost_lines_bought_step(std::function<std::unordered_map<std::string, BoughtFor>(const frame::Book&)> lines) {
    frame::RepairStep s{"so_tc", {}, "A sales order cost line is in use by another user."};
    // The function is copied into the plan and called when the plan runs, not when the step is
    // built, so it reads the purchase orders as they stand then.
    s.plan = [lines](const frame::Book& c) {
        const auto bought = lines(c);
        frame::Borrowed t(c);
        std::vector<frame::RepairChange> out;
        t.open("so_tc").scan_storage({"tc_icode", "tc_qty_ord", "tc_qty_rec", "tc_status"}, [&](int64_t recno, const Values& v) {
            frame::RepairChange ch{recno, {}, {}};
            // These stay zero for a cost line that no purchase order buys for, or whose purchase
            // order is cancelled, so any quantities stored on it are cleared.
            Decimal ord, rec;
            int status = status_of(v[3]);
            // The lookup is by the cost line's code alone, without its sales order.
            auto it = bought.find(v[0].text());
            if (it != bought.end()) {
                // On hold and cancelled survive here; in production does not, unlike in
                // so_cost_status_from.
                const bool keep = status == so_cost_status_hold || status == so_cost_status_cancelled;
                if (it->second.cancelled) {
                    if (!keep) status = so_cost_status_back;
                } else {
                    ord = it->second.ordered;
                    rec = it->second.received;
                    // A kept status still takes the new quantities. Otherwise, with 10 ordered, 0
                    // received gives order raised, 4 part received and 10 received.
                    if (keep) {
                    } else if (ord > 0 && rec.is_zero()) status = so_cost_status_ordered;
                    else if (rec >= ord) status = so_cost_status_receive;
                    else if (rec > 0) status = so_cost_status_part;
                }
            }
            put(ch, "tc_qty_ord", v[1], ord);
            put(ch, "tc_qty_rec", v[2], rec);
            put(ch, "tc_status", v[3], Decimal(status));
            if (!ch.values.empty()) out.push_back(std::move(ch));
            return true;
        });
        return out;
    };
    return s;
}

CostLineFigures so_cost_line_figures(const frame::Book& c) {
    frame::Borrowed t(c);
    CostLineFigures f;
    t.open("so_tc").scan_storage({"tc_ocode", "tc_icode", "tc_scode", "tc_ordstat", "tc_status", "tc_qty_req", "tc_qty_del", "tc_qty_ret"},
                                 [&](int64_t, const Values& v) {
                                     // Live is judged by tc_ordstat, the order's status as copied
                                     // to the cost line, not by the order itself, so lines_step's
                                     // counterpart for cost lines has to have put it right before.
                                     const bool live = status_of(v[3]) < 5;
                                     const int status = status_of(v[4]);
                                     // The key is the order's code followed by the line's, the
                                     // same form so_cost_lines_reserved_step looks up. Every cost
                                     // line gets an entry, false when it does not count.
                                     f.counts_reservation[v[0].text() + v[1].text()] = live && status != so_cost_status_cancelled;
                                     // Statuses above cancelled, in production and unknown, are
                                     // left out of the quantity to deliver although they count for
                                     // reservations above.
                                     if (live && status < so_cost_status_cancelled) {
                                         Decimal& at = f.to_deliver[v[2].text()];
                                         // Added up by tc_scode over all orders: 10 required, 2
                                         // returned and 7 delivered leave 5 to deliver. A line
                                         // delivered beyond its need lowers the sum.
                                         at = r2(at + v[5].number() + v[7].number() - v[6].number());
                                     }
                                     return true;
                                 });
    return f;
}

frame::RepairStep so_cost_lines_reserved_step(std::function<std::unordered_map<std::string, Decimal>(const frame::Book&)> lines) {
    frame::RepairStep s{"so_tc", {}, "A sales order cost line is in use by another user."};
    s.plan = [lines](const frame::Book& c) {
        const auto reserved = lines(c);
        frame::Borrowed t(c);
        std::vector<frame::RepairChange> out;
        t.open("so_tc").scan_storage({"tc_ocode", "tc_icode", "tc_qty_res"}, [&](int64_t recno, const Values& v) {
            auto it = reserved.find(v[0].text() + v[1].text());
            // A cost line missing from the map keeps its stored reservation; clearing one takes an
            // entry of zero. The bought step differs here, as it resets lines it does not find.
            if (it != reserved.end() && v[2].number() != it->second) out.push_back({recno, {{"tc_qty_res", Value(it->second)}}, {}});
            return true;
        });
        return out;
    };
    return s;
}

}  // namespace acc::sales
