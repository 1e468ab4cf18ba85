// The customer contact and delivery address windows and the delivery address picker,
// driven as a user would: new contacts and the opt-out list, the checks and their
// messages, deleting with the channels, Prev and Next, a view-only user; new addresses
// with contacts abandoned and their code given back, deleting an address, the picker.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/contact_channels.h"
#include "frame/window/themes.h"
#include "platform/forms/errors.h"
#include "sales/sl_contacts.h"
#include "sales/windows/sl_contact_details.h"
#include "sales/windows/sl_delivery_details.h"
#include "sales/windows/sl_windows.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
namespace CT = data::sl_ct;
namespace DA = data::sl_da;
namespace EX = data::ac_ex;

// Shared ground for the contact and address tests. The helpers write records through the same
// sales routines the windows use, except channels, which are appended directly, and the tests then
// read back through those routines or through a fresh session.
class ContactWindowTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        // An exception caught by the application while a window handles an event would otherwise
        // pass unseen; here it fails the test and names the place.
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        // The tables stay open in the shared session, because the helpers below fetch their
        // cursors with get and do not open them.
        for (const char* t : {"sl_da", "sl_ct", "ac_ex", "ac_st", "ac_ac", "ac_cd"}) {
            create(t);
            ds->open(t);
        }
        // Counters are found by record number, so the table needs a record for each slot used.
        // Each starts at 1, which is why the first contact saved has the code "       1".
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 20;) st.append({{"st_num", Value(Decimal(1))}});
        // The one country on file; GBR is found by the address window and xyz is not.
        ds->get("ac_cd").append({{"cd_type", Value("U")}, {"cd_code", Value("GBR")}, {"cd_desc", Value("United Kingdom")}});
        rights('0');
        app->program.internet = true;
    }
    // Rebuilds the whole profile as '0' and then sets the sales character at index 2, so rights
    // given earlier do not linger. With '0' the windows can write and with '2' they are view only.
    // Call it before opening the window under test.
    void rights(char sales) {
        change_company(*app, [&](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.user_profile[2] = sales;
        });
    }
    // The number the next record will take: it reads 1 before the first contact is saved and 2
    // after. Reading it moves the shared ac_st cursor to that slot.
    long long counter(int slot) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        return st.number("st_num").to_int64();
    }
    void set_counter(int slot, long long n) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace("st_num", Value(Decimal(n)));
    }
    frame::Book book() { return app->book(*ds, "test"); }
    // Counts through a session of its own, so it does not disturb the position of the shared
    // cursors and sees what the windows have written.
    int64_t count(const char* table) {
        db::DataSession s(app->environment());
        return s.open(table).count();
    }
    // Returns the code the save gave the contact, or an empty string, with the test marked failed,
    // if the save was refused. An empty dcode makes it a contact of the customer itself and not of
    // a delivery address.
    std::string contact(const std::string& acode, const std::string& dcode, const std::string& name,
                        const std::string& email = "") {
        Contact c;
        c.acode = acode, c.dcode = dcode, c.name = name, c.email = email;
        const Result<std::string> r = sl_save_contact(book(), c);
        EXPECT_TRUE(r) << r.reason();
        return r ? *r : std::string();
    }
    // Written straight to the table, with ledger S and the customer and contact codes that
    // sl_contact_channels looks up. Nothing here checks that the contact exists.
    void channel(const std::string& acode, const std::string& ccode, int type, const std::string& data) {
        ds->get("ac_ac").append({{"ac_ledger", Value("S")}, {"ac_acode", Value(acode)}, {"ac_ccode", Value(ccode)},
                                 {"ac_type", Value(Decimal(type))}, {"ac_data", Value(data)}});
    }
    // The code is taken from the counter before the save, so each call moves the delivery address
    // counter on by one. The address gets a name and one line only, with no country or post code.
    std::string address(const std::string& acode, const std::string& name) {
        DeliveryAddress d;
        d.acode = acode, d.name = name, d.dcode = sl_new_delivery_code(book()), d.addr[0] = "1 High Street";
        EXPECT_TRUE(sl_save_delivery(book(), d, true));
        return d.dcode;
    }
    // For contacts and addresses alike, the parameters "N" and a customer code open the window on
    // a new record, while an empty string and a record's code open it on that record. A window of
    // the wrong type, or none, fails the test with its name.
    template <class W>
    W& open(const char* name, std::vector<Value> params) {
        auto* w = dynamic_cast<W*>(app->open(name, std::move(params)));
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
};

TEST_F(ContactWindowTest, ANewContactTakesItsCodeAtSaveAndTheOptOutListFollowsItsConsent) {
    // Stored in mixed case, so the match with the typed address below has to ignore case.
    ds->get("ac_ex").append({{EX::ex_email, Value("Jo@Example.com")}, {EX::ex_source, Value(Decimal(3))}});
    auto& w = open<sl_contact_details>("sl_contact_details", {Value("N"), Value(c1)});
    EXPECT_EQ(w.caption(), "Sales Ledger  -  Customer contact details");
    EXPECT_TRUE(w.adding());
    EXPECT_FALSE(w.ok_button().enabled());  // until a name is given
    // The first row is the customer itself, chosen when no delivery address is passed.
    EXPECT_EQ(w.address_list().list_index(), 1);
    EXPECT_EQ(w.address_list().items()[0].text, "Abbott Office Supplies");
    app->set_value_as_user(w.name_box(), Value("Jo Bloggs"));
    app->set_focus(w.position_box());
    EXPECT_TRUE(w.ok_button().enabled());
    // An address on the list in another case shows the notice; one that only begins
    // the same does not.
    app->set_value_as_user(w.email_box(), Value("jo@example.co"));
    EXPECT_FALSE(w.opted_out_notice().visible());
    app->set_value_as_user(w.email_box(), Value("jo@example.com"));
    EXPECT_TRUE(w.opted_out_notice().visible());
    // The box takes only Y or N. A wrong letter brings its message and holds OK back until it is
    // corrected; a lower-case n is accepted and saved as N.
    app->set_value_as_user(w.mail_shots_box(), Value("x"));
    EXPECT_EQ(ui.last_message()->message.text, contact_text::mail_yn);
    EXPECT_FALSE(w.ok_button().enabled());
    app->set_value_as_user(w.mail_shots_box(), Value("n"));
    EXPECT_TRUE(w.ok_button().enabled());
    // Opening and filling in the window has not used a code; the counter moves from 1 to 2 only
    // with the save.
    EXPECT_EQ(counter(data::counter::sl_contact), 1);
    app->click(w.ok_button());  // consent "Y" takes the address off the list
    EXPECT_FALSE(app->is_open(&w));
    EXPECT_EQ(counter(data::counter::sl_contact), 2);
    EXPECT_EQ(count("ac_ex"), 0);
    const std::optional<Contact> saved = sl_read_contact(book(), "       1");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "Jo Bloggs");
    EXPECT_EQ(saved->mailyn, "N");
    // A contact of the customer itself is stored with eight spaces as its address code, not with
    // an empty string.
    EXPECT_EQ(saved->dcode, std::string(8, ' '));
    EXPECT_EQ(saved->cdate, d(2025, 3, 14));

    // Consent "N" puts it back once, from a customer contact.
    auto& again = open<sl_contact_details>("sl_contact_details", {Value(""), Value("       1")});
    EXPECT_FALSE(again.adding());
    app->click(again.clipboard_button());
    // Name, email address and customer name, each ended by a carriage return.
    EXPECT_EQ(ui.clipboard, "Jo Bloggs\rjo@example.com\rAbbott Office Supplies\r");
    app->set_value_as_user(again.email_shots_box(), Value("N"));
    app->click(again.ok_button());
    // Opened and saved again without a change, consent still N. The list must hold one entry
    // afterwards, so saving has to look for the address before adding it.
    app->click(open<sl_contact_details>("sl_contact_details", {Value(""), Value("       1")}).ok_button());
    db::DataSession s(app->environment());
    db::Cursor& ex = s.open("ac_ex");
    EXPECT_EQ(ex.count(), 1);
    ex.go_top();
    // The entry is a new one: it has the contact's own lower-case spelling, where the entry
    // removed earlier had capitals, and its source is now a customer contact.
    EXPECT_EQ(ex.trimmed(EX::ex_email), "jo@example.com");
    EXPECT_EQ(ex.integer(EX::ex_source), opt_out_from_customer_contact);
    EXPECT_EQ(ex.trimmed(EX::ex_ctime), "10:00");
}

// What holds OK back is the window's own record of the inputs missing, not their colour:
// recoloured by the colour scheme, a contact without a name still cannot be saved.
TEST_F(ContactWindowTest, AContactWithoutANameStaysUnsavableWhenItsBoxesAreRecoloured) {
    auto& w = open<sl_contact_details>("sl_contact_details", {Value("N"), Value(c1)});
    EXPECT_FALSE(w.ok_button().enabled());
    // The scheme replaces the colour that marked the empty name box as mandatory. If OK depended
    // on that colour, the next change in any box would enable it.
    frame::setup_form_colors(w);
    EXPECT_NE(w.name_box().back_colour(), frame::mandatory_colour);
    // A valid entry in another box makes the window work out the state of OK again, and the
    // missing name must still count.
    app->set_value_as_user(w.mail_shots_box(), Value("y"));
    EXPECT_FALSE(w.ok_button().enabled());
    // Clicking a disabled button throws to the caller, so the test catches it here and the error
    // hook is not involved.
    EXPECT_THROW(app->click(w.ok_button()), forms::UserActionError);
    EXPECT_EQ(count("sl_ct"), 0);
    // The blocked attempt has used no code either.
    EXPECT_EQ(counter(data::counter::sl_contact), 1);
    app->set_value_as_user(w.name_box(), Value("Jo Bloggs"));
    EXPECT_TRUE(w.ok_button().enabled());
}

TEST_F(ContactWindowTest, CancelAddsNothingAndABadEmailAddressIsToldButSaved) {
    auto& w = open<sl_contact_details>("sl_contact_details", {Value("N"), Value(c1)});
    app->set_value_as_user(w.name_box(), Value("Abandoned"));
    // Cancel leaves neither a record nor a gap in the codes, because the code is taken at the
    // save; the contact saved at the end of this test is still number 1.
    app->click(w.cancel_button());
    EXPECT_EQ(count("sl_ct"), 0);
    EXPECT_EQ(counter(data::counter::sl_contact), 1);

    auto& v = open<sl_contact_details>("sl_contact_details", {Value("N"), Value(c1)});
    app->set_value_as_user(v.name_box(), Value("Sam"));
    app->set_value_as_user(v.email_box(), Value("not an address"));
    // The address is checked when the user leaves the box, so the focus has to move before the
    // message can be expected.
    app->set_focus(v.tel_box());
    EXPECT_EQ(ui.last_message()->message.text, "Email address may not be valid?  ");
    // The warning does not stop a save, but the email button stays off for an address that looks
    // wrong.
    EXPECT_FALSE(v.email_button().enabled());
    // An empty address says nothing on leaving.
    ui.clear_messages();
    app->set_value_as_user(v.email_box(), Value(""));
    app->set_focus(v.tel_box());
    EXPECT_TRUE(ui.messages().empty());
    app->set_value_as_user(v.email_box(), Value("not an address"));
    app->click(v.ok_button());
    EXPECT_EQ(sl_read_contact(book(), "       1")->email, "not an address");
}

TEST_F(ContactWindowTest, DeletingAContactRemovesItsChannelsAndKeepsItsOptOut) {
    const std::string keep = contact(c1, "", "Keep");
    const std::string gone = contact(c1, "", "Gone", "gone@example.com");
    // Consent is withdrawn by saving the contact with N, which puts its address on the opt-out
    // list. That entry must outlive the contact.
    Contact g = *sl_read_contact(book(), gone);
    g.emailyn = "N";
    ASSERT_TRUE(sl_save_contact(book(), g));
    channel(c1, gone, frame::channel::web, "example.com");
    channel(c1, gone, 1, "01234 567890");
    // A channel of another contact of the same customer: it shows that the delete goes by contact
    // code and not by customer alone.
    channel(c1, keep, 1, "09876 543210");
    auto& w = open<sl_contact_details>("sl_contact_details", {Value(""), Value(gone)});
    EXPECT_EQ(w.channel_list().row_count(), 2);
    EXPECT_EQ(w.channel_list().row(1), "Web  example.com");
    app->select_row(w.channel_list(), 1);
    EXPECT_TRUE(w.channel_contact_button().enabled());
    app->click(w.channel_contact_button());
    ASSERT_EQ(ui.shell_opened.size(), 1u);
    // The channel holds a bare host name, and the scheme is put in front of it when it is opened.
    EXPECT_EQ(ui.shell_opened[0], "https://example.com");
    // The question and its answer are set up before the click, which does not finish until the
    // question has been answered.
    ui.expect_message("Are you sure you want to delete this contact?", forms::Answer::Yes);
    app->click(w.delete_button());
    EXPECT_FALSE(app->is_open(&w));
    EXPECT_FALSE(sl_read_contact(book(), gone));
    EXPECT_EQ(sl_contact_channels(book(), c1, gone).size(), 0u);
    EXPECT_EQ(sl_contact_channels(book(), c1, keep).size(), 1u);
    // Asked in other capitals than were saved, so this also shows that the lookup ignores case.
    EXPECT_TRUE(sl_opted_out(book(), "GONE@example.com"));
}

// The codes are given in order, Ann 1, Bob 2 and the other customer's contact 3. Prev from Ann has
// nowhere to go, and Next from Bob would reach contact 3 if the window did not stop at its
// customer.
TEST_F(ContactWindowTest, PrevAndNextStayAmongTheCustomersContactsAndAViewOnlyUserWritesNothing) {
    const std::string a = contact(c1, "", "Ann");
    const std::string site = address(c1, "Warehouse");
    const std::string b = contact(c1, site, "Bob");
    contact(c2, "", "Other customer");
    auto& w = open<sl_contact_details>("sl_contact_details", {Value(""), Value(a)});
    app->click(w.prev_button());
    EXPECT_EQ(w.contact_code(), a);
    app->click(w.next_button());
    EXPECT_EQ(w.contact_code(), b);
    // Row 1 is the customer itself, so its only delivery address is row 2. The list follows the
    // contact that Next brings in.
    EXPECT_EQ(w.address_list().list_index(), 2);  // the warehouse row
    app->click(w.next_button());  // the next customer's contact is not reached
    EXPECT_EQ(w.contact_code(), b);
    app->release(w);

    // Another user's name is put in Ann's record by hand. A save by the window would show up as a
    // change to it, so it tells whether anything was written.
    db::Cursor& ct = ds->get("sl_ct");
    ct.set_order(CT::by_code);
    ASSERT_TRUE(ct.seek_exact(a));
    ct.replace(CT::ct_uwho, Value("OTHER"));
    rights('2');
    auto& v = open<sl_contact_details>("sl_contact_details", {Value(""), Value(a)});
    EXPECT_EQ(v.caption(), "Sales Ledger  -  Customer contact details  (VIEW ONLY)");
    EXPECT_TRUE(v.name_box().read_only());
    EXPECT_FALSE(v.new_button().enabled());
    EXPECT_FALSE(v.delete_button().enabled());
    // Next still works for a view-only user. It leaves Ann's record and OK is then pressed on
    // Bob's, so finding OTHER on Ann shows that moving on did not save her.
    app->click(v.next_button());
    EXPECT_EQ(v.contact_code(), b);
    app->click(v.ok_button());
    EXPECT_EQ(sl_read_contact(book(), a)->uwho, "OTHER");
    // The right is checked in the save routine as well as in the window, so disabled buttons are
    // not the only guard.
    EXPECT_FALSE(sl_save_contact(book(), *sl_read_contact(book(), a)));
}

TEST_F(ContactWindowTest, AContactOfAnAddressStillBeingCreatedKeepsItsCode) {
    // Address 77 has no record yet, as when a contact is added from an address window that has not
    // been saved. No row can stand for it, so the list shows none (index 0) and is read only,
    // which keeps the user from changing the code passed in.
    auto& w = open<sl_contact_details>("sl_contact_details", {Value("N"), Value(c1), Value("      77")});
    EXPECT_EQ(w.address_list().list_index(), 0);
    EXPECT_TRUE(w.address_list().read_only());
    app->set_value_as_user(w.name_box(), Value("Early"));
    app->click(w.ok_button());
    EXPECT_EQ(sl_read_contact(book(), "       1")->dcode, "      77");
}

TEST_F(ContactWindowTest, CustomerOrContactNotFoundClosesTheWindow) {
    // The customer is looked up for a new contact and the contact itself for an existing one, each
    // with its own message. The windows are opened through app->open here because the open helper
    // treats a null window as a failure.
    EXPECT_EQ(app->open("sl_contact_details", {Value("N"), Value("     999")}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, contact_text::no_customer);
    EXPECT_EQ(app->open("sl_contact_details", {Value(""), Value("     999")}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, contact_text::no_contact);
}

// ---- Delivery addresses.

TEST_F(ContactWindowTest, ANewAddressAbandonedTakesItsContactsAndGivesItsCodeBack) {
    for (bool someone_else : {false, true}) {
        SCOPED_TRACE(someone_else ? "another code taken meanwhile" : "nobody took a code");
        const long long before = counter(data::counter::sl_delivery_address);
        auto& w = open<sl_delivery_details>("sl_delivery_details", {Value("N"), Value(c1)});
        EXPECT_TRUE(w.adding());
        // Unlike a contact, a new address takes its code as soon as the window opens, since
        // contacts added before the save need it. That is why abandoning the window has something
        // to give back.
        EXPECT_EQ(counter(data::counter::sl_delivery_address), before + 1);
        const std::string dcode = w.address_code();
        app->set_value_as_user(w.name_box(), Value("Depot"));
        app->set_focus(w.post_code_box());
        // Contacts added from the window carry the new address's code and are listed
        // as soon as the user is back.
        for (const char* name : {"First", "Second"}) {
            app->click(w.new_contact_button());
            // The button leaves the contact window open in front, so the test picks it up from the
            // application and works it directly.
            auto* c = dynamic_cast<sl_contact_details*>(app->front());
            ASSERT_NE(c, nullptr);
            app->set_value_as_user(c->name_box(), Value(name));
            app->click(c->ok_button());
        }
        EXPECT_EQ(w.contact_list().row_count(), 2);
        const std::string ct1 = sl_contacts_at(book(), c1, dcode).at(0).ccode;
        // A channel is added so that the clean-up is seen to go two levels down, from address to
        // contacts and from contacts to their channels.
        channel(c1, ct1, 1, "0123");
        // The code can go back only while it is the last one taken. With the counter at 1, the
        // window moves it to 2 and the other user to 3; stepping back to 2 would hand out the
        // other user's code a second time, so it stays at 3.
        if (someone_else) sl_new_delivery_code(book());
        app->click(w.cancel_button());
        EXPECT_EQ(count("sl_da"), 0);
        EXPECT_TRUE(sl_contacts_at(book(), c1, dcode).empty());
        EXPECT_TRUE(sl_contact_channels(book(), c1, ct1).empty());
        EXPECT_EQ(counter(data::counter::sl_delivery_address), someone_else ? before + 2 : before);
    }
    // The close box does the same.
    const long long before = counter(data::counter::sl_delivery_address);
    auto& w = open<sl_delivery_details>("sl_delivery_details", {Value("N"), Value(c1)});
    // Saved behind the window's back and never shown in its list, so the contacts to remove must
    // be found in the table by address code.
    contact(c1, w.address_code(), "Third");
    app->close(w);
    // The count covers the whole table, so it also shows that neither pass of the loop left a
    // contact behind.
    EXPECT_EQ(count("sl_ct"), 0);
    EXPECT_EQ(counter(data::counter::sl_delivery_address), before);
}

TEST_F(ContactWindowTest, ANewAddressIsSavedWithAnUnknownCountryMarkedAndNoCountryTold) {
    auto& w = open<sl_delivery_details>("sl_delivery_details", {Value("N"), Value(c1)});
    // The customer has no country: the message comes at once.
    EXPECT_EQ(ui.last_message()->message.text, "You must enter a valid country code.    ");
    EXPECT_FALSE(w.ok_button().enabled());
    app->set_value_as_user(w.name_box(), Value("Depot"));
    app->set_value_as_user(w.post_code_box(), Value("ab1 2cd"));
    // A country that is not on file is only marked beside the box; OK comes on all the same. The
    // code is typed in lower case here and below and saved in capitals, as is the post code.
    app->set_value_as_user(w.country_box(), Value("xyz"));
    app->set_focus(w.email_box());
    EXPECT_EQ(w.country_name().caption(), "Not found?");
    EXPECT_TRUE(w.ok_button().enabled());
    app->set_value_as_user(w.country_box(), Value("gbr"));
    app->set_focus(w.email_box());
    EXPECT_EQ(w.country_name().caption(), "United Kingdom");
    app->click(w.map_button());
    ASSERT_EQ(ui.shell_opened.size(), 1u);
    // The search text is name, post code and country name joined by a comma and a space, which are
    // encoded as %2C and %20. The country goes in by its name, not its code, and the address lines
    // left empty add nothing.
    EXPECT_EQ(ui.shell_opened[0], "https://www.openstreetmap.org/search?query=Depot%2C%20AB1%202CD%2C%20United%20Kingdom");
    const std::string dcode = w.address_code();
    app->click(w.ok_button());
    const std::optional<DeliveryAddress> d = sl_read_delivery(book(), dcode);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->pcode, "AB1 2CD");
    EXPECT_EQ(d->country, "GBR");
    EXPECT_EQ(d->ctime, "10:00");
}

// Three contacts of one customer, at the depot, at the shop and at no address. Only the first may
// go, with its channel, so the delete has to match the address code as well as the customer.
TEST_F(ContactWindowTest, DeletingAnAddressRemovesOnlyItsContacts) {
    const std::string depot = address(c1, "Depot"), shop = address(c1, "Shop");
    const std::string at_depot = contact(c1, depot, "Depot manager");
    channel(c1, at_depot, 1, "0123");
    const std::string at_shop = contact(c1, shop, "Shop manager"), own = contact(c1, "", "Owner");
    auto& w = open<sl_delivery_details>("sl_delivery_details", {Value(""), Value(depot)});
    EXPECT_EQ(w.contact_list().row_count(), 1);
    ui.expect_message("Are you sure you want to delete this delivery address?", forms::Answer::Yes);
    app->click(w.delete_button());
    EXPECT_FALSE(sl_read_delivery(book(), depot));
    EXPECT_FALSE(sl_read_contact(book(), at_depot));
    EXPECT_TRUE(sl_contact_channels(book(), c1, at_depot).empty());
    EXPECT_TRUE(sl_read_contact(book(), at_shop));
    EXPECT_TRUE(sl_read_contact(book(), own));
    EXPECT_TRUE(sl_read_delivery(book(), shop));
}

TEST_F(ContactWindowTest, ThePickerListsTheAddressesAndHandsBackTheOneClicked) {
    // Without a customer: the customer picker first; cancelled, the picker goes at once.
    ui.answer_modal("find_customer", Value(std::string()));
    EXPECT_EQ(app->call("find_customer_delivery"), Value(std::string()));

    const std::string shop = address(c1, "Shop");
    // Saved after Shop but expected in row 1: the list is in order of name, not of code.
    address(c1, "Depot");
    ui.on_modal("find_customer_delivery", [&](forms::Form& f) {
        auto& p = dynamic_cast<find_customer_delivery&>(f);
        ASSERT_EQ(p.list().row_count(), 2);
        EXPECT_EQ(p.list().row(1).substr(0, 5), "Depot");
        // " New " adds an address that is listed, not chosen.
        ui.on_modal("sl_delivery_new", [&](forms::Form& n) {
            auto& nw = dynamic_cast<sl_delivery_details&>(n);
            app->set_value_as_user(nw.name_box(), Value("Annexe"));
            app->click(nw.ok_button());
        });
        app->click(p.new_button());
        // The list is read again when the new window closes. Annexe sorts to the top and pushes
        // Shop from row 2 to row 3, the row chosen next.
        ASSERT_EQ(p.list().row_count(), 3);
        EXPECT_EQ(p.list().row(1).substr(0, 6), "Annexe");
        app->select_row(p.list(), 3);
    });
    // The call returns the code of the row selected, not that of the address just added.
    EXPECT_EQ(app->call("find_customer_delivery", {Value(c1)}), Value(shop));
}

// The same window class as the address details, opened as a modal call that returns a value: the
// new code after OK and an empty string after Cancel.
TEST_F(ContactWindowTest, NewAddressWindowHandsBackItsCodeOrNothing) {
    ui.on_modal("sl_delivery_new", [&](forms::Form& n) { app->click(dynamic_cast<sl_delivery_details&>(n).cancel_button()); });
    EXPECT_EQ(app->call("sl_delivery_new", {Value(c2)}), Value(std::string()));
    ui.on_modal("sl_delivery_new", [&](forms::Form& n) {
        auto& w = dynamic_cast<sl_delivery_details&>(n);
        app->set_value_as_user(w.name_box(), Value("Site office"));
        app->click(w.ok_button());
    });
    const Value code = app->call("sl_delivery_new", {Value(c2)});
    ASSERT_EQ(code.kind(), Value::Kind::Text);
    // The code handed back is already on file, so the caller can read the address with it at once.
    EXPECT_EQ(sl_read_delivery(book(), code.text())->name, "Site office");
}

}  // namespace
}  // namespace acc::sales
