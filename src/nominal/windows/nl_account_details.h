// The nominal account window, `nl_account_details_1` (narrow) and
// `nl_account_details_2` (wide): one account of the chart at a time, looked up by its
// visible code, created, changed, given another visible code, archived or deleted,
// under the account's soft edit lock. The enquiry of the account (balances by year,
// totals and postings by period, documents) lives on its pages.
//
// Opened without a parameter (empty), with "*NEW*" (a new account on first
// activation) or with an internal account code (that account).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "nominal/nl_accounts.h"
#include "nominal/windows/nl_account_enquiry.h"
#include "nominal/windows/nl_windows.h"

namespace acc::nominal {

class nl_account_details : public frame::Window {
public:
    nl_account_details();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    // Another window came in front: leaving the code input now checks nothing.
    void Deactivate() override { lost_focus_ = true; }
    bool QueryUnload() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;
    void MouseMove() override;

    // Window state.
    bool insert = false;        // a new account is being entered, not yet saved
    bool amend = false;         // an existing account is displayed
    std::string record_lock;    // soft-lock stamp held on the displayed account; empty: none
    std::string form_caption;   // the title as set in Init
    bool new_account = false;   // opened with "*NEW*"
    bool exit = false;          // the account asked for was not found
    std::vector<std::string> currency_codes;

private:
    // A group code input: the code in capitals, its Find button, the group's name shown
    // beside it, the code type it is looked up as, and whether it is required (the
    // report group).
    struct GroupInput {
        forms::TextBox* code = nullptr;
        forms::Button* find = nullptr;
        forms::TextBox* name = nullptr;
        const char* code_type = "";
        bool required = false;
    };

    // Steps of the window.
    void load_step();
    void clear_step();
    void editable_state();
    void read_only_state();
    void check_save();
    bool save_step(bool from_save);
    void new_step();
    void find_step();
    void move_step(int direction);
    void change_code();
    void delete_step();
    void clear_button();
    void ok_button();
    // Asks to save unsaved details before the window moves away from them; false when
    // the user wanted them saved and they could not be.
    bool offer_save();
    void release_lock();
    void relock();
    // Read-only with Delete and Save off: the account is held elsewhere.
    void held_state();

    // Checks of the inputs (true: accept, the value may still be flagged).
    bool check_code();
    bool check_type();
    bool check_group(GroupInput& g);
    bool check_description();
    bool check_cash();
    bool check_choice(forms::ComboBox& combo, const char* message, const char* title);  // a list needing a choice
    void check_groups();  // the three group codes again, quietly

    // Helpers.
    bool may_change() const { return app().rights().may_add(company::Area::nominal_ledger); }
    bool may_delete() const { return app().rights().may_delete(company::Area::nominal_ledger); }
    bool on_account();                     // nl_ac positioned on the displayed account
    std::string typed_code() const;        // the code input, trimmed
    // An input whose value is missing or wrong is flagged (and coloured so); Save waits
    // until none is.
    void set_mandatory(forms::Control& input, bool flagged);
    bool flagged(const forms::Control& input) const;
    std::string snapshot() const;          // the details shown as one text, to tell a change
    bool has_live_legs(const std::string& ncode);
    int chosen_type() const;               // type list position - 1; -1 none
    AccountDetails details() const;        // what the inputs hold, as the engine takes it
    // The inputs the editable and read-only states switch, and those the check for Save
    // looks at.
    std::vector<forms::Control*> detail_inputs() const;
    std::vector<forms::Control*> checked_inputs() const;
    // The group picker `window` (with `params`) fills `g`, then the focus moves to `next`.
    void pick_group(GroupInput& g, const char* window, std::vector<Value> params, forms::Control& next);

    std::unique_ptr<AccountEnquiry> enquiry_;  // the balances, postings and documents of the account
    std::string ncode_;                    // internal code of the displayed account
    std::string loaded_;                   // snapshot after the last load or save
    frame::InputFlags flagged_;            // the inputs flagged now
    bool nl_link_ = false;
    bool over_button_ = false;
    bool over_help_ = false, over_ok_ = false, over_clear_ = false, over_new_ = false, over_change_ = false;
    int last_key_ = 0;
    bool lost_focus_ = false;  // the window lost the focus since the window last had it

    // The window's controls, made with it.
    forms::TextBox* txt_code_ = nullptr;
    forms::Button* cmd_find_ = nullptr;
    forms::Button* cmd_change_code_ = nullptr;
    forms::ComboBox* cbo_type_ = nullptr;
    GroupInput budget_{nullptr, nullptr, nullptr, "B", false};
    GroupInput report_{nullptr, nullptr, nullptr, "N", true};
    GroupInput cashflow_{nullptr, nullptr, nullptr, "F", false};
    forms::TextBox* txt_desc_ = nullptr;
    forms::TextBox* txt_cash_ = nullptr;
    forms::ComboBox* cbo_direct_ = nullptr;
    forms::ComboBox* cbo_currency_ = nullptr;
    forms::CheckBox* chk_archived_ = nullptr;
    forms::TextBox* txt_created_ = nullptr;
    forms::TextBox* txt_updated_ = nullptr;
    forms::PageFrame* pgf_ = nullptr;
    forms::EditBox* edt_notes_ = nullptr;
    forms::Button* cmd_new_ = nullptr;
    forms::Button* cmd_clear_ = nullptr;
    forms::Button* cmd_save_ = nullptr;
    forms::Button* cmd_delete_ = nullptr;
    forms::Button* cmd_prev_ = nullptr;
    forms::Button* cmd_next_ = nullptr;
    forms::Button* cmd_help_ = nullptr;
    forms::Button* cmd_ok_ = nullptr;
};

}  // namespace acc::nominal
