// The special price window.
#include "stock/windows/sc_stock_customer_price.h"
#include "stock/windows/sc_placed.h"

#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/link_pointer.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item.h"

namespace acc::stock {

namespace {

using company::Area;
using forms::Icon;

// Edits the special price of one item for one customer. Init takes either open_stored or open_new,
// and both go through show_item, which loads the retail price and the quantity it applies to for
// type_rule and the notes. The checks on customer, type and value write to flags_ and customer_ok_
// and end in ok_rule, while the review date's check only advises. save gathers the inputs and
// leaves the final word to sc_save_special_price, whose refusal keeps the window open.
constexpr int customer_kind = 2;  // the user's autocomplete row of customer codes
// The order must follow the price types, because type_rule shows entry type - 1: type 2 gives
// "Discount %".
constexpr const char* value_captions[] = {"Price", "Discount %", "Markup %"};

forms::Label& label_at(frame::Window& w, const char* name, const char* text, int x, int y, int width) {
    return placed(w.add<forms::Label>(name, text), x, y, width, 20);
}

// A blank date becomes an empty text and is not passed to dtoc.
std::string date_text(const frame::Session& s, Date d) { return d.blank() ? std::string() : d.dtoc(s.date_format()); }

}  // namespace

// Captions are added in comma expressions and are not kept as members. open_new finds four of them
// again as the label's name plus "_caption", so those names have to keep that pattern.
sc_stock_customer_price::sc_stock_customer_price()
    : Window("sc_stock_customer_price"),
      lbl_sku((label_at(*this, "lbl_sku_caption", "Stock Code:", 8, 10, 100),
               label_at(*this, "lbl_sku", "", 110, 10, 300))),
      lbl_desc((label_at(*this, "lbl_desc_caption", "Description:", 8, 32, 100),
                label_at(*this, "lbl_desc", "", 110, 32, 420))),
      lbl_retail((label_at(*this, "lbl_retail_caption", "Retail price:", 8, 54, 100),
                  label_at(*this, "lbl_retail", "", 110, 54, 200))),
      txt_accno((label_at(*this, "lbl_accno_caption", "A/c Code", 8, 86, 100),
                 placed(add<forms::TextBox>("txt_accno"), 110, 84, 90, 22))),
      cmd_find_customer(placed(add<forms::Button>("cmd_find_customer", "F"), 204, 84, 24, 22)),
      lbl_name(label_at(*this, "lbl_name", "", 234, 86, 300)),
      cbo_type((label_at(*this, "lbl_type_caption", "Type", 8, 114, 100),
                placed(add<forms::ComboBox>("cbo_type"), 110, 112, 130, 22))),
      lbl_value_caption(label_at(*this, "lbl_value_caption", "Price", 8, 142, 100)),
      txt_value(placed(add<forms::TextBox>("txt_value", Value(Decimal(0))), 110, 140, 130, 22)),
      lbl_value_note(label_at(*this, "lbl_value_note", "", 246, 142, 290)),
      txt_rdate((label_at(*this, "lbl_rdate_caption", "Review Date", 8, 170, 100),
                 placed(add<forms::TextBox>("txt_rdate", Value(Date())), 110, 168, 100, 22))),
      edt_notes((label_at(*this, "lbl_rdate_note", "(can leave blank if no price review required)", 216, 170, 320),
                 label_at(*this, "lbl_notes_caption", "Notes:", 8, 198, 100),
                 placed(add<forms::EditBox>("edt_notes"), 110, 196, 426, 70))),
      lbl_udate((label_at(*this, "lbl_udate_caption", "Updated on:", 8, 274, 100),
                 label_at(*this, "lbl_udate", "", 110, 274, 100))),
      lbl_uwho((label_at(*this, "lbl_uwho_caption", "Updated by:", 276, 274, 100),
                label_at(*this, "lbl_uwho", "", 378, 274, 100))),
      lbl_cdate((label_at(*this, "lbl_cdate_caption", "Created on:", 8, 296, 100),
                 label_at(*this, "lbl_cdate", "", 110, 296, 100))),
      lbl_cwho((label_at(*this, "lbl_cwho_caption", "Created by:", 276, 296, 100),
                label_at(*this, "lbl_cwho", "", 378, 296, 100))),
      cmd_ok(placed(add<forms::Button>("cmd_ok", "OK"), 8, 326, 90, 26)),
      cmd_cancel(placed(add<forms::Button>("cmd_cancel", "Cancel"), 104, 326, 90, 26)),
      cmd_remove(placed(add<forms::Button>("cmd_remove", "Remove"), 200, 326, 90, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 446, 326, 90, 26)) {
    uses_tables({"sc_sf", "sc_st", "sc_sp", "sl_ac", "ac_st"});
    set_caption("Special Price to Customer");
    set_width(544);
    set_height(360);
    txt_accno.set_format("!");
    txt_accno.set_max_length(8);
    txt_value.set_input_mask("999999999999.99");
    // The list position doubles as the price type: k = 0 adds "Price" as item 1 with the value 1.
    // The rest of the window reads list_index() as the type, and 0 means nothing is chosen.
    for (int k = 0; k < 3; ++k) cbo_type.add_item(value_captions[k], Value(Decimal(k + 1)));
    cmd_cancel.set_cancel(true);
    for (forms::Button* b : {&cmd_find_customer, &cmd_cancel, &cmd_help}) {
        // The button pointer is captured by value, so each handler keeps its own button after the
        // loop has ended.
        b->on_mouse_enter = [this, b] { over_ = b; };
        b->on_mouse_leave = [this] { over_ = nullptr; };
    }
    txt_accno.on_valid = [this] {
        // Leaving the code by Find, Cancel or Help skips the check entirely, so flags_,
        // customer_ok_ and the name keep the verdict of the last check.
        if (over_ == nullptr) check_customer(true);
        return true;
    };
    cbo_type.on_interactive_change = [this] { type_rule(); };
    txt_value.on_valid = [this] {
        check_value();
        return true;
    };
    txt_rdate.on_valid = [this] {
        check_review_date();
        return true;
    };
    cmd_find_customer.on_click = [this] {
        const std::string got = text::trim(text_of(app().call("find_customer", {})));
        if (got.empty()) return;
        // While over_ is set the customer check is skipped on leaving the input. The pointer may
        // still rest on Find after a pick, so it is cleared here.
        over_ = nullptr;
        txt_accno.set_value(Value(got));
        check_customer(true);
        app().set_focus(txt_value);
    };
    lbl_name.on_click = [this] { open_customer(); };
    cmd_ok.on_click = [this] { save(); };
    cmd_cancel.on_click = [this] { Release(); };
    cmd_remove.on_click = [this] { remove(); };
    cmd_help.on_click = [this] { app().open("app_help", {}); };
    frame::remember_entries(*this, txt_accno, customer_kind, {}, [this] { return customer_ok_; });
    frame::link_pointer(lbl_name, [this] { return customer_link_live(); });
}

// The cast is needed because app() and session() are reached through a window that is not const,
// while this method is const so that other const methods can call it.
frame::Book sc_stock_customer_price::book() const {
    auto* self = const_cast<sc_stock_customer_price*>(this);
    return self->app().book(self->session(), name());
}

bool sc_stock_customer_price::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sc_stock_customer_price::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // The right to add decides this for stored prices too: without it, open_stored makes the
    // inputs read only and save writes nothing.
    view_only_ = !app().rights().may_add(Area::stock);
    set_caption(app().company().app_sc + "  -  Special Price to Customer" + (view_only_ ? "  (VIEW ONLY)" : ""));
    // Read before either way of opening, since type_rule proposes this figure when the type
    // changes to markup.
    default_markup_ = sc_default_markup(book());
    const Value p = param(1);
    // A number is the record of a stored price; anything else is taken as the item's internal code
    // and padded on the left to 8 characters.
    if (p.kind() == Value::Kind::Number || p.kind() == Value::Kind::Integer) return open_stored(amount_of(p).to_int64());
    return open_new(text::pad_left(text::trim(text_of(p)), 8));
}

// The item's code record and retail figures; false (after the message) when it is gone.
bool sc_stock_customer_price::show_item() {
    const frame::Book b = book();
    const std::optional<StockCodeRecord> item = sc_item_code_record(b, scode_);
    if (!item || item->alias()) {
        app().message_box(price_text::item_missing, "Lookup failed", Icon::Stop);
        return false;
    }
    lbl_sku.set_caption(item->sku);
    lbl_desc.set_caption(item->archived() ? text::left(item->desc, 34) + " [ARCHIVED]" : item->desc);
    const std::optional<StockItem> data = sc_load_item(b, scode_);
    // Missing item data is not fatal: both figures become 0, the label says so and the window
    // still opens. Only a missing code record or an alias stops it.
    retail_ = data ? data->form.retail : Decimal(0);
    retper_ = data ? data->form.retper : Decimal(0);
    lbl_retail.set_caption(data ? text::trim(frame::list_amount(app(), retail_, "999,999,999,999.99")) : "Not found?");
    return true;
}

// Opens a stored price in a fixed order: lock, read, item, value, type, customer. recno_ has to be
// set before check_customer, which passes it on so that the search for an existing price can tell
// this one from another.
bool sc_stock_customer_price::open_stored(int64_t recno) {
    recno_ = recno;
    db::Cursor& sp = session().select("sc_sp");
    sp.set_order(db::record_order);
    if (!sp.go(recno_) || !frame::rec_lock(ctx(), std::string(price_text::locked))) return false;
    // The price is read only after the lock is held, so what the window shows cannot be changed by
    // another user between reading and locking.
    const std::optional<StoredPrice> stored = sc_load_special_price(book(), recno_);
    if (!stored) return false;
    // show_item and check_customer both work from scode_, so it is set before either runs.
    scode_ = stored->price.scode;
    if (!show_item()) return false;
    const CustomerPrice& s = stored->price;
    txt_value.set_value(Value(s.value));
    txt_rdate.set_value(Value(s.rdate));
    edt_notes.set_value(Value(s.notes));
    // The type rule runs once on the stored type; the value stays as stored.
    previous_type_ = s.type;
    // A stored type outside the known range selects position 0, which type_rule then flags and
    // reports, so it is not shown as some other type.
    cbo_type.set_list_index(s.type >= price_straight && s.type <= price_markup ? s.type : 0);
    type_rule();
    lbl_udate.set_caption(date_text(app(), stored->udate));
    lbl_uwho.set_caption(stored->uwho);
    lbl_cdate.set_caption(date_text(app(), stored->cdate));
    lbl_cwho.set_caption(stored->cwho);
    // The price holds the customer's internal code, and the account number comes from the
    // customer's record. Running it through check_customer marks a stopped customer as it would
    // for typed input, but without a box.
    if (const std::optional<PriceCustomer> cus = sc_price_customer_by_code(book(), stored->acode)) {
        txt_accno.set_value(Value(cus->accno));
        check_customer(false);
    } else {
        flags_.set(txt_accno, true);
        lbl_name.set_caption("Customer a/c code invalid?");
    }
    if (view_only_) {
        for (forms::TextBox* t : {&txt_accno, &txt_value, &txt_rdate}) t->set_read_only(true);
        edt_notes.set_read_only(true);
        cbo_type.set_enabled(false);
        cmd_find_customer.set_enabled(false);
    }
    // Removing needs both the right to add and the right to delete. remove() later relies on this
    // button state and does not ask for the rights again.
    cmd_remove.set_enabled(!view_only_ && app().rights().may_delete(Area::stock));
    ok_rule();
    app().set_focus(txt_accno);
    return true;
}

bool sc_stock_customer_price::open_new(const std::string& scode) {
    scode_ = scode;
    cmd_remove.set_enabled(false);
    // A price that is not saved yet has no dates or users to show, so these labels are hidden
    // together with their captions.
    for (forms::Label* l : {&lbl_udate, &lbl_uwho, &lbl_cdate, &lbl_cwho}) {
        l->set_visible(false);
        (*this)[l->name() + "_caption"].set_visible(false);
    }
    if (!show_item()) return false;
    const frame::CompanyContext& co = app().company();
    // A price per more (or fewer) than one item says so, or it would be read as a unit price.
    std::string note = co.app_istax ? "(includes " + co.app_tax_short + ")" : std::string();
    // With retper_ at 1 or 0 only the tax note stands, or nothing when prices do not include tax.
    // At 12 the note names the 12 items first.
    if (retper_ != 1 && !retper_.is_zero())
        note = "(per " + quantity_text() + " items" + (co.app_istax ? ", includes " + co.app_tax_short : std::string()) + ")";
    lbl_value_note.set_caption(note);
    cbo_type.set_list_index(price_straight);
    // Kept equal to the selected type, so that the first change to another type is seen as a
    // change and replaces the proposed retail price.
    previous_type_ = price_straight;
    txt_value.set_value(Value(retail_));
    ok_rule();
    app().set_focus(txt_accno);
    return true;
}

std::string sc_stock_customer_price::quantity_text() const {
    auto* self = const_cast<sc_stock_customer_price*>(this);
    return text::trim(frame::list_amount(self->app(), retper_, "999,999,999.99"));
}

// Applies the chosen type to the caption, the note and the value. The value is replaced only when
// the type differs from previous_type_: with a retail price of 20, going from price to discount
// puts in 0 and going back puts in 20, while choosing the same type again keeps what was typed.
void sc_stock_customer_price::type_rule() {
    lbl_value_note.set_caption("");
    flags_.set(cbo_type, false);
    const int type = cbo_type.list_index();
    if (type < price_straight || type > price_markup) {
        flags_.set(cbo_type, true);
        app().message_box(price_text::type_missing, "Invalid selection", Icon::Exclamation);
        // previous_type_ is left alone here, so returning to the earlier type after an empty
        // selection keeps the typed value.
        return ok_rule();
    }
    lbl_value_caption.set_caption(value_captions[type - 1]);
    const frame::CompanyContext& co = app().company();
    if (type == price_straight) {
        if (!retper_.is_zero())
            lbl_value_note.set_caption("(price per " + quantity_text() + " items" +
                                       (co.app_istax ? ", includes " + co.app_tax_short : std::string()) + ")");
        else if (co.app_istax)
            lbl_value_note.set_caption("(includes " + co.app_tax_short + ")");
        if (previous_type_ != price_straight) txt_value.set_value(Value(retail_));
    } else if (type == price_discount) {
        if (previous_type_ != price_discount) txt_value.set_value(Value(Decimal(0)));
    } else if (previous_type_ != price_markup) {
        txt_value.set_value(Value(default_markup_));
    }
    // Updated only now, because the branches above compare against the type that was in force
    // before.
    previous_type_ = type;
    // The value may just have been replaced, so its flag is set afresh. Only the sign is tested;
    // the questions about a zero value belong to check_value.
    flags_.set(txt_value, amount_of(txt_value.value()) < 0);
    ok_rule();
}

// Looks the account number up and starts by forgetting the previous customer, so an early return
// leaves nothing from the last one. With tell false, or in view only mode, the faults appear in
// the name label and the flag but not in a box.
void sc_stock_customer_price::check_customer(bool tell) {
    flags_.set(txt_accno, false);
    customer_ok_ = false;
    acode_.clear();
    found_accno_.clear();
    const std::string accno = text::upper(text::trim(text_of(txt_accno.value())));
    const bool say = tell && !view_only_;
    if (accno.empty()) {
        flags_.set(txt_accno, true);
        lbl_name.set_caption("[required!]");
        if (say) app().message_box(price_text::customer_required, "Input required", Icon::Exclamation);
        return ok_rule();
    }
    const frame::Book b = book();
    const std::optional<PriceCustomer> cus = sc_price_customer(b, accno);
    if (!cus) {
        flags_.set(txt_accno, true);
        lbl_name.set_caption("[not found?]");
        if (say) app().message_box(price_text::customer_unknown, "Invalid input", Icon::Exclamation);
        return ok_rule();
    }
    // Filled as soon as the customer exists, before the tests below, so the name can still open
    // the account of a customer who is refused. customer_ok_ turns true only at the end.
    acode_ = cus->acode;
    found_accno_ = cus->accno;
    // A stopped customer is reported in the name label alone, even when tell is true.
    if (cus->stopped()) {
        flags_.set(txt_accno, true);
        lbl_name.set_caption(price_text::customer_stopped + cus->name);
        return ok_rule();
    }
    // One price per customer and item: pricing reads only the first.
    if (const std::optional<std::string> exists = sc_special_price_exists(b, scode_, acode_, recno_)) {
        flags_.set(txt_accno, true);
        lbl_name.set_caption("[special price exists] " + cus->name);
        if (say) app().message_box(*exists, "Invalid input", Icon::Exclamation);
        return ok_rule();
    }
    lbl_name.set_caption(cus->name);
    customer_ok_ = true;
    ok_rule();
}

// A negative value sets the flag and blocks OK. Zero only brings up a notice for a straight price
// or a markup and can still be saved; a zero discount passes without one.
void sc_stock_customer_price::check_value() {
    flags_.set(txt_value, false);
    const Decimal v = amount_of(txt_value.value());
    const int type = cbo_type.list_index();
    if (v < 0) {
        flags_.set(txt_value, true);
        app().message_box(price_text::negative, "Invalid input", Icon::Exclamation);
    } else if (v.is_zero() && type == price_straight) {
        app().message_box(price_text::free, "Check input", Icon::Question, forms::Buttons::Ok);
    } else if (v.is_zero() && type == price_markup) {
        app().message_box(price_text::at_cost, "Check input", Icon::Question, forms::Buttons::Ok);
    }
    ok_rule();
}

void sc_stock_customer_price::check_review_date() {
    const Date d = txt_rdate.value().date();
    // A blank date is ruled out before the comparison, and today's date passes because only
    // earlier days count as past. No flag is set, so a past date does not block OK.
    if (!d.blank() && d < book().now().date())
        app().message_box(price_text::review_past, "Check input", Icon::Information);
}

// flags_ alone is not enough: on a new price no flag is set until the customer has been checked,
// and customer_ok_ keeps OK off until then.
void sc_stock_customer_price::ok_rule() { cmd_ok.set_enabled(customer_ok_ && !flags_.any()); }

bool sc_stock_customer_price::customer_link_live() {
    // The input is compared with the number last found, so once the code is edited the link goes
    // dead until the new one has been checked, and a click cannot open the previous customer.
    return app().rights().may_open(Area::sales_ledger) && !acode_.empty() &&
           text::upper(text::trim(text_of(txt_accno.value()))) == found_accno_;
}

void sc_stock_customer_price::open_customer() {
    if (!customer_link_live()) return;
    app().doform("sl_account_details", {Value(acode_)});
}

void sc_stock_customer_price::save() {
    // In view only mode OK simply closes the window.
    if (view_only_) {
        Release();
        return;
    }
    CustomerPrice p;
    p.recno = recno_;
    p.scode = scode_;
    // The customer goes along as the account number now in the input, not as the acode_ of the
    // last check, so sc_save_special_price works from what the user sees.
    p.customer = text::trim(text_of(txt_accno.value()));
    p.type = cbo_type.list_index();
    p.value = amount_of(txt_value.value());
    p.rdate = txt_rdate.value().date();
    p.notes = text_of(edt_notes.value());
    const frame::Result<int64_t> r = sc_save_special_price(book(), p);
    if (!r) {
        app().message_box(r.reason(), "Can not save", Icon::Exclamation);
        return;
    }
    Release();
}

void sc_stock_customer_price::remove() {
    // The button state is tested as well as the record number, since it carries the rights worked
    // out when the price was opened.
    if (recno_ <= 0 || !cmd_remove.enabled()) return;
    if (app().message_box(price_text::remove_question, "Confirm", Icon::Question, forms::Buttons::YesNo) !=
        forms::Answer::Yes)
        return;
    const frame::Result<bool> r = sc_remove_special_price(book(), recno_);
    if (!r) {
        app().message_box(r.reason(), "Can not remove", Icon::Exclamation);
        return;
    }
    Release();
}

void sc_stock_customer_price::Unload() { frame::update_form_data(*this); }

void register_customer_price_window(forms::Registry& r) {
    r.add("sc_stock_customer_price", [] { return std::make_unique<sc_stock_customer_price>(); });
}

}  // namespace acc::stock
