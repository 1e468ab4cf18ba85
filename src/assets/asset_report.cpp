// The asset register report for one financial year, grouped by asset type, with each
// asset's cost, the depreciation posted before the year and in it, and its book value,
// the depreciation read from the "ASR" postings (not the figures kept in the asset);
// its selection window is in windows/nl_asset_report.cpp.
#include "assets/nl_assets.h"

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/session.h"

#include "frame/report/report_run.h"
#include "nominal/nl_records.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::assets {

namespace ac_cd = data::ac_cd;
namespace nl_ar = data::nl_ar;
namespace nl_th = data::nl_th;

namespace {

constexpr const char* money = amount_picture;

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

void nl_asset_register_report(Ctx c, const std::string& cyear, const std::string& cdept, const std::string& ctype) {
    frame::Session& s = c.app;
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    tables.open("nl_ac");
    db::Cursor& th = tables.open("nl_th");
    db::Cursor& ar = tables.open("nl_ar");
    tables.open("ac_st");
    const std::string year = text::left(text::pad_right(cyear, 4), 4);
    const std::string dept = text::upper(text::trim(cdept)), type = text::upper(text::trim(ctype));
    const std::string previous = std::to_string(std::atoi(year.c_str()) - 1);
    frame::ReportPageState p{.m_end_line = frame::report_end_line(c, true)};

    auto header = [&] {
        const DateTime now = s.now();
        frame::report_line(s, "H", 0, 0, Value(s.company().app_company));
        frame::report_line(s, "H", 0, 70, Value("ASSET REGISTER"));
        frame::report_line(s, "H", 0, 119, Value("Date " + frame::report_format(s, Value(now.date()), "")));
        frame::report_line(s, "H", 0, 136, Value("Time " + now.time_text().substr(0, 5)));
        frame::report_line(s, "H", 0, 150, Value("Page" + text::pad_left(std::to_string(p.m_page), 3)));
        frame::report_line(s, "H", 2, 0, Value("Financial year: " + year));
        if (!dept.empty()) {
            frame::report_line(s, "H", 2, 40, Value("Department: " + dept));
            if (auto name = general_code_description(cd, dept, 'D')) frame::report_line(s, "H", 2, 60, Value("(" + *name + ")"));
        }
        if (!type.empty()) {
            frame::report_line(s, "H", 2, 80, Value("Asset Type: " + type));
            if (auto name = general_code_description(cd, type, 'A')) frame::report_line(s, "H", 2, 100, Value("(" + *name + ")"));
        }
        const std::pair<int, std::pair<std::string, const char*>> heads[] = {
            {0, {"Asset", "A"}},
            {9, {"Description", "B"}},
            {49, {"Purchased", "C"}},
            {59, {"Sold", "D"}},
            {69, {text::pad_left("Cost", 22), "E"}},
            {91, {text::pad_left("Depn as at " + previous, 22), "F"}},
            {113, {text::pad_left("Depn for Year", 22), "G"}},
            {135, {text::pad_left("Book Value", 22), "H"}},
        };
        for (const auto& [col, h] : heads) frame::report_line(s, "H", 4, col, Value(h.first), "", h.second);
        p.m_line = 5;
        ++p.m_page;
    };

    frame::report_start(s, "Asset Register");
    header();
    ar.set_order(nl_ar::by_type_purchase_date);
    std::string last_type;
    bool first = true;
    ar.scan(type.empty() ? std::string() : text::pad_right(type, 8), [&](db::Cursor& r) {
        if (!dept.empty() && text::trim(r.text(nl_ar::ar_dept)) != dept) return true;
        const std::string atype = r.text(nl_ar::ar_atype);
        if (type.empty() && (first || atype != last_type)) {
            if (p.m_line + 3 > p.m_end_line) header();
            ++p.m_line;
            frame::report_line(s, "D", p.m_line, 9, Value("ASSET TYPE: " + atype));
            if (auto name = general_code_description(cd, atype, 'A')) frame::report_line(s, "D", p.m_line, 30, Value("(" + *name + ")"));
            ++p.m_line;
        }
        first = false;
        last_type = atype;
        const Decimal cost = r.number(nl_ar::ar_cost).round(2);
        const Depreciation dep = posted(th, r.text(nl_ar::ar_acode), year);
        // A sold asset whose cost was written off before the year is left out.
        if (!r.date(nl_ar::ar_sdate).blank() && (cost - dep.before).is_zero()) return true;
        const Decimal book = (cost - (dep.before + dep.in_year)).round(2);
        frame::report_line(s, "D", p.m_line, 0, Value(text::trim(r.text(nl_ar::ar_acode))), "", "A");
        frame::report_line(s, "D", p.m_line, 9, Value(r.text(nl_ar::ar_desc)), "", "B");
        frame::report_line(s, "D", p.m_line, 49, Value(r.date(nl_ar::ar_pdate)), "", "C");
        frame::report_line(s, "D", p.m_line, 59, Value(r.date(nl_ar::ar_sdate)), "", "D");
        frame::report_line(s, "D", p.m_line, 69, Value(cost), money, "E");
        frame::report_line(s, "D", p.m_line, 91, Value(dep.before), money, "F");
        frame::report_line(s, "D", p.m_line, 113, Value(dep.in_year), money, "G");
        frame::report_line(s, "D", p.m_line, 135, Value(book), money, "H");
        if (++p.m_line > p.m_end_line) header();
        return true;
    });
    if (p.m_line + 5 > p.m_end_line) header();
    ++p.m_line;
    frame::report_line(s, "H", p.m_line++, 0,
                       Value("Depreciation figures quoted above are taken from journal postings.  If any postings have "
                             "been deleted"));
    frame::report_line(s, "H", p.m_line++, 0,
                       Value("or edited, the figures could differ from the depreciation calculation as shown in the "
                             "asset details."));
    ++p.m_line;
    frame::report_center(s, p.m_line, "***  end of Asset Register report  ***", 157);
    frame::report_end(c);
}

}  // namespace acc::assets
