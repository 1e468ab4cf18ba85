// The Qt UI services: message boxes with their icon, buttons, default button and the
// answer mapped back; the clipboard; the size of the window area.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include "qt_fixture.h"

namespace acc::qt::testing {
namespace {

using namespace acc::forms;

using QtUiTest = QtTest;

TEST_F(QtUiTest, MessageBoxShowsTheSetAndMapsTheAnswer) {
    struct Case {
        Icon icon;
        Buttons buttons;
        int default_button;
        QMessageBox::Icon shown_icon;
        QList<QMessageBox::StandardButton> shown;
        QMessageBox::StandardButton expected_default;
        QMessageBox::StandardButton click;
        Answer answer;
    } cases[] = {
        {Icon::Information, Buttons::Ok, 1, QMessageBox::Information, {QMessageBox::Ok}, QMessageBox::Ok,
         QMessageBox::Ok, Answer::Ok},
        {Icon::Stop, Buttons::OkCancel, 2, QMessageBox::Critical, {QMessageBox::Ok, QMessageBox::Cancel},
         QMessageBox::Cancel, QMessageBox::Cancel, Answer::Cancel},
        {Icon::Question, Buttons::YesNo, 2, QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No},
         QMessageBox::No, QMessageBox::Yes, Answer::Yes},
        {Icon::Exclamation, Buttons::YesNoCancel, 3, QMessageBox::Warning,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel, QMessageBox::No, Answer::No},
        {Icon::None, Buttons::RetryCancel, 1, QMessageBox::NoIcon, {QMessageBox::Retry, QMessageBox::Cancel},
         QMessageBox::Retry, QMessageBox::Retry, Answer::Retry},
        {Icon::Stop, Buttons::AbortRetryIgnore, 9, QMessageBox::Critical,
         {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::Abort, QMessageBox::Ignore,
         Answer::Ignore},  // a default past the last button: the first
    };
    for (const Case& c : cases) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> shown;
        QAbstractButton* def = nullptr;
        QAbstractButton* wanted_default = nullptr;
        QString text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            text = box->text();
            for (QAbstractButton* b : box->buttons()) shown << box->standardButton(b);
            def = box->defaultButton();
            wanted_default = box->button(c.expected_default);
            box->button(c.click)->click();
        });
        Answer a = rt.message_box("Post this invoice?", "Sales", c.icon, c.buttons, c.default_button);
        EXPECT_EQ(a, c.answer) << answer_name(c.answer);
        EXPECT_EQ(icon, c.shown_icon) << answer_name(c.answer);
        EXPECT_EQ(text, "Post this invoice?");
        std::sort(shown.begin(), shown.end());
        QList<QMessageBox::StandardButton> expected = c.shown;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << answer_name(c.answer);
        EXPECT_EQ(def, wanted_default) << answer_name(c.answer);
    }
}

TEST_F(QtUiTest, ClipboardKeepsTextAndHtml) {
    ui.set_clipboard_text("C0000001");
    EXPECT_EQ(ui.clipboard_text(), "C0000001");
    ui.set_clipboard_html("<b>Total</b> 12.50", "Total 12.50");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->html().contains("<b>Total</b>"));
    EXPECT_EQ(ui.clipboard_text(), "Total 12.50");
}

TEST_F(QtUiTest, MainWindowSizeIsTheWindowArea) {
    QWidget area;
    area.resize(900, 600);
    ui.attach(&renderer, &area);
    EXPECT_EQ(ui.main_window_size().width, 900);
    EXPECT_EQ(ui.main_window_size().height, 600);
}

}  // namespace
}  // namespace acc::qt::testing
