// The supplier account window's inputs: the name and address, the Main and Additional
// Contact Information pages, the Financial and Balances pages; moving a supplier into
// them and back, and each input's check.
#include <cstdlib>

#include "data/tables_ac_fm.h"
#include "frame/procs/contact_channels.h"
#include "frame/procs/dates.h"
#include "frame/procs/tax_numbers.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "company/windows/company_details.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_records.h"
#include "purchase/windows/pl_account_details.h"
#include "purchase/windows/pl_list_common.h"
#include "sales/sl_account.h"
#include "sales/sl_codes.h"

namespace acc::purchase {

namespace {

using forms::Icon;
namespace ac_cd = data::ac_cd;

// Cuts the entered amount to a whole number for the fields held as int, so 30.9 becomes 30.
// shown() uses it for the credit period and the discount days.
int whole(const forms::TextBox& b) { return static_cast<int>(amount_of(b.value()).trunc().to_int64()); }

// Slot 69's marks, by character: the inputs each one makes mandatory.
enum Mark { lines13, post_code, tel1, tel2, fax1, fax2, web, email, taxref };

}  // namespace

// ---------------------------------------------------------------- wiring

void pl_account_details::wire_pages() {
    // The list position doubles as the stored code: show() sets the list index from s.status and
    // shown() reads it back. The names must therefore stay in code order, starting at 1; index 0
    // means that nothing is selected. The terms list below works the same way.
    for (int i = 0; i < 3; ++i) cbo_status_.add_item(supplier_status::names[i], Value(static_cast<int64_t>(i + 1)));
    for (int i = 0; i < 4; ++i) cbo_termst_.add_item(terms_type::names[i], Value(static_cast<int64_t>(i + 1)));
    for (forms::TextBox* b : {&txt_accno_, &txt_pcode_, &txt_country_, &txt_taxref_, &txt_pmcode_, &txt_iban_, &txt_bic_,
                              &txt_baccnt_, &txt_curr_, &txt_disc_, &txt_panal_, &txt_dept_, &txt_link_})
        b->set_format("!");
    lst_aci_.set_heading("  Type       Number/Address");
    lst_aci_.set_visible_rows(6);
    cmd_currency_view_.set_visible(false);
    lbl_currency_note_.set_visible(false);

    // The name is mandatory whatever the marks say, so its flag depends only on the box being
    // empty. check_ok() follows the flag change because the flags have to be current when it runs.
    txt_name_.set_typing_changes(true);
    txt_name_.on_interactive_change = [this] {
        flags_.set(txt_name_, boxed(txt_name_).empty());
        check_ok();
    };
    // Only the first three of the address lines can be made mandatory, all by the one mark
    // lines13. The other lines get no handler and are not flagged. The pointer is captured by
    // value because the loop variable is gone by the time the handler runs.
    for (int i = 0; i < 3; ++i) {
        forms::TextBox* b = txt_addr_[i];
        b->set_typing_changes(true);
        b->on_interactive_change = [this, b] { check_line(*b, lines13); };
    }
    const std::pair<forms::TextBox*, int> marked[] = {{&txt_pcode_, post_code}, {&txt_tel1_, tel1}, {&txt_tel2_, tel2},
                                                      {&txt_fax1_, fax1},       {&txt_fax2_, fax2}};
    for (auto [b, mark] : marked) {
        b->set_typing_changes(true);
        b->on_interactive_change = [this, b, mark] { check_line(*b, mark); };
    }
    // A post code that fails the check only brings up a question. No flag is set and the handler
    // returns true, so the user can leave the box and save it as typed. The country box decides
    // which rules apply.
    txt_pcode_.on_valid = [this] {
        if (!boxed(txt_pcode_).empty()) {
            cmd_map_.set_enabled(true);
            if (!txt_pcode_.read_only() && !frame::check_post_code(boxed(txt_pcode_), boxed(txt_country_)))
                app().message_box("Post Code may not be valid, please check.  ", "Alert", Icon::Question);
        }
        return true;
    };
    txt_country_.set_typing_changes(true);
    txt_country_.on_interactive_change = [this] {
        flags_.set(txt_country_, boxed(txt_country_).empty());
        check_ok();
    };
    // Passes quiet as false, so leaving the box empty brings up the message, unless the mouse is
    // over the search button.
    txt_country_.on_valid = [this] {
        check_country(false);
        return true;
    };
    // Clicking the search button takes the focus out of the box first, which runs the box's own
    // check. With over_button_ set, check_country() and check_tax_code() hold back their message,
    // so the user is not told off for an empty box while on the way to fill it.
    cmd_country_.on_mouse_enter = [this] { over_button_ = true; };
    cmd_country_.on_mouse_leave = [this] { over_button_ = false; };
    // A result that is not text, or is blank, counts as nothing chosen and leaves the box as it
    // was. Otherwise the code is put in the box before the check, since check_country() reads it
    // from there. The other search buttons follow the same pattern.
    cmd_country_.on_click = [this] {
        const Value v = app().call("find_country");
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        txt_country_.set_value(Value(text::trim(v.text())));
        check_country(true);
        app().set_focus(cbo_status_);
    };

    // Main Contact Information.
    cbo_status_.on_interactive_change = [this] { check_status(false); };
    // When the mouse is over one of the buttons behind over_clear_, over_new_ and over_help_, the
    // check on leaving is skipped, so its message does not get in the way of that click.
    cbo_status_.on_valid = [this] {
        if (!cbo_status_.read_only() && !over_clear_ && !over_new_ && !over_help_) check_status(true);
        return true;
    };
    // Both addresses share one check, with is_web choosing the validation, the mark and the
    // wording. Typing updates only the flag and the button; the message waits until the box is
    // left, as a half-typed address is nearly always invalid.
    for (auto [b, button, is_web] : {std::tuple{&txt_web_, &cmd_web_, true}, std::tuple{&txt_email_, &cmd_email_, false}}) {
        b->set_typing_changes(true);
        b->on_interactive_change = [this, b, button, is_web] { check_address(*b, *button, is_web, false); };
        b->on_valid = [this, b, button, is_web] {
            check_address(*b, *button, is_web, true);
            return true;
        };
    }
    // Works only on a flagged address. The check is repeated after the call so that the flag and
    // the button follow whatever the call changed about the address being accepted.
    txt_email_.on_right_click = [this] {
        if (!flags_(txt_email_)) return;
        app().call("app_email_exception", {Value(boxed(txt_email_))});
        check_address(txt_email_, cmd_email_, false, false);
    };
    cmd_web_.on_click = [this] {
        if (!boxed(txt_web_).empty()) frame::aci_go(app(), frame::channel::web, boxed(txt_web_));
    };
    cmd_email_.on_click = [this] {
        if (!boxed(txt_email_).empty()) frame::aci_go(app(), frame::channel::email, boxed(txt_email_));
    };

    // Additional Contact Information.
    pg_aci_.on_activate = [this] {
        // The contact rows are read when the page is opened, not in show(). A new supplier has no
        // stored rows to read, hence the test on the state.
        if (state_ == State::existing && !boxed(txt_accno_).empty()) load_aci();
    };
    lst_aci_.on_mouse_enter = [this] {
        if (lst_aci_.effectively_enabled()) app().set_focus(lst_aci_);
    };
    lst_aci_.on_click = [this] { aci_clicked(); };
    lst_aci_.on_interactive_change = [this] { aci_clicked(); };
    // aci_clicked() runs first to set the button for the row under the mouse, so a double click
    // does nothing for a type that can not be opened.
    lst_aci_.on_dbl_click = [this] {
        aci_clicked();
        if (cmd_aci_go_.enabled()) app().click(cmd_aci_go_);
    };
    cmd_aci_go_.on_click = [this] {
        // List rows count from 1 and the vectors from 0, so row 3 reads element 2. The range test
        // also covers index 0, when no row is selected.
        const int row = lst_aci_.list_index();
        if (row < 1 || row > static_cast<int>(aci_recs_.size())) {
            cmd_aci_go_.set_enabled(false);
            return;
        }
        frame::aci_go(app(), aci_types_[row - 1], aci_data_[row - 1]);
    };
    cmd_aci_delete_.on_click = [this] {
        const int row = lst_aci_.list_index();
        if (row < 1 || row > static_cast<int>(aci_recs_.size())) return;
        if (!ask("Do you really want to delete this additional contact information record?  ")) return;
        // A failed deletion shows its reason and still reloads the list, so the rows match what is
        // stored in either case.
        if (const Result<bool> r = pl_delete_supplier_channel(book(), aci_recs_[row - 1]); !r)
            app().message_box(r.reason(), "Delete", Icon::Exclamation);
        load_aci();
    };
    // Editing passes just the record number. Adding, below, passes "P", the supplier's internal
    // code and an empty text instead, as there is no record yet.
    cmd_aci_edit_.on_click = [this] {
        const int row = lst_aci_.list_index();
        if (row >= 1 && row <= static_cast<int>(aci_recs_.size()))
            app().open("app_aci_details", {Value(Decimal(aci_recs_[row - 1]))});
    };
    cmd_aci_add_.on_click = [this] { app().open("app_aci_details", {Value("P"), Value(acode_), Value(std::string())}); };

    // Financial.
    txt_taxref_.set_typing_changes(true);
    // While typing, only the mandatory test applies; the registration number itself is checked
    // when the box is left. Typing into a box flagged for a bad number thus clears its flag until
    // then.
    txt_taxref_.on_interactive_change = [this] { check_taxref(false, true); };
    txt_taxref_.on_valid = [this] {
        check_taxref(true, false);
        return true;
    };
    txt_pmcode_.on_valid = [this] {
        check_payment_type(false);
        return true;
    };
    cmd_pmcode_.on_click = [this] {
        const Value v = app().call("find_payment_type_purchases");
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        txt_pmcode_.set_value(Value(text::trim(v.text())));
        check_payment_type(true);
        app().set_focus(txt_payable_);
    };
    txt_curr_.on_valid = [this] {
        check_currency(false);
        return true;
    };
    cmd_curr_.on_click = [this] {
        const Value v = app().call("find_currency_type");
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        txt_curr_.set_value(Value(text::trim(v.text())));
        check_currency(true);
    };
    // The caption names the view that the next click gives, not the current one. For an existing
    // supplier the record is saved before it is loaded again, so that changes still in the inputs
    // are part of what is read back, and the amounts are then redrawn in the chosen currency.
    cmd_currency_view_.on_click = [this] {
        show_default_currency_ = !show_default_currency_;
        cmd_currency_view_.set_caption(show_default_currency_ ? "Show/Print in Ledger Currency"
                                                              : "Show/Print in Default Currency");
        display_currency_text();
        if (state_ == State::existing && cmd_ok_.enabled()) {
            save_data(false);
            load(acode_);
        }
    };
    // Picking an entry updates only the flag of the list. The credit period and limit are reset or
    // locked when the list is left, so scrolling past the cash entry does not wipe them.
    cbo_termst_.on_interactive_change = [this] { check_terms(false); };
    cbo_termst_.on_valid = [this] {
        if (editable()) check_terms(true);
        return true;
    };
    txt_terms_.on_valid = [this] {
        check_not_negative(txt_terms_, "Credit period must be 0 days or more.  Up to 999 days.    ", false);
        return true;
    };
    txt_credit_.on_valid = [this] {
        check_not_negative(txt_credit_, "Credit limit must be 0 or more.    ", false);
        return true;
    };
    // One handler serves both boxes; the flag iban tells check_bank() which validation and message
    // to use.
    for (auto [b, iban] : {std::pair{&txt_iban_, true}, std::pair{&txt_bic_, false}})
        b->on_valid = [this, b, iban] {
            check_bank(*b, iban, false);
            return true;
        };
    txt_disc_.on_valid = [this] {
        check_discount_band(false);
        return true;
    };

    // Balances.
    pg_balances_.on_activate = [this] { refresh(); };
    for (forms::Button* b : {&cmd_taxxmpt_, &cmd_panal_}) {
        b->on_mouse_enter = [this] { over_button_ = true; };
        b->on_mouse_leave = [this] { over_button_ = false; };
    }
    // Not quiet, so an unknown code brings up an explanation when the box is left, while the
    // search button below checks quietly.
    txt_taxxmpt_.on_valid = [this] {
        check_tax_code(false);
        return true;
    };
    cmd_taxxmpt_.on_click = [this] {
        const Value v = app().call("find_sales_tax_code");
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        txt_taxxmpt_.set_value(Value(text::trim(v.text())));
        check_tax_code(true);
    };
    // The code is padded to two characters, as in check_tax_code(), because that is how it is
    // keyed: "1" is looked up as " 1".
    lbl_taxxmpt_.on_click = [this] {
        if (!boxed(txt_taxxmpt_).empty() && app().rights().may_open(company::Area::general))
            app().open("app_details_tax_code", {Value(text::pad_left(boxed(txt_taxxmpt_), 2))});
    };
    txt_panal_.on_valid = [this] {
        check_analysis();
        return true;
    };
    cmd_panal_.on_click = [this] {
        const Value v = app().call("find_purchase_analysis");
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        txt_panal_.set_value(Value(text::trim(v.text())));
        check_analysis();
    };
    lbl_panal_.on_click = [this] {
        if (!boxed(txt_panal_).empty() && app().rights().may_open(company::Area::setup))
            app().open("app_details_purchase_code", {Value(boxed(txt_panal_))});
    };
    txt_dept_.on_valid = [this] {
        check_department();
        return true;
    };
    cmd_dept_.on_click = [this] {
        const Value v = app().call("find_department");
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        txt_dept_.set_value(Value(text::trim(v.text())));
        check_department();
    };
    // The box holds the customer's account number, while sl_link_ holds the internal code that is
    // saved. check_link() has to run after each change of the box to keep the two in step.
    txt_link_.on_valid = [this] {
        check_link();
        return true;
    };
    cmd_link_.on_click = [this] {
        if (!sales_access()) return;
        const Value v = app().call("find_customer");
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        txt_link_.set_value(Value(text::trim(v.text())));
        check_link();
    };
    // Opens the customer by sl_link_, which is empty unless check_link() found the account, so an
    // unknown number in the box leads nowhere.
    lbl_link_.on_click = [this] {
        if (!sl_link_.empty() && sales_access())
            app().doform("sl_account_details", {Value(sl_link_)});
    };
    txt_eper_.on_valid = [this] {
        if (editable()) check_not_negative(txt_eper_, "You can not enter a negative value for the discount rate.  ", false);
        return true;
    };
    txt_edays_.on_valid = [this] {
        if (editable()) check_not_negative(txt_edays_, "You can not enter a negative number of days.  ", false);
        return true;
    };
    // After "OK" the reference is read back from the stored record into its box. shown() takes
    // comref from the box, so without this the next save would put the earlier text back.
    cmd_cis_.on_click = [this] {
        const Value v = app().call("pl_account_details_cis", {Value(acode_)});
        if (v.kind() == Value::Kind::Text && v.text() == "OK")
            if (const std::optional<SupplierCis> cis = pl_read_supplier_cis(book(), acode_))
                txt_comref_.set_value(Value(cis->comref));
    };
    cmd_cis_returns_.on_click = [this] { app().open("pl_account_details_cis_returns", {Value(acode_)}); };
}

// ---------------------------------------------------------------- into the inputs and back

void pl_account_details::empty_inputs() {
    // Leaves the window with no supplier in it: values first, then captions and contact rows, then
    // marks and flags. acode_ and sl_link_ are not touched here, so callers have to deal with
    // them; show_new() and check_link() both clear sl_link_.
    txt_accno_.set_value(Value(std::string()));
    for (forms::TextBox* b : {&txt_name_, &txt_pcode_, &txt_country_, &txt_tel1_, &txt_tel2_, &txt_fax1_, &txt_fax2_,
                              &txt_web_, &txt_email_, &txt_comref_, &txt_taxref_, &txt_payable_, &txt_pmcode_, &txt_iban_,
                              &txt_bic_, &txt_bsort_, &txt_baccnt_, &txt_accref_, &txt_curr_, &txt_disc_, &txt_taxxmpt_,
                              &txt_panal_, &txt_dept_, &txt_link_})
        b->set_value(Value(std::string()));
    for (forms::TextBox* b : txt_addr_) b->set_value(Value(std::string()));
    for (forms::TextBox* b : {&txt_terms_, &txt_credit_, &txt_eper_, &txt_edays_}) b->set_value(Value(Decimal(0)));
    for (forms::EditBox* b : {&edt_payins_, &edt_notes_}) b->set_value(Value(std::string()));
    // Index 0 is the unselected state. shown() turns it into normal status and cash terms if a
    // record is taken from the inputs in this state.
    cbo_status_.set_list_index(0);
    cbo_termst_.set_list_index(0);
    chk_archive_.set_value(Value(false));
    for (forms::Label* l : {&lbl_country_, &lbl_created_, &lbl_updated_, &lbl_pmcode_, &lbl_curr_, &lbl_taxxmpt_,
                            &lbl_panal_, &lbl_dept_, &lbl_link_})
        l->set_caption("");
    for (forms::Label* l : lbl_ytd_) l->set_caption("");
    lbl_terms_unit_.set_caption("(days)");
    cmd_currency_view_.set_visible(false);
    lst_aci_.clear();
    aci_recs_.clear(), aci_types_.clear(), aci_data_.clear();
    // The marks go too, so they must be set again after this call and before show_new(), which
    // reads them to flag the mandatory inputs.
    marks_ = {};
    clear_back_colour();
    // These inputs, with the address lines below, can be flagged but are not covered by
    // clear_back_colour(), so their flags are cleared here.
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_accno_), static_cast<forms::Control*>(&txt_name_),
                              static_cast<forms::Control*>(&txt_pcode_), static_cast<forms::Control*>(&txt_tel1_),
                              static_cast<forms::Control*>(&txt_tel2_), static_cast<forms::Control*>(&txt_fax1_),
                              static_cast<forms::Control*>(&txt_fax2_)})
        flags_.set(*c, false);
    for (forms::TextBox* b : txt_addr_) flags_.set(*b, false);
}

// Puts a stored supplier into the inputs. The boxes are filled before the checks are called, as
// those read the boxes, and descriptions that came with the record are set afterwards without a
// new lookup. Stored values are mostly taken as they are, with their flags cleared; a missing
// name, unselected terms, or a bad country or currency is flagged at once.
void pl_account_details::show(const SupplierRead& r) {
    const Supplier& s = r.supplier;
    txt_accno_.set_value(Value(s.accno));
    flags_.set(txt_accno_, false);
    txt_name_.set_value(Value(s.name));
    flags_.set(txt_name_, s.name.empty());
    for (int i = 0; i < 5; ++i) txt_addr_[i]->set_value(Value(s.addr[i]));
    txt_pcode_.set_value(Value(s.pcode));
    txt_country_.set_value(Value(s.country));
    txt_tel1_.set_value(Value(s.tel1));
    txt_tel2_.set_value(Value(s.tel2));
    txt_fax1_.set_value(Value(s.fax1));
    txt_fax2_.set_value(Value(s.fax2));
    txt_email_.set_value(Value(s.email));
    txt_web_.set_value(Value(s.web));
    chk_archive_.set_value(Value(s.archived));
    // A stored status outside 1 to 3, such as 5, shows as no selection. check_status() then flags
    // it, and with false passed it does so without a message.
    cbo_status_.set_list_index(s.status >= 1 && s.status <= 3 ? s.status : 0);
    check_status(false);
    const DateFormat df = app().date_format();
    // A blank date leaves its place in the caption empty rather than showing an empty date
    // pattern.
    lbl_created_.set_caption("Created  On " + (r.cdate.blank() ? std::string() : r.cdate.dtoc(df)) + "  By " + r.cwho);
    lbl_updated_.set_caption("Updated  On " + (r.udate.blank() ? std::string() : r.udate.dtoc(df)) + "  By " + r.uwho);
    // The buttons go by the box being filled, not by the address being valid. Validity is tested
    // once the user changes or leaves the box.
    cmd_web_.set_enabled(!s.web.empty());
    cmd_email_.set_enabled(!s.email.empty());
    for (forms::TextBox* b : {&txt_web_, &txt_email_}) flags_.set(*b, false);

    txt_comref_.set_value(Value(s.comref));
    txt_taxref_.set_value(Value(s.taxref));
    flags_.set(txt_taxref_, false);
    txt_payable_.set_value(Value(s.payable));
    edt_payins_.set_value(Value(s.payins));
    txt_pmcode_.set_value(Value(s.pmcode));
    txt_iban_.set_value(Value(s.iban));
    txt_bic_.set_value(Value(s.bic));
    txt_bsort_.set_value(Value(s.bsort));
    txt_baccnt_.set_value(Value(s.baccnt));
    txt_accref_.set_value(Value(s.accref));
    cbo_termst_.set_list_index(s.termst >= 1 && s.termst <= 4 ? s.termst : 0);
    flags_.set(cbo_termst_, cbo_termst_.list_index() == 0);
    // Only the terms counted from the month end in months use months; the other terms, and an
    // unselected list, show days.
    lbl_terms_unit_.set_caption(s.termst == terms_type::months_from_month_end ? "(months)" : "(days)");
    txt_terms_.set_value(Value(Decimal(s.terms)));
    txt_credit_.set_value(Value(s.credit));
    txt_curr_.set_value(Value(s.curr));
    txt_disc_.set_value(Value(s.disc));
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_iban_), static_cast<forms::Control*>(&txt_bic_),
                              static_cast<forms::Control*>(&txt_terms_), static_cast<forms::Control*>(&txt_credit_),
                              static_cast<forms::Control*>(&txt_disc_)})
        flags_.set(*c, false);

    txt_taxxmpt_.set_value(Value(text::trim(s.taxxmpt)));
    txt_panal_.set_value(Value(s.panal));
    txt_dept_.set_value(Value(s.dept));
    // The box shows the customer's account number, not s.link, which is the internal code.
    // check_link() below turns the number back into that code.
    txt_link_.set_value(Value(r.link_accno));
    txt_eper_.set_value(Value(s.eper));
    txt_edays_.set_value(Value(Decimal(s.edays)));
    edt_notes_.set_value(Value(s.notes));
    // These three look their codes up again and must come after the boxes are set. check_link()
    // also fills sl_link_, which shown() saves; without the call the link of the supplier shown
    // before would stay in it.
    check_analysis();
    check_department();
    check_link();

    // The descriptions as stored codes give them.
    lbl_country_.set_caption(r.country.text);
    flags_.set(txt_country_, r.country.bad);
    lbl_pmcode_.set_caption(r.pmcode.text);
    flags_.set(txt_pmcode_, false);
    lbl_curr_.set_caption(r.curr.text);
    flags_.set(txt_curr_, r.curr.bad);
    // The rate has to be set before the yearly figures below are converted, or they would use the
    // rate of the supplier shown before.
    exchange_rate_ = r.exchange_rate;
    cmd_currency_view_.set_visible(r.foreign);
    lbl_taxxmpt_.set_caption(r.taxcode.text);
    flags_.set(txt_taxxmpt_, false);
    display_currency_text();
    for (size_t k = 0; k < r.ytd.size(); ++k) {
        // In the default currency view each figure is multiplied by the rate and rounded to two
        // places: 100.00 at a rate of 1.25 shows as 125.00. show_purchases() converts in the same
        // way, so the two must be changed together.
        const Decimal v = show_default_currency_ ? (r.ytd[k] * exchange_rate_).round(2) : r.ytd[k];
        lbl_ytd_[k]->set_caption(frame::report_format(app().number_formats(), Value(v), "999,999,999.99"));
    }
}

// Adds a new supplier's defaults to inputs that are expected to be empty already, and flags at
// once what the user still has to fill in. It sets just the fields that have defaults, so anything
// left from another supplier would stay.
void pl_account_details::show_new(const NewSupplier& n) {
    const Supplier& s = n.supplier;
    cbo_status_.set_list_index(s.status);
    check_status(false);
    txt_country_.set_value(Value(s.country));
    lbl_country_.set_caption(n.country.text);
    flags_.set(txt_country_, n.country.bad);
    txt_pmcode_.set_value(Value(s.pmcode));
    cbo_termst_.set_list_index(s.termst >= 1 && s.termst <= 4 ? s.termst : 0);
    flags_.set(cbo_termst_, cbo_termst_.list_index() == 0);
    lbl_terms_unit_.set_caption(s.termst == terms_type::months_from_month_end ? "(months)" : "(days)");
    txt_curr_.set_value(Value(s.curr));
    lbl_curr_.set_caption(n.curr.text);
    // An empty currency is not flagged here, even when its lookup is marked bad; only a code that
    // is present and not found is.
    flags_.set(txt_curr_, !s.curr.empty() && n.curr.bad);
    txt_terms_.set_value(Value(Decimal(s.terms)));
    txt_credit_.set_value(Value(s.credit));
    txt_taxxmpt_.set_value(Value(s.taxxmpt));
    lbl_taxxmpt_.set_caption(n.taxcode.text);
    // A new supplier has neither account number nor name yet, so both start flagged.
    flags_.set(txt_accno_, true);
    flags_.set(txt_name_, true);
    // The flags are copied straight from the marks, without looking at the text, because these
    // inputs are still empty. The change handlers lift each flag once something is typed.
    for (int i = 0; i < 3; ++i) flags_.set(*txt_addr_[i], marks_[lines13]);
    flags_.set(txt_pcode_, marks_[post_code]);
    flags_.set(txt_tel1_, marks_[tel1]);
    flags_.set(txt_tel2_, marks_[tel2]);
    flags_.set(txt_fax1_, marks_[fax1]);
    flags_.set(txt_fax2_, marks_[fax2]);
    flags_.set(txt_web_, marks_[web]);
    flags_.set(txt_email_, marks_[email]);
    flags_.set(txt_taxref_, marks_[taxref]);
    const DateFormat df = app().date_format();
    lbl_created_.set_caption("Created  On " + app().program.date.dtoc(df) + "  By " + text::trim(app().user.who));
    lbl_updated_.set_caption("");
    // Without this the customer linked to the supplier shown before would be saved with the new
    // one, since shown() takes the link from sl_link_ and not from the box.
    sl_link_.clear();
    // Cash terms have no credit period or limit, and check_terms() locks the two boxes only when
    // the list is left, so a default of cash has to lock them here. set_page_inputs_editable(true)
    // unlocks both, so it must not run after this.
    if (cbo_termst_.list_index() == terms_type::cash)
        for (forms::TextBox* b : {&txt_terms_, &txt_credit_}) b->set_read_only(true);
}

// The record as the inputs hold it, each flagged input replaced as a save replaces it.
Supplier pl_account_details::shown() const {
    // Starting from the loaded record keeps the fields that have no input on this window.
    // Everything below overwrites the rest, so a new input needs its line here or its changes are
    // lost.
    Supplier s = loaded_.supplier;
    // Gives the box's text, or the replacement when the box is flagged. The replacement is empty
    // by default, so a flagged discount band "D9" is saved as no band.
    const auto unless_flagged = [&](const forms::TextBox& b, std::string otherwise = {}) {
        return flags_(b) ? otherwise : boxed(b);
    };
    s.acode = acode_;
    // A stored supplier's code changes only by Chge.
    s.accno = state_ == State::existing ? accno_shown_ : text::upper(boxed(txt_accno_));
    s.name = boxed(txt_name_);
    for (int i = 0; i < 5; ++i) s.addr[i] = boxed(*txt_addr_[i]);
    s.pcode = boxed(txt_pcode_);
    // A flagged country falls back to the company's own code instead of an empty one, as a
    // supplier must have a country. The currency below is treated likewise.
    s.country = unless_flagged(txt_country_, app().company().app_iso3166_3);
    s.tel1 = boxed(txt_tel1_), s.tel2 = boxed(txt_tel2_), s.fax1 = boxed(txt_fax1_), s.fax2 = boxed(txt_fax2_);
    s.email = boxed(txt_email_), s.web = boxed(txt_web_);
    // No selection and a flagged one both become normal status; the terms below fall back to cash
    // in the same way. Both lists give the code directly as their index.
    s.status = flags_(cbo_status_) || cbo_status_.list_index() == 0 ? supplier_status::normal : cbo_status_.list_index();
    s.archived = chk_archive_.checked();
    s.comref = boxed(txt_comref_), s.taxref = boxed(txt_taxref_), s.payable = boxed(txt_payable_);
    s.iban = boxed(txt_iban_), s.bic = boxed(txt_bic_), s.bsort = boxed(txt_bsort_), s.baccnt = boxed(txt_baccnt_);
    s.termst = flags_(cbo_termst_) || cbo_termst_.list_index() == 0 ? terms_type::cash : cbo_termst_.list_index();
    s.terms = flags_(txt_terms_) ? 0 : whole(txt_terms_);
    // The credit limit is cut to whole units, so 1500.75 is saved as 1500. The discount rate
    // further down keeps its decimals.
    s.credit = flags_(txt_credit_) ? Decimal(0) : amount_of(txt_credit_.value()).trunc();
    s.curr = unless_flagged(txt_curr_, app().company().app_currency);
    s.pmcode = unless_flagged(txt_pmcode_);
    s.accref = boxed(txt_accref_);
    s.payins = text_of(edt_payins_.value());
    s.disc = unless_flagged(txt_disc_);
    s.taxxmpt = unless_flagged(txt_taxxmpt_);
    s.panal = unless_flagged(txt_panal_);
    s.dept = unless_flagged(txt_dept_);
    // Saves the internal code found by check_link(), not the account number typed in the box.
    s.link = flags_(txt_link_) ? std::string() : sl_link_;
    s.eper = flags_(txt_eper_) ? Decimal(0) : amount_of(txt_eper_.value());
    s.edays = flags_(txt_edays_) ? 0 : whole(txt_edays_);
    s.notes = text_of(edt_notes_.value());
    return s;
}

// Switches the inputs on the pages between editing and viewing. The name, address lines, post
// code, country and account number are not handled here. It unlocks the credit period and limit
// whatever the terms are, so the lock for cash terms must be applied afterwards.
void pl_account_details::set_page_inputs_editable(bool on) {
    for (forms::TextBox* b : {&txt_tel1_, &txt_tel2_, &txt_fax1_, &txt_fax2_, &txt_web_, &txt_email_, &txt_comref_,
                              &txt_taxref_, &txt_payable_, &txt_pmcode_, &txt_iban_, &txt_bic_, &txt_bsort_, &txt_baccnt_,
                              &txt_accref_, &txt_terms_, &txt_credit_, &txt_curr_, &txt_disc_, &txt_taxxmpt_, &txt_panal_,
                              &txt_dept_, &txt_link_, &txt_eper_, &txt_edays_})
        b->set_read_only(!on);
    for (forms::Control* c : {static_cast<forms::Control*>(&edt_payins_), static_cast<forms::Control*>(&edt_notes_),
                              static_cast<forms::Control*>(&cbo_termst_)})
        c->set_read_only(!on);
    // The status needs its own permission on top of the right to edit, so it can stay locked while
    // the inputs around it are open.
    cbo_status_.set_read_only(!(on && may_change_status()));
    // A supplier with a balance can not be archived.
    chk_archive_.set_read_only(!on || !loaded_.balance.is_zero());
    // Opening a supplier with a balance for editing also takes off the archive tick, and shown()
    // then gives the record as not archived. When only viewing, the tick stays as stored.
    if (on && !loaded_.balance.is_zero()) chk_archive_.set_value(Value(false));
    for (forms::Button* b : {&cmd_pmcode_, &cmd_curr_, &cmd_taxxmpt_, &cmd_panal_, &cmd_dept_}) b->set_enabled(on);
    cmd_link_.set_enabled(on && sales_access());
    // A contact record is stored under the supplier's internal code, so adding one waits until the
    // supplier itself is stored.
    cmd_aci_add_.set_enabled(on && state_ == State::existing);
}

// Removes the flags without running the checks, so nothing is validated and check_ok() is not
// called. An input that gains a check has to be added here or in empty_inputs(), or its flag
// survives into the next supplier.
void pl_account_details::clear_back_colour() {
    for (forms::Control* c :
         {static_cast<forms::Control*>(&txt_country_), static_cast<forms::Control*>(&cbo_status_),
          static_cast<forms::Control*>(&txt_web_), static_cast<forms::Control*>(&txt_email_),
          static_cast<forms::Control*>(&txt_pmcode_), static_cast<forms::Control*>(&txt_iban_),
          static_cast<forms::Control*>(&txt_bic_), static_cast<forms::Control*>(&txt_taxref_),
          static_cast<forms::Control*>(&cbo_termst_), static_cast<forms::Control*>(&txt_terms_),
          static_cast<forms::Control*>(&txt_credit_), static_cast<forms::Control*>(&txt_curr_),
          static_cast<forms::Control*>(&txt_disc_), static_cast<forms::Control*>(&txt_panal_),
          static_cast<forms::Control*>(&txt_dept_), static_cast<forms::Control*>(&txt_taxxmpt_),
          static_cast<forms::Control*>(&txt_eper_), static_cast<forms::Control*>(&txt_edays_),
          static_cast<forms::Control*>(&txt_link_)})
        flags_.set(*c, false);
}

// ---------------------------------------------------------------- the checks

namespace {
// The general code's description; none when there is no such code.
std::optional<std::string> describe(db::Cursor& cd, const char* type, const std::string& code) {
    // The key is the type letter followed by the code padded to 8 characters: type "C" with "USD"
    // seeks "CUSD" and five spaces. On success the cursor stays on the record found, which
    // check_currency() relies on to read the rate. A record with an empty description gives an
    // empty text, not nullopt.
    cd.set_order(ac_cd::by_type_code);
    if (!cd.seek_exact(type + text::pad_right(code, 8))) return std::nullopt;
    return cd.trimmed(ac_cd::cd_desc);
}
}  // namespace

// An empty box is wrong only when its mark makes it mandatory; with any text in it the flag goes.
void pl_account_details::check_line(forms::TextBox& box, int mark) {
    flags_.set(box, boxed(box).empty() && marks_[mark]);
    check_ok();
}

// The country is mandatory, unlike the other codes checked here. An empty box is flagged and
// explained while it can be edited, and left alone when read-only. An unknown code is flagged in
// both cases but brings up no message, only the caption.
void pl_account_details::check_country(bool quiet) {
    flags_.set(txt_country_, false);
    const std::string code = text::upper(boxed(txt_country_));
    if (code.empty()) {
        if (!txt_country_.read_only()) {
            flags_.set(txt_country_, true);
            set_help_line("You must enter a valid country code.");
            lbl_country_.set_caption("Required!");
            // quiet suppresses just the message; the flag, the help line and the caption are set
            // regardless.
            if (!quiet && !over_button_)
                app().message_box("You must enter a valid country code.    ", "Input required", Icon::Exclamation);
        }
    } else if (const std::optional<std::string> d = describe(session().get("ac_cd"), "U", code)) {
        lbl_country_.set_caption(*d);
    } else {
        lbl_country_.set_caption("Not found?");
        flags_.set(txt_country_, true);
    }
    check_ok();
}

void pl_account_details::check_status(bool on_leave) {
    const int n = cbo_status_.list_index();
    // Status 2 shows in bold orange and 3 in bold red. Any other index, including none selected,
    // returns to the plain font and, through nullopt, to no colour of its own.
    cbo_status_.set_font_bold(n == 2 || n == 3);
    cbo_status_.set_fore_colour(n == 2 ? std::optional<forms::Colour>(forms::rgb(255, 128, 0))
                                : n == 3 ? std::optional<forms::Colour>(forms::rgb(255, 0, 0))
                                         : std::nullopt);
    flags_.set(cbo_status_, n < 1 || n > 3);
    if (on_leave && (n < 1 || n > 3))
        app().message_box("Please click on the down arrow to the right of the account 'Status' selection to select from "
                          "the list.  ",
                          "Invalid selection", Icon::Exclamation);
    check_ok();
}

void pl_account_details::check_address(forms::TextBox& box, forms::Button& button, bool web, bool on_leave) {
    const std::string a = boxed(box);
    // The enumerator is qualified because the parameter web hides the mark of the same name.
    const bool marked = marks_[web ? Mark::web : Mark::email];
    const bool good = !a.empty() && (web ? valid_web(a) : company::valid_email(a));
    button.set_enabled(good);
    // Empty text is flagged only when the mark makes it mandatory. Valid text clears the flag.
    // Invalid text sets it in a mandatory input, while in an optional one the flag is left as it
    // was and the user just gets the message below.
    if (a.empty()) flags_.set(box, marked);
    else if (good) flags_.set(box, false);
    else if (marked) flags_.set(box, true);
    if (on_leave && !a.empty() && !good && !box.read_only())
        app().message_box(web ? "Web address is invalid.    " : "Email address is invalid.    ", "Invalid input",
                          Icon::Exclamation);
    check_ok();
}

// The payment type is optional, so an empty box ends with no flag and no caption. An unknown code
// is flagged only while editing, which lets an old supplier be viewed without a warning colour.
// check_ok() is not called here.
void pl_account_details::check_payment_type(bool quiet) {
    (void)quiet;
    lbl_pmcode_.set_caption("");
    flags_.set(txt_pmcode_, false);
    const std::string code = text::upper(boxed(txt_pmcode_));
    if (code.empty()) return;
    if (const std::optional<std::string> d = describe(session().get("ac_cd"), "Y", code)) {
        lbl_pmcode_.set_caption(*d);
    } else {
        lbl_pmcode_.set_caption("Not found?");
        flags_.set(txt_pmcode_, editable());
    }
}

void pl_account_details::check_currency(bool quiet) {
    (void)quiet;
    // When only viewing, the flag and the button keep what show() gave them from the stored
    // record.
    if (editable()) {
        flags_.set(txt_curr_, false);
        cmd_currency_view_.set_visible(false);
    }
    const std::string code = text::upper(boxed(txt_curr_));
    if (code.empty()) {
        lbl_curr_.set_caption("");
    } else {
        db::Cursor& cd = session().get("ac_cd");
        if (const std::optional<std::string> d = describe(cd, "C", code)) {
            lbl_curr_.set_caption(*d);
            // Reads from the record on which describe() left the cursor, so no other lookup in
            // ac_cd may come between the two. A rate of zero or less becomes 1, which leaves
            // converted amounts unchanged instead of turning them into zeros.
            const Decimal rate = cd.number("cd_value");
            exchange_rate_ = rate > Decimal(0) ? rate : Decimal(1);
            // Offered only when the supplier's currency differs from the company's, as both views
            // would otherwise show the same amounts.
            cmd_currency_view_.set_visible(code != text::upper(text::trim(app().company().app_currency)));
        } else {
            lbl_curr_.set_caption("Not found?");
            if (editable()) flags_.set(txt_curr_, true);
        }
    }
    check_ok();
}

void pl_account_details::check_terms(bool on_leave) {
    const int n = cbo_termst_.list_index();
    flags_.set(cbo_termst_, n == 0);
    if (on_leave) {
        if (n == 0)
            app().message_box("Please click on the down arrow to the right of the 'Credit Terms' selection to select from "
                              "the list.  ",
                              "Invalid selection", Icon::Exclamation);
        // Leaving the list on cash sets the credit period and limit to 0 and locks them. Any other
        // choice opens them again, provided the window is being edited.
        const bool cash = n == terms_type::cash;
        if (cash)
            for (forms::TextBox* b : {&txt_terms_, &txt_credit_}) b->set_value(Value(Decimal(0)));
        for (forms::TextBox* b : {&txt_terms_, &txt_credit_}) {
            b->set_read_only(cash || !editable());
            flags_.set(*b, false);
        }
        lbl_terms_unit_.set_caption(n == terms_type::months_from_month_end ? "(months)" : "(days)");
    }
    check_ok();
}

// Zero passes and anything below it fails, so -0.5 is flagged. Outside editing the function
// returns early and leaves the flag untouched. shown() replaces a flagged value with 0.
void pl_account_details::check_not_negative(forms::TextBox& box, const char* message, bool quiet) {
    if (!editable()) return;
    const bool negative = amount_of(box.value()) < Decimal(0);
    flags_.set(box, negative);
    if (negative && !quiet) app().message_box(message, "Invalid input", Icon::Exclamation);
    check_ok();
}

void pl_account_details::check_taxref(bool on_leave, bool quiet) {
    const std::string ref = boxed(txt_taxref_);
    // Starts from the mandatory test, which applies at all times. The number itself is checked
    // only on leaving, while editing, and for a company whose tax is "VAT", since other taxes do
    // not use that format.
    bool bad = ref.empty() && marks_[taxref];
    if (on_leave && editable() && !ref.empty() && text::trim(app().company().app_tax) == "VAT") {
        // Without a country in the box the number is checked by the rules of the company's own
        // country.
        const std::string country = boxed(txt_country_).empty() ? app().company().app_iso3166_3 : boxed(txt_country_);
        if (!frame::check_vat_reg(ref, country)) {
            bad = true;
            if (!quiet)
                app().message_box(app().company().app_tax + " registration number may not be valid, please check.  ",
                                  "Input invalid?", Icon::Question);
        }
    }
    flags_.set(txt_taxref_, bad);
    check_ok();
}

void pl_account_details::check_bank(forms::TextBox& box, bool iban, bool quiet) {
    if (!editable()) return;
    const std::string v = boxed(box);
    // An empty box is accepted, as both codes are optional. A failed check sets the flag and asks
    // the user to look again, but shown() still takes the text as typed.
    const bool bad = !v.empty() && !(iban ? frame::check_iban(v) : frame::check_bic(v));
    flags_.set(box, bad);
    if (bad && !quiet)
        app().message_box(iban ? "The IBAN code may not be valid, please check.    "
                               : "The BIC code may not be valid, please check.    ",
                          "Check input", Icon::Question);
}

void pl_account_details::check_discount_band(bool quiet) {
    if (txt_disc_.read_only()) return;
    const std::string v = text::upper(boxed(txt_disc_));
    // Upper-cased before the test, so "d3" passes as "D3". "D", "D6" and "D10" fail, the first and
    // last by their length. Empty means no band.
    const bool good = v.empty() || (v.size() == 2 && v[0] == 'D' && v[1] >= '1' && v[1] <= '5');
    flags_.set(txt_disc_, !good);
    if (!good && !quiet)
        app().message_box("The discount band must be left blank, or specify bands 'D1' to 'D5'.   ", "Invalid input",
                          Icon::Exclamation);
}

void pl_account_details::check_tax_code(bool quiet) {
    flags_.set(txt_taxxmpt_, false);
    const std::string code = boxed(txt_taxxmpt_);
    if (code.empty()) {
        lbl_taxxmpt_.set_caption("");
        return;
    }
    const std::optional<std::string> d = describe(session().get("ac_cd"), "T", text::pad_left(code, 2));
    // A code whose description is empty counts as not found here, unlike in the other checks. The
    // flag and message appear only while editing; otherwise an unknown code leaves the caption as
    // it was.
    if (d && !d->empty()) {
        lbl_taxxmpt_.set_caption(*d);
    } else if (editable()) {
        flags_.set(txt_taxxmpt_, true);
        lbl_taxxmpt_.set_caption("Not found?");
        if (!quiet && !over_button_)
            app().message_box("If this supplier requires a default/overriding " + app().company().app_tax_short +
                                  " code you must enter a valid code (it will be between 0 and 99), or leave blank if no "
                                  "default/overriding code is required.  ",
                              "Invalid input", Icon::Information);
    }
}

// The code is optional, and an unknown one is flagged even when the window is only viewed, as
// show() calls this for a stored supplier. It shows no message and does not call check_ok(); the
// department check below behaves alike.
void pl_account_details::check_analysis() {
    flags_.set(txt_panal_, false);
    lbl_panal_.set_caption("");
    const std::string code = text::upper(boxed(txt_panal_));
    if (code.empty()) return;
    const std::optional<std::string> d = describe(session().get("ac_cd"), "R", code);
    lbl_panal_.set_caption(d ? *d : "NOT FOUND?");
    flags_.set(txt_panal_, !d);
}

void pl_account_details::check_department() {
    flags_.set(txt_dept_, false);
    lbl_dept_.set_caption("");
    const std::string code = text::upper(boxed(txt_dept_));
    if (code.empty()) return;
    const std::optional<std::string> d = describe(session().get("ac_cd"), "D", code);
    lbl_dept_.set_caption(d ? *d : "Not found?");
    flags_.set(txt_dept_, !d);
}

void pl_account_details::check_link() {
    flags_.set(txt_link_, false);
    // Cleared before the lookup, so an empty or unknown account number leaves no link behind from
    // the earlier one.
    sl_link_.clear();
    lbl_link_.set_caption("");
    const std::string code = text::upper(boxed(txt_link_));
    if (code.empty()) return;
    // Two steps: the account number typed gives the customer's internal code, and that code reads
    // the customer. A blank code means no such account and skips the read.
    const std::string acode = sales::sl_acode_exact(book(), code);
    const std::optional<sales::Customer> cu =
        text::trim(acode).empty() ? std::nullopt : sales::sl_read_customer(book(), acode);
    if (!cu) {
        lbl_link_.set_caption("Not found?");
        flags_.set(txt_link_, true);
        return;
    }
    lbl_link_.set_caption(text::trim(cu->name));
    sl_link_ = cu->acode;
}

void pl_account_details::display_currency_text() {
    const std::string curr = text::upper(boxed(txt_curr_));
    // The note needs both the default currency view and a supplier currency other than the
    // company's. With an empty currency, or the company's own, it is hidden even though the view
    // is switched on.
    const bool on = show_default_currency_ && !curr.empty() && curr != text::upper(text::trim(app().company().app_currency));
    lbl_currency_note_.set_caption(on ? "All balances are in: " + curr : "");
    lbl_currency_note_.set_visible(on);
}

void pl_account_details::show_purchases() {
    // Asks for 6 yearly figures for the company's current year; the loop below indexes all 6
    // without a size test, so the count here and there must agree. atoi gives 0 when the year is
    // not a number.
    const std::vector<Decimal> years = get_pl_ytd_years(book(), acode_, std::atoi(app().company().app_year.c_str()), 6);
    for (int k = 0; k < 6; ++k) {
        Decimal v = years[static_cast<size_t>(k)];
        if (show_default_currency_) v = (v * exchange_rate_).round(2);
        lbl_ytd_[k]->set_caption(frame::report_format(app().number_formats(), Value(v), "999,999,999.99"));
    }
}

// ---------------------------------------------------------------- additional contact information

void pl_account_details::load_aci() {
    // The scroll position is remembered so that reloading after a deletion does not throw the user
    // back to the top.
    const int top = lst_aci_.top_index();
    aci_recs_.clear(), aci_types_.clear(), aci_data_.clear();
    std::vector<std::string> rows;
    // One more than the list shows, to tell when there are more.
    for (const sales::Channel& ch : pl_supplier_channels(book(), acode_, aci_rows + 1)) {
        // Records without a positive type are left out, and they do not count towards the limit
        // tested next.
        if (ch.type <= 0) continue;
        if (static_cast<int>(rows.size()) == aci_rows) {
            app().message_box("Maximum of 1,000 additional contact information records per customer has been reached or "
                              "exceeded. Only the first 1,000 records will be displayed.  ",
                              "Too much data", Icon::Stop);
            break;
        }
        // The three vectors and the rows grow together, one entry per row shown. The buttons use
        // the list index to address them, so skipping one of these or sorting the rows alone would
        // open or delete the wrong record.
        aci_recs_.push_back(ch.recno);
        aci_types_.push_back(ch.type);
        aci_data_.push_back(ch.data);
        rows.push_back(text::pad_right(sales::channel_type_name(ch.type), 9) + "  " + ch.data +
                       (ch.desc.empty() ? "" : " (" + ch.desc + ")"));
    }
    lst_aci_.set_rows(std::move(rows));
    // Keeps the old position within the new rows: a top row of 40 with 12 rows left becomes 12,
    // and an empty list gives 1.
    lst_aci_.set_top_index(std::max(1, std::min(top, std::max(1, lst_aci_.row_count()))));
    cmd_aci_add_.set_enabled(may_change() && !read_only_);
    // The selection may now point at another row or at none, so the buttons are set anew.
    aci_clicked();
}

void pl_account_details::aci_clicked() {
    const int row = lst_aci_.list_index();
    const bool valid = row >= 1 && row <= static_cast<int>(aci_recs_.size());
    cmd_aci_edit_.set_enabled(valid);
    cmd_aci_delete_.set_enabled(valid && may_delete());
    // The type is read only for a valid row, which keeps the index inside the vector; 0 stands for
    // no row.
    const int type = valid ? aci_types_[row - 1] : 0;
    // Types from 4 upwards, except 8, can be opened with the button, so 3 and 8 leave it disabled
    // while 7 and 9 enable it.
    cmd_aci_go_.set_enabled(valid && (type >= 4 && type != 8));
}

}  // namespace acc::purchase
