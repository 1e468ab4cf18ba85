// The general settings window `setup_settings` (see general_settings.h).
#include "company/windows/general_settings.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "company/windows/company_details.h"
#include "access/rights.h"
#include "company/internal/general_settings_store.h"
#include "data/settings_slots.h"
#include "data/tables_company.h"
#include "frame/company/company_key.h"
#include "frame/procs/desktop_start.h"
#include "frame/report/report_delivery.h"
#include "frame/startup/company_open.h"
#include "frame/tools/network_report.h"
#include "frame/window/busy_bar.h"
#include "platform/db/session.h"
#include "platform/output/mail.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace fs = std::filesystem;

namespace {

// The columns fit together by these numbers: a label starts at 12 and is 176 wide, so it ends at
// 188, just short of the boxes at 190.
constexpr int page_w = 844, page_h = 500, label_w = 176, box_x = 190;

// The order is part of the stored data. The list position counted from 1 is the value kept for the
// email system, and email_system_check() and send_test() test for those positions, so a new system
// can only go at the end.
const char* const email_systems[] = {"Velmorant (Windows CDO)", "Velmorant (SMTP mail component)",
                                     "Velmorant (Outlook)", "Microsoft Outlook", "Windows Default"};
// Also tied to stored values by order, but kept from 0: "Check once a day" is list row 1 and
// stored as 0, "Never check" is row 7 and stored as 6.
const char* const version_checks[] = {"Check once a day",     "Check once a week", "Check once a fortnight",
                                      "Check once a month",   "Check once a quarter", "Check once a year",
                                      "Never check"};
// Stored as the list position from 1, so "LOGIN" is 3. The same position goes to
// smtp_auth_from_setting() for a test email, which ties this order to that function too.
const char* const auth_methods[] = {"Automatic", "NONE", "LOGIN", "PLAIN", "CRAM-MD5", "NTLM"};
using Input = setup_settings::Input;
// One row of the paths tab. The key ends up in the control names (path_pdf, chk_update_pdf), so it
// has to be unique among the rows.
struct SavePath {
    const char* key;
    const char* caption;
    data::SettingSlot slot;
    const char* prompt;
    Input path, update;  // the folder and its update-when-saving flag
};
// Runs parallel to paths_: row n here describes paths_[n], both when the controls are made and
// when entries() collects them. It needs at least as many rows as paths_ has, in the same order.
const SavePath save_paths[] = {
    {"pdf", "PDF files", data::ac_st::save_pdf_path, "Save PDF files to:", Input::path_pdf, Input::update_pdf},
    {"html", "HTML files", data::ac_st::save_html_path, "Save HTML files to:", Input::path_html, Input::update_html},
    {"csv", "CSV files", data::ac_st::save_csv_path, "Save CSV files to:", Input::path_csv, Input::update_csv},
    {"ascii", "ASCII text files", data::ac_st::save_text_path, "Save ASCII text files to:", Input::path_ascii,
     Input::update_ascii},
};

// A setting's or an input's whole number.
int number_of(const Value& v) { return static_cast<int>(amount_of(v, AmountText::whole).to_int64()); }

// The device list memo: 23-character entries (name 15, code 8), ended by 23 blanks.
std::string device_memo(const std::vector<std::pair<std::string, std::string>>& devices) {
    // Longer names and codes are cut and shorter ones padded, so entries stay at fixed offsets.
    // Two devices give 2 x 23 = 46 characters plus the 23 closing blanks, 69 in all; an empty list
    // gives the 23 blanks alone.
    std::string memo;
    for (const auto& [name, code] : devices)
        memo += text::pad_right(text::left(name, 15), 15) + text::pad_right(text::left(code, 8), 8);
    return memo + std::string(23, ' ');
}

}  // namespace

// Only builds the controls and connects their events; no setting is read until Load(). The events
// come last because their handlers are attached through the pointers that the tab sections fill
// in.
setup_settings::setup_settings()
    : Window("setup_settings"),
      pgf_(add<forms::PageFrame>("pgf")),
      cmd_ok_(add<forms::Button>("cmd_ok", "   OK   ")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "  Help  ")) {
    using I = Input;
    set_caption(caption_text);
    set_modal(true);
    set_width(page_w + 16);
    set_height(page_h + 100);
    pgf_.move(8, 8, page_w, page_h + 40);
    cmd_ok_.move(page_w - 330, page_h + 58, 100, 28);
    cmd_cancel_.move(page_w - 220, page_h + 58, 100, 28);
    cmd_help_.move(page_w - 110, page_h + 58, 100, 28);
    cmd_cancel_.set_cancel(true);

    // A caption, its box and a note beside the box, one row of the tab.
    auto row = [](forms::Page& p, int y, const std::string& name, const std::string& caption, int width,
                  const std::string& note = {}) -> forms::TextBox& {
        p.add<forms::Label>("lbl_" + name, caption).move(12, y, label_w, 20);
        auto& box = p.add<forms::TextBox>("txt_" + name);
        box.move(box_x, y, width, 22);
        if (!note.empty()) p.add<forms::Label>("lbl_" + name + "_note", note).move(box_x + width + 8, y, page_w - box_x - width - 24, 20);
        return box;
    };
    // Items are numbered from 1 in the order given, which makes an item's value equal to its list
    // position. Position 0 is left to mean that nothing is chosen.
    auto combo = [](forms::Page& p, int y, const std::string& name, const std::string& caption, int width,
                    std::initializer_list<const char*> items) -> forms::ComboBox& {
        p.add<forms::Label>("lbl_" + name, caption).move(12, y, label_w, 20);
        auto& c = p.add<forms::ComboBox>("cbo_" + name);
        c.move(box_x, y, width, 24);
        int n = 0;
        for (const char* i : items) c.add_item(i, Value(int64_t{++n}));
        return c;
    };
    // The control that shows a setting, held for the setting and by its own name.
    auto shows = [this](Input i, auto& control) -> decltype(control) {
        // The slot in inputs_ comes from the enumerator, and read_settings() reaches each control
        // through its Input. An Input listed there must therefore have been passed through here
        // first. The return type stays a reference, so callers can take the control's address with
        // its full type.
        inputs_[static_cast<size_t>(i)] = &control;
        return control;
    };

    // ---- Miscellaneous.
    forms::Page& misc = pgf_.add_page("page_misc", "Miscellaneous");
    misc_.txt_logo = &shows(I::logo, row(misc, 12, "logo", "Path && filename of logo", 400));
    misc_.txt_logo->set_max_length(100);
    misc_.cmd_browse_logo = &misc.add<forms::Button>("cmd_browse_logo", "  Browse");
    misc_.cmd_browse_logo->move(box_x + 408, 11, 90, 24);
    misc.add<forms::Label>("lbl_logo_size", "Logo (max: 225x225)").move(box_x + 506, 12, 140, 20);
    misc_.img_logo = &misc.add<forms::Image>("img_logo");
    misc_.img_logo->move(page_w - 130, 36, 110, 110);
    misc_.txt_lines = &shows(I::lines, row(misc, 44, "lines", "Reports lines per page", 50, "(size A4, usually 60)"));
    misc_.txt_lines_a3 =
        &shows(I::lines_a3, row(misc, 76, "lines_a3", "Reports lines per page", 50, "(size A3, usually 85, mainly for PDF)"));
    misc_.txt_offset =
        &shows(I::offset, row(misc, 108, "offset", "New form offset ", 50, "(in screen pixels, usually 0 or 20)"));
    // Gives the number boxes a numeric value before any setting has been loaded.
    for (forms::TextBox* b : {misc_.txt_lines, misc_.txt_lines_a3, misc_.txt_offset}) b->set_value(Value(int64_t{0}));
    misc_.txt_url = &shows(I::url, row(misc, 140, "url", "Background web URL", 440));
    misc_.txt_url->set_max_length(100);
    misc_.txt_dump = &shows(I::dump, row(misc, 172, "dump", "Screen dump folder", 400));
    misc_.txt_dump->set_max_length(100);
    misc_.cmd_browse_dump = &misc.add<forms::Button>("cmd_browse_dump", "  Browse");
    misc_.cmd_browse_dump->move(box_x + 408, 171, 90, 24);
    misc_.txt_lock_time = &shows(I::lock_time, row(misc, 204, "lock_time", "Record lock time out", 50,
                                                   "(in hours, applies to all companies/organizations)"));
    misc_.txt_lock_time->set_value(Value(int64_t{0}));
    misc_.cbo_version = &shows(I::version, combo(misc, 236, "version", "Software version check", 220, {}));
    // The 7 is the length of version_checks and has to change with it. The email system and
    // authorization lists below are filled the same way, with 5 and 6.
    for (int i = 0; i < 7; ++i) misc_.cbo_version->add_item(version_checks[i], Value(int64_t{i + 1}));
    misc_.txt_keep = &shows(I::keep, row(misc, 268, "keep", "Keep accounts for", 50,
                                         "(minimum years an account with transactions is kept)"));
    misc_.txt_keep->set_value(Value(int64_t{0}));
    // Left empty here, since its items are the session's report devices. read_settings() adds them
    // before it selects one.
    misc_.cbo_output = &shows(I::output, combo(misc, 300, "output", "Default output for docs", 220, {}));
    // Not passed through shows(), because it has no Input and no stored setting. read_settings()
    // sets it from the desktop's own entry and ok() writes it back; row 2 means run.
    misc_.cbo_startup = &combo(misc, 332, "startup", "On desktop start up", 300,
                               {"Do not run Velmorant Accounts", "Run Velmorant Accounts automatically"});
    misc.add<forms::Label>("lbl_startup_note", "(applies to this user on this computer only)").move(box_x + 308, 332, 320, 20);
    // Load() hides this line when the session has internet access.
    misc_.lbl_internet = &misc.add<forms::Label>(
        "lbl_internet", "Currently there is no internet access.  There will be no web access or email.");
    misc_.lbl_internet->move(12, 372, page_w - 40, 20);

    // ---- Email.
    forms::Page& mail = pgf_.add_page("page_email", "Email");
    mail_.cbo_system = &shows(I::system, combo(mail, 12, "system", "Email System to Use", 300, {}));
    for (int i = 0; i < 5; ++i) mail_.cbo_system->add_item(email_systems[i], Value(int64_t{i + 1}));
    mail_.txt_host = &shows(I::host, row(mail, 44, "host", "Email: SMTP Host", 360, "(required to send email)"));
    mail_.txt_login = &shows(I::login, row(mail, 76, "login", "SMTP Login Name", 360, "(not always required)"));
    mail_.txt_password =
        &shows(I::password, row(mail, 108, "password", "SMTP Login Password", 360, "(not always required)"));
    for (forms::TextBox* b : {mail_.txt_host, mail_.txt_login, mail_.txt_password}) b->set_max_length(100);
    mail_.txt_password->set_password(true);
    mail_.txt_port = &shows(I::port, row(mail, 140, "port", "SMTP Port Number", 70,
                                         "(usually 25, or 465 if SSL enabled, or 587 if TLS enabled)"));
    mail_.txt_port->set_value(Value(int64_t{0}));
    // Row 2 is "Enable". SSL and TLS are stored from 0, so "Not Required" is kept as 0 and
    // "Enable" as 1, while the email save choice below is stored as its row number, 1 or 2.
    mail_.cbo_ssl = &shows(I::ssl, combo(mail, 172, "ssl", "SMTP SSL", 160, {"Not Required", "Enable"}));
    mail_.cbo_tls = &shows(I::tls, combo(mail, 204, "tls", "SMTP TLS", 160, {"Not Required", "Enable"}));
    mail_.cbo_auth = &shows(I::auth, combo(mail, 236, "auth", "SMTP Authorization", 160, {}));
    for (int i = 0; i < 6; ++i) mail_.cbo_auth->add_item(auth_methods[i], Value(int64_t{i + 1}));
    mail_.cbo_save =
        &shows(I::save_mail, combo(mail, 268, "save", "Default Email Save", 160, {"Save Email", "Don't Save Email"}));
    mail_.chk_include = &mail.add<forms::CheckBox>("chk_include", "Include SMTP host and port details");
    mail_.chk_include->move(12, 304, 400, 20);
    mail_.cmd_check = &mail.add<forms::Button>("cmd_check", "Check Email System");
    mail_.cmd_check->move(12, 336, 170, 28);
    mail.add<forms::Label>("lbl_check_note", "This will check to see if the selected email system should work on THIS computer.")
        .move(box_x + 4, 340, page_w - box_x - 24, 20);
    mail_.cmd_test = &mail.add<forms::Button>("cmd_test", "   Send Test Email   ");
    mail_.cmd_test->move(12, 372, 170, 28);
    mail.add<forms::Label>("lbl_test_note", "This will send a test email using address below").move(box_x + 4, 376, 400, 20);
    mail_.txt_test_address = &shows(I::test_address, row(mail, 410, "test_address", "Test email address", 440));
    mail_.txt_test_address->set_max_length(90);

    // ---- Output devices.
    forms::Page& dev = pgf_.add_page("page_devices", "Output Devices");
    dev.add<forms::Label>("lbl_std", "Standard device types").move(12, 12, 260, 20);
    dev_.lst_std = &dev.add<forms::ListBox>("lst_std");
    dev_.lst_std->move(12, 36, 260, 300);
    dev.add<forms::Label>("lbl_sel", "Selected device types").move(300, 12, 260, 20);
    // Only the selected list is a setting. The standard list beside it is filled from the session
    // and is never stored.
    dev_.lst_sel = &shows(I::devices, dev.add<forms::ListBox>("lst_sel"));
    dev_.lst_sel->move(300, 36, 260, 300);
    dev_.cmd_copy_all = &dev.add<forms::Button>("cmd_copy_all", "Copy all/remaining devices to the selected device list");
    dev_.cmd_copy_all->move(12, 348, 548, 28);
    dev_.cmd_remove_all = &dev.add<forms::Button>("cmd_remove_all", "Remove all devices from the selected device list");
    dev_.cmd_remove_all->move(12, 384, 548, 28);
    dev.add<forms::Label>("lbl_dev_note1", "Left click: copy to the end / remove.").move(580, 36, 250, 20);
    dev.add<forms::Label>("lbl_dev_note2", "Right click: copy to the start / move down.").move(580, 60, 250, 20);

    // ---- Save file default paths.
    forms::Page& paths = pgf_.add_page("page_paths", "Save File Default Paths");
    int y = 12;
    // Each file type takes 64 pixels: the path on one line and its check box 28 below. Four rows
    // start at 12, 76, 140 and 204, which leaves y at 268 and puts the closing note at 276.
    for (size_t n = 0; n < paths_.size(); ++n) {
        const SavePath& p = save_paths[n];
        PathRow& r = paths_[n];
        r.txt_path = &shows(p.path, row(paths, y, std::string("path_") + p.key, p.caption, 420));
        r.cmd_browse = &paths.add<forms::Button>(std::string("cmd_browse_") + p.key, " Browse");
        r.cmd_browse->move(box_x + 428, y - 1, 90, 24);
        r.chk_update = &shows(p.update, paths.add<forms::CheckBox>(std::string("chk_update_") + p.key,
                                                                   "Update if path changed when saving a file"));
        r.chk_update->move(box_x, y + 28, 400, 20);
        y += 64;
    }
    paths.add<forms::Label>("lbl_paths_note", "These paths apply to the currently selected company/organization only.")
        .move(12, y + 8, page_w - 40, 20);

    // ---- Networking.
    forms::Page& net = pgf_.add_page("page_network", "Networking");
    net.add<forms::Label>("lbl_net1", "Two workstations can see different states of the shared data and index files when")
        .move(12, 12, page_w - 40, 20);
    net.add<forms::Label>("lbl_net2", "the network file system caches file information, 'not found' answers or folder")
        .move(12, 36, page_w - 40, 20);
    net.add<forms::Label>("lbl_net3", "listings.  The mount of the data folder needs acregmax=0, lookupcache=none (or")
        .move(12, 60, page_w - 40, 20);
    net.add<forms::Label>("lbl_net4", "positive) and acdirmax=0 (or noac) on every computer.  Check them below.")
        .move(12, 84, page_w - 40, 20);
    cmd_registry_ = &net.add<forms::Button>("cmd_registry", "    Check Network Settings");
    cmd_registry_->move(12, 120, 260, 28);

    // ---- Events.
    misc_.txt_logo->on_valid = [this] { return check_logo() || true; };
    // The handler returns true whatever the check finds. A bad value stays in the box, marked
    // through set_wrong(), and entries() decides what is stored in its place.
    misc_.txt_lines->on_valid = [this] { return check_lines(*misc_.txt_lines) || true; };
    misc_.txt_lines_a3->on_valid = [this] { return check_lines(*misc_.txt_lines_a3) || true; };
    // The shared tail of the number checks: mark or unmark the box, and explain only when it is
    // bad. It is a local of the constructor, so the handlers below capture it by value; a
    // reference would dangle once the constructor returns.
    auto marked = [this](forms::TextBox& box, bool bad, const char* message) {
        set_wrong(box, bad);
        if (bad) app().message_box(message, "Invalid input", forms::Icon::Exclamation);
        return true;
    };
    misc_.txt_offset->on_valid = [this, marked] {
        auto& b = *misc_.txt_offset;
        return marked(b, number_of(b.value()) < 0, "You can't have a new form offset that is a negative value.  ");
    };
    misc_.txt_lock_time->on_valid = [this, marked] {
        auto& b = *misc_.txt_lock_time;
        // Zero is refused as well, unlike the offset and the years, where only negative values are
        // bad. entries() applies the same limit by storing at least 1.
        return marked(b, number_of(b.value()) < 1, "Record lock time out can not be less than 1 hour.  ");
    };
    misc_.txt_keep->on_valid = [this, marked] {
        auto& b = *misc_.txt_keep;
        return marked(b, number_of(b.value()) < 0,
                      "The minimum time period for keeping accounts can not be less than zero years.  ");
    };
    misc_.txt_dump->on_valid = [this] {
        check_folder(*misc_.txt_dump, "Folder for screen dump does not exist?  ");
        return true;
    };
    misc_.cmd_browse_logo->on_click = [this] {
        std::string f = app().ui().get_file("Images (*.bmp *.gif *.jpeg *.jpg *.png)", "", "Locate image for your logo");
        // An empty name means that no file was picked, so the current logo stays. The other browse
        // buttons follow the same rule.
        if (f.empty()) return;
        misc_.txt_logo->set_value(Value(f));
        // Called directly after the value is set, to refresh the picture and the mark for the new
        // file.
        check_logo();
    };
    misc_.cmd_browse_dump->on_click = [this] {
        std::string f = app().ui().get_folder("/", "Locate folder to use for screen dumps");
        if (f.empty()) return;
        auto& b = *misc_.txt_dump;
        b.set_value(Value(f));
        check_folder(b, "Folder for screen dump does not exist?  ");
    };
    mail_.cbo_system->on_interactive_change = [this] { email_system_check(); };
    // Runs on each change as well as on leaving the box, so the test button follows the address
    // while it is being typed.
    mail_.txt_test_address->on_interactive_change = [this] { test_rule(); };
    mail_.txt_test_address->on_valid = [this] {
        test_rule();
        return true;
    };
    mail_.txt_port->on_valid = [this] {
        auto& b = *mail_.txt_port;
        bool bad = number_of(b.value()) < 0;
        set_wrong(b, bad);
        if (bad) app().message_box("You can not have a nagative port value.  ", "Invalid input", forms::Icon::Stop);
        return true;
    };
    mail_.cmd_check->on_click = [this] {
        // The program's own SMTP sender is the one system that works here: it needs a host.
        int system = mail_.cbo_system->list_index();
        // Both SMTP choices need a host that is more than blanks; for the other systems the result
        // is negative whatever is typed.
        bool ok = (system == 1 || system == 2) && !text::trim(mail_.txt_host->value().text()).empty();
        if (ok)
            app().message_box("Connection to the selected email system can be established.  ", "Success",
                              forms::Icon::Information);
        else
            app().message_box("Connection to the selected email system can not be established.  ", "Connection failed",
                              forms::Icon::Information);
    };
    mail_.cmd_test->on_click = [this] { send_test(); };
    dev_.lst_std->on_click = [this] {
        int n = dev_.lst_std->list_index();
        // List positions count from 1 and the vector from 0, so row n is std_devices_[n - 1]. A
        // click with no row chosen gives 0 and is dropped here, and no more than 50 devices can be
        // selected.
        if (n < 1 || n > static_cast<int>(std_devices_.size()) || selected_.size() >= 50) return;
        // Devices are the same when their codes match; names are not compared. This keeps each
        // code from being added twice.
        if (std::any_of(selected_.begin(), selected_.end(), [&](auto& s) { return s.second == std_devices_[n - 1].second; }))
            return;  // shown disabled
        selected_.push_back(std_devices_[n - 1]);
        show_devices();
    };
    dev_.lst_std->on_right_click = [this] {
        int n = dev_.lst_std->list_index();
        if (n < 1 || n > static_cast<int>(std_devices_.size()) || selected_.size() >= 50) return;
        if (std::any_of(selected_.begin(), selected_.end(), [&](auto& s) { return s.second == std_devices_[n - 1].second; }))
            return;
        // Same limits as the left click, but the device goes in front, and the ones already
        // selected move down one place.
        selected_.insert(selected_.begin(), std_devices_[n - 1]);
        show_devices();
    };
    dev_.lst_sel->on_click = [this] {
        int n = dev_.lst_sel->list_index();
        // The selected list is drawn row for row from selected_, so the row number gives the
        // element to erase.
        if (n < 1 || n > static_cast<int>(selected_.size())) return;
        selected_.erase(selected_.begin() + (n - 1));
        show_devices();
    };
    dev_.lst_sel->on_right_click = [this] {
        auto& l = *dev_.lst_sel;
        int n = l.list_index();
        if (n < 1 || n >= static_cast<int>(selected_.size())) return;  // the last one stays
        // With n = 2, the second and third devices change places.
        std::swap(selected_[n - 1], selected_[n]);
        show_devices();
        // Moves the highlight along with the device, so repeated right clicks carry it further
        // down. This has to follow show_devices(), which replaces the rows.
        l.set_list_index(n + 1);
    };
    dev_.cmd_copy_all->on_click = [this] {
        // Adds the devices not yet selected, in their standard order, behind those already there.
        // It stops adding once 50 are selected.
        for (const auto& dv : std_devices_)
            if (selected_.size() < 50 &&
                std::none_of(selected_.begin(), selected_.end(), [&](auto& s) { return s.second == dv.second; }))
                selected_.push_back(dv);
        show_devices();
    };
    dev_.cmd_remove_all->on_click = [this] {
        selected_.clear();
        show_devices();
    };
    for (size_t n = 0; n < paths_.size(); ++n) {
        // The prompt is copied into the browse handler because this string ends with the loop
        // pass. The box is captured by reference, which binds to the control itself and not to the
        // local name, so it stays valid as long as the control does.
        std::string prompt = save_paths[n].prompt;
        forms::TextBox& box = *paths_[n].txt_path;
        box.on_valid = [this, &box] {
            // Without a message the check only colours the box. A folder that is missing on this
            // computer is shown but not announced.
            check_folder(box, nullptr);
            return true;
        };
        paths_[n].cmd_browse->on_click = [this, &box, prompt] {
            // The folder dialog starts from the path now in the box.
            std::string f = app().ui().get_folder(text::trim(box.value().text()), prompt);
            if (f.empty()) return;
            box.set_value(Value(f));
            check_folder(box, nullptr);
        };
    }
    cmd_registry_->on_click = [this] {
        app().message_box(frame::network_registry_settings(app()), "Value of network settings", forms::Icon::Information);
    };
    cmd_ok_.on_click = [this] { ok(); };
    // Closes without going through ok(), so nothing typed is stored and the start-up entry is left
    // alone.
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

// The mark has two halves that must change together: membership in wrong_, which entries() relies
// on when it decides what to store, and the colour the user sees. Marking a control twice does no
// harm, and clearing one that was not marked does nothing.
void setup_settings::set_wrong(forms::Control& c, bool bad) {
    if (bad)
        wrong_.insert(&c);
    else
        wrong_.erase(&c);
    c.set_back_colour(bad ? std::optional<forms::Colour>(frame::mandatory_colour) : std::nullopt);
}

// The steps depend on each other. The tables must be open before the key is fetched, and both key_
// and view_only_ must be set before read_settings(), which uses them to open the sealed values and
// to blank them.
bool setup_settings::Load() {
    frame::setup(*this);
    frame::Session& s = app();
    // A table that does not exist is passed over. Later code therefore asks is_open() before it
    // touches one, and falls back to empty values.
    for (const char* t : {"ac_st", "sys_st", "sys_co"})
        if (frame::has_table(s, t)) frame::open_data(ctx(), t);
    view_only_ = s.rights().view_only(Area::setup);
    if (view_only_) {
        set_caption(std::string(caption_text) + "  (VIEW ONLY)");
        misc_.cmd_browse_logo->set_enabled(false);
        misc_.cmd_browse_dump->set_enabled(false);
    }
    misc_.lbl_internet->set_visible(!s.program.internet);
    // The key for the sealed SMTP settings comes from the system path together with a text kept in
    // the company's own table. If no key can be had, key_ is left unset and sealed settings that
    // hold something are shown as blank.
    if (session().is_open("ac_st")) {
        db::Cursor& st = session().get("ac_st");
        if (auto k = frame::open_company_data_key(s.program.system_path,
                                                  st.go(data::ac_st::company_data_key) ? st.text("st_str") : std::string()))
            key_ = std::vector<unsigned char>(k->begin(), k->end());
    }
    read_settings();
    return true;
}

// email_system_check() works from the selected row, so it belongs after Load() has filled the
// lists. It shows a message straight away if the stored email system matches no row.
bool setup_settings::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    email_system_check();
    return true;
}

// Closes the tables Load() opened; the is_open() test covers those it passed over.
void setup_settings::Unload() {
    frame::update_form_data(*this);
    for (const char* t : {"ac_st", "sys_st", "sys_co"})
        if (session().is_open(t)) frame::close_data(ctx(), t);
}

// Reads every setting into its control and keeps what it read, for the save.
void setup_settings::read_settings() {
    // Most values come from numbered records through the table of definitions below. The logo
    // comes from the company's own row, and the start-up choice from the desktop. The device lists
    // are drawn last, once both of them are complete.
    frame::Session& s = app();
    using I = Input;
    // Where one input is stored: the table, the record number and field, and whether the text is
    // encrypted with the company key.
    struct Def {
        Input input;
        const char* table;
        data::SettingSlot slot;
        bool sealed;
    };
    // A save path and its update flag share one record: the folder is in the slot's own field and
    // the flag in st_num of the same number. Results are filed by Input, so the order of the rows
    // does not matter.
    const Def defs[] = {
        {I::lines, "ac_st", data::ac_st::lines_per_page, false},
        {I::url, "ac_st", {204, data::SlotField::st_str}, false},
        {I::host, "ac_st", data::ac_st::smtp_host, true},
        {I::login, "ac_st", data::ac_st::smtp_name, true},
        {I::offset, "ac_st", data::ac_st::form_offset, false},
        {I::port, "ac_st", data::ac_st::smtp_port, false},
        {I::lines_a3, "ac_st", data::ac_st::wide_lines_per_page, false},
        {I::password, "ac_st", data::ac_st::smtp_password, true},
        {I::dump, "ac_st", data::ac_st::screen_dump_folder, false},
        {I::ssl, "ac_st", data::ac_st::smtp_ssl, false},
        {I::save_mail, "ac_st", {218, data::SlotField::st_num}, false},
        {I::system, "ac_st", data::ac_st::email_system, false},
        {I::output, "ac_st", data::ac_st::document_device, false},
        {I::test_address, "ac_st", data::ac_st::test_email_address, false},
        {I::keep, "ac_st", data::ac_st::keep_years, false},
        {I::tls, "ac_st", data::ac_st::smtp_tls, false},
        {I::auth, "ac_st", data::ac_st::smtp_auth, false},
        {I::path_pdf, "ac_st", data::ac_st::save_pdf_path, false},
        {I::update_pdf, "ac_st", {data::ac_st::save_pdf_path.number, data::SlotField::st_num}, false},
        {I::path_html, "ac_st", data::ac_st::save_html_path, false},
        {I::update_html, "ac_st", {data::ac_st::save_html_path.number, data::SlotField::st_num}, false},
        {I::path_csv, "ac_st", data::ac_st::save_csv_path, false},
        {I::update_csv, "ac_st", {data::ac_st::save_csv_path.number, data::SlotField::st_num}, false},
        {I::path_ascii, "ac_st", data::ac_st::save_text_path, false},
        {I::update_ascii, "ac_st", {data::ac_st::save_text_path.number, data::SlotField::st_num}, false},
        {I::lock_time, "sys_st", data::sys_st::record_lock_time, false},
        {I::version, "sys_st", data::sys_st::version_check, false},
        {I::devices, "sys_st", data::sys_st::device_list, false},
    };
    auto& output = *misc_.cbo_output;
    // Must run before the loop below, which finds the stored output device by looking up its code
    // among these items. The item value is the device code, not the row number. Devices count from
    // 1 here.
    for (int i = 1; i <= s.report.device_top; ++i) output.add_item(frame::report_type_name(s, i), Value(frame::report_device_code(s, i)));
    for (const Def& d : defs) {
        Setting st{d.table, d.slot.number, std::string(d.slot.field_name()), d.sealed, Value()};
        // The record is reached by its number. A closed table or a missing record takes the other
        // branch and yields a zero or an empty text, according to the field.
        if (session().is_open(d.table) && session().get(d.table).go(d.slot.number)) {
            st.read = session().get(d.table).get(st.field);
            if (d.sealed) {
                // An empty stored text counts as an empty secret and needs no key. Anything else
                // needs key_, and becomes blank when there is no key or it cannot be opened.
                std::string sealed = text::trim(st.read.text());
                std::optional<std::string> plain =
                    sealed.empty() ? std::optional<std::string>("")
                                   : (key_ ? sys::open_secret(sys::Bytes(key_->begin(), key_->end()), sealed) : std::nullopt);
                st.read = Value(plain.value_or(""));
            }
        } else {
            st.read = st.field == "st_num" ? Value(Decimal(0)) : Value(std::string());
        }
        // Filed before the value is adapted to its control, so settings_ keeps the value as read,
        // with sealed texts already opened. ok() hands this to the save along with the new
        // entries.
        settings_[static_cast<size_t>(d.input)] = st;
        forms::Control& c = input(d.input);
        const Value& v = st.read;
        // The kind of control decides how the value is shown. The cast is valid because the kind
        // has just been tested.
        if (c.kind() == forms::ControlKind::ComboBox) {
            auto& cb = static_cast<forms::ComboBox&>(c);
            int n = number_of(v);
            // These three are stored from 0 while list rows count from 1. A stored version check
            // of 3 becomes row 4, "Check once a month", and entries() takes the 1 off again.
            if (d.input == I::ssl || d.input == I::tls || d.input == I::version) ++n;
            // The output device is stored as a code, so its row has to be looked up. A blank code
            // selects the first device.
            if (d.input == I::output) n = text::trim(v.text()).empty() ? 1 : cb.index_of(Value(text::trim(v.text())));
            // A number outside the list selects nothing. If it is left like that, entries() stores
            // the first choice.
            cb.set_list_index(n >= 1 && n <= static_cast<int>(cb.items().size()) ? n : 0);
        } else if (c.kind() == forms::ControlKind::CheckBox) {
            c.set_value(Value(number_of(v) != 0));
        } else if (c.kind() == forms::ControlKind::ListBox) {
            // Only fills selected_; the rows appear when show_devices() runs at the end.
            for (const auto& [name, code] : frame::parse_device_list(v.text())) selected_.push_back({name, code});
        } else if (st.field == "st_num") {
            c.set_value(Value(int64_t{number_of(v)}));
        } else {
            // A view-only user gets blanks in place of the sealed values. Those blanks cannot
            // reach the tables, because ok() leaves before saving for such a user.
            c.set_value(Value(d.sealed && view_only_ ? std::string() : text::trim(v.text())));
        }
    }
    // A view-only user sees none of the SMTP secrets and sends no test.
    if (view_only_)
        for (forms::TextBox* c : {mail_.txt_host, mail_.txt_login, mail_.txt_password}) c->set_enabled(false);
    // Marks missing folders without a message, so opening the window is not held up by one box
    // after another. The dump folder and the logo below are treated alike.
    for (const PathRow& r : paths_) check_folder(*r.txt_path, nullptr);
    auto& dump = *misc_.txt_dump;
    if (!text::trim(dump.value().text()).empty() && !fs::is_directory(text::trim(dump.value().text())))
        set_wrong(dump, true);
    // The company logo.
    Setting logo{"sys_co", 0, "co_logo_f", false, Value(std::string())};
    // Here slot carries the row's record number instead of a setting number. It stays 0 when the
    // table is closed or the company is not found.
    if (session().is_open("sys_co")) {
        db::Cursor& co = session().get("sys_co");
        // The seek works on the current order, so the order is set first. The company code is
        // padded to 8 characters for the exact match: a 3-character code is followed by 5 blanks.
        co.set_order(data::sys_co::by_company);
        if (co.seek_exact(text::pad_right(text::trim(s.company().app_ledger), 8))) {
            logo.slot = static_cast<int>(co.recno());
            logo.read = Value(co.trimmed("co_logo_f"));
        }
    }
    settings_[static_cast<size_t>(Input::logo)] = logo;
    misc_.txt_logo->set_value(logo.read);
    // Does the work of check_logo() without its message, which would otherwise come up while the
    // window is loading.
    if (!logo.read.text().empty()) {
        if (fs::is_regular_file(logo.read.text())) misc_.img_logo->set_picture(logo.read.text());
        else set_wrong(*misc_.txt_logo, true);
    }
    // Start with the desktop session (kept by the desktop, not in a table: OK writes it itself).
    misc_.cbo_startup->set_list_index(frame::get_windows_startup(autostart_name).empty() ? 1 : 2);
    // The standard devices (the session's lists are made when a report is first output:
    // made here when none has been yet).
    if (s.report.std_top == 0) frame::report_std_setup(s);
    // Bounded both by the session's count and by the size of the array, and counted from 0, unlike
    // the document devices above.
    for (int i = 0; i < s.report.std_top && i < static_cast<int>(s.report.std_type.size()); ++i)
        std_devices_.push_back({s.report.std_type[i], s.report.std_dev[i]});
    show_devices();
}

// Redraws both lists from std_devices_ and selected_, which hold the real state. Any change to
// selected_ has to be followed by this call, or the rows and the positions the click handlers use
// would no longer agree.
void setup_settings::show_devices() {
    std::vector<std::string> rows;
    for (const auto& [name, code] : std_devices_) {
        bool used = std::any_of(selected_.begin(), selected_.end(), [&](auto& d) { return d.second == code; });
        // Names are padded to 15 characters so that the "(selected)" notes start at the same
        // character.
        rows.push_back(text::pad_right(name, 15) + (used ? "  (selected)" : ""));
    }
    dev_.lst_std->set_rows(rows);
    rows.clear();
    for (const auto& d : selected_) rows.push_back(d.first);
    dev_.lst_sel->set_rows(rows);
}

// The e-mail system decides which details may be typed.
void setup_settings::email_system_check() {
    using Controls = std::initializer_list<forms::Control*>;
    const Mail& e = mail_;
    // Everything is locked first and then opened according to the system chosen, so nothing stays
    // open from an earlier choice.
    for (forms::Control* c : Controls{e.txt_host, e.txt_login, e.txt_password, e.txt_port, e.cbo_ssl, e.cbo_tls,
                                      e.cbo_auth, e.txt_test_address})
        c->set_read_only(true);
    for (forms::Control* c : Controls{e.cmd_check, e.cmd_test, e.chk_include}) c->set_enabled(false);
    auto& system = *e.cbo_system;
    set_wrong(system, false);
    int n = system.list_index();
    // With no system chosen, the details stay locked and the buttons disabled until a row is
    // picked, which runs this check again.
    if (n == 0) {
        set_wrong(system, true);
        app().message_box("You need to specify the email system to use.  ", "Invalid input", forms::Icon::Exclamation);
        return;
    }
    if (n == 1 || n == 2) {
        for (forms::Control* c : Controls{e.txt_host, e.txt_login, e.txt_password, e.txt_port, e.cbo_ssl})
            c->set_read_only(false);
        // TLS and the authorization method can be changed for the second system only. Both SMTP
        // systems share host, login, password, port and SSL.
        if (n == 2) {
            e.cbo_tls->set_read_only(false);
            e.cbo_auth->set_read_only(false);
        }
        e.chk_include->set_enabled(true);
    }
    // Zero has already returned, so this covers systems 1 to 3. For 4 and 5 the details, the check
    // and the test stay closed.
    if (n <= 3) {
        e.cmd_check->set_enabled(true);
        e.txt_test_address->set_read_only(false);
        // Must come after the address box is opened, because test_rule() keeps the button disabled
        // while that box is read-only.
        test_rule();
    }
}

// The test button needs three things at once: a user who may change settings, an address box open
// for typing, and a valid address in it.
void setup_settings::test_rule() {
    auto& address = *mail_.txt_test_address;
    mail_.cmd_test->set_enabled(!view_only_ && !address.read_only() && valid_email(text::trim(address.value().text())));
}

// The limit itself passes: 10 is accepted and 9 is marked. The result is true when the value is
// good.
bool setup_settings::check_lines(forms::TextBox& box) {
    bool bad = number_of(box.value()) < 10;
    set_wrong(box, bad);
    if (bad)
        app().message_box("The number of report lines is invalid, you can't have less than 10.  ", "Invalid input",
                          forms::Icon::Exclamation);
    return !bad;
}

// A blank path is good and means no folder is set. A null message gives a silent check that only
// marks the box.
bool setup_settings::check_folder(forms::TextBox& box, const char* message) {
    std::string f = text::trim(box.value().text());
    bool bad = !f.empty() && !fs::is_directory(f);
    set_wrong(box, bad);
    if (bad && message) app().message_box(message, "Invalid input", forms::Icon::Exclamation);
    return !bad;
}

bool setup_settings::check_logo() {
    auto& box = *misc_.txt_logo;
    auto& img = *misc_.img_logo;
    std::string f = text::trim(box.value().text());
    set_wrong(box, false);
    // The mark and the old picture are cleared before anything is tested, so an emptied box or a
    // missing file does not leave the previous logo on show.
    img.set_picture("");
    if (f.empty()) return true;
    if (fs::is_regular_file(f)) {
        img.set_picture(f);
        return true;
    }
    set_wrong(box, true);
    app().message_box("Image file for logo does not exist?  ", "Invalid input", forms::Icon::Exclamation);
    return false;
}

// The test e-mail with the details as typed, through the session's mail service.
void setup_settings::send_test() {
    // Works from what is in the boxes now, so details can be tried before they are saved; nothing
    // is stored here.
    frame::Session& s = app();
    if (view_only_) return;
    auto txt = [](const forms::TextBox* b) { return text::trim(b->value().text()); };
    int system = mail_.cbo_system->list_index();
    output::SmtpSettings smtp;
    smtp.host = txt(mail_.txt_host);
    smtp.login = txt(mail_.txt_login);
    // Taken as typed, without trimming, since blanks can be part of a password. entries() does the
    // same, so the test and the stored value agree.
    smtp.password = mail_.txt_password->value().text();
    smtp.port = std::max(0, number_of(mail_.txt_port->value()));
    // Row 2 is "Enable"; both "Not Required" and no choice at all leave the option off.
    smtp.ssl = mail_.cbo_ssl->list_index() == 2;
    smtp.starttls = mail_.cbo_tls->list_index() == 2;
    smtp.auth = output::smtp_auth_from_setting(mail_.cbo_auth->list_index());
    // List rows count from 1, so row 3 reads element 2. The range test keeps row 0, nothing
    // chosen, from reading in front of the array.
    std::string body = "Email System: " + std::string(system >= 1 && system <= 5 ? email_systems[system - 1] : "") +
                       "<br>This is a test.<br>";
    // The details name the server only: no login name, password or their lengths.
    if (mail_.chk_include->checked() && (system == 1 || system == 2))
        body += "SMTP Host: " + smtp.host + "<br>SMTP Port: " + std::to_string(smtp.port) + "<br>SMTP SSL: " +
                (smtp.ssl ? "Enable" : "Not Required") + "<br><br>";
    output::MailMessage m;
    m.from_name = text::trim(s.user.name);
    // A user without an email address of their own sends from the SMTP login name.
    m.from_address = text::trim(s.user.email).empty() ? smtp.login : text::trim(s.user.email);
    m.to = {txt(mail_.txt_test_address)};
    m.subject = "Test Email";
    m.html_body = body;
    // The local shared pointer keeps the service alive for the whole send. When the session has
    // none, one is made for this message alone.
    std::shared_ptr<output::MailService> mail = s.program.mail_service;
    if (!mail) mail = std::make_shared<output::SmtpMailService>();
    s.open("app_busy", {Value("Sending email....")});
    // Without a host nothing is sent, and a failed result is made up instead, so both cases end in
    // the same message below. The busy window is released before that message appears.
    output::OutputResult r = smtp.host.empty() ? output::OutputResult{false, "no SMTP host is given"} : mail->send(m, smtp);
    s.release_form("app_busy");
    if (r.ok)
        s.message_box("Test email appears to be successful.  Please check your inbox to confirm.  ", "Email sent",
                      forms::Icon::Information);
    else
        s.message_box("The test email could not be sent:  " + r.error + "  ", "Email not sent", forms::Icon::Stop);
}

// The inputs as they are to be stored: a value out of range is replaced, an input still
// marked wrong stores nothing.
setup_settings::Entries setup_settings::entries() const {
    using I = Input;
    const frame::Session& s = app();
    auto num = [](const forms::Control* c) { return number_of(c->value()); };
    auto str = [](const forms::Control* c) { return text::trim(c->value().text()); };
    auto unless_wrong = [&](const forms::Control* c) { return wrong(*c) ? std::string() : str(c); };
    // Turns "nothing chosen" into the first row, so row 0 is never stored. An SSL list without a
    // choice gives 1 - 1 = 0, "Not Required".
    auto pick = [](const forms::ComboBox* c) {
        int n = c->list_index();
        return n > 0 ? n : 1;
    };
    Entries v;
    // A count below 10, which check_lines() marks, is stored as 70: 9 becomes 70, while 10 is
    // kept.
    v[I::lines] = Value(Decimal(num(misc_.txt_lines) < 10 ? 70 : num(misc_.txt_lines)));
    v[I::url] = Value(str(misc_.txt_url));
    v[I::host] = Value(str(mail_.txt_host));
    v[I::login] = Value(str(mail_.txt_login));
    v[I::password] = Value(mail_.txt_password->value().text());
    v[I::offset] = Value(Decimal(std::max(0, num(misc_.txt_offset))));
    v[I::port] = Value(Decimal(std::max(0, num(mail_.txt_port))));
    v[I::lines_a3] = Value(Decimal(num(misc_.txt_lines_a3)));
    v[I::dump] = Value(unless_wrong(misc_.txt_dump));
    // Back to counting from 0, the reverse of the step in read_settings(). TLS and the version
    // check need the same.
    v[I::ssl] = Value(Decimal(pick(mail_.cbo_ssl) - 1));
    v[I::save_mail] = Value(Decimal(pick(mail_.cbo_save)));
    v[I::system] = Value(Decimal(pick(mail_.cbo_system)));
    // Stores the device's code and not its row, matching the lookup made when the setting is read.
    v[I::output] = Value(frame::report_device_code(s, pick(misc_.cbo_output)));
    v[I::test_address] = Value(str(mail_.txt_test_address));
    v[I::keep] = Value(Decimal(std::max(0, num(misc_.txt_keep))));
    v[I::tls] = Value(Decimal(pick(mail_.cbo_tls) - 1));
    v[I::auth] = Value(Decimal(pick(mail_.cbo_auth)));
    for (size_t n = 0; n < paths_.size(); ++n) {
        // save_paths and paths_ are walked with one index, so each folder and its flag are filed
        // under the Inputs of their own file type.
        v[save_paths[n].path] = Value(unless_wrong(paths_[n].txt_path));
        v[save_paths[n].update] = Value(Decimal(paths_[n].chk_update->checked() ? 1 : 0));
    }
    v[I::lock_time] = Value(Decimal(std::max(1, num(misc_.txt_lock_time))));
    v[I::version] = Value(Decimal(pick(misc_.cbo_version) - 1));
    v[I::devices] = Value(device_memo(selected_));
    v[I::logo] = Value(unless_wrong(misc_.txt_logo));
    return v;
}

void setup_settings::ok() {
    // Disabled before anything else, because the save processes events while it runs and a second
    // click could otherwise start this method again in the middle of it.
    cmd_ok_.set_enabled(false);
    frame::Session& s = app();
    // Leaves before both the save and the start-up entry, so a view-only user changes neither.
    if (view_only_) {
        Release();
        return;
    }
    // The save gets the values as they were read along with the new ones, and returns the settings
    // it left alone. These are reported at the end, after the other steps are done.
    std::vector<std::string> refused = save_settings(session(), key_, settings_, entries().values, [this] { app().process_events(); });

    // Start with the desktop session, on this computer only.
    bool run = misc_.cbo_startup->list_index() == 2;
    // The entry is written when it is wanted, or when one exists and has to go. With no entry
    // present and none wanted, the desktop is not touched.
    std::string present = frame::get_windows_startup(autostart_name);
    if (run || !present.empty()) {
        int rc = frame::set_windows_startup(run ? (fs::path(s.program.default_path) / "accounts").string() : std::string(),
                                            autostart_name);
        // Results 2 and 4 are accepted and any other is an error. It is recorded and shown, but
        // the remaining steps still run, because the settings have already been through the save.
        if (rc != 2 && rc != 4) {
            s.error_handler(rc, "Unable to update the desktop start-up entry", "setup_settings.cmd_ok.click", 0);
            s.message_box(run ? "Unable to update the desktop start-up entry to set Velmorant Accounts to start up "
                                "automatically.  "
                              : "Unable to update the desktop start-up entry to stop Velmorant Accounts from starting "
                                "up automatically.  ",
                          "Start-up entry error", forms::Icon::Exclamation);
        }
    }
    // This session uses the new values at once.
    s.refresh_company();
    // Comes after refresh_company(), so that the SMTP details are taken from the refreshed
    // company.
    frame::use_company_smtp(s, s.company());
    if (!refused.empty()) {
        std::string list;
        for (const std::string& r : refused) list += "\r\n" + r;
        s.message_box("These settings were changed by another user while this window was open, or are being changed "
                      "now, and were left as they are:" +
                          list,
                      "Settings not saved", forms::Icon::Exclamation);
    }
    // The window closes even when some settings were refused. It has to be opened again to see the
    // values now stored and to change them.
    Release();
}

}  // namespace acc::company
