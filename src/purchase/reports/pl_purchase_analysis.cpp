#include "purchase/reports/pl_purchase_analysis.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "nominal/nl_proc.h"
#include "platform/db/layout.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "purchase/pl_codes.h"
#include "sales/reports/daybook.h"

namespace acc::purchase {

namespace {

// What a line row describes: a quick-entry transaction's notes, order reference or
// description, in that order of preference; any other line its own description.
std::string line_description(bool quick, const std::string& notes, const std::string& po_ref,
                             const std::string& th_desc, const std::string& td_desc) {
    if (quick) {
        if (!text::trim(notes).empty()) return text::rtrim(text::left(notes, 37));
        if (!text::trim(po_ref).empty()) return "P/O reference: " + text::rtrim(text::left(po_ref, 37));
        if (!text::trim(th_desc).empty()) return text::rtrim(text::left(th_desc, 37));
    }
    return text::rtrim(text::left(td_desc, 37));
}

}  // namespace

frame::Result<PurchaseAnalysis> purchase_analysis(const frame::Book& c, const PurchaseAnalysisAsk& ask) {
    using R = frame::Result<PurchaseAnalysis>;
    if (!ask.from.blank() && !ask.to.blank() && ask.from > ask.to) return R::refused(sales::daybook_dates_refused);
    const std::string dept = text::trim(ask.department);
    if (!dept.empty() && !sales::general_code_on_file(c, "D", dept)) return R::refused(sales::daybook_department_refused);

    std::vector<PurchaseAnalysisRow> rows;
    std::unordered_map<std::string, size_t, db::TextHash, std::equal_to<>> by_code;
    {
        frame::TableVisit cd(c, "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        cd->scan("R", [&](db::Cursor& r) {
            PurchaseAnalysisRow& row = rows.emplace_back();
            row.code = r.trimmed("cd_code");
            row.desc = r.trimmed("cd_desc");
            row.accno = nominal::get_nl_accno(c, r.text("cd_ncode1"));
            row.kind = static_cast<int>(r.number("cd_rate1").trunc().to_int64());
            by_code.emplace(row.code, rows.size() - 1);
            return true;
        });
    }
    PurchaseAnalysisRow& catch_all = rows.emplace_back();
    catch_all.desc = purchase_code_missing;
    const size_t catch_all_at = rows.size() - 1;
    // Each row's total as whole hundredths, the places of the lines' values: the sum the
    // total rounded at every step would be.
    std::vector<__int128> hundredths(rows.size());
    // The row a line of this code counts in, its value added to the row's total: none for a
    // line without a code or of a kind not asked for.
    auto count = [&](std::string_view code, const Decimal& value) -> std::optional<size_t> {
        if (code.empty()) return std::nullopt;
        const auto it = by_code.find(code);
        const size_t at = it == by_code.end() ? catch_all_at : it->second;
        if (ask.kind != 0 && ask.kind != rows[at].kind) return std::nullopt;
        hundredths[at] += value.with_scale(2).mantissa();
        return at;
    };

    frame::TableVisit th(c, "pl_th");
    frame::TableVisit td(c, "pl_td");
    th->set_order(data::pl_th::by_date_type_ref);
    td->set_order(data::pl_td::by_tran_line);
    // The summary reads what selects a transaction and a line and the line's value; the
    // detail form also what its rows show (the notes, order reference and description
    // for a quick entry's descriptions).
    std::vector<std::string_view> fields = {"th_tcode", "th_type", "th_hist", "th_tdate", "th_dept"};
    if (ask.detail) fields.insert(fields.end(), {"th_acode", "th_ref", "th_input", "th_notes", "th_po_ref", "th_desc"});
    static const std::vector<std::string_view> summary_line_fields = {"td_sanal", "td_value"};
    static const std::vector<std::string_view> detail_line_fields = {"td_sanal", "td_value", "td_qty", "td_desc"};
    const std::vector<std::string_view>& line_fields = ask.detail ? detail_line_fields : summary_line_fields;
    const std::string from_key = ask.from.blank() ? std::string() : ask.from.dtos();
    const std::string to_key = ask.to.blank() ? std::string() : ask.to.dtos();
    // The transactions chosen wait in batches for their lines, read in one go and taken in
    // the walk's order.
    struct Tran {
        std::string tcode, acode, ref, notes, po_ref, th_desc;
        Date tdate;
        int type = 0;
        bool quick = false;
    };
    struct Line {
        std::string tcode, sanal, desc;
        Decimal value, qty;
    };
    // Enough for a busy day's postings: a batch's range then passes over few lines of the
    // transactions of its first and last days that are not in it.
    constexpr size_t batch_size = 2048;
    std::vector<Tran> waiting;
    std::vector<Line> lines;
    std::vector<std::string_view> batch_fields = line_fields;
    batch_fields.push_back("td_tcode");
    const size_t at_tcode = batch_fields.size() - 1;
    // The batch's lines (the first `used` of `lines`), each read as the totals and the
    // detail rows need it, without values made; their texts keep their room from batch to
    // batch.
    std::vector<std::string> tcodes;
    size_t used = 0;
    auto take = [&](const Tran& t) {
        std::string accno;
        bool accno_read = false;
        // The lines whose keys begin with the transaction's code, as a range read of it finds them.
        const auto end = lines.begin() + static_cast<std::ptrdiff_t>(used);
        auto l = std::lower_bound(lines.begin(), end, t.tcode,
                                  [](const Line& e, const std::string& k) { return e.tcode < k; });
        for (; l != end && l->tcode.starts_with(t.tcode); ++l) {
            const auto at = count(l->sanal, l->value);
            if (!at) continue;
            PurchaseAnalysisRow& row = rows[*at];
            if (!accno_read) {
                accno = get_pl_accno(c, t.acode);
                accno_read = true;
            }
            row.lines.push_back({t.tdate, t.ref, t.type == 1 ? 'I' : t.type == 2 ? 'D' : 'C', accno, l->qty, l->value,
                                 line_description(t.quick, t.notes, t.po_ref, t.th_desc, l->desc)});
        }
    };
    // The summary counts each line as it comes; the detail form keeps it for its transaction.
    const auto keep_line = [&](const db::Cursor::StoredRow& l, std::string_view tcode) {
        if (!ask.detail) {
            count(text::trim_view(l.text(0)), l.number(1));
            return;
        }
        Line& line = used < lines.size() ? lines[used] : lines.emplace_back();
        ++used;
        line.tcode.assign(tcode);
        line.sanal.assign(text::trim_view(l.text(0)));
        line.value = l.number(1);
        if (ask.detail) {
            line.qty = l.number(2);
            l.text_into(3, line.desc);
        }
    };
    // The batch's transactions were posted together as a rule, so their lines lie close
    // in the lines' order: they are read in one range from the first code to the last,
    // the lines of other transactions passed over. A range that passes over more lines
    // than the batch is likely to have ends there, and the codes it has not reached are
    // read one prefix each.
    // The codes are sorted as views of the waiting ones, and a line's code (a key's field,
    // stored at its width) is looked at as stored.
    std::vector<std::string_view> sorted;
    std::string ended_at;
    auto read_lines = [&] {
        sorted.assign(tcodes.begin(), tcodes.end());
        std::sort(sorted.begin(), sorted.end());
        const size_t most_passed = 1024 + 8 * sorted.size();
        size_t next = 0, passed = 0;
        td->scan_range_stored(sorted.front(), sorted.back(), batch_fields, {}, [&](const db::Cursor::StoredRow& l) {
            const std::string_view tcode = l.text(at_tcode);
            while (next < sorted.size() && sorted[next] < tcode) ++next;
            if (next < sorted.size() && sorted[next] == tcode) keep_line(l, tcode);
            else if (++passed > most_passed) return ended_at.assign(tcode), false;
            return true;
        });
        if (next >= sorted.size() || passed <= most_passed) return;
        // Every code up to the line the range ended at has been read whole.
        const std::vector<std::string> rest(std::upper_bound(sorted.begin(), sorted.end(), ended_at), sorted.end());
        td->scan_prefixes_stored(rest, batch_fields, [&](const db::Cursor::StoredRow& l) {
            keep_line(l, l.text(at_tcode));
            return true;
        });
    };
    auto take_waiting = [&] {
        used = 0;
        if (!waiting.empty()) {
            tcodes.resize(waiting.size());
            for (size_t i = 0; i < waiting.size(); ++i) tcodes[i] = waiting[i].tcode;
            read_lines();
        }
        if (ask.detail)
            for (const Tran& t : waiting) take(t);
        waiting.clear();
    };
    // Each transaction's fields read as the tests and the batch need them, without values made.
    th->scan_range_stored(from_key, to_key, fields, {}, [&](const db::Cursor::StoredRow& v) {
        const Date tdate = v.date(3);
        if (tdate < ask.from || (!ask.to.blank() && tdate > ask.to)) return true;
        const std::string_view hist = text::trim_view(v.text(2));
        const int type = static_cast<int>(v.number(1).to_int64());
        if ((hist != "C" && hist != "H") || type >= 4) return true;
        if (!dept.empty() && text::trim_view(v.text(4)) != dept) return true;
        Tran& t = waiting.emplace_back();
        v.text_into(0, t.tcode);
        t.tdate = tdate;
        t.type = type;
        if (ask.detail) {
            v.text_into(5, t.acode);
            t.ref = text::trim(v.text(6));
            t.quick = text::trim_view(v.text(7)) == "Q";
        }
        if (t.quick) {
            v.text_into(8, t.notes);
            t.po_ref = text::rtrim(v.text(9));
            t.th_desc = text::rtrim(v.text(10));
        }
        if (waiting.size() >= batch_size) take_waiting();
        return true;
    });
    take_waiting();

    PurchaseAnalysis out;
    for (size_t k = 0; k < rows.size(); ++k) {
        PurchaseAnalysisRow& row = rows[k];
        row.total = Decimal::from_scaled(hundredths[k], 2);
        if (row.total.is_zero()) continue;
        out.total = (out.total + row.total).round(2);
        out.rows.push_back(std::move(row));
    }
    return out;
}

}  // namespace acc::purchase
