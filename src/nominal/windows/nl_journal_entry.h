// The journal entry window `nl_journal_entry` (narrow `_1` and wide `_2` layouts, one
// class), its notes window `nl_journal_entry_notes` and the journal history window
// `nl_journal_history`.
//
// The journal entry window takes a grid of legs (account, description, department,
// debit, credit, tax code), keeps the running totals and the difference, and posts the
// journal as one group with source "JN " once it balances. Opened with a group number
// it edits that journal (the group is replaced in one transaction, see nl_journal.h);
// with the group number and "C" it starts a new journal copied from the group, with
// "R" one that reverses it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "nominal/windows/nl_entry_common.h"

namespace acc::nominal {

struct Journal;
struct JournalLeg;
struct JournalVersion;

class nl_journal_entry : public frame::Window {
public:
    nl_journal_entry();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // Grid columns, 1-based.
    enum Col { col_account = 1, col_name, col_desc, col_dept, col_debit, col_credit, col_tax };

    // The group being edited; empty for a new journal.
    const std::string& editing() const { return editing_; }
    const std::string& notes() const { return notes_; }
    // The group the last Post wrote.
    const std::string& last_posted() const { return last_posted_; }

private:
    forms::Grid& grid() const { return grd_legs_; }
    void fill(const Journal& j);
    void clear_journal();
    // Keeps one empty row at the end of the grid.
    void keep_blank_row();
    bool account_valid(int row);
    bool amount_valid(int row, int col);
    void update_totals();
    void post();
    void pick_account();
    void delete_line();

    std::string editing_;
    std::string notes_;
    // The legs a journal was filled from, by grid row: a line whose account and
    // amounts are still those of its leg keeps the leg's currency amounts and mark.
    std::vector<std::shared_ptr<const JournalLeg>> loaded_;
    std::string last_posted_;
    bool view_only_ = false;

    // The window's controls, made with it.
    entry::HeaderFields header_;
    forms::Grid& grd_legs_;
    forms::Label& lbl_debits_;
    forms::Label& lbl_debit_total_;
    forms::Label& lbl_credits_;
    forms::Label& lbl_credit_total_;
    forms::Label& lbl_difference_;
    forms::Label& lbl_difference_total_;
    forms::Button& cmd_account_;
    forms::Button& cmd_delete_line_;
    forms::Button& cmd_notes_;
    forms::Button& cmd_history_;
    entry::PostButtons buttons_;
};

class nl_journal_entry_notes : public frame::Window {
public:
    nl_journal_entry_notes();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    std::string passed_;

    forms::EditBox& edt_notes_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

class nl_journal_history : public frame::Window {
public:
    nl_journal_history();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void load_list();
    std::string group_;

    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_help_;
};

// A row of the history list: the version's group (8, right-aligned), its posting date
// and time, who posted it, and what became of it.
std::string journal_history_row(const frame::Session& s, const JournalVersion& v);

}  // namespace acc::nominal
