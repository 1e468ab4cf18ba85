// Code and account pairs listed in the order printed (each code's pairs ranked as the
// listing reaches them) and their accounts handed over a growing chunk ahead.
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
// falling and rising in turns, ties among them), "A" every third, "C" one below the
// minimum and one at it.
CodePairs many_pairs() {
    CodePairs pairs;
    std::vector<uint32_t> accounts;
    for (int a = 0; a < 150; ++a) accounts.push_back(pairs.account("C" + std::to_string(1000 + a)));
    for (int a = 0; a < 150; ++a) {
        pairs.pairs()[pairs.pair("B", accounts[a])].total = (a % 7) * 100 + (a % 2);
        if (a % 3 == 0) pairs.pairs()[pairs.pair("A", accounts[a])].total = 5000 - a;
    }
    pairs.pairs()[pairs.pair("C", accounts[0])].total = 99;
    pairs.pairs()[pairs.pair("C", accounts[1])].total = 100;
    return pairs;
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

}  // namespace
}  // namespace acc::sales
