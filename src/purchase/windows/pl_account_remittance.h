// The supplier window's pages "Remittance" (the supplier's remittance advices and the
// lines of the one chosen) and "Proforma & Factors" (the proformas received and the
// supplier's factors): their controls, made with the window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/procs/index_pages.h"
#include "platform/forms/form.h"
#include "purchase/pl_account_lists.h"

namespace acc::purchase {

// A list read a page at a time, with its page buttons.
struct PagedList {
    PagedList(forms::Page& page, const std::string& name, int x, int y, int w, int h);

    forms::ListBox& list;
    forms::Button& page_up;
    forms::Button& page_down;
    frame::IndexPages pages{account_list_rows};
    std::vector<ListedRow> rows;  // of the page shown

    // The chosen row when it carries a code.
    const ListedRow* chosen() const;
    // Shows page `page` read afresh, keeping the scroll position of the first page and
    // the row chosen while it is listed, and sets the page buttons.
    void show(std::vector<ListedRow> fresh, int page);
    void clear();
    // Page Up and Page Down read the page before or after the one shown through `load`.
    void paged_by(std::function<void(int)> load);
};

// A button of the supplier window's pages, placed.
forms::Button& page_button(forms::Page& p, const std::string& name, const char* caption, int x, int y, int w = 180);

struct RemittancePage {
    explicit RemittancePage(forms::Page& page);

    PagedList advices;
    PagedList lines;
    forms::Button& create;
    forms::Button& details;
    forms::Button& del;
    forms::Button& transaction;
    forms::Button& print;
};

struct ProformaPage {
    explicit ProformaPage(forms::Page& page);

    PagedList proformas;
    forms::Button& received;
    forms::Button& details;
    forms::Button& print;
    PagedList factors;
    forms::Button& new_factor;
    forms::Button& factor_details;
    forms::Button& delete_factor;
    forms::Button& print_factors;
};

}  // namespace acc::purchase
