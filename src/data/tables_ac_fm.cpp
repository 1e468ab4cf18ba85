// Index orders and code counters of the common ledger (ac_) tables and, last in the
// same re-index group, the fleet (fm_) tables, in the order the re-index tool rebuilds
// them. The saved-report tables ac_rh and ac_rd lie in the company's reports folder.
// The settings table ac_st has no index files: its records are addressed by number.
//
// The field lists name only the fields the keys and counters read; the full layouts
// come with the windows that own each table. Widths not fixed by an owning layout yet
// were inferred: codes 8 characters, ledger and type letters 1, times 5, names and
// descriptions 40, workstation names 30, e-mail addresses 100, version and image
// numbers 3 or 4, report line numbers 6. A counter order of 0 means the records in
// stored sequence (the physically last one unless the note says otherwise).
#include "data/tables.h"

#include "data/settings_slots.h"
namespace acc::data {

// The blocks follow the "CLF" list in group_tables(), so a new table needs an entry at the same
// place in both. A counter names its slot, an order and a field, and the order is the position in
// index_keys counted from 1. Inserting or moving a key therefore means checking the counters that
// refer to it by number, including those of other tables.
void declare_ac_fm_tables(db::Layouts& L) {
    // ac_type is not part of the key, so entries of different types under the same three codes
    // share one key value.
    L.declare(db::TableDef{
        .code = "ac_ac",
        .description = "Additional contact information",
        .field_notation = "ac_ledger C(1); ac_acode C(8); ac_ccode C(8); ac_type N(2); ac_data C(100); "
                          "ac_desc C(40)",
        .index_keys = {"ac_ledger+ac_acode+ac_ccode"},
        .counters = {},
        .version = 2,
    });
    // STR(...,1) turns each number into exactly one character, so status 0 and type 2 give "02" in
    // front of rm_tcode. DTOS writes a date as year, month and day, 5 March 2024 as "20240305",
    // which makes text order the same as date order. The counter reads order 1, so rm_code has to
    // remain the first key.
    L.declare(db::TableDef{
        .code = "ac_rm",
        .description = "Reminders",
        .field_notation = "rm_code C(8); rm_date D; rm_time C(5); rm_type N(1); rm_status N(1); rm_tcode C(8); "
                          "rm_rcode C(8); rm_sdate D; rm_desc C(40); rm_note1 M; rm_cwho C(6); rm_cdate D; "
                          "rm_ctime C(8)",
        .index_keys = {"rm_code",
                       "DTOS(rm_date)+rm_time",
                       "STR(rm_status,1)+STR(rm_type,1)+rm_tcode+DTOS(rm_date)+rm_time",
                       "rm_rcode+DTOS(rm_date)+rm_time"},
        .counters = {{counter::reminder, 1, "rm_code", ""}},
    });
    L.declare(db::TableDef{
        .code = "ac_rn",
        .description = "Common records keyed by code",
        .field_notation = "rn_code C(8)",
        .index_keys = {"rn_code"},
        .counters = {},
    });
    // im_numb is text, so the images of one record sort by character: "10" would come before "9",
    // while "010" comes after "009".
    L.declare(db::TableDef{
        .code = "ac_im",
        .description = "Images attached to records",
        .field_notation = "im_type C(1); im_code C(8); im_numb C(3); im_ipath C(254); im_isrc C(1); im_desc C(100)",
        .index_keys = {"im_type+im_code+im_numb"},
        .counters = {},
    });
    // Neither index is keyed by rs_cashup, so the last record of an order has the latest date and
    // not necessarily the highest number. That is why the whole table is read: values 3, 41 and 7
    // in stored sequence give 42, not 8.
    L.declare(db::TableDef{
        .code = "ac_rs",
        .description = "Daily retail sales",
        .field_notation = "rs_date D; rs_cdate D; rs_ctime C(5); rs_cashup C(8)",
        .index_keys = {"DTOS(rs_date)", "DTOS(rs_cdate)+rs_ctime"},
        .counters = {{counter::cash_up, 0, "rs_cashup",
                      "every record is read in stored sequence: the slot becomes one more than the larger "
                      "of 1 and the highest VAL(rs_cashup), so an empty table gives 2",
                      db::CounterRule::AllRecords}},
    });
    // The second order puts the staff code first, so one person's records lie together, oldest
    // first.
    L.declare(db::TableDef{
        .code = "ac_to",
        .description = "Time-stamped staff records",
        .field_notation = "to_date D; to_time C(5); to_staff C(8)",
        .index_keys = {"DTOS(to_date)+to_time", "to_staff+DTOS(to_date)+to_time"},
        .counters = {},
    });
    // STR(bh_type,2) pads on the left, so type 7 becomes " 7" and sorts before "10". No counter is
    // set here, but the ac_bt step reads the last bh_bcode through order 2 of this table, so
    // bh_bcode has to stay the second key.
    L.declare(db::TableDef{
        .code = "ac_bh",
        .description = "Transaction batches",
        .field_notation = "bh_bcode C(8); bh_ledger C(1); bh_type N(2); bh_pdate D; bh_cdate D; bh_cwho C(6); "
                          "bh_pwho C(6); bh_value N(19,2); bh_trans N(6); bh_alloc N(1)",
        .index_keys = {"bh_ledger+DTOS(bh_pdate)+STR(bh_type,2)+bh_bcode", "bh_bcode"},
        .counters = {},
        .version = 2,
    });
    // Batch codes occur in both tables, so the slot has to clear the higher of the two. With
    // "00000120" last in ac_bh and "00000118" last here, it becomes 121; if ac_bh could not be
    // read, this table alone decides and it becomes 119. The step depends on ac_bh having been
    // handled earlier in the group.
    L.declare(db::TableDef{
        .code = "ac_bt",
        .description = "Transaction batch lines",
        .field_notation = "bt_bcode C(8); bt_accno C(8); bt_tdate D; bt_value N(19,2); bt_dept C(8); bt_desc C(20); "
                          "bt_acode C(8); bt_po_ref C(15); bt_taxcode N(2); bt_tax1 N(19,2); bt_tax2 N(19,2); "
                          "bt_tax3 N(19,2); bt_tax4 N(19,2); bt_rate1 N(12,4); bt_rate2 N(12,4); bt_rate3 N(12,4); "
                          "bt_rate4 N(12,4); bt_ncode1 C(8); bt_ncode2 C(8); bt_ncode3 C(8); bt_ncode4 C(8); "
                          "bt_tdesc C(40); bt_pmeth C(8); bt_curr C(8); bt_ref C(20)",
        .index_keys = {"bt_bcode"},
        .counters = {{counter::batch, 1, "bt_bcode",
                      "batch code shared with ac_bh: the slot becomes VAL of the larger, by VAL, of the "
                      "bh_bcode last in order 2 of ac_bh (when ac_bh was read without error) and the "
                      "bt_bcode last in order 1, + 1; written only in this table's step",
                      db::CounterRule::Highest, "ac_bh", "bh_bcode", 2}},
        .version = 3,
    });
    // All three keys start with rf_type, so a search has to supply it first. STR(rf_return,8) uses
    // the full width of the field, which right-aligns the number: 42 sorts before 100, as it would
    // not if written without padding.
    L.declare(db::TableDef{
        .code = "ac_rf",
        .description = "Transactions of closed tax periods",
        .field_notation = "rf_type C(1); rf_trntype N(2); rf_tcode C(8); rf_acode C(8); rf_tdate D; rf_pdate D; "
                          "rf_return N(8); rf_value N(15,2); rf_mat N(2); rf_amnt N(15,2)",
        .index_keys = {"rf_type+DTOS(rf_pdate)+DTOS(rf_tdate)+rf_tcode",
                       "rf_type+STR(rf_return,8)+rf_acode+DTOS(rf_tdate)+rf_tcode",
                       "rf_type+rf_tcode+DTOS(rf_pdate)"},
        .counters = {},
        .version = 2,
    });
    // After type and rx_pdate this key goes straight on to the transaction code, while the first
    // key of ac_rf puts rf_tdate in between, so the two tables do not run in step within a period.
    // rx_taxcode is text here but bt_taxcode in ac_bt is a number, so comparing them needs a
    // conversion.
    L.declare(db::TableDef{
        .code = "ac_rx",
        .description = "Tax analysis lines of closed tax periods",
        .field_notation = "rx_type C(1); rx_pdate D; rx_tcode C(8); rx_taxcode C(2); rx_goods N(15,2); "
                          "rx_tax1 N(15,2); rx_tax2 N(15,2); rx_tax3 N(15,2); rx_tax4 N(15,2)",
        .index_keys = {"rx_type+DTOS(rx_pdate)+rx_tcode+rx_taxcode"},
        .counters = {},
        .version = 2,
    });
    // No counter hangs on this table: the dispute slot is filled from dt_dcode in the ac_dt step
    // that follows.
    L.declare(db::TableDef{
        .code = "ac_dh",
        .description = "Disputes",
        .field_notation = "dh_dcode C(8); dh_ledger C(1); dh_acode C(8); dh_cwho C(6); dh_cdate D; dh_rwho C(6); "
                          "dh_rdate D; dh_brief C(50); dh_details M",
        .index_keys = {"dh_dcode", "dh_ledger+dh_acode+DTOS(dh_cdate)"},
        .counters = {},
        .version = 2,
    });
    // The counter can use order 1 although the key also holds a date, because dt_dcode leads and
    // the date merely orders items with the same code. The last record thus has the highest code
    // in text order, which equals number order as long as codes are zero-padded: "00000010"
    // follows "00000009", but "10" would precede "9".
    L.declare(db::TableDef{
        .code = "ac_dt",
        .description = "Disputed items",
        .field_notation = "dt_dcode C(8); dt_ledger C(1); dt_type C(1); dt_tcode C(8); dt_cdate D; dt_cwho C(6)",
        .index_keys = {"dt_dcode+DTOS(dt_cdate)", "dt_ledger+dt_type+dt_tcode"},
        .counters = {{counter::dispute, 1, "dt_dcode", ""}},
        .version = 2,
    });
    // The slot counter::document_link numbers the layouts in this table, not the linked documents
    // of ac_lf, which draw on counter::letter. It is read through order 2, as order 1 ends with
    // the description and its last record says nothing about the highest dl_code. The code is 5
    // characters wide, not the usual 8.
    L.declare(db::TableDef{
        .code = "ac_dl",
        .description = "Document layouts",
        .field_notation = "dl_code C(5); dl_type1 C(2); dl_type2 C(1); dl_type3 C(1); dl_desc C(40)",
        .index_keys = {"dl_type1+dl_type2+dl_type3+dl_desc", "dl_code"},
        .counters = {{counter::document_link, 2, "dl_code", ""}},
    });
    // In the second key lf_tcode stands before the date, so the documents of one account are
    // grouped by transaction code first and by date within it.
    L.declare(db::TableDef{
        .code = "ac_lf",
        .description = "Linked documents",
        .field_notation = "lf_lcode C(8); lf_ledger C(1); lf_acode C(8); lf_tcode C(8); lf_cdate D; lf_cwho C(6); "
                          "lf_brief C(50); lf_file C(10); lf_fpath C(254); lf_private M",
        .index_keys = {"lf_lcode", "lf_ledger+lf_acode+lf_tcode+DTOS(lf_cdate)"},
        .counters = {{counter::letter, 1, "lf_lcode", ""}},
    });
    // The versions of one document lie together, and the last of them is the highest in text
    // order, so lh_vers needs equal-width values such as "0009" and "0010".
    L.declare(db::TableDef{
        .code = "ac_lh",
        .description = "Linked document versions",
        .field_notation = "lh_lcode C(8); lh_vers C(4)",
        .index_keys = {"lh_lcode+lh_vers"},
        .counters = {},
    });
    // The key takes the workstation name as stored, without the UPPER() used in ac_ex and ac_au,
    // so names that differ in case give different key text.
    L.declare(db::TableDef{
        .code = "ac_wp",
        .description = "Workstation printer settings",
        .field_notation = "wp_workstn C(30); wp_inv_dp1 C(60); wp_inv_cp1 N(2); wp_inv_dp2 C(60); wp_inv_cp2 N(2); "
                          "wp_del_dp1 C(60); wp_del_cp1 N(2); wp_del_dp2 C(60); wp_del_cp2 N(2); "
                          "wp_stm_dp1 C(60); wp_stm_cp1 N(2); wp_stm_dp2 C(60); wp_stm_cp2 N(2); "
                          "wp_pro_dp1 C(60); wp_adv_dp1 C(60); wp_est_dp1 C(60)",
        .index_keys = {"wp_workstn"},
        .counters = {},
        .version = 2,
    });
    // The e-mail slot is shared with ac_es, so this step may raise it but not pull it back. With
    // "00000050" last in order 3, a slot of 50 becomes 51, while 51 or 80 stays as it is.
    L.declare(db::TableDef{
        .code = "ac_em",
        .description = "E-mail history",
        .field_notation = "em_ecode C(8); em_ledger C(1); em_acode C(8); em_date D; em_time C(5)",
        .index_keys = {"DTOS(em_date)+em_time", "em_ledger+em_acode+DTOS(em_date)+em_time", "em_ecode"},
        .counters = {{counter::email, 3, "em_ecode",
                      "only raised: set to VAL(em_ecode) + 1 of the last in order 3 when its present value "
                      "is not above that VAL, else left unchanged; never lowered",
                      db::CounterRule::OnlyRaised}},
    });
    // Second step on the shared e-mail slot. If ac_em left it at 51 and the physically last record
    // here has "00000064", it becomes 65; with "00000040" it stays 51. Setting it outright here
    // would lose what ac_em contributed whenever ac_em has the higher code.
    L.declare(db::TableDef{
        .code = "ac_es",
        .description = "E-mail history (second table)",
        .field_notation = "es_ecode C(8); es_ledger C(1); es_code1 C(8); es_date D; es_time C(5)",
        .index_keys = {"DTOS(es_date)+es_time", "es_ledger+es_code1+DTOS(es_date)+es_time", "es_ecode"},
        .counters = {{counter::email, 0, "es_ecode",
                      "only raised: set to VAL(es_ecode) + 1 of the physically last record when its value "
                      "after the ac_em step is not above that VAL, else left unchanged",
                      db::CounterRule::OnlyRaised}},
    });
    L.declare(db::TableDef{
        .code = "ac_ea",
        .description = "E-mail attachments",
        .field_notation = "ea_ecode C(8)",
        .index_keys = {"ea_ecode"},
        .counters = {},
    });
    // Order 2 finds an address whatever case it was stored in, provided the value searched for is
    // put in upper case as well. Order 1 holds the text exactly as stored.
    L.declare(db::TableDef{
        .code = "ac_ex",
        .description = "E-mail addresses opted out of e-mails",
        .field_notation = "ex_email C(100); ex_source N(2); ex_cdate D; ex_ctime C(5); ex_cwho C(6)",
        .index_keys = {"ex_email", "UPPER(ex_email)"},
        .counters = {},
        .version = 2,
    });
    // The last two orders differ just in the date and time pair they use, dr_date with dr_time
    // against dr_rdate with dr_rtime. An empty date becomes eight spaces in DTOS, so entries
    // without dr_rdate come first within their ledger and record letters in order 4. The counter
    // needs dr_code to stay the second key.
    L.declare(db::TableDef{
        .code = "ac_dr",
        .description = "Diary entries",
        .field_notation = "dr_code C(8); dr_ledger C(1); dr_record C(1); dr_acode C(8); dr_date D; dr_time C(5); "
                          "dr_rdate D; dr_rtime C(5); dr_lgtype C(1); dr_type N(1); dr_dcode C(8); dr_cwho C(6); "
                          "dr_cdate D; dr_ctime C(8); dr_brief C(57); dr_notes M; dr_private M; dr_dtype C(1); "
                          "dr_ecode C(8); dr_udate D; dr_utime C(8); dr_uwho C(6)",
        .index_keys = {"dr_ledger+dr_acode+DTOS(dr_date)+dr_time",
                       "dr_code",
                       "dr_ledger+dr_record+DTOS(dr_date)+dr_time",
                       "dr_ledger+dr_record+DTOS(dr_rdate)+dr_rtime"},
        .counters = {{counter::diary, 2, "dr_code", ""}},
        .version = 2,
    });
    // cd_type leads the key, so the same cd_code can stand under several types, and a lookup by
    // code alone cannot use this index.
    L.declare(db::TableDef{
        .code = "ac_cd",
        .description = "General codes",
        .field_notation = "cd_type C(1); cd_code C(8); cd_desc C(40); cd_ncode1 C(8); cd_ncode2 C(8);"
                          " cd_ncode3 C(8); cd_ncode4 C(8); cd_ncode5 C(8); cd_rate1 N(12,4); cd_rate2 N(12,4);"
                          " cd_rate3 N(12,4); cd_rate4 N(12,4); cd_rate5 N(12,4); cd_rate6 N(12,4);"
                          " cd_rate7 N(12,4); cd_rate8 N(12,4); cd_rate9 N(12,4); cd_value N(15,7); cd_text M;"
                          " cd_data M; cd_date1 D; cd_date2 D; cd_pdate D; cd_extra1 C(30); cd_accno C(8);"
                          " cd_acode C(8); cd_amount N(12,2); cd_cis N(12,2); cd_mat N(12,2); cd_val N(12,2);"
                          " cd_return N(12,2); cd_cwho C(6);"
                          " cd_rate N(12,4); cd_cdate D; cd_ctime C(8); cd_edate D; cd_etime C(8); cd_ewho C(6)",
        .index_keys = {"cd_type+cd_code"},
        .counters = {},
    });
    // The last record in order 1 would be the one with the alphabetically last title, which says
    // nothing about the newest code; hence order 0. This step writes the slot first, and ac_rd
    // then sets it again.
    L.declare(db::TableDef{
        .code = "ac_rh",
        .description = "Saved reports",
        // Full layout (saved-report store): a run's title (cut to 60), day, time, number of lines.
        .field_notation = "rh_code C(8); rh_name C(60); rh_date D; rh_time C(5); rh_lines N(8)",
        .index_keys = {"rh_name+DTOS(rh_date)+rh_time"},
        .counters = {{counter::report_run, 0, "rh_code",
                      "from the physically last record: no index is keyed by rh_code; the code read is "
                      "also held for ac_rd"}},
    });
    // With "00000012" held from ac_rh and "00000015" last here, the slot becomes 16; if this table
    // cannot be read, the 13 written from ac_rh remains. The six-digit rd_line keeps the lines of
    // a run in sequence, since "000010" sorts after "000009" in text.
    L.declare(db::TableDef{
        .code = "ac_rd",
        .description = "Saved report lines",
        // Full layout: line number in six digits over the whole run, its page, its kind
        // (H, D, T or blank), its text and its spreadsheet cells; or, kind "*", a whole page
        // from that line on (see frame/report/report_store.cpp).
        .field_notation = "rd_code C(8); rd_line C(6); rd_page N(6); rd_kind C(1); rd_text M; rd_cells M",
        .index_keys = {"rd_code+rd_line"},
        .counters = {{counter::report_run, 1, "rd_code",
                      "set again: VAL of the larger, by VAL, of the rh_code held from ac_rh (when ac_rh was "
                      "read without error) and the rd_code last in order 1, + 1; when ac_rd fails the value "
                      "written from ac_rh stands",
                      db::CounterRule::Highest, "ac_rh", "rh_code", 0}},
    });
    // The key covers the 20 characters of au_source and the first 70 of au_data, all in upper
    // case. A search value has to be built the same way, with the source padded to 20. Entries
    // that differ only in case or after the 70th character share a key, so an exact match needs a
    // comparison of au_data itself.
    L.declare(db::TableDef{
        .code = "ac_au",
        .description = "Remembered entries of inputs",
        // An input kind's source key (often followed by a customer's internal code), an
        // entry typed under it, how often it was typed and when first.
        .field_notation = "au_source C(20); au_data C(100); au_count I; au_created T",
        .index_keys = {"UPPER(au_source+LEFT(au_data,70))"},
        .counters = {},
    });

    // Fleet tables.
    L.declare(db::TableDef{
        .code = "fm_vm",
        .description = "Business mileage entries",
        .field_notation = "vm_who C(6); vm_date D; vm_type C(1); vm_reason C(30); vm_where C(30); vm_dist N(9,1)",
        .index_keys = {"vm_who+DTOS(vm_date)+vm_type"},
        .counters = {},
        .version = 2,
    });
    // The vehicle counter reads order 1, where cv_vcode is the whole key. In the second order
    // vehicles with an empty cv_pdate come first, because DTOS gives spaces for them.
    L.declare(db::TableDef{
        .code = "fm_cv",
        .description = "Company vehicles and equipment",
        .field_notation = "cv_vcode C(8); cv_pdate D",
        .index_keys = {"cv_vcode", "DTOS(cv_pdate)"},
        .counters = {{counter::vehicle, 1, "cv_vcode", ""}},
    });
}

}  // namespace acc::data
