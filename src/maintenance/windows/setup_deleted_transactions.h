// The deleted-transactions window `setup_deleted_transactions` ("List Deleted
// Transactions"): one page per ledger listing what was deleted (sales and purchase
// transactions with status "D", nominal postings with a deletion stamp), newest first,
// with the count, the record's and its account's windows, and the ledger's deleted-
// transactions report over a date range to the chosen output, and undeletes a sales or
// purchase transaction through its ledger's engine.
//
//   s.open("setup_deleted_transactions");   // no parameters, nothing handed back
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::maintenance {

class setup_deleted_transactions : public frame::Window {
public:
    setup_deleted_transactions();
    bool Load() override;
    bool Init() override;
    bool KeyPress(int key, int shift_state) override;
    void Unload() override;

    static constexpr const char* caption_text = "List Deleted Transactions";
    static constexpr const char* not_found_text = "Transaction could not be found?  ";
    static constexpr const char* confirm_text = "Permanently clear down deleted transactions?  ";
    static constexpr const char* completed_text = "Clear down completed.  ";
    static constexpr const char* undelete_question = "Undelete this transaction?  ";

    enum Ledger { sales = 0, purchases = 1, nominal = 2 };
    void load_list(Ledger k);

private:
    // One page: its list, count, buttons, dates and output choice.
    struct LedgerPage {
        forms::Page* page;
        forms::Label* heading;
        forms::ListBox* list;
        forms::Label* count;
        forms::Button* details;
        forms::Button* account;
        forms::Button* undelete = nullptr;  // the sales and purchase pages
        forms::Button* report;
        forms::TextBox* from;
        forms::TextBox* to;
        forms::ComboBox* output;
    };
    void make_page(Ledger k, const char* key, const char* heading, const char* account_caption, const char* from_caption);
    std::vector<std::string> sales_or_purchase_rows(Ledger k);
    std::vector<std::string> nominal_rows();
    void row_chosen(Ledger k);
    void transaction_details(Ledger k);
    void account_details(Ledger k);
    void check_dates(Ledger k, bool from_left);
    void check_output(Ledger k);
    void run_report(Ledger k);
    bool may_undelete();
    void undelete(Ledger k);
    void open_clear_down();
    void close_clear_down();
    void clear_down_deleted_transactions();

    std::array<LedgerPage, 3> pages_{};
    forms::PageFrame& pgf_;
    forms::Label& lbl_info_;
    forms::Button& cmd_close_;
    forms::Button& cmd_help_;
    forms::Button& cmd_clear_;
    // The clear-down panel, shown while the pages are disabled.
    forms::Container& cnt_clear_;
    forms::Label& lbl_clear_;
    forms::TextBox& txt_cutoff_;
    std::array<forms::CheckBox*, 3> check_clear_{};
    forms::Button& cmd_clear_ok_;
    forms::Button& cmd_clear_cancel_;
};

}  // namespace acc::maintenance
