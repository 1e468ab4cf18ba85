// Purchase documents saved and posted through pl_tran_save: the posting cases with one leg
// per line and one per account, a proforma saved and then posted, an edit of a stock
// invoice, the refusals, a posting killed in a real child process and two processes
// posting to one supplier.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>

#include "data/tables_sc.h"
#include "purchase/pl_doc_save.h"
#include "purchase/pl_document.h"
#include "purchase/pl_proc.h"
#include "stock/sc_proc.h"
#include "support/pl_posting_fixture.h"
#include "support/stock_check.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }
namespace ac_st = data::ac_st;

class PlDocSaveTest : public testing::PlPostingTest {
protected:
    void SetUp() override {
        PlPostingTest::SetUp();
        for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc", "sc_xr"})
            create(t);
        for (auto s : {data::counter::sc_movement, data::counter::sc_item, data::counter::sc_document,
                       data::counter::pl_debit_note, data::counter::sl_edit_chain})
            set_slot(s, 1);
        set_slot(ac_st::sc_cost_method, stock::fifo);
        set_slot(ac_st::po_retail_update, 2);
        set_slot(ac_st::pl_stock_update, 1, "N");
        set_text(ac_st::pl_cis_account, cis);
        set_text(ac_st::nl_default_purchase_analysis, purchases);
        analysis_code("LAB", purchases, "Labour");
        tables("ac_cd").seek_exact("R" + text::pad_right("LAB", 8));
        tables("ac_cd").replace("cd_rate1", Value(Decimal(2)));
        bolt = stock::sc_create_stock_item(book(), "BOLT", "Bolt").value();
        change([&](frame::CompanyContext& c) { c.user_profile[20] = 'Y'; });  // may edit posted transactions
    }
    void TearDown() override {
        acc::testing::expect_stock_consistent(environment(), {.strict = strict_stock});
        PlPostingTest::TearDown();
    }

    PlDocument doc(const char* mode, const std::string& acode, std::vector<PlDocLine> lines) {
        PlDocument d = pl_new_document(book(), mode, acode).value();
        d.tdate = Date::from_ymd(2025, 3, 10);
        d.ref = "SUP-1";
        d.lines = std::move(lines);
        return d;
    }
    static PlDocLine line(const char* value, const char* panal = "MATS", const char* tax = "1") {
        return {.qty = n("1"), .desc = "Goods", .panal = panal, .taxcode = tax, .each = n(value), .value = n(value)};
    }
    PlSaved post(PlDocument& d) {
        auto r = pl_tran_save(book(), d, "P");
        EXPECT_TRUE(r) << r.reason();
        return r ? *r : PlSaved{};
    }

    // The live legs of a transaction: debit - credit per account, and how many.
    struct Legs {
        std::map<std::string, Decimal> net;
        int count = 0;
    };
    Legs legs(const std::string& tcode) {
        db::DataSession s(environment());
        db::Cursor& nl = s.open("nl_th");
        Legs out;
        nl.set_order(db::record_order);
        for (nl.go_top(); !nl.eof(); nl.skip())
            if (nl.text("th_tcode") == tcode && text::trim(nl.text("th_dlwho")).empty()) {
                out.net[nl.text("th_ncode")] += nl.number("th_debit") - nl.number("th_credit");
                ++out.count;
            }
        return out;
    }
    // The description of a transaction's live leg on an account.
    std::string leg_desc(const std::string& tcode, const std::string& account) {
        db::DataSession s(environment());
        db::Cursor& nl = s.open("nl_th");
        nl.set_order(db::record_order);
        for (nl.go_top(); !nl.eof(); nl.skip())
            if (nl.text("th_tcode") == tcode && nl.text("th_ncode") == account && text::trim(nl.text("th_dlwho")).empty())
                return nl.trimmed("th_desc");
        return {};
    }
    Decimal turnover(const std::string& acode) {
        db::DataSession s(environment());
        db::Cursor& to = s.open("pl_to");
        to.set_order(data::pl_to::by_account_year);
        return to.seek_exact(acode + "2025") ? to.number("to_value") : Decimal(0);
    }
    void supplier_field(const std::string& acode, const char* f, const Value& v) {
        db::Cursor& ac = tables("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(acode));
        ac.replace(f, v);
    }
    // A movement's quantity and the line's movement, "" when none.
    std::string mref_of(const std::string& tcode) {
        db::DataSession s(environment());
        db::Cursor& td = s.open("pl_td");
        td.set_order(data::pl_td::by_tran_line);
        return td.seek_exact(tcode + "  1") ? td.text("td_mref") : std::string();
    }
    Decimal moved(const std::string& mref) {
        db::DataSession s(environment());
        db::Cursor& mo = s.open("sc_mo");
        mo.set_order(data::sc_mo::by_mref);
        return mo.seek_exact(mref) ? mo.number("mo_qty") : Decimal(-1);
    }

    std::string bolt;
    bool strict_stock = false;
};

// Each kind of document as it reaches the balance, the turnover and the legs, with one
// leg per line (slot 77 "N") and one per account ("Y").
TEST_F(PlDocSaveTest, PostingCasesByLineAndByAccount) {
    tables("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("USD")}, {"cd_value", Value(n("1.25"))}});
    change([&](frame::CompanyContext& c) { c.app_pl_cis = true; });
    supplier_field(haulage, "ac_cisrate", Value(n("20")));
    const std::string usd = supplier("YANKEE", "Yankee Inks", 2, 30);
    supplier_field(usd, "ac_curr", Value("USD"));
    struct Case {
        const char* name;
        const char* mode;
        std::string acode;
        std::vector<PlDocLine> lines;
        const char* value;     // th_value
        const char* owed;      // th_ostdg and the balance's rise
        const char* turnover;  // the year's rise
        std::map<std::string, const char*> net;  // debit - credit per account
        int legs_by_line, legs_by_account;
        const char* cis_leg = nullptr;  // how the deduction leg's description ends
    };
    const std::vector<Case> cases = {
        {"invoice", "NI", paper, {line("100.00"), line("50.00"), line("30.00", "CARR")}, "216.00", "216.00", "180.00",
         {{creditors, "-216.00"}, {purchases, "150.00"}, {carriage, "30.00"}, {tax, "36.00"}}, 5, 4},
        {"credit note", "NC", paper, {line("100.00"), line("20.00")}, "-144.00", "-144.00", "-120.00",
         {{creditors, "144.00"}, {purchases, "-120.00"}, {tax, "-24.00"}}, 4, 3},
        {"debit note", "ND", paper, {line("10.00", "MATS", "2")}, "-10.50", "-10.50", "-10.00",
         {{creditors, "10.50"}, {purchases, "-10.00"}, {tax2, "-0.50"}}, 3, 3},
        {"CIS invoice", "NI", haulage, {line("200.00", "LAB", "0"), line("100.00", "MATS", "0")}, "300.00", "260.00",
         "300.00", {{creditors, "-260.00"}, {cis, "-40.00"}, {purchases, "300.00"}}, 4, 3, " CIS 20.0000%"},
        {"another currency", "NI", usd, {line("125.00", "MATS", "0")}, "100.00", "100.00", "100.00",
         {{creditors, "-100.00"}, {purchases, "100.00"}}, 2, 2},
        {"zero value", "NI", paper, {line("0.00")}, "0.00", "0.00", "0.00", {}, 0, 0},
        {"no analysis code", "NI", paper, {line("40.00", "", "0")}, "40.00", "40.00", "40.00",
         {{creditors, "-40.00"}, {purchases, "40.00"}}, 2, 2},
        {"blank account", "NI", paper, {line("60.00", "NOACCT", "0")}, "60.00", "60.00", "60.00",
         {{creditors, "-60.00"}, {purchases, "60.00"}}, 2, 2},
    };
    for (const char* minimum : {"N", "Y"}) {
        set_text(ac_st::pl_minimum_postings, minimum);
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + " slot 77 " + minimum);
            const Decimal balance_before = balance(k.acode), turnover_before = turnover(k.acode);
            PlDocument d = doc(k.mode, k.acode, k.lines);
            if (std::string(k.mode) == "ND") d.ref.clear();
            const PlSaved s = post(d);
            ASSERT_FALSE(s.tcode.empty());
            EXPECT_EQ(field(s.tcode, "th_value").number(), n(k.value));
            EXPECT_EQ(ostdg(s.tcode), n(k.owed));
            EXPECT_EQ(hist(s.tcode), n(k.owed).is_zero() ? "H" : "C");
            EXPECT_EQ(balance(k.acode), (balance_before + n(k.owed)).round(2));
            EXPECT_EQ(turnover(k.acode), (turnover_before + n(k.turnover)).round(2));
            const Legs l = legs(s.tcode);
            EXPECT_EQ(l.count, std::string(minimum) == "Y" ? k.legs_by_account : k.legs_by_line);
            std::map<std::string, Decimal> want;
            for (const auto& [account, amount] : k.net) want[account] = n(amount);
            EXPECT_EQ(l.net, want);
            EXPECT_EQ(text::trim(field(s.tcode, "th_nlpost").text()).empty(), want.empty());
            if (k.cis_leg) {
                const std::string desc = leg_desc(s.tcode, cis);
                EXPECT_TRUE(desc.ends_with(k.cis_leg)) << desc;
            }
            if (std::string(k.mode) == "ND") {
                EXPECT_FALSE(text::trim(field(s.tcode, "th_ref").text()).empty());
            }
        }
    }
    // The blank account's lines went to purchases by slot 102; without it, to suspense.
    set_text(ac_st::nl_default_purchase_analysis, "");
    PlDocument d = doc("NI", paper, {line("60.00", "NOACCT", "0")});
    const PlSaved s = post(d);
    EXPECT_EQ(legs(s.tcode).net[suspense], n("60.00"));
    EXPECT_FALSE(s.warnings.empty());
}

// A proforma saved posts nothing; posted later it becomes an invoice under its own code.
TEST_F(PlDocSaveTest, AProformaSavedPostsNothingThenPostsAsAnInvoice) {
    PlDocument d = doc("NP", paper, {line("100.00")});
    auto saved = pl_tran_save(book(), d, "S");
    ASSERT_TRUE(saved) << saved.reason();
    EXPECT_EQ(hist(saved->tcode), "P");
    EXPECT_EQ(field(saved->tcode, "th_type").number(), n("1"));
    EXPECT_TRUE(text::trim(field(saved->tcode, "th_nlpost").text()).empty());
    EXPECT_EQ(balance(paper), n("0"));
    EXPECT_EQ(legs(saved->tcode).count, 0);

    PlDocument shown = pl_load_document(book(), saved->tcode).value();
    EXPECT_EQ(shown.kind, "P");
    shown.lines.push_back(line("50.00"));
    const PlSaved posted = post(shown);
    EXPECT_EQ(posted.tcode, saved->tcode);
    EXPECT_EQ(hist(posted.tcode), "C");
    EXPECT_EQ(field(posted.tcode, "th_value").number(), n("180.00"));
    EXPECT_EQ(balance(paper), n("180.00"));
    EXPECT_EQ(legs(posted.tcode).net[creditors], n("-180.00"));
}

// An edit: a new code keeping the creation stamp and the dispute, an edit chain, and the
// stock line changed from 10 to 8 keeping its movement, the stock as a fresh posting
// leaves it.
TEST_F(PlDocSaveTest, AnEditTakesANewCodeAndKeepsTheMovementOfItsStockLine) {
    strict_stock = true;
    PlDocLine stock_line{.qty = n("10"), .desc = "Bolts", .scode = bolt, .panal = "MATS", .taxcode = "1",
                         .each = n("2.00"), .value = n("20.00")};
    PlDocument d = doc("NI", paper, {stock_line});
    const PlSaved first = post(d);
    const std::string mref = mref_of(first.tcode);
    ASSERT_FALSE(text::trim(mref).empty());
    EXPECT_EQ(moved(mref), n("10"));
    set(first.tcode, {{"th_dispute", Value("Y")}});
    const std::string href = field(first.tcode, "th_href").text();
    ASSERT_FALSE(text::trim(href).empty());

    PlDocument shown = pl_load_document(book(), first.tcode).value();
    shown.lines[0].qty = n("8");
    shown.lines[0].value = n("16.00");
    const PlSaved edited = post(shown);
    ASSERT_NE(edited.tcode, first.tcode);
    EXPECT_EQ(hist(first.tcode), "D");
    EXPECT_EQ(field(edited.tcode, "th_cdate").date(), field(first.tcode, "th_cdate").date());
    EXPECT_FALSE(field(edited.tcode, "th_eddate").date().blank());
    EXPECT_FALSE(text::trim(field(edited.tcode, "th_edcode").text()).empty());
    EXPECT_EQ(field(edited.tcode, "th_dispute").text(), "Y");
    EXPECT_EQ(field(edited.tcode, "th_href").text(), href);
    EXPECT_EQ(mref_of(edited.tcode), mref);
    EXPECT_EQ(moved(mref), n("8"));
    EXPECT_EQ(balance(paper), n("19.20"));
    db::DataSession s(environment());
    db::Cursor& st = s.open("sc_st");
    st.set_order(data::sc_st::by_code);
    ASSERT_TRUE(st.seek_exact(bolt));
    EXPECT_EQ(st.number("st_qty_stk"), n("8"));
}

// A new document's stock lines book the same movements and move the items' stock and cost
// alike as the same lines posted from a saved proforma (the stock update following the
// stored lines): receipts on an invoice, returns on a credit note, nothing for a line
// without an item or quantity.
TEST_F(PlDocSaveTest, ANewStockDocumentBooksAsItsSavedProformaDoes) {
    const std::string nut = stock::sc_create_stock_item(book(), "NUT", "Nut").value();
    auto stock_line = [](const std::string& item, const char* qty, const char* each) {
        return PlDocLine{.qty = n(qty), .desc = "Stock", .scode = item, .panal = "MATS", .taxcode = "1",
                         .each = n(each), .value = (n(qty) * n(each)).round(2)};
    };
    // Each line's movement, "type qty cost cost-price item supplier" and whether it names
    // the transaction and its stock document, in line order ("none" for a line without).
    auto booked = [&](const std::string& tcode) {
        const std::string href = field(tcode, "th_href").text();
        db::DataSession s(environment());
        db::Cursor& td = s.open("pl_td");
        db::Cursor& mo = s.open("sc_mo");
        td.set_order(data::pl_td::by_tran_line);
        mo.set_order(data::sc_mo::by_mref);
        std::string out;
        td.scan(tcode, [&](db::Cursor& r) {
            const std::string mref = r.text("td_mref");
            if (text::trim(mref).empty() || !mo.seek_exact(mref)) {
                out += "none\n";
                return true;
            }
            out += std::to_string(mo.integer("mo_type")) + " " + mo.number("mo_qty").to_string(2) + " " +
                   mo.number("mo_cost").to_string(2) + " " + mo.number("mo_cstprc").to_string(4) + " " +
                   mo.trimmed("mo_scode") + " " + mo.trimmed("mo_acode") +
                   (mo.text("mo_tcode") == tcode ? " tcode" : " other") + (mo.text("mo_href") == href ? " href" : " other") +
                   "\n";
            return true;
        });
        return out;
    };
    // The items' stock and cost in stock.
    auto in_stock = [&] {
        std::map<std::string, std::pair<Decimal, Decimal>> out;
        db::DataSession s(environment());
        db::Cursor& st = s.open("sc_st");
        st.set_order(data::sc_st::by_code);
        for (const std::string& item : {bolt, nut})
            if (st.seek_exact(item)) out[item] = {st.number("st_qty_stk"), st.number("st_tot_cst")};
        return out;
    };
    struct Case {
        const char* name;
        const char* mode;
        std::vector<PlDocLine> lines;
    };
    const std::vector<Case> cases = {
        {"invoice", "NI",
         {stock_line(bolt, "10", "2.1255"), line("5.00"), stock_line(nut, "3", "1.50"), stock_line(bolt, "0", "2.00"),
          stock_line(bolt, "2.5", "2.00")}},
        {"credit note", "NC", {stock_line(nut, "2", "1.50"), line("4.00"), stock_line(bolt, "1", "2.1255")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::map<bool, std::string> movements;
        std::map<bool, std::map<std::string, std::string>> rise;  // the stock's and the cost's, by item
        for (bool from_proforma : {false, true}) {
            SCOPED_TRACE(from_proforma ? "from its proforma" : "new");
            PlDocument d = doc(k.mode, paper, k.lines);
            if (from_proforma) {
                PlDocument p = doc("NP", paper, k.lines);
                ASSERT_TRUE(pl_tran_save(book(), p, "S"));
                d = pl_load_document(book(), p.tcode).value();
                d.kind = doc(k.mode, paper, {}).kind;
            }
            const auto stock_before = in_stock();
            auto r = pl_tran_save(book(), d, "P");
            ASSERT_TRUE(r) << r.reason();
            movements[from_proforma] = booked(r->tcode);
            for (const auto& [item, now] : in_stock()) {
                const auto& was = stock_before.at(item);
                rise[from_proforma][item] = (now.first - was.first).to_string(2) + " " + (now.second - was.second).to_string(2);
            }
        }
        EXPECT_EQ(movements[false], movements[true]);
        EXPECT_EQ(std::count(movements[false].begin(), movements[false].end(), '\n'),
                  static_cast<long>(k.lines.size()));
        EXPECT_NE(movements[false].find("none"), std::string::npos);
        EXPECT_EQ(rise[false], rise[true]);
    }
}

// The stock tables the window has open stand on their records in their orders after a
// posting whose lines book movements of several items (the lines share the tables the
// movements borrow and give them back together).
TEST_F(PlDocSaveTest, TheWindowsStockTablesStandWhereTheyStoodAfterTheLinesMovements) {
    const std::string nut = stock::sc_create_stock_item(book(), "NUT", "Nut").value();
    auto stock_line = [](const std::string& item, const char* qty) {
        return PlDocLine{.qty = n(qty), .desc = "Stock", .scode = item, .panal = "MATS", .taxcode = "1",
                         .each = n("1.50"), .value = (n(qty) * n("1.50")).round(2)};
    };
    PlDocument first = doc("NI", paper, {stock_line(bolt, "2")});
    post(first);  // a movement, a yearly total and a part record to stand on
    struct Standing {
        const char* table;
        const db::IndexOrder* order;  // none: record order
        std::string key;
    };
    const std::vector<Standing> standing = {
        {"sc_st", &data::sc_st::by_code, nut},
        {"sc_sf", &data::sc_sf::by_code, bolt},
        {"sc_mo", nullptr, {}},
        {"sc_to", nullptr, {}},
        {"sc_mc", nullptr, {}},
        {"sc_mh", nullptr, {}},
    };
    std::map<std::string, std::pair<int64_t, int>> before;
    for (const Standing& w : standing) {
        db::Cursor& t = tables(w.table);
        if (w.order) {
            t.set_order(*w.order);
            ASSERT_TRUE(t.seek_exact(w.key)) << w.table;
        } else {
            t.set_order(db::record_order);
            t.go_top();
            ASSERT_FALSE(t.eof()) << w.table;
        }
        before[w.table] = {t.recno(), t.order()};
    }
    PlDocument d = doc("NI", paper, {stock_line(nut, "3"), line("4.00"), stock_line(bolt, "1"), stock_line(nut, "2")});
    post(d);
    for (const Standing& w : standing) {
        const db::Cursor& t = tables(w.table);
        EXPECT_EQ(std::make_pair(t.recno(), t.order()), before[w.table]) << w.table;
    }
    EXPECT_EQ(tables("sc_st").text("st_scode"), nut);
}

// A stock line's item held by another user refuses the posting before anything is written;
// let go, the same document posts.
TEST_F(PlDocSaveTest, AStockItemHeldElsewhereRefusesThePosting) {
    co->state.get<frame::LockPatience>().half_seconds = 1;
    const std::string nut = stock::sc_create_stock_item(book(), "NUT", "Nut").value();
    const PlDocLine nuts{.qty = n("4"), .desc = "Nuts", .scode = nut, .panal = "MATS", .taxcode = "1",
                         .each = n("0.50"), .value = n("2.00")};
    const PlDocLine bolts{.qty = n("1"), .desc = "Bolts", .scode = bolt, .panal = "MATS", .taxcode = "1",
                          .each = n("3.00"), .value = n("3.00")};
    db::DataSession other(environment());
    db::Cursor& st = other.open("sc_st");
    st.set_order(data::sc_st::by_code);
    ASSERT_TRUE(st.seek_exact(nut));
    ASSERT_TRUE(st.lock_record());
    PlDocument d = doc("NI", paper, {bolts, nuts});
    const std::string before = snapshot({"pl_th", "pl_td", "sc_mo", "sc_mh", "sc_st", "nl_th"});
    auto r = pl_tran_save(book(), d, "P");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), "A stock item of the document is locked by another window or user. This lock must be released to continue.");
    EXPECT_EQ(snapshot({"pl_th", "pl_td", "sc_mo", "sc_mh", "sc_st", "nl_th"}), before);
    st.unlock_record();
    EXPECT_FALSE(post(d).tcode.empty());
}

// Bad input is refused with a message naming the field or line; nothing is written and a
// saved proforma stays as it was.
TEST_F(PlDocSaveTest, BadInputIsRefusedNamingTheFieldAndWritesNothing) {
    PlDocument proforma = doc("NP", paper, {line("10.00")});
    ASSERT_TRUE(pl_tran_save(book(), proforma, "S"));
    PlDocument invoice = doc("NI", paper, {line("5.00")});
    const std::string posted = post(invoice).tcode;
    struct Case {
        std::function<void(PlDocument&)> change;
        const char* reason;  // the start of the refusal
        std::function<void()> setup = {};
    };
    const std::vector<Case> cases = {
        {[](PlDocument& d) { d.acode.clear(); }, "Supplier: Required"},
        {[](PlDocument& d) { d.acode = "NOBODY"; }, "Supplier: Not found?"},
        {[](PlDocument& d) { d.curr = "XXX"; }, "Currency: Not found?"},
        {[](PlDocument& d) { d.lines[0].panal = "NOPE"; }, "Line 1: Purchase analysis code NOPE not found?"},
        {[](PlDocument& d) { d.tdate = Date::from_ymd(2023, 6, 1); }, "Tax date: Valid date required"},
        {[](PlDocument& d) { d.lines.push_back(line("99999999999999.00")); }, "Line 2: "},
        {[](PlDocument& d) { d.lines.resize(1000, line("1.00")); }, "Line 1000: a document holds at most 999 lines."},
        {[](PlDocument& d) { d.lines[0].panal = "NOACCT"; }, "Can not post transaction P",
         [&] {
             set_text(ac_st::nl_default_purchase_analysis, "");
             set_text(data::ac_st::nl_suspense, "");
         }},
        {[&](PlDocument& d) { d = pl_load_document(book(), posted).value(); }, "You do not have the rights to edit",
         [&] { change([&](frame::CompanyContext& c) { c.user_profile[20] = 'N'; }); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reason);
        if (k.setup) k.setup();
        for (bool from_proforma : {false, true}) {
            PlDocument d = from_proforma ? pl_load_document(book(), proforma.tcode).value() : doc("NI", paper, {line("10.00")});
            k.change(d);
            const std::string before = snapshot({"pl_th", "pl_td", "pl_tx", "pl_ac", "pl_to", "nl_th", "ac_st"});
            auto r = pl_tran_save(book(), d, "P");
            ASSERT_FALSE(r);
            EXPECT_EQ(r.reason().rfind(k.reason, 0), 0u) << r.reason();
            EXPECT_EQ(snapshot({"pl_th", "pl_td", "pl_tx", "pl_ac", "pl_to", "nl_th", "ac_st"}), before);
        }
    }
    EXPECT_EQ(hist(proforma.tcode), "P");
}

// After a posting the payment window is offered for a cash supplier with something owed,
// as slot 95 says: 2 always (no payment type), 3 only with the supplier's own type.
TEST_F(PlDocSaveTest, ThePaymentWindowIsOfferedForACashSupplierBySlot95) {
    struct Case {
        int ask;
        const char* pmcode;
        std::string acode;
        bool offered;
        const char* type;
    };
    for (const Case& k : std::vector<Case>{{2, "", haulage, true, ""},
                                           {3, "", haulage, false, ""},
                                           {3, "CHQ", haulage, true, "CHQ"},
                                           {1, "CHQ", haulage, false, ""},
                                           {2, "", paper, false, ""}}) {
        SCOPED_TRACE(std::to_string(k.ask) + " " + k.pmcode);
        set_slot(ac_st::pl_ask_payment, k.ask);
        supplier_field(haulage, "ac_pmcode", Value(k.pmcode));
        PlDocument d = doc("NI", k.acode, {line("10.00")});
        const PlSaved s = post(d);
        EXPECT_EQ(s.offer_payment, k.offered);
        EXPECT_EQ(s.payment_type, k.type);
    }
}

// Quick entry: the invoice and its payment, allocated to each other and linked; a pair
// whose payment is refused leaves neither.
TEST_F(PlDocSaveTest, QuickEntryLeavesALinkedSettledPair) {
    PlDocument d = doc("NI", paper, {line("100.00")});
    auto r = pl_quick_save(book(), d, "CHQ");
    ASSERT_TRUE(r) << r.reason();
    const std::string inv = r->document.tcode, pay = r->payment;
    EXPECT_EQ(hist(inv), "H");
    EXPECT_EQ(hist(pay), "H");
    EXPECT_EQ(field(pay, "th_value").number(), n("-120.00"));
    for (const auto& [code, other] : {std::pair{inv, pay}, std::pair{pay, inv}}) {
        EXPECT_EQ(field(code, "th_input").text(), "Q");
        EXPECT_EQ(field(code, "th_xtran").text(), other);
    }
    EXPECT_EQ(balance(paper), n("0"));
    EXPECT_EQ(legs(pay).net[bank], n("-120.00"));

    const std::string before = snapshot({"pl_th", "pl_td", "pl_tx", "pl_ac", "pl_to", "pl_ta", "nl_th", "ac_st"});
    PlDocument refused = doc("NI", paper, {line("50.00")});
    auto bad = pl_quick_save(book(), refused, "NOBANK");
    ASSERT_FALSE(bad);
    EXPECT_EQ(snapshot({"pl_th", "pl_td", "pl_tx", "pl_ac", "pl_to", "pl_ta", "nl_th", "ac_st"}), before);
    EXPECT_TRUE(refused.tcode.empty());
}

// Postings killed with SIGKILL at random moments in a real child process leave each
// document whole or not there: the checkers of the teardown find every balance, turnover
// and group in step.
TEST_F(PlDocSaveTest, APostingKilledLeavesAllOrNone) {
    for (int round = 0; round < 3; ++round) {
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        const pid_t pid = in_child([&](const Book& b) {
            close(gate[0]);
            for (int i = 0; i < 500; ++i) {
                PlDocument d = pl_new_document(b, "NI", paper).value();
                d.tdate = Date::from_ymd(2025, 3, 10);
                d.lines = {line("10.00"), line("5.00", "CARR")};
                if (i == 0) (void)!write(gate[1], "x", 1);
                if (!pl_tran_save(b, d, "P")) break;
            }
        });
        close(gate[1]);
        char x;
        ASSERT_EQ(read(gate[0], &x, 1), 1);
        usleep(5000 + 7000 * round);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(gate[0]);
    }
    // The survivor posts on as if nothing happened.
    PlDocument d = doc("NI", paper, {line("1.00")});
    EXPECT_FALSE(post(d).tcode.empty());
}

// Two processes posting to one supplier at once leave the balance of every invoice.
TEST_F(PlDocSaveTest, TwoProcessesPostingToOneSupplierLeaveTheRightBalance) {
    constexpr int each = 15;
    std::vector<pid_t> pids;
    for (int p = 0; p < 2; ++p)
        pids.push_back(in_child([&](const Book& b) {
            for (int i = 0; i < each; ++i) {
                PlDocument d = pl_new_document(b, "NI", paper).value();
                d.tdate = Date::from_ymd(2025, 3, 10);
                d.lines = {line("10.00")};
                if (!pl_tran_save(b, d, "P")) throw std::runtime_error("refused");
            }
        }));
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(balance(paper), n("12.00") * Decimal(2 * each));
    EXPECT_EQ(turnover(paper), n("10.00") * Decimal(2 * each));
}

}  // namespace
}  // namespace acc::purchase
