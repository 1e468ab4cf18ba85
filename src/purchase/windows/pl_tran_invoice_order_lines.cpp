// The picker of the order lines still to invoice.
#include "purchase/windows/pl_tran_invoice_order_lines.h"

#include "data/tables_pl_po.h"
#include "frame/report/report_format.h"
#include "frame/window/placement.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/pl_document.h"

namespace acc::purchase {

// Fills a list with the order lines that pl_order_lines_to_invoice returns for one supplier, less
// those the caller already has. Init adds to keys_ and to the shown rows in the same pass, so row
// n of the list and keys_[n - 1] stand for the same order line. It sets the result to an empty
// text before anything is listed; a click replaces that with the row's key and releases the
// window.
pl_tran_invoice_order_lines::pl_tran_invoice_order_lines()
    : Window("pl_tran_invoice_order_lines"),
      lbl_supplier_(add<forms::Label>("lbl_supplier")),
      list1_(add<forms::ListBox>("list1")),
      lbl_note_(add<forms::Label>("lbl_note", "Click on the order line to invoice.")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"pl_ac", "po_th", "po_td", "ac_st"});
    set_caption("Order Lines to Invoice");
    set_modal(true);
    set_width(560);
    set_height(320);
    list1_.set_heading(heading);
    list1_.set_visible_width(76);
    list1_.set_visible_rows(12);
    cmd_cancel_.set_cancel(true);
    frame::place({{lbl_supplier_, 8, 8, 544, 20},
                  {list1_, 8, 32, 544, 228},
                  {lbl_note_, 8, 268, 400, 20},
                  {cmd_cancel_, 472, 284, 80, 28}});
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] {
        const int n = list1_.list_index();
        // Rows count from 1. The message row shown when nothing is left has no key: keys_ is then
        // empty, n = 1 is above 0, and the click does nothing.
        if (n < 1 || n > static_cast<int>(keys_.size())) return;
        return_value = Value(keys_[static_cast<size_t>(n - 1)]);
        Release();
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool pl_tran_invoice_order_lines::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool pl_tran_invoice_order_lines::Init() {
    frame::Session& s = app();
    app().formpos(*this);
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_});
    return_value = Value(std::string());
    PlDocument d;
    d.acode = text::pad_right(text_of(param(1)), 8);
    const std::string on_document = text_of(param(2));
    const frame::Book book = s.book(session(), name());
    db::Cursor& ac = session().get("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    lbl_supplier_.set_caption(ac.seek_exact(d.acode) ? text::trim(ac.text(data::pl_ac::ac_accno)) + "  " +
                                                           text::trim(ac.text(data::pl_ac::ac_name))
                                                     : std::string("Supplier account not found?"));
    std::vector<std::string> rows;
    keys_.clear();
    for (const LineToInvoice& t : pl_order_lines_to_invoice(book, d)) {
        // Padded to 8 and 4 so the key has the same fixed width as the entries in on_document; an
        // unpadded code would not compare equal to its entry there.
        const std::string key = text::pad_right(t.line.pcode, 8) + text::pad_right(t.line.lcode, 4);
        bool listed = false;
        // Moves by whole keys, so a match cannot start in the middle of one: with 24 characters,
        // at takes 0 and 12 and stops at 24. An empty text gives no pass, and every line is then
        // listed.
        for (size_t at = 0; at + 12 <= on_document.size() && !listed; at += 12) listed = on_document.substr(at, 12) == key;
        if (listed) continue;
        keys_.push_back(key);
        rows.push_back(text::pad_left(text::trim(t.line.pcode), 8) + " " + t.order.odate.dtoc(s.date_format()) + " " +
                       text::pad_left(text::trim(t.line.lcode), 4) + " " +
                       text::pad_left(frame::money_text(s, t.left), 12) + "  " + text::left(t.line.description(), 40));
    }
    if (rows.empty()) rows.push_back("No order lines to invoice.");
    list1_.set_rows(std::move(rows));
    return true;
}

void pl_tran_invoice_order_lines::Unload() { frame::update_form_data(*this); }

}  // namespace acc::purchase
