// The rows of the lists of quoted and reserved stock, over sc_rq's order 3.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "frame/report/report_number.h"
#include "platform/db/database.h"
#include "platform/db/keyexpr.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/internal/sc_list_lookup.h"
#include "stock/sc_quotes.h"

namespace acc::stock {

namespace {

using namespace detail;
namespace sc_rq = data::sc_rq;
namespace sl_ac = data::sl_ac;

constexpr std::string_view price_picture = "999,999,999,999.99";
constexpr std::string_view qty_picture = "999,999.99";
constexpr const char* not_found = "Not found?";

}  // namespace

const std::vector<std::string_view>& quote_list_fields(bool reserved) {
    static const std::vector<std::string_view> quotes{sc_rq::rq_rdate, sc_rq::rq_scode, sc_rq::rq_acode,
                                                      sc_rq::rq_cwho,  sc_rq::rq_udate, sc_rq::rq_utime,
                                                      sc_rq::rq_price, sc_rq::rq_rlsd,  sc_rq::rq_rtime};
    static const std::vector<std::string_view> reservations{sc_rq::rq_rdate,   sc_rq::rq_scode, sc_rq::rq_acode,
                                                            sc_rq::rq_cwho,    sc_rq::rq_udate, sc_rq::rq_utime,
                                                            sc_rq::rq_qty_res, sc_rq::rq_rlsd,  sc_rq::rq_rtime};
    return reserved ? reservations : quotes;
}

namespace {

// The moment a run of rows is shown at, as the activity rule compares it.
struct ShownAt {
    explicit ShownAt(DateTime now) : today(now.date()), time(sc_rq_time(now)) {}
    Date today;
    std::string time;
};

// Whether a field's text is all blanks (or empty).
bool blank(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }

// The row of a record of the list's type (the range read keeps to it) without its item's
// and customer's look-ups, from the fields of quote_list_fields; `dates` formats the expiry
// dates of a run of rows (a day's records expire alike).
QuoteListRow head_of(Dates& dates, const ShownAt& at, const db::Cursor::StoredRow& row, bool reserved) {
    QuoteListRow r;
    r.recno = row.recno();
    r.rdate = row.value(0).date();
    r.scode = row.value(1).text();
    r.acode = row.value(2).text();
    r.figure = row.value(6).number();
    const std::string_view cwho = row.text(3);
    if (!blank(cwho)) {
        r.status = "Cancelled";
    } else {
        const Date udate = row.value(4).date();
        if (!sc_rq_active(reserved ? sc_rq::reservation : sc_rq::quote, cwho, row.value(7).logical(), udate, row.text(5),
                          at.today, at.time)) {
            r.status = reserved ? "Exp " : "Ex ";
            r.status += dates(udate);
            if (reserved) r.status += ' ';
        }
    }
    return r;
}

// The rows of each code (`code_of` a row's), in rising codes: the keys a keyed read is
// given, and the rows its records fill as they come back in the same order.
template <class CodeOf>
struct RowsByCode {
    RowsByCode(std::vector<QuoteListRow>& rows, CodeOf code_of) {
        order_.reserve(rows.size());
        keys.reserve(rows.size());
        for (QuoteListRow& r : rows) {
            const std::string& code = code_of(r);
            if (!blank(code)) order_.push_back({code, &r});
        }
        std::stable_sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) { return a.code < b.code; });
        for (const Entry& e : order_)
            if (keys.empty() || keys.back() != e.code) keys.emplace_back(e.code);
    }
    // Gives each row of `code` to `fill`; the records come in rising codes.
    template <class Fill>
    void each(std::string_view code, Fill fill) {
        while (at_ < order_.size() && order_[at_].code < code) ++at_;
        for (size_t i = at_; i < order_.size() && order_[i].code == code; ++i) fill(*order_[i].row);
    }
    // The same for the record whose code is field `i` of `row`, a keyed text field of
    // `width` characters: its text as stored when that is already as wide (as keyed text
    // is written), else its value.
    template <class Fill>
    void each(const db::Cursor::StoredRow& row, size_t i, size_t width, Fill fill) {
        const std::string_view t = row.text(i);
        if (t.size() == width && text::ascii_prefix(t) == width) each(t, fill);
        else each(row.value(i).text(), fill);
    }
    std::vector<std::string> keys;

private:
    struct Entry {
        std::string_view code;
        QuoteListRow* row;
    };
    std::vector<Entry> order_;
    size_t at_ = 0;
};

// A field's text without its trailing blanks, as text::rtrim gives it, copying nothing.
std::string_view without_trailing_blanks(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}
// ... and without its leading ones, as text::trim gives it.
std::string_view without_blanks(std::string_view t) {
    t = without_trailing_blanks(t);
    t.remove_prefix(std::min(t.size(), t.find_first_not_of(' ')));
    return t;
}

// The rows' items and customers, each table read once for all of them.
void look_up(std::vector<QuoteListRow>& rows, db::Cursor& sfc, db::Cursor* ac, bool reserved) {
    const size_t desc_width = reserved ? 35 : 27;
    for (QuoteListRow& r : rows) {
        r.sku = not_found;
        r.desc.clear();
        r.accno = "?";
    }
    RowsByCode items(rows, [](const QuoteListRow& r) -> const std::string& { return r.scode; });
    {
        static const std::vector<std::string_view> fields{sc_sf::sf_scode, sc_sf::sf_sku, sc_sf::sf_desc,
                                                          sc_sf::sf_status};
        const OrderForReads by_code(sfc, sc_sf::by_code);
        const auto code_width = static_cast<size_t>(sfc.def().field(sc_sf::sf_scode).width);
        sfc.read_keys_stored(items.keys, fields, [&](const db::Cursor::StoredRow& row) {
            const bool archived = without_blanks(row.text(3)) == "A";
            const std::string_view sku = without_trailing_blanks(row.text(1)), desc = without_trailing_blanks(row.text(2));
            items.each(row, 0, code_width, [&](QuoteListRow& r) {
                r.sku.assign(sku);
                if (archived) r.desc = text::left(desc, desc_width - 11) + " [ARCHIVED]";
                else r.desc.assign(desc);
            });
            return true;
        });
    }
    RowsByCode accounts(rows, [](const QuoteListRow& r) -> const std::string& { return r.acode; });
    if (ac && !accounts.keys.empty()) {
        static const std::vector<std::string_view> fields{sl_ac::ac_acode, sl_ac::ac_accno};
        const OrderForReads by_code(*ac, sl_ac::by_code);
        const auto account_width = static_cast<size_t>(ac->def().field(sl_ac::ac_acode).width);
        ac->read_keys_stored(accounts.keys, fields, [&](const db::Cursor::StoredRow& row) {
            const std::string_view accno = without_blanks(row.text(1));
            accounts.each(row, 0, account_width, [&](QuoteListRow& r) {
                if (accno.empty()) r.accno = "?";
                else r.accno.assign(accno);
            });
            return true;
        });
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
        frame::append_number(s, c.formats, r.figure, qty_picture);
    } else {
        frame::append_fixed(s, r.desc, 27);
        s += ' ';
        frame::append_fixed(s, r.accno, 8);
        frame::append_fixed(s, r.status, 11);
        frame::append_number(s, c.formats, r.figure, price_picture);
    }
    frame::append_fixed(s, r.scode, 8);
    const std::string recno = std::to_string(r.recno);
    if (recno.size() < 8) s.append(8 - recno.size(), ' ');
    s += recno;
    frame::append_fixed(s, r.acode, 8);
    return s;
}

// The look-ups of a run of rows, opened once, and the list's reads of sc_rq.
struct RowLookups {
    explicit RowLookups(const Book& c)
        : t(c), sfc(t.open("sc_sf")), ac(t.try_open("sl_ac")), rq(t.open("sc_rq")), now(c.now()) {}
    frame::Borrowed t;
    db::Cursor& sfc;
    db::Cursor* ac;
    db::Cursor& rq;
    ShownAt now;
};

// The reads of a run of rows (the range and its look-ups) made in one read transaction
// of each database they read: the rows and the items and customers they show are read
// as they stood at one moment, and each read does not open one of its own.
class RowReads {
public:
    explicit RowReads(RowLookups& l) {
        for (db::Cursor* c : {&l.rq, &l.sfc, l.ac})
            if (c && std::find(dbs_.begin(), dbs_.end(), &c->database()) == dbs_.end()) dbs_.push_back(&c->database());
        for (db::Database* db : dbs_) reads_.emplace_back(std::make_unique<db::SharedRead>(*db));
    }

private:
    std::vector<db::Database*> dbs_;
    std::vector<std::unique_ptr<db::SharedRead>> reads_;
};

}  // namespace

std::string QuoteListRow::line(const Book& c, bool reserved) const {
    Dates dates(c);
    return line_of(c, dates, *this, reserved);
}

void QuoteListPages::reset(Date from, Date to) {
    const bool none = from.blank() || to.blank() || to < from;
    from_ = none ? std::string() : from.dtos();
    to_ = none ? std::string() : to.dtos();
    starts_ = {Start{}};
    page_ = 0;
}

namespace {

// The test that keeps a range read of sc_rq to one type, inside its query.
const std::vector<db::FieldTest>& of_type(bool reserved) {
    static const std::vector<db::FieldTest> quotes{{sc_rq::rq_type, db::FieldTest::equal, Value(Decimal(sc_rq::quote))}};
    static const std::vector<db::FieldTest> reservations{
        {sc_rq::rq_type, db::FieldTest::equal, Value(Decimal(sc_rq::reservation))}};
    return reserved ? reservations : quotes;
}

}  // namespace

std::vector<std::string> sc_quote_list_page(const Book& c, QuoteListPages& pages, int n, bool reserved) {
    n = std::max(0, std::min(n, static_cast<int>(pages.starts_.size()) - 1));
    pages.starts_.resize(static_cast<size_t>(n) + 1);
    pages.page_ = n;
    std::vector<std::string> lines;
    if (pages.from_.empty()) return lines;
    RowLookups l(c);
    const RowReads reads(l);
    db::Cursor& rq = l.rq;
    const QuoteListPages::Start start = pages.starts_[static_cast<size_t>(n)];
    const size_t rows_wanted = static_cast<size_t>(std::max(0, pages.page_rows()));
    constexpr size_t rdate_at = 0, rtime_at = 8;
    Dates made(c), expiry(c);
    std::vector<QuoteListRow> rows;
    rows.reserve(rows_wanted);
    {
        // The page's rows and the one after them, newest first, in one read that leaves the
        // work area where it stands; a page after the first begins at its first row, after
        // the records of the same key that came before it.
        const OrderForReads by_date(rq, sc_rq::by_date);
        bool before_start = start.recno != 0;
        rq.scan_range_stored(
            pages.from_, start.key.empty() ? pages.to_ : start.key, quote_list_fields(reserved), of_type(reserved),
            [&](const db::Cursor::StoredRow& row) {
                if (before_start) {
                    if (row.recno() > start.recno && row.value(rdate_at).date() == start.rdate &&
                        row.value(rtime_at).text() == start.rtime)
                        return true;
                    before_start = false;
                }
                if (rows.size() == rows_wanted) {
                    std::vector<Value> record(rq.def().fields.size());
                    Value& rdate = record[static_cast<size_t>(rq.def().field_index(sc_rq::rq_rdate))];
                    Value& rtime = record[static_cast<size_t>(rq.def().field_index(sc_rq::rq_rtime))];
                    rdate = row.value(rdate_at);
                    rtime = row.value(rtime_at);
                    db::KeyContext key;
                    key.record = &record;
                    pages.starts_.push_back(
                        {rq.def().keys[sc_rq::by_date.number - 1]->key(key), rdate.date(), rtime.text(), row.recno()});
                    return false;
                }
                rows.push_back(head_of(expiry, l.now, row, reserved));
                return true;
            },
            true);
    }
    look_up(rows, l.sfc, l.ac, reserved);
    lines.reserve(rows.size());
    for (const QuoteListRow& r : rows) lines.push_back(line_of(c, made, r, reserved));
    return lines;
}

std::vector<QuoteListRow> sc_quote_list(const Book& c, bool reserved, Date from, Date to) {
    std::vector<QuoteListRow> rows;
    if (from.blank() || to.blank() || to < from) return rows;
    RowLookups l(c);
    const RowReads reads(l);
    Dates dates(c);
    db::Cursor& rq = l.rq;
    {
        const OrderForReads by_date(rq, sc_rq::by_date);
        rq.scan_range_stored(from.dtos(), to.dtos(), quote_list_fields(reserved), of_type(reserved),
                             [&](const db::Cursor::StoredRow& row) {
                                 rows.push_back(head_of(dates, l.now, row, reserved));
                                 return true;
                             },
                             true);
    }
    look_up(rows, l.sfc, l.ac, reserved);
    return rows;
}

std::string sc_quote_list_heading(bool reserved) {
    return reserved ? "Date     Stock Code          Description                        A/c     Status         Quantity"
                    : "Date     Stock Code          Description                 A/c     Status                  Price";
}

int sc_quote_list_width(bool reserved) { return reserved ? 95 : 94; }

}  // namespace acc::stock
