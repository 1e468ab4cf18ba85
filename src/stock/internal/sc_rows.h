// A stock movement (sc_mo) as a value: built by the calls that move stock (receipts,
// issues, a ledger line's sale or return) and written whole with row(), or read whole
// from a movement with read(). The edit stamps and authorisation are written apart, by
// the calls that set them. Layouts and names are in data/tables_sc.h.
#pragma once

#include <string>
#include <vector>

#include "data/tables_sc.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::stock {

struct MovementRow {
    std::string mref{}, scode{}, sku{}, href{};
    std::string acode{}, name{};  // the other party (the name is kept to 40 characters)
    Date date{};
    int type = 0;
    std::string desc{};
    Decimal price{}, per = 1;          // the selling price
    Decimal qty{};                     // into stock: positive
    Decimal qtyfifo{}, qtylifo{};      // what is left of it as a FIFO and a LIFO layer
    Decimal cost{};                    // its total cost
    Decimal cost_price{}, cost_per = 1;
    std::string trace{};               // the cost trace (kept to 30 characters)
    int source = 0;                    // the origin of a ledger's transaction
    std::string tcode{};               // the ledger's transaction

    static MovementRow read(const db::Cursor& mo) {
        namespace f = data::sc_mo;
        MovementRow r;
        r.mref = mo.text(f::mo_mref);
        r.scode = mo.text(f::mo_scode);
        r.sku = mo.text(f::mo_sku);
        r.href = mo.text(f::mo_href);
        r.acode = mo.text(f::mo_acode);
        r.name = mo.text(f::mo_name);
        r.date = mo.date(f::mo_date);
        r.type = static_cast<int>(mo.integer(f::mo_type));
        r.desc = mo.text(f::mo_desc);
        r.price = mo.number(f::mo_price);
        r.per = mo.number(f::mo_per);
        r.qty = mo.number(f::mo_qty);
        r.qtyfifo = mo.number(f::mo_qtyfifo);
        r.qtylifo = mo.number(f::mo_qtylifo);
        r.cost = mo.number(f::mo_cost);
        r.cost_price = mo.number(f::mo_cstprc);
        r.cost_per = mo.number(f::mo_cstper);
        r.trace = mo.text(f::mo_cmeth);
        r.source = static_cast<int>(mo.integer(f::mo_source));
        r.tcode = mo.text(f::mo_tcode);
        return r;
    }

    // Every field above, for an append or a replace of the whole movement.
    std::vector<db::Assignment> row() const {
        namespace f = data::sc_mo;
        return {{f::mo_mref, Value(mref)},
                {f::mo_scode, Value(scode)},
                {f::mo_sku, Value(sku)},
                {f::mo_href, Value(href)},
                {f::mo_acode, Value(acode)},
                {f::mo_name, Value(text::left(name, 40))},
                {f::mo_date, Value(date)},
                {f::mo_type, Value(Decimal(type))},
                {f::mo_desc, Value(desc)},
                {f::mo_price, Value(price)},
                {f::mo_per, Value(per)},
                {f::mo_qty, Value(qty)},
                {f::mo_qtyfifo, Value(qtyfifo)},
                {f::mo_qtylifo, Value(qtylifo)},
                {f::mo_cost, Value(cost)},
                {f::mo_cstprc, Value(cost_price)},
                {f::mo_cstper, Value(cost_per)},
                {f::mo_cmeth, Value(text::left(trace, 30))},
                {f::mo_source, Value(Decimal(source))},
                {f::mo_tcode, Value(tcode)}};
    }
};

}  // namespace acc::stock
