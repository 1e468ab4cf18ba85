// The general price list's window (sc_report_general_price_list.h).
#include "stock/windows/sc_report_general_price_list.h"

#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/reports/sc_stock_take.h"
#include "stock/sc_item_prices.h"
#include "stock/sc_relations.h"
#include "stock/windows/sc_report_code_filters.h"
#include "stock/windows/sc_value_reports_print.h"

namespace acc::stock {

namespace {

// Reads a price box as a number. Number and Integer values are returned directly; any other value
// goes through its typed text, where blank means 0. Both ends of the price range in ask() are read
// this way.
Decimal amount_in(const forms::Control& c) {
    const Value& v = c.value();
    if (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer) return v.number();
    const std::string t = text::trim(typed_text(c));
    return t.empty() ? Decimal(0) : Decimal::val(t);
}

}  // namespace

// Each comma expression adds a caption label first and then binds the reference member to the
// control that follows it, so the caption itself is not kept. The members are references, so they
// have to be bound here, and they are initialised in the order the header declares them, whatever
// order this list has.
sc_report_general_price_list::sc_report_general_price_list()
    : ReportOptionsBase("sc_report_general_price_list"),
      cbo_price((add<forms::Label>("lbl_price", "Select Price to Show").move(16, 12, 130, 20),
                 add<forms::ComboBox>("cbo_price"))),
      txt_sacode((add<forms::Label>("lbl_sacode_caption", "Sales Analysis").move(16, 44, 130, 20),
                  code_box("txt_sacode"))),
      cmd_find_sacode(add<forms::Button>("cmd_find_sacode", "F")),
      lbl_sacode(add<forms::Label>("lbl_sacode")),
      txt_manf((add<forms::Label>("lbl_manf_caption", "Manufacturer").move(16, 74, 130, 20), code_box("txt_manf"))),
      cmd_find_manf(add<forms::Button>("cmd_find_manf", "F")),
      lbl_manf(add<forms::Label>("lbl_manf")),
      txt_supplier((add<forms::Label>("lbl_supplier_caption", "Supplier").move(16, 104, 130, 20),
                    code_box("txt_supplier"))),
      cmd_find_supplier(add<forms::Button>("cmd_find_supplier", "F")),
      lbl_supplier(add<forms::Label>("lbl_supplier")),
      txt_price_from((add<forms::Label>("lbl_price_from", "Prices from").move(16, 134, 130, 20),
                      add<forms::TextBox>("txt_price_from", Value(Decimal(0))))),
      txt_price_to((add<forms::Label>("lbl_price_to", "to").move(270, 134, 20, 20),
                    add<forms::TextBox>("txt_price_to", Value(Decimal::parse("999999999.99"))))),
      chk_inctax(add<forms::CheckBox>("chk_inctax")),
      lbl_processing(add<forms::Label>("lbl_processing", "Processing......")),
      cmd_report(add<ui::reportoutput>("cmd_report")),
      cmd_close(add<forms::Button>("cmd_close", "Close")),
      cmd_help(add<forms::Button>("cmd_help", "Help")) {
    set_width(560);
    set_height(330);
    cbo_price.move(150, 10, 330, 24);
    txt_sacode.move(150, 42, 90, 24);
    cmd_find_sacode.move(242, 42, 24, 24);
    lbl_sacode.move(272, 44, 270, 20);
    txt_manf.move(150, 72, 90, 24);
    cmd_find_manf.move(242, 72, 24, 24);
    lbl_manf.move(272, 74, 270, 20);
    txt_supplier.move(150, 102, 90, 24);
    cmd_find_supplier.move(242, 102, 24, 24);
    lbl_supplier.move(272, 104, 270, 20);
    for (forms::TextBox* b : {&txt_price_from, &txt_price_to}) b->set_input_mask("9999999999.99");
    txt_price_from.move(150, 132, 110, 24);
    txt_price_to.move(294, 132, 110, 24);
    chk_inctax.move(16, 166, 360, 22);
    cmd_report.move(8, 200, 323, 75);
    lbl_processing.move(340, 200, 150, 20);
    cmd_help.move(440, 230, 100, 26);
    cmd_close.move(440, 264, 100, 26);
    // The fields start with null box pointers. They are tied to their boxes here, before Init or a
    // check can pass them to mark.
    sacode_.box = &txt_sacode;
    manf_.box = &txt_manf;
    supplier_.box = &txt_supplier;

    help_and_close(cmd_help, cmd_close);
    for (forms::Button* b : {&cmd_help, &cmd_close, &cmd_find_sacode, &cmd_find_manf, &cmd_find_supplier}) quiet_over(*b);
    section_selector(cmd_report, 0);
    // The last argument is the autocomplete row. Row 4 is also the one the general stock window
    // gives its sales analysis code.
    frame::remember_entries(*this, txt_sacode, 4);
    frame::remember_entries(*this, txt_supplier, 3);
    // The level is checked both when the selection changes and when focus leaves, so leaving the
    // list with nothing selected is caught too.
    cbo_price.on_lost_focus = [this] { check_price(); };
    cbo_price.on_interactive_change = [this] { check_price(); };
    txt_sacode.on_lost_focus = [this] { check_sacode(); };
    txt_manf.on_lost_focus = [this] { check_manf(); };
    txt_supplier.on_lost_focus = [this] { check_supplier(); };
    // A result that is not text, or is blank, leaves the box and its name as they were. Otherwise
    // the check is called directly, so the name and the Report button match the new code before
    // focus moves on to the manufacturer.
    cmd_find_sacode.on_click = [this] {
        const Value got = app().call("find_sales_analysis");
        if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
        txt_sacode.set_value(Value(text::trim(got.text())));
        check_sacode();
        app().set_focus(txt_manf);
    };
    cmd_find_manf.on_click = [this] {
        const Value got = app().call("find_stock_manufacturer");
        if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
        txt_manf.set_value(Value(text::trim(got.text())));
        check_manf();
        app().set_focus(txt_supplier);
    };
    cmd_find_supplier.on_click = [this] {
        // The picker hands back the internal code.
        const Value got = app().call("find_supplier", {txt_supplier.value()});
        if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
        // The box holds the supplier's account number, which is what check_supplier looks up and
        // ask() sends as caccno, so the picked code is converted before it is stored.
        txt_supplier.set_value(Value(reports::supplier_accno(ctx(), got.text())));
        check_supplier();
        app().set_focus(cmd_report.button());
    };
}

// Puts the window into its starting state: all selections blank, the widest price range and every
// check passed. The constructor has already placed the controls and connected their handlers.
bool sc_report_general_price_list::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const auto& co = app().company();
    set_caption(co.app_sc + "  -  Report General Price List");
    // The list is emptied first so that a second Init does not add the levels twice.
    cbo_price.clear_items();
    // Levels are added in order from 1, so the list position is the level number. ask() relies on
    // this when it sends list_index() as the price.
    for (int level = 1; level <= 11; ++level) cbo_price.add_item(reports::price_level_entry(ctx(), level));
    cbo_price.set_list_index(1);
    // The caption offers the opposite of how retail prices are held: a setting starting with Y
    // means they include tax, so the box offers the exclusive price, and any other setting offers
    // the inclusive one.
    const bool inc = text::left(frame::read_setting(ctx(), data::ac_st::sc_retail_includes_tax), 1) == "Y";
    chk_inctax.set_caption("Include a " + co.app_tax_short + (inc ? " exclusive price" : " inclusive price"));
    chk_inctax.set_value(Value(true));
    // Hiding the box does not clear its tick, so ask() still reports inctax as true for a company
    // without tax.
    chk_inctax.set_visible(!co.app_notax);
    // Eight spaces are the full width of a code. The checks and ask() trim the text, so this
    // counts as no selection.
    for (forms::TextBox* b : {&txt_sacode, &txt_manf, &txt_supplier}) b->set_value(Value(std::string(8, ' ')));
    for (forms::Label* l : {&lbl_sacode, &lbl_manf, &lbl_supplier}) l->set_caption("");
    txt_price_from.set_value(Value(Decimal(0)));
    txt_price_to.set_value(Value(Decimal::parse("999999999.99")));
    lbl_processing.set_visible(false);
    price_ok_ = true;
    for (Field* f : {&sacode_, &manf_, &supplier_}) mark(*f, true);
    cmd_report.Init();
    return true;
}

// List positions start at 1, so anything lower means no level is selected. The flag is stored
// before check_ok reads it.
void sc_report_general_price_list::check_price() {
    price_ok_ = cbo_price.list_index() >= 1;
    cbo_price.set_back_colour(price_ok_ ? frame::normal_colour : frame::mandatory_colour);
    if (!price_ok_) tell(reports::price_level_text, "Invalid selection");
    check_ok();
}

// A blank code is valid and means no selection. The old name is cleared first, so emptying the box
// does not leave the previous description beside it.
void sc_report_general_price_list::check_sacode() {
    lbl_sacode.set_caption("");
    const std::string code = text::trim(typed_text(txt_sacode));
    bool ok = true;
    if (!code.empty()) {
        // The lookup takes the code at its full width of 8, so AB is passed as AB followed by six
        // spaces.
        const CodeCheck got = check_item_code(ctx(), ItemCode::sales_analysis, text::pad_right(code, 8), false);
        ok = got.found;
        lbl_sacode.set_caption(ok ? text::rtrim(got.description) : std::string("[not found?]"));
        if (!ok) tell(reports::price_sa_missing_text, "Invalid input");
    }
    mark(sacode_, ok);
    check_ok();
}

// Works as check_sacode does, except that the manufacturer lookup takes the trimmed code unpadded
// and reports a missing one by returning no description.
void sc_report_general_price_list::check_manf() {
    lbl_manf.set_caption("");
    const std::string code = text::trim(typed_text(txt_manf));
    bool ok = true;
    if (!code.empty()) {
        const std::optional<std::string> desc = sc_manufacturer_desc(ctx(), code);
        ok = desc.has_value();
        lbl_manf.set_caption(ok ? text::rtrim(*desc) : std::string("[not found?]"));
        if (!ok) tell(reports::price_manf_missing_text, "Invalid input");
    }
    mark(manf_, ok);
    check_ok();
}

// Looks up the trimmed account number and shows the supplier's name. As with the other selections,
// blank passes and an unknown code blocks the report through its field's flag.
void sc_report_general_price_list::check_supplier() {
    lbl_supplier.set_caption("");
    const std::string code = text::trim(typed_text(txt_supplier));
    bool ok = true;
    if (!code.empty()) {
        const std::optional<PartSupplier> s = sc_part_supplier(ctx(), code);
        ok = s.has_value();
        lbl_supplier.set_caption(ok ? text::rtrim(s->name) : std::string("[not found?]"));
        if (!ok) tell(reports::price_supplier_missing_text, "Invalid input");
    }
    mark(supplier_, ok);
    check_ok();
}

// Every check ends here after updating only its own flag, so the other three count with their last
// results. The price range takes no part in enabling Report.
void sc_report_general_price_list::check_ok() {
    cmd_report.enable(price_ok_ && sacode_.ok && manf_.ok && supplier_.ok);
}

// Reads the controls afresh on each call and keeps nothing. Blank selections are sent as empty
// strings.
reports::PriceAsk sc_report_general_price_list::ask() const {
    reports::PriceAsk a;
    a.price = cbo_price.list_index();
    a.sacode = text::trim(typed_text(txt_sacode));
    a.manf = text::trim(typed_text(txt_manf));
    a.inctax = chk_inctax.checked();
    a.caccno = text::trim(typed_text(txt_supplier));
    a.from = amount_in(txt_price_from);
    a.to = amount_in(txt_price_to);
    return a;
}

// The window has a single section, so the number is ignored. ask() is called inside the lambda, so
// the selections are read when running starts the report, with the processing label already
// showing.
void sc_report_general_price_list::run_section(int) {
    lbl_processing.set_visible(true);
    running(cmd_report, cmd_close, [this] { reports::sc_general_price_list(ctx(), ask()); });
    lbl_processing.set_visible(false);
}

}  // namespace acc::stock
