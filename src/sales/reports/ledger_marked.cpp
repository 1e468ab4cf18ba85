#include "sales/reports/ledger_marked.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::sales {

namespace {

std::string field_text(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }

enum Field { f_tcode, f_acode, f_tdate, f_dldate, f_eddate, f_type, f_ref, f_desc, f_value, f_tax };

}  // namespace

LegBalance leg_balance(const nominal::GroupLegs& legs, const Decimal& value) {
    if (legs.debit != legs.credit) return LegBalance::unbalanced;
    if (legs.debit != value.abs()) return LegBalance::off_transaction;
    return LegBalance::balanced;
}

frame::Result<int64_t> ledger_marked(const Book& b, const MarkedAsk& ask, MarkedTranSink& sink, PageRows pages) {
    int64_t listed = 0;
    if (ask.from.blank() || ask.to.blank() || ask.from > ask.to) return listed;
    const bool sales = ask.ledger == MarkedLedger::sales;
    // The ledger's source code; the purchase documents and adjustments post under the
    // nominal ledger's own purchase source, so a transaction not found under the first is
    // sought under the second.
    const std::string source = text::pad_right(sales ? b.company().app_sl_code : b.company().app_pl_code, 3);
    const std::string other = sales ? nominal::nl_sales_source(b.company()) : nominal::nl_purchase_source(b.company());
    frame::TableVisit th(b, sales ? "sl_th" : "pl_th");
    frame::TableVisit ac(b, sales ? "sl_ac" : "pl_ac");
    ac->set_order(sales ? data::sl_ac::by_code : data::pl_ac::by_code);
    // Both ledgers keep an order by status and date: the deleted list reads only the
    // transactions of status "D", a day at a time, and puts each day's in the order of
    // date, type and reference. The purchase edited list takes every status, so it reads
    // that order and tests the stamp of each.
    const bool by_status = sales || !ask.edited;
    th->set_order(sales       ? data::sl_th::by_history_date
                  : by_status ? data::pl_th::by_history_date
                              : data::pl_th::by_date_type_ref);
    std::optional<nominal::GroupLegReader> legs;
    if (ask.legs) legs.emplace(b);
    // The run's reads (transactions, accounts, legs) in one snapshot, not one each.
    db::SharedRead reads(th->database());

    // Deleted: status "D", which the order by status reads alone. Edited: the stamp, and
    // in the sales ledger status "D" too.
    std::vector<db::FieldTest> where;
    if (ask.edited) where.push_back({"th_edwho", db::FieldTest::not_blank});
    static const std::vector<std::string_view> fields = {"th_tcode", "th_acode", "th_tdate", "th_dldate", "th_eddate",
                                                         "th_type",  "th_ref",   "th_desc",  "th_value",  "th_tax"};
    std::unordered_map<std::string, std::string> accounts;  // internal code: visible code
    std::vector<MarkedTran> page;
    std::vector<std::string> acodes;
    auto flush = [&] {
        std::vector<std::string> wanted;
        for (const std::string& k : acodes)
            if (!accounts.count(k)) wanted.push_back(k);
        std::sort(wanted.begin(), wanted.end());
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
        if (!wanted.empty()) {
            static const std::vector<std::string_view> af = {"ac_acode", "ac_accno"};
            ac->read_keys_fields(wanted, af, [&](int64_t, const std::vector<Value>& v) {
                accounts.try_emplace(text::pad_right(field_text(v[0]), 8), field_text(v[1]));
                return true;
            });
            for (const std::string& k : wanted) accounts.try_emplace(k, marked_account_missing);
        }
        for (size_t i = 0; i < page.size(); ++i) page[i].accno = accounts.at(acodes[i]);
        if (legs && !by_status) {
            // The purchase edited list (every status, read in date order) reads each
            // transaction's legs on its own: there the page's few reads cost more than a
            // seek per transaction.
            for (MarkedTran& t : page) {
                t.legs = legs->read(source, t.tcode);
                if (!t.legs.found && other != source) t.legs = legs->read(other, t.tcode);
                t.balance = t.legs.found ? leg_balance(t.legs, t.value) : LegBalance::balanced;
            }
        } else if (legs) {
            // The page's legs in a few reads: under the ledger's source, then the codes
            // not found there under the other.
            std::vector<std::string> tcodes;
            tcodes.reserve(page.size());
            for (const MarkedTran& t : page) tcodes.push_back(t.tcode);
            std::vector<nominal::GroupLegs> read = legs->read_each(source, tcodes);
            std::vector<size_t> again;
            for (size_t i = 0; i < page.size(); ++i)
                if (!read[i].found && other != source) again.push_back(i);
            if (!again.empty()) {
                std::vector<std::string> codes;
                for (size_t i : again) codes.push_back(page[i].tcode);
                std::vector<nominal::GroupLegs> there = legs->read_each(other, codes);
                for (size_t k = 0; k < again.size(); ++k) read[again[k]] = std::move(there[k]);
            }
            for (size_t i = 0; i < page.size(); ++i) {
                MarkedTran& t = page[i];
                t.legs = std::move(read[i]);
                t.balance = t.legs.found ? leg_balance(t.legs, t.value) : LegBalance::balanced;
            }
        }
        sink.transactions(page);
        listed += static_cast<int64_t>(page.size());
        page.clear();
        acodes.clear();
        pages.grow();
    };
    // A day's transactions read by status, until they are put in order.
    struct Held {
        std::string key;  // the date-type-reference order's key after the date
        int64_t recno = 0;
        MarkedTran t;
        std::string acode;
    };
    std::vector<Held> day;
    const auto release = [&] {
        std::sort(day.begin(), day.end(), [](const Held& a, const Held& b) {
            return a.key != b.key ? a.key < b.key : a.recno < b.recno;
        });
        for (Held& h : day) {
            page.push_back(std::move(h.t));
            acodes.push_back(std::move(h.acode));
            if (page.size() >= pages.rows) flush();
        }
        day.clear();
    };
    const std::string first = by_status ? "D" + ask.from.dtos() : ask.from.dtos();
    const std::string last = by_status ? "D" + ask.to.dtos() : ask.to.dtos();
    std::string ref, acode;  // their room reused from record to record
    th->scan_range_stored(first, last, fields, where, [&](const db::Cursor::StoredRow& v) {
        MarkedTran t;
        v.text_into(f_tcode, t.tcode);
        t.tdate = v.date(f_tdate);
        t.marked = v.date(ask.edited ? f_eddate : f_dldate);
        t.type = static_cast<int>(v.value(f_type).integer());
        v.text_into(f_ref, ref);
        t.ref = text::trim(ref);
        v.text_into(f_desc, t.desc);
        t.value = v.number(f_value);
        t.tax = v.number(f_tax);
        t.net = (t.value - t.tax).round(2);
        v.text_into(f_acode, acode);
        if (by_status) {
            if (!day.empty() && day.front().t.tdate != t.tdate) release();
            Held h;
            // Sales: STR(th_type,2), th_ref at its width (8), th_tcode. Purchase:
            // STR(th_type,2), UPPER(th_ref) at its width (15); equal keys by record.
            h.key = sales ? text::pad_left(std::to_string(t.type), 2) + text::pad_right(ref, 8) + text::pad_right(t.tcode, 8)
                          : text::pad_left(std::to_string(t.type), 2) + text::upper(text::pad_right(ref, 15));
            h.recno = v.recno();
            h.t = std::move(t);
            h.acode = text::pad_right(acode, 8);
            day.push_back(std::move(h));
            return true;
        }
        page.push_back(std::move(t));
        acodes.push_back(text::pad_right(acode, 8));
        if (page.size() >= pages.rows) flush();
        return true;
    });
    release();
    if (!page.empty()) flush();
    return listed;
}

}  // namespace acc::sales
