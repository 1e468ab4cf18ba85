// A customer's contacts (sl_ct), delivery addresses (sl_da), the contacts' additional
// channels (ac_ac, ledger "S") and the company's e-mail opt-out list (ac_ex), as the
// contact and delivery address windows ask for them. Every write is one transaction; a
// refused write changes nothing and says why in the texts the windows show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"

namespace acc::sales {

using frame::Book;
using frame::Result;

struct Contact {
    std::string ccode;  // blank until first saved
    std::string acode, dcode;  // the customer; blank dcode: the customer's own address
    std::string name, pos, sal, tel, mobile, fax, email;
    std::string mailyn = "Y", emailyn = "Y";
    std::string notes;
    Date cdate, udate;  // read back only: the save stamps them
    std::string cwho, uwho;
};

struct DeliveryAddress {
    std::string dcode, acode;
    std::string name, addr[5], pcode, country, tel1, tel2, fax1, fax2, email;
    std::string notes;
    Date cdate, udate;  // read back only
    std::string ctime, cwho, uwho;
};

// One additional contact channel of a contact.
struct Channel {
    int64_t recno = 0;
    int type = 0;
    std::string data, desc;
};

// The texts of the contact and delivery address windows and their engine calls.
namespace contact_text {
inline constexpr const char* view_only = "You have view only access to the sales ledger.";
inline constexpr const char* no_delete = "You do not have the rights to delete in the sales ledger.";
inline constexpr const char* no_customer = "Customer record could not be found?    ";
inline constexpr const char* no_contact = "Contact record could not be found?    ";
inline constexpr const char* no_name = "Please enter the contact's name.";
inline constexpr const char* mail_yn = "Allow mail shots?  You must enter 'Y' or 'N'.     ";
inline constexpr const char* email_yn = "Allow email shots?  You must enter 'Y' or 'N'.     ";
inline constexpr const char* no_address_name = "Please enter the name at the delivery address.";
inline constexpr const char* no_address = "Delivery address record could not be found?     ";
}  // namespace contact_text

// Source of an opt-out entry added from a customer contact.
inline constexpr int opt_out_from_customer_contact = 7;

// The name of an additional contact channel's type ("Type 12" for a type without one).
std::string channel_type_name(int type);
// A channel as the contact windows list it: the type's name, two blanks, the data and the
// description in brackets when there is one.
std::string channel_line(const Channel& ch);
// Whether the contact windows' "Contact" button goes to a channel of this type (web,
// e-mail and the other addresses: not the telephone, mobile, fax and "Other" types).
bool channel_contactable(int type);

// ---- Contacts.

std::optional<Contact> sl_read_contact(const Book& c, std::string_view ccode);
// The customer's contacts at one address (blank: its own), in the order they were added.
std::vector<Contact> sl_contacts_at(const Book& c, std::string_view acode, std::string_view dcode);
// Saves a new contact (blank ccode: takes the next code from counter slot 10) or the
// changes to an existing one, stamping it with the book's date and user, and keeps the
// opt-out list in step with the e-mail consent: consent "N" adds the address (source 7)
// when it is not listed, consent "Y" takes it off when its entry can be locked at once.
// Refused with nothing written: a view-only user, an unknown customer or contact, an
// empty name, a consent that is not "Y" or "N". The contact's code on success.
Result<std::string> sl_save_contact(const Book& c, const Contact& ct);
// Deletes a contact and its channels; its address stays on the opt-out list.
Result<bool> sl_delete_contact(const Book& c, std::string_view ccode);

// ---- E-mail opt-outs.

// Whether exactly this address (trimmed, either case) is on the opt-out list.
bool sl_opted_out(const Book& c, std::string_view email);

// Keeps the opt-out list in step with a contact's e-mail consent, joining the caller's
// transaction: consent "N" adds the trimmed address (with `source`) when it is not
// listed, consent "Y" takes its entry off when that can be locked at once.
void follow_email_consent(const Book& c, std::string_view email, std::string_view consent, int source);

// ---- Channels of a contact.

// The contact's channels, at most `limit`.
std::vector<Channel> sl_contact_channels(const Book& c, std::string_view acode, std::string_view ccode,
                                         size_t limit = 1000);
Result<bool> sl_delete_channel(const Book& c, int64_t recno);

// ---- Channels of an account of any ledger ("S" customers, "P" suppliers), for the
// ledgers whose account windows list them; the rights are the caller's to check.

// The channels of an account's contact (blank ccode: the account's own), at most `limit`.
std::vector<Channel> ledger_channels(const Book& c, std::string_view ledger, std::string_view acode,
                                     std::string_view ccode, size_t limit = 1000);
// Every channel of the account and of its contacts: the record numbers in key order.
std::vector<int64_t> account_channel_records(const Book& c, std::string_view ledger, std::string_view acode);
// Deletes one channel of that ledger under a record lock taken at once.
Result<bool> delete_ledger_channel(const Book& c, std::string_view ledger, int64_t recno);
// Deletes every channel of the account and of its contacts; joins the caller's
// transaction (the caller holds their locks).
void delete_account_channels(const Book& c, std::string_view ledger, std::string_view acode);
// Deletes the channels of one contact of the account; joins the caller's transaction.
void delete_contact_channels(const Book& c, std::string_view ledger, std::string_view acode, std::string_view ccode);

// ---- Delivery addresses.

std::optional<DeliveryAddress> sl_read_delivery(const Book& c, std::string_view dcode);
// The customer's addresses in name order, at most `limit`.
std::vector<DeliveryAddress> sl_deliveries_of(const Book& c, std::string_view acode, size_t limit = 1000);
// Takes the code of a new address from counter slot 7 at once, so that contacts can be
// added to it before it is saved.
std::string sl_new_delivery_code(const Book& c);
// Saves a new address (`is_new`, with the code taken) or the changes to an existing one.
// Refused with nothing written: a view-only user, an unknown customer or address, a code
// already used by another address, an empty name.
Result<bool> sl_save_delivery(const Book& c, const DeliveryAddress& d, bool is_new);
// Deletes an address with its contacts and their channels.
Result<bool> sl_delete_delivery(const Book& c, std::string_view dcode);
// Abandons a new address not yet saved: removes the contacts added with its code and
// their channels and gives the code back when nobody took one since. True when given back.
Result<bool> sl_abandon_delivery(const Book& c, std::string_view acode, std::string_view dcode);

// Name and address lines as one line: the non-blank parts trimmed, joined by ", ".
std::string comma_line(const std::vector<std::string>& parts);

}  // namespace acc::sales
