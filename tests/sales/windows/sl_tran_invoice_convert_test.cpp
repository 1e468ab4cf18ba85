// The sales document window's conversions, recurring schedule and payment driven as a
// user would: Convert's choices on a posted invoice and an estimate, the schedule window
// of a template, the Payment button by the company's option and the allocation a posting
// leads into.
#include <gtest/gtest.h>

#include "frame/startup/login.h"
#include "sales/windows/sl_tran_invoice_schedule.h"
#include "support/sl_invoice_actions_fixture.h"

namespace acc::sales {
namespace {

using namespace testing;

// The helpers that read tables open a session of their own on each call, so a test compares what
// was stored with what the window holds in memory. Helpers that return a value can't use ASSERT
// macros, which need a void function; they return null or go on after a failed EXPECT instead.
class InvoiceConvert : public InvoiceActionsTest {
protected:
    // A new invoice filled as the fixture does, posted with Print & Post; the window shows it.
    sl_tran_invoice* posted_invoice() {
        // Null means the window could not be made ready, so callers must check the result before
        // they use it.
        sl_tran_invoice* w = ready("NI", "documentoutput1", root + "/invoice.pdf");
        if (!w) return nullptr;
        // The answer is set up before the click, because the question comes up while the click is
        // still being handled.
        ui.expect_message("Ready for this invoice to be be posted to the customer account and then printed out?  ",
                          Answer::Yes);
        app->click((*w)["Page.Text.cmd_print_post"]);
        return w;
    }
    std::string header_text(const std::string& code, std::string_view f) {
        db::DataSession s(environment());
        return header_of(s, code).text(f);
    }
    Decimal header_number(const std::string& code, std::string_view f) {
        db::DataSession s(environment());
        return header_of(s, code).number(f);
    }
    // A failed seek is recorded as a test failure, but the read below still runs, so the number
    // returned means something only when the seek succeeded.
    Decimal balance() {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        EXPECT_TRUE(ac.seek_exact(acode));
        return ac.number("ac_balance");
    }
    static bool on(const forms::Form& f, const char* path) { return f[path].enabled(); }
    // Whether another session can take the header's lock.
    bool header_free(const std::string& code) {
        // A second session is needed because the question is whether someone other than the window
        // can lock the header. The result is kept before the unlock, so the probe doesn't hold on
        // to a lock it obtained.
        db::DataSession other(environment());
        db::Cursor& th = header_of(other, code);
        const bool free = th.lock_record();
        th.unlock_record();
        return free;
    }
};

// Follows one credit note from conversion through posting to allocation: first the unposted note
// in the window, then the stored headers, the account balance and the allocation row.
TEST_F(InvoiceConvert, ACreditNoteFromAPostedInvoiceIsReadyToPostAndIsAllocatedToIt) {
    const int devices = frame::app_get_report_types(*app);
    // With a single device the first and second choice would be the same, and the output checks
    // below would prove nothing.
    ASSERT_GE(devices, 2);
    const std::string second = text::trim(frame::report_type_name(*app, 2));
    // The row ties this workstation to device 2 through wp_inv_dp1; after the conversion both
    // output controls are expected to stand at 2.
    ds->get("ac_wp").append({{"wp_workstn", Value(frame::workstation_identity(*app))}, {"wp_inv_dp1", Value(second)}});
    sl_tran_invoice* w = posted_invoice();
    ASSERT_NE(w, nullptr);
    // Taken as a copy, because the same window shows another document with another code once the
    // conversion is done.
    const std::string invoice = w->document().tcode;
    // The value returned by app_select decides the conversion: C gives a credit note here, P a
    // proforma and E an estimate in the tests below.
    ui.answer_modal("app_select", Value("C"));
    app->click((*w)["Page.Text.cmd_convert"]);

    const Document& doc = w->document();
    EXPECT_EQ(doc.tran_type, "C");
    EXPECT_EQ(doc.tran_status, "N");
    EXPECT_NE(doc.tcode, invoice);
    EXPECT_EQ(w->kind_label().caption(), "CREDIT NOTE");
    EXPECT_EQ(w->help_line(),
              "Credit Note created from invoice.  Ready for you to change as necessary and post, print, or save.");
    // The credit note reverses the signs of the invoice: 3 sold for 75.00 becomes -3 for -75.00,
    // and the cost value turns negative too.
    EXPECT_EQ(doc.line(1).qty, Decimal(-3));
    EXPECT_EQ(doc.line(1).amount, n("-75.00"));
    EXPECT_EQ(doc.costs_array[0].value, Decimal(-12));
    EXPECT_EQ(text::trim(text_of(w->reference_box().value())), "");
    EXPECT_TRUE(w->account_box().read_only());
    EXPECT_TRUE((*w)["Page.Details.text7"].read_only());
    EXPECT_EQ(w->tag(), "Harrow Garden Centre -> CREDIT NOTE ");
    // While the note is new it can be posted, saved or abandoned. Moving to other documents,
    // copying, converting again and paying stay disabled until that is settled.
    for (const char* c : {"cmd_ok", "cmd_cancel", "Page.Text.cmd_save", "Page.Text.cmd_print_post",
                          "Page.Text.cmd_discount", "Page.Text.cmd_tax_date"})
        EXPECT_TRUE(on(*w, c)) << c;
    for (const char* c : {"cmd_new", "cmd_edit", "cmd_delete", "cmd_next", "Page.Text.cmd_copy", "Page.Text.cmd_convert",
                          "Page.Text.cmd_payment"})
        EXPECT_FALSE(on(*w, c)) << c;
    EXPECT_EQ(w->get<ui::documentoutput>("Page.Text.documentoutput1").report_type_current, 2);
    EXPECT_EQ(w->get<ui::documentoutput>("Page.Text.documentoutput2").report_type_current, 2);
    // The invoice's log already names the new document here, before the credit note has been
    // posted or saved.
    EXPECT_NE(header_text(invoice, TH::th_log).find("Credit Note created, transaction S" + text::trim(doc.tcode)),
              std::string::npos);

    // Posting asks two questions in turn, first whether to post and then whether to allocate. Both
    // answers have to be in place before the single click that raises them.
    ui.expect_message("Post credit note to customer account?", Answer::Yes);
    ui.expect_message("Allocate this credit note to invoice?    ", Answer::Yes);
    app->click((*w)["cmd_ok"]);
    // The code is read again after posting, so the checks below use the one the document ends up
    // with.
    const std::string credit = w->document().tcode;
    EXPECT_EQ(header_text(credit, TH::th_hist), "H");
    // The credit note cancels the invoice in full: nothing is outstanding, the invoice's th_xref
    // holds the note's code, the account is back at 0 and a single sl_ta row records the
    // allocation.
    EXPECT_EQ(header_number(invoice, TH::th_ostdg), Decimal(0));
    EXPECT_EQ(header_text(invoice, TH::th_xref), credit);
    EXPECT_EQ(balance(), Decimal(0));
    EXPECT_EQ(count("sl_ta"), 1);
}

TEST_F(InvoiceConvert, AnEstimateBecomesAProformaAndCancelLeavesItUnlinked) {
    sl_tran_invoice* e = ready("NE", "documentoutput1", root + "/estimate.pdf");
    ASSERT_NE(e, nullptr);
    ui.expect_message("Save estimate", Answer::Yes);
    app->click((*e)["Page.Text.cmd_save"]);
    const std::string estimate = e->document().tcode;
    // The conversion must start from a stored estimate, since its header is read back by code at
    // the end.
    ASSERT_EQ(e->document().tran_status, "S");
    ui.answer_modal("app_select", Value("P"));
    app->click((*e)["Page.Text.cmd_convert"]);
    EXPECT_EQ(e->document().tran_type, "P");
    EXPECT_EQ(e->kind_label().caption(), "PROFORMA INVOICE");
    EXPECT_EQ((*e)["Page.Text.cmd_print_post"].caption(), "Print && Save");
    EXPECT_EQ(e->help_line(), "Proforma created from Estimate.  Ready for you to change as necessary and print/save.");
    EXPECT_EQ((*e)["Page.Details.text7"].value().date(), Date::from_ymd(2025, 3, 14));
    EXPECT_EQ((*e)["Page.Details.text6"].value().number(), Decimal(0));
    // An estimate takes nothing out of stock, so all 10 are still available; the posted invoice of
    // 3 in the next test leaves 7.
    EXPECT_EQ(e->document().line(1).available, Decimal(10)) << "the quantity in stock refreshed";
    ui.expect_message("Are you sure you want to abandon this new proforma invoice?  ", Answer::Yes);
    app->click((*e)["cmd_cancel"]);
    // Abandoning the proforma leaves the estimate's cross reference blank, yet the log entry
    // written at conversion stays.
    EXPECT_EQ(text::trim(header_text(estimate, TH::th_xref)), "");
    EXPECT_NE(header_text(estimate, TH::th_log).find("Proforma created, transaction S"), std::string::npos);
}

// A posted invoice copied to an estimate: a new estimate without dates, early settlement
// or order, its stock figures refreshed, stored as an estimate with no link either way.
TEST_F(InvoiceConvert, APostedInvoiceBecomesAnEstimateThatIsSavedWithoutALink) {
    sl_tran_invoice* w = posted_invoice();
    ASSERT_NE(w, nullptr);
    const std::string invoice = w->document().tcode;
    // A deliberately wrong figure: if the conversion merely copied the line, 99 would survive. The
    // 7 expected below is 10 in stock less the 3 invoiced.
    w->document().line(1).available = Decimal(99);
    ui.answer_modal("app_select", Value("E"));
    app->click((*w)["Page.Text.cmd_convert"]);
    const Document& doc = w->document();
    EXPECT_EQ(doc.tran_type, "E");
    EXPECT_EQ(doc.tran_status, "N");
    EXPECT_NE(doc.tcode, invoice);
    EXPECT_TRUE(doc.old_tcode.empty());
    EXPECT_EQ(w->kind_label().caption(), "ESTIMATE");
    EXPECT_EQ(w->help_line(),
              "Estimate created from Invoice.  Ready for you to change as necessary and post, print, or save.");
    EXPECT_EQ(w->tag(), "Harrow Garden Centre -> ESTIMATE ");
    EXPECT_EQ(doc.line(1).available, Decimal(7)) << "the quantity in stock after the invoice's 3";
    EXPECT_EQ(doc.line(1).qty, Decimal(3)) << "the lines stay as invoiced";
    for (const char* f : {"Page.Details.text2", "Page.Details.text7", "Page.Details.text9"})
        EXPECT_TRUE((*w)[f].value().date().blank()) << f;
    EXPECT_EQ((*w)["Page.Details.text6"].value().number(), Decimal(0));
    EXPECT_TRUE((*w)["Page.Details.text3"].read_only());
    EXPECT_FALSE(on(*w, "Page.Details.cmd_find_sales_order"));
    EXPECT_NE(header_text(invoice, TH::th_log).find("Estimate created, transaction S" + text::trim(doc.tcode)),
              std::string::npos);
    EXPECT_EQ(header_text(invoice, TH::th_hist), "C") << "the invoice itself is not changed";

    ui.expect_message("Save estimate", Answer::Yes);
    app->click((*w)["Page.Text.cmd_save"]);
    const std::string estimate = w->document().tcode;
    EXPECT_EQ(header_number(estimate, TH::th_type), Decimal(13));
    EXPECT_EQ(text::trim(header_text(estimate, TH::th_xref)), "");
    EXPECT_EQ(text::trim(header_text(invoice, TH::th_xref)), "");
}

// The option chooses which payment window a plain click opens, and a right click opens the other
// one. With option 1 a click gives sl_tran_payment and a right click sl_customer_payment; option 2
// swaps them.
TEST_F(InvoiceConvert, PaymentOpensTheWindowOfTheCompanysOptionAndPostsANewInvoiceFirst) {
    struct Case {
        int option;
        bool right;
        const char* window;
    } cases[] = {{1, false, "sl_tran_payment"}, {1, true, "sl_customer_payment"},
                 {2, false, "sl_customer_payment"}, {2, true, "sl_tran_payment"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + (c.right ? " right" : " click"));
        number(24, c.option);
        sl_tran_invoice* w = posted_invoice();
        ASSERT_NE(w, nullptr);
        const std::string code = w->document().tcode;
        std::vector<Value> given;
        // The customer payment window runs modally, so its parameters are collected in a handler
        // that must exist before the click and must release the form for the click to return. The
        // other window stays open and is looked up afterwards. The std::string makes this a
        // comparison of text, not of pointers.
        if (std::string(c.window) == "sl_customer_payment")
            ui.on_modal("sl_customer_payment", [&](forms::Form& f) {
                given = f.params();
                app->release(f);
            });
        forms::Control& b = (*w)["Page.Text.cmd_payment"];
        if (c.right) app->right_click(b);
        else app->click(b);
        if (std::string(c.window) == "sl_tran_payment") {
            forms::Form* p = app->find_form("sl_tran_payment");
            ASSERT_NE(p, nullptr);
            // The parameters are copied out before the release, after which the form must not be
            // touched.
            given = p->params();
            app->release(*p);
            EXPECT_EQ(given, (std::vector<Value>{Value("N"), Value(acode), Value(""), Value(code)}));
        } else {
            EXPECT_EQ(given, std::vector<Value>{Value(code)});
            // Another session failing to lock the header shows that the invoice window holds it
            // again after the payment window has closed.
            EXPECT_FALSE(header_free(code)) << "the header's lock taken back";
        }
        // Each case opens an invoice window of its own, so this one is released before the option
        // changes.
        app->release(*w);
    }

    // A new invoice: posted first, without a payment offer of its own.
    number(24, 2);
    sl_tran_invoice* w = ready("NI", "documentoutput1", root + "/new.pdf");
    ASSERT_NE(w, nullptr);
    // Answering No must leave the invoice unposted with its status still N; the same button is
    // then pressed again and answered Yes.
    ui.expect_message("Invoice must be posted to customer account in order for it to be paid, is this OK?  ", Answer::No);
    app->click((*w)["Page.Text.cmd_payment"]);
    EXPECT_EQ(w->document().tran_status, "N");
    ui.expect_message("Invoice must be posted to customer account in order for it to be paid, is this OK?  ", Answer::Yes);
    std::vector<Value> given;
    ui.on_modal("sl_customer_payment", [&](forms::Form& f) {
        given = f.params();
        app->release(f);
    });
    app->click((*w)["Page.Text.cmd_payment"]);
    EXPECT_EQ(w->document().tran_status, "E");
    // Read after the click, so it is the code of the posted invoice, which the payment window must
    // have been given.
    const std::string code = w->document().tcode;
    EXPECT_EQ(given, std::vector<Value>{Value(code)});
    EXPECT_EQ(header_text(code, TH::th_hist), "C");
}

TEST_F(InvoiceConvert, PaymentDuringAnEditPostsTheEditOpensThePaymentAndClosesTheForm) {
    change([](frame::CompanyContext& c) {
        // The resize makes sure that index 19 exists before it is written; positions it adds are
        // filled with 0.
        c.user_profile.resize(100, '0');
        c.user_profile[19] = 'Y';  // may edit posted documents
    });
    for (const char* t : {"ac_im", "ac_lf"}) create(t);  // an edit takes its images and linked documents along
    sl_tran_invoice* w = posted_invoice();
    ASSERT_NE(w, nullptr);
    // Editing a posted invoice puts a document with its own code in the window, so the codes
    // before and after cmd_edit are both kept for the header checks at the end.
    const std::string old = w->document().tcode;
    app->click((*w)["cmd_edit"]);
    ASSERT_TRUE(w->document().tran_edit);
    const std::string edited = w->document().tcode;
    std::vector<Value> given;
    ui.on_modal("sl_customer_payment", [&](forms::Form& f) {
        given = f.params();
        app->release(f);
    });
    EXPECT_TRUE(w->make_payment(2));
    // The form is closed by now, so w serves only as a value to look up and must not be
    // dereferenced; that is why the edited code was copied earlier.
    EXPECT_FALSE(app->is_open(w)) << "the form closes after an edit";
    EXPECT_EQ(given, std::vector<Value>{Value(edited)});
    // Posting the edit leaves two headers: the replaced one is marked D and the edited one C, as
    // for an ordinary posted invoice.
    EXPECT_EQ(header_text(old, TH::th_hist), "D");
    EXPECT_EQ(header_text(edited, TH::th_hist), "C");
}

TEST_F(InvoiceConvert, PaymentAndConvertWithoutACustomerAreRefused) {
    sl_tran_invoice* w = open("NI", "");
    ASSERT_NE(w, nullptr);
    // Counted before the attempt, so that the comparison at the end shows the refusal stored no
    // header.
    const int64_t headers = count("sl_th");
    ui.expect_message("You must select a customer account before this invoice can be processed.  ", Answer::Ok);
    EXPECT_FALSE(w->make_payment(1));
    EXPECT_EQ(count("sl_th"), headers);
}

// Rule 0 does not open allocation even at -50, rule 2 opens it at 50, and rule 1 depends on the
// account being in credit: -0.01 opens it and 0 does not. These are balances before posting; the
// invoice's own amount would lift both of the last two above zero.
TEST_F(InvoiceConvert, APostingLeadsIntoAllocationWhenTheCompanyAsks) {
    struct Case {
        int rule;
        const char* balance;
        bool allocation;
    } cases[] = {{1, "-0.01", true}, {1, "0", false}, {2, "50", true}, {0, "-50", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rule) + " " + c.balance);
        number(data::ac_st::sl_after_invoice.number, c.rule);
        db::Cursor& ac = ds->get("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(acode));
        const Decimal was = ac.number("ac_balance");
        ac.replace("ac_balance", Value(n(c.balance)));
        sl_tran_invoice* w = ready("NI", "documentoutput1", root + "/a.pdf");
        ASSERT_NE(w, nullptr);
        ui.clear_messages();
        if (c.allocation) ui.answer_modal("sl_tran_allocate_modal", Value(false));
        ui.expect_message("Post invoice to customer account?", Answer::Yes);
        // The number of modal runs before the click keeps an earlier allocation window from being
        // taken for a new one. The size comparison also comes first so that back() isn't called on
        // an empty list.
        const size_t runs = ui.modal_runs().size();
        app->click((*w)["cmd_ok"]);
        const bool opened = ui.modal_runs().size() > runs && ui.modal_runs().back() == "sl_tran_allocate_modal";
        EXPECT_EQ(opened, c.allocation);
        // The balance as posting left it, less the test's own change.
        ac.refresh();
        // If posting adds X to the planted -0.01, the account reads X - 0.01; taking away -0.01
        // and adding the former balance gives that balance plus X. The next case thus starts from
        // what the postings really came to.
        ac.replace("ac_balance", Value(ac.number("ac_balance") - n(c.balance) + was));
        app->release_all();
    }
}

TEST_F(InvoiceConvert, TheScheduleButtonOfATemplateEditsItsScheduleAndDueDates) {
    sl_tran_invoice* w = ready("NR", "documentoutput1", root + "/r.pdf");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ((*w)["Page.Text.cmd_payment"].caption(), "Invoice Schedule");
    // Both mouse buttons must open the schedule on a template. The second pass also shows that the
    // first was kept: it starts with period 1, the value chosen in the first, instead of 2.
    for (bool right : {false, true}) {
        ui.on_modal("sl_tran_invoice_schedule", [&](forms::Form& f) {
            EXPECT_EQ(f.param(1).number(), Decimal(right ? 1 : 2)) << "the schedule as the form holds it";
            EXPECT_EQ(f.params().size(), 7u);
            app->set_value_as_user(f["cbo_period"], Value(Decimal(1)));
            app->set_value_as_user(f["txt_every"], Value(Decimal(2)));
            app->set_value_as_user(f["txt_stdate"], Value(Date::from_ymd(2025, 3, 20)));
            // The two passes enter different numbers, 4 and then 6, so the second check can't pass
            // on what the first one left behind.
            app->set_value_as_user(f["txt_tpost"], Value(Decimal(right ? 6 : 4)));
            app->click(f["cmd_ok"]);
        });
        if (right) app->right_click((*w)["Page.Text.cmd_payment"]);
        else app->click((*w)["Page.Text.cmd_payment"]);
        const Document& doc = w->document();
        EXPECT_EQ(doc.th_period, 1);
        EXPECT_EQ(doc.th_every, 2);
        EXPECT_EQ(doc.th_tpost, right ? 6 : 4);
        EXPECT_EQ(w->tax_date().value().date(), Date::from_ymd(2025, 3, 20));
        // The due date follows the schedule's first date: 20 March plus 30 days is 19 April.
        EXPECT_EQ((*w)["Page.Details.text7"].value().date(), Date::from_ymd(2025, 4, 19)) << "30 days on";
    }
    // Cancel changes nothing.
    ui.on_modal("sl_tran_invoice_schedule", [&](forms::Form& f) { app->click(f["cmd_cancel"]); });
    app->click((*w)["Page.Text.cmd_payment"]);
    // 6 is what the right-click pass stored, so the cancelled window has written nothing back.
    EXPECT_EQ(w->document().th_tpost, 6);
}

// Each refused value lies just outside its limit: 0 and 100 around 1 to 99, 1000 above 999, and an
// end date of 28 February, one day before the first invoice on 1 March.
TEST_F(InvoiceConvert, TheScheduleWindowRefusesWhatNoScheduleCanHold) {
    const std::vector<Value> start = {Value(Decimal(2)), Value(Decimal(1)), Value(Date::from_ymd(2025, 3, 1)),
                                      Value(Date()), Value(Date()), Value(Decimal(0)), Value(Decimal(0))};
    struct Case {
        const char* field;
        Value value;
        const char* message;
    } cases[] = {
        {"txt_every", Value(Decimal(0)), "The interval must be from 1 to 99.  "},
        {"txt_every", Value(Decimal(100)), "The interval must be from 1 to 99.  "},
        {"txt_tpost", Value(Decimal(1000)), "The number wanted must be from 0 to 999.  "},
        {"txt_endate", Value(Date::from_ymd(2025, 2, 28)), "The end date can not be before the date of the first invoice.  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ui.on_modal("sl_tran_invoice_schedule", [&](forms::Form& f) {
            f[c.field].set_value(c.value);
            ui.expect_message(c.message, Answer::Ok);
            app->click(f["cmd_ok"]);
            EXPECT_TRUE(app->is_open(&f)) << "refused: the window stays";
            // The refused window is still open, so the handler has to cancel it for the modal call
            // to finish.
            app->click(f["cmd_cancel"]);
        });
        // A cancelled window returns an empty string, which a caller can tell from an accepted
        // schedule, as that is never empty in the layout checked below.
        EXPECT_EQ(app->call("sl_tran_invoice_schedule", start), Value(std::string()));
    }
    ui.on_modal("sl_tran_invoice_schedule", [&](forms::Form& f) {
        EXPECT_EQ(f.get<forms::Label>("lbl_lsdate").caption(), "Last invoice made: none");
        app->click(f["cmd_ok"]);
    });
    // The accepted schedule comes back as fixed-width text: period 2 in one place, interval 1 in
    // two, the start date in ten, ten blanks for a blank date and the count 0 in three. The limits
    // of 99 and 999 are the largest numbers that fit those widths.
    EXPECT_EQ(app->call("sl_tran_invoice_schedule", start), Value("2 101/03/2025" + std::string(10, ' ') + "  0"));
}

}  // namespace
}  // namespace acc::sales
