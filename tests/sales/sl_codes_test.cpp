// Customer codes, turnover, disputes carried to an edited transaction, the aged-debt block,
// kind names, price bands and the customer's own document layouts.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "sales/sl_codes.h"
#include "data/tables_sl.h"
#include "support/nominal_fixture.h"
#include "platform/sys/text.h"

namespace acc::sales {
namespace {

namespace TH = data::sl_th;

// Customers and their items as the ledger holds them; nothing here posts.
class CodesTest : public nominal::testing::NominalBookTest {
protected:
    // The base set-up runs first because customer() writes through the data session that the
    // fixture gets from it. The three customers are added in a fixed order, so cash, terms and
    // internal hold the codes 1, 2 and 3, each padded to eight characters.
    void SetUp() override {
        NominalBookTest::SetUp();
        for (const char* t : {"sl_ac", "sl_th", "sl_to", "ac_dt"}) create(t);
        cash = customer("CASH");
        terms = customer("TERMS");
        internal = customer("INTERNAL");
    }
    // Returns the internal code, not the visible one: the first call gives seven blanks and "1".
    // Lookups compare whole codes, so the padding is part of the value.
    std::string customer(const std::string& accno) {
        const std::string acode = text::pad_left(std::to_string(++customers_), 8);
        table("sl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}});
        return acode;
    }
    // A current item of a customer as the ledger holds it.
    std::string item(const std::string& acode, Date tdate, Date pdate, const char* ostdg, const char* hist = "C",
                     const char* dispute = "N") {
        const std::string code = text::pad_left(std::to_string(++items_), 8);
        // Value and outstanding amount are both set from ostdg, so these items are unallocated.
        // The type stays 1 even when the amount is negative, so the tests built on them depend on
        // amounts, dates and flags.
        table("sl_th").append({{TH::th_tcode, Value(code)}, {TH::th_acode, Value(acode)}, {TH::th_hist, Value(hist)},
                               {TH::th_type, Value(Decimal(1))}, {TH::th_tdate, Value(tdate)},
                               {TH::th_pdate, Value(pdate)}, {TH::th_ostdg, Value(Decimal::parse(ostdg))},
                               {TH::th_value, Value(Decimal::parse(ostdg))}, {TH::th_dispute, Value(dispute)}});
        return code;
    }
    // Opens a table on first use and hands back the same cursor afterwards, so the helpers can be
    // called in any order.
    db::Cursor& table(const std::string& code) { return ds->is_open(code) ? ds->get(code) : ds->open(code); }
    static Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }
    std::string cash, terms, internal;
    // Customers and items are numbered separately. GoogleTest builds a new fixture for each test,
    // so both counts start again from zero.
    int items_ = 0, customers_ = 0;
};

TEST_F(CodesTest, VisibleAndInternalCodes) {
    // A failed lookup answers with eight blanks rather than an empty string, so callers have to
    // compare with the blank code.
    const std::string none(8, ' ');
    EXPECT_EQ(get_sl_accno(book(), terms), "TERMS   ");
    EXPECT_EQ(get_sl_accno(book(), ""), none);
    EXPECT_EQ(get_sl_accno(book(), "      99"), none);
    // Pickers seek what is typed as a prefix; postings want the whole code.
    EXPECT_EQ(get_sl_acode(book(), "TER"), terms);
    EXPECT_EQ(get_sl_acode(book(), "CASH"), cash);
    EXPECT_EQ(get_sl_acode(book(), "ZZZ"), none);
    EXPECT_EQ(sl_acode_exact(book(), "TER"), none);
    // The exact search trims blanks and ignores case, but the whole code must match: "TER" is too
    // short and "TERMSLONGER" runs past a real code.
    EXPECT_EQ(sl_acode_exact(book(), " terms "), terms);
    EXPECT_EQ(sl_acode_exact(book(), "TERMSLONGER"), none);
}

TEST_F(CodesTest, YearTurnover) {
    table("sl_to").append({{"to_acode", Value(terms)}, {"to_year", Value("2025")}, {"to_value", Value(Decimal::parse("812.40"))}});
    EXPECT_EQ(get_sl_ytd(book(), terms, "2025"), Decimal::parse("812.40"));
    // A year with no row counts as zero turnover, not as an error; so does an empty customer code,
    // even for a year that has a row.
    EXPECT_TRUE(get_sl_ytd(book(), terms, "2024").is_zero());
    EXPECT_TRUE(get_sl_ytd(book(), "", "2025").is_zero());
}

TEST_F(CodesTest, DisputeCarriedToTheNewTransactionKeepsTheOld) {
    const std::string disputed = item(terms, d(2025, 3, 1), d(2025, 3, 31), "100", "C", "Y");
    const std::string plain = item(terms, d(2025, 3, 1), d(2025, 3, 31), "100");
    db::Cursor& dt = table("ac_dt");
    // Both items get a dispute row, so the refusal for the plain one comes from the N flag on the
    // item and not from a lack of rows to copy.
    for (const std::string& t : {disputed, plain})
        dt.append({{"dt_dcode", Value(t)}, {"dt_ledger", Value("S")}, {"dt_type", Value("T")}, {"dt_tcode", Value(t)},
                   {"dt_cdate", Value(d(2025, 3, 2))}});
    const Result<bool> copied = sl_dispute_handler(book(), disputed, "     901");
    // Stops the test here on failure, since the next line reads the value inside the result.
    ASSERT_TRUE(copied.ok());
    EXPECT_TRUE(*copied);
    EXPECT_FALSE(*sl_dispute_handler(book(), plain, "     902"));  // not in dispute: nothing copied
    db::DataSession s(environment());
    db::Cursor& all = s.open("ac_dt");
    // The order must be set before seeking: its key is ledger, type and transaction code, as in
    // "ST" followed by the eight-character code.
    all.set_order(data::ac_dt::by_transaction);
    EXPECT_TRUE(all.seek_exact("ST" + disputed));
    EXPECT_TRUE(all.seek_exact("ST     901"));
    EXPECT_EQ(all.text("dt_dcode"), disputed);  // the same dispute, linked to both codes
    EXPECT_EQ(all.date("dt_cdate"), d(2025, 3, 2));
    EXPECT_FALSE(all.seek_exact("ST     902"));
    // Two rows were appended above and one was copied, which makes three; the refused call added
    // none.
    EXPECT_EQ(all.reccount(), 3);
}

TEST_F(CodesTest, AgedDebtBlockAgesAtTheWorkingDate) {
    const Date at = d(2025, 6, 30);
    item(terms, d(2025, 6, 20), d(2025, 7, 20), "100");            // current, not due
    item(terms, d(2025, 5, 16), d(2025, 5, 16), "-50");            // 45 days: over 30, overdue
    // Age runs from the transaction date, not the due date: 16 April to 30 June is 75 days, while
    // 16 May would give 45 and the over 30 line.
    item(terms, d(2025, 4, 16), d(2025, 5, 16), "200", "C", "Y");  // over 60, overdue but disputed
    item(terms, d(2025, 3, 2), d(2025, 4, 1), "1300.25");          // over 90, overdue
    item(terms, d(2025, 3, 2), d(2025, 4, 1), "999", "H");         // paid: not current
    item(cash, d(2025, 3, 2), d(2025, 4, 1), "777");               // another customer
    // Amounts are right-aligned in 18 characters. After a 12-character label the first column ends
    // at 30, which is where 22 blanks plus "Balances" end too.
    const auto f = [](const char* s) { return text::pad_left(s, 18); };
    const std::string crlf = "\r\n";
    // The balance total is 100 - 50 + 200 + 1300.25 = 1550.25. Overdue leaves out the item not yet
    // due and the disputed 200, giving -50 + 1300.25 = 1250.25.
    EXPECT_EQ(get_sl_aged_debt_string(book(), terms, at, 1),
              std::string(22, ' ') + "Balances" + std::string(10, ' ') + "Over Due" + crlf +
                  "Current     " + f("100.00") + f("0.00") + crlf + "Over 30 days" + f("-50.00") + f("-50.00") + crlf +
                  "Over 60 days" + f("200.00") + f("0.00") + crlf + "Over 90 days" + f("1,300.25") + f("1,300.25") +
                  crlf + "Total Ostdg " + f("1,550.25") + f("1,250.25") + crlf);
    EXPECT_EQ(get_sl_aged_debt_string(book(), terms, at, 2),
              std::string(22, ' ') + "Balances" + crlf + "Current     " + f("100.00") + crlf + "Over 30 days" +
                  f("-50.00") + crlf + "Over 60 days" + f("200.00") + crlf + "Over 90 days" + f("1,300.25") + crlf +
                  "Total Ostdg " + f("1,550.25") + crlf);
    EXPECT_EQ(get_sl_aged_debt_string(book(), terms, at, 3),
              "Total Outstanding: " + f("1,550.25") + crlf + "Total Overdue:     " + f("1,250.25") + crlf);
    // An unknown layout number falls back to layout 1.
    EXPECT_EQ(get_sl_aged_debt_string(book(), terms, at, 7), get_sl_aged_debt_string(book(), terms, at, 1));
    // Items that cancel out give no block in layout 3, overdue or not; no overdue line
    // when nothing is overdue.
    item(internal, d(2025, 3, 2), d(2025, 4, 1), "50");
    item(internal, d(2025, 3, 2), d(2025, 4, 1), "-50");
    EXPECT_EQ(get_sl_aged_debt_string(book(), internal, at, 3), "");
    // On 20 March no due date has passed, so the overdue line goes. The total stays at 1,550.25
    // because items dated after the working date still count.
    EXPECT_EQ(get_sl_aged_debt_string(book(), terms, d(2025, 3, 20), 3), "Total Outstanding: " + f("1,550.25") + crlf);
}

TEST_F(CodesTest, KindNamesAndPriceBands) {
    const std::vector<std::string> names = {"Invoice", "Debit Note", "Credit Note", "Payment"};
    EXPECT_EQ(sl_tran_type(names, 1), "Invoice");
    // Kinds are numbered from 1. With a CIS amount the name is cut to seven characters before the
    // suffix, so "Credit Note" becomes "Credit " plus " (CIS)", 13 characters in all.
    EXPECT_EQ(sl_tran_type(names, 3, Decimal::parse("12.5")), "Credit  (CIS)");
    EXPECT_EQ(sl_tran_type(names, 2, Decimal::parse("12.5")), "Debit N (CIS)");
    EXPECT_EQ(sl_tran_type(names, 0), "Unknown?     ");
    EXPECT_EQ(sl_tran_type(names, 15), "Unknown?     ");

    struct Band {
        const char* code;
        bool ok;
    };
    // Blank means no band and is accepted. Otherwise the trimmed code must be a capital letter and
    // one digit in range; "D12" is refused, not shortened to "D1".
    for (const Band& b : {Band{"", true}, {"  ", true}, {"D5", true}, {"M1", true}, {" D1 ", true}, {"d1", false},
                          {"D6", false}, {"D0", false}, {"D", false}, {"D12", false}, {"X1", false}})
        EXPECT_EQ(sl_account_discount_ok(b.code), b.ok) << "'" << b.code << "'";
}

TEST_F(CodesTest, CustomerLayoutSlotByDocumentAndOutput) {
    std::string layouts;  // slot n holds "Lnn  "
    // Each slot is five characters wide, so slot n starts at offset (n - 1) * 5; slot 11 starts at
    // 50.
    for (int n = 1; n <= 23; ++n) layouts += "L" + text::pad_left(std::to_string(n), 2) + "  ";
    struct Case {
        const char* chosen;
        int output;
        const char* device;
        const char* type;
        const char* kind;
        const char* expected;
    };
    // The expected slots fit groups of three per document: print first, devices ending in P
    // second, those ending in H third. Credit notes hold 4 to 6, so EMAILH gives 6. No matching
    // slot gives an empty string, unlike the five blanks for a record that is too short.
    const Case cases[] = {
        {"ABC  ", 0, "VIEWH", "SLI", "I", "ABC  "},  // a layout chosen already stays
        {"", 0, "CLIP", "SLI", "I", "L 3  "},        // output 0 counts as HTML
        {"", 2, "VIEWP", "SLI", "I", "L 2  "},       {"", 2, "PRINT", "SLI", "C", "L 4  "},
        {"", 2, "EMAILH", "SLI", "C", "L 6  "},      {"", 2, "EMAILH", "SLS", "", "L 9  "},
        {"", 2, "FILEP", "SLD", "", "L11  "},        {"", 2, "VIEWT", "SLA", "", "L13  "},
        {"", 2, "EMAILP", "SLP", "", "L17  "},       {"", 2, "VIEWH", "SLE", "", "L21  "},
        {"", 2, "VIEWH", "SLR", "", "L22  "},        {"", 2, "FILEH", "SLF", "", "L23  "},
        {"", 2, "PRINT", "SLR", "", ""},             // receipts have only an HTML slot
        {"", 2, "CLIP", "SLI", "I", ""},             {"", 2, "HP LaserJet", "SLI", "I", ""},
        {"", 2, "VIEWP", "SLI", "D", ""},            {"", 2, "PRINT", "SLI", "", ""},  // debit notes
    };
    for (const Case& c : cases)
        EXPECT_EQ(sl_account_select_default_layout(c.chosen, c.output, c.device, layouts, c.type, c.kind), c.expected)
            << c.device << " " << c.type << c.kind;
    // An old record shorter than the slot: blank, the company's default applies.
    EXPECT_EQ(sl_account_select_default_layout("", 2, "VIEWH", "L 1  ", "SLE", ""), "     ");
}

TEST_F(CodesTest, OpenersChooseTheWindowThatSuitsTheUser) {
    // The basic window needs the first flag set and the second clear; the second flag brings back
    // the full window.
    EXPECT_EQ(sl_account_details_form(true, false), "sl_account_details_basic");
    EXPECT_EQ(sl_account_details_form(true, true), "sl_account_details");
    EXPECT_EQ(sl_account_details_form(false, false), "sl_account_details");
    // The last two arguments pick the suffix: 1024 is below 1280 and gives _1, 1366 is above it
    // and gives _2. The basic choice is made separately from this.
    EXPECT_EQ(sl_invoice_details_form(false, false, 1024, 1280), "sl_invoice_details_1");
    EXPECT_EQ(sl_invoice_details_form(true, false, 1366, 1280), "sl_invoice_details_basic_2");
    EXPECT_EQ(sl_invoice_details_form(true, true, 1366, 1280), "sl_invoice_details_2");
}

}  // namespace
}  // namespace acc::sales
