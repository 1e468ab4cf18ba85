// The nominal ledger's integrity checks: period totals of unknown accounts, period totals
// against the postings, duplicate posting numbers, postings whose sales or purchase
// transaction is missing or deleted, and posting groups that do not balance.
#include <unordered_map>

#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "maintenance/internal/integrity_lines.h"
#include "platform/sys/text.h"

namespace acc::maintenance {

namespace {

using internal::add;
using internal::Room;
using Values = std::vector<Value>;

// A posting as the checks read it.
struct Leg {
    // read() fills these by position from a row requested with fields(), so the two must change
    // together. The texts are kept as read, untrimmed; the map keys and several comparisons below
    // rely on that raw form.
    std::string ntran, post, ncode, year, period, source, tcode, dlwho;
    Date tdate;
    Decimal debit, credit;

    static std::vector<std::string_view> fields() {
        return {"th_ntran", "th_post", "th_ncode", "th_year", "th_period", "th_source",
                "th_tcode", "th_dlwho", "th_tdate", "th_debit", "th_credit"};
    }
    void read(const Values& v) {
        ntran = v[0].text();
        post = v[1].text();
        ncode = v[2].text();
        year = v[3].text();
        period = v[4].text();
        source = v[5].text();
        tcode = v[6].text();
        dlwho = v[7].text();
        tdate = v[8].date();
        debit = v[9].number();
        credit = v[10].number();
    }
    // A posting counts as deleted once th_dlwho holds anything but blanks.
    bool deleted() const { return !text::trim(dlwho).empty(); }
    // Used for the period totals. The group check does not use it and applies its own test of
    // deletion and year.
    bool counted() const { return !deleted() && year != "9999"; }
};

// State shared by the nominal checks. It holds references to what check_nl owns or was given, so
// it must not outlive that call, and accno must be filled before a check runs.
struct Nominal {
    const Book& book;
    const LedgerChoice& choice;
    IntegrityReport& report;
    frame::Borrowed& tables;
    std::unordered_map<std::string, std::string> accno;  // ac_ncode -> ac_accno

    void line(std::string t) { report.update_progress(std::move(t)); }
    std::string figure(const Decimal& v, Room r = Room::posting) const { return internal::amount(book, v, r); }
    // An unknown account gives empty text, so a report line is still written, with a blank code.
    std::string visible(const std::string& ncode) const {
        auto it = accno.find(ncode);
        return it == accno.end() ? std::string() : it->second;
    }
    // Both ends of the financial year count as inside. This goes by the posting's date, whereas
    // period_totals and group_balances go by its year text.
    bool in_year(Date d) const {
        const frame::CompanyContext& co = book.company();
        return choice.all_years || (d >= co.app_fys && d <= co.app_fye);
    }
    // Writes nothing for zero. The count is added to report.found, from which end_report makes the
    // closing line, so a check must hand over its count just once.
    void found(int64_t problems, const std::string& what) {
        if (problems == 0) return;
        line("  Found " + internal::count(book, problems) + " " + what);
        report.found += problems;
    }
    // One Leg is refilled for each row, so fn must copy what it wants to keep, as group_balances
    // does. Deleted postings and other years come through as well; filtering is left to fn.
    void legs(const db::IndexOrder& order, const std::function<void(const Leg&)>& fn) {
        db::Cursor& th = tables.open("nl_th");
        th.set_order(order);
        Leg l;
        th.scan_range_fields("", "", Leg::fields(), [&](int64_t, const Values& v) {
            l.read(v);
            fn(l);
            return true;
        });
    }
};

struct Period {
    Decimal debit, credit;
};

// 1.1: period totals whose account is empty or unknown. Gives the period totals by key.
std::unordered_map<std::string, Period> unknown_period_accounts(Nominal& n) {
    std::unordered_map<std::string, Period> periods;
    int64_t problems = 0;
    db::Cursor& ap = n.tables.open("nl_ap");
    ap.set_order(data::nl_ap::by_account_period);
    ap.scan_range_fields("", "", {"ap_ncode", "ap_year", "ap_period", "ap_debit", "ap_credit"},
                         [&](int64_t recno, const Values& v) {
                             const std::string &ncode = v[0].text(), &year = v[1].text(), &period = v[2].text();
                             // Stored before the account is tested, so the totals of known
                             // accounts reach the caller too. The key joins the untrimmed texts,
                             // and period_totals builds its look-up key the same way. If two
                             // records share a key, the later one read stays.
                             periods[ncode + year + period] = {v[3].number(), v[4].number()};
                             const std::string amounts =
                                 "      Debit=" + n.figure(v[3].number(), Room::total) + " Credit=" + n.figure(v[4].number(), Room::total);
                             if (text::trim(ncode).empty()) {
                                 n.line("    Period " + year + "/" + period + " record (" + std::to_string(recno) +
                                        ") has no a/c code.");
                             } else if (!n.accno.count(ncode)) {
                                 n.line("    Period " + year + "/" + period + " record has invalid a/c code (ncode=" +
                                        text::trim(ncode) + ").");
                             } else {
                                 // A known account leaves here, so the amounts line and the count
                                 // below are reached just by the two bad cases.
                                 return true;
                             }
                             n.line(amounts);
                             ++problems;
                             return true;
                         });
    n.found(problems, "period records with invalid a/c code.");
    return periods;
}

// 1.2: each account, year and period of the counted postings against its period total.
void period_totals(Nominal& n, const std::unordered_map<std::string, Period>& periods) {
    const std::string& app_year = n.book.company().app_year;
    int64_t problems = 0;
    // Stays false until the first counted posting, so the compare made there has no group to test
    // and returns at once.
    bool open = false;
    std::string ncode, year, period;
    Decimal debit, credit;
    // Tests the group just summed. Debit and credit are tested apart, so one period can add two
    // problems. The year is filtered here, so groups of other years are summed and then dropped.
    auto compare = [&] {
        if (!open || (!n.choice.all_years && year != app_year)) return;
        const std::string code = text::trim(n.visible(ncode));
        auto p = periods.find(ncode + year + period);
        if (p != periods.end()) {
            if (p->second.debit != debit) {
                n.line("    A/c " + code + " for " + year + "/" + period + " debit=" + n.figure(p->second.debit, Room::total) +
                       " journals=" + n.figure(debit, Room::total));
                ++problems;
            }
            if (p->second.credit != credit) {
                n.line("    A/c " + code + " for " + year + "/" + period + " credit=" +
                       n.figure(p->second.credit, Room::total) + " journals=" + n.figure(credit, Room::total));
                ++problems;
            }
        } else if (!debit.is_zero() || !credit.is_zero()) {
            // A missing period record matters only when something was posted: sums of 0 and 25.00
            // are reported, once, while two zero sums pass.
            n.line("    A/c " + code + " for " + year + "/" + period + " does not exist?");
            n.line("      Journals: Debit=" + n.figure(debit, Room::total) + " Credit=" + n.figure(credit, Room::total) +
                   " (ncode=" + text::trim(ncode) + ")");
            ++problems;
        }
    };
    // The order must bring postings of one account, year and period together, or a group would be
    // compared in pieces. With keys A, A, B the third posting compares A, and the call after the
    // scan compares B.
    n.legs(data::nl_th::by_account_period, [&](const Leg& l) {
        if (!l.counted()) return;
        if (!open || l.ncode != ncode || l.year != year || l.period != period) {
            compare();
            open = true;
            ncode = l.ncode;
            year = l.year;
            period = l.period;
            debit = credit = Decimal(0);
        }
        add(debit, l.debit);
        add(credit, l.credit);
    });
    compare();
    n.found(problems, "account/period balance problems.");
}

// 2.1: duplicate posting numbers, and sales and purchase postings whose transaction is
// deleted or missing.
void numbers_and_sources(Nominal& n) {
    const frame::CompanyContext& co = n.book.company();
    std::unordered_map<std::string, std::string> sl_hist, pl_hist;
    // The status a look-up by code finds: the first record of the code in order 2.
    for (auto [order, out] : {std::pair{data::sl_th::by_code, &sl_hist}, std::pair{data::pl_th::by_code, &pl_hist}}) {
        db::Cursor& th = n.tables.open(order.table);
        th.set_order(order);
        // Before C++20 a structured binding cannot be captured by plain [&]; out = out makes an
        // ordinary copy of the pointer.
        th.scan_range_fields("", "", {"th_tcode", "th_hist"}, [&, out = out](int64_t, const Values& v) {
            // emplace leaves an existing entry alone, which is what makes the first record of a
            // code decide; assigning with [] would let the last one win.
            out->emplace(v[0].text(), v[1].text());
            return true;
        });
    }
    const std::string sl_code = text::trim(co.app_sl_code), pl_code = text::trim(co.app_pl_code);
    int64_t problems = 0;
    bool any = false;
    std::string previous;
    n.legs(data::nl_th::by_leg, [&](const Leg& l) {
        // Postings outside the chosen dates leave before previous is set, so duplicates are looked
        // for among those inside.
        if (!n.in_year(l.tdate)) return;
        // Only neighbours are compared, so the order must put equal numbers side by side. Three
        // postings with one number give two problems. Deleted postings take part, since they are
        // dropped further down.
        if (any && l.ntran == previous) {
            n.line("    Journal reference " + text::trim(l.ntran) + " duplicated");
            ++problems;
        }
        any = true;
        previous = l.ntran;
        const std::string source = text::trim(l.source);
        // tcode is not trimmed, so the constant carries its trailing blank; such postings are
        // exempt from the look-up.
        if (l.deleted() || l.tcode == "CLEARED " || (source != sl_code && source != pl_code)) return;
        const bool sales = source == sl_code;
        const auto& hist = sales ? sl_hist : pl_hist;
        auto h = hist.find(l.tcode);
        // A transaction with a status other than "D" is in order. Past this line, h at the end of
        // the map means missing, otherwise deleted.
        if (h != hist.end() && h->second != "D") return;
        n.line("    N" + text::trim(l.ntran) + " Date: " + internal::date(n.book, l.tdate) + " Debit: " + n.figure(l.debit) +
               " Credit: " + n.figure(l.credit) + " Source " + source + " transaction " + (sales ? "S" : "P") +
               text::trim(l.tcode) + (h == hist.end() ? " missing?" : " deleted?"));
        ++problems;
    });
    // Added straight to the total rather than through found, so this check writes no "Found" line
    // of its own.
    n.report.found += problems;
}

// 2.2: posting groups whose credits less debits are not zero, listed whole.
void group_balances(Nominal& n) {
    const std::string& app_year = n.book.company().app_year;
    int64_t problems = 0;
    std::vector<Leg> run;
    auto listing = [&](const Leg& l) {
        auto it = n.accno.find(l.ncode);
        std::string out(8, ' ');
        // The mark for an unknown account is eight wide, like the fixed code, which keeps the
        // later columns in line.
        out += it == n.accno.end() ? std::string("?       ") : frame::fixed(it->second, 8);
        out += "N" + frame::fixed(text::trim(l.ntran), 8) + internal::date(n.book, l.tdate);
        out += frame::list_amount(n.book.formats, l.debit, frame::money_mask);
        out += frame::list_amount(n.book.formats, l.credit, frame::money_mask);
        return out;
    };
    auto check_run = [&] {
        // start moves past leading postings that are deleted or, unless all years are chosen, of
        // another year. If nothing else is in the run, or the run is empty, there is nothing to
        // test.
        size_t start = 0;
        while (start < run.size() && (run[start].deleted() || (!n.choice.all_years && run[start].year != app_year))) ++start;
        if (start == run.size()) return;
        Decimal sum;
        // Credits count as plus: a credit of 100.00 against debits of 60.00 and 30.00 leaves
        // 10.00, and the group is reported.
        for (size_t k = start; k < run.size(); ++k) add(sum, run[k].credit - run[k].debit);
        if (sum.is_zero()) return;
        n.line("    Following group does not balance:");
        // Goes back to the beginning of the run, so postings skipped for the sum are listed too.
        for (const Leg& l : run) n.line(listing(l));
        ++problems;
    };
    n.legs(data::nl_th::by_group, [&](const Leg& l) {
        // A change of th_post closes the run, so the order must keep equal values together. The
        // last run has no successor and is tested after the scan.
        if (!run.empty() && run.front().post != l.post) {
            check_run();
            run.clear();
        }
        run.push_back(l);
    });
    check_run();
    n.found(problems, "posting groups that didn't balance.");
}

}  // namespace

void check_nl(const Book& book, const IntegrityOptions& options, IntegrityReport& report) {
    const LedgerChoice& choice = options.nl;
    const bool any = choice.checks[0] || choice.checks[1];
    internal::section_heading(report, book.company().app_nl, any, choice.all_years);
    if (any) {
        frame::Borrowed tables(book);
        Nominal n{book, choice, report, tables, {}};
        // Loaded first because both checks turn ncode into the account code through this map.
        tables.open("nl_ac").scan_storage({"ac_ncode", "ac_accno"}, [&](int64_t, const Values& v) {
            n.accno[v[0].text()] = v[1].text();
            return true;
        });
        if (choice.checks[0]) {
            n.line("  Checking account balances.....");
            // The inner call finishes first, so its lines come ahead of those of period_totals,
            // which then works from the totals it returns.
            period_totals(n, unknown_period_accounts(n));
        }
        if (choice.checks[1]) {
            n.line("  Checking transactions/journals.....");
            numbers_and_sources(n);
            group_balances(n);
        }
    }
    // Written even when the ledger was not checked, to set its section apart from the next.
    report.update_progress("");
}

}  // namespace acc::maintenance
