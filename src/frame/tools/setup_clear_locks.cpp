// The window that clears soft-lock stamps (see setup_clear_locks.h).
#include "frame/tools/setup_clear_locks.h"

#include "frame/menu/main_menu.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
// Lists the soft-lock stamps of the company's records and clears the rows the user chooses.
// load_list reads the stamps into entries_ and builds one list row per entry in the same order, so
// row i stands for entries_[i - 1]. clear_chosen relies on that match and then loads the list
// again. The widths below serve the heading, the column widths and the rows together, so that the
// columns line up.
constexpr int table_w = 24, record_w = 14, user_w = 8, when_w = 21, status_w = 12;

std::string row_of(const SoftLockEntry& e) {
    // A text is cut to one less than its column width, which leaves at least one blank before the
    // next column: in the 8-wide user column at most seven characters show.
    auto col = [](const std::string& t, int w) { return text::pad_right(text::left(t, w - 1), w); };
    return col(e.description, table_w) + col(e.record, record_w) + col(e.user, user_w) + col(e.when, when_w) +
           (e.held ? "in use" : "left behind");
}
}  // namespace

setup_clear_locks::setup_clear_locks()
    : Window("setup_clear_locks"),
      lbl_info_(add<forms::Label>("lbl_info", "Records that other windows show read-only. Choose the ones to clear.")),
      lst_stamps_(add<forms::ListBox>("lst_stamps")),
      cmd_clear_(add<forms::Button>("cmd_clear", "Clear")),
      cmd_refresh_(add<forms::Button>("cmd_refresh", "Refresh")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    set_caption("Clear Record Locks");
    set_width(640);
    set_height(380);
    lbl_info_.move(8, 8, 624, 18);
    lst_stamps_.move(8, 30, 624, 290);
    lst_stamps_.set_multi_select(true);
    lst_stamps_.set_heading(text::pad_right("Table", table_w) + text::pad_right("Record", record_w) +
                            text::pad_right("User", user_w) + text::pad_right("When", when_w) + "Status");
    lst_stamps_.set_column_widths({table_w, record_w, user_w, when_w, status_w});
    // Clear is enabled while at least one row is selected, so the whole list is looked through
    // after a change.
    lst_stamps_.on_interactive_change = [this] {
        bool any = false;
        for (int i = 1; i <= lst_stamps_.row_count(); ++i) any = any || lst_stamps_.selected(i);
        cmd_clear_.set_enabled(any);
    };
    cmd_clear_.move(372, 334, 80, 28);
    cmd_clear_.set_tool_tip("Clear the record locks chosen in the list.");
    cmd_clear_.on_click = [this] { clear_chosen(); };
    cmd_refresh_.move(462, 334, 80, 28);
    cmd_refresh_.on_click = [this] { load_list(); };
    cmd_close_.move(552, 334, 80, 28);
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool setup_clear_locks::Load() {
    // Without the rights the load fails here, before the window is set up and before a stamp is
    // read.
    if (!require_access(app(), static_cast<int>(company::Area::setup), '1')) return false;
    setup(*this);
    return true;
}

bool setup_clear_locks::Init() {
    setup_display(*this);
    use_list_font(app(), {&lst_stamps_});
    load_list();
    return true;
}

void setup_clear_locks::Unload() { update_form_data(*this); }

void setup_clear_locks::load_list() {
    entries_ = soft_lock_entries(ctx());
    std::vector<std::string> rows;
    for (const SoftLockEntry& e : entries_) rows.push_back(row_of(e));
    lst_stamps_.set_rows(std::move(rows));
    // The new rows start with nothing for Clear to act on; the button comes back with the next
    // selection change.
    cmd_clear_.set_enabled(false);
}

// Tries the selected rows one by one. A refusal does not stop the others: its reason is collected,
// and one message at the end names the refused records.
void setup_clear_locks::clear_chosen() {
    std::string refused;
    for (int i = 1; i <= lst_stamps_.row_count() && i <= static_cast<int>(entries_.size()); ++i) {
        if (!lst_stamps_.selected(i)) continue;
        const SoftLockEntry& e = entries_[static_cast<size_t>(i - 1)];
        const Result<bool> r = clear_soft_lock(ctx(), e);
        if (!r) refused += e.description + " " + e.record + ": " + r.reason() + "\r";
    }
    if (!refused.empty())
        app().message_box("These record locks could not be cleared:\r" + refused + "Try again in a moment.  ",
                          "Record locks not cleared", forms::Icon::Exclamation);
    // Reloaded after refusals too, so the list shows what is really left. This must come after the
    // loop, because it replaces the entries the loop refers to.
    load_list();
}

void register_clear_locks_windows(forms::Registry& r) {
    r.register_form_class<setup_clear_locks>("setup_clear_locks");
}

}  // namespace acc::frame
