#include "sales/reports/ec_intrastat.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "stock/sc_proc.h"

namespace acc::sales {

namespace {

std::string field_text(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }
void add_to(Decimal& to, const Decimal& v) { to = (to + v).round(2); }

struct Analysis {
    bool goods = false;
    std::string cncode;  // cd_ncode2, trimmed
};

struct Tran {
    std::string tcode, acode;
    int type = 0;
};

struct Pending {
    EcLine line;
    std::string scode;  // the stock item, trimmed; blank when none
};

}  // namespace

frame::Result<EcTotals> ec_intrastat(const Book& b, const EcAsk& ask, EcSink& sink, PageRows pages) {
    EcTotals out;
    if (ask.from.blank() || ask.to.blank() || ask.from > ask.to) return out;
    const bool sales = ask.ledger == MarkedLedger::sales;

    // The member countries and the analysis codes, read once.
    std::unordered_map<std::string, bool> member;
    std::unordered_map<std::string, Analysis> analysis;
    {
        frame::TableVisit cd(b, "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        // Only the fields wanted, as stored: no record is made of each code.
        static const std::vector<std::string_view> member_fields = {data::ac_cd::cd_code, data::ac_cd::cd_ncode1};
        cd->scan_range_stored("U", "U", member_fields, {}, [&](const db::Cursor::StoredRow& r) {
            member[std::string(text::trim_view(r.text(0)))] = text::trim_view(r.text(1)).starts_with("Y");
            return true;
        });
        static const std::vector<std::string_view> code_fields = {data::ac_cd::cd_code, data::ac_cd::cd_rate1,
                                                                  data::ac_cd::cd_ncode2};
        const std::string kind = sales ? "S" : "R";
        cd->scan_range_stored(kind, kind, code_fields, {}, [&](const db::Cursor::StoredRow& r) {
            analysis[std::string(text::trim_view(r.text(0)))] = {r.number(1) == Decimal(1),
                                                                std::string(text::trim_view(r.text(2)))};
            return true;
        });
    }

    frame::TableVisit th(b, sales ? "sl_th" : "pl_th");
    frame::TableVisit td(b, sales ? "sl_td" : "pl_td");
    frame::TableVisit ac(b, sales ? "sl_ac" : "pl_ac");
    th->set_order(sales ? data::sl_th::by_date_type_ref : data::pl_th::by_date_type_ref);
    td->set_order(sales ? data::sl_td::by_line : data::pl_td::by_tran_line);
    ac->set_order(sales ? data::sl_ac::by_code : data::pl_ac::by_code);

    // The run's reads in one snapshot, not one each.
    db::SharedRead reads(th->database());
    std::unordered_map<std::string, std::optional<std::string>> countries;  // account: its country, none when missing
    std::unordered_map<std::string, std::pair<std::string, Decimal>> items;  // item: commodity code, weight
    std::vector<Tran> trans;
    std::vector<EcLine> page;
    size_t read_total = 0;  // transactions whose lines are made
    std::string code;  // a code field's text, its room reused from row to row

    // The purchase lines keep no commodity code of their own.
    const std::vector<std::string_view> line_fields =
        sales ? std::vector<std::string_view>{"td_sanal", "td_scode", "td_value", "td_qty", "td_desc", "td_cncode"}
              : std::vector<std::string_view>{"td_sanal", "td_scode", "td_value", "td_qty", "td_desc"};
    static const std::vector<std::string_view> item_fields = {data::sc_st::st_cncode, data::sc_st::st_weight};
    // The lines of the transactions read so far, made onto the page.
    auto make_lines = [&] {
        // The accounts' countries of the transactions.
        std::vector<std::string> wanted;
        for (const Tran& t : trans)
            if (!countries.count(t.acode)) wanted.push_back(t.acode);
        std::sort(wanted.begin(), wanted.end());
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
        if (!wanted.empty()) {
            static const std::vector<std::string_view> af = {"ac_acode", "ac_country"};
            ac->read_keys_stored(wanted, af, [&](const db::Cursor::StoredRow& v) {
                v.text_into(0, code);
                v.text_into(1, countries[text::pad_right(code, 8)].emplace());
                return true;
            });
            for (const std::string& k : wanted) countries.try_emplace(k, std::nullopt);
        }
        // The counted lines of the page's transactions in member countries.
        std::vector<Pending> pending;
        for (const Tran& t : trans) {
            const std::optional<std::string>& country = countries.at(t.acode);
            if (!country) continue;
            const auto m = member.find(text::trim(*country));
            if (m == member.end() || !m->second) continue;
            td->scan_range_stored(t.tcode, t.tcode, line_fields, {}, [&](const db::Cursor::StoredRow& v) {
                v.text_into(0, code);
                const auto a = analysis.find(text::trim(code));
                if (a == analysis.end()) return true;
                if (!a->second.goods && (!sales || ask.ec_area)) return true;
                Pending p;
                p.line.cncode = a->second.cncode;
                if (p.line.cncode.empty() && sales) {
                    v.text_into(5, code);
                    p.line.cncode = text::trim(code);
                }
                v.text_into(1, code);
                p.scode = text::trim(code);
                p.line.value = v.number(2);
                p.line.qty = v.number(3);
                v.text_into(4, p.line.desc);
                p.line.country = *country;
                p.line.nature = sales && ask.india ? (t.type == 1 ? "In" : "Cr") : (t.type == 1 ? "10" : "16");
                pending.push_back(std::move(p));
                return true;
            });
        }
        // Their stock items, through the stock engine's read.
        std::vector<std::string> scodes;
        for (const Pending& p : pending)
            if (!p.scode.empty() && !items.count(p.scode)) scodes.push_back(p.scode);
        std::sort(scodes.begin(), scodes.end());
        scodes.erase(std::unique(scodes.begin(), scodes.end()), scodes.end());
        if (!scodes.empty())
            stock::sc_read_items(b, scodes, item_fields, [&](const std::vector<Value>& v) {
                items[text::trim(field_text(v[0]))] = {text::trim(field_text(v[1])), v[2].number()};
            });
        for (Pending& p : pending) {
            if (const auto it = items.find(p.scode); it != items.end()) {
                if (!it->second.first.empty()) p.line.cncode = it->second.first;
                p.line.mass = (it->second.second * p.line.qty).round(2).abs();
            }
            add_to(out.value, p.line.value);
            add_to(out.mass, p.line.mass);
            add_to(out.units, p.line.qty);
            ++out.lines;
            page.push_back(std::move(p.line));
        }
        read_total += trans.size();
        trans.clear();
    };
    const auto hand_over = [&] {
        if (!page.empty()) sink.lines(page);
        page.clear();
        pages.grow();
    };
    // The transactions read before their lines are made: as many as the lines the page
    // still wants at the rate lines have come from transactions so far (an eighth more, so
    // that a page mostly needs no second read), twice as many as before while none has;
    // never more than `most_held` at once.
    constexpr size_t most_held = 4096;
    size_t batch = pages.rows;
    const auto next_batch = [&] {
        if (out.lines == 0) return std::min(batch * 2, most_held);
        const size_t wanted = pages.rows - std::min(page.size(), pages.rows);
        const size_t lines = static_cast<size_t>(out.lines);
        const size_t at_rate = (wanted * read_total + lines - 1) / lines;
        return std::clamp<size_t>(at_rate + at_rate / 8, 1, most_held);
    };

    static const std::vector<std::string_view> tran_fields = {"th_tcode", "th_acode", "th_hist", "th_type"};
    const std::vector<db::FieldTest> where = {{"th_type", db::FieldTest::between, Value(Decimal(1)), Value(Decimal(3))}};
    th->scan_range_stored(ask.from.dtos(), ask.to.dtos(), tran_fields, where, [&](const db::Cursor::StoredRow& v) {
        const std::string_view hist = text::trim_view(v.text(2));
        if (hist != "C" && hist != "H") return true;
        if (trans.empty()) trans.reserve(batch);  // the batch's room taken at once
        Tran& t = trans.emplace_back();
        v.text_into(0, t.tcode);
        v.text_into(1, t.acode);
        t.acode = text::pad_right(t.acode, 8);
        t.type = static_cast<int>(v.value(3).integer());
        if (trans.size() < batch) return true;
        make_lines();
        if (page.size() >= pages.rows) hand_over();
        batch = next_batch();
        return true;
    });
    make_lines();
    hand_over();
    return out;
}

}  // namespace acc::sales
