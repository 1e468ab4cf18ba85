// The about box.
#include "frame/tools/about.h"

#include <algorithm>
#include <filesystem>

#include "data/tables_company.h"
#include "frame/procs/data_access.h"
#include "frame/startup/company_open.h"
#include "frame/procs/settings.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

// Shows version details and a web link in a small centred window. The constructor builds and
// places the controls, Load declares the company tables and sets the window up, and Init fills in
// the texts and positions the box. The two data versions are read from tables that are opened just
// for the reading and closed again, so the box keeps no cursor of its own. A version that cannot
// be read gives an empty or substitute text and does not stop the box from opening.
app_about::app_about()
    : Window("app_about"),
      img_logo_(add<forms::Image>("img_logo", "graphics\\velmorant-logo.png")),
      lbl_notice_(add<forms::Label>("lbl_notice",
                      "This program is protected by copyright. It may be used and distributed only under the "
                      "terms of the licence that came with it.")),
      lbl_distribution_(add<forms::Label>("lbl_distribution", "Distributed by Velmorant to small businesses.")),
      lbl_web_(add<forms::Label>("lbl_web")),
      lbl_version_(add<forms::Label>("lbl_version", "Accounts Suite Version:")),
      txt_version_(add<forms::Label>("txt_version")),
      lbl_structure_(add<forms::Label>("lbl_structure", "Data Structure Version:")),
      txt_structure_(add<forms::Label>("txt_structure")),
      lbl_dictionary_(add<forms::Label>("lbl_dictionary", "Data Dictionary Version:")),
      txt_dictionary_(add<forms::Label>("txt_dictionary")),
      cmd_about_software_(add<forms::Button>("cmd_about_software", "Third Party Software")),
      lbl_software_(add<forms::Label>("lbl_software", "Software involved in making Velmorant Accounts")),
      cmd_ok_(add<forms::Button>("cmd_ok", "  OK  ")) {
    set_caption("About this accounts system");
    set_width(520);
    set_height(360);
    img_logo_.move(16, 12, 240, 60);
    img_logo_.on_click = [this] { open_web_site(); };
    img_logo_.on_dbl_click = [this] { open_web_site(); };
    lbl_notice_.move(16, 80, 488, 32);
    lbl_distribution_.move(16, 114, 488, 16);
    lbl_web_.move(16, 136, 488, 16);
    lbl_web_.on_click = [this] { open_web_site(); };
    lbl_web_.on_dbl_click = [this] { open_web_site(); };
    lbl_version_.move(16, 166, 170, 16);
    txt_version_.move(190, 166, 300, 16);
    lbl_structure_.move(16, 188, 170, 16);
    txt_structure_.move(190, 188, 300, 16);
    lbl_dictionary_.move(16, 210, 170, 16);
    txt_dictionary_.move(190, 210, 300, 16);
    cmd_about_software_.move(16, 246, 160, 26);
    cmd_about_software_.on_click = [this] { app().open("app_help_3rd_party_software"); };
    lbl_software_.move(184, 251, 320, 16);
    cmd_ok_.move(424, 316, 80, 26);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
}

bool app_about::Load() {
    declare_company_tables();
    setup(*this);
    return true;
}

bool app_about::Init() {
    fill();
    setup_display(*this);
    forms::Size main = app().main_window_size();
    // Half the spare space goes on each side: a main window 1024 wide and a box 520 wide give a
    // left of 252. A main window narrower than the box would give a negative value, which max
    // turns into 0, so the top left corner stays in view.
    set_left(std::max(0, (main.width - width()) / 2));
    set_top(std::max(0, (main.height - height()) / 2));
    return true;
}

void app_about::Unload() { update_form_data(*this); }

void app_about::fill() {
    Session& s = app();
    txt_version_.set_caption(s.program.version + "   " + s.program.verdate.dtoc(s.date_format()));
    lbl_web_.set_caption(s.program.web_site);
    txt_structure_.set_caption(data_structure_version());
    txt_dictionary_.set_caption(dictionary_version());
}

void app_about::open_web_site() {
    // Without the internet setting, or with a blank address, a click does nothing.
    if (app().program.internet && !text::trim(app().program.web_site).empty()) app().ui().shell_open(app().program.web_site);
}

std::string app_about::data_structure_version() {
    // The table is opened only if it exists; a non-zero result from open_data counts as failure.
    // Either way the caption stays empty.
    if (!has_table(app(), "ac_st") || open_data(ctx(), "ac_st") != 0) return {};
    db::Cursor& st = session().select("ac_st");
    // The text is copied out before the table is closed; a longer value is cut to six characters,
    // so "1.2.3456" shows as "1.2.34".
    std::string version = text::left(read_setting(st, data::ac_st::data_structure_version), 6);
    close_data(ctx(), "ac_st");
    return version;
}

std::string app_about::dictionary_version() {
    if (!has_table(app(), "sys_dd")) return not_found;
    // Gives nullopt both when the table cannot be opened and when the record is not found, so
    // either case leads to the rebuild below. A record with an empty description still counts as
    // found and gives an empty text.
    auto look = [this]() -> std::optional<std::string> {
        if (open_data(ctx(), "sys_dd") != 0) return std::nullopt;
        db::Cursor& dd = session().select("sys_dd");
        // The seek goes by the current order, so this has to be set first.
        dd.set_order(data::sys_dd::by_table);
        std::optional<std::string> v;
        if (dd.seek(version_key)) v = text::left(dd.text("dd_desc"), 6);
        close_data(ctx(), "sys_dd");
        return v;
    };
    if (auto v = look()) return *v;
    // The index missed the version record: rebuild it once and look again. A dictionary
    // someone else has open cannot be rebuilt now; the box opens all the same.
    try {
        db::DataSession ds(app().environment());
        // Set before the open, so that it applies to the opening of the table. The session is
        // local to the try block and is gone before the second look opens the table again.
        ds.exclusive = true;
        ds.open("sys_dd").reindex();
    } catch (const db::DbError&) {
    }
    if (auto v = look()) return *v;
    return not_found;
}

void register_about_windows(forms::Registry& r) { r.register_form_class<app_about>("app_about"); }

}  // namespace acc::frame
