// Index orders and code counters of the sales ledger (sl_) tables, in the order the
// re-index tool rebuilds them.
//
// The field lists name only the fields the keys and counters read, and the amounts of
// sl_th and sl_ta that the sales-tax return reads (N(15,2), the range of a nominal
// leg); the full layouts come with the windows that own each table. Widths not fixed
// by an owning layout yet (commission, EC Sales List and the tables known by their
// keys alone) were inferred: codes 8 characters, times 5, descriptions 40, periods 6,
// country codes 2.
#include "data/tables.h"

#include "data/settings_slots.h"
namespace acc::data {

void declare_sl_tables(db::Layouts& L) {
    L.declare(db::TableDef{
        .code = "sl_ac",
        .description = "Customer accounts",
        .field_notation = "ac_acode C(8); ac_accno C(8); ac_name C(40); ac_status N(2); ac_addr1 C(40); "
                          "ac_addr2 C(40); ac_addr3 C(40); ac_addr4 C(40); ac_addr5 C(40); ac_pcode C(10)",
        .index_keys = {"ac_accno", "ac_acode", "UPPER(LEFT(ac_name,10))"},
        .counters = {{counter::sl_account, 2, "ac_acode", ""}},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "sl_to",
        .description = "Customer yearly turnover",
        .field_notation = "to_acode C(8); to_year C(4)",
        .index_keys = {"to_acode+to_year"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sl_da",
        .description = "Customer delivery addresses",
        .field_notation = "da_dcode C(8); da_acode C(8); da_name C(40)",
        .index_keys = {"da_acode+da_name", "da_dcode"},
        .counters = {{counter::sl_delivery_address, 2, "da_dcode", ""}},
    });
    L.declare(db::TableDef{
        .code = "sl_ct",
        .description = "Customer contacts",
        .field_notation = "ct_ccode C(8); ct_acode C(8); ct_dcode C(8)",
        .index_keys = {"ct_acode+ct_dcode", "ct_ccode"},
        .counters = {{counter::sl_contact, 2, "ct_ccode", ""}},
    });
    L.declare(db::TableDef{
        .code = "sl_th",
        .description = "Sales transaction headers",
        .field_notation = "th_tcode C(8); th_acode C(8); th_hist C(1); th_type N(2); th_tdate D; th_ref C(8); "
                          "th_href C(8); th_source N(2); th_value N(15,2); th_tax N(15,2); th_ostdg N(15,2); "
                          "th_taxrep D; th_tpeval N(15,2); th_tpetax N(15,2); th_desc C(20); th_cdate D; th_ctime C(5); "
                          "th_cwho C(6); th_nlpost C(8); th_ptype C(8); th_cost N(15,2); th_ldate D; th_pdate D",
        .index_keys = {"th_acode+th_hist+DTOS(th_tdate)+th_tcode",
                       "th_tcode",
                       "DTOS(th_tdate)+STR(th_type,2)+th_ref+th_tcode",
                       "th_hist+DTOS(th_tdate)+th_tcode",
                       "th_acode+DTOS(th_tdate)+th_tcode",
                       "th_href"},
        .counters = {},
        .version = 4,
    });
    L.declare(db::TableDef{
        .code = "sl_tx",
        .description = "Sales transaction tax analysis",
        .field_notation = "tx_tcode C(8); tx_tdate D; tx_taxcode C(2)",
        .index_keys = {"tx_tcode+tx_taxcode", "tx_taxcode+DTOS(tx_tdate)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sl_td",
        .description = "Sales document lines",
        .field_notation = "td_tcode C(8); td_line C(3); td_ident N(3)",
        .index_keys = {"td_tcode+td_line", "td_tcode+STR(td_ident,3)"},
        .counters = {{counter::sl_transaction, 1, "td_tcode",
                      "transaction code shared with sl_th: the slot becomes VAL of the larger, by VAL, of "
                      "the th_tcode last in order 2 of sl_th (when sl_th was read without error) and the "
                      "td_tcode last in order 1, + 1; written only in this table's step",
                      db::CounterRule::Highest, "sl_th", "th_tcode", 2}},
    });
    L.declare(db::TableDef{
        .code = "sl_sd",
        .description = "Customer lines sold, offered again on new documents",
        .field_notation = "sd_acode C(8); sd_desc C(65); sd_tdate D",
        .index_keys = {"sd_acode+DTOS(sd_tdate)+sd_desc", "sd_acode+sd_desc"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sl_tc",
        .description = "Sales document cost lines",
        .field_notation = "tc_tcode C(8); tc_ident N(3); tc_scode C(8)",
        .index_keys = {"tc_tcode+STR(tc_ident,3)", "tc_scode+tc_tcode+STR(tc_ident,3)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sl_ta",
        .description = "Sales transaction allocations",
        .field_notation = "ta_tcode C(8); ta_atran C(8); ta_date D; ta_value N(15,2)",
        .index_keys = {"ta_tcode+DTOS(ta_date)", "ta_atran+DTOS(ta_date)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sl_sc",
        .description = "Sales commission entries",
        .field_notation = "sc_srep C(8); sc_acode C(8); sc_tcode C(8); sc_date D",
        .index_keys = {"sc_srep+DTOS(sc_date)", "sc_acode+DTOS(sc_date)", "sc_tcode+DTOS(sc_date)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sl_pd",
        .description = "Sales ledger records keyed by description",
        .field_notation = "pd_desc C(40)",
        .index_keys = {"pd_desc"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sl_pf",
        .description = "Sales ledger records keyed by code",
        .field_notation = "pf_code C(8)",
        .index_keys = {"pf_code"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sl_pt",
        .description = "Sales ledger dated records by code",
        .field_notation = "pt_code C(8); pt_date D; pt_desc C(40)",
        .index_keys = {"pt_code+DTOS(pt_date)", "DTOS(pt_date)+pt_desc"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sl_sh",
        .description = "EC Sales List periods",
        .field_notation = "sh_period C(6)",
        .index_keys = {"sh_period"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sl_sl",
        .description = "EC Sales List lines",
        .field_notation = "sl_period C(6); sl_country C(2); sl_accno C(8); sl_ind N(1)",
        .index_keys = {"sl_period+sl_country+sl_accno+STR(sl_ind,1)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "sl_ss",
        .description = "EC Sales List submissions",
        .field_notation = "ss_period C(6); ss_date D; ss_time C(5)",
        .index_keys = {"ss_period+DTOS(ss_date)+ss_time"},
        .counters = {},
    });
}

}  // namespace acc::data
