// Allocation and unallocation of sales transactions (sl_ta), each one transaction under
// the record locks of the transactions it changes.
#include "sales/sl_alloc.h"

#include <map>
#include <set>

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

using namespace detail;
namespace sl_th = data::sl_th;
namespace sl_ta = data::sl_ta;

int sign(const Decimal& d) { return d > 0 ? 1 : d < 0 ? -1 : 0; }
bool is_cash_kind(int type) { return type >= kind::payment && type <= kind::refund; }
std::string shown(const std::string& code) { return text::trim(code); }

// The record number of a transaction; 0 when there is none.
int64_t find(db::Cursor& th, const std::string& code) {
    th.set_order(sl_th::by_code);
    return th.seek_exact(code) ? th.recno() : 0;
}

// Record numbers in the order of their codes.
std::vector<int64_t> in_code_order(db::Cursor& th, const std::set<std::string>& codes) {
    std::vector<int64_t> out;
    for (const std::string& code : codes)
        if (int64_t r = find(th, code)) out.push_back(r);
    return out;
}

// The latest allocation date a transaction still has, on either side; blank when none.
Date latest_allocation(db::Cursor& ta, const std::string& code) {
    Date latest;
    for (const db::IndexOrder* order : {&sl_ta::by_transaction, &sl_ta::by_allocated}) {
        ta.set_order(*order);
        ta.scan(code, [&](db::Cursor& r) {
            const Date d = r.date(sl_ta::ta_date);
            if (latest.blank() || (!d.blank() && d > latest)) latest = d;
            return true;
        });
    }
    return latest;
}

std::string cannot_lock(const Book& c, db::Cursor& th) {
    return "Cannot lock transaction: " + kind_name(static_cast<int>(th.integer(sl_th::th_type))) +
           " Ref: " + th.trimmed(sl_th::th_ref) + " Desc: " + th.trimmed(sl_th::th_desc) +
           " Date: " + th.date(sl_th::th_tdate).dtoc(c.date_format()) + "  It must be open in another window?";
}

// The transactions the plan of an unallocation touches, and the plan.
struct Touched {
    Unallocation plan;
    std::set<std::string> all;
};
Touched plan_of(db::Cursor& ta, const std::string& code) {
    Touched t;
    std::set<std::string> allocating;
    ta.set_order(sl_ta::by_transaction);
    if (ta.seek(code)) {
        allocating.insert(code);
    } else {
        ta.set_order(sl_ta::by_allocated);
        ta.scan(code, [&](db::Cursor& r) {
            allocating.insert(r.text(sl_ta::ta_tcode));
            return true;
        });
    }
    t.all.insert(code);
    ta.set_order(sl_ta::by_transaction);
    for (const std::string& a : allocating) {
        t.all.insert(a);
        ta.scan(a, [&](db::Cursor& r) {
            t.all.insert(r.text(sl_ta::ta_atran));
            return true;
        });
    }
    t.plan.allocating.assign(allocating.begin(), allocating.end());
    for (const std::string& x : t.all)
        if (x != code) t.plan.reopened.push_back(x);
    return t;
}

// The work of one unallocation inside its transaction.
class Undo {
public:
    Undo(const Book& c, db::Cursor& th, db::Cursor& ta) : c_(c), th_(th), ta_(ta) {}

    // Undoes every allocation `code` made. False when it is missing or a target was.
    bool allocating(const std::string& code) {
        if (!find(th_, code)) {
            c_.host.tell("Transaction not found?    ", "Unallocate failed", frame::Tone::stop);
            return false;
        }
        touched_.insert(code);
        // Its full amount, less what others allocated to it: those allocations stay.
        const Decimal full = r2(full_amount(th_) + received(code));
        if (th_.number(sl_th::th_ostdg) != full) {
            th_.replace({{sl_th::th_ostdg, Value(full)},
                         {sl_th::th_hist, Value(std::string(full.is_zero() ? status::history : status::current))},
                         {sl_th::th_log, Value(frame::add_log(c_, th_.text(sl_th::th_log), "Unallocated"))}});
        }
        const std::string desc = text::trim(kind_name(static_cast<int>(th_.integer(sl_th::th_type)))) + " " +
                                 th_.trimmed(sl_th::th_ref) + ", " + th_.trimmed(sl_th::th_desc) + " dated " +
                                 th_.date(sl_th::th_tdate).dtoc(c_.date_format());
        std::vector<std::pair<int64_t, std::pair<std::string, Decimal>>> records;
        ta_.set_order(sl_ta::by_transaction);
        ta_.scan(code, [&](db::Cursor& r) {
            records.push_back({r.recno(), {r.text(sl_ta::ta_atran), r.number(sl_ta::ta_value)}});
            return true;
        });
        bool ok = true;
        for (const auto& [recno, rec] : records) {
            const auto& [target, value] = rec;
            if (find(th_, target)) {
                touched_.insert(target);
                const Decimal tfull = full_amount(th_);
                Decimal ostdg = r2(th_.number(sl_th::th_ostdg) - value);
                if (ostdg.abs() > tfull.abs()) ostdg = tfull;
                th_.replace({{sl_th::th_ostdg, Value(ostdg)},
                             {sl_th::th_hist, Value(std::string(ostdg.is_zero() ? status::history : status::current))},
                             {sl_th::th_log, Value(frame::add_log(c_, th_.text(sl_th::th_log),
                                                               "Allocation from transaction: " + desc + " unallocated"))}});
            } else {
                frame::warning(c_, "Transaction reference S" + shown(code) + " not found during 'unallocate'.");
                ok = false;
            }
            if (ta_.go(recno)) ta_.delete_record();
        }
        return ok;
    }

    // What other transactions allocated to a transaction (in their sign).
    Decimal received(const std::string& code) {
        Decimal sum;
        ta_.set_order(sl_ta::by_allocated);
        ta_.scan(code, [&](db::Cursor& r) {
            sum = r2(sum + r.number(sl_ta::ta_value));
            return true;
        });
        return sum;
    }

    // A transaction without allocation records: its full amount outstanding again.
    void fix(const std::string& code) {
        if (!find(th_, code)) return;
        touched_.insert(code);
        const Decimal full = full_amount(th_);
        th_.replace({{sl_th::th_ostdg, Value(full)},
                     {sl_th::th_hist, Value(std::string(full.is_zero() ? status::history : status::current))},
                     {sl_th::th_log,
                      Value(frame::add_log(c_, th_.text(sl_th::th_log), "Unallocated (oustanding balance fixed)"))}});
    }

    // Every transaction touched: its last allocation date from what it still has.
    void dates() {
        for (const std::string& code : touched_) {
            const Date latest = latest_allocation(ta_, code);
            if (find(th_, code)) th_.replace(sl_th::th_ldate, Value(latest));
        }
    }

private:
    const Book& c_;
    db::Cursor& th_;
    db::Cursor& ta_;
    std::set<std::string> touched_;
};

// Runs an unallocation: the locks of every transaction it touches (waited for before a
// transaction has written; one attempt inside one that has), then the work, all or none.
frame::Result<bool> run_unallocation(const Book& c, std::string_view ccode, bool only_allocating) {
    const std::string code = tcode_key(ccode);
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& ta = tables.open("sl_ta");
    const Touched t = plan_of(ta, code);
    HeldRecords locks(c, "sl_th");
    if (!locks.lock(in_code_order(th, t.all), true)) {
        th.go(locks.refused());
        return frame::Result<bool>::refused(cannot_lock(c, th));
    }
    db::Transaction tx(th.database());
    Undo undo(c, th, ta);
    bool ok = true;
    ta.set_order(sl_ta::by_transaction);
    if (only_allocating || ta.seek(code)) {
        ok = undo.allocating(code);
    } else {
        ta.set_order(sl_ta::by_allocated);
        if (ta.seek(code)) {
            for (const std::string& a : t.plan.allocating) ok = undo.allocating(a) && ok;
        } else {
            undo.fix(code);
        }
    }
    undo.dates();
    tx.commit();
    return ok;
}

}  // namespace

std::string sl_kind_name(int type) { return kind_name(type); }

Unallocation sl_unallocate_plan(const Book& c, std::string_view code) {
    frame::Borrowed tables(c);
    return plan_of(tables.open("sl_ta"), tcode_key(code)).plan;
}

frame::Result<bool> sl_unallocate(const Book& c, std::string_view code) { return run_unallocation(c, code, false); }

frame::Result<bool> sl_unallocate_tcode(const Book& c, std::string_view code) {
    return run_unallocation(c, code, true);
}

frame::Result<Allocated> sl_allocate(const Book& c, std::string_view cfrom, std::string_view cto,
                                     std::optional<Decimal> amount) {
    using R = frame::Result<Allocated>;
    const std::string from = tcode_key(cfrom), to = tcode_key(cto);
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& ta = tables.open("sl_ta");
    const bool cash_accounting = frame::read_setting(c, data::ac_st::tax_scheme_sales).to_int64() == 2;
    if (from == to) return R::refused("A transaction can not be allocated to itself.");
    const int64_t to_rec = find(th, to), from_rec = find(th, from);
    if (!to_rec) return R::refused("Transaction S" + shown(to) + " could not be found?");
    if (!from_rec) return R::refused("Transaction S" + shown(from) + " could not be found?");

    // Both sides locked at one attempt, in code order.
    HeldRecords locks(c, "sl_th");
    if (!locks.lock(from < to ? std::vector<int64_t>{from_rec, to_rec} : std::vector<int64_t>{to_rec, from_rec},
                    false)) {
        if (locks.refused() == to_rec) {
            c.host.tell("Can't lock the transaction record to allocate balance to it?", "", frame::Tone::exclamation);
            return R::refused("Can't lock the transaction record to allocate balance to it?");
        }
        return R::refused("Transaction S" + shown(from) + " is in use by another user or form.");
    }

    db::Transaction tx(th.database());
    // Both read again, under the locks.
    th.go(to_rec);
    th.refresh();
    const std::string to_acode = th.text(sl_th::th_acode), to_hist = th.trimmed(sl_th::th_hist);
    const Decimal to_ostdg = th.number(sl_th::th_ostdg);
    const int to_type = static_cast<int>(th.integer(sl_th::th_type));
    const Date to_date = th.date(sl_th::th_tdate);
    th.go(from_rec);
    th.refresh();
    const std::string from_acode = th.text(sl_th::th_acode), from_hist = th.trimmed(sl_th::th_hist);
    const Decimal from_ostdg = th.number(sl_th::th_ostdg);
    const int from_type = static_cast<int>(th.integer(sl_th::th_type));
    const Date from_date = th.date(sl_th::th_tdate);

    if (from_acode != to_acode) return R::refused("Can not allocate between the transactions of two customers.");
    if (from_hist != status::current || to_hist != status::current || from_ostdg.is_zero() || to_ostdg.is_zero())
        return R::refused("Nothing outstanding to allocate.");
    if (sign(from_ostdg) == sign(to_ostdg))
        return R::refused("Can not allocate a transaction to one of the same sign.");

    // The amount moved, in the allocating transaction's sign.
    Decimal moved = to_ostdg.abs() < from_ostdg.abs() ? -to_ostdg : from_ostdg;
    if (amount) {
        const Decimal size = r2(amount->abs());
        if (size.is_zero()) return R::refused("Nothing to allocate: the amount is 0.");
        if (size > from_ostdg.abs())
            return R::refused("Allocation too large, insufficient funds (" +
                              frame::money_text(c.formats, from_ostdg.abs()) + ") available.  ");
        if (size > to_ostdg.abs())
            return R::refused(
                "Allocation too large, you can't enter a value greater than the value of this transaction.  ");
        moved = from_ostdg < 0 ? -size : size;
    }

    Date date = working_date(c);
    if (cash_accounting) {
        if (is_cash_kind(to_type)) date = to_date;
        if (is_cash_kind(from_type)) date = from_date;
    }
    auto later = [&](const Date& d) { return d.blank() || date > d ? date : d; };

    const Decimal from_left = r2(from_ostdg - moved), to_left = r2(to_ostdg + moved);
    th.go(from_rec);
    th.replace({{sl_th::th_ostdg, Value(from_left)},
                {sl_th::th_hist, Value(std::string(from_left.is_zero() ? status::history : status::current))},
                {sl_th::th_ldate, Value(later(th.date(sl_th::th_ldate)))},
                {sl_th::th_log, Value(frame::add_log(c, th.text(sl_th::th_log), "Allocated " + log_amount(c, moved) +
                                                                               " to transaction " + shown(to)))}});
    th.go(to_rec);
    th.replace({{sl_th::th_ostdg, Value(to_left)},
                {sl_th::th_hist, Value(std::string(to_left.is_zero() ? status::history : status::current))},
                {sl_th::th_ldate, Value(later(th.date(sl_th::th_ldate)))},
                {sl_th::th_log, Value(frame::add_log(c, th.text(sl_th::th_log), "Allocated " + log_amount(c, moved) +
                                                                               " from transaction " + shown(from)))}});
    ta.append({{sl_ta::ta_tcode, Value(from)},
               {sl_ta::ta_atran, Value(to)},
               {sl_ta::ta_tdate, Value(from_date)},
               {sl_ta::ta_date, Value(date)},
               {sl_ta::ta_cdate, Value(c.now().date())},
               {sl_ta::ta_value, Value(moved)},
               {sl_ta::ta_who, Value(text::left(c.user, 6))}});
    tx.commit();
    return Allocated{moved, date};
}

}  // namespace acc::sales
