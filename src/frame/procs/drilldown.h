// Drill-down from a list row to the record behind it: any list positions a table on
// the record, makes it the selected table and calls show_transaction, which checks the
// user's access digit for that area and opens the window that shows the record, by
// name through the registry (a window nobody has built yet opens its placeholder).
//
//   sl_th.seek(code);                       // the caller's data session, sl_th selected
//   std::string problem = show_transaction(ctx());
//   if (!problem.empty()) app().message_box(problem, "Problem", forms::Icon::Exclamation);
//
// The parts counter hands a transaction that is not a saved counter sale back to
// show_transaction from inside its own opening; while the drill-down is opening the
// counter on a transaction, that transaction goes to the sales document window
// instead, so the hand-back cannot come round again.
#pragma once

#include <string>
#include <string_view>

#include "frame/procs/data_access.h"

namespace acc::frame {

// Opens the window of the selected table's current record. Empty when a window was
// opened; otherwise the refusal or problem text for the caller to show (nothing is
// shown here and nothing changes).
std::string show_transaction(Ctx c);

// The stock item window of the user's kind for an item (internal code): the basic one,
// or the layout for the screen.
void open_stock_item(Session& s, const std::string& scode);

// The text it answers for a row of a table it does not know.
std::string unknown_row_text(std::string_view table);

}  // namespace acc::frame
