// The Qt UI services: message boxes with their icon, buttons, default button and the
// answer mapped back; the clipboard; the size of the window area; a control's picture
// saved as a PNG file.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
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
        // Counts from 1 in the order of the button set: 2 with OkCancel means Cancel.
        int default_button;
        QMessageBox::Icon shown_icon;
        QList<QMessageBox::StandardButton> shown;
        // Kept apart from the button clicked, so a case can answer with something other than its
        // default: the YesNo case defaults to No and clicks Yes.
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
        // message_box() blocks until the box is answered, so the check is queued first and runs
        // inside the box's own event loop. It copies out what it needs before the click, because
        // the click closes the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            text = box->text();
            for (QAbstractButton* b : box->buttons()) shown << box->standardButton(b);
            def = box->defaultButton();
            // Looked up while the box is open. After the call the two pointers are only compared,
            // never followed, since the buttons belong to the box.
            wanted_default = box->button(c.expected_default);
            box->button(c.click)->click();
        });
        Answer a = rt.message_box("Post this invoice?", "Sales", c.icon, c.buttons, c.default_button);
        EXPECT_EQ(a, c.answer) << answer_name(c.answer);
        EXPECT_EQ(icon, c.shown_icon) << answer_name(c.answer);
        EXPECT_EQ(text, "Post this invoice?");
        // The order of buttons() is not what is tested, so both lists are sorted and compared as
        // sets.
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
    // Sets both forms at once: the plain text given here replaces the earlier "C0000001", as the
    // last check shows.
    ui.set_clipboard_html("<b>Total</b> 12.50", "Total 12.50");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Looks for the fragment only, so other markup around it does not matter.
    EXPECT_TRUE(data->html().contains("<b>Total</b>"));
    EXPECT_EQ(ui.clipboard_text(), "Total 12.50");
}

TEST_F(QtUiTest, MainWindowSizeIsTheWindowArea) {
    QWidget area;
    area.resize(900, 600);
    // Attaches again, because SetUp() passed no window area. The size must then come from this
    // widget, which is resized but never shown.
    ui.attach(&renderer, &area);
    EXPECT_EQ(ui.main_window_size().width, 900);
    EXPECT_EQ(ui.main_window_size().height, 600);
}

TEST_F(QtUiTest, SaveImageWritesTheControlAsDrawnAsAPng) {
    auto owned = std::make_unique<Form>("sample_picture");
    owned->set_caption("Picture");
    owned->set_width(300);
    owned->set_height(200);
    // The blue panel holds a red label placed in the panel's own coordinates, so the saved picture
    // can prove both that the panel is drawn and that its child lands in the right spot.
    auto& panel = owned->add<Container>("panel");
    panel.move(10, 10, 200, 120);
    panel.set_back_colour(rgb(0, 0, 255));
    auto& inner = panel.add<Label>("lbl_mark", "");
    inner.move(100, 60, 50, 30);
    inner.set_back_colour(rgb(255, 0, 0));
    Form* f = rt.open(std::move(owned));
    ASSERT_NE(f, nullptr);
    // Lets the queued window work finish, so that the widgets have their final geometry before the
    // picture is taken.
    settle();

    QTemporaryDir dir;
    const QString file = dir.filePath("graph.png");
    ASSERT_TRUE(ui.save_image((*f)["panel"], file.toStdString()));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The first eight bytes are the PNG signature, which shows that the file's content, and not
    // just its name, is PNG.
    EXPECT_EQ(written.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    written.close();
    const QImage image(file, "PNG");
    ASSERT_FALSE(image.isNull());
    const QWidget* shown = renderer.outer_widget_of((*f)["panel"]);
    // The picture is in device pixels while the widget's size is in logical ones: 200 x 120 at a
    // ratio of 2 would give 400 x 240.
    EXPECT_EQ(image.size(), shown->size() * shown->devicePixelRatioF());
    // The panel's own colour at its corner and the label drawn inside it at its place.
    const QPoint mark = renderer.outer_widget_of(inner)->geometry().center();
    // Close to the corner and well away from the label, so only the panel's background can give
    // this colour.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(mark), QColor(255, 0, 0));

    // A folder that does not exist, or a control whose window is not shown: nothing written.
    EXPECT_FALSE(ui.save_image(inner, dir.filePath("none/graph.png").toStdString()));
    // Never added to an open form, so the renderer has no widget to draw for it.
    Label loose("loose");
    EXPECT_FALSE(ui.save_image(loose, dir.filePath("loose.png").toStdString()));
    // Returning false is not enough: the failed call must not leave a file behind either.
    EXPECT_FALSE(QFile::exists(dir.filePath("loose.png")));
}

}  // namespace
}  // namespace acc::qt::testing
