// The supplier contact window driven as a user would: a new contact at the supplier's
// address or at a factor (one still being entered included), the opt-out list following
// the e-mail consent, Prev and Next at the ends and after a new contact, a channel added
// to an unsaved contact, deleting with the channels, a contact held by another process,
// and a view-only user.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "purchase/pl_contacts.h"
#include "purchase/pl_factors.h"
#include "purchase/windows/pl_contact_details.h"
#include "sales/sl_contacts.h"
#include "support/held_elsewhere.h"
#include "support/ledger_check.h"
#include "support/pl_supplier_window_fixture.h"

namespace acc::purchase {
namespace {

namespace ex = data::ac_ex;

// Each test opens the contact window for a new or a stored contact, types and clicks in it, and
// then reads the contact back through the ledger functions, so that what was saved is checked
// apart from what the window shows. The helpers prepare factors and contacts without the window. A
// contact belongs to a supplier and optionally to one of its factors; a blank factor code means
// the supplier's own address. Refused e-mail consent is kept in a separate opt-out table, whose
// record count many of the checks follow.
class ContactWindowTest : public acc::testing::PlSupplierWindowTest {
protected:
    void SetUp() override {
        PlSupplierWindowTest::SetUp();
        app->program.internet = true;
    }
    // For a new contact the second argument is the supplier and the third the factor. For an
    // existing one the mode is empty and the second argument is the contact's own code.
    pl_contact_details& new_contact(const std::string& fcode = "") {
        return open<pl_contact_details>("pl_contact_details", {Value("N"), Value(s1), Value(fcode)});
    }
    pl_contact_details& shown(const std::string& ccode) {
        return open<pl_contact_details>("pl_contact_details", {Value(""), Value(ccode)});
    }
    std::string factor(const std::string& name) {
        Factor f;
        f.acode = s1, f.name = name, f.dflt = "N", f.addr[0] = "2 Quay Street", f.fcode = pl_new_factor_code(book());
        EXPECT_TRUE(pl_save_factor(book(), f, true));
        return f.fcode;
    }
    // Saving without a contact code makes a new contact, and the code it was given is returned. If
    // the save fails the test is marked as failed with the reason and the result is empty.
    std::string saved(const std::string& name, const std::string& fcode = "", const std::string& email = "") {
        SupplierContact c;
        c.acode = s1, c.fcode = fcode, c.name = name, c.email = email;
        const Result<std::string> r = pl_save_contact(book(), c);
        EXPECT_TRUE(r) << r.reason();
        return r ? *r : std::string();
    }
    int64_t opt_outs() { return count("ac_ex"); }
};

TEST_F(ContactWindowTest, ANewContactAtAFactorTakesItsCodeAtSaveAndTheOptOutListFollowsItsConsent) {
    const std::string fc = factor("Northern Factors");
    auto& w = new_contact(fc);
    EXPECT_EQ(w.caption(), "Purchase Ledger  -  Supplier contact details");
    EXPECT_TRUE(w.adding());
    EXPECT_FALSE(w.ok_button().enabled());
    EXPECT_FALSE(w.document_button().enabled());
    ASSERT_EQ(w.address_list().items().size(), 2u);
    // The list index counts from 1, with 0 for no choice, while items() counts from 0. Index 2 and
    // items()[1] are therefore the same entry, the factor after the supplier's own address.
    EXPECT_EQ(w.address_list().list_index(), 2);
    EXPECT_EQ(w.address_list().items()[1].text, "Northern Factors, 2 Quay Street");
    EXPECT_EQ(text_of(w.mail_shots_box().value()), "Y");
    app->set_value_as_user(w.name_box(), Value("Jo Bloggs"));
    app->set_value_as_user(w.email_box(), Value("Jo@Example.com"));
    // A lower-case answer is accepted and stored as "N", as the check after the save shows.
    app->set_value_as_user(w.email_shots_box(), Value("n"));
    EXPECT_TRUE(w.ok_button().enabled());
    // The counter holds the next free code, so its value before the save is the code this contact
    // receives. If it stood at 17, the contact would become 17 padded to eight characters and the
    // counter 18.
    const long long before = counter(data::counter::pl_contact);
    app->click(w.ok_button());
    EXPECT_FALSE(app->is_open(&w));
    EXPECT_EQ(counter(data::counter::pl_contact), before + 1);
    const std::string cc = text::pad_left(std::to_string(before), 8);
    const std::optional<SupplierContact> c = pl_read_contact(book(), cc);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->fcode, fc);
    EXPECT_EQ(c->emailyn, "N");
    EXPECT_EQ(c->cdate, d(2025, 3, 14));
    {
        // The opt-out table is read through a session of its own, which the block closes before
        // the window is opened again.
        db::DataSession s(app->environment());
        db::Cursor& e = s.open("ac_ex");
        ASSERT_EQ(e.count(), 1);
        e.go_top();
        EXPECT_EQ(e.trimmed(ex::ex_email), "Jo@Example.com");
        // The source records where the refusal came from, here a supplier contact.
        EXPECT_EQ(e.integer(ex::ex_source), opt_out_from_supplier_contact);
    }
    // Loaded again the notice shows and a save adds nothing more; consent "Y" takes it off.
    auto& again = shown(cc);
    EXPECT_TRUE(again.opted_out_notice().visible());
    app->click(again.ok_button());
    // Saving a contact that is already listed must not list its address twice.
    EXPECT_EQ(opt_outs(), 1);
    auto& yes = shown(cc);
    app->set_value_as_user(yes.email_shots_box(), Value("Y"));
    app->click(yes.ok_button());
    EXPECT_EQ(opt_outs(), 0);
    // The update date is filled when a stored contact is saved again; the creation date was set by
    // the first save.
    EXPECT_FALSE(pl_read_contact(book(), cc)->udate.blank());
    // Consent "N" without an address lists nothing.
    auto& blank = new_contact();
    EXPECT_EQ(blank.address_list().list_index(), 1);
    app->set_value_as_user(blank.name_box(), Value("No Address"));
    app->set_value_as_user(blank.email_shots_box(), Value("N"));
    app->click(blank.ok_button());
    EXPECT_EQ(opt_outs(), 0);
}

TEST_F(ContactWindowTest, TheFactorAContactBelongsTo) {
    // A factor still being entered is not listed: the choice is locked and its code kept.
    auto& w = new_contact("      77");
    // Index 0 means that nothing in the list is chosen. The list is read-only because picking an
    // entry would lose the factor code that the caller passed in.
    EXPECT_EQ(w.address_list().list_index(), 0);
    EXPECT_TRUE(w.address_list().read_only());
    app->set_value_as_user(w.name_box(), Value("Early"));
    app->click(w.ok_button());
    // The save has moved the counter on by one, so the code just used is one less.
    const std::string early = text::pad_left(std::to_string(counter(data::counter::pl_contact) - 1), 8);
    EXPECT_EQ(pl_read_contact(book(), early)->fcode, "      77");
    // A factor that is gone shows the supplier's own address and the save clears it.
    auto& v = shown(early);
    // The same unknown code is treated differently on a stored contact: there the factor counts as
    // gone, the supplier's address is chosen and the list can be changed.
    EXPECT_EQ(v.address_list().list_index(), 1);
    EXPECT_FALSE(v.address_list().read_only());
    app->click(v.ok_button());
    // A cleared factor code is eight spaces and not an empty string.
    EXPECT_EQ(pl_read_contact(book(), early)->fcode, std::string(8, ' '));
}

TEST_F(ContactWindowTest, BadInputIsToldAndHoldsOkBack) {
    auto& w = new_contact();
    // Each row holds a reference to a box of the open window, so the loop types into the live
    // boxes and the window must stay open throughout.
    const struct {
        forms::TextBox& box;
        const char* typed;
        const char* said;
    } cases[] = {
        {w.mail_shots_box(), "x", "Allow mailshots?  You must enter 'Y' or 'N'.     "},
        {w.email_shots_box(), "?", "Allow email shots?  You must enter 'Y' or 'N'.     "},
    };
    app->set_value_as_user(w.name_box(), Value("Jo"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        app->set_value_as_user(c.box, Value(c.typed));
        EXPECT_EQ(ui.last_message()->message.text, c.said);
        EXPECT_FALSE(w.ok_button().enabled());
        // Next is held back together with OK because it saves the contact before moving on.
        EXPECT_FALSE(w.next_button().enabled());
        app->set_value_as_user(c.box, Value("y"));
        EXPECT_TRUE(w.ok_button().enabled());
    }
    app->set_value_as_user(w.name_box(), Value(""));
    EXPECT_FALSE(w.ok_button().enabled());
    // A doubtful address is told but holds nothing back.
    app->set_value_as_user(w.name_box(), Value("Jo"));
    app->set_value_as_user(w.email_box(), Value("not an address"));
    // The address is checked when the focus leaves its box, so the test has to move to another one
    // before it looks for the message.
    app->set_focus(w.tel_box());
    EXPECT_EQ(ui.last_message()->message.text, "Email address is probably invalid.  ");
    EXPECT_TRUE(w.flagged(w.email_box()));
    EXPECT_TRUE(w.ok_button().enabled());
    // The engine refuses what the window would not send.
    SupplierContact bad;
    bad.acode = s1, bad.name = "Jo", bad.mailyn = "Q";
    EXPECT_EQ(pl_save_contact(book(), bad).reason(), supplier_contact_text::mail_yn);
    bad.mailyn = "Y", bad.name = " ";
    EXPECT_EQ(pl_save_contact(book(), bad).reason(), supplier_contact_text::no_name);
    // Neither the window, which was never confirmed, nor the two refused saves may have left a
    // record.
    EXPECT_EQ(count("pl_ct"), 0);
}

TEST_F(ContactWindowTest, PrevAndNextSaveAndStayAmongTheSuppliersContacts) {
    const std::string a = saved("Ann");
    const std::string b = saved("Bob", factor("Bridge Finance"));
    // Code 900 lies above both of this supplier's contacts, so a plain step forward in code order
    // would reach it. It is appended directly because the helper saves for the first supplier.
    ds->get("pl_ct").append({{"ct_ccode", Value("     900")}, {"ct_acode", Value(s2)}, {"ct_name", Value("Elsewhere")}});
    auto& w = shown(a);
    app->click(w.prev_button());
    // At the first contact Prev stays where it is.
    EXPECT_EQ(w.contact_code(), a);
    app->set_value_as_user(w.position_box(), Value("Buyer"));
    app->click(w.next_button());
    EXPECT_EQ(w.contact_code(), b);
    // Next saved the changed position before it left the contact.
    EXPECT_EQ(pl_read_contact(book(), a)->pos, "Buyer");
    EXPECT_EQ(w.address_list().list_index(), 2);
    app->click(w.next_button());  // the other supplier's contact is not reached
    EXPECT_EQ(w.contact_code(), b);
    // Next straight after a new contact saves it and moves on from it.
    app->click(w.new_button());
    EXPECT_TRUE(w.adding());
    // New has to empty the channel list as well, since the new contact has no channels yet.
    EXPECT_EQ(w.channel_list().row_count(), 0);
    app->set_value_as_user(w.name_box(), Value("Cy"));
    // The button used here is Prev. The new contact is saved first and, having the highest code of
    // this supplier, has the second contact just before it.
    app->click(w.prev_button());
    EXPECT_FALSE(w.adding());
    // Three contacts of this supplier and one of the other make four.
    EXPECT_EQ(count("pl_ct"), 4);
    EXPECT_EQ(w.contact_code(), b);
}

TEST_F(ContactWindowTest, AddOnAnUnsavedContactAsksFirst) {
    record({"app_aci_details"});
    auto& w = new_contact();
    app->set_value_as_user(w.name_box(), Value("Jo"));
    // A channel is stored under its contact's code, and an unsaved contact has none. After No
    // nothing is saved and no window opens.
    ui.expect_message("Can only add additional contact information", forms::Answer::No);
    app->click(w.channel_add_button());
    EXPECT_EQ(count("pl_ct"), 0);
    EXPECT_TRUE(opened.empty());
    ui.expect_message("Can only add additional contact information", forms::Answer::Yes);
    app->click(w.channel_add_button());
    EXPECT_EQ(count("pl_ct"), 1);
    ASSERT_EQ(opened.size(), 1u);
    // The contact code is read from the window after the save, as it did not exist before. "P"
    // stands for the purchase ledger, as in the channel records.
    EXPECT_EQ(opened[0], "app_aci_details|P|" + text::trim(s1) + "|" + text::trim(w.contact_code()));
}

TEST_F(ContactWindowTest, DeletingRemovesTheChannelsAndKeepsTheOptOut) {
    // The fixture's contact helper also adds a channel, which the check near the end expects to
    // find untouched.
    const std::string keep = contact(s1, std::string(8, ' '), "Keep");
    const std::string gone = saved("Gone", "", "gone@example.com");
    SupplierContact g = *pl_read_contact(book(), gone);
    // Saving the refusal puts the address on the opt-out list. The contact is read back first so
    // that it carries its code and the save changes it instead of adding another.
    g.emailyn = "N";
    ASSERT_TRUE(pl_save_contact(book(), g));
    ds->get("ac_ac").append({{"ac_ledger", Value("P")}, {"ac_acode", Value(s1)}, {"ac_ccode", Value(gone)},
                             {"ac_type", Value(Decimal(4))}, {"ac_data", Value("example.com")}, {"ac_desc", Value("site")}});
    auto& w = shown(gone);
    ASSERT_EQ(w.channel_list().row_count(), 1);
    // Channel type 4 is shown as "Web", with the description in brackets after the data.
    EXPECT_EQ(w.channel_list().row(1), "Web  example.com (site)");
    app->select_row(w.channel_list(), 1);
    EXPECT_TRUE(w.channel_contact_button().enabled());
    ui.expect_message("Are you sure you want to delete this contact?", forms::Answer::Yes);
    app->click(w.delete_button());
    EXPECT_FALSE(app->is_open(&w));
    EXPECT_FALSE(pl_read_contact(book(), gone));
    EXPECT_TRUE(sales::ledger_channels(book(), "P", s1, gone).empty());
    // The deletion goes by contact code, so the other contact of the same supplier keeps its
    // channel.
    EXPECT_EQ(sales::ledger_channels(book(), "P", s1, keep).size(), 1u);
    // The refusal is tied to the address, not to the contact, and must still hold after the
    // contact is gone.
    EXPECT_TRUE(sales::sl_opted_out(book(), "gone@example.com"));
}

TEST_F(ContactWindowTest, AHeldContactDoesNotOpenAndAViewOnlyUserWritesNothing) {
    const std::string a = saved("Ann"), b = saved("Bob");
    {
        // The record is held for as long as this object lives. The inner block ends the hold,
        // because the same contact is opened again below.
        auto held = acc::testing::held_elsewhere(app->environment().folders(), data::pl_ct::by_code, a);
        EXPECT_EQ(app->open("pl_contact_details", {Value(""), Value(a)}), nullptr);
        EXPECT_NE(ui.last_message()->message.text.find("Supplier contact record"), std::string::npos);
    }
    // An unknown supplier stops a new contact and an unknown code stops an existing one. Each has
    // its own message, and no window is left open.
    EXPECT_EQ(app->open("pl_contact_details", {Value("N"), Value("     999")}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, supplier_contact_text::no_supplier);
    EXPECT_EQ(app->open("pl_contact_details", {Value(""), Value("     999")}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, supplier_contact_text::no_contact);

    // The rights are lowered after the two contacts are saved, since the save itself refuses a
    // view-only user.
    rights('2');
    const std::string before = acc::testing::table_text(app->environment(), {"pl_ct", "ac_ex", "ac_ac"});
    auto& v = shown(a);
    EXPECT_EQ(v.caption(), "Purchase Ledger  -  Supplier contact details  (VIEW ONLY)");
    EXPECT_TRUE(v.name_box().read_only());
    EXPECT_FALSE(v.new_button().enabled());
    EXPECT_FALSE(v.delete_button().enabled());
    EXPECT_FALSE(v.channel_add_button().enabled());
    // Next still moves from contact to contact here, but without the save it does for other users.
    // The table comparison below would show one.
    app->click(v.next_button());
    EXPECT_EQ(v.contact_code(), b);
    app->click(v.ok_button());
    EXPECT_EQ(acc::testing::table_text(app->environment(), {"pl_ct", "ac_ex", "ac_ac"}), before);
    // The save function makes the same refusal by itself, so the rule does not depend on the
    // window's locked boxes.
    EXPECT_EQ(pl_save_contact(book(), *pl_read_contact(book(), a)).reason(), supplier_contact_text::view_only);
}

}  // namespace
}  // namespace acc::purchase
