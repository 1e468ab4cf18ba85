// Index orders and code counters of the sales order (so_) and sales prospecting and
// estimates (sp_) tables, the first group the re-index tool rebuilds, in its order.
//
// The field lists name only the fields the keys and counters read; the full layouts
// come with the windows that own each table. Widths that are not fixed by an owning
// layout yet were inferred: internal codes 8 characters, times 5, years 4, names and
// descriptions 40, e-mail addresses 100.
#include "data/tables.h"

#include "data/settings_slots.h"
namespace acc::data {

void declare_so_sp_tables(db::Layouts& L) {
    L.declare(db::TableDef{
        .code = "so_th",
        .description = "Sales orders and jobs",
        .field_notation = "th_ocode C(8); th_pcode C(8); th_acode C(8); th_odate D; th_rdate D; th_status N(2); "
                          "th_dispute C(1); th_discode C(8); th_inv N(15,2); th_cinv N(15,2); th_curr C(8); "
                          "th_desc C(20); th_value N(15,2); th_cvalue N(15,2); th_cost N(15,2); th_profit N(15,2)",
        .index_keys = {"th_ocode",
                       "th_pcode+DTOS(th_odate)+th_ocode",
                       "th_acode+DTOS(th_odate)+th_ocode",
                       "DTOS(th_odate)+th_ocode",
                       "IIF(th_status<6,\"A\",\"Z\")+DTOS(th_rdate)+STR(99999999-VAL(th_ocode),8)",
                       "IIF(th_status<6,\"A\",\"Z\")+th_ocode"},
        .counters = {{counter::so_order, 1, "th_ocode", ""}},
        .version = 6,
    });
    L.declare(db::TableDef{
        .code = "so_td",
        .description = "Sales order lines",
        .field_notation = "td_ocode C(8); td_icode C(8); td_scode C(8); td_qty_inv N(13,2); td_each N(17,4); "
                          "td_ceach N(17,4); td_qty_req N(13,2); td_qty_del N(13,2); td_qty_ret N(13,2); "
                          "td_value N(15,2); td_cvalue N(15,2); td_weight N(12,4); td_solvent N(12,4); "
                          "td_status N(2); td_ordstat N(2)",
        .index_keys = {"td_ocode+td_icode", "td_scode+td_ocode"},
        .counters = {},
        .version = 3,
    });
    L.declare(db::TableDef{
        .code = "so_tc",
        .description = "Sales order cost lines",
        .field_notation = "tc_ocode C(8); tc_icode C(8); tc_rdate D; tc_scode C(8); tc_qty_inv N(13,2); "
                          "tc_pcode C(8); tc_status N(2); tc_acode C(8); tc_qty_ord N(13,2); tc_each N(17,4); "
                          "tc_ceach N(17,4); tc_qty_req N(13,2); tc_qty_del N(13,2); tc_qty_ret N(13,2); "
                          "tc_qty_res N(13,2); tc_qty_rec N(13,2); tc_cost N(15,2); tc_ccost N(15,2); "
                          "tc_prod_cl N(1); tc_ordstat N(2)",
        .index_keys = {"tc_ocode+tc_icode", "tc_icode", "DTOS(tc_rdate)", "tc_scode+tc_ocode"},
        .counters = {{counter::so_item, 2, "tc_icode",
                      "line code shared with so_td: the td_icode of the physically last so_td record is "
                      "taken (blank when so_td was missing, failed or is empty); when it is blank the slot "
                      "keeps its value, else it becomes VAL of the larger of that code and the tc_icode "
                      "last in order 2, + 1",
                      db::CounterRule::Highest, "so_td", "td_icode", 0, true}},
        .version = 4,
    });
    L.declare(db::TableDef{
        .code = "so_dt",
        .description = "Sales order tracking rows",
        .field_notation = "dt_track C(8); dt_ocode C(8)",
        .index_keys = {"dt_track", "dt_ocode+dt_track"},
        .counters = {{counter::so_tracking, 1, "dt_track", ""}},
    });
    L.declare(db::TableDef{
        .code = "so_dc",
        .description = "Sales order tracking rows by line",
        .field_notation = "dc_track C(8); dc_icode C(8)",
        .index_keys = {"dc_track+dc_icode", "dc_icode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "so_hc",
        .description = "Sales order line change history",
        .field_notation = "hc_ocode C(8); hc_icode C(8); hc_udate D; hc_utime C(5); hc_invstat C(1); hc_hcode C(8); "
                          "hc_type C(1); hc_scode C(8)",
        .index_keys = {"hc_ocode+hc_icode+DTOC(hc_udate)+hc_utime",
                       "hc_invstat+DTOC(hc_udate)+hc_utime",
                       "hc_hcode"},
        .counters = {{counter::so_hire_contract, 3, "hc_hcode", ""}},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "so_da",
        .description = "Sales order delivery addresses",
        .field_notation = "da_ocode C(8); da_name C(40); da_dcode C(8)",
        .index_keys = {"da_ocode+LEFT(da_name,10)", "da_dcode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "so_dh",
        .description = "Sales order dated rows",
        .field_notation = "dh_ocode C(8); dh_date D; dh_time C(5)",
        .index_keys = {"dh_ocode+DTOS(dh_date)+dh_time", "DTOS(dh_date)+dh_time"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "so_dd",
        .description = "Sales order line delivery details",
        .field_notation = "dd_ocode C(8); dd_icode C(8); dd_dref C(8); dd_scode C(8)",
        .index_keys = {"dd_ocode+dd_dref", "dd_icode+dd_dref"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "so_ev",
        .description = "Sales order dated rows by line",
        .field_notation = "ev_ocode C(8); ev_icode C(8); ev_rdate D; ev_rtime C(5)",
        .index_keys = {"ev_ocode+DTOS(ev_rdate)+ev_rtime",
                       "DTOS(ev_rdate)+ev_rtime",
                       "ev_ocode+ev_icode+DTOS(ev_rdate)+ev_rtime"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "so_vp",
        .description = "Sales order rows by date",
        .field_notation = "vp_ocode C(8); vp_wdate D",
        .index_keys = {"vp_ocode+DTOS(vp_wdate)"},
        .counters = {},
    });

    L.declare(db::TableDef{
        .code = "sp_pd",
        .description = "Sales prospects",
        .field_notation = "pd_pcode C(8); pd_name C(40); pd_acode C(8)",
        .index_keys = {"UPPER(LEFT(pd_name,10))", "pd_pcode", "pd_acode+UPPER(LEFT(pd_name,10))"},
        .counters = {{counter::sp_prospect, 2, "pd_pcode", ""}},
    });
    L.declare(db::TableDef{
        .code = "sp_as",
        .description = "Prospect rows by year",
        .field_notation = "as_pcode C(8); as_year C(4)",
        .index_keys = {"as_pcode+as_year"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sp_ct",
        .description = "Prospect contacts",
        .field_notation = "ct_pcode C(8); ct_dcode C(8); ct_ccode C(8)",
        .index_keys = {"ct_pcode+ct_dcode", "ct_ccode"},
        .counters = {{counter::sp_contact, 2, "ct_ccode", ""}},
    });
    L.declare(db::TableDef{
        .code = "sp_da",
        .description = "Prospect alternative addresses",
        .field_notation = "da_pcode C(8); da_dcode C(8)",
        .index_keys = {"da_pcode+da_dcode", "da_dcode"},
        .counters = {{counter::sp_delivery_address, 2, "da_dcode", ""}},
    });
    L.declare(db::TableDef{
        .code = "sp_ld",
        .description = "Sales leads",
        .field_notation = "ld_lcode C(8); ld_pcode C(8); ld_ldate D; ld_ltime C(5)",
        .index_keys = {"ld_lcode", "ld_pcode+DTOS(ld_ldate)+ld_ltime", "DTOS(ld_ldate)+ld_ltime"},
        .counters = {{counter::sp_lead, 1, "ld_lcode", ""}},
    });
    L.declare(db::TableDef{
        .code = "sp_th",
        .description = "Estimates",
        .field_notation = "th_ecode C(8); th_pcode C(8); th_lcode C(8); th_cdate D; th_ctime C(5); th_qtype C(1)",
        .index_keys = {"th_ecode",
                       "th_pcode+DTOS(th_cdate)+th_ctime",
                       "th_lcode+DTOS(th_cdate)+th_ctime",
                       "DTOS(th_cdate)+th_ctime"},
        .counters = {{counter::sp_estimate, 1, "th_ecode", ""}},
    });
    L.declare(db::TableDef{
        .code = "sp_td",
        .description = "Estimate lines",
        .field_notation = "td_ecode C(8); td_line C(3); td_scode C(8); td_gcode C(8); td_gcol N(1); td_icode C(8)",
        .index_keys = {"td_ecode+td_line",
                       "td_scode+td_ecode",
                       "td_ecode+td_gcode+td_line+STR(td_gcol,1)",
                       "td_icode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sp_tc",
        .description = "Estimate cost lines",
        .field_notation = "tc_ecode C(8); tc_line C(3); tc_scode C(8); tc_gcode C(8); tc_gcol N(1); tc_icode C(8)",
        .index_keys = {"tc_ecode+tc_line",
                       "tc_scode+tc_ecode",
                       "tc_ecode+tc_gcode+tc_line+STR(tc_gcol,1)",
                       "tc_icode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sp_tg",
        .description = "Estimate groups",
        .field_notation = "tg_ecode C(8); tg_gcode C(8)",
        .index_keys = {"tg_ecode+tg_gcode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sp_hc",
        .description = "Estimate line change history",
        .field_notation = "hc_ecode C(8); hc_icode C(8); hc_udate D; hc_utime C(5); hc_qty_req N(12,2); hc_scode C(8)",
        .index_keys = {"hc_ecode+hc_icode+DTOC(hc_udate)+hc_utime+STR(99999999-hc_qty_req,12,2)"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "sp_pp",
        .description = "Potential prospects",
        .field_notation = "pp_dcode C(8); pp_ccode C(8); pp_ldate D; pp_source C(8); pp_email C(100)",
        .index_keys = {"pp_dcode", "pp_ccode+DTOS(pp_ldate)", "pp_source+DTOS(pp_ldate)", "pp_ccode+pp_email"},
        .counters = {{counter::sp_price_list, 1, "pp_dcode", ""}},
    });
    L.declare(db::TableDef{
        .code = "sp_pc",
        .description = "Potential prospect dated rows",
        .field_notation = "pc_dcode C(8); pc_date D; pc_time C(5)",
        .index_keys = {"pc_dcode+DTOS(pc_date)+pc_time", "DTOS(pc_date)+pc_time"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sp_pr",
        .description = "Prospecting dated rows",
        .field_notation = "pr_dcode C(8); pr_date D; pr_time C(5); pr_done C(1); pr_cdate D; pr_ctime C(5)",
        .index_keys = {"pr_dcode+DTOS(pr_date)+pr_time", "pr_done+DTOS(pr_date)+pr_time", "DTOS(pr_cdate)+pr_ctime"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sp_ph",
        .description = "Data list dated rows",
        .field_notation = "ph_lcode C(8); ph_date D",
        .index_keys = {"ph_lcode", "DTOS(ph_date)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sp_dh",
        .description = "Data (mailing) list headers",
        .field_notation = "dh_lcode C(8); dh_list C(8); dh_desc C(60); dh_status N(2); dh_cdate D; dh_ctime C(5); dh_cwho C(6)",
        .index_keys = {"dh_lcode", "dh_list+dh_desc"},
        .counters = {{counter::sp_diary_link, 1, "dh_lcode",
                      "list code shared with sp_ph: VAL of the ph_lcode last in order 1 of sp_ph (0 when "
                      "sp_ph was missing or failed) is taken; the slot becomes the larger of that and "
                      "VAL(dh_lcode) last in order 1, + 1",
                      db::CounterRule::Highest, "sp_ph", "ph_lcode", 1}},
    });
    L.declare(db::TableDef{
        .code = "sp_dd",
        .description = "Data list entries",
        .field_notation = "dd_lcode C(8); dd_name C(40); dd_email C(100); dd_rcode C(8)",
        .index_keys = {"dd_lcode+dd_name", "dd_rcode", "dd_lcode+dd_email"},
        .counters = {{counter::sp_document, 2, "dd_rcode", ""}},
    });
    L.declare(db::TableDef{
        .code = "sp_di",
        .description = "Data list lines",
        .field_notation = "di_lcode C(8); di_line C(3)",
        .index_keys = {"di_lcode+di_line"},
        .counters = {},
    });
}

}  // namespace acc::data
