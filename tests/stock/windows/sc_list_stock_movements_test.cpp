// The stock movement list: its filters as a table (dates newest first, a type, an account,
// a manufacturer, a range that ends before it begins), the row's columns and values, the
// screens read one at a time, the buttons a row enables and opens, and Print List and the
// spreadsheet at both widths.
#include <gtest/gtest.h>

#include "frame/report/report_delivery.h"
#include "frame/report/report_run.h"
#include "frame/window/input_flags.h"
#include "stock/sc_movement_list.h"
#include "support/recorded_openings.h"
#include "support/stock_windows_fixture.h"

namespace acc::stock::testing {
namespace {

using forms::Form;
using nominal::testing::d;
namespace sc_mo = data::sc_mo;

// The fixture posts its own stock movements through the stock routines and then drives the real
// window, so a test compares what the list shows with the movement codes that posting returned.
// SetUp makes the accounts, codes and items; move() posts one movement, and movements() posts a
// fixed set of seven. The other helpers read rows, pick rows and find report devices. A test that
// posts its own movements can leave movements() out, and the members it fills then stay empty.
class MovementList : public StockWindowTest {
protected:
    // The base set-up has to come first: pl_ac is appended to below without being created here,
    // while sl_ac is created here.
    void SetUp() override {
        StockWindowTest::SetUp();
        create("sl_ac");
        // With zeros throughout, this user can open both ledgers' account windows. The rows test
        // later changes one character to take that right away.
        change([&](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
        // An account has two codes. The one padded on the left to eight characters is the key that
        // movements and sc_mc carry; the other, such as BOLTCO, is what a user types and what the
        // list's account column shows.
        table("pl_ac").append({{"ac_acode", Value("      S1")}, {"ac_accno", Value("BOLTCO")}, {"ac_name", Value("Bolt Co")}});
        table("pl_ac").append({{"ac_acode", Value("      S2")}, {"ac_accno", Value("NUTCO")}, {"ac_name", Value("Nut Co")}});
        table("sl_ac").append({{"ac_acode", Value("      C1")}, {"ac_accno", Value("SHOP")}, {"ac_name", Value("The Shop")}});
        // The adjustment in movements() carries DAMAGE as its code, so this description is the
        // reason expected in the type column when adjustments are listed alone.
        code("K", "DAMAGE", "Damaged in transit", adjustments);
        code("M", "ACME", "Acme Fixings");
        // Each opening is noted in opened as the window's name, then a bar and its argument if it
        // has one. Both numbered forms of the account and item windows are recorded, so the tests
        // don't depend on which form is chosen.
        acc::testing::record_openings(registry, opened,
                                      {"sc_movement_details", "sl_account_details_1", "sl_account_details_2",
                                       "pl_account_details_1", "pl_account_details_2", "sc_stock_details_1",
                                       "sc_stock_details_2"});
        bolt = add_item("BOLT");
        nut = add_item("NUT");
        // The manufacturer filter reaches a movement through its item, so ACME selects the sale of
        // BOLT to a customer as well as its receipt from the supplier.
        table("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value("      S1")}, {"mc_mcode", Value("B-1")},
                               {"mc_manf", Value("ACME")}});
        table("sc_mc").append({{"mc_scode", Value(nut)}, {"mc_acode", Value("      S2")}, {"mc_mcode", Value("N-1")},
                               {"mc_manf", Value("OTHER")}});
    }
    // Posts one movement and returns its code with its padding intact, as choose() and seek_exact
    // need it. The quantity is given as positive; the type decides whether stock comes in or goes
    // out.
    std::string move(const std::string& item, int type, const char* qty, Date on, const std::string& acode = "",
                     int source = 0) {
        StockMove m;
        m.cscode = item;
        m.type = type;
        m.quantity = Decimal::parse(qty);
        m.cost_price = Decimal(4);
        m.sell_price = Decimal(10);
        m.code = acode;
        m.date = on;
        m.skip_mc_update = true;
        // These three types go through sc_put_stock and every other type through sc_stock_out, so
        // an adjustment made here adds stock.
        const bool in = type == received_from_supplier || type == returned_from_job || type == adjustment;
        const std::string mref = (in ? sc_put_stock(book(), m) : sc_stock_out(book(), m)).value();
        // Sales types are also passed to the sales figures, where stock coming in counts as a
        // negative quantity.
        if (is_sales_type(type)) sc_stock_sales(book(), item, on, in ? -m.quantity : m.quantity, Decimal(0), Decimal(0));
        if (source != 0) {
            // The source is written onto the record after posting. The order by movement code must
            // be set before the seek, which looks the key up in the current order.
            table("sc_mo").set_order(sc_mo::by_mref);
            EXPECT_TRUE(table("sc_mo").seek_exact(mref));
            table("sc_mo").replace(sc_mo::mo_source, Value(Decimal(source)));
        }
        return mref;
    }
    // The book of the tests: a receipt, a sale, an adjustment, stock booked out to an
    // order and back from a job, a counter sale, and a receipt the month before.
    void movements() {
        // This receipt falls on the last day of February, so a range starting on 1 March leaves it
        // out. Of the two movements on 3 March, booked is posted after adjusted, so it has the
        // later code and is listed first. The last sale has no account code.
        before = move(nut, received_from_supplier, "8", d(2025, 2, 28), "      S2");
        receipt = move(bolt, received_from_supplier, "3", d(2025, 3, 1), "      S1");
        sale = move(bolt, sold, "3", d(2025, 3, 2), "      C1");
        adjusted = move(nut, adjustment, "5", d(2025, 3, 3), "DAMAGE");
        booked = move(nut, sold, "1", d(2025, 3, 3), "      C1", 8);
        job = move(nut, returned_from_job, "1", d(2025, 3, 4), "JOB1");
        counter = move(nut, sold, "1", d(2025, 3, 14));
    }
    Form& open_list() { return open("sc_list_stock_movements"); }
    // From goes in before To, because entering a To date earlier than the From date brings up a
    // message.
    void dates(Form& f, Date from, Date to) {
        app->set_value_as_user(f["txt_from"], Value(from));
        app->set_value_as_user(f["txt_to"], Value(to));
    }
    // Reads the codes from the key that each row carries, with the padding trimmed. The row
    // reading "No stock movements." has no such key, so tests compare that row as text.
    static std::vector<std::string> mrefs(Form& f) {
        std::vector<std::string> out;
        for (const std::string& r : rows(f, "lst_movements")) out.push_back(text::trim(movement_row_key(r).mref));
        return out;
    }
    // Puts expected codes in the form mrefs() returns; move() gives them padded, and the two would
    // not compare equal.
    static std::vector<std::string> trimmed(std::initializer_list<std::string> v) {
        std::vector<std::string> out;
        for (const std::string& s : v) out.push_back(text::trim(s));
        return out;
    }
    // Takes the code as move() returned it, since the comparison here is untrimmed. List rows
    // count from 1, hence the added one. The click that follows lets the window act on the
    // selection; a code that isn't listed selects nothing, yet the click is still sent.
    void choose(Form& f, const std::string& mref) {
        const auto r = rows(f, "lst_movements");
        for (size_t i = 0; i < r.size(); ++i)
            if (movement_row_key(r[i]).mref == mref) app->select_row(f.get<forms::ListBox>("lst_movements"), static_cast<int>(i) + 1);
        app->click(f["lst_movements"]);
    }
    // Finds a device's position, counted from 1, which is the answer the report selection window
    // expects. The device list is loaded first. ADD_FAILURE is used because gtest's fatal
    // assertions can't be used in a function that returns a value; the 0 returned matches no
    // device.
    int device(const char* code) {
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == code) return i;
        ADD_FAILURE() << "no device " << code;
        return 0;
    }

    std::string bolt, nut, before, receipt, sale, adjusted, booked, job, counter;
    std::vector<std::string> opened;
};

// All the cases run in one open window, so each must replace whatever the case before it left in
// the fields.
TEST_F(MovementList, FiltersChooseTheMovementsNewestFirst) {
    movements();
    struct Case {
        const char* what;
        int choice;          // 1 all, n + 1 type n
        Date from, to;
        const char* account;  // typed into the account field
        const char* maker;    // typed into the manufacturer field
        std::vector<std::string> listed;
        std::string account_name, maker_desc;
    };
    // Choice 4 is type 3, receipts, and choice 10 is type 9, returns from a job. The counter sale
    // is missing from the one customer's sales because it has no account.
    const Case cases[] = {
        {"March, every type", 1, d(2025, 3, 1), d(2025, 3, 31), "", "",
         trimmed({counter, job, booked, adjusted, sale, receipt}), "", ""},
        {"down to and including the From date", 1, d(2025, 3, 3), d(2025, 3, 14), "", "",
         trimmed({counter, job, booked, adjusted}), "", ""},
        {"returned from job only", 10, d(2025, 1, 1), d(2025, 3, 31), "", "", trimmed({job}), "", ""},
        {"one supplier's receipts", 4, d(2025, 1, 1), d(2025, 3, 31), "BOLTCO", "", trimmed({receipt}), "Bolt Co", ""},
        {"an unknown supplier lists them all", 4, d(2025, 1, 1), d(2025, 3, 31), "NOBODY", "",
         trimmed({receipt, before}), "[not found?]", ""},
        {"one customer's sales", 2, d(2025, 1, 1), d(2025, 3, 31), "SHOP", "", trimmed({booked, sale}), "The Shop", ""},
        {"the items of one manufacturer", 1, d(2025, 1, 1), d(2025, 3, 31), "", "ACME", trimmed({sale, receipt}), "",
         "Acme Fixings"},
        {"an unknown manufacturer still filters", 1, d(2025, 1, 1), d(2025, 3, 31), "", "NOSUCH", {"No stock movements."},
         "", "[not found?]"},
    };
    Form& f = open_list();
    EXPECT_EQ(f.caption(), "Stock Control  -  List Stock Movements");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        app->choose_item(f.get<forms::ComboBox>("cbo_type"), Value(int64_t{k.choice}));
        dates(f, k.from, k.to);
        // An account is typed only where the case has one. Choosing a type empties the field, so
        // BOLTCO or SHOP doesn't carry over into a later case. The manufacturer is typed every
        // time, even when empty, to clear the previous one.
        if (*k.account) app->set_value_as_user(f["txt_account"], Value(std::string(k.account)));
        app->set_value_as_user(f["txt_manf"], Value(std::string(k.maker)));
        EXPECT_EQ(label(f, "lbl_account_name"), k.account_name);
        EXPECT_EQ(label(f, "lbl_manf_desc"), k.maker_desc);
        app->click(f["cmd_load"]);
        // An empty result is one row of text rather than no rows, so it is told apart here before
        // any row key is read.
        if (k.listed.size() == 1 && k.listed[0] == "No stock movements.") {
            EXPECT_EQ(rows(f, "lst_movements"), k.listed);
            EXPECT_FALSE(f["cmd_print"].enabled());
        } else {
            EXPECT_EQ(mrefs(f), k.listed);
            EXPECT_TRUE(f["cmd_print"].enabled());
        }
    }
    // The account field is open for the ledger types only, its caption naming the ledger.
    for (auto [choice, caption, open] : {std::tuple{1, "Supplier/Customer", false}, std::tuple{3, "Customer", true},
                                         std::tuple{5, "Supplier", true}, std::tuple{6, "Supplier/Customer", false}}) {
        app->choose_item(f.get<forms::ComboBox>("cbo_type"), Value(int64_t{choice}));
        EXPECT_EQ(label(f, "lbl_account"), caption);
        EXPECT_EQ(f.get<forms::TextBox>("txt_account").read_only(), !open);
        EXPECT_EQ(f["cmd_account"].enabled(), open);
        EXPECT_EQ(text_of(f["txt_account"].value()), "");
    }
    // A To date before the From date is told and lists nothing.
    app->choose_item(f.get<forms::ComboBox>("cbo_type"), Value(int64_t{1}));
    // The last case left NOSUCH in this field, and that alone would empty the list. It is cleared
    // so that the dates are the only reason nothing is listed.
    app->set_value_as_user(f["txt_manf"], Value(std::string()));
    app->set_value_as_user(f["txt_from"], Value(d(2025, 3, 10)));
    // The answer is queued before the date is typed, because the message comes up while the field
    // is being set.
    ui.answer_next(forms::Answer::Ok);
    app->set_value_as_user(f["txt_to"], Value(d(2025, 3, 1)));
    EXPECT_EQ(ui.last_message()->message.text, "The 'to' date must be the same or later than the 'From' date.  ");
    EXPECT_EQ(ui.last_message()->message.title, "Invalid input");
    EXPECT_EQ(f["txt_to"].back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    // 1 March 2025 is a Saturday: the day shown belongs to the refused date, which stays in the
    // field under the mandatory colour.
    EXPECT_EQ(label(f, "lbl_to_day"), "Saturday");
    app->click(f["cmd_load"]);
    EXPECT_EQ(rows(f, "lst_movements"), std::vector<std::string>{"No stock movements."});
    EXPECT_FALSE(f["cmd_details"].enabled());
}

TEST_F(MovementList, RowsShowValuesTypesAndAccountsAndOpenWhatTheyName) {
    movements();
    Form& f = open_list();
    dates(f, d(2025, 3, 1), d(2025, 3, 31));
    app->click(f["cmd_load"]);
    const std::vector<std::string> r = rows(f, "lst_movements");
    // Newest first, the rows are counter, job, booked, adjusted, sale and receipt. The checks
    // below index them by these positions, so a wrong count must stop the test here.
    ASSERT_EQ(r.size(), 6u);
    const auto visible = [](const std::string& row) { return row.substr(0, movement_list::row_width); };
    // A sale of 3 at 10.00 per 1 and a receipt of 3 at 4.00 per 1.
    EXPECT_EQ(visible(r[4]), text::pad_right("02/03/25 BOLT                Widget BOLT                        SHOP    "
                                             "Sold to custo     -3.00             10.0000             30.00  Sale",
                                             142));
    EXPECT_EQ(visible(r[5]), text::pad_right("01/03/25 BOLT                Widget BOLT                        BOLTCO  "
                                             "Received from      3.00              4.0000             12.00  Cost",
                                             142));
    // Past the visible 142 characters the row carries its key: the item code, the movement code,
    // the account code padded to eight, and a final 1.
    EXPECT_EQ(r[4].substr(142), bolt + sale + "      C11");
    // The type column starts at 72 and is 13 wide, so longer names are cut, as in "Sold to custo".
    const auto type_column = [](const std::string& row) { return row.substr(72, 13); };
    EXPECT_EQ(type_column(r[0]), "Sold to custo");  // the counter sale, without an account
    EXPECT_EQ(r[0].substr(64, 8), std::string(8, ' '));
    EXPECT_EQ(type_column(r[1]), "Returned from");
    // This movement was posted as sold, like the counter sale; the source of 8 written onto it is
    // what makes it read as booked out.
    EXPECT_EQ(type_column(r[2]), "Booked out   ");
    EXPECT_EQ(type_column(r[3]), "Adjustment   ");
    // The adjustments alone show their reason.
    app->choose_item(f.get<forms::ComboBox>("cbo_type"), Value(int64_t{6}));
    app->click(f["cmd_load"]);
    ASSERT_EQ(rows(f, "lst_movements").size(), 1u);
    EXPECT_EQ(type_column(rows(f, "lst_movements")[0]), "Damaged in tr");

    // A row enables its buttons; the counter sale opens the customer window with no account.
    app->choose_item(f.get<forms::ComboBox>("cbo_type"), Value(int64_t{1}));
    // Loading again drops the selection, so the buttons stay disabled until a row is clicked.
    app->click(f["cmd_load"]);
    EXPECT_FALSE(f["cmd_details"].enabled());
    choose(f, counter);
    ASSERT_TRUE(f["cmd_details"].enabled());
    ASSERT_TRUE(f["cmd_account_details"].enabled());
    app->click(f["cmd_account_details"]);
    app->dbl_click(f["lst_movements"]);
    choose(f, receipt);
    app->click(f["cmd_account_details"]);
    app->click(f["cmd_item"]);
    // The four openings, in order: the counter sale's account, its details by double click, the
    // receipt's account, and the receipt's item.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0].substr(0, 19), "sl_account_details_");
    // Twenty characters are the window's name with its final digit and nothing after it, which
    // shows that no account was passed.
    EXPECT_EQ(opened[0].size(), 20u);
    EXPECT_EQ(opened[1], "sc_movement_details|" + text::trim(counter));
    EXPECT_EQ(opened[2].substr(20), "|S1");
    EXPECT_EQ(opened[3].substr(18), "|" + text::trim(bolt));
    // Neither account window opens for a user without the ledger's rights, nor for an adjustment.
    change([&](frame::CompanyContext& c) { c.user_profile[3] = '3'; });
    // The row is clicked again after the profile changes, so that the button is set under the new
    // rights.
    choose(f, receipt);
    EXPECT_FALSE(f["cmd_account_details"].enabled());
    choose(f, adjusted);
    EXPECT_FALSE(f["cmd_account_details"].enabled());
    EXPECT_TRUE(f["cmd_item"].enabled());
}

// A screen's rows are made from the fields as they are read, the printed ones from the
// walk's lines: the two agree for every filter, with a customer gone from the ledger and
// a description whose characters take more than a byte each.
TEST_F(MovementList, ScreenRowsAreThePrintedRowsWhateverTheFilter) {
    // The two ways of making a row are compared whole, hidden key included, and the row counts
    // keep two empty lists from passing as agreement.
    movements();
    // No customer C9 exists in sl_ac, so the account column of this row shows a question mark.
    const std::string lost = move(bolt, sold, "2", d(2025, 3, 5), "      C9");
    const std::string accented = "Écrou à œil — acier zingué, boîte de cent";
    table("sc_mo").set_order(sc_mo::by_mref);
    ASSERT_TRUE(table("sc_mo").seek_exact(sale));
    // The description is changed on the movement record itself, so the row must show this text and
    // not the item's description.
    table("sc_mo").replace(sc_mo::mo_desc, Value(accented));
    const struct {
        const char* what;
        MovementFilter filter;
        size_t rows;
    } cases[] = {
        {"every movement", {.from = d(2025, 2, 1), .to = d(2025, 3, 31)}, 8},
        {"one customer", {.from = d(2025, 2, 1), .to = d(2025, 3, 31), .acode = "      C1"}, 2},
        {"a customer gone", {.from = d(2025, 2, 1), .to = d(2025, 3, 31), .acode = "      C9"}, 1},
        {"one manufacturer", {.from = d(2025, 2, 1), .to = d(2025, 3, 31), .manufacturer = "ACME"}, 3},
        {"one type", {.from = d(2025, 3, 1), .to = d(2025, 3, 31), .type = sold}, 4},
    };
    // The counts follow from eight postings, seven from movements() and the lost sale. ACME gives
    // the three BOLT movements: receipt, sale and lost. The sold type gives sale, booked, counter
    // and lost.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A page of 20 is larger than the longest case, so a single read returns the whole list
        // for comparison.
        MovementPages pages(20);
        pages.reset(c.filter);
        const std::vector<std::string> screen = pages.read(book(), 0);
        std::vector<std::string> printed;
        sc_movement_walk(book(), c.filter, [&](const MovementLine& l) {
            printed.push_back(movement_list_row(book(), l));
            return true;
        });
        EXPECT_EQ(screen.size(), c.rows);
        EXPECT_EQ(screen, printed);
        for (const std::string& r : screen) {
            const MovementRowKey k = movement_row_key(r);
            if (k.mref == lost) {
                EXPECT_EQ(r.substr(64, 8), "?       ");
            }
            if (k.mref == sale) {
                // This row is searched rather than cut at a fixed offset, because accented
                // characters take more than one byte and shift the columns after the description.
                EXPECT_NE(r.find(text::left(accented, 35) + "SHOP    Sold to custo"), std::string::npos);
            }
        }
    }
}

TEST_F(MovementList, ScreensAreReadOneAtATimeAndPrintListReadsTheWholeRange) {
    // The 25 receipts fall on 1 to 10 March in turn, three on each of the first five days and two
    // on each of the rest, so the order within a day is tested too.
    for (int i = 0; i < 25; ++i) move(bolt, received_from_supplier, "1", d(2025, 3, 1 + i % 10), "      S1");
    Form& f = open_list();
    dates(f, d(2025, 3, 1), d(2025, 3, 31));
    app->click(f["cmd_load"]);
    const std::vector<std::string> first = mrefs(f);
    // A screen holds 20 rows, which leaves 5 for the second.
    ASSERT_EQ(first.size(), 20u);
    EXPECT_FALSE(f["cmd_page_up"].enabled());
    ASSERT_TRUE(f["cmd_page_down"].enabled());
    app->click(f["cmd_page_down"]);
    const std::vector<std::string> second = mrefs(f);
    ASSERT_EQ(second.size(), 5u);
    EXPECT_FALSE(f["cmd_page_down"].enabled());
    // Newest date first, the later code first within a day.
    std::vector<std::string> all = first;
    all.insert(all.end(), second.begin(), second.end());
    db::DataSession s(environment());
    db::Cursor& mo = s.open("sc_mo");
    std::vector<std::pair<std::string, std::string>> keyed;
    for (const std::string& m : all) {
        // mrefs() trimmed the codes, so they are padded back to eight to match the stored key. The
        // equal width also lets them sort correctly as text.
        mo.set_order(sc_mo::by_mref);
        ASSERT_TRUE(mo.seek_exact(text::pad_left(m, 8)));
        keyed.emplace_back(mo.date(sc_mo::mo_date).dtos(), text::pad_left(m, 8));
    }
    // Read backwards, the date and code pairs must rise, which means the list itself falls by date
    // and then by code.
    EXPECT_TRUE(std::is_sorted(keyed.rbegin(), keyed.rend()));
    // One supplier's screens are the same screens, another supplier's receipts between
    // them passed over.
    for (int i = 0; i < 3; ++i) move(nut, received_from_supplier, "1", d(2025, 3, 2 + i * 4), "      S2");
    // The NUT receipts just posted are dated 2, 6 and 10 March, among the rows of both screens.
    // The type is chosen before the account is typed, because choosing it empties the account
    // field.
    app->choose_item(f.get<forms::ComboBox>("cbo_type"), Value(int64_t{4}));
    app->set_value_as_user(f["txt_account"], Value(std::string("BOLTCO")));
    app->click(f["cmd_load"]);
    // The first screen still has the same 20 rows, so a screen is filled with matching movements
    // and not just with the next 20 records.
    EXPECT_EQ(mrefs(f), first);
    app->click(f["cmd_page_down"]);
    EXPECT_EQ(mrefs(f), second);
    EXPECT_FALSE(f["cmd_page_down"].enabled());
    app->click(f["cmd_page_up"]);
    EXPECT_EQ(mrefs(f), first);

    // Print List: every row, cut to 96 characters while narrow, whole once widened.
    std::vector<std::string> printed;
    // Delivery to the printer is replaced by a function that keeps the text lines. It clears the
    // earlier result, so each print is counted alone.
    frame::report_engine(*app).delivery.print = [&](output::TextPages& pages, const std::string&) {
        const output::TextDocument doc = output::whole_document(pages);
        printed.clear();
        // Only movement lines are kept: the item column, 20 characters from position 9, must read
        // BOLT, which drops headings and blank lines.
        for (const auto& p : doc.pages)
            for (const std::string& l : p.lines)
                if (l.size() > 20 && text::trim(l.substr(9, 20)) == "BOLT") printed.push_back(l);
        return true;
    };
    ui.answer_modal("app_print_select_report", Value(device(frame::device::print)));
    app->click(f["cmd_print"]);
    // All 25 receipts are printed although the window shows a screen of 20.
    ASSERT_EQ(printed.size(), 25u);
    EXPECT_EQ(text::rtrim(printed[0]).size(), 95u);  // the quantity ends at 95; the value each is cut
    app->click(f["cmd_widen"]);
    EXPECT_EQ(f.get<forms::Button>("cmd_widen").caption(), "<");
    ui.answer_modal("app_print_select_report", Value(device(frame::device::print)));
    app->click(f["cmd_print"]);
    ASSERT_EQ(printed.size(), 25u);
    // In the full row the value type starts at 135, far past the narrow cut, so finding it shows
    // that the whole row was printed.
    EXPECT_EQ(text::rtrim(printed[0]).substr(135), "Cost");

    // The spreadsheet: the filter lines, the heading and one line per movement.
    output::Sheet got;
    frame::SheetFormats formats;
    // The sheet and its formats are copied out, so they can be checked after the print has
    // finished.
    frame::report_engine(*app).delivery.xlsx_file = [&](const output::Sheet& sh, const frame::SheetFormats& fm,
                                                        const std::string&) {
        got = sh;
        formats = fm;
        return true;
    };
    app->choose_item(f.get<forms::ComboBox>("cbo_type"), Value(int64_t{4}));
    app->set_value_as_user(f["txt_account"], Value(std::string("BOLTCO")));
    app->click(f["cmd_load"]);
    ui.answer_modal("app_print_select_report", Value(device(frame::device::spreadsheet)));
    app->click(f["cmd_print"]);
    EXPECT_EQ(app->report.spreadsheet, 0);
    // Four rows come before the movements, with the heading at index 3, and 25 movements follow: 4
    // + 25 = 29.
    ASSERT_EQ(got.rows.size(), 29u);
    EXPECT_EQ(got.rows[0][0].text(), "Movement types:");
    EXPECT_EQ(got.rows[0][2].text(), "Received from");
    EXPECT_EQ(got.rows[1][0].text(), "Supplier:");
    EXPECT_EQ(got.rows[1][2].text(), "BOLTCO");
    EXPECT_EQ(got.rows[1][3].text(), "Bolt Co");
    EXPECT_EQ(got.rows[3][0].text(), "Date");
    EXPECT_EQ(got.rows[3][8].text(), "ValType");
    EXPECT_EQ(got.rows[4][1].text(), "BOLT");
    EXPECT_EQ(got.rows[4][3].text(), "BOLTCO");
    // Quantity and price are held as numbers in the sheet, not as the padded text of the list.
    EXPECT_EQ(got.rows[4][5].number(), Decimal(1));
    EXPECT_EQ(got.rows[4][6].number(), Decimal(4));
    // The formats are indexed by sheet row and then column, so the first movement's entry must
    // exist before its price column is read.
    ASSERT_GT(formats.size(), 4u);
    EXPECT_EQ(formats[4].at(6), "D4");
    EXPECT_EQ(got.rows[4][8].text(), "Cost");
}

}  // namespace
}  // namespace acc::stock::testing
