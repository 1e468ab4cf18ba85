// The HTML editors keep their document in a work file, hand the body in and out,
// send the toolbar's commands to the editing widget and keep the user's own file, head
// and clipboard as they were. The editing widget here is the headless one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/frame_fixture.h"
#include "ui/html/html_editor.h"

namespace acc::ui::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the carriage returns, so tests compare the file byte for byte. A path that
// cannot be opened reads as an empty string and raises no error.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// An empty modal form, registered under the names of the dialogs that the link, image and e-mail
// buttons open. Its result comes from the answer a test queues beforehand.
class Dialog : public forms::Form {
public:
    explicit Dialog(std::string name) : forms::Form(std::move(name)) { set_modal(true); }
};

// Runs either editor on a page of its own open form. The application owns the form and the form
// owns the editor, so both pointers are valid until the window is released.
template <class Editor>
class EditorTest : public frame::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Must be set before Init, which creates the work file under this folder.
        app->program.reptemp_path = root + "/reports/";
        for (const char* d : {"app_html_editor_get_email", "app_html_editor_get_link", "app_html_editor_get_image"})
            registry.add(d, [d] { return std::make_unique<Dialog>(d); });
        auto form = std::make_unique<forms::Form>("test_email");
        editor = &form->template add<Editor>("email_body");
        window = app->open(std::move(form));
        // Counts the waits between retries of the work file instead of spending time on them. It
        // is put in before Init, so the count covers any wait from the start.
        editor->pause = [this] { ++pauses; };
        editor->Init();
    }
    // Finds the toolbar's controls and the editing widget, which lie on the first page. The file,
    // help and print buttons are found through the editor itself.
    forms::Control& on_page1(const std::string& name) { return *editor->page_frame().page(1).find(name); }
    void show_page(int n) { app->activate_page(editor->page_frame(), n); }
    // The headless widget records each command with its argument in the order sent and keeps them
    // all, so a test compares the whole history since the window was opened.
    const std::vector<std::pair<std::string, std::string>>& commands() { return editor->html_box().commands(); }

    forms::Form* window = nullptr;
    Editor* editor = nullptr;
    int pauses = 0;
};

using HtmlEditorTest = EditorTest<html_editor>;
using SmallEditorTest = EditorTest<html_editor_small>;

// What the larger editor puts before a body handed in without a document of its own. It ends with
// a line break after the body tag, and that break is part of what get_html returns.
const char* standard_head =
    "<!DOCTYPE html>\r\n<html>\r\n  <head>\r\n    <meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />\r\n"
    "  </head>\r\n  <body>\r\n";

TEST_F(HtmlEditorTest, BodyGoesInWrappedAndComesOutAlone) {
    EXPECT_EQ(read(editor->work_file_name), "<html><body><div></div></body></html>");
    EXPECT_EQ(editor->work_file_name.rfind(root + "/reports/", 0), 0u);
    EXPECT_EQ(editor->list_font_sizes, (std::vector<std::string>{"7", "9", "11", "13", "16", "24", "36"}));
    EXPECT_EQ(static_cast<forms::ComboBox&>(on_page1("Combo2")).list_index(), 3);
    EXPECT_FALSE(editor->ready);

    editor->set_html("Dear &CUSTNAME&,<br>thank you");
    EXPECT_EQ(read(editor->work_file_name),
              std::string(standard_head) + "Dear &CUSTNAME&,<br>thank you  </body>\r\n</html>\r\n");
    // What comes back is everything between the body tags, so the line break after the opening tag
    // and the two blanks before the closing one come with the text.
    EXPECT_EQ(editor->get_html(), "\r\nDear &CUSTNAME&,<br>thank you  ");
    editor->set_html("");
    EXPECT_EQ(read(editor->work_file_name), std::string(standard_head) + "  </body>\r\n</html>\r\n");

    // A widget that writes the merge field's ampersands as entities hands it back whole.
    editor->insert_html("<p>&amp;INVNO&amp; and &amp; alone</p>");
    // Only an entity pair around a field name turns back into plain ampersands. The single &amp;
    // stays an entity, because turning it back would change the markup.
    EXPECT_EQ(editor->get_html(), "\r\n  <p>&INVNO& and &amp; alone</p>");
}

TEST_F(HtmlEditorTest, SourcePageShowsTheBodyAndTheDocumentKeepsItsOwnHead) {
    const std::string file = root + "/data/letter.html";
    write(file, "<html><head><style>p{color:red}</style></head><body class=\"x\"><p>Hello</p></body></html>");
    // The answer is queued before the click, because the click asks for the file at once and needs
    // the answer there.
    ui.answer_file(file);
    app->click(*editor->find("cmd_load_file"));
    EXPECT_EQ(editor->html_file_name, file);
    EXPECT_EQ(editor->find("Label1")->caption(), file);
    // A file with its own body tag is taken as a whole document: its head and body attributes stay
    // in the work file, and just the inner part is handed out.
    EXPECT_EQ(editor->get_html(), "<p>Hello</p>");

    show_page(2);
    EXPECT_EQ(editor->current_page, 2);
    EXPECT_EQ(editor->source().value().text(), "<p>Hello</p>");
    app->set_value_as_user(editor->source(), Value(std::string("<p>Hello <b>again</b>")));
    EXPECT_EQ(editor->get_html(), "<p>Hello <b>again</b>");  // not yet applied, returned as typed
    // Were this to reload the source page from the document, the text typed above would be lost
    // before it is applied.
    show_page(2);                                             // the page already current: nothing
    show_page(1);
    // Leaving the source page replaces what lies between the body tags. The style block and the
    // class on the body tag come through unchanged.
    EXPECT_EQ(read(editor->work_file_name),
              "<html><head><style>p{color:red}</style></head><body class=\"x\"><p>Hello <b>again</b></body></html>");

    // Save writes the body only, to the file and to the work file.
    const std::string saved = root + "/data/saved.html";
    ui.answer_file(saved);
    app->click(*editor->find("cmd_save_file"));
    EXPECT_EQ(read(saved), "<p>Hello <b>again</b>");
    EXPECT_EQ(editor->html_file_name, saved);
}

TEST_F(HtmlEditorTest, NewContentWhileTheSourcePageIsShownIsNotOverwrittenByIt) {
    editor->set_html("first");
    show_page(2);
    app->set_value_as_user(editor->source(), Value(std::string("stale source")));
    editor->set_html("second");
    // set_html has to leave the source page and drop its text. If the page stayed current, the
    // next change to page 1 would apply the stale source over the new document.
    EXPECT_EQ(editor->page_frame().active_page(), 1);
    EXPECT_EQ(editor->current_page, 1);
    show_page(1);
    EXPECT_NE(read(editor->work_file_name).find("second"), std::string::npos);
    EXPECT_EQ(read(editor->work_file_name).find("stale"), std::string::npos);
}

TEST_F(HtmlEditorTest, ToolbarSendsCommandsAndTheColourLabelsApplyWhatWasChosen) {
    for (int n : {1, 8, 13, 16}) app->click(on_page1("Image" + std::to_string(n)));
    ui.answer_colour(forms::rgb(255, 255, 0));
    app->click(on_page1("Image17"));  // chooses only
    EXPECT_EQ(editor->text_backcolor, forms::rgb(255, 255, 0));
    EXPECT_EQ(on_page1("Label9").back_colour(), forms::rgb(255, 255, 0));
    ui.answer_colour(std::nullopt);
    app->click(on_page1("Image18"));  // cancelled: nothing changes
    EXPECT_EQ(editor->text_forecolor, forms::rgb(0, 0, 0));
    app->click(on_page1("Label9"));
    app->choose_item(static_cast<forms::ComboBox&>(on_page1("Combo2")), Value(std::string("24")));
    // The list is compared whole, so it also proves that choosing or cancelling a colour sends
    // nothing: backColor comes from the click on Label9. The colour goes out as a decimal number
    // and the font size as the text of the chosen item.
    EXPECT_EQ(commands(), (std::vector<std::pair<std::string, std::string>>{
                              {"bold", ""},
                              {"justifyCenter", ""},
                              {"insertOrderedList", ""},
                              {"outdent", ""},
                              {"backColor", std::to_string(forms::rgb(255, 255, 0))},
                              {"fontsize", "24"},
                          }));

    // Hovering shows the frame and the help line; clear_buttons takes them away again but
    // the "abc" label keeps its colour.
    app->mouse_enter(on_page1("Image3"));
    EXPECT_TRUE(on_page1("Shape3").visible());
    EXPECT_EQ(on_page1("Label1").caption(), "Underline");
    editor->clear_buttons();
    EXPECT_FALSE(on_page1("Shape3").visible());
    EXPECT_EQ(on_page1("Label1").caption(), "");
    EXPECT_EQ(on_page1("Label9").back_colour(), forms::rgb(255, 255, 0));
}

// Both clipboard formats are filled first, so that use of either one for the insertion would show
// up at the end.
TEST_F(HtmlEditorTest, LinksAndImagesGoInAtTheCaretAndLeaveTheClipboardAlone) {
    ui.clipboard = "the user's own text";
    ui.clipboard_html = "<i>the user's own markup</i>";
    editor->set_html("<p>x</p>");
    ui.answer_modal("app_html_editor_get_link", Value(std::string("<a href=\"https://example.test\">site</a>")));
    app->click(on_page1("Image11"));
    // The answer holds the picture's name before "#click#" and the link target after it. With a
    // target the image goes in as markup wrapped in an anchor, and without one the plain
    // insertimage command is sent.
    ui.answer_modal("app_html_editor_get_image", Value(std::string("logo.png#click#https://example.test")));
    app->click(on_page1("Image12"));
    ui.answer_modal("app_html_editor_get_image", Value(std::string("banner.png")));
    app->click(on_page1("Image12"));
    ui.answer_modal("app_html_editor_get_email", Value(std::string()));  // cancelled
    app->click(on_page1("Image10"));
    const std::string html = editor->get_html();
    EXPECT_NE(html.find("<a href=\"https://example.test\">site</a>"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"https://example.test\"><img src=\"logo.png\"></a>"), std::string::npos);
    // One command for four clicks: the link and the linked picture went in as markup, and the
    // cancelled dialog, answering with an empty string, did nothing.
    EXPECT_EQ(commands(), (std::vector<std::pair<std::string, std::string>>{{"insertimage", "banner.png"}}));
    EXPECT_EQ(ui.clipboard, "the user's own text");
    EXPECT_EQ(ui.clipboard_html, "<i>the user's own markup</i>");
}

TEST_F(HtmlEditorTest, NewAnsweredNoEmptiesTheDocumentAndKeepsTheFileName) {
    editor->html_file_name = "kept.html";
    editor->set_html("<p>draft</p>");
    ui.expect_message("Save existing HTML text first?  ", forms::Answer::No);
    app->click(*editor->find("cmd_new_file"));
    // Answering No discards the draft and writes the same bare document that Init leaves, without
    // the standard head.
    EXPECT_EQ(read(editor->work_file_name), "<html><body><div></div></body></html>");
    EXPECT_EQ(editor->html_file_name, "kept.html");
}

TEST_F(HtmlEditorTest, AWorkFileThatWillNotTakeTheDocumentIsRetriedThenReported) {
    editor->set_html("<p>shown</p>");
    // Something stands where the work file was (a folder here): twenty retries, then the
    // message, and the widget keeps what it showed.
    const std::string work = editor->work_file_name;
    fs::remove(work);
    // A folder under the work file's name makes opening it for writing fail each time, and being
    // empty it can be removed again with a single call.
    fs::create_directory(work);
    ui.expect_message("Have been unable to load new HTML content into editor?  ", forms::Answer::Ok);
    editor->set_html("<p>lost</p>");
    EXPECT_EQ(pauses, 20);
    EXPECT_NE(editor->get_html().find("shown"), std::string::npos);
    // Taken at the last retry: loaded.
    pauses = 0;
    editor->pause = [&] {
        // The folder goes away during the twentieth pause, so the document is loaded only if one
        // more attempt follows that pause. No message is queued for this run.
        if (++pauses == 20) fs::remove(work);
    };
    editor->set_html("<p>late</p>");
    EXPECT_NE(editor->get_html().find("late"), std::string::npos);
}

TEST_F(HtmlEditorTest, ReadOnlyAndClosing) {
    editor->editor_enable(false);
    for (const char* n : {"Image1", "Image18", "Combo1", "Label9", "HTMLeditor"}) EXPECT_FALSE(on_page1(n).enabled()) << n;
    EXPECT_FALSE(editor->find("cmd_save_file")->enabled());
    // Read-only mode turns off what could change or save the text, but help stays within reach,
    // and the source stays readable because it is made read-only and not disabled.
    EXPECT_TRUE(editor->find("cmd_help")->enabled());
    EXPECT_TRUE(editor->source().read_only());
    editor->editor_enable(true);
    EXPECT_FALSE(editor->source().read_only());

    // The path is copied because the editor must not be used once its window has been released.
    const std::string work = editor->work_file_name;
    ASSERT_TRUE(fs::exists(work));
    app->release(*window);
    EXPECT_FALSE(fs::exists(work));
}

TEST_F(SmallEditorTest, LoadsTheTextAsGivenAndReturnsTheBody) {
    EXPECT_TRUE(editor->ready);
    const std::string doc = "<html><head><title>T</title></head><body><p>Hi &NAME&</p></body></html>";
    editor->set_html(doc);
    // The small editor writes the text as it comes, with no standard head even around a fragment,
    // so the work file equals the argument in both cases.
    EXPECT_EQ(read(editor->work_file_name), doc);
    EXPECT_EQ(editor->get_html(), "<p>Hi &NAME&</p>");
    editor->set_html("<p>fragment</p>");
    EXPECT_EQ(read(editor->work_file_name), "<p>fragment</p>");

    app->click(on_page1("Label2"));
    app->click(on_page1("Label21"));
    app->mouse_enter(on_page1("Image6"));  // its frame is Shape8: Shape5 and 6 are the group boxes
    EXPECT_TRUE(on_page1("Shape8").visible());
    app->click(on_page1("Shape8"));  // a click on the frame is a click on its button
    editor->clear_buttons();
    EXPECT_FALSE(on_page1("Shape8").visible());
    // The group boxes are shapes as well, so clear_buttons has to hide the button frames by name
    // and not every shape on the page.
    EXPECT_TRUE(on_page1("Shape5").visible());
    EXPECT_EQ(on_page1("Label1").caption(), " Bullet Points");
    // The third command comes from the click on Shape8, which shows that the frame lying over
    // Image6 passes the click on to it.
    EXPECT_EQ(commands(), (std::vector<std::pair<std::string, std::string>>{
                              {"insertUnorderedList", ""}, {"outdent", ""}, {"subscript", ""}}));
    app->click(*editor->find("Command1"));
    EXPECT_EQ(commands().back().first, "print");
}

}  // namespace
}  // namespace acc::ui::testing
