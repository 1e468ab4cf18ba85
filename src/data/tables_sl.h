// The sales ledger's tables by name: the index orders the code uses, each with its number
// and key as declared in tables_sl.cpp, and every field of the records with full layouts
// (the tables test holds both to the declarations).
#pragma once

#include <string_view>

#include "platform/db/layout.h"

namespace acc::data {


namespace sl_ac {
inline constexpr db::IndexOrder by_number{"sl_ac", 1, "ac_accno"};
inline constexpr db::IndexOrder by_code{"sl_ac", 2, "ac_acode"};
inline constexpr db::IndexOrder by_name{"sl_ac", 3, "UPPER(LEFT(ac_name,10))"};
inline constexpr std::string_view ac_acode = "ac_acode";
inline constexpr std::string_view ac_accno = "ac_accno";
inline constexpr std::string_view ac_name = "ac_name";
inline constexpr std::string_view ac_addr1 = "ac_addr1";
inline constexpr std::string_view ac_addr2 = "ac_addr2";
inline constexpr std::string_view ac_addr3 = "ac_addr3";
inline constexpr std::string_view ac_addr4 = "ac_addr4";
inline constexpr std::string_view ac_addr5 = "ac_addr5";
inline constexpr std::string_view ac_pcode = "ac_pcode";
inline constexpr std::string_view ac_country = "ac_country";
inline constexpr std::string_view ac_tel1 = "ac_tel1";
inline constexpr std::string_view ac_tel2 = "ac_tel2";
inline constexpr std::string_view ac_fax1 = "ac_fax1";
inline constexpr std::string_view ac_fax2 = "ac_fax2";
inline constexpr std::string_view ac_email = "ac_email";
inline constexpr std::string_view ac_web = "ac_web";
inline constexpr std::string_view ac_status = "ac_status";
inline constexpr std::string_view ac_archive = "ac_archive";
inline constexpr std::string_view ac_termst = "ac_termst";
inline constexpr std::string_view ac_terms = "ac_terms";
inline constexpr std::string_view ac_credit = "ac_credit";
inline constexpr std::string_view ac_cauth = "ac_cauth";
inline constexpr std::string_view ac_ldate = "ac_ldate";
inline constexpr std::string_view ac_curr = "ac_curr";
inline constexpr std::string_view ac_dept = "ac_dept";
inline constexpr std::string_view ac_srep = "ac_srep";
inline constexpr std::string_view ac_disc = "ac_disc";
inline constexpr std::string_view ac_discp = "ac_discp";
inline constexpr std::string_view ac_eper = "ac_eper";
inline constexpr std::string_view ac_edays = "ac_edays";
inline constexpr std::string_view ac_taxxmpt = "ac_taxxmpt";
inline constexpr std::string_view ac_taxref = "ac_taxref";
inline constexpr std::string_view ac_comref = "ac_comref";
inline constexpr std::string_view ac_cis = "ac_cis";
inline constexpr std::string_view ac_po_req = "ac_po_req";
inline constexpr std::string_view ac_stmnt = "ac_stmnt";
inline constexpr std::string_view ac_bus1 = "ac_bus1";
inline constexpr std::string_view ac_bus2 = "ac_bus2";
inline constexpr std::string_view ac_bus3 = "ac_bus3";
inline constexpr std::string_view ac_bus4 = "ac_bus4";
inline constexpr std::string_view ac_bus5 = "ac_bus5";
inline constexpr std::string_view ac_layouts = "ac_layouts";
inline constexpr std::string_view ac_link = "ac_link";
inline constexpr std::string_view ac_balance = "ac_balance";
inline constexpr std::string_view ac_balvat = "ac_balvat";
inline constexpr std::string_view ac_notes = "ac_notes";
inline constexpr std::string_view ac_cdate = "ac_cdate";
inline constexpr std::string_view ac_cwho = "ac_cwho";
inline constexpr std::string_view ac_udate = "ac_udate";
inline constexpr std::string_view ac_uwho = "ac_uwho";
inline constexpr std::string_view ac_dwho = "ac_dwho";
inline constexpr std::string_view ac_rlock = "ac_rlock";  // the soft edit lock's stamp
}  // namespace sl_ac

namespace sl_da {
inline constexpr db::IndexOrder by_account_name{"sl_da", 1, "da_acode+da_name"};
inline constexpr db::IndexOrder by_code{"sl_da", 2, "da_dcode"};
inline constexpr std::string_view da_dcode = "da_dcode";
inline constexpr std::string_view da_acode = "da_acode";
inline constexpr std::string_view da_name = "da_name";
inline constexpr std::string_view da_addr1 = "da_addr1";
inline constexpr std::string_view da_addr2 = "da_addr2";
inline constexpr std::string_view da_addr3 = "da_addr3";
inline constexpr std::string_view da_addr4 = "da_addr4";
inline constexpr std::string_view da_addr5 = "da_addr5";
inline constexpr std::string_view da_pcode = "da_pcode";
inline constexpr std::string_view da_country = "da_country";
inline constexpr std::string_view da_tel1 = "da_tel1";
inline constexpr std::string_view da_tel2 = "da_tel2";
inline constexpr std::string_view da_fax1 = "da_fax1";
inline constexpr std::string_view da_fax2 = "da_fax2";
inline constexpr std::string_view da_email = "da_email";
inline constexpr std::string_view da_default = "da_default";
inline constexpr std::string_view da_notes = "da_notes";
inline constexpr std::string_view da_cdate = "da_cdate";
inline constexpr std::string_view da_ctime = "da_ctime";
inline constexpr std::string_view da_cwho = "da_cwho";
inline constexpr std::string_view da_udate = "da_udate";
inline constexpr std::string_view da_uwho = "da_uwho";
}  // namespace sl_da

namespace sl_ct {
inline constexpr db::IndexOrder by_account_address{"sl_ct", 1, "ct_acode+ct_dcode"};
inline constexpr db::IndexOrder by_code{"sl_ct", 2, "ct_ccode"};
inline constexpr std::string_view ct_ccode = "ct_ccode";
inline constexpr std::string_view ct_acode = "ct_acode";
inline constexpr std::string_view ct_dcode = "ct_dcode";
inline constexpr std::string_view ct_name = "ct_name";
inline constexpr std::string_view ct_pos = "ct_pos";
inline constexpr std::string_view ct_sal = "ct_sal";
inline constexpr std::string_view ct_tel = "ct_tel";
inline constexpr std::string_view ct_mobile = "ct_mobile";
inline constexpr std::string_view ct_fax = "ct_fax";
inline constexpr std::string_view ct_email = "ct_email";
inline constexpr std::string_view ct_mailyn = "ct_mailyn";
inline constexpr std::string_view ct_emailyn = "ct_emailyn";
inline constexpr std::string_view ct_notes = "ct_notes";
inline constexpr std::string_view ct_cdate = "ct_cdate";
inline constexpr std::string_view ct_cwho = "ct_cwho";
inline constexpr std::string_view ct_udate = "ct_udate";
inline constexpr std::string_view ct_uwho = "ct_uwho";
}  // namespace sl_ct

namespace sl_th {
inline constexpr db::IndexOrder by_account_history{"sl_th", 1, "th_acode+th_hist+DTOS(th_tdate)+th_tcode"};
inline constexpr db::IndexOrder by_code{"sl_th", 2, "th_tcode"};
inline constexpr db::IndexOrder by_date_type_ref{"sl_th", 3, "DTOS(th_tdate)+STR(th_type,2)+th_ref+th_tcode"};
inline constexpr db::IndexOrder by_history_date{"sl_th", 4, "th_hist+DTOS(th_tdate)+th_tcode"};
inline constexpr db::IndexOrder by_account_date{"sl_th", 5, "th_acode+DTOS(th_tdate)+th_tcode"};
inline constexpr db::IndexOrder by_stock_document{"sl_th", 6, "th_href"};
inline constexpr std::string_view th_tcode = "th_tcode";
inline constexpr std::string_view th_acode = "th_acode";
inline constexpr std::string_view th_hist = "th_hist";
inline constexpr std::string_view th_type = "th_type";
inline constexpr std::string_view th_source = "th_source";
inline constexpr std::string_view th_ref = "th_ref";
inline constexpr std::string_view th_xref = "th_xref";
inline constexpr std::string_view th_xtran = "th_xtran";
inline constexpr std::string_view th_xacnt = "th_xacnt";
inline constexpr std::string_view th_edcode = "th_edcode";
inline constexpr std::string_view th_ocode = "th_ocode";
inline constexpr std::string_view th_ecode = "th_ecode";
inline constexpr std::string_view th_href = "th_href";
inline constexpr std::string_view th_nlpost = "th_nlpost";
inline constexpr std::string_view th_dcode = "th_dcode";
inline constexpr std::string_view th_till = "th_till";
inline constexpr std::string_view th_status = "th_status";
inline constexpr std::string_view th_tdate = "th_tdate";
inline constexpr std::string_view th_ddate = "th_ddate";
inline constexpr std::string_view th_pdate = "th_pdate";
inline constexpr std::string_view th_edate = "th_edate";
inline constexpr std::string_view th_ldate = "th_ldate";
inline constexpr std::string_view th_idate = "th_idate";
inline constexpr std::string_view th_taxrep = "th_taxrep";
inline constexpr std::string_view th_value = "th_value";
inline constexpr std::string_view th_tax = "th_tax";
inline constexpr std::string_view th_tax1 = "th_tax1";
inline constexpr std::string_view th_tax2 = "th_tax2";
inline constexpr std::string_view th_tax3 = "th_tax3";
inline constexpr std::string_view th_tax4 = "th_tax4";
inline constexpr std::string_view th_ostdg = "th_ostdg";
inline constexpr std::string_view th_adisc = "th_adisc";
inline constexpr std::string_view th_adisclt = "th_adisclt";
inline constexpr std::string_view th_cisded = "th_cisded";
inline constexpr std::string_view th_cost = "th_cost";
inline constexpr std::string_view th_advttr = "th_advttr";
inline constexpr std::string_view th_tpeval = "th_tpeval";
inline constexpr std::string_view th_tpetax = "th_tpetax";
inline constexpr std::string_view th_anlgds = "th_anlgds";
inline constexpr std::string_view th_anllab = "th_anllab";
inline constexpr std::string_view th_anlsrv = "th_anlsrv";
inline constexpr std::string_view th_items = "th_items";
inline constexpr std::string_view th_comm = "th_comm";
inline constexpr std::string_view th_ukrvta = "th_ukrvta";
inline constexpr std::string_view th_curr = "th_curr";
inline constexpr std::string_view th_cvalue = "th_cvalue";
inline constexpr std::string_view th_ctax = "th_ctax";
inline constexpr std::string_view th_ctax1 = "th_ctax1";
inline constexpr std::string_view th_ctax2 = "th_ctax2";
inline constexpr std::string_view th_ctax3 = "th_ctax3";
inline constexpr std::string_view th_ctax4 = "th_ctax4";
inline constexpr std::string_view th_cdisc = "th_cdisc";
inline constexpr std::string_view th_cdisclt = "th_cdisclt";
inline constexpr std::string_view th_eval = "th_eval";
inline constexpr std::string_view th_disc = "th_disc";
inline constexpr std::string_view th_cisrte = "th_cisrte";
inline constexpr std::string_view th_eper = "th_eper";
inline constexpr std::string_view th_tedit = "th_tedit";
inline constexpr std::string_view th_commedt = "th_commedt";
inline constexpr std::string_view th_dispute = "th_dispute";
inline constexpr std::string_view th_discode = "th_discode";
inline constexpr std::string_view th_ptype = "th_ptype";
inline constexpr std::string_view th_ncode = "th_ncode";
inline constexpr std::string_view th_dept = "th_dept";
inline constexpr std::string_view th_srep = "th_srep";
inline constexpr std::string_view th_desc = "th_desc";
inline constexpr std::string_view th_po_ref = "th_po_ref";
inline constexpr std::string_view th_altaddr = "th_altaddr";
inline constexpr std::string_view th_extra = "th_extra";
inline constexpr std::string_view th_notes = "th_notes";
inline constexpr std::string_view th_log = "th_log";
inline constexpr std::string_view th_ifile1 = "th_ifile1";
inline constexpr std::string_view th_ifile2 = "th_ifile2";
inline constexpr std::string_view th_ifile3 = "th_ifile3";
inline constexpr std::string_view th_ifile4 = "th_ifile4";
inline constexpr std::string_view th_ifile5 = "th_ifile5";
inline constexpr std::string_view th_ifile6 = "th_ifile6";
inline constexpr std::string_view th_itext1 = "th_itext1";
inline constexpr std::string_view th_itext2 = "th_itext2";
inline constexpr std::string_view th_itext3 = "th_itext3";
inline constexpr std::string_view th_itext4 = "th_itext4";
inline constexpr std::string_view th_itext5 = "th_itext5";
inline constexpr std::string_view th_itext6 = "th_itext6";
inline constexpr std::string_view th_weight = "th_weight";
inline constexpr std::string_view th_solvent = "th_solvent";
inline constexpr std::string_view th_period = "th_period";
inline constexpr std::string_view th_every = "th_every";
inline constexpr std::string_view th_stdate = "th_stdate";
inline constexpr std::string_view th_endate = "th_endate";
inline constexpr std::string_view th_lsdate = "th_lsdate";
inline constexpr std::string_view th_tpost = "th_tpost";
inline constexpr std::string_view th_npost = "th_npost";
inline constexpr std::string_view th_cdate = "th_cdate";
inline constexpr std::string_view th_ctime = "th_ctime";
inline constexpr std::string_view th_cwho = "th_cwho";
inline constexpr std::string_view th_eddate = "th_eddate";
inline constexpr std::string_view th_edtime = "th_edtime";
inline constexpr std::string_view th_edwho = "th_edwho";
inline constexpr std::string_view th_dldate = "th_dldate";
inline constexpr std::string_view th_dltime = "th_dltime";
inline constexpr std::string_view th_dlwho = "th_dlwho";
}  // namespace sl_th

namespace sl_ta {
inline constexpr db::IndexOrder by_transaction{"sl_ta", 1, "ta_tcode+DTOS(ta_date)"};
inline constexpr db::IndexOrder by_allocated{"sl_ta", 2, "ta_atran+DTOS(ta_date)"};
inline constexpr std::string_view ta_tcode = "ta_tcode";
inline constexpr std::string_view ta_atran = "ta_atran";
inline constexpr std::string_view ta_value = "ta_value";
inline constexpr std::string_view ta_tdate = "ta_tdate";
inline constexpr std::string_view ta_date = "ta_date";
inline constexpr std::string_view ta_cdate = "ta_cdate";
inline constexpr std::string_view ta_who = "ta_who";
}  // namespace sl_ta

namespace sl_to {
inline constexpr db::IndexOrder by_account_year{"sl_to", 1, "to_acode+to_year"};
inline constexpr std::string_view to_acode = "to_acode";
inline constexpr std::string_view to_year = "to_year";
inline constexpr std::string_view to_value = "to_value";
}  // namespace sl_to

namespace sl_tx {
inline constexpr db::IndexOrder by_transaction{"sl_tx", 1, "tx_tcode+tx_taxcode"};
inline constexpr db::IndexOrder by_tax_code_date{"sl_tx", 2, "tx_taxcode+DTOS(tx_tdate)"};
inline constexpr std::string_view tx_tcode = "tx_tcode";
inline constexpr std::string_view tx_tdate = "tx_tdate";
inline constexpr std::string_view tx_taxcode = "tx_taxcode";
inline constexpr std::string_view tx_desc = "tx_desc";
inline constexpr std::string_view tx_rate1 = "tx_rate1";
inline constexpr std::string_view tx_rate2 = "tx_rate2";
inline constexpr std::string_view tx_rate3 = "tx_rate3";
inline constexpr std::string_view tx_rate4 = "tx_rate4";
inline constexpr std::string_view tx_ncode1 = "tx_ncode1";
inline constexpr std::string_view tx_ncode2 = "tx_ncode2";
inline constexpr std::string_view tx_ncode3 = "tx_ncode3";
inline constexpr std::string_view tx_ncode4 = "tx_ncode4";
inline constexpr std::string_view tx_goods = "tx_goods";
inline constexpr std::string_view tx_cgoods = "tx_cgoods";
inline constexpr std::string_view tx_tax1 = "tx_tax1";
inline constexpr std::string_view tx_tax2 = "tx_tax2";
inline constexpr std::string_view tx_tax3 = "tx_tax3";
inline constexpr std::string_view tx_tax4 = "tx_tax4";
inline constexpr std::string_view tx_ctax1 = "tx_ctax1";
inline constexpr std::string_view tx_ctax2 = "tx_ctax2";
inline constexpr std::string_view tx_ctax3 = "tx_ctax3";
inline constexpr std::string_view tx_ctax4 = "tx_ctax4";
inline constexpr std::string_view tx_tpegds = "tx_tpegds";
inline constexpr std::string_view tx_tpetx1 = "tx_tpetx1";
inline constexpr std::string_view tx_tpetx2 = "tx_tpetx2";
inline constexpr std::string_view tx_tpetx3 = "tx_tpetx3";
inline constexpr std::string_view tx_tpetx4 = "tx_tpetx4";
inline constexpr std::string_view tx_tax = "tx_tax";
inline constexpr std::string_view tx_ctax = "tx_ctax";
inline constexpr std::string_view tx_ncode = "tx_ncode";
inline constexpr std::string_view tx_rate = "tx_rate";
}  // namespace sl_tx

namespace sl_td {
inline constexpr db::IndexOrder by_line{"sl_td", 1, "td_tcode+td_line"};
inline constexpr db::IndexOrder by_ident{"sl_td", 2, "td_tcode+STR(td_ident,3)"};
inline constexpr std::string_view td_tcode = "td_tcode";
inline constexpr std::string_view td_line = "td_line";
inline constexpr std::string_view td_qty = "td_qty";
inline constexpr std::string_view td_desc = "td_desc";
inline constexpr std::string_view td_sanal = "td_sanal";
inline constexpr std::string_view td_taxcode = "td_taxcode";
inline constexpr std::string_view td_ceach = "td_ceach";
inline constexpr std::string_view td_cvalue = "td_cvalue";
inline constexpr std::string_view td_each = "td_each";
inline constexpr std::string_view td_value = "td_value";
inline constexpr std::string_view td_retail = "td_retail";
inline constexpr std::string_view td_per = "td_per";
inline constexpr std::string_view td_ident = "td_ident";
inline constexpr std::string_view td_scode = "td_scode";
inline constexpr std::string_view td_weight = "td_weight";
inline constexpr std::string_view td_unit = "td_unit";
inline constexpr std::string_view td_solvent = "td_solvent";
inline constexpr std::string_view td_bin1 = "td_bin1";
inline constexpr std::string_view td_bin2 = "td_bin2";
inline constexpr std::string_view td_bin3 = "td_bin3";
inline constexpr std::string_view td_cncode = "td_cncode";
inline constexpr std::string_view td_mref = "td_mref";
inline constexpr std::string_view td_icode = "td_icode";
inline constexpr std::string_view td_curr = "td_curr";
}  // namespace sl_td

namespace sl_tc {
inline constexpr db::IndexOrder by_ident{"sl_tc", 1, "tc_tcode+STR(tc_ident,3)"};
inline constexpr db::IndexOrder by_stock_item{"sl_tc", 2, "tc_scode+tc_tcode+STR(tc_ident,3)"};
inline constexpr std::string_view tc_tcode = "tc_tcode";
inline constexpr std::string_view tc_ident = "tc_ident";
inline constexpr std::string_view tc_qty = "tc_qty";
inline constexpr std::string_view tc_desc = "tc_desc";
inline constexpr std::string_view tc_supp = "tc_supp";
inline constexpr std::string_view tc_each = "tc_each";
inline constexpr std::string_view tc_per = "tc_per";
inline constexpr std::string_view tc_value = "tc_value";
inline constexpr std::string_view tc_panal = "tc_panal";
inline constexpr std::string_view tc_po_ref = "tc_po_ref";
inline constexpr std::string_view tc_scode = "tc_scode";
inline constexpr std::string_view tc_mref = "tc_mref";
inline constexpr std::string_view tc_sanal = "tc_sanal";
inline constexpr std::string_view tc_icode = "tc_icode";
inline constexpr std::string_view tc_cmeth = "tc_cmeth";
}  // namespace sl_tc

namespace sl_sd {
inline constexpr db::IndexOrder by_account_date{"sl_sd", 1, "sd_acode+DTOS(sd_tdate)+sd_desc"};
inline constexpr db::IndexOrder by_account_desc{"sl_sd", 2, "sd_acode+sd_desc"};
inline constexpr std::string_view sd_acode = "sd_acode";
inline constexpr std::string_view sd_desc = "sd_desc";
inline constexpr std::string_view sd_tcode = "sd_tcode";
inline constexpr std::string_view sd_tdate = "sd_tdate";
inline constexpr std::string_view sd_type = "sd_type";
inline constexpr std::string_view sd_qty = "sd_qty";
inline constexpr std::string_view sd_sanal = "sd_sanal";
inline constexpr std::string_view sd_retail = "sd_retail";
inline constexpr std::string_view sd_per = "sd_per";
inline constexpr std::string_view sd_taxcode = "sd_taxcode";
inline constexpr std::string_view sd_ceach = "sd_ceach";
inline constexpr std::string_view sd_cvalue = "sd_cvalue";
inline constexpr std::string_view sd_each = "sd_each";
inline constexpr std::string_view sd_value = "sd_value";
inline constexpr std::string_view sd_scode = "sd_scode";
inline constexpr std::string_view sd_curr = "sd_curr";
inline constexpr std::string_view sd_weight = "sd_weight";
inline constexpr std::string_view sd_unit = "sd_unit";
inline constexpr std::string_view sd_solvent = "sd_solvent";
}  // namespace sl_sd

}  // namespace acc::data
