// A stored sales document as the posting steps handle it: its header, lines, cost lines
// and tax rows as values, read once and handed from step to step (the stock side, the
// ledger posting, the allocation of a converted credit note) instead of each step
// seeking the document again. Layouts and names are in data/tables_sl.h.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "stock/sc_ledger_calls.h"

namespace acc::sales {

// The header fields the posting steps read (sl_th).
struct HeaderRow {
    int64_t rec = 0;  // its record
    std::string tcode, acode, hist, ref, xref, desc, dept, curr, href, ocode, dcode, altaddr;
    int type = 0, source = 0;
    Date tdate;
    Decimal value, tax, ostdg, cisded, cisrte, adisc, disc, cost;
    // The edit stamp an edited document's movements take.
    Date eddate;
    std::string edtime, edwho, edcode;

    // The fields read(), for reading the header narrow (db::Cursor::Narrow).
    static const std::vector<std::string_view>& fields();
    static HeaderRow read(const db::Cursor& th);
};

// A document line (sl_td): what posting and the stock side read of it.
struct LineRow {
    int64_t rec = 0;
    std::string line, desc, sanal;
    int ident = 0;
    Decimal qty, value, each, per;

    static const std::vector<std::string_view>& fields();
    static LineRow read(int64_t rec, const std::vector<Value>& v);  // the values of fields()
    static LineRow read(const db::Cursor& td);                      // the current record
};

// A cost line (sl_tc).
struct CostRow {
    int64_t rec = 0;
    int ident = 0;
    std::string scode, mref, desc, cmeth, sanal;
    Decimal qty, each, per, value;

    static const std::vector<std::string_view>& fields();
    static CostRow read(int64_t rec, const std::vector<Value>& v);
    static CostRow read(const db::Cursor& tc);  // the current record
    // The cost line's link to its movement.
    std::vector<db::Assignment> link_row() const { return {{data::sl_tc::tc_mref, Value(mref)}}; }
};

// A tax row (sl_tx): the tax of one code at its four levels.
struct TaxRow {
    int taxcode = 0;
    std::array<Decimal, 4> tax{};

    static const std::vector<std::string_view>& fields();
    static TaxRow read(const std::vector<Value>& v);
    static TaxRow read(const db::Cursor& tx);  // the current record
};

// The whole stored document.
struct DocumentRows {
    HeaderRow header;
    std::vector<LineRow> lines;  // in line order
    std::vector<CostRow> costs;  // in identity order
    std::vector<TaxRow> taxes;   // in tax code order
    // Where the caller found the customer's record and the turnover record of the posting's
    // year under its locks (0: not known): the posting reads them there when they still
    // hold those keys, and seeks them otherwise.
    int64_t customer_rec = 0, turnover_rec = 0;
    // Whether the caller holds the records of every item the document moves (its cost
    // lines' and its stock document's), as a save does under its locks: the stock step
    // then finds and holds them no more.
    bool items_held = false;
    // The items' data records as the caller read them under those locks (by code at its
    // width), which the movements start from and keep up to date; an item not here is read
    // by its movement.
    std::map<std::string, stock::HeldItem> held_items;

    // The document `code` (th_tcode as keyed) as stored now, each table read once (the
    // lines, cost lines and tax rows only their fields); none when there is no header.
    // The header's work area is left on it.
    static std::optional<DocumentRows> read(frame::Borrowed& tables, const std::string& code);
    // The line paired with a cost line identity; nullptr when none.
    const LineRow* paired_line(int ident) const;
};

}  // namespace acc::sales
