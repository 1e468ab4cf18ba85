// Form and screen pictures: the window in front is written as a JPEG file of its size,
// and a capture with nothing to take fails instead of writing an empty file.
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <filesystem>

#include "platform/qt/screen_grabber.h"
#include "qt_fixture.h"

namespace acc::qt::testing {
namespace {

TEST(ScreenGrabber, FormImageIsTheFrontWindowAsAJpegFile) {
    application();
    QTemporaryDir dir;
    QLabel window("Customer account");
    window.resize(320, 200);
    window.show();
    QtScreenGrabber grabber;
    grabber.front_window = [&] { return &window; };
    const std::string file = dir.filePath("Customer account.jpg").toStdString();
    ASSERT_TRUE(grabber.grab_to_file(file, true));
    QImage written(QString::fromStdString(file), "JPG");
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), window.grab().size());

    // Nothing in front and no active window: nothing is written.
    grabber.front_window = [] { return static_cast<QWidget*>(nullptr); };
    window.hide();
    const std::string none = dir.filePath("none.jpg").toStdString();
    if (!QApplication::activeWindow()) {
        EXPECT_FALSE(grabber.grab_to_file(none, true));
        EXPECT_FALSE(std::filesystem::exists(none));
    }
}

}  // namespace
}  // namespace acc::qt::testing
