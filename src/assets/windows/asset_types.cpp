// The asset types ("A" codes of ac_cd) in the code maintenance window: the asset,
// depreciation expense and accumulated depreciation accounts, the default rate and the
// method a new asset takes; their change-code window and the picker.
//
// An account is kept only when the whole visible code names an account: a code typed
// in part, or one that names no account, is marked and keeps Save off, so no partial
// code is ever stored as blanks. A type that assets still carry is neither deleted nor
// given another code (the code window's rule over nl_ar ar_atype).
#include "assets/windows/asset_windows.h"

#include "data/tables_nl.h"
#include "frame/window/input_flags.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::assets {

namespace {

using forms::Icon;

// All three names are padded to 16 characters. Their order follows the Method numbers, because the
// combo box gives entry m the value m + 1 and the window stores the list index itself as cd_value.
const char* const method_names[] = {"Straight line   ", "Reducing balance", "Sum of digits   "};

// Describes the "A" codes to the shared code window. The change_window name has to match the one
// registered at the end of this file, and in_use_message is used again there for the change-code
// window.
company::CodeType asset_code_type() {
    company::CodeType t;
    t.type = "A";
    t.window = "setup_nl_asset_type";
    t.caption = "Setup  -  Asset Type Codes";
    t.hint = "Single left click on the asset code to select.";
    t.heading = "Code    Description                    Depn%  Asset A/c.";
    t.lock_message = "Could not lock this asset type record.";
    t.in_use_message = "Asset type code already in use, please use another.  ";
    t.empty_message = "Can not save, you need to enter an asset code.  ";
    t.delete_question = "Do you really want to delete this asset type code?  ";
    t.ok_question = "Save asset type details?  ";
    t.new_caption = "New Asset Code";
    t.delete_caption = "Delete Asset Code";
    t.noun = "asset type";
    t.change_window = "setup_nl_asset_type_code";
    t.copy_from = false;
    t.row_width = 30;
    t.uses = {{"nl_ar", "ar_atype"}};
    return t;
}

company::PickerType asset_picker_type() {
    return {"find_asset_type", "A", "Asset Type Codes", "Code      Description",
            "Click on the asset type code to select.", "setup_nl_asset_type", {}, false};
}

// Text of a control, or an empty string when its value is of another kind, so callers can trim and
// compare without testing the kind first.
std::string typed(const forms::Control& c) {
    const Value& v = c.value();
    return v.kind() == Value::Kind::Text ? v.text() : std::string();
}

}  // namespace

// The entries of accounts_ stand in the order asset, debit, credit. Every loop over them relies on
// this: index 0 goes with cd_ncode1, 1 with cd_ncode2 and 2 with cd_ncode3, and the default
// account slots follow the same order.
setup_nl_asset_type::setup_nl_asset_type()
    : CodeWindow("setup_nl_asset_type", asset_code_type()),
      lbl_asset_head_(add<forms::Label>("lbl_asset_head", "account code for purchase cost of asset:")),
      shp_asset_(add<forms::Shape>("shp_asset")),
      lbl_asset_(add<forms::Label>("lbl_asset", "Asset")),
      txt_asset_(add<forms::TextBox>("txt_ncode1")),
      cmd_find_asset_(add<forms::Button>("cmd_find1", "...")),
      lbl_asset_name_(add<forms::Label>("lbl_name1", "")),
      lbl_dep_head_(add<forms::Label>("lbl_dep_head", "account codes for depreciation of asset:")),
      shp_debit_(add<forms::Shape>("shp_debit")),
      lbl_debit_(add<forms::Label>("lbl_debit", "Debit")),
      txt_debit_(add<forms::TextBox>("txt_ncode2")),
      cmd_find_debit_(add<forms::Button>("cmd_find2", "...")),
      lbl_debit_name_(add<forms::Label>("lbl_name2", "")),
      lbl_credit_(add<forms::Label>("lbl_credit", "Credit")),
      txt_credit_(add<forms::TextBox>("txt_ncode3")),
      cmd_find_credit_(add<forms::Button>("cmd_find3", "...")),
      lbl_credit_name_(add<forms::Label>("lbl_name3", "")),
      lbl_rate_(add<forms::Label>("lbl_rate", "Rate")),
      txt_rate_(add<forms::TextBox>("txt_rate")),
      lbl_rate_hint_((add<forms::Label>("lbl_percent", "%"), add<forms::Label>("lbl_rate_hint", "(default annual rate of depn)"))),
      lbl_method_(add<forms::Label>("lbl_method", "Type")),
      cbo_method_(add<forms::ComboBox>("cbo_method")),
      accounts_{Account{txt_asset_, lbl_asset_name_, cmd_find_asset_, "Asset"},
                Account{txt_debit_, lbl_debit_name_, cmd_find_debit_, "Depreciation Debit"},
                Account{txt_credit_, lbl_credit_name_, cmd_find_credit_, "Depreciation Credit"}} {
    // check_account and open_more fetch nl_ac and ac_st from the session by name, and the in-use
    // rule names nl_ar.
    extra_tables = {"nl_ac", "ac_st", "nl_ar"};
    // (Unseen breaks: the account headings stand on lines of their own.)
    for (forms::Shape* b : {&shp_asset_, &shp_debit_}) b->set_visible(false);
    for (size_t i = 0; i < accounts_.size(); ++i) {
        Account& a = accounts_[i];
        a.box.set_format("!");
        a.box.set_max_length(8);
        // Returns true even for a wrong account. The entry is not refused here; the mark that
        // check_account sets is what keeps Save off.
        a.box.on_valid = [this, i] {
            if (!accounts_[i].box.read_only()) check_account(i);
            return true;
        };
        // Only the asset account passes an argument to the finder. A blank or non-text result
        // leaves the box as it was; otherwise the code is padded to the box's 8 characters and
        // checked at once.
        a.find.on_click = [this, i] {
            const Value got = runtime().call("find_nominal", i == 0 ? std::vector<Value>{Value("3")} : std::vector<Value>{});
            const std::string code = got.kind() == Value::Kind::Text ? got.text() : std::string();
            if (text::trim(code).empty()) return;
            accounts_[i].box.set_value(Value(text::pad_right(code, 8)));
            runtime().set_focus(accounts_[i].box);
            check_account(i);
        };
    }
    txt_rate_.set_input_mask("999.99");
    txt_rate_.set_max_length(6);
    // A negative rate brings a warning but is still accepted and stored.
    txt_rate_.on_valid = [this] {
        if (!txt_rate_.read_only() && rate() < Decimal(0))
            app().message_box("Are you sure?  A negative value in the rate of depreciation will INCREASE the value "
                              "of an asset each year.  ",
                              "Check input", Icon::Question);
        return true;
    };
    for (int m = 0; m < 3; ++m) cbo_method_.add_item(method_names[m], Value(m + 1));
    // With the pointer over Delete, Clear or Help the missing method is still marked, but no
    // message is shown, so a user on the way to one of those buttons is not interrupted.
    cbo_method_.on_valid = [this] {
        if (!cbo_method_.read_only()) check_method(!over_button);
        return true;
    };
    // The code window's own checks of the code and the selection decide Save first;
    // the account and method marks then have their say.
    auto select = lst_codes_.on_click;
    // The base handler runs first because it brings in the selected record; the checks then judge
    // the values now in the boxes. The method is checked without a message, since the user has
    // only picked a row.
    lst_codes_.on_click = [this, select] {
        select();
        if (editing() && selected_ != 0) {
            for (size_t i = 0; i < accounts_.size(); ++i) check_account(i);
            check_method(false);
        }
    };
    auto code_valid = txt_code_.on_valid;
    // The result of the base check is passed on unchanged; check_ok runs after it so that its
    // setting of Save is the last one.
    txt_code_.on_valid = [this, code_valid] {
        const bool ok = code_valid();
        check_ok();
        return ok;
    };
}

// The base Load must succeed before the buttons are touched, as they are reached through pointers.
bool setup_nl_asset_type::Load() {
    if (!CodeWindow::Load()) return false;
    cmd_save_->set_caption(" Save");
    cmd_clear_->set_caption(" Clear");
    cmd_help_->set_caption("  Help  ");
    cmd_ok_->set_caption("   OK   ");
    cmd_print_->set_caption("Print List");
    for (forms::Button* b : {cmd_delete_, cmd_clear_, cmd_help_}) {
        b->on_mouse_enter = [this] { over_button = true; };
        b->on_mouse_leave = [this] { over_button = false; };
    }
    return true;
}

bool setup_nl_asset_type::Init() {
    const std::string nl = nominal::nl_short_name(app());
    lbl_asset_head_.set_caption(nl + " account code for purchase cost of asset:");
    lbl_dep_head_.set_caption(nl + " account codes for depreciation of asset:");
    return CodeWindow::Init();
}

// The box may hold a number or text, since show_record and clear_more fill it with text. Blank or
// unreadable text counts as 0, so " 12.50" gives 12.50 and "" gives 0.
Decimal setup_nl_asset_type::rate() const {
    const Value& v = txt_rate_.value();
    if (v.kind() == Value::Kind::Number) return v.number();
    return Decimal::try_parse(text::trim(typed(txt_rate_))).value_or(Decimal(0));
}

std::string setup_nl_asset_type::list_row(db::Cursor& cd) {
    return cd.text("cd_code") + text::pad_right(text::left(cd.text("cd_desc"), 30), 30) +
           cd.number("cd_rate").str(6, 2) + "  " + nominal::get_nl_accno(ctx(), cd.text("cd_ncode1"));
}

// The three codes are copied and the record number kept before the account look-ups, and the
// cursor is put back afterwards, so the rate and method come from this record even if a look-up
// moves the cursor.
void setup_nl_asset_type::show_record(db::Cursor& cd) {
    const std::string codes[] = {cd.text("cd_ncode1"), cd.text("cd_ncode2"), cd.text("cd_ncode3")};
    const int64_t at = cd.recno();
    for (size_t i = 0; i < accounts_.size(); ++i)
        accounts_[i].box.set_value(Value(nominal::get_nl_accno(ctx(), codes[i])));
    cd.go(at);
    txt_rate_.set_value(Value(cd.number("cd_rate").with_scale(2).to_string(2)));
    const int method = static_cast<int>(cd.number("cd_value").trunc().to_int64());
    // A stored method outside 1 to 3, such as 0 or 7, selects nothing, and check_ok then keeps
    // Save off until the user chooses one.
    cbo_method_.set_list_index(method >= 1 && method <= 3 ? method : 0);
}

void setup_nl_asset_type::clear_more() {
    for (Account& a : accounts_) {
        a.box.set_value(Value(std::string(8, ' ')));
        a.name.set_caption("");
        mark(a.box, false);
    }
    txt_rate_.set_value(Value(Decimal(0).to_string(2)));
    cbo_method_.set_list_index(0);
    mark(cbo_method_, false);
}

// Read-only also silences the boxes' own checks, as their on_valid handlers test it. The defaults
// further down are filled in for a new type only, so opening an existing one keeps its values.
void setup_nl_asset_type::open_more(bool open, bool is_new) {
    for (Account& a : accounts_) {
        a.box.set_read_only(!open);
        a.find.set_enabled(open);
    }
    txt_rate_.set_read_only(!open);
    cbo_method_.set_read_only(!open);
    if (!is_new) return;
    // A new type starts from the company's default accounts and the straight line.
    db::Cursor& st = session().get("ac_st");
    const int slots[] = {data::ac_st::nl_asset_account, data::ac_st::nl_depreciation_account,
                         data::ac_st::nl_accumulated_account};
    for (size_t i = 0; i < accounts_.size(); ++i) {
        // The slot holds an internal code in its first 8 characters, which is turned into the
        // visible account number for the box. A missing slot record gives an empty code.
        const std::string ncode = st.go(slots[i]) ? text::left(st.text("st_str"), 8) : std::string();
        accounts_[i].box.set_value(Value(nominal::get_nl_accno(ctx(), ncode)));
    }
    txt_rate_.set_value(Value(Decimal(0).to_string(2)));
    cbo_method_.set_list_index(1);
    // Each call ends in check_ok, which can turn Save on, so the line that disables Save has to
    // stay after this loop.
    for (size_t i = 0; i < accounts_.size(); ++i) check_account(i);
    // Only a later check may turn Save on.
    cmd_save_->set_enabled(false);
}

// Reverses show_record: the visible account numbers are turned back into internal codes, and the
// rate is stored to 2 decimal places.
void setup_nl_asset_type::write_more(std::vector<db::Assignment>& values, bool /*is_new*/) {
    const char* fields[] = {"cd_ncode1", "cd_ncode2", "cd_ncode3"};
    for (size_t i = 0; i < accounts_.size(); ++i)
        values.push_back({fields[i], Value(nominal::get_nl_ncode(ctx(), typed(accounts_[i].box)))});
    values.push_back({"cd_rate", Value(rate().round(2))});
    const int method = cbo_method_.list_index();
    values.push_back({"cd_value", Value(Decimal(method >= 1 && method <= 3 ? method : 0))});
}

// Clears the old mark and name, then judges the box afresh. An empty box is accepted without a
// mark; an unknown code or one already used by another of the three accounts is marked. The tell
// flag governs only the message about a repeated account, never the mark.
void setup_nl_asset_type::check_account(size_t i, bool tell) {
    Account& a = accounts_[i];
    const std::string shown = text::upper(text::trim(typed(a.box)));
    mark(a.box, false);
    a.name.set_caption("");
    if (!shown.empty()) {
        const std::string ncode = nominal::get_nl_ncode(ctx(), shown);
        if (text::trim(ncode).empty()) {
            // The whole code must name an account: a part of one is not taken.
            mark(a.box, true);
            a.name.set_caption("[code not found?]");
        } else {
            db::Cursor& ac = session().get("nl_ac");
            // The look-up is by internal code, so the order must be set before the seek.
            ac.set_order(data::nl_ac::by_code);
            if (ac.seek_exact(ncode)) a.name.set_caption(text::trim(ac.text("ac_desc")));
            const std::string mine = text::pad_right(shown, 8);
            for (size_t j = 0; j < accounts_.size(); ++j) {
                // Both sides are trimmed, upper-cased and padded to 8, so "ab1" and "AB1  " count
                // as the same account. An empty box becomes 8 blanks and cannot match, because the
                // code being checked is not empty here.
                if (j == i || text::pad_right(text::upper(text::trim(typed(accounts_[j].box))), 8) != mine) continue;
                mark(a.box, true);
                if (tell)
                    app().message_box(app().company().app_nl + " " + a.role + " account cannot be the same as the " +
                                          accounts_[j].role + " account.  ",
                                      "Invalid input", Icon::Exclamation);
                // One clash is enough, so a code repeated in both other boxes brings a single
                // message.
                break;
            }
        }
    }
    check_ok();
}

void setup_nl_asset_type::check_method(bool tell) {
    const bool none = cbo_method_.list_index() < 1;
    mark(cbo_method_, none);
    if (none && tell)
        app().message_box("Please click on the down arrow to the right of the input field to select from the list.   ",
                          "Input invalid: Type of depreciation", Icon::Exclamation);
    check_ok();
}

// Decides Save from the marks the other checks leave, so a check must set its mark before calling
// this. Outside editing Save is left alone. Empty accounts do not block it, but a missing method
// does, as does an empty code on a new record.
void setup_nl_asset_type::check_ok() {
    if (!editing()) return;
    bool wrong = marked(txt_code_) || marked(cbo_method_) || cbo_method_.list_index() < 1;
    if (new_record_ && code_text().empty()) wrong = true;
    for (const Account& a : accounts_) wrong = wrong || marked(a.box);
    cmd_save_->set_enabled(!wrong && may_change());
}

// ---- The picker.

find_asset_type::find_asset_type() : CodePicker(asset_picker_type()) {}

bool find_asset_type::Init() {
    if (!CodePicker::Init()) return false;
    if (lbl_info_) lbl_info_->set_visible(false);
    cmd_setup_.set_caption(" Setup");
    cmd_help_.set_caption(" Help ");
    return true;
}

// The names registered here are the ones the code window and picker descriptions refer to. The
// change-code window goes through a factory because its constructor takes arguments.
void register_asset_type_windows(forms::Registry& r) {
    r.register_form_class<setup_nl_asset_type>("setup_nl_asset_type");
    r.add("setup_nl_asset_type_code", [] {
        return std::make_unique<company::CodeChangeWindow>("setup_nl_asset_type_code", "A",
                                                           asset_code_type().in_use_message);
    });
    r.register_form_class<find_asset_type>("find_asset_type");
}

}  // namespace acc::assets
