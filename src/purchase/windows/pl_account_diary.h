// The supplier window's pages "Diary" (the supplier's diary entries the user may see),
// "Contacts" (its contact persons, at its own address and at its factors) and "General"
// (the notes, and two inner pages: the supplier's own documents and its disputes): their
// controls, made with the window.
#pragma once

#include "purchase/windows/pl_account_remittance.h"

namespace acc::purchase {

struct DiaryPage {
    explicit DiaryPage(forms::Page& page);

    PagedList entries;
    forms::Button& new_entry;
    forms::Button& details;
    forms::Button& report;
};

struct ContactsPage {
    explicit ContactsPage(forms::Page& page);

    PagedList contacts;
    forms::Button& new_contact;
    forms::Button& details;
    forms::Button& del;
    forms::Button& email;
    forms::Button& print;
};

struct GeneralPage {
    explicit GeneralPage(forms::Page& page);

    forms::PageFrame& inner;
    forms::Page& letters_page;
    forms::Page& disputes_page;
    PagedList letters;
    forms::Button& new_letter;
    forms::Button& view;
    forms::Button& del;
    forms::Button& add;
    forms::Button& print_letters;
    PagedList disputes;
    forms::Button& print_disputes;
};

}  // namespace acc::purchase
