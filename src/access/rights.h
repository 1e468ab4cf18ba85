// The signed-in user's rights in the open company, read from the 100-character rights
// string of the user's profile record (`user_profile`). Every window and menu asks
// here instead of reading the string by position.
//
// Positions 1 to 14 hold one access digit per area: "0" view, add and delete, "1" view
// and add, "2" view only, "3" no access. Positions 20 to 25 and 27 to 29 are "Y"/"N"
// permission flags; position 26 is the digit of customer account creation in sales
// prospecting. A supervisor has every right whatever the string holds.
//
//   company::Rights r(s.user_profile, s.user.super);
//   if (!r.may_open(company::Area::nominal_ledger)) ...
#pragma once

#include <string>
#include <string_view>

namespace acc::company {

// The areas of the access digits, numbered by their position in the string.
enum class Area {
    setup = 1, general, sales_ledger, purchase_ledger, nominal_ledger, stock, sales_orders, purchase_orders,
    prospecting, human_resources, payroll, gearwell_parts, gearwell_service, tillcraft,
};
constexpr int area_count = 14;

// The permission flags, numbered by their position.
enum class Permission {
    sales_transaction_edit = 20, purchase_transaction_edit = 21, customer_status_change = 22,
    supplier_status_change = 23, order_authorisation = 25, credit_notes = 27, edit_sales_rep = 28,
    print_cheques = 29,
};

// What a profile allows in account creation (position 26).
enum class AccountCreation { create_and_set_terms = 1, create_only = 2, none = 3 };

class Rights {
public:
    // The rights of a rights string (shorter strings are read as blank-padded).
    explicit Rights(std::string_view profile, bool supervisor = false);

    bool supervisor() const { return super_; }
    // The area's menu pad, bars and windows are offered (digit below "3").
    bool may_open(Area a) const;
    // Records may be added and changes saved (digit below "2").
    bool may_add(Area a) const;
    // Records may be deleted (digit below "1").
    bool may_delete(Area a) const;
    // The area is open for viewing only (digit above "1").
    bool view_only(Area a) const;
    bool allows(Permission p) const;
    // The nominal ledger shows cash and bank accounts only.
    bool nominal_cash_only() const;
    AccountCreation account_creation() const;

private:
    char at(int position) const;
    std::string profile_;
    bool super_;
};

// The rights string a company access starts with.
std::string default_profile();

}  // namespace acc::company
