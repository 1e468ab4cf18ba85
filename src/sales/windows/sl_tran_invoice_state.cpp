// The sales document window's state: loading a stored document, starting a new one, the
// line grid over the line array, read-only switching, the enabling of the controls and
// the form check.
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "frame/window/input_flags.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/sl_records.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
using company::Area;
using forms::Icon;

constexpr forms::Colour red = forms::rgb(255, 0, 0);

// A blank date gives a fixed eight-character text of blanks and slashes, so the date labels keep
// their shape when there is nothing to show.
std::string date_text(Date d, const DateFormat& f) { return d.blank() ? "  /  /  " : d.dtoc(f); }

}  // namespace

// The mark set here is what mandatory() reads back, and through it details_marked and check_ok
// decide the colour of the details page and the state of the buttons. Changing a mark does not
// itself run check_ok.
void sl_tran_invoice::set_mandatory(forms::Control& c, bool on) { flags_.set(c, on); }
bool sl_tran_invoice::mandatory(const forms::Control& c) const { return flags_(c); }

// Where this runs relative to apply_actions matters, because both set the visibility of the copy,
// convert, save and delivery controls. load_data calls it first, so the hidden flags of the
// actions win there; new_transaction calls it last, so the kind alone decides.
void sl_tran_invoice::set_kind_texts(std::string_view kind) {
    Label9_.set_caption(kind_caption(kind));
    const bool recurring = kind == doc_kind::recurring;
    lbl_tax_date_->set_caption(recurring ? "Next due" : "Tax Date");
    cmd_print_post_->set_caption(kind == doc_kind::proforma ? "Print && Save" : "Print && Post");
    for (forms::Control* c : std::initializer_list<forms::Control*>{cmd_copy_, cmd_convert_, cmd_save_, cmd_delivery_,
                                                                    out_delivery_})
        c->set_visible(!recurring);
    // A recurring template has no payment to take, so the same button becomes the way into the
    // schedule window and loses its picture. For the other kinds payment_type 2 picks the cash
    // picture and any other value the payment one.
    cmd_payment_->set_caption(recurring ? "Invoice Schedule" : " Payment");
    cmd_payment_->set_picture(recurring ? "" : settings_.payment_type == 2 ? "cash" : "payment");
}

void sl_tran_invoice::set_output_defaults() {
    // The three output choosers are initialised before preset_outputs runs, the same call
    // load_data makes once a document has been read.
    for (ui::documentoutput* o : {out_print_post_, out_print_, out_delivery_}) o->Init();
    preset_outputs();
}

// ---- Clearing and read-only switching.

void sl_tran_invoice::clear_controls() {
    // The controls are emptied first, then doc_, and last the grid and totals are painted again
    // from the emptied doc_. new_transaction is the caller here and follows with start_document.
    const DateFormat f = app().date_format();
    Label5_.set_visible(false);
    for (forms::TextBox* b : {txt_tax_date_, txt_ddate_, txt_pdate_, txt_edate_}) b->set_value(Value(Date()));
    for (forms::TextBox* b : {txt_desc_, txt_po_ref_, txt_dept_, txt_srep_, txt_curr_}) b->set_value(Value(std::string()));
    txt_eper_->set_value(Value(Decimal(0)));
    // The tag carries the representative's id while the box shows the reference, so both must be
    // emptied together or the old id would stay behind a blank box.
    txt_srep_->set_tag("");
    edt_notes_->set_value(Value(std::string()));
    edt_extra_->set_value(Value(std::string()));
    txt_rate_->set_visible(false);
    lbl_rate_->set_visible(false);
    txt_ocode_->set_value(Value(std::string()));
    txt_ocode_->set_read_only(false);
    chk_comm_->set_value(Value(false));
    txt_comm_->set_value(Value(Decimal(0)));
    Text10_.set_value(Value(std::string(8, ' ')));
    for (forms::Label* l : {lbl_dept_name_, lbl_srep_name_, lbl_order_desc_, lbl_curr_name_}) l->set_caption("");
    for (forms::Label* l : {lbl_esd_amount_, lbl_outstanding_, lbl_cis_, lbl_profit_}) l->set_caption("0.00");
    lbl_taxrep_->set_caption(date_text(Date(), f));
    lbl_idate_->set_caption(date_text(Date(), f));
    lbl_posted_->set_caption("");
    lbl_disputed_->set_caption("   ");
    for (forms::Label* l : {lbl_disc_amount_, lbl_subtotal_, lbl_tax_total_, lbl_total_}) l->set_caption("0.00");
    lbl_disc_->set_caption("Disc  0.00%");
    // The unit is taken from doc_ as it stands before it is cleared further down.
    lbl_weight_->set_caption("0.0000 " + doc_.weight_measure);
    cmd_convert_->set_caption("Convert");
    lbl_esd_flag_->set_visible(false);
    lbl_currency_flag_->set_visible(false);
    cmd_new_cost_->set_enabled(false);
    lbl_costs_total_->set_caption("");
    lst_costs_->clear();
    for (int n = 0; n < image_slots; ++n) {
        images_[n]->set_picture("blank.png");
        image_texts_[n]->set_value(Value(std::string()));
    }
    Page_.set_active_page(1);
    Label3_.set_visible(false);
    // The working date is the program date when one is set and today otherwise. load_data,
    // new_transaction and apply_customer use the same rule, so a change here belongs there too.
    const Date work = app().program.date.blank() ? app().now().date() : app().program.date;
    // This must come before show_grid, since show_row reads the lines out of doc_ and would
    // otherwise paint the previous document's lines again.
    clear(doc_, work);
    show_grid();
    show_totals();
    hide_stock_list();
}

// Every input of the document, read-only or editable (the row buttons disabled or enabled).
void sl_tran_invoice::set_inputs_read_only(bool on) {
    Text1_.set_read_only(on);
    Text10_.set_read_only(on);
    // Read-only and enabled are opposites, hence the negation for the buttons. The amount box g.a
    // is not in the list, so its read-only state is left alone whichever way the switch goes.
    for (GridRow& g : rows_) {
        for (forms::TextBox* f : {g.q, g.d, g.s, g.t, g.e}) f->set_read_only(on);
        for (forms::Button* b : {g.ins, g.del, g.up, g.down}) b->set_enabled(!on);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             txt_tax_date_, txt_desc_, cbo_address_, txt_curr_, txt_rate_, txt_ddate_, txt_pdate_, txt_po_ref_,
             txt_dept_, txt_srep_, txt_comm_, txt_ocode_, txt_edate_, txt_eper_, edt_notes_, edt_extra_})
        c->set_read_only(on);
}

void sl_tran_invoice::setreadonly() { set_inputs_read_only(true); }

void sl_tran_invoice::clearreadonly() {
    set_inputs_read_only(false);
    // The commission is typed only over its mark, by users who may add.
    const bool comm = chk_comm_->checked() && app().rights().may_add(Area::sales_ledger);
    // This has to follow set_inputs_read_only(false), which has just opened the commission box
    // with the rest; in the other order the restriction would be lost.
    txt_comm_->set_read_only(!comm);
    cmd_comm_calc_->set_enabled(comm);
}

void sl_tran_invoice::disable_all_buttons() {
    // Callers switch everything off here and then let apply_actions turn on what the document
    // allows. The clear, save and delete buttons for costs are not among those apply_actions sets,
    // so they stay off after it. cmd_tax_calculator_ and cmd_find_sales_order_ are not in this
    // list and keep their state.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &cmd_prev_, &cmd_next_, &cmd_new_, &cmd_edit_, &cmd_delete_, &cmd_cancel_, &cmd_ok_, &cmd_find_customer_,
             cmd_copy_, cmd_convert_, cmd_images_, cmd_docs_, cmd_save_, cmd_payment_, cmd_delivery_, cmd_print_,
             cmd_print_post_, cmd_tax_date_, cmd_sort_stock_, cmd_sort_desc_, cmd_discount_, cmd_find_ddate_,
             cmd_find_pdate_, cmd_find_dept_, cmd_find_srep_, cmd_find_edate_, cmd_find_curr_, cmd_comm_calc_,
             cmd_comm_history_, cmd_new_address_, cmd_tax_returns_, cmd_event_log_, cmd_dispute_, cmd_new_cost_,
             cmd_clear_cost_, cmd_save_cost_, cmd_delete_cost_})
        c->set_enabled(false);
    for (ui::documentoutput* o : {out_print_post_, out_print_, out_delivery_}) o->enable(false);
}

void sl_tran_invoice::apply_actions(const DocumentActions& a) {
    // The actions are kept because check_ok settles them again later and show_document takes the
    // document number text from them. For that reason load_data must call this before
    // show_document.
    actions_ = a;
    cmd_new_.set_enabled(a.new_doc && !app().rights().view_only(Area::sales_ledger));
    cmd_edit_.set_enabled(a.edit);
    cmd_delete_.set_enabled(a.del);
    cmd_next_.set_enabled(a.prev_next);
    cmd_prev_.set_enabled(a.prev_next);
    cmd_cancel_.set_enabled(a.cancel);
    cmd_ok_.set_enabled(a.ok);
    cmd_find_customer_.set_enabled(a.find);
    // Each control is paired with its flag so that one loop can set them all. The tax calculator
    // is the exception in the table: it is on for a new document even when the tax date picker is
    // not.
    struct On {
        forms::Control* c;
        bool on;
    } ons[] = {{cmd_copy_, a.copy},
               {cmd_convert_, a.convert},
               {cmd_save_, a.save},
               {cmd_print_, a.print},
               {cmd_print_post_, a.print_post},
               {cmd_delivery_, a.delivery},
               {cmd_payment_, a.payment},
               {cmd_images_, a.images},
               {cmd_docs_, a.docs},
               {cmd_tax_date_, a.tax_date_picker},
               {cmd_sort_stock_, a.sort},
               {cmd_sort_desc_, a.sort},
               {cmd_discount_, a.discount},
               {cmd_tax_calculator_, a.tax_date_picker || doc_.is_new()},
               {cmd_find_ddate_, a.details_pickers},
               {cmd_find_pdate_, a.details_pickers},
               {cmd_find_dept_, a.details_pickers},
               {cmd_find_srep_, a.details_pickers},
               {cmd_find_edate_, a.details_pickers},
               {cmd_find_curr_, a.details_pickers},
               {cmd_comm_calc_, a.commission_calc},
               {cmd_comm_history_, a.commission_history},
               {cmd_new_address_, a.new_delivery},
               {cmd_event_log_, a.event_log},
               {cmd_tax_returns_, a.tax_returns},
               {cmd_dispute_, a.dispute},
               {cmd_new_cost_, a.new_cost},
               {lst_costs_, a.costs_list}};
    for (On& o : ons) o.c->set_enabled(o.on);
    out_print_->enable(a.print_output);
    out_print_post_->enable(a.print_post_output);
    out_delivery_->enable(a.delivery_output);
    cmd_copy_->set_visible(!a.copy_hidden);
    cmd_convert_->set_visible(!a.convert_hidden);
    cmd_save_->set_visible(!a.save_hidden);
    cmd_delivery_->set_visible(!a.delivery_hidden);
    out_delivery_->set_visible(!a.delivery_hidden);
    cmd_convert_->set_tool_tip(a.convert_tip);
    cmd_copy_->set_tool_tip(a.copy_tip);
    if (a.inputs_open) {
        // Everything is opened first and then narrowed, so the next two steps must stay below this
        // call. The account code of a stored document remains open only while its state is saved.
        clearreadonly();
        if (!doc_.is_new()) Text1_.set_read_only(doc_.tran_status != doc_state::saved);
        // For a new document all five boxes are locked. For a stored one the four others are
        // locked, while txt_ddate_ is handed its own current state, which clearreadonly has just
        // set to open.
        if (a.dates_locked)
            for (forms::TextBox* b : {txt_pdate_, txt_po_ref_, txt_edate_, txt_eper_, txt_ddate_})
                b->set_read_only(doc_.is_new() || b != txt_ddate_ ? true : b->read_only());
    } else {
        // The reverse of the branch above: everything is closed, then the notes, the extra text
        // and the delivery address are opened again one by one if their flags say so.
        setreadonly();
        for (forms::Control* c : std::initializer_list<forms::Control*>{edt_notes_, edt_extra_})
            c->set_read_only(!a.notes_editable);
        cbo_address_->set_read_only(!a.address_editable);
    }
    // Without a help text the line keeps what it showed before. In load_data that is the text of
    // the record class, which a text given here replaces.
    if (a.help) set_help_line(*a.help);
}

// Settles the kept actions again from the present marks and passes the results to the affected
// buttons and outputs. The last argument is true when the tax date carries no mark. The tax date
// is not part of details_marked, so a mark on it does not turn the details page red.
void sl_tran_invoice::check_ok() {
    const bool marked = details_marked();
    settle_buttons(actions_, doc_, settings_, marked, !mandatory(*txt_tax_date_));
    cmd_ok_.set_enabled(actions_.ok);
    cmd_save_->set_enabled(actions_.save);
    cmd_print_->set_enabled(actions_.print);
    cmd_print_post_->set_enabled(actions_.print_post);
    cmd_delivery_->set_enabled(actions_.delivery);
    cmd_payment_->set_enabled(actions_.payment);
    out_print_->enable(actions_.print_output);
    out_print_post_->enable(actions_.print_post_output);
    out_delivery_->enable(actions_.delivery_output);
    page_details_.set_fore_colour(marked ? std::optional<forms::Colour>(red) : std::nullopt);
}

// One marked field is enough, and the search stops at the first. A new mandatory field on the
// details page must be added to this list, or its mark will not colour the page or reach
// settle_buttons through this flag.
bool sl_tran_invoice::details_marked() const {
    for (const forms::Control* c : std::initializer_list<const forms::Control*>{
             txt_ocode_, txt_po_ref_, txt_dept_, txt_eper_, txt_srep_, txt_curr_, txt_rate_, cbo_address_})
        if (mandatory(*c)) return true;
    return false;
}

// ---- The line grid.

void sl_tran_invoice::show_row(int r) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    const DocLine& l = doc_.line(doc_.line_of_row(r));
    g.number->set_caption(std::to_string(doc_.line_of_row(r)));
    g.q->set_value(Value(l.qty));
    g.d->set_value(Value(text::rtrim(l.desc)));
    g.s->set_value(Value(text::rtrim(l.sanal)));
    g.t->set_value(Value(text::rtrim(l.taxcode)));
    g.e->set_value(Value(l.each));
    g.a->set_value(Value(l.amount));
}

void sl_tran_invoice::show_grid() {
    for (int r = 1; r <= grid_rows; ++r) show_row(r);
}

void sl_tran_invoice::scroll_invoice(int n) {
    // The page is disabled while a new document has no customer, and the grid does not scroll
    // then.
    if (!Page_.enabled()) return;
    // The namespace has to be written out, because the member of the same name would hide the free
    // function. A result of 0 means there is nothing to paint again.
    if (sales::scroll_invoice(doc_, n) != 0) show_grid();
}

// ---- Loading and new documents.

void sl_tran_invoice::load_del_addr() {
    // Without a customer the combo box and the lists in doc_ are left as they are.
    if (!customer_) return;
    load_delivery_addresses(book(), doc_, *customer_);
    cbo_address_->clear_items();
    // Each entry carries the address code at the same index, so del_addr and del_code must have
    // matching lengths and order. The selection is set after the entries exist.
    for (size_t i = 0; i < doc_.del_addr.size(); ++i) cbo_address_->add_item(doc_.del_addr[i], Value(doc_.del_code[i]));
    cbo_address_->set_list_index(doc_.del_selected);
}

bool sl_tran_invoice::load_data() {
    frame::Session& s = app();
    db::Cursor& th = session().get("sl_th");
    // The address lists belong to the customer and were filled by load_del_addr. They are copied
    // before load_document works on doc_ and put back afterwards, so that they still match the
    // entries in the combo box.
    const std::vector<std::string> addr = doc_.del_addr, codes = doc_.del_code;
    Result<LoadReport> r = load_document(book(), doc_, settings_);
    if (!r) {
        s.message_box("Customer transaction details", "Record locked", Icon::Exclamation);
        return false;
    }
    // This is set only after the failing return above and cleared near the end. A new early return
    // in between would leave it on, and the checks that depend on it would stay silent afterwards.
    over_button_ = true;
    // Remembers which stored document is on show. nominal_link_click builds its argument from it,
    // and new_transaction compares it with doc_.tcode before storing changed costs.
    loaded_tcode_ = doc_.tcode;
    const RecordClass& rc = r->record;
    set_acode_ = doc_.stored.acode;
    // A record class without a set leaves the set from the earlier document in place, with its
    // type.
    if (!rc.set_hist.empty()) {
        set_hist_ = rc.set_hist;
        set_type_ = rc.set_type;
    }
    setreadonly();
    disable_all_buttons();
    cmd_event_log_->set_enabled(true);
    const StoredHeader& h = doc_.stored;
    // The label is also a link: nominal_link_click does nothing while it is hidden, so its
    // visibility has to follow whether the document has a nominal number.
    if (!h.nlpost.empty()) {
        Label3_.set_caption(nominal::nl_short_name(s) + " transaction number: N" + h.nlpost);
        Label3_.set_visible(true);
    } else {
        Label3_.set_visible(false);
    }
    set_kind_texts(doc_.tran_type);
    // This replaces the caption set_kind_texts has just given the label, so it must come second.
    // set_description_tag later reads the label.
    Label9_.set_caption(rc.kind_caption);
    std::string caption = s.company().app_sl + rc.caption;
    if (s.rights().view_only(Area::sales_ledger)) caption += "  (VIEW ONLY)";
    const bool open_period = frame::check_date_ok(s, Value(h.tdate));
    DocumentActions a = loaded_actions(book(), doc_, settings_, open_period);
    caption += a.caption_suffix;
    set_caption(caption);
    if (rc.help) set_help_line(*rc.help);
    doc_.del_addr = addr;
    doc_.del_code = codes;
    doc_.del_selected = 0;
    // The selection counts from 1, and 0 means no address. With the codes A, B and C and the
    // stored code B, the match is at index 1 and the selection becomes 2. The search does not stop
    // at a match, so of duplicate codes the last one is taken.
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == h.dcode) doc_.del_selected = static_cast<int>(i) + 1;
    apply_actions(a);
    preset_outputs();
    show_document();
    // The notes are shown once the controls hold the document, so the user can see what each
    // message is about.
    for (const LoadNote& n : r->notes)
        s.message_box(n.text, n.title, n.tone == frame::Tone::stop ? Icon::Stop : Icon::Exclamation);
    // The dates of a saved document start again from the working date.
    if (h.hist == status::saved) {
        const Date work = s.program.date.blank() ? s.now().date() : s.program.date;
        txt_tax_date_->set_value(Value(work));
        valid_tax_date(true);
    } else if (h.hist == status::recurring) {
        // A recurring template keeps the stored date that show_document put in the box, but the
        // date still goes through the check.
        valid_tax_date(true);
    } else {
        // Any other stored document shows its own tax date as it stands.
        set_mandatory(*txt_tax_date_, false);
    }
    valid_currency(false);
    // The rate is worked back from the stored totals to seven places: 120.00 in the document's
    // currency against 100.00 in base gives 1.2. A zero base value is passed over, as it cannot be
    // divided by. This must precede show_captions, which multiplies by the rate.
    if (!h.curr.empty() && h.curr != text::trim(s.company().app_currency) && !h.base_value.is_zero()) {
        doc_.exchange_rate = Decimal::divide(h.cvalue, h.base_value, 7);
        txt_rate_->set_value(Value(doc_.exchange_rate));
    }
    // The details as stored, checked without messages (over_button_ is on while loading).
    valid_order();
    valid_dept();
    valid_srep(false);
    commission_rule();
    show_captions();
    if (Page_.active_page() == 2) refresh_tax_tables();
    set_description_tag();
    over_button_ = false;
    (void)th;
    // By now apply_actions has opened the inputs if the document allows it, so the cursor can go
    // to the first line.
    if (h.hist == status::saved) s.set_focus(*rows_[0].q);
    return true;
}

void sl_tran_invoice::show_document() {
    const DateFormat f = app().date_format();
    // The actions may give their own text to show in place of the number; the document's reference
    // is used when they give none.
    Text10_.set_value(Value(actions_.number_text.empty() ? doc_.ref : actions_.number_text));
    txt_tax_date_->set_value(Value(doc_.tdate));
    txt_desc_->set_value(Value(doc_.desc));
    txt_ddate_->set_value(Value(doc_.ddate));
    txt_pdate_->set_value(Value(doc_.pdate));
    txt_ocode_->set_value(Value(doc_.ocode));
    txt_po_ref_->set_value(Value(doc_.po_ref));
    txt_dept_->set_value(Value(doc_.dept));
    txt_srep_->set_value(Value(doc_.srep));
    txt_srep_->set_tag(doc_.srep_id);
    txt_edate_->set_value(Value(doc_.edate));
    txt_eper_->set_value(Value(doc_.eper));
    txt_curr_->set_value(Value(doc_.curr));
    txt_comm_->set_value(Value(doc_.comm));
    chk_comm_->set_value(Value(doc_.commedt));
    edt_notes_->set_value(Value(doc_.notes));
    edt_extra_->set_value(Value(doc_.extra));
    cbo_address_->set_list_index(doc_.del_selected);
    for (int n = 0; n < image_slots; ++n) {
        // An empty slot gets the blank picture rather than an empty name, as clear_controls does,
        // so no image from the previous document remains.
        images_[n]->set_picture(doc_.image_file[n].empty() ? "blank.png" : doc_.image_file[n]);
        image_texts_[n]->set_value(Value(doc_.image_text[n]));
    }
    show_source_link();
    show_grid();
    show_cost_list();
    (void)f;
}

void sl_tran_invoice::show_source_link() {
    const StoredHeader& h = doc_.stored;
    std::string caption;
    // The first matching branch wins, and link_kind_ tells source_link_click what to open: 6 an
    // order, 3 a job, 10 an estimate, 1 another sales document. A branch whose code is empty is
    // passed over, so a proforma with no order code but a cross reference can still reach the last
    // one. Caption and kind are joined by commas because the branches have no braces.
    link_kind_.clear();
    const std::string ocode = text::trim(h.ocode), xref = text::trim(h.xref), ecode = text::trim(h.ecode);
    if (doc_.th_source == origin::sales_ledger && !ocode.empty())
        caption = "Linked to SOP order/job: " + ocode, link_kind_ = "6";
    else if (doc_.th_source == origin::workshop_job && !xref.empty())
        caption = "Service Counter Job: " + xref, link_kind_ = "3";
    else if ((doc_.th_source == origin::sales_order || doc_.th_source == origin::sales_order_stock_moved) && !ocode.empty())
        caption = "Sales Order Processing, Order/Job: " + ocode, link_kind_ = "6";
    else if (doc_.th_source == origin::prospecting_estimate && !ecode.empty())
        caption = "Sales Prospecting, Estimate: " + ecode, link_kind_ = "10";
    else if ((h.hist == status::advice_note || h.hist == status::estimate) && !xref.empty())
        caption = "Linked to an Invoice or Proforma", link_kind_ = "1";
    else if (h.hist == status::proforma && !xref.empty())
        caption = "Linked to an Invoice", link_kind_ = "1";
    Label5_.set_caption(caption);
    Label5_.set_visible(!caption.empty());
}

void sl_tran_invoice::show_captions() {
    frame::Session& s = app();
    const DateFormat f = s.date_format();
    const StoredHeader& h = doc_.stored;
    lbl_esd_amount_->set_caption(frame::money_text(s, doc_.eval));
    // The outstanding amount is multiplied by the rate to bring it into the document's currency:
    // 80.00 at a rate of 1.25 shows as 100.00.
    lbl_outstanding_->set_caption(frame::money_text(s, h.ostdg * doc_.exchange_rate));
    lbl_taxrep_->set_caption(date_text(h.taxrep, f));
    lbl_idate_->set_caption(date_text(h.idate, f));
    lbl_posted_->set_caption(creation_text(book(), doc_));
    lbl_disputed_->set_caption(h.dispute);
    // These two lines run after apply_actions in load_data and so override its flags for both
    // buttons. The tax returns button needs a type from 1 to 3 and a return date.
    cmd_tax_returns_->set_enabled(h.type >= 1 && h.type <= 3 && !h.taxrep.blank());
    cmd_dispute_->set_enabled(h.dispute == "Y");
    // Profit is the total less tax less the cost at the document's rate. With a total of 120.00,
    // tax of 20.00 and a cost of 64.00 at 1.25, the cost counts as 80.00 and the profit is 20.00.
    lbl_profit_->set_caption(frame::money_text(s, h.cvalue - h.ctax - h.th_cost * doc_.exchange_rate));
    lbl_cis_->set_caption(frame::money_text(s, doc_.cis_deduction));
    lbl_disc_->set_caption("Disc " + text::trim(doc_.disc_rate.str(6, 2)) + "%");
    lbl_disc_amount_->set_caption(frame::money_text(s, doc_.disc_amount));
    lbl_subtotal_->set_caption(frame::money_text(s, h.cvalue - h.ctax));
    lbl_tax_total_->set_caption(frame::money_text(s, h.ctax));
    lbl_total_->set_caption(frame::money_text(s, h.cvalue));
    lbl_esd_flag_->set_visible(!doc_.eval.is_zero());
    // A document without weight hides both the figure and its caption, so the old figure need not
    // be cleared.
    const bool weighed = !doc_.weight.is_zero();
    lbl_weight_->set_visible(weighed);
    lbl_weight_caption_->set_visible(weighed);
    if (weighed) lbl_weight_->set_caption(text::trim(doc_.weight.str(16, 4)) + " " + doc_.weight_measure);
}

void sl_tran_invoice::set_description_tag() {
    // The tag is read from the controls, so Label9_ and Text10_ must be filled before the call. A
    // caption of Invoice and the number 123 give the customer's name followed by " -> Invoice
    // 123"; without a customer the name part is empty.
    const std::string name = customer_ ? text::trim(customer_->name) : std::string();
    set_tag(name + " -> " + text::trim(Label9_.caption()) + " " + text::trim(text_of(Text10_.value())));
}

void sl_tran_invoice::new_transaction() {
    frame::Session& s = app();
    // Cost lines changed on the Costs page of the document shown are stored first.
    if (doc_.costs_changed && !doc_.is_new() && loaded_tcode_ == doc_.tcode) {
        const Result<bool> stored = store_cost_lines(book(), doc_);
        if (!stored) s.message_box(stored.reason(), "Costs not stored", forms::Icon::Stop);
    }
    doc_.costs_changed = false;
    // The kind is copied out before clear_controls empties doc_, because the rest of the method
    // still chooses by it.
    const std::string kind = doc_.tran_type;
    const Date work = s.program.date.blank() ? s.now().date() : s.program.date;
    clear_controls();
    clearreadonly();
    disable_all_buttons();
    // start_document is given a copy, so settings_ itself is not handed over.
    DocumentSettings st = settings_;
    start_document(book(), doc_, st, customer_ ? &*customer_ : nullptr, work);
    // No stored document is on show from here on, so the cost lines of a new document are not
    // mistaken for those of a loaded one.
    loaded_tcode_.clear();
    apply_actions(new_actions(doc_));
    cmd_tax_returns_->set_enabled(false);
    cmd_dispute_->set_enabled(false);
    cmd_convert_->set_tool_tip("");
    // The tax date and the dates that follow it.
    txt_tax_date_->set_value(Value(doc_.tdate));
    valid_tax_date(true);
    txt_dept_->set_value(Value(doc_.dept));
    txt_srep_->set_value(Value(doc_.srep));
    txt_srep_->set_tag(doc_.srep_id);
    txt_curr_->set_value(Value(doc_.curr));
    txt_comm_->set_value(Value(Decimal(0)));
    // These three kinds take no sales order. The order box has to be locked after apply_actions,
    // which may have opened it again with the other inputs.
    const bool no_order = kind == doc_kind::advice_note || kind == doc_kind::estimate || kind == doc_kind::recurring;
    cmd_find_sales_order_->set_enabled(!no_order);
    if (no_order) {
        txt_ocode_->set_value(Value(std::string()));
        txt_ocode_->set_read_only(true);
    }
    lbl_disc_->set_caption("Disc " + doc_.disc_rate.str(5, 2) + "%");
    // Credit and debit notes lock the delivery date and the delivery button as well as the three
    // boxes below. An advice note skips the inner block, so its delivery date stays as the actions
    // left it. The remaining kinds show the dates start_document worked out.
    if (kind == doc_kind::credit_note || kind == doc_kind::debit_note || kind == doc_kind::advice_note) {
        if (kind != doc_kind::advice_note) {
            txt_ddate_->set_read_only(true);
            cmd_delivery_->set_enabled(false);
        }
        for (forms::TextBox* b : {txt_pdate_, txt_edate_, txt_eper_}) b->set_read_only(true);
    } else {
        txt_ddate_->set_value(Value(doc_.ddate));
        txt_pdate_->set_value(Value(doc_.pdate));
        txt_edate_->set_value(Value(doc_.edate));
        txt_eper_->set_value(Value(doc_.eper));
    }
    Text10_.set_value(Value(std::string()));
    Text10_.set_read_only(false);
    // The creation text uses today's date, not the working date the document itself starts from.
    lbl_posted_->set_caption(s.now().date().dtoc(s.date_format()) + " / " + s.user.who);
    lbl_disputed_->set_caption("No");
    valid_currency(false);
    static const struct {
        std::string_view kind;
        const char *help, *caption;
    } texts[] = {
        {doc_kind::invoice,
         "Enter details of the new invoice.  You may print the invoice out (which posts it to the account), or click "
         "on 'Save' to continue working on invoice later.",
         "  -  Invoice"},
        {doc_kind::debit_note,
         "Enter details of the debit note received.  You may then print the debit note out for your records (which "
         "posts it to the account), or click on 'Save' to continue working on it later.",
         "  -  Debit Note"},
        {doc_kind::credit_note,
         "Enter details of the new credit note.  You may then print the credit note out (which posts it to the "
         "account), or click on 'Save' to continue working on it later.",
         "  -  Credit Note"},
        {doc_kind::proforma,
         "Enter details of the new proforma.  You may then print the proforma out when you have finished it.",
         "  -  Proforma"},
        {doc_kind::advice_note,
         "Enter details of the new advice note.  You may then print the advice out when you have finished it.",
         "  -  Advice Note"},
        {doc_kind::estimate,
         "Enter details of the new estimate.  You may then print the estimate out when you have finished it.",
         "  -  Estimate"},
        {doc_kind::recurring, "Enter details of the new recurring invoice.", "  -  Recurring Invoice"},
    };
    // A kind that is not in the table leaves the help line and the window caption as they were, so
    // a new kind needs an entry here.
    for (const auto& t : texts) {
        if (t.kind != kind) continue;
        set_help_line(t.help);
        std::string caption = s.company().app_sl + t.caption;
        if (s.rights().view_only(Area::sales_ledger)) caption += "  (VIEW ONLY)";
        set_caption(caption);
    }
    set_kind_texts(kind);
    // For a recurring template the tax date box is the next due date and cannot be typed in. The
    // payment button, which now reads Invoice Schedule, is turned on whatever the actions said.
    if (kind == doc_kind::recurring) {
        txt_tax_date_->set_read_only(true);
        cmd_payment_->set_enabled(true);
    }
    set_description_tag();
    // Without an account code the cursor goes there first. Otherwise setfocus_action 1 sends it to
    // the tax date and any other value to the first line.
    if (text::trim(text_of(Text1_.value())).empty())
        s.set_focus(Text1_);
    else if (settings_.setfocus_action == 1)
        s.set_focus(*txt_tax_date_);
    else
        s.set_focus(*rows_[0].q);
    // The pages stay shut until a customer is chosen; apply_customer opens them.
    Page_.set_enabled(customer_.has_value());
}

}  // namespace acc::sales
