// The budget-group picker.
#include "nominal/windows/find_budget_group.h"

#include "data/tables_ac_fm.h"
#include "nominal/windows/nl_windows.h"

namespace acc::nominal {

// Fills the shared code picker with budget groups, each row pairing the code to hand back with the
// text to show, and ties its setup action to the nominal ledger's add right.
find_budget_group::find_budget_group()
    : NlCodePicker("find_budget_group", "Budget Group Codes", "Code      Description",
                   "Click on the budget group code to select.") {}

bool find_budget_group::may_setup() const { return app().rights().may_add(company::Area::nominal_ledger); }

void find_budget_group::setup_codes() { app().doform("nl_budget_details"); }

std::vector<NlCodePicker::Row> find_budget_group::rows() {
    std::vector<Row> out;
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    cd.scan("B", [&](db::Cursor& r) {
        out.push_back({r.text("cd_code"), r.text("cd_code") + "  " + r.text("cd_desc")});
        // Tested after the push, so the scan ends once the 1000th row is in.
        return out.size() < 1000;
    });
    return out;
}

}  // namespace acc::nominal
