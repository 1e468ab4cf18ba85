/*
 * Gathers ledger lines into totals by code and account, ranks those totals for printing, and
 * splits a date range into index spans to read. Values met are summed by tally(), listed() then
 * picks the pairs that reach a minimum, and at() ranks them a code at a time as the printing gets
 * there. AccountsAhead drives that same listing a chunk in front of the printed row. Codes,
 * accounts and pairs refer to one another by their places in vectors, so those places must not
 * change.
 */
#include "sales/reports/ledger_reads.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::sales {

std::pair<std::string, std::string> DocumentCodes::order() {
    // A stable sort keeps a code given twice in the order added, which is what lets find() stop at
    // the first one.
    std::stable_sort(codes_.begin(), codes_.end(), [](const Code& a, const Code& b) { return a.key < b.key; });
    next_ = 0;
    const auto text_of_key = [](uint64_t k) {
        // Undoes the byte swap of packed(), so the number's bytes are the code's characters again.
        k = __builtin_bswap64(k);
        std::string t(8, ' ');
        std::memcpy(t.data(), &k, 8);
        return t;
    };
    if (codes_.empty()) return {};
    return {text_of_key(codes_.front().key), text_of_key(codes_.back().key)};
}

uint32_t CodePairs::account(std::string_view acode) {
    const uint32_t k = account_at_.add(acode, static_cast<uint32_t>(acodes_.size()));
    // The number offered is the next free one, so getting it back means the account is new; an
    // older account returns its smaller number.
    if (k == acodes_.size()) acodes_.push_back(text::pad_right(acode, 8));
    return k;
}

uint32_t CodePairs::add_code(std::string code) {
    const uint32_t c = code_at_.add(code, static_cast<uint32_t>(codes_.size()));
    if (c == codes_.size()) codes_.push_back(std::move(code)), pair_at_.emplace_back();
    return c;
}

std::vector<uint32_t> CodePairs::tally() {
    // The values by code (in the order met within each), then each code's summed into its
    // pairs through its row by account.
    std::vector<uint32_t> start(codes_.size() + 1, 0);
    // A counting sort: codes met as 1, 0, 1 give start {0, 1, 3} and by_code {1, 0, 2}.
    for (const Met& m : met_) ++start[m.code + 1];
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    std::vector<uint32_t> by_code(met_.size());
    {
        std::vector<uint32_t> next(start.begin(), start.end() - 1);
        for (uint32_t i = 0; i < met_.size(); ++i) by_code[next[met_[i].code]++] = i;
    }
    std::vector<uint32_t> place(met_.size());
    for (uint32_t c = 0; c < codes_.size(); ++c) {
        std::vector<uint32_t>& at = pair_at_[c];
        // Accounts may have been numbered since the last tally, so the row is widened with zeros;
        // places already in it stay.
        if (start[c] < start[c + 1]) at.resize(acodes_.size(), 0);
        for (uint32_t j = start[c]; j < start[c + 1]; ++j) {
            const Met& m = met_[by_code[j]];
            uint32_t& k = at[m.account];
            if (k == 0) {
                pairs_.push_back({c, m.account, 0});
                k = static_cast<uint32_t>(pairs_.size());
            }
            pairs_[k - 1].total += m.pence;
            place[by_code[j]] = k - 1;
        }
    }
    met_.clear();
    return place;
}

CodePairs::Listing CodePairs::listed(const Decimal& minimum) const {
    Listing out;
    out.pairs_ = this;
    std::vector<uint32_t>& code_place = out.code_place_;
    code_place.resize(codes_.size());
    {
        std::vector<uint32_t> by_code(codes_.size());
        for (uint32_t k = 0; k < by_code.size(); ++k) by_code[k] = k;
        std::sort(by_code.begin(), by_code.end(), [&](uint32_t a, uint32_t b) { return codes_[a] < codes_[b]; });
        for (uint32_t place = 0; place < by_code.size(); ++place) code_place[by_code[place]] = place;
    }
    out.acode_.resize(acodes_.size());
    for (size_t k = 0; k < acodes_.size(); ++k) {
        uint64_t n = 0;
        std::memcpy(&n, acodes_[k].data(), std::min<size_t>(8, acodes_[k].size()));
        out.acode_[k] = __builtin_bswap64(n);
    }
    // The pairs listed by their code's place (each code's in its own span): many pairs,
    // few codes.
    std::vector<char> listing(pairs_.size());
    std::vector<uint32_t>& span = out.start_;
    span.assign(codes_.size() + 1, 0);
    for (size_t k = 0; k < pairs_.size(); ++k) {
        // A total equal to the minimum is listed: 12345 pence compares as 123.45.
        listing[k] = !(Decimal::from_scaled(pairs_[k].total, 2) < minimum);
        if (listing[k]) ++span[code_place[pairs_[k].code] + 1];
    }
    for (size_t k = 1; k < span.size(); ++k) span[k] += span[k - 1];
    out.listed_.resize(span.back());
    out.rows_.reserve(span.back());  // its room touched only as the codes are reached
    std::vector<uint32_t> next(span.begin(), span.end() - 1);
    for (uint32_t k = 0; k < pairs_.size(); ++k)
        if (listing[k]) out.listed_[next[code_place[pairs_[k].code]]++] = k;
    return out;
}

const CodePairs::Listed& CodePairs::Listing::at(size_t k) {
    // Needs k below size(). Codes with nothing listed add no rows and are passed over. The room
    // reserved in listed() keeps rows already handed out from moving as more are added.
    while (rows_.size() <= k) {
        const size_t first = rows_.size();
        for (uint32_t j = start_[ranked_]; j < start_[ranked_ + 1]; ++j) {
            const Pair& p = pairs_->pairs_[listed_[j]];
            rows_.push_back({code_place_[p.code], p.code, listed_[j], p.account, p.total, acode_[p.account]});
        }
        // The totals are sums rounded to the penny, so they compare as their pence do.
        std::sort(rows_.begin() + static_cast<std::ptrdiff_t>(first), rows_.end(), [](const Listed& a, const Listed& b) {
            if (a.pence != b.pence) return a.pence > b.pence;
            return a.acode < b.acode;
        });
        ++ranked_;
    }
    return rows_[k];
}

void AccountsAhead::reach(CodePairs::Listing& listing, size_t k,
                          const std::function<void(const std::vector<std::string>&)>& read) {
    if (read_[listing.at(k).account]) return;
    std::vector<std::string> codes;
    // Looking ahead through at() also ranks the codes the chunk touches. An account is marked as
    // it is gathered, so one with several pairs in the chunk is asked for once.
    for (size_t j = k; j < listing.size() && j < k + chunk_; ++j)
        if (const uint32_t a = listing.at(j).account; !read_[a]) read_[a] = 1, codes.push_back(pairs_.acode(a));
    // Grows only when a read was needed: 64 pairs, then 256, then 1024.
    chunk_ *= 4;
    read(codes);
}

void date_type_spans(db::Cursor& th, const db::IndexOrder& order, Date from, Date to, int low, int high,
                     const std::function<void(const std::string& lo, const std::string& hi,
                                              const std::vector<db::FieldTest>& where)>& read) {
    if (from.blank() || to.blank() || from > to) return;
    th.set_order(order);
    const std::vector<db::FieldTest> where = {
        {"th_type", db::FieldTest::between, Value(Decimal(low)), Value(Decimal(high))}};
    // Types outside 0 to 99 do not fit the key's 2 characters, so the whole range is read and the
    // type test alone selects.
    if (low < 0 || high > 99 || low > high || to.serial() - from.serial() > 4000) {
        read(from.dtos(), to.dtos(), where);
        return;
    }
    // Blank padding makes the text order follow the numbers: types 5 to 12 give " 5" and "12", and
    // a blank sorts before a digit.
    const std::string lo = text::pad_left(std::to_string(low), 2), hi = text::pad_left(std::to_string(high), 2);
    db::SharedRead reads(th.database());  // the days' reads in one snapshot
    for (Date d = from; d <= to; d = d.add_days(1)) {
        const std::string day = d.dtos();
        read(day + lo, day + hi, where);
    }
}

}  // namespace acc::sales
