// The sales daybook's rows over posted books: the selection strings, the type slots
// against the range's transactions by type, the period subtotals (daily over empty days,
// monthly counted from the start date, an unticked type closing periods), the filters,
// slot 20, the pages handed over, and the refusals that deliver nothing.
#include <gtest/gtest.h>

#include "sales/reports/daybook.h"
#include "sales/sl_alloc.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

using testing::d;
using testing::n;

struct DaybookCapture : DaybookSink {
    bool started = false;
    std::vector<DaybookRow> rows_;
    std::vector<DaybookPeriod> periods;
    std::vector<size_t> pages;
    std::vector<std::string> events;  // "R" a row, "P" a period, in the order handed over
    void start(const DaybookStart&) override { started = true; }
    void rows(std::span<const DaybookRow> page) override {
        pages.push_back(page.size());
        for (const DaybookRow& r : page) {
            rows_.push_back(r);
            events.push_back("R");
        }
    }
    void period(const DaybookPeriod& p) override {
        periods.push_back(p);
        events.push_back("P");
    }
    std::vector<std::string> refs() const {
        std::vector<std::string> out;
        for (const DaybookRow& r : rows_) out.push_back(text::trim(r.ref));
        return out;
    }
};

std::string amounts(const DaybookPeriod& p) {
    return p.net.to_string(2) + " " + p.tax.to_string(2) + " " + p.gross.to_string(2);
}

class SlDaybookTest : public acc::testing::SalesReportTest {
protected:
    // A posted document of a net and its tax under code 1, with its own reference.
    std::string sale(int type, const std::string& acode, const char* net, const char* tax, Date date,
                     const std::string& ref) {
        Doc doc{.acode = acode, .type = type, .lines = {{net}}, .taxes = {{1, tax}}};
        doc.date = date;
        doc.ref = ref;
        const std::string code = document(doc);
        auto r = sl_post_invoice(book(), code, "N");
        EXPECT_TRUE(r) << r.reason();
        return code;
    }
    DaybookCapture run(DaybookAsk ask, size_t page = 256) {
        DaybookCapture got;
        auto r = daybook(book(), ask, got, page);
        EXPECT_TRUE(r) << r.reason();
        if (r) last = *r;
        return got;
    }
    DaybookAsk range(Date from, Date to, const std::string& selection = "111111111111") {
        DaybookAsk a;
        a.from = from;
        a.to = to;
        a.selection = selection;
        return a;
    }
    // A small ledger over three months: an open invoice in January, a settled invoice and
    // its payment in February, an open credit note in March.
    void three_months() {
        open_jan = sale(1, terms, "100.00", "20.00", d(2025, 1, 10), "INV-J");
        paid_feb = sale(1, cash, "50.00", "10.00", d(2025, 2, 3), "INV-F");
        pay_feb = payment(cash, "-60.00", d(2025, 2, 20));
        ASSERT_TRUE(sl_allocate(book(), pay_feb, paid_feb, std::nullopt, d(2025, 2, 20)));
        credit_mar = sale(3, terms, "-10.00", "-2.00", d(2025, 3, 9), "CRN-M");
    }
    DaybookTotals last;
    std::string open_jan, paid_feb, pay_feb, credit_mar;
};

TEST_F(SlDaybookTest, SelectionStringsChooseRowsAndPeriods) {
    three_months();
    struct Case {
        const char* selection;
        std::vector<std::string> refs;
        std::vector<std::string> periods;  // the closed periods' net, tax and gross
        std::string closing;
    };
    const std::vector<Case> cases = {
        // Every posted transaction, no subtotals: the closing subtotal is the whole range.
        {"111111111111", {"INV-J", "INV-F", "BACS", "CRN-M"}, {}, "80.00 28.00 108.00"},
        // Monthly, outstanding only, invoices and credit notes: January's invoice, the
        // empty February (its settled invoice left out) and March's credit note.
        {"421010000000", {"INV-J", "CRN-M"}, {"100.00 20.00 120.00", "0.00 0.00 0.00"}, "-10.00 -2.00 -12.00"},
        // No balance outstanding, invoices only.
        {"131000000000", {"INV-F"}, {}, "50.00 10.00 60.00"},
        // No type ticked: nothing listed, the periods still closed by the dates read.
        {"410000000000", {}, {"0.00 0.00 0.00", "0.00 0.00 0.00"}, "0.00 0.00 0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        const DaybookCapture got = run(range(d(2025, 1, 1), d(2025, 3, 31), c.selection));
        EXPECT_EQ(got.refs(), c.refs);
        std::vector<std::string> periods;
        for (const DaybookPeriod& p : got.periods) periods.push_back(amounts(p));
        EXPECT_EQ(periods, c.periods);
        EXPECT_EQ(amounts(last.closing), c.closing);
        EXPECT_EQ(last.read, 4);
        EXPECT_EQ(last.listed, static_cast<int64_t>(c.refs.size()));
    }
    // The payment's row: no account name asked, its code, its amounts.
    const DaybookCapture all = run(range(d(2025, 1, 1), d(2025, 3, 31)));
    ASSERT_EQ(all.rows_.size(), 4u);
    EXPECT_EQ(text::trim(all.rows_[2].accno), "CASH");
    EXPECT_EQ(all.rows_[2].type, 4);
    EXPECT_EQ(all.rows_[2].gross, n("-60.00"));
    EXPECT_EQ(all.rows_[0].net, n("100.00"));
    EXPECT_EQ(all.rows_[0].outstanding, n("120.00"));
    // The rows come before the period they close.
    const DaybookCapture monthly = run(range(d(2025, 1, 1), d(2025, 3, 31), "421010000000"));
    EXPECT_EQ(monthly.events, (std::vector<std::string>{"R", "P", "P", "R"}));
}

// The slots hold what the range's posted transactions add up to, type by type; the grand
// total is their sum; the run reads and writes nothing else.
TEST_F(SlDaybookTest, TypeAnalysisEqualsTheRangeByType) {
    three_months();
    sale(1, cash, "30.00", "6.00", d(2024, 12, 31), "OUTSIDE");
    const std::string before = snapshot({"sl_ac", "sl_th", "sl_ta", "nl_th", "ac_st"});
    run(range(d(2025, 1, 1), d(2025, 3, 31)));
    EXPECT_EQ(snapshot({"sl_ac", "sl_th", "sl_ta", "nl_th", "ac_st"}), before);

    std::array<DaybookSlot, daybook_slots> expected{};
    table("sl_th").scan("", [&](db::Cursor& th) {
        const Date t = th.date("th_tdate");
        const std::string hist = th.trimmed("th_hist");
        if (t < d(2025, 1, 1) || t > d(2025, 3, 31) || (hist != "C" && hist != "H")) return true;
        DaybookSlot& s = expected[static_cast<size_t>(daybook_slot(static_cast<int>(th.integer("th_type"))) - 1)];
        s.gross += th.number("th_value");
        s.tax += th.number("th_tax");
        s.net += th.number("th_value") - th.number("th_tax");
        s.outstanding += th.number("th_ostdg");
        return true;
    });
    Decimal grand;
    for (int k = 1; k <= daybook_slots; ++k) {
        SCOPED_TRACE(k);
        const DaybookSlot& got = last.slot(k);
        const DaybookSlot& want = expected[static_cast<size_t>(k - 1)];
        EXPECT_EQ(got.gross, want.gross);
        EXPECT_EQ(got.tax, want.tax);
        EXPECT_EQ(got.net, want.net);
        EXPECT_EQ(got.outstanding, want.outstanding);
        EXPECT_EQ(got.on, k <= 10 || k == 20);
        grand += got.gross;
    }
    EXPECT_EQ(last.slot(1).gross, n("180.00"));
    EXPECT_EQ(last.slot(4).gross, n("-60.00"));
    EXPECT_EQ(last.grand.gross, grand);
    EXPECT_EQ(last.grand.outstanding, n("108.00"));
}

TEST_F(SlDaybookTest, PeriodBoundariesCountFromTheStartDate) {
    // Daily from the 1st with rows on the 1st and the 4th: the 1st, 2nd and 3rd closed
    // (the empty days at zero), the closing subtotal labelled the 4th, nothing after it.
    sale(1, terms, "10.00", "2.00", d(2025, 3, 1), "D1");
    sale(1, terms, "20.00", "4.00", d(2025, 3, 4), "D4");
    DaybookCapture got = run(range(d(2025, 3, 1), d(2025, 3, 31), "211111111111"));
    ASSERT_EQ(got.periods.size(), 3u);
    EXPECT_EQ(got.periods[0].closed, d(2025, 3, 1));
    EXPECT_EQ(amounts(got.periods[0]), "10.00 2.00 12.00");
    EXPECT_EQ(got.periods[1].closed, d(2025, 3, 2));
    EXPECT_EQ(amounts(got.periods[2]), "0.00 0.00 0.00");
    EXPECT_EQ(last.closing.closed, d(2025, 3, 4));
    EXPECT_EQ(amounts(last.closing), "20.00 4.00 24.00");
    // Nothing read: the closing subtotal labelled the first date.
    run(range(d(2025, 3, 20), d(2025, 3, 31), "211111111111"));
    EXPECT_EQ(last.closing.closed, d(2025, 3, 20));

    // Monthly from 31 January: the periods end before 28 February and 31 March (not 28
    // March, as stepping from the previous boundary would give).
    sale(1, cash, "1.00", "0.00", d(2025, 2, 27), "M1");
    sale(1, cash, "2.00", "0.00", d(2025, 2, 28), "M2");
    sale(1, cash, "3.00", "0.00", d(2025, 3, 30), "M3");
    sale(1, cash, "4.00", "0.00", d(2025, 3, 31), "M4");
    DaybookAsk ask = range(d(2025, 1, 31), d(2025, 3, 31), "411111111111");
    ask.all_departments = true;
    got = run(ask);
    std::vector<std::pair<Date, std::string>> closed;
    for (const DaybookPeriod& p : got.periods) closed.emplace_back(p.closed, p.gross.to_string(2));
    EXPECT_EQ(closed, (std::vector<std::pair<Date, std::string>>{{d(2025, 2, 27), "1.00"}, {d(2025, 3, 30), "41.00"}}));
    EXPECT_EQ(frame::period_boundary(d(2025, 1, 31), frame::PeriodStep::month, 3), d(2025, 4, 30));
    EXPECT_EQ(frame::period_boundary(d(2025, 1, 31), frame::PeriodStep::quarter, 1), d(2025, 4, 30));
    EXPECT_EQ(frame::period_boundary(d(2024, 2, 29), frame::PeriodStep::year, 1), d(2025, 2, 28));
    EXPECT_EQ(frame::period_boundary(d(2025, 3, 1), frame::PeriodStep::week, 2), d(2025, 3, 15));

    // An unticked type read still closes the periods before it: with debit notes alone
    // ticked, the invoices and the payment of February and March close January and February.
    DaybookCapture unticked;
    {
        const std::string jan = sale(2, internal, "5.00", "1.00", d(2025, 1, 10), "J");
        (void)jan;
        payment(terms, "-5.00", d(2025, 3, 5));
        DaybookAsk a = range(d(2025, 1, 1), d(2025, 3, 8), "410100000000");
        unticked = run(a);
    }
    EXPECT_EQ(unticked.refs(), (std::vector<std::string>{"J"}));
    ASSERT_EQ(unticked.periods.size(), 2u);
    EXPECT_EQ(unticked.periods[1].closed, d(2025, 2, 28));
    EXPECT_EQ(amounts(unticked.periods[0]), "5.00 1.00 6.00");
}

TEST_F(SlDaybookTest, FiltersColumnsSlotTwentyAndPages) {
    three_months();
    create("em_ed");
    table("em_ed").append({{"ed_id", Value(std::string("       7"))}, {"ed_ref", Value("JS")},
                           {"ed_fname", Value("Jo")}, {"ed_lname", Value("Smith")}});
    table("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}, {"cd_desc", Value("North")}});
    table("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("EUR")}, {"cd_desc", Value("Euro")}});
    set_field(open_jan, "th_dept", Value("NORTH"));
    set_field(open_jan, "th_srep", Value(std::string("       7")));
    set_field(credit_mar, "th_curr", Value("EUR"));
    set_field(open_jan, "th_pdate", Value(d(2025, 2, 9)));
    set_field(open_jan, "th_extra", Value("First line\r\nSecond line"));
    set_field(open_jan, "th_weight", Value(n("1.235")));
    DaybookAsk ask = range(d(2025, 1, 1), d(2025, 3, 31));
    ask.department = "NORTH";
    ask.all_departments = false;
    EXPECT_EQ(run(ask).refs(), (std::vector<std::string>{"INV-J"}));
    ask.department = "";  // blank with the filter on: the transactions without a department
    EXPECT_EQ(run(ask).refs(), (std::vector<std::string>{"INV-F", "BACS", "CRN-M"}));
    ask = range(d(2025, 1, 1), d(2025, 3, 31));
    ask.employee = "       7";
    ask.columns = {.due = true, .srep = true, .weight = true, .taxreg = true, .extra = true, .name = true};
    DaybookCapture got = run(ask);
    ASSERT_EQ(got.refs(), (std::vector<std::string>{"INV-J"}));
    EXPECT_EQ(got.rows_[0].srep, "JS");
    EXPECT_EQ(got.rows_[0].due, d(2025, 2, 9));
    EXPECT_EQ(got.rows_[0].extra, "First line");
    EXPECT_EQ(got.rows_[0].name, "TERMS Ltd");
    EXPECT_EQ(last.closing.weight, n("1.235")) << "the open period's weight";
    ask = range(d(2025, 1, 1), d(2025, 3, 31));
    ask.currency = "EUR";
    EXPECT_EQ(run(ask).refs(), (std::vector<std::string>{"CRN-M"}));

    // A posted transaction of a type outside 1 to 10 counts in slot 20; a missing
    // customer prints as "Unknown?".
    set_field(credit_mar, "th_type", Value(Decimal(15)));
    set_field(credit_mar, "th_acode", Value(std::string("     999")));
    got = run(range(d(2025, 1, 1), d(2025, 3, 31)));
    ASSERT_EQ(got.rows_.size(), 4u);
    EXPECT_EQ(got.rows_.back().slot, 20);
    EXPECT_EQ(got.rows_.back().accno, "Unknown?");
    EXPECT_EQ(last.slot(20).gross, n("-12.00"));
    EXPECT_TRUE(last.slot(3).gross.is_zero());
    set_field(credit_mar, "th_type", Value(Decimal(3)));
    set_field(credit_mar, "th_acode", Value(terms));

    // Handed over a page at a time.
    EXPECT_EQ(run(range(d(2025, 1, 1), d(2025, 3, 31)), 3).pages, (std::vector<size_t>{3, 1}));

    // A page of one row at a time shows the same rows: none keeps what the row before it
    // showed (a payment after an invoice has no due date).
    set_field(paid_feb, "th_pdate", Value(d(2025, 3, 5)));
    ask = range(d(2025, 1, 1), d(2025, 3, 31));
    ask.columns = {true, true, true, true, true, true, true, true, true, true};
    const auto shown = [](const DaybookCapture& c) {
        std::vector<std::string> out;
        for (const DaybookRow& r : c.rows_)
            out.push_back(text::trim(r.ref) + "|" + r.dept + "|" + r.srep + "|" + r.extra + "|" + r.weight.to_string(4) +
                          "|" + (r.due.blank() ? "" : r.due.dtos()) + "|" + r.po_ref);
        return out;
    };
    const DaybookCapture one = run(ask, 1);
    EXPECT_EQ(one.pages, std::vector<size_t>(4, 1));
    EXPECT_EQ(shown(one), shown(run(ask)));
    EXPECT_TRUE(one.rows_[2].due.blank()) << one.rows_[2].ref;
}

TEST_F(SlDaybookTest, RefusalsDeliverNothing) {
    three_months();
    create("em_ed");
    const auto base = range(d(2025, 1, 1), d(2025, 3, 31));
    struct Case {
        std::function<void(DaybookAsk&)> change;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {[](DaybookAsk& a) { a.from = d(2025, 4, 1); }, "The 'From' date can not be later than the 'To' date.  "},
        {[](DaybookAsk& a) { a.department = "NOWHERE", a.all_departments = false; }, "Department code not found?  "},
        {[](DaybookAsk& a) { a.employee = "      99"; }, "Employee not found?  "},
        {[](DaybookAsk& a) { a.currency = "XYZ"; }, "Currency code not found?  "},
        {[](DaybookAsk& a) { a.selection = "711111111111"; }, "The sub-total period must be 1 to 6.  "},
        {[](DaybookAsk& a) { a.selection = "0111111111111"; }, "The selection must be twelve digits.  "},
        {[](DaybookAsk& a) { a.selection = "1x1111111111"; }, "The selection must be twelve digits.  "},
    };
    const std::string before = snapshot({"sl_ac", "sl_th", "sl_ta", "nl_th", "ac_st", "ac_cd"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        DaybookAsk ask = base;
        c.change(ask);
        DaybookCapture got;
        auto r = daybook(book(), ask, got);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason(), c.reason);
        EXPECT_FALSE(got.started);
        EXPECT_TRUE(got.events.empty());
    }
    EXPECT_EQ(snapshot({"sl_ac", "sl_th", "sl_ta", "nl_th", "ac_st", "ac_cd"}), before);
    // A balance digit out of range counts as all.
    DaybookAsk ask = base;
    ask.selection = "191111111111";
    EXPECT_EQ(run(ask).rows_.size(), 4u);
}

}  // namespace
}  // namespace acc::sales
