// Loading of the tax tables from the company's data and the tax calculation on them.
#include "frame/procs/tax.h"

#include <functional>

#include "data/tables_ac_fm.h"
#include "frame/procs/data_access.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

const TaxRate empty_row{};
const Decimal one_percent = Decimal::from_scaled(1, 2);

// rate % of an amount, exact.
Decimal percent_of(const Decimal& amount, const Decimal& rate) {
    return amount * rate.normalized() * one_percent;
}

// Rounded half away from zero to d places, held at exactly d places.
Decimal to_places(const Decimal& v, int d) { return d >= 0 ? v.with_scale(d) : v.round(d); }

// The whole number 0..99 that a stored code spells, or -1.
int code_number(const std::string& stored) {
    std::string c = text::trim(stored);
    if (c.empty() || c.size() > 2) return -1;
    for (char ch : c)
        if (ch < '0' || ch > '9') return -1;
    return std::stoi(c);
}

// Rate of level k (1..4) of a row and its basis digit.
struct Level {
    Decimal rate;
    std::string basis;
};

std::array<Level, tax_level_count> levels_of(const TaxTables& t, int code) {
    const TaxRate& r = t.row(code);
    std::array<Level, tax_level_count> l;
    for (int k = 0; k < tax_level_count; ++k) l[k] = {r.rate[k], t.app_tax_desc[k].basis};
    return l;
}

}  // namespace

std::string TaxRate::flag_text(TaxFlag f) const {
    size_t i = static_cast<size_t>(f) - 1;
    return i < flags.size() ? flags.substr(i, 1) : std::string();
}

const TaxRate& TaxTables::row(int code) const {
    if (code < 0 || code >= tax_code_count) return empty_row;
    return app_tax_rate[code];
}

TaxTables tax_get_tables(db::DataSession& data, const std::array<std::string, tax_level_count>& level_names) {
    TaxTables t;
    {
        Borrowed tables(data);
        db::Cursor& cd = tables.open("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        cd.scan("T", [&](db::Cursor& r) {
            int code = code_number(r.text("cd_code"));
            if (code < 0) return true;
            TaxRate& row = t.app_tax_rate[code];
            row = TaxRate{};
            for (int k = 0; k < tax_level_count; ++k) {
                if (text::trim(level_names[k]).empty()) continue;
                std::string n = std::to_string(k + 1);
                row.rate[k] = r.number("cd_rate" + n);
                row.ncode[k] = r.text("cd_ncode" + n);
            }
            row.value = r.number("cd_value");
            row.desc = r.text("cd_desc");
            row.text = r.text("cd_text");
            row.flags = text::pad_right(text::left(r.text("cd_ncode5"), 7), 7);
            return true;
        });
    }
    {
        Borrowed tables(data);
        db::Cursor& st = tables.open("ac_st");
        auto slot = [&](data::SettingSlot n) {
            st.go(n);  // a missing slot reads as blanks
            return st.text(n.field_name());
        };
        namespace ac_st = data::ac_st;
        std::string shorts = slot(ac_st::tax_short_names), long12 = slot(ac_st::tax_long_names_12),
                    long34 = slot(ac_st::tax_long_names_34), bases = slot(ac_st::tax_bases);
        for (int k = 0; k < tax_level_count; ++k) {
            TaxLevelDesc& d = t.app_tax_desc[k];
            d.short_name = text::substr(shorts, 6 * k, 6);
            d.long_name = text::substr(k < 2 ? long12 : long34, 30 * (k % 2), 30);
            d.basis = text::substr(bases, k, 1);
        }
    }
    return t;
}

TaxCalc tax_calc(const TaxTables& t, const Decimal& amount, int code, int decimals) {
    auto l = levels_of(t, code);
    // Later levels are charged on the unrounded taxes of the earlier ones.
    std::array<Decimal, tax_level_count> tax{};
    if (!l[0].rate.is_zero()) tax[0] = percent_of(amount, l[0].rate);
    for (int k = 1; k < tax_level_count; ++k) {
        if (l[k].rate.is_zero()) continue;
        const std::string& b = l[k].basis;
        int digit = b.size() == 1 && b[0] >= '1' && b[0] <= '4' ? b[0] - '0' : 0;
        if (digit == 0 || digit > k + 1) continue;  // blank or not allowed for this level
        Decimal basis = amount;
        for (int j = 0; j < digit - 1; ++j) basis += tax[j];
        tax[k] = percent_of(basis, l[k].rate);
    }
    TaxCalc r;
    Decimal sum;
    for (int k = 0; k < tax_level_count; ++k) {
        r.app_tax_return[k] = to_places(tax[k], decimals);
        sum += r.app_tax_return[k];
    }
    r.tax = to_places(sum, decimals);
    return r;
}

TaxCalc tax_calc_inc(const TaxTables& t, const Decimal& gross, int code, int decimals) {
    auto l = levels_of(t, code);
    // Rates grouped by the amount they are charged on: group g is charged on the net
    // plus the taxes of levels 1..g-1.
    std::array<Decimal, tax_level_count> group{};
    group[0] = l[0].rate;
    for (int k = 1; k < tax_level_count; ++k) {
        const std::string& b = l[k].basis;
        int digit = b.size() == 1 && b[0] >= '1' && b[0] <= '4' ? b[0] - '0' : 0;
        if (digit == 0 || digit > k + 1) continue;
        group[digit - 1] += l[k].rate;
    }
    // Divided from group 4 down to group 1, kept at a precision far below the rounding.
    constexpr int places = 16;
    Decimal net = gross;
    for (int g = tax_level_count - 1; g >= 0; --g)
        if (!group[g].is_zero())
            net = Decimal::divide(net, Decimal(1) + group[g].normalized() * one_percent, places);
    return tax_calc(t, net, code, decimals);
}

}  // namespace acc::frame
