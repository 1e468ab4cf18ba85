// The supersession and alternative windows.
#include "stock/windows/sc_stock_supersession.h"
#include "stock/windows/sc_placed.h"

#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "frame/session.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item.h"
#include "stock/sc_item_find.h"
#include "stock/sc_relations.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

using forms::Icon;

// The record a typed code leads to: a stock code (an alias as itself) or a bar code.
std::optional<StockCodeRecord> typed_record(const frame::Book& b, const std::string& typed) {
    // The exact stock code is tried first, so an alias comes back as its own record and not as the
    // item it points to. Only a code unknown there goes through the resolver, whose answer is
    // looked up again to get the full record.
    if (auto rec = sc_item_by_sku(b, typed)) return rec;
    const Resolution r = resolve_stock_code(b, typed);
    return r.sku.empty() ? std::nullopt : sc_item_by_sku(b, r.sku);
}

// Checks and saves both read the box through this, so " ab1 " is looked up and written as "AB1" in
// either place.
std::string typed(const forms::TextBox& box) { return text::upper(text::trim(text_of(box.value()))); }

// Keeps in `over` the button the mouse pointer rests on (the checks stay silent then).
void track_pointer(forms::Button& b, const forms::Control*& over) {
    // The handlers keep references to the button and to the caller's pointer, so `over` has to be
    // a member of the window that owns the button, not a local.
    b.on_mouse_enter = [&b, &over] { over = &b; };
    b.on_mouse_leave = [&over] { over = nullptr; };
}

}  // namespace

// Each member's initializer is a comma expression: it adds the captions that stand before the
// control, then the control itself, and the reference binds to the last one. Initializers run in
// the order the members are declared in the header, so moving a member there changes the order in
// which controls are made.
sc_stock_superceed::sc_stock_superceed()
    : Window("sc_stock_superceed"),
      lbl_sku((placed(add<forms::Label>("lbl_sku_caption", "Stock Code:"), 8, 10, 120, 20),
               placed(add<forms::Label>("lbl_sku"), 130, 10, 200, 20))),
      lbl_desc((placed(add<forms::Label>("lbl_desc_caption", "Description:"), 8, 32, 120, 20),
                placed(add<forms::Label>("lbl_desc"), 130, 32, 360, 20))),
      txt_sku((placed(add<forms::Label>("lbl_top_note", "(item to be superseded)"), 340, 10, 150, 20),
               placed(add<forms::Label>("lbl_new_sku", "New Stock Code"), 8, 68, 120, 20),
               placed(add<forms::TextBox>("txt_sku"), 130, 66, 180, 22))),
      txt_desc((placed(add<forms::Label>("lbl_new_desc", "New Description:"), 8, 94, 120, 20),
                placed(add<forms::TextBox>("txt_desc"), 130, 92, 360, 22))),
      cmd_ok((placed(add<forms::Label>("lbl_low_note", "(item to supersede top item)"), 316, 68, 174, 20),
              placed(add<forms::Label>("lbl_line", "(The top stock item will be superseded by the lower item, and all "
                                                   "data carried over to the new item.)"),
                     8, 122, 482, 34),
              placed(add<forms::Button>("cmd_ok", "OK"), 8, 162, 90, 26))),
      cmd_cancel(placed(add<forms::Button>("cmd_cancel", "Cancel"), 400, 162, 90, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 204, 162, 90, 26)) {
    uses_tables({"sc_sf", "sc_st", "ac_st"});
    set_caption("Supersede Stock Item");
    set_width(498);
    set_height(196);
    txt_sku.set_format("!");
    txt_sku.set_max_length(20);
    txt_desc.set_max_length(45);
    cmd_cancel.set_cancel(true);
    track_pointer(cmd_cancel, over_);
    // Returns true even for a refused code; the outcome shows in the flag and in whether OK is
    // enabled.
    txt_sku.on_valid = [this] {
        check_sku();
        return true;
    };
    // An empty description is only flagged. OK depends on the stock code alone, so the trimmed
    // text goes to the engine call as it stands.
    txt_desc.on_valid = [this] {
        flags_.set(txt_desc, text::trim(text_of(txt_desc.value())).empty());
        return true;
    };
    cmd_ok.on_click = [this] {
        const frame::Result<bool> r =
            sc_supersede_item(app().book(session(), name()), scode_, typed(txt_sku), text::trim(text_of(txt_desc.value())));
        // On a refusal the window stays open with its entries, so the user can correct them and
        // press OK again.
        if (!r) {
            app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
            return;
        }
        Release();
    };
    cmd_cancel.on_click = [this] { Release(); };
    cmd_help.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    frame::remember_entries(*this, txt_sku, 1, {}, [this] { return !flags_(txt_sku); });
}

bool sc_stock_superceed::Load() {
    // The setup gets the bare caption, so it must run before the company's prefix is put in front.
    // Help, opened later, passes the prefixed one.
    frame::setup(*this, name(), caption());
    set_caption(app().company().app_sc + "  -  " + caption());
    return true;
}

bool sc_stock_superceed::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // Internal codes are right-aligned in 8 characters: a parameter "42" becomes six blanks and
    // "42". Without the padding, the comparisons and lookups by code would miss.
    scode_ = text::pad_left(text::trim(text_of(param(1))), 8);
    const std::optional<StockCodeRecord> rec = sc_item_code_record(app().book(session(), name()), scode_);
    if (!rec) {
        app().message_box(supersede_text::item_missing, "Lookup failed", Icon::Exclamation);
        return false;
    }
    lbl_sku.set_caption(rec->sku);
    lbl_desc.set_caption(rec->desc);
    // The boxes start with the item's present code and description, ready for editing. The present
    // code is itself in use and would fail check_sku, so OK starts disabled until another code has
    // passed.
    txt_sku.set_value(Value(rec->sku));
    txt_desc.set_value(Value(rec->desc));
    cmd_ok.set_enabled(false);
    return true;
}

// Starts from the refused state and enables OK only on the last line, so each early return leaves
// OK disabled.
void sc_stock_superceed::check_sku() {
    cmd_ok.set_enabled(false);
    flags_.set(txt_sku, false);
    if (over_ == &cmd_cancel) return;  // leaving for Cancel
    const std::string sku = typed(txt_sku);
    if (sku.empty()) {
        flags_.set(txt_sku, true);
        app().message_box(supersede_text::empty_code, "Input required", Icon::Exclamation);
        return;
    }
    // An alias counts as taken too, because this lookup finds aliases as records of their own.
    if (sc_item_by_sku(app().book(session(), name()), sku)) {
        flags_.set(txt_sku, true);
        app().message_box(supersede_text::code_exists, "Invalid input", Icon::Exclamation);
        return;
    }
    cmd_ok.set_enabled(true);
}

void sc_stock_superceed::Unload() { frame::update_form_data(*this); }

// Shared frame of the two entry windows. The handlers call check_sku and save, which are pure
// virtual here; that works because they run only after construction, when the derived overrides
// are in place. txt_desc and lbl_found occupy the same spot (120, 92), so each derived constructor
// must hide one of them.
sc_stock_code_entry::sc_stock_code_entry(std::string name, const char* title, const char* note)
    : Window(std::move(name)),
      lbl_sku((placed(add<forms::Label>("lbl_sku_caption", "Stock Code:"), 8, 10, 110, 20),
               placed(add<forms::Label>("lbl_sku"), 120, 10, 240, 20))),
      lbl_desc((placed(add<forms::Label>("lbl_desc_caption", "Description:"), 8, 32, 110, 20),
                placed(add<forms::Label>("lbl_desc"), 120, 32, 370, 20))),
      lbl_note(placed(add<forms::Label>("lbl_note"), 366, 10, 124, 20)),
      txt_sku((placed(add<forms::Label>("lbl_code", "Stock Code"), 8, 68, 110, 20),
               placed(add<forms::TextBox>("txt_sku"), 120, 66, 180, 22))),
      cmd_find(placed(add<forms::Button>("cmd_find", "F"), 304, 66, 24, 22)),
      txt_desc((placed(add<forms::Label>("lbl_code_note", note), 334, 68, 156, 20),
                placed(add<forms::Label>("lbl_code_desc", "Description:"), 8, 94, 110, 20),
                placed(add<forms::TextBox>("txt_desc"), 120, 92, 370, 22))),
      lbl_found(placed(add<forms::Label>("lbl_found"), 120, 92, 370, 20)),
      cmd_ok(placed(add<forms::Button>("cmd_ok", "OK"), 8, 156, 90, 26)),
      cmd_cancel(placed(add<forms::Button>("cmd_cancel", "Cancel"), 400, 156, 90, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 204, 156, 90, 26)) {
    uses_tables({"sc_sf", "sc_st", "ac_st"});
    set_caption(title);
    set_width(498);
    set_height(190);
    txt_sku.set_format("!");
    txt_sku.set_max_length(20);
    txt_desc.set_max_length(45);
    cmd_cancel.set_cancel(true);
    // While the pointer rests on one of these three, leaving the code box calls check_sku with
    // `tell` false. OK is not tracked, so going there asks for the messages.
    for (forms::Button* b : {&cmd_find, &cmd_cancel, &cmd_help}) track_pointer(*b, over_);
    txt_sku.on_valid = [this] {
        check_sku(over_ == nullptr);
        return true;
    };
    cmd_find.on_click = [this] {
        const std::string chosen =
            text::trim(text_of(app().call("find_stock_item", {Value(typed(txt_sku)), Value(true)})));
        // Nothing picked: the typed code stays as it was and the user is put back in the box.
        if (chosen.empty()) {
            app().set_focus(txt_sku);
            return;
        }
        txt_sku.set_value(Value(chosen));
        // The check is called directly with `tell` true, since the pointer may still rest on the
        // find button, which would otherwise ask for silence.
        check_sku(true);
        app().set_focus(cmd_ok);
    };
    cmd_ok.on_click = [this] { save(); };
    cmd_cancel.on_click = [this] { Release(); };
    // The constructor's parameter `name` hides the method of that name, hence `this->`.
    cmd_help.on_click = [this] { app().open("app_help", {Value(this->name()), Value(caption())}); };
    frame::remember_entries(*this, txt_sku, 1, {}, [this] { return !flags_(txt_sku); });
}

bool sc_stock_code_entry::Load() {
    frame::setup(*this, name(), caption());
    set_caption(app().company().app_sc + "  -  " + caption());
    return true;
}

void sc_stock_code_entry::Unload() { frame::update_form_data(*this); }

sc_stock_supercession_add::sc_stock_supercession_add()
    : sc_stock_code_entry("sc_stock_supercession_add", "Add Supersession", "(item superseded by top item)"),
      chk_merge(placed(add<forms::CheckBox>("chk_merge", "Fully merge stock item details"), 120, 122, 300, 20)) {
    // Here the description is typed, so the label sharing its place is hidden.
    lbl_found.set_visible(false);
    txt_desc.on_valid = [this] {
        flags_.set(txt_desc, text::trim(text_of(txt_desc.value())).empty());
        return true;
    };
}

bool sc_stock_supercession_add::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // The caller is kept by name and not by pointer; save looks the window up when it needs it, as
    // it may have closed by then.
    caller_ = text_of(param(1));
    scode_ = text::pad_left(text::trim(text_of(param(2))), 8);
    // The box starts ticked only when the setting equals 1; the user can still change it for this
    // one supersession.
    chk_merge.set_value(Value(frame::read_setting(session().get("ac_st"), data::ac_st::sc_supersession_action) ==
                              Decimal(1)));
    const std::optional<StockCodeRecord> rec = sc_item_code_record(app().book(session(), name()), scode_);
    if (!rec) {
        app().message_box(supersede_text::item_missing, "Lookup failed", Icon::Stop);
        return false;
    }
    lbl_sku.set_caption(rec->sku);
    lbl_desc.set_caption(rec->desc);
    if (rec->alias()) lbl_note.set_caption("(already superseded)");
    cmd_ok.set_enabled(false);
    return true;
}

// An unknown code is acceptable here, since it simply becomes a new alias; OK stays enabled and
// the description is the user's own. A known code, or a bar code leading to one, is replaced by
// its record's stock code and description.
void sc_stock_supercession_add::check_sku(bool) {
    const std::string sku = typed(txt_sku);
    flags_.set(txt_sku, sku.empty());
    cmd_ok.set_enabled(!sku.empty());
    if (sku.empty()) return;
    const std::optional<StockCodeRecord> rec = typed_record(app().book(session(), name()), sku);
    if (!rec) return;  // a new old code
    txt_sku.set_value(Value(rec->sku));
    txt_desc.set_value(Value(rec->desc));
    // An alias holds its item's internal code in xcode, an item holds its own in scode. With item
    // 42 open, typing either its own code or one of its aliases therefore compares equal to scode_
    // and is refused.
    if ((rec->alias() ? rec->xcode : rec->scode) == scode_) {
        flags_.set(txt_sku, true);
        cmd_ok.set_enabled(false);
        app().message_box(supersede_text::itself, "Invalid input", Icon::Stop);
        return;
    }
    app().message_box(supersede_text::merge_warning, "Information", Icon::Information);
}

void sc_stock_supercession_add::save() {
    const frame::Book b = app().book(session(), name());
    const std::string sku = typed(txt_sku);
    // The code is looked up afresh, so the choice below rests on the data at the time of OK and
    // not at the time of the check.
    const std::optional<StockCodeRecord> rec = typed_record(b, sku);
    // Only a code that is an item in its own right counts as a merge; a new code or an existing
    // alias goes through without the busy window.
    const bool merging = rec && !rec->alias();
    // The cast gives null when no such window is found or it is of another type; the code then
    // carries on without a caller.
    auto* caller = dynamic_cast<sc_stock_details*>(app().find_form(caller_));
    // The caller's lock stamp is passed only if it is showing this very item, since it may have
    // moved on to another. Otherwise an empty stamp goes in.
    const bool shows_item = caller && caller->item_code() == scode_;
    if (merging) app().open("app_busy", {Value("Merging stock items...")});
    const frame::Result<bool> r = sc_add_supersession(b, scode_, sku, text::trim(text_of(txt_desc.value())),
                                                      chk_merge.checked(), shows_item ? caller->lock_stamp() : std::string());
    // Closed before the result is looked at, so a refusal's message does not appear with the busy
    // window still up.
    if (merging) app().release_form("app_busy");
    if (!r) {
        app().message_box(r.reason(), "Invalid input", Icon::Stop);
        return;
    }
    // The pointer was taken before the engine call, so the window is confirmed open before it is
    // used again.
    if (merging && shows_item && app().is_open(caller)) caller->load_data(scode_);
    Release();
}

sc_stock_alternative_add::sc_stock_alternative_add()
    : sc_stock_code_entry("sc_stock_alternative_add", "Add an Alternative Stock Item", "(alternative stock item)") {
    txt_desc.set_visible(false);
}

bool sc_stock_alternative_add::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    scode_ = text::pad_left(text::trim(text_of(param(1))), 8);
    // Any second value that is not null takes the close box away, leaving the window's own buttons
    // as the way out.
    if (param(2).kind() != Value::Kind::Null) set_close_box(false);
    const std::optional<StockCodeRecord> rec = sc_item_code_record(app().book(session(), name()), scode_);
    // An alias is refused along with a missing record: the link is stored between items, so it has
    // to start from a real one.
    if (!rec || rec->alias()) {
        app().message_box("Stock record not found?     ", "Lookup failed", Icon::Stop);
        return false;
    }
    lbl_sku.set_caption(rec->sku + (rec->archived() ? " [ARCHIVED]" : ""));
    lbl_desc.set_caption(rec->desc);
    cmd_ok.set_enabled(false);
    return true;
}

// Clears found_ and disables OK first, so a failed check can't leave an earlier item ready to be
// saved. found_ is set only when a real item has been reached.
void sc_stock_alternative_add::check_sku(bool tell) {
    found_.clear();
    lbl_found.set_caption("");
    flags_.set(txt_sku, false);
    cmd_ok.set_enabled(false);
    const std::string sku = typed(txt_sku);
    if (sku.empty()) {
        flags_.set(txt_sku, true);
        if (tell) app().message_box("You must enter a valid stock code     ", "Input required", Icon::Exclamation);
        return;
    }
    const frame::Book b = app().book(session(), name());
    std::optional<StockCodeRecord> rec = typed_record(b, sku);
    // An alias is followed to its item. If "OLD1" has xcode 57, the box changes to item 57's stock
    // code and found_ becomes 57's internal code. If that item is missing, the record is empty and
    // the code is reported as not found.
    if (rec && rec->alias()) rec = sc_item_code_record(b, rec->xcode);
    if (!rec) {
        flags_.set(txt_sku, true);
        lbl_found.set_caption("Not found?");
        if (tell) app().message_box("No stock item found with that code?     ", "Invalid input", Icon::Exclamation);
        return;
    }
    txt_sku.set_value(Value(rec->sku));
    found_ = rec->scode;
    lbl_found.set_caption(rec->desc);
    cmd_ok.set_enabled(true);
}

void sc_stock_alternative_add::save() {
    // Saves the item the last check settled on, not the text in the box; with none there is
    // nothing to link.
    if (found_.empty()) return;
    const frame::Result<int64_t> r = sc_add_link(app().book(session(), name()), alternative_item, scode_, found_, Decimal(0));
    if (!r) {
        app().message_box(r.reason(), "Invalid input", Icon::Stop);
        return;
    }
    Release();
}

void register_supersession_windows(forms::Registry& r) {
    // Each key repeats the name the window's constructor passes to its base, so both must change
    // together.
    r.add("sc_stock_superceed", [] { return std::make_unique<sc_stock_superceed>(); });
    r.add("sc_stock_supercession_add", [] { return std::make_unique<sc_stock_supercession_add>(); });
    r.add("sc_stock_alternative_add", [] { return std::make_unique<sc_stock_alternative_add>(); });
}

}  // namespace acc::stock
