// The alternatives picker.
#include "stock/windows/find_stock_alternative.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item.h"
#include "stock/sc_item_lists.h"

namespace acc::stock {

find_stock_alternative::find_stock_alternative()
    : Window("find_stock_alternative"),
      lst_alternatives(add<forms::ListBox>("lst_alternatives")),
      cmd_ok(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"sc_sf", "sc_xr"});
    set_caption("Alternative Stock Items");
    set_modal(true);
    set_width(560);
    set_height(300);
    add<forms::Label>("lbl_heading", item_list::alternatives_heading).move(8, 8, 544, 20);
    lst_alternatives.move(8, 30, 544, 226);
    lst_alternatives.set_heading(item_list::alternatives_heading);
    cmd_ok.move(8, 266, 90, 26);
    cmd_cancel.move(462, 266, 90, 26);
    cmd_ok.set_default(true);
    cmd_cancel.set_cancel(true);
    // Set at the start, so closing the window by any route without a choice hands back an empty
    // text.
    return_value = Value(std::string());
    cmd_ok.on_click = [this] { choose(); };
    lst_alternatives.on_dbl_click = [this] { choose(); };
    cmd_cancel.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool find_stock_alternative::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool find_stock_alternative::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    frame::use_list_font(app(), {&lst_alternatives});
    // The caller's code is trimmed and right-aligned in 8 characters, the form internal codes are
    // looked up in.
    const ItemList l = sc_list_alternatives(app().book(session(), name()), text::pad_left(text::trim(text_of(param(1))), 8));
    std::vector<std::string> rows;
    // The lines and codes_ are filled in step: the list row numbered n has its code at codes_[n -
    // 1]. Sorting or filtering one without the other would hand back the wrong item.
    for (const ItemListRow& r : l.rows) {
        rows.push_back(r.line);
        codes_.push_back(r.ref);
    }
    lst_alternatives.set_rows(std::move(rows));
    if (!codes_.empty()) lst_alternatives.set_list_index(1);
    return true;
}

// With no row selected, as when the item has no alternatives, OK and a double click do nothing and
// the window stays open.
void find_stock_alternative::choose() {
    const int i = lst_alternatives.list_index();
    if (i < 1 || i > static_cast<int>(codes_.size())) return;
    // The list carries internal codes, but the caller wants the stock code, so the record is read
    // at the moment of choice. If it has gone since the list was built, the window still closes,
    // with an empty text.
    const std::optional<StockCodeRecord> rec =
        sc_item_code_record(app().book(session(), name()), codes_[static_cast<size_t>(i) - 1]);
    return_value = Value(rec ? rec->sku : std::string());
    Release();
}

void find_stock_alternative::Unload() { frame::update_form_data(*this); }

void register_stock_alternative_picker(forms::Registry& r) {
    r.add("find_stock_alternative", [] { return std::make_unique<find_stock_alternative>(); });
}

}  // namespace acc::stock
