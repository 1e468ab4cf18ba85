#include "sales/reports/ledger_reads.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::sales {

uint32_t CodePairs::account(std::string_view acode) {
    const uint32_t k = account_at_.add(acode, static_cast<uint32_t>(acodes_.size()));
    if (k == acodes_.size()) acodes_.push_back(text::pad_right(acode, 8));
    return k;
}

uint32_t CodePairs::pair(std::string_view code, uint32_t account) {
    const uint32_t c = code_at_.add(code, static_cast<uint32_t>(codes_.size()));
    if (c == codes_.size()) codes_.emplace_back(code), pair_at_.emplace_back();
    std::vector<uint32_t>& of_code = pair_at_[c];
    if (of_code.size() <= account) of_code.resize(acodes_.size(), 0);
    uint32_t& k = of_code[account];
    if (k == 0) {
        pairs_.push_back({c, account, 0});
        k = static_cast<uint32_t>(pairs_.size());
    }
    return k - 1;
}

std::vector<CodePairs::Listed> CodePairs::listed(const Decimal& minimum) const {
    std::vector<uint32_t> code_place(codes_.size());
    {
        std::vector<uint32_t> by_code(codes_.size());
        for (uint32_t k = 0; k < by_code.size(); ++k) by_code[k] = k;
        std::sort(by_code.begin(), by_code.end(), [&](uint32_t a, uint32_t b) { return codes_[a] < codes_[b]; });
        for (uint32_t place = 0; place < by_code.size(); ++place) code_place[by_code[place]] = place;
    }
    std::vector<uint64_t> acode_number(acodes_.size());
    for (size_t k = 0; k < acodes_.size(); ++k) {
        uint64_t n = 0;
        std::memcpy(&n, acodes_[k].data(), std::min<size_t>(8, acodes_[k].size()));
        acode_number[k] = __builtin_bswap64(n);
    }
    // The pairs listed by their code's place (each code's in its own span), then each span
    // sorted: many pairs, few codes.
    std::vector<char> listing(pairs_.size());
    std::vector<uint32_t> span(codes_.size() + 1, 0);
    for (size_t k = 0; k < pairs_.size(); ++k) {
        listing[k] = !(Decimal::from_scaled(pairs_[k].total, 2) < minimum);
        if (listing[k]) ++span[code_place[pairs_[k].code] + 1];
    }
    for (size_t k = 1; k < span.size(); ++k) span[k] += span[k - 1];
    std::vector<Listed> out(span.back());
    std::vector<uint32_t> next(span.begin(), span.end() - 1);
    for (uint32_t k = 0; k < pairs_.size(); ++k) {
        const Pair& p = pairs_[k];
        const uint32_t place = code_place[p.code];
        if (listing[k]) out[next[place]++] = {place, p.code, k, p.account, p.total, acode_number[p.account]};
    }
    // The totals are sums rounded to the penny, so they compare as their pence do.
    for (size_t c = 0; c + 1 < span.size(); ++c)
        std::sort(out.begin() + span[c], out.begin() + span[c + 1], [](const Listed& a, const Listed& b) {
            if (a.pence != b.pence) return a.pence > b.pence;
            return a.acode < b.acode;
        });
    return out;
}

void date_type_spans(db::Cursor& th, const db::IndexOrder& order, Date from, Date to, int low, int high,
                     const std::function<void(const std::string& lo, const std::string& hi,
                                              const std::vector<db::FieldTest>& where)>& read) {
    if (from.blank() || to.blank() || from > to) return;
    th.set_order(order);
    const std::vector<db::FieldTest> where = {
        {"th_type", db::FieldTest::between, Value(Decimal(low)), Value(Decimal(high))}};
    if (low < 0 || high > 99 || low > high || to.serial() - from.serial() > 4000) {
        read(from.dtos(), to.dtos(), where);
        return;
    }
    const std::string lo = text::pad_left(std::to_string(low), 2), hi = text::pad_left(std::to_string(high), 2);
    db::SharedRead reads(th.database());  // the days' reads in one snapshot
    for (Date d = from; d <= to; d = d.add_days(1)) {
        const std::string day = d.dtos();
        read(day + lo, day + hi, where);
    }
}

}  // namespace acc::sales
