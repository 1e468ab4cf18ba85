// The chart-of-accounts templates the system ships: one per region the system has data
// for, made from the built-in chart with its codes, kept in the system table `sys_ca`
// and offered by the ledger set-up window of a new company.
#pragma once

#include <string>

#include "company/data/defaults.h"
#include "frame/procs/data_access.h"

namespace acc::frame {
class Session;
}

namespace acc::company {

// The template of a region: the built-in chart and its codes as template XML, with the
// accounts of one country marked for it and the wording left to placeholders.
std::string region_chart_template(const defaults::Region& r);
// The description under which a region's template is kept.
std::string region_chart_name(const defaults::Region& r);

// Makes `sys_ca` when it is missing and adds each shipped template it does not hold
// (by description); templates already there are left as they are.
void install_chart_templates(frame::Session& s);

// Applies the template of `sys_ca` record `record` to the company being created.
void apply_chart_record(frame::Ctx c, int record);

}  // namespace acc::company
