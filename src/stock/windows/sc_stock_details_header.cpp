// The stock item window's header: the check of the stock code field and the record
// buttons New, Find, Locate Using Bar Code, Next, Prev, Save, Clear, OK, Clone Item and
// More. The rules (what a typed code means, how Find resolves it) are the engine's
// (stock/sc_item_find.h); this file wires them to the window's data methods.
#include <memory>

#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "frame/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "stock/sc_item_find.h"
#include "stock/windows/sc_stock_details.h"
#include "stock/windows/sc_stock_details_pages.h"

namespace acc::stock {

namespace {

using forms::Icon;

constexpr const char* ask_new = "Save this new stock item?";
constexpr const char* ask_changes = "Save any changes made to this stock item?";

// What the header remembers between events: where the pointer rests (the control the
// user is leaving the code field towards), whether the field is left by Tab or Enter,
// and whether Find may move the focus.
struct HeaderState {
    Leaving pointer = Leaving::elsewhere;
    bool by_key = false;
    bool set_focus_ok = true;
};

std::string typed_code(const sc_stock_details& w) { return text::upper(text::trim(text_of(w.Text1.value()))); }

HeaderMode mode_of(const sc_stock_details& w) {
    return w.inserting() ? HeaderMode::new_item : w.amending() ? HeaderMode::existing : HeaderMode::empty;
}

// Before the window leaves the item or new item on display: its changes are stored
// without asking while Save is enabled; changes that can not be stored are dropped only
// when the user says so. False: the window stays (a refused save, or the user's No).
bool leave_item(sc_stock_details& w) {
    if ((w.inserting() || w.amending()) && w.editable()) {
        if (w.cmd_save.enabled()) {
            if (!w.save_data()) return false;
        } else if (!w.may_leave("")) {
            return false;
        }
    }
    w.release_lock();
    return true;
}

// Loads the item of a stock code (an alias shows the item that supersedes it); false,
// with the window cleared, when the code is no longer there.
bool load_sku(sc_stock_details& w, const std::string& sku) {
    const std::optional<StockCodeRecord> rec = sc_item_by_sku(w.book(), sku);
    if (!rec) {
        w.app().message_box("Could not locate stock item record?", "Lookup failed", Icon::Stop);
        w.clear();
        return false;
    }
    w.Text1.set_value(Value(rec->sku));
    return w.load_data(rec->scode);
}

// The item on display again after a Find or a step that chose nothing: loaded afresh,
// which takes its edit lock again (read-only when another window holds it now).
void back_to(sc_stock_details& w, const std::string& scode, const std::string& banner) {
    if (scode.empty() || !w.load_data(scode)) return;
    if (!banner.empty()) w.set_banner(banner);
}

void find(sc_stock_details& w, HeaderState& st) {
    const bool had_item = w.amending();
    const std::string own_scode = w.item_code(), own_sku = text::upper(text::trim(w.loaded().form.sku));
    const std::string banner = w.lbl_banner.caption();
    const std::string code = typed_code(w);
    if (had_item && !leave_item(w)) return;  // the window stays on the item, edits kept
    std::string chosen;
    if (had_item && code == own_sku) {
        chosen = text::trim(text_of(w.app().call("find_stock_item", {Value(code), Value(true)})));
    } else {
        const Resolution r = resolve_stock_code(w.book(), code);
        chosen = r.picker ? text::trim(text_of(w.app().call("find_stock_item", {Value(r.start), Value(true)}))) : r.sku;
    }
    if (!chosen.empty()) {
        if (load_sku(w, chosen) && st.set_focus_ok) w.app().set_focus(w.txt_desc);
        return;
    }
    if (had_item) {
        back_to(w, own_scode, banner);
        w.cmd_change_code.set_enabled(false);
    }
    if (st.set_focus_ok) w.app().set_focus(w.Text1);
}

// Runs Find for a code typed into the field, without moving the focus afterwards.
void find_typed(sc_stock_details& w, HeaderState& st) {
    st.set_focus_ok = false;
    find(w, st);
    st.set_focus_ok = true;
}

// The stock code check, `leaving` the way the user leaves the field. False: the focus
// stays in the field.
bool check_code(sc_stock_details& w, HeaderState& st, Leaving leaving) {
    const StockCodeCheck r = check_stock_code(w.book(), mode_of(w), typed_code(w), w.loaded().form.sku, leaving);
    if (r.disable_save) w.cmd_save.set_enabled(false);
    switch (r.answer) {
        case CodeAnswer::ignore:
        case CodeAnswer::accept:
            return true;
        case CodeAnswer::refuse:
            if (!r.message.empty()) w.app().message_box(r.message, code_exists_title, Icon::Stop);
            return false;
        case CodeAnswer::accept_new:
            w.clearreadonly();
            w.cmd_ok.set_enabled(true);
            w.check_ok();
            return true;
        case CodeAnswer::find:
            find_typed(w, st);
            return true;
    }
    return true;
}

// New: the item on display saved (or its lock released), then the new item's presets
// with every input read-only until a unique code is typed.
void start_new(sc_stock_details& w) {
    if (!w.may_change() || !leave_item(w)) return;
    w.start_new();
    w.setreadonly();
    for (forms::Button* b : {w.selling.find_tax, w.selling.find_sdcode, w.selling.find_sacode, w.purchasing.find_pdcode,
                             w.purchasing.find_pacode})
        b->set_enabled(true);
    for (forms::Button* b : {&w.cmd_barcode_find, &w.cmd_find, &w.cmd_new, &w.cmd_ok, &w.cmd_next, &w.cmd_prev,
                             &w.cmd_save, &w.cmd_clone})
        b->set_enabled(false);
    w.cmd_more.set_enabled(true);
    w.cmd_clear.set_enabled(true);
    w.over_button = true;
    run_details_code_checks(w);
    w.over_button = false;
    const StockItemDefaults& d = w.defaults();
    w.set_mandatory(w.txt_desc, d.mandatory_desc);
    w.set_mandatory(w.txt_cncode, d.mandatory_cncode);
    w.set_mandatory(*w.selling.retail, d.mandatory_retail);
    w.set_help_line("Enter details of the new stock item, starting with the stock code, which must be unique.");
    w.app().set_focus(w.Text1);
}

void start_clone(sc_stock_details& w) {
    const std::string answer = text::trim(text_of(w.app().call("sc_stock_details_clone")));
    if (answer.size() < 4) return;
    StockClone c;
    c.scode = w.item_code();
    c.sku = text::trim(w.loaded().form.sku);
    c.suppliers = answer[0] == 'Y', c.associated = answer[1] == 'Y';
    c.alternatives = answer[2] == 'Y', c.special_prices = answer[3] == 'Y';
    w.begin_clone(c);
    for (forms::Label* l : w.lbl_qty) l->set_caption("");
    for (forms::Label* l : w.lbl_cost) l->set_caption("");
    for (forms::Button* b : {&w.cmd_archive, &w.cmd_clone, &w.cmd_merge, &w.cmd_edit_barcode, &w.cmd_adjust, &w.cmd_new,
                             &w.cmd_delete, &w.cmd_save, &w.cmd_change_code})
        b->set_enabled(false);
    for (forms::Button* b : {&w.cmd_find, &w.cmd_barcode_find, &w.cmd_next, &w.cmd_prev, &w.cmd_clear, &w.cmd_ok,
                             &w.cmd_more})
        b->set_enabled(true);
    w.set_banner("Cloning stock item " + typed_code(w));
    w.set_help_line("Edit details of the new stock item, starting with the stock code, which must be unique.");
    w.pageframe_enabled(false);
    w.app().activate_page(w.pgf, w.pg_details.name());
    w.app().set_focus(w.Text1);
}

void step(sc_stock_details& w, int direction) {
    if (w.recno() < 1 || (!w.amending() && !w.clone)) return;
    const std::string banner = w.lbl_banner.caption();
    if (!leave_item(w)) return;
    // From the item shown once it is stored (a clone saved here is that item).
    const int64_t from = w.recno();
    const std::string own_scode = w.item_code();
    w.set_banner("");
    if (const std::optional<StockCodeRecord> rec = sc_item_neighbour(w.book(), from, direction)) {
        w.Text1.set_value(Value(rec->sku));
        w.load_data(rec->scode);
        return;
    }
    // At either end the same item stays on display, with its notice and edit lock.
    if (!w.inserting()) back_to(w, own_scode, banner);
}

void more(sc_stock_details& w) {
    std::array<std::string, 5> lines = {text_of(w.txt_desc.value()), text_of(w.txt_extra.value()), w.extra_lines[0],
                                        w.extra_lines[1], w.extra_lines[2]};
    std::vector<Value> params;
    for (const std::string& l : lines) params.emplace_back(text::pad_right(l.substr(0, std::min<size_t>(l.size(), 45)), 45));
    const std::optional<std::array<std::string, 5>> back =
        split_description_lines(text_of(w.app().call("sc_stock_details_extra_desc", std::move(params))));
    if (!back) return;
    w.txt_desc.set_value(Value((*back)[0]));
    w.txt_extra.set_value(Value((*back)[1]));
    w.extra_lines = {(*back)[2], (*back)[3], (*back)[4]};
    w.check_ok();
}

void tell(sc_stock_details& w, const InputCheck& r) {
    if (r.message && !w.over_button) w.app().message_box(r.message->text, r.message->title, Icon::Exclamation);
}

// The explanations of the header inputs in the help line.
void explain_fields(sc_stock_details& w) {
    w.txt_control.set_help_text(
        "Answer 'Y' to get the system to maintain stock levels, if the stock item is just for price/details lookup, "
        "answer 'N'.");
    w.cbo_type.set_help_text("A stock item may be 'service' (ie. not a physical item) or 'goods'.");
    for (forms::TextBox* b : {&w.txt_bin1, &w.txt_bin2, &w.txt_bin3})
        b->set_help_text(
            "Optional.   Location of some or all of these stock items.  You can type in anything, up to a maximum of 10 "
            "characters.");
    w.txt_qty_unt.set_help_text(
        "Optional.   The type of unit used to measure the stock item.  You can type in anything you like up to a maximum "
        "of 8 characters.");
    sc_stock_details* win = &w;
    for (forms::Control* c : std::initializer_list<forms::Control*>{&w.txt_cncode, &w.lbl_cncode})
        c->on_mouse_enter = [win] {
            const bool india = text::upper(text::trim(win->app().company().app_iso3166_3)) == "IND";
            win->set_help_line(india ? "Mandatory.   This is the code used to classify this stock item (HSN) or  service "
                                       "(SAC)."
                                     : "Optional.   This is the code used for movements of this item on EC Intrastat "
                                       "reports. Probably only of use if you are operating within the European Union.");
        };
}

// The checks of the other header inputs (editable only); check_ok decides on Save.
void wire_fields(sc_stock_details& w) {
    sc_stock_details* win = &w;
    explain_fields(w);
    // A read-only header input reached by Tab or a click passes the focus back to the code.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &w.txt_desc, &w.txt_extra, &w.txt_bin1, &w.txt_bin2, &w.txt_bin3, &w.cbo_type, &w.txt_qty_unt,
             &w.txt_control, &w.txt_kit, &w.txt_weight, &w.txt_solvent, &w.txt_cncode})
        c->on_got_focus = [win, c] {
            if (c->read_only() && win->Text1.enabled())
                win->app().set_focus(win->Text1);
            else if (!c->help_text().empty())
                win->set_help_line(c->help_text());
        };
    w.cbo_type.on_valid = [win] {
        forms::ComboBox& c = win->cbo_type;
        if (c.read_only()) return true;
        const InputCheck r = check_header_number(HeaderInput::item_type, Decimal(c.list_index()));
        win->set_mandatory(c, !r.valid);
        tell(*win, r);
        if (r.valid && win->inserting()) {
            // A new item takes the default tax code of its type, unless that default is blank.
            const std::string tax = frame::read_setting(win->book(), data::ac_st::sc_default_tax_codes);
            const std::string code = text::trim(text::substr(tax, c.list_index() == 2 ? 2 : 0, 2));
            if (!code.empty()) {
                win->selling.taxcode->set_value(Value(code));
                check_details_tax(*win);
            }
        }
        win->check_ok();
        return true;
    };
    const std::pair<forms::TextBox*, HeaderInput> flags[] = {{&w.txt_control, HeaderInput::control},
                                                             {&w.txt_kit, HeaderInput::kit}};
    for (auto [b, input] : flags)
        b->on_valid = [win, b, input] {
            if (b->read_only()) return true;
            const InputCheck r = check_header_flag(input, text_of(b->value()));
            win->set_mandatory(*b, !r.valid);
            tell(*win, r);
            win->check_ok();
            return true;
        };
    const std::pair<forms::TextBox*, HeaderInput> numbers[] = {{&w.txt_weight, HeaderInput::weight},
                                                               {&w.txt_solvent, HeaderInput::solvent}};
    for (auto [b, input] : numbers)
        b->on_valid = [win, b, input] {
            if (b->read_only()) return true;
            const InputCheck r = check_header_number(input, amount_of(b->value()));
            win->set_mandatory(*b, !r.valid);
            tell(*win, r);
            win->check_ok();
            return true;
        };
    // A mandatory description or commodity code shows the colour while it is empty.
    const std::pair<forms::TextBox*, bool StockItemDefaults::*> marked[] = {
        {&w.txt_desc, &StockItemDefaults::mandatory_desc}, {&w.txt_cncode, &StockItemDefaults::mandatory_cncode}};
    for (auto [b, flag] : marked)
        b->on_interactive_change = [win, b, flag] {
            if (b->read_only()) return;
            win->set_mandatory(*b, win->defaults().*flag && text::trim(text_of(b->value())).empty());
            win->check_ok();
        };
}

}  // namespace

void sc_stock_details::begin_clone(const StockClone& c) {
    release_lock();
    clone = c;
    insert_ = true;
    amend_ = false;
    set_banner("");
    set_function_buttons(*this);
}

void wire_header(sc_stock_details& w) {
    auto st = std::make_shared<HeaderState>();
    sc_stock_details* win = &w;
    wire_fields(w);

    // Where the pointer rests tells which button the user leaves the code field towards;
    // over Clear, Help and Delete the field checks show no messages.
    const std::pair<forms::Button*, Leaving> targets[] = {{&w.cmd_clear, Leaving::clear},
                                                          {&w.cmd_ok, Leaving::ok},
                                                          {&w.cmd_help, Leaving::help},
                                                          {&w.cmd_new, Leaving::new_item},
                                                          {&w.cmd_change_code, Leaving::chge},
                                                          {&w.cmd_delete, Leaving::elsewhere}};
    for (auto [b, leaving] : targets) {
        const bool quiet = b == &w.cmd_clear || b == &w.cmd_help || b == &w.cmd_delete;
        b->on_mouse_enter = [win, st, leaving, quiet] {
            st->pointer = leaving;
            if (quiet) win->over_button = true;
        };
        b->on_mouse_leave = [win, st, quiet] {
            st->pointer = Leaving::elsewhere;
            if (quiet) win->over_button = false;
        };
    }
    w.Text1.on_key_press = [st](int key, int) {
        st->by_key = key == forms::key::tab || key == forms::key::enter;
        return false;
    };
    w.Text1.on_valid = [win, st] {
        const Leaving leaving = st->by_key ? Leaving::tab_or_enter : st->pointer;
        st->by_key = false;
        if (win->lost_focus()) return true;
        return check_code(*win, *st, leaving);
    };
    w.Text1.on_interactive_change = [win] {
        win->cmd_change_code.set_enabled(win->amending() && win->may_change() &&
                                         typed_code(*win) != text::upper(text::trim(win->loaded().form.sku)));
    };
    w.Text1.on_mouse_enter = [win] {
        win->set_help_line(win->inserting() ? "Enter a unique stock code for the new item, then press the Enter or Tab key "
                                              "on your keyboard."
                           : win->amending() ? "If you want to change the stock code for this item, enter the new code "
                                               "then click the 'Chge' button."
                                             : "Enter a stock code then press the Enter or Tab key on your keyboard, or "
                                               "click on the 'Find' button to search for the item.");
    };

    w.cmd_find.on_click = [win, st] { find(*win, *st); };
    w.cmd_barcode_find.on_click = [win, st] {
        const std::string sku = text::trim(text_of(win->app().call("sc_stock_barcode_locate")));
        if (sku.empty()) return;
        win->Text1.set_value(Value(sku));
        check_code(*win, *st, Leaving::tab_or_enter);
    };
    w.cmd_new.on_click = [win] { start_new(*win); };
    w.cmd_save.on_click = [win] { win->save_data(true); };
    w.cmd_clear.on_click = [win] {
        if (!win->may_leave(win->inserting() ? ask_new : ask_changes)) return;
        win->release_lock();
        win->clear();
        win->pgf.set_active_page(win->pgf.page_index(win->pg_details.name()));
        win->app().set_focus(win->Text1);
    };
    w.cmd_ok.on_click = [win] {
        if (win->may_change() && (win->inserting() || win->amending()) && win->editable() && win->cmd_save.enabled()) {
            // A new item is stored when the user says so; changes to a stored one without asking.
            const bool store = !win->inserting() || win->app().message_box(ask_new, "Confirm", Icon::Question,
                                                                           forms::Buttons::YesNo) == forms::Answer::Yes;
            if (store && !win->save_data()) return;
        } else if (!win->may_leave("")) {
            return;
        }
        win->release_lock();
        win->Release();
    };
    w.cmd_clone.on_click = [win] {
        if (win->amending() && win->may_change()) start_clone(*win);
    };
    w.cmd_next.on_click = [win] { step(*win, 1); };
    w.cmd_prev.on_click = [win] { step(*win, -1); };
    w.cmd_more.on_click = [win] { more(*win); };
}

}  // namespace acc::stock
