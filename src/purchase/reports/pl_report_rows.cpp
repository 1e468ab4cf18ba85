#include "purchase/reports/pl_report_rows.h"

#include <algorithm>

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "sales/reports/ledger_reads.h"

namespace acc::purchase {

// The asked fields follow the date, type and history the scan reads first.
constexpr size_t first_asked = 3;

std::string PostedTran::field_text(size_t k) const {
    const Value v = row->value(first_asked + k);
    return v.kind() == Value::Kind::Text ? v.text() : std::string();
}

std::string_view PostedTran::field_view(size_t k) const { return row->text(first_asked + k); }

Decimal PostedTran::field_number(size_t k) const { return row->number(first_asked + k); }

void posted_documents(const frame::Book& b, Date from, Date to, const std::vector<std::string_view>& fields,
                      const std::function<void(const PostedTran&)>& fn, std::string_view dept,
                      const std::vector<int>& types) {
    if (!from.blank() && !to.blank() && from > to) return;
    frame::TableVisit th(b, "pl_th");
    th->set_order(data::pl_th::by_date_type_ref);
    std::vector<std::string_view> all = {"th_tdate", "th_type", "th_hist"};
    all.insert(all.end(), fields.begin(), fields.end());
    std::vector<db::FieldTest> where;
    if (!dept.empty()) where.push_back({"th_dept", db::FieldTest::equal, Value(std::string(dept))});
    PostedTran t;
    const auto each = [&](const db::Cursor::StoredRow& row) {
        const Date tdate = row.date(0);
        if (tdate < from || (!to.blank() && tdate > to)) return true;
        const std::string_view hist = text::trim_view(row.text(2));
        if (hist != "C" && hist != "H") return true;
        const int type = static_cast<int>(row.number(1).to_int64());
        if (!types.empty() && std::find(types.begin(), types.end(), type) == types.end()) return true;
        t.row = &row;
        t.tdate = tdate;
        t.type = type;
        fn(t);
        return true;
    };
    if (types.empty()) {
        th->scan_range_stored(from.blank() ? std::string() : from.dtos(), to.blank() ? std::string() : to.dtos(), all,
                              where, each);
        return;
    }
    // The types' span kept to inside the query (each day's span of its keys, when both ends
    // are given); the types between are tested above.
    const auto [low, high] = std::minmax_element(types.begin(), types.end());
    if (from.blank() || to.blank()) {
        where.push_back({"th_type", db::FieldTest::between, Value(Decimal(*low)), Value(Decimal(*high))});
        th->scan_range_stored(from.blank() ? std::string() : from.dtos(), to.blank() ? std::string() : to.dtos(), all,
                              where, each);
        return;
    }
    const size_t dept_tests = where.size();
    sales::date_type_spans(*th, data::pl_th::by_date_type_ref, from, to, *low, *high,
                           [&](const std::string& lo, const std::string& hi, const std::vector<db::FieldTest>& types_test) {
                               if (where.size() == dept_tests) where.insert(where.end(), types_test.begin(), types_test.end());
                               th->scan_range_stored(lo, hi, all, where, each);
                           });
}

const SupplierName& SupplierNames::of(const std::string& acode) {
    auto it = seen_.find(acode);
    if (it != seen_.end()) return it->second;
    SupplierName s;
    s.name = supplier_missing_name;
    if (!text::trim(acode).empty()) {
        if (!ac_) ac_.emplace(b_, "pl_ac")->set_order(data::pl_ac::by_code);
        frame::TableVisit& ac = *ac_;
        // A run that meets many suppliers reads only the fields of a name (a narrow read
        // costs a statement of its own, paid back over many records).
        if (!narrow_ && seen_.size() == narrow_after)
            narrow_.emplace(*ac, std::vector<std::string_view>{"ac_acode", "ac_accno", "ac_name", "ac_country", "ac_taxref"});
        if (ac->seek_exact(acode)) {
            s.found = true;
            s.accno = ac->text("ac_accno");
            s.name = text::rtrim(text::left(ac->text("ac_name"), width_));
            s.country = ac->trimmed("ac_country");
            s.taxno = ac->trimmed("ac_taxref");
        }
    }
    return seen_.emplace(acode, std::move(s)).first->second;
}

void read_suppliers(frame::TableVisit& ac, const std::vector<std::string>& acodes, const std::vector<std::string_view>& fields,
                    const std::function<bool(const db::Cursor::StoredRow&)>& fn) {
    if (acodes.empty()) return;
    ac->set_order(data::pl_ac::by_code);
    // A keyed read costs about three records of a read of the whole table; in record order
    // the first record of a code comes first, as in the order.
    if (static_cast<int64_t>(acodes.size()) * 3 >= ac->reccount()) {
        ac->scan_storage_stored(fields, fn);
        return;
    }
    ac->read_keys_stored(acodes, fields, fn);
}

void SupplierNames::read(const std::vector<std::string>& acodes) {
    std::vector<std::string> keys;
    for (const std::string& a : acodes)
        if (a.size() == 8 && !text::trim(a).empty() && !seen_.count(a)) keys.push_back(a);
    if (keys.empty()) return;
    if (!ac_) ac_.emplace(b_, "pl_ac")->set_order(data::pl_ac::by_code);
    static const std::vector<std::string_view> f = {"ac_acode", "ac_accno", "ac_name", "ac_country", "ac_taxref"};
    // The fields are read as stored (the codes at their widths); the suppliers not asked
    // for are kept as well.
    std::string acode;
    read_suppliers(*ac_, keys, f, [&](const db::Cursor::StoredRow& r) {
        if (text::trim_view(r.text(0)).empty()) return true;  // a blank code is no supplier's, as a seek finds
        r.text_into(0, acode);
        SupplierName s;
        s.found = true;
        r.text_into(1, s.accno);
        s.name = text::rtrim(text::left_view(r.text(2), width_));
        s.country = text::rtrim(r.text(3));
        s.taxno = text::rtrim(r.text(4));
        seen_.try_emplace(text::pad_right(acode, 8), std::move(s));
        return true;
    });
    for (const std::string& k : keys) {
        SupplierName missing;
        missing.name = supplier_missing_name;
        seen_.try_emplace(k, std::move(missing));
    }
}

}  // namespace acc::purchase
