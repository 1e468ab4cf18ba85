// The asset register report: its selection window `nl_report_asset_register` and its
// printing, grouped by asset type, from the engine's register rows.
#include "assets/windows/asset_windows.h"

#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::assets {

// ---- The report.

void nl_asset_register_report(frame::Ctx c, const std::string& cyear, const std::string& cdept, const std::string& ctype) {
    constexpr const char* money = amount_picture;
    frame::Session& s = c.app;
    const std::vector<AssetRegisterRow> rows = asset_register_rows(c, cyear, cdept, ctype);
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    tables.open("ac_st");
    // Brought to exactly four characters, since it is printed as it stands and also gives the
    // previous year.
    const std::string year = text::left(text::pad_right(cyear, 4), 4);
    const std::string dept = text::upper(text::trim(cdept)), type = text::upper(text::trim(ctype));
    // For 2024 this is 2023, shown in the heading of the depreciation brought forward.
    const std::string previous = std::to_string(std::atoi(year.c_str()) - 1);
    frame::ReportPageState p{.m_end_line = frame::report_end_line(c, true)};

    auto header = [&] {
        const DateTime now = s.now();
        frame::report_line(s, "H", 0, 0, Value(s.company().app_company));
        frame::report_line(s, "H", 0, 70, Value("ASSET REGISTER"));
        frame::report_line(s, "H", 0, 119, Value("Date " + frame::report_format(s, Value(now.date()), "")));
        frame::report_line(s, "H", 0, 136, Value("Time " + now.time_text().substr(0, 5)));
        frame::report_line(s, "H", 0, 150, Value("Page" + text::pad_left(std::to_string(p.m_page), 3)));
        frame::report_line(s, "H", 2, 0, Value("Financial year: " + year));
        if (!dept.empty()) {
            frame::report_line(s, "H", 2, 40, Value("Department: " + dept));
            // The name is printed only if the code is found; the code itself appears either way.
            if (auto name = general_code_description(cd, dept, 'D')) frame::report_line(s, "H", 2, 60, Value("(" + *name + ")"));
        }
        if (!type.empty()) {
            frame::report_line(s, "H", 2, 80, Value("Asset Type: " + type));
            if (auto name = general_code_description(cd, type, 'A')) frame::report_line(s, "H", 2, 100, Value("(" + *name + ")"));
        }
        // The column numbers and the letters A to H must match those of the detail lines below.
        // Each amount column is 22 wide, so the last one, starting at 135, ends at 157, the width
        // used to centre the closing line.
        const std::pair<int, std::pair<std::string, const char*>> heads[] = {
            {0, {"Asset", "A"}},
            {9, {"Description", "B"}},
            {49, {"Purchased", "C"}},
            {59, {"Sold", "D"}},
            {69, {text::pad_left("Cost", 22), "E"}},
            {91, {text::pad_left("Depn as at " + previous, 22), "F"}},
            {113, {text::pad_left("Depn for Year", 22), "G"}},
            {135, {text::pad_left("Book Value", 22), "H"}},
        };
        for (const auto& [col, h] : heads) frame::report_line(s, "H", 4, col, Value(h.first), "", h.second);
        p.m_line = 5;
        ++p.m_page;
    };

    frame::report_start(s, "Asset Register");
    // The loop calls header only when a page is full, so the first page is started here. A report
    // without rows still gets its headings and closing notes.
    header();
    std::string last_type;
    bool first = true;
    for (const AssetRegisterRow& r : rows) {
        // Rows must arrive grouped by type, because a heading is written whenever the type differs
        // from the row before. The first flag is needed because last_type starts empty: a first
        // row with a blank type would otherwise get no heading. With one type chosen, the page
        // header already names it.
        if (type.empty() && (first || r.atype != last_type)) {
            if (p.m_line + 3 > p.m_end_line) header();
            ++p.m_line;
            frame::report_line(s, "D", p.m_line, 9, Value("ASSET TYPE: " + r.atype));
            if (auto name = general_code_description(cd, r.atype, 'A')) frame::report_line(s, "D", p.m_line, 30, Value("(" + *name + ")"));
            ++p.m_line;
        }
        first = false;
        last_type = r.atype;
        frame::report_line(s, "D", p.m_line, 0, Value(text::trim(r.acode)), "", "A");
        frame::report_line(s, "D", p.m_line, 9, Value(r.desc), "", "B");
        frame::report_line(s, "D", p.m_line, 49, Value(r.pdate), "", "C");
        frame::report_line(s, "D", p.m_line, 59, Value(r.sdate), "", "D");
        frame::report_line(s, "D", p.m_line, 69, Value(r.cost), money, "E");
        frame::report_line(s, "D", p.m_line, 91, Value(r.before), money, "F");
        frame::report_line(s, "D", p.m_line, 113, Value(r.in_year), money, "G");
        frame::report_line(s, "D", p.m_line, 135, Value(r.book), money, "H");
        // Moves on after printing, so m_line is the next free line and the new page begins as soon
        // as the end line is passed.
        if (++p.m_line > p.m_end_line) header();
    }
    // The closing block takes five lines: a blank, two lines of notes, a blank and the end line.
    // They are kept on one page.
    if (p.m_line + 5 > p.m_end_line) header();
    ++p.m_line;
    frame::report_line(s, "H", p.m_line++, 0,
                       Value("Depreciation figures quoted above are taken from journal postings.  If any postings have "
                             "been deleted"));
    frame::report_line(s, "H", p.m_line++, 0,
                       Value("or edited, the figures could differ from the depreciation calculation as shown in the "
                             "asset details."));
    ++p.m_line;
    frame::report_center(s, p.m_line, "***  end of Asset Register report  ***", 157);
    frame::report_end(c);
}



// ---- The selection window.

nl_report_asset_register::nl_report_asset_register()
    : Window("nl_report_asset_register"),
      txt_year_((add<forms::Label>("lbl_year", "Financial Year"), add<forms::TextBox>("txt_year"))),
      txt_dept_((add<forms::Label>("lbl_dept", "Department"), add<forms::TextBox>("txt_dept"))),
      cmd_find_dept_(add<forms::Button>("cmd_find_dept", "F")),
      lbl_dept_name_(add<forms::Label>("lbl_dept_name", "")),
      txt_type_((add<forms::Label>("lbl_type", "Asset Type"), add<forms::TextBox>("txt_type"))),
      cmd_find_type_(add<forms::Button>("cmd_find_type", "F")),
      lbl_type_name_(add<forms::Label>("lbl_type_name", "")),
      output_(add<ui::reportoutput>("cmd_report")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"ac_cd"});
    txt_year_.set_max_length(4);
    for (forms::TextBox* t : {&txt_dept_, &txt_type_}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    // Shows what a typed code stands for, with the letter choosing between departments (D) and
    // asset types (A). An unknown code only changes the caption; it does not stop the user from
    // leaving the box.
    auto named = [this](forms::TextBox& box, forms::Label& name, char letter) {
        const std::string code = text::upper(text::trim(box.value().kind() == Value::Kind::Text ? box.value().text() : ""));
        db::Cursor& cd = session().get("ac_cd");
        name.set_caption(code.empty() ? (letter == 'D' ? "All departments" : "All asset types")
                                       : general_code_description(cd, code, letter).value_or("[not found?]"));
    };
    txt_dept_.on_valid = [this, named] {
        named(txt_dept_, lbl_dept_name_, 'D');
        return true;
    };
    txt_type_.on_valid = [this, named] {
        named(txt_type_, lbl_type_name_, 'A');
        return true;
    };
    // The box and label are captured by reference because they belong to the window and outlive
    // the constructor. The window name, letter and helper are copied, since they are locals that
    // end with it.
    auto pick = [this, named](forms::Button& b, forms::TextBox& box, forms::Label& name, const char* window, char letter) {
        b.on_click = [this, &box, &name, window, letter, named] {
            const Value got = app().call(window);
            // Closing the picker without a choice leaves the box and its caption as they were.
            if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
            box.set_value(Value(text::trim(got.text())));
            // The caption is refreshed here directly, so it follows a picked code without waiting
            // for the box's own check.
            named(box, name, letter);
        };
    };
    pick(cmd_find_dept_, txt_dept_, lbl_dept_name_, "find_department", 'D');
    pick(cmd_find_type_, txt_type_, lbl_type_name_, "find_asset_type", 'A');
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool nl_report_asset_register::Load() {
    frame::setup(*this);
    return true;
}

bool nl_report_asset_register::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_nl + "  -  Asset Register Report");
    txt_year_.set_value(Value(app().company().app_year));
    // Both boxes start empty, so these captions match what named would show for them.
    lbl_dept_name_.set_caption("All departments");
    lbl_type_name_.set_caption("All asset types");
    output_.Init();
    return true;
}

void nl_report_asset_register::Unload() {
    frame::update_form_data(*this);
}

void nl_report_asset_register::run_report() {
    const std::string year = text::trim(text_of(txt_year_.value()));
    // The report takes one from this year to head a column, so anything but four digits, such as
    // "24" or "20x4", ends in a message and nothing is printed.
    if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos) {
        app().message_box("Please enter the financial year as four digits.  ", "Invalid input", forms::Icon::Exclamation);
        return;
    }
    // The codes are passed on trimmed, and the report puts them in capitals for its headings. An
    // empty one leaves out its heading line.
    nl_asset_register_report(ctx(), year, text::trim(text_of(txt_dept_.value())), text::trim(text_of(txt_type_.value())));
}

}  // namespace acc::assets
