// Stock adjustments with their nominal legs: the reasons, the stock account, the value of
// a decrease by the valuation method, and the adjustment itself in one transaction.
#include "stock/sc_adjust.h"

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/report/report_format.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"

namespace acc::stock {

using namespace detail;

namespace {

namespace ac_cd = data::ac_cd;

constexpr const char* qty_mask = "999,999,999.99";
constexpr const char* cost_mask = "999,999,999,999.99";
// Keys in ac_cd are a type letter followed by the code padded to 8, so this letter both picks out
// the reasons in a scan and starts the key of a single one.
constexpr const char* reason_type = "K";

std::string trimmed_number(const Book& c, const Decimal& v, const char* mask) {
    return text::trim(frame::list_amount(c.formats, v, mask));
}

// An internal account code as stored (8, right-aligned); empty when blank.
std::string account_code(std::string_view stored) {
    // Every account code passes through here before it is compared or sought, so that codes from
    // different fields share one form: "1200" becomes four spaces and then "1200". A blank stays
    // an empty string and not eight spaces, because the callers test with empty() whether there is
    // an account at all.
    const std::string t = text::trim(text::left(stored, 8));
    return t.empty() ? std::string() : text::pad_left(t, 8);
}

// Whether an amount is wider than a number field of the table holds.
bool wider_than(const db::Cursor& t, std::string_view field, const Decimal& v) {
    // The value is measured as text at the field's own number of decimals, so the decimal point
    // and a minus sign use up width as well as the digits.
    const db::FieldDef& f = t.def().field(field);
    return static_cast<int>(v.with_scale(f.decimals).to_string().size()) > f.width;
}

}  // namespace

std::string no_stock_account_text(const frame::CompanyContext& co) {
    return "Unable to post this adjustment to the " + co.app_nl + " as no stock a/c has been defined in the " +
           co.app_sc + " Settings option.";
}

std::string reason_account_text(const frame::CompanyContext& co) {
    return "The " + co.app_nl + " account code was not valid for this 'Reason', please select another or correct.";
}

std::vector<AdjustReason> sc_adjust_reasons(const Book& c, size_t limit) {
    std::vector<AdjustReason> out;
    frame::TableVisit t(c, "ac_cd");
    t->set_order(ac_cd::by_type_code);
    t->scan(reason_type, [&](db::Cursor& r) {
        // Tested before the row is added, so a limit of 0 gives an empty list.
        if (out.size() >= limit) return false;
        out.push_back({r.text(ac_cd::cd_code), text::trim(r.text(ac_cd::cd_desc)), account_code(r.text(ac_cd::cd_ncode1))});
        return true;
    });
    return out;
}

std::optional<AdjustReason> sc_adjust_reason(const Book& c, std::string_view code) {
    // A code typed as " damage" is sought as "K" and "DAMAGE" padded to 8. A blank code is
    // answered at once and never reaches the table.
    const std::string wanted = text::upper(text::trim(code));
    if (wanted.empty()) return std::nullopt;
    frame::TableVisit t(c, "ac_cd");
    if (!seek_exact(*t, ac_cd::by_type_code, reason_type + text::pad_right(wanted, 8))) return std::nullopt;
    return AdjustReason{t->text(ac_cd::cd_code), text::trim(t->text(ac_cd::cd_desc)),
                        account_code(t->text(ac_cd::cd_ncode1))};
}

bool sc_account_exists(const Book& c, std::string_view ncode) {
    // The code may come in unaligned, as it is put into the stored form first. A blank one counts
    // as not in the chart.
    const std::string code = account_code(ncode);
    if (code.empty()) return false;
    frame::TableVisit ac(c, "nl_ac");
    return seek_exact(*ac, data::nl_ac::by_code, code);
}

std::string sc_adjust_stock_account(const Book& c, std::string_view cscode) {
    // Only the trimmed purchase analysis code is carried out of the block below, so the visit to
    // sc_st has ended before ac_cd is opened. An unknown item leaves it empty and falls through to
    // the company's setting.
    std::string pacode;
    {
        frame::TableVisit st(c, "sc_st");
        if (seek_exact(*st, sc_st::by_code, cscode)) pacode = text::trim(st->text(sc_st::st_pacode));
    }
    // An analysis code with no "R" record, or whose record has a blank account, is no error: the
    // setting at the end decides instead.
    if (!pacode.empty()) {
        frame::TableVisit t(c, "ac_cd");
        if (seek_exact(*t, ac_cd::by_type_code, "R" + text::pad_right(pacode, 8))) {
            const std::string acc = account_code(t->text(ac_cd::cd_ncode1));
            if (!acc.empty()) return acc;
        }
    }
    return account_code(setting_text(c, data::ac_st::sc_stock_account));
}

Costing sc_adjust_value(const Book& c, std::string_view cscode, const Decimal& qty_in) {
    // The sign is dropped, so a caller may pass the decrease either way round.
    const Decimal qty = qty_in.abs().round(2);
    Costing cost = costing_or_missing(sc_get_stock_cost(c, cscode, qty));
    frame::TableVisit st(c, "sc_st");
    // Without a stock record there is no total to hold the cost against, so the method's own
    // figure is returned as it is.
    if (!seek_exact(*st, sc_st::by_code, cscode)) return cost;
    const Decimal total = st->number(sc_st::st_tot_cst), in_stock = st->number(sc_st::st_qty_stk);
    // The stock account follows the item's total cost: a decrease takes at most what the
    // stock holds, and all of it when it takes the stock.
    if (qty >= in_stock || cost.cost > total) cost.cost = total;
    // A total already below zero would make the cost negative, and the caller, which negates it,
    // would then raise the stock account on a decrease.
    cost.cost = cost.cost < 0 ? Decimal(0) : cost.cost.round(2);
    return cost;
}

frame::Result<AdjustmentDone> sc_stock_adjust(const Book& c, const Adjustment& a) {
    using R = frame::Result<AdjustmentDone>;
    // Rounded before the tests, so 0.004 is refused as zero and does not become a movement of
    // nothing.
    const Decimal qty = a.quantity.round(2);
    if (a.opening && qty <= 0) return R::refused("Opening stock level must be larger than zero.");
    if (qty.is_zero()) return R::refused("The quantity to adjust by must not be zero.");
    if (a.assumed_cost < 0) return R::refused("The 'assumed cost' can not be less than zero.");
    // The value of an increase is divided by this figure further down, so zero must not get past
    // here.
    if (a.cost_per <= 0) return R::refused("The 'cost per' must be greater than zero.  (usually it's one)");
    if (a.date.blank()) return R::refused("The adjustment needs a date.");
    // A receipt keeps no larger cost price (it would be written at 0).
    if (a.assumed_cost > movement_cost_price_bound)
        return R::refused("The 'assumed cost' of " + trimmed_number(c, a.assumed_cost, frame::any_amount_mask) +
                          " is more than a stock movement's cost price can hold.");
    const std::optional<AdjustReason> reason = sc_adjust_reason(c, a.reason);
    if (!reason) return R::refused(no_reason_text);
    // Stock never moves without its legs: a reason without an account is refused.
    if (reason->account.empty()) return R::refused(reason_account_text(c.company()));

    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& stc = t.open("sc_st");
    db::Cursor& moc = t.open("sc_mo");
    if (!seek_exact(sfc, sc_sf::by_code, a.cscode)) return R::refused("No information on this stock item could be located?");
    const std::string sku = sfc.trimmed(sc_sf::sf_sku);
    if (!seek_exact(stc, sc_st::by_code, a.cscode)) return R::refused("Stock item details not found?");

    // Both accounts are checked before anything moves.
    if (!sc_account_exists(c, reason->account)) return R::refused(reason_account_text(c.company()));
    const std::string stock_account = sc_adjust_stock_account(c, a.cscode);
    if (!sc_account_exists(c, stock_account)) return R::refused(no_stock_account_text(c.company()));

    // The item is held before the group's transaction, which holds the database.
    frame::HeldRecords held(c);
    // Everything up to here was read without a lock. The lock comes before the posting group so
    // that a busy item is refused before the transaction starts.
    if (!held.lock(stc)) return R::refused(item_in_use_text(c, a.cscode));
    nominal::PostingGroup group(c);

    // Sought again now that the item is held: another session may have changed the stock between
    // the first read and the lock, and the free stock test must use the present figures.
    seek_exact(stc, sc_st::by_code, a.cscode);
    // Kept from before the movement, as the count's log line gives it as the expected quantity.
    const Decimal in_stock = stc.number(sc_st::st_qty_stk);
    // With 10 in stock and 3 reserved, a decrease of 7 passes and one of 8 is refused. An increase
    // skips the test.
    if (qty < 0 && -qty > in_stock - stc.number(sc_st::st_qty_res)) return R::refused(insufficient_stock_text);

    StockMove m;
    m.cscode = a.cscode;
    m.type = a.opening ? opening_balance : adjustment;
    // The movement carries no sign. Its direction comes from the choice between sc_put_stock and
    // sc_stock_out below.
    m.quantity = qty.abs();
    m.date = a.date;
    m.code = reason->code;
    Decimal value;
    if (qty > 0) {
        const Decimal list_cost = stc.number(sc_st::st_cost), list_per = stc.number(sc_st::st_cstper);
        // The trace starts from the item's list cost and gains an "S" when the typed cost or per
        // differs from it: a list cost of 12 per 1 with 15 typed gives "CS", and a list cost of 0
        // with 15 typed gives "CZS".
        m.trace = list_cost.is_zero() ? "CZ" : "C";
        if (a.assumed_cost != list_cost || a.cost_per != list_per) m.trace += "S";
        m.cost_price = a.assumed_cost;
        m.cost_per = a.cost_per;
        // 250 at 8.00 per 100 is worth 20.00.
        value = (qty * a.assumed_cost / a.cost_per).round(2);
    } else {
        // Worked out under the lock, so a figure shown to the user earlier is not relied on.
        const Costing cost = sc_adjust_value(c, a.cscode, m.quantity);
        m.trace = cost.trace;
        // Price and per are derived from the limited total and not taken from the costing, so that
        // the movement agrees with the value posted.
        std::tie(m.cost_price, m.cost_per) = price_for_total(cost.cost, m.quantity);
        value = -cost.cost;
    }
    // The value lands in the movement's cost, the item's total cost and both legs: none of
    // them may be too narrow for it.
    const Decimal total_after = (stc.number(sc_st::st_tot_cst) + value).round(2);
    // Must stay ahead of the movement, so that a refusal leaves nothing written. The movement's
    // cost is tested without its sign, the item's total with it.
    if (wider_than(moc, sc_mo::mo_cost, value.abs()) || wider_than(stc, sc_st::st_tot_cst, total_after) ||
        value.abs() > cost_bound)
        return R::refused("The value of this adjustment, " + trimmed_number(c, value, frame::any_amount_mask) +
                          ", is more than a stock movement's cost or the " + c.company().app_nl + " can hold.");
    const Result<std::string> moved = qty > 0 ? sc_put_stock(c, m) : sc_stock_out(c, m);
    if (!moved) return R::refused("The stock movement of this adjustment could not be written.");
    const std::string& mref = *moved;

    // The movement now exists and is found by the reference just returned. The name is cut to the
    // 30 characters kept for it.
    if (!a.auth_by.empty() && seek_exact(moc, sc_mo::by_mref, mref))
        moc.replace({{sc_mo::mo_auth_by, Value(text::left(a.auth_by, 30))}, {sc_mo::mo_auth_on, Value(a.auth_on)}});
    // The record is sought again so that the line is added to the log as it stands after the
    // movement.
    if (a.counted && seek_exact(stc, sc_st::by_code, a.cscode)) {
        const std::string line = "Stock counted on " + a.date.dtoc(c.date_format()) + ", expected: " +
                                 trimmed_number(c, in_stock, qty_mask) + "  adjustment made of " +
                                 trimmed_number(c, qty, qty_mask);
        stc.replace({{sc_st::st_lstake, Value(a.date)}, {sc_st::st_log, Value(frame::add_log(c, stc.text(sc_st::st_log), line))}});
    }

    AdjustmentDone done{mref, value, {}};
    // A movement worth nothing, such as an increase at an assumed cost of 0, stands without legs,
    // and the group code returned stays empty.
    if (!value.is_zero()) {
        const std::string desc = text::left("Adj: " + reason->desc + "  SKU: " + sku, 40);
        const std::string notes = "Quantity: " + trimmed_number(c, qty, qty_mask) + "\r\n" +
                                  "Assumed cost: " + trimmed_number(c, m.cost_price, cost_mask) + "\r\n" +
                                  "Cost per: " + trimmed_number(c, m.cost_per, qty_mask) + "\r\n" +
                                  "Actual total cost: " + trimmed_number(c, value, cost_mask) + "\r\n" +
                                  "Reason for adj: " + reason->desc + "\r\n";
        const std::string source = nominal::nl_sales_source(c.company()) == "SL " ? "STK" : "INV";
        const Decimal amount = value.abs();
        const bool raise = value > 0;
        // The two legs share source, date, text and reference and differ only in the account and
        // the side. An increase of 60.00 passes 60.00 and 0 for the stock account, then 0 and
        // 60.00 for the reason's; a decrease swaps them, so the pair always balances.
        group.post(stock_account, source, a.date, desc, "", mref, raise ? amount : Decimal(0), raise ? Decimal(0) : amount,
                   {.notes = notes});
        group.post(reason->account, source, a.date, desc, "", mref, raise ? Decimal(0) : amount, raise ? amount : Decimal(0),
                   {.notes = notes});
        done.group = group.code();
    }
    // The item's lock is let go first; the group's transaction still holds the database until the
    // commit. Success is reported only once the commit has gone through.
    held.release();
    if (const Result<bool> posted = group.commit(); !posted) return R::refused(posted.reason());
    return done;
}

}  // namespace acc::stock
