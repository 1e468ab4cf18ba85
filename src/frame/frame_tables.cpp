// The error log `log_er` (system folder) and the warning log `warning` (company data folder).
#include "frame/frame_tables.h"

#include "frame/company_open.h"
#include "frame/form_data.h"
#include "frame/user_tables.h"
#include "platform/db/layout.h"

namespace acc::frame {

void declare_frame_tables() {
    static bool done = false;
    if (done) return;
    done = true;
    declare_form_data_tables();
    declare_user_tables();
    declare_company_tables();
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

}  // namespace acc::frame
