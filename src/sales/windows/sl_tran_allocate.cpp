// The allocation windows of sales transactions.
#include "sales/windows/sl_tran_allocate.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/sl_alloc.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

// The fields the customer and supplier tables share.
namespace ledger_th = data::sl_th;
namespace ledger_ac = data::sl_ac;
namespace ledger_ta = data::sl_ta;
using company::Area;
using forms::Icon;

// Lets a user match a transaction against open items of the opposite sign on its account, list
// what it is allocated to, and undo that. The AllocationLedger passed in supplies tables, index
// orders, window names and the allocation callbacks, so the windows hold no ledger's posting rules
// themselves. The allocation window calls the small amount window with positional parameters, gets
// back a string that is empty on Cancel, passes the amount to the ledger and reloads from the
// tables. The methods of a window share one th cursor that any seek moves, so fields must be read
// before another transaction is sought.
constexpr const char* money = "999,999,999,999.99";

// Transaction codes are sought as 8 characters padded on the left, so a window may be opened with
// "123" and still seek "     123".
std::string code8(const Value& v) { return text::pad_left(text::trim(text_of(v)), 8); }
// Escape together with a shift key does not count, and is left to whatever else handles keys.
bool plain_escape(int key, int shift) { return key == forms::key::escape && shift == 0; }

// A transaction's kind name as the lists show it: 13 characters.
std::string kind13(const AllocationLedger& l, int type) { return text::pad_right(text::left(l.kind_name(type), 13), 13); }

// A value shown in a read-only box.
void show(forms::TextBox& box, const std::string& text) { box.set_value(Value(text)); }

// The reference and description a transaction is shown by (data::shown_reference).
std::string shown_ref(const db::Cursor& th) {
    return std::string(data::shown_reference(static_cast<int>(th.integer(ledger_th::th_type)),
                                             th.trimmed(ledger_th::th_ref), th.trimmed(ledger_th::th_desc)));
}
std::string shown_desc(const db::Cursor& th) {
    // The description takes the same three fields as shown_ref, because the kind decides how
    // reference and description are shown.
    return std::string(data::shown_description(static_cast<int>(th.integer(ledger_th::th_type)),
                                               th.trimmed(ledger_th::th_ref), th.trimmed(ledger_th::th_desc)));
}

// The start of a list row describing the transaction `th` stands on: date, kind,
// reference and description (51 characters).
std::string row_start(const AllocationLedger& l, frame::Session& app, const db::Cursor& th) {
    // The widths are 8 for the date, 2 spaces, 13 for the kind, 1 space, 9 for the reference and
    // 18 for the description, 51 in all. view() cuts the code out of a row by position, so a
    // change here moves that offset too.
    return frame::list_date(app, th.date(ledger_th::th_tdate)) + "  " + kind13(l, static_cast<int>(th.integer(ledger_th::th_type))) + " " +
           text::pad_right(text::left(shown_ref(th), 9), 9) + text::pad_right(text::left(shown_desc(th), 18), 18);
}

// Puts `th` on the transaction a window was opened with; false, with the message, when
// there is none.
bool find_opened(const AllocationLedger& l, frame::Session& app, db::Cursor& th, const std::string& code) {
    // The order is chosen before each seek because other steps leave th on a different index, and
    // the key would then be sought in the wrong one.
    th.set_order(l.th_by_code);
    if (th.seek_exact(code)) return true;
    app.message_box("Transaction could not be found?  ", "Lookup failure", Icon::Stop);
    return false;
}

// A list filled a screen at a time asks for its next screen as the user moves down:
// choosing its last row, Page Down, or the wheel turned towards its end.
void grows_on_demand(forms::ListBox& list, const std::function<void()>& more) {
    // Returning false leaves Page Down unhandled, so the list can still act on it after the extra
    // rows are added.
    list.on_key_press = [more](int key, int shift) {
        if (key == forms::key::page_down && shift == 0) more();
        return false;
    };
    list.on_mouse_wheel = [more](int steps, const forms::PointerEvent&) {
        if (steps < 0) more();
    };
}
// Rows count from 1 and index 0 means no choice, so an empty list, where both numbers are 0, does
// not ask for more.
bool on_last_row(const forms::ListBox& list) { return list.list_index() > 0 && list.list_index() == list.row_count(); }

}  // namespace

// Only the callbacks are set here; the other members keep the values AllocationLedger starts with.
// A ledger of another kind fills in its own, and the windows below stay the same.
AllocationLedger sl_allocation_ledger() {
    AllocationLedger l;
    l.kind_name = [](int type) { return sl_kind_name(type); };
    l.allocate = [](const frame::Book& c, std::string_view from, std::string_view to, std::optional<Decimal> amount) {
        return sl_allocate(c, from, to, amount);
    };
    l.unallocate_plan = [](const frame::Book& c, std::string_view code) { return sl_unallocate_plan(c, code); };
    l.unallocate = [](const frame::Book& c, std::string_view code) { return sl_unallocate(c, code); };
    return l;
}

// ---- The amount window.

sl_tran_allocate_amnt::sl_tran_allocate_amnt(const char* form_name, bool purchase_rules)
    : Window(form_name),
      purchase_rules_(purchase_rules),
      lbl_date_((add<forms::Label>("lbl_date_c", "Date"), add<forms::TextBox>("txt_date"))),
      lbl_type_((add<forms::Label>("lbl_type_c", "Type"), add<forms::TextBox>("txt_type"))),
      // Under the purchase rules one field shows reference and description together.
      lbl_ref_((add<forms::Label>("lbl_ref_c", purchase_rules ? "Ref/Description" : "Reference"),
                add<forms::TextBox>("txt_ref"))),
      lbl_desc_((add<forms::Label>("lbl_desc_c", "Description").set_visible(!purchase_rules),
                 add<forms::TextBox>("txt_desc"))),
      lbl_value_((add<forms::Label>("lbl_value_c", "Original Value"), add<forms::TextBox>("txt_value"))),
      lbl_ostdg_((add<forms::Label>("lbl_ostdg_c", "Outstanding"), add<forms::TextBox>("txt_ostdg"))),
      lbl_current_((add<forms::Label>("lbl_current_c", "Current Allocation"), add<forms::TextBox>("txt_current"))),
      txt_new_((add<forms::Label>("lbl_new", "New Allocation"), add<forms::TextBox>("txt_new"))),
      cmd_ok_(add<forms::Button>("cmd_ok", purchase_rules ? "    OK    " : "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    // Each comma expression above adds a caption and then its box, and the reference binds to the
    // last one added. The lbl_ members are therefore read-only text boxes, not labels.
    for (forms::TextBox* b : {&lbl_date_, &lbl_type_, &lbl_ref_, &lbl_desc_, &lbl_value_, &lbl_ostdg_, &lbl_current_})
        b->set_read_only(true);
    if (purchase_rules_) lbl_desc_.set_visible(false);
    set_caption("Specify Amount to Allocate");
    set_modal(true);
    // With no close box, the window is left through OK or Cancel, and both set return_value before
    // releasing it.
    set_close_box(false);
    set_key_preview(true);
    txt_new_.set_input_mask("9999999999.99");
    txt_new_.on_valid = [this] { return check_amount(); };
    cmd_ok_.on_click = [this] {
        const Decimal v = money_of(txt_new_.value());
        // The amount travels back as text padded to 16 characters; the caller trims and parses it.
        // A zero comes back as "0.00", which the caller treats as nothing to allocate.
        return_value = Value(text::pad_left(v.to_string(2), 16));
        Release();
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool sl_tran_allocate_amnt::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sl_tran_allocate_amnt::Init() {
    frame::setup_display(*this);
    // The result starts as the cancelled one, so a caller sees an amount only after OK was
    // pressed.
    return_value = Value(std::string());
    const Value when = param(1);
    show(lbl_date_, when.kind() == Value::Kind::Date ? frame::list_date(app(), when.date()) : std::string());
    show(lbl_type_, text::trim(text_of(param(2))));
    const std::string refdesc = text_of(param(3));
    // Parameter 3 carries the reference in its first 8 characters and the description after them.
    // The purchase rules show the whole string in one field; otherwise "INV00012Paper" is split
    // into "INV00012" and "Paper".
    show(lbl_ref_, text::trim(purchase_rules_ ? refdesc : text::left(refdesc, 8)));
    show(lbl_desc_, purchase_rules_ ? std::string() : text::trim(text::substr(refdesc, 8, refdesc.size())));
    value_ = money_of(param(4));
    outstanding_ = money_of(param(5));
    const Decimal current = money_of(param(6));
    // Under the purchase rules the amount already planned for this item is added back to what
    // remains: with 40 left and -25 planned, up to 65 may be entered. Otherwise parameter 7 is the
    // limit as it stands.
    largest_ = purchase_rules_ ? (money_of(param(7)).abs() + current.abs()).round(2) : money_of(param(7));
    show(lbl_value_, value_.to_string(2));
    show(lbl_ostdg_, outstanding_.to_string(2));
    show(lbl_current_, current.to_string(2));
    // A first allocation starts at all that can be allocated, in both ledgers: the smaller
    // of what the transaction owes and what is there to allocate, against the
    // transaction's sign; one already planned starts at its amount.
    Decimal start = std::min(outstanding_.abs(), largest_.abs());
    // An item of value 200 with 120 outstanding and 80 available starts at -80. An amount already
    // planned replaces this start, sign included.
    if (value_ > 0) start = -start;
    txt_new_.set_value(Value(current.is_zero() ? start : current));
    cmd_ok_.set_enabled(true);
    return true;
}

// Runs when the amount box is validated. It always returns true, so a wrong amount is not held in
// the box; what stops it is the OK button, which is switched off until a later check passes.
bool sl_tran_allocate_amnt::check_amount() {
    Decimal v = money_of(txt_new_.value());
    // Against the target's own sign.
    if ((value_ > 0 && v > 0) || (value_ < 0 && v < 0)) v = -v;
    txt_new_.set_value(Value(v));
    // Both limits are compared without sign. The funds available are tested first, so an amount
    // over both limits gives only that message.
    if (v.abs() > largest_.abs()) {
        app().message_box("Allocation too large, insufficient funds (" + frame::money_text(app(), largest_.abs()) +
                              ") available.  ",
                          "Invalid input", Icon::Exclamation);
        cmd_ok_.set_enabled(false);
    } else if (v.abs() > outstanding_.abs()) {
        app().message_box("Allocation too large, you can't enter a value greater than the value of this transaction.  ",
                          "Invalid input", Icon::Exclamation);
        cmd_ok_.set_enabled(false);
    } else {
        cmd_ok_.set_enabled(true);
    }
    return true;
}

bool sl_tran_allocate_amnt::KeyPress(int key, int shift_state) {
    if (!plain_escape(key, shift_state)) return false;
    // Escape goes through the Cancel button's own click, so the result is emptied in one place.
    app().click(cmd_cancel_);
    return true;
}

// ---- The allocation list.

sl_tran_allocate_list_to::sl_tran_allocate_list_to(AllocationLedger ledger)
    : Window(ledger.list_name),
      l_(std::move(ledger)),
      lbl_accno_((add<forms::Label>("lbl_panel", "Allocation details"), add<forms::Label>("lbl_accno_c", "A/c Code"),
                  add<forms::TextBox>("txt_accno"))),
      lbl_name_((add<forms::Label>("lbl_name_c", "Name"), add<forms::TextBox>("txt_name"))),
      lbl_type_((add<forms::Label>("lbl_type_c", "Type"), add<forms::TextBox>("txt_type"))),
      lbl_ref_((add<forms::Label>("lbl_ref_c", "Reference"), add<forms::TextBox>("txt_ref"))),
      lbl_date_((add<forms::Label>("lbl_date_c", "Date"), add<forms::TextBox>("txt_date"))),
      lbl_who_((add<forms::Label>("lbl_who_c", "Posted By"), add<forms::TextBox>("txt_who"))),
      lbl_value_((add<forms::Label>("lbl_value_c", "Original Value"), add<forms::TextBox>("txt_value"))),
      lbl_ostdg_((add<forms::Label>("lbl_ostdg_c", "Outstanding"), add<forms::TextBox>("txt_ostdg"))),
      lbl_cis_(add<forms::Label>("lbl_cis", "")),
      lbl_dates_(add<forms::Label>("lbl_dates", "")),
      lbl_warning_(add<forms::Label>("lbl_warning", "")),
      lst_(add<forms::ListBox>("lst_allocations")),
      chk_whole_(add<forms::CheckBox>("chk_whole", "Show whole allocation table")),
      cmd_ok_(add<forms::Button>("cmd_ok", l_.ok_caption)),
      cmd_view_(add<forms::Button>("cmd_view", "View Transaction Details")),
      cmd_allocate_(add<forms::Button>("cmd_allocate", "Allocate Outstanding Amount")),
      cmd_unallocate_(add<forms::Button>("cmd_unallocate", "Unallocate All Above Transactions")),
      cmd_help_(add<forms::Button>("cmd_help", l_.help_caption)) {
    // The constructor's ledger argument was moved into l_ by the initialisers, so from here on
    // only l_ may be read.
    for (const std::string& t : l_.tables) uses_tables({t});
    set_key_preview(true);
    for (forms::TextBox* b : {&lbl_accno_, &lbl_name_, &lbl_type_, &lbl_ref_, &lbl_date_, &lbl_who_, &lbl_value_, &lbl_ostdg_})
        b->set_read_only(true);
    // The columns follow row_start, 10 for the date with its gap, 14 for the kind with its gap, 9
    // and 18, and then two amounts of 18 as the money mask is wide: 51 + 36 = 87. The code that
    // show_more appends lies beyond the visible width.
    lst_.set_heading("Date      Type          Ref      Description/Job                Value         Allocated");
    lst_.set_visible_width(87);
    lst_.set_visible_rows(12);
    lbl_warning_.set_fore_colour(forms::rgb(192, 0, 0));
    cmd_view_.set_enabled(false);
    lst_.on_click = [this] {
        // A blank row stands for a transaction that has gone, so there is nothing to view for it.
        cmd_view_.set_enabled(lst_.list_index() > 0 && !text::trim(lst_.row(lst_.list_index())).empty());
        if (on_last_row(lst_)) show_more();
    };
    grows_on_demand(lst_, [this] { show_more(); });
    lst_.on_dbl_click = [this] {
        // The click handler runs first so that the button's state belongs to the row just
        // double-clicked before it is tested.
        lst_.on_click();
        if (cmd_view_.enabled()) view();
    };
    chk_whole_.on_interactive_change = [this] { load_list(); };
    cmd_ok_.on_click = [this] { Release(); };
    cmd_view_.on_click = [this] { view(); };
    // The window is opened with this transaction's code and nothing is read back here; the list
    // changes when load_list next runs.
    cmd_allocate_.on_click = [this] { app().doform(l_.allocate_name, {Value(tcode_)}); };
    cmd_unallocate_.on_click = [this] { unallocate(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool sl_tran_allocate_list_to::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sl_tran_allocate_list_to::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    // A view-only user cannot unallocate. The allocate button is governed separately below, by the
    // right to add and by there being something outstanding.
    const bool view_only = app().rights().view_only(l_.area);
    set_caption(app().company().*l_.name + "  -  Transaction Allocation List" + (view_only ? "  (VIEW ONLY)" : ""));
    cmd_unallocate_.set_enabled(!view_only);
    lbl_cis_.set_caption("");
    tcode_ = code8(param(1));
    db::Cursor& th = session().get(l_.th);
    if (!find_opened(l_, app(), th, tcode_)) {
        // Init still succeeds after the message, and Activate releases the window once it comes
        // up. Nothing below has run by then, so the boxes stay unfilled.
        exit_ = true;
        return true;
    }
    db::Cursor& ac = session().get(l_.ac);
    ac.set_order(l_.ac_by_code);
    // The account is needed for the code, the name and the window's tag, so a missing one closes
    // this window too.
    if (!ac.seek_exact(th.text(ledger_th::th_acode))) {
        app().message_box(l_.account_missing, "Lookup failure", Icon::Stop);
        exit_ = true;
        return true;
    }
    const int type = static_cast<int>(th.integer(ledger_th::th_type));
    show(lbl_accno_, ac.trimmed(ledger_ac::ac_accno));
    show(lbl_name_, ac.trimmed(ledger_ac::ac_name));
    show(lbl_type_, type < 1 ? "Unknown?" : text::trim(l_.kind_name(type)));
    show(lbl_ref_, shown_ref(th));
    show(lbl_date_, th.date(ledger_th::th_tdate).dtoc(app().date_format()));
    show(lbl_who_, th.trimmed(ledger_th::th_cwho));
    show(lbl_value_, frame::money_text(app(), th.number(ledger_th::th_value)));
    show(lbl_ostdg_, frame::money_text(app(), th.number(ledger_th::th_ostdg)));
    const Decimal cisded = th.number(ledger_th::th_cisded);
    if (!cisded.is_zero()) lbl_cis_.set_caption("(CIS " + frame::money_text(app(), cisded) + ")");
    cmd_allocate_.set_enabled(!th.number(ledger_th::th_ostdg).is_zero() && app().rights().may_add(l_.area));
    // What the allocations ought to add up to: the value less the CIS deduction less what is still
    // outstanding. For 1000 with 200 deducted and 300 outstanding that is 500, and load_list warns
    // when its own total differs.
    expected_ = ((th.number(ledger_th::th_value) - cisded).round(2) - th.number(ledger_th::th_ostdg)).round(2);
    set_tag(ac.trimmed(ledger_ac::ac_name) + "  -> " + text::trim(l_.kind_name(type)) + " " + shown_ref(th));
    // This has to come before load_list, which moves th away from the opened transaction.
    shown(th);
    load_list();
    return true;
}

void sl_tran_allocate_list_to::Activate() {
    if (exit_) Release();
}

void sl_tran_allocate_list_to::Unload() { frame::update_form_data(*this); }

bool sl_tran_allocate_list_to::KeyPress(int key, int shift_state) {
    if (!plain_escape(key, shift_state)) return false;
    app().click(cmd_ok_);
    return true;
}

// Rebuilds the list from the allocation records in both directions: those this transaction made,
// and those others made to it. It gathers codes and amounts in entries_, adds up total_ alongside,
// sets the date and warning captions, and then shows the first screen. A record whose transaction
// no longer exists gets no line and does not count in the total.
void sl_tran_allocate_list_to::load_list() {
    db::Cursor& th = session().get(l_.th);
    db::Cursor& ta = session().get(l_.ta);
    entries_.clear();
    total_ = 0;
    Date earliest, latest;
    // Widens the range shown in the dates caption; blank dates are left out, and the first real
    // date sets both ends.
    auto dated = [&](Date d) {
        if (d.blank()) return;
        if (earliest.blank() || d < earliest) earliest = d;
        if (latest.blank() || d > latest) latest = d;
    };
    // A line for a transaction with an allocated amount; false when it is gone. Only the
    // code and amount are kept here: the lines shown are formatted a screen at a time.
    auto exists = [&](const std::string& code) {
        th.set_order(l_.th_by_code);
        return th.seek_exact(code);
    };
    auto line = [&](const std::string& code, const Decimal& allocated) {
        if (!exists(code)) return false;
        entries_.push_back({code, allocated});
        return true;
    };
    struct Rec {
        std::string tcode, atran;
        Decimal value;
        Date date;
    };
    // The records are copied out before they are used. The whole-table branch reads the records of
    // another transaction while going through these, and both reads use the one ta cursor, so
    // working inside the scan would lose its place.
    auto records = [&](const db::IndexOrder& order, const std::string& key) {
        std::vector<Rec> out;
        ta.set_order(order);
        ta.scan(key, [&](db::Cursor& r) {
            out.push_back({r.text(ledger_ta::ta_tcode), r.text(ledger_ta::ta_atran), r.number(ledger_ta::ta_value), r.date(ledger_ta::ta_date)});
            return true;
        });
        return out;
    };
    // The check box may hold a logical or a numeric value, depending on how it was set, so both
    // are read.
    const bool whole = chk_whole_.value().kind() == Value::Kind::Logical ? chk_whole_.value().logical()
                                                                          : amount_of(chk_whole_.value()) != 0;
    for (const Rec& r : records(l_.ta_by_transaction, tcode_)) {
        // A record of the transaction allocated to itself is shown only with the whole table.
        if (!whole && r.atran == tcode_) continue;
        if (line(r.atran, r.value)) {
            total_ = (total_ + r.value).round(2);
            dated(r.date);
        }
    }
    for (const Rec& r : records(l_.ta_by_allocated, tcode_)) {
        if (!whole) {
            if (r.tcode == tcode_) continue;
            // Seen from the receiving side the amount has the opposite sign: a record of -60 made
            // by a payment to this invoice lists the payment with 60 and adds 60 to the total.
            if (line(r.tcode, -r.value)) {
                total_ = (total_ - r.value).round(2);
                dated(r.date);
            }
            continue;
        }
        // For the whole table, the other transaction's records are all listed, and it gets one
        // line with their negated sum. If a payment holds -60 to this invoice and -40 to another,
        // the lines are -40 for the other invoice and 100 for the payment. The total is 60, as it
        // is without the whole table.
        Decimal sum;
        for (const Rec& x : records(l_.ta_by_transaction, r.tcode)) {
            if (!exists(x.atran)) continue;
            sum = (sum - x.value).round(2);
            dated(x.date);
            // This transaction's own share gets no line but stays in sum, which is why the total
            // still comes to its share alone.
            if (x.atran != tcode_ && line(x.atran, x.value)) total_ = (total_ + x.value).round(2);
        }
        if (!sum.is_zero() && line(r.tcode, sum)) total_ = (total_ + sum).round(2);
    }
    if (earliest.blank()) lbl_dates_.set_caption("");
    else if (earliest == latest) lbl_dates_.set_caption("Allocation date used " + frame::list_date(app(), earliest));
    else
        lbl_dates_.set_caption("Allocation dates used between " + frame::list_date(app(), earliest) + " and " +
                               frame::list_date(app(), latest));
    // Both sides are rounded to 2 places at each step, so exact equality is a sound test here.
    lbl_warning_.set_caption(expected_ == total_ ? std::string()
                                                 : l_.unbalanced_before + frame::money_text(app(), total_) +
                                                       l_.unbalanced_after);
    // The rows must be emptied first, because show_more carries on from the number of rows already
    // in the list.
    lst_.set_rows({});
    show_more();
    cmd_view_.set_enabled(false);
}

// Appends the next page_rows entries. The row count is the only record of how far the list has
// got, so each entry must add exactly one row; once all are shown, the loop has nothing to do.
void sl_tran_allocate_list_to::show_more() {
    db::Cursor& th = session().get(l_.th);
    th.set_order(l_.th_by_code);
    const size_t from = static_cast<size_t>(lst_.row_count());
    const size_t to = std::min(entries_.size(), from + page_rows);
    for (size_t i = from; i < to; ++i) {
        const Entry& e = entries_[i];
        // A transaction removed since the list was read keeps its place, blank.
        lst_.add_row(th.seek_exact(e.code) ? row_start(l_, app(), th) + frame::list_amount(app(), th.number(ledger_th::th_value), money) +
                                                 frame::list_amount(app(), e.allocated, money) + e.code
                                           : std::string());
    }
}

void sl_tran_allocate_list_to::view() {
    const int n = lst_.list_index();
    if (n < 1 || n > lst_.row_count()) return;
    // The code begins right after the 87 visible characters, 51 of description and two amounts of
    // 18, and is 8 long.
    const std::string code = text::substr(lst_.row(n), 87, 8);
    db::Cursor& th = session().get(l_.th);
    th.set_order(l_.th_by_code);
    if (!th.seek_exact(code)) {
        app().message_box("Transaction details not found?  ", "Lookup failed", Icon::Stop);
        return;
    }
    // show_transaction is given no code, only the context, so th must be selected and standing on
    // the chosen transaction when it is called.
    session().select(l_.th);
    frame::show_transaction(ctx());
}

// Asks first and then undoes the allocations. The plan is fetched only to name in the question the
// other transactions that would become open again; one that cannot be found is left out of the
// question.
void sl_tran_allocate_list_to::unallocate() {
    frame::Book b = ctx();
    const frame::Unallocation plan = l_.unallocate_plan(b, tcode_);
    std::string question = "Are you sure you want to unallocate these transactions?  ";
    if (!plan.reopened.empty()) {
        // Every other transaction the unallocation reopens, named before it is done.
        question += "\r\rThis also reopens:";
        db::Cursor& th = session().get(l_.th);
        th.set_order(l_.th_by_code);
        for (const std::string& x : plan.reopened)
            if (th.seek_exact(x))
                question += "\r" + text::trim(l_.kind_name(static_cast<int>(th.integer(ledger_th::th_type)))) + " " +
                            shown_ref(th) + " " + frame::money_text(app(), th.number(ledger_th::th_value));
    }
    if (app().message_box(question, "Confirm", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes) return;
    const frame::Result<bool> r = l_.unallocate(b, tcode_);
    // The window closes only when the call succeeded and returned true. A false result reloads the
    // list without a message, and a refusal shows its reason first.
    if (r && *r) {
        Release();
        return;
    }
    if (!r) app().message_box(r.reason(), "Unallocate failed", Icon::Stop);
    load_list();
}

// ---- The allocation window.

sl_tran_allocate::sl_tran_allocate(bool modal_form, AllocationLedger ledger)
    : Window(ledger.allocate_name),
      l_(std::move(ledger)),
      modal_form_(modal_form),
      lbl_accno_((add<forms::Label>("lbl_accno_c", "A/c Code"), add<forms::TextBox>("txt_accno"))),
      lbl_type_((add<forms::Label>("lbl_type_c", "Type"), add<forms::TextBox>("txt_type"))),
      lbl_ref_((add<forms::Label>("lbl_ref_c", "Reference"), add<forms::TextBox>("txt_ref"))),
      lbl_value_((add<forms::Label>("lbl_value_c", "Original Value"), add<forms::TextBox>("txt_value"))),
      lbl_ostdg_((add<forms::Label>("lbl_ostdg_c", "Outstanding"), add<forms::TextBox>("txt_ostdg"))),
      lst_items_(add<forms::ListBox>("lst_items")),
      cmd_allocate_(add<forms::Button>("cmd_allocate", "Allocate")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    // As in the list window, the argument has already been moved from, so the ledger is read
    // through l_.
    for (const std::string& t : l_.tables) uses_tables({t});
    // A page reads what its rows show of each transaction and its outstanding amount.
    pages_ = frame::IndexPages(page_rows, {ledger_th::th_ostdg, ledger_th::th_tcode, ledger_th::th_tdate, ledger_th::th_type, ledger_th::th_ref, ledger_th::th_desc});
    set_key_preview(true);
    for (forms::TextBox* b : {&lbl_accno_, &lbl_type_, &lbl_ref_, &lbl_value_, &lbl_ostdg_}) b->set_read_only(true);
    // A modal window hands its outcome back to the caller when it closes; one that is not modal
    // keeps its saved position instead.
    if (modal_form_) set_modal(true);
    lst_items_.set_heading("Date      Type          Ref      Description                Outstanding");
    lst_items_.set_visible_width(69);
    lst_items_.set_visible_rows(10);
    lst_items_.on_dbl_click = [this] { allocate_selected(); };
    lst_items_.on_click = [this] {
        if (on_last_row(lst_items_)) more();
    };
    grows_on_demand(lst_items_, [this] { more(); });
    cmd_allocate_.on_click = [this] { allocate_selected(); };
    cmd_close_.on_click = [this] {
        if (modal_form_) {
            // The caller learns whether at least one allocation was made, not how many.
            return_value = Value(allocated_);
            if (allocated_) {
                db::Cursor& th = session().get(l_.th);
                th.set_order(l_.th_by_code);
                if (th.seek_exact(tcode_)) {
                    // The record is read afresh, because the allocations changed its date and
                    // outstanding amount after it was loaded.
                    th.refresh();
                    forms::ValueArray& parm = app().app_parm_data;
                    // The array is enlarged only where it is too small, to at least 1 row by 2
                    // columns, and a larger one keeps its size. The caller finds the date in (1,1)
                    // and the outstanding amount in (1,2).
                    if (parm.rows() < 1 || parm.cols() < 2) parm.dimension(std::max<size_t>(parm.rows(), 1), std::max<size_t>(parm.cols(), 2));
                    parm(1, 1) = Value(th.date(ledger_th::th_ldate));
                    parm(1, 2) = Value(th.number(ledger_th::th_ostdg));
                }
            }
        }
        if (allocated_) allocated(tcode_);
        Release();
    };
}

bool sl_tran_allocate::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sl_tran_allocate::Init() {
    frame::setup_display(*this);
    if (!modal_form_) app().formpos(*this);
    set_caption(app().company().*l_.name + "  -  Allocate Transaction");
    tcode_ = code8(param(1));
    db::Cursor& th = session().get(l_.th);
    if (!find_opened(l_, app(), th, tcode_)) {
        exit_ = true;
        return true;
    }
    db::Cursor& ac = session().get(l_.ac);
    ac.set_order(l_.ac_by_code);
    // Unlike in the list window, a missing account does not close this one, since the account's
    // code is only shown here and the items are found by th_acode.
    show(lbl_accno_, ac.seek_exact(th.text(ledger_th::th_acode)) ? ac.trimmed(ledger_ac::ac_accno) : std::string("Unknown?"));
    // allocate_selected tests this button as well, so a double click cannot get round a missing
    // right to add.
    cmd_allocate_.set_enabled(app().rights().may_add(l_.area));
    load();
    return true;
}

void sl_tran_allocate::Activate() {
    if (exit_) Release();
}

bool sl_tran_allocate::KeyPress(int key, int shift_state) {
    if (!plain_escape(key, shift_state)) return false;
    // Escape takes the Close button's path, so the return value and the allocated() call are not
    // skipped.
    app().click(cmd_close_);
    return true;
}

// Run on opening and again after each attempt to allocate, whether accepted or refused. It rereads
// the transaction, refreshes the boxes and starts the item list again from its first screen. If
// the transaction cannot be found, everything stays as it was.
void sl_tran_allocate::load() {
    db::Cursor& th = session().get(l_.th);
    th.set_order(l_.th_by_code);
    if (!th.seek_exact(tcode_)) return;
    th.refresh();
    // The account code and outstanding amount are copied out here because read_page moves th to
    // other transactions.
    const std::string acode = th.text(ledger_th::th_acode);
    const Decimal ostdg = th.number(ledger_th::th_ostdg);
    show(lbl_type_, text::trim(l_.kind_name(static_cast<int>(th.integer(ledger_th::th_type)))));
    show(lbl_ref_, shown_ref(th));
    show(lbl_value_, frame::money_text(app(), th.number(ledger_th::th_value)));
    show(lbl_ostdg_, frame::money_text(app(), ostdg));
    // The customer's open items of the opposite sign, oldest first, a screen at a time.
    ostdg_ = ostdg;
    // codes_ and the rows are emptied together, since row n of the list stands for codes_[n - 1].
    codes_.clear();
    lst_items_.set_rows({});
    pages_.reset({acode + "C"});
    read_page(0);
}

void sl_tran_allocate::more() {
    // Asking for more after the last page does nothing, so the click, key and wheel handlers need
    // not check.
    if (pages_.has_next()) read_page(pages_.page() + 1);
}

// Adds page n of the open items to the list, keeping codes_ in step with the rows. The pages are
// read on the account history order, and load has to have set ostdg_ and reset pages_ beforehand.
void sl_tran_allocate::read_page(int n) {
    db::Cursor& th = session().get(l_.th);
    th.set_order(l_.th_by_account_history);
    // Taken before reading, so that codes_ can be cut back to this plus the rows really returned.
    // A surplus code left in place would shift the codes of all later rows, and a click would then
    // pick the wrong transaction.
    const size_t had = codes_.size();
    const std::vector<std::string> rows =
        pages_.read(th, n, [&](db::Cursor& r) -> std::optional<std::string> {
            const Decimal o = r.number(ledger_th::th_ostdg);
            // Only items of the opposite sign pass: with 100 outstanding, -30 is listed and 30 is
            // not. With nothing outstanding no item passes, and the list is empty.
            if (!((ostdg_ > 0 && o < 0) || (ostdg_ < 0 && o > 0))) return std::nullopt;
            codes_.push_back(r.text(ledger_th::th_tcode));
            return row_start(l_, app(), r) + frame::list_amount(app(), o, money);
        });
    codes_.resize(had + rows.size());  // the look-ahead at the next screen's first item is not shown
    for (const std::string& row : rows) lst_items_.add_row(row);
}

// Allocates between the opened transaction and the chosen row: finds what is available, asks for
// the amount, calls the ledger and reloads. The amount window is given only the limits; whether
// the allocation goes through is for the ledger to say.
void sl_tran_allocate::allocate_selected() {
    const int n = lst_items_.list_index();
    if (n < 1 || n > static_cast<int>(codes_.size()) || !cmd_allocate_.enabled()) return;
    const std::string target = codes_[static_cast<size_t>(n - 1)];
    db::Cursor& th = session().get(l_.th);
    th.set_order(l_.th_by_code);
    if (!th.seek_exact(tcode_)) return;
    th.refresh();
    // Read before th moves to the target, and without its sign, as the amount window works out the
    // direction from the target's value.
    const Decimal available = th.number(ledger_th::th_ostdg).abs();
    if (!th.seek_exact(target)) return;
    th.refresh();
    // The parameters go by position into sl_tran_allocate_amnt::Init: date, kind, reference with
    // description, value, outstanding, amount already planned and amount available. The zero for
    // the planned amount makes that window propose the largest possible start.
    const Value typed = app().call(l_.amount_window,
                                   {Value(th.date(ledger_th::th_tdate)), Value(l_.kind_name(static_cast<int>(th.integer(ledger_th::th_type)))),
                                    Value(text::pad_right(text::left(shown_ref(th), 8), 8) + shown_desc(th)),
                                    Value(th.number(ledger_th::th_value)), Value(th.number(ledger_th::th_ostdg)), Value(Decimal(0)),
                                    Value(available)});
    const std::string amount = text::trim(text_of(typed));
    // Cancel gives an empty string, and that ends it here without touching the ledger or the list.
    if (amount.empty()) return;
    const Decimal v = Decimal::val(amount);
    if (v.is_zero()) return;
    const frame::Result<frame::Allocated> r = l_.allocate(ctx(), tcode_, target, v);
    if (!r) app().message_box(r.reason(), "Allocation", Icon::Exclamation);
    else allocated_ = true;
    load();
}

}  // namespace acc::sales
