// The window that merges another stock item into the item shown.
#include "stock/windows/sc_stock_merge.h"
#include "stock/windows/sc_placed.h"

#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item.h"
#include "stock/sc_item_find.h"
#include "stock/sc_relations.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

using company::Area;
using forms::Icon;

}  // namespace

// In the initialisers the comma operator creates and places the caption label first, then binds
// the member to the control on its right. The captions have no member of their own.
sc_stock_merge::sc_stock_merge()
    : Window("sc_stock_merge"),
      lbl_sku((placed(add<forms::Label>("lbl_sku_caption", "Stock Code:"), 8, 10, 110, 20),
               placed(add<forms::Label>("lbl_sku"), 120, 10, 300, 20))),
      lbl_desc((placed(add<forms::Label>("lbl_desc_caption", "Description:"), 8, 32, 110, 20),
                placed(add<forms::Label>("lbl_desc"), 120, 32, 340, 20))),
      txt_other((placed(add<forms::Label>("lbl_other", "Item to merge:"), 8, 66, 110, 20),
                 placed(add<forms::TextBox>("txt_other"), 120, 64, 180, 22))),
      cmd_find(placed(add<forms::Button>("cmd_find", "F"), 304, 64, 24, 22)),
      lbl_other_desc(placed(add<forms::Label>("lbl_other_desc"), 120, 90, 340, 20)),
      chk_merge(placed(add<forms::CheckBox>("chk_merge", "Merge stock item data"), 120, 116, 240, 20)),
      cmd_ok(placed(add<forms::Button>("cmd_ok", "OK"), 8, 150, 90, 26)),
      cmd_cancel(placed(add<forms::Button>("cmd_cancel", "Cancel"), 372, 150, 90, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 190, 150, 90, 26)) {
    uses_tables({"sc_sf", "sc_st", "ac_st"});
    set_caption("Merge Stock Items");
    set_width(470);
    set_height(186);
    txt_other.set_format("!");
    txt_other.set_max_length(20);
    cmd_cancel.set_cancel(true);
    cmd_ok.set_enabled(false);
    txt_other.set_help_text("The stock item to merge into the item above: it is deleted, its data moved to the item above.");
    // The handler returns true whatever check_other finds; a wrong code is held back by the OK
    // button, which a failed check leaves disabled.
    txt_other.on_valid = [this] {
        check_other(true);
        return true;
    };
    cmd_find.on_click = [this] {
        // The text typed so far is handed to the picker. An empty answer changes nothing, so an
        // item already typed and checked stays valid.
        const std::string chosen =
            text::trim(text_of(app().call("find_stock_item", {Value(text::trim(text_of(txt_other.value()))), Value(true)})));
        if (chosen.empty()) {
            app().set_focus(txt_other);
            return;
        }
        txt_other.set_value(Value(chosen));
        if (check_other(true)) app().set_focus(cmd_ok);
    };
    cmd_ok.on_click = [this] { merge(); };
    cmd_cancel.on_click = [this] { Release(); };
    cmd_help.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool sc_stock_merge::Load() {
    frame::setup(*this, name(), caption());
    set_caption(app().company().app_sc + "  -  " + caption());
    return true;
}

// Fills the window from the item's code record. Both a missing record and an alias are refused, as
// the item that takes over the data must be a stock item itself.
bool sc_stock_merge::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // Codes are compared and looked up right-aligned in eight characters, so "123" becomes five
    // spaces and "123".
    scode_ = text::pad_left(text::trim(text_of(param(1))), 8);
    caller_ = text_of(param(2));
    const std::optional<StockCodeRecord> rec = sc_item_code_record(app().book(session(), name()), scode_);
    if (!rec || rec->alias()) {
        app().message_box("Stock item not found?     ", "Lookup failed", Icon::Stop);
        return false;
    }
    sku_ = rec->sku;
    lbl_sku.set_caption(rec->sku + (rec->archived() ? " [ARCHIVED]" : ""));
    lbl_desc.set_caption(rec->desc);
    // Ticked only when the setting equals 1; any other value leaves the box clear.
    chk_merge.set_value(Value(frame::read_setting(session().get("ac_st"), data::ac_st::sc_supersession_action) ==
                              Decimal(1)));
    may_ = app().rights().may_add(Area::stock);
    if (!may_) set_caption(caption() + "  (VIEW ONLY)");
    txt_other.set_read_only(!may_);
    cmd_find.set_enabled(may_);
    // The field stays flagged until check_other accepts an item.
    flags_.set(txt_other, true);
    return true;
}

// Resolves the typed text to a stock item and keeps its internal code in other_. The result is
// cleared first, so each early return leaves other_ empty, OK disabled and the field flagged.
bool sc_stock_merge::check_other(bool tell) {
    other_.clear();
    lbl_other_desc.set_caption("");
    cmd_ok.set_enabled(false);
    const std::string typed = text::upper(text::trim(text_of(txt_other.value())));
    flags_.set(txt_other, true);
    if (typed.empty()) return false;
    const frame::Book b = app().book(session(), name());
    const Resolution r = resolve_stock_code(b, typed);
    std::optional<StockCodeRecord> found = r.sku.empty() ? std::nullopt : sc_item_by_sku(b, r.sku);
    // An alias is followed one step, to the record its xcode names, so that the item behind it is
    // merged and not the alias.
    if (found && found->alias()) found = sc_item_code_record(b, found->xcode);
    if (!found) {
        lbl_other_desc.set_caption("Not found?");
        if (tell) app().message_box("No stock item found with that code?     ", "Invalid input", Icon::Exclamation);
        return false;
    }
    // The field now shows the item's own stock code in place of the alias or bar code typed;
    // merge() reads it back for its question.
    txt_other.set_value(Value(found->sku));
    // Compared by internal code after aliases are followed, so an alias of the shown item is
    // refused as well.
    if (found->scode == scode_) {
        if (tell) app().message_box(merge_text::itself, "Invalid input", Icon::Stop);
        return false;
    }
    other_ = found->scode;
    lbl_other_desc.set_caption(found->desc);
    flags_.set(txt_other, false);
    cmd_ok.set_enabled(may_);
    return true;
}

// Runs the check again before asking, so the question and the engine call both use the item now in
// the field.
void sc_stock_merge::merge() {
    if (!may_ || !check_other(true)) return;
    const std::string other_sku = text::trim(text_of(txt_other.value()));
    if (app().message_box("Merge stock item " + other_sku + " into stock item " + sku_ + "?  " + other_sku +
                              " will be deleted, and all its data, including its stock movements, moved to " + sku_ +
                              ".     ",
                          "Confirm", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    // The cast gives null when the calling window is gone or of another type. Its lock stamp is
    // passed on only if it still shows this item; otherwise the stamp is empty.
    auto* caller = dynamic_cast<sc_stock_details*>(app().find_form(caller_));
    const std::string stamp = caller && caller->item_code() == scode_ ? caller->lock_stamp() : std::string();
    app().open("app_busy", {Value("Merging stock items...")});
    const frame::Result<bool> r =
        sc_join_items(app().book(session(), name()), scode_, other_, chk_merge.checked(), true, stamp);
    // Closed before the result is looked at, so that the busy window is gone on success and before
    // a failure message.
    app().release_form("app_busy");
    if (!r) {
        app().message_box(r.reason(), "Can not merge", Icon::Stop);
        return;
    }
    // The pointer was taken before the merge, so is_open is asked before it is used again. A
    // caller that has moved on to another item is left alone.
    if (caller && app().is_open(caller) && caller->item_code() == scode_) caller->load_data(scode_);
    Release();
}

void sc_stock_merge::Unload() { frame::update_form_data(*this); }

void register_stock_merge_window(forms::Registry& r) {
    r.add("sc_stock_merge", [] { return std::make_unique<sc_stock_merge>(); });
}

}  // namespace acc::stock
