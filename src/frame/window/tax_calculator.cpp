// The tax calculator windows.
#include "frame/window/tax_calculator.h"

#include <optional>

#include "frame/company/company_context.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// A number typed into a box, or given as a parameter; nothing when it is not one.
std::optional<Decimal> number_of(const Value& v) {
    // Numbers are taken as they are and text is trimmed before parsing. Other kinds, such as a
    // parameter of another type, give nothing, which lets each caller choose its own fallback.
    if (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer) return v.number();
    if (v.kind() == Value::Kind::Text) return Decimal::try_parse(text::trim(v.text()));
    return std::nullopt;
}

// A tax code 0 to 99 as typed or given (" 1", "1" or 1).
std::optional<int> code_of(const Value& v) {
    const auto n = number_of(v);
    // Comparing the number with itself at scale 0 refuses fractions: 1.5 differs from its whole
    // form and gives nothing, while 1.00 passes as 1. The range check comes first, so the later
    // cast to int cannot overflow.
    if (!n || *n < Decimal(0) || *n > Decimal(tax_code_count - 1) || n->with_scale(0) != *n) return std::nullopt;
    return static_cast<int>(n->with_scale(0).to_int64());
}

}  // namespace

// The two names are the ones the windows are registered under. The controls are references filled
// by `add` in the order the header declares them, so moving a member there also changes the order
// in which the controls are made.
app_tax_calculator::app_tax_calculator(bool modal)
    : Window(modal ? "app_tax_calculator" : "app_tax_calculator_modeless"),
      modal_(modal),
      lbl_code_(add<forms::Label>("lbl_code", "Tax code")),
      txt_code_(add<forms::TextBox>("txt_code")),
      cmd_find_code_(add<forms::Button>("cmd_find_code", "F")),
      lbl_code_desc_(add<forms::Label>("lbl_code_desc", "")),
      lbl_net_(add<forms::Label>("lbl_net", "Net amount")),
      txt_net_(add<forms::TextBox>("txt_net")),
      lbl_gross_(add<forms::Label>("lbl_gross", "Gross amount")),
      txt_gross_(add<forms::TextBox>("txt_gross")),
      levels_{add_level(1), add_level(2), add_level(3), add_level(4)},
      lbl_total_(add<forms::Label>("lbl_total", "Total tax")),
      lbl_total_tax_(add<forms::Label>("lbl_total_tax", "")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", modal ? "Cancel" : "Close")) {
    set_caption("Tax Calculator");
    set_modal(modal);
    txt_code_.set_max_length(2);
    txt_net_.set_input_mask("999999999.99");
    txt_gross_.set_input_mask("999999999.99");
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    txt_code_.on_valid = [this] { return check_code(); };
    cmd_find_code_.on_click = [this] { find_code(); };
    // Leaving an amount box makes that amount the given one, and recalculate overwrites the other.
    // Text that is no number counts as 0 and is accepted.
    txt_net_.on_valid = [this] {
        from_gross_ = false;
        net_ = number_of(txt_net_.value()).value_or(Decimal(0));
        recalculate();
        return true;
    };
    txt_gross_.on_valid = [this] {
        from_gross_ = true;
        gross_ = number_of(txt_gross_.value()).value_or(Decimal(0));
        recalculate();
        return true;
    };
    cmd_ok_.on_click = [this] {
        // A modeless window keeps the empty text that Init put in return_value.
        if (modal_) return_value = Value(result_text());
        Release();
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

app_tax_calculator::LevelRow app_tax_calculator::add_level(int k) {
    const std::string n = std::to_string(k);
    return {&add<forms::Label>("lbl_level" + n, ""), &add<forms::Label>("lbl_level" + n + "_tax", "")};
}

// Runs before Init and gives the frame the window's own name and caption, so the modal and
// modeless windows are set up under different names.
bool app_tax_calculator::Load() {
    setup(*this, name(), caption());
    return true;
}

bool app_tax_calculator::Init() {
    // Scaling happens in here, so the window is positioned afterwards, with its enlarged size.
    setup_display(*this);
    app().position_form(*this);
    return_value = Value(std::string());
    cmd_ok_.set_visible(modal_);
    const CompanyContext& co = app().company();
    // Only the levels in operation are shown.
    for (size_t k = 0; k < levels_.size(); ++k) {
        // A level whose name is blank in the company's settings counts as out of operation. Its
        // labels are hidden, but its tax is still part of calc_ and of the text handed back.
        const std::string level = text::trim(co.app_tax_level[k]);
        levels_[k].name->set_caption(level);
        levels_[k].name->set_visible(!level.empty());
        levels_[k].tax->set_visible(!level.empty());
    }
    // A missing or unusable parameter becomes 0, so the window opened without arguments starts
    // with code 0 and zero amounts.
    code_ = code_of(param(1)).value_or(0);
    net_ = number_of(param(2)).value_or(Decimal(0));
    gross_ = number_of(param(3)).value_or(Decimal(0));
    // A caller that gives a gross amount and no net amount asks for the tax it contains.
    from_gross_ = net_ == Decimal(0) && gross_ != Decimal(0);
    txt_code_.set_value(Value(Decimal(code_).str(2)));
    recalculate();
    app().set_focus(from_gross_ ? txt_gross_ : txt_net_);
    return true;
}

bool app_tax_calculator::KeyPress(int key, int shift_state) {
    // Escape with a modifier key is left to others. Going through Click runs the same steps as the
    // button, so return_value is cleared before the window is released.
    if (key != forms::key::escape || shift_state != 0) return false;
    cmd_cancel_.Click();
    return true;
}

// Returning false refuses the entry and leaves code_ and the figures as they were. An accepted
// code is written back two wide, so "1" becomes " 1".
bool app_tax_calculator::check_code() {
    const auto code = code_of(txt_code_.value());
    if (!code) {
        app().message_box("A tax code is a number from 0 to 99.  ", "Invalid input", forms::Icon::Stop);
        return false;
    }
    code_ = *code;
    txt_code_.set_value(Value(Decimal(code_).str(2)));
    recalculate();
    return true;
}

void app_tax_calculator::find_code() {
    const Value got = app().call("find_sales_tax_code");
    // Anything but a non-blank text means that no code was picked, and the present code stays.
    const auto code = got.kind() == Value::Kind::Text && !text::trim(got.text()).empty() ? code_of(got) : std::nullopt;
    if (!code) return;
    code_ = *code;
    txt_code_.set_value(Value(Decimal(code_).str(2)));
    recalculate();
}

// The amount given last stays fixed and the other follows from it, also when just the code
// changes. If the tables find a tax of 20 in a gross of 120, the net becomes 100; from a net of
// 100 with that tax the gross becomes 120.
void app_tax_calculator::recalculate() {
    const TaxTables& t = app().company().app_tax_tables;
    if (from_gross_) {
        calc_ = tax_calc_inc(t, gross_, code_);
        net_ = gross_ - calc_.tax;
    } else {
        calc_ = tax_calc(t, net_, code_);
        gross_ = net_ + calc_.tax;
    }
    show();
}

void app_tax_calculator::show() {
    const TaxTables& t = app().company().app_tax_tables;
    lbl_code_desc_.set_caption(text::trim(t.row(code_).desc));
    // The boxes show two decimals, while net_ and gross_ keep the value they were worked out with.
    txt_net_.set_value(Value(net_.with_scale(2)));
    txt_gross_.set_value(Value(gross_.with_scale(2)));
    for (size_t k = 0; k < levels_.size(); ++k) levels_[k].tax->set_caption(calc_.app_tax_return[k].str(12, 2));
    lbl_total_tax_.set_caption(calc_.tax.str(12, 2));
}

// Callers cut this text by position, so widths and order must not change. For code 1 and net 100
// it starts with " 1" and "100.00" padded to 12, which puts level 1 at offset 14 and level 2 at
// 26.
std::string app_tax_calculator::result_text() const {
    std::string out = Decimal(code_).str(2) + net_.str(12, 2);
    for (const Decimal& d : calc_.app_tax_return) out += d.str(12, 2);
    return out;
}

void register_tax_calculator_windows(forms::Registry& r) {
    r.add("app_tax_calculator", [] { return std::make_unique<app_tax_calculator>(true); });
    r.add("app_tax_calculator_modeless", [] { return std::make_unique<app_tax_calculator>(false); });
}

}  // namespace acc::frame
