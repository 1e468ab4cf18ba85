// The asset register report for one financial year, grouped by asset type, with each
// asset's cost, the depreciation posted before the year and in it, and its book value,
// the depreciation read from the "ASR" postings (not the figures kept in the asset);
// and its selection window `nl_report_asset_register`.
#include "assets/asset_windows.h"

#include "frame/report/report_run.h"
#include "nominal/nl_records.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::assets {

namespace {

constexpr const char* money = amount_picture;

// The lookup key is the letter, 'D' for a department or 'A' for an asset type, and the code padded
// to eight characters. An unknown code gives an empty string, just as a blank description does, so
// callers ask code_exists first.
std::string type_name(db::Cursor& cd, const std::string& type, char letter) {
    cd.set_order(1);
    return cd.seek_exact(std::string(1, letter) + text::pad_right(text::trim(type), 8)) ? text::trim(cd.text("cd_desc"))
                                                                                          : std::string();
}
// Builds the same key as type_name: type "VAN" is sought as "AVAN" and five blanks. It leaves cd
// in order 1, on the record it found.
bool code_exists(db::Cursor& cd, const std::string& code, char letter) {
    cd.set_order(1);
    return cd.seek_exact(std::string(1, letter) + text::pad_right(text::trim(code), 8));
}

// Running totals in two decimals. Postings of years after the reported one belong to neither.
struct Depreciation {
    Decimal before, in_year;
};

// The live "ASR" debits of an asset, before the year and in it.
Depreciation posted(db::Cursor& th, const std::string& acode, const std::string& year) {
    Depreciation d;
    th.set_order(3);
    th.scan(std::string(nominal::source::asset) + acode, [&](db::Cursor& r) {
        // A posting with th_dlwho filled in is passed over, and the scan goes on.
        if (!text::trim(r.text("th_dlwho")).empty()) return true;
        // Years compare as text, which orders four-digit years correctly. For 2024, debits of 100
        // in 2022, 100 in 2023, 50 in 2024 and 50 in 2025 give 200 before and 50 in the year.
        const std::string y = r.text("th_year");
        if (y == year) d.in_year = (d.in_year + r.number("th_debit")).round(2);
        else if (y < year) d.before = (d.before + r.number("th_debit")).round(2);
        return true;
    });
    return d;
}

}  // namespace

// Prints in a single pass over the assets, with posted() summing the journal for each one. An
// empty department or type means no restriction.
void nl_asset_register_report(Ctx c, const std::string& cyear, const std::string& cdept, const std::string& ctype) {
    frame::Session& s = c.app;
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    tables.open("nl_ac");
    // Needs a cursor apart from ar, because posted() scans it while the scan of the assets is
    // under way.
    db::Cursor& th = tables.open("nl_th");
    db::Cursor& ar = tables.open("nl_ar");
    tables.open("ac_st");
    const std::string year = text::left(text::pad_right(cyear, 4), 4);
    // Upper case, as the asset record stores both codes that way.
    const std::string dept = text::upper(text::trim(cdept)), type = text::upper(text::trim(ctype));
    // Used in the column heading alone; the figure beneath it covers all earlier years, not just
    // this one.
    const std::string previous = std::to_string(std::atoi(year.c_str()) - 1);
    frame::ReportPageState p{.m_end_line = frame::report_end_line(c, true)};

    // Prints the page heading and resets the line counter. It is called at the start and wherever
    // the next output would not fit, and shares p with the code below.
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
            if (code_exists(cd, dept, 'D')) frame::report_line(s, "H", 2, 60, Value("(" + type_name(cd, dept, 'D') + ")"));
        }
        if (!type.empty()) {
            frame::report_line(s, "H", 2, 80, Value("Asset Type: " + type));
            if (code_exists(cd, type, 'A')) frame::report_line(s, "H", 2, 100, Value("(" + type_name(cd, type, 'A') + ")"));
        }
        // The letters A to H tie each heading to the detail column printed with the same letter.
        // Money columns are 22 wide, from 69 in steps of 22, so the last ends at 157, the width
        // the closing line is centred on. A moved column must change in the detail lines too.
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
        // Raised after printing, so the number is ready for the next page.
        ++p.m_page;
    };

    frame::report_start(s, "Asset Register");
    header();
    // The group headings below rely on this order bringing assets of one type together.
    ar.set_order(3);
    std::string last_type;
    bool first = true;
    // The type is padded to its full eight characters so that "VAN" does not also select "VANS".
    ar.scan(type.empty() ? std::string() : text::pad_right(type, 8), [&](db::Cursor& r) {
        // Tested before the group heading, so assets of other departments do not open a group.
        if (!dept.empty() && text::trim(r.text("ar_dept")) != dept) return true;
        const std::string atype = r.text("ar_atype");
        // With a type chosen, the page heading already names it. The first flag is needed because
        // last_type starts empty and could equal a blank type on the first asset.
        if (type.empty() && (first || atype != last_type)) {
            if (p.m_line + 3 > p.m_end_line) header();
            ++p.m_line;
            frame::report_line(s, "D", p.m_line, 9, Value("ASSET TYPE: " + atype));
            if (code_exists(cd, atype, 'A')) frame::report_line(s, "D", p.m_line, 30, Value("(" + type_name(cd, atype, 'A') + ")"));
            ++p.m_line;
        }
        first = false;
        last_type = atype;
        const Decimal cost = r.number("ar_cost").round(2);
        const Depreciation dep = posted(th, r.text("ar_acode"), year);
        // A sold asset whose cost was written off before the year is left out.
        if (!r.date("ar_sdate").blank() && (cost - dep.before).is_zero()) return true;
        // A cost of 1000 with 400 before and 100 in the year leaves 500.
        const Decimal book = (cost - (dep.before + dep.in_year)).round(2);
        frame::report_line(s, "D", p.m_line, 0, Value(text::trim(r.text("ar_acode"))), "", "A");
        frame::report_line(s, "D", p.m_line, 9, Value(r.text("ar_desc")), "", "B");
        frame::report_line(s, "D", p.m_line, 49, Value(r.date("ar_pdate")), "", "C");
        frame::report_line(s, "D", p.m_line, 59, Value(r.date("ar_sdate")), "", "D");
        frame::report_line(s, "D", p.m_line, 69, Value(cost), money, "E");
        frame::report_line(s, "D", p.m_line, 91, Value(dep.before), money, "F");
        frame::report_line(s, "D", p.m_line, 113, Value(dep.in_year), money, "G");
        frame::report_line(s, "D", p.m_line, 135, Value(book), money, "H");
        // The end line itself may hold an asset; the page turns once the counter passes it.
        if (++p.m_line > p.m_end_line) header();
        return true;
    });
    // The closing block is a blank line, two lines of note, another blank and the end line, and
    // this test keeps it on one page.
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
    txt_year_.set_max_length(4);
    for (forms::TextBox* t : {&txt_dept_, &txt_type_}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    // Shows the name behind a typed code. A value that is not text counts as empty, and an empty
    // code reads as all. It needs ac_cd open, which Load sees to. The callbacks below hold copies
    // of it, since it is local to the constructor.
    auto named = [this](forms::TextBox& box, forms::Label& name, char letter) {
        const std::string code = text::upper(text::trim(box.value().kind() == Value::Kind::Text ? box.value().text() : ""));
        db::Cursor& cd = session().get("ac_cd");
        name.set_caption(code.empty() ? (letter == 'D' ? "All departments" : "All asset types")
                         : code_exists(cd, code, letter) ? type_name(cd, code, letter)
                                                         : "[not found?]");
    };
    // Accepts the entry even when the code is unknown; the caption is the only sign of it.
    txt_dept_.on_valid = [this, named] {
        named(txt_dept_, lbl_dept_name_, 'D');
        return true;
    };
    txt_type_.on_valid = [this, named] {
        named(txt_type_, lbl_type_name_, 'A');
        return true;
    };
    // The box and label are captured by reference, being parts of the window, while the picker's
    // name and letter are copied.
    auto pick = [this, named](forms::Button& b, forms::TextBox& box, forms::Label& name, const char* window, char letter) {
        b.on_click = [this, &box, &name, window, letter, named] {
            const Value got = app().call(window);
            // A picker that returns no text or a blank leaves the box and its caption as they
            // were.
            if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
            box.set_value(Value(text::trim(got.text())));
            // Updates the caption directly, so it matches the picked code without depending on
            // on_valid.
            named(box, name, letter);
        };
    };
    pick(cmd_find_dept_, txt_dept_, lbl_dept_name_, "find_department", 'D');
    pick(cmd_find_type_, txt_type_, lbl_type_name_, "find_asset_type", 'A');
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

// The window loads only if ac_cd opens, reported by a result of 0. Unload closes it again.
bool nl_report_asset_register::Load() {
    frame::setup(*this);
    return frame::open_data(ctx(), "ac_cd") == 0;
}

bool nl_report_asset_register::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_nl + "  -  Asset Register Report");
    // Offers the company's current year, which the user may overtype.
    txt_year_.set_value(Value(app().company().app_year));
    // These captions match the text that named gives for an empty box.
    lbl_dept_name_.set_caption("All departments");
    lbl_type_name_.set_caption("All asset types");
    output_.Init();
    return true;
}

void nl_report_asset_register::Unload() {
    frame::update_form_data(*this);
    frame::close_data(ctx(), "ac_cd");
}

void nl_report_asset_register::run_report() {
    auto text_of = [](const forms::TextBox& b) {
        return b.value().kind() == Value::Kind::Text ? text::trim(b.value().text()) : std::string();
    };
    const std::string year = text_of(txt_year_);
    // The year is compared as text with the postings and turned into a number for a heading, so
    // "24" or "202A" is refused here, before any printing starts.
    if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos) {
        app().message_box("Please enter the financial year as four digits.  ", "Invalid input", forms::Icon::Exclamation);
        return;
    }
    // The codes go on unchecked: one that matches no asset gives a report without asset lines.
    nl_asset_register_report(ctx(), year, text_of(txt_dept_), text_of(txt_type_));
}

}  // namespace acc::assets
