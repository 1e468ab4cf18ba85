// The tax period end (nl_sales_tax_period_end): a plan read from the ledgers (what each
// transaction reports, the advance records), the records it changes held before the
// transaction, then the writes through each table's owner in one posting group.
#include "tax/tax_period_end.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/code_table.h"
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "nominal/nl_proc.h"
#include "nominal/nl_tax_marks.h"
#include "purchase/pl_tax_marks.h"
#include "sales/sl_tax_marks.h"
#include "tax/internal/tax_rows.h"

namespace acc::tax {

namespace {

namespace ac_st = data::ac_st;
using Refused = frame::Result<PeriodEndDone>;

constexpr const char* log_picture = "999,999,999,999,999,999.99";

// An advance payment unallocated at the period end.
struct Advance {
    std::string tcode, acode;
    int type = 4;
    Date tdate;
    Decimal value, tax;  // rf_value (the unallocated amount, sign turned), rf_amnt
};
// What one transaction reports, with the records to hold.
struct Reporting {
    sales::TaxReport report;
    std::string acode;
    int type = 1;
    Date tdate;
    int64_t recno = 0;
    std::vector<int64_t> line_recnos;
};
struct LedgerPlan {
    std::vector<Reporting> reports;
    std::vector<Advance> advances;
};

// The period's settings as the period end reads and moves them.
struct Settings {
    int sl_scheme = 1, pl_scheme = 1;
    Decimal flat_percent;
    bool advances = false;
    Date last_end, last_submission;
    Decimal post_vat_adjustment;
    std::string post_vat_statement;
    std::string tax_account, suspense_account;
};

Settings read_settings(const Book& book) {
    db::DataSession own(book.environment());
    frame::Borrowed tables(book.over(own));
    db::Cursor& st = tables.open("ac_st");
    Settings s;
    s.sl_scheme = whole(frame::read_setting(st, ac_st::tax_scheme_sales));
    s.pl_scheme = whole(frame::read_setting(st, ac_st::tax_scheme_purchases));
    if (frame::read_setting(st, ac_st::tax_flat_rate_scheme).substr(0, 1) == "Y")
        s.flat_percent = frame::read_setting(st, ac_st::tax_flat_rate);
    s.advances = !frame::read_setting(st, ac_st::advance_payments_reporting).is_zero();
    s.last_end = frame::read_setting(st, ac_st::tax_last_period_end);
    s.last_submission = frame::read_setting(st, ac_st::tax_last_submission);
    s.post_vat_adjustment = frame::read_setting(st, ac_st::postponed_vat_adjustment);
    s.post_vat_statement = text::trim(frame::read_setting(st, ac_st::postponed_vat_statement));
    s.tax_account = text::left(frame::read_setting(st, ac_st::nl_default_tax_code), 8);
    s.suspense_account = text::left(frame::read_setting(st, ac_st::nl_suspense), 8);
    return s;
}

Fields with_log(Fields f) {
    f.push_back("th_log");
    return f;
}

// The plan of one ledger: order 3 up to the period end, as the return walks it, the tax
// lines of the transactions that count read a batch at a time.
class Planner {
public:
    Planner(const Book& book, bool purchases, Date end, int scheme, bool advances, const frame::TaxTables& codes)
        : own_(book.environment()), book_(book.over(own_)), tables_(book_), purchases_(purchases), end_(end),
          scheme_(scheme), advances_(advances), codes_(codes), th_(tables_.open(purchases ? "pl_th" : "sl_th")),
          tx_(tables_.open(purchases ? "pl_tx" : "sl_tx")), tax_short_(book.company().app_tax_short),
          end_text_(end.dtoc(book.date_format())) {
        tables_.open(purchases ? "pl_ta" : "sl_ta");
        th_.set_order(purchases ? data::pl_th::by_date_type_ref : data::sl_th::by_date_type_ref);
        tx_.set_order(purchases ? data::pl_tx::by_tran_code : data::sl_tx::by_transaction);
    }

    LedgerPlan plan() {
        // The log is read with the marks, so the marking writes the records without reading
        // them again.
        static const Fields sales_fields = with_log(LedgerTran::fields(false));
        static const Fields purchase_fields = with_log(LedgerTran::fields(true));
        LedgerTran t;
        th_.scan_range_fields("", end_.dtos(), purchases_ ? purchase_fields : sales_fields,
                              [&](int64_t recno, const std::vector<Value>& v) {
                                  t.read(v, purchases_);
                                  walked(t, recno, v.back().text());
                                  if (waiting_.size() >= batch_size) take_waiting();
                                  return true;
                              });
        take_waiting();
        return std::move(plan_);
    }

private:
    // A transaction of the walk, waiting for its tests and tax lines.
    struct Waiting {
        LedgerTran t;
        int64_t recno;
        std::string log;
    };
    static constexpr size_t batch_size = 512;

    // A transaction of the walk: its advance payment; it waits for its tests.
    void walked(const LedgerTran& t, int64_t recno, std::string log) {
        if (advances_ && (t.hist == "C" || t.hist == "H") && !t.advttr.is_zero() && !t.value.is_zero()) {
            const Decimal u = t.ostdg + (purchases_ ? nominal::nl_pl_tran_bal(book_, t.tcode, end_)
                                                    : nominal::nl_sl_tran_bal(book_, t.tcode, end_));
            if (!u.is_zero())
                plan_.advances.push_back({t.tcode, t.acode, t.type, t.tdate, (-u).round(2),
                                          advance_share(t.value, t.advttr, u).tax.round(2)});
        }
        waiting_.push_back({t, recno, std::move(log)});
    }

    // The transactions waiting, tested and the tax lines of those that count read in one
    // go, reported in the walk's order.
    void take_waiting() {
        std::vector<nominal::TaxTran> tested;
        tested.reserve(waiting_.size());
        for (const Waiting& w : waiting_) tested.push_back(tax_tran(w.t));
        const std::vector<std::optional<Decimal>> counts = purchases_ ? nominal::nl_pl_trans_OK(book_, scheme_, end_, tested)
                                                                      : nominal::nl_sl_trans_OK(book_, scheme_, end_, tested);
        std::vector<std::string> tcodes;
        for (size_t i = 0; i < tested.size(); ++i)
            if (counts[i]) tcodes.push_back(tested[i].tcode);
        lines_.read(tx_, "tx_tcode", tcodes);
        for (size_t i = 0; i < waiting_.size(); ++i)
            if (counts[i]) report(waiting_[i], *counts[i]);
        waiting_.clear();
    }

    // What a transaction reports, when it reports anything.
    void report(Waiting& w, const Decimal& ostdg) {
        const LedgerTran& t = w.t;
        Reporting r;
        r.report.tcode = t.tcode;
        r.report.period_end = end_;
        r.acode = t.acode;
        r.type = t.type;
        r.tdate = t.tdate;
        r.recno = w.recno;
        r.report.recno = w.recno;
        r.report.marks_read = true;
        r.report.tpeval_before = t.tpeval;
        r.report.tpetax_before = t.tpetax;
        r.report.log_before = std::move(w.log);
        for (const BatchLines::Line& line : lines_.of(t.tcode)) {
            const TaxLine& l = line.amounts;
            const bool in_full = scheme_ < 2 || codes_.row(l.code).flag(frame::TaxFlag::cash_tax_date);
            const Reported p = portion_reported({l.goods, l.tax, l.goods_reported, l.tax_reported}, in_full, t.value, ostdg);
            if (p == Reported{}) continue;
            r.report.lines.push_back({line.taxcode, p.goods, p.tax, line.recno, l.goods_reported, l.tax_reported});
            r.line_recnos.push_back(line.recno);
            add_to(r.report.goods, p.goods);
            for (const Decimal& k : p.tax) add_to(r.report.tax, k);
        }
        if (r.report.goods.is_zero() && r.report.tax.is_zero()) return;
        r.report.log_line = tax_short_ + " Period End " + end_text_ + " processed:" + " Goods " +
                            frame::money_text(book_.formats, r.report.goods, log_picture) + " Tax " +
                            frame::money_text(book_.formats, r.report.tax, log_picture);
        plan_.reports.push_back(std::move(r));
    }

    db::DataSession own_;
    const Book book_;
    frame::Borrowed tables_;
    bool purchases_;
    Date end_;
    int scheme_;
    bool advances_;
    const frame::TaxTables& codes_;
    db::Cursor& th_;
    db::Cursor& tx_;
    const std::string tax_short_, end_text_;
    std::vector<Waiting> waiting_;
    BatchLines lines_;
    LedgerPlan plan_;
};

LedgerPlan plan_ledger(const Book& book, bool purchases, Date end, int scheme, bool advances,
                       const frame::TaxTables& codes) {
    return Planner(book, purchases, end, scheme, advances, codes).plan();
}

// Holds the records the period end changes, waiting (and asking) while another user
// holds one; false when the user cancelled.
class Holds {
public:
    Holds(const Book& book, const StillWaiting& still_waiting) : book_(book), held_(book), still_(still_waiting) {}

    // The records of `table` in record order; `what` names the one held elsewhere. Those
    // held already by an earlier call are left as they are.
    bool hold(const char* table, std::vector<int64_t> records, const std::function<std::string(int64_t)>& what) {
        std::sort(records.begin(), records.end());
        records.erase(std::unique(records.begin(), records.end()), records.end());
        std::vector<int64_t>& mine = mine_[table];
        std::vector<int64_t> wanted;
        std::set_difference(records.begin(), records.end(), mine.begin(), mine.end(), std::back_inserter(wanted));
        if (wanted.empty()) return true;
        // A period end of a busy quarter holds tens of thousands: asked for as one stretch
        // where nobody else holds one of it.
        while (!held_.lock_many(table, wanted)) {
            message_ = what(held_.refused());
            if (!still_ || !still_(message_)) return false;
        }
        std::vector<int64_t> all;
        all.reserve(mine.size() + wanted.size());
        std::merge(mine.begin(), mine.end(), wanted.begin(), wanted.end(), std::back_inserter(all));
        mine = std::move(all);
        held_count_ += wanted.size();
        return true;
    }
    const std::string& message() const { return message_; }
    // How many records are held so far.
    size_t held() const { return held_count_; }

private:
    const Book& book_;
    frame::HeldRecords held_;
    std::map<std::string, std::vector<int64_t>> mine_;  // by table, in record order
    StillWaiting still_;
    std::string message_;
    size_t held_count_ = 0;
};

bool hold_ledger(Holds& holds, const Book& book, bool purchases, const LedgerPlan& plan) {
    std::vector<int64_t> heads, lines;
    for (const Reporting& r : plan.reports) {
        heads.push_back(r.recno);
        lines.insert(lines.end(), r.line_recnos.begin(), r.line_recnos.end());
    }
    // The transaction of a record held elsewhere, looked for only then.
    const auto tcode_of = [&](int64_t n, bool line) {
        for (const Reporting& r : plan.reports)
            if (line ? std::find(r.line_recnos.begin(), r.line_recnos.end(), n) != r.line_recnos.end() : r.recno == n)
                return text::trim(r.report.tcode);
        return std::string();
    };
    const std::string ledger = purchases ? book.company().app_pl : book.company().app_sl;
    return holds.hold(purchases ? "pl_th" : "sl_th", heads,
                      [&](int64_t n) { return ledger + " transaction " + tcode_of(n, false) + " locked by another user or form?"; }) &&
           holds.hold(purchases ? "pl_tx" : "sl_tx", lines, [&](int64_t n) {
               return ledger + " transaction tax record " + tcode_of(n, true) + " locked by another user or form?";
           });
}

// The change stamps of the tables a plan reads, taken before it reads them.
class PlanStamps {
public:
    explicit PlanStamps(const Book& book) : book_(book) {}
    void take() {
        stamps_.clear();
        for (const char* t : tables) {
            frame::TableVisit c(book_, t);
            db::Database& d = c->database();
            stamps_.push_back({&d, d.change_stamp(t)});
        }
    }
    // True when none of them can have been written since take().
    bool unchanged() {
        for (size_t i = 0; i < stamps_.size(); ++i)
            if (!stamps_[i].first->unchanged(tables[i], stamps_[i].second)) return false;
        return !stamps_.empty();
    }

private:
    static constexpr const char* tables[] = {"ac_st", "sl_th", "sl_tx", "sl_ta", "pl_th", "pl_tx", "pl_ta"};
    const Book& book_;
    std::vector<std::pair<db::Database*, db::Database::ChangeStamp>> stamps_;
};

// Sets the orders of `c`'s table aside for a load of `records` appends when they
// outnumber the records the table holds: each order is then built once at the commit,
// its keys sorted, instead of taking every record in turn. Nothing reads the closed
// periods' records in their orders while the period end writes them.
void orders_once_for(db::Cursor& c, size_t records) {
    const int order = c.order();
    const bool descending = c.descending();
    c.set_order(db::record_order);
    const int64_t held = c.go_bottom() ? c.recno() : 0;
    c.set_order(order, descending);
    if (static_cast<int64_t>(records) > held) c.database().defer_orders(c.code());
}

int64_t code_recno(const Book& book, const std::string& key) {
    db::DataSession own(book.environment());
    frame::Borrowed tables(book.over(own));
    db::Cursor& cd = tables.open("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    return cd.seek_exact(key) ? cd.recno() : 0;
}

}  // namespace

frame::Result<bool> check_period_end(const Book& book, Date date, const Decimal& exchange_rate,
                                     const PrintedReturn& printed) {
    const frame::CompanyContext& co = book.company();
    if (exchange_rate <= Decimal(0)) return frame::Result<bool>::refused("The exchange rate must be above 0.  ");
    if (date.blank()) return frame::Result<bool>::refused("Enter the period end date.  ");
    const Settings s = read_settings(book);
    if (!s.last_end.blank() && !(date > s.last_end))
        return frame::Result<bool>::refused(co.app_tax + " period end must be after the last one (" +
                                            frame::report_format(book.formats, Value(s.last_end), "") + ").  ");
    if (code_recno(book, std::string(PeriodEndRecord::type) + period_key(date)) != 0)
        return frame::Result<bool>::refused("This " + co.app_tax + " period has already been closed.  ");
    if (printed.period_end() != date || printed.run.mode() != PeriodMode::current)
        return frame::Result<bool>::refused("Run the full report for this period end first.  ");
    return true;
}

frame::Result<PeriodEndDone> period_end(const Book& book, Date date, const Decimal& exchange_rate,
                                        const PrintedReturn& printed, const StillWaiting& still_waiting) {
    if (auto ok = check_period_end(book, date, exchange_rate, printed); !ok) return Refused::refused(ok.reason());
    const frame::CompanyContext& co = book.company();
    const bool gb = text::trim(co.app_iso3166_3) == "GBR";
    const frame::TaxTables& codes = printed.run.tax_codes;
    const std::string adjustment_key = std::string(BoxAdjustment::type) + period_key(date);

    // The plan, then its records held. It stands when nothing was written to the tables
    // it reads from the start of its reading until they were held; otherwise it is read
    // again under the holds, until a reading asks for no record not held already.
    Holds holds(book, still_waiting);
    Settings s;
    LedgerPlan sl, pl;
    PlanStamps stamps(book);
    for (int round = 0;; ++round) {
        stamps.take();
        s = read_settings(book);
        sl = plan_ledger(book, false, date, s.sl_scheme, s.advances, codes);
        pl = plan_ledger(book, true, date, s.pl_scheme, s.advances && s.pl_scheme == 2, codes);
        const size_t before = sl.reports.size() + pl.reports.size();
        const size_t held = holds.held();
        if (!hold_ledger(holds, book, false, sl) || !hold_ledger(holds, book, true, pl))
            return Refused::refused(holds.message());
        if (before == 0 || (round > 0 && holds.held() == held) || stamps.unchanged()) break;
    }
    const int64_t adjustment = gb ? code_recno(book, adjustment_key) : 0;
    const auto held_elsewhere = [&](const std::string& what) {
        return [what](int64_t) { return what + " locked by another user or form?"; };
    };
    if (adjustment && !holds.hold("ac_cd", {adjustment}, held_elsewhere(co.app_tax + " box adjustments " + period_key(date))))
        return Refused::refused(holds.message());
    if (!holds.hold("ac_st",
                    {ac_st::tax_last_submission.number, ac_st::postponed_vat_adjustment.number,
                     ac_st::tax_last_period_end.number},
                    held_elsewhere("The company settings are")))
        return Refused::refused(holds.message());
    if (auto ok = check_period_end(book, date, exchange_rate, printed); !ok) return Refused::refused(ok.reason());

    PeriodEndDone done;
    nominal::PostingGroup group(book);
    frame::diary_event(book, "A", "T", "", co.app_tax + " period end: " + frame::report_format(book.formats, Value(date), ""),
                       "");
    frame::Borrowed tables(book);
    db::Cursor& rf = tables.open("ac_rf");
    db::Cursor& rx = tables.open("ac_rx");
    size_t closed_records = 0, closed_lines = 0;
    for (const LedgerPlan* plan : {&sl, &pl}) {
        closed_records += plan->advances.size() + plan->reports.size();
        for (const Reporting& r : plan->reports) closed_lines += r.report.lines.size();
    }
    orders_once_for(rf, closed_records);
    orders_once_for(rx, closed_lines);
    const auto write_ledger = [&](const LedgerPlan& plan, bool purchases, auto& marks) -> frame::Result<bool> {
        const char* type = purchases ? "P" : "S";
        for (const Advance& a : plan.advances) {
            rf.append({{ac_rf::rf_type, Value(type)}, {ac_rf::rf_trntype, Value(Decimal(a.type))},
                       {ac_rf::rf_tcode, Value(a.tcode)}, {ac_rf::rf_acode, Value(a.acode)},
                       {ac_rf::rf_tdate, Value(a.tdate)}, {ac_rf::rf_pdate, Value(date)},
                       {ac_rf::rf_value, Value(a.value)}, {ac_rf::rf_mat, Value(Decimal(0))},
                       {ac_rf::rf_amnt, Value(a.tax)}});
            ++done.advances;
        }
        // The marks in record order: each page of the ledger's tables is written once,
        // where the walk's order by date would go back and forth over them.
        std::vector<const Reporting*> by_record;
        by_record.reserve(plan.reports.size());
        for (const Reporting& r : plan.reports) by_record.push_back(&r);
        std::sort(by_record.begin(), by_record.end(), [](const Reporting* a, const Reporting* b) { return a->recno < b->recno; });
        for (const Reporting* r : by_record)
            if (auto ok = marks.mark(r->report); !ok) return ok;
        for (const Reporting& r : plan.reports) {
            for (const sales::TaxReportLine& l : r.report.lines)
                rx.append({{ac_rx::rx_type, Value(type)}, {ac_rx::rx_pdate, Value(date)},
                           {ac_rx::rx_tcode, Value(r.report.tcode)}, {ac_rx::rx_taxcode, Value(l.taxcode)},
                           {ac_rx::rx_goods, Value(l.goods)}, {ac_rx::rx_tax1, Value(l.tax[0])},
                           {ac_rx::rx_tax2, Value(l.tax[1])}, {ac_rx::rx_tax3, Value(l.tax[2])},
                           {ac_rx::rx_tax4, Value(l.tax[3])}});
            rf.append({{ac_rf::rf_type, Value(type)}, {ac_rf::rf_trntype, Value(Decimal(r.type))},
                       {ac_rf::rf_tcode, Value(r.report.tcode)}, {ac_rf::rf_acode, Value(r.acode)},
                       {ac_rf::rf_tdate, Value(r.tdate)}, {ac_rf::rf_pdate, Value(date)},
                       {ac_rf::rf_value, Value((r.report.goods + r.report.tax).round(2))},
                       {ac_rf::rf_mat, Value(Decimal(r.type))}, {ac_rf::rf_amnt, Value(r.report.tax)}});
            ++(purchases ? done.purchases : done.sales);
        }
        return true;
    };
    {
        sales::SlTaxMarks sl_marks(book);
        if (auto ok = write_ledger(sl, false, sl_marks); !ok) return Refused::refused(ok.reason());
        purchase::PlTaxMarks pl_marks(book);
        if (auto ok = write_ledger(pl, true, pl_marks); !ok) return Refused::refused(ok.reason());
    }
    done.legs = nominal::nl_mark_tax_reported(book, date,
                                              co.app_tax_short + " Period End " + date.dtoc(book.date_format()) + " processed");

    const ReturnCells& cells = printed.app_nl_vat100;
    const auto added = frame::add_code(
        book, PeriodEndRecord::type, period_key(date),
        {{ac_cd::cd_desc, Value(frame::report_format(book.formats, Value(date), ""))},
         {ac_cd::cd_date1, Value(s.last_submission)}, {ac_cd::cd_date2, Value(date)},
         {ac_cd::cd_rate1, Value(Decimal(s.sl_scheme))}, {ac_cd::cd_rate2, Value(Decimal(s.pl_scheme))},
         {ac_cd::cd_rate3, Value(s.flat_percent)}, {ac_cd::cd_rate4, Value(cells[10])}, {ac_cd::cd_rate5, Value(cells[11])},
         {ac_cd::cd_rate6, Value(cells[12])}, {ac_cd::cd_rate7, Value(cells[13])},
         {ac_cd::cd_rate8, Value(s.post_vat_adjustment)}, {ac_cd::cd_rate9, Value(cells[14])},
         {ac_cd::cd_rate, Value(Decimal(s.advances ? 1 : 0))}, {ac_cd::cd_value, Value(exchange_rate)},
         {ac_cd::cd_data, Value(s.post_vat_statement)}},
        frame::CodeStamp::created, "This " + co.app_tax + " period has already been closed.  ");
    if (!added) return Refused::refused(added.reason());

    if (adjustment) {
        db::DataSession own(book.environment());
        frame::Borrowed codes_read(book.over(own));
        db::Cursor& cd = codes_read.open("ac_cd");
        cd.go(adjustment);
        BoxAdjustment adj;
        adj.read(cd);
        const Decimal a = (adj.box[1] + adj.box[2] - adj.box[4]).round(2);
        if (!a.is_zero()) {
            // More tax due raises the sales tax account's credit balance, as the return
            // raises box 5: a positive change credits it, the suspense account takes
            // the other side.
            const Date today = book.now().date();
            const nominal::NlPostMore notes{.notes = adj.reason};
            const Decimal up = a > Decimal(0) ? a : Decimal(), down = a < Decimal(0) ? -a : Decimal();
            group.post(s.tax_account, "JN ", today, "VAT adjustments", "", "", down, up, notes);
            group.post(s.suspense_account, "JN ", today, "VAT adjustments", "", "", up, down, notes);
            done.adjustment_group = group.code();
            const auto stamped = frame::set_code_fields(
                book, frame::code_record(adjustment),
                {{ac_cd::cd_ncode1, Value(s.tax_account)}, {ac_cd::cd_ncode2, Value(s.suspense_account)},
                 {ac_cd::cd_ncode3, Value(group.code())}, {ac_cd::cd_date1, Value(today)}});
            if (!stamped) return Refused::refused(stamped.reason());
        }
    }

    const frame::SlotValues loaded = frame::read_slot_values(
        book, {ac_st::tax_last_submission, ac_st::postponed_vat_adjustment, ac_st::postponed_vat_statement,
               ac_st::tax_last_period_end});
    frame::SlotValues wanted = {{frame::key_of(ac_st::tax_last_submission), Value(Date())},
                                {frame::key_of(ac_st::postponed_vat_adjustment), Value(Decimal())},
                                {frame::key_of(ac_st::postponed_vat_statement), Value(std::string())},
                                {frame::key_of(ac_st::tax_last_period_end), Value(date)}};
    if (auto ok = frame::write_slot_values(book, loaded, wanted); !ok) return Refused::refused(ok.reason());
    if (auto ok = group.commit(); !ok) return Refused::refused(ok.reason());
    return done;
}

}  // namespace acc::tax
