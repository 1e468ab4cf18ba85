// The tax analysis (nl_tax_analysis) and its page header: for the totals alone the legs
// summed by code and role inside the database; for the listing the legs collected by one
// ordered read of the date range, sorted by code, kind (purchases before sales), date and
// record number; then the sales and the purchase sections, each with its totals block.
#include "tax/windows/nl_tax_analysis.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "data/tables_nl.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/db/aggregate.h"
#include "platform/sys/text.h"
#include "tax/internal/tax_rows.h"

namespace acc::tax {

namespace {

namespace nl_th = data::nl_th;

constexpr const char* amount_picture = "999,999,999.99";
constexpr const char* value_picture = "999,999,999,999.99";
constexpr const char* code_picture = "@b 99";
// Fourteen characters, as wide as amount_picture, so the dashes end under the last digit of the
// amounts.
constexpr const char* rule = "    ----------";

// A tax code as stored (STR(code, 2)); -1 for a blank or unreadable one, which no
// chosen code matches.
int code_number(const std::string& stored) {
    // For example " 7" and "07" both give 7, while "A1" and "100" give -1. A result that is not -1
    // lies between 0 and 99 and can index the code rows.
    const std::string t = text::trim(stored);
    if (t.empty() || t.size() > 2) return -1;
    int code = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9') return -1;
        code = code * 10 + (ch - '0');
    }
    return code;
}

// Rounds after each addition, so running sums keep two decimals.
Decimal plus(const Decimal& a, const Decimal& b) { return (a + b).round(2); }

// One qualifying leg; the texts only for the detailed listing.
struct Leg {
    int code = -1;
    bool purchase = false;  // a leg with a debit
    Date tdate;
    int64_t recno = 0;
    std::string txtype;
    Decimal debit, credit;
    std::string post, ncode, ntran, desc;
    Date taxrep;

    // The listing relies on this key: its first two parts, code and kind, group the legs that
    // section looks up, and the date and record number fix the order within a group. Purchases
    // count as 0 and so come before sales.
    auto order() const { return std::make_tuple(code, purchase ? 0 : 1, tdate, recno); }
};

struct CodeRow {
    // Stands in the report when legs carry a code that has no record in the code table.
    std::string desc = "No such code?";
    std::array<Decimal, 4> rate{};
    std::array<Decimal, 5> sums{};  // the section's goods, then the tax of levels 1 to 4
    std::array<std::array<Decimal, 5>, 2> collected{};  // the same, of purchases and of sales
};

// A column of a totals block: an amount (`sum`: 0 goods, 1 to 4 a level's tax) or a rate
// (`rate`: its level).
struct Column {
    // A rate column has sum -1 and its level in rate; an amount column has sum 0 to 4 and leaves
    // rate at 0. The sign of sum tells the two apart.
    int at;
    std::string heading;
    int sum;
    int rate;
    const char* sheet;
    const char* picture;
};

class Analysis {
public:
    Analysis(frame::Ctx c, Date from, Date to, int first, int last, bool detailed, bool wide)
        : c_(c),
          s_(c.app),
          book_(c),
          from_(from),
          to_(to),
          first_(first),
          last_(last),
          detailed_(detailed),
          wide_(wide),
          m_end_line_(frame::report_end_line(c, false)) {}

    void run() {
        // The tables are opened over a data session of this run's own. It and the borrowed tables
        // are locals of run, so they outlive the use of ac_, which points at one of their cursors.
        db::DataSession own(book_.environment());
        const frame::Book b = book_.over(own);
        frame::Borrowed tables(b);
        // Codes and legs are read before the report starts, so an exception in these reads leaves
        // no report to clear.
        read_codes(tables.open("ac_cd"));
        collect(tables.open("nl_th"));
        // Accounts are needed for posting lines alone, so ac_ stays null in totals mode, where
        // posting_line is not reached.
        ac_ = detailed_ ? &tables.open("nl_ac") : nullptr;
        if (ac_) ac_->set_order(data::nl_ac::by_code);

        frame::report_start(s_, nominal::nl_short_name(co()) + " " + co().app_tax_short + " Analysis");
        try {
            header();
            // Sales are printed first although purchases sort first; each section searches the
            // legs from the beginning, so the printing order is free.
            section(false);
            section(true);
            m_line_ += 2;
            frame::report_center(s_, m_line_,
                                 "***  end of " + nominal::nl_short_name(co()) + " " + co().app_tax_short +
                                     " Analysis report  ***",
                                 wide_ ? 162 : 102);
        } catch (...) {
            frame::report_clear(s_);
            throw;
        }
        frame::report_end(c_);
    }

private:
    const frame::CompanyContext& co() const { return s_.company(); }
    std::string date_text(Date d) const { return frame::report_format(s_, Value(d), ""); }
    // Levels count from 1 in this class, while the company's array counts from 0.
    bool level_in_use(int k) const { return !co().app_tax_level[static_cast<size_t>(k - 1)].empty(); }
    int levels_in_use() const {
        // Counts up to the first unnamed level, and level 1 counts even without a name. With
        // levels 1, 2 and 4 named the result is 2, which gives the two-level layout.
        for (int k = 2; k <= 4; ++k)
            if (!level_in_use(k)) return k - 1;
        return 4;
    }
    std::string level_name(int k) const { return text::pad_left(co().app_tax_level[static_cast<size_t>(k - 1)], 6); }
    void put(const char* kind, int col, const Value& v, const std::string& picture = {}, const std::string& sheet = {}) {
        frame::report_line(s_, kind, m_line_, col, v, picture, sheet);
    }
    // The next line; past the page's end the next page.
    void next_line() {
        if (++m_line_ > m_end_line_) header();
    }

    void read_codes(db::Cursor& cd) {
        cd.set_order(ac_cd::by_type_code);
        cd.scan("T", [&](db::Cursor& c) {
            const int code = code_number(c.text(ac_cd::cd_code));
            // A record with an unreadable code is passed over, as -1 cannot index rows_.
            if (code < 0) return true;
            // Should two records give the same number, the one read later replaces the description
            // and the rates.
            CodeRow& row = rows_[static_cast<size_t>(code)];
            row.desc = c.text(ac_cd::cd_desc);
            for (int k = 0; k < 4; ++k) row.rate[static_cast<size_t>(k)] = c.number("cd_rate" + std::to_string(k + 1));
            return true;
        });
    }

    // The legs of the range with a tax role, not deleted: for the totals alone summed
    // inside the database by code and role; for the listing read in one pass by date,
    // added to their code's sums and kept in the listing's order.
    void collect(db::Cursor& th) {
        th.set_order(nl_th::by_date_leg);
        // Totals mode ends here: it keeps no legs, and legs_ stays empty.
        if (!detailed_) return sum_by_code(th);
        // The totals read the first six; the listing all of them.
        static const std::vector<std::string_view> listed = {
            nl_th::th_tx1code, nl_th::th_tdate, nl_th::th_txtype, "th_dlwho", nl_th::th_debit, nl_th::th_credit,
            nl_th::th_post,    nl_th::th_ncode, nl_th::th_ntran,  nl_th::th_desc, nl_th::th_taxrep};
        static const std::vector<std::string_view> totalled(listed.begin(), listed.begin() + 6);
        const std::vector<std::string_view>& fields = detailed_ ? listed : totalled;
        const std::vector<db::FieldTest> where = {{nl_th::th_txtype, db::FieldTest::not_blank}};
        // Values arrive in the order of the field list, so the indexes into v below must change
        // together with it.
        th.scan_range_fields(from_.dtos(), to_.dtos(), fields, where, [&](int64_t recno, const std::vector<Value>& v) {
            if (!text::trim(v[3].text()).empty()) return true;
            Leg l;
            l.code = code_number(v[0].text());
            l.tdate = v[1].date();
            l.recno = recno;
            l.txtype = text::trim(v[2].text());
            l.debit = v[4].number();
            l.credit = v[5].number();
            // A leg with neither debit nor credit counts as a sale.
            l.purchase = !l.debit.is_zero();
            if (detailed_) {
                l.post = text::trim(v[6].text());
                l.ncode = v[7].text();
                l.ntran = text::trim(v[8].text());
                l.desc = text::trim(v[9].text());
                l.taxrep = v[10].date();
            }
            add(l);
            // Legs with code -1 are kept too, but they sort before code 0 and add_to_code ignores
            // them, so they appear neither in the listing nor in the sums.
            if (detailed_) legs_.push_back(std::move(l));
            return true;
        });
        if (!detailed_) return;
        std::sort(legs_.begin(), legs_.end(), [](const Leg& a, const Leg& b) { return a.order() < b.order(); });
    }

    // The totals of the legs sharing a stored code and role, summed inside the database:
    // a leg with a debit is a purchase's (its debit), one without a sale's (its credit).
    // The sums are those of adding leg by leg, every amount having two decimals.
    void sum_by_code(db::Cursor& th) {
        const Decimal zero;
        // The credit is summed just where the debit is zero, which matches add: a leg with debit
        // 100 and credit 30 counts as a purchase of 100, and the 30 goes nowhere.
        const std::vector<db::Tally> tallies = {
            db::Tally::sum_of(nl_th::th_debit),
            db::Tally::sum_of(nl_th::th_credit, {{nl_th::th_debit, db::FieldTest::equal, Value(zero)}})};
        const std::vector<db::FieldTest> where = {{nl_th::th_txtype, db::FieldTest::not_blank},
                                                  {nl_th::th_dlwho, db::FieldTest::equal, Value(std::string())}};
        // Groups go by the stored text, so " 7" and "07" come as two groups. Both become code 7,
        // and add_to_code joins them.
        for (const db::GroupTotals& g : db::aggregate_range_groups(th, from_.dtos(), to_.dtos(),
                                                                   {nl_th::th_tx1code, nl_th::th_txtype}, tallies, where)) {
            const int code = code_number(g.values[0]);
            const std::string txtype = text::trim(g.values[1]);
            // Each group feeds both kinds, because its legs may be purchases and sales alike; a
            // kind without legs adds nothing.
            add_to_code(code, txtype, true, g.totals[0]);
            add_to_code(code, txtype, false, g.totals[1]);
        }
    }

    // A leg into its code's goods or tax of its section; the order of the additions does
    // not change the sums (every amount has two decimals).
    void add(const Leg& l) { add_to_code(l.code, l.txtype, l.purchase, l.purchase ? l.debit : l.credit); }
    void add_to_code(int code, const std::string& txtype, bool purchase, const Decimal& amount) {
        // Guards the index into rows_; legs without a readable code end here.
        if (code < 0 || code > 99) return;
        size_t col = 0;  // goods
        if (txtype != "G") {
            // Role "G" is goods, column 0, and "1" to "4" are the tax of that level: "2" adds to
            // column 2. Any other role is left out of the sums.
            if (txtype.size() != 1 || txtype[0] < '1' || txtype[0] > '4') return;
            col = static_cast<size_t>(txtype[0] - '0');
        }
        // Index 0 holds purchases and 1 sales, the same numbering as in Leg::order and section.
        Decimal& sum = rows_[static_cast<size_t>(code)].collected[purchase ? 0 : 1][col];
        sum = plus(sum, amount);
    }

    // nl_tax_analysis_header: the page header; the body from line 3.
    void header() {
        const bool w = wide_;
        // put writes at m_line_, so the header moves it through its own rows 0 and 2 before
        // setting the first body line. Whatever position the caller had is lost.
        m_line_ = 0;
        put("H", 0, Value(co().app_company), "", "A");
        put("H", w ? 50 : 36, Value(nominal::nl_short_name(co()) + " " + text::upper(co().app_tax) + " ANALYSIS"), "",
            "C");
        put("H", w ? 132 : 80, Value("Date " + date_text(s_.now().date())), "", "F");
        put("H", w ? 152 : 95, Value("Page" + text::pad_left(std::to_string(m_page_), 3)), "", "G");
        m_line_ = 2;
        put("H", 0, Value("Date range: " + date_text(from_) + " to " + date_text(to_)), "", "A");
        m_line_ = 3;
        ++m_page_;
    }

    void code_heading() {
        put("H", 0, Value("Code"), "R", "A");
        put("H", 6, Value("Description"), "", "B");
        static const char* sheets[] = {"C", "E", "G", "I"};
        // Levels stand at columns 36, 47, 58 and 69. The sheet letters go in twos because
        // code_line puts the rate and its percent sign in separate sheet columns.
        for (int k = 1; k <= 4; ++k)
            if (level_in_use(k)) put("H", 36 + 11 * (k - 1), Value("  " + level_name(k)), "R", sheets[k - 1]);
    }

    void code_line(int code) {
        const CodeRow& row = rows_[static_cast<size_t>(code)];
        put("D", 0, Value(code), code_picture, "A");
        put("D", 6, Value(row.desc), "", "B");
        static const char* sheets[][2] = {{"C", "D"}, {"E", "F"}, {"G", "H"}, {"I", "J"}};
        for (int k = 1; k <= 4; ++k) {
            if (!level_in_use(k)) continue;
            const int at = 36 + 11 * (k - 1);
            put("D", at, Value(row.rate[static_cast<size_t>(k - 1)]), "999.9999", sheets[k - 1][0]);
            // The rate picture is eight characters wide, so the sign stands directly after the
            // last decimal.
            put("D", at + 8, Value("%"), "", sheets[k - 1][1]);
        }
    }

    void posting_titles() {
        put("T", 0, Value("Date"), "", "A");
        put("T", 10, Value("Tran."), "", "B");
        put("T", 20, Value("A/c"), "", "C");
        put("T", 30, Value("Account"), "", "D");
        put("T", 68, Value("             Value"), "R", "E");
        put("T", 88, Value("Type"), "", "F");
        put("T", 94, Value("TaxPrd"), "", "G");
        if (!wide_) return;
        put("T", 104, Value("Journal"), "", "H");
        put("T", 114, Value("Description"), "", "I");
    }

    void posting_line(const Leg& l, bool purchases) {
        std::string accno = "?", name = "Not found?";
        // Each account is looked up once and then kept, a missing one too, so many postings to one
        // account cost a single seek.
        auto known = accounts_.find(l.ncode);
        if (known == accounts_.end()) {
            if (ac_->seek_exact(l.ncode)) {
                accno = text::trim(ac_->text("ac_accno"));
                // Cut to 38 characters, which fills columns 30 to 67 up to the value at 68.
                name = text::left(text::rtrim(ac_->text("ac_desc")), 38);
            }
            known = accounts_.emplace(l.ncode, std::make_pair(accno, name)).first;
        }
        put("D", 0, Value(l.tdate), "", "A");
        put("D", 10, Value(l.post), "", "B");
        put("D", 20, Value(known->second.first), "", "C");
        put("D", 30, Value(known->second.second), "", "D");
        put("D", 68, Value(purchases ? l.debit : l.credit), value_picture, "E");
        put("D", 88, Value(l.txtype), "", "F");
        // A leg without a tax period date leaves the column empty.
        if (!l.taxrep.blank()) put("D", 94, Value(l.taxrep), "", "G");
        if (!wide_) return;
        put("D", 104, Value(l.ntran), "", "H");
        put("D", 114, Value(l.desc), "", "I");
    }

    void section(bool purchases) {
        // Brings this section's sums into place for every code. It must come before totals, which
        // reads sums and does not know the section.
        for (CodeRow& r : rows_) r.sums = r.collected[purchases ? 0 : 1];
        // In the listing the purchases start on a page of their own; in totals mode they follow
        // the sales block on the same page, three lines down.
        if (purchases && detailed_) {
            header();
            m_line_ += 1;
            put("T", 0, Value("PURCHASES"), "", "A");
            m_line_ += 2;
            code_heading();
        } else {
            m_line_ += purchases ? 3 : 1;
            put("T", 0, Value(purchases ? "PURCHASES" : "SALES"), "", "A");
            if (detailed_) {
                m_line_ += 2;
                code_heading();
            }
        }
        // Only moves forward: codes rise in the loop and the legs are sorted by code and kind, so
        // each search can start where the last one ended.
        auto it = legs_.begin();  // empty in totals mode
        for (int code = first_; code <= last_ && detailed_; ++code) {
            const auto key = [&](const Leg& l) { return std::make_pair(l.code, l.purchase ? 0 : 1); };
            const auto wanted = std::make_pair(code, purchases ? 0 : 1);
            // The search key is the first two parts of the sort order. Sales of code 5 look for
            // (5, 1), which passes over the purchases of code 5 at (5, 0).
            it = std::lower_bound(it, legs_.end(), wanted, [&](const Leg& l, const auto& w) { return key(l) < w; });
            // A code without legs in this section prints no heading at all.
            if (it == legs_.end() || key(*it) != wanted) continue;
            // The first posting stands five lines further on (2 + 2 + 1), so this test keeps the
            // headings and at least that posting on one page.
            if (m_line_ + 6 > m_end_line_) header();
            m_line_ += 2;
            code_line(code);
            m_line_ += 2;
            posting_titles();
            m_line_ += 1;
            for (; it != legs_.end() && key(*it) == wanted; ++it) {
                posting_line(*it, purchases);
                // A break inside a code brings the page header alone; the code line and the titles
                // are not repeated.
                next_line();
            }
        }
        totals();
    }

    std::vector<Column> layout() const {
        auto tax = [&](int k) { return std::string(8, ' ') + level_name(k); };
        // Rates are shown where the width allows: with one or two levels in use. Three levels
        // leave them out, and four also start the amounts at column 25 instead of 36.
        switch (levels_in_use()) {
            case 1:
                return {{36, " Rate%", -1, 1, "C", "999.99"},
                        {43, " Goods/Service", 0, 0, "D", amount_picture},
                        {57, tax(1), 1, 0, "E", amount_picture}};
            case 2:
                return {{36, " Goods/Service", 0, 0, "C", amount_picture},
                        {50, tax(1), 1, 0, "D", amount_picture},
                        {64, "   Rate%", -1, 1, "E", "999.9999"},
                        {72, tax(2), 2, 0, "F", amount_picture},
                        {86, "   Rate%", -1, 2, "G", "999.9999"}};
            case 3:
                return {{36, " Goods/Service", 0, 0, "C", amount_picture},
                        {50, tax(1), 1, 0, "D", amount_picture},
                        {64, tax(2), 2, 0, "E", amount_picture},
                        {78, tax(3), 3, 0, "F", amount_picture}};
            default:
                return {{25, " Goods/Service", 0, 0, "C", amount_picture},
                        {39, tax(1), 1, 0, "D", amount_picture},
                        {53, tax(2), 2, 0, "E", amount_picture},
                        {67, tax(3), 3, 0, "F", amount_picture},
                        {81, tax(4), 4, 0, "G", amount_picture}};
        }
    }

    // The totals block: the codes whose goods and tax of levels 1 to 3 are not zero, the
    // rules and the column totals.
    void totals() {
        m_line_ += 2;
        // Starts a new page when fewer than eleven lines remain, so the headings do not stand
        // alone at the foot. A longer block still breaks through next_line.
        if (m_line_ + 11 > m_end_line_) header();
        const std::vector<Column> cols = layout();
        const bool four = levels_in_use() == 4;
        put("T", 0, Value("Code"), "R", "A");
        put("T", 6, Value("Description"), "", "B");
        for (const Column& c : cols) put("T", c.at, Value(c.heading), "R", c.sheet);
        next_line();
        std::array<Decimal, 5> total{};
        for (int code = first_; code <= last_; ++code) {
            const CodeRow& row = rows_[static_cast<size_t>(code)];
            if ((row.sums[0] + row.sums[1] + row.sums[2] + row.sums[3]).is_zero()) continue;
            put("D", 0, Value(code), code_picture, "A");
            // With four levels the first amount starts at column 25, so the description, which
            // begins at 6, is cut to 19 characters.
            put("D", 6, Value(four ? text::left(row.desc, 19) : row.desc), "", "B");
            for (const Column& c : cols) {
                // Rate columns are printed as they are and not totalled. Levels count from 1, the
                // rates from 0.
                if (c.sum < 0) {
                    put("D", c.at, Value(row.rate[static_cast<size_t>(c.rate - 1)]), c.picture, c.sheet);
                    continue;
                }
                put("D", c.at, Value(row.sums[static_cast<size_t>(c.sum)]), c.picture, c.sheet);
                total[static_cast<size_t>(c.sum)] = plus(total[static_cast<size_t>(c.sum)], row.sums[static_cast<size_t>(c.sum)]);
            }
            next_line();
        }
        // Rules and totals stand under the amount columns alone, since a sum of rates would mean
        // nothing.
        for (const Column& c : cols)
            if (c.sum >= 0) put("D", c.at, Value(rule));
        next_line();
        for (const Column& c : cols)
            if (c.sum >= 0) put("D", c.at, Value(total[static_cast<size_t>(c.sum)]), c.picture, c.sheet);
    }

    frame::Ctx c_;
    frame::Session& s_;
    frame::Book book_;
    Date from_, to_;
    int first_, last_;
    bool detailed_, wide_;
    int m_line_ = 0, m_page_ = 1, m_end_line_;
    // One row for each code 0 to 99, indexed by the code itself, so a code without a record still
    // has a row with default texts and zero rates.
    std::array<CodeRow, 100> rows_{};
    std::vector<Leg> legs_;
    db::Cursor* ac_ = nullptr;
    // From the account key of a leg to the number and name printed for it.
    std::map<std::string, std::pair<std::string, std::string>> accounts_;
};

}  // namespace

bool nl_tax_analysis(frame::Ctx c, Date m_date1, Date m_date2, const std::string& m_taxcode, int m_option,
                     int m_wide) {
    // Tested before the Analysis object exists, so a refused call opens no tables and reads
    // nothing.
    if (c.app.report.running) {
        c.app.message_box(frame::report_busy_text, frame::report_busy_title, forms::Icon::Stop);
        return false;
    }
    int first = 0, last = 99;
    if (!text::trim(m_taxcode).empty()) {
        const int code = code_number(m_taxcode);
        // One chosen code makes a range of one, so 7 gives 7 to 7, and a blank code keeps 0 to 99.
        // The clamp keeps the index inside rows_.
        first = last = std::clamp(code, 0, 99);
    }
    // The object serves a single run: its page number, sums and legs are set at construction and
    // are not reset.
    Analysis(c, m_date1, m_date2, first, last, m_option == 2, m_wide == 1).run();
    return true;
}

}  // namespace acc::tax
