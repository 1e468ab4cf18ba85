// The purchase order entry window: its frame, the opening by the opening code, the lock
// of a loaded order and the supplier field (the pages are in po_order_create_pages.cpp).
#include "purchase/windows/po_order_create.h"

#include <cctype>

#include "access/rights.h"
#include "company/company_record.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/db/cursor.h"
#include "platform/forms/keys.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "frame/procs/data_access.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_records.h"
#include "purchase/po_owner.h"
#include "purchase/po_records.h"
#include "purchase/po_save.h"
#include "purchase/windows/po_order_build.h"
#include "purchase/windows/setup_po_settings.h"

namespace acc::purchase {

using forms::Icon;

namespace {
// A tone that is neither stop nor exclamation falls through to Information, so a tone added to
// frame::Tone later would show that icon until it gets its own case here.
Icon icon_of(frame::Tone t) {
    return t == frame::Tone::stop ? Icon::Stop : t == frame::Tone::exclamation ? Icon::Exclamation : Icon::Information;
}
}  // namespace

// The reference members are bound by the initialisers, but the controls of the pages are pointers
// that start as nullptr. build_order and build_details fill them, so the calls that work on rows
// or page controls have to stay after both.
po_order_create::po_order_create()
    : Window("po_order_create"),
      lbl_supplier_(add<forms::Label>("lbl_supplier", "Supplier")),
      txt_supplier_(add<forms::TextBox>("txt_supplier", Value(std::string(8, ' ')))),
      lbl_supplier_name_(add<forms::Label>("lbl_supplier_name")),
      lbl_pcode_caption_(add<forms::Label>("lbl_pcode_caption", "P/O Number")),
      lbl_pcode_(add<forms::Label>("lbl_pcode")),
      pgf_(add<forms::PageFrame>("pgf")),
      cmd_build_up_(add<forms::Button>("cmd_build_up", "Build Up")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    set_key_preview(true);
    // The handlers here visit several of these by name: pl_ac for the supplier, po_th for the
    // header lock, ac_cd for the currency, sl_ac and sl_da for delivery addresses. A handler that
    // starts to visit another table needs its name in this list as well.
    uses_tables({"pl_ac", "po_th", "po_td", "sc_sf", "sc_st", "sc_mc", "sc_dc", "sl_ac", "sl_da", "ac_cd", "ac_st",
                 "em_ed", "gw_jc"});
    set_width(990);
    set_height(560);
    lbl_supplier_.move(10, 12, 70, 20);
    txt_supplier_.move(84, 10, 100, 22);
    txt_supplier_.set_format("!");
    // Eight is the width of the account number in the index key: check_supplier pads what was
    // typed to eight characters and treats anything longer as not found.
    txt_supplier_.set_max_length(8);
    lbl_supplier_name_.move(246, 12, 440, 20);
    lbl_pcode_caption_.move(700, 12, 90, 20);
    lbl_pcode_.move(794, 12, 150, 20);
    pgf_.move(10, 60, 840, 490);
    build_order(pgf_.add_page("page_order", "Order"));
    build_details(pgf_.add_page("page_details", "Details"));
    bind_rows();
    bind_side_columns();
    // The pairs are not in screen order: Build Up lines up with the top of the page frame at 60,
    // while OK, Help and Cancel stand 36 apart at 444, 480 and 516.
    for (auto [b, top] : {std::pair{&cmd_build_up_, 60}, {&cmd_help_, 480}, {&cmd_ok_, 444}, {&cmd_cancel_, 516}})
        b->move(858, top, 122, 28);
    cmd_cancel_.set_cancel(true);
    cmd_ok_.set_help_text(
        "This will save the Purchase Order, and ask you if the items are now 'on order'.   If they are not on order, "
        "the purchase puchase order will be saved, and you may continue working on it at a later date.");
    cmd_cancel_.set_help_text(
        "If this is a new Purchase Order, clicking 'Cancel' will abandon it. If it's an existing Purchase Order, "
        "clicking 'Cancel' will keep the order, but will abandon any changes or addtions you may have made to it.");
    cmd_ok_.on_click = [this] { ok(); };
    cmd_help_.set_help_text("Display help information.");
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_cancel_.on_click = [this] { cancel(); };
    txt_supplier_.on_valid = [this] { return check_supplier(); };
    build_commands();
    remember_inputs();
}

bool po_order_create::Load() {
    frame::setup(*this);
    return true;
}

// Reads the order, locks it, reads it again, then fills the fields and runs their checks. A
// refusal on the way is told and returns false before order_ is touched. The checks write into
// order_ and into the state that enables the commands, so the steps after the reading depend on
// their order.
bool po_order_create::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::CompanyContext& co = app().company();
    const company::Rights rights = app().rights();
    // The name the window was opened under is what separates viewing from entry, since one class
    // is registered for both. It has to be known before param(1) is interpreted.
    view_only_ = name().starts_with("po_order_details");
    PoOpening opening = po_opening(param(1));
    // When viewing, param(1) is a plain order code and not an opening code, so what po_opening
    // made of it is thrown away and a load of that code, in whatever status, is put in its place.
    if (view_only_) {
        opening = PoOpening{};
        opening.mode = PoMode::load;
        opening.code = text_of(param(1));
        opening.any_status = true;
    }
    PoOpened opened = po_order_open(ctx(), opening, rights.may_open(company::Area::sales_ledger), app().program.date);
    // A new order has no stored header to lock and a viewed one is not locked. A failed lock is
    // turned into a PoOpened without an order, the same shape as a refusal by po_order_open, so
    // the exit below tells both.
    if (!view_only_ && opened.order && !opened.order->is_new && !lock_header(opened.order->pcode))
        opened = PoOpened{std::nullopt, "Purchase Order record in use by another form or user?    ", "Record locked"};
    // Read again under the lock: what another user saved before it was taken.
    if (!view_only_ && opened.order && !opened.order->is_new)
        opened = po_order_open(ctx(), opening, rights.may_open(company::Area::sales_ledger), app().program.date);
    if (!opened.order) {
        app().message_box(opened.message, opened.title, icon_of(opened.tone));
        return false;
    }
    order_ = std::move(*opened.order);
    set_caption(std::string(po_caption) + order_.caption_suffix);
    if (order_.is_new) set_help_line("New Purchase Order");
    // Only a new order gets this default. A stored order whose delivery address was left empty
    // stays empty.
    if (order_.daddr.empty() && order_.is_new) {
        // The company's own name and address.
        std::string own = co.app_company + "\n";
        // Blank address lines are skipped: a name followed by "1 High Street", "" and "Leeds"
        // gives three lines, each ended by a line feed. Without a company record the address is
        // the name alone.
        if (const auto rec = company::find_company(app(), co.app_ledger))
            for (const std::string& line : rec->address)
                if (!text::trim(line).empty()) own += text::trim(line) + "\n";
        order_.daddr = own;
    }
    set_help_texts();
    txt_supplier_.set_help_text("Enter suppliers " + co.app_pl + " account code.");
    lbl_tax_heading_->set_caption(co.app_tax_short);
    lbl_tax_caption_->set_caption("Total " + co.app_tax_short);
    const std::string tax_short = co.app_tax_short;
    // A short name of up to three letters gets "Anl" added, so "VAT" becomes "VATAnl"; a longer
    // one such as "Sales Tax" fills the button by itself.
    cmd_tax_analysis_->set_caption(tax_short.size() > 3 ? tax_short : tax_short + "Anl");
    for (forms::Control* c : std::initializer_list<forms::Control*>{lbl_tax_heading_, lbl_tax_caption_, lbl_tax_,
                                                                    cmd_tax_analysis_, total_labels_[0].first,
                                                                    total_labels_[0].second})
        c->set_visible(!co.app_notax);
    // Without tax the analysis codes take the tax codes' room.
    for (Row& r : rows_) {
        r.t->set_visible(!co.app_notax);
        // The new width runs from the left edge of p to the right edge of t. With p at 600 and t
        // at 650, 40 wide, it is 650 + 40 - 600 = 90. This relies on t standing to the right of p.
        if (co.app_notax) r.p->move(r.p->left(), r.p->top(), r.t->left() + r.t->width() - r.p->left(), r.p->height());
    }
    lbl_right_click_->set_visible(rights.may_open(company::Area::stock));
    lbl_pcode_.set_caption(order_.pcode.empty() ? po_no_number : text::trim(order_.pcode));
    show_details();
    // The order holds the supplier's internal code, while the field shows the account number a
    // user types. check_supplier goes the other way, from number to code.
    txt_supplier_.set_value(
        Value(order_.supplier.empty() ? std::string(8, ' ') : text::trim(get_pl_accno(ctx(), order_.supplier))));
    // Run by hand, as if the field had just been left. It writes the supplier and the currency
    // into order_ and enables the pages, so show_details follows once more to bring the boxes into
    // line with the order.
    check_supplier();
    show_details();
    // Only a stored order opened for entry has its dates, department and authoriser checked with
    // messages. A new order and a viewed one pass false.
    check_details(!order_.is_new && !view_only_);
    // check_details ends in check_currency, which may change currency_ok_ but does not touch the
    // buttons itself. Without this call OK and Print Order could keep the state of the earlier
    // check.
    allow_commands();
    out_print_->Init();
    po_output_start(*out_print_, order_.settings.default_output);
    out_preview_->Init();
    cmd_cancel_order_->set_enabled(!order_.is_new);
    show_rows();
    // Has to come after the calls above: show_details sets the customer fields' read-only state
    // and allow_commands enables buttons, and either would undo part of it.
    if (view_only_) show_read_only();
    return true;
}

// A stored order shown as it is: nothing typed, nothing saved, no lock.
void po_order_create::show_read_only() {
    set_caption(caption() + "  (VIEW ONLY)");
    txt_supplier_.set_read_only(true);
    for (Row& r : rows_) {
        for (forms::TextBox* b : {r.q, r.s, r.d, r.p, r.t, r.b, r.e, r.a}) b->set_read_only(true);
        for (forms::Button* b : {r.ins, r.del}) b->set_enabled(false);
    }
    for (forms::TextBox* b : {txt_desc_, txt_odate_, txt_ddate_, txt_dept_, txt_auth_, txt_auth_on_, txt_currency_,
                              txt_cust_name_, txt_cust_tel_, txt_cust_ref_})
        b->set_read_only(true);
    for (forms::EditBox* b : {edt_daddr_, edt_notes_}) b->set_read_only(true);
    // Preview, Help, Cancel and the tax analysis are not in this list and keep the state they had,
    // so a viewed order can still be output on screen and closed.
    for (forms::Button* b : {&cmd_ok_, cmd_print_order_, &cmd_build_up_, cmd_cancel_order_, cmd_docs_,
                             cmd_find_supplier_, cmd_customer_account_, cmd_find_date1_, cmd_find_date2_,
                             cmd_find_dept_, cmd_find_id1_, cmd_find_id2_, cmd_find_curr_, cmd_find_cust_addr_,
                             cmd_find_supp_addr_, cmd_find_cust_del_addr_, cmd_alt_address_})
        b->set_enabled(false);
    out_print_->enable(false);
}

bool po_order_create::KeyPress(int key, int shift_state) {
    // Stored before the filter below, so it also holds keys this method does not handle.
    last_key_ = key;
    // The state must be Alt exactly; Alt with Shift or Ctrl is passed on. The codes between 'Z'
    // and 'a' are refused too: '[' is 91, above 'Z' (90) and below 'a' (97). What is left is a
    // plain letter, which toupper can take.
    if (shift_state != forms::mod::alt || key < 'A' || (key > 'Z' && key < 'a') || key > 'z') return false;
    forms::Button* target = nullptr;
    switch (std::toupper(key)) {
        case 'A':
        case 'T': target = cmd_tax_analysis_; break;
        case 'B': target = &cmd_build_up_; break;
        case 'C': target = &cmd_cancel_; break;
        case 'O': target = &cmd_ok_; break;
        case 'P': target = cmd_print_order_; break;
        case 'V': target = cmd_preview_; break;
        case 'F': target = cmd_find_supplier_; break;
        case 'H': target = &cmd_help_; break;
        default: return false;
    }
    // A letter from the list counts as handled even when its button is disabled: Alt+O with OK
    // disabled does nothing, and the key goes no further.
    if (target->enabled()) runtime().click(*target);
    return true;
}

// The close box takes the same path as Cancel. False refuses the close as such; if the user
// agrees, cancel has already called Release, and if not, the window stays.
bool po_order_create::QueryUnload() {
    cancel();
    return false;
}

void po_order_create::Unload() {
    // Gives up the header lock. For a new or viewed order hold_ is null and this does nothing.
    hold_.reset();
    frame::update_form_data(*this);
}

// The header's record lock, one attempt, held until the window closes.
bool po_order_create::lock_header(const std::string& pcode) {
    db::Cursor& th = session().get("po_th");
    th.set_order(data::po_th::by_code);
    // An order that is no longer on file gives false as well, so Init refuses it with the same
    // message as a locked one.
    if (!th.seek_exact(pcode)) return false;
    // hold_ is dropped again when the lock is not obtained, so outside this method a non-null
    // hold_ means that the header is locked.
    hold_ = std::make_unique<frame::HeldRecords>(ctx());
    if (hold_->lock(th, frame::LockWait::once)) return true;
    hold_.reset();
    return false;
}

// A supplier on file and not on stop enables the pages and the commands and gives the
// order its currency; an unknown one keeps the focus in the field.
bool po_order_create::check_supplier() {
    const std::string typed = text::upper(text::trim(text_of(txt_supplier_.value())));
    frame::TableVisit ac(ctx(), "pl_ac");
    ac->set_order(data::pl_ac::by_number);
    // The number is matched as a padded key: "ab12" is looked up as "AB12" and four spaces. The
    // length is tested before the seek, so an overlong entry counts as unknown.
    const bool found = !typed.empty() && typed.size() <= 8 && ac->seek_exact(text::pad_right(typed, 8));
    // The comparison is "at least", so a status above the stopped one blocks the supplier too.
    const bool stopped = found && ac->number("ac_status").to_int64() >= supplier_status::stopped;
    supplier_state_ = typed.empty() ? SupplierState::empty
                      : !found      ? SupplierState::unknown
                      : stopped     ? SupplierState::stopped
                                    : SupplierState::chosen;
    supplier_ok_ = supplier_state_ == SupplierState::chosen;
    // Each check clears this, even when the same supplier is entered again, which makes Build Up
    // available once more.
    built_ = false;
    flags_.set(txt_supplier_, !supplier_ok_);
    // Also set for a stopped supplier, unlike order_.supplier. Preview is enabled by this code, so
    // it works for a supplier on stop while OK and Print Order do not.
    found_supplier_ = found ? ac->text(data::pl_ac::ac_acode) : std::string();
    const std::string name = found ? ac->trimmed(data::pl_ac::ac_name) : std::string();
    lbl_supplier_name_.set_caption(typed.empty() ? "[None selected.  Please select a supplier.]"
                                   : !found      ? "[supplier not found?]"
                                   : stopped     ? "[STOPPED] " + name
                                                 : name);
    lbl_tel_->set_caption("");
    lbl_ref_->set_caption("");
    // For an empty, unknown or stopped supplier, order_.supplier keeps the last one chosen. It is
    // not saved from there: OK closes without saving on an empty field and is disabled for the
    // other two, and Print Order is disabled for all three.
    if (supplier_ok_) {
        order_.supplier = ac->text(data::pl_ac::ac_acode);
        supplier_curr_ = ac->trimmed("ac_curr");
        supplier_taxxmpt_ = ac->trimmed("ac_taxxmpt");
        const std::string tel1 = ac->trimmed("ac_tel1"), tel2 = ac->trimmed("ac_tel2");
        lbl_tel_->set_caption(tel1.empty() ? tel2 : tel2.empty() ? tel1 : tel1 + " or " + tel2);
        lbl_ref_->set_caption(text::trim(ac->text("ac_accref")));
        // The supplier's currency, checked as if typed.
        txt_currency_->set_value(Value(supplier_curr_));
        // Must run before allow_commands below, which reads the currency_ok_ set here.
        check_currency();
        show_supplier_name();
    }
    // The caption equals the account's name only when no alternative address stands in its place,
    // so an order with such an address gets no link. The flag then serves as index 0 or 1 into the
    // help texts.
    supplier_linked_ = supplier_ok_ && lbl_supplier_name_.caption() == name &&
                       app().rights().may_open(company::Area::purchase_ledger);
    const char* const link_help[2][2] = {
        {"Suppliers account name.", "Suppliers account name. Click to view/edit supplier details."},
        {"Suppliers main telephone number.", "Suppliers main telephone number. Click to view/edit supplier details."}};
    lbl_supplier_name_.set_help_text(link_help[0][supplier_linked_]);
    lbl_tel_->set_help_text(link_help[1][supplier_linked_]);
    lbl_ref_->set_help_text(link_help[0][supplier_linked_]);
    allow_commands();
    // Only an unknown number holds the focus. An empty field or a stopped supplier may be left,
    // but the pages stay disabled.
    return supplier_state_ != SupplierState::unknown;
}

// What the supplier field and the currency allow: an empty field leaves OK as it is (OK
// then closes); an unknown currency keeps OK and Print Order disabled.
void po_order_create::allow_commands() {
    if (supplier_state_ != SupplierState::empty) cmd_ok_.set_enabled(supplier_ok_ && currency_ok_);
    cmd_print_order_->set_enabled(supplier_ok_ && currency_ok_);
    out_print_->enable(supplier_ok_);
    out_print_->set_help_text(supplier_ok_ ? "Click to select output type for the 'Print Order' button."
                                           : "Output selection is currently disabled.");
    cmd_docs_->set_enabled(supplier_ok_);
    cmd_preview_->set_enabled(!found_supplier_.empty());
    for (int i = 1; i <= pgf_.page_count(); ++i) pgf_.page(i).set_enabled(supplier_ok_);
    cmd_build_up_.set_enabled(supplier_ok_ && order_.build_up && !built_);
    cmd_build_up_.set_help_text("This option will build up this purchase order from the stock database. It will "
                                "select items that are due for re-ordering and are supplied by " +
                                text::trim(lbl_supplier_name_.caption()));
}

// The supplier's name, or the first line of an alternative address in its place.
void po_order_create::show_supplier_name() {
    if (!text::trim(order_.altaddr).empty()) {
        // Cuts at the first carriage return or line feed: "Smith Ltd\r\n1 Road" shows as "Smith
        // Ltd (SEE ALTERNATIVE ADDRESS)". Without a line break find_first_of gives npos and the
        // whole text is taken.
        const std::string first = order_.altaddr.substr(0, order_.altaddr.find_first_of("\r\n"));
        lbl_supplier_name_.set_caption(text::trim(first) + " (SEE ALTERNATIVE ADDRESS)");
        return;
    }
    frame::TableVisit ac(ctx(), "pl_ac");
    ac->set_order(data::pl_ac::by_code);
    lbl_supplier_name_.set_caption(ac->seek_exact(order_.supplier) ? ac->trimmed(data::pl_ac::ac_name) : std::string());
}

// Worked out from the lines at each call and kept nowhere, so a save uses the lines as they are at
// that moment.
PoTotals po_order_create::totals() const {
    const frame::CompanyContext& co = app().company();
    return po_totals(order_.lines, co.app_tax_tables, !co.app_notax, order_.esd_calc, Decimal(0));
}

// Saves as on order (2) or not yet on order (1) as the user answers, and closes; an empty
// supplier field closes without saving. A refused save leaves every table as it was:
// its reason is told and the window stays, so nothing typed is lost.
void po_order_create::ok() {
    if (text::trim(text_of(txt_supplier_.value())).empty()) {
        Release();
        return;
    }
    const bool put_on_order = app().message_box("Is this P/O now 'On Order'?     \n\n(if you click 'No' it will\n"
                                            "be saved as 'Not Ordered')",
                                            "Confirm", Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes;
    // An order made from a sales order put on order also counts its lines on the sales
    // order's cost lines.
    const frame::Result<PoOrder> saved =
        po_save_order(ctx(), order_, put_on_order ? on_order : not_yet_on_order, totals(), put_on_order);
    if (!saved) {
        app().message_box(saved.reason(), "Save failed", Icon::Stop);
        return;
    }
    // The order handed back by the save replaces the one on screen before the status note is made,
    // so the note shows the number under which it was stored.
    order_ = *saved;
    app().program.status_note = "Purchase order " + visible_order_code(order_.pcode) + " saved as " +
                                (put_on_order ? "'On Order'" : "'Not Ordered'") + ".";
    Release();
}

// Leaves without saving once the user agrees; the lock goes with the window. A loaded
// order whose supplier field was emptied closes at once.
void po_order_create::cancel() {
    // Tested first: a viewed order has no changes to lose, so it closes without a question.
    if (view_only_) {
        Release();
        return;
    }
    const char* question = order_.is_new ? "Abandon this new Purchase Order?     "
                                         : "Abandon any changes made to this Purchase Order?     ";
    // Applies to a stored order only. A new order with an empty supplier field still gets the
    // question below.
    if (!order_.is_new && text::trim(text_of(txt_supplier_.value())).empty()) {
        Release();
        return;
    }
    // An order made from a sales order may be marked cancelled on the way out; what was
    // changed on screen is not saved either way.
    if (!order_.is_new && order_.type == from_sales_order) {
        // Yes and No both close the window. If the cancellation is refused, the reason is told and
        // the window closes all the same, with the order not marked by this step.
        if (app().message_box("Mark this Purchase Order as 'Cancelled'?  ", "Confirm", Icon::Question,
                              forms::Buttons::YesNo) == forms::Answer::Yes)
            if (auto done = po_cancel_order(ctx(), order_.pcode); !done)
                app().message_box(done.reason(), "Cancel Order", Icon::Stop);
        Release();
        return;
    }
    if (app().message_box(question, "Confirm", Icon::Question, forms::Buttons::YesNo, 2) == forms::Answer::Yes)
        Release();
}

// The four order names build the same class, and Init tells them apart by the prefix
// "po_order_details". A further name for viewing has to begin with it, or the window opens for
// entry.
void register_po_order_windows(forms::Registry& r) {
    for (const char* n : {"po_order_create_1", "po_order_create_2", "po_order_details_1", "po_order_details_2"})
        r.register_form_class<po_order_create>(n);
    r.register_form_class<po_order_build>("po_order_build");
}

}  // namespace acc::purchase
