// Supplier codes, terms, turnover, kind names, disputes carried over, the cheque layout
// and the windows that open a supplier or a document.
#include "purchase/pl_codes.h"

#include <algorithm>
#include <filesystem>

#include "data/settings_slots.h"
#include "frame/layout/layout_output.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dispute_items.h"
#include "frame/procs/settings.h"
#include "platform/sys/text.h"
#include "purchase/pl_records.h"
#include "purchase/pl_rows.h"

namespace acc::purchase {

namespace {

// Answers short questions about suppliers: a code for a code, days of credit, a year's turnover, a
// kind's name, a layout path or a window's name. The look-ups borrow a table for the length of one
// call, set the order they need and seek in it, so they keep nothing between calls. A failed code
// look-up gives these 8 blanks, the width of a code, so callers test for blanks and need not
// expect an error.
const std::string blank8(8, ' ');

// One field of the supplier found by a key sought in `order` (a prefix, as typed); 8
// blanks when none or the key is blank.
std::string lookup(const Book& c, const db::IndexOrder& order, std::string_view key, std::string_view field) {
    if (text::trim(key).empty()) return blank8;
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(order);
    // Trailing blanks are cut so that a part-typed code still matches as a prefix; leading blanks
    // stay, being part of the key sought.
    return ac->seek(text::rtrim(key)) ? ac->text(field) : blank8;
}

}  // namespace

std::string get_pl_accno(const Book& c, std::string_view cacode) {
    return lookup(c, pl_ac::by_code, cacode, pl_ac::ac_accno);
}

std::string get_pl_acode(const Book& c, std::string_view caccno) {
    return lookup(c, pl_ac::by_number, caccno, pl_ac::ac_acode);
}

std::optional<StoredSupplierName> pl_supplier_name(const Book& c, std::string_view cacode) {
    if (text::trim(cacode).empty()) return std::nullopt;
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_code);
    // Padding to the full 8 characters with an exact seek keeps a shorter code from finding
    // another supplier that begins with it.
    if (!ac->seek_exact(text::pad_right(cacode, 8))) return std::nullopt;
    return StoredSupplierName{ac->text(pl_ac::ac_accno), ac->text(pl_ac::ac_name)};
}

std::string pl_acode_exact(const Book& c, std::string_view caccno) {
    const std::string code = text::upper(text::trim(caccno));
    // A text longer than a code can match none, so it is turned away before the table is opened.
    if (code.empty() || text::length(code) > 8) return blank8;
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_number);
    db::Cursor::Narrow narrow(*ac, {pl_ac::ac_acode});
    return ac->seek_exact(code) ? ac->text(pl_ac::ac_acode) : blank8;
}

int get_pl_terms(int termst, int terms, Date date) {
    if (date.blank()) return 0;
    const auto month_end = [](int y, int m) { return Date::from_ymd(y, m, Date::days_in_month(y, m)); };
    switch (termst) {
        case terms_type::days_from_invoice: return terms;
        case terms_type::days_from_month_end: return (month_end(date.year(), date.month()) - date) + terms;
        case terms_type::months_from_month_end: {
            // Months are counted from year 0 with January as 0, so a year's end needs no special
            // case. For 15 November 2025 and 2 months: 2025 * 12 + 10 + 2 = 24312, which is year
            // 2026, month 0, so due 31 January 2026, 77 days on.
            const int months = date.year() * 12 + (date.month() - 1) + terms;
            return month_end(months / 12, months % 12 + 1) - date;
        }
        default: return 0;
    }
}

namespace {
Decimal year_value(db::Cursor& to, std::string_view cacode, std::string_view cyear) {
    return to.seek_exact(text::pad_right(cacode, 8) + text::pad_right(cyear, 4)) ? to.number(pl_to::to_value) : Decimal(0);
}
}  // namespace

Decimal get_pl_ytd(const Book& c, std::string_view cacode, std::string_view cyear) {
    if (text::trim(cacode).empty()) return Decimal(0);
    frame::TableVisit to(c, "pl_to");
    to->set_order(pl_to::by_account_year);
    return year_value(*to, cacode, cyear);
}

std::vector<Decimal> get_pl_ytd_years(const Book& c, std::string_view cacode, int last_year, int count) {
    // A negative count becomes an empty list; years without a record keep the 0 set here.
    std::vector<Decimal> out(static_cast<size_t>(std::max(count, 0)), Decimal(0));
    if (text::trim(cacode).empty() || out.empty()) return out;
    frame::TableVisit to(c, "pl_to");
    to->set_order(pl_to::by_account_year);
    const int first_year = last_year - count + 1;
    // Outside four digits the years as text no longer sort as numbers do, so a range read could
    // miss some; each year is then sought by itself.
    if (first_year < 1000 || last_year > 9999) {
        for (int k = 0; k < count; ++k) out[static_cast<size_t>(k)] = year_value(*to, cacode, std::to_string(last_year - k));
        return out;
    }
    // Years of four digits key in the years' order: the account's years in one read, the
    // first record of each year counting, as a seek on its key would find it.
    const std::string account = text::pad_right(cacode, 8);
    std::vector<bool> seen(out.size(), false);
    to->scan_range_fields(account + std::to_string(first_year), account + std::to_string(last_year),
                          {pl_to::to_year, pl_to::to_value}, [&](int64_t, const std::vector<Value>& v) {
                              // The slot counts back from the last year: with 2025 and a count of
                              // 3 the range is 2023 to 2025, and 2024 lands in slot 1.
                              const int k = last_year - std::atoi(text::trim(v[0].text()).c_str());
                              // The bounds keep a year text that is no number, read as 0, from
                              // writing outside the list; `seen` lets a second record of the same
                              // year pass without replacing the first.
                              if (k >= 0 && k < count && !seen[static_cast<size_t>(k)]) {
                                  seen[static_cast<size_t>(k)] = true;
                                  out[static_cast<size_t>(k)] = v[1].number();
                              }
                              return true;
                          });
    return out;
}

std::string pl_tran_type(int ntype, const Decimal& ncis) {
    // Kinds count from 1 and the name table from 0, so this test must come before the index below.
    if (!kind::known(ntype)) return ncis.is_zero() ? unknown_type : unknown_type_cis;
    const std::string name = pl_tran[static_cast<size_t>(ntype - 1)];
    return ncis.is_zero() ? name : text::left(name, 7) + " (CIS)";
}

std::string pl_tran_type_short(int ntype) {
    return kind::known(ntype) ? pl_tran_short[static_cast<size_t>(ntype - 1)] : unknown_type_short;
}

Result<bool> pl_dispute_handler(const Book& c, std::string_view old_tcode, std::string_view new_tcode) {
    return frame::carry_dispute_item(c, "P", "pl_th", pl_th::by_code, old_tcode, new_tcode);
}

std::string pl_get_cheque_layout_file(const Book& c, std::string_view ctype) {
    const bool pdf = text::lower(text::trim(ctype)) == "pdf";
    const long long n =
        frame::read_setting(c, pdf ? data::ac_st::pl_cheque_layout_pdf : data::ac_st::pl_cheque_layout_print).to_int64();
    // The limit keeps the code within five digits; a longer one would make the count of leading
    // zeros below wrap round. Code 12 gives "PLC00012".
    if (n < 0 || n > 99999) return {};
    const std::string digits = std::to_string(n);
    const std::string path = c.company().app_layout_path + "PLC" + std::string(5 - digits.size(), '0') + digits;
    std::error_code ec;
    // The error code overload makes a folder that can not be read count as a missing layout
    // instead of throwing.
    return std::filesystem::is_regular_file(frame::layout::layout_file(path), ec) ? path : std::string();
}

std::string pl_account_details_form(bool basic, bool lfulldetails) {
    return basic && !lfulldetails ? "pl_account_details_basic" : "pl_account_details";
}

std::string pl_invoice_details_form(bool basic, bool lfulldetails, int screen_width, int form_width) {
    const std::string base = basic && !lfulldetails ? "pl_tran_invoice_basic" : "pl_tran_invoice";
    return base + (screen_width < form_width ? "_1" : "_2");
}

}  // namespace acc::purchase
