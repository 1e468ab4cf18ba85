// The currency codes (code type "C") in the code maintenance window: a name and an
// exchange rate of up to 7 decimals against the base currency, whose rate stays 1 and
// which is neither deleted nor given another code. A changed rate is written to the
// diary; a rate of zero or below is refused as it is typed. New currencies come from
// the ISO 4217 list or are typed; History lists a currency's rate changes from the
// diary, and Set to Base Currency makes another currency the base.
#include "company/windows/codes/code_tables.h"

#include "company/windows/company_details.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/data_access.h"
#include "frame/window/window_setup.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

// The date as text in the regional order with a two-digit year.
std::string short_date(Date d, const DateFormat& f) {
    // Relies on a ten-character date: DD/MM/YYYY loses its seventh and eighth characters and
    // becomes DD/MM/YY, while YYYY/MM/DD loses its first two. Text of another length is returned
    // unchanged.
    const std::string full = d.dtoc(f);
    if (full.size() != 10) return full;
    return f.order == DateOrder::YMD ? full.substr(2) : full.substr(0, 6) + full.substr(8);
}

}  // namespace

CodeType currency_type() {
    CodeType t;
    t.type = "C";
    t.window = "setup_currency_type";
    t.caption = "Setup  -  Currency Codes";
    t.hint = "Single left click on the currency code to select.";
    t.heading = "Code      Currency                       Ex.Rate  LastChge";
    t.lock_message = "Could not lock this currency code record.";
    t.in_use_message = "Currency code already in use, please use another.  ";
    t.empty_message = "Can not save, you need to enter a currency code.  ";
    t.empty_icon = forms::Icon::Exclamation;
    t.delete_question = "Do you really want to delete this currency code?    ";
    t.ok_question = "Save currency code details?  ";
    t.new_caption = "Add None ISO 4217 Currency";
    t.delete_caption = "Delete Currency";
    t.noun = "currency";
    t.change_window = "setup_currency_type_code";
    t.row_width = 25;
    // Pairs of a table and its column that can hold a currency code.
    t.uses = {{"nl_ac", "ac_curr"}, {"nl_th", "th_curr"}};
    return t;
}

setup_currency_type::setup_currency_type()
    : CodeWindow("setup_currency_type", currency_type()),
      lbl_rate_(add<forms::Label>("lbl_rate", "Ex. Rate")),
      txt_rate_(add<forms::TextBox>("txt_rate")),
      lbl_rate_base_(add<forms::Label>("lbl_rate_base", "(exchange rate)")),
      cmd_new_iso_(add<forms::Button>("cmd_new_iso", "New Currency")),
      cmd_base_(add<forms::Button>("cmd_base", "Set to Base Currency")),
      cmd_history_(add<forms::Button>("cmd_history", "History")),
      lbl_base_(add<forms::Label>("lbl_base", "The base currency for this ledger is")) {
    cmd_new_iso_.on_click = [this] { new_from_iso(); };
    cmd_base_.on_click = [this] { set_to_base(); };
    cmd_history_.on_click = [this] {
        // History needs both a selected record and a highlighted row, because the code passed on
        // is read from the row. Rows count from 1, so an index below 1 means none.
        if (selected_ == 0 || lst_codes_.list_index() < 1) return;
        runtime().call("setup_currency_type_history", {Value(list_code(lst_codes_, lst_codes_.list_index()))});
    };
    txt_rate_.set_input_mask("999999.9999999");
    txt_rate_.on_valid = [this] {
        // The base currency's rate box is read-only and passes without a check.
        if (txt_rate_.read_only()) return true;
        const auto rate = typed_number(txt_rate_.value());
        // Text that is not a number is refused in the same way as zero or a negative rate.
        if (!rate || *rate <= Decimal(0)) {
            mark(txt_rate_, true);
            app().message_box("Exchange rate must be greater than zero.  ", "Invalid input", forms::Icon::Stop);
            return false;  // the rate is refused where it is typed
        }
        mark(txt_rate_, false);
        return true;
    };
}

bool setup_currency_type::Init() {
    show_base();
    return CodeWindow::Init();
}

// Reads the company data held by the application, so after a change of base it must run once that
// data has been refreshed; set_to_base calls it again for this reason.
void setup_currency_type::show_base() {
    const std::string base = text::trim(app().company().app_currency);
    lbl_base_.set_caption("The base currency for this ledger is " + base);
    lbl_rate_base_.set_caption("( = 1 " + base + " )");
}

// Compares only the length of the base code: with base USD, both USD and USD2 count as the base.
// The test for an empty base matters, since an empty prefix would match every currency and lock
// all their rates.
bool setup_currency_type::is_base(db::Cursor& cd) const {
    const std::string base = text::trim(app().company().app_currency);
    return !base.empty() && text::trim(cd.text("cd_code")).substr(0, base.size()) == base;
}

std::string setup_currency_type::list_row(db::Cursor& cd) {
    // The rate takes 13 places with 7 decimals, so the decimal points line up. The last column is
    // the date text that write_more stores.
    return cd.text("cd_code") + "  " + text::pad_right(text::left(cd.text("cd_desc"), 25), 25) +
           cd.number("cd_value").str(13, 7) + "  " + cd.text("cd_ncode1");
}

void setup_currency_type::clear_more() {
    txt_rate_.set_value(Value(Decimal(0).with_scale(7).to_string(7)));
    mark(txt_rate_, false);
    // Without this reset, rate_to_store would still return 1 for the next currency after the base
    // had been selected.
    base_selected_ = false;
}

void setup_currency_type::show_record(db::Cursor& cd) {
    // open_more and after_select both read this flag, so it has to be set before they run for the
    // selected record.
    base_selected_ = is_base(cd);
    txt_rate_.set_value(Value(cd.number("cd_value").to_string(7)));
}

// The buttons of browsing and of a new code; a selection adds its own (after_select).
void setup_currency_type::open_more(bool open, bool is_new) {
    // A new currency starts at 1.0000000, because the zero left by clear_more would be refused by
    // the rate check.
    if (is_new) txt_rate_.set_value(Value(Decimal(1).to_string(7)));
    // Only an existing base currency keeps its rate closed; a new code can be given a rate
    // whatever was selected before.
    txt_rate_.set_read_only(!open || (!is_new && base_selected_));
    mark(txt_rate_, false);
    cmd_new_iso_.set_enabled(!is_new && may_change());
    cmd_base_.set_enabled(false);
    cmd_history_.set_enabled(false);
}

// Viewing the history needs no right to change codes, unlike the other two buttons. The base
// button stays off for the currency that is already the base.
void setup_currency_type::after_select(db::Cursor&) {
    cmd_history_.set_enabled(true);
    cmd_new_iso_.set_enabled(may_change());
    cmd_base_.set_enabled(may_change() && !base_selected_);
}

bool setup_currency_type::check_code() {
    // An empty code is not coloured; Save stays off and Save refuses it.
    if (code_text().empty()) {
        mark(txt_code_, false);
        cmd_save_->set_enabled(false);
        return false;
    }
    const bool ok = CodeWindow::check_code();
    // With a valid code entered, the user may go straight on to another currency from the list;
    // new_from_iso saves the open one first.
    if (ok) cmd_new_iso_.set_enabled(may_change());
    return ok;
}

// A new currency from the ISO 4217 list: its code comes only from the list.
void setup_currency_type::new_from_iso() {
    // Open edits are saved first. If that save is refused, the picker does not open and the entry
    // stays on screen.
    if (cmd_save_->enabled() && editing() && !save_data()) return;
    // The list and these buttons are off while the picker runs, so the selection cannot move
    // underneath it.
    for (forms::Button* b : {cmd_change_, &cmd_base_, &cmd_new_iso_, cmd_new_, cmd_delete_, cmd_save_})
        b->set_enabled(false);
    cmd_clear_->set_enabled(true);
    lst_codes_.set_enabled(false);
    const Value got = runtime().call("find_currency_iso");
    const std::string chosen = got.kind() == Value::Kind::Text ? got.text() : std::string();
    // A result shorter than a three-letter code means nothing was chosen, and the window goes back
    // to its loaded data without starting a new code.
    if (text::trim(chosen).size() < 3) {
        load_data();
        return;
    }
    start_new();
    // The picker returns code and name in one string: "USDUS Dollar" gives the code USD, padded to
    // 8, and the name US Dollar, padded to 30.
    txt_code_.set_value(Value(text::pad_right(chosen.substr(0, 3), 8)));
    txt_name_.set_value(Value(text::pad_right(text::left(chosen.substr(3), 30), 30)));
    txt_code_.set_read_only(true);
    // Called directly because the code was not typed. It also catches a listed currency that the
    // company already has.
    check_code();
    runtime().set_focus(txt_name_);
}

// The base currency window is given the selected code without its lock, which is
// taken again (without a message) when it closes.
void setup_currency_type::set_to_base() {
    if (selected_ == 0 || !cd().go(selected_)) return;
    // The code is copied now, because the cursor may stand elsewhere once the other window has
    // run.
    const std::string code = cd().text("cd_code");
    cd().unlock_record();
    const Value got = runtime().call("setup_currency_type_base", {Value(code)});
    if (cd().go(selected_)) cd().lock_record();
    // The base window returns an empty text when cancelled and the new code after a successful
    // change, so only then are the caption and the restated rates loaded again.
    if (got.kind() == Value::Kind::Text && !text::trim(got.text()).empty()) {
        show_base();
        load_data();
    }
}

// The last guard before the record: an unreadable, zero or negative rate becomes 1, and so does
// the base currency's rate whatever the box shows. A typed 1.25 for another currency stays 1.25.
Decimal setup_currency_type::rate_to_store() const {
    const Decimal rate = typed_number(txt_rate_.value()).value_or(Decimal(1));
    return rate <= Decimal(0) || base_selected_ ? Decimal(1) : rate;
}

void setup_currency_type::write_more(std::vector<db::Assignment>& values, bool) {
    values.push_back({"cd_value", Value(rate_to_store())});
    // The date is stamped on every save, including one that changes only the name.
    values.push_back({"cd_ncode1", Value(short_date(app().now().date(), app().date_format()))});
}

// A changed rate goes to the diary with the save.
std::optional<CodeDiaryNote> setup_currency_type::diary_note(bool is_new) {
    // The comparison needs the old rate, so this must run before the record is written; afterwards
    // both rates would be equal and no note would be made. A new currency has no old rate to
    // report.
    if (is_new || selected_ == 0 || !cd().go(selected_)) return std::nullopt;
    const Decimal stored = cd().number("cd_value"), rate = rate_to_store();
    if (stored == rate) return std::nullopt;
    return CodeDiaryNote{rate_change_brief(cd().text("cd_code"), stored, rate), box_text(txt_name_)};
}

bool setup_currency_type::delete_guard(db::Cursor& cd) { return !is_base(cd); }
// The company data names its base by code, so a renamed base currency would no longer be found by
// is_base.
bool setup_currency_type::change_guard(db::Cursor& cd) { return !is_base(cd); }

// ---- Rate history.

setup_currency_type_history::setup_currency_type_history()
    : Window("setup_currency_type_history"),
      lst_history_(add<forms::ListBox>("lst_history")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    set_caption("Currency Rate History");
    set_modal(true);
    lst_history_.set_heading("Date        Time   New rate");
    lst_history_.set_visible_rows(15);
    // OK is both the default and the cancel button, so Enter and Escape close the window alike.
    cmd_ok_.set_default(true);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
}

bool setup_currency_type_history::Init() {
    frame::setup(*this);
    frame::setup_display(*this);
    // Parameters count from 1. A missing or non-text one gives an empty code, and the list then
    // stays empty.
    const std::string code = param_count() >= 1 && param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : "";
    set_caption("Currency Rate History  -  " + code);
    std::vector<std::string> rows;
    if (!code.empty() && frame::has_table(session(), "ac_dr")) {
        frame::TableVisit dr(ctx(), "ac_dr");
        dr->set_order(data::ac_dr::by_account_date);
        dr->scan("AC       ", [&](db::Cursor& r) {
            // Returning true moves on to the next entry, so entries of other currencies are passed
            // over without ending the scan.
            if (text::trim(r.text("dr_dcode")) != code) return true;
            const std::string brief = r.text("dr_brief");
            // The last " to " is used, so the same word earlier in the text does no harm: a brief
            // ending in " to 1.25" gives 1.25. Entries without it are not rate changes and are
            // left out.
            const size_t at = brief.rfind(" to ");
            if (at == std::string::npos) return true;
            rows.push_back(r.get("dr_date").date().dtoc(app().date_format()) + "  " + r.text("dr_time") + "  " +
                           text::trim(brief.substr(at + 4)));
            return true;
        });
    }
    auto& list = lst_history_;
    list.set_font_name(app().display.listfontname);
    list.set_font_size(app().display.listfontsize);
    list.set_rows(std::move(rows));
    return true;
}

// ---- Base currency.

setup_currency_type_base::setup_currency_type_base()
    : Window("setup_currency_type_base"),
      lbl_question_(add<forms::Label>("lbl_question", "")),
      lbl_note_(add<forms::Label>("lbl_note", "Every other exchange rate is restated against the new base currency.")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Set to Base Currency");
    set_modal(true);
    cmd_ok_.on_click = [this] { this->ok(); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { Release(); };
}

bool setup_currency_type_base::Init() {
    frame::setup(*this);
    frame::setup_display(*this);
    // Set before anything can close the window, so Cancel hands back the empty text that
    // set_to_base takes as no change.
    return_value = Value(std::string());
    code_ = param_count() >= 1 && param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : "";
    lbl_question_.set_caption("Make " + code_ + " the base currency of this company?");
    return true;
}

void setup_currency_type_base::ok() {
    // The company record keeps a three-letter base currency code.
    if (code_.empty() || code_.size() > 3) {
        app().message_box("Only a currency with a code of up to three letters can be the base currency.  ",
                          "Invalid input", forms::Icon::Stop);
        return;
    }
    // The whole change is made by this call. On failure its reason is shown and the window stays
    // open, so the user can try again or cancel.
    const frame::Result<BaseCurrencySet> set = set_base_currency(ctx(), code_);
    if (!set) {
        app().message_box(set.reason(), "Change not possible", forms::Icon::Stop);
        return;
    }
    // Must come before the window closes: the caller then shows the base from the company data and
    // marks the base currency by it.
    app().refresh_company();
    return_value = Value(code_);
    Release();
}

}  // namespace acc::company
