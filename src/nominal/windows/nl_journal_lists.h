// Two list windows of the nominal ledger. `nl_journal_list`: the live postings of one
// source record that is not a ledger transaction (an asset's depreciation journals, a
// recurring or standing journal's postings; with no record, the ledger's journals),
// newest first, printed or sent to a
// spreadsheet. `nl_recurring_list`: the recurring journal definitions, the way to
// create, view, change and copy them in the recurring journal window. Both read only
// the page of rows they show, and everything only when they print.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/window/window.h"
#include "platform/sys/text.h"
#include "nominal/windows/nl_enquiry.h"

namespace acc::nominal {

class nl_journal_list : public frame::Window {
public:
    // `source`: the source listed when the opener names none (the standing journals
    // of `nl_standing_list`).
    explicit nl_journal_list(std::string source = {});
    bool Load() override;
    bool Init() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    static constexpr const char* heading =
        "Date      Period   A/c.      Description                      Debit            Credit";
    static constexpr int page_rows = 15;
    // What a row shows of its leg.
    static const std::vector<std::string_view> row_fields;

private:
    std::optional<std::string> row_of(db::Cursor& th, bool sheet);
    void show(const std::vector<std::string>& rows);
    void print();

    forms::Label& lbl_code_;
    forms::TextBox& txt_code_;
    forms::Label& lbl_desc_;
    forms::TextBox& txt_desc_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_account_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;

    // No record given: the postings of the source under every reference.
    bool whole_source() const { return text::trim(tcode_).empty(); }

    std::string source_, tcode_;
    std::string default_source_;
    RecordPages pages_{page_rows, row_fields};
};

class nl_recurring_list : public frame::Window {
public:
    nl_recurring_list();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    static constexpr const char* heading =
        "Description                             Start     End       Next                 Value";
    static constexpr int page_rows = 15;

private:
    std::optional<std::string> row_of(db::Cursor& rh);
    void show(const std::vector<std::string>& rows);
    std::string chosen_code() const;
    bool may_add() const;
    void print();

    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_details_;
    forms::Button& cmd_new_;
    forms::Button& cmd_copy_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;

    RecordPages pages_{page_rows};
    bool loaded_ = false;
};

}  // namespace acc::nominal
