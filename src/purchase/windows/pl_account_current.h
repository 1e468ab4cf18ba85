// The supplier window's current transactions page ("Trn: Current") and the aged balance
// panel it fills on the Balances page: their controls, made with the window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/procs/index_pages.h"
#include "platform/forms/form.h"
#include "purchase/pl_current.h"

namespace acc::purchase {

struct CurrentPage {
    CurrentPage(forms::Page& current, forms::Page& balances);

    forms::ListBox& list;
    forms::Button& page_up;
    forms::Button& page_down;
    // The transaction entry buttons, in the order the page shows them.
    forms::Button& invoice_full;
    forms::Button& credit_full;
    forms::Button& invoice_rct;
    forms::Button& credit_rct;
    forms::Button& payment;
    forms::Button& bounced;
    forms::Button& settlement;
    forms::Button& refund;
    forms::Button& write_off;
    forms::Button& debit_note;
    forms::Button& adjustment;
    forms::Button& contra;
    forms::Button& remittance;
    // The selected row's buttons.
    forms::Button& details;
    forms::Button& allocation;
    forms::Button& dispute;
    forms::Button& postings;
    forms::Button& del;
    forms::Button& print;
    // The aged balance panel of the Balances page.
    forms::ListBox& aged;

    frame::IndexPages pages{current_page_rows};
    std::vector<CurrentRow> rows;  // of the page shown
    AgedBalance totals;
    bool totals_due = false;  // the list was read since `totals`: worked out again when wanted

    std::array<forms::Button*, 13> account_buttons() {
        return {&invoice_full, &credit_full, &invoice_rct, &credit_rct, &payment, &bounced, &settlement,
                &refund,       &write_off,   &debit_note,  &adjustment, &contra,  &remittance};
    }
};

// The chosen row of a transaction list, when it carries a code.
const CurrentRow* chosen_row(const forms::ListBox& list, const std::vector<CurrentRow>& rows);
// Shows page `page` of a transaction list read afresh, keeping its scroll position and
// the row chosen, and sets its page buttons.
void show_list_rows(forms::ListBox& list, std::vector<CurrentRow>& rows, std::vector<CurrentRow> fresh,
                    const frame::IndexPages& pages, forms::Button& up, forms::Button& down, int page);

}  // namespace acc::purchase
