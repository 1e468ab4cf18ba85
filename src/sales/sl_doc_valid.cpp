/*
 * Checks what is typed into the cells of a sales document's line grid and carries it into the
 * document. Each cell validator first clears the results of the previous call, finds the document
 * line behind the grid row, and then either stores the value or refuses it by returning false.
 * Messages and pickers go through `user_`, while focus moves, replacement text and fresh totals
 * come back in `e_`. A description that names a stock item takes a longer path through
 * availability, attributes, price, cost and extra lines, and can be rolled back until the extra
 * lines go in. The line keys work mostly by replaying values through the same validators, so the
 * order of those calls matters.
 */
#include "sales/sl_doc_valid.h"

#include <algorithm>
#include <utility>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/procs/tax.h"
#include "frame/report/report_format.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"
#include "sales/sl_doc_costs.h"
#include "sales/sl_doc_lines_ops.h"
#include "sales/sl_standard_text.h"
#include "sales/sl_stock.h"
#include "stock/sc_proc.h"

namespace acc::sales {

namespace sl_ac = data::sl_ac;
namespace ac_cd = data::ac_cd;
namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sl_sd = data::sl_sd;
namespace ac_st = data::ac_st;

namespace {

// The negative limit has one digit fewer than the positive one, as the sign takes up a place.
const Decimal amount_high = Decimal::parse("999999999999");   // quantity x price each / per, at most
const Decimal amount_low = Decimal::parse("-99999999999");     // and at least
// What the line record's fields hold (td_qty N(13,2), td_each N(17,4)).
const Decimal qty_high = Decimal::parse("9999999999.99"), qty_low = Decimal::parse("-999999999.99");
// The field widths count the point and the sign: this value fills 17 places with 4 decimals, and
// -999999999.99 fills 13 just as 9999999999.99 does.
const Decimal each_high = Decimal::parse("999999999999.9999");

// Tells whether the customer's `taxxmpt` holds a tax code to use in place of the item's.
bool has_digits(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}
// A tax code's digits as the line holds them: the number right-aligned in 2 characters.
std::string tax_digits(std::string_view code) {
    const std::string t = text::trim(code);
    if (t.empty()) return "  ";
    const std::optional<Decimal> v = Decimal::try_parse(t);
    // "5" becomes " 5" and "17.0" becomes "17". Text that is not a number is kept as typed, so
    // that the lookup can refuse it.
    return text::pad_left(v ? v->trunc().to_string(0) : t, 2);
}
// Blank or non-numeric text gives -1, which the lookup in `valid_t` takes as no such code.
int tax_number(std::string_view code) {
    const std::optional<Decimal> v = Decimal::try_parse(text::trim(code));
    return v ? static_cast<int>(v->to_int64()) : -1;
}
Decimal per_of(const DocLine& l) { return stock::per_or_one(l.per); }
// The price is for `per` units: 250 at 12.00 per 100 come to 30.00.
Decimal line_amount(const Decimal& qty, const Decimal& each, const Decimal& per) {
    return (qty * each / stock::per_or_one(per)).round(2);
}
bool blank(std::string_view s) { return text::trim(s).empty(); }
// Cut or padded to 65 characters, the fixed width of a line's description.
std::string desc_of(std::string_view s) { return text::pad_right(text::left(s, 65), 65); }

}  // namespace

// The item a description was recognised as: its code record and, when it has one, its data.
struct LineEditor::Item {
    std::string scode, sku, desc;
    // False when the item has a code record in `sc_sf` but none in `sc_st`. The fields below then
    // keep their defaults, and `valid_d` treats the line as a plain one.
    bool has_data = false;
    std::string sell, control, unit, cncode, sacode, pacode, bins;
    std::array<std::string, 4> extra{};
    int ctype = 0;
    std::string taxcode;
    Decimal stk, res, weight, solvent, comm, retail, surcharge;
};

LineCustomer line_customer(const Book& c, std::string_view acode, const Document& d) {
    LineCustomer r;
    // Read before the blank check, because the representative comes from the document and doesn't
    // depend on a customer being chosen.
    r.parties = totals_parties(c, acode, d);
    if (blank(acode)) return r;
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(sl_ac::by_code);
    if (!ac->seek_exact(acode)) return r;
    // Kept untrimmed, since `recall_line` compares it with the untrimmed account field of a saved
    // line.
    r.acode = ac->text(sl_ac::ac_acode);
    r.taxxmpt = ac->trimmed(sl_ac::ac_taxxmpt);
    r.band = text::trim(ac->text(sl_ac::ac_disc));
    return r;
}

LineEditor::LineEditor(const Book& c, Document& d, const DocumentSettings& s, const LineCustomer& customer,
                       LineEntry& e, LineUser& user)
    : c_(c), d_(d), s_(s), customer_(customer), e_(e), user_(user) {}

std::string LineEditor::kind_word() const { return text::lower(text::trim(kind_caption(d_.tran_type))); }

void LineEditor::tell(std::string text, std::string title, LineIcon icon) {
    user_.tell(LineMessage{std::move(text), std::move(title), icon});
}

// A Yes clears `tax_edited` before the totals run, so the tax is worked out afresh and the
// question isn't put again. After a No the flag stays, and the next change that reaches here asks
// once more.
void LineEditor::run_totals() {
    if (d_.tax_edited) {
        const TaxQuestion q = tax_recalc_question(c_);
        if (user_.confirm({q.text, q.title, LineIcon::question})) d_.tax_edited = false;
    }
    e_.totals = totals(c_, d_, s_, customer_.parties);
}

// Empties what the last call left in `e_`, so the caller sees only the present one's results. A
// validator called from another method clears them too, so a focus move has to be set after such a
// call, not before it.
void LineEditor::start() {
    e_.move_focus.reset();
    e_.field_text.reset();
    e_.totals.reset();
}

// An empty cell past the limit passes, so the user can leave it. The message is given here;
// callers need only return.
bool LineEditor::beyond_limit(int line, bool has_value) {
    if (line <= max_document_lines || !has_value) return false;
    tell(line_limit_text, "Invalid input", LineIcon::exclamation);
    return true;
}

// ---- Sales analysis code.

bool LineEditor::complete_analysis(DocLine& l, std::string_view code) {
    // The key is the type letter followed by the code padded to 8, and the same table holds the
    // tax codes under "T". A code not found returns before the line is touched.
    frame::TableVisit cd(c_, "ac_cd");
    cd->set_order(ac_cd::by_type_code);
    if (!cd->seek_exact("S" + text::pad_right(code, 8))) return false;
    const std::string ncode = cd->text(ac_cd::cd_ncode1);
    user_.help("Sales analysis code details:\r\nDescription: " + cd->trimmed(ac_cd::cd_desc) + "\r\n" +
               c_.company().app_nl + " a/c: " + text::trim(nominal::get_nl_accno(c_, ncode)));
    l.sanal = text::pad_right(code, 8);
    // The code's default tax code fills only a blank, so one already on the line is kept.
    if (blank(l.taxcode)) l.taxcode = tax_digits(text::left(cd->text(ac_cd::cd_ncode5), 2));
    l.nominal = text::pad_right(ncode, 8);
    // `totals` takes the construction-industry deduction on lines marked "Y" here.
    l.cis = cd->number(ac_cd::cd_rate1) == Decimal(2) ? "Y" : "N";
    // The cost line carries its own copy of the analysis code, which has to follow the line's.
    if (const int k = find_cost_row(d_, l.ident)) cost_row(d_, k).sanal = l.sanal;
    return true;
}

bool LineEditor::valid_s(int row, std::string_view typed) {
    start();
    const int n = d_.line_of_row(row);
    DocLine& l = d_.line(n);
    const std::string code = text::upper(text::trim(typed));
    // While a search or cancel is under way the text is stored unchecked and without messages; a
    // read-only document is not written to at all.
    if (e_.read_only || e_.find_active || e_.over_cancel) {
        if (!e_.read_only) l.sanal = text::pad_right(code, 8);
        e_.find_active = false;
        return true;
    }
    if (beyond_limit(n, !code.empty())) return false;
    // Taken before the two fields below are cleared, so that a refusal can bring back the old
    // nominal code and `cis` along with the analysis code.
    const DocLine before = l;
    l.nominal = std::string(8, ' ');
    l.cis = " ";
    bool ok = true;
    if (!code.empty()) {
        if (!complete_analysis(l, code)) {
            user_.help("Sales analysis code not found?");
            tell("Sales analysis code not found?  ", "Invalid input", LineIcon::exclamation);
            ok = false;
        }
    } else if (!l.qty.is_zero() && !blank(l.desc)) {
        // A line with a quantity and a description must have an analysis code, so a blank opens
        // the picker, and leaving it empty-handed refuses the cell. Without them a blank is
        // accepted.
        const std::string picked = text::trim(user_.pick_sales_analysis());
        e_.field_text = picked;
        if (picked.empty()) {
            ok = false;
        } else if (!complete_analysis(l, picked)) {
            tell("Sales analysis details not found?  ", "Lookup failed", LineIcon::stop);
            ok = false;
        }
    } else {
        l.sanal = std::string(8, ' ');
    }
    // Restoring the line is enough: `complete_analysis` changes the cost line only when it
    // succeeds.
    if (!ok) l = before;
    e_.find_active = false;
    return ok;
}

// ---- Tax code.

bool LineEditor::valid_t(int row, std::string_view typed) {
    start();
    const int n = d_.line_of_row(row);
    DocLine& l = d_.line(n);
    if (e_.read_only || e_.find_active || e_.over_cancel) {
        if (!e_.read_only) l.taxcode = tax_digits(typed);
        e_.find_active = false;
        return true;
    }
    if (beyond_limit(n, !blank(typed))) return false;
    const frame::CompanyContext& co = c_.company();
    // Looks up the code and shows its description and rates as help. It writes nothing to the
    // line, so a refused code leaves the old one in place.
    const auto lookup = [&](const std::string& digits) {
        frame::TableVisit cd(c_, "ac_cd");
        cd->set_order(ac_cd::by_type_code);
        if (tax_number(digits) < 0 || !cd->seek_exact("T" + text::pad_right(digits, 8))) return false;
        // The levels in use: up to the last level with a name.
        int levels = 1;
        // Counts down to find the highest named level. With names on levels 1 and 3 only, the
        // result is 3 and the unnamed level 2 is shown as well.
        for (int k = 4; k >= 2; --k)
            if (!blank(co.app_tax_level[static_cast<size_t>(k - 1)])) {
                levels = k;
                break;
            }
        std::string h = co.app_tax + (levels >= 3 ? "  description: " : " description: ") + cd->trimmed(ac_cd::cd_desc);
        static constexpr std::string_view rates[] = {ac_cd::cd_rate1, ac_cd::cd_rate2, ac_cd::cd_rate3, ac_cd::cd_rate4};
        for (int k = 1; k <= levels; ++k)
            h += "  " + text::trim(co.app_tax_level[static_cast<size_t>(k - 1)]) + " rate: " +
                 text::trim(cd->number(rates[k - 1]).str(8, 4)) + "%";
        user_.help(h);
        return true;
    };
    bool ok = true;
    const std::string digits = tax_digits(typed);
    if (!blank(digits)) {
        if (lookup(digits)) {
            l.taxcode = digits;
        } else {
            user_.help(co.app_tax + " code not found?");
            tell(co.app_tax + " code not found?  ", "Invalid input", LineIcon::exclamation);
            ok = false;
        }
    } else if (!l.qty.is_zero() && !blank(l.desc)) {
        // As with the analysis code, a line in use can't be left without a tax code.
        const std::string picked = text::trim(user_.pick_tax_code());
        e_.field_text = picked;
        if (picked.empty()) {
            ok = false;
        } else if (lookup(tax_digits(picked))) {
            l.taxcode = tax_digits(picked);
        } else {
            tell(co.app_tax + " details not found?  ", "Lookup failed", LineIcon::stop);
            ok = false;
        }
    } else {
        l.taxcode = "  ";
    }
    // Also runs after a refusal, when the line still holds its former code.
    run_totals();
    e_.find_active = false;
    return ok;
}

// ---- Description.

bool LineEditor::valid_d(int row, std::string_view typed) {
    start();
    const int n = d_.line_of_row(row);
    DocLine& l = d_.line(n);
    if (e_.in_d_right_click || e_.read_only) {
        if (!e_.read_only) l.desc = desc_of(typed);
        return true;
    }
    if (beyond_limit(n, !blank(typed))) return false;
    // Taken before the description is overwritten, because `stock_line` hands it back to the line
    // if the item is refused.
    const DocLine before = l;
    l.desc = desc_of(typed);
    // Loops over the document stop at `invoice_top`, so a line below it would be left out of the
    // totals.
    if (n > d_.invoice_top && !blank(l.desc)) d_.invoice_top = n;

    // Recognition: a stock code (a supersession alias followed to its item), else a bar code.
    Item item;
    bool recognised = false;
    // An accepted item's description starts with its stock code padded to 20, so leaving the cell
    // unchanged recognises the same item again.
    const std::string code = text::upper(text::left(l.desc, 20));
    if (!blank(code)) {
        frame::Borrowed tables(c_);
        db::Cursor& sf = tables.open("sc_sf");
        sf.set_order(sc_sf::by_sku);
        if (sf.seek_exact(text::pad_right(code, 20))) {
            recognised = true;
            // An alias holds the internal code of the item that replaces it, so the search order
            // changes before the second seek. If that item is missing, the text is still tried as
            // a bar code.
            if (sf.trimmed(sc_sf::sf_status) == "S") {
                const std::string target = sf.text(sc_sf::sf_xcode);
                sf.set_order(sc_sf::by_code);
                recognised = sf.seek_exact(target);
            }
        }
        if (!recognised && stock::sc_bar_code(c_, code)) recognised = true;
        if (recognised) {
            // These are read from wherever `sc_sf` stands, so each way of recognising an item must
            // leave the table on that item's record.
            item.scode = sf.text(sc_sf::sf_scode);
            item.sku = sf.text(sc_sf::sf_sku);
            item.desc = sf.trimmed(sc_sf::sf_desc);
            // Reduced to the bare stock code, so that a line entered by alias or bar code compares
            // equal to others of the same item in the duplicate check.
            l.desc = desc_of(item.sku);
        }
        if (s_.check_for_duplicates) {
            const std::string mine = text::left(l.desc, 20);
            for (int k = 1; k <= d_.invoice_top; ++k) {
                const DocLine& o = d_.line(k);
                // Lines with status 1 were made by `copy_line`, or copied from by it, and are
                // repeated on purpose. The check only warns; the entry goes on.
                if (k == n || blank(o.desc) || o.line_status == 1) continue;
                if (text::left(o.desc, 20) == mine) {
                    tell("An item the same as this has already been entered into this " + kind_word(),
                         "Possible duplicate item?", LineIcon::question);
                    break;
                }
            }
        }
        if (recognised) {
            db::Cursor& st = tables.open("sc_st");
            st.set_order(sc_st::by_code);
            if (st.seek_exact(item.scode)) {
                item.has_data = true;
                item.sell = st.trimmed(sc_st::st_sell), item.control = st.trimmed(sc_st::st_control);
                item.stk = st.number(sc_st::st_qty_stk), item.res = st.number(sc_st::st_qty_res);
                item.weight = st.number(sc_st::st_weight), item.unit = st.text(sc_st::st_qty_unt);
                item.solvent = st.number(sc_st::st_solvent), item.comm = st.number(sc_st::st_comm);
                item.ctype = static_cast<int>(st.integer(sc_st::st_ctype));
                item.cncode = st.text(sc_st::st_cncode);
                item.bins = text::rtrim(text::pad_right(st.text(sc_st::st_bin1), 10) +
                                        text::pad_right(st.text(sc_st::st_bin2), 10) + st.text(sc_st::st_bin3));
                item.sacode = st.trimmed(sc_st::st_sacode), item.pacode = st.text(sc_st::st_pacode);
                item.retail = st.number(sc_st::st_retail);
                // Put into the two-character form the line holds, so it can be copied straight
                // across.
                item.taxcode = tax_digits(st.number(sc_st::st_taxcode).to_string(0));
                item.extra = {st.trimmed(sc_st::st_extra), st.trimmed(sc_st::st_extra2), st.trimmed(sc_st::st_extra3),
                              st.trimmed(sc_st::st_extra4)};
                item.surcharge = st.number(sc_st::st_surchg);
            }
        }
    }
    if (recognised && item.has_data) return stock_line(row, l, item, before);

    // Not a stock line.
    if (c_.company().app_istax && has_digits(customer_.taxxmpt) && !l.qty.is_zero() && blank(l.sanal))
        l.taxcode = tax_digits(customer_.taxxmpt);
    // Takes the stock side off a line: no stock code, a price for one unit, no weight and nothing
    // available.
    const auto plain = [&] {
        l.scode = std::string(8, ' ');
        l.per = Decimal(1);
        l.available = Decimal(0);
        l.weight = Decimal(0);
    };
    if (recognised) {
        // The item has a code but no stock data, so there is nothing to price or cost it by.
        plain();
    } else if (const int k = find_cost_row(d_, l.ident)) {
        // The text no longer names an item, yet the line still has a cost from the one it held
        // before. The user decides whether that cost goes on counting in the profit.
        const CostLine& cr = cost_row(d_, k);
        const bool keep = user_.confirm({"This was stock item " + text::trim(cr.sku) + " " + text::trim(cr.desc) +
                                             ", do you want to keep that item in the costs?   ",
                                         "Confirm", LineIcon::question});
        if (!keep) {
            remove_line_cost(d_, n);
            // An `ident` of 0 marks a line without a cost, on which `totals` pays profit
            // commission over the whole amount.
            l.ident = 0;
            plain();
        }
    }
    run_totals();
    return true;
}

// The quantity available: in stock less reserved, with what the document's other cost
// lines of the item have taken or given back since it was loaded; a quantity beyond it is
// refused, cut down or warned of as the settings say. False when the line goes back to
// what it was.
bool LineEditor::check_stock_available(DocLine& l, const Item& item, const DocLine& before) {
    const std::string_view kind = d_.tran_type;
    Decimal a = item.stk - item.res;
    for (int k = 1; k <= d_.costs_top; ++k) {
        const CostLine& cr = cost_row(d_, k);
        // With 10 in stock and 2 reserved there are 8. Another line stored with 3 and now holding
        // 5 has taken 2 more, which leaves 6. This line's own cost is left out, as its quantity is
        // what is being tested.
        if (cr.scode == item.scode && cr.ident != l.ident) a += cr.qty_stored - cr.qty;
    }
    // When a saved document is edited, the quantity this line was loaded with is given back for
    // the test. `l.available` is stored without it, because `valid_q` adds it again itself.
    const Decimal a_check = d_.tran_edit ? a + l.qty_loaded : a;
    l.available = a;
    const Decimal q = l.qty;
    const bool no_check_kind =
        kind == doc_kind::proforma || kind == doc_kind::estimate || kind == doc_kind::recurring;
    const int no_stock = no_check_kind ? 1 : s_.no_stock;
    const auto available_text = [&] { return text::trim(frame::report_format(c_.formats, Value(a_check), "999,999,999")); };
    // Proformas, estimates, recurring documents and negative quantities pass unchecked, but the
    // available figure has been stored by now.
    if (no_check_kind || q < Decimal(0)) return true;
    if (item.sell == "N") {
        tell("This stock item can not be sold.  ", "Item unavailable", LineIcon::stop);
        l = before;
        return false;
    }
    // Items not under stock control, and settings below 2, stop here.
    if (item.control == "N" || no_stock < 2) return true;
    // Setting 2 only warns and setting 3 enforces. For 10 wanted with 6 available, 2 keeps the 10
    // and 3 cuts it to 6; with nothing available, 3 refuses the item.
    if (no_stock == 2 && a_check < Decimal(0)) {
        tell("There is no stock available for this item.  ", "Item unavailable", LineIcon::stop);
    } else if (no_stock == 2 && q > a_check) {
        tell("There is not enough stock, only " + available_text() + " items are available.  ",
             "Insufficient stock", LineIcon::exclamation);
    } else if (no_stock == 3 && a_check <= Decimal(0)) {
        tell("There is no stock available for this item.  ", "Item unavailable", LineIcon::stop);
        l = before;
        // The description is blanked after the restore, so the refused item isn't left in the
        // cell. `field_text` is set to an empty text, which differs from the unset state `start`
        // leaves.
        l.desc = std::string(65, ' ');
        e_.field_text = std::string();
        return false;
    } else if (no_stock == 3 && q > a_check) {
        tell("There is not enough stock, only " + available_text() + " items are available.  Quantity on this " +
                 kind_word() + " has been adjusted to the maximum available.  ",
             "Insufficient stock", LineIcon::exclamation);
        // `stock_line` reads the quantity after this check, so the price and the cost are for the
        // reduced one.
        l.qty = a_check;
    }
    return true;
}

// The item's attributes, its description and its sales analysis code.
void LineEditor::take_item_attributes(DocLine& l, const Item& item) {
    // Runs for an unchanged item too, unlike the pricing, so the line picks up the item's current
    // data.
    l.weight = item.weight;
    l.controlled = text::pad_right(item.control, 1);
    l.unit = text::pad_right(item.unit, 8);
    l.solvent = item.solvent;
    l.comm = item.comm;
    l.ctype = item.ctype;
    l.cncode = text::pad_right(item.cncode, 10);
    l.bins = item.bins;
    // The stock code takes the first 20 characters, leaving 45 for the item's description.
    // `valid_d` depends on this layout to recognise the line again.
    l.desc = desc_of(text::pad_right(item.sku, 20) + item.desc);
    if (!item.sacode.empty()) {
        frame::TableVisit cd(c_, "ac_cd");
        cd->set_order(ac_cd::by_type_code);
        // An item's code that isn't on file leaves the line's analysis and nominal codes as they
        // were.
        if (cd->seek_exact("S" + text::pad_right(item.sacode, 8))) {
            l.sanal = text::pad_right(item.sacode, 8);
            l.nominal = cd->text(ac_cd::cd_ncode1);
        }
    }
}

// A new or changed item's price for the customer, its tax code, and the line's amount.
void LineEditor::price_new_item(DocLine& l, const Item& item, const StockPriceData& price, const Decimal& qty) {
    const frame::CompanyContext& co = c_.company();
    const int dp = s_.each_dec_places;
    Decimal each = price.price;
    Decimal retail = item.retail;
    l.per = price.per;
    l.mref = std::string(8, ' ');
    if (co.app_istax) {
        // A tax code in the customer's `taxxmpt` wins over the item's own.
        l.taxcode = has_digits(customer_.taxxmpt) ? tax_digits(customer_.taxxmpt) : item.taxcode;
        if (text::left(co.app_sc_taxinc, 1) == "Y" && text::left(customer_.band, 1) != "M") {
            // The stock price includes tax at the item's own rate, so that code takes it out, even
            // when the line is charged under the customer's. At 20 percent, 120.00 becomes 100.00.
            // Customers whose band starts with "M" keep the price as it comes.
            const int code = tax_number(item.taxcode);
            each = (each - frame::tax_calc_inc(co.app_tax_tables, each, code, dp).tax).round(dp);
            retail = (retail - frame::tax_calc_inc(co.app_tax_tables, retail, code, dp).tax).round(dp);
        }
    }
    l.retail = retail;
    l.each = each.round(dp);
    // The price is rounded in base currency, then converted and rounded again: 10.00 at 1.25
    // becomes 12.50. `retail` stays in base currency because `totals` applies the rate to it.
    if (d_.exchange_rate != Decimal(1)) l.each = (l.each * d_.exchange_rate).round(dp);
    l.amount = line_amount(qty, l.each, l.per);
}

// Its cost line, at the cost of the quantity the price came with; a line without a
// quantity yet holds the cost of one unit, for the quantity typed later. False when it
// could not be costed (the line goes back to what it was).
bool LineEditor::cost_item_line(int n, DocLine& l, const Item& item, const StockPriceData& price, const Decimal& qty,
                                const DocLine& before) {
    // The price data already carries the cost of the quantity asked for, so the second lookup is
    // needed only when that quantity is zero.
    const Result<stock::Costing> costing = qty.is_zero() ? stock::sc_get_stock_cost(c_, item.scode, Decimal(1))
                                                         : Result<stock::Costing>(stock::Costing{price.cost, price.trace});
    if (!costing) {
        tell(costing.reason(), "Invalid input", LineIcon::exclamation);
        l = before;
        return false;
    }
    const auto costed = cost_stock_line(
        c_, d_, s_, n, CostedItem{item.scode, item.sku, item.desc, item.pacode, item.sacode}, *costing);
    if (!costed) {
        tell(costed.reason(), "Invalid input", LineIcon::exclamation);
        // This undoes the attributes and price set just before. It can't take out inserted lines,
        // so the costing has to come ahead of `add_item_lines`.
        l = before;
        return false;
    }
    // A costing can succeed and still carry a warning, which is shown without refusing the line.
    if (const std::optional<CostWarning>& w = *costed)
        tell(w->text, w->title, w->question ? LineIcon::question : LineIcon::exclamation);
    return true;
}

// A new or changed item brings its extra description lines and its surcharge line,
// inserted below its row while there is room; returns how many.
int LineEditor::add_item_lines(int row, int n, const Item& item, const Decimal& qty) {
    const frame::CompanyContext& co = c_.company();
    const int dp = s_.each_dec_places;
    int added = 0;
    bool full = false;
    // Once an insertion fails `full` stays set, so the message appears once and the remaining
    // texts are passed over. Otherwise the caller gets the new line, `added` places below the
    // item's own.
    const auto add_line = [&]() -> DocLine* {
        if (full || !insert_line(d_, row + added + 1)) {
            if (!full) tell(no_room_text, "Invalid input", LineIcon::exclamation);
            full = true;
            return nullptr;
        }
        ++added;
        return &d_.line(n + added);
    };
    for (const std::string& x : item.extra)
        if (!x.empty())
            if (DocLine* xl = add_line()) xl->desc = desc_of(x);
    std::string sanal;
    int surcharge_tax = 0;
    if (!item.surcharge.is_zero()) {
        frame::TableVisit st(c_, "ac_st");
        sanal = text::left(frame::read_setting(*st, ac_st::sc_surcharge_analysis), 8);
        surcharge_tax = static_cast<int>(frame::read_setting(*st, ac_st::sc_surcharge_tax_code).to_int64());
    }
    // Without an analysis code in the settings no surcharge line is made, even if the item has a
    // surcharge.
    if (item.surcharge.is_zero() || blank(sanal)) return added;
    DocLine* sl = add_line();
    if (!sl) return added;
    frame::TableVisit cd(c_, "ac_cd");
    cd->set_order(ac_cd::by_type_code);
    if (cd->seek_exact("S" + text::pad_right(sanal, 8))) {
        sl->sanal = text::pad_right(sanal, 8);
        sl->nominal = cd->text(ac_cd::cd_ncode1);
    }
    sl->qty = qty;
    sl->desc = desc_of("Surcharge (" + text::trim(item.sku) + ")");
    if (co.app_istax)
        sl->taxcode = has_digits(customer_.taxxmpt) ? tax_digits(customer_.taxxmpt)
                                                    : tax_digits(std::to_string(surcharge_tax));
    // The surcharge is held in base currency and is converted here for the line.
    Decimal each = (item.surcharge * d_.exchange_rate).round(dp);
    if (co.app_istax && text::left(co.app_sc_taxinc, 1) == "Y")
        each = (each - frame::tax_calc_inc(co.app_tax_tables, each, tax_number(sl->taxcode), dp).tax).round(dp);
    sl->each = each;
    sl->amount = (each * qty).round(2);
    // Turned back into base currency, as `totals` multiplies it by the rate: 2.50 at 1.25 is
    // stored as 2.0000, so the surcharge doesn't show up as a line discount.
    sl->retail = Decimal::divide(each, d_.exchange_rate, 4);
    return added;
}

// After lines were added the focus goes to the quantity of the row below them, the grid
// scrolled when they run past its last row.
void LineEditor::focus_below_added(int row, int added) {
    if (added <= 0) return;
    // Row 10 with 3 lines added reaches row 13, so the grid scrolls by 13 - 11 = 2 and the focus
    // goes to its last row. Row 5 with 2 added needs no scroll and the focus goes to row 8.
    if (row + added > 11) {
        e_.focus_scroll = row + added - 11;
        e_.focus_field = {grid_rows, GridField::quantity};
    } else {
        e_.focus_scroll = 0;
        e_.focus_field = {row + added + 1, GridField::quantity};
    }
}

// The order matters: the availability check may cut the quantity, the price and cost are for what
// is left, and lines are inserted only once nothing can refuse the item any more.
bool LineEditor::stock_line(int row, DocLine& l, Item& item, const DocLine& before) {
    const int n = d_.line_of_row(row);
    if (!check_stock_available(l, item, before)) return false;
    const Decimal qty = l.qty;
    take_item_attributes(l, item);
    // The price for the customer, and the cost of the quantity.
    const StockPriceData price = sl_get_stock_price_data(c_, customer_.acode, item.scode, qty);
    // Passing over the same item again keeps a price the user has typed and doesn't insert its
    // extra lines a second time.
    const bool changed = text::trim(l.scode) != text::trim(item.scode);
    if (changed) price_new_item(l, item, price, qty);
    if (!cost_item_line(n, l, item, price, qty, before)) return false;
    const int added = changed ? add_item_lines(row, n, item, qty) : 0;
    focus_below_added(row, added);
    // This is the code the next `valid_d` compares with to tell a new item from the same one.
    d_.line(n).scode = text::pad_right(item.scode, 8);
    // Comes last so that the inserted lines are counted too.
    run_totals();
    return true;
}

// ---- The stock item picker of a row.

void LineEditor::focus_after_pick(int row) {
    // Goes to the first cell still to be filled, in the order analysis, tax, price, and otherwise
    // to the next row's quantity.
    const DocLine& l = d_.line(d_.line_of_row(row));
    if (blank(l.sanal)) e_.move_focus = GridCell{row, GridField::analysis};
    else if (blank(l.taxcode)) e_.move_focus = GridCell{row, GridField::tax};
    else if (l.each.is_zero()) e_.move_focus = GridCell{row, GridField::price};
    else if (row < grid_rows) e_.move_focus = GridCell{row + 1, GridField::quantity};
    else {
        // There is no row below the last one. The line is finished by validating its own price,
        // then the grid moves up by one, so the same row shows the next line. The focus is set
        // last because `valid_e` clears it.
        valid_e(grid_rows, l.each);
        scroll_invoice(d_, 1);
        e_.move_focus = GridCell{grid_rows, GridField::quantity};
    }
}

void LineEditor::find_sku(int row) {
    start();
    if (blank(customer_.acode)) return;
    const DocLine& l = d_.line(d_.line_of_row(row));
    // A read-only document only shows the item's details; nothing can be picked.
    if (e_.read_only) {
        if (blank(l.scode)) user_.help("No stock item details available.");
        else user_.open_stock_item(l.scode);
        return;
    }
    const std::optional<PickedItem> picked = user_.pick_stock_item();
    if (!picked || blank(picked->sku)) {
        e_.move_focus = GridCell{row, GridField::description};
        return;
    }
    // The picked code is handled as if it had been typed. The focus is settled afterwards, as
    // `valid_d` clears any earlier move.
    valid_d(row, text::trim(picked->sku));
    focus_after_pick(row);
}

// ---- Quantity and price each.

bool LineEditor::valid_q(int row, const Decimal& typed) {
    start();
    const int n = d_.line_of_row(row);
    DocLine& l = d_.line(n);
    // Rounded before the limits are tested, so the tests see the value that would be stored.
    const Decimal qty = typed.round(2);
    if (e_.read_only) return true;
    if (beyond_limit(n, !qty.is_zero())) return false;
    // A quantity can be within its own range and still fail here: 2,000,000 at 1,000,000 each is
    // over the limit.
    const Decimal value = qty * l.each / per_of(l);
    if (value > amount_high || qty > qty_high) {
        tell("Quantity is too large.  Quantity multiplied\r\nby price Each must be less than 1,000,000,000,000  ",
             "Invalid input", LineIcon::exclamation);
        return false;
    }
    if (value < amount_low || qty < qty_low) {
        tell("Quantity is too large.  Quantity multiplied\r\nby price Each must be greater than -100,000,000,000  ",
             "Invalid input", LineIcon::exclamation);
        return false;
    }
    const std::string_view kind = d_.tran_type;
    if ((kind == doc_kind::invoice || kind == doc_kind::credit_note || kind == doc_kind::debit_note ||
         kind == doc_kind::advice_note) &&
        l.controlled == "Y" && !blank(l.scode) && s_.no_stock >= 2) {
        // The available figure was stored without this line's loaded quantity, which is given back
        // here when a saved document is edited.
        const Decimal avail = d_.tran_edit ? l.available + l.qty_loaded : l.available;
        if (qty > avail) {
            tell(short_stock_text(c_.formats, l.desc, avail), "Insufficient stock", LineIcon::exclamation);
            // Setting 2 warns and accepts. Setting 3 refuses the quantity, where
            // `check_stock_available` would cut it down.
            if (s_.no_stock == 3) return false;
        }
    }
    // Raised only after the checks, so a refused quantity doesn't extend the document.
    if (n > d_.invoice_top && !qty.is_zero()) d_.invoice_top = n;
    // A reminder only: a positive quantity on a credit or debit note is still accepted.
    if ((kind == doc_kind::credit_note || kind == doc_kind::debit_note) && qty > Decimal(0))
        tell("You would normally enter a negative quantity?  Please check.  ", "Input query", LineIcon::question);
    l.qty = qty;
    // Works from the line's number, so the quantity must be stored first, and the totals must wait
    // for it because profit and commission read the cost.
    cost_quantity_changed(d_, n);
    l.amount = line_amount(qty, l.each, l.per);
    run_totals();
    return true;
}

bool LineEditor::valid_e(int row, const Decimal& typed) {
    start();
    const int n = d_.line_of_row(row);
    DocLine& l = d_.line(n);
    const Decimal each = typed.round(s_.each_dec_places);
    if (e_.read_only) return true;
    if (beyond_limit(n, !each.is_zero())) return false;
    // The same limits as in `valid_q`, tested from the other side with the quantity already on the
    // line.
    const Decimal value = l.qty * each / per_of(l);
    if (value > amount_high || each > each_high) {
        tell("Price Each is too large.  Quantity multiplied by price Each must be less than 1,000,000,000,000  ",
             "Invalid input", LineIcon::exclamation);
        return false;
    }
    if (value < amount_low) {
        tell("Price Each is too large.  Quantity multiplied by price Each must be greater than -100,000,000,000  ",
             "Invalid input", LineIcon::exclamation);
        return false;
    }
    // A price can't be below zero; the sign of a credit goes on the quantity.
    if (each < Decimal(0)) {
        tell(negative_price_text, "Invalid input", LineIcon::exclamation);
        return false;
    }
    l.each = each;
    // The check is given only the line number, so the price is stored before it. Its warning
    // doesn't refuse the price.
    if (const std::optional<CostWarning> w = cost_price_check(c_, d_, s_, n))
        tell(w->text, w->title, w->question ? LineIcon::question : LineIcon::exclamation);
    l.amount = line_amount(l.qty, each, l.per);
    run_totals();
    return true;
}

// ---- The line keys.

bool LineEditor::invoice_text(LineKey key, int row) {
    // True means the key was dealt with, even if a picker was cancelled; false leaves it to the
    // caller.
    start();
    if (e_.read_only || key == LineKey::other) return false;
    // Past the last line a document holds a key fills nothing: one message, not one per cell.
    if (beyond_limit(d_.line_of_row(row), true)) return true;
    switch (key) {
    case LineKey::f4: {
        const std::string scode = user_.search_stock();
        if (blank(scode)) return true;
        // The search returns an internal stock code, while `valid_d` recognises items by the code
        // users type, so it is translated first.
        const std::string sku = stock::get_sc_sku(c_, text::pad_right(scode, 8));
        if (blank(sku)) return true;
        valid_d(row, text::trim(sku));
        focus_after_pick(row);
        return true;
    }
    case LineKey::f5:
    case LineKey::ctrl_r:
        if (!blank(d_.line(d_.line_of_row(row)).desc)) copy_line(row);
        return true;
    case LineKey::f8:
    case LineKey::ctrl_f: find_sku(row); return true;
    case LineKey::f9: recall_line(row); return true;
    case LineKey::f12: standard_text(row); return true;
    case LineKey::other: return false;
    }
    return false;
}

void LineEditor::copy_line(int row) {
    // A copy of the last row would fall below the grid. After scrolling by one the source stands a
    // row higher and the copy takes the last row.
    if (row == grid_rows) {
        scroll_invoice(d_, 1);
        row = grid_rows - 1;
    }
    const int n = d_.line_of_row(row);
    if (!insert_line(d_, row + 1)) {
        tell(no_room_text, "Invalid input", LineIcon::exclamation);
        return;
    }
    // Both lines are marked before the values are replayed, so the duplicate check doesn't warn
    // about the pair.
    d_.line(n).line_status = 1;
    d_.line(n + 1).line_status = 1;
    const DocLine src = d_.line(n);
    const int to = row + 1;
    // The quantity goes first because `valid_d` prices and costs the item for it. Analysis, tax
    // and price follow because `valid_d` may set them from the item, and the source's own values
    // have to win.
    valid_q(to, src.qty);
    valid_d(to, src.desc);
    valid_s(to, src.sanal);
    valid_t(to, src.taxcode);
    valid_e(to, src.each);
    start();
}

void LineEditor::recall_line(int row) {
    const int64_t rec = user_.pick_saved_line(customer_.acode);
    if (rec <= 0) return;
    Decimal qty, ceach;
    std::string desc, sanal, taxcode, curr;
    {
        // The values are copied out so that this visit ends with the block, before the validators
        // look into tables of their own.
        frame::TableVisit sd(c_, "sl_sd");
        // The picked record must still exist, not be deleted, and belong to this document's
        // customer.
        if (!sd->go(rec) || sd->deleted() || sd->text(sl_sd::sd_acode) != customer_.acode) return;
        qty = sd->number(sl_sd::sd_qty), ceach = sd->number(sl_sd::sd_ceach);
        desc = sd->text(sl_sd::sd_desc), sanal = sd->trimmed(sl_sd::sd_sanal);
        taxcode = tax_digits(sd->number(sl_sd::sd_taxcode).to_string(0)), curr = sd->trimmed(sl_sd::sd_curr);
    }
    // Replayed in the same order as in `copy_line`, and for the same reason.
    valid_q(row, qty);
    valid_d(row, desc);
    valid_s(row, sanal);
    valid_t(row, taxcode);
    const DocLine& l = d_.line(d_.line_of_row(row));
    // A price saved in another currency isn't carried over; the line then keeps the one `valid_d`
    // gave it. A blank saved currency counts as matching.
    valid_e(row, curr.empty() || curr == text::trim(d_.curr) ? ceach : l.each);
    start();
    if (row < grid_rows) e_.move_focus = GridCell{row + 1, GridField::quantity};
}

void LineEditor::standard_text(int row) {
    const std::string text = user_.pick_standard_text();
    if (text.empty()) return;
    const std::vector<std::string> lines = standard_text_lines(text);
    const int n = d_.line_of_row(row);
    int written = 0;
    for (const std::string& t : lines) {
        // Text that would run past the last line a document can hold is dropped.
        if (n + written > max_document_lines) break;
        // Written over the descriptions in place, with no lines inserted and no search for a stock
        // item, so standard text can't turn into one.
        d_.line(n + written).desc = desc_of(t);
        ++written;
    }
    // The focus goes below the last text written, but only while that row is on the grid: row 10
    // with 2 lines gives row 12, while 3 lines leave the focus unset.
    if (row + written < 13) e_.move_focus = GridCell{row + written, GridField::quantity};
}

}  // namespace acc::sales
