// The rights of a rights string, and the rights profile editor driven as a supervisor
// would: loading a profile, its coupling and module rules, and the string it saves.
#include <gtest/gtest.h>

#include "access/login_rules.h"
#include "access/rights.h"
#include "support/company_test_fixture.h"

namespace acc::company::testing {
namespace {

using forms::Button;
using forms::ComboBox;
using forms::Form;
using forms::TextBox;

// The fifth character of the profile (index 4) governs the nominal ledger, so putting one digit
// there and leaving the rest at default isolates that area.
TEST(Rights, AccessDigitsAndFlags) {
    struct Case {
        char digit;
        bool open, add, del, view;
    };
    // Access shrinks as the digit rises: '0' opens, adds and deletes, '1' stops deletion, '2'
    // opens for viewing without adding, '3' shuts the area. A blank gives no access, the same as
    // '3'.
    for (Case c : {Case{'0', true, true, true, false}, Case{'1', true, true, false, false},
                   Case{'2', true, false, false, true}, Case{'3', false, false, false, false},
                   Case{' ', false, false, false, false}}) {
        std::string p = default_profile();
        p[4] = c.digit;
        Rights r(p);
        EXPECT_EQ(r.may_open(Area::nominal_ledger), c.open) << c.digit;
        EXPECT_EQ(r.may_add(Area::nominal_ledger), c.add) << c.digit;
        EXPECT_EQ(r.may_delete(Area::nominal_ledger), c.del) << c.digit;
        EXPECT_EQ(r.view_only(Area::nominal_ledger), c.view) << c.digit;
        // The second constructor argument overrides the string: deletion is granted even for '3'
        // and for a blank.
        EXPECT_TRUE(Rights(p, true).may_delete(Area::nominal_ledger));
    }
    // Tillcraft is open in the default string itself. The editor test below shows it shut for a
    // company without that module, so that rule belongs to the editor and not to Rights.
    Rights d(default_profile());
    EXPECT_FALSE(d.may_open(Area::setup));
    EXPECT_FALSE(d.may_open(Area::payroll));
    EXPECT_TRUE(d.may_add(Area::tillcraft));
    EXPECT_TRUE(d.allows(Permission::sales_transaction_edit));
    EXPECT_FALSE(d.allows(Permission::order_authorisation));
    EXPECT_FALSE(d.nominal_cash_only());
    EXPECT_EQ(d.account_creation(), AccountCreation::create_and_set_terms);
    // Credit notes are forbidden only by "N"; the other flags allow only with "Y".
    std::string p(100, ' ');
    // A wholly blank string shows both readings of a missing flag: credit notes stay allowed,
    // while transaction editing and account creation are refused.
    EXPECT_TRUE(Rights(p).allows(Permission::credit_notes));
    EXPECT_FALSE(Rights(p).allows(Permission::sales_transaction_edit));
    EXPECT_EQ(Rights(p).account_creation(), AccountCreation::none);
    // Index 26 holds the credit note flag and index 23 the cash restriction. In the editor these
    // are txt_f27 and txt_f24, because control numbers count from 1.
    p[26] = 'N';
    p[23] = 'Y';
    EXPECT_FALSE(Rights(p).allows(Permission::credit_notes));
    EXPECT_TRUE(Rights(p).nominal_cash_only());
    // The override also lifts restrictions: the 'Y' at index 23 would limit this user to cash, but
    // not when the second argument is true.
    EXPECT_FALSE(Rights(p, true).nominal_cash_only());
    EXPECT_EQ(default_profile().size(), 100u);
}

// Runs the editor against real company and profile records. The base SetUp must run first, as the
// helpers open tables through the app it prepares. Helpers use a short-lived DataSession of their
// own, so checks read what was stored and not what a window holds.
class ProfileEditorTest : public CompanyWindowTest {
protected:
    void SetUp() override {
        CompanyWindowTest::SetUp();
        add_company("ACME", "Acme Trading");
        set_progs("ACME", " Y  ");
        add_profile("ANN", "ACME", default_profile());
    }
    // Sets the company's module letters, which the editor reads when it opens, so call this before
    // open_editor. ASSERT_TRUE returns from this helper alone and needs a void function; it does
    // not stop the calling test.
    void set_progs(const std::string& code, const std::string& progs) {
        db::DataSession ds(app->environment());
        db::Cursor& co = ds.open("sys_co");
        ASSERT_TRUE(co.seek_exact(text::pad_right(code, 8)));
        co.replace({{"co_progs", Value(progs)}});
    }
    void add_profile(const std::string& who, const std::string& co, const std::string& profile) {
        db::DataSession ds(app->environment());
        ds.open("sys_up").append({{"up_who", Value(who)}, {"up_company", Value(co)},
                                  {"up_profile", Value(profile)}, {"up_cdate", Value(Date::from_ymd(2025, 1, 2))}});
    }
    // Reads a field of ANN's profile at ACME. EXPECT_TRUE is used because gtest's ASSERT macros
    // cannot return from a function that yields a string.
    std::string stored(const std::string& field = "up_profile") {
        db::DataSession ds(app->environment());
        db::Cursor& up = ds.open("sys_up");
        // The key is user and company joined, so the user must be padded to 6 characters for the
        // company to start at the right place.
        EXPECT_TRUE(up.seek_exact(text::pad_right("ANN", 6) + text::pad_right("ACME", 8)));
        return up.text(field);
    }
    Form& open_editor() {
        Form* f = app->open("setup_user_profile", {Value("ANN"), Value("Ann Smith"), Value("ACME")});
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Control p stands for character p - 1 of the profile string; cbo_p5 is the nominal ledger at
    // index 4.
    static ComboBox& area(Form& f, int p) { return f.get<ComboBox>("cbo_p" + std::to_string(p)); }
    static TextBox& flag(Form& f, int p) { return f.get<TextBox>("txt_f" + std::to_string(p)); }
    // Options count from 1 while stored digits count from 0, so option 3 is saved as '2'. Area 26
    // differs: its option number is saved unchanged, 1 as '1' and 3 as '3'.
    void choose(Form& f, int p, int option) { app->choose_item(area(f, p), Value(Decimal(option))); }
};

// Opening applies the module rules to the loaded string at once, and OK saves the adjusted
// choices.
TEST_F(ProfileEditorTest, DefaultProfileOpensWithTheModuleRules) {
    Form& f = open_editor();
    std::vector<int> want = {4, 4, 2, 2, 2, 2, 2, 2, 2, 4, 4, 2, 2, 4};  // no Tillcraft, no payroll
    for (int p = 1; p <= 14; ++p) EXPECT_EQ(area(f, p).list_index(), want[p - 1]) << p;
    EXPECT_FALSE(area(f, 11).enabled());
    EXPECT_FALSE(area(f, 14).enabled());
    EXPECT_TRUE(area(f, 12).enabled());
    EXPECT_EQ(area(f, 26).list_index(), 1);
    EXPECT_EQ(flag(f, 20).value(), Value("Y"));
    EXPECT_EQ(flag(f, 24).value(), Value("N"));
    EXPECT_TRUE(f.get<Button>("cmd_ok").enabled());
    // Payroll stays out while the company runs no payroll, whatever HR becomes.
    choose(f, 10, 1);
    EXPECT_EQ(area(f, 11).list_index(), 4);
    EXPECT_FALSE(area(f, 11).enabled());
    app->click(f.get<Button>("cmd_ok"));
    std::string s = stored();
    // Area 10 set to option 1 becomes the '0' at index 9, and the shut payroll and Tillcraft areas
    // are '3' at indexes 10 and 13. Indexes 14 to 18 stay blank, and the padding keeps the record
    // at 100 characters.
    EXPECT_EQ(s, text::pad_right("33111111103113     YYYYNN1YNN", 100));
    EXPECT_EQ(s.size(), 100u);
}

// A lower level in one area forces and locks its dependent fields; raising it again unlocks them
// without bringing their old values back.
TEST_F(ProfileEditorTest, CouplingRules) {
    // Compared with the fixture's " Y  ", the first and third letters are now on, which makes
    // payroll and Tillcraft available.
    set_progs("ACME", "YYY ");
    Form& f = open_editor();
    choose(f, 3, 3);  // sales ledger view only
    for (int p : {20, 22, 27}) {
        EXPECT_EQ(flag(f, p).value(), Value("N")) << p;
        EXPECT_FALSE(flag(f, p).enabled()) << p;
    }
    choose(f, 3, 2);
    EXPECT_TRUE(flag(f, 20).enabled());
    // The flag was 'Y' when the profile opened. It stays at the forced 'N' until the user types it
    // again.
    EXPECT_EQ(flag(f, 20).value(), Value("N"));
    choose(f, 5, 3);  // nominal view only leaves the cash restriction free
    EXPECT_TRUE(flag(f, 24).enabled());
    choose(f, 5, 4);
    EXPECT_FALSE(flag(f, 24).enabled());
    // Shutting area 9 pushes account creation in area 26 to its last option and locks it.
    choose(f, 9, 4);
    EXPECT_EQ(area(f, 26).list_index(), 3);
    EXPECT_FALSE(area(f, 26).enabled());
    // With payroll in use, its box follows HR: locked when HR is shut, free again at option 2.
    choose(f, 10, 4);
    EXPECT_FALSE(area(f, 11).enabled());
    choose(f, 10, 2);
    EXPECT_TRUE(area(f, 11).enabled());
    // A flag typed in small letters is taken in capitals; anything else keeps OK off.
    app->set_value_as_user(flag(f, 28), Value("y"));
    EXPECT_EQ(flag(f, 28).value(), Value("Y"));
    // The message has to be expected before the value is typed, since typing is what raises it.
    ui.expect_message("You must enter 'Y' or 'N'.  ", forms::Answer::Ok);
    app->set_value_as_user(flag(f, 29), Value("X"));
    EXPECT_FALSE(f.get<Button>("cmd_ok").enabled());
    app->set_value_as_user(flag(f, 29), Value("N"));
    EXPECT_TRUE(f.get<Button>("cmd_ok").enabled());
    app->click(f.get<Button>("cmd_ok"));
    // Payroll is still '3' at index 10: HR at option 2 unlocked the box but did not raise it. The
    // 'N's at indexes 19, 21 and 26 are left over from the sales ledger's spell at view only.
    EXPECT_EQ(stored(), text::pad_right("33113111313111     NYNYNN3NYN", 100));
}

TEST_F(ProfileEditorTest, HumanResourcesViewOnlyCarriesToPayrollAndCancelWritesNothing) {
    set_progs("ACME", "YYYY");
    std::string p = default_profile();
    // HR is view only but payroll is stored one level higher, a pair the editor has to bring into
    // line on loading.
    p[9] = '2';
    p[10] = '1';
    {
        db::DataSession ds(app->environment());
        db::Cursor& up = ds.open("sys_up");
        // The checks below find the record by key, so the first record must be ANN's at ACME.
        up.go_top();
        up.replace({{"up_profile", Value(p)}, {"up_notes", Value("kept")}});
    }
    Form& f = open_editor();
    // The stored '1' would be option 2; the box shows 3 because payroll may not exceed HR's view
    // only. It stays enabled, as payroll can still be lowered.
    EXPECT_EQ(area(f, 11).list_index(), 3);
    EXPECT_TRUE(area(f, 11).enabled());
    app->set_value_as_user(f["edt_notes"], Value("changed"));
    app->click(f.get<Button>("cmd_cancel"));
    EXPECT_EQ(stored(), p);
    EXPECT_EQ(stored("up_notes"), "kept");
    // The correction made on loading lives in the window until OK: Cancel left '1' in the record,
    // OK writes '2'.
    Form& again = open_editor();
    app->click(again.get<Button>("cmd_ok"));
    EXPECT_EQ(stored()[10], '2');
}

TEST_F(ProfileEditorTest, MissingRecordsAndAHeldProfile) {
    // These cases call open directly, because open_editor expects a window and a refused one comes
    // back as nullptr.
    EXPECT_EQ(app->open("setup_user_profile", {Value("ANN"), Value("Ann"), Value("NONE")}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Company/Organization record could not be found?  ");
    EXPECT_EQ(app->open("setup_user_profile", {Value("BOB"), Value("Bob"), Value("ACME")}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "User Security Profile record could not be found?  ");
    // Another window holds the profile: the second editor gives up after its wait.
    Form& first = open_editor();
    EXPECT_EQ(app->open("setup_user_profile", {Value("ANN"), Value("Ann"), Value("ACME")}), nullptr);
    EXPECT_NE(ui.last_message()->message.text.find("being changed"), std::string::npos);
    app->click(first.get<Button>("cmd_cancel"));
}

}  // namespace
}  // namespace acc::company::testing

namespace acc::company::testing {
namespace {

// Times are decimals read as hours.minutes, so 12.60 means sixty minutes and is refused, while
// 24.00 is a valid end of day. A To time may equal its From time but not precede it.
TEST(LoginTimes, TypedTimesAndTheirStoredForm) {
    struct Case {
        const char* typed;
        const char* from;  // nullptr: a From input
        const char* problem;  // start of the message, nullptr when it stands
    };
    for (Case c : {Case{"-1", nullptr, "You can not enter a value less than zero."},
                   Case{"24.30", nullptr, "You can not enter a value larger than 24.00."},
                   Case{"12.60", nullptr, "You can not enter a value for minutes greater than 59."},
                   Case{"8.00", "9.00", "You can not enter a 'To' time that is before"},
                   Case{"9.00", "9.00", nullptr}, Case{"24.00", nullptr, nullptr}}) {
        std::optional<Decimal> from;
        if (c.from) from = Decimal::val(c.from);
        auto p = login_time_problem(Decimal::val(c.typed), from);
        if (!c.problem) {
            EXPECT_FALSE(p) << c.typed;
        } else {
            ASSERT_TRUE(p) << c.typed;
            // rfind with position 0 matches at the start or nowhere, which makes this a prefix
            // test.
            EXPECT_EQ(p->rfind(c.problem, 0), 0u) << *p;
        }
    }
    // 9.3 is thirty minutes past nine, not three. The text is padded to five characters, the width
    // of one stored time.
    EXPECT_EQ(login_time_text(Decimal::val("9.3")), " 9.30");
    EXPECT_EQ(login_time_text(Decimal(24)), "24.00");
    std::string lt(210, ' ');
    // Slot n starts at character 5 * n, so slot 7 is at 35. The 210 characters hold 42 slots, 0 to
    // 41.
    lt.replace(35, 5, "17.05");
    EXPECT_EQ(login_time_at(lt, 7), Decimal::val("17.05"));
    EXPECT_TRUE(login_time_at(lt, 0).is_zero());
    // A string too short to reach the slot reads as zero, just like a blank slot, so an empty
    // record needs no special handling.
    EXPECT_TRUE(login_time_at("", 41).is_zero());
}

}  // namespace
}  // namespace acc::company::testing
