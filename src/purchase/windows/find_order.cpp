// The picker of an account's sales or purchase orders.
#include "purchase/windows/find_order.h"

#include "data/tables_pl_po.h"
#include "data/tables_so_sp.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "purchase/po_records.h"
#include "sales/so_status.h"

namespace acc::purchase {

namespace {
std::string cut(std::string_view s, size_t n) { return text::pad_right(text::left(s, n), n); }
}  // namespace

std::string find_order::row_of(const std::string& odate, const std::string& status, const std::string& code,
                               const std::string& desc, const std::string& value) {
    return cut(odate, 8) + "  " + cut(status, 14) + cut(text::trim(code), 8) + cut(desc, 20) + cut(value, 14) +
           cut(code, 8);
}

find_order::find_order()
    : PagedPicker("find_order", "list1", heading, row_width, "Single left click on the order to select.", " Help ") {
    set_caption("Sales Order/Purchase Order");
    uses_tables({"sl_ac", "pl_ac", "po_th"});
}

bool find_order::Init() {
    frame::setup_display(*this);
    app().position_form(*this);
    return_value = Value(std::string());
    sales_ = param(1).kind() == Value::Kind::Text && param(1).text() == "S";
    const std::string acode = text::pad_left(text::trim(text_of(param(2))), 8);
    const bool found = find_account(sales_ ? "S" : "P", acode, sales_ ? "Sales Orders for " : "Purchase Orders for ");
    // The account's orders from the high end of its key: newest first, and on one date
    // the higher order code first.
    table_ = sales_ ? "so_th" : "po_th";
    if (sales_ && (!found || !frame::has_table(session(), "so_th"))) {
        missing_ = missing_ || !found;
        list_.set_rows({});
        return true;
    }
    if (!session().is_open(table_)) session().open(table_);
    db::Cursor& orders = session().get(table_);
    if (sales_) orders.set_order(data::so_th::by_account_date, true);
    else orders.set_order(data::po_th::by_supplier_date, true);
    pages_.reset({acode});
    show_page(0);
    return true;
}

std::optional<office::PagedPicker::Row> find_order::row_of(db::Cursor& r) {
    frame::Session& s = app();
    const int status = static_cast<int>(r.integer(sales_ ? data::so_th::th_status : data::po_th::th_status));
    const std::string shown = sales_                        ? sales::so_order_status_text(status)
                              : status >= 1 && status <= 7 ? std::string(po_status_text(status)) + " "
                                                           : std::string("Unknown?      ");
    const std::string code = r.text(sales_ ? data::so_th::th_ocode : data::po_th::th_pcode);
    return Row{row_of(frame::list_date(s, r.date(sales_ ? data::so_th::th_odate : data::po_th::th_odate)), shown, code,
                      r.text(sales_ ? data::so_th::th_desc : data::po_th::th_desc),
                      frame::list_amount(s, r.number(sales_ ? data::so_th::th_value : data::po_th::th_value),
                                         "999,999,999.99")),
               code};
}

void register_find_order(forms::Registry& r) { r.register_form_class<find_order>("find_order"); }

}  // namespace acc::purchase
