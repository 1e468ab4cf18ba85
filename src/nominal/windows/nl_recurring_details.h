// The recurring journal window `nl_recurring_details`: one recurring journal's
// definition (description, first date, interval in weeks or months, a number of
// postings or a last date) and its lines (account, department, notes, debit, credit,
// tax code) with the running totals, the next date and the count the posting runs
// have reached. Opened with no argument it makes a new journal; with a journal code it
// shows and changes that journal, which it may also delete; with a code and "C" it
// starts a new journal copied from that one. Save is offered only while the journal
// can be saved as it stands (its lines balance and every account exists); each save
// and delete is one engine call (nl_recurring_store.h), and a refusal is shown.
#pragma once

#include <string>

#include "frame/window/window.h"

namespace acc::forms {
class Grid;
}

namespace acc::nominal {

struct RecurringJournal;

class nl_recurring_details : public frame::Window {
public:
    nl_recurring_details();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // Grid columns, 1-based.
    enum Col { col_account = 1, col_name, col_dept, col_notes, col_debit, col_credit, col_tax };

    // The journal being changed; empty for a new one (also a copy).
    const std::string& editing() const { return editing_; }
    // The journal the last Save wrote.
    const std::string& last_saved() const { return last_saved_; }

private:
    void fill(const RecurringJournal& j, bool copy);
    RecurringJournal journal() const;
    void keep_blank_row();
    bool account_valid(int row);
    bool amount_valid(int row, int col);
    // Totals, the colours of missing or wrong inputs, and whether Save is offered.
    void refresh();
    void pick_account();
    void delete_line();
    void save();
    void remove();

    // The captions, made with the inputs they name (declared first: set while those are made).
    struct Captions {
        forms::Label* ref = nullptr;
        forms::Label* desc = nullptr;
        forms::Label* first = nullptr;
        forms::Label* every = nullptr;
        forms::Label* postings = nullptr;
        forms::Label* last = nullptr;
        forms::Label* next = nullptr;
        forms::Label* posted = nullptr;
        forms::Label* debits = nullptr;
        forms::Label* credits = nullptr;
        forms::Label* difference = nullptr;
    } captions_;
    forms::TextBox& txt_ref_;
    forms::TextBox& txt_desc_;
    forms::TextBox& txt_first_;
    forms::TextBox& txt_every_;
    forms::ComboBox& cbo_unit_;
    forms::TextBox& txt_postings_;
    forms::TextBox& txt_last_;
    forms::TextBox& txt_next_;
    forms::TextBox& txt_posted_;
    forms::Grid& grd_lines_;
    forms::Label& lbl_debit_total_;
    forms::Label& lbl_credit_total_;
    forms::Label& lbl_difference_total_;
    forms::Label& lbl_problem_;
    forms::Button& cmd_account_;
    forms::Button& cmd_delete_line_;
    forms::Button& cmd_save_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_close_;
    forms::Button& cmd_help_;

    std::string editing_;
    std::string last_saved_;
    bool view_only_ = false;
};

}  // namespace acc::nominal
