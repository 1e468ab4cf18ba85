#include "purchase/reports/pl_purchases_by_dept.h"

#include <unordered_map>
#include <vector>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "purchase/reports/pl_report_rows.h"

namespace acc::purchase {

frame::Result<DeptTotals> purchases_by_dept(const frame::Book& b, const DeptAsk& ask, DeptSink& sink,
                                            size_t page_rows) {
    std::vector<DeptRow> rows;
    std::unordered_map<std::string, size_t> by_code;
    for (CodeRow& c : code_rows(b, "D", 30)) {
        by_code.emplace(c.code, rows.size());
        rows.push_back({c.code, c.desc, {}, {}, 0, 0});
    }
    const size_t catch_all = rows.size();
    rows.push_back({"", department_missing, {}, {}, 0, 0});

    DeptTotals totals;
    const auto row_of = [&](const std::string& dept) {
        const auto it = by_code.find(text::trim(dept));
        return it == by_code.end() ? catch_all : it->second;
    };
    posted_documents(b, ask.from, ask.to, {"th_dept", "th_value", "th_tax"}, [&](const PostedTran& t) {
        DeptRow& r = rows[row_of(t.field_text(0))];
        const Decimal value = t.field_number(1), tax = t.field_number(2);
        const Decimal net = (value - tax).round(2);
        r.net = (r.net + net).round(2);
        r.tax = (r.tax + tax).round(2);
        totals.net = (totals.net + net).round(2);
        totals.tax = (totals.tax + tax).round(2);
        if (t.type == 1) ++r.invoices, ++totals.invoices;
        ++r.count;
    });

    for (size_t k = 0; k < rows.size(); ++k) {
        const DeptRow& r = rows[k];
        if (r.count == 0) continue;
        sink.department(r);
        if (ask.transactions) {
            std::vector<DeptTran> page;
            SupplierNames names(b, 36);
            posted_documents(b, ask.from, ask.to, {"th_dept", "th_value", "th_tax", "th_ref", "th_po_ref", "th_acode"},
                             [&](const PostedTran& t) {
                                 if (row_of(t.field_text(0)) != k) return;
                                 DeptTran& d = page.emplace_back();
                                 d.tdate = t.tdate;
                                 d.type = t.type;
                                 d.ref = text::trim(t.field_text(3));
                                 d.po_ref = text::trim(t.field_text(4));
                                 const SupplierName& s = names.of(t.field_text(5));
                                 d.found = s.found;
                                 d.accno = s.accno;
                                 d.name = s.name;
                                 d.net = (t.field_number(1) - t.field_number(2)).round(2);
                                 if (page.size() >= page_rows) {
                                     sink.transactions(page);
                                     page.clear();
                                 }
                             },
                             k == catch_all ? std::string_view() : std::string_view(r.code));
            if (!page.empty()) sink.transactions(page);
        }
        sink.department_end(r);
    }
    return totals;
}

}  // namespace acc::purchase
