// The supplier window's history page ("Trn: History"): its controls, made with the window.
#pragma once

#include <vector>

#include "frame/procs/index_pages.h"
#include "platform/forms/form.h"
#include "purchase/pl_current.h"

namespace acc::purchase {

struct HistoryPage {
    explicit HistoryPage(forms::Page& history);

    forms::ComboBox& show_only;  // "ALL", the ten kinds, "DELETED"
    forms::ListBox& list;
    forms::Button& page_up;
    forms::Button& page_down;
    forms::Button& details;
    forms::Button& allocation;
    forms::Button& postings;
    forms::Button& del;
    forms::Button& print;

    frame::IndexPages pages{current_page_rows};
    std::vector<CurrentRow> rows;  // of the page shown
};

}  // namespace acc::purchase
