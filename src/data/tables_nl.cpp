// Index orders, code counters and record layouts of the nominal ledger (nl_) tables,
// in the order the re-index tool rebuilds them. The obsolete table nl_rt has no index
// files and is not declared here.
//
// The nominal core tables (nl_ac accounts, nl_th posting legs, nl_ap period totals,
// nl_pd account periods, nl_te journal edit links, nl_rh / nl_rd recurring journals)
// carry their full layouts. Every leg and total is written by the posting engine in
// src/nominal (nl_post inside a PostingGroup) and by nothing else; the source codes of
// th_source and the rules these records keep are listed in src/nominal/nl_records.h.
//
// Widths chosen here: an amount of a leg is N(15,2), which holds exactly the range the
// posting engine accepts (-99,999,999,999.99 to 999,999,999,999.99); totals, balances and
// amounts in other currencies are N(16,2); counts N(10). Codes are 8 characters, user
// IDs 6, times HH:MM 5 and HH:MM:SS 8.
//
// The fixed asset record nl_ar carries its full layout too (written by src/assets):
// amounts N(18,2) hold the 15 integer digits its window accepts, the rate or life
// N(6,2) runs from -99.99 to 999.99.
//
// The other tables name only the fields their keys and counters read; their full
// layouts come with the windows that own them. Widths not fixed by an owning layout yet
// (budgets, import runs, tax submissions and the tables known by their keys alone)
// were inferred: codes 8 characters, times 5, descriptions and keys 40, flags 1.
#include "data/tables.h"

#include "data/settings_slots.h"
namespace acc::data {

void declare_nl_tables(db::Layouts& L) {
    L.declare(db::TableDef{
        .code = "nl_ac",
        .description = "Nominal accounts",
        .field_notation = "ac_ncode C(8); ac_accno C(8); ac_cash C(1); ac_bcode C(8); ac_desc C(40); ac_type N(1); "
                          "ac_rcode C(8); ac_ccode C(8); ac_direct N(1); ac_curr C(3); ac_cshbal N(16,2); "
                          "ac_ccshbal N(16,2); ac_status C(1); ac_notes M; ac_cdate D; ac_cwho C(6); ac_udate D; "
                          "ac_uwho C(6); ac_pdate D; ac_ptime C(5); ac_tdate D; ac_ddate D; ac_dtime C(5); "
                          "ac_dwho C(6); ac_rlock C(30)",
        .index_keys = {"ac_accno", "ac_ncode", "ac_cash+ac_ncode", "ac_bcode+ac_accno"},
        .counters = {{counter::nl_account, 2, "ac_ncode", ""}},
    });
    L.declare(db::TableDef{
        .code = "nl_ap",
        .description = "Nominal account period totals",
        .field_notation = "ap_ncode C(8); ap_year C(4); ap_period C(2); ap_trans N(10); ap_debit N(16,2); "
                          "ap_credit N(16,2); ap_cdebit N(16,2); ap_ccredit N(16,2)",
        .index_keys = {"ap_ncode+ap_year+ap_period"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "nl_th",
        .description = "Nominal postings",
        .field_notation = "th_ntran C(8); th_post C(8); th_ncode C(8); th_tdate D; th_year C(4); th_period C(2); "
                          "th_desc C(40); th_debit N(15,2); th_credit N(15,2); th_curr C(3); th_cdebit N(16,2); "
                          "th_ccredit N(16,2); th_adebit N(16,2); th_acredit N(16,2); th_dept C(8); "
                          "th_source C(3); th_tcode C(8); th_notes M; th_txtype C(1); th_taxed C(1); "
                          "th_tx1code C(2); th_tx2code C(2); th_taxrep D; th_pdate D; th_ptime C(5); "
                          "th_cwho C(6); th_log M; th_dldate D; th_dltime C(8); th_dlwho C(6); th_ewho C(6); "
                          "th_edate D; th_etime C(8); th_rwho C(6)",
        .index_keys = {"th_ncode+th_year+th_period+DTOS(th_tdate)",
                       "th_ntran",
                       "th_source+th_tcode+DTOS(th_tdate)",
                       "th_post",
                       "th_ncode+DTOS(th_tdate)",
                       "DTOS(th_tdate)+th_ntran",
                       "th_taxed+DTOS(th_taxrep)+DTOS(th_tdate)+th_post",
                       "th_dept+th_ncode+th_year+th_period+DTOS(th_tdate)"},
        .counters = {{counter::nl_posting, 2, "th_ntran", ""},
                     {counter::nl_group, 4, "th_post",
                      "from the last record in order 4, step backwards while VAL(th_post) is above "
                      "90,000,000; take the first record met at or below that bound, or the first record "
                      "of the order when all are above it; written together with slot 101",
                      db::CounterRule::BelowGroupBound}},
    });
    L.declare(db::TableDef{
        .code = "nl_te",
        .description = "Edited journal posting group links",
        .field_notation = "te_lpost C(8); te_opost C(8)",
        .index_keys = {"te_lpost+te_opost", "te_opost"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "nl_rh",
        .description = "Recurring journals",
        .field_notation = "rh_rcode C(8); rh_desc C(40); rh_sdate D; rh_edate D; rh_ndate D; rh_tpost N(5); "
                          "rh_npost N(5); rh_period N(2); rh_every N(3); rh_value N(15,2)",
        .index_keys = {"DTOS(rh_sdate)", "rh_rcode"},
        .counters = {{counter::nl_recurring, 2, "rh_rcode", ""}},
    });
    L.declare(db::TableDef{
        .code = "nl_rd",
        .description = "Recurring journal lines",
        .field_notation = "rd_rcode C(8); rd_line C(3); rd_ncode C(8); rd_dept C(8); rd_debit N(15,2); "
                          "rd_credit N(15,2); rd_notes M; rd_tx1code C(2); rd_txtype C(1)",
        .index_keys = {"rd_rcode+rd_line", "rd_ncode+rd_rcode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "nl_pd",
        .description = "Financial year periods",
        .field_notation = "pd_year C(4); pd_period C(2); pd_sdate D; pd_edate D; pd_desc C(6); pd_open C(1)",
        .index_keys = {"pd_year+pd_period", "DTOS(pd_sdate)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "nl_bu",
        .description = "Budgets",
        .field_notation = "bu_year C(4); bu_dcode C(8); bu_bcode C(8); bu_budget N(16,2)",
        .index_keys = {"bu_year+bu_dcode+bu_bcode", "bu_year+bu_bcode+bu_dcode", "bu_bcode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "nl_ar",
        .description = "Fixed assets",
        .field_notation = "ar_acode C(8); ar_desc C(40); ar_dept C(8); ar_atype C(8); ar_dtype N(1); "
                          "ar_dep N(6,2); ar_cost N(18,2); ar_scrap N(18,2); ar_pdate D; ar_pncode C(8); "
                          "ar_ptcode C(8); ar_pnote M; ar_sold N(18,2); ar_sdate D; ar_sncode C(8); "
                          "ar_stcode C(8); ar_snote M; ar_ncode2 C(8); ar_ncode3 C(8); ar_dtpd N(18,2); "
                          "ar_dytd N(18,2); ar_dtot N(18,2); ar_ldate D; ar_notes M; ar_hist M; ar_cdate D; "
                          "ar_cwho C(6); ar_udate D; ar_uwho C(6)",
        .index_keys = {"ar_dept+ar_acode", "ar_acode", "ar_atype+DTOS(ar_pdate)"},
        .counters = {{counter::nl_asset, 2, "ar_acode", ""}},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "nl_ih",
        .description = "Nominal data import runs",
        .field_notation = "ih_code C(8); ih_date D; ih_time C(5)",
        .index_keys = {"ih_code", "DTOS(ih_date)+ih_time"},
        .counters = {{counter::nl_import, 1, "ih_code", ""}},
    });
    L.declare(db::TableDef{
        .code = "nl_ic",
        .description = "Nominal records keyed by code",
        .field_notation = "ic_code C(8)",
        .index_keys = {"ic_code"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "nl_gd",
        .description = "Nominal records keyed by description",
        .field_notation = "gd_desc C(40)",
        .index_keys = {"gd_desc"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "nl_gf",
        .description = "Nominal records keyed by code",
        .field_notation = "gf_code C(8)",
        .index_keys = {"gf_code"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "nl_gt",
        .description = "Nominal dated records by code",
        .field_notation = "gt_code C(8); gt_date D; gt_desc C(40)",
        .index_keys = {"gt_code+DTOS(gt_date)", "DTOS(gt_date)+gt_desc"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "nl_vt",
        .description = "Online sales-tax return submissions",
        .field_notation = "vt_period D; vt_date D; vt_time C(5)",
        .index_keys = {"DTOS(vt_period)+DTOS(vt_date)+vt_time"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "nl_vd",
        .description = "Sales-tax data received from the tax authority",
        .field_notation = "vd_test C(1); vd_key C(40); vd_date_en D",
        .index_keys = {"vd_test+vd_key", "DTOS(vd_date_en)"},
        .counters = {},
    });
}

}  // namespace acc::data
