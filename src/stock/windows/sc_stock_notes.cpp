// The stock item notes window and the stock take date window.
#include "stock/windows/sc_stock_notes.h"

#include "data/tables_sc.h"
#include "frame/procs/soft_locks.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

using company::Area;
using forms::Icon;
namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;

// Hands back the control it was given, so that a control can be created, positioned and bound to
// its reference member in one initialiser.
template <class T>
T& placed(T& c, int x, int y, int w, int h) {
    c.move(x, y, w, h);
    return c;
}

}  // namespace

// The two value labels are bound here without a position and get it from the move calls in the
// body.
sc_stock_notes::sc_stock_notes()
    : Window("sc_stock_notes"),
      lbl_sku((placed(add<forms::Label>("lbl_sku_caption", "Stock Code:"), 8, 10, 90, 20), add<forms::Label>("lbl_sku"))),
      lbl_desc((placed(add<forms::Label>("lbl_desc_caption", "Description:"), 8, 34, 90, 20),
                add<forms::Label>("lbl_desc"))),
      edt_notes(placed(add<forms::EditBox>("edt_notes"), 8, 60, 560, 280)),
      cmd_ok(placed(add<forms::Button>("cmd_ok", "OK"), 8, 350, 90, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 240, 350, 90, 26)),
      cmd_cancel(placed(add<forms::Button>("cmd_cancel", "Cancel"), 478, 350, 90, 26)) {
    uses_tables({"sc_sf", "sc_st"});
    set_caption("Stock Item Notes");
    set_width(576);
    set_height(384);
    lbl_sku.move(100, 10, 468, 20);
    lbl_desc.move(100, 34, 468, 20);
    cmd_cancel.set_cancel(true);
    cmd_ok.on_click = [this] { save(); };
    cmd_cancel.on_click = [this] { Release(); };
    cmd_help.on_click = [this] { app().open("app_help"); };
}

bool sc_stock_notes::Load() {
    frame::setup(*this, name(), caption());
    set_caption(app().company().app_sc + "  -  " + caption());
    return true;
}

// Shows the item from two tables: code, description and status from sc_sf, the notes from sc_st.
// Both records must exist, or Init fails with a message.
bool sc_stock_notes::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    scode_ = text::pad_left(text::trim(text_of(param(1))), 8);
    db::Cursor& sf = session().get("sc_sf");
    sf.set_order(sc_sf::by_code);
    if (!sf.seek_exact(scode_)) {
        app().message_box("Stock item not found?     ", "Lookup failed", Icon::Stop);
        return false;
    }
    lbl_sku.set_caption(sf.trimmed(sc_sf::sf_sku) + (sf.trimmed(sc_sf::sf_status) == "A" ? " [ARCHIVED]" : ""));
    lbl_desc.set_caption(sf.trimmed(sc_sf::sf_desc));
    // sc_st is selected and positioned on the item before record_lock is called, since that call
    // is handed only the context, neither table nor key.
    db::Cursor& st = session().select("sc_st");
    st.set_order(sc_st::by_code);
    if (!st.seek_exact(scode_)) {
        app().message_box("Stock item data record not found?     ", "Lookup failed", Icon::Stop);
        return false;
    }
    edt_notes.set_value(Value(st.text(sc_st::st_notes)));
    // The item's soft lock while the notes are open; read-only without it.
    if (app().rights().may_add(Area::stock)) {
        // On success the result is the lock's stamp, needed later to save and to unlock. On
        // failure the caption names the holder and stamp_ stays empty.
        if (frame::Result<std::string> r = frame::record_lock(ctx())) {
            stamp_ = *r;
        } else {
            set_caption(frame::soft_lock_caption(caption(), frame::soft_lock_holder(ctx()), true));
        }
    } else {
        set_caption(caption() + "  (VIEW ONLY)");
    }
    // An empty stamp_ is the one sign of read-only, for a user without the right and for a record
    // held elsewhere alike; save() and Unload() test the same field.
    edt_notes.set_read_only(stamp_.empty());
    return true;
}

// Without a stamp this just closes. With one it saves under that stamp, and closes only after
// success.
void sc_stock_notes::save() {
    if (stamp_.empty()) {
        Release();
        return;
    }
    for (;;) {
        const frame::Result<bool> r = sc_save_item_notes(app().book(session(), name()), scode_, text_of(edt_notes.value()), stamp_);
        if (r) break;
        // The lock case is told apart by its reason text. Any other failure leaves the window open
        // with the typed notes still in it.
        if (r.reason() != notes_locked) {
            app().message_box(r.reason(), "Can not save", Icon::Exclamation);
            return;
        }
        // Tried again once the user has read it, as long as another window holds the record.
        app().message_box(r.reason(), "Record locked", Icon::Exclamation);
    }
    Release();
}

// The lock is released here and not in save(), so that OK and Cancel, which both end in Release,
// share one path.
void sc_stock_notes::Unload() {
    if (!stamp_.empty()) {
        db::Cursor& st = session().select("sc_st");
        st.set_order(sc_st::by_code);
        // The record is looked up again because the cursor may have moved since Init, and
        // record_unlock is given no key. Clearing the stamp afterwards keeps the lock from being
        // released twice.
        if (st.seek_exact(scode_)) frame::record_unlock(ctx(), stamp_);
        stamp_.clear();
    }
    frame::update_form_data(*this);
}

// The name is a parameter because one class serves two registered window names; setup in Load
// receives the name in use.
sc_stock_details_stocktake_date::sc_stock_details_stocktake_date(std::string name)
    : Window(std::move(name)),
      lbl_item(placed(add<forms::Label>("lbl_item"), 8, 10, 330, 20)),
      txt_date((placed(add<forms::Label>("lbl_date", "Stock Take Date"), 8, 40, 120, 20),
                placed(add<forms::TextBox>("txt_date", Value(Date())), 130, 38, 100, 22))),
      cmd_ok(placed(add<forms::Button>("cmd_ok", "OK"), 8, 74, 90, 26)),
      cmd_cancel(placed(add<forms::Button>("cmd_cancel", "Cancel"), 248, 74, 90, 26)) {
    set_caption("Stock Take Date");
    set_width(346);
    set_height(108);
    cmd_cancel.set_cancel(true);
    cmd_ok.on_click = [this] { save(); };
    cmd_cancel.on_click = [this] { Release(); };
}

bool sc_stock_details_stocktake_date::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Unlike the notes window this one takes no soft lock. A user without the right still sees the
// item, with the date read-only and OK disabled.
bool sc_stock_details_stocktake_date::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    scode_ = text::pad_left(text::trim(text_of(param(1))), 8);
    caller_ = text_of(param(2));
    const std::optional<StockCodeRecord> rec = sc_item_code_record(app().book(session(), name()), scode_);
    if (!rec) {
        app().message_box(item_text::not_found, "Lookup failed", Icon::Stop);
        return false;
    }
    lbl_item.set_caption(rec->sku + "  " + rec->desc);
    // The preset is the program's own date, which the user may change before OK.
    txt_date.set_value(Value(app().program.date));
    const bool may = app().rights().may_add(Area::stock);
    txt_date.set_read_only(!may);
    cmd_ok.set_enabled(may);
    return true;
}

void sc_stock_details_stocktake_date::save() {
    const Value v = txt_date.value();
    // A value that is not of the date kind is passed on as an empty Date. If the engine call
    // refuses the date, its reason is shown and the window stays open.
    const Date d = v.kind() == Value::Kind::Date ? v.date() : Date();
    const frame::Result<bool> r = sc_set_stock_take_date(app().book(session(), name()), scode_, d);
    if (!r) {
        app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
        return;
    }
    // The calling window is refreshed by running its focus handler directly. If it has been
    // closed, find_form or the cast yields null and the step is skipped.
    if (auto* w = dynamic_cast<sc_stock_details*>(app().find_form(caller_))) w->GotFocus();
    Release();
}

void sc_stock_details_stocktake_date::Unload() { frame::update_form_data(*this); }

void register_stock_notes_windows(forms::Registry& r) {
    r.add("sc_stock_notes", [] { return std::make_unique<sc_stock_notes>(); });
    // The lambda copies the pointer n, which stays valid after the loop because it points to a
    // string literal.
    for (const char* n : {"sc_stock_details_stocktake_date", "sc_stock_record_count"})
        r.add(n, [n] { return std::make_unique<sc_stock_details_stocktake_date>(n); });
}

}  // namespace acc::stock
