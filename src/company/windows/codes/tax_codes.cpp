// The tax codes (code type "T") in the code maintenance window. A code is a number 0 to
// 99 kept as two characters right-aligned (" 5"); each holds a description, for every
// tax level in operation its rate in percent and the nominal account its tax is posted
// to (typed as the visible code, kept as the internal one), the reverse-charge rate,
// notes and seven flags in cd_ncode5. A code any company table holds is neither deleted
// nor given another code. After every write the company's tax tables are read again,
// so pickers and later calculations use the change; stored documents keep the rates of
// their own tax analysis.
#include "company/windows/codes/code_tables.h"

#include "data/tables_nl.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/db/layout.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

// The fields of each level's rate and account (assignments keep the names by view).
constexpr const char* rate_fields[4] = {"cd_rate1", "cd_rate2", "cd_rate3", "cd_rate4"};
constexpr const char* ncode_fields[4] = {"cd_ncode1", "cd_ncode2", "cd_ncode3", "cd_ncode4"};

// The flags of cd_ncode5, in their positions.
constexpr const char* flag_captions[7] = {
    "Exclude from the tax period end report",
    "EC goods (supplies to and acquisitions from EC states)",
    "Capital item (full tax under the flat rate scheme)",
    "Reverse charge for purchases of services",
    "Domestic reverse charge",
    "Cash accounting: tax due at the tax date",
    "Postponed accounting on imports",
};

// The fields of the company's tables that hold tax codes: two characters or a 2-digit
// number named as a tax code.
std::vector<CodeUse> tax_code_uses() {
    std::vector<CodeUse> uses;
    for (const db::TableDef* t : db::Layouts::instance().all()) {
        for (const db::FieldDef& f : t->fields) {
            const auto us = f.name.find('_');
            if (us == std::string::npos || f.width != 2) continue;
            const std::string tail = f.name.substr(us + 1);
            if (tail == "taxcode" || tail == "tx1code" || tail == "tx2code" || tail == "taxxmpt")
                uses.push_back({t->code, f.name});
        }
    }
    return uses;
}

// A whole number 0 to 99 typed as a tax code.
std::optional<int> tax_code_number(const std::string& typed) {
    if (typed.empty() || typed.size() > 2) return std::nullopt;
    for (char ch : typed)
        if (ch < '0' || ch > '9') return std::nullopt;
    return std::stoi(typed);
}

}  // namespace

CodeType tax_code_type() {
    CodeType t;
    t.type = "T";
    t.window = "setup_sales_tax";
    t.caption = "Setup  -  Tax Codes and Rates";
    t.hint = "Click on the tax code to select.";
    t.heading = "Code  Description                     Rates";
    t.lock_message = "Could not lock this tax code record.";
    t.in_use_message = "Tax code already in use, please use another.  ";
    t.empty_message = "Can not save, you need to enter a tax code.  ";
    t.delete_question = "Do you really want to delete this tax code?    ";
    t.ok_question = "Save tax code details?  ";
    t.new_caption = "New Code";
    t.delete_caption = "Delete Code";
    t.noun = "tax";
    t.copy_from = false;
    t.row_width = 30;
    t.uses = tax_code_uses();
    return t;
}

setup_sales_tax::setup_sales_tax()
    : CodeWindow("setup_sales_tax", tax_code_type()),
      levels_{add_level(0), add_level(1), add_level(2), add_level(3)},
      lbl_value_(add<forms::Label>("lbl_value", "Reverse charge rate %")),
      txt_value_(add<forms::TextBox>("txt_value")),
      lbl_notes_(add<forms::Label>("lbl_notes", "Notes:")),
      edt_notes_(add_detail<forms::EditBox>("edt_notes", "cd_text")) {
    lbl_name_.set_caption("Desc.");
    txt_code_.set_max_length(2);
    txt_value_.set_input_mask("999.9999");
    txt_value_.on_valid = [this] { return txt_value_.read_only() || check_rate(txt_value_); };
    for (size_t i = 0; i < flags_.size(); ++i)
        flags_[i] = &add<forms::CheckBox>("chk_flag" + std::to_string(i + 1), flag_captions[i]);
    extra_tables = {"nl_ac"};
}

setup_sales_tax::Level setup_sales_tax::add_level(int k) {
    const std::string n = std::to_string(k + 1);
    Level l;
    l.caption = &add<forms::Label>("lbl_level" + n, "Level " + n + " %");
    l.rate = &add<forms::TextBox>("txt_rate" + n);
    l.rate->set_input_mask("999.9999");
    l.rate->on_valid = [this, k] { return levels_[static_cast<size_t>(k)].rate->read_only() || check_rate(*levels_[static_cast<size_t>(k)].rate); };
    l.account_caption = &add<forms::Label>("lbl_account" + n, "Account");
    l.account = &add<forms::TextBox>("txt_account" + n);
    l.account->set_max_length(8);
    // An unmatched account stays marked and Save refuses it; the box may be left.
    l.account->on_valid = [this, k] {
        if (!levels_[static_cast<size_t>(k)].account->read_only()) check_account(k);
        return true;
    };
    l.finder = &add<forms::Button>("cmd_find_account" + n, "F");
    l.finder->on_click = [this, k] { find_account(k); };
    l.name = &add<forms::Label>("lbl_account" + n + "_name", "");
    return l;
}

bool setup_sales_tax::in_operation(int k) const {
    return !text::trim(app().company().app_tax_level[static_cast<size_t>(k)]).empty();
}

bool setup_sales_tax::Init() {
    const frame::CompanyContext& co = app().company();
    set_caption("Setup  -  " + text::trim(co.app_tax) + " Codes and Rates");
    for (int k = 0; k < 4; ++k) {
        Level& l = levels_[static_cast<size_t>(k)];
        const bool on = in_operation(k);
        l.caption->set_caption(text::trim(co.app_tax_level[static_cast<size_t>(k)]) + " %");
        for (forms::Control* c : std::initializer_list<forms::Control*>{l.caption, l.rate, l.account_caption, l.account, l.finder, l.name})
            c->set_visible(on);
        l.account->set_help_text(nominal::nl_short_name(app()) + " account code for the tax of this level:");
    }
    return CodeWindow::Init();
}

// The typed code as stored: a number 0 to 99 right-aligned in two characters; other text
// as typed (check_code refuses it).
std::string setup_sales_tax::code_text() const {
    const std::string typed = CodeWindow::code_text();
    const auto n = tax_code_number(typed);
    return n ? Decimal(*n).str(2) : typed;
}

bool setup_sales_tax::check_code() {
    const std::string typed = CodeWindow::code_text();
    if (!typed.empty() && !tax_code_number(typed)) {
        mark(txt_code_, true);
        cmd_save_->set_enabled(false);
        app().message_box("A tax code is a number from 0 to 99.  ", "Invalid input", forms::Icon::Stop);
        return false;
    }
    return CodeWindow::check_code();
}

std::string setup_sales_tax::accno(const std::string& ncode) {
    return text::trim(ncode).empty() ? std::string() : text::trim(nominal::get_nl_accno(ctx(), ncode));
}

std::string setup_sales_tax::list_row(db::Cursor& cd) {
    std::string row = cd.text("cd_code") + "    " + text::pad_right(text::left(cd.text("cd_desc"), 30), 30);
    for (int k = 0; k < 4; ++k)
        if (in_operation(k)) row += cd.number(rate_fields[k]).str(9, 2);
    return row;
}

void setup_sales_tax::clear_more() {
    for (Level& l : levels_) {
        l.rate->set_value(Value(Decimal(0).with_scale(2)));
        l.account->set_value(Value(std::string(8, ' ')));
        l.name->set_caption("");
        mark(*l.rate, false);
        mark(*l.account, false);
    }
    txt_value_.set_value(Value(Decimal(0).with_scale(2)));
    mark(txt_value_, false);
    for (forms::CheckBox* f : flags_) f->set_value(Value(Decimal(0)));
}

void setup_sales_tax::show_record(db::Cursor& cd) {
    for (int k = 0; k < 4; ++k) {
        Level& l = levels_[static_cast<size_t>(k)];
        l.rate->set_value(Value(cd.number(rate_fields[k]).with_scale(2)));
        l.account->set_value(Value(text::pad_right(accno(cd.text(ncode_fields[k])), 8)));
        l.name->set_caption("");
    }
    txt_value_.set_value(Value(cd.number("cd_value").with_scale(2)));
    const std::string flags = cd.text("cd_ncode5");
    for (size_t i = 0; i < flags_.size(); ++i)
        flags_[i]->set_value(Value(Decimal(i < flags.size() && flags[i] == 'Y' ? 1 : 0)));
}

void setup_sales_tax::open_more(bool open, bool) {
    for (Level& l : levels_) {
        l.rate->set_read_only(!open);
        l.account->set_read_only(!open);
        l.finder->set_enabled(open);
    }
    txt_value_.set_read_only(!open);
    for (forms::CheckBox* f : flags_) f->set_enabled(open);
}

bool setup_sales_tax::check_rate(forms::TextBox& box) {
    const auto n = typed_number(box.value());
    const bool bad = !n || *n < Decimal(0);
    mark(box, bad);
    if (bad) app().message_box("A tax rate can not be negative.  ", "Invalid input", forms::Icon::Exclamation);
    return !bad;
}

bool setup_sales_tax::check_account(int k, bool offer_picker) {
    Level& l = levels_[static_cast<size_t>(k)];
    mark(*l.account, false);
    l.name->set_caption("");
    const std::string code = text::trim(box_text(*l.account));
    if (code.empty()) return true;
    db::Cursor& ac = session().get("nl_ac");
    ac.set_order(data::nl_ac::by_number);
    if (ac.seek_exact(text::pad_right(code, 8))) {
        l.name->set_caption(text::trim(ac.text("ac_desc")));
        return true;
    }
    // No account has the typed code: the user picks one, or the box stays refused.
    if (offer_picker) {
        find_account(k);
        if (text::trim(box_text(*l.account)) != code) return !marked(*l.account);
    }
    mark(*l.account, true);
    l.name->set_caption("[code not found?]");
    app().message_box("There is no " + app().company().app_nl + " account " + code + ".  ", "Invalid input",
                      forms::Icon::Exclamation);
    return false;
}

void setup_sales_tax::find_account(int k) {
    const Value got = runtime().call("find_nominal");
    const std::string code = got.kind() == Value::Kind::Text ? text::trim(got.text()) : std::string();
    if (code.empty()) return;
    Level& l = levels_[static_cast<size_t>(k)];
    l.account->set_value(Value(code));
    check_account(k, false);
}

bool setup_sales_tax::inputs_ok() {
    if (new_record_ && !tax_code_number(CodeWindow::code_text()) && !CodeWindow::code_text().empty()) return check_code();
    for (int k = 0; k < 4; ++k) {
        if (!in_operation(k)) continue;
        Level& l = levels_[static_cast<size_t>(k)];
        if (!check_rate(*l.rate) || !check_account(k, false)) return false;
    }
    return check_rate(txt_value_);
}

bool setup_sales_tax::save_data() {
    if (!inputs_ok()) return false;
    return CodeWindow::save_data();
}

void setup_sales_tax::write_more(std::vector<db::Assignment>& values, bool) {
    for (int k = 0; k < 4; ++k) {
        const Level& l = levels_[static_cast<size_t>(k)];
        // A level not in operation keeps what its fields hold: it is not shown.
        if (!in_operation(k)) continue;
        const std::string code = text::trim(box_text(*l.account));
        values.emplace_back(rate_fields[k], Value(typed_number(l.rate->value()).value_or(Decimal(0))));
        values.emplace_back(ncode_fields[k], Value(code.empty() ? std::string() : nominal::get_nl_ncode(ctx(), code)));
    }
    values.emplace_back("cd_value", Value(typed_number(txt_value_.value()).value_or(Decimal(0))));
    std::string flags;
    for (forms::CheckBox* f : flags_) flags += f->checked() ? 'Y' : ' ';
    values.emplace_back("cd_ncode5", Value(flags));
}

void setup_sales_tax::after_write() { app().refresh_company(); }

}  // namespace acc::company
