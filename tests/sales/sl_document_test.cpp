// The sales document in memory: due dates by terms, clearing and the top line, loading
// stored documents of each kind (and refusing one held elsewhere), the defaults of a new
// document, what each state offers, the customer status check, the delivery addresses
// and the removal of a preview.
#include <gtest/gtest.h>

#include "frame/procs/dates.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/sl_document.h"
#include "sales/sl_records.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

// Types 3 and 4 start from the end of the document's month. 10 March with 30 days counts from 31
// March and gives 30 April, while type 2 counts from the 10th and gives 9 April. For type 4 the
// result is again a month's end: 15 December plus 2 months is 28 February.
TEST(PaymentDue, FollowsEachTermsType) {
    struct Case {
        int termst, terms;
        Date date, due;
    } cases[] = {
        {1, 30, d(2025, 3, 10), d(2025, 3, 10)},   // cash: the same day
        {2, 30, d(2025, 3, 10), d(2025, 4, 9)},    // days from the document
        {3, 30, d(2025, 3, 10), d(2025, 4, 30)},   // days from the month's end
        {3, 0, d(2024, 2, 3), d(2024, 2, 29)},     // leap year's end of February
        {4, 1, d(2025, 1, 31), d(2025, 2, 28)},    // months from the month's end
        {4, 2, d(2025, 12, 15), d(2026, 2, 28)},   // across the year
        {0, 30, d(2025, 3, 10), d(2025, 3, 10)},   // unknown type: the same day
        {7, 30, d(2025, 3, 10), d(2025, 3, 10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(payment_due(c.date, c.termst, c.terms), c.due) << c.termst << " " << c.terms << " " << c.date.dtos();
    // A blank date has to stay blank; adding 30 days to it would make a due date out of nothing.
    EXPECT_TRUE(payment_due(Date(), 2, 30).blank());
}

TEST(DocumentLines, ClearResetsAndTheTopLineStaysInTheGrid) {
    Document doc;
    // Fills something in each part of the document, the lines, cost lines, tax analysis and scroll
    // position, so that a part clear() forgets shows up as a leftover value.
    doc.line(1).qty = Decimal(3);
    doc.line(1).per = Decimal(10);
    doc.line(1).taxcode = "1 ";
    doc.costs_array[0].desc = "Cost";
    doc.tax_anal[1].ctax[0] = Decimal(6);
    doc.disc_rate = Decimal(5);
    doc.invoice_line = 40;
    doc.invoice_top = 41;
    doc.tcode = "      12";
    clear(doc, d(2025, 3, 14));
    EXPECT_TRUE(doc.line(1).qty.is_zero());
    // per is reset to 1 and not to 0, because amounts are divided by it.
    EXPECT_EQ(doc.line(1).per, Decimal(1));
    EXPECT_EQ(doc.line(1).taxcode, "  ");
    EXPECT_EQ(doc.line(1).desc, std::string(65, ' '));
    EXPECT_EQ(doc.costs_array[0].desc, "");
    EXPECT_TRUE(doc.tax_anal[1].ctax[0].is_zero());
    // A cleared document carries this placeholder instead of the old code; start_document replaces
    // it with a code of its own, which ANewDocumentTakesItsDefaultsByKind checks.
    EXPECT_EQ(doc.tcode, "99999999");
    EXPECT_EQ(doc.tran_status, "N");
    EXPECT_EQ(doc.th_stdate, d(2025, 3, 14));
    EXPECT_EQ(doc.invoice_line, 0);
    EXPECT_EQ(doc.disc_rate, Decimal(5)) << "the caller sets the discount rate";

    // The return value is the number of lines really moved, not the number asked for. At the top a
    // move of -12 gives 0, and from 980 a move of 12 stops at 987 and gives 7.
    EXPECT_EQ(scroll_invoice(doc, -12), 0);
    EXPECT_EQ(doc.invoice_line, 0);
    doc.invoice_line = 980;
    EXPECT_EQ(scroll_invoice(doc, 12), 7);
    EXPECT_EQ(doc.invoice_line, 987);
    EXPECT_EQ(doc.line_of_row(12), 999);
    EXPECT_EQ(scroll_invoice(doc, -1000), -987);
}

TEST(StatusCheck, AsksWhatTheSettingsSay) {
    // Status 2 is judged by the concerned setting and status 3 by the stopped one, and several
    // rows give the other setting a different value to show that it has no say. Setting 3 asks for
    // a password, which a supervisor is spared, so the same row with super set just warns.
    struct Case {
        int status, concerned, stopped;
        bool super;
        StatusAction action;
        const char* text;
    } cases[] = {
        {1, 4, 4, false, StatusAction::none, ""},
        {2, 1, 4, false, StatusAction::none, ""},
        {2, 2, 1, false, StatusAction::warn, "Customer account status is set to 'Concerned'.  "},
        {2, 3, 1, true, StatusAction::warn, "Customer account status is set to 'Concerned'.  "},
        {2, 3, 1, false, StatusAction::password,
         "Customer account status is set to 'Concerned'.  Supervisor password required."},
        {3, 1, 4, false, StatusAction::refuse, "Customer account status is set to 'Stopped'.  Cannot raise an invoice.   "},
        {3, 1, 0, false, StatusAction::none, ""},
        {2, 5, 1, false, StatusAction::none, ""},
        {4, 1, 1, false, StatusAction::confirm_archived, "This customer account is archived, continue?  "},
        {5, 4, 4, false, StatusAction::none, ""},
    };
    for (const Case& c : cases) {
        DocumentSettings s;
        s.account_concerned = c.concerned;
        s.account_stopped = c.stopped;
        // The last argument is the caller's own sentence. It is added to the text of a refusal and
        // does not appear in the warning, password or archive texts.
        const StatusCheck r = status_check(c.status, s, c.super, "Cannot raise an invoice.");
        EXPECT_EQ(r.action, c.action) << c.status << " " << c.concerned << " " << c.stopped;
        EXPECT_EQ(r.text, c.text) << c.status;
    }
}

TEST(RecordClass, KindStateAndRecordSetOfEachStoredRecord) {
    // The history letter and the type are read together. For W, C, H, V and D the kind follows the
    // type, so type 3 is a credit note in both W and D. For P, A, E and R the letter itself is the
    // kind, so A with type 1 is an advice note and not an invoice.
    struct Case {
        const char* hist;
        int type;
        const char *kind, *state, *caption, *kind_caption;
        // The set names the history letters a record is grouped with: C, H, V and D share H and C,
        // the others stand alone. It is empty for a type that is not known.
        std::vector<std::string> set;
        // Repeats the type where one set holds several kinds, as W and the H and C records do. It
        // is 0 where the set is P, A, E or R, and for an unknown type.
        int set_type;
    } cases[] = {
        {"W", 1, "I", "S", "  -  Invoice", "INVOICE", {"W"}, 1},
        {"W", 3, "C", "S", "  -  Credit Note", "CREDIT NOTE", {"W"}, 3},
        {"W", 11, "P", "S", "  -  Proforma", "PROFORMA", {"W"}, 11},
        {"W", 13, "E", "S", "  -  Estimate", "ESTIMATE", {"W"}, 13},
        {"P", 11, "P", "E", "  -  Proforma", "PROFORMA", {"P"}, 0},
        {"A", 1, "A", "E", "  -  Advice Note", "ADVICE NOTE", {"A"}, 0},
        {"E", 13, "E", "E", "  -  Estimate", "ESTIMATE", {"E"}, 0},
        {"R", 1, "R", "S", "  -  Recurring Invoice", "INVOICE", {"R"}, 0},
        {"C", 1, "I", "E", "  -  Invoice", "INVOICE", {"H", "C"}, 1},
        {"H", 2, "D", "E", "  -  Debit Note", "DEBIT NOTE", {"H", "C"}, 2},
        {"V", 1, "I", "P", "  -  Invoice", "INVOICE", {"H", "C"}, 1},
        {"D", 3, "C", "D", "  -  Credit Note", "CREDIT NOTE", {"H", "C"}, 3},
        {"C", 4, "U", "U", "  -  Transaction Type Unknown?", "UNKNOWN?", {}, 0},
        {"I", 1, "U", "U", "  -  Invoice", "INVOICE", {"H", "C"}, 1},
    };
    for (const Case& c : cases) {
        const RecordClass r = classify_record(c.hist, c.type);
        EXPECT_EQ(r.tran_type, c.kind) << c.hist << c.type;
        EXPECT_EQ(r.tran_status, c.state) << c.hist << c.type;
        EXPECT_EQ(r.caption, c.caption) << c.hist << c.type;
        EXPECT_EQ(r.kind_caption, c.kind_caption) << c.hist << c.type;
        EXPECT_EQ(r.set_hist, c.set) << c.hist << c.type;
        EXPECT_EQ(r.set_type, c.set_type) << c.hist << c.type;
    }
    // The kind comes back empty instead of U, so a caller has to test for it before overwriting
    // the document's own kind.
    EXPECT_EQ(classify_record("W", 7).tran_type, "") << "a saved record of another type keeps the kind";
}

class SlDocument : public acc::testing::SalesBookTest {
protected:
    // The base fixture opens the book first; the tables created here are the further ones that
    // loading, defaults and delivery addresses read.
    void SetUp() override {
        SalesBookTest::SetUp();
        for (const char* t : {"sl_da", "sc_st", "sc_sf", "em_ed"}) create(t);
        // The documents are written as posted without posting them: the balances follow
        // them here, the nominal ledger does not.
        sales_check.control_account = false;
        // Worked out before change() is called and then copied into the context, so the book is
        // not read while its context is being altered.
        const std::vector<std::string> periods = frame::account_periods(book());
        change([&](frame::CompanyContext& c) { c.app_prds = periods; });
    }
    // Adds up the outstanding amounts of each customer's C records and stores the sum as the
    // account balance. This must come before the base TearDown, as the documents were written
    // without updating the accounts.
    void TearDown() override {
        for (const std::string& acode : {cash, terms}) {
            Decimal open_items;
            db::Cursor& th = open("sl_th");
            th.set_order(data::sl_th::by_account_history);
            // The comma expression adds the amount and then returns true, which keeps the scan
            // going to the next record.
            th.scan(acode + "C", [&](db::Cursor& r) { return open_items += r.number("th_ostdg"), true; });
            db::Cursor& ac = open("sl_ac");
            ac.set_order(data::sl_ac::by_code);
            if (ac.seek_exact(acode)) ac.replace("ac_balance", Value(open_items));
        }
        SalesBookTest::TearDown();
    }
    // Gives back the cursor the session already has, so its order and position are shared with the
    // code under test. Opening a second one would leave the book's cursor where it was, and
    // position() would have no effect.
    db::Cursor& open(const char* t) { return ds->is_open(t) ? ds->get(t) : ds->open(t); }
    // Puts the book's sl_th on the document, as the window does before loading it.
    void position(const std::string& tcode) {
        db::Cursor& th = open("sl_th");
        th.set_order(data::sl_th::by_code);
        ASSERT_TRUE(th.seek_exact(tcode));
    }
    // Reads the record anew at each call and assumes it exists. Tests that alter the account must
    // do so before calling, since the result is a copy of the values at that moment.
    DocumentCustomer customer_terms() { return *read_customer(book(), terms); }
};

TEST_F(SlDocument, APostedForeignInvoiceLoadsBackAsStored) {
    // 2 in stock less 1 reserved leaves 1 free, less than the 4 on the line, which is why the
    // line's available figure is raised to 4 later. The test adds S01 to sc_st alone, and the cost
    // line's SKU then reads as not found.
    open("sc_st").append({{"st_scode", Value("     S01")}, {"st_qty_stk", Value(Decimal(2))},
                          {"st_qty_res", Value(Decimal(1))}, {"st_control", Value("Y")}, {"st_uoi", Value(Decimal(6))}});
    open("em_ed").append({{"ed_id", Value("      E7")}, {"ed_ref", Value("JSMITH")}});
    // The four lines are chosen for what loading does with them: a stock line, a text line without
    // quantity, a labour line, and one whose analysis code is not on file.
    const std::string code = document({.acode = terms,
                                       .lines = {{"100.00", "GOODS", "4", "Widgets"}, {"0", "", "0", "Text line"},
                                                 {"50.00", "LABOUR", "1", "Fitting"}, {"10.00", "GONE", "1", "Lost"}},
                                       .taxes = {{1, "31.00"}},
                                       .costs = {{"40.00", "GOODS", "Widget cost"}, {"5.00", "GOODS", "Part"}},
                                       .curr = "EUR"});
    db::Cursor& td = open("sl_td");
    td.set_order(data::sl_td::by_line);
    // The seek on the document code stops at the first line in line order; the skip further down
    // moves to the second. The edits fall on the wrong lines if the order is not set first.
    ASSERT_TRUE(td.seek(code));
    td.replace({{"td_scode", Value("     S01")}, {"td_taxcode", Value(Decimal(1))}, {"td_ceach", Value(Decimal::parse("25"))},
                {"td_ident", Value(Decimal(1))}, {"td_per", Value(Decimal(0))}, {"td_bin1", Value("A1")},
                {"td_bin2", Value("B2")}});
    td.skip();
    // Stores a tax code on the text line as well, so that the blank code expected after loading
    // comes from its zero quantity and not from a code that was never there.
    td.replace("td_taxcode", Value(Decimal(1)));
    db::Cursor& tc = open("sl_tc");
    tc.set_order(data::sl_tc::by_ident);
    ASSERT_TRUE(tc.seek(code));
    tc.replace({{"tc_scode", Value("     S01")}, {"tc_qty", Value(Decimal(4))}, {"tc_each", Value(Decimal(10))}});
    db::Cursor& tx = open("sl_tx");
    tx.set_order(data::sl_tx::by_transaction);
    ASSERT_TRUE(tx.seek(code));
    tx.replace({{"tx_goods", Value(Decimal::parse("150.00"))}, {"tx_rate1", Value(Decimal(20))},
                {"tx_ctax1", Value(Decimal::parse("37.20"))}, {"tx_desc", Value("Standard at the time")}});
    position(code);
    // 229.21 less the tax of 37.20 is the 192.01 expected as the value. The rate is found from the
    // totals: 229.21 over 191.00, which is 160.00 of lines plus 31.00 tax, gives 1.2000524.
    open("sl_th").replace({{"th_cvalue", Value(Decimal::parse("229.21"))},
                           {"th_ctax", Value(Decimal::parse("37.20"))}, {"th_srep", Value("      E7")},
                           {"th_eval", Value(Decimal::parse("190.00"))}});

    Document doc;
    doc.tran_type = "I";
    const auto r = load_document(book(), doc, read_document_settings(book()));
    ASSERT_TRUE(r.ok()) << r.reason();
    EXPECT_EQ(doc.tran_type, "I");
    EXPECT_EQ(doc.tran_status, "E");
    EXPECT_EQ(doc.tcode, code);
    EXPECT_EQ(doc.invoice_top, 4);
    // The highest identifier in use is 1, so new lines start from 2 and cannot be tied to a stored
    // cost line by mistake.
    EXPECT_EQ(doc.ident, 2);
    const DocLine& stock = doc.line(1);
    EXPECT_EQ(stock.qty, Decimal(4));
    // Keeps the stored quantity apart from the one being edited, so that the stock check of a
    // later change can add it back.
    EXPECT_EQ(stock.qty_loaded, Decimal(4));
    EXPECT_EQ(text::trim(stock.desc), "Widgets");
    EXPECT_EQ(stock.taxcode, "1 ");
    EXPECT_EQ(stock.each, Decimal(25));
    EXPECT_EQ(stock.amount, Decimal(100));
    EXPECT_EQ(stock.per, Decimal(1)) << "a per of 0 reads as 1";
    EXPECT_EQ(stock.available, Decimal(4)) << "free stock below the line's quantity is raised to it";
    EXPECT_EQ(stock.controlled, "Y");
    EXPECT_EQ(stock.uoi, Decimal(6));
    // The first bin is padded to 10 characters before the second is added, so the bins stay in
    // columns.
    EXPECT_EQ(stock.bins, "A1        B2");
    EXPECT_EQ(stock.nominal, sales);
    EXPECT_EQ(stock.cis, "N");
    EXPECT_EQ(doc.line(2).taxcode, "  ") << "a line without quantity shows no tax code";
    EXPECT_EQ(doc.line(3).cis, "Y") << "labour";
    EXPECT_EQ(doc.line(4).nominal, std::string(8, ' ')) << "an analysis code no longer on file";
    // A missing analysis code does not stop the load. The line comes in with a blank nominal
    // account, and the note tells the caller what to show.
    ASSERT_EQ(r->notes.size(), 1u);
    EXPECT_EQ(r->notes[0].text, "Sales analysis code GONE not found?    ");
    EXPECT_EQ(r->notes[0].title, "Code invalid");

    EXPECT_EQ(doc.tax_anal[1].ctax[0], Decimal::parse("37.20"));
    EXPECT_EQ(doc.tax_anal[1].tax[0], Decimal::parse("31.00"));
    EXPECT_EQ(doc.tax_rate[1].desc, "Standard at the time");
    EXPECT_TRUE(doc.tax_edited) << "31.00 is not 150.00 at 20%";
    EXPECT_EQ(doc.costs_top, 2);
    EXPECT_EQ(doc.costs_array[0].sku, "[item not found?]   ");
    // A cost line without a stock code has a blank SKU; the not-found text is for a code that
    // leads nowhere. Both are 20 characters wide.
    EXPECT_EQ(doc.costs_array[1].sku, std::string(20, ' '));
    EXPECT_EQ(doc.costs_array[0].per, Decimal(1));
    EXPECT_EQ(doc.cost, Decimal::parse("45.00"));
    EXPECT_EQ(doc.value, Decimal::parse("192.01"));
    EXPECT_EQ(doc.tax, Decimal::parse("37.20"));
    EXPECT_EQ(doc.eval, Decimal::parse("190.00"));
    EXPECT_EQ(doc.exchange_rate, Decimal::parse("1.2000524")) << "the rate it was written at, to 7 places";
    EXPECT_EQ(doc.srep, "JSMITH");
    EXPECT_EQ(doc.curr, "EUR");
    EXPECT_EQ(r->record.set_hist, (std::vector<std::string>{"H", "C"}));
}

TEST_F(SlDocument, TheStoredTaxMarkWinsOverTheRecomputedOne) {
    // 100.00 at 20% is 20.00. With a blank mark the stored tax is compared with that, so 19.99
    // counts as edited. With N or Y the mark decides, even where the comparison would say the
    // opposite.
    struct Case {
        const char* tedit;
        const char* tax;
        bool edited;
    } cases[] = {{"", "20.00", false}, {"", "19.99", true}, {"N", "19.99", false}, {"Y", "20.00", true}};
    for (const Case& c : cases) {
        const std::string code = document({.acode = cash, .lines = {{"100.00"}}, .taxes = {{1, c.tax}}});
        db::Cursor& tx = open("sl_tx");
        tx.set_order(data::sl_tx::by_transaction);
        ASSERT_TRUE(tx.seek(code));
        // Goods and rate have to be on the record, as the recomputed tax comes from them and the
        // blank-mark cases would otherwise compare with nothing useful.
        tx.replace({{"tx_goods", Value(Decimal(100))}, {"tx_rate1", Value(Decimal(20))}});
        position(code);
        open("sl_th").replace("th_tedit", Value(c.tedit));
        Document doc;
        ASSERT_TRUE(load_document(book(), doc, {}).ok());
        EXPECT_EQ(doc.tax_edited, c.edited) << c.tedit << " " << c.tax;
    }
}

TEST_F(SlDocument, AHeaderHeldElsewhereIsNotLoadedAndNothingChanges) {
    const std::string code = document({.acode = cash, .lines = {{"10.00"}}, .taxes = {{1, "2.00"}}});
    // A session of its own plays the other user, because a lock is held against other sessions and
    // not against the one that took it.
    db::DataSession other(environment());
    db::Cursor& oth = other.open("sl_th");
    oth.set_order(data::sl_th::by_code);
    ASSERT_TRUE(oth.seek_exact(code));
    ASSERT_TRUE(oth.lock_record());
    position(code);
    Document doc;
    doc.tran_type = "C";
    // Marks the document with a quantity and a kind, so that a load that clears it before trying
    // the lock is caught.
    doc.line(1).qty = Decimal(9);
    const auto r = load_document(book(), doc, {});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.reason(), "Transaction record in use by another user or form.");
    EXPECT_EQ(doc.line(1).qty, Decimal(9));
    EXPECT_EQ(doc.tran_type, "C");
    oth.unlock_record();
    ASSERT_TRUE(load_document(book(), doc, {}).ok());
    // A successful load keeps the header locked for as long as the document is open, so the other
    // session, which could lock it before, is now turned away.
    EXPECT_EQ(open("sl_th").locked_record(), open("sl_th").recno()) << "the window's session holds the header";
    EXPECT_FALSE(oth.lock_record());
}

TEST_F(SlDocument, ANewDocumentTakesItsDefaultsByKind) {
    db::Cursor& ac = open("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(terms));
    // The settlement terms are 1.5% within 10 days, so from 14 March the early date is 24 March,
    // and the due date 30 days on is 13 April. The customer is read after this change, so the
    // defaults come from the new values.
    ac.replace({{"ac_dept", Value("NORTH")}, {"ac_curr", Value("EUR")}, {"ac_discp", Value(Decimal::parse("2.5"))},
                {"ac_eper", Value(Decimal::parse("1.5"))}, {"ac_edays", Value(Decimal(10))}, {"ac_srep", Value("      E7")}});
    open("em_ed").append({{"ed_id", Value("      E7")}, {"ed_ref", Value("JSMITH")}});
    const DocumentCustomer cust = customer_terms();
    const Date work = d(2025, 3, 14);
    // Invoices and recurring invoices take both the early date and the percentage. Credit and
    // advice notes take the date with a percentage of 0, and proformas and estimates take neither.
    struct Case {
        const char* kind;
        Date ddate, pdate, edate;
        const char* eper;
    } cases[] = {
        {"I", work, d(2025, 4, 13), d(2025, 3, 24), "1.5"},
        {"P", work, d(2025, 4, 13), Date(), "0"},  // no early settlement on proformas
        {"E", work, d(2025, 4, 13), Date(), "0"},
        {"R", work, d(2025, 4, 13), d(2025, 3, 24), "1.5"},
        {"C", work, d(2025, 4, 13), d(2025, 3, 24), "0"},  // as the tax date's check gives them
        {"A", work, d(2025, 4, 13), d(2025, 3, 24), "0"},
    };
    std::string last_code;
    for (const Case& c : cases) {
        Document doc;
        doc.tran_type = c.kind;
        start_document(book(), doc, read_document_settings(book()), &cust, work);
        EXPECT_EQ(doc.tran_status, "N");
        EXPECT_EQ(doc.tdate, work);
        EXPECT_EQ(doc.ddate, c.ddate) << c.kind;
        EXPECT_EQ(doc.pdate, c.pdate) << c.kind;
        EXPECT_EQ(doc.edate, c.edate) << c.kind;
        EXPECT_EQ(doc.eper, Decimal::parse(c.eper)) << c.kind;
        EXPECT_EQ(doc.dept, "NORTH");
        EXPECT_EQ(doc.curr, "EUR");
        EXPECT_EQ(doc.srep, "JSMITH");
        EXPECT_EQ(doc.srep_id, "      E7");
        EXPECT_EQ(doc.disc_rate, Decimal::parse("2.5"));
        EXPECT_NE(doc.tcode, "99999999");
        // Compares with the document before. Starting uses up a code each time, even though none
        // of these documents is saved.
        EXPECT_NE(doc.tcode, last_code) << "each new document takes a code";
        last_code = doc.tcode;
    }
}

TEST_F(SlDocument, ACustomerWithoutDepartmentOrCurrencyGetsTheCompanys) {
    // The setting is longer than the field, so the department arrives cut to its first 8
    // characters.
    set_text(data::ac_st::sl_default_department, "DEPTDEFAULT");
    set_text(data::ac_st::sl_today_date, "N");
    db::Cursor& ac = open("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(terms));
    // Both fields must be blank for the company's values to step in; a customer's own department
    // and currency win, as the test before shows.
    ac.replace({{"ac_curr", Value("")}, {"ac_dept", Value("")}});
    change([](frame::CompanyContext& c) { c.app_currency = "GBP"; });
    const DocumentCustomer cust = customer_terms();
    Document doc;
    doc.tran_type = "I";
    start_document(book(), doc, read_document_settings(book()), &cust, d(2025, 3, 14));
    EXPECT_EQ(doc.dept, "DEPTDEFA");
    EXPECT_EQ(doc.curr, "GBP");
    EXPECT_TRUE(doc.tdate.blank()) << "slot 36 N: no tax date";
}

TEST_F(SlDocument, DeliveryAddressesStartWithTheCustomersOwn) {
    db::Cursor& ac = open("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(terms));
    ac.replace({{"ac_addr1", Value("1 High St")}, {"ac_addr2", Value("")}, {"ac_pcode", Value("AB1 2CD")}});
    db::Cursor& da = open("sl_da");
    // Adds addresses that differ in code, name and default mark. B is added before A so that a
    // list in order of entry would fail, and two of them are marked as default to see which one is
    // chosen.
    auto add = [&](const char* code, const char* name, const char* def) {
        da.append({{"da_dcode", Value(code)}, {"da_acode", Value(terms)}, {"da_name", Value(name)},
                   {"da_addr1", Value("Dock 1")}, {"da_addr5", Value("Hidden")}, {"da_pcode", Value("ZZ9")},
                   {"da_default", Value(def)}});
    };
    add("      D2", "Warehouse B", "Y");
    add("      D1", "Warehouse A", "Y");
    add("      D3", "Yard", "N");
    Document doc;
    load_delivery_addresses(book(), doc, customer_terms());
    ASSERT_EQ(doc.del_addr.size(), 4u);
    // Blank address lines are skipped, so the empty second line leaves no double comma between the
    // street and the postcode.
    EXPECT_EQ(doc.del_addr[0], "TERMS Ltd, 1 High St, AB1 2CD");
    EXPECT_EQ(doc.del_code[0], std::string(8, ' '));
    EXPECT_EQ(doc.del_addr[1], "Warehouse A, Dock 1, ZZ9") << "the fifth address line is not shown";
    // The selection counts from 1 and the customer's own address is 1, so 3 is Warehouse B, which
    // is del_addr[2]. With no addresses on file the own address is the selection, as the second
    // document shows.
    EXPECT_EQ(doc.del_selected, 3) << "the later default in name order";

    Document none;
    load_delivery_addresses(book(), none, *read_customer(book(), cash));
    EXPECT_EQ(none.del_addr.size(), 1u);
    EXPECT_EQ(none.del_selected, 1);
}

TEST_F(SlDocument, RemovingAPreviewTakesItsRowsAndLeavesOthers) {
    // A posted document of the same customer stands beside the preview, so a removal that went by
    // customer and not by document code would be noticed.
    const std::string keep = document({.acode = cash, .lines = {{"10.00"}}, .taxes = {{1, "2.00"}}});
    const std::string preview = document({.acode = cash, .lines = {{"10.00"}, {"5.00"}}, .taxes = {{1, "3.00"}},
                                          .costs = {{"4.00"}}, .hist = "V"});
    position(keep);
    EXPECT_FALSE(remove_preview(book()).ok()) << "only a preview";
    position(preview);
    // The header is locked first, the state in which load_document leaves a document that is open.
    ASSERT_TRUE(open("sl_th").lock_record());
    ASSERT_TRUE(remove_preview(book()).ok());
    // Counts through a new session, so it sees what is really in the tables and not what the
    // test's own cursors still hold. The order must have the document code as its leading part,
    // because the scan runs over that key.
    auto rows = [&](const char* table, const db::IndexOrder& order, const std::string& code) {
        db::DataSession s(environment());
        db::Cursor& t = s.open(table);
        t.set_order(order);
        int n = 0;
        t.scan(code, [&](db::Cursor&) { return ++n, true; });
        return n;
    };
    EXPECT_EQ(rows("sl_th", data::sl_th::by_code, preview), 0);
    EXPECT_EQ(rows("sl_td", data::sl_td::by_line, preview), 0);
    EXPECT_EQ(rows("sl_tc", data::sl_tc::by_ident, preview), 0);
    EXPECT_EQ(rows("sl_tx", data::sl_tx::by_transaction, preview), 0);
    // The document that removal refused must still have its line and its header.
    EXPECT_EQ(rows("sl_td", data::sl_td::by_line, keep), 1);
    EXPECT_EQ(rows("sl_th", data::sl_th::by_code, keep), 1);
}

}  // namespace
}  // namespace acc::sales
