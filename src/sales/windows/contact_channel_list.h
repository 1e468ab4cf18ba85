// The additional contact channels of one contact, as the customer and supplier contact
// windows list them on their "Additional Contact Information" page: the list and its
// "Contact", "Delete", "Edit/View" and "Add" buttons, made on the page, the rights of the
// ledger's area deciding what may be pressed. Deleting goes through the ledger's channel
// call (sales/sl_contacts.h, the owner of ac_ac); adding and editing open
// `app_aci_details`, and the list is read again when it closes.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "access/rights.h"
#include "frame/window/window.h"
#include "sales/sl_contacts.h"

namespace acc::sales {

class ContactChannelList {
public:
    ContactChannelList(frame::Window& w, forms::Page& page, std::string ledger, company::Area area);

    forms::ListBox& list;
    forms::Button& contact;
    forms::Button& del;
    forms::Button& edit;
    forms::Button& add;
    // "Add" on a contact not saved yet (`unsaved`) asks to save it first (`save`, false
    // when refused); the channel goes to the contact `owner` names then (account and
    // contact codes).
    std::function<bool()> unsaved;
    std::function<bool()> save;
    std::function<std::pair<std::string, std::string>()> owner;

    // Lists the channels of the account's contact.
    void load(const std::string& acode, const std::string& ccode);
    void clear();
    // Follows the chosen row: "Edit/View", "Delete" (for a user who may delete) and
    // "Contact" (for a type it can go to).
    void clicked();

private:
    const Channel* chosen() const;
    bool may_change() const;

    frame::Window& w_;
    std::string ledger_;
    company::Area area_;
    std::string acode_, ccode_;
    std::vector<Channel> channels_;
};

}  // namespace acc::sales
