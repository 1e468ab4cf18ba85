// The account find button and the find grid.
#include "ui/controls/find_controls.h"

#include <stdexcept>

#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "platform/db/session.h"
#include "platform/forms/form.h"
#include "platform/sys/text.h"

namespace acc::ui {

namespace {

// What differs between the sales and the purchase side of one lookup; findaccount runs the same
// steps on either entry.
struct Ledger {
    const char* table;
    db::IndexOrder by_number;  // the accounts by their visible number
    const char* picker;
    const char* nothing_chosen;
};

// Any code other than exactly "SL" gives the supplier entry. The entries are static, so the
// returned reference stays valid.
const Ledger& ledger_of(const std::string& code) {
    static const Ledger customers{"sl_ac", data::sl_ac::by_number, "find_customer_tran", "You must select a customer"};
    static const Ledger suppliers{"pl_ac", data::pl_ac::by_number, "find_supplier_tran", "You must select a supplier"};
    return code == "SL" ? customers : suppliers;
}

constexpr int status_internal = 5;

}  // namespace

// ---- find_button

find_button::find_button(std::string name) : forms::Button(std::move(name), "Find") {}

// A last_run of 0 means no lookup yet, so the next one skips the one-second test.
void find_button::Init() {
    accno = std::string(8, ' ');
    last_run = 0;
}

void find_button::MouseEnter() { mouse_over = true; }
void find_button::MouseLeave() { mouse_over = false; }

double find_button::seconds() const {
    if (clock) return clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void find_button::findaccount(const std::string& ledger_code, forms::Control& input, forms::Control& focus,
                              forms::Control& label) {
    // A second lookup within a second of the last one (a double click, a validation
    // that follows the click) is ignored.
    if (last_run != 0 && seconds() - last_run < 1.0) return;
    forms::Form& host = *form();
    frame::Session& app = frame::Session::of(host);
    const Ledger& ledger = ledger_of(ledger_code);

    db::DataSession& ds = host.session();
    db::Cursor& accounts = ds.is_open(ledger.table) ? ds.get(ledger.table) : ds.open(ledger.table);
    // Sets table and order before each seek, so the result does not depend on what was selected in
    // between.
    auto find = [&](const std::string& code) {
        ds.select(ledger.table);
        accounts.set_order(ledger.by_number);
        return accounts.seek_exact(code);
    };
    // An answer that is not text counts as a cancel and comes back empty, like a blank one.
    auto pick = [&](const std::string& start) {
        const Value v = start.empty() ? app.call(ledger.picker) : app.call(ledger.picker, {Value(start)});
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : std::string();
    };

    const std::string value = input.value().kind() == Value::Kind::Text ? input.value().text() : std::string();
    // Padded to the width of accno so the two can be compared: " C100 " becomes "C100" and four
    // blanks.
    const std::string typed = text::pad_right(text::trim(value), 8);
    std::string result;
    if (text::trim(value).empty()) {
        result = pick("");
    } else if (typed == accno) {
        // The code already found is still in the input, so asking again means another account is
        // wanted: the picker opens instead of confirming it.
        result = pick(value);
    } else if (find(typed)) {
        result = text::trim(typed);
    } else {
        // Forgets the earlier account first, so a cancelled picker leaves none chosen.
        accno = std::string(8, ' ');
        result = pick(value);
    }

    if (result.empty()) {
        // Cancelling over an unchanged code keeps accno and the label; cancelling over an empty
        // input clears accno, and the label then asks for a choice.
        if (text::trim(value).empty()) accno = std::string(8, ' ');
        if (text::trim(accno).empty()) label.set_caption(ledger.nothing_chosen);
        input.set_back_colour(frame::mandatory_colour);
        if (allow_setfocus) app.set_focus(input);
    } else {
        // Seeks again even after an exact hit: this puts the cursor on the account whose fields
        // are read below, and proves that the picker's code exists.
        if (!find(text::pad_right(result, 8)))
            throw std::runtime_error("The account " + result + " chosen in " + ledger.picker + " is not on file");
        accno = accounts.text("ac_accno");
        const std::string name = text::rtrim(accounts.text("ac_name"));
        label.set_caption(accounts.integer("ac_status") == status_internal ? text::trim(name) + " (INTERNAL A/C)" : name);
        input.set_value(Value(result));
        // Raised by hand once the value is in place, so that its handlers see the new code.
        input.InteractiveChange();
        input.set_back_colour(frame::normal_colour);
        if (allow_setfocus) app.set_focus(focus);
    }
    mouse_over = false;
    // Taken at the end, so time spent in the picker does not use up the second.
    last_run = seconds();
}

// ---- gridfind

gridfind::gridfind(std::string name) : forms::Grid(std::move(name)) {
    set_read_only(true);
    set_grid_lines(false);
    set_highlight(false);
    // Compares record numbers, not rows, so the mark follows its record when record_of_row maps
    // rows differently.
    dynamic_fore_colour = [this](int row) -> std::optional<forms::Colour> {
        return nRecNo != 0 && record_of(row) == nRecNo ? marked_colour : text_colour;
    };
    dynamic_back_colour = [](int) -> std::optional<forms::Colour> { return row_background; };
}

int gridfind::record_of(int row) const { return record_of_row ? record_of_row(row) : row; }

void gridfind::Init() {
    nRecNo = active_row() > 0 ? record_of(active_row()) : 0;
    redraw();
}

void gridfind::mark_current_row() {
    nRecNo = active_row() > 0 ? record_of(active_row()) : 0;
    redraw();
}

// Drops the mark before the cell moves; AfterRowColChange sets it on the new row. While the grid
// is being left both steps are skipped, which keeps the mark.
void gridfind::BeforeRowColChange(int col) {
    if (!lAbout2LeaveGrid) {
        nRecNo = 0;
        redraw();
    }
    forms::Grid::BeforeRowColChange(col);
}

void gridfind::AfterRowColChange(int col) {
    if (!lAbout2LeaveGrid) mark_current_row();
    forms::Grid::AfterRowColChange(col);
}

// Has to run before the row events of a departure, or they would clear the mark; When lifts the
// flag on return.
bool gridfind::Valid() {
    lAbout2LeaveGrid = true;
    return forms::Grid::Valid();
}

bool gridfind::When() {
    lAbout2LeaveGrid = false;
    return forms::Grid::When();
}

}  // namespace acc::ui
