// Index orders and code counters of the stock (sc_) tables, in the order the re-index
// tool rebuilds them. Order 5 of sc_sf depends on the company's stock code size, so a
// change of that setting needs the stock group rebuilt.
//
// The field lists name only the fields the keys and counters read; the full layouts
// come with the windows that own each table. Widths not fixed by an owning layout yet
// (yearly totals, movement history and the tables known by their keys alone) were
// inferred: codes 8 characters, years 4, times 5, names 40, references 20.
#include "data/tables.h"

#include "data/settings_slots.h"
namespace acc::data {

void declare_sc_tables(db::Layouts& L) {
    L.declare(db::TableDef{
        .code = "sc_sf",
        .description = "Stock codes",
        .field_notation = "sf_scode C(8); sf_sku C(20); sf_desc C(45); sf_xcode C(8); sf_sacode C(8)",
        .index_keys = {"sf_scode",
                       "sf_sku",
                       "UPPER(LEFT(sf_desc,20))",
                       "sf_xcode",
                       "RIGHT(sf_sku,app_sc_codesize)",
                       "sf_sacode+sf_sku",
                       "sf_sacode+UPPER(LEFT(sf_desc,20))"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sc_st",
        .description = "Stock item data",
        .field_notation = "st_scode C(8); st_barcode C(30)",
        .index_keys = {"st_scode", "st_barcode"},
        .counters = {{counter::sc_item, 1, "st_scode",
                      "item code shared with sc_sf: the slot becomes VAL of the larger, by VAL, of the "
                      "sf_scode last in order 1 of sc_sf (when sc_sf was read without error) and the "
                      "st_scode last in order 1, + 1; written only in this table's step",
                      db::CounterRule::Highest, "sc_sf", "sf_scode", 1}},
    });
    L.declare(db::TableDef{
        .code = "sc_to",
        .description = "Stock item yearly totals",
        .field_notation = "to_scode C(8); to_year C(4)",
        .index_keys = {"to_scode+to_year"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sc_sd",
        .description = "Stock item monthly quantities sold",
        .field_notation = "sd_scode C(8); sd_year C(4)",
        .index_keys = {"sd_scode+sd_year"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sc_rq",
        .description = "Stock quotes and reservations",
        .field_notation = "rq_scode C(8); rq_acode C(8); rq_rdate D; rq_rtime C(5); rq_ocode C(8); rq_icode C(8)",
        .index_keys = {"rq_scode+DTOS(rq_rdate)+rq_rtime",
                       "rq_acode+DTOS(rq_rdate)+rq_rtime",
                       "DTOS(rq_rdate)+rq_rtime",
                       "rq_ocode+rq_icode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sc_mc",
        .description = "Stock item supplier parts",
        .field_notation = "mc_scode C(8); mc_acode C(8); mc_mcode C(20); mc_manf C(8); mc_costper N(10,2); "
                          "mc_lcost N(12,4)",
        .index_keys = {"mc_scode+mc_acode+mc_mcode",
                       "mc_manf+mc_mcode",
                       "mc_acode+mc_mcode",
                       "mc_scode+mc_manf+mc_mcode",
                       "mc_mcode+STR(mc_lcost/mc_costper,12)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sc_xr",
        .description = "Stock item cross references",
        .field_notation = "xr_type C(1); xr_scode C(8); xr_xcode C(8)",
        .index_keys = {"xr_type+xr_scode+xr_xcode", "xr_type+xr_xcode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sc_sp",
        .description = "Customer special prices",
        .field_notation = "sp_scode C(8); sp_acode C(8); sp_accno C(8); sp_desc C(20)",
        .index_keys = {"sp_scode+sp_accno", "sp_acode+sp_scode", "sp_acode+sp_desc"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sc_dc",
        .description = "Discount codes",
        .field_notation = "dc_type C(1); dc_dcode C(8)",
        .index_keys = {"dc_type+dc_dcode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sc_mh",
        .description = "Stock document headers",
        .field_notation = "mh_href C(8); mh_dref C(20); mh_date D; mh_acode C(8); mh_source C(2); mh_tcode C(8)",
        .index_keys = {"mh_href", "DTOS(mh_date)", "mh_acode+DTOS(mh_date)+UPPER(mh_dref)+mh_source", "mh_tcode"},
        .counters = {{counter::sc_document, 1, "mh_href", ""}},
    });
    L.declare(db::TableDef{
        .code = "sc_mo",
        .description = "Stock movements",
        .field_notation = "mo_mref C(8); mo_scode C(8); mo_href C(8); mo_acode C(8); mo_date D",
        .index_keys = {"mo_mref",
                       "mo_scode+DTOS(mo_date)",
                       "mo_acode+DTOS(mo_date)",
                       "mo_href+mo_mref",
                       "DTOS(mo_date)+mo_mref"},
        .counters = {{counter::sc_movement, 1, "mo_mref", ""}},
    });
    L.declare(db::TableDef{
        .code = "sc_md",
        .description = "Stock movement change and deletion history",
        .field_notation = "md_scode C(8); md_mref C(8); md_eddate D; md_edtime C(5)",
        .index_keys = {"md_scode+md_mref+DTOS(md_eddate)+md_edtime", "md_mref+DTOS(md_eddate)+md_edtime"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sc_dd",
        .description = "Stock records keyed by name",
        .field_notation = "dd_name C(40)",
        .index_keys = {"dd_name"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sc_df",
        .description = "Stock records keyed by code",
        .field_notation = "df_code C(8)",
        .index_keys = {"df_code"},
        .counters = {},
    });
}

}  // namespace acc::data
