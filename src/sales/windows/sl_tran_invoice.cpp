// The sales document window: its frame, the toolbar, the Alt keys and its life cycle.
#include "sales/windows/sl_tran_invoice.h"
#include "sales/windows/sl_access.h"

#include "data/tables_sl.h"
#include "frame/procs/attachments.h"
#include "frame/window/input_flags.h"
#include "frame/window/link_pointer.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"
#include "sales/sl_delete.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
using company::Area;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

}  // namespace

// Builds the sales document window, wires its controls to handlers and runs it from opening to
// closing. The constructor makes the controls and binds the events. Init then reads the opening
// parameters and either starts a new document or finds a stored header in sl_th and loads it. The
// toolbar handlers all work on the one document in doc_, with its kind, status and change flags
// deciding which questions are asked and whether the window closes. A stored document is shown
// under the record lock of its header, so moving to another record, saving and closing all have to
// keep that lock in step. When Init can't show the document it sets exit_, and Activate closes the
// window.
sl_tran_invoice::sl_tran_invoice(bool wide)
    : Window(wide ? "sl_tran_invoice_2" : "sl_tran_invoice_1"),
      wide_(wide),
      cmd_new_(add<forms::Button>("cmd_new", "New")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete")),
      cmd_next_(add<forms::Button>("cmd_next", "Next")),
      cmd_prev_(add<forms::Button>("cmd_prev", "Prev")),
      cmd_edit_(add<forms::Button>("cmd_edit", "Edit")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      Label1_(add<forms::Label>("Label1", "Account")),
      Text1_(add<forms::TextBox>("Text1")),
      cmd_find_customer_(add<ui::find_button>("cmd_find_customer")),
      Label2_(add<forms::Label>("Label2", "Customer")),
      Label4_(add<forms::Label>("Label4", "")),
      Label9_(add<forms::Label>("Label9", "UNKNOWN?")),
      Text10_(add<forms::TextBox>("Text10")),
      Label3_(add<forms::Label>("Label3", "")),
      Label5_(add<forms::Label>("Label5", "")),
      help_size_(add<forms::Label>("help_size", "")),
      Page_(add<forms::PageFrame>("Page")),
      page_text_(Page_.add_page("Text", "Text - Quantity && Prices")),
      page_details_(Page_.add_page("Details", "Details")),
      page_costs_(Page_.add_page("Costs", "Costs")),
      page_images_(Page_.add_page("Images", "Select Images to Print")),
      List1_(add<forms::ListBox>("List1")) {
    // With the nominal tables its posting writes, so that a post does not open and close them.
    uses_tables({"sl_ac", "sl_da", "sl_th", "sl_tx", "sl_td", "sl_sd", "sl_tc", "sl_to", "pl_ac", "sc_st", "sc_to",
                 "sc_sf", "sc_sd", "sc_dc", "sc_sp", "sc_mh", "sc_mo", "sc_mc", "ac_wp", "ac_cd", "ac_st", "em_ed",
                 "nl_ac", "nl_th", "nl_ap", "nl_pd"});
    set_caption("Customer Invoice");
    // KeyPress below depends on this: the window has to see the Alt letters before the control
    // with the focus does.
    set_key_preview(true);
    struct Tool {
        forms::Button& b;
        const char* tip;
        const char* picture;
    } tools[] = {{cmd_new_, "Create a new transaction", "new"},
                 {cmd_cancel_, "Exit without saving", "cancel"},
                 {cmd_ok_, "Exit and post this transaction to customer account", "ok"},
                 {cmd_delete_, "Delete this transaction", "bin"},
                 {cmd_next_, "Go to next transaction for this customer", "next"},
                 {cmd_prev_, "Go to previous transaction for this customer", "prev"},
                 {cmd_edit_, "Edit the transaction", "edit"},
                 {cmd_help_, "Display help", "help"}};
    // The struct holds references, so &t.b is the address of the button itself and the comparison
    // is true for Help alone. The other seven start disabled and wait for a document state that
    // allows them.
    for (Tool& t : tools) {
        t.b.set_tool_tip(t.tip);
        t.b.set_picture(t.picture);
        t.b.set_enabled(&t.b == &cmd_help_);
    }
    Label9_.set_font_bold(true);
    Text1_.set_format("!");
    Text1_.set_max_length(8);
    Text10_.set_max_length(8);
    cmd_find_customer_.set_picture("search");
    Label3_.set_visible(false);
    Label5_.set_visible(false);
    List1_.set_visible(false);
    // The page controls are pointer members that start null. They must exist before the wiring
    // further down, which goes straight through txt_tax_date_, txt_curr_ and cmd_new_address_
    // without a test.
    build_text_page();
    build_details_page();
    build_costs_page();
    build_images_page();
    wire_images_page();
    place(wide);

    // The toolbar.
    cmd_new_.on_mouse_enter = [this] { set_help_line("Create a new " + kind_word() + " transaction."); };
    // The customer status check comes first; when it refuses, the document on screen stays as it
    // is.
    cmd_new_.on_click = [this] {
        if (account_ok("Cannot create a new transaction.")) new_transaction();
    };
    cmd_cancel_.on_mouse_enter = [this] {
        over_cancel_ = true;
        set_help_line(doc_.is_new() ? "Close the form and abandon this " + kind_word() +
                                          " transaction (it will not be saved or posted to the customers account)."
                                    : "Close the form and abandon any changes to this " + kind_word() + " transaction.");
    };
    cmd_cancel_.on_mouse_leave = [this] { over_cancel_ = false; };
    cmd_cancel_.on_click = [this] { cancel_click(); };
    // The same button posts a new document and stores changes to an existing one, so its tip is
    // chosen afresh whenever the pointer enters. A tip set once would be wrong after the window
    // moves from one case to the other.
    cmd_ok_.on_mouse_enter = [this] {
        if (doc_.is_new()) {
            cmd_ok_.set_tool_tip("Exit and post this transaction to customer account");
            set_help_line("Close the form and post this " + kind_word() + " transaction to the customers account).");
        } else {
            cmd_ok_.set_tool_tip("Exit and save any changes");
            set_help_line("Close the form and save any changes to this " + kind_word() + " transaction.");
        }
    };
    cmd_ok_.on_click = [this] { ok_click(); };
    cmd_delete_.on_mouse_enter = [this] { set_help_line("Delete this " + kind_word() + " transaction."); };
    cmd_delete_.on_click = [this] { delete_click(); };
    cmd_next_.on_mouse_enter = [this] {
        set_help_line("Go to customers next " + kind_word() + " transaction (by date).");
    };
    cmd_next_.on_click = [this] { step(1); };
    cmd_prev_.on_mouse_enter = [this] {
        set_help_line("Go to customers previous " + kind_word() + " transaction (by date).");
    };
    cmd_prev_.on_click = [this] { step(-1); };
    cmd_edit_.on_mouse_enter = [this] { set_help_line("Edit this " + kind_word() + " transaction."); };
    cmd_edit_.on_click = [this] { edit_click(); };
    cmd_help_.on_mouse_enter = [this] { set_help_line("Display help text on using this " + kind_word() + " form."); };
    cmd_help_.on_click = [this] { help_click(); };
    help_size_.on_mouse_move = [this] {
        if (!help_size_.caption().empty())
            set_help_line("The maximum size of the input field, and number of characters remaining until it is full.");
    };

    // The page tabs.
    page_text_.on_activate = [this] {
        set_help_line("Enter/view the transaction body.  All details seen here will be printed.");
    };
    page_details_.on_activate = [this] { details_shown(); };
    // The list is rebuilt before its state is read a second time, so the help line goes by the
    // list as it stands after show_cost_list.
    page_costs_.on_activate = [this] {
        if (lst_costs_->enabled()) show_cost_list();
        if (lst_costs_->enabled())
            set_help_line("Where you are not invoicing from stock, cost details entered here can be used to "
                          "determine the profit of this transaction.");
    };
    page_images_.on_activate = [this] {
        load_images();
        set_help_line("Click on a stock item in one of the lists on the right hand side, and then click on any image "
                      "you want to select to be printed.");
    };
    // Moving over the bare page clears what the controls on it left behind: the colour of the two
    // scroll arrows and the help line.
    page_text_.on_mouse_move = [this] {
        scroll_up_->resetcolor();
        scroll_down_->resetcolor();
        set_help_line("");
    };

    // The account strip.
    Text1_.on_got_focus = [this] {
        set_help_line(Text1_.read_only() ? "Customers account code."
                                         : "Enter the customers account code.  If you are not sure what it is, "
                                           "click on the 'Find' button to locate it.");
    };
    // Trimming first makes a box holding nothing but spaces count as empty, so it keeps the
    // mandatory colour.
    Text1_.on_interactive_change = [this] {
        const bool empty = text::trim(text_of(Text1_.value())).empty();
        Text1_.set_back_colour(empty ? frame::mandatory_colour : app().display.color[4]);
    };
    // The result is true whatever account_valid finds, so this check does not hold the focus in
    // the box by its return value.
    Text1_.on_valid = [this] {
        account_valid();
        return true;
    };
    Text1_.on_lost_focus = [this] { account_lost_focus(); };
    cmd_find_customer_.set_tool_tip("Find the customer account.");
    cmd_find_customer_.set_help_text("Find the customer account.");
    cmd_find_customer_.on_click = [this] { find_customer_click(); };
    Label4_.on_mouse_move = [this] {
        set_help_line("Name of selected customer.  Single left click to view/edit customer details.");
    };
    Label4_.on_click = [this] { name_label_click(); };
    Text10_.on_mouse_move = [this] {
        set_help_line("A number will be automatically generated when the transaction is posted.  But you can click "
                      "into this field and enter a reference of your choice (max. 8 characters).");
    };
    Label5_.on_mouse_enter = [this] { source_link_enter(); };
    Label5_.on_mouse_leave = [this] { set_help_line(""); };
    Label5_.on_click = [this] { source_link_click(); };
    // The right tested for the help text is the same one that decides the pointing hand over
    // Label3_ further down. The two have to change together, or the text would promise a click
    // that the pointer does not show.
    Label3_.on_mouse_move = [this] {
        const std::string nl = app().company().app_nl;
        set_help_line(app().rights().may_open(Area::nominal_ledger)
                          ? "The " + nl + " transaction number for this transaction.  Click to view the postings."
                          : "The " + nl + " transaction number for this transaction.");
    };
    Label3_.on_click = [this] { nominal_link_click(); };
    // The pointing hand over the live links of the strip.
    frame::link_pointer(Label4_, [this] { return !text::trim(text_of(Text1_.value())).empty(); });
    frame::link_pointer(Label3_, [this] { return app().rights().may_open(Area::nominal_ledger); });
    frame::link_pointer(Label5_, [this] { return source_link_live(); });
    // The account code offers the customers found in it before.
    frame::remember_entries(*this, Text1_, 2, {}, [this] {
        return customer_positioned() &&
               text::upper(text::trim(text_of(Text1_.value()))) == text::trim(cmd_find_customer_.accno);
    });

    // The line grid and the tools around it.
    wire_grid();
    wire_tools();
    txt_tax_date_->on_valid = [this] {
        valid_tax_date(false);
        return true;
    };
    // Typing in one of these fields raises data_changed, which cancel_click reads to decide
    // whether a stored document needs a question before it is abandoned. An input added to the
    // pages later takes part only if it is put in this list or raises the flag itself.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             txt_ddate_, txt_po_ref_, txt_ocode_, txt_dept_, txt_srep_, txt_eper_, txt_pdate_, txt_edate_, txt_rate_,
             txt_comm_, cbo_address_, edt_notes_, edt_extra_, chk_comm_, txt_desc_, &Text10_})
        c->on_interactive_change = [this] { doc_.data_changed = true; };

    wire_menus();
    wire_aids();
    wire_actions();
    wire_details();
    wire_costs();
    txt_curr_->on_valid = [this] {
        valid_currency();
        return true;
    };
    // The delivery address window answers with the new address's code; an answer that is not text,
    // or is blank, changes nothing. The list is reloaded before the selection because the new
    // address has to be in it to be found. Codes are matched at a width of 8, padded on the left:
    // "42" is looked up as six spaces and "42".
    cmd_new_address_->on_click = [this] {
        if (!customer_) return;
        const Value v = app().call("sl_delivery_new", {Value(customer_->acode)});
        const std::string code = v.kind() == Value::Kind::Text ? v.text() : std::string();
        if (text::trim(code).empty()) return;
        load_del_addr();
        cbo_address_->set_list_index(cbo_address_->index_of(Value(text::pad_left(text::trim(code), 8))));
    };
}

frame::Book sl_tran_invoice::book() { return app().book(session(), name()); }

// The word comes from the caption shown at the moment of the call, not from doc_.tran_type, so
// messages agree with the label on screen. A caption "Credit Note" gives "credit note"; before a
// kind is set, the starting caption gives "unknown?".
std::string sl_tran_invoice::kind_word() const { return text::lower(text::trim(Label9_.caption())); }

void sl_tran_invoice::later(const std::string& window, std::vector<Value> params) {
    app().open(window, std::move(params));
}

bool sl_tran_invoice::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Returns false only when the user has no access to the sales ledger. A document that is not found
// or is locked elsewhere still returns true, after its message, with exit_ set; the closing is
// then left to Activate.
bool sl_tran_invoice::Init() {
    frame::Session& s = app();
    const company::Rights rights = s.rights();
    // The form is the sales ledger's: without any access to it, it does not open.
    if (!sl_may_open(s)) return false;
    s.formpos(*this);
    base_caption_ = "Customer Invoice";
    const bool view_only = rights.view_only(Area::sales_ledger);
    // Country wording.
    const std::string tax_short = s.company().app_tax_short;
    lbl_tax_total_caption_->set_caption("Total " + tax_short);
    lbl_taxrep_->parent()->find("lbl_taxrep_caption")->set_caption(tax_short + " Prd End");
    headings_[4]->set_caption(tax_short);
    setup_tax_tables();
    // The settings are read before the controls are cleared and filled, since the weight measure,
    // the masks and the price decimals used further down all come from them.
    settings_ = read_document_settings(book());
    doc_.weight_measure = settings_.weight_measure;
    clear_controls();
    const bool cis = s.company().app_cis > Decimal(0);
    lbl_cis_->set_visible(cis);
    lbl_cis_caption_->set_visible(cis);
    if (s.company().app_notax) {
        // Without sales tax the tax column gives its room to the descriptions.
        for (GridRow& g : rows_) {
            // The width given away is the tax cell's plus 2. With a tax cell 30 wide, w is 32: the
            // description grows by 32 and the cell after it moves 32 to the right, into the place
            // of the hidden one.
            const int w = g.t->width() + 2;
            g.t->set_visible(false);
            g.d->move(g.d->left(), g.d->top(), g.d->width() + w, g.d->height());
            g.s->move(g.s->left() + w, g.s->top(), g.s->width(), g.s->height());
        }
        // The headings follow the cells. Heading 3 takes its left edge from the first row's moved
        // cell, so this has to come after the loop; run earlier, it would line up with the old
        // position.
        headings_[2]->move(headings_[2]->left(), headings_[2]->top(), headings_[2]->width() + rows_[0].t->width() + 2,
                           headings_[2]->height());
        headings_[3]->move(rows_[0].s->left(), headings_[3]->top(), headings_[3]->width(), headings_[3]->height());
        headings_[4]->set_visible(false);
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 lbl_tax_total_, lbl_tax_total_caption_, lbl_subtotal_, lbl_subtotal_caption_,
                 cmd_tax_calculator_, lbl_taxrep_, lbl_taxrep_->parent()->find("lbl_taxrep_caption")})
            c->set_visible(false);
    }
    doc_.tran_edit = false;
    // A parameter that is not text counts as empty. With no usable mode the window looks for a
    // stored document, and with no usable code that search ends in the "not found" message below.
    const std::string mode = param(1).kind() == Value::Kind::Text ? text::upper(text::trim(param(1).text())) : "";
    const std::string code = param(2).kind() == Value::Kind::Text ? param(2).text() : std::string();
    doc_.tran_type = kind_of_mode(mode);
    // The status follows the kind: a mode that names a kind starts a new document, and any other
    // leaves both empty for the stored document's load to settle.
    doc_.tran_status = doc_.tran_type.empty() ? std::string() : std::string(doc_state::new_document);
    set_kind_texts(doc_.tran_type);
    if (doc_.tran_type.empty()) base_caption_ += " Unknown transaction?";
    if (doc_.tran_type == doc_kind::recurring) base_caption_ += " Recurring Invoice";
    if (view_only) {
        base_caption_ += "  (VIEW ONLY)";
        cmd_new_.set_enabled(false);
    }
    set_caption(base_caption_);
    // A number-style price mask sets the decimals of the prices.
    for (GridRow& g : rows_) {
        if (!settings_.quantity_mask.empty()) g.q->set_input_mask(settings_.quantity_mask);
        if (!settings_.price_mask.empty()) g.e->set_input_mask(settings_.price_mask);
    }
    doc_.each_dec_places = settings_.each_dec_places;
    doc_.exchange_rate = Decimal(1);
    doc_.disc_rate = Decimal(0);
    set_output_defaults();
    for (ui::documentoutput* o : {out_print_post_, out_print_, out_delivery_}) o->enable(false);
    frame::setup_display(*this);
    Text1_.set_value(Value(std::string()));
    Label4_.set_caption("PLEASE SELECT A CUSTOMER ACCOUNT");
    Text1_.set_back_colour(frame::mandatory_colour);
    help_size_.set_caption("");
    // The address texts and their codes are parallel lists, so both start with one blank entry.
    // The blank code is 8 spaces, the same width as a real one.
    doc_.del_addr = {""};
    doc_.del_code = {std::string(8, ' ')};

    // For a new document the code is the customer's internal one, so it is turned into the account
    // number that the box shows. The find button's handler is then run as if clicked, with
    // allow_setfocus_ down for just that call; it must be raised again afterwards. Without a code
    // the user chooses the customer later.
    if (doc_.is_new()) {
        if (!text::trim(code).empty()) {
            Text1_.set_value(Value(text::trim(get_sl_accno(book(), code))));
            allow_setfocus_ = false;
            find_customer_click();
            allow_setfocus_ = true;
        }
        new_transaction();
        return true;
    }
    db::Cursor& th = session().get("sl_th");
    th.set_order(sl_th::by_code);
    // Trimming before padding makes "123" and an already padded code give the same 8-character
    // key. The blank test comes first, so an empty code goes straight to the message without a
    // search.
    if (text::trim(code).empty() || !th.seek_exact(text::pad_left(text::trim(code), 8))) {
        s.message_box("Transaction record not found?    ", "Lookup failed", Icon::Stop);
        exit_ = true;
        return true;
    }
    // The record number is kept because load_data loads whatever header sl_th stands on, and the
    // change of order and the customer lookup come in between. Going back to it just before the
    // load makes sure that the requested document is the one shown.
    const int64_t recno = th.recno();
    th.set_order(sl_th::by_account_history);
    if (auto c = read_customer(book(), th.text(sl_th::th_acode))) Text1_.set_value(Value(text::trim(c->accno)));
    allow_setfocus_ = false;
    find_customer_click();
    allow_setfocus_ = true;
    th.go(recno);
    // A refusal here means the header's lock could not be had, so the window is marked for closing
    // rather than left showing a document it does not hold.
    if (!load_data()) {
        s.message_box("Transaction record in use by another user or form.    ", "Failed to lock record",
                      Icon::Exclamation);
        exit_ = true;
    }
    return true;
}

// The early return matters: a window about to close must not go on to load pictures for a document
// that was not loaded.
void sl_tran_invoice::Activate() {
    if (exit_) {
        Release();
        return;
    }
    // Pictures attached in another window meanwhile appear.
    if (images_page_shown()) load_images();
}

// The false result stops the close box from closing anything by itself. If the user agrees,
// cancel_click has already called Release, and that does the closing; if not, the window simply
// stays.
bool sl_tran_invoice::QueryUnload() {
    // The close box asks what Cancel asks, whether or not Cancel is offered.
    cancel_click();
    return false;
}

// A preview header is removed with the window, but only if sl_th stands on it and the lock held is
// on that very record; a preview held elsewhere is left alone. The lock is what proves this, so it
// has to be released last. A failed removal does not hold up the closing.
void sl_tran_invoice::Unload() {
    app().unload_forms(*this);
    db::DataSession& ds = session();
    if (ds.is_open("sl_th")) {
        db::Cursor& th = ds.get("sl_th");
        if (!th.eof() && th.trimmed(sl_th::th_hist) == status::preview && th.locked_record() == th.recno())
            (void)remove_preview(book());
    }
    frame::update_form_data(*this);
    release_header_lock();
}

// Does nothing when sl_th is not open in this session, so it can be called however far the window
// got in opening.
void sl_tran_invoice::release_header_lock() {
    db::DataSession& ds = session();
    if (ds.is_open("sl_th")) ds.get("sl_th").unlock_record();
}

void sl_tran_invoice::MouseMove() { set_help_line(""); }

// The state must be Alt alone; Alt with another modifier is passed on. Letters are folded to
// capitals first, so "n" (110 - 97 + 65 = 78) becomes "N". A letter that has a button returns true
// even while that button is disabled: the key is used up and nothing is clicked.
bool sl_tran_invoice::KeyPress(int key, int shift_state) {
    if (shift_state != forms::mod::alt) return false;
    const char k = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
    forms::Button* b = nullptr;
    switch (k) {
        case 'A': b = cmd_alt_address_; break;
        case 'C': b = &cmd_cancel_; break;
        case 'D': b = &cmd_delete_; break;
        case 'E': b = &cmd_edit_; break;
        // While qd_focus_ is set, F has no button here. b stays null and the result is false, so
        // the key remains open to other handling.
        case 'F': b = qd_focus_ ? nullptr : &cmd_find_customer_; break;
        case 'H': b = &cmd_help_; break;
        case 'N': b = &cmd_new_; break;
        case 'O': b = &cmd_ok_; break;
        case 'P': b = cmd_print_post_; break;
        case 'S': b = cmd_save_; break;
        case 'T': b = cmd_tax_calculator_; break;
        default: return false;
    }
    if (b && b->effectively_enabled()) app().click(*b);
    return b != nullptr;
}

// ---- Toolbar.

void sl_tran_invoice::cancel_click() {
    const std::string kw = kind_word();
    // "recurring " is 10 characters long, so "recurring invoice" becomes "invoice". The questions
    // for templates write the word themselves and would otherwise say it twice.
    const std::string noun = kw.starts_with("recurring ") ? kw.substr(10) : kw;
    std::string question;
    bool new_doc = false;
    if (doc_.is_new()) {
        new_doc = true;
        question = doc_.tran_type == doc_kind::recurring ? "Are you sure you want to abandon this new recurring " + noun + "?  "
                                                         : "Are you sure you want to abandon this new " + kw + "?  ";
    } else if (doc_.tran_type == doc_kind::recurring) {
        question = "Are you sure you want to abandon any changes to this recurring " + noun + "?  ";
    } else if (doc_.tran_status == doc_state::saved) {
        question = "Are you sure you want to abandon any changes made to this saved " + kw + "?  ";
    } else if (doc_.data_changed) {
        question = "Are you sure you want to abandon any changes made to this " + kw + "?     ";
    } else if (doc_.costs_changed) {
        question = "Are you sure you want to abandon any changes/additions to costs in this " + kw + "?  ";
    } else if (doc_.images_changed) {
        question = "Are you sure you want to abandon any changes to the images in this " + kw + "?  ";
    }
    if (!question.empty() && app().message_box(question, "Confirm", Icon::Question, Buttons::YesNo, 2) != Answer::Yes)
        return;
    // Images and documents can already be filed under the code of a document that was not yet
    // saved. Once it is abandoned nothing would refer to them, so they go too. The placeholder
    // code is left out because it belongs to no single document, and a table is touched only where
    // it exists.
    if (new_doc && !text::trim(doc_.tcode).empty() && doc_.tcode != unsaved_code) {
        if (frame::has_table(session(), "ac_im")) frame::images_delete(book(), "S", doc_.tcode);
        if (frame::has_table(session(), "ac_lf"))
            frame::docs_delete(ctx(), "S", customer_ ? customer_->acode : std::string(), doc_.tcode);
    }
    Release();
}

// Runs down one chain in which the first case that fits decides. A preview and a view-only user
// just close; a missing account or tax date keeps the window open; otherwise the result of
// tran_save decides, so a refused save leaves the document on screen to be corrected.
void sl_tran_invoice::ok_click() {
    bool close = true;
    const std::string kw = kind_word();
    const std::string& st = doc_.tran_status;
    if (st == doc_state::preview) {
        close = true;
    } else if (app().rights().view_only(Area::sales_ledger)) {
        close = true;
    } else if (text::trim(text_of(Text1_.value())).empty()) {
        app().message_box("Can not post this " + kw + ", no customer account selected.     ", "Input required",
                          Icon::Exclamation);
        close = false;
    } else if (mandatory(*txt_tax_date_)) {
        app().message_box("You have not selected a valid tax date, you must enter a valid date.  ", "Invalid input",
                          Icon::Stop);
        close = false;
    } else if (st == doc_state::new_document || st == doc_state::saved || st == doc_state::existing) {
        if (doc_.tran_type == doc_kind::recurring) {
            const std::string noun = kw.starts_with("recurring ") ? kw.substr(10) : kw;
            const std::string q = (st == doc_state::new_document ? "Save this recurring " : "Save any changes to this recurring ") + noun + "?  ";
            // Answering No leaves close at its starting value of true, so the window closes and
            // the template or its changes are not stored.
            if (app().message_box(q, "Confirm", Icon::Question, Buttons::YesNo, 1) == Answer::Yes)
                close = tran_save("S", "N");
        } else if (st == doc_state::existing) {
            // A document already in the ledger is saved without a question.
            close = tran_save("S", "N");
        } else {
            const std::string& k = doc_.tran_type;
            // The kind changes only the word in the question. An estimate is offered as "Save" and
            // an invoice as "Post", but a Yes sends the same "P" action for both.
            const bool ledger = k == doc_kind::invoice || k == doc_kind::credit_note || k == doc_kind::debit_note;
            const std::string q = std::string(ledger ? "Post " : "Save ") + kw +
                                  " to customer account?\r\n\r\n(if you answer 'No' it will be saved to 'Saved "
                                  "Transactions' to allow you to continue work on it later)";
            if (app().message_box(q, "Confirm", Icon::Question, Buttons::YesNo, 1) == Answer::Yes)
                close = tran_save("P", allocate_after_post("Y")) && settings_.quit_after_post;
            else
                close = tran_save("S", "N");
        }
    }
    // A header that another window has taken (a payment window) closes the form anyway.
    db::Cursor& th = session().get("sl_th");
    // This can overrule a refusal from above. The lock is tried last, after making sure that sl_th
    // still stands on the header that was loaded, so that a record reached in the meantime is not
    // locked by mistake.
    if (!doc_.is_new() && !th.eof() && th.text(sl_th::th_tcode) == loaded_tcode_ && !th.lock_record()) close = true;
    if (close) Release();
}

// A new document has nothing stored to delete, so it is replaced by a fresh one without a
// question. When the engine refuses a deletion, its reason is shown and the window stays open.
void sl_tran_invoice::delete_click() {
    if (!account_ok("Cannot delete transaction.")) return;
    if (doc_.is_new()) {
        new_transaction();
        return;
    }
    const std::string kw = kind_word();
    const std::string q = doc_.tran_type == doc_kind::recurring ? "Delete this recurring " + kw + "?    "
                                                                : "Delete this " + kw + "?    ";
    if (app().message_box(q, "Confirm", Icon::Question, Buttons::YesNo, 1) != Answer::Yes) return;
    // The stored header is named by loaded_tcode_ because doc_.tcode can differ from it:
    // edit_click gives the document a new code.
    const auto r = sl_delete_transaction(book(), loaded_tcode_);
    if (!r) {
        app().message_box(r.reason(), "Not deleted", Icon::Stop);
        return;
    }
    Release();
}

// Moves to the customer's next (1) or previous (-1) document among those of the last load's record
// set. If the costs can't be stored, it returns before moving and the change flag stays up, so
// they are not lost.
void sl_tran_invoice::step(int direction) {
    // Cost lines changed on the Costs page are stored before another document is shown.
    if (doc_.costs_changed && !doc_.is_new()) {
        const Result<bool> stored = store_cost_lines(book(), doc_);
        if (!stored) {
            app().message_box(stored.reason(), "Costs not stored", Icon::Stop);
            return;
        }
    }
    doc_.costs_changed = false;
    db::Cursor& th = session().get("sl_th");
    th.set_order(sl_th::by_account_history);
    const int64_t here = th.recno();
    // A record belongs to the set when its account, its status and its type all fit; a set_type_
    // of 0 accepts all types. With set_type_ 3, a neighbour of type 1 is passed over and the walk
    // goes on.
    auto in_set = [&] {
        if (th.text(sl_th::th_acode) != set_acode_) return false;
        const std::string hist = th.trimmed(sl_th::th_hist);
        bool ok = false;
        for (const std::string& h : set_hist_) ok = ok || h == hist;
        return ok && (set_type_ == 0 || th.integer(sl_th::th_type) == set_type_);
    };
    bool found = false;
    while (th.skip(direction) && !th.eof() && !th.bof()) {
        // In this order an account's records lie together, so the first one of another account
        // ends the search. Without the break, the walk would run on to the end of the table.
        if (th.text(sl_th::th_acode) != set_acode_) break;
        if (in_set()) {
            found = true;
            break;
        }
    }
    // When nothing fits, or the document found is locked elsewhere, sl_th goes back to the header
    // still on screen and locks it again. A locked neighbour therefore ends the step; it is not
    // skipped for the one after it.
    if (!found || !load_data()) {
        th.go(here);
        th.lock_record();
    }
}

// Opens the shown document for changes. The order counts: the inputs are freed and all buttons
// shut, then the ones that make sense while editing are opened by name. A button missing from that
// list stays shut during an edit.
void sl_tran_invoice::edit_click() {
    if (!account_ok("Cannot edit transaction.")) return;
    clearreadonly();
    disable_all_buttons();
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &cmd_cancel_, &cmd_ok_, &cmd_find_customer_, cmd_sort_stock_, cmd_sort_desc_, cmd_tax_date_,
             cmd_tax_calculator_, cmd_discount_, cmd_find_ddate_, cmd_find_pdate_, cmd_find_dept_, cmd_find_srep_,
             cmd_find_sales_order_, cmd_find_edate_, cmd_find_curr_, cmd_comm_calc_, cmd_new_address_, cmd_new_cost_})
        c->set_enabled(true);
    cmd_convert_->set_tool_tip("");
    const std::string& k = doc_.tran_type;
    // These limits come after clearreadonly, which would otherwise undo them. An advice note keeps
    // its txt_ddate_ open, unlike the other three kinds.
    if (k == doc_kind::debit_note || k == doc_kind::credit_note || k == doc_kind::proforma) {
        for (forms::TextBox* b : {txt_ddate_, txt_pdate_, txt_edate_, txt_eper_}) b->set_read_only(true);
        cmd_delivery_->set_enabled(false);
    } else if (k == doc_kind::advice_note) {
        for (forms::TextBox* b : {txt_pdate_, txt_edate_, txt_eper_}) b->set_read_only(true);
    }
    // From here the document carries a code of its own, while loaded_tcode_ still names the stored
    // header that ok_click checks.
    doc_.tcode = new_transaction_code(book());
    doc_.old_tcode.clear();
    Text10_.set_read_only(false);
    doc_.tran_edit = true;
    // Pages count from 1 in the order the constructor added them, so 1 is the lines page and 2 is
    // Details. The focus goes to the first quantity only when that cell is on the page in front.
    if (Page_.active_page() == 1) app().set_focus(*rows_[0].q);
    // The tax tables open for typing at once when the Details page is in front.
    if (Page_.active_page() == 2) details_shown();
}

// A preview has a help topic of its own, named after the window: the narrow layout asks for
// "sl_tran_invoice_1_preview".
void sl_tran_invoice::help_click() {
    if (doc_.tran_status == doc_state::preview)
        app().open("app_help", {Value(name() + "_preview"), Value(caption())});
    else
        app().open("app_help");
}

}  // namespace acc::sales
