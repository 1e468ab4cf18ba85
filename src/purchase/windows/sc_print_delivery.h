// Output of a stock delivery note (goods returned to a supplier) to the output the user
// chose (`report_output`): the stock return window's Delivery Note button calls it by
// name with "L" and the note's header reference once the note is saved, and again after
// its layout choice on a right click.
//
//   s.report.output = selector.report_type_current;
//   s.call("sc_print_delivery", {Value("L"), Value(href)});   // from the stock windows
//   purchase::sc_print_delivery(s, "L", href);                 // the same, directly
//
// The route goes by the device as every supplier document's does
// (purchase/windows/pl_doc_routes.h): an "SCD" report layout (the one-off code, else slot
// 169 for the PDF devices or 163, else the first by description), an "SCDH" HTML template
// (the one-off code, else slot 167's) or the text page. The one-off code is left as it
// is; nothing is written. The data side is stock/sc_delivery_doc.h; it lives beside the purchase
// ledger's documents to suppliers, whose routes it shares.
#pragma once

#include <string>
#include <string_view>

namespace acc::frame {
class Session;
}

namespace acc::forms {
class Registry;
}

namespace acc::purchase {

// True when the note was output; "R" shows it on screen.
bool sc_print_delivery(frame::Session& s, std::string_view click, std::string_view href);
// The HTML route on its own: the merged HTML (empty when nothing was made).
std::string sc_print_delivery_html(frame::Session& s, std::string_view click, std::string_view href,
                                   const std::string& tmpl = {});

// The name the stock windows call it by: a procedure that outputs the note as it opens
// ("L" or "R", the header reference) and shows no window of its own.
void register_delivery_note_output(forms::Registry& r);

}  // namespace acc::purchase
