// The stock item window: the item between its inputs and the engine (load, check, save)
// and the quantities panel.
#include "data/tables_sc.h"
#include "frame/procs/soft_locks.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"
#include "stock/windows/sc_stock_details.h"
#include "stock/windows/sc_stock_details_pages.h"

namespace acc::stock {

namespace {

namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
using company::Area;
using forms::Icon;

// Moves a stock item between the window's inputs and a StockItemForm, so that loading, checking
// and saving all work on one record of what is on screen. load_data finds the item, fills the
// inputs and then keeps a snapshot of them in loaded_.form, which changed() compares with the
// inputs later. check_ok marks the invalid inputs and decides from those marks whether Save is
// enabled, and save_data goes ahead only when it is. The members insert_, amend_, scode_ and
// record_lock_ carry the window's state from one step to the next.
constexpr const char* qty_mask = "999,999,999.99";
constexpr const char* cost_mask = "999,999,999,999,999.99";
constexpr const char* alias_lost =
    "Stock item code is a supersession.  But the stock item that supersedes it does not exist?  It could be it's been "
    "deleted, or it could be a problem with the index file.  Try reindex in the setup menu.";
constexpr const char* no_details =
    "Stock code exists, but could not locate stock details?\r\n\r\nIf this is the first time you have got this message "
    "for this item, click 'Cancel' and reindex the database.\r\n\r\nIf you have had this message before for this item, "
    "would you like a record with blank details to be created?  Please click 'Yes' or 'No'.";
constexpr forms::Colour red = forms::rgb(255, 0, 0);
constexpr forms::Colour blue = forms::rgb(0, 0, 255);

// The selling and purchasing inputs are pointers, and these helpers allow for null: such an input
// reads as empty text or 0, and put skips it.
std::string boxed(const forms::Control* b) { return b ? text::trim(text_of(b->value())) : std::string(); }
Decimal number_of(const forms::Control* b) { return b ? amount_of(b->value()) : Decimal(0); }
void put(forms::Control* b, const std::string& s) {
    if (b) b->set_value(Value(s));
}
void put(forms::Control* b, const Decimal& v) {
    if (b) b->set_value(Value(v));
}

}  // namespace

// Reads the inputs as they stand and checks nothing. The stock code, the discount and account
// codes and the Y/N answers are put in upper case, so a typed "y" meets the tests for "Y" made
// elsewhere.
StockItemForm sc_stock_details::read_form() const {
    StockItemForm f;
    // A new item has no internal code yet; the save hands one back in r->scode.
    f.scode = insert_ ? std::string() : scode_;
    f.sku = text::upper(boxed(&Text1));
    f.desc = boxed(&txt_desc);
    f.extra = boxed(&txt_extra);
    // These three come from extra_lines and not from an input. show_form fills it, so lines nobody
    // edited go back unchanged with a save.
    f.extra2 = extra_lines[0], f.extra3 = extra_lines[1], f.extra4 = extra_lines[2];
    f.bin1 = boxed(&txt_bin1), f.bin2 = boxed(&txt_bin2), f.bin3 = boxed(&txt_bin3);
    // The position in the list is itself the number stored, with no translation in between.
    f.type = cbo_type.list_index();
    f.qty_unt = boxed(&txt_qty_unt);
    f.control = text::upper(boxed(&txt_control)), f.kit = text::upper(boxed(&txt_kit));
    f.weight = number_of(&txt_weight), f.solvent = number_of(&txt_solvent);
    f.cncode = boxed(&txt_cncode);
    f.retail = number_of(selling.retail), f.retper = number_of(selling.retper), f.uoi = number_of(selling.uoi);
    f.sell = text::upper(boxed(selling.sell));
    f.taxcode = boxed(selling.taxcode);
    f.sdcode = text::upper(boxed(selling.sdcode)), f.sacode = text::upper(boxed(selling.sacode));
    f.surchg = number_of(selling.surchg), f.comm = number_of(selling.comm);
    f.ctype = selling.ctype ? selling.ctype->list_index() : 0;
    for (int i = 0; i < 5; ++i) f.price[i] = number_of(selling.price[i]);
    f.qty_min = number_of(purchasing.qty_min), f.qty_max = number_of(purchasing.qty_max);
    f.qty_ord = number_of(purchasing.qty_ord);
    f.nsi = text::upper(boxed(purchasing.nsi)), f.isa = text::upper(boxed(purchasing.isa));
    f.pdcode = text::upper(boxed(purchasing.pdcode)), f.pacode = text::upper(boxed(purchasing.pacode));
    f.cost = number_of(purchasing.cost), f.cstper = number_of(purchasing.cstper);
    f.cstsup = purchasing.cstsup && purchasing.cstsup->checked();
    f.notes = text_of(edt_notes.value());
    return f;
}

// The reverse of read_form, except for the stock code: Text1 is left alone here and load_data sets
// it. A field added to one of the two methods must be added to the other, or a save would lose it.
void sc_stock_details::show_form(const StockItemForm& f) {
    txt_desc.set_value(Value(f.desc));
    txt_extra.set_value(Value(f.extra));
    extra_lines = {f.extra2, f.extra3, f.extra4};
    txt_bin1.set_value(Value(f.bin1)), txt_bin2.set_value(Value(f.bin2)), txt_bin3.set_value(Value(f.bin3));
    // A stored type other than 1 or 2, such as 7, selects row 0, and read_form then gives 0 for
    // it.
    cbo_type.set_list_index(f.type >= 1 && f.type <= 2 ? f.type : 0);
    txt_qty_unt.set_value(Value(f.qty_unt));
    txt_control.set_value(Value(f.control)), txt_kit.set_value(Value(f.kit));
    txt_weight.set_value(Value(f.weight)), txt_solvent.set_value(Value(f.solvent));
    txt_cncode.set_value(Value(f.cncode));
    put(selling.retail, f.retail), put(selling.retper, f.retper), put(selling.uoi, f.uoi);
    put(selling.sell, f.sell);
    put(selling.taxcode, text::trim(f.taxcode));
    put(selling.sdcode, f.sdcode), put(selling.sacode, f.sacode);
    put(selling.surchg, f.surchg), put(selling.comm, f.comm);
    if (selling.ctype) selling.ctype->set_list_index(f.ctype >= 1 && f.ctype <= 3 ? f.ctype : 0);
    for (int i = 0; i < 5; ++i) put(selling.price[i], f.price[i]);
    put(purchasing.qty_min, f.qty_min), put(purchasing.qty_max, f.qty_max), put(purchasing.qty_ord, f.qty_ord);
    put(purchasing.nsi, f.nsi), put(purchasing.isa, f.isa);
    put(purchasing.pdcode, f.pdcode), put(purchasing.pacode, f.pacode);
    put(purchasing.cost, f.cost), put(purchasing.cstper, f.cstper);
    if (purchasing.cstsup) purchasing.cstsup->set_value(Value(f.cstsup));
    edt_notes.set_value(Value(f.notes));
}

// Compares whole forms instead of noting keystrokes, so a value typed and then put back counts as
// no change. With no item being entered or amended the answer is false, whatever the inputs hold.
bool sc_stock_details::changed() const {
    if (!insert_ && !amend_) return false;
    StockItemForm now = read_form(), was = loaded_.form;
    // The internal code is not something the user types, so it is blanked on both sides and can
    // never make a difference by itself.
    now.scode = was.scode = "";
    // A new item's code is part of what was typed; a stored item's code changes by Chge.
    if (!insert_) now.sku = was.sku;
    return !(now == was);
}

// Takes over only the facts, the stock code and the log of the stored record. The other inputs and
// their snapshot stay as they are, so typing not yet saved survives an archive, a code change or a
// new bar code and still counts as changed. If the item can't be loaded, nothing is touched.
void sc_stock_details::refresh_stored() {
    const std::optional<StockItem> now = sc_load_item(book(), scode_);
    if (!now) return;
    loaded_.facts = now->facts;
    // The snapshot gets the new code as well as the input, because Delete and Chge compare the
    // typed code with the one in loaded_.
    loaded_.form.sku = now->form.sku;
    Text1.set_value(Value(now->form.sku));
    show_log(now->facts.log);
}

void sc_stock_details::set_item_facts(const StockItemFacts& x) {
    const DateFormat df = app().date_format();
    // A blank date gives an empty caption.
    const auto day = [&](const Date& d) { return d.blank() ? std::string() : d.dtoc(df); };
    lbl_created_on.set_caption(day(x.cdate));
    lbl_created_by.set_caption(x.cwho);
    lbl_updated_on.set_caption(day(x.udate));
    lbl_updated_by.set_caption(x.uwho);
    lbl_unique_id.set_caption(text::trim(scode_));
    lbl_last_stake.set_caption(day(x.lstake));
    lbl_last_price.set_caption(day(x.pudate));
    lbl_last_sale.set_caption(day(x.sdate));
    lbl_last_purchase.set_caption(day(x.pdate));
}

// The rows run in stock, reserved, sales orders, purchase orders, balance, and the click handlers
// of the figures count on that order. Everything comes from loaded_, so a control answer just
// typed changes nothing here until loaded_ holds it.
void sc_stock_details::display_stock_figures() {
    const StockItemFacts& x = loaded_.facts;
    const bool controlled = loaded_.form.control == "Y";
    // Stock expected to be free: 10 in stock, 2 reserved, 3 on sales orders and 4 on purchase
    // orders give 10 - 2 - 3 + 4 = 9.
    const Decimal free = x.qty_stk - x.qty_res - x.qty_sop + x.qty_pop;
    const auto qty = [&](const Decimal& v) { return text::trim(frame::list_amount(app(), v, qty_mask)); };
    // A share of the total cost; 0 when nothing is in stock to divide by.
    const auto share = [&](const Decimal& q) {
        if (x.qty_stk.is_zero()) return text::trim(frame::list_amount(app(), Decimal(0), qty_mask));
        // With a total cost of 200 for 10 in stock, 2 reserved show 200 * 2 / 10 = 40.00. The sign
        // is dropped, so a balance of -2 shows 40.00 too.
        return text::trim(frame::list_amount(app(), (x.tot_cst * q / x.qty_stk).abs().round(2), cost_mask));
    };
    // An item without stock control shows no stock and no balance, while the reserved and ordered
    // quantities are shown for either kind.
    lbl_qty[0]->set_caption(controlled ? qty(x.qty_stk) : "");
    lbl_cost[0]->set_caption(controlled ? text::trim(frame::list_amount(app(), x.tot_cst, cost_mask)) : "");
    lbl_qty[1]->set_caption(qty(x.qty_res));
    lbl_cost[1]->set_caption(share(x.qty_res));
    lbl_qty[2]->set_caption(qty(x.qty_sop));
    lbl_cost[2]->set_caption(share(x.qty_sop));
    lbl_qty[3]->set_caption(qty(x.qty_pop));
    lbl_cost[3]->set_caption("");
    lbl_qty[4]->set_caption(controlled ? qty(free) : "");
    lbl_cost[4]->set_caption(controlled ? share(free) : "");
    // A balance of exactly 0 is still blue; red starts below it.
    lbl_qty[4]->set_fore_colour(free < Decimal(0) ? red : blue);
}

// ---------------------------------------------------------------- checks

void sc_stock_details::colour_inputs() {
    // The engine judges the form and answers with the names of the fields in error. Each input
    // mapped below is then set either way, so one that has been put right loses its mark in the
    // same pass.
    const std::set<std::string_view> bad = sc_item_invalid_fields(book(), read_form(), defaults_);
    const auto mark = [&](forms::Control* c, std::string_view field) {
        if (c) set_mandatory(*c, bad.count(field) > 0);
    };
    mark(&txt_desc, sc_sf::sf_desc), mark(&cbo_type, sc_st::st_type), mark(&txt_kit, sc_st::st_kit);
    mark(&txt_control, sc_st::st_control), mark(&txt_cncode, sc_st::st_cncode), mark(&txt_weight, sc_st::st_weight);
    mark(&txt_solvent, sc_st::st_solvent);
    mark(selling.retail, sc_st::st_retail), mark(selling.retper, sc_st::st_retper), mark(selling.uoi, sc_st::st_uoi);
    mark(selling.sell, sc_st::st_sell), mark(selling.taxcode, sc_st::st_taxcode), mark(selling.surchg, sc_st::st_surchg);
    mark(selling.comm, sc_st::st_comm), mark(selling.ctype, sc_st::st_ctype), mark(selling.sdcode, sc_st::st_sdcode);
    mark(selling.sacode, sc_st::st_sacode);
    // In step with selling.price: position 0 is st_price1 and position 4 is st_price5.
    constexpr std::string_view bands[] = {sc_st::st_price1, sc_st::st_price2, sc_st::st_price3, sc_st::st_price4, sc_st::st_price5};
    for (int i = 0; i < 5; ++i) mark(selling.price[i], bands[i]);
    mark(purchasing.qty_min, sc_st::st_qty_min), mark(purchasing.qty_max, sc_st::st_qty_max);
    mark(purchasing.qty_ord, sc_st::st_qty_ord), mark(purchasing.nsi, sc_st::st_nsi), mark(purchasing.isa, sc_st::st_isa);
    mark(purchasing.cost, sc_st::st_cost), mark(purchasing.cstper, sc_st::st_cstper);
    mark(purchasing.pdcode, sc_st::st_pdcode), mark(purchasing.pacode, sc_st::st_pacode);
}

// Save is enabled only when no examined input is marked and the user may change the item. The
// groups are taken in order, header, selling, purchasing, and the first with a mark decides: if
// both a retail price and a cost are wrong, this pass colours the selling tab and not the
// purchasing one.
void sc_stock_details::check_ok() {
    // With no item in hand, or in a read-only window, the inputs are not examined at all.
    if ((!insert_ && !amend_) || !editable()) {
        cmd_save.set_enabled(false);
        return;
    }
    // Has to come before the groups are tested, since they are judged by the marks it has just
    // set.
    colour_inputs();
    const auto marked = [&](std::initializer_list<forms::Control*> group) {
        for (forms::Control* c : group)
            if (c && flags_(*c)) return true;
        return false;
    };
    // Weight, solvent and the bands are examined too: an invalid one is never stored as 0.
    const bool head = marked({&txt_desc, &cbo_type, &txt_kit, &txt_control, &txt_cncode, &txt_weight, &txt_solvent});
    const bool sell = marked({selling.retail, selling.retper, selling.uoi, selling.sell, selling.taxcode, selling.surchg,
                              selling.comm, selling.ctype, selling.sdcode, selling.sacode, selling.price[0],
                              selling.price[1], selling.price[2], selling.price[3], selling.price[4]});
    const bool buy = marked({purchasing.qty_min, purchasing.qty_max, purchasing.qty_ord, purchasing.nsi, purchasing.isa,
                             purchasing.cost, purchasing.cstper, purchasing.pdcode, purchasing.pacode});
    const std::optional<forms::Colour> tab_red = red;
    if (head) {
        cmd_save.set_enabled(false);
    } else if (sell) {
        cmd_save.set_enabled(false);
        pg_details.set_fore_colour(tab_red);
        pg_selling.set_fore_colour(tab_red);
    } else if (buy) {
        cmd_save.set_enabled(false);
        pg_details.set_fore_colour(tab_red);
        pg_purchasing.set_fore_colour(tab_red);
    } else {
        cmd_save.set_enabled(may_change());
        // Reached only when none of the three groups has a mark, so every tab gives up its red
        // together; nullopt means no colour of its own.
        for (forms::Page* p : {&pg_details, &pg_selling, &pg_purchasing}) p->set_fore_colour(std::nullopt);
    }
}

// Takes the marks off the listed inputs without running a check. The next check_ok that examines
// the form sets them again where they are due.
void sc_stock_details::clear_back_color() {
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &cbo_type, &txt_control, &txt_kit, &txt_weight, &txt_solvent, selling.retper, selling.uoi, selling.sell,
             selling.taxcode, selling.sdcode, selling.sacode, selling.surchg, selling.comm, selling.ctype,
             selling.price[0], selling.price[1], selling.price[2], selling.price[3], selling.price[4], purchasing.qty_min,
             purchasing.qty_max, purchasing.qty_ord, purchasing.nsi, purchasing.isa, purchasing.pdcode, purchasing.pacode,
             purchasing.cost, purchasing.cstper, purchasing.cstsup})
        if (c) set_mandatory(*c, false);
}

// ---------------------------------------------------------------- load and save

void sc_stock_details::set_buttons_for_item() {
    const bool change = may_change();
    const frame::CompanyContext& co = app().company();
    const acc::company::Rights rights(co.user_profile);
    for (forms::Button* b : {&cmd_next, &cmd_prev, &cmd_more, &cmd_barcode_find, &cmd_find, &cmd_clear, &cmd_ok})
        b->set_enabled(true);
    // Off at first, because the code on display is the stored one and there is nothing to change
    // it to.
    cmd_change_code.set_enabled(false);
    for (forms::Button* b : {&cmd_clone, &cmd_merge, &cmd_edit_barcode, &cmd_new, &cmd_save}) b->set_enabled(change);
    // Archive and Delete want a stock of exactly 0, so a negative quantity such as -2 bars them
    // just as a positive one does.
    cmd_archive.set_enabled(change && loaded_.facts.qty_stk.is_zero());
    cmd_delete.set_enabled(may_delete() && loaded_.facts.qty_stk.is_zero());
    cmd_adjust.set_enabled(change && loaded_.form.control == "Y");
    (void)rights;
}

// Shows the item with the given code and makes the window ready to amend it, going on to the
// replacement when the code is superseded. The typed code is held across clear() and put back, so
// a code that isn't found stays in the input to be corrected. A false result means no item was
// loaded.
bool sc_stock_details::load_data(const std::string& code) {
    const std::string typed = text_of(Text1.value());
    // The soft lock this window holds on the same item is kept across the reload.
    const bool same = !record_lock_.empty() && text::pad_left(text::trim(code), 8) == scode_;
    // The code is padded on the left to 8 characters before the comparison, so "12" matches an
    // internal code of six spaces and "12".
    std::string kept_lock;
    // Emptied before clear() runs, so that clear() sees no lock on the window; the kept text is
    // put back once the item is shown again.
    if (same) kept_lock = record_lock_, record_lock_.clear();
    clear();
    Text1.set_value(Value(typed));
    const frame::Book b = book();
    std::optional<StockCodeRecord> rec = sc_item_code_record(b, code);
    if (!rec) return false;
    // A superseded code has no details of its own: xcode names the item that replaced it. From
    // here on rec is that item, and the input shows its code, with the banner telling which code
    // was asked for.
    if (rec->alias()) {
        const std::string note = "Stock code " + rec->sku + " superseded by this stock item.";
        const std::optional<StockCodeRecord> to = sc_item_code_record(b, rec->xcode);
        if (!to) {
            app().message_box(std::string(alias_lost) + "\r\n\r\nStock code:  " + rec->sku + "\r\nDescription: " + rec->desc,
                              "Lookup failed", Icon::Stop);
            return false;
        }
        Text1.set_value(Value(to->sku));
        set_banner(note);
        rec = to;
    }
    // The code and the details are separate records, so a code can be found without any details
    // behind it. Only a Yes creates a blank record; No and Cancel both give false and write
    // nothing.
    if (!sc_item_has_data(b, rec->scode)) {
        set_help_line("Failed to load stock item details.");
        if (app().message_box(no_details, "Lookup failed", Icon::Exclamation, forms::Buttons::YesNoCancel) !=
            forms::Answer::Yes)
            return false;
        sc_create_stock_st_record(b, rec->scode);
        return true;
    }
    const std::optional<StockItem> item = sc_load_item(b, rec->scode);
    if (!item) return false;
    // For a superseded code this is the state of the item that replaced it, not of the code that
    // was typed.
    if (rec->archived()) {
        set_banner("*****  THIS STOCK ITEM HAS BEEN ARCHIVED  *****");
        cmd_archive.set_caption("Un- archive");
    }
    // Stays true while the inputs are filled and the lock is settled, and is set back just before
    // the end.
    over_button = true;
    scode_ = item->form.scode;
    recno_ = item->facts.sf_recno;
    loaded_ = *item;
    Text1.set_value(Value(item->form.sku));
    show_form(item->form);
    insert_ = false;
    amend_ = true;
    clearreadonly();
    pgf.set_enabled(true);
    pageframe_enabled(true);
    set_buttons_for_item();
    set_item_facts(item->facts);
    show_log(item->facts.log);
    display_stock_figures();
    // The checks of the code fields show their descriptions; the sales discount code's
    // makes the bands a save would store.
    run_details_code_checks(*this);
    details_retail_changed(*this);
    // The snapshot is read back from the inputs and not copied from the item, because showing an
    // item can alter values: a type of 7 becomes 0, and the code checks may fill the price bands.
    // Taken earlier, it would make changed() report an edit nobody made.
    loaded_.form = read_form();

    // The soft lock, taken only by a user who may change the item.
    set_caption(form_caption_);
    if (may_change()) {
        // The cursor must stand on this item's record before a lock is tried, so both branches
        // depend on seek_exact finding it.
        db::Cursor& stc = session().select("sc_st");
        stc.set_order(sc_st::by_code);
        if (same && stc.seek_exact(scode_)) {
            // On a reload the window already holds the lock, so its text is put back and no second
            // one is asked for.
            record_lock_ = kept_lock;
        } else if (stc.seek_exact(scode_)) {
            const frame::Result<std::string> r = frame::record_lock(ctx());
            if (r) {
                record_lock_ = *r;
            } else {
                // Someone else holds the item, so it is shown for reading, with the holder in the
                // caption. set_buttons_for_item has already enabled Delete and Save by the user's
                // rights, so they have to be turned off after it.
                setreadonly();
                cmd_delete.set_enabled(false);
                cmd_save.set_enabled(false);
                set_caption(frame::soft_lock_caption(form_caption_, frame::soft_lock_holder(ctx()), true));
            }
        }
    } else {
        setreadonly();
    }
    // Runs after the lock is settled, because it asks editable() and would otherwise enable Save
    // on an item held by another user.
    check_ok();
    over_button = false;
    set_help_line("View/change stock item details.");
    set_function_buttons(*this);
    activate_list_page(*this, pgf.page(pgf.active_page()));
    return true;
}

// False means only that the engine refused the save. When there is nothing that may be saved the
// result is true, so a caller leaving the item can carry on. With keep_lock the window stays on
// the item and reloads it; without it the lock is given up.
bool sc_stock_details::save_data(bool keep_lock) {
    const bool may = may_change() && cmd_save.enabled() && !text::trim(text_of(Text1.value())).empty() &&
                     (insert_ || amend_) && editable();
    if (!may) {
        if (!keep_lock) release_lock();
        return true;
    }
    const bool was_new = insert_;
    // The clone choices matter only for the first save of a new item; an amended item is saved
    // without them.
    std::optional<StockClone> copy = was_new ? clone : std::nullopt;
    const frame::Result<StockItemSaved> r = sc_save_item(book(), read_form(), copy, &defaults_);
    if (!r) {
        // The window stays on the item with what was typed, its soft lock kept.
        const bool locked = r.reason() == item_text::save_locked;
        app().message_box(r.reason(), locked ? "Record locked" : "Invalid input", Icon::Exclamation);
        return false;
    }
    // Dropped only after a successful save, so a refused one can be tried again with the same
    // choices.
    clone.reset();
    if (!keep_lock) {
        // Leaving the item: the soft lock goes once the save has written.
        release_lock();
        // There is no reload on this path, so the code, the record number and the snapshot are
        // brought up to date by hand. With the new snapshot changed() is false again.
        scode_ = r->scode;
        insert_ = false;
        amend_ = true;
        recno_ = r->sf_recno;
        loaded_.form = read_form();
        set_function_buttons(*this, was_new);
        return true;
    }
    // The reload shows what the engine stored. An amended item keeps its lock through it, while a
    // new item has none yet and gets one here.
    load_data(r->scode);
    // Must follow load_data, which sets these buttons as for any stored item and would undo the
    // limits that apply just after a first save.
    if (was_new) set_function_buttons(*this, true);
    return true;
}

}  // namespace acc::stock
