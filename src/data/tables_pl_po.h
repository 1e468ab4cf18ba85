// The purchase ledger's tables by name: the index orders the code uses, each with its
// number and key as declared in tables_pl_po.cpp, and every field of the records with
// full layouts (the tables test holds both to the declarations).
#pragma once

#include <array>
#include <string_view>

#include "platform/db/layout.h"

namespace acc::data {

namespace pl_ac {
// Each order is given as its table, its number and its key. The key is an xBase expression held as
// text, so the compiler checks none of the field names inside it: renaming a field constant below
// leaves every key that spells the old name unchanged.
inline constexpr db::IndexOrder by_number{"pl_ac", 1, "ac_accno"};
// The key is the bare field, without UPPER, so a code is looked up in the case in which it is
// stored. The name order below differs: it folds case.
inline constexpr db::IndexOrder by_code{"pl_ac", 2, "ac_acode"};
// Only the first ten characters of the name count, in capitals, so a search value must be cut and
// capitalised the same way. "Northern Tools" and "Northern Timber" both give "NORTHERN T" and tie
// here; a match is therefore a candidate, and the full ac_name has to be compared to tell such
// accounts apart.
inline constexpr db::IndexOrder by_name{"pl_ac", 3, "UPPER(LEFT(ac_name,10))"};
// The field names are views of string literals, which live as long as the program, so they can be
// kept or passed on without copying. They all have the same type, so one field's constant used in
// place of another still compiles.
inline constexpr std::string_view ac_acode = "ac_acode";
inline constexpr std::string_view ac_accno = "ac_accno";
inline constexpr std::string_view ac_name = "ac_name";
inline constexpr std::string_view ac_addr1 = "ac_addr1";
inline constexpr std::string_view ac_addr2 = "ac_addr2";
inline constexpr std::string_view ac_addr3 = "ac_addr3";
inline constexpr std::string_view ac_addr4 = "ac_addr4";
inline constexpr std::string_view ac_addr5 = "ac_addr5";
// This one stands among the address fields. In po_th, po_td, po_qr and pl_td the names ending in
// pcode are parts of index keys for orders, so the shared ending does not make the values
// interchangeable.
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
inline constexpr std::string_view ac_adate = "ac_adate";
inline constexpr std::string_view ac_atime = "ac_atime";
inline constexpr std::string_view ac_awho = "ac_awho";
inline constexpr std::string_view ac_comref = "ac_comref";
inline constexpr std::string_view ac_taxref = "ac_taxref";
inline constexpr std::string_view ac_payable = "ac_payable";
inline constexpr std::string_view ac_iban = "ac_iban";
inline constexpr std::string_view ac_bic = "ac_bic";
inline constexpr std::string_view ac_bsort = "ac_bsort";
inline constexpr std::string_view ac_baccnt = "ac_baccnt";
inline constexpr std::string_view ac_termst = "ac_termst";
inline constexpr std::string_view ac_terms = "ac_terms";
inline constexpr std::string_view ac_credit = "ac_credit";
inline constexpr std::string_view ac_curr = "ac_curr";
inline constexpr std::string_view ac_pmcode = "ac_pmcode";
inline constexpr std::string_view ac_accref = "ac_accref";
inline constexpr std::string_view ac_payins = "ac_payins";
inline constexpr std::string_view ac_disc = "ac_disc";
inline constexpr std::string_view ac_taxxmpt = "ac_taxxmpt";
inline constexpr std::string_view ac_panal = "ac_panal";
inline constexpr std::string_view ac_dept = "ac_dept";
inline constexpr std::string_view ac_link = "ac_link";
inline constexpr std::string_view ac_eper = "ac_eper";
inline constexpr std::string_view ac_edays = "ac_edays";
inline constexpr std::string_view ac_cis = "ac_cis";
inline constexpr std::string_view ac_cisrate = "ac_cisrate";
inline constexpr std::string_view ac_cisvrn = "ac_cisvrn";
inline constexpr std::string_view ac_utr = "ac_utr";
inline constexpr std::string_view ac_niref = "ac_niref";
inline constexpr std::string_view ac_cisfn1 = "ac_cisfn1";
inline constexpr std::string_view ac_cisfn2 = "ac_cisfn2";
inline constexpr std::string_view ac_cissur = "ac_cissur";
inline constexpr std::string_view ac_btype = "ac_btype";
inline constexpr std::string_view ac_balance = "ac_balance";
inline constexpr std::string_view ac_balvat = "ac_balvat";
inline constexpr std::string_view ac_notes = "ac_notes";
inline constexpr std::string_view ac_cdate = "ac_cdate";
inline constexpr std::string_view ac_cwho = "ac_cwho";
inline constexpr std::string_view ac_udate = "ac_udate";
inline constexpr std::string_view ac_uwho = "ac_uwho";
inline constexpr std::string_view ac_ddate = "ac_ddate";
inline constexpr std::string_view ac_dtime = "ac_dtime";
inline constexpr std::string_view ac_dwho = "ac_dwho";
inline constexpr std::string_view ac_rlock = "ac_rlock"; // the soft edit lock's stamp
}  // namespace pl_ac

namespace pl_to {
// With the account code first, the records of one account lie together, in to_year order. Finding
// one year across all accounts gets no help from this order, since the year is not at the front of
// the key.
inline constexpr db::IndexOrder by_account_year{"pl_to", 1, "to_acode+to_year"};
inline constexpr std::string_view to_acode = "to_acode";
inline constexpr std::string_view to_year = "to_year";
inline constexpr std::string_view to_value = "to_value";
}  // namespace pl_to

namespace pl_th {
// An account's records are split by th_hist before they are sorted by date, so dates run in
// sequence only within one th_hist value. A reader who wants an account's whole run by date needs
// by_account_date instead. The reference is capitalised in the key, so references that differ only
// in case sort as equal.
inline constexpr db::IndexOrder by_account_history{"pl_th", 1, "th_acode+th_hist+DTOS(th_tdate)+UPPER(th_ref)"};
inline constexpr db::IndexOrder by_code{"pl_th", 2, "th_tcode"};
// STR pads the type to two characters on the left, which keeps types in number order: type 2
// becomes " 2" and sorts before "10". A search for type 2 on 5 March 2024 must therefore begin
// "20240305 2", with the space; leaving it out shifts the reference along and finds nothing.
inline constexpr db::IndexOrder by_date_type_ref{"pl_th", 3, "DTOS(th_tdate)+STR(th_type,2)+UPPER(th_ref)"};
// DTOS writes a date as yyyymmdd, so text order is date order. An empty date becomes eight spaces,
// which sort before every real date: records without a th_ldate come first, and a walk from the
// top meets them before any dated one.
inline constexpr db::IndexOrder by_allocation_date{"pl_th", 4, "DTOS(th_ldate)"};
// This leaves out th_hist, so one account's records run in a single date sequence whatever their
// history value. The transaction code at the end settles the sequence of records with the same
// date, where by_account_history uses the reference.
inline constexpr db::IndexOrder by_account_date{"pl_th", 5, "th_acode+DTOS(th_tdate)+th_tcode"};
// Nothing follows th_href in the key, so the order says nothing about the sequence of records that
// share a value; code that needs them by date has to sort them itself.
inline constexpr db::IndexOrder by_stock_document{"pl_th", 6, "th_href"};
// Not an order of the record layout as first made: a company's file gains it when it is
// next opened (a layout that only adds an order builds that order alone).
inline constexpr db::IndexOrder by_history_date{"pl_th", 7, "th_hist+DTOS(th_tdate)+th_tcode"};
// Besides having an order of its own, this code closes the keys of by_account_date and
// by_history_date, where it separates records of the same day.
inline constexpr std::string_view th_tcode = "th_tcode";
inline constexpr std::string_view th_acode = "th_acode";
// This is a number, which is why by_date_type_ref passes it through STR before joining it to the
// text around it. po_th has a th_type as well, spelt the same but belonging to another table.
inline constexpr std::string_view th_type = "th_type";
inline constexpr std::string_view th_hist = "th_hist";
// Four of the seven orders have this date in their key: by_account_history, by_date_type_ref,
// by_account_date and by_history_date. Changing it moves the record in all four, so a loop that
// alters dates while walking one of them can meet a record twice or pass one over.
inline constexpr std::string_view th_tdate = "th_tdate";
// The two orders that use the reference hold it in capitals, while the field keeps the case it was
// stored in. Capitalise a value before searching with it, and compare without regard to case when
// checking the record found.
inline constexpr std::string_view th_ref = "th_ref";
inline constexpr std::string_view th_desc = "th_desc";
inline constexpr std::string_view th_po_ref = "th_po_ref";
inline constexpr std::string_view th_dept = "th_dept";
inline constexpr std::string_view th_value = "th_value";
inline constexpr std::string_view th_tax = "th_tax";
inline constexpr std::string_view th_tax1 = "th_tax1";
inline constexpr std::string_view th_tax2 = "th_tax2";
inline constexpr std::string_view th_tax3 = "th_tax3";
inline constexpr std::string_view th_tax4 = "th_tax4";
inline constexpr std::string_view th_ostdg = "th_ostdg";
inline constexpr std::string_view th_curr = "th_curr";
inline constexpr std::string_view th_cvalue = "th_cvalue";
inline constexpr std::string_view th_ctax = "th_ctax";
inline constexpr std::string_view th_ctax1 = "th_ctax1";
inline constexpr std::string_view th_ctax2 = "th_ctax2";
inline constexpr std::string_view th_ctax3 = "th_ctax3";
inline constexpr std::string_view th_ctax4 = "th_ctax4";
inline constexpr std::string_view th_disc = "th_disc";
inline constexpr std::string_view th_adisc = "th_adisc";
inline constexpr std::string_view th_cisamt = "th_cisamt";
inline constexpr std::string_view th_cisrte = "th_cisrte";
inline constexpr std::string_view th_cisded = "th_cisded";
inline constexpr std::string_view th_eper = "th_eper";
// th_edate and th_eddate are separate fields, as are th_ddate and th_dldate. A slip between them
// compiles, because the constants have one type and each names a real field of this record.
inline constexpr std::string_view th_edate = "th_edate";
inline constexpr std::string_view th_eval = "th_eval";
inline constexpr std::string_view th_pdate = "th_pdate";
inline constexpr std::string_view th_ddate = "th_ddate";
inline constexpr std::string_view th_ptype = "th_ptype";
inline constexpr std::string_view th_advttr = "th_advttr";
inline constexpr std::string_view th_postvat = "th_postvat";
inline constexpr std::string_view th_taxrep = "th_taxrep";
inline constexpr std::string_view th_tpeval = "th_tpeval";
inline constexpr std::string_view th_tpetax = "th_tpetax";
// Here th_ldate is the whole key of by_allocation_date. The th_ldate of po_th has the same
// spelling but is in none of that table's orders, so a search that works on this table cannot be
// carried over to orders.
inline constexpr std::string_view th_ldate = "th_ldate";
inline constexpr std::string_view th_nlpost = "th_nlpost";
inline constexpr std::string_view th_href = "th_href";
inline constexpr std::string_view th_xtran = "th_xtran";
inline constexpr std::string_view th_xacnt = "th_xacnt";
inline constexpr std::string_view th_xref = "th_xref";
inline constexpr std::string_view th_input = "th_input";
inline constexpr std::string_view th_edcode = "th_edcode";
inline constexpr std::string_view th_dispute = "th_dispute";
inline constexpr std::string_view th_discode = "th_discode";
inline constexpr std::string_view th_idate = "th_idate";
inline constexpr std::string_view th_who_has = "th_who_has";
inline constexpr std::string_view th_who_on = "th_who_on";
inline constexpr std::string_view th_chck_by = "th_chck_by";
inline constexpr std::string_view th_chck_on = "th_chck_on";
inline constexpr std::string_view th_auth_by = "th_auth_by";
inline constexpr std::string_view th_auth_on = "th_auth_on";
inline constexpr std::string_view th_altaddr = "th_altaddr";
inline constexpr std::string_view th_notes = "th_notes";
inline constexpr std::string_view th_log = "th_log";
inline constexpr std::string_view th_cdate = "th_cdate";
inline constexpr std::string_view th_ctime = "th_ctime";
inline constexpr std::string_view th_cwho = "th_cwho";
inline constexpr std::string_view th_eddate = "th_eddate";
inline constexpr std::string_view th_edtime = "th_edtime";
inline constexpr std::string_view th_edwho = "th_edwho";
inline constexpr std::string_view th_dldate = "th_dldate";
inline constexpr std::string_view th_dltime = "th_dltime";
inline constexpr std::string_view th_dlwho = "th_dlwho";
}  // namespace pl_th

namespace pl_tx {
// The rows of one transaction lie together, sorted by tax code, so they can be read by starting at
// the transaction code and stopping when tx_tcode changes.
inline constexpr db::IndexOrder by_tran_code{"pl_tx", 1, "tx_tcode+tx_taxcode"};
// The same rows seen from the other side: one tax code's rows in date order. A date range is read
// by starting at the tax code followed by the first date, such as "20240401", and stopping once
// the code changes or the date passes the last one wanted.
inline constexpr db::IndexOrder by_code_date{"pl_tx", 2, "tx_taxcode+DTOS(tx_tdate)"};
inline constexpr std::string_view tx_tcode = "tx_tcode";
inline constexpr std::string_view tx_taxcode = "tx_taxcode";
inline constexpr std::string_view tx_tdate = "tx_tdate";
inline constexpr std::string_view tx_desc = "tx_desc";
inline constexpr std::string_view tx_goods = "tx_goods";
inline constexpr std::string_view tx_cgoods = "tx_cgoods";
// The rate, tax, ctax and ncode names come in sets numbered 1 to 4, and tx_rate, tx_tax, tx_ctax
// and tx_ncode without a digit are further fields, not short forms of the numbered ones. Dropping
// or adding the digit selects a different field without any error from the compiler.
inline constexpr std::string_view tx_rate1 = "tx_rate1";
inline constexpr std::string_view tx_rate2 = "tx_rate2";
inline constexpr std::string_view tx_rate3 = "tx_rate3";
inline constexpr std::string_view tx_rate4 = "tx_rate4";
inline constexpr std::string_view tx_tax1 = "tx_tax1";
inline constexpr std::string_view tx_tax2 = "tx_tax2";
inline constexpr std::string_view tx_tax3 = "tx_tax3";
inline constexpr std::string_view tx_tax4 = "tx_tax4";
inline constexpr std::string_view tx_ctax1 = "tx_ctax1";
inline constexpr std::string_view tx_ctax2 = "tx_ctax2";
inline constexpr std::string_view tx_ctax3 = "tx_ctax3";
inline constexpr std::string_view tx_ctax4 = "tx_ctax4";
inline constexpr std::string_view tx_ncode1 = "tx_ncode1";
inline constexpr std::string_view tx_ncode2 = "tx_ncode2";
inline constexpr std::string_view tx_ncode3 = "tx_ncode3";
inline constexpr std::string_view tx_ncode4 = "tx_ncode4";
inline constexpr std::string_view tx_tpegds = "tx_tpegds";
inline constexpr std::string_view tx_tpetx1 = "tx_tpetx1";
inline constexpr std::string_view tx_tpetx2 = "tx_tpetx2";
inline constexpr std::string_view tx_tpetx3 = "tx_tpetx3";
inline constexpr std::string_view tx_tpetx4 = "tx_tpetx4";
inline constexpr std::string_view tx_ncode = "tx_ncode";
inline constexpr std::string_view tx_rate = "tx_rate";
inline constexpr std::string_view tx_tax = "tx_tax";
inline constexpr std::string_view tx_ctax = "tx_ctax";
}  // namespace pl_tx

namespace pl_td {
// The line joins the key as it stands, with no STR round it as th_type has, so lines sort as text.
// They follow number order only where the stored values are padded to one width: as bare text,
// "10" would come before "2".
inline constexpr db::IndexOrder by_tran_line{"pl_td", 1, "td_tcode+td_line"};
// This finds the ledger lines that carry a given order code and order line. The transaction code
// comes last, so one order line that appears on several transactions gives several neighbouring
// records, and a reader must go on past the first match to see them all.
inline constexpr db::IndexOrder by_order_line{"pl_td", 2, "td_pcode+td_pline+td_tcode"};
inline constexpr db::IndexOrder by_analysis{"pl_td", 3, "td_sanal+td_tcode"};
// Lines with a blank td_ocode sort together at the front, ahead of those that have one. A search
// made with an empty code would land among them, so test for a blank code before looking up.
inline constexpr db::IndexOrder by_sales_order{"pl_td", 4, "td_ocode+td_tcode+td_line"};
inline constexpr std::string_view td_tcode = "td_tcode";
inline constexpr std::string_view td_line = "td_line";
inline constexpr std::string_view td_qty = "td_qty";
inline constexpr std::string_view td_desc = "td_desc";
inline constexpr std::string_view td_scode = "td_scode";
inline constexpr std::string_view td_sanal = "td_sanal";
inline constexpr std::string_view td_taxcode = "td_taxcode";
inline constexpr std::string_view td_each = "td_each";
inline constexpr std::string_view td_value = "td_value";
inline constexpr std::string_view td_ceach = "td_ceach";
inline constexpr std::string_view td_cvalue = "td_cvalue";
inline constexpr std::string_view td_pcode = "td_pcode";
inline constexpr std::string_view td_pline = "td_pline";
inline constexpr std::string_view td_ocode = "td_ocode";
inline constexpr std::string_view td_mref = "td_mref";
}  // namespace pl_td

namespace pl_ap {
// The key opens with the same two parts as pl_td's by_tran_line and adds ap_number, so several
// records can stand under one transaction line, in ap_number order.
inline constexpr db::IndexOrder by_tran_line{"pl_ap", 1, "ap_tcode+ap_line+ap_number"};
inline constexpr std::string_view ap_tcode = "ap_tcode";
inline constexpr std::string_view ap_line = "ap_line";
inline constexpr std::string_view ap_number = "ap_number";
inline constexpr std::string_view ap_nlpost = "ap_nlpost";
}  // namespace pl_ap

namespace pl_ta {
// A record names two transactions, ta_tcode and ta_atran, and each has its own order. Reading only
// this one misses records in which the transaction stands on the ta_atran side; to gather
// everything that touches a transaction, read by_allocated with the same code as well.
inline constexpr db::IndexOrder by_transaction{"pl_ta", 1, "ta_tcode+DTOS(ta_date)"};
inline constexpr db::IndexOrder by_allocated{"pl_ta", 2, "ta_atran+DTOS(ta_date)"};
inline constexpr std::string_view ta_tcode = "ta_tcode";
inline constexpr std::string_view ta_atran = "ta_atran";
inline constexpr std::string_view ta_tdate = "ta_tdate";
// Both orders sort on this date. ta_tdate and ta_cdate are separate fields that appear in no key,
// so selecting by either means reading the records and testing each one.
inline constexpr std::string_view ta_date = "ta_date";
inline constexpr std::string_view ta_cdate = "ta_cdate";
inline constexpr std::string_view ta_value = "ta_value";
inline constexpr std::string_view ta_who = "ta_who";
}  // namespace pl_ta

namespace pl_ra {
// Of the two dates in this record, the keys here and in by_tran_date use ra_rdate. ra_pdate is in
// no order, so a walk by date does not follow it.
inline constexpr db::IndexOrder by_account_date{"pl_ra", 1, "ra_acode+DTOS(ra_rdate)"};
inline constexpr db::IndexOrder by_tran_date{"pl_ra", 2, "ra_tcode+DTOS(ra_rdate)"};
inline constexpr db::IndexOrder by_code{"pl_ra", 3, "ra_rcode"};
inline constexpr std::string_view ra_rcode = "ra_rcode";
inline constexpr std::string_view ra_acode = "ra_acode";
inline constexpr std::string_view ra_fcode = "ra_fcode";
inline constexpr std::string_view ra_rdate = "ra_rdate";
inline constexpr std::string_view ra_value = "ra_value";
inline constexpr std::string_view ra_pmcode = "ra_pmcode";
inline constexpr std::string_view ra_tcode = "ra_tcode";
inline constexpr std::string_view ra_pdate = "ra_pdate";
inline constexpr std::string_view ra_rnotes = "ra_rnotes";
inline constexpr std::string_view ra_cwho = "ra_cwho";
inline constexpr std::string_view ra_uwho = "ra_uwho";
}  // namespace pl_ra

namespace pl_rd {
// Each record ties an advice code to a transaction code. This order lists the transactions under
// one advice, and by_tran goes the other way, from a transaction to the advices that hold it.
inline constexpr db::IndexOrder by_advice_tran{"pl_rd", 1, "rd_rcode+rd_tcode"};
inline constexpr db::IndexOrder by_tran{"pl_rd", 2, "rd_tcode"};
inline constexpr std::string_view rd_rcode = "rd_rcode";
inline constexpr std::string_view rd_tcode = "rd_tcode";
inline constexpr std::string_view rd_payment = "rd_payment";
inline constexpr std::string_view rd_esdinc = "rd_esdinc";
}  // namespace pl_rd

namespace pl_pl {
// The account is held here as accno, while the account keys of pl_to, pl_th, pl_ra, pl_fa and
// pl_ct use an acode. pl_ac has an order for each, by_number and by_code, and a value of one kind
// must not be searched for in the other.
inline constexpr db::IndexOrder by_account{"pl_pl", 1, "pl_accno"};
inline constexpr db::IndexOrder by_tran{"pl_pl", 2, "pl_tcode"};
inline constexpr db::IndexOrder by_advice{"pl_pl", 3, "pl_rcode"};
inline constexpr std::string_view pl_accno = "pl_accno";
inline constexpr std::string_view pl_tcode = "pl_tcode";
inline constexpr std::string_view pl_rcode = "pl_rcode";
}  // namespace pl_pl

namespace po_th {
// Every order of this table except by_code ends in the order date and then th_pcode, so each
// leading code gives its orders by date, with the order code settling those of the same day. For
// one supplier's orders from April 2024, start at the supplier code followed by "20240401" and
// stop when th_acode changes.
inline constexpr db::IndexOrder by_supplier_date{"po_th", 1, "th_acode+DTOS(th_odate)+th_pcode"};
inline constexpr db::IndexOrder by_code{"po_th", 2, "th_pcode"};
inline constexpr db::IndexOrder by_date{"po_th", 3, "DTOS(th_odate)+th_pcode"};
// Orders with no th_ccode sort together at the front, by date. The same holds for th_jcode and
// th_ocode in the two orders that follow, so a blank code is not a usable search value in any of
// the three.
inline constexpr db::IndexOrder by_customer_date{"po_th", 4, "th_ccode+DTOS(th_odate)+th_pcode"};
inline constexpr db::IndexOrder by_job_date{"po_th", 5, "th_jcode+DTOS(th_odate)+th_pcode"};
inline constexpr db::IndexOrder by_sales_order_date{"po_th", 6, "th_ocode+DTOS(th_odate)+th_pcode"};
inline constexpr std::string_view th_pcode = "th_pcode";
// The statuses count from 1 but status_texts counts from 0, so status s is shown by entry s - 1:
// status 3 reads index 2, "Part Received". Any value outside 1 to 6 must be turned into index 6
// before the lookup, since status 0 would otherwise give an index before the start of the array.
inline constexpr std::string_view th_status = "th_status";
inline constexpr std::string_view th_instat = "th_instat";
inline constexpr std::string_view th_type = "th_type";
inline constexpr std::string_view th_stock = "th_stock";
inline constexpr std::string_view th_acode = "th_acode";
inline constexpr std::string_view th_ccode = "th_ccode";
inline constexpr std::string_view th_jcode = "th_jcode";
inline constexpr std::string_view th_ocode = "th_ocode";
// This is the only date in the keys of this table. Selecting by th_ddate, th_ldate or th_rdate
// means walking some other order and testing each record.
inline constexpr std::string_view th_odate = "th_odate";
inline constexpr std::string_view th_otime = "th_otime";
inline constexpr std::string_view th_ddate = "th_ddate";
inline constexpr std::string_view th_ldate = "th_ldate";
inline constexpr std::string_view th_rdate = "th_rdate";
inline constexpr std::string_view th_desc = "th_desc";
inline constexpr std::string_view th_value = "th_value";
inline constexpr std::string_view th_tax = "th_tax";
inline constexpr std::string_view th_curr = "th_curr";
inline constexpr std::string_view th_cvalue = "th_cvalue";
inline constexpr std::string_view th_ctax = "th_ctax";
inline constexpr std::string_view th_dept = "th_dept";
inline constexpr std::string_view th_auth_by = "th_auth_by";
inline constexpr std::string_view th_auth_on = "th_auth_on";
inline constexpr std::string_view th_dcs = "th_dcs";
inline constexpr std::string_view th_dacode = "th_dacode";
inline constexpr std::string_view th_ddcode = "th_ddcode";
inline constexpr std::string_view th_daddr = "th_daddr";
inline constexpr std::string_view th_notes = "th_notes";
inline constexpr std::string_view th_dispute = "th_dispute";
inline constexpr std::string_view th_discode = "th_discode";
inline constexpr std::string_view th_name = "th_name";
inline constexpr std::string_view th_tel = "th_tel";
inline constexpr std::string_view th_cpo = "th_cpo";
inline constexpr std::string_view th_altaddr = "th_altaddr";
inline constexpr std::string_view th_nlcode = "th_nlcode";
inline constexpr std::string_view th_weight = "th_weight";
inline constexpr std::string_view th_solvent = "th_solvent";
inline constexpr std::string_view th_cdate = "th_cdate";
inline constexpr std::string_view th_ctime = "th_ctime";
inline constexpr std::string_view th_cwho = "th_cwho";
inline constexpr std::string_view th_udate = "th_udate";
inline constexpr std::string_view th_utime = "th_utime";
inline constexpr std::string_view th_uwho = "th_uwho";
// The display texts of th_status, 13 characters each, by status 1 to 6 (entry 7 for a
// status outside them): readers of orders in any ledger show these.
inline constexpr std::array<std::string_view, 7> status_texts = {
    "Not On Order ", "On Order     ", "Part Received", "Completed    ",
    "Cancelled    ", "On Hold      ", "Unknown      "};
}  // namespace po_th

namespace pl_fa {
// One account can have several fa_fcode records, which lie together under its code. by_code needs
// no account and finds a record from fa_fcode alone.
inline constexpr db::IndexOrder by_account{"pl_fa", 1, "fa_acode+fa_fcode"};
inline constexpr db::IndexOrder by_code{"pl_fa", 2, "fa_fcode"};
inline constexpr std::string_view fa_fcode = "fa_fcode";
inline constexpr std::string_view fa_acode = "fa_acode";
inline constexpr std::string_view fa_name = "fa_name";
inline constexpr std::string_view fa_addr1 = "fa_addr1";
inline constexpr std::string_view fa_addr2 = "fa_addr2";
inline constexpr std::string_view fa_addr3 = "fa_addr3";
inline constexpr std::string_view fa_addr4 = "fa_addr4";
inline constexpr std::string_view fa_addr5 = "fa_addr5";
inline constexpr std::string_view fa_pcode = "fa_pcode";
inline constexpr std::string_view fa_tel1 = "fa_tel1";
inline constexpr std::string_view fa_tel2 = "fa_tel2";
inline constexpr std::string_view fa_fax1 = "fa_fax1";
inline constexpr std::string_view fa_fax2 = "fa_fax2";
inline constexpr std::string_view fa_email = "fa_email";
inline constexpr std::string_view fa_web = "fa_web";
inline constexpr std::string_view fa_country = "fa_country";
inline constexpr std::string_view fa_pmcode = "fa_pmcode";
inline constexpr std::string_view fa_payable = "fa_payable";
inline constexpr std::string_view fa_iban = "fa_iban";
inline constexpr std::string_view fa_bic = "fa_bic";
inline constexpr std::string_view fa_bsort = "fa_bsort";
inline constexpr std::string_view fa_baccnt = "fa_baccnt";
inline constexpr std::string_view fa_accref = "fa_accref";
inline constexpr std::string_view fa_notes = "fa_notes";
inline constexpr std::string_view fa_payins = "fa_payins";
inline constexpr std::string_view fa_default = "fa_default";
inline constexpr std::string_view fa_cdate = "fa_cdate";
inline constexpr std::string_view fa_cwho = "fa_cwho";
inline constexpr std::string_view fa_udate = "fa_udate";
inline constexpr std::string_view fa_uwho = "fa_uwho";
}  // namespace pl_fa

namespace pl_ct {
// The key stops at the fcode, so contacts that share both an account and an fcode are not
// separated by it. Within an account, those with a blank ct_fcode come first. To reach one
// particular contact, use by_code.
inline constexpr db::IndexOrder by_account_factor{"pl_ct", 1, "ct_acode+ct_fcode"};
inline constexpr db::IndexOrder by_code{"pl_ct", 2, "ct_ccode"};
inline constexpr std::string_view ct_ccode = "ct_ccode";
inline constexpr std::string_view ct_acode = "ct_acode";
inline constexpr std::string_view ct_fcode = "ct_fcode";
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
}  // namespace pl_ct

namespace po_td {
// This and by_order_line_code both gather the lines of one order, but they sort and find them by
// different fields, td_line here and td_lcode there. A value of one must not be used to search the
// other.
inline constexpr db::IndexOrder by_order_line{"po_td", 1, "td_pcode+td_line"};
// No line field follows the order code, so an item entered twice on one order gives two records
// with equal keys. A reader has to carry on through the equal keys, not stop at the first.
inline constexpr db::IndexOrder by_item_order{"po_td", 2, "td_scode+td_pcode"};
inline constexpr db::IndexOrder by_cost_line_order{"po_td", 3, "td_icode+td_pcode"};
inline constexpr db::IndexOrder by_order_line_code{"po_td", 4, "td_pcode+td_lcode"};
inline constexpr std::string_view td_pcode = "td_pcode";
inline constexpr std::string_view td_line = "td_line";
inline constexpr std::string_view td_lcode = "td_lcode";
inline constexpr std::string_view td_curr = "td_curr";
inline constexpr std::string_view td_qty_ord = "td_qty_ord";
inline constexpr std::string_view td_qty_rec = "td_qty_rec";
inline constexpr std::string_view td_qty_inv = "td_qty_inv";
inline constexpr std::string_view td_desc = "td_desc";
inline constexpr std::string_view td_panal = "td_panal";
inline constexpr std::string_view td_taxcode = "td_taxcode";
inline constexpr std::string_view td_ceach = "td_ceach";
inline constexpr std::string_view td_cvalue = "td_cvalue";
inline constexpr std::string_view td_each = "td_each";
inline constexpr std::string_view td_value = "td_value";
inline constexpr std::string_view td_scode = "td_scode";
inline constexpr std::string_view td_supsku = "td_supsku";
inline constexpr std::string_view td_sell = "td_sell";
inline constexpr std::string_view td_jitem = "td_jitem";
inline constexpr std::string_view td_unit = "td_unit";
inline constexpr std::string_view td_weight = "td_weight";
inline constexpr std::string_view td_solvent = "td_solvent";
inline constexpr std::string_view td_suoi = "td_suoi";
inline constexpr std::string_view td_bins = "td_bins";
inline constexpr std::string_view td_cncode = "td_cncode";
inline constexpr std::string_view td_cmeth = "td_cmeth";
inline constexpr std::string_view td_icode = "td_icode";
}  // namespace po_td

namespace po_qr {
// These records are tied to an order line by its lcode, so their partner in po_td is
// by_order_line_code and not by_order_line. With the date last, several records for one line come
// out in date order.
inline constexpr db::IndexOrder by_order_line_date{"po_qr", 1, "qr_pcode+qr_lcode+DTOS(qr_date)"};
inline constexpr std::string_view qr_pcode = "qr_pcode";
inline constexpr std::string_view qr_lcode = "qr_lcode";
inline constexpr std::string_view qr_date = "qr_date";
inline constexpr std::string_view qr_each = "qr_each";
inline constexpr std::string_view qr_qty_rec = "qr_qty_rec";
inline constexpr std::string_view qr_del_no = "qr_del_no";
inline constexpr std::string_view qr_mref = "qr_mref";
inline constexpr std::string_view qr_scode = "qr_scode";
}  // namespace po_qr

}  // namespace acc::data
