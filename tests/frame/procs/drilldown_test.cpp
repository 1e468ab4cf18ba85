// Drill-down from a list row: which window (and parameters) each kind of row opens,
// the refusals by access digit, the unknown rows, and the parts counter handing a
// transaction back without coming round again.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "data/tables.h"
#include "frame/procs/drilldown.h"
#include "frame/startup/company_open.h"
#include "frame/window/window.h"
#include "support/frame_fixture.h"

namespace acc::frame::testing {
namespace {

using Fields = std::vector<std::pair<std::string, Value>>;

// Stands in for a list window: row() puts a record under the cursor of the selected table and
// drill() asks show_transaction to open it. The table's name and the current record are the only
// input, besides the user's rights and the company settings.
class DrillTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        declare_company_tables();
        data::declare_all_tables();
        ds = std::make_unique<db::DataSession>(app->environment());
    }
    void TearDown() override {
        // Windows are released first, then the data session, and last the session objects of the
        // base fixture that both depend on.
        app->release_all();
        ds.reset();
        FrameTest::TearDown();
    }
    // Puts a record into the table and makes it the selected table's current record.
    void row(const std::string& table, const Fields& fields) {
        // The table is created on first use only. Later calls append another record, so rows of
        // earlier cases stay in the table, often with the same code; the test relies on the newest
        // being the current one.
        if (!ds->is_open(table)) {
            create(table);
            ds->open(table);
        }
        db::Cursor& c = ds->select(table);
        std::vector<db::Assignment> values;
        for (const auto& [f, v] : fields) values.emplace_back(f, v);
        c.append(values);
    }
    std::string drill() { return show_transaction(Ctx{*app, *ds, "drill_test"}); }
    // Areas count from 1 and the profile string from 0, so area 3 is the character at index 2. The
    // digit "3" refuses an area, "0" gives full rights, and "2" still allows viewing.
    void deny(int area) { change_company(*app, [&](CompanyContext& c) { c.user_profile[static_cast<size_t>(area - 1)] = '3'; }); }

    std::unique_ptr<db::DataSession> ds;
};

// Two different codes let a case show which field was passed on: a factor opens with C1 followed
// by C2, and a swapped order would fail.
const std::string C1 = "      11";
const std::string C2 = "      22";

// One row of the table: the record to put under the cursor and the window expected from it. The
// parameters are compared as a whole, so their number and order count as well as their values.
struct OpenCase {
    const char* what;
    std::string table;
    Fields fields;
    std::function<void(Session&)> setting;  // empty: a full user, not basic
    std::string window;
    std::vector<Value> params;
};

TEST_F(DrillTest, EachKindOfRowOpensItsWindowWithTheRecordsCode) {
    auto basic = [](Session& s) { s.user.basic = true; };
    // Some tables need more than their name to pick a window. A purchase order opens for editing
    // at status 1, with "P" before its code, for receiving at 2 and 3, and as plain details at 0,
    // 4 and 5. An estimate goes by th_qtype, a discount by dc_type, and a stock document by
    // mh_source: SL, PL, PO, SO and TF lead to the document in mh_tcode, while SC shows the stock
    // document itself by mh_href.
    const std::vector<OpenCase> cases = {
        {"sales order", "so_th", {{"th_ocode", C1}}, {}, "so_order_details", {C1}},
        {"order delivery address", "so_da", {{"da_dcode", C1}}, {}, "so_order_delivery_address", {"", C1}},
        {"prospect", "sp_pd", {{"pd_pcode", C1}}, {}, "sp_prospect_details", {C1}},
        {"prospect contact", "sp_ct", {{"ct_ccode", C1}}, {}, "sp_prospect_contact_details", {C1}},
        {"prospect address", "sp_da", {{"da_dcode", C1}}, {}, "sp_prospect_alt_address", {C1}},
        {"lead", "sp_ld", {{"ld_lcode", C1}}, {}, "sp_lead_details", {C1}},
        {"single estimate", "sp_th", {{"th_ecode", C1}, {"th_qtype", "S"}}, {}, "sp_estimate_details", {C1}},
        {"multi estimate", "sp_th", {{"th_ecode", C1}, {"th_qtype", "M"}}, {}, "sp_estimate_multi_details", {C1}},
        {"order not yet on order", "po_th", {{"th_pcode", C1}, {"th_status", Decimal(1)}}, {}, "po_order_create_2",
         {"P" + C1}},
        {"order on order", "po_th", {{"th_pcode", C1}, {"th_status", Decimal(2)}}, {}, "po_order_receive_2", {C1}},
        {"order part received", "po_th", {{"th_pcode", C1}, {"th_status", Decimal(3)}}, {}, "po_order_receive_2",
         {C1}},
        {"order status 0", "po_th", {{"th_pcode", C1}, {"th_status", Decimal(0)}}, {}, "po_order_details_2", {C1}},
        {"order status 4", "po_th", {{"th_pcode", C1}, {"th_status", Decimal(4)}}, {}, "po_order_details_2", {C1}},
        {"order status 5", "po_th", {{"th_pcode", C1}, {"th_status", Decimal(5)}}, {}, "po_order_details_2", {C1}},
        {"nominal posting", "nl_th", {{"th_ntran", C1}}, {}, "nl_tran_details", {C1}},
        {"payslip", "em_ps", {{"ps_id", C1}, {"ps_payroll", C2}, {"ps_year", "2024"}, {"ps_period", " 3"}}, {},
         "em_uk_pay_input_details", {C1, C2, "2024", " 3"}},
        {"till receipt", "tf_rh", {{"rh_receipt", C1}}, {}, "tf_receipt_details", {C1}},
        {"customer", "sl_ac", {{"ac_acode", C1}}, {}, "sl_account_details_2", {C1}},
        {"customer, basic user", "sl_ac", {{"ac_acode", C1}}, basic, "sl_account_details_basic_2", {C1}},
        {"delivery address", "sl_da", {{"da_dcode", C1}}, {}, "sl_delivery_details", {"", C1}},
        {"customer contact", "sl_ct", {{"ct_ccode", C1}}, {}, "sl_contact_details", {"", C1}},
        {"supplier", "pl_ac", {{"ac_acode", C1}}, {}, "pl_account_details_2", {C1}},
        {"factor", "pl_fa", {{"fa_acode", C1}, {"fa_fcode", C2}}, {}, "pl_factor_details", {"", C1 + C2}},
        {"supplier contact", "pl_ct", {{"ct_ccode", C1}}, {}, "pl_contact_details", {"", C1}},
        {"remittance advice", "pl_ra", {{"ra_rcode", C1}}, {}, "pl_remittance_advice_2", {C1}},
        {"nominal account", "nl_ac", {{"ac_ncode", C1}}, {}, "nl_account_details_2", {C1}},
        {"stock item", "sc_sf", {{"sf_scode", C1}}, {}, "sc_stock_details_2", {C1}},
        {"stock item, basic user", "sc_sf", {{"sf_scode", C1}}, basic, "sc_stock_details_basic", {C1}},
        {"stock item data", "sc_st", {{"st_scode", C1}}, {}, "sc_stock_details_2", {C1}},
        {"sales discount", "sc_dc", {{"dc_type", "S"}, {"dc_dcode", C1}}, {}, "sc_discount_details_sales", {C1}},
        {"purchase discount", "sc_dc", {{"dc_type", "P"}, {"dc_dcode", C1}}, {}, "sc_discount_details_purchase",
         {C1}},
        {"employee", "em_ed", {{"ed_id", C1}}, {}, "em_employee_details", {C1}},
        // Stock documents and movements.
        {"stock document of a sale", "sc_mh", {{"mh_href", C2}, {"mh_tcode", C1}, {"mh_source", "SL"}}, {},
         "sl_tran_invoice_2", {"", C1}},
        {"stock document of a purchase", "sc_mh", {{"mh_href", C2}, {"mh_tcode", C1}, {"mh_source", "PL"}}, {},
         "pl_tran_invoice_2", {"", C1}},
        {"stock document of a purchase order", "sc_mh", {{"mh_href", C2}, {"mh_tcode", C1}, {"mh_source", "PO"}}, {},
         "po_order_details_2", {C1}},
        {"stock document of a sales order", "sc_mh", {{"mh_href", C2}, {"mh_tcode", C1}, {"mh_source", "SO"}}, {},
         "so_order_details", {C1}},
        {"stock document of a till receipt", "sc_mh", {{"mh_href", C2}, {"mh_tcode", C1}, {"mh_source", "TF"}}, {},
         "tf_receipt_details", {C1}},
        {"stock document of its own", "sc_mh", {{"mh_href", C2}, {"mh_source", "SC"}}, {}, "sc_movement_header",
         {C2}},
        {"stock movement", "sc_mo", {{"mo_mref", C1}, {"mo_href", C2}}, {}, "sc_movement_details", {C1}},
        // Diary entries and disputes.
        {"customer diary entry", "ac_dr", {{"dr_code", C1}, {"dr_ledger", "S"}}, {}, "app_diary_details",
         {"S", "", C1}},
        {"lead diary entry", "ac_dr", {{"dr_code", C1}, {"dr_ledger", "T"}, {"dr_lgtype", "L"}}, {},
         "app_diary_details", {"TL", "", C1}},
        {"system diary entry", "ac_dr", {{"dr_code", C1}, {"dr_ledger", "A"}}, {}, "app_diary_details",
         {"A", "", C1}},
        {"general diary entry, no rights at all", "ac_dr", {{"dr_code", C1}, {"dr_ledger", "G"}},
         [](Session& s) { change_company(s, [](CompanyContext& c) { c.user_profile = std::string(100, '3'); }); }, "app_diary_details", {"G", "", C1}},
        {"supplier dispute", "ac_dh", {{"dh_dcode", C1}, {"dh_ledger", "P"}}, {}, "app_dispute", {"", "", C1}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Rights and user level are put back before each case, and only then does the case apply
        // its own setting; otherwise one basic user would change the window of later cases.
        app->user.basic = false;
        change_company(*app, [&](CompanyContext& c) { c.user_profile = std::string(100, '0'); });
        if (k.setting) k.setting(*app);
        row(k.table, k.fields);
        // An empty result means a window was opened; any other text is the reason why not.
        EXPECT_EQ(drill(), "");
        ASSERT_NE(app->front(), nullptr);
        EXPECT_EQ(app->front()->name(), k.window);
        EXPECT_EQ(app->front()->params(), k.params);
        EXPECT_EQ(app->stack().size(), 1u);
        // The windows are released after each case, so the front window and the stack size of the
        // next case belong to that case alone.
        app->release_all();
    }
}

// Shared by the sales and the purchase test. The hist value is stored in th_hist for sales but in
// th_input for purchases, and source is used for sales only.
struct TranCase {
    const char* what;
    int type;
    std::string hist;
    int source;
    std::function<void(Session&)> setting;
    std::string window;  // empty: nothing opens
    std::vector<Value> params;
    std::string result;
};

TEST_F(DrillTest, SalesTransactionsByTypeStatusAndSource) {
    auto basic = [](Session& s) { s.user.basic = true; };
    // The parts counter takes a sale only if it came from source 2, is of type 1 or 3 and has
    // status W or N; a debit note or another source goes to the invoice window. A basic user gets
    // the basic window for type 1, but the full one for types 2 and 11. A type 10 discount opens
    // the window without tax when app_esd_sl_tax is 2 or app_notax is set, and the one with tax
    // otherwise.
    const std::vector<TranCase> cases = {
        {"saved counter sale", 1, "W", 2, {}, "gw_part_sales_counter_2", {C1}, ""},
        {"counter credit, status N", 3, "N", 2, {}, "gw_part_sales_counter_2", {C1}, ""},
        {"saved sale not from the counter", 1, "W", 1, {}, "sl_tran_invoice_2", {"", C1}, ""},
        {"counter debit note is no counter sale", 2, "W", 2, {}, "sl_tran_invoice_2", {"", C1}, ""},
        {"invoice, basic user", 1, "C", 1, basic, "sl_tran_invoice_basic_2", {"", C1}, ""},
        {"debit note, basic user: full window", 2, "C", 1, basic, "sl_tran_invoice_2", {"", C1}, ""},
        {"type 11, basic user: full window", 11, "C", 1, basic, "sl_tran_invoice_2", {"", C1}, ""},
        {"type 12", 12, "C", 1, {}, "sl_tran_invoice_2", {"", C1}, ""},
        {"payment", 4, "C", 1, {}, "sl_tran_payment", {"", C1}, ""},
        {"bounced", 5, "C", 1, {}, "sl_tran_bounced", {"", C1}, ""},
        {"refund", 6, "C", 1, {}, "sl_tran_refund", {"", C1}, ""},
        {"adjustment", 7, "C", 1, {}, "sl_tran_adjustment", {"", C1}, ""},
        {"write-off", 8, "C", 1, {}, "sl_tran_write_off", {"", C1}, ""},
        {"contra", 9, "C", 1, {}, "sl_tran_contra", {"", C1}, ""},
        {"discount with tax", 10, "C", 1, {}, "sl_tran_early_settlement_wt", {"", C1}, ""},
        {"discount posted without tax", 10, "C", 1, [](Session& s) { change_company(s, [&](CompanyContext& c) { c.app_esd_sl_tax = 2; }); },
         "sl_tran_early_settlement_nt", {"", C1}, ""},
        {"discount, ledger without tax", 10, "C", 1, [](Session& s) { change_company(s, [&](CompanyContext& c) { c.app_notax = true; }); },
         "sl_tran_early_settlement_nt", {"", C1}, ""},
        {"type 13", 13, "C", 1, {}, "", {}, "Unknown sales transaction type?"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        app->user.basic = false;
        // The two tax settings are reset here because the cases for type 10 change them in the
        // shared company data.
        change_company(*app, [&](CompanyContext& c) {
            c.app_esd_sl_tax = 0;
            c.app_notax = false;
        });
        if (k.setting) k.setting(*app);
        row("sl_th", {{"th_tcode", C1}, {"th_type", Decimal(k.type)}, {"th_hist", k.hist},
                      {"th_source", Decimal(k.source)}});
        // For an unknown type the text comes back and no window is opened, which the branch below
        // checks by the empty stack.
        EXPECT_EQ(drill(), k.result);
        if (k.window.empty()) {
            EXPECT_TRUE(app->stack().empty());
        } else {
            ASSERT_NE(app->front(), nullptr);
            EXPECT_EQ(app->front()->name(), k.window);
            EXPECT_EQ(app->front()->params(), k.params);
        }
        app->release_all();
    }
}

TEST_F(DrillTest, PurchaseTransactionsByTypeAndEntry) {
    // Purchases differ from sales in several ways: an entry marked Q opens the quick window with
    // "E" as first parameter, a basic user gets the basic window for a debit note too, and type 11
    // is unknown here though it is an invoice window for sales. The discount cases follow
    // app_esd_pl_tax and app_notax_pl, the purchase counterparts of the sales settings.
    const std::vector<TranCase> cases = {
        {"quick invoice", 1, "Q", 0, {}, "pl_tran_invoice_quick", {"E", C1}, ""},
        {"quick credit note", 3, "Q", 0, {}, "pl_tran_invoice_quick", {"E", C1}, ""},
        {"invoice", 1, "", 0, {}, "pl_tran_invoice_2", {"", C1}, ""},
        {"debit note, basic user", 2, "", 0, [](Session& s) { s.user.basic = true; }, "pl_tran_invoice_basic_2",
         {"", C1}, ""},
        {"payment", 4, "", 0, {}, "pl_tran_payment", {"", C1}, ""},
        {"bounced", 5, "", 0, {}, "pl_tran_bounced", {"", C1}, ""},
        {"refund", 6, "", 0, {}, "pl_tran_refund", {"", C1}, ""},
        {"adjustment", 7, "", 0, {}, "pl_tran_adjustment", {"", C1}, ""},
        {"write-off", 8, "", 0, {}, "pl_tran_write_off", {"", C1}, ""},
        {"contra", 9, "", 0, {}, "pl_tran_contra", {"", C1}, ""},
        {"discount with tax", 10, "", 0, {}, "pl_tran_early_settlement_wt", {"", C1}, ""},
        {"discount posted without tax", 10, "", 0, [](Session& s) { change_company(s, [&](CompanyContext& c) { c.app_esd_pl_tax = 2; }); },
         "pl_tran_early_settlement_nt", {"", C1}, ""},
        {"discount, ledger without tax", 10, "", 0, [](Session& s) { change_company(s, [&](CompanyContext& c) { c.app_notax_pl = true; }); },
         "pl_tran_early_settlement_nt", {"", C1}, ""},
        {"type 0", 0, "", 0, {}, "", {}, "Unknown purchase transaction type?"},
        {"type 11", 11, "", 0, {}, "", {}, "Unknown purchase transaction type?"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        app->user.basic = false;
        change_company(*app, [&](CompanyContext& c) {
            c.app_esd_pl_tax = 0;
            c.app_notax_pl = false;
        });
        if (k.setting) k.setting(*app);
        // Here th_input receives the hist value; the source number of the case is not stored.
        row("pl_th", {{"th_tcode", C1}, {"th_type", Decimal(k.type)}, {"th_input", k.hist}});
        EXPECT_EQ(drill(), k.result);
        if (k.window.empty()) {
            EXPECT_TRUE(app->stack().empty());
        } else {
            ASSERT_NE(app->front(), nullptr);
            EXPECT_EQ(app->front()->name(), k.window);
            EXPECT_EQ(app->front()->params(), k.params);
        }
        app->release_all();
    }
}

struct RefusalCase {
    const char* what;
    std::string table;
    Fields fields;
    int denied;  // area whose digit is "3"; 0: a full user
    std::string result;
};

TEST_F(DrillTest, RefusalsAndUnknownRowsOpenNothing) {
    // The refusal names the kind of record, and the area checked can depend on the way in: a till
    // receipt opened directly needs area 3, but reached through a stock document it needs area 14.
    // A stock document with an unknown source, or a diary entry or dispute of an unlisted ledger,
    // is refused even with full rights. A movement without mo_href counts as an unknown item, not
    // as a refusal.
    const std::vector<RefusalCase> cases = {
        {"sales invoice, sales denied", "sl_th", {{"th_tcode", C1}, {"th_type", Decimal(1)}}, 3,
         "You are not authorized to view details of this transaction."},
        {"purchase payment, purchases denied", "pl_th", {{"th_tcode", C1}, {"th_type", Decimal(4)}}, 4,
         "You are not authorized to view details of this transaction."},
        {"prospect, prospecting denied", "sp_pd", {{"pd_pcode", C1}}, 9,
         "You are not authorized to view details of this sales prospect."},
        {"sales order, orders denied", "so_th", {{"th_ocode", C1}}, 7,
         "You are not authorized to view details of this sales order."},
        {"purchase order, orders denied", "po_th", {{"th_pcode", C1}, {"th_status", Decimal(1)}}, 8,
         "You are not authorized to view details of this purchase order."},
        {"payslip, payroll denied", "em_ps", {{"ps_id", C1}}, 11, "You are not authorized to view this payslip."},
        {"till receipt, sales denied", "tf_rh", {{"rh_receipt", C1}}, 3,
         "You are not authorized to view details of this receipt."},
        {"factor, purchases denied", "pl_fa", {{"fa_fcode", C1}}, 4,
         "You are not authorized to view details of this factor."},
        {"stock item, stock denied", "sc_sf", {{"sf_scode", C1}}, 6,
         "You are not authorized to view details of this stock item."},
        {"employee, HR denied", "em_ed", {{"ed_id", C1}}, 10,
         "You are not authorized to view details of this employee."},
        {"stock document of a sale, sales denied", "sc_mh", {{"mh_tcode", C1}, {"mh_source", "SL"}}, 3,
         "You are not authorized to view details of this stock transaction."},
        {"stock document of a till receipt, till denied", "sc_mh", {{"mh_tcode", C1}, {"mh_source", "TF"}}, 14,
         "You are not authorized to view details of this stock transaction."},
        {"stock document from an unknown source, full rights", "sc_mh", {{"mh_tcode", C1}, {"mh_source", "XX"}}, 0,
         "You are not authorized to view details of this stock transaction."},
        {"own stock document, stock denied", "sc_mh", {{"mh_href", C1}}, 6,
         "You are not authorized to view details of this stock transaction."},
        {"stock movement, stock denied", "sc_mo", {{"mo_mref", C1}, {"mo_href", C2}}, 6,
         "You are not authorized to view details of this stock item movement."},
        {"stock movement without a document", "sc_mo", {{"mo_mref", C1}}, 0,
         "Unknown transaction/item type? (database: SC_MO)"},
        {"customer diary entry, sales denied", "ac_dr", {{"dr_code", C1}, {"dr_ledger", "S"}}, 3,
         "You are not authorized to view details of this diary entry."},
        {"prospect diary entry, prospecting denied", "ac_dr", {{"dr_code", C1}, {"dr_ledger", "T"}}, 9,
         "You are not authorized to view details of this diary entry."},
        {"diary entry of another ledger", "ac_dr", {{"dr_code", C1}, {"dr_ledger", "L"}}, 0,
         "You are not authorized to view details of this diary entry."},
        {"customer dispute, sales denied", "ac_dh", {{"dh_dcode", C1}, {"dh_ledger", "S"}}, 3,
         "You are not authorized to view details of this dispute."},
        {"dispute of no ledger", "ac_dh", {{"dh_dcode", C1}, {"dh_ledger", "X"}}, 0,
         "You are not authorized to view details of this dispute."},
        {"company settings", "ac_st", {}, 0, "Unknown transaction/item type? (database: AC_ST)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The profile goes back to full rights before one area is denied, so the refusal can only
        // come from that area.
        change_company(*app, [&](CompanyContext& c) { c.user_profile = std::string(100, '0'); });
        if (k.denied) deny(k.denied);
        row(k.table, k.fields);
        EXPECT_EQ(drill(), k.result);
        EXPECT_TRUE(app->stack().empty());
    }
    EXPECT_TRUE(ui.messages().empty());  // the caller shows the text, not the drill-down
}

TEST_F(DrillTest, ARefusedLedgerLeavesTheOtherAreasOpen) {
    deny(3);
    row("sl_th", {{"th_tcode", C1}, {"th_type", Decimal(1)}});
    EXPECT_EQ(drill(), "You are not authorized to view details of this transaction.");
    row("nl_th", {{"th_ntran", C2}});
    EXPECT_EQ(drill(), "");
    ASSERT_NE(app->front(), nullptr);
    EXPECT_EQ(app->front()->name(), "nl_tran_details");
    // A view-only digit ("2") still lets the record be seen.
    app->release_all();
    change_company(*app, [&](CompanyContext& c) { c.user_profile[2] = '2'; });
    // Adding the nominal posting selected nl_th, so the sales table is selected again; its cursor
    // still stands on the invoice refused above.
    ds->select("sl_th");
    EXPECT_EQ(drill(), "");
    EXPECT_EQ(app->front()->name(), "sl_tran_invoice_2");
}

TEST_F(DrillTest, TheWindowsThatAreNotBuiltOpenThePlaceholder) {
    row("nl_th", {{"th_ntran", C1}});
    drill();
    ASSERT_NE(app->front(), nullptr);
    // The label lbl_message is the mark of the placeholder, and the caption shows the name of the
    // window that was asked for.
    EXPECT_NE(app->front()->find("lbl_message"), nullptr);
    EXPECT_EQ(app->front()->caption(), "nl_tran_details");
}

// The parts counter as it treats a transaction: a saved sale ("W") stays; any other is
// handed back to the drill-down from inside its opening, and the counter closes.
int counter_opened = 0;
// Registered without the "_2" that show_transaction asks for; the request for
// gw_part_sales_counter_2 still reaches this class.
class fake_part_sales_counter : public Window {
public:
    fake_part_sales_counter() : Window("gw_part_sales_counter") {}
    bool Load() override {
        ++counter_opened;
        db::Cursor& th = session().open("sl_th");
        // Order 2 finds a transaction by its code, which arrives as the first parameter. The seek
        // also makes it the current record, and the nested show_transaction depends on that.
        th.set_order(2);
        if (!th.seek_exact(param(1).text())) return false;
        if (th.trimmed("th_hist") == "W") return true;
        // This runs while the outer drill-down is still waiting for the window to open. The nested
        // call must go on to the invoice window instead of choosing the counter again, and
        // returning false then gives up the counter.
        handed_back = show_transaction(ctx());
        return false;
    }
    // Static, because the test reads the result after the counter window that set it has closed.
    static inline std::string handed_back;
};

TEST_F(DrillTest, TheCounterHandsAnUnsavedSaleBackWithoutALoop) {
    registry.register_form_class<fake_part_sales_counter>("gw_part_sales_counter");
    counter_opened = 0;
    // The dash is a value show_transaction does not return here, so an empty string afterwards
    // proves that the nested call took place and succeeded.
    fake_part_sales_counter::handed_back = "-";
    row("sl_th", {{"th_tcode", C1}, {"th_type", Decimal(1)}, {"th_hist", "N"}, {"th_source", Decimal(2)}});
    EXPECT_EQ(drill(), "");
    // A single opening shows there was no loop: status N and source 2 lead to the counter, the
    // counter hands the sale back, and the second pass opens the invoice.
    EXPECT_EQ(counter_opened, 1);
    EXPECT_EQ(fake_part_sales_counter::handed_back, "");
    ASSERT_EQ(app->stack().size(), 1u);
    EXPECT_EQ(app->front()->name(), "sl_tran_invoice_2");
    EXPECT_EQ(app->front()->params(), (std::vector<Value>{"", C1}));
    // The marker is empty again after the hand-over. If it stayed set, it could affect the next
    // drill-down on a counter row.
    EXPECT_EQ(app->program.drill_counter, "");
    app->release_all();

    // The next drill-down on such a row goes to the counter again; a saved sale stays there.
    row("sl_th", {{"th_tcode", C2}, {"th_type", Decimal(3)}, {"th_hist", "W"}, {"th_source", Decimal(2)}});
    EXPECT_EQ(drill(), "");
    // The count rises from 1 to 2, so the earlier hand-over did not shut the counter out for good.
    // With status W its Load returns true and the window stays in front.
    EXPECT_EQ(counter_opened, 2);
    ASSERT_NE(app->front(), nullptr);
    EXPECT_EQ(app->front()->name(), "gw_part_sales_counter");
    EXPECT_EQ(app->program.drill_counter, "");
}

}  // namespace
}  // namespace acc::frame::testing
