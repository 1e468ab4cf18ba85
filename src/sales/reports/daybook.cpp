#include "sales/reports/daybook.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <vector>

#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/employees.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::sales {

namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;

namespace {

using Row = db::Cursor::StoredRow;

// A text field without its blanks at either end, as a view of the row read: the filters
// compare it without making a string a row.
std::string_view trimmed_field(const Row& v, int at) { return text::trim_view(v.text(static_cast<size_t>(at))); }

// The fields of an item, those of the optional columns only when asked.
enum Field { f_acode, f_hist, f_type, f_tdate, f_ref, f_desc, f_value, f_tax, f_ostdg, f_dept, f_srep, f_curr,
             f_pdate, f_ldate, f_po_ref, f_weight, f_solvent, f_extra, field_count };

struct Fields {
    std::vector<std::string_view> names;
    std::array<int, field_count> at{};  // the place of each field read; -1 when not read
};

Fields item_fields(const DaybookTables& t, const DaybookAsk& ask) {
    Fields f;
    f.at.fill(-1);
    const auto add = [&](Field k, std::string_view name) {
        f.at[k] = static_cast<int>(f.names.size());
        f.names.push_back(name);
    };
    add(f_acode, sl_th::th_acode);
    add(f_hist, sl_th::th_hist);
    add(f_type, sl_th::th_type);
    add(f_tdate, sl_th::th_tdate);
    add(f_ref, sl_th::th_ref);
    add(f_desc, sl_th::th_desc);
    add(f_value, sl_th::th_value);
    add(f_tax, sl_th::th_tax);
    add(f_ostdg, sl_th::th_ostdg);
    const DaybookColumns& c = ask.columns;
    if (!ask.all_departments || c.dept) add(f_dept, sl_th::th_dept);
    if (!ask.currency.empty()) add(f_curr, sl_th::th_curr);
    if (t.sales) {
        if (!ask.employee.empty() || c.srep) add(f_srep, sl_th::th_srep);
        if (c.due) add(f_pdate, sl_th::th_pdate);
        if (c.last_paid) add(f_ldate, sl_th::th_ldate);
        if (c.po_ref) add(f_po_ref, sl_th::th_po_ref);
        if (c.weight) add(f_weight, sl_th::th_weight);
        if (c.solvent) add(f_solvent, sl_th::th_solvent);
        if (c.extra) add(f_extra, sl_th::th_extra);
    }
    return f;
}

bool employee_empty(const DaybookAsk& ask) { return text::trim(ask.employee).empty(); }

// What a row shows of its account, looked up once per account.
struct AccountShown {
    std::string accno, name, taxreg;
};

}  // namespace

frame::PeriodStep daybook_step(char digit) {
    switch (digit) {
        case '2': return frame::PeriodStep::day;
        case '3': return frame::PeriodStep::week;
        case '4': return frame::PeriodStep::month;
        case '5': return frame::PeriodStep::quarter;
        case '6': return frame::PeriodStep::year;
        default: return frame::PeriodStep::none;
    }
}

bool general_code_on_file(const Book& c, std::string_view type, std::string_view code) {
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    return cd->seek_exact(std::string(type) + text::pad_right(text::trim(code), 8));
}

namespace {

// Why an ask cannot run (empty when it can).
std::string daybook_refusal(const Book& c, const DaybookAsk& ask) {
    const std::string& sel = ask.selection;
    if (sel.size() != 12 || sel.find_first_not_of("0123456789") != std::string::npos)
        return "The selection must be twelve digits.  ";
    if (sel[0] < '1' || sel[0] > '6') return "The sub-total period must be 1 to 6.  ";
    if (!ask.from.blank() && !ask.to.blank() && ask.from > ask.to) return daybook_dates_refused;
    const std::string dept = text::trim(ask.department);
    if (!ask.all_departments && !dept.empty() && !general_code_on_file(c, "D", dept)) return daybook_department_refused;
    if (!employee_empty(ask) && frame::get_em_ref(c, ask.employee).empty()) return daybook_employee_refused;
    const std::string curr = text::trim(ask.currency);
    if (!curr.empty() && !general_code_on_file(c, "C", curr)) return daybook_currency_refused;
    return {};
}

// The run's start as the selection's digits give it; `totals` gets the slots asked for.
DaybookStart daybook_start(const Book& c, const DaybookAsk& ask, DaybookTotals& totals) {
    const std::string& sel = ask.selection;
    DaybookStart start;
    start.step = daybook_step(sel[0]);
    start.balances = sel[1] == '2' || sel[1] == '3' ? sel[1] - '0' : 1;
    for (int k = 1; k <= 10; ++k) totals.slots[static_cast<size_t>(k - 1)].on = sel[static_cast<size_t>(k + 1)] != '0';
    totals.slots[daybook_other_slot - 1].on = true;
    if (!employee_empty(ask)) start.employee_ref = frame::get_em_ref(c, ask.employee);
    return start;
}

// What the rows show of their accounts and sales people, each looked up once a run: the
// accounts of a page's rows not met before in one keyed read.
class Shown {
public:
    Shown(const Book& c, db::Cursor& accounts, const DaybookColumns& columns)
        : c_(c), accounts_(accounts), columns_(columns) {
        const int at = accounts.def().field_index(sl_ac::ac_acode);
        code_width_ = at < 0 ? 0 : static_cast<size_t>(accounts.def().fields[static_cast<size_t>(at)].width);
        fields_ = {sl_ac::ac_acode, sl_ac::ac_accno};
        if (columns_.name) fields_.push_back(sl_ac::ac_name);
        if (columns_.taxreg) fields_.push_back(sl_ac::ac_taxref);
    }

    // Each row's account columns, from the code it was filled with (`acode`).
    void accounts(std::span<DaybookRow> rows) {
        // Each row's account looked up once; those not met before read, then found.
        // Rows of one account come together: its entry is looked up again only when the
        // code changes.
        keys_.clear();
        shown_.clear();
        const std::string* code = nullptr;
        const AccountShown* met = nullptr;
        for (const DaybookRow& r : rows) {
            if (!code || r.acode != *code) {
                const auto at = accounts_shown_.find(r.acode);
                met = at == accounts_shown_.end() ? nullptr : &at->second;
                code = &r.acode;
                if (!met) keys_.push_back(text::pad_right(r.acode, code_width_));
            }
            shown_.push_back(met);
        }
        if (!keys_.empty()) read(rows);
        code = nullptr;
        const AccountShown* a = nullptr;
        for (size_t i = 0; i < rows.size(); ++i) {
            DaybookRow& r = rows[i];
            if (!code || r.acode != *code) {
                a = shown_[i] ? shown_[i] : &accounts_shown_.find(r.acode)->second;
                code = &r.acode;
            }
            r.accno = a->accno;
            r.name = a->name;
            r.taxreg = a->taxreg;
        }
    }

    const std::string& rep_ref(const std::string& id) {
        auto it = reps_.find(id);
        if (it != reps_.end()) return it->second;
        return reps_.emplace(id, frame::get_em_ref(c_, id)).first->second;
    }

private:
    // The accounts of `rows` not met before: each found one's columns, "Unknown?" for the
    // others (a blank code, or none on file).
    void read(std::span<const DaybookRow> rows) {
        std::sort(keys_.begin(), keys_.end());
        keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
        std::erase_if(keys_, [](const std::string& k) { return text::trim(k).empty(); });
        if (!keys_.empty())
            accounts_.read_keys_stored(keys_, fields_, [&](const db::Cursor::StoredRow& v) {
                // As a seek's record gives them: the code as read, the others without trailing blanks.
                AccountShown a{text_of(v.value(1)), "", ""};
                if (columns_.name) a.name = text::rtrim(text_of(v.value(2)));
                if (columns_.taxreg) a.taxreg = text::rtrim(text_of(v.value(columns_.name ? 3 : 2)));
                accounts_shown_.try_emplace(text::rtrim(v.text(0)), std::move(a));
                return true;
            });
        for (const DaybookRow& r : rows) accounts_shown_.try_emplace(r.acode, AccountShown{"Unknown?", "", ""});
    }

    const Book& c_;
    db::Cursor& accounts_;
    const DaybookColumns& columns_;
    size_t code_width_ = 0;
    std::vector<std::string_view> fields_;
    std::vector<std::string> keys_;
    std::vector<const AccountShown*> shown_;  // per row of the page at hand: its account, when met before
    // By the account code without its trailing blanks (their places stay as it grows).
    std::unordered_map<std::string, AccountShown> accounts_shown_;
    std::unordered_map<std::string, std::string> reps_;
};

// Running sums of amounts in a fixed number of places as whole units of the last place
// (hundredths; the weight in ten-thousandths), made amounts when they are handed over:
// the fields read hold no more places, so each sum is the one rounded at every step.
constexpr int money_places = 2, weight_places = 4;
__int128 units(const Decimal& v, int places) { return v.scale() == places ? v.mantissa() : v.with_scale(places).mantissa(); }
Decimal from_units(__int128 units, int places = money_places) { return Decimal::from_scaled(units, places); }

struct SlotSums {
    __int128 net = 0, tax = 0, gross = 0, outstanding = 0;
};
struct PeriodSums {
    __int128 net = 0, tax = 0, gross = 0, weight = 0, solvent = 0;
};
void add_to(Decimal& to, const Decimal& v) { to = (to + v).round(money_places); }

// Fills a listed row from its item's fields read (every column set again: the row is
// reused from page to page), each through the row's typed reads: texts at their width
// into the row's own buffers.
void fill_row(DaybookRow& r, const Row& v, const Fields& fields, const DaybookColumns& col, Shown& shown, Date tdate,
              int type, int slot) {
    const auto at = [&](Field k) { return static_cast<size_t>(fields.at[k]); };
    const auto read = [&](Field k) { return fields.at[k] >= 0; };
    r.tdate = tdate;
    r.type = type;
    r.slot = slot;
    // Its account's columns are filled with the page's.
    const std::string_view acode = v.text(at(f_acode));
    r.acode.assign(acode.substr(0, acode.find_last_not_of(' ') + 1));
    v.text_into(at(f_ref), r.ref);
    v.text_into(at(f_desc), r.desc);
    r.gross = v.number(at(f_value));
    r.tax = v.number(at(f_tax));
    r.net = from_units(units(r.gross, money_places) - units(r.tax, money_places));
    r.outstanding = v.number(at(f_ostdg));
    r.due = type == 1 && read(f_pdate) ? v.date(at(f_pdate)) : Date();
    r.last_paid = type == 1 && read(f_ldate) ? v.date(at(f_ldate)) : Date();
    if (read(f_po_ref)) v.text_into(at(f_po_ref), r.po_ref);
    else r.po_ref.clear();
    if (col.dept) v.text_into(at(f_dept), r.dept);
    else r.dept.clear();
    if (col.srep && read(f_srep)) {
        std::string id;
        v.text_into(at(f_srep), id);
        r.srep = shown.rep_ref(id);
    } else {
        r.srep.clear();
    }
    r.weight = read(f_weight) ? v.number(at(f_weight)) : Decimal();
    r.solvent = read(f_solvent) ? v.number(at(f_solvent)) : Decimal();
    r.extra.clear();
    if (read(f_extra)) {
        // The first line of the extra description, without blanks at either end.
        std::string_view extra = trimmed_field(v, fields.at[f_extra]);
        extra = extra.substr(0, extra.find_first_of("\r\n"));
        while (!extra.empty() && extra.back() == ' ') extra.remove_suffix(1);
        r.extra.assign(extra);
    }
}

// A listed row counted in its slot and in the open period.
void count_row(const DaybookRow& r, SlotSums& s, PeriodSums& open) {
    const __int128 net = units(r.net, money_places), tax = units(r.tax, money_places),
                   gross = units(r.gross, money_places);
    s.net += net;
    s.tax += tax;
    s.gross += gross;
    s.outstanding += units(r.outstanding, money_places);
    open.net += net;
    open.tax += tax;
    open.gross += gross;
    open.weight += units(r.weight, weight_places);
    open.solvent += units(r.solvent, money_places);
}

// The open period's sums as its totals, closed on `closed`.
DaybookPeriod period_of(const PeriodSums& p, Date closed) {
    return {closed, from_units(p.net), from_units(p.tax), from_units(p.gross), from_units(p.weight, weight_places),
            from_units(p.solvent)};
}

// The slots' sums as their totals.
void slot_totals(const std::array<SlotSums, daybook_slots>& sums, DaybookTotals& totals) {
    for (size_t k = 0; k < sums.size(); ++k) {
        DaybookSlot& t = totals.slots[k];
        t.net = from_units(sums[k].net);
        t.tax = from_units(sums[k].tax);
        t.gross = from_units(sums[k].gross);
        t.outstanding = from_units(sums[k].outstanding);
    }
}

// The grand totals: the sum of the slots asked for.
void add_grand_totals(DaybookTotals& totals) {
    for (const DaybookSlot& s : totals.slots) {
        if (!s.on) continue;
        add_to(totals.grand.net, s.net);
        add_to(totals.grand.tax, s.tax);
        add_to(totals.grand.gross, s.gross);
        add_to(totals.grand.outstanding, s.outstanding);
    }
    totals.grand.on = true;
}

}  // namespace

frame::Result<DaybookTotals> ledger_daybook(const Book& c, const DaybookTables& t, const DaybookAsk& ask,
                                            DaybookSink& sink, size_t page_rows) {
    using R = frame::Result<DaybookTotals>;
    if (const std::string why = daybook_refusal(c, ask); !why.empty()) return R::refused(why);
    DaybookTotals totals;
    const DaybookStart start = daybook_start(c, ask, totals);
    sink.start(start);

    const Fields fields = item_fields(t, ask);
    const std::string dept = text::trim(ask.department);
    const std::string employee = text::trim(ask.employee);
    const std::string curr = text::trim(ask.currency);

    frame::TableVisit items(c, std::string(t.items.table));
    frame::TableVisit accounts(c, std::string(t.accounts.table));
    items->set_order(t.items);
    accounts->set_order(t.accounts);
    // A whole ledger's range is read through the memory map's part of the file and, past
    // it, through copies into a page cache of bounded size, so the run's memory is the
    // same however large the file; the range and the accounts' lookups share one read
    // transaction.
    db::BoundedMemory bounded(items->database(), db::BoundedMemory::Map::kept);
    db::SharedRead snapshot(items->database());
    Shown shown(c, *accounts, ask.columns);

    int k = 1;  // the boundary that closes the open period
    Date boundary = frame::period_boundary(ask.from, start.step, k);
    if (start.step == frame::PeriodStep::none) boundary = ask.to.add_days(10000);
    PeriodSums open;
    std::array<SlotSums, daybook_slots> slot_sums{};
    // The rows of the page at hand: the first `used` of `page`, whose rows are filled
    // again for the next page (their texts keep their buffers).
    std::vector<DaybookRow> page;
    size_t used = 0;
    const auto hand_over = [&] {
        if (used == 0) return;
        shown.accounts(std::span<DaybookRow>(page.data(), used));
        sink.rows(std::span<const DaybookRow>(page.data(), used));
        used = 0;
    };

    // A blank first date reads from the earliest, a blank last date to the latest.
    const std::string from_key = ask.from.blank() ? std::string() : ask.from.dtos();
    const std::string to_key = ask.to.blank() ? std::string() : ask.to.dtos();
    items->scan_range_stored(from_key, to_key, fields.names, {}, [&](const Row& v) {
        const Date tdate = v.date(static_cast<size_t>(fields.at[f_tdate]));
        if (tdate < ask.from || (!ask.to.blank() && tdate > ask.to)) return true;
        ++totals.read;
        // The periods this transaction's date has passed are closed first.
        while (tdate >= boundary) {
            hand_over();
            sink.period(period_of(open, boundary.add_days(-1)));
            open = {};
            boundary = frame::period_boundary(ask.from, start.step, ++k);
        }
        const std::string_view hist = trimmed_field(v, fields.at[f_hist]);
        if (start.balances == 1 ? hist != "C" && hist != "H" : hist != (start.balances == 2 ? "C" : "H")) return true;
        const int type = static_cast<int>(v.number(static_cast<size_t>(fields.at[f_type])).to_int64());
        const int slot = daybook_slot(type);
        if (!totals.slots[static_cast<size_t>(slot - 1)].on) return true;
        if (!ask.all_departments && trimmed_field(v, fields.at[f_dept]) != dept) return true;
        if (!employee.empty() && trimmed_field(v, fields.at[f_srep]) != employee) return true;
        if (!curr.empty() && trimmed_field(v, fields.at[f_curr]) != curr) return true;

        DaybookRow& r = used < page.size() ? page[used] : page.emplace_back();
        ++used;
        fill_row(r, v, fields, ask.columns, shown, tdate, type, slot);
        count_row(r, slot_sums[static_cast<size_t>(slot - 1)], open);
        ++totals.listed;
        if (used >= page_rows) hand_over();
        return true;
    });
    hand_over();
    totals.closing = period_of(open, start.step == frame::PeriodStep::none ? Date() : boundary.add_days(-1));
    slot_totals(slot_sums, totals);
    add_grand_totals(totals);
    return totals;
}

frame::Result<DaybookTotals> daybook(const Book& c, const DaybookAsk& ask, DaybookSink& sink, size_t page_rows) {
    return ledger_daybook(c, {sl_th::by_date_type_ref, sl_ac::by_code, true}, ask, sink, page_rows);
}

}  // namespace acc::sales
