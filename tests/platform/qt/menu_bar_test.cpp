// The menu model as a QMenuBar: captions, separators, disabled bars and pads,
// conditions evaluated each time a popup shows, sub-popups, and choosing a bar.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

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

TEST_F(MenuBarTest, RebuildFollowsAChangedModel) {
    MenuBarView view(&bar, model, rt);
    model.add_pad("pad_help", "&Help").popup.add_bar("bar_about", "&About");
    view.rebuild();
    ASSERT_EQ(bar.actions().size(), 3);
    EXPECT_EQ(texts(show_pad(2)), (QStringList{"&About"}));
}

}  // namespace
}  // namespace acc::qt::testing
