// The kit window and its quantity edit window.
#include "stock/windows/sc_stock_kit_list.h"
#include "stock/windows/sc_placed.h"

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item.h"

namespace acc::stock {

namespace {

using company::Area;
using forms::Icon;
namespace sc_st = data::sc_st;
namespace sc_xr = data::sc_xr;

constexpr const char* heading =
    "Stock Code          Description                                     Qty per Kit     Available           BOM       "
    "Unit Cost      Kit Cost";
// The pictures also fix the column widths: load_list pads each figure to the length of its
// picture, 14 characters here and 16 for the unit cost. A change to either one moves the columns
// away from the heading text.
constexpr const char* qty_picture = "999,999,999.99";
constexpr const char* unit_picture = "999,999,999.9999";
// Stock code, description and three quantity columns take 20 + 45 + 3 x 14 = 107 characters, so a
// row cut at 108 ends one place past the BOM column.
constexpr size_t narrow_row = 108;

// The 34 characters kept plus the 11 of the mark make 45, exactly the description column in
// load_list, so the mark is not cut off there.
std::string archived_desc(const std::string& desc, bool archived) {
    return archived ? text::left(desc, 34) + " [ARCHIVED]" : desc;
}

}  // namespace

// The controls inside cnt_make are created through it, so cnt_make has to be declared in the class
// before txt_kits, cmd_make_ok and cmd_make_cancel: members are initialised in declaration order,
// whatever the order written here.
sc_stock_kit_list::sc_stock_kit_list()
    : Window("sc_stock_kit_list"),
      lbl_sku(captioned(*this, "lbl_sku", "Stock Code:", 8, 8, 100, 400)),
      lbl_desc(captioned(*this, "lbl_desc", "Description:", 8, 30, 100, 400)),
      lbl_qty_stock(captioned(*this, "lbl_qty_stock", "Quantity in Stock:", 8, 60, 160, 130)),
      lbl_avg_cost(captioned(*this, "lbl_avg_cost", "Current Average Cost:", 8, 82, 160, 130)),
      lbl_not_controlled((placed(add<forms::Label>("lbl_avg_cost_note", "(unit cost)"), 302, 82, 100, 20),
                          placed(add<forms::Label>("lbl_not_controlled", "STOCK ITEM NOT CONTROLLED"), 8, 104, 290, 20))),
      lbl_min(captioned(*this, "lbl_min", "Min. Quantity:", 440, 60, 120, 130)),
      lbl_max(captioned(*this, "lbl_max", "Max. Quantity:", 440, 82, 120, 130)),
      lbl_reorder(captioned(*this, "lbl_reorder", "Reorder Level:", 440, 104, 120, 130)),
      lbl_suggested(captioned(*this, "lbl_suggested", "Sugested Kits Made:", 720, 60, 160, 120)),
      lbl_kit_cost(captioned(*this, "lbl_kit_cost", "Anticipated Kit Cost:", 720, 82, 160, 120)),
      lbl_max_kits((placed(add<forms::Label>("lbl_kit_cost_note", "(ie. unit cost)"), 720, 126, 264, 20),
                    captioned(*this, "lbl_max_kits", "Max. Kits Possible:", 720, 104, 160, 120))),
      lbl_not_enough(placed(add<forms::Label>("lbl_not_enough", "Not enough stock!"), 440, 126, 250, 20)),
      lbl_heading(placed(add<forms::Label>("lbl_list_note", "Components of the kit:"), 8, 150, 300, 20)),
      lst_components(placed(add<forms::ListBox>("lst_components"), 8, 172, 976, 270)),
      cmd_add(placed(add<forms::Button>("cmd_add", "Add a Stock Item"), 8, 450, 130, 26)),
      cmd_edit(placed(add<forms::Button>("cmd_edit", "Edit Item Quantity"), 144, 450, 140, 26)),
      cmd_remove(placed(add<forms::Button>("cmd_remove", "Remove an Item"), 290, 450, 130, 26)),
      cmd_details(placed(add<forms::Button>("cmd_details", "Stock Item Details"), 426, 450, 140, 26)),
      cmd_make(placed(add<forms::Button>("cmd_make", "Make up Kits"), 572, 450, 120, 26)),
      cmd_print(placed(add<forms::Button>("cmd_print", "Print Kit Details"), 698, 450, 130, 26)),
      cmd_ok(placed(add<forms::Button>("cmd_ok", "OK"), 834, 450, 72, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 912, 450, 72, 26)),
      cnt_make(placed(add<forms::Container>("cnt_make"), 8, 484, 976, 34)),
      txt_kits((placed(cnt_make.add<forms::Label>("lbl_make_caption", "Make Kits"), 4, 6, 90, 20),
                placed(cnt_make.add<forms::Label>("lbl_kits_caption", "Number of kits to be made"), 100, 6, 200, 20),
                placed(cnt_make.add<forms::TextBox>("txt_kits", Value(Decimal(0))), 304, 4, 120, 22))),
      cmd_make_ok(placed(cnt_make.add<forms::Button>("cmd_make_ok", "OK"), 432, 2, 80, 26)),
      cmd_make_cancel(placed(cnt_make.add<forms::Button>("cmd_make_cancel", "Cancel"), 518, 2, 80, 26)) {
    uses_tables({"sc_sf", "sc_st", "sc_xr", "sc_mo", "sc_mh", "sc_mc", "sc_to", "sc_sd", "ac_st"});
    set_caption("Stock Item Kit List");
    set_width(992);
    set_height(526);
    lst_components.set_heading(heading);
    // The panel for making kits stays hidden until enter_build shows it. The cancel role starts on
    // OK and moves to the panel's own Cancel button while the panel is open.
    cnt_make.set_visible(false);
    cmd_ok.set_cancel(true);
    cmd_ok.on_click = [this] { Release(); };
    cmd_help.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    lst_components.on_click = [this] { row_chosen(); };
    // The row buttons are brought up to date first, then the details button is clicked on the
    // user's behalf, so a double click obeys the same enabling rule as the button.
    lst_components.on_dbl_click = [this] {
        row_chosen();
        if (cmd_details.enabled()) app().click(cmd_details);
    };
    lst_components.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_components); };
    cmd_add.on_click = [this] {
        if (app().rights().may_add(Area::stock)) open_child("sc_stock_kit_add_item", {Value(kit_)});
    };
    // This window's own name goes along as the second value; the edit window uses it to find this
    // form and asks link_of which link is meant.
    cmd_edit.on_click = [this] {
        const KitComponent* k = chosen();
        if (k && app().rights().may_add(Area::stock)) open_child("sc_stock_kit_edit_item", {Value(k->scode), Value(name())});
    };
    cmd_details.on_click = [this] {
        if (const KitComponent* k = chosen()) open_child("sc_stock_details", {Value(k->scode)});
    };
    cmd_remove.on_click = [this] { remove(); };
    cmd_print.on_click = [this] { print(); };
    cmd_make.on_click = [this] { enter_build(); };
    txt_kits.on_valid = [this] {
        check_kits(true);
        return true;
    };
    cmd_make_ok.on_click = [this] { build(); };
    cmd_make_cancel.on_click = [this] { leave_build(); };
}

bool sc_stock_kit_list::Load() {
    frame::setup(*this, name(), caption());
    set_caption(app().company().app_sc + "  -  " + caption() +
                (app().rights().may_add(Area::stock) ? "" : "  (VIEW ONLY)"));
    return true;
}

// The order matters: kit_ must be set before load_kit seeks with it, and load_kit must run before
// load_list, which uses available_ for the BOM column and suggested_ for the shortage note.
bool sc_stock_kit_list::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    frame::use_list_font(app(), {&lst_components});
    kit_ = text::pad_left(text::trim(text_of(param(1))), 8);
    const std::optional<StockCodeRecord> item = sc_item_code_record(app().book(session(), name()), kit_);
    if (!item || item->alias()) {
        app().message_box("Stock item not found?    ", "Lookup failed", Icon::Stop);
        return false;
    }
    sku_ = item->sku;
    desc_ = archived_desc(item->desc, item->archived());
    lbl_sku.set_caption(sku_);
    lbl_desc.set_caption(desc_);
    if (!load_kit()) {
        app().message_box("Stock item data record not found?    ", "Lookup failed", Icon::Stop);
        return false;
    }
    load_list();
    return true;
}

// Coming back to the window reads the components again, so work done in the add and edit windows
// shows up. While the make panel is open the reload is skipped, which keeps figures_.max_kits, the
// limit check_kits tests against, from changing under the user.
void sc_stock_kit_list::Activate() {
    // The first activation follows the opening, which has just loaded the list.
    if (!shown_) shown_ = true;
    else if (!building_) load_list();
}

// Reads the kit's own stock record into the fields and captions. It returns false, leaving the
// fields untouched, when the record is not found; build calls it again afterwards because making
// kits changes these figures.
bool sc_stock_kit_list::load_kit() {
    db::Cursor& st = session().select("sc_st");
    st.set_order(sc_st::by_code);
    if (!st.seek_exact(kit_)) return false;
    st.refresh();
    stock_ = st.number(sc_st::st_qty_stk);
    // With 100 in st_qty_stk and 30 in st_qty_res, available_ is 70. That is the figure in
    // lbl_qty_stock and behind the BOM column, while the average cost and the suggestion work from
    // the full 100.
    available_ = stock_ - st.number(sc_st::st_qty_res);
    // No stock: no average cost.
    avg_cost_ = stock_.is_zero() ? Decimal(0) : st.number(sc_st::st_tot_cst) / stock_;
    min_ = st.number(sc_st::st_qty_min);
    max_ = st.number(sc_st::st_qty_max);
    reorder_ = st.number(sc_st::st_qty_ord);
    // At or below the reorder level the suggestion fills stock up to the maximum: with a level of
    // 10 and a maximum of 50, a stock of 8 suggests 42, a stock of 10 suggests 40 and a stock of
    // 11 suggests none.
    suggested_ = stock_ <= reorder_ ? max_ - stock_ : Decimal(0);
    controlled_ = st.trimmed(sc_st::st_control) == "Y";
    bins_ = text::trim(st.text(sc_st::st_bin1) + st.text(sc_st::st_bin2) + st.text(sc_st::st_bin3));
    const frame::Session& s = app();
    auto shown = [&s](const Decimal& v) { return text::trim(frame::report_format(s, Value(v), qty_picture)); };
    lbl_qty_stock.set_caption(shown(available_));
    // Only the caption is rounded to two places; avg_cost_ keeps the full quotient.
    lbl_avg_cost.set_caption(shown(avg_cost_.round(2)));
    lbl_not_controlled.set_visible(!controlled_);
    lbl_min.set_caption(shown(min_));
    lbl_max.set_caption(shown(max_));
    lbl_reorder.set_caption(shown(reorder_));
    lbl_suggested.set_caption(shown(suggested_));
    return true;
}

// Rebuilds figures_ and the list rows together. Row n of the list must stay component n - 1 of
// figures_, since chosen and print pair them by position alone, so neither may be sorted or
// filtered without the other.
void sc_stock_kit_list::load_list() {
    figures_ = sc_kit_figures(app().book(session(), name()), kit_);
    const frame::Session& s = app();
    auto col = [&s](const Decimal& v, const char* picture) {
        return text::pad_left(frame::report_format(s, Value(v), picture), text::length(picture));
    };
    std::vector<std::string> rows;
    rows.reserve(figures_.components.size());
    // The BOM column is the quantity per kit times the kits available: 2 per kit with 70 kits
    // available shows 140.
    for (const KitComponent& k : figures_.components)
        rows.push_back(frame::fixed(k.sku, 20) + frame::fixed(archived_desc(k.desc, k.archived), 45) +
                       col(k.per_kit, qty_picture) + col(k.available, qty_picture) +
                       col(k.per_kit * available_, qty_picture) + col(k.unit_cost, unit_picture) +
                       col(k.kit_cost, qty_picture));
    // The selection and scroll position are taken before the rows are replaced and put back by
    // position, not by component. Removing row 3 of 5 therefore leaves row 3 selected, now the
    // following component; removing row 5 restores no selection, because 5 is past the new end.
    const int index = lst_components.list_index(), top = lst_components.top_index();
    lst_components.set_rows(std::move(rows));
    if (index >= 1 && index <= lst_components.row_count()) lst_components.set_list_index(index);
    if (top >= 1 && top <= lst_components.row_count()) lst_components.set_top_index(top);
    lbl_kit_cost.set_caption(text::trim(frame::report_format(s, Value(figures_.cost), qty_picture)));
    lbl_max_kits.set_caption(text::trim(frame::report_format(s, Value(figures_.max_kits), qty_picture)));
    // The note appears when the components cannot cover the suggestion, for example 10 kits
    // possible against 42 suggested; equal numbers do not show it.
    lbl_not_enough.set_visible(figures_.max_kits < suggested_);
    // This comes last because the Make button depends on the new max_kits and component list, and
    // the row buttons on the restored selection.
    set_buttons();
}

// Sets the buttons that depend on the window as a whole, then hands over to row_chosen for those
// that need a row. Making kits takes at least one component, a positive max_kits, a controlled
// item and the right to add; with building_ set, all of these buttons and the list are off.
void sc_stock_kit_list::set_buttons() {
    const acc::company::Rights r = app().rights();
    cmd_add.set_enabled(!building_ && r.may_add(Area::stock));
    cmd_make.set_enabled(!building_ && figures_.max_kits > 0 && controlled_ && !figures_.components.empty() &&
                         r.may_add(Area::stock));
    cmd_ok.set_enabled(!building_);
    lst_components.set_enabled(!building_);
    row_chosen();
}

// List rows count from 1 and the vector from 0, so index 0, meaning no row, gives null. The
// pointer leads into figures_ and must not be kept across load_list, which replaces the vector.
const KitComponent* sc_stock_kit_list::chosen() const {
    const int i = lst_components.list_index();
    if (i < 1 || static_cast<size_t>(i) > figures_.components.size()) return nullptr;
    return &figures_.components[static_cast<size_t>(i) - 1];
}

void sc_stock_kit_list::row_chosen() {
    const acc::company::Rights r = app().rights();
    const bool row = !building_ && chosen() != nullptr;
    cmd_remove.set_enabled(row && r.may_delete(Area::stock));
    cmd_edit.set_enabled(row && r.may_add(Area::stock));
    cmd_details.set_enabled(row);
}

// The selected row is tried first because the same component may be linked to the kit more than
// once, and the user means the row picked. Otherwise the first link to that component is taken,
// and 0 says there is none.
int64_t sc_stock_kit_list::link_of(const std::string& component) const {
    const std::string code = text::pad_left(text::trim(component), 8);
    if (const KitComponent* k = chosen(); k && k->scode == code) return k->recno;
    for (const KitComponent& k : figures_.components)
        if (k.scode == code) return k.recno;
    return 0;
}

// The form may be null or already closed by the time the call returns, so it is tested before it
// is registered under this window. Unload passes this window to unload_forms for the forms
// registered here.
void sc_stock_kit_list::open_child(const std::string& window, std::vector<Value> params) {
    forms::Form* f = window == "sc_stock_details" ? app().doform(window, std::move(params))
                                                   : app().open(window, std::move(params));
    if (f && app().is_open(f)) app().register_form(*f, *this);
}

// Switches the window into making kits: building_ goes up first, the normal buttons and the list
// go off, and the panel takes over until leave_build.
void sc_stock_kit_list::enter_build() {
    if (!cmd_make.enabled()) return;
    building_ = true;
    // The smaller of the suggestion and what the components allow is offered: 42 suggested with 10
    // possible offers 10, and no suggestion offers 0.
    txt_kits.set_value(Value(suggested_ <= figures_.max_kits ? suggested_ : figures_.max_kits));
    flags_.set(txt_kits, false);
    for (forms::Button* b : {&cmd_remove, &cmd_details, &cmd_add, &cmd_make, &cmd_ok, &cmd_edit}) b->set_enabled(false);
    lst_components.set_enabled(false);
    cmd_ok.set_cancel(false);
    cmd_make_cancel.set_cancel(true);
    cmd_make_ok.set_enabled(true);
    cmd_make_cancel.set_enabled(true);
    cnt_make.set_visible(true);
    // This must follow the enabling of cmd_make_ok above, because the check may switch that button
    // off again.
    check_kits(false);
    app().set_focus(txt_kits);
}

// building_ has to drop before set_buttons, which reads it to decide what may be enabled. The
// panel's two buttons are enabled again here because build switches them off.
void sc_stock_kit_list::leave_build() {
    building_ = false;
    cnt_make.set_visible(false);
    cmd_make_cancel.set_cancel(false);
    cmd_ok.set_cancel(true);
    cmd_make_ok.set_enabled(true);
    cmd_make_cancel.set_enabled(true);
    set_buttons();
    app().set_focus(cmd_ok);
}

// With 10 kits possible, -1 and 11 are wrong while 0 and 10 pass. Being at or below the limit is
// judged by figures_ as last loaded, not by a fresh read.
void sc_stock_kit_list::check_kits(bool tell) {
    const Decimal n = amount_of(txt_kits.value());
    const char* wrong = n < 0 ? kit_text::negative : n > figures_.max_kits ? kit_text::not_enough : nullptr;
    flags_.set(txt_kits, wrong != nullptr);
    cmd_make_ok.set_enabled(wrong == nullptr);
    if (wrong && tell) app().message_box(wrong, "Invalid input", Icon::Exclamation);
}

void sc_stock_kit_list::build() {
    // The number is checked again without a message, and a raised flag ends the call with the
    // panel still open.
    check_kits(false);
    if (flags_.any()) return;
    // Both panel buttons go off before the engine call, so neither can be used while the kits are
    // being made.
    cmd_make_ok.set_enabled(false);
    cmd_make_cancel.set_enabled(false);
    const Decimal n = amount_of(txt_kits.value());
    const frame::Book b = app().book(session(), name());
    const frame::Result<std::string> r = sc_build_kits(b, kit_, n, frame::working_date(b));
    // A refusal is only reported; the code goes on to reload and close the panel exactly as after
    // success.
    if (!r) app().message_box(r.reason(), "Make up Kits", Icon::Exclamation);
    // Every figure worked out again from the records as they now stand.
    load_kit();
    // set_buttons inside leave_build still sees the old component figures, but load_list, run
    // last, replaces them and sets the buttons again. load_list also needs building_ to be down by
    // then, or the buttons would stay disabled.
    leave_build();
    load_list();
}

void sc_stock_kit_list::remove() {
    const KitComponent* k = chosen();
    if (!k || !app().rights().may_delete(Area::stock)) return;
    // The record number is copied before the question is asked, because k points into figures_ and
    // a reload while the box is open would leave it dangling.
    const int64_t recno = k->recno;
    if (app().message_box("Remove this stock item from the kit list?     ", "Confirm", Icon::Question,
                          forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    const frame::Result<bool> r = sc_remove_link(app().book(session(), name()), recno, false);
    if (!r) {
        // The reason only selects the title: a link that is gone gets one, any other refusal the
        // other.
        const bool missing = r.reason() == link_text::link_missing;
        app().message_box(r.reason(), missing ? "Looked failed" : "Record locked", Icon::Stop);
    }
    // The list is read again after a failure too, so the rows follow the links as they now stand.
    load_list();
}

// The figures already on screen are taken from their captions, so the print agrees with the
// window; the minimum, maximum and reorder level are formatted afresh from the fields.
void sc_stock_kit_list::print() {
    const frame::Session& s = app();
    auto shown = [&s](const Decimal& v) { return text::trim(frame::report_format(s, Value(v), qty_picture)); };
    // The longest label, "Maximum Kits Possible:", has 22 characters, so padding to 23 leaves a
    // space before the value.
    auto line = [](const char* label, const std::string& value) { return text::pad_right(label, 23) + value; };
    std::vector<std::string> lines = {
        line("Stock Code:", sku_),
        line("Description:", desc_),
        line("Quantity in Stock:", lbl_qty_stock.caption()),
        line("Maximum Kits Possible:", lbl_max_kits.caption()),
        line("Suggested Kits Made:", lbl_suggested.caption()),
        line("Minimum Quantity:", shown(min_)),
        line("Maximum Quantity:", shown(max_)),
        line("Re-order Level:", shown(reorder_)),
        line("Current Average Cost:", lbl_avg_cost.caption() + " (unit cost)"),
        line("Anticipated Kit Cost:", lbl_kit_cost.caption() + " (ie. unit cost)"),
    };
    if (!bins_.empty()) lines.push_back(line("Bin Location/s:", bins_));
    lines.push_back("");
    lines.push_back(heading);
    // A narrow window prints the rows without their costs.
    const bool narrow = width() < 800;
    // From here on the name hides the window's width() method, so the narrow test has to come
    // before it. It starts at 108 and grows with the rows; a full row is 20 + 45 + 4 x 14 + 16 =
    // 137 characters.
    size_t width = narrow_row;
    for (size_t i = 0; i < figures_.components.size(); ++i) {
        // The text comes from the list box and the bins from figures_, paired by position. Bins go
        // on a line of their own, indented 20 characters to stand under the description.
        const std::string& row = lst_components.row(static_cast<int>(i) + 1);
        lines.push_back(narrow ? text::left(row, narrow_row) : row);
        width = std::max(width, text::length(lines.back()));
        const std::string bins = text::trim(figures_.components[i].bins);
        if (!bins.empty()) lines.push_back(std::string(20, ' ') + "Bin Location/s: " + bins);
    }
    frame::print_list(ctx(), caption(), "", static_cast<int>(lines.size()), static_cast<int>(width), lines);
}

void sc_stock_kit_list::Unload() {
    frame::update_form_data(*this);
    app().unload_forms(*this);
}

// ---- The quantity of one component.

sc_stock_kit_edit_item::sc_stock_kit_edit_item()
    : Window("sc_stock_kit_edit_item"),
      lbl_kit_sku((placed(add<forms::Label>("lbl_kit_caption", "Stock code of kit:"), 8, 8, 130, 20),
                   placed(add<forms::Label>("lbl_kit_sku"), 140, 8, 300, 20))),
      lbl_sku((placed(add<forms::Label>("lbl_sku_caption", "Component:"), 8, 36, 130, 20),
               placed(add<forms::Label>("lbl_sku"), 140, 36, 300, 20))),
      lbl_desc((placed(add<forms::Label>("lbl_desc_caption", "Description:"), 8, 58, 130, 20),
                placed(add<forms::Label>("lbl_desc"), 140, 58, 300, 20))),
      txt_qty((placed(add<forms::Label>("lbl_qty_caption", "Quantity"), 8, 88, 130, 20),
               placed(add<forms::TextBox>("txt_qty", Value(Decimal(1))), 140, 86, 110, 22))),
      cmd_ok((placed(add<forms::Label>("lbl_qty_note", "(number of these items needed to make up one kit item)"), 8, 112,
                     432, 20),
              placed(add<forms::Button>("cmd_ok", "OK"), 8, 140, 90, 26))),
      cmd_cancel(placed(add<forms::Button>("cmd_cancel", "Cancel"), 350, 140, 90, 26)) {
    uses_tables({"sc_sf", "sc_xr", "ac_st"});
    set_caption("Edit Kit Item Quantity");
    set_width(448);
    set_height(174);
    cmd_cancel.set_cancel(true);
    txt_qty.on_valid = [this] {
        check_qty(true);
        return true;
    };
    // The quantity is checked once more without a message before it is written to the link that
    // Init found. A refusal by the engine keeps the window open so the entry can be corrected.
    cmd_ok.on_click = [this] {
        check_qty(false);
        if (flags_.any()) return;
        const frame::Result<bool> r =
            sc_change_link_quantity(app().book(session(), name()), recno_, amount_of(txt_qty.value()));
        if (!r) {
            app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
            return;
        }
        Release();
    };
    cmd_cancel.on_click = [this] { Release(); };
}

bool sc_stock_kit_edit_item::Load() {
    frame::setup(*this, name(), caption());
    set_caption(app().company().app_sc + "  -  " + caption());
    return true;
}

bool sc_stock_kit_edit_item::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::Book b = app().book(session(), name());
    const std::string component = text::pad_left(text::trim(text_of(param(1))), 8);
    // The kit window names the link; without one the second value is the kit's code and
    // the component's first link is taken.
    const std::string caller = text_of(param(2));
    // A second value that is not the name of an open kit window gives null here, and the same text
    // is then read as the kit's code.
    auto* kit = dynamic_cast<sc_stock_kit_list*>(app().find_form(caller));
    const std::string kit_code = kit ? kit->kit_code() : text::pad_left(text::trim(caller), 8);
    db::Cursor& xr = session().select("sc_xr");
    xr.set_order(sc_xr::by_type_item);
    // The key is the link type followed by the two codes, each padded to 8, which is why both are
    // padded before this seek and the by_type_item order is set first. A miss gives 0, refused
    // below.
    recno_ = kit ? kit->link_of(component) : xr.seek_exact(std::string(kit_component) + kit_code + component) ? xr.recno() : 0;
    const std::optional<StockCodeRecord> kit_item = sc_item_code_record(b, kit_code);
    const std::optional<StockCodeRecord> item = sc_item_code_record(b, component);
    xr.set_order(db::record_order);
    // The tests run left to right: go is tried only with a positive record number, and deleted
    // then speaks of the link it moved to. Success leaves the cursor on that link.
    if (recno_ <= 0 || !kit_item || !item || !xr.go(recno_) || xr.deleted()) {
        app().message_box(link_text::link_missing, "Lookup failed", Icon::Stop);
        return false;
    }
    // The link is held while the window shows it.
    if (!frame::rec_lock(ctx(), std::string(link_text::locked))) return false;
    lbl_kit_sku.set_caption(kit_item->sku);
    lbl_sku.set_caption(item->sku);
    lbl_desc.set_caption(archived_desc(item->desc, item->archived()));
    // The quantity comes from the cursor's current record, so nothing between go and this line may
    // move xr off the link.
    txt_qty.set_value(Value(xr.number(sc_xr::xr_qty_req)));
    check_qty(false);
    app().set_focus(txt_qty);
    return true;
}

// OK needs both a quantity above zero and the right to add, so without that right it stays off
// even for a good figure.
void sc_stock_kit_edit_item::check_qty(bool tell) {
    const bool wrong = amount_of(txt_qty.value()) <= 0;
    flags_.set(txt_qty, wrong);
    if (wrong && tell) app().message_box(link_text::quantity, "Invalid input", Icon::Exclamation);
    cmd_ok.set_enabled(!wrong && app().rights().may_add(Area::stock));
}

void sc_stock_kit_edit_item::Unload() { frame::update_form_data(*this); }

void register_kit_list_windows(forms::Registry& r) {
    r.add("sc_stock_kit_list", [] { return std::make_unique<sc_stock_kit_list>(); });
    r.add("sc_stock_kit_edit_item", [] { return std::make_unique<sc_stock_kit_edit_item>(); });
}

}  // namespace acc::stock
