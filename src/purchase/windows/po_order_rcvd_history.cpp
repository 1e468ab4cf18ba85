// The receipt and invoice history of an order line.
#include "purchase/windows/po_order_rcvd_history.h"

#include "access/rights.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/link_pointer.h"
#include "frame/window/window_setup.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "purchase/po_owner.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {

using company::Area;
using forms::Icon;

namespace {

// Gives exactly n characters, cutting or padding as needed: with n = 4, "ABCDE" becomes "ABCD" and
// "AB" gains two spaces. The list rows rely on this, because their hidden keys are found by column
// position.
std::string cut(std::string_view s, size_t n) { return text::pad_right(text::left(s, n), n); }
// Trimmed for the labels. The list rows call list_amount directly instead, since they need its
// padding to keep the columns in place.
std::string quantity(const frame::Session& s, const Decimal& q) {
    return text::trim(frame::list_amount(s, q, "999,999,999.99"));
}

// A caption and its value label side by side.
forms::Label& field(frame::Window& w, const char* name, const char* caption, int left, int top) {
    w.add<forms::Label>(std::string(name) + "_caption", caption).move(left, top, 110, 20);
    auto& l = w.add<forms::Label>(name);
    l.move(left + 114, top, 200, 20);
    return l;
}

}  // namespace

// The labels common to both pages are built in the initialiser list; the pages and their lists are
// made in the body, so those members are pointers that stay null until the loop below has run.
po_order_rcvd_history::po_order_rcvd_history()
    : Window("po_order_rcvd_history"),
      lbl_pcode_(field(*this, "lbl_pcode", "P/O Ref. No.:", 10, 10)),
      lbl_ddate_(field(*this, "lbl_ddate", "Delivery Req.", 340, 10)),
      lbl_accno_(field(*this, "lbl_accno", "Supplier A/c:", 10, 34)),
      lbl_name_(field(*this, "lbl_name", "Supplier Name:", 340, 34)),
      lbl_sku_(field(*this, "lbl_sku", "Stk Code/SKU", 10, 58)),
      lbl_desc_(field(*this, "lbl_desc", "Description:", 340, 58)),
      lbl_qty_ord_(field(*this, "lbl_qty_ord", "Qty. Ordered", 10, 82)),
      lbl_qty_rec_(field(*this, "lbl_qty_rec", "Qty. Received", 10, 106)),
      lbl_qty_inv_(field(*this, "lbl_qty_inv", "Qty. Inv. Rcvd.", 10, 130)),
      lbl_note_(add<forms::Label>("lbl_note",
                                  "Cost prices here are in ledger currency, regardless of the currency of the "
                                  "Purchase Order.")),
      pgf_(add<forms::PageFrame>("pgf")),
      cmd_ok_(add<forms::Button>("cmd_ok", "   OK   ")),
      cmd_help_(add<forms::Button>("cmd_help", "  Help  ")) {
    uses_tables({"po_th", "po_td", "po_qr", "pl_ac", "pl_th", "pl_td", "sc_sf"});
    set_caption("Purchase Order  -  Item Received");
    set_width(700);
    set_height(560);
    // field() makes each value label 200 wide. These two hold longer text and are widened to 236,
    // from 454 to 690, level with the right edge of the page frame.
    lbl_desc_.move(454, 58, 236, 20);
    lbl_name_.move(454, 34, 236, 20);
    lbl_note_.move(340, 106, 350, 40);
    pgf_.move(10, 156, 680, 350);
    // Each entry holds the addresses of the members to fill, so one loop can build both pages and
    // still leave every control in its own named member.
    struct PageParts {
        forms::Label** heading;
        forms::ListBox** list;
        forms::Label** hint;
        const char *name, *caption, *heading_text, *hint_text;
    };
    const PageParts pages[] = {
        {&lbl_received_heading_, &lst_received_, &lbl_received_hint_, "page_received", "Received History",
         received_heading, "Single left click to display stock movement record (if stock item)"},
        {&lbl_invoice_heading_, &lst_invoices_, &lbl_invoice_hint_, "page_invoices", "Invoice History",
         invoice_heading, "Single left click on a line to view full invoice details."},
    };
    for (const PageParts& p : pages) {
        forms::Page& page = pgf_.add_page(p.name, p.caption);
        *p.heading = &page.add<forms::Label>(std::string(p.name) + "_heading", p.heading_text);
        (*p.heading)->move(8, 8, 660, 20);
        *p.list = &page.add<forms::ListBox>(std::string(p.name) + "_list");
        (*p.list)->move(8, 30, 660, 250);
        (*p.list)->set_heading(p.heading_text);
        (*p.list)->set_visible_width(row_width);
        (*p.list)->on_mouse_enter = [this, l = *p.list] { frame::list_mouse_enter(*this, *l); };
        *p.hint = &page.add<forms::Label>(std::string(p.name) + "_hint", p.hint_text);
        (*p.hint)->move(8, 288, 660, 20);
    }
    // These handlers go through the list pointers, so they have to be set after the loop that
    // fills them.
    lst_received_->on_click = [this] { open_receipt(); };
    lst_invoices_->on_click = [this] { open_invoice(); };
    // Pages count from 1, so this is the invoice page. Its rows are read on activation, not in
    // Init, and are read again at each visit.
    pgf_.page(2).on_activate = [this] { show_invoices(); };
    cmd_ok_.move(500, 520, 90, 28);
    cmd_help_.move(600, 520, 90, 28);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    // The supplier's and the item's labels are links (the hand) while they open something.
    for (forms::Label* l : {&lbl_accno_, &lbl_name_}) {
        // The click and the hand pointer test the same condition, and test it when used, not here:
        // the rights and acode_ are not known until Init has run. Change both together, or the
        // pointer will promise a link that does nothing.
        l->on_click = [this] {
            if (purchase_access_ && !acode_.empty()) pl_account_details(app(), Value(acode_));
        };
        frame::link_pointer(*l, [this] { return purchase_access_ && !acode_.empty(); });
    }
    for (forms::Label* l : {&lbl_sku_, &lbl_desc_}) {
        // scode_ stays empty for a line that is not a stock item, which keeps both item labels
        // from acting as links.
        l->on_click = [this] {
            if (stock_access_ && !scode_.empty()) app().doform("sc_stock_details", {Value(scode_)});
        };
        frame::link_pointer(*l, [this] { return stock_access_ && !scode_.empty(); });
    }
}

bool po_order_rcvd_history::Load() {
    frame::setup(*this);
    return true;
}

bool po_order_rcvd_history::Init() {
    frame::Session& s = app();
    frame::setup_display(*this);
    frame::use_list_font(s, {lst_received_, lst_invoices_, lbl_received_heading_, lbl_invoice_heading_});
    const company::Rights rights = s.rights();
    stock_access_ = rights.may_open(Area::stock);
    purchase_access_ = rights.may_open(Area::purchase_ledger);
    // A hint that tells the user to click is hidden when the matching right is missing, as the
    // click would do nothing.
    lbl_received_hint_->set_visible(stock_access_);
    lbl_invoice_hint_->set_visible(purchase_access_);
    const std::string asked = text_of(param(1));
    pcode_ = text::left(asked, 8);
    // The first 8 characters are the order code; the rest is trimmed and right-aligned to 4, so
    // "7" becomes three spaces and "7". With no line part the code is four spaces.
    lcode_ = asked.size() > 8 ? text::pad_left(text::trim(asked.substr(8)), 4) : std::string(4, ' ');
    const std::optional<OrderHeader> h = po_read_order(ctx(), pcode_);
    if (!h) {
        s.message_box("Purchase Order ref. " + text::trim(pcode_) + " not found?     ", "Lookup failed", Icon::Stop);
        return false;
    }
    pcode_ = h->pcode;
    db::Cursor& td = session().get("po_td");
    // The seek depends on this index, whose key is the order code followed directly by the line
    // code. That is why lcode_ has to keep its leading spaces.
    td.set_order(data::po_td::by_order_line_code);
    if (!td.seek_exact(pcode_ + lcode_)) {
        s.message_box("Item not found within Purchase Order?     ", "Lookup failed", Icon::Stop);
        return false;
    }
    const OrderLine line = OrderLine::read(td);
    lbl_pcode_.set_caption(text::trim(pcode_));
    lbl_ddate_.set_caption(h->ddate.blank() ? std::string() : text::trim(frame::list_date(s, h->ddate)));
    frame::TableVisit ac(ctx(), "pl_ac");
    ac->set_order(data::pl_ac::by_code);
    if (ac->seek_exact(h->acode)) {
        // Set when the supplier is found and not otherwise, so with "Supplier not found?" the
        // account and name labels open nothing.
        acode_ = h->acode;
        lbl_accno_.set_caption(text::trim(ac->text(data::pl_ac::ac_accno)));
        lbl_name_.set_caption(text::trim(ac->text(data::pl_ac::ac_name)));
    } else {
        lbl_name_.set_caption("Supplier not found?");
    }
    lbl_qty_ord_.set_caption(quantity(s, line.qty_ord));
    lbl_qty_rec_.set_caption(quantity(s, line.qty_rec));
    lbl_qty_inv_.set_caption(quantity(s, line.qty_inv));
    frame::TableVisit sf(ctx(), "sc_sf");
    sf->set_order(data::sc_sf::by_code);
    // The item's SKU and description come from the stock record. If the line has no stock code, or
    // the code is no longer on file, the description typed on the order line is shown and scode_
    // stays empty.
    if (!text::trim(line.scode).empty() && sf->seek_exact(text::pad_right(line.scode, 8))) {
        scode_ = line.scode;
        lbl_sku_.set_caption(text::trim(sf->text(data::sc_sf::sf_sku)));
        lbl_desc_.set_caption(text::trim(sf->text(data::sc_sf::sf_desc)));
    } else {
        lbl_sku_.set_caption("[not a stock item]");
        lbl_desc_.set_caption(text::trim(line.desc));
    }
    std::vector<std::string> rows;
    for (const Receipt& r : po_read_receipts(ctx(), pcode_, lcode_)) {
        // A star marks a receipt booked under another stock code than the line has now. A receipt
        // with a blank code gets no star.
        const bool other = !text::trim(r.scode).empty() && text::trim(r.scode) != text::trim(line.scode);
        // The 38 is the width of what precedes the delivery note: 8 for the date, 14 and 14 for
        // the amounts, 1 for the star and 1 for the space. The note fills the other 42 of the 80,
        // so mref starts just past the visible width. A changed amount picture needs a changed 38.
        rows.push_back(cut(frame::list_date(s, r.date), 8) + frame::list_amount(s, r.each, "999,999.999999") +
                       frame::list_amount(s, r.qty_rec, "999,999,999.99") + (other ? "*" : " ") + " " +
                       cut(r.del_no, row_width - 38) + cut(r.mref, 8));
    }
    lst_received_->set_rows(std::move(rows));
    return true;
}

void po_order_rcvd_history::Unload() { frame::update_form_data(*this); }

void po_order_rcvd_history::show_invoices() {
    std::vector<std::string> rows;
    // Without purchase ledger access nothing is read and the list is set empty.
    if (purchase_access_) {
        frame::Session& s = app();
        // The columns before the filler take 8 + 2 + 15 + 15 + 14 = 54 characters, and the filler
        // brings the row to 80, so the record number lies in the hidden part. A line whose invoice
        // is missing is cut at 80 and carries no number.
        for (const InvoicedLine& l : po_read_invoiced(ctx(), pcode_, lcode_))
            rows.push_back(l.recno == 0 ? cut("Invoiced, but invoice not found?", row_width)
                                        : cut(frame::list_date(s, l.tdate), 8) + "  " + cut(l.ref, 15) +
                                              frame::list_amount(s, l.each, "99,999,999.9999") +
                                              frame::list_amount(s, l.qty, "999,999,999.99") +
                                              std::string(row_width - 54, ' ') + std::to_string(l.recno));
    }
    lst_invoices_->set_rows(std::move(rows));
}

void po_order_rcvd_history::open_receipt() {
    const int n = lst_received_->list_index();
    // Rows count from 1, so an index below 1 means that no row is selected.
    if (!stock_access_ || n < 1 || n > lst_received_->row_count()) return;
    const std::string mref = lst_received_->hidden_text(n);
    if (!text::trim(mref).empty()) app().open("sc_movement_details", {Value(mref)});
}

void po_order_rcvd_history::open_invoice() {
    const int n = lst_invoices_->list_index();
    if (!purchase_access_ || n < 1 || n > lst_invoices_->row_count()) return;
    const int64_t recno = Decimal::val(lst_invoices_->hidden_text(n)).to_int64();
    // Rows without a hidden record number, such as "Invoiced, but invoice not found?", stop here.
    if (recno <= 0) return;
    db::Cursor& th = session().select("pl_th");
    // show_transaction is not told which invoice to show, so pl_th has to be selected and standing
    // on the record before the call. Its answer is empty on success and otherwise the text to
    // display.
    if (!th.go(recno)) return;
    const std::string problem = frame::show_transaction(ctx());
    if (!problem.empty()) app().message_box(problem + "  ", "Problem", Icon::Exclamation);
}

// Ties the class to the name by which the window is opened; it is the same text the constructor
// passes to Window.
void register_po_rcvd_history(forms::Registry& r) {
    r.register_form_class<po_order_rcvd_history>("po_order_rcvd_history");
}

}  // namespace acc::purchase
