#include "purchase/reports/pl_purchase_analysis.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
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

// One run of the analysis: the codes' rows, the transactions chosen in date order in
// batches, each batch's lines read in one go and counted in their codes' rows.
class AnalysisRun {
public:
    AnalysisRun(const frame::Book& c, const PurchaseAnalysisAsk& ask, std::string dept)
        : c_(c), ask_(ask), dept_(std::move(dept)) {}

    // The purchase analysis codes' rows, in code order, and the row of lines whose code is
    // not on file.
    void read_codes() {
        frame::TableVisit cd(c_, "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        cd->scan("R", [&](db::Cursor& r) {
            PurchaseAnalysisRow& row = rows_.emplace_back();
            row.code = r.trimmed("cd_code");
            row.desc = r.trimmed("cd_desc");
            row.accno = nominal::get_nl_accno(c_, r.text("cd_ncode1"));
            row.kind = static_cast<int>(r.number("cd_rate1").trunc().to_int64());
            by_code_.emplace(row.code, rows_.size() - 1);
            return true;
        });
        PurchaseAnalysisRow& catch_all = rows_.emplace_back();
        catch_all.desc = purchase_code_missing;
        catch_all_at_ = rows_.size() - 1;
        hundredths_.assign(rows_.size(), 0);
    }

    // The range's transactions, each one chosen waiting with its batch for its lines.
    void walk() {
        frame::TableVisit th(c_, "pl_th");
        td_.emplace(c_, "pl_td");
        th->set_order(data::pl_th::by_date_type_ref);
        (*td_)->set_order(data::pl_td::by_tran_line);
        // The summary reads what selects a transaction and a line and the line's value; the
        // detail form also what its rows show (the notes, order reference and description
        // for a quick entry's descriptions).
        std::vector<std::string_view> fields = {"th_tcode", "th_type", "th_hist", "th_tdate", "th_dept"};
        if (ask_.detail)
            fields.insert(fields.end(), {"th_acode", "th_ref", "th_input", "th_notes", "th_po_ref", "th_desc"});
        static const std::vector<std::string_view> summary_line_fields = {"td_sanal", "td_value"};
        static const std::vector<std::string_view> detail_line_fields = {"td_sanal", "td_value", "td_qty", "td_desc"};
        batch_fields_ = ask_.detail ? detail_line_fields : summary_line_fields;
        batch_fields_.push_back("td_tcode");
        at_tcode_ = batch_fields_.size() - 1;
        const std::string from_key = ask_.from.blank() ? std::string() : ask_.from.dtos();
        const std::string to_key = ask_.to.blank() ? std::string() : ask_.to.dtos();
        // Each transaction's fields read as the tests and the batch need them, without values made.
        th->scan_range_stored(from_key, to_key, fields, {}, [&](const db::Cursor::StoredRow& v) {
            if (chosen(v) && waiting_.size() >= batch_size) take_waiting();
            return true;
        });
        take_waiting();
    }

    // The rows with a total, and the analysis' total.
    PurchaseAnalysis result() {
        PurchaseAnalysis out;
        for (size_t k = 0; k < rows_.size(); ++k) {
            PurchaseAnalysisRow& row = rows_[k];
            row.total = Decimal::from_scaled(hundredths_[k], 2);
            if (row.total.is_zero()) continue;
            out.total = (out.total + row.total).round(2);
            out.rows.push_back(std::move(row));
        }
        return out;
    }

private:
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
    static constexpr size_t batch_size = 2048;

    // A transaction of the walk added to the batch when the analysis counts it.
    bool chosen(const db::Cursor::StoredRow& v) {
        const Date tdate = v.date(3);
        if (tdate < ask_.from || (!ask_.to.blank() && tdate > ask_.to)) return false;
        const std::string_view hist = text::trim_view(v.text(2));
        const int type = static_cast<int>(v.number(1).to_int64());
        if ((hist != "C" && hist != "H") || type >= 4) return false;
        if (!dept_.empty() && text::trim_view(v.text(4)) != dept_) return false;
        Tran& t = waiting_.emplace_back();
        v.text_into(0, t.tcode);
        t.tdate = tdate;
        t.type = type;
        if (ask_.detail) {
            v.text_into(5, t.acode);
            t.ref = text::trim(v.text(6));
            t.quick = text::trim_view(v.text(7)) == "Q";
        }
        if (t.quick) {
            v.text_into(8, t.notes);
            t.po_ref = text::rtrim(v.text(9));
            t.th_desc = text::rtrim(v.text(10));
        }
        return true;
    }

    // The row a line of this code counts in, its value added to the row's total: none for a
    // line without a code or of a kind not asked for.
    std::optional<size_t> count(std::string_view code, const Decimal& value) {
        if (code.empty()) return std::nullopt;
        const auto it = by_code_.find(code);
        const size_t at = it == by_code_.end() ? catch_all_at_ : it->second;
        if (ask_.kind != 0 && ask_.kind != rows_[at].kind) return std::nullopt;
        hundredths_[at] += value.with_scale(2).mantissa();
        return at;
    }

    // The summary counts each line as it comes; the detail form keeps it for its transaction.
    void keep_line(const db::Cursor::StoredRow& l, std::string_view tcode) {
        if (!ask_.detail) {
            count(text::trim_view(l.text(0)), l.number(1));
            return;
        }
        Line& line = used_ < lines_.size() ? lines_[used_] : lines_.emplace_back();
        ++used_;
        line.tcode.assign(tcode);
        line.sanal.assign(text::trim_view(l.text(0)));
        line.value = l.number(1);
        line.qty = l.number(2);
        l.text_into(3, line.desc);
    }

    // The batch's transactions were posted together as a rule, so their lines lie close
    // in the lines' order: they are read in one range from the first code to the last,
    // the lines of other transactions passed over. A range that passes over more lines
    // than the batch is likely to have ends there, and the codes it has not reached are
    // read one prefix each. The codes are sorted as views of the waiting ones, and a
    // line's code (a key's field, stored at its width) is looked at as stored.
    void read_lines() {
        sorted_.assign(tcodes_.begin(), tcodes_.end());
        std::sort(sorted_.begin(), sorted_.end());
        const size_t most_passed = 1024 + 8 * sorted_.size();
        size_t next = 0, passed = 0;
        std::string ended_at;
        db::Cursor& td = **td_;
        td.scan_range_stored(sorted_.front(), sorted_.back(), batch_fields_, {}, [&](const db::Cursor::StoredRow& l) {
            const std::string_view tcode = l.text(at_tcode_);
            while (next < sorted_.size() && sorted_[next] < tcode) ++next;
            if (next < sorted_.size() && sorted_[next] == tcode) keep_line(l, tcode);
            else if (++passed > most_passed) return ended_at.assign(tcode), false;
            return true;
        });
        if (next >= sorted_.size() || passed <= most_passed) return;
        // Every code up to the line the range ended at has been read whole.
        const std::vector<std::string> rest(std::upper_bound(sorted_.begin(), sorted_.end(), ended_at), sorted_.end());
        td.scan_prefixes_stored(rest, batch_fields_, [&](const db::Cursor::StoredRow& l) {
            keep_line(l, l.text(at_tcode_));
            return true;
        });
    }

    // The detail form's rows of a transaction: its kept lines counted in their codes' rows.
    void take(const Tran& t) {
        std::string accno;
        bool accno_read = false;
        // The lines whose keys begin with the transaction's code, as a range read of it finds them.
        const auto end = lines_.begin() + static_cast<std::ptrdiff_t>(used_);
        auto l = std::lower_bound(lines_.begin(), end, t.tcode,
                                  [](const Line& e, const std::string& k) { return e.tcode < k; });
        for (; l != end && l->tcode.starts_with(t.tcode); ++l) {
            const auto at = count(l->sanal, l->value);
            if (!at) continue;
            PurchaseAnalysisRow& row = rows_[*at];
            if (!accno_read) {
                accno = get_pl_accno(c_, t.acode);
                accno_read = true;
            }
            row.lines.push_back({t.tdate, t.ref, t.type == 1 ? 'I' : t.type == 2 ? 'D' : 'C', accno, l->qty, l->value,
                                 line_description(t.quick, t.notes, t.po_ref, t.th_desc, l->desc)});
        }
    }

    // The waiting batch's lines read and taken; the batch emptied.
    void take_waiting() {
        used_ = 0;
        if (!waiting_.empty()) {
            tcodes_.resize(waiting_.size());
            for (size_t i = 0; i < waiting_.size(); ++i) tcodes_[i] = waiting_[i].tcode;
            read_lines();
        }
        if (ask_.detail)
            for (const Tran& t : waiting_) take(t);
        waiting_.clear();
    }

    const frame::Book& c_;
    const PurchaseAnalysisAsk& ask_;
    const std::string dept_;
    std::vector<PurchaseAnalysisRow> rows_;
    std::unordered_map<std::string, size_t, db::TextHash, std::equal_to<>> by_code_;
    size_t catch_all_at_ = 0;
    // Each row's total as whole hundredths, the places of the lines' values: the sum the
    // total rounded at every step would be.
    std::vector<__int128> hundredths_;
    std::optional<frame::TableVisit> td_;
    std::vector<std::string_view> batch_fields_;  // the lines' fields, the transaction's code last
    size_t at_tcode_ = 0;
    std::vector<Tran> waiting_;
    // The batch's lines (the first `used_` of `lines_`), each read as the totals and the
    // detail rows need it, without values made; their texts keep their room from batch to
    // batch.
    std::vector<Line> lines_;
    size_t used_ = 0;
    std::vector<std::string> tcodes_;
    std::vector<std::string_view> sorted_;
};

}  // namespace

frame::Result<PurchaseAnalysis> purchase_analysis(const frame::Book& c, const PurchaseAnalysisAsk& ask) {
    using R = frame::Result<PurchaseAnalysis>;
    if (!ask.from.blank() && !ask.to.blank() && ask.from > ask.to) return R::refused(sales::daybook_dates_refused);
    const std::string dept = text::trim(ask.department);
    if (!dept.empty() && !sales::general_code_on_file(c, "D", dept)) return R::refused(sales::daybook_department_refused);
    AnalysisRun run(c, ask, dept);
    run.read_codes();
    run.walk();
    return run.result();
}

}  // namespace acc::purchase
