// The currency codes (code type "C") in the code maintenance window: a name and an
// exchange rate of up to 7 decimals against the base currency, whose rate stays 1 and
// which is neither deleted nor given another code. A changed rate is written to the
// diary; a rate of zero or below is refused as it is typed.
#include "company/codes/code_tables.h"

#include "company/company_details.h"
#include "frame/procs/diary.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

// The date as text in the regional order with a two-digit year.
std::string short_date(Date d, const DateFormat& f) {
    // A ten-character date loses its century: "31/12/2024" becomes "31/12/" plus "24", and in
    // year-first order "2024/12/31" becomes "24/12/31". Text of another length is returned as it
    // is.
    const std::string full = d.dtoc(f);
    if (full.size() != 10) return full;
    return f.order == DateOrder::YMD ? full.substr(2) : full.substr(0, 6) + full.substr(8);
}

// The rate box may hold a number or text, since this window fills it with text. Unreadable text
// and other kinds of value give nothing, and the callers decide what that means.
std::optional<Decimal> typed_rate(const Value& v) {
    if (v.kind() == Value::Kind::Number) return v.number();
    if (v.kind() == Value::Kind::Text) return Decimal::try_parse(v.text());
    return std::nullopt;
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
    // The table and field pairs that hold a currency code, in the form code_used_in searches.
    t.uses = {{"nl_ac", "ac_curr"}, {"nl_th", "th_curr"}};
    return t;
}

setup_currency_type::setup_currency_type()
    : CodeWindow("setup_currency_type", currency_type()),
      lbl_base_(add<forms::Label>("lbl_base", "The base currency for this ledger is")),
      lbl_rate_(add<forms::Label>("lbl_rate", "Ex. Rate")),
      txt_rate_(add<forms::TextBox>("txt_rate")),
      lbl_rate_base_(add<forms::Label>("lbl_rate_base", "(exchange rate)")) {
    txt_rate_.set_input_mask("999999.9999999");
    // A box that is closed for typing passes untested. Otherwise an unreadable rate is refused
    // like a zero one, and the mark is taken off again once a good rate is entered.
    txt_rate_.on_valid = [this] {
        if (txt_rate_.read_only()) return true;
        const auto rate = typed_rate(txt_rate_.value());
        if (!rate || *rate <= Decimal(0)) {
            mark("txt_rate", true);
            app().message_box("Exchange rate must be greater than zero.  ", "Invalid input", forms::Icon::Stop);
            return false;  // the rate is refused where it is typed
        }
        mark("txt_rate", false);
        return true;
    };
}

bool setup_currency_type::Init() {
    // The currency name is known only at run time, so both captions are completed here, before the
    // base window starts up. With GBP the second reads "( = 1 GBP )".
    const std::string base = text::trim(app().company().app_currency);
    lbl_base_.set_caption("The base currency for this ledger is " + base);
    lbl_rate_base_.set_caption("( = 1 " + base + " )");
    return CodeWindow::Init();
}

// Compares the start of the code, over the length of the base currency. The test for an empty base
// matters: an empty text is the start of every code, so all currencies would count as the base.
bool setup_currency_type::is_base(db::Cursor& cd) const {
    const std::string base = text::trim(app().company().app_currency);
    return !base.empty() && text::trim(cd.text("cd_code")).substr(0, base.size()) == base;
}

// The columns must keep to the heading set in currency_type: two blanks after the code, 25
// characters of name, then the rate in 13 places with 7 decimals.
std::string setup_currency_type::list_row(db::Cursor& cd) {
    return cd.text("cd_code") + "  " + text::pad_right(text::left(cd.text("cd_desc"), 25), 25) +
           cd.number("cd_value").str(13, 7) + "  " + cd.text("cd_ncode1");
}

void setup_currency_type::clear_more() {
    txt_rate_.set_value(Value(Decimal(0).with_scale(7).to_string(7)));
    mark("txt_rate", false);
    // Must be reset with the boxes: while it is set, write_more saves a rate of 1 whatever was
    // typed.
    base_selected_ = false;
}

// Sets the flag that open_more and write_more rely on, so it has to run before them for a selected
// code.
void setup_currency_type::show_record(db::Cursor& cd) {
    base_selected_ = is_base(cd);
    txt_rate_.set_value(Value(cd.number("cd_value").to_string(7)));
}

void setup_currency_type::open_more(bool open, bool is_new) {
    if (is_new) txt_rate_.set_value(Value(Decimal(1).to_string(7)));
    // The rate can be typed for a new currency and for a selected one other than the base.
    txt_rate_.set_read_only(!open || (!is_new && base_selected_));
    mark("txt_rate", false);
}

// Compares the rate to be saved with the stored one and notes a difference in the diary. The
// comparison needs the old rate, so this has to run before the record is overwritten.
void setup_currency_type::write_more(std::vector<db::Assignment>& values, bool is_new) {
    // An unreadable rate becomes 1, and so does a rate of zero or below. For the base currency 1
    // is forced, whatever the box holds.
    Decimal rate = typed_rate(txt_rate_.value()).value_or(Decimal(1));
    if (rate <= Decimal(0) || base_selected_) rate = Decimal(1);
    if (!is_new && selected_ != 0 && cd().go(selected_)) {
        const Decimal stored = cd().number("cd_value");
        if (stored != rate) {
            const std::string code = cd().text("cd_code");
            frame::diary_event(ctx(), "A", "C", code,
                               "Currency: " + text::trim(code) + " changed from " + text::trim(stored.to_string(7)) +
                                   " to " + text::trim(rate.to_string(7)),
                               box_text("txt_name"));
        }
    }
    values.push_back({"cd_value", Value(rate)});
    // The list shows this date under "LastChge". It is set on each save, also when the rate is the
    // same as before.
    values.push_back({"cd_ncode1", Value(short_date(app().now().date(), app().date_format()))});
}

bool setup_currency_type::delete_guard(db::Cursor& cd) { return !is_base(cd); }
bool setup_currency_type::change_guard(db::Cursor& cd) { return !is_base(cd); }

}  // namespace acc::company
