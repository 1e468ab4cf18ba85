// Internal codes from the company's counters, the date ranges of the list presets and
// the per-session unique code.
//
// A counter is a slot (record number) of the company settings `ac_st` whose `st_num`
// holds the next number. get_new_code takes it under the slot's record lock, inside
// a write transaction of the company database (so the counter read is the latest
// committed one, also when the caller is in a transaction of its own), and skips
// numbers already used in the table the codes are for. Codes are 8 characters, the
// number right-aligned: 42 gives "      42".
//
// Counter slots in use (slot, table, order of the code alone, code field):
//   1 sl_th 2 th_tcode     7 sl_da 2 da_dcode     10 sl_ct 2 ct_ccode
//  51 pl_th 2 th_tcode    56 pl_ac 2 ac_acode     57 pl_fa 2 fa_fcode
//  60 pl_ct 2 ct_ccode    62 po_th 2 th_pcode    101 nl_th 2 th_ntran
// 105 nl_ar 2 ar_acode   106 nl_ac 2 ac_ncode    107 nl_th 4 th_post (get_nl_group)
// 151 sc_mo 1 mo_mref    156 sc_sf 1 sf_scode    160 sc_mh 1 mh_href
// 203 ac_dr 2 dr_code    204 ac_bh 2 bh_bcode    205 ac_dh 1 dh_dcode
// 212 ac_rm 1 rm_code
#pragma once

#include <string>
#include <string_view>

#include "frame/procs/data_access.h"
#include "platform/sys/date.h"

namespace acc::frame {

// Counter slots of the company settings.
namespace counter {
inline constexpr int sl_transaction = 1, sl_delivery_address = 7, sl_contact = 10;
inline constexpr int pl_transaction = 51, pl_account = 56, pl_factor = 57, pl_contact = 60, po_order = 62;
inline constexpr int nl_posting = 101, nl_asset = 105, nl_account = 106, nl_group = 107;
inline constexpr int sc_movement = 151, sc_item = 156, sc_document = 160;
inline constexpr int diary = 203, batch = 204, dispute = 205, reminder = 212;
}  // namespace counter

// The next free code of the counter in `slot` for table `alias`, whose order `order`
// is keyed on `field` alone. `ac_st` and `alias` must be open in the caller's data
// session. Waits (0.5 s steps, window events let through) while another session holds
// the slot. A number found in use moves the counter to one above the highest code in
// the table (never backwards; posting groups above 90000000 do not count) and tries
// again; found in use a second time, the user is told to re-index and the code is the
// table's record count + 1000, or the next number above it not in use. Afterwards
// `alias` is selected, controlled by `order`, on the record it was on. The caller
// appends its record with the code in `field`. `retry` is for the procedure's own
// second attempt.
std::string get_new_code(Ctx c, int slot, std::string_view alias, int order, std::string_view field,
                         bool retry = false);

// The next posting-group code (counter 107 over `nl_th` order 4, `th_post`); opens
// `ac_st` and `nl_th` when they are not open and gives the caller's selection back.
std::string get_nl_group(Ctx c);

// First and last day of a list's date-range preset, relative to the working date
// `app_date` (presets 1 to 18; any other number is the month up to the working date).
Date get_date_from(const Session& s, int preset);
Date get_date_to(const Session& s, int preset);

// A code unique to this run: the trimmed user ID, underscores and the run's next
// number, 8 characters at most ("ANNE___7").
std::string get_user_unique_code(Session& s);

}  // namespace acc::frame
