// The associated item window.
#include "stock/windows/sc_stock_associated_item.h"
#include "stock/windows/sc_placed.h"

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/session.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item.h"
#include "stock/sc_item_find.h"
#include "stock/sc_relations.h"

namespace acc::stock {

namespace {

using forms::Icon;
namespace sc_xr = data::sc_xr;

// Keeps one associated item link in step with two inputs. Init puts a stored link's record number
// in recno_ or leaves it at 0 for a new one, and ok_rule, save and remove branch on that. As an
// input is left, its check records the verdict in flags_, and the stock code's check also puts the
// item in found_; both end in ok_rule, which alone turns OK and Remove on. Saving and removing
// close the window on success, while a refusal is shown as text and leaves it open for another
// try.
constexpr const char* blanks5 = "     ";

}  // namespace

// Each comma expression adds its caption labels first and yields the last control, so the
// reference member binds to the input or button and not to a caption.
sc_stock_associated_item::sc_stock_associated_item()
    : Window("sc_stock_associated_item"),
      lbl_top_sku(captioned(*this, "lbl_top_sku", "Stock Code:", 8, 8, 110, 360)),
      lbl_top_desc(captioned(*this, "lbl_top_desc", "Description:", 8, 30, 110, 360)),
      txt_sku((placed(add<forms::Label>("lbl_sku_caption", "Stock Code"), 8, 64, 110, 20),
               placed(add<forms::TextBox>("txt_sku"), 120, 62, 180, 22))),
      cmd_find(placed(add<forms::Button>("cmd_find", "F"), 304, 62, 24, 22)),
      lbl_desc((placed(add<forms::Label>("lbl_sku_note", "(item associated to top stock item)"), 334, 64, 250, 20),
                captioned(*this, "lbl_desc", "Description:", 8, 90, 110, 466))),
      txt_qty((placed(add<forms::Label>("lbl_qty_caption", "Quantity"), 8, 120, 110, 20),
               placed(add<forms::TextBox>("txt_qty", Value(Decimal(1))), 120, 118, 110, 22))),
      cmd_ok((placed(add<forms::Label>("lbl_qty_note", "(usual quantity used in association with top item)"), 236, 120,
                     348, 20),
              placed(add<forms::Button>("cmd_ok", "OK"), 8, 154, 90, 26))),
      cmd_cancel(placed(add<forms::Button>("cmd_cancel", "Cancel"), 104, 154, 90, 26)),
      cmd_remove(placed(add<forms::Button>("cmd_remove", "Remove"), 200, 154, 90, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 494, 154, 90, 26)) {
    uses_tables({"sc_sf", "sc_st", "sc_xr", "ac_st"});
    set_caption("Associated Item");
    set_width(592);
    set_height(188);
    txt_sku.set_format("!");
    txt_sku.set_max_length(20);
    cmd_cancel.set_cancel(true);
    // The handler returns true whatever the check found. A bad code is held back by flags_ and the
    // empty found_, which keep OK disabled.
    txt_sku.on_valid = [this] {
        check_sku(true);
        return true;
    };
    txt_qty.on_valid = [this] {
        check_qty(true);
        return true;
    };
    // Leaving an input by one of these buttons shows no message.
    for (forms::Button* b : {&cmd_find, &cmd_remove, &cmd_help, &cmd_cancel}) {
        // One flag serves all four buttons and quiet() reads it when a check runs. OK is not among
        // them, so moving from an input to OK still brings up the message.
        b->on_mouse_enter = [this] { over_button_ = true; };
        b->on_mouse_leave = [this] { over_button_ = false; };
    }
    cmd_find.on_click = [this] {
        const std::string chosen = text::trim(text_of(
            app().call("find_stock_item", {Value(text::upper(text::trim(text_of(txt_sku.value())))), Value(true)})));
        // Nothing picked leaves the typed code and found_ as they were.
        if (chosen.empty()) return;
        txt_sku.set_value(Value(chosen));
        // The check is called directly so that found_, the description and the buttons match the
        // picked code before the focus moves on.
        check_sku(true);
        app().set_focus(txt_qty);
    };
    cmd_ok.on_click = [this] { save(); };
    cmd_cancel.on_click = [this] { Release(); };
    cmd_remove.on_click = [this] { remove(); };
    cmd_help.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    // The last argument answers true just when the latest check_sku found an item, because that
    // check empties found_ before it looks.
    frame::remember_entries(*this, txt_sku, 1, {}, [this] { return !found_.empty(); });
}

bool sc_stock_associated_item::Load() {
    frame::setup(*this, name(), caption());
    set_caption(app().company().app_sc + "  -  " + caption());
    return true;
}

bool sc_stock_associated_item::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::Book b = app().book(session(), name());
    const Value p = param(1);
    // Both buttons stay off until a check reaches ok_rule. A new link runs no check here, so OK
    // waits for a stock code.
    cmd_ok.set_enabled(false);
    cmd_remove.set_enabled(false);
    std::string other;
    Decimal qty(1);
    if (p.kind() == Value::Kind::Number || p.kind() == Value::Kind::Integer) {
        recno_ = amount_of(p).to_int64();
        db::Cursor& xr = session().select("sc_xr");
        xr.set_order(db::record_order);
        // Held while the window shows it.
        if (!xr.go(recno_) || xr.deleted() ||
            !frame::rec_lock(ctx(), std::string("Another user or form is looking at this association stock record")))
            return false;
        top_ = xr.text(sc_xr::xr_scode);
        other = xr.text(sc_xr::xr_xcode);
        qty = xr.number(sc_xr::xr_qty_req);
    } else {
        // The code is padded on the left to 8 characters, so "123" gains five in front, and it is
        // this padded form that the lookup and the new link use.
        top_ = text::pad_left(text::trim(text_of(p)), 8);
    }
    const std::optional<StockCodeRecord> top = sc_item_code_record(b, top_);
    // An alias record is refused like a missing one: the top of a link has to be an item itself.
    if (!top || top->alias()) {
        app().message_box(std::string("Stock item not found?") + blanks5, "Lookup failed", Icon::Stop);
        return false;
    }
    lbl_top_sku.set_caption(top->sku + (recno_ > 0 && top->archived() ? " [ARCHIVED]" : ""));
    lbl_top_desc.set_caption(top->desc);
    txt_qty.set_value(Value(qty));
    if (recno_ > 0) {
        const std::optional<StockCodeRecord> item = sc_item_code_record(b, other);
        if (item && !item->alias()) {
            txt_sku.set_value(Value(item->sku));
            // Silent, since the user has typed nothing yet. It fills found_ and the description
            // and lets ok_rule enable both buttons.
            check_sku(false);
        } else {
            lbl_desc.set_caption("Associated stock code invalid?");
        }
    }
    app().set_focus(txt_sku);
    return true;
}

// Turns the typed text into an item. found_ and the flag are reset first, so an early return
// leaves no item chosen and both buttons off. With tell false the message boxes are left out, but
// the flag and the description still show the fault.
void sc_stock_associated_item::check_sku(bool tell) {
    found_.clear();
    flags_.set(txt_sku, false);
    lbl_desc.set_caption("");
    const std::string typed = text::upper(text::trim(text_of(txt_sku.value())));
    if (typed.empty()) {
        flags_.set(txt_sku, true);
        if (tell && !quiet())
            app().message_box(std::string("You must enter a valid stock code") + blanks5, "Input required",
                              Icon::Exclamation);
        return ok_rule();
    }
    const std::optional<StockCodeRecord> rec = sc_typed_item(app().book(session(), name()), typed);
    if (!rec) {
        flags_.set(txt_sku, true);
        lbl_desc.set_caption("Not found?");
        if (tell && !quiet())
            app().message_box(std::string("No stock item found with that code?") + blanks5, "Invalid input",
                              Icon::Exclamation);
        return ok_rule();
    }
    // The input is rewritten with the item's own code, so a typed alias or bar code does not stay
    // in the box. found_ keeps the internal code, which the links are stored by.
    txt_sku.set_value(Value(rec->sku));
    found_ = rec->scode;
    // Cutting to 34 characters and adding the 11 of the mark keeps an archived item's text within
    // 45.
    lbl_desc.set_caption(rec->archived() ? text::left(rec->desc, 34) + " [ARCHIVED]" : rec->desc);
    ok_rule();
}

void sc_stock_associated_item::check_qty(bool tell) {
    // Zero is wrong as well as a negative quantity, while a fraction such as 0.5 passes.
    const bool wrong = amount_of(txt_qty.value()) <= 0;
    flags_.set(txt_qty, wrong);
    if (wrong && tell && !quiet())
        app().message_box(std::string("Quantity must be larger than zero.") + blanks5, "Invalid input", Icon::Exclamation);
    ok_rule();
}

void sc_stock_associated_item::ok_rule() {
    const bool item = !found_.empty();
    cmd_ok.set_enabled(item && !flags_.any());
    // Remove does not look at flags_, so a wrong quantity blocks OK but not the removal of a
    // stored link.
    cmd_remove.set_enabled(item && recno_ > 0);
}

void sc_stock_associated_item::save() {
    // The quantity is checked once more without a message. The stock code is not looked up again:
    // found_ from its last check is what gets saved.
    check_qty(false);
    if (found_.empty() || flags_.any()) return;
    const frame::Book b = app().book(session(), name());
    const Decimal qty = amount_of(txt_qty.value());
    std::string refused;
    if (recno_ > 0) {
        // A stored link is changed by record number alone; only a new one needs top_. The two
        // calls return different result types, so their refusals are gathered in one text.
        if (const frame::Result<bool> r = sc_change_associated_link(b, recno_, found_, qty); !r) refused = r.reason();
    } else if (const frame::Result<int64_t> r = sc_add_link(b, associated_item, top_, found_, qty); !r) {
        refused = r.reason();
    }
    if (!refused.empty()) {
        app().message_box(refused, "Invalid input", Icon::Exclamation);
        return;
    }
    Release();
}

void sc_stock_associated_item::remove() {
    if (recno_ <= 0) return;
    if (app().message_box(std::string("Are you sure you want to remove this part association?") + blanks5, "Confirm",
                          Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    // This deletes the link the window was opened with, whatever stock code or quantity is in the
    // inputs by then.
    const frame::Result<bool> r = sc_remove_link(app().book(session(), name()), recno_);
    if (!r) {
        app().message_box(r.reason(), "Remove failed", Icon::Stop);
        return;
    }
    Release();
}

void sc_stock_associated_item::Unload() { frame::update_form_data(*this); }

void register_associated_item_window(forms::Registry& r) {
    r.add("sc_stock_associated_item", [] { return std::make_unique<sc_stock_associated_item>(); });
}

}  // namespace acc::stock
