// The supplier window's diary, contacts and General pages, driven as a user would: the
// entries and documents a user may see, newest first, the contacts of the supplier's own
// address before its factors', a contact deleted from the page with its channels (and
// refused while another process holds it), a document deleted before its file, the
// disputes opened by a click, and the windows each button opens by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "purchase/pl_contacts.h"
#include "purchase/pl_factors.h"
#include "purchase/windows/pl_account_details.h"
#include "sales/sl_contacts.h"
#include "support/company_for_test.h"
#include "support/held_elsewhere.h"
#include "support/ledger_check.h"
#include "support/pl_supplier_window_fixture.h"

namespace acc::purchase {
namespace {

using Window = class pl_account_details;

// Fixture for these tests. It relies on the base fixture for the program, the data and the
// `opened` log, where a window's name and arguments are joined by bars, as in
// "app_diary_details|P||201", so a test can check which window a button asked for and with what
// arguments.
class SupplierDiaryTest : public acc::testing::PlSupplierWindowTest {
protected:
    // The base SetUp has to run first, because `app` is dereferenced here and is not set up in
    // this class.
    void SetUp() override {
        PlSupplierWindowTest::SetUp();
        record({"app_diary_details", "app_diary_report", "pl_contact_details", "app_dispute", "app_document_create",
                "app_document_add"});
        app->program.internet = true;
    }
    // Opens the supplier window for one account and turns to the named page. The checks are EXPECT
    // and not ASSERT because gtest's ASSERT macros return without a value, which a function
    // returning a reference cannot do.
    Window& open_on(const std::string& acode, const char* page) {
        auto* w = dynamic_cast<Window*>(app->doform("pl_account_details", {Value(acode)}));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(app->activate_page(w->pages(), page)) << page;
        return *w;
    }
    // Appends a diary entry straight to the table, without going through any window. `priv` holds
    // the users allowed to see it, each padded to six characters; an empty string leaves the entry
    // open to everyone. The author is fixed as ANN.
    void diary(const char* code, const std::string& acode, Date on, const char* time, int kind, const char* priv,
               const char* brief) {
        ds->get("ac_dr").append({{"dr_code", Value(code)}, {"dr_ledger", Value("P")}, {"dr_acode", Value(acode)},
                                 {"dr_date", Value(on)}, {"dr_time", Value(time)}, {"dr_type", Value(Decimal(kind))},
                                 {"dr_cwho", Value("ANN")}, {"dr_private", Value(priv)}, {"dr_brief", Value(brief)}});
    }
};

TEST_F(SupplierDiaryTest, TheDiaryListsWhatTheUserMaySeeNewestFirst) {
    // Of these four only 202 and 201 should be listed: 203 is private to OTHER, and 204 belongs to
    // the second supplier. 202 names TEST after OTHER, so the user must be found anywhere in the
    // private list and not just at its start.
    diary("     201", s1, d(2025, 1, 5), "09:00", 1, "", "Called about the price list");
    diary("     202", s1, d(2025, 3, 1), "10:00", 0, "OTHER TEST  ", "Kind not given");
    diary("     203", s1, d(2025, 3, 2), "11:00", 2, "OTHER ", "Someone else's");
    diary("     204", s2, d(2025, 3, 3), "12:00", 2, "", "The other supplier");
    Window& w = open_on(s1, "pg_diary");
    DiaryPage& p = w.diary_page();
    EXPECT_EQ(p.entries.list.heading(), "Date        Type      User    Description");
    ASSERT_EQ(p.entries.list.row_count(), 2);
    // Kind 0 has no type name and shows as "?", while kind 1 shows as "Call". Rows count from 1,
    // and the newer entry of 1 March comes first although it was added second.
    EXPECT_EQ(p.entries.list.visible_text(1).substr(0, 48), "01/03/2025  ?         ANN     Kind not given    ");
    EXPECT_EQ(p.entries.list.visible_text(2).substr(0, 30), "05/01/2025  Call      ANN     ");
    // Details needs a selected row, and nothing is selected yet; a new entry and the report do not
    // depend on one.
    EXPECT_FALSE(p.details.enabled());
    EXPECT_TRUE(p.new_entry.enabled());
    EXPECT_TRUE(p.report.enabled());
    // Row 2 is the older entry, so Details must pass 201. An existing entry leaves the second
    // argument empty, where a new one passes N and then the supplier's code.
    app->select_row(p.entries.list, 2);
    app->click(p.details);
    app->click(p.new_entry);
    app->click(p.report);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "app_diary_details|P||201");
    EXPECT_EQ(opened[1], "app_diary_details|P|N|" + text::trim(s1));
    // `rfind` from position 0 is a starts-with test; the arguments after the supplier's code are
    // left unchecked, and the full text is printed on failure.
    EXPECT_EQ(opened[2].rfind("app_diary_report|P|" + text::trim(s1) + "|", 0), 0u) << opened[2];
    // An entry made meanwhile shows when the window has the focus again.
    diary("     205", s1, d(2025, 3, 14), "08:00", 2, "", "Meeting booked");
    // Another window has to take the focus first, so that activating the supplier window is a real
    // change of focus and reads the list again.
    ASSERT_NE(app->open(std::make_unique<forms::Form>("other_window")), nullptr);
    app->activate(w);
    EXPECT_EQ(p.entries.list.row_count(), 3);
}

TEST_F(SupplierDiaryTest, ContactsOfTheOwnAddressFirstAndOneDeletedWithItsChannels) {
    Factor f;
    f.acode = s1, f.name = "Northern Factors", f.dflt = "N", f.fcode = pl_new_factor_code(book());
    ASSERT_TRUE(pl_save_factor(book(), f, true));
    // Created before the supplier's own contact, so a list in order of creation would put it first
    // and fail the row checks below.
    const std::string at_factor = contact(s1, f.fcode, "Zed at the factor");
    // Eight spaces as the factor code mean the supplier's own address.
    const std::string own = contact(s1, std::string(8, ' '), "A name of exactly 20");
    SupplierContact c = *pl_read_contact(book(), own);
    c.email = "a@example.com", c.mailyn = c.emailyn = "Y";
    ASSERT_TRUE(pl_save_contact(book(), c));
    Window& w = open_on(s1, "pg_contacts");
    ContactsPage& p = w.contacts_page();
    ASSERT_EQ(p.contacts.list.row_count(), 2);
    // A full name is cut short of the telephone column, which starts under its heading.
    EXPECT_EQ(p.contacts.list.visible_text(1).substr(0, 40), "A name of exactly 2 0113 496 0000       ");
    EXPECT_EQ(p.contacts.list.visible_text(1).substr(60, 13), "a@example.com");
    EXPECT_EQ(p.contacts.list.visible_text(2).substr(0, 17), "Zed at the factor");
    // Only the own contact was given an e-mail address, so the button must follow the selected
    // row: off for the factor's contact, on for the own one.
    app->select_row(p.contacts.list, 2);
    EXPECT_FALSE(p.email.enabled());
    app->select_row(p.contacts.list, 1);
    EXPECT_TRUE(p.email.enabled());
    app->click(p.details);
    EXPECT_EQ(opened.back(), "pl_contact_details||" + text::trim(own));

    // Held by another workstation: refused, nothing deleted.
    app->select_row(p.contacts.list, 2);
    {
        // The hold lasts until the end of this block, so the second attempt below finds the
        // contact free.
        auto held = acc::testing::held_elsewhere(app->environment().folders(), data::pl_ct::by_code, at_factor);
        // The answer is queued before the click because the question is asked during it. Even
        // after a Yes the deletion is refused, and the refusal is the last message shown.
        ui.expect_message("Delete this contact?", forms::Answer::Yes);
        app->click(p.del);
        EXPECT_EQ(ui.last_message()->message.text,
                  "Another form or user is accessing the contact record.  Can not delete.  ");
        EXPECT_EQ(ui.last_message()->message.title, "Record locked");
    }
    EXPECT_EQ(p.contacts.list.row_count(), 2);
    app->select_row(p.contacts.list, 2);
    ui.expect_message("Delete this contact?", forms::Answer::Yes);
    app->click(p.del);
    EXPECT_EQ(p.contacts.list.row_count(), 1);
    EXPECT_FALSE(pl_read_contact(book(), at_factor));
    EXPECT_TRUE(sales::ledger_channels(book(), "P", s1, at_factor).empty());
    // The own contact keeps its one channel, which shows that the deletion goes by contact and not
    // by supplier alone.
    EXPECT_EQ(sales::ledger_channels(book(), "P", s1, own).size(), 1u);
}

TEST_F(SupplierDiaryTest, DocumentsOfTheSupplierItselfAndOneDeletedBeforeItsFile) {
    // The closing slash matters, as file names are appended directly to this path.
    const std::string docs = app->environment().folders().data + "/docs/";
    std::filesystem::create_directories(docs);
    acc::testing::change_company(*app, [&](frame::CompanyContext& c) { c.app_document_path = docs; });
    struct Doc {
        const char* code;
        int day;
        const char* tcode;
        const char* priv;
        const char* brief;
    } list_docs[] = {{"     101", 1, "", "", "Terms of trade"},
                     {"     102", 5, "", "OTHER TEST  ", "Price list"},
                     {"     103", 7, "", "OTHER ", "Someone else's"},
                     {"     104", 9, "      77", "", "Of a transaction"}};
    // Each document gets a record and a file named after its trimmed code, so "     102" is stored
    // as 102.pdf.
    for (const Doc& k : list_docs) {
        ds->get("ac_lf").append({{"lf_lcode", Value(k.code)}, {"lf_ledger", Value("P")}, {"lf_acode", Value(s1)},
                                 {"lf_tcode", Value(k.tcode)}, {"lf_cdate", Value(d(2025, 3, k.day))},
                                 {"lf_cwho", Value("TEST")}, {"lf_brief", Value(k.brief)},
                                 {"lf_private", Value(k.priv)}, {"lf_file", Value("pdf")}});
        std::ofstream(docs + text::trim(k.code) + ".pdf") << "x";
    }
    std::filesystem::remove(docs + "101.pdf");  // its stored copy is gone already
    Window& w = open_on(s1, "pg_general");
    GeneralPage& p = w.general_page();
    EXPECT_EQ(p.letters.list.heading(), "Date      By      Title/Description");
    // Leaves 102 and 101, newest first: 103 is private to OTHER and 104 carries a transaction
    // code, so it is not a document of the supplier itself.
    ASSERT_EQ(p.letters.list.row_count(), 2);
    EXPECT_EQ(p.letters.list.visible_text(1), "05/03/25  TEST    " + text::pad_right("Price list", 50));
    EXPECT_FALSE(p.del.enabled());
    app->click(p.new_letter);
    EXPECT_EQ(opened.back(), "app_document_create|P|" + text::trim(s1));

    app->select_row(p.letters.list, 1);
    ui.expect_message("Do you really want to delete this document?", forms::Answer::Yes);
    app->click(p.del);
    EXPECT_FALSE(std::filesystem::exists(docs + "102.pdf"));
    ASSERT_EQ(p.letters.list.row_count(), 1);
    // With 102 gone, 101 has moved up to row 1. Its file was removed earlier, and the record must
    // still be deleted without it.
    app->select_row(p.letters.list, 1);
    ui.expect_message("Do you really want to delete this document?", forms::Answer::Yes);
    app->click(p.del);
    EXPECT_EQ(p.letters.list.row_count(), 0);
    // The two records left are 103 and 104, which the page never listed.
    EXPECT_EQ(count("ac_lf"), 2);
    EXPECT_TRUE(std::filesystem::exists(docs + "104.pdf"));
}

TEST_F(SupplierDiaryTest, DisputesOpenAndResolvedAndOneOpenedByAClick) {
    db::Cursor& dh = ds->get("ac_dh");
    dh.append({{"dh_dcode", Value("     301")}, {"dh_ledger", Value("P")}, {"dh_acode", Value(s1)},
               {"dh_cdate", Value(d(2025, 1, 10))}, {"dh_rdate", Value(d(2025, 1, 20))}, {"dh_brief", Value("Short delivery")}});
    // No resolved date is given, so this dispute is still open and its second column stays blank
    // in the list.
    dh.append({{"dh_dcode", Value("     302")}, {"dh_ledger", Value("P")}, {"dh_acode", Value(s1)},
               {"dh_cdate", Value(d(2025, 3, 2))}, {"dh_brief", Value("Wrong price")}});
    Window& w = open_on(s1, "pg_general");
    app->activate_page(w.general_page().inner, "pg_disputes");
    PagedList& l = w.general_page().disputes;
    ASSERT_EQ(l.list.row_count(), 2);
    EXPECT_EQ(l.list.visible_text(1).substr(0, 31), "02/03/25            Wrong price");
    EXPECT_EQ(l.list.visible_text(2).substr(0, 34), "10/01/25  20/01/25  Short delivery");
    app->select_row(l.list, 2);
    // The list itself is clicked, not a button; the selected row 2 is the older dispute, 301.
    app->click(l.list);
    EXPECT_EQ(opened.back(), "app_dispute|||301");
}

TEST_F(SupplierDiaryTest, WhatAViewOnlyUserMayPressAndAVisitWritesNothing) {
    contact(s1, std::string(8, ' '), "Ann");
    diary("     201", s1, d(2025, 1, 5), "09:00", 1, "", "Called");
    rights('2');
    // Taken after the contact and diary entry are added, so any difference at the end comes from
    // the visit itself.
    const std::string before = acc::testing::table_text(app->environment(), {"pl_ct", "ac_ac", "ac_dr", "pl_ac"});
    Window& w = open_on(s1, "pg_contacts");
    // With a row selected, a disabled delete button can only be due to the user's rights and not
    // to a missing selection.
    app->select_row(w.contacts_page().contacts.list, 1);
    EXPECT_TRUE(w.contacts_page().details.enabled());
    for (forms::Button* b : {&w.contacts_page().del, &w.contacts_page().new_contact, &w.diary_page().new_entry,
                             &w.general_page().new_letter, &w.general_page().add})
        EXPECT_FALSE(b->enabled()) << b->caption();
    app->activate_page(w.pages(), "pg_diary");
    EXPECT_EQ(w.diary_page().entries.list.row_count(), 1);
    EXPECT_TRUE(w.diary_page().report.enabled());
    // Leaves by OK and not by cancelling, since that is where a window might save; the four tables
    // must still read the same.
    app->click(w.ok_button());
    EXPECT_EQ(acc::testing::table_text(app->environment(), {"pl_ct", "ac_ac", "ac_dr", "pl_ac"}), before);
}

}  // namespace
}  // namespace acc::purchase
