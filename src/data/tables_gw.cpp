// Index orders and code counter of the Gearwell motor-trade (gw_) tables, in the order
// the re-index tool rebuilds them. Only the vehicle table carries a counter; the job
// code is not reset.
//
// The field lists name only the fields the keys and counters read; the full layouts
// come with the windows that own each table. Widths not fixed by an owning layout yet
// were inferred: codes, types and departments 8 characters, item numbers 3, times 5,
// makes and models 20, registrations 12.
#include "data/tables.h"

#include "data/settings_slots.h"
namespace acc::data {

// Describes each workshop table as one TableDef and hands it to the registry the caller passes in.
// The definitions hold no records: each pairs a field list with the key expressions built from
// those fields, so a field renamed or narrowed in the list must be changed in the keys and
// counters too. Keys are fixed-width text joined end to end, which lets a search on the leading
// fields find a contiguous run of records.
void declare_gw_tables(db::Layouts& L) {
    // All three keys start with the one-character pc_type, so each order lists one type at a time.
    // DTOS turns a date into YYYYMMDD, so text order is date order: 5 March 2024 becomes 20240305,
    // and pc_time then orders entries within the day.
    L.declare(db::TableDef{
        .code = "gw_pc",
        .description = "Parts counter log",
        .field_notation = "pc_type C(1); pc_scode C(8); pc_user C(6); pc_date D; pc_time C(5); pc_acode C(8); "
                          "pc_text C(20)",
        .index_keys = {"pc_type+pc_user+DTOS(pc_date)+pc_time",
                       "pc_type+pc_scode+DTOS(pc_date)+pc_time",
                       "pc_type+DTOS(pc_date)+pc_time"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "gw_ev",
        .description = "Vehicle and equipment types",
        .field_notation = "ev_type C(8)",
        .index_keys = {"ev_type"},
        .counters = {},
    });
    // The 2 in the counter is the position of dt_ecode in index_keys, counted from 1; a key
    // inserted ahead of it would shift that position, so add new keys at the end. Blank dt_test
    // dates become eight spaces and sort before every dated record.
    L.declare(db::TableDef{
        .code = "gw_dt",
        .description = "Customer vehicles and equipment",
        .field_notation = "dt_ecode C(8); dt_acode C(8); dt_type C(8); dt_make C(20); dt_model C(20); "
                          "dt_reg_ns C(12); dt_test D; dt_cdate D",
        .index_keys = {"dt_acode+dt_type+UPPER(dt_make+dt_model)+dt_reg_ns",
                       "dt_ecode",
                       "dt_type+UPPER(dt_make+dt_model)+DTOS(dt_cdate)",
                       "DTOS(dt_test)+UPPER(dt_make+dt_model)+dt_reg_ns",
                       "dt_reg_ns"},
        .counters = {{counter::gw_estimate, 2, "dt_ecode", ""}},
    });
    L.declare(db::TableDef{
        .code = "gw_jh",
        .description = "Workshop jobs",
        .field_notation = "jh_jcode C(8); jh_acode C(8); jh_ecode C(8); jh_bdate D; jh_tdate D; jh_ttime C(5); "
                          "jh_status N(2)",
        .index_keys = {"jh_acode+DTOS(jh_bdate)",
                       "jh_ecode+DTOS(jh_bdate)",
                       "DTOS(jh_bdate)",
                       "jh_jcode",
                       "DTOS(jh_tdate)+jh_ttime"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "gw_jd",
        .description = "Workshop job dated records",
        .field_notation = "jd_jcode C(8); jd_date D",
        .index_keys = {"jd_jcode", "DTOS(jd_date)+jd_jcode"},
        .counters = {},
    });
    // jc_jitem is text, so lines sort by character: "10" comes before "2" unless the numbers are
    // padded to equal width. jc_each keeps six decimals, while jc_value and jc_cost keep two.
    L.declare(db::TableDef{
        .code = "gw_jc",
        .description = "Workshop job part lines",
        .field_notation = "jc_jcode C(8); jc_jitem C(3); jc_scode C(8); jc_qty_req N(13,2); jc_desc C(65); "
                          "jc_status N(2); jc_pcode C(8); jc_each N(17,6); jc_value N(13,2); jc_cost N(13,2); "
                          "jc_cdate D; jc_ctime C(5); jc_cwho C(6); jc_qty_bko N(13,2); jc_panal C(8); jc_taxcode N(2)",
        .index_keys = {"jc_jcode+jc_jitem"},
        .counters = {},
        .version = 4,
    });
    L.declare(db::TableDef{
        .code = "gw_rm",
        .description = "Customer and vehicle dated records",
        .field_notation = "rm_acode C(8); rm_ecode C(8); rm_date D",
        .index_keys = {"rm_acode+DTOS(rm_date)", "rm_ecode+DTOS(rm_date)", "DTOS(rm_date)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "gw_ws",
        .description = "Workshop dated records by department",
        .field_notation = "ws_dept C(8); ws_jcode C(8); ws_date D",
        .index_keys = {"DTOS(ws_date)+ws_dept", "ws_jcode+DTOS(ws_date)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "gw_we",
        .description = "Workshop dated records by employee",
        .field_notation = "we_id C(8); we_jcode C(8); we_tcode C(8); we_edate D",
        .index_keys = {"DTOS(we_edate)+we_id", "we_jcode+we_id", "we_tcode+DTOS(we_edate)"},
        .counters = {},
    });
    // The same pair is keyed both ways round, by make and by model, with UPPER making the order
    // ignore case.
    L.declare(db::TableDef{
        .code = "gw_mm",
        .description = "Vehicle makes and models",
        .field_notation = "mm_make C(20); mm_model C(20)",
        .index_keys = {"UPPER(mm_make+mm_model)", "UPPER(mm_model+mm_make)"},
        .counters = {},
    });
}

}  // namespace acc::data
