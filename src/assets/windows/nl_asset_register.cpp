// The asset register list `nl_asset_register`: the assets of every department or of
// one, a page at a time from nl_ar order 1, with their cost, book value and method, the
// totals of cost and book value, and the way into the asset details window. It is built
// again whenever the window comes to the front, so it shows what an asset window saved.
#include "assets/windows/asset_windows.h"

#include "access/rights.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/window/input_flags.h"
#include "frame/window/scaling.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::assets {

namespace {

constexpr const char* all_depts = "All Depts.";
// The column starts here must match the widths in asset_register_row: code at 0, description at 8,
// purchase date at 50, sale date at 84 and method at 118, with the two amounts ending at 82 and
// 116. Change one only together with the other.
constexpr const char* register_heading =
    "Code    Description                               Purchased        Purchase Amount  Sold                  Book "
    "Value  Depreciation";

// The figure in ar_dep is a percentage for the first two methods but a number of years for sum of
// digits, so the wording changes with the method and not only the name.
std::string method_text(int method, const Decimal& dep) {
    const std::string rate = text::trim(dep.to_string(2));
    switch (method) {
        case straight_line: return "Straight line at " + rate + "%";
        case reducing_balance: return "Reducing balance at " + rate + "%";
        case sum_of_digits: return "Sum of digits " + rate + " years";
    }
    // A stored method outside the three known ones still gives a text, so the asset stays in the
    // list.
    return "Unknown?";
}

}  // namespace

// Builds one fixed-width line used by both the list and the printout. Other methods rely on its
// layout: open_selected reads the asset code back from the first 8 characters, and print cuts the
// line at 94.
std::string asset_register_row(const frame::Session& s, const db::Cursor& ar) {
    const std::string money = amount_picture;
    const Decimal cost = ar.number("ar_cost").round(2);
    // Book value is worked out from cost less total depreciation, and the difference is rounded
    // once. totals rounds in the same way, so its sum agrees with the rows.
    const Decimal book = (ar.number("ar_cost") - ar.number("ar_dtot")).round(2);
    const Date sold = ar.date("ar_sdate");
    return text::pad_right(text::trim(ar.text("ar_acode")), 8) + text::pad_right(text::left(ar.text("ar_desc"), 40), 40) +
           "  " + text::pad_right(ar.date("ar_pdate").dtoc(s.date_format()), 10) +
           text::pad_left(frame::report_format(s, Value(cost), money), 22) + "  " +
           (sold.blank() ? std::string(10, ' ') : text::pad_right(sold.dtoc(s.date_format()), 10)) +
           text::pad_left(frame::report_format(s, Value(book), money), 22) + "  " +
           method_text(static_cast<int>(ar.integer("ar_dtype")), ar.number("ar_dep"));
}

nl_asset_register::nl_asset_register()
    : Window("nl_asset_register"),
      lbl_dept_(add<forms::Label>("lbl_dept", "Department")),
      cbo_dept_(add<forms::ComboBox>("cbo_dept")),
      lbl_dept_name_(add<forms::Label>("lbl_dept_name", "All Departments")),
      shp_break_(add<forms::Shape>("shp_break")),
      lst_assets_(add<forms::ListBox>("lst_assets")),
      cmd_previous_(add<forms::Button>("cmd_page_up", "Previous page")),
      cmd_next_(add<forms::Button>("cmd_page_down", "Next page")),
      chk_all_(add<forms::CheckBox>("chk_all", "List all assets (otherwise assets sold in")),
      lbl_all_(add<forms::Label>("lbl_all", "(previous financial years will not be listed).")),
      lbl_total_cost_(add<forms::Label>("lbl_total_cost", "Total Purchase Amount:")),
      txt_total_cost_(add<forms::Label>("txt_total_cost", "0.00")),
      lbl_total_book_(add<forms::Label>("lbl_total_book", "Total Book Value:")),
      txt_total_book_(add<forms::Label>("txt_total_book", "0.00")),
      cmd_details_(add<forms::Button>("cmd_details", "Asset Details")),
      cmd_new_(add<forms::Button>("cmd_new", "New Asset")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_width_(add<forms::Button>("cmd_width", ">")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    uses_tables({"nl_ar", "ac_cd"});
    // A page reads what its rows show of each asset.
    pages_ = frame::IndexPages(page_rows, {"ar_acode", "ar_desc", "ar_pdate", "ar_cost", "ar_dtot", "ar_sdate",
                                           "ar_dtype", "ar_dep"});
    set_key_preview(true);
    shp_break_.set_visible(false);  // the department's name stays beside its choice
    lst_assets_.set_heading(register_heading);
    // (Every column is shown: a narrow window scrolls the rows, it does not hide the
    // book value and method.)
    lst_assets_.set_visible_rows(page_rows);
    // Set before the first build_list, so the window opens with assets sold in earlier years
    // included.
    chk_all_.set_value(Value(true));
    cbo_dept_.on_interactive_change = [this] { build_list(); };
    chk_all_.on_interactive_change = [this] { build_list(); };
    // List rows count from 1, and 0 means that none is selected. show_page disables the button
    // again whenever it refills the list.
    lst_assets_.on_click = [this] { cmd_details_.set_enabled(lst_assets_.list_index() > 0); };
    lst_assets_.on_dbl_click = [this] { open_selected(); };
    cmd_previous_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_next_.on_click = [this] { show_page(pages_.page() + 1); };
    cmd_details_.on_click = [this] { open_selected(); };
    cmd_new_.on_click = [this] {
        const std::string dept = chosen_dept();
        // Eight spaces as the code ask for a new asset, and are needed to reach the second
        // argument, the preset department. With all departments shown there is nothing to preset.
        if (dept.empty()) app().open("nl_asset_details");
        else app().open("nl_asset_details", {Value(std::string(8, ' ')), Value(text::pad_right(dept, 8))});
    };
    cmd_print_.on_click = [this] { print(); };
    cmd_width_.on_click = [this] {
        // The flag does more than size the window: print leaves out the book value and method
        // while it is false.
        wide_ = !wide_;
        set_width(wide_ ? 1200 : frame::form_width(app(), 794));
        cmd_width_.set_caption(wide_ ? "<" : ">");
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
}

bool nl_asset_register::Load() {
    frame::setup(*this);
    return true;
}

bool nl_asset_register::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    std::string title = app().company().app_nl + "  -  Asset Register";
    if (!app().rights().may_add(company::Area::nominal_ledger)) {
        title += "  (VIEW ONLY)";
        // Only creating is blocked here; the details button and double click still open an asset.
        cmd_new_.set_enabled(false);
    }
    set_caption(title);
    frame::use_list_font(app(), {&lst_assets_});
    // The empty value behind this entry is what chosen_dept returns for all departments.
    cbo_dept_.add_item(all_depts, Value(std::string()));
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // Starts at 1 for the entry already added, so the scan stops when the choice holds 200
    // entries, 199 of them departments.
    int n = 1;
    cd.scan("D", [&](db::Cursor& r) {
        cbo_dept_.add_item(r.text("cd_code"), Value(r.text("cd_code")));
        return ++n < 200;
    });
    // Selects the all-departments entry before the list is built, because build_list treats index
    // 0 as no choice made.
    cbo_dept_.set_list_index(1);
    build_list();
    return true;
}

// Keeps the page the user was on, but reads again from the first page and sums the totals anew.
// The row selection is not kept, so the details button goes back to disabled.
void nl_asset_register::Activate() {
    // Back in front: what an asset window saved meanwhile is shown.
    show_page(pages_.page(), true);
}

void nl_asset_register::Unload() {
    frame::update_form_data(*this);
}

bool nl_asset_register::KeyPress(int key, int shift_state) {
    if (shift_state != 0) return false;
    if (key == forms::key::escape) {
        Release();
        return true;
    }
    // The comma runs the click first and then returns true, which marks the key as handled.
    if (key == forms::key::page_down) return app().click(cmd_next_), true;
    if (key == forms::key::page_up) return app().click(cmd_previous_), true;
    return false;
}

// Gives an empty string both for all departments and for a value that is not text; build_list
// looks at the list index to tell the two apart.
std::string nl_asset_register::chosen_dept() const {
    const Value& v = cbo_dept_.value();
    return v.kind() == Value::Kind::Text ? text::trim(v.text()) : std::string();
}

// An asset sold on the first day of the financial year still counts as current. With a year
// starting 1 January 2024, a sale on 31 December 2023 is left out and one on 1 January 2024 is
// kept. totals repeats this rule on raw values, so both must change together.
bool nl_asset_register::listed(const db::Cursor& ar) const {
    if (chk_all_.checked()) return true;
    const Date sold = ar.date("ar_sdate");
    return sold.blank() || !(sold < app().company().app_fys);
}

void nl_asset_register::build_list() {
    const bool chosen = cbo_dept_.list_index() > 0;
    cbo_dept_.set_back_colour(chosen ? std::nullopt : std::optional<forms::Colour>(frame::mandatory_colour));
    const std::string dept = chosen_dept();
    if (!chosen) {
        lbl_dept_name_.set_caption("No department selected?");
    } else if (dept.empty()) {
        lbl_dept_name_.set_caption("All Departments");
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // The key is the letter D followed by the code padded to 8, the letter keeping departments
        // apart from other codes in the same table.
        lbl_dept_name_.set_caption(cd.seek_exact("D" + text::pad_right(dept, 8)) ? text::trim(cd.text("cd_desc"))
                                                                                 : std::string());
    }
    show_page(0, true);
}

// Plain paging reads just the page asked for. With again set, the page positions are thrown away
// and rebuilt, which is needed after a change of department, of the sold filter or of the assets
// themselves.
void nl_asset_register::show_page(int n, bool again) {
    db::Cursor& ar = session().get("nl_ar");
    ar.set_order(data::nl_ar::by_dept_code);
    const std::string dept = chosen_dept();
    auto take = [this](db::Cursor& r) -> std::optional<std::string> {
        if (!listed(r)) return std::nullopt;
        return asset_register_row(app(), r);
    };
    std::vector<std::string> rows;
    if (again) {
        // From the first page again up to the one shown (the rows may have changed).
        pages_.reset({dept.empty() ? std::string() : text::pad_right(dept, 8)});
        for (int i = 0; i <= n; ++i) {
            rows = pages_.read(ar, i, take);
            // The list may have become shorter. If page 3 was shown and only pages 0 and 1 remain,
            // the page number stays below 2 on the third read and the loop ends there.
            if (pages_.page() < i) break;
        }
        // Paging alone cannot change the totals, so they are summed only on a rebuild.
        totals();
    } else {
        rows = pages_.read(ar, n, take);
    }
    lst_assets_.set_rows(std::move(rows));
    cmd_previous_.set_enabled(pages_.page() > 0);
    cmd_next_.set_enabled(pages_.has_next());
    cmd_print_.set_enabled(lst_assets_.row_count() > 0);
    cmd_details_.set_enabled(false);
}

void nl_asset_register::totals() {
    // The totals read the four figures they need of every listed asset, not its row.
    const std::string dept = text::pad_right(chosen_dept(), 8);
    const bool all = text::trim(dept).empty();
    const Date fys = app().company().app_fys;
    const bool every = chk_all_.checked();
    Decimal cost, book;
    session().get("nl_ar").scan_storage(
        {"ar_dept", "ar_cost", "ar_dtot", "ar_sdate"}, [&](int64_t, const std::vector<Value>& v) {
            // This scan is not limited to one department as the index reads are, so each record is
            // compared here, padded to 8 on both sides. A record without a department counts only
            // under all departments.
            if (!all && (v[0].is_null() || text::pad_right(v[0].text(), 8) != dept)) return true;
            const Date sold = v[3].is_null() ? Date() : v[3].date();
            if (!every && !sold.blank() && sold < fys) return true;
            // A missing cost or depreciation counts as zero.
            const Decimal c = v[1].is_null() ? Decimal(0) : v[1].number();
            const Decimal t = v[2].is_null() ? Decimal(0) : v[2].number();
            // Each figure is rounded before it is added, so the total equals the sum of the rows
            // as shown: two costs of 10.004 give 20.00, not 20.01.
            cost = (cost + c.round(2)).round(2);
            book = (book + (c - t).round(2)).round(2);
            return true;
        });
    txt_total_cost_.set_caption(text::trim(frame::report_format(app(), Value(cost), amount_picture)));
    txt_total_book_.set_caption(text::trim(frame::report_format(app(), Value(book), amount_picture)));
}

void nl_asset_register::open_selected() {
    const int row = lst_assets_.list_index();
    if (row < 1 || row > lst_assets_.row_count()) return;
    const std::string code = text::trim(text::left(lst_assets_.row(row), 8));
    if (code.empty()) return;
    // The row shows the code moved to the left, while the details window is given it right-aligned
    // in 8 characters: "12" goes out as six spaces and 12.
    app().open("nl_asset_details", {Value(text::pad_left(code, 8))});
}

void nl_asset_register::print() {
    // The whole list, not only the page shown.
    std::vector<std::string> lines;
    db::Cursor& ar = session().get("nl_ar");
    ar.set_order(data::nl_ar::by_dept_code);
    const std::string dept = chosen_dept();
    const bool narrow = !wide_;
    // The scan matches the start of the key, so padding to 8 keeps department "AB" from also
    // taking in "ABC". An empty key runs through all departments.
    ar.scan(dept.empty() ? std::string() : text::pad_right(dept, 8), [&](db::Cursor& r) {
        if (listed(r)) {
            const std::string row = asset_register_row(app(), r);
            // 94 is the end of the sale date column (84 + 10), so the narrow print stops before
            // book value and method. The heading is cut at the same place.
            lines.push_back(narrow ? text::left(row, 94) : row);
        }
        return true;
    });
    const std::string heading = narrow ? text::left(register_heading, 94) : std::string(register_heading);
    // The heading is 130 wide and the method text starts at 118. The extra 15 leave 27 characters
    // for it, enough for "Reducing balance at 25.00%", which takes 26.
    const int width = narrow ? 94 : static_cast<int>(text::trim(register_heading).size()) + 15;
    frame::print_list(ctx(), "ASSET REGISTER  (Dept: " + (dept.empty() ? std::string(all_depts) : dept) + ")", heading,
                      static_cast<int>(lines.size()), width, lines);
}

}  // namespace acc::assets
