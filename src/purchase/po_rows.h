// The purchase order tables' rows as values: an order header (po_th), a line (po_td) and
// a receipt against a line (po_qr). Each is read from a cursor on its record and gives
// every field back as the assignments of a new record (texts as stored, blank padded).
#pragma once

#include <string>
#include <vector>

#include "data/tables_pl_po.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

namespace po_th = data::po_th;
namespace po_td = data::po_td;
namespace po_qr = data::po_qr;

// One po_th record.
struct OrderHeader {
    std::string pcode{};
    int status = 0, instat = 0, type = 0;
    std::string stock{}, acode{}, ccode{}, jcode{}, ocode{};
    Date odate{}, ddate{}, ldate{}, rdate{};
    std::string otime{}, desc{};
    Decimal value{}, tax{}, cvalue{}, ctax{};
    std::string curr{}, dept{}, auth_by{};
    Date auth_on{};
    std::string dcs{}, dacode{}, ddcode{}, daddr{}, notes{}, dispute{}, discode{}, name{}, tel{}, cpo{}, altaddr{};
    int nlcode = 0;
    Decimal weight{}, solvent{};
    Date cdate{}, udate{};
    std::string ctime{}, cwho{}, utime{}, uwho{};

    static OrderHeader read(const db::Cursor& th);
    std::vector<db::Assignment> row() const;
    bool operator==(const OrderHeader&) const = default;
};

// One po_td record: a line of an order.
struct OrderLine {
    std::string pcode{}, line{}, lcode{}, curr{};  // line "  1" to "999", lcode "   1" upwards
    Decimal qty_ord{}, qty_rec{}, qty_inv{};
    std::string desc{}, panal{};
    int taxcode = 0;
    Decimal ceach{}, cvalue{}, each{}, value{};
    std::string scode{}, supsku{};
    Decimal sell{};
    std::string jitem{}, unit{};
    Decimal weight{}, solvent{}, suoi{};
    std::string bins{}, cncode{}, cmeth{}, icode{};

    // Ordered - received where above 0: what the line holds on order.
    Decimal outstanding() const;
    // The line's description after the 20 characters of the stock code shown, trimmed.
    std::string description() const;

    static OrderLine read(const db::Cursor& td);
    // The lines of an order in line order, read in one pass (`td` on po_td; its
    // controlling order is changed).
    static std::vector<OrderLine> read_order(db::Cursor& td, const std::string& pcode);
    std::vector<db::Assignment> row() const;
    bool operator==(const OrderLine&) const = default;
};

// One po_qr record: goods received against a line.
struct Receipt {
    std::string pcode{}, lcode{};
    Date date{};
    Decimal each{}, qty_rec{};
    std::string del_no{}, mref{}, scode{};

    static Receipt read(const db::Cursor& qr);
    std::vector<db::Assignment> row() const;
    bool operator==(const Receipt&) const = default;
};

}  // namespace acc::purchase
