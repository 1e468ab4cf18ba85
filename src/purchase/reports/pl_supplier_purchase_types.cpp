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

struct Pair {
    std::string code, acode;  // the code trimmed; the internal code at its width of 8
    uint32_t code_at = 0;     // the code's place among the codes met
    int64_t total = 0;        // pence
    std::vector<SupplierTypeLine> lines;
};

// A posted document of the range: its supplier and discount (ten-thousandths of a per
// cent), and what its listed lines show.
struct Doc {
    std::string acode, ref;
    Date tdate;
    char type = 'I';
    int64_t disc = 0;
};

// A line met, in code and line order: its document, its pair and its stored value in pence.
struct Met {
    uint32_t doc, pair;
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
void add_in_document_order(const std::vector<Met>& met, const std::vector<Doc>& docs, std::vector<Pair>& pairs,
                           std::vector<SupplierTypeLine>& listed) {
    std::vector<uint32_t> first(docs.size() + 1, 0);  // each document's first place in the order
    for (const Met& m : met) ++first[m.doc + 1];
    for (size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
    std::vector<uint32_t> order(met.size());
    for (uint32_t i = 0; i < met.size(); ++i) order[first[met[i].doc]++] = i;
    for (uint32_t i : order) {
        const Met& m = met[i];
        Pair& p = pairs[m.pair];
        p.total = add_discounted(p.total, m.pence, docs[m.doc].disc);
        if (!listed.empty()) p.lines.push_back(std::move(listed[i]));
    }
}

// The pairs listed (total at least the minimum) in their order: by code, the largest total
// first, then by internal code. A code compares as its place among the codes met in code
// order; an internal code (8 characters) as its bytes read as one number, the first the
// highest.
std::vector<const Pair*> listed_in_order(const std::vector<Pair>& pairs, const std::vector<std::string>& codes,
                                         const Decimal& minimum) {
    std::vector<uint32_t> code_place(codes.size());
    std::vector<uint32_t> by_code(codes.size());
    for (uint32_t k = 0; k < by_code.size(); ++k) by_code[k] = k;
    std::sort(by_code.begin(), by_code.end(), [&](uint32_t a, uint32_t b) { return codes[a] < codes[b]; });
    for (uint32_t place = 0; place < by_code.size(); ++place) code_place[by_code[place]] = place;
    struct Place {
        uint32_t code;
        int64_t pence;
        uint64_t acode;
        const Pair* pair;
    };
    std::vector<Place> order;
    order.reserve(pairs.size());
    for (const Pair& p : pairs) {
        if (Decimal::from_scaled(p.total, 2) < minimum) continue;
        uint64_t k = 0;
        std::memcpy(&k, p.acode.data(), std::min<size_t>(8, p.acode.size()));
        order.push_back({code_place[p.code_at], p.total, __builtin_bswap64(k), &p});
    }
    std::sort(order.begin(), order.end(), [](const Place& a, const Place& b) {
        if (a.code != b.code) return a.code < b.code;
        if (a.pence != b.pence) return a.pence > b.pence;
        return a.acode < b.acode;
    });
    std::vector<const Pair*> out;
    out.reserve(order.size());
    for (const Place& p : order) out.push_back(p.pair);
    return out;
}

}  // namespace

frame::Result<Decimal> suppliers_by_purchase_type(const frame::Book& b, const SupplierTypeAsk& ask,
                                                  SupplierTypeSink& sink) {
    // The documents of the range, then their lines in one pass over the lines from the
    // lowest document code to the highest (codes are given in the order the documents
    // were made, so that range is close to the documents asked for), in one snapshot.
    std::vector<Doc> docs;
    sales::CodeTable<uint32_t> by_tcode;
    std::string lo, hi;
    frame::TableVisit td(b, "pl_td");
    db::SharedRead reads(td->database());
    posted_documents(b, ask.from, ask.to, {"th_tcode", "th_acode", "th_disc", "th_ref"}, [&](const PostedTran& t) {
        const std::string_view tcode = t.field_view(0);
        by_tcode.add(tcode, static_cast<uint32_t>(docs.size()));
        docs.push_back({t.field_text(1), ask.lines ? text::trim(t.field_view(3)) : std::string(), t.tdate,
                        t.type == 1 ? 'I' : t.type == 2 ? 'D' : 'C', t.field_number(2).scaled_int64(4)});
        if (lo.empty() || tcode < lo) lo.assign(tcode);
        if (hi.empty() || tcode > hi) hi.assign(tcode);
    });
    std::vector<Pair> pairs;
    std::vector<std::string> codes;  // the codes met (trimmed), in the order met
    // The pairs by code (with the code's place in `codes`), then by internal code.
    struct OfCode {
        uint32_t code_at = 0;
        sales::CodeTable<uint32_t> pairs;
    };
    sales::CodeTable<OfCode> of_codes;
    std::vector<Met> met;
    std::vector<SupplierTypeLine> listed;  // in detail, each met line's
    if (!docs.empty()) {
        td->set_order(data::pl_td::by_tran_line);
        static const std::vector<std::string_view> summed = {"td_tcode", "td_sanal", "td_value"};
        static const std::vector<std::string_view> shown = {"td_tcode", "td_sanal", "td_value", "td_qty", "td_desc"};
        td->scan_range_stored(lo, hi, ask.lines ? shown : summed, {}, [&](const db::Cursor::StoredRow& l) {
            const uint32_t* doc = by_tcode.find(l.text(0));
            if (!doc) return true;
            const int64_t pence = l.number(2).scaled_int64(2);
            if (pence == 0 || docs[*doc].disc == 1'000'000) return true;  // nothing less the discount
            const std::string_view code = text::trim_view(l.text(1));
            OfCode* of_code = of_codes.find(code);
            if (!of_code) {
                of_code = &of_codes.add(code, {static_cast<uint32_t>(codes.size()), {}});
                codes.emplace_back(code);
            }
            const std::string& acode = docs[*doc].acode;
            uint32_t& k = of_code->pairs.add(acode, static_cast<uint32_t>(pairs.size()));
            if (k == pairs.size()) pairs.push_back({std::string(code), text::pad_right(acode, 8), of_code->code_at, 0, {}});
            met.push_back({*doc, k, pence});
            if (ask.lines) {
                const Doc& d = docs[*doc];
                listed.push_back({d.tdate, d.ref, d.type, l.number(3), text::rtrim(text::left(l.text(4), 45)),
                                  l.number(2)});
            }
            return true;
        });
    }
    add_in_document_order(met, docs, pairs, listed);
    const std::vector<const Pair*> order = listed_in_order(pairs, codes, ask.minimum);

    std::unordered_map<std::string, std::string> descs;
    for (const CodeRow& c : code_rows(b, "R", 30)) descs.emplace(c.code, c.desc);
    SupplierNames names(b, 34);
    std::vector<std::string> shown;  // the suppliers of the pairs listed, read in one pass
    for (const Pair* p : order) shown.push_back(p->acode);
    names.read(shown);

    Decimal grand, subtotal;
    const std::string none = std::string(1, '\x01');
    std::string current = none;
    bool any = false;
    for (const Pair* p : order) {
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
        row.total = Decimal::from_scaled(p->total, 2);
        sink.pair(row);
        subtotal = (subtotal + row.total).round(2);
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
