// The recurring journal window.
#include "nominal/windows/nl_recurring_details.h"

#include "frame/report/report_format.h"
#include "frame/window/input_flags.h"
#include "nominal/nl_recurring_store.h"
#include "nominal/windows/nl_entry_common.h"
#include "nominal/windows/nl_windows.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

constexpr const char* weeks_text = "Weeks";
constexpr const char* months_text = "Months";


// Seven values in the order of the grid's columns: account, name, department, notes, debit,
// credit, tax code. A column added to the grid needs its value here and in fill().
std::vector<Value> blank_line() {
    return {Value(""), Value(""), Value(""), Value(""), entry::amount_value(), entry::amount_value(), Value("")};
}

// Anything that is not a date reads as a blank date, which refresh() then treats as not entered.
Date date_of(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }
// A box may hold text or a number, so both are read. Fractions are cut off, not rounded: 2.9 gives
// 2, and a null gives 0.
int whole_of(const Value& v) {
    if (v.kind() == Value::Kind::Text) return static_cast<int>(Decimal::val(v.text()).trunc().to_int64());
    return v.is_null() ? 0 : static_cast<int>(v.number().trunc().to_int64());
}

// Passing no colour takes an earlier mark away again, so refresh() can call this for right and
// wrong fields alike.
void mark(forms::Control& c, bool wrong) {
    c.set_back_colour(wrong ? std::optional<forms::Colour>(frame::mandatory_colour) : std::nullopt);
}

}  // namespace

// The comma expressions store the caption label in captions_ and then yield the control the member
// binds to. The labels are needed again for the placing at the end of the constructor, and
// captions_ has to be initialised before these controls.
nl_recurring_details::nl_recurring_details()
    : Window("nl_recurring_details"),
      txt_ref_((captions_.ref = &add<forms::Label>("lbl_ref", "Reference:"), add<forms::TextBox>("txt_ref"))),
      txt_desc_((captions_.desc = &add<forms::Label>("lbl_desc", "Description:"), add<forms::TextBox>("txt_desc"))),
      txt_first_((captions_.first = &add<forms::Label>("lbl_first", "First date:"), add<forms::TextBox>("txt_first", Value(Date())))),
      txt_every_((captions_.every = &add<forms::Label>("lbl_every", "Every:"), add<forms::TextBox>("txt_every", Value(Decimal(1))))),
      cbo_unit_(add<forms::ComboBox>("cbo_unit")),
      txt_postings_((captions_.postings = &add<forms::Label>("lbl_postings", "Postings:"),
                     add<forms::TextBox>("txt_postings", Value(Decimal(0))))),
      txt_last_((captions_.last = &add<forms::Label>("lbl_last", "or last date:"), add<forms::TextBox>("txt_last", Value(Date())))),
      txt_next_((captions_.next = &add<forms::Label>("lbl_next", "Next date:"), add<forms::TextBox>("txt_next", Value(Date())))),
      txt_posted_((captions_.posted = &add<forms::Label>("lbl_posted", "Posted so far:"),
                   add<forms::TextBox>("txt_posted", Value(Decimal(0))))),
      grd_lines_(add<forms::Grid>("grd_lines")),
      lbl_debit_total_((captions_.debits = &add<forms::Label>("lbl_debits", "Total debits:"), add<forms::Label>("lbl_debit_total", "0.00"))),
      lbl_credit_total_(
          (captions_.credits = &add<forms::Label>("lbl_credits", "Total credits:"), add<forms::Label>("lbl_credit_total", "0.00"))),
      lbl_difference_total_(
          (captions_.difference = &add<forms::Label>("lbl_difference", "Difference:"), add<forms::Label>("lbl_difference_total", "0.00"))),
      lbl_problem_(add<forms::Label>("lbl_problem")),
      cmd_account_(add<forms::Button>("cmd_account", "Find Account")),
      cmd_delete_line_(add<forms::Button>("cmd_delete_line", "Delete Line")),
      cmd_save_(add<forms::Button>("cmd_save", "Save")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"nl_rh", "nl_rd", "nl_ac", "ac_cd", "ac_st"});
    set_caption("Recurring Journal");
    txt_ref_.set_read_only(true);
    txt_ref_.set_help_text("The journal's reference: every posting made from it carries it.");
    txt_desc_.set_max_length(40);
    txt_desc_.set_help_text("The description of every posting made from the journal.");
    txt_first_.set_max_length(10);
    txt_first_.set_help_text("The date of the first posting.");
    txt_every_.set_help_text("How many weeks or months lie between two postings (1 or more).");
    // The order counts: fill() and journal() take list index 1 as weeks and 2 as months. The
    // default chosen below is therefore months.
    cbo_unit_.add_item(weeks_text);
    cbo_unit_.add_item(months_text);
    cbo_unit_.set_list_index(2);
    cbo_unit_.set_help_text("Whether the interval is counted in weeks or in calendar months.");
    txt_postings_.set_help_text("How many times the journal is posted in all; 0 to post it until the last date.");
    txt_last_.set_max_length(10);
    txt_last_.set_help_text("With no number of postings: the last date a posting may fall on.");
    txt_next_.set_read_only(true);
    txt_next_.set_help_text("The date of the next posting, moved on by every posting run.");
    txt_posted_.set_read_only(true);
    txt_posted_.set_help_text("How many times the journal has been posted.");
    // These fields share one handler that accepts whatever was entered. A wrong value does not
    // hold the user in the field; refresh() marks it and decides whether Save is available.
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_desc_), static_cast<forms::Control*>(&txt_first_),
                              static_cast<forms::Control*>(&txt_every_), static_cast<forms::Control*>(&cbo_unit_),
                              static_cast<forms::Control*>(&txt_postings_), static_cast<forms::Control*>(&txt_last_)})
        c->on_valid = [this] {
            refresh();
            return true;
        };

    forms::Grid& g = grd_lines_;
    // fill() and blank_line() build their rows in the order in which the columns are added here.
    g.add_column("account", "Account", 8).valid = [this](int row) { return account_valid(row); };
    g.add_column("name", "Account name", 24).read_only = true;
    g.add_column("dept", "Dept", 8).valid = [this](int row) {
        return entry::take_line_department(ctx(), grd_lines_, row, Col::col_dept);
    };
    g.add_column("notes", "Notes", 30).valid = [this](int) {
        refresh();
        return true;
    };
    g.add_column("debit", "Debit", 14).valid = [this](int row) { return amount_valid(row, Col::col_debit); };
    g.add_column("credit", "Credit", 14).valid = [this](int row) { return amount_valid(row, Col::col_credit); };
    g.add_column("tax", "Tax code", 8).valid = [this](int row) {
        return entry::take_line_tax_code(ctx(), grd_lines_, row, Col::col_tax);
    };
    g.set_help_text("Type an account code (an unknown code opens the account list) and a debit or credit.");

    cmd_account_.set_help_text("Choose the account of the current line from the list of accounts.");
    cmd_account_.on_click = [this] { pick_account(); };
    cmd_delete_line_.on_click = [this] { delete_line(); };
    cmd_save_.set_help_text("Save the journal once its debits equal its credits.");
    cmd_save_.on_click = [this] { save(); };
    cmd_delete_.set_help_text("Delete the journal; what was posted from it stays.");
    cmd_delete_.on_click = [this] { remove(); };
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };

    set_width(880);
    set_height(446);
    // An entry is a control with its left, top, width and height. The grid ends at 870 in a form
    // 880 wide, and the buttons at 406 + 28 = 434 of 446, so a taller grid needs the rows below it
    // moved and the form made higher.
    entry::place({{*captions_.ref, 10, 13, 75, 20},        {txt_ref_, 87, 10, 90, 24},
                  {*captions_.desc, 195, 13, 85, 20},      {txt_desc_, 282, 10, 428, 24},
                  {*captions_.first, 10, 45, 75, 20},      {txt_first_, 87, 42, 100, 24},
                  {*captions_.every, 205, 45, 45, 20},     {txt_every_, 252, 42, 50, 24},
                  {cbo_unit_, 308, 42, 90, 24},            {*captions_.postings, 416, 45, 70, 20},
                  {txt_postings_, 488, 42, 60, 24},        {*captions_.last, 566, 45, 90, 20},
                  {txt_last_, 658, 42, 100, 24},           {*captions_.next, 10, 77, 75, 20},
                  {txt_next_, 87, 74, 100, 24},            {*captions_.posted, 205, 77, 100, 20},
                  {txt_posted_, 307, 74, 60, 24},          {grd_lines_, 10, 108, 860, 230},
                  {*captions_.debits, 10, 348, 90, 20},    {lbl_debit_total_, 102, 348, 130, 20},
                  {*captions_.credits, 250, 348, 95, 20},  {lbl_credit_total_, 347, 348, 130, 20},
                  {*captions_.difference, 495, 348, 80, 20}, {lbl_difference_total_, 577, 348, 130, 20},
                  {lbl_problem_, 10, 374, 860, 20},        {cmd_account_, 10, 406, 110, 28},
                  {cmd_delete_line_, 126, 406, 100, 28},   {cmd_save_, 520, 406, 80, 28},
                  {cmd_delete_, 610, 406, 80, 28},         {cmd_close_, 700, 406, 80, 28},
                  {cmd_help_, 790, 406, 80, 28}});
}

bool nl_recurring_details::Load() {
    frame::setup(*this);
    return true;
}

bool nl_recurring_details::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    frame::Session& s = app();
    // Has to be known before refresh() runs, which uses it for the problem text and for Save.
    view_only_ = !entry::may_post(s);
    std::string title = s.company().app_nl + "  -  Recurring Journal";
    // Gives a new journal its empty first line; for an existing one fill() replaces these rows.
    grd_lines_.clear_rows();
    keep_blank_row();

    // The first parameter is the journal's reference; when it is absent, not text or blank, the
    // window starts a new journal. "C" as the second, in either case, asks for a copy and has no
    // effect without a reference.
    const std::string code = param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : std::string();
    const bool copy = param(2).kind() == Value::Kind::Text && text::upper(text::trim(param(2).text())) == "C";
    if (!code.empty()) {
        auto j = read_recurring_journal(ctx(), code);
        if (!j) {
            s.message_box("Recurring transaction ref. " + code + " could not be found?    ", "Lookup failed",
                          forms::Icon::Stop);
            return false;
        }
        // editing_ is what tells a change from a new journal. A copy leaves it empty, so journal()
        // carries no code and the Delete button stays hidden.
        if (!copy) editing_ = j->code;
        fill(*j, copy);
        title += copy ? "  (copy of ref. " + code + ")" : "  (ref. " + code + ")";
    } else {
        txt_first_.set_value(Value(s.program.date));
    }
    if (view_only_) title += entry::view_only_suffix;
    set_caption(title);
    cmd_delete_.set_visible(!editing_.empty());
    // remove() tests the same conditions again before it deletes.
    cmd_delete_.set_enabled(!view_only_ && s.rights().may_delete(company::Area::nominal_ledger));
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_desc_), static_cast<forms::Control*>(&txt_first_),
                              static_cast<forms::Control*>(&txt_every_), static_cast<forms::Control*>(&txt_postings_),
                              static_cast<forms::Control*>(&txt_last_), static_cast<forms::Control*>(&grd_lines_)})
        c->set_read_only(view_only_);
    // The unit list and the line buttons are disabled rather than made read-only; the buttons
    // change the lines from code, apart from typing in the grid.
    cbo_unit_.set_enabled(!view_only_);
    cmd_account_.set_enabled(!view_only_);
    cmd_delete_line_.set_enabled(!view_only_);
    // Comes after the fields, the lines and view_only_ are set, since it judges the journal from
    // what the window holds at this moment.
    refresh();
    app().set_focus(txt_desc_);
    return true;
}

void nl_recurring_details::Unload() { frame::update_form_data(*this); }

// A copy takes over the description, the schedule and the lines, but not the reference, the next
// date or the number of postings made, which belong to the original's own history.
void nl_recurring_details::fill(const RecurringJournal& j, bool copy) {
    txt_ref_.set_value(Value(copy ? std::string() : text::trim(j.code)));
    txt_desc_.set_value(Value(j.desc));
    txt_first_.set_value(Value(j.first));
    txt_every_.set_value(Value(Decimal(j.every)));
    cbo_unit_.set_list_index(j.weeks ? 1 : 2);
    txt_postings_.set_value(Value(Decimal(j.postings)));
    txt_last_.set_value(Value(j.last));
    // Until the first run the next posting is the first one.
    txt_next_.set_value(Value(copy ? Date() : j.next.blank() ? j.first : j.next));
    txt_posted_.set_value(Value(Decimal(copy ? 0 : j.posted)));
    std::vector<std::vector<Value>> rows;
    for (const RecurringLine& l : j.lines) {
        // A line stores the ncode while the grid shows the accno, so each one is looked up. When
        // the account is missing, the line still appears with its amounts, an empty code and "Not
        // found?".
        auto a = entry::account_by_ncode(ctx(), l.ncode);
        rows.push_back({Value(a ? a->accno : std::string()), Value(a ? text::left(a->desc, 24) : "Not found?"),
                        Value(l.dept), Value(l.notes), entry::amount_value(l.debit), entry::amount_value(l.credit),
                        Value(l.tax_code)});
    }
    // Replaces the rows present, including the blank one, which is why keep_blank_row() follows.
    grd_lines_.set_rows(std::move(rows));
    keep_blank_row();
}

// Reads the window back into a journal. refresh() and save() both go through here, so what is
// checked and what is saved are built by the same rules.
RecurringJournal nl_recurring_details::journal() const {
    RecurringJournal j;
    j.code = editing_;
    j.desc = text::trim(text_of(txt_desc_.value()));
    j.first = date_of(txt_first_.value());
    j.last = date_of(txt_last_.value());
    j.every = whole_of(txt_every_.value());
    j.weeks = cbo_unit_.list_index() == 1;
    j.postings = whole_of(txt_postings_.value());
    const frame::Session& s = app();
    for (int r = 1; r <= grd_lines_.row_count(); ++r) {
        const Decimal d = money_of(grd_lines_.cell(r, Col::col_debit)), c = money_of(grd_lines_.cell(r, Col::col_credit));
        // A row without an amount is left out, which drops the blank last row. A row with just an
        // account or a note is dropped as well and is not saved.
        if (d.is_zero() && c.is_zero()) continue;
        RecurringLine l;
        const std::string accno = text::trim(text_of(grd_lines_.cell(r, Col::col_account)));
        // An unknown account leaves ncode at its default, but the line is still added, so its
        // amounts count in the totals.
        if (auto a = entry::account_by_accno(ctx(), accno)) l.ncode = a->ncode;
        l.dept = text::trim(text_of(grd_lines_.cell(r, Col::col_dept)));
        l.notes = text_of(grd_lines_.cell(r, Col::col_notes));
        l.debit = d;
        l.credit = c;
        // When no tax code can be made of the text, the line gets an empty one.
        l.tax_code = entry::tax_code_of(text_of(grd_lines_.cell(r, Col::col_tax))).value_or("");
        // Worked out last because it depends on both the tax code and the account set above.
        l.txtype = entry::tax_role(s, l.tax_code, l.ncode);
        j.lines.push_back(std::move(l));
    }
    return j;
}

void nl_recurring_details::keep_blank_row() {
    entry::keep_blank_line(grd_lines_, Col::col_account, Col::col_debit, Col::col_credit, blank_line());
}

// When the account is not taken, the rows and the totals stay as they are and false is returned.
bool nl_recurring_details::account_valid(int row) {
    if (!entry::take_line_account(ctx(), grd_lines_, row, {Col::col_account, Col::col_name, Col::col_notes}, ""))
        return false;
    keep_blank_row();
    refresh();
    return true;
}

bool nl_recurring_details::amount_valid(int row, int col) {
    // The opposite column is handed over with the edited one: credit for a debit, debit for a
    // credit.
    entry::take_line_amount(grd_lines_, row, col, col == Col::col_debit ? Col::col_credit : Col::col_debit);
    keep_blank_row();
    refresh();
    return true;
}

// Rebuilds the journal from the window and derives the totals, the marks, the problem text and the
// state of Save from it. It keeps no running sums, so code that changes a line or a field has to
// call it afterwards.
void nl_recurring_details::refresh() {
    const RecurringJournal j = journal();
    Decimal dr, cr;
    for (const RecurringLine& l : j.lines) {
        dr += l.debit;
        cr += l.credit;
    }
    const frame::Session& s = app();
    lbl_debit_total_.set_caption(frame::money_text(s, dr));
    lbl_credit_total_.set_caption(frame::money_text(s, cr));
    // Debits less credits: 100 against 80 gives 20, and the figure turns negative when the credits
    // are larger. It is red unless the two are equal.
    lbl_difference_total_.set_caption(frame::money_text(s, dr - cr));
    lbl_difference_total_.set_fore_colour(dr == cr ? std::nullopt : std::optional<forms::Colour>(forms::rgb(255, 0, 0)));

    mark(txt_desc_, j.desc.empty());
    mark(txt_first_, j.first.blank());
    mark(txt_every_, j.every < 1);
    // The journal must end in exactly one way. 12 postings and no last date is fine; 0 postings
    // and no date marks both fields, and so do 12 postings with a date. A negative number with a
    // date marks the number alone.
    const bool no_end = j.postings <= 0 && j.last.blank(), both = j.postings > 0 && !j.last.blank();
    mark(txt_postings_, no_end || both || j.postings < 0);
    // A last date before the first is wrong too, but this is tested just when both dates are
    // given.
    mark(txt_last_, no_end || both || (!j.last.blank() && !j.first.blank() && j.last < j.first));

    // An empty reason means the journal may be saved. In view only mode the check is skipped, so
    // no problem is shown, and Save stays off through the second condition.
    const std::string why = view_only_ ? std::string() : may_save_recurring_journal(ctx(), j).reason();
    lbl_problem_.set_caption(why);
    cmd_save_.set_enabled(!view_only_ && why.empty());
}

void nl_recurring_details::pick_account() { entry::pick_line_account(app(), grd_lines_, Col::col_account); }

void nl_recurring_details::delete_line() {
    // 0 means no line was removed, so the blank row and the totals need no update.
    if (entry::delete_current_line(grd_lines_) == 0) return;
    keep_blank_row();
    refresh();
}

void nl_recurring_details::save() {
    if (view_only_) return;
    // The window is read afresh, and the save can still be refused although the button was
    // enabled. The window then stays open with the entries kept, and refresh() shows the current
    // state.
    const frame::Result<std::string> r = save_recurring_journal(ctx(), journal());
    if (!r) {
        app().message_box(r.reason() + "    ", "Journal not saved", forms::Icon::Exclamation);
        refresh();
        return;
    }
    // Keeps the text the save returned, before the window is released.
    last_saved_ = *r;
    Release();
}

void nl_recurring_details::remove() {
    frame::Session& s = app();
    // A new journal or a copy has nothing stored to delete, so an empty editing_ ends here.
    if (editing_.empty() || view_only_ || !s.rights().may_delete(company::Area::nominal_ledger)) return;
    // An answer other than Yes leaves the journal and the window as they are.
    if (s.message_box("Delete recurring transaction ref. " + text::trim(editing_) +
                          "?  What was posted from it stays posted.    ",
                      "Delete", forms::Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    // Deletes by the stored code, not by what the fields show, so unsaved changes play no part.
    // When it is refused, the window stays open.
    const frame::Result<bool> r = delete_recurring_journal(ctx(), editing_);
    if (!r) {
        s.message_box(r.reason() + "    ", "Journal not deleted", forms::Icon::Exclamation);
        return;
    }
    Release();
}

}  // namespace acc::nominal
