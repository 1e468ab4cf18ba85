// What the journal entry and cash posting windows share: the account behind a typed
// code (with the account picker when the code is unknown), department and tax code
// checks, the tax role of a leg, and money as the windows show it.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/session.h"
#include "platform/sys/decimal.h"

#include "platform/forms/control.h"

namespace acc::forms {
class Form;
}

namespace acc::nominal::entry {

// An account of the chart as the entry windows need it.
struct Account {
    std::string ncode, accno, desc, curr;
    bool cash = false;
    int direct = 0;  // ac_direct: 1 no, 2 receipts, 3 payments, 4 both (0: not set)
    bool archived = false;
};
// By internal number; none when there is no such account.
std::optional<Account> account_by_ncode(frame::Ctx c, std::string_view ncode);
// By visible code (upper case, matched whole); none when unknown.
std::optional<Account> account_by_accno(frame::Ctx c, std::string_view accno);
// The account a typed code names: the code itself when known, else what the user picks
// in find_nominal (with `restriction`, "C" cash accounts only); none when nothing was
// picked.
std::optional<Account> resolve_account(frame::Ctx c, std::string_view typed, const std::string& restriction = {});

// (Cell and box values are read with money_of and text_of, platform/sys/value.h.)
// An amount as a grid cell or box holds it: 2 decimals shown, also for nothing.
Value amount_value(const Decimal& d = {});

// Checks the account typed into a grid line (`cols`: account, name, description):
// the account the code names, or the one picked instead of an unknown code, goes into
// the line with its name, and an empty description takes `default_desc`. False when no
// account was had (the line's account is emptied).
struct LineCols {
    int account, name, desc;
};
bool take_line_account(frame::Ctx c, forms::Grid& g, int row, LineCols cols, const std::string& default_desc);

// The amount typed into a line's debit or credit cell (`col`; `other` the opposite
// cell), stored with 2 decimals: a negative amount moves to the other side as positive,
// and an amount clears the other side.
void take_line_amount(forms::Grid& g, int row, int col, int other);
// Adds an empty line (`blank`) at the end of the grid unless the last line is empty
// already (no account, no debit, no credit), so there is always one to type into.
void keep_blank_line(forms::Grid& g, int account_col, int debit_col, int credit_col, std::vector<Value> blank);
// Takes the grid's current line out; returns its number, 0 when no line is current.
int delete_current_line(forms::Grid& g);
// The account the user picks in find_nominal goes into the current line (the last line
// when none is current) as if typed there.
void pick_line_account(frame::Session& s, forms::Grid& g, int account_col);

// The department and tax code typed into a grid cell: stored tidied when valid; else
// the user is told and false comes back.
bool take_line_department(frame::Ctx c, forms::Grid& g, int row, int col);
bool take_line_tax_code(frame::Ctx c, forms::Grid& g, int row, int col);

// The date, reference and description boxes every entry window opens with
// (txt_date, txt_ref up to 8 capitals, txt_desc up to 40, each with its label).
struct HeaderFields {
    forms::Label& lbl_date;
    forms::TextBox& txt_date;
    forms::Label& lbl_ref;
    forms::TextBox& txt_ref;
    forms::Label& lbl_desc;
    forms::TextBox& txt_desc;
};
HeaderFields add_header_fields(forms::Form& f, const std::string& desc_help);
// The closing row of buttons: "Post" (cmd_post) running `post`, the cancel button
// cmd_cancel with `cancel_caption` closing the window, and "Help".
struct PostButtons {
    forms::Button& cmd_post;
    forms::Button& cmd_cancel;
    forms::Button& cmd_help;
};
PostButtons add_post_buttons(forms::Form& f, std::function<void()> post, const char* cancel_caption = "Cancel");

// Design positions of a window's controls: control, left, top, width, height.
struct Place {
    Place(forms::Control& c, int l, int t, int w, int h) : control(&c), left(l), top(t), width(w), height(h) {}
    // A control the window may not have made (null: nothing to move).
    Place(forms::Control* c, int l, int t, int w, int h) : control(c), left(l), top(t), width(w), height(h) {}
    forms::Control* control;
    int left, top, width, height;
};
// Moves each control to its place.
void place(std::initializer_list<Place> places);

// A department code (general code type "D") that exists; blank is fine.
bool department_known(frame::Ctx c, std::string_view dept);

// The tax code typed into a line: "" when blank, the code 0 to 99 as text, or none
// when it is not such a number.
std::optional<std::string> tax_code_of(std::string_view typed);

// The tax role of a leg with a tax code: the level whose tax account it posts to, else
// "G" (the goods or service amount).
std::string tax_role(const frame::Session& s, const std::string& tax_code, const std::string& ncode);

// The cash account's home currency code, padded as stored (3).
std::string home_currency(const frame::Session& s);

// The caption every posting window ends with for a view-only user.
inline constexpr const char* view_only_suffix = "  (VIEW ONLY)";

// True when the user may post nominal transactions (nominal access below "2").
bool may_post(const frame::Session& s);

}  // namespace acc::nominal::entry
