// The option windows of the audit trail, the account activity, the chart of accounts,
// the unreconciled cash and bank legs and the edited legs.
#include "nominal/windows/nl_report_audit.h"

#include <optional>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "nominal/nl_proc.h"
#include "nominal/reports/nl_report_keys.h"
#include "nominal/reports/nl_trading.h"
#include "nominal/windows/nl_audit_print.h"
#include "nominal/windows/nl_trading_print.h"
#include "platform/db/session.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

// A control that holds no text value gives an empty string, so callers can trim and compare
// without testing the kind first.
std::string typed(const forms::Control& c) {
    return c.value().kind() == Value::Kind::Text ? text::trim(c.value().text()) : std::string();
}
// A value of another kind becomes a default Date, the same value Init gives the posting date boxes
// when they start empty.
Date date_of(const forms::Control& c) { return c.value().kind() == Value::Kind::Date ? c.value().date() : Date(); }
// Puts a typed code into the form the lookups and the report selections use: "ab12" becomes "AB12"
// and four spaces. An empty box gives eight spaces, not an empty string, so callers trim the
// result before testing for blank.
std::string code8(const forms::Control& c) { return text::pad_right(text::upper(typed(c)), 8); }

// The remembered option at a 1-based position of user_prefs ("" when the string is shorter).
char pref(const frame::Session& s, size_t pos) { return s.user.prefs.size() >= pos ? s.user.prefs[pos - 1] : ' '; }
// The string is lengthened with spaces before the write, so the index is in range: with "YN" and
// position 5 it grows to five characters and the fifth is replaced. The gap reads back through
// pref as ' ', the same as a position that was not stored yet. Positions start at 1, because 0
// would wrap round in pos - 1.
void set_pref(frame::Session& s, size_t pos, char v) {
    if (s.user.prefs.size() < pos) s.user.prefs.resize(pos, ' ');
    s.user.prefs[pos - 1] = v;
}

// A code's name in its table: a department's description, a customer's or supplier's
// name; nothing when the code is not on file.
std::optional<std::string> code_name(db::DataSession& data, const char* table, const db::IndexOrder& order,
                                     const std::string& key, std::string_view field) {
    // A table that is absent counts as the code not being on file, and it is tested first so that
    // open is not tried on it.
    if (!frame::has_table(data, table)) return std::nullopt;
    // A table that is already open is used through its existing cursor and left open at the end;
    // one opened here is closed again. The order and the position of an existing cursor are
    // changed by the lookup, so callers should not count on them afterwards.
    const bool was_open = data.is_open(table);
    db::Cursor& c = was_open ? data.get(table) : data.open(table);
    c.set_order(order);
    std::optional<std::string> name;
    // The match is exact, so the key must come padded and with any type prefix. A row with an
    // empty field gives an empty string, which callers can tell from the nullopt of a missing row.
    if (c.seek_exact(key)) name = text::trim(c.text(field));
    if (!was_open) data.close(table);
    return name;
}

// A date picker button: the date chosen goes into the box and the focus moves on.
void date_picker(frame::Window& w, forms::Button& b, forms::TextBox& box, forms::Control& next) {
    // The handler keeps references to the window, the box and the next control, so all three must
    // live as long as the button. Callers pass controls of the same window.
    b.on_click = [&w, &box, &next] {
        const Value got = w.app().call("find_date");
        // Without a real date from the picker, both the box and the focus stay as they were.
        if (got.kind() != Value::Kind::Date || got.date().blank()) return;
        box.set_value(got);
        w.app().set_focus(next);
    };
}

void refuse_dates(frame::Session& s) { s.message_box(first_date_after_last_text, "Invalid input", forms::Icon::Exclamation); }

}  // namespace

// ============================================================ audit trail and activity

audit_options_window::audit_options_window(const char* name, bool activity)
    : Window(name),
      activity_(activity),
      Label20_(add<forms::Label>("Label20", "Select Journal Range:")),
      lbl_range_(add<forms::Label>("lbl_range", "Account code range")),
      Text5_(add<forms::TextBox>("Text5")),
      cmd_find_account1_(add<forms::Button>("cmd_find_account1", "F")),
      lbl_to_(add<forms::Label>("lbl_to", "to")),
      Text6_(add<forms::TextBox>("Text6")),
      cmd_find_account2_(add<forms::Button>("cmd_find_account2", "F")),
      Label9_(add<forms::Label>("Label9", "A/c code")),
      Label10_(add<forms::Label>("Label10")),
      Label12_(add<forms::Label>("Label12")),
      Text1_((add<forms::Label>("lbl_tdate", "Journal dates: From"), add<forms::TextBox>("Text1", Value(Date())))),
      cmd_find_tdate1_(add<forms::Button>("cmd_find_tdate1", "F")),
      Text2_((add<forms::Label>("lbl_tdate_to", "to"), add<forms::TextBox>("Text2", Value(Date())))),
      cmd_find_tdate2_(add<forms::Button>("cmd_find_tdate2", "F")),
      Text3_((add<forms::Label>("lbl_pdate", "Posting date: From"), add<forms::TextBox>("Text3", Value(Date())))),
      cmd_find_pdate1_(add<forms::Button>("cmd_find_pdate1", "F")),
      Text4_((add<forms::Label>("lbl_pdate_to", "to"), add<forms::TextBox>("Text4", Value(Date())))),
      cmd_find_pdate2_(add<forms::Button>("cmd_find_pdate2", "F")),
      Text8_((add<forms::Label>("lbl_ref", "Journal reference"), add<forms::TextBox>("Text8"))),
      Text9_((add<forms::Label>("lbl_ref_to", "to"), add<forms::TextBox>("Text9"))),
      Label21_(add<forms::Label>("Label21", "Select Journal Filters:")),
      dept_{(add<forms::Label>("lbl_dept", "Department"), add<forms::TextBox>("Text7")),
            add<forms::Button>("cmd_find_dept", "F"), add<forms::Label>("Label13"),
            "(leave empty for ALL departments)", "Department code not found?"},
      Check11_(activity ? nullptr : &add<forms::CheckBox>("Check11", "Only print journals with no department code")),
      cust_{(add<forms::Label>("lbl_cust", "Customer"), add<forms::TextBox>("Text10")),
            add<forms::Button>("cmd_find_customer", "F"), add<forms::Label>("Label16"),
            "(leave empty for ALL customers)", "Customer code not found?"},
      supp_{(add<forms::Label>("lbl_supp", "Supplier"), add<forms::TextBox>("Text11")),
            add<forms::Button>("cmd_find_supplier", "F"), add<forms::Label>("Label18"),
            "(leave empty for ALL suppliers)", "Supplier code not found?"},
      Label3_(add<forms::Label>("Label3", "Include journals posted by:")),
      cmd_untick_(([this] {
          // This lambda runs inside the initialiser of cmd_untick_, so sources_ must be declared
          // before that button in the class, or it would be filled before it is constructed. The
          // order of the boxes matters: Init gives them their codes by position and renames the
          // fourth, fifth and sixth after the company's ledgers.
          const std::pair<const char*, const char*> boxes[] = {
              {"Check1", "Manually Posted"}, {"Check2", "Recurring/Standing"}, {"Check3", "Asset Register"},
              {"Check4", "Sales Ledger"},    {"Check5", "Purchase Ledger"},    {"Check6", "Stock Control"},
              {"Check7", "Point of Sale"},   {"Check12", "Payroll"},           {"Check13", "PayPal Import"},
              {"Check14", "General Import"}};
          // The codes start empty because they depend on the company; Init fills them in.
          for (const auto& [n, caption] : boxes) sources_.push_back({add<forms::CheckBox>(n, caption), ""});
      }(), add<forms::Button>("cmd_untick", "    Untick All    "))),
      Check8_(add<forms::CheckBox>("Check8", "Include DELETED journals")),
      Check9_(activity ? nullptr : &add<forms::CheckBox>("Check9", "Print any transaction notes")),
      Check10_(activity ? nullptr : &add<forms::CheckBox>("Check10", "Print Credit figures as nagative")),
      Optiongroup1_(add<forms::OptionGroup>(
          "Optiongroup1", std::vector<std::string>{"90 Column Report", "134 Column Report",
                                                   activity ? "145 Column Report" : "162 Column Report"})),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      Label4_(add<forms::Label>("Label4", "Processing.....")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    // Eight characters is the width that code8 pads to, so a code of full length is looked up
    // exactly as entered.
    for (forms::TextBox* t : {&Text5_, &Text6_, &dept_.box, &cust_.box, &supp_.box}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    // The journal references are read with typed, not code8, so they reach the selection trimmed
    // and without padding.
    for (forms::TextBox* t : {&Text8_, &Text9_}) {
        t->set_input_mask("99999999");
        t->set_max_length(8);
    }
    // The busy label shows only while run_report works. The other three belong to the single
    // account form of the audit trail, and nl_report_audit_trail::Init shows them when an account
    // is passed in.
    Label4_.set_visible(false);
    Label9_.set_visible(false);
    Label10_.set_visible(false);
    Label12_.set_visible(false);

    // Unlike code_picker below, this does no lookup of its own: an account code is taken as picked
    // or typed and does not affect whether the report is offered.
    auto account_picker = [this](forms::Button& b, forms::TextBox& box, forms::Control& next) {
        b.on_click = [this, &box, &next] {
            const Value got = app().call("find_nominal");
            // A picker closed without a choice must not wipe a code already in the box.
            if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
            box.set_value(Value(text::trim(got.text())));
            app().set_focus(next);
        };
    };
    // The last argument of each call is where the focus goes after a pick. Together they lead from
    // the first account to the second, through the four dates and on to the department; the code
    // pickers below continue to the customer, the supplier and the report button.
    account_picker(cmd_find_account1_, Text5_, Text6_);
    account_picker(cmd_find_account2_, Text6_, Text1_);
    date_picker(*this, cmd_find_tdate1_, Text1_, Text2_);
    date_picker(*this, cmd_find_tdate2_, Text2_, Text3_);
    date_picker(*this, cmd_find_pdate1_, Text3_, Text4_);
    date_picker(*this, cmd_find_pdate2_, Text4_, dept_.box);
    auto code_picker = [this](CodeBox& c, const char* window, forms::Control& next) {
        // The comma expression returns true whatever validate found. A wrong code is therefore
        // dealt with by the colour, the hint and the disabled report, not by the result of this
        // handler.
        c.box.on_valid = [this, &c] { return validate(c), true; };
        c.find.on_click = [this, &c, window, &next] {
            const Value got = app().call(window);
            if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
            c.box.set_value(Value(text::trim(got.text())));
            // Validated here directly, so that the hint and c.ok already belong to the picked code
            // when the focus moves on.
            validate(c);
            app().set_focus(next);
        };
        // While the pointer is over this button, validate marks a wrong code but shows no message
        // box, so a user on the way to the picker is not stopped by a message about the code they
        // are about to replace.
        c.find.on_mouse_enter = [this] { over_button = true; };
        c.find.on_mouse_leave = [this] { over_button = false; };
    };
    code_picker(dept_, "find_department", cust_.box);
    code_picker(cust_, "find_customer", supp_.box);
    code_picker(supp_, "find_supplier", cmd_report_.button());
    // The audit trail's department, customer and supplier boxes offer the codes found in
    // them before.
    if (!activity_)
        for (auto [c, kind] : {std::pair{&dept_, 13}, std::pair{&cust_, 2}, std::pair{&supp_, 3}})
            frame::remember_entries(*this, c->box, kind, {}, [c = c] { return c->ok; });
    // Help and Close set the same flag, so a wrong code does not raise a message when the user is
    // leaving or asking for help.
    for (forms::Button* b : {&cmd_help_, &cmd_close_}) {
        b->on_mouse_enter = [this] { over_button = true; };
        b->on_mouse_leave = [this] { over_button = false; };
    }
    // Check9_, Check10_ and Check11_ are null in the account activity window, because the
    // constructor makes them only for the audit trail. Shared code has to test them before use.
    if (Check11_) Check11_->on_interactive_change = [this] { set_no_department(Check11_->checked()); };
    // Stored as soon as the user changes it, at position 29, where Init reads it back; anything
    // other than 'Y' there means unticked.
    if (Check10_)
        Check10_->on_interactive_change = [this] { set_pref(app(), 29, Check10_->checked() ? 'Y' : 'N'); };
    // Only the audit trail remembers the report format. The activity window leaves position 30
    // alone and starts at the first format each time.
    if (!activity_)
        Optiongroup1_.on_interactive_change = [this] {
            // Two values are stored: the first format gives '1', and the second and third both
            // give '2', which Init turns back into the second.
            set_pref(app(), 30, Optiongroup1_.value().to_display() == "1" ? '1' : '2');
        };
    cmd_untick_.on_click = [this] {
        for (Source& src : sources_) src.box.set_value(Value(false));
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool audit_options_window::Load() {
    frame::setup(*this);
    return true;
}

// Fills in what depends on the company, the user or the working date, which the constructor cannot
// settle. It also blanks the account boxes, so nl_report_audit_trail::Init must call it before it
// puts its own account in them.
bool audit_options_window::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const auto& co = app().company();
    set_caption(co.app_nl + "  -  " + (activity_ ? "Report  -  Account Activity" : "Report  -  Audit Trail"));
    // The ledgers post under the company's own codes: "SL ", "PL " and "STK" where they
    // are called the Sales and Purchase Ledger, "AR ", "AP " and "INV" elsewhere.
    const std::string sl = nl_sales_source(co), pl = nl_purchase_source(co);
    // The stock code follows the sales ledger's code alone: "SL " gives "STK" and anything else
    // gives "INV".
    const std::string sc = sl == "SL " ? "STK" : "INV";
    // Each entry belongs to the check box at the same position in sources_, so the two lists must
    // be changed together. The loop below runs over sources_ and would read past this array if a
    // box were added without a code. The trailing spaces are part of the entries, because
    // source_codes joins them with nothing in between.
    const std::string codes[] = {"JN JNS", "RJ SJ ", "ASR ", sl + " ", pl + " ", sc + " ", "POS WS ", "PR ", "JNP", "IMP"};
    for (size_t i = 0; i < sources_.size(); ++i) {
        sources_[i].codes = codes[i];
        // With every box ticked, an untouched window asks for "ALL" sources.
        sources_[i].box.set_value(Value(true));
    }
    // The ledgers' boxes carry the ledgers' names.
    sources_[3].box.set_caption(co.app_sl);
    sources_[4].box.set_caption(co.app_pl);
    sources_[5].box.set_caption(co.app_sc);
    for (forms::TextBox* t : {&Text5_, &Text6_, &Text8_, &Text9_, &dept_.box, &cust_.box, &supp_.box})
        t->set_value(Value(std::string(8, ' ')));
    // No code is entered yet, so the blank hint is shown without a lookup.
    for (CodeBox* c : {&dept_, &cust_, &supp_}) c->hint.set_caption(c->blank_hint);
    Check8_.set_value(Value(false));
    if (Check9_) Check9_->set_value(Value(false));
    if (Check11_) Check11_->set_value(Value(false));
    if (Check10_) Check10_->set_value(Value(pref(app(), 29) == 'Y'));
    // The activity window gets 1 whatever the preference says; the audit trail gets 2 for a stored
    // '2' and 1 for anything else, including a position not stored yet.
    Optiongroup1_.set_value(Value(int64_t{!activity_ && pref(app(), 30) == '2' ? 2 : 1}));

    // The current account period, else the whole month before the working date.
    Date from, to;
    {
        db::DataSession& data = session();
        // The table is closed below only if it was opened here, so another user of the same
        // session keeps its open cursor.
        const bool was_open = data.is_open("nl_pd");
        db::Cursor& pd = was_open ? data.get("nl_pd") : data.open("nl_pd");
        pd.set_order(data::nl_pd::by_year_period);
        // The key is the year followed by the period, in the order of the index chosen above, and
        // both parts must match exactly.
        if (pd.seek_exact(year_key(co.app_year) + period_key(co.app_period))) {
            from = pd.date(data::nl_pd::pd_sdate);
            to = pd.date(data::nl_pd::pd_edate);
        } else {
            // With a working date of 15 March 2024 this steps back to February and gives 1 to 29
            // February.
            const Date before = frame::sub_month(app().program.date, 1);
            from = frame::start_month(before);
            to = frame::end_month(before);
        }
        if (!was_open) data.close("nl_pd");
    }
    Text1_.set_value(Value(from));
    Text2_.set_value(Value(to));
    // Posting dates start empty, so at first only the journal dates above carry a range.
    Text3_.set_value(Value(Date()));
    Text4_.set_value(Value(Date()));
    cmd_report_.Init();
    return true;
}

void audit_options_window::Unload() { frame::update_form_data(*this); }

// Looks up the code in one of the three boxes and sets its colour, its hint and c.ok. The good
// state is set first, so a corrected or emptied box loses its earlier marking, and each path ends
// in check_ok, which keeps the report button in step.
void audit_options_window::validate(CodeBox& c) {
    c.ok = true;
    c.box.set_back_colour(frame::normal_colour);
    const std::string code = code8(c.box);
    if (text::trim(code).empty()) {
        c.hint.set_caption(c.blank_hint);
        c.hint.set_font_bold(false);
    } else {
        c.hint.set_font_bold(true);
        std::optional<std::string> name;
        // The box is recognised by its address, so c must be one of the three members and not a
        // copy; any other would be looked up as a supplier. Departments share their table with
        // other kinds of code and need the prefix: "sales" is sought as "DSALES" and three spaces.
        if (&c == &dept_)
            name = code_name(session(), "ac_cd", data::ac_cd::by_type_code, "D" + code, data::ac_cd::cd_desc);
        else if (&c == &cust_)
            name = code_name(session(), "sl_ac", data::sl_ac::by_number, code, data::pl_ac::ac_name);
        else
            name = code_name(session(), "pl_ac", data::pl_ac::by_number, code, data::pl_ac::ac_name);
        if (name) {
            c.hint.set_caption(*name);
        } else {
            // The box stays marked and the report disabled even when the message below is held
            // back, so a wrong code cannot reach run_report unnoticed.
            c.ok = false;
            c.box.set_back_colour(frame::mandatory_colour);
            c.hint.set_caption("Not found?");
            if (!over_button)
                app().message_box(std::string(c.not_found) + "     ", "Invalid input", forms::Icon::Exclamation);
        }
    }
    check_ok();
}

// An empty box counts as good, since it means no filter; one unknown code is enough to withhold
// the report.
void audit_options_window::check_ok() { cmd_report_.enable(dept_.ok && cust_.ok && supp_.ok); }

// Joins the codes of the ticked boxes in box order. All ticked gives "ALL" instead of the list,
// the first and last alone give "JN JNSIMP", and none ticked gives an empty string, which is
// distinct from "ALL".
std::string audit_options_window::source_codes() const {
    bool all = true;
    std::string codes;
    for (const Source& src : sources_) {
        if (src.box.checked()) codes += src.codes;
        else all = false;
    }
    return all ? std::string("ALL") : codes;
}

void audit_options_window::set_no_department(bool on) {
    if (on) {
        // A department and the tick for journals without one exclude each other, so the box is
        // emptied. Its ok flag and colour are reset too, or an earlier wrong code would keep the
        // report disabled while the box can no longer be corrected. The hint goes because an empty
        // box no longer means all departments.
        dept_.box.set_value(Value(std::string(8, ' ')));
        dept_.hint.set_caption("");
        dept_.ok = true;
        dept_.box.set_back_colour(frame::normal_colour);
        check_ok();
    }
    dept_.box.set_read_only(on);
    dept_.find.set_enabled(!on);
}

// Collects the inputs into one AuditSelection and hands it to run_with, which each derived window
// supplies. The report and Close buttons are disabled first, so that a second run or a release of
// the window cannot be started from them meanwhile.
void audit_options_window::run_report() {
    cmd_report_.enable(false);
    cmd_close_.set_enabled(false);
    Label4_.set_visible(true);
    AuditSelection sel;
    sel.accno1 = code8(Text5_);
    sel.accno2 = code8(Text6_);
    sel.ntran1 = typed(Text8_);
    sel.ntran2 = typed(Text9_);
    sel.sdate = date_of(Text1_);
    sel.edate = date_of(Text2_);
    sel.pdate1 = date_of(Text3_);
    sel.pdate2 = date_of(Text4_);
    sel.source = source_codes();
    sel.dept = code8(dept_.box);
    // A blank department has two meanings. With Check11_ unticked or absent, all_depts is true and
    // there is no department filter; with it ticked, all_depts is false while dept is blank, which
    // selects the journals that have no department. A typed code also makes all_depts false.
    sel.all_depts = text::trim(sel.dept).empty() && !(Check11_ && Check11_->checked());
    sel.cust = code8(cust_.box);
    sel.supp = code8(supp_.box);
    sel.include_deleted = Check8_.checked();
    sel.notes = Check9_ && Check9_->checked();
    const Value option = Optiongroup1_.value();
    // Falls back to the first format when the option group holds no integer.
    const int format = option.kind() == Value::Kind::Integer ? static_cast<int>(option.integer()) : 1;
    try {
        run_with(sel, format);
    } catch (...) {
        // The window has to be usable again before the exception travels on; otherwise Close would
        // stay disabled and the busy label visible.
        cmd_report_.enable(true);
        cmd_close_.set_enabled(true);
        Label4_.set_visible(false);
        throw;
    }
    cmd_report_.enable(true);
    cmd_close_.set_enabled(true);
    Label4_.set_visible(false);
}

nl_report_audit_trail::nl_report_audit_trail() : audit_options_window("nl_report_audit_trail", false) {}

bool nl_report_audit_trail::Init() {
    // Must come first, because the base Init blanks the account boxes and sets the ordinary
    // caption and defaults.
    audit_options_window::Init();
    // Opened for one account: its code and description in place of the range.
    const auto& p = params();
    if (!p.empty() && p[0].kind() == Value::Kind::Text) {
        const std::string accno = text::pad_right(text::upper(text::trim(p[0].text())), 8);
        // Both ends of the range get the same account. The boxes are hidden below but keep their
        // values, and run_report reads them as usual, so it needs no separate path for one
        // account.
        Text5_.set_value(Value(accno));
        Text6_.set_value(Value(accno));
        for (forms::Control* c : {static_cast<forms::Control*>(&lbl_range_), static_cast<forms::Control*>(&lbl_to_),
                                  static_cast<forms::Control*>(&Text5_), static_cast<forms::Control*>(&Text6_),
                                  static_cast<forms::Control*>(&cmd_find_account1_),
                                  static_cast<forms::Control*>(&cmd_find_account2_)})
            c->set_visible(false);
        Label9_.set_visible(true);
        Label10_.set_caption(text::trim(accno));
        Label10_.set_visible(true);
        // The description is an optional second argument; without it the label is empty.
        Label12_.set_caption(p.size() > 1 && p[1].kind() == Value::Kind::Text ? text::trim(p[1].text()) : std::string());
        Label12_.set_visible(true);
    }
    return true;
}

void nl_report_audit_trail::run_with(const AuditSelection& sel, int format) {
    // Check10_ needs no null test here, because this class passes false for activity and so the
    // box exists.
    nl_audit_trail(ctx(), sel, format, Check10_->checked());
}

nl_report_account_activity::nl_report_account_activity()
    : audit_options_window("nl_report_account_activity", true) {}

void nl_report_account_activity::run_with(const AuditSelection& sel, int format) {
    nl_account_activity(ctx(), sel, format);
}

// ============================================================ chart of accounts

nl_report_accounts_list::nl_report_accounts_list()
    : Window("nl_report_accounts_list"),
      lbl_note_(add<forms::Label>("lbl_note", "Every account, archived ones included, in code order.")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool nl_report_accounts_list::Load() {
    frame::setup(*this);
    return true;
}

bool nl_report_accounts_list::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_nl + "  -  List of Accounts");
    cmd_report_.Init();
    return true;
}

void nl_report_accounts_list::Unload() { frame::update_form_data(*this); }

// This report has no inputs, so there is nothing to check or collect before it runs.
void nl_report_accounts_list::run_report() { nl_accounts_list(ctx()); }

// ============================================================ two dates

dated_report_window::dated_report_window(const char* name, const char* caption, bool with_account)
    : Window(name),
      caption_(caption),
      txt_account_(with_account
                       ? &(add<forms::Label>("lbl_account", "Cash/bank account"), add<forms::TextBox>("txt_account"))
                       : nullptr),
      cmd_find_account_(with_account ? &add<forms::Button>("cmd_find_account", "F") : nullptr),
      lbl_account_(with_account ? &add<forms::Label>("lbl_account_name", "(leave empty for ALL cash/bank accounts)")
                                : nullptr),
      txt_date1_((add<forms::Label>("lbl_date1", "From"), add<forms::TextBox>("txt_date1", Value(Date())))),
      cmd_find_date1_(add<forms::Button>("cmd_find_date1", "F")),
      txt_date2_((add<forms::Label>("lbl_date2", "To"), add<forms::TextBox>("txt_date2", Value(Date())))),
      cmd_find_date2_(add<forms::Button>("cmd_find_date2", "F")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    // The focus goes from the first date to the second and then to the report button. The account
    // controls are null unless with_account was true, so this shared code leaves them to the
    // derived window that asks for them.
    date_picker(*this, cmd_find_date1_, txt_date1_, txt_date2_);
    date_picker(*this, cmd_find_date2_, txt_date2_, cmd_report_.button());
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool dated_report_window::Load() {
    frame::setup(*this);
    return true;
}

bool dated_report_window::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_nl + "  -  " + caption_);
    // The derived window supplies the dates. This is done in Init because a virtual call from the
    // base constructor would not reach the derived class.
    const auto [from, to] = default_dates();
    txt_date1_.set_value(Value(from));
    txt_date2_.set_value(Value(to));
    cmd_report_.Init();
    return true;
}

void dated_report_window::Unload() { frame::update_form_data(*this); }

void dated_report_window::run_report() {
    const Date from = date_of(txt_date1_), to = date_of(txt_date2_);
    // The order is checked only when both dates are given, so either may be left blank; equal
    // dates pass and select a single day. On a refusal the focus returns to the first date and
    // nothing runs.
    if (!from.blank() && !to.blank() && from > to) {
        refuse_dates(app());
        app().set_focus(txt_date1_);
        return;
    }
    run_dated(from, to);
}

nl_report_unreconciled_transactions::nl_report_unreconciled_transactions()
    : dated_report_window("nl_report_unreconciled_transactions", "Unreconciled Cash/Bank Transactions", true) {
    // The account controls exist here because the constructor passed true for with_account.
    txt_account_->set_format("!");
    txt_account_->set_max_length(8);
    // Any account the picker returns is accepted at this point; run_dated checks that it is a cash
    // or bank account.
    cmd_find_account_->on_click = [this] {
        const Value got = app().call("find_nominal");
        if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
        txt_account_->set_value(Value(text::trim(got.text())));
        app().set_focus(txt_date1_);
    };
}

std::pair<Date, Date> nl_report_unreconciled_transactions::default_dates() const {
    return {app().company().app_fys, app().program.date};
}

bool nl_report_unreconciled_transactions::run_dated(Date from, Date to) {
    const std::string code = code8(*txt_account_);
    // A blank account skips the check and is passed on as eight spaces, which stands for all cash
    // and bank accounts.
    if (!text::trim(code).empty()) {
        // code_name serves here to read the ac_cash flag instead of a name. A missing account
        // gives nullopt and an ordinary account a value other than "Y"; both are refused with the
        // same message, and the focus goes back to the box.
        const auto cash = code_name(session(), "nl_ac", data::nl_ac::by_number, code, data::nl_ac::ac_cash);
        if (!cash || *cash != "Y") {
            app().message_box(cash_account_not_found_text, "Invalid input", forms::Icon::Exclamation);
            app().set_focus(*txt_account_);
            return false;
        }
    }
    nl_unreconciled_transactions(ctx(), code, from, to);
    return true;
}

setup_edited_transactions::setup_edited_transactions()
    : dated_report_window("setup_edited_transactions", "List Edited Transactions"),
      opt_ledger_((add<forms::Label>("lbl_ledger", "Ledger"),
                   add<forms::OptionGroup>("opt_ledger", std::vector<std::string>{"Nominal", "Sales", "Purchase"}))),
      chk_postings_(add<forms::CheckBox>("chk_postings", "List the postings of each transaction")) {
    opt_ledger_.on_interactive_change = [this] { ledger_chosen(); };
}

bool setup_edited_transactions::Init() {
    const frame::CompanyContext& co = app().company();
    // The constructor's captions are placeholders until the company is known; these are its own
    // names for the ledgers, in the order that ledger() numbers them.
    opt_ledger_.set_options({co.app_nl, co.app_sl, co.app_pl});
    opt_ledger_.set_value(Value(int64_t{1}));
    chk_postings_.set_value(Value(true));
    // Called directly so that the postings box matches the ledger just set: it starts ticked but
    // disabled, because the nominal ledger is chosen.
    ledger_chosen();
    return dated_report_window::Init();
}

// The postings are listed under each sales or purchase transaction; the nominal report lists legs.
void setup_edited_transactions::ledger_chosen() { chk_postings_.set_enabled(ledger() != 1); }

// 1 nominal, 2 sales, 3 purchase; none chosen counts as the first.
int setup_edited_transactions::ledger() const {
    const Value v = opt_ledger_.value();
    const int64_t n = v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Number ? v.integer() : 1;
    // Keeps the result within 1 to 3. run_dated treats whatever is neither 1 nor 2 as the purchase
    // ledger, so a stray value must become 1 here.
    return n >= 1 && n <= 3 ? static_cast<int>(n) : 1;
}

std::pair<Date, Date> setup_edited_transactions::default_dates() const {
    return {app().company().app_fys, app().company().app_fye};
}

bool setup_edited_transactions::run_dated(Date from, Date to) {
    const int ledger = this->ledger();
    // The nominal report runs from here, while the other two ledgers have their own windows,
    // opened by name. Their arguments go by position: first date, last date, then whether to list
    // the postings.
    if (ledger == 1) nl_edited_transactions(ctx(), from, to);
    else
        app().open(ledger == 2 ? "sl_edited_transactions" : "pl_edited_transactions",
                   {Value(from), Value(to), Value(chk_postings_.checked())});
    return true;
}

// ============================================================ trading report

nl_report_trading::nl_report_trading()
    : Window("nl_report_trading"),
      txt_year_((add<forms::Label>("lbl_year", "Account year"), add<forms::TextBox>("txt_year", Value(int64_t{0})))),
      cbo_width_((add<forms::Label>("lbl_width", "Report width"), add<forms::ComboBox>("cbo_width"))),
      cbo_decimals_((add<forms::Label>("lbl_decimals", "Decimal places"), add<forms::ComboBox>("cbo_decimals"))),
      cbo_zero_((add<forms::Label>("lbl_zero", "Include accounts with zero balances"), add<forms::ComboBox>("cbo_zero"))),
      lbl_note_(add<forms::Label>("lbl_note", "This report will only provide useful information if you use the facility "
                                              "for entering costs against sales invoices and credits.")),
      lbl_busy_(add<forms::Label>("lbl_busy", "Processing.....")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    txt_year_.set_format("9999");
    txt_year_.set_input_mask("9999");
    // The order of the items carries meaning, because the code works with their 1-based positions:
    // 1 is "Normal", "Zero places" and "No", and 2 is "Wide", "Two places" and "Yes". Reordering
    // them would also change what stored preferences mean.
    for (const char* e : {"Normal", "Wide"}) cbo_width_.add_item(e);
    for (const char* e : {"Zero places", "Two places"}) cbo_decimals_.add_item(e);
    for (const char* e : {"No", "Yes"}) cbo_zero_.add_item(e);
    lbl_busy_.set_visible(false);
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] {
        // The three choices are stored when this button is clicked, not as they change. A list
        // position becomes its digit, so position 2 is stored as '2'.
        set_pref(app(), 35, static_cast<char>('0' + cbo_zero_.list_index()));
        set_pref(app(), 36, static_cast<char>('0' + cbo_width_.list_index()));
        set_pref(app(), 37, static_cast<char>('0' + cbo_decimals_.list_index()));
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool nl_report_trading::Load() {
    frame::setup(*this);
    return true;
}

bool nl_report_trading::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_nl + "  -  Trading Report");
    // A company year that does not start with a number becomes 0, which run_report refuses as no
    // year.
    txt_year_.set_value(Value(int64_t{std::atoi(app().company().app_year.c_str())}));
    auto chosen = [this](forms::ComboBox& list, size_t pos) {
        const char p = pref(app(), pos);
        // Anything but '2' selects the first item, so a preference not stored yet, read as a
        // space, gives "No", "Normal" and "Zero places".
        list.set_list_index(p == '2' ? 2 : 1);
    };
    chosen(cbo_zero_, 35);
    chosen(cbo_width_, 36);
    chosen(cbo_decimals_, 37);
    cmd_report_.Init();
    return true;
}

void nl_report_trading::Unload() { frame::update_form_data(*this); }

// Switches the whole window between busy and idle, so that run_report has one call to make before
// the report and one on each way out.
void nl_report_trading::set_running(bool on) {
    cmd_close_.set_enabled(!on);
    cmd_report_.enable(!on);
    lbl_busy_.set_visible(on);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&txt_year_, &cbo_width_, &cbo_decimals_, &cbo_zero_})
        c->set_read_only(on);
}

void nl_report_trading::run_report() {
    const Value v = txt_year_.value();
    // The box starts with an integer but may hold text, so both are accepted; text without a
    // leading number, like any other kind of value, gives 0 and is refused below.
    const int year = v.kind() == Value::Kind::Integer ? static_cast<int>(v.integer())
                     : v.kind() == Value::Kind::Text  ? std::atoi(v.text().c_str())
                                                      : 0;
    if (year == 0) {
        app().message_box(no_year_text, "Input required", forms::Icon::Exclamation);
        app().set_focus(txt_year_);
        return;
    }
    set_running(true);
    try {
        // The zero balance choice is passed as a flag, true for position 2, and the width as its
        // list position. The decimals choice is turned into the number of places: position 1 gives
        // 0 and anything else gives 2.
        nl_trading_report(ctx(), year, cbo_zero_.list_index() == 2, cbo_width_.list_index(),
                          cbo_decimals_.list_index() == 1 ? 0 : 2);
    } catch (...) {
        // Idle state is restored before the exception is passed on, or Close and the inputs would
        // stay locked.
        set_running(false);
        throw;
    }
    set_running(false);
}

// Each name equals the one the class passes to its Window constructor, so the two must be changed
// together. The shared bases audit_options_window and dated_report_window are not registered, as
// only their derived windows are opened.
void register_audit_report_windows(forms::Registry& r) {
    r.register_form_class<nl_report_trading>("nl_report_trading");
    r.register_form_class<nl_report_audit_trail>("nl_report_audit_trail");
    r.register_form_class<nl_report_account_activity>("nl_report_account_activity");
    r.register_form_class<nl_report_accounts_list>("nl_report_accounts_list");
    r.register_form_class<nl_report_unreconciled_transactions>("nl_report_unreconciled_transactions");
    r.register_form_class<setup_edited_transactions>("setup_edited_transactions");
}

}  // namespace acc::nominal
