// The fixed asset record nl_ar: its values, the creation of a new asset under the next
// code of counter slot 105, the update with its edit-history lines, and the deletion.
#include "frame/procs/attachments.h"
#include "data/tables_nl.h"
#include "frame/procs/codes.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "assets/nl_assets.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::assets {

namespace nl_ar = data::nl_ar;

// A number outside the three methods gives an empty name, which then shows as a gap in a history
// line.
std::string method_name(int method) {
    switch (method) {
        case straight_line: return "Straight Line";
        case reducing_balance: return "Reducing Balance";
        case sum_of_digits: return "Sum of Digits";
    }
    return {};
}

// Reads the current record of ar without moving it. Description, department and type are trimmed,
// while the codes and notes are taken as stored. asset_update uses the result as the old side of
// its comparison.
AssetValues asset_values(const db::Cursor& ar) {
    AssetValues v;
    v.desc = ar.trimmed(nl_ar::ar_desc);
    v.dept = ar.trimmed(nl_ar::ar_dept);
    v.atype = ar.trimmed(nl_ar::ar_atype);
    v.dtype = static_cast<int>(ar.integer(nl_ar::ar_dtype));
    v.dep = ar.number(nl_ar::ar_dep);
    v.scrap = ar.number(nl_ar::ar_scrap);
    v.cost = ar.number(nl_ar::ar_cost);
    v.sold = ar.number(nl_ar::ar_sold);
    v.dtpd = ar.number(nl_ar::ar_dtpd);
    v.dytd = ar.number(nl_ar::ar_dytd);
    v.dtot = ar.number(nl_ar::ar_dtot);
    v.pdate = ar.date(nl_ar::ar_pdate);
    v.sdate = ar.date(nl_ar::ar_sdate);
    v.ncode2 = ar.text(nl_ar::ar_ncode2);
    v.ncode3 = ar.text(nl_ar::ar_ncode3);
    v.pncode = ar.text(nl_ar::ar_pncode);
    v.ptcode = ar.text(nl_ar::ar_ptcode);
    v.pnote = ar.text(nl_ar::ar_pnote);
    v.sncode = ar.text(nl_ar::ar_sncode);
    v.stcode = ar.text(nl_ar::ar_stcode);
    v.snote = ar.text(nl_ar::ar_snote);
    v.notes = ar.text(nl_ar::ar_notes);
    return v;
}

namespace {

// Shared by asset_create and asset_update, so both store a value in the same form: department and
// type in upper case, amounts and rate at two decimals. The asset code, the creation and update
// stamps and the history are left out, and each caller adds its own.
std::vector<db::Assignment> assignments(const AssetValues& v) {
    return {{nl_ar::ar_desc, Value(v.desc)},       {nl_ar::ar_dept, Value(text::upper(v.dept))},
            {nl_ar::ar_atype, Value(text::upper(v.atype))}, {nl_ar::ar_dtype, Value(Decimal(v.dtype))},
            {nl_ar::ar_dep, Value(v.dep.round(2))},  {nl_ar::ar_scrap, Value(v.scrap.round(2))},
            {nl_ar::ar_cost, Value(v.cost.round(2))}, {nl_ar::ar_sold, Value(v.sold.round(2))},
            {nl_ar::ar_dtpd, Value(v.dtpd.round(2))}, {nl_ar::ar_dytd, Value(v.dytd.round(2))},
            {nl_ar::ar_dtot, Value(v.dtot.round(2))}, {nl_ar::ar_pdate, Value(v.pdate)},
            {nl_ar::ar_sdate, Value(v.sdate)},       {nl_ar::ar_ncode2, Value(v.ncode2)},
            {nl_ar::ar_ncode3, Value(v.ncode3)},     {nl_ar::ar_pncode, Value(v.pncode)},
            {nl_ar::ar_ptcode, Value(v.ptcode)},     {nl_ar::ar_pnote, Value(v.pnote)},
            {nl_ar::ar_sncode, Value(v.sncode)},     {nl_ar::ar_stcode, Value(v.stcode)},
            {nl_ar::ar_snote, Value(v.snote)},       {nl_ar::ar_notes, Value(v.notes)}};
}

// The trim removes the blanks the fixed-width picture puts before a short rate, so that the text
// can sit inside a sentence.
std::string rate_text(const frame::NumberFormats& s, const Decimal& d) {
    return text::trim(frame::report_format(s, Value(d), "999.99"));
}

}  // namespace

std::string asset_create(const Book& c, const AssetValues& v) {
    frame::Borrowed tables(c.data);
    tables.open("ac_st");
    db::Cursor& ar = tables.open("nl_ar");
    // The code is drawn before the record exists, so the append writes the asset complete with its
    // key in one step.
    const std::string code = frame::get_new_code(c, frame::counter::nl_asset, nl_ar::by_code, nl_ar::ar_acode);
    std::vector<db::Assignment> values = assignments(v);
    values.push_back({nl_ar::ar_acode, Value(code)});
    values.push_back({nl_ar::ar_cdate, Value(c.now().date())});
    values.push_back({nl_ar::ar_cwho, Value(c.user)});
    // A new asset starts with no history; asset_update adds the lines later.
    values.push_back({nl_ar::ar_hist, Value(std::string())});
    ar.append(values);
    return code;
}

// Returns one line per changed value, each ended by CR LF, or an empty string when none of the
// watched values differ. The watched values are the method, the rate and the five amounts below; a
// new description, date, code or note leaves no line.
std::string asset_history_lines(const Book& c, const AssetValues& was, const AssetValues& now) {
    const frame::NumberFormats& s = c.formats;
    const DateTime at = c.now();
    // Built once, so all lines of one save carry the same date, time and user. The user is padded
    // to six characters to keep the texts aligned, and each text brings its own leading space.
    const std::string stamp = frame::report_format(s, Value(at.date()), "") + " " + at.time_text().substr(0, 5) + " " +
                              text::pad_right(c.user, 6);
    std::string out;
    auto line = [&](const std::string& what) { out += stamp + what + "\r\n"; };
    if (was.dtype != now.dtype)
        line(" changed depreciation type " + method_name(was.dtype) + " to " + method_name(now.dtype));
    if (was.dep != now.dep)
        line(" changed annual rate from " + rate_text(s, was.dep) + "% to " + rate_text(s, now.dep) + "%");
    // The order here is the order of the history lines. A further amount needs just one more entry
    // with its label, old value and new value.
    const std::pair<const char*, std::pair<Decimal, Decimal>> amounts[] = {
        {"scrap value", {was.scrap, now.scrap}},
        {"cost", {was.cost, now.cost}},
        {"depreciation this period", {was.dtpd, now.dtpd}},
        {"depreciation year to date", {was.dytd, now.dytd}},
        {"total depreciation", {was.dtot, now.dtot}},
    };
    for (const auto& [what, pair] : amounts)
        if (pair.first != pair.second)
            line(std::string(" changed ") + what + " from " + frame::money_text(s, pair.first, amount_picture) + " to " +
                 frame::money_text(s, pair.second, amount_picture));
    return out;
}

void asset_update(const Book& c, db::Cursor& ar, const AssetValues& v) {
    // Refreshed first because both the old values and the history below are taken from this
    // record, and the save writes the history back whole.
    ar.refresh();
    // The old values must be read before replace overwrites them. New lines go after the existing
    // text, so the history runs from oldest to newest.
    const std::string history = ar.text(nl_ar::ar_hist) + asset_history_lines(c, asset_values(ar), v);
    std::vector<db::Assignment> values = assignments(v);
    values.push_back({nl_ar::ar_udate, Value(c.now().date())});
    values.push_back({nl_ar::ar_uwho, Value(c.user)});
    values.push_back({nl_ar::ar_hist, Value(history)});
    ar.replace(values);
}

void asset_delete(const Book& c, db::Cursor& ar) {
    // Code and record number are noted while ar still stands on the asset, as the attachment
    // deletion is keyed by the code.
    const std::string code = ar.text(nl_ar::ar_acode);
    const int64_t recno = ar.recno();
    frame::images_delete(c, "A", code);
    // Returns to the noted record before deleting, so that the deletion hits this asset wherever
    // the cursor stands by then. If the record can not be reached, nothing is deleted.
    if (ar.go(recno)) ar.delete_record();
}

}  // namespace acc::assets
