// The tax entry shared by the adjustment and write-off windows.
#include "sales/windows/sl_tax_entry.h"

#include "frame/report/report_format.h"
#include "frame/window/input_flags.h"
#include "frame/window/placement.h"
#include "platform/sys/text.h"
#include "sales/sl_adjust.h"

namespace acc::sales {

namespace {

constexpr const char* money_mask = "999999999999.99";

std::string rate_text(const Decimal& r) { return text::trim(r.to_string(4)); }

}  // namespace

// The controls are added through the parameter because w_ is declared after them and is not yet
// set while they are built. The handlers below capture this, so the entry must stay at the address
// where it was constructed.
TaxEntry::TaxEntry(frame::Window& w)
    : code_caption(w.add<forms::Label>("lbl_taxcode_c", "VAT Code")),
      code_box(w.add<forms::TextBox>("txt_taxcode")),
      find_code(w.add<forms::Button>("cmd_find_taxcode", "F")),
      code_desc(w.add<forms::Label>("lbl_taxcode_desc")),
      tax_calc(w.add<forms::Button>("cmd_taxcalc", "Tax Calc")),
      total_caption(w.add<forms::Label>("lbl_total_c", "Total")),
      total_label(w.add<forms::Label>("lbl_total", "0.00")),
      w_(w) {
    for (int l = 0; l < frame::tax_level_count; ++l) {
        // Control names count from 1 and the arrays from 0: level[0] is txt_tax1.
        const std::string n = std::to_string(l + 1);
        level_caption[l] = &w.add<forms::Label>("lbl_tax" + n + "_c");
        level[l] = &w.add<forms::TextBox>("txt_tax" + n, Value(Decimal(0)));
        rate[l] = &w.add<forms::Label>("lbl_rate" + n);
        percent[l] = &w.add<forms::Label>("lbl_pct" + n, "%");
        level[l]->set_input_mask(money_mask);
        level[l]->set_read_only(true);
        // An overtyped amount changes only the total; the tax is not worked out again, or the
        // typed figure would be lost.
        level[l]->on_valid = [this] {
            if (amount) show_total(amount());
            if (changed) changed();
            return true;
        };
    }
    code_box.set_input_mask("99");
    code_box.set_max_length(2);
    code_box.on_valid = [this] {
        // Leaving a read-only code box must not recheck, since that would replace the amounts of a
        // shown transaction.
        if (code_box.read_only()) return true;
        recheck();
        return true;
    };
    find_code.on_click = [this] {
        const Value v = w_.app().call("find_sales_tax_code");
        if (text::trim(text_of(v)).empty()) return;
        code_box.set_value(Value(text::trim(text_of(v))));
        recheck();
        // The focus moves after the recheck, because a level box is unlocked only once the code
        // has been found.
        w_.app().set_focus(*level[0]);
    };
    tax_calc.on_click = [this] {
        if (!w_.app().registry().has("app_tax_calculator")) return;
        const Value v = w_.app().call("app_tax_calculator", {Value(code()), Value(amount ? amount() : Decimal(0))});
        const std::string got = text_of(v);
        if (got.empty()) return;
        code_box.set_value(Value(text::trim(got.substr(0, 2))));
        // The calculator's answer is one text: two characters of code, then up to twelve of
        // amount. "1 250.00" gives code 1 and amount 250.00; an answer of two characters or fewer
        // gives amount 0.
        const Decimal typed = got.size() > 2 ? Decimal::val(text::trim(got.substr(2, 12))) : Decimal(0);
        if (set_amount) set_amount(typed);
        // This comes after the code and amount are set, as the tax is worked out on what both then
        // hold.
        recheck();
    };
}

// The window's own check takes the place of the plain one when it is set, so that it can supply
// its own texts. It is expected to call validate itself.
void TaxEntry::recheck() {
    if (revalidate) revalidate();
    else validate(w_.app().book(w_.session(), w_.name()), amount ? amount() : Decimal(0), "");
    if (changed) changed();
}

void TaxEntry::place(int code_y, int level_y) {
    frame::place({{code_caption, 8, code_y, 110, 22},
                  {code_box, 120, code_y, 40, 22},
                  {find_code, 164, code_y, 24, 22},
                  {code_desc, 194, code_y, 180, 22},
                  {tax_calc, 380, code_y, 80, 22}});
    // Rows are 26 apart and the total takes the next place after the last level: with level_y 192
    // and four levels they stand at 192, 218, 244 and 270, and the total at 296.
    for (int l = 0; l < frame::tax_level_count; ++l) {
        const int y = level_y + 26 * l;
        frame::place({{*level_caption[l], 8, y, 110, 22},
                      {*level[l], 120, y, 130, 22},
                      {*rate[l], 254, y, 70, 22},
                      {*percent[l], 326, y, 20, 22}});
    }
    frame::place({{total_caption, 8, level_y + 26 * frame::tax_level_count, 110, 22},
                  {total_label, 120, level_y + 26 * frame::tax_level_count, 130, 22}});
}

void TaxEntry::setup(const frame::CompanyContext& co) {
    code_caption.set_caption(text::trim(co.app_tax_short) + " Code");
    for (int l = 0; l < frame::tax_level_count; ++l) {
        named_[l] = !text::trim(co.app_tax_level[l]).empty();
        level_caption[l]->set_caption(text::trim(co.app_tax_level[l]) + " Amount");
        // The first level is shown even without a name, unless the ledger has no tax; the others
        // depend on their name alone.
        const bool shown = (l == 0 || named_[l]) && !(l == 0 && co.app_notax);
        for (forms::Control* c : std::initializer_list<forms::Control*>{level_caption[l], level[l], rate[l], percent[l]})
            c->set_visible(shown);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{&code_caption, &code_box, &find_code, &code_desc,
                                                                     &tax_calc, &total_caption, &total_label})
        c->set_visible(!co.app_notax);
    // Must be set before set_editable, which reads it to decide whether the code and its buttons
    // open.
    keyed_ = co.app_istax && !co.app_notax;
    set_editable(true);
}

// Everything is reset first, so an empty code ends with zero tax, locked levels and a true result:
// it is not an error. An unknown code ends the same way but is marked wrong and returns false.
bool TaxEntry::validate(const frame::Book& b, const Decimal& amt, const std::string& not_found) {
    wrong_ = false;
    code_box.set_back_colour(frame::normal_colour);
    for (int l = 0; l < frame::tax_level_count; ++l) {
        rate[l]->set_caption("");
        level[l]->set_value(Value(Decimal(0)));
    }
    set_levels_editable(false);
    const std::string typed = code();
    bool found = true;
    if (typed.empty()) {
        code_desc.set_caption("");
    } else if (const std::optional<TaxCodeRecord> r = sl_tax_code_record(b, typed)) {
        code_desc.set_caption(text::trim(r->desc));
        const frame::TaxCalc t = frame::tax_calc(b.company().app_tax_tables, amt, std::stoi(r->code));
        for (int l = 0; l < frame::tax_level_count; ++l) {
            rate[l]->set_caption(rate_text(r->rate[l]));
            // Each level is rounded to two places on its own, so the total adds the figures the
            // user sees.
            level[l]->set_value(Value(t.app_tax_return[l].round(2)));
        }
        set_levels_editable(true);
    } else {
        code_desc.set_caption(not_found.empty() ? "[not found?]" : not_found);
        code_box.set_back_colour(frame::mandatory_colour);
        found = false;
        wrong_ = true;
    }
    show_total(amt);
    return found;
}

Decimal TaxEntry::total(const Decimal& amt) const {
    Decimal t = amt;
    for (const Decimal& v : amounts()) t += v;
    return t.round(2);
}

void TaxEntry::show_total(const Decimal& amt) {
    total_label.set_caption(frame::money_text(w_.app(), total(amt)));
}

// Fills the code, description and rates without a lookup, so a stored analysis appears as it was
// saved. The level amounts are left alone; set_amounts supplies them.
void TaxEntry::show(const std::string& c, const std::string& desc,
                    const std::array<Decimal, frame::tax_level_count>& rates, bool found) {
    code_box.set_value(Value(text::trim(c)));
    code_desc.set_caption(found ? text::trim(desc) : std::string("No tax code"));
    for (int l = 0; l < frame::tax_level_count; ++l) rate[l]->set_caption(found ? rate_text(rates[l]) : "n/a");
}

void TaxEntry::set_amounts(const std::array<Decimal, frame::tax_level_count>& tax) {
    for (int l = 0; l < frame::tax_level_count; ++l) level[l]->set_value(Value(tax[l]));
}

void TaxEntry::set_code(const std::string& c) { code_box.set_value(Value(c)); }

std::string TaxEntry::code() const { return text::trim(text_of(code_box.value())); }

std::array<Decimal, frame::tax_level_count> TaxEntry::amounts() const {
    std::array<Decimal, frame::tax_level_count> out{};
    for (int l = 0; l < frame::tax_level_count; ++l)
        out[l] = level[l]->visible() ? money_of(level[l]->value()).round(2) : Decimal(0);
    return out;
}

void TaxEntry::set_editable(bool on) {
    editable_ = on;
    code_box.set_read_only(!on || !keyed_);
    find_code.set_enabled(on && keyed_);
    tax_calc.set_enabled(on && keyed_);
    // Turning editing on does not unlock the levels; they wait for validate to find a code.
    // Turning it off locks them at once.
    if (!on) set_levels_editable(false);
}

void TaxEntry::set_levels_editable(bool on) {
    for (forms::TextBox* b : level) b->set_read_only(!on || !editable_ || !keyed_);
}

}  // namespace acc::sales
