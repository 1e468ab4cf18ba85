// The find button takes a typed customer or supplier code or asks the ledger's picker,
// and fills its window's input and name label; the find grid marks its current row.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/tables.h"
#include "support/frame_fixture.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/sys/text.h"
#include "ui/controls/find_controls.h"

namespace acc::ui::testing {
namespace {

// A transaction window as the sales and purchase windows place the button: the code
// input validates itself through the button when it no longer holds the chosen code.
class TranWindow : public frame::Window {
public:
    explicit TranWindow(std::string ledger) : Window("test_tran"), ledger(std::move(ledger)) {
        auto& code = add<forms::TextBox>("text20");
        auto& find = add<find_button>("cmd_find");
        add<forms::TextBox>("text21");
        add<forms::Label>("lbl_name");
        find.on_click = [this] { lookup(); };
        code.on_interactive_change = [this] { ++changes; };
        code.on_valid = [this] {
            auto& b = get<find_button>("cmd_find");
            const forms::Control& in = (*this)["text20"];
            if (!in.read_only() && b.accno != text::pad_right(text::trim(in.value().text()), 8)) {
                b.allow_setfocus = false;
                b.Click();
                b.allow_setfocus = true;
            } else {
                (*this)["text20"].set_back_colour(frame::normal_colour);
            }
            return true;
        };
    }
    void lookup() { get<find_button>("cmd_find").findaccount(ledger, (*this)["text20"], (*this)["text21"], (*this)["lbl_name"]); }
    std::string ledger;
    int changes = 0;
};

// The ledger's account picker: what it was opened with and what it hands back.
class Picker : public forms::Form {
public:
    explicit Picker(std::string name) : forms::Form(std::move(name)) { set_modal(true); }
};

class FindButtonTest : public frame::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        for (const char* name : {"find_customer_tran", "find_supplier_tran"})
            registry.add(name, [name] { return std::make_unique<Picker>(name); });
        for (const char* t : {"sl_ac", "pl_ac"}) create(t);
        db::DataSession ds(app->environment());
        ds.open("sl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("ACME    ")},
                                 {"ac_name", Value("Acme Tools Ltd")}, {"ac_status", Value(Decimal(0))}});
        ds.get("sl_ac").append({{"ac_acode", Value("       2")}, {"ac_accno", Value("STAFF   ")},
                                {"ac_name", Value("Staff purchases")}, {"ac_status", Value(Decimal(5))}});
        ds.open("pl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("BOLTS   ")},
                                 {"ac_name", Value("Bolts and Nuts plc")}, {"ac_status", Value(Decimal(0))}});
    }

    TranWindow& open_window(const std::string& ledger = "SL") {
        auto* w = static_cast<TranWindow*>(app->open(std::make_unique<TranWindow>(ledger)));
        auto& b = w->get<find_button>("cmd_find");
        b.Init();
        b.clock = [this] { return now; };
        return *w;
    }
    // The next picker hands back `choice` and notes the start text it was given.
    void picker_answers(const std::string& choice) {
        ui.on_modal("", [this, choice](forms::Form& f) {
            picker_start = f.params().empty() ? std::nullopt : std::optional<std::string>(f.param(1).text());
            f.return_value = Value(choice);
            app->release(f);
        });
    }
    // Types into the code input and leaves it, as a user tabbing on.
    void type_code(TranWindow& w, const std::string& code) {
        app->type_as_user(w["text20"], Value(code));
        app->set_focus(w["text21"]);
        now += 2;
    }
    void click_find(TranWindow& w) {
        app->click(w["cmd_find"]);
        now += 2;
    }

    double now = 100;
    std::optional<std::string> picker_start;
};

TEST_F(FindButtonTest, ExactCodeIsTakenWithoutThePicker) {
    TranWindow& w = open_window();
    type_code(w, "  ACME ");
    auto& b = w.get<find_button>("cmd_find");
    EXPECT_EQ(b.accno, "ACME    ");
    EXPECT_EQ(w["lbl_name"].caption(), "Acme Tools Ltd");
    EXPECT_EQ(text::trim(w["text20"].value().text()), "ACME");
    EXPECT_EQ(w["text20"].back_colour(), frame::normal_colour);
    EXPECT_GE(w.changes, 1);
    EXPECT_TRUE(ui.modal_runs().empty());
    // The host's account table is left on the chosen account for its follow-up.
    EXPECT_EQ(w.session().get("sl_ac").text("ac_acode"), "       1");
    // The validation ran the lookup: the focus stayed where the user sent it.
    EXPECT_EQ(w.focus(), &w["text21"]);
}

TEST_F(FindButtonTest, WhatThePickerIsOpenedWithAndWhatCancelLeaves) {
    struct Case {
        const char* ledger;
        const char* first;        // chosen before, through a typed code; empty = none
        const char* typed;        // then in the input when Find is clicked
        std::optional<std::string> start;  // the picker's start text
        const char* accno_after;
        const char* label_after;
    };
    const std::vector<Case> cases = {
        {"SL", "", "NOSUCH", "NOSUCH", "        ", "You must select a customer"},
        {"PL", "", "NOSUCH", "NOSUCH", "        ", "You must select a supplier"},
        {"SL", "", "", std::nullopt, "        ", "You must select a customer"},
        {"SL", "ACME", "ACME    ", "ACME    ", "ACME    ", "Acme Tools Ltd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ledger) + " '" + c.typed + "'");
        TranWindow& w = open_window(c.ledger);
        if (*c.first) type_code(w, c.first);
        w["text20"].set_value(Value(std::string(c.typed)));
        picker_answers("");
        click_find(w);
        EXPECT_EQ(picker_start, c.start);
        EXPECT_EQ(w.get<find_button>("cmd_find").accno, c.accno_after);
        EXPECT_EQ(w["lbl_name"].caption(), c.label_after);
        EXPECT_EQ(w["text20"].back_colour(), frame::mandatory_colour);
        EXPECT_EQ(w.focus(), &w["text20"]);
        app->release(w);
    }
}

TEST_F(FindButtonTest, PickedAccountFillsTheWindowAndInternalAccountsSaySo) {
    TranWindow& w = open_window();
    w["text20"].set_value(Value(std::string("ST")));
    picker_answers("STAFF   ");
    click_find(w);
    EXPECT_EQ(picker_start, "ST");
    EXPECT_EQ(w.get<find_button>("cmd_find").accno, "STAFF   ");
    EXPECT_EQ(w["lbl_name"].caption(), "Staff purchases (INTERNAL A/C)");
    EXPECT_EQ(text::trim(w["text20"].value().text()), "STAFF");
    EXPECT_EQ(w["text20"].back_colour(), frame::normal_colour);
    EXPECT_EQ(w.focus(), &w["text21"]);
    EXPECT_FALSE(w.get<find_button>("cmd_find").mouse_over);
}

TEST_F(FindButtonTest, ASecondLookupWithinASecondIsIgnored) {
    TranWindow& w = open_window();
    auto& b = w.get<find_button>("cmd_find");
    w["text20"].set_value(Value(std::string("ACME")));
    w.lookup();
    EXPECT_EQ(b.accno, "ACME    ");
    w["text20"].set_value(Value(std::string("NOSUCH")));
    now += 0.5;
    w.lookup();  // no picker queued: a lookup here would fail the script
    EXPECT_EQ(b.accno, "ACME    ");
    now += 0.6;
    picker_answers("");
    w.lookup();
    EXPECT_EQ(b.accno, "        ");
}

class GridFindTest : public frame::testing::FrameTest {};

TEST_F(GridFindTest, NavyRowFollowsTheCursorAndStaysWhenTheFocusLeaves) {
    auto form = std::make_unique<forms::Form>("test_picker");
    auto& g = form->add<gridfind>("grid1");
    auto& other = form->add<forms::Button>("cmd_ok", "OK");
    g.add_column("code", "Code", 8);
    g.set_rows({{Value("A")}, {Value("B")}, {Value("C")}});
    g.record_of_row = [](int row) { return row * 10; };  // the record source's own numbers
    forms::Form& f = *app->open(std::move(form));
    g.Init();
    auto colours = [&] {
        std::vector<forms::Colour> c;
        for (int r = 1; r <= g.row_count(); ++r) {
            c.push_back(*g.dynamic_fore_colour(r));
            EXPECT_EQ(*g.dynamic_back_colour(r), gridfind::row_background);
        }
        return c;
    };
    const forms::Colour navy = gridfind::marked_colour, black = gridfind::text_colour;
    EXPECT_EQ(g.nRecNo, 10);
    app->set_focus(g);
    app->select_cell(g, 3, 1);
    EXPECT_EQ(g.nRecNo, 30);
    EXPECT_EQ(colours(), (std::vector<forms::Colour>{black, black, navy}));
    app->set_focus(other);
    EXPECT_TRUE(g.lAbout2LeaveGrid);
    EXPECT_EQ(colours(), (std::vector<forms::Colour>{black, black, navy}));
    app->set_focus(g);
    EXPECT_FALSE(g.lAbout2LeaveGrid);
    app->select_cell(g, 2, 1);
    EXPECT_EQ(colours(), (std::vector<forms::Colour>{black, navy, black}));
    EXPECT_TRUE(g.read_only());
    EXPECT_FALSE(g.grid_lines());
    EXPECT_FALSE(g.highlight());
    app->release(f);
}

}  // namespace
}  // namespace acc::ui::testing
