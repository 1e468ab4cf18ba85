// What the other areas may call of the fixed asset register: the asset record `nl_ar`
// (its values, create, update with its edit history, delete), the depreciation journal
// that charges one asset and posts the charge, the run over every asset and the register
// report. The windows are in windows/ (library acc_assets_windows, windows/asset_windows.h).
//
// Records:
//   nl_ar  one per fixed asset. Order 1 ar_dept+ar_acode (the list by department),
//          2 ar_acode (look-up; the counter's clash check), 3 ar_atype+DTOS(ar_pdate)
//          (the report by type). Codes come from counter slot 105. Accounts, suppliers
//          and customers are held by their internal codes.
//   ac_cd  type "A": the asset types (cd_ncode1 asset account, cd_ncode2 depreciation
//          expense, cd_ncode3 accumulated depreciation, cd_rate rate, cd_value method).
//
// Only the asset details window (through the record operations below) and the
// depreciation journal write nl_ar. A charge is two legs of one posting group with
// source "ASR" and the asset code as reference, and the asset's figures are written in
// the same transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::assets {

using frame::Book;

// Depreciation methods ar_dtype / cd_value.
enum Method : int { straight_line = 1, reducing_balance = 2, sum_of_digits = 3 };
// "Straight Line", "Reducing Balance", "Sum of Digits"; "" for any other number.
std::string method_name(int method);

// The picture of amounts in lists, reports and the edit history.
inline constexpr const char* amount_picture = "999,999,999,999,999.99";

// The values the asset details window writes (everything but the code, the stamps, the
// history and ar_ldate).
struct AssetValues {
    std::string desc = {}, dept = {}, atype = {};
    int dtype = straight_line;
    Decimal dep = {}, scrap = {}, cost = {}, sold = {}, dtpd = {}, dytd = {}, dtot = {};
    Date pdate = {}, sdate = {};
    std::string ncode2 = {}, ncode3 = {};               // internal nominal numbers
    std::string pncode = {}, ptcode = {}, pnote = {};   // supplier, its invoice, the "Purchased From" text
    std::string sncode = {}, stcode = {}, snote = {};   // customer, its invoice, the "Sold To" text
    std::string notes = {};
};

// The values of the current record of `ar`.
AssetValues asset_values(const db::Cursor& ar);

// Appends a new asset with the next code of counter slot 105, the creation stamp and an
// empty history; returns the code (8 characters). `nl_ar` is positioned on it.
std::string asset_create(const Book& c, const AssetValues& v);

// The edit-history lines (each ended by CR LF) of changing `was` to `now`, stamped with
// the session's date (two-digit year), time HH:MM and user: method, rate, scrap, cost
// and the three figures, in that order; nothing for changes of other fields.
std::string asset_history_lines(const Book& c, const AssetValues& was, const AssetValues& now);

// Writes the values over the current record of `ar` (which the caller holds locked),
// with the update stamp and the history lines of what changed appended.
void asset_update(const Book& c, db::Cursor& ar, const AssetValues& v);

// Removes the asset's attached images and marks the current record of `ar` deleted.
// Its depreciation postings and linked documents stay.
void asset_delete(const Book& c, db::Cursor& ar);

// ---- Depreciation.

// Charges the depreciation of the current record of `nl_ar` (open in the caller's data
// session with `ac_st`) up to `denddate` (none or blank: the end of the current
// period), posts it and keeps the asset's figures, all in one transaction. Returns the
// amount charged (0 when nothing was due). Refused, with nothing written and the reason
// as the text to tell the user, when another user or window holds the asset, when the
// asset has no purchase date, when a sum-of-digits life is below 1 year, or when the
// posting engine refuses the charge.
frame::Result<Decimal> nl_depreciation_journal(const Book& c, std::optional<Date> denddate = std::nullopt);

// What a run over the assets did.
struct DepreciationRun {
    int charged = 0;                   // assets charged an amount
    std::vector<std::string> refused;  // one reason per asset not charged (held, undated ...)
};
// Runs the depreciation journal for every asset in code order up to `denddate` and
// tells the user each refusal through `warning` once the run is over.
DepreciationRun nl_depreciation_run(const Book& c, std::optional<Date> denddate = std::nullopt);

// ---- The register report.

// One asset of the register: its cost, the live "ASR" debits posted before the year and
// in it, and its book value.
struct AssetRegisterRow {
    std::string acode, desc, atype;
    Date pdate, sdate;
    Decimal cost, before, in_year, book;
};
// The register for financial year `cyear` (4 characters, as th_year holds it), one
// department or all (empty), one asset type or all (empty), in asset type and purchase
// date order; a sold asset whose cost was written off before the year is left out.
std::vector<AssetRegisterRow> asset_register_rows(const Book& c, const std::string& cyear, const std::string& cdept,
                                                 const std::string& ctype);

// The description of the general code `code` of kind `letter` ("D" department, "A" asset
// type) in ac_cd, or nothing when there is no such code.
std::optional<std::string> general_code_description(db::Cursor& cd, const std::string& code, char letter);

}  // namespace acc::assets
