// The stock movement list (sc_movement_list.h).
#include "stock/sc_movement_list.h"

#include <optional>
#include <unordered_map>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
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

    std::optional<MovementLine> line(const std::vector<Value>& v) {
        const int type = static_cast<int>(number_at(v, f_type).to_int64());
        if (f_.type != 0 && type != f_.type) return std::nullopt;
        const std::string acode = code8(text_at(v, f_acode));
        if (!acode_.empty() && acode != acode_) return std::nullopt;
        const std::string scode = code8(text_at(v, f_scode));
        if (!manufacturer_.empty() && !made_by_manufacturer(scode)) return std::nullopt;
        MovementLine l;
        l.type = type;
        l.scode = scode;
        l.acode = acode;
        l.mref = code8(text_at(v, f_mref));
        l.date = v[f_date].kind() == Value::Kind::Date ? v[f_date].date() : Date();
        l.sku = text::rtrim(text_at(v, f_sku));
        l.desc = text::rtrim(text_at(v, f_desc));
        l.account = account(type, acode);
        l.type_text = type_text(type, static_cast<int>(number_at(v, f_source).to_int64()), acode);
        l.qty = number_at(v, f_qty);
        l.sale = is_sales_type(type);
        l.each = number_at(v, l.sale ? f_price : f_cstprc);
        l.total = (l.each * l.qty / per_or_one(number_at(v, l.sale ? f_per : f_cstper))).round(2).abs();
        return l;
    }

private:
    std::string account(int type, const std::string& acode) {
        const bool customer = type == sold || type == returned_from_customer;
        if (!(customer || is_purchase_type(type)) || text::trim(acode).empty()) return std::string(8, ' ');
        const auto& found = (customer ? customers_ : suppliers_).find(acode);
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

std::vector<Value> values_of(const db::Cursor& c) {
    std::vector<Value> v;
    v.reserve(movement_list::fields().size());
    for (std::string_view f : movement_list::fields()) v.push_back(c.get(f));
    return v;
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
    std::string row;
    row.reserve(movement_list::row_width + movement_list::key_width);
    row.append(date8(c, l.date)).append(" ").append(fixed(l.sku, 20)).append(fixed(l.desc, 35)).append(fixed(l.account, 8));
    row.append(fixed(l.type_text, 13)).append(number(c, l.qty, "999,999.99"));
    row.append(number(c, l.each, "999,999,999,999.9999")).append(number(c, l.total, "999,999,999,999.99"));
    row.append("  ").append(l.sale ? "Sale" : "Cost");
    row.resize(movement_list::row_width, ' ');
    return row.append(l.scode).append(l.mref).append(l.acode).append(std::to_string(l.type % 10));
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

void sc_movement_pages_reset(frame::IndexPages& pages, const MovementFilter& f) {
    pages.reset(frame::date_prefixes(f.from, f.to, {}, true));
}

std::vector<std::string> sc_movement_page(const Book& c, frame::IndexPages& pages, int n, const MovementFilter& f) {
    frame::TableVisit mo(c, "sc_mo");
    mo->set_order(sc_mo::by_date, true);
    Lister lister(c, f);
    return pages.read(*mo, n, [&](db::Cursor& r) -> std::optional<std::string> {
        std::optional<MovementLine> l = lister.line(values_of(r));
        if (!l) return std::nullopt;
        return movement_list_row(c, *l);
    });
}

void sc_movement_walk(const Book& c, const MovementFilter& f, const std::function<bool(const MovementLine&)>& fn) {
    if (f.from.blank() || f.to.blank() || f.to < f.from) return;
    frame::TableVisit mo(c, "sc_mo");
    mo->set_order(sc_mo::by_date);
    Lister lister(c, f);
    mo->scan_range_fields(
        f.from.dtos(), f.to.dtos(), movement_list::fields(),
        [&](int64_t, const std::vector<Value>& v) {
            std::optional<MovementLine> l = lister.line(v);
            return !l || fn(*l);
        },
        true);
}

}  // namespace acc::stock
