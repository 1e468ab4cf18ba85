// Both HTML editors in the Qt front end: the editing widget is Qt's rich-text editor, the
// toolbar's commands reach it, and a template's merge fields come back unchanged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTextCursor>
#include <QTextEdit>

#include <filesystem>

#include "frame/session.h"
#include "frontend_app.h"
#include "platform/forms/registry.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/renderer.h"
#include "ui/html/html_editor.h"

namespace acc::frontend {
namespace {

template <class Editor>
void check_editor_in_qt() {
    application();
    qt::QtUiServices ui;
    forms::Registry registry;
    frame::Session s(ui, registry);
    s.program.reptemp_path = std::filesystem::temp_directory_path().string() + "/";
    qt::FormRenderer renderer(s);
    ui.attach(&renderer, nullptr);
    auto form = std::make_unique<forms::Form>("test_template");
    form->set_width(660);
    form->set_height(460);
    auto& ed = form->add<Editor>("template_body");
    forms::Form* f = s.open(std::move(form));
    ASSERT_NE(f, nullptr);
    ed.pause = [] {};
    ed.Init();
    ed.set_html("<p>Dear &CUSTNAME&, your order &ORDERNO& is ready.</p>");
    QCoreApplication::processEvents();

    auto* edit = qobject_cast<QTextEdit*>(renderer.widget_of(ed.html_box()));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(edit->toPlainText().contains("Dear &CUSTNAME&, your order &ORDERNO& is ready."));

    // Bold on a word, a bullet list and a link, as the toolbar sends them.
    QTextCursor cur = edit->textCursor();
    cur.movePosition(QTextCursor::Start);
    cur.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    edit->setTextCursor(cur);
    s.click(*ed.page_frame().page(1).find("Image1"));
    ed.html_box().exec_command("insertUnorderedList");
    cur.movePosition(QTextCursor::End);
    edit->setTextCursor(cur);
    ed.insert_html("<a href=\"https://example.test\">our site</a>");
    const std::string html = ed.get_html();
    EXPECT_NE(html.find("&CUSTNAME&"), std::string::npos) << html;
    EXPECT_NE(html.find("&ORDERNO&"), std::string::npos) << html;
    EXPECT_NE(html.find("font-weight"), std::string::npos) << html;
    EXPECT_NE(html.find("<ul"), std::string::npos) << html;
    EXPECT_NE(html.find("https://example.test"), std::string::npos) << html;
    s.release(*f);
    QCoreApplication::processEvents();
}

// An HTML box taken out of a window while its editing widget stands: the widget goes
// later (as Qt removes widgets) and must not reach the control that has gone.
TEST(HtmlEditorsInQt, ABoxRemovedWhileShownLeavesItsWidgetHarmless) {
    application();
    qt::QtUiServices ui;
    forms::Registry registry;
    frame::Session s(ui, registry);
    qt::FormRenderer renderer(s);
    ui.attach(&renderer, nullptr);
    auto form = std::make_unique<forms::Form>("test_notes");
    form->set_width(400);
    form->set_height(300);
    auto& panel = form->add<forms::Container>("pnl_notes");
    panel.move(10, 10, 380, 280);
    auto& box = panel.add<forms::HtmlBox>("htm_notes");
    box.move(10, 10, 360, 260);
    forms::Form* f = s.open(std::move(form));
    ASSERT_NE(f, nullptr);
    QCoreApplication::processEvents();
    auto* edit = qobject_cast<QTextEdit*>(renderer.widget_of(box));
    ASSERT_NE(edit, nullptr);
    edit->insertPlainText("typed before the box went");
    EXPECT_TRUE(panel.remove("htm_notes"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.find("htm_notes"), nullptr);
    s.release(*f);
    QCoreApplication::processEvents();
}

TEST(HtmlEditorsInQt, FullEditor) { check_editor_in_qt<ui::html_editor>(); }
TEST(HtmlEditorsInQt, CompactEditor) { check_editor_in_qt<ui::html_editor_small>(); }

}  // namespace
}  // namespace acc::frontend
