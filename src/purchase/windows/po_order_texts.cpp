// The purchase orders' standard texts: their code table and their picker.
#include "purchase/windows/po_order_texts.h"


namespace acc::purchase {

namespace {
// Fills in what turns the shared code window into the one for order texts: its code type, messages
// and rights area. The type must stay the one the picker below is given, or the picker would list
// other codes than this window keeps.
company::CodeType order_text_type() {
    company::CodeType t;
    t.type = order_text_code_type;
    t.window = "setup_po_purchase_order_text";
    t.caption = "Purchase Order Processing  -  Order Texts";
    t.hint = "Click on the text to select.";
    t.heading = "Code      Description";
    t.lock_message = "Could not lock this order text record.";
    t.in_use_message = "Order text code already in use, please use another.  ";
    t.empty_message = "Can not save, you need to enter an order text code.  ";
    t.delete_question = "Do you really want to delete this order text?    ";
    t.ok_question = "Save order text details?  ";
    t.noun = "order text";
    t.rights_area = company::Area::purchase_orders;
    return t;
}
}  // namespace

// The base window is built first, so the two controls are added to a window that already has its
// code type. add_detail ties the edit box to the cd_text field.
setup_po_purchase_order_text::setup_po_purchase_order_text()
    : CodeWindow("setup_po_purchase_order_text", order_text_type()),
      lbl_text_(add<forms::Label>("lbl_text", "Text (one order line per line):")),
      edt_text_(add_detail<forms::EditBox>("edt_text", "cd_text")) {}

find_purchase_order_text::find_purchase_order_text()
    : CodeTextPick("find_purchase_order_text", "Purchase Order Text", "Click on the text to put it into the order.",
                   order_text_code_type) {}

void register_po_text_windows(forms::Registry& r) {
    // The registered names repeat those the constructors pass to their bases; change them
    // together.
    r.register_form_class<setup_po_purchase_order_text>("setup_po_purchase_order_text");
    r.register_form_class<find_purchase_order_text>("find_purchase_order_text");
}

}  // namespace acc::purchase
