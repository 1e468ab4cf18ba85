// The error, warning and installation log viewer.
#include "frame/tools/log_viewer.h"

#include <sys/utsname.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/report/report_engine.h"
#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"
#include "frame/window/window_setup.h"

namespace acc::frame {

namespace fs = std::filesystem;

namespace {

constexpr const char* crlf = "\r\n";
constexpr const char* email_picture = "graphics\\email.png";
constexpr const char* web_picture = "graphics\\web.png";

std::string install_log_path(const Session& s) { return (fs::path(s.program.base_path) / "install.log").string(); }

// A file that cannot be opened and a file without content both give an empty string. log_exists
// and load_page rely on that: for them, empty means there is no install log.
std::string read_whole(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Replaces what the file held. A path that cannot be opened raises an exception, so neither
// save_file nor view_file carries on as if the text were there.
void write_whole(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("Cannot write the file " + path);
    f << text;
    if (!f) throw std::runtime_error("Cannot write the file " + path);
}

std::string two_digit(const Session& s, const Date& d) { return report_format(s, Value(d), {}); }

// to_string may pad the number, and the blanks would stand inside the brackets of the export's
// "(line)" parts, so they are trimmed off.
std::string number_text(const Decimal& d) { return text::trim(d.to_string()); }

// The lines of a warning: split at carriage returns up to its last non-blank
// character; other control characters dropped.
std::vector<std::string> message_lines(const std::string& msg) {
    std::string m = text::rtrim(msg);
    // Starting with one empty line means the result is never empty, so load_page may take lines[0]
    // even for a blank message.
    std::vector<std::string> lines(1);
    for (char ch : m) {
        // Only the carriage return starts a new line. A line feed is below 32 and is dropped, so
        // "A\r\nB" gives the two lines "A" and "B", with no empty one between them.
        if (ch == '\r')
            lines.emplace_back();
        else if (static_cast<unsigned char>(ch) >= 32)
            lines.back() += ch;
    }
    return lines;
}

// Every page but 1 maps to the warning table, page 3 too, so callers must deal with the install
// log before they ask for a table name.
const char* table_of(int page) { return page == 1 ? "log_er" : "warning"; }

}  // namespace

// Joins the distribution's name from the os-release file with the kernel's name and release, as in
// "Name 1.0 (Linux 6.1)". If one source gives nothing, the other stands alone; if both fail, the
// result is empty.
std::string get_windows_version() {
    std::string name;
    std::ifstream f("/etc/os-release");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // The prefix "PRETTY_NAME=" is 12 characters long. The value may stand in double
            // quotes, which are taken off only when both are there; the size test keeps a lone
            // quote from counting as a pair.
            name = line.substr(12);
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        }
    utsname u{};
    if (uname(&u) == 0) {
        std::string kernel = std::string(u.sysname) + " " + u.release;
        name = name.empty() ? kernel : name + " (" + kernel + ")";
    }
    return name;
}

// Builds the three pages in one loop and notes each page's controls in pages_, so the other
// methods can work by page number alone. Members a page does not have stay null: edit on pages 1
// and 2; heading, list and clear on page 3.
app_errorlog::app_errorlog()
    : Window("app_errorlog"),
      PageFrame1_(add<forms::PageFrame>("PageFrame1")) {
    set_caption("Application Error/Warning Log");
    set_width(800);
    set_height(520);
    set_min_width(790);
    set_min_height(200);
    PageFrame1_.move(4, 4, 792, 440);
    const char* captions[] = {"Error Log", "Warning Log", "Install / Update Log"};
    for (int n = 1; n <= 3; ++n) {
        forms::Page& p = PageFrame1_.add_page("Page" + std::to_string(n), captions[n - 1]);
        // Activating and clicking both reload the page, so a click may load it twice. That does no
        // harm, as load_page rebuilds its rows from nothing each time. n is captured by value
        // because the handlers outlive the loop.
        p.on_activate = [this, n] { load_page(n); };
        p.on_click = [this, n] { load_page(n); };
        // pages_ has four slots so that the page number is the index; slot 0 stays unused.
        LogPage& lp = pages_[n];
        if (n < 3) {
            lp.heading = &p.add<forms::Label>("lbl_heading", n == 1 ? error_heading : warning_heading);
            lp.heading->move(8, 8, 760, 16);
            auto& list = p.add<forms::ListBox>("List1");
            lp.list = &list;
            list.move(8, 26, 770, 300);
            list.set_heading(n == 1 ? error_heading : warning_heading);
            // Each width is a field plus the blank after it: for errors 8+1, 8+1, 6+1, 10+1 and
            // the message's 150. For warnings the first four add up to 9+6+7+9 = 31, which leaves
            // 189 of the 220 characters of row_width for the message.
            list.set_column_widths(n == 1 ? std::vector<int>{9, 9, 7, 11, 150} : std::vector<int>{9, 6, 7, 9, 189});
            list.on_mouse_enter = [this, &list] { list_mouse_enter(*this, list); };
            p.add<forms::Label>(
                 "lbl_note",
                 n == 1 ? "If you see any errors in the error log, please send them to Velmorant.  A copy of your "
                          "error log would be appreciated and will be analysed.  If the button is disabled, it is "
                          "because there is no internet access."
                        : "Unlike the Error Log which collects error messages regardless of which "
                          "company/organization they are from, the Warning Log is specific to the "
                          "company/organization.")
                .move(8, 332, 500, 48);
            auto& clear = p.add<forms::Button>("cmd_clear", "Clear Down");
            lp.clear = &clear;
            clear.move(520, 332, 120, 26);
            clear.on_click = [this, n] { clear_down(n); };
        } else {
            auto& edit = p.add<forms::EditBox>("Edit1");
            lp.edit = &edit;
            edit.move(8, 8, 770, 370);
            edit.set_read_only(true);
        }
        auto& copy_btn = p.add<forms::Button>(n < 3 ? "cmd_clipboard" : "cmd_copy", "Copy to Clipboard");
        lp.copy = &copy_btn;
        copy_btn.move(8, 386, 140, 26);
        copy_btn.on_click = [this, n] { copy(n); };
        auto& file = p.add<forms::Button>("cmd_file", "Send to  Text File");
        lp.file = &file;
        file.move(156, 386, 140, 26);
        file.on_click = [this, n] { save_file(n); };
        // The same button has two actions: a left click asks for a file name and saves, a right
        // click writes a temporary file and opens it.
        file.on_right_click = [this, n] { view_file(n); };
        auto& send_btn = p.add<forms::Button>("cmd_send", "Send to Velmorant");
        lp.send = &send_btn;
        send_btn.move(304, 386, 140, 26);
        send_btn.set_picture(web_picture);
        send_btn.on_click = [this, n] { send(n); };
    }
    auto& og = add<forms::OptionGroup>("Optiongroup1",
                                       std::vector<std::string>{"Send logs by email", "Send logs via web"});
    send_method_ = &og;
    og.move(8, 452, 300, 44);
    // The value 2 must agree with the initial sendmethod_ and with the web picture given to each
    // Send button above, since choose_send_method runs only when the user changes the option.
    og.set_value(Value(2));
    og.on_interactive_change = [this] { choose_send_method(); };
    auto& help = add<forms::Button>("cmd_help", "  Help  ");
    help.move(620, 466, 80, 26);
    help.on_click = [this] { app().open("app_help"); };
    auto& ok = add<forms::Button>("cmd_ok", "  Close ");
    ok.move(708, 466, 80, 26);
    ok.set_cancel(true);
    ok.on_click = [this] { Release(); };
}

bool app_errorlog::Load() {
    declare_frame_tables();
    setup(*this);
    return true;
}

bool app_errorlog::Init() {
    setup_display(*this);
    app().formpos(*this);
    // Headings and rows are lined up with blanks, so heading and list need the same font for the
    // columns to meet. Page 3 has neither.
    for (int n = 1; n <= 2; ++n)
        use_list_font(app(), {pages_[n].heading, pages_[n].list});
    // Only page 1 is filled on opening; pages 2 and 3 are loaded when they are activated or
    // clicked.
    load_page(1);
    return true;
}

void app_errorlog::Unload() { update_form_data(*this); }

std::string app_errorlog::on_page_path(int n, const std::string& name) {
    return "PageFrame1.Page" + std::to_string(n) + "." + name;
}

// For pages 1 and 2 this tells whether the table exists, not whether it has rows. For page 3 the
// file must also have content.
bool app_errorlog::log_exists(int n) {
    if (n == 3) return !read_whole(install_log_path(app())).empty();
    return has_table(app(), table_of(n));
}

// Reads the log afresh, fills the page's control and sets its buttons to match. It is also how
// clear_down shows the result of its work.
void app_errorlog::load_page(int n) {
    Session& s = app();
    auto& copy_btn = *pages_[n].copy;
    auto& file = *pages_[n].file;
    auto& send_btn = *pages_[n].send;
    // Page 3 returns before data_array_ is cleared, so the rows of the list loaded last stay there
    // while the install log is on show.
    if (n == 3) {
        std::string log = read_whole(install_log_path(s));
        bool found = !log.empty();
        pages_[n].edit->set_value(Value(found ? log : std::string(no_install_log)));
        copy_btn.set_enabled(found);
        file.set_enabled(found);
        send_btn.set_enabled(found && s.program.internet);
        return;
    }
    auto& list = *pages_[n].list;
    auto& clear = *pages_[n].clear;
    data_array_.clear();
    const bool found = log_exists(n);
    if (found) {
        const char* code = table_of(n);
        open_data(ctx(), code);
        db::Cursor& t = session().select(code);
        t.set_order(db::record_order);
        // The walk starts at the last record and goes backwards, which puts the newest entry
        // first. export_text goes the other way, oldest first.
        t.go_bottom();
        while (!t.eof() && static_cast<int>(data_array_.size()) < max_rows) {
            // The fields are joined as they come, without trimming, because their stored widths
            // keep the columns under the heading.
            if (n == 1) {
                data_array_.push_back(text::left(two_digit(s, t.date("er_date")) + " " + t.text("er_time") + " " +
                                                     t.text("er_user") + " " + t.text("er_resp") + " " +
                                                     t.text("er_emsg"),
                                                 row_width));
            } else {
                std::vector<std::string> lines = message_lines(t.text("w_msg"));
                data_array_.push_back(text::left(two_digit(s, t.date("w_date")) + " " + t.text("w_time") + " " +
                                                     t.text("w_user") + " " + t.text("w_ledger") + " " + lines[0],
                                                 row_width));
                // The limit is tested here as well, since one warning can add many rows and would
                // otherwise carry the list past max_rows. The 31 blanks are the width of date,
                // time, user and company with their separators (8+1+5+1+6+1+8+1), so further lines
                // start under the first line's text.
                for (size_t i = 1; i < lines.size() && static_cast<int>(data_array_.size()) < max_rows; ++i)
                    data_array_.push_back(text::left(std::string(31, ' ') + lines[i], row_width));
            }
            // Moving backwards, the walk ends at the beginning of the table, which the loop's own
            // eof test does not look for.
            if (!t.skip(-1) || t.bof()) break;
        }
        close_data(ctx(), code);
        list.set_rows(data_array_);
    } else {
        // The notice goes to the list only; data_array_ stays empty, so data_array() never returns
        // it as a log row.
        list.set_rows({n == 1 ? no_errors : no_warnings});
    }
    list.set_enabled(found);
    copy_btn.set_enabled(found);
    file.set_enabled(found);
    // Clearing needs the right to delete in the setup area as well as a table; reading, copying
    // and saving need only the table.
    clear.set_enabled(found && s.rights().may_delete(company::Area::setup));
    send_btn.set_enabled(found && s.program.internet);
}

// Builds the text for copy, save_file, view_file and the e-mail in send. It reads the tables again
// instead of using the list, so its entries are neither cut to row_width nor limited to max_rows.
std::string app_errorlog::export_text(int n) {
    Session& s = app();
    // This is whatever the edit box holds, so load_page(3) must have run before. With no log, that
    // is the "not found" notice.
    if (n == 3) return pages_[3].edit->value().text();
    std::string out;
    auto line = [&](const std::string& l) { out += l + crlf; };
    if (n == 1) {
        std::error_code ec;
        // Major and minor part of the HTML component's version, with two decimals.
        std::string major_minor;
        // Collects digits up to the second dot or the first other character. "8.0.6001" gives
        // "8.0" and is shown as "8.00"; a text that is no number is shown as "0.00".
        for (char ch : s.program.browser_version) {
            if (ch == '.' && major_minor.find('.') != std::string::npos) break;
            if (ch != '.' && (ch < '0' || ch > '9')) break;
            major_minor += ch;
        }
        auto version = Decimal::try_parse(major_minor);
        std::string browser = version ? version->to_string(2) : std::string("0.00");
        line("Velmorant Accounts current version " + s.program.version + "  " + two_digit(s, s.program.verdate));
        // Passing ec keeps an unreadable working folder from raising an exception, so the rest of
        // the export is still made.
        line("O/S: " + get_windows_version() + "   IE: " + browser + "   Working folder: " +
             fs::current_path(ec).string());
        line("");
    } else {
        line("Date      Time   User    Ledger    Program/Message");
        line("");
    }
    // Without the table the export still has its heading lines.
    if (!log_exists(n)) return out;
    const char* code = table_of(n);
    open_data(ctx(), code);
    db::Cursor& t = session().select(code);
    t.set_order(db::record_order);
    for (t.go_top(); !t.eof(); t.skip()) {
        if (n == 1) {
            line(two_digit(s, t.date("er_date")) + " " + t.text("er_time") + " " + t.trimmed("er_vern") + " " +
                 text::trim(t.text("er_user")) + " " + number_text(t.number("er_enum")) + " " +
                 text::trim(t.text("er_emsg")));
            line("Calling:" + text::trim(t.text("er_prg2")) + "(" + number_text(t.number("er_lne2")) +
                 ") ErrorIn:" + text::trim(t.text("er_prg1")) + "(" + number_text(t.number("er_line")) + ")");
            line("O/S: " + text::trim(t.text("er_winv")) + "  User: " + text::trim(t.text("er_sys0")));
        } else {
            // The program name is put before the message with a slash, and the slash is left out
            // when there is no name. The message keeps its own line breaks here, unlike in the
            // list.
            std::string prog = text::trim(t.text("w_prog"));
            line(two_digit(s, t.date("w_date")) + "  " + t.text("w_time") + "  " + t.text("w_user") + "  " +
                 t.text("w_ledger") + "  " + (prog.empty() ? std::string() : prog + "/") + text::trim(t.text("w_msg")));
        }
        line("");
    }
    close_data(ctx(), code);
    return out;
}

void app_errorlog::copy(int n) { app().ui().set_clipboard_text(export_text(n)); }

void app_errorlog::save_file(int n) {
    static const char* titles[] = {"Save Error Log file as....", "Save Warning Log file as....",
                                   "Save Install / Update Log file as...."};
    static const char* names[] = {"error.txt", "warning.txt", "install.txt"};
    std::string text = export_text(n);
    std::string path = app().ui().put_file("Text files (*.txt)", app().program.reptemp_path, names[n - 1], titles[n - 1]);
    // An empty path means that no file was chosen, so nothing is written.
    if (path.empty()) return;
    write_whole(path, text);
}

void app_errorlog::view_file(int n) {
    Session& s = app();
    fs::path dir = s.program.reptemp_path.empty() ? fs::temp_directory_path() : fs::path(s.program.reptemp_path);
    fs::create_directories(dir);
    // Six random bytes give twelve hex digits, so each view gets a file of its own and does not
    // overwrite one that is still open in another program. The file is not removed here.
    std::string path = (dir / ("log_" + sys::to_hex(sys::random_bytes(6)) + ".txt")).string();
    write_whole(path, export_text(n));
    s.ui().shell_open(path);
}

// Any answer but Yes leaves the log as it is. The reload afterwards shows what the table really
// holds, whether or not rows were removed.
void app_errorlog::clear_down(int n) {
    Session& s = app();
    const std::string what = n == 1 ? "error" : "warning";
    if (s.message_box("Are you sure you want to delete ALL " + what + " messages listed in the " + what + " log?  ",
                      "Confirm", forms::Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    clear_log(ctx(), table_of(n), n == 1 ? "Error" : "Warning");
    load_page(n);
}

void app_errorlog::send(int n) {
    Session& s = app();
    static const char* subjects[] = {"Error Log", "Warning Log", "Install/Update Log"};
    // By e-mail, the exported text becomes the body of a new message window. Via the web, only a
    // letter for the kind of log is passed on, not the text.
    if (sendmethod_ == 1) {
        std::string body = export_text(n);
        if (n == 3) body = text::trim(body);
        s.open("app_email", {Value(s.program.email_support), Value(""), Value(""), Value(subjects[n - 1]), Value(body)});
        return;
    }
    // Looks again instead of trusting the button's state, as the table or file may have gone since
    // the page was loaded.
    if (!log_exists(n)) {
        s.message_box("No file to send.    ", "No file sent", forms::Icon::Information);
        return;
    }
    static const char* kinds[] = {"E", "W", "I"};
    s.call("app_error_send", {Value(kinds[n - 1])});
}

void app_errorlog::choose_send_method() {
    const Value& v = send_method_->value();
    // An option group without a value counts as 2, the web, the same as on opening.
    sendmethod_ = v.is_null() ? 2 : static_cast<int>(v.integer());
    for (int n = 1; n <= 3; ++n)
        pages_[n].send->set_picture(sendmethod_ == 1 ? email_picture : web_picture);
}

void register_log_viewer_windows(forms::Registry& r) {
    declare_frame_tables();
    r.register_form_class<app_errorlog>("app_errorlog");
}

}  // namespace acc::frame
