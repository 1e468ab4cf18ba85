// Customer codes, turnover, disputes carried over, the aged-debt block, kind names, price
// bands, document layouts and the price a customer pays for a stock item.
#include "sales/sl_codes.h"

#include <array>

#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dispute_items.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"

namespace acc::sales {

namespace {

namespace sl_ac = data::sl_ac;
namespace sl_th = data::sl_th;
namespace sl_to = data::sl_to;
namespace sc_st = data::sc_st;
namespace sc_sp = data::sc_sp;

// Shared "no code" answer of the lookups below. It has the full width of a code, so a caller gets
// eight characters whether or not a record was found.
const std::string blank8(8, ' ');

// One field of `to` found by a key sought in `order` (a prefix, as typed); 8 blanks when
// none or the key is blank.
std::string lookup(const Book& c, const db::IndexOrder& order, std::string_view key, std::string_view field) {
    // A blank key has to stop here: the seek matches by prefix, and an empty prefix would fit the
    // first record of the index.
    if (text::trim(key).empty()) return blank8;
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(order);
    // Trailing blanks are cut so that a padded entry such as "AB      " still works as the prefix
    // "AB". Leading blanks stay part of the key.
    return ac->seek(text::rtrim(key)) ? ac->text(field) : blank8;
}

}  // namespace

std::string get_sl_accno(const Book& c, std::string_view cacode) {
    return lookup(c, sl_ac::by_code, cacode, sl_ac::ac_accno);
}

std::string get_sl_acode(const Book& c, std::string_view caccno) {
    return lookup(c, sl_ac::by_number, caccno, sl_ac::ac_acode);
}

std::string sl_acode_exact(const Book& c, std::string_view caccno) {
    const std::string code = text::upper(text::trim(caccno));
    // A text longer than a code cannot match, so it is answered without opening the table.
    if (code.empty() || text::length(code) > 8) return blank8;
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(sl_ac::by_number);
    return ac->seek_exact(code) ? ac->text(sl_ac::ac_acode) : blank8;
}

std::optional<CustomerName> sl_customer_name(const Book& c, std::string_view cacode) {
    if (text::trim(cacode).empty()) return std::nullopt;
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(sl_ac::by_code);
    // Padding to the full 8 characters makes this a whole-code match: "AB" does not find "AB1", as
    // it could through get_sl_accno.
    if (!ac->seek_exact(text::pad_right(cacode, 8))) return std::nullopt;
    return CustomerName{ac->text(sl_ac::ac_accno), ac->text(sl_ac::ac_name), ac->text(sl_ac::ac_srep)};
}

Decimal get_sl_ytd(const Book& c, std::string_view cacode, std::string_view cyear) {
    if (text::trim(cacode).empty()) return Decimal(0);
    frame::TableVisit to(c, "sl_to");
    to->set_order(sl_to::by_account_year);
    // The key is the code padded to 8 followed by the year padded to 4, as in "AB      2025".
    // Without the padding, a short code would pull the year out of its place in the key.
    return to->seek_exact(text::pad_right(cacode, 8) + text::pad_right(cyear, 4)) ? to->number(sl_to::to_value)
                                                                                 : Decimal(0);
}

Result<bool> sl_dispute_handler(const Book& c, std::string_view old_tcode, std::string_view new_tcode) {
    return frame::carry_dispute_item(c, "S", "sl_th", sl_th::by_code, old_tcode, new_tcode);
}

std::string get_sl_aged_debt_string(const Book& c, std::string_view cacode, Date app_date, int noption) {
    // Settled first, so that the tests further down need only tell 1, 2 and 3 apart.
    if (noption < 1 || noption > 3) noption = 1;
    // Bands: current, over 30, over 60, over 90, total.
    std::array<Decimal, 5> balance{}, overdue{};
    frame::TableVisit th(c, "sl_th");
    th->set_order(sl_th::by_account_history);
    // Only the four fields the bands need, read in one pass over the customer's range.
    const std::string key = text::pad_right(cacode, 8) + "C";
    // The same text serves as both ends of the range, which keeps the scan to this customer's
    // entries under "C". The callback reads its values by position, so the order of this field
    // list must match f[0] to f[3].
    th->scan_range_fields(key, key, {sl_th::th_ostdg, sl_th::th_tdate, sl_th::th_pdate, sl_th::th_dispute},
                          [&](int64_t, const std::vector<Value>& f) {
                              const Decimal ostdg = f[0].number();
                              // Age counts from the transaction date, not the due date. An entry
                              // dated after app_date has a negative age and falls in the first
                              // band.
                              const int age = app_date - f[1].date();
                              // Each limit belongs to the older band: 29 days gives band 0, 30
                              // gives 1, 60 gives 2 and 90 gives 3.
                              const size_t band = age < 30 ? 0 : age < 60 ? 1 : age < 90 ? 2 : 3;
                              balance[band] = (balance[band] + ostdg).round(2);
                              balance[4] = (balance[4] + ostdg).round(2);
                              const Date due = f[2].date();
                              // An item due on app_date itself is not yet overdue, and one with no
                              // due date or marked "Y" as disputed is left out too. All of these
                              // still count in balance. An overdue amount goes in the band of the
                              // transaction's age, not of the days past due.
                              if (!due.blank() && due < app_date && text::trim(text_of(f[3])) != "Y") {
                                  overdue[band] = (overdue[band] + ostdg).round(2);
                                  overdue[4] = (overdue[4] + ostdg).round(2);
                              }
                              // True keeps the scan going to the next entry.
                              return true;
                          });
    const auto amount = [&](const Decimal& v) { return frame::report_format(c.formats, Value(v), "999,999,999,999.99"); };
    const std::string crlf = "\r\n";
    static constexpr const char* labels[] = {"Current     ", "Over 30 days", "Over 60 days", "Over 90 days",
                                             "Total Ostdg "};
    std::string out;
    if (noption == 3) {
        // The test is on the net sum: 100 owed against a credit of 100 gives an empty text,
        // whatever the single items are.
        if (balance[4].is_zero()) return out;
        out = "Total Outstanding: " + amount(balance[4]) + crlf;
        // The overdue line appears only for a positive sum, so overdue credits that outweigh the
        // debts leave it out.
        if (overdue[4] > Decimal(0)) out += "Total Overdue:     " + amount(overdue[4]) + crlf;
        return out;
    }
    // The heading follows the columns below: 22 blanks and "Balances" make 30 characters, the 12
    // of a label plus the 18 of the amount picture. "Over Due" with its 10 blanks fills the next
    // 18. Changing a label or the picture means changing these counts.
    out = std::string(22, ' ') + "Balances" + (noption == 1 ? std::string(10, ' ') + "Over Due" : "") + crlf;
    for (size_t k = 0; k < 5; ++k)
        out += labels[k] + amount(balance[k]) + (noption == 1 ? amount(overdue[k]) : "") + crlf;
    return out;
}

std::string sl_tran_type(const std::vector<std::string>& sl_tran, int ntype, const Decimal& ncis) {
    if (ntype < 1 || ntype > 14) return "Unknown?     ";
    // Kind 1 is element 0. A list shorter than the kind gives an empty name instead of a read past
    // its end.
    const std::string name = static_cast<size_t>(ntype) <= sl_tran.size() ? sl_tran[ntype - 1] : std::string();
    return ncis.is_zero() ? name : text::left(name, 7) + " (CIS)";
}

bool sl_account_discount_ok(std::string_view ccode) {
    const std::string code = text::trim(ccode);
    if (code.empty()) return true;
    // The length is tested first, which makes the two index reads valid. Letters must be capitals:
    // "D3" passes, "d3" and "D6" do not.
    return code.size() == 2 && (code[0] == 'D' || code[0] == 'M') && code[1] >= '1' && code[1] <= '5';
}

std::string sl_account_select_default_layout(std::string_view report_layout, int report_output,
                                             std::string_view device, std::string_view ac_layouts,
                                             std::string_view ctype, std::string_view ctrantype) {
    if (!text::trim(report_layout).empty()) return std::string(report_layout);
    char out = 0;  // P report layout, F PDF, H HTML
    const std::string dev = text::trim(device);
    // A report_output of 0 means HTML whatever the device says; the device code is looked at only
    // for other values.
    if (report_output == 0) out = 'H';
    else if (dev == "VIEWT" || dev == "PRINT" || dev == "SELECT" || dev == "USER") out = 'P';
    else if (dev == "VIEWP" || dev == "EMAILP" || dev == "FILEP") out = 'F';
    else if (dev == "VIEWH" || dev == "EMAILH" || dev == "FILEH") out = 'H';
    if (!out) return std::string(report_layout);
    // Position of the output within a document's group of three 5-character slots.
    const int cls = out == 'P' ? 0 : out == 'F' ? 1 : 2;
    // The first slot of each document's three outputs (1-based positions of ac_layouts).
    int first = 0;
    const std::string type = text::trim(ctype);
    // Invoices and credits have separate groups; another kind letter leaves first at 0, so the
    // given layout is returned. "SLR" and "SLF" have a single slot each, for HTML only.
    if (type == "SLI") first = ctrantype == "I" ? 1 : ctrantype == "C" ? 16 : 0;
    else if (type == "SLS") first = 31;
    else if (type == "SLD") first = 46;
    else if (type == "SLA") first = 61;
    else if (type == "SLP") first = 76;
    else if (type == "SLE") first = 91;
    else if ((type == "SLR" || type == "SLF") && out == 'H') return text::pad_right(text::substr(ac_layouts, type == "SLR" ? 105 : 110, 5), 5);
    if (first == 0) return std::string(report_layout);
    // For a credit to PDF, first is 16 and cls is 1, so the offset is 15 + 5 = 20 and characters
    // 21 to 25 are taken.
    return text::pad_right(text::substr(ac_layouts, static_cast<size_t>(first - 1 + cls * 5), 5), 5);
}

std::string sl_account_details_form(bool basic, bool lfulldetails) {
    return basic && !lfulldetails ? "sl_account_details_basic" : "sl_account_details";
}

std::string sl_invoice_details_form(bool basic, bool lfulldetails, int screen_width, int form_width) {
    const std::string base = basic && !lfulldetails ? "sl_invoice_details_basic" : "sl_invoice_details";
    return base + (screen_width < form_width ? "_1" : "_2");
}

StockPriceData sl_get_stock_price_data(const Book& c, std::string_view acode, std::string_view scode,
                                       const Decimal& quantity) {
    StockPriceData r;
    // The sign is dropped, so a negative quantity is priced and costed like the same positive one.
    const Decimal qty = quantity < Decimal(0) ? -quantity : quantity;
    // Every exit goes through here, so text is filled even when the customer or item is not found.
    // Rounding touches only the text; the numeric fields keep their full precision.
    const auto finish = [&]() {
        const auto f = [&](const Decimal& v, int width, int decimals) {
            return text::pad_left(v.round(decimals).to_string(decimals), static_cast<size_t>(width));
        };
        r.text = f(r.price, 14, 4) + f(r.per, 12, 2) + f(r.discount1, 12, 2) + f(r.discount2, 12, 2) +
                 f(r.cost, 14, 4);
        return r;
    };
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("sl_ac");
    ac.set_order(sl_ac::by_code);
    if (text::trim(acode).empty() || !ac.seek_exact(acode)) return finish();
    db::Cursor& st = tables.open("sc_st");
    st.set_order(sc_st::by_code);
    if (text::trim(scode).empty() || !st.seek_exact(scode)) return finish();
    const Decimal retail = st.number(sc_st::st_retail);
    // A retail per of zero or less is taken as 1.
    r.per = st.number(sc_st::st_retper) > Decimal(0) ? st.number(sc_st::st_retper) : Decimal(1);
    const std::string band = ac.trimmed(sl_ac::ac_disc);

    db::Cursor& sp = tables.open("sc_sp");
    sp.set_order(sc_sp::by_account_item);
    // Both codes are joined as stored, with their padding, to form the key. A special price found
    // here takes precedence over the customer's band.
    if (sp.seek_exact(ac.text(sl_ac::ac_acode) + st.text(sc_st::st_scode))) {
        const Decimal value = sp.number(sc_sp::sp_value);
        switch (sp.integer(sc_sp::sp_type)) {
        // The value is a percentage off retail: 20 on a retail of 50 gives 40.
        case 2: r.price = retail * (Decimal(1) - value / 100); break;
        case 3: {
            const Decimal cst_per = stock::per_or_one(st.number(sc_st::st_cstper));
            // Cost plus a percentage: a cost of 30 for 10 units, a per of 1 and a value of 50 give
            // 30 / 10 * 1 * 1.5 = 4.50. A zero quantity skips the division and leaves the price
            // unset.
            if (!qty.is_zero()) {
                const stock::Costing cost = stock::costing_or_missing(stock::sc_get_stock_cost(c, st.text(sc_st::st_scode), qty));
                r.price = cost.cost / qty * cst_per * (Decimal(1) + value / 100);
            }
            // This price is stated per costing unit, so the retail per set earlier is replaced.
            r.per = cst_per;
            break;
        }
        default: r.price = value; break;  // 1: the fixed price
        }
    } else if (band.empty()) {
        r.price = retail;
    } else {
        const std::optional<stock::DiscountRecord> rec = stock::sc_discount_record(c, "S", st.text(sc_st::st_sdcode));
        std::string trace;
        const stock::BandPrice p = stock::sc_get_stock_price(c, st, rec, band, qty, trace);
        r.price = p.price, r.per = p.per, r.discount1 = p.percent, r.discount2 = p.break_percent;
    }
    // The price's discount off retail, when no percentage was given (none on a retail of 0).
    if (r.discount1.is_zero() && !retail.is_zero()) r.discount1 = (Decimal(1) - r.price / retail) * 100;
    // This is the cost of the whole quantity, not of one unit, and is worked out whichever way the
    // price was found.
    const stock::Costing cost = stock::costing_or_missing(stock::sc_get_stock_cost(c, st.text(sc_st::st_scode), qty));
    r.cost = cost.cost;
    r.trace = cost.trace;
    return finish();
}

}  // namespace acc::sales
