// The single-entry repair window.
#include "nominal/windows/setup_nl_single_entry.h"

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/procs/dates.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_windows.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// Indexed with dow() - 1 in check_date, so the order must stay Sunday first: a dow() of 1 gives
// "Sunday" and 7 gives "Saturday".
const char* const day_names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// A control whose value is not text counts as empty, so callers can test for a missing input with
// empty() alone, and an entry of nothing but spaces counts as missing too.
std::string typed(const forms::Control& c) {
    return c.value().kind() == Value::Kind::Text ? text::trim(c.value().text()) : std::string();
}
bool is_number(const Value& v) { return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer; }

}  // namespace

// Members are initialised in the order the header declares them, so that order, not the one
// written here, decides the order of the add calls. The comma expressions add a caption or advice
// label just before the control it belongs to and hand that last control to the reference; moving
// a member in the header moves its captions with it.
setup_nl_single_entry::setup_nl_single_entry()
    : Window("setup_nl_single_entry"),
      txt_account_((add<forms::Label>("lbl_intro",
                                      "This option allows you to make a single journal entry in order to bring a "
                                      "transaction (sometimes called a batch or group of postings) into balance, by "
                                      "re-creating the 'missing' journal posting."),
                    add<forms::Label>("lbl_account_caption", "Account"), add<forms::TextBox>("txt_account"))),
      cmd_find_account_(add<forms::Button>("cmd_find_account", "F")),
      lbl_account_(add<forms::TextBox>("lbl_account")),
      txt_date_((add<forms::Label>("lbl_date_caption", "Journal Date"), add<forms::TextBox>("txt_date", Value(Date())))),
      cmd_find_date_(add<forms::Button>("cmd_find_date", "F")),
      lbl_date_(add<forms::TextBox>("lbl_date")),
      txt_desc_((add<forms::Label>("lbl_desc", "Description"), add<forms::TextBox>("txt_desc"))),
      txt_dept_((add<forms::Label>("lbl_dept_caption", "Department"), add<forms::TextBox>("txt_dept"))),
      cmd_find_dept_(add<forms::Button>("cmd_find_dept", "F")),
      lbl_dept_(add<forms::TextBox>("lbl_dept")),
      lbl_debit_(add<forms::Label>("lbl_debit", "Debit")),
      txt_debit_(add<forms::TextBox>("txt_debit", Value(Decimal(0)))),
      lbl_credit_(add<forms::Label>("lbl_credit", "Credit")),
      txt_credit_(add<forms::TextBox>("txt_credit", Value(Decimal(0)))),
      lbl_cdebit_(add<forms::Label>("lbl_cdebit", "Debit")),
      txt_cdebit_(add<forms::TextBox>("txt_cdebit", Value(Decimal(0)))),
      lbl_ccredit_(add<forms::Label>("lbl_ccredit", "Credit")),
      txt_ccredit_(add<forms::TextBox>("txt_ccredit", Value(Decimal(0)))),
      edt_notes_((add<forms::Label>("lbl_advice", "We advise you to make a note in the 'Notes' section to advise other "
                                                  "users.   If the notes are left blank, a note will be made for you."),
                  add<forms::Label>("lbl_notes", "Notes / Explanation:  (recommended)"),
                  add<forms::EditBox>("edt_notes"))),
      cmd_post_((add<forms::Label>("lbl_warning", "If you have to use this option it will be due to a malfunction of "
                                                  "the software or hardware.  If it is a frequent occurance, you should "
                                                  "have your computer system checked over."),
                 add<forms::Button>("cmd_post", "Post Journal"))),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    // Init reads nl_th, check_account reads nl_ac and check_department reads ac_cd, each through
    // session().get.
    uses_tables({"nl_ac", "nl_th", "ac_cd"});
    set_modal(true);
    set_close_box(false);
    txt_account_.set_format("!");
    // Eight characters is also the width to which check_account and check_department pad a code
    // before seeking, so a longer entry could not match that key.
    txt_account_.set_max_length(8);
    txt_dept_.set_format("!");
    txt_dept_.set_max_length(8);
    txt_desc_.set_max_length(40);
    txt_date_.set_max_length(10);
    for (forms::TextBox* b : {&lbl_account_, &lbl_date_, &lbl_dept_}) {
        b->set_read_only(true);
        b->set_max_length(40);
    }
    for (forms::TextBox* b : {&txt_debit_, &txt_credit_, &txt_cdebit_, &txt_ccredit_}) b->set_max_length(14);
    cmd_cancel_.set_cancel(true);

    // The comma operator throws away the result of the check and returns true, so a wrong entry
    // does not fail validation. It shows up in the flag and the text beside the field, and
    // check_post, which has to run after the check, then disables the Post button.
    txt_account_.on_valid = [this] { return check_account(), check_post(), true; };
    txt_date_.on_valid = [this] { return check_date(), check_post(), true; };
    txt_desc_.on_valid = [this] { return check_description(), check_post(), true; };
    txt_dept_.on_valid = [this] { return check_department(), check_post(), true; };
    // A non-zero amount on one side empties the other.
    auto pair = [](forms::TextBox& one, forms::TextBox& other) {
        // The captures refer to the text boxes themselves, not to the parameters of pair, so they
        // still hold once pair has returned.
        one.on_valid = [&one, &other] {
            // Zero leaves the other side alone: with a credit of 150, passing through an empty
            // debit box keeps the 150, while entering 20 as debit sets the credit to 0. Each pair
            // is wired in both directions, and the home and transaction-currency pairs do not
            // affect each other.
            if (amount_of(one.value()) != Decimal(0)) other.set_value(Value(Decimal(0)));
            return true;
        };
    };
    pair(txt_debit_, txt_credit_);
    pair(txt_credit_, txt_debit_);
    pair(txt_cdebit_, txt_ccredit_);
    pair(txt_ccredit_, txt_cdebit_);

    cmd_find_account_.on_click = [this] {
        const Value v = app().call("find_nominal");
        // A finder that returns no text, or just spaces, leaves the present account and its flag
        // as they were. After a real choice the handler runs the checks itself, then moves the
        // focus to the next input.
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        txt_account_.set_value(v);
        check_account();
        check_post();
        app().set_focus(txt_date_);
    };
    cmd_find_date_.on_click = [this] {
        const Value v = app().call("find_date");
        if (v.kind() != Value::Kind::Date || v.date().blank()) return;
        txt_date_.set_value(v);
        check_date();
        check_post();
        app().set_focus(txt_desc_);
    };
    cmd_find_dept_.on_click = [this] {
        const Value v = app().call("find_department");
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        txt_dept_.set_value(v);
        check_department();
        check_post();
        app().set_focus(txt_debit_);
    };
    cmd_post_.on_click = [this] { post(); };
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool setup_nl_single_entry::Load() {
    frame::setup(*this);
    return true;
}

// Fills the window from the reference leg named by the first parameter. The checks at the end must
// follow the filling, because they set the flags, the descriptions and ncode_ from what the boxes
// then hold.
bool setup_nl_single_entry::Init() {
    frame::setup_display(*this);
    frame::Session& s = app();
    set_caption(s.company().app_nl + "  -  " + "Add a Missing Journal Posting to an Account");
    db::Cursor& th = session().get("nl_th");
    th.set_order(data::nl_th::by_leg);
    const Value& leg = param(1);
    if (leg.kind() != Value::Kind::Text || !th.seek_exact(leg.text())) {
        s.message_box("Reference transaction not found?  ", "Lookup failed", Icon::Stop);
        // Init still returns true here; closing_ makes Activate release the window. The rest of
        // the filling is skipped, so group_ and curr_ stay empty.
        closing_ = true;
        return true;
    }
    // post() uses these two later, so the new leg joins the group of the reference leg and carries
    // its currency, neither of which the user can alter.
    group_ = th.text("th_post");
    curr_ = th.text("th_curr");
    txt_date_.set_value(Value(th.date("th_tdate")));
    txt_desc_.set_value(Value(th.text("th_desc")));
    txt_dept_.set_value(Value(th.text("th_dept")));
    // Notes that hold no text value become an empty string.
    edt_notes_.set_value(Value(th.get("th_notes").kind() == Value::Kind::Text ? th.text("th_notes") : std::string()));
    // Parameters 2 to 5 are debit, credit, and the same two in the transaction currency. The
    // second parameter decides for all four: if it is no number the boxes keep their zeros. With 0
    // and 150 as parameters 2 and 3 and nothing after them, the credit becomes 150 and the other
    // three 0.
    if (is_number(param(2))) {
        forms::TextBox* boxes[] = {&txt_debit_, &txt_credit_, &txt_cdebit_, &txt_ccredit_};
        for (size_t i = 0; i < 4; ++i)
            boxes[i]->set_value(Value(is_number(param(i + 2)) ? param(i + 2).number() : Decimal(0)));
    }
    // Both codes are trimmed so that padding does not make equal currencies look different. In the
    // home currency the second pair of boxes is hidden, and post() then ignores it.
    const bool foreign = text::trim(curr_) != text::trim(s.company().app_currency);
    for (forms::Control* c : {static_cast<forms::Control*>(&lbl_cdebit_), static_cast<forms::Control*>(&txt_cdebit_),
                              static_cast<forms::Control*>(&lbl_ccredit_), static_cast<forms::Control*>(&txt_ccredit_)})
        c->set_visible(foreign);
    if (foreign) {
        const std::string home = "(" + text::trim(s.company().app_currency) + ")";
        const std::string own = "(" + text::trim(curr_) + ")";
        lbl_debit_.set_caption("Debit " + home);
        lbl_credit_.set_caption("Credit " + home);
        lbl_cdebit_.set_caption("Debit " + own);
        lbl_ccredit_.set_caption("Credit " + own);
    }
    check_date();
    check_description();
    check_department();
    check_account();
    // Has to come last, since it reads the flags and ncode_ that the four checks above have just
    // set.
    check_post();
    return true;
}

void setup_nl_single_entry::Activate() {
    // closing_ is set just when Init could not find the reference leg; otherwise activation does
    // nothing here.
    if (closing_) Release();
}

void setup_nl_single_entry::Unload() {
    frame::update_form_data(*this);
}

void setup_nl_single_entry::flag(forms::Control& c, bool wrong) { flags_.set(c, wrong); }
bool setup_nl_single_entry::flagged(const forms::Control& c) const { return flags_(c); }

// Looks up the typed code and keeps the account's internal number for post(). Unlike the
// department, an empty account is flagged as wrong.
bool setup_nl_single_entry::check_account() {
    // Cleared before anything else, so a failed lookup can not leave the number of the previous
    // account behind for posting.
    ncode_.clear();
    const std::string code = typed(txt_account_);
    if (code.empty()) {
        lbl_account_.set_value(Value(std::string()));
        flag(txt_account_, true);
        return false;
    }
    db::Cursor& ac = session().get("nl_ac");
    ac.set_order(data::nl_ac::by_number);
    // The key is padded on the right to eight characters: "1200" is sought as "1200" and four
    // spaces.
    const bool found = ac.seek_exact(text::pad_right(code, 8));
    if (found) ncode_ = ac.text("ac_ncode");
    lbl_account_.set_value(Value(found ? ac.trimmed("ac_desc") : std::string("Not found?")));
    flag(txt_account_, !found);
    return found;
}

bool setup_nl_single_entry::check_date() {
    const Value v = txt_date_.value();
    // The kind is tested first, so frame::check_date and the day name below are reached just with
    // a real date value.
    const bool ok = v.kind() == Value::Kind::Date && frame::check_date(app(), v);
    lbl_date_.set_value(Value(ok ? std::string(day_names[v.date().dow() - 1]) : std::string("Date not valid!")));
    flag(txt_date_, !ok);
    return ok;
}

bool setup_nl_single_entry::check_description() {
    const bool ok = !typed(txt_desc_).empty();
    flag(txt_desc_, !ok);
    return ok;
}

// The department is optional: an empty one clears the description and passes, while a typed code
// must exist.
bool setup_nl_single_entry::check_department() {
    const std::string code = typed(txt_dept_);
    if (code.empty()) {
        lbl_dept_.set_value(Value(std::string()));
        flag(txt_dept_, false);
        return true;
    }
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // The key is the letter D followed by the code padded to eight characters, so "SALES" is
    // sought as "DSALES" and three spaces, and a row of another type with the same code does not
    // match.
    const bool found = cd.seek_exact("D" + text::pad_right(code, 8));
    lbl_dept_.set_value(Value(found ? cd.trimmed("cd_desc") : std::string("Not found?")));
    flag(txt_dept_, !found);
    return found;
}

void setup_nl_single_entry::check_post() {
    // Testing ncode_ besides the flag also keeps the button off for an account row found with an
    // empty internal number. The amounts play no part here.
    cmd_post_.set_enabled(!ncode_.empty() && !flagged(txt_account_) && !flagged(txt_date_) && !flagged(txt_desc_) &&
                          !flagged(txt_dept_));
}

// One leg into the reference leg's group, through the posting choke point: the group
// commits only when all its live legs then balance, so a wrong amount posts nothing.
void setup_nl_single_entry::post() {
    frame::Session& s = app();
    // The inputs are checked again as the user acts.
    if (!(check_account() && check_date() && check_description() && check_department())) {
        check_post();
        return;
    }
    if (s.message_box("Ready to post this journal?  ", "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes) return;
    std::string notes = edt_notes_.value().kind() == Value::Kind::Text ? edt_notes_.value().text() : std::string();
    if (text::trim(notes).empty())
        notes = "Single entry posting made in order to balance the batch which had one or more postings missing.";
    // In the home currency the transaction-currency amounts are copies of the home ones: a debit
    // of 150 gives a cdebit of 150. Otherwise they come from their own boxes, and nothing here
    // converts one into the other.
    const bool home = text::trim(curr_) == text::trim(s.company().app_currency);
    const Decimal debit = amount_of(txt_debit_.value()), credit = amount_of(txt_credit_.value());
    NlPostMore more{.notes = notes, .curr = curr_};
    more.cdebit = home ? debit : amount_of(txt_cdebit_.value());
    more.ccredit = home ? credit : amount_of(txt_ccredit_.value());
    std::string ntran;
    {
        // The inner block ends the group's life before the success message and Release; ntran is
        // declared outside it because the message needs it.
        PostingGroup g(ctx(), PostingGroup::Existing{group_});
        ntran = g.post(ncode_, "JN ", txt_date_.value().date(), typed(txt_desc_), typed(txt_dept_), "", debit, credit,
                       more);
        // On a refusal the reason is shown and the window stays open with its inputs, so the user
        // can correct them and post again.
        if (const frame::Result<bool> posted = g.commit(); !posted) {
            s.message_box("Journal not posted.  " + posted.reason() + "  ", "Can not proceed", Icon::Stop);
            return;
        }
    }
    s.message_box("Journal posted.  Transaction reference is N" + text::trim(ntran), "Information", Icon::Information);
    Release();
}

}  // namespace acc::nominal
