// The rows of the lists of quoted and reserved stock, over sc_rq's order 3.
#include <string>
#include <unordered_map>

#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/internal/sc_list_lookup.h"
#include "stock/sc_quotes.h"

namespace acc::stock {

namespace {

using namespace detail;
namespace sc_rq = data::sc_rq;
namespace sl_ac = data::sl_ac;

constexpr const char* price_picture = "999,999,999,999.99";
constexpr const char* qty_picture = "999,999.99";
constexpr const char* not_found = "Not found?";

}  // namespace

const std::vector<std::string_view>& quote_list_fields() {
    static const std::vector<std::string_view> f{sc_rq::rq_type,  sc_rq::rq_rdate, sc_rq::rq_scode, sc_rq::rq_acode,
                                                 sc_rq::rq_cwho,  sc_rq::rq_udate, sc_rq::rq_utime, sc_rq::rq_price,
                                                 sc_rq::rq_qty_res, sc_rq::rq_rlsd};
    return f;
}

namespace {

// The row of a record without its item's and customer's look-ups; `dates` formats the
// expiry dates of a run of rows (a day's records expire alike).
std::optional<QuoteListRow> head_of(Dates& dates, DateTime now, int64_t recno, const std::vector<Value>& v,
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
    else if (!sc_rq_active(q, now)) r.status = (reserved ? "Exp " : "Ex ") + dates(q.udate) + (reserved ? " " : "");
    return r;
}

// The rows' items and customers, each table read once for all of them.
void look_up(std::vector<QuoteListRow>& rows, db::Cursor& sfc, db::Cursor* ac, bool reserved) {
    struct Item {
        std::string sku, desc;
        bool archived = false, found = false;
    };
    std::unordered_map<std::string, Item> items;
    std::unordered_map<std::string, std::string> accnos;
    items.reserve(rows.size());
    accnos.reserve(rows.size());
    std::vector<std::string> item_keys, account_keys;
    for (const QuoteListRow& r : rows) {
        if (items.try_emplace(r.scode).second) item_keys.push_back(r.scode);
        if (!text::trim(r.acode).empty() && accnos.try_emplace(r.acode).second) account_keys.push_back(r.acode);
    }
    sfc.set_order(sc_sf::by_code);
    sfc.read_keys_fields(item_keys, {sc_sf::sf_scode, sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_status},
                         [&](int64_t, const std::vector<Value>& v) {
                             Item& it = items[v[0].text()];
                             it.sku = text::rtrim(v[1].text());
                             it.desc = text::rtrim(v[2].text());
                             it.archived = text::trim(v[3].text()) == "A";
                             it.found = true;
                             return true;
                         });
    if (ac && !account_keys.empty()) {
        ac->set_order(sl_ac::by_code);
        ac->read_keys_fields(account_keys, {sl_ac::ac_acode, sl_ac::ac_accno}, [&](int64_t, const std::vector<Value>& v) {
            accnos[v[0].text()] = text::trim(v[1].text());
            return true;
        });
    }
    const size_t desc_width = reserved ? 35 : 27;
    for (QuoteListRow& r : rows) {
        const Item& it = items[r.scode];
        if (it.found) {
            r.sku = it.sku;
            r.desc = it.archived ? text::left(it.desc, desc_width - 11) + " [ARCHIVED]" : it.desc;
        } else {
            r.sku = not_found;
        }
        const auto a = accnos.find(r.acode);
        r.accno = a != accnos.end() && !a->second.empty() ? a->second : "?";
    }
}

// The visible columns and the hidden codes of a row, its date made through `dates`.
std::string line_of(const Book& c, Dates& dates, const QuoteListRow& r, bool reserved) {
    std::string s;
    s.reserve(static_cast<size_t>(sc_quote_list_width(reserved)) + 24);
    s += dates(r.rdate);
    s += ' ';
    frame::append_fixed(s, r.sku, 20);
    if (reserved) {
        frame::append_fixed(s, r.desc, 35);
        frame::append_fixed(s, r.accno, 8);
        frame::append_fixed(s, r.status, 13);
        s += number(c, r.figure, qty_picture);
    } else {
        frame::append_fixed(s, r.desc, 27);
        s += ' ';
        frame::append_fixed(s, r.accno, 8);
        frame::append_fixed(s, r.status, 11);
        s += number(c, r.figure, price_picture);
    }
    frame::append_fixed(s, r.scode, 8);
    const std::string recno = std::to_string(r.recno);
    if (recno.size() < 8) s.append(8 - recno.size(), ' ');
    s += recno;
    frame::append_fixed(s, r.acode, 8);
    return s;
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
    Dates dates(c);
    std::optional<QuoteListRow> r = head_of(dates, l.now, recno, v, reserved);
    if (!r) return r;
    std::vector<QuoteListRow> one{std::move(*r)};
    look_up(one, l.sfc, l.ac, reserved);
    return std::move(one[0]);
}

std::string QuoteListRow::line(const Book& c, bool reserved) const {
    Dates dates(c);
    return line_of(c, dates, *this, reserved);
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
    std::vector<int> at(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) at[i] = rq.def().field_index(fields[i]);
    const int64_t type = reserved ? sc_rq::reservation : sc_rq::quote;
    std::vector<Value> v(fields.size());
    Dates made(c), expiry(c);
    // The page's records first (each row a number into `heads`), then their look-ups at once.
    std::vector<QuoteListRow> heads;
    const std::vector<std::string> picked = pages.read(rq, n, [&](db::Cursor& r) -> std::optional<std::string> {
        // The other type's records (half of them) are passed over on their type alone.
        if (r.get(at[0]).integer() != type) return std::nullopt;
        for (size_t i = 0; i < fields.size(); ++i) v[i] = r.get(at[i]);
        std::optional<QuoteListRow> row = head_of(expiry, l.now, r.recno(), v, reserved);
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
    for (const QuoteListRow& r : rows) lines.push_back(line_of(c, made, r, reserved));
    return lines;
}

std::vector<QuoteListRow> sc_quote_list(const Book& c, bool reserved, Date from, Date to) {
    std::vector<QuoteListRow> rows;
    if (from.blank() || to.blank() || to < from) return rows;
    RowLookups l(c);
    Dates dates(c);
    db::Cursor& rq = l.t.open("sc_rq");
    rq.set_order(sc_rq::by_date);
    rq.scan_range_fields(from.dtos(), to.dtos(), quote_list_fields(),
                         [&](int64_t recno, const std::vector<Value>& v) {
                             if (auto r = head_of(dates, l.now, recno, v, reserved)) rows.push_back(std::move(*r));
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
