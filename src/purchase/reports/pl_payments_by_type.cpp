/*
 * Totals the payments, refunds and dishonoured payments of a range in one row per payment type and
 * hands the rows with a count to a sink. A first scan fills the sums; when transactions are asked
 * for, the range is scanned again for each such row, so just one page of them is held in memory.
 * Both passes share the supplier test and the row lookup, which keeps a type's transactions in
 * line with its sums.
 */
#include "purchase/reports/pl_payments_by_type.h"

#include <unordered_map>
#include <vector>

#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/reports/pl_report_rows.h"

namespace acc::purchase {

namespace {

// Type 4 is subtracted, so a stored -50.00 raises the payments by 50.00. The last branch takes
// whatever is neither 4 nor 5, relying on the scan's type list to let only 6 reach it.
void add(PayTypeSums& s, int type, const Decimal& value) {
    if (type == 4) s.payments = (s.payments - value).round(2);
    else if (type == 5) s.dishonoured = (s.dishonoured + value).round(2);
    else s.refunds = (s.refunds + value).round(2);
    ++s.count;
}

}  // namespace

frame::Result<PayTypeSums> payments_by_payment_type(const frame::Book& b, const PayTypeAsk& ask, PayTypeSink& sink,
                                                    size_t page_rows) {
    std::string acode;
    if (!text::trim(ask.accno).empty()) {
        acode = pl_acode_exact(b, ask.accno);
        if (text::trim(acode).empty()) return frame::Result<PayTypeSums>::refused(supplier_not_found_text);
    }
    std::vector<PayTypeRow> rows;
    std::unordered_map<std::string, size_t> by_code;
    for (CodeRow& c : code_rows(b, "Y", 27)) {
        // A code met twice keeps its first index; the later row then gets no transactions and is
        // not handed over.
        by_code.emplace(c.code, rows.size());
        rows.push_back({c.code, c.desc, {}});
    }
    const size_t catch_all = rows.size();
    rows.push_back({"", payment_type_missing, {}});
    const auto row_of = [&](const std::string& ptype) {
        const auto it = by_code.find(text::trim(ptype));
        return it == by_code.end() ? catch_all : it->second;
    };
    // Callers must put th_acode first in their fields, since the supplier test reads field 0.
    const auto scan = [&](const std::vector<std::string_view>& fields, const std::function<void(const PostedTran&)>& fn) {
        posted_documents(b, ask.from, ask.to, fields, [&](const PostedTran& t) {
            if (!acode.empty() && t.field_text(0) != acode) return;
            fn(t);
        }, {}, {4, 5, 6});
    };

    PayTypeSums totals;
    scan({"th_acode", "th_ptype", "th_value"}, [&](const PostedTran& t) {
        add(rows[row_of(t.field_text(1))].sums, t.type, t.field_number(2));
        add(totals, t.type, t.field_number(2));
    });
    for (size_t k = 0; k < rows.size(); ++k) {
        const PayTypeRow& r = rows[k];
        if (r.sums.count == 0) continue;
        sink.payment_type(r);
        if (ask.transactions) {
            std::vector<PayTypeTran> page;
            SupplierNames names(b, 40);
            scan({"th_acode", "th_ptype", "th_value", "th_ref"}, [&](const PostedTran& t) {
                if (row_of(t.field_text(1)) != k) return;
                PayTypeTran& p = page.emplace_back();
                p.tdate = t.tdate;
                p.type = t.type;
                p.ref = text::trim(t.field_text(3));
                const SupplierName& s = names.of(t.field_text(0));
                p.found = s.found;
                p.accno = s.accno;
                p.name = s.name;
                p.value = t.type == 4 ? -t.field_number(2) : t.field_number(2);
                if (page.size() >= page_rows) {
                    sink.transactions(page);
                    page.clear();
                }
            });
            if (!page.empty()) sink.transactions(page);
        }
        sink.payment_type_end(r);
    }
    return totals;
}

}  // namespace acc::purchase
