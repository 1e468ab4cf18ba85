// The rows of the lists of quoted and reserved stock, over sc_rq's order 3.
#include <map>
#include <string>

#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_quotes.h"

namespace acc::stock {

namespace {

using namespace detail;
namespace sc_rq = data::sc_rq;
namespace sl_ac = data::sl_ac;
using frame::fixed;

constexpr const char* price_picture = "999,999,999,999.99";
constexpr const char* qty_picture = "999,999.99";
constexpr const char* not_found = "Not found?";


}  // namespace

namespace detail {
std::string list_number(const Book& b, const Decimal& v, const char* picture) {
    return text::pad_left(frame::report_format(b.formats, Value(v), picture), text::length(picture));
}
std::string list_date8(const Book& b, Date d) { return fixed(frame::report_format(b.formats, Value(d), ""), 8); }
}  // namespace detail

const std::vector<std::string_view>& quote_list_fields() {
    static const std::vector<std::string_view> f{sc_rq::rq_type,  sc_rq::rq_rdate, sc_rq::rq_scode, sc_rq::rq_acode,
                                                 sc_rq::rq_cwho,  sc_rq::rq_udate, sc_rq::rq_utime, sc_rq::rq_price,
                                                 sc_rq::rq_qty_res, sc_rq::rq_rlsd};
    return f;
}

namespace {

// The row of a record without its item's and customer's look-ups.
std::optional<QuoteListRow> head_of(const Book& c, DateTime now, int64_t recno, const std::vector<Value>& v,
                                    bool reserved) {
    StockQuote q;
    q.type = static_cast<int>(v[0].integer());
    if (q.type != (reserved ? sc_rq::reservation : sc_rq::quote)) return std::nullopt;
    q.cwho = text::trim(v[4].text());
    q.udate = v[5].date();
    q.utime = text::trim(v[6].text());
    q.released = v[9].logical();
    QuoteListRow r;
    r.recno = recno;
    r.rdate = v[1].date();
    r.scode = v[2].text();
    r.acode = v[3].text();
    r.figure = reserved ? v[8].number() : v[7].number();
    if (q.cancelled()) r.status = "Cancelled";
    else if (!sc_rq_active(q, now)) r.status = (reserved ? "Exp " : "Ex ") + list_date8(c, q.udate) + (reserved ? " " : "");
    return r;
}

// The rows' items and customers, each table read once for all of them.
void look_up(std::vector<QuoteListRow>& rows, db::Cursor& sfc, db::Cursor* ac, bool reserved) {
    struct Item {
        std::string sku, desc;
        bool archived = false;
    };
    std::map<std::string, Item> items;
    std::map<std::string, std::string> accnos;
    for (const QuoteListRow& r : rows) {
        items.emplace(r.scode, Item{});
        if (!text::trim(r.acode).empty()) accnos.emplace(r.acode, std::string());
    }
    std::vector<std::string> keys;
    for (const auto& [k, _] : items) keys.push_back(k);
    std::map<std::string, bool> found;
    sfc.set_order(sc_sf::by_code);
    sfc.read_keys_fields(keys, {sc_sf::sf_scode, sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_status},
                         [&](int64_t, const std::vector<Value>& v) {
                             Item& it = items[v[0].text()];
                             it.sku = text::rtrim(v[1].text());
                             it.desc = text::rtrim(v[2].text());
                             it.archived = text::trim(v[3].text()) == "A";
                             found[v[0].text()] = true;
                             return true;
                         });
    if (ac && !accnos.empty()) {
        keys.clear();
        for (const auto& [k, _] : accnos) keys.push_back(k);
        ac->set_order(sl_ac::by_code);
        ac->read_keys_fields(keys, {sl_ac::ac_acode, sl_ac::ac_accno}, [&](int64_t, const std::vector<Value>& v) {
            accnos[v[0].text()] = text::trim(v[1].text());
            return true;
        });
    }
    const size_t desc_width = reserved ? 35 : 27;
    for (QuoteListRow& r : rows) {
        if (found.count(r.scode)) {
            const Item& it = items[r.scode];
            r.sku = it.sku;
            r.desc = it.archived ? text::left(it.desc, desc_width - 11) + " [ARCHIVED]" : it.desc;
        } else {
            r.sku = not_found;
        }
        const auto a = accnos.find(r.acode);
        r.accno = a != accnos.end() && !a->second.empty() ? a->second : "?";
    }
}

// The look-ups of a run of rows, opened once.
struct RowLookups {
    explicit RowLookups(const Book& c) : t(c), sfc(t.open("sc_sf")), ac(t.try_open("sl_ac")), now(c.now()) {}
    frame::Borrowed t;
    db::Cursor& sfc;
    db::Cursor* ac;
    DateTime now;
};

}  // namespace

std::optional<QuoteListRow> sc_quote_list_row(const Book& c, int64_t recno, const std::vector<Value>& v, bool reserved) {
    RowLookups l(c);
    std::optional<QuoteListRow> r = head_of(c, l.now, recno, v, reserved);
    if (!r) return r;
    std::vector<QuoteListRow> one{std::move(*r)};
    look_up(one, l.sfc, l.ac, reserved);
    return std::move(one[0]);
}

std::string QuoteListRow::line(const Book& c, bool reserved) const {
    std::string s = list_date8(c, rdate) + " " + fixed(sku, 20);
    if (reserved) {
        s += fixed(desc, 35) + fixed(accno, 8) + fixed(status, 13) + list_number(c, figure, qty_picture);
    } else {
        s += fixed(desc, 27) + " " + fixed(accno, 8) + fixed(status, 11) + list_number(c, figure, price_picture);
    }
    return s + fixed(scode, 8) + text::pad_left(std::to_string(recno), 8) + fixed(acode, 8);
}

std::vector<std::string> sc_quote_list_days(Date from, Date to) {
    std::vector<std::string> days;
    if (from.blank() || to.blank()) return days;
    for (Date d = to; !(d < from); d = d.add_days(-1)) days.push_back(d.dtos());
    return days;
}

std::vector<std::string> sc_quote_list_page(const Book& c, frame::IndexPages& pages, int n, bool reserved) {
    RowLookups l(c);
    db::Cursor& rq = l.t.open("sc_rq");
    rq.set_order(sc_rq::by_date, true);
    const std::vector<std::string_view>& fields = quote_list_fields();
    std::vector<Value> v(fields.size());
    // The page's records first (each row a number into `heads`), then their look-ups at once.
    std::vector<QuoteListRow> heads;
    const std::vector<std::string> picked = pages.read(rq, n, [&](db::Cursor& r) -> std::optional<std::string> {
        for (size_t i = 0; i < fields.size(); ++i) v[i] = r.get(fields[i]);
        std::optional<QuoteListRow> row = head_of(c, l.now, r.recno(), v, reserved);
        if (!row) return std::nullopt;
        heads.push_back(std::move(*row));
        return std::to_string(heads.size() - 1);
    });
    std::vector<QuoteListRow> rows;
    rows.reserve(picked.size());
    for (const std::string& i : picked) rows.push_back(std::move(heads[std::stoul(i)]));
    look_up(rows, l.sfc, l.ac, reserved);
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const QuoteListRow& r : rows) lines.push_back(r.line(c, reserved));
    return lines;
}

std::vector<QuoteListRow> sc_quote_list(const Book& c, bool reserved, Date from, Date to) {
    std::vector<QuoteListRow> rows;
    if (from.blank() || to.blank() || to < from) return rows;
    RowLookups l(c);
    db::Cursor& rq = l.t.open("sc_rq");
    rq.set_order(sc_rq::by_date);
    rq.scan_range_fields(from.dtos(), to.dtos(), quote_list_fields(),
                         [&](int64_t recno, const std::vector<Value>& v) {
                             if (auto r = head_of(c, l.now, recno, v, reserved)) rows.push_back(std::move(*r));
                             return true;
                         },
                         true);
    look_up(rows, l.sfc, l.ac, reserved);
    return rows;
}

std::string sc_quote_list_heading(bool reserved) {
    return reserved ? "Date     Stock Code          Description                        A/c     Status         Quantity"
                    : "Date     Stock Code          Description                 A/c     Status                  Price";
}

int sc_quote_list_width(bool reserved) { return reserved ? 95 : 94; }

}  // namespace acc::stock
