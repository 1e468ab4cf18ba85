// What follows the posting of a sales document in the windows: the offer the engine
// chose (sales/sl_proc.h), opened by its window name once the posting has committed.
#pragma once

#include "frame/procs/data_access.h"
#include "sales/sl_proc.h"

namespace acc::sales {

// Opens the offer of a posted document: the quick payment window (modal, with the
// document's code), the customer payment window for a new payment of the customer with
// the document to allocate to (modeless), or the allocation window (modal); when the
// allocation window hands back true, the header takes the last allocation date and the
// outstanding amount it left in app_parm_data cells (1, 1) and (1, 2). Nothing for none.
void open_after_posting(frame::Ctx c, const PostedDocument& posted);

}  // namespace acc::sales
