// The records of the nominal ledger as the posting engine and every reader of it see
// them: source codes of the legs, account types, the settings slots the nominal core
// reads, and the rules the records keep. Layouts and index orders are declared in
// src/data/tables_nl.cpp.
//
// Records (all in the company's data folder):
//   nl_ac  one per account. Order 1 ac_accno, 2 ac_ncode, 3 ac_cash+ac_ncode (cash
//          accounts are the keys beginning "Y"), 4 ac_bcode+ac_accno.
//   nl_th  one per leg of a double entry. Orders 1 th_ncode+th_year+th_period+date,
//          2 th_ntran, 3 th_source+th_tcode+date, 4 th_post (a group's legs in the order
//          written), 5 th_ncode+date, 6 date+th_ntran, 7 th_taxed+th_taxrep+date+th_post.
//   nl_ap  one per account, year and period with postings. Order 1 ap_ncode+ap_year+
//          ap_period; the period is right-aligned, so " 9" sorts before "10" and "99"
//          sorts at or after every period (it stands for the whole year).
//   nl_pd  one per account period. Order 1 pd_year+pd_period, 2 pd_sdate.
//   nl_te  links of two posting groups made by a journal edit. Order 1 te_lpost+
//          te_opost, 2 te_opost.
//   nl_rh, nl_rd  recurring journals and their lines. nl_rh order 1 rh_sdate,
//          2 rh_rcode; nl_rd order 1 rd_rcode+rd_line, 2 rd_ncode+rd_rcode.
//
// Rules (kept by src/nominal; tests/support/ledger_check.h checks 2 and 4):
//   1. Every record outside nl_ac names an account by ac_ncode; ac_accno lives only in
//      nl_ac, so changing an account's visible code rewrites nothing else.
//   2. The legs of one double entry share one th_post and their live legs sum to zero
//      in home currency. The engine enforces it: a group is written in one transaction
//      and commits only when it balances (PostingGroup, nl_proc.h).
//   3. A leg's account, date, amounts and group never change in place; a change deletes
//      the whole group (soft: th_dlwho set, the leg stays and counts nowhere) and posts
//      anew. Later writes touch only the deletion stamp and log, the edit stamp, the
//      reconciliation mark th_rwho, th_taxrep, the notes, and the year and period
//      during a balance rebuild.
//   4. nl_ap holds, for every account, year and period, the count and sums of the live
//      legs filed there (cash accounts also the sums in the account's own currency);
//      ac_cshbal / ac_ccshbal of a cash account are the sums over its live legs that
//      have a year. Totals change only by adding under the transaction that writes the
//      leg, never by writing a value read earlier.
//   5. th_year / th_period name the period that held th_tdate when the leg was posted;
//      a date in no period is filed under period " 1" of the current year app_year.
//   6. The periods of a year are numbered 1 upward without gaps and follow each other
//      day by day, and no two periods overlap (nl_create_periods refuses overlaps), so
//      order 1 of nl_pd is date order.
//   7. Balances are read from nl_ap only. Types 1 and 3 read debit minus credit, the
//      others credit minus debit.
//   8. Posting-group codes above 90,000,000 are set by hand; the counter repair takes
//      the highest group at or below it.
#pragma once

#include "data/settings_slots.h"

namespace acc::nominal {

// Source codes th_source (3 characters; what th_tcode then holds).
namespace source {
inline constexpr const char* journal = "JN ";        // journals, cash opening balances, tax adjustments, repairs; blank
inline constexpr const char* single_entry = "JNS";   // single-entry journals ("SINGLE ENTRY: " before the text); blank
inline constexpr const char* paypal = "JNP";         // imported PayPal journals; the journal number
inline constexpr const char* import = "IMP";         // general import; as the import sets it
inline constexpr const char* recurring = "RJ ";      // recurring journals; rh_rcode
inline constexpr const char* standing = "SJ ";       // standing journals; the journal code
inline constexpr const char* asset = "ASR";          // asset depreciation; the asset code
inline constexpr const char* payroll = "PR ";
inline constexpr const char* point_of_sale = "POS";
inline constexpr const char* workshop = "WS ";
// Sales, purchase and stock legs use the company's own codes: app_sl_code ("SL " or
// "AR ": sl_th th_tcode), the purchase code ("PL " or "AP ": pl_th th_tcode) and the
// stock code ("STK" or "INV": the movement reference).
}  // namespace source

// Account types ac_type (0 while not yet chosen).
enum AccountType : int { expense = 1, income = 2, asset = 3, liability = 4, equity = 5 };
// True for the types whose balance reads debit minus credit.
inline constexpr bool debit_balance(int type) { return type == expense || type == asset; }

// Settings slots of ac_st read by the nominal core.
// (named in data/settings_slots.h)
namespace slot {
inline constexpr int next_leg = data::counter::nl_posting;         // counter of th_ntran
inline constexpr auto auto_periods = data::ac_st::nl_auto_periods;  // 1 = periods are created on demand while posting
inline constexpr int next_recurring = data::counter::nl_recurring;  // counter of rh_rcode
inline constexpr auto periods_in_year = data::ac_st::nl_periods_in_year;
inline constexpr int next_account = data::counter::nl_account;     // counter of ac_ncode
inline constexpr int next_group = data::counter::nl_group;         // counter of th_post
inline constexpr auto period_type = data::ac_st::nl_period_type;    // 1 to 6 (PeriodType)
inline constexpr auto opening_balances = data::ac_st::nl_opening_balances;
inline constexpr auto allow_edit = data::ac_st::nl_allow_edit;
inline constexpr auto allow_delete = data::ac_st::nl_allow_delete;
inline constexpr auto suspense = data::ac_st::nl_suspense;
inline constexpr auto tran_desc_parts = data::ac_st::nl_tran_desc_parts;
}  // namespace slot

// Period types of slot 108.
enum PeriodType : int { weekly = 1, calendar_month = 2, weeks_445 = 3, quarterly = 4, custom = 5, no_periods = 6 };

// Amounts a leg may carry in either column.
inline constexpr long long max_leg_amount = 999'999'999'999LL;
inline constexpr long long min_leg_amount = -99'999'999'999LL;

}  // namespace acc::nominal
