#include "purchase/reports/pl_supplier_purchase_types.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/reports/pl_report_rows.h"
#include "sales/reports/ledger_reads.h"

namespace acc::purchase {

namespace {

// A posted document of the range: its supplier and discount (ten-thousandths of a per
// cent), and what its listed lines show.
struct Doc {
    std::string acode, ref;
    Date tdate;
    char type = 'I';
    int64_t disc = 0;
};

// A line met, in code and line order: its document and its stored value in pence.
struct Met {
    uint32_t doc;
    int64_t pence;
};

// The pair's total with the line's value less its document's discount added, rounded to
// the penny (half away from zero) after the addition, as amounts are added: the value
// times (1 - discount / 100) is exact in hundred-millionths.
int64_t add_discounted(int64_t total, int64_t pence, int64_t disc) {
    if (disc == 0) return total + pence;
    constexpr int64_t whole = 1'000'000;  // 100 per cent in ten-thousandths, times 100
    const __int128 sum = static_cast<__int128>(total) * whole + static_cast<__int128>(pence) * (whole - disc);
    __int128 q = sum / whole;
    const __int128 r = sum % whole;
    if (2 * (r < 0 ? -r : r) >= whole) q += sum < 0 ? -1 : 1;
    return static_cast<int64_t>(q);
}

// The lines' values added to their pairs document by document in the order the documents
// were read (each document's lines in their order), as the sums were made when lines were
// read a document at a time: a discounted line's rounding depends on the total before it.
// In detail each listed line goes to its pair's lines in that order. `pair_of`: each met
// line's pair.
void add_in_document_order(const std::vector<Met>& met, const std::vector<uint32_t>& pair_of,
                           const std::vector<Doc>& docs, sales::CodePairs& pairs, std::vector<SupplierTypeLine>& listed,
                           std::vector<std::vector<SupplierTypeLine>>& pair_lines) {
    std::vector<uint32_t> first(docs.size() + 1, 0);  // each document's first place in the order
    for (const Met& m : met) ++first[m.doc + 1];
    for (size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
    std::vector<uint32_t> order(met.size());
    for (uint32_t i = 0; i < met.size(); ++i) order[first[met[i].doc]++] = i;
    for (uint32_t i : order) {
        const Met& m = met[i];
        sales::CodePairs::Pair& p = pairs.pairs()[pair_of[i]];
        p.total = add_discounted(p.total, m.pence, docs[m.doc].disc);
        if (!listed.empty()) pair_lines[pair_of[i]].push_back(std::move(listed[i]));
    }
}

}  // namespace

frame::Result<Decimal> suppliers_by_purchase_type(const frame::Book& b, const SupplierTypeAsk& ask,
                                                  SupplierTypeSink& sink) {
    // The documents of the range, then their lines in one pass over the lines from the
    // lowest document code to the highest (codes are given in the order the documents
    // were made, so that range is close to the documents asked for), in one snapshot.
    std::vector<Doc> docs;
    sales::DocumentCodes by_tcode;
    frame::TableVisit td(b, "pl_td");
    db::SharedRead reads(td->database());
    posted_documents(b, ask.from, ask.to, {"th_tcode", "th_acode", "th_disc", "th_ref"}, [&](const PostedTran& t) {
        const std::string_view tcode = t.field_view(0);
        by_tcode.add(tcode, static_cast<uint32_t>(docs.size()));
        docs.push_back({t.field_text(1), ask.lines ? text::trim(t.field_view(3)) : std::string(), t.tdate,
                        t.type == 1 ? 'I' : t.type == 2 ? 'D' : 'C', t.field_number(2).scaled_int64(4)});
    });
    const auto [lo, hi] = by_tcode.order();
    sales::CodePairs pairs;  // the codes trimmed
    std::vector<Met> met;
    std::vector<SupplierTypeLine> listed;  // in detail, each met line's
    if (!docs.empty()) {
        td->set_order(data::pl_td::by_tran_line);
        static const std::vector<std::string_view> summed = {"td_tcode", "td_sanal", "td_value"};
        static const std::vector<std::string_view> shown = {"td_tcode", "td_sanal", "td_value", "td_qty", "td_desc"};
        // A document's lines come together: it and its supplier are looked up at its first.
        std::string tcode;
        const uint32_t* doc = nullptr;
        uint32_t supplier = 0;
        td->scan_range_stored(lo, hi, ask.lines ? shown : summed, {}, [&](const db::Cursor::StoredRow& l) {
            if (const std::string_view t = l.text(0); t != tcode) {
                tcode.assign(t);
                doc = by_tcode.find(t);
                if (doc) supplier = pairs.account(docs[*doc].acode);
            }
            if (!doc) return true;
            const int64_t pence = l.number(2).scaled_int64(2);
            if (pence == 0 || docs[*doc].disc == 1'000'000) return true;  // nothing less the discount
            pairs.meet(pairs.code_of(text::trim_view(l.text(1))), supplier, 0);  // summed in document order below
            met.push_back({*doc, pence});
            if (ask.lines) {
                const Doc& d = docs[*doc];
                listed.push_back({d.tdate, d.ref, d.type, l.number(3), text::rtrim(text::left(l.text(4), 45)),
                                  l.number(2)});
            }
            return true;
        });
    }
    const std::vector<uint32_t> pair_of = pairs.tally();
    std::vector<std::vector<SupplierTypeLine>> pair_lines(ask.lines ? pairs.pairs().size() : 0);
    add_in_document_order(met, pair_of, docs, pairs, listed, pair_lines);
    sales::CodePairs::Listing order = pairs.listed(ask.minimum);

    std::unordered_map<std::string, std::string> descs;
    for (const CodeRow& c : code_rows(b, "R", 30)) descs.emplace(c.code, c.desc);
    SupplierNames names(b, 34);
    // The suppliers of the pairs listed, each looked up once, read a chunk ahead of the
    // pair listed.
    sales::AccountsAhead ahead(pairs);
    std::vector<const SupplierName*> suppliers(pairs.accounts(), nullptr);

    Decimal grand, subtotal;
    bool any = false;
    uint32_t current = 0;  // the place of the code listed last
    SupplierTypePair row;
    for (size_t k = 0; k < order.size(); ++k) {
        ahead.reach(order, k, [&](const std::vector<std::string>& acodes) { names.read(acodes); });
        const sales::CodePairs::Listed& at = order.at(k);
        row.first = !any || at.code_place != current;
        if (row.first) {
            if (any) {
                sink.code_end(subtotal);
                grand = (grand + subtotal).round(2);
                subtotal = Decimal();
            }
            current = at.code_place;
            row.code = pairs.code(at.code);
            const auto d = descs.find(row.code);
            row.desc = d == descs.end() ? supplier_type_code_missing : d->second;
        }
        any = true;
        if (!suppliers[at.account]) suppliers[at.account] = &names.of(pairs.acode(at.account));
        const SupplierName& s = *suppliers[at.account];
        row.found = s.found;
        row.accno = s.found ? s.accno : std::string(8, ' ');
        row.name = s.found ? s.name : supplier_type_supplier_missing;
        row.total = Decimal::from_scaled(at.pence, 2);
        sink.pair(row);
        subtotal = (subtotal + row.total).round(2);
        if (ask.lines) sink.lines(pair_lines[at.pair]);
        sink.pair_end();
    }
    if (any) {
        sink.code_end(subtotal);
        grand = (grand + subtotal).round(2);
    }
    return grand;
}

}  // namespace acc::purchase
