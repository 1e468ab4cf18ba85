// The journal entry window, its notes window and the journal history window.
#include "nominal/windows/nl_journal_entry.h"

#include "frame/procs/dates.h"
#include "nominal/windows/nl_entry_common.h"
#include "nominal/nl_journal.h"
#include "nominal/windows/nl_windows.h"
#include "platform/sys/text.h"
#include "frame/report/report_format.h"

namespace acc::nominal {

namespace {

// Lets a user build a journal in a grid, change or copy a posted one, keep notes with it and see
// what became of its versions. Init loads a journal through fill, the cell checks refresh the
// totals after typing, and update_totals decides whether Post is enabled. post then turns the grid
// lines into legs and hands them to post_journal. The notes go out as a call parameter and come
// back as the return value, while the history window gets the group number. loaded_ runs parallel
// to the grid rows, so code that removes or reorders rows must change both.
std::vector<Value> blank_leg() {
    return {Value(""), Value(""), Value(""), Value(""), entry::amount_value(), entry::amount_value(),
            Value("")};
}

}  // namespace

// ---------------------------------------------------------------- nl_journal_entry

nl_journal_entry::nl_journal_entry()
    : Window("nl_journal_entry"),
      header_(entry::add_header_fields(*this, "The description given to every line that has none of its own.")),
      grd_legs_(add<forms::Grid>("grd_legs")),
      lbl_debits_(add<forms::Label>("lbl_debits", "Total debits:")),
      lbl_debit_total_(add<forms::Label>("lbl_debit_total", "0.00")),
      lbl_credits_(add<forms::Label>("lbl_credits", "Total credits:")),
      lbl_credit_total_(add<forms::Label>("lbl_credit_total", "0.00")),
      lbl_difference_(add<forms::Label>("lbl_difference", "Difference:")),
      lbl_difference_total_(add<forms::Label>("lbl_difference_total", "0.00")),
      cmd_account_(add<forms::Button>("cmd_account", "Find Account")),
      cmd_delete_line_(add<forms::Button>("cmd_delete_line", "Delete Line")),
      cmd_notes_(add<forms::Button>("cmd_notes", "Notes")),
      cmd_history_(add<forms::Button>("cmd_history", "Edit History")),
      buttons_(entry::add_post_buttons(*this, [this] { post(); })) {
    uses_tables({"nl_ac", "nl_th", "ac_cd", "ac_st", "nl_te"});
    set_caption("Journal Entry");

    forms::Grid& g = grd_legs_;
    g.add_column("account", "Account", 8).valid = [this](int row) { return account_valid(row); };
    g.add_column("name", "Account name", 24).read_only = true;
    g.add_column("desc", "Description", 30);
    g.add_column("dept", "Dept", 8).valid = [this](int row) {
        return entry::take_line_department(ctx(), grid(), row, Col::col_dept);
    };
    g.add_column("debit", "Debit", 14).valid = [this](int row) { return amount_valid(row, Col::col_debit); };
    g.add_column("credit", "Credit", 14).valid = [this](int row) { return amount_valid(row, Col::col_credit); };
    g.add_column("tax", "Tax code", 8).valid = [this](int row) {
        return entry::take_line_tax_code(ctx(), grid(), row, Col::col_tax);
    };
    g.set_help_text("Type an account code (an unknown code opens the account list) and a debit or credit.");

    cmd_account_.set_help_text("Choose the account of the current line from the list of accounts.");
    cmd_account_.on_click = [this] { pick_account(); };
    cmd_delete_line_.on_click = [this] { delete_line(); };
    cmd_notes_.set_help_text("Notes kept with every line of the journal.");
    // A result that is not text leaves notes_ as it was, and Cancel returns the text passed in, so
    // it changes nothing either. The notes join the journal only when post() copies them into it.
    cmd_notes_.on_click = [this] {
        const Value v = app().call("nl_journal_entry_notes", {Value(notes_)});
        if (v.kind() == Value::Kind::Text) notes_ = v.text();
    };
    cmd_history_.on_click = [this] { app().open("nl_journal_history", {Value(editing_)}); };
    buttons_.cmd_post.set_help_text("Post the journal once its debits equal its credits.");

    set_width(880);
    set_height(390);
    const entry::HeaderFields& h = header_;
    entry::place({{h.lbl_date, 10, 13, 40, 20},             {h.txt_date, 52, 10, 100, 24},
                  {h.lbl_ref, 170, 13, 75, 20},             {h.txt_ref, 247, 10, 90, 24},
                  {h.lbl_desc, 355, 13, 85, 20},            {h.txt_desc, 442, 10, 428, 24},
                  {grd_legs_, 10, 44, 860, 260},
                  {lbl_debits_, 10, 314, 90, 20},           {lbl_debit_total_, 102, 314, 130, 20},
                  {lbl_credits_, 250, 314, 95, 20},         {lbl_credit_total_, 347, 314, 130, 20},
                  {lbl_difference_, 495, 314, 80, 20},      {lbl_difference_total_, 577, 314, 130, 20},
                  {cmd_account_, 10, 348, 110, 28},         {cmd_delete_line_, 126, 348, 100, 28},
                  {cmd_notes_, 232, 348, 80, 28},           {cmd_history_, 318, 348, 110, 28},
                  {buttons_.cmd_post, 610, 348, 80, 28},    {buttons_.cmd_cancel, 700, 348, 80, 28},
                  {buttons_.cmd_help, 790, 348, 80, 28}});
}

bool nl_journal_entry::Load() {
    frame::setup(*this);
    return true;
}

bool nl_journal_entry::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    frame::Session& s = app();
    view_only_ = !entry::may_post(s);
    std::string title = s.company().app_nl + "  -  Journal Entry";
    header_.txt_date.set_value(Value(s.program.date));
    grid().clear_rows();
    keep_blank_row();

    const std::string group = param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : std::string();
    const std::string how = param(2).kind() == Value::Kind::Text ? text::upper(text::trim(param(2).text())) : std::string();
    if (!group.empty()) {
        auto j = read_journal(ctx(), group);
        if (!j) {
            s.message_box("Posting could not be found?    ", "Lookup failed", forms::Icon::Stop);
            return false;
        }
        // C and R leave editing_ empty, so post() treats the result as a new journal. Any other
        // second parameter, blank included, means editing the group itself.
        if (how == "C" || how == "R") {
            Journal copy = how == "R" ? reversed(*j) : *j;
            copy.date = s.program.date;
            // A new journal must not inherit the reconciliation marks of its source. fill() stores
            // these cleared legs in loaded_, so keep_unchanged_line is later given them and not
            // the posted ones.
            for (JournalLeg& l : copy.legs) l.reconciled = false, l.reconciled_by.clear();
            // The reference is cut to the 8 characters its box takes: PAY00012 becomes RPAY0001.
            // An empty one stays empty.
            if (how == "R" && !copy.reference.empty()) copy.reference = text::left("R" + copy.reference, 8);
            fill(copy);
            title += how == "R" ? "  (reversing journal " + group + ")" : "  (copy of journal " + group + ")";
        } else {
            // A view-only user may look at a journal that can no longer be edited, as post()
            // returns at once for them. Others are turned away before the grid is filled.
            if (!view_only_) {
                const frame::Result<bool> may = may_edit_journal(ctx(), group);
                if (!may) {
                    s.message_box(may.reason() + "    ", "Can not edit", forms::Icon::Exclamation);
                    return false;
                }
            }
            // The number is kept right-aligned, so 1234 gets four blanks in front. From here on a
            // non-empty editing_ marks the window as editing, which shows the history button and
            // makes post() close the window when done.
            editing_ = text::pad_left(group, 8);
            fill(*j);
            title += "  (editing journal " + group + ")";
        }
    }
    if (view_only_) title += entry::view_only_suffix;
    set_caption(title);
    cmd_history_.set_visible(!editing_.empty());
    // Needed for every way of opening, since neither fill() nor the blank row refreshes the totals
    // or the Post button.
    update_totals();
    app().set_focus(header_.txt_date);
    return true;
}

void nl_journal_entry::Unload() {
    frame::update_form_data(*this);
}

// Rows and loaded_ are both built from j.legs in the same order with none left out, so row r
// belongs to loaded_[r - 1]. The blank row added last has no leg behind it.
void nl_journal_entry::fill(const Journal& j) {
    header_.txt_date.set_value(Value(j.date));
    header_.txt_ref.set_value(Value(j.reference));
    notes_ = j.notes;
    std::vector<std::vector<Value>> rows;
    for (const JournalLeg& l : j.legs) {
        // The leg has the internal account number, the grid shows the visible code. If the account
        // is not found the code cell stays empty, and update_totals then keeps Post disabled while
        // the line has an amount.
        auto a = entry::account_by_ncode(ctx(), l.ncode);
        rows.push_back({Value(a ? a->accno : std::string()), Value(a ? text::left(a->desc, 24) : "Not found?"),
                        Value(l.desc), Value(l.dept), entry::amount_value(l.debit), entry::amount_value(l.credit), Value(l.tax_code)});
    }
    grid().set_rows(std::move(rows));
    loaded_.clear();
    // The legs are copied because j may be a local of Init, gone long before post() compares the
    // lines with them.
    for (const JournalLeg& l : j.legs) loaded_.push_back(std::make_shared<const JournalLeg>(l));
    keep_blank_row();
}

// Readies the window for the next new journal but leaves the date as it is. loaded_ must be
// emptied along with the rows, or the first lines of the next journal would be compared with legs
// that are not theirs.
void nl_journal_entry::clear_journal() {
    header_.txt_ref.set_value(Value(""));
    header_.txt_desc.set_value(Value(""));
    notes_.clear();
    loaded_.clear();
    grid().clear_rows();
    keep_blank_row();
    update_totals();
}

// blank_leg has one value for each column in the order of Col, so a new column needs a value there
// too.
void nl_journal_entry::keep_blank_row() {
    entry::keep_blank_line(grid(), Col::col_account, Col::col_debit, Col::col_credit, blank_leg());
}

// The header description fills an empty line description once the account is accepted. The totals
// are worked out again because the account may complete a line that already has an amount, and
// Post depends on that.
bool nl_journal_entry::account_valid(int row) {
    if (!entry::take_line_account(ctx(), grid(), row, {Col::col_account, Col::col_name, Col::col_desc},
                                  text_of(header_.txt_desc.value())))
        return false;
    keep_blank_row();
    update_totals();
    return true;
}

bool nl_journal_entry::amount_valid(int row, int col) {
    entry::take_line_amount(grid(), row, col, col == Col::col_debit ? Col::col_credit : Col::col_debit);
    keep_blank_row();
    update_totals();
    return true;
}

// Enables Post only when at least two lines have amounts, the sides agree at a total other than
// zero, and each of those lines has an account. A debit of 100.00 against credits of 60.00 and
// 40.00 makes three legs with a difference of 0.00, so Post is on; empty one of the accounts and
// it goes off.
void nl_journal_entry::update_totals() {
    forms::Grid& g = grid();
    Decimal dr, cr;
    int legs = 0;
    bool complete = true;
    for (int r = 1; r <= g.row_count(); ++r) {
        const Decimal d = money_of(g.cell(r, Col::col_debit)), c = money_of(g.cell(r, Col::col_credit));
        // The blank last line neither counts as a leg nor needs an account. post() skips lines by
        // the same test.
        if (d.is_zero() && c.is_zero()) continue;
        ++legs;
        dr += d;
        cr += c;
        if (text::trim(text_of(g.cell(r, Col::col_account))).empty()) complete = false;
    }
    const frame::Session& s = app();
    lbl_debit_total_.set_caption(frame::money_text(s, dr));
    lbl_credit_total_.set_caption(frame::money_text(s, cr));
    auto& diff = lbl_difference_total_;
    diff.set_caption(frame::money_text(s, dr - cr));
    diff.set_fore_colour(dr == cr ? std::nullopt : std::optional<forms::Colour>(forms::rgb(255, 0, 0)));
    const bool balanced = legs >= 2 && dr == cr && !dr.is_zero() && complete;
    buttons_.cmd_post.set_enabled(!view_only_ && balanced);
}

void nl_journal_entry::pick_account() { entry::pick_line_account(app(), grid(), Col::col_account); }

void nl_journal_entry::delete_line() {
    const int row = entry::delete_current_line(grid());
    if (row == 0) return;
    // Keeps the legs in step with the rows. With three loaded legs, deleting row 2 erases
    // loaded_[1], and the third leg moves there to match its new row number. A row past the loaded
    // ones was typed in and has no leg to drop.
    if (row <= static_cast<int>(loaded_.size())) loaded_.erase(loaded_.begin() + (row - 1));
    keep_blank_row();
    update_totals();
}

void nl_journal_entry::post() {
    frame::Session& s = app();
    if (view_only_) return;
    const Value date = header_.txt_date.value();
    if (date.kind() != Value::Kind::Date || date.date().blank()) {
        s.message_box("Please enter the date of the journal.    ", "Invalid input", forms::Icon::Exclamation);
        return;
    }
    if (!frame::check_date(s, date)) return;
    if (!editing_.empty()) {  // the journal may have been reported or its period closed meanwhile
        const frame::Result<bool> may = may_edit_journal(ctx(), editing_);
        if (!may) {
            s.message_box(may.reason() + "    ", "Can not edit", forms::Icon::Exclamation);
            return;
        }
    }
    Journal j;
    j.date = date.date();
    j.reference = text::upper(text::trim(text_of(header_.txt_ref.value())));
    j.notes = notes_;
    const std::string header_desc = text::trim(text_of(header_.txt_desc.value()));
    forms::Grid& g = grid();
    for (int r = 1; r <= g.row_count(); ++r) {
        const Decimal d = money_of(g.cell(r, Col::col_debit)), c = money_of(g.cell(r, Col::col_credit));
        if (d.is_zero() && c.is_zero()) continue;
        // One unknown account stops the whole posting, as nothing is written until all legs are
        // gathered. The message gives the grid row, counting lines skipped for having no amount.
        auto a = entry::account_by_accno(ctx(), text_of(g.cell(r, Col::col_account)));
        if (!a) {
            s.message_box("Line " + std::to_string(r) + " has no valid account.    ", "Invalid input",
                          forms::Icon::Exclamation);
            return;
        }
        JournalLeg leg;
        leg.ncode = a->ncode;
        leg.desc = text::trim(text_of(g.cell(r, Col::col_desc)));
        if (leg.desc.empty()) leg.desc = header_desc;
        leg.dept = text::trim(text_of(g.cell(r, Col::col_dept)));
        leg.debit = d;
        leg.credit = c;
        // A cell without a valid code counts as having no tax code. The role depends on tax code
        // and account together, so both must be on the leg before it is worked out.
        leg.tax_code = entry::tax_code_of(text_of(g.cell(r, Col::col_tax))).value_or("");
        leg.txtype = entry::tax_role(s, leg.tax_code, leg.ncode);
        // Finds the loaded leg by grid row, not by position in j.legs, which falls behind when
        // lines are skipped. The account and amounts must be set by now, as they decide whether
        // the line is unchanged.
        if (r <= static_cast<int>(loaded_.size())) keep_unchanged_line(leg, *loaded_[r - 1]);
        j.legs.push_back(std::move(leg));
    }
    // An empty editing_ posts a new journal, otherwise that group is replaced. On failure the grid
    // keeps what was typed, so the user can correct it and post again.
    const frame::Result<std::string> posted = post_journal(ctx(), j, editing_);
    if (!posted) {
        s.message_box(posted.reason() + "    ", "Journal not posted", forms::Icon::Stop);
        return;
    }
    last_posted_ = *posted;
    if (!editing_.empty()) {
        Release();
        return;
    }
    clear_journal();
    set_help_line("Journal " + text::trim(last_posted_) + " posted.");
    s.set_focus(header_.txt_ref);
}

// ---------------------------------------------------------------- nl_journal_entry_notes

nl_journal_entry_notes::nl_journal_entry_notes()
    : Window("nl_journal_entry_notes"),
      edt_notes_(add<forms::EditBox>("edt_notes")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    set_caption("Notes for Journal Entry");
    set_modal(true);
    set_close_box(false);
    cmd_ok_.on_click = [this] {
        return_value = edt_notes_.value();
        Release();
    };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] {
        return_value = Value(passed_);
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool nl_journal_entry_notes::Load() {
    frame::setup(*this);
    return true;
}

bool nl_journal_entry_notes::Init() {
    app().position_form(*this, 0, 0);
    frame::setup_display(*this);
    passed_ = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    // Set before any button is pressed, so that a close by another way still hands back the notes
    // as they came.
    return_value = Value(passed_);
    edt_notes_.set_value(Value(passed_));
    app().set_focus(edt_notes_);
    return true;
}

void nl_journal_entry_notes::Unload() { frame::update_form_data(*this); }

// ---------------------------------------------------------------- nl_journal_history

namespace {
// The columns of the history list: group, posted on and at, by, what became of it, amount.
std::string history_columns(const std::string& group, const std::string& on, const std::string& at,
                            const std::string& by, const std::string& what, const std::string& amount) {
    // When no text is longer than its column, a row takes 10 + 11 + 7 + 8 + 34 + 18 = 88
    // characters. The heading is built here too, so a changed width moves both.
    return text::pad_right(group, 10) + text::pad_right(on, 11) + text::pad_right(at, 7) + text::pad_right(by, 8) +
           text::pad_right(what, 34) + text::pad_left(amount, 18);
}
}  // namespace

// The live test comes first, so the current version shows as Current whatever its other fields
// hold; a version that is not live and has no editor counts as deleted. With a 10-character date
// the Replaced text uses 29 of its 34 characters before the user's name.
std::string journal_history_row(const frame::Session& s, const JournalVersion& v) {
    const auto f = s.date_format();
    std::string what;
    if (v.live) what = "Current";
    else if (!v.edited_by.empty()) what = "Replaced " + v.edited_on.dtoc(f) + " " + text::left(v.edited_at, 5) + " by " + v.edited_by;
    else what = "Deleted";
    return history_columns(text::pad_left(text::trim(v.group), 8), v.posted_on.dtoc(f), v.posted_at, v.posted_by, what,
                           frame::money_text(s, v.debit));
}

nl_journal_history::nl_journal_history()
    : Window("nl_journal_history"),
      lbl_heading_(add<forms::Label>("lbl_heading",
                                     text::rtrim(history_columns(" Journal", "Posted", "", "By", "What became of it", "Amount")))),
      list1_(add<forms::ListBox>("list1")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"nl_th", "nl_te"});
    set_caption("Journal Edit History");
    list1_.set_visible_rows(10);
    list1_.set_heading(lbl_heading_.caption());
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool nl_journal_history::Load() {
    frame::setup(*this);
    return true;
}

bool nl_journal_history::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    set_caption(app().company().app_nl + "  -  Journal Edit History");
    frame::use_list_font(app(), {&list1_, &lbl_heading_});
    group_ = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    load_list();
    return true;
}

void nl_journal_history::Unload() {
    frame::update_form_data(*this);
}

// A blank group is not looked up at all. It shows the same single line as a group without
// versions, so the list is not left empty.
void nl_journal_history::load_list() {
    std::vector<std::string> rows;
    if (!text::trim(group_).empty())
        for (const JournalVersion& v : journal_history(ctx(), group_)) rows.push_back(journal_history_row(app(), v));
    if (rows.empty()) rows.push_back("No journal.");
    list1_.set_rows(std::move(rows));
}

}  // namespace acc::nominal
