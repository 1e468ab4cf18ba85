// A small customer window and its picker, driven as a user drives them: typed values
// and their validation, the mandatory colour that holds back OK, the picker that
// hands a code back, Escape, and the help line.
#include <gtest/gtest.h>

#include <set>

#include "support/forms_fixture.h"
#include "platform/sys/text.h"

namespace acc::forms::testing {
namespace {

// The same constant serves the window and the test that reads the colour back, so both change
// together.
constexpr Colour mandatory = rgb(255, 255, 160);

// Both buttons' ways out set return_value before Release: a chosen row gives its hidden text,
// Cancel an empty string. A copy that closes in Activate sets nothing, so its caller gets an empty
// Value.
class sample_picker : public Form {
public:
    sample_picker() {
        set_modal(true);
        auto& list = add<ListBox>("lst_found");
        // The first 20 characters are shown and the rest is the hidden text: "BETA", padded to 10,
        // and "Beta plc", padded to 10, leave C0000002. A change to the column widths in the rows
        // must keep the code starting after character 20.
        list.set_visible_width(20);
        list.set_rows({"ALPHA     Alpha Ltd C0000001", "BETA      Beta plc  C0000002"});
        list.on_click = [this, &list] {
            return_value = Value(list.hidden_text(list.list_index()));
            Release();
        };
        auto& cancel = add<Button>("cmd_cancel", "Cancel");
        cancel.set_cancel(true);
        cancel.on_click = [this] {
            return_value = Value(std::string());
            Release();
        };
    }
    // A picker is open only once: a second copy closes itself.
    void Activate() override {
        // The count includes this copy, which is already open when Activate runs, so a lone picker
        // counts 1 and stays.
        if (runtime().forms_open(name()) > 1) Release();
    }
};

// A window whose OK button follows the set of missing inputs. The validations, the picker's result
// and Init all report through mark, so no other place enables or disables cmd_ok. A new mandatory
// input needs a mark in its on_valid and another in Init.
class sample_customer : public Form {
public:
    sample_customer() {
        auto& code = add<TextBox>("txt_code");
        code.set_max_length(8);
        code.set_format("!");
        code.set_help_text("The customer's code, up to 8 characters");
        // Outer blanks are trimmed before the test, so only a blank inside the code is refused. An
        // empty code is accepted, as the user must be able to leave the box, but it counts as
        // missing. A refusal returns before mark, which leaves the earlier missing state as it
        // was.
        code.on_valid = [this, &code] {
            std::string s = text::trim(code.value().text());
            if (s.find(' ') != std::string::npos) {
                runtime().message_box("A code may not contain blanks.", "Customer", Icon::Exclamation);
                return false;
            }
            mark(code, s.empty());
            return true;
        };
        auto& name = add<TextBox>("txt_name");
        name.on_valid = [this, &name] {
            mark(name, text::trim(name.value().text()).empty());
            return true;
        };
        auto& find = add<Button>("cmd_find", "Find");
        find.on_click = [this, &code] {
            // The call returns only once the picker has closed. An empty result, from Cancel or
            // from a copy that closed itself, leaves the code alone. A chosen code is marked as
            // present here, without relying on the box's on_valid.
            Value v = runtime().call("sample_picker");
            if (!v.text().empty()) {
                code.set_value(v);
                mark(code, false);
            }
        };
        auto& ok = add<Button>("cmd_ok", "OK");
        ok.set_default(true);
        // The value is taken before Release, since the box belongs to the window being closed.
        ok.on_click = [this, &code] {
            return_value = code.value();
            Release();
        };
        auto& cancel = add<Button>("cmd_cancel", "Cancel");
        cancel.set_cancel(true);
        cancel.on_click = [this] { Release(); };
    }
    // A new window has both inputs empty and nothing has been validated yet, so they are marked
    // here and OK starts disabled. The constructor has already added cmd_ok, which mark looks up.
    bool Init() override {
        mark(get<TextBox>("txt_code"), true);
        mark(get<TextBox>("txt_name"), true);
        return true;
    }

private:
    // The inputs missing are kept as the window's state; the colour only shows them.
    void mark(Control& c, bool missing) {
        // A set makes repeated marks harmless: marking an input missing twice still leaves one
        // entry, and erasing an absent one does nothing. With both inputs missing the size is 2; a
        // code brings it to 1 and OK stays disabled; a name brings it to 0 and OK is enabled.
        if (missing) missing_.insert(&c);
        else missing_.erase(&c);
        c.set_back_colour(missing ? std::optional<Colour>(mandatory) : std::nullopt);
        get<Button>("cmd_ok").set_enabled(missing_.empty());
    }
    // The pointers serve only as identities of the window's own controls and own nothing.
    std::set<const Control*> missing_;
};

class WindowTest : public FormsTest {
protected:
    // Both classes are registered before the window opens, because cmd_find opens the picker by
    // its name. The pointer f is borrowed: once a test has closed the window, it must ask rt about
    // it and not use f.
    void SetUp() override {
        registry.register_form_class<sample_customer>("sample_customer");
        registry.register_form_class<sample_picker>("sample_picker");
        f = rt.open("sample_customer");
        ASSERT_NE(f, nullptr);
    }
    Form* f = nullptr;
};

// A refusal by on_valid makes set_value_as_user return false while the typed text stays in the box
// for correction. The value is already in capitals then, so the format applies before the refusal.
TEST_F(WindowTest, ValidRefusesBadInputKeepingValueAndFocus) {
    auto& code = f->get<TextBox>("txt_code");
    EXPECT_FALSE(rt.set_value_as_user(code, Value("ab cd")));
    EXPECT_EQ(code.value(), Value("AB CD"));  // "!" format: typed in capitals
    EXPECT_EQ(f->focus(), &code);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].message.icon, Icon::Exclamation);

    // Leaving the box runs Valid again; it refuses again and the click does not happen.
    EXPECT_FALSE(rt.click((*f)["cmd_find"]));
    // The second message proves that on_valid ran again on the attempted click. No picker script
    // is queued, so a click that got through would also show up as a failure.
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(f->focus(), &code);

    EXPECT_TRUE(rt.set_value_as_user(code, Value("abc")));
    EXPECT_EQ(code.value(), Value("ABC"));
}

TEST_F(WindowTest, OkIsEnabledOnlyWhileNoInputShowsTheMandatoryColour) {
    auto& ok = f->get<Button>("cmd_ok");
    EXPECT_FALSE(ok.enabled());
    // Clicking a disabled button is an error in the test's own steps and throws, unlike a refused
    // validation, which returns false.
    EXPECT_THROW(rt.click(ok), UserActionError);

    rt.set_value_as_user((*f)["txt_code"], Value("C1"));
    EXPECT_FALSE(ok.enabled());
    rt.set_value_as_user((*f)["txt_name"], Value("Alpha Ltd"));
    EXPECT_TRUE(ok.enabled());
    // Clearing the name passes validation but puts the box back among the missing inputs, so OK
    // must go back to disabled.
    rt.set_value_as_user((*f)["txt_name"], Value(""));
    EXPECT_FALSE(ok.enabled());
    EXPECT_EQ((*f)["txt_name"].back_colour(), mandatory);
}

// Input that a user could not have typed throws before it can count as a refusal: 11 characters
// against a limit of 8, a number in a text box, then a read-only box and a hidden one. Each state
// is undone before the next, so that only one reason applies at a time.
TEST_F(WindowTest, UserCannotTypeWhatTheBoxRefuses) {
    auto& code = f->get<TextBox>("txt_code");
    EXPECT_THROW(rt.set_value_as_user(code, Value("TOOLONGCODE")), UserActionError);
    EXPECT_THROW(rt.set_value_as_user(code, Value(12)), UserActionError);
    code.set_read_only(true);
    EXPECT_THROW(rt.set_value_as_user(code, Value("A")), UserActionError);
    code.set_read_only(false);
    code.set_visible(false);
    EXPECT_THROW(rt.set_value_as_user(code, Value("A")), UserActionError);
}

TEST_F(WindowTest, PickerOpenedModallyHandsItsValueBack) {
    // The script is queued before the click, because the click does not return until the picker
    // has closed. It runs inside that call, with both windows open.
    ui.on_modal("sample_picker", [&](Form& picker) {
        EXPECT_EQ(rt.stack_position(picker), 1);
        // The window behind a modal one cannot be reached.
        EXPECT_THROW(rt.click((*f)["cmd_cancel"]), UserActionError);
        // Rows count from 1, so row 2 is the Beta line. Selecting it runs the list's on_click,
        // which returns C0000002 and closes the picker.
        rt.select_row(picker.get<ListBox>("lst_found"), 2);
    });
    EXPECT_TRUE(rt.click((*f)["cmd_find"]));
    EXPECT_EQ((*f)["txt_code"].value(), Value("C0000002"));
    EXPECT_EQ(rt.forms_open("sample_picker"), 0);
    EXPECT_EQ(ui.modal_runs(), std::vector<std::string>{"sample_picker"});
}

TEST_F(WindowTest, EscapeInThePickerReturnsEmptyAndChangesNothing) {
    rt.set_value_as_user((*f)["txt_code"], Value("OLD"));
    // Escape presses the picker's cancel button, which returns an empty string, and the find
    // handler then skips both set_value and mark.
    ui.on_modal("sample_picker", [&](Form& picker) { rt.press_key(picker, key::escape); });
    rt.click((*f)["cmd_find"]);
    EXPECT_EQ((*f)["txt_code"].value(), Value("OLD"));
}

TEST_F(WindowTest, EscapePressesTheCancelButtonEvenPastARefusingValid) {
    // "A B" is refused, which leaves the focus in a box that cannot be left in the normal way.
    // Escape must still close the window, or the user would be held in it by bad input.
    rt.set_value_as_user((*f)["txt_code"], Value("A B"));
    // Escape with a shift state is not the closing key.
    rt.press_key(*f, key::escape, mod::shift);
    EXPECT_EQ(rt.forms_open("sample_customer"), 1);
    rt.press_key(*f, key::escape);
    EXPECT_EQ(rt.forms_open("sample_customer"), 0);
    EXPECT_EQ(rt.front(), nullptr);
}

TEST_F(WindowTest, EnterPressesTheDefaultButton) {
    rt.set_value_as_user((*f)["txt_code"], Value("c7"));
    // Both inputs are filled first, since Enter can press OK only while it is enabled.
    rt.set_value_as_user((*f)["txt_name"], Value("Gamma"));
    Value handed;
    // OK hands the code back; read it before the window goes.
    (*f)["cmd_ok"].on_click = [&] {
        handed = (*f)["txt_code"].value();
        f->Release();
    };
    // The handler set above replaces the window's own, so return_value is not set here; handed
    // carries the code out instead. It holds a copy and outlives the window.
    rt.press_key(*f, key::enter);
    EXPECT_EQ(handed, Value("C7"));
    EXPECT_EQ(rt.forms_open("sample_customer"), 0);
}

TEST_F(WindowTest, MouseEnterShowsTheHelpTextInTheHelpLine) {
    rt.mouse_enter((*f)["txt_code"]);
    EXPECT_EQ(f->help_line(), "The customer's code, up to 8 characters");
    // A control without help text leaves the line as it is.
    rt.mouse_enter((*f)["cmd_find"]);
    EXPECT_EQ(f->help_line(), "The customer's code, up to 8 characters");
}

TEST_F(WindowTest, PointerEventsCarryThePlaceAndReachOnlyAControlTheUserCanReach) {
    auto& find = (*f)["cmd_find"];
    std::vector<std::string> got;
    // Builds one handler for each event. The handler keeps a reference to got, which outlives the
    // events, and a copy of the pointer to the literal name.
    auto note = [&](const char* what) {
        return [&got, what](const PointerEvent& e) {
            got.push_back(std::string(what) + " " + std::to_string(e.x) + "," + std::to_string(e.y) + " " +
                          std::to_string(e.button));
        };
    };
    find.on_mouse_down = note("down");
    find.on_mouse_up = note("up");
    find.on_pointer_move = note("move");
    find.on_mouse_move = [&] { got.push_back("plain move"); };
    find.on_mouse_wheel = [&](int steps, const PointerEvent& e) {
        got.push_back("wheel " + std::to_string(steps) + " at " + std::to_string(e.y));
    };
    rt.mouse_down(find, {3, 4, 1, 0});
    // One move raises two events in a fixed order: first the one with the place, then the plain
    // one without arguments.
    rt.mouse_move(find, {5, 6, 1, 0});
    rt.mouse_up(find, {5, 6, 1, 0});
    rt.mouse_wheel(find, -1, {5, 7});
    EXPECT_EQ(got, (std::vector<std::string>{"down 3,4 1", "move 5,6 1", "plain move", "up 5,6 1", "wheel -1 at 7"}));
    // An error in the event goes to the error dispatch like any other event's.
    std::string where;
    rt.set_error_hook([&](const std::exception&, const std::string& w) { where = w; });
    find.on_mouse_wheel = [](int, const PointerEvent&) { throw std::runtime_error("no wheel"); };
    // The exception does not leave mouse_wheel: it is passed to the hook with the window, control
    // and event named, and the caller sees only false.
    EXPECT_FALSE(rt.mouse_wheel(find, 1, {}));
    EXPECT_EQ(where, "sample_customer.cmd_find.MouseWheel");
    // OK is still disabled because neither input has been filled in this test.
    EXPECT_THROW(rt.mouse_down((*f)["cmd_ok"], {}), UserActionError);  // disabled
}

// Resize sees the size after the limits are applied. 500x300 is within them and passes unchanged;
// of 200x900, the width is raised to 300 and the height cut to 400.
TEST_F(WindowTest, AResizeKeepsTheWindowWithinItsLimits) {
    struct Sized : Form {
        Sized() : Form("sized") { set_min_width(300); set_max_height(400); }
        void Resize() override { seen.push_back(std::to_string(width()) + "x" + std::to_string(height())); }
        std::vector<std::string> seen;
    };
    auto* w = static_cast<Sized*>(rt.open(std::make_unique<Sized>()));
    rt.resize(*w, 500, 300);
    rt.resize(*w, 200, 900);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"500x300", "300x400"}));
}

TEST_F(WindowTest, APickerOpenOnlyOnceClosesItsSecondCopy) {
    ui.on_modal("sample_picker", [&](Form& first) {
        // Called while the first picker is open, the second copy counts 2 in Activate and releases
        // itself, so only the first needs a script. It never set return_value, hence the empty
        // Value.
        EXPECT_EQ(rt.call("sample_picker"), Value());  // closes itself in Activate
        EXPECT_EQ(rt.forms_open("sample_picker"), 1);
        rt.press_key(first, key::escape);
    });
    rt.click((*f)["cmd_find"]);
    EXPECT_EQ(rt.forms_open("sample_picker"), 0);
}

TEST_F(WindowTest, TabMovesInTabOrderAndWhenCanRefuseTheFocus) {
    auto& code = (*f)["txt_code"];
    auto& name = (*f)["txt_name"];
    std::vector<std::string> got;
    name.on_when = [] { return false; };
    // The hooks go on before the first set_focus, so that txt_code is recorded as well.
    f->for_each_control([&](Control& c) { c.on_got_focus = [&got, &c] { got.push_back(c.name()); }; });
    rt.set_focus(code);
    rt.press_key(*f, key::tab);  // txt_name refuses; cmd_find takes it; cmd_ok is disabled
    rt.press_key(*f, key::tab);
    EXPECT_EQ(got, (std::vector<std::string>{"txt_code", "cmd_find", "cmd_cancel"}));
    // Going back from cmd_cancel also passes over the disabled cmd_ok.
    rt.press_key(*f, key::tab, mod::shift);
    EXPECT_EQ(f->focus(), &(*f)["cmd_find"]);
}

// A front end's editing widget behind an HTML box, holding its own document.
struct FakeSurface : HtmlSurface {
    // The test writes to held directly to stand for typing, so the control learns of it only by
    // asking for document().
    std::string held;
    HtmlBox* box = nullptr;
    void set_document(const std::string& html) override { held = html; }
    std::string document() const override { return held; }
    void exec_command(const std::string&, const std::string&) override {}
    void insert_html(const std::string& html) override { held += html; }
    void print() override {}
    // Clearing the pointer is what lets the test see that the control told the widget to let go.
    void release_box() override { box = nullptr; }
};

// What the user typed into a widget stays with the control when the widget is made
// again or goes; a widget the control no longer uses, or whose control is gone, is told
// to let go of it.
TEST(HtmlBoxSurfaces, TheDocumentOutlivesItsWidgetAndTheWidgetItsControl) {
    auto box = std::make_unique<HtmlBox>("htm_body");
    FakeSurface first, second;
    first.box = second.box = box.get();
    box->set_surface(&first);
    first.held = "<p>typed in the first widget</p>";
    // The text must be read from the first widget before it is let go, then given to the second;
    // nothing else holds what was typed.
    box->set_surface(&second);  // the window's widgets built again
    EXPECT_EQ(first.box, nullptr);
    EXPECT_EQ(second.held, "<p>typed in the first widget</p>");
    second.held += "<p>and more</p>";
    // With no widget left, the control itself must hold the text, which outer_html then returns.
    box->set_surface(nullptr);
    EXPECT_EQ(second.box, nullptr);
    EXPECT_EQ(box->outer_html(), "<p>typed in the first widget</p><p>and more</p>");
    // The first swap cleared this pointer. It is set again so that the last check can pass only if
    // the box's destructor releases the widget.
    first.box = box.get();
    box->set_surface(&first);
    // The box goes first, while the widget is still alive to be told.
    box.reset();
    EXPECT_EQ(first.box, nullptr);
}

}  // namespace
}  // namespace acc::forms::testing
