// The report-group picker.
#include "nominal/windows/find_nlreport_group.h"

#include <algorithm>
#include <tuple>

#include "data/tables_ac_fm.h"
#include "nominal/windows/nl_windows.h"
#include "platform/sys/text.h"

namespace acc::nominal {

// Fills the shared code picker with report groups: rows() collects the codes of the wanted type
// with their sort fields, sorts them into report order and keeps just the code and the display
// text.
find_nlreport_group::find_nlreport_group()
    : NlCodePicker("find_nlreport_group", "Report Group Codes", "Code      Description                   Type",
                   "Click on the report group code to select.") {
    add<forms::Label>("lbl_order", "The codes are listed in the order they will appear on P&L report.");
}

bool find_nlreport_group::may_setup() const { return app().rights().may_add(company::Area::setup); }

void find_nlreport_group::setup_codes() { app().open("setup_nl_report_group"); }

std::vector<NlCodePicker::Row> find_nlreport_group::rows() {
    set_caption(app().company().app_nl + " " + "Report Group Codes");
    int want = 0;
    // A fraction is cut off, so 2.9 asks for type 2; a parameter that is not a number leaves 0,
    // which lists all types.
    if (param(1).kind() == Value::Kind::Integer || param(1).kind() == Value::Kind::Number)
        want = static_cast<int>(param(1).number().trunc().to_int64());
    std::vector<std::tuple<int, std::string, std::string, std::string>> found;
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    cd.scan("N", [&](db::Cursor& r) {
        const int type = static_cast<int>(r.integer("cd_rate"));
        if (want != 0 && type != want) return true;
        // Padding on the left makes text order follow number order: position 9 sorts before 10,
        // which unpadded text would reverse.
        found.emplace_back(type, text::pad_left(text::trim(r.text("cd_ncode1")), 8), r.text("cd_code"),
                           r.text("cd_code") + "  " + text::pad_right(text::left(r.text("cd_desc"), 30), 30) +
                               (type < 3 ? "P&L" : "B/S"));
        // The limit counts matching codes in code order, before the sort.
        return found.size() < 200;
    });
    std::sort(found.begin(), found.end());
    std::vector<Row> out;
    for (auto& f : found) out.push_back({std::get<2>(f), std::get<3>(f)});
    return out;
}

}  // namespace acc::nominal
