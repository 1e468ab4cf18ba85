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
        namespace sc_mo = data::sc_mo;
        MovementRow r;
        r.mref = mo.text(sc_mo::mo_mref);
        r.scode = mo.text(sc_mo::mo_scode);
        r.sku = mo.text(sc_mo::mo_sku);
        r.href = mo.text(sc_mo::mo_href);
        r.acode = mo.text(sc_mo::mo_acode);
        r.name = mo.text(sc_mo::mo_name);
        r.date = mo.date(sc_mo::mo_date);
        r.type = static_cast<int>(mo.integer(sc_mo::mo_type));
        r.desc = mo.text(sc_mo::mo_desc);
        r.price = mo.number(sc_mo::mo_price);
        r.per = mo.number(sc_mo::mo_per);
        r.qty = mo.number(sc_mo::mo_qty);
        r.qtyfifo = mo.number(sc_mo::mo_qtyfifo);
        r.qtylifo = mo.number(sc_mo::mo_qtylifo);
        r.cost = mo.number(sc_mo::mo_cost);
        r.cost_price = mo.number(sc_mo::mo_cstprc);
        r.cost_per = mo.number(sc_mo::mo_cstper);
        r.trace = mo.text(sc_mo::mo_cmeth);
        r.source = static_cast<int>(mo.integer(sc_mo::mo_source));
        r.tcode = mo.text(sc_mo::mo_tcode);
        return r;
    }

    // Every field above, for an append or a replace of the whole movement (in the
    // layout's order, which the work area finds each field by first).
    std::vector<db::Assignment> row() const {
        namespace sc_mo = data::sc_mo;
        return {{sc_mo::mo_mref, Value(mref)},
                {sc_mo::mo_scode, Value(scode)},
                {sc_mo::mo_href, Value(href)},
                {sc_mo::mo_acode, Value(acode)},
                {sc_mo::mo_name, Value(text::left(name, 40))},
                {sc_mo::mo_date, Value(date)},
                {sc_mo::mo_type, Value(Decimal(type))},
                {sc_mo::mo_sku, Value(sku)},
                {sc_mo::mo_desc, Value(desc)},
                {sc_mo::mo_price, Value(price)},
                {sc_mo::mo_per, Value(per)},
                {sc_mo::mo_qty, Value(qty)},
                {sc_mo::mo_qtyfifo, Value(qtyfifo)},
                {sc_mo::mo_qtylifo, Value(qtylifo)},
                {sc_mo::mo_cost, Value(cost)},
                {sc_mo::mo_cstprc, Value(cost_price)},
                {sc_mo::mo_cstper, Value(cost_per)},
                {sc_mo::mo_cmeth, Value(text::left(trace, 30))},
                {sc_mo::mo_source, Value(Decimal(source))},
                {sc_mo::mo_tcode, Value(tcode)}};
    }
};

}  // namespace acc::stock
