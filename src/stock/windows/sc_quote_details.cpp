// The quote and reservation windows.
#include "stock/windows/sc_quote_details.h"
#include "stock/windows/sc_placed.h"

#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

using company::Area;
using forms::Icon;

// The amounts formatted with this are trimmed before they go into a label, where padding on the
// left would shift them.
constexpr const char* price_picture = "999,999,999,999.99";

// Adds the caption at a fixed left margin, two units lower than the input, and returns the input,
// so that a member can be bound to it directly. The caption's name is built from `name`: "qty"
// gives "lbl_qty_caption", which the constructor later looks up to hide it.
template <class T>
T& row(frame::Window& w, const char* name, const char* caption, int y, T& input, int x, int width) {
    placed(w.add<forms::Label>(std::string("lbl_") + name + "_caption", caption), 16, y + 2, 110, 20);
    return placed(input, x, y, width, 22);
}
// Returns the label, though the constructor uses the call for its effect alone, inside a comma
// expression.
forms::Label& note(frame::Window& w, const char* name, const char* text, int x, int y) {
    return placed(w.add<forms::Label>(name, text), x, y, 430, 20);
}

std::string time_of(DateTime t) { return sc_rq_time(t); }

// The message texts; the reservation window's differ in places.
struct Texts {
    // Both tables below fill this struct by position, so a new field has to be added at the same
    // place in each of them.
    const char* caption;
    const char* section;
    const char* who, *when;
    const char* price_below_zero;
    const char* per;
    const char* initials;
    const char* cancel_button;
    const char* cancel_question;
};
const Texts quote_texts{"Stock Item Price Quoted to Customer",
                        "Quote",
                        "Quoted by",
                        "Quoted on",
                        "The quoted price must be zero or more     ",
                        "Must be larger than zero.  Quite often it's 1. (in which case price is 'each')     ",
                        "Must enter the initials of the person quoting this price.     ",
                        "Cancel Existing Quote",
                        "Cancel this quote?     "};
const Texts reserve_texts{"Stock Item Reserved for Customer",
                          "Reserve",
                          "Reserved by",
                          "Reserved on",
                          "The quote price must be zero or more     ",
                          "Must be larger than zero.  Quite often its 1. (in which case price is 'each')     ",
                          "Must enter the initials of the person reserving this stock.     ",
                          "Cancel This Reservation",
                          "Cancel this reservation?     "};
// Hands out a reference to one of two constant tables that live as long as the program, so its
// strings may be kept or passed on without copying.
const Texts& texts(bool reserve) { return reserve ? reserve_texts : quote_texts; }

constexpr const char* not_found = "Not found?";
constexpr const char* no_customer_found = "No customer found with that account code?     ";
constexpr const char* no_stock_code = "You must enter a valid stock code     ";
constexpr const char* no_stock_found = "No stock found with that stock code?     ";
constexpr const char* locked = "Another user or form is looking at this quote     ";

}  // namespace

// Each initialiser in brackets is a comma expression: it first adds the section titles, notes and
// captions that no member refers to, then yields the control the member is bound to. The window's
// name is compared directly because reserve_ is not set until all the controls exist. Window takes
// the name by copy, so the parameter can still be used in the later initialisers.
sc_quote_details::sc_quote_details(std::string name)
    : Window(name),
      txt_acode((placed(add<forms::Label>("lbl_customer_section", "Customer"), 8, 8, 200, 20),
                 row(*this, "acode", "A/c Code", 32, add<forms::TextBox>("txt_acode"), 130, 90))),
      cmd_find_acode(placed(add<forms::Button>("cmd_find_acode", "F"), 224, 32, 24, 22)),
      lbl_name((placed(add<forms::Label>("lbl_name_caption", "Name:"), 16, 60, 110, 20),
                placed(add<forms::Label>("lbl_name", "None"), 130, 60, 440, 20))),
      txt_sku((placed(add<forms::Label>("lbl_item_section", "Stock Item"), 8, 90, 200, 20),
               row(*this, "sku", "Stock Code", 114, add<forms::TextBox>("txt_sku"), 130, 180))),
      cmd_find_sku(placed(add<forms::Button>("cmd_find_sku", "F"), 314, 114, 24, 22)),
      lbl_desc((placed(add<forms::Label>("lbl_desc_caption", "Description:"), 16, 142, 110, 20),
                placed(add<forms::Label>("lbl_desc"), 130, 142, 440, 20))),
      lbl_retail((placed(add<forms::Label>("lbl_retail_caption", "Retail Price:"), 16, 166, 110, 20),
                  placed(add<forms::Label>("lbl_retail"), 130, 166, 120, 20))),
      lbl_discounted((note(*this, "lbl_retail_note",
                           "(each, your retail, not necessarily that quoted by supplier/manufacturer)", 256, 166),
                      placed(add<forms::Label>("lbl_discounted_caption", "Discounted"), 16, 190, 110, 20),
                      placed(add<forms::Label>("lbl_discounted"), 130, 190, 120, 20))),
      lbl_cost((note(*this, "lbl_discounted_note", "(each, usual discount given to customer selected above)", 256, 190),
                placed(add<forms::Label>("lbl_cost_caption", "Cost Price:"), 16, 214, 110, 20),
                placed(add<forms::Label>("lbl_cost"), 130, 214, 120, 20))),
      txt_ref((note(*this, "lbl_cost_note", "(each, an average of actual cost, unless no stock, then supplier quoted)", 256,
                    214),
               placed(add<forms::Label>("lbl_quote_section", texts(name == "sc_reserve_details").section), 8, 244, 200, 20),
               row(*this, "ref", "Ref / Name", 268, add<forms::TextBox>("txt_ref"), 130, 320))),
      txt_qty(row(*this, "qty", "Quantity", 294, add<forms::TextBox>("txt_qty", Value(Decimal(1))), 130, 100)),
      txt_price(row(*this, "price", "Price", 320, add<forms::TextBox>("txt_price", Value(Decimal(0))), 130, 130)),
      txt_prcper((placed(add<forms::Label>("lbl_prcper_caption", "per"), 270, 322, 30, 20),
                  placed(add<forms::TextBox>("txt_prcper", Value(Decimal(1))), 304, 320, 100, 22))),
      txt_udate(row(*this, "udate", "Held Until", 346, add<forms::TextBox>("txt_udate", Value(Date())), 130, 90)),
      cmd_find_udate(placed(add<forms::Button>("cmd_find_udate", "F"), 224, 346, 24, 22)),
      txt_utime((placed(add<forms::Label>("lbl_utime_caption", "at"), 270, 348, 30, 20),
                 placed(add<forms::TextBox>("txt_utime"), 304, 346, 60, 22))),
      txt_rwho(row(*this, "rwho", texts(name == "sc_reserve_details").who, 372, add<forms::TextBox>("txt_rwho"), 130, 70)),
      lbl_rdate((placed(add<forms::Label>("lbl_rdate_caption", texts(name == "sc_reserve_details").when), 16, 400, 110, 20),
                 placed(add<forms::Label>("lbl_rdate"), 130, 400, 90, 20))),
      lbl_rtime((placed(add<forms::Label>("lbl_rtime_caption", "at"), 270, 400, 30, 20),
                 placed(add<forms::Label>("lbl_rtime"), 304, 400, 60, 20))),
      lbl_cdate((placed(add<forms::Label>("lbl_cdate_caption", "Cancelled on"), 16, 424, 110, 20),
                 placed(add<forms::Label>("lbl_cdate"), 130, 424, 90, 20))),
      lbl_ctime((placed(add<forms::Label>("lbl_ctime_caption", "at"), 270, 424, 30, 20),
                 placed(add<forms::Label>("lbl_ctime"), 304, 424, 60, 20))),
      lbl_cwho((placed(add<forms::Label>("lbl_cwho_caption", "Cancelled by:"), 380, 424, 100, 20),
                placed(add<forms::Label>("lbl_cwho"), 484, 424, 80, 20))),
      lbl_order((placed(add<forms::Label>("lbl_order_caption", "Order/Job Number:"), 380, 294, 130, 20),
                 placed(add<forms::Label>("lbl_order"), 512, 294, 80, 20))),
      cmd_ok(placed(add<forms::Button>("cmd_ok", "OK"), 8, 456, 90, 26)),
      cmd_cancel(placed(add<forms::Button>("cmd_cancel", "Cancel"), 104, 456, 90, 26)),
      cmd_cancel_existing(
          placed(add<forms::Button>("cmd_cancel_existing", texts(name == "sc_reserve_details").cancel_button), 200, 456,
                 190, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 396, 456, 90, 26)),
      reserve_(name == "sc_reserve_details"),
      flags_(frame::normal_colour) {
    uses_tables({"sc_rq", "sc_sf", "sc_st", "sc_dc", "sl_ac", "ac_st"});
    set_caption(texts(reserve_).caption);
    set_width(600);
    set_height(492);
    for (forms::TextBox* b : {&txt_acode, &txt_sku, &txt_rwho}) b->set_format("!");
    txt_acode.set_max_length(8);
    txt_sku.set_max_length(20);
    txt_ref.set_max_length(40);
    txt_rwho.set_max_length(6);
    txt_utime.set_max_length(5);
    txt_utime.set_input_mask("99:99");
    cmd_cancel.set_cancel(true);
    // These stay hidden until open_existing meets a quote that has been cancelled.
    for (forms::Control* c : {static_cast<forms::Control*>(&lbl_cdate), static_cast<forms::Control*>(&lbl_ctime),
                              static_cast<forms::Control*>(&lbl_cwho)})
        c->set_visible(false);
    // The captions have no members of their own and are reached by the names they were added
    // under, so a name changed above has to change here as well.
    for (const char* c : {"lbl_cdate_caption", "lbl_ctime_caption", "lbl_cwho_caption", "lbl_order_caption"})
        (*this)[c].set_visible(false);
    lbl_order.set_visible(false);
    // A quote has no quantity to enter. The box keeps its starting value of 1 unseen, and save
    // passes 0 instead.
    if (!reserve_) {
        txt_qty.set_visible(false);
        (*this)["lbl_qty_caption"].set_visible(false);
    }

    // This handler and the other validators answer true even for wrong input, so the user is not
    // held in the field; the check marks the box through flags_ and shows a message instead.
    txt_acode.on_valid = [this] {
        accept_account(true);
        return true;
    };
    txt_sku.on_valid = [this] {
        accept_item();
        return true;
    };
    // The loop variable is captured by value, because the handler runs long after the loop has
    // ended; check_number then tells the three boxes apart by address.
    for (forms::TextBox* b : {&txt_qty, &txt_price, &txt_prcper})
        b->on_valid = [this, b] {
            check_number(*b);
            return true;
        };
    txt_udate.on_valid = [this] {
        check_date();
        return true;
    };
    txt_rwho.on_valid = [this] {
        check_initials();
        return true;
    };
    // A blank answer from the search leaves the entry as it was. Otherwise the handler runs the
    // same check as typed input, so acode_ and band_ follow the new text.
    cmd_find_acode.on_click = [this] {
        const std::string got = text::trim(text_of(app().call("find_customer", {})));
        if (got.empty()) return;
        txt_acode.set_value(Value(got));
        accept_account(true);
        app().set_focus(txt_sku);
    };
    cmd_find_sku.on_click = [this] {
        const std::string got = text::trim(text_of(app().call("find_stock_item", {})));
        if (got.empty()) return;
        txt_sku.set_value(Value(got));
        accept_item();
        app().set_focus(txt_ref);
    };
    cmd_find_udate.on_click = [this] {
        const Value v = app().call("find_date", {txt_udate.value()});
        // Anything but a filled date counts as no choice and leaves the box alone.
        if (v.kind() != Value::Kind::Date || v.date().blank()) return;
        txt_udate.set_value(v);
        check_date();
        app().set_focus(txt_utime);
    };
    // Tests the same right that makes show_customer underline the name, so that the label looks
    // like a link exactly when it can open something.
    lbl_name.on_click = [this] {
        if (!text::trim(acode_).empty() && app().rights().may_open(Area::sales_ledger))
            app().open("sl_account_details", {Value(acode_)});
    };
    lbl_order.on_click = [this] {
        if (!text::trim(ocode_).empty() && app().rights().may_open(Area::sales_orders)) app().open("so_order_details", {Value(ocode_)});
    };
    cmd_ok.on_click = [this] { save(); };
    cmd_cancel.on_click = [this] { Release(); };
    cmd_cancel_existing.on_click = [this] { cancel_existing(); };
    // The call needs this-> because the constructor's parameter hides the member function name().
    cmd_help.on_click = [this] { app().open("app_help", {Value(this->name()), Value(caption())}); };
    // The last argument decides whether the entry is fit to be remembered: the account needs a
    // customer behind it and no error mark, the item must have been accepted.
    frame::remember_entries(*this, txt_acode, 2, {}, [this] { return !acode_.empty() && !flags_(txt_acode); });
    frame::remember_entries(*this, txt_sku, 1, {}, [this] { return item_ok_; });
}

bool sc_quote_details::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Sets up the display, then opens either a stored quote or a new one. The answer is false when the
// opening fails or when it has set close_at_once_ after telling the user what is missing.
bool sc_quote_details::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    set_caption(app().company().app_sc + "  -  " + texts(reserve_).caption +
                (app().rights().view_only(Area::stock) ? "  (VIEW ONLY)" : ""));
    // Set before anything is opened, because open_existing only ever turns this button off, for a
    // record it doesn't hold or one already cancelled.
    cmd_cancel_existing.set_enabled(app().rights().may_delete(Area::stock));
    // The kind of the first parameter chooses the mode: the number 42 opens record 42, while a
    // text is taken by open_new as the customer's account code.
    const Value p = param(1);
    const bool ok = p.kind() == Value::Kind::Number || p.kind() == Value::Kind::Integer
                        ? open_existing(amount_of(p).to_int64())
                        : open_new();
    return ok && !close_at_once_;
}

// Shows a stored quote without letting it be changed. new_ stays false, which makes the validators
// return at once and turns OK into a plain close.
bool sc_quote_details::open_existing(int64_t recno) {
    recno_ = recno;
    cmd_ok.set_enabled(true);
    for (forms::TextBox* t : {&txt_acode, &txt_sku, &txt_ref, &txt_qty, &txt_price, &txt_prcper, &txt_udate, &txt_utime,
                              &txt_rwho})
        t->set_read_only(true);
    for (forms::Button* f : {&cmd_find_acode, &cmd_find_sku, &cmd_find_udate}) f->set_enabled(false);
    db::Cursor& rq = session().select("sc_rq");
    rq.set_order(db::record_order);
    // The tests run from left to right, so a lock is tried only on a record that was reached and
    // is not deleted. held_ keeps the outcome for cancel_existing, which refuses to work without
    // it.
    held_ = rq.go(recno) && !rq.deleted() && frame::rec_lock(ctx(), std::string(locked));
    // Without the lock the window still opens, but with its fields unfilled and OK as the way out.
    if (!held_) {
        cmd_cancel_existing.set_enabled(false);
        lbl_name.set_caption("");
        app().set_focus(cmd_ok);
        return true;
    }
    const frame::Book b = app().book(session(), name());
    const std::optional<StockQuote> q = sc_read_quote(b, recno);
    if (!q) return false;
    txt_ref.set_value(Value(q->ref));
    txt_qty.set_value(Value(q->qty));
    txt_price.set_value(Value(q->price));
    txt_prcper.set_value(Value(q->prcper));
    txt_udate.set_value(Value(q->udate));
    txt_utime.set_value(Value(q->utime));
    txt_rwho.set_value(Value(q->rwho));
    lbl_rdate.set_caption(q->rdate.blank() ? std::string() : q->rdate.dtoc(app().date_format()));
    lbl_rtime.set_caption(q->rtime);
    // The cancellation labels appear only now, and a quote that is already cancelled can't be
    // cancelled a second time.
    if (q->cancelled()) {
        lbl_cdate.set_caption(q->cdate.blank() ? std::string() : q->cdate.dtoc(app().date_format()));
        lbl_ctime.set_caption(q->ctime);
        lbl_cwho.set_caption(q->cwho);
        for (const char* c : {"lbl_cdate", "lbl_ctime", "lbl_cwho", "lbl_cdate_caption", "lbl_ctime_caption",
                              "lbl_cwho_caption"})
            (*this)[c].set_visible(true);
        cmd_cancel_existing.set_enabled(false);
    }
    ocode_ = q->ocode;
    // Only a reservation shows its order number; it is underlined when the user may open the
    // order.
    if (reserve_ && !text::trim(ocode_).empty()) {
        lbl_order.set_caption(text::trim(ocode_));
        lbl_order.set_visible(true);
        (*this)["lbl_order_caption"].set_visible(true);
        lbl_order.set_font_underline(app().rights().may_open(Area::sales_orders));
    }
    // Comes before the item lookup because show_customer sets band_, which sc_quote_item takes as
    // an argument. The last argument is true here, where the stored acode is looked up, and false
    // where the account code comes from a parameter or the user.
    const std::optional<QuoteCustomer> cu = sc_quote_customer(b, q->acode, true);
    show_customer(cu, !cu);
    const std::optional<QuoteItem> it = sc_quote_item(b, q->scode, band_);
    // An item record without its data closes the window in both modes. An item that isn't found
    // closes a reservation, while a quote stays open and says "Not found?".
    if (it && !it->has_data) {
        app().message_box(reserve_ ? "No data for this stock item found?     "
                                   : "Data record for this stock item not found?     ",
                          "Lookup failed", Icon::Stop);
        close_at_once_ = true;
    } else if (it) {
        show_item(*it);
        // Has to follow show_item, which sets the caption to the bare description.
        if (it->archived) lbl_desc.set_caption(it->desc + " [ARCHIVED]");
    } else if (reserve_) {
        app().message_box("Stock item record found?     ", "Lookup failed", Icon::Stop);
        close_at_once_ = true;
    } else {
        lbl_desc.set_caption(not_found);
    }
    app().set_focus(cmd_ok);
    return true;
}

// Starts a quote with today's date, the user's initials and a default expiry, then takes customer
// and item from the parameters as far as they are given.
bool sc_quote_details::open_new() {
    // Set first, because ok_rule and the validators do nothing while it is false.
    new_ = true;
    const frame::Book b = app().book(session(), name());
    // Read once, so that the date and time shown and the expiry all start from the same moment.
    const DateTime now = b.now();
    lbl_rdate.set_caption(now.date().dtoc(app().date_format()));
    lbl_rtime.set_caption(time_of(now));
    txt_rwho.set_value(Value(app().user.who));
    const int days = static_cast<int>(
        frame::read_setting(ctx(), reserve_ ? data::ac_st::sc_reservation_days : data::ac_st::sc_quote_days).to_int64());
    // With a setting of 7, something entered on 1 March is held until 8 March at the same time of
    // day. With 0 or less it is held until 23:59 today.
    txt_udate.set_value(Value(days > 0 ? now.date().add_days(days) : now.date()));
    txt_utime.set_value(Value(days > 0 ? time_of(now) : std::string("23:59")));
    std::string accno = text::trim(text_of(param(1)));
    // Without an account code the search window is offered; leaving that blank too keeps the
    // customer empty, which is allowed at this point.
    if (accno.empty()) accno = text::trim(text_of(app().call("find_customer", {})));
    if (!accno.empty()) {
        const std::optional<QuoteCustomer> cu = sc_quote_customer(b, accno, false);
        show_customer(cu, !cu);
    }
    const std::string scode = text::trim(text_of(param(2)));
    if (!scode.empty()) {
        // Uses the band of the customer shown just before, so the customer has to be settled
        // first.
        const std::optional<QuoteItem> it = sc_quote_item(b, scode, band_);
        if (it && !it->has_data) {
            app().message_box(reserve_ ? "No data for this stock item found?     "
                                       : "Data record for this stock item not found?     ",
                              "Lookup failed", Icon::Stop);
            // The true returned here doesn't keep the window open: Init also looks at
            // close_at_once_ and answers false.
            close_at_once_ = true;
            return true;
        }
        if (it) {
            show_item(*it);
        } else {
            lbl_desc.set_caption(not_found);
        }
    }
    txt_price.set_value(Value(item_ok_ ? discounted_ : Decimal(0)));
    // Follows the price, because the rule reads it from the box.
    ok_rule();
    // The cursor goes to the first entry still missing. An account code that was not found counts
    // as missing, since show_customer empties the box.
    if (text::trim(text_of(txt_acode.value())).empty()) app().set_focus(txt_acode);
    else if (text::trim(text_of(txt_sku.value())).empty()) app().set_focus(txt_sku);
    else app().set_focus(txt_ref);
    return true;
}

// Keeps acode_, band_ and the box in step: without a customer all three are cleared, even if
// something was typed. `unknown` then decides whether the name reads "Not found?" or "None".
void sc_quote_details::show_customer(const std::optional<QuoteCustomer>& cu, bool unknown) {
    acode_ = cu ? cu->acode : std::string();
    band_ = cu ? cu->band : std::string();
    txt_acode.set_value(Value(cu ? cu->accno : std::string()));
    lbl_name.set_caption(cu ? cu->name : unknown ? not_found : "None");
    lbl_name.set_font_underline(cu && app().rights().may_open(Area::sales_ledger));
}

// Marks the item as accepted and keeps its code for save. The prices are filled in only when the
// item has a data record.
void sc_quote_details::show_item(const QuoteItem& it) {
    scode_ = it.scode;
    item_ok_ = true;
    txt_sku.set_value(Value(it.sku));
    lbl_desc.set_caption(it.desc);
    if (it.has_data) {
        lbl_retail.set_caption(text::trim(frame::list_amount(app(), it.retail, price_picture)));
        lbl_discounted.set_caption(text::trim(frame::list_amount(app(), it.discounted, price_picture)));
        lbl_cost.set_caption(text::trim(frame::list_amount(app(), it.cost, price_picture)));
        discounted_ = it.discounted;
    }
}

// Checks an account code that was typed or picked from the search. An empty one is accepted and
// shows "None"; an unknown one is emptied, marked as wrong and, if `tell` is set, reported.
void sc_quote_details::accept_account(bool tell) {
    if (!new_) return;
    flags_.set(txt_acode, false);
    band_.clear();
    const std::string accno = text::trim(text_of(txt_acode.value()));
    if (accno.empty()) return show_customer(std::nullopt, false);
    const std::optional<QuoteCustomer> cu = sc_quote_customer(app().book(session(), name()), accno, false);
    if (!cu) {
        show_customer(std::nullopt, true);
        flags_.set(txt_acode, true);
        if (tell) app().message_box(no_customer_found, "Invalid input", Icon::Exclamation);
        return;
    }
    show_customer(cu, false);
}

void sc_quote_details::accept_item() {
    if (!new_) return;
    // Cleared before the lookup, so that each path that fails leaves OK disabled when ok_rule
    // runs.
    item_ok_ = false;
    flags_.set(txt_sku, false);
    const std::string typed = text::trim(text_of(txt_sku.value()));
    if (typed.empty()) {
        flags_.set(txt_sku, true);
        app().message_box(no_stock_code, "Input required", Icon::Exclamation);
        return ok_rule();
    }
    // This lookup takes what the user typed, unlike sc_quote_item, which the opening methods call
    // with an item's stored code.
    const std::optional<QuoteItem> it = sc_quote_item_typed(app().book(session(), name()), typed, band_);
    if (!it) {
        flags_.set(txt_sku, true);
        lbl_desc.set_caption(reserve_ ? no_stock_found : not_found);
        app().message_box(no_stock_found, "Invalid input", Icon::Exclamation);
        return ok_rule();
    }
    show_item(*it);
    if (!it->has_data)
        app().message_box(reserve_ ? "No data record for this stock item found?     "
                                   : "No data for this stock item found?     ",
                          "Lookup failed", Icon::Stop);
    // Accepting an item replaces any price and per already entered. The error marks go as well,
    // since they belonged to the old values.
    txt_price.set_value(Value(discounted_));
    flags_.set(txt_price, false);
    txt_prcper.set_value(Value(Decimal(1)));
    flags_.set(txt_prcper, false);
    ok_rule();
}

// A price may be zero, but quantity and per must be larger: 0 is accepted in the price box and
// marked as wrong in the other two.
void sc_quote_details::check_number(forms::TextBox& box) {
    if (!new_) return;
    const Decimal v = amount_of(box.value());
    const bool wrong = &box == &txt_price ? v < 0 : v <= 0;
    flags_.set(box, wrong);
    if (wrong) {
        const Texts& t = texts(reserve_);
        const char* text = &box == &txt_price ? t.price_below_zero
                           : &box == &txt_prcper ? t.per
                                                 : "The quantity must be larger than zero.     ";
        app().message_box(text, "Invalid input", Icon::Exclamation);
    }
    ok_rule();
}

// Today itself is not back dated, and neither is a blank date. A reservation in the past is marked
// as wrong, whereas a quote only brings up a question and keeps its date.
void sc_quote_details::check_date() {
    if (!new_) return;
    const Date d = txt_udate.value().kind() == Value::Kind::Date ? txt_udate.value().date() : Date();
    const bool back = !d.blank() && d < app().book(session(), name()).now().date();
    if (reserve_) {
        flags_.set(txt_udate, back);
        if (back) app().message_box("The reservation can not be back dated     ", "Invalid input", Icon::Exclamation);
    } else if (back) {
        app().message_box("Is this quote back dated?     ", "Check input", Icon::Question);
    }
    ok_rule();
}

void sc_quote_details::check_initials() {
    if (!new_) return;
    const bool empty = text::trim(text_of(txt_rwho.value())).empty();
    flags_.set(txt_rwho, empty);
    if (empty) app().message_box(texts(reserve_).initials, "Input required", Icon::Exclamation);
}

// OK needs an accepted item and a price that isn't negative. The marks in flags_ play no part
// here; if the save call refuses an entry, save shows its reason.
void sc_quote_details::ok_rule() {
    if (!new_) return;
    cmd_ok.set_enabled(item_ok_ && amount_of(txt_price.value()) >= 0);
}

void sc_quote_details::save() {
    // OK on an existing quote, or for a user without the right to add, closes the window and
    // stores nothing.
    if (!new_ || !app().rights().may_add(Area::stock)) {
        Release();
        return;
    }
    QuoteEntry e;
    e.scode = scode_;
    e.acode = acode_;
    e.ref = text_of(txt_ref.value());
    e.rwho = text_of(txt_rwho.value());
    e.price = amount_of(txt_price.value());
    e.prcper = amount_of(txt_prcper.value());
    // The box holds 1 on a quote although it is hidden, so its value must not be taken over there.
    e.qty = reserve_ ? amount_of(txt_qty.value()) : Decimal(0);
    e.udate = txt_udate.value().kind() == Value::Kind::Date ? txt_udate.value().date() : Date();
    e.utime = text_of(txt_utime.value());
    const frame::Book b = app().book(session(), name());
    const frame::Result<int64_t> r = reserve_ ? sc_save_reservation(b, e) : sc_save_quote(b, e);
    // On a refusal the window stays open with its entries, so the user can correct them and press
    // OK again.
    if (!r) {
        app().message_box(r.reason(), "Can not save", Icon::Exclamation);
        return;
    }
    Release();
}

// Works only on a stored quote whose lock was obtained, and checks the right again rather than
// relying on the button's state.
void sc_quote_details::cancel_existing() {
    if (new_ || !held_ || !app().rights().may_delete(Area::stock)) return;
    if (app().message_box(texts(reserve_).cancel_question, "Confirm", Icon::Question, forms::Buttons::YesNo) ==
        forms::Answer::Yes) {
        const frame::Result<bool> r = sc_cancel_quote(app().book(session(), name()), recno_);
        if (!r) app().message_box(r.reason(), "Can not cancel", Icon::Exclamation);
    }
    // Reached whatever the answer to the question was, and also after a failed cancellation, so
    // the window closes in each case.
    Release();
}

void sc_quote_details::Unload() { frame::update_form_data(*this); }

// One class serves both windows, and the name it is made with decides between quote and
// reservation. The lambda copies the pointer n, which stays valid after the loop because it points
// to a string literal.
void register_quote_windows(forms::Registry& r) {
    for (const char* n : {"sc_quote_details", "sc_reserve_details"})
        r.add(n, [n] { return std::make_unique<sc_quote_details>(n); });
}

}  // namespace acc::stock
