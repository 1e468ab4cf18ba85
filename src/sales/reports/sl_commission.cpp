/*
 * Works out the commission of sales representatives over a date range and streams it to a sink.
 * The representatives come first from the employee table, then one pass over the transactions in
 * date order adds each commissioned document to its representative. Only after that pass are the
 * totals known, so output starts then: per representative a header call, pages of either
 * sub-periods or documents, and a closing call. The documents are held in memory in between, and
 * the summary's walk over periods relies on their date order.
 */
#include "sales/reports/sl_commission.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "data/tables_em.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;

// Text of a field; a value of another kind reads as empty.
std::string field_text(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }
// Rounds after each addition, so a total can differ from a sum rounded once: 1.004 added twice
// gives 1.00, then 2.00, where rounding 2.008 at the end would give 2.01.
void add_to(Decimal& to, const Decimal& v) { to = (to + v).round(2); }

// Working state of one representative. `docs` and `acodes` are parallel: entry i of both belongs
// to the same document, so they must grow together.
struct Rep {
    CommissionRep shown;
    std::vector<CommissionDoc> docs;  // in date order
    std::vector<std::string> acodes;  // the documents' customers, for the detail
};

// Totals option 1 falls to the default, no step, which makes the whole range a single period.
frame::PeriodStep step_of(int totals) {
    switch (totals) {
        case 2: return frame::PeriodStep::day;
        case 3: return frame::PeriodStep::week;
        case 4: return frame::PeriodStep::month;
        case 5: return frame::PeriodStep::quarter;
        case 6: return frame::PeriodStep::year;
        default: return frame::PeriodStep::none;
    }
}

// The representatives asked for, in employee id order; nothing found for an id on no employee.
std::optional<std::vector<Rep>> reps_of(const Book& c, const std::string& who) {
    std::vector<Rep> out;
    frame::TableVisit ed(c, "em_ed");
    ed->set_order(data::em_ed::by_id);
    static const std::vector<std::string_view> f = {"ed_id", "ed_ref", "ed_fname", "ed_lname", data::em_ed::ed_srep};
    bool found = false;
    const std::string id = text::trim(who);
    const std::string key = id.empty() ? std::string() : text::pad_right(id, 8);
    ed->scan_range_fields(key, key, f, [&](int64_t, const std::vector<Value>& v) {
        // The exact id is tested again on the trimmed value; a blank `who` skips this test.
        if (!id.empty() && text::trim(field_text(v[0])) != id) return true;
        // Set before the representative flag is looked at: an employee who exists but is not
        // flagged "Y" gives an empty list and so zero totals, not a refusal.
        found = true;
        if (text::trim(field_text(v[4])) != "Y") return true;
        Rep r;
        r.shown.id = text::trim(field_text(v[0]));
        r.shown.ref = text::trim(field_text(v[1]));
        r.shown.name = text::trim(field_text(v[2])) + " " + text::trim(field_text(v[3]));
        out.push_back(std::move(r));
        return true;
    });
    if (!id.empty() && !found) return std::nullopt;
    return out;
}

}  // namespace

frame::Result<CommissionTotals> commission(const Book& c, const CommissionAsk& ask, CommissionSink& sink,
                                           size_t page_rows) {
    using R = frame::Result<CommissionTotals>;
    // The totals option matters to the summary alone, so a detail request is not refused for it.
    if (ask.summary && (ask.totals < 1 || ask.totals > 6)) return R::refused(commission_option_refused);
    auto found = reps_of(c, ask.who);
    if (!found) return R::refused(commission_staff_refused);
    std::vector<Rep>& reps = *found;
    CommissionTotals out;
    // Comes after the refusals: an unknown employee is refused even when the dates are blank or
    // reversed. Here the result is zero totals and the sink is never called.
    if (reps.empty() || ask.from.blank() || ask.to.blank() || ask.from > ask.to) return out;

    // Maps a trimmed id to its index in `reps`, which must not be reordered or resized from here
    // on.
    std::unordered_map<std::string, size_t> by_id;
    for (size_t i = 0; i < reps.size(); ++i) by_id.emplace(reps[i].shown.id, i);
    {
        frame::TableVisit th(c, "sl_th");
        th->set_order(sl_th::by_date_type_ref);
        static const std::vector<std::string_view> f = {sl_th::th_srep,  sl_th::th_hist, sl_th::th_type,
                                                        sl_th::th_tdate, sl_th::th_ref,  sl_th::th_acode,
                                                        sl_th::th_value, sl_th::th_tax,  sl_th::th_comm};
        const std::vector<db::FieldTest> where = {
            {sl_th::th_type, db::FieldTest::between, Value(Decimal(1)), Value(Decimal(3))}};
        th->scan_range_fields(ask.from.dtos(), ask.to.dtos(), f, where, [&](int64_t, const std::vector<Value>& v) {
            const std::string hist = text::trim(field_text(v[1]));
            if (hist != "C" && hist != "H") return true;
            const Decimal comm = v[8].number();
            // A document without commission is left out altogether, so the net totals cover
            // commissioned documents only, not all the sales of the representative.
            if (comm.is_zero()) return true;
            const auto it = by_id.find(text::trim(field_text(v[0])));
            if (it == by_id.end()) return true;
            Rep& r = reps[it->second];
            CommissionDoc d;
            d.tdate = v[3].date();
            d.type = static_cast<int>(v[2].integer());
            d.ref = text::trim(field_text(v[4]));
            // Net is value less tax: 120.00 with 20.00 tax gives 100.00.
            d.net = (v[6].number() - v[7].number()).round(2);
            d.comm = comm;
            add_to(r.shown.net, d.net);
            add_to(r.shown.comm, d.comm);
            r.docs.push_back(std::move(d));
            // Padded to 8 characters like the keys of `customers` below; the lookup fails if the
            // two sides differ in padding.
            r.acodes.push_back(text::pad_right(field_text(v[5]), 8));
            return true;
        });
    }

    // The customers of the detail rows, read once each.
    std::unordered_map<std::string, std::pair<std::string, std::string>> customers;
    // Only representatives that will be printed contribute customer codes. Sorting brings equal
    // codes together so that `unique` can drop the repeats.
    if (!ask.summary) {
        std::vector<std::string> keys;
        for (const Rep& r : reps)
            if (!r.shown.net.is_zero() || !r.shown.comm.is_zero()) keys.insert(keys.end(), r.acodes.begin(), r.acodes.end());
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        // Blank codes are not looked up; their documents get the unknown-customer text later.
        std::erase_if(keys, [](const std::string& k) { return text::trim(k).empty(); });
        if (!keys.empty()) {
            frame::TableVisit ac(c, "sl_ac");
            ac->set_order(data::sl_ac::by_code);
            static const std::vector<std::string_view> f = {"ac_acode", "ac_accno", "ac_name"};
            ac->read_keys_fields(keys, f, [&](int64_t, const std::vector<Value>& v) {
                customers.try_emplace(text::pad_right(field_text(v[0]), 8), field_text(v[1]), text::trim(field_text(v[2])));
                return true;
            });
        }
    }

    const frame::PeriodStep step = step_of(ask.totals);
    std::vector<CommissionPeriod> rows;
    for (Rep& r : reps) {
        // Skipped only when both totals are zero, which also happens when documents cancel out,
        // such as commissions of 5.00 and -5.00 on nets of 100.00 and -100.00. Such a
        // representative is not counted in `out.reps` either.
        if (r.shown.net.is_zero() && r.shown.comm.is_zero()) continue;
        sink.rep(r.shown);
        if (ask.summary) {
            // The sub-periods from the start date to the To date, empty ones included.
            rows.clear();
            // Index of the first document not yet placed in a period; it only moves forward, so
            // each document is added once.
            size_t next = 0;
            Date start = ask.from;
            for (int k = 1; start <= ask.to; ++k) {
                // Boundaries are counted from the From date by k, not from the previous boundary.
                // A boundary of 1 April ends the period on 31 March.
                Date end = step == frame::PeriodStep::none ? ask.to
                                                           : frame::period_boundary(ask.from, step, k).add_days(-1);
                // The last period is cut at the To date: with a To date of 20 March, an end of 31
                // March becomes 20 March, the next start is 21 March and the loop stops.
                if (end > ask.to) end = ask.to;
                CommissionPeriod p{end, {}, {}};
                for (; next < r.docs.size() && r.docs[next].tdate <= end; ++next) {
                    add_to(p.net, r.docs[next].net);
                    add_to(p.comm, r.docs[next].comm);
                }
                rows.push_back(p);
                if (rows.size() >= page_rows) {
                    sink.periods(rows);
                    rows.clear();
                }
                start = end.add_days(1);
            }
            // Hands over the last, partly filled page; nothing is sent when the rows ended exactly
            // on a full page.
            if (!rows.empty()) sink.periods(rows);
        } else {
            for (size_t i = 0; i < r.docs.size(); ++i) {
                const auto it = customers.find(r.acodes[i]);
                if (it == customers.end()) {
                    // The document is still listed, with this text in place of the account code
                    // and its name left as it was.
                    r.docs[i].accno = commission_customer_unknown;
                } else {
                    r.docs[i].accno = it->second.first;
                    r.docs[i].name = it->second.second;
                }
            }
            // With 600 documents and pages of 256, the sink gets 256, 256 and 88.
            for (size_t at = 0; at < r.docs.size(); at += page_rows)
                sink.documents(std::span<const CommissionDoc>(r.docs).subspan(at, std::min(page_rows, r.docs.size() - at)));
        }
        sink.rep_end(r.shown);
        ++out.reps;
        add_to(out.net, r.shown.net);
        add_to(out.comm, r.shown.comm);
    }
    return out;
}

}  // namespace acc::sales
