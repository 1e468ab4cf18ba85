// The parts counter window: finishing a sale on the sale page. The seven document
// buttons (each asks, stores the sale through the engine, prints or shows what it
// produces and starts the next sale), the book-out to a job, the whole-sale discount and
// the alternative address.
#include "counter/gw_save.h"
#include "counter/windows/gw_part_sales_counter.h"
#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "frame/procs/till_port.h"
#include "sales/sl_doc_output.h"
#include "sales/windows/sl_after_posting.h"
#include "sales/windows/sl_print_document.h"
#include "platform/sys/text.h"

namespace acc::counter {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// Turns a field's content into a date; anything that is not a date becomes a blank one.
Date date_value(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }

}  // namespace

// What each document button does: its question (click and right click), how it stores
// the sale, what it produces and what the right click leaves in the help line.
struct gw_part_sales_counter::DocAction {
    // A pointer to the member, not to a button, so that one table can serve every window;
    // wire_finish resolves it against its own.
    forms::Button* gw_part_sales_counter::*button;
    const char* tip;
    const char* help;
    const char* question;
    const char* right_question;  // null: the click's
    // Passed through store_sale to save_sale. The rows that post to the ledgers carry "P", the one
    // that saves for later "S" and the two advice rows "A".
    const char* option;
    Produce produce;
    // Looked at only for Produce::invoice. A delivery note's right click is told to the print call
    // by "R" instead.
    bool right_on_screen;         // the right click shows the document on the screen output
    const char* right_help;       // null: none
};

const std::vector<gw_part_sales_counter::DocAction>& gw_part_sales_counter::doc_actions() {
    // Built once and kept for the whole run. The handlers in wire_finish hold references to these
    // rows, so the table must stay static and must not change after it is built.
    static const std::vector<DocAction> v = {
        {&gw_part_sales_counter::cmd_print_invoice_, "Print i& post transaction to customers account",
         "'Print Invoice' will print out the invoice or credit note and make all necessary postings into the "
         "ledgers.  The transaction will appear on the customers account.",
         "Ready for this sale to be posted to accounts  and then an invoice printed out?  ",
         "Ready for this sale to be posted to accounts and then an invoice printed viewed on screen?  ", "P",
         Produce::invoice, true, nullptr},
        {&gw_part_sales_counter::cmd_save_, "Save transaction to work on later",
         "'Save Inv.' saves this sales invoice or credit note to work on later.  Nothing will be printed, or "
         "posted.  You can get back to the saved invoice by going into customer accounts details, and clicking on "
         "the 'Proforma & Saved' tab.",
         "Save this transaction to work on later?  ", nullptr, "S", Produce::nothing, false, nullptr},
        {&gw_part_sales_counter::cmd_print_delivery_, "Print delivery note",
         "'Print Delivery' will post this invoice to the ledgers, but will only print out a delivery note.  An "
         "invoice may be printed later of required.",
         "Ready for this invoice to be be posted to the customer account and then the delivery note printed out?  ",
         "Ready for this invoice to be be posted to the customer account and then the delivery note viewed on "
         "screen?  ",
         "P", Produce::delivery, false, "Delivery note viewed on screen."},
        {&gw_part_sales_counter::cmd_post_inv_, "Post transaction to customers account",
         "'Post Inv.' will post this transction (whether its actually a credit or an invoice) into the ledgers.  It "
         "will appear on the customers account.  It will not print anything out.  Though an invoice/credit note "
         "can be printed out later if required.",
         "Post this transaction to the customers account without printing it out?  ", nullptr, "P",
         Produce::nothing, false, nullptr},
        {&gw_part_sales_counter::cmd_print_receipt_, "Print a receipt & post transaction to customers accoount",
         "'Print Receipt' will print out a till receipt, should you have a till receipt printer attached to this "
         "computer.  It is usually only used for cash sales.  It will make all necessary postings into the ledgers.",
         "Ready for this sale to be posted to accounts and then printed out as a receipt?  ", nullptr, "P",
         Produce::receipt, false, nullptr},
        {&gw_part_sales_counter::cmd_print_advice_, "Print advice note for invoicing later",
         "'Print Advice' will print out an advice note, and save it to the customers account, ready for invoicing "
         "later.  Nothing is posted into the ledgers until the advice note is invoiced.",
         "Ready for this sale to be be added to the customers account (for invoicing later) and then the advice note "
         "printed out?  ",
         "Ready for this sale to be be added to the customers account (for invoicing later) and then the advice note "
         "viewed on screen?  ",
         "A", Produce::invoice, true, "Advice note printed."},
        {&gw_part_sales_counter::cmd_post_adv_, "Save transaction as an advice, for invoicing later",
         "'Save Adv.' will save the transaction as an advice note.  Nothing will be printed out or posted into the "
         "ledger.  Advice notes can later be invoiced.",
         "Post this Advice Note to the customers account without printing it out?  ", nullptr, "A",
         Produce::nothing, false, nullptr},
    };
    return v;
}

void gw_part_sales_counter::wire_finish() {
    for (const DocAction& a : doc_actions()) {
        // Each row's button member must be set before this runs.
        forms::Button* b = this->*a.button;
        b->set_tool_tip(a.tip);
        const std::string h = a.help;
        b->on_mouse_move = [this, h] { help(h); };
        // Capturing the row by reference works because the table outlives the windows; the second
        // argument tells a right click from a left one.
        b->on_click = [this, &a] { document_action(a, false); };
        // The receipt answers the right click as the click.
        b->on_right_click = [this, &a] { document_action(a, a.produce != Produce::receipt); };
    }
    cmd_book_out_->set_tool_tip("Book part/s out to the selected job");
    cmd_book_out_->on_mouse_move = [this] {
        help("'Book Out' will book the selected parts out to the job.  When the job is being invoiced, these parts "
             "will automatically appear on the invoice.");
    };
    cmd_book_out_->on_click = [this] { book_out_click(); };
    cmd_alt_address_->set_tool_tip("Enter alternative name & address for the customer");
    cmd_alt_address_->on_mouse_move = [this] { help("Enter alternative name & address for the customer"); };
    cmd_alt_address_->on_click = [this] { alt_address_click(); };
    cmd_disc_->on_mouse_move = [this] {
        help("Enter a discount for the whole Invoice, as either an amount or a percentage.");
    };
    cmd_disc_->on_click = [this] { discount_click(); };
    lbl_disc_->on_mouse_move = [this] { help("Total invoice discount to be applied."); };
    lbl_disc_amount_->on_mouse_move = [this] {
        help("Total discount amount applied (in addition to any discount already given on individual stock items).");
    };
}

// The details page's inputs the checks do not keep in the sale.
void gw_part_sales_counter::collect_details() {
    // Called by store_sale just before saving, so the sale gets what the fields hold at that
    // moment. The department, sales person, percentage and delivery address are missing here
    // because their checks write them to the sale as they are entered.
    sales::Document& d = sale_.doc;
    d.tdate = date_value(txt_tax_date_->value());
    d.ddate = date_value(txt_ddate_->value());
    d.pdate = date_value(txt_pdate_->value());
    d.edate = date_value(txt_edate_->value());
    d.desc = text_of(txt_desc_->value());
    d.po_ref = text_of(txt_po_ref_->value());
    d.notes = text_of(edt_notes_->value());
}

// Stores the sale and deals with what follows from it. No value comes back when there is no
// account or the sale is refused; the sale then stays in the window and the caller must not go on
// to print or start a new one.
std::optional<StoredSale> gw_part_sales_counter::store_sale(const std::string& option) {
    frame::Session& s = app();
    if (!account_) return std::nullopt;
    collect_details();
    // The marks go along with the sale, so that save_sale can tell which entries failed their
    // checks; a marked field does not stop the storing here.
    DetailMarks marks;
    marks.tax_date = marks_(*txt_tax_date_);
    marks.dept = marks_(*txt_dept_);
    marks.srep = marks_(*txt_srep_);
    marks.eper = marks_(*txt_eper_);
    marks.address = marks_(*cbo_address_);
    s.busy_open("Please wait, processing...");
    auto r = save_sale(book(), sale_, *account_, settings_, option, marks);
    // Closed before the result is looked at, so the wait notice is gone on success and failure
    // alike and doesn't stand behind a message box.
    s.busy_close();
    if (!r) {
        // A refusal without a reason ends quietly.
        if (!r.reason().empty()) s.message_box(r.reason(), "Data not saved", Icon::Stop);
        return std::nullopt;
    }
    // A reopened sale's header is let go: the payment and the output write to it.
    if (session().is_open("sl_th")) session().get("sl_th").unlock_record();
    if (r->posted && r->posted->offer != sales::AfterPosting::none) sales::open_after_posting(ctx(), *r->posted);
    // An empty question means there is nothing to ask. The payment window opens only on Yes and
    // gets the code of the sale just stored.
    if (!r->payment_question.empty() &&
        s.message_box(r->payment_question, "Confirm", Icon::Question, Buttons::YesNo, 1) == Answer::Yes)
        s.call("sl_customer_payment", {Value(r->tcode)});
    return *r;
}

// The position of a device code in the output device list (1-based); 0 when absent.
int gw_part_sales_counter::device_position(const std::string& code) {
    const frame::ReportState& rs = app().report;
    // Reads no further than the list really goes: the smaller of its size and device_top, with a
    // negative device_top taken as 0. With 10 entries and a top of 3, only the first three count.
    const size_t top = std::min(rs.device.size(), static_cast<size_t>(std::max(rs.device_top, 0)));
    for (size_t i = 0; i < top; ++i)
        if (text::upper(text::trim(rs.device[i])) == text::upper(text::trim(code))) return static_cast<int>(i) + 1;
    return 0;
}

// The window's default document output: the settings' device code as a position in the
// device list, worked out once when the window opens.
int gw_part_sales_counter::default_device_position() {
    // Three steps: the device from the settings, else the one called "PRINT", else the first in
    // the list. The answer is therefore at least 1.
    int pos = device_position(text::trim(frame::read_setting(book(), data::ac_st::document_device)));
    if (!pos) pos = device_position("PRINT");
    return pos ? pos : 1;
}

// Sets the output for the whole session, not for one document, so document_action calls this or
// screen_output right before printing.
void gw_part_sales_counter::default_output() { app().report.output = output_device_; }

void gw_part_sales_counter::screen_output() {
    app().report.output = device_position(app().company().report_document_output_device);
}

// The common path of the document buttons: ask, store, produce, start the next sale. A No or a
// failed store returns before anything is printed, with the sale still in the window.
void gw_part_sales_counter::document_action(const DocAction& a, bool right) {
    frame::Session& s = app();
    // Rows without a question of their own for the right click ask the same one for both.
    const char* q = right && a.right_question ? a.right_question : a.question;
    if (s.message_box(q, "Confirm", Icon::Question, Buttons::YesNo, 1) != Answer::Yes) return;
    const auto stored = store_sale(a.option);
    if (!stored) return;
    const std::string click = right ? "R" : "L";
    switch (a.produce) {
        case Produce::nothing: break;
        case Produce::invoice:
            // A right click on Print Invoice or Print Advice goes to the screen device, a left
            // click to the window's default.
            if (right && a.right_on_screen) screen_output(); else default_output();
            sales::sl_print_invoice(s, stored->tcode, click);
            break;
        case Produce::delivery:
            // The right click leaves the session's output as it stands; only the "R" passed on
            // tells the print call about it.
            if (!right) default_output();
            sales::sl_print_delivery(s, stored->tcode, click);
            break;
        case Produce::receipt:
            // The sale is already stored at this point, so a printer failure is only reported and
            // the next sale still starts.
            if (!print_receipt(stored->tcode))
                s.message_box("Sale has been posted into accounts, but could not print the receipt?  ",
                              "Printer problem", Icon::Stop);
            sales::note_document_output(book(), stored->tcode,
                                        sales::event_line(book(), stored->type, "till receipt"), true);
            break;
    }
    // Comes after the output, which needs only the stored sale's code and type, not the window's
    // contents.
    new_transaction();
    // Set last, so that this text is the one left in the help line once the new sale has started.
    if (right && a.right_help) help(a.right_help);
}

// True when the receipt was written to the till port or, on a workstation without one, shown in a
// message box. False when there is no receipt text, the port can't be opened or the write fails;
// the caller reports all three with the same message.
bool gw_part_sales_counter::print_receipt(const std::string& tcode) {
    frame::Session& s = app();
    const std::string text = receipt_text(book(), tcode);
    if (text.empty()) return false;
    const std::string port = text::trim(workstation_till().port);
    if (port.empty()) {
        s.message_box(text, "Receipt", Icon::Information);
        return true;
    }
    std::unique_ptr<frame::TillOutput> out = frame::till_open_port(s, port);
    // A null output means that the port did not open; the test comes first so that write is never
    // called on it.
    return out && out->write(text);
}

void gw_part_sales_counter::book_out_click() {
    frame::Session& s = app();
    // Switched off before the work starts so that a second click can't book the same parts out
    // again. After a failure settle_document_buttons decides its state anew.
    cmd_book_out_->set_enabled(false);
    auto r = book_out(book(), sale_);
    if (!r) {
        if (!r.reason().empty()) s.message_box(r.reason(), "Data not saved", Icon::Stop);
        settle_document_buttons();
        return;
    }
    // The parts stand on the job; the sale's cost lines were never stored.
    new_transaction();
}

void gw_part_sales_counter::discount_click() {
    // The discount window gets the present rate, amount and sale value and answers with one
    // string. An empty answer keeps the discount as it was.
    const std::string got = text_of(app().call(
        "sl_tran_invoice_disc", {Value(sale_.doc.disc_rate), Value(sale_.doc.disc_amount), Value(sale_.doc.value)}));
    if (got.empty()) return;
    // The answer has fixed columns: the rate in the first 8 characters and the amount in the 15
    // after them. "10.00" followed by three blanks and then "25.00" reads as a rate of 10.00 and
    // an amount of 25.00.
    sale_.doc.disc_rate = Decimal::val(text::substr(got, 0, 8));
    sale_.doc.disc_amount = Decimal::val(text::substr(got, 8, 15));
    // Brings the window's totals into line with the new discount.
    run_totals();
}

// Edits the alternative address and, where the sale's description was not the user's own, names
// the sale after the first line of the new address.
void gw_part_sales_counter::alt_address_click() {
    // Takes the text up to the first line break, or all of it without one, and at most 20
    // characters.
    auto first_line = [](const std::string& a) {
        const size_t end = a.find_first_of("\r\n");
        return text::left(end == std::string::npos ? a : a.substr(0, end), 20);
    };
    // Taken before the new address replaces the old one, because the test below needs the old
    // first line.
    const std::string before = first_line(sale_.doc.th_altaddr);
    const std::string got = text_of(app().call("sl_tran_invoice_address", {Value(sale_.doc.th_altaddr), Value(false)}));
    sale_.doc.th_altaddr = got;
    if (text::trim(got).empty()) return;
    const std::string desc = text::trim(text_of(txt_desc_->value()));
    // Three descriptions may be replaced: the standing "Parts Counter", an empty one, and the one
    // an earlier address put there. After "J Smith" is changed to "Smith Garage", a description "J
    // Smith" follows it, but "Brake parts" stays.
    if (desc == "Parts Counter" || desc.empty() || desc == text::trim(before)) {
        const std::string now = text::trim(first_line(got));
        // The field and the sale are set together, so they agree before the details are next
        // collected.
        txt_desc_->set_value(Value(now));
        sale_.doc.desc = now;
    }
}

}  // namespace acc::counter
