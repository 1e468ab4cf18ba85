// Batches through the engine: the records (save, reopen, save again, delete, codes),
// posting invoices and credit notes (signs, due dates, delivery address, document
// numbers), posting payments with the oldest-first allocation, the refusals that post
// nothing, the same figures as documents posted one by one, and a posting killed in
// another process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>


#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/procs/dates.h"
#include "sales/sl_batch.h"
#include "sales/sl_proc.h"
#include "support/held_elsewhere.h"
#include "support/sl_stock_fixture.h"
#include "support/stop_mid_write.h"

namespace acc::sales {
namespace {

namespace TH = data::sl_th;
namespace NT = data::nl_th;
using testing::d;
using testing::n;

class SlBatchTest : public testing::SalesStockTest {
protected:
    void SetUp() override {
        SalesStockTest::SetUp();
        for (const char* t : {"ac_bh", "ac_bt", "sl_da", "ac_dt"}) create(t);
        set_slot(frame::counter::batch, 1);
        for (auto [slot, next] : {std::pair{frame::counter::sl_invoice, 500}, {frame::counter::sl_credit_note, 70}}) {
            db::Cursor& st = ds->get("ac_st");  // the counters share their slots with the accounts
            st.go(slot);
            st.replace("st_num", Value(Decimal(next)));
        }
        db::Cursor& cd = ds->get("ac_cd");
        for (const char* code : {" 0", " 1"})
            cd.append({{"cd_type", Value("T")}, {"cd_code", Value(code)}, {"cd_desc", Value("Tax")}});
        cd.append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}, {"cd_desc", Value("North")}});
        cd.append({{"cd_type", Value("P")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")},
                   {"cd_ncode1", Value(bank)}});
        cd.append({{"cd_type", Value("P")}, {"cd_code", Value("NOBANK")}, {"cd_desc", Value("No bank")}});
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("USD")}, {"cd_value", Value(n("1.2"))}});
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("ZERO")}, {"cd_value", Value(Decimal(0))}});
        change([&](frame::CompanyContext& c) {
            c.app_prds = frame::account_periods(book());
            c.app_istax = true;
        });
        terms2 = customer("TERMS2", 1, 2);
    }

    // An invoice or credit-note line of `net` with tax 1 at 20%, signed as the batch's kind.
    static BatchLine line(const std::string& accno, const char* net, int type = batch_kind::invoices,
                          Date date = d(2025, 3, 10)) {
        BatchLine l;
        l.accno = accno;
        l.tdate = date;
        l.desc = "Batch " + std::string(net);
        l.sanal = "GOODS";
        l.taxcode = 1;
        const int sign = type == batch_kind::credit_notes ? -1 : 1;
        l.value = n(net) * sign;
        l.tax[0] = (n(net) * n("0.2")).round(2) * sign;
        l.rate[0] = Decimal(20);
        l.ncode[0] = "";
        l.tdesc = "Standard";
        return l;
    }
    static BatchLine payment(const std::string& accno, const char* amount, const char* curr = "GBP",
                             const char* ptype = "CHQ") {
        BatchLine l;
        l.accno = accno;
        l.tdate = d(2025, 3, 12);
        l.value = -n(amount);
        l.pmeth = ptype;
        l.curr = curr;
        l.ref = "CH1001";
        return l;
    }
    Batch batch(int type, std::vector<BatchLine> lines) {
        Batch b = sl_batch_new(book(), "S", type);
        for (BatchLine& l : lines) {
            if (type != batch_kind::payments) l.ncode[0] = tax;
            b.lines.push_back(l);
        }
        return b;
    }
    std::string field(const std::string& tcode, std::string_view f) {
        db::DataSession s(environment());
        db::Cursor& th = header(s, tcode);
        return th.get(f).kind() == Value::Kind::Text ? text::trim(th.text(f)) : th.get(f).to_display();
    }
    // The legs of a transaction's group: account, debit, credit (and currency columns).
    std::vector<std::string> legs(const std::string& tcode, bool currency = false) {
        const std::string group = field(tcode, TH::th_nlpost);
        std::vector<std::string> v;
        if (group.empty()) return v;
        db::DataSession s(environment());
        db::Cursor& t = s.open("nl_th");
        t.set_order(NT::by_group);
        t.scan(text::pad_left(group, 8), [&](db::Cursor& r) {
            std::string l = text::trim(nominal::get_nl_accno(book(), r.text(NT::th_ncode))) + " " +
                            r.number(NT::th_debit).to_string(2) + " " + r.number(NT::th_credit).to_string(2);
            if (currency) l += " " + r.number(NT::th_cdebit).to_string(2) + " " + r.number(NT::th_ccredit).to_string(2);
            v.push_back(l);
            return true;
        });
        return v;
    }
    // The sales transactions of a customer in code order, as "type value ostdg hist".
    std::vector<std::string> items(const std::string& acode) {
        std::vector<std::string> v;
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(TH::by_code);
        th.scan("", [&](db::Cursor& r) {
            if (r.text(TH::th_acode) == acode)
                v.push_back(std::to_string(r.integer(TH::th_type)) + " " + r.number(TH::th_value).to_string(2) + " " +
                            r.number(TH::th_ostdg).to_string(2) + " " + r.trimmed(TH::th_hist));
            return true;
        });
        return v;
    }
    std::string terms2;
};

// Save, reopen, save unchanged, save with no lines: lines in list order, the header's
// totals and creation stamp; two new batches never share a code.
TEST_F(SlBatchTest, SaveReopenAndSaveAgain) {
    Batch unused = sl_batch_new(book(), "S", batch_kind::invoices);  // closed without saving
    Batch b = batch(batch_kind::credit_notes, {line("TERMS", "100.00", batch_kind::credit_notes),
                                               line("CASH", "10.00", batch_kind::credit_notes)});
    EXPECT_NE(b.bcode, unused.bcode);
    ASSERT_TRUE(sl_batch_save(book(), b));
    std::optional<Batch> r = sl_batch_read(book(), b.bcode);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->type, batch_kind::credit_notes);
    EXPECT_EQ(r->value, n("-132.00"));
    EXPECT_EQ(r->trans, 2);
    ASSERT_EQ(r->lines.size(), 2u);
    EXPECT_EQ(r->lines[0].accno, "TERMS");
    EXPECT_EQ(r->lines[0].value, n("-100.00"));
    EXPECT_EQ(r->lines[0].tax[0], n("-20.00"));
    EXPECT_EQ(r->lines[0].sanal, "GOODS");
    EXPECT_EQ(r->lines[1].accno, "CASH");
    EXPECT_EQ(r->cdate, d(2025, 3, 14));
    EXPECT_FALSE(r->posted());

    change([](frame::CompanyContext&) {});
    ASSERT_TRUE(sl_batch_save(book(), *r));
    std::optional<Batch> again = sl_batch_read(book(), b.bcode);
    ASSERT_EQ(again->lines.size(), 2u);
    EXPECT_EQ(again->lines[0].accno, "TERMS");
    EXPECT_EQ(again->cdate, r->cdate);
    EXPECT_EQ(count("ac_bt"), 2);

    again->lines.clear();
    ASSERT_TRUE(sl_batch_save(book(), *again));
    std::optional<Batch> empty = sl_batch_read(book(), b.bcode);
    EXPECT_EQ(empty->trans, 0);
    EXPECT_EQ(empty->value, Decimal(0));
    EXPECT_FALSE(sl_batch_post(book(), *empty));

    // A payment line keeps its currency's amount; the header adds the base amounts at the
    // rate of the day (60.00 USD at 1.2 is 50.00).
    Batch pay = batch(batch_kind::payments, {payment("TERMS", "60.00", "USD"), payment("CASH", "10.00")});
    pay.alloc = true;
    ASSERT_TRUE(sl_batch_save(book(), pay));
    std::optional<Batch> p = sl_batch_read(book(), pay.bcode);
    EXPECT_EQ(p->lines[0].value, n("-60.00"));
    EXPECT_EQ(p->lines[0].curr, "USD");
    EXPECT_EQ(p->value, n("-60.00"));
    EXPECT_TRUE(p->alloc);

    // More lines than a batch holds: refused, the saved batch as it was.
    p->lines.assign(batch_line_limit + 1, payment("CASH", "1.00"));
    EXPECT_FALSE(sl_batch_save(book(), *p));
    EXPECT_EQ(sl_batch_read(book(), pay.bcode)->lines.size(), 2u);
}

// The list, a page at a time: unposted ones by type then code; all of them with the
// latest posted first and the unposted last; purchase batches never listed.
TEST_F(SlBatchTest, ListAndDelete) {
    Batch pay = batch(batch_kind::payments, {payment("TERMS", "5.00")});
    Batch inv = batch(batch_kind::invoices, {line("TERMS", "10.00")});
    Batch posted = batch(batch_kind::invoices, {line("CASH", "1.00")});
    Batch bought = batch(batch_kind::invoices, {});
    bought.ledger = "P";
    for (Batch* b : {&pay, &inv, &posted, &bought}) ASSERT_TRUE(sl_batch_save(book(), *b));
    ASSERT_TRUE(sl_batch_post(book(), posted));
    auto codes = [](const std::vector<BatchListRow>& rows) {
        std::vector<std::string> v;
        for (const BatchListRow& r : rows) v.push_back(std::to_string(r.type) + ":" + text::trim(r.bcode));
        return v;
    };
    const std::string p = text::trim(pay.bcode), i = text::trim(inv.bcode), q = text::trim(posted.bcode);
    // In pages of two rows: a page ends where the next begins.
    BatchListPages pages(2);
    pages.reset("S", false);
    EXPECT_EQ(codes(pages.read(book(), 0)), (std::vector<std::string>{"1:" + i, "4:" + p}));
    EXPECT_FALSE(pages.has_next());
    pages.reset("S", true);
    EXPECT_EQ(codes(pages.read(book(), 0)), (std::vector<std::string>{"1:" + q, "4:" + p}));
    ASSERT_TRUE(pages.has_next());
    EXPECT_EQ(codes(pages.read(book(), 1)), (std::vector<std::string>{"1:" + i}));
    EXPECT_FALSE(pages.has_next());

    // Deleting: one held elsewhere stays; a posted one goes with its lines, its invoice stays.
    {
        auto other = acc::testing::held_elsewhere(environment().folders(), data::ac_bh::by_code, inv.bcode);
        const auto r = sl_batch_delete(book(), inv.bcode);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason(), "Batch in use by another user or form?");
    }
    EXPECT_TRUE(sl_batch_read(book(), inv.bcode));
    ASSERT_TRUE(sl_batch_delete(book(), posted.bcode));
    EXPECT_FALSE(sl_batch_read(book(), posted.bcode));
    EXPECT_EQ(sl_batch_delete(book(), posted.bcode).reason(), "Could not find this batch?  ");
    EXPECT_EQ(items(cash), (std::vector<std::string>{"1 1.20 1.20 C"}));
    EXPECT_EQ(count("ac_bt"), 2);
}

// An invoice batch: one document per line in list order, numbered from slot 4, the
// batch code in th_xref, the log line, the default delivery address, the legs; a
// credit-note line's signs.
TEST_F(SlBatchTest, InvoicesAndCreditNotes) {
    db::Cursor& da = ds->open("sl_da");
    da.append({{"da_dcode", Value("D1")}, {"da_acode", Value(terms)}, {"da_name", Value("Alpha")}, {"da_default", Value("Y")}});
    da.append({{"da_dcode", Value("D3")}, {"da_acode", Value(terms)}, {"da_name", Value("Gamma")}, {"da_default", Value("N")}});
    da.append({{"da_dcode", Value("D2")}, {"da_acode", Value(terms)}, {"da_name", Value("Beta")}, {"da_default", Value("Y")}});
    BatchLine zero = line("CASH", "0.00");
    Batch b = batch(batch_kind::invoices, {line("TERMS", "100.00"), line("CASH", "50.00"), zero});
    b.lines[0].dept = "NORTH";
    const auto r = sl_batch_post(book(), b);
    ASSERT_TRUE(r) << r.reason();
    ASSERT_EQ(r->tcodes.size(), 3u);
    EXPECT_TRUE(b.posted());
    EXPECT_EQ(sl_batch_read(book(), b.bcode)->pdate, d(2025, 3, 14));
    const std::string& t1 = r->tcodes[0];
    EXPECT_EQ(field(t1, TH::th_ref), "500");
    EXPECT_EQ(field(r->tcodes[1], TH::th_ref), "501");
    EXPECT_EQ(field(t1, TH::th_xref), text::trim(b.bcode));
    EXPECT_EQ(field(t1, TH::th_dcode), "D2");
    EXPECT_EQ(field(t1, TH::th_dept), "NORTH");
    EXPECT_NE(field(t1, TH::th_log).find("Created (batch)"), std::string::npos);
    EXPECT_EQ(legs(t1), (std::vector<std::string>{"1100 120.00 0.00", "2200 0.00 20.00", "4000 0.00 100.00"}));
    EXPECT_EQ(balance(terms), n("120.00"));
    EXPECT_EQ(turnover(terms, "2025"), "100.00");
    // A line of 0.00: a transaction of 0.00 with nothing due, no balance moved, no leg.
    EXPECT_EQ(field(r->tcodes[2], TH::th_value), "0.00");
    EXPECT_EQ(field(r->tcodes[2], TH::th_hist), "H");
    EXPECT_TRUE(legs(r->tcodes[2]).empty());
    EXPECT_EQ(balance(cash), n("60.00"));
    // Posted: never saved, posted or changed again.
    EXPECT_FALSE(sl_batch_save(book(), b));
    EXPECT_FALSE(sl_batch_post(book(), b));

    Batch c = batch(batch_kind::credit_notes, {line("TERMS", "100.00", batch_kind::credit_notes)});
    const auto rc = sl_batch_post(book(), c);
    ASSERT_TRUE(rc) << rc.reason();
    const std::string& cn = rc->tcodes[0];
    EXPECT_EQ(field(cn, TH::th_type), "3");
    EXPECT_EQ(field(cn, TH::th_value), "-120.00");
    EXPECT_EQ(field(cn, TH::th_tax), "-20.00");
    EXPECT_EQ(field(cn, TH::th_ostdg), "-120.00");
    EXPECT_EQ(field(cn, TH::th_ref), "70");
    db::DataSession s(environment());
    db::Cursor& td = s.open("sl_td");
    td.set_order(data::sl_td::by_line);
    ASSERT_TRUE(td.seek_exact(cn + "  1"));
    EXPECT_EQ(td.number("td_qty"), Decimal(-1));
    EXPECT_EQ(td.number("td_each"), n("-100.00"));
    EXPECT_EQ(td.number("td_value"), n("-100.00"));
    db::Cursor& tx = s.open("sl_tx");
    tx.set_order(data::sl_tx::by_transaction);
    ASSERT_TRUE(tx.seek_exact(cn + " 1"));
    EXPECT_EQ(tx.number("tx_goods"), n("-100.00"));
    EXPECT_EQ(tx.number("tx_tax1"), n("-20.00"));
    EXPECT_EQ(legs(cn), (std::vector<std::string>{"1100 0.00 120.00", "2200 20.00 0.00", "4000 100.00 0.00"}));
    EXPECT_EQ(balance(terms), Decimal(0));
}

// Due dates by the customer's terms, as every document's (type 3 from the month's last day).
TEST_F(SlBatchTest, DueDatesByTerms) {
    struct Case {
        int termst, terms;
        Date due;
    } cases[] = {{1, 0, d(2025, 1, 15)}, {2, 30, d(2025, 2, 14)}, {3, 30, d(2025, 3, 2)}, {4, 1, d(2025, 2, 28)}};
    db::Cursor& ac = ds->get("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    for (const Case& k : cases) {
        ASSERT_TRUE(ac.seek_exact(terms));
        ac.replace({{"ac_termst", Value(Decimal(k.termst))}, {"ac_terms", Value(Decimal(k.terms))}});
        Batch b = batch(batch_kind::invoices, {line("TERMS", "10.00", batch_kind::invoices, d(2025, 1, 15))});
        const auto r = sl_batch_post(book(), b);
        ASSERT_TRUE(r) << r.reason();
        db::DataSession s(environment());
        EXPECT_EQ(header(s, r->tcodes[0]).date(TH::th_pdate), k.due) << "terms type " << k.termst;
    }
}

// One bad line posts nothing, names the line and leaves the batch unposted.
TEST_F(SlBatchTest, OneBadLinePostsNothing) {
    struct Case {
        const char* what;
        int type;
        BatchLine bad;
        const char* reason;
    };
    BatchLine closed = line("TERMS", "5.00", batch_kind::invoices, d(2023, 6, 1));
    BatchLine unknown_tax = line("TERMS", "5.00");
    unknown_tax.taxcode = 7;
    BatchLine unknown_analysis = line("TERMS", "5.00");
    unknown_analysis.sanal = "NOSUCH";
    BatchLine negative = line("TERMS", "5.00");
    negative.value = n("-5.00");
    for (const Case& k : std::vector<Case>{
             {"unknown customer", batch_kind::invoices, line("NOBODY", "5.00"), "Customer a/c NOBODY could not be found?"},
             {"date in no open period", batch_kind::invoices, closed, "in no open account period"},
             {"unknown tax code", batch_kind::invoices, unknown_tax, "VAT code 7 not found"},
             {"unknown analysis code", batch_kind::invoices, unknown_analysis, "sales analysis code NOSUCH not found"},
             {"negative invoice amount", batch_kind::invoices, negative, "negative amount"},
             {"payment type without a bank", batch_kind::payments, payment("TERMS", "5.00", "GBP", "NOBANK"),
              "payment type NOBANK has no bank account"},
             {"rate of 0", batch_kind::payments, payment("TERMS", "5.00", "ZERO"),
              "the exchange rate of ZERO is not above zero"},
         }) {
        const std::string before = snapshot({"sl_th", "sl_ac", "nl_th", "sl_to"});
        Batch b = batch(k.type, {k.type == batch_kind::payments ? payment("CASH", "1.00") : line("CASH", "1.00"), k.bad});
        ASSERT_TRUE(sl_batch_save(book(), b));
        const auto r = sl_batch_post(book(), b);
        ASSERT_FALSE(r) << k.what;
        EXPECT_NE(r.reason().find("Line 2: "), std::string::npos) << k.what << ": " << r.reason();
        EXPECT_NE(r.reason().find(k.reason), std::string::npos) << k.what << ": " << r.reason();
        EXPECT_EQ(r.reason().find("Line 1"), std::string::npos) << k.what;
        EXPECT_FALSE(sl_batch_read(book(), b.bcode)->posted()) << k.what;
        EXPECT_EQ(snapshot({"sl_th", "sl_ac", "nl_th", "sl_to"}), before) << k.what;
    }
}

// A payment batch: the header, the balance, the two legs; in another currency at the
// rate of the day; the allocation walk oldest first, past a disputed item.
TEST_F(SlBatchTest, PaymentsAndTheAllocationWalk) {
    Batch dollars = batch(batch_kind::payments, {payment("CASH", "120.00", "USD")});
    const auto rd = sl_batch_post(book(), dollars);
    ASSERT_TRUE(rd) << rd.reason();
    const std::string& usd = rd->tcodes[0];
    EXPECT_EQ(field(usd, TH::th_value), "-100.00");
    EXPECT_EQ(field(usd, TH::th_cvalue), "-120.00");
    EXPECT_EQ(field(usd, TH::th_desc), "CH1001 (batch " + text::trim(dollars.bcode) + ")");
    EXPECT_EQ(field(usd, TH::th_ptype), "CHQ");
    EXPECT_EQ(field(usd, TH::th_hist), "C");
    EXPECT_EQ(legs(usd, true), (std::vector<std::string>{"1200 100.00 0.00 120.00 0.00", "1100 0.00 100.00 0.00 120.00"}));
    EXPECT_EQ(balance(cash), n("-100.00"));
    // A long batch code keeps its " (batch n)": the reference gives way.
    set_slot(frame::counter::batch, 1234567);
    Batch long_code = batch(batch_kind::payments, {payment("CASH", "1.00")});
    long_code.lines[0].ref = "LONGREF1";
    const auto rl = sl_batch_post(book(), long_code);
    ASSERT_TRUE(rl) << rl.reason();
    EXPECT_EQ(field(rl->tcodes[0], TH::th_desc), "LONG (batch 1234567)");
    EXPECT_EQ(balance(cash), n("-101.00"));

    struct Case {
        const char* what;
        std::vector<const char*> invoices;  // oldest first
        int disputed;                       // index of a disputed invoice, or -1
        const char* paid;
        bool allocate;
        std::vector<std::string> after;     // the customer's items in code order, the payment last
    };
    const std::vector<Case> cases = {
        {"60.00 then 70.00", {"60.00", "70.00"}, -1, "100.00", true,
         {"1 60.00 0.00 H", "1 70.00 30.00 C", "4 -100.00 0.00 H"}},
        {"no open items", {}, -1, "80.00", true, {"4 -80.00 -80.00 C"}},
        {"the oldest disputed", {"60.00", "70.00"}, 0, "70.00", true,
         {"1 60.00 60.00 C", "1 70.00 0.00 H", "4 -70.00 0.00 H"}},
        {"equal to one item", {"60.00"}, -1, "60.00", true, {"1 60.00 0.00 H", "4 -60.00 0.00 H"}},
        {"not allocated", {"60.00"}, -1, "60.00", false, {"1 60.00 60.00 C", "4 -60.00 -60.00 C"}},
    };
    int round = 0;
    for (const Case& k : cases) {
        const std::string acode = customer("WALK" + std::to_string(++round), 1, 2);
        int i = 0;
        for (const char* v : k.invoices) {
            Batch inv = batch(batch_kind::invoices, {line("WALK" + std::to_string(round), v, batch_kind::invoices,
                                                          d(2025, 3, 1 + i))});
            inv.lines[0].tax[0] = Decimal(0);
            const auto r = sl_batch_post(book(), inv);
            ASSERT_TRUE(r) << r.reason();
            if (i++ == k.disputed) {
                db::Cursor& th = header(*ds, r->tcodes[0]);
                th.replace(TH::th_dispute, Value("Y"));
            }
        }
        Batch pay = batch(batch_kind::payments, {payment("WALK" + std::to_string(round), k.paid)});
        pay.alloc = k.allocate;
        const auto r = sl_batch_post(book(), pay);
        ASSERT_TRUE(r) << k.what << ": " << r.reason();
        EXPECT_EQ(items(acode), k.after) << k.what;
        Decimal owed = -n(k.paid);
        for (const char* v : k.invoices) owed += n(v);
        EXPECT_EQ(balance(acode), owed) << k.what;
    }

    // Two payments of one customer in one batch: the second walks what the first left.
    const std::string acode = customer("TWICE", 1, 2);
    Batch inv = batch(batch_kind::invoices, {line("TWICE", "50.00"), line("TWICE", "50.00")});
    for (BatchLine& l : inv.lines) l.tax[0] = Decimal(0);
    ASSERT_TRUE(sl_batch_post(book(), inv));
    Batch pay = batch(batch_kind::payments, {payment("TWICE", "30.00"), payment("TWICE", "40.00")});
    pay.alloc = true;
    ASSERT_TRUE(sl_batch_post(book(), pay));
    EXPECT_EQ(items(acode), (std::vector<std::string>{"1 50.00 0.00 H", "1 50.00 30.00 C", "4 -30.00 0.00 H",
                                                      "4 -40.00 0.00 H"}));
}

// An item another user holds is passed over, and the walk goes on past it.
TEST_F(SlBatchTest, AHeldItemIsPassedOver) {
    const std::string acode = customer("HELD", 1, 2);
    Batch inv = batch(batch_kind::invoices, {line("HELD", "60.00", batch_kind::invoices, d(2025, 3, 1)),
                                             line("HELD", "70.00", batch_kind::invoices, d(2025, 3, 2))});
    for (BatchLine& l : inv.lines) l.tax[0] = Decimal(0);
    const auto posted = sl_batch_post(book(), inv);
    ASSERT_TRUE(posted) << posted.reason();
    auto other = acc::testing::held_elsewhere(environment().folders(), TH::by_code, posted->tcodes[0]);
    Batch pay = batch(batch_kind::payments, {payment("HELD", "50.00")});
    pay.alloc = true;
    const auto r = sl_batch_post(book(), pay);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(items(acode), (std::vector<std::string>{"1 60.00 60.00 C", "1 70.00 20.00 C", "4 -50.00 0.00 H"}));
}

// Opening balances: each line an invoice, or a credit note when negative, whose sales leg
// goes to the opening-balances account whatever its analysis code; refused, posting
// nothing, while no such account is set or when a line's amounts differ in sign.
TEST_F(SlBatchTest, OpeningBalances) {
    BatchLine owed = line("TERMS", "100.00", batch_kind::opening_balances);
    BatchLine owing = line("CASH", "50.00", batch_kind::credit_notes);
    BatchLine mixed = line("CASH", "10.00");
    mixed.tax[0] = n("-2.00");
    const std::string before = snapshot({"sl_th", "sl_ac", "nl_th", "sl_to"});
    Batch unset = batch(batch_kind::opening_balances, {owed});
    auto r = sl_batch_post(book(), unset);
    ASSERT_FALSE(r);
    EXPECT_NE(r.reason().find("no account for opening balances"), std::string::npos) << r.reason();

    const std::string opening = add_account("3100", "Opening balances", nominal::liability);
    set_slot(data::ac_st::sl_opening_balances.number, 0, opening);
    Batch bad = batch(batch_kind::opening_balances, {owed, mixed});
    ASSERT_TRUE(sl_batch_save(book(), bad));
    r = sl_batch_post(book(), bad);
    ASSERT_FALSE(r);
    EXPECT_NE(r.reason().find("Line 2: an opening balance's amounts must all carry one sign"), std::string::npos)
        << r.reason();
    EXPECT_EQ(snapshot({"sl_th", "sl_ac", "nl_th", "sl_to"}), before);
    EXPECT_FALSE(sl_batch_read(book(), bad.bcode)->posted());

    Batch b = batch(batch_kind::opening_balances, {owed, owing});
    r = sl_batch_post(book(), b);
    ASSERT_TRUE(r) << r.reason();
    const std::string &inv = r->tcodes[0], &crn = r->tcodes[1];
    EXPECT_EQ(field(inv, TH::th_type), "1");
    EXPECT_EQ(field(inv, TH::th_ref), "500");
    EXPECT_EQ(field(crn, TH::th_type), "3");
    EXPECT_EQ(field(crn, TH::th_ref), "70");
    EXPECT_EQ(field(crn, TH::th_value), "-60.00");
    EXPECT_EQ(legs(inv), (std::vector<std::string>{"1100 120.00 0.00", "2200 0.00 20.00", "3100 0.00 100.00"}));
    EXPECT_EQ(legs(crn), (std::vector<std::string>{"1100 0.00 60.00", "2200 10.00 0.00", "3100 50.00 0.00"}));
    EXPECT_EQ(balance(terms), n("120.00"));
    EXPECT_EQ(balance(cash), n("-60.00"));
    EXPECT_TRUE(sl_batch_read(book(), b.bcode)->posted());
}

// A batch posted in one transaction makes the documents, balances, turnover and legs of
// the same lines posted one batch each.
TEST_F(SlBatchTest, SameFiguresAsOneByOne) {
    minimum_postings(true);
    std::vector<BatchLine> lines = {line("TERMS", "100.00"), line("TERMS", "40.00"), line("TERMS", "0.50")};
    lines[1].sanal = "LABOUR";
    lines[2].sanal = "";
    Batch together = batch(batch_kind::invoices, lines);
    const auto a = sl_batch_post(book(), together);
    ASSERT_TRUE(a) << a.reason();
    std::vector<std::string> one_by_one;
    for (BatchLine l : lines) {
        l.accno = "TERMS2";
        Batch single = batch(batch_kind::invoices, {l});
        const auto r = sl_batch_post(book(), single);
        ASSERT_TRUE(r) << r.reason();
        one_by_one.push_back(r->tcodes[0]);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        for (std::string_view f : {TH::th_value, TH::th_tax, TH::th_ostdg, TH::th_pdate, TH::th_hist})
            EXPECT_EQ(field(a->tcodes[i], f), field(one_by_one[i], f)) << f;
        EXPECT_EQ(legs(a->tcodes[i]), legs(one_by_one[i])) << i;
    }
    EXPECT_EQ(balance(terms), balance(terms2));
    EXPECT_EQ(turnover(terms, "2025"), turnover(terms2, "2025"));
}

// A posting killed in another process leaves the batch unposted and nothing of it: the
// child stops after its first row written, then after 1,500, and is killed there.
TEST_F(SlBatchTest, PostingKilledLeavesNothing) {
    std::vector<BatchLine> lines;
    for (int i = 0; i < 1000; ++i) lines.push_back(line(i % 2 ? "TERMS" : "CASH", "10.00"));
    Batch b = batch(batch_kind::invoices, lines);
    ASSERT_TRUE(sl_batch_save(book(), b));
    const std::string before = snapshot({"sl_th", "sl_td", "sl_tx", "sl_ac", "sl_to", "nl_th", "nl_ap", "ac_bh"});
    const frame::CompanyContext company = co->company;
    const std::string bcode = b.bcode;
    for (int after : {1, 1500}) {
        int stopped[2];
        ASSERT_EQ(pipe(stopped), 0);
        pid_t pid = fork();
        if (pid == 0) {
            acc::testing::TestBooks other(dir.path(), "OTHER");
            other.company = company;
            db::DataSession data(other.env);
            const Book book = other.book(data, "child");
            std::optional<Batch> mine = sl_batch_read(book, bcode);
            acc::testing::stop_after_changes(data.database_of("sl_th").handle(), after, stopped[1]);
            if (mine) sl_batch_post(book, *mine);
            if (write(stopped[1], "d", 1) != 1) _exit(2);  // the posting ended before the stop
            _exit(0);
        }
        close(stopped[1]);
        char c = 0;
        ASSERT_EQ(read(stopped[0], &c, 1), 1);
        close(stopped[0]);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ASSERT_EQ(c, 'k') << "the child's posting ended before its " << after << " rows";
        EXPECT_EQ(snapshot({"sl_th", "sl_td", "sl_tx", "sl_ac", "sl_to", "nl_th", "nl_ap", "ac_bh"}), before);
        EXPECT_FALSE(sl_batch_read(book(), bcode)->posted());
    }
    // And posted here afterwards, whole.
    std::optional<Batch> again = sl_batch_read(book(), bcode);
    const auto r = sl_batch_post(book(), *again);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->tcodes.size(), 1000u);
}

}  // namespace
}  // namespace acc::sales
