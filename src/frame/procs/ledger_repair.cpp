// The repairs of a ledger's stored figures and the frame of every repair (see
// ledger_repair.h).
#include "frame/procs/ledger_repair.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/procs/record_holds.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

using Values = std::vector<Value>;

struct Refused {
    std::string reason;
};

struct BusyClose {
    const Book& c;
    ~BusyClose() { c.host.busy_close(); }
};

std::string hist_of(const Value& v) { return text::trim(v.text()); }

// Current transactions are read through the status order while fewer than one header
// in this many is current.
constexpr int64_t few_current = 8;

// The most records of a table a repair holds all of (each held record is kept in memory
// by the lock file and the holder).
constexpr int64_t hold_every_record_up_to = int64_t{1} << 18;

// Figures by account code for a pass that adds each of many records to its account's:
// the codes' hashes in one open-addressed array, the figures side by side in the order the
// accounts were met, so that a look-up touches little memory.
template <class T>
class ByCode {
public:
    explicit ByCode(size_t expected) { resize(expected); }
    T& operator[](const std::string& code) {
        const uint64_t h = std::hash<std::string>{}(code);
        size_t i = place(code, h);
        if (slots_[i].at != 0) return entries_[slots_[i].at - 1].second;
        if ((entries_.size() + 1) * 2 > slots_.size()) {
            resize(entries_.size() + 1);
            i = place(code, h);
        }
        entries_.emplace_back(code, T{});
        slots_[i] = {h, entries_.size()};
        return entries_.back().second;
    }
    const T* find(const std::string& code) const {
        const Slot& s = slots_[place(code, std::hash<std::string>{}(code))];
        return s.at == 0 ? nullptr : &entries_[s.at - 1].second;
    }
    void clear() {
        entries_.clear();
        std::fill(slots_.begin(), slots_.end(), Slot{});
    }

private:
    struct Slot {
        uint64_t hash = 0;
        size_t at = 0;  // 1 + the entry's number; 0 for an empty slot
    };
    // The slot of `code`, or the empty one where it goes.
    size_t place(const std::string& code, uint64_t h) const {
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        while (slots_[i].at != 0 && (slots_[i].hash != h || entries_[slots_[i].at - 1].first != code)) i = (i + 1) & mask;
        return i;
    }
    // Room for at least `n` codes at most half the slots full.
    void resize(size_t n) {
        size_t size = 16;
        while (size < 2 * n) size <<= 1;
        slots_.assign(size, Slot{});
        for (size_t k = 0; k < entries_.size(); ++k) {
            const uint64_t h = std::hash<std::string>{}(entries_[k].first);
            slots_[place(entries_[k].first, h)] = {h, k + 1};
        }
    }
    std::vector<Slot> slots_;
    std::vector<std::pair<std::string, T>> entries_;
};

}  // namespace

Result<int64_t> run_repair(const Book& c, const RepairFrame& f, const std::vector<RepairStep>& steps) {
    using R = Result<int64_t>;
    c.host.busy_open(f.busy);
    BusyClose closing{c};
    Borrowed tables(c);
    HeldRecords locks(c);
    // Every record of the steps' tables in one attempt where nobody else holds one and
    // they are not too many to keep a lock each: the plans are then made once, under the
    // transaction. Otherwise the records the first plan names, locked (waited for) before
    // the transaction opens.
    const bool all_held = std::all_of(steps.begin(), steps.end(), [&](const RepairStep& s) {
        const int64_t n = tables.open(s.table).reccount();
        if (n > hold_every_record_up_to) return false;
        std::vector<int64_t> every(static_cast<size_t>(n));
        std::iota(every.begin(), every.end(), int64_t{1});
        return locks.lock_many(s.table, std::move(every), LockWait::once);
    });
    if (!all_held) {
        locks.release();
        for (const RepairStep& s : steps) {
            std::vector<int64_t> records;
            for (const RepairChange& ch : s.plan(c)) records.push_back(ch.recno);
            if (!locks.lock_many(s.table, std::move(records))) return R::refused(std::string(repair_failed) + s.in_use);
        }
    }
    const bool diary = has_table(c.data, "ac_dr");
    int64_t changed = 0;
    try {
        db::Transaction tx(tables.open(steps.front().table).database());
        if (diary && !f.count_notes && !f.brief.empty())
            diary_event(c, "A", "", "", f.brief, f.notes, Value("F"));
        for (const RepairStep& s : steps) {
            db::Cursor& cur = tables.open(s.table);
            const std::vector<RepairChange> changes = s.plan(c);
            int64_t done = 0;
            for (const RepairChange& ch : changes) {
                c.host.busy_progress(done, static_cast<int64_t>(changes.size()), done == 0);
                ++done;
                // A record the first plan did not name gets one attempt (the transaction
                // may hold writes by now).
                if (!locks.lock(s.table, ch.recno)) throw Refused{s.in_use};
                ++changed;
                // A change without a log line is written without reading the record first.
                if (!ch.remove && ch.log_line.empty()) {
                    if (!cur.replace_at(ch.recno, ch.values)) throw Refused{s.in_use};
                    continue;
                }
                if (!cur.go(ch.recno)) throw Refused{s.in_use};
                if (ch.remove) {
                    if (s.before_remove) s.before_remove(c, cur);
                    cur.delete_record();
                    continue;
                }
                std::vector<db::Assignment> values = ch.values;
                values.emplace_back("th_log", Value(add_log(c, cur.text("th_log"), ch.log_line)));
                cur.replace(values);
            }
            if (s.after) s.after(c, changes);
        }
        if (diary && f.count_notes) diary_event(c, "A", "", "", f.brief, f.count_notes(changed), Value("F"));
        tx.commit();
    } catch (const Refused& r) {
        return R::refused(std::string(repair_failed) + r.reason);
    }
    return changed;
}

RepairStep payment_dates_step(const RepairLedger& l, std::string log_line) {
    RepairStep s{std::string(l.headers), {}, "A transaction is in use by another user."};
    s.plan = [l, log_line](const Book& c) {
        Borrowed t(c);
        std::unordered_map<std::string, Date> from, to;
        auto later = [](std::unordered_map<std::string, Date>& m, const std::string& k, Date d) {
            Date& at = m[k];
            if (at.blank() || at < d) at = d;
        };
        t.open(l.allocations).scan_storage({"ta_tcode", "ta_atran", "ta_date"}, [&](int64_t, const Values& v) {
            later(from, v[0].text(), v[2].date());
            later(to, v[1].text(), v[2].date());
            return true;
        });
        std::vector<RepairChange> out;
        t.open(l.headers).scan_storage({"th_tcode", "th_type", "th_hist", "th_ldate"}, [&](int64_t recno, const Values& v) {
            const std::string hist = hist_of(v[2]);
            if (hist != "H" && hist != "C" && hist != "D") return true;
            const int64_t type = v[1].number().to_int64();
            const auto& m = type == 1 || type == 5 || type == 6 ? to : from;
            auto it = m.find(v[0].text());
            const Date d = it == m.end() ? Date{} : it->second;
            if (!(d == v[3].date())) out.push_back({recno, {{"th_ldate", Value(d)}}, log_line});
            return true;
        });
        return out;
    };
    return s;
}

RepairStep balances_step(const RepairLedger& l) {
    RepairStep s{std::string(l.accounts), {}, "An account is in use by another user."};
    s.plan = [l](const Book& c) {
        Borrowed t(c);
        // Each account's balance and tax outstanding, its current transactions added by
        // date and code, rounded at every step.
        struct Sums {
            Decimal balance, tax;
            void add(const Decimal& ostdg, const Decimal& tax_of, const Decimal& value) {
                balance = (balance + ostdg).round(2);
                if (!value.is_zero()) tax = (tax + tax_of * ostdg / value).round(2);
            }
        };
        ByCode<Sums> sums(static_cast<size_t>(t.open(l.accounts).reccount()));  // one for each account, as a rule
        db::Cursor& th = t.open(l.headers);
        // The current transactions alone, read in that order, while they turn out few of
        // the headers: each costs a seek there, where the pass over the whole table in
        // storage order reads each at once.
        bool through_order = l.by_status_date.number != 0;
        if (through_order) {
            th.set_order(l.by_status_date);
            // Deleted records counted too: a bound, read at once from the table's size.
            const int64_t most = th.reccount() / few_current;
            int64_t read = 0;
            th.scan_range_fields("C", "C", {"th_acode", "th_ostdg", "th_tax", "th_value"}, [&](int64_t, const Values& v) {
                if (++read > most) {
                    through_order = false;
                    return false;
                }
                sums[v[0].text()].add(v[1].number(), v[2].number(), v[3].number());
                return true;
            });
        }
        if (!through_order) {
            sums.clear();
            // Each step's rounding of the tax share only depends on the order where the
            // share lies half way between two cents (its sign and the sum's decide): an
            // account without such a share is summed in the order read, one with one
            // again in date and code order.
            const Decimal half_cent = Decimal::from_scaled(5, 3);
            std::unordered_set<std::string> ordered;
            th.scan_storage({"th_hist", "th_acode", "th_ostdg", "th_tax", "th_value"}, [&](int64_t, const Values& v) {
                if (v[0].text() != "C") return true;  // one character
                Sums& due = sums[v[1].text()];
                const Decimal& ostdg = v[2].number();
                due.balance = (due.balance + ostdg).round(2);
                if (v[4].number().is_zero()) return true;
                const Decimal share = v[3].number() * ostdg / v[4].number(), cents = share.round(2);
                if ((share - cents).abs() == half_cent) ordered.insert(v[1].text());
                due.tax = due.tax + cents;
                return true;
            });
            if (!ordered.empty()) {
                struct Open {
                    int day;
                    std::string tcode;
                    Decimal ostdg, tax, value;
                    bool operator<(const Open& o) const { return day != o.day ? day < o.day : tcode < o.tcode; }
                };
                std::unordered_map<std::string, std::vector<Open>> items;
                th.scan_storage({"th_hist", "th_acode", "th_tdate", "th_tcode", "th_ostdg", "th_tax", "th_value"},
                                [&](int64_t, const Values& v) {
                                    if (v[0].text() != "C" || !ordered.count(v[1].text())) return true;
                                    items[v[1].text()].push_back(
                                        {v[2].date().serial(), v[3].text(), v[4].number(), v[5].number(), v[6].number()});
                                    return true;
                                });
                for (auto& [acode, open] : items) {
                    std::sort(open.begin(), open.end());
                    Sums& due = sums[acode] = Sums{};
                    for (const Open& o : open) due.add(o.ostdg, o.tax, o.value);
                }
            }
        }
        std::vector<RepairChange> out;
        std::vector<std::string_view> fields{"ac_acode", "ac_balance"};
        if (l.sales) fields.push_back("ac_balvat");
        t.open(l.accounts).scan_storage(fields, [&](int64_t recno, const Values& v) {
            const Sums* found = sums.find(v[0].text());
            const Sums due = found ? *found : Sums{};
            RepairChange ch{recno, {}, {}};
            if (v[1].number() != due.balance) ch.values.emplace_back("ac_balance", Value(due.balance));
            if (l.sales && v[2].number() != due.tax) ch.values.emplace_back("ac_balvat", Value(due.tax));
            if (!ch.values.empty()) out.push_back(std::move(ch));
            return true;
        });
        return out;
    };
    return s;
}

RepairStep tax_headers_step(const RepairLedger& l) {
    RepairStep s{std::string(l.headers), {}, "A transaction is in use by another user."};
    s.plan = [l](const Book& c) {
        Borrowed t(c);
        std::vector<RepairChange> out;
        t.open(l.headers).scan_storage(
            {"th_tax", "th_tax1", "th_tax2", "th_tax3", "th_tax4", "th_ctax", "th_ctax1"}, [&](int64_t recno, const Values& v) {
                if (!(v[1].number() + v[2].number() + v[3].number() + v[4].number()).is_zero()) return true;
                if (v[0].number() == v[1].number() && v[5].number() == v[6].number()) return true;
                out.push_back({recno, {{"th_tax1", v[0]}, {"th_ctax1", v[5]}}, {}});
                return true;
            });
        return out;
    };
    return s;
}

RepairStep tax_rows_step(const RepairLedger& l) {
    RepairStep s{std::string(l.analysis), {}, "A tax analysis row is in use by another user."};
    s.plan = [l](const Book& c) {
        Borrowed t(c);
        std::vector<RepairChange> out;
        t.open(l.analysis).scan_storage(
            {"tx_taxcode", "tx_ncode", "tx_ncode1", "tx_ncode2", "tx_ncode3", "tx_ncode4", "tx_rate", "tx_rate1",
             "tx_rate2", "tx_rate3", "tx_rate4", "tx_tax", "tx_tax1", "tx_tax2", "tx_tax3", "tx_tax4", "tx_ctax",
             "tx_ctax1"},
            [&](int64_t recno, const Values& v) {
                RepairChange ch{recno, {}, {}};
                const std::string code =
                    text::pad_left(std::to_string(Decimal::val(text::trim(v[0].text())).to_int64()), 2);
                if (v[0].text() != code) ch.values.emplace_back("tx_taxcode", Value(code));
                const bool no_accounts = text::trim(v[2].text() + v[3].text() + v[4].text() + v[5].text()).empty();
                if (no_accounts && v[2].text() != v[1].text()) ch.values.emplace_back("tx_ncode1", v[1]);
                if ((v[7].number() + v[8].number() + v[9].number() + v[10].number()).is_zero() &&
                    v[6].number() != v[7].number())
                    ch.values.emplace_back("tx_rate1", v[6]);
                if ((v[12].number() + v[13].number() + v[14].number() + v[15].number()).is_zero() &&
                    (v[11].number() != v[12].number() || v[16].number() != v[17].number())) {
                    ch.values.emplace_back("tx_tax1", v[11]);
                    ch.values.emplace_back("tx_ctax1", v[16]);
                }
                if (!ch.values.empty()) out.push_back(std::move(ch));
                return true;
            });
        return out;
    };
    return s;
}

RepairStep zero_balance_step(const RepairLedger& l, std::string log_line) {
    RepairStep s{std::string(l.headers), {}, "A transaction is in use by another user."};
    s.plan = [l, log_line](const Book& c) {
        Borrowed t(c);
        std::vector<RepairChange> out;
        t.open(l.headers).scan_storage({"th_hist", "th_ostdg"}, [&](int64_t recno, const Values& v) {
            if (hist_of(v[0]) == "C" && v[1].number().is_zero()) out.push_back({recno, {{"th_hist", Value("H")}}, log_line});
            return true;
        });
        return out;
    };
    return s;
}

RepairStep empty_codes_step(const RepairLedger& l) {
    RepairStep s{std::string(l.accounts), {}, "An account is in use by another user."};
    // The counter as it stands: numbers from it are looked up among the codes in use.
    auto counter_now = [l](const Book& c) {
        Borrowed t(c);
        db::Cursor& st = t.open("ac_st");
        return st.go(l.account_counter) ? std::max<int64_t>(1, st.integer("st_num")) : int64_t{1};
    };
    s.plan = [l, counter_now](const Book& c) {
        Borrowed t(c);
        std::unordered_set<std::string> used;
        std::vector<std::pair<int64_t, std::string>> empty;
        t.open(l.accounts).scan_storage({"ac_acode", "ac_accno"}, [&](int64_t recno, const Values& v) {
            const std::string accno = text::trim(v[1].text());
            if (accno.empty()) empty.emplace_back(recno, text::ltrim(text::trim(v[0].text())));
            else used.insert(accno);
            return true;
        });
        int64_t next = counter_now(c);
        std::vector<RepairChange> out;
        for (auto& [recno, code] : empty) {
            while (code.empty() || used.count(code)) code = std::to_string(next++);
            used.insert(code);
            out.push_back({recno, {{"ac_accno", Value(code)}}, {}});
        }
        return out;
    };
    // A number taken from the counter moves it past that number.
    s.after = [l, counter_now](const Book& c, const std::vector<RepairChange>& changes) {
        int64_t next = counter_now(c);
        const int64_t was = next;
        for (const RepairChange& ch : changes) {
            const std::string code = ch.values.front().second.text();
            const int64_t n = Decimal::val(code).to_int64();
            if (std::to_string(n) == text::trim(code) && n >= next) next = n + 1;
        }
        if (next == was) return;
        Borrowed t(c);
        set_next_code(t.open("ac_st"), l.account_counter, next);
    };
    return s;
}

namespace repair_text {
std::string zero_notes(int64_t n) {
    return "Moved " + std::to_string(n) + " current transactions with zero balance to history.";
}
std::string zero_message(int64_t n) { return std::to_string(n) + " transactions moved from current to history.  "; }
std::string codes_notes(int64_t n) {
    return n > 0 ? "Corrected " + std::to_string(n) + " empty account codes." : "Checked for empty account codes, but none found.";
}
std::string codes_message(int64_t n) {
    return n > 0 ? "Corrected " + std::to_string(n) + " empty account codes." : "No empty account codes found.";
}
}  // namespace repair_text

}  // namespace acc::frame
