// The re-index tool window `setup_reindex` (see reindex_window.h).
#include "company/windows/reindex_window.h"

#include <algorithm>
#include <cmath>

#include "access/rights.h"
#include "company/company_record.h"
#include "data/settings_slots.h"
#include "data/tables.h"
#include "data/tables_company.h"
#include "data/tables_users.h"
#include "frame/startup/exclusive.h"
#include "frame/startup/reindex_mode.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

constexpr int group_top = 36, group_step = 24;
constexpr int frame_left = 16, frame_top = 394, frame_width = 428, frame_height = 20;

const char* const open_forms_text =
    "Please close down ALL open forms before indexing the database, otherwise not all index files will be "
    "re-built.   ";
const char* const users_inside_text =
    "Other users on a network or other instances of Velmorant Accounts running on this PC may be accessing this "
    "company/organization.  If you continue, not all data files will be reindexed.  You should only continue if "
    "you think this is in error, and there is no other user/application accessing this company/organization.  Do "
    "you want to continue?  ";
const char* const system_users_text =
    "All users must exit Velmorant Acounts if you want to re-index the 'Ledger System Files'. Otherwise not all of "
    "those index files will be re-built.  ";

// Windows that may stay open while the tool runs: the menu, the background and the tool bars.
bool may_stay_open(const std::string& name) {
    for (const char* prefix : {"accounts_menu", "app_background", "app_level", "app_help"})
        if (text::lower(name).starts_with(prefix)) return true;
    for (const char* n : {"app_toolbar", "app_toolbar_start", "app_tree_menu", "app_web_noframe", "app_open_forms"})
        if (text::lower(name) == n) return true;
    return false;
}

}  // namespace

setup_reindex::setup_reindex()
    : Window("setup_reindex"),
      lbl_reindex_(add<forms::Label>("lbl_reindex", "Re-index :")),
      check_pack_(add<forms::CheckBox>("check_pack", "Remove unused records from database")),
      check_memo_(add<forms::CheckBox>("check_memo", "Compress the database to minimise file sizes")),
      lbl_last_(add<forms::Label>("lbl_last", "Last indexed on")),
      lbl_idate_(add<forms::Label>("lbl_idate", "")),
      lbl_at_(add<forms::Label>("lbl_at", "at")),
      lbl_itime_(add<forms::Label>("lbl_itime", "")),
      bar_frame_(add<forms::Shape>("bar_frame")),
      lbl_indexing_(add<forms::Label>("lbl_indexing", "Indexing Database ...")),
      bar_(add<forms::Shape>("bar")),
      cmd_begin_(add<forms::Button>("cmd_begin", "Begin")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    set_caption(caption_text);
    set_modal(true);
    set_close_box(false);
    set_width(460);
    set_height(470);
    lbl_reindex_.move(16, 12, 200, 20);
    struct Def {
        const char* letters;
        const char* box;
        const char* caption;
        const char* done;
    };
    // A caption shows "&&" as one ampersand (a single one marks the access key).
    static const Def defs[] = {
        {"SP", "check_sp", "Sales && Prospects", "sp_done"},     {"SL", "check_sl", "Sales Ledger", "sl_done"},
        {"PL", "check_pl", "Purchase Ledger", "pl_done"},        {"NL", "check_nl", "Nominal Ledger", "nl_done"},
        {"SC", "check_sc", "Stock Control", "sc_done"},          {"HR", "check_hr", "HR/Payroll", "hr_done"},
        {"CLF", "check_clf", "Common Ledger Files", "clf_done"}, {"SYS", "check_sys", "Ledger System Files", "sys_done"},
        {"GW", "check_gw", "Gearwell Files", "gw_done"},         {"TF", "check_tf", "Tillcraft Files", "tf_done"},
    };
    int y = group_top;
    for (const Def& d : defs) {
        auto& box = add<forms::CheckBox>(d.box, d.caption);
        box.move(32, y, 260, 20);
        box.set_value(Value(true));
        auto& done = add<forms::Label>(d.done, "Done");
        done.move(320, y, 60, 20);
        done.set_visible(false);
        groups_.push_back({d.letters, &box, &done});
        y += group_step;
    }
    check_pack_.move(16, y + 8, 420, 20);
    check_memo_.move(16, y + 32, 420, 20);
    lbl_last_.move(16, y + 64, 110, 20);
    lbl_idate_.move(130, y + 64, 100, 20);
    lbl_at_.move(236, y + 64, 24, 20);
    lbl_itime_.move(264, y + 64, 80, 20);
    lbl_indexing_.move(frame_left, frame_top - 24, 300, 20);
    bar_frame_.move(frame_left, frame_top, frame_width, frame_height);
    bar_.move(frame_left + 2, frame_top + 2, 0, frame_height - 4);
    bar_.set_back_colour(forms::rgb(0, 120, 215));
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_indexing_, &bar_frame_, &bar_}) c->set_visible(false);
    cmd_begin_.move(16, 428, 100, 28);
    cmd_cancel_.move(180, 428, 100, 28);
    cmd_help_.move(344, 428, 100, 28);
    cmd_cancel_.set_cancel(true);

    cmd_begin_.on_click = [this] { begin(); };
    cmd_cancel_.on_click = [this] {
        if (sys_co) allow();
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    check_memo_.on_interactive_change = [this] {
        if (check_memo_.checked())
            app().message_box("It is strongly recommended you back up your data before compressing the database.  ",
                              "Warning", forms::Icon::Exclamation);
    };
}

bool setup_reindex::Load() {
    frame::setup(*this);
    frame::Session& s = app();
    new_ = param(2).kind() == Value::Kind::Logical && param(2).logical();
    if (s.display.splash_object) s.release_form(s.display.splash_object->name());
    for (GroupBox& g : groups_) {
        if (g.letters == std::string_view("SL")) g.box->set_caption(s.company().app_sl);
        if (g.letters == std::string_view("PL")) g.box->set_caption(s.company().app_pl);
        if (g.letters == std::string_view("NL")) g.box->set_caption(s.company().app_nl);
        if (g.letters == std::string_view("SC")) g.box->set_caption(s.company().app_sc);
    }
    // Removing records for good and rewriting tables are for those who may delete in Setup.
    const Rights rights = s.rights();
    check_pack_.set_enabled(rights.may_delete(Area::setup));
    check_memo_.set_enabled(rights.may_delete(Area::setup));
    if (param(1).kind() == Value::Kind::Text) {
        set_groups(param(1).text());
        reindex_now = true;
    } else if (!rights.may_add(Area::setup)) {
        s.message_box("Sorry, but you do not have the rights to re-index the database.  ", "Access denied",
                      forms::Icon::Stop);
        exit = true;
    } else {
        checks();
    }
    if (!exit && frame::has_table(s, "sys_co") && frame::open_data(ctx(), "sys_co") == 0) {
        sys_co = true;
        db::Cursor& co = session().get("sys_co");
        co.set_order(data::sys_co::by_company);
        if (co.seek_exact(text::pad_right(text::trim(s.company().app_ledger), 8))) {
            lbl_idate_.set_caption(co.date("co_idate").blank() ? "" : co.date("co_idate").dtoc(s.date_format()));
            lbl_itime_.set_caption(co.trimmed("co_itime"));
        } else {
            groups_[7].box->set_value(Value(true));
        }
    }
    if (!exit && s.program.reindex.empty() && !frame::app_exclusive(ctx(), caption_text)) exit = true;
    return true;
}

bool setup_reindex::Init() {
    if (app().program.reindex.empty()) frame::setup_display(*this);
    return true;
}

void setup_reindex::Activate() {
    if (exit) {
        if (sys_co) frame::close_data(ctx(), "sys_co");
        if (sys_co) allow();
        Release();
        return;
    }
    if (reindex_now && !started_) begin();
}

void setup_reindex::Unload() {
    frame::update_form_data(*this);
    // However the window goes, the company is open to others again.
    if (sys_co && !allowed_) allow();
}

void setup_reindex::allow() {
    allowed_ = true;
    frame::app_allow(ctx());
}

// "ALL" ticks every group, "NOTSYS" every group but the ledger system files; otherwise a
// group is ticked when the text holds its letters.
void setup_reindex::set_groups(const std::string& t) {
    for (GroupBox& g : groups_) g.box->set_value(Value(t.find(g.letters) != std::string::npos));
    if (t.find("ALL") != std::string::npos)
        for (GroupBox& g : groups_) g.box->set_value(Value(true));
    if (t.find("NOTSYS") != std::string::npos)
        for (GroupBox& g : groups_) g.box->set_value(Value(g.letters != std::string_view("SYS")));
}

bool setup_reindex::other_windows_open() const {
    for (forms::Form* f : runtime().stack())
        if (f != this && !may_stay_open(f->name())) return true;
    return false;
}

// The checks of an interactive opening: open windows, users inside the company, logins.
void setup_reindex::checks() {
    frame::Session& s = app();
    if (other_windows_open()) {
        s.message_box(open_forms_text, "Open forms detected", forms::Icon::Exclamation);
        exit = true;
        return;
    }
    if (frame::has_table(s, "ac_st")) {
        db::DataSession ds(s.environment());
        db::Cursor& st = ds.open("ac_st");
        if (st.go(data::ac_st::user_count) && st.number(data::ac_st::user_count.field_name()) > Decimal(1)) {
            if (s.message_box(users_inside_text, "Confirm", forms::Icon::Question, forms::Buttons::YesNo) !=
                forms::Answer::Yes) {
                exit = true;
                return;
            }
            reset_user_count(ctx());
        }
    }
    if (!frame::has_table(s, "log_ul")) return;
    int all = 0, here = 0;
    {
        db::DataSession ds(s.environment());
        db::Cursor& ul = ds.open("log_ul");
        ul.set_order(data::log_ul::by_sign_out_date);
        for (bool more = ul.go_top(); more && !ul.eof() && ul.date("ul_odate").blank(); more = ul.skip()) {
            ++all;
            if (ul.text("ul_company") == text::pad_right(s.company().app_ledger, 8)) ++here;
        }
    }
    if (here > 1) {
        s.message_box("All users must exit this company/organization (" + text::trim(s.company().app_company) +
                          ") before you can index the database.  Otherwise not all index files will be re-built.  ",
                      "Other users logged in", forms::Icon::Exclamation);
        exit = true;
    } else if (all > 1) {
        s.message_box(system_users_text, "Other users logged in", forms::Icon::Exclamation);
        groups_[7].box->set_value(Value(false));
    }
}

void setup_reindex::progress_bar() {
    bar_at_ += bar_inc;
    if (frame_left + 2 + bar_at_ <= frame_left + frame_width) {
        bar_width = static_cast<int>(std::lround(bar_at_));
        bar_.move(bar_.left(), bar_.top(), bar_width, bar_.height());
    }
}

// The run (Begin, or at once when automatic), then the report and the window closes.
void setup_reindex::begin() {
    started_ = true;
    frame::Session& s = app();
    lbl_indexing_.set_visible(true);
    bar_frame_.set_visible(true);
    bar_.set_visible(true);
    for (forms::Button* b : {&cmd_help_, &cmd_begin_, &cmd_cancel_}) b->set_enabled(false);
    if (sys_co) frame::close_data(ctx(), "sys_co");

    frame::ReindexRun run;
    run.groups.clear();
    for (const GroupBox& g : groups_) {
        if (!g.box->checked()) continue;
        if (g.letters == std::string_view("SYS")) run.system = true;
        else run.groups.emplace_back(g.letters);
    }
    run.pack = check_pack_.enabled() && check_pack_.checked();
    run.compress = check_memo_.enabled() && check_memo_.checked();
    run.automatic = reindex_now;
    run.new_company = new_;
    bar_width = 0;
    bar_at_ = 0;
    run.started = [this](int steps) { bar_inc = steps > 0 ? (frame_width - 2.0) / steps : 0.0; };
    run.step = [this] {
        progress_bar();
        app().process_events();
    };
    run.group_done = [this](const std::string& letters) {
        for (GroupBox& g : groups_)
            if (letters == g.letters) g.done->set_visible(true);
    };
    run.tell = [this](const std::string& t, const std::string& title, forms::Icon icon) {
        app().message_box(t, title, icon);
    };
    frame::ReindexResult r = frame::reindex_company(s, run);
    allowed_ = true;  // the run opened the company to others again
    if (r.ran && !reindex_now) {
        if (r.complete)
            s.message_box("Re-index of database completed.  ", "Re-index finished", forms::Icon::Information);
        else
            s.open("app_notes_noedit", {Value(r.report), Value("Re-index issues"), Value(true), Value(true)});
    }
    Release();
}

}  // namespace acc::company
