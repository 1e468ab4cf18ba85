// The customer picker `find_customer` (also opened as `find_customer_tran` by the account
// find button): the user types the first characters of a visible account code or of a
// name and clicks the customer; it hands back the visible code `ac_accno` (8) or an empty
// text. Opened modally with nothing or with the code typed so far. The window is the
// ledgers' account picker (ui/controls/account_picker.h) over `sl_ac`.
#pragma once

#include "ui/controls/account_picker.h"

namespace acc::sales {

class find_customer : public ui::AccountPicker {
public:
    find_customer();
};

}  // namespace acc::sales
