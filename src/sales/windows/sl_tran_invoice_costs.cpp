// The sales document window's Costs page: the list of the document's cost lines and their
// total, rebuilt from the document shown (the rows: sales/sl_doc_details.h).
#include "frame/report/report_format.h"
#include "sales/sl_doc_details.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

void sl_tran_invoice::show_cost_list() {
    const Decimal total = load_cost_rows(book(), doc_);
    const int top = std::clamp(doc_.costs_top, 0, cost_count);
    lst_costs_->set_rows(std::vector<std::string>(doc_.data_array.begin(), doc_.data_array.begin() + top));
    lbl_costs_total_->set_caption(top > 0 ? frame::list_amount(app(), total, "999,999,999,999.99") : "");
}

}  // namespace acc::sales
