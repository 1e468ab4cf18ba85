// Layouts of the system tables that start-up and company opening read: the company
// records `sys_co`, the system settings `sys_st`, the data dictionary marker `sys_dd`,
// the regions `sys_rg` and the company settings `ac_st`.
//
// `sys_co` is declared here in full; the others only when nobody declared them before
// (another area that declares one in full keeps its declaration).
#include "data/tables.h"

#include "platform/db/layout.h"

namespace acc::data {

void declare_company_tables() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& L = db::Layouts::instance();
    auto declare = [&](db::TableDef def) {
        if (!L.find(def.code)) L.declare(std::move(def));
    };
    L.declare(db::TableDef{
        .code = "sys_co",
        .description = "Companies/organizations",
        .field_notation =
            "co_company C(8); co_name C(40); co_addr1 C(40); co_addr2 C(40); co_addr3 C(40); co_addr4 C(40);"
            " co_addr5 C(40); co_addr6 C(40); co_tel C(20); co_fax C(20); co_web C(60); co_tax C(20);"
            " co_reg C(20); co_email_a C(60); co_email_s C(60); co_path C(120); co_bkpath C(120);"
            " co_iso3166 C(3); co_state C(6); co_istax C(1); co_notes M; co_progs C(5); co_cu_code C(3);"
            " co_cu_name C(30); co_cu_subc C(30); co_cu_show C(1); co_cdate D; co_allow C(1); co_idate D;"
            " co_itime C(5); co_logo_f C(120); co_logo_i M",
        .index_keys = {"co_company"},
    });
    declare(db::TableDef{
        .code = "sys_st",
        .description = "System settings",
        .field_notation = "st_str C(254); st_num N(18,4); st_dte D; st_mem M",
    });
    declare(db::TableDef{
        .code = "ac_st",
        .description = "Company settings",
        .field_notation = "st_str C(254); st_num N(18,4); st_dte D; st_mem M; record N(5)",
    });
    declare(db::TableDef{
        .code = "sys_dd",
        .description = "Data dictionary",
        .field_notation = "dd_table C(8); dd_desc C(60)",
        .index_keys = {"dd_table"},
    });
    declare(db::TableDef{
        .code = "sys_rg",
        .description = "Regions",
        .field_notation = "rg_3166_2 C(2); rg_3166_3 C(3); rg_wbipc N(5); rg_cu_code C(3)",
        .index_keys = {"rg_3166_2", "rg_3166_3"},
    });
}

}  // namespace acc::data
