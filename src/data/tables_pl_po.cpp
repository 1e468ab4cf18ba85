// Index orders, code counters and record layouts of the purchase ledger (pl_) tables
// and, after them in the same re-index group, the purchase order (po_) tables, in
// rebuild order.
//
// The supplier (pl_ac), the transaction records (pl_th, pl_td, pl_tx, pl_ta, pl_ap),
// the turnover (pl_to), the remittance advices (pl_ra, pl_rd) and the payment list
// (pl_pl) carry their full layouts; their field names are in tables_pl_po.h, and what
// the kinds, statuses and signs of pl_th mean is in src/purchase/pl_records.h. Widths
// chosen here follow the sales ledger's: amounts of one transaction N(15,2), balances
// and turnover N(16,2), quantities N(13,2), unit costs N(17,4), rates in percent N(9,4)
// or N(8,4), line descriptions 65, tax descriptions 30. The supplier's three bank
// details hold their sealed text (authenticated encryption of the value padded to 64,
// 64 and 32 characters, as base64), so they are wider than what is typed.
//
// The purchase orders (po_th, po_td) and their receipts (po_qr) carry their full
// layouts too: amounts N(15,2), quantities N(13,2), costs and prices each N(17,6) (up to
// six decimals by slots 76 and 77), weights N(12,4); what the statuses mean is in
// src/purchase/po_records.h.
//
// The other tables name only the fields their keys and counters read; their full
// layouts come with the windows that own each table. Widths not fixed by an owning
// layout yet (cheque, cheque run and submission tables) were inferred: codes 8
// characters, times 5, line and sequence texts 3, numbers 8 or 12 digits as the keys
// write them. A counter order of 0 means the physically last record.
#include "data/tables.h"

#include "data/settings_slots.h"
namespace acc::data {

void declare_pl_po_tables(db::Layouts& L) {
    L.declare(db::TableDef{
        .code = "pl_ac",
        .description = "Supplier accounts",
        .field_notation = "ac_acode C(8); ac_accno C(8); ac_name C(50); ac_addr1 C(40); ac_addr2 C(40); ac_addr3 C(40); "
                          "ac_addr4 C(40); ac_addr5 C(40); ac_pcode C(10); ac_country C(8); ac_tel1 C(20); ac_tel2 C(20); "
                          "ac_fax1 C(20); ac_fax2 C(20); ac_email C(100); ac_web C(60); ac_status N(2); ac_archive C(1); "
                          "ac_adate D; ac_atime C(8); ac_awho C(6); ac_comref C(20); ac_taxref C(20); ac_payable C(60); "
                          "ac_iban C(176); ac_bic C(12); ac_bsort C(176); ac_baccnt C(108); ac_termst N(1); ac_terms N(3); "
                          "ac_credit N(10); ac_curr C(8); ac_pmcode C(8); ac_accref C(20); ac_payins M; ac_disc C(2); "
                          "ac_taxxmpt C(2); ac_panal C(8); ac_dept C(8); ac_link C(8); ac_eper N(6,2); ac_edays N(2); "
                          "ac_cis C(1); ac_cisrate N(5,2); ac_cisvrn C(20); ac_utr C(20); ac_niref C(15); ac_cisfn1 C(35); "
                          "ac_cisfn2 C(35); ac_cissur C(35); ac_btype N(1); ac_balance N(16,2); ac_balvat N(16,2); ac_notes M; "
                          "ac_cdate D; ac_cwho C(6); ac_udate D; ac_uwho C(6); ac_ddate D; ac_dtime C(5); ac_dwho C(6); "
                          "ac_rlock C(29)",
        .index_keys = {"ac_accno", "ac_acode", "UPPER(LEFT(ac_name,10))"},
        .counters = {{counter::pl_account, 2, "ac_acode", ""}},
        .version = 5,
    });
    L.declare(db::TableDef{
        .code = "pl_to",
        .description = "Supplier yearly turnover",
        .field_notation = "to_acode C(8); to_year C(4); to_value N(16,2)",
        .index_keys = {"to_acode+to_year"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "pl_fa",
        .description = "Supplier factors (alternative payees)",
        // fa_iban, fa_bsort and fa_baccnt hold sealed text, as the supplier's bank details.
        .field_notation = "fa_fcode C(8); fa_acode C(8); fa_name C(40); fa_addr1 C(40); fa_addr2 C(40); fa_addr3 C(40); "
                          "fa_addr4 C(40); fa_addr5 C(40); fa_pcode C(10); fa_tel1 C(20); fa_tel2 C(20); fa_fax1 C(20); "
                          "fa_fax2 C(20); fa_email C(60); fa_web C(60); fa_country C(8); fa_pmcode C(8); fa_payable C(40); "
                          "fa_iban C(176); fa_bic C(12); fa_bsort C(176); fa_baccnt C(108); fa_accref C(20); fa_notes M; "
                          "fa_payins M; fa_default C(1); fa_cdate D; fa_cwho C(6); fa_udate D; fa_uwho C(6)",
        .index_keys = {"fa_acode+fa_fcode", "fa_fcode"},
        .counters = {{counter::pl_factor, 2, "fa_fcode", ""}},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "pl_ct",
        .description = "Supplier contacts",
        .field_notation = "ct_ccode C(8); ct_acode C(8); ct_fcode C(8); ct_name C(30); ct_pos C(30); ct_sal C(30); "
                          "ct_tel C(30); ct_mobile C(30); ct_fax C(30); ct_email C(60); ct_mailyn C(1); ct_emailyn C(1); "
                          "ct_notes M; ct_cdate D; ct_cwho C(6); ct_udate D; ct_uwho C(6)",
        .index_keys = {"ct_acode+ct_fcode", "ct_ccode"},
        .counters = {{counter::pl_contact, 2, "ct_ccode", ""}},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "pl_th",
        .description = "Purchase transaction headers",
        .field_notation = "th_tcode C(8); th_acode C(8); th_type N(2); th_hist C(1); th_tdate D; th_ref C(15); th_desc C(20); "
                          "th_po_ref C(15); th_dept C(8); th_value N(15,2); th_tax N(15,2); th_tax1 N(15,2); th_tax2 N(15,2); "
                          "th_tax3 N(15,2); th_tax4 N(15,2); th_ostdg N(15,2); th_curr C(8); th_cvalue N(15,2); "
                          "th_ctax N(15,2); th_ctax1 N(15,2); th_ctax2 N(15,2); th_ctax3 N(15,2); th_ctax4 N(15,2); "
                          "th_disc N(9,4); th_adisc N(15,2); th_cisamt N(15,2); th_cisrte N(9,4); th_cisded N(15,2); "
                          "th_eper N(5,2); th_edate D; th_eval N(15,2); th_pdate D; th_ddate D; th_ptype C(8); "
                          "th_advttr N(15,2); th_postvat N(15,2); th_taxrep D; th_tpeval N(15,2); th_tpetax N(15,2); "
                          "th_ldate D; th_nlpost C(8); th_href C(8); th_xtran C(8); th_xacnt C(8); th_xref C(8); "
                          "th_input C(1); th_edcode C(8); th_dispute C(1); th_discode C(8); th_idate D; th_who_has C(8); "
                          "th_who_on D; th_chck_by C(8); th_chck_on D; th_auth_by C(8); th_auth_on D; th_altaddr M; "
                          "th_notes M; th_log M; th_cdate D; th_ctime C(5); th_cwho C(6); th_eddate D; th_edtime C(5); "
                          "th_edwho C(6); th_dldate D; th_dltime C(8); th_dlwho C(6)",
        .index_keys = {"th_acode+th_hist+DTOS(th_tdate)+UPPER(th_ref)",
                       "th_tcode",
                       "DTOS(th_tdate)+STR(th_type,2)+UPPER(th_ref)",
                       "DTOS(th_ldate)",
                       "th_acode+DTOS(th_tdate)+th_tcode",
                       "th_href",
                       "th_hist+DTOS(th_tdate)+th_tcode"},
        .counters = {},
        .version = 10,
        // The aged position's sums over an account's items and the details reports' list of
        // an account's current transactions read order 1's index alone; the analyses of a
        // date range read these of each transaction in date order; the details report's lists
        // of an account read these by date (with the proformas' two).
        .carried = {{.order = 1,
                     .fields = {"th_ostdg", "th_pdate", "th_type", "th_tcode", "th_cisded", "th_ref", "th_desc",
                                "th_value"}},
                    {.order = 3,
                     .fields = {"th_hist", "th_tcode", "th_acode", "th_dept", "th_value", "th_tax", "th_disc",
                                "th_ptype"}},
                    {.order = 5,
                     .fields = {"th_hist", "th_type", "th_ref", "th_value", "th_ostdg", "th_cisded", "th_desc",
                                "th_ddate", "th_po_ref"}}},
    });
    L.declare(db::TableDef{
        .code = "pl_tx",
        .description = "Purchase transaction tax analysis",
        .field_notation = "tx_tcode C(8); tx_taxcode C(2); tx_tdate D; tx_desc C(30); tx_goods N(15,2); tx_cgoods N(15,2); "
                          "tx_rate1 N(8,4); tx_rate2 N(8,4); tx_rate3 N(8,4); tx_rate4 N(8,4); tx_tax1 N(15,2); "
                          "tx_tax2 N(15,2); tx_tax3 N(15,2); tx_tax4 N(15,2); tx_ctax1 N(15,2); tx_ctax2 N(15,2); "
                          "tx_ctax3 N(15,2); tx_ctax4 N(15,2); tx_ncode1 C(8); tx_ncode2 C(8); tx_ncode3 C(8); tx_ncode4 C(8); "
                          "tx_tpegds N(15,2); tx_tpetx1 N(15,2); tx_tpetx2 N(15,2); tx_tpetx3 N(15,2); tx_tpetx4 N(15,2); "
                          "tx_ncode C(8); tx_rate N(8,4); tx_tax N(15,2); tx_ctax N(15,2)",
        .index_keys = {"tx_tcode+tx_taxcode", "tx_taxcode+DTOS(tx_tdate)"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "pl_td",
        .description = "Purchase document lines",
        .field_notation = "td_tcode C(8); td_line C(3); td_qty N(13,2); td_desc C(65); td_scode C(8); td_sanal C(8); "
                          "td_taxcode C(2); td_each N(17,4); td_value N(15,2); td_ceach N(17,4); td_cvalue N(15,2); "
                          "td_pcode C(8); td_pline C(4); td_ocode C(8); td_mref C(8)",
        .index_keys = {"td_tcode+td_line", "td_pcode+td_pline+td_tcode", "td_sanal+td_tcode", "td_ocode+td_tcode+td_line"},
        .counters = {{counter::pl_transaction, 1, "td_tcode",
                      "transaction code shared with pl_th: the slot becomes VAL of the larger, by VAL, of "
                      "the th_tcode last in order 2 of pl_th (when pl_th was read without error) and the "
                      "td_tcode last in order 1, + 1; written only in this table's step",
                      db::CounterRule::Highest, "pl_th", "th_tcode", 2}},
        .version = 2,
        // The analyses sum these of a range of documents' lines.
        .carried = {{.order = 1, .fields = {"td_sanal", "td_value"}}},
    });
    L.declare(db::TableDef{
        .code = "pl_ap",
        .description = "Purchase line accrual and prepayment postings",
        .field_notation = "ap_tcode C(8); ap_line C(3); ap_number C(3); ap_nlpost C(8)",
        .index_keys = {"ap_tcode+ap_line+ap_number"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "pl_ta",
        .description = "Purchase transaction allocations",
        .field_notation = "ta_tcode C(8); ta_atran C(8); ta_tdate D; ta_date D; ta_cdate D; ta_value N(15,2); ta_who C(6)",
        .index_keys = {"ta_tcode+DTOS(ta_date)", "ta_atran+DTOS(ta_date)"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "pl_ra",
        .description = "Remittance advices",
        // ra_pmcode: payment type (general code type "Y"); ra_value: amount of the advice.
        .field_notation = "ra_rcode C(8); ra_acode C(8); ra_fcode C(8); ra_rdate D; ra_value N(15,2); ra_pmcode C(8); "
                          "ra_tcode C(8); ra_pdate D; ra_rnotes M; ra_cwho C(6); ra_uwho C(6)",
        .index_keys = {"ra_acode+DTOS(ra_rdate)", "ra_tcode+DTOS(ra_rdate)", "ra_rcode"},
        .counters = {{counter::pl_remittance, 3, "ra_rcode", ""}},
        .version = 3,
    });
    L.declare(db::TableDef{
        .code = "pl_rd",
        .description = "Remittance advice transactions",
        .field_notation = "rd_rcode C(8); rd_tcode C(8); rd_payment N(15,2); rd_esdinc C(1)",
        .index_keys = {"rd_rcode+rd_tcode", "rd_tcode"},
        .counters = {},
        .version = 2,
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
        .field_notation = "cd_return N(8); cd_accno C(8); cd_acode C(8); cd_pdate D; cd_val N(16,2); cd_mat N(16,2); "
                          "cd_cis N(16,2)",
        .index_keys = {"STR(cd_return,8)+cd_accno", "cd_acode+DTOS(cd_pdate)+STR(cd_return,8)"},
        .counters = {},
        .version = 2,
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
        .field_notation = "th_pcode C(8); th_status N(1); th_instat N(1); th_type N(1); th_stock C(1); th_acode C(8); "
                          "th_ccode C(8); th_jcode C(8); th_ocode C(8); th_odate D; th_otime C(5); th_ddate D; "
                          "th_ldate D; th_rdate D; th_desc C(20); th_value N(15,2); th_tax N(15,2); th_curr C(8); "
                          "th_cvalue N(15,2); th_ctax N(15,2); th_dept C(8); th_auth_by C(8); th_auth_on D; "
                          "th_dcs C(1); th_dacode C(8); th_ddcode C(8); th_daddr M; th_notes M; th_dispute C(1); "
                          "th_discode C(8); th_name C(40); th_tel C(20); th_cpo C(15); th_altaddr M; th_nlcode N(4); "
                          "th_weight N(16,4); th_solvent N(15,2); th_cdate D; th_ctime C(8); th_cwho C(6); "
                          "th_udate D; th_utime C(8); th_uwho C(6)",
        .index_keys = {"th_acode+DTOS(th_odate)+th_pcode",
                       "th_pcode",
                       "DTOS(th_odate)+th_pcode",
                       "th_ccode+DTOS(th_odate)+th_pcode",
                       "th_jcode+DTOS(th_odate)+th_pcode",
                       "th_ocode+DTOS(th_odate)+th_pcode"},
        .counters = {},
        .version = 3,
    });
    L.declare(db::TableDef{
        .code = "po_td",
        .description = "Purchase order lines",
        .field_notation = "td_pcode C(8); td_line C(3); td_lcode C(4); td_curr C(8); td_qty_ord N(13,2); "
                          "td_qty_rec N(13,2); td_qty_inv N(13,2); td_desc C(65); td_panal C(8); td_taxcode N(2); "
                          "td_ceach N(17,6); td_cvalue N(15,2); td_each N(17,6); td_value N(15,2); td_scode C(8); "
                          "td_supsku C(20); td_sell N(17,6); td_jitem C(3); td_unit C(8); td_weight N(12,4); "
                          "td_solvent N(13,2); td_suoi N(13,2); td_bins C(32); td_cncode C(10); td_cmeth C(30); "
                          "td_icode C(8)",
        .index_keys = {"td_pcode+td_line", "td_scode+td_pcode", "td_icode+td_pcode", "td_pcode+td_lcode"},
        .counters = {},
        .version = 2,
    });
    L.declare(db::TableDef{
        .code = "po_qr",
        .description = "Purchase order goods receipts",
        .field_notation = "qr_pcode C(8); qr_lcode C(4); qr_date D; qr_each N(17,6); qr_qty_rec N(13,2); "
                          "qr_del_no C(20); qr_mref C(8); qr_scode C(8)",
        .index_keys = {"qr_pcode+qr_lcode+DTOS(qr_date)"},
        .counters = {},
        .version = 2,
    });
}

}  // namespace acc::data
