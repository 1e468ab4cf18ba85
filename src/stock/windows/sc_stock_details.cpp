// The stock item window: its frame, opening and closing, modes and keys.
#include "stock/windows/sc_stock_details.h"

#include <cctype>

#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "frame/procs/settings.h"
#include "frame/procs/soft_locks.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

using company::Area;
using forms::Icon;

// Shown in the title bar twice over: as it stands from the constructor, then by Init() with the
// company's prefix in front and, for a user who may not change stock, the view-only suffix behind.
constexpr const char* title = "Stock Item Details";
// QueryUnload() picks between this question and the next by insert_: a new item or clone gets this
// one, a stored item the other.
constexpr const char* ask_new = "Save this new stock item?    ";
constexpr const char* ask_changes = "Save any changes to this stock item?    ";
// Asked in place of the save questions when the Save button is disabled, as saving can not be
// offered then.
constexpr const char* ask_discard = "The changes made to this stock item can not be saved as they are.  Discard them?";
constexpr const char* not_found_alias =
    "Next stock item code is a supercession.  But the stock item that superceeds it does not exist?  It could be its "
    "been deleted, or it could be a problem with the index file.  Try reindex in the setup menu.";
// Row captions in the order of lbl_qty and lbl_cost: place() walks the three with one index, so a
// row added or moved here must be changed in those arrays and their loops too.
constexpr const char* figure_rows[] = {"In Stock Now", "Reserved", "Sales Orders", "Purch Orders", "Stock Balance"};

// A caption and its input, placed: the caption at (x, y), the input after it.
template <class Parent>
forms::TextBox& box(Parent& parent, const char* caption, const std::string& name, int width, int x, int y, int caption_w,
                    int box_w) {
    // The caption's name is the input's with its first four characters replaced, so "txt_desc"
    // gives "lbl_desc"; a captioned input needs a name with a prefix of that length. An empty
    // caption makes no label. For "txt_desc" (x 8, y 36, caption_w 100) the label stands at 8, 38
    // and the input at 110, 36. With caption_w 0 the input still moves 2 right: "txt_bin2" at 202
    // lands at 204.
    if (*caption) parent.template add<forms::Label>("lbl_" + name.substr(4), caption).move(x, y + 2, caption_w, 20);
    auto& b = parent.template add<forms::TextBox>(name);
    b.set_max_length(width);
    b.move(x + caption_w + 2, y, box_w, 22);
    return b;
}
template <class Parent>
forms::TextBox& number_box(Parent& parent, const char* caption, const std::string& name, const char* mask, int x, int y,
                           int caption_w, int box_w) {
    auto& b = box(parent, caption, name, 0, x, y, caption_w, box_w);
    // The zero is stored as a Decimal, so the input holds a number and not text from the start,
    // before any item has been shown.
    b.set_value(Value(Decimal(0)));
    b.set_input_mask(mask);
    return b;
}
template <class Parent>
forms::Button& button(Parent& parent, const std::string& name, const char* caption, int x, int y, int w) {
    auto& b = parent.template add<forms::Button>(name, caption);
    b.move(x, y, w, 26);
    return b;
}
// One line of the "Movement" page: a fixed caption and, right of it, an empty label to be filled
// later. `caption_label`, when given, receives the caption's address, for a caller that must reach
// it as well as the value.
forms::Label& fact(forms::Page& page, const std::string& name, const char* caption, int y,
                   forms::Label** caption_label = nullptr) {
    forms::Label& c = page.add<forms::Label>("lbl_" + name + "_caption", caption);
    c.move(8, y, 190, 20);
    if (caption_label) *caption_label = &c;
    auto& l = page.add<forms::Label>("lbl_" + name, "");
    l.move(200, y, 220, 20);
    return l;
}

}  // namespace

// Members are built in the order the class declares them, whatever the order written here, so a
// page frame must be declared before its pages and a page before what is added to it. `lists`
// comes last of the controls because its builder is handed the whole window. The private state
// (insert_, flags_, scode_, loaded_ and the rest) is declared after it and does not exist yet
// while the builders run, so they must not use it.
sc_stock_details::sc_stock_details(std::string window_name)
    : Window(window_name),
      lbl_sku(add<forms::Label>("lbl_sku", "Stock Code/SKU")),
      Text1(add<forms::TextBox>("Text1")),
      cmd_find(button(*this, "cmd_find", "Find", 284, 7, 50)),
      cmd_barcode_find(button(*this, "cmd_barcode_find", "Locate Using Bar Code", 338, 7, 150)),
      cmd_change_code(button(*this, "cmd_change_code", "Chge", 492, 7, 50)),
      lbl_banner(add<forms::Label>("lbl_banner", "")),
      txt_desc(box(*this, "Description", "txt_desc", 45, 8, 36, 100, 380)),
      txt_extra(box(*this, "Extra Desc.", "txt_extra", 45, 8, 62, 100, 380)),
      txt_bin1(box(*this, "Bin Location", "txt_bin1", 10, 8, 88, 100, 90)),
      txt_bin2(box(*this, "", "txt_bin2", 10, 202, 88, 0, 90)),
      txt_bin3(box(*this, "", "txt_bin3", 10, 296, 88, 0, 90)),
      cbo_type((add<forms::Label>("lbl_type", "Item Type").move(400, 90, 70, 20), add<forms::ComboBox>("cbo_type"))),
      txt_qty_unt(box(*this, "Unit of Measure", "txt_qty_unt", 8, 8, 114, 100, 80)),
      txt_control(box(*this, "Stock Controlled", "txt_control", 1, 200, 114, 110, 24)),
      txt_kit(box(*this, "Is Item a Kit", "txt_kit", 1, 350, 114, 90, 24)),
      txt_weight(number_box(*this, "Item Weight", "txt_weight", "9999999.9999", 8, 140, 100, 100)),
      lbl_weight_unit(add<forms::Label>("lbl_weight_unit", "")),
      txt_solvent(number_box(*this, "Solvent Content", "txt_solvent", "999999999.99", 270, 140, 110, 100)),
      lbl_solvent_unit(add<forms::Label>("lbl_solvent_unit", "")),
      lbl_cncode(add<forms::Label>("lbl_cncode", "Commodity Code")),
      txt_cncode(add<forms::TextBox>("txt_cncode")),
      lbl_cncode_note(add<forms::Label>("lbl_cncode_note", "")),
      cmd_archive(button(*this, "cmd_archive", "Archive Item", 8, 194, 110)),
      cmd_clone(button(*this, "cmd_clone", "Clone Item", 124, 194, 110)),
      cmd_merge(button(*this, "cmd_merge", "Merge Items", 240, 194, 110)),
      cmd_edit_barcode(button(*this, "cmd_edit_barcode", "Edit Bar Code", 356, 194, 110)),
      cmd_more(button(*this, "cmd_more", "More", 472, 194, 110)),
      cmd_adjust(button(*this, "cmd_adjust", "Adjust Stock", 588, 194, 110)),
      pgf(add<forms::PageFrame>("pgf")),
      pg_details(pgf.add_page("Details", "Details")),
      pg_analysis(pgf.add_page("Analysis", "Analysis")),
      pg_movement(pgf.add_page("Movement", "Movement")),
      pg_sales(pgf.add_page("Sales", "Sales")),
      pg_purchases(pgf.add_page("Purchases", "Purchases")),
      pg_po(pgf.add_page("PO", "P/O")),
      pg_quotes(pgf.add_page("Quotes", "Qts/Rsrvd")),
      pg_suppliers(pgf.add_page("Suppliers", "Suppliers")),
      pg_associated(pgf.add_page("Associated", "Asscted Items")),
      pg_supercessions(pgf.add_page("Supercessions", "Super/Altnt")),
      pg_special(pgf.add_page("Special", "Spl Prices")),
      pg_notes(pgf.add_page("Notes", "Notes/Log")),
      pgf_details(pg_details.add<forms::PageFrame>("pgf_details")),
      pg_selling(pgf_details.add_page("Selling", "Selling")),
      pg_purchasing(pgf_details.add_page("Purchasing", "Purchasing")),
      selling(build_selling_page(pg_selling)),
      purchasing(build_purchasing_page(pg_purchasing)),
      lbl_created_on(fact(pg_movement, "created_on", "Item Record Created On", 8)),
      lbl_created_by(fact(pg_movement, "created_by", "Item Record Created By", 32)),
      lbl_updated_on(fact(pg_movement, "updated_on", "Item Viewed/Updated On", 56)),
      lbl_updated_by(fact(pg_movement, "updated_by", "Item Viewed/Updated By", 80)),
      lbl_unique_id(fact(pg_movement, "unique_id", "Item Unique ID Code", 104)),
      lbl_last_stake(fact(pg_movement, "last_stake", "Date of Last Stock Take", 128, &lbl_last_stake_caption)),
      lbl_last_price(fact(pg_movement, "last_price", "Date of Last Price Update", 152)),
      lbl_last_sale(fact(pg_movement, "last_sale", "Date of Last Sale", 176)),
      lbl_last_purchase(fact(pg_movement, "last_purchase", "Date of Last Purchase", 200)),
      edt_notes((pg_notes.add<forms::Label>("lbl_notes", "Notes:").move(8, 6, 100, 20), pg_notes.add<forms::EditBox>("edt_notes"))),
      edt_log((pg_notes.add<forms::Label>("lbl_log", "Log:").move(496, 6, 100, 20), pg_notes.add<forms::EditBox>("edt_log"))),
      cmd_new(button(*this, "cmd_new", "New", 8, 598, 90)),
      cmd_save(button(*this, "cmd_save", "Save", 104, 598, 90)),
      cmd_clear(button(*this, "cmd_clear", "Clear", 200, 598, 90)),
      cmd_prev(button(*this, "cmd_prev", "Prev", 296, 598, 90)),
      cmd_next(button(*this, "cmd_next", "Next", 392, 598, 90)),
      cmd_delete(button(*this, "cmd_delete", "Delete", 488, 598, 90)),
      cmd_ok(button(*this, "cmd_ok", "OK", 584, 598, 90)),
      cmd_help(button(*this, "cmd_help", "Help", 680, 598, 90)),
      lists(build_list_pages(*this)) {
    uses_tables({"sc_sf", "sc_st", "sc_to", "sc_sd", "ac_im", "sc_rq", "sc_mc", "sc_xr", "sc_sp", "sc_dc", "sc_mh", "sc_mo",
                 "ac_st", "ac_cd", "sl_ac", "sl_th", "pl_ac", "pl_th", "po_th", "po_td"});
    set_caption(title);
    set_width(1146);
    set_height(630);
    // KeyPress() depends on this: the Alt letters and Esc have to reach the window while an input
    // has the focus.
    set_key_preview(true);
    // Must run before anything writes the quantities panel: lbl_qty and lbl_cost are null until
    // place() makes their labels, and clear() uses them unchecked.
    place();
    for (const char* n : item_type_names) cbo_type.add_item(n);
    // The builders return structs of pointers that start as null, hence the test here and at the
    // other places that go through them.
    if (selling.ctype)
        for (const char* n : comm_type_names) selling.ctype->add_item(n);
    for (forms::TextBox* b : {&Text1, &txt_bin1, &txt_bin2, &txt_bin3, &txt_control, &txt_kit, &txt_cncode}) b->set_format("!");
    // Text1 and txt_cncode are added directly, not through box(), so their lengths are set here.
    Text1.set_max_length(20);
    txt_cncode.set_max_length(10);
    edt_log.set_read_only(true);
    cmd_ok.set_default(false);

    // Every item input runs the check of the Save button when it is left.
    for (forms::Control* c : item_inputs()) {
        if (c->on_valid) continue;  // the page's own check runs it
        c->on_valid = [this] {
            check_ok();
            return true;
        };
    }
    cmd_adjust.on_click = [this] { open_adjustment(); };
    cmd_help.on_click = [this] { app().open("app_help", {Value(std::string("sc_stock_details"))}); };
    // The wiring comes after the controls are made and placed, as each part receives the window
    // and may reach controls that another part built.
    wire_details_pages(*this);
    wire_header(*this);
    wire_maintenance(*this);
    wire_list_pages(*this);
    wire_remembered();
}

// The inputs that offer what was typed into inputs of their kind before: the stock code
// (kind 1) once an item was found or a new code taken, the bins (14), and the discount
// and analysis codes (sales discount 6, sales analysis 4, purchase discount 7, purchase
// analysis 5) once found.
void sc_stock_details::wire_remembered() {
    frame::remember_entries(*this, Text1, 1, {}, [this] {
        // While a new item is entered any code counts. For a stored item the text must equal the
        // loaded code, spaces and case aside, so " ab1 " is kept for item "AB1" but a code typed
        // halfway towards another item is not.
        const std::string typed = text::upper(text::trim(text_of(Text1.value())));
        return insert_ || (amend_ && typed == text::upper(text::trim(loaded_.form.sku)));
    });
    // No condition is passed for the bins, unlike the codes below.
    for (forms::TextBox* bin : {&txt_bin1, &txt_bin2, &txt_bin3}) frame::remember_entries(*this, *bin, 14);
    const std::pair<forms::TextBox*, int> codes[] = {
        {selling.sdcode, 6}, {selling.sacode, 4}, {purchasing.pdcode, 7}, {purchasing.pacode, 5}};
    // A code counts as found while its input carries no flag in flags_. The lambda keeps a copy of
    // the pointer, since `box` ends with each pass of the loop. The four inputs are dereferenced
    // without a test, so the page builders must have made them.
    for (auto [box, kind] : codes) frame::remember_entries(*this, *box, kind, {}, [this, box] { return !flags_(*box); });
}

// Does nothing unless a stored item is shown. A setting of 2 or more opens the authorising window,
// 0 or 1 the plain one. The window's own name goes along with the item code.
void sc_stock_details::open_adjustment() {
    if (!amend_) return;
    app().open(defaults_.adj_auth_req > 1 ? "sc_stock_adjust_auth" : "sc_stock_adjust", {Value(scode_), Value(name())});
    GotFocus();
}

void sc_stock_details::place() {
    lbl_sku.move(8, 10, 100, 20);
    Text1.move(110, 8, 170, 22);
    lbl_banner.move(550, 10, 440, 20);
    cbo_type.move(472, 88, 110, 22);
    lbl_weight_unit.move(212, 142, 50, 20);
    lbl_solvent_unit.move(484, 142, 60, 20);
    lbl_cncode.move(8, 168, 100, 20);
    txt_cncode.move(110, 166, 100, 22);
    lbl_cncode_note.move(214, 168, 200, 20);
    add<forms::Label>("lbl_qty_heading", "Quantity").move(770, 38, 100, 20);
    add<forms::Label>("lbl_cost_heading", "Total Cost").move(875, 38, 115, 20);
    for (int i = 0; i < 5; ++i) {
        // Rows are 26 apart from y 62, so the five stand at 62, 88, 114, 140 and 166; the label
        // names count from 1 while the arrays count from 0.
        const int y = 62 + 26 * i;
        const std::string n = std::to_string(i + 1);
        add<forms::Label>("lbl_figure" + n, figure_rows[i]).move(640, y, 125, 20);
        lbl_qty[i] = &add<forms::Label>("lbl_qty" + n, "");
        lbl_qty[i]->move(770, y, 100, 20);
        lbl_cost[i] = &add<forms::Label>("lbl_cost" + n, "");
        lbl_cost[i]->move(875, y, 115, 20);
    }
    pgf.move(4, 226, 992, 366);
    pgf_details.move(4, 4, 976, 326);
    edt_notes.move(8, 28, 476, 300);
    edt_log.move(496, 28, 476, 300);
}

// Falls back to the window's ordinary session while engine_data_ is null, that is before Load()
// and after Unload().
frame::Book sc_stock_details::book() { return app().book(engine_data_ ? *engine_data_ : session(), name()); }
bool sc_stock_details::may_change() const { return app().rights().may_add(Area::stock); }
bool sc_stock_details::may_delete() const { return app().rights().may_delete(Area::stock); }
// txt_desc stands for all the item inputs, because setreadonly() and clearreadonly() switch them
// together. Making that one input read-only by itself would turn off the questions on leaving, the
// refresh of the figures and the Esc rule.
bool sc_stock_details::editable() const { return !txt_desc.read_only(); }

bool sc_stock_details::Load() {
    frame::setup(*this, name(), caption());
    // A second session on the same environment, so the engine's reads move its own cursors and not
    // those of session(), which release_lock() positions for itself.
    engine_data_ = std::make_unique<db::DataSession>(session().env());
    for (const char* t : {"sc_sf", "sc_st", "ac_cd", "sc_dc", "ac_st"}) engine_data_->open(t).go(0);
    return true;
}

// Runs on each Init(), before clear() and any load, since start_new() takes its presets from
// defaults_.
void sc_stock_details::read_settings() {
    defaults_ = sc_item_defaults(book());
    const frame::CompanyContext& co = app().company();
    lbl_solvent_unit.set_caption(defaults_.solvent_unit);
    lbl_weight_unit.set_caption(defaults_.weight_unit);
    // A band without a caption in the settings is named by its number: an empty second entry shows
    // "Band 2".
    for (int i = 0; i < 5; ++i)
        if (selling.price_caption[i])
            selling.price_caption[i]->set_caption(defaults_.band_captions[i].empty() ? "Band " + std::to_string(i + 1)
                                                                                     : defaults_.band_captions[i]);
    // Both conditions are needed: prices kept with tax and a company that charges it. With a short
    // tax name of "VAT" the note reads "(includes VAT)".
    if (selling.retail_note)
        selling.retail_note->set_caption(defaults_.retail_includes_tax && co.app_istax
                                             ? "(includes " + co.app_tax_short + ")"
                                             : "");
    // The commodity code's note by where the company trades.
    const std::string country = text::upper(text::trim(co.app_iso3166_3));
    lbl_cncode_note.set_caption(co.app_area == "EC" || country == "GBR" ? "(for EC Intrastat)"
                                : country == "IND"                      ? "(mandatory)"
                                                                        : "");
    if (selling.tax_caption) selling.tax_caption->set_caption(co.app_tax_short + " code");
    // Comes after the captions are set and overrides them by hiding the tax inputs and the retail
    // note. Nothing in this method shows them again.
    if (co.app_notax) {
        for (forms::Control* c : std::initializer_list<forms::Control*>{selling.taxcode, selling.tax_caption, selling.find_tax,
                                                                        selling.tax_desc})
            if (c) c->set_visible(false);
        if (selling.retail_note) selling.retail_note->set_visible(false);
    }
}

bool sc_stock_details::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    if (!app().rights().may_open(Area::stock)) return false;
    // Kept in form_caption_ before clear() is called, because clear() puts this text back in the
    // title bar.
    form_caption_ = app().company().app_sc + "  -  " + title + (may_change() ? "" : "  (VIEW ONLY)");
    set_caption(form_caption_);
    set_help_line("Enter an SKU/Stock Code, or left click on 'Find' to locate a stock item.");
    read_settings();
    clone.reset();
    recno_ = 0;
    clear();
    // A first parameter that is missing, not text or blank opens the empty window. Otherwise the
    // code must lead to an item: each failure below returns false.
    const std::string code = param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : "";
    if (code.empty()) return true;
    const std::optional<StockCodeRecord> rec = sc_item_code_record(book(), code);
    if (!rec) {
        app().message_box(item_text::not_found, "Lookup failed", Icon::Stop);
        return false;
    }
    std::string target = rec->scode;
    std::string alias_banner;
    // A superseded code opens the item that replaces it: xcode is looked up as a code of its own,
    // and the scode found there is loaded, with that item's stock code put in Text1. One such step
    // is taken.
    if (rec->alias()) {
        alias_banner = "Stock code " + rec->sku + " superceeded by this stock item.";
        const std::optional<StockCodeRecord> to = sc_item_code_record(book(), rec->xcode);
        if (!to) {
            app().message_box(std::string(not_found_alias) + "\r\n\r\nStock code:  " + rec->sku + "\r\nDescription: " + rec->desc,
                              "Lookup failed", Icon::Stop);
            return false;
        }
        target = to->scode;
        Text1.set_value(Value(to->sku));
    } else {
        Text1.set_value(Value(rec->sku));
    }
    if (!load_data(target)) return false;
    // Set after load_data(), so that the load can not overwrite it. For an item of status "A" the
    // banner is left as the load set it.
    if (!alias_banner.empty() && loaded_.facts.status != "A") set_banner(alias_banner);
    return true;
}

void sc_stock_details::Activate() {
    // exit_ marks a window that is to go as soon as it comes to the front; it returns here so that
    // GotFocus() does not read the item again first.
    if (exit_) {
        Release();
        return;
    }
    GotFocus();
}

// Also called by open_adjustment(), not just on activation. Clearing lost_focus_ undoes what
// Deactivate() set, so the code field is checked again. While a clone or new item is entered there
// is no stored record to read. A read-only item gets its list page reloaded but keeps the figures
// it was opened with.
void sc_stock_details::GotFocus() {
    lost_focus_ = false;
    if (clone || !amend_) return;
    reload_list_page(*this);
    if (editable()) refresh_figures();
}

void sc_stock_details::refresh_figures() {
    // Takes the facts alone from the fresh read. loaded_.form and the inputs stay, so typing in
    // progress is kept. An item that can no longer be read leaves the display as it is.
    const std::optional<StockItem> now = sc_load_item(book(), scode_);
    if (!now) return;
    loaded_.facts = now->facts;
    set_item_facts(now->facts);
    display_stock_figures();
}

// True means the caller may go on, whether the changes were saved, dropped or never there. An
// empty window, a user without the right to change, a read-only item and unchanged inputs pass
// without a question.
bool sc_stock_details::may_leave(const char* question) {
    if (!insert_ && !amend_) return true;
    if (!may_change() || !editable() || !changed()) return true;
    // The Save button's state serves as the result of check_ok(), so it must be current when this
    // is called.
    if (!cmd_save.enabled()) {
        // Inputs that can not be saved as they are: dropped only when the user says so.
        return app().message_box(ask_discard, "Confirm", Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes;
    }
    // Any answer but Yes leaves and drops the changes. After Yes the save decides: if it is
    // refused the result is false and the caller stays on the item.
    if (app().message_box(question, "Confirm", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes) return true;
    return save_data();
}

bool sc_stock_details::QueryUnload() {
    // The lock is given up only once leaving is settled; a user who stays goes on holding it.
    if (!may_leave(insert_ ? ask_new : ask_changes)) return false;
    release_lock();
    return true;
}

void sc_stock_details::Unload() {
    // Repeated from QueryUnload() for a close that did not pass through it; after a normal close
    // the stamp is already empty and the call returns at once.
    release_lock();
    app().unload_forms(*this);  // the windows this one opened
    frame::update_form_data(*this);
    // Dropped last, after the opened windows are unloaded, because book() hands out this session.
    engine_data_.reset();
}

bool sc_stock_details::KeyPress(int key, int shift_state) {
    if (key == forms::key::escape && shift_state == forms::mod::none) {
        // Esc leaves like OK while no item is being edited.
        if (!editable()) {
            app().click(cmd_ok);
            return true;
        }
        // Left unhandled while the inputs can be edited, so Esc does not close the window over
        // typed changes.
        return false;
    }
    // The range test must stand before isalpha(), whose behaviour is undefined for values that do
    // not fit an unsigned char.
    if (shift_state != forms::mod::alt || key < 0 || key > 255 || !std::isalpha(key)) return false;
    forms::Button* b = nullptr;
    switch (std::toupper(key)) {
        case 'A': b = &cmd_adjust; break;
        case 'B': b = &cmd_edit_barcode; break;
        case 'C': b = &cmd_clear; break;
        case 'D': b = &cmd_delete; break;
        case 'F': b = &cmd_find; break;
        case 'H': b = &cmd_help; break;
        case 'M': b = &cmd_merge; break;
        case 'N': b = &cmd_new; break;
        case 'O': b = &cmd_ok; break;
        case 'S': b = &cmd_save; break;
        default:
            // Letters not taken above are offered to the function buttons. A letter that belongs
            // to none is passed on as unhandled.
            b = function_button_of_key(*this, static_cast<char>(std::toupper(key)));
            if (!b) return false;
    }
    // A disabled or hidden button is not clicked, but the key still counts as handled: Alt+S with
    // Save disabled does nothing and goes no further.
    if (b->effectively_enabled() && b->effectively_visible()) app().click(*b);
    return true;
}

// ---------------------------------------------------------------- modes

std::vector<forms::Control*> sc_stock_details::item_inputs() const {
    // The one list behind the read-only switch, the Save check on leaving an input and the reset
    // of the flags, so a new item input belongs here. Text1 is left out on purpose of use: it must
    // accept a code while the item inputs are read-only. The page inputs are added when their
    // builder made them.
    std::vector<forms::Control*> v = {&txt_desc, &txt_extra, &txt_bin1, &txt_bin2, &txt_bin3, &cbo_type, &txt_qty_unt,
                                      &txt_control, &txt_kit, &txt_weight, &txt_solvent, &txt_cncode, &edt_notes};
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             selling.retail, selling.retper, selling.uoi, selling.sell, selling.taxcode, selling.sdcode, selling.sacode,
             selling.surchg, selling.comm, selling.ctype, purchasing.qty_min, purchasing.qty_max, purchasing.qty_ord,
             purchasing.nsi, purchasing.isa, purchasing.pdcode, purchasing.pacode, purchasing.cost, purchasing.cstper,
             purchasing.cstsup})
        if (c) v.push_back(c);
    for (forms::TextBox* p : selling.price)
        if (p) v.push_back(p);
    return v;
}

void sc_stock_details::setreadonly() {
    for (forms::Control* c : item_inputs()) c->set_read_only(true);
    // The code lookups go with the inputs they stand beside, so that none can be chosen for an
    // item that is not being edited.
    for (forms::Button* b : {selling.find_tax, selling.find_sdcode, selling.find_sacode, purchasing.find_pdcode,
                             purchasing.find_pacode})
        if (b) b->set_enabled(false);
}

void sc_stock_details::clearreadonly() {
    // A user who may only view gets no further, so the inputs keep the read-only state that
    // clear() gave them.
    if (!may_change()) return;
    for (forms::Control* c : item_inputs()) c->set_read_only(false);
    for (forms::Button* b : {selling.find_tax, selling.find_sdcode, selling.find_sacode, purchasing.find_pdcode,
                             purchasing.find_pacode})
        if (b) b->set_enabled(true);
    clear_back_color();
}

void sc_stock_details::pageframe_enabled(bool on) {
    // Lists the pages of pgf except "Details", which stays usable while a new item has no stored
    // record for the others to show.
    for (forms::Page* p : {&pg_analysis, &pg_movement, &pg_sales, &pg_purchases, &pg_po, &pg_quotes, &pg_suppliers,
                           &pg_associated, &pg_supercessions, &pg_special, &pg_notes})
        p->set_enabled(on);
}

void sc_stock_details::set_banner(const std::string& text) {
    lbl_banner.set_caption(text);
    lbl_banner.set_visible(!text.empty());
}

void sc_stock_details::show_log(const std::string& log) { edt_log.set_value(Value(log)); }

void sc_stock_details::set_mandatory(forms::Control& c, bool on) { flags_.set(c, on); }

void sc_stock_details::release_lock() {
    // An empty stamp means that no lock is held, which makes repeated calls harmless.
    if (record_lock_.empty()) return;
    db::Cursor& stc = session().select("sc_st");
    stc.set_order(data::sc_st::by_code);
    // record_unlock() is given no item code, so sc_st is first positioned on scode_. If the item
    // is not found nothing is unlocked, and the stamp is dropped all the same.
    if (stc.seek_exact(scode_)) frame::record_unlock(ctx(), record_lock_);
    record_lock_.clear();
}

// Back to the empty state, without asking about changes; a caller that must ask does so first
// through may_leave(). The lock goes first because release_lock() finds the record by scode_,
// which is emptied further down.
void sc_stock_details::clear() {
    release_lock();
    cmd_find.set_enabled(true);
    cmd_barcode_find.set_enabled(true);
    cmd_ok.set_enabled(true);
    cmd_new.set_enabled(may_change());
    for (forms::Button* b : {&cmd_next, &cmd_prev, &cmd_change_code, &cmd_delete, &cmd_clear, &cmd_save, &cmd_archive,
                             &cmd_more, &cmd_clone, &cmd_merge, &cmd_edit_barcode, &cmd_adjust})
        b->set_enabled(false);
    cmd_archive.set_caption("Archive Item");
    set_banner("");
    Text1.set_value(Value(std::string()));
    // These fields are emptied one by one so that the window shows blanks and zeros whatever
    // starting values StockItemForm gives them. start_new() lets control, kit, sell, nsi, isa and
    // the "per" quantities stand as a fresh form has them.
    StockItemForm blank;
    blank.type = 0, blank.ctype = 0;
    blank.control.clear(), blank.kit.clear(), blank.sell.clear(), blank.nsi.clear(), blank.isa.clear();
    blank.retper = Decimal(0), blank.uoi = Decimal(0), blank.cstper = Decimal(0);
    show_form(blank);
    extra_lines = {};
    loaded_ = StockItem{};
    set_item_facts(StockItemFacts{});
    for (int i = 0; i < 5; ++i) lbl_qty[i]->set_caption(""), lbl_cost[i]->set_caption("");
    show_log("");
    // Takes off the red that check_ok() gives the tab captions, as the flags of the inputs are
    // reset in the next step.
    for (forms::Page* p : {&pg_details, &pg_selling, &pg_purchasing}) p->set_fore_colour(std::nullopt);
    for (forms::Control* c : item_inputs()) set_mandatory(*c, false);
    // Must come before the list pages and function buttons are reset below, as both are handed the
    // window and can ask which mode it is in.
    insert_ = amend_ = false;
    recno_ = 0;
    scode_.clear();
    clone.reset();
    setreadonly();
    pgf.set_enabled(false);
    empty_list_pages(*this);
    set_function_buttons(*this);
    // Also removes any addition to the title, such as the note that another window holds the lock.
    set_caption(form_caption_);
}

void sc_stock_details::start_new() {
    // First, because it resets insert_, the inputs and the buttons that the steps below set for
    // entry.
    clear();
    StockItemForm f;
    f.type = goods;
    f.qty_unt = text::trim(frame::read_setting(book(), data::ac_st::sc_default_unit));
    // The setting is a number and the input holds text, so a default of 1 becomes "1".
    f.taxcode = std::to_string(defaults_.tax_goods);
    f.sdcode = defaults_.sales_discount;
    f.sacode = defaults_.sales_analysis;
    f.pdcode = defaults_.purch_discount;
    f.pacode = defaults_.purch_analysis;
    f.comm = defaults_.comm;
    f.ctype = defaults_.ctype;
    f.cstsup = defaults_.cstsup;
    show_form(f);
    // The baseline is read back from the inputs and not copied from `f`, so that any change of
    // form between the two does not make an untouched new item look changed.
    loaded_.form = read_form();
    insert_ = true;
    clearreadonly();
    // clear() disabled the whole frame, so it is enabled before its pages are sorted out and
    // "Details" is brought to the front.
    pgf.set_enabled(true);
    pageframe_enabled(false);
    app().activate_page(pgf, pg_details.name());
    cmd_new.set_enabled(false);
    cmd_clear.set_enabled(true);
    // Finding another item is closed off during entry; Clear is enabled as the way to give the new
    // item up. Save stays disabled, as clear() left it, until check_ok() enables it.
    cmd_find.set_enabled(false);
    cmd_barcode_find.set_enabled(false);
    app().set_focus(Text1);
}

// The three names build the same class and differ in the name passed on, which Load() uses for the
// window's setup and book() for the engine calls. Each call of a factory makes a window of its
// own.
void register_stock_details_windows(forms::Registry& r) {
    r.add("sc_stock_details_1", [] { return std::make_unique<sc_stock_details>("sc_stock_details_1"); });
    r.add("sc_stock_details_2", [] { return std::make_unique<sc_stock_details>("sc_stock_details_2"); });
    // The basic menus' "Stock Price List" and the till's "Maintain Price List" open the
    // same window, taking the same parameters.
    r.add("sc_stock_details_basic", [] { return std::make_unique<sc_stock_details>("sc_stock_details_basic"); });
}

}  // namespace acc::stock
