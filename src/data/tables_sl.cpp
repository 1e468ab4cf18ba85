// Index orders, code counters and record layouts of the sales ledger (sl_) tables, in
// the order the re-index tool rebuilds them.
//
// The customer-side records (sl_ac, sl_da, sl_ct), the transaction-side records (sl_th,
// sl_ta, sl_to, sl_tx) and the document bodies (sl_td lines, sl_tc cost lines, sl_sd
// saved lines) carry their full layouts; their field names are in tables_sl.h. What the
// kinds, statuses and origins of sl_th mean and the rules the records keep together are
// in src/sales/sl_records.h.
//
// Widths chosen here: amounts of one transaction are N(15,2), the range of a nominal leg
// (-99,999,999,999.99 to 999,999,999,999.99); balances and turnover N(16,2); quantities
// N(13,2) (9 integer digits and a sign), prices each N(17,4) (11 integer digits), rates
// in percent N(9,4); codes 8 characters, user IDs 6, times 5 (HH:MM) or 8 (HH:MM:SS).
//
// The other tables name only the fields their keys and counters read; their full
// layouts come with the windows that own them. Widths not fixed by an owning layout yet
// (commission, EC Sales List and the tables known by their keys alone) were inferred:
// codes 8 characters, times 5, descriptions 40, periods 6, country codes 2.
#include "data/tables.h"

#include "data/settings_slots.h"
namespace acc::data {

// Declares the sales ledger tables into the caller's Layouts. sl_th must stay before sl_td,
// because the counter in sl_td's step reads order 2 of sl_th. Field prefixes are the last two
// letters of the table code and can match those of another group: the sc_ fields of sl_sc are not
// stock tables, and to_year exists in sl_to and sc_to alike.
void declare_sl_tables(db::Layouts& L) {
    // ac_accno and ac_acode are two different 8-character codes. The other tables here that hold
    // an acode field join to the second, and the counter reads order 2 because its key is that
    // code alone. Order 3 uses the first 10 characters of the name in capitals, so Northern
    // Supplies and Northern Support both become NORTHERN S and the full name has to be compared
    // afterwards.
    L.declare(db::TableDef{
        .code = "sl_ac",
        .description = "Customer accounts",
        .field_notation = "ac_acode C(8); ac_accno C(8); ac_name C(40); ac_addr1 C(40); ac_addr2 C(40); ac_addr3 C(40); "
                          "ac_addr4 C(40); ac_addr5 C(40); ac_pcode C(10); ac_country C(8); ac_tel1 C(20); "
                          "ac_tel2 C(20); ac_fax1 C(20); ac_fax2 C(20); ac_email C(100); ac_web C(100); ac_status N(2); "
                          "ac_archive C(1); ac_termst N(1); ac_terms N(3); ac_credit N(15,2); ac_cauth C(30); "
                          "ac_ldate D; ac_curr C(8); ac_dept C(8); ac_srep C(8); ac_disc C(2); ac_discp N(6,2); "
                          "ac_eper N(5,2); ac_edays N(3); ac_taxxmpt C(2); ac_taxref C(20); ac_comref C(20); "
                          "ac_cis C(1); ac_po_req C(1); ac_stmnt C(1); ac_bus1 C(8); ac_bus2 C(8); ac_bus3 C(8); "
                          "ac_bus4 C(8); ac_bus5 C(8); ac_layouts C(115); ac_link C(8); ac_balance N(16,2); "
                          "ac_balvat N(16,2); ac_notes M; ac_cdate D; ac_cwho C(6); ac_udate D; ac_uwho C(6); "
                          "ac_dwho C(6); ac_rlock C(29)",
        .index_keys = {"ac_accno", "ac_acode", "UPPER(LEFT(ac_name,10))"},
        .counters = {{counter::sl_account, 2, "ac_acode", ""}},
        .version = 4,
    });
    // One account's years stand together in rising order, as the year is the last 4 characters of
    // the 12-character key. The amount holds 12 integer digits beside its sign.
    L.declare(db::TableDef{
        .code = "sl_to",
        .description = "Customer yearly turnover",
        .field_notation = "to_acode C(8); to_year C(4); to_value N(16,2)",
        .index_keys = {"to_acode+to_year"},
        .counters = {},
        .version = 2,
    });
    // Order 1 lists an account's addresses by name, with the name as typed, so capitals matter.
    // da_pcode is 20 characters wide against 10 for ac_pcode, so a longer value fits here but not
    // on the account. The counter uses order 2, as da_dcode is that order's whole key.
    L.declare(db::TableDef{
        .code = "sl_da",
        .description = "Customer delivery addresses",
        .field_notation = "da_dcode C(8); da_acode C(8); da_name C(40); da_addr1 C(40); da_addr2 C(40); da_addr3 C(40); "
                          "da_addr4 C(40); da_addr5 C(40); da_pcode C(20); da_country C(8); da_tel1 C(20); "
                          "da_tel2 C(20); da_fax1 C(20); da_fax2 C(20); da_email C(100); da_default C(1); da_notes M; "
                          "da_cdate D; da_ctime C(5); da_cwho C(6); da_udate D; da_uwho C(6)",
        .index_keys = {"da_acode+da_name", "da_dcode"},
        .counters = {{counter::sl_delivery_address, 2, "da_dcode", ""}},
        .version = 2,
    });
    // Order 1 joins the account and the delivery address, so contacts with a blank ct_dcode come
    // first within their account. ct_email has 60 characters, while the addresses on sl_ac and
    // sl_da have 100.
    L.declare(db::TableDef{
        .code = "sl_ct",
        .description = "Customer contacts",
        .field_notation = "ct_ccode C(8); ct_acode C(8); ct_dcode C(8); ct_name C(30); ct_pos C(30); ct_sal C(30); "
                          "ct_tel C(30); ct_mobile C(30); ct_fax C(30); ct_email C(60); ct_mailyn C(1); ct_emailyn C(1); "
                          "ct_notes M; ct_cdate D; ct_cwho C(6); ct_udate D; ct_uwho C(6)",
        .index_keys = {"ct_acode+ct_dcode", "ct_ccode"},
        .counters = {{counter::sl_contact, 2, "ct_ccode", ""}},
        .version = 2,
    });
    // Order 1 separates an account's transactions by th_hist before it sorts by date, so changing
    // th_hist moves a record to another run of the index, while order 5 leaves it out and mixes
    // both by date. STR(th_type,2) writes type 5 as a space and 5, which sorts before 12. Orders 1
    // to 5 contain th_tcode, which settles the sequence within a day. th_ostdg is carried by
    // orders 1 and 5, so a change to it has to reach both. The code counter shared with sl_td is
    // declared there.
    L.declare(db::TableDef{
        .code = "sl_th",
        .description = "Sales transaction headers",
        .field_notation = "th_tcode C(8); th_acode C(8); th_hist C(1); th_type N(2); th_source N(2); th_ref C(8); "
                          "th_xref C(8); th_xtran C(8); th_xacnt C(8); th_edcode C(8); th_ocode C(8); th_ecode C(8); "
                          "th_href C(8); th_nlpost C(8); th_dcode C(8); th_till N(3); th_status C(1); th_tdate D; "
                          "th_ddate D; th_pdate D; th_edate D; th_ldate D; th_idate D; th_taxrep D; th_value N(15,2); "
                          "th_tax N(15,2); th_tax1 N(15,2); th_tax2 N(15,2); th_tax3 N(15,2); th_tax4 N(15,2); "
                          "th_ostdg N(15,2); th_adisc N(15,2); th_adisclt N(15,2); th_cisded N(15,2); th_cost N(15,2); "
                          "th_advttr N(15,2); th_tpeval N(15,2); th_tpetax N(15,2); th_anlgds N(15,2); "
                          "th_anllab N(15,2); th_anlsrv N(15,2); th_items N(15,2); th_comm N(15,2); th_ukrvta N(15,2); "
                          "th_curr C(8); th_cvalue N(15,2); th_ctax N(15,2); th_ctax1 N(15,2); th_ctax2 N(15,2); "
                          "th_ctax3 N(15,2); th_ctax4 N(15,2); th_cdisc N(15,2); th_cdisclt N(15,2); th_eval N(15,2); "
                          "th_disc N(9,4); th_cisrte N(9,4); th_eper N(5,2); th_tedit C(1); th_commedt N(1); "
                          "th_dispute C(1); th_discode C(8); th_ptype C(8); th_ncode C(8); th_dept C(8); th_srep C(8); "
                          "th_desc C(20); th_po_ref C(20); th_altaddr M; th_extra M; th_notes M; th_log M; "
                          "th_ifile1 C(200); th_ifile2 C(200); th_ifile3 C(200); th_ifile4 C(200); th_ifile5 C(200); "
                          "th_ifile6 C(200); th_itext1 C(60); th_itext2 C(60); th_itext3 C(60); th_itext4 C(60); "
                          "th_itext5 C(60); th_itext6 C(60); th_weight N(15,3); th_solvent N(15,2); th_period N(1); "
                          "th_every N(3); th_stdate D; th_endate D; th_lsdate D; th_tpost N(4); th_npost N(4); "
                          "th_cdate D; th_ctime C(5); th_cwho C(6); th_eddate D; th_edtime C(5); th_edwho C(6); "
                          "th_dldate D; th_dltime C(8); th_dlwho C(6)",
        .index_keys = {"th_acode+th_hist+DTOS(th_tdate)+th_tcode",
                       "th_tcode",
                       "DTOS(th_tdate)+STR(th_type,2)+th_ref+th_tcode",
                       "th_hist+DTOS(th_tdate)+th_tcode",
                       "th_acode+DTOS(th_tdate)+th_tcode",
                       "th_href"},
        .counters = {},
        .version = 7,
        // The aged position's sums over an account's items and the details reports' list of
        // an account's current transactions read order 1's index alone; the analyses of a
        // date range read these of each transaction in date order; the details report's lists
        // of an account read these by date.
        .carried = {{.order = 1,
                     .fields = {"th_ostdg", "th_pdate", "th_type", "th_cisded", "th_ref", "th_desc", "th_value"}},
                    {.order = 3, .fields = {"th_hist", "th_acode", "th_value", "th_tax", "th_disc", "th_ptype"}},
                    {.order = 5,
                     .fields = {"th_hist", "th_type", "th_ref", "th_value", "th_ostdg", "th_cisded", "th_desc"}}},
    });
    // The transaction's date is repeated in tx_tdate so that order 2 can list one tax code by date
    // without the header; if a header's date changes, this copy has to follow. tx_taxcode is text
    // of 2 characters here and a number on the document lines.
    L.declare(db::TableDef{
        .code = "sl_tx",
        .description = "Sales transaction tax analysis",
        .field_notation = "tx_tcode C(8); tx_tdate D; tx_taxcode C(2); tx_desc C(30); tx_rate1 N(8,4); tx_rate2 N(8,4); "
                          "tx_rate3 N(8,4); tx_rate4 N(8,4); tx_ncode1 C(8); tx_ncode2 C(8); tx_ncode3 C(8); "
                          "tx_ncode4 C(8); tx_goods N(15,2); tx_cgoods N(15,2); tx_tax1 N(15,2); tx_tax2 N(15,2); "
                          "tx_tax3 N(15,2); tx_tax4 N(15,2); tx_ctax1 N(15,2); tx_ctax2 N(15,2); tx_ctax3 N(15,2); "
                          "tx_ctax4 N(15,2); tx_tpegds N(15,2); tx_tpetx1 N(15,2); tx_tpetx2 N(15,2); tx_tpetx3 N(15,2); "
                          "tx_tpetx4 N(15,2); tx_tax N(15,2); tx_ctax N(15,2); tx_ncode C(8); tx_rate N(8,4)",
        .index_keys = {"tx_tcode+tx_taxcode", "tx_taxcode+DTOS(tx_tdate)"},
        .counters = {},
        .version = 2,
    });
    // The next transaction code must clear both headers and lines: with 00004510 last in sl_th and
    // 00004512 last here, the slot becomes 4513. Order 1 serves for this because its key begins
    // with td_tcode. td_line is text and sorts in number order only when its values are padded
    // alike, whereas STR(td_ident,3) in order 2 pads by itself, so 2 comes before 10. Adding a
    // field to the analyses' sums means adding it to carried as well, or they must read the
    // records.
    L.declare(db::TableDef{
        .code = "sl_td",
        .description = "Sales document lines",
        .field_notation = "td_tcode C(8); td_line C(3); td_qty N(13,2); td_desc C(65); td_sanal C(8); td_taxcode N(2); "
                          "td_ceach N(17,4); td_cvalue N(15,2); td_each N(17,4); td_value N(15,2); td_retail N(17,4); "
                          "td_per N(8); td_ident N(3); td_scode C(8); td_weight N(12,3); td_unit C(8); "
                          "td_solvent N(12,3); td_bin1 C(10); td_bin2 C(10); td_bin3 C(10); td_cncode C(10); "
                          "td_mref C(8); td_icode C(8); td_curr C(3)",
        .index_keys = {"td_tcode+td_line", "td_tcode+STR(td_ident,3)"},
        .counters = {{counter::sl_transaction, 1, "td_tcode",
                      "transaction code shared with sl_th: the slot becomes VAL of the larger, by VAL, of "
                      "the th_tcode last in order 2 of sl_th (when sl_th was read without error) and the "
                      "td_tcode last in order 1, + 1; written only in this table's step",
                      db::CounterRule::Highest, "sl_th", "th_tcode", 2}},
        .version = 2,
        // The analyses sum these of a range of documents' lines.
        .carried = {{.order = 1, .fields = {"td_sanal", "td_value"}}},
    });
    // Both orders start with the account: order 1 gives its lines by date and then description,
    // order 2 by description alone, where repeated sales of the same text lie together but tie.
    // sd_desc has the 65 characters of td_desc, so a line's text is held whole.
    L.declare(db::TableDef{
        .code = "sl_sd",
        .description = "Customer lines sold, offered again on new documents",
        .field_notation = "sd_acode C(8); sd_desc C(65); sd_tcode C(8); sd_tdate D; sd_type N(1); sd_qty N(13,2); "
                          "sd_sanal C(8); sd_retail N(17,4); sd_per N(8); sd_taxcode N(2); sd_ceach N(17,4); "
                          "sd_cvalue N(15,2); sd_each N(15,2); sd_value N(15,2); sd_scode C(8); sd_curr C(3); "
                          "sd_weight N(12,3); sd_unit C(8); sd_solvent N(12,3)",
        .index_keys = {"sd_acode+DTOS(sd_tdate)+sd_desc", "sd_acode+sd_desc"},
        .counters = {},
        .version = 2,
    });
    // Order 1 has the same form as order 2 of sl_td, a transaction code and a 3-character number,
    // so the cost lines of a document are found by its code. Order 2 puts the stock code in front
    // and gives an item's cost lines across documents; lines without a stock code share the blank
    // start.
    L.declare(db::TableDef{
        .code = "sl_tc",
        .description = "Sales document cost lines",
        .field_notation = "tc_tcode C(8); tc_ident N(3); tc_qty N(13,2); tc_desc C(40); tc_supp C(8); tc_each N(17,4); "
                          "tc_per N(8); tc_value N(15,2); tc_panal C(8); tc_po_ref C(8); tc_scode C(8); tc_mref C(8); "
                          "tc_sanal C(8); tc_icode C(8); tc_cmeth C(20)",
        .index_keys = {"tc_tcode+STR(tc_ident,3)", "tc_scode+tc_tcode+STR(tc_ident,3)"},
        .counters = {},
        .version = 2,
    });
    // The two orders look at an allocation from either side, by ta_tcode or by ta_atran, so
    // finding what touches one transaction means reading both. Of the three dates, the keys use
    // ta_date; ta_tdate and ta_cdate do not affect the order. Allocations of one transaction on
    // one day tie.
    L.declare(db::TableDef{
        .code = "sl_ta",
        .description = "Sales transaction allocations",
        .field_notation = "ta_tcode C(8); ta_atran C(8); ta_value N(15,2); ta_tdate D; ta_date D; ta_cdate D; "
                          "ta_who C(6)",
        .index_keys = {"ta_tcode+DTOS(ta_date)", "ta_atran+DTOS(ta_date)"},
        .counters = {},
        .version = 2,
    });
    // The same entries can be walked by sales rep, by account or by transaction, each time in date
    // order. The date alone leads no key, so a date range over all reps has to be read rep by rep
    // or filtered.
    L.declare(db::TableDef{
        .code = "sl_sc",
        .description = "Sales commission entries",
        .field_notation = "sc_srep C(8); sc_acode C(8); sc_tcode C(8); sc_date D",
        .index_keys = {"sc_srep+DTOS(sc_date)", "sc_acode+DTOS(sc_date)", "sc_tcode+DTOS(sc_date)"},
        .counters = {},
    });
    // The description is the whole key and is indexed as stored, at 40 characters, so a lookup has
    // to match capitals too.
    L.declare(db::TableDef{
        .code = "sl_pd",
        .description = "Sales ledger records keyed by description",
        .field_notation = "pd_desc C(40)",
        .index_keys = {"pd_desc"},
        .counters = {},
    });
    // Like sl_pd, but found by an 8-character code.
    L.declare(db::TableDef{
        .code = "sl_pf",
        .description = "Sales ledger records keyed by code",
        .field_notation = "pf_code C(8)",
        .index_keys = {"pf_code"},
        .counters = {},
    });
    // Order 1 gives one code's records by date. Order 2 starts with the date, for a walk over all
    // codes, and sorts each day by description.
    L.declare(db::TableDef{
        .code = "sl_pt",
        .description = "Sales ledger dated records by code",
        .field_notation = "pt_code C(8); pt_date D; pt_desc C(40)",
        .index_keys = {"pt_code+DTOS(pt_date)", "DTOS(pt_date)+pt_desc"},
        .counters = {},
    });
    // One 6-character period is the whole record as declared; sl_sl and sl_ss begin their keys
    // with a period of the same width, so the value looks up the lines and submissions directly.
    L.declare(db::TableDef{
        .code = "sl_sh",
        .description = "EC Sales List periods",
        .field_notation = "sh_period C(6)",
        .index_keys = {"sh_period"},
        .counters = {},
    });
    // Four parts make a 17-character key: period 6, country 2, account number 8 and sl_ind 1. The
    // period with the country, 8 characters, covers one country's lines. STR needs a width of 1
    // here because sl_ind is a single digit; a wider field would need a wider STR.
    L.declare(db::TableDef{
        .code = "sl_sl",
        .description = "EC Sales List lines",
        .field_notation = "sl_period C(6); sl_country C(2); sl_accno C(8); sl_ind N(1)",
        .index_keys = {"sl_period+sl_country+sl_accno+STR(sl_ind,1)"},
        .counters = {},
    });
    // Submissions of one period sort by date and time, so the latest is the last one in the
    // period's range. The time is 5 characters, hours and minutes, so two in the same minute tie.
    L.declare(db::TableDef{
        .code = "sl_ss",
        .description = "EC Sales List submissions",
        .field_notation = "ss_period C(6); ss_date D; ss_time C(5)",
        .index_keys = {"ss_period+DTOS(ss_date)+ss_time"},
        .counters = {},
    });
}

}  // namespace acc::data
