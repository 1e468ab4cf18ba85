// The sales document window's Details page, used as a user would: the currency and its
// rate, the department, the sales representative and the sales order with their labels,
// help lines and messages; the early settlement rate, the purchase order reference by
// kind, the commission rule and calculator, the event log and dispute buttons, a save
// refused on a wrong detail, and the tax tables (their page, rows, totals and edits).
#include <gtest/gtest.h>

#include "frame/procs/remembered.h"
#include "frame/window/input_flags.h"
#include "data/tables_em.h"
#include "sales/sl_doc_details.h"
#include "sales/windows/sl_tran_invoice_comm.h"
#include "support/opened_window.h"
#include "support/sl_tran_invoice_fixture.h"

namespace acc::sales {
namespace {

using testing::InvoiceWindow;
using acc::testing::change_company;
using forms::Answer;

using acc::testing::OpenedWindow;

// The window's company with the currencies GBP (base) and EUR (1.25), the department
// NORTH, the representatives ANNE and OLD (who left), and the sales orders 123 of c1 and
// 124 of c2.
class DetailsPage : public InvoiceWindow {
protected:
    // Builds on the base company, whose tables must exist before records are added. The records
    // are chosen in pairs, one that passes and one that is questioned: a representative still
    // employed and one who left, an order of this customer and one of another.
    void SetUp() override {
        InvoiceWindow::SetUp();
        goods_and_tax_codes();
        for (const char* t : {"so_th"}) {
            create(t);
            ds->open(t);
        }
        // Opening any of these windows creates an OpenedWindow that is handed the list kept under
        // its name in "opened", so a test can check what it was called with. The lambda copies n,
        // a pointer to a string literal, so it stays valid after the loop ends.
        for (const char* n : {"sl_tran_invoice_comm", "app_view_string", "app_dispute", "em_employee_details",
                              "so_order_details", "sl_list_commission_tran"})
            registry.add(n, [this, n] { return std::make_unique<OpenedWindow>(opened[n], n); });
        db::Cursor& cd = ds->get("ac_cd");
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_desc", Value("Pound sterling")}});
        // cd_value is the rate the page takes, and cd_ncode1 holds the date as text: 20250301 is
        // shown as "Last Changed:  01/03/2025".
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("EUR")}, {"cd_desc", Value("Euro")},
                   {"cd_value", Value(Decimal::parse("1.25"))}, {"cd_ncode1", Value("20250301")}});
        cd.append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}, {"cd_desc", Value("Northern office")}});
        db::Cursor& ed = ds->get("em_ed");
        ed.append({{"ed_id", Value("       1")}, {"ed_ref", Value("ANNE")}, {"ed_fname", Value("Anne")},
                   {"ed_lname", Value("Baker")}});
        // The leaving date is what makes the page warn about OLD; the representative is still
        // accepted.
        ed.append({{"ed_id", Value("       2")}, {"ed_ref", Value("OLD")}, {"ed_fname", Value("Olive")},
                   {"ed_lname", Value("Dean")}, {"ed_edate", Value(d(2024, 12, 31))}});
        db::Cursor& so = ds->get("so_th");
        so.append({{"th_ocode", Value("     123")}, {"th_acode", Value(c1)}, {"th_desc", Value("Kitchen refit")}});
        // The windows under test are mostly opened for c1, so order 124 exists but is reported as
        // belonging to the wrong customer.
        so.append({{"th_ocode", Value("     124")}, {"th_acode", Value(c2)}, {"th_desc", Value("Office move")}});
    }
    // Prefixes the page path, so "text10" becomes "Page.Details.text10".
    forms::Control& field(sl_tran_invoice& w, const std::string& name) { return w["Page.Details." + name]; }
    std::string caption(sl_tran_invoice& w, const std::string& name) {
        return static_cast<forms::Label&>(field(w, name)).caption();
    }
    // A control without a back colour of its own counts as not marked; the colour is tested for
    // presence before it is read.
    static bool marked(const forms::Control& c) { return c.back_colour() && *c.back_colour() == frame::mandatory_colour; }
    // Any colour set on the tab counts as red, since only its presence is tested; a tab without
    // faults has none.
    static bool tab_red(sl_tran_invoice& w) { return w["Page.Details"].fore_colour().has_value(); }
    // Gives an empty string when no message has been shown, so a case can expect "no message"
    // simply as "".
    std::string last_message() { return ui.last_message() ? ui.last_message()->message.text : std::string(); }
    // Opens a new document for c1, an invoice unless another mode is given, and brings Details to
    // the front. It returns null if the window did not open, so callers assert on it first.
    sl_tran_invoice* details_of_new(const char* mode = "NI") {
        sl_tran_invoice* w = open(mode, c1);
        if (w) app->activate_page(w->pages(), "Details");
        return w;
    }
    // Keyed by window name, then by opening, then by argument: opened["app_dispute"][0][3] is the
    // fourth argument of the first opening. Looking up a name never opened adds an empty list, so
    // its size can be compared directly.
    std::map<std::string, std::vector<std::vector<Value>>> opened;
};

TEST_F(DetailsPage, TheCurrencySetsTheRateItsLabelAndTheMark) {
    // Only a valid foreign currency shows the rate box. A missing or unknown code is marked and
    // the document's rate goes to 1.
    struct Case {
        const char* code;
        const char* label;
        bool rate_shown, wrong;
        Decimal rate;
        const char* help;
    } cases[] = {
        {"GBP", "Pound sterling  (base currency)", false, false, Decimal(1), "Base currency selected."},
        {"eur", "Euro  (Exch.Rate 1.2500000)", true, false, Decimal::parse("1.25"),
         "Currency Desc: Euro\nExchange Rate: 1.2500000\nLast Changed:  01/03/2025"},
        {"", "Currency code required!", false, true, Decimal(1),
         "You must enter a valid currency code.  You can click the find button to select one."},
        {"XYZ", "Currency code not found?", false, true, Decimal(1), "Currency code not found?"},
    };
    sl_tran_invoice* w = details_of_new();
    ASSERT_NE(w, nullptr);
    // All cases run in one window, so order matters: after EUR has set 1.25, the empty code has to
    // bring the rate back to 1 and hide the box again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        app->set_value_as_user(field(*w, "text10"), Value(std::string(c.code)));
        EXPECT_EQ(caption(*w, "lbl_curr_name"), c.label);
        EXPECT_EQ(field(*w, "text12").visible(), c.rate_shown);
        EXPECT_EQ(marked(field(*w, "text10")), c.wrong);
        EXPECT_EQ(tab_red(*w), c.wrong) << "the Details tab shows a wrong detail";
        EXPECT_EQ(w->document().exchange_rate, c.rate);
        EXPECT_EQ(w->help_line(), c.help);
    }
    // A rate of 0 is not taken; a rate above 0 is.
    app->set_value_as_user(field(*w, "text10"), Value("EUR"));
    app->set_value_as_user(field(*w, "text12"), Value(Decimal(0)));
    EXPECT_TRUE(marked(field(*w, "text12")));
    // The refused 0 marks the box and the tab, but the document keeps the last good rate.
    EXPECT_EQ(w->document().exchange_rate, Decimal::parse("1.25"));
    EXPECT_TRUE(tab_red(*w));
    app->set_value_as_user(field(*w, "text12"), Value(Decimal(2)));
    EXPECT_FALSE(marked(field(*w, "text12")));
    EXPECT_EQ(w->document().exchange_rate, Decimal(2));
}

TEST_F(DetailsPage, DepartmentRepresentativeAndOrderShowWhatTheyFind) {
    // Each row types one value into one box. A null help means the help line is not compared, and
    // an empty message means none may appear. An unknown department is reported by label and help
    // line alone, while an unknown representative or order also raises a message.
    struct Case {
        const char* box;
        const char* typed;
        const char* label_name;
        const char* label;
        bool wrong;
        const char* help;
        const char* message;  // empty: none
    } cases[] = {
        {"text5", "north", "lbl_dept_name", "Northern office", false, "Dept: Northern office", ""},
        {"text5", "SOUTH", "lbl_dept_name", "[not found]", true, "Department code not found?", ""},
        {"text5", "", "lbl_dept_name", "", false, nullptr, ""},
        {"text8", "ANNE", "lbl_srep_name", "Anne Baker", false, "Our sales rep.: Anne Baker", ""},
        {"text8", "OLD", "lbl_srep_name", "Olive Dean", false, "Our sales rep.: Olive Dean\nLeft on : 31/12/2024",
         "Please be aware this sales representative left on 31/12/2024"},
        {"text8", "NOBODY", "lbl_srep_name", "[not found]", true, "Sales representative not found?",
         "Sales representative not found?  "},
        {"text3", "123", "lbl_order_desc", "Kitchen refit", false, "SOP: Sales Order/Job description: Kitchen refit",
         ""},
        {"text3", "124", "lbl_order_desc", "[wrong customer]", true, "SOP: Sales Order/Job is NOT for this customer?",
         "SOP: Sales Order/Job is NOT for this customer?  "},
        {"text3", "999", "lbl_order_desc", "[not found]", true, "SOP: Sales Order/Job not found?",
         "SOP: Sales Order/Job not found?  "},
    };
    sl_tran_invoice* w = details_of_new();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // The last message and the help line outlive a case, so both are cleared to keep one
        // case's text from satisfying the next.
        ui.clear_messages();
        w->set_help_line("");
        app->set_value_as_user(field(*w, c.box), Value(std::string(c.typed)));
        EXPECT_EQ(caption(*w, c.label_name), c.label);
        EXPECT_EQ(marked(field(*w, c.box)), c.wrong);
        EXPECT_EQ(tab_red(*w), c.wrong);
        if (c.help) {
            EXPECT_EQ(w->help_line(), c.help);
        }
        EXPECT_EQ(last_message(), c.message);
        // Each case ends mended, so the next starts clean.
        app->set_value_as_user(field(*w, c.box), Value(std::string()));
    }
    // The order typed "123" is kept right-aligned, the representative by its id.
    app->set_value_as_user(field(*w, "text3"), Value("123"));
    // Order codes are eight characters wide, so "123" gains five leading spaces and then matches
    // the th_ocode stored in the set-up.
    EXPECT_EQ(text_of(field(*w, "text3").value()), "     123");
    EXPECT_EQ(w->document().ocode, "     123");
    app->set_value_as_user(field(*w, "text8"), Value("ANNE"));
    // The box shows the reference ANNE but the document stores the ed_id, which is also what the
    // link passes to the employee window.
    EXPECT_EQ(w->document().srep_id, "       1");
    // The links open their records, the order right-aligned.
    app->click(field(*w, "lbl_srep_name"));
    app->click(field(*w, "lbl_order_desc"));
    ASSERT_EQ(opened["em_employee_details"].size(), 1u);
    EXPECT_EQ(text_of(opened["em_employee_details"][0][0]), "       1");
    ASSERT_EQ(opened["so_order_details"].size(), 1u);
    EXPECT_EQ(text_of(opened["so_order_details"][0][0]), "     123");
    // Without access to sales orders (position 7) the order link is dead.
    change_company(*app, [](frame::CompanyContext& co) { co.user_profile[6] = '3'; });
    app->click(field(*w, "lbl_order_desc"));
    // Still one opening, the one from before the right was taken away, so the second click did
    // nothing.
    EXPECT_EQ(opened["so_order_details"].size(), 1u);
}

TEST_F(DetailsPage, TheEarlySettlementRateAndThePurchaseOrderReference) {
    sl_tran_invoice* w = details_of_new();
    ASSERT_NE(w, nullptr);
    ui.clear_messages();
    app->set_value_as_user(field(*w, "text6"), Value(Decimal(-1)));
    EXPECT_EQ(last_message(), "Early settlement discount: can not have a negative discount.   ");
    EXPECT_TRUE(marked(field(*w, "text6")));
    // The focus is put elsewhere first. Finding it on text6 after the rate is typed shows that
    // redrawing the tax tables did not carry it away.
    app->set_focus(field(*w, "text9"));
    app->set_value_as_user(field(*w, "text6"), Value(Decimal(5)));
    EXPECT_FALSE(marked(field(*w, "text6")));
    EXPECT_EQ(w->document().eper, Decimal(5));
    EXPECT_EQ(w->focus(), &field(*w, "text6")) << "the tables are shown again without moving the focus";
    // Closes this window before w is reused for the next part, which needs a fresh document.
    w->Release();

    // A payment due date before the tax date is warned of and kept.
    w = details_of_new();
    ASSERT_NE(w, nullptr);
    ui.clear_messages();
    app->set_value_as_user(field(*w, "text7"), Value(d(2025, 3, 1)));
    EXPECT_EQ(last_message(), "The due date is BEFORE the invoice date/tax date.  Please check.  ");
    EXPECT_EQ(field(*w, "text7").value().date(), d(2025, 3, 1));
    // The early date is a matter for the user to judge, so the tab is not coloured as it would be
    // for a wrong detail.
    EXPECT_FALSE(tab_red(*w));
    w->Release();

    // The reference is required only on an invoice of a customer who asks for one.
    customer(c1).replace("ac_po_req", Value("Y"));
    // All four modes use the same customer, so only the kind of document can make the difference:
    // NI demands the reference and the other three do not.
    for (auto [mode, required] : {std::pair{"NI", true}, {"NC", false}, {"NP", false}, {"NE", false}}) {
        SCOPED_TRACE(mode);
        sl_tran_invoice* k = details_of_new(mode);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(marked(field(*k, "text4")), required);
        // The mark is checked in each mode, but typing is tried only where the box is open for it.
        // Filling the box clears the mark, and emptying it brings the mark back only where the
        // reference is required.
        if (!field(*k, "text4").read_only()) {
            app->set_value_as_user(field(*k, "text4"), Value("PO-77"));
            EXPECT_FALSE(marked(field(*k, "text4")));
            app->set_value_as_user(field(*k, "text4"), Value(std::string()));
            EXPECT_EQ(marked(field(*k, "text4")), required);
        }
        // A read-only input passes the focus along the chain to the first one open.
        app->set_focus(field(*k, "text2"));
        // On NC the focus is expected to end on text5, because text2 does not take input there; in
        // the other modes it stays on text2.
        EXPECT_EQ(k->focus()->name(), std::string(mode) == "NC" ? "text5" : "text2");
        k->Release();
    }
}

TEST_F(DetailsPage, TheCommissionFollowsItsEditBoxAndTheCalculator) {
    sl_tran_invoice* w = details_of_new();
    ASSERT_NE(w, nullptr);
    forms::Control& comm = field(*w, "text11");
    // Edit is clear on a new document, so the amount follows the calculation; ticking check1 opens
    // both the box and the calculator button.
    EXPECT_TRUE(comm.read_only()) << "calculated while Edit is clear";
    app->click(field(*w, "check1"));
    EXPECT_FALSE(comm.read_only());
    EXPECT_TRUE(field(*w, "cmd_comm_calc").enabled());
    // The calculator's answer replaces the amount; its cancel leaves it.
    Document& doc = w->document();
    // The value is in the document's currency and the cost already in the ledger's: 250 / 1.25 =
    // 200 net, and 200 - 50 = 150 profit. Dividing the cost as well would give 160.
    doc.value = Decimal(250), doc.exchange_rate = Decimal::parse("1.25"), doc.cost = Decimal(50);
    // Queued before the click, because the click opens the calculator and waits for its answer.
    ui.answer_modal("sl_tran_invoice_comm", Value(Decimal::parse("12.5")));
    app->click(field(*w, "cmd_comm_calc"));
    ASSERT_EQ(opened["sl_tran_invoice_comm"].size(), 1u);
    EXPECT_EQ(amount_of(opened["sl_tran_invoice_comm"][0][0]), Decimal(200)) << "net in ledger currency";
    EXPECT_EQ(amount_of(opened["sl_tran_invoice_comm"][0][1]), Decimal(150)) << "profit in ledger currency";
    EXPECT_EQ(amount_of(comm.value()), Decimal::parse("12.5"));
    // Cancelling comes back as a special number through the same return value as a real
    // commission, so the page has to recognise it and leave 12.5 in place.
    ui.answer_modal("sl_tran_invoice_comm", Value(Decimal(commission_cancelled)));
    app->click(field(*w, "cmd_comm_calc"));
    EXPECT_EQ(amount_of(comm.value()), Decimal::parse("12.5"));
    // A negative commission is marked but holds nothing back.
    app->set_value_as_user(comm, Value(Decimal(-3)));
    EXPECT_TRUE(marked(comm));
    // Unlike a wrong department or currency, the marked commission does not colour the tab.
    EXPECT_FALSE(tab_red(*w));
    // A view-only user cannot type it even with Edit ticked.
    w->Release();
    // The user's rights are changed while no window is open, so the next one is built under them.
    rights('2');
    w = details_of_new();
    ASSERT_NE(w, nullptr);
    app->click(field(*w, "check1"));
    EXPECT_TRUE(field(*w, "text11").read_only());
    EXPECT_FALSE(field(*w, "cmd_comm_calc").enabled());
}

TEST_F(DetailsPage, APostedInvoiceShowsItsLogAndItsDispute) {
    const std::string code = stored({});
    {
        // The log and the dispute fields are written into the stored header before the window
        // opens, so that it loads them with the document.
        db::Cursor& th = ds->get("sl_th");
        th.set_order(data::sl_th::by_code);
        ASSERT_TRUE(th.seek_exact(code));
        th.replace({{"th_log", Value("10/03/2025 Invoice posted")}, {"th_dispute", Value("Y")},
                    {"th_discode", Value("    D001")}});
    }
    sl_tran_invoice* w = open("", code);
    // An empty mode with a document code opens the stored document instead of starting a new one.
    ASSERT_NE(w, nullptr);
    app->activate_page(w->pages(), "Details");
    EXPECT_EQ(caption(*w, "Label37"), "Y");
    ASSERT_TRUE(field(*w, "cmd_dispute").enabled());
    // The log viewer is answered with an empty value, so viewing hands nothing back to the page.
    ui.answer_modal("app_view_string", Value());
    app->click(field(*w, "cmd_event_log"));
    ASSERT_EQ(opened["app_view_string"].size(), 1u);
    EXPECT_EQ(text_of(opened["app_view_string"][0][0]), "10/03/2025 Invoice posted");
    EXPECT_EQ(text_of(opened["app_view_string"][0][1]), "Transaction event log: INVOICE INV0042");
    app->click(field(*w, "cmd_dispute"));
    ASSERT_EQ(opened["app_dispute"].size(), 1u);
    EXPECT_EQ(text_of(opened["app_dispute"][0][2]), "    D001");
    // The fourth argument tells the dispute window that the lock is already held by its caller.
    EXPECT_TRUE(opened["app_dispute"][0][3].logical()) << "the window holds the document's lock";
    // A posted document's details are closed to typing even though the log and dispute buttons
    // still work.
    EXPECT_TRUE(field(*w, "text5").read_only());
}

TEST_F(DetailsPage, AWrongDetailRefusesTheSaveAndNamesIt) {
    sl_tran_invoice* w = details_of_new();
    ASSERT_NE(w, nullptr);
    Document& doc = w->document();
    // The line is complete, with description, sales code, tax code and amounts, so the department
    // is left as the one reason to refuse the save.
    doc.line(1).qty = Decimal(1), doc.line(1).each = Decimal(10), doc.line(1).amount = Decimal(10);
    doc.line(1).desc = "Widget", doc.line(1).sanal = "GOODS", doc.line(1).taxcode = " 1";
    doc.value = Decimal(10);
    app->set_value_as_user(field(*w, "text5"), Value("SOUTH"));
    // The button is already off, so tran_save is called directly below to show that saving checks
    // the details itself and does not rely on the button.
    EXPECT_FALSE((*w)["Page.Text.cmd_save"].enabled());
    const int before = headers();
    ui.clear_messages();
    EXPECT_FALSE(w->tran_save("S"));
    EXPECT_EQ(last_message(), "Can not save, the department on the Details page is not valid.  ");
    // The refusal comes before anything is written: the number of stored headers is unchanged.
    EXPECT_EQ(headers(), before);
}

// The department, representative and currency offer what was typed for the customer
// before: kept as each found code is left, offered on the next document of the same
// customer and not to another; codes not found and values the window put in are not kept.
TEST_F(DetailsPage, DepartmentRepresentativeAndCurrencyOfferWhatWasTypedForTheCustomer) {
    for (const char* t : {"ac_au", "nl_ac", "sc_mc"}) create(t);
    // Entry 1 switches remembering on for a kind and entry 2 gives its key. Kind 17, the currency,
    // is left without a key of its own, and its entries are looked up under "K17" at the end.
    for (int kind : {10, 17, 19}) app->user.autocomp(kind, 1) = Value(1);
    app->user.autocomp(10, 2) = Value("REP");
    app->user.autocomp(19, 2) = Value("DEPT");
    auto box = [this](sl_tran_invoice& w, const char* name) -> forms::TextBox& {
        return static_cast<forms::TextBox&>(field(w, name));
    };
    // The suggestions are read only after the focus has entered the box, since they are offered on
    // entry.
    auto offered = [&](sl_tran_invoice& w, const char* name) {
        app->set_focus(box(w, name));
        return box(w, name).suggestions();
    };
    using Entries = std::vector<std::string>;
    sl_tran_invoice* w = details_of_new();
    ASSERT_NE(w, nullptr);
    // Nothing has been typed for this customer yet, so all three boxes start without suggestions.
    for (const char* name : {"text5", "text8", "text10"}) EXPECT_EQ(offered(*w, name), Entries{}) << name;
    // Codes not found are left first, then mended.
    const std::pair<const char*, const char*> typed[] = {
        {"text5", "SOUTH"}, {"text10", "XYZ"}, {"text5", "north"}, {"text8", "ANNE"}, {"text10", "EUR"}};
    // Remembering happens as a box is left, so after each value the focus moves on to text6.
    // Leaving SOUTH and XYZ this way shows that codes not found are passed over, and "north" is
    // later offered in capitals.
    for (const auto& [name, code] : typed) {
        app->set_value_as_user(field(*w, name), Value(code));
        app->set_focus(field(*w, "text6"));
    }
    // A line keyed in, and the document saved.
    app->activate_page(w->pages(), "Text");
    const std::pair<const char*, Value> line[] = {{"q1", Value(Decimal(1))}, {"d1", Value("Widget")},
                                                  {"s1", Value("GOODS")},   {"t1", Value("1")},
                                                  {"e1", Value(Decimal(10))}};
    // The cells are filled from quantity to price, and the focus then leaves the grid for Text3,
    // so the last cell is left as well before Save is clicked.
    for (const auto& [cell, v] : line) app->set_value_as_user((*w)["Page.Text." + std::string(cell)], v);
    app->set_focus((*w)["Page.Text.Text3"]);
    const int before = headers();
    ui.expect_message("Save invoice to customer account to work on later?  ", Answer::Yes);
    app->click((*w)["Page.Text.cmd_save"]);
    EXPECT_EQ(headers(), before + 1);
    {
        // Reads the header back through a separate session, to confirm that the mended codes and
        // not the refused ones were stored.
        db::DataSession s(app->environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(data::sl_th::by_code);
        ASSERT_TRUE(th.seek_exact(w->document().tcode));
        EXPECT_EQ(th.trimmed(data::sl_th::th_dept), "NORTH");
        EXPECT_EQ(th.trimmed(data::sl_th::th_curr), "EUR");
    }
    // The first window is closed before the next document is opened, so what is offered there has
    // to come from the remembered entries.
    w->Release();

    // The next document of the customer offers them.
    w = details_of_new();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(offered(*w, "text5"), Entries{"NORTH"});
    // Matching ignores case: "n" finds NORTH, as "e" finds EUR below.
    EXPECT_EQ(box(*w, "text5").suggested("n"), Entries{"NORTH"});
    EXPECT_EQ(offered(*w, "text8"), Entries{"ANNE"});
    EXPECT_EQ(offered(*w, "text10"), Entries{"EUR"});
    // Picking one types it: it is checked as typed.
    app->set_value_as_user(field(*w, "text10"), Value(box(*w, "text10").suggested("e").at(0)));
    // The rate of 1.25 shows that the picked code went through the same currency check as a typed
    // one.
    EXPECT_EQ(w->document().exchange_rate, Decimal::parse("1.25"));
    w->Release();
    // Kept per customer: the department under its key and the customer's code, the
    // representative under the code and then its key.
    const std::string acode = text::trim(c1);
    EXPECT_EQ(frame::remembered_entries(app->book(*ds), "DEPT" + acode), Entries{"NORTH"});
    EXPECT_EQ(frame::remembered_entries(app->book(*ds), acode + "REP"), Entries{"ANNE"});
    // The second customer shares the user and the settings, so empty suggestions show that entries
    // are kept apart by customer.
    w = open("NI", c2);
    ASSERT_NE(w, nullptr);
    app->activate_page(w->pages(), "Details");
    for (const char* name : {"text5", "text8", "text10"}) EXPECT_EQ(offered(*w, name), Entries{}) << name;
    // Passing through the currency the window put in (the base currency) keeps nothing.
    app->set_focus(field(*w, "text6"));
    EXPECT_EQ(frame::remembered_entries(app->book(*ds), "K17" + text::trim(c2)), Entries{});
}

// The representative's picker lists the sales representatives; its choice is checked as
// if typed. The commission calculator hands back a percentage of the net value or profit.
TEST_F(DetailsPage, TheRepresentativePickerAndTheCommissionCalculator) {
    db::Cursor& ed = ds->get("em_ed");
    ed.set_order(data::em_ed::by_ref);
    // The reference is padded to eight characters because an exact seek compares the whole key.
    ASSERT_TRUE(ed.seek_exact(text::pad_right("ANNE", 8)));
    // Only ANNE gets the flag, which is what the picker goes by; OLD stays without it.
    ed.replace("ed_srep", Value("Y"));
    sl_tran_invoice* w = details_of_new();
    ASSERT_NE(w, nullptr);
    std::vector<std::string> listed;
    // The handler runs while the click below waits on the picker, so capturing the local list by
    // reference is sound. It notes the rows before choosing, as the choice ends the picker.
    ui.on_modal("find_employee", [&](forms::Form& f) {
        auto& list = static_cast<forms::ListBox&>(f["list1"]);
        for (const std::string& row : list.rows()) listed.push_back(text::trim(row));
        app->select_row(list, 1);
    });
    app->click(field(*w, "cmd_find_srep"));
    EXPECT_EQ(listed, std::vector<std::string>{"ANNE      Anne Baker"}) << "OLD is no sales representative";
    EXPECT_EQ(text_of(field(*w, "text8").value()), "ANNE");
    EXPECT_EQ(caption(*w, "lbl_srep_name"), "Anne Baker");
    // After a successful pick the focus goes on to the next box instead of returning to the
    // representative.
    EXPECT_EQ(w->focus(), &field(*w, "text9"));

    // Puts the real calculator in place of the recording window registered under this name by the
    // set-up, so that its own arithmetic is tested.
    registry.register_form_class<sl_tran_invoice_comm>("sl_tran_invoice_comm");
    struct Case {
        int basis;  // 1 net value, 2 profit
        const char* rate;
        bool cancel;
        // With 200 net and 150 profit passed in, 10% gives 20 on basis 1 and 15 on basis 2. The
        // third case types a good rate and then cancels, and must return the cancel number and not
        // 20.
        Decimal back;
    } cases[] = {{1, "10", false, Decimal(20)}, {2, "10", false, Decimal(15)}, {1, "10", true, Decimal(commission_cancelled)}};
    for (const Case& c : cases) {
        // Set anew for each case, before the call that opens the calculator, because the handler
        // reads the current case.
        ui.on_modal("sl_tran_invoice_comm", [&](forms::Form& f) {
            app->choose_item(static_cast<forms::ComboBox&>(f["cbo_basis"]), Value(Decimal(c.basis)));
            app->set_value_as_user(f["txt_rate"], Value(Decimal::parse(c.rate)));
            app->click(f[c.cancel ? "cmd_cancel" : "cmd_ok"]);
        });
        EXPECT_EQ(amount_of(app->call("sl_tran_invoice_comm", {Value(Decimal(200)), Value(Decimal(150))})), c.back)
            << c.basis << " " << c.cancel;
    }
}

// ---- The tax tables.

TEST(TaxTableHeading, LevelNamesAreRightAlignedAndLongOnesLoseTheirStart) {
    // Code and goods take the first 17 characters. A level name then sits at the right of a
    // 13-character column: ten spaces and GST. Unused levels leave blanks, so the heading keeps
    // its width.
    EXPECT_EQ(tax_table_heading({"GST", "PST", "", ""}),
              "Code        Goods" + std::string(10, ' ') + "GST" + std::string(10, ' ') + "PST" + std::string(24, ' '));
    // The name has 20 characters for a column of 13, so the first seven are cut and "ial sales
    // tax" remains.
    EXPECT_EQ(tax_table_heading({"Provincial sales tax", "B", "C", "D"}).substr(17, 13), "ial sales tax");
}

class TaxTables : public DetailsPage {
protected:
    // The tables sit in a page frame inside Details: Page1 serves a single tax level and Page2
    // several, so the page has to be named as well as the cell.
    forms::Control& tax_cell(sl_tran_invoice& w, const std::string& page, const std::string& name) {
        return w["Page.Details.Pageframe1." + page + "." + name];
    }
    // Tax analysis rows as the totals leave them: code, goods, tax of level 1.
    static void analysis(Document& d, int code, const char* goods, const char* tax, const char* tax2 = "0") {
        // Fills one row as if the exchange rate were 1: the document amounts (cgoods, ctax) and
        // the ledger amounts (goods, tax) get the same figures. It also adds to the document's
        // totals, so calling it twice for one code would replace the row but count its amounts
        // twice.
        TaxAnalysisRow& a = d.tax_anal[static_cast<size_t>(code)];
        a.cgoods = a.goods = Decimal::parse(goods);
        a.ctax[0] = a.tax[0] = Decimal::parse(tax);
        a.ctax[1] = a.tax[1] = Decimal::parse(tax2);
        d.tax = (d.tax + a.ctax[0] + a.ctax[1]).round(2);
        d.value = (d.value + a.cgoods).round(2);
    }
    std::string label(sl_tran_invoice& w, const std::string& page, const std::string& name) {
        return static_cast<forms::Label&>(tax_cell(w, page, name)).caption();
    }
};

TEST_F(TaxTables, TheFirstFourCodesInUseAreListedAndAnEditTakesEveryCode) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    // No lines: four empty rows and totals of 0.00.
    app->activate_page(w->pages(), "Details");
    EXPECT_TRUE(tax_cell(*w, "Page1", "tac1").value().text().empty());
    EXPECT_TRUE(tax_cell(*w, "Page1", "tat1").read_only());
    EXPECT_EQ(label(*w, "Page1", "Label6"), "0.00");
    EXPECT_EQ(label(*w, "Page1", "Label7"), "0.00");
    // Leaving Details and coming back makes the page fill its tables again, so the rows written
    // below are picked up.
    app->activate_page(w->pages(), "Text");

    // Codes 0 (zero rated, goods only), 1, 2, 3, 5 in use, 4 not.
    Document& doc = w->document();
    analysis(doc, 0, "50", "0");
    analysis(doc, 1, "100", "20");
    analysis(doc, 2, "10", "0.5");
    analysis(doc, 3, "10", "1");
    analysis(doc, 5, "10", "2");
    app->activate_page(w->pages(), "Details");
    const char* codes[] = {"0", "1", "2", "3"};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(text_of(tax_cell(*w, "Page1", "tac" + std::to_string(r + 1)).value()), codes[r]);
    // Code 0 takes the first row, so row 2 belongs to code 1; the row number is not the code.
    EXPECT_EQ(text_of(tax_cell(*w, "Page1", "tad2").value()), "Standard") << "a new document: the company's";
    EXPECT_EQ(amount_of(tax_cell(*w, "Page1", "tar2").value()), Decimal(20));
    // 50 + 100 + 10 + 10 + 10 = 180.00, although only four rows fit on the page.
    EXPECT_EQ(label(*w, "Page1", "Label6"), "180.00") << "every code in use, also the fifth";
    // 20 + 0.5 + 1 + 2 = 23.50, again with code 5 counted.
    EXPECT_EQ(label(*w, "Page1", "Label7"), "23.50");
    EXPECT_FALSE(tax_cell(*w, "Page1", "tat1").read_only()) << "a zero-rated code's tax can be typed";

    // The tax of code 1 typed over at an exchange rate of 1.25; leaving the cell takes it.
    doc.exchange_rate = Decimal::parse("1.25");
    // Cleared so that finding it set afterwards can only come from the edit of the tax.
    doc.data_changed = false;
    // The cell shows document currency: the 100 typed is kept as ctax, and 100 / 1.25 = 80 becomes
    // the ledger amount.
    app->set_value_as_user(tax_cell(*w, "Page1", "tat2"), Value(Decimal(100)));
    app->set_focus(field(*w, "cmd_find_ddate"));
    EXPECT_EQ(doc.tax_anal[1].ctax[0], Decimal(100));
    EXPECT_EQ(doc.tax_anal[1].tax[0], Decimal(80));
    EXPECT_EQ(doc.tax_anal[5].ctax[0], Decimal(2)) << "the unlisted code keeps its tax";
    EXPECT_TRUE(doc.tax_edited);
    EXPECT_TRUE(doc.data_changed) << "Cancel asks after an edit";
    // The old 20 of code 1 is replaced by 100 in the total of 23.5, giving 103.5.
    EXPECT_EQ(doc.tax, Decimal::parse("103.5"));
    EXPECT_EQ(text::trim(label(*w, "Page1", "Label7")), "103.50");
    // The Text page shows the same total, so an edit made on Details has to refresh that label
    // too.
    EXPECT_EQ(text::trim(static_cast<forms::Label&>((*w)["Page.Text.Label21"]).caption()), "103.50");
    EXPECT_EQ(w->help_line(),
              "WARNING: Any changes made to the VAT amount will be lost if you add or change any quantities or "
              "prices or change the Early Settlement Discount.");
    // Tabbing through a cell without typing counts as an edit too; the next recalculation
    // asks, and No keeps the typed tax.
    ui.expect_message("amount has been edited.  Do you want the tax to be re-calculated?", Answer::No);
    app->set_value_as_user(field(*w, "text6"), Value(Decimal(0)));
    EXPECT_TRUE(doc.tax_edited);
    EXPECT_EQ(doc.tax_anal[1].ctax[0], Decimal(100));
}

TEST_F(TaxTables, SeveralLevelsUseTheSecondPageWithTheLevelsInOperation) {
    // Two named levels are put in place before the window opens, because the window chooses the
    // table page and hides the unused columns from them.
    change_company(*app, [](frame::CompanyContext& co) { co.app_tax_level = {"GST", "PST", "", ""}; });
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    // The first digit in the cell's name is the tax level and the second the row, so tat31 is
    // level 3 in row 1 and hidden, while tat21 is level 2 in row 1 and shown.
    EXPECT_FALSE(tax_cell(*w, "Page2", "tat31").visible());
    EXPECT_FALSE(tax_cell(*w, "Page2", "total_tax4").visible());
    EXPECT_TRUE(tax_cell(*w, "Page2", "tat21").visible());
    // The focus leaves the grid first (a cell left recalculates from the lines).
    app->activate_page(w->pages(), "Details");
    app->activate_page(w->pages(), "Text");
    Document& doc = w->document();
    // One row for code 1, with 5 at the first level and 7 at the second, so the two levels can be
    // told apart.
    analysis(doc, 1, "100", "5", "7");
    app->activate_page(w->pages(), "Details");
    EXPECT_EQ(amount_of(tax_cell(*w, "Page2", "tat21").value()), Decimal(7));
    app->set_value_as_user(tax_cell(*w, "Page2", "tat21"), Value(Decimal(8)));
    app->set_focus(field(*w, "cmd_find_ddate"));
    // ctax counts levels from 0, so index 1 is the second level, the one just typed.
    EXPECT_EQ(doc.tax_anal[1].ctax[1], Decimal(8));
    // 5 of the first level plus the typed 8.
    EXPECT_EQ(doc.tax, Decimal(13));
    EXPECT_EQ(text::trim(label(*w, "Page2", "total_tax2")), "8.00");
    // The start of the warning is enough here, as the test before this one compares the whole
    // text.
    EXPECT_EQ(w->help_line().substr(0, 45), "WARNING: Any changes made to the VAT amount w");
}

TEST_F(TaxTables, AViewedDocumentShowsItsOwnRatesReadOnly) {
    // The document is stored while code 1 still stands at 20, and the company's rate goes to 25
    // only afterwards. A table filled from the company's present rates would therefore show 25 and
    // fail below.
    const std::string code = stored({});
    change_company(*app, [](frame::CompanyContext& co) { co.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(25); });
    sl_tran_invoice* w = open("", code);
    ASSERT_NE(w, nullptr);
    app->activate_page(w->pages(), "Details");
    // Code 1 is the first one in use on the stored document, so it takes row 1 here, not row 2 as
    // in the earlier test with code 0.
    EXPECT_EQ(text_of(tax_cell(*w, "Page1", "tac1").value()), "1");
    EXPECT_EQ(amount_of(tax_cell(*w, "Page1", "tar1").value()), Decimal(20)) << "the rate stored with it";
    EXPECT_EQ(amount_of(tax_cell(*w, "Page1", "tat1").value()), Decimal(20));
    EXPECT_TRUE(tax_cell(*w, "Page1", "tat1").read_only());
    // Edit, with the Details page in front, opens the cells at once.
    ASSERT_TRUE((*w)["cmd_edit"].enabled());
    app->click((*w)["cmd_edit"]);
    EXPECT_FALSE(tax_cell(*w, "Page1", "tat1").read_only());
}

}  // namespace
}  // namespace acc::sales
