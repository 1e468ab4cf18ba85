#include "purchase/reports/pl_supplier_purchase_types.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/reports/pl_report_rows.h"

namespace acc::purchase {

namespace {

struct Pair {
    std::string code, acode;
    Decimal total;
    std::vector<SupplierTypeLine> lines;
};

}  // namespace

frame::Result<Decimal> suppliers_by_purchase_type(const frame::Book& b, const SupplierTypeAsk& ask,
                                                  SupplierTypeSink& sink) {
    // The pairs by code and internal code (the two joined by a character no code holds):
    // their order is made below from the pairs' own fields.
    std::unordered_map<std::string, Pair> pairs;
    std::string pair_key;
    frame::TableVisit td(b, "pl_td");
    td->set_order(data::pl_td::by_tran_line);
    static const std::vector<std::string_view> line_fields = {"td_sanal", "td_value", "td_qty", "td_desc"};
    db::SharedRead reads(td->database());  // a range read of lines per document, in one snapshot
    posted_documents(b, ask.from, ask.to, {"th_tcode", "th_acode", "th_disc", "th_ref"}, [&](const PostedTran& t) {
        const Decimal factor = Decimal(1) - t.field_number(2) / Decimal(100);
        const std::string acode = t.field_text(1);
        td->scan_range_fields(t.field_text(0), t.field_text(0), line_fields, [&](int64_t, const std::vector<Value>& l) {
            const Decimal stored = l[1].kind() == Value::Kind::Number ? l[1].number() : Decimal();
            const Decimal value = stored * factor;
            if (value.is_zero()) return true;
            const std::string code = l[0].kind() == Value::Kind::Text ? text::trim(l[0].text()) : std::string();
            pair_key.assign(code).push_back('\x01');
            pair_key.append(acode);
            Pair& p = pairs[pair_key];
            if (p.acode.empty()) p.code = code, p.acode = acode;
            p.total = (p.total + value).round(2);
            if (ask.lines)
                p.lines.push_back({t.tdate, text::trim(t.field_text(3)), t.type == 1 ? 'I' : t.type == 2 ? 'D' : 'C',
                                   l[2].kind() == Value::Kind::Number ? l[2].number() : Decimal(),
                                   l[3].kind() == Value::Kind::Text ? text::rtrim(text::left(l[3].text(), 45)) : "",
                                   stored});
            return true;
        });
    });

    std::vector<Pair*> order;
    order.reserve(pairs.size());
    for (auto& [key, p] : pairs) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const Pair* a, const Pair* b) {
        if (a->code != b->code) return a->code < b->code;
        if (a->total != b->total) return a->total > b->total;
        return a->acode < b->acode;
    });
    std::unordered_map<std::string, std::string> descs;
    for (const CodeRow& c : code_rows(b, "R", 30)) descs.emplace(c.code, c.desc);
    SupplierNames names(b, 34);
    std::vector<std::string> shown;  // the suppliers of the pairs listed, read in one pass
    for (const Pair* p : order)
        if (p->total >= ask.minimum) shown.push_back(p->acode);
    names.read(shown);

    Decimal grand, subtotal;
    const std::string none = std::string(1, '\x01');
    std::string current = none;
    bool any = false;
    for (const Pair* p : order) {
        if (p->total < ask.minimum) continue;
        SupplierTypePair row;
        row.code = p->code;
        if (p->code != current) {
            if (any) {
                sink.code_end(subtotal);
                grand = (grand + subtotal).round(2);
                subtotal = Decimal();
            }
            current = p->code;
            row.first = true;
        }
        any = true;
        const auto d = descs.find(p->code);
        row.desc = d == descs.end() ? supplier_type_code_missing : d->second;
        const SupplierName& s = names.of(p->acode);
        row.found = s.found;
        row.accno = s.found ? s.accno : std::string(8, ' ');
        row.name = s.found ? s.name : supplier_type_supplier_missing;
        row.total = p->total;
        sink.pair(row);
        subtotal = (subtotal + p->total).round(2);
        if (ask.lines) sink.lines(p->lines);
        sink.pair_end();
    }
    if (any) {
        sink.code_end(subtotal);
        grand = (grand + subtotal).round(2);
    }
    return grand;
}

}  // namespace acc::purchase
