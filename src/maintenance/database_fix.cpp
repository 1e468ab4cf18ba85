// The repair routines of the database fix window, each handed to the owner of the tables
// it writes.
#include <functional>
#include <map>

#include "frame/procs/ledger_repair.h"
#include "maintenance/maintenance.h"
#include "nominal/nl_proc.h"
#include "purchase/pl_repair.h"
#include "purchase/pl_turnover.h"
#include "sales/sl_repair.h"
#include "sales/sl_turnover.h"
#include "sales/so_repair.h"
#include "tax/tax_period_list.h"

namespace acc::maintenance {

namespace {

using Fix = std::function<frame::Result<int64_t>(const Book&)>;

const std::map<std::string, Fix, std::less<>>& fixes() {
    static const std::map<std::string, Fix, std::less<>> m = {
        {"sllpd", sales::sl_fix_payment_dates},
        {"pllpd", purchase::pl_fix_payment_dates},
        {"slbal", sales::sl_fix_balances},
        {"plbal", purchase::pl_fix_balances},
        {"slytd", sales::sl_recalculate_ytd},
        {"plytd", purchase::pl_recalculate_ytd},
        {"nlytd",
         [](const Book& b) -> frame::Result<int64_t> {
             nominal::nl_recalculate_balances(b);
             return int64_t{0};
         }},
        {"sltax", sales::sl_fix_tax},
        {"pltax", purchase::pl_fix_tax},
        {"slzbh", sales::sl_fix_zero_balances},
        {"plzbh", purchase::pl_fix_zero_balances},
        {"slcst", sales::sl_fix_costs},
        {"slacc", sales::sl_fix_account_codes},
        {"placc", purchase::pl_fix_account_codes},
        {"nltax",
         [](const Book& b) -> frame::Result<int64_t> {
             auto r = tax::fix_tax_period_list(b);
             if (!r) return frame::Result<int64_t>::refused(r.reason());
             return r->added + r->removed;
         }},
        {"sop", sales::so_fix_orders},
    };
    return m;
}

}  // namespace

bool fix_known(std::string_view routine) { return fixes().count(routine) > 0; }

frame::Result<int64_t> run_fix(const Book& book, std::string_view routine) {
    auto it = fixes().find(routine);
    if (it == fixes().end()) return frame::Result<int64_t>::refused(std::string(frame::repair_failed) + "unknown routine");
    auto r = it->second(book);
    if (!r && r.reason().rfind(frame::repair_failed, 0) != 0)
        return frame::Result<int64_t>::refused(std::string(frame::repair_failed) + r.reason());
    return r;
}

const std::vector<MacroWord>& fix_macro_words() {
    static const std::vector<MacroWord> words = {
        {"SLLPD", {"sllpd"}}, {"SLBAL", {"slbal"}}, {"SLYTD", {"slytd"}}, {"PLBAL", {"plbal"}},
        {"PLYTD", {"plytd"}}, {"NLYTD", {"nlytd"}}, {"SCTO", {"scytd", "pop"}},
    };
    return words;
}

}  // namespace acc::maintenance
