// The stock movement list (sc_movement_list.h).
#include "stock/sc_movement_list.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_number.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_list_lookup.h"
#include "stock/sc_proc.h"

namespace acc::stock {

namespace {

namespace sc_mo = data::sc_mo;
namespace sc_mc = data::sc_mc;
namespace ac_cd = data::ac_cd;
using frame::fixed;

// Where each field stands in movement_list::fields().
enum Field : size_t { f_mref, f_scode, f_acode, f_date, f_type, f_source, f_sku, f_desc, f_qty, f_price, f_per,
                      f_cstprc, f_cstper };

// Stock booked out to or back from an order or job (mo_source).
constexpr int booked_out = 8;

std::string code8(std::string_view v) { return text::pad_right(text::rtrim(v), 8); }
std::string_view text_at_value(const Value& v) { return v.kind() == Value::Kind::Text ? std::string_view(v.text()) : std::string_view(); }
// The text without its trailing blanks, in place.
std::string_view trim_end(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}
// Whether a code field holds `code` (8 characters), however many trailing blanks it was stored with.
bool same_code(const Value& v, std::string_view code) { return trim_end(text_at_value(v)) == trim_end(code); }
// Appends a code as code8 makes it.
void append_code8(std::string& out, std::string_view v) {
    v = trim_end(v);
    out.append(v);
    const size_t n = text::length(v);
    if (n < 8) out.append(8 - n, ' ');
}

// What a row shows, borrowed from the fields read or from a line.
struct RowParts {
    std::string_view day, sku, desc, account, type_text;  // sku and desc without trailing blanks
    const Decimal &qty, &each, &total;
    bool sale;
    std::string_view scode, mref, acode;
    int type;
};

// The row of a movement, each column written straight into it.
std::string row_of(const Book& c, const RowParts& p) {
    std::string row;
    row.reserve(movement_list::row_width + movement_list::key_width);
    row.append(p.day).append(" ");
    frame::append_fixed(row, p.sku, 20);
    frame::append_fixed(row, p.desc, 35);
    frame::append_fixed(row, p.account, 8);
    frame::append_fixed(row, p.type_text, 13);
    frame::append_number(row, c.formats, p.qty, "999,999.99");
    frame::append_number(row, c.formats, p.each, "999,999,999,999.9999");
    frame::append_number(row, c.formats, p.total, "999,999,999,999.99");
    row.append("  ").append(p.sale ? "Sale" : "Cost");
    row.resize(movement_list::row_width, ' ');
    append_code8(row, p.scode);
    append_code8(row, p.mref);
    append_code8(row, p.acode);
    return row.append(std::to_string(p.type % 10));
}

// A movement's quantity, its value each (a selling price or a cost) and the total value.
struct Amounts {
    Decimal qty, each, total;
    bool sale;
};
Amounts amounts_of(const std::vector<Value>& v, int type) {
    Amounts a;
    a.qty = number_at(v, f_qty);
    a.sale = is_sales_type(type);
    a.each = number_at(v, a.sale ? f_price : f_cstprc);
    a.total = (a.each * a.qty / per_or_one(number_at(v, a.sale ? f_per : f_cstper))).round(2).abs();
    return a;
}

// Decides what is listed and makes each listed movement's line; the accounts, reasons and
// manufacturers read once per key for the whole load.
class Lister {
public:
    Lister(const Book& c, const MovementFilter& f)
        : f_(f), acode_(text::trim(f.acode).empty() ? std::string() : code8(f.acode)),
          manufacturer_(text::trim(f.manufacturer).empty() ? std::string() : code8(f.manufacturer)), t_(c),
          customers_(t_, "sl_ac", data::sl_ac::by_code, {"ac_accno"}),
          suppliers_(t_, "pl_ac", data::pl_ac::by_code, {"ac_accno"}) {
        if (f.type == adjustment) reasons_.emplace(t_, "ac_cd", ac_cd::by_type_code, std::vector<std::string_view>{ac_cd::cd_desc});
        if (!manufacturer_.empty()) {
            parts_ = &t_.open("sc_mc");
            parts_->set_order(sc_mc::by_item_manufacturer);
        }
    }

    // The chosen account's code at its width; empty: every movement.
    const std::string& account_code() const { return acode_; }
    // Whether the filters keep a movement of this type, party and item (the fields as read).
    bool listed(const Value& type, const Value& acode, const Value& scode) {
        const bool numeric = type.kind() == Value::Kind::Number || type.kind() == Value::Kind::Integer;
        if (f_.type != 0 && (!numeric || type.number() != Decimal(f_.type))) return false;
        if (!acode_.empty() && !same_code(acode, acode_)) return false;
        return manufacturer_.empty() || made_by_manufacturer(code8(text_at_value(scode)));
    }
    // The type and party filters as tests the read keeps to in its query, so that the
    // movements they leave out are not read at all (listed() still decides the rest, and
    // alone a filter no movement's field can hold).
    std::vector<db::FieldTest> tests() const {
        std::vector<db::FieldTest> t;
        if (f_.type > 0 && f_.type <= 9) t.push_back({sc_mo::mo_type, db::FieldTest::equal, Value(Decimal(f_.type))});
        if (!acode_.empty() && acode_.size() <= 8) t.push_back({sc_mo::mo_acode, db::FieldTest::equal, Value(acode_)});
        return t;
    }
    // The line of a listed movement from the fields of movement_list::fields().
    MovementLine line(const std::vector<Value>& v) {
        MovementLine l;
        l.type = type_of(v);
        l.scode = code8(text_at_value(v[f_scode]));
        l.acode = code8(text_at_value(v[f_acode]));
        l.mref = code8(text_at_value(v[f_mref]));
        l.date = date_of(v);
        l.sku = trim_end(text_at_value(v[f_sku]));
        l.desc = trim_end(text_at_value(v[f_desc]));
        l.account = account(l.type, l.acode);
        l.type_text = type_text(l.type, source_of(v), l.acode);
        Amounts a = amounts_of(v, l.type);
        l.qty = a.qty, l.each = a.each, l.total = a.total, l.sale = a.sale;
        return l;
    }
    // The row of a listed movement straight from the fields read (texts borrowed from
    // them), its date shown as `dates` gives it.
    std::string row(const Book& c, const std::vector<Value>& v, Dates& dates) {
        const int type = type_of(v);
        const std::string acode = code8(text_at_value(v[f_acode]));
        const std::string shown_account = account(type, acode), shown_type = type_text(type, source_of(v), acode);
        const Amounts a = amounts_of(v, type);
        return row_of(c, {dates(date_of(v)), trim_end(text_at_value(v[f_sku])), trim_end(text_at_value(v[f_desc])),
                          shown_account, shown_type, a.qty, a.each, a.total, a.sale, text_at_value(v[f_scode]),
                          text_at_value(v[f_mref]), acode, type});
    }

private:
    static int type_of(const std::vector<Value>& v) { return static_cast<int>(number_at(v, f_type).to_int64()); }
    static int source_of(const std::vector<Value>& v) { return static_cast<int>(number_at(v, f_source).to_int64()); }
    static Date date_of(const std::vector<Value>& v) { return v[f_date].kind() == Value::Kind::Date ? v[f_date].date() : Date(); }
    // The account's visible code, read by the narrow read of its code alone.
    std::string account(int type, const std::string& acode) {
        const bool customer = type == sold || type == returned_from_customer;
        if (!(customer || is_purchase_type(type)) || trim_end(acode).empty()) return std::string(8, ' ');
        const auto& found = (customer ? customers_ : suppliers_).find_narrow(acode, "ac_acode");
        return found ? fixed(text_at(*found, 0), 8) : "?" + std::string(7, ' ');
    }
    std::string type_text(int type, int source, const std::string& acode) {
        if (reasons_) {
            const auto& found = reasons_->find("K" + acode);
            return found ? fixed(text_at(*found, 0), 13) : std::string(13, ' ');
        }
        if (source == booked_out) return type == sold ? "Booked out   " : "Returned     ";
        return fixed(movement_type_name(type), 13);
    }
    // Whether any supplier part record of the item names the manufacturer.
    bool made_by_manufacturer(const std::string& scode) {
        auto it = makers_.find(scode);
        if (it != makers_.end()) return it->second;
        return makers_.emplace(scode, parts_->seek(scode + manufacturer_)).first->second;
    }

    const MovementFilter& f_;
    std::string acode_, manufacturer_;
    frame::Borrowed t_;
    Lookup customers_, suppliers_;
    std::optional<Lookup> reasons_;
    db::Cursor* parts_ = nullptr;
    std::unordered_map<std::string, bool> makers_;
};

// What the walk reads of each movement to decide whether it is listed.
const std::vector<std::string_view> walk_fields = {sc_mo::mo_date, sc_mo::mo_mref, sc_mo::mo_type, sc_mo::mo_acode,
                                                   sc_mo::mo_scode};
enum WalkField : size_t { w_date, w_mref, w_type, w_acode, w_scode };

// A movement's key in order 5 (its date as eight digits and its code) from the fields read,
// its date and code at `date` and `mref`.
std::string date_key(const std::vector<Value>& v, size_t date, size_t mref) {
    const Date d = v[date].kind() == Value::Kind::Date ? v[date].date() : Date();
    return (d.blank() ? std::string(8, ' ') : d.dtos()) + code8(text_at(v, mref));
}

}  // namespace

const std::vector<std::string_view>& movement_list::fields() {
    static const std::vector<std::string_view> f = {sc_mo::mo_mref,   sc_mo::mo_scode, sc_mo::mo_acode, sc_mo::mo_date,
                                                    sc_mo::mo_type,   sc_mo::mo_source, sc_mo::mo_sku,  sc_mo::mo_desc,
                                                    sc_mo::mo_qty,    sc_mo::mo_price, sc_mo::mo_per,   sc_mo::mo_cstprc,
                                                    sc_mo::mo_cstper};
    return f;
}

std::string movement_list_row(const Book& c, const MovementLine& l) {
    const std::string day = date8(c, l.date);
    return row_of(c, {day, l.sku, l.desc, l.account, l.type_text, l.qty, l.each, l.total, l.sale, l.scode, l.mref,
                      l.acode, l.type});
}

MovementRowKey movement_row_key(std::string_view row) {
    MovementRowKey k;
    if (row.size() < movement_list::row_width + movement_list::key_width) return k;
    const std::string_view key = row.substr(movement_list::row_width);
    k.scode = std::string(key.substr(0, 8));
    k.mref = std::string(key.substr(8, 8));
    k.acode = std::string(key.substr(16, 8));
    k.type = key[24] - '0';
    return k;
}

void MovementPages::reset(MovementFilter f) {
    f_ = std::move(f);
    starts_ = {std::string()};
    page_ = 0;
}

std::vector<std::string> MovementPages::read(const Book& c, int n) {
    if (starts_.empty()) reset(f_);
    n = std::max(0, std::min(n, static_cast<int>(starts_.size()) - 1));
    starts_.resize(static_cast<size_t>(n) + 1);
    page_ = n;
    if (f_.from.blank() || f_.to.blank() || f_.to < f_.from) return {};
    frame::TableVisit mo(c, "sc_mo");
    Lister lister(c, f_);
    const std::string& start = starts_[static_cast<size_t>(n)];
    // Range and keyed reads only: the window's work area keeps its record and order.
    OrderForReads in_order(*mo, sc_mo::by_date);
    // Each row is made as its movement is read, its account found then (once a screen
    // for each account), so its texts are taken from the fields read without a copy.
    Dates dates(c);
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(std::max(page_rows_, 0)));
    if (f_.acode.empty() && f_.manufacturer.empty()) {
        // Without an account or manufacturer nearly every movement walked is listed: one
        // pass reads the screen's rows whole.
        mo->scan_range_fields(
            f_.from.dtos(), start.empty() ? f_.to.dtos() : start, movement_list::fields(), lister.tests(),
            [&](int64_t, const std::vector<Value>& v) {
                if (!lister.listed(v[f_type], v[f_acode], v[f_scode])) return true;
                if (static_cast<int>(rows.size()) == page_rows_) {
                    starts_.push_back(date_key(v, f_date, f_mref));
                    return false;
                }
                rows.push_back(lister.row(c, v, dates));
                return true;
            },
            true);
        return rows;
    }
    if (!lister.account_code().empty()) {
        // One account's movements through its own order (the account's code, then the
        // date), down from the To date or the screen's first key: the walk passes only
        // that account's movements. Within a date that order keeps no code order, so the
        // walk goes on until it leaves the date of the last movement it took, and the
        // movements taken are then put in the list's order (date, code, newest first).
        std::vector<std::pair<std::string, std::string>> taken;
        const std::string& ac = lister.account_code();
        mo->set_order(sc_mo::by_account_date);
        mo->scan_range_fields(
            ac + f_.from.dtos(), ac + (start.empty() ? f_.to.dtos() : start.substr(0, 8)), movement_list::fields(),
            lister.tests(),
            [&](int64_t, const std::vector<Value>& v) {
                std::string key = date_key(v, f_date, f_mref);
                if (static_cast<int>(taken.size()) > page_rows_ && key.compare(0, 8, taken.back().first, 0, 8) < 0)
                    return false;
                if ((!start.empty() && key > start) || !lister.listed(v[f_type], v[f_acode], v[f_scode])) return true;
                taken.emplace_back(std::move(key), lister.row(c, v, dates));
                return true;
            },
            true);
        std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (static_cast<int>(taken.size()) > page_rows_) {
            starts_.push_back(taken[static_cast<size_t>(page_rows_)].first);
            taken.resize(static_cast<size_t>(page_rows_));
        }
        for (auto& t : taken) rows.push_back(std::move(t.second));
        return rows;
    }
    // The items of one manufacturer: the walk reads the few fields the filters look at,
    // and only the screen's movements are read whole.
    std::vector<std::string> mrefs;
    mo->scan_range_fields(
        f_.from.dtos(), start.empty() ? f_.to.dtos() : start, walk_fields, lister.tests(),
        [&](int64_t, const std::vector<Value>& v) {
            if (!lister.listed(v[w_type], v[w_acode], v[w_scode])) return true;
            if (static_cast<int>(mrefs.size()) == page_rows_) {
                starts_.push_back(date_key(v, w_date, w_mref));
                return false;
            }
            mrefs.push_back(code8(text_at(v, w_mref)));
            return true;
        },
        true);
    // Only they are read with what their rows show, then put back in the list's order.
    mo->set_order(sc_mo::by_mref);
    std::unordered_map<std::string, std::string> keyed;
    mo->read_keys_fields(mrefs, movement_list::fields(), [&](int64_t, const std::vector<Value>& v) {
        keyed.emplace(code8(text_at_value(v[f_mref])), lister.row(c, v, dates));
        return true;
    });
    for (const std::string& m : mrefs)
        if (auto it = keyed.find(m); it != keyed.end()) rows.push_back(std::move(it->second));
    return rows;
}

void sc_movement_walk(const Book& c, const MovementFilter& f, const std::function<bool(const MovementLine&)>& fn) {
    if (f.from.blank() || f.to.blank() || f.to < f.from) return;
    frame::TableVisit mo(c, "sc_mo");
    OrderForReads in_order(*mo, sc_mo::by_date);
    Lister lister(c, f);
    mo->scan_range_fields(
        f.from.dtos(), f.to.dtos(), movement_list::fields(), lister.tests(),
        [&](int64_t, const std::vector<Value>& v) {
            if (!lister.listed(v[f_type], v[f_acode], v[f_scode])) return true;
            return fn(lister.line(v));
        },
        true);
}

}  // namespace acc::stock
