// How the renderer arranges windows: laid-out forms (captions, markers, boxes sized from
// their field widths, the button row outside the scroll area, columns for tall forms),
// placed windows (drawn larger where captions need it, spread when resized), lists with
// one header, and a help line that never widens its window.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

#include "platform/qt/form_layout.h"
#include "qt_fixture.h"

namespace acc::qt::testing {
namespace {

using namespace acc::forms;

bool inside_scroll_area(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p)) return true;
    return false;
}

// A long form in the order a window declares it: captions, inputs, markers, notes, buttons.
class long_form : public Form {
public:
    long_form() : Form("long_form") {
        set_caption("Details");
        add<Label>("lbl_code", "Code");
        add<Label>("lbl_code_hint", "(letters and digits, to identify it)");
        add<TextBox>("txt_code").set_max_length(8);
        add<Label>("lbl_code_marker", "[required]");
        add<Label>("lbl_name", "Name");
        add<TextBox>("txt_name").set_max_length(40);
        add<Label>("lbl_path", "Location");
        add<TextBox>("txt_path").set_max_length(120);
        add<Button>("cmd_browse", "Browse");
        for (int i = 1; i <= 30; ++i) {
            add<Label>("lbl_" + std::to_string(i), "Line " + std::to_string(i));
            add<TextBox>("txt_" + std::to_string(i)).set_max_length(20);
        }
        add<Label>("lbl_note", "These details can be changed at any time; all inputs except the code and the name "
                               "may be left empty.");
        add<Button>("cmd_help", "Help");
        add<Button>("cmd_cancel", "Cancel").set_cancel(true);
        add<Button>("cmd_ok", "OK").set_default(true);
    }
};

TEST_F(QtTest, LaidOutFormKeepsItsRowsTogetherAndItsButtonRowInSight) {
    Form* f = rt.open(std::make_unique<long_form>());
    ASSERT_NE(f, nullptr);
    settle();
    QWidget* window = renderer.window_of(*f);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(window->height(), screen.height());

    auto* code = widget<QLineEdit>((*f)["txt_code"]);
    auto* name = widget<QLineEdit>((*f)["txt_name"]);
    auto* path = widget<QLineEdit>((*f)["txt_path"]);
    // Boxes as wide as their field, up to a limit.
    EXPECT_LT(code->width(), name->width());
    EXPECT_LE(path->width(), QFontMetrics(path->font()).averageCharWidth() * 50 + 16);
    // The words on an input, its marker and its button stand beside it; the caption names it.
    auto* hint = widget<QLabel>((*f)["lbl_code_hint"]);
    auto* marker = widget<QLabel>((*f)["lbl_code_marker"]);
    EXPECT_EQ(widget<QLabel>((*f)["lbl_code"])->buddy(), code);
    EXPECT_EQ(hint->mapTo(window, QPoint()).y(), code->mapTo(window, QPoint()).y() + (code->height() - hint->height()) / 2);
    EXPECT_GT(marker->mapTo(window, QPoint()).x(), hint->mapTo(window, QPoint()).x());
    auto* browse = widget<QPushButton>((*f)["cmd_browse"]);
    EXPECT_GT(browse->mapTo(window, QPoint()).x(), path->mapTo(window, QPoint()).x() + path->width() - 1);
    // A form taller than the room goes into columns: line 30 stands beside line 1.
    EXPECT_GT(widget<QLineEdit>((*f)["txt_30"])->mapTo(window, QPoint()).x(),
              widget<QLineEdit>((*f)["txt_1"])->mapTo(window, QPoint()).x());
    // The closing buttons are below the scroll area, cancel and default on the right.
    for (const char* b : {"cmd_help", "cmd_cancel", "cmd_ok"}) EXPECT_FALSE(inside_scroll_area(renderer.widget_of((*f)[b]))) << b;
    EXPECT_GT(widget<QPushButton>((*f)["cmd_ok"])->x(), widget<QPushButton>((*f)["cmd_help"])->x());
    // A long note wraps instead of widening the window.
    EXPECT_TRUE(widget<QLabel>((*f)["lbl_note"])->wordWrap());
}

TEST_F(QtTest, HelpLineNeverWidensItsWindow) {
    Form* f = rt.open(std::make_unique<long_form>());
    settle();
    QWidget* window = renderer.window_of(*f);
    const int width = window->width();
    f->set_help_line(std::string(600, 'x'));
    settle();
    EXPECT_EQ(window->width(), width);
    EXPECT_EQ(renderer.status_line_of(*f)->toolTip().size(), 600);
}

// A laid-out window whose wide list is named by its heading label, hidden or the list's
// own header again: the caption is not drawn, so it takes no room from the list.
class wide_list_form : public Form {
public:
    explicit wide_list_form(bool hidden) : Form("wide_list_form") {
        set_caption("Wide list");
        add<Label>("lbl_option", "Option");
        add<TextBox>("txt_option").set_max_length(8);
        // (Its header in two lines, the list no wider for the second.)
        const std::string heading = "A/c\nCode     Name" + std::string(50, ' ') + "Total";
        auto& label = add<Label>("lbl_heading", heading);
        if (hidden) label.set_visible(false);
        auto& list = add<ListBox>("lst_rows");
        list.set_heading(hidden ? "Code" : heading);
        list.set_visible_width(static_cast<int>(heading.size()) - 4);
        list.set_rows({"A1       First" + std::string(47, ' ') + "10.00"});
        add<Button>("cmd_ok", "OK").set_default(true);
    }
};

TEST_F(QtTest, AListNamedByACaptionNotDrawnShowsItsWholeRows) {
    for (bool hidden : {true, false}) {
        Form* f = rt.open(std::make_unique<wide_list_form>(hidden));
        settle();
        auto* list = widget<QTreeWidget>((*f)["lst_rows"]);
        const int chars = static_cast<int>((*f).get<ListBox>("lst_rows").visible_width());
        EXPECT_GE(list->viewport()->width(), QFontMetrics(list->font()).averageCharWidth() * chars) << hidden;
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << hidden;
        rt.release(*f);
        settle();
    }
}

// A laid-out window with values it fills in as it opens: a date's weekday after its
// picker, a code's description, a caption whose value follows it, and a date box.
class values_form : public Form {
public:
    values_form() : Form("values_form") {
        set_caption("Payment");
        add<Label>("lbl_date", "Date of Payment");
        add<TextBox>("txt_date", Value(Date::from_ymd(2025, 3, 12)));
        add<Button>("cmd_date", "F");
        add<Label>("lbl_day");
        add<Label>("lbl_type", "Payment Type");
        add<TextBox>("txt_type").set_max_length(8);
        add<Label>("lbl_type_desc");
        add<Label>("lbl_raised", "Date Raised");
        add<Label>("lbl_raised_value");
        add<Label>("lbl_method", "Payment Method");
        add<TextBox>("txt_method").set_max_length(8);
        add<Button>("cmd_ok", "OK").set_default(true);
    }
    bool Init() override {
        (*this)["lbl_day"].set_caption("Wednesday");
        (*this)["lbl_type_desc"].set_caption("Cheque");
        (*this)["lbl_raised_value"].set_caption("14/03/2025");
        return true;
    }
};

TEST_F(QtTest, ValuesAWindowFillsInStandBesideWhatTheyBelongTo) {
    Form* f = rt.open(std::make_unique<values_form>());
    ASSERT_NE(f, nullptr);
    settle();
    QWidget* window = renderer.window_of(*f);
    auto at = [&](const char* name) { return renderer.widget_of((*f)[name])->mapTo(window, QPoint()); };
    // The weekday stands after the date's picker, not as the caption of the next input ...
    EXPECT_GT(at("lbl_day").x(), at("cmd_date").x());
    EXPECT_NEAR(at("lbl_day").y(), at("txt_date").y(), 6);
    EXPECT_EQ(widget<QLabel>((*f)["lbl_type"])->buddy(), renderer.widget_of((*f)["txt_type"]));
    // ... the description after its code, and a caption's value on its line.
    EXPECT_GT(at("lbl_type_desc").x(), at("txt_type").x());
    EXPECT_NEAR(at("lbl_raised_value").y(), at("lbl_raised").y(), 6);
    EXPECT_GT(at("lbl_raised_value").x(), at("lbl_raised").x());
    // A date box is as wide as a date, not as its row.
    auto* date = widget<QLineEdit>((*f)["txt_date"]);
    EXPECT_LE(date->width(), QFontMetrics(date->font()).averageCharWidth() * 11 + 16);
    EXPECT_GE(date->width(), QFontMetrics(date->font()).horizontalAdvance(date->text()));
}

// A placed window wider than any screen, its caption a little long for its box: drawn
// smaller to fit its room it would cut the caption, so it keeps the caption whole.
class too_wide_form : public Form {
public:
    too_wide_form() : Form("too_wide_form") {
        set_caption("Wide");
        const int w = QGuiApplication::primaryScreen()->availableGeometry().width() + 400;
        set_width(w);
        set_height(100);
        add<Label>("lbl_sku", "Stock Code/SKU").move(8, 10, 100, 20);
        add<TextBox>("txt_sku").move(110, 8, w - 120, 22);
    }
};

TEST_F(QtTest, AWindowTooLargeForItsRoomNeverCutsACaption) {
    Form* f = rt.open(std::make_unique<too_wide_form>());
    ASSERT_NE(f, nullptr);
    settle();
    auto* l = widget<QLabel>((*f)["lbl_sku"]);
    EXPECT_GE(l->contentsRect().width(), QFontMetrics(l->font()).horizontalAdvance(l->text()));
    EXPECT_LE(renderer.window_of(*f)->width(), QGuiApplication::primaryScreen()->availableGeometry().width());
}

// A window that places its controls, with captions a little too long for their boxes.
class placed_form : public Form {
public:
    placed_form() : Form("placed_form") {
        set_caption("Placed");
        set_width(300);
        set_height(200);
        add<Label>("lbl_heading", "Code      Name").move(8, 8, 200, 16);
        auto& list = add<ListBox>("lst_rows");
        list.set_heading("Code      Name");
        list.set_rows({"A1        First", "B2        Second"});
        list.move(8, 26, 284, 130);
        add<Button>("cmd_ok", "A longer caption").move(212, 164, 80, 26);
    }
};

TEST_F(QtTest, PlacedWindowIsDrawnLargerWhereCaptionsNeedItAndSpreadsWhenResized) {
    Form* f = rt.open(std::make_unique<placed_form>());
    settle();
    auto* ok = widget<QPushButton>((*f)["cmd_ok"]);
    const QFontMetrics fm(ok->font());
    EXPECT_GE(ok->width(), fm.horizontalAdvance("A longer caption") + 8);
    EXPECT_GE(renderer.window_of(*f)->width(), 300);

    // One header: the label that repeats it is not drawn, the list's header shows it.
    auto* list = widget<QTreeWidget>((*f)["lst_rows"]);
    EXPECT_TRUE(renderer.widget_of((*f)["lbl_heading"])->isHidden());
    EXPECT_FALSE(list->isHeaderHidden());
    EXPECT_EQ(list->headerItem()->text(0), "Code      Name");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "B2        Second");

    // Made larger, the list grows with the window; the button keeps its size.
    const QSize list_before = list->size(), ok_before = ok->size();
    QWidget* window = renderer.window_of(*f);
    window->resize(window->width() * 2, window->height() * 2);
    settle();
    EXPECT_GT(list->width(), list_before.width() * 3 / 2);
    EXPECT_GT(list->height(), list_before.height() * 3 / 2);
    EXPECT_NEAR(ok->width(), ok_before.width(), 1);  // edges rounded from the spread positions
    EXPECT_NEAR(ok->height(), ok_before.height(), 1);
    EXPECT_LE(ok->geometry().right(), ok->parentWidget()->width());
    EXPECT_GE(ok->y(), list->geometry().bottom());

    // A control the window moves goes where it says.
    (*f)["cmd_ok"].move(8, 164, 80, 26);
    settle();
    EXPECT_LT(ok->x(), list->x() + 20);
}

// A window laid out in rows holding a box of placed controls that gives itself no size:
// a frame, a button across its top and the chosen device below, as a report window's
// output selector has them.
class rows_with_box : public Form {
public:
    rows_with_box() : Form("rows_with_box") {
        set_caption("Report");
        add<Label>("lbl_note", "This report defaults to reporting on the current account period only, "
                               "with every account that has a balance.");
        auto& box = add<Container>("ctl_output");
        box.add<Shape>("shp_frame").move(0, 0, 300, 70);
        box.add<Button>("cmd_report", "Run Report").move(0, 0, 300, 30);
        box.add<Shape>("shp_device").move(0, 34, 300, 36);
        box.add<Label>("lbl_device", "View (text)").move(40, 43, 254, 20);
        add<Button>("cmd_close", "Close").set_cancel(true);
    }
};

// Drawn wider than its design, the box's frame grows and the button across it with it;
// the label inside keeps its size.
TEST_F(QtTest, AControlAcrossAPlacedBoxGrowsWithIt) {
    Form* f = rt.open(std::make_unique<rows_with_box>());
    settle();
    QWidget* window = renderer.window_of(*f);
    window->resize(window->width() + 300, window->height());
    settle();
    QWidget* frame = renderer.widget_of((*f)["ctl_output.shp_frame"]);
    QWidget* button = renderer.widget_of((*f)["ctl_output.cmd_report"]);
    QWidget* label = renderer.widget_of((*f)["ctl_output.lbl_device"]);
    ASSERT_TRUE(frame && button && label);
    ASSERT_GT(frame->width(), 400) << "the box is drawn wider than its design";
    EXPECT_EQ(button->x(), frame->x());
    EXPECT_EQ(button->width(), frame->width());
    EXPECT_LT(label->width(), 300);
}

TEST(SplitColumns, StartsAColumnAtAHeadingNearTheEvenSplit) {
    // Ten rows of 30; a heading at row 4 and one at row 6; 200 of room: two columns.
    std::vector<int> h(10, 30);
    std::vector<bool> heading(10, false);
    heading[4] = heading[6] = true;
    EXPECT_EQ(split_columns(h, heading, 200, 3), (std::vector<size_t>{0, 4}));
    EXPECT_EQ(split_columns(h, heading, 400, 3), (std::vector<size_t>{0}));
    std::vector<bool> none(10, false);
    EXPECT_EQ(split_columns(h, none, 100, 3), (std::vector<size_t>{0, 3, 6}));  // at most three columns
}

}  // namespace
}  // namespace acc::qt::testing
