// The ledger pass of a tax return, one for the sales and the purchase ledger: the walk of
// the current period (order 3 up to the period end, advance payments, the inclusion
// test, the part of each tax line reported) or the replay of a closed period's records,
// and the section's lines. The ledgers differ in the assignment of a line
// (tax_assign.cpp), their columns, and which advance payments they measure.
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "nominal/nl_proc.h"
#include "sales/sl_contacts.h"
#include "tax/internal/tax_pass.h"
#include "tax/internal/tax_rows.h"

namespace acc::tax {

namespace {

constexpr const char* amount_picture = "999,999,999.99";
constexpr const char* check_picture = "999,999,999,999.99";
constexpr const char* not_found = "Not found?";

std::string sheet(char c) { return std::string(1, c); }

// What a transaction (or a closed period's record) gave the return, summed over its tax
// lines, with the check totals of its full tax lines.
struct Totals {
    Decimal net;
    std::array<Decimal, 4> tax{};
    Decimal all_tax;
    Decimal check_goods, check_tax;  // m_gtotal, m_ttotal
    bool any_line = false;           // m_txrecs
};

// The account of a transaction as its line shows it.
struct Account {
    std::string accno = "?", name = not_found, taxref, address;
};

// One line of the section: the transaction as shown.
struct Shown {
    Date date;
    std::string ref, desc, tcode, altaddr;
    int type = 1;
    std::string hist = "C";
    Decimal value, tax, postvat;
    bool found = true;
};

class Pass {
public:
    // The pass reads in a data session of its own: the caller's work areas keep their
    // places and stay open as they are.
    Pass(const Book& book, const ReturnRun& run, Accumulators& acc, ReturnWriter& out, const Ledger& lg)
        : own_(book.environment()), book_(book.over(own_)), run_(run), acc_(acc), out_(out), lg_(lg), tables_(book_),
          scheme_(lg.purchases ? run.settings.m_pl_tax_scheme : run.settings.m_sl_tax_scheme),
          one_level_(book.company().app_tax_level[1].empty()),
          cols_(section_columns(lg.purchases, run.nwide != 0, book.company().app_tax_level)),
          th_(tables_.open(lg.th)), tx_(tables_.open(lg.tx)), ac_(tables_.open(lg.ac)),
          lookup_(own_.open_as(lg.th, "tax_lookup")) {
        tables_.open(lg.ta);
        lookup_.set_order(lg.th_by_code);
        if (out.prints() && run.ninvlines != 0) td_ = &tables_.open(lg.td);
    }

    void run() {
        out_.section(lg_.purchases ? Section::purchases : Section::sales);
        if (run_.mode() == PeriodMode::current) current_period();
        else closed_period();
        const frame::CompanyContext& co = book_.company();
        out_.line("T", 0, Value("End of " + (lg_.purchases ? co.app_pl : co.app_sl) + " transactions."));
    }

private:
    // ---- The current period.

    void current_period() {
        const Date end = run_.m_date2;
        // Purchase advance payments are measured under cash accounting only, as the period
        // end measures them; sales advances whenever advance tax is on.
        const bool advances = run_.settings.m_advanced_pay_enabled && (!lg_.purchases || scheme_ == 2);
        th_.set_order(lg_.th_by_date);
        tx_.set_order(lg_.tx_by_tran);
        LedgerTran t;
        // Order 3 from its first key up to the end date's: the header read once, in one pass.
        th_.scan_range_fields("", end.dtos(), LedgerTran::fields(lg_.purchases), [&](int64_t, const std::vector<Value>& v) {
            t.read(v, lg_.purchases);
            if (advances && (t.hist == "C" || t.hist == "H") && !t.advttr.is_zero()) waiting_.push_back({t, true});
            waiting_.push_back({t, false});
            if (waiting_.size() >= batch_size) take_waiting();
            return true;
        });
        take_waiting();
    }

    // The transactions waiting, tested and the tax lines of those that count read in one
    // go, taken in the walk's order (the advance payments among them in their places).
    void take_waiting() {
        std::vector<nominal::TaxTran> tested;
        for (const Waiting& w : waiting_)
            if (!w.advance) tested.push_back(tax_tran(w.t));
        const std::vector<std::optional<Decimal>> counts =
            lg_.purchases ? nominal::nl_pl_trans_OK(book_, scheme_, run_.m_date2, tested)
                          : nominal::nl_sl_trans_OK(book_, scheme_, run_.m_date2, tested);
        std::vector<std::string> tcodes;
        for (size_t i = 0; i < tested.size(); ++i)
            if (counts[i]) tcodes.push_back(tested[i].tcode);
        lines_.read(tx_, "tx_tcode", tcodes);
        size_t k = 0;
        for (const Waiting& w : waiting_) {
            if (w.advance) advance_payment(w.t);
            else if (const std::optional<Decimal>& ostdg = counts[k++]) transaction(w.t, *ostdg);
        }
        waiting_.clear();
    }

    Decimal unallocated_at_end(const LedgerTran& t) {
        return t.ostdg + (lg_.purchases ? nominal::nl_pl_tran_bal(book_, t.tcode, run_.m_date2)
                                        : nominal::nl_sl_tran_bal(book_, t.tcode, run_.m_date2));
    }

    void advance_payment(const LedgerTran& t) {
        const Decimal unallocated = unallocated_at_end(t);
        if (unallocated.is_zero() || t.value.is_zero()) return;
        const AdvanceShare a = advance_share(t.value, t.advttr, unallocated);
        add_advance(a.net, a.tax);
        if (!out_.prints()) return;
        advance_line(t.tdate, lg_.advance_label, t.acode, a.net.round(2), a.tax.round(2), false);
    }

    void transaction(const LedgerTran& t, const Decimal& ostdg) {
        Totals tt;
        int region = 1;
        for (const BatchLines::Line& line : lines_.of(t.tcode)) {
            const TaxLine& l = line.amounts;
            const bool in_full = scheme_ < 2 || run_.tax_codes.row(l.code).flag(frame::TaxFlag::cash_tax_date);
            const Reported r = portion_reported({l.goods, l.tax, l.goods_reported, l.tax_reported}, in_full, t.value,
                                                ostdg);
            take({l.code, t.type, region, r}, region, tt, l.goods, l.tax);
        }
        const bool shown = (!tt.net.is_zero() || !tt.all_tax.is_zero()) && !(t.type > 3 && t.tax.is_zero());
        if (shown) add_to(acc_.m_post_vat, t.postvat);
        if (!shown || !out_.prints()) return;
        Shown s{t.tdate, t.ref, t.desc, t.tcode, alternative_address(t.tcode), t.type, t.hist, t.value, t.tax, t.postvat,
                true};
        const bool part = scheme_ == 2 && (!t.ostdg.is_zero() || !t.tpeval.is_zero());
        print_transaction(s, account(t.acode, true), tt, part ? "PART" : "", false);
        if (tt.any_line && t.type >= 1 && t.type <= 3 && tt.check_goods != (t.value - t.tax).round(2))
            check_line("BALANCE: Tax record ", tt.check_goods, "  Tran record ", (t.value - t.tax).round(2));
        if (tt.check_tax != t.tax) check_line("TAX BALANCE: Tax record ", tt.check_tax, "  Tran record ", t.tax);
    }

    // ---- A closed period: the records its period end stored.

    void closed_period() {
        db::Cursor& rf = tables_.open("ac_rf");
        db::Cursor& rx = tables_.open("ac_rx");
        rf.set_order(ac_rf::by_period);
        rx.set_order(ac_rx::by_period_tran);
        const std::string period = std::string(lg_.type) + period_key(run_.m_date2);
        rf.scan_range_fields(period, period, ClosedRecord::fields(), [&](int64_t, const std::vector<Value>& v) {
            closed_.emplace_back().read(v);
            if (closed_.size() >= batch_size) take_closed(rx, period);
            return true;
        });
        take_closed(rx, period);
    }

    // The records waiting, their lines and transactions read in one go, taken in the
    // period's order.
    void take_closed(db::Cursor& rx, const std::string& period) {
        std::vector<std::string> prefixes, tcodes;
        for (const ClosedRecord& r : closed_) {
            if (!r.advance()) prefixes.push_back(period + r.tcode);
            tcodes.push_back(r.tcode);
        }
        closed_lines_.read(rx, ac_rx::rx_tcode, prefixes);
        trans_.clear();
        LedgerTran t;
        lookup_.read_keys_fields(tcodes, LedgerTran::fields(lg_.purchases), [&](int64_t, const std::vector<Value>& v) {
            t.read(v, lg_.purchases);
            trans_.emplace(text::rtrim(t.tcode), t);  // the first of a code, as a seek finds it
            return true;
        });
        for (const ClosedRecord& r : closed_) {
            if (r.advance()) closed_advance(r);
            else closed_record(r);
        }
        closed_.clear();
    }

    // The transaction behind a record, when it is still there.
    bool find_tran(const std::string& tcode, LedgerTran& t) const {
        const auto found = trans_.find(text::rtrim(tcode));
        if (found == trans_.end()) return false;
        t = found->second;
        return true;
    }

    // A transaction's alternative address, read only for its printed line.
    std::string alternative_address(const std::string& tcode) {
        static const Fields field = {"th_altaddr"};
        std::string address;
        lookup_.scan_range_fields(tcode, tcode, field, [&](int64_t, const std::vector<Value>& v) {
            address = v[0].text();
            return false;
        });
        return address;
    }

    void closed_advance(const ClosedRecord& r) {
        add_advance(r.value - r.amnt, r.amnt);
        LedgerTran t;
        const bool found = find_tran(r.tcode, t);
        const bool deleted = found && t.hist == "D";
        if (deleted) count_deleted();
        if (!out_.prints()) return;
        advance_line(found ? t.tdate : r.tdate, found ? "Advance Paymnt" : not_found, r.acode,
                     (r.value - r.amnt).round(2), r.amnt.round(2), deleted);
    }

    void closed_record(const ClosedRecord& r) {
        Totals tt;
        int region = 1;
        for (const BatchRows<ClosedLine>::Line& line : closed_lines_.of(r.tcode)) {
            const ClosedLine& l = line.amounts;
            const Reported stored{l.goods, l.tax};
            take({l.code, r.mat, region, stored}, region, tt, l.goods, l.tax);
        }
        LedgerTran t;
        const bool found = find_tran(r.tcode, t);
        if (found) add_to(acc_.m_post_vat, t.postvat);
        Shown s;
        if (found) {
            s = {t.tdate, t.ref, t.desc, t.tcode, {}, t.type, t.hist, t.value, t.tax, t.postvat, true};
            if (out_.prints()) s.altaddr = alternative_address(r.tcode);
        } else {
            s.date = r.tdate;
            s.ref = not_found;
            s.desc = "Tran. Ref. " + text::trim(r.tcode);
            s.tcode = r.tcode;
            s.found = false;
        }
        const bool deleted = s.hist == "D";
        if (deleted) count_deleted();
        if (!out_.prints()) return;
        const char* mark = deleted                                                       ? "DEL"
                           : scheme_ == 2 && (tt.net + tt.all_tax).round(2) != s.value ? "PART"
                                                                                         : "";
        print_transaction(s, account(r.acode, true), tt, mark, true);
        const Decimal goods = (r.value - r.amnt).round(2);
        if (tt.any_line && s.type >= 1 && s.type <= 3 && tt.check_goods != goods)
            check_line("BALANCE: Tax record ", tt.check_goods, "  Tran return record ", goods);
        if (tt.check_tax != r.amnt) check_line("TAX BALANCE: Tax record ", tt.check_tax, "  Tran return record ", r.amnt);
    }

    // ---- Both periods.

    // A tax line into the accumulators and the transaction's totals; `goods` and `tax`
    // are the line's own amounts for the checks.
    void take(TakenLine l, int& region, Totals& tt, const Decimal& goods, const std::array<Decimal, 4>& tax) {
        if (run_.tax_codes.row(l.code).flag(frame::TaxFlag::ec_goods)) region = 2;
        l.region = region;
        if (lg_.purchases) assign_purchase_line(run_.tax_codes, one_level_, l, acc_);
        else assign_sales_line(run_.tax_codes, one_level_, l, acc_);
        tt.any_line = true;
        add_to(tt.net, l.amounts.goods);
        for (int k = 0; k < 4; ++k) {
            add_to(tt.tax[k], l.amounts.tax[k]);
            add_to(tt.all_tax, l.amounts.tax[k]);
            add_to(tt.check_tax, tax[k]);
        }
        const bool other = !(l.type >= 1 && l.type <= 3) &&
                           !run_.tax_codes.row(l.code).flag(frame::TaxFlag::period_end_excluded);
        if (!other) add_to(tt.check_goods, goods);
    }

    void add_advance(const Decimal& net, const Decimal& tax) {
        add_to(lg_.purchases ? acc_.m_pl_advanced_pay : acc_.m_sl_advanced_pay, net);
        add_to(lg_.purchases ? acc_.m_pl_advanced_vat : acc_.m_sl_advanced_vat, tax);
    }
    // The deleted transactions a printed closed return marks "DEL" (a return that prints
    // nothing counts none).
    void count_deleted() {
        if (out_.prints()) ++(lg_.purchases ? acc_.m_deleted_pl : acc_.m_deleted_sl);
    }

    Account account(const std::string& acode, bool whole) {
        Account a;
        ac_.set_order(lg_.ac_by_code);
        if (!ac_.seek_exact(acode)) return a;
        a.accno = ac_.text("ac_accno");
        a.name = text::trim(ac_.text("ac_name"));
        if (!whole) return a;
        a.taxref = text::trim(ac_.text("ac_taxref"));
        a.address = sales::comma_line({ac_.text("ac_addr1"), ac_.text("ac_addr2"), ac_.text("ac_addr3"),
                                       ac_.text("ac_addr4"), ac_.text("ac_addr5"), ac_.text("ac_pcode")});
        return a;
    }

    // ---- The section's lines.

    void amount(int col, const Decimal& v, char sheet_col) { out_.line("D", col, Value(v), amount_picture, sheet(sheet_col)); }

    void advance_line(Date date, const std::string& label, const std::string& acode, const Decimal& net,
                      const Decimal& tax, bool deleted) {
        const Account a = account(acode, false);
        out_.line("D", 0, Value(date), "", "A");
        out_.line("D", 10, Value(label), "", "B");
        out_.line("D", cols_.account, Value(a.accno), "", "C");
        out_.line("D", cols_.account + 9, Value(text::left(a.name, 24)), "", "D");
        amount(cols_.account + 33, net, 'E');
        amount(cols_.account + 47, tax, 'F');
        if (deleted) out_.line("D", cols_.adv_del, Value("DEL"), "", "G");
        out_.advance(1);
    }

    void print_transaction(const Shown& s, const Account& a, const Totals& tt, const std::string& mark, bool closed) {
        const bool document = s.type >= 1 && s.type <= 3;
        const bool wide = run_.nwide != 0;
        out_.line("D", 0, Value(s.date), "", "A");
        out_.line("D", 10, Value(document || !s.found ? text::trim(s.ref) : data::tran_short(s.type)), "", "B");
        out_.line("D", cols_.account, Value(a.accno), "", "C");
        if (cols_.name >= 0) {
            const bool pv = lg_.purchases && !wide && !s.postvat.is_zero();
            out_.line("D", cols_.name, Value(pv ? text::left(a.name, 21) + " PV" : text::left(a.name, 24)), "", "D");
        }
        if (document) amount(cols_.net, tt.net, cols_.net_sheet);
        for (int k = 0; k < 4; ++k)
            if (cols_.level_shown[k]) amount(cols_.tax[k], tt.tax[k], cols_.tax_sheet[k]);
        if (wide) {
            if (document) amount(cols_.gross, (tt.net + tt.all_tax).round(2), cols_.gross_sheet);
            out_.line("D", cols_.desc, Value(text::trim(s.desc)), "", sheet(cols_.gross_sheet + 1));
            out_.line("D", cols_.taxref, Value(a.taxref), "", sheet(cols_.gross_sheet + 2));
        }
        if (!mark.empty()) out_.line("D", cols_.mark, Value(mark), "", sheet(cols_.mark_sheet));
        out_.advance(1);
        if (run_.ninvlines != 0 && document && td_) document_lines(s.tcode, closed);
        const std::string address = !s.found ? std::string() : !text::trim(s.altaddr).empty() ? joined(s.altaddr) : a.address;
        if (run_.nincaddr != 0 && !address.empty()) {
            out_.line("D", 0, Value(address), "", "B");
            out_.advance(1);
        }
        if (run_.nincaddr != 0 || run_.ninvlines != 0) out_.advance(1);
    }

    // The lines of non-zero quantity of a document, in line order.
    void document_lines(const std::string& tcode, bool closed) {
        const bool wider = !lg_.purchases || closed;
        td_->set_order(lg_.td_by_line);
        td_->scan(tcode, [&](db::Cursor& c) {
            const Decimal qty = c.number("td_qty");
            if (qty.is_zero()) return true;
            out_.line("D", wider ? 11 : 10, Value(qty), amount_picture, "B");
            out_.line("D", wider ? 28 : 26, Value(text::trim(c.text("td_desc"))), "", "C");
            out_.advance(1);
            return true;
        });
    }

    // An alternative address's lines joined by ", ".
    static std::string joined(const std::string& memo) {
        std::string out;
        size_t from = 0;
        while (from <= memo.size()) {
            size_t to = memo.find_first_of("\r\n", from);
            if (to == std::string::npos) to = memo.size();
            const std::string part = text::trim(memo.substr(from, to - from));
            if (!part.empty()) out += (out.empty() ? "" : ", ") + part;
            from = to + 1;
        }
        return out;
    }

    std::string check_amount(const Decimal& v) const {
        return text::trim(frame::report_format(book_.formats, Value(v), check_picture));
    }
    void check_line(const char* first, const Decimal& a, const char* second, const Decimal& b) {
        out_.line("T", 10, Value(std::string(first) + check_amount(a) + second + check_amount(b)), "", "B");
        out_.advance(1);
    }

    db::DataSession own_;
    const Book book_;
    const ReturnRun& run_;
    Accumulators& acc_;
    ReturnWriter& out_;
    const Ledger& lg_;
    frame::Borrowed tables_;
    int scheme_;
    bool one_level_;
    SectionColumns cols_;
    db::Cursor& th_;
    db::Cursor& tx_;
    db::Cursor& ac_;
    db::Cursor* td_ = nullptr;
    db::Cursor& lookup_;  // the headers by code, beside the walk
    // The current period's transactions (and advance payments) waiting for their tests
    // and tax lines, and the lines of those that count.
    struct Waiting {
        LedgerTran t;
        bool advance;
    };
    static constexpr size_t batch_size = 512;
    std::vector<Waiting> waiting_;
    BatchLines lines_;
    // A closed period's records waiting for their lines and transactions, their lines, and
    // their transactions by code (trailing blanks aside).
    std::vector<ClosedRecord> closed_;
    BatchRows<ClosedLine> closed_lines_;
    std::map<std::string, LedgerTran> trans_;
};

}  // namespace

void ledger_pass(const Book& book, const ReturnRun& run, Accumulators& acc, ReturnWriter& out, const Ledger& lg) {
    Pass(book, run, acc, out, lg).run();
}

void sales_pass(const Book& book, const ReturnRun& run, Accumulators& acc, ReturnWriter& out) {
    static const Ledger sales{false,
                              "S",
                              "sl_th",
                              "sl_tx",
                              "sl_ta",
                              "sl_ac",
                              "sl_td",
                              data::sl_th::by_date_type_ref,
                              data::sl_th::by_code,
                              data::sl_tx::by_transaction,
                              data::sl_ac::by_code,
                              data::sl_td::by_line,
                              "ADV.PAY"};
    ledger_pass(book, run, acc, out, sales);
}

void purchase_pass(const Book& book, const ReturnRun& run, Accumulators& acc, ReturnWriter& out) {
    static const Ledger purchases{true,
                                  "P",
                                  "pl_th",
                                  "pl_tx",
                                  "pl_ta",
                                  "pl_ac",
                                  "pl_td",
                                  data::pl_th::by_date_type_ref,
                                  data::pl_th::by_code,
                                  data::pl_tx::by_tran_code,
                                  data::pl_ac::by_code,
                                  data::pl_td::by_tran_line,
                                  "Advance Paymnt"};
    ledger_pass(book, run, acc, out, purchases);
}

}  // namespace acc::tax
