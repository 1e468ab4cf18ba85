/*
 * Works in two passes: the posted transactions are first summed into a map by internal supplier
 * code, then the supplier table is walked and each record looked up in that map. Sums under a code
 * with no supplier record are therefore never listed. Rows reach the sink in pages during the
 * second pass.
 */
#include "purchase/reports/pl_supplier_activity.h"

#include <unordered_map>
#include <vector>

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "purchase/reports/pl_report_rows.h"

namespace acc::purchase {

std::string activity_kind_text(int kind) {
    static constexpr const char* texts[] = {"Purchases", "Payments", "Refunds", "E/S Discount", "Write Offs",
                                            "All types"};
    if (kind < 1 || kind > 6) return {};
    return std::string("Trans. type: ") + texts[kind - 1];
}

frame::Result<int64_t> supplier_activity(const frame::Book& b, const ActivityAsk& ask, ActivitySink& sink,
                                         size_t page_rows) {
    // Indexed by kind - 1, in step with the texts above; the empty list makes posted_documents
    // take every type.
    static const std::vector<std::vector<int>> types = {{1, 2, 3}, {4}, {6}, {10}, {8}, {}};
    if (ask.kind < 1 || ask.kind > 6) return frame::Result<int64_t>::refused(activity_kind_refused);
    std::unordered_map<std::string, Decimal> totals;
    posted_documents(b, ask.from, ask.to, {"th_acode", "th_value", "th_tax"}, [&](const PostedTran& t) {
        // Keyed by the full-width text, as field_view may lack the trailing blanks and miss the
        // lookup below.
        Decimal& sum = totals[t.field_text(0)];
        // Made absolute per transaction: nets of 100 and -40 add up to 140, not 60.
        sum = (sum + (t.field_number(1) - t.field_number(2)).round(2).abs()).round(2);
    }, {}, types[static_cast<size_t>(ask.kind - 1)]);

    int64_t listed = 0;
    std::vector<ActivityRow> page;
    frame::TableVisit ac(b, "pl_ac");
    ac->set_order(data::pl_ac::by_number);
    ac->scan_range_fields("", "", {"ac_acode", "ac_accno", "ac_name"}, [&](int64_t, const std::vector<Value>& v) {
        const std::string acode = v[0].kind() == Value::Kind::Text ? v[0].text() : std::string();
        const auto it = totals.find(acode);
        Decimal total;
        if (it == totals.end()) {
            // The lower bound is not tested here.
            if (!ask.max.is_zero()) return true;
        } else {
            total = it->second;
            if (total < ask.min || total > ask.max) return true;
        }
        page.push_back({v[1].kind() == Value::Kind::Text ? v[1].text() : std::string(),
                        v[2].kind() == Value::Kind::Text ? text::rtrim(v[2].text()) : std::string(), total});
        ++listed;
        if (page.size() >= page_rows) {
            // The span points into page, which is cleared next, so a sink must copy what it keeps.
            sink.suppliers(page);
            page.clear();
        }
        return true;
    });
    if (!page.empty()) sink.suppliers(page);
    return listed;
}

}  // namespace acc::purchase
