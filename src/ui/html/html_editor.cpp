// The HTML editors: work file, pages, toolbar commands, file buttons.
#include "ui/html/html_editor.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "frame/session.h"
#include "platform/forms/form.h"
#include "platform/sys/text.h"

namespace acc::ui {

namespace {

namespace fs = std::filesystem;

// Rows have to stay in order of `n` without gaps: hover_on_picture and the small editor's
// constructor find button n at index n - 1. An empty command takes no part in choosing the action;
// add_picture_button picks the dialogs for 10, 11 and 12 by number.
struct PictureButton {
    int n;
    const char* picture;
    const char* help;
    const char* command;  // empty: a dialog of its own
};

// The toolbar's picture buttons, by their number.
const PictureButton picture_buttons[] = {
    {1, "graphics\\text_bold.png", "Bold", "bold"},
    {2, "graphics\\text_italic.png", "Italic", "italic"},
    {3, "graphics\\text_underline.png", "Underline", "underline"},
    {4, "graphics\\text_strikethroungh.png", "Strikeout", "strikethrough"},
    {5, "graphics\\text_superscript.png", "Superscript", "superscript"},
    {6, "graphics\\text_subscript.png", "Subscript", "subscript"},
    {7, "graphics\\text_align_left.png", "Left Justify", "justifyLeft"},
    {8, "graphics\\text_align_center.png", "Center Text", "justifyCenter"},
    {9, "graphics\\text_align_right.png", "Right Justify", "justifyRight"},
    {10, "graphics\\email.png", "Email Link", ""},
    {11, "graphics\\link.png", "Web Link", ""},
    {12, "graphics\\picture.png", "Insert Image", ""},
    {13, "graphics\\text_list_numbers.png", "Num Bullet Pt", "insertOrderedList"},
    {14, "graphics\\text_list_bullets.png", "Bullet Point", "insertUnorderedList"},
    {15, "graphics\\text_indent.png", "Indent", "indent"},
    {16, "graphics\\text_indent_remove.png", "Outdent", "outdent"},
};

// A step of 26 leaves 4 pixels between 22-pixel buttons. The first row ends at 6 + 22 = 28, the
// second runs from 34 to 56, and both stay inside the toolbar frame, which ends at 60.
constexpr int button_size = 22, button_step = 26, toolbar_top = 6, second_row = 34;
constexpr forms::Colour white = forms::rgb(255, 255, 255);

// Gives an empty string for a file that cannot be opened, just as for an empty one. Binary mode
// keeps "\r\n" as it is, which load_document needs when it compares the text read back with what
// it wrote.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    if (in) s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The stream is closed before its state is tested, because buffered text
// may fail to reach the disk only at that moment.
bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// "&amp;NAME&amp;" back to the merge field "&NAME&" it was typed as.
std::string merge_fields_restored(const std::string& html) {
    // Compiled once, at the first call. "&amp;Cust.Name&amp;" becomes "&Cust.Name&", while the
    // lone "&amp;" in "R&amp;D" stays, since a field needs one at both ends and only letters,
    // digits, "_" or "." between them.
    static const std::regex field("&amp;([A-Za-z0-9_.]+)&amp;");
    return std::regex_replace(html, field, "&$1&");
}

// Dereferences the control's form, so the methods that use it can run only once the editor stands
// on a form; the constructors do without it.
frame::Session& session_of(const forms::Control& c) { return frame::Session::of(*c.form()); }

}  // namespace

// The process id keeps running programs apart, the counter keeps names within one process apart,
// and the random part guards against files left by an earlier process with the same id. The mask
// limits it to eight hex digits, as in "h4711_1_9f3c2a10"; `std::hex` comes late so that the first
// two numbers stay decimal.
std::string unique_name_only() {
    static std::mt19937_64 random{std::random_device{}()};
    static int counter = 0;
    std::ostringstream s;
    s << "h" << ::getpid() << "_" << ++counter << "_" << std::hex << (random() & 0xffffffffULL);
    return s.str();
}

// ---- The shared body of both editors

html_editor_base::html_editor_base(std::string name, const char* print_button) : forms::Container(std::move(name)) {
    // Only the controls and their handlers are made here. The font lists, the starting colours and
    // the work file need the session and come with Init.
    move(0, 0, 640, 440);
    auto& pf = add<forms::PageFrame>("Pageframe1");
    page_frame_ = &pf;
    pf.move(0, 0, 640, 400);
    auto& visual = pf.add_page("Page1", "Visual Editor");
    auto& src = pf.add_page("Page2", "HTML Source");
    auto& toolbar_frame = visual.add<DrawnShape>("Shape20");
    toolbar_frame.set_curvature(5);
    toolbar_frame.move(2, 2, 626, 58);
    auto& box = visual.add<forms::HtmlBox>("HTMLeditor");
    html_box_ = &box;
    box.move(4, 64, 626, 302);
    source_ = &src.add<forms::EditBox>("Edit1");
    source_->move(4, 4, 626, 362);
    // Switching pages carries the text across. Both handlers test `current_page` first, so
    // activating a page that is already current copies nothing.
    visual.on_activate = [this] { visual_page_chosen(); };
    src.on_activate = [this] { source_page_chosen(); };

    // The toolbar that both editors share: the font lists and the colour labels.
    auto& names = visual.add<forms::ComboBox>("Combo1");
    font_names_ = &names;
    names.move(6, second_row, 170, button_size);
    auto& sizes = visual.add<forms::ComboBox>("Combo2");
    font_sizes_ = &sizes;
    sizes.move(182, second_row, 56, button_size);
    sizes.set_editable(true);
    // The list index counts from 1 and 0 means no choice, hence the test and the - 1: choosing
    // entry 1 sends `items()[0]`.
    names.on_interactive_change = [this] {
        auto& c = *font_names_;
        if (c.list_index() > 0) command("fontname", c.items()[c.list_index() - 1].text);
    };
    sizes.on_interactive_change = [this] {
        auto& c = *font_sizes_;
        if (c.list_index() > 0) command("fontsize", c.items()[c.list_index() - 1].text);
    };
    auto& back = visual.add<forms::Label>("Label9", "abc");
    back_colour_ = &back;
    back.move(244, second_row, 34, button_size);
    back.set_font_bold(true);
    back.set_tool_tip("Set background color");
    // The colour is read at the click, not captured here, so the label applies whatever
    // choose_colour stored last. It travels as decimal text.
    back.on_click = [this] { command("backColor", std::to_string(text_backcolor)); };
    auto& fore = visual.add<forms::Label>("Label10", "A");
    fore_colour_ = &fore;
    fore.move(282, second_row, 24, button_size);
    fore.set_tool_tip("Set text color");
    fore.on_click = [this] { command("foreColor", std::to_string(text_forecolor)); };

    const char* captions[] = {"Save", "Load", "New", "Help", "Print"};
    const char* names_of[] = {"cmd_save_file", "cmd_load_file", "cmd_new_file", "cmd_help", print_button};
    for (int i = 0; i < 5; ++i) {
        // The position in `buttons_` matters later: the handlers below and
        // html_editor::editor_enable address Save, Load, New, Help and Print as 0 to 4. The last
        // button ends at 4 + 4 * 74 + 70 = 370, ten pixels before the file name.
        buttons_[static_cast<size_t>(i)] = &add<forms::Button>(names_of[i], captions[i]);
        buttons_[static_cast<size_t>(i)]->move(4 + i * 74, 406, 70, 26);
    }
    file_name_ = &add<forms::Label>("Label1", "");
    file_name_->move(380, 410, 256, 20);
    buttons_[0]->on_click = [this] { save_file(); };
    buttons_[1]->on_click = [this] { load_file(); };
    buttons_[2]->on_click = [this] { new_file(); };
    buttons_[3]->on_click = [this] { help(); };
    buttons_[4]->on_click = [this] { print(); };
}

html_editor_base::~html_editor_base() {
    // The work file goes with its editor.
    if (!work_file_name.empty()) {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do. An editor whose Init never ran has no file name and skips this.
        std::error_code ec;
        fs::remove(work_file_name, ec);
    }
}

forms::PageFrame& html_editor_base::page_frame() const { return *page_frame_; }
forms::HtmlBox& html_editor_base::html_box() const { return *html_box_; }
forms::EditBox& html_editor_base::source() const { return *source_; }

// Puts image n into slot n of `images_` and wires its click by number: 10 to 12 and 17 to 18 open
// dialogs, any other number runs `cmd`. The hover handler set at the end may be replaced by the
// caller, as the small editor does.
void html_editor_base::add_picture_button(forms::Page& page, int n, const char* picture, const char* cmd, int left) {
    auto& p = page.add<Picture>("Image" + std::to_string(n), picture);
    images_[static_cast<size_t>(n)] = &p;
    p.move(left, toolbar_top, button_size, button_size);
    p.set_stretch(true);
    // Picture 10 alone may be distorted to fill its square; the others keep their proportions.
    p.set_keep_proportions(n != 10);
    // A copy of its own, because the click handler outlives this call.
    const std::string name = cmd;
    if (n == 10) p.on_click = [this] { ask_and_insert("app_html_editor_get_email"); };
    else if (n == 11) p.on_click = [this] { ask_and_insert("app_html_editor_get_link"); };
    else if (n == 12) p.on_click = [this] { insert_image(); };
    else if (n == 17) p.on_click = [this] { choose_colour(true); };
    else if (n == 18) p.on_click = [this] { choose_colour(false); };
    else p.on_click = [this, name] { command(name); };
    p.on_mouse_enter = [this, n] { hover_on_picture(n); };
}

// Brings the editor to its starting state. It has to run after the control is placed on a form and
// before any document is loaded, since load_document writes to the work file named here.
void html_editor_base::Init() {
    text_backcolor = white;
    text_forecolor = forms::rgb(0, 0, 0);
    control_back_color = forms::rgb(238, 227, 102);
    // An editor may have no help line, in which case help_line gives null.
    if (forms::Label* h = help_line()) h->set_caption("");
    back_colour_->set_back_colour(text_backcolor);
    // The text colour label also gets the background colour: its letter shows the text colour, so
    // only the area behind it is reset here.
    fore_colour_->set_back_colour(text_backcolor);
    frame::Session& s = session_of(*this);

    auto& names = *font_names_;
    names.clear_items();
    list_font_names = s.ui().font_families();
    int arial = 0;
    // Finds the 1-based position of the first family whose name begins with "Arial"; 0 means none
    // was found. With "Aharoni", "Arial", "Arial Black" the result is 2, and the later match does
    // not replace it.
    for (size_t i = 0; i < list_font_names.size(); ++i) {
        names.add_item(list_font_names[i]);
        if (arial == 0 && list_font_names[i].rfind("Arial", 0) == 0) arial = static_cast<int>(i) + 1;
    }
    names.set_list_index(arial);
    auto& sizes = *font_sizes_;
    sizes.clear_items();
    list_font_sizes = {"7", "9", "11", "13", "16", "24", "36"};
    for (const std::string& n : list_font_sizes) sizes.add_item(n);
    // Entry 3, counted from 1, is "11".
    sizes.set_list_index(3);

    file_name_->set_caption("");
    html_file_name.clear();
    current_page = 1;
    source().set_value(Value(std::string()));

    // The file name is appended directly, so a configured folder has to end with its separator;
    // the system's temporary folder gets one added here.
    const std::string folder = s.program.reptemp_path.empty() ? fs::temp_directory_path().string() + "/" : s.program.reptemp_path;
    work_file_name = folder + unique_name_only() + ".html";
    write_file(work_file_name, empty_document);
    // The first document is written without load_document, so nothing is kept around its body yet.
    // A return from the source page then goes through set_html instead of joining head, body and
    // tail.
    head_.clear();
    tail_.clear();
    // The box is pointed at the work file once. Later documents are written over the same file and
    // shown by a refresh.
    html_box().navigate(work_file_name);
    html_box().set_design_mode(true);
    // Set last, when the page and lists are filled. The small editor turns `ready_after_init_` on
    // in its constructor.
    ready = ready_after_init_;
}

bool html_editor_base::load_document(const std::string& document) {
    // A write counts only when the file reads back identical. After the first attempt come up to
    // 20 more, half a second apart, so a file that stays blocked holds the caller for about ten
    // seconds. A bound `pause` replaces the sleep.
    bool took = write_file(work_file_name, document) && read_file(work_file_name) == document;
    for (int retry = 0; !took && retry < 20; ++retry) {
        if (pause) pause();
        else std::this_thread::sleep_for(std::chrono::milliseconds(500));
        took = write_file(work_file_name, document) && read_file(work_file_name) == document;
    }
    // On failure the method returns before `head_`, `tail_` and the displayed page are touched.
    if (!took) {
        session_of(*this).message_box("Have been unable to load new HTML content into editor?  ", "File error",
                                      forms::Icon::Stop);
        return false;
    }
    // What the document holds around its body is kept for the source page's return.
    const std::string low = text::lower(document);
    // The tags are sought in a lower-case copy, so "<BODY>" matches too, and the positions are
    // then used on the original; both texts must therefore have equal length. In
    // "<html><body><p>x</p></body></html>" the body tag opens at 6 and ends at 11, and the closing
    // tag stands at 20: `head_` takes the first 12 characters, `tail_` everything from 20.
    const size_t open = low.find("<body");
    const size_t open_end = open == std::string::npos ? open : low.find('>', open);
    const size_t close = low.rfind("</body>");
    if (open_end != std::string::npos && close != std::string::npos && close > open_end) {
        head_ = document.substr(0, open_end + 1);
        tail_ = document.substr(close);
    } else {
        // Without a complete body there is nothing to wrap around the source text. Both parts are
        // emptied together, because visual_page_chosen tests only `head_`.
        head_.clear();
        tail_.clear();
    }
    html_box().refresh();
    return true;
}

void html_editor_base::set_html(const std::string& html) {
    // The visual page becomes current first, so that the source page's text, now stale,
    // is not put back over the new document when the user goes back to it.
    current_page = 1;
    page_frame().set_active_page(1);
    load_document(html);
}

std::string html_editor_base::get_html() const {
    // While the source page is open, its text is the newest and has not reached the visual page
    // yet, so it is returned as typed. Otherwise the result is the inside of the body, without
    // head or tail.
    if (page_frame().active_page() == 2) return source().value().text();
    return merge_fields_restored(html_box().body_inner_html());
}

void html_editor_base::insert_html(const std::string& html) {
    // Straight into the document at the caret: the user's clipboard is not touched.
    html_box().insert_html(html);
}

void html_editor_base::command(const std::string& name, const std::string& value) { html_box().exec_command(name, value); }

void html_editor_base::clear_buttons() {
    // The background colour label is left out on purpose of this list: its back colour displays
    // the chosen colour and would be lost.
    for (forms::Control* c : std::initializer_list<forms::Control*>{font_names_, font_sizes_, fore_colour_})
        c->set_back_colour(white);
}

void html_editor_base::visual_page_chosen() {
    // Only a real return from the source page may load its text; at any other time that text may
    // be older than the document.
    if (current_page != 2) return;
    current_page = 1;
    const std::string body = source().value().text();
    // The document keeps its own head and styles; only its body takes the source text.
    if (!head_.empty()) load_document(head_ + body + tail_);
    else set_html(body);
}

void html_editor_base::source_page_chosen() {
    // Without this test, activating the source page again would overwrite what the user has typed
    // there.
    if (current_page != 1) return;
    source().set_value(Value(merge_fields_restored(html_box().body_inner_html())));
    current_page = 2;
}

void html_editor_base::choose_colour(bool background) {
    frame::Session& s = session_of(*this);
    // The dialog starts from the present colour; an empty result leaves both colour and label
    // alone. Choosing stores the colour but does not apply it to the document, which happens when
    // the label is clicked.
    const std::optional<forms::Colour> c = s.ui().get_colour(background ? text_backcolor : text_forecolor);
    if (!c) return;
    if (background) {
        text_backcolor = *c;
        back_colour_->set_back_colour(*c);
    } else {
        text_forecolor = *c;
        fore_colour_->set_fore_colour(*c);
    }
}

void html_editor_base::ask_and_insert(const char* dialog) {
    const Value v = session_of(*this).call(dialog);
    // Anything but non-empty text from the dialog inserts nothing.
    if (v.kind() == Value::Kind::Text && !v.text().empty()) insert_html(v.text());
}

void html_editor_base::insert_image() {
    const Value v = session_of(*this).call("app_html_editor_get_image");
    if (v.kind() != Value::Kind::Text || v.text().empty()) return;
    const std::string r = v.text();
    // A picture with a link comes back as one text, split at the marker. In
    // "a.png#click#page.html" the marker is at 5, so the picture is the first 5 characters and the
    // link starts at 5 + 7 = 12.
    const size_t marker = r.find("#click#");
    if (marker != std::string::npos)
        insert_html("<a href=\"" + r.substr(marker + 7) + "\"><img src=\"" + r.substr(0, marker) + "\"></a>");
    else
        command("insertimage", r);
}

void html_editor_base::save_file() {
    frame::Session& s = session_of(*this);
    const std::string name = s.ui().put_file("HTML files (*.html)", "", html_file_name, "Save as");
    if (name.empty()) return;
    const std::string html = get_html();
    // The caption and `html_file_name` change only after a successful write, so a failed save
    // still shows the previous file.
    if (!write_file(name, html)) {
        s.message_box("Could not write " + name + "?  ", "File error", forms::Icon::Stop);
        return;
    }
    write_file(work_file_name, html);
    file_name_->set_caption(name);
    html_file_name = name;
}

void html_editor_base::load_file() {
    frame::Session& s = session_of(*this);
    const std::string name = s.ui().get_file("HTML files (*.htm *.html)", "", "HTML Visual Editor");
    if (name.empty()) return;
    file_name_->set_caption(name);
    html_file_name = name;
    // Set before the page switch, so that visual_page_chosen finds nothing to do and does not load
    // the old source text.
    current_page = 1;
    page_frame().set_active_page(1);
    // Goes to load_document rather than set_html, which in html_editor would wrap a complete file
    // in a second document. The file's own head is thus kept.
    load_document(read_file(name));
}

void html_editor_base::new_file() {
    frame::Session& s = session_of(*this);
    if (!html_box().outer_html().empty() &&
        s.message_box("Save existing HTML text first?  ", "Confirm", forms::Icon::Question, forms::Buttons::YesNo) ==
            forms::Answer::Yes)
        save_file();
    current_page = 1;
    page_frame().set_active_page(1);
    load_document(empty_document);
}

void html_editor_base::help() {
    session_of(*this).open("app_help", {Value(name()), Value(std::string("HTML Visual Editor")), Value(true)});
}

void html_editor_base::print() { html_box().print(); }

// ---- html_editor

html_editor::html_editor(std::string name) : html_editor_base(std::move(name), "cmd_print") {
    forms::Page& visual = page_frame().page(1);
    for (const PictureButton& b : picture_buttons) {
        // Button 1 starts at 6 and button 16 at 6 + 15 * 26 = 396; the two colour buttons continue
        // the row at 422 and 448.
        const int left = 6 + (b.n - 1) * button_step;
        add_picture_button(visual, b.n, b.picture, b.command, left);
        auto& frame = visual.add<DrawnShape>("Shape" + std::to_string(b.n));
        frames_[static_cast<size_t>(b.n)] = &frame;
        frame.move(left - 1, toolbar_top - 1, button_size + 2, button_size + 2);
        frame.set_curvature(2);
        frame.set_border_width(1);
        frame.set_transparent(true);
        frame.set_visible(false);
        // A visible frame covers the picture with a pixel to spare on each side, so it passes its
        // clicks on to the picture and also watches for the pointer leaving.
        frame.on_click = [this, n = b.n] { images_[static_cast<size_t>(n)]->Click(); };
        frame.on_mouse_leave = [this, shown = &frame] {
            shown->set_visible(false);
            help_line()->set_caption("");
        };
    }
    // The colour buttons get no frame and have no row in the table, so code that loops over frames
    // must stop at 16.
    add_picture_button(visual, 17, "graphics\\colour2.png", "", 6 + 16 * button_step);
    add_picture_button(visual, 18, "graphics\\colour2.png", "", 6 + 17 * button_step);
    images_[17]->set_tool_tip("Select background color");
    images_[18]->set_tool_tip("Select text color");
    help_label_ = &visual.add<forms::Label>("Label1", "");
    help_label_->move(312, second_row, 310, button_size);
}

forms::Label* html_editor::help_line() const { return help_label_; }

void html_editor::hover_on_picture(int n) {
    // Has to come before the table lookup, which has only 16 rows. The caption is set after
    // clear_buttons, since that empties the help line.
    if (n >= 17) {
        clear_buttons();
        help_line()->set_caption(n == 17 ? "Back Color" : "Font Color");
        return;
    }
    help_line()->set_caption(picture_buttons[n - 1].help);
    frames_[static_cast<size_t>(n)]->set_visible(true);
}

void html_editor::set_html(const std::string& html) {
    // Expects a body fragment, not a whole document. The wrapper gives load_document a head to
    // keep, so later edits on the source page return into the same head. The meta line asks the
    // browser engine for its newest document mode.
    html_editor_base::set_html("<!DOCTYPE html>\r\n<html>\r\n  <head>\r\n    <meta http-equiv=\"X-UA-Compatible\" "
                               "content=\"IE=edge\" />\r\n  </head>\r\n  <body>\r\n" +
                               html + "  </body>\r\n</html>\r\n");
}

void html_editor::editor_enable(bool on) {
    for (size_t b : {4, 2, 1, 0}) buttons_[b]->set_enabled(on);  // Print, New, Load, Save; Help stays
    for (int i = 1; i <= 18; ++i) images_[static_cast<size_t>(i)]->set_enabled(on);
    for (forms::Control* c : std::initializer_list<forms::Control*>{font_names_, font_sizes_, back_colour_,
                                                                     fore_colour_, html_box_})
        c->set_enabled(on);
    // Read-only rather than disabled, so the source can still be viewed while editing is off.
    source().set_read_only(!on);
}

void html_editor::clear_buttons() {
    for (int i = 1; i <= 16; ++i) frames_[static_cast<size_t>(i)]->set_visible(false);
    html_editor_base::clear_buttons();
    help_line()->set_caption("");
}

// ---- html_editor_small

html_editor_small::html_editor_small(std::string name) : html_editor_base(std::move(name), "Command1") {
    ready_after_init_ = true;
    forms::Page& visual = page_frame().page(1);
    // Shape5 and Shape6 are the names of the two group frames below, so the numbering skips them:
    // image 5 has Shape7 and image 12 has Shape14. `images_` is indexed by image number, `frames_`
    // by shape number.
    const int frames[] = {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14};  // Shape n of Image 1..12
    for (int n = 1; n <= 12; ++n) {
        const PictureButton& b = picture_buttons[n - 1];
        const int left = 6 + (n - 1) * button_step;
        add_picture_button(visual, n, b.picture, b.command, left);
        auto& frame = visual.add<DrawnShape>("Shape" + std::to_string(frames[n - 1]));
        frames_[static_cast<size_t>(frames[n - 1])] = &frame;
        frame.move(left - 1, toolbar_top - 1, button_size + 2, button_size + 2);
        frame.set_curvature(2);
        frame.set_transparent(true);
        frame.set_visible(false);
        frame.on_click = [this, n] { images_[static_cast<size_t>(n)]->Click(); };
        DrawnShape* shown = &frame;
        frame.on_mouse_leave = [shown] { shown->set_visible(false); };
        // Replaces the hover handler from add_picture_button: here the pointer only lights the
        // frame, and hover_on_picture is not reached for these twelve.
        images_[static_cast<size_t>(n)]->on_mouse_enter = [shown] { shown->set_visible(true); };
    }
    // The colour buttons follow the twelfth picture at 318 and 344 and end at 366, ten pixels
    // before the bullet group.
    add_picture_button(visual, 17, "graphics\\colour2.png", "", 6 + 12 * button_step);
    add_picture_button(visual, 18, "graphics\\colour2.png", "", 6 + 13 * button_step);
    images_[17]->set_tool_tip("Select background color");
    images_[18]->set_tool_tip("Select text color");
    images_[17]->on_mouse_enter = [this] { clear_buttons(); };
    images_[18]->on_mouse_enter = [this] { clear_buttons(); };

    struct TextButton {
        const char* name;
        const char* caption;
        const char* tip;
        const char* command;
        int left, top;
    };
    const TextButton buttons[] = {
        {"Label2", "Unnumbered", "Create un-numbered bullet points", "insertUnorderedList", 380, 22},
        {"Label19", "Numbered", "Create numbered bullet points", "insertOrderedList", 380, 40},
        {"Label20", "In", "Create indented text", "indent", 512, 22},
        {"Label21", "Out", "Remove indentation (outdent)", "outdent", 512, 40},
    };
    auto& bullets_frame = visual.add<DrawnShape>("Shape5");
    bullets_frame.move(376, 2, 128, 56);
    bullets_frame.set_visible(true);
    bullets_frame.set_curvature(5);
    auto& indent_frame = visual.add<DrawnShape>("Shape6");
    indent_frame.move(508, 2, 118, 56);
    indent_frame.set_curvature(5);
    visual.add<forms::Label>("Label1", " Bullet Points").move(380, 4, 100, 16);
    visual.add<forms::Label>("Label22", " Indent").move(512, 4, 60, 16);
    for (const TextButton& t : buttons) {
        auto& l = visual.add<forms::Label>(t.name, t.caption);
        l.move(t.left, t.top, 90, 16);
        l.set_tool_tip(t.tip);
        const std::string cmd = t.command;
        l.on_click = [this, cmd] { command(cmd); };
        forms::Label* lit = &l;
        // The highlight colour is read when the pointer enters, because Init sets it after
        // construction. Leaving removes the label's own colour instead of painting it white.
        l.on_mouse_enter = [this, lit] { lit->set_back_colour(control_back_color); };
        l.on_mouse_leave = [lit] { lit->set_back_colour(std::nullopt); };
    }
}

void html_editor_small::clear_buttons() {
    // These must be the same numbers as the constructor's `frames` list; 5 and 6 are never stored
    // in `frames_`.
    for (int n : {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14}) frames_[static_cast<size_t>(n)]->set_visible(false);
    html_editor_base::clear_buttons();
}

}  // namespace acc::ui
