// The audit trail, the account activity, the chart of accounts, the edited and deleted
// legs and the unreconciled cash and bank legs, printed from the engine's rows. Every
// page heading begins with the same row: the company, the report's title, today's date,
// the time and the page number.
#include "nominal/windows/nl_audit_print.h"

#include <array>
#include <stdexcept>

#include "frame/report/report_run.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using frame::ReportPageState;
using frame::report_line;

bool blank(std::string_view s) { return text::trim(s).empty(); }

constexpr const char* amount_z = "@z 999,999,999.99";
constexpr const char* amount_z_wide = "@z 999,999,999,999.99";
constexpr const char* amount = "999,999,999.99";
constexpr const char* amount_wide = "999,999,999,999.99";
constexpr const char* count_picture = "999,999,999";
constexpr const char* single_entry = "SINGLE ENTRY: ";

// Row 0 of a page: the columns of the company, title, date, time and page items, their
// spreadsheet columns (empty: none) and the width of the page number.
struct TitleRow {
    std::array<int, 5> col;
    std::array<const char*, 5> sheet = {"", "", "", "", ""};
    int page_digits = 3;
};
void title_row(frame::Session& s, const ReportPageState& p, const TitleRow& r, const std::string& company,
               const std::string& title) {
    const DateTime now = s.now();
    const std::string items[5] = {company, title, "Date " + frame::report_format(s, Value(now.date()), ""),
                                  "Time " + now.time_text().substr(0, 5),
                                  "Page" + text::pad_left(std::to_string(p.m_page), r.page_digits)};
    for (int i = 0; i < 5; ++i) report_line(s, "H", 0, r.col[i], Value(items[i]), "", r.sheet[i] ? r.sheet[i] : "");
}

std::string date_text(frame::Session& s, Date d) { return frame::report_format(s, Value(d), ""); }

// A run from report_start to report_end; abandoned when `body` throws.
template <class Body>
void run(Ctx c, const std::string& title, Body&& body) {
    frame::report_start(c.app, title);
    try {
        body();
    } catch (...) {
        frame::report_clear(c.app);
        throw;
    }
    frame::report_end(c);
}

// The value of a refused engine call: a fault once the run has started.
template <class T>
T rows_of(const frame::Result<T>& r) {
    if (!r) throw std::runtime_error(r.reason());
    return *r;
}

// The heading lines the trail and the activity share after their account line.
struct SelectionLines {
    std::vector<std::string> lines;
    void add(std::string l) { lines.push_back(std::move(l)); }
    void filters(const std::string& source, const std::string& dept, const std::string& cust, const std::string& supp,
                 bool incdel, const AuditStart& st) {
        if (source != "ALL") add("Only journals from: " + source);
        if (!blank(dept)) add("Only journals for department: " + dept);
        if (!blank(cust))
            add("Only journals for customer A/c: " + cust + "   " + (st.cust_found ? st.cust_name : "(not found?)"));
        if (!blank(supp))
            add("Only journals for supplier A/c: " + supp + "   " + (st.supp_found ? st.supp_name : "(not found?)"));
        if (incdel) add("DELETED journals are included in this report. (indicated by a *)");
    }
};

std::string described(const AuditLeg& l, const std::string& desc, size_t width) {
    return text::left((text::trim(l.source) == "JNS" ? std::string(single_entry) : std::string()) + desc, width);
}
// The journal date, followed by "*" for a deleted leg.
Value journal_date(frame::Session& s, const AuditLeg& l) {
    return l.deleted ? Value(date_text(s, l.tdate) + "*") : Value(l.tdate);
}

// The first columns of a leg in the wide layouts of the trail and the activity: number
// (with "*" when deleted), source, type, dates and the customer or supplier code.
void wide_leg_opening(frame::Session& s, int r, const AuditLeg& l) {
    report_line(s, "D", r, 0, Value(text::trim(l.ntran) + (l.deleted ? "*" : "")), "", "A");
    report_line(s, "D", r, 8, Value(text::trim(l.source)), "", "B");
    report_line(s, "D", r, 12, Value(text::trim(l.link.type)), "", "C");
    report_line(s, "D", r, 16, Value(l.tdate), "", "D");
    report_line(s, "D", r, 25, Value(l.pdate), "", "E");
    report_line(s, "D", r, 34, Value(l.link.accno), "", "F");
}

// ============================================================ audit trail

class AuditTrailPrint : public AuditSink {
public:
    AuditTrailPrint(Ctx c, const AuditSelection& sel, int format, bool cneg)
        : c_(c), s_(c.app), sel_(sel), format_(format < 1 || format > 3 ? 1 : format), cneg_(cneg) {
        p_.m_end_line = frame::report_end_line(c, format_ != 1);
    }

    void nl_audit_trail_header() {
        const auto& co = s_.company();
        static const TitleRow rows[3] = {
            {{0, 37, 55, 71, 84}, {"A", "D", "F", "G", "H"}},
            {{0, 59, 99, 114, 127}, {"A", "J", "K", "L", "N"}},
            {{0, 73, 127, 142, 155}, {"A", "J", "K", "L", "N"}},
        };
        title_row(s_, p_, rows[format_ - 1], text::trim(co.app_company), nl_short_name(co) + " AUDIT TRAIL");
        SelectionLines h;
        if (!blank(sel_.accno1) || !blank(sel_.accno2)) {
            if (sel_.single_account()) h.add(co.app_nl + " account " + text::trim(sel_.accno1));
            else h.add(co.app_nl + " accounts from " + text::trim(sel_.accno1) + " to " + text::trim(sel_.accno2));
        }
        h.add("Journal dates from " + date_text(s_, sel_.sdate) + " to " + date_text(s_, sel_.edate));
        if (!blank(sel_.ntran1) && !blank(sel_.ntran2))
            h.add("Journal references from " + text::trim(sel_.ntran1) + " to " + text::trim(sel_.ntran2));
        if (!sel_.pdate1.blank() && !sel_.pdate2.blank())
            h.add("Input dates from " + date_text(s_, sel_.pdate1) + " to " + date_text(s_, sel_.pdate2));
        h.filters(sel_.source, sel_.dept, sel_.cust, sel_.supp, sel_.include_deleted, start_);
        int row = 2;
        for (const std::string& l : h.lines) report_line(s_, "H", row++, 0, Value(l));
        ++row;
        if (format_ == 1) {
            const std::pair<int, std::pair<std::string, const char*>> heads[] = {
                {0, {"JrnlDate", "A"}}, {9, {"InptDate", "B"}}, {18, {"Journal", "C"}}, {26, {"Src", "D"}},
                {31, {"A/c.", "E"}},
                {40, {sel_.single_account() ? "Description/reference" : "Description", "F"}}};
            for (const auto& [col, t] : heads) report_line(s_, "H", row, col, Value(t.first), "", t.second);
            report_line(s_, "H", row, 62, Value("         Debit"), "R", "G");
            report_line(s_, "H", row, 76, Value("        Credit"), "R", "H");
        } else {
            const bool wide = format_ == 3;
            const std::pair<int, std::pair<std::string, const char*>> heads[] = {
                {0, {"Journal", "A"}},   {8, {"Type", "B"}},  {16, {"JrnlDate", "D"}},
                {25, {"InptDate", "E"}}, {34, {"Account", "F"}}, {43, {nl_short_name(co) + " A/c", "G"}},
                {52, {"Dept.", "H"}},    {61, {"Reference", "I"}}, {76, {"Details", "J"}},
                {wide ? 154 : 126, {"P", "M"}}, {wide ? 156 : 128, {"BnkRec", "N"}}};
            for (const auto& [col, t] : heads) report_line(s_, "H", row, col, Value(t.first), "", t.second);
            report_line(s_, "H", row, wide ? 117 : 97, Value("         Debit"), "R", "K");
            report_line(s_, "H", row, wide ? 135 : 111, Value("        Credit"), "R", "L");
        }
        p_.m_line = row + 1;
        ++p_.m_page;
    }

    void start(const AuditStart& st) override {
        start_ = st;
        nl_audit_trail_header();
    }

    void legs(std::span<const AuditLeg> page) override {
        for (const AuditLeg& l : page) leg(l);
    }

    void close(const AuditTotals& t) {
        if (p_.m_line > p_.m_end_line - 3) nl_audit_trail_header();
        const int debit_col = format_ == 1 ? 62 : format_ == 2 ? 97 : 117;
        const int credit_col = format_ == 1 ? 76 : format_ == 2 ? 111 : 135;
        const char* dc = format_ == 1 ? "G" : "K";
        const char* cc = format_ == 1 ? "H" : "L";
        const std::string rule = format_ == 3 ? "        ----------" : "    ----------";
        report_line(s_, "T", p_.m_line, debit_col, Value(rule), "R", dc);
        report_line(s_, "T", p_.m_line, credit_col, Value(rule), "R", cc);
        ++p_.m_line;
        const char* total = format_ == 3 ? amount_wide : amount;
        report_line(s_, "T", p_.m_line, 0, Value("Number of journals:"), "", "A");
        report_line(s_, "T", p_.m_line, 19, Value(Decimal(t.journals)), count_picture, "D");
        report_line(s_, "T", p_.m_line, format_ == 1 ? 50 : 76, Value("Balances:"), "", format_ == 1 ? "F" : "I");
        report_line(s_, "T", p_.m_line, debit_col, Value(t.debit), total, dc);
        report_line(s_, "T", p_.m_line, credit_col, Value(cneg_ ? -t.credit : t.credit), total, cc);
        p_.m_line += 2;
        frame::report_center(s_, p_.m_line, "***  end of Audit Trail report  ***", format_ == 1 ? 90 : format_ == 2 ? 134 : 162);
    }

private:
    void leg(const AuditLeg& l) {
        const std::string m_desc = sel_.single_account() ? l.desc : l.nl_desc;
        const Decimal credit = cneg_ ? -l.credit : l.credit;
        const int r = p_.m_line;
        if (format_ == 1) {
            report_line(s_, "D", r, 0, journal_date(s_, l), "", "A");
            report_line(s_, "D", r, 9, Value(l.pdate), "", "B");
            report_line(s_, "D", r, 18, Value(text::trim(l.ntran)), "", "C");
            report_line(s_, "D", r, 26, Value(text::trim(l.source)), "", "D");
            report_line(s_, "D", r, 31, Value(text::trim(l.nl_accno)), "", "E");
            report_line(s_, "D", r, 40, Value(described(l, m_desc, 22)), "", "F");
            report_line(s_, "D", r, 62, Value(l.debit), amount_z, "G");
            report_line(s_, "D", r, 76, Value(credit), amount_z, "H");
        } else {
            const bool wide = format_ == 3;
            wide_leg_opening(s_, r, l);
            report_line(s_, "D", r, 43, Value(l.nl_accno), "", "G");
            report_line(s_, "D", r, 52, Value(l.dept), "", "H");
            report_line(s_, "D", r, 61, Value(text::trim(l.link.ref)), "", "I");
            report_line(s_, "D", r, 76, Value(described(l, blank(l.desc) ? m_desc : l.desc, wide ? 40 : 20)), "", "J");
            report_line(s_, "D", r, wide ? 117 : 97, Value(l.debit), wide ? amount_z_wide : amount_z, "K");
            report_line(s_, "D", r, wide ? 135 : 111, Value(credit), wide ? amount_z_wide : amount_z, "L");
            report_line(s_, "D", r, wide ? 154 : 126, Value(l.link.paid ? "Y" : ""), "", "M");
            report_line(s_, "D", r, wide ? 156 : 128, Value(blank(l.rwho) ? std::string() : l.rwho), "", "N");
        }
        ++p_.m_line;
        if (sel_.notes && !blank(l.notes)) {
            // Notes wrap at the report's width less their indent.
            const size_t width = format_ == 1 ? 80 : format_ == 2 ? 124 : 152;
            for (const std::string& note : frame::report_memo_lines(l.notes, width)) {
                report_line(s_, "D", p_.m_line, 10, Value(note));
                if (++p_.m_line > p_.m_end_line) nl_audit_trail_header();
            }
            ++p_.m_line;
        }
        if (p_.m_line > p_.m_end_line) nl_audit_trail_header();
    }

    Ctx c_;
    frame::Session& s_;
    const AuditSelection& sel_;
    int format_;
    bool cneg_;
    AuditStart start_;
    ReportPageState p_;
};

// ============================================================ account activity

class ActivityPrint : public ActivitySink {
public:
    ActivityPrint(Ctx c, int format) : s_(c.app), format_(format < 1 || format > 3 ? 1 : format) {
        p_.m_end_line = frame::report_end_line(c, format_ != 1);
    }

    void nl_account_activity_header() {
        const auto& co = s_.company();
        static const TitleRow rows[3] = {
            {{0, 32, 55, 71, 83}, {}, 4},
            {{0, 56, 98, 113, 126}, {}, 4},
            {{0, 62, 109, 124, 137}, {}, 4},
        };
        title_row(s_, p_, rows[format_ - 1], text::trim(co.app_company), nl_short_name(co) + " ACCOUNT ACTIVITY");
        const ActivitySelection& sel = st_.sel;
        SelectionLines h;
        if (sel.single_account())
            h.add(co.app_nl + " account " + text::trim(st_.first.accno) + "    " + text::trim(st_.first.desc));
        else
            h.add(co.app_nl + " accounts from " + text::trim(sel.accno1) + " to " + text::trim(sel.accno2));
        h.add("Journal dates from " + date_text(s_, sel.sdate) + " to " + date_text(s_, sel.edate));
        if (!blank(sel.ntran1))
            h.add("Transaction numbers from " + text::trim(sel.ntran1) + " to " + text::trim(sel.ntran2));
        if (!sel.pdate1.blank())
            h.add("Date of input from " + date_text(s_, sel.pdate1) + " to " + date_text(s_, sel.pdate2));
        h.filters(sel.source, sel.dept, sel.cust, sel.supp, sel.include_deleted, st_);
        int row = 2;
        for (const std::string& l : h.lines) report_line(s_, "H", row++, 0, Value(l));
        ++row;
        report_line(s_, "H", row, 0, Value(nl_short_name(co) + " A/c"), "", "A");
        report_line(s_, "H", row, 10, Value("Name"), "", "B");
        report_line(s_, "H", row, 50, Value("Type"), "", "C");
        p_.m_line = row + 1;
        ++p_.m_page;
    }

    void nl_account_activity_header_trans() {
        const int r = p_.m_line;
        if (format_ == 2) {
            const std::pair<int, std::pair<const char*, const char*>> heads[] = {
                {0, {"Journal", "A"}},   {8, {"Type", "B"}},    {16, {"JrnlDate", "D"}}, {25, {"InptDate", "E"}},
                {34, {"Account", "F"}},  {43, {"Dept.", "G"}},  {52, {"Reference", "H"}}, {67, {"Details", "I"}},
                {126, {"P", "L"}},       {128, {"BnkRec", "M"}}};
            for (const auto& [col, t] : heads) report_line(s_, "H", r, col, Value(t.first), "", t.second);
            report_line(s_, "H", r, 97, Value("         Debit"), "R", "J");
            report_line(s_, "H", r, 111, Value("        Credit"), "R", "K");
        } else {
            const std::pair<int, std::pair<const char*, const char*>> heads[] = {
                {0, {"JnrlDate", "A"}}, {9, {"InptDate", "B"}}, {18, {"Journal", "C"}}, {26, {"Src", "D"}},
                {31, {st_.sel.single_account() ? "Description/reference" : "Description", "E"}}};
            for (const auto& [col, t] : heads) report_line(s_, "H", r, col, Value(t.first), "", t.second);
            report_line(s_, "H", r, 62, Value("         Debit"), "R", "F");
            report_line(s_, "H", r, 76, Value("        Credit"), "R", "G");
            if (format_ == 3) {
                report_line(s_, "H", r, 92, Value("A/c Code"), "", "H");
                report_line(s_, "H", r, 101, Value("Account Name"), "", "I");
            }
        }
        ++p_.m_line;
    }

    void start(const ActivityStart& st) override {
        st_ = st;
        nl_account_activity_header();
    }

    void account(const ActivityAccount& a) override {
        if (p_.m_line + 5 > p_.m_end_line) nl_account_activity_header();
        report_line(s_, "D", p_.m_line, 0, Value(a.accno), "", "A");
        report_line(s_, "D", p_.m_line, 10, Value(a.desc), "", "B");
        if (a.type >= 1 && a.type <= 5) report_line(s_, "D", p_.m_line, 50, Value(text::trim(account_type_name(a.type))), "", "C");
        if (a.cash) report_line(s_, "D", p_.m_line, 62, Value("Bank/Cash account"), "", "D");
        ++p_.m_line;
        first_ = true;
    }

    void legs(std::span<const AuditLeg> page) override {
        for (const AuditLeg& l : page) {
            if (p_.m_line > p_.m_end_line) {
                nl_account_activity_header();
                nl_account_activity_header_trans();
            } else if (first_) {
                ++p_.m_line;
                nl_account_activity_header_trans();
            }
            first_ = false;
            leg(l);
            ++p_.m_line;
        }
    }

    void account_end(const AuditTotals& t) override {
        if (t.journals == 0) return;
        const bool wide = format_ == 2;
        const int dcol = wide ? 97 : 62, ccol = wide ? 111 : 76;
        const char* dc = wide ? "J" : "F";
        const char* cc = wide ? "K" : "G";
        report_line(s_, "T", p_.m_line, dcol, Value("    ----------"), "R", dc);
        report_line(s_, "T", p_.m_line, ccol, Value("    ----------"), "R", cc);
        ++p_.m_line;
        report_line(s_, "T", p_.m_line, 0, Value("Number of journals:"), "", "A");
        report_line(s_, "T", p_.m_line, 19, Value(Decimal(t.journals)), count_picture, wide ? "" : "C");
        report_line(s_, "T", p_.m_line, wide ? 51 : 41, Value("Balances:"), "", wide ? "I" : "E");
        report_line(s_, "T", p_.m_line, dcol, Value(t.debit), amount, dc);
        report_line(s_, "T", p_.m_line, ccol, Value(t.credit), amount, cc);
        p_.m_line += 2;
    }

    void close() {
        if (p_.m_line > p_.m_end_line - 3) nl_account_activity_header();
        p_.m_line += 2;
        frame::report_center(s_, p_.m_line, "***  end of Account Activity report  ***",
                             format_ == 1 ? 90 : format_ == 2 ? 134 : 145);
    }

private:
    void leg(const AuditLeg& l) {
        const int r = p_.m_line;
        if (format_ == 2) {
            wide_leg_opening(s_, r, l);
            report_line(s_, "D", r, 43, Value(l.dept), "", "G");
            report_line(s_, "D", r, 52, Value(text::trim(l.link.ref)), "", "H");
            report_line(s_, "D", r, 67, Value(described(l, l.desc, 29)), "", "I");
            report_line(s_, "D", r, 97, Value(l.debit), amount_z, "J");
            report_line(s_, "D", r, 111, Value(l.credit), amount_z, "K");
            report_line(s_, "D", r, 126, Value(l.link.paid ? "Y" : ""), "", "L");
            report_line(s_, "D", r, 128, Value(blank(l.rwho) ? std::string() : l.rwho), "", "M");
            return;
        }
        report_line(s_, "D", r, 0, journal_date(s_, l), "", "A");
        report_line(s_, "D", r, 9, Value(l.pdate), "", "B");
        report_line(s_, "D", r, 18, Value(text::trim(l.ntran)), "", "C");
        report_line(s_, "D", r, 26, Value(text::trim(l.source)), "", "D");
        report_line(s_, "D", r, 31, Value(described(l, l.desc, 31)), "", "E");
        report_line(s_, "D", r, 62, Value(l.debit), amount_z, "F");
        report_line(s_, "D", r, 76, Value(l.credit), amount_z, "G");
        if (format_ == 3) {
            report_line(s_, "D", r, 92, Value(l.link.accno), "", "H");
            report_line(s_, "D", r, 101, Value(text::left(l.link.name, 44)), "", "I");
        }
    }

    frame::Session& s_;
    int format_;
    ActivityStart st_;
    ReportPageState p_;
    bool first_ = false;
};

// ============================================================ the twins of marked legs

void marked_report(Ctx c, LegMark mark, Date m_date1, Date m_date2) {
    frame::Session& s = c.app;
    const bool edited = mark == LegMark::edited;
    const std::string short_name = nl_short_name(s.company());
    ReportPageState p{.m_end_line = frame::report_end_line(c)};
    auto header = [&] {
        title_row(s, p, TitleRow{{0, 30, 55, 71, 84}}, text::trim(s.company().app_company),
                  short_name + (edited ? " EDITED TRANSACTIONS" : " DELETED TRANSACTIONS"));
        report_line(s, "H", 2, 0,
                    Value("Transaction dates from " + date_text(s, m_date1) + " to " + date_text(s, m_date2)));
        const std::pair<int, std::pair<const char*, const char*>> heads[] = {
            {0, {"JrnlDate", "A"}}, {9, {edited ? "EdtDate" : "DelDate", "B"}}, {18, {"Journal", "C"}},
            {26, {"Src", "D"}},     {31, {"A/c.", "E"}},                        {40, {"Description", "F"}}};
        for (const auto& [col, t] : heads) report_line(s, "H", 4, col, Value(t.first), "", t.second);
        report_line(s, "H", 4, 62, Value("         Debit"), "R", "G");
        report_line(s, "H", 4, 76, Value("        Credit"), "R", "H");
        p.m_line = 5;
        ++p.m_page;
    };
    run(c, short_name + (edited ? " Edited Transactions" : " Deleted Transactions"), [&] {
        header();
        const MarkedLegs rows = rows_of(marked_legs(c, mark, m_date1, m_date2));
        for (const MarkedLeg& l : rows.legs) {
            const std::string desc =
                text::left((text::trim(l.source) == "JNS" ? std::string(single_entry) : std::string()) + l.nl_desc, 22);
            report_line(s, "D", p.m_line, 0, Value(l.tdate), "", "A");
            report_line(s, "D", p.m_line, 9, Value(l.marked), "", "B");
            report_line(s, "D", p.m_line, 18, Value(text::trim(l.ntran)), "", "C");
            report_line(s, "D", p.m_line, 26, Value(text::trim(l.source)), "", "D");
            report_line(s, "D", p.m_line, 31, Value(text::trim(l.accno)), "", "E");
            report_line(s, "D", p.m_line, 40, Value(desc), "", "F");
            report_line(s, "D", p.m_line, 62, Value(l.debit), amount_z, "G");
            report_line(s, "D", p.m_line, 76, Value(l.credit), amount_z, "H");
            if (++p.m_line > p.m_end_line) header();
        }
        if (p.m_line > p.m_end_line - 3) header();
        report_line(s, "T", p.m_line, 62, Value("    ----------"), "R", "G");
        report_line(s, "T", p.m_line, 76, Value("    ----------"), "R", "H");
        ++p.m_line;
        report_line(s, "T", p.m_line, 0, Value("Number of journals:"), "", "A");
        report_line(s, "T", p.m_line, 19, Value(Decimal(rows.totals.journals)), count_picture, "C");
        report_line(s, "T", p.m_line, 50, Value("Balances:"), "", "F");
        report_line(s, "T", p.m_line, 62, Value(rows.totals.debit), amount, "G");
        report_line(s, "T", p.m_line, 76, Value(rows.totals.credit), amount, "H");
        p.m_line += 2;
        frame::report_center(s, p.m_line,
                             edited ? "***  end of Edited Transactions report  ***"
                                    : "***  end of Deleted Transactions report  ***",
                             95);
    });
}

}  // namespace

void nl_audit_trail(Ctx c, const AuditSelection& sel, int m_format, bool m_cneg) {
    AuditTrailPrint print(c, sel, m_format, m_cneg);
    run(c, nl_short_name(c.app.company()) + " Audit Trail", [&] {
        const AuditTotals t = rows_of(audit_trail(c, sel, print));
        print.close(t);
    });
}

void nl_account_activity(Ctx c, const ActivitySelection& sel, int m_format) {
    ActivityPrint print(c, m_format);
    run(c, nl_short_name(c.app.company()) + " Account Activity", [&] {
        rows_of(account_activity(c, sel, print));
        print.close();
    });
}

void nl_accounts_list(Ctx c) {
    frame::Session& s = c.app;
    ReportPageState p{.m_end_line = frame::report_end_line(c)};
    auto header = [&] {
        title_row(s, p, TitleRow{{0, 36, 59, 75, 88}}, s.company().app_company, "LIST OF ACCOUNTS");
        const std::pair<int, std::pair<const char*, const char*>> heads[] = {
            {0, {"A/c", "A"}},      {9, {"Description", "B"}}, {49, {"Type", "C"}},
            {59, {"P&L/Bal", "D"}}, {68, {"CshFlw", "E"}},     {77, {"Budget", "F"}}};
        for (const auto& [col, t] : heads) report_line(s, "H", 2, col, Value(t.first), "", t.second);
        p.m_line = 3;
        ++p.m_page;
    };
    run(c, "List of Accounts", [&] {
        header();
        const std::vector<AccountLine> rows = rows_of(accounts_list(c));
        for (const AccountLine& a : rows) {
            report_line(s, "D", p.m_line, 0, Value(a.accno), "", "A");
            report_line(s, "D", p.m_line, 9, Value(a.desc), "", "B");
            report_line(s, "D", p.m_line, 49, Value(a.type_name), "", "C");
            report_line(s, "D", p.m_line, 59, Value(a.rcode), "", "D");
            report_line(s, "D", p.m_line, 68, Value(a.ccode), "", "E");
            report_line(s, "D", p.m_line, 77, Value(a.bcode), "", "F");
            report_line(s, "D", p.m_line, 86, Value(a.cash ? "Cash/Bank" : ""), "", "G");
            if (++p.m_line > p.m_end_line) header();
        }
        ++p.m_line;
        frame::report_center(s, p.m_line, "***  end of List of Accounts report  ***", 95);
    });
}

void nl_edited_transactions(Ctx c, Date m_date1, Date m_date2) { marked_report(c, LegMark::edited, m_date1, m_date2); }
void nl_deleted_transactions(Ctx c, Date m_date1, Date m_date2) { marked_report(c, LegMark::deleted, m_date1, m_date2); }

void nl_unreconciled_transactions(Ctx c, const std::string& caccno, Date m_date1, Date m_date2) {
    frame::Session& s = c.app;
    const std::string short_name = nl_short_name(s.company());
    ReportPageState p{.m_end_line = frame::report_end_line(c)};
    auto header = [&] {
        title_row(s, p, TitleRow{{0, 29, 61, 76, 88}}, text::trim(s.company().app_company),
                  short_name + " UNRECONCILED TRANSACTIONS");
        report_line(s, "H", 2, 0,
                    Value("Transaction dates from " + date_text(s, m_date1) + " to " + date_text(s, m_date2)));
        p.m_line = 4;
        ++p.m_page;
    };
    auto subhdr = [&] {
        report_line(s, "H", p.m_line, 0, Value("JrnlDate"), "", "A");
        report_line(s, "H", p.m_line, 10, Value("Description"), "", "B");
        report_line(s, "H", p.m_line, 50, Value("               Out"), "R", "C");
        report_line(s, "H", p.m_line, 68, Value("                In"), "R", "D");
        report_line(s, "H", p.m_line, 88, Value("Journal"), "", "E");
        ++p.m_line;
    };
    run(c, short_name + " Unreconciled Transactions", [&] {
        header();
        const Unreconciled rows = rows_of(unreconciled(c, caccno, m_date1, m_date2));
        for (const UnreconciledAccount& a : rows.accounts) {
            if (p.m_line > 4) p.m_line += 2;
            if (p.m_line > p.m_end_line - 3) header();
            report_line(s, "D", p.m_line, 0, Value(a.accno), "", "A");
            report_line(s, "D", p.m_line, 10, Value(a.desc), "", "B");
            p.m_line += 2;
            subhdr();
            for (const UnreconciledLeg& l : a.legs) {
                report_line(s, "D", p.m_line, 0, Value(l.tdate), "", "A");
                report_line(s, "D", p.m_line, 10, Value(l.desc), "", "B");
                report_line(s, "D", p.m_line, 50, Value(l.credit), "@z 999,999,999,999.99", "C");
                report_line(s, "D", p.m_line, 68, Value(l.debit), "@z 999,999,999,999.99", "D");
                report_line(s, "D", p.m_line, 88, Value("N" + text::trim(l.ntran)), "", "E");
                if (++p.m_line > p.m_end_line) header();
            }
        }
        if (p.m_line > p.m_end_line - 3) header();
        report_line(s, "T", p.m_line, 50, Value("        ----------"), "R", "C");
        report_line(s, "T", p.m_line, 68, Value("        ----------"), "R", "D");
        ++p.m_line;
        const std::string count = text::trim(frame::report_format(s, Value(Decimal(rows.totals.journals)), count_picture));
        report_line(s, "T", p.m_line, 10, Value("Number of transactions: " + count + "    Balances:"), "", "B");
        report_line(s, "T", p.m_line, 50, Value(rows.totals.credit), amount_wide, "C");
        report_line(s, "T", p.m_line, 68, Value(rows.totals.debit), amount_wide, "D");
        p.m_line += 2;
        frame::report_center(s, p.m_line, "***  end of Unreconciled Transactions report  ***", 95);
    });
}

}  // namespace acc::nominal
