// The supplier picker `find_supplier` (also opened as `find_supplier_tran` by the account
// find button): the user types the first characters of a visible account code or of a
// name and clicks the supplier; it hands back the visible code `ac_accno` (8) or an empty
// text. Opened modally with nothing or with the code typed so far. The window is the
// ledgers' account picker (ui/controls/account_picker.h) over `pl_ac`.
#pragma once

#include "ui/controls/account_picker.h"

namespace acc::purchase {

class find_supplier : public ui::AccountPicker {
public:
    find_supplier();
};

}  // namespace acc::purchase
