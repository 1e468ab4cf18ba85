// The sales document window's aids on the lines page: the tax date with its picker, the
// currency marker, the tax calculator, Total Discount, Images, Docs, the alternative
// customer address and the three output selectors with this workstation's devices.
#include "data/tables_ac_fm.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_format.h"
#include "frame/startup/login.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_checks.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

namespace {

namespace ac_wp = data::ac_wp;
using company::Area;

// Wires the aids on the lines page and carries out their clicks, mostly by opening another window
// and copying its answer into doc_ and the fields. wire_aids must run before the handlers can
// fire; they read the document as it stands at that moment. A changed tax date goes through
// valid_tax_date, which updates the dates derived from it and ends in the form check. Total
// Discount also marks the document changed and recalculates, while preset_outputs sets the output
// selectors from the workstation's record.
Date date_of(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }

// The transaction type number a kind is stored with.
int type_of_kind(std::string_view kind) {
    if (kind == doc_kind::debit_note) return 2;
    if (kind == doc_kind::credit_note) return 3;
    if (kind == doc_kind::proforma) return 11;
    if (kind == doc_kind::advice_note) return 12;
    if (kind == doc_kind::estimate) return 13;
    // Kinds not listed above share number 1, a recurring template among them.
    return 1;
}

}  // namespace

void sl_tran_invoice::wire_aids() {
    txt_tax_date_->on_got_focus = [this] {
        // A read-only date passes the focus on to OK. With OK disabled the focus stays here and
        // the help line is left alone.
        if (txt_tax_date_->read_only()) {
            if (cmd_ok_.effectively_enabled()) app().set_focus(cmd_ok_);
            return;
        }
        tax_date_help();
    };
    txt_tax_date_->on_mouse_move = lbl_tax_date_->on_mouse_move = [this] { tax_date_help(); };
    cmd_tax_date_->set_tool_tip("Find tax date");
    cmd_tax_date_->set_help_text("Find tax date");
    cmd_tax_date_->on_click = [this] { find_tax_date_click(); };
    lbl_currency_flag_->set_tool_tip("Transaction NOT in the ledgers usual currency");
    lbl_currency_flag_->on_mouse_move = [this] { currency_marker_help(); };
    cmd_tax_calculator_->on_mouse_move = [this] {
        // The tax name is read on each mouse move, so the text follows the company open at that
        // time.
        const std::string t = app().company().app_tax_short;
        set_help_line("Display the " + t + " calculator.  This allows you to play around with different " + t +
                      " rates.");
    };
    cmd_tax_calculator_->on_click = [this] { app().open("app_tax_calculator_modeless"); };
    cmd_discount_->on_mouse_move = [this] {
        set_help_line("Enter a discount for the whole " + kind_word() + ", as either an amount or a percentage.");
    };
    cmd_discount_->on_click = [this] { discount_click(); };
    for (auto [b, tip] : {std::pair{cmd_images_, "Scan and/or attach images for this transaction. These are for "
                                                 "internal or external use. They can be selected to appear in "
                                                 "print/PDF or HTML documents."},
                          std::pair{cmd_docs_, "Attach document files (including PDF)  for this transaction"},
                          std::pair{cmd_alt_address_, "Enter an alternative name & address for the customer"}}) {
        b->set_tool_tip(tip);
        b->set_help_text(tip);
    }
    cmd_images_->on_click = [this] { images_click(); };
    cmd_docs_->on_click = [this] { docs_click(); };
    cmd_alt_address_->on_click = [this] { alt_address_click(); };
    struct Selector {
        ui::documentoutput* out;
        const char* help;
    };
    for (Selector o : {Selector{out_print_post_, "Click to select output type for the 'Print & Post' button."},
                       Selector{out_print_, "Click to select output type for the 'Print Only' button."},
                       Selector{out_delivery_, "Click to select output type for the print delivery note button."}})
        o.out->on_mouse_move = [this, o] {
            // The handler keeps its own copy of o, because the loop variable is gone by the time
            // the mouse moves. The enabled state is asked for on each move.
            set_help_line(o.out->enabled() ? o.help : "Output selection is currently disabled.");
        };
}

// ---- The tax date.

void sl_tran_invoice::tax_date_help() {
    set_help_line(txt_tax_date_->read_only() ? "Tax date for this transaction."
                                             : "Enter a tax date for this transaction.");
}

bool sl_tran_invoice::valid_tax_date(bool quiet) {
    // A read-only date counts as valid and returns before any field, total or form check is
    // touched. Callers that need the form check in that case must run it themselves.
    if (txt_tax_date_->read_only()) return true;
    frame::Session& s = app();
    const Date date = date_of(txt_tax_date_->value());
    const Date work = s.program.date.blank() ? s.now().date() : s.program.date;
    // check_date tells the user why a date is refused (nothing for an empty one).
    const bool in_period = !date.blank() && (quiet ? frame::check_date_ok(s, Value(date))
                                                   : frame::check_date(s, Value(date)));
    // An empty date arrives here with in_period false, and tax_date_check decides whether it is
    // accepted. The work date is the program date, or today when that is blank.
    const TaxDateCheck check = tax_date_check(doc_, settings_, date, in_period, work);
    set_mandatory(*txt_tax_date_, !check.ok);
    if (check.ok) {
        // An accepted date overwrites these three fields, including anything typed in them. With
        // edays of 7, a tax date of 1 March puts 8 March in txt_edate_; without a customer it gets
        // the tax date itself.
        txt_ddate_->set_value(Value(date));
        txt_pdate_->set_value(Value(payment_due(date)));
        txt_edate_->set_value(Value(date.add_days(customer_ ? customer_->edays : 0)));
    } else {
        set_help_line(check.help);
    }
    // The date is stored even when refused, so the document agrees with the field when the form
    // check runs.
    doc_.tdate = date;
    // The totals end with the form check, which reads the date's colour.
    if (quiet)
        check_ok();
    else
        recalc_totals();
    return check.ok;
}

void sl_tran_invoice::find_tax_date_click() {
    const Value got = app().call("find_date", {txt_tax_date_->value(), Value("Tax Date")});
    const Date date = date_of(got);
    // A blank answer from the picker leaves the date and the focus as they were.
    if (date.blank()) return;
    txt_tax_date_->set_value(Value(date));
    if (!txt_tax_date_->read_only()) valid_tax_date(false);
    app().set_focus(*txt_desc_);
}

// ---- The currency marker.

void sl_tran_invoice::currency_marker_help() {
    if (!lbl_currency_flag_->visible()) return;
    frame::Session& s = app();
    const Decimal rate = amount_of(txt_rate_->value());
    // The rate is document currency per unit of ledger currency, so the total is divided by it:
    // 100.00 plus 20.00 tax at 1.25 shows 96.00. A zero rate would divide by zero, so the total is
    // then shown unconverted.
    const Decimal base = rate.is_zero() ? doc_.value + doc_.tax : ((doc_.value + doc_.tax) / rate).round(2);
    set_help_line("This transaction is not in ledger currency, total value is " +
                  text::trim(frame::money_text(s, base, "999,999,999,999.99")) + " " +
                  text::trim(s.company().app_currency));
}

// ---- Total Discount, Images, Docs and the alternative address.

void sl_tran_invoice::discount_click() {
    const std::string got = text_of(app().call(
        "sl_tran_invoice_disc", {Value(doc_.disc_rate), Value(doc_.disc_amount), Value(doc_.value)}));
    // The answer is fixed-width text: the rate in the first 8 characters, the amount in the next
    // 15. An empty answer leaves the document unchanged.
    if (got.empty()) return;
    // The totals derive the amount from the rate; the amount handed back is replaced.
    doc_.disc_rate = Decimal::val(text::substr(got, 0, 8));
    doc_.disc_amount = Decimal::val(text::substr(got, 8, 15));
    doc_.data_changed = true;
    recalc_totals();
}

void sl_tran_invoice::images_click() {
    frame::Session& s = app();
    // A new document is identified by doc_.tcode and described by what is on the screen. An
    // existing one uses loaded_tcode_ and the stored reference and description, so edits not yet
    // saved do not show in the images window.
    if (doc_.is_new()) {
        s.open("app_images_aquire",
               {Value("S"), Value(doc_.tcode),
                Value(text::trim(Label9_.caption()) + " " + text::trim(text_of(Text10_.value()))),
                Value(text::trim(text_of(txt_desc_->value())))});
        return;
    }
    // Users who may only view the sales ledger see the images without changing them.
    const char* window = s.rights().may_add(Area::sales_ledger) ? "app_images_aquire" : "app_images";
    s.open(window, {Value("S"), Value(loaded_tcode_), Value(text::trim(doc_.stored.ref)),
                    Value(text::trim(doc_.stored.desc))});
}

void sl_tran_invoice::docs_click() {
    frame::Session& s = app();
    // The same split as in images_click, with the account and type number added. For a new
    // document the type is worked out from its kind; for an existing one the stored number is
    // passed.
    if (doc_.is_new()) {
        s.open("app_document_list",
               {Value("S"), Value(customer_ ? customer_->acode : std::string()), Value(doc_.tcode),
                Value(int64_t{type_of_kind(doc_.tran_type)}), Value(text::trim(text_of(Text10_.value()))),
                Value(text::trim(text_of(txt_desc_->value())))});
        return;
    }
    s.open("app_document_list", {Value("S"), Value(doc_.stored.acode), Value(loaded_tcode_),
                                 Value(int64_t{doc_.stored.type}), Value(text::trim(doc_.stored.ref)),
                                 Value(text::trim(doc_.stored.desc))});
}

void sl_tran_invoice::alt_address_click() {
    auto first_line = [](const std::string& a) {
        // The first line ends at the first CR or LF and is cut to 20 characters, the form in which
        // it serves as a description.
        const size_t end = a.find_first_of("\r\n");
        return text::left(a.substr(0, end == std::string::npos ? a.size() : end), 20);
    };
    // Taken before th_altaddr is replaced, as the test at the end needs the former address's first
    // line.
    const std::string noted = first_line(doc_.th_altaddr);
    const Value got = app().call("sl_tran_invoice_address", {Value(doc_.th_altaddr), Value(Text1_.read_only())});
    // The window hands back the address it opened with when it is cancelled.
    const std::string address = text_of(got);
    // This comparison must come before the assignment below, or a change would never be noticed.
    if (address != doc_.th_altaddr) doc_.data_changed = true;
    doc_.th_altaddr = address;
    if (text::trim(address).empty()) return;
    const std::string desc = text_of(txt_desc_->value());
    // The description follows the address only while it is blank or still the former first line.
    // "Old Mill" becomes "New Mill" with the address, but a description the user typed stays.
    if (text::trim(desc).empty() || text::rtrim(desc) == text::rtrim(noted))
        txt_desc_->set_value(Value(first_line(address)));
}

// ---- The output selectors.

void sl_tran_invoice::preset_outputs(std::string_view field, bool delivery) {
    frame::Session& s = app();
    if (!frame::has_table(s, "ac_wp")) return;
    // Without a field from the caller the document's kind picks it. Kinds without a test here,
    // such as credit notes, use the invoice field.
    if (field.empty()) {
        field = ac_wp::wp_inv_dp1;
        if (doc_.tran_type == doc_kind::proforma) field = ac_wp::wp_pro_dp1;
        if (doc_.tran_type == doc_kind::advice_note) field = ac_wp::wp_adv_dp1;
        if (doc_.tran_type == doc_kind::estimate) field = ac_wp::wp_est_dp1;
    }
    db::DataSession ds(s.environment());
    db::Cursor& wp = ds.open("ac_wp");
    wp.set_order(ac_wp::by_workstation);
    // The key is padded or cut to exactly 30 characters for the exact seek. A workstation without
    // a record keeps the selectors as they are.
    if (!wp.seek_exact(text::left(text::pad_right(frame::workstation_identity(s), 30), 30))) return;
    auto preset = [&](ui::documentoutput* out, std::string_view f) {
        const std::string device = wp.trimmed(f);
        // The returns in this lambda leave only the one selector, so the others are still preset.
        // A device name matching no report type also changes nothing.
        if (device.empty() || device == "Default") return;
        for (int n = 1; n <= out->report_type_top; ++n)
            if (text::trim(frame::report_type_name(s, n)) == device) {
                // Number and caption are set together, so the selector shows the type it will use.
                // Type numbers start at 1.
                out->report_type_current = n;
                out->name_label().set_caption(frame::report_type_name(s, n));
                return;
            }
    };
    preset(out_print_post_, field);
    preset(out_print_, field);
    if (delivery) preset(out_delivery_, ac_wp::wp_del_dp1);
}

}  // namespace acc::sales
