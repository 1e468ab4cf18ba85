// Layouts of the system and log tables: the error log `log_er` (system folder), the warning
// log `warning` (company data folder), the remembered window data `sys_uf`, `log_uf` and
// `log_ud`, the help texts `sys_hp`, the system document layouts `sys_dl`, the ISO
// country list `sys_is`, the chart-of-accounts templates `sys_ca` and the graph scratch
// tables.
#include "data/tables.h"

#include "platform/db/layout.h"

namespace acc::data {

void declare_frame_tables() {
    static bool done = false;
    if (done) return;
    done = true;
    declare_form_data_tables();
    declare_user_tables();
    declare_company_tables();
    declare_country_table();
    auto& L = db::Layouts::instance();
    L.declare(db::TableDef{
        .code = "log_er",
        .description = "Error log",
        .field_notation = "er_date D; er_time C(8); er_user C(6); er_resp C(10); er_emsg C(150); er_vern C(20);"
                          " er_enum N(10); er_prg1 C(60); er_line N(5); er_prg2 C(60); er_lne2 N(5);"
                          " er_winv C(60); er_sys0 C(60)",
    });
    L.declare(db::TableDef{
        .code = "warning",
        .description = "Warning log",
        .field_notation = "w_date D; w_time C(5); w_user C(6); w_ledger C(8); w_prog C(60); w_msg M",
    });
}

void declare_form_data_tables() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& L = db::Layouts::instance();
    L.declare(db::TableDef{
        .code = "sys_uf",
        .description = "Remembered window sizes and uses",
        .field_notation = "uf_who C(6); uf_form C(60); uf_height N(6); uf_width N(6); uf_ldate D; uf_ltime C(8);"
                          " uf_fdate D; uf_ftime C(8); uf_count N(10)",
        .index_keys = {"uf_who+uf_form"},
    });
    L.declare(db::TableDef{
        .code = "log_uf",
        .description = "Windows opened by traced users",
        .field_notation = "uf_who C(6); uf_company C(8); uf_form C(40); uf_date D; uf_time C(8); uf_secs N(12,3);"
                          " uf_dur N(12,3); uf_ref C(22)",
    });
    L.declare(db::TableDef{
        .code = "log_ud",
        .description = "Data items shown to traced users",
        .field_notation = "ud_ref C(22); ud_data C(50); ud_date D; ud_time C(8)",
    });
}

void declare_help_table() {
    auto& L = db::Layouts::instance();
    if (L.find("sys_hp")) return;
    L.declare(db::TableDef{
        .code = "sys_hp",
        .description = "Help and information texts",
        .field_notation = "hp_sect C(12); hp_name C(30); hp_title C(60); hp_notes1 M",
        .index_keys = {"hp_name"},
    });
}

void declare_layout_tables() {
    auto& L = db::Layouts::instance();
    if (L.find("sys_dl")) return;
    L.declare(db::TableDef{
        .code = "sys_dl",
        .description = "System document layouts",
        .field_notation = "dl_code C(5); dl_type1 C(2); dl_type2 C(1); dl_type3 C(1); dl_desc C(40)",
        .index_keys = {"dl_type1+dl_type2+dl_type3+dl_desc", "dl_code"},
    });
}

db::TableDef graph_table_layout(std::string code) {
    return db::TableDef{
        .code = std::move(code),
        .description = "Graph data",
        .field_notation = "xaxisname C(10); data1 N(15,2); data2 N(15,2); data3 N(15,2); data4 N(15,2);"
                          " backcolor N(10); detachme L; hideme L",
    };
}

void declare_country_table() {
    auto& L = db::Layouts::instance();
    if (L.find("sys_is")) return;
    L.declare(db::TableDef{
        .code = "sys_is",
        .description = "ISO 3166 countries",
        .field_notation = "is_2c C(2); is_3c C(3); is_country C(50); is_area C(2); is_ecsl2 C(2); is_curr C(3);"
                          " is_cdesc C(30)",
        .index_keys = {"is_2c", "is_3c"},
    });
    // Chart-of-accounts templates, one XML text per record, offered when a company is created.
    L.declare(db::TableDef{
        .code = "sys_ca",
        .description = "Chart of accounts templates",
        .field_notation = "ca_desc C(40); ca_iso C(3); ca_chart M",
        .index_keys = {"ca_desc"},
    });
}

}  // namespace acc::data
