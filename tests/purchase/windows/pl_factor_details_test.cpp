// The factor window driven as a user would: a new factor cancelled or closed (its
// contacts gone, its code given back), saved with its default flag, New Factor, Prev and
// Next on the supplier's factors, the checks and their messages, a factor held by
// another process, deleting with its contacts, and a view-only user.
#include <gtest/gtest.h>

#include "frame/company/company_key.h"
#include "purchase/pl_contacts.h"
#include "purchase/pl_factors.h"
#include "purchase/windows/pl_factor_details.h"
#include "support/held_elsewhere.h"
#include "support/ledger_check.h"
#include "support/pl_supplier_window_fixture.h"

namespace acc::purchase {
namespace {

// Drives the factor window through adding, browsing, checking, locking and deleting, and reads the
// result from the tables. A new factor takes its code from the counter when the window opens, so
// leaving without saving has to return the code and remove contacts already written under it. An
// existing factor is opened by supplier code and factor code together and stays locked while it is
// shown. Most values are checked only when the focus leaves their box, which is why the tests move
// the focus after typing.
class FactorWindowTest : public acc::testing::PlSupplierWindowTest {
protected:
    void SetUp() override {
        PlSupplierWindowTest::SetUp();
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::company_data_key);
        // A newly made company data key, sealed for the system folder, is stored before any factor
        // is saved; the bank details typed in these tests must not be readable in the table.
        st.replace("st_str", Value(frame::seal_company_data_key(app->environment().folders().system,
                                                                frame::make_company_data_key())));
        app->program.internet = true;
    }
    // "N" with the supplier's code starts a new factor; a blank first parameter with supplier and
    // factor code joined shows an existing one.
    pl_factor_details& new_factor() { return open<pl_factor_details>("pl_factor_details", {Value("N"), Value(s1)}); }
    pl_factor_details& shown(const std::string& fcode) {
        return open<pl_factor_details>("pl_factor_details", {Value(""), Value(s1 + fcode)});
    }
    // Saves through the ledger's own functions without a window, so the factor exists but nothing
    // holds it; the code has to be drawn before the save, which files the record under it.
    std::string saved(const std::string& name, const std::string& dflt = "N") {
        Factor f;
        f.acode = s1, f.name = name, f.dflt = dflt, f.fcode = pl_new_factor_code(book());
        EXPECT_TRUE(pl_save_factor(book(), f, true));
        return f.fcode;
    }
};

TEST_F(FactorWindowTest, ANewFactorCancelledOrClosedLeavesNothingAndGivesItsCodeBack) {
    const long long before = counter(data::counter::pl_factor);
    for (bool close_box : {false, true}) {
        SCOPED_TRACE(close_box ? "the close box" : "Cancel");
        auto& w = new_factor();
        EXPECT_TRUE(w.adding());
        // The code is taken as soon as the window opens, before a name is typed or anything is
        // saved.
        EXPECT_EQ(counter(data::counter::pl_factor), before + 1);
        // The supplier's first factor starts with a blank default, so the user has to answer; a
        // later one starts with N, as the next test shows.
        EXPECT_EQ(text_of(w.default_box().value()), "");
        EXPECT_FALSE(w.ok_button().enabled());
        app->set_value_as_user(w.name_box(), Value("Northern Factors"));
        app->set_focus(w.post_code_box());
        EXPECT_TRUE(w.ok_button().enabled());
        // A contact added from the contact window carries the new factor's code.
        const std::string cc = contact(s1, w.factor_code(), "Ann Hale");
        if (close_box) app->close(w);
        else app->click(w.cancel_button());
        // The contact was written to the tables while the factor was still unsaved, so the zero
        // counts show that leaving the window removed it and its channel.
        EXPECT_EQ(count("pl_fa") + count("pl_ct") + count("ac_ac"), 0);
        // The second pass depends on this as well, since it expects the counter to rise from the
        // same number.
        EXPECT_EQ(counter(data::counter::pl_factor), before);
    }
}

TEST_F(FactorWindowTest, SavedNewFactorsAndPrevAndNext) {
    auto& w = new_factor();
    app->set_value_as_user(w.name_box(), Value("Northern Factors"));
    app->set_value_as_user(w.iban_box(), Value("gb29nwbk60161331926819"));
    app->set_value_as_user(w.bank_account_box(), Value("31926819"));
    app->set_value_as_user(w.default_box(), Value("y"));
    app->set_focus(w.name_box());
    // The code is kept now, because New Factor replaces the shown factor and its code in the same
    // window.
    const std::string first = w.factor_code();
    // New Factor saves the shown one and starts the next with "N".
    app->click(w.new_button());
    ASSERT_TRUE(pl_read_factor(book(), first));
    EXPECT_EQ(pl_read_factor(book(), first)->dflt, "Y");
    // Typed in small letters, stored in capitals.
    EXPECT_EQ(pl_read_factor(book(), first)->iban, "GB29NWBK60161331926819");
    // The account number is also the last eight digits of the IBAN, so this one search would find
    // either of them stored in plain text.
    EXPECT_EQ(acc::testing::table_text(app->environment(), {"pl_fa"}).find("31926819"), std::string::npos);
    EXPECT_TRUE(w.adding());
    EXPECT_EQ(text_of(w.default_box().value()), "N");
    app->set_value_as_user(w.name_box(), Value("Bridge Finance"));
    app->set_focus(w.post_code_box());
    const std::string second = w.factor_code();
    // Next with no further factor saves the new one and keeps it shown; OK updates it.
    app->click(w.next_button());
    EXPECT_FALSE(w.adding());
    EXPECT_EQ(w.factor_code(), second);
    app->click(w.prev_button());
    EXPECT_EQ(w.factor_code(), first);
    // The number that could not be found in the table comes back readable in the window.
    EXPECT_EQ(text_of(w.bank_account_box().value()), "31926819");
    // Prev on the first factor stays where it is.
    app->click(w.prev_button());
    EXPECT_EQ(w.factor_code(), first);
    app->click(w.next_button());
    app->set_value_as_user(w.line_box(1), Value("1 Quay Street"));
    app->click(w.ok_button());
    // Still two: after Next had saved the second factor, OK updated that record and did not add a
    // third.
    EXPECT_EQ(count("pl_fa"), 2);
    const Factor f = *pl_read_factor(book(), second);
    EXPECT_EQ(f.addr[0], "1 Quay Street");
    EXPECT_EQ(f.dflt, "N");
    EXPECT_FALSE(f.udate.blank());
}

TEST_F(FactorWindowTest, ChecksTellAndHoldOkBack) {
    auto& w = new_factor();
    app->set_value_as_user(w.name_box(), Value("Northern Factors"));
    app->set_value_as_user(w.default_box(), Value("x"));
    app->set_focus(w.name_box());
    // The wrong answer is both told and flagged, and OK stays disabled although the name is filled
    // in.
    EXPECT_EQ(ui.last_message()->message.text,
              "You must answer 'Y' or 'N' to whether this factor is the default factor.  ");
    EXPECT_TRUE(w.flagged(w.default_box()));
    EXPECT_FALSE(w.ok_button().enabled());
    app->set_value_as_user(w.default_box(), Value("n"));
    app->set_value_as_user(w.country_box(), Value("xyz"));
    app->set_focus(w.name_box());
    EXPECT_EQ(w.country_name().caption(), "Not found?");
    // A country code that is not found holds OK back, while an empty one, tried next, only changes
    // the caption.
    EXPECT_FALSE(w.ok_button().enabled());
    app->set_value_as_user(w.country_box(), Value(""));
    app->set_value_as_user(w.payment_box(), Value("chq"));
    app->set_value_as_user(w.email_box(), Value("not an address"));
    app->set_value_as_user(w.iban_box(), Value("GB00 1234"));
    app->set_focus(w.name_box());
    EXPECT_EQ(w.country_name().caption(), "No country specified?");
    EXPECT_EQ(w.payment_name().caption(), "CHQ code");
    // Leaving the boxes raises more than one message, so the whole list is searched and not just
    // the last message.
    const std::vector<std::string> said = ui.message_texts();
    for (const char* text : {"The email address may not be valid?  ", "The IBAN code may not be valid, please check.    "})
        EXPECT_NE(std::find(said.begin(), said.end(), text), said.end()) << text;
    // Neither the address nor the IBAN holds OK back.
    EXPECT_TRUE(w.ok_button().enabled());
    app->click(w.ok_button());
    EXPECT_EQ(count("pl_fa"), 1);
}

// Held by another process it does not open; shown, it is held until the window goes.
TEST_F(FactorWindowTest, AFactorShownIsHeldAndOneHeldElsewhereDoesNotOpen) {
    const std::string code = saved("Northern Factors");
    {
        // The inner block ends the other process's hold before the factor is opened again below.
        auto held = acc::testing::held_elsewhere(app->environment().folders(), data::pl_fa::by_code, code);
        EXPECT_EQ(app->open("pl_factor_details", {Value(""), Value(s1 + code)}), nullptr);
        EXPECT_EQ(ui.last_message()->message.text, "Factor details record locked");
    }
    auto& w = shown(code);
    EXPECT_EQ(w.tag(), "Fenwick Paper Mills -> Northern Factors");
    // A session of its own stands for another user: its lock fails while the window shows the
    // factor and succeeds once OK has closed it.
    db::DataSession other(app->environment());
    db::Cursor& fa = other.open("pl_fa");
    fa.set_order(data::pl_fa::by_code);
    ASSERT_TRUE(fa.seek_exact(code));
    EXPECT_FALSE(fa.lock_record());
    app->click(w.ok_button());
    EXPECT_TRUE(fa.lock_record());
}

TEST_F(FactorWindowTest, DeleteTakesTheFactorsContactsAndAViewOnlyUserWritesNothing) {
    const std::string code = saved("Northern Factors"), other = saved("Bridge Finance");
    contact(s1, code, "Ann Hale");
    contact(s1, code, "Bartholomew Reynolds");
    // This contact belongs to the other factor and has to survive both deletes below.
    contact(s1, other, "Cy Ward");
    {
        auto& w = shown(code);
        ASSERT_EQ(w.contact_list().row_count(), 2);
        EXPECT_EQ(w.contact_list().visible_text(1).substr(0, 30), "Ann Hale            0113 496 0");
        // A name as wide as its column stops short of the telephone under its heading.
        EXPECT_EQ(w.contact_list().visible_text(2).substr(0, 24), "Bartholomew Reynold 0113");
        // One contact deleted from the list, its channel with it.
        app->select_row(w.contact_list(), 2);
        // The answer is set up before the click, because the question is asked while the click is
        // being handled.
        ui.expect_message("Delete this contact?", forms::Answer::Yes);
        app->click(w.delete_contact_button());
        EXPECT_EQ(w.contact_list().row_count(), 1);
        // Each of the three contacts brought one channel, so deleting one contact leaves two.
        EXPECT_EQ(count("ac_ac"), 2);
        ui.expect_message("Are you sure you want to delete this factoring company?", forms::Answer::Yes);
        app->click(w.delete_button());
    }
    EXPECT_FALSE(pl_read_factor(book(), code));
    // Of the three contacts one was deleted from the list and one went with its factor; the one
    // left is the other factor's, with its channel.
    EXPECT_EQ(count("pl_ct"), 1);
    EXPECT_EQ(count("ac_ac"), 1);

    rights('2');
    const std::string before = acc::testing::table_text(app->environment(), {"pl_fa", "pl_ct", "ac_st"});
    auto& w = shown(other);
    EXPECT_FALSE(w.new_button().enabled());
    EXPECT_FALSE(w.delete_button().enabled());
    EXPECT_TRUE(w.name_box().read_only());
    // OK works for a view-only user but writes nothing, as the unchanged text of the three tables
    // shows.
    app->click(w.ok_button());
    EXPECT_EQ(acc::testing::table_text(app->environment(), {"pl_fa", "pl_ct", "ac_st"}), before);
    // A new factor is refused at opening, before there is a window to type in.
    EXPECT_EQ(app->open("pl_factor_details", {Value("N"), Value(s1)}), nullptr);
}

}  // namespace
}  // namespace acc::purchase
