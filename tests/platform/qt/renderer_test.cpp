// The renderer shows a window's controls as widgets and hands the user's input back
// to the runtime: captions and states, typed values and Valid, clicks, rows, items,
// pages, Escape and the close box, a modal picker run in a nested event loop, and
// controls added to, brought to the front in and removed from a window that is open, and
// the pointer's presses, moves, releases and wheel turns at their place in the control.
#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QScreen>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "platform/qt/main_window.h"
#include "qt_fixture.h"

namespace acc::qt::testing {
namespace {

using namespace acc::forms;

// The first test expects this colour back from the box's palette as the literal QColor(255, 255,
// 160), so a change here has to be made there too.
constexpr Colour mandatory = rgb(255, 255, 160);

// What the sample window's events saw; it outlives the window.
struct Seen {
    // One entry per run of txt_code's Valid, refused values included, so the length counts the
    // runs and the order shows when they came.
    std::vector<std::string> validated;
    int ok_clicks = 0;
    int page2_activations = 0;
    bool cancelled = false;
    // What QueryUnload answers. It is read afresh at each request, so a test can refuse one close
    // and allow the next on the same window.
    bool may_close = true;
};

class sample_entry : public Form {
public:
    explicit sample_entry(Seen& seen) : Form("sample_entry"), seen_(seen) {
        set_caption("Customer");
        add<Label>("lbl_code", "&Code");
        auto& code = add<TextBox>("txt_code");
        code.set_format("!");
        code.set_max_length(8);
        code.set_back_colour(mandatory);
        // The value is noted before the verdict, so a refusal leaves an entry too. The "!" format
        // has been applied by then: "bad" typed arrives here as "BAD" and is refused, "good"
        // arrives as "GOOD" and passes.
        code.on_valid = [this, &code] {
            seen_.validated.push_back(code.value().text());
            return code.value().text() != "BAD";
        };
        add<Label>("lbl_amount", "Amount");
        add<TextBox>("txt_amount", Value(Decimal::parse("0.00")));
        add<CheckBox>("chk_hold", "On &hold");
        add<Label>("lbl_terms", "Terms");
        auto& terms = add<ComboBox>("cbo_terms");
        // An item's value is neither its position nor its caption: choosing "60 days", at index 1,
        // must give the control 60.
        terms.add_item("30 days", Value(30));
        terms.add_item("60 days", Value(60));
        auto& notes = add<ListBox>("lst_notes");
        // A row's first 10 characters are shown and the rest is its hidden text. "first row K1"
        // needs its space in tenth place so that the key starts where "K2" does after "second
        // row".
        notes.set_visible_width(10);
        notes.set_rows({"first row K1", "second rowK2"});
        auto& pgf = add<PageFrame>("pgf");
        pgf.add_page("page1", "&Details").add<Label>("lbl_one", "One");
        Page& two = pgf.add_page("page2", "&History");
        two.add<Label>("lbl_two", "Two");
        two.on_activate = [this] { ++seen_.page2_activations; };
        auto& ok = add<Button>("cmd_ok", "&OK");
        // The click also changes another control, which lets a test see that a change made inside
        // an event reaches that control's widget.
        ok.on_click = [this] {
            ++seen_.ok_clicks;
            (*this)["chk_hold"].set_enabled(false);
        };
        auto& cancel = add<Button>("cmd_cancel", "Cancel");
        // This is the button that Escape presses, and a box left for it keeps its typing to
        // itself, without Valid.
        cancel.set_cancel(true);
        // Release() comes last, so nothing of the window is used once it has been asked to go.
        cancel.on_click = [this] {
            seen_.cancelled = true;
            Release();
        };
        // Hidden from the start: the control still has to get a widget, which can then be shown
        // later.
        add<Label>("lbl_secret", "secret").set_visible(false);
    }
    bool QueryUnload() override { return seen_.may_close; }

private:
    // A reference, so what the events record stays readable in the test after the window is gone.
    Seen& seen_;
};

// The test framework makes a new fixture for each test, so `seen` starts empty every time and
// counts never carry over.
class RendererTest : public QtTest {
protected:
    Seen seen;
    // The runtime takes the window over. The reference returned is good only while the window is
    // open; after that a test may still read `seen` and ask the runtime by name.
    Form& open_entry() {
        Form* f = rt.open(std::make_unique<sample_entry>(seen));
        EXPECT_NE(f, nullptr);
        return *f;
    }
};

// The second half changes the controls and then reads the widget pointers fetched in the first
// half, so it also relies on the widgets being updated in place and not made again.
TEST_F(RendererTest, ShowsEveryControlWithItsCaptionAndState) {
    Form& f = open_entry();
    QWidget* window = renderer.window_of(f);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Customer");

    auto* code_label = widget<QLabel>(f["lbl_code"]);
    auto* code = widget<QLineEdit>(f["txt_code"]);
    ASSERT_TRUE(code_label && code);
    EXPECT_EQ(code_label->buddy(), code);  // a label names the input after it
    EXPECT_EQ(code->palette().color(QPalette::Base), QColor(255, 255, 160));
    EXPECT_EQ(code->maxLength(), 8);
    EXPECT_EQ(widget<QLineEdit>(f["txt_amount"])->text(), "0.00");

    auto* hold = widget<QCheckBox>(f["chk_hold"]);
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->text(), "On &hold");
    EXPECT_FALSE(hold->isChecked());

    auto* terms = widget<QComboBox>(f["cbo_terms"]);
    ASSERT_NE(terms, nullptr);
    ASSERT_EQ(terms->count(), 2);
    EXPECT_EQ(terms->itemText(1), "60 days");
    // Nothing is chosen yet. Qt itself makes the first item current when one is added to an empty
    // combo box, so -1 has to be set on purpose.
    EXPECT_EQ(terms->currentIndex(), -1);

    auto* notes = widget<QTreeWidget>(f["lst_notes"]);
    ASSERT_NE(notes, nullptr);
    // Fatal on a mismatch, because topLevelItem(1) is null when there are fewer than two rows and
    // the next check goes through it.
    ASSERT_EQ(notes->topLevelItemCount(), 2);
    EXPECT_EQ(notes->topLevelItem(1)->text(0), "second row");  // the hidden key is not shown
    // Rows are padded with spaces to line up by character, which works only in a fixed-pitch font.
    // QFontInfo tells of the font really in use, not the one asked for.
    EXPECT_TRUE(QFontInfo(notes->font()).fixedPitch());

    auto* pages = widget<QTabWidget>(f["pgf"]);
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(1), "&History");
    EXPECT_EQ(pages->currentIndex(), 0);

    EXPECT_EQ(widget<QPushButton>(f["cmd_ok"])->text(), "&OK");
    // isHidden() tells whether the widget itself was hidden. isVisible() would also depend on its
    // parents being shown.
    EXPECT_TRUE(renderer.widget_of(f["lbl_secret"])->isHidden());
    EXPECT_FALSE(code->isHidden());

    // The runtime's changes reach the widgets.
    f["lbl_secret"].set_visible(true);
    f["txt_code"].set_enabled(false);
    // Pages count from 1 in the runtime and tabs from 0 in Qt, so page(2) is the tab at index 1
    // checked below.
    f.get<PageFrame>("pgf").page(2).set_visible(false);
    f.set_help_line("Enter the customer's code");
    EXPECT_FALSE(renderer.widget_of(f["lbl_secret"])->isHidden());
    EXPECT_FALSE(code->isEnabled());
    EXPECT_FALSE(pages->isTabVisible(1));
    EXPECT_EQ(qobject_cast<QLabel*>(renderer.status_line_of(f))->text(), "Enter the customer's code");

    // A control added to the open window is shown too, with the others as they are now.
    f.get<PageFrame>("pgf").page(1).add<Label>("lbl_late", "Late");
    ASSERT_NE(widget<QLabel>(f["lbl_late"]), nullptr);
    EXPECT_EQ(widget<QLabel>(f["lbl_late"])->text(), "Late");
    // Adding a control must not bring back old states: the box disabled above is looked up again
    // and must still be disabled.
    EXPECT_FALSE(renderer.widget_of(f["txt_code"])->isEnabled());
}

// The pointer entering and leaving the help line reaches the window.
TEST_F(RendererTest, ThePointerOverTheHelpLineReachesTheWindow) {
    struct pointed : Form {
        pointed() : Form("pointed") { add<Label>("lbl_one", "One"); }
        // Entering and leaving leave different traces, the help line and the caption, so that one
        // cannot be taken for the other.
        void HelpLineEnter() override { set_help_line("Over the help line"); }
        void HelpLineLeave() override { set_caption("left"); }
    };
    Form* f = rt.open(std::make_unique<pointed>());
    ASSERT_NE(f, nullptr);
    auto* line = qobject_cast<QLabel*>(renderer.status_line_of(*f));
    ASSERT_NE(line, nullptr);
    // The events are made by hand and sent directly, so the real pointer plays no part and the
    // handler has finished when sendEvent() returns.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(line, &enter);
    EXPECT_EQ(f->help_line(), "Over the help line");
    EXPECT_EQ(line->text(), "Over the help line");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(line, &leave);
    EXPECT_EQ(f->caption(), "left");
}

// The pointer a window sets over a control shows over its widget, and the arrow gives
// the widget its own again (the text cursor of an input).
TEST_F(RendererTest, TheControlsPointerShowsOverItsWidget) {
    Form& f = open_entry();
    auto* label = renderer.widget_of(f["lbl_code"]);
    auto* code = renderer.widget_of(f["txt_code"]);
    ASSERT_TRUE(label && code);
    // WA_SetCursor is set only while a widget has a cursor of its own. The shape would not do as a
    // check: an inherited arrow looks the same as an arrow set on the label.
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetCursor));
    f["lbl_code"].set_pointer(forms::Pointer::hand);
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    f["lbl_code"].set_pointer(forms::Pointer::normal);
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetCursor));
    f["txt_code"].set_pointer(forms::Pointer::up_arrow);
    EXPECT_EQ(code->cursor().shape(), Qt::UpArrowCursor);
    f["txt_code"].set_pointer(forms::Pointer::down_arrow);
    // Qt has an up arrow among its standard shapes but no down arrow, so this one is made from a
    // picture and reports itself as a bitmap.
    EXPECT_EQ(code->cursor().shape(), Qt::BitmapCursor);
    f["txt_code"].set_pointer(forms::Pointer::normal);
    // A line edit gives itself the text cursor when it is made. Merely unsetting the cursor, as is
    // enough for the label, would leave it with the arrow of its parent, so the earlier one must
    // be put back.
    EXPECT_EQ(code->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(RendererTest, TypedTextGoesThroughTheRuntimeWhenEditingFinishes) {
    Form& f = open_entry();
    auto& code = f.get<TextBox>("txt_code");
    auto& amount = f.get<TextBox>("txt_amount");
    // Tab from the box the window opened in moves on, through its Valid.
    press(widget<QLineEdit>(code), Qt::Key_Tab);
    EXPECT_EQ(f.focus(), &amount);
    // Valid runs on leaving the box even though nothing was typed, with the empty value. The entry
    // is cleared next so that later comparisons list only what the cases add.
    EXPECT_EQ(seen.validated, (std::vector<std::string>{""}));
    seen.validated.clear();
    struct Case {
        TextBox* box;
        const char* typed;
        Value value;      // the control's value afterwards
        const char* shown;  // the widget's text afterwards
    } cases[] = {
        {&code, "abc", Value("ABC"), "ABC"},                     // format "!" applied by the runtime
        {&code, "toolongcode", Value("TOOLONGC"), "TOOLONGC"},   // the widget stops at max length
        {&amount, "12.5", Value(Decimal::parse("12.50")), "12.50"},
        {&amount, "x1", Value(Decimal::parse("12.50")), "12.50"},  // not a number: put back
    };
    // The cases share one window and depend on their order: "x1" falls back to 12.50 only because
    // the case before it stored that. The max length of 8 cuts "toolongcode" to "toolongc" in the
    // widget before the format turns it into capitals.
    for (const Case& c : cases) {
        auto* edit = widget<QLineEdit>(*c.box);
        edit->setText(c.typed);
        press(edit, Qt::Key_Return);
        EXPECT_EQ(c.box->value(), c.value) << c.typed;
        EXPECT_EQ(edit->text(), c.shown) << c.typed;
    }
    // Only txt_code records its Valid, so the two amount cases add nothing here.
    EXPECT_EQ(seen.validated, (std::vector<std::string>{"ABC", "TOOLONGC"}));

    // Enter moved on from the accepted code; a refused code keeps the focus.
    auto* edit = widget<QLineEdit>(code);
    edit->setText("bad");
    press(edit, Qt::Key_Return);
    EXPECT_EQ(seen.validated, (std::vector<std::string>{"ABC", "TOOLONGC", "BAD"}));  // Valid ran once
    EXPECT_EQ(f.focus(), &code);
    // A refusal does not undo the entry: the text stays, in the capitals of its format, for the
    // user to correct.
    EXPECT_EQ(edit->text(), "BAD");
    edit->setText("good");
    press(edit, Qt::Key_Tab);
    EXPECT_EQ(code.value(), Value("GOOD"));
    EXPECT_EQ(f.focus(), &amount);
}

TEST_F(RendererTest, UpAndDownInAOneLineBoxReachTheWindow) {
    Form& f = open_entry();
    auto& code = f.get<TextBox>("txt_code");
    std::vector<int> keys;
    code.on_key_press = [&](int key, int) {
        keys.push_back(key);
        return true;
    };
    press(widget<QLineEdit>(code), Qt::Key_Up);
    press(widget<QLineEdit>(code), Qt::Key_Down);
    // The codes expected are the runtime's own, not Qt's, so the renderer has to translate the
    // keys it passes on.
    EXPECT_EQ(keys, (std::vector<int>{forms::key::up, forms::key::down}));
}

// A bar code scanner types on whatever has the focus: a character typed on a button goes
// to the window, which may then wait for the keys that follow.
TEST_F(RendererTest, ACharacterOnAButtonReachesTheWindowWhichCanWaitForMore) {
    Form& f = open_entry();
    auto& ok = f.get<Button>("cmd_ok");
    auto* button = widget<QPushButton>(ok);
    std::string read;
    // This runs inside sendEvent() for "1". The keys it posts wait in Qt's queue until next_key()
    // lets events through, and they go to that wait instead of starting this handler again. The
    // loop ends when a wait passes with no key, leaving "1" + "2" + "3".
    ok.on_key_press = [&](int key, int) {
        read += static_cast<char>(key);
        // Posted events belong to Qt's queue, which deletes them, hence `new`. Both carry
        // Qt::Key_2 and differ only in their text, so "123" also shows that the character comes
        // from the text and not from the key code.
        for (const char* c : {"2", "3"})
            QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, c));
        while (const std::optional<int> k = rt.next_key(100)) read += static_cast<char>(*k);
        return true;
    };
    QKeyEvent one(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
    QApplication::sendEvent(button, &one);
    EXPECT_EQ(read, "123");
    // Nothing comes: the wait runs out.
    EXPECT_FALSE(rt.next_key(10).has_value());
}

TEST_F(RendererTest, CapitalsShowAsTypedAndATypingBoxHearsEachKey) {
    Form& f = open_entry();
    auto& code = f.get<TextBox>("txt_code");
    std::vector<Value> heard;
    // The value is read from the control, not the widget, which shows that it has already been
    // updated when the event runs.
    code.on_interactive_change = [&] { heard.push_back(code.value()); };
    auto* edit = widget<QLineEdit>(code);
    // Real key events are needed here. setText() counts as a change by the program, for which a
    // line edit does not emit textEdited().
    auto key = [&](Qt::Key k, const char* text) {
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(edit, &down);
    };
    // A "!" box shows capitals at once; its value waits until the box is left.
    key(Qt::Key_A, "a");
    EXPECT_EQ(edit->text(), "A");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(code.value(), Value(""));
    // A box that takes typing changes hands over every key, without Valid.
    code.set_typing_changes(true);
    // The "A" typed earlier was never handed over. This key hands over the whole text, so the
    // first value heard is "AB" and not "B".
    key(Qt::Key_B, "b");
    key(Qt::Key_Space, " ");
    EXPECT_EQ(edit->text(), "AB ");
    // The trailing space has to survive: if it were trimmed, the second entry would be "AB" again.
    EXPECT_EQ(heard, (std::vector<Value>{Value("AB"), Value("AB ")}));
    EXPECT_TRUE(seen.validated.empty());
    key(Qt::Key_Backspace, "");
    EXPECT_EQ(code.value(), Value("AB"));
    press(edit, Qt::Key_Tab);
    // Although each key already set the value, leaving the box still runs Valid, once, on the
    // final text.
    EXPECT_EQ(seen.validated, (std::vector<std::string>{"AB"}));
}

TEST_F(RendererTest, LeavingABoxHandsItsTypingOverFirstExceptForCancel) {
    Form& f = open_entry();
    QWidget* window = renderer.window_of(f);
    // A widget has the keyboard focus only in the active window, so without these two calls the
    // focus checks below could fail for reasons outside the renderer.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    auto* code = widget<QLineEdit>(f["txt_code"]);
    code->setFocus();
    settle();
    ASSERT_TRUE(code->hasFocus());
    EXPECT_EQ(f.focus(), &f["txt_code"]);  // the runtime followed the user into the box

    // Pressing a button takes the focus: the typing is handed over before its Click.
    code->setText("abc");
    // Only the focus moves here; the button is not clicked. The value is checked with no settle()
    // in between, so the typing must be handed over before setFocus() returns, and so ahead of any
    // Click.
    widget<QPushButton>(f["cmd_ok"])->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(f["txt_code"].value(), Value("ABC"));
    EXPECT_EQ(seen.validated, (std::vector<std::string>{"ABC"}));

    // Refused: the focus goes back to the box.
    code->setFocus(Qt::MouseFocusReason);
    settle();
    code->setText("bad");
    // Sending the focus back may take further events, so settle() runs before the test looks where
    // it ended up.
    widget<QLineEdit>(f["txt_amount"])->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(f.focus(), &f["txt_code"]);

    // Towards the cancel button the typing stays behind, without Valid.
    code->setText("typed");
    widget<QPushButton>(f["cmd_cancel"])->setFocus(Qt::MouseFocusReason);
    // The two runs are "ABC" and "BAD". Leaving for the cancel button must not add "TYPED", and
    // the value stays "BAD", which was stored although Valid refused it.
    EXPECT_EQ(seen.validated.size(), 2u);
    EXPECT_EQ(f["txt_code"].value(), Value("BAD"));
}

TEST_F(RendererTest, ClicksRowsItemsAndPagesRunTheWindowsEvents) {
    Form& f = open_entry();
    auto* hold = widget<QCheckBox>(f["chk_hold"]);
    hold->click();
    EXPECT_EQ(f["chk_hold"].value(), Value(true));

    widget<QComboBox>(f["cbo_terms"])->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it to stand for one.
    emit widget<QComboBox>(f["cbo_terms"])->activated(1);
    EXPECT_EQ(f["cbo_terms"].value(), Value(60));

    auto& notes = f.get<ListBox>("lst_notes");
    // Qt counts rows from 0 and list_index() from 1, so item 1 is row 2, whose hidden text is
    // "K2". The tabs below shift by one in the same way.
    widget<QTreeWidget>(notes)->setCurrentItem(widget<QTreeWidget>(notes)->topLevelItem(1));
    EXPECT_EQ(notes.list_index(), 2);
    EXPECT_EQ(notes.hidden_text(notes.list_index()), "K2");

    widget<QTabWidget>(f["pgf"])->setCurrentIndex(1);
    EXPECT_EQ(f.get<PageFrame>("pgf").active_page(), 2);
    EXPECT_EQ(seen.page2_activations, 1);

    // OK's Click disables the check box: the widget follows.
    widget<QPushButton>(f["cmd_ok"])->click();
    EXPECT_EQ(seen.ok_clicks, 1);
    EXPECT_FALSE(hold->isEnabled());
    EXPECT_EQ(f.focus(), &f["cmd_ok"]);
}

TEST_F(RendererTest, EscapeAndTheCloseBoxCloseThroughTheRuntime) {
    {
        Form& f = open_entry();
        // A QPointer becomes null when its widget is destroyed, so the check at the end can tell a
        // deleted window from one merely hidden.
        QPointer<QWidget> window = renderer.window_of(f);
        auto* edit = widget<QLineEdit>(f["txt_code"]);
        edit->setText("typed");  // Escape leaves the typing behind, without Valid
        press(edit, Qt::Key_Escape);
        EXPECT_TRUE(seen.cancelled);
        EXPECT_TRUE(seen.validated.empty());
        // The runtime counts the window as closed at once, while its widget may go only when
        // events are processed, hence the settle() before the last check.
        EXPECT_EQ(rt.forms_open("sample_entry"), 0);
        settle();
        EXPECT_TRUE(window.isNull());
    }
    {
        // The close box asks QueryUnload; refused, the window stays.
        Form& f = open_entry();
        QPointer<QWidget> window = renderer.window_of(f);
        seen.may_close = false;
        window->close();
        settle();
        EXPECT_EQ(rt.forms_open("sample_entry"), 1);
        ASSERT_FALSE(window.isNull());
        // Qt hides a widget whose close event is accepted, so a window still showing means that
        // the event was turned down.
        EXPECT_FALSE(window->isHidden());
        seen.may_close = true;
        window->close();
        settle();
        EXPECT_EQ(rt.forms_open("sample_entry"), 0);
        EXPECT_TRUE(window.isNull());
    }
}

class sample_picker : public Form {
public:
    sample_picker() : Form("sample_picker") {
        set_modal(true);
        auto& list = add<ListBox>("lst_found");
        list.set_visible_width(10);
        // Both names are padded to the visible width of 10, so each hidden text starts at the
        // eleventh character: "BETA" and six spaces, then "C0000002".
        list.set_rows({"ALPHA     C0000001", "BETA      C0000002"});
        // The key must be stored before Release(), because return_value is what the caller of
        // rt.call() receives once the window is released.
        list.on_click = [this, &list] {
            return_value = Value(list.hidden_text(list.list_index()));
            Release();
        };
    }
};

TEST_F(RendererTest, ModalWindowRunsUntilItIsReleased) {
    bool was_dialog = false;
    // rt.call() does not return until the picker is released, so the user's part is queued
    // beforehand and runs inside the nested event loop. Without it nothing would end the call.
    QTimer::singleShot(0, [&] {
        Form* picker = rt.front();
        ASSERT_NE(picker, nullptr);
        was_dialog = renderer.window_of(*picker)->inherits("QDialog") && renderer.window_of(*picker)->isModal();
        auto* found = widget<QTreeWidget>((*picker)["lst_found"]);
        // Moving to the row is enough to run the list's Click, which stores the key and releases
        // the picker.
        found->setCurrentItem(found->topLevelItem(1));
    });
    Value chosen = rt.call(std::make_unique<sample_picker>());
    EXPECT_TRUE(was_dialog);
    EXPECT_EQ(chosen, Value("C0000002"));
    EXPECT_EQ(rt.forms_open("sample_picker"), 0);
}

TEST_F(RendererTest, InTheMainWindowWindowsAreSubWindowsOfItsArea) {
    // The fixture's renderer stops watching the runtime, so that the window opened below is shown
    // by `in_main` alone and not by both.
    rt.remove_observer(&renderer);
    MainWindow main;
    main.resize(1000, 700);
    main.show();
    FormRenderer in_main(rt, main.mdi_area(), &main);
    ui.attach(&in_main, main.mdi_area());

    Form& f = open_entry();
    f.set_left(30);
    f.set_top(40);
    auto* sub = qobject_cast<QMdiSubWindow*>(in_main.window_of(f));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(main.mdi_area()->subWindowList().size(), 1);
    EXPECT_EQ(sub->windowTitle(), "Customer");
    EXPECT_EQ(sub->pos(), QPoint(30, 40));

    // A window without a close box shows none; its close box goes to the runtime.
    f.set_close_box(false);
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    f.set_close_box(true);
    EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QPointer<QMdiSubWindow> gone = sub;
    sub->close();
    settle();
    EXPECT_EQ(rt.forms_open("sample_entry"), 0);
    EXPECT_TRUE(gone.isNull());
    // `in_main` and `main` are destroyed at the end of this test, so `ui` is pointed back at the
    // fixture's renderer while they still exist.
    ui.attach(&renderer, nullptr);
}

TEST_F(RendererTest, ControlsAddedAndRemovedWhileOpenChangeOnlyTheirOwnWidgets) {
    auto owned = std::make_unique<Form>("sample_drawing");
    auto& panel = owned->add<Container>("panel");
    panel.move(10, 10, 300, 200);
    panel.add<Label>("lbl_fixed", "Fixed").move(5, 5, 60, 20);
    // Moving the unique_ptr hands over ownership but leaves the form where it is in memory, so
    // `panel` stays usable while the window is open. Other tests here rely on the same.
    Form* f = rt.open(std::move(owned));
    ASSERT_NE(f, nullptr);
    // Kept as a QPointer so that the comparisons below prove it is the same widget: had it been
    // destroyed, this would be null, even if a new widget took its address.
    QPointer<QWidget> fixed = renderer.widget_of((*f)["panel.lbl_fixed"]);
    ASSERT_FALSE(fixed.isNull());

    // Added as a drawing adds them: the widget at once, at the place given next.
    auto& box = panel.add<Shape>("box");
    box.move(40, 40, 100, 60);
    panel.add<Label>("lbl_over", "Over").move(60, 50, 60, 20);
    QPointer<QWidget> drawn = renderer.widget_of(box);
    ASSERT_FALSE(drawn.isNull());
    settle();
    EXPECT_EQ(drawn->geometry(), QRect(40, 40, 100, 60));
    EXPECT_EQ(renderer.widget_of((*f)["panel.lbl_fixed"]), fixed.data());
    // Qt draws sibling widgets in the order of children(), later ones on top, so a higher index
    // means nearer the front. The box starts below the label and must end above it.
    auto stacked = [&](const char* name) {
        return renderer.widget_of(panel)->children().indexOf(renderer.widget_of((*f)["panel." + std::string(name)]));
    };
    EXPECT_LT(stacked("box"), stacked("lbl_over"));
    panel.bring_to_front("box");
    EXPECT_GT(stacked("box"), stacked("lbl_over"));

    // Removed: its widget goes, the others stay.
    ASSERT_TRUE(panel.remove("box"));
    settle();
    EXPECT_TRUE(drawn.isNull());
    EXPECT_EQ(renderer.widget_of((*f)["panel.lbl_fixed"]), fixed.data());
    rt.release(*f);
}

TEST_F(RendererTest, PointerEventsReachTheControlUnderItAtTheirPlaceInIt) {
    auto owned = std::make_unique<Form>("sample_plot");
    auto& panel = owned->add<Container>("panel");
    panel.move(10, 10, 300, 200);
    auto& plot = panel.add<Shape>("plot");
    plot.move(50, 40, 200, 100);
    // Hides the fixture's `seen`, which serves the sample window that this test does not open.
    std::vector<std::string> seen;
    // Writes an event as one line: "down 20,30 b1 s1" is a press at x 20, y 30 with button 1, the
    // left, and Shift held. The right button is 2, and 0 means none.
    auto note = [&](const char* what, const PointerEvent& e) {
        seen.push_back(std::string(what) + " " + std::to_string(e.x) + "," + std::to_string(e.y) + " b" +
                       std::to_string(e.button) + " s" + std::to_string(e.shift));
    };
    plot.on_mouse_down = [&](const PointerEvent& e) { note("down", e); };
    plot.on_pointer_move = [&](const PointerEvent& e) { note("move", e); };
    plot.on_mouse_up = [&](const PointerEvent& e) { note("up", e); };
    plot.on_mouse_wheel = [&](int steps, const PointerEvent& e) { note(steps > 0 ? "wheel+" : "wheel-", e); };
    plot.on_click = [&] { seen.push_back("click"); };
    panel.on_mouse_down = [&](const PointerEvent& e) { note("panel down", e); };
    Form* f = rt.open(std::move(owned));
    ASSERT_NE(f, nullptr);
    settle();
    QWidget* shape = renderer.widget_of(plot);
    QWidget* box = renderer.widget_of(panel);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->geometry(), QRect(50, 40, 200, 100));

    // Qt tells apart the button that caused an event and the buttons held once it has happened. A
    // press has its button in both, a release only in the first, a move only in the second.
    auto mouse = [&](QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                     Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent e(type, QPointF(at), to->mapToGlobal(QPointF(at)), button, held, mods);
        QApplication::sendEvent(to, &e);
    };
    mouse(shape, QEvent::MouseButtonPress, {20, 30}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    // No button causes a move, yet "b1" is expected: for a move the renderer has to report the
    // button that is held.
    mouse(shape, QEvent::MouseMove, {25, 35}, Qt::NoButton, Qt::LeftButton);
    mouse(shape, QEvent::MouseButtonRelease, {25, 35}, Qt::LeftButton, Qt::NoButton);
    // In Qt's units 120 is one notch of a usual wheel, and a negative y turns it towards the user,
    // which the runtime hears as negative steps: "wheel-".
    QWheelEvent back(QPointF(5, 6), shape->mapToGlobal(QPointF(5, 6)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(shape, &back);
    EXPECT_TRUE(back.isAccepted());  // the window does not scroll under the drawing
    // Released away from it: no click. Pressed on the panel over the shape: the shape's
    // event alone (the panel hears of it only where nothing of its own lies).
    mouse(shape, QEvent::MouseButtonPress, {1, 1}, Qt::RightButton, Qt::RightButton);
    // The shape is 200 wide, so x 400 is well outside it. The control pressed still hears the
    // release, at a place beyond its own edge, but no click follows.
    mouse(shape, QEvent::MouseButtonRelease, {400, 1}, Qt::RightButton, Qt::NoButton);
    // The shape covers x 50 to 249 and y 40 to 139 of the panel, so (60, 50) is over it and the
    // panel's handler must stay silent. (5, 5) on the next line lies outside and gives "panel
    // down".
    mouse(box, QEvent::MouseButtonPress, {60, 50}, Qt::LeftButton, Qt::LeftButton);
    mouse(box, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 20,30 b1 s1", "move 25,35 b1 s0", "up 25,35 b1 s0", "click",
                                              "wheel- 5,6 b0 s0", "down 1,1 b2 s0", "up 400,1 b2 s0",
                                              "panel down 5,5 b1 s0"}));
    // The handlers refer to this test's locals, so the window is released while those still exist.
    rt.release(*f);
}

// A window the user may size, counting its Resize.
class sizable_drawing : public Form {
public:
    sizable_drawing(int& resized, bool limits) : Form("sizable_drawing"), resized_(resized) {
        set_width(400);
        set_height(200);
        // Having limits is what lets the user size the window. Without them the form must keep its
        // width and hear no Resize, whatever size its widget is given.
        if (limits) {
            set_min_width(300);
            set_min_height(150);
            set_max_width(2000);
        }
        add<Container>("panel").move(10, 10, 200, 100);
    }
    void Resize() override { ++resized_; }

private:
    int& resized_;
};

TEST_F(RendererTest, AWindowThatMayChangeSizeTakesTheSizeTheUserGivesItAndHearsItsResize) {
    for (bool limits : {true, false}) {
        SCOPED_TRACE(limits ? "with limits" : "without limits");
        int resized = 0;
        Form* f = rt.open(std::make_unique<sizable_drawing>(resized, limits));
        ASSERT_NE(f, nullptr);
        QWidget* window = renderer.window_of(*f);
        ASSERT_NE(window, nullptr);
        settle();
        EXPECT_EQ(resized, 0);  // opening at its own size is no resize
        // The widget's size may differ from the form's 400 by 200, so the test grows the window
        // from what it measured and not from the form's figures.
        const QSize opened = window->size();
        window->resize(opened.width() + 150, opened.height() + 60);
        settle();
        if (limits) {
            EXPECT_EQ(resized, 1);
            // Growing by 150 and 60 should bring the form to about 550 by 260. The looser bounds
            // leave room for what the window spends on its own parts.
            EXPECT_GT(f->width(), 500);
            EXPECT_GT(f->height(), 240);
            EXPECT_EQ(window->size(), QSize(opened.width() + 150, opened.height() + 60));  // not fitted again
            // Made smaller again, down to its least size.
            window->resize(opened);
            settle();
            // Given its opening size back, the window must return to exactly 400 by 200:
            // converting between the widget's size and the form's may not lose or add a pixel.
            EXPECT_EQ(f->width(), 400);
            EXPECT_EQ(f->height(), 200);
        } else {
            EXPECT_EQ(resized, 0);
            EXPECT_EQ(f->width(), 400);
        }
        // The form holds a reference to `resized`, which ends with this pass of the loop, so the
        // window has to go first.
        rt.release(*f);
        settle();
    }
}

}  // namespace
}  // namespace acc::qt::testing

namespace acc::qt::testing {
namespace {

// ---- Where windows open in the main window.

// A window that says something as it opens. The message box closes by itself, and
// the focus then goes back to where it was, as the window system gives it back.
class noisy_opening : public Form {
public:
    explicit noisy_opening(QWidget* had_focus) : Form("noisy_opening"), had_focus_(had_focus) {
        set_caption("Payment");
        set_width(300);
        set_height(120);
        add<TextBox>("txt_amount").move(10, 10, 100, 22);
    }
    bool Init() override {
        // Queued before the message because message_box() waits until it is closed: the timer
        // fires while the box is up and closes it. A second timer then gives the focus back to the
        // opener's widget, so that this comes after the box has been told to close.
        QTimer::singleShot(0, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
            // With the widget as its context the call is dropped if that widget is destroyed
            // first. The lambda keeps its own copy of the pointer and so does not need this form
            // to be alive.
            QTimer::singleShot(0, had_focus_, [w = had_focus_] {
                w->window()->activateWindow();
                w->setFocus();
            });
        });
        runtime().message_box("This account is not set up for payments made directly.");
        return true;
    }

private:
    QPointer<QWidget> had_focus_;
};

class small_picker : public Form {
public:
    small_picker() : Form("small_picker") {
        set_caption("Pick");
        set_modal(true);
        set_width(200);
        set_height(80);
        add<Button>("cmd_cancel", "Cancel").set_cancel(true);
    }
};

class PlacementTest : public RendererTest {
protected:
    // The base goes first because it prepares what is used here. Taking the fixture's renderer off
    // the runtime leaves `in_main` to show the windows, and the main window is shown and active
    // before a test opens anything in it.
    void SetUp() override {
        RendererTest::SetUp();
        rt.remove_observer(&renderer);
        main.resize(1000, 700);
        main.show();
        main.activateWindow();
        settle();
        ui.attach(&in_main, main.mdi_area());
    }
    // The windows are released while `in_main` still watches, and settle() lets their widgets go.
    // Only then do `ui` and the runtime get the fixture's renderer back, ready for the base's own
    // TearDown.
    void TearDown() override {
        rt.release_all();
        settle();
        ui.attach(&renderer, nullptr);
        rt.add_observer(&renderer);
        RendererTest::TearDown();
    }
    MainWindow main;
    // Declared after `main` because it is built from it; members are destroyed in reverse, so the
    // renderer also goes before the area it draws in.
    FormRenderer in_main{rt, main.mdi_area(), &main};
};

TEST_F(PlacementTest, AWindowOpenedFromAnotherIsInFrontOfItEvenAfterAMessage) {
    Form& opener = open_entry();
    auto* ok = qobject_cast<QPushButton*>(in_main.widget_of(opener["cmd_ok"]));
    ASSERT_NE(ok, nullptr);
    // The opener's button needs the focus first, as it is the widget to which the message hands
    // the focus back.
    ok->setFocus();
    settle();
    Form* opened = rt.open(std::make_unique<noisy_opening>(ok));
    ASSERT_NE(opened, nullptr);
    // One round may queue events for the next, as the two nested timers do, so a single settle()
    // might stop before the focus has come back.
    for (int i = 0; i < 3; ++i) settle();  // the events the window system sends as the message closes
    // Qt's active sub-window and the runtime's front window are kept separately and must agree;
    // otherwise the user would see one window in front while the runtime acts on another.
    EXPECT_EQ(main.mdi_area()->activeSubWindow(), in_main.window_of(*opened));
    EXPECT_EQ(rt.front(), opened);
}

TEST_F(PlacementTest, ADialogOpensOverTheWindowItWasOpenedFrom) {
    Form& opener = open_entry();
    opener.set_left(400);
    opener.set_top(300);
    settle();
    QWidget* under = in_main.window_of(opener);
    QRect over;
    // Runs inside the loop of rt.call(): it notes where the dialog stands, then releases it so
    // that the call returns.
    QTimer::singleShot(0, [&] {
        Form* picker = rt.front();
        ASSERT_NE(picker, nullptr);
        over = in_main.window_of(*picker)->frameGeometry();
        rt.release(*picker);
    });
    rt.call(std::make_unique<small_picker>());
    // A sub-window's position is relative to its area and a dialog's to the screen, so the
    // opener's corner is mapped to the screen before the two are compared. Only the dialog's
    // centre has to lie over the opener.
    const QRect window(under->mapToGlobal(QPoint(0, 0)), under->frameGeometry().size());
    EXPECT_TRUE(window.contains(over.center())) << over.x() << "," << over.y() << " not over " << window.x() << ","
                                                << window.y() << " " << window.width() << "x" << window.height();
}

// A picker placed 15 pixels below the pointer, as a field's picker is, and a list that
// gets its rows only once it shows.
class picker_at_pointer : public Form {
public:
    picker_at_pointer() : Form("picker_at_pointer") {
        set_caption("Pick a code");
        set_modal(true);
        set_width(240);
        set_height(160);
        add<ListBox>("lst_codes").move(8, 8, 224, 110);
        add<Button>("cmd_cancel", "Cancel").set_cancel(true);
        (*this)["cmd_cancel"].move(156, 126, 76, 26);
    }
    bool Init() override {
        // Init runs before the window shows. The offsets are 0 across and 15 down from the
        // pointer.
        runtime().position_form(*this, 0, 15);
        return true;
    }
};

// However near the screen's edge the pointer is, the picker opens wholly on the screen,
// and stays so when it grows as it is shown.
TEST_F(PlacementTest, APickerOpenedAtThePointerIsMovedUpAndLeftOntoTheScreen) {
    const QRect screen = main.screen()->availableGeometry();
    // For a picker 240 by 160 the first place runs over both the right and the bottom edge, the
    // second over the bottom only, the third over the right only, so each direction is also tried
    // alone.
    for (const QPoint pointer : {screen.bottomRight() - QPoint(3, 3), QPoint(screen.left() + 20, screen.bottom() - 2),
                                 QPoint(screen.right() - 2, screen.top() + 40)}) {
        QCursor::setPos(pointer);
        settle();
        QRect outer;
        QTimer::singleShot(0, [&] {
            Form* picker = rt.front();
            ASSERT_NE(picker, nullptr);
            // Growing by 60 pushes the bottom edge down again, so a place that was right at
            // opening may no longer be. settle() lets the window be moved before its frame is
            // measured.
            picker->set_height(picker->height() + 60);  // taller once shown
            settle();
            outer = in_main.window_of(*picker)->frameGeometry();
            rt.release(*picker);
        });
        rt.call(std::make_unique<picker_at_pointer>());
        EXPECT_TRUE(screen.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                                            << outer.height() << " with the pointer at " << pointer.x() << ","
                                            << pointer.y();
    }
}

TEST_F(RendererTest, ALongListRowIsNotCutShort) {
    auto owned = std::make_unique<Form>("sample_long_rows");
    auto& list = owned->add<ListBox>("lst_rows");
    list.set_heading("Code    Description");
    // 118 dots and 23 more characters make a row of 141, far longer than the heading, so a column
    // sized by its heading would cut the row off.
    const std::string row = std::string(118, '.') + "Straight line at 25.00%";
    list.set_rows({row});
    Form* f = rt.open(std::move(owned));
    ASSERT_NE(f, nullptr);
    auto* tree = widget<QTreeWidget>(list);
    ASSERT_NE(tree, nullptr);
    EXPECT_GE(tree->columnWidth(0), QFontMetricsF(tree->font()).horizontalAdvance(QString::fromStdString(row)));
}

TEST_F(RendererTest, AComboBoxDropsItsItemsWholeHoweverNarrowTheBox) {
    auto owned = std::make_unique<Form>("sample_narrow_combo");
    auto& combo = owned->add<ComboBox>("cbo_chart");
    // The list that drops down would normally be as wide as the box. At 90 pixels that is far too
    // narrow for the long item, so the view needs a least width of its own, which can be read
    // without opening it.
    combo.move(10, 10, 90, 24);
    const std::string longest = "UK limited company with trading, manufacturing and payroll accounts";
    combo.add_item("Built-in", Value(int64_t{0}));
    combo.add_item(longest, Value(int64_t{1}));
    Form* f = rt.open(std::move(owned));
    ASSERT_NE(f, nullptr);
    auto* cb = widget<QComboBox>(combo);
    ASSERT_NE(cb, nullptr);
    EXPECT_GE(cb->view()->minimumWidth(), cb->fontMetrics().horizontalAdvance(QString::fromStdString(longest)));
}

TEST_F(RendererTest, WordsGoingOnFromAnInputStandBesideItInARowsWindow) {
    auto owned = std::make_unique<Form>("sample_rate");
    owned->add<Label>("lbl_rate", "Annual Rate");
    auto& rate = owned->add<TextBox>("txt_rate", Value(Decimal::parse("0.00")));
    // No control here is given a place, so the renderer sets them out in rows. This label goes on
    // from the input before it, while "Scrap Value" also follows an input but names the one after
    // it and must start a new row.
    auto& note = owned->add<Label>("lbl_percent", "%   (negative value to APPRECIATE the asset)");
    owned->add<Label>("lbl_scrap", "Scrap Value");
    auto& scrap = owned->add<TextBox>("txt_scrap", Value(Decimal::parse("0.00")));
    Form* f = rt.open(std::move(owned));
    ASSERT_NE(f, nullptr);
    settle();
    // Centres are compared because a label and an input on one row may differ in height; 4 pixels
    // of difference are allowed. The next input must lie more than 10 pixels lower to count as
    // another row.
    auto centre = [&](const Control& c) { return renderer.outer_widget_of(c)->geometry().center().y(); };
    EXPECT_NEAR(centre(note), centre(rate), 4);
    EXPECT_GT(renderer.outer_widget_of(note)->x(), renderer.outer_widget_of(rate)->x());
    EXPECT_GT(centre(scrap), centre(rate) + 10);
}

// A picker's list: a left click on a row moves to it and is the grid's click; a double
// click is its double click.
TEST_F(RendererTest, AClickOnAGridRowIsTheGridsClickOnThatRow) {
    auto owned = std::make_unique<Form>("sample_grid_clicks");
    auto& grid = owned->add<Grid>("grd_found");
    grid.move(10, 10, 400, 200);
    grid.set_read_only(true);
    grid.add_column("code", "Code", 10);
    for (const char* code : {"A1", "B2", "C3"}) grid.add_row({Value(std::string(code))});
    std::vector<std::string> seen;
    // The row is read as the event runs, so "click 2" shows that the grid had already moved to the
    // row when its click came.
    grid.on_click = [&] { seen.push_back("click " + std::to_string(grid.active_row())); };
    grid.on_dbl_click = [&] { seen.push_back("double " + std::to_string(grid.active_row())); };
    Form* f = rt.open(std::move(owned));
    ASSERT_NE(f, nullptr);
    settle();
    auto* table = widget<QTableWidget>(grid);
    ASSERT_NE(table, nullptr);
    // A table takes its mouse events through its viewport, and visualItemRect() is measured in the
    // viewport too, so the events are sent there. item(1, 0) is the second row, the grid's row 2.
    QWidget* port = table->viewport();
    const QPoint at = table->visualItemRect(table->item(1, 0)).center();
    auto mouse = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), port->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    };
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(grid.active_row(), 2);
    // Qt sends a double click in place of the second press, so the whole run is press, release,
    // double click, release.
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "click 2");
    // The test asks only that "double 2" is among the entries, leaving open whether the second
    // half of the double click also counts as a click.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "double 2"), seen.end());
    rt.release(*f);
}

TEST_F(RendererTest, AGridColumnIsNeverNarrowerThanItsHeading) {
    auto owned = std::make_unique<Form>("sample_grid_headings");
    auto& grid = owned->add<Grid>("grd_lines");
    grid.move(10, 10, 600, 200);
    grid.add_column("line", "Line", 4);
    grid.add_column("outstanding", "Outstanding", 11);
    // "Receive Now" has 11 characters in a column 4 wide, so the declared width alone would cut it
    // short.
    grid.add_column("now", "Receive Now", 4);
    grid.add_row({Value(int64_t{1}), Value(Decimal::parse("7.00")), Value(Decimal::parse("0.00"))});
    Form* f = rt.open(std::move(owned));
    ASSERT_NE(f, nullptr);
    settle();
    auto* table = widget<QTableWidget>(grid);
    ASSERT_NE(table, nullptr);
    // The heading is measured in the header's own font, which need not be the table's. The width
    // must be strictly greater than the text, since the header also keeps a margin around it.
    const QFontMetrics heading(table->horizontalHeader()->font());
    for (int k = 0; k < 3; ++k) {
        const QString text = table->horizontalHeaderItem(k)->text();
        EXPECT_GT(table->columnWidth(k), heading.horizontalAdvance(text)) << text.toStdString();
    }
}

TEST_F(RendererTest, ANumberBoxFormattedZShowsNothingWhileZero) {
    auto owned = std::make_unique<Form>("sample_blank_zero");
    auto& qty = owned->add<TextBox>("txt_qty", Value(Decimal::parse("0.00")));
    qty.set_format("Z");
    auto& plain = owned->add<TextBox>("txt_plain", Value(Decimal::parse("0.00")));
    Form* f = rt.open(std::move(owned));
    ASSERT_NE(f, nullptr);
    auto* edit = widget<QLineEdit>(qty);
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(widget<QLineEdit>(plain)->text(), "0.00");  // without "Z" a zero shows
    edit->setText("3");
    press(edit, Qt::Key_Return);
    // "3" is stored as 3.00: the box keeps the two decimals of the value it was made with.
    EXPECT_EQ(qty.value(), Value(Decimal::parse("3.00")));
    EXPECT_EQ(edit->text(), "3.00");
    // Emptied by the user: zero again, shown empty; set to zero by the window: empty too.
    edit->setText("");
    press(edit, Qt::Key_Return);
    // Empty text counts as zero in this box and is not put back as "x1" was in the amount box.
    EXPECT_EQ(qty.value(), Value(Decimal::parse("0.00")));
    EXPECT_EQ(edit->text(), "");
    qty.set_value(Value(Decimal::parse("2.50")));
    settle();
    EXPECT_EQ(edit->text(), "2.50");
    // This zero is made without decimals, unlike the 0.00 the box began with, and must be shown
    // blank all the same.
    qty.set_value(Value(Decimal(0)));
    settle();
    EXPECT_EQ(edit->text(), "");
}

}  // namespace
}  // namespace acc::qt::testing
