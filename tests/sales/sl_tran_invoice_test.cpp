// The sales document window driven as a user would: what each mode and each stored kind
// offers by the user's rights, a stored document shown as saved, a new document's
// defaults and due dates by terms, refused input, the header lock on every way out, the
// close box, the grid's scrolling and the supervisor password.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/startup/login.h"
#include "platform/forms/keys.h"
#include "sales/windows/sl_tran_invoice.h"
#include "sales/windows/sl_windows.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
using forms::Answer;

// Fixture for the window's cases. SetUp builds the tables, settings, open periods and user rights
// that the form reads, the helpers change one of these at a time, and open() shows the form.
// Helpers write through the shared session `ds`, while header_free() and headers() look through
// sessions of their own, so they see what another user would see. Settings, rights and customer
// changes have to be in place before open() whenever the form's opening state depends on them.
class InvoiceWindow : public SalesLedgerTest {
protected:
    void SetUp() override {
        // The base has to run first: `registry`, `app` and `ds` are used straight after it, and
        // `sl_th` and `sl_ac` are used below without being created in this SetUp.
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        // An exception that reaches the application's error hook is turned into a non-fatal gtest
        // failure naming the place, so a throwing handler cannot go unnoticed while the remaining
        // checks still run.
        app->set_error_hook(
            [](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        // Each table is created and then opened in `ds`, because the helpers and cases later fetch
        // cursors by name with `ds->get`. A window that starts to read another table needs it
        // added here.
        for (const char* t : {"sl_da", "sl_tx", "sl_td", "sl_sd", "sl_tc", "sc_st", "sc_to", "sc_sf", "sc_sd", "sc_dc",
                              "sc_sp", "sc_mh", "sc_mo", "ac_wp", "ac_cd", "ac_st", "em_ed", "sys_us", "sl_to", "sl_ta"}) {
            create(t);
            ds->open(t);
        }
        // Settings slots are reached by record number with `go(slot)`, so blank records are
        // appended until there are 460 and the slots used here have a record to land on. A slot
        // beyond that needs a higher count.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 460;) st.append({});
        // One letter for each group of documents. The table of stored kinds shows the first letter
        // ruling the Edit button of a posted invoice and the second that of a proforma.
        set_text(data::ac_st::sl_edit_flags, "YYYY");
        // Every default date is worked out from this fixed program date, and it must lie inside
        // one of the periods built below. Moving it changes the expected tax, due and settlement
        // dates.
        app->program.date = d(2025, 3, 14);
        std::vector<std::string> periods;
        // Twelve monthly periods cover 2025 only, so 14 March 2025 falls in an open one and 1 June
        // 2024 in none, which the refused tax date relies on.
        for (int m = 1; m <= 12; ++m)
            periods.push_back(frame::period_entry(d(2025, m, 1), frame::end_month(d(2025, m, 1)), "2025",
                                                  text::pad_left(std::to_string(m), 2), true));
        periods.push_back("99990101");
        change_company(*app, [&](frame::CompanyContext& c) {
            c.app_prds = periods;
            c.app_currency = "GBP";
            c.app_sl = "Sales Ledger";
        });
        rights('0');
        terms(c1, 2, 30);
        // New documents take their codes above the fixture's.
        db::Cursor& st = ds->get("ac_st");
        // The counter of 100 also keeps new codes well away from those of stored(), which start at
        // 70001.
        st.go(1);
        st.replace("st_num", Value(Decimal(100)));
    }
    // The Find button's one-second guard, passed at once: each lookup comes later.
    static void later_lookups(sl_tran_invoice& w) {
        // The counter lives inside the mutable lambda: each reading is 10 more than the last, so
        // two readings can never fall within the guard's one second.
        w.get<ui::find_button>("cmd_find_customer").clock = [t = 1e12]() mutable { return t += 10; };
    }
    // The whole profile is rebuilt on each call, so nothing carries over from an earlier one and
    // the edit flag returns to 'Y' unless it is passed. Position 2 holds the Sales Ledger right:
    // '0' gives full use, '1' takes Delete away, '2' is view only and '3' refuses the window.
    void rights(char sales, char edit_flag = 'Y') {
        change_company(*app, [&](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.user_profile[2] = sales;
            c.user_profile[19] = edit_flag;
        });
    }
    // The slot supplies both the record number and the field name, so the shared `ac_st` cursor is
    // left on that record. Code that needs another record must move there itself, as SetUp does
    // with `go(1)`.
    void set_text(data::TextSlot slot, const std::string& v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace(slot.field_name(), Value(v));
    }
    void set_number(data::NumberSlot slot, int v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace(slot.field_name(), Value(Decimal(v)));
    }
    // Returns the shared `sl_ac` cursor standing on the customer, so the caller should write
    // through it at once: the next customer() call moves the same cursor. The order is set each
    // time because a seek depends on the active index.
    db::Cursor& customer(const std::string& acode) {
        db::Cursor& ac = ds->get("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        EXPECT_TRUE(ac.seek_exact(acode));
        return ac;
    }
    // Also puts the customer's status back to 1, so a case that needs a stopped or concerned
    // customer must set the status after this call.
    void terms(const std::string& acode, int type, int n) {
        customer(acode).replace({{"ac_termst", Value(Decimal(type))}, {"ac_terms", Value(Decimal(n))},
                                 {"ac_status", Value(Decimal(1))}});
    }

    // The defaults describe a posted, unpaid invoice, and a case names only what differs.
    // Designated initialisers must follow the order of these members, so moving one breaks the
    // cases that name several. `hist` and `type` together settle the kind: type 3 with "C" is a
    // credit note, while type 1 with "P" is a proforma.
    struct Stored {
        std::string hist = "C";
        int type = 1;
        int source = 1;
        Date taxrep = {};
        std::string xref = {};
        std::string ref = "INV0042";
        std::string acode = {};  // empty: c1
    };
    // A stored document of customer c1 with two lines, as the form writes it; its code.
    std::string stored(const Stored& s) {
        // The counter is raised before use, so the first document gets 70001, padded to the eight
        // characters of a document code. Codes rise in the order of the calls, which keeps several
        // documents in one test distinct.
        const std::string code = text::pad_left(std::to_string(70000 + ++stored_), 8);
        // The figures agree with the two lines below: 2 x 50 is 100 net, plus 20 tax makes 120.
        // Only a "C" document has an amount outstanding. The deletion date and user are filled for
        // every kind, but show up in the caption of the "D" case. The cursor stays on the new
        // header, and a test may go on to replace further fields there.
        ds->get("sl_th").append({{"th_tcode", Value(code)}, {"th_acode", Value(s.acode.empty() ? c1 : s.acode)},
                                 {"th_hist", Value(s.hist)},
                                 {"th_type", Value(Decimal(s.type))}, {"th_source", Value(Decimal(s.source))},
                                 {"th_tdate", Value(d(2025, 3, 10))}, {"th_ref", Value(s.ref)},
                                 {"th_desc", Value("Two widgets")}, {"th_value", Value(Decimal(120))},
                                 {"th_tax", Value(Decimal(20))}, {"th_cvalue", Value(Decimal(120))},
                                 {"th_ctax", Value(Decimal(20))}, {"th_curr", Value("GBP")},
                                 {"th_taxrep", Value(s.taxrep)}, {"th_xref", Value(s.xref)},
                                 {"th_ostdg", Value(Decimal(s.hist == "C" ? 120 : 0))},
                                 {"th_dldate", Value(d(2025, 3, 12))}, {"th_dlwho", Value("ANNE")}});
        db::Cursor& td = ds->get("sl_td");
        int n = 0;
        // Line numbers start at 1 and are padded to three characters, so they sort in order under
        // the document's code. They fill the first two grid rows, d1 and d2.
        for (const char* desc : {"Widget", "Fitting"})
            td.append({{"td_tcode", Value(code)}, {"td_line", Value(text::pad_left(std::to_string(++n), 3))},
                       {"td_qty", Value(Decimal(1))}, {"td_desc", Value(desc)}, {"td_ceach", Value(Decimal(50))},
                       {"td_cvalue", Value(Decimal(50))}, {"td_taxcode", Value(Decimal(1))}});
        return code;
    }

    // `code` is a customer code when `mode` names a new document, and a document code when `mode`
    // is empty. A form can close itself while it opens, for lack of rights, a lock or a missing
    // record, so is_open() is asked before the pointer is used and a refusal comes back as
    // nullptr.
    sl_tran_invoice* open(const std::string& mode, const std::string& code, bool wide = false) {
        forms::Form* f = app->open(wide ? "sl_tran_invoice_2" : "sl_tran_invoice_1", {Value(mode), Value(code)});
        return f && app->is_open(f) ? dynamic_cast<sl_tran_invoice*>(f) : nullptr;
    }
    static bool on(const forms::Form& f, const char* path) { return f[path].enabled(); }
    // Whether another session can take the header's lock.
    bool header_free(const std::string& code) {
        // A separate session is needed because the question is whether someone other than the
        // window's session could lock the record. The lock is given up again at once, otherwise
        // the probe itself would block the next open or the next probe.
        db::DataSession other(app->environment());
        db::Cursor& th = other.open("sl_th");
        th.set_order(data::sl_th::by_code);
        EXPECT_TRUE(th.seek_exact(code));
        const bool free = th.lock_record();
        th.unlock_record();
        return free;
    }
    // Counts through a fresh session, so the result reflects what has reached the table and not
    // the state of a cursor held by the window or the fixture.
    int headers() {
        db::DataSession s(app->environment());
        return static_cast<int>(s.open("sl_th").count());
    }

    // gtest builds a new fixture object for each test, so the numbering starts again at 70001
    // every time.
    int stored_ = 0;
};

// New, Edit, Delete, Next (and Prev), Cancel, OK, Find, as "1"/"0".
std::string toolbar(const forms::Form& f) {
    std::string s;
    // The order of this list is the order of the digits. "1101110" reads as New and Edit on,
    // Delete off, Next, Cancel and OK on, Find off. Reordering it would mean rewriting the
    // expected strings of both tables.
    for (const char* b : {"cmd_new", "cmd_edit", "cmd_delete", "cmd_next", "cmd_cancel", "cmd_ok", "cmd_find_customer"})
        s += f[b].enabled() ? '1' : '0';
    // Prev has no digit of its own: it must match Next, and a difference fails here whichever case
    // is running.
    EXPECT_EQ(f["cmd_prev"].enabled(), f["cmd_next"].enabled());
    return s;
}

// A new document of any kind starts with only Cancel and Find enabled, state "N" and the customer
// already filled in. The recurring invoice is the odd one out, with four buttons hidden and two
// captions changed.
TEST_F(InvoiceWindow, EachModeOpensWithItsCaptionsStateAndControls) {
    struct Case {
        const char* mode;
        const char* caption;
        const char* kind;
        const char* tools;
    } cases[] = {
        {"NI", "Sales Ledger  -  Invoice", "INVOICE", "0000101"},
        {"NC", "Sales Ledger  -  Credit Note", "CREDIT NOTE", "0000101"},
        {"ND", "Sales Ledger  -  Debit Note", "DEBIT NOTE", "0000101"},
        {"NP", "Sales Ledger  -  Proforma", "PROFORMA", "0000101"},
        {"NA", "Sales Ledger  -  Advice Note", "ADVICE NOTE", "0000101"},
        {"NE", "Sales Ledger  -  Estimate", "ESTIMATE", "0000101"},
        {"NR", "Sales Ledger  -  Recurring Invoice", "RECURRING INVOICE", "0000101"},
    };
    for (const Case& c : cases) {
        sl_tran_invoice* w = open(c.mode, c1);
        ASSERT_NE(w, nullptr) << c.mode;
        EXPECT_EQ(w->caption(), c.caption) << c.mode;
        EXPECT_EQ(w->kind_label().caption(), c.kind) << c.mode;
        EXPECT_EQ(w->document().tran_status, "N");
        EXPECT_EQ(toolbar(*w), c.tools) << c.mode;
        EXPECT_EQ(text_of(w->account_box().value()), "ABB001");
        EXPECT_EQ(w->name_label().caption(), "Abbott Office Supplies");
        const bool recurring = std::string(c.mode) == "NR";
        for (const char* b : {"Page.Text.cmd_copy", "Page.Text.cmd_convert", "Page.Text.cmd_save", "Page.Text.cmd_delivery"})
            EXPECT_EQ((*w)[b].visible(), !recurring) << c.mode << " " << b;
        EXPECT_EQ((*w)["Page.Text.cmd_payment"].caption(), recurring ? "Invoice Schedule" : " Payment");
        EXPECT_EQ((*w)["Page.Text.lbl_tax_date"].caption(), recurring ? "Next due" : "Tax Date");
        EXPECT_EQ((*w)["Page.Text.cmd_print_post"].caption(),
                  std::string(c.mode) == "NP" ? "Print && Save" : "Print && Post");
        EXPECT_FALSE(w->reference_box().read_only());
        // The answer is queued before the click because the question is put and answered inside
        // it; the window must already be closed on the next check. The kind's caption in lower
        // case gives the wording, for example "credit note".
        ui.expect_message("Are you sure you want to abandon this new " + text::lower(c.kind) + "?  ", Answer::Yes);
        app->click((*w)["cmd_cancel"]);
        EXPECT_FALSE(app->is_open(w));
    }
}

// Each row stores one document, sets the rights and edit flags, and compares the toolbar, caption
// and state letter. The states are "E" for an existing document, "S" for saved or recurring, "P"
// for a preview, "D" for deleted and "U" for a type the form does not know.
TEST_F(InvoiceWindow, EachStoredKindOffersWhatItsStateAndTheRightsAllow) {
    struct Case {
        const char* what;
        Stored doc;
        char rights;
        const char* edit_flags;
        const char* tools;
        const char* caption;
        const char* state;
    } cases[] = {
        {"posted invoice", {}, '0', "YYYY", "1111110", "Sales Ledger  -  Invoice", "E"},
        {"posted invoice, add only", {}, '1', "YYYY", "1101110", "Sales Ledger  -  Invoice", "E"},
        {"posted, view only", {}, '2', "YYYY", "0001110", "Sales Ledger  -  Invoice  (VIEW ONLY)", "E"},
        {"posted, edits not allowed", {}, '0', "NYYY", "1011110", "Sales Ledger  -  Invoice", "E"},
        {"in a tax return", {.hist = "H", .taxrep = d(2025, 3, 31)}, '0', "YYYY", "1001110", "Sales Ledger  -  Invoice", "E"},
        {"posted credit note", {.type = 3}, '0', "YYYY", "1111110", "Sales Ledger  -  Credit Note", "E"},
        {"saved invoice", {.hist = "W"}, '0', "YYYY", "1010110", "Sales Ledger  -  Invoice", "S"},
        {"saved from a service job", {.hist = "W", .source = 3}, '0', "YYYY", "1000110", "Sales Ledger  -  Invoice", "S"},
        {"saved from a sales order", {.hist = "W", .source = 6}, '0', "YYYY", "1000110", "Sales Ledger  -  Invoice", "S"},
        {"saved proforma", {.hist = "W", .type = 11}, '0', "YYYY", "1010110", "Sales Ledger  -  Proforma", "S"},
        {"proforma", {.hist = "P"}, '0', "YYYY", "1111110", "Sales Ledger  -  Proforma", "E"},
        {"proforma, edits not allowed", {.hist = "P"}, '0', "YNYY", "1011110", "Sales Ledger  -  Proforma", "E"},
        {"advice note", {.hist = "A"}, '0', "YYYY", "1101010", "Sales Ledger  -  Advice Note", "E"},
        {"advice note of an invoice", {.hist = "A", .xref = "     999"}, '0', "YYYY", "1001010",
         "Sales Ledger  -  Advice Note", "E"},
        {"estimate", {.hist = "E", .type = 13}, '0', "YYYY", "1111110", "Sales Ledger  -  Estimate", "E"},
        {"recurring invoice", {.hist = "R"}, '0', "YYYY", "1010110", "Sales Ledger  -  Recurring Invoice", "S"},
        {"preview", {.hist = "V"}, '0', "YYYY", "0000010", "Sales Ledger  -  Invoice", "P"},
        {"deleted", {.hist = "D"}, '0', "YYYY", "0000010", "Sales Ledger  -  Invoice  -  DELETED on 12/03/2025 by ANNE",
         "D"},
        {"unknown kind", {.type = 4}, '0', "YYYY", "0000100", "Sales Ledger  -  Transaction Type Unknown?", "U"},
    };
    for (const Case& c : cases) {
        // Rights and edit flags are written on every pass, before the window opens, so no row
        // inherits them from the row above.
        rights(c.rights);
        set_text(data::ac_st::sl_edit_flags, c.edit_flags);
        const std::string code = stored(c.doc);
        sl_tran_invoice* w = open("", code);
        ASSERT_NE(w, nullptr) << c.what;
        EXPECT_EQ(toolbar(*w), c.tools) << c.what;
        EXPECT_EQ(w->caption(), c.caption) << c.what;
        EXPECT_EQ(w->document().tran_status, c.state) << c.what;
        EXPECT_EQ(w->document().tcode, code) << c.what;
        // One-way check: documents other than saved and recurring ones must show a read-only
        // account box, while for those two kinds nothing is asserted.
        EXPECT_TRUE(w->account_box().read_only() || c.doc.hist == "W" || c.doc.hist == "R") << c.what;
        // Release drops the window without going through Cancel or the close box, so no question
        // has to be answered. Events are then run before the next row opens a window of its own.
        w->Release();
        app->process_events();
    }
}

TEST_F(InvoiceWindow, AStoredInvoiceShowsWhatWasSaved) {
    const std::string code = stored({.ref = "INV0042"});
    // Relies on stored() leaving the `sl_th` cursor on the header it just appended; a seek or
    // another stored() in between would send these values to a different document.
    ds->get("sl_th").replace({{"th_ocode", Value("  SO0007")}, {"th_po_ref", Value("PO-77")},
                              {"th_notes", Value("Leave at the gate")}, {"th_nlpost", Value("    1234")}});
    sl_tran_invoice* w = open("", code);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text_of(w->reference_box().value()), "INV0042");
    EXPECT_EQ(text_of((*w)["Page.Text.d1"].value()), "Widget");
    EXPECT_EQ(text_of((*w)["Page.Text.d2"].value()), "Fitting");
    EXPECT_EQ(text_of((*w)["Page.Text.t1"].value()), "1");
    EXPECT_EQ(amount_of((*w)["Page.Text.a1"].value()), Decimal(50));
    // Total, tax and net of the stored header: 120 less 20 tax leaves 100, which is also the sum
    // of the two lines of 50.
    EXPECT_EQ((*w)["Page.Text.Label19"].caption(), "120.00");
    EXPECT_EQ((*w)["Page.Text.Label21"].caption(), "20.00");
    EXPECT_EQ((*w)["Page.Text.Label45"].caption(), "100.00");
    EXPECT_EQ(text_of((*w)["Page.Details.text4"].value()), "PO-77");
    EXPECT_EQ(text_of((*w)["Page.Details.edit1"].value()), "Leave at the gate");
    EXPECT_EQ(w->tax_date().value().date(), d(2025, 3, 10));
    EXPECT_TRUE((*w)["Label5"].visible());
    // The stored order code and ledger number carry leading blanks; the labels show them trimmed,
    // and the second gets an "N" in front, so "    1234" becomes "N1234".
    EXPECT_EQ((*w)["Label5"].caption(), "Linked to SOP order/job: SO0007");
    EXPECT_TRUE((*w)["Label3"].visible());
    EXPECT_EQ((*w)["Label3"].caption(), "N/L transaction number: N1234");
    EXPECT_TRUE(w->tax_date().read_only());
    EXPECT_EQ(w->tag(), "Abbott Office Supplies -> INVOICE INV0042");
}

TEST_F(InvoiceWindow, TheSourceLinkOpensTheLinkedDocumentInAnotherWindow) {
    const std::string invoice = stored({.ref = "INV0050"});
    // The invoice is stored first because its code is needed as the proforma's cross reference,
    // which is what the label's click follows.
    const std::string proforma = stored({.hist = "P", .xref = invoice, .ref = "PRO0007"});
    sl_tran_invoice* w = open("", proforma);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE((*w)["Label5"].visible());
    EXPECT_EQ((*w)["Label5"].caption(), "Linked to an Invoice");
    app->mouse_enter((*w)["Label5"]);
    EXPECT_EQ(w->help_line(), "Single left click to view the details.");
    app->click((*w)["Label5"]);
    auto* linked = dynamic_cast<sl_tran_invoice*>(app->front());
    ASSERT_NE(linked, nullptr);
    // The click must bring up a second window. If the form merely reloaded itself with the
    // invoice, the proforma's lock would be gone and the last check would fail too.
    ASSERT_NE(linked, w);
    EXPECT_EQ(linked->document().tcode, invoice);
    EXPECT_EQ(text_of(linked->reference_box().value()), "INV0050");
    EXPECT_FALSE(header_free(invoice));
    EXPECT_FALSE(header_free(proforma)) << "each window holds its own document";
}

TEST_F(InvoiceWindow, ANewDocumentTakesItsDueDateByTheCustomersTerms) {
    struct Case {
        int termst, terms;
        Date due;
    } cases[] = {{1, 30, d(2025, 3, 14)}, {2, 30, d(2025, 4, 13)}, {3, 30, d(2025, 4, 30)}, {4, 1, d(2025, 4, 30)}};
    customer(c1).replace({{"ac_dept", Value("NORTH")}, {"ac_discp", Value(Decimal::parse("2.5"))},
                          {"ac_eper", Value(Decimal(2))}, {"ac_edays", Value(Decimal(7))}});
    for (const Case& c : cases) {
        terms(c1, c.termst, c.terms);
        customer(c1).replace({{"ac_dept", Value("NORTH")}, {"ac_discp", Value(Decimal::parse("2.5"))},
                              {"ac_eper", Value(Decimal(2))}, {"ac_edays", Value(Decimal(7))}});
        sl_tran_invoice* w = open("NI", c1);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ((*w)["Page.Details.text7"].value().date(), c.due) << c.termst;
        // The settlement date is the document date plus the customer's `ac_edays`: 14 March and 7
        // days give 21 March. It does not vary with the terms type.
        EXPECT_EQ((*w)["Page.Details.text9"].value().date(), d(2025, 3, 21));
        EXPECT_EQ(amount_of((*w)["Page.Details.text6"].value()), Decimal(2));
        EXPECT_EQ(text_of((*w)["Page.Details.text5"].value()), "NORTH");
        EXPECT_EQ(text_of((*w)["Page.Details.text10"].value()), "GBP");
        EXPECT_EQ((*w)["Page.Text.Label16"].caption(), "Disc  2.50%");
        EXPECT_EQ(w->tax_date().value().date(), d(2025, 3, 14));
        EXPECT_EQ(w->document().disc_rate, Decimal::parse("2.5"));
        EXPECT_NE(w->document().tcode, "99999999");
        w->Release();
        app->process_events();
    }
}

TEST_F(InvoiceWindow, RefusedInputWritesNothingAndLeavesNoLock) {
    // Taken before the stored document is added, which is why the loop expects `before + 1`: that
    // one header and none from the refused input.
    const int before = headers();
    const std::string code = stored({});
    struct Case {
        const char* what;
        std::function<void(sl_tran_invoice&)> act;
        std::vector<std::string> messages;
    } cases[] = {
        {"unknown customer code",
         [&](sl_tran_invoice& w) {
             later_lookups(w);
             // An empty answer stands for leaving the customer search without a choice. The
             // unknown code then ends as a prompt in the name label and the mandatory colour, with
             // no message box.
             ui.answer_modal("find_customer_tran", Value(std::string()));
             app->set_value_as_user(w.account_box(), Value("NOSUCH"));
             EXPECT_EQ(w.name_label().caption(), "You must select a customer");
             EXPECT_TRUE(w.account_box().back_colour() == app->display.mand_color);
         },
         {}},
        {"stopped customer without the supervisor password",
         [&](sl_tran_invoice& w) {
             // The status is changed after the window opened on another customer, so the check is
             // met only when this code is typed. The password window's "0" means a wrong name or
             // password: the box is cleared and OK stays off.
             customer(c2).replace("ac_status", Value(Decimal(3)));
             later_lookups(w);
             ui.answer_modal("app_user_password", Value("0"));
             app->set_value_as_user(w.account_box(), Value("BRI002"));
             EXPECT_EQ(text::trim(text_of(w.account_box().value())), "");
             EXPECT_FALSE(w["cmd_ok"].enabled());
         },
         {"User name and/or password invalid.  "}},
        {"a tax date in no open period",
         [&](sl_tran_invoice& w) {
             // June 2024 lies before the first open period. The refusal shows as a colour and two
             // disabled buttons, so the list of expected messages is empty.
             app->set_value_as_user(w.tax_date(), Value(d(2024, 6, 1)));
             EXPECT_TRUE(w.tax_date().back_colour() == app->display.mand_color);
             EXPECT_FALSE(w["cmd_ok"].enabled());
             EXPECT_FALSE(w["Page.Text.cmd_print_post"].enabled());
         },
         {}},
    };
    // Has to be set before the loop; together with a customer status of 3 it brings up the
    // supervisor password.
    set_number(data::ac_st::sl_stopped_action, 3);
    for (const Case& c : cases) {
        ui.clear_messages();
        sl_tran_invoice* w = open("NI", c1);
        ASSERT_NE(w, nullptr);
        c.act(*w);
        EXPECT_EQ(ui.message_texts(), c.messages) << c.what;
        EXPECT_EQ(headers(), before + 1) << c.what;
        w->Release();
        app->process_events();
    }
    // A refused load: the second window on a shown document reports the lock and closes.
    sl_tran_invoice* first = open("", code);
    ASSERT_NE(first, nullptr);
    ui.clear_messages();
    // The first window still holds the header's lock, so the second open is refused and gives
    // nullptr. The check after it matters because a failed attempt must not release a lock it does
    // not own.
    EXPECT_EQ(open("", code), nullptr);
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Customer transaction details",
                                                              "Transaction record in use by another user or form.    "}));
    EXPECT_FALSE(header_free(code)) << "the first window keeps its lock";
    ui.clear_messages();
    // Eight characters wide like a real code, but matching no document, so the failure is a
    // missing record and not a lock.
    EXPECT_EQ(open("", "  123456"), nullptr);
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Transaction record not found?    "}));
}

TEST_F(InvoiceWindow, TheHeaderLockIsReleasedOnEveryWayOut) {
    const std::string code = stored({});
    struct Case {
        const char* how;
        std::function<void(sl_tran_invoice&)> close;
    } cases[] = {
        {"OK", [&](sl_tran_invoice& w) { app->click(w["cmd_ok"]); }},
        {"Cancel", [&](sl_tran_invoice& w) { app->click(w["cmd_cancel"]); }},
        {"close box", [&](sl_tran_invoice& w) { app->close(w); }},
    };
    // All three ways use the same document, so a lock left behind by one would also stop the next
    // open. The lock is checked while the window is shown as well, since a header that was never
    // locked would pass the second check.
    for (const Case& c : cases) {
        sl_tran_invoice* w = open("", code);
        ASSERT_NE(w, nullptr) << c.how;
        EXPECT_FALSE(header_free(code)) << c.how;
        c.close(*w);
        EXPECT_FALSE(app->is_open(w)) << c.how;
        EXPECT_TRUE(header_free(code)) << c.how;
    }
}

TEST_F(InvoiceWindow, NextAndPrevWalkTheCustomersDocumentsOfTheSameClass) {
    // A customer of its own keeps the fixture's other documents out of the walk, so the exact
    // sequence can be asserted.
    const std::string acode = add_customer("NEW001", "New Customer Limited");
    const std::string first = stored({.ref = "A1", .acode = acode});
    stored({.hist = "W", .ref = "SAVED", .acode = acode});  // another class: skipped
    stored({.type = 3, .ref = "CREDIT", .acode = acode});   // another type: skipped
    const std::string second = stored({.ref = "A2", .acode = acode});
    // Stored last, and also visited last because of its "H": the walk goes through the current
    // documents A1 and A2 before it reaches this one.
    const std::string paid = stored({.hist = "H", .ref = "A3", .acode = acode});
    sl_tran_invoice* w = open("", first);
    ASSERT_NE(w, nullptr);
    app->click((*w)["cmd_prev"]);
    EXPECT_EQ(w->document().tcode, first) << "the first stays where it is";
    app->click((*w)["cmd_next"]);
    EXPECT_EQ(w->document().tcode, second);
    EXPECT_TRUE(header_free(first)) << "the lock moves with the document";
    EXPECT_FALSE(header_free(second));
    app->click((*w)["cmd_next"]);
    EXPECT_EQ(w->document().tcode, paid) << "the current ones first, then the fully allocated";
    app->click((*w)["cmd_next"]);
    EXPECT_EQ(w->document().tcode, paid) << "the last stays where it is";
    EXPECT_EQ(text_of(w->reference_box().value()), "A3");
}

TEST_F(InvoiceWindow, ClosingAPreviewRemovesItAndNothingElse) {
    const std::string keep = stored({});
    const std::string preview = stored({.hist = "V"});
    // Counted after both documents are stored, so closing the preview must lower it by exactly
    // one.
    const int before = headers();
    sl_tran_invoice* w = open("", preview);
    ASSERT_NE(w, nullptr);
    // The stored reference is INV0042, but a preview shows this word in its place.
    EXPECT_EQ(text_of(w->reference_box().value()), "PREVIEW");
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(headers(), before - 1);
    db::DataSession s(app->environment());
    db::Cursor& td = s.open("sl_td");
    td.set_order(data::sl_td::by_line);
    // Only the document code is given to the index, so any line of that document would be found.
    // The lines must be gone with the header, while the other document's lines remain.
    EXPECT_FALSE(td.seek(preview));
    EXPECT_TRUE(td.seek(keep));
}

TEST_F(InvoiceWindow, TheCloseBoxOfAnAdviceNoteAsksOnlyWhenItWasChanged) {
    const std::string code = stored({.hist = "A"});
    sl_tran_invoice* w = open("", code);
    ASSERT_NE(w, nullptr);
    // Cancel is off for an advice note, so the close box is the way to leave without saving and
    // has to ask the question itself.
    EXPECT_FALSE((*w)["cmd_cancel"].enabled());
    app->close(*w);
    EXPECT_FALSE(app->is_open(w)) << "unchanged: closed at once";

    w = open("", code);
    ASSERT_NE(w, nullptr);
    app->click((*w)["cmd_edit"]);
    app->set_value_as_user((*w)["Page.Text.q2"], Value(Decimal(4)));
    ui.expect_message("Are you sure you want to abandon any changes made to this advice note?     ", Answer::No);
    app->close(*w);
    EXPECT_TRUE(app->is_open(w)) << "No keeps it open";
    ui.expect_message("Are you sure you want to abandon any changes made to this advice note?     ", Answer::Yes);
    app->close(*w);
    EXPECT_FALSE(app->is_open(w));
}

TEST_F(InvoiceWindow, ChangedLinesOfAnEditedDocumentMakeCancelAsk) {
    const std::string code = stored({});
    sl_tran_invoice* w = open("", code);
    ASSERT_NE(w, nullptr);
    const std::string old_code = w->document().tcode;
    app->click((*w)["cmd_edit"]);
    EXPECT_TRUE(w->document().tran_edit);
    // The code is compared with the one noted before Edit was pressed, since the document held by
    // the window changes its code in place.
    EXPECT_NE(w->document().tcode, old_code) << "an edit takes a new code";
    app->set_value_as_user((*w)["Page.Text.q1"], Value(Decimal(3)));
    EXPECT_EQ(w->document().line(1).qty, Decimal(3));
    ui.expect_message("Are you sure you want to abandon any changes made to this invoice?     ", Answer::Yes);
    app->click((*w)["cmd_cancel"]);
    EXPECT_FALSE(app->is_open(w));
}

TEST_F(InvoiceWindow, TheGridScrollsWithinTheLineArray) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    app->click((*w)["Page.Text.scroll_up1"]);
    // `invoice_line` is the number of lines scrolled past, so row n shows line `invoice_line` + n.
    // At 0 scrolling up changes nothing; at 4 the first row is labelled 5.
    EXPECT_EQ(w->document().invoice_line, 0);
    app->click((*w)["Page.Text.scroll_down1"]);
    EXPECT_EQ(w->document().invoice_line, 4);
    EXPECT_EQ((*w)["Page.Text.l1"].caption(), "5");
    for (int i = 0; i < 90; ++i) app->right_click((*w)["Page.Text.scroll_down1"]);
    EXPECT_EQ(w->document().invoice_line, 987);
    EXPECT_EQ((*w)["Page.Text.l12"].caption(), "999");
    ui.answer_next(Answer::Yes);
}

TEST_F(InvoiceWindow, DeletingASavedDocumentRemovesItAndClosesTheWindow) {
    const std::string code = stored({.hist = "W"});
    const int before = headers();
    sl_tran_invoice* w = open("", code);
    ASSERT_NE(w, nullptr);
    // No comes first, on the same window, to show that a refused question leaves both the window
    // and the header as they were before Yes removes them.
    ui.expect_message("Delete this invoice?    ", Answer::No);
    app->click((*w)["cmd_delete"]);
    EXPECT_TRUE(app->is_open(w));
    EXPECT_EQ(headers(), before);
    ui.expect_message("Delete this invoice?    ", Answer::Yes);
    app->click((*w)["cmd_delete"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(headers(), before - 1);
    db::DataSession s(app->environment());
    db::Cursor& td = s.open("sl_td");
    td.set_order(data::sl_td::by_line);
    EXPECT_FALSE(td.seek(code)) << "its lines go with it";
}

TEST_F(InvoiceWindow, AltKeysRunTheEnabledButtons) {
    sl_tran_invoice* w = open("NC", c1);
    ASSERT_NE(w, nullptr);
    later_lookups(*w);
    // Alt+F in a quantity cell is not the customer Find.
    app->set_focus((*w)["Page.Text.q1"]);
    // The focus decides: in a quantity cell the key opens no search, and from the tax date field
    // the same key does.
    app->press_key(*w, 'f', forms::mod::alt);
    EXPECT_TRUE(ui.modal_runs().empty());
    app->set_focus(w->tax_date());
    ui.answer_modal("find_customer_tran", Value("BRI002"));
    app->press_key(*w, 'f', forms::mod::alt);
    EXPECT_EQ(w->name_label().caption(), "Brightwater Engineering Services Limited");
    // Alt+N and Alt+D are not offered on a new document: nothing happens.
    const std::string code = w->document().tcode;
    // No answer is queued for these two keys, and the unchanged document code shows that neither
    // started another document.
    app->press_key(*w, 'n', forms::mod::alt);
    app->press_key(*w, 'd', forms::mod::alt);
    EXPECT_EQ(w->document().tcode, code);
    ui.expect_message("Are you sure you want to abandon this new credit note?  ", Answer::Yes);
    app->press_key(*w, 'c', forms::mod::alt);
    EXPECT_FALSE(app->is_open(w));
}

// The password window's answer settles the outcome: "2" is a supervisor and passes, "1" is a valid
// user without that standing and gets a message, and an empty answer is a cancelled prompt and
// gets none. A refusal leaves the window open with the customer box blank.
TEST_F(InvoiceWindow, ASupervisorsPasswordLetsAConcernedCustomerThrough) {
    set_number(data::ac_st::sl_concerned_action, 3);
    customer(c2).replace("ac_status", Value(Decimal(2)));
    struct Case {
        const char* answer;
        bool passes;
        std::vector<std::string> messages;
    } cases[] = {
        {"2", true, {}},
        {"1", false, {"User name and password valid, but user is not 'supervisor' status.  "}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        ui.clear_messages();
        ui.answer_modal("app_user_password", Value(c.answer));
        sl_tran_invoice* w = open("NI", c2);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(text::trim(text_of(w->account_box().value())), c.passes ? "BRI002" : "") << c.answer;
        EXPECT_EQ(ui.message_texts(), c.messages) << c.answer;
        w->Release();
        app->process_events();
    }
}

TEST_F(InvoiceWindow, ThePasswordWindowChecksTheStoredHash) {
    // Only the first user gets a supervisor marker, made for that user's own name; the second has
    // just a password. That separates answer "2" from answer "1".
    ds->get("sys_us").append({{"us_who", Value("BOSS")}, {"us_pass", Value(frame::hash_user_secret("secret"))},
                              {"us_super", Value(frame::make_supervisor_marker(*app, "BOSS"))}});
    ds->get("sys_us").append({{"us_who", Value("CLERK")}, {"us_pass", Value(frame::hash_user_secret("pw"))}});
    struct Case {
        const char *who, *password, *answer;
    } cases[] = {{"BOSS", "secret", "2"}, {"boss", "wrong", "0"}, {"CLERK", "pw", "1"}, {"NOBODY", "x", "0"}, {"", "", ""}};
    for (const Case& c : cases) {
        // The handler has to be registered before the call, as it fills in and confirms the
        // password window while the call is waiting for it. The values returned are the same ones
        // that other cases feed in with answer_modal().
        ui.on_modal("app_user_password", [&](forms::Form& f) {
            EXPECT_EQ(f["lbl_prompt"].caption(), "Supervisor password required.");
            app->set_value_as_user(f["txt_who"], Value(c.who));
            app->set_value_as_user(f["txt_password"], Value(c.password));
            app->click(f["cmd_ok"]);
        });
        EXPECT_EQ(app->call("app_user_password", {Value("Supervisor password required.")}), Value(c.answer)) << c.who;
    }
}

TEST_F(InvoiceWindow, AUserWithoutSalesLedgerAccessCannotOpenIt) {
    // Overrides the full rights given by SetUp. The refusal happens during opening, so open()
    // gives nullptr and the message is the only trace.
    rights('3');
    EXPECT_EQ(open("NI", c1), nullptr);
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Sorry, you do not have the access rights to the Sales Ledger.  "}));
}

}  // namespace
}  // namespace acc::sales
