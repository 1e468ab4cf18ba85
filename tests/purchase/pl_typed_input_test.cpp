// What the user types into the purchase ledger's entries, checked where the engine takes
// it: the document save, the payment save, the receipt of goods and the supplier save
// each refuse a control character, a text longer than its field, text that is not valid
// and a figure wider than its field in the user's words, and a stock line at a negative
// cost, writing nothing (the counters included); tab and line breaks stay where the
// input holds lines, and a text at its full length is stored whole.
#include <gtest/gtest.h>

#include <functional>

#include "frame/procs/dates.h"
#include "purchase/pl_account.h"
#include "purchase/pl_doc_save.h"
#include "purchase/pl_document.h"
#include "purchase/pl_payment.h"
#include "purchase/po_receive.h"
#include "support/purchase_order_fixture.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }
namespace ac_st = data::ac_st;
using namespace std::string_literals;

// Each helper starts from an input that would be accepted, lets the case change it, saves it and
// returns the reason. An accepted save gives an empty string, so one comparison covers both
// outcomes, and a refusal can only come from what the case changed.
class PlTypedInputTest : public testing::PurchaseOrderTest {
protected:
    void SetUp() override {
        PurchaseOrderTest::SetUp();
        // Fills the table up to 520 records before the slots below are set; one that is already
        // that long gets none.
        for (db::Cursor& st = tables("ac_st"); st.reccount() < 520;) st.append({});
        // The payment type that entry() uses, tied to the bank account. The code here and the one
        // there must stay the same.
        tables("ac_cd").append({{"cd_type", Value("Y")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")},
                                {"cd_ncode1", Value(bank)}});
        for (const char* t : {"ac_im", "ac_dt"}) create(t);
        for (auto s : {data::counter::pl_debit_note, data::counter::sl_edit_chain}) set_slot(s, 1);
        set_slot(ac_st::pl_stock_update, 1, "N");
        // Worked out from the book, so it comes after the tables and slots above are in place.
        change([&](frame::CompanyContext& c) { c.app_prds = frame::account_periods(book()); });
    }
    void TearDown() override {
        // Runs after every test, whether its entries were refused or posted, and before the base
        // class takes down the environment it reads.
        acc::testing::expect_stock_consistent(environment(), {.strict = true});
        PurchaseOrderTest::TearDown();
    }

    // An invoice of 2 BOLT at 5.00 each, changed as a case says; the refusal, "" when posted.
    std::string document(const std::function<void(PlDocument&)>& change) {
        PlDocument d = pl_new_document(book(), "NI", paper).value();
        d.tdate = Date::from_ymd(2025, 3, 10);
        d.ref = "SUP-1";
        // The value agrees with the quantity and cost, 2 x 5.00 = 10.00. A case that changes one
        // of them on its own leaves the line out of step.
        d.lines = {{.qty = n("2"), .desc = "Bolts", .scode = bolt, .panal = "MATS", .taxcode = "1", .each = n("5.00"),
                    .value = n("10.00")}};
        // Applied last, so a case can override any field set above.
        change(d);
        return pl_tran_save(book(), d, "P").reason();
    }
    PlMoneyEntry entry() {
        return {.acode = paper, .date = Date::from_ymd(2025, 3, 12), .ptype = "CHQ", .curr = "GBP", .ref = "100234",
                .amount = n("25.00")};
    }
    std::string payment(const std::function<void(PlMoneyEntry&)>& change) {
        PlMoneyEntry e = entry();
        change(e);
        return pl_money_save(book(), e).reason();
    }
    std::string receipt(const std::string& po, const std::string& del_no) {
        return po_receive_goods(book(), {.pcode = po, .date = Date::from_ymd(2025, 3, 20), .del_no = del_no,
                                         .lines = {{"1", n("4"), n("10")}}})
            .reason();
    }
    std::string supplier(const std::function<void(Supplier&)>& change) {
        Supplier s;
        s.accno = "NEWSUP";
        s.name = "Harbour Metals";
        s.curr = "GBP";
        change(s);
        return pl_save_supplier(book(), s).reason();
    }
    // The tables compared to prove that a refusal wrote nothing. ac_st is among them, so a counter
    // moved by a refused save shows up as well. A write to a table not named here would go
    // unnoticed.
    std::string everything() {
        return snapshot({"pl_th", "pl_td", "pl_tx", "pl_ac", "pl_to", "pl_ta", "nl_th", "nl_ap", "ac_st", "po_th",
                         "po_td", "po_qr", "sc_st", "sc_mo", "sc_mh", "sc_mc"});
    }
};

TEST_F(PlTypedInputTest, BadInputIsRefusedInTheUsersWordsAndWritesNothing) {
    // Placed before the loop, so its rows are already in each snapshot and do not count as a
    // change.
    const std::string po = order({.status = 2, .lines = {{bolt, "10"}, {nut, "5", "0.40"}}});
    struct Case {
        const char* what;
        std::function<std::string()> attempt;
        std::string refusal;
    };
    // The s suffix keeps all six characters. A plain literal turned into a string would end at the
    // NUL and leave the harmless "SUP".
    const std::string nul_ref = "SUP\0-1"s;
    // The attempts are only stored here and run later in the loop. Lengths are one over the limit:
    // 16 for 15, 21 for 20, 66 for 65, 51 for 50. Positions of invalid text count from 1, so the
    // bad byte after "Bolt" is character 5. The largest quantity, 9999999999.99, and the smallest,
    // -999999999.99, are both 13 characters wide: the minus sign costs a digit. Some literals are
    // split in two because a hex or octal escape would otherwise take in the digits or letters
    // that follow it.
    const std::vector<Case> cases = {
        {"a document's reference with a NUL", [&] { return document([&](PlDocument& d) { d.ref = nul_ref; }); },
         "The reference can not hold a control character."},
        {"a document's reference of 16", [&] { return document([](PlDocument& d) { d.ref = std::string(16, 'R'); }); },
         "The reference can be at most 15 characters long."},
        {"a document's description of 21",
         [&] { return document([](PlDocument& d) { d.desc = std::string(21, 'D'); }); },
         "The description can be at most 20 characters long."},
        {"a document's order reference with an escape",
         [&] { return document([](PlDocument& d) { d.po_ref = "PO\x1b" "1"; }); },
         "The order reference can not hold a control character."},
        {"a document's notes with a bell", [&] { return document([](PlDocument& d) { d.notes = "Call\x07 first"; }); },
         "The notes can not hold a control character."},
        {"a line text with a NUL", [&] { return document([](PlDocument& d) { d.lines[0].desc = "Bo\0lts"s; }); },
         "Line 1: The description can not hold a control character."},
        {"a line text with a tab", [&] { return document([](PlDocument& d) { d.lines[0].desc = "Bolts\tM6"; }); },
         "Line 1: The description can not hold a control character."},
        {"a line text not UTF-8", [&] { return document([](PlDocument& d) { d.lines[0].desc = "Bolt\xFF"; }); },
         "Line 1: The description holds a character that is not valid text (character 5)."},
        {"a line text of 66", [&] { return document([](PlDocument& d) { d.lines[0].desc = std::string(66, 'x'); }); },
         "Line 1: The description can be at most 65 characters long."},
        {"a quantity of 11 whole digits",
         [&] { return document([](PlDocument& d) { d.lines[0].qty = n("10000000000.00"); }); },
         "Line 1: The quantity can be at most 9999999999.99."},
        {"a negative quantity of 10 whole digits",
         [&] { return document([](PlDocument& d) { d.lines[0].qty = n("-1000000000.00"); }); },
         "Line 1: The quantity can not be less than -999999999.99."},
        {"a stock line at a negative cost", [&] {
             // Cost and value change together, 2 x -5.00 = -10.00, so the line still adds up and
             // the negative cost is the only thing to refuse. The quantity stays positive.
             return document([](PlDocument& d) {
                 d.lines[0].each = n("-5.00");
                 d.lines[0].value = n("-10.00");
             });
         },
         "Line 1: You can not enter a negative value?  If you are crediting an item, enter a negative figure for the "
         "quantity instead.  "},
        {"a payment reference of 21", [&] { return payment([](PlMoneyEntry& e) { e.ref = std::string(21, '7'); }); },
         "The reference can be at most 20 characters long."},
        {"a payment reference with a NUL", [&] { return payment([](PlMoneyEntry& e) { e.ref = "100\0" "234"s; }); },
         "The reference can not hold a control character."},
        {"a payment's notes with a form feed", [&] { return payment([](PlMoneyEntry& e) { e.notes = "Paid\f"; }); },
         "The notes can not hold a control character."},
        {"a delivery note with a NUL", [&] { return receipt(po, "DN\0" "4411"s); },
         "The delivery note number can not hold a control character."},
        {"a delivery note of 21", [&] { return receipt(po, std::string(21, '4')); },
         "The delivery note number can be at most 20 characters long."},
        {"a supplier's name with a NUL", [&] { return supplier([](Supplier& s) { s.name = "Harbour\0Metals"s; }); },
         "The name can not hold a control character."},
        {"a supplier's name of 51", [&] { return supplier([](Supplier& s) { s.name = std::string(51, 'H'); }); },
         "The name can be at most 50 characters long."},
        {"a supplier's address line not UTF-8",
         [&] { return supplier([](Supplier& s) { s.addr[1] = "Qu\xE9" "bec"; }); },
         "The second address line holds a character that is not valid text (character 3)."},
        {"a supplier's notes with an escape", [&] { return supplier([](Supplier& s) { s.notes = "Ring\x1b"; }); },
         "The notes can not hold a control character."},
    };
    // Expectations rather than assertions, so one failing case does not hide those after it; the
    // trace names the case.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Taken afresh for each case, so a write by one case is not blamed on the next.
        const std::string before = everything();
        EXPECT_EQ(k.attempt(), k.refusal);
        EXPECT_EQ(everything(), before);
    }
}

// Where an input holds lines they are kept, and a text at its field's full length is
// stored whole, never cut.
TEST_F(PlTypedInputTest, LinesAreKeptAndATextAtItsFullLengthIsStoredWhole) {
    const std::string po = order({.status = 2, .lines = {{bolt, "10"}}});
    // Holds a carriage return, a line feed and a tab. The tab is refused in a line's description
    // but allowed in notes, so the check depends on the field.
    const std::string notes = "Deliver to gate 2\r\n\tafter 9";
    // Saved before the payment, because the reads below rely on the order in which the records
    // were written. The reference of 15 is the longest allowed, one short of the refused case.
    ASSERT_EQ(document([&](PlDocument& d) {
                  d.ref = std::string(15, 'R');
                  d.notes = notes;
              }),
              "");
    // A payment's reference may be 20 long, against 15 for a document's, and is read back below
    // from th_desc rather than th_ref.
    ASSERT_EQ(payment([&](PlMoneyEntry& e) {
                  e.ref = std::string(20, '7');
                  e.notes = notes;
              }),
              "");
    ASSERT_EQ(receipt(po, std::string(20, '4')), "");
    // In record order the first row is the document and the next the payment. Saving anything else
    // to this table earlier in the test would shift both.
    db::Cursor& th = tables("pl_th");
    th.set_order(db::record_order);
    th.go_top();
    EXPECT_EQ(th.trimmed("th_ref"), std::string(15, 'R'));
    // Only the right end is trimmed, so the line break and the tab inside the notes are compared
    // exactly.
    EXPECT_EQ(text::rtrim(th.text("th_notes")), notes);
    th.skip();
    EXPECT_EQ(th.trimmed("th_desc"), std::string(20, '7'));
    EXPECT_EQ(text::rtrim(th.text("th_notes")), notes);
    // The single receipt above gives the first record here; its delivery note number must come
    // back with all 20 characters.
    db::Cursor& qr = tables("po_qr");
    qr.set_order(db::record_order);
    qr.go_top();
    EXPECT_EQ(qr.trimmed("qr_del_no"), std::string(20, '4'));
}

}  // namespace
}  // namespace acc::purchase
