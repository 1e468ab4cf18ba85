/*
 * Registers the purchase ledger's record lists, nearly all of them built by the list code shared
 * with the sales ledger. What differs between the ledgers is gathered in one LedgerSide value,
 * which the shared builders take as an argument. Three lists start from a shared definition and
 * then change its fields, filter, columns or captions. Registration only stores callbacks; a
 * definition is built when a callback is run with a session.
 */
#include "purchase/windows/pl_record_lists.h"

#include "data/tables_pl_po.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {

// Builds a new value on each call. It needs no session, because registration also calls it where
// there is none; the ledger's name and the account window are therefore lambdas that receive the
// session later.
sales::LedgerSide purchase_side() {
    sales::LedgerSide side;
    side.letter = 'P';
    side.accounts = "pl_ac";
    side.headers = "pl_th";
    side.accounts_by_name = data::pl_ac::by_name;
    side.accounts_by_code = data::pl_ac::by_code;
    side.accounts_by_number = data::pl_ac::by_number;
    side.headers_by_code = data::pl_th::by_code;
    side.headers_by_date = data::pl_th::by_date_type_ref;
    side.area = company::Area::purchase_ledger;
    side.account_title = "Supplier";
    side.picker = "find_supplier";
    side.ledger_name = [](frame::Session& s) { return s.company().app_pl; };
    side.open_account = [](frame::Session& s, const std::string& acode) { pl_account_details(s, Value(acode)); };
    return side;
}

namespace {

// The subcontractors: the suppliers whose invoices carry the construction-industry deduction.
frame::LedgerListDefinition cis_suppliers(frame::Session& s) {
    frame::LedgerListDefinition list_def = sales::accounts_list(s, purchase_side(), "CIS Subcontractors", "subcontractors");
    // The filter and the Rate column below read these two fields from the cursor, so they are
    // added to the list's own fields.
    list_def.fields.push_back("ac_cis");
    list_def.fields.push_back("ac_cisrate");
    // Only a trimmed "Y" passes; a blank or any other mark leaves the supplier out.
    list_def.take = [](frame::LedgerList&, db::Cursor& c) { return c.trimmed("ac_cis") == "Y"; };
    list_def.columns.push_back({"Rate", 6, true, [](frame::LedgerList&, db::Cursor& c) {
                                // Shown without decimals: a rate of 20 reads "20%".
                                return c.number("ac_cisrate").to_string(0) + "%";
                            }});
    return list_def;
}

// The invoices whose postponed import tax is not nil.
frame::LedgerListDefinition postponed_tax(frame::Session& s) {
    // Tests for zero, not for a positive amount, so negative postponed tax is listed as well.
    frame::LedgerListDefinition list_def = sales::transaction_list(s, purchase_side(), {"C", "H"}, [](db::Cursor& c) {
        return !c.number("th_postvat").is_zero();
    });
    list_def.fields.push_back("th_postvat");
    list_def.caption = "Postponed " + s.company().app_tax + " Transactions";
    list_def.noun = "transactions";
    list_def.columns.push_back({"Postponed", 12, true, [](frame::LedgerList& w, db::Cursor& c) {
                                return frame::cell_amount(w, c, "th_postvat");
                            }});
    return list_def;
}

// The transactions whose lines spread their value over account periods: those with
// accrual or prepayment postings (pl_ap).
frame::LedgerListDefinition accruals_prepayments(frame::Session& s) {
    // No row filter is passed here: that kind receives only the cursor, while this test needs the
    // session to reach a second table. It is set as `take` just below.
    frame::LedgerListDefinition list_def = sales::transaction_list(s, purchase_side(), {"C", "H"}, {});
    list_def.take = [](frame::LedgerList& w, db::Cursor& c) {
        const std::string hist = c.trimmed("th_hist");
        // Checked before the second table is touched, so other headers cost no search there.
        if (hist != "C" && hist != "H") return false;
        db::Cursor& ap = w.session().get("pl_ap");
        // The order must be set before the scan, which looks up the transaction code as the
        // leading part of this index.
        ap.set_order(data::pl_ap::by_tran_line);
        bool any = false;
        ap.scan(c.text("th_tcode"), [&any](db::Cursor&) {
            any = true;
            // One posting is enough, so the scan stops at the first. With none, `any` stays false
            // and the transaction is left out.
            return false;
        });
        return any;
    };
    list_def.caption = "Transactions with Accruals/Prepayments";
    list_def.noun = "transactions";
    return list_def;
}

}  // namespace

void register_pl_record_lists(forms::Registry& r) {
    const std::vector<std::string> headers = {"pl_ac", "pl_th"};
    sales::add_record_list(r, "pl_list_suppliers", {"pl_ac"}, [](frame::Session& s, const forms::Form&) {
        return sales::accounts_list(s, purchase_side(), "Suppliers", "suppliers");
    });
    sales::add_record_list(r, "pl_list_aged_invoices", headers, [](frame::Session& s, const forms::Form&) {
        return sales::aged_invoices_list(s, purchase_side());
    });
    sales::add_record_list(r, "pl_list_disputed_transactions", headers, [](frame::Session& s, const forms::Form&) {
        return sales::disputed_transactions_list(s, purchase_side());
    });
    sales::add_record_list(r, "app_dispute_list", {"ac_dh", "sl_ac", "pl_ac"},
                           [](frame::Session& s, const forms::Form& f) {
                               // The kind is tested before the text is read, so a parameter of
                               // another kind counts as not "P". "P" with blanks around it selects
                               // purchases; everything else, a small "p" included, shows the sales
                               // side.
                               const Value v = f.param(1);
                               const bool purchases = v.kind() == Value::Kind::Text && text::trim(v.text()) == "P";
                               return sales::disputes_list(s, purchases ? purchase_side() : sales::sales_side());
                           });
    sales::add_record_list(r, "pl_list_cis_suppliers", {"pl_ac"},
                           [](frame::Session& s, const forms::Form&) { return cis_suppliers(s); });
    // Both names open the same list; the callback does not depend on which one was used.
    for (const char* n : {"pl_list_cis_invoices_1", "pl_list_cis_invoices_2"})
        sales::add_record_list(r, n, headers, [](frame::Session& s, const forms::Form&) {
            return sales::cis_invoices_list(s, purchase_side());
        });
    sales::add_record_list(r, "pl_list_postponed_vat_trans", headers,
                           [](frame::Session& s, const forms::Form&) { return postponed_tax(s); });
    // Names pl_ap as well as the two usual tables, because this list's filter reads it for the
    // rows it tests.
    for (const char* n : {"pl_list_accrual_prepayments_1", "pl_list_accrual_prepayments_2"})
        sales::add_record_list(r, n, {"pl_ac", "pl_th", "pl_ap"},
                               [](frame::Session& s, const forms::Form&) { return accruals_prepayments(s); });
    sales::add_ledger_leads(r, "pl_account_search", "pl_locate_transaction", purchase_side());
}

}  // namespace acc::purchase
