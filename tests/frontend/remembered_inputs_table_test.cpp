// The inputs that offer remembered entries, window by window, with the kind of entries
// each offers and whether they are kept per account: each window is made by the name the
// program registers it under, and the inputs it binds must be exactly those listed here,
// under these names (a renamed input, a changed kind or an input bound or unbound without
// this table following fails).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "frame/window/window.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/registry.h"
#include "purchase/windows/pl_windows.h"
#include "sales/windows/sl_windows.h"
#include "stock/windows/sc_windows.h"

namespace acc::frontend {
namespace {

using Key = frame::Window::KeyPart;
constexpr Key plain = Key::none;         // the kind's key alone
constexpr Key account = Key::after_key;  // the kind's key followed by the account's internal code
constexpr Key account_first = Key::before_key;

struct Wired {
    std::string window;
    std::string input;  // its path in the window
    int kind;           // the row of the user's autocomplete settings
    Key suffix;         // where the key takes the account that keeps the entries per account
};

// Both ledgers' money windows share one frame: the account code, and for the chosen
// account the payment type and currency.
std::vector<Wired> listed_inputs() {
    std::vector<Wired> wired = {
        {"pl_account_details_2", "txt_accno", 3, plain},
        {"pl_account_details_2", "txt_country", 8, plain},
        {"pl_account_details_2", "pgf.pg_financial.txt_pmcode", 12, plain},
        {"pl_account_details_2", "pgf.pg_financial.txt_curr", 9, plain},
        {"sl_tran_payment", "txt_accno", 2, plain},
        {"sl_tran_payment", "txt_ptype", 11, account},
        {"sl_tran_payment", "txt_curr", 17, account},
        {"sl_tran_bounced", "txt_accno", 2, plain},
        {"sl_tran_bounced", "txt_ptype", 11, account},
        {"sl_tran_bounced", "txt_curr", 17, account},
        {"sl_tran_refund", "txt_accno", 2, plain},
        {"sl_tran_refund", "txt_ptype", 11, account},
        {"sl_tran_refund", "txt_curr", 17, account},
        {"sl_tran_early_settlement_nt", "txt_accno", 2, plain},
        {"sl_tran_early_settlement_nt", "txt_curr", 17, account},
        {"pl_tran_payment", "txt_accno", 3, plain},
        {"pl_tran_payment", "txt_ptype", 12, account},
        {"pl_tran_payment", "txt_curr", 18, account},
        {"pl_tran_bounced", "txt_accno", 3, plain},
        {"pl_tran_bounced", "txt_ptype", 12, account},
        {"pl_tran_bounced", "txt_curr", 18, account},
        {"pl_tran_refund", "txt_accno", 3, plain},
        {"pl_tran_refund", "txt_ptype", 12, account},
        {"pl_tran_refund", "txt_curr", 18, account},
        {"pl_tran_early_settlement_nt", "txt_accno", 3, plain},
        {"pl_tran_early_settlement_nt", "txt_curr", 18, account},
        {"sl_tran_contra", "txt_accno", 2, plain},
        {"sl_tran_contra", "txt_other", 23, account},
        {"pl_tran_contra", "txt_accno", 3, plain},
        {"pl_tran_contra", "txt_other", 24, account},
        {"sl_tran_batch_payment", "txt_accno", 2, plain},
        {"sl_tran_batch_payment", "txt_ptype", 11, account},
        {"sl_tran_batch_payment", "txt_curr", 17, account},
        {"pl_tran_batch_payment", "txt_accno", 3, plain},
        {"pl_tran_batch_payment", "txt_ptype", 12, account},
        {"pl_tran_batch_payment", "txt_curr", 18, account},
        {"sc_discount_details_sales", "txt_code", 6, plain},
        {"sc_discount_details_purchase", "txt_code", 7, plain},
        {"nl_report_profit_loss", "Text3", 13, plain},
        {"nl_report_profit_loss", "Text5", 13, plain},
        {"nl_report_balance_sheet", "Text3", 13, plain},
        {"nl_report_balance_sheet", "Text7", 13, plain},
        {"nl_report_audit_trail", "Text7", 13, plain},
        {"nl_report_audit_trail", "Text10", 2, plain},
        {"nl_report_audit_trail", "Text11", 3, plain},
        {"sl_list_transactions_1", "txt_department", 13, plain},
        {"pl_list_transactions_1", "txt_department", 13, plain},
        {"pl_remittance_advice_pay", "txt_ptype", 12, plain},
        {"sc_supplier_part_details", "txt_supplier", 3, plain},
        {"sc_supplier_part_details", "txt_pdcode", 7, plain},
        {"sc_stock_kit_add_item", "txt_sku", 1, plain},
        {"sc_stock_associated_item", "txt_sku", 1, plain},
        {"sc_stock_superceed", "txt_sku", 1, plain},
        {"sc_stock_supercession_add", "txt_sku", 1, plain},
        {"sc_stock_alternative_add", "txt_sku", 1, plain},
        {"sc_quote_details", "txt_acode", 2, plain},
        {"sc_quote_details", "txt_sku", 1, plain},
        {"sc_reserve_details", "txt_acode", 2, plain},
        {"sc_reserve_details", "txt_sku", 1, plain},
        {"sl_delivery_details", "txt_country", 8, plain},
        {"sl_delivery_new", "txt_country", 8, plain},
        // The sales document: the account code, the short description, the details page's
        // department, representative and currency, and the costs page's purchase analysis
        // code and supplier, per customer.
        {"sl_tran_invoice_2", "Text1", 2, plain},
        {"sl_tran_invoice_2", "Page.Details.text5", 19, account},
        {"sl_tran_invoice_2", "Page.Details.text8", 10, account_first},
        {"sl_tran_invoice_2", "Page.Details.text10", 17, account},
        {"sl_tran_invoice_2", "Page.Costs.Text5", 21, account},
        {"sl_tran_invoice_2", "Page.Costs.Text3", 22, account},
        {"sc_stock_details_2", "Text1", 1, plain},
        {"sc_stock_details_2", "txt_bin1", 14, plain},
        {"sc_stock_details_2", "txt_bin2", 14, plain},
        {"sc_stock_details_2", "txt_bin3", 14, plain},
        {"sc_stock_details_2", "pgf.Details.pgf_details.Selling.txt_sdcode", 6, plain},
        {"sc_stock_details_2", "pgf.Details.pgf_details.Selling.txt_sacode", 4, plain},
        {"sc_stock_details_2", "pgf.Details.pgf_details.Purchasing.txt_pdcode", 7, plain},
        {"sc_stock_details_2", "pgf.Details.pgf_details.Purchasing.txt_pacode", 5, plain},
        {"sl_tran_invoice_2", "Page.Text.Text3", 30, account},
    };
    // The sales document's twelve rows: the description and the sales analysis code.
    for (int r = 1; r <= 12; ++r) {
        wired.push_back({"sl_tran_invoice_2", "Page.Text.d" + std::to_string(r), 15, account});
        wired.push_back({"sl_tran_invoice_2", "Page.Text.s" + std::to_string(r), 4, account});
    }
    return wired;
}

using Row = std::tuple<std::string, int, Key>;

TEST(RememberedInputs, EachWindowBindsTheInputsOfTheTableWithTheirKinds) {
    forms::Registry registry;
    sales::register_sales_windows(registry);
    purchase::register_purchase_windows(registry);
    stock::register_stock_windows(registry);
    nominal::register_nominal_windows(registry);
    std::map<std::string, std::set<Row>> listed;
    for (const Wired& w : listed_inputs()) listed[w.window].insert({w.input, w.kind, w.suffix});
    for (const auto& [name, rows] : listed) {
        SCOPED_TRACE(name);
        if (!registry.has(name)) {
            ADD_FAILURE() << "no window is registered as " << name;
            continue;
        }
        const std::unique_ptr<forms::Form> made = registry.create(name);
        auto* window = dynamic_cast<frame::Window*>(made.get());
        if (!window) {
            ADD_FAILURE() << name << " is no window of the frame";
            continue;
        }
        for (const auto& [input, kind, suffix] : rows) {
            const forms::Control* c = made->find(input);
            EXPECT_TRUE(c && c->kind() == forms::ControlKind::TextBox) << "no text box " << input;
        }
        std::set<Row> bound;
        for (const frame::Window::RememberedInput& r : window->remembered_inputs())
            bound.insert({r.box->path(), r.kind, r.account});
        EXPECT_EQ(bound, rows);
    }
}

}  // namespace
}  // namespace acc::frontend
