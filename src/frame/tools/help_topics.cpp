// The help topic list.
#include "frame/tools/help_topics.h"

#include <algorithm>
#include <filesystem>

#include "data/tables_sys.h"
#include "frame/procs/data_access.h"
#include "platform/db/layout.h"
#include "platform/db/session.h"
#include "platform/forms/errors.h"
#include "platform/sys/text.h"
#include "frame/window/window_setup.h"

namespace acc::frame {

namespace {

// Fills the installation's help table with the built-in topics and lists its topics module by
// module. install_help_topics only adds names the table lacks; the list window then reads the
// table through its own cursor, which Load must open before Init fills the list. load_data turns
// the matching records into sorted rows and keeps each row's record number in help_data_, in the
// same order as the rows of List1_. topic_chosen goes back from the clicked row to its record by
// that number and opens app_help on it. The ledger names are replaced only in what is shown, not
// in the table.
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    // An empty search text would be found at every position, and inserting there would never end.
    if (from.empty() || from == to) return s;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // words is not replaced again: "a" to "aa" turns "a" into "aa" and stops.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The constructor sets this limit; Init replaces it unless the start mode is 4, because the rows
// then also carry the topic's name and are longer.
constexpr int max_width_installed = 800;

}  // namespace

// The four names are replaced one after the other, at every place they occur and with capitals as
// written here. With "Debtors" as the company's sales ledger name, "Sales Ledger Settings" is
// shown as "Debtors Settings". The help window uses this too, so both windows show the same
// titles.
std::string shown_help_title(const Session& s, std::string title) {
    if (s.program.developer) return title;
    title = replace_all(std::move(title), "Sales Ledger", s.company().app_sl);
    title = replace_all(std::move(title), "Purchase Ledger", s.company().app_pl);
    title = replace_all(std::move(title), "Nominal Ledger", s.company().app_nl);
    return replace_all(std::move(title), "Stock Control", s.company().app_sc);
}

// Looks each built-in topic up by name and appends it when the seek fails. Running it again on a
// complete table adds nothing and returns 0.
int install_help_topics(Session& s) {
    declare_help_table();
    db::Environment& env = s.environment();
    // Without a system folder there is no place for the table, so this comes before the database
    // is asked for.
    if (env.path_of(db::Folder::System).empty()) return 0;
    db::Database& sys = env.database(db::Folder::System);
    // The layout comes from the registry, which is why declare_help_table runs first; the table
    // must exist before the data session opens it.
    if (!sys.has_table("sys_hp")) sys.create_table(db::Layouts::instance().get("sys_hp"), env.date_format);
    db::DataSession ds(env);
    db::Cursor& hp = ds.open("sys_hp");
    // seek_exact searches in the order that is set, so the name order has to be chosen before the
    // loop.
    hp.set_order(data::sys_hp::by_name);
    int added = 0;
    for (const HelpTopic& t : help_topics()) {
        // The key is padded with blanks to 30 characters for the exact seek. A hit leaves the
        // record alone, even when its title or text differs.
        if (hp.seek_exact(text::pad_right(t.name, 30))) continue;
        // The text goes in as HTML; app_help::plain_text takes the markup out when a topic is
        // loaded for reading.
        hp.append({{"hp_sect", Value(t.sect)},
                   {"hp_name", Value(t.name)},
                   {"hp_title", Value(t.title)},
                   {"hp_notes1", Value(t.text)}});
        ++added;
    }
    return added;
}

// Positions 1 to 9 give the digits "1" to "9"; from 10 on, adding 55 gives capital letters: 10 +
// 55 = 65 is "A", 12 gives "C". The position must be at least 1, which load_data sees to.
std::string app_help_list::module_code(int position) {
    if (position >= 1 && position <= 9) return std::string(1, static_cast<char>('0' + position));
    return std::string(1, static_cast<char>(position + 55));
}

app_help_list::app_help_list()
    : Window("app_help_list"),
      cbo_module_(add<forms::ComboBox>("cbo_module")),
      lbl_topics_(add<forms::Label>("lbl_topics", "Topics/Options")),
      List1_(add<forms::ListBox>("List1")),
      lbl_hint_(add<forms::Label>("lbl_hint", "Left click on any topic above to display help text.")),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK")) {
    set_caption("Help");
    set_width(520);
    set_height(460);
    set_min_width(300);
    set_max_width(max_width_installed);
    cbo_module_.move(8, 8, 300, 22);
    cbo_module_.on_interactive_change = [this] { load_data(); };
    lbl_topics_.move(8, 38, 200, 16);
    List1_.move(8, 56, 504, 330);
    List1_.on_mouse_enter = [this] { list_mouse_enter(*this, List1_); };
    List1_.on_click = [this] { topic_chosen(); };
    lbl_hint_.move(8, 392, 400, 16);
    cmd_ok_.move(432, 424, 80, 26);
    // There is nothing to save, so the one button serves as the cancel button too.
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
}

bool app_help_list::Load() {
    declare_help_table();
    setup(*this);
    // When the table is missing the window still opens, and load_data shows an empty list.
    if (has_table(app(), "sys_hp")) open_data(ctx(), "sys_hp");
    return true;
}

bool app_help_list::Init() {
    Session& s = app();
    setup_display(*this);
    forms::Size main = s.main_window_size();
    // Centres the window in the main window: with widths 1024 and 520 the left edge is 252. A main
    // window smaller than this one gives 0 instead of a negative position.
    set_left(std::max(0, (main.width - width()) / 2));
    set_top(std::max(0, (main.height - height()) / 2));
    if (s.program.start_mode != 4) set_max_width(-1);
    use_list_font(s, {&lbl_topics_, &List1_});
    // The order is fixed by module_code: the entry at index i has position i + 1, so "Payroll",
    // the eleventh, stands for code "B". Moving an entry would list another module's topics under
    // its caption.
    modules_ = {s.company().app_sl,   s.company().app_pl,   s.company().app_nl,           s.company().app_sc,  "Sales Order Processing",
                "Purchase Order Processing", "Setting Up", "Gearwell", "Tillcraft", "Human Resources",
                "Payroll",  "General"};
    auto& module = cbo_module_;
    module.clear_items();
    for (size_t i = 0; i < modules_.size(); ++i) module.add_item(modules_[i], Value(static_cast<int>(i + 1)));
    module.set_list_index(1);
    // The first filling is asked for here; the combo box's own handler is there for changes the
    // user makes.
    load_data();
    return true;
}

void app_help_list::Activate() {
    try {
        app().set_focus(List1_);
    } catch (const forms::UserActionError&) {
        // Disabled or behind a modal window: the focus stays where it is.
    }
}

void app_help_list::Unload() {
    update_form_data(*this);
    close_data(ctx(), "sys_hp");
}

// Collects a label and a record number for each matching record, sorts the pairs by label and then
// fills help_titles_, help_data_ and the list box row by row. All three must keep the same order,
// because a click brings back only a row number. With sys_hp not open they end up without topics.
void app_help_list::load_data() {
    Session& s = app();
    const int position = cbo_module_.list_index();
    // No selection in the combo box counts as the first module.
    const std::string code = module_code(position < 1 ? 1 : position);
    const bool installed = s.program.start_mode == 4;
    std::vector<std::pair<std::string, int64_t>> rows;
    if (session().is_open("sys_hp")) {
        db::Cursor& hp = session().select("sys_hp");
        hp.set_order(db::record_order);
        // Stopping at max_rows keeps the writes to the two fixed-size vectors below in range. The
        // limit works before the sort, so it is the earliest records that are kept, not the first
        // titles of the alphabet.
        for (hp.go_top(); !hp.eof() && static_cast<int>(rows.size()) < max_rows; hp.skip()) {
            if (hp.text("hp_sect").find(code) == std::string::npos) continue;
            std::string title = hp.text("hp_title");
            // Trimmed only for the test; the row itself starts from the title as stored.
            if (text::trim(title).empty()) continue;
            std::string name = text::lower(text::trim(hp.text("hp_name")));
            std::string row = title;
            bool suffixed = false;
            // The topics for entries without and with tax can share one title, so the name's
            // ending tells them apart. With "VAT" as the tax name, "Money Received - Multiple
            // Accounts" is listed once with " (no VAT)" and once with " (with VAT)".
            if (name.ends_with("_nt") || name.ends_with("_wt")) {
                row = text::trim(title) + (name.ends_with("_nt") ? " (no " : " (with ") + s.company().app_tax_short + ")";
                suffixed = true;
            }
            // A row with a suffix was trimmed above, so it is padded to 80 characters again before
            // the topic's name is put behind it.
            if (!installed) row = (suffixed ? text::pad_right(row, 80) : row) + " " + text::trim(hp.text("hp_name"));
            rows.emplace_back(std::move(row), hp.recno());
        }
    }
    // Compares character codes, so capitals sort before small letters; rows with equal labels keep
    // their record order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Both vectors have max_rows entries whatever the number of topics. Entries past the last row
    // hold an empty title and record number 0, which topic_chosen takes as no record.
    help_titles_.assign(max_rows, std::string());
    help_data_.assign(max_rows, 0);
    std::vector<std::string> shown;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string row = shown_help_title(s, rows[i].first);
        help_titles_[i] = row;
        help_data_[i] = rows[i].second;
        // Trailing blanks are cut only for the list box; help_titles_ keeps them.
        shown.push_back(text::rtrim(row));
    }
    List1_.set_rows(std::move(shown));
}

void app_help_list::topic_chosen() {
    auto& list = List1_;
    const int n = list.list_index();
    // Rows count from 1 and the vector from 0, so row 3 reads help_data_[2]. The bounds are tested
    // before the vector is read, and a click outside the rows does nothing.
    if (n < 1 || n > list.row_count() || help_data_[n - 1] <= 0 || !session().is_open("sys_hp")) return;
    db::Cursor& hp = session().select("sys_hp");
    // A record number the cursor cannot go to opens no window.
    if (!hp.go(help_data_[n - 1])) return;
    // The help window reads these by position: topic name, title, and true to say that a topic was
    // asked for, so that it does not go looking for the window the user was working in.
    app().open("app_help", {Value(text::trim(hp.text("hp_name"))), Value(text::trim(hp.text("hp_title"))), Value(true)});
}

void register_help_list_windows(forms::Registry& r) {
    // The layout is declared together with the window class, so it is known before the window is
    // opened.
    declare_help_table();
    r.register_form_class<app_help_list>("app_help_list");
}

}  // namespace acc::frame
