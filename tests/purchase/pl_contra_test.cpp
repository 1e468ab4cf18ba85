// The contra of both ledgers: a customer's items set against the same party's supplier
// account from either side, the records, balances, settlement and the one double entry;
// its deletion from either ledger; bad input refused with nothing written; a contra
// killed in a real child process leaving all of it or none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <stdexcept>

#include "data/tables_nl.h"
#include "data/tables_sl.h"
#include "data/tables_pl_po.h"
#include "frame/procs/codes.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_contra.h"
#include "purchase/pl_delete.h"
#include "sales/sl_delete.h"
#include "sales/sl_proc.h"
#include "support/pl_posting_fixture.h"
#include "support/sales_check.h"

namespace acc::purchase {
namespace {

// Amounts are parsed from text so that figures such as 150.50 stay exact.
Decimal n(const char* s) { return Decimal::parse(s); }

// Keeps both ledgers in one set of books: the base fixture gives the purchase side, and this adds
// the sales tables, two customers and helpers that read the sales records back. The suppliers and
// the purchase helpers come from the base.
class PlContraTest : public testing::PlPostingTest {
protected:
    void SetUp() override {
        PlPostingTest::SetUp();
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tc", "sl_tx", "sl_ta", "sl_to", "sc_sf", "sc_st", "sc_mo",
                              "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "gw_jh"})
            create(t);
        // The counter and the two accounts must be set before the first sales invoice: its code is
        // drawn from this counter, and the debtors account is the one the contra's sales leg is
        // expected on.
        set_slot(frame::counter::sl_transaction, 1);
        set_text(data::ac_st::sl_debtors_control, debtors);
        set_text(data::ac_st::nl_default_sales_analysis, sales);
        customer = add_customer("FENWICK", 1);
        // Status 5 makes this an internal customer, which a contra must refuse.
        internal = add_customer("BRANCH", 5);
    }
    // Each test ends with the sales ledger checked as a whole, whatever the test itself compared.
    // The check runs first because it still needs the environment the base class takes down.
    void TearDown() override {
        acc::testing::expect_sales_consistent(environment());
        PlPostingTest::TearDown();
    }
    std::string add_customer(const std::string& accno, int status) {
        db::Cursor& ac = tables("sl_ac");
        // The code comes from the row count, so the first customer is C1 and the next C2, padded
        // to eight. This stays unique only while no row is removed from the table.
        const std::string acode = text::pad_left("C" + std::to_string(ac.reccount() + 1), 8);
        ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(accno + " Ltd")},
                   {"ac_status", Value(Decimal(status))}, {"ac_curr", Value("GBP")}});
        return acode;
    }
    // A posted sales invoice of `value` for `acode`.
    std::string sales_invoice(const std::string& acode, const char* value) {
        // Called for its effect alone: the table is open before get_new_code is given its code
        // index.
        tables("sl_th");
        const std::string inv =
            frame::get_new_code(book(), frame::counter::sl_transaction, data::sl_th::by_code, "th_tcode");
        tables("sl_td").append({{"td_tcode", Value(inv)}, {"td_line", Value("  1")}, {"td_value", Value(n(value))},
                                {"td_cvalue", Value(n(value))}});
        // The header starts with the whole value outstanding, and agrees with its single line.
        tables("sl_th").append({{"th_tcode", Value(inv)}, {"th_acode", Value(acode)}, {"th_type", Value(Decimal(1))},
                                {"th_hist", Value("C")}, {"th_ref", Value("S" + text::trim(inv))},
                                {"th_tdate", Value(Date::from_ymd(2025, 3, 5))}, {"th_value", Value(n(value))},
                                {"th_cvalue", Value(n(value))}, {"th_ostdg", Value(n(value))}, {"th_curr", Value("GBP")},
                                {"th_source", Value(Decimal(1))}});
        // The rows above leave the customer's balance and the nominal ledger alone; posting the
        // invoice is what brings those in. EXPECT is used because a fatal ASSERT can not stand in
        // a function that returns a value.
        EXPECT_TRUE(sales::sl_post_invoice(book(), inv, "N"));
        return inv;
    }
    // A valid entry apart from the items, which belong to the ledger named by the side. Each item
    // pairs a transaction code with the amount the user saw outstanding, and the save compares
    // that amount with the record.
    ContraEntry entry(ContraSide side, std::vector<ContraItem> items) {
        return {.side = side, .customer = customer, .supplier = paper, .date = on, .sales_desc = "Set off",
                .purchase_desc = "Set off", .notes = "Agreed", .items = std::move(items)};
    }
    // Reads through a session of its own, so the answer is what was stored and no cursor of the
    // test is moved. An unknown code gives an empty Value.
    Value sales_field(const std::string& code, const char* name) {
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(data::sl_th::by_code);
        return th.seek_exact(code) ? th.get(name) : Value();
    }
    Decimal customer_balance(const std::string& acode) {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        // A missing account gives -999, which no test expects, so it can not pass for a zero
        // balance.
        return ac.seek_exact(acode) ? ac.number("ac_balance") : Decimal(-999);
    }
    // The live legs of a group as "account debit credit source".
    std::vector<std::string> legs(const std::string& group) {
        db::DataSession s(environment());
        std::vector<std::string> out;
        db::Cursor& nl = s.open("nl_th");
        nl.set_order(data::nl_th::by_group);
        nl.scan(group, [&](db::Cursor& r) {
            // A deleted leg stays in the table with th_dlwho filled in. Leaving those out is what
            // lets a test expect an empty list after a deletion.
            if (r.trimmed("th_dlwho").empty())
                out.push_back(text::trim(r.text("th_ncode")) + " " + r.number("th_debit").to_string(2) + " " +
                              r.number("th_credit").to_string(2) + " " + r.trimmed("th_source"));
            return true;
        });
        return out;
    }
    // The allocation rows a contra made, "item value date".
    std::vector<std::string> allocations(const char* table, const std::string& code) {
        db::DataSession s(environment());
        std::vector<std::string> out;
        db::Cursor& ta = s.open(table);
        // Record order returns the rows as they were added, so the expected lists can follow the
        // order of the items in the entry. Every row is visited and matched on the contra's code.
        ta.set_order(db::record_order);
        for (ta.go_top(); !ta.eof(); ta.skip())
            if (ta.text("ta_tcode") == code)
                out.push_back(text::trim(ta.text("ta_atran")) + " " + ta.number("ta_value").to_string(2) + " " +
                              ta.date("ta_date").dtos());
        return out;
    }

    const Date on = Date::from_ymd(2025, 3, 14);
    std::string customer, internal;
};

// From the sales side: two invoices of 100.00 and 50.50 settled at once by the sales
// contra ("H"); the purchase contra stays "C" at -150.50; both balances 150.50 lower; one
// double entry. Deleted from the purchase ledger, both sides go and everything is as before.
TEST_F(PlContraTest, FromTheSalesSideAndDeletedFromThePurchaseSide) {
    const std::string a = sales_invoice(customer, "100.00"), b = sales_invoice(customer, "50.50");
    // Taken after the invoices are posted, so that the later differences are the contra's alone.
    const Decimal supplier_before = balance(paper), customer_before = customer_balance(customer);
    auto r = pl_contra_save(book(), entry(ContraSide::sales, {{a, n("100.00")}, {b, n("50.50")}}));
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->total, n("150.50"));
    const std::string sl = r->sales_tcode, pl = r->purchase_tcode;
    // The contra is negative in both ledgers, as it lowers both what the customer owes and what is
    // owed to the supplier. On the sales side 100.00 + 50.50 uses up all of it, leaving nothing
    // outstanding.
    EXPECT_EQ(sales_field(sl, "th_value").number(), n("-150.50"));
    EXPECT_EQ(sales_field(sl, "th_ostdg").number(), Decimal(0));
    EXPECT_EQ(text::trim(sales_field(sl, "th_hist").text()), "H");
    // Each record carries the other party's account number as its reference and the other record's
    // code in th_xtran; the deletion below relies on that link to find the partner.
    EXPECT_EQ(text::trim(sales_field(sl, "th_ref").text()), "PAPER");
    EXPECT_EQ(sales_field(sl, "th_xtran").text(), pl);
    EXPECT_EQ(sales_field(sl, "th_xacnt").text(), paper);
    EXPECT_EQ(sales_field(sl, "th_source").number(), Decimal(1));
    EXPECT_EQ(field(pl, "th_value").number(), n("-150.50"));
    // No purchase item was chosen, so nothing is set against this side and the full amount stays
    // open.
    EXPECT_EQ(ostdg(pl), n("-150.50"));
    EXPECT_EQ(hist(pl), "C");
    EXPECT_EQ(text::trim(field(pl, "th_ref").text()), "FENWICK");
    EXPECT_EQ(field(pl, "th_xtran").text(), sl);
    for (const std::string& item : {a, b}) {
        EXPECT_EQ(sales_field(item, "th_ostdg").number(), Decimal(0));
        EXPECT_EQ(text::trim(sales_field(item, "th_hist").text()), "H");
        EXPECT_EQ(sales_field(item, "th_ldate").date(), on);
    }
    // An allocation row has the sign of the contra, not of the invoice it settles.
    EXPECT_EQ(allocations("sl_ta", sl), (std::vector<std::string>{text::trim(a) + " -100.00 20250314",
                                                                 text::trim(b) + " -50.50 20250314"}));
    EXPECT_EQ(balance(paper), supplier_before - n("150.50"));
    EXPECT_EQ(customer_balance(customer), customer_before - n("150.50"));
    // Creditors are debited and debtors credited with the same 150.50 under one group code, so the
    // group balances without a third account.
    EXPECT_EQ(legs(r->group), (std::vector<std::string>{text::trim(debtors) + " 0.00 150.50 S/L",
                                                       text::trim(creditors) + " 150.50 0.00 P/L"}));

    // Deleting marks the records "D" and keeps them, which is why both can still be read
    // afterwards. The items get back what they owed, the balances return to the figures taken at
    // the start, and no live leg is left in the group.
    ASSERT_TRUE(pl_delete_transaction(book(), pl));
    EXPECT_EQ(hist(pl), "D");
    EXPECT_EQ(text::trim(sales_field(sl, "th_hist").text()), "D");
    EXPECT_EQ(sales_field(a, "th_ostdg").number(), n("100.00"));
    EXPECT_EQ(sales_field(b, "th_ostdg").number(), n("50.50"));
    EXPECT_EQ(balance(paper), supplier_before);
    EXPECT_EQ(customer_balance(customer), customer_before);
    EXPECT_TRUE(legs(r->group).empty());
    EXPECT_TRUE(warnings().empty());
}

// From the purchase side: the supplier's items settled by the purchase contra ("H"), the
// sales contra "C" at -150.50 made by the purchase ledger (source 9). Deleted from either
// ledger (the sales window hands a live pair to the purchase delete), both go.
TEST_F(PlContraTest, FromThePurchaseSideDeletedFromEitherLedger) {
    // The second round runs on the books the first one left, with fresh invoices and balances read
    // again, so it also shows that a deleted pair does not disturb a new one.
    for (bool from_sales : {false, true}) {
        SCOPED_TRACE(from_sales ? "deleted from the sales side" : "deleted from the purchase side");
        const std::string a = invoice(paper, "100.00"), b = invoice(paper, "50.50");
        const Decimal supplier_before = balance(paper), customer_before = customer_balance(customer);
        auto r = pl_contra_save(book(), entry(ContraSide::purchase, {{a, n("100.00")}, {b, n("50.50")}}));
        ASSERT_TRUE(r) << r.reason();
        // The mirror of the sales case: the side whose items were chosen is settled, the other
        // stays open.
        EXPECT_EQ(hist(r->purchase_tcode), "H");
        EXPECT_EQ(ostdg(r->purchase_tcode), Decimal(0));
        EXPECT_EQ(text::trim(sales_field(r->sales_tcode, "th_hist").text()), "C");
        EXPECT_EQ(sales_field(r->sales_tcode, "th_ostdg").number(), n("-150.50"));
        EXPECT_EQ(sales_field(r->sales_tcode, "th_source").number(), Decimal(9));
        EXPECT_EQ(hist(a), "H");
        EXPECT_EQ(allocations("pl_ta", r->purchase_tcode).size(), 2u);
        EXPECT_EQ(balance(paper), supplier_before - n("150.50"));
        EXPECT_EQ(customer_balance(customer), customer_before - n("150.50"));

        // The sales ledger alone refuses a contra whose partner stands.
        EXPECT_FALSE(sales::sl_delete_transaction(book(), r->sales_tcode));
        // From the sales side the purchase code is reached through the sales record's th_xtran.
        // Both rounds then make the same call, after the refusal above has left the pair standing.
        const std::string via = from_sales ? text::trim(sales_field(r->sales_tcode, "th_xtran").text()) : r->purchase_tcode;
        ASSERT_TRUE(pl_delete_transaction(book(), via));
        EXPECT_EQ(hist(r->purchase_tcode), "D");
        EXPECT_EQ(text::trim(sales_field(r->sales_tcode, "th_hist").text()), "D");
        EXPECT_EQ(ostdg(a), n("100.00"));
        EXPECT_EQ(balance(paper), supplier_before);
        EXPECT_EQ(customer_balance(customer), customer_before);
        EXPECT_TRUE(legs(r->group).empty());
    }
}

// Bad input: refused with its message, nothing written.
TEST_F(PlContraTest, BadInputWritesNothing) {
    // One item for each way of being wrong: `settled` is used up by the contra below, `other`
    // belongs to another customer, and `pay` is a purchase transaction.
    const std::string a = sales_invoice(customer, "100.00"), settled = sales_invoice(customer, "40.00");
    const std::string other = sales_invoice(add_customer("OTHER", 1), "30.00");
    const std::string pay = payment(paper, "10.00");
    ASSERT_TRUE(pl_contra_save(book(), entry(ContraSide::sales, {{settled, n("40.00")}})));
    // Counted only after that contra has succeeded, since it adds rows of its own.
    const int64_t sales_rows = count("sl_th"), purchase_rows = count("pl_th"), legs_before = count("nl_th");
    struct Case {
        const char* what;
        std::function<void(ContraEntry&)> change;
        std::string message;
    };
    // Each case alters one thing in an entry that is otherwise valid, so its message can have no
    // other cause. Messages are compared whole, trailing blanks included. The item listed at 90.00
    // really owes 100.00, and the description is one character over the limit of 20. The notes are
    // built with a length of 7 because a plain literal would end at the NUL.
    for (const Case& k : std::vector<Case>{
             {"no supplier", [](ContraEntry& e) { e.supplier.clear(); }, "You must select a supplier account     "},
             {"an unknown supplier", [](ContraEntry& e) { e.supplier = "NOSUCH"; }, "You must select a supplier account     "},
             {"no customer", [](ContraEntry& e) { e.customer.clear(); }, "You must select a customer"},
             {"an internal customer", [&](ContraEntry& e) { e.customer = internal; }, "You must select a customer"},
             {"a date in no open period", [](ContraEntry& e) { e.date = Date::from_ymd(2023, 1, 5); },
              "Valid date required"},
             {"no item", [](ContraEntry& e) { e.items.clear(); }, "Select the transactions to contra.  "},
             {"an item listed twice", [&](ContraEntry& e) { e.items.push_back(e.items.front()); },
              "Transaction " + text::trim(a) + " is selected twice.  "},
             {"an item of another customer", [&](ContraEntry& e) { e.items = {{other, n("30.00")}}; },
              contra_select_again},
             {"an item changed since it was listed", [](ContraEntry& e) { e.items.front().ostdg = n("90.00"); },
              contra_select_again},
             {"an item settled meanwhile", [&](ContraEntry& e) { e.items = {{settled, n("40.00")}}; },
              contra_select_again},
             {"a purchase item on the sales side", [&](ContraEntry& e) { e.items = {{pay, n("10.00")}}; },
              contra_select_again},
             {"a supplier's description of 21", [](ContraEntry& e) { e.purchase_desc = std::string(21, 'c'); },
              "The supplier's description can be at most 20 characters long."},
             {"notes with a NUL", [](ContraEntry& e) { e.notes = std::string("Agreed\0", 7); },
              "The notes can not hold a control character."},
         }) {
        SCOPED_TRACE(k.what);
        ContraEntry e = entry(ContraSide::sales, {{a, n("100.00")}});
        k.change(e);
        auto r = pl_contra_save(book(), e);
        // Fatal, because the reason below is only worth reading from a refusal.
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason(), k.message);
    }
    // Checked once after all the cases: a row added by any of them would raise one of these
    // counts.
    EXPECT_EQ(count("sl_th"), sales_rows);
    EXPECT_EQ(count("pl_th"), purchase_rows);
    EXPECT_EQ(count("nl_th"), legs_before);
    EXPECT_EQ(sales_field(a, "th_ostdg").number(), n("100.00"));
}

// An item another user changes while the contra waits for its lock (a payment allocated
// to it in a real child process): read again under the lock it no longer owes what the
// list showed, so nothing is written and the user is asked to select again.
TEST_F(PlContraTest, AnItemChangedWhileItsLockIsWaitedForIsRefused) {
    // The payment of 20.00 brings the item from 120.00 to 100.00 while the entry still says
    // 120.00.
    const std::string a = invoice(paper, "120.00"), pay = payment(paper, "20.00");
    const int64_t sales_rows = count("sl_th"), purchase_rows = count("pl_th"), legs_before = count("nl_th");
    // The pipe orders the two processes: the child writes its byte once it holds the record, and
    // the parent does not start its contra before reading it.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    const pid_t pid = in_child([&](const Book& b) {
        close(gate[0]);
        db::Cursor& th = b.data.open("pl_th");
        th.set_order(data::pl_th::by_code);
        const bool held = th.seek_exact(a) && th.lock_record();
        (void)!write(gate[1], held ? "x" : "-", 1);
        if (!held) throw std::runtime_error("the item could not be locked");
        // Holds the lock for 400 ms so that the parent's contra has time to arrive at it. The
        // allocation is made before the lock is released, so whoever gets the record next finds
        // 100.00. A parent that comes later meets the same figure and the same refusal.
        usleep(400000);
        const bool allocated = pl_allocate(b, pay, a).ok();
        th.unlock_record();
        if (!allocated) throw std::runtime_error("the payment was not allocated");
    });
    // With its own copy of the write end closed, the parent's read ends at once if the child dies
    // without writing.
    close(gate[1]);
    char x;
    ASSERT_EQ(read(gate[0], &x, 1), 1);
    close(gate[0]);
    EXPECT_EQ(x, 'x');
    auto r = pl_contra_save(book(), entry(ContraSide::purchase, {{a, n("120.00")}}));
    int status = 0;
    // The child is waited for before any figure is read, so its allocation is finished. Its exit
    // status has to be checked here because a failure in a forked process does not reach the
    // parent's test result.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), contra_select_again);
    // Only the child's payment shows on the item: 120.00 - 20.00.
    EXPECT_EQ(ostdg(a), n("100.00"));
    EXPECT_EQ(count("sl_th"), sales_rows);
    EXPECT_EQ(count("pl_th"), purchase_rows);
    EXPECT_EQ(count("nl_th"), legs_before);
}

// Contras posted and deleted again and again in a child killed with SIGKILL: the pair is
// there whole with its items settled, or not at all.
TEST_F(PlContraTest, AContraKilledLeavesAllOrNothing) {
    // One invoice serves every round, so each contra must be deleted before the next can find the
    // full 100.00 outstanding again.
    const std::string a = sales_invoice(customer, "100.00");
    const Decimal before = customer_balance(customer);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    const std::string cust = customer, supp = paper;
    const Date date = on;
    const pid_t pid = in_child([&](const Book& b) {
        close(gate[0]);
        for (int i = 0; i < 400; ++i) {
            auto r = pl_contra_save(b, {.side = ContraSide::sales, .customer = cust, .supplier = supp, .date = date,
                                        .items = {{a, n("100.00")}}});
            // The parent waits for the first contra, however slow a loaded machine makes it.
            if (i == 0) (void)!write(gate[1], r ? "x" : "-", 1);
            // Ends the loop at the first refusal, as the following rounds would start from an item
            // that is no longer open.
            if (!r || !pl_delete_transaction(b, r->purchase_tcode)) break;
        }
    });
    close(gate[1]);
    char x;
    ASSERT_EQ(read(gate[0], &x, 1), 1);
    EXPECT_EQ(x, 'x') << "the child's first contra was refused";
    // A short run on, so that the kill falls at no chosen point: inside a contra, inside a
    // deletion or between the two.
    usleep(30000);
    kill(pid, SIGKILL);
    int status = 0;
    // The killed process is gone before its tables are read.
    waitpid(pid, &status, 0);
    close(gate[0]);
    int live_sales = 0, live_purchase = 0, made = 0;
    {
        db::DataSession s(environment());
        for (const char* t : {"sl_th", "pl_th"}) {
            db::Cursor& th = s.open(t);
            th.set_order(db::record_order);
            for (th.go_top(); !th.eof(); th.skip())
                if (th.integer("th_type") == 9) {
                    // Contras are counted on the sales side only, deleted ones included, as a sign
                    // of work done. The live ones are counted for each ledger, live meaning any
                    // state but "D".
                    made += t[0] == 's';
                    if (th.trimmed("th_hist") != "D") ++(t[0] == 's' ? live_sales : live_purchase);
                }
        }
    }
    EXPECT_GT(made, 0);  // the child was at work when it was killed
    // Equal counts mean no half of a pair stands alone. At most one pair can be live, because the
    // child deletes each before making the next.
    EXPECT_EQ(live_sales, live_purchase);
    ASSERT_LE(live_sales, 1);
    // Both outcomes are right, depending on where the kill fell: with a live pair the invoice owes
    // 0 and the customer 100.00 less, without one both are as at the start. A mixture would be a
    // contra written in part.
    EXPECT_EQ(sales_field(a, "th_ostdg").number(), live_sales ? Decimal(0) : n("100.00"));
    EXPECT_EQ(customer_balance(customer), live_sales ? before - n("100.00") : before);
}

}  // namespace
}  // namespace acc::purchase
