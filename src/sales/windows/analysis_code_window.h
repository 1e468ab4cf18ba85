// What the sales and purchase analysis code windows share: the code maintenance window
// whose Delete Code and Change Code are the ledger's engine calls (refused, with the
// table named, while a table holds the code), whose Save and New follow every input's
// kept validity, and the look-ups their inputs make as they are left: the tax code a
// typed default tax code selects and a nominal account by its visible code.
#pragma once

#include <optional>
#include <string>

#include "company/windows/codes/code_window.h"
#include "frame/result.h"

namespace acc::sales {

// The description of the tax code a typed default tax code selects ("5" and "05" tax code
// 5, a text without leading digits 0, 100 or more none); "" for a blank text, nothing when
// there is no such tax code. `cd` is the window's `ac_cd`, left where it stood.
std::optional<std::string> analysis_tax_name(db::Cursor& cd, const std::string& typed);

// The description of the nominal account whose visible code is `code` exactly, of any
// type; nothing when there is none (or `nl_ac` is not open in the session).
std::optional<std::string> nl_account_name(db::DataSession& s, const std::string& code);

// The visible code of a stored internal account number, as a box shows it (8 characters;
// blanks when there is none).
std::string shown_account(const frame::Book& book, const std::string& ncode);

// A code a picker handed back, trimmed; "" when none.
std::string picked_code(const Value& got);

class AnalysisCodeWindow : public company::CodeWindow {
public:
    AnalysisCodeWindow(std::string name, company::CodeType type);
    bool Load() override;

protected:
    // The ledger's engine calls.
    virtual std::optional<std::string> code_in_use(const std::string& code) = 0;
    virtual frame::Result<bool> delete_engine(const std::string& code) = 0;
    virtual frame::Result<bool> change_engine(const std::string& old_code, const std::string& new_code) = 0;
    // Save (and New, where the window says so) enabled from the inputs' kept validity.
    virtual void check_ok() = 0;
    bool check_code() override;
    // A box's text as a code: trimmed, upper case.
    std::string typed(const forms::Control& box) const;
    // The tax code check: the tax code's description beside the box, or "[code not
    // found?]" with the box marked.
    void check_tax(forms::TextBox& box, forms::Label& name);
    // What a save ends with: the list reset after a write; a refusal shown (the code box
    // marked when the code is taken) and false.
    bool saved(const frame::Result<bool>& r, bool empty_code);

private:
    void delete_selected();
    void change_selected();
};

}  // namespace acc::sales
