// The database fix window `setup_database_fix` (see setup_database_fix.h).
#include "maintenance/windows/setup_database_fix.h"

#include <set>

#include "frame/procs/data_access.h"
#include "frame/procs/ledger_repair.h"
#include "maintenance/maintenance.h"
#include "platform/forms/keys.h"

namespace acc::maintenance {

namespace {

// Where the controls stand: three columns of two groups, the help line below them.
constexpr int gap = 8, group_width = 300, button_height = 24, title_height = 18;
constexpr int groups_top = 64;
// Three columns of 300 with four gaps of 8 make 932.
constexpr int window_width = 3 * group_width + 4 * gap;
constexpr std::array<int, 6> group_rows = {9, 8, 2, 1, 1, 1};
// Each row takes the button height plus 4. Nine rows give 18 + 9 * 28 + 12 = 282, and three rows
// give 114.
constexpr int group_height(int rows) { return title_height + rows * (button_height + 4) + 12; }
constexpr int upper_height = group_height(9);
constexpr int lower_top = groups_top + upper_height + gap;
// The lower groups hold one button each, but three rows are reserved because the sales order group
// also carries a note, which ends 94 below the group's top.
constexpr int lower_height = group_height(3);
// From here down each position builds on the one above: the lower groups start at 354, the help
// line at 476 and the closing buttons at 538, so the window is 574 high.
constexpr int help_top = lower_top + lower_height + gap, help_height = 54;
constexpr int buttons_top = help_top + help_height + gap, window_height = buttons_top + 36;

// Groups 0 to 2 form the upper row and 3 to 5 the lower one, so the remainder by 3 is the column.
// Group 4 stands in column 1, at 8 + 308 = 316.
int group_left(int g) { return gap + (g % 3) * (group_width + gap); }
int group_top(int g) { return g < 3 ? groups_top : lower_top; }

const char* const warning_text =
    "WARNING:  Always backup your data and reindex before running any of these fix/correction options.";

const char* const help_lpd =
    "Each invoice records the date of the last payment made in respect of that invoice.  Although this is by no "
    "means a critical accounting function, the information is used by the 'Payment to Terms Analysis' report.";
const char* const help_bal =
    "This will run through all transactions for each account and correct the balance held on the account if "
    "necessary.  However, the balance recorded on the account is not currently used.  So this option is of no use "
    "at this time.";
const char* const help_tax =
    "If you have updated to v4.032 or later  from a much earlier version of the software, the sales tax figures are "
    "not always updated correctly.  This option should fix any anomolies.";
const char* const help_dup =
    "This will list any transactions with duplicate reference numbers and give you the option of deleting them.  "
    "Unfortunately, deleting is the only way to deal with this kind of problem.";
const char* const help_alloc =
    "This will allow you to remove all allocations on an account in one go, and then automatically re-allocate "
    "them.";

// The buttons that open a sub-window, and the window.
const std::array<std::pair<const char*, const char*>, 4> sub_windows = {{
    {"cmd_sl_8", "setup_database_fix_dup_sl"},
    {"cmd_sl_9", "setup_database_fix_alloc_sl"},
    {"cmd_pl_8", "setup_database_fix_dup_pl"},
    {"cmd_pl_9", "setup_database_fix_alloc_pl"},
}};

// The routines whose end is told with a count: title and text.
struct Told {
    // The text is a function rather than a string because the sentence can only be built once the
    // routine has returned its count.
    const char* title;
    std::string (*text)(int64_t);
};
std::string repaired_text(int64_t n) { return "Repaired " + std::to_string(n) + " invoices/credit notes.  "; }
// Gives null for a routine that ends without a message, which run_routine tests for. The entries
// are static, so the pointer stays valid after the return.
const Told* told_of(const std::string& name) {
    static const Told zero{"Task completed", frame::repair_text::zero_message};
    static const Told costs{"Correction procedure completed", repaired_text};
    static const Told codes{"Database Fix Completed", frame::repair_text::codes_message};
    if (name == "slzbh" || name == "plzbh") return &zero;
    if (name == "slcst") return &costs;
    if (name == "slacc" || name == "placc") return &codes;
    return nullptr;
}

}  // namespace

// The order of the body matters: the buttons must be added before the routine table and the
// sub-windows are wired, because both look them up with at(), which throws for a name that was not
// added. Texts and states that depend on the company are left to Init.
setup_database_fix::setup_database_fix()
    : Window("setup_database_fix"),
      lbl_warning_(add<forms::Label>("lbl_warning", warning_text)),
      lbl_backup_(add<forms::Label>("lbl_backup", "Last backup on:")),
      lbl_backup_date_(add<forms::Label>("lbl_backup_date", "")),
      lbl_at_(add<forms::Label>("lbl_at", "at")),
      lbl_backup_time_(add<forms::Label>("lbl_backup_time", "")),
      lbl_help_(add<forms::Label>("lbl_help", "")),
      lbl_sop_note_(add<forms::Label>("lbl_sop_note",
                                      "If using Sales Prospecting and Sales Order Processing, always run this option "
                                      "before running Correct General Stock Data.")),
      cmd_close_(add<forms::Button>("cmd_close", " Close ")),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")) {
    set_caption(caption_text);
    set_width(window_width);
    set_height(window_height);
    set_min_width(100);
    set_min_height(100);
    set_key_preview(true);
    lbl_warning_.move(gap, gap, window_width - 2 * gap, 20);
    lbl_warning_.set_font_bold(true);
    lbl_backup_.move(gap, 34, 110, 18);
    lbl_backup_date_.move(gap + 114, 34, 90, 18);
    lbl_at_.move(gap + 208, 34, 20, 18);
    lbl_backup_time_.move(gap + 232, 34, 60, 18);

    // The position in this list is the group number used by group_left, group_top, titles_ and
    // add_button, so the order must stay in step with all of them.
    const std::array<const char*, 6> keys = {"sl", "pl", "nl", "sc", "pop", "sop"};
    for (int g = 0; g < 6; ++g) {
        const int h = g < 3 ? upper_height : lower_height;
        forms::Shape& border = add<forms::Shape>(std::string("shp_") + keys[static_cast<size_t>(g)]);
        border.move(group_left(g), group_top(g) + 8, group_width, h - 8);
        // Leaving a button blanks the help line; moving over a group's border brings the opening
        // text back.
        border.on_mouse_move = [this] { lbl_help_.set_caption(opening_help); };
        forms::Label& title = add<forms::Label>(std::string("lbl_") + keys[static_cast<size_t>(g)], "");
        title.move(group_left(g) + 8, group_top(g), group_width - 16, title_height);
        titles_[static_cast<size_t>(g)] = &title;
    }
    // These two titles are fixed. The first four groups stay untitled until Init fills in the
    // company's own ledger names.
    titles_[4]->set_caption("Purchase Order Processing");
    titles_[5]->set_caption("Sales Order Processing");
    (void)group_rows;

    add_button(0, 0, "cmd_sl_1", "Correct 'Last Payment' date on transactions", help_lpd);
    add_button(0, 1, "cmd_sl_2", "Correct 'Account Balance' on accounts", help_bal);
    add_button(0, 2, "cmd_sl_3", "Correct 'Sales Year to Date' on accounts",
               "The total sales for each account, for each financial year are recorded.  This option checks all "
               "sales, and corrects the totals where necessary.");
    add_button(0, 3, "cmd_sl_4", "Replace Empty Account Codes with a Number",
               "This will check each customer account, and put a unique number into any empty account codes.  Which "
               "will then allow you to access the account/s. ");
    add_button(0, 4, "cmd_sl_5", "Correct 'Sales Tax' on transactions", help_tax);
    add_button(0, 5, "cmd_sl_6", "Move transactions with a zero balance to history",
               "Move any customer transactions in 'current' with a zero balance outstanding to 'history'.");
    add_button(0, 6, "cmd_sl_7", "Correct Costs on Invoices and Credit Notes",
               "Correct the 'costs' figure stored in each invoice/credit note record. This figure is used to display "
               "the profit on the transaction.");
    add_button(0, 7, "cmd_sl_8", "Duplicate Transaction Ref. Numbers", help_dup);
    add_button(0, 8, "cmd_sl_9", "Remove and Reallocate Trans. on an Account", help_alloc);
    add_button(1, 0, "cmd_pl_1", "Correct 'Last Payment' date on transactions.", help_lpd);
    add_button(1, 1, "cmd_pl_2", "Correct 'Account Balance' on accounts", help_bal);
    add_button(1, 2, "cmd_pl_3", "Correct 'Purch. Year to Date' on accounts",
               "The total purchases for each account, for each financial year are recorded.  This option checks all "
               "purchases, and corrects the totals where necessary.");
    add_button(1, 3, "cmd_pl_4", "Replace Empty Account Codes with a Number",
               "This will check each supplier account, and put a unique number into any empty account codes.  Which "
               "will then allow you to access the account/s. ");
    add_button(1, 4, "cmd_pl_5", "Correct 'Sales Tax' on transactions", help_tax);
    add_button(1, 5, "cmd_pl_6", "Move transactions with a zero balance to history",
               "Move any supplier transactions in 'current' with a zero balance outstanding to 'history'.");
    // The purchase group has no cost correction, so the button numbers skip 7 and this one stands
    // in row 6. The row sets the place, the name only the lookup.
    add_button(1, 6, "cmd_pl_8", "Duplicate Transaction Ref. Numbers", help_dup);
    add_button(1, 7, "cmd_pl_9", "Remove and Reallocate Trans. on an Account", help_alloc);
    add_button(2, 0, "cmd_nl_1", "Recalculate Account Period and YTD Balances",
               "This will run through all transactions and correct any period and year-to-date balances.  Bank "
               "statements and any report that has a 'Year to Date' column that show incorrect figures may be fixed "
               "with this option.");
    // The help is left empty here because Init writes it with the company's name for the tax.
    add_button(2, 1, "cmd_nl_2", "Rebuild the list of Sales Tax/VAT period ends", "");
    add_button(3, 0, "cmd_sc_1", "Correct General Stock Data",
               "This option runs through the whole stock system and corrects any errors it can identify.   Click the "
               "'Help' button for a list of things checked. Note: sometimes this option needs to be run TWICE in "
               "order to fully correct stock data.");
    add_button(4, 0, "cmd_pop_1", "Fix P/O Related Stock Data",
               "This option checks and corrects the 'on order' and 'stock purchased by year' figures.  These are "
               "normally only updated by purchase orders.");
    add_button(5, 0, "cmd_sop_1", "Fix General Sales Order Data",
               "This option checks various data files with the Sales Prospecting and Sales Order Processing modules.  "
               "if you use these modules, run this option BEFORE running the 'Correct General Stock Data' option.");
    lbl_sop_note_.move(group_left(5) + 8, group_top(5) + title_height + button_height + 8, group_width - 16, 44);

    // Joins each button to the routine name given to run_fix. The third member stays empty, as the
    // click handlers set below call run_routine by name. The order of these rows does not decide
    // the order of a macro run; fix_macro_words does.
    routines_ = {
        {"cmd_sl_1", "sllpd", {}}, {"cmd_sl_2", "slbal", {}}, {"cmd_sl_3", "slytd", {}}, {"cmd_sl_4", "slacc", {}},
        {"cmd_sl_5", "sltax", {}}, {"cmd_sl_6", "slzbh", {}}, {"cmd_sl_7", "slcst", {}}, {"cmd_pl_1", "pllpd", {}},
        {"cmd_pl_2", "plbal", {}}, {"cmd_pl_3", "plytd", {}}, {"cmd_pl_4", "placc", {}}, {"cmd_pl_5", "pltax", {}},
        {"cmd_pl_6", "plzbh", {}}, {"cmd_nl_1", "nlytd", {}}, {"cmd_nl_2", "nltax", {}}, {"cmd_sc_1", "scytd", {}},
        {"cmd_pop_1", "pop", {}},  {"cmd_sop_1", "sop", {}},
    };
    for (Routine& r : routines_) {
        // The name is copied into a string that the handler keeps, so the click does not depend on
        // the loop variable.
        const std::string name = r.name;
        fix_buttons_.at(r.button)->on_click = [this, name] { run_routine(name); };
        // A routine this build has no owner's call for cannot be chosen.
        if (!fix_known(name)) fix_buttons_.at(r.button)->set_enabled(false);
    }
    // The window name is captured under a new name because a structured binding cannot portably be
    // captured directly before C++20. It points to a string literal, so it outlives the handler.
    for (const auto& [button, window] : sub_windows)
        fix_buttons_.at(button)->on_click = [this, w = window] { app().open(w); };

    lbl_help_.move(gap, help_top, window_width - 2 * gap, help_height);
    const int bw = 110;
    cmd_help_.move(window_width - 2 * (bw + gap), buttons_top, bw, 28);
    cmd_close_.move(window_width - bw - gap, buttons_top, bw, 28);
    cmd_help_.set_picture("help");
    cmd_close_.set_picture("exit");
    cmd_close_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    // Both buttons share one handler, which compares the captured pointer with the close button to
    // choose its text.
    for (forms::Button* b : {&cmd_close_, &cmd_help_}) {
        b->on_mouse_enter = [this, b] { lbl_help_.set_caption(b == &cmd_close_ ? "Exit this form." :
                                                              "Display further information on the available options."); };
        b->on_mouse_leave = [this] { lbl_help_.set_caption(""); };
    }
}

// Places a button within its group and enters it in fix_buttons_, through which the rest of the
// window finds it. Row 0 of group 3 lands at 354 + 18 + 4 = 376. The caller sets the click handler
// afterwards.
void setup_database_fix::add_button(int group, int row, const char* name, const std::string& caption,
                                    const std::string& help) {
    forms::Button& b = add<forms::Button>(name, caption);
    fix_buttons_.emplace(name, &b);
    b.move(group_left(group) + 8, group_top(group) + title_height + 4 + row * (button_height + 4), group_width - 16,
           button_height);
    b.set_help_text(help);
    // The help text is read when the mouse enters, not when the button is made, so the text Init
    // sets later is the one shown.
    b.on_mouse_enter = [this, &b] { lbl_help_.set_caption(b.help_text()); };
    b.on_mouse_leave = [this] { lbl_help_.set_caption(""); };
}

// A user who is not a supervisor is told so and false is returned before the frame's setup runs.
// The session's app_done is set on this path as well as in Unload.
bool setup_database_fix::Load() {
    frame::Session& s = app();
    if (!s.user.super) {
        s.message_box(not_supervisor, "Database Fix", forms::Icon::Stop);
        s.program.app_done = true;
        return false;
    }
    frame::setup(*this);
    return true;
}

// Fills in what depends on the company: the last backup, the tax buttons, the group titles and the
// macro text. The macro is only stored here; Activate runs it.
bool setup_database_fix::Init() {
    frame::Session& s = app();
    const frame::CompanyContext& co = s.company();
    frame::setup_display(*this);
    s.formpos(*this);
    const frame::Book book = ctx();
    // A blank backup date is shown as empty text instead of being formatted.
    lbl_backup_date_.set_caption(co.app_backup.blank() ? std::string() : co.app_backup.dtoc(book.date_format()));
    // Keeps the first five characters, so "14:35:10" shows as "14:35". A shorter or empty time is
    // taken whole.
    lbl_backup_time_.set_caption(co.app_backtm.substr(0, 5));
    // A backup counts only if it was made today. Any other date, or none, turns both labels red,
    // while today's passes an empty colour.
    const bool today = !co.app_backup.blank() && co.app_backup == Date::today();
    for (forms::Label* l : {&lbl_backup_date_, &lbl_backup_time_})
        l->set_fore_colour(today ? std::optional<forms::Colour>() : forms::rgb(255, 0, 0));
    // The tax buttons follow the company's tax settings, purchases having a setting of their own.
    // Each is touched only if its routine is known, otherwise this would enable a button the
    // constructor had disabled.
    if (fix_known("sltax")) fix_buttons_.at("cmd_sl_5")->set_enabled(co.app_istax);
    if (fix_known("nltax")) fix_buttons_.at("cmd_nl_2")->set_enabled(co.app_istax);
    if (fix_known("pltax")) fix_buttons_.at("cmd_pl_5")->set_enabled(co.app_istax_pl);
    fix_buttons_.at("cmd_nl_2")
        ->set_help_text("This will run through all transactions and rebuild the list of " + co.app_tax +
                       " period end dates.  These are used should you wish to re-run an old " + co.app_tax +
                       " period end report.");
    // A sub-window this build does not have cannot be chosen.
    for (const auto& [button, window] : sub_windows)
        if (!s.registry().has(window)) fix_buttons_.at(button)->set_enabled(false);
    titles_[0]->set_caption(co.app_sl);
    titles_[1]->set_caption(co.app_pl);
    titles_[2]->set_caption(co.app_nl);
    titles_[3]->set_caption(co.app_sc);
    lbl_help_.set_caption(opening_help);
    // A parameter that is missing or not text leaves the macro empty, and the window then opens as
    // the ordinary menu.
    macro_ = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    return true;
}

// Runs a macro at the first activation only; the flag is set before anything else so that a
// further activation, even during the run, returns at once. The window is hidden and marked
// unattended before run_macro starts, because told_failure and informed use that mark to keep
// message boxes away. Without a macro the window simply stays open.
void setup_database_fix::Activate() {
    if (activated_) return;
    activated_ = true;
    if (macro_.empty()) return;
    set_visible(false);
    unattended_ = true;
    run_macro();
    Release();
}

// Searches the text for each known word, so separators do not matter but upper and lower case do.
// The order comes from the word table: "NLYTD SLBAL" and "SLBAL NLYTD" give the same list. Button
// states are not looked at, so the list can hold routines that run_macro would skip.
std::vector<std::string> setup_database_fix::macro_routines(const std::string& macro) {
    std::vector<std::string> out;
    for (const MacroWord& w : fix_macro_words())
        if (macro.find(w.word) != std::string::npos)
            for (const char* r : w.routines) out.emplace_back(r);
    return out;
}

// Takes the words in table order, as macro_routines does, but leaves out those whose buttons are
// disabled. A refused routine does not stop the ones after it, since run_routine reports the
// refusal and returns normally.
void setup_database_fix::run_macro() {
    for (const MacroWord& w : fix_macro_words()) {
        if (macro_.find(w.word) == std::string::npos) continue;
        // One disabled button drops the whole word, so its routines run together or not at all. A
        // routine without a row in routines_ does not hold the word back.
        bool enabled = true;
        for (const char* r : w.routines)
            for (const Routine& x : routines_)
                if (x.name == std::string(r) && !fix_buttons_.at(x.button)->enabled()) enabled = false;
        if (!enabled) continue;
        for (const char* r : w.routines) run_routine(r);
    }
}

// The common path of a click and a macro run. The button is disabled while the routine works,
// which keeps it from being chosen a second time meanwhile, and is enabled again whether the
// routine succeeded or was refused. Both callers start only from an enabled button, so enabling it
// restores its earlier state.
void setup_database_fix::run_routine(const std::string& name) {
    forms::Button* button = nullptr;
    for (const Routine& r : routines_)
        if (r.name == name) button = fix_buttons_.at(r.button);
    if (button) button->set_enabled(false);
    const frame::Book book = ctx();
    auto r = run_fix(book, name);
    if (button) button->set_enabled(true);
    // Recorded before the outcome is examined, so ran() lists refused routines too.
    ran_.push_back(name);
    if (!r) {
        told_failure(r.reason());
        return;
    }
    // The count is read only after the refusal has been dealt with. Routines without an entry in
    // told_of finish silently, whatever their count.
    if (const Told* t = told_of(name)) informed(t->text(*r), t->title);
}

// With nobody at the screen a message box would hold up the run, so the reason goes to the frame's
// warning call instead.
bool setup_database_fix::told_failure(const std::string& reason) {
    if (unattended_) frame::warning(ctx(), reason);
    else app().message_box(reason, "Database Fix", forms::Icon::Stop);
    return true;
}

// In an unattended run the message is dropped and not logged, unlike a refusal.
void setup_database_fix::informed(const std::string& text, const std::string& title) {
    if (!unattended_) app().message_box(text, title, forms::Icon::Information);
}

// Closes on Escape pressed alone; with a shift state, or for another key, false is returned and
// nothing happens here.
bool setup_database_fix::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    Release();
    return true;
}

// Puts the opening text back after a button's leave handler has blanked the line, as the group
// borders do.
void setup_database_fix::MouseMove() { lbl_help_.set_caption(opening_help); }

// Sets app_done however the window was closed, whether by the button, by Escape or at the end of a
// macro run.
void setup_database_fix::Unload() {
    frame::update_form_data(*this);
    app().program.app_done = true;
}

}  // namespace acc::maintenance
