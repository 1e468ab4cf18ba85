// What the renderer brings to a window from outside its controls: files dragged in from
// a file manager onto a control that takes them, and a text box's remembered entries
// offered under it while the user types.
#include <QAbstractItemModel>
#include <QCompleter>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <fstream>

#include "qt_fixture.h"

namespace acc::qt::testing {
namespace {

using namespace acc::forms;
namespace fs = std::filesystem;

class OutsideEventsTest : public QtTest {
protected:
    fs::path dir = fs::temp_directory_path() / ("qt_drop_test_" + std::to_string(::getpid()));
    void SetUp() override {
        QtTest::SetUp();
        fs::create_directories(dir);
    }
    void TearDown() override {
        QtTest::TearDown();
        fs::remove_all(dir);
    }
    // Sends the drag of `urls` over the widget: the answer to its entry, and the drop.
    static bool drag(QWidget* w, const QList<QUrl>& urls, bool drop) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        if (!enter.isAccepted() || !drop) return enter.isAccepted();
        QDropEvent dropped(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &dropped);
        return dropped.isAccepted();
    }
};

TEST_F(OutsideEventsTest, LocalFilesDroppedOnAControlThatTakesThemReachTheRuntime) {
    auto w = std::make_unique<Form>("settings");
    auto& box = w->add<TextBox>("txt_signature");
    box.set_accepts_files(true);
    std::vector<std::string> got;
    box.on_files_drop = [&](const std::vector<std::string>& paths, const PointerEvent&) {
        got = paths;
        box.set_value(Value(paths.front()));
    };
    rt.open(std::move(w));
    const std::string path = (dir / "sign.png").string();
    std::ofstream(path) << "x";

    auto* line = widget<QLineEdit>(box);
    EXPECT_TRUE(drag(line, {QUrl::fromLocalFile(QString::fromStdString(path))}, true));
    EXPECT_EQ(got, (std::vector<std::string>{path}));
    EXPECT_EQ(line->text().toStdString(), path);  // the widget shows what the window made of it

    // A web address is no local file: the drag is refused and nothing reaches the window.
    got.clear();
    EXPECT_FALSE(drag(line, {QUrl("https://example.com/sign.png")}, true));
    EXPECT_TRUE(got.empty());
}

TEST_F(OutsideEventsTest, ATextBoxOffersItsRememberedEntriesAsTheUserTypes) {
    auto w = std::make_unique<Form>("entry");
    auto& box = w->add<TextBox>("txt_desc");
    rt.open(std::move(w));
    auto* line = widget<QLineEdit>(box);
    EXPECT_EQ(line->completer(), nullptr);

    box.set_suggestions({"Widget large", "Gadget"});
    ASSERT_NE(line->completer(), nullptr);
    QAbstractItemModel* model = line->completer()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(1, 0).data().toString(), "Gadget");
    EXPECT_EQ(line->completer()->caseSensitivity(), Qt::CaseInsensitive);

    // Choosing an entry is typing it: a box that hears each change hears this one.
    box.set_typing_changes(true);
    std::vector<Value> typed;
    box.on_interactive_change = [&] { typed.push_back(box.value()); };
    emit line->completer()->activated("Gadget");
    EXPECT_EQ(line->text(), "Gadget");
    EXPECT_EQ(typed, (std::vector<Value>{Value("Gadget")}));

    box.set_suggestions({"Widget small"});
    EXPECT_EQ(line->completer()->model()->rowCount(), 1);
    // Made read-only, the box offers nothing: its list goes; editable again, it comes back.
    box.set_read_only(true);
    EXPECT_EQ(line->completer(), nullptr);
    box.set_read_only(false);
    ASSERT_NE(line->completer(), nullptr);
    box.set_suggestions({});
    EXPECT_EQ(line->completer(), nullptr);
}

}  // namespace
}  // namespace acc::qt::testing
