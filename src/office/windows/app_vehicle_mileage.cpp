// The vehicle mileage log: one driver's entries newest first, an entry opened under its
// record lock, new journeys, odometer readings and changes of vehicle; the drivers'
// code window and picker.
#include "data/tables_ac_fm.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "office/windows/office_windows.h"
#include "platform/sys/text.h"

namespace acc::office {

namespace fm_vm = data::fm_vm;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

namespace {

// Reads a field's value as a number whatever kind it holds: "12.5" gives 12.5, while text that
// does not parse, or a value of another kind, gives 0. A distance that can't be read therefore
// counts as no distance.
Decimal number_of(const Value& v) {
    if (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer) return v.number();
    if (v.kind() == Value::Kind::Text) return Decimal::try_parse(v.text()).value_or(Decimal(0));
    return Decimal(0);
}

}  // namespace

// The controls are added in the initialiser list and kept as members; the body then sets their
// limits and ties their events to the methods below. Nothing is read from the tables here; that
// starts in Init.
app_vehicle_mileage::app_vehicle_mileage()
    : Window("app_vehicle_mileage"),
      lbl_driver_(add<forms::Label>("lbl_driver", "Driver")),
      txt_driver_(add<forms::TextBox>("txt_driver")),
      cmd_find_driver_(add<forms::Button>("cmd_find_driver", "F")),
      lbl_driver_name_(add<forms::Label>("lbl_driver_name")),
      lst_entries_(add<forms::ListBox>("lst_entries")),
      lbl_more_(add<forms::Label>("lbl_more")),
      lbl_date_(add<forms::Label>("lbl_date", "Date")),
      txt_date_(add<forms::TextBox>("txt_date", Value(Date{}))),
      lbl_weekday_(add<forms::Label>("lbl_weekday")),
      cmd_find_date_(add<forms::Button>("cmd_find_date", "F")),
      lbl_reason_(add<forms::Label>("lbl_reason", "Reason")),
      txt_reason_(add<forms::TextBox>("txt_reason")),
      lbl_where_(add<forms::Label>("lbl_where", "Location")),
      txt_where_(add<forms::TextBox>("txt_where")),
      lbl_dist_(add<forms::Label>("lbl_dist", "Distance")),
      txt_dist_(add<forms::TextBox>("txt_dist", Value(Decimal(0)))),
      lbl_unit_(add<forms::Label>("lbl_unit", "(miles or km)")),
      cmd_new_(add<forms::Button>("cmd_new", "New Journey")),
      cmd_reading_(add<forms::Button>("cmd_reading", "Open/Close Mileage")),
      cmd_vehicle_(add<forms::Button>("cmd_vehicle", "Change Vehicle")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete Journey")),
      cmd_save_(add<forms::Button>("cmd_save", " Save")),
      cmd_clear_(add<forms::Button>("cmd_clear", " Clear")),
      cmd_report_(add<forms::Button>("cmd_report", "Report")),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")),
      cmd_ok_(add<forms::Button>("cmd_ok", "  OK  ")) {
    uses_tables({"ac_cd", "fm_vm"});
    set_caption("Vehicle Business Mileage Record");
    txt_driver_.set_format("!");
    txt_driver_.set_max_length(6);
    // The limits of 30 match the two 30-character columns that load_data builds.
    txt_reason_.set_max_length(30);
    txt_where_.set_max_length(30);
    // Seven digits and one decimal: the largest entry, 9999999.9, still fits the picture
    // 9,999,999.9 used in the list.
    txt_dist_.set_input_mask("9999999.9");
    lst_entries_.set_heading(heading);
    lst_entries_.set_visible_width(80);
    lst_entries_.set_visible_rows(12);
    lst_entries_.on_click = [this] { open_entry(lst_entries_.list_index()); };
    lst_entries_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_entries_); };
    // The handler returns true even for an unknown code, so the warning does not hold the user in
    // the field.
    txt_driver_.on_valid = [this] {
        check_driver();
        return true;
    };
    // While the pointer is over one of these buttons, check_driver shows no message box. Otherwise
    // leaving a wrong code by clicking OK, Help or the finder would bring up the warning first.
    for (forms::Button* b : {&cmd_ok_, &cmd_help_, &cmd_find_driver_}) {
        b->on_mouse_enter = [this] { over_button = true; };
        b->on_mouse_leave = [this] { over_button = false; };
    }
    cmd_find_driver_.on_click = [this] {
        const Value got = app().call("find_driver");
        // find_driver returns empty text when it is cancelled; the present driver and list then
        // stay as they are.
        if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
        txt_driver_.set_value(Value(text::trim(got.text())));
        check_driver();
    };
    cmd_find_date_.on_click = [this] {
        const Value got = app().call("find_date", {txt_date_.value()});
        // A result that is not a date, or a blank one, leaves the date and weekday unchanged.
        if (got.kind() != Value::Kind::Date || got.date().blank()) return;
        txt_date_.set_value(got);
        lbl_weekday_.set_caption(day_name(got.date()));
        app().set_focus(txt_reason_);
    };
    txt_date_.on_valid = [this] {
        const Date d = date_of(txt_date_.value());
        lbl_weekday_.set_caption(day_name(d));
        return true;
    };
    txt_dist_.on_valid = [this] {
        set_distance_check();
        return true;
    };
    // The check runs while the user types as well as on leaving the field, so Save follows the
    // distance at once.
    txt_dist_.on_interactive_change = [this] { set_distance_check(); };
    txt_reason_.on_when = [this] { return !txt_reason_.read_only(); };
    txt_where_.on_when = [this] { return !txt_where_.read_only(); };
    cmd_new_.on_click = [this] { start(mileage_journey); };
    cmd_reading_.on_click = [this] { start(mileage_reading); };
    cmd_vehicle_.on_click = [this] { start(mileage_vehicle); };
    cmd_delete_.on_click = [this] { delete_entry(); };
    cmd_save_.on_click = [this] {
        save_data();
        focus_list();
    };
    cmd_clear_.on_click = [this] {
        // Reloading is what discards the edits: load_data empties the fields, drops the entry
        // number and fills the list again from the table.
        load_data();
        focus_list();
    };
    cmd_report_.on_click = [this] { app().open("app_vehicle_mileage_report", {Value(text_of(txt_driver_.value()))}); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] {
        // QueryUnload is called by hand so that OK asks about unsaved details before the window is
        // released.
        QueryUnload();
        Release();
    };
}

void app_vehicle_mileage::focus_list() {
    // The list is still disabled after a new entry was refused by save_data, and the focus then
    // stays with the fields for another try.
    if (lst_entries_.enabled()) app().set_focus(lst_entries_);
}

// One digit, where lower means more: '0' also turns on Delete, '1' may create and change entries,
// and '2' or above may only view.
char app_vehicle_mileage::rights() const { return area_digit(ctx(), 2); }

bool app_vehicle_mileage::Load() {
    frame::setup(*this);
    return true;
}

bool app_vehicle_mileage::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    frame::use_list_font(app(), {&lst_entries_});
    if (rights() > '1') {
        set_caption(caption() + "  (VIEW ONLY)");
        // clear and load_data do not touch these two buttons, so switching them off once is
        // enough. New Journey is decided again at every load.
        cmd_reading_.set_enabled(false);
        cmd_vehicle_.set_enabled(false);
    }
    clear();
    // This must follow clear, which enables the list. It stays off until check_driver finds a
    // driver and loads the entries.
    lst_entries_.set_enabled(false);
    std::string preselected;
    for (const Driver& d : drivers(ctx()))
        if (d.preselect) preselected = text::trim(d.who);
    txt_driver_.set_value(Value(preselected));
    check_driver();
    return true;
}

bool app_vehicle_mileage::QueryUnload() {
    // OK, and the close box that acts as OK.
    if (editing() && app().message_box("Save journey details?", "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes)
        save_data();
    // Either answer lets the window close; No drops the edits.
    return true;
}

void app_vehicle_mileage::Unload() {
    frame::update_form_data(*this);
    // Lets go of the record lock that open_entry took. The table is fetched only if it is open.
    if (session().is_open("fm_vm")) session().get("fm_vm").unlock_record();
}

void app_vehicle_mileage::check_driver() {
    // Colour and name are reset first, so that a warning about an earlier code does not outlast a
    // corrected one.
    txt_driver_.set_back_colour(frame::normal_colour);
    lbl_driver_name_.set_caption("");
    const std::string who = text::trim(text_of(txt_driver_.value()));
    if (who.empty()) {
        // The list is disabled last, because clear has just enabled it. rows_ is emptied together
        // with the visible rows to keep the two in step.
        clear();
        lst_entries_.set_rows({});
        rows_.clear();
        lst_entries_.set_enabled(false);
        return;
    }
    if (auto name = driver_name(ctx(), who)) {
        lbl_driver_name_.set_caption(*name);
        load_data();
        return;
    }
    lbl_driver_name_.set_caption("Does not exist?");
    txt_driver_.set_back_colour(frame::mandatory_colour);
    // The colour and the "Does not exist?" label appear in any case; just the message box depends
    // on the pointer.
    if (!over_button) app().message_box("Driver code does not exist.   ", "Invalid input", Icon::Exclamation);
}

// Puts the window at rest: no entry open, fields read-only, editing buttons off and the list on.
// load_data and start build on this state by turning on what they need afterwards.
void app_vehicle_mileage::clear() {
    txt_date_.set_value(Value(Date{}));
    txt_reason_.set_value(Value(std::string(30, ' ')));
    txt_where_.set_value(Value(std::string(30, ' ')));
    txt_dist_.set_value(Value(Decimal(0)));
    for (forms::TextBox* b : {&txt_date_, &txt_reason_, &txt_where_, &txt_dist_}) b->set_read_only(true);
    lbl_weekday_.set_caption("");
    lbl_where_.set_caption("Location");
    lbl_dist_.set_caption("Distance");
    for (forms::Button* b : {&cmd_delete_, &cmd_save_, &cmd_new_, &cmd_clear_, &cmd_find_date_}) b->set_enabled(false);
    lst_entries_.set_enabled(true);
    insert_ = false;
    recno_ = 0;
    set_tag("");  // at rest the window names no entry in the list of open windows
}

void app_vehicle_mileage::load_data() {
    // clear comes first because it disables New Journey and resets the entry; the end of this
    // method turns the button on again if the rights allow.
    clear();
    const std::string who = text_of(txt_driver_.value());
    const MileageList list = mileage_entries(ctx(), who, list_limit);
    std::vector<std::string> rows;
    rows_.clear();
    for (const MileageEntry& e : list.entries) {
        // The columns take 8 + 1 + 30 + 30 + 11 = 80 characters, the visible width set in the
        // constructor. The record number is added after that, in 10 more.
        rows.push_back(text::left(short_date(app(), e.date), 8) + " " + text::pad_right(e.reason, 30) +
                       text::pad_right(e.where, 30) + frame::report_format(app(), Value(e.dist), "9,999,999.9") +
                       text::pad_left(std::to_string(e.recno), 10));
        // rows_ holds the record numbers in the order of the visible rows, and open_entry relies
        // on that to find the clicked one.
        rows_.push_back(e.recno);
    }
    lst_entries_.set_rows(rows);
    lbl_more_.set_caption(list.more ? "Only the newest " + std::to_string(list_limit) + " entries are listed." : "");
    lst_entries_.set_enabled(true);
    cmd_new_.set_enabled(rights() < '2');
}

void app_vehicle_mileage::set_distance_check() {
    // With no entry open the distance is read-only, and Save must not be switched by it.
    if (txt_dist_.read_only()) return;
    // Zero or less keeps Save off: 0.0 disables it and 0.1 enables it.
    cmd_save_.set_enabled(number_of(txt_dist_.value()) > Decimal(0));
}

void app_vehicle_mileage::open_entry(int row) {
    // List rows count from 1 and rows_ from 0, so row 1 is rows_[0]. A click outside the filled
    // rows is ignored.
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    // The number is taken before save_data runs, because a successful save calls load_data, which
    // refills rows_ and may move the clicked entry to another row.
    const int64_t recno = rows_[static_cast<size_t>(row - 1)];
    // Moving to another entry saves the one in progress without asking. The test of rights spares
    // a view-only user the refusal message.
    if (editing() && rights() < '2') save_data();
    db::Cursor& vm = session().get("fm_vm");
    if (!vm.go(recno) || !vm.lock_record()) {
        app().message_box("Could not lock this journey record.", "", Icon::Exclamation);
        return;
    }
    // The entry is read once its record is locked, so the fields show what the record holds under
    // the lock.
    const MileageEntry e = mileage_entry(vm);
    recno_ = recno;
    insert_ = false;
    type_ = e.type;
    txt_date_.set_read_only(false);
    txt_dist_.set_read_only(false);
    // The reason can be typed for a journey alone; readings and vehicle changes carry a fixed text
    // that start fills in. The location is closed for a reading and holds the vehicle for a change
    // of vehicle.
    txt_reason_.set_read_only(e.type != mileage_journey);
    txt_where_.set_read_only(e.type == mileage_reading);
    lbl_where_.set_caption(e.type == mileage_reading ? "" : e.type == mileage_vehicle ? "Vehicle" : "Location");
    lbl_dist_.set_caption(e.type == mileage_journey ? "Distance" : "Mileage");
    txt_date_.set_value(Value(e.date));
    txt_reason_.set_value(Value(e.reason));
    txt_where_.set_value(Value(e.where));
    txt_dist_.set_value(Value(e.dist));
    lbl_weekday_.set_caption(day_name(e.date));
    // The tag names the entry in the list of open windows; clear empties it again.
    set_tag(text::pad_right(e.who, 6) + " " + text::trim(short_date(app(), e.date)) + "  " + text::trim(e.reason) + " " +
            text::trim(e.where));
    cmd_delete_.set_enabled(rights() == '0');
    cmd_clear_.set_enabled(true);
    for (forms::Button* b : {&cmd_save_, &cmd_new_, &cmd_find_date_}) b->set_enabled(rights() < '2');
    app().set_focus(txt_date_);
}

void app_vehicle_mileage::start(char type) {
    // This has to come first: a successful save runs load_data, which enables the list and New
    // Journey and makes the fields read-only, and the lines below then set the state for the new
    // entry.
    if (editing()) save_data();
    cmd_new_.set_enabled(false);
    cmd_delete_.set_enabled(false);
    // The list stays off until load_data runs after a save or Clear, so no other entry can be
    // clicked while a new one is being typed.
    lst_entries_.set_enabled(false);
    cmd_clear_.set_enabled(true);
    cmd_find_date_.set_enabled(true);
    // The distance starts at 0, so Save waits until set_distance_check sees a value above it.
    cmd_save_.set_enabled(false);
    type_ = type;
    // insert_ marks the entry as new, and save_data then sends record number 0 instead of an
    // existing one.
    insert_ = true;
    recno_ = 0;
    const Date today = app().now().date();
    txt_date_.set_read_only(false);
    txt_date_.set_value(Value(today));
    lbl_weekday_.set_caption(day_name(today));
    txt_dist_.set_read_only(false);
    txt_dist_.set_value(Value(Decimal(0)));
    txt_reason_.set_read_only(type != mileage_journey);
    txt_reason_.set_value(Value(type == mileage_reading   ? std::string(reading_reason)
                                : type == mileage_vehicle ? std::string(vehicle_reason)
                                                          : std::string()));
    txt_where_.set_read_only(type == mileage_reading);
    txt_where_.set_value(Value(std::string()));
    lbl_where_.set_caption(type == mileage_reading ? "" : type == mileage_vehicle ? "Vehicle" : "Location");
    lbl_dist_.set_caption(type == mileage_journey ? "Distance" : "Mileage");
    set_tag(type == mileage_journey ? "New journey" : type == mileage_reading ? "Open/Close Mileage" : "New Vehicle");
    app().set_focus(txt_date_);
}

void app_vehicle_mileage::save_data() {
    // Rights are tested here as well as on the buttons, because QueryUnload calls this method
    // without looking at them.
    if (rights() == '2' || rights() > '2') {
        app().message_box("You do not have access rights to change or create data.  ", "Security restriction",
                          Icon::Information);
        clear();
        return;
    }
    MileageEntry e;
    e.recno = insert_ ? 0 : recno_;
    e.who = text_of(txt_driver_.value());
    e.type = type_;
    e.date = date_of(txt_date_.value());
    e.reason = text_of(txt_reason_.value());
    e.where = text_of(txt_where_.value());
    e.dist = number_of(txt_dist_.value());
    frame::Result<int64_t> r = mileage_save(ctx(), e);
    // On refusal the fields, the entry type and insert_ stay as they are, so the user can correct
    // the input and save again.
    if (!r) {
        app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
        return;
    }
    insert_ = false;
    load_data();
}

void app_vehicle_mileage::delete_entry() {
    if (rights() >= '2') {
        app().message_box("You do not have access rights to change or create data.", "Security restriction",
                          Icon::Information);
        return;
    }
    if (app().message_box("Do you really want to delete this journey?", "Confirm", Icon::Question, Buttons::YesNo) !=
        Answer::Yes)
        return;
    // recno_ is the entry that open_entry last opened; start and clear set it to 0 and turn Delete
    // off.
    frame::Result<bool> r = mileage_delete(ctx(), recno_);
    if (!r) app().message_box(r.reason(), "", Icon::Exclamation);
    // The list is reloaded even after a refused delete, which closes the entry and shows what the
    // table now holds.
    load_data();
    focus_list();
}

// ---- Drivers.

namespace {

// The settings and texts that turn the general CodeWindow into the drivers' window. Type "X" is
// also the first letter of the key "XVM" in fill_lists, so the two must change together.
company::CodeType driver_type() {
    company::CodeType t;
    t.type = "X";
    t.window = "setup_driver";
    t.caption = "Setup  -  Vehicle Drivers";
    t.hint = "Click on the driver to select.  Codes are VM followed by the driver's code.";
    t.heading = "Code      Driver name";
    t.lock_message = "Could not lock this driver record.";
    t.in_use_message = "Driver code already in use, please use another.  ";
    t.empty_message = "Can not save, you need to enter a driver code.  ";
    t.delete_question = "Do you really want to delete this driver?    ";
    t.ok_question = "Save driver details?  ";
    t.new_caption = "New Driver";
    t.delete_caption = "Delete Driver";
    t.noun = "driver";
    t.copy_from = false;
    t.row_width = 30;
    return t;
}

}  // namespace

setup_driver::setup_driver()
    : CodeWindow("setup_driver", driver_type()),
      chk_preselect_(add<forms::CheckBox>("chk_preselect", "Preselect in the mileage log")) {}

std::string setup_driver::list_row(db::Cursor& cd) {
    // The row leaves out the leading VM and shows the driver's own code, up to 6 characters, the
    // form the mileage log takes. A star after the name marks a preselected driver.
    return text::pad_right(text::substr(cd.text("cd_code"), 2, 6), 10) + text::pad_right(cd.text("cd_desc"), 30) +
           (text::left(cd.text("cd_ncode1"), 1) == "Y" ? " *" : "");
}

void setup_driver::show_record(db::Cursor& cd) { chk_preselect_.set_value(Value(text::left(cd.text("cd_ncode1"), 1) == "Y")); }
void setup_driver::clear_more() { chk_preselect_.set_value(Value(false)); }
void setup_driver::open_more(bool open, bool) { chk_preselect_.set_enabled(open); }
void setup_driver::write_more(std::vector<db::Assignment>& values, bool) {
    // An unticked box writes empty text, so an earlier "Y" is cleared. Other drivers' marks are
    // not touched here, which is why the mileage log has to cope with several.
    values.push_back({"cd_ncode1", Value(chk_preselect_.checked() ? "Y" : "")});
}
// The key joins type X and the start VM, so other codes of the same type stay out of the list.
void setup_driver::fill_lists() { fill_list(lst_codes_, "XVM"); }

bool setup_driver::check_code() {
    // "VM" alone has 2 characters and is refused; "VMA" has 3 and goes on to the general checks of
    // CodeWindow.
    if (text::left(code_text(), 2) != "VM" || code_text().size() < 3) {
        mark(txt_code_, true);
        cmd_save_->set_enabled(false);
        app().message_box("A driver's code is VM followed by the driver's own code of up to 6 characters.  ",
                          "Invalid input", Icon::Exclamation);
        return false;
    }
    return CodeWindow::check_code();
}

find_driver::find_driver() : Window("find_driver"), lst_drivers_(add<forms::ListBox>("lst_drivers")) {
    set_caption("Vehicle Drivers");
    set_modal(true);
    uses_tables({"ac_cd"});
    lst_drivers_.set_heading("Driver  Name");
    lst_drivers_.set_visible_rows(12);
    lst_drivers_.on_click = [this] {
        const int i = lst_drivers_.list_index();
        if (i < 1 || i > static_cast<int>(drivers_.size())) return;
        // The result is set before the window is released; the caller gets it from app().call.
        return_value = Value(drivers_[static_cast<size_t>(i - 1)].who);
        Release();
    };
    add<forms::Label>("lbl_hint", "Click on the driver to select.");
    auto& cancel = add<forms::Button>("cmd_cancel", "Cancel");
    cancel.set_cancel(true);
    cancel.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool find_driver::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool find_driver::Init() {
    frame::setup_display(*this);
    // Empty text is the starting result, so closing the window without a choice reads the same as
    // Cancel.
    return_value = Value(std::string());
    frame::use_list_font(app(), {&lst_drivers_});
    // The drivers are kept in the order of the rows built from them, so the click handler can take
    // row 1 as drivers_[0].
    drivers_ = drivers(ctx());
    std::vector<std::string> rows;
    for (const Driver& d : drivers_) rows.push_back(text::pad_right(d.who, 8) + d.name);
    lst_drivers_.set_rows(rows);
    return true;
}

void find_driver::Unload() { frame::update_form_data(*this); }

}  // namespace acc::office
