// The sales graph windows, registered in one place.
#include "sales/windows/graph_windows.h"

#include "platform/forms/registry.h"
#include "sales/windows/sales_graphs.h"
#include "sales/windows/sl_graph_menu.h"

namespace acc::ui::graphs {

// Ties each sales graph window class, and the menu's, to the name it is opened by. The registry
// must have these entries before any of the windows is opened by name.
void register_graph_windows(forms::Registry& r) {
    r.register_form_class<sl_graph_menu>("sl_graph_menu");
    r.register_form_class<sl_graph_account_sales>("sl_graph_account_sales");
    r.register_form_class<sl_graph_account_payments>("sl_graph_account_payments");
    r.register_form_class<sl_graph_all_sales>("sl_graph_all_sales");
    r.register_form_class<sl_graph_all_payments>("sl_graph_all_payments");
}

}  // namespace acc::ui::graphs
