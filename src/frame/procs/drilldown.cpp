// Drill-down to the record behind a list row: one rule per table, the access digit
// of its area, and the window (or window pair) that shows the record.
#include "frame/procs/drilldown.h"

#include <string_view>
#include <vector>

#include "frame/session.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// Access areas of the rights string.
namespace area {
// These numbers are cast to company::Area as they stand, so each must equal the value of its area
// there. None of them is 0, which leaves 0 free to mean "no access check" in the diary rules.
inline constexpr int sales = 3, purchase = 4, nominal = 5, stock = 6, sales_orders = 7, purchase_orders = 8,
                     prospecting = 9, hr = 10, payroll = 11, till = 14;
}

const char* const not_authorized_tran = "You are not authorized to view details of this transaction.";
const char* const not_authorized_account = "You are not authorized to view details of this account.";
const char* const not_authorized_contact = "You are not authorized to view details of this contact.";
const char* const not_authorized_stock_item = "You are not authorized to view details of this stock item.";
const char* const not_authorized_stock_tran = "You are not authorized to view details of this stock transaction.";

// One drill-down from one row. The methods that open something return an empty text once the
// window has been asked for, and otherwise the text the caller is to show, so a refusal and a
// success travel back through run by the same return.
class Drill {
public:
    Drill(Ctx c, db::Cursor& row) : s_(c.app), r_(row) {}

    // Expects the table name in lower case, as show_transaction passes it, because the names are
    // compared letter by letter.
    std::string run(const std::string& table);

private:
    bool allowed(int area) const { return s_.rights().may_open(static_cast<company::Area>(area)); }
    // Codes go to the windows as text() gives them; trimmed() serves the comparisons with fixed
    // letters, where padding would spoil the match.
    std::string text(std::string_view field) const { return r_.text(field); }
    std::string trimmed(std::string_view field) const { return r_.trimmed(field); }
    // Type and status codes are read as whole numbers; a fraction is cut off, not rounded, so 2.9
    // would count as 2.
    int number(std::string_view field) const { return static_cast<int>(r_.number(field).trunc().to_int64()); }

    // The empty text returned means "opened", which lets callers write the opening and the return
    // as one statement. Parameters go by position: some windows take the code first, others an
    // empty text and then the code, and the compiler cannot tell a wrong slot.
    std::string window(std::string_view name, std::vector<Value> params) {
        s_.open(name, std::move(params));
        return {};
    }
    // Same contract as window(), but through doform, for the forms that exist in a narrow and a
    // wide layout.
    std::string layout(std::string_view name, std::vector<Value> params) {
        s_.doform(name, std::move(params));
        return {};
    }
    // The ledgers' record openers: the basic window for a basic user unless the full
    // one is asked for, each in its narrow or wide layout.
    std::string sl_invoice_details(const std::string& code, bool full = false) {
        // `full` overrides the basic user's window; sales_transaction sets it for the types that
        // are shown in the full window whatever the user's kind.
        return layout(s_.user.basic && !full ? "sl_tran_invoice_basic" : "sl_tran_invoice", {"", code});
    }
    std::string pl_invoice_details(const std::string& code) {
        return layout(s_.user.basic ? "pl_tran_invoice_basic" : "pl_tran_invoice", {"", code});
    }
    std::string sl_account_details(const std::string& code) {
        return layout(s_.user.basic ? "sl_account_details_basic" : "sl_account_details", {code});
    }
    std::string pl_account_details(const std::string& code) {
        return layout(s_.user.basic ? "pl_account_details_basic" : "pl_account_details", {code});
    }
    std::string so_order_details(const std::string& code) { return window("so_order_details", {code}); }
    std::string stock_item(const std::string& code) {
        if (s_.user.basic) return window("sc_stock_details_basic", {code});
        return layout("sc_stock_details", {code});
    }

    std::string sales_transaction();
    std::string purchase_transaction();
    std::string stock_document();
    std::string diary_entry();

    Session& s_;
    // Borrowed, and expected to stay on the row while its fields are read. The parameters are
    // built before a window is opened, and nothing is read from the row afterwards.
    db::Cursor& r_;
};

// Works in two stages: the rule gives the access area and the refusal text, then the chain of
// comparisons picks the window. A table added to the rules needs its own line in the chain as
// well, or it passes the access check and still ends in the unknown-row text.
std::string Drill::run(const std::string& t) {
    // Master records, orders, prospects, employees and the till: one access digit each.
    struct Simple {
        const char* table;
        int area;
        const char* refusal;
    };
    // Each table stands here once, so the order of the rows does not matter.
    static const Simple rules[] = {
        {"so_th", area::sales_orders, "You are not authorized to view details of this sales order."},
        {"so_da", area::sales_orders, "You are not authorized to view details of this sales order delivery address."},
        {"sp_pd", area::prospecting, "You are not authorized to view details of this sales prospect."},
        {"sp_ct", area::prospecting, not_authorized_contact},
        {"sp_da", area::prospecting,
         "You are not authorized to view details of this sales prospect alternative address."},
        {"sp_ld", area::prospecting, "You are not authorized to view details of this sales lead."},
        {"sp_th", area::prospecting, "You are not authorized to view details of this sales estimate."},
        {"po_th", area::purchase_orders, "You are not authorized to view details of this purchase order."},
        {"nl_th", area::nominal, not_authorized_tran},
        {"em_ps", area::payroll, "You are not authorized to view this payslip."},
        {"tf_rh", area::sales, "You are not authorized to view details of this receipt."},
        {"sl_ac", area::sales, not_authorized_account},
        {"sl_da", area::sales, "You are not authorized to view details of this delivery address."},
        {"sl_ct", area::sales, not_authorized_contact},
        {"pl_ac", area::purchase, not_authorized_account},
        {"pl_fa", area::purchase, "You are not authorized to view details of this factor."},
        {"pl_ct", area::purchase, not_authorized_contact},
        {"pl_ra", area::purchase, "You are not authorized to view details of this remittance advice."},
        {"nl_ac", area::nominal, not_authorized_account},
        {"sc_sf", area::stock, not_authorized_stock_item},
        {"sc_st", area::stock, not_authorized_stock_item},
        {"sc_dc", area::stock, "You are not authorized to view details of this stock discount."},
        {"em_ed", area::hr, "You are not authorized to view details of this employee."},
        {"sl_th", area::sales, not_authorized_tran},
        {"pl_th", area::purchase, not_authorized_tran},
    };
    for (const auto& rule : rules) {
        if (t != rule.table) continue;
        // The refusal comes before any window is opened, so the lines below, and the two ledger
        // methods they call, can take the access as given.
        if (!allowed(rule.area)) return rule.refusal;
        if (t == "so_th") return so_order_details(text("th_ocode"));
        if (t == "so_da") return window("so_order_delivery_address", {"", text("da_dcode")});
        if (t == "sp_pd") return window("sp_prospect_details", {text("pd_pcode")});
        if (t == "sp_ct") return window("sp_prospect_contact_details", {text("ct_ccode")});
        if (t == "sp_da") return window("sp_prospect_alt_address", {text("da_dcode")});
        if (t == "sp_ld") return window("sp_lead_details", {text("ld_lcode")});
        if (t == "sp_th")
            return window(trimmed("th_qtype") == "S" ? "sp_estimate_details" : "sp_estimate_multi_details",
                          {text("th_ecode")});
        if (t == "po_th") {
            // The order's status picks the form: 1 opens the creation form, whose parameter is the
            // code with "P" in front (code "123" goes as "P123"); 2 and 3 open the receiving form;
            // any other value, 0 included, opens the plain details.
            const int status = number("th_status");
            if (status == 1) return layout("po_order_create", {"P" + text("th_pcode")});
            if (status == 2 || status == 3) return layout("po_order_receive", {text("th_pcode")});
            return layout("po_order_details", {text("th_pcode")});
        }
        if (t == "nl_th") return window("nl_tran_details", {text("th_ntran")});
        if (t == "em_ps")
            return window("em_uk_pay_input_details",
                          {text("ps_id"), text("ps_payroll"), text("ps_year"), text("ps_period")});
        if (t == "tf_rh") return window("tf_receipt_details", {text("rh_receipt")});
        if (t == "sl_ac") return sl_account_details(text("ac_acode"));
        if (t == "sl_da") return window("sl_delivery_details", {"", text("da_dcode")});
        if (t == "sl_ct") return window("sl_contact_details", {"", text("ct_ccode")});
        if (t == "pl_ac") return pl_account_details(text("ac_acode"));
        // The key is the account code followed directly by the factor code. Neither is trimmed, so
        // any padding inside the account code keeps the factor code at its position.
        if (t == "pl_fa") return window("pl_factor_details", {"", text("fa_acode") + text("fa_fcode")});
        if (t == "pl_ct") return window("pl_contact_details", {"", text("ct_ccode")});
        if (t == "pl_ra") return layout("pl_remittance_advice", {text("ra_rcode")});
        if (t == "nl_ac") return layout("nl_account_details", {text("ac_ncode")});
        if (t == "sc_sf") return stock_item(text("sf_scode"));
        if (t == "sc_st") return stock_item(text("st_scode"));
        if (t == "sc_dc")
            return window(trimmed("dc_type") == "S" ? "sc_discount_details_sales" : "sc_discount_details_purchase",
                          {text("dc_dcode")});
        if (t == "em_ed") return window("em_employee_details", {text("ed_id")});
        if (t == "sl_th") return sales_transaction();
        if (t == "pl_th") return purchase_transaction();
    }
    // The tables from here on have no row in the rules because they need more than one fixed
    // check: the area can depend on the row's source or ledger, or a field must be filled.
    if (t == "sc_mh") return stock_document();
    if (t == "sc_mo") {
        if (!allowed(area::stock)) return "You are not authorized to view details of this stock item movement.";
        // mo_href only decides whether the movement can be shown; the window itself is given
        // mo_mref.
        if (!trimmed("mo_href").empty()) return window("sc_movement_details", {text("mo_mref")});
        return unknown_row_text(t);
    }
    if (t == "ac_dr") return diary_entry();
    if (t == "ac_dh") {
        const std::string ledger = trimmed("dh_ledger");
        // The dispute's ledger names the access needed. A ledger other than "S" or "P" is refused
        // for every user, with the same text.
        if ((ledger == "S" && allowed(area::sales)) || (ledger == "P" && allowed(area::purchase)))
            return window("app_dispute", {"", "", text("dh_dcode")});
        return "You are not authorized to view details of this dispute.";
    }
    return unknown_row_text(t);
}

// The order of the tests matters: the counter comes first because it takes over some of types 1
// and 3, then the types forced to the full window, then the remaining documents, and last the
// types with a window of their own.
std::string Drill::sales_transaction() {
    const int type = number("th_type");
    const std::string hist = trimmed("th_hist");
    const std::string code = text("th_tcode");
    // A sale saved at the parts counter goes back to the counter, unless the counter is
    // being opened on this very transaction now and has handed it back.
    if ((type == 1 || type == 3) && (hist == "W" || hist == "N") && number("th_source") == 2 &&
        s_.program.drill_counter != code) {
        // Puts the previous code back when the counter's opening returns or throws. With "A" being
        // opened and a drill-down to "B" inside it, the mark goes from "A" to "B" and back to "A",
        // so the outer opening keeps its protection.
        struct Opening {
            Session& s;
            std::string before;
            ~Opening() { s.program.drill_counter = before; }
        } opening{s_, s_.program.drill_counter};
        // Must be set before the counter is opened, since the hand-back arrives during that call,
        // and only after `opening` has copied the old value.
        s_.program.drill_counter = code;
        return layout("gw_part_sales_counter", {code});
    }
    // For a basic user, type 2 gets "sl_tran_invoice" while types 1 and 3 get
    // "sl_tran_invoice_basic" from the next line. Types 11 and 12 get the full window for
    // everyone.
    if ((type == 2 && s_.user.basic) || type == 11 || type == 12) return sl_invoice_details(code, true);
    if (type == 1 || type == 2 || type == 3) return sl_invoice_details(code);
    switch (type) {
    case 4: return window("sl_tran_payment", {"", code});
    case 5: return window("sl_tran_bounced", {"", code});
    case 6: return window("sl_tran_refund", {"", code});
    case 7: return window("sl_tran_adjustment", {"", code});
    case 8: return window("sl_tran_write_off", {"", code});
    case 9: return window("sl_tran_contra", {"", code});
    case 10:
        // Either setting alone is enough for the "_nt" window: the tax setting at 2, or the
        // company's no-tax flag.
        return window(s_.company().app_esd_sl_tax == 2 || s_.company().app_notax ? "sl_tran_early_settlement_nt"
                                                             : "sl_tran_early_settlement_wt",
                      {"", code});
    default: return "Unknown sales transaction type?";
    }
}

// Relies on run for the purchase access check. Unlike the sales side, types 11 and 12 are unknown
// here.
std::string Drill::purchase_transaction() {
    const int type = number("th_type");
    const std::string code = text("th_tcode");
    if (type >= 1 && type <= 3) {
        if (trimmed("th_input") == "Q") return window("pl_tran_invoice_quick", {"E", code});
        return pl_invoice_details(code);
    }
    static const char* const windows[] = {"pl_tran_payment",    "pl_tran_bounced",   "pl_tran_refund",
                                          "pl_tran_adjustment", "pl_tran_write_off", "pl_tran_contra"};
    // The range test guards the array index: type 4 reads entry 0 (payment) and type 9 entry 5
    // (contra). The names must stay in type order.
    if (type >= 4 && type <= 9) return window(windows[type - 4], {"", code});
    // Follows the purchase side's own two settings, so the sales and purchase windows can differ
    // within one company.
    if (type == 10)
        return window(s_.company().app_esd_pl_tax == 2 || s_.company().app_notax_pl ? "pl_tran_early_settlement_nt"
                                                                : "pl_tran_early_settlement_wt",
                      {"", code});
    return "Unknown purchase transaction type?";
}

std::string Drill::stock_document() {
    const std::string tcode = text("mh_tcode");
    // Blank means no document stands behind the movement, so the stock header itself is shown and
    // stock access is needed. With a code, only the access of the source area counts.
    if (text::trim(tcode).empty()) {
        if (!allowed(area::stock)) return not_authorized_stock_tran;
        return window("sc_movement_header", {text("mh_href")});
    }
    // A document posted from a ledger opens that ledger's record.
    const std::string source = trimmed("mh_source");
    // A source whose access is missing matches none of the later lines, so it ends in the same
    // refusal as an unknown source. The transaction's type is not looked at here: a basic user
    // gets the basic invoice window.
    if (source == "SL" && allowed(area::sales)) return sl_invoice_details(tcode);
    if (source == "PL" && allowed(area::purchase)) return pl_invoice_details(tcode);
    if (source == "PO" && allowed(area::purchase_orders)) return layout("po_order_details", {tcode});
    if (source == "SO" && allowed(area::sales_orders)) return so_order_details(tcode);
    if (source == "TF" && allowed(area::till)) return window("tf_receipt_details", {tcode});
    return not_authorized_stock_tran;
}

std::string Drill::diary_entry() {
    const std::string ledger = trimmed("dr_ledger");
    struct Rule {
        const char* ledger;
        int area;  // 0: every user
    };
    static const Rule rules[] = {{"S", area::sales}, {"P", area::purchase}, {"N", area::nominal}, {"E", area::hr},
                                 {"T", area::prospecting}, {"G", 0}, {"A", 0}};
    for (const auto& rule : rules) {
        if (ledger != rule.ledger) continue;
        // Leaves the loop for the refusal below, which a ledger not in the list also reaches.
        if (rule.area != 0 && !allowed(rule.area)) break;
        // Ledger "T" is passed with its subtype attached, so a dr_lgtype of "X" gives "TX"; the
        // other ledgers pass their single letter.
        const std::string passed = ledger == "T" ? "T" + trimmed("dr_lgtype") : ledger;
        return window("app_diary_details", {passed, "", text("dr_code")});
    }
    return "You are not authorized to view details of this diary entry.";
}

}  // namespace

std::string unknown_row_text(std::string_view table) {
    return "Unknown transaction/item type? (database: " + text::upper(table) + ")";
}

// Without a selected table the answer is the unknown-row text with an empty name. The alias, not
// the kind of record, decides the rule, and it is lowered to match the names in run.
std::string show_transaction(Ctx c) {
    db::Cursor* row = c.data.selected();
    if (!row) return unknown_row_text("");
    return Drill(c, *row).run(text::lower(row->alias()));
}

// Makes the same choice as Drill::stock_item, for callers that hold a code and no row; a change to
// one belongs in the other. The access digit is not consulted here.
void open_stock_item(Session& s, const std::string& scode) {
    if (s.user.basic)
        s.open("sc_stock_details_basic", {Value(scode)});
    else
        s.doform("sc_stock_details", {Value(scode)});
}

}  // namespace acc::frame
