// Index orders and code counters of the human resources and payroll (em_) tables, in
// the order the re-index tool rebuilds them. The payroll work table em_py holds only
// temporary records: the tool empties it and it has no index files.
//
// The field lists name only the fields the keys and counters read; the full layouts
// come with the windows that own each table. Widths not fixed by an owning layout yet
// were inferred: employee, payroll and record codes 8 characters, years 4, periods 2,
// band kinds 2, times 5, descriptions 40.
#include "data/tables.h"

#include "data/settings_slots.h"
namespace acc::data {

void declare_em_tables(db::Layouts& L) {
    L.declare(db::TableDef{
        .code = "em_ed",
        .description = "Employees",
        .field_notation = "ed_id C(8); ed_ref C(8); ed_lname C(30); ed_fname C(30); ed_mname C(30); ed_comm N(12,2); "
                          "ed_ctype N(1); ed_edate D; ed_srep C(1); ed_purch N(12,2)",
        .index_keys = {"ed_ref", "ed_id"},
        .counters = {{counter::em_employee, 2, "ed_id", ""}},
        .version = 5,
    });
    L.declare(db::TableDef{
        .code = "em_ec",
        .description = "Employee records keyed by employee",
        .field_notation = "ec_id C(8)",
        .index_keys = {"ec_id"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "em_ea",
        .description = "Employee dated records",
        .field_notation = "ea_id C(8); ea_sdate D",
        .index_keys = {"ea_id+DTOS(ea_sdate)", "DTOS(ea_sdate)+ea_id"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "em_vh",
        .description = "Employee vehicle records",
        .field_notation = "vh_id C(8); vh_vcode C(8); vh_avail_f D",
        .index_keys = {"vh_id+DTOS(vh_avail_f)", "vh_vcode+vh_id"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "em_pc",
        .description = "Employee records keyed by employee",
        .field_notation = "pc_id C(8)",
        .index_keys = {"pc_id"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "em_pp",
        .description = "Payroll periods",
        .field_notation = "pp_code C(8); pp_payroll C(8); pp_year C(4); pp_period C(2)",
        .index_keys = {"pp_payroll+pp_year+pp_period", "pp_code"},
        .counters = {{counter::em_pension, 2, "pp_code", ""}},
    });
    L.declare(db::TableDef{
        .code = "em_ph",
        .description = "Payroll period records",
        .field_notation = "ph_code C(8); ph_payroll C(8); ph_year C(4); ph_period C(2); ph_date D; ph_time C(5)",
        .index_keys = {"ph_payroll+ph_year+ph_period", "ph_code", "DTOS(ph_date)+ph_time"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "em_pe",
        .description = "Payroll year and period records",
        .field_notation = "pe_year C(4); pe_period C(2)",
        .index_keys = {"pe_year+pe_period"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "em_ps",
        .description = "Payslips",
        .field_notation = "ps_id C(8); ps_payroll C(8); ps_year C(4); ps_period C(2); ps_prddate D; ps_code C(8)",
        .index_keys = {"ps_id+ps_payroll+ps_year+ps_period",
                       "ps_id+DTOS(ps_prddate)",
                       "ps_code+ps_id",
                       "ps_id+ps_year+ps_period"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "em_pa",
        .description = "Employee payroll period records",
        .field_notation = "pa_id C(8); pa_payroll C(8); pa_year C(4); pa_period C(2)",
        .index_keys = {"pa_id+pa_payroll+pa_year+pa_period"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "em_pt",
        .description = "Payroll tax and national insurance bands",
        .field_notation = "pt_year C(4); pt_type C(2); pt_mvalue N(15,2)",
        .index_keys = {"pt_year+pt_type+STR(pt_mvalue,15,2)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "em_pr",
        .description = "Payrolls",
        .field_notation = "pr_payroll C(8); pr_desc C(40)",
        .index_keys = {"pr_payroll", "pr_desc"},
        .counters = {{counter::em_payroll, 1, "pr_payroll", ""}},
    });
    // Emptied by every re-index of the group; no index files.
    L.declare(db::TableDef{
        .code = "em_py",
        .description = "Payroll work table",
        .field_notation = "",
        .index_keys = {},
        .counters = {},
    });
}

}  // namespace acc::data
