// The audit trail, the account activity, the chart of accounts, the edited and deleted
// legs and the unreconciled cash and bank legs, printed from the engine's rows. Every
// page heading begins with the same row: the company, the report's title, today's date,
// the time and the page number.
#include "nominal/windows/nl_audit_print.h"

#include "nominal/windows/nl_report_page.h"

#include <stdexcept>

#include "frame/report/report_run.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using frame::report_line;

// A code of spaces counts as blank too, so a padded but empty selection field adds no heading line
// and an empty note prints nothing.
bool blank(std::string_view s) { return text::trim(s).empty(); }

// Pictures with @z go with the amounts of single legs, the plain ones with totals. Their lengths
// fix the column positions: the short ones take 14 characters (62 + 14 = 76, 97 + 14 = 111), the
// wide ones 18 (117 + 18 = 135, 50 + 18 = 68). A longer picture needs the columns after it moved,
// along with their titles and rules.
constexpr const char* amount_z = "@z 999,999,999.99";
constexpr const char* amount_z_wide = "@z 999,999,999,999.99";
constexpr const char* amount = "999,999,999.99";
constexpr const char* amount_wide = "999,999,999,999.99";
constexpr const char* count_picture = "999,999,999";
constexpr const char* single_entry = "SINGLE ENTRY: ";

// The value of a refused engine call: a fault once the run has started.
template <class T>
T rows_of(const frame::Result<T>& r) {
    // The caller often passes a temporary result, so the value is returned by copy; a reference
    // into it would dangle as soon as the call's expression ended. The throw leaves the report
    // function before its run.finish().
    if (!r) throw std::runtime_error(r.reason());
    return *r;
}

// The heading lines the trail and the activity share after their account line.
struct SelectionLines {
    std::vector<std::string> lines;
    void add(std::string l) { lines.push_back(std::move(l)); }
    // Called last, after the report's own account, date and number lines, so these filters close
    // the list. A source of "ALL" adds no line. The customer and supplier names come from what the
    // engine handed over at the start, with "(not found?)" printed in place of a name it did not
    // find.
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

// The prefix counts towards the width. "SINGLE ENTRY: " takes 14 characters, so at width 22 a JNS
// leg keeps the first 8 of its description, and any other leg keeps 22.
std::string described(const AuditLeg& l, const std::string& desc, size_t width) {
    return text::left((text::trim(l.source) == "JNS" ? std::string(single_entry) : std::string()) + desc, width);
}
// The journal date, followed by "*" for a deleted leg.
Value journal_date(const NlReportPage& p, const AuditLeg& l) {
    // A live leg goes out as a date value; a deleted one has to become text first so that the star
    // can follow it.
    return l.deleted ? Value(p.date_text(l.tdate) + "*") : Value(l.tdate);
}

// The first columns of a leg in the wide layouts of the trail and the activity: number
// (with "*" when deleted), source, type, dates and the customer or supplier code.
void wide_leg_opening(frame::Session& s, int r, const AuditLeg& l) {
    // Here the star sits on the journal number, because the date at column 16 goes out as a plain
    // date. The narrow layouts mark the date instead, through journal_date.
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
    // A format outside 1 to 3 falls back to 1, so 0 and 7 both print the narrow layout. The page
    // is built from format_, not from the argument, so format_ must stay declared before p_. The
    // selection is kept by reference and has to outlive the printer.
    AuditTrailPrint(Ctx c, const AuditSelection& sel, int format, bool cneg)
        : s_(c.app), sel_(sel), format_(format < 1 || format > 3 ? 1 : format), cneg_(cneg), p_(c, format_ != 1) {
        // The page keeps a callback holding this object's address, so the printer must not be
        // copied or moved once built.
        p_.heading = [this] { nl_audit_trail_header(); };
    }

    // Prints the title row, one row for each selection in force, a gap and the column titles. It
    // runs at the start and again whenever a page is full, so it must depend on nothing but the
    // selection and start_. The title columns have to agree with those in leg().
    void nl_audit_trail_header() {
        const auto& co = s_.company();
        const std::string title = nl_short_name(co) + " AUDIT TRAIL";
        if (format_ == 1) p_.heading_top(p_.company(), 37, title, 55, 71, 84, "A", "D", "F", "G", "H");
        else if (format_ == 2) p_.heading_top(p_.company(), 59, title, 99, 114, 127, "A", "J", "K", "L", "N");
        else p_.heading_top(p_.company(), 73, title, 127, 142, 155, "A", "J", "K", "L", "N");
        SelectionLines h;
        if (!blank(sel_.accno1) || !blank(sel_.accno2)) {
            if (sel_.single_account()) h.add(co.app_nl + " account " + text::trim(sel_.accno1));
            else h.add(co.app_nl + " accounts from " + text::trim(sel_.accno1) + " to " + text::trim(sel_.accno2));
        }
        h.add("Journal dates from " + p_.date_text(sel_.sdate) + " to " + p_.date_text(sel_.edate));
        if (!blank(sel_.ntran1) && !blank(sel_.ntran2))
            h.add("Journal references from " + text::trim(sel_.ntran1) + " to " + text::trim(sel_.ntran2));
        if (!sel_.pdate1.blank() && !sel_.pdate2.blank())
            h.add("Input dates from " + p_.date_text(sel_.pdate1) + " to " + p_.date_text(sel_.pdate2));
        h.filters(sel_.source, sel_.dept, sel_.cust, sel_.supp, sel_.include_deleted, start_);
        // The selection lines start at row 2 and push the titles down. With an account line and a
        // date line they fill rows 2 and 3, the titles go to row 5 and the first leg to row 6;
        // with all nine lines the titles go to row 12 and the first leg to row 13.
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
            // Formats 2 and 3 share their columns up to Details at 76. Format 3 gives Details 40
            // characters instead of 20 and uses the wide amounts, which moves everything to the
            // right of it.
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
        p_.heading_done(row + 1);
    }

    void start(const AuditStart& st) override {
        // Stored before the heading is printed, since the heading reads the customer and supplier
        // names from it.
        start_ = st;
        nl_audit_trail_header();
    }

    // A page here is a batch of rows from the engine, not a printed page; leg() does the paper
    // breaks, so the batch size has no effect on the layout.
    void legs(std::span<const AuditLeg> page) override {
        for (const AuditLeg& l : page) leg(l);
    }

    // Called once the engine has returned the totals, after the last leg. It repeats the debit and
    // credit columns of leg() so that the rule and the sums stand under the amounts.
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
        // The sign is turned here under the same switch as in leg(), so the printed total agrees
        // with the column above it.
        report_line(s_, "T", p_.m_line, credit_col, Value(cneg_ ? -t.credit : t.credit), total, cc);
        p_.m_line += 2;
        p_.end_text("Audit Trail", format_ == 1 ? 90 : format_ == 2 ? 134 : 162);
    }

private:
    // Relies on m_line being within the page on entry and restores that before it returns, by
    // printing a heading when the line has passed the end. That is why there is no test before the
    // first column is printed.
    void leg(const AuditLeg& l) {
        // For a single account the leg's own description is shown, matching the
        // "Description/reference" title; for a range it is nl_desc. Formats 2 and 3 prefer the
        // leg's description in both cases and use this value when it is blank.
        const std::string m_desc = sel_.single_account() ? l.desc : l.nl_desc;
        const Decimal credit = cneg_ ? -l.credit : l.credit;
        const int r = p_.m_line;
        if (format_ == 1) {
            report_line(s_, "D", r, 0, journal_date(p_, l), "", "A");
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
                // Tested after each note line, so a long note carries on under a new heading
                // instead of running off the page.
                if (++p_.m_line > p_.m_end_line) nl_audit_trail_header();
            }
            // Leaves an empty line between the note and the next leg. The test below then covers
            // this line as well as the leg's own.
            ++p_.m_line;
        }
        if (p_.m_line > p_.m_end_line) nl_audit_trail_header();
    }

    frame::Session& s_;
    const AuditSelection& sel_;
    int format_;
    // When set, credits print with their sign reversed, on the legs and in the total alike.
    bool cneg_;
    AuditStart start_;
    NlReportPage p_;
};

// ============================================================ account activity

class ActivityPrint : public ActivitySink {
public:
    // An unknown format becomes 1, as in the trail, and format_ must likewise be declared before
    // p_. Only format 2 takes the wide leg layout here; format 3 is the narrow one with two more
    // columns on the right.
    ActivityPrint(Ctx c, int format) : s_(c.app), format_(format < 1 || format > 3 ? 1 : format), p_(c, format_ != 1) {
        p_.heading = [this] { nl_account_activity_header(); };
        p_.page_digits = 4;
    }

    // Reads the selection and the first account from st_, so it must not run before start() has
    // filled it. It titles the account columns only; the titles of the legs come from
    // nl_account_activity_header_trans, because they are repeated under each account that has
    // legs.
    void nl_account_activity_header() {
        const auto& co = s_.company();
        const std::string title = nl_short_name(co) + " ACCOUNT ACTIVITY";
        if (format_ == 1) p_.heading_top(p_.company(), 32, title, 55, 71, 83);
        else if (format_ == 2) p_.heading_top(p_.company(), 56, title, 98, 113, 126);
        else p_.heading_top(p_.company(), 62, title, 109, 124, 137);
        const ActivitySelection& sel = st_.sel;
        SelectionLines h;
        if (sel.single_account())
            h.add(co.app_nl + " account " + text::trim(st_.first.accno) + "    " + text::trim(st_.first.desc));
        else
            h.add(co.app_nl + " accounts from " + text::trim(sel.accno1) + " to " + text::trim(sel.accno2));
        h.add("Journal dates from " + p_.date_text(sel.sdate) + " to " + p_.date_text(sel.edate));
        if (!blank(sel.ntran1))
            h.add("Transaction numbers from " + text::trim(sel.ntran1) + " to " + text::trim(sel.ntran2));
        if (!sel.pdate1.blank())
            h.add("Date of input from " + p_.date_text(sel.pdate1) + " to " + p_.date_text(sel.pdate2));
        h.filters(sel.source, sel.dept, sel.cust, sel.supp, sel.include_deleted, st_);
        int row = 2;
        for (const std::string& l : h.lines) report_line(s_, "H", row++, 0, Value(l));
        ++row;
        report_line(s_, "H", row, 0, Value(nl_short_name(co) + " A/c"), "", "A");
        report_line(s_, "H", row, 10, Value("Name"), "", "B");
        report_line(s_, "H", row, 50, Value("Type"), "", "C");
        p_.heading_done(row + 1);
    }

    // Prints the leg titles on the current line, not at a fixed row, and moves on by one. The
    // columns must agree with leg(): formats 1 and 3 share them up to Credit, and format 3 adds
    // the linked account's code and name.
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
        // Only types 1 to 5 have their name looked up; for any other type the column stays empty.
        if (a.type >= 1 && a.type <= 5) report_line(s_, "D", p_.m_line, 50, Value(text::trim(account_type_name(a.type))), "", "C");
        if (a.cash) report_line(s_, "D", p_.m_line, 62, Value("Bank/Cash account"), "", "D");
        ++p_.m_line;
        // The leg titles wait for the first leg, so an account without legs prints its name line
        // and no empty table.
        first_ = true;
    }

    void legs(std::span<const AuditLeg> page) override {
        for (const AuditLeg& l : page) {
            // The break is tested before a leg, unlike in the trail, so m_line may stand past the
            // end between calls. This test must come before the one on first_: a new page already
            // prints the titles, and an account whose first leg falls there would otherwise get
            // them twice.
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
        // An account with no journals keeps just its name line, and the next account follows
        // directly below.
        if (t.journals == 0) return;
        // Format 3 totals under the narrow columns, the same ones as format 1.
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

    // Runs after the engine has finished the last account. The totals were printed account by
    // account in account_end, so only the closing text is left.
    void close() {
        if (p_.m_line > p_.m_end_line - 3) nl_account_activity_header();
        p_.m_line += 2;
        p_.end_text("Account Activity", format_ == 1 ? 90 : format_ == 2 ? 134 : 145);
    }

private:
    // Prints on the current line without moving it; legs() advances afterwards. The text widths
    // end where the next column begins: 67 + 29 = 96 just before the debit at 97, and 31 + 31 = 62
    // exactly at it. In format 3 the name ends at 101 + 44 = 145, the width given to end_text.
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
        report_line(s_, "D", r, 0, journal_date(p_, l), "", "A");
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
    NlReportPage p_;
    ActivityStart st_;
    // True from an account's name line until its first leg is printed.
    bool first_ = false;
};

// ============================================================ the twins of marked legs

void marked_report(Ctx c, LegMark mark, Date m_date1, Date m_date2) {
    // Serves both the edited and the deleted report: the mark chooses the rows, the titles and the
    // name of the second date column, while the layout stays the same.
    frame::Session& s = c.app;
    const bool edited = mark == LegMark::edited;
    const std::string short_name = nl_short_name(s.company());
    NlReportRun run(c, short_name + (edited ? " Edited Transactions" : " Deleted Transactions"));
    NlReportPage p(c);
    // Captures the page, the names and the dates by reference, which holds because they all live
    // until this function returns.
    p.heading = [&] {
        p.heading_top(p.company(), 30, short_name + (edited ? " EDITED TRANSACTIONS" : " DELETED TRANSACTIONS"), 55, 71, 84);
        p.line_at("H", 2, 0, Value("Transaction dates from " + p.date_text(m_date1) + " to " + p.date_text(m_date2)));
        const std::pair<int, std::pair<const char*, const char*>> heads[] = {
            {0, {"JrnlDate", "A"}}, {9, {edited ? "EdtDate" : "DelDate", "B"}}, {18, {"Journal", "C"}},
            {26, {"Src", "D"}},     {31, {"A/c.", "E"}},                        {40, {"Description", "F"}}};
        for (const auto& [col, t] : heads) p.line_at("H", 4, col, Value(t.first), "", t.second);
        p.line_at("H", 4, 62, Value("         Debit"), "R", "G");
        p.line_at("H", 4, 76, Value("        Credit"), "R", "H");
        p.heading_done(5);
    };
    p.heading();
    const MarkedLegs rows = rows_of(marked_legs(c, mark, m_date1, m_date2));
    for (const MarkedLeg& l : rows.legs) {
        // The same prefix and cut as described(), which takes an AuditLeg and so can't be used for
        // these rows.
        const std::string desc =
            text::left((text::trim(l.source) == "JNS" ? std::string(single_entry) : std::string()) + l.nl_desc, 22);
        p.line("D", 0, Value(l.tdate), "", "A");
        p.line("D", 9, Value(l.marked), "", "B");
        p.line("D", 18, Value(text::trim(l.ntran)), "", "C");
        p.line("D", 26, Value(text::trim(l.source)), "", "D");
        p.line("D", 31, Value(text::trim(l.accno)), "", "E");
        p.line("D", 40, Value(desc), "", "F");
        p.line("D", 62, Value(l.debit), amount_z, "G");
        p.line("D", 76, Value(l.credit), amount_z, "H");
        p.advance(1);
    }
    p.check(3);
    p.line("T", 62, Value("    ----------"), "R", "G");
    p.line("T", 76, Value("    ----------"), "R", "H");
    p.advance(1, std::nullopt);
    p.line("T", 0, Value("Number of journals:"), "", "A");
    // The count and both sums come from the engine with the rows; nothing is added up while
    // printing.
    p.line("T", 19, Value(Decimal(rows.totals.journals)), count_picture, "C");
    p.line("T", 50, Value("Balances:"), "", "F");
    p.line("T", 62, Value(rows.totals.debit), amount, "G");
    p.line("T", 76, Value(rows.totals.credit), amount, "H");
    p.advance(2, std::nullopt);
    p.end_text(edited ? "Edited Transactions" : "Deleted Transactions", 95);
    run.finish();
}

}  // namespace

void nl_audit_trail(Ctx c, const AuditSelection& sel, int m_format, bool m_cneg) {
    NlReportRun run(c, nl_short_name(c.app.company()) + " Audit Trail");
    AuditTrailPrint print(c, sel, m_format, m_cneg);
    // The engine drives the printer: audit_trail calls start() and legs() on it and returns the
    // totals, which close() prints. A refusal throws out of rows_of, so neither close() nor
    // finish() is reached.
    print.close(rows_of(audit_trail(c, sel, print)));
    run.finish();
}

void nl_account_activity(Ctx c, const ActivitySelection& sel, int m_format) {
    NlReportRun run(c, nl_short_name(c.app.company()) + " Account Activity");
    ActivityPrint print(c, m_format);
    // The returned value is dropped because the totals have already gone out through
    // account_end(); rows_of is still needed to turn a refusal into a fault.
    rows_of(account_activity(c, sel, print));
    print.close();
    run.finish();
}

void nl_accounts_list(Ctx c) {
    NlReportRun run(c, "List of Accounts");
    NlReportPage p(c);
    p.heading = [&] {
        p.heading_top(c.app.company().app_company, 36, "LIST OF ACCOUNTS", 59, 75, 88);
        const std::pair<int, std::pair<const char*, const char*>> heads[] = {
            {0, {"A/c", "A"}},      {9, {"Description", "B"}}, {49, {"Type", "C"}},
            {59, {"P&L/Bal", "D"}}, {68, {"CshFlw", "E"}},     {77, {"Budget", "F"}}};
        for (const auto& [col, t] : heads) p.line_at("H", 2, col, Value(t.first), "", t.second);
        p.heading_done(3);
    };
    p.heading();
    // The list is a copy returned by value, so it stays alive for the whole loop although the
    // engine's result is gone by then.
    for (const AccountLine& a : rows_of(accounts_list(c))) {
        p.line("D", 0, Value(a.accno), "", "A");
        p.line("D", 9, Value(a.desc), "", "B");
        p.line("D", 49, Value(a.type_name), "", "C");
        p.line("D", 59, Value(a.rcode), "", "D");
        p.line("D", 68, Value(a.ccode), "", "E");
        p.line("D", 77, Value(a.bcode), "", "F");
        p.line("D", 86, Value(a.cash ? "Cash/Bank" : ""), "", "G");
        p.advance(1);
    }
    p.advance(1, std::nullopt);
    p.end_text("List of Accounts", 95);
    run.finish();
}

void nl_edited_transactions(Ctx c, Date m_date1, Date m_date2) { marked_report(c, LegMark::edited, m_date1, m_date2); }
void nl_deleted_transactions(Ctx c, Date m_date1, Date m_date2) { marked_report(c, LegMark::deleted, m_date1, m_date2); }

void nl_unreconciled_transactions(Ctx c, const std::string& caccno, Date m_date1, Date m_date2) {
    const std::string short_name = nl_short_name(c.app.company());
    NlReportRun run(c, short_name + " Unreconciled Transactions");
    NlReportPage p(c);
    p.heading = [&] {
        p.heading_top(p.company(), 29, short_name + " UNRECONCILED TRANSACTIONS", 61, 76, 88);
        p.line_at("H", 2, 0, Value("Transaction dates from " + p.date_text(m_date1) + " to " + p.date_text(m_date2)));
        p.heading_done(4);
    };
    // These titles belong to an account, not to the page, so they are printed once under its name
    // and the page heading does not include them.
    auto subhdr = [&] {
        p.line("H", 0, Value("JrnlDate"), "", "A");
        p.line("H", 10, Value("Description"), "", "B");
        p.line("H", 50, Value("               Out"), "R", "C");
        p.line("H", 68, Value("                In"), "R", "D");
        p.line("H", 88, Value("Journal"), "", "E");
        p.advance(1, std::nullopt);
    };
    p.heading();
    const Unreconciled rows = rows_of(unreconciled(c, caccno, m_date1, m_date2));
    for (const UnreconciledAccount& a : rows.accounts) {
        // The heading ends at row 4, so the first account on a page starts right below it, while
        // one that follows others is set off by two lines.
        if (p.m_line > 4) p.advance(2, std::nullopt);
        p.check(3);
        p.line("D", 0, Value(a.accno), "", "A");
        p.line("D", 10, Value(a.desc), "", "B");
        p.advance(2, std::nullopt);
        subhdr();
        for (const UnreconciledLeg& l : a.legs) {
            p.line("D", 0, Value(l.tdate), "", "A");
            p.line("D", 10, Value(l.desc), "", "B");
            // Credits go under Out and debits under In, so the order is the reverse of the other
            // reports here. The totals below make the same swap and must be changed together with
            // these two lines.
            p.line("D", 50, Value(l.credit), amount_z_wide, "C");
            p.line("D", 68, Value(l.debit), amount_z_wide, "D");
            p.line("D", 88, Value("N" + text::trim(l.ntran)), "", "E");
            p.advance(1);
        }
    }
    p.check(3);
    p.line("T", 50, Value("        ----------"), "R", "C");
    p.line("T", 68, Value("        ----------"), "R", "D");
    p.advance(1, std::nullopt);
    // The count is formatted to text first because it stands inside a sentence; trimming takes off
    // the picture's padding, so 1234 reads "Number of transactions: 1,234".
    const std::string count =
        text::trim(frame::report_format(c.app, Value(Decimal(rows.totals.journals)), count_picture));
    p.line("T", 10, Value("Number of transactions: " + count + "    Balances:"), "", "B");
    p.line("T", 50, Value(rows.totals.credit), amount_wide, "C");
    p.line("T", 68, Value(rows.totals.debit), amount_wide, "D");
    p.advance(2, std::nullopt);
    p.end_text("Unreconciled Transactions", 95);
    run.finish();
}

}  // namespace acc::nominal
