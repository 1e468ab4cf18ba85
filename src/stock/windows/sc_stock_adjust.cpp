// The stock adjustment window and its authorising form.
#include "stock/windows/sc_stock_adjust.h"

#include "company/windows/codes/code_window.h"
#include "company/windows/company_details.h"
#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;

constexpr const char* qty_mask = "999,999,999.99";
constexpr const char* cost_mask = "999,999,999,999.99";
constexpr const char* adjust_hint = "(-decrease/+increase stock level)";
constexpr const char* opening_hint = "(opening balance)";
// Indexed by dow() - 1, so day 1 is Sunday; the order of the names must follow that numbering.
const char* const day_names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

}  // namespace

// The "Authorised by" label and box are made for the authorising window only. In the plain window
// both pointers stay null, so code that uses them has to test them first.
sc_stock_adjust::sc_stock_adjust(std::string window_name, bool authorising)
    : Window(std::move(window_name)),
      authorising_(authorising),
      lbl_code_caption_(add<forms::Label>("lbl_code_caption", "Stock Code:")),
      lbl_code_(add<forms::Label>("lbl_code", "")),
      lbl_desc_caption_(add<forms::Label>("lbl_desc_caption", "Description:")),
      lbl_desc_(add<forms::Label>("lbl_desc", "")),
      lbl_stock_caption_(add<forms::Label>("lbl_stock_caption", "Quantity in Stock:")),
      lbl_stock_(add<forms::Label>("lbl_stock", "")),
      lbl_avg_caption_(add<forms::Label>("lbl_avg_caption", "Average Cost:")),
      lbl_avg_(add<forms::Label>("lbl_avg", "")),
      lbl_unit_(add<forms::Label>("lbl_unit", "(unit cost)")),
      lbl_kind_(add<forms::Label>("lbl_kind", "Type")),
      cbo_kind_(add<forms::ComboBox>("cbo_kind")),
      lbl_qty_(add<forms::Label>("lbl_qty", "Quantity")),
      txt_qty_(add<forms::TextBox>("txt_qty", Value(Decimal(0)))),
      lbl_qty_hint_(add<forms::Label>("lbl_qty_hint", "( -decrease / +increase stock level)")),
      lbl_cost_(add<forms::Label>("lbl_cost", "Assumed cost")),
      txt_cost_(add<forms::TextBox>("txt_cost", Value(Decimal(0)))),
      lbl_cost_note_(add<forms::Label>("lbl_cost_note", "(as per 'Cost per')")),
      lbl_per_(add<forms::Label>("lbl_per", "Cost per")),
      txt_per_(add<forms::TextBox>("txt_per", Value(Decimal(0)))),
      lbl_value_caption_(add<forms::Label>("lbl_value_caption", "Value:")),
      lbl_value_(add<forms::Label>("lbl_value", "")),
      lbl_reason_(add<forms::Label>("lbl_reason", "Reason ")),
      cbo_reason_(add<forms::ComboBox>("cbo_reason")),
      lbl_account_caption_(add<forms::Label>("lbl_account_caption", "")),
      lbl_account_(add<forms::Label>("lbl_account", "")),
      lbl_date_(add<forms::Label>("lbl_date", "Date")),
      txt_date_(add<forms::TextBox>("txt_date", Value(Date()))),
      cmd_date_(add<forms::Button>("cmd_date", "...")),
      lbl_day_(add<forms::Label>("lbl_day", "")),
      chk_counted_(add<forms::CheckBox>("chk_counted", "Stock actually counted (will be recorded in log)")),
      lbl_auth_(authorising ? &add<forms::Label>("lbl_auth", "Authorised by") : nullptr),
      txt_auth_(authorising ? &add<forms::TextBox>("txt_auth", Value(std::string())) : nullptr),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"sc_st", "sc_sf", "sc_mo", "ac_cd", "ac_st", "nl_ac"});
    // The order of these two entries matters: opening() tests for list index 2, and set_kind
    // selects 1 or 2 by position.
    cbo_kind_.add_item("Adjustment", Value(Decimal(1)));
    cbo_kind_.add_item("Opening Balance", Value(Decimal(2)));
    cbo_kind_.on_interactive_change = [this] { set_kind(opening(), true); };
    txt_qty_.set_input_mask("999999999.99");
    // The quantity, cost and date boxes follow one pattern: leaving the box checks with messages,
    // while a change during typing checks silently. The handlers return true even for a wrong
    // input; the rule is kept by the ok flags, which hold the OK button off.
    txt_qty_.on_valid = [this] {
        check_quantity(true);
        return true;
    };
    txt_qty_.on_interactive_change = [this] { check_quantity(false); };
    for (forms::TextBox* b : {&txt_cost_, &txt_per_}) {
        b->on_valid = [this] {
            check_costs(true);
            return true;
        };
        b->on_interactive_change = [this] { check_costs(false); };
    }
    cbo_reason_.on_interactive_change = [this] { check_reason(); };
    txt_date_.on_valid = [this] {
        check_date(true);
        return true;
    };
    cmd_date_.on_click = [this] { pick_date(); };
    if (txt_auth_) {
        txt_auth_->set_max_length(30);
        txt_auth_->on_interactive_change = [this] { check_ok(); };
        txt_auth_->on_valid = [this] {
            check_ok();
            return true;
        };
    }
    cmd_ok_.set_enabled(false);
    cmd_ok_.set_default(true);
    cmd_ok_.on_click = [this] {
        // The state is tested again here, so a click that reaches the handler while the button is
        // off posts nothing.
        if (cmd_ok_.enabled()) ok();
    };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool sc_stock_adjust::Load() {
    frame::setup(*this);
    return true;
}

// Each refusal shows its message and returns false before the input boxes are filled. The order
// counts: the item's full code, the reasons and the costs have to be in place before set_kind at
// the end, which selects a reason and checks the quantity against them.
bool sc_stock_adjust::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const auto& co = app().company();
    set_caption(co.app_sc + "  -  Adjust Quantity in Stock");
    lbl_account_caption_.set_caption("");
    txt_date_.set_value(Value(app().program.date));
    // Checked silently, as the user has not entered anything yet; a date that fails only colours
    // the box and shows the hint beside it.
    check_date(false);
    // Adjusting stock is a change to the stock ledger: the user needs the right, whatever
    // button opened the window.
    if (!app().rights().may_add(company::Area::stock)) {
        app().message_box("You do not have the access rights needed to adjust stock.", "Adjustment not possible",
                          forms::Icon::Stop);
        return false;
    }
    cscode_ = param_count() >= 1 && param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    db::Cursor& sfc = session().get("sc_sf");
    sfc.set_order(sc_sf::by_code);
    // The key is 8 characters wide, so a shorter code is padded before the exact seek. A blank
    // code is refused without a seek.
    if (text::trim(cscode_).empty() || !sfc.seek_exact(text::pad_right(cscode_, 8))) {
        app().message_box("No information on this stock item could be located?", "Lookup failed", forms::Icon::Stop);
        return false;
    }
    // From here on the code is the one stored in the record, which the later seeks and the engine
    // call use.
    cscode_ = sfc.text(sc_sf::sf_scode);
    sku_ = text::trim(sfc.text(sc_sf::sf_sku));
    desc_ = text::trim(sfc.text(sc_sf::sf_desc));
    // An archived item is only marked as such; it can still be adjusted.
    lbl_code_.set_caption(sku_ + (text::trim(sfc.text(sc_sf::sf_status)) == "A" ? " [ARCHIVED]" : ""));
    lbl_desc_.set_caption(desc_);
    db::Cursor& stc = session().get("sc_st");
    stc.set_order(sc_st::by_code);
    if (!stc.seek_exact(cscode_)) {
        app().message_box("Stock item details not found?", "Lookup failed", forms::Icon::Stop);
        return false;
    }
    reasons_ = sc_adjust_reasons(ctx());
    if (reasons_.empty()) {
        app().message_box("No 'Reasons for adjustment' have been set up.  Please go to the " + co.app_sc +
                              " setup menu, and create one or more reasons for stock adjustments.",
                          "Adjustment not possible", forms::Icon::Stop);
        return false;
    }
    // Added in the order of reasons_, so list index i stands for reasons_[i - 1]. check_reason and
    // ok rely on this, and reasons_ must not be sorted or changed afterwards.
    for (const AdjustReason& r : reasons_) cbo_reason_.add_item(r.desc, Value(r.code));
    auth_mode_ = static_cast<int>(frame::read_setting(ctx(), data::ac_st::sc_adjustment_authorisation).to_int64());

    const Decimal qty = stc.number(sc_st::st_qty_stk);
    lbl_stock_.set_caption(text::trim(frame::list_amount(app(), qty, qty_mask)));
    // Total cost divided by quantity: 12 in stock at a total of 30.00 shows 2.50. With nothing in
    // stock there is no average, and the test avoids a division by zero.
    lbl_avg_.set_caption(qty.is_zero() ? std::string("n/a")
                                       : text::trim(frame::list_amount(app(), stc.number(sc_st::st_tot_cst) / qty, cost_mask)));
    list_cost_ = stc.number(sc_st::st_cost);
    list_per_ = stc.number(sc_st::st_cstper);
    txt_cost_.set_value(Value(list_cost_));
    txt_per_.set_value(Value(list_per_));
    // An item with no st_pdate and nothing in stock starts as an opening balance, others as an
    // adjustment. The user can still switch the type.
    set_kind(stc.date(sc_st::st_pdate).blank() && qty.is_zero(), true);
    return true;
}

void sc_stock_adjust::Activate() {
    if (exit_) Release();
}

void sc_stock_adjust::Unload() { frame::update_form_data(*this); }

// A box whose content is not a number counts as 0, so callers needn't handle a missing value but
// must decide what zero means to them.
Decimal sc_stock_adjust::number(const forms::Control& box) const {
    const auto n = company::typed_number(box.value());
    return n ? *n : Decimal(0);
}

// Switches the window between adjustment and opening balance: type, caption, hint and, with
// `preselect`, the reason. The caption test tells a return from opening balance, which gets the
// short caption, from the first display, which keeps the ledger's name in front.
void sc_stock_adjust::set_kind(bool open_balance, bool preselect) {
    cbo_kind_.set_list_index(open_balance ? 2 : 1);
    set_caption(open_balance ? std::string("Opening Stock Balance")
                             : (caption().find("Opening") == 0 ? std::string("Adjust Quantity in Stock")
                                                               : app().company().app_sc + "  -  Adjust Quantity in Stock"));
    lbl_qty_hint_.set_caption(open_balance ? opening_hint : adjust_hint);
    if (preselect) {
        // An adjustment starts on the first reason. An opening balance looks for the reason named
        // in the settings: with reasons ADJ and OPN and a setting of "opn", the match is at i = 1
        // and gives list index 2. Without a match the index stays 0, no reason is selected, and OK
        // waits for the user's choice.
        int index = open_balance ? 0 : 1;
        if (open_balance) {
            const std::string code = text::upper(text::trim(
                text::left(frame::read_setting(ctx(), data::ac_st::sc_opening_balance_reason), 8)));
            for (size_t i = 0; i < reasons_.size(); ++i)
                if (text::trim(reasons_[i].code) == code) index = static_cast<int>(i) + 1;
        }
        choose_reason(index);
    }
    // The limits on the quantity depend on the type, so a quantity already entered is judged again
    // after a switch.
    check_quantity(false);
}

// Calls the check itself, so that a reason set by the program passes the same account tests as one
// picked by the user.
void sc_stock_adjust::choose_reason(int index) {
    cbo_reason_.set_list_index(index);
    check_reason();
}

// Decides whether the chosen reason can be posted and shows its nominal account. The account
// labels are emptied first, so a reason without an account, or one refused, doesn't leave the
// previous account on display.
void sc_stock_adjust::check_reason() {
    const auto& co = app().company();
    const int i = cbo_reason_.list_index();
    lbl_account_caption_.set_caption("");
    lbl_account_.set_caption("");
    reason_ok_ = i >= 1 && i <= static_cast<int>(reasons_.size());
    cbo_reason_.set_back_colour(reason_ok_ ? frame::normal_colour : frame::mandatory_colour);
    if (reason_ok_) {
        const AdjustReason& r = reasons_[static_cast<size_t>(i - 1)];
        // A reason without an account needs no chart check and is accepted as it is. Otherwise the
        // reason's account is tested first and the item's stock account second, and only the first
        // problem found is shown.
        if (!r.account.empty()) {
            std::string problem;
            if (!sc_account_exists(ctx(), r.account)) problem = reason_account_text(co);
            else if (!sc_account_exists(ctx(), sc_adjust_stock_account(ctx(), cscode_))) problem = no_stock_account_text(co);
            if (!problem.empty()) {
                // Stock would move without its legs: the adjustment waits for the set-up.
                reason_ok_ = false;
                cbo_reason_.set_back_colour(frame::mandatory_colour);
                app().message_box(problem, "Set up issue?", forms::Icon::Stop);
            } else {
                db::Cursor& ac = session().get("nl_ac");
                // This call has to come before ac_desc is read below: the description is taken
                // from the row nl_ac stands on after the lookup.
                const std::string accno = text::trim(nominal::get_nl_accno(ctx(), r.account, true));
                lbl_account_caption_.set_caption(nominal::nl_short_name(app()) + " Account");
                lbl_account_.set_caption(accno + "  " + text::trim(ac.text("ac_desc")));
            }
        }
    }
    check_ok();
}

// An opening balance must be above zero and an adjustment must not be zero. A decrease may not
// exceed st_qty_stk less st_qty_res: with 10 and 3, -7 is accepted and -8 refused.
void sc_stock_adjust::check_quantity(bool tell) {
    const Decimal q = number(txt_qty_);
    qty_ok_ = true;
    if (opening()) {
        qty_ok_ = q > 0;
        if (!qty_ok_ && tell)
            app().message_box("Opening stock level must be larger than zero.", "Invalid input", forms::Icon::Exclamation);
    } else if (q < 0) {
        db::Cursor& stc = session().get("sc_st");
        stc.set_order(sc_st::by_code);
        if (stc.seek_exact(cscode_)) {
            // Read afresh, because other users may have posted stock of the item since the window
            // opened.
            stc.refresh();
            qty_ok_ = -q <= stc.number(sc_st::st_qty_stk) - stc.number(sc_st::st_qty_res);
        }
        if (!qty_ok_ && tell) app().message_box(insufficient_stock_text, "Not possible", forms::Icon::Stop);
    } else {
        qty_ok_ = !q.is_zero();
    }
    // A zero adjustment holds OK off but isn't coloured as an error, since zero is the box's
    // starting value. For an opening balance zero is coloured.
    txt_qty_.set_back_colour(qty_ok_ || (q.is_zero() && !opening()) ? frame::normal_colour : frame::mandatory_colour);
    // A decrease is valued by the valuation method: the assumed cost does not apply.
    txt_cost_.set_read_only(q < 0);
    txt_per_.set_read_only(q < 0);
    show_value();
    check_ok();
}

void sc_stock_adjust::check_costs(bool tell) {
    const Decimal cost = number(txt_cost_), per = number(txt_per_);
    // A cost of zero is allowed, but 'Cost per' must be above zero because the value is divided by
    // it. When both are wrong each box is coloured, and the message is about the cost.
    cost_ok_ = cost >= 0 && per > 0;
    txt_cost_.set_back_colour(cost >= 0 ? frame::normal_colour : frame::mandatory_colour);
    txt_per_.set_back_colour(per > 0 ? frame::normal_colour : frame::mandatory_colour);
    if (tell && cost < 0)
        app().message_box("The 'assumed cost' can not be less than zero.", "Invalid input", forms::Icon::Exclamation);
    else if (tell && per <= 0)
        app().message_box("The 'cost per' must be greater than zero.  (usually it's one)", "Invalid input",
                          forms::Icon::Exclamation);
    show_value();
    check_ok();
}

void sc_stock_adjust::check_date(bool tell) {
    const Value v = txt_date_.value();
    // The kind and blank tests come first, so the date functions and the day name below only get a
    // real date. `tell` chooses between the two checks: frame::check_date when the user has
    // entered a date, frame::check_date_ok for the silent one.
    date_ok_ = v.kind() == Value::Kind::Date && !v.date().blank() &&
               (tell ? frame::check_date(app(), v) : frame::check_date_ok(app(), v));
    txt_date_.set_back_colour(date_ok_ ? frame::normal_colour : frame::mandatory_colour);
    lbl_day_.set_caption(date_ok_ ? std::string(day_names[v.date().dow() - 1]) : std::string("[valid date required]"));
    check_ok();
}

void sc_stock_adjust::pick_date() {
    const Value v = app().call("find_date", {txt_date_.value(), Value("Stock Adjustment")});
    // No date came back, so the one in the box stays as it was.
    if (v.kind() != Value::Kind::Date || v.date().blank()) return;
    txt_date_.set_value(v);
    check_date(true);
    app().set_focus(txt_qty_);
}

void sc_stock_adjust::show_value() {
    const Decimal q = number(txt_qty_);
    Decimal value;
    // The valuation takes a positive quantity, so the sign is turned for the call and the
    // resulting cost is shown as negative.
    if (q < 0) value = -sc_adjust_value(ctx(), cscode_, -q).cost;
    else if (number(txt_per_) > 0) value = (q * number(txt_cost_) / number(txt_per_)).round(2);
    lbl_value_.set_caption(text::trim(frame::list_amount(app(), value, cost_mask)));
}

// The one place that switches OK on or off. The checks store their result in their flag and then
// call this, so a new condition belongs here and its check must end with this call.
void sc_stock_adjust::check_ok() {
    bool ok = reason_ok_ && qty_ok_ && cost_ok_ && date_ok_;
    // Only the authorising window can insist on a name, and only from mode 3 up; in lower modes an
    // empty name passes.
    if (txt_auth_ && auth_mode_ >= 3) {
        const Value& v = txt_auth_->value();
        ok = ok && v.kind() == Value::Kind::Text && !text::trim(v.text()).empty();
    }
    cmd_ok_.set_enabled(ok);
}

// Collects the inputs into one adjustment and posts it. It relies on check_ok having let it
// through.
void sc_stock_adjust::ok() {
    Adjustment a;
    a.cscode = cscode_;
    a.opening = opening();
    a.quantity = number(txt_qty_);
    a.assumed_cost = number(txt_cost_);
    a.cost_per = number(txt_per_);
    // Index 0, no reason selected, would reach before the start of reasons_; reason_ok_ keeps OK
    // off in that case.
    a.reason = reasons_[static_cast<size_t>(cbo_reason_.list_index() - 1)].code;
    a.date = txt_date_.value().date();
    a.counted = chk_counted_.checked();
    if (txt_auth_ && txt_auth_->value().kind() == Value::Kind::Text) {
        a.auth_by = text::trim(txt_auth_->value().text());
        // The authorisation is dated with the program date, not with the adjustment's own date,
        // and only when a name was given.
        if (!a.auth_by.empty()) a.auth_on = app().program.date;
    }
    // The namespace is needed: inside the class the plain name means the window class itself, not
    // the engine's function.
    auto r = stock::sc_stock_adjust(ctx(), a);
    if (!r) {
        app().message_box(r.reason(), "Not possible", forms::Icon::Stop);
        // The stock may have changed since the last check, so the quantity is tested again against
        // the current record. This sets the colour and OK to match, without a second message.
        check_quantity(false);
        return;
    }
    Release();
}

void register_stock_adjust_windows(forms::Registry& r) {
    // `class` is needed in front of the name because the engine's function of the same name hides
    // the window class here.
    r.add("sc_stock_adjust", [] { return std::make_unique<class sc_stock_adjust>(); });
    r.add("sc_stock_adjust_auth", [] { return std::make_unique<class sc_stock_adjust>("sc_stock_adjust_auth", true); });
}

}  // namespace acc::stock
