// Layouts, index orders and code counters of the stock (sc_) tables, in the order the
// re-index tool rebuilds them. Order 5 of sc_sf depends on the company's stock code size,
// so a change of that setting needs the stock group rebuilt.
//
// Item codes, movements, documents, their history and the yearly and monthly totals
// carry their whole layouts; the supplier parts, relations, special prices, quotes and
// discount codes carry the fields the stock engine reads, the rest come with the windows
// that own them. Quantities, prices and levels hold 9 integer digits and 2 decimals,
// totals of cost and value 15; costs per unit keep 4 decimals.
#include "data/tables.h"

#include "data/settings_slots.h"
namespace acc::data {

// Fills the caller's Layouts with one declare call per stock table. The order of the calls
// matters: sc_sf stands before sc_st because the item code counter of sc_st also reads order 1 of
// sc_sf. Within a table, an order's number is its place in index_keys counted from 1, and
// counters, partial_orders and carried refer to it by that number. A key inserted in the middle
// therefore shifts the numbers after it, and the constants in tables_sc.h with them.
void declare_sc_tables(db::Layouts& L) {
    // Descriptions are indexed in capitals and cut to 20 characters, so a lookup value needs the
    // same treatment: "Stainless steel bolt M8" and "Stainless steel bolt M10" share the key
    // STAINLESS STEEL BOLT. With app_sc_codesize at 6, order 5 keys on the last 6 characters of
    // sf_sku. The table has no counter of its own, as the one in sc_st covers its codes.
    L.declare(db::TableDef{
        .code = "sc_sf",
        .description = "Stock codes",
        .field_notation = "sf_scode C(8); sf_sku C(20); sf_desc C(45); sf_status C(1); sf_xcode C(8); sf_sacode C(8)",
        .index_keys = {"sf_scode",
                       "sf_sku",
                       "UPPER(LEFT(sf_desc,20))",
                       "sf_xcode",
                       "RIGHT(sf_sku,app_sc_codesize)",
                       "sf_sacode+sf_sku",
                       "sf_sacode+UPPER(LEFT(sf_desc,20))"},
        .counters = {},
        .version = 2,
    });
    // The next item code must clear the highest code of both tables. With 00000120 last in sc_sf
    // and 00000118 last in sc_st the slot becomes 121; if sc_sf could not be read, sc_st alone
    // decides and it becomes 119. The closing 1 of the counter is the order of sc_sf to read, the
    // one whose key is sf_scode.
    L.declare(db::TableDef{
        .code = "sc_st",
        .description = "Stock item data",
        .field_notation = "st_scode C(8); st_extra C(45); st_extra2 C(45); st_extra3 C(45); st_extra4 C(45); "
                          "st_barcode C(30); st_bin1 C(10); st_bin2 C(10); st_bin3 C(10); st_type N(1); "
                          "st_qty_unt C(8); st_control C(1); st_kit C(1); st_weight N(12,4); st_solvent N(13,2); "
                          "st_cncode C(10); st_hscode C(10); st_retail N(13,2); st_retper N(13,2); st_uoi N(13,2); "
                          "st_sell C(1); st_taxcode N(2); st_sdcode C(8); st_sacode C(8); st_surchg N(13,2); "
                          "st_comm N(13,2); st_ctype N(1); st_price1 N(13,2); st_price2 N(13,2); st_price3 N(13,2); "
                          "st_price4 N(13,2); st_price5 N(13,2); st_qty_min N(13,2); st_qty_max N(13,2); "
                          "st_qty_ord N(13,2); st_nsi C(1); st_isa C(1); st_pdcode C(8); st_pacode C(8); "
                          "st_cost N(13,2); st_cstper N(13,2); st_cstsup C(1); st_pcost N(15,4); st_pdate D; "
                          "st_sdate D; st_pudate D; st_putype N(1); st_lstake D; st_qty_stk N(13,2); "
                          "st_qty_res N(13,2); st_qty_sop N(13,2); st_qty_pop N(13,2); st_tot_cst N(19,2); "
                          "st_tot_val N(19,2); st_cdate D; st_cwho C(6); st_udate D; st_uwho C(6); st_notes M; "
                          "st_log M; xx_rlock C(30)",
        .index_keys = {"st_scode", "st_barcode"},
        .counters = {{counter::sc_item, 1, "st_scode",
                      "item code shared with sc_sf: the slot becomes VAL of the larger, by VAL, of the "
                      "sf_scode last in order 1 of sc_sf (when sc_sf was read without error) and the "
                      "st_scode last in order 1, + 1; written only in this table's step",
                      db::CounterRule::Highest, "sc_sf", "sf_scode", 1}},
        .version = 2,
    });
    // The key joins 8 characters of code and 4 of year, so an item's years lie side by side in
    // rising order. Quantities have room for 12 integer digits beside the sign, against 9 in a
    // single movement, so that a year's sum fits.
    L.declare(db::TableDef{
        .code = "sc_to",
        .description = "Stock item yearly totals",
        .field_notation = "to_scode C(8); to_year C(4); to_sqty N(16,2); to_sval N(19,2); to_cval N(19,2); "
                          "to_pqty N(16,2); to_pval N(19,2)",
        .index_keys = {"to_scode+to_year"},
        .counters = {},
        .version = 2,
    });
    // The months are columns, so one record covers a year, and a period that crosses a year end
    // needs two records of the item. The key has the same shape as that of sc_to, so the same code
    // and year find the matching record in both.
    L.declare(db::TableDef{
        .code = "sc_sd",
        .description = "Stock item monthly quantities sold",
        .field_notation = "sd_scode C(8); sd_year C(4); sd_jan N(16,2); sd_feb N(16,2); sd_mar N(16,2); "
                          "sd_apr N(16,2); sd_may N(16,2); sd_jun N(16,2); sd_jul N(16,2); sd_aug N(16,2); "
                          "sd_sep N(16,2); sd_oct N(16,2); sd_nov N(16,2); sd_dec N(16,2)",
        .index_keys = {"sd_scode+sd_year"},
        .counters = {},
        .version = 2,
    });
    // Order 5 rests on three tests at once: rq_type 2, a blank rq_cwho and rq_rlsd not set. A
    // record that passes, held until 14:30, gets L, 8 characters of date and 14:30, 14 characters
    // in all. Filling in rq_cwho or setting rq_rlsd turns its key to Z, which sorts after the L
    // keys, so a walk of the live ones can stop at the first Z.
    L.declare(db::TableDef{
        .code = "sc_rq",
        .description = "Stock quotes and reservations",
        .field_notation = "rq_scode C(8); rq_acode C(8); rq_rdate D; rq_rtime C(5); rq_ocode C(8); rq_icode C(8); "
                          "rq_type N(1); rq_ref C(40); rq_price N(15,2); rq_qty_res N(13,2); rq_cwho C(6); "
                          "rq_prcper N(12,2); rq_rwho C(6); rq_udate D; rq_utime C(5); rq_cdate D; rq_ctime C(5); "
                          "rq_rlsd L",
        .index_keys = {"rq_scode+DTOS(rq_rdate)+rq_rtime",
                       "rq_acode+DTOS(rq_rdate)+rq_rtime",
                       "DTOS(rq_rdate)+rq_rtime",
                       "rq_ocode+rq_icode",
                       "IIF(rq_type=2 .AND. ALLTRIM(rq_cwho)=='' .AND. .NOT. rq_rlsd,'L'+DTOS(rq_udate)+rq_utime,'Z')"},
        .counters = {},
        .version = 4,
    });
    // Codes enter the keys at their full field widths, so in order 1 mc_scode takes characters 1
    // to 8 and mc_acode 9 to 16 even when a code is shorter. Order 5 sorts the records of one
    // mc_mcode by the cost of a single unit, which it works out as mc_lcost divided by mc_costper.
    L.declare(db::TableDef{
        .code = "sc_mc",
        .description = "Stock item supplier parts",
        .field_notation = "mc_scode C(8); mc_acode C(8); mc_mcode C(20); mc_manf C(8); mc_pcost N(17,4); mc_pdate D; "
                          "mc_lcost N(17,4); mc_clcost N(17,4); mc_ldate D; mc_ltype N(1); mc_lcode C(8); "
                          "mc_costper N(13,2); mc_curr C(3); mc_retail N(17,4); mc_retper N(13,2); mc_rdate D; "
                          "mc_minord N(13,2); mc_uoi N(13,2); mc_pref C(1); mc_pdcode C(8); mc_surchg N(16,2); "
                          "mc_notes M",
        .index_keys = {"mc_scode+mc_acode+mc_mcode",
                       "mc_manf+mc_mcode",
                       "mc_acode+mc_mcode",
                       "mc_scode+mc_manf+mc_mcode",
                       "mc_mcode+STR(mc_lcost/mc_costper,12)"},
        .counters = {},
        .version = 3,
    });
    // xr_type leads both keys, so the relations of one type form one block. Order 1 goes from an
    // item to its related codes, order 2 starts from the related code. Order 2 leaves out
    // xr_scode, so items that point to the same code under one type tie there.
    L.declare(db::TableDef{
        .code = "sc_xr",
        .description = "Stock item cross references",
        .field_notation = "xr_type C(1); xr_scode C(8); xr_xcode C(8); xr_qty_req N(13,2)",
        .index_keys = {"xr_type+xr_scode+xr_xcode", "xr_type+xr_xcode"},
        .counters = {},
        .version = 2,
    });
    // Order 1 ends in sp_accno, while orders 2 and 3 begin with sp_acode. Both are 8 characters
    // wide, so a value of the wrong one fits the key but looks for something else.
    L.declare(db::TableDef{
        .code = "sc_sp",
        .description = "Customer special prices",
        .field_notation = "sp_scode C(8); sp_acode C(8); sp_accno C(8); sp_desc C(20); sp_type N(1); sp_value N(17,4); "
                          "sp_rdate D; sp_notes M; sp_cdate D; sp_cwho C(6); sp_udate D; sp_uwho C(6)",
        .index_keys = {"sp_scode+sp_accno", "sp_acode+sp_scode", "sp_acode+sp_desc"},
        .counters = {},
        .version = 2,
    });
    // dc_type is part of the key, so the same dc_dcode can stand under two types and a lookup
    // needs both parts, 9 characters in all.
    L.declare(db::TableDef{
        .code = "sc_dc",
        .description = "Discount codes",
        .field_notation = "dc_type C(1); dc_dcode C(8); dc_desc C(40); dc_notes M; dc_rate1 N(7,2); dc_rate2 N(7,2); "
                          "dc_rate3 N(7,2); dc_rate4 N(7,2); dc_rate5 N(7,2); dc_mark1 N(7,2); dc_mark2 N(7,2); "
                          "dc_mark3 N(7,2); dc_mark4 N(7,2); dc_mark5 N(7,2); dc_mmeth N(1); dc_rateqb C(5); "
                          "dc_markqb C(5); dc_qtyb1 N(13,2); dc_qtyb2 N(13,2); dc_qtyb3 N(13,2); dc_qtyb4 N(13,2); "
                          "dc_qtyb5 N(13,2); dc_qrte1 N(7,2); dc_qrte2 N(7,2); dc_qrte3 N(7,2); dc_qrte4 N(7,2); "
                          "dc_qrte5 N(7,2); dc_cdate D; dc_cwho C(6); dc_udate D; dc_uwho C(6)",
        .index_keys = {"dc_type+dc_dcode"},
        .counters = {},
        .version = 3,
    });
    // Order 3 lists an account's documents by date, then by reference in capitals, then by source,
    // 38 characters in all. The counter names order 1, whose key is mh_href alone, so the last
    // record there has the highest reference.
    L.declare(db::TableDef{
        .code = "sc_mh",
        .description = "Stock document headers",
        .field_notation = "mh_href C(8); mh_dref C(20); mh_date D; mh_type N(1); mh_acode C(8); mh_dcode C(8); "
                          "mh_altaddr M; mh_notes M; mh_source C(2); mh_tcode C(8); mh_cdate D; mh_ctime C(8); "
                          "mh_cwho C(6)",
        .index_keys = {"mh_href", "DTOS(mh_date)", "mh_acode+DTOS(mh_date)+UPPER(mh_dref)+mh_source", "mh_tcode"},
        .counters = {{counter::sc_document, 1, "mh_href", ""}},
        .version = 2,
    });
    // Orders 6 and 7 state one test twice, in the IIF of the key and in partial_orders, and the
    // two have to agree. A movement with mo_qtyfifo 5 stands in order 6; at 0 it drops out of that
    // order but stays in orders 1 to 5. The fields carried by order 2 serve a reader that needs no
    // more than these: a list that also showed mo_desc would have to go to the records.
    L.declare(db::TableDef{
        .code = "sc_mo",
        .description = "Stock movements",
        .field_notation = "mo_mref C(8); mo_scode C(8); mo_href C(8); mo_acode C(8); mo_name C(40); mo_date D; "
                          "mo_type N(1); mo_sku C(20); mo_desc C(45); mo_price N(16,2); mo_per N(13,2); "
                          "mo_qty N(13,2); mo_qtyfifo N(13,2); mo_qtylifo N(13,2); mo_cost N(16,2); "
                          "mo_cstprc N(17,4); mo_cstper N(13,2); mo_cmeth C(30); mo_source N(2); mo_tcode C(8); "
                          "mo_auth_by C(30); mo_auth_on D; mo_eddate D; mo_edtime C(8); mo_edwho C(6); "
                          "mo_edcode C(8); xx_rlock C(30)",
        .index_keys = {"mo_mref",
                       "mo_scode+DTOS(mo_date)",
                       "mo_acode+DTOS(mo_date)",
                       "mo_href+mo_mref",
                       "DTOS(mo_date)+mo_mref",
                       "mo_scode+IIF(mo_qtyfifo>0,'0','1')+DTOS(mo_date)",
                       "mo_scode+IIF(mo_qtylifo>0,'0','1')+DTOS(mo_date)"},
        .counters = {{counter::sc_movement, 1, "mo_mref", ""}},
        .version = 4,
        .partial_orders = {{.order = 6, .field = "mo_qtyfifo", .compare = db::OrderCondition::above, .value = Decimal(0)},
                           {.order = 7, .field = "mo_qtylifo", .compare = db::OrderCondition::above, .value = Decimal(0)}},
        // An item's movement list and the analyses' sums read the index alone.
        .carried = {{.order = 2,
                     .fields = {"mo_acode", "mo_name", "mo_type", "mo_price", "mo_per", "mo_qty", "mo_cost", "mo_cstprc",
                                "mo_cstper"}}},
    });
    // Fields shared with sc_mo have the same widths, so a movement's values pass over unchanged;
    // md_action is added, while mo_cmeth, mo_source and mo_tcode have no counterpart. Both keys
    // end in the edit date and time, so the entries for one movement stand in time order.
    L.declare(db::TableDef{
        .code = "sc_md",
        .description = "Stock movement change and deletion history",
        .field_notation = "md_scode C(8); md_mref C(8); md_href C(8); md_acode C(8); md_name C(40); md_date D; "
                          "md_type N(1); md_sku C(20); md_desc C(45); md_price N(16,2); md_per N(13,2); "
                          "md_qty N(13,2); md_qtyfifo N(13,2); md_qtylifo N(13,2); md_cost N(16,2); "
                          "md_cstprc N(17,4); md_cstper N(13,2); md_auth_by C(30); md_auth_on D; md_action C(1); "
                          "md_edcode C(8); md_eddate D; md_edtime C(8); md_edwho C(6)",
        .index_keys = {"md_scode+md_mref+DTOS(md_eddate)+md_edtime", "md_mref+DTOS(md_eddate)+md_edtime"},
        .counters = {},
        .version = 2,
    });
    // Just the key field is declared, and version is left at the default of TableDef. Neither this
    // table nor sc_df has a namespace in tables_sc.h.
    L.declare(db::TableDef{
        .code = "sc_dd",
        .description = "Stock records keyed by name",
        .field_notation = "dd_name C(40)",
        .index_keys = {"dd_name"},
        .counters = {},
    });
    // Declared like sc_dd, but keyed on an 8-character code instead of a 40-character name.
    L.declare(db::TableDef{
        .code = "sc_df",
        .description = "Stock records keyed by code",
        .field_notation = "df_code C(8)",
        .index_keys = {"df_code"},
        .counters = {},
    });
}

}  // namespace acc::data
