// The stock item window's "Asscted Items" page: a row's buttons by the stock right, the
// associated item window opened for a new link or the chosen one, Item Details, the
// removal of a link (its lock tried once) and Print List. The list is loaded again after
// each removal; the windows opened from here show their change when the window regains
// the focus.
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "stock/sc_relations.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

// A row's reference: the associated item's code and the link's record number.
struct AssociatedRef {
    std::string xcode;
    int64_t recno = 0;
};
AssociatedRef associated_ref(const PageList& l) {
    const std::string ref = l.selected_ref();
    AssociatedRef r;
    if (ref.size() >= 8) r.xcode = text::trim(ref.substr(0, 8)).empty() ? std::string() : ref.substr(0, 8);
    if (ref.size() >= 16) r.recno = Decimal::val(ref.substr(8, 8)).to_int64();
    return r;
}

void associated_selected(sc_stock_details& w) {
    AssociatedPage& p = w.lists.associated;
    const bool row = !p.list.selected_ref().empty();
    const AssociatedRef r = associated_ref(p.list);
    const bool link = row && r.recno > 0 && w.may_change();
    p.details->set_enabled(row && !r.xcode.empty());
    p.quantity->set_enabled(link);
    p.disassociate->set_enabled(link);
}

// A button that acts on the chosen row: without one it is withdrawn.
bool row_chosen(forms::Button& b, const PageList& l) {
    if (!l.selected_ref().empty()) return true;
    b.set_enabled(false);
    return false;
}

void disassociate(sc_stock_details& w) {
    AssociatedPage& p = w.lists.associated;
    const AssociatedRef r = associated_ref(p.list);
    if (r.recno <= 0 || !w.may_change()) return;
    if (w.app().message_box("Remove this stock item from the associated items list?  ", "Confirm", forms::Icon::Question,
                            forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    const frame::Result<bool> done = sc_remove_link(w.book(), r.recno, false);
    if (!done) {
        const bool held = done.reason() == link_text::locked;
        w.app().message_box(held ? "Associated item can not be removed from the list, as the record is locked by "
                                   "another form or user?  "
                                 : done.reason(),
                            "Remove failed", forms::Icon::Stop);
    }
    activate_list_page(w, w.pg_associated);
}

void print_associated(sc_stock_details& w) {
    const PageList& l = w.lists.associated.list;
    const std::string heading = "Stock item: " + text::trim(text_of(w.Text1.value())) + std::string(8, ' ') +
                                "Description: " + text::trim(text_of(w.txt_desc.value())) + "\r\r" +
                                item_list::associated_heading;
    frame::print_list(w.ctx(), "Stock Item - Associated Items", heading, l.list->row_count(), 80, l.list->rows());
}

}  // namespace

void wire_associated_page(sc_stock_details& w) {
    AssociatedPage& p = w.lists.associated;
    p.list.list->on_click = [&w] { associated_selected(w); };
    p.list.list->on_dbl_click = [&w, &p] {
        associated_selected(w);
        if (p.quantity->enabled()) w.app().click(*p.quantity);
    };
    p.details->on_click = [&w, &p] {
        if (!row_chosen(*p.details, p.list)) return;
        const AssociatedRef r = associated_ref(p.list);
        if (!r.xcode.empty()) w.app().doform("sc_stock_details", {Value(r.xcode)});
    };
    p.associate->on_click = [&w] {
        if (w.amending() && !w.inserting() && w.may_change())
            w.app().open("sc_stock_associated_item", {Value(w.item_code())});
    };
    p.quantity->on_click = [&w, &p] {
        if (!row_chosen(*p.quantity, p.list)) return;
        const AssociatedRef r = associated_ref(p.list);
        if (r.recno > 0 && w.may_change()) w.app().open("sc_stock_associated_item", {Value(r.recno)});
    };
    p.disassociate->on_click = [&w, &p] {
        if (row_chosen(*p.disassociate, p.list)) disassociate(w);
    };
    p.print->on_click = [&w] { print_associated(w); };
}

}  // namespace acc::stock
