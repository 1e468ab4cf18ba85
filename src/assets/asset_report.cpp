// The rows of the asset register for one financial year: each asset's cost, the
// depreciation posted before the year and in it, and its book value, the depreciation
// read from the "ASR" postings (not the figures kept in the asset). The report is printed
// from them by its window (windows/nl_asset_report.cpp).
#include "assets/nl_assets.h"

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "nominal/nl_records.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::assets {

namespace ac_cd = data::ac_cd;
namespace nl_ar = data::nl_ar;
namespace nl_th = data::nl_th;

namespace {

struct Depreciation {
    Decimal before, in_year;
};

// The live "ASR" debits of an asset, before the year and in it.
Depreciation posted(db::Cursor& th, const std::string& acode, const std::string& year) {
    Depreciation d;
    th.set_order(nl_th::by_source);
    th.scan(std::string(nominal::source::asset) + acode, [&](db::Cursor& r) {
        if (!text::trim(r.text(nl_th::th_dlwho)).empty()) return true;
        const std::string y = r.text(nl_th::th_year);
        if (y == year) d.in_year = (d.in_year + r.number(nl_th::th_debit)).round(2);
        else if (y < year) d.before = (d.before + r.number(nl_th::th_debit)).round(2);
        return true;
    });
    return d;
}

}  // namespace

std::optional<std::string> general_code_description(db::Cursor& cd, const std::string& code, char letter) {
    cd.set_order(ac_cd::by_type_code);
    if (!cd.seek_exact(std::string(1, letter) + text::pad_right(text::trim(code), 8))) return std::nullopt;
    return text::trim(cd.text(ac_cd::cd_desc));
}

std::vector<AssetRegisterRow> asset_register_rows(const Book& c, const std::string& cyear, const std::string& cdept,
                                                 const std::string& ctype) {
    frame::Borrowed tables(c.data);
    db::Cursor& th = tables.open("nl_th");
    db::Cursor& ar = tables.open("nl_ar");
    const std::string year = text::left(text::pad_right(cyear, 4), 4);
    const std::string dept = text::upper(text::trim(cdept)), type = text::upper(text::trim(ctype));
    std::vector<AssetRegisterRow> rows;
    ar.set_order(nl_ar::by_type_purchase_date);
    ar.scan(type.empty() ? std::string() : text::pad_right(type, 8), [&](db::Cursor& r) {
        if (!dept.empty() && text::trim(r.text(nl_ar::ar_dept)) != dept) return true;
        const Decimal cost = r.number(nl_ar::ar_cost).round(2);
        const Depreciation dep = posted(th, r.text(nl_ar::ar_acode), year);
        // A sold asset whose cost was written off before the year is left out.
        if (!r.date(nl_ar::ar_sdate).blank() && (cost - dep.before).is_zero()) return true;
        rows.push_back({r.text(nl_ar::ar_acode), r.text(nl_ar::ar_desc), r.text(nl_ar::ar_atype), r.date(nl_ar::ar_pdate),
                        r.date(nl_ar::ar_sdate), cost, dep.before, dep.in_year,
                        (cost - (dep.before + dep.in_year)).round(2)});
        return true;
    });
    return rows;
}

}  // namespace acc::assets
