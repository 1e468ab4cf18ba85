// The integrity check window `setup_database_integrity` (see setup_database_integrity.h).
#include "maintenance/windows/setup_database_integrity.h"

#include <filesystem>
#include <fstream>

#include "frame/busy_run.h"
#include "frame/procs/diary.h"
#include "frame/procs/open_file.h"
#include "platform/forms/keys.h"

namespace acc::maintenance {

namespace {

// Where the controls stand: four frames side by side, the report below them.
constexpr int frame_top = 8, frame_width = 224, frame_height = 216, frame_gap = 8;
// Four frames with a gap before, between and after them: 4 * 224 + 5 * 8 = 936.
constexpr int window_width = 4 * frame_width + 5 * frame_gap;
constexpr int notices_top = frame_top + frame_height + 32;
// Each position builds on the one above it: the notices start at 8 + 216 + 32 = 256, the list at
// 380, the buttons at 592, and the window is 632 high.
constexpr int list_top = notices_top + 124, list_height = 200;
constexpr int buttons_top = list_top + list_height + 12, window_height = buttons_top + 40;

const char* const reindex_notice =
    "It is advisable to reindex before running a data integrity check.  (This message appears whether you have "
    "reindexed or not)";
const char* const advice_notice =
    "This option can display a number of problems, but they may not all be problems.  A transaction needs to be "
    "investigated carefully to determine if there is actually an issue or not. It is usually better to check all "
    "years. Click 'Help' for more info.";

}  // namespace

// The fixed controls are made in the initialiser list; the four ledger frames come from make_frame
// in the body, since they differ just in key, captions and number of boxes.
setup_database_integrity::setup_database_integrity()
    : Window("setup_database_integrity"),
      check_advise_(add<forms::CheckBox>("check_advise", "Include advisory notices of edits && deletes.")),
      lbl_progress_(add<forms::Label>("lbl_progress", "Integrity progress report")),
      lst_progress_(add<forms::ListBox>("lst_progress")),
      lbl_reindex_(add<forms::Label>("lbl_reindex", reindex_notice)),
      lbl_advice_(add<forms::Label>("lbl_advice", advice_notice)),
      cmd_begin_(add<forms::Button>("cmd_begin", "Begin Check")),
      cmd_notepad_(add<forms::Button>("cmd_notepad", "Send Report to NotePad")),
      cmd_clipboard_(add<forms::Button>("cmd_clipboard", "Copy Report to Clipboard")),
      cmd_help_(add<forms::Button>("cmd_help", "   Help   ")),
      cmd_close_(add<forms::Button>("cmd_close", "  Close  ")) {
    set_caption(caption_text);
    set_width(window_width);
    set_height(window_height);
    set_key_preview(true);
    // The frame numbers 0 to 3 (sales, purchase, nominal, stock) are relied on by Load and
    // begin_check. The last caption is completed in Load, once the company's name for the nominal
    // ledger can be read.
    make_frame(0, "sl", {"Customer Account Balances", "Invoice && Credit Transactions", "Payment && Credit Allocations",
                         "Postings to "}, 4);
    make_frame(1, "pl", {"Supplier Account Balances", "Invoice && Credit Transactions", "Payment && Credit Allocations",
                         "Postings to "}, 4);
    // Two boxes here; the empty strings just fill the array, and the count keeps boxes from being
    // made for them.
    make_frame(2, "nl", {"Account balances", "Transactions/Journals", "", ""}, 2);
    make_frame(3, "sc", {"Main Stock Data", "Stock Sales Figures", "", ""}, 2);
    check_advise_.move(frame_gap, frame_top + frame_height + 6, 420, 20);
    check_advise_.set_value(Value(false));
    lbl_reindex_.move(frame_gap, notices_top, window_width - 2 * frame_gap, 36);
    lbl_advice_.move(frame_gap, notices_top + 40, window_width - 2 * frame_gap, 52);
    lbl_progress_.move(frame_gap, list_top - 20, 300, 18);
    lst_progress_.move(frame_gap, list_top, window_width - 2 * frame_gap, list_height);
    // Five buttons share what six gaps leave: (936 - 48) / 5 = 177, with the remainder dropped.
    const int w = (window_width - 6 * frame_gap) / 5;
    int x = frame_gap;
    for (forms::Button* b : {&cmd_begin_, &cmd_notepad_, &cmd_clipboard_, &cmd_help_, &cmd_close_}) {
        b->move(x, buttons_top, w, 28);
        x += w + frame_gap;
    }
    // The enabled state of this button also serves as the sign that a check has finished: KeyPress
    // and close_window read it to know whether there is a report to save.
    cmd_notepad_.set_enabled(false);
    cmd_clipboard_.set_enabled(false);

    lst_progress_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_progress_); };
    cmd_begin_.on_click = [this] { begin_check(); };
    cmd_notepad_.on_click = [this] { send_to_notepad(); };
    cmd_clipboard_.on_click = [this] { app().ui().set_clipboard_text(report_text(report_)); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_close_.on_click = [this] { close_window(); };
}

// Fills frames_[k] and lays its controls out by k; frame 1, for instance, starts at 8 + 232 = 240.
// Entries of boxes from count upwards stay null.
setup_database_integrity::LedgerFrame& setup_database_integrity::make_frame(int k, const char* key,
                                                                           const std::array<const char*, 4>& boxes,
                                                                           int count) {
    LedgerFrame& f = frames_[static_cast<size_t>(k)];
    const std::string name(key);
    const int left = frame_gap + k * (frame_width + frame_gap);
    f.border = &add<forms::Shape>("shp_" + name);
    f.border->move(left, frame_top + 8, frame_width, frame_height - 8);
    f.heading = &add<forms::Label>("lbl_" + name, "");
    f.heading->move(left + 8, frame_top, frame_width - 16, 18);
    f.everything = &add<forms::CheckBox>("check_" + name + "_all", "Check everything");
    f.everything->move(left + 8, frame_top + 24, frame_width - 16, 20);
    f.everything->set_value(Value(true));
    f.years = &add<forms::OptionGroup>("opt_" + name + "_years",
                                       std::vector<std::string>{"Check this year only", "Check ALL years"});
    f.years->move(left + 8, frame_top + 48, frame_width - 16, 58);
    // Option 2 is "Check ALL years"; choice() treats every value but 1 that way.
    f.years->set_value(Value(Decimal(2)));
    f.box_count = count;
    for (int b = 0; b < count; ++b) {
        forms::CheckBox& box = add<forms::CheckBox>("check_" + name + "_" + std::to_string(b + 1), boxes[static_cast<size_t>(b)]);
        box.move(left + 8, frame_top + 110 + b * 24, frame_width - 16, 20);
        box.set_value(Value(true));
        f.boxes[static_cast<size_t>(b)] = &box;
    }
    // Works one way: it copies its state to the boxes, while changing a single box leaves it
    // alone. The capture by reference holds because frames_ is a member array whose elements do
    // not move.
    f.everything->on_interactive_change = [&f] {
        for (int b = 0; b < f.box_count; ++b) f.boxes[static_cast<size_t>(b)]->set_value(Value(f.everything->checked()));
    };
    return f;
}

bool setup_database_integrity::Load() {
    frame::setup(*this);
    const frame::CompanyContext& co = app().company();
    const std::array<const std::string*, 4> names = {&co.app_sl, &co.app_pl, &co.app_nl, &co.app_sc};
    for (size_t k = 0; k < frames_.size(); ++k) frames_[k].heading->set_caption(*names[k]);
    // Just the first two frames have a fourth box; in the others boxes[3] is null.
    for (size_t k = 0; k < 2; ++k) frames_[k].boxes[3]->set_caption("Postings to " + co.app_nl);
    report_.clear();
    lst_progress_.clear();
    return true;
}

bool setup_database_integrity::Init() {
    frame::setup_display(*this);
    frame::use_list_font(app(), {&lst_progress_});
    set_left(app().formleft());
    set_top(app().formtop());
    return true;
}

void setup_database_integrity::Unload() { frame::update_form_data(*this); }

bool setup_database_integrity::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    // Before a check has finished, Escape closes the window. Afterwards it is swallowed, so that
    // the user leaves through Close and is asked about the diary.
    if (!cmd_notepad_.enabled()) Release();
    return true;
}

// Reads the boxes alone and not "Check everything", which acts just by setting them. Checks
// without a box stay false.
LedgerChoice setup_database_integrity::choice(const LedgerFrame& f) const {
    LedgerChoice c{{false, false, false, false}, f.years->value().integer() != 1};
    for (int b = 0; b < f.box_count; ++b) c.checks[static_cast<size_t>(b)] = f.boxes[static_cast<size_t>(b)]->checked();
    return c;
}

void setup_database_integrity::running(LedgerFrame& f, bool on) {
    f.heading->set_font_bold(on);
    f.heading->set_fore_colour(on ? forms::rgb(255, 0, 0) : forms::rgb(0, 0, 0));
}

// Takes the options from the controls once, runs the four checks in turn into report_, and shows
// the lines when all are done.
void setup_database_integrity::begin_check() {
    frame::Session& s = app();
    frame::BusyRun busy(s);
    // Keeps a second run, the outputs and Close out of reach while report_ is being filled.
    for (forms::Button* b : {&cmd_begin_, &cmd_notepad_, &cmd_clipboard_, &cmd_close_}) b->set_enabled(false);
    IntegrityOptions o;
    o.sl = choice(frames_[0]);
    o.pl = choice(frames_[1]);
    o.nl = choice(frames_[2]);
    o.sc = choice(frames_[3]);
    o.advise = check_advise_.checked();
    o.developer = s.program.developer;
    const frame::Book book = ctx();
    lst_progress_.clear();
    begin_report(book, s.program.version, report_);
    using Check = void (*)(const Book&, const IntegrityOptions&, IntegrityReport&);
    // The order must match frames_, as the same k picks the check and the heading that is lit
    // while it runs.
    const std::array<Check, 4> checks = {check_sl, check_pl, check_nl, check_sc};
    for (size_t k = 0; k < checks.size(); ++k) {
        running(frames_[k], true);
        checks[k](book, o, report_);
        running(frames_[k], false);
    }
    end_report(book, report_);
    lst_progress_.set_rows(report_.lines);
    // Positions count from 1, so the row count picks the last row and the end of the report comes
    // into view.
    lst_progress_.set_list_index(lst_progress_.row_count());
    for (forms::Button* b : {&cmd_notepad_, &cmd_clipboard_, &cmd_close_, &cmd_begin_}) b->set_enabled(true);
}

void setup_database_integrity::send_to_notepad() {
    frame::Session& s = app();
    const std::string path = (std::filesystem::path(s.company().app_report_path) / integrity_file_name).string();
    {
        // Binary mode writes the line ends just as report_text gives them, and truncation replaces
        // the report of an earlier run. The block closes the stream, so the file is complete
        // before it is opened for the user.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << report_text(report_);
    }
    frame::open_file(s, path);
}

void setup_database_integrity::close_window() {
    // Without a finished check there is nothing to offer to the diary, and the window just closes.
    // Answering No also closes it.
    if (cmd_notepad_.enabled()) {
        const forms::Answer a = app().message_box(diary_question, "Save data", forms::Icon::None, forms::Buttons::YesNo);
        if (a == forms::Answer::Yes)
            frame::diary_event(ctx(), "A", "", "", integrity_diary_brief, diary_notes(report_), Value("I"));
    }
    Release();
}

}  // namespace acc::maintenance
