// What the ledgers' analyses share in reading their transactions: values kept by a code
// of up to 8 characters in a flat table (a run that looks a code up for each transaction
// or line), and a date range of transactions read as each day's span of types in an
// order whose key starts with the date and the type.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

// Values kept by account code (8 characters, blank-padded) for runs that look codes up
// once per transaction or turnover row: a flat table of the codes packed in 64 bits, one
// probe of memory at most times, beside the values in the order first added (they stay
// where they are as more come). A shorter code is the same code padded with blanks (an
// empty one is 8 blanks); longer codes are kept apart.
template <class T>
class CodeTable {
public:
    T* find(std::string_view code) { return const_cast<T*>(std::as_const(*this).find(code)); }
    const T* find(std::string_view code) const {
        if (code.size() > 8) {
            const auto it = long_.find(std::string(code));
            return it == long_.end() ? nullptr : &values_[it->second];
        }
        if (slots_.empty()) return nullptr;
        const uint64_t k = packed(code);
        for (size_t i = spread(k) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.at == 0) return nullptr;
            if (s.key == k) return &values_[s.at - 1];
        }
    }
    // Starts fetching the slot `code` would be found in, for a lookup soon after (codes of
    // 8 characters; others are not fetched).
    void prefetch(std::string_view code) const {
        if (code.size() <= 8 && !slots_.empty()) __builtin_prefetch(&slots_[spread(packed(code)) & (slots_.size() - 1)]);
    }
    // The value kept for `code`; throws std::out_of_range when there is none.
    const T& at(std::string_view code) const {
        if (const T* v = find(code)) return *v;
        throw std::out_of_range("code not kept");
    }
    // The value of `code`: the one kept already, else `v` added.
    T& add(std::string_view code, T v) {
        if (T* had = find(code)) return *had;
        values_.push_back(std::move(v));
        const uint32_t at = static_cast<uint32_t>(values_.size());
        if (code.size() > 8) {
            long_.emplace(std::string(code), at - 1);
            return values_.back();
        }
        if ((used_ + 1) * 2 > slots_.size()) grow();
        place(packed(code), at);
        return values_.back();
    }

private:
    // A code of up to 8 characters as at its width of 8: blank-padded.
    static uint64_t packed(std::string_view code) {
        uint64_t k = 0x2020202020202020ULL;
        if (!code.empty()) std::memcpy(&k, code.data(), code.size());
        return k;
    }
    // Every character of the code stirred into the low bits the table is indexed by.
    static size_t spread(uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        k *= 0xc4ceb9fe1a85ec53ULL;
        k ^= k >> 33;
        return static_cast<size_t>(k);
    }
    struct Slot {
        uint64_t key = 0;
        uint32_t at = 0;  // the value's place + 1; 0: a free slot
    };
    void place(uint64_t k, uint32_t at) {
        size_t i = spread(k) & (slots_.size() - 1);
        while (slots_[i].at != 0) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {k, at};
        ++used_;
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.at != 0) place(s.key, s.at);
    }
    std::deque<T> values_;
    std::vector<Slot> slots_;
    size_t used_ = 0;
    std::unordered_map<std::string, uint32_t> long_;
};

// The documents of a range found by their codes (8 characters) as their lines come in code
// order: the codes kept as the documents are read, put in order once, then walked forward
// as the lines' codes rise, with no lookup in scattered memory for each document.
class DocumentCodes {
public:
    void add(std::string_view tcode, uint32_t doc) { codes_.push_back({packed(tcode), doc}); }
    bool empty() const { return codes_.empty(); }
    // Puts the codes in order (of a code given twice, the first added first) and starts
    // the walk; the lowest and the highest code.
    std::pair<std::string, std::string> order();
    // The document of `tcode`, the codes asked for in rising order after order(); nullptr
    // when none has it.
    const uint32_t* find(std::string_view tcode) {
        const uint64_t k = packed(tcode);
        while (next_ < codes_.size() && codes_[next_].key < k) ++next_;
        return next_ < codes_.size() && codes_[next_].key == k ? &codes_[next_].doc : nullptr;
    }

private:
    // The code's 8 characters, blank-padded, as one number comparing as the texts do.
    static uint64_t packed(std::string_view code) {
        uint64_t k = 0x2020202020202020ULL;
        std::memcpy(&k, code.data(), std::min<size_t>(code.size(), 8));
        return __builtin_bswap64(k);
    }
    struct Code {
        uint64_t key;
        uint32_t doc;
    };
    std::vector<Code> codes_;
    size_t next_ = 0;
};

// The pairs of a code and an account met by a run over a range's lines (sales or purchase
// analysis code and customer or supplier), summed per pair and listed in the order the
// reports print them. The codes and the accounts are numbered in the order met; the lines'
// values are kept as met and summed into their pairs after the read, a code at a time: a
// month meets tens of thousands of pairs, and a code's pairs by account fit in fast memory
// where the pairs of every code do not.
class CodePairs {
public:
    struct Pair {
        uint32_t code = 0, account = 0;  // their numbers
        int64_t total = 0;               // pence
    };
    // The number of the account of internal code `acode`, numbered as first met.
    uint32_t account(std::string_view acode);
    // The number of code `code`, numbered as first met: a code met the first time is kept
    // as `kept()` gives it (the same code, a shorter one being padded with blanks), and
    // compares so in the order listed. A code met again is found from `code` as it comes,
    // with nothing copied.
    template <class Kept>
    uint32_t code_of(std::string_view code, Kept&& kept) {
        if (const uint32_t* c = code_at_.find(code)) return *c;
        return add_code(kept());
    }
    uint32_t code_of(std::string_view code) {
        return code_of(code, [&] { return std::string(code); });
    }
    // A line's value met for the pair of `code` (a code's number) and `account` (an
    // account's number), kept to be summed by tally().
    void meet(uint32_t code, uint32_t account, int64_t pence) { met_.push_back({code, account, pence}); }
    // The values met since the last tally added to their pairs' totals (the pairs met the
    // first time added with their totals 0, each code's together): the place in pairs()
    // of each value's pair, in the order met.
    std::vector<uint32_t> tally();
    std::vector<Pair>& pairs() { return pairs_; }
    const std::vector<Pair>& pairs() const { return pairs_; }
    const std::string& code(uint32_t k) const { return codes_[k]; }
    // An account's internal code, at its width of 8.
    const std::string& acode(uint32_t account) const { return acodes_[account]; }
    size_t accounts() const { return acodes_.size(); }

    // A pair listed: its code's place among the codes in order, its code, its place in
    // pairs(), its account, its total and its internal code as a number.
    struct Listed {
        uint32_t code_place, code, pair, account;
        int64_t pence;
        uint64_t acode;
    };
    // The pairs listed in the order printed, each code's pairs made rows and ranked only
    // when the listing first reaches them: a run prints its first page before the later
    // codes' are. Valid while its pairs are.
    class Listing {
    public:
        size_t size() const { return start_.back(); }
        // The pair listed at `k`.
        const Listed& at(size_t k);

    private:
        friend class CodePairs;
        const CodePairs* pairs_ = nullptr;
        std::vector<uint32_t> code_place_;  // by code
        std::vector<uint64_t> acode_;       // by account: its internal code as a number
        std::vector<uint32_t> listed_;      // the places in pairs() of the pairs listed, by code's place
        std::vector<uint32_t> start_;       // each code's first place in listed_, then the end
        std::vector<Listed> rows_;          // those of the codes ranked so far, in order (room for all)
        size_t ranked_ = 0;                 // the codes ranked so far
    };
    // The pairs whose total is at least `minimum` (pounds), in the order printed: by code,
    // the largest total first, then by internal code (its 8 characters read as one
    // number, the first the highest).
    Listing listed(const Decimal& minimum) const;

private:
    uint32_t add_code(std::string code);
    std::vector<Pair> pairs_;
    std::vector<std::string> codes_, acodes_;
    struct Met {
        uint32_t code, account;
        int64_t pence;
    };
    std::vector<Met> met_;  // since the last tally
    std::vector<std::vector<uint32_t>> pair_at_;  // by code: by account, its pair's place + 1 (0: none), once tallied
    CodeTable<uint32_t> code_at_, account_at_;
};

// The accounts of a listing's pairs handed over to be read a growing chunk at a time, a
// chunk ahead of the pair printed, each once: the first page's few are read before it
// shows, the others as the run reaches them.
class AccountsAhead {
public:
    explicit AccountsAhead(const CodePairs& pairs) : pairs_(pairs), read_(pairs.accounts(), 0) {}
    // Before pair `k` of `listing` is printed: when its account is not read yet, `read`
    // gets the internal codes (at their width of 8) of the accounts not read yet among the
    // chunk of pairs from `k`.
    void reach(CodePairs::Listing& listing, size_t k, const std::function<void(const std::vector<std::string>&)>& read);

private:
    const CodePairs& pairs_;
    std::vector<char> read_;  // by account
    size_t chunk_ = 64;       // growing fourfold
};

// The transactions of `th` dated from `from` to `to` whose type is from `low` to `high`,
// in date order: `order` (set on `th`) is keyed by the date (DTOS) and then the type in 2
// characters, so each day is read as the span of its keys from the lowest type to the
// highest, and the records of other types are not read at all. `read` is handed each
// span's keys and `where`, the test of the types, to read with. A range of blank or
// reversed dates gives nothing; one of more days than a book holds is one span.
void date_type_spans(db::Cursor& th, const db::IndexOrder& order, Date from, Date to, int low, int high,
                     const std::function<void(const std::string& lo, const std::string& hi,
                                              const std::vector<db::FieldTest>& where)>& read);

}  // namespace acc::sales
