// Registration of the nominal ledger's windows and the settings and rights they read.
#include "nominal/windows/nl_windows.h"

#include "frame/session.h"
#include "nominal/windows/find_budget_group.h"
#include "nominal/windows/find_nlreport_group.h"
#include "nominal/windows/find_nominal.h"
#include "nominal/windows/find_period.h"
#include "nominal/windows/nl_account_details.h"
#include "nominal/windows/nl_budget_details.h"
#include "nominal/windows/nl_cash_entry.h"
#include "nominal/windows/nl_journal_entry.h"
#include "nominal/windows/nl_period_create.h"
#include "nominal/windows/nl_cash_account.h"
#include "nominal/windows/nl_cash_book.h"
#include "nominal/windows/nl_cash_statement.h"
#include "nominal/nl_records.h"
#include "nominal/windows/nl_report_groups.h"
#include "nominal/windows/nl_report_balance_sheet.h"
#include "nominal/windows/nl_report_cash_flow_budgets.h"
#include "nominal/windows/nl_report_profit_loss.h"
#include "nominal/windows/nl_report_trial_balance.h"
#include "nominal/windows/nl_journal_lists.h"
#include "nominal/windows/nl_recurring_details.h"
#include "nominal/windows/nl_report_audit.h"
#include "nominal/windows/nl_tran_details.h"
#include "nominal/windows/nl_tran_postings.h"
#include "nominal/windows/setup_nl_single_entry.h"
#include "nominal/windows/setup_nl_periods.h"
#include "nominal/windows/setup_nl_settings.h"
#include "platform/sys/text.h"

namespace acc::nominal {

// Ties window names to the code that builds the windows, so that a caller can open one by its name
// alone, as nl_tran_postings does with "nl_journal_history". It has to run before any of these
// names is opened, and a name changed here must change wherever it is opened. Classes that need no
// constructor argument go in through register_form_class; those that need one are added with a
// small factory function. The cash entry and audit report windows are registered by functions of
// their own.
void register_nominal_windows(forms::Registry& r) {
    // One window class, drawn in a narrow and a wide layout.
    r.register_form_class<nl_account_details>("nl_account_details_1");
    r.register_form_class<nl_account_details>("nl_account_details_2");
    r.register_form_class<find_nominal>("find_nominal");
    r.register_form_class<setup_nl_report_group>("setup_nl_report_group");
    r.register_form_class<setup_nl_cash_group>("setup_nl_cash_group");
    r.register_form_class<find_nlreport_group>("find_nlreport_group");
    r.register_form_class<find_budget_group>("find_budget_group");
    r.register_form_class<nl_tran_details>("nl_tran_details");
    r.register_form_class<setup_nl_single_entry>("setup_nl_single_entry");
    // One class under two names; neither registration passes an argument to tell them apart. Both
    // names must stay, since either may be the one a caller opens.
    r.register_form_class<nl_journal_entry>("nl_journal_entry_1");
    r.register_form_class<nl_journal_entry>("nl_journal_entry_2");
    r.register_form_class<nl_journal_entry_notes>("nl_journal_entry_notes");
    r.register_form_class<nl_journal_history>("nl_journal_history");
    register_cash_entry_windows(r);
    register_audit_report_windows(r);
    // Whoever opens this window must pass the ledger letter and the transaction code as one text
    // parameter; without it the window shows a message and closes.
    r.register_form_class<nl_tran_postings>("nl_tran_postings");
    r.register_form_class<nl_journal_list>("nl_journal_list");
    // Every standing journal's postings, newest first.
    r.add("nl_standing_list", [] { return std::make_unique<nl_journal_list>(source::standing); });
    r.register_form_class<nl_recurring_list>("nl_recurring_list");
    r.register_form_class<nl_recurring_details>("nl_recurring_details");
    r.register_form_class<setup_nl_periods>("setup_nl_periods");
    r.register_form_class<nl_period_create>("nl_period_create");
    r.register_form_class<find_period>("find_period");
    r.register_form_class<setup_nl_settings>("setup_nl_settings");
    r.register_form_class<nl_cash_account>("nl_cash_account");
    r.register_form_class<nl_cash_book>("nl_cash_book");
    r.register_form_class<nl_cash_statement>("nl_cash_statement_1");
    r.register_form_class<nl_cash_statement>("nl_cash_statement_2");
    // The plain form of the report, built without a preset. The four list names below build the
    // same class with one, so a change to the class affects all five.
    r.register_form_class<nl_report_trial_balance>("nl_report_trial_balance");
    // The menu's trial balance lists (opened by doform): the report on the current period
    // or on the year to date.
    using Preset = nl_report_trial_balance::Preset;
    // register_form_class passes no constructor argument, so these names need a factory that
    // supplies the preset. The names ending in _1 and _2 get the same preset and therefore build
    // identical windows. The lambda captures nothing, so it does not depend on the loop variable
    // once the loop has ended.
    for (const char* n : {"nl_list_trial_balance_period_1", "nl_list_trial_balance_period_2"})
        r.add(n, [] { return std::make_unique<nl_report_trial_balance>(Preset::current_period); });
    // Differs from the loop above in its names and preset only: these open on the year to date.
    for (const char* n : {"nl_list_trial_balance_ytd_1", "nl_list_trial_balance_ytd_2"})
        r.add(n, [] { return std::make_unique<nl_report_trial_balance>(Preset::year_to_date); });
    r.register_form_class<nl_report_profit_loss>("nl_report_profit_loss");
    r.register_form_class<nl_report_balance_sheet>("nl_report_balance_sheet");
    r.register_form_class<nl_report_cash_flow>("nl_report_cash_flow");
    r.register_form_class<nl_report_budgets>("nl_report_budgets");
    // As with the journal entry window, both names build the same class.
    r.register_form_class<nl_budget_details>("nl_budget_details_1");
    r.register_form_class<nl_budget_details>("nl_budget_details_2");
}

}  // namespace acc::nominal
