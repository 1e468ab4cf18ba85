// Saving and posting a sales document from the document in memory: the kind x action
// table, numbers, the written records, the edit of a posted document (all or nothing,
// also when the process dies half-way), the converted credit note's allocation and the
// refusals that write nothing.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <thread>
#include <tuple>

#include "data/tables_sc.h"
#include "data/tables_so_sp.h"
#include "frame/procs/dates.h"
#include "frame/procs/record_holds.h"
#include "sales/sl_delete.h"
#include "sales/sl_doc_save.h"
#include "support/held_elsewhere.h"
#include "support/sl_doc_fixture.h"

namespace acc::sales {
namespace {

using testing::d;
using testing::n;
namespace TH = data::sl_th;

// An empty subclass gives these tests a suite name of their own. GoogleTest builds a new fixture
// object for each test, so what the rows of a case table inside one test leave behind is seen by
// later rows of that test.
class SlDocSave : public testing::SalesDocumentTest {};

// The rows run in order against one company, so the numbers run on between them: the second row
// takes 100 from slot 4 and the third therefore expects 101. Moving, adding or dropping a posting
// row shifts the references expected further down.
TEST_F(SlDocSave, EachKindAndActionGivesItsTypeStatusAndNumber) {
    struct Case {
        const char* kind;
        bool saved_first;  // saved with "S" before the post
        const char* post;  // "" no post
        // The route to the post decides the type for some kinds. A "P" posted straight from memory
        // gets 1, while one saved first and then posted gets 11; "A" gives 1 or 12 and "E" 1 or 13
        // in the same way.
        int type;
        const char* hist;
        const char* ref;
        int counter;       // the slot whose number it takes; 0 none
        bool ledger;
    } cases[] = {
        {"I", false, "", 1, "W", "", 0, false},
        {"I", false, "P", 1, "C", "     100", 4, true},
        {"I", true, "P", 1, "C", "     101", 4, true},
        {"D", false, "P", 2, "C", "", 0, true},
        {"D", true, "P", 2, "C", "", 0, true},
        {"C", false, "", 3, "W", "", 0, false},
        {"C", false, "P", 3, "C", "     200", 5, true},
        {"P", false, "", 11, "W", "", 0, false},
        {"P", false, "P", 1, "P", "     400", 14, false},
        {"P", true, "P", 11, "P", "     401", 14, false},
        {"A", false, "P", 1, "A", "     300", 13, false},
        {"A", true, "P", 12, "A", "     301", 13, false},
        {"E", false, "P", 1, "E", "     500", 25, false},
        {"E", true, "P", 13, "E", "     501", 25, false},
        {"R", false, "", 1, "R", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.saved_first ? " saved, then " : " ") + c.post);
        // Kinds "C" and "D" are keyed with a negative quantity, so -2 x 50 is -100 net and -120.00
        // with 20% tax. The other kinds give 120.00.
        const bool note = std::string(c.kind) == "C" || std::string(c.kind) == "D";
        Document doc = make(c.kind, terms);
        add(doc, note ? "-2" : "2", "50", "Consulting", "SERVICE");
        // Read before the first save, so the later comparison covers both steps: a save that took
        // a number as well as the post would move the slot by 2 and fail.
        const Decimal before = c.counter ? slot_num(c.counter) : Decimal(0);
        // A row with no post is saved here even though its saved_first is false; otherwise it
        // would write nothing for the checks below to read.
        if (c.saved_first || !*c.post) {
            auto r = save(doc, "S");
            ASSERT_TRUE(r) << r.reason();
            EXPECT_EQ(doc.tran_status, "S");
            EXPECT_EQ(r->help, kind_caption(c.kind) + " details saved.");
        }
        if (*c.post) {
            auto r = save(doc, "P");
            ASSERT_TRUE(r) << r.reason();
            EXPECT_EQ(doc.tran_status, "E");
            // One flag drives three things that must agree: the posted result, the ledger label
            // shown to the user and the number stored in th_nlpost. A document with just one or
            // two of them would be half posted.
            EXPECT_EQ(r->posted.has_value(), c.ledger);
            EXPECT_EQ(r->nl_label.empty(), !c.ledger);
        }
        const std::string code = doc.tcode;
        EXPECT_EQ(field(code, TH::th_type), std::to_string(c.type));
        EXPECT_EQ(field(code, TH::th_hist), c.hist);
        EXPECT_EQ(text::rtrim(field(code, TH::th_ref)), c.ref);
        EXPECT_EQ(text::trim(field(code, TH::th_nlpost)).empty(), !c.ledger);
        if (c.counter) {
            EXPECT_EQ(slot_num(c.counter), before + Decimal(*c.post ? 1 : 0));
        }
        EXPECT_EQ(field(code, TH::th_value), note ? "-120.00" : "120.00");
        EXPECT_EQ(rows("sl_td", code), 1);
        EXPECT_EQ(rows("sl_tx", code), 1) << "the rows are replaced, never added to";
    }
}

// The blanks around the typed text are dropped, and slot 4 must still stand at 100 afterwards, so
// a typed reference leaves no gap in the automatic numbers.
TEST_F(SlDocSave, ATypedReferenceIsKeptAndTakesNoNumber) {
    Document doc = make("I", terms);
    add(doc, "1", "10", "Thing", "SERVICE");
    SaveInput in = input();
    in.number_box = "  MY-REF  ";
    auto r = save(doc, "P", in);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->ref, "MY-REF");
    EXPECT_EQ(slot_num(4), Decimal(100));

    // A saved invoice has no reference whatever was typed.
    Document saved = make("I", terms);
    add(saved, "1", "10", "Thing", "SERVICE");
    ASSERT_TRUE(save(saved, "S", in));
    EXPECT_EQ(text::trim(field(saved.tcode, TH::th_ref)), "");
}

TEST_F(SlDocSave, ASavedDocumentSavedAgainOrPostedKeepsItsFirstStampsAndLogLine) {
    Document doc = make("I", terms);
    add(doc, "1", "10", "Thing", "SERVICE");
    ASSERT_TRUE(save(doc, "S"));
    const std::string code = doc.tcode, stamp = field(code, TH::th_ctime) + field(code, TH::th_cdate);
    // The clock moves on to 16:00 the next day before the second save. With a clock that stood
    // still, stamps written again would equal the first ones and the comparison below could not
    // tell.
    co->clock = [] { return DateTime(d(2025, 3, 15), 16 * 3600); };
    ASSERT_TRUE(save(doc, "S"));
    ASSERT_TRUE(save(doc, "P"));
    EXPECT_EQ(field(code, TH::th_ctime) + field(code, TH::th_cdate), stamp);
    const std::string log = field(code, TH::th_log);
    // The first and the last position of the text are the same only when it does not occur twice,
    // so a second "Created" line added by the later save or by the post fails here.
    EXPECT_EQ(log.find("Created for account"), log.rfind("Created for account")) << log;
    EXPECT_EQ(rows("sl_td", code), 1);
}

// A detail still marked wrong refuses the save and names the field, writing nothing; a
// tax date marked wrong takes the working date, and a rate of 0 counts as 1.
TEST_F(SlDocSave, AWrongDetailRefusesTheSaveWhileAWrongTaxDateTakesTheWorkingDate) {
    struct Case {
        // A pointer to member lets one loop set a different flag in each row. The input is built
        // anew for each row, so a flag set for one row does not carry over and hide which check
        // refused the next.
        bool SaveInput::*flag;
        const char* field;
    } cases[] = {{&SaveInput::bad_currency, "currency"},
                 {&SaveInput::bad_rate, "exchange rate"},
                 {&SaveInput::bad_dept, "department"},
                 {&SaveInput::bad_srep, "sales representative"},
                 {&SaveInput::bad_order, "sales order/job number"},
                 {&SaveInput::bad_po_ref, "purchase order reference"},
                 {&SaveInput::bad_eper, "early settlement discount"},
                 {&SaveInput::bad_address, "delivery address"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Document doc = make("I", terms);
        add(doc, "2", "50", "Consulting", "SERVICE");
        SaveInput in = input();
        in.*c.flag = true;
        auto r = save(doc, "P", in);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason(), std::string("Can not save, the ") + c.field + " on the Details page is not valid.  ");
        EXPECT_EQ(doc.tran_status, "N");
    }
    // Read after all eight refused posts, so a posting made by any one of them would show in this
    // balance.
    EXPECT_EQ(balance(terms), Decimal(0)) << "nothing was posted";

    Document doc = make("I", terms);
    add(doc, "2", "50", "Consulting", "SERVICE");
    doc.exchange_rate = Decimal(0);
    // A date far from the working date, so the header read at the end shows whether it was
    // replaced. The rate of 0 is tested in the same document: taken as 1, 2 x 50 plus 20% gives
    // 120.00, not a value of nothing.
    doc.tdate = d(2023, 1, 1);
    SaveInput in = input();
    in.bad_tax_date = true;
    auto r = save(doc, "P", in);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(field(doc.tcode, TH::th_value), "120.00");
    db::DataSession s(environment());
    EXPECT_EQ(header(s, doc.tcode).date(TH::th_tdate), d(2025, 3, 14)) << "the working date";
}

// The post leaves the template in place and writes a second document. The new invoice names the
// template in th_xref, and the document in memory keeps the template's code in old_tcode, so both
// can be found afterwards.
TEST_F(SlDocSave, PostingATemplateMakesAnInvoiceAndMovesTheScheduleOn) {
    Document doc = make("R", terms);
    add(doc, "1", "100", "Monthly service", "SERVICE");
    // Starting at 2 tells the two results apart: the invoice carries the 2 it was made under,
    // while the template moves on to 3.
    doc.th_npost = 2;
    ASSERT_TRUE(save(doc, "S"));
    // Copied before the post, because from then on the document in memory refers to the template
    // through old_tcode.
    const std::string tmpl = doc.tcode;
    auto r = save(doc, "P");
    ASSERT_TRUE(r) << r.reason();
    EXPECT_NE(r->tcode, tmpl);
    EXPECT_EQ(doc.old_tcode, tmpl);
    EXPECT_EQ(field(r->tcode, TH::th_hist), "C");
    EXPECT_EQ(field(r->tcode, TH::th_type), "1");
    EXPECT_EQ(field(r->tcode, TH::th_xref), tmpl);
    EXPECT_EQ(text::rtrim(field(r->tcode, TH::th_ref)), "     100");
    EXPECT_EQ(field(r->tcode, TH::th_npost), "2") << "the schedule as it stood before the posting";
    EXPECT_EQ(field(tmpl, TH::th_hist), "R");
    EXPECT_EQ(field(tmpl, TH::th_npost), "3");
    EXPECT_EQ(balance(terms), n("120.00"));
}

TEST_F(SlDocSave, APostedInvoiceWritesItsRecordsMovesItsStockAndPostsItsLegs) {
    const std::string widget = item("WIDGET");
    // Ten units at 4.00 give the sale a known cost: the 3 sold cost 12.00, the figure expected in
    // th_cost and in the two stock legs, and leave 7 in stock.
    receive(widget, "10", "4.00");
    Document doc = make("I", terms);
    add(doc, "3", "25", "Widgets", "GOODS", widget, "4.00");
    doc.line(2).desc = "A note between";
    add(doc, "2", "40", "Fitting", "LABOUR");
    // With the header description empty, the save has to find one itself, here from the first
    // line. A text left in this field would not show that.
    doc.desc = "";
    auto r = save(doc, "P");
    ASSERT_TRUE(r) << r.reason();
    const std::string code = doc.tcode;
    // 75 + 80 = 155 net, 31 tax.
    EXPECT_EQ(field(code, TH::th_value), "186.00");
    EXPECT_EQ(field(code, TH::th_ostdg), "186.00");
    EXPECT_EQ(field(code, TH::th_tax), "31.00");
    EXPECT_EQ(field(code, TH::th_cost), "12.00");
    EXPECT_EQ(text::rtrim(field(code, TH::th_desc)), "Widgets") << "the first line's description";
    EXPECT_NE(field(code, TH::th_log).find("Created for account TERMS"), std::string::npos);
    EXPECT_EQ(rows("sl_td", code), 3) << "the blank line between is kept";
    // The goods line alone brings a cost row; the labour line names no item and no cost, so two
    // priced lines still give one row here.
    EXPECT_EQ(rows("sl_tc", code), 1);
    EXPECT_EQ(rows("sl_sd", customer_.acode), 2) << "one saved line per line with a quantity";
    EXPECT_FALSE(text::trim(field(code, TH::th_href)).empty()) << "a stock document header";
    EXPECT_EQ(in_stock(widget), Decimal(7));
    EXPECT_EQ(balance(terms), n("186.00"));
    // Turnover counts the net 155.00, while the customer's balance above takes the 186.00 with
    // tax.
    EXPECT_EQ(turnover(terms, "2025"), "155.00");
    EXPECT_EQ(r->nl_label, "N/L transaction number: N" + text::trim(field(code, TH::th_nlpost)));
    // The legs: debtors 186, sales 75, labour 80, tax 31, stock 12 and cost of sales 12.
    db::DataSession s(environment());
    db::Cursor& nl = s.open("nl_th");
    // Sums debit less credit for each nominal account, so a credit comes out negative. The codes
    // are trimmed on both sides of the lookup: an untrimmed one would miss its entry, and
    // operator[] would quietly give a new zero.
    std::map<std::string, Decimal> net;
    nl.scan_storage({"th_ncode", "th_debit", "th_credit"}, [&](int64_t, const std::vector<Value>& f) {
        net[text::trim(f[0].text())] += f[1].number() - f[2].number();
        return true;
    });
    // The six figures add up to nothing, as a balanced posting must: 186 - 75 - 80 - 31 - 12 + 12
    // = 0. The stock account stands at just -12.00, so the receipt made at the start of the test
    // adds no leg of its own.
    EXPECT_EQ(net[text::trim(debtors)], n("186.00"));
    EXPECT_EQ(net[text::trim(sales)], n("-75.00"));
    EXPECT_EQ(net[text::trim(labour)], n("-80.00"));
    EXPECT_EQ(net[text::trim(tax)], n("-31.00"));
    EXPECT_EQ(net[text::trim(stock)], n("-12.00"));
    EXPECT_EQ(net[text::trim(cost_of_sales)], n("12.00"));
}

TEST_F(SlDocSave, TheLastLineSavedIsTheHighestWithAQuantityOrAnyCharacterInItsDescription) {
    // Line 1 priced; a later line carries only a description, blank but for one character
    // (at the start, at the end of a 64-character block, just after it, at the end), or
    // only blanks of another length.
    const struct {
        const char* name;
        int line;
        std::string desc;
        int saved;  // lines written
    } cases[] = {
        {"first character", 7, "x" + std::string(64, ' '), 7},
        {"64th character", 9, std::string(63, ' ') + "x" + std::string(1, ' '), 9},
        {"65th character", 12, std::string(64, ' ') + "x", 12},
        {"a short description", 30, " x", 30},
        {"all blanks", 40, std::string(65, ' '), 1},
        {"empty", 50, "", 1},
        {"the last line the grid reaches", 999, std::string(64, ' ') + "x", 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = make("I", terms);
        add(doc, "1", "10", "Priced", "SERVICE");
        doc.line(c.line).desc = c.desc;
        auto r = save(doc, "S");
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(rows("sl_td", doc.tcode), c.saved);
    }
}

// The first edit takes 7 from slot 231 and writes it to both the old and the new version. The
// second edit finds the number already there and keeps it, which is why the slot stands at 8 and
// not 9 at the end.
TEST_F(SlDocSave, AnEditReplacesThePostedVersionWithinOneChainAndResyncsTheStock) {
    const std::string widget = item("WIDGET");
    receive(widget, "10", "4.00");
    Document doc = make("I", terms);
    add(doc, "3", "25", "Widgets", "GOODS", widget, "4.00");
    ASSERT_TRUE(save(doc, "P"));
    const std::string first = doc.tcode;

    // Edits the version it is given and returns the code of the one that replaces it. Each call
    // must be given the live version, so the result of the first edit is passed to the second.
    auto edit = [&](const std::string& code, const char* qty) {
        Document e = edited(code, qty);
        e.notes = "Changed on the phone";
        SaveInput in = input();
        // Names the stored version that the edit replaces; the document itself already carries a
        // new code of its own.
        in.shown_tcode = code;
        auto r = save(e, "S", in);  // an edit posts whatever the action
        // The lambda returns a value, and GoogleTest's ASSERT macros work only in functions
        // returning void, so a failure is recorded here and the test runs on.
        EXPECT_TRUE(r) << r.reason();
        EXPECT_EQ(e.tran_status, "E");
        EXPECT_FALSE(e.tran_edit);
        return e.tcode;
    };
    const std::string second = edit(first, "5");
    EXPECT_EQ(field(first, TH::th_hist), "D");
    EXPECT_EQ(field(second, TH::th_hist), "C");
    EXPECT_EQ(field(first, TH::th_edcode), "       7");
    EXPECT_EQ(field(second, TH::th_edcode), "       7");
    EXPECT_EQ(field(second, TH::th_cdate), field(first, TH::th_cdate)) << "the creation stamp stays";
    EXPECT_NE(field(second, TH::th_log).find("Edited"), std::string::npos);
    EXPECT_NE(field(second, TH::th_log).find("Notes changed"), std::string::npos);
    // 5 x 25 is 125 net and 150.00 with tax. The balance and the stock must show the new version
    // alone: adding instead of replacing would give 240.00 owed (90 + 150) and 2 in stock (10 - 3
    // - 5).
    EXPECT_EQ(field(second, TH::th_value), "150.00");
    EXPECT_EQ(balance(terms), n("150.00"));
    EXPECT_EQ(in_stock(widget), Decimal(5));

    const std::string third = edit(second, "2");
    EXPECT_EQ(field(third, TH::th_edcode), "       7") << "a later edit takes no new chain number";
    EXPECT_EQ(slot_num(231), Decimal(8));
    EXPECT_EQ(balance(terms), n("60.00"));
    EXPECT_EQ(turnover(terms, "2025"), "50.00");
    EXPECT_EQ(in_stock(widget), Decimal(8));
}

// A line's movement follows its sign: a negative quantity on an invoice comes back into
// stock at its cost with its own layer, a positive one on a credit note leaves stock and
// uses up the layers.
TEST_F(SlDocSave, AStockLinesMovementFollowsTheLinesSign) {
    stock_check.strict = true;
    struct Case {
        const char* kind;
        const char* qty;
        // The first figure is the signed quantity of the movement, and the pair after it falls as
        // issues draw on that layer. Ten received with 3 issued reads "10.00 7.00/7.00", and the
        // issue itself "-3.00 0.00/0.00".
        std::vector<std::string> moves;  // the item's movements, oldest first
        const char* in_stock;
        // The cost on the header keeps the sign of the quantity, -2 x 4.00 = -8.00 for the goods
        // coming back, while the cost on the movement checked below is positive either way.
        const char* th_cost;
    } cases[] = {
        {"I", "-2", {"10.00 10.00/10.00", "2.00 2.00/2.00"}, "12", "-8.00"},
        {"C", "3", {"10.00 7.00/7.00", "-3.00 0.00/0.00"}, "7", "12.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.qty);
        // Each row gets an item of its own, so its list of movements begins with its own receipt
        // and holds nothing from the row before.
        const std::string widget = item(std::string("W") + c.kind);
        receive(widget, "10", "4.00");
        Document doc = make(c.kind, terms);
        add(doc, c.qty, "25", "Widgets", "GOODS", widget, "4.00");
        SaveInput in = input();
        // The credit note row has a positive total, which the save refuses until the user has
        // confirmed it.
        in.positive_confirmed = true;
        auto r = save(doc, "P", in);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(moves(widget), c.moves);
        EXPECT_EQ(in_stock(widget), n(c.in_stock));
        EXPECT_EQ(field(doc.tcode, TH::th_cost), c.th_cost);
        db::DataSession s(environment());
        db::Cursor& mo = s.open("sc_mo");
        mo.set_order(data::sc_mo::by_item_date);
        // The scan overwrites both variables at each movement, so they end with the values of the
        // last one. This order puts the receipt first, which leaves the figures of the line just
        // posted.
        Decimal cost;
        int64_t type = 0;
        mo.scan(widget, [&](db::Cursor& m) {
            cost = m.number(data::sc_mo::mo_cost);
            type = m.integer(data::sc_mo::mo_type);
            return true;
        });
        EXPECT_EQ(cost, n(c.qty).abs() * n("4.00")) << "a positive cost";
        EXPECT_EQ(type, n(c.qty) < 0 ? stock::returned_from_customer : stock::sold);
    }
}

// A credit note's positive stock line, confirmed by the user, issues stock as a sale does,
// with less in hand than the receipt it draws on; an edit and a delete of the note put it
// back. Every step leaves the item as a rebuild would.
TEST_F(SlDocSave, ACreditNotesPositiveStockLineIssuesThroughPostEditAndDelete) {
    stock_check.strict = true;
    const std::string widget = item("WIDGET");
    receive(widget, "10", "4.00");
    // This sale brings the stock to 4 while the layer was received as 10, so the note's 3 have to
    // come out of what is left of the layer, not out of its full quantity.
    Document inv = make("I", terms);
    add(inv, "6", "25", "Widgets", "GOODS", widget, "4.00");
    ASSERT_TRUE(save(inv, "P"));
    ASSERT_EQ(in_stock(widget), Decimal(4));

    // Checks three things after each step: the quantity in hand, the layers and the item as a
    // whole. The quantity runs 4, then 1 with the note's 3 issued, 3 when the edit issues just 1,
    // and 4 again once the note is deleted.
    auto step = [&](const char* what, const char* in_stock_now, std::vector<std::string> want) {
        SCOPED_TRACE(what);
        EXPECT_EQ(in_stock(widget), n(in_stock_now));
        EXPECT_EQ(moves(widget), want);
        acc::testing::expect_stock_consistent(environment(), {.strict = true});
    };
    Document cn = make("C", terms);
    add(cn, "3", "25", "Widgets", "GOODS", widget, "4.00");
    SaveInput in = input();
    in.positive_confirmed = true;
    auto r = save(cn, "P", in);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(field(cn.tcode, TH::th_cost), "12.00");
    step("posted", "1", {"10.00 1.00/1.00", "-6.00 0.00/0.00", "-3.00 0.00/0.00"});

    Document e = edited(cn.tcode, "1");
    // The same input is used again, because the edited note still has a positive total and needs
    // the confirmation set above.
    in.shown_tcode = cn.tcode;
    r = save(e, "S", in);
    ASSERT_TRUE(r) << r.reason();
    step("edited to 1", "3", {"10.00 3.00/3.00", "-6.00 0.00/0.00", "-1.00 0.00/0.00"});

    auto del = sl_delete_transaction(book(), e.tcode);
    ASSERT_TRUE(del) << del.reason();
    // Deleting the note takes its movement out of the list altogether; no opposite movement is
    // added, and the receipt's layer is back at 4.00, as the first sale left it.
    step("deleted", "4", {"10.00 4.00/4.00", "-6.00 0.00/0.00"});
}

// The save refuses, naming the line and writing nothing, what the line cells refuse: for a
// caller that skipped them, or an item deleted between keying and saving.
TEST_F(SlDocSave, TheSaveRefusesWhatTheLineCellsRefuse) {
    const std::string widget = item("WIDGET");
    receive(widget, "10", "4.00");
    // Created only to obtain a code that was once good; its records are deleted below, before any
    // document is keyed with it.
    const std::string gone = item("GONE");
    struct Case {
        const char* what;
        std::function<void(Document&)> key;
        const char* message;
    } cases[] = {
        {"a negative price",
         [&](Document& doc) {
             add(doc, "1", "10", "Service", "SERVICE");
             add(doc, "1", "-5", "Discount", "SERVICE");
         },
         "Line 2: You can not enter a negative value?  If you are crediting an item, enter a negative figure for the "
         "quantity instead.  "},
        {"a cost line naming no item",
         [&](Document& doc) {
             add(doc, "1", "25", "Widgets", "GOODS", widget, "4.00");
             add(doc, "1", "25", "Nothing", "GOODS", "   99999", "4.00");
             doc.costs_array[1].sku = "NOTHING";
         },
         "Cost line 2: stock item NOTHING not found?  "},
        {"an item deleted since it was keyed",
         [&](Document& doc) {
             add(doc, "1", "25", "Gone", "GOODS", gone, "4.00");
             doc.costs_array[0].sku = "GONE";
         },
         "Cost line 1: stock item GONE not found?  "},
    };
    // Deleted by another user meanwhile.
    db::Cursor& sf = table("sc_sf");
    // The order has to be set before the seek, since the key is looked up in the current order.
    // The item's main record and its stock record are both removed, so no half of the item is left
    // to be found.
    sf.set_order(data::sc_sf::by_code);
    ASSERT_TRUE(sf.seek_exact(gone));
    sf.delete_record();
    stock_record(gone).delete_record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain save must refuse just as a post does, although it moves no stock; otherwise a
        // document with a bad line could be stored and fail only later.
        for (const char* action : {"S", "P"}) {
            Document doc = make("I", terms);
            c.key(doc);
            // Taken after the lines are keyed and compared after the refusal, so a row or a
            // changed value left behind in any of these tables fails the row.
            const std::string before = snapshot({"sl_th", "sl_td", "sl_tc", "sl_ac", "sc_st", "sc_mo", "nl_th", "ac_st"});
            auto r = save(doc, action);
            ASSERT_FALSE(r) << action;
            EXPECT_EQ(r.reason(), c.message);
            EXPECT_EQ(snapshot({"sl_th", "sl_td", "sl_tc", "sl_ac", "sc_st", "sc_mo", "nl_th", "ac_st"}), before);
        }
    }
}

// "Prevent sale": the free stock is read again under the item's lock inside the save, and a
// line that would take it below 0 refuses the document with the line's own message.
TEST_F(SlDocSave, PreventSaleChecksTheFreeStockAgainInsideTheSave) {
    // 3 makes short stock a refusal; the end of the test sets 2, which lets the same kind of sale
    // go through.
    set_slot(data::ac_st::sc_short_stock_action, Decimal(3));
    const std::string widget = item("WIDGET");
    receive(widget, "5", "4.00");
    // One of the 5 units is reserved, which leaves 4 free. The check goes by the free quantity and
    // not by what is on the shelf, so each "available" figure in this test is 1 below the stock in
    // hand.
    stock_record(widget).replace(data::sc_st::st_qty_res, Value(Decimal(1)));
    const auto short_of = [](const char* available) {
        return "Code: WIDGET  Description: Widgets\r\n\r\nThere is not enough stock, only " + std::string(available) +
               " items are available.  ";
    };
    // Keyed against 4 free; one of them goes elsewhere before the save.
    Document doc = make("I", terms);
    add(doc, "4", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
    Document other = make("I", terms);
    add(other, "1", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
    // Takes one of the 4 free units after the first document was keyed, so that document's 4 now
    // meet 3. A check made only at keying time would have let it through.
    ASSERT_TRUE(save(other, "P"));
    const std::string before = snapshot({"sl_th", "sl_td", "sl_tc", "sl_ac", "sc_st", "sc_mo", "nl_th", "ac_st"});
    // A cost each changed by hand: the save marks the row's trace before the stock refuses.
    doc.costs_array[0].each_stored = Decimal(3);
    doc.tax_rate[1].desc = "Standard";
    // A full copy from just before the save, including the hand-changed cost and the tax
    // description. The save works on these fields before the stock check refuses, so they must be
    // put back for the user to carry on.
    const Document kept = doc;
    auto r = save(doc, "P");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), short_of("3"));
    EXPECT_EQ(snapshot({"sl_th", "sl_td", "sl_tc", "sl_ac", "sc_st", "sc_mo", "nl_th", "ac_st"}), before);
    EXPECT_EQ(doc.tran_status, "N");
    // The refused save leaves the document as keyed: its lines, cost rows and their traces,
    // and its tax rates.
    EXPECT_TRUE(doc.invoice == kept.invoice);
    ASSERT_EQ(doc.costs_array.size(), kept.costs_array.size());
    EXPECT_EQ(doc.costs_array[0].cmeth, kept.costs_array[0].cmeth);
    EXPECT_EQ(doc.data_array, kept.data_array);
    EXPECT_EQ(doc.tax_rate[1].desc, "Standard");
    EXPECT_EQ(doc.tax_rate[1].ncode, kept.tax_rate[1].ncode);

    // Two lines of the item count together; the stock the lines leave may be all of it.
    Document two = make("I", terms);
    add(two, "2", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
    add(two, "2", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
    // Either line alone would fit in the 3 free units; together they need 4. A check line by line
    // against the stored stock would pass both.
    EXPECT_EQ(save(two, "P").reason(), short_of("3"));
    doc = make("I", terms);
    add(doc, "3", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
    ASSERT_TRUE(save(doc, "P"));
    EXPECT_EQ(in_stock(widget), Decimal(1)) << "the reserved one";

    // An edit has what its old version took: 3 may become 2, not 4.
    Document more = edited(doc.tcode, "4");
    SaveInput in = input();
    in.shown_tcode = doc.tcode;
    EXPECT_EQ(save(more, "P", in).reason(), short_of("3"));
    Document less = edited(doc.tcode, "2");
    ASSERT_TRUE(save(less, "P", in));
    EXPECT_EQ(in_stock(widget), Decimal(2));

    // Only warning of short stock, the sale goes through.
    set_slot(data::ac_st::sc_short_stock_action, Decimal(2));
    Document warned = make("I", terms);
    add(warned, "3", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
    ASSERT_TRUE(save(warned, "P"));
    // 2 in hand less 3 sold gives -1: a warning alone does not hold the stock at 0.
    EXPECT_EQ(in_stock(widget), Decimal(-1));
}

// Two workstations keyed the last unit, each checked against one in stock: saved at once,
// one posts and the other is refused.
TEST_F(SlDocSave, TwoWorkstationsKeyingTheLastUnitSellItOnce) {
    set_slot(data::ac_st::sc_short_stock_action, Decimal(3));
    const std::string widget = item("WIDGET");
    receive(widget, "1", "4.00");
    const std::string refusal =
        "Code: WIDGET  Description: Widgets\r\n\r\nThere is not enough stock, only 0 items are available.  ";
    // Each round sells the one unit in stock and receives another at its end, so every round
    // starts from the same position.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<Document> docs;
        for (int k = 0; k < 2; ++k) {
            docs.push_back(make("I", terms));
            add(docs.back(), "1", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
        }
        // The pipe is the starting gate. Both children wait in read() until the parent has closed
        // its ends, and the end of file then lets them go at the same moment.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> pids;
        for (Document& doc : docs)
            pids.push_back(in_child([&](const frame::Book& b) {
                // The child has to close its own copy of the writing end: while any copy is open,
                // read() sees no end of file and would wait for good.
                close(go[1]);
                char byte;
                if (read(go[0], &byte, 1) < 0) _exit(1);  // both start together
                SaveInput in;
                in.customer = read_customer(b, terms);
                in.account_box = in.customer->accno;
                auto r = tran_save(b, doc, read_document_settings(b), "P", "N", in);
                // The exit code carries the outcome to the parent: 0 saved, 3 refused with exactly
                // the expected message, 1 anything else. _exit ends the child at once, without
                // running the exit handlers inherited from the test process.
                _exit(r ? 0 : r.reason() == refusal ? 3 : 1);
            }));
        close(go[0]);
        close(go[1]);
        // Either child may win, so the outcomes are compared without regard to order. A child
        // ended by a signal counts as -1 and can not pass for either result.
        std::multiset<int> outcomes;
        for (pid_t pid : pids) {
            int st = 0;
            waitpid(pid, &st, 0);
            outcomes.insert(WIFEXITED(st) ? WEXITSTATUS(st) : -1);
        }
        EXPECT_EQ(outcomes, (std::multiset<int>{0, 3}));
        EXPECT_EQ(in_stock(widget), Decimal(0));
        receive(widget, "1", "4.00");
    }
    EXPECT_EQ(rows("sl_th", ""), 3) << "one invoice a round";
}

// A cost line linked to a sales-order cost line: posting invoices its quantity, an edit
// takes the old quantity off before the new one goes on, a delete takes it off.
TEST_F(SlDocSave, ASalesOrderCostLineCountsWhatIsInvoicedAgainstItOnce) {
    create("so_tc");
    // The line starts with 1 already invoiced, not 0. Taking the document off must bring it back
    // to 1; a delete that simply cleared the field would fail.
    table("so_tc").append({{data::so_tc::tc_icode, Value("SO000001")}, {data::so_tc::tc_qty_inv, Value(n("1"))}});
    // Opens a new session at each call, so it reads what the saves have stored and not a record an
    // earlier cursor still holds.
    auto invoiced = [&] {
        db::DataSession s(environment());
        db::Cursor& so = s.open("so_tc");
        so.set_order(data::so_tc::by_line);
        EXPECT_TRUE(so.seek_exact("SO000001"));
        return so.number(data::so_tc::tc_qty_inv);
    };
    const std::string widget = item("WIDGET");
    receive(widget, "10", "4.00");
    Document doc = make("I", terms);
    add(doc, "3", "25", "Widgets", "GOODS", widget, "4.00");
    doc.costs_array[0].so_line = "SO000001";
    ASSERT_TRUE(save(doc, "P"));
    EXPECT_EQ(invoiced(), n("4.00"));

    Document e = load(doc.tcode);
    e.tran_edit = true;
    e.tcode = new_transaction_code(book());
    // The quantity is changed on the document line and on its cost row together, and the amounts
    // below follow it: 5 x 25 = 125.00 and 5 x 4.00 = 20.00. The sales-order figure then moves
    // from 4 to 6, that is 4 - 3 + 5.
    e.line(1).qty = e.costs_array[0].qty = n("5");
    e.line(1).amount = n("125.00");
    e.costs_array[0].value = n("20.00");
    SaveInput in = input();
    in.shown_tcode = doc.tcode;
    auto r = save(e, "S", in);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(invoiced(), n("6.00")) << "the old version's 3 off, the new version's 5 on";

    ASSERT_TRUE(sl_delete_transaction(book(), e.tcode, false));
    EXPECT_EQ(invoiced(), n("1.00"));
}

TEST_F(SlDocSave, ACreditNoteMadeFromAnInvoiceIsAllocatedToIt) {
    struct Case {
        const char* invoice_qty;  // x 100 + 20% tax
        const char* invoice_action;  // "P" posted, "S" saved
        bool answer;
        const char* invoice_left;
        const char* credit_left;
        // True in the saved-invoice row as well: the date follows the user's answer, even when no
        // allocation is written.
        bool dated;  // the credit note's allocation date set to the working date
    } cases[] = {
        {"5", "P", true, "480.00", "0.00", true},  // 600 against a credit of 120
        {"1", "P", false, "120.00", "-120.00", false},
        {"1", "S", true, "120.00", "-120.00", true},  // a saved invoice: nothing to allocate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.invoice_action) + (c.answer ? " yes" : " no"));
        Document inv = make("I", terms);
        add(inv, c.invoice_qty, "100", "Service", "SERVICE");
        ASSERT_TRUE(save(inv, c.invoice_action));
        Document cr = make("C", terms);
        add(cr, "-1", "100", "Service", "SERVICE");
        // The code of the source invoice in old_tcode is what links the two. The source is given
        // the credit note's code in return, whether or not the user agrees to allocate.
        cr.old_tcode = inv.tcode;
        SaveInput in = input();
        in.allocate_to_source = c.answer;
        auto r = save(cr, "P", in);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(field(inv.tcode, TH::th_ostdg), c.invoice_left);
        EXPECT_EQ(field(cr.tcode, TH::th_ostdg), c.credit_left);
        EXPECT_EQ(field(inv.tcode, TH::th_xref), cr.tcode) << "the source names the credit note";
        // Two conditions must hold before an allocation row is written: the user said yes and the
        // source is posted. In the first row 600.00 less the credit of 120.00 leaves 480.00 on the
        // invoice and nothing on the note.
        const bool allocated = c.answer && std::string(c.invoice_action) == "P";
        EXPECT_EQ(rows("sl_ta", cr.tcode), allocated ? 1 : 0);
        db::DataSession s(environment());
        const Date ldate = header(s, cr.tcode).date(TH::th_ldate);
        if (c.dated) EXPECT_EQ(ldate, d(2025, 3, 14));
        else EXPECT_TRUE(ldate.blank());
    }
    // A source that is gone reduces nothing.
    Document cr = make("C", terms);
    add(cr, "-1", "10", "Service", "SERVICE");
    cr.old_tcode = "   99999";
    SaveInput in = input();
    in.allocate_to_source = true;
    auto r = save(cr, "P", in);
    // A missing source does not refuse the save. The note is posted, the result reports the source
    // as missing, and the whole -12.00 stays outstanding on it.
    ASSERT_TRUE(r) << r.reason();
    EXPECT_TRUE(r->source_missing);
    EXPECT_EQ(field(cr.tcode, TH::th_ostdg), "-12.00");
}

TEST_F(SlDocSave, RefusedSavesWriteNothing) {
    struct Case {
        const char* what;
        const char* kind;
        const char* action;
        std::function<void(Document&, SaveInput&)> spoil;
        const char* message;
    } cases[] = {
        {"a positive credit note", "C", "P", [](Document& doc, SaveInput&) { add(doc, "1", "10", "Oops", "SERVICE"); },
         "The total value of this transaction is a positive amount, normally it would be negative. Are you sure this "
         "is correct?  You may have entered a positive number in the 'Quantity' column instead of a negative "
         "number?  "},
        {"no customer", "I", "S", [](Document&, SaveInput& in) { in.account_box = ""; },
         "You must select a customer account before this invoice can be processed.  "},
        {"another customer's code typed", "I", "P", [](Document&, SaveInput& in) { in.account_box = "CASH"; },
         "You must select a customer account before this invoice can be processed.  "},
        {"no tax date", "I", "S", [](Document& doc, SaveInput&) { doc.tdate = {}; },
         "You have not selected a tax date, you must enter a valid date.  "},
        {"a closed period", "I", "P", [](Document& doc, SaveInput&) { doc.tdate = d(2023, 6, 1); },
         "The tax date is for a closed account period, you must select another date.  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc = make(c.kind, terms);
        if (std::string(c.kind) == "C") doc.value = doc.tax = Decimal(0);
        SaveInput in = input();
        c.spoil(doc, in);
        // The credit note row adds its own line when it is spoiled; the other kinds get an
        // ordinary line here, so the spoiled detail is the one reason left for a refusal.
        if (std::string(c.kind) != "C") add(doc, "1", "10", "Thing", "SERVICE");
        const Document before = doc;
        // The check can be asked beforehand without saving. The save must refuse with the same
        // words, so that a caller who skips the check is stopped all the same.
        auto check = save_check(book(), doc, in, c.action);
        ASSERT_TRUE(check.has_value());
        EXPECT_EQ(check->text, c.message);
        auto r = save(doc, c.action, in);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.reason(), c.message);
        EXPECT_EQ(doc.tran_status, before.tran_status);
        // These totals cover the whole company, so they hold only while nothing has been saved in
        // this test. The saves that succeed have to stay below the loop.
        EXPECT_EQ(count("sl_td"), 0);
        EXPECT_EQ(slot_num(4), Decimal(100));
    }
    // A closed period does not stop a proforma, nor a save.
    Document pro = make("P", terms);
    add(pro, "1", "10", "Thing", "SERVICE");
    pro.tdate = d(2023, 6, 1);
    EXPECT_FALSE(save_check(book(), pro, input(), "P"));
    // The confirmed positive credit note goes through.
    Document cr = make("C", terms);
    add(cr, "1", "10", "Refund of a charge", "SERVICE");
    SaveInput in = input();
    in.positive_confirmed = true;
    EXPECT_TRUE(save(cr, "P", in));
    // View-only users save nothing.
    change([](frame::CompanyContext& c) { c.user_profile[2] = '2'; });
    Document view = make("I", terms);
    add(view, "1", "10", "Thing", "SERVICE");
    auto r = save(view, "S");
    EXPECT_EQ(r.reason(), "Sorry, you do not have access rights to save this data.  ");
}

// A posting waits for the customer's turnover record of its own year, not for one of
// another year that another process holds.
TEST_F(SlDocSave, APostingWaitsForTheTurnoverRecordOfItsOwnYearOnly) {
    // Cuts short the wait for a held record, so the refused posting comes back quickly.
    co->state.get<frame::LockPatience>().half_seconds = 1;
    for (Date day : {d(2024, 6, 10), d(2025, 3, 10)}) {  // a turnover record for each year
        Document doc = make("I", terms);
        doc.tdate = day;
        add(doc, "1", "10", "Thing", "SERVICE");
        ASSERT_TRUE(save(doc, "P"));
    }
    for (const char* year : {"2024", "2025"}) {
        SCOPED_TRACE(year);
        const bool own_year = std::string(year) == "2025";
        Document doc = make("I", terms);
        add(doc, "1", "10", "Thing", "SERVICE");
        const std::string before = snapshot({"sl_th", "sl_td", "sl_to", "sl_ac", "nl_th", "nl_ap", "ac_st"});
        {
            // The other process holds the record until this object goes out of scope at the end of
            // the inner block. The last attempt is made after that block for this reason.
            auto holder = acc::testing::held_elsewhere(environment().folders(), data::sl_to::by_account_year,
                                                       terms + year);
            auto r = save(doc, "P");
            // The document is dated in 2025. With the 2024 record held it posts; with the 2025
            // record held it is refused, and the tables must be as they were.
            EXPECT_EQ(static_cast<bool>(r), !own_year) << r.reason();
            if (own_year) {
                EXPECT_EQ(r.reason(), "A record the save needs is in use by another user or form.");
                EXPECT_EQ(snapshot({"sl_th", "sl_td", "sl_to", "sl_ac", "nl_th", "nl_ap", "ac_st"}), before);
            }
        }
        if (own_year) {
            EXPECT_TRUE(save(doc, "P")) << "once the other process has let go";
        }
    }
    // Four postings of 12.00 went through: two to create the yearly records, one while 2024 was
    // held and one after 2025 was let go. The refused attempt adds nothing.
    EXPECT_EQ(balance(terms), n("48.00"));
}

TEST_F(SlDocSave, LineInputThatDoesNotFitIsRefusedNamingTheLineAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(DocLine&)> spoil;
        const char* message;
    } cases[] = {
        {"a description not UTF-8", [](DocLine& l) { l.desc = "Caf\xFF table"; },
         "Line 2: The description holds a character that is not valid text (character 4)."},
        {"a description of 66 characters", [](DocLine& l) { l.desc = std::string(66, 'x'); },
         "Line 2: The description can be at most 65 characters long."},
        {"a description with a NUL", [](DocLine& l) { l.desc = std::string("Oth\0er", 6); },
         "Line 2: The description can not hold a control character."},
        {"a quantity of 11 whole digits", [](DocLine& l) { l.qty = Decimal::parse("10000000000"); },
         "Line 2: The quantity can be at most 9999999999.99."},
        {"an unknown sales analysis code", [](DocLine& l) { l.sanal = "NOPE    "; },
         "Line 2: Sales analysis code not found?  "},
        {"a unit of 9 characters", [](DocLine& l) { l.unit = "ÄÖÜ€ÄÖÜ€Ä"; }, "Line 2: Value too wide for field sl_td.td_unit C(8): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc = make("I", terms);
        add(doc, "1", "10", "Thing", "SERVICE");
        add(doc, "2", "5", "Other", "SERVICE");
        c.spoil(doc.line(2));
        const std::string before = snapshot({"sl_th", "sl_td", "sl_tx", "ac_st", "nl_th"});
        auto r = save(doc, "P");
        ASSERT_FALSE(r);
        // Only the start is compared, because the "too wide" message goes on with further text
        // after the field's name.
        EXPECT_EQ(r.reason().substr(0, std::string(c.message).size()), c.message) << r.reason();
        EXPECT_EQ(snapshot({"sl_th", "sl_td", "sl_tx", "ac_st", "nl_th"}), before);
    }
    // The details page's texts: too long or a control character (line breaks kept in notes).
    for (const auto& [what, spoil, message] :
         {std::tuple<const char*, std::function<void(Document&)>, const char*>{
              "a description of 21", [](Document& d) { d.desc = std::string(21, 'D'); },
              "The description can be at most 20 characters long."},
          {"notes with a bell", [](Document& d) { d.notes = "Ring first\r\n\x07"; },
           "The notes can not hold a control character."},
          {"an order reference with a NUL", [](Document& d) { d.po_ref = std::string("PO\0" "1", 4); },
           "The purchase order reference can not hold a control character."}}) {
        SCOPED_TRACE(what);
        Document doc = make("I", terms);
        add(doc, "1", "10", "Thing", "SERVICE");
        spoil(doc);
        const std::string before = snapshot({"sl_th", "sl_td", "sl_tx", "ac_st", "nl_th"});
        EXPECT_EQ(save(doc, "P").reason(), message);
        EXPECT_EQ(snapshot({"sl_th", "sl_td", "sl_tx", "ac_st", "nl_th"}), before);
    }
    // A save that works the totals out again (a rate of 0 becomes 1) and is then refused
    // gives the window back its document as it was, the tax analysis too.
    {
        Document doc = make("I", terms);
        add(doc, "1", "10", "Thing", "SERVICE");
        add(doc, "2", "5", "Other", "SERVICE");
        doc.exchange_rate = Decimal(0);
        // 777 can not come from these lines, so it marks the analysis as untouched. It must still
        // be there after the refusal and be gone after the good save, which shows that the totals
        // really are worked out again in between.
        doc.tax_anal[1].cgoods = doc.tax_anal[1].goods = Decimal(777);
        doc.line(2).desc = "Caf\xFF table";
        const std::vector<TaxAnalysisRow> before = doc.tax_anal;
        ASSERT_FALSE(save(doc, "P"));
        ASSERT_EQ(doc.tax_anal.size(), before.size());
        for (size_t k = 0; k < before.size(); ++k) {
            EXPECT_EQ(doc.tax_anal[k].cgoods, before[k].cgoods) << "tax code " << k;
            EXPECT_EQ(doc.tax_anal[k].goods, before[k].goods) << "tax code " << k;
            EXPECT_EQ(doc.tax_anal[k].ctax, before[k].ctax) << "tax code " << k;
        }
        EXPECT_EQ(doc.exchange_rate, Decimal(0));
        doc.line(2).desc = "Other";
        ASSERT_TRUE(save(doc, "P"));
        EXPECT_NE(doc.tax_anal[1].cgoods, Decimal(777)) << "the posted document's analysis is worked out again";
    }
    // Text of the full width in characters of two and three bytes is kept whole.
    Document doc = make("I", terms);
    std::string wide;
    // 13 times 5 characters fill the 65 the description can hold, but take 143 bytes in UTF-8. A
    // limit counted in bytes would cut or refuse this text.
    for (int i = 0; i < 13; ++i) wide += "äöü€é";
    add(doc, "1", "10", wide, "SERVICE");
    doc.line(1).unit = "ÄÖÜ€ÄÖÜ€";
    // 20 characters for one box, stored in two fields. They are joined again below, so a character
    // lost or split where the fields meet would show.
    doc.line(1).bins = "€€€€€€€€€€ÄÄÄÄÄÄÄÄÄÄ";
    auto r = save(doc, "P");
    ASSERT_TRUE(r) << r.reason();
    db::DataSession s(environment());
    db::Cursor& td = s.open("sl_td");
    td.set_order(data::sl_td::by_line);
    // The key is the document code followed by the line number, set right in three places; lines
    // count from 1.
    ASSERT_TRUE(td.seek_exact(r->tcode + "  1"));
    EXPECT_EQ(td.text("td_desc"), wide);
    EXPECT_EQ(td.text("td_unit"), "ÄÖÜ€ÄÖÜ€");
    EXPECT_EQ(td.text("td_bin1") + td.text("td_bin2"), "€€€€€€€€€€ÄÄÄÄÄÄÄÄÄÄ");
}

// A cost the cost line's fields cannot hold is refused naming the cost line, with nothing
// written; one that fits is kept as it is, however large.
TEST_F(SlDocSave, ACostTooWideForItsFieldIsRefusedNamingTheCostLineAndWritesNothing) {
    // Puts a cost row straight into the next free place and moves costs_top on, past the entry
    // checks. each and each_stored get the same figure, so the cost does not look changed by hand.
    auto cost_row_of = [](Document& doc, const char* each, const char* value) {
        CostLine& c = doc.costs_array[static_cast<size_t>(doc.costs_top++)];
        c.qty = Decimal(1);
        c.desc = "Fitting";
        c.each = c.each_stored = n(each);
        c.value = n(value);
        c.sanal = "SERVICE";
    };
    struct Case {
        const char* what;
        const char* each;
        const char* value;
        const char* message;
    } cases[] = {
        {"a cost each of 13 digits", "1000000000000", "5.00", "Cost line 2: Value too wide for field sl_tc.tc_each N(17,4): "},
        {"a value of 13 digits", "5", "-1000000000000.00", "Cost line 2: Value too wide for field sl_tc.tc_value N(15,2): "},
    };
    const std::initializer_list<const char*> tables = {"sl_th", "sl_td", "sl_tc", "sl_tx", "ac_st", "nl_th"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc = make("I", terms);
        add(doc, "1", "10", "Thing", "SERVICE");
        cost_row_of(doc, "2", "2.00");
        cost_row_of(doc, c.each, c.value);
        const std::string before = snapshot(tables);
        auto r = save(doc, "P");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason().substr(0, std::string(c.message).size()), c.message) << r.reason();
        EXPECT_EQ(snapshot(tables), before);
    }
    Document doc = make("I", terms);
    add(doc, "1", "10", "Thing", "SERVICE");
    // 12 whole digits, just within both fields, so the limit is tested from the side that passes
    // too.
    cost_row_of(doc, "500000000000", "500000000000.00");
    auto r = save(doc, "S");
    ASSERT_TRUE(r) << r.reason();
    db::DataSession s(environment());
    db::Cursor& tc = s.open("sl_tc");
    tc.set_order(data::sl_tc::by_ident);
    // Cost rows are numbered from 0, unlike the document lines, so "  0" is the first one.
    ASSERT_TRUE(tc.seek_exact(r->tcode + "  0"));
    EXPECT_EQ(tc.number(data::sl_tc::tc_each), n("500000000000"));
    EXPECT_EQ(tc.number(data::sl_tc::tc_value), n("500000000000.00"));
    EXPECT_EQ(field(r->tcode, TH::th_cost), "500000000000.00");
}

TEST_F(SlDocSave, TheDescriptionFollowsTheCompanysRule) {
    // These records are what rules 7 and 9 look up: the user's reference and the department's
    // name. There is none for SOUTH, so rule 9 gives blanks there instead of failing.
    table("em_ed").append({{"ed_id", Value("      E7")}, {"ed_ref", Value("JSMITH")}});
    table("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}, {"cd_desc", Value("Northern")}});
    struct Case {
        int rule;
        const char* po_ref;
        const char* dept;
        const char* expected;
    } cases[] = {
        {1, "", "", "A description longer"},  // cut at 20
        {2, "", "", "SERVICE"},
        {3, "", "", "Services"},
        {4, "", "", "TEST"},
        {5, "", "", "Test User"},
        {6, "PO-77", "", "PO-77"},
        {6, "", "", "A description longer"},
        {7, "", "", "JSMITH"},
        {8, "", "NORTH", "NORTH"},
        {9, "", "NORTH", "Northern"},
        {9, "", "SOUTH", ""},
        {0, "", "", "A description longer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Document doc = make("I", terms);
        doc.line(1).desc = "";
        add(doc, "1", "10", "A description longer than twenty", "SERVICE");
        doc.po_ref = c.po_ref;
        doc.dept = c.dept;
        doc.srep = "JSMITH";
        DocumentSettings s = read_document_settings(book());
        // The rule is changed in a local copy of the settings, so the company's stored setting is
        // the same for every row.
        s.no_desc_action = c.rule;
        SaveInput in = input();
        in.user_name = "Test User";
        const std::string got = get_description(book(), doc, s, in);
        // The result is padded to the full 20 characters, even when there is nothing to show, so
        // it is trimmed before it is compared. The line's text is cut there as well: "A
        // description longer" is exactly 20.
        EXPECT_EQ(got.size(), 20u);
        EXPECT_EQ(text::rtrim(got), c.expected);
    }
}

TEST_F(SlDocSave, AnExistingDocumentChangesOnlyItsDetailsAndLogsEachChange) {
    Document doc = make("I", terms);
    add(doc, "1", "10", "Thing", "SERVICE");
    doc.notes = "Leave at the back door";
    doc.comm = Decimal(10);
    ASSERT_TRUE(save(doc, "P"));
    // Loaded afresh and saved without tran_edit, so the save treats it as a change of details and
    // not as an edit that makes a new version.
    Document shown = load(doc.tcode);
    // Shorter than the stored note but with the same start, so an end of the old text left behind
    // in the field would show.
    shown.notes = "Leave at the back";
    shown.comm = n("12.5");
    shown.line(1).qty = Decimal(9);  // not written: a posted document changes only its details
    SaveInput in = input();
    in.shown_tcode = doc.tcode;
    ASSERT_TRUE(save(shown, "S", in));
    const std::string log = field(doc.tcode, TH::th_log);
    EXPECT_NE(log.find("Notes changed"), std::string::npos);
    EXPECT_NE(log.find("Sales commission changed, was 10.00 now 12.50"), std::string::npos);
    EXPECT_EQ(log.find("Extra description changed"), std::string::npos);
    // 1 x 10 plus tax, as posted. The 9 keyed above would have made it 108.00.
    EXPECT_EQ(field(doc.tcode, TH::th_value), "12.00");
    EXPECT_EQ(text::rtrim(field(doc.tcode, TH::th_notes)), "Leave at the back");
}

// An edit run in a child process killed at a random moment: the company holds the old
// version or the new one, never neither, and every ledger still balances.
TEST_F(SlDocSave, AnEditKilledHalfWayLeavesTheOldVersionOrTheNew) {
    const std::string widget = item("WIDGET");
    receive(widget, "5000", "1.00");
    Document doc = make("I", terms);
    // 300 lines give the edit many records to write, so there are many points at which the kill
    // can fall between two of them.
    for (int k = 0; k < 150; ++k) add(doc, "1", "2", "Widget " + std::to_string(k), "GOODS", widget, "1.00");
    for (int k = 0; k < 150; ++k) add(doc, "1", "3", "Service " + std::to_string(k), "SERVICE");
    ASSERT_TRUE(save(doc, "P"));
    std::string current = doc.tcode;
    // The fixed seed gives the same delays on each run, but where the kill lands still depends on
    // the speed of the machine.
    std::mt19937 random(20251228);
    int old_kept = 0, new_made = 0;
    for (int round = 0; round < 6; ++round) {
        const std::string code = current;
        // The edit has to run in a process of its own, since SIGKILL can not be caught: no
        // destructor and no rollback code runs in the child.
        const pid_t pid = in_child([&](const frame::Book& b) {
            db::Cursor& th = b.data.open("sl_th");
            th.set_order(TH::by_code);
            if (!th.seek_exact(code)) throw std::runtime_error("no document");
            Document e;
            if (!load_document(b, e, read_document_settings(b))) throw std::runtime_error("not loaded");
            e.tran_edit = true;
            e.tcode = new_transaction_code(b);
            e.line(1).qty = e.costs_array[0].qty = Decimal(2);
            e.line(1).amount = Decimal(4);
            e.costs_array[0].value = Decimal(2);
            e.value += Decimal(2);
            SaveInput in;
            in.customer = read_customer(b, e.stored.acode);
            in.account_box = in.customer->accno;
            in.shown_tcode = code;
            auto r = tran_save(b, e, read_document_settings(b), "P", "N", in);
            if (!r) throw std::runtime_error(r.reason());
        });
        // Waits from 0 to 399 milliseconds, so the kill may come before the edit has begun, during
        // it or after it is done. Every one of these must leave a sound company.
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
        kill(pid, SIGKILL);
        // Waits until the child is really gone, so nothing of it is still writing when the files
        // are read.
        waitpid(pid, nullptr, 0);

        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(TH::by_account_history);
        std::vector<std::string> live;
        // Collects the customer's documents with status "C". The comma expression adds the code
        // and then returns true to carry on, so a second live version would be found as well.
        th.scan(terms + "C", [&](db::Cursor& r) { return live.push_back(r.text(TH::th_tcode)), true; });
        ASSERT_EQ(live.size(), 1u) << "round " << round << ": exactly one live version";
        if (live[0] == code) {
            ++old_kept;
        } else {
            ++new_made;
            EXPECT_EQ(field(code, TH::th_hist), "D");
        }
        // The survivor becomes the document the next round edits, whichever version it is.
        current = live[0];
        // The customer must owe exactly what the one live version has outstanding. Had the new
        // version been posted without taking the old one off, both would be in the balance.
        EXPECT_EQ(balance(terms), n(field(current, TH::th_ostdg).c_str()));
    }
    // Both outcomes are expected over the rounds, but neither is required.
    RecordProperty("old_kept", old_kept);
    RecordProperty("new_made", new_made);
}

}  // namespace
}  // namespace acc::sales
