// The choices the details report windows of both ledgers share, on the options base of
// the report windows: five option groups of how much of each block to print, the check
// boxes of further blocks, the summary period, the two dates under their caption (checked
// together when either is left), "Select Everything" and the output selector. A window
// names its groups and boxes (DetailsTexts) and adds its own controls before them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/report/ledger_report.h"
#include "frame/report/report_options.h"
#include "platform/db/database.h"
#include "sales/reports/customer_details.h"

namespace acc::sales {

struct DetailsGroup {
    const char* name;
    const char* label;
    std::vector<std::string> options;
    int initial;
};
struct DetailsTexts {
    const char* group_caption;
    std::array<DetailsGroup, 5> groups;
    std::vector<std::pair<const char*, const char*>> checks;  // name, caption
    size_t additional_at;  // "Additional Items:" stands before this box
    const char* summary_label;
    const char* dates_label;
};

// The range and filters both list windows share; blank entries select everything. Text
// compares only as far as the entry reaches: "To: JON" takes JONES.
struct AccountRange {
    std::string code_from, code_to, name_from, name_to, pcode, tel;
    bool archived = false;
    // Whether an account's fields (ac_accno, ac_name, ac_pcode, ac_tel1, ac_tel2,
    // ac_archive) pass every test.
    bool passes(const Fields& ac) const;
};

class DetailsOptions : public frame::ReportOptionsBase {
public:
    // The value of group k (0 to 4) and of the summary; whether box k is ticked.
    int group(size_t k) const;
    int summary() const;
    bool ticked(size_t k) const;
    Date date_from() const;
    Date date_to() const;

    forms::OptionGroup& group_box(size_t k) { return *groups_[k]; }
    forms::CheckBox& check(size_t k) { return *checks_[k]; }
    forms::TextBox& date_from_box() { return txt_date_from_; }
    forms::TextBox& date_to_box() { return txt_date_to_; }
    forms::Button& select_all_button() { return cmd_select_all_; }
    ui::reportoutput& report_button() { return cmd_report_; }

protected:
    // `lead` adds the window's own controls, which stand before the shared ones.
    DetailsOptions(std::string name, const DetailsTexts& texts, const std::function<void(DetailsOptions&)>& lead);
    // The initial choices, the dates (1 January 2000 to the working date), the selector.
    void init_options();
    void dates_check();
    // What "Select Everything" does besides the groups and the boxes.
    virtual void select_all_more() {}

    // The single-account windows' own controls: the account's code and name, the
    // allocation button with its note.
    static void single_account_lead(DetailsOptions& w);
    // Looks the account of the internal code given (parameter 1) up in its table by code:
    // shows its code and name; else `missing` with the stop icon, and the window closes
    // when it is first activated.
    void find_account(const db::IndexOrder& by_code, const char* missing);
    void Activate() override;

    // What every read of a list run shares, taken before the run's page is made (the page
    // length is one of the reads): the reads of the accounts' database go through its
    // memory map's part of the file and, past it, through copies into a page cache of
    // bounded size, so the run's memory is the same however large the books, and they
    // share one read transaction. The run ends them once every account is read (end),
    // before it is delivered and kept.
    class ListReads {
    public:
        ListReads(DetailsOptions& w, const db::IndexOrder& by_number);
        void end();

    private:
        std::optional<db::BoundedMemory> bounded_;
        std::optional<db::SharedRead> snapshot_;
    };
    // A list run over the accounts of a table in the order given (visible code): the run
    // titled `title`, its first heading, each account that `selected` passes printed by
    // `print` (false: nothing printed), the separators (two rows, the rule when `more`,
    // two rows; none for one-line accounts with nothing more), Pause and Stop through the
    // busy window (the bar over the table's record count), the closing line
    // `closing(stopped)` after `closing_rows`; the run is delivered, a stopped one too.
    // The accounts are read with the named fields (archived ones only when asked for) a
    // page's worth at a time, so the first page is printed before the rest is read; the
    // `tables` the blocks read are opened once for the run, inside the run's `reads`. The
    // small blocks of a batch's accounts are read together (BatchBlocks, handed to
    // `print`, by the accounts' ac_acode). True when stopped.
    struct ListRun {
        const char* title;
        int width;
        bool one_line, more;
        int closing_rows;
        std::function<std::string(bool stopped)> closing;
        const db::IndexOrder& by_number;
        std::vector<std::string_view> fields;
        bool archived;
        std::vector<const char*> tables;
    };
    bool list_run(ListReads& reads, frame::LedgerReportPage& pg, const ListRun& r,
                  const std::function<bool(const Fields&)>& selected,
                  const std::function<bool(const Fields&, BatchBlocks&)>& print);
    // The single-account run: the please-wait window, the run addressed to the account's
    // e-mail, its blocks by `print`, the end line.
    void single_run(frame::LedgerReportPage& pg, const char* title, const std::string& closing,
                    const std::function<bool(const std::string& acode)>& print);
    std::string acode_, email_;
    bool closing_ = false;

    std::array<forms::OptionGroup*, 5> groups_{};
    std::array<int, 5> initial_{};
    std::vector<forms::CheckBox*> checks_;
    forms::OptionGroup* opt_summary_ = nullptr;
    forms::TextBox& txt_date_from_;
    forms::TextBox& txt_date_to_;
    forms::Button& cmd_select_all_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
};

}  // namespace acc::sales
