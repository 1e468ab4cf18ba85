// The department window as a user drives it (list, New, the code checks, Save with its
// stamps, selection under the record lock, Delete and Change Code against the tables
// that hold a code, Copy From another company, OK) and the code pickers.
#include <gtest/gtest.h>

#include "company/windows/codes/code_tables.h"
#include "support/company_test_fixture.h"
#include "frame/window/input_flags.h"

namespace acc::company::testing {
namespace {

using forms::Answer;
using forms::Form;

// Base of the other fixtures below as well. Codes of every type share the table ac_cd and are told
// apart by cd_type, so the helpers take the type with the code: D is a department, P a sales
// payment type.
class DepartmentTest : public CompanyWindowTest {
protected:
    void SetUp() override {
        CompanyWindowTest::SetUp();
        // Besides the codes themselves, nl_bu (budgets) and nl_th (postings) are created because
        // the delete and change tests put department codes into them.
        for (const char* t : {"ac_cd", "nl_bu", "nl_th", "ac_st"}) create(t);
        change_company(*app, [&](CompanyContext& c) {
            c.app_ledger = "DEMO";
            c.app_currency = "GBP";
        });
        add_code("D", "ANY", "Any department");
        add_code("D", "SALES", "Sales office");
        // A code of another type. It must never appear in the department list, and it lets a test
        // add a department CARD beside it.
        add_code("P", "CARD", "Card payments");
    }
    void add_code(const std::string& type, const std::string& code, const std::string& desc) {
        db::DataSession ds(app->environment());
        ds.open("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)}});
    }
    // Sets the first digit of the user's profile. The tests use '1' for add and change without
    // delete, and '2' for view only. They set it before opening the window that is to follow it.
    void set_rights(char digit) {
        change_company(*app, [&](CompanyContext& c) { c.user_profile[0] = digit; });
    }
    Form& open_window() {
        Form* f = app->open("setup_department");
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // The code is read from the first eight columns of each list row, so the result shows both
    // which codes are listed and their order.
    static std::vector<std::string> codes_listed(Form& f) {
        std::vector<std::string> out;
        for (const auto& r : f.get<forms::ListBox>("lst_codes").rows()) out.push_back(text::trim(text::left(r, 8)));
        return out;
    }
    // List rows count from 1, while the vector counts from 0, hence the added one. The result is 0
    // when the code is not listed.
    static int row_of(Form& f, const std::string& code) {
        const auto codes = codes_listed(f);
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) return static_cast<int>(i) + 1;
        return 0;
    }
    // Setting the index only chooses the row; the click is what makes the window load the record.
    // Both are needed, in this order.
    void click_row(Form& f, const std::string& code) {
        auto& list = f.get<forms::ListBox>("lst_codes");
        list.set_list_index(row_of(f, code));
        app->click(list);
    }
    // Stops before Save, so a test can look at the unsaved state, or let a second window enter the
    // same code first.
    void add_new(Form& f, const std::string& code, const std::string& name) {
        app->click(f["cmd_new"]);
        app->set_value_as_user(f["txt_code"], Value(code));
        app->set_value_as_user(f["txt_name"], Value(name));
    }
    // The record of a code, read through a data session of its own.
    std::optional<std::vector<Value>> record(const std::string& type, const std::string& code) {
        db::DataSession ds(app->environment());
        db::Cursor& cd = ds.open("ac_cd");
        if (!cd.seek_exact(code_key(type, code))) return std::nullopt;
        return cd.record();
    }
    // Text comes back trimmed and other kinds in display form, so a rate of one reads "1.0000000".
    // "<missing>" keeps an absent record apart from a blank field, which gives "".
    std::string field(const std::string& type, const std::string& code, const char* name) {
        db::DataSession ds(app->environment());
        db::Cursor& cd = ds.open("ac_cd");
        if (!cd.seek_exact(code_key(type, code))) return "<missing>";
        const Value& v = cd.get(name);
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }
    // Whether another session can lock the code's record now.
    bool lockable(const std::string& type, const std::string& code) {
        db::DataSession ds(app->environment());
        db::Cursor& cd = ds.open("ac_cd");
        if (!cd.seek_exact(code_key(type, code))) return false;
        const bool got = cd.lock_record();
        // The probe gives its lock back at once, so asking the question does not itself block the
        // window's next selection. A false result can also mean that the record does not exist.
        cd.unlock_record();
        return got;
    }
};

TEST_F(DepartmentTest, NewCodeIsSavedInCapitalsWithItsStampAndListedInCodeOrder) {
    Form& f = open_window();
    EXPECT_EQ(f.caption(), "Setup  -  Department Codes");
    EXPECT_EQ(codes_listed(f), (std::vector<std::string>{"ANY", "SALES"}));
    EXPECT_FALSE(f["cmd_save"].enabled());
    EXPECT_TRUE(f["txt_name"].read_only());

    add_new(f, "card", "Cards desk");  // a code of another type is accepted
    EXPECT_TRUE(f["cmd_save"].enabled());
    EXPECT_FALSE(f["lst_codes"].enabled());
    app->click(f["cmd_save"]);
    // CARD was added last but stands between ANY and SALES, so the list is ordered by code and not
    // by record number.
    EXPECT_EQ(codes_listed(f), (std::vector<std::string>{"ANY", "CARD", "SALES"}));
    EXPECT_EQ(field("D", "CARD", "cd_desc"), "Cards desk");
    EXPECT_EQ(field("D", "CARD", "cd_cwho"), "TEST");
    EXPECT_EQ(field("D", "CARD", "cd_ctime"), "10:00:00");
    // Creating fills only the creation stamp. The editing stamp stays blank until the second save
    // below, which fills it.
    EXPECT_EQ(field("D", "CARD", "cd_ewho"), "");
    EXPECT_TRUE(f["txt_name"].read_only());

    click_row(f, "CARD");
    app->set_value_as_user(f["txt_name"], Value("Card desk"));
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("D", "CARD", "cd_desc"), "Card desk");
    EXPECT_EQ(field("D", "CARD", "cd_ewho"), "TEST");
    // Neither the add nor the change may raise a message, so a stray question or refusal on the
    // normal path fails here.
    EXPECT_TRUE(ui.message_texts().empty());
}

TEST_F(DepartmentTest, CodeCheckMarksAnEmptyOrUsedCodeAndSaveStaysOff) {
    Form& f = open_window();
    app->click(f["cmd_new"]);
    app->set_value_as_user(f["txt_code"], Value(""));
    app->set_focus(f["txt_name"]);
    EXPECT_EQ(f["txt_code"].back_colour(), frame::mandatory_colour);
    EXPECT_TRUE(ui.message_texts().empty());  // only coloured
    EXPECT_FALSE(f["cmd_save"].enabled());

    // Typed in small letters, yet it clashes with the stored SALES: the check compares the code in
    // capitals.
    app->set_value_as_user(f["txt_code"], Value("sales"));
    app->set_focus(f["txt_name"]);
    EXPECT_EQ(f["txt_code"].back_colour(), frame::mandatory_colour);
    // Comparing the whole list proves that this is the only message so far, and so that the empty
    // code above gave none.
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Department code already in use, please use another.  "}));
    EXPECT_FALSE(f["cmd_save"].enabled());
    app->click(f["cmd_ok"]);  // nothing to ask: the code is marked
    EXPECT_FALSE(app->is_open(&f));
}

TEST_F(DepartmentTest, TwoSessionsAddingTheSameCodeGetOneRecordAndOneRefusal) {
    Form& a = open_window();
    Form& b = open_window();
    add_new(a, "STORE", "Store A");
    add_new(b, "STORE", "Store B");  // both pass the check: neither is saved yet
    app->click(a["cmd_save"]);
    // The check made on typing cannot see a code that another window has not saved, so Save has to
    // test again. The second window gets the refusal and keeps its code box marked.
    app->click(b["cmd_save"]);
    EXPECT_EQ(field("D", "STORE", "cd_desc"), "Store A");
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Department code already in use, please use another.  "}));
    EXPECT_EQ(b["txt_code"].back_colour(), frame::mandatory_colour);
    EXPECT_FALSE(b["cmd_save"].enabled());
    db::DataSession ds(app->environment());
    int stores = 0;
    // Counts the records themselves, since field() would find the first STORE and hide a second
    // one. Returning true keeps the scan going.
    ds.open("ac_cd").scan("D", [&](db::Cursor& r) {
        stores += r.trimmed("cd_code") == "STORE";
        return true;
    });
    EXPECT_EQ(stores, 1);
}

TEST_F(DepartmentTest, SelectionLocksTheCodeUntilSaveClearOrDeleteAndAViewOnlyUserTakesNoLock) {
    Form& f = open_window();
    // Each way of leaving is tried on a fresh selection: the record must be locked while it is
    // shown and free again afterwards.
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
    held.seek_exact(code_key("D", "ANY"));
    // The lock belongs to a session outside the window, so the click on ANY meets a record held by
    // someone else.
    ASSERT_TRUE(held.lock_record());
    click_row(f, "ANY");
    EXPECT_EQ(ui.message_texts().back(), "Could not lock this department record.");
    // A refused selection must not open the fields for editing, or changes could be typed without
    // holding the record.
    EXPECT_TRUE(f["txt_name"].read_only());
    held.unlock_record();
    app->click(f["cmd_ok"]);

    // The first window was closed with OK, and the new right is in place before the second one
    // opens.
    set_rights('2');
    Form& v = open_window();
    EXPECT_EQ(v.caption(), "Setup  -  Department Codes  (VIEW ONLY)");
    EXPECT_FALSE(v["cmd_new"].enabled());
    EXPECT_FALSE(v["cmd_copy"].enabled());
    click_row(v, "SALES");
    EXPECT_EQ(text::trim(v["txt_code"].value().text()), "SALES");
    EXPECT_TRUE(v["txt_name"].read_only());
    EXPECT_FALSE(v["cmd_save"].enabled());
    EXPECT_FALSE(v["cmd_delete"].enabled());
    EXPECT_FALSE(v["cmd_change"].enabled());
    // A viewer sees the record but leaves it free, so looking at a code never keeps another user
    // from editing it.
    EXPECT_TRUE(lockable("D", "SALES"));
}

TEST_F(DepartmentTest, ClickingAnotherRowWithUnsavedEditsAsks) {
    Form& f = open_window();
    // No has to come first. It leaves "Sales office" in the table, which its check expects; after
    // Yes the name is "Sales floor" for good.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        click_row(f, "SALES");
        app->set_value_as_user(f["txt_name"], Value("Sales floor"));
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

// A code in use is protected at two points. A budget row switches Delete off as soon as the code
// is selected, while a posting is only found after the user has confirmed. SPARE, held by neither,
// goes.
TEST_F(DepartmentTest, DeleteIsOfferedAndDoneOnlyForACodeNoTableHolds) {
    {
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
    // The question is answered Yes and the record still has to stay, so the refusal comes from the
    // search of the postings and not from the answer.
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
    Form& g = open_window();
    // Delete was enabled for this same code under the earlier rights, so here it can only be the
    // profile digit that turns it off.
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
    // An edit left unsaved on purpose. The new record must show "Sales office", so Change Code
    // works from the stored record and not from the boxes.
    app->set_value_as_user(f["txt_name"], Value("dropped"));
    // The handler has to be registered before the click on cmd_change, because the modal window
    // opens and is worked through during that click.
    ui.on_modal("setup_department_code", [&](Form& w) {
        EXPECT_EQ(text::trim(w["txt_old"].value().text()), "SALES");
        app->set_value_as_user(w["txt_new"], Value("any"));  // used in the type
        app->click(w["cmd_ok"]);
        // A code already used in the type is refused and the window stays open, so the user can
        // type another without starting again.
        ASSERT_TRUE(w.is_open());
        app->set_value_as_user(w["txt_new"], Value("shop"));
        app->click(w["cmd_ok"]);
    });
    app->click(f["cmd_change"]);
    EXPECT_FALSE(record("D", "SALES").has_value());
    EXPECT_EQ(field("D", "SHOP", "cd_desc"), "Sales office");
    // The note records both codes with date, time and user, and ends in a single carriage return.
    // The copy note in the next test uses carriage return and line feed.
    EXPECT_EQ(field("D", "SHOP", "cd_text"), "Code changed from SALES to SHOP on 14/03/2025 at 10:00 by TEST\r");
    // The change is told by the note alone; it does not count as an edit, so the editing stamp
    // stays blank.
    EXPECT_EQ(field("D", "SHOP", "cd_ewho"), "");
    EXPECT_EQ(codes_listed(f), (std::vector<std::string>{"ANY", "SHOP"}));
    EXPECT_TRUE(lockable("D", "SHOP"));

    // Unlike a delete, this is refused without a question first: a posting that carries ANY would
    // be left pointing to a code that no longer exists.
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
        // A database for the other company in its own folder. The block closes its sessions before
        // the window opens the same table to copy from it.
        db::Database d(data);
        d.create_table(db::Layouts::instance().get("ac_cd"));
        db::Environment env(db::Folders{app->program.system_path, data, data});
        db::DataSession ds(env);
        db::Cursor& cd = ds.open("ac_cd");
        // Same code with a different description: the company's own "Sales office" must survive
        // the copy.
        cd.append({{"cd_type", Value("D")}, {"cd_code", Value("SALES")}, {"cd_desc", Value("Their sales")}});
        // Notes and an editing stamp are filled in here so the test can see the first being kept
        // and the second being cleared.
        cd.append({{"cd_type", Value("D")}, {"cd_code", Value("WORKS")}, {"cd_desc", Value("Works")},
                   {"cd_text", Value("Main site")}, {"cd_ewho", Value("ANNE")}});
        // A payment type in the source table, which a copy of departments must leave behind.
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
    // The copy note is added after the source's own text with an empty line between, so "Main
    // site" is not lost.
    EXPECT_EQ(field("D", "WORKS", "cd_text"), "Main site\r\n\r\nCopied from Other Ltd on 14/03/2025 at 10:00\r\n");
    EXPECT_EQ(field("D", "WORKS", "cd_ewho"), "");
    // The creation stamp names the user who made the copy, not whoever entered the code in the
    // other company.
    EXPECT_EQ(field("D", "WORKS", "cd_cwho"), "TEST");
    EXPECT_FALSE(record("P", "CHEQUE").has_value());
}

TEST_F(DepartmentTest, OkAsksToSaveOpenEdits) {
    // Each pass opens a new window, as OK closes it whatever the answer. No comes first so that
    // its check still finds the original "Sales office".
    for (Answer answer : {Answer::No, Answer::Yes}) {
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
        // Registered inside the picker's handler, because Setup opens a second modal window on top
        // of the picker while the picker is still open.
        ui.on_modal("setup_department", [&](Form& w) {
            add_new(w, "AUDIT", "Audit");
            app->click(w["cmd_save"]);
            app->click(w["cmd_ok"]);
        });
        app->click(p["cmd_setup"]);
        ASSERT_EQ(list.rows().size(), 3u);
        // AUDIT sorts between ANY and SALES, so it is row 2 of the three now listed.
        list.set_list_index(2);
        app->click(list);
    });
    // The picker hands back the code as stored, padded to eight characters, so callers that
    // compare it must pad or trim.
    EXPECT_EQ(app->call("find_department"), Value("AUDIT   "));
    // Two modal windows were nested; the counter must be back at zero once both are closed.
    EXPECT_EQ(app->app_modal, 0);

    ui.on_modal("find_currency_type", [&](Form& p) {
        EXPECT_EQ(p["lbl_info"].caption(), "The base (standard) currency for this ledger is GBP");
        // No currency codes exist in this fixture, so the list is empty and Cancel is the way out.
        // The caller then gets an empty text.
        EXPECT_TRUE(p.get<forms::ListBox>("lst_codes").rows().empty());
        app->click(p["cmd_cancel"]);
    });
    EXPECT_EQ(app->call("find_currency_type"), Value(""));

    set_rights('2');
    ui.on_modal("find_department", [&](Form& p) {
        EXPECT_FALSE(p["cmd_setup"].enabled());
        auto& list = p.get<forms::ListBox>("lst_codes");
        app->right_click(list);  // no row chosen: nothing
        // With AUDIT added above, the rows are ANY, AUDIT and SALES, so row 3 is SALES.
        list.set_list_index(3);
        app->right_click(list);
        // The right click shows the notes and leaves the picker open; only the ordinary click that
        // follows chooses the code.
        EXPECT_TRUE(p["edt_notes"].visible());
        app->click(list);
    });
    EXPECT_EQ(app->call("find_department"), Value("SALES   "));
}

}  // namespace
}  // namespace acc::company::testing

namespace acc::company::testing {
namespace {

// Adds the diary, the settings and two currencies: GBP as the base at 1 and EUR at 1.18. Rates are
// units of the currency for one unit of the base.
class CurrencyTest : public DepartmentTest {
protected:
    void SetUp() override {
        DepartmentTest::SetUp();
        create("ac_dr");
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        // Records are appended in number order, so in the new table the setting n stands at record
        // n.
        for (int n = 1; n <= 405; ++n) st.append({{"record", Value(Decimal(n))}, {"st_num", Value(Decimal(1))}});
        db::Cursor& cd = ds.open("ac_cd");
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_desc", Value("Pound")},
                   {"cd_value", Value(Decimal(1))}});
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("EUR")}, {"cd_desc", Value("Euro")},
                   {"cd_value", Value(Decimal::parse("1.1800000"))}});
        // The company record names the base currency.
        add_company("DEMO", "Demo Limited");
        change_company(*app, [&](CompanyContext& c) { c.app_ledger = "DEMO"; });
    }
    // The diary's short texts in the order of the scan, so a test can compare the whole diary or
    // only its last entry.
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
    // EUR sorts before GBP and so is row 0. The rate takes 13 columns from column 35,
    // right-aligned with seven decimals.
    EXPECT_EQ(rows[0].substr(35, 13), "    1.1800000");
    click_row(f, "GBP");
    // The base is the unit the other rates are measured in, so its rate cannot be edited, nor its
    // code changed or deleted.
    EXPECT_TRUE(f["txt_rate"].read_only());
    EXPECT_FALSE(f["cmd_delete"].enabled());
    EXPECT_FALSE(f["cmd_change"].enabled());
    app->click(f["cmd_clear"]);

    click_row(f, "EUR");
    // A false result means the box refused the value. The record stays selected, and a valid rate
    // can be typed next.
    EXPECT_FALSE(app->set_value_as_user(f["txt_rate"], Value("0")));  // refused where it is typed
    EXPECT_EQ(ui.message_texts().back(), "Exchange rate must be greater than zero.  ");
    ASSERT_TRUE(app->set_value_as_user(f["txt_rate"], Value("1.1234567")));
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("C", "EUR", "cd_value"), Value(Decimal::parse("1.1234567")).to_display());
    // In a currency record cd_ncode1 holds the date of the rate change. Payment types keep the
    // bank account in this same field and countries their EC mark, so its meaning depends on
    // cd_type.
    EXPECT_EQ(field("C", "EUR", "cd_ncode1"), "14/03/25");
    EXPECT_EQ(diary_briefs(), (std::vector<std::string>{"Currency: EUR changed from 1.1800000 to 1.1234567"}));

    click_row(f, "EUR");  // only the name: no diary entry
    app->set_value_as_user(f["txt_name"], Value("Euro zone"));
    app->click(f["cmd_save"]);
    // Still the single entry from the rate change: a save writes to the diary only when the rate
    // differs.
    EXPECT_EQ(diary_briefs().size(), 1u);
    EXPECT_EQ(field("C", "EUR", "cd_desc"), "Euro zone");
}

}  // namespace
}  // namespace acc::company::testing

namespace acc::company::testing {
namespace {

// Payment types over a small chart: two cash-book accounts (the default bank accounts
// of new sales and purchase types), a charge account and a liability account.
class PaymentTypeTest : public DepartmentTest {
protected:
    void SetUp() override {
        DepartmentTest::SetUp();
        // sl_th and pl_th are the sales and purchase transactions; the delete test looks for
        // payment types in both.
        for (const char* t : {"nl_ac", "sl_th", "pl_th"}) create(t);
        db::DataSession ds(app->environment());
        db::Cursor& ac = ds.open("nl_ac");
        // Each account has an inner code, right-aligned in eight characters, and the number the
        // user sees. Records store the first and boxes show the second: "       1" appears as
        // 1200.
        for (auto [ncode, accno, desc, cash] :
             {std::tuple{"       1", "1200", "Bank current account", "Y"}, {"       2", "1230", "Petty cash", "Y"},
              {"       3", "7900", "Card charges", "N"}, {"       4", "2300", "Card fees owed", "N"}})
            ac.append({{"ac_ncode", Value(ncode)}, {"ac_accno", Value(accno)}, {"ac_desc", Value(desc)},
                       {"ac_cash", Value(cash)}});
        db::Cursor& st = ds.open("ac_st");
        // Settings 104 and 105 hold the default bank accounts: 104 gives 1200 to new sales types,
        // and 105 gives 1230 to new purchase types.
        for (int n = 1; n <= 105; ++n)
            st.append({{"record", Value(Decimal(n))},
                       {"st_str", Value(n == 104 ? "       1" : n == 105 ? "       2" : "")}});
        db::Cursor& cd = ds.open("ac_cd");
        // For purchase types (Y), cd_value says whether the payment is actual cash: 0 for CHEQUE
        // and 1 for TILL.
        cd.append({{"cd_type", Value("Y")}, {"cd_code", Value("CHEQUE")}, {"cd_desc", Value("Cheque")},
                   {"cd_ncode1", Value("       1")}, {"cd_value", Value(Decimal(0))}});
        cd.append({{"cd_type", Value("Y")}, {"cd_code", Value("TILL")}, {"cd_desc", Value("Till cash")},
                   {"cd_ncode1", Value("       2")}, {"cd_value", Value(Decimal(1))}});
    }
    Form& open_payments() { return *app->open("setup_payment_type"); }
    // Kind 1 is a sales type, stored as P; kind 2 is a purchase type, stored as Y.
    void choose_kind(Form& f, int kind) {
        app->choose_item(f.get<forms::ComboBox>("cbo_type"), Value(Decimal(kind)));
    }
    // Purchase types have a list of their own, so click_row, which searches lst_codes, cannot
    // reach them.
    void click_purchase(Form& f, const std::string& code) {
        auto& list = f.get<forms::ListBox>("lst_purchases");
        for (int i = 1; i <= list.row_count(); ++i)
            if (text::trim(text::left(list.row(i), 8)) == code) list.set_list_index(i);
        app->click(list);
    }
    std::string box(Form& f, const char* name) {
        const Value& v = f[name].value();
        return text::trim(v.kind() == Value::Kind::Text ? v.text() : v.to_display());
    }
    // Amount boxes are given a decimal instead of text, parsed from a string so that 0.20 stays
    // exact.
    static Value number(const char* n) { return Value(Decimal::parse(n)); }
};

TEST_F(PaymentTypeTest, ANewTypeTakesTheDefaultAccountOfItsKindAndIsTestedInThatKind) {
    Form& f = open_payments();
    EXPECT_EQ(f.caption(), "Setup  -  Payment Type Codes");
    app->click(f["cmd_new"]);
    // OK and the purchase list are both off while a new code is being entered, and OK comes back
    // after the save at the end.
    EXPECT_FALSE(f["cmd_ok"].enabled());
    EXPECT_FALSE(f["lst_purchases"].enabled());
    choose_kind(f, 2);
    EXPECT_EQ(box(f, "txt_bank"), "1230");
    EXPECT_EQ(f["lbl_bank_name"].caption(), "Petty cash");
    EXPECT_TRUE(f["txt_charge"].read_only());
    choose_kind(f, 1);  // leaving the Type box again fills the bank box again
    EXPECT_EQ(box(f, "txt_bank"), "1200");
    EXPECT_FALSE(f["txt_charge"].read_only());

    app->set_value_as_user(f["txt_code"], Value("card"));  // a sales code already
    EXPECT_EQ(ui.message_texts().back(), "Payment code already in use, please use another.  ");
    EXPECT_FALSE(f["cmd_save"].enabled());
    // Changing the kind runs the code check again in the other type. CARD exists under P but not
    // under Y, so the mark goes and Save comes on.
    choose_kind(f, 2);  // not yet a purchase code
    EXPECT_EQ(f["txt_code"].back_colour(), frame::normal_colour);
    EXPECT_TRUE(f["cmd_save"].enabled());

    choose_kind(f, 1);
    app->set_value_as_user(f["txt_code"], Value("online"));
    app->set_value_as_user(f["txt_name"], Value("Online service"));
    app->set_value_as_user(f["txt_charge"], Value("7900"));
    app->set_value_as_user(f["txt_liability"], Value("2300"));
    app->set_value_as_user(f["txt_rate"], number("2.5"));
    app->set_value_as_user(f["txt_fee"], number("0.20"));
    app->click(f["chk_refund"]);
    ASSERT_TRUE(f["cmd_save"].enabled());
    app->click(f["cmd_save"]);
    // The inner code of account 1200 is stored, not the number that was typed. In the same way
    // 7900 becomes 3 and 2300 becomes 4.
    EXPECT_EQ(field("P", "ONLINE", "cd_ncode1"), "1");
    EXPECT_EQ(field("P", "ONLINE", "cd_ncode2"), "3");
    EXPECT_EQ(field("P", "ONLINE", "cd_ncode3"), "4");
    EXPECT_EQ(field("P", "ONLINE", "cd_rate1"), "1.0000");
    EXPECT_EQ(field("P", "ONLINE", "cd_value"), "0.0000000");
    EXPECT_EQ(field("P", "ONLINE", "cd_cwho"), "TEST");
    const auto& rows = f.get<forms::ListBox>("lst_codes").rows();
    ASSERT_EQ(rows.size(), 2u);
    // The row shows the fee before the rate and turns the stored inner codes back into the visible
    // account numbers.
    EXPECT_EQ(rows[1], "ONLINE  Online service            0.20  2.50  1200      7900      2300    ");
    const auto& purchases = f.get<forms::ListBox>("lst_purchases").rows();
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[0], "CHEQUE  Cheque                        1200       ");
    // The Y comes from the cd_value of 1 in TILL; CHEQUE has 0 and shows a blank.
    EXPECT_EQ(purchases[1], "TILL    Till cash                     1230       Y");
    EXPECT_TRUE(f["cmd_ok"].enabled());
}

TEST_F(PaymentTypeTest, NoTwoOfTheThreeAccountsMayBeTheSameAndTheBankMustExist) {
    Form& f = open_payments();
    click_row(f, "CARD");  // stored without a bank account: marked, Save off
    EXPECT_EQ(f["lbl_bank_name"].caption(), "[required!]");
    EXPECT_FALSE(f["cmd_save"].enabled());
    // One step of typing: the box, the value, the message expected and the text expected beside
    // the box. An empty beside means that this text is not checked.
    struct Case {
        const char* box;
        const char* value;
        const char* message;  // empty: no message
        const char* beside;
        Value typed() const { return std::string(box) == "txt_rate" ? number(value) : Value(value); }
    };
    // The steps build on each other and must keep their order. The charge account 7900 entered in
    // the fourth step is what the liability and bank steps clash with later, and each refused
    // value is replaced before the next box is tried.
    const Case cases[] = {
        {"txt_bank", "9999", "", "[code not found?]"},
        {"txt_bank", "1200", "", "Bank current account"},
        {"txt_charge", "1200", "Nominal Ledger Commission Charge account cannot be the same as the Bank account.  ", ""},
        {"txt_charge", "7900", "", "Card charges"},
        {"txt_liability", "7900",
         "Nominal Ledger Commission Liability account cannot be the same as the Commission Charge account.  ", ""},
        {"txt_liability", "", "", ""},  // the commission boxes may be empty
        {"txt_bank", "7900", "Nominal Ledger Bank account cannot be the same as the Commission Charge account.  ", ""},
        {"txt_bank", "1200", "", ""},
        {"txt_rate", "-1", "Can not have a negative value as the commission charge %.   ", ""},
        {"txt_rate", "3", "", ""},
    };
    for (const Case& c : cases) {
        // Messages are never cleared, so the count before typing tells a new message from an old
        // one.
        const size_t before = ui.message_texts().size();
        app->set_value_as_user(f[c.box], c.typed());
        const bool told = ui.message_texts().size() > before;
        EXPECT_EQ(told ? ui.message_texts().back() : std::string(), c.message) << c.box << " " << c.value;
        // A step is bad when it gives a message or a bracketed text. 9999 gives no message, only
        // the text and the mark, but Save must go off all the same.
        const bool bad = *c.message || std::string(c.beside).front() == '[';
        EXPECT_EQ(f[c.box].back_colour(), bad ? frame::mandatory_colour : frame::normal_colour) << c.box << " " << c.value;
        EXPECT_EQ(f["cmd_save"].enabled(), !bad) << c.box << " " << c.value;
        if (*c.beside) {
            // Skips the "txt_" of the box name to build the label's name: txt_bank gives
            // lbl_bank_name.
            const std::string name = std::string("lbl_") + (c.box + 4) + "_name";
            EXPECT_EQ(f[name].caption(), c.beside);
        }
    }
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("P", "CARD", "cd_ncode1"), "1");
    EXPECT_EQ(field("P", "CARD", "cd_ncode2"), "3");
    // Blank because the liability box was emptied in a later step. Only the bank account is
    // required.
    EXPECT_EQ(field("P", "CARD", "cd_ncode3"), "");
}

TEST_F(PaymentTypeTest, APurchaseTypeKeepsOnlyItsBankAndCashAndAsksYOrN) {
    Form& f = open_payments();
    click_row(f, "CARD");
    app->set_value_as_user(f["txt_rate"], number("4"));
    // The typed 4 is an unsaved edit, so choosing a row in the other list asks the same question
    // as choosing one in this list.
    ui.expect_message("Save payment type details?  ", Answer::No);
    click_purchase(f, "TILL");
    EXPECT_EQ(box(f, "txt_cash"), "Y");
    EXPECT_EQ(box(f, "txt_bank"), "1230");
    EXPECT_EQ(f["cbo_type"].value(), Value(Decimal(2)));
    // Back to zero, so the 4 typed for CARD did not carry over into the purchase type.
    EXPECT_EQ(box(f, "txt_rate"), "0.00");
    EXPECT_TRUE(f["txt_rate"].read_only());
    EXPECT_FALSE(f["cmd_find_charge"].enabled());
    EXPECT_TRUE(f["cmd_save"].enabled());
    app->set_value_as_user(f["txt_cash"], Value("x"));
    // The 37 characters compared are the question and its two line feeds; what follows them is
    // left out of the check.
    EXPECT_EQ(ui.message_texts().back().substr(0, 37), "Is this payment method actual cash?\n\n");
    EXPECT_FALSE(f["cmd_save"].enabled());
    // The small letter is accepted as N and stored as 0, in place of the 1 that TILL had.
    app->set_value_as_user(f["txt_cash"], Value("n"));
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("Y", "TILL", "cd_value"), "0.0000000");

    set_rights('2');  // view only: codes and visible accounts, no names
    Form& v = open_payments();
    click_purchase(v, "CHEQUE");
    EXPECT_EQ(box(v, "txt_bank"), "1200");
    EXPECT_EQ(v["lbl_bank_name"].caption(), "");
    EXPECT_TRUE(v["txt_bank"].read_only());
    EXPECT_FALSE(v["cmd_save"].enabled());
}

TEST_F(PaymentTypeTest, ATypeThatTransactionsHoldIsNotDeleted) {
    {
        db::DataSession ds(app->environment());
        // One code is held by a sales transaction and the other by a purchase transaction, so each
        // kind is tested against its own table.
        ds.open("sl_th").append({{"th_ptype", Value("CARD")}});
        ds.open("pl_th").append({{"th_ptype", Value("TILL")}});
    }
    Form& f = open_payments();
    for (const char* kind : {"P", "Y"}) {
        if (*kind == 'P') click_row(f, "CARD");
        else click_purchase(f, "TILL");
        ui.expect_message("Do you really want to delete this payment type code?  ", Answer::Yes);
        app->click(f["cmd_delete"]);
        // The 34 characters end at the opening bracket, so the test does not depend on how the
        // table holding the code is named after it.
        EXPECT_EQ(ui.message_texts().back().substr(0, 34), "This payment type code is in use (") << kind;
    }
    EXPECT_TRUE(record("P", "CARD").has_value());
    EXPECT_TRUE(record("Y", "TILL").has_value());
    click_purchase(f, "CHEQUE");  // held by no transaction
    ui.expect_message("Do you really want to delete this payment type code?  ", Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_FALSE(record("Y", "CHEQUE").has_value());
}

}  // namespace
}  // namespace acc::company::testing

namespace acc::company::testing {
namespace {

// Countries of a company in the EC VAT area, with the system's ISO country list.
class CountryTest : public DepartmentTest {
protected:
    void SetUp() override {
        DepartmentTest::SetUp();
        change_company(*app, [&](CompanyContext& c) {
            // The EC area is what makes the window show the mark and the sales list code; the last
            // country test clears it to see them hidden.
            c.app_area = "EC";
            c.app_iso3166_3 = "IRL";
        });
        create("sys_is");
        db::DataSession ds(app->environment());
        db::Cursor& is = ds.open("sys_is");
        // Three cases for the list: a country in the EC area, one outside it with a currency, and
        // one with no currency at all.
        for (auto [a2, a3, name, area, ecsl, curr, cdesc] :
             {std::tuple{"FR", "FRA", "France", "EC", "FR", "EUR", "Euro"},
              {"NO", "NOR", "Norway", "", "", "NOK", "Norwegian Krone"},
              {"AQ", "ATA", "Antarctica", "", "", "", ""}})
            is.append({{"is_2c", Value(a2)}, {"is_3c", Value(a3)}, {"is_country", Value(name)}, {"is_area", Value(area)},
                       {"is_ecsl2", Value(ecsl)}, {"is_curr", Value(curr)}, {"is_cdesc", Value(cdesc)}});
        add_code("U", "IRL", "Ireland");
        add_code("U", "FRA", "France");
    }
    // New Country, then the ISO list's row of the alpha-3 code.
    void new_from_list(Form& f, const std::string& alpha3) {
        app->click(f["cmd_new"]);
        ui.on_modal("find_country_iso3", [&](Form& p) {
            auto& list = p.get<forms::ListBox>("lst_items");
            // The rows begin with the three-letter code, so the country is found by it, whatever
            // the order of the list.
            for (int i = 1; i <= list.row_count(); ++i)
                if (list.row(i).substr(0, 3) == alpha3) list.set_list_index(i);
            app->click(list);
        });
        app->click(f["cmd_find_code"]);
    }
};

TEST_F(CountryTest, AnIsoCountryBringsItsNameMarkSalesListCodeAndCurrency) {
    Form& f = *app->open("setup_country");
    EXPECT_EQ(f.get<forms::ListBox>("lst_codes").heading(), "Code      Country/State                 EC");
    EXPECT_EQ(f["lbl_info"].caption(), "The default country for this ledger is IRL");
    new_from_list(f, "NOR");
    EXPECT_EQ(text::trim(f["txt_name"].value().text()), "Norway");
    // The mark follows from the list's area: Norway has none and gets N, while France has EC and
    // gets Y further down.
    EXPECT_EQ(f["txt_ec"].value(), Value("N"));
    EXPECT_TRUE(f["txt_vat"].read_only());  // no registration before it is saved
    EXPECT_EQ(f["edt_notes"].value(), Value("Currency: NOK (Norwegian Krone)\r"));
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("U", "NOR", "cd_ncode1"), "N");
    // The list is in code order, FRA, IRL, NOR, so the new country is at index 2.
    EXPECT_EQ(f.get<forms::ListBox>("lst_codes").rows()[2], "NOR       Norway                        N");

    new_from_list(f, "ATA");  // no currency name: the code alone
    EXPECT_EQ(f["edt_notes"].value(), Value("Currency: \r"));
    app->click(f["cmd_clear"]);

    new_from_list(f, "FRA");  // the company has it already
    EXPECT_EQ(ui.message_texts().back(), "Country code already in use, please use another.  ");
    // The details from the list are filled in even though the code is refused; it is Save that
    // stays off.
    EXPECT_EQ(f["txt_ec"].value(), Value("Y"));
    EXPECT_FALSE(f["cmd_save"].enabled());
    EXPECT_FALSE(f["txt_code"].read_only());  // another code may be typed
}

TEST_F(CountryTest, AMarkOtherThanYOrNIsRefusedAndTheOwnCountryIsNeverDeleted) {
    Form& f = *app->open("setup_country");
    // IRL is the company's own country, so Delete is off although no other table holds it. FRA,
    // selected next, can be deleted.
    click_row(f, "IRL");
    EXPECT_FALSE(f["cmd_delete"].enabled());
    click_row(f, "FRA");
    EXPECT_TRUE(f["cmd_delete"].enabled());
    EXPECT_FALSE(app->set_value_as_user(f["txt_ec"], Value("x")));
    EXPECT_EQ(ui.message_texts().back(), "Please answer 'Y' or 'N' or leave blank.  ");
    ASSERT_TRUE(app->set_value_as_user(f["txt_ec"], Value("y")));
    app->set_value_as_user(f["txt_vat"], Value("FR12345678901"));
    app->set_value_as_user(f["txt_ecsl"], Value("fr"));
    app->click(f["cmd_save"]);
    // The mark and the sales list code are typed in small letters and stored in capitals. The list
    // code goes to cd_ncode2 and the VAT number to cd_extra1.
    EXPECT_EQ(field("U", "FRA", "cd_ncode1"), "Y");
    EXPECT_EQ(field("U", "FRA", "cd_ncode2"), "FR");
    EXPECT_EQ(field("U", "FRA", "cd_extra1"), "FR12345678901");

    // Changed before the second window opens, and it is that window which is checked for the
    // missing boxes.
    change_company(*app, [&](CompanyContext& c) { c.app_area = ""; });
    Form& g = *app->open("setup_country");  // outside the EC area: no mark, no list code
    EXPECT_FALSE(g["txt_ec"].visible());
    EXPECT_FALSE(g["txt_ecsl"].visible());
    EXPECT_EQ(g.get<forms::ListBox>("lst_codes").heading(), "Code      Country/State");
    // The heading loses its EC column, but the row still carries the mark at position 40, after
    // ten columns of code and thirty of name.
    EXPECT_EQ(g.get<forms::ListBox>("lst_codes").rows()[0].substr(40), "Y");
}

}  // namespace
}  // namespace acc::company::testing

namespace acc::company::testing {
namespace {

TEST_F(CurrencyTest, ANewCurrencyComesFromTheIsoListAndACurrencyInUseIsNotDeleted) {
    create("nl_ac");
    {
        db::DataSession ds(app->environment());
        // A nominal account kept in EUR, which is what stops the currency from being deleted at
        // the end.
        ds.open("nl_ac").append({{"ac_accno", Value("1250")}, {"ac_curr", Value("EUR")}});
    }
    Form& f = *app->open("setup_currency_type");
    // Picks a currency from the ISO list through New. The handler holds its own copy of the code
    // and is registered before the click that opens the list.
    auto pick = [&](const std::string& code) {
        ui.on_modal("find_currency_iso", [&, code](Form& p) {
            auto& list = p.get<forms::ListBox>("lst_items");
            ASSERT_GT(list.row_count(), 100);  // the installed ISO 4217 list
            for (int i = 1; i <= list.row_count(); ++i)
                if (list.row(i).substr(0, 3) == code) list.set_list_index(i);
            app->click(list);
        });
        app->click(f["cmd_new_iso"]);
    };
    pick("EUR");  // the company has it: only Clear leads on
    EXPECT_EQ(ui.message_texts().back(), "Currency code already in use, please use another.  ");
    EXPECT_FALSE(f["cmd_save"].enabled());
    // The code can only come from the list, so it cannot be typed over as a country code can.
    // Clear is needed before another is picked.
    EXPECT_TRUE(f["txt_code"].read_only());
    app->click(f["cmd_clear"]);
    pick("CHF");
    EXPECT_EQ(text::trim(f["txt_name"].value().text()), "Swiss Franc");
    ASSERT_TRUE(f["cmd_save"].enabled());
    app->click(f["cmd_save"]);
    // A new currency starts at a rate of 1 until the user enters one.
    EXPECT_EQ(field("C", "CHF", "cd_value"), "1.0000000");
    EXPECT_TRUE(diary_briefs().empty());  // a new currency: no diary entry

    click_row(f, "EUR");
    // Delete is offered here although an account uses EUR. The use is found only after the user
    // confirms, and the message names the place that holds the code.
    ASSERT_TRUE(f["cmd_delete"].enabled());
    ui.expect_message("Do you really want to delete this currency code?    ", Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_EQ(ui.message_texts().back(), "This currency code is in use (Nominal accounts) and can not be deleted.  ");
    EXPECT_TRUE(record("C", "EUR").has_value());
}

TEST_F(CurrencyTest, HistoryListsTheNewRatesAndAnotherBaseRestatesEveryRate) {
    Form& f = *app->open("setup_currency_type");
    click_row(f, "EUR");
    ASSERT_TRUE(app->set_value_as_user(f["txt_rate"], Value("1.2500000")));
    app->click(f["cmd_save"]);
    // The save ended the selection, so the currency has to be clicked again before its history can
    // be opened.
    click_row(f, "EUR");
    ui.on_modal("setup_currency_type_history", [&](Form& h) {
        EXPECT_EQ(h.caption(), "Currency Rate History  -  EUR");
        // Only the rate set by this save is listed; the 1.18 the currency started with was put in
        // directly and has no history line.
        EXPECT_EQ(h.get<forms::ListBox>("lst_history").rows(),
                  (std::vector<std::string>{"14/03/2025  10:00  1.2500000"}));
        app->click(h["cmd_ok"]);
    });
    app->click(f["cmd_history"]);

    ui.on_modal("setup_currency_type_base", [&](Form& b) {
        EXPECT_EQ(b["lbl_question"].caption(), "Make EUR the base currency of this company?");
        // Checked from inside the handler, because only then is the base window open. The record
        // was locked by the click on EUR above.
        EXPECT_TRUE(lockable("C", "EUR"));  // the lock is given up while the window is open
        app->click(b["cmd_ok"]);
    });
    app->click(f["cmd_base"]);
    EXPECT_EQ(field("C", "EUR", "cd_value"), "1.0000000");
    // All rates are divided by the old rate of the new base, 1.25. EUR becomes 1.25 / 1.25 = 1 and
    // GBP becomes 1 / 1.25 = 0.8.
    EXPECT_EQ(field("C", "GBP", "cd_value"), "0.8000000");
    EXPECT_EQ(diary_briefs().back(), "Currency: GBP changed from 1.0000000 to 0.8000000");
    db::DataSession check(app->environment());
    db::Cursor& co = check.open("sys_co");
    // The company record must name the new base as well, or the rates would be measured against a
    // currency that is no longer at one.
    ASSERT_TRUE(co.seek_exact(text::pad_right("DEMO", 8)));
    EXPECT_EQ(text::trim(co.text("co_cu_code")), "EUR");
}

}  // namespace
}  // namespace acc::company::testing

namespace acc::company::testing {
namespace {

// The sales business types, from the Setup menu or the picker's Setup: added, renamed,
// and refused at Delete while a customer carries the code in any of its five fields.
class BusinessTypeTest : public DepartmentTest {
protected:
    void SetUp() override {
        DepartmentTest::SetUp();
        create("sl_ac");
        add_code("I", "RETAIL", "Retail shops");
        add_code("I", "TRADE", "Trade counter");
        db::DataSession ds(app->environment());
        // The customer carries TRADE in the third business field only, so a search that looked at
        // just the first would wrongly let the code go.
        ds.open("sl_ac").append({{"ac_acode", Value("       1")}, {"ac_bus3", Value("TRADE")}});
    }
};

TEST_F(BusinessTypeTest, ATypeIsAddedChangedAndKeptWhileACustomerCarriesIt) {
    // Both names must open the same window with the same codes. The order matters: the second name
    // is the one left open, and find_form looks it up after the loop.
    for (const char* name : {"setup_sl_business_types", "setup_sales_business_type"}) {
        SCOPED_TRACE(name);
        app->release_all();
        Form* w = app->open(name);
        ASSERT_NE(w, nullptr);
        Form& f = *w;
        EXPECT_EQ(f.caption(), "Setup  -  Sales Business Type Codes");
        // This window has no Change Code button at all, so find gives null; in the other windows
        // the button exists and is merely switched off.
        EXPECT_EQ(f.find("cmd_change"), nullptr);
        EXPECT_EQ(codes_listed(f), (std::vector<std::string>{"RETAIL", "TRADE"}));
    }
    Form& f = *app->find_form("setup_sales_business_type");
    add_new(f, "online", "Web orders");
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("I", "ONLINE", "cd_desc"), "Web orders");
    click_row(f, "RETAIL");
    app->set_value_as_user(f["txt_name"], Value("High street shops"));
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("I", "RETAIL", "cd_desc"), "High street shops");

    click_row(f, "TRADE");
    ui.expect_message("Do you really want to delete this Business Type code?    ", Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_TRUE(record("I", "TRADE").has_value());
    // Compares the 35 characters up to the bracket and leaves out the name of the place where the
    // code is used.
    EXPECT_EQ(ui.message_texts().back().substr(0, 35), "This business type code is in use (");
    // A code that no customer carries is deleted after the same question, so it is the customer's
    // row that kept TRADE.
    click_row(f, "ONLINE");
    ui.expect_message("Do you really want to delete this Business Type code?    ", Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_FALSE(record("I", "ONLINE").has_value());
}

}  // namespace
}  // namespace acc::company::testing
