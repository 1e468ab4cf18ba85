// The delivery-note windows' header, buttons, viewing and saving.
#include "stock/windows/sc_delivery_note.h"

#include "data/tables_pl_po.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

namespace pl_ac = data::pl_ac;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

// Runs the entry and viewing of one delivery note, for stock received or sent back according to
// receipt_. Init either looks up a stored note and passes it to view(), or opens an empty one
// whose OK button stays off until check_supplier() finds an account. The header checks keep acode_
// and supplier_ok_ up to date, and save_note() relies on those two instead of reading the supplier
// box again. new_ separates the two uses: once it is false, save_note() writes nothing and the
// address and notes texts no longer change.
const char* const day_names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

}  // namespace

DeliveryNoteWindow::DeliveryNoteWindow(std::string window_name, bool receipt)
    : Window(std::move(window_name)),
      receipt_(receipt),
      lbl_supplier_(add<forms::Label>("lbl_supplier", "Supplier A/c Code")),
      txt_supplier_(add<forms::TextBox>("txt_supplier", Value(std::string()))),
      cmd_supplier_(add<forms::Button>("cmd_supplier", "F")),
      lbl_supplier_name_(add<forms::Label>("lbl_supplier_name", "")),
      lbl_ref_(add<forms::Label>("lbl_ref", receipt ? "Delivery Note Ref." : "Suppliers Reference")),
      txt_ref_(add<forms::TextBox>("txt_ref", Value(std::string()))),
      lbl_date_(add<forms::Label>("lbl_date", receipt ? "Date Received" : "Date Sent Back")),
      txt_date_(add<forms::TextBox>("txt_date", Value(Date()))),
      cmd_date_(add<forms::Button>("cmd_date", "F")),
      lbl_day_(add<forms::Label>("lbl_day", "")),
      lbl_currency_(add<forms::Label>("lbl_currency", "")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_address_(add<forms::Button>("cmd_address", "Alternative Supplier Address")),
      cmd_notes_(add<forms::Button>("cmd_notes", "Add Notes")),
      cmd_barcodes_(add<forms::Button>("cmd_barcodes", "Barcodes")),
      grid_(*this) {
    uses_tables({"sc_sf", "sc_st", "sc_mh", "sc_mo", "sc_mc", "sc_dc", "pl_ac", "ac_st"});
    txt_supplier_.set_format("!");
    txt_supplier_.set_max_length(8);
    txt_ref_.set_max_length(15);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&txt_supplier_, &cmd_supplier_, &txt_ref_, &txt_date_, &cmd_date_})
        c->set_tab_index(c->tab_index() + 1);
    // Returns true even for an unknown supplier, so the handler does not refuse the entry;
    // check_supplier() flags the box and, on a new note, turns OK off instead.
    txt_supplier_.on_valid = [this] {
        check_supplier();
        return true;
    };
    cmd_supplier_.on_click = [this] { pick_supplier(); };
    // The fourth character of the user profile must be below '3' for the account to open: "1112"
    // passes, "1113" does not. The size test comes first because a profile of three characters or
    // fewer has no index 3 to read.
    lbl_supplier_name_.on_click = [this] {
        if (supplier_ok_ && app().company().user_profile.size() > 3 && app().company().user_profile[3] < '3')
            app().open("pl_account_details", {Value(acode_)});
    };
    lbl_supplier_name_.on_mouse_move = [this] {
        const bool link = supplier_ok_ && app().company().user_profile.size() > 3 && app().company().user_profile[3] < '3';
        set_help_line(link ? "Click to view/edit supplier account details." : "Supplier account name.");
    };
    // Only receipts ask for the duplicate warning; a return just refreshes the weekday.
    txt_date_.on_valid = [this] {
        check_date(receipt_);
        return true;
    };
    cmd_date_.on_click = [this] { pick_date(); };
    cmd_ok_.set_help_text("Exit form, and update stock if necessary.");
    // ok() turns the button off while it saves, so a click handled in that time does not start a
    // second save.
    cmd_ok_.on_click = [this] {
        if (cmd_ok_.enabled()) ok();
    };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { cancel(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    cmd_address_.set_tool_tip("Enter an alternative name & address for the supplier");
    cmd_address_.set_help_text("Enter an alternative name & address for the supplier");
    cmd_address_.on_click = [this] { alt_address(); };
    cmd_notes_.on_click = [this] { add_notes(); };
    cmd_barcodes_.on_click = [this] { barcodes(); };
    grid_.help = [this](const std::string& t) { set_help_line(t); };
    // The layout follows from the window's name: one ending in "_2" is wide, which makes width()
    // 1020 instead of 820. It has to be set before place_common() is called, since that reads both
    // wide_ and width().
    wide_ = name().size() > 2 && name().substr(name().size() - 2) == "_2";
}

// The grid is placed at 146 and gives back the y where it ends, and the buttons follow 8 below
// that. If the grid ends at 500, the buttons stand at 508 and the result is 538, which is 4 below
// their bottom edge.
int DeliveryNoteWindow::place_common() {
    const int W = width(), extra = wide_ ? 200 : 0;
    lbl_supplier_.move(8, 8, 120, 22);
    txt_supplier_.move(130, 8, 90, 22);
    cmd_supplier_.move(222, 8, 24, 22);
    // Starting at 252 with a width of W - 260, the name ends 8 short of the window's edge: 252 +
    // 560 = 812 of 820.
    lbl_supplier_name_.move(252, 8, W - 260, 22);
    lbl_ref_.move(8, 34, 120, 22);
    txt_ref_.move(130, 34, 150, 22);
    lbl_date_.move(290, 34, 100, 22);
    txt_date_.move(392, 34, 100, 22);
    cmd_date_.move(494, 34, 24, 22);
    lbl_day_.move(522, 34, 110, 22);
    lbl_currency_.move(8, 60, W - 16, 20);
    const int y = grid_.place(146, extra);
    const int yb = y + 8;
    cmd_ok_.move(8, yb, 90, 26);
    cmd_cancel_.move(102, yb, 90, 26);
    cmd_help_.move(196, yb, 90, 26);
    cmd_address_.move(290, yb, 200, 26);
    cmd_notes_.move(494, yb, 90, 26);
    cmd_barcodes_.move(588, yb, 90, 26);
    return yb + 30;
}

bool DeliveryNoteWindow::Load() {
    frame::setup(*this);
    return true;
}

// The grid is opened before the choice between viewing and entering, because view() reads the
// grid's parameters and fills its lines.
bool DeliveryNoteWindow::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const auto& co = app().company();
    set_caption(co.app_sc + "  -  Delivery Note Details  -  Stock " + (receipt_ ? "Received from" : "Returned to") +
                " Supplier");
    grid_.open(receipt_ ? receipt_grid_params(ctx()) : return_grid_params(ctx()));
    lbl_currency_.set_caption("");
    set_help_line("");
    // Parameters count from 1. A missing one, or one that is not text, leaves the text empty and
    // so opens a new note.
    const Value p = param_count() > 0 ? param(1) : Value();
    const std::string text = p.kind() == Value::Kind::Text ? p.text() : std::string();
    // On a return window a text beginning with 'R' is not looked up but opens a new note; a
    // receipt window looks up the same text as a stored note.
    if (!text.empty() && !(text[0] == 'R' && !receipt_)) {
        if (const auto n = sc_read_delivery_note(ctx(), text)) {
            view(*n);
        } else {
            app().message_box("Delivery note could not be found?    ", "Lookup failed", Icon::Stop);
            // Init still returns true here, and Activate closes the window when it sees exit_.
            exit_ = true;
        }
        return true;
    }
    new_ = true;
    altaddr_.clear();
    notes_.clear();
    txt_ref_.set_value(Value(std::string()));
    // The program's working date comes first, and today's date is used only when that is blank.
    txt_date_.set_value(Value(app().program.date.blank() ? Date::today() : app().program.date));
    // False because no supplier is chosen yet, so only the weekday is wanted.
    check_date(false);
    lbl_supplier_name_.set_caption("");
    cmd_ok_.set_enabled(false);
    open_new();
    return true;
}

void DeliveryNoteWindow::Activate() {
    if (exit_) Release();
}

void DeliveryNoteWindow::Unload() { frame::update_form_data(*this); }

std::string DeliveryNoteWindow::supplier_name() const { return text::trim(lbl_supplier_name_.caption()); }

// Does nothing once the supplier box is read-only, so a viewed note keeps the acode_ and name that
// view() gave it. Otherwise acode_ and supplier_ok_ are cleared before the lookup, so that a
// failed one cannot leave the previous supplier behind.
void DeliveryNoteWindow::check_supplier() {
    if (txt_supplier_.read_only()) return;
    lbl_currency_.set_caption("");
    const std::string code = text::upper(text::trim(text_of(txt_supplier_.value())));
    supplier_ok_ = false;
    acode_.clear();
    if (code.empty()) {
        lbl_supplier_name_.set_caption("[None selected.  Please select a supplier.]");
    } else {
        db::Cursor& ac = session().get("pl_ac");
        ac.set_order(pl_ac::by_number);
        // The number is blank-padded to 8 characters for the exact seek, so "ABC" is sought with
        // five blanks after it.
        if (ac.seek_exact(text::pad_right(code, 8))) {
            supplier_ok_ = true;
            acode_ = ac.text(pl_ac::ac_acode);
            lbl_supplier_name_.set_caption(text::trim(ac.text(pl_ac::ac_name)));
            const std::string curr = text::trim(ac.text("ac_curr"));
            // An account with a blank currency, or with the ledger's own, gets no notice.
            if (!curr.empty() && curr != text::trim(app().company().app_currency))
                lbl_currency_.set_caption("This account uses the currency " + curr +
                                          ", but this option operates in the ledger currency ONLY.");
        } else {
            lbl_supplier_name_.set_caption("[supplier not found?]");
        }
    }
    flags_.set(txt_supplier_, !supplier_ok_);
    // The grid is told on failure too, when acode_ is empty, so it does not go on with the former
    // supplier.
    grid_.set_supplier(acode_);
    // On a stored note OK only closes the window, so its state must not depend on the supplier.
    if (new_) cmd_ok_.set_enabled(supplier_ok_);
}

void DeliveryNoteWindow::check_date(bool warn_duplicate) {
    const Value v = txt_date_.value();
    const bool dated = v.kind() == Value::Kind::Date && !v.date().blank();
    // dow() counts from Sunday as 1, hence the minus one: a Wednesday gives 4 and takes
    // day_names[3]. A blank date never reaches the array.
    lbl_day_.set_caption(dated ? std::string(day_names[v.date().dow() - 1]) : std::string());
    if (!warn_duplicate || !dated || txt_date_.read_only() || !supplier_ok_) return;
    // A warning only: the note can still be saved with the same reference and date.
    if (sc_delivery_note_exists(ctx(), acode_, v.date(), text::trim(text_of(txt_ref_.value()))))
        app().message_box("A Delivery Note with the same reference and date already exists.  Please make sure you are not "
                          "about to enter a duplicate.  ",
                          "Possible duplicate Delivery Note", Icon::Question);
}

// An empty answer from the finder leaves the box as it was. The check is called directly after
// set_value() so that acode_, the name and the OK button match the new code before focus moves on.
void DeliveryNoteWindow::pick_supplier() {
    const std::string code = text::trim(text_of(app().call("find_supplier")));
    if (code.empty()) return;
    txt_supplier_.set_value(Value(code));
    check_supplier();
    app().set_focus(receipt_ ? txt_date_ : txt_ref_);
}

// A blank or non-date answer keeps the date already entered.
void DeliveryNoteWindow::pick_date() {
    const Value v = app().call("find_date", {txt_date_.value()});
    if (v.kind() != Value::Kind::Date || v.date().blank()) return;
    txt_date_.set_value(v);
    check_date(receipt_);
    app().set_focus(*grid_.row(1).q);
}

// A note that is not new counts as saved, so a second call after a success writes nothing and OK
// on a viewed note simply closes. Each refusal shows its own message and returns false with new_
// still true, so the user can correct the note and try again.
bool DeliveryNoteWindow::save_note() {
    if (!new_) return true;
    if (!supplier_ok_) {
        app().message_box("Please select a supplier before this delivery note is saved.", "Incomplete input", Icon::Stop);
        return false;
    }
    // Zero means that no line is unresolved; any other result is the line number shown in the
    // message.
    if (const int l = grid_.unresolved_line()) {
        app().message_box("Line " + std::to_string(l) +
                              " has a quantity but no stock item.  Please enter or select its stock code, or clear its "
                              "quantity.",
                          "Incomplete input", Icon::Stop);
        return false;
    }
    DeliveryNote note;
    note.acode = acode_;
    note.dref = text::trim(text_of(txt_ref_.value()));
    const Value d = txt_date_.value();
    note.date = d.kind() == Value::Kind::Date ? d.date() : Date();
    note.altaddr = altaddr_;
    note.notes = notes_;
    note.lines = grid_.note_lines();
    const Result<NoteSaved> saved = receipt_ ? sc_receive_note(ctx(), note) : sc_return_note(ctx(), note);
    if (!saved) {
        app().message_box(saved.reason(), "Not saved", Icon::Stop);
        return false;
    }
    href_ = saved->href;
    // The lines take the items the save made, for Barcodes.
    for (size_t i = 0, k = 0; i < note.lines.size() && k < saved->scodes.size(); ++i)
        if (!note.lines[i].qty.round(2).is_zero()) grid_.line(static_cast<int>(i) + 1).scode = saved->scodes[k++];
    new_ = false;
    return true;
}

// Locks the supplier and date with their finder buttons, and the grid. The reference box is not
// touched here; view() locks it itself.
void DeliveryNoteWindow::make_read_only() {
    for (forms::TextBox* b : {&txt_supplier_, &txt_date_}) b->set_read_only(true);
    for (forms::Button* b : {&cmd_supplier_, &cmd_date_}) b->set_enabled(false);
    grid_.freeze();
}

// Fills the header and grid from a stored note, locking the supplier, date and grid last. acode_
// comes from the note itself, so it is kept even when the account can no longer be found.
void DeliveryNoteWindow::view(const StoredNote& n) {
    new_ = false;
    href_ = n.href;
    altaddr_ = n.altaddr;
    notes_ = n.notes;
    acode_ = n.acode;
    txt_ref_.set_value(Value(n.dref));
    txt_date_.set_value(Value(n.date));
    db::Cursor& ac = session().get("pl_ac");
    // A stored note carries the account's code, not the number a user types, so this seek uses
    // by_code where check_supplier() uses by_number.
    ac.set_order(pl_ac::by_code);
    supplier_ok_ = ac.seek_exact(n.acode);
    txt_supplier_.set_value(Value(supplier_ok_ ? text::trim(ac.text(pl_ac::ac_accno)) : std::string()));
    lbl_supplier_name_.set_caption(supplier_ok_ ? text::trim(ac.text(pl_ac::ac_name))
                                                : std::string(receipt_ ? "[supplier cound not be found?]"
                                                                       : "Supplier cound not be found?"));
    // On a stored note the reference, notes and address are read-only.
    txt_ref_.set_read_only(true);
    // With no stored address there is nothing to show, so the button is off.
    cmd_address_.set_enabled(!text::trim(altaddr_).empty());
    check_date(false);
    for (forms::Label* l : {&grid_.lbl_location_caption, &grid_.lbl_extra_caption, &grid_.lbl_retail_caption, &grid_.lbl_avg_caption})
        l->set_caption("");
    const int decimals = grid_.params().rule.decimals;
    std::vector<DeliveryGrid::Line> lines;
    for (const StoredLine& s : n.lines) {
        DeliveryGrid::Line l;
        // Lines of a return are negated for display, so a stored quantity of -3 shows as 3.
        l.qty = receipt_ ? s.qty : -s.qty;
        l.code = text::pad_right(s.sku, 20);
        l.desc = text::pad_right(s.desc, 45);
        // The price is brought to one unit before rounding: 25.00 with a divisor of 10 gives 2.50.
        l.each = (s.cost_price / per_or_one(s.cost_per)).round(decimals);
        l.amount = s.cost;
        l.scode = s.scode;
        l.c7 = receipt_ ? Decimal(0) : s.cost_per;
        l.trace = s.trace;
        lines.push_back(std::move(l));
    }
    grid_.view(std::move(lines));
    make_read_only();
    // OK may be used here even without a found supplier, as save_note() returns at once when new_
    // is false.
    cmd_ok_.set_enabled(true);
}

// OK and Cancel are both off during the save, so the window cannot be closed by Cancel halfway
// through. They come back only after a refusal, as success releases the window.
void DeliveryNoteWindow::ok() {
    cmd_ok_.set_enabled(false);
    cmd_cancel_.set_enabled(false);
    if (!save_note()) {
        cmd_ok_.set_enabled(true);
        cmd_cancel_.set_enabled(true);
        return;
    }
    Release();
}

// Asks first only when the grid's total quantity is not zero. Any answer but Yes keeps the window
// open.
void DeliveryNoteWindow::cancel() {
    if (!grid_.total_qty().is_zero() &&
        app().message_box(std::string("Are you sure you want to abandon this stock ") + (receipt_ ? "received" : "returned") +
                              " window?  ",
                          "Confirm", Icon::Question, Buttons::YesNo, 2) != Answer::Yes)
        return;
    Release();
}

// The dialog is told whether the note is read-only, and its answer is taken only as text and only
// on a new note. An empty text is accepted and clears the address.
void DeliveryNoteWindow::alt_address() {
    const Value v = app().call("pl_tran_invoice_address", {Value(altaddr_), Value(txt_supplier_.read_only())});
    if (v.kind() == Value::Kind::Text && new_) altaddr_ = v.text();
}

void DeliveryNoteWindow::add_notes() {
    const Value v = app().call("app_notes", {Value(notes_), Value(std::string("Stock ") + (receipt_ ? "Received from" : "Returned to") +
                                                                   " Supplier")});
    if (v.kind() == Value::Kind::Text && new_) notes_ = v.text();
}

// Passes one parameter for each line that has an item code, so an item on two lines is passed
// twice. After a save these are the codes that save_note() put into the grid.
void DeliveryNoteWindow::barcodes() {
    std::vector<Value> items;
    for (int l = 1; l <= DeliveryGrid::lines; ++l)
        if (!text::trim(grid_.line(l).scode).empty()) items.push_back(Value(grid_.line(l).scode));
    app().call("sc_barcode_print", std::move(items));
}

}  // namespace acc::stock
