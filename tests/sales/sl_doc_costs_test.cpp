// Cost lines of the sales document in memory: stock lines costed and paired by identity,
// the three cost checks, the quantity available on the costs page, recosting, the rewrite
// at save inside the save's transaction, and a stored document shown and costed without
// a table changing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/tables_so_sp.h"
#include "platform/db/database.h"
#include "sales/sl_doc_costs.h"
#include "sales/sl_doc_totals.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales {
namespace {

using testing::n;

// Each test starts with ten units received of three items, at 2.50, 4.00 and 7.00 each; the
// expected costs below are built on these figures. The tests work on the shared doc and settings,
// and the helpers change doc, so a test that needs a fresh document halfway assigns a new one
// itself.
class SlDocCosts : public testing::SalesStockTest {
protected:
    // The base set-up comes first because create, item and receive work on what it prepares. The
    // document is made an invoice here; a test that replaces doc has to set tran_type again.
    void SetUp() override {
        SalesStockTest::SetUp();
        for (const char* t : {"sl_da", "em_ed", "so_tc"}) create(t);
        a = item("AAA");
        b = item("BBB");
        c3 = item("CCC");
        receive(a, "10", "2.50");
        receive(b, "10", "4.00");
        receive(c3, "10", "7.00");
        doc.tran_type = "I";
    }
    // Line n of the document as the line checks leave a stock line.
    void stock_line(int line, const std::string& code, const char* qty, const char* each = "5.00") {
        DocLine& l = doc.line(line);
        l.scode = code;
        l.qty = n(qty);
        l.each = n(each);
        l.amount = (l.qty * l.each).round(2);
        l.taxcode = "1 ";
        // The top is only ever raised, so lines may be filled in any order and rewriting a lower
        // line doesn't cut off those after it.
        doc.invoice_top = std::max(doc.invoice_top, line);
    }
    // An empty result means that no warning applies. A refusal also gives an empty result but
    // fails the test first, so the tests that expect a refusal call cost_stock_line directly and
    // look at its reason.
    std::optional<CostWarning> cost(int line) {
        auto r = cost_stock_line(book(), doc, settings, line);
        EXPECT_TRUE(r) << r.reason();
        return r ? *r : std::nullopt;
    }
    // Every row of the tables a document touches, as text.
    std::string snapshot() {
        // Both uses compare one of these texts with an earlier one, so a write to a table not
        // named in this list would go unnoticed. A table that the costing or the save begins to
        // touch has to be added here.
        return SalesStockTest::snapshot({"sl_th", "sl_td", "sl_tc", "sl_tx", "sc_st", "sc_sf", "sc_mo", "so_tc", "ac_st"});
    }
    // A saved (unposted) invoice of stock lines, its document lines naming their items.
    std::string saved_document(const std::vector<StockLine>& lines) {
        const std::string code = stock_document(1, lines, testing::d(2025, 3, 10), "W");
        db::Cursor& td = table("sl_td");
        td.set_order(data::sl_td::by_line);
        for (size_t i = 0; i < lines.size(); ++i) {
            // A document line's key is the document code followed by the line number padded to
            // three places, so the index, which counts from 0, is raised by one: index 0 looks for
            // "  1".
            EXPECT_TRUE(td.seek_exact(code + text::pad_left(std::to_string(i + 1), 3)));
            td.replace({{data::sl_td::td_scode, Value(lines[i].item)}, {data::sl_td::td_taxcode, Value(Decimal(1))}});
        }
        return code;
    }
    // load_document is given no document code; the header cursor has to stand on the wanted record
    // before the call, which is why the seek comes first.
    Document loaded(const std::string& code) {
        db::Cursor& th = table("sl_th");
        th.set_order(data::sl_th::by_code);
        EXPECT_TRUE(th.seek_exact(code));
        Document l;
        l.tran_type = "I";
        auto r = load_document(book(), l, settings);
        EXPECT_TRUE(r) << r.reason();
        return l;
    }
    // Gives one text per stored cost line: identifier, quantity, cost each, value and method
    // trace. The rows come in identifier order, so unpaired costs with identifier 0 stand first.
    // The right trim drops the blank left behind when a row has no method trace, as in "0 3.00
    // 2.0000 6.00".
    std::vector<std::string> stored_costs(const std::string& code) {
        std::vector<std::string> v;
        db::DataSession s(environment());
        db::Cursor& tc = s.open("sl_tc");
        tc.set_order(data::sl_tc::by_ident);
        tc.scan(code, [&](db::Cursor& r) {
            v.push_back(text::rtrim(std::to_string(r.integer("tc_ident")) + " " + r.number("tc_qty").to_string(2) + " " +
                        r.number("tc_each").to_string(4) + " " + r.number("tc_value").to_string(2) + " " +
                        r.trimmed("tc_cmeth")));
            return true;
        });
        return v;
    }

    std::string a, b, c3;
    Document doc;
    DocumentSettings settings;
};

TEST_F(SlDocCosts, AStockLineIsCostedAndPairedByItsIdentifier) {
    stock_line(1, a, "4");
    EXPECT_FALSE(cost(1));
    const CostLine& r = doc.costs_array[0];
    EXPECT_EQ(doc.costs_top, 1);
    EXPECT_EQ(doc.line(1).ident, 1);
    EXPECT_EQ(r.ident, 1);
    EXPECT_EQ(doc.ident, 2);
    EXPECT_EQ(r.qty, Decimal(4));
    EXPECT_EQ(r.each, n("2.5"));
    EXPECT_EQ(r.each_stored, n("2.5"));
    EXPECT_EQ(r.value, n("10.00"));
    EXPECT_EQ(r.desc, "AAA item");
    EXPECT_EQ(text::trim(r.sku), "AAA");
    EXPECT_EQ(r.scode, a);
    EXPECT_EQ(r.cmeth, "I");
    EXPECT_EQ(doc.cost, n("10.00"));

    // The quantity changes: the value follows at the same cost each.
    doc.line(1).qty = Decimal(6);
    // Only the value is worked out again, from the cost each already in the row: 6 x 2.50 = 15.00.
    // The document's cost follows in the same call.
    cost_quantity_changed(doc, 1);
    EXPECT_EQ(r.value, n("15.00"));
    EXPECT_EQ(doc.cost, n("15.00"));

    // Costed again, the line keeps its row.
    EXPECT_FALSE(cost(1));
    EXPECT_EQ(doc.costs_top, 1);

    // Three lines; the second goes and the third's cost is still found by its identifier.
    stock_line(2, b, "1");
    stock_line(3, c3, "2");
    cost(2);
    cost(3);
    EXPECT_EQ(doc.cost, n("33.00")) << "15.00 + 4.00 + 14.00";
    // Row 2 goes and the row of the third line moves up from 3 to 2, while its identifier stays
    // the same. The total falls by the removed 4.00, from 33.00 to 29.00.
    remove_line_cost(doc, 2);
    EXPECT_EQ(doc.costs_top, 2);
    // Row numbers from find_cost_row count from 1 and 0 means not found, whereas costs_array
    // counts from 0. Row 2 is therefore costs_array[1], and the freed row checked below is
    // costs_array[2].
    const int row = find_cost_row(doc, doc.line(3).ident);
    ASSERT_EQ(row, 2);
    EXPECT_EQ(cost_row(doc, row).scode, c3);
    EXPECT_EQ(doc.cost, n("29.00"));
    EXPECT_EQ(find_cost_row(doc, 0), 0) << "identifier 0 is no pairing";
    EXPECT_TRUE(doc.costs_array[2].scode.empty()) << "the row freed at the end is empty";

    // A line without a quantity yet holds the cost of one, for the quantity typed later.
    stock_line(4, b, "0");
    cost(4);
    CostLine& later = cost_row(doc, find_cost_row(doc, doc.line(4).ident));
    EXPECT_EQ(later.each, Decimal(4));
    EXPECT_TRUE(later.value.is_zero());
    doc.line(4).qty = Decimal(3);
    cost_quantity_changed(doc, 4);
    EXPECT_EQ(later.value, n("12.00"));

    // A returned quantity: the cost each stays positive, the value turns negative.
    stock_line(5, a, "-2");
    cost(5);
    const CostLine& back = cost_row(doc, find_cost_row(doc, doc.line(5).ident));
    EXPECT_EQ(back.each, n("2.5"));
    EXPECT_EQ(back.value, n("-5.00"));
}

TEST_F(SlDocCosts, IdentifiersPastThreeDigitsReuseAFreeOne) {
    stock_line(1, a, "1");
    stock_line(2, b, "1");
    cost(1);
    cost(2);
    // With the counter at 1000 the next identifier would need four digits, so a free one is looked
    // for instead. Identifiers 1 and 3 are set by hand on both the lines and their cost rows,
    // which leaves 2 as the lowest gap.
    doc.ident = 1000;  // many lines keyed and deleted
    doc.line(1).ident = 1, doc.costs_array[0].ident = 1;
    doc.line(2).ident = 3, doc.costs_array[1].ident = 3;
    stock_line(3, c3, "1");
    cost(3);
    EXPECT_EQ(doc.line(3).ident, 2) << "the lowest identifier not in use";

    // A cost row left without its line keeps its identifier out of the next pairing.
    doc.ident = 4;
    // Three rows are in use, so this fills index 3, the fourth row, and raises the top to 4. No
    // document line has identifier 4, so a search through the lines alone would give it out again;
    // the new line must get 5 and the fifth row.
    doc.costs_array[static_cast<size_t>(doc.costs_top++)].ident = 4;
    stock_line(4, c3, "1");
    cost(4);
    EXPECT_EQ(doc.line(4).ident, 5);
    EXPECT_EQ(find_cost_row(doc, 5), doc.costs_top);

    // A full cost array refuses another pairing and changes nothing.
    doc.costs_top = cost_count;
    stock_line(5, a, "1");
    const auto r = cost_stock_line(book(), doc, settings, 5);
    EXPECT_FALSE(r);
    EXPECT_EQ(doc.line(5).ident, 0);
}

// An item whose data record is gone is not costed at 0: the line is refused, unpaired.
TEST_F(SlDocCosts, AnItemWithoutItsDataRecordIsRefused) {
    const std::string gone = item("GONE");
    stock_record(gone).delete_record();
    stock_line(1, gone, "2");
    const auto r = cost_stock_line(book(), doc, settings, 1);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), "Stock item data record not found?\r\nSuggest you reindex as soon as possible.");
    EXPECT_EQ(doc.line(1).ident, 0);
    EXPECT_EQ(doc.costs_top, 0);
}

TEST_F(SlDocCosts, TheFirstCostCheckThatAppliesIsShown) {
    const std::string nothing = item("ZZZ");  // no receipt, no list cost
    const std::string listed = item("LLL");   // a list cost only
    db::Cursor& st = stock_record(listed);
    st.replace(data::sc_st::st_cost, Value(n("3.00")));
    const std::string tail = "  You may want to check to see if this is correct.   ";
    // The kind is the transaction type and the rate the document's exchange rate; the three flags
    // switch on the zero cost, below cost and cost method warnings. An empty text means no warning
    // is expected. In the currency case the price is divided by the rate before the comparison:
    // 2.80 / 1.2 is about 2.33, below 2.50. A price equal to the cost, 2.50 against 2.50, gives no
    // warning.
    struct Case {
        const char* name;
        std::string code;
        const char* qty;
        const char* each;
        const char* kind;
        const char* rate;
        bool zero, below, method;
        std::string text, title;
        bool question;
    } cases[] = {
        {"zero cost", nothing, "2", "5.00", "I", "1", true, true, true, "The unit cost for this item is 0.00" + tail,
         "Warning, cost?", false},
        {"zero cost unwatched, a fallback", nothing, "2", "5.00", "I", "1", false, true, true,
         "A cost could not be found using the specified cost method, the unit cost found for this item is 0.00" + tail,
         "Warning, cost?", false},
        {"below cost", a, "2", "2.00", "I", "1", true, true, true,
         "The unit price this item is being sold at is less than the cost price of 2.50" + tail, "Selling at a loss",
         true},
        {"below cost in the document's currency", a, "2", "2.80", "E", "1.2", true, true, false,
         "The unit price this item is being sold at is less than the cost price of 2.50" + tail, "Selling at a loss",
         true},
        {"below cost on a credit note", a, "-2", "2.00", "C", "1", true, true, false, "", "", false},
        {"at a profit", a, "2", "2.50", "I", "1", true, true, true, "", "", false},
        {"a fallback", listed, "2", "5.00", "I", "1", true, true, true,
         "A cost could not be found using the specified cost method, the unit cost found for this item is 3.00" + tail,
         "Warning, cost?", false},
        {"nothing watched", nothing, "2", "1.00", "I", "1", false, false, false, "", "", false},
        {"quantity 0: the cost of one", a, "0", "1.00", "I", "1", true, true, true,
         "The unit price this item is being sold at is less than the cost price of 2.50" + tail, "Selling at a loss",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case keeps the previous pairing and cost row out of the next
        // one. The settings are carried over, so all three flags are set every time.
        doc = Document{};
        doc.tran_type = c.kind;
        doc.exchange_rate = n(c.rate);
        settings.warn_zero_cost = c.zero;
        settings.warn_below_cost = c.below;
        settings.warn_cost_method = c.method;
        stock_line(1, c.code, c.qty, c.each);
        const std::optional<CostWarning> w = cost(1);
        EXPECT_EQ(w ? w->text : "", c.text);
        EXPECT_EQ(w ? w->title : "", c.title);
        EXPECT_EQ(w && w->question, c.question);
    }
    // Costing hands its warnings back to the caller; none of the cases above may have shown a
    // message through the host.
    EXPECT_TRUE(co->host.told.empty());

    // Only the price changes: the loss check alone, with its own ending.
    doc = Document{};
    doc.tran_type = "I";
    settings = {};
    settings.warn_below_cost = true;
    stock_line(1, a, "2", "3.00");
    EXPECT_FALSE(cost(1));
    // The price changes after the line was costed, and the check compares it with the cost of the
    // row already paired: 2.00 against 2.50.
    doc.line(1).each = n("2.00");
    const auto w = cost_price_check(book(), doc, settings, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text, "The unit price this item is being sold at is less than the cost price of 2.50"
                       "  You may wish to check this is correct.   ");
    EXPECT_FALSE(cost_price_check(book(), doc, settings, 2)) << "an unpaired line";
}

TEST_F(SlDocCosts, TheQuantityAvailableToTheDocument) {
    // A new stock row for 4 and a non-stock row for 5; the stored row of 3 holds its own.
    doc.costs_top = 3;
    doc.costs_array[0].scode = a, doc.costs_array[0].qty = Decimal(4);
    doc.costs_array[1].qty = Decimal(5);
    // Quantity and stored quantity are both 3, so this row takes nothing further from the stock:
    // 10 received less the new row's 4 leaves 6.
    doc.costs_array[2].scode = a, doc.costs_array[2].qty = doc.costs_array[2].qty_stored = Decimal(3);
    struct Case {
        int no_stock;
        bool adding;
        int row;
        const char* qty;
        const char* available;
        bool red, mark;
    } cases[] = {
        {2, true, 0, "7", "6.00", true, false},   // 10 less the new row's 4
        {3, true, 0, "7", "6.00", true, true},
        {1, true, 0, "7", "6.00", false, false},
        {3, true, 0, "6", "6.00", false, false},
        {3, false, 1, "7", "10.00", false, false},  // the selected row's own 4 counts as free
    };
    // Being short means asking for more than is available: 7 against 6.00 is short, 6 against 6.00
    // is not. Setting 1 flags nothing, 2 only marks the shortage and 3 marks the quantity as well.
    for (const Case& c : cases) {
        settings.no_stock = c.no_stock;
        doc.new_cost = c.adding;
        const CostAvailability v = check_cost_quantity(book(), doc, settings, c.row, a, n(c.qty));
        EXPECT_TRUE(v.shown);
        EXPECT_EQ(v.text, c.available) << c.no_stock << " " << c.qty;
        EXPECT_EQ(v.short_of_stock, c.red) << c.no_stock << " " << c.qty;
        EXPECT_EQ(v.mark_quantity, c.mark) << c.no_stock << " " << c.qty;
    }
    EXPECT_FALSE(check_cost_quantity(book(), doc, settings, 0, "", n("1")).shown) << "a non-stock cost";
    const CostAvailability gone = check_cost_quantity(book(), doc, settings, 0, "     XYZ", n("1"));
    EXPECT_TRUE(gone.item_missing);
    EXPECT_FALSE(gone.shown);
}

TEST_F(SlDocCosts, RecostingAtTheValuationMethod) {
    const std::string nothing = item("ZZZ");
    doc.costs_top = 4;
    // A plain pointer counts from 0, so r[0] is cost row 1. The top is set by hand to 4 to bring
    // all four rows into use.
    CostLine* r = doc.costs_array.data();
    r[0] = {.qty = Decimal(4), .each = n("9"), .value = n("36"), .scode = a, .each_stored = n("9"), .cmeth = "C"};
    r[1] = {.qty = Decimal(2), .each = n("1"), .value = n("2"), .scode = nothing};
    r[2] = {.qty = Decimal(5), .desc = "Carriage", .each = n("1.20"), .value = n("6.00")};
    r[3] = {.qty = Decimal(-2), .each = n("1"), .value = n("-2"), .scode = b};
    recost(book(), doc);
    EXPECT_EQ(r[0].each, n("2.5"));
    EXPECT_EQ(r[0].value, n("10.00"));
    EXPECT_EQ(r[0].cmeth, "C") << "the trace stays";
    EXPECT_EQ(r[0].each_stored, n("9")) << "and the initial cost each";
    EXPECT_TRUE(r[1].each.is_zero() && r[1].value.is_zero()) << "no cost found";
    EXPECT_EQ(r[2].value, n("6.00")) << "a non-stock cost keeps its value";
    EXPECT_EQ(r[3].each, n("4"));
    EXPECT_EQ(r[3].value, n("-8.00")) << "a returned quantity's cost is negative";
    // The total takes in every row: 10.00 + 0.00 + 6.00 - 8.00 = 8.00.
    EXPECT_EQ(doc.cost, n("8.00"));
}

TEST_F(SlDocCosts, SavingRewritesTheCostLinesInsideTheSavesTransaction) {
    const std::string code = saved_document({{a, "2", "2.50", "6"}, {b, "1", "4.00", "9"}});
    table("so_tc").append({{data::so_tc::tc_icode, Value("SO000001")}, {data::so_tc::tc_qty_inv, Value(n("1"))}});
    doc = loaded(code);
    ASSERT_EQ(doc.costs_top, 2);
    cost_row(doc, 1).each = n("2.75");  // typed over on a proforma
    cost_row(doc, 1).value = n("5.50");
    cost_row(doc, 2).so_line = "SO000001";
    doc.costs_top = 4;
    // The cost each equals the initial one, so the row doesn't count as edited and gains no S. Its
    // order line SO000404 is not among those added to so_tc, and the save must still go through.
    cost_row(doc, 3) = {.qty = Decimal(1), .desc = "Carriage", .each = n("999999999999"),
                        .value = n("12.00"), .so_line = "SO000404", .each_stored = n("999999999999")};
    cost_row(doc, 4) = {.qty = Decimal(3), .desc = "Fitting", .each = n("2"), .value = n("6.00"),
                        .so_line = "SO000002", .each_stored = n("2")};
    // The second order line is held by another user: it is left as it is.
    table("so_tc").append({{data::so_tc::tc_icode, Value("SO000002")}, {data::so_tc::tc_qty_inv, Value(n("1"))}});
    // The lock needs a session of its own to count as another user's. It is held until after the
    // posting save, so that save meets a locked record.
    db::DataSession other(environment());
    db::Cursor& held = other.open("so_tc");
    held.set_order(data::so_tc::by_line);
    ASSERT_TRUE(held.seek_exact("SO000002") && held.lock_record());
    db::Cursor& th = table("sl_th");
    th.set_order(data::sl_th::by_code);
    ASSERT_TRUE(th.seek_exact(code));

    const std::string before = snapshot();
    EXPECT_THROW(cost_save(book(), doc, true), std::logic_error);
    EXPECT_EQ(snapshot(), before) << "nothing is written outside a transaction";

    {
        db::Transaction t(th.database());
        cost_save(book(), doc, true);
        t.commit();
    }
    EXPECT_EQ(stored_costs(code), (std::vector<std::string>{"0 1.00 999999999999.0000 12.00", "0 3.00 2.0000 6.00",
                                                            "1 2.00 2.7500 5.50 IS", "2 1.00 4.0000 4.00 I"}))
        << "the edited cost gains S; a cost its field holds is kept whole";
    th.refresh();
    // The header takes the sum of the four rows as saved: 5.50 + 4.00 + 12.00 + 6.00 = 27.50.
    EXPECT_EQ(th.number(data::sl_th::th_cost), n("27.50"));
    db::Cursor& so = table("so_tc");
    so.set_order(data::so_tc::by_line);
    ASSERT_TRUE(so.seek_exact("SO000001"));
    EXPECT_EQ(so.number(data::so_tc::tc_qty_inv), n("2.00")) << "the linked sales-order line is invoiced once more";
    // Reads the record again, so that the check sees what is stored now and not what this cursor
    // read before the save.
    held.refresh();
    EXPECT_EQ(held.number(data::so_tc::tc_qty_inv), n("1.00")) << "a held order line is skipped";
    held.unlock_record();

    // Saved again without posting: same rows, no further S, the order line left alone.
    {
        db::Transaction t(th.database());
        // With false nothing is posted, so the order line stays at 2.00. The count of four shows
        // that the old rows were replaced and not added to, and the trace must stay "IS" and not
        // grow to "ISS".
        cost_save(book(), doc, false);
        t.commit();
    }
    EXPECT_EQ(stored_costs(code).at(2), "1 2.00 2.7500 5.50 IS");
    EXPECT_EQ(stored_costs(code).size(), 4u);
    so.refresh();
    EXPECT_EQ(so.number(data::so_tc::tc_qty_inv), n("2.00"));
}

TEST_F(SlDocCosts, ShowingAndCostingAStoredDocumentWritesNothing) {
    const std::string code = saved_document({{a, "2", "2.50", "6"}, {b, "3", "4.00", "9"}});
    const std::string before = snapshot();
    doc = loaded(code);
    // Costs every line again although the load already brought in its cost rows; the lines keep
    // their pairing, so the total is still 2 x 2.50 + 3 x 4.00 = 17.00.
    for (int line = 1; line <= doc.invoice_top; ++line) cost(line);
    recost(book(), doc);
    check_cost_quantity(book(), doc, settings, 1, a, n("2"));
    totals(book(), doc, settings, totals_parties(book(), terms, doc));
    EXPECT_EQ(doc.cost, n("17.00"));
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace acc::sales
