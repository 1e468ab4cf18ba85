// The stock tables by name: the index orders the code uses, each with its number and key
// as declared in tables_sc.cpp, and their fields (the tables test holds both to the
// declarations).
#pragma once

#include <string_view>

#include "platform/db/layout.h"

namespace acc::data {

namespace sc_sf {
// The second value is the order's place in index_keys, counted from 1, and the third repeats the
// key text as declared. Several namespaces reuse a name such as by_code, by_date or
// by_account_date, and the table code inside the constant tells them apart. Two of these
// namespaces opened in one scope make such a name ambiguous, so qualify it.
inline constexpr db::IndexOrder by_code{"sc_sf", 1, "sf_scode"};
inline constexpr db::IndexOrder by_sku{"sc_sf", 2, "sf_sku"};
// Search text has to be in capitals and cut to 20 characters before it can match, and descriptions
// that differ later than that tie.
inline constexpr db::IndexOrder by_desc{"sc_sf", 3, "UPPER(LEFT(sf_desc,20))"};
// Records that name the same code in sf_xcode stand together here, and those with a blank one come
// before the rest. The field has the width of sf_scode, so a code from by_code can be looked up as
// it is.
inline constexpr db::IndexOrder by_alias_target{"sc_sf", 4, "sf_xcode"};
// The length of this key is a setting and not a constant: with a size of 6 it is 6 characters,
// with 8 it is 8. Code that builds a lookup value must use the size the index was built with.
inline constexpr db::IndexOrder by_part_code{"sc_sf", 5, "RIGHT(sf_sku,app_sc_codesize)"};
// The analysis code fills the first 8 characters and sf_sku the next 20, so one analysis code is
// one unbroken block sorted by sku.
inline constexpr db::IndexOrder by_sales_analysis_sku{"sc_sf", 6, "sf_sacode+sf_sku"};
// The same blocks as by_sales_analysis_sku, but sorted inside by the capitals of the first 20
// characters of the description.
inline constexpr db::IndexOrder by_sales_analysis_desc{"sc_sf", 7, "sf_sacode+UPPER(LEFT(sf_desc,20))"};
inline constexpr std::string_view sf_scode = "sf_scode";
inline constexpr std::string_view sf_sku = "sf_sku";
inline constexpr std::string_view sf_desc = "sf_desc";
inline constexpr std::string_view sf_status = "sf_status";
inline constexpr std::string_view sf_xcode = "sf_xcode";
inline constexpr std::string_view sf_sacode = "sf_sacode";
}  // namespace sc_sf

namespace sc_st {
// Keyed on the same 8-character item code as sc_sf::by_code, so one code finds an item's record in
// both tables.
inline constexpr db::IndexOrder by_code{"sc_st", 1, "st_scode"};
// Barcodes are indexed at 30 characters with no other field behind them, so items without a
// barcode share one blank key and should not be taken for matches of an empty search.
inline constexpr db::IndexOrder by_barcode{"sc_st", 2, "st_barcode"};
inline constexpr std::string_view st_scode = "st_scode";
inline constexpr std::string_view st_extra = "st_extra";
inline constexpr std::string_view st_extra2 = "st_extra2";
inline constexpr std::string_view st_extra3 = "st_extra3";
inline constexpr std::string_view st_extra4 = "st_extra4";
inline constexpr std::string_view st_barcode = "st_barcode";
inline constexpr std::string_view st_bin1 = "st_bin1";
inline constexpr std::string_view st_bin2 = "st_bin2";
inline constexpr std::string_view st_bin3 = "st_bin3";
inline constexpr std::string_view st_type = "st_type";
inline constexpr std::string_view st_qty_unt = "st_qty_unt";
inline constexpr std::string_view st_control = "st_control";
inline constexpr std::string_view st_kit = "st_kit";
// Kept to 4 decimals, where the sales line's td_weight keeps 3: a weight of 0.1255 has an exact
// form here but not there.
inline constexpr std::string_view st_weight = "st_weight";
inline constexpr std::string_view st_solvent = "st_solvent";
inline constexpr std::string_view st_cncode = "st_cncode";
inline constexpr std::string_view st_hscode = "st_hscode";
inline constexpr std::string_view st_retail = "st_retail";
inline constexpr std::string_view st_retper = "st_retper";
inline constexpr std::string_view st_uoi = "st_uoi";
inline constexpr std::string_view st_sell = "st_sell";
// A number, like td_taxcode on the sales lines, while tx_taxcode in the tax analysis is 2
// characters of text, so comparing the two takes a conversion.
inline constexpr std::string_view st_taxcode = "st_taxcode";
inline constexpr std::string_view st_sdcode = "st_sdcode";
inline constexpr std::string_view st_sacode = "st_sacode";
inline constexpr std::string_view st_surchg = "st_surchg";
inline constexpr std::string_view st_comm = "st_comm";
inline constexpr std::string_view st_ctype = "st_ctype";
// The five prices are separate fields, not a repeated group, so code that picks a price by its
// number has to map 1 to 5 onto these names.
inline constexpr std::string_view st_price1 = "st_price1";
inline constexpr std::string_view st_price2 = "st_price2";
inline constexpr std::string_view st_price3 = "st_price3";
inline constexpr std::string_view st_price4 = "st_price4";
inline constexpr std::string_view st_price5 = "st_price5";
inline constexpr std::string_view st_qty_min = "st_qty_min";
inline constexpr std::string_view st_qty_max = "st_qty_max";
inline constexpr std::string_view st_qty_ord = "st_qty_ord";
inline constexpr std::string_view st_nsi = "st_nsi";
inline constexpr std::string_view st_isa = "st_isa";
inline constexpr std::string_view st_pdcode = "st_pdcode";
inline constexpr std::string_view st_pacode = "st_pacode";
inline constexpr std::string_view st_cost = "st_cost";
inline constexpr std::string_view st_cstper = "st_cstper";
inline constexpr std::string_view st_cstsup = "st_cstsup";
// Four decimals, where st_cost has two: a cost of 0.0125 can be held here but not in st_cost.
inline constexpr std::string_view st_pcost = "st_pcost";
inline constexpr std::string_view st_pdate = "st_pdate";
inline constexpr std::string_view st_sdate = "st_sdate";
inline constexpr std::string_view st_pudate = "st_pudate";
inline constexpr std::string_view st_putype = "st_putype";
inline constexpr std::string_view st_lstake = "st_lstake";
inline constexpr std::string_view st_qty_stk = "st_qty_stk";
// This total and the records of sc_rq have to move together: cancelling or releasing a reservation
// takes it out of the L part of sc_rq::by_live_until, so its quantity must leave this field in the
// same piece of work.
inline constexpr std::string_view st_qty_res = "st_qty_res";
inline constexpr std::string_view st_qty_sop = "st_qty_sop";
inline constexpr std::string_view st_qty_pop = "st_qty_pop";
// This and st_tot_val have 15 integer digits against the 9 of the quantities and prices, as a
// product of those two outgrows 9 digits: 100,000 at 20,000.00 is already 2,000,000,000.00.
inline constexpr std::string_view st_tot_cst = "st_tot_cst";
inline constexpr std::string_view st_tot_val = "st_tot_val";
inline constexpr std::string_view st_cdate = "st_cdate";
inline constexpr std::string_view st_cwho = "st_cwho";
inline constexpr std::string_view st_udate = "st_udate";
inline constexpr std::string_view st_uwho = "st_uwho";
inline constexpr std::string_view st_notes = "st_notes";
inline constexpr std::string_view st_log = "st_log";
// The prefix is xx_ and not st_, and sc_mo has a field of the same name and width, so a bare
// xx_rlock does not say which table is meant.
inline constexpr std::string_view xx_rlock = "xx_rlock";
}  // namespace sc_st

namespace sc_to {
// Characters 1 to 8 are the item and 9 to 12 the year. As the year is 4 characters of text, text
// order is also year order.
inline constexpr db::IndexOrder by_item_year{"sc_to", 1, "to_scode+to_year"};
inline constexpr std::string_view to_scode = "to_scode";
inline constexpr std::string_view to_year = "to_year";
// The two quantities here, to_sqty and to_pqty, hold 12 integer digits, and the three value fields
// hold 15.
inline constexpr std::string_view to_sqty = "to_sqty";
inline constexpr std::string_view to_sval = "to_sval";
inline constexpr std::string_view to_cval = "to_cval";
inline constexpr std::string_view to_pqty = "to_pqty";
inline constexpr std::string_view to_pval = "to_pval";
}  // namespace sc_to

namespace sc_sd {
// Same name and key shape as sc_to::by_item_year, but for the monthly quantities, so check the
// namespace when both are in use.
inline constexpr db::IndexOrder by_item_year{"sc_sd", 1, "sd_scode+sd_year"};
inline constexpr std::string_view sd_scode = "sd_scode";
inline constexpr std::string_view sd_year = "sd_year";
// The month is part of the field name, so a loop over months needs its own table of these twelve
// names in calendar order.
inline constexpr std::string_view sd_jan = "sd_jan";
inline constexpr std::string_view sd_feb = "sd_feb";
inline constexpr std::string_view sd_mar = "sd_mar";
inline constexpr std::string_view sd_apr = "sd_apr";
inline constexpr std::string_view sd_may = "sd_may";
inline constexpr std::string_view sd_jun = "sd_jun";
inline constexpr std::string_view sd_jul = "sd_jul";
inline constexpr std::string_view sd_aug = "sd_aug";
inline constexpr std::string_view sd_sep = "sd_sep";
inline constexpr std::string_view sd_oct = "sd_oct";
inline constexpr std::string_view sd_nov = "sd_nov";
inline constexpr std::string_view sd_dec = "sd_dec";
}  // namespace sc_sd

namespace sc_mc {
// Fixing the item alone gives its suppliers, adding the supplier gives that supplier's parts for
// the item, and the whole key is 36 characters.
inline constexpr db::IndexOrder by_item_supplier{"sc_mc", 1, "mc_scode+mc_acode+mc_mcode"};
// Starts from the manufacturer, so a part number can be found here without knowing the item or the
// supplier.
inline constexpr db::IndexOrder by_manufacturer_part{"sc_mc", 2, "mc_manf+mc_mcode"};
inline constexpr db::IndexOrder by_supplier_part{"sc_mc", 3, "mc_acode+mc_mcode"};
// Differs from by_item_supplier in the middle 8 characters, which are mc_manf here and mc_acode
// there.
inline constexpr db::IndexOrder by_item_manufacturer{"sc_mc", 4, "mc_scode+mc_manf+mc_mcode"};
// STR with a width and no decimals writes a whole number, right-aligned in 12 characters, so that
// 9 sorts before 10. At 210.00 for 100 and 240.00 for 100 the unit costs are 2.10 and 2.40; both
// are written as 2, so the two records tie and the exact cost must be read from the fields.
inline constexpr db::IndexOrder by_part_cost{"sc_mc", 5, "mc_mcode+STR(mc_lcost/mc_costper,12)"};
inline constexpr std::string_view mc_scode = "mc_scode";
inline constexpr std::string_view mc_acode = "mc_acode";
inline constexpr std::string_view mc_mcode = "mc_mcode";
inline constexpr std::string_view mc_manf = "mc_manf";
inline constexpr std::string_view mc_pcost = "mc_pcost";
inline constexpr std::string_view mc_pdate = "mc_pdate";
// Part of the key of by_part_cost together with mc_costper, so a change to either one can move the
// record in that order.
inline constexpr std::string_view mc_lcost = "mc_lcost";
inline constexpr std::string_view mc_clcost = "mc_clcost";
inline constexpr std::string_view mc_ldate = "mc_ldate";
inline constexpr std::string_view mc_ltype = "mc_ltype";
inline constexpr std::string_view mc_lcode = "mc_lcode";
// The quantity that mc_lcost is for: the key of by_part_cost divides by it to get the cost of one.
inline constexpr std::string_view mc_costper = "mc_costper";
inline constexpr std::string_view mc_curr = "mc_curr";
inline constexpr std::string_view mc_retail = "mc_retail";
inline constexpr std::string_view mc_retper = "mc_retper";
inline constexpr std::string_view mc_rdate = "mc_rdate";
inline constexpr std::string_view mc_minord = "mc_minord";
inline constexpr std::string_view mc_uoi = "mc_uoi";
inline constexpr std::string_view mc_pref = "mc_pref";
inline constexpr std::string_view mc_pdcode = "mc_pdcode";
inline constexpr std::string_view mc_surchg = "mc_surchg";
inline constexpr std::string_view mc_notes = "mc_notes";
}  // namespace sc_mc

namespace sc_xr {
// A prefix of type and item, 9 characters, covers one item's relations of that type, sorted by the
// related code.
inline constexpr db::IndexOrder by_type_item{"sc_xr", 1, "xr_type+xr_scode+xr_xcode"};
// The reverse direction of by_type_item: given the related code, it finds the records that point
// to it, in no stated order of xr_scode.
inline constexpr db::IndexOrder by_type_other{"sc_xr", 2, "xr_type+xr_xcode"};
inline constexpr std::string_view xr_type = "xr_type";
inline constexpr std::string_view xr_scode = "xr_scode";
inline constexpr std::string_view xr_xcode = "xr_xcode";
inline constexpr std::string_view xr_qty_req = "xr_qty_req";
}  // namespace sc_xr

namespace sc_sp {
// The second half is sp_accno, not the sp_acode that the other two orders start with.
inline constexpr db::IndexOrder by_item_account{"sc_sp", 1, "sp_scode+sp_accno"};
inline constexpr std::string_view sp_scode = "sp_scode";
inline constexpr std::string_view sp_acode = "sp_acode";
inline constexpr std::string_view sp_accno = "sp_accno";
// Lists one account's special prices by item code; an 8-character prefix of sp_acode covers the
// whole account.
inline constexpr db::IndexOrder by_account_item{"sc_sp", 2, "sp_acode+sp_scode"};
inline constexpr std::string_view sp_type = "sp_type";
inline constexpr std::string_view sp_value = "sp_value";
inline constexpr std::string_view sp_desc = "sp_desc";
inline constexpr std::string_view sp_cdate = "sp_cdate";
inline constexpr std::string_view sp_cwho = "sp_cwho";
inline constexpr std::string_view sp_udate = "sp_udate";
inline constexpr std::string_view sp_uwho = "sp_uwho";
// The description enters the key as stored, without the UPPER used for sf_desc, so capitals and
// small letters make different keys here.
inline constexpr db::IndexOrder by_account_desc{"sc_sp", 3, "sp_acode+sp_desc"};
inline constexpr std::string_view sp_rdate = "sp_rdate";
inline constexpr std::string_view sp_notes = "sp_notes";
}  // namespace sc_sp

namespace sc_rq {
// DTOS writes the date as year, month and day, so text order is date order, and the time follows
// in 5 characters. Times sort rightly only with two-digit hours: 09:30 comes before 10:15, but
// 9:30 would come after it.
inline constexpr db::IndexOrder by_item_date{"sc_rq", 1, "rq_scode+DTOS(rq_rdate)+rq_rtime"};
inline constexpr std::string_view rq_scode = "rq_scode";
inline constexpr std::string_view rq_acode = "rq_acode";
inline constexpr std::string_view rq_rdate = "rq_rdate";
// Holds one of the two numbers named quote and reservation at the end of this namespace.
inline constexpr std::string_view rq_type = "rq_type";
inline constexpr std::string_view rq_ref = "rq_ref";
inline constexpr std::string_view rq_price = "rq_price";
inline constexpr std::string_view rq_qty_res = "rq_qty_res";
// Doubles as a state mark: a reservation counts as live only while this is blank, and since the
// key trims it, a field of spaces is blank too.
inline constexpr std::string_view rq_cwho = "rq_cwho";
inline constexpr db::IndexOrder by_account_date{"sc_rq", 2, "rq_acode+DTOS(rq_rdate)+rq_rtime"};
inline constexpr db::IndexOrder by_date{"sc_rq", 3, "DTOS(rq_rdate)+rq_rtime"};
// Both parts are 8 characters wide, so the 8 characters of rq_ocode alone cover the lines of one
// order; records with no order have a blank first half and come first.
inline constexpr db::IndexOrder by_order_line{"sc_rq", 4, "rq_ocode+rq_icode"};
inline constexpr std::string_view rq_rtime = "rq_rtime";
inline constexpr std::string_view rq_ocode = "rq_ocode";
inline constexpr std::string_view rq_icode = "rq_icode";
inline constexpr std::string_view rq_prcper = "rq_prcper";
inline constexpr std::string_view rq_rwho = "rq_rwho";
// For a reservation this is the date it is held until, not the date of the last change that
// sp_udate or dc_udate would suggest. With rq_utime it forms the sort part of by_live_until.
inline constexpr std::string_view rq_udate = "rq_udate";
inline constexpr std::string_view rq_utime = "rq_utime";
inline constexpr std::string_view rq_cdate = "rq_cdate";
inline constexpr std::string_view rq_ctime = "rq_ctime";
// Set when an expired reservation's quantity was taken out of its item's st_qty_res.
inline constexpr std::string_view rq_rlsd = "rq_rlsd";
// The reservations still counted in st_qty_res (neither cancelled nor released) under "L"
// by held-until date and time, a blank date first; every other record under "Z".
inline constexpr db::IndexOrder by_live_until{
    "sc_rq", 5, "IIF(rq_type=2 .AND. ALLTRIM(rq_cwho)=='' .AND. .NOT. rq_rlsd,'L'+DTOS(rq_udate)+rq_utime,'Z')"};
// The value stored in rq_type. Records of this kind fall under Z in by_live_until, whatever their
// other fields hold.
inline constexpr int quote = 1;
// The key of by_live_until contains this 2 as a literal, so the constant and the key text in both
// files have to change together, and the index with them.
inline constexpr int reservation = 2;
}  // namespace sc_rq

namespace sc_dc {
// The first character is the type, so the codes of one type form a block, and a lookup by dc_dcode
// alone is not possible through this order.
inline constexpr db::IndexOrder by_type_code{"sc_dc", 1, "dc_type+dc_dcode"};
inline constexpr std::string_view dc_type = "dc_type";
inline constexpr std::string_view dc_dcode = "dc_dcode";
inline constexpr std::string_view dc_desc = "dc_desc";
inline constexpr std::string_view dc_notes = "dc_notes";
// Rates and marks have room for 3 integer digits, a sign and 2 decimals, so -100.00 fits and
// -1000.00 does not.
inline constexpr std::string_view dc_rate1 = "dc_rate1";
inline constexpr std::string_view dc_rate2 = "dc_rate2";
inline constexpr std::string_view dc_rate3 = "dc_rate3";
inline constexpr std::string_view dc_rate4 = "dc_rate4";
inline constexpr std::string_view dc_rate5 = "dc_rate5";
inline constexpr std::string_view dc_mark1 = "dc_mark1";
inline constexpr std::string_view dc_mark2 = "dc_mark2";
inline constexpr std::string_view dc_mark3 = "dc_mark3";
inline constexpr std::string_view dc_mark4 = "dc_mark4";
inline constexpr std::string_view dc_mark5 = "dc_mark5";
inline constexpr std::string_view dc_mmeth = "dc_mmeth";
inline constexpr std::string_view dc_rateqb = "dc_rateqb";
inline constexpr std::string_view dc_markqb = "dc_markqb";
// The five break quantities are as wide as the stock quantities, so a quantity from a movement can
// be compared with them without a change of scale.
inline constexpr std::string_view dc_qtyb1 = "dc_qtyb1";
inline constexpr std::string_view dc_qtyb2 = "dc_qtyb2";
inline constexpr std::string_view dc_qtyb3 = "dc_qtyb3";
inline constexpr std::string_view dc_qtyb4 = "dc_qtyb4";
inline constexpr std::string_view dc_qtyb5 = "dc_qtyb5";
inline constexpr std::string_view dc_qrte1 = "dc_qrte1";
inline constexpr std::string_view dc_qrte2 = "dc_qrte2";
inline constexpr std::string_view dc_qrte3 = "dc_qrte3";
inline constexpr std::string_view dc_qrte4 = "dc_qrte4";
inline constexpr std::string_view dc_qrte5 = "dc_qrte5";
inline constexpr std::string_view dc_cdate = "dc_cdate";
inline constexpr std::string_view dc_cwho = "dc_cwho";
inline constexpr std::string_view dc_udate = "dc_udate";
inline constexpr std::string_view dc_uwho = "dc_uwho";
}  // namespace sc_dc

namespace sc_mh {
// The document counter reads this order, so mh_href has to stay its whole key.
inline constexpr db::IndexOrder by_href{"sc_mh", 1, "mh_href"};
// Nothing follows the date in this key, so documents of one day tie and code should not count on
// their order.
inline constexpr db::IndexOrder by_date{"sc_mh", 2, "DTOS(mh_date)"};
// The reference starts at character 17 and is in capitals, so a search by reference needs both the
// account and the date before it and has to be put in capitals as well.
inline constexpr db::IndexOrder by_account_date{"sc_mh", 3, "mh_acode+DTOS(mh_date)+UPPER(mh_dref)+mh_source"};
// mh_tcode has the width of th_tcode, the transaction code of the sales ledger; documents with
// none share a blank key.
inline constexpr db::IndexOrder by_tcode{"sc_mh", 4, "mh_tcode"};
inline constexpr std::string_view mh_href = "mh_href";
inline constexpr std::string_view mh_dref = "mh_dref";
inline constexpr std::string_view mh_date = "mh_date";
inline constexpr std::string_view mh_type = "mh_type";
inline constexpr std::string_view mh_acode = "mh_acode";
inline constexpr std::string_view mh_dcode = "mh_dcode";
inline constexpr std::string_view mh_altaddr = "mh_altaddr";
inline constexpr std::string_view mh_notes = "mh_notes";
inline constexpr std::string_view mh_source = "mh_source";
inline constexpr std::string_view mh_tcode = "mh_tcode";
inline constexpr std::string_view mh_cdate = "mh_cdate";
inline constexpr std::string_view mh_ctime = "mh_ctime";
inline constexpr std::string_view mh_cwho = "mh_cwho";
}  // namespace sc_mh

namespace sc_mo {
inline constexpr db::IndexOrder by_mref{"sc_mo", 1, "mo_mref"};
// An item's movements from a given day on begin at the item code followed by that date. Movements
// of one day tie, as no mo_mref follows.
inline constexpr db::IndexOrder by_item_date{"sc_mo", 2, "mo_scode+DTOS(mo_date)"};
inline constexpr db::IndexOrder by_account_date{"sc_mo", 3, "mo_acode+DTOS(mo_date)"};
// The document's 8 characters come first, so one mo_href covers a document's movements, in the
// order of their own references.
inline constexpr db::IndexOrder by_document{"sc_mo", 4, "mo_href+mo_mref"};
// Here mo_mref breaks the ties within a day, so a walk over all items gives the same sequence each
// time.
inline constexpr db::IndexOrder by_date{"sc_mo", 5, "DTOS(mo_date)+mo_mref"};
// The movements that hold a FIFO (LIFO) layer, oldest first, and no others (the orders
// hold only the records whose layer is above 0): a walk of an item's open layers passes
// nothing else of its history (their keys begin with the item's code, at its width, and
// "0"; the "1" of a movement without a layer is never stored).
inline constexpr db::IndexOrder by_open_fifo{"sc_mo", 6, "mo_scode+IIF(mo_qtyfifo>0,'0','1')+DTOS(mo_date)"};
// Each of the two orders tests its own quantity, so a movement with mo_qtyfifo 0 and mo_qtylifo 4
// is here and not in by_open_fifo. Dates rise in this order as well, so taking the newest layer
// first means walking the item's range from its end.
inline constexpr db::IndexOrder by_open_lifo{"sc_mo", 7, "mo_scode+IIF(mo_qtylifo>0,'0','1')+DTOS(mo_date)"};
inline constexpr std::string_view mo_mref = "mo_mref";
inline constexpr std::string_view mo_scode = "mo_scode";
inline constexpr std::string_view mo_href = "mo_href";
inline constexpr std::string_view mo_acode = "mo_acode";
inline constexpr std::string_view mo_name = "mo_name";
inline constexpr std::string_view mo_date = "mo_date";
inline constexpr std::string_view mo_type = "mo_type";
inline constexpr std::string_view mo_sku = "mo_sku";
inline constexpr std::string_view mo_desc = "mo_desc";
inline constexpr std::string_view mo_price = "mo_price";
inline constexpr std::string_view mo_per = "mo_per";
inline constexpr std::string_view mo_qty = "mo_qty";
// Decides whether the movement is in by_open_fifo: going from 4 to 0 takes it out, and a value
// above 0 puts it back. A walk of that order that uses up layers therefore changes the index it is
// walking.
inline constexpr std::string_view mo_qtyfifo = "mo_qtyfifo";
inline constexpr std::string_view mo_qtylifo = "mo_qtylifo";
inline constexpr std::string_view mo_cost = "mo_cost";
// Four decimals, while mo_cost has two, so a small cost price such as 0.0125 survives here.
inline constexpr std::string_view mo_cstprc = "mo_cstprc";
inline constexpr std::string_view mo_cstper = "mo_cstper";
inline constexpr std::string_view mo_cmeth = "mo_cmeth";
inline constexpr std::string_view mo_source = "mo_source";
inline constexpr std::string_view mo_tcode = "mo_tcode";
inline constexpr std::string_view mo_auth_by = "mo_auth_by";
inline constexpr std::string_view mo_auth_on = "mo_auth_on";
inline constexpr std::string_view mo_eddate = "mo_eddate";
inline constexpr std::string_view mo_edtime = "mo_edtime";
inline constexpr std::string_view mo_edwho = "mo_edwho";
inline constexpr std::string_view mo_edcode = "mo_edcode";
inline constexpr std::string_view xx_rlock = "xx_rlock";
}  // namespace sc_mo

namespace sc_md {
// Groups an item's history by movement first and by time second, so it is not one timeline for the
// whole item.
inline constexpr db::IndexOrder by_item{"sc_md", 1, "md_scode+md_mref+DTOS(md_eddate)+md_edtime"};
// For use when only the movement's reference is known; its 8 characters cover that movement's
// entries.
inline constexpr db::IndexOrder by_movement{"sc_md", 2, "md_mref+DTOS(md_eddate)+md_edtime"};
inline constexpr std::string_view md_scode = "md_scode";
inline constexpr std::string_view md_mref = "md_mref";
inline constexpr std::string_view md_href = "md_href";
inline constexpr std::string_view md_acode = "md_acode";
inline constexpr std::string_view md_name = "md_name";
inline constexpr std::string_view md_date = "md_date";
inline constexpr std::string_view md_type = "md_type";
inline constexpr std::string_view md_sku = "md_sku";
inline constexpr std::string_view md_desc = "md_desc";
inline constexpr std::string_view md_price = "md_price";
inline constexpr std::string_view md_per = "md_per";
inline constexpr std::string_view md_qty = "md_qty";
inline constexpr std::string_view md_qtyfifo = "md_qtyfifo";
inline constexpr std::string_view md_qtylifo = "md_qtylifo";
inline constexpr std::string_view md_cost = "md_cost";
inline constexpr std::string_view md_cstprc = "md_cstprc";
inline constexpr std::string_view md_cstper = "md_cstper";
inline constexpr std::string_view md_auth_by = "md_auth_by";
inline constexpr std::string_view md_auth_on = "md_auth_on";
// One character with no counterpart in sc_mo.
inline constexpr std::string_view md_action = "md_action";
inline constexpr std::string_view md_edcode = "md_edcode";
// Ends both keys together with md_edtime, so the two have to be filled in as a pair for entries to
// sort by time.
inline constexpr std::string_view md_eddate = "md_eddate";
inline constexpr std::string_view md_edtime = "md_edtime";
inline constexpr std::string_view md_edwho = "md_edwho";
}  // namespace sc_md

}  // namespace acc::data
