// Index orders and code counters of the purchase ledger (pl_) tables and, after them
// in the same re-index group, the purchase order (po_) tables, in rebuild order.
//
// The field lists name only the fields the keys and counters read, and the amounts of
// pl_th and pl_ta that the sales-tax return reads (N(15,2), the range of a nominal
// leg); the full layouts come with the windows that own each table. Widths not fixed
// by an owning layout yet (cheque, cheque run, payment list and submission tables) were inferred: codes 8
// characters, times 5, line and sequence texts 3, numbers 8 or 12 digits as the keys
// write them. A counter order of 0 means the physically last record.
#include "data/tables.h"

#include "data/settings_slots.h"
namespace acc::data {

void declare_pl_po_tables(db::Layouts& L) {
    L.declare(db::TableDef{
        .code = "pl_ac",
        .description = "Supplier accounts",
        .field_notation = "ac_acode C(8); ac_accno C(8); ac_name C(40); ac_status N(2); ac_addr1 C(40); "
                          "ac_addr2 C(40); ac_addr3 C(40); ac_addr4 C(40); ac_addr5 C(40); ac_pcode C(10); "
                          "ac_taxref C(20); ac_disc C(2)",
        .index_keys = {"ac_accno", "ac_acode", "UPPER(LEFT(ac_name,10))"},
        .counters = {{counter::pl_account, 2, "ac_acode", ""}},
        .version = 4,
    });
    L.declare(db::TableDef{
        .code = "pl_to",
        .description = "Supplier yearly turnover",
        .field_notation = "to_acode C(8); to_year C(4)",
        .index_keys = {"to_acode+to_year"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "pl_fa",
        .description = "Supplier factors (alternative payees)",
        .field_notation = "fa_fcode C(8); fa_acode C(8)",
        .index_keys = {"fa_acode+fa_fcode", "fa_fcode"},
        .counters = {{counter::pl_factor, 2, "fa_fcode", ""}},
    });
    L.declare(db::TableDef{
        .code = "pl_ct",
        .description = "Supplier contacts",
        .field_notation = "ct_ccode C(8); ct_acode C(8); ct_fcode C(8)",
        .index_keys = {"ct_acode+ct_fcode", "ct_ccode"},
        .counters = {{counter::pl_contact, 2, "ct_ccode", ""}},
    });
    L.declare(db::TableDef{
        .code = "pl_th",
        .description = "Purchase transaction headers",
        .field_notation = "th_tcode C(8); th_acode C(8); th_type N(2); th_hist C(1); th_tdate D; th_ref C(15); "
                          "th_ldate D; th_href C(8); th_input C(1); th_value N(15,2); th_tax N(15,2); th_ostdg N(15,2); "
                          "th_taxrep D; th_tpeval N(15,2); th_tpetax N(15,2); th_desc C(20); th_cdate D; th_cwho C(6); "
                          "th_nlpost C(8); th_ptype C(8); th_po_ref C(15); th_advttr N(15,2); th_postvat N(15,2); "
                          "th_altaddr M; th_log M; th_dispute C(1); th_discode C(8); th_edwho C(6)",
        .index_keys = {"th_acode+th_hist+DTOS(th_tdate)+UPPER(th_ref)",
                       "th_tcode",
                       "DTOS(th_tdate)+STR(th_type,2)+UPPER(th_ref)",
                       "DTOS(th_ldate)",
                       "th_acode+DTOS(th_tdate)+th_tcode",
                       "th_href"},
        .counters = {},
        .version = 6,
    });
    L.declare(db::TableDef{
        .code = "pl_tx",
        .description = "Purchase transaction tax analysis",
        .field_notation = "tx_tcode C(8); tx_taxcode C(2); tx_tdate D",
        .index_keys = {"tx_tcode+tx_taxcode", "tx_taxcode+DTOS(tx_tdate)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "pl_td",
        .description = "Purchase document lines",
        .field_notation = "td_tcode C(8); td_line C(3); td_sanal C(8); td_pcode C(8); td_pline C(4); td_ocode C(8)",
        .index_keys = {"td_tcode+td_line", "td_pcode+td_pline+td_tcode", "td_sanal+td_tcode", "td_ocode+td_tcode+td_line"},
        .counters = {{counter::pl_transaction, 1, "td_tcode",
                      "transaction code shared with pl_th: the slot becomes VAL of the larger, by VAL, of "
                      "the th_tcode last in order 2 of pl_th (when pl_th was read without error) and the "
                      "td_tcode last in order 1, + 1; written only in this table's step",
                      db::CounterRule::Highest, "pl_th", "th_tcode", 2}},
    });
    L.declare(db::TableDef{
        .code = "pl_ap",
        .description = "Purchase line accrual and prepayment postings",
        .field_notation = "ap_tcode C(8); ap_line C(3); ap_number C(3)",
        .index_keys = {"ap_tcode+ap_line+ap_number"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "pl_ta",
        .description = "Purchase transaction allocations",
        .field_notation = "ta_tcode C(8); ta_atran C(8); ta_date D; ta_value N(15,2)",
        .index_keys = {"ta_tcode+DTOS(ta_date)", "ta_atran+DTOS(ta_date)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "pl_ra",
        .description = "Remittance advices",
        // ra_pmcode: payment type (general code type "Y"); ra_value: amount of the advice.
        .field_notation = "ra_rcode C(8); ra_acode C(8); ra_rdate D; ra_tcode C(8); ra_pmcode C(8); ra_value N(15,2)",
        .index_keys = {"ra_acode+DTOS(ra_rdate)", "ra_tcode+DTOS(ra_rdate)", "ra_rcode"},
        .counters = {{counter::pl_remittance, 3, "ra_rcode", ""}},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "pl_rd",
        .description = "Remittance advice transactions",
        .field_notation = "rd_rcode C(8); rd_tcode C(8)",
        .index_keys = {"rd_rcode+rd_tcode", "rd_tcode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "pl_ch",
        .description = "Cheque printing records",
        .field_notation = "ch_pdate D",
        .index_keys = {"DTOS(ch_pdate)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "pl_cd",
        .description = "Construction-industry scheme return lines",
        .field_notation = "cd_return N(8); cd_accno C(8); cd_acode C(8); cd_pdate D",
        .index_keys = {"STR(cd_return,8)+cd_accno", "cd_acode+DTOS(cd_pdate)+STR(cd_return,8)"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "pl_cs",
        .description = "Construction-industry scheme return submissions",
        .field_notation = "cs_date D; cs_time C(5); cs_return N(8)",
        .index_keys = {"DTOS(cs_date)+cs_time", "STR(cs_return,8)+DTOS(cs_date)+cs_time"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "pl_cr",
        .description = "Cheque runs",
        .field_notation = "cr_ccode C(8); cr_pdate D; cr_first N(12)",
        .index_keys = {"DTOS(cr_pdate)+STR(cr_first,12)"},
        .counters = {{counter::pl_cheque_run, 0, "cr_ccode", "from the physically last record: no index is keyed by cr_ccode"}},
    });
    L.declare(db::TableDef{
        .code = "pl_ci",
        .description = "Cheques of a cheque run",
        .field_notation = "ci_ccode C(8); ci_chqseq N(12); ci_acode C(8); ci_pdate D; ci_type C(1); ci_tcode C(8)",
        .index_keys = {"ci_ccode+STR(ci_chqseq,12)", "ci_acode+DTOS(ci_pdate)+STR(ci_chqseq,12)", "ci_type+ci_tcode"},
        .counters = {},
    });
    // Always packed before its files are built, whatever the run's pack option.
    L.declare(db::TableDef{
        .code = "pl_pl",
        .description = "Purchase payment list",
        .field_notation = "pl_accno C(8); pl_tcode C(8); pl_rcode C(8)",
        .index_keys = {"pl_accno", "pl_tcode", "pl_rcode"},
        .counters = {},
    });

    // Purchase orders. Their code counter is corrected only by the code allocator.
    L.declare(db::TableDef{
        .code = "po_th",
        .description = "Purchase orders",
        .field_notation = "th_pcode C(8); th_acode C(8); th_ccode C(8); th_jcode C(8); th_ocode C(8); th_odate D; "
                          "th_status N(1); th_dispute C(1); th_discode C(8)",
        .index_keys = {"th_acode+DTOS(th_odate)+th_pcode",
                       "th_pcode",
                       "DTOS(th_odate)+th_pcode",
                       "th_ccode+DTOS(th_odate)+th_pcode",
                       "th_jcode+DTOS(th_odate)+th_pcode",
                       "th_ocode+DTOS(th_odate)+th_pcode"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "po_td",
        .description = "Purchase order lines",
        .field_notation = "td_pcode C(8); td_line C(3); td_lcode C(4); td_scode C(8); td_icode C(8)",
        .index_keys = {"td_pcode+td_line", "td_scode+td_pcode", "td_icode+td_pcode", "td_pcode+td_lcode"},
        .counters = {},
    });
    L.declare(db::TableDef{
        .code = "po_qr",
        .description = "Purchase order goods receipts",
        .field_notation = "qr_pcode C(8); qr_lcode C(4); qr_date D",
        .index_keys = {"qr_pcode+qr_lcode+DTOS(qr_date)"},
        .counters = {},
    });
}

}  // namespace acc::data
