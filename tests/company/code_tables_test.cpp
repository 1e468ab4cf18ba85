// The department window as a user drives it (list, New, the code checks, Save with its
// stamps, selection under the record lock, Delete and Change Code against the tables
// that hold a code, Copy From another company, OK) and the code pickers.
#include <gtest/gtest.h>

#include "company/codes/code_tables.h"
#include "company_test_fixture.h"

namespace acc::company::testing {
namespace {

using forms::Answer;
using forms::Form;

// Drives the code setup windows and their pickers with clicks, typed values and focus moves, then
// checks the stored result through data sessions separate from the window's. The fixture fills the
// tables first and the tests open windows afterwards, so that a window starts from known codes and
// rights. An answer to a question or a callback for a modal window has to be registered before the
// click that brings it up, because that click does not return until the dialogue is over. The
// currency fixture at the end builds on the department one and adds rates, settings slots and the
// diary.
class DepartmentTest : public CompanyWindowTest {
protected:
    void SetUp() override {
        CompanyWindowTest::SetUp();
        // nl_bu and nl_th are the tables the tests later fill to make a code count as held; ac_cd
        // stores the codes themselves.
        for (const char* t : {"ac_cd", "nl_bu", "nl_th", "ac_st"}) create(t);
        change_company(*app, [&](CompanyContext& c) {
            c.app_ledger = "DEMO";
            c.app_currency = "GBP";
        });
        add_code("D", "ANY", "Any department");
        add_code("D", "SALES", "Sales office");
        // A code of type P beside the two of type D: it must stay out of the department list, and
        // CARD must still be free as a department code.
        add_code("P", "CARD", "Card payments");
    }
    // The session ends with the call, so the fixture keeps no cursor or lock on ac_cd while a
    // window works with the same record.
    void add_code(const std::string& type, const std::string& code, const std::string& desc) {
        db::DataSession ds(app->environment());
        ds.open("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)}});
    }
    // Replaces the first character of the profile. The tests call it before opening the window
    // that is to obey it: '2' gives a view-only window, '1' one that adds and changes but does not
    // delete.
    void set_rights(char digit) {
        change_company(*app, [&](CompanyContext& c) { c.user_profile[0] = digit; });
    }
    Form& open_window() {
        Form* f = app->open("setup_department");
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // The first eight characters of a row are the code column; trimming takes off the padding, so
    // "SALES   " is compared as "SALES".
    static std::vector<std::string> codes_listed(Form& f) {
        std::vector<std::string> out;
        for (const auto& r : f.get<forms::ListBox>("lst_codes").rows()) out.push_back(text::trim(text::left(r, 8)));
        return out;
    }
    // List rows count from 1, hence the + 1: with ANY and SALES listed, SALES gives 2. A code that
    // is not listed gives 0, the index of no row.
    static int row_of(Form& f, const std::string& code) {
        const auto codes = codes_listed(f);
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) return static_cast<int>(i) + 1;
        return 0;
    }
    void click_row(Form& f, const std::string& code) {
        auto& list = f.get<forms::ListBox>("lst_codes");
        // The index must be set before the click, since the click acts on the row chosen at that
        // moment.
        list.set_list_index(row_of(f, code));
        app->click(list);
    }
    // Leaves the new code typed but unsaved, so a test can look at the buttons or open a second
    // window before it clicks Save itself.
    void add_new(Form& f, const std::string& code, const std::string& name) {
        app->click(f["cmd_new"]);
        app->set_value_as_user(f["txt_code"], Value(code));
        app->set_value_as_user(f["txt_name"], Value(name));
    }
    // The record of a code, read through a data session of its own.
    std::optional<std::vector<Value>> record(const std::string& type, const std::string& code) {
        // The values are handed back by value, so they outlive this session and its cursor.
        db::DataSession ds(app->environment());
        db::Cursor& cd = ds.open("ac_cd");
        if (!cd.seek_exact(code_key(type, code))) return std::nullopt;
        return cd.record();
    }
    std::string field(const std::string& type, const std::string& code, const char* name) {
        db::DataSession ds(app->environment());
        db::Cursor& cd = ds.open("ac_cd");
        // A missing record gives a text of its own, so it cannot be mistaken for a blank field in
        // tests that expect "".
        if (!cd.seek_exact(code_key(type, code))) return "<missing>";
        const Value& v = cd.get(name);
        // Text loses its padding and other kinds are compared in their display form, which lets
        // one helper serve notes, stamps and rates.
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }
    // Whether another session can lock the code's record now.
    bool lockable(const std::string& type, const std::string& code) {
        db::DataSession ds(app->environment());
        db::Cursor& cd = ds.open("ac_cd");
        // An absent code also gives false, so a false result shows a lock only where the code is
        // known to exist.
        if (!cd.seek_exact(code_key(type, code))) return false;
        const bool got = cd.lock_record();
        // The probe gives its own lock back at once; otherwise it would block the window's next
        // selection of the same code.
        cd.unlock_record();
        return got;
    }
};

TEST_F(DepartmentTest, NewCodeIsSavedInCapitalsWithItsStampAndListedInCodeOrder) {
    Form& f = open_window();
    EXPECT_EQ(f.caption(), "Setup  -  Department Codes");
    // CARD is absent although it is in ac_cd, because its type is P.
    EXPECT_EQ(codes_listed(f), (std::vector<std::string>{"ANY", "SALES"}));
    EXPECT_FALSE(f["cmd_save"].enabled());
    EXPECT_TRUE(f["txt_name"].read_only());

    add_new(f, "card", "Cards desk");  // a code of another type is accepted
    EXPECT_TRUE(f["cmd_save"].enabled());
    // While a new code is being entered the list is off, so no other row can be chosen halfway
    // through.
    EXPECT_FALSE(f["lst_codes"].enabled());
    app->click(f["cmd_save"]);
    EXPECT_EQ(codes_listed(f), (std::vector<std::string>{"ANY", "CARD", "SALES"}));
    EXPECT_EQ(field("D", "CARD", "cd_desc"), "Cards desk");
    EXPECT_EQ(field("D", "CARD", "cd_cwho"), "TEST");
    EXPECT_EQ(field("D", "CARD", "cd_ctime"), "10:00:00");
    // The first save fills the creation stamp and leaves the edit stamp blank; the edit stamp
    // appears with the second save below.
    EXPECT_EQ(field("D", "CARD", "cd_ewho"), "");
    EXPECT_TRUE(f["txt_name"].read_only());

    // Saving has cleared the selection and made the name read-only again, so the code must be
    // selected before its name can be edited.
    click_row(f, "CARD");
    app->set_value_as_user(f["txt_name"], Value("Card desk"));
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("D", "CARD", "cd_desc"), "Card desk");
    EXPECT_EQ(field("D", "CARD", "cd_ewho"), "TEST");
    EXPECT_TRUE(ui.message_texts().empty());
}

TEST_F(DepartmentTest, CodeCheckMarksAnEmptyOrUsedCodeAndSaveStaysOff) {
    Form& f = open_window();
    app->click(f["cmd_new"]);
    app->set_value_as_user(f["txt_code"], Value(""));
    // Moving the focus to the name leaves the code field, which has to happen before its colour is
    // checked.
    app->set_focus(f["txt_name"]);
    EXPECT_EQ(f["txt_code"].back_colour(), mandatory_colour);
    EXPECT_TRUE(ui.message_texts().empty());  // only coloured
    EXPECT_FALSE(f["cmd_save"].enabled());

    // Typed in small letters on purpose: the check has to find the stored SALES whatever case is
    // typed.
    app->set_value_as_user(f["txt_code"], Value("sales"));
    app->set_focus(f["txt_name"]);
    EXPECT_EQ(f["txt_code"].back_colour(), mandatory_colour);
    // The whole list is compared, so this also shows that the empty code above added no message.
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Department code already in use, please use another.  "}));
    EXPECT_FALSE(f["cmd_save"].enabled());
    app->click(f["cmd_ok"]);  // nothing to ask: the code is marked
    EXPECT_FALSE(app->is_open(&f));
}

TEST_F(DepartmentTest, TwoSessionsAddingTheSameCodeGetOneRecordAndOneRefusal) {
    Form& a = open_window();
    // The same window can be open twice; both hold an unsaved entry at the same time.
    Form& b = open_window();
    add_new(a, "STORE", "Store A");
    add_new(b, "STORE", "Store B");  // both pass the check: neither is saved yet
    // The order decides the outcome: a is saved first and keeps the code, so b's Save has to check
    // again and be refused.
    app->click(a["cmd_save"]);
    app->click(b["cmd_save"]);
    EXPECT_EQ(field("D", "STORE", "cd_desc"), "Store A");
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Department code already in use, please use another.  "}));
    EXPECT_EQ(b["txt_code"].back_colour(), mandatory_colour);
    EXPECT_FALSE(b["cmd_save"].enabled());
    db::DataSession ds(app->environment());
    int stores = 0;
    ds.open("ac_cd").scan("D", [&](db::Cursor& r) {
        // The comparison adds 0 or 1 for each department read, and returning true keeps the scan
        // going. Checking the description alone would not reveal a second STORE record.
        stores += r.trimmed("cd_code") == "STORE";
        return true;
    });
    EXPECT_EQ(stores, 1);
}

TEST_F(DepartmentTest, SelectionLocksTheCodeUntilSaveClearOrDeleteAndAViewOnlyUserTakesNoLock) {
    Form& f = open_window();
    // Both ways of leaving a selected code are tried on the same record: locked after the click on
    // its row, free after the button.
    for (const char* leave : {"cmd_save", "cmd_clear"}) {
        click_row(f, "SALES");
        EXPECT_FALSE(lockable("D", "SALES"));
        EXPECT_FALSE(f["txt_name"].read_only());
        app->click(f[leave]);
        EXPECT_TRUE(lockable("D", "SALES")) << leave;
    }
    // Another window holding the code: the selection is refused with the message.
    db::DataSession other(app->environment());
    db::Cursor& held = other.open("ac_cd");
    // The cursor must stand on ANY before the lock is taken, and the lock stays with this session
    // until the explicit unlock below.
    held.seek_exact(code_key("D", "ANY"));
    ASSERT_TRUE(held.lock_record());
    click_row(f, "ANY");
    EXPECT_EQ(ui.message_texts().back(), "Could not lock this department record.");
    EXPECT_TRUE(f["txt_name"].read_only());
    held.unlock_record();
    app->click(f["cmd_ok"]);

    set_rights('2');
    Form& v = open_window();
    EXPECT_EQ(v.caption(), "Setup  -  Department Codes  (VIEW ONLY)");
    EXPECT_FALSE(v["cmd_new"].enabled());
    EXPECT_FALSE(v["cmd_copy"].enabled());
    // A view-only user still sees the details of the row, but the name stays read-only and no
    // button that changes data is enabled.
    click_row(v, "SALES");
    EXPECT_EQ(text::trim(v["txt_code"].value().text()), "SALES");
    EXPECT_TRUE(v["txt_name"].read_only());
    EXPECT_FALSE(v["cmd_save"].enabled());
    EXPECT_FALSE(v["cmd_delete"].enabled());
    EXPECT_FALSE(v["cmd_change"].enabled());
    EXPECT_TRUE(lockable("D", "SALES"));
}

TEST_F(DepartmentTest, ClickingAnotherRowWithUnsavedEditsAsks) {
    Form& f = open_window();
    // No comes first because it leaves "Sales office" in the table. With Yes first, the stored
    // name would already be "Sales floor" when the No round checks it.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        click_row(f, "SALES");
        app->set_value_as_user(f["txt_name"], Value("Sales floor"));
        // The answer is queued before the click on ANY, as the question is asked inside that
        // click.
        ui.expect_message("Save department code details?  ", answer);
        click_row(f, "ANY");
        EXPECT_EQ(field("D", "SALES", "cd_desc"), answer == Answer::Yes ? "Sales floor" : "Sales office");
        EXPECT_EQ(text::trim(f["txt_code"].value().text()), "ANY");
        // Whatever the answer, the lock moves with the selection: ANY is now held and SALES is
        // free.
        EXPECT_FALSE(lockable("D", "ANY"));
        EXPECT_TRUE(lockable("D", "SALES"));
    }
    // Without edits another row is selected without a question.
    click_row(f, "SALES");
    EXPECT_EQ(text::trim(f["txt_code"].value().text()), "SALES");
}

TEST_F(DepartmentTest, DeleteIsOfferedAndDoneOnlyForACodeNoTableHolds) {
    {
        // The inner block ends this session before the window opens, so the holding records are in
        // place when the rows are clicked.
        db::DataSession ds(app->environment());
        ds.open("nl_bu").append({{"bu_dcode", Value("ANY")}});
        ds.open("nl_th").append({{"th_dept", Value("SALES")}});
    }
    add_code("D", "SPARE", "Spare");
    Form& f = open_window();
    click_row(f, "ANY");  // budget figures: the guard
    EXPECT_FALSE(f["cmd_delete"].enabled());
    click_row(f, "SALES");  // postings: refused at Delete
    ASSERT_TRUE(f["cmd_delete"].enabled());
    // Yes is answered and the record still has to survive: the check of the postings comes after
    // the question.
    ui.expect_message("Do you really want to delete this Department code?    ", Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_TRUE(record("D", "SALES").has_value());
    EXPECT_NE(ui.message_texts().back().find("can not be deleted"), std::string::npos);

    click_row(f, "SPARE");
    ui.expect_message("Do you really want to delete this Department code?    ", Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_FALSE(record("D", "SPARE").has_value());
    EXPECT_EQ(codes_listed(f), (std::vector<std::string>{"ANY", "SALES"}));

    set_rights('1');  // add and change, never delete
    // A new window is opened after the rights change, and SALES is selected in it to show that
    // Delete stays off for this user.
    Form& g = open_window();
    click_row(g, "SALES");
    EXPECT_FALSE(g["cmd_delete"].enabled());
}

TEST_F(DepartmentTest, ChangeCodeWritesTheNoteOrIsRefusedWhileTheCodeIsHeld) {
    {
        db::DataSession ds(app->environment());
        ds.open("nl_th").append({{"th_dept", Value("ANY")}});
    }
    Form& f = open_window();
    click_row(f, "SALES");
    // An unsaved edit that Change Code must drop: SHOP is expected further down with the stored
    // name "Sales office".
    app->set_value_as_user(f["txt_name"], Value("dropped"));
    // The callback runs while the click on Change Code is still in progress, so both attempts
    // happen in a single opening of the small window.
    ui.on_modal("setup_department_code", [&](Form& w) {
        EXPECT_EQ(text::trim(w["txt_old"].value().text()), "SALES");
        app->set_value_as_user(w["txt_new"], Value("any"));  // used in the type
        app->click(w["cmd_ok"]);
        // A code already used by a department leaves the window open for another try. The test
        // stops here if it closed, since the next lines type into it.
        ASSERT_TRUE(w.is_open());
        app->set_value_as_user(w["txt_new"], Value("shop"));
        app->click(w["cmd_ok"]);
    });
    app->click(f["cmd_change"]);
    EXPECT_FALSE(record("D", "SALES").has_value());
    EXPECT_EQ(field("D", "SHOP", "cd_desc"), "Sales office");
    EXPECT_EQ(field("D", "SHOP", "cd_text"), "Code changed from SALES to SHOP on 14/03/2025 at 10:00 by TEST\r");
    // A change of code is recorded in the note and not as an edit, so the edit stamp stays blank.
    EXPECT_EQ(field("D", "SHOP", "cd_ewho"), "");
    EXPECT_EQ(codes_listed(f), (std::vector<std::string>{"ANY", "SHOP"}));
    EXPECT_TRUE(lockable("D", "SHOP"));

    click_row(f, "ANY");  // held by a posting
    app->click(f["cmd_change"]);
    EXPECT_NE(ui.message_texts().back().find("can not be changed"), std::string::npos);
    EXPECT_TRUE(record("D", "ANY").has_value());
}

TEST_F(DepartmentTest, CopyFromAddsOnlyTheMissingCodesWithTheCopyNote) {
    add_company("OTHER", "Other Ltd");
    const std::string data = default_root("OTHER") + "data/";
    give_data(data);
    {
        // This block builds the other company's table and closes its database and session before
        // the copy is started.
        db::Database d(data);
        d.create_table(db::Layouts::instance().get("ac_cd"));
        db::Environment env(db::Folders{app->app_system_path, data, data});
        db::DataSession ds(env);
        db::Cursor& cd = ds.open("ac_cd");
        // SALES exists in both companies with different names, so an overwrite by the copy would
        // show.
        cd.append({{"cd_type", Value("D")}, {"cd_code", Value("SALES")}, {"cd_desc", Value("Their sales")}});
        // WORKS carries a note and an edit stamp of its own: the note must be kept and extended,
        // the stamp must not come across.
        cd.append({{"cd_type", Value("D")}, {"cd_code", Value("WORKS")}, {"cd_desc", Value("Works")},
                   {"cd_text", Value("Main site")}, {"cd_ewho", Value("ANNE")}});
        cd.append({{"cd_type", Value("P")}, {"cd_code", Value("CHEQUE")}});
    }
    Form& f = open_window();
    ui.on_modal("find_company", [&](Form& p) {
        auto& list = p.get<forms::ListBox>("lst_companies");
        list.set_list_index(1);
        app->click(list);
    });
    app->click(f["cmd_copy"]);
    EXPECT_EQ(codes_listed(f), (std::vector<std::string>{"ANY", "SALES", "WORKS"}));
    EXPECT_EQ(field("D", "SALES", "cd_desc"), "Sales office");
    // The source's note comes first, then an empty line, then the copy note with the fixture's
    // date and time.
    EXPECT_EQ(field("D", "WORKS", "cd_text"), "Main site\r\n\r\nCopied from Other Ltd on 14/03/2025 at 10:00\r\n");
    EXPECT_EQ(field("D", "WORKS", "cd_ewho"), "");
    EXPECT_EQ(field("D", "WORKS", "cd_cwho"), "TEST");
    EXPECT_FALSE(record("P", "CHEQUE").has_value());
}

TEST_F(DepartmentTest, OkAsksToSaveOpenEdits) {
    for (Answer answer : {Answer::No, Answer::Yes}) {
        // OK closes the window, so each round opens a new one; the No round again comes first to
        // leave the stored name unchanged for the next.
        Form& f = open_window();
        click_row(f, "SALES");
        app->set_value_as_user(f["txt_name"], Value("Front office"));
        ui.expect_message("Save department code details?  ", answer);
        app->click(f["cmd_ok"]);
        EXPECT_FALSE(app->is_open(&f));
        EXPECT_EQ(field("D", "SALES", "cd_desc"), answer == Answer::Yes ? "Front office" : "Sales office");
    }
}

TEST_F(DepartmentTest, PickerHandsBackTheStoredCodeAndShowsCodesAddedThroughSetup) {
    ui.on_modal("find_department", [&](Form& p) {
        auto& list = p.get<forms::ListBox>("lst_codes");
        EXPECT_EQ(list.rows().size(), 2u);
        // Registered inside the picker's callback, as the setup window opens on top of the picker
        // and closes before the picker goes on.
        ui.on_modal("setup_department", [&](Form& w) {
            add_new(w, "AUDIT", "Audit");
            app->click(w["cmd_save"]);
            app->click(w["cmd_ok"]);
        });
        app->click(p["cmd_setup"]);
        // The list is refreshed when setup closes. In code order it now reads ANY, AUDIT, SALES,
        // so row 2 is the new code.
        ASSERT_EQ(list.rows().size(), 3u);
        list.set_list_index(2);
        app->click(list);
    });
    // The picker returns the code as stored, padded to eight characters: AUDIT and three blanks.
    EXPECT_EQ(app->call("find_department"), Value("AUDIT   "));
    EXPECT_EQ(app->app_modal, 0);

    ui.on_modal("find_currency_type", [&](Form& p) {
        EXPECT_EQ(p["lbl_info"].caption(), "The base (standard) currency for this ledger is GBP");
        EXPECT_TRUE(p.get<forms::ListBox>("lst_codes").rows().empty());
        app->click(p["cmd_cancel"]);
    });
    // Cancelling hands back an empty text, not a null value.
    EXPECT_EQ(app->call("find_currency_type"), Value(""));

    set_rights('2');
    ui.on_modal("find_department", [&](Form& p) {
        EXPECT_FALSE(p["cmd_setup"].enabled());
        auto& list = p.get<forms::ListBox>("lst_codes");
        app->right_click(list);  // no row chosen: nothing
        // AUDIT is still in the table from the first part, which makes SALES row 3.
        list.set_list_index(3);
        app->right_click(list);
        EXPECT_TRUE(p["edt_notes"].visible());
        app->click(list);
    });
    EXPECT_EQ(app->call("find_department"), Value("SALES   "));
}

}  // namespace
}  // namespace acc::company::testing

namespace acc::company::testing {
namespace {

// Adds to the department data what the currency window needs: numbered settings slots, the diary
// table, and a base currency GBP at rate 1 beside EUR at 1.18.
class CurrencyTest : public DepartmentTest {
protected:
    void SetUp() override {
        DepartmentTest::SetUp();
        create("ac_dr");
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        // Slot n is record n and carries n in its record field, so the slots have to be appended
        // in ascending order.
        for (int n = 1; n <= 405; ++n) st.append({{"record", Value(Decimal(n))}, {"st_num", Value(Decimal(1))}});
        db::Cursor& cd = ds.open("ac_cd");
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_desc", Value("Pound")},
                   {"cd_value", Value(Decimal(1))}});
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("EUR")}, {"cd_desc", Value("Euro")},
                   {"cd_value", Value(Decimal::parse("1.1800000"))}});
    }
    // Returns the brief texts of all diary entries; the empty key makes the scan run over the
    // whole table.
    std::vector<std::string> diary_briefs() {
        db::DataSession ds(app->environment());
        std::vector<std::string> out;
        ds.open("ac_dr").scan("", [&](db::Cursor& r) {
            out.push_back(r.trimmed("dr_brief"));
            return true;
        });
        return out;
    }
};

TEST_F(CurrencyTest, ARateChangeIsSavedExactlyAndWrittenToTheDiaryAndTheBaseStaysAtOne) {
    Form& f = *app->open("setup_currency_type");
    EXPECT_EQ(f["lbl_rate_base"].caption(), "( = 1 GBP )");
    const auto& rows = f.get<forms::ListBox>("lst_codes").rows();
    ASSERT_EQ(rows.size(), 2u);
    // EUR sorts before GBP, so it is the first row. The rate column is 13 wide and right-aligned:
    // four blanks and the nine characters of 1.1800000.
    EXPECT_EQ(rows[0].substr(35, 13), "    1.1800000");
    click_row(f, "GBP");
    EXPECT_TRUE(f["txt_rate"].read_only());
    EXPECT_FALSE(f["cmd_delete"].enabled());
    EXPECT_FALSE(f["cmd_change"].enabled());
    app->click(f["cmd_clear"]);

    click_row(f, "EUR");
    // The return value tells whether the field accepted the input. Zero is turned down at the
    // field itself, before Save is reached.
    EXPECT_FALSE(app->set_value_as_user(f["txt_rate"], Value("0")));  // refused where it is typed
    EXPECT_EQ(ui.message_texts().back(), "Exchange rate must be greater than zero.  ");
    ASSERT_TRUE(app->set_value_as_user(f["txt_rate"], Value("1.1234567")));
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("C", "EUR", "cd_value"), Value(Decimal::parse("1.1234567")).to_display());
    // Saving a new rate also stamps its date, written dd/mm/yy to fill exactly eight characters.
    EXPECT_EQ(field("C", "EUR", "cd_ncode1"), "14/03/25");
    EXPECT_EQ(diary_briefs(), (std::vector<std::string>{"Currency: EUR changed from 1.1800000 to 1.1234567"}));

    click_row(f, "EUR");  // only the name: no diary entry
    app->set_value_as_user(f["txt_name"], Value("Euro zone"));
    app->click(f["cmd_save"]);
    // The count stays at 1 from the rate change before, so saving a name adds nothing to the
    // diary.
    EXPECT_EQ(diary_briefs().size(), 1u);
    EXPECT_EQ(field("C", "EUR", "cd_desc"), "Euro zone");
}

}  // namespace
}  // namespace acc::company::testing
