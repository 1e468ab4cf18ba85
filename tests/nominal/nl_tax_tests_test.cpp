// The tests by which the sales-tax return picks a sales or purchase transaction under
// the standard and the cash accounting schemes, and the outstanding amount at a date;
// every case runs on both ledgers.
#include <gtest/gtest.h>

#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

// Runs table-driven cases against the transaction tests of the sales and the purchase ledger
// through one fixture, whose parameter "sl" or "pl" both starts the table names and picks the
// functions called. A case first writes one header record and its allocation rows, then asks the
// single form, which works on the header table's current record, and the batch form, which is
// handed the same values as a TaxTran. The defaults below make an invoice of 120.00 with nothing
// outstanding or reported, so a case names just the fields that matter to it.
struct Tran {
    int type = 1;
    const char* hist = "C";
    const char* value = "120.00";
    const char* tax = "20.00";
    const char* ostdg = "0.00";
    Date taxrep = {};
    const char* tpeval = "0.00";
    const char* tpetax = "0.00";
};

// The sign is that of the allocating side: 60.00 of a payment set against an invoice is -60.00.
// Undoing a row therefore adds its value to the allocating transaction and subtracts it from the
// one allocated to.
struct Alloc {
    const char* tcode;  // allocating
    const char* atran;  // allocated to
    Date date;
    const char* value;
};

class NlTaxTestsTest : public NominalBookTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        NominalBookTest::SetUp();
        // Both tables must be open in the session before a case runs, because transaction() and
        // allocations() fetch them from there by name.
        for (std::string t : {"_th", "_ta"}) {
            create(prefix() + t);
            ds->open(prefix() + t);
        }
    }
    std::string prefix() const { return GetParam(); }
    // Any parameter other than "sl" takes the purchase ledger's functions.
    bool sales() const { return prefix() == "sl"; }
    // The transaction "     100" as the current record of the header table.
    void transaction(const Tran& t) {
        db::Cursor& th = ds->get(prefix() + "_th");
        // Headers left by the case before are deleted first, so the one appended next is the
        // single live record. It stays current, which ok() and bal() depend on, as neither is told
        // a transaction code.
        for (th.go_top(); !th.eof(); th.skip()) th.delete_record();
        th.append({{"th_tcode", Value("     100")}, {"th_type", Value(Decimal(t.type))}, {"th_hist", Value(t.hist)},
                   {"th_value", Value(Decimal::parse(t.value))}, {"th_tax", Value(Decimal::parse(t.tax))},
                   {"th_ostdg", Value(Decimal::parse(t.ostdg))}, {"th_taxrep", Value(t.taxrep)},
                   {"th_tpeval", Value(Decimal::parse(t.tpeval))}, {"th_tpetax", Value(Decimal::parse(t.tpetax))}});
    }
    // Replaces the rows of the case before; an empty list leaves nothing to undo.
    void allocations(const std::vector<Alloc>& rows) {
        db::Cursor& ta = ds->get(prefix() + "_ta");
        for (ta.go_top(); !ta.eof(); ta.skip()) ta.delete_record();
        for (const Alloc& a : rows)
            ta.append({{"ta_tcode", Value(a.tcode)}, {"ta_atran", Value(a.atran)}, {"ta_date", Value(a.date)},
                       {"ta_value", Value(Decimal::parse(a.value))}});
    }
    // Passes back the outstanding amount at the date through ostdg, and the cases expect zero
    // there when the transaction does not count.
    bool ok(int scheme, Date date, Decimal& ostdg) {
        return sales() ? nl_sl_tran_OK(ctx(), scheme, date, ostdg) : nl_pl_tran_OK(ctx(), scheme, date, ostdg);
    }
    Decimal bal(Date date) { return sales() ? nl_sl_tran_bal(ctx(), date) : nl_pl_tran_bal(ctx(), date); }
    // Gives one answer per transaction, in the order of the input; an empty optional means that it
    // does not count.
    std::vector<std::optional<Decimal>> batch_ok(int scheme, Date date, const std::vector<TaxTran>& trans) {
        return sales() ? nl_sl_trans_OK(ctx(), scheme, date, trans) : nl_pl_trans_OK(ctx(), scheme, date, trans);
    }
};

// Codes are right-aligned in eight characters. This one must equal the code that transaction()
// writes, or the invoice would match none of its allocations.
const char* const inv = "     100";
const char* const pay1 = "     201";
const char* const pay2 = "     202";

TEST_P(NlTaxTestsTest, WhichTransactionsCount) {
    // An invoice of 120.00 paid 60.00 on 10 January and 60.00 on 10 February.
    const std::vector<Alloc> paid = {{pay1, inv, d(2025, 1, 10), "-60.00"}, {pay2, inv, d(2025, 2, 10), "-60.00"}};
    struct Case {
        const char* name;
        Tran tran;
        std::vector<Alloc> allocs;
        int scheme;
        Date date;
        bool counts;
        const char* ostdg;
    };
    // Under schemes 0 and 1 a report date alone rules a transaction out. Under scheme 2 it does
    // not: the reported value and tax are held against the transaction's own, and either one
    // differing is enough to count. For the return to January just the allocation of 10 February
    // is later, so 0.00 + 60.00 = 60.00 is outstanding.
    const Case cases[] = {
        {"standard, not yet reported", {.ostdg = "30.00"}, {}, 1, d(2025, 1, 31), true, "30.00"},
        {"standard, scheme 0", {.ostdg = "30.00"}, {}, 0, d(2025, 1, 31), true, "30.00"},
        {"standard, reported", {.ostdg = "30.00", .taxrep = d(2024, 12, 31)}, {}, 1, d(2025, 1, 31), false, "0"},
        {"cash, return to January", {}, paid, 2, d(2025, 1, 31), true, "60.00"},
        {"cash, return to February, partly reported",
         {.taxrep = d(2025, 1, 31), .tpeval = "60.00", .tpetax = "10.00"}, paid, 2, d(2025, 2, 28), true, "0.00"},
        {"cash, reported in full", {.taxrep = d(2025, 2, 28), .tpeval = "120.00", .tpetax = "20.00"}, paid, 2,
         d(2025, 3, 31), false, "0"},
        {"cash, value reported in full, tax not", {.tpeval = "-120.00", .tpetax = "10.00"}, paid, 2, d(2025, 3, 31),
         true, "0.00"},
        {"cash, nothing to report", {.value = "0.00", .tax = "0.00"}, {}, 2, d(2025, 3, 31), false, "0"},
        {"allocation on the return's last day stays", {}, {{pay1, inv, d(2025, 1, 31), "-120.00"}}, 2,
         d(2025, 1, 31), true, "0.00"},
        {"allocation the day after is undone", {}, {{pay1, inv, d(2025, 2, 1), "-120.00"}}, 2, d(2025, 1, 31), true,
         "120.00"},
        {"allocation without a date stays", {}, {{pay1, inv, Date(), "-120.00"}}, 2, d(2025, 1, 31), true, "0.00"},
        {"credit note", {.type = 3, .value = "-60.00", .tax = "-10.00", .ostdg = "-60.00"}, {}, 1, d(2025, 1, 31),
         true, "-60.00"},
        {"adjustment", {.type = 7}, {}, 1, d(2025, 1, 31), true, "0.00"},
        {"write-off", {.type = 8}, {}, 1, d(2025, 1, 31), true, "0.00"},
        {"early settlement discount", {.type = 10}, {}, 1, d(2025, 1, 31), true, "0.00"},
        {"payment", {.type = 4, .ostdg = "-5.00"}, {}, 1, d(2025, 1, 31), false, "0"},
        {"payment, cash scheme", {.type = 4, .ostdg = "-5.00"}, {}, 2, d(2025, 1, 31), false, "0"},
        {"contra", {.type = 9}, {}, 2, d(2025, 1, 31), false, "0"},
        {"refund", {.type = 6}, {}, 1, d(2025, 1, 31), false, "0"},
        {"history status", {.hist = "H", .ostdg = "1.00"}, {}, 1, d(2025, 1, 31), true, "1.00"},
        {"deleted", {.hist = "D"}, {}, 1, d(2025, 1, 31), false, "0"},
        {"saved, not posted", {.hist = "W"}, {}, 2, d(2025, 1, 31), false, "0"},
        {"scheme 3", {}, {}, 3, d(2025, 1, 31), false, "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        transaction(k.tran);
        allocations(k.allocs);
        // Starts at a value that no case expects, so a rejected transaction passes only if the
        // call really sets the amount to zero.
        Decimal ostdg(99);
        EXPECT_EQ(ok(k.scheme, k.date, ostdg), k.counts);
        EXPECT_EQ(ostdg, Decimal::parse(k.ostdg));
        // The batch form gives the same answer.
        const TaxTran t{inv, k.tran.hist, k.tran.type, Decimal::parse(k.tran.value), Decimal::parse(k.tran.tax),
                        Decimal::parse(k.tran.ostdg), Decimal::parse(k.tran.tpeval), Decimal::parse(k.tran.tpetax),
                        k.tran.taxrep};
        // The code in t ties it to the same allocation rows, and at(0) fails the test if the batch
        // returns no answer at all.
        const std::optional<Decimal> batch = batch_ok(k.scheme, k.date, {t}).at(0);
        EXPECT_EQ(batch.has_value(), k.counts);
        if (batch) {
            EXPECT_EQ(*batch, Decimal::parse(k.ostdg));
        }
    }
}

// The correction undoes the allocations after the date on both sides: what the
// transaction allocated and what was allocated to it.
TEST_P(NlTaxTestsTest, OutstandingAtADate) {
    // Payment 201 of 100.00: 60.00 to invoice 100 on 10 January, 40.00 to invoice 300 on
    // 10 February; a credit note 400 allocated to payment 201 on 5 March (odd, but both
    // sides must count).
    allocations({{pay1, inv, d(2025, 1, 10), "-60.00"},
                 {pay1, "     300", d(2025, 2, 10), "-40.00"},
                 {"     400", pay1, d(2025, 3, 5), "7.00"}});
    // The outstanding amount keeps its default of 0.00, so the figures expected below are the
    // correction by itself.
    transaction({.type = 4, .value = "-100.00", .tax = "0.00"});
    db::Cursor& th = ds->get(prefix() + "_th");
    // transaction() writes the invoice's code, so the record is renamed to the payment whose
    // allocations are under test.
    th.replace("th_tcode", Value(pay1));
    struct Case {
        Date date;
        const char* correction;
    };
    // On 9 January all three rows are later: -60.00 - 40.00 as the allocating side, less 7.00 as
    // the side allocated to, gives -107.00. A row dated on the day itself stays, so 10 January
    // leaves -40.00 - 7.00 = -47.00.
    const Case cases[] = {{d(2025, 1, 9), "-107.00"}, {d(2025, 1, 10), "-47.00"}, {d(2025, 2, 10), "-7.00"},
                          {d(2025, 3, 5), "0"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.date.dtos());
        EXPECT_EQ(bal(k.date), Decimal::parse(k.correction));
    }
    // The caller's allocation table keeps its order and record.
    db::Cursor& ta = ds->get(prefix() + "_ta");
    // Order 0 and record 2 are a position the call would hardly end on by chance. All the rows are
    // later than 1 January, so it has real work to do before it restores them.
    ta.set_order(0);
    ta.go(2);
    bal(d(2025, 1, 1));
    EXPECT_EQ(ta.order(), 0);
    EXPECT_EQ(ta.recno(), 2);
}

// A batch takes each transaction's own allocations, on both sides, and leaves out those
// that do not count.
TEST_P(NlTaxTestsTest, BatchOfTransactions) {
    allocations({{pay1, inv, d(2025, 1, 10), "-60.00"},
                 {pay1, "     300", d(2025, 2, 10), "-40.00"},
                 {"     400", pay1, d(2025, 3, 5), "7.00"}});
    // Value and tax are fixed and nothing is reported yet, so under the cash scheme the status
    // alone decides here whether a transaction counts.
    const auto tran = [](const char* tcode, const char* hist, int type, const char* ostdg) {
        return TaxTran{tcode, hist, type, Decimal::parse("120.00"), Decimal::parse("20.00"), Decimal::parse(ostdg), {}, {}, {}};
    };
    // The deleted 350 stands in the middle, so an answer dropped instead of left empty would shift
    // those after it.
    const std::vector<TaxTran> trans = {tran(inv, "C", 1, "10.00"), tran("     300", "C", 1, "0.00"),
                                        tran("     350", "D", 1, "0.00"), tran("     400", "C", 3, "-1.00"),
                                        tran("     500", "C", 1, "5.00")};
    struct Case {
        Date date;
        std::vector<const char*> ostdg;  // nullptr: does not count
    };
    // On 9 January invoice 100 gets 10.00 + 60.00 = 70.00, invoice 300 gets 0.00 + 40.00, and the
    // credit note, on the allocating side, -1.00 + 7.00 = 6.00. Transaction 500 has no allocations
    // and keeps its 5.00.
    const Case cases[] = {{d(2025, 1, 9), {"70.00", "40.00", nullptr, "6.00", "5.00"}},
                          {d(2025, 2, 10), {"10.00", "0.00", nullptr, "6.00", "5.00"}},
                          {d(2025, 3, 5), {"10.00", "0.00", nullptr, "-1.00", "5.00"}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.date.dtos());
        const std::vector<std::optional<Decimal>> got = batch_ok(2, k.date, trans);
        ASSERT_EQ(got.size(), trans.size());
        for (size_t i = 0; i < trans.size(); ++i) {
            SCOPED_TRACE(trans[i].tcode);
            EXPECT_EQ(got[i].has_value(), k.ostdg[i] != nullptr);
            // Both sides are checked, so a mismatch already reported above does not go on to read
            // an empty optional or a null text.
            if (got[i] && k.ostdg[i]) {
                EXPECT_EQ(*got[i], Decimal::parse(k.ostdg[i]));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLedgers, NlTaxTestsTest, ::testing::Values("sl", "pl"));

}  // namespace
}  // namespace acc::nominal::testing
