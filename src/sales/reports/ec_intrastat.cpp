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

// One run of the list: the member countries and analysis codes, then the range's
// transactions in batches, each batch's counted lines made onto the page and the full
// pages handed to the sink.
class IntrastatRun {
public:
    IntrastatRun(const Book& b, const EcAsk& ask, EcSink& sink, PageRows pages)
        : b_(b), ask_(ask), sink_(sink), pages_(pages), sales_(ask.ledger == MarkedLedger::sales),
          batch_(pages.rows) {}

    // The member countries and the analysis codes, read once.
    void read_codes() {
        frame::TableVisit cd(b_, "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        // Only the fields wanted, as stored: no record is made of each code.
        static const std::vector<std::string_view> member_fields = {data::ac_cd::cd_code, data::ac_cd::cd_ncode1};
        cd->scan_range_stored("U", "U", member_fields, {}, [&](const db::Cursor::StoredRow& r) {
            member_[std::string(text::trim_view(r.text(0)))] = text::trim_view(r.text(1)).starts_with("Y");
            return true;
        });
        static const std::vector<std::string_view> code_fields = {data::ac_cd::cd_code, data::ac_cd::cd_rate1,
                                                                  data::ac_cd::cd_ncode2};
        const std::string kind = sales_ ? "S" : "R";
        cd->scan_range_stored(kind, kind, code_fields, {}, [&](const db::Cursor::StoredRow& r) {
            analysis_[std::string(text::trim_view(r.text(0)))] = {r.number(1) == Decimal(1),
                                                                 std::string(text::trim_view(r.text(2)))};
            return true;
        });
    }

    // The range's posted transactions, a batch at a time, their lines made onto the page;
    // the list's totals.
    EcTotals walk() {
        frame::TableVisit th(b_, sales_ ? "sl_th" : "pl_th");
        td_.emplace(b_, sales_ ? "sl_td" : "pl_td");
        ac_.emplace(b_, sales_ ? "sl_ac" : "pl_ac");
        th->set_order(sales_ ? data::sl_th::by_date_type_ref : data::pl_th::by_date_type_ref);
        (*td_)->set_order(sales_ ? data::sl_td::by_line : data::pl_td::by_tran_line);
        (*ac_)->set_order(sales_ ? data::sl_ac::by_code : data::pl_ac::by_code);
        // The run's reads in one snapshot, not one each.
        db::SharedRead reads(th->database());
        static const std::vector<std::string_view> tran_fields = {"th_tcode", "th_acode", "th_hist", "th_type"};
        const std::vector<db::FieldTest> where = {
            {"th_type", db::FieldTest::between, Value(Decimal(1)), Value(Decimal(3))}};
        th->scan_range_stored(ask_.from.dtos(), ask_.to.dtos(), tran_fields, where, [&](const db::Cursor::StoredRow& v) {
            const std::string_view hist = text::trim_view(v.text(2));
            if (hist != "C" && hist != "H") return true;
            if (trans_.empty()) trans_.reserve(batch_);  // the batch's room taken at once
            Tran& t = trans_.emplace_back();
            v.text_into(0, t.tcode);
            v.text_into(1, t.acode);
            t.acode = text::pad_right(t.acode, 8);
            t.type = static_cast<int>(v.value(3).integer());
            if (trans_.size() < batch_) return true;
            make_lines();
            if (page_.size() >= pages_.rows) hand_over();
            batch_ = next_batch();
            return true;
        });
        make_lines();
        hand_over();
        return out_;
    }

private:
    // Never more transactions held at once.
    static constexpr size_t most_held = 4096;

    // The lines of the transactions read so far, made onto the page.
    void make_lines() {
        read_countries();
        std::vector<Pending> pending = counted_lines();
        read_items(pending);
        for (Pending& p : pending) {
            if (const auto it = items_.find(p.scode); it != items_.end()) {
                if (!it->second.first.empty()) p.line.cncode = it->second.first;
                p.line.mass = (it->second.second * p.line.qty).round(2).abs();
            }
            add_to(out_.value, p.line.value);
            add_to(out_.mass, p.line.mass);
            add_to(out_.units, p.line.qty);
            ++out_.lines;
            page_.push_back(std::move(p.line));
        }
        read_total_ += trans_.size();
        trans_.clear();
    }

    // The countries of the batch's accounts not met before (none for an account missing).
    void read_countries() {
        std::vector<std::string> wanted;
        for (const Tran& t : trans_)
            if (!countries_.count(t.acode)) wanted.push_back(t.acode);
        std::sort(wanted.begin(), wanted.end());
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
        if (wanted.empty()) return;
        static const std::vector<std::string_view> af = {"ac_acode", "ac_country"};
        (*ac_)->read_keys_stored(wanted, af, [&](const db::Cursor::StoredRow& v) {
            v.text_into(0, code_);
            v.text_into(1, countries_[text::pad_right(code_, 8)].emplace());
            return true;
        });
        for (const std::string& k : wanted) countries_.try_emplace(k, std::nullopt);
    }

    // The counted lines of the batch's transactions in member countries.
    std::vector<Pending> counted_lines() {
        // The purchase lines keep no commodity code of their own.
        static const std::vector<std::string_view> sales_fields = {"td_sanal", "td_scode", "td_value",
                                                                   "td_qty",   "td_desc",  "td_cncode"};
        static const std::vector<std::string_view> purchase_fields = {"td_sanal", "td_scode", "td_value", "td_qty",
                                                                      "td_desc"};
        const std::vector<std::string_view>& line_fields = sales_ ? sales_fields : purchase_fields;
        std::vector<Pending> pending;
        for (const Tran& t : trans_) {
            const std::optional<std::string>& country = countries_.at(t.acode);
            if (!country) continue;
            const auto m = member_.find(text::trim(*country));
            if (m == member_.end() || !m->second) continue;
            (*td_)->scan_range_stored(t.tcode, t.tcode, line_fields, {}, [&](const db::Cursor::StoredRow& v) {
                v.text_into(0, code_);
                const auto a = analysis_.find(text::trim(code_));
                if (a == analysis_.end()) return true;
                if (!a->second.goods && (!sales_ || ask_.ec_area)) return true;
                Pending p;
                p.line.cncode = a->second.cncode;
                if (p.line.cncode.empty() && sales_) {
                    v.text_into(5, code_);
                    p.line.cncode = text::trim(code_);
                }
                v.text_into(1, code_);
                p.scode = text::trim(code_);
                p.line.value = v.number(2);
                p.line.qty = v.number(3);
                v.text_into(4, p.line.desc);
                p.line.country = *country;
                p.line.nature = sales_ && ask_.india ? (t.type == 1 ? "In" : "Cr") : (t.type == 1 ? "10" : "16");
                pending.push_back(std::move(p));
                return true;
            });
        }
        return pending;
    }

    // The stock items of the lines not met before, through the stock engine's read.
    void read_items(const std::vector<Pending>& pending) {
        static const std::vector<std::string_view> item_fields = {data::sc_st::st_cncode, data::sc_st::st_weight};
        std::vector<std::string> scodes;
        for (const Pending& p : pending)
            if (!p.scode.empty() && !items_.count(p.scode)) scodes.push_back(p.scode);
        std::sort(scodes.begin(), scodes.end());
        scodes.erase(std::unique(scodes.begin(), scodes.end()), scodes.end());
        if (scodes.empty()) return;
        stock::sc_read_items(b_, scodes, item_fields, [&](const std::vector<Value>& v) {
            items_[text::trim(field_text(v[0]))] = {text::trim(field_text(v[1])), v[2].number()};
        });
    }

    void hand_over() {
        if (!page_.empty()) sink_.lines(page_);
        page_.clear();
        pages_.grow();
    }

    // The transactions read before their lines are made: as many as the lines the page
    // still wants at the rate lines have come from transactions so far (an eighth more, so
    // that a page mostly needs no second read), twice as many as before while none has;
    // never more than `most_held` at once.
    size_t next_batch() const {
        if (out_.lines == 0) return std::min(batch_ * 2, most_held);
        const size_t wanted = pages_.rows - std::min(page_.size(), pages_.rows);
        const size_t lines = static_cast<size_t>(out_.lines);
        const size_t at_rate = (wanted * read_total_ + lines - 1) / lines;
        return std::clamp<size_t>(at_rate + at_rate / 8, 1, most_held);
    }

    const Book& b_;
    const EcAsk& ask_;
    EcSink& sink_;
    PageRows pages_;
    const bool sales_;
    EcTotals out_;
    std::unordered_map<std::string, bool> member_;
    std::unordered_map<std::string, Analysis> analysis_;
    std::optional<frame::TableVisit> td_, ac_;
    std::unordered_map<std::string, std::optional<std::string>> countries_;  // account: its country, none when missing
    std::unordered_map<std::string, std::pair<std::string, Decimal>> items_;  // item: commodity code, weight
    std::vector<Tran> trans_;
    std::vector<EcLine> page_;
    size_t batch_;
    size_t read_total_ = 0;  // transactions whose lines are made
    std::string code_;       // a code field's text, its room reused from row to row
};

}  // namespace

frame::Result<EcTotals> ec_intrastat(const Book& b, const EcAsk& ask, EcSink& sink, PageRows pages) {
    if (ask.from.blank() || ask.to.blank() || ask.from > ask.to) return EcTotals{};
    IntrastatRun run(b, ask, sink, pages);
    run.read_codes();
    return run.walk();
}

}  // namespace acc::sales
