// The purchase ledger's transaction tables as the engine reads and writes them: the
// tables by name (orders and fields, declared beside the layouts in
// data/tables_pl_po.h) and the rows handled whole, as values: a header (pl_th), a line
// (pl_td), a tax row (pl_tx), an allocation (pl_ta) and a year's turnover (pl_to).
// Each row is read from a cursor on its record and gives every field back as the
// assignments of a new record (texts as stored, blank padded).
#pragma once

#include <string>
#include <vector>

#include "data/tables_pl_po.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

namespace pl_ac = data::pl_ac;
namespace pl_th = data::pl_th;
namespace pl_td = data::pl_td;
namespace pl_tx = data::pl_tx;
namespace pl_ta = data::pl_ta;
namespace pl_to = data::pl_to;
namespace pl_ap = data::pl_ap;
namespace pl_ra = data::pl_ra;
namespace pl_rd = data::pl_rd;
namespace pl_pl = data::pl_pl;

// One pl_th record.
struct Header {
    std::string tcode, acode;
    int type = 0;
    std::string hist, ref, desc, po_ref, dept, curr, ptype;
    Date tdate, edate, pdate, ddate, taxrep, ldate, idate;
    Decimal value, tax, tax1, tax2, tax3, tax4, ostdg;
    Decimal cvalue, ctax, ctax1, ctax2, ctax3, ctax4;
    Decimal disc, adisc, cisamt, cisrte, cisded, eper, eval;
    Decimal advttr, postvat, tpeval, tpetax;
    std::string nlpost, href, xtran, xacnt, xref, input, edcode, dispute, discode;
    std::string who_has, chck_by, auth_by;
    Date who_on, chck_on, auth_on;
    std::string altaddr, notes, log;
    Date cdate, eddate, dldate;
    std::string ctime, cwho, edtime, edwho, dltime, dlwho;

    static Header read(const db::Cursor& th);
    std::vector<db::Assignment> row() const;
    bool operator==(const Header&) const = default;
};

// One pl_td record: a line of a document.
struct Line {
    std::string tcode, line;  // line "  1" upwards
    Decimal qty;
    std::string desc, scode, sanal, taxcode;
    Decimal each, value, ceach, cvalue;
    std::string pcode, pline, ocode, mref;

    static Line read(const db::Cursor& td);
    std::vector<db::Assignment> row() const;
    bool operator==(const Line&) const = default;
};

// One pl_tx record: a document's tax at one tax code.
struct TaxRow {
    std::string tcode, taxcode;  // taxcode right-aligned in 2
    Date tdate;
    std::string desc;
    Decimal goods, cgoods;
    Decimal rate1, rate2, rate3, rate4, tax1, tax2, tax3, tax4, ctax1, ctax2, ctax3, ctax4;
    std::string ncode1, ncode2, ncode3, ncode4;
    Decimal tpegds, tpetx1, tpetx2, tpetx3, tpetx4;
    // The single-level fields of rows made before the four levels.
    std::string ncode;
    Decimal rate, tax, ctax;

    static TaxRow read(const db::Cursor& tx);
    std::vector<db::Assignment> row() const;
    Decimal levels() const { return tax1 + tax2 + tax3 + tax4; }
    bool operator==(const TaxRow&) const = default;
};

// One pl_ta record: `value` allocated by `tcode` to `atran`, in the allocator's sign.
struct Allocation {
    std::string tcode, atran;
    Date tdate, date, cdate;
    Decimal value;
    std::string who;

    static Allocation read(const db::Cursor& ta);
    std::vector<db::Assignment> row() const;
    bool operator==(const Allocation&) const = default;
};

// One pl_to record: a supplier's net purchases of a financial year.
struct Turnover {
    std::string acode, year;
    Decimal value;

    static Turnover read(const db::Cursor& to);
    std::vector<db::Assignment> row() const;
    bool operator==(const Turnover&) const = default;
};

}  // namespace acc::purchase
