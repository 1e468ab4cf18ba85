/*
 * Turns one delivery into stock movements and order receipts that succeed or fail together. The
 * order's header is held first, then the request is matched to the stored lines, then the stock
 * items are held, and only then does the transaction open. Inside it each line of a stock item is
 * booked into stock before po_receive_line records the receipt, because the receipt carries the
 * movement's reference. A refusal at any point returns before the commit, and the locks outlast
 * the transaction.
 */
#include "purchase/po_receive.h"

#include <map>
#include <optional>

#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/typed_text.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/layout.h"
#include "platform/sys/text.h"
#include "purchase/po_owner.h"
#include "purchase/po_records.h"
#include "stock/sc_ledger_calls.h"
#include "stock/sc_proc.h"

namespace acc::purchase {

namespace {
using Received = frame::Result<std::string>;
}  // namespace

Received po_receive_goods(const frame::Book& c, const PoReceipt& r) {
    if (auto why = po_receipt_date_refusal(c, r.date)) return Received::refused(*why);
    // The length is tested on the trimmed text, which is also what is stored, so padding does not
    // count towards the 20.
    if (const auto refused = frame::typed_text_refusal("delivery note number", text::trim(r.del_no), 20))
        return Received::refused(*refused);

    // The order held, waited for, before anything else: what is read from here on stays
    // as read until the receipt commits (every writer of an order holds its header).
    frame::HeldRecords order_held(c, "po_th");
    // Declared outside the block so the header's values outlive the borrowed table; the lock, held
    // by `order_held`, outlives it too.
    std::optional<OrderHeader> order;
    {
        frame::Borrowed tables(c);
        db::Cursor& th = tables.open("po_th");
        th.set_order(data::po_th::by_code);
        if (!th.seek_exact(order_code(r.pcode)))
            return Received::refused("Purchase order " + visible_order_code(r.pcode) + " could not be found?    ");
        if (!order_held.lock(th))
            return Received::refused("Purchase order " + visible_order_code(r.pcode) +
                                     " is in use by another user or form, please try again later.  ");
        order = OrderHeader::read(th);
    }
    const std::string shown = visible_order_code(order->pcode);
    // po_receive_line tests this as well, but testing here refuses before any stock document is
    // opened.
    if (!counts_on_order(order->status))
        return Received::refused("Purchase order " + shown + " is not on order (" +
                                 text::trim(po_status_text(order->status)) +
                                 "): no goods can be received against it.  ");
    std::map<std::string, OrderLine> lines;
    for (OrderLine& l : po_read_lines(c, order->pcode)) lines.emplace(l.lcode, std::move(l));
    // These are pointers into `lines` and `r.lines`, so neither may be changed or replaced while
    // `taken` is in use.
    std::vector<std::pair<const OrderLine*, const PoReceipt::Line*>> taken;
    for (const PoReceipt::Line& in : r.lines) {
        // Zero entries are passed over before the line is looked up, so they are not refused even
        // if their line code is unknown.
        if (in.qty.is_zero()) continue;
        const auto key = line_code_of(in.lcode);
        const auto found = key ? lines.find(*key) : lines.end();
        if (found == lines.end())
            return Received::refused("Line " + text::trim(in.lcode) + " of purchase order " + shown +
                                     " could not be found?    ");
        if (in.qty < 0)
            return Received::refused("The quantity received on line " + text::trim(*key) + " can not be less than zero.  ");
        const db::FieldDef& f = db::Layouts::instance().get("po_qr").field(data::po_qr::qr_qty_rec);
        if (static_cast<int>(in.qty.to_string(f.decimals).size()) > f.width)
            return Received::refused("The quantity received on line " + text::trim(*key) + " is too large.  ");
        taken.emplace_back(&found->second, &in);
    }
    if (taken.empty()) return Received::refused("There is nothing to receive: enter the quantities received.  ");

    // The items' data records, in code order, before the transaction.
    frame::HeldRecords held(c, "sc_st");
    {
        // The map lists an item once even when several lines order it, and sorts by code. Taking
        // locks in one fixed order keeps two receipts that share items from each waiting for the
        // other.
        std::map<std::string, int64_t> items;
        frame::Borrowed tables(c);
        db::Cursor& st = tables.open("sc_st");
        st.set_order(data::sc_st::by_code);
        // Lines without a stock item need no lock here, and an item whose record is not found is
        // left out of the list.
        for (const auto& [l, in] : taken)
            if (!text::trim(l->scode).empty() && st.seek_exact(l->scode)) items.emplace(l->scode, st.recno());
        std::vector<int64_t> recs;
        for (const auto& [code, recno] : items) recs.push_back(recno);
        if (!held.lock(recs, true)) {
            // The cursor is moved to the record that could not be locked so that the message can
            // name that item.
            st.go(held.refused());
            return Received::refused("Stock item " + text::trim(stock::get_sc_sku(c, st.text(data::sc_st::st_scode))) +
                                     " is in use by another user or form, please try again later.  ");
        }
    }
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(data::pl_ac::by_code);
    // A supplier that is not on file does not stop the receipt; the movements just carry an empty
    // name.
    const std::string name = ac->seek_exact(order->acode) ? ac->text(data::pl_ac::ac_name) : std::string();
    std::string href;
    try {
        frame::Borrowed tables(c);
        db::Transaction tx(tables.open("po_th").database());
        for (const auto& [l, line_in] : taken) {
            const Decimal& qty = line_in->qty;
            std::string mref;
            if (!text::trim(l->scode).empty()) {
                // The document is opened at the first line of a stock item and shared by the rest:
                // for a line without an item followed by two with one, the second line opens it
                // and the third reuses `href`.
                if (href.empty()) {
                    stock::DocumentHeader doc;
                    doc.dref = "P/O " + shown;
                    doc.date = r.date;
                    doc.type = stock::received_from_supplier;
                    doc.acode = order->acode;
                    doc.tcode = order->pcode;
                    doc.source = "PO";
                    href = stock::open_document(c, doc);
                }
                stock::StockMove m;
                m.cscode = l->scode;
                m.type = stock::received_from_supplier;
                m.quantity = qty;
                m.date = r.date;
                m.href = href;
                m.code = order->acode;
                m.cost_price = l->each;
                m.desc = l->desc;
                m.name = name;
                auto moved = stock::sc_put_stock(c, m);
                // Returning here leaves the transaction uncommitted, so the document and the lines
                // already booked are dropped as well.
                if (!moved) return Received::refused(moved.reason());
                mref = moved.value();
            }
            // Should the same line be entered twice with 4 shown as outstanding, the first entry
            // of 1 leaves 3 stored, so the second no longer matches and the whole receipt is
            // refused.
            auto in = po_receive_line(c, {.pcode = order->pcode,
                                          .lcode = l->lcode,
                                          .date = r.date,
                                          .quantity = qty,
                                          .each = l->each,
                                          .del_no = text::trim(r.del_no),
                                          .mref = mref,
                                          .scode = l->scode,
                                          .outstanding = line_in->outstanding,
                                          .more_confirmed = line_in->more_confirmed});
            if (!in) return Received::refused(in.reason());
        }
        tx.commit();
    } catch (const db::DbError& e) {
        // The transaction was declared inside the try block, so it has already ended without a
        // commit when the database's message is passed back as the reason.
        return Received::refused(e.what());
    }
    return href;
}

}  // namespace acc::purchase
