// The window that adds a component to a kit.
#include "stock/windows/sc_stock_kit_add_item.h"
#include "stock/windows/sc_placed.h"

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

// The description is cut to 34 characters to leave room for the 11 of " [ARCHIVED]", so a marked
// text is never longer than 45. An item that is not archived keeps its description at full length.
std::string archived_desc(const StockCodeRecord& r) {
    return r.archived() ? text::left(r.desc, 34) + " [ARCHIVED]" : r.desc;
}

}  // namespace

// Where a member's initialiser is a comma list, the caption labels before the last entry are only
// created and placed, and the reference binds to the last one, the control itself.
sc_stock_kit_add_item::sc_stock_kit_add_item()
    : Window("sc_stock_kit_add_item"),
      lbl_kit_sku((placed(add<forms::Label>("lbl_kit_heading", "Kit Item"), 8, 6, 200, 20),
                   placed(add<forms::Label>("lbl_kit_sku_caption", "Stock code of kit:"), 8, 28, 130, 20),
                   placed(add<forms::Label>("lbl_kit_sku"), 140, 28, 340, 20))),
      lbl_kit_desc((placed(add<forms::Label>("lbl_kit_desc_caption", "Description:"), 8, 50, 130, 20),
                    placed(add<forms::Label>("lbl_kit_desc"), 140, 50, 340, 20))),
      txt_sku((placed(add<forms::Label>("lbl_sku_caption", "Stock Code"), 8, 86, 130, 20),
               placed(add<forms::TextBox>("txt_sku"), 140, 84, 180, 22))),
      cmd_find(placed(add<forms::Button>("cmd_find", "F"), 324, 84, 24, 22)),
      lbl_required(placed(add<forms::Label>("lbl_required"), 354, 86, 126, 20)),
      lbl_desc((placed(add<forms::Label>("lbl_desc_caption", "Description:"), 8, 112, 130, 20),
                placed(add<forms::Label>("lbl_desc"), 140, 112, 340, 20))),
      txt_qty((placed(add<forms::Label>("lbl_qty_caption", "Quantity"), 8, 140, 130, 20),
               placed(add<forms::TextBox>("txt_qty", Value(Decimal(1))), 140, 138, 110, 22))),
      cmd_ok((placed(add<forms::Label>("lbl_qty_note", "(number of these items needed to make up one kit item)"), 8, 164,
                     472, 20),
              placed(add<forms::Button>("cmd_ok", "OK"), 8, 192, 90, 26))),
      cmd_cancel(placed(add<forms::Button>("cmd_cancel", "Cancel"), 390, 192, 90, 26)) {
    uses_tables({"sc_sf", "sc_st", "sc_xr", "ac_st"});
    set_caption("Add Stock Item to Kit");
    set_width(488);
    set_height(226);
    txt_sku.set_format("!");
    txt_sku.set_max_length(20);
    cmd_cancel.set_cancel(true);
    // The handler returns true even for a wrong code. What holds the entry back is the flag and
    // the disabled OK button that check_sku leaves behind.
    txt_sku.on_valid = [this] {
        check_sku(true);
        return true;
    };
    txt_qty.on_valid = [this] {
        check_qty(true);
        return true;
    };
    // What is already typed is passed on as the starting text. An empty answer leaves both the box
    // and found_ as they were; a picked code goes through check_sku like a typed one, so found_ is
    // set by the same path.
    cmd_find.on_click = [this] {
        const std::string chosen = text::trim(text_of(
            app().call("find_stock_item", {Value(text::upper(text::trim(text_of(txt_sku.value())))), Value(true)})));
        if (chosen.empty()) return;
        txt_sku.set_value(Value(chosen));
        check_sku(true);
        app().set_focus(txt_qty);
    };
    // The link is made from kit_ and found_, the internal codes already looked up, and not from
    // the text in the box. A refusal shows its reason and keeps the window open with the entries
    // intact.
    cmd_ok.on_click = [this] {
        const frame::Result<int64_t> r =
            sc_add_link(app().book(session(), name()), kit_component, kit_, found_, amount_of(txt_qty.value()));
        if (!r) {
            app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
            return;
        }
        Release();
    };
    cmd_cancel.on_click = [this] { Release(); };
    frame::remember_entries(*this, txt_sku, 1, {}, [this] { return !found_.empty(); });
}

bool sc_stock_kit_add_item::Load() {
    frame::setup(*this, name(), caption());
    set_caption(app().company().app_sc + "  -  " + caption());
    return true;
}

bool sc_stock_kit_add_item::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // Internal codes are compared at a fixed width of 8, so a parameter of "42" gets six
    // characters of padding in front before the lookup.
    kit_ = text::pad_left(text::trim(text_of(param(1))), 8);
    const std::optional<StockCodeRecord> rec = sc_item_code_record(app().book(session(), name()), kit_);
    // An alias is refused as a kit, while an archived item is accepted and only marked in its
    // caption.
    if (!rec || rec->alias()) {
        app().message_box("Could not locate kit?     ", "Lookup failed", Icon::Stop);
        return false;
    }
    lbl_kit_sku.set_caption(rec->sku + (rec->archived() ? " [ARCHIVED]" : ""));
    lbl_kit_desc.set_caption(rec->desc);
    // No component is known yet, so OK starts disabled and ok_rule enables it after a successful
    // check.
    cmd_ok.set_enabled(false);
    return true;
}

// Everything from the previous check is cleared first, so each early return leaves found_ empty
// and OK disabled. An empty box shows "Required!" but raises no flag; the empty found_ alone
// blocks OK. With tell false the result is shown in the window without a message box.
void sc_stock_kit_add_item::check_sku(bool tell) {
    found_.clear();
    lbl_desc.set_caption("");
    lbl_required.set_caption("");
    flags_.set(txt_sku, false);
    const std::string typed = text::upper(text::trim(text_of(txt_sku.value())));
    if (typed.empty()) {
        lbl_required.set_caption("Required!");
        return ok_rule();
    }
    const std::optional<StockCodeRecord> rec = sc_typed_item(app().book(session(), name()), typed);
    if (!rec) {
        flags_.set(txt_sku, true);
        lbl_required.set_caption("Stock code not found?");
        if (tell) app().message_box("Stock code not found?     ", "Invalid input", Icon::Exclamation);
        return ok_rule();
    }
    // The box is rewritten with the stock code of the item found, so a bar code or alias is
    // replaced by the code that will be linked.
    txt_sku.set_value(Value(rec->sku));
    found_ = rec->scode;
    lbl_desc.set_caption(archived_desc(*rec));
    ok_rule();
}

// Zero and negative quantities are both wrong; 0.5 passes.
void sc_stock_kit_add_item::check_qty(bool tell) {
    const bool wrong = amount_of(txt_qty.value()) <= 0;
    flags_.set(txt_qty, wrong);
    if (wrong && tell) app().message_box(link_text::quantity, "Invalid input", Icon::Exclamation);
    ok_rule();
}

// Both tests are needed: an empty code raises no flag, and a bad quantity leaves found_ filled.
void sc_stock_kit_add_item::ok_rule() { cmd_ok.set_enabled(!found_.empty() && !flags_.any()); }

void sc_stock_kit_add_item::Unload() { frame::update_form_data(*this); }

void register_kit_add_window(forms::Registry& r) {
    r.add("sc_stock_kit_add_item", [] { return std::make_unique<sc_stock_kit_add_item>(); });
}

}  // namespace acc::stock
