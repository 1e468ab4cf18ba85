// The sales and purchase ledgers' integrity checks, one set of steps for both: account
// balances (yearly turnover against transactions), invoice and credit transactions
// (duplicate codes, lines, costs and tax analysis against the header), payment and
// credit allocations, and each transaction's posting group. The ledgers differ only in
// their tables, words and the steps a Ledger names.
#include <unordered_map>
#include <unordered_set>

#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "maintenance/internal/integrity_lines.h"
#include "platform/sys/text.h"
#include "purchase/pl_records.h"
#include "sales/sl_doc_output.h"

namespace acc::maintenance {

namespace {

using internal::add;
using internal::Room;
using Fields = std::vector<std::string_view>;
using Values = std::vector<Value>;

// What tells the two ledgers apart.
struct Ledger {
    // Selects the wording, the header fields read and the extra posting check made for purchases.
    bool purchases = false;
    const char *ac, *th, *to, *td, *tc, *tx, *ta;  // tc: nullptr, no cost lines
    db::IndexOrder ac_by_number, th_by_code, th_by_date;
    const char* letter;  // before a code: "S" or "P"
    int last_type;       // the highest type with a name of its own
    bool taxed;          // the company records this ledger's tax
    // The column width for turnover amounts, which differs between the ledgers.
    Room turnover_room;
};

// The values are matched to Ledger's members by position, so a member added or moved there must be
// changed in both of these functions.
Ledger sales_ledger(const Book& book) {
    return {false, "sl_ac", "sl_th", "sl_to", "sl_td", "sl_tc", "sl_tx", "sl_ta", data::sl_ac::by_number,
            data::sl_th::by_code, data::sl_th::by_date_type_ref, "S", 13, book.company().app_istax, Room::total};
}

Ledger purchase_ledger(const Book& book) {
    return {true, "pl_ac", "pl_th", "pl_to", "pl_td", nullptr, "pl_tx", "pl_ta", data::pl_ac::by_number,
            data::pl_th::by_code, data::pl_th::by_date_type_ref, "P", 10, book.company().app_istax_pl, Room::wide};
}

// A transaction header as the checks read it.
struct Tran {
    std::string tcode, acode, hist, ref, nlpost;
    int type = 0;
    Date tdate;
    Decimal value, tax, adisc, cost, ostdg, cisded;

    // The order here is the order read() takes the values in; change the two together. th_cost
    // goes last so that the other positions are the same for both ledgers.
    static Fields fields(bool purchases) {
        Fields f{"th_tcode", "th_acode", "th_hist", "th_ref", "th_nlpost", "th_type", "th_tdate",
                 "th_value", "th_tax",   "th_adisc", "th_ostdg", "th_cisded"};
        if (!purchases) f.push_back("th_cost");
        return f;
    }
    void read(const Values& v) {
        tcode = v[0].text();
        acode = v[1].text();
        hist = v[2].text();
        ref = v[3].text();
        nlpost = v[4].text();
        type = static_cast<int>(v[5].integer());
        tdate = v[6].date();
        value = v[7].number();
        tax = v[8].number();
        adisc = v[9].number();
        ostdg = v[10].number();
        cisded = v[11].number();
        // A purchase row has 12 values and no cost, so its cost is set to zero; leaving it alone
        // would keep whatever the reused object held before.
        cost = v.size() > 12 ? v[12].number() : Decimal(0);
    }
    bool current_or_history() const { return hist == "C" || hist == "H"; }
    // The types whose lines, costs and tax are compared with the header.
    bool document() const { return type >= 1 && type <= 3; }
};

// What a check is given: the book, the ledger, its frame's choice, the report.
struct Check {
    const Book& book;
    // A reference, as are the members below it: a Check must not outlive the objects it was built
    // from.
    const Ledger& lg;
    const LedgerChoice& choice;
    const IntegrityOptions& options;
    IntegrityReport& report;
    frame::Borrowed& tables;
    // Filled by check_ledger before the first check runs; account() gives an empty text for a code
    // that isn't in it.
    std::unordered_map<std::string, std::string> accno;  // internal code -> visible code

    void line(std::string t) { report.update_progress(std::move(t)); }
    std::string figure(const Decimal& v, Room r = Room::posting) const { return internal::amount(book, v, r); }
    std::string date(Date d) const { return internal::date(book, d); }
    std::string account(const std::string& acode) const {
        auto it = accno.find(acode);
        return it == accno.end() ? std::string() : text::trim(it->second);
    }
    std::string type_name(int type) const {
        // A type without a name of its own takes the 20th name: sales type 14 is above last_type
        // 13, so k is 20 and index 19 is read. Both name lists therefore need at least 20 entries.
        const int k = type >= 1 && type <= lg.last_type ? type : 20;
        if (lg.purchases) return text::trim(purchase::pl_tran[static_cast<size_t>(k - 1)]);
        return text::trim(sales::sl_tran_names()[static_cast<size_t>(k - 1)]);
    }
    // "Invoice REF" and the rest of a problem's first line.
    std::string described(const Tran& t) const { return "    " + type_name(t.type) + " " + text::trim(t.ref); }
    std::string tran_tag(const Tran& t) const {
        return described(t) + " dated " + date(t.tdate) + " A/c " + account(t.acode) + " (tran " + lg.letter +
               text::trim(t.tcode) + ")";
    }
    // Closes a check: a clean one prints nothing, otherwise the count is printed and added to the
    // report's overall figure. Call it once per check, or problems are counted twice.
    void total(int64_t problems) {
        if (problems == 0) return;
        line("  Found " + internal::count(book, problems) + " problem/s.");
        report.found += problems;
    }
    // The headers in the order given, from `from` (a date key; "" the first) on.
    void transactions(const db::IndexOrder& order, std::string_view from, std::string_view to,
                      const std::function<bool(const Tran&)>& fn) {
        db::Cursor& th = tables.open(lg.th);
        th.set_order(order);
        // One object is refilled for each row, so a callback must copy what it wants to keep, as
        // duplicate_codes does with the code.
        Tran t;
        th.scan_range_fields(from, to, Tran::fields(lg.purchases), [&](int64_t, const Values& v) {
            t.read(v);
            // The callback's answer is handed to the scan: true to go on, false to end it.
            return fn(t);
        });
    }
};

// Sums of `value_field` per transaction code over a whole table, in one pass.
std::unordered_map<std::string, Decimal> sums_by_tran(Check& c, const char* table, std::string_view code_field,
                                                      std::string_view value_field) {
    // A transaction without rows gets no entry; the callers decide whether that means zero or
    // nothing to compare.
    std::unordered_map<std::string, Decimal> out;
    c.tables.open(table).scan_storage({code_field, value_field}, [&](int64_t, const Values& v) {
        add(out[v[0].text()], v[1].number());
        return true;
    });
    return out;
}

// ---- 1. Account balances.

void account_balances(Check& c) {
    // The sums are gathered per internal account code in one pass of the headers, then set against
    // the turnover records and, for developers, against the balances held on the accounts.
    const frame::CompanyContext& co = c.book.company();
    c.line(c.lg.purchases ? "  Checking supplier account balances....." : "  Checking customer account balances.....");
    std::unordered_map<std::string, Decimal> year_sum, ostdg_sum;
    c.tables.open(c.lg.th).scan_storage(
        {"th_acode", "th_hist", "th_type", "th_tdate", "th_value", "th_tax", "th_ostdg"}, [&](int64_t, const Values& v) {
            const std::string& hist = v[1].text();
            const int type = static_cast<int>(v[2].integer());
            const Date d = v[3].date();
            // Turnover is the value less tax of types 1 to 3, current or history, dated within the
            // financial year with both end days included.
            if ((hist == "C" || hist == "H") && type >= 1 && type <= 3 && d >= co.app_fys && d <= co.app_fye)
                add(year_sum[v[0].text()], v[4].number() - v[5].number());
            // Outstanding amounts come from current headers of every type and date, so this test
            // stands apart from the turnover one above.
            if (hist == "C") add(ostdg_sum[v[0].text()], v[6].number());
            return true;
        });
    std::unordered_map<std::string, Decimal> turnover;
    c.tables.open(c.lg.to).scan_storage({"to_acode", "to_year", "to_value"}, [&](int64_t, const Values& v) {
        // Keeps the current year's record alone. Both names are trimmed, so padding in either
        // doesn't matter.
        if (text::trim(v[1].text()) == text::trim(co.app_year)) turnover[v[0].text()] = v[2].number();
        return true;
    });
    struct Account {
        std::string acode, accno;
        Decimal balance;
    };
    std::vector<Account> accounts;
    db::Cursor& ac = c.tables.open(c.lg.ac);
    // Read by account number so that the problems are listed in the order of the visible codes.
    ac.set_order(c.lg.ac_by_number);
    ac.scan_range_fields("", "", {"ac_acode", "ac_accno", "ac_balance"}, [&](int64_t, const Values& v) {
        accounts.push_back({v[0].text(), v[1].text(), v[2].number()});
        return true;
    });
    int64_t problems = 0;
    for (const Account& a : accounts) {
        const Decimal sum = year_sum.count(a.acode) ? year_sum[a.acode] : Decimal(0);
        auto to = turnover.find(a.acode);
        // Without a turnover record the account is in order as long as its transactions come to
        // zero. With no record and transactions of 150, it is reported as YTD 0 against 150.
        const bool differs = to != turnover.end() ? to->second != sum : !sum.is_zero();
        if (!differs) continue;
        c.line("    A/c " + text::trim(a.accno) + " YTD=" +
               c.figure(to != turnover.end() ? to->second : Decimal(0), c.lg.turnover_room) +
               " but transactions=" + c.figure(sum, c.lg.turnover_room));
        ++problems;
    }
    // A second, separate pass over the accounts, so an account can be reported here as well as
    // above and then counts twice.
    if (c.options.developer) {
        for (const Account& a : accounts) {
            const Decimal sum = ostdg_sum.count(a.acode) ? ostdg_sum[a.acode] : Decimal(0);
            if (sum == a.balance) continue;
            c.line("    A/c " + text::trim(a.accno) + " OstdgBal=" + c.figure(a.balance, Room::total) +
                   " but transactions=" + c.figure(sum, Room::total));
            ++problems;
        }
    }
    c.total(problems);
}

// ---- 2. Invoice and credit transactions.

int64_t duplicate_codes(Check& c) {
    // Reading by code puts equal codes next to each other, so comparing with the row before is
    // enough. Three headers with one code give two problems.
    const frame::CompanyContext& co = c.book.company();
    int64_t problems = 0;
    bool any = false;
    std::string previous;
    c.transactions(c.lg.th_by_code, "", "", [&](const Tran& t) {
        // Rows outside the year are passed over before the comparison and don't become the
        // previous code.
        if (!c.choice.all_years && (t.tdate < co.app_fys || t.tdate > co.app_fye)) return true;
        // The flag keeps the first row, which has nothing before it, from matching the empty
        // starting text.
        if (any && t.tcode == previous) {
            c.line("    Transaction reference " + text::trim(t.tcode) + " duplicated");
            ++problems;
        }
        any = true;
        previous = t.tcode;
        return true;
    });
    return problems;
}

// The lines, costs and tax rows are summed per transaction beforehand, so each header needs
// lookups and no further reading. One document can count as up to three problems.
int64_t document_figures(Check& c) {
    const frame::CompanyContext& co = c.book.company();
    const auto lines = sums_by_tran(c, c.lg.td, "td_tcode", "td_value");
    // Purchases have no cost table, so the map stays empty and the cost comparison below finds
    // nothing to test.
    const auto costs = c.lg.tc ? sums_by_tran(c, c.lg.tc, "tc_tcode", "tc_value") : decltype(lines){};
    struct TaxSums {
        Decimal goods, tax;
    };
    std::unordered_map<std::string, TaxSums> taxes;
    if (c.lg.taxed) {
        c.tables.open(c.lg.tx).scan_storage({"tx_tcode", "tx_goods", "tx_tax1", "tx_tax2", "tx_tax3", "tx_tax4"},
                                            [&](int64_t, const Values& v) {
                                                TaxSums& s = taxes[v[0].text()];
                                                add(s.goods, v[1].number());
                                                // The four tax amounts of a row are taken together,
                                                // to be compared with the header's single tax
                                                // figure.
                                                add(s.tax, v[2].number() + v[3].number() + v[4].number() + v[5].number());
                                                return true;
                                            });
    }
    int64_t problems = 0;
    // An empty key starts at the first header. There is no upper limit, so headers dated after the
    // year end are checked too.
    const std::string from = c.choice.all_years ? std::string() : co.app_fys.dtos();
    c.transactions(c.lg.th_by_date, from, "", [&](const Tran& t) {
        if (!t.current_or_history() || !t.document()) return true;
        const std::string head = c.described(t) + " of " + c.date(t.tdate) + " A/c " + c.account(t.acode);
        // The lines are expected to add up to the value without tax, with th_adisc added back:
        // value 115, tax 15 and th_adisc 5 give 105.
        const Decimal net = (t.value - t.tax + t.adisc).round(2);
        auto l = lines.find(t.tcode);
        // A document without lines counts as lines of zero, and so is reported unless its net is
        // zero as well.
        const Decimal detail = l == lines.end() ? Decimal(0) : l->second;
        if (detail != net) {
            c.line(head + " details don't balance.");
            c.line("      Transaction value=" + c.figure(net) + " Details value=" + c.figure(detail) + " (excl. " +
                   co.app_tax + ")");
            ++problems;
        }
        // Costs are compared for documents that have cost rows; for the others there is no sum to
        // set against the header.
        if (auto k = costs.find(t.tcode); k != costs.end() && k->second != t.cost) {
            c.line(head + " costs don't balance.");
            c.line("      Transaction costs=" + c.figure(t.cost) + " Calculated costs=" + c.figure(k->second) +
                   " (excl. " + co.app_tax + ")");
            ++problems;
        }
        if (c.lg.taxed) {
            auto x = taxes.find(t.tcode);
            const TaxSums s = x == taxes.end() ? TaxSums{} : x->second;
            // Unlike the net above, this leaves th_adisc out: value 115 and tax 15 give goods of
            // 100. A document without tax rows is compared with zeros.
            const Decimal goods = (t.value - t.tax).round(2);
            if (s.goods != goods || s.tax != t.tax) {
                c.line(head + " " + co.app_tax + "  doesn't balance.");
                c.line("      Transaction: value=" + c.figure(t.value - t.tax) + " tax=" + c.figure(t.tax) +
                       " Tax analysis: value=" + c.figure(s.goods) + " tax=" + c.figure(s.tax));
                ++problems;
            }
        }
        return true;
    });
    return problems;
}

void invoice_and_credit_transactions(Check& c) {
    c.line("  Checking invoice & credit transactions.....");
    // Both parts add to one count, so the check prints a single total.
    const int64_t problems = duplicate_codes(c) + document_figures(c);
    c.total(problems);
}

// ---- 3. Payment and credit allocations.

void allocations(Check& c) {
    // Builds, for each transaction, what the allocation records say was allocated, then compares
    // that with what the header's own figures imply.
    const frame::CompanyContext& co = c.book.company();
    c.line("  Checking payment & credit allocations.....");
    // Codes of all headers, whatever their state or date, since a record may point to a
    // transaction outside the range being checked.
    std::unordered_set<std::string> codes;
    c.tables.open(c.lg.th).scan_storage({"th_tcode"}, [&](int64_t, const Values& v) {
        codes.insert(v[0].text());
        return true;
    });
    std::unordered_map<std::string, Decimal> by_records;
    c.tables.open(c.lg.ta).scan_storage({"ta_tcode", "ta_atran", "ta_value"}, [&](int64_t, const Values& v) {
        const std::string &from = v[0].text(), &to = v[1].text();
        // A record from a transaction to itself would add and subtract the same value, so it has
        // no effect on the sum.
        if (from == to) return true;
        // Each record counts on both sides with opposite signs: a value of -100 gives the
        // allocating transaction -100 and the other one +100. The allocating side gets its share
        // if the other transaction's header exists.
        if (codes.count(to)) add(by_records[from], v[2].number());
        add(by_records[to], -v[2].number());
        return true;
    });
    int64_t problems = 0;
    const std::string from = c.choice.all_years ? std::string() : co.app_fys.dtos();
    c.transactions(c.lg.th_by_date, from, "", [&](const Tran& t) {
        if (!t.current_or_history()) return true;
        auto r = by_records.find(t.tcode);
        const Decimal records = r == by_records.end() ? Decimal(0) : r->second;
        // The part of the value no longer outstanding, less th_cisded: value 250, outstanding 100
        // and th_cisded 0 give 150. A header without allocation records must come to zero here.
        const Decimal on_tran = (t.value - t.ostdg - t.cisded).round(2);
        if (records == on_tran) return true;
        c.line(c.tran_tag(t));
        c.line("        Allocated on tran " + c.figure(on_tran) + " but by allocation records its " + c.figure(records));
        ++problems;
        return true;
    });
    c.total(problems);
}

// ---- 4. Postings to the nominal ledger.

// A posting group's sums and the last of its postings marked deleted and edited.
struct Marked {
    // False means that no posting of the group carries this mark; the other members then mean
    // nothing.
    bool any = false;
    Date when;
    std::string who, ntran;
};
struct GroupSums {
    Decimal debit, credit;
    Marked deleted, edited;
};

// Sums the nominal postings by their group code, which the ledger headers hold in th_nlpost.
std::unordered_map<std::string, GroupSums> posting_groups(Check& c) {
    std::unordered_map<std::string, GroupSums> out;
    db::Cursor& nl = c.tables.open("nl_th");
    nl.set_order(data::nl_th::by_group);
    nl.scan_range_fields("", "", {"th_post", "th_debit", "th_credit", "th_dlwho", "th_dldate", "th_ewho", "th_edate", "th_ntran"},
                         [&](int64_t, const Values& v) {
                             GroupSums& g = out[v[0].text()];
                             add(g.debit, v[1].number());
                             add(g.credit, v[2].number());
                             // A name in the field is what marks a posting. A later marked posting
                             // of the group replaces an earlier one, and unmarked ones leave it as
                             // it is.
                             if (!text::trim(v[3].text()).empty()) g.deleted = {true, v[4].date(), v[3].text(), v[7].text()};
                             if (!text::trim(v[5].text()).empty()) g.edited = {true, v[6].date(), v[5].text(), v[7].text()};
                             return true;
                         });
    return out;
}

void postings(Check& c) {
    const frame::CompanyContext& co = c.book.company();
    c.line("  Checking postings to " + co.app_nl + ".....");
    const auto groups = posting_groups(c);
    int64_t problems = 0;
    const std::string from = c.choice.all_years ? std::string() : co.app_fys.dtos();
    c.transactions(c.lg.th_by_date, from, "", [&](const Tran& t) {
        // Headers come in date order, so after the first one past the year end none can fall
        // within the year, and the scan ends. This holds with all years chosen too.
        if (t.tdate > co.app_fye) return false;
        if (!t.current_or_history()) return true;
        auto g = groups.find(t.nlpost);
        // A transaction without a posting group is given zero sums, which balance with each other;
        // for purchases its value is still compared with them below.
        const GroupSums s = g == groups.end() ? GroupSums{} : g->second;
        // A deletion takes precedence over an edit. The pointer refers to the local copy s, which
        // lives until the end of this callback.
        const Marked* advisory = !c.options.advise ? nullptr : s.deleted.any ? &s.deleted : s.edited.any ? &s.edited : nullptr;
        // An advisory takes the place of the balance tests for this transaction and isn't counted
        // as a problem. With the option off, marked groups are tested like the rest.
        if (advisory) {
            c.line(c.tran_tag(t) + " Value=" + c.figure(t.value));
            c.line(std::string("        Postings ") + (advisory == &s.deleted ? "deleted" : "edited") + " on " +
                   c.date(advisory->when) + " by " + text::trim(advisory->who) + ": Transaction=" +
                   text::trim(advisory->ntran) + " Posting=" + text::trim(t.nlpost));
            c.line("        This is an advisory only. It is not a problem.");
        } else if (s.debit != s.credit) {
            c.line(c.tran_tag(t));
            c.line("        Postings don't balance: Debits=" + c.figure(s.debit) + " Credits=" + c.figure(s.credit));
            // Debits equal credits by this point, so one side is enough. Signs are ignored: a
            // value of -80 agrees with debits of 80.
            ++problems;
        } else if (c.lg.purchases && s.debit.abs() != t.value.abs()) {
            c.line(c.tran_tag(t));
            c.line("        Postings don't balance with purchase transaction: Postings=" + c.figure(s.debit) +
                   " Transaction=" + c.figure(t.value.abs()));
            ++problems;
        }
        return true;
    });
    c.total(problems);
}

// The heading and the closing empty line are written even when no check is chosen, so that each
// ledger has its section in the report.
void check_ledger(const Book& book, const Ledger& lg, const LedgerChoice& choice, const IntegrityOptions& options,
                  IntegrityReport& report) {
    const frame::CompanyContext& co = book.company();
    internal::section_heading(report, lg.purchases ? co.app_pl : co.app_sl, choice.any(), choice.all_years);
    if (choice.any()) {
        // Declared before the Check that refers to it, so it is still there for as long as the
        // checks use it.
        frame::Borrowed tables(book);
        Check c{book, lg, choice, options, report, tables, {}};
        // Must come before the checks, which look up visible account codes for their problem
        // lines.
        tables.open(lg.ac).scan_storage({"ac_acode", "ac_accno"}, [&](int64_t, const Values& v) {
            c.accno[v[0].text()] = v[1].text();
            return true;
        });
        if (choice.checks[0]) account_balances(c);
        if (choice.checks[1]) invoice_and_credit_transactions(c);
        if (choice.checks[2]) allocations(c);
        if (choice.checks[3]) postings(c);
    }
    report.update_progress("");
}

}  // namespace

void check_sl(const Book& book, const IntegrityOptions& options, IntegrityReport& report) {
    // The temporary Ledger lives until this call returns, which is as long as the Check inside
    // refers to it.
    check_ledger(book, sales_ledger(book), options.sl, options, report);
}

void check_pl(const Book& book, const IntegrityOptions& options, IntegrityReport& report) {
    check_ledger(book, purchase_ledger(book), options.pl, options, report);
}

}  // namespace acc::maintenance
