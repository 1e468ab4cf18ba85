// The saved-report list and the report viewer.
#include "frame/report/saved_reports.h"

#include <malloc.h>

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "frame/session.h"
#include "platform/forms/errors.h"
#include "platform/sys/text.h"
#include "frame/window/window_setup.h"

namespace acc::frame {

namespace {
constexpr size_t name_width = 25;
// The sum of the shown columns: 25 name + 10 date + 2 blanks + 5 time + 10 lines = 52. The row
// built in load_data() and the column widths set in the constructor have to add up to the same
// figure.
constexpr size_t visible_width = 52;  // name, date, time and lines; code and record number are hidden
constexpr size_t record_width = 10;

// Needs the window's final size, so it runs after setup_display(). The offsets stop at 0: a window
// 600 wide in a main window 500 wide would get -50, and its left edge would be out of reach.
void centre(Window& w) {
    forms::Size main = w.app().main_window_size();
    w.set_left(std::max(0, (main.width - w.width()) / 2));
    w.set_top(std::max(0, (main.height - w.height()) / 2));
}

void give_focus(Session& s, forms::Control& c) {
    try {
        s.set_focus(c);
    } catch (const forms::UserActionError&) {
        // Disabled or behind a modal window: the focus stays where it is.
    }
}
}  // namespace

// ---- app_report_list

app_report_list::app_report_list()
    : Window("app_report_list"), file_list_(max_rows),
      lbl_heading_(add<forms::Label>("lbl_heading", heading)),
      List1_(add<forms::ListBox>("List1")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_view_(add<forms::Button>("cmd_view", "   View   ")),
      cmd_delete_(add<forms::Button>("cmd_delete", " Delete ")),
      cmd_print_(add<forms::Button>("cmd_print", "   Print   ")),
      cmd_help_(add<forms::Button>("cmd_help", "   Help   ")),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK ")) {
    set_caption("List reports");
    set_width(600);
    set_height(420);
    lbl_heading_.move(8, 8, 560, 16);
    List1_.move(8, 26, 584, 300);
    List1_.set_heading(heading);
    List1_.set_visible_width(static_cast<int>(visible_width));
    // The 12 covers the ten characters of the date and the two blanks after it; the four widths
    // add up to visible_width.
    List1_.set_column_widths({25, 12, 5, 10});
    List1_.on_mouse_enter = [this] { list_mouse_enter(*this, List1_); };
    List1_.on_click = [this] { row_chosen(); };
    // The row is taken as chosen first, so that the View button's state belongs to this row. A
    // double click with no row chosen leaves View disabled and opens nothing.
    List1_.on_dbl_click = [this] {
        row_chosen();
        if (cmd_view_.enabled()) view();
    };
    cmd_report_.move(8, 334, 300, 70);
    cmd_view_.move(316, 334, 80, 26);
    cmd_view_.on_click = [this] { view(); };
    cmd_delete_.move(404, 334, 80, 26);
    cmd_delete_.on_click = [this] { delete_report(); };
    cmd_print_.move(492, 334, 100, 26);
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.move(404, 372, 80, 26);
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.move(492, 372, 100, 26);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
}

bool app_report_list::Load() {
    setup(*this);
    return true;
}

bool app_report_list::Init() {
    setup_display(*this);
    centre(*this);
    auto& list = List1_;
    use_list_font(app(), {&list, &lbl_heading_});
    auto& sel = cmd_report_;
    // The selector is set up before it is disabled. It, View and Delete stay off until
    // row_chosen() finds a run.
    sel.Init();
    sel.enable(false);
    cmd_view_.set_enabled(false);
    cmd_delete_.set_enabled(false);
    load_data();
    return true;
}

void app_report_list::Unload() { update_form_data(*this); }

// Rebuilds file_list_, runs_ and the list box together, so that row n of the list is runs_[n - 1].
// When the table can't be opened all three end up without runs, and Print is disabled.
void app_report_list::load_data() {
    Session& s = app();
    ensure_report_store(s);
    auto& list = List1_;
    // Read before set_rows() replaces the rows, to bring the user back to the same place after a
    // deletion.
    const int top = list.top_index();
    size_t filled = 0;
    runs_.clear();
    if (open_data(ctx(), "ac_rh") == 0) {
        db::Cursor& rh = session().select("ac_rh");
        rh.set_order(data::ac_rh::by_name_date);
        rh.go_top();
        // Stops at max_rows: with 3,001 saved runs, the last one in name and date order is not
        // listed.
        while (!rh.eof() && filled < file_list_.size()) {
            file_list_[filled++] =
                text::pad_right(text::left(rh.text("rh_name"), name_width), name_width) +
                rh.date("rh_date").dtoc(s.date_format()) + "  " + text::pad_right(rh.text("rh_time"), 5) +
                report_format(s, Value(rh.number("rh_lines")), "99,999,999") + rh.text("rh_code") +
                text::pad_left(std::to_string(rh.recno()), record_width);
            // Keeps the code and record number beside the row, so that nothing has to be cut back
            // out of its text. The code stays untrimmed because delete_report() seeks with it.
            runs_.push_back(SavedRun{text::rtrim(text::left(rh.text("rh_name"), name_width)), rh.text("rh_code"),
                                     rh.recno()});
            rh.skip();
        }
        close_data(ctx(), "ac_rh");
    }
    // file_list_ keeps its full length: rows left from a longer earlier load are blanked, while
    // the list box gets the filled ones alone.
    for (size_t i = filled; i < file_list_.size(); ++i) file_list_[i].clear();
    list.set_rows(std::vector<std::string>(file_list_.begin(), file_list_.begin() + static_cast<long>(filled)));
    // With fewer rows than before, the old top may be gone: a top of 40 is not restored when 39
    // rows are left.
    if (top <= list.row_count()) list.set_top_index(top);
    give_focus(s, list);
    cmd_print_.set_enabled(filled > 0);
}

// List rows count from 1, and 0 means none chosen: index 3 gives runs_[2]. The pointer leads into
// runs_ and is no longer valid once load_data() has run.
const app_report_list::SavedRun* app_report_list::chosen_run() const {
    int n = List1_.list_index();
    if (n < 1 || n > List1_.row_count() || n > static_cast<int>(runs_.size())) return nullptr;
    return &runs_[static_cast<size_t>(n - 1)];
}

std::string app_report_list::chosen_code() const {
    const SavedRun* r = chosen_run();
    return r ? text::trim(r->code) : std::string();
}

int64_t app_report_list::chosen_record() const {
    const SavedRun* r = chosen_run();
    return r ? r->recno : 0;
}

void app_report_list::row_chosen() {
    // Judged by the code, not the record number: a run stored with a blank code leaves the buttons
    // off.
    const bool on = !chosen_code().empty();
    cmd_report_.enable(on);
    cmd_view_.set_enabled(on);
    cmd_delete_.set_enabled(on);
}

void app_report_list::run_report() {
    const int64_t rec = chosen_record();
    if (rec == 0) return;
    if (report_load(ctx(), rec)) report_output_to_user(ctx());
}

void app_report_list::view() {
    const int64_t rec = chosen_record();
    // The record number becomes the viewer's first parameter, which app_report_view::Load() reads.
    if (rec > 0) app().open("app_report_view", {Value(rec)});
}

void app_report_list::delete_report() {
    const int64_t rec = chosen_record();
    if (rec == 0) return;
    // Name and code are copied, since load_data() empties the runs_ they come from.
    const std::string name = chosen_run()->name;
    // The code as its eight columns hold it (right-aligned).
    const std::string key = chosen_run()->code;
    if (app().message_box("Delete report '" + name + "'?", "Confirm", forms::Icon::Question, forms::Buttons::YesNo) !=
        forms::Answer::Yes)
        return;
    // Handed to both lock waits below, so that the program goes on handling events meanwhile.
    auto waiting = [this] {
        app().process_events();
        return true;
    };
    if (open_data(ctx(), "ac_rh") == 0 && open_data(ctx(), "ac_rd") == 0) {
        db::Cursor& rh = session().get("ac_rh");
        db::Cursor& rd = session().get("ac_rd");
        // A run that another session deleted meanwhile is gone already.
        if (rh.go(rec) && rh.lock_record_wait(waiting)) {
            rd.set_order(data::ac_rd::by_run_line);
            // Seeks afresh after each deletion and relies on a deleted line no longer being found:
            // a run of three lines takes three passes, and the fourth seek ends the loop.
            while (rd.seek(key)) {
                if (!rd.lock_record_wait(waiting)) continue;
                rd.delete_record();
                rd.unlock_record();
            }
            // The header goes last and stays locked until then. If the deletion breaks off among
            // the lines, the run is still listed and can be deleted again.
            rh.delete_record();
            rh.unlock_record();
        }
    }
    close_data(ctx(), "ac_rh");
    close_data(ctx(), "ac_rd");
    // No row is chosen after a deletion: the output, View and Delete wait for the next choice.
    List1_.set_list_index(0);
    // Called here because load_data() itself updates no button but Print.
    row_chosen();
    load_data();
}

void app_report_list::print() {
    const auto& list = List1_;
    // These rows still carry the hidden code and record number; visible_width goes along as the
    // width of the shown part.
    std::vector<std::string> rows = list.rows();
    print_list(ctx(), caption(), heading, static_cast<int>(rows.size()), static_cast<int>(visible_width), rows);
}

// ---- app_report_view

app_report_view::app_report_view()
    : Window("app_report_view"),
      List1_(add<forms::ListBox>("List1")),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK ")) {
    set_caption("Report");
    set_width(800);
    set_height(560);
    List1_.move(8, 8, 784, 500);
    List1_.on_mouse_enter = [this] { list_mouse_enter(*this, List1_); };
    cmd_ok_.move(712, 520, 80, 26);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
}

app_report_view::app_report_view(ReportRun run) : app_report_view() {
    run_ = std::move(run);
    // Set even for a run without pages, which ViewedRun::end() opens when no page came; testing
    // run_ for emptiness instead would send Load() to the store.
    given_ = true;
}

bool app_report_view::Load() {
    setup(*this);
    if (!given_) {
        const Value& p = param(1);
        // A parameter that is not a number counts as record 0, and a fraction is dropped: 12.7
        // reads record 12.
        int64_t rec = p.kind() == Value::Kind::Integer || p.kind() == Value::Kind::Number ? p.number().trunc().to_int64() : 0;
        auto run = read_stored_report(ctx(), rec);
        if (!run) return false;
        run_ = std::move(*run);
    }
    return true;
}

bool app_report_view::Init() {
    setup_display(*this);
    app().formpos(*this);
    set_caption(run_.title);
    auto& list = List1_;
    use_list_font(app(), {&list});
    std::vector<std::string> rows;
    size_t lines = 0;
    // Counts the lines of all pages first, so that a long run's rows are allocated once.
    for (const auto& page : run_.pages) lines += page.size();
    rows.reserve(lines);
    for (const auto& page : run_.pages)
        for (const auto& l : page) rows.push_back(l.text);
    list.set_rows(std::move(rows));
    return true;
}

void app_report_view::add_page(std::vector<ReportLine> lines) {
    // The page has to go at the end of run_.pages: ViewedRun::page() returns pages.back() as the
    // page just added. The list gets copies of the texts.
    const std::vector<ReportLine>& page = run_.pages.emplace_back(std::move(lines));
    std::vector<std::string> rows;
    rows.reserve(page.size());
    for (const auto& l : page) rows.push_back(l.text);
    List1_.add_rows(std::move(rows));
}

// A viewer of a long run holds each of its lines twice (the run's pages and the list's
// rows), hundreds of thousands of small blocks; closing, it gives them back to the system
// at once, so that the next run's first allocations do not sort through them one by one.
void app_report_view::Unload() {
    update_form_data(*this);
    constexpr int long_view = 20'000;
    // Measured by the list's rows, not by run_, which take_run() may have emptied already. At
    // 19,999 rows nothing is given back early.
    if (List1_.row_count() < long_view) return;
    run_ = {};
    List1_.clear();
    // Comes after both copies are freed, as malloc_trim() can return only memory that is already
    // free.
    malloc_trim(0);
}

void register_saved_report_windows(forms::Registry& r) {
    // These names are the ones windows are opened by; view() passes "app_report_view" to open().
    r.register_form_class<app_report_list>("app_report_list");
    r.register_form_class<app_report_view>("app_report_view");
    register_output_windows(r);
}

}  // namespace acc::frame
