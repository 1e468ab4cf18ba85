// The sales business type codes (code type "I") in the code maintenance window: a name
// per business type, which customers carry in their five business type fields; a type
// that a customer holds is not deleted. Codes are not changed once made.
#include "company/windows/codes/code_tables.h"

namespace acc::company {

CodeType business_type() {
    CodeType t;
    t.type = "I";
    t.window = "setup_sl_business_types";
    t.caption = "Setup  -  Sales Business Type Codes";
    t.hint = "Click on the business type to select.";
    t.heading = "Code      Business type";
    t.lock_message = "Could not lock this business type record.";
    t.in_use_message = "Business type code already in use, please use another.  ";
    t.empty_message = "Can not save, you need to enter a business type code.  ";
    t.delete_question = "Do you really want to delete this Business Type code?    ";
    t.ok_question = "Save business type code details?  ";
    t.new_caption = "New Type";
    t.delete_caption = "Delete Type";
    t.noun = "business type";
    t.row_width = 40;
    t.uses = {{"sl_ac", "ac_bus1"}, {"sl_ac", "ac_bus2"}, {"sl_ac", "ac_bus3"}, {"sl_ac", "ac_bus4"},
              {"sl_ac", "ac_bus5"}};
    return t;
}

setup_sl_business_types::setup_sl_business_types(std::string name)
    : CodeWindow(std::move(name), business_type()) {}

}  // namespace acc::company
