// The parts counter window: its frame, the opening steps and the life of one sale after
// another.
#include "counter/windows/gw_part_sales_counter.h"
#include "counter/windows/gw_counter_aids.h"
#include "counter/windows/gw_counter_pickers.h"

#include "data/tables_sl.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_format.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "sales/sl_codes.h"
#include "platform/db/session.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "stock/sc_item_find.h"

namespace acc::counter {

namespace {

using company::Area;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

// Stem of the window's title. Init appends the till when this workstation has one, so till 3 shows
// "Gearwell :: Parts Counter :: Till number 3"; number 0 means no till and leaves the stem alone.
constexpr const char* caption_text = "Gearwell :: Parts Counter";
constexpr const char* sale_page_help =
    "Enter details of service or non-stock item, or change details of existing invoice/credit note items.   Note: "
    "to credit an item or service charge, enter a negative quantity.";


}  // namespace

// The reference members are bound in the order the header declares them, so Page_ must stay
// declared before the four pages made from it. The pointer members are still null here and are
// filled by the build steps in the body. The wiring, the remembered inputs and the mouse handlers
// dereference them, so any new build step belongs before the code that uses its controls.
gw_part_sales_counter::gw_part_sales_counter(bool wide)
    : Window(wide ? "gw_part_sales_counter_2" : "gw_part_sales_counter_1"),
      wide_(wide),
      lbl_account_(add<forms::Label>("lbl_account", "Customer account")),
      account_code_(add<forms::TextBox>("account_code")),
      cmd_find_account_(add<forms::Button>("cmd_find_account", "F")),
      account_name_(add<forms::Label>("account_name", "")),
      Label2_(add<forms::Label>("Label2", "Job:")),
      Label3_(add<forms::Label>("Label3", "")),
      cmd_customer_details_(add<forms::Button>("cmd_customer_details", "Customer Details")),
      cmd_default_cash_account_(add<forms::Button>("cmd_default_cash_account", "Default Cash Account")),
      cmd_hide_cost_(add<forms::Button>("cmd_hide_cost", "Hide Cost")),
      cmd_sales_tax_(add<forms::Button>("cmd_sales_tax", "Include VAT")),
      cmd_open_till_(add<forms::Button>("cmd_open_till", "Open Till")),
      cmd_cancel_sale_(add<forms::Button>("cmd_cancel_sale", "Cancel Sale")),
      cmd_help_(add<forms::Button>("cmd_help", " Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", "  OK ")),
      Page_(add<forms::PageFrame>("Page")),
      page_parts_(Page_.add_page("Parts", "Stock Items")),
      page_text_(Page_.add_page("Text", "Invoice Text")),
      page_details_(Page_.add_page("Details", "Invoice Details")),
      page_costs_(Page_.add_page("Costs", "Invoice Costs")) {
    // sl_th is the table this file reaches by name: Init selects it to show a transaction of
    // another kind, and new_transaction releases its record lock.
    uses_tables({"sl_ac", "sl_da", "sl_th", "sl_tx", "sl_td", "sl_tc", "pl_ac", "sc_st", "sc_to", "sc_sf", "sc_sd",
                 "sc_dc", "sc_rq", "sc_mc", "sc_xr", "sc_sp", "ac_im", "ac_cd", "ac_st", "gw_pc", "gw_jh", "em_ed"});
    set_caption(caption_text);
    set_key_preview(true);
    account_code_.set_format("!");
    account_code_.set_max_length(8);
    Label2_.set_visible(false);
    Label3_.set_visible(false);
    build_parts_page();
    build_text_page();
    build_details_page();
    build_costs_page();
    place(wide);
    build_item_page();
    wire_buttons();
    wire_grid();
    wire_details();
    wire_finish();
    build_cost_editor();
    wire_costs();
    remember_what_is_typed();
    page_text_.on_mouse_move = [this] { help(sale_page_help); };
    // Prices fixed by the company: the price boxes read-only and no whole-sale discount.
    page_text_.on_click = [this] {
        // The mode is tested at each click because settings_ is only read in Init, after this
        // handler is wired. The handler only locks the boxes and the button; in any other mode it
        // leaves them as they are.
        if (settings_.discount_mode != 2) return;
        for (GridRow& g : rows_) g.e->set_read_only(true);
        cmd_disc_->set_enabled(false);
    };
    lbl_help_->on_mouse_move = [this] { help(sale_page_help); };
}

// The inputs that offer what the user typed before: the account, department and sales
// person, and the lines' descriptions and analysis codes; a value the window refused is
// not remembered.
void gw_part_sales_counter::remember_what_is_typed() {
    // Builds a test that holds while the control carries no refusal mark. The inner lambda keeps
    // the control's address, not the parameter c, because it is called long after this call has
    // returned; the controls live as long as the window.
    const auto unmarked = [this](forms::Control& c) { return [this, box = &c] { return !marks_(*box); }; };
    // The account needs both conditions: a code that has not yet led to an account is no more
    // remembered than one marked as refused.
    frame::remember_entries(*this, account_code_, 2, {}, [this] { return account_.has_value() && !marks_(account_code_); });
    frame::remember_entries(*this, *txt_dept_, 13, {}, unmarked(*txt_dept_));
    frame::remember_entries(*this, *txt_srep_, 10, {}, unmarked(*txt_srep_));
    // r counts screen rows from 1 while rows_ counts from 0, hence the r - 1. The lambda captures
    // r by value and asks line_of_row for the document line each time, since scrolling changes
    // which line a row shows.
    for (int r = 1; r <= 12; ++r) {
        GridRow& g = rows_[static_cast<size_t>(r - 1)];
        frame::remember_entries(*this, *g.d, 15);
        frame::remember_entries(*this, *g.s, 4, {}, [this, r] {
            // An analysis code counts as accepted only when the sale line holds it. Typing " ab1"
            // gives "AB1", which matches a stored "AB1  " after trimming; if the line still holds
            // another code, or the box is empty, nothing is remembered.
            const std::string typed = text::upper(text::trim(text_of(rows_[static_cast<size_t>(r - 1)].s->value())));
            return !typed.empty() && typed == text::trim(sale_.doc.line(sale_.doc.line_of_row(r)).sanal);
        });
    }
}

frame::Book gw_part_sales_counter::book() { return app().book(session(), name()); }

void gw_part_sales_counter::help(const std::string& text) {
    lbl_help_->set_caption(text);
    set_help_line(text);
}

bool gw_part_sales_counter::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Returns true even when the opening fails. A failure sets exit_ instead, and Activate then closes
// the window. The company's settings and captions are put in place first, because new_transaction
// and load_data at the end both work with settings_.
bool gw_part_sales_counter::Init() {
    frame::Session& s = app();
    const company::Rights rights = s.rights();
    s.formpos(*this);
    frame::setup_display(*this);
    set_icon(s.display.icon_gw);
    // A view-only counter user looks parts up and prices them, and sells nothing.
    if (rights.view_only(Area::gearwell_parts)) cmd_sell_->set_enabled(false);
    if (workstation_till().number != 0) set_caption(std::string(caption_text) + " :: Till number " + std::to_string(workstation_till().number));
    const frame::CompanyContext& co = s.company();
    const std::string tax_short = co.app_tax_short;
    // The caption takes at most three characters of the tax's short name, so "VAT" gives "VAT
    // Code"; the other captions use the name in full.
    lbl_tax_code_->set_caption(text::left(tax_short, 3) + " Code");
    lbl_tax_caption_->set_caption("Total " + tax_short);
    if (co.app_notax) {
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &cmd_sales_tax_, lbl_tax_code_, lbl_inc_head_, lbl_tax_caption_, lbl_tax_total_})
            c->set_visible(false);
        lbl_ex_head_->set_caption("Price");
    } else {
        lbl_inc_head_->set_caption("Inc. " + tax_short);
        lbl_ex_head_->set_caption("Ex. " + tax_short);
    }
    // A port made up only of blanks counts as no till drawer.
    cmd_open_till_.set_enabled(!text::trim(workstation_till().port).empty());
    account_name_.set_caption("");
    for (forms::Label* l : price_caption_) l->set_caption("");
    price_caption_[0]->set_caption("Retail");
    frame::app_get_report_types(s);
    // Must come before the opening steps below: start_sale and load_sale are both handed these
    // settings.
    settings_ = read_counter_settings(book());
    output_device_ = default_device_position();
    help_t_ = "If this is not a blank or comment line, type in or change the " + co.app_tax +
              " code.  If you leave it blank a window will popup to allow you to select a code.";
    headings_[4]->set_caption(tax_short);
    if (co.app_notax) {
        // Without sales tax the tax column gives its room to the analysis codes.
        for (GridRow& g : rows_) {
            g.t->set_visible(false);
            // The analysis box keeps its left edge and takes the hidden tax box's width plus 4:
            // boxes 60 and 30 wide give one of 94.
            g.s->move(g.s->left(), g.s->top(), g.s->width() + g.t->width() + 4, g.s->height());
        }
        headings_[4]->set_visible(false);
        lbl_tax_heading_->set_visible(false);
        lbl_tax_totals_->set_visible(false);
        lbl_goods_total_->set_visible(false);
        for (TaxRow& t : tax_rows_) {
            for (forms::Control* c : std::initializer_list<forms::Control*>{t.code, t.rate, t.desc, t.goods}) c->set_visible(false);
            for (forms::TextBox* b : t.tax) b->set_visible(false);
        }
        for (forms::Label* l : tax_total_) l->set_visible(false);
        lbl_subtotal_caption_->set_visible(false);
        lbl_subtotal_->set_visible(false);
    }
    cmd_find_code_->set_visible(co.app_sc_codesize != 20);
    sale_.jcode.clear();
    sale_.tcode() = "0 ";
    sale_.commission = Decimal(0);
    // Only a capital Y in first place counts as yes; an empty setting, or one starting with a
    // small y, becomes "N".
    taxinc_ = text::left(co.app_sc_taxinc, 1) == "Y" ? "Y" : "N";
    // The button names what a click will do, not the present state: with taxinc_ at "Y" it offers
    // to exclude the tax.
    cmd_sales_tax_.set_caption((taxinc_ == "Y" ? "Exclude " : "Include ") + tax_short);
    init_costs_page();
    Page_.set_enabled(false);

    // Only a text parameter can name a saved sale. A missing one, a number or a text of blanks
    // gives an empty code and so a new sale.
    const Value p = param(1);
    const std::string code = p.kind() == Value::Kind::Text ? text::trim(p.text()) : std::string();
    if (code.empty()) {
        new_transaction();
    } else {
        switch (find_opening(book(), code)) {
            case Opening::not_found:
                frame::warning(book(), "Saved POS invoice/credit transaction not found?");
                exit_ = true;
                break;
            case Opening::other_record:
                s.message_box("This is not a saved point of sale transaction?\r\nWill try to load it via another "
                              "method.",
                              "Data problem", Icon::Question);
                // show_transaction is given the context but no transaction code, so sl_th is made
                // the current table first.
                session().select("sl_th");
                (void)frame::show_transaction(ctx());
                exit_ = true;
                break;
            case Opening::saved_sale:
                if (!load_data()) exit_ = true;
                break;
        }
    }
    // Skipped when the opening failed, since there is then no sale to work on and the window is
    // about to close.
    if (!exit_) open_parts();
    return true;
}

// Carries out the close that Init could only ask for through exit_. Otherwise the search runs
// again each time the window becomes active.
void gw_part_sales_counter::Activate() {
    if (exit_) Release();
    else search();
}

bool gw_part_sales_counter::QueryUnload() {
    // The close box asks what OK asks.
    cmd_ok_.on_click();
    // False stops this close request itself, so the window goes only if the OK handler releases
    // it.
    return false;
}

void gw_part_sales_counter::Unload() { frame::update_form_data(*this); }

// The bar code reader: a scanner types its characters within 0.2 seconds of each other,
// a person more slowly. From the key pressed, further keys are read while each comes in
// time; only the characters 33 to 126 count, and fewer than seven are no bar code. A key
// that is no character is left to the control it was pressed on.
bool gw_part_sales_counter::bar_code(int key) {
    if (key < 33 || key > 126) return false;
    std::string code(1, static_cast<char>(key));
    // The loop ends when no key arrives within scan_gap_ms. A key outside the range is taken and
    // dropped without ending the scan, so an Enter sent after "5012345" neither joins the code nor
    // reaches the button.
    while (const std::optional<int> next = app().next_key(scan_gap_ms))
        if (*next >= 33 && *next <= 126) code += static_cast<char>(*next);
    // True although nothing is looked up: the further keys have already been read and cannot be
    // handed back to the control. Five quick keys such as "12345" are therefore swallowed in
    // silence.
    if (code.size() < 7) return true;
    const stock::ScannedItem item = stock::scanned_item(book(), code);
    if (!item.found) {
        app().message_box("No stock item with the bar code " + code + " could be found.  ", "No bar code",
                          forms::Icon::Exclamation);
    } else if (item.sku.empty()) {
        app().message_box("Found bar code, but could not locate stock item?  ", "Lookup failed", forms::Icon::Stop);
    } else {
        // Set only when the whole lookup succeeds, so after a failed scan scanned_sku() still
        // gives the previous item.
        scanned_sku_ = item.sku;
        show_scanned(item.scode);
    }
    return true;
}

// Empties the sale and the controls that show it, but not the account box, so both callers set the
// account afterwards.
void gw_part_sales_counter::clear() {
    counter::clear(sale_);
    for (forms::TextBox* t : {txt_tax_date_, txt_ddate_, txt_pdate_, txt_edate_})
        t->set_value(Value(Date()));
    for (forms::TextBox* t : {txt_desc_, txt_po_ref_, txt_dept_, txt_srep_}) t->set_value(Value(std::string()));
    // The tag holds the sales person's id while the box shows the reference people type. The two
    // must change together, or the id of the last sale would stay behind an empty box.
    txt_srep_->set_tag("");
    edt_notes_->set_value(Value(std::string()));
    txt_eper_->set_value(Value(Decimal(0)));
    cbo_address_->clear_items();
    lbl_created_->set_caption("");
    lbl_created_by_->set_caption("");
    for (forms::Control* c : std::initializer_list<forms::Control*>{txt_tax_date_, txt_po_ref_, txt_dept_, txt_srep_,
                                                                     txt_eper_, cbo_address_})
        marks_.set(*c, false);
    lbl_cost_total_->set_caption("");
    lbl_cost_line_->set_caption("");
    Label2_.set_visible(false);
    Label3_.set_visible(false);
    const std::string zero = frame::money_text(app(), Decimal(0), "999,999,999.99");
    for (forms::Label* l : {lbl_eval_, lbl_profit_, lbl_subtotal_, lbl_tax_total_, lbl_total_}) l->set_caption(zero);
    for (forms::Button* b : {cmd_save_, cmd_post_adv_, cmd_post_inv_, cmd_print_delivery_, cmd_print_advice_,
                             cmd_print_invoice_, cmd_print_receipt_, cmd_book_out_, &cmd_cancel_sale_})
        b->set_enabled(false);
    lbl_esd_flag_->set_visible(false);
    lbl_this_sale_->set_visible(false);
    // Comes after the sale has been emptied, because the rows are redrawn from it.
    refresh_grid();
}

void gw_part_sales_counter::new_transaction() {
    frame::Session& s = app();
    // A reopened saved sale is let go.
    if (!sale_.is_new() && session().is_open("sl_th")) session().get("sl_th").unlock_record();
    clear();
    default_cash_account_click();
    // The program's own working date wins when it is set; only a blank one falls back to today.
    const Date work = s.program.date.blank() ? s.now().date() : s.program.date;
    start_sale(book(), sale_, settings_, work, s.user.ed_ref);
    lbl_this_sale_->set_visible(false);
    const sales::Document& d = sale_.doc;
    txt_desc_->set_value(Value(d.desc));
    txt_tax_date_->set_value(Value(d.tdate));
    txt_ddate_->set_value(Value(d.ddate));
    txt_dept_->set_value(Value(d.dept));
    txt_srep_->set_value(Value(d.srep));
    txt_srep_->set_tag(d.srep_id);
    lbl_created_->set_caption("Created on " + d.stored.cdate.dtoc(book().date_format()) + " at " + d.stored.ctime);
    lbl_created_by_->set_caption("Created by " + text::trim(d.stored.cwho));
    show_discount();
    load_cost_data();
    Page_.set_active_page(1);
}

// Clears first, because load_sale fills the same sale_ that clear() empties. On failure the window
// is therefore left blank and false is returned, which makes Init close it.
bool gw_part_sales_counter::load_data() {
    frame::Session& s = app();
    clear();
    auto r = load_sale(book(), sale_, settings_);
    if (!r) {
        s.message_box(r.reason(), "Record locked", Icon::Exclamation);
        return false;
    }
    const sales::Document d = sale_.doc;  // the account's defaults below leave the loaded header alone
    // The header stores the account's internal code, so it is turned into the account number
    // people type. It must be in the box before accept_account, which takes no argument.
    account_code_.set_value(Value(text::trim(sales::get_sl_accno(book(), d.stored.acode))));
    accept_account();
    // Puts the saved value back in case accepting the account replaced it with the customer's
    // defaults; the boxes below are filled from the copy d for the same reason.
    sale_.doc.value = d.value;
    txt_tax_date_->set_value(Value(d.tdate));
    txt_ddate_->set_value(Value(d.ddate));
    txt_desc_->set_value(Value(d.desc));
    txt_po_ref_->set_value(Value(d.po_ref));
    txt_dept_->set_value(Value(d.dept));
    txt_srep_->set_value(Value(sales::get_em_ref(book(), d.srep_id)));
    txt_srep_->set_tag(d.srep_id);
    txt_edate_->set_value(Value(d.edate));
    txt_eper_->set_value(Value(d.eper));
    txt_pdate_->set_value(Value(d.pdate));
    edt_notes_->set_value(Value(d.notes));
    // The saved delivery address; one no longer the customer's gives the customer's own.
    sale_.doc.del_selected = 1;
    // del_selected counts from 1. With address codes "", "A1" and "B2" and a saved "B2 ", the
    // match at index 2 gives 3; without a match it stays 1.
    for (size_t i = 0; i < sale_.doc.del_code.size(); ++i)
        if (text::trim(sale_.doc.del_code[i]) == text::trim(d.stored.dcode)) sale_.doc.del_selected = static_cast<int>(i) + 1;
    cbo_address_->set_list_index(sale_.doc.del_selected);
    lbl_created_->set_caption("Created on " + d.stored.cdate.dtoc(book().date_format()) + " at " +
                              text::trim(d.stored.ctime));
    lbl_created_by_->set_caption("Created by " + text::trim(d.stored.cwho));
    for (const LoadNote& n : *r) s.message_box(n.text, n.title, n.stop ? Icon::Stop : Icon::Information);
    refresh_grid();
    run_totals();
    load_cost_data();
    Page_.set_active_page(2);
    return true;
}

// Both names make the same class, and the flag passed must agree with the name the constructor
// gives the window: false for _1, true for _2.
void register_counter_windows(forms::Registry& r) {
    r.add("gw_part_sales_counter_1", [] { return std::make_unique<gw_part_sales_counter>(false); });
    r.add("gw_part_sales_counter_2", [] { return std::make_unique<gw_part_sales_counter>(true); });
    r.register_form_class<gw_work_list_customer_jobs>("gw_work_list_customer_jobs");
    r.register_form_class<app_till_open>("app_till_open");
    register_counter_pickers(r);
}

}  // namespace acc::counter
