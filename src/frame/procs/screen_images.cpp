// Saving, printing and opening form and screen images through the session's screen
// grabber, with the remembered folder of settings slot 214.
#include "frame/procs/screen_images.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "frame/procs/data_access.h"
#include "frame/session.h"
#include "frame/procs/settings.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace fs = std::filesystem;

namespace {

constexpr data::SettingSlot image_folder_slot = data::ac_st::screen_dump_folder;

// What differs between the two sorts of image; save_image, print_image and open_image are written
// once and take one of the two constants below.
struct Kind {
    bool form;
    const char* noun;        // "Form" / "Screen", the start of the messages
    const char* into;        // the folder dialog's text
};
constexpr Kind form_kind{true, "Form", "Save the form image into"};
constexpr Kind screen_kind{false, "Screen", "Save the screen image into"};

void failed(Session& s, const Kind& k, const char* what) {
    s.message_box(std::string(k.noun) + " image " + what + " failed  ", "Error", forms::Icon::Stop);
}

// The caption of the active window; empty when none is open.
std::string active_caption(Session& s) {
    forms::Form* f = s.get_form_object();
    return f ? f->caption() : std::string();
}

// A file-name stem unique on this workstation.
std::string unique_name_only() {
    // The statics live as long as the program, so two names made within one clock tick still
    // differ by the counter.
    static std::mt19937_64 gen{std::random_device{}()};
    static unsigned counter = 0;
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    char buf[64];
    // The masks keep the counter to 4 hex digits and the random part to 6. With "img" and at most
    // 16 digits of ticks the name has 29 characters at most, well inside the buffer.
    std::snprintf(buf, sizeof buf, "img%llx%04x%06llx", static_cast<unsigned long long>(ticks), ++counter & 0xffff,
                  static_cast<unsigned long long>(gen() & 0xffffff));
    return buf;
}

// Reads or writes slot 214 of the company settings in a data session of its own.
std::string remembered_folder(Session& s) {
    // A data session of its own leaves the work areas and record positions of the caller's session
    // alone.
    db::DataSession ds(s.environment());
    Ctx c{s, ds, "save_form_image"};
    std::string h = check_open(c, "ac_st");
    // Without the settings table the folder is simply empty, and the dialog starts from that.
    if (!ds.is_open("ac_st")) return {};
    db::Cursor& st = ds.get("ac_st");
    std::string folder = text::trim(read_setting(st, data::ac_st::screen_dump_folder));
    check_close(c, h);
    return folder;
}

void remember_folder(Session& s, const std::string& folder) {
    db::DataSession ds(s.environment());
    Ctx c{s, ds, "save_form_image"};
    std::string h = check_open(c, "ac_st");
    if (!ds.is_open("ac_st")) return;
    db::Cursor& st = ds.get("ac_st");
    int tries = 0;
    // The callback runs between attempts and lets window events through. Its 20th call returns
    // false, which ends the wait; the folder is then not remembered, but the image is still saved.
    if (st.go(image_folder_slot) && st.lock_record_wait([&] {
            s.process_events();
            return ++tries < 20;  // another user saving an image holds it briefly
        })) {
        st.replace("st_str", Value(folder));
        st.unlock_record();
    }
    check_close(c, h);
}

void save_image(Session& s, const Kind& k) {
    // The caption is read before the folder dialog opens, since the dialog could itself become the
    // active window.
    std::string caption = k.form ? active_caption(s) : s.program.caption;
    std::string start = remembered_folder(s);
    std::string folder = s.ui().get_folder(start, k.into);
    // No folder chosen ends the action without a message, and the remembered folder stays as it
    // was.
    if (folder.empty()) return;
    // The folder is stored as chosen, before its trailing slashes are cut and before the capture,
    // so it is remembered even when the capture then fails.
    remember_folder(s, folder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string file = folder + "/" + clean_string(caption);
    std::error_code ec;
    // With the error code given, exists does not throw; a folder that cannot be examined counts as
    // having no such file. A name already taken gets the current time in brackets, less the first
    // two characters of its text.
    if (fs::exists(file + ".jpg", ec)) file += " (" + s.now().ttos().substr(2) + ")";
    file += ".jpg";
    if (!k.form) std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the dialog leaves the screen
    if (screen_to_file(s, file, k.form))
        s.message_box(std::string(k.noun) + " image saved, filename: " + file, "Save completed",
                      forms::Icon::Information);
    else
        failed(s, k, "save");
}

void print_image(Session& s, const Kind& k) {
    // The empty file name is what makes screen_to_file print. Success gives no message here.
    if (!screen_to_file(s, {}, k.form)) failed(s, k, "print");
}

void open_image(Session& s, const Kind& k) {
    // The session's own temporary folder comes first, the system's only when none is set.
    fs::path dir = s.program.reptemp_path.empty() ? fs::temp_directory_path() : fs::path(s.program.reptemp_path);
    std::string file = (dir / (unique_name_only() + ".jpg")).string();
    // The file is not deleted here after it is handed over, as the viewer may still be reading it.
    if (screen_to_file(s, file, k.form))
        s.ui().shell_open(file);
    else
        failed(s, k, "open");
}

}  // namespace

bool screen_to_file(Session& s, const std::string& file, bool form) {
    if (!s.program.screen_grabber) return false;
    return file.empty() ? s.program.screen_grabber->grab_to_printer(form) : s.program.screen_grabber->grab_to_file(file, form);
}

std::string clean_string(std::string_view t) {
    // Slash, backslash, colon and dot are not among these, so a caption cannot name another folder
    // or bring its own extension: "a/b.c" becomes "abc".
    static constexpr std::string_view allowed = " !#$%&'()-@{}~^";
    std::string out;
    for (char ch : t) {
        // The ranges are plain ASCII, tested byte by byte, so every byte of an accented UTF-8
        // letter is dropped.
        bool keep = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                    allowed.find(ch) != std::string_view::npos;
        if (keep) out += ch;
    }
    // Trimming comes last because dropping characters can leave blanks at the ends: ": List"
    // becomes " List" and then "List".
    return text::trim(out);
}

void save_form_image(Session& s) { save_image(s, form_kind); }
void save_screen_image(Session& s) { save_image(s, screen_kind); }
void print_form_image(Session& s) { print_image(s, form_kind); }
void print_screen_image(Session& s) { print_image(s, screen_kind); }
void open_form_image(Session& s) { open_image(s, form_kind); }
void open_screen_image(Session& s) { open_image(s, screen_kind); }

namespace {
// Ties a menu name to its action, so that the test for a name and the running of it share one
// table.
struct ScreenImageProc {
    std::string_view name;
    void (*run)(Session&);
};
const ScreenImageProc* screen_image_proc(std::string_view name) {
    // The table is static, so the pointer returned stays valid after the call. Names must match
    // exactly, case included.
    static const ScreenImageProc procs[] = {{"save_form_image", save_form_image},   {"save_screen_image", save_screen_image},
                                            {"print_form_image", print_form_image}, {"print_screen_image", print_screen_image},
                                            {"open_form_image", open_form_image},   {"open_screen_image", open_screen_image}};
    for (const auto& p : procs)
        if (p.name == name) return &p;
    return nullptr;
}
}  // namespace

bool is_screen_image_procedure(std::string_view name) { return screen_image_proc(name) != nullptr; }

// True means the name is known, not that an image was made; a failed capture is reported to the
// user by the action itself.
bool run_screen_image_procedure(Session& s, std::string_view name) {
    const ScreenImageProc* p = screen_image_proc(name);
    if (p) p->run(s);
    return p != nullptr;
}

}  // namespace acc::frame
