/*
 * Scans the orders by date or by code and turns those that pass the status filter into display
 * rows. Each record taken is parked in a batch; a full batch has its new suppliers looked up, its
 * supplier columns completed and its rows handed on in scan order. Supplier results are remembered
 * for the whole run, so later batches ask only for new codes. The closing call must follow the
 * scan, because it empties the last, part-filled batch. The other functions word and apply the
 * filter and lay a row out as fixed-width text.
 */
#include "purchase/po_list.h"

#include <unordered_map>

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "purchase/po_records.h"

namespace acc::purchase {

namespace po_th = data::po_th;
namespace pl_ac = data::pl_ac;

namespace {

// Cuts and pads to exactly n characters, so a long value cannot push the columns after it out of
// line.
std::string cut(std::string_view s, size_t n) { return text::pad_right(text::left(s, n), n); }

std::string short_date(const Book& c, Date d) {
    return d.blank() ? std::string(8, ' ') : cut(frame::report_format(c.formats, Value(d), ""), 8);
}

// The first line of an address, trimmed.
std::string first_line(const std::string& address) {
    // Stops at either line-end character. An address that starts with a line break gives an empty
    // result, which flush treats as no address.
    const size_t end = address.find_first_of("\r\n");
    return text::trim(end == std::string::npos ? address : address.substr(0, end));
}

struct Supplier {
    std::string accno, name;
    int status = 0;
};

// The fields of po_th the list reads, in this order.
const std::vector<std::string_view>& order_fields() {
    // Lister::take reads these values by position, v[0] to v[13], so a change of order here needs
    // the same change there.
    static const std::vector<std::string_view> f = {
        po_th::th_pcode, po_th::th_status, po_th::th_acode,  po_th::th_odate,   po_th::th_ddate,
        po_th::th_desc,  po_th::th_value,  po_th::th_weight, po_th::th_solvent, po_th::th_instat,
        po_th::th_dept,  po_th::th_cwho,   po_th::th_auth_by, po_th::th_altaddr};
    return f;
}

// Orders are read in batches; each batch's unknown suppliers are read in one go.
constexpr size_t batch_size = 4096;

class Lister {
public:
    // The callback is held by reference and must outlive the lister.
    Lister(const Book& c, int64_t limit, const std::function<void(const PoListRow&)>& each)
        : tables_(c), ac_(tables_.open("pl_ac")), limit_(limit), each_(each) {
        ac_.set_order(pl_ac::by_code);
    }

    void take(const std::vector<Value>& v, int type) {
        const int status = static_cast<int>(v[1].integer());
        // The filter tests the stored status, while the row keeps the display one: a stored 9
        // passes "All Orders" and is shown as 7.
        if (!po_list_takes(type, status)) return;
        PoListRow r;
        r.pcode = v[0].text();
        r.status = po_display_status(status);
        // Padded to 8 as in read_suppliers, because this text is the key that joins the order to
        // its supplier.
        r.acode = text::pad_right(v[2].text(), 8);
        r.odate = v[3].date();
        r.ddate = v[4].date();
        r.desc = v[5].text();
        r.value = v[6].number();
        r.weight = v[7].number();
        r.solvent = v[8].number();
        r.instat = static_cast<int>(v[9].integer());
        r.dept = v[10].text();
        r.cwho = v[11].text();
        r.auth_by = v[12].text();
        r.supplier = first_line(v[13].text());  // kept here until the supplier is known
        batch_.push_back(std::move(r));
        if (batch_.size() >= batch_size) flush();
    }

    PoList finish() {
        flush();
        return std::move(out_);
    }

private:
    // Suppliers are read first, since completing the rows relies on the map having an entry for
    // every code in the batch.
    void flush() {
        read_suppliers();
        for (PoListRow& r : batch_) {
            const auto it = suppliers_.find(r.acode);
            // An entry without a value means the code was looked up and no supplier came back.
            const bool known = it != suppliers_.end() && it->second;
            r.accno = known ? it->second->accno : std::string(8, ' ');
            // An alternative address wins over the supplier's name, so such a row shows neither
            // "[STP]" nor "Unknown?", though its account code is still the supplier's.
            if (!r.supplier.empty()) r.supplier += " (ALT)";
            else if (!known) r.supplier = "Unknown?";
            else r.supplier = (it->second->status >= 3 ? "[STP] " : "") + it->second->name;
            ++out_.found;
            // The callback has to see the row before it is moved into the result below.
            if (each_) each_(r);
            if (out_.found <= limit_) {
                out_.total = (out_.total + r.value).round(2);
                out_.rows.push_back(std::move(r));
            }
        }
        batch_.clear();
    }

    void read_suppliers() {
        std::vector<std::string> keys;
        for (const PoListRow& r : batch_)
            if (suppliers_.emplace(r.acode, std::nullopt).second) keys.push_back(r.acode);
        if (keys.empty()) return;
        ac_.read_keys_fields(keys, {pl_ac::ac_acode, pl_ac::ac_accno, pl_ac::ac_name, pl_ac::ac_status},
                             [&](int64_t, const std::vector<Value>& v) {
                                 auto& s = suppliers_[text::pad_right(v[0].text(), 8)];
                                 if (!s) s = Supplier{v[1].text(), text::rtrim(v[2].text()), static_cast<int>(v[3].integer())};
                                 return true;
                             });
    }

    // Declared before the cursor reference, which is bound to a table opened through it.
    frame::Borrowed tables_;
    db::Cursor& ac_;
    int64_t limit_;
    const std::function<void(const PoListRow&)>& each_;
    std::unordered_map<std::string, std::optional<Supplier>> suppliers_;
    std::vector<PoListRow> batch_;
    PoList out_;
};

}  // namespace

std::string po_list_type_text(int entry) {
    static constexpr std::array<std::string_view, 3> first = {"Current Orders", "All Orders (excp. Can.)", "All Orders"};
    // Entries count from 1 and the array from 0; entry 4 below is likewise the first status text.
    if (entry >= 1 && entry <= 3) return std::string(first[entry - 1]);
    if (entry >= 4 && entry <= po_list_type_count) return std::string(po_status[entry - 4]);
    return {};
}

bool po_list_takes(int entry, int status) {
    if (status <= 0) return false;
    switch (entry) {
        case 1: return status == on_order || status == part_received || status == on_hold;
        case 2: return status != cancelled;
        case 3: return true;
        // Entries 4 to 8 stand for statuses 1 to 5, so entry 6 takes status 3 alone. An entry
        // outside 1 to 8 takes nothing.
        default: return entry >= 4 && entry <= po_list_type_count && status == entry - 3;
    }
}

int po_display_status(int status) { return status >= 1 && status <= 6 ? status : 7; }

std::string po_list_instat_text(int instat) {
    return instat >= 1 && instat <= 3 ? std::string(po_instat_text(instat)) : std::string("Unknown?     ");
}

PoList po_list_rows(const Book& c, const PoListQuery& q, int64_t limit, const std::function<void(const PoListRow&)>& each) {
    Lister lister(c, limit, each);
    frame::TableVisit th(c, "po_th");
    const auto take = [&](int64_t, const std::vector<Value>& v) {
        lister.take(v, q.type);
        // The scan goes on past the row limit, because the count and the callback cover the orders
        // beyond it.
        return true;
    };
    if (q.all_dates) {
        th->set_order(po_th::by_code);
        th->scan_range_fields("", "", order_fields(), take);
    } else if (!(q.to < q.from)) {
        th->set_order(po_th::by_date);
        th->scan_range_fields(q.from.blank() ? std::string() : q.from.dtos(), q.to.dtos(), order_fields(), take);
    }
    return lister.finish();
}

std::string po_list_row_text(const Book& c, const PoListRow& r) {
    // Columns line up with po_list_heading: 8+1+8+1+20+1+13+1+8 puts the description after 61
    // characters, with no gap behind the order code.
    const auto amount = [&](const Decimal& v, const char* mask) { return frame::list_amount(c.formats, v, mask); };
    return short_date(c, r.odate) + " " + cut(r.accno, 8) + " " + cut(r.supplier, 20) + " " +
           cut(po_status_text(r.status), 13) + " " + cut(text::trim(r.pcode), 8) + cut(r.desc, 20) +
           amount(r.value, "999,999,999.99") + amount(r.weight, "999,999,999.9999") +
           amount(r.solvent, "999,999,999.99") + "  " + short_date(c, r.ddate) + "  " + po_list_instat_text(r.instat) +
           "  " + cut(r.dept, 8) + "  " + cut(r.cwho, 6) + "  " + text::rtrim(r.auth_by);
}

}  // namespace acc::purchase
