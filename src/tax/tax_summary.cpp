// The summary by tax code of a tax return: a table per ledger of what each code took
// (one tax level: invoices, credit notes and other movements, and the advance payments;
// several levels: two tables of every level), the net rows, the excluded values, the
// grand total of tax, the scheme line and the deleted-transaction warnings. The printed
// return and the summary window write the same lines; the window also writes its
// heading lines and has no pages.
#include <algorithm>
#include <cctype>

#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "tax/internal/tax_rows.h"
#include "tax/tax_return.h"

namespace acc::tax {

namespace {

// 14 characters wide, like the rule and the right14 headings. The money columns at 24, 38, 52 and
// 66 are 14 apart, so a wider picture would run into the next column.
constexpr const char* amount_picture = "999,999,999.99";
constexpr const char* wide_picture = "999,999,999,999.99";
constexpr const char* rule = "   -----------";
constexpr int title_width = 95;

// The cast to unsigned char is required: toupper is undefined for negative values, which accented
// characters can have where char is signed.
std::string upper(std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return t;
}
// Right-aligned in 14: padded on the left, or the last 14 characters.
std::string right14(const std::string& t) { return t.size() >= 14 ? t.substr(t.size() - 14) : text::pad_left(t, 14); }
std::string sheet(char c) { return std::string(1, c); }
Decimal sum(const Decimal& a, const Decimal& b) { return (a + b).round(2); }

// The nominal section's banner over the tax columns.
std::string tax_banner(const std::string& app_tax) {
    // The dashes shrink as the name grows: "VAT" gets 12 - 1 = 11 on each side, a name of 22
    // characters gets one. The upper limit also keeps the unsigned subtraction from wrapping, as
    // 12 - 13 would for a name of 26.
    const std::string name = text::trim(app_tax);
    if (name.size() >= 3 && name.size() <= 22) {
        const std::string dashes(12 - name.size() / 2, '-');
        return "<" + dashes + name + dashes + ">";
    }
    return "<" + app_tax.substr(0, std::min<size_t>(23, app_tax.size())) + ">";
}

// One run of the summary, made and used once. It reads the accumulators the passes filled, but
// also changes them: m_total_tax is built up section by section and the advance payment fields are
// turned into net movements. It keeps references to its arguments, so it must not outlive them.
class Summary {
public:
    // An empty second level name means the company has a single tax level, and this alone chooses
    // between the two layouts.
    Summary(const Book& book, const ReturnRun& run, Accumulators& acc, ReturnWriter& out, Host host, ReturnCells* cells)
        : book_(book), co_(book.company()), run_(run), acc_(acc), out_(out), host_(host), cells_(cells),
          one_level_(co_.app_tax_level[1].empty()) {}

    // Sales must come first: that section assigns m_total_tax, while purchases subtract from it
    // and the nominal section adds to it. For example, sales tax 185.00, purchase tax 80.00 and
    // nominal credits less debits of 6.00 give 111.00.
    SummaryTotals run() {
        opening();
        if (one_level_) {
            ledger_one(false);
            page_check();
            ledger_one(true);
            page_check();
            nominal_one();
        } else {
            ledger_many(false);
            page_check();
            ledger_many(true);
            page_check();
            nominal_many();
        }
        closing();
        return t_;
    }

private:
    // ---- Lines.
    void text_at(int col, const std::string& t, char sh = 0) { out_.line("T", col, Value(t), "", sh ? sheet(sh) : ""); }
    void amount_at(int col, const Decimal& v, char sh) { out_.line("T", col, Value(v), amount_picture, sheet(sh)); }
    // The printed return centres the title over 95 columns; the window starts it at column 0.
    void title(const std::string& t) {
        if (host_ == Host::window) text_at(0, t);
        else out_.centre(t, title_width);
    }
    std::string date_text(Date d) const { return frame::report_format(book_.formats, Value(d), ""); }
    std::string trimmed(const Decimal& v, const char* picture = wide_picture) const {
        return frame::money_text(book_.formats, v, picture);
    }
    void code_head(int code) {
        text_at(0, std::to_string(code), 'A');
        text_at(6, text::left(run_.tax_codes.row(code).desc, 18), 'B');
    }
    // Before the purchase and the nominal section: a new page when fewer than 10 lines
    // are left (the window has room for all).
    void page_check() {
        if (out_.room() < 10) out_.new_page();
    }

    // ---- 1. Opening.
    void opening() {
        // Both hosts begin the section; the heading lines after it are for the window alone.
        out_.section(Section::summary);
        if (host_ != Host::window) return;
        const DateTime now = book_.now();
        text_at(0, co_.app_company + " " + co_.app_tax + " summary for tax period to " + date_text(run_.m_date2));
        out_.advance(1);
        text_at(0, "Produced on " + date_text(now.date()) + " at " + now.time_text().substr(0, 5) + " by " +
                       text::trim(book_.user));
        out_.advance(2);
        // The submission line is for companies in Great Britain, and only when the period's "V"
        // record exists and carries a submission time. An open period normally has no such record,
        // so it shows nothing.
        if (text::trim(co_.app_iso3166_3) != "GBR") return;
        PeriodEndRecord v;
        if (!find_v(run_.m_date2, v) || text::trim(v.submitted_time).empty()) return;
        text_at(0, "VAT Period End sucessfully submitted to HMRC on " + date_text(v.last_submission) + " at " +
                       v.submitted_time.substr(0, 5) + " by " + text::trim(v.submitted_by));
        out_.advance(2);
    }

    // Returns false, leaving `v` untouched, when the date has no record. The look-up runs in a
    // data session of its own, so its seek does not move the cursors of the session the caller
    // works in.
    bool find_v(Date end, PeriodEndRecord& v) {
        db::DataSession own(book_.environment());
        frame::Borrowed tables(book_.over(own));
        db::Cursor& cd = tables.open("ac_cd");
        cd.set_order(ac_cd::by_type_code);
        if (!cd.seek_exact(std::string(PeriodEndRecord::type) + period_key(end))) return false;
        v.read(cd);
        return true;
    }
    // The "V" record of the period end and the one before it in code order, when that is
    // a "V" record of another date.
    bool find_v_and_previous(Date end, PeriodEndRecord& v, PeriodEndRecord& prev, bool& has_prev) {
        db::DataSession own(book_.environment());
        frame::Borrowed tables(book_.over(own));
        db::Cursor& cd = tables.open("ac_cd");
        cd.set_order(ac_cd::by_type_code);
        has_prev = false;
        if (!cd.seek_exact(std::string(PeriodEndRecord::type) + period_key(end))) return false;
        v.read(cd);
        // Stepping back from the first "V" record can land on a record of another type, hence the
        // type test. The code test keeps a second record of the same date from passing as the
        // previous period. `prev` holds something only when has_prev is true.
        if (cd.skip(-1) && cd.text(ac_cd::cd_type) == PeriodEndRecord::type &&
            text::trim(cd.text(ac_cd::cd_code)) != period_key(end)) {
            prev.read(cd);
            has_prev = true;
        }
        return true;
    }

    // ---- 4. One level: the sales and the purchase sections.
    void ledger_one(bool purchases) {
        const CodeTable& inv = purchases ? acc_.m_pl_tax_inv : acc_.m_sl_tax_inv;
        const CodeTable& crd = purchases ? acc_.m_pl_tax_crd : acc_.m_sl_tax_crd;
        const CodeTable& wae = purchases ? acc_.m_pl_tax_wae : acc_.m_sl_tax_wae;
        // A reference into the result, so the column total added up below is at the same time the
        // figure handed back to the caller.
        Decimal& other = purchases ? t_.m_total4w : t_.m_total2w;
        Decimal t1i, t2i, t1c, t2c;
        other = Decimal();
        title(upper((purchases ? co_.app_pl : co_.app_sl) + " " + co_.app_tax));
        out_.advance(2);
        text_at(33, "<---- Invoices --->", 'C');
        text_at(61, "<-- Credit Notes ->", 'E');
        text_at(81, "         Other", 'G');
        out_.advance(1);
        const std::string tax_head = right14(co_.app_tax_short);
        text_at(0, "Code", 'A');
        text_at(6, "Description", 'B');
        text_at(24, "         Goods", 'C');
        text_at(38, tax_head, 'D');
        text_at(52, "         Goods", 'E');
        text_at(66, tax_head, 'F');
        text_at(81, tax_head, 'G');
        out_.advance(1);
        for (int c = 0; c < code_rows; ++c) {
            // A code is printed as soon as one of its six figures is not zero. Goods of other
            // movements count here although they have no column of their own; only their tax is
            // shown.
            const bool any = !inv[c][0].is_zero() || !inv[c][1].is_zero() || !crd[c][0].is_zero() ||
                             !crd[c][1].is_zero() || !wae[c][0].is_zero() || !wae[c][1].is_zero();
            if (!any) continue;
            code_head(c);
            amount_at(24, inv[c][0], 'C');
            amount_at(38, inv[c][1], 'D');
            amount_at(52, crd[c][0], 'E');
            amount_at(66, crd[c][1], 'F');
            amount_at(81, wae[c][1], 'G');
            out_.advance(1);
            add_to(t1i, inv[c][0]);
            add_to(t2i, inv[c][1]);
            add_to(t1c, crd[c][0]);
            add_to(t2c, crd[c][1]);
            add_to(other, wae[c][1]);
        }
        for (auto [col, sh] : {std::pair{24, 'C'}, {38, 'D'}, {52, 'E'}, {66, 'F'}, {81, 'G'}}) text_at(col, rule, sh);
        out_.advance(1);
        amount_at(24, t1i, 'C');
        amount_at(38, t2i, 'D');
        amount_at(52, t1c, 'E');
        amount_at(66, t2c, 'F');
        amount_at(81, other, 'G');
        out_.advance(2);
        text_at(0, "Invoices less Credits:", 'A');
        // Credit notes are held with a minus sign, so adding them gives "less credits": invoices
        // of 1,000.00 and credit notes of -100.00 show 900.00.
        amount_at(24, sum(t1i, t1c), 'C');
        amount_at(38, sum(t2i, t2c), 'D');
        if (run_.settings.m_advanced_pay_enabled) advances(purchases, t1i, t2i, t1c, t2c);
        excluded(purchases ? acc_.m_excl_purchases : acc_.m_excl_sales,
                 purchases ? "Value of purchases excluded from this report: " : "Value of sales excluded from this report: ");
        out_.advance(3);
        // The advance payments are not part of this figure. With invoice tax 200.00, credit note
        // tax -20.00 and other tax 5.00 the section's tax is 185.00.
        const Decimal tax = (t2i + t2c + other).round(2);
        // The sales section assigns rather than adds, so a value left in m_total_tax from before
        // does not carry over; the purchase section then takes its tax off.
        if (purchases) add_to(acc_.m_total_tax, -tax);
        else acc_.m_total_tax = tax;
    }

    void excluded(const Decimal& v, const char* label) {
        // Moves on before it writes, not after, so the caller must still advance past the text. A
        // zero value takes no lines at all.
        if (v.is_zero()) return;
        out_.advance(2);
        text_at(0, label + trimmed(v), 'A');
    }

    // ---- 5. Advance payments (one level).
    void advances(bool purchases, const Decimal& t1i, const Decimal& t2i, const Decimal& t1c, const Decimal& t2c) {
        // These are references into the accumulators: what is set through them below is also what
        // later stages find there.
        Decimal& pay = purchases ? acc_.m_pl_advanced_pay : acc_.m_sl_advanced_pay;
        Decimal& vat = purchases ? acc_.m_pl_advanced_vat : acc_.m_sl_advanced_vat;
        Decimal& prev_pay = purchases ? acc_.m_pl_prev_advanced_pay : acc_.m_sl_prev_advanced_pay;
        Decimal& prev_vat = purchases ? acc_.m_pl_prev_advanced_vat : acc_.m_sl_prev_advanced_vat;
        auto take = [purchases](const PeriodEndRecord& r, Decimal& p, Decimal& t) {
            p = purchases ? r.pl_advance_net : r.sl_advance_net;
            t = purchases ? r.pl_advance_tax : r.sl_advance_tax;
        };
        out_.advance(2);
        PeriodEndRecord v, prev;
        if (run_.mode() == PeriodMode::current) {
            // For a current period the advances brought forward come from the "V" record of the
            // last period end. With no such date or record they stay as they are.
            const Date last = last_period_end();
            if (!last.blank() && find_v(last, v)) take(v, prev_pay, prev_vat);
        } else {
            bool has_prev = false;
            // A closed period takes its advances from its own "V" record, replacing what the
            // accumulators held, and those brought forward from the record before it. Without its
            // own record nothing is replaced.
            if (find_v_and_previous(run_.m_date2, v, prev, has_prev)) {
                take(v, pay, vat);
                if (has_prev) take(prev, prev_pay, prev_vat);
            }
        }
        if (!prev_vat.is_zero()) {
            text_at(0, "Less advances b/fwd:", 'A');
            amount_at(24, prev_pay, 'C');
            amount_at(38, prev_vat, 'D');
            out_.advance(1);
        }
        // The tax decides, not the net: when neither period has advance tax, the two lines below
        // are left out.
        if (vat.is_zero() && prev_vat.is_zero()) return;
        text_at(0, "Plus advances this prd:", 'A');
        amount_at(24, pay, 'C');
        amount_at(38, vat, 'D');
        // Filled before the subtraction below, so the cells keep the period's full advances and
        // not the net movement. Sales use 10 and 11, purchases 12 and 13; a caller that wants no
        // cells passes null.
        if (cells_) {
            (*cells_)[purchases ? 12 : 10] = pay;
            (*cells_)[purchases ? 13 : 11] = vat;
        }
        // From here on the accumulators hold the movement of the period. Advances of 500.00 net
        // and 100.00 tax against 300.00 and 60.00 brought forward leave 200.00 and 40.00, which
        // the balances below add to invoices and credits.
        pay = (pay - prev_pay).round(2);
        vat = (vat - prev_vat).round(2);
        out_.advance(1);
        text_at(0, "Total balances:", 'A');
        amount_at(24, (t1i + t1c + pay).round(2), 'C');
        amount_at(38, (t2i + t2c + vat).round(2), 'D');
    }

    Date last_period_end() {
        db::DataSession own(book_.environment());
        frame::Borrowed tables(book_.over(own));
        return frame::read_setting(tables.open("ac_st"), data::ac_st::tax_last_period_end);
    }

    // ---- 6. One level: the nominal section.
    void nominal_one() {
        const CodeTable& db = acc_.m_nl_tax_db;
        const CodeTable& cr = acc_.m_nl_tax_cr;
        t_.m_total3n = t_.m_total4n = Decimal();
        Decimal t1n, t2n;
        title(upper(co_.app_nl + " " + co_.app_tax));
        out_.advance(2);
        text_at(26, "<---- Goods/Services ---->", 'C');
        text_at(55, tax_banner(co_.app_tax), 'E');
        out_.advance(1);
        text_at(0, "Code", 'A');
        text_at(6, "Description", 'B');
        text_at(24, "         Debit", 'C');
        text_at(38, "        Credit", 'D');
        text_at(52, "         Debit", 'E');
        text_at(66, "        Credit", 'F');
        out_.advance(1);
        for (int c = 0; c < code_rows; ++c) {
            // Zero is tested cell by cell rather than on a sum, so a code whose debits and credits
            // cancel out is still listed.
            if (db[c][0].is_zero() && cr[c][0].is_zero() && db[c][1].is_zero() && cr[c][1].is_zero()) continue;
            code_head(c);
            amount_at(24, db[c][0], 'C');
            amount_at(38, cr[c][0], 'D');
            amount_at(52, db[c][1], 'E');
            amount_at(66, cr[c][1], 'F');
            out_.advance(1);
            add_to(t1n, db[c][0]);
            add_to(t2n, cr[c][0]);
            // The tax totals go straight into the result, debits in m_total3n and credits in
            // m_total4n, while the goods totals serve only for this table's last row.
            add_to(t_.m_total3n, db[c][1]);
            add_to(t_.m_total4n, cr[c][1]);
        }
        for (auto [col, sh] : {std::pair{24, 'C'}, {38, 'D'}, {52, 'E'}, {66, 'F'}}) text_at(col, rule, sh);
        out_.advance(1);
        amount_at(24, t1n, 'C');
        amount_at(38, t2n, 'D');
        amount_at(52, t_.m_total3n, 'E');
        amount_at(66, t_.m_total4n, 'F');
        // Credits are sales and add to the tax due; debits are purchases and reduce it. Credits of
        // 10.00 and debits of 4.00 raise the total by 6.00.
        add_to(acc_.m_total_tax, (t_.m_total4n - t_.m_total3n).round(2));
        nominal_excluded();
    }

    void nominal_excluded() {
        excluded(acc_.m_excl_debits, "Value of debits excluded from this report: ");
        excluded(acc_.m_excl_credits, "Value of credits excluded from this report: ");
    }

    // ---- 7. Several levels.
    static constexpr int cols[5] = {24, 38, 52, 66, 80};
    static constexpr char sheets[5] = {'C', 'D', 'E', 'F', 'G'};
    // Column k belongs to level name k - 1. Goods and the first two levels are always shown, since
    // this layout is used only when the second level has a name; the third and fourth need names
    // of their own.
    bool column_shown(int k) const { return k < 3 || !co_.app_tax_level[k - 1].empty(); }

    // One table: banner, headings, code rows, rule and totals; returns the totals.
    CodeCells table(const std::string& banner, const CodeTable& a) {
        CodeCells tot{};
        text_at(33, banner, 'C');
        out_.advance(1);
        text_at(0, "Code", 'A');
        text_at(6, "Description", 'B');
        text_at(24, "         Goods", 'C');
        // All four headings are written without a test, because an unnamed level gives nothing but
        // 14 blanks.
        for (int k = 0; k < 4; ++k) text_at(cols[k + 1], right14(co_.app_tax_level[k]), sheets[k + 1]);
        out_.advance(1);
        for (int c = 0; c < code_rows; ++c) {
            if (std::all_of(a[c].begin(), a[c].end(), [](const Decimal& d) { return d.is_zero(); })) continue;
            code_head(c);
            for (int k = 0; k < 5; ++k) {
                if (column_shown(k)) amount_at(cols[k], a[c][k], sheets[k]);
                // Totals include the levels that are not shown. The tax of the whole section is
                // added up from them, so it does not depend on which columns are visible.
                add_to(tot[k], a[c][k]);
            }
            out_.advance(1);
        }
        for (int k = 0; k < 5; ++k)
            if (column_shown(k)) text_at(cols[k], rule, sheets[k]);
        out_.advance(1);
        for (int k = 0; k < 5; ++k)
            if (column_shown(k)) amount_at(cols[k], tot[k], sheets[k]);
        return tot;
    }

    // The two tables of a section and their net row; `less` nets first less second.
    std::pair<CodeCells, CodeCells> tables_of(const std::string& name, const char* b1, const CodeTable& a1,
                                              const char* b2, const CodeTable& a2, const char* net_label, bool less,
                                              bool nominal) {
        title(upper(name + " " + co_.app_tax));
        out_.advance(2);
        const CodeCells first = table(b1, a1);
        // Only the nominal section hands totals back. Its first table is the credits and its
        // second the debits, so they land in the same fields as in nominal_one; cell 1 is the tax
        // of the first level.
        if (nominal) {
            t_.m_total4n = first[1];
        }
        out_.advance(3);
        const CodeCells second = table(b2, a2);
        if (nominal) t_.m_total3n = second[1];
        out_.advance(2);
        text_at(0, net_label, 'A');
        // Ledger sections add the two tables because credit notes are already negative; the
        // nominal section subtracts, as its debits and credits are both kept apart and unsigned by
        // side.
        for (int k = 0; k < 5; ++k)
            if (column_shown(k)) amount_at(cols[k], (less ? first[k] - second[k] : first[k] + second[k]).round(2), sheets[k]);
        return {first, second};
    }

    void ledger_many(bool purchases) {
        const auto [inv, crd] = tables_of(purchases ? co_.app_pl : co_.app_sl, "<---- Invoices --->",
                                          purchases ? acc_.m_pl_tax_inv : acc_.m_sl_tax_inv, "<-- Credit Notes ->",
                                          purchases ? acc_.m_pl_tax_crd : acc_.m_sl_tax_crd, "Invoices less Credits:",
                                          false, false);
        excluded(purchases ? acc_.m_excl_purchases : acc_.m_excl_sales,
                 purchases ? "Value of purchases excluded from this report: " : "Value of sales excluded from this report: ");
        out_.advance(3);
        Decimal tax;
        // Starts at 1 to leave out the goods in cell 0, then joins all four levels into one tax
        // figure.
        for (int k = 1; k < 5; ++k) add_to(tax, sum(inv[k], crd[k]));
        if (purchases) add_to(acc_.m_total_tax, -tax);
        else acc_.m_total_tax = tax;
    }

    void nominal_many() {
        // Credits go first so that the difference comes out as tax due; swapping the tables would
        // turn the sign of the net row and of the tax added below.
        const auto [credits, debits] = tables_of(co_.app_nl, "<---- Credits ---->", acc_.m_nl_tax_cr,
                                                 "<---- Debits ----->", acc_.m_nl_tax_db, "Credits less Debits:", true,
                                                 true);
        Decimal tax;
        for (int k = 1; k < 5; ++k) add_to(tax, (credits[k] - debits[k]).round(2));
        add_to(acc_.m_total_tax, tax);
        nominal_excluded();
    }

    // ---- 9, 10. The closing note, the scheme line, the deleted warnings.
    void closing() {
        out_.advance(2);
        text_at(0, "Debits are purchases, and Credits are sales.");
        out_.advance(3);
        const int sl = run_.settings.m_sl_tax_scheme, pl = run_.settings.m_pl_tax_scheme;
        // Scheme 2 is cash accounting. The line names a ledger when only that one uses it, names
        // none when both do, and is left out entirely under the invoice basis.
        std::string scheme = sl == 2 && pl == 2 ? "BASED ON CASH ACCOUNTING SCHEME"
                             : sl == 2          ? "BASED ON " + co_.app_sl_code + " CASH ACCOUNTING SCHEME"
                             : pl == 2          ? "BASED ON " + co_.app_pl_code + " CASH ACCOUNTING SCHEME"
                                                : "";
        if (!scheme.empty()) {
            if (run_.settings.m_advanced_pay_enabled) scheme += " (VAT on advanced payments enabled)";
            text_at(0, scheme);
            out_.advance(2);
        }
        // A count of zero writes no line. In the window both counts stay as they arrived, because
        // its passes write no rows and count no deleted transactions.
        const auto warn = [&](int n, const std::string& ledger) {
            if (n == 0) return;
            text_at(0, "WARNING: Report includes " + trimmed(Decimal(n), "999,999") + " deleted transactions in " + ledger);
            out_.advance(1);
        };
        warn(acc_.m_deleted_sl, co_.app_sl);
        warn(acc_.m_deleted_pl, co_.app_pl);
        // One blank line closes the warnings, however many were written, and none is added when
        // there were none.
        if (acc_.m_deleted_sl != 0 || acc_.m_deleted_pl != 0) out_.advance(1);
    }

    const Book& book_;
    const frame::CompanyContext& co_;
    const ReturnRun& run_;
    Accumulators& acc_;
    ReturnWriter& out_;
    Host host_;
    ReturnCells* cells_;
    bool one_level_;
    // Filled in as the sections are written and complete only once run() has returned it.
    SummaryTotals t_;
};

}  // namespace

SummaryTotals summary_stage(const Book& book, const ReturnRun& run, Accumulators& acc, ReturnWriter& out, Host host,
                            ReturnCells* cells) {
    return Summary(book, run, acc, out, host, cells).run();
}

}  // namespace acc::tax
