// The vehicle mileage log fm_vm: a driver's entries newest first, the store and the
// deletion of an entry, the driver records, and the mileage report's figures.
#include "data/tables_ac_fm.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "office/office_proc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::office {

namespace fm_vm = data::fm_vm;
namespace ac_cd = data::ac_cd;

MileageEntry mileage_entry(const db::Cursor& vm) {
    MileageEntry e;
    e.recno = vm.recno();
    e.who = vm.text(fm_vm::vm_who);
    e.date = vm.date(fm_vm::vm_date);
    const std::string t = vm.text(fm_vm::vm_type);
    e.type = t.empty() ? ' ' : t[0];
    e.reason = vm.text(fm_vm::vm_reason);
    e.where = vm.text(fm_vm::vm_where);
    e.dist = vm.number(fm_vm::vm_dist);
    return e;
}

MileageList mileage_entries(const Book& c, const std::string& who, size_t limit) {
    MileageList out;
    frame::Borrowed tables(c);
    db::Cursor& vm = tables.open("fm_vm");
    vm.set_order(fm_vm::by_driver_date, true);
    // Padding the driver code to six characters keeps "AB" from also matching "ABC".
    vm.scan(text::pad_right(text::upper(who), 6), [&](db::Cursor& r) {
        // The test comes before the entry is added, so it takes one entry beyond the limit to set
        // `more`: with a limit of 2 and exactly 2 entries it stays false, while a third sets it
        // and ends the scan.
        if (out.entries.size() >= limit) {
            out.more = true;
            return false;
        }
        out.entries.push_back(mileage_entry(r));
        return true;
    });
    return out;
}

std::vector<MileageEntry> mileage_entries_from(const Book& c, const std::string& who, Date from) {
    std::vector<MileageEntry> out;
    frame::Borrowed tables(c);
    db::Cursor& vm = tables.open("fm_vm");
    vm.set_order(fm_vm::by_driver_date);
    // Both bounds of the range start with this key. The upper one adds "~", which sorts after the
    // digits of a date, so the read runs from `from` to the driver's last entry.
    const std::string key = text::pad_right(text::upper(who), 6);
    // One pass over the index with only the fields the report reads.
    vm.scan_range_fields(key + from.dtos(), key + "~",
                         {fm_vm::vm_who, fm_vm::vm_date, fm_vm::vm_type, fm_vm::vm_reason, fm_vm::vm_where, fm_vm::vm_dist},
                         [&](int64_t recno, const std::vector<Value>& v) {
                             // The values are taken by their position in the field list above, so
                             // the two must be changed together. They are raw values, so a missing
                             // date or distance gets its default here: a blank date and zero.
                             MileageEntry e;
                             e.recno = recno;
                             e.who = v[0].text();
                             e.date = v[1].kind() == Value::Kind::Date ? v[1].date() : Date{};
                             e.type = v[2].text().empty() ? ' ' : v[2].text()[0];
                             e.reason = v[3].text();
                             e.where = v[4].text();
                             e.dist = v[5].kind() == Value::Kind::Null ? Decimal(0) : v[5].number();
                             out.push_back(std::move(e));
                             return true;
                         });
    return out;
}

frame::Result<int64_t> mileage_save(const Book& c, const MileageEntry& e) {
    using R = frame::Result<int64_t>;
    if (e.date.blank()) return R::refused("Can not save, you need to enter a valid date.  ");
    frame::Borrowed tables(c);
    db::Cursor& vm = tables.open("fm_vm");
    // Only these four fields are written over an existing entry. Driver and type are set on append
    // alone, so an edit cannot move an entry to another driver or turn a journey into a reading.
    std::vector<db::Assignment> v{{fm_vm::vm_date, Value(e.date)},
                                  {fm_vm::vm_reason, Value(text::left(e.reason, 30))},
                                  {fm_vm::vm_where, Value(text::left(e.where, 30))},
                                  {fm_vm::vm_dist, Value(e.dist.round(1))}};
    db::Transaction tx(vm.database());
    int64_t recno = e.recno;
    if (recno == 0) {
        v.push_back({fm_vm::vm_who, Value(text::left(text::upper(e.who), 6))});
        v.push_back({fm_vm::vm_type, Value(std::string(1, e.type))});
        vm.append(v);
        recno = vm.recno();
    } else {
        if (!vm.go(recno)) return R::refused("Could not lock this journey record.");
        vm.replace(v);
    }
    tx.commit();
    return recno;
}

frame::Result<bool> mileage_delete(const Book& c, int64_t recno) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& vm = tables.open("fm_vm");
    if (!vm.go(recno)) return R::refused("Could not lock this journey record.");
    db::Transaction tx(vm.database());
    vm.delete_record();
    tx.commit();
    return true;
}

// Trimming and upper-casing let typed input match the stored key: "ab" gives "XVMAB" and four
// blanks.
std::string driver_key(const std::string& who) { return "XVM" + text::pad_right(text::upper(text::trim(who)), 6); }

std::optional<std::string> driver_name(const Book& c, const std::string& who) {
    // A blank code would otherwise be looked up as "XVM" and six blanks.
    if (text::trim(who).empty()) return std::nullopt;
    frame::Borrowed tables(c);
    db::Cursor& cd = tables.open("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    if (!cd.seek_exact(driver_key(who))) return std::nullopt;
    return text::trim(cd.text(ac_cd::cd_desc));
}

std::vector<Driver> drivers(const Book& c) {
    std::vector<Driver> out;
    frame::Borrowed tables(c);
    db::Cursor& cd = tables.open("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    cd.scan("XVM", [&](db::Cursor& r) {
        // cd_code holds "VM" and the driver code without the leading "X" of the index key, hence
        // the offset of 2. The code is not trimmed here, while the name is.
        out.push_back({text::substr(r.text(ac_cd::cd_code), 2, 6), text::trim(r.text(ac_cd::cd_desc)),
                       text::left(r.text(ac_cd::cd_ncode1), 1) == "Y"});
        return true;
    });
    return out;
}

// ---- The report's figures.

namespace {

constexpr const char* amount = "9,999,999.9";

std::string short_date(const frame::NumberFormats& f, Date d) { return frame::report_format(f, Value(d), ""); }
// The itemised share of the distance driven; nothing when no distance was driven.
std::optional<std::string> share(const frame::NumberFormats& f, const Decimal& itemised, const Decimal& driven) {
    // With 200 itemised out of 400 driven the result is 50.00 and a percent sign. A zero distance
    // is caught first, as it would be the divisor.
    if (driven.is_zero()) return std::nullopt;
    return frame::report_format(f, Value(Decimal::divide(itemised * Decimal(100), driven, 2)), "999.99") + "%";
}

// Rows where a `stay` row's cells are kept under the next row's (a later cell at the
// same column takes its place).
class Rows {
public:
    void add(std::vector<ReportCell> cells, bool stay = false) {
        // Say the open row has cells at columns 0 and 10 and the new one at 0, 10 and 21: the
        // first two are replaced and 21 is added. The merged row takes the new `stay`, so joining
        // ends with the first row that does not ask for it. Cells are appended, so they need not
        // end up in column order.
        if (!rows_.empty() && rows_.back().stay) {
            ReportRow& r = rows_.back();
            for (ReportCell& c : cells) {
                std::erase_if(r.cells, [&](const ReportCell& k) { return k.column == c.column; });
                r.cells.push_back(std::move(c));
            }
            r.stay = stay;
            return;
        }
        rows_.push_back({std::move(cells), stay});
    }
    std::vector<ReportRow> take() { return std::move(rows_); }

private:
    std::vector<ReportRow> rows_;
};

}  // namespace

std::vector<ReportCell> mileage_report_headings(MileageReportType type) {
    // These columns have to agree with the cells that mileage_report_rows places. The summary's
    // percentage at column 43 has no heading.
    if (type == MileageReportType::summary)
        return {{0, "Date"}, {10, "   Mile/Klm"}, {21, "  TotalDist"}, {32, "   Itemised"}};
    return {{0, "Date"}, {10, "Reason/To see"}, {40, "Location"}, {67, "   Distance"}};
}

std::vector<ReportRow> mileage_report_rows(const frame::NumberFormats& f, const std::vector<MileageEntry>& entries,
                                           Date from, Date to, MileageReportType type) {
    Rows rows;
    // `start` is the figure at the last reading or change of vehicle, `itemised` the running sum
    // of journeys. After a reading of 1000, journeys of 120 and 80 make `itemised` 200; a next
    // reading of 1400 gives 400 driven, of which 50% is itemised.
    Decimal start, itemised;
    const bool summary = type == MileageReportType::summary;
    if (summary) {
        for (const MileageEntry& e : entries)
            if (e.date >= from) {
                rows.add({{0, short_date(f, e.date)}, {10, frame::list_amount(f, start, amount)}}, true);
                break;
            }
    }
    for (const MileageEntry& e : entries) {
        if (e.date < from) continue;
        // Relies on the entries coming in date order: the first one past `to` ends the report.
        if (e.date > to) break;
        if (!summary)
            rows.add({{0, short_date(f, e.date)},
                      {10, text::pad_right(e.reason, 30)},
                      {40, text::pad_right(e.where, 30)},
                      {67, frame::list_amount(f, e.dist, amount)}});
        // Journeys only add up here. A reading sorts before the journeys of its own date, so those
        // count towards the next reading.
        if (e.type == mileage_journey) {
            itemised += e.dist;
            continue;
        }
        const Decimal driven = e.dist - start;
        if (summary && e.type == mileage_reading) {
            std::vector<ReportCell> cells{{0, short_date(f, e.date)}, {10, frame::list_amount(f, e.dist, amount)}, {21, frame::list_amount(f, driven, amount)}};
            if (itemised > Decimal(0)) {
                cells.push_back({32, frame::list_amount(f, itemised, amount)});
                if (auto pct = share(f, itemised, driven)) cells.push_back({43, *pct});
            }
            rows.add(std::move(cells));
            itemised = Decimal(0);
        } else if (summary) {
            rows.add({{0, short_date(f, e.date)},
                      {10, frame::list_amount(f, e.dist, amount)},
                      {23, text::trim(e.reason) + "  " + text::trim(e.where)}});
        } else if (itemised > Decimal(0)) {
            std::vector<ReportCell> cells{{0, "Total: " + text::trim(frame::list_amount(f, driven, amount))},
                                          {19, "Itemised: " + text::trim(frame::list_amount(f, itemised, amount))}};
            if (auto pct = share(f, itemised, driven)) cells.push_back({41, text::trim(*pct)});
            rows.add(std::move(cells));
        }
        start = e.dist;
        // In the summary a change of vehicle does not clear the sum, which runs on to the next
        // reading; in the details both clear it.
        if (!summary || e.type == mileage_reading) itemised = Decimal(0);
    }
    // Journeys after the last reading have no closing figure to compare with, so no share is
    // printed. In the summary this row can still join the opening one, replacing its date but
    // leaving its column 10.
    if (itemised > Decimal(0)) {
        if (summary) rows.add({{0, short_date(f, to)}, {32, frame::list_amount(f, itemised, amount)}});
        else rows.add({{0, "Since last change of vehicle or opening/closing balance:"}, {67, frame::list_amount(f, itemised, amount)}});
    }
    return rows.take();
}

}  // namespace acc::office
