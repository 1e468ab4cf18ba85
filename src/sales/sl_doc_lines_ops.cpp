// Operations on the lines of an open sales document.
#include "sales/sl_doc_lines_ops.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <stdexcept>

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_costs.h"
#include "stock/sc_item.h"
#include "stock/sc_ledger_calls.h"
#include "stock/sc_proc.h"

namespace acc::sales {

namespace {

namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;

// A text of spaces only counts as blank, so a description padded to 65 characters is still seen as
// empty.
bool blank_text(const std::string& s) { return text::trim(s).empty(); }

// The array index of line n (1-based), or -1 outside the array.
int index_of_line(int n) { return n >= 1 && n <= line_count ? n - 1 : -1; }

}  // namespace

// per and uoi are measured against a default DocLine, since a new line's values there need not be
// zero. insert_line relies on this test before it shifts lines down, so a field added to DocLine
// must be tested here too, or a line holding only that field would count as empty.
bool line_blank(const DocLine& l) {
    const DocLine e;
    return l.qty.is_zero() && blank_text(l.desc) && blank_text(l.sanal) && blank_text(l.taxcode) && l.each.is_zero() &&
           l.amount.is_zero() && blank_text(l.nominal) && l.ident == 0 && blank_text(l.scode) && l.retail.is_zero() &&
           l.per == e.per && l.available.is_zero() && l.weight.is_zero() && l.uoi == e.uoi && blank_text(l.unit) &&
           l.solvent.is_zero() && l.comm.is_zero() && l.ctype == 0 && blank_text(l.cncode) &&
           l.tax_free_each.is_zero() && l.qty_loaded.is_zero() && blank_text(l.mref) && l.line_status == 0 &&
           blank_text(l.bins) && blank_text(l.so_line);
}

bool insert_line(Document& d, int row) {
    const int n = d.line_of_row(row);
    if (n < 1 || n > max_document_lines || !line_blank(std::as_const(d).line(max_document_lines))) return false;
    // Lines n to 999 move down one; the empty line 1,000 makes room.
    d.invoice.pop_back();
    d.invoice.insert(d.invoice.cbegin() + (n - 1), DocLine{});
    d.invoice_top = n > d.invoice_top ? n : d.invoice_top + 1;
    return true;
}

void delete_line(Document& d, int row) {
    const int n = d.line_of_row(row);
    const int i = index_of_line(n);
    if (i < 0) return;
    // The cost goes first, while n still names this line; after the erase the same number would
    // mean the line that followed it.
    remove_line_cost(d, n);
    d.invoice.erase(d.invoice.cbegin() + i);
    // A fresh line at the end restores the array's length, which the line numbers count on.
    d.invoice.emplace_back();
    if (n <= d.invoice_top) --d.invoice_top;
}

bool move_line_up(Document& d, int row) {
    const int n = d.line_of_row(row);
    if (n <= 1 || n > line_count) return false;
    std::swap(d.line(n), d.line(n - 1));
    return true;
}

bool move_line_down(Document& d, int row) {
    const int n = d.line_of_row(row);
    if (n < 1 || n + 1 > max_document_lines) return false;
    std::swap(d.line(n), d.line(n + 1));
    if (n + 1 > d.invoice_top) d.invoice_top = n + 1;
    return true;
}

void sort_lines(Document& d, LineSort by) {
    int last = line_count;
    const Document& lines = d;  // looked at, not changed
    while (last > 1 && blank_text(lines.line(last).desc)) --last;
    // Keys are built once, before any line is moved. The padding to 65 gives the cut at offset 20
    // something to work on even in a short text. A line without a description gets a key of spaces
    // and sorts ahead of letters and digits.
    std::vector<std::string> keys(static_cast<size_t>(last));
    for (int n = 1; n <= last; ++n) {
        const std::string desc = text::pad_right(lines.line(n).desc, 65);
        keys[static_cast<size_t>(n - 1)] =
            text::upper(by == LineSort::description ? text::pad_right(text::substr(desc, 20, 45), 45) : desc);
    }
    std::vector<size_t> order(static_cast<size_t>(last));
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    // The lines go out to a second vector and back, because placing them directly would overwrite
    // lines not yet moved.
    std::vector<DocLine> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) sorted.push_back(std::move(d.invoice[i]));
    for (size_t i = 0; i < sorted.size(); ++i) d.invoice[i] = std::move(sorted[i]);
}

std::array<Decimal, 4> change_tax(Document& d, const std::array<TaxTableRow, 4>& table) {
    // A zero exchange rate counts as 1, which also keeps the division below defined.
    const Decimal rate = d.exchange_rate.is_zero() ? Decimal(1) : d.exchange_rate;
    for (int k = 0; k < 4; ++k) {
        std::array<bool, tax_code_rows> taken{};
        for (const TaxTableRow& r : table) {
            const std::string code = text::trim(r.code);
            if (code.empty()) continue;
            // The code's numeric value is the index of its row in tax_anal; a value outside the
            // array is skipped.
            const int64_t c = Decimal::val(code).to_int64();
            if (c < 0 || c >= tax_code_rows || taken[static_cast<size_t>(c)]) continue;
            taken[static_cast<size_t>(c)] = true;
            TaxAnalysisRow& a = d.tax_anal[static_cast<size_t>(c)];
            a.ctax[static_cast<size_t>(k)] = r.amount[static_cast<size_t>(k)];
            // An amount of 12.00 at a rate of 1.25 stays 12.00 in ctax and becomes 9.60 in tax.
            a.tax[static_cast<size_t>(k)] = Decimal::divide(r.amount[static_cast<size_t>(k)], rate, 2);
        }
    }
    std::array<Decimal, 4> level{};
    // The totals run over the whole analysis, so codes absent from the typed table keep their
    // earlier amounts and still count.
    for (int k = 0; k < 4; ++k)
        for (const TaxAnalysisRow& a : d.tax_anal)
            level[static_cast<size_t>(k)] = (level[static_cast<size_t>(k)] + a.ctax[static_cast<size_t>(k)]).round(2);
    d.tax_edited = true;
    d.tax = (level[0] + level[1] + level[2] + level[3]).round(2);
    return level;
}

NewStockItem stock_item_add(const Book& c, Document& d, int row, std::string_view field_text) {
    NewStockItem r;
    const std::string text(field_text);
    const size_t blank = text.find(' ');
    // Without a blank, find gives npos and the whole text is the SKU. A text that starts with a
    // blank gives an empty SKU and returns below with the default outcome.
    const std::string typed = text.substr(0, blank);
    r.sku = text::upper(typed);
    if (r.sku.empty()) return r;
    const std::string desc = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    if (!c.rights().may_add(company::Area::stock)) {
        r.outcome = NewItemOutcome::no_rights;
        r.message = "Sorry, you do not have the access rights to create stock items.  ";
        r.title = "Access denied";
        r.help = r.message;
        return r;
    }
    const int n = d.line_of_row(row);
    DocLine& line = d.line(n);
    frame::Borrowed tables(c);
    db::Cursor& st = tables.open("sc_st");
    db::Transaction tx(st.database());
    const Result<std::string> made = stock::sc_create_stock_item(c, r.sku, desc);
    if (!made) {
        r.title = "New stock item not creaed";
        if (made.reason() != stock::item_text::code_exists) {
            r.outcome = NewItemOutcome::refused;
            r.help = r.message = made.reason();
            return r;
        }
        r.outcome = NewItemOutcome::exists;
        r.help = "The Stock Code/SKU " + r.sku + " already exists.  No stock item created.";
        r.message = "The Stock Code/SKU " + r.sku + " already exists?  ";
        return r;
    }
    r.scode = *made;
    st.set_order(sc_st::by_code);
    if (!st.seek_exact(r.scode)) {
        // The created item is kept although the lookup missed it; scode is cleared below so that
        // the caller gets no link to it.
        tx.commit();
        r.outcome = NewItemOutcome::not_found;
        r.help = "Newly created stock item not found?  This may be due to corruption in an index file or the data "
                 "file. Suggest you re-index the database.";
        r.message = r.help + "  ";
        r.title = "Lookup failed";
        r.scode.clear();
        return r;
    }
    stock::NewItemTerms terms;
    if (!blank_text(line.sanal)) terms.sales_analysis = line.sanal;
    terms.retail = line.each;
    if (!blank_text(line.taxcode)) terms.tax_code = Decimal::val(line.taxcode);
    if (const Result<bool> given = stock::sc_give_item_terms(c, r.scode, terms); !given) throw std::runtime_error(given.reason());
    tx.commit();
    r.outcome = NewItemOutcome::created;
    // The remainder starts right after the typed SKU, blank included: "ab12 Blue mug" becomes
    // "AB12 Blue mug". The line is changed only after the commit.
    r.text = r.sku + text.substr(typed.size());
    line.desc = text::pad_right(r.text, 65);
    line.scode = r.scode;
    r.help = "The Stock Code/SKU " + r.sku + " created.";
    return r;
}

std::vector<StockListRow> stock_list_from(const Book& c, std::string_view typed, int rows) {
    std::vector<StockListRow> out;
    const std::string key = text::trim(typed);
    if (key.empty() || rows <= 0) return out;
    frame::Borrowed tables(c);
    db::Cursor& sf = tables.open("sc_sf");
    sf.set_order(sc_sf::by_sku);
    if (!sf.seek(key)) return out;
    // Only the first row is matched against the text; the rows after it simply follow in stock
    // code order until the count or the table runs out.
    for (int i = 0; i < rows && !sf.eof(); ++i) {
        out.push_back({sf.trimmed(sc_sf::sf_sku), sf.trimmed(sc_sf::sf_desc)});
        sf.skip();
    }
    return out;
}

}  // namespace acc::sales
