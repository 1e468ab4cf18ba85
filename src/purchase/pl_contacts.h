// A supplier's contact persons (pl_ct), at the supplier's own address or at one of its
// factors, and their additional channels (ac_ac, ledger "P", written through the sales
// ledger's calls, the owner of ac_ac). Every write is one transaction; a refused write
// changes nothing and says why in the texts the windows show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"

namespace acc::purchase {

using frame::Book;
using frame::Result;

struct SupplierContact {
    std::string ccode;         // blank until first saved
    std::string acode, fcode;  // the supplier; blank fcode: the supplier's own address
    std::string name, pos, sal, tel, mobile, fax, email;
    std::string mailyn = "Y", emailyn = "Y";
    std::string notes;
    Date cdate, udate;  // read back only: the save stamps them
    std::string cwho, uwho;
};

namespace supplier_contact_text {
inline constexpr const char* view_only = "You have view only access to the purchase ledger.";
inline constexpr const char* no_supplier = "Supplier record could not be found?    ";
inline constexpr const char* no_name = "Please enter the contact's name.";
inline constexpr const char* mail_yn = "Allow mailshots?  You must enter 'Y' or 'N'.     ";
inline constexpr const char* email_yn = "Allow email shots?  You must enter 'Y' or 'N'.     ";
inline constexpr const char* no_delete = "You do not have the rights to delete in the purchase ledger.";
inline constexpr const char* no_contact = "Contact record could not be found?    ";
inline constexpr const char* held = "Another form or user is accessing the contact record.  Can not delete.  ";
}  // namespace supplier_contact_text

std::optional<SupplierContact> pl_read_contact(const Book& c, std::string_view ccode);
// The supplier's contacts at one address (blank fcode: its own), in the order they were
// added, at most `limit`.
std::vector<SupplierContact> pl_contacts_at(const Book& c, std::string_view acode, std::string_view fcode,
                                            size_t limit = 1000);
// Source of an opt-out entry added from a supplier contact.
inline constexpr int opt_out_from_supplier_contact = 3;

// Saves a new contact (blank ccode: takes the next code from counter slot 60) or the
// changes to an existing one, stamping it with the book's date and user, and keeps the
// opt-out list in step with the e-mail consent (source 3), in one transaction. A factor
// code that names no factor of the supplier (one still being entered) is kept as given.
// Refused with nothing written: a view-only user, an unknown supplier or contact, an
// empty name, a consent that is not "Y" or "N". The contact's code on success.
Result<std::string> pl_save_contact(const Book& c, const SupplierContact& ct);
// Deletes a contact and its channels in one transaction, refused while another form or
// user holds the contact; its opt-out entry stays.
Result<bool> pl_delete_contact(const Book& c, std::string_view ccode);

}  // namespace acc::purchase
