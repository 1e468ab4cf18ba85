// The purchase ledger checker: silent on a consistent ledger (posted documents with their
// legs, an allocation, a construction-industry deduction, turnover) and on the header
// rows of the sales ledger fixture, and naming each fault planted into one of them.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "nominal/nl_proc.h"
#include "support/purchase_check.h"
#include "support/purchase_fixture.h"
#include "support/sales_fixture.h"

namespace acc::testing {
namespace {

// A posted ledger: PAPER's invoice (goods 100 + carriage 50, tax 30: 180) and credit note
// (-20, tax -4: -24) allocated against it, HAULAGE's invoice of 120 with a deduction of
// 20; each with its legs, the balances and the turnover of 2025.
class PurchaseCheckTest : public PurchaseBookTest {
public:
    using PurchaseBookTest::bank;
    using PurchaseBookTest::creditors;
    using PurchaseBookTest::haulage;
    using PurchaseBookTest::journal;
    using PurchaseBookTest::paper;
    using PurchaseBookTest::tables;

    void SetUp() override {
        PurchaseBookTest::SetUp();
        // The legs are 100 + 50 + 30, so 180 is credited to the creditors control account.
        invoice = posted({.acode = paper,
                          .lines = {{"100.00"}, {"50.00", "CARR"}},
                          .taxes = {{.goods = "150.00", .tax1 = "30.00"}}},
                         {{purchases, "100.00"}, {carriage, "50.00"}, {tax, "30.00"}});
        // Both legs are negative and are posted as credits of 20 and 4, with 24 debited to
        // creditors.
        credit_note = posted({.acode = paper,
                              .type = 3,
                              .lines = {{"-20.00"}},
                              .taxes = {{.goods = "-20.00", .tax1 = "-4.00"}},
                              .ref = "SUP-CN1"},
                             {{purchases, "-20.00"}, {tax, "-4.00"}});
        // The deduction is a leg of its own with a minus sign: 100 + 20 - 20 leaves 100 owed on a
        // document of 120.
        deducted = posted({.acode = haulage,
                           .lines = {{"100.00", "CARR"}},
                           .taxes = {{.goods = "100.00", .tax1 = "20.00"}},
                           .cisded = "20.00",
                           .ref = "GL-77"},
                          {{carriage, "100.00"}, {tax, "20.00"}, {cis, "-20.00"}});
        // The allocation and the figures that follow from it are written by hand and must agree.
        // The invoice keeps 180 - 24 = 156 outstanding; the credit note keeps -24 + 24 = 0 and so
        // takes status H. PAPER's balance is then 156 and HAULAGE's 120 - 20 = 100.
        tables("pl_ta").append({{"ta_tcode", Value(credit_note)}, {"ta_atran", Value(invoice)},
                                {"ta_date", Value(Date::from_ymd(2025, 3, 12))}, {"ta_value", Value(Decimal(-24))}});
        set("pl_th", "th_tcode", invoice, "th_ostdg", Value(Decimal(156)));
        set("pl_th", "th_tcode", credit_note, "th_ostdg", Value(Decimal(0)));
        set("pl_th", "th_tcode", credit_note, "th_hist", Value("H"));
        set("pl_ac", "ac_acode", paper, "ac_balance", Value(Decimal(156)));
        set("pl_ac", "ac_acode", haulage, "ac_balance", Value(Decimal(100)));
        // Turnover is net of tax: 150 - 20 = 130 for PAPER and 100 for HAULAGE, whose deduction
        // does not lower it.
        for (auto [acode, value] : {std::pair{paper, 130}, std::pair{haulage, 100}})
            tables("pl_to").append({{"to_acode", Value(acode)}, {"to_year", Value("2025")}, {"to_value", Value(Decimal(value))}});
    }

    // A document written as saved, then posted: its debits (a negative one a credit)
    // against the creditors control account for what is owed.
    std::string posted(const Doc& d, std::vector<std::pair<std::string, std::string>> legs) {
        const std::string code = document(d);
        nominal::PostingGroup g(book());
        Decimal owed;
        for (const auto& [ncode, amount] : legs) {
            const Decimal a = Decimal::parse(amount);
            // Summed with its sign before the leg is split into debit and credit, so the creditors
            // leg below balances the group whatever mix of signs the legs have.
            owed += a;
            g.post(ncode, "PL", d.date, d.desc, "", code, a.is_negative() ? Decimal(0) : a,
                   a.is_negative() ? Decimal(0) - a : Decimal(0));
        }
        // A negative total, as for a credit note, turns the creditors leg round: -24 becomes a
        // debit of 24, never a negative credit.
        if (owed.is_negative()) g.post(creditors, "PL", d.date, d.desc, "", code, Decimal(0) - owed, 0);
        else g.post(creditors, "PL", d.date, d.desc, "", code, 0, owed);
        // EXPECT and not ASSERT, because googletest's fatal assertions cannot be used in a
        // function that returns a value. The group's code then goes into th_nlpost, which ties the
        // document to its legs.
        EXPECT_EQ(g.commit().reason(), "");
        set("pl_th", "th_tcode", code, "th_nlpost", Value(g.code()));
        return code;
    }

    // The fixture's cursor on the first record of `table` whose `key_field` holds `key`.
    db::Cursor& at(const char* table, const char* key_field, const std::string& key) {
        db::Cursor& c = tables(table);
        // Record order makes "first" the earliest record in the file. For the invoice's two lines
        // that is the one of 100.00, which the DocumentTotal case relies on.
        c.set_order(db::record_order);
        // The key is compared as stored, padding included, so pass codes as the fixture returned
        // them and not trimmed.
        for (c.go_top(); !c.eof(); c.skip())
            if (c.text(key_field) == key) return c;
        // A key that is not found stops the test, rather than letting `set` write at the end of
        // the file.
        throw std::runtime_error(std::string(table) + " has no " + key_field + " " + key);
    }
    void set(const char* table, const char* key_field, const std::string& key, const char* field, Value v) {
        at(table, key_field, key).replace(field, std::move(v));
    }

    std::vector<std::string> problems() { return purchase_problems(environment(), purchase_check); }

    std::string invoice, credit_note, deducted;
};

// The baseline for the planted cases: as the untouched ledger gives no lines at all, whatever they
// find comes from their own change.
TEST_F(PurchaseCheckTest, AConsistentPostedLedgerHasNoProblems) { EXPECT_EQ(problems(), std::vector<std::string>{}); }

// One change to the consistent ledger and the text it must bring out. `id` becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct Planted {
    const char* id;
    const char* rule;
    // Called from outside the class with the fixture as argument, which is why the fixture
    // republishes the base's members as public.
    std::function<void(PurchaseCheckTest&)> plant;
    const char* reported;  // a line the checker gives
};

// Found by googletest through the type's namespace; without it a failing case would be printed as
// raw bytes.
void PrintTo(const Planted& p, std::ostream* os) { *os << p.rule; }

// Every case gets a fixture of its own, with SetUp run again, so the plants do not add up.
class PlantedFault : public PurchaseCheckTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedFault, IsReported) {
    GetParam().plant(*this);
    const std::vector<std::string> found = problems();
    bool named = false;
    // One match is enough, since a change may break several rules. Lowering the deduction to 10,
    // for example, upsets the creditors legs and also the outstanding amount, which would then be
    // due at 110 and not 100.
    for (const std::string& p : found) named = named || p.find(GetParam().reported) != std::string::npos;
    EXPECT_TRUE(named) << GetParam().rule << ": \"" << GetParam().reported << "\" not among:\n"
                       << ::testing::PrintToString(found);
    check_purchases = false;  // the fault stays: the ledger check still holds
}

// The expected figures follow from SetUp. A first line of 101 gives 101 + 50 + 30 = 181 against
// 180; an allocation of -20 leaves 180 - 20 = 160 due against 156; a journal of 10 debited to
// creditors moves the control account from -256 to -246, while the balances stay at 156 + 100 =
// 256. Change an amount in SetUp and these texts must change with it.
const Planted planted[] = {
    {"DocumentTotal", "a document is its lines less the discount plus its tax",
     [](PurchaseCheckTest& t) { t.set("pl_td", "td_tcode", t.invoice, "td_value", Value(Decimal(101))); },
     "th_value 180.00, lines - discount + tax 181.00"},
    {"LineNumbers", "lines are numbered without a gap",
     [](PurchaseCheckTest& t) {
         // The document has a single line, so number 2 is the next one due and 3 leaves a gap.
         t.tables("pl_td").append({{"td_tcode", Value(t.deducted)}, {"td_line", Value("  3")}});
     },
     "line \"  3\" where \"  2\" was due"},
    {"TaxLevels", "the tax rows' levels sum to the tax",
     [](PurchaseCheckTest& t) { t.set("pl_tx", "tx_tcode", t.invoice, "tx_tax1", Value(Decimal(29))); },
     "pl_tx tax 29.00, th_tax 30.00"},
    {"TaxGoods", "the tax rows' goods sum to the value less the tax",
     [](PurchaseCheckTest& t) { t.set("pl_tx", "tx_tcode", t.invoice, "tx_goods", Value(Decimal(140))); },
     "pl_tx goods 140.00, th_value - th_tax 150.00"},
    {"Outstanding", "the outstanding amount is the value less the deduction and the allocations",
     [](PurchaseCheckTest& t) { t.set("pl_ta", "ta_tcode", t.credit_note, "ta_value", Value(Decimal(-20))); },
     "th_ostdg 156.00 where 160.00 was due"},
    {"HistoryStatus", "status H exactly when nothing is outstanding",
     [](PurchaseCheckTest& t) { t.set("pl_th", "th_tcode", t.credit_note, "th_hist", Value("C")); },
     "status C with 0.00 outstanding"},
    {"AllocationSides", "both sides of an allocation are on file",
     [](PurchaseCheckTest& t) { t.set("pl_ta", "ta_tcode", t.credit_note, "ta_atran", Value("      99")); },
     "a side is not on file"},
    {"AllocationSupplier", "both sides of an allocation belong to one supplier",
     [](PurchaseCheckTest& t) {
         // The credit note is PAPER's and the deducted invoice HAULAGE's. Both are on file, so it
         // is the supplier rule that speaks and not the one before it.
         t.tables("pl_ta").append({{"ta_tcode", Value(t.credit_note)}, {"ta_atran", Value(t.deducted)}});
     },
     "the sides are of two suppliers"},
    {"Balance", "a balance is the sum of the current items",
     [](PurchaseCheckTest& t) { t.set("pl_ac", "ac_acode", t.paper, "ac_balance", Value(Decimal(150))); },
     "supplier PAPER: ac_balance 150.00, open items 156.00"},
    {"GroupLegs", "a posted document's group holds only its own legs",
     [](PurchaseCheckTest& t) {
         // Copied into a string first, because `set` moves the same pl_th cursor on to another
         // record. HAULAGE's document then points at a group whose legs carry the code of PAPER's
         // invoice.
         const std::string group = t.at("pl_th", "th_tcode", t.invoice).text("th_nlpost");
         t.set("pl_th", "th_tcode", t.deducted, "th_nlpost", Value(group));
     },
     "holds legs of other transactions, or none"},
    {"CreditorsLegs", "a posted document's creditors legs come to what is owed",
     [](PurchaseCheckTest& t) { t.set("pl_th", "th_tcode", t.deducted, "th_cisded", Value(Decimal(10))); },
     "creditors control 100.00 where 110.00 was due"},
    {"ControlAccount", "the creditors control account is minus the balances",
     [](PurchaseCheckTest& t) { t.journal(Date::from_ymd(2025, 3, 12), t.creditors, t.bank, "10.00"); },
     "creditors control account -246.00, suppliers' balances 256.00"},
    {"Turnover", "turnover is the posted documents' net of the year",
     [](PurchaseCheckTest& t) { t.set("pl_to", "to_acode", t.paper, "to_value", Value(Decimal(120))); },
     "turnover of 1 in 2025: 120.00 where 130.00 was due"},
    {"TurnoverRow", "a year with posted documents has its turnover row",
     [](PurchaseCheckTest& t) { t.at("pl_to", "to_acode", t.haulage).delete_record(); },
     "turnover of 2 in 2025: no row where 100.00 was due"},
};

INSTANTIATE_TEST_SUITE_P(OneRuleEach, PlantedFault, ::testing::ValuesIn(planted),
                         [](const ::testing::TestParamInfo<Planted>& i) { return std::string(i.param.id); });

// The sales ledger fixture's purchase ledger is header rows written by hand: what holds
// of a header alone holds there, and a fault of it is still found.
class HeaderOnlyLedger : public SalesLedgerTest {};

TEST_F(HeaderOnlyLedger, PassesWithTheHeaderChecksAndNamesAFaultOfAHeader) {
    // Rules that need lines, tax rows or legs cannot hold for rows written by hand as headers
    // alone, hence the narrower options.
    const auto headers = PurchaseCheckOptions::headers_only();
    EXPECT_EQ(purchase_problems(app->environment(), headers), std::vector<std::string>{});
    db::Cursor& th = ds->get("pl_th");
    ASSERT_TRUE(th.go(pl.s1_dec_inv));
    // The reverse of the HistoryStatus case: there a settled document loses its H, here a document
    // with status H gets 5.00 outstanding.
    th.replace("th_ostdg", Value(Decimal(5)));
    const std::vector<std::string> found = purchase_problems(app->environment(), headers);
    // Fatal, so that found[0] is not read from an empty list; it also requires that this one
    // change brings out no second line.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "P" + text::trim(th.text("th_tcode")) + ": status H with 5.00 outstanding");
}

}  // namespace
}  // namespace acc::testing
