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
#include "purchase/po_records.h"
#include "purchase/po_save.h"

namespace acc::purchase {

using forms::Icon;

namespace {
Icon icon_of(frame::Tone t) {
    return t == frame::Tone::stop ? Icon::Stop : t == frame::Tone::exclamation ? Icon::Exclamation : Icon::Information;
}
}  // namespace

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
    uses_tables({"pl_ac", "po_th", "po_td", "sc_sf", "sc_st", "sc_mc", "sc_dc", "sl_ac", "sl_da", "ac_cd", "ac_st",
                 "em_ed", "gw_jc"});
    set_width(960);
    set_height(560);
    lbl_supplier_.move(10, 12, 70, 20);
    txt_supplier_.move(84, 10, 100, 22);
    txt_supplier_.set_format("!");
    txt_supplier_.set_max_length(8);
    lbl_supplier_name_.move(192, 12, 420, 20);
    lbl_pcode_caption_.move(700, 12, 90, 20);
    lbl_pcode_.move(794, 12, 150, 20);
    pgf_.move(10, 40, 840, 510);
    build_order(pgf_.add_page("page_order", "Order"));
    build_details(pgf_.add_page("page_details", "Details"));
    bind_rows();
    for (auto [b, top] : {std::pair{&cmd_build_up_, 60}, {&cmd_help_, 480}, {&cmd_ok_, 444}, {&cmd_cancel_, 516}})
        b->move(860, top, 90, 28);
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
    txt_supplier_.on_valid = [this] {
        check_supplier();
        return true;
    };
}

bool po_order_create::Load() {
    frame::setup(*this);
    return true;
}

bool po_order_create::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::CompanyContext& co = app().company();
    const company::Rights rights = app().rights();
    const PoOpening opening = po_opening(param(1));
    PoOpened opened = po_order_open(ctx(), opening, rights.may_open(company::Area::sales_ledger), app().program.date);
    if (opened.order && !opened.order->is_new && !lock_header(opened.order->pcode))
        opened = PoOpened{std::nullopt, "Purchase Order record in use by another form or user?    ", "Record locked"};
    // Read again under the lock: what another user saved before it was taken.
    if (opened.order && !opened.order->is_new)
        opened = po_order_open(ctx(), opening, rights.may_open(company::Area::sales_ledger), app().program.date);
    if (!opened.order) {
        app().message_box(opened.message, opened.title, icon_of(opened.tone));
        return false;
    }
    order_ = std::move(*opened.order);
    set_caption(std::string(po_caption) + order_.caption_suffix);
    if (order_.is_new) set_help_line("New Purchase Order");
    if (order_.daddr.empty() && order_.is_new) {
        // The company's own name and address.
        std::string own = co.app_company + "\n";
        if (const auto rec = company::find_company(app(), co.app_ledger))
            for (const std::string& line : rec->address)
                if (!text::trim(line).empty()) own += text::trim(line) + "\n";
        order_.daddr = own;
    }
    set_help_texts();
    lbl_tax_heading_->set_caption(co.app_tax_short);
    lbl_tax_caption_->set_caption("Total " + co.app_tax_short);
    const std::string tax_short = co.app_tax_short;
    cmd_tax_analysis_->set_caption(tax_short.size() > 3 ? tax_short : tax_short + "Anl");
    for (forms::Control* c : std::initializer_list<forms::Control*>{lbl_tax_heading_, lbl_tax_caption_, lbl_tax_,
                                                                    cmd_tax_analysis_, total_labels_[0].first,
                                                                    total_labels_[0].second})
        c->set_visible(!co.app_notax);
    for (Row& r : rows_) r.t->set_visible(!co.app_notax);
    lbl_pcode_.set_caption(order_.pcode.empty() ? po_no_number : text::trim(order_.pcode));
    show_details();
    txt_supplier_.set_value(
        Value(order_.supplier.empty() ? std::string(8, ' ') : text::trim(get_pl_accno(ctx(), order_.supplier))));
    check_supplier();
    show_details();
    check_details(!order_.is_new);
    show_rows();
    return true;
}

bool po_order_create::KeyPress(int key, int shift_state) {
    last_key_ = key;
    if (shift_state != forms::mod::alt || key < 'A' || (key > 'Z' && key < 'a') || key > 'z') return false;
    forms::Button* target = nullptr;
    switch (std::toupper(key)) {
        case 'A':
        case 'T': target = cmd_tax_analysis_; break;
        case 'B': target = &cmd_build_up_; break;
        case 'C': target = &cmd_cancel_; break;
        case 'O': target = &cmd_ok_; break;
        case 'H': target = &cmd_help_; break;
        default: return false;
    }
    if (target->enabled()) runtime().click(*target);
    return true;
}

bool po_order_create::QueryUnload() {
    cancel();
    return false;
}

void po_order_create::Unload() {
    hold_.reset();
    frame::update_form_data(*this);
}

// The header's record lock, one attempt, held until the window closes.
bool po_order_create::lock_header(const std::string& pcode) {
    db::Cursor& th = session().get("po_th");
    th.set_order(data::po_th::by_code);
    if (!th.seek_exact(pcode)) return false;
    hold_ = std::make_unique<frame::HeldRecords>(ctx());
    if (hold_->lock(th, frame::LockWait::once)) return true;
    hold_.reset();
    return false;
}

// A supplier on file and not on stop enables the pages and gives the order its currency.
void po_order_create::check_supplier() {
    const std::string typed = text::upper(text::trim(text_of(txt_supplier_.value())));
    frame::TableVisit ac(ctx(), "pl_ac");
    ac->set_order(data::pl_ac::by_number);
    const bool found = !typed.empty() && typed.size() <= 8 && ac->seek_exact(text::pad_right(typed, 8));
    supplier_ok_ = found && ac->number("ac_status").to_int64() != supplier_status::stopped;
    flags_.set(txt_supplier_, !supplier_ok_);
    lbl_supplier_name_.set_caption(found ? ac->trimmed(data::pl_ac::ac_name) : std::string());
    if (supplier_ok_) {
        order_.supplier = ac->text(data::pl_ac::ac_acode);
        supplier_curr_ = ac->trimmed("ac_curr");
        supplier_taxxmpt_ = ac->trimmed("ac_taxxmpt");
        // The supplier's currency, checked as if typed.
        txt_currency_->set_value(Value(supplier_curr_));
        check_currency();
        show_supplier_name();
    }
    // OK follows a supplier typed (an empty field leaves it as it is: OK then closes).
    if (!typed.empty()) cmd_ok_.set_enabled(supplier_ok_ && currency_ok_);
    for (int i = 1; i <= pgf_.page_count(); ++i) pgf_.page(i).set_enabled(supplier_ok_);
    cmd_build_up_.set_enabled(supplier_ok_ && order_.build_up);
}

// The supplier's name, or the first line of an alternative address in its place.
void po_order_create::show_supplier_name() {
    if (!text::trim(order_.altaddr).empty()) {
        const std::string first = order_.altaddr.substr(0, order_.altaddr.find_first_of("\r\n"));
        lbl_supplier_name_.set_caption(text::trim(first) + " (SEE ALTERNATIVE ADDRESS)");
        return;
    }
    frame::TableVisit ac(ctx(), "pl_ac");
    ac->set_order(data::pl_ac::by_code);
    lbl_supplier_name_.set_caption(ac->seek_exact(order_.supplier) ? ac->trimmed(data::pl_ac::ac_name) : std::string());
}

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
    const frame::Result<PoOrder> saved =
        po_save_order(ctx(), order_, put_on_order ? on_order : not_yet_on_order, totals());
    if (!saved) {
        app().message_box(saved.reason(), "Save failed", Icon::Stop);
        return;
    }
    order_ = *saved;
    Release();
}

// Leaves without saving once the user agrees; the lock goes with the window. A loaded
// order whose supplier field was emptied closes at once.
void po_order_create::cancel() {
    const char* question = order_.is_new ? "Abandon this new Purchase Order?     "
                                         : "Abandon any changes made to this Purchase Order?     ";
    if (!order_.is_new && text::trim(text_of(txt_supplier_.value())).empty()) {
        Release();
        return;
    }
    if (app().message_box(question, "Confirm", Icon::Question, forms::Buttons::YesNo, 2) == forms::Answer::Yes)
        Release();
}

void register_po_order_windows(forms::Registry& r) {
    for (const char* n : {"po_order_create_1", "po_order_create_2"}) r.register_form_class<po_order_create>(n);
}

}  // namespace acc::purchase
