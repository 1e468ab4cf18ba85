/*
 * Backs the entry of cost lines on a sales document: it checks the typed purchase code, supplier
 * and stock item, decides which inputs of a row are open, and applies a saved or deleted row to
 * the document in memory. A chosen stock item travels from its check to the save as one
 * fixed-width key. Saving and deleting a row change only the document and its cost total; the two
 * store functions at the end write the total, or the lines, to the books in a transaction of their
 * own. A row whose `ident` is not 0 belongs to an invoice line, and that link limits what can be
 * changed or deleted.
 */
#include "sales/sl_doc_cost_entry.h"

#include <stdexcept>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/sl_doc_costs.h"
#include "sales/sl_records.h"
#include "stock/sc_item.h"
#include "stock/sc_proc.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
using company::Area;

std::string upper_trim(std::string_view t) { return text::upper(text::trim(t)); }

}  // namespace

// Packs the item by position: 8 characters of stock code, 8 of `sacode`, then the per in 12 with 2
// decimals. "AB12" and "S1" take positions 0 to 7 and 8 to 15, and the per starts at 16. The three
// readers below cut at these same positions, so a width changed here must change there too.
std::string cost_item_key(std::string_view scode, std::string_view sacode, const Decimal& per) {
    return text::pad_right(text::left(std::string(scode), 8), 8) + text::pad_right(text::left(std::string(sacode), 8), 8) +
           per.str(12, 2);
}

std::string cost_key_scode(std::string_view key) { return std::string(key.substr(0, std::min<size_t>(8, key.size()))); }

std::string cost_key_sacode(std::string_view key) {
    return key.size() > 8 ? std::string(key.substr(8, std::min<size_t>(8, key.size() - 8))) : std::string();
}

// A key without a per part, the empty key of a line without a stock item included, reads as 1, and
// so does a per of 0 or less. The result can therefore be used as a divisor.
Decimal cost_key_per(std::string_view key) {
    if (key.size() <= 16) return Decimal(1);
    const Decimal per = Decimal::parse(text::trim(key.substr(16)));
    return per > Decimal(0) ? per : Decimal(1);
}

// Rounds once, at the end: 5 at 12 per 10 is 5 x 1.2 = 6.00.
Decimal cost_line_value(const Decimal& qty, const Decimal& each, const Decimal& per) {
    const Decimal p = per.is_zero() ? Decimal(1) : per;
    return (qty * (each / p)).round(2);
}

// A blank code gets advice but is not marked as failed; only a code that is typed and not on file
// is.
PurchaseCodeCheck check_cost_purchase_code(const Book& c, std::string_view typed) {
    PurchaseCodeCheck r;
    const std::string code = upper_trim(typed);
    if (code.empty()) {
        r.help = "You may want to enter a valid purchase analysis code for this cost item before you can save it.";
        return r;
    }
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    // The index holds the type letter directly before the code, so "AB" is sought as "RAB" and six
    // blanks.
    if (!cd->seek_exact("R" + text::pad_right(code, 8))) {
        r.ok = false;
        r.caption = "Code not found?";
        r.help = "Purchase analysis code for cost item must be valid.";
        return r;
    }
    r.desc = r.caption = cd->trimmed(data::ac_cd::cd_desc);
    r.help = "Description: " + r.desc + "\n" + c.company().app_nl + " account: " +
             text::trim(nominal::get_nl_accno(c, cd->text(data::ac_cd::cd_ncode1)));
    return r;
}

CostSupplierCheck check_cost_supplier(const Book& c, std::string_view typed) {
    CostSupplierCheck r;
    const std::string code = upper_trim(typed);
    if (code.empty()) {
        r.help = "WARNING: No supplier specified.  You may want to enter a supplier, although this can be left blank.";
        return r;
    }
    // A book without the supplier table ends in the same "not found" texts as an unknown code.
    if (!frame::has_table(c.data, "pl_ac")) {
        r.ok = false;
    } else {
        frame::TableVisit ac(c, "pl_ac");
        // The typed code is matched as an account number, while `acode` returns the internal code
        // that the cost line keeps. `cost_supplier_accno` goes the other way.
        ac->set_order(data::pl_ac::by_number);
        if (ac->seek_exact(text::pad_right(code, 8))) {
            r.acode = ac->text(data::pl_ac::ac_acode);
            r.caption = ac->trimmed(data::pl_ac::ac_name);
            const int status = static_cast<int>(ac->integer(data::pl_ac::ac_status));
            // Only one notice is shown, the first that applies: a supplier with status 3 and terms
            // 1 is reported as on stop. None of them refuses the supplier.
            r.notice = status == 3                                      ? "NOTE: This supplier is on stop!  "
                       : status == 2                                    ? "NOTE: There are concerns regarding this suppliers account.  "
                       : ac->integer(data::pl_ac::ac_termst) == 1 ? "NOTE: We do not have a credit account with this supplier.  "
                                                                        : "";
            r.help = r.notice.empty() ? std::string("No problems with this supplier.") : text::rtrim(r.notice);
            return r;
        }
        r.ok = false;
    }
    r.caption = "Supplier account not found?";
    r.help = "Supplier account code is not valid.";
    return r;
}

std::string cost_supplier_accno(const Book& c, std::string_view acode) {
    if (text::trim(acode).empty() || !frame::has_table(c.data, "pl_ac")) return {};
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(data::pl_ac::by_code);
    return ac->seek_exact(text::pad_right(std::string(acode), 8)) ? ac->trimmed(data::pl_ac::ac_accno) : std::string();
}

// Resolves the typed code to an item, following a superseded code to its replacement, then builds
// the item key and prices the quantity. A blank code returns early with no key, which the save
// treats as a line without a stock item.
CostItemCheck check_cost_item(const Book& c, std::string_view typed, const Decimal& qty) {
    CostItemCheck r;
    const std::string code = upper_trim(typed);
    r.sku = code;
    if (code.empty()) return r;
    std::optional<stock::StockCodeRecord> sf = stock::sc_item_by_sku(c, code);
    if (!sf) {
        r.ok = false;
        r.help = "Stock code/SKU not found?";
        return r;
    }
    std::string superseded;
    if (sf->alias() && !text::trim(sf->xcode).empty()) {
        // From here on `sf` is the replacement, so the SKU, description, key and cost all belong
        // to the item now selected, not to the one typed.
        sf = stock::sc_item_code_record(c, sf->xcode);
        if (!sf) {
            r.ok = false;
            r.help = "Stock code/SKU superceeds to another item that is not found?";
            return r;
        }
        superseded = "Stock item superceeded to " + text::trim(sf->sku) + ", now selected.";
    }
    r.sku = text::trim(sf->sku);
    r.desc = text::trim(sf->desc);
    frame::TableVisit st(c, "sc_st");
    st->set_order(data::sc_st::by_code);
    if (st->seek_exact(sf->scode)) r.per = stock::per_or_one(st->number(data::sc_st::st_cstper));
    frame::TableVisit sfc(c, "sc_sf");
    sfc->set_order(data::sc_sf::by_code);
    const std::string sacode = sfc->seek_exact(sf->scode) ? sfc->text(data::sc_sf::sf_sacode) : std::string();
    r.key = cost_item_key(sf->scode, sacode, r.per);
    r.item = true;
    // The cost of the quantity, as the cost of one "per" of it.
    const stock::Costing cost = stock::costing_or_missing(stock::sc_get_stock_cost(c, sf->scode, qty));
    r.trace = cost.trace;
    // Turns the cost of the whole quantity into the cost of one per: 30 for a quantity of 20 with
    // a per of 10 is 30 / 2 = 15. A quantity of 0 would divide by zero, so `each` is then left
    // alone; `abs` keeps the price positive whatever the signs of cost and quantity.
    if (!qty.is_zero()) r.each = (cost.cost / (qty / r.per)).round(4).abs();
    r.help = superseded.empty() ? "Stock item selected." : superseded;
    return r;
}

bool cost_stock_open(const Document& d) {
    return d.tran_status == doc_state::new_document || d.tran_status == doc_state::saved || d.tran_edit;
}

// Answers which inputs of the row may be edited. It can also change the document, by dropping a
// stale link to an invoice line.
CostRowAccess open_cost_row(Document& d, const DocumentSettings& s, int row) {
    CostRowAccess a;
    if (row < 1 || row > d.costs_top) return a;
    CostLine& l = cost_row(d, row);
    const bool stock_item = !text::trim(l.scode).empty();
    if (!cost_stock_open(d)) {
        // A posted document: its lines without a stock item only.
        if (stock_item) return a;
        // `sku` is not opened here, so a line of a posted document cannot be turned into a stock
        // item line.
        a.open = a.free = true;
        a.qty = a.desc = a.supplier = a.each = a.panal = a.po_ref = a.can_delete = true;
        a.note = "None stock item.  Any changes will update the cost/profit figures in this document only.";
        return a;
    }
    a.open = true;
    // A row can outlast the invoice line it was costed for. When no line in use carries its
    // `ident`, the link is cleared and the row is then treated as a free one, which can be edited
    // and deleted.
    if (l.ident != 0) {
        bool carried = false;
        for (int n = 1; n <= d.invoice_top && !carried; ++n) carried = d.line(n).ident == l.ident;
        if (!carried) l.ident = 0;
    }
    a.panal = a.po_ref = true;
    if (l.ident == 0) {
        a.free = a.can_delete = true;
        a.qty = a.sku = a.supplier = a.each = true;
        // A stock item's description comes from the item, so it is open only on a row without one.
        a.desc = !stock_item;
        a.note = stock_item ? "STOCK ITEM:  Any changes will update the quantity in stock as well as cost/profit figures."
                            : "None stock item.  Any changes will update the cost/profit figures in this document only.";
    } else {
        // On a row tied to an invoice line the quantity, item and supplier stay closed; the price
        // opens for proformas and estimates, otherwise by the company's setting.
        a.each = d.tran_type == doc_kind::proforma || d.tran_type == doc_kind::estimate || s.allow_edit_cost;
        a.note = "STOCK ITEM:  Any changes will update the costs in stock record as well as cost/profit figures.";
    }
    return a;
}

// Returns the row written. With `new_cost` set, `row` is ignored and a line is appended; the flag
// is then cleared, so a further save must pass the returned number to change that same line.
Result<int> save_cost_entry(const Book& c, Document& d, const CostEntry& e, int row) {
    // Tested before a row is added, so a refusal leaves the document as it was.
    if (text::trim(e.desc).empty()) return Result<int>::refused(cost_no_description);
    if (d.new_cost) {
        if (d.costs_top >= cost_count) return Result<int>::refused("There is no room for another cost line.");
        row = ++d.costs_top;
        CostLine& l = cost_row(d, row);
        l = CostLine{};
        // Set for a new line only: later edits keep the first price, unrounded, and the costing
        // trace it was entered with.
        l.each_stored = e.each;
        l.cmeth = e.trace;
        d.new_cost = false;
    } else if (row < 1 || row > d.costs_top) {
        return Result<int>::refused("No cost line is selected.");
    }
    CostLine& l = cost_row(d, row);
    // The per is read from the key for tied rows as well, so the caller must pass the key for
    // these too; an empty one would make the per 1.
    const Decimal per = cost_key_per(e.item_key);
    l.qty = e.qty.round(2);
    l.desc = text::left(text::trim(e.desc), 40);
    // The supplier is looked up again to get its internal code; one that is not found leaves the
    // line without a supplier.
    l.supp = text::trim(e.supplier).empty() ? std::string() : check_cost_supplier(c, e.supplier).acode;
    l.each = e.each.round(4);
    l.per = per;
    // Uses the rounded quantity and price, so the value agrees with the figures the line holds.
    l.value = cost_line_value(l.qty, l.each, per);
    l.panal = upper_trim(e.panal);
    l.po_ref = text::trim(e.po_ref);
    l.changed = "changed";
    // A tied row keeps the item codes it already has; only a free row takes them from the entry. A
    // blank item part empties both the code and the SKU.
    if (l.ident == 0) {
        l.scode = cost_key_scode(e.item_key);
        l.sanal = cost_key_sacode(e.item_key);
        l.sku = l.scode.empty() || text::trim(l.scode).empty() ? std::string() : upper_trim(e.sku);
        if (text::trim(l.scode).empty()) l.scode.clear();
    }
    sum_costs(d);
    return row;
}

Result<bool> delete_cost_row(Document& d, int row) {
    if (row < 1 || row > d.costs_top) return Result<bool>::refused("No cost line is selected.");
    if (cost_row(d, row).ident != 0) return Result<bool>::refused("A stock line's cost goes with its line.");
    // Both arrays are indexed by the same row, so they shift together, and an empty element is
    // added at the end to keep their length. Deleting row 2 of 4 moves rows 3 and 4 to 2 and 3 and
    // leaves `costs_top` at 3.
    d.costs_array.erase(d.costs_array.begin() + (row - 1));
    d.costs_array.emplace_back();
    d.data_array.erase(d.data_array.begin() + (row - 1));
    d.data_array.emplace_back();
    --d.costs_top;
    sum_costs(d);
    return true;
}

CostEntryEnd cost_entry_end(const Book& c, const Document& d, bool open_period) {
    CostEntryEnd e;
    const company::Rights r = c.rights();
    const bool may_delete = r.may_delete(Area::sales_ledger);
    // The stored state decides, not `tran_status`, which describes the document in memory.
    const std::string& st = d.stored.hist;
    // A document being entered or edited leaves here, before navigation and a new document are
    // offered.
    if (d.is_new() || d.tran_edit) {
        e.del = false;
        return e;
    }
    // A posted document needs more than the delete right: its `taxrep` must still be blank and its
    // period open.
    if (st == status::current || st == status::history)
        e.del = may_delete && d.stored.taxrep.blank() && open_period;
    else if (st == status::saved)
        e.del = d.th_source != origin::workshop_job && d.th_source != origin::sales_order && may_delete;
    else if (st == status::proforma || st == status::estimate || st == status::recurring)
        e.del = may_delete;
    e.navigate = true;
    e.new_doc = r.may_add(Area::sales_ledger);
    return e;
}

namespace {

// The window's own sl_th stood on the document's header (it holds that record's lock).
db::Cursor* stand_on_header(const Book& c, const Document& d) {
    // This is the book's shared cursor, so it is moved only when it stands on some other record.
    // Null means the header is not on file.
    db::Cursor& th = c.data.get("sl_th");
    if (!th.eof() && text::trim(th.text(sl_th::th_tcode)) == text::trim(d.tcode)) return &th;
    th.set_order(sl_th::by_code);
    return th.seek_exact(detail::tcode_key(d.tcode)) ? &th : nullptr;
}

}  // namespace

// False means there was nothing to write: an unsaved document or an unchanged total. True means
// the header was updated.
Result<bool> store_cost_total(const Book& c, Document& d) {
    if (d.is_new() || text::trim(d.tcode).empty() || d.tcode == unsaved_code) return false;
    // The total is summed afresh first, so the comparison below does not rest on an old figure.
    sum_costs(d);
    db::Cursor* th = stand_on_header(c, d);
    if (!th) return Result<bool>::refused("Transaction S" + text::trim(d.tcode) + " could not be found?");
    if (th->number(sl_th::th_cost) == d.cost) return false;
    db::Transaction t(th->database());
    th->replace(sl_th::th_cost, Value(d.cost));
    t.commit();
    // Follows the commit, so the remembered figure changes only once the header holds it.
    d.stored.th_cost = d.cost;
    return true;
}

Result<bool> store_cost_lines(const Book& c, Document& d) {
    if (d.is_new()) return false;
    // Lines that do not fit are refused before the transaction opens, so nothing is half written.
    if (std::optional<std::string> misfit = cost_misfit(c, d)) return Result<bool>::refused(*misfit);
    db::Cursor* th = stand_on_header(c, d);
    if (!th) return Result<bool>::refused("Transaction S" + text::trim(d.tcode) + " could not be found?");
    db::Transaction t(th->database());
    cost_save(c, d, false);
    t.commit();
    d.stored.th_cost = d.cost;
    // Cleared last: a refusal above leaves the costs marked as still to be stored.
    d.costs_changed = false;
    return true;
}

}  // namespace acc::sales
