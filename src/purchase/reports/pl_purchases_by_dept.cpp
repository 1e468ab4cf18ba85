#include "purchase/reports/pl_purchases_by_dept.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "purchase/reports/pl_report_rows.h"

namespace acc::purchase {

namespace {

// One department's transactions met so far: the rows of its page being filled, encoded,
// and where its full pages lie in the scratch file.
struct Gathered {
    struct Page {
        long offset;
        size_t bytes;
    };
    std::string buf;
    size_t rows = 0;
    std::vector<Page> pages;

    template <class T>
    void put(const T& v) {
        buf.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void put_text(std::string_view s) {
        put(static_cast<uint32_t>(s.size()));
        buf += s;
    }
    void add(Date tdate, int type, int64_t net_pence, std::string_view ref, std::string_view po_ref,
             uint32_t supplier) {
        put(static_cast<int32_t>(tdate.serial()));
        put(static_cast<int32_t>(type));
        put(net_pence);
        put_text(text::trim_view(ref));
        put_text(text::trim_view(po_ref));
        put(supplier);
        ++rows;
    }
    void spill(std::FILE* f) {
        std::fseek(f, 0, SEEK_END);
        pages.push_back({std::ftell(f), buf.size()});
        std::fwrite(buf.data(), 1, buf.size(), f);
        buf.clear();
        rows = 0;
    }
    // The rows encoded in `in`, as the report hands them on, filled into `out` in place (its
    // texts keep their room from one page to the next).
    static void read(const std::string& in, const std::vector<const SupplierName*>& names, std::vector<DeptTran>& out) {
        size_t at = 0, filled = 0;
        const auto get = [&](auto& v) {
            std::memcpy(&v, in.data() + at, sizeof v);
            at += sizeof v;
        };
        const auto get_text = [&](std::string& s) {
            uint32_t n = 0;
            get(n);
            s.assign(in, at, n);
            at += n;
        };
        while (at < in.size()) {
            if (filled == out.size()) out.emplace_back();
            DeptTran& d = out[filled++];
            int32_t serial = 0, type = 0;
            int64_t net = 0;
            get(serial);
            get(type);
            get(net);
            d.tdate = Date::from_serial(serial);
            d.type = type;
            d.net = Decimal::from_scaled(net, 2);
            get_text(d.ref);
            get_text(d.po_ref);
            uint32_t supplier = 0;
            get(supplier);
            const SupplierName& s = *names[supplier];
            d.found = s.found;
            d.accno = s.accno;
            d.name = s.name;
        }
        out.resize(filled);
    }
};

// The suppliers' internal codes met by the scan, numbered in the order first met, so a
// gathered row keeps a number rather than the code and each supplier is looked up once.
class SupplierIds {
public:
    uint32_t of(std::string_view acode) {
        const auto next = static_cast<uint32_t>(codes_.size());
        uint32_t id = next;
        if (acode.size() <= 8) {
            char padded[8];
            std::memset(padded, ' ', sizeof padded);
            std::memcpy(padded, acode.data(), acode.size());
            uint64_t k = 0;
            std::memcpy(&k, padded, sizeof k);
            id = packed_.try_emplace(k, next).first->second;
        } else {
            id = other_.try_emplace(std::string(acode), next).first->second;
        }
        if (id == next) codes_.emplace_back(acode.size() <= 8 ? text::pad_right(acode, 8) : std::string(acode));
        return id;
    }
    // Each number's supplier, looked up once.
    std::vector<const SupplierName*> names(SupplierNames& names) const {
        names.read(codes_);
        std::vector<const SupplierName*> out;
        out.reserve(codes_.size());
        for (const std::string& c : codes_) out.push_back(&names.of(c));
        return out;
    }

private:
    std::unordered_map<uint64_t, uint32_t> packed_;  // codes of 8 characters at most, blank-padded
    std::unordered_map<std::string, uint32_t> other_;
    std::vector<std::string> codes_;
};

}  // namespace

frame::Result<DeptTotals> purchases_by_dept(const frame::Book& b, const DeptAsk& ask, DeptSink& sink,
                                            size_t page_rows) {
    std::vector<DeptRow> rows;
    std::map<std::string, size_t, std::less<>> by_code;
    for (CodeRow& c : code_rows(b, "D", 30)) {
        by_code.emplace(c.code, rows.size());
        rows.push_back({c.code, c.desc, {}, {}, 0, 0});
    }
    const size_t catch_all = rows.size();
    rows.push_back({"", department_missing, {}, {}, 0, 0});

    DeptTotals totals;
    // Each department's net and tax in pence, as the amounts (of two decimals) sum.
    std::vector<std::pair<int64_t, int64_t>> pence(rows.size());
    const auto row_of = [&](std::string_view dept) {
        const auto it = by_code.find(text::trim_view(dept));
        return it == by_code.end() ? catch_all : it->second;
    };
    // With the transactions asked for, the same pass gathers each department's rows in
    // date, type and reference order a page at a time, the full pages written to a scratch
    // file, to be read back department by department: the run holds a page per department.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> scratch(nullptr, &std::fclose);
    // Listing every transaction reads a whole range of the book: through the memory map's
    // part of the file and, past it, through copies into a page cache of bounded size, so
    // the run's memory is the same however large the book.
    std::optional<frame::TableVisit> whole;
    std::optional<db::BoundedMemory> bounded;
    if (ask.transactions) {
        whole.emplace(b, "pl_th");
        bounded.emplace((*whole)->database(), db::BoundedMemory::Map::kept);
        scratch.reset(std::tmpfile());
        if (!scratch) return frame::Result<DeptTotals>::refused("The report's scratch file could not be made.");
    }
    std::vector<Gathered> gathered(ask.transactions ? rows.size() : 0);
    SupplierIds suppliers;
    std::vector<std::string_view> fields = {"th_dept", "th_value", "th_tax"};
    if (ask.transactions) fields.insert(fields.end(), {"th_ref", "th_po_ref", "th_acode"});
    posted_documents(b, ask.from, ask.to, fields, [&](const PostedTran& t) {
        const size_t k = row_of(t.field_view(0));
        DeptRow& r = rows[k];
        const int64_t tax = t.field_number(2).scaled_int64(2), net = t.field_number(1).scaled_int64(2) - tax;
        pence[k].first += net;
        pence[k].second += tax;
        if (t.type == 1) ++r.invoices;
        ++r.count;
        if (!ask.transactions) return;
        Gathered& g = gathered[k];
        g.add(t.tdate, t.type, net, t.field_view(3), t.field_view(4), suppliers.of(t.field_view(5)));
        if (g.rows >= page_rows) g.spill(scratch.get());
    });

    // The report's totals, from its departments' (sums of amounts of two decimals, exact
    // whatever the order).
    for (size_t k = 0; k < rows.size(); ++k) {
        DeptRow& r = rows[k];
        r.net = Decimal::from_scaled(pence[k].first, 2);
        r.tax = Decimal::from_scaled(pence[k].second, 2);
        totals.net = (totals.net + r.net).round(2);
        totals.tax = (totals.tax + r.tax).round(2);
        totals.invoices += r.invoices;
    }
    if (!ask.transactions) {
        for (const DeptRow& r : rows)
            if (r.count > 0) sink.department(r), sink.department_end(r);
        return totals;
    }

    SupplierNames found(b, 36);
    const std::vector<const SupplierName*> names = suppliers.names(found);
    std::vector<DeptTran> page;
    for (size_t k = 0; k < rows.size(); ++k) {
        const DeptRow& r = rows[k];
        if (r.count == 0) continue;
        sink.department(r);
        Gathered& g = gathered[k];
        std::string buf;
        for (const Gathered::Page& spilled : g.pages) {
            buf.resize(spilled.bytes);
            std::fseek(scratch.get(), spilled.offset, SEEK_SET);
            if (std::fread(buf.data(), 1, buf.size(), scratch.get()) != buf.size())
                return frame::Result<DeptTotals>::refused("The report's scratch file could not be read.");
            Gathered::read(buf, names, page);
            sink.transactions(page);
        }
        if (g.rows > 0) {
            Gathered::read(g.buf, names, page);
            sink.transactions(page);
        }
        g = {};
        sink.department_end(r);
    }
    return totals;
}

}  // namespace acc::purchase
