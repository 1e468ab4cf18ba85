// The tables and steps the stock side of sales documents shares with the deletion of a
// transaction; included only inside src/sales.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "sales/internal/sl_rows.h"
#include "stock/sc_ledger_calls.h"

namespace acc::sales::detail {

// The transaction whose stock moves, as the movements take it.
struct Doc {
    int64_t rec = 0;
    std::string tcode, acode, name, ref, href, dcode;
    int type = 0, source = 0;
    Date date;
    Date eddate;
    std::string edtime, edwho, edcode;
};

// A cost line.
using CostLine = CostRow;

// What the user is told once the transaction has ended.
struct StockEffects {
    std::vector<std::string> low_stock;  // items whose low-stock warning is due
};

// The tables of a stock step, borrowed in the caller's data session.
struct StockTables {
    explicit StockTables(const frame::Book& c);
    frame::Borrowed t;
    db::Cursor &th, &ac, &td, &tc, &sf, &st, &mo, &mh, &acst;
    Doc doc;

    // Reads the transaction (once: its rows) into `doc` (its customer's name, or the
    // alternative address's first line); false when there is none.
    bool find_doc(const std::string& code);
    // The same from the rows the caller read; the steps keep them up to date (the
    // movement links, the header's stock document).
    void use(DocumentRows& rows);
    DocumentRows& rows() { return *rows_; }
    // Its cost lines in identity order.
    const std::vector<CostLine>& cost_lines() const { return rows_->costs; }
    // The document line paired with a cost line identity; nullptr when none.
    const LineRow* paired_line(int ident) const { return rows_->paired_line(ident); }
    // The items the transaction's cost lines name and its header's movements moved.
    std::set<std::string> items_moved();

private:
    std::optional<DocumentRows> own_;
    DocumentRows* rows_ = nullptr;
};

// Whether a document moves stock by its kind and source.
bool moves_stock(const Doc& d);
// Has stock append the stock document header of `t.doc`; returns its code.
std::string new_header(const frame::Book& c, StockTables& t);
// Has stock book the sale (stock::issue) or return (stock::take_back) of a cost line under
// `href`, from the cost line's and its paired document line's values and its item's code
// record as read, and links the movement from both lines; returns the movement's code.
// With `totals` the line's sale is added there for the caller to write once per item.
std::string write_movement(const frame::Book& c, StockTables& t, const CostLine& l, const stock::ItemCodeRecord& code,
                           const std::string& href, bool sale, StockEffects& fx, stock::SalesTotals* totals = nullptr);
// The re-sync's new movement for a cost line under the document's header: a sale for a
// quantity above 0, else a return; empty when the line names no known item.
std::string sl_stock_update_new_item(const frame::Book& c, StockTables& t, const CostLine& l, StockEffects& fx);
// Locks the data records of the items `t`'s document moves, in item-code order (`wait`
// false: one attempt each); false, with none held and the SKU of the item refused in
// `refused`, when one could not be had.
bool hold_items(const frame::Book& c, StockTables& t, frame::HeldRecords& held, bool wait, std::string& refused);
// sl_post_stock and sl_stock_update (sl_stock.h) of the document as read: its rows take
// the movement links and the header's stock document the step writes.
frame::Result<bool> sl_post_stock(const frame::Book& c, DocumentRows& rows);
frame::Result<bool> sl_stock_update(const frame::Book& c, DocumentRows& rows);
// Tells the user what the movements left to say (after the transaction).
void tell_effects(const frame::Book& c, const StockEffects& fx);
// Rebuilds the items that have a data record from their movements.
void rebuild(const frame::Book& c, StockTables& t, const std::set<std::string>& items, int method);

}  // namespace acc::sales::detail
