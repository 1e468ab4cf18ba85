// The least list window of a ledger's own records.
#include "frame/window/record_list.h"

#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

template <class T>
T& placed(T& c, int x, int y, int w, int h) {
    c.move(x, y, w, h);
    return c;
}

}  // namespace

RecordList::RecordList(std::string name, Definition list_def)
    : Window(std::move(name)),
      lbl_heading(placed(add<forms::Label>("lbl_heading", list_def.heading), 8, 8, 780, 20)),
      lst_rows(placed(add<forms::ListBox>("lst_rows"), 8, 28, 780, 360)),
      lbl_total(placed(add<forms::Label>("lbl_total"), 8, 394, 300, 20)),
      lbl_find(placed(add<forms::Label>("lbl_find", list_def.find_caption), 420, 394, 110, 20)),
      txt_find(placed(add<forms::TextBox>("txt_find", Value(std::string())), 532, 392, 150, 22)),
      cmd_find(placed(add<forms::Button>("cmd_find", "Find"), 692, 392, 90, 24)),
      cmd_page_up(placed(add<forms::Button>("cmd_page_up", "Previous page"), 8, 420, 110, 26)),
      cmd_page_down(placed(add<forms::Button>("cmd_page_down", "Next page"), 124, 420, 110, 26)),
      cmd_open(placed(add<forms::Button>("cmd_open", "Open"), 300, 420, 90, 26)),
      cmd_print(placed(add<forms::Button>("cmd_print", "Print List"), 396, 420, 100, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 596, 420, 90, 26)),
      cmd_close(placed(add<forms::Button>("cmd_close", "Close"), 692, 420, 90, 26)),
      list_def_(std::move(list_def)),
      pages_(page_rows, list_def_.fields) {
    for (const std::string& t : list_def_.tables) uses_tables({t});
    set_caption(list_def_.caption);
    set_width(796);
    set_height(456);
    set_key_preview(true);
    lst_rows.set_heading(list_def_.heading);
    lst_rows.set_visible_width(list_def_.width);
    lst_rows.set_visible_rows(page_rows);
    cmd_close.set_cancel(true);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_find, &txt_find, &cmd_find})
        c->set_visible(!list_def_.find_caption.empty());
    cmd_find.on_click = [this] { find(); };
    lst_rows.on_click = [this] { cmd_open.set_enabled(!chosen_key().empty()); };
    lst_rows.on_dbl_click = [this] { open_chosen(); };
    lst_rows.on_mouse_enter = [this] { list_mouse_enter(*this, lst_rows); };
    cmd_page_up.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down.on_click = [this] { show_page(pages_.page() + 1); };
    cmd_open.on_click = [this] { open_chosen(); };
    cmd_print.on_click = [this] { print(); };
    cmd_help.on_click = [this] { app().open("app_help", {Value(this->name()), Value(caption())}); };
    cmd_close.on_click = [this] { Release(); };
}

bool RecordList::Load() {
    setup(*this, name(), caption());
    return true;
}

bool RecordList::Init() {
    app().formpos(*this);
    setup_display(*this);
    use_list_font(app(), {&lbl_heading, &lst_rows});
    if (list_def_.caption_of) set_caption(list_def_.caption_of(*this));
    pages_.reset(list_def_.ranges ? list_def_.ranges(*this) : std::vector<std::string>{""});
    show_page(0);
    return true;
}

void RecordList::Activate() { app().set_focus(lst_rows); }

void RecordList::Unload() {
    update_form_data(*this);
    for (const std::string& a : lookups_) session().close(a);
}

std::string RecordList::field_of(std::string_view table, int order, const std::string& key, std::string_view field) {
    db::Cursor* c = record_of(table, order, key);
    return c ? c->text(field) : std::string();
}

db::Cursor* RecordList::record_of(std::string_view table, int order, const std::string& key) {
    const std::string alias = "rl_" + std::string(table);
    db::DataSession& ds = session();
    if (!ds.is_open(alias)) {
        ds.open_as(table, alias);
        lookups_.push_back(alias);
    }
    db::Cursor& c = ds.get(alias);
    c.set_order(order);
    return c.seek_exact(key) ? &c : nullptr;
}

bool RecordList::KeyPress(int key, int shift_state) {
    if (shift_state != 0) return false;
    if (key == forms::key::escape) return Release(), true;
    if (key == forms::key::page_down && cmd_page_down.enabled()) return app().click(cmd_page_down), true;
    if (key == forms::key::page_up && cmd_page_up.enabled()) return app().click(cmd_page_up), true;
    return false;
}

void RecordList::find() {
    const std::string typed = text::trim(text_of(txt_find.value()));
    if (typed.empty() || !list_def_.find_key) return;
    db::Cursor& c = session().get(list_def_.tables.front());
    c.set_order(list_def_.order, list_def_.descending);
    std::vector<std::string> ranges = list_def_.ranges ? list_def_.ranges(*this) : std::vector<std::string>{""};
    // The record at the key, or the nearest after it in the list's order; past the end, the last.
    c.seek(list_def_.find_key(typed));
    if (c.eof()) c.go_bottom();
    if (c.eof()) return;
    pages_.reset_at(std::move(ranges), c.recno());
    show_page(0);
    app().set_focus(lst_rows);
}

std::optional<std::string> RecordList::take(db::Cursor& c) {
    auto got = list_def_.row(*this, c);
    if (!got) return std::nullopt;
    const size_t w = static_cast<size_t>(list_def_.width);
    return text::pad_right(text::left(got->first, w), w) + got->second;
}

void RecordList::show_page(int n) {
    db::Cursor& c = session().get(list_def_.tables.front());
    c.set_order(list_def_.order, list_def_.descending);
    std::vector<std::string> rows = pages_.read(c, n, [this](db::Cursor& r) { return take(r); });
    const int shown = static_cast<int>(rows.size());
    lst_rows.set_rows(std::move(rows));
    cmd_page_up.set_enabled(pages_.page() > 0);
    cmd_page_down.set_enabled(pages_.has_next());
    cmd_print.set_enabled(shown > 0);
    cmd_open.set_enabled(false);
    // The total: the table's count when the list is every record of it; else the rows
    // read once the last page is reached, and the rows read so far with "or more" before.
    int64_t total = 0;
    std::string more;
    if (list_def_.every_record) {
        total = c.count();
    } else {
        total = static_cast<int64_t>(pages_.page()) * page_rows + shown;
        if (pages_.has_next()) more = " or more";
    }
    const std::string figure = text::ltrim(report_format(app(), Value(total), "999,999,999"));
    std::string line = figure + more + list_def_.counted;
    lbl_total.set_caption(line);
}

std::string RecordList::column(std::string_view s, size_t n) { return text::pad_right(text::left(s, n), n) + " "; }

std::string RecordList::chosen_key() const {
    const int i = lst_rows.list_index();
    if (i <= 0 || i > lst_rows.row_count()) return {};
    return lst_rows.hidden_text(i);
}

void RecordList::open_chosen() {
    const std::string key = chosen_key();
    if (key.empty() || !list_def_.open) return;
    list_def_.open(*this, key);
}

void RecordList::print() {
    // Every row of the list, read in its order to the end as one page, the keys cut off.
    db::Cursor& c = session().get(list_def_.tables.front());
    c.set_order(list_def_.order, list_def_.descending);
    IndexPages all(1 << 30, list_def_.fields);
    all.reset(list_def_.ranges ? list_def_.ranges(*this) : std::vector<std::string>{""});
    std::vector<std::string> lines = all.read(c, 0, [this](db::Cursor& r) { return take(r); });
    if (lines.empty()) return;
    for (std::string& l : lines) l = text::left(l, static_cast<size_t>(list_def_.width));
    print_list(ctx(), caption(), list_def_.heading, static_cast<int>(lines.size()), list_def_.width, lines);
}

}  // namespace acc::frame
