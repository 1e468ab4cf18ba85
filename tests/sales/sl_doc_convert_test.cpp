// Conversions between document kinds over the document in memory, the recurring
// schedule's next date and the payment choice of a posting.
#include <gtest/gtest.h>

#include <map>

#include "data/settings_slots.h"
#include "sales/sl_doc_convert.h"
#include "support/held_elsewhere.h"
#include "support/sl_doc_fixture.h"

namespace acc::sales {
namespace {

using testing::d;
using testing::n;
namespace TH = data::sl_th;

// Converts stored documents to other kinds in memory and checks both the new document and what was
// left in the tables, then follows some of them through saving and posting. A conversion takes
// over the loaded document under a new code and writes a log line on the source, while links and
// allocation wait for the save. The tests therefore go in the order store, load, convert, save,
// and note the source's code before converting. Recurring templates are posted date by date, and
// the schedule arithmetic, its text form and the payment choice are tried from tables of cases.
class SlDocConvert : public testing::SalesDocumentTest {
protected:
    // Starts from the fixture's customer and changes just the terms, so a case differs from the
    // others only in what drives its dates. Left at their defaults, eper and edays are zero.
    DocumentCustomer who(int termst, int terms, const char* eper = "0", int edays = 0) {
        DocumentCustomer c = customer_;
        c.termst = termst;
        c.terms = terms;
        c.eper = n(eper);
        c.edays = edays;
        return c;
    }
    // A stored document of `kind` (saved with "S", posted with "P") with a stock line of 3
    // at 10.00 costing 4.00 and a line of 2 at 5.00 per 10; loaded as the window shows it.
    Document stored(std::string_view kind, std::string_view action, const std::string& widget) {
        Document doc = make(kind, terms);
        add(doc, "3", "10", "Widgets", "GOODS", widget, "4.00");
        add(doc, "2", "5", "Washers", "SERVICE");
        // Set after the line is added, so the amount is restated by hand: 2 x 5.00 / 10 = 1.00. A
        // conversion that took quantity times price alone would give 10.00 and fail.
        doc.line(2).per = Decimal(10);
        doc.line(2).amount = n("1.00");
        EXPECT_TRUE(save(doc, action));
        // Reloading makes the conversion start from what was stored, not from values left in the
        // document by the building steps.
        return load(doc.tcode);
    }
    std::string log_of(const std::string& code) { return field(code, TH::th_log); }
};

TEST_F(SlDocConvert, EachConversionSetsKindDatesSignsAndLinks) {
    const std::string widget = item("WIDGET");
    // Received at 6.00 while the document's line costs 4.00, so the two ways of costing can be
    // told apart: a credit note keeps 3 x 4.00 = 12.00, negated, and the recosted kinds show 3 x
    // 6.00 = 18.00.
    receive(widget, "10", "6.00");
    struct Case {
        const char* name;
        std::string_view kind, action;  // the source
        Conversion how;
        DocumentCustomer customer;
        // The terms count from this date. From 10 March, 30 days give 9 April, and end of month
        // plus 30 days gives 31 March + 30 = 30 April; one month from 31 January is held to 28
        // February.
        Date work;
        std::string_view new_kind;
        Date pdate, edate;
        const char* eper;
        const char* qty1;   // line 1's quantity, amount and cost value
        const char* amount1;
        const char* cost1;
        const char* amount2;  // line 2: per 10
        const char* log;
    } cases[] = {
        {"credit from posted invoice", "I", "P", Conversion::credit_note, who(2, 30, "2.5", 10), d(2025, 3, 10), "C",
         Date(), Date(), "0.00", "-3", "-30.00", "-12.00", "-1.00", "Credit Note created, transaction S"},
        {"invoice from proforma, cash terms", "P", "P", Conversion::invoice, who(1, 0), d(2025, 3, 10), "I",
         d(2025, 3, 10), Date(), "0.00", "3", "30.00", "18.00", "1.00", "Invoice created, transaction S"},
        {"invoice from saved invoice, days", "I", "S", Conversion::invoice, who(2, 30, "2.5", 10), d(2025, 3, 10), "I",
         d(2025, 4, 9), d(2025, 3, 20), "2.50", "3", "30.00", "18.00", "1.00", "Invoice created, transaction S"},
        {"invoice from proforma, end of month plus days", "P", "P", Conversion::invoice, who(3, 30), d(2025, 3, 10),
         "I", d(2025, 4, 30), Date(), "0.00", "3", "30.00", "18.00", "1.00", "Invoice created, transaction S"},
        {"invoice from proforma, months", "P", "P", Conversion::invoice, who(4, 1), d(2025, 1, 31), "I",
         d(2025, 2, 28), Date(), "0.00", "3", "30.00", "18.00", "1.00", "Invoice created, transaction S"},
        {"invoice from estimate", "E", "P", Conversion::estimate_invoice, who(2, 30, "2.5", 10), d(2025, 3, 10), "I",
         d(2025, 4, 9), d(2025, 3, 20), "2.50", "3", "30.00", "18.00", "1.00", "Invoice created, transaction S"},
        {"proforma from estimate", "E", "S", Conversion::estimate_proforma, who(2, 30, "2.5", 10), d(2025, 3, 10), "P",
         d(2025, 3, 10), Date(), "0.00", "3", "30.00", "18.00", "1.00", "Proforma created, transaction S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new source for each case, because the conversion overwrites the document it is given.
        Document doc = stored(c.kind, c.action, widget);
        // Kept now, since the conversion puts a new code in tcode and the checks below still need
        // the source.
        const std::string source = doc.tcode;
        // Filled in so that the blank expected below proves the conversion clears it.
        doc.ddate = d(2025, 3, 1);
        auto r = convert_document(book(), doc, c.how, c.customer, c.work);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(doc.tran_type, c.new_kind);
        EXPECT_EQ(doc.tran_status, "N");
        EXPECT_NE(doc.tcode, source);
        // A proforma made from an estimate has its own caption, unlike the other kinds, which take
        // theirs from kind_caption.
        EXPECT_EQ(r->kind_caption, c.how == Conversion::estimate_proforma ? "PROFORMA INVOICE" : kind_caption(c.new_kind));
        EXPECT_EQ(doc.tdate, c.work);
        EXPECT_TRUE(doc.ddate.blank());
        EXPECT_EQ(doc.pdate, c.pdate);
        EXPECT_EQ(doc.edate, c.edate);
        EXPECT_EQ(doc.eper.to_string(2), c.eper);
        EXPECT_EQ(doc.line(1).qty, n(c.qty1));
        EXPECT_EQ(doc.line(1).amount, n(c.amount1));
        EXPECT_EQ(doc.costs_array[0].value, n(c.cost1)) << "a credit note negated, the others recosted at FIFO";
        EXPECT_EQ(doc.line(2).amount, n(c.amount2));
        // Blank at its full width of eight, so the new line carries no value over from the
        // source's line.
        EXPECT_EQ(doc.line(1).mref, std::string(8, ' '));
        const bool credit = c.how == Conversion::credit_note;
        // The tax analysis follows the sign of the document: 8.00 is carried over as it is, or
        // becomes -8.00 on a credit note.
        EXPECT_EQ(doc.tax_anal[1].ctax[0], credit ? n("-8.00") : n("8.00"));
        EXPECT_EQ(r->dates_read_only, credit);
        const bool estimate = c.kind == "E";
        // The source's code goes to one of two fields and the other stays empty: xref_source for
        // an estimate, old_tcode for the rest.
        EXPECT_EQ(doc.old_tcode, estimate ? std::string() : source);
        EXPECT_EQ(doc.xref_source, estimate ? source : std::string());
        EXPECT_TRUE(r->logged);
        EXPECT_NE(log_of(source).find(c.log + text::trim(doc.tcode)), std::string::npos) << log_of(source);
        EXPECT_EQ(text::trim(field(source, TH::th_xref)), "") << "linked only when the new document is stored";
    }
}

TEST_F(SlDocConvert, AConversionWritesOnlyTheSourcesLogLineAndTheCodeCounter) {
    const std::string widget = item("WIDGET");
    receive(widget, "10", "6.00");
    Document doc = stored("I", "P", widget);
    const std::string source = doc.tcode;
    // sl_th is left out because the source's log line changes it. Its row count and five of the
    // source's fields are compared separately instead.
    auto others = [&] { return snapshot({"sl_td", "sl_tc", "sl_tx", "sl_ta", "sl_ac", "sc_st", "sc_mo", "nl_th"}); };
    const std::string before = others();
    const int64_t headers = count("sl_th");
    std::map<std::string, std::string> fields;
    for (std::string_view f : {TH::th_value, TH::th_ostdg, TH::th_hist, TH::th_xref, TH::th_tdate})
        fields[std::string(f)] = field(source, f);
    ASSERT_TRUE(convert_document(book(), doc, Conversion::credit_note, customer_, d(2025, 3, 14)));
    EXPECT_EQ(others(), before);
    // The new document exists only in memory at this point, so no header has been added.
    EXPECT_EQ(count("sl_th"), headers);
    for (const auto& [f, v] : fields) EXPECT_EQ(field(source, f), v) << f;
}

TEST_F(SlDocConvert, EveryLineInUseTakesItsQuantityInStockAndAHeldSourceGoesUnlogged) {
    const std::string widget = item("WIDGET");
    receive(widget, "10", "6.00");
    Document doc = stored("P", "S", widget);
    const std::string source = doc.tcode;
    // A copy far down the grid, past a run of unused lines, shows that the refresh does not stop
    // at the first gap.
    doc.line(150) = doc.line(1);
    // A stale figure on both lines. The saved proforma has taken no stock, so the conversion must
    // replace it with 10 + 5 = 15.
    doc.line(150).available = n("1");
    doc.line(1).available = n("1");
    receive(widget, "5", "6.00");
    // Another workstation takes the source's lock once this one lets it go.
    ds->get("sl_th").unlock_record();
    auto other = acc::testing::held_elsewhere(environment().folders(), TH::by_code, source);
    auto r = convert_document(book(), doc, Conversion::invoice, customer_, d(2025, 3, 14));
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(doc.line(1).available, n("15"));
    EXPECT_EQ(doc.line(150).available, n("15"));
    // A held source does not refuse the conversion. The missing log line is reported only through
    // this flag, so a caller has to look at it.
    EXPECT_FALSE(r->logged);
    EXPECT_EQ(log_of(source).find("Invoice created"), std::string::npos);
}

TEST_F(SlDocConvert, AnEstimateIsLinkedWhenItsNewDocumentIsFirstStored) {
    Document doc = make("E", terms);
    add(doc, "1", "100", "Survey", "SERVICE");
    ASSERT_TRUE(save(doc, "S"));
    const std::string estimate = doc.tcode;
    Document conv = load(estimate);
    // Converts a loaded copy; the estimate's own record must still show no link until the save
    // below.
    ASSERT_TRUE(convert_document(book(), conv, Conversion::estimate_invoice, customer_, d(2025, 3, 14)));
    EXPECT_EQ(text::trim(field(estimate, TH::th_xref)), "");
    auto r = save(conv, "P");
    ASSERT_TRUE(r) << r.reason();
    // The first save writes the new document's code on the estimate. The link runs one way only.
    EXPECT_EQ(field(estimate, TH::th_xref), r->tcode);
    EXPECT_EQ(text::trim(field(r->tcode, TH::th_xref)), "") << "the invoice keeps no link back";
    // Emptied once used, so saving the same document again has no source left to link.
    EXPECT_TRUE(conv.xref_source.empty());
}

TEST_F(SlDocConvert, ACreditNoteConvertedFromAPostedInvoiceIsAllocatedToItWhenPosted) {
    Document inv = make("I", terms);
    add(inv, "5", "100", "Service", "SERVICE");
    ASSERT_TRUE(save(inv, "P"));
    Document cr = load(inv.tcode);
    ASSERT_TRUE(convert_document(book(), cr, Conversion::credit_note, customer_, d(2025, 3, 14)));
    SaveInput in = input();
    // Allocation is asked for in the save's input; the conversion by itself settles nothing.
    in.allocate_to_source = true;
    auto r = save(cr, "P", in);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(field(inv.tcode, TH::th_ostdg), "0.00");
    EXPECT_EQ(field(r->tcode, TH::th_ostdg), "0.00");
    // For an invoice the link also goes on the source, here with the credit note's code.
    EXPECT_EQ(field(inv.tcode, TH::th_xref), r->tcode);
    EXPECT_EQ(balance(terms), Decimal(0));
}

TEST_F(SlDocConvert, ATemplatePostsOnItsDatesUntilItsNumberIsMadeAndAgainOnceRaised) {
    Document doc = make("R", terms);
    add(doc, "1", "100", "Weekly service", "SERVICE");
    // Weekly, every one week, from 3 March, three documents wanted.
    doc.th_period = 1, doc.th_every = 1, doc.th_stdate = d(2025, 3, 3), doc.th_tpost = 3;
    // The template's own tax date holds the next date due, so it must be set before the first
    // save.
    doc.tdate = next_date(doc);
    ASSERT_TRUE(save(doc, "S"));
    const std::string tmpl = doc.tcode;
    for (Date due : {d(2025, 3, 3), d(2025, 3, 10), d(2025, 3, 17)}) {
        // Loaded again each time, because posting moves the stored template on to its next date
        // while the new document takes the date just due.
        Document t = load(tmpl);
        EXPECT_EQ(t.tdate, due);
        auto r = save(t, "P");
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(field(r->tcode, TH::th_tdate), due.dtos());
        EXPECT_EQ(field(r->tcode, TH::th_xref), tmpl);
    }
    EXPECT_EQ(field(tmpl, TH::th_npost), "3");
    Document t = load(tmpl);
    EXPECT_TRUE(t.tdate.blank()) << "the schedule is exhausted";
    auto refused = save(t, "P");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.reason(), "You have not selected a tax date, you must enter a valid date.  ");
    t.th_tpost = 5;
    // Raising the number wanted is not enough: the date is still blank and would be refused again.
    // With three made and five wanted, the next is 17 March + 7 days = 24 March.
    t.tdate = next_date(t);
    auto r = save(t, "P");
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(field(r->tcode, TH::th_tdate), d(2025, 3, 24).dtos());
    // Four are made and a fifth is wanted, so the template moves on by another week.
    EXPECT_EQ(field(tmpl, TH::th_tdate), d(2025, 3, 31).dtos());
    // Four documents of 100.00 and 20.00 tax make 4 x 120.00; the refused attempt added nothing.
    EXPECT_EQ(balance(terms), n("480.00"));
}

// Period 1 steps in weeks and 2 in months, and a wanted number of 0 sets no limit. With nothing
// made yet the start date is returned untested against the end. After that a next date equal to
// the end is allowed, and one past it gives a blank: 1 March plus a month is beyond 15 March.
TEST(SlDocNextDate, FollowsTheScheduleToItsEnd) {
    struct Case {
        const char* name;
        int period, every;
        Date start, end, last;
        int wanted, made;
        Date next;
    } cases[] = {
        {"first: the start date whatever the end", 2, 1, d(2025, 3, 1), d(2025, 2, 1), Date(), 1, 0, d(2025, 3, 1)},
        {"weekly every 2", 1, 2, d(2025, 3, 3), Date(), d(2025, 3, 3), 0, 1, d(2025, 3, 17)},
        {"monthly from the 31st", 2, 1, d(2025, 1, 31), Date(), d(2025, 1, 31), 0, 1, d(2025, 2, 28)},
        {"monthly from the 28th", 2, 1, d(2025, 1, 28), Date(), d(2025, 2, 28), 0, 2, d(2025, 3, 28)},
        {"number wanted made", 2, 1, d(2025, 1, 1), Date(), d(2025, 3, 1), 3, 3, Date()},
        {"number wanted raised", 2, 1, d(2025, 1, 1), Date(), d(2025, 3, 1), 5, 3, d(2025, 4, 1)},
        {"last date on the end", 2, 1, d(2025, 1, 1), d(2025, 3, 1), d(2025, 3, 1), 0, 3, Date()},
        {"next would pass the end", 2, 1, d(2025, 1, 1), d(2025, 3, 15), d(2025, 3, 1), 0, 3, Date()},
        {"next on the end", 1, 1, d(2025, 3, 1), d(2025, 3, 15), d(2025, 3, 8), 0, 2, d(2025, 3, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        doc.th_period = c.period, doc.th_every = c.every, doc.th_stdate = c.start, doc.th_endate = c.end;
        doc.th_lsdate = c.last, doc.th_tpost = c.wanted, doc.th_npost = c.made;
        EXPECT_EQ(next_date(doc), c.next);
    }
}

TEST(SlDocSchedule, TheTextCarriesTheScheduleBothWays) {
    const DateFormat f;
    Document doc;
    doc.th_period = 1, doc.th_every = 12, doc.th_stdate = d(2025, 3, 1), doc.th_endate = Date(), doc.th_tpost = 24;
    const std::string t = schedule_text(doc, f);
    // The fields run together without separators, so their widths matter to both functions: 1,
    // then 12, the start date, ten spaces for the blank end date, and 24 padded to three.
    EXPECT_EQ(t, "11201/03/2025           24");
    Document back;
    ASSERT_TRUE(apply_schedule(back, t, f));
    EXPECT_EQ(back.th_period, 1);
    EXPECT_EQ(back.th_every, 12);
    EXPECT_EQ(back.th_stdate, d(2025, 3, 1));
    EXPECT_TRUE(back.th_endate.blank());
    EXPECT_EQ(back.th_tpost, 24);
    EXPECT_FALSE(apply_schedule(back, "", f));
}

// Rule 1 sends an invoice to allocation only when the balance is below zero, so -0.01 does and 0
// does not. Rule 2 sends it whatever the balance. Cash terms, a credit note or an unknown rule
// such as 7 leave the choice passed in.
TEST_F(SlDocConvert, TheCompanySendsInvoicesOfCustomersNotOnCashTermsToAllocation) {
    struct Case {
        int rule;
        std::string_view kind;
        int termst;
        const char* balance;
        const char* choice;
    } cases[] = {
        {0, "I", 2, "-50", "Y"}, {1, "I", 2, "-0.01", "A"}, {1, "I", 2, "0", "Y"},  {2, "I", 2, "10", "A"},
        {2, "I", 1, "-50", "Y"}, {2, "C", 2, "-50", "Y"},   {7, "I", 2, "-50", "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rule) + " " + std::string(c.kind) + " " + c.balance);
        set_slot(data::ac_st::sl_after_invoice, c.rule);
        table("sl_ac").set_order(data::sl_ac::by_code);
        // Sought for each case so that the balance is written to this customer wherever the cursor
        // was left.
        ASSERT_TRUE(table("sl_ac").seek_exact(terms));
        table("sl_ac").replace("ac_balance", Value(n(c.balance)));
        Document doc = make(c.kind, terms);
        DocumentCustomer cu = customer_;
        cu.termst = c.termst;
        // "Y" is the user's choice going in, so a "Y" coming back means it was left alone.
        EXPECT_EQ(allocate_after_post(book(), doc, cu, "Y"), c.choice);
    }
    // The balances were written with no posting behind them, so zero is put back to agree with a
    // ledger where this test stored nothing. It relies on the cursor still being on the customer.
    table("sl_ac").replace("ac_balance", Value(Decimal(0)));
}

}  // namespace
}  // namespace acc::sales
