// The diary entry window and the diary picker driven as a user would: a new entry and
// its stamps, the refusals at opening, an entry another user shows ("Record Locked"),
// private entries, the view-only user, Prev and Next through one owner's entries, HTML
// notes, deletion, and codes taken at once by the window and by diary_event in
// another process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "data/tables_ac_fm.h"
#include "frame/procs/diary.h"
#include "frame/window/app_images.h"
#include "support/office_fixture.h"

namespace acc::office::testing {
namespace {

using forms::Answer;
namespace DR = data::ac_dr;

// The tests work the real entry window through its controls and then read ac_dr through another
// session or the fixture's field helpers, so they check what was stored and not what the window
// still holds. A second signed-in user, reached by other(), supplies the cases where an entry is
// held elsewhere. Expected messages and modal answers are queued before the click or call that
// brings them up.
class DiaryWindowTest : public OfficeTest {
protected:
    // Opens a stored entry: the second parameter is empty and the third is the entry's code. With
    // N as the second parameter the window starts a new entry, and the third is then the owner's
    // code.
    forms::Form* open_entry(const std::string& code, const std::string& ledger = "S") {
        return app->open("app_diary_details", {Value(ledger), Value(std::string()), Value(code)});
    }
    std::string brief(forms::Form& w) { return text::rtrim(text_of(w["txt_brief"].value())); }
};

TEST_F(DiaryWindowTest, ANewEntryIsStoredWithTheNextCodeAndItsStamps) {
    // The last parameter packs three things: eight characters of dispute code, one kind digit and
    // the brief. Here they are "      42", "1" and "Call back", which the checks below find in the
    // window and in the stored record.
    forms::Form* w = app->open("app_diary_details", {Value("S"), Value("N"), Value(c1), Value("      421Call back")});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Diary Entry Details");
    EXPECT_EQ((*w)["lbl_code_value"].caption(), "ABB001");
    EXPECT_EQ((*w)["lbl_name_value"].caption(), "Abbott Office Supplies");
    EXPECT_EQ(w->tag(), "Abbott Office Supplies");
    EXPECT_EQ(w->get<forms::ComboBox>("cbo_type").list_index(), 1);  // the kind digit of the data
    EXPECT_EQ(brief(*w), "Call back");
    // Date and time come from the fixture's clock, which stands at 10:00 on Friday 14 March 2025.
    EXPECT_EQ(text_of((*w)["txt_time"].value()), "10:00");
    EXPECT_EQ((*w)["lbl_weekday"].caption(), "Friday");
    // The entry is not stored yet, so there is nothing to delete and no place in the owner's
    // entries to step from.
    for (const char* b : {"cmd_delete", "cmd_prev", "cmd_next"}) EXPECT_FALSE((*w)[b].enabled()) << b;
    EXPECT_FALSE((*w)["cmd_report"].visible());
    // An empty date is refused and keeps OK off.
    ui.expect_message("Can not leave the contact date blank.", Answer::Ok);
    // The blank date stays in the field after the refusal, and OK is usable again once a real date
    // has been entered.
    app->set_value_as_user((*w)["txt_date"], Value(Date{}));
    EXPECT_EQ((*w)["lbl_weekday"].caption(), "Required!");
    EXPECT_FALSE((*w)["cmd_ok"].enabled());
    app->set_value_as_user((*w)["txt_date"], Value(d(2025, 3, 10)));
    app->set_value_as_user((*w)["pgf_notes.page_text.edt_notes"], Value("Wants a quote for chairs."));
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    // A session of its own reads what reached the table. Going to the top is enough, as this is
    // the sole entry, which the count at the end confirms.
    db::DataSession r(app->environment());
    db::Cursor& dr = r.open("ac_dr");
    ASSERT_TRUE(dr.go_top());
    EXPECT_EQ(dr.text(DR::dr_code), "       1");
    EXPECT_EQ(dr.text(DR::dr_ledger), "S");
    EXPECT_EQ(dr.text(DR::dr_acode), c1);
    EXPECT_EQ(dr.text(DR::dr_record), "C");
    EXPECT_EQ(dr.text(DR::dr_dtype), "1");
    EXPECT_EQ(dr.text(DR::dr_dcode), "      42");
    EXPECT_EQ(dr.date(DR::dr_date), d(2025, 3, 10));
    EXPECT_EQ(dr.text(DR::dr_notes), "Wants a quote for chairs.");
    // text gives the field at its full width, so the name is padded to six characters, whereas the
    // fixture's field helper gives it without the padding.
    EXPECT_EQ(dr.text(DR::dr_cwho), "TEST  ");
    EXPECT_EQ(dr.text(DR::dr_ctime), "10:00:00");
    // Storing a new entry sets the creation stamps and leaves the update stamps blank. Those are
    // written when a stored entry is saved later.
    EXPECT_TRUE(dr.date(DR::dr_udate).blank());
    // The dispute code 42 was stored, but the kind is 1, and the code by itself writes no link.
    EXPECT_EQ(count("ac_dt"), 0);  // not a dispute entry
    // Without a kind the engine refuses the entry too, taking no code.
    const frame::Result<std::string> none = diary_create(app->book(*ds), {"S", c1, "", ""}, {.type = 0, .date = d(2025, 3, 1)});
    EXPECT_EQ(none.reason(), "Please click on the down arrow to the right of the input field to select from the list.");
    EXPECT_EQ(count("ac_dr"), 1);
}

TEST_F(DiaryWindowTest, OpeningsThatFindNoOwnerOrEntryCloseWithTheirMessageAndWriteNothing) {
    const std::string system = entry("A", "I", d(2025, 3, 1), "09:00", "Integrity check");
    // The parameters are in the window's own order: ledger, then N or nothing, then the owner's
    // code or the entry's code.
    struct Case {
        std::vector<Value> params;
        const char* message;
    };
    // The first four name an account that is missing in its ledger. G is refused although c1 is a
    // real customer, and the A and N openings are refused although the entry they name is stored.
    // The last code belongs to no entry.
    const Case cases[] = {
        {{Value("S"), Value("N"), Value("     999")}, "Customer record could not be found?"},
        {{Value("P"), Value("N"), Value("     999")}, "Supplier record could not be found?"},
        {{Value("E"), Value("N"), Value("     999")}, "Employee record could not be found?"},
        {{Value("TO"), Value("N"), Value("     999")}, "Prospect record could not be found?"},
        {{Value("G"), Value("N"), Value(c1)}, "Origin of this diary entry is unknown?"},
        {{Value("A"), Value(""), Value(system)}, "Source of this diary entry is unknown?"},
        {{Value("N"), Value(""), Value(system)}, "Source of this diary entry is unknown?"},
        {{Value("S"), Value(""), Value("     404")}, "Diary record could not be found?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui.expect_message(c.message, Answer::Ok);
        forms::Form* w = app->open("app_diary_details", c.params);
        // A refused opening may give back null or a window that has closed itself again, and both
        // count as refused.
        EXPECT_TRUE(w == nullptr || !app->is_open(w));
    }
    EXPECT_EQ(count("ac_dr"), 1);
    db::DataSession r(app->environment());
    db::Cursor& st = r.open("ac_st");
    st.go(frame::counter::diary);
    // Drawing a code would move the counter on, so the unchanged value shows that the refusals
    // come before that step.
    EXPECT_EQ(st.number("st_num"), Decimal(1));  // no code taken
}

TEST_F(DiaryWindowTest, AnEntryShownElsewhereOpensRecordLockedAndOkStoresNothing) {
    const std::string code = entry("S", c1, d(2025, 3, 1), "09:00", "Visit");
    // The other user's window has to open first. It then holds the record, and the second opening
    // is the one that finds it locked.
    forms::Form* theirs = other().open("app_diary_details", {Value("S"), Value(""), Value(code)});
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE((*theirs)["cmd_delete"].enabled());
    forms::Form* w = open_entry(code);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ((*w)["lbl_private"].caption(), "Record Locked");
    EXPECT_EQ(brief(*w), "Visit");
    EXPECT_TRUE((*w)["txt_brief"].read_only());
    EXPECT_FALSE((*w)["cmd_delete"].enabled());
    EXPECT_FALSE((*w)["cmd_find_date"].enabled());
    // OK on a locked entry just closes the window. The update date that stays blank shows that not
    // even a stamp was written.
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_TRUE(date_field("ac_dr", DR::by_code, code, "dr_udate").blank());
    // Nor can it be deleted from here while the other window shows it.
    EXPECT_EQ(diary_delete(app->book(*ds), code).reason(),
              "Unable to delete, diary record is open in another form or by another user?");
    // The other window stores it and stamps it.
    other().click((*theirs)["cmd_ok"]);
    // The other window has held the record all along, so neither the locked opening nor the
    // refused deletion got in the way of its save.
    EXPECT_EQ(field("ac_dr", DR::by_code, code, "dr_uwho"), "OTHER");
}

TEST_F(DiaryWindowTest, APrivateEntryShowsNothingToOthersAndEverythingInDeveloperMode) {
    // The private field is a run of six-character names, here ANNE and BOB. The signed-in user
    // TEST is not among them, so the entry is hidden from this user.
    const std::string code = entry("S", c1, d(2025, 3, 1), "09:00", "Salary talk", "ANNE  BOB   ");
    {
        db::DataSession w(app->environment());
        db::Cursor& dr = w.open("ac_dr");
        dr.go_top();
        // With this code set, cmd_email is usable on the same entry in developer mode, so its
        // being off in the first opening comes from the entry being private.
        dr.replace("dr_ecode", Value("      12"));
    }
    forms::Form* w = open_entry(code);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ((*w)["lbl_private"].caption(), "PRIVATE");
    EXPECT_EQ(brief(*w), "");
    EXPECT_TRUE((*w)["txt_brief"].read_only());
    for (const char* b : {"cmd_delete", "cmd_images", "cmd_email", "cmd_find_date"}) EXPECT_FALSE((*w)[b].enabled()) << b;
    ui.expect_message("Sorry, this diary entry is private.  ", Answer::Ok);
    app->click((*w)["cmd_report.cmd_report"]);  // the report refuses it
    app->click((*w)["cmd_cancel"]);

    // TEST is still missing from the private names, so the flag alone opens the entry up. It is
    // set before the entry is opened again.
    app->program.developer = true;
    w = open_entry(code);
    EXPECT_EQ(brief(*w), "Salary talk");
    EXPECT_FALSE((*w)["txt_brief"].read_only());
    EXPECT_TRUE((*w)["cmd_email"].enabled());
    app->set_value_as_user((*w)["txt_brief"], Value("Salary review"));
    app->click((*w)["cmd_ok"]);
    EXPECT_EQ(field("ac_dr", DR::by_code, code, "dr_brief"), "Salary review");
}

TEST_F(DiaryWindowTest, AViewOnlyUserChangesNothingAndAViewAndAddUserCannotDelete) {
    const std::string code = entry("S", c1, d(2025, 3, 1), "09:00", "Visit");
    // The first argument picks the diary's right and the second its level: '2' is view only, while
    // '1' lets the user edit and store but not delete.
    rights(3, '2');
    forms::Form* w = open_entry(code);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Diary Entry Details  (VIEW ONLY)");
    EXPECT_TRUE((*w)["txt_brief"].read_only());
    EXPECT_FALSE((*w)["cmd_new"].enabled());
    app->click((*w)["cmd_ok"]);
    // Even a new entry opens for the view-only user, but read-only, and its OK stores nothing: the
    // count stays at the one entry made above.
    w = app->open("app_diary_details", {Value("S"), Value("N"), Value(c1)});
    EXPECT_TRUE((*w)["txt_brief"].read_only());
    app->click((*w)["cmd_ok"]);
    EXPECT_EQ(count("ac_dr"), 1);
    EXPECT_TRUE(date_field("ac_dr", DR::by_code, code, "dr_udate").blank());

    rights(3, '1');
    w = open_entry(code);
    EXPECT_FALSE((*w)["txt_brief"].read_only());
    EXPECT_FALSE((*w)["cmd_delete"].enabled());
    // No field was changed, yet OK stamps the entry with the user's name.
    app->click((*w)["cmd_ok"]);
    EXPECT_EQ(field("ac_dr", DR::by_code, code, "dr_uwho"), "TEST");
}

TEST_F(DiaryWindowTest, PrevAndNextKeepToTheOwnerPassPrivateEntriesAndStampWhatTheyLeave) {
    entry("P", c1, d(2025, 1, 1), "09:00", "Supplier with the customer's code");  // another ledger, same code
    const std::string first = entry("S", c1, d(2025, 2, 1), "09:00", "First");
    entry("S", c1, d(2025, 2, 2), "09:00", "Hidden", "BOB   ");
    const std::string third = entry("S", c1, d(2025, 2, 3), "09:00", "Third");
    entry("S", c2, d(2025, 2, 4), "09:00", "Another customer");
    // The owner's entries by date are First on 1 February, the hidden one on the 2nd and Third on
    // the 3rd. The others are there to be left out: one shares the code but is on ledger P, one
    // belongs to c2.
    forms::Form* w = open_entry(third);
    app->click((*w)["cmd_prev"]);
    EXPECT_EQ(brief(*w), "First");  // the private one passed over
    EXPECT_EQ(field("ac_dr", DR::by_code, third, "dr_uwho"), "TEST");  // stamped on leaving
    EXPECT_TRUE((*w)["cmd_next"].enabled());
    // The supplier's entry of 1 January is earlier but on another ledger, so there is nothing to
    // step back to. The window stays on First and Prev goes off.
    app->click((*w)["cmd_prev"]);
    EXPECT_EQ(brief(*w), "First");
    EXPECT_FALSE((*w)["cmd_prev"].enabled());
    app->click((*w)["cmd_next"]);
    EXPECT_EQ(brief(*w), "Third");
    // The entry of 4 February belongs to another customer, so the window stays on Third.
    app->click((*w)["cmd_next"]);
    EXPECT_EQ(brief(*w), "Third");
    EXPECT_FALSE((*w)["cmd_next"].enabled());
    // Next moved off First, and leaving an entry in that direction stamps it too.
    EXPECT_FALSE(field("ac_dr", DR::by_code, first, "dr_uwho").empty());
}

TEST_F(DiaryWindowTest, HtmlNotesShowOnTheBrowserPageAndAreNeverRewritten) {
    const std::string notes = "<P>Order <b>confirmed</b></P>";
    const std::string code = entry("S", c1, d(2025, 3, 1), "09:00", "Mail", {}, notes);
    forms::Form* w = open_entry(code);
    const auto& pages = w->get<forms::PageFrame>("pgf_notes");
    // Page 2 is the browser page. Notes with markup open there, not on the page with the plain
    // text box.
    EXPECT_EQ(pages.active_page(), 2);
    EXPECT_NE(w->get<forms::HtmlBox>("pgf_notes.page_html.htm_notes").outer_html().find("confirmed"), std::string::npos);
    // Another field is changed so that OK has something to store. The notes must still come out
    // equal to what went in, tags included.
    app->set_value_as_user((*w)["txt_brief"], Value("Mail of the order"));
    app->click((*w)["cmd_ok"]);
    EXPECT_EQ(field("ac_dr", DR::by_code, code, "dr_notes"), notes);
    EXPECT_EQ(field("ac_dr", DR::by_code, code, "dr_brief"), "Mail of the order");
}

TEST_F(DiaryWindowTest, DeleteAsksThenRemovesTheEntryAndLeavesItsDisputeLink) {
    const std::string code = entry("S", c1, d(2025, 3, 1), "09:00", "Visit");
    {
        // The link is written straight into the table, with ledger D for a diary entry and that
        // entry's code in dt_tcode. The session closes with the block, before the window opens the
        // entry.
        db::DataSession link(app->environment());
        link.open("ac_dt").append({{"dt_dcode", Value("       5")}, {"dt_ledger", Value("D")}, {"dt_tcode", Value(code)}});
    }
    forms::Form* w = open_entry(code);
    // No must leave both window and entry in place, so that the same button can ask a second time.
    ui.expect_message("Are you sure you want to delete this diary entry?", Answer::No);
    app->click((*w)["cmd_delete"]);
    EXPECT_TRUE(app->is_open(w));
    ui.expect_message("Are you sure you want to delete this diary entry?", Answer::Yes);
    app->click((*w)["cmd_delete"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(count("ac_dr"), 0);
    EXPECT_EQ(count("ac_dt"), 1);
}

TEST_F(DiaryWindowTest, ImagesOfANewEntryTakeItsCodeWhenStoredAndGoWhenItIsCancelled) {
    // Diary images lie in the documents folder.
    frame::register_image_windows(registry);
    // The path ends in a slash because file names are added to it directly.
    const std::string docs = root + "/docs/";
    std::filesystem::create_directories(docs);
    change_company(*app, [&](frame::CompanyContext& c) { c.app_document_path = docs; });
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before any window reads it.
    std::ofstream(root + "/scan.jpg") << "scanned";
    // The image window gets a temporary code; a file is loaded under it.
    auto attach = [&](forms::Form& w) {
        app->click(w["cmd_images"]);
        forms::Form* images = app->find_form("app_images_aquire");
        EXPECT_NE(images, nullptr);
        // Without the window the helper stops here, as the lines below would follow a null
        // pointer.
        if (!images) return std::string();
        // Parameter 2 is the code the images are kept under. Until the entry has a code of its own
        // it is a temporary one starting with 99, and a loaded file is named D, that code, and -1
        // for the first image.
        const std::string temp = text_of(images->param(2));
        EXPECT_EQ(text_of(images->param(1)), "D");
        EXPECT_EQ(temp.substr(0, 2), "99");
        ui.answer_file(root + "/scan.jpg");
        app->click((*images)["cmd_load"]);
        EXPECT_TRUE(std::filesystem::exists(docs + "D" + temp + "-1.jpg"));
        app->release(*images);
        return temp;
    };
    forms::Form* w = app->open("app_diary_details", {Value("S"), Value("N"), Value(c1)});
    const std::string abandoned = attach(*w);
    // Cancel has to remove both the image record and the file, as no entry will ever own them.
    app->click((*w)["cmd_cancel"]);
    EXPECT_EQ(count("ac_im"), 0);
    EXPECT_FALSE(std::filesystem::exists(docs + "D" + abandoned + "-1.jpg"));

    w = app->open("app_diary_details", {Value("S"), Value("N"), Value(c1)});
    const std::string temp = attach(*w);
    // On OK the entry gets code 1 and its image moves over to it. The record holds the code padded
    // with blanks, the file name pads it with zeros: "       1" becomes D00000001-1.jpg. Code 1
    // was still free because the cancelled entry took none.
    app->click((*w)["cmd_ok"]);
    db::DataSession r(app->environment());
    db::Cursor& im = r.open("ac_im");
    ASSERT_TRUE(im.go_top());
    EXPECT_EQ(im.text("im_code"), "       1");
    EXPECT_EQ(im.trimmed("im_ipath"), "D00000001-1.jpg");
    EXPECT_EQ(im.text("im_isrc"), "L");
    EXPECT_TRUE(std::filesystem::exists(docs + "D00000001-1.jpg"));
    EXPECT_FALSE(std::filesystem::exists(docs + "D" + temp + "-1.jpg"));
    // The stored entry's image window shows it under the entry's code.
    forms::Form* stored = app->open("app_images", {Value("D"), Value("       1"), Value(""), Value("")});
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->get<forms::ListBox>("lst_images").row_count(), 1);
}

TEST_F(DiaryWindowTest, ThePickerListsTheAccountsVisibleEntriesNewestFirst) {
    entry("S", s1, d(2025, 1, 5), "09:00", "Customer entry under the supplier's code");
    entry("P", s1, d(2024, 3, 3), "09:00", "Oldest");
    // A private entry that names the signed-in user is listed, while the one an hour later that
    // names BOB is not.
    entry("P", s1, d(2025, 2, 1), "11:00", "Mine alone", "TEST  ");
    entry("P", s1, d(2025, 2, 1), "12:00", "Someone else's", "BOB   ");
    const std::string newest = entry("P", s1, d(2025, 3, 1), "09:00", "Newest");
    // The handler runs inside the find_diary call below, so it has to be in place first. Three of
    // the five entries are left: one is on ledger S and one is BOB's.
    ui.on_modal("find_diary", [&](forms::Form& p) {
        EXPECT_EQ(p.caption(), "Diary for Fenwick Paper Mills");
        const std::vector<std::string> rows = p.get<forms::ListBox>("lst_diary").rows();
        ASSERT_EQ(rows.size(), 3u);
        // A row holds the date in its first 10 characters, the brief in the next 57 and the
        // entry's code in 8 from position 67.
        EXPECT_EQ(rows[0].substr(0, 10), "01/03/25  ");
        EXPECT_EQ(text::trim(rows[1].substr(10, 57)), "Mine alone");
        EXPECT_EQ(rows[2].substr(0, 8), "03/03/24");
        EXPECT_EQ(rows[0].substr(67, 8), newest);
        app->select_row(p.get<forms::ListBox>("lst_diary"), 1);
    });
    EXPECT_EQ(app->call("find_diary", {Value("P"), Value(s1)}), Value(newest));
    // Warnings are switched on so that the missing supplier is told to the user. The call then
    // gives back an empty code.
    app->errors.warnings_shown = true;
    ui.expect_message("Supplier details not found?", Answer::Ok);
    EXPECT_EQ(app->call("find_diary", {Value("P"), Value("     999")}), Value(std::string()));
}

TEST_F(DiaryWindowTest, EntriesFromTheWindowAndFromDiaryEventInAnotherProcessGetDistinctCodes) {
    constexpr int each = 15;
    // Both processes store entries at the same time and draw their codes from the same counter.
    // The child opens a session of its own instead of using the ds it was forked with.
    const pid_t child = fork();
    if (child == 0) {
        int status = 0;
        try {
            db::DataSession ds2(app->environment());
            for (int i = 0; i < each; ++i) frame::diary_event(app->book(ds2), "A", "F", "", "Database fix", "");
        } catch (...) {
            status = 1;
        }
        // _exit ends the child at once, without the fixture's tear-down or the test runner's
        // reporting, which belong to the parent. Exceptions are caught above for the same reason
        // and come out as status 1.
        _exit(status);
    }
    for (int i = 0; i < each; ++i) {
        forms::Form* w = app->open("app_diary_details", {Value("S"), Value("N"), Value(c1)});
        app->click((*w)["cmd_ok"]);
    }
    int st = 0;
    // The parent waits before it reads, so the child's entries are all stored by then, and status
    // 0 shows that none of its calls threw.
    waitpid(child, &st, 0);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    std::set<std::string> codes;
    db::DataSession r(app->environment());
    r.open("ac_dr").scan("", [&](db::Cursor& c) {
        codes.insert(c.text(DR::dr_code));
        return true;
    });
    // The set keeps each code once: 15 entries from either side make 30, and a single code given
    // twice would leave 29.
    EXPECT_EQ(codes.size(), static_cast<size_t>(2 * each));
}

}  // namespace
}  // namespace acc::office::testing
