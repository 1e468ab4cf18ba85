// The menu model as a QMenuBar: captions, separators, disabled bars and pads,
// conditions evaluated each time a popup shows, sub-popups, and choosing a bar.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

#include "platform/forms/errors.h"
#include "platform/qt/menu_bar.h"
#include "qt_fixture.h"

namespace acc::qt::testing {
namespace {

using namespace acc::forms;

class MenuBarTest : public QtTest {
protected:
    MenuBar model;
    QMenuBar bar;
    bool reports_locked = true;
    bool purchases_locked = true;
    std::vector<std::string> chosen;

    void SetUp() override {
        QtTest::SetUp();
        Pad& sales = model.add_pad("pad_sales", "&Sales");
        sales.popup.add_bar("bar_customers", "&Customers", [this] { chosen.push_back("customers"); }).key_label = "Ctrl+U";
        sales.popup.add_separator();
        Bar& reports = sales.popup.add_bar("bar_reports", "&Reports", [this] { chosen.push_back("reports"); });
        reports.skip = [this] { return reports_locked; };
        reports.bold = true;
        Popup& more = sales.popup.add_submenu("bar_more", "&More");
        more.add_bar("bar_aged", "&Aged debtors", [this] { chosen.push_back("aged"); });
        Pad& purchases = model.add_pad("pad_purchases", "&Purchases");
        purchases.skip = [this] { return purchases_locked; };
    }

    // The pad's popup as it shows now.
    QMenu* show_pad(int n) {
        QMenu* m = bar.actions().at(n)->menu();
        emit m->aboutToShow();
        return m;
    }
    static QStringList texts(QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
};

TEST_F(MenuBarTest, PadsAndBarsShowAsTheModelSaysWhenTheyOpen) {
    MenuBarView view(&bar, model, rt);
    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions()[0]->text(), "&Sales");
    EXPECT_TRUE(bar.actions()[0]->isEnabled());
    EXPECT_FALSE(bar.actions()[1]->isEnabled());  // its skip condition holds

    QMenu* sales = show_pad(0);
    EXPECT_EQ(texts(sales), (QStringList{"&Customers\tCtrl+U", "-", "&Reports", "&More"}));
    QAction* reports = sales->actions()[2];
    EXPECT_FALSE(reports->isEnabled());
    EXPECT_TRUE(reports->font().bold());

    // Conditions are evaluated again each time the popup opens, and for pads when asked.
    reports_locked = false;
    purchases_locked = false;
    sales = show_pad(0);
    EXPECT_TRUE(sales->actions()[2]->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(bar.actions().size(), 2);  // a pad whose popup opened stays in the bar
    EXPECT_EQ(bar.actions()[0]->text(), "&Sales");
    view.update_pads();
    EXPECT_TRUE(bar.actions()[1]->isEnabled());

    sales->actions()[0]->trigger();
    sales->actions()[2]->trigger();
    QMenu* more = sales->actions()[3]->menu();
    ASSERT_NE(more, nullptr);
    emit more->aboutToShow();
    EXPECT_EQ(texts(more), (QStringList{"&Aged debtors"}));
    more->actions()[0]->trigger();
    EXPECT_EQ(chosen, (std::vector<std::string>{"customers", "reports", "aged"}));

    // A bar that became disabled after its popup showed is refused by the model.
    reports_locked = true;
    sales->actions()[2]->trigger();
    EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(MenuBarTest, ADisabledBarThatSaysWhyShowsItAndTellsItWhenChosenByItsKey) {
    const std::string why = "Workshop is not part of this system.";
    Bar& workshop = model.find_pad("pad_sales")->popup.add_bar("bar_workshop", "&Workshop",
                                                                [this] { chosen.push_back("workshop"); });
    workshop.always_disabled = true;
    workshop.message = workshop.tooltip = why;
    workshop.refused = [this] { chosen.push_back("told"); };
    MenuBarView view(&bar, model, rt);
    QMenu* sales = show_pad(0);
    QAction* a = sales->actions().back();
    EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(a->statusTip().toStdString(), why);
    EXPECT_EQ(a->toolTip().toStdString(), why);
    EXPECT_TRUE(sales->toolTipsVisible());
    // Chosen through the model (its key): the refusal runs, never the action.
    EXPECT_TRUE(model.choose(rt, {"pad_sales", "bar_workshop"}));
    EXPECT_EQ(chosen, (std::vector<std::string>{"told"}));
    // A disabled bar without one is still refused.
    EXPECT_THROW(model.choose(rt, {"pad_sales", "bar_reports"}), UserActionError);
}

// A pad's popup opens just under its pad, moved left only as far as the screen needs,
// however wide or long it was the last time it opened.
TEST_F(MenuBarTest, APadsPopupOpensUnderItsPadWhateverItHeldBefore) {
    MenuBarView view(&bar, model, rt);
    reports_locked = false;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    bar.resize(240, 24);
    bar.move(screen.right() - 240, screen.top() + 100);
    bar.show();
    settle();
    QMenu* sales = bar.actions()[0]->menu();
    auto open = [&] {
        const QPoint at = bar.actionGeometry(bar.actions()[0]).center();
        QMouseEvent down(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &down);
        settle();
        EXPECT_TRUE(sales->isVisible());
        const QRect shown = sales->geometry();
        // Its last bar can be reached.
        QAction* last = sales->actions().back();
        sales->setActiveAction(last);
        settle();
        EXPECT_TRUE(sales->rect().contains(sales->actionGeometry(last)))
            << sales->actionGeometry(last).y() << "+" << sales->actionGeometry(last).height() << " in " << sales->height();
        sales->hide();
        settle();
        return shown;
    };
    const QRect pad = bar.actionGeometry(bar.actions()[0]);
    const QPoint under = bar.mapToGlobal(QPoint(pad.left(), pad.bottom() + 1));
    const QRect narrow = open();
    EXPECT_EQ(narrow.topLeft(), under);
    // Wider and longer now: still just under the pad, as far left as it needs.
    for (int i = 0; i < 12; ++i) model.find_pad("pad_sales")->popup.add_bar("bar_x" + std::to_string(i), std::string(40, 'W'));
    const QRect wide = open();
    EXPECT_EQ(wide.top(), under.y());
    EXPECT_EQ(wide.left(), std::min(under.x(), screen.left() + screen.width() - wide.width()));
    EXPECT_TRUE(screen.contains(wide));
    EXPECT_EQ(open(), wide) << "the same popup opens at the same place";
    // Lower down, with less room below the pad than the popup is long (but not the
    // screen): whole, on the screen, every bar in reach.
    bar.move(bar.x(), screen.bottom() - 200);
    settle();
    const QRect low = open();
    EXPECT_TRUE(screen.contains(low)) << low.x() << "," << low.y() << " " << low.width() << "x" << low.height();
    EXPECT_EQ(low.size(), wide.size());
    EXPECT_EQ(low.left(), wide.left());
    bar.move(bar.x(), screen.top() + 100);
    settle();
    // Longer than the screen below its pad: it stays under the pad and scrolls.
    for (int i = 0; i < 80; ++i) model.find_pad("pad_sales")->popup.add_bar("bar_y" + std::to_string(i), "Line");
    const QRect tall = open();
    EXPECT_EQ(tall.top(), under.y());
    EXPECT_TRUE(screen.contains(tall)) << tall.x() << "," << tall.y() << " " << tall.width() << "x" << tall.height();
    EXPECT_EQ(tall.width(), wide.width()) << "one column";
}

TEST_F(MenuBarTest, RebuildFollowsAChangedModel) {
    MenuBarView view(&bar, model, rt);
    model.add_pad("pad_help", "&Help").popup.add_bar("bar_about", "&About");
    view.rebuild();
    ASSERT_EQ(bar.actions().size(), 3);
    EXPECT_EQ(texts(show_pad(2)), (QStringList{"&About"}));
}

}  // namespace
}  // namespace acc::qt::testing
