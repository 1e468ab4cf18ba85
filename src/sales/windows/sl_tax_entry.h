// The tax entry of the customer adjustment and write-off windows: the tax code with its
// picker and description, the four level amounts (overtypable once a code is found) with
// their rates, the total, and the Tax Calc button.
//
//   TaxEntry tax(*this);                    // in the window's constructor
//   tax.place(8, 114, 192);                 // the code row, the first level row
//   tax.setup(company);                     // captions; rows of unnamed levels hidden
//   tax.validate(book, amount);             // the code looked up, the tax worked out
//
// A level whose name is empty has its row hidden; a ledger without tax (app_notax) hides
// the code, Tax Calc, the first level and the total; a company not registered for tax
// (app_istax) keeps the code and the amounts read-only, so no tax is keyed without its
// analysis row.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "frame/book.h"
#include "frame/procs/tax.h"
#include "frame/window/window.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

class TaxEntry {
public:
    explicit TaxEntry(frame::Window& w);
    // Where the rows stand: the code row at `code_y`, the levels from `level_y`, the total
    // below them.
    void place(int code_y, int level_y);
    void setup(const frame::CompanyContext& co);

    // The code looked up and the tax of `amount` worked out for each level, replacing
    // what was typed. `not_found` is the description shown for a code without a record.
    // False when the code was not found.
    bool validate(const frame::Book& b, const Decimal& amount, const std::string& not_found);
    // The total of `amount` and the level amounts shown.
    void show_total(const Decimal& amount);
    Decimal total(const Decimal& amount) const;
    // A shown transaction's analysis: its code, description and rates, or none.
    void show(const std::string& code, const std::string& desc, const std::array<Decimal, frame::tax_level_count>& rates,
              bool found);
    void set_amounts(const std::array<Decimal, frame::tax_level_count>& tax);

    std::string code() const;
    std::array<Decimal, frame::tax_level_count> amounts() const;
    bool keyed() const { return keyed_; }        // tax may be keyed here (registered, ledger with tax)
    bool wrong() const { return wrong_; }        // the code was not found
    void set_editable(bool on);
    void set_code(const std::string& code);

    // Run after a level amount or the code changed (the window's OK rule).
    std::function<void()> changed;
    // The amount the tax is worked out on, and a new one the calculator handed back.
    std::function<Decimal()> amount;
    std::function<void(const Decimal&)> set_amount;
    // The window's own check of the code (its texts), run when the code changes.
    std::function<void()> revalidate;

    forms::Label& code_caption;
    forms::TextBox& code_box;
    forms::Button& find_code;
    forms::Label& code_desc;
    forms::Button& tax_calc;
    std::array<forms::Label*, frame::tax_level_count> level_caption{};
    std::array<forms::TextBox*, frame::tax_level_count> level{};
    std::array<forms::Label*, frame::tax_level_count> rate{};
    std::array<forms::Label*, frame::tax_level_count> percent{};
    forms::Label& total_caption;
    forms::Label& total_label;

private:
    void recheck();
    void set_levels_editable(bool on);
    frame::Window& w_;
    bool keyed_ = true, wrong_ = false, editable_ = true;
    std::array<bool, frame::tax_level_count> named_{};
};

}  // namespace acc::sales
