// Index orders of the Tillcraft till (tf_) tables, the last group the re-index tool
// rebuilds, in its order. No counter of this group is reset.
//
// The field lists name only the fields the keys read; the full layouts come with the
// windows that own each table. Widths not fixed by an owning layout yet were inferred:
// receipt, cash-up, tab and voucher numbers 8 characters, line numbers 3, times 5,
// status letters 1.
#include "data/tables.h"

namespace acc::data {

void declare_tf_tables(db::Layouts& L) {
    L.declare(db::TableDef{
        .code = "tf_rh",
        .description = "Till receipts",
        .field_notation = "rh_receipt C(8); rh_date D; rh_time C(5); rh_cashup C(8)",
        .index_keys = {"rh_receipt", "DTOS(rh_date)+rh_time", "rh_cashup"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "tf_rd",
        .description = "Till receipt lines",
        .field_notation = "rd_receipt C(8); rd_line C(3); rd_stock C(8)",
        .index_keys = {"rd_receipt+rd_line"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "tf_rx",
        .description = "Till receipt tax analysis",
        .field_notation = "rx_receipt C(8); rx_taxcode C(2); rx_tdate D",
        .index_keys = {"rx_receipt+rx_taxcode", "rx_taxcode+DTOS(rx_tdate)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "tf_py",
        .description = "Till receipt records",
        .field_notation = "py_receipt C(8)",
        .index_keys = {"py_receipt"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "tf_ch",
        .description = "Tabs (cafe bills)",
        .field_notation = "ch_tab C(8); ch_date D; ch_otime C(5); ch_status C(1)",
        .index_keys = {"ch_tab", "DTOS(ch_date)+ch_otime", "ch_status+DTOS(ch_date)+ch_otime"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "tf_cd",
        .description = "Tab lines",
        .field_notation = "cd_tab C(8); cd_stock C(8)",
        .index_keys = {"cd_tab"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "tf_vo",
        .description = "Vouchers",
        .field_notation = "vo_voucher C(8)",
        .index_keys = {"vo_voucher"},
        .counters = {},
    });
}

}  // namespace acc::data
