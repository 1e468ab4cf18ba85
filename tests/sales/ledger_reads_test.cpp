// Code and account pairs listed in the order printed (each code's pairs ranked as the
// listing reaches them) and their accounts handed over a growing chunk ahead; documents
// found by their codes as their lines' codes rise.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "sales/reports/ledger_reads.h"

namespace acc::sales {
namespace {

// Three codes met out of order, 150 accounts: code "B" holds every account (totals
// falling and rising in turns, ties among them, each met as two values apart), "A" every
// third, "C" one below the minimum and one at it.
CodePairs many_pairs() {
    CodePairs pairs;
    std::vector<uint32_t> accounts;
    for (int a = 0; a < 150; ++a) accounts.push_back(pairs.account("C" + std::to_string(1000 + a)));
    for (int half = 0; half < 2; ++half)
        for (int a = 0; a < 150; ++a) {
            pairs.meet(pairs.code_of("B"), accounts[a], half == 0 ? (a % 7) * 100 - 40 : 40 + (a % 2));
            if (a % 3 == 0 && half == 0) pairs.meet(pairs.code_of("A"), accounts[a], 5000 - a);
        }
    pairs.meet(pairs.code_of("C"), accounts[0], 99);
    pairs.meet(pairs.code_of("C"), accounts[1], 100);
    pairs.tally();
    return pairs;
}

TEST(CodePairsTally, EachValueGoesToThePairOfItsCodeAndAccount) {
    CodePairs pairs;
    const uint32_t x = pairs.account("X"), y = pairs.account("Y");
    const struct {
        const char* code;
        uint32_t account;
        int64_t pence;
    } met[] = {{"S2", x, 5}, {"S1", y, 7}, {"S2", y, -3}, {"S2", x, 10}, {"S1", y, 0}};
    for (const auto& m : met) pairs.meet(pairs.code_of(m.code), m.account, m.pence);
    const std::vector<uint32_t> place = pairs.tally();
    ASSERT_EQ(place.size(), std::size(met));
    ASSERT_EQ(pairs.pairs().size(), 3u);  // S2 X, S1 Y, S2 Y
    for (size_t i = 0; i < place.size(); ++i) {
        const CodePairs::Pair& p = pairs.pairs()[place[i]];
        EXPECT_EQ(pairs.code(p.code), met[i].code) << i;
        EXPECT_EQ(p.account, met[i].account) << i;
    }
    EXPECT_EQ(pairs.pairs()[place[0]].total, 15);
    EXPECT_EQ(pairs.pairs()[place[1]].total, 7);  // a value of 0 still makes its pair
    EXPECT_EQ(pairs.pairs()[place[2]].total, -3);
    EXPECT_EQ(pairs.acode(y), "Y       ");
}

// A code met as stored (its trailing blanks dropped or kept) is one code, kept as given the
// first time; later meetings find it without asking for its kept form again.
TEST(CodePairsCodes, ACodeMetInItsStoredFormsIsOneCodeKeptAsFirstGiven) {
    CodePairs pairs;
    const uint32_t x = pairs.account("X");
    int asked = 0;
    const auto at_width = [&](std::string_view code) {
        return pairs.code_of(code, [&] {
            ++asked;
            return std::string(code) + std::string(8 - code.size(), ' ');
        });
    };
    const uint32_t first = at_width("S1");
    EXPECT_EQ(at_width("S1      "), first);
    EXPECT_EQ(at_width("S1"), first);
    EXPECT_EQ(pairs.code_of("S1"), first);
    EXPECT_NE(at_width("S10"), first);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(pairs.code(first), "S1      ");
    for (const uint32_t c : {first, at_width("S1 ")}) pairs.meet(c, x, 5);
    pairs.tally();
    ASSERT_EQ(pairs.pairs().size(), 1u);
    EXPECT_EQ(pairs.pairs()[0].total, 10);
}

TEST(CodePairsListing, RanksEachCodeByTotalThenInternalCodeAndHandsEachAccountOverOnceAhead) {
    const CodePairs pairs = many_pairs();
    CodePairs::Listing listing = pairs.listed(Decimal(1));
    // What each listed pair should be, by code, the largest total first, then by internal code.
    std::vector<std::tuple<std::string, int64_t, std::string>> expected;
    for (const CodePairs::Pair& p : pairs.pairs())
        if (p.total >= 100) expected.emplace_back(pairs.code(p.code), -p.total, pairs.acode(p.account));
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(listing.size(), expected.size());

    AccountsAhead ahead(pairs);
    std::vector<std::vector<std::string>> chunks;
    std::set<std::string> handed;
    for (size_t k = 0; k < listing.size(); ++k) {
        ahead.reach(listing, k, [&](const std::vector<std::string>& acodes) {
            chunks.push_back(acodes);
            for (const std::string& a : acodes) EXPECT_TRUE(handed.insert(a).second) << a << " handed over twice";
        });
        const CodePairs::Listed& at = listing.at(k);
        EXPECT_EQ(std::make_tuple(pairs.code(at.code), -at.pence, pairs.acode(at.account)), expected[k]) << "place " << k;
        EXPECT_TRUE(handed.count(pairs.acode(at.account))) << "place " << k << " printed before its account was read";
    }
    // The first chunk is the first 64 pairs' accounts alone (of "A": 50, then of "B").
    std::set<std::string> first64;
    for (size_t k = 0; k < 64; ++k) first64.insert(std::get<2>(expected[k]));
    ASSERT_GE(chunks.size(), 2u);
    EXPECT_EQ(std::set<std::string>(chunks.front().begin(), chunks.front().end()), first64);
    EXPECT_EQ(chunks.front().front(), "C1000   ");
    std::set<std::string> listed_accounts;  // those of no pair listed are not read
    for (const auto& e : expected) listed_accounts.insert(std::get<2>(e));
    EXPECT_EQ(handed, listed_accounts);
}

TEST(CodePairsListing, NothingAtTheMinimumListsNothing) {
    const CodePairs pairs = many_pairs();
    EXPECT_EQ(pairs.listed(Decimal(100)).size(), 0u);
    CodePairs none;
    EXPECT_EQ(none.listed(Decimal(0)).size(), 0u);
}

TEST(DocumentCodes, FoundAsTheLinesCodesRiseTheFirstOfACodeGivenTwice) {
    DocumentCodes docs;
    const char* added[] = {"     120", "      30", "     250", "      30", "     121"};
    for (uint32_t k = 0; k < std::size(added); ++k) docs.add(added[k], k);
    const auto [lo, hi] = docs.order();
    EXPECT_EQ(lo, "      30");
    EXPECT_EQ(hi, "     250");
    const struct {
        const char* tcode;
        int doc;  // -1: none
    } asked[] = {{"      10", -1}, {"      30", 1}, {"     119", -1}, {"     120", 0}, {"     121", 4}, {"     250", 2},
                 {"     251", -1}};
    for (const auto& a : asked) {
        const uint32_t* d = docs.find(a.tcode);
        EXPECT_EQ(d ? static_cast<int>(*d) : -1, a.doc) << a.tcode;
    }
    EXPECT_EQ(DocumentCodes{}.order(), (std::pair<std::string, std::string>{}));
}

}  // namespace
}  // namespace acc::sales
