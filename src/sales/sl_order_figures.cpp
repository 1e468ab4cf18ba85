// The sales-order figures of posted sales documents.
#include "sales/internal/sl_order_figures.h"

#include "data/tables_so_sp.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"

namespace acc::sales::detail {

namespace {

namespace so_td = data::so_td;

// The two halves of the key are padded on opposite sides: order 123 becomes five blanks and 123,
// while a line code has its blanks after it.
std::string key8(std::string_view code, bool right) {
    const std::string t = text::trim(std::string(code));
    return right ? text::pad_left(t, 8) : text::pad_right(t, 8);
}

}  // namespace

// Adds each quantity times `sign` to the invoiced quantity of its order line, so -1 takes back
// what 1 added.
void move_order_lines_invoiced(const frame::Book& c, std::string_view ocode, const std::vector<OrderLineQty>& lines,
                               int sign) {
    if (text::trim(std::string(ocode)).empty() || lines.empty() || !frame::has_table(c.data, "so_td")) return;
    frame::Borrowed tables(c);
    db::Cursor* td = tables.try_open("so_td");
    if (!td) return;
    td->set_order(so_td::by_order_line);
    const std::string order = key8(ocode, true);
    for (const OrderLineQty& l : lines) {
        if (text::trim(l.icode).empty()) continue;
        if (!td->seek_exact(order + key8(l.icode, false)) || !td->lock_record()) continue;
        // The old quantity is read after the lock is held, so the sum starts from the locked
        // record: 5 invoiced, quantity 2 and sign -1 leave 3.
        td->replace(so_td::td_qty_inv, Value((td->number(so_td::td_qty_inv) + l.qty * Decimal(sign)).round(2)));
        td->unlock_record();
    }
}

}  // namespace acc::sales::detail
