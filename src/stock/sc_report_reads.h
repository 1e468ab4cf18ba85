// What the stock reports read of an item and of what hangs on it, as values: the item's
// code and data records, its movements and quotes of a date range newest first, its
// supplier parts, links, supersession aliases, special prices, yearly sales and the
// reason of an adjustment. The reports (stock/reports/) build their rows from these and
// read customers, suppliers and orders through their own owners. Nothing is written and
// no lock is taken.
//
//   const std::optional<ReportItem> it = sc_report_item(book, scode);
//   sc_report_movements(book, scode, from, to, [&](const ReportMovement& m) { ...; return true; });
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/procs/data_access.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::stock {

using frame::Book;

// An item's code record and, when it has one, its data record.
struct ReportItem {
    std::string scode, sku, desc, status;  // sf_status: blank, "A" archived, "S" an alias
    bool has_details = false;              // the data record exists
    std::array<std::string, 4> extra;      // st_extra .. st_extra4
    std::string bin1, bin2, bin3, qty_unt, control, kit, cncode, barcode, sell, sdcode, sacode, nsi, isa, pdcode,
        pacode;
    int type = 0, ctype = 0, taxcode = 0;
    Decimal weight, solvent, retail, retper, uoi, surchg, comm, qty_min, qty_max, qty_ord, cost, cstper, pcost;
    Decimal qty_stk, qty_res, qty_sop, qty_pop, tot_cst;
    std::array<Decimal, 5> prices;  // st_price1 .. st_price5: read only by sc_report_value_walk
    Date lstake, sdate, pdate, pudate;
    // The yearly sales a walk was asked for, in the order of its years.
    std::vector<std::pair<Decimal, Decimal>> year_sales;  // quantity, value
};
// The item by internal code; none when it has no code record.
std::optional<ReportItem> sc_report_item(const Book& c, std::string_view scode);

// What a walk reads of each item beyond its code record: the data record's fields (st_
// names; the item's other fields stay blank; empty: every field ReportItem holds), and
// the items whose yearly sales it reads (empty: every item; the others carry none),
// asked only of the items whose data record's fields it reads (details_for).
struct WalkReads {
    std::vector<std::string_view> fields;
    std::function<bool(const ReportItem&)> years_for;
    // The number of items the walk reads first (a page's lines; 0: 64); twice as many
    // each time after, up to 256.
    size_t first = 0;
    // With `first`: how many of the items handed over the caller has kept so far. Until
    // the caller holds a page, each read after the first is sized to fill the page at the
    // rate kept so far, so that a first screen of a selective run reads little more than
    // it shows.
    std::function<size_t()> kept;
    // The items (holding their code record only) whose data record's fields are read; of
    // the others the walk learns only whether they have a data record (has_details), their
    // other fields stay blank and no yearly sales are read. Empty: every item.
    std::function<bool(const ReportItem&)> details_for;
    // Plain comparisons an item the walk hands over meets when it has a data record (on
    // the code record's fields, sc_sf, and the data record's, sc_st, of_match): the read
    // leaves out the items that fail them unread. The caller still makes its own tests;
    // a walk may hand over items that fail these. Not applied by sc_report_every_item.
    std::vector<db::JoinTest> tests;
};

// The code records in stock code order (`by_desc` false: sf_sku from `from`, as long as
// the code's first |to| characters are not above `to`) or description key order (the
// first 20 characters of sf_desc in upper case, the same way), each with its data record
// when it has one; fn returns false to stop. `records` (when given) gets the number of
// code records first; each item carries its sales of the `years` (sc_to; zero without a
// record).
void sc_report_walk(const Book& c, bool by_desc, std::string_view from, std::string_view to,
                    const std::function<bool(const ReportItem&)>& fn, int64_t* records = nullptr,
                    const std::vector<std::string>& years = {}, const WalkReads& reads = {});

// An item's key in the walk by description, into `key` (its room reused item by item):
// the first 20 characters of sf_desc in capitals, blank-filled to 20.
void sc_report_desc_key(std::string_view desc, std::string& key);

// The same walk in stock code order with only the data record's fields the value reports
// read (st_control, the four codes, st_taxcode, st_cost, st_cstper, st_retail, st_retper,
// st_qty_stk, st_tot_cst, st_pdate, st_pudate, the five band prices), or only those of
// them in `fields` when it names any; the item's other fields stay blank. `first`: as
// WalkReads::first.
void sc_report_value_walk(const Book& c, std::string_view from, std::string_view to,
                          const std::function<bool(const ReportItem&)>& fn, int64_t* records = nullptr,
                          size_t first = 0, const std::vector<std::string_view>& fields = {});

// Every code record in record order with its data record, as sc_report_walk.
void sc_report_every_item(const Book& c, const std::function<bool(const ReportItem&)>& fn,
                          const WalkReads& reads = {});
// The items of the supplier part records of a manufacturer (by manufacturer and part
// code) or, without one, of a supplier (by supplier and part code), with a supplier too
// only that supplier's; in that order, an item as often as its records.
std::vector<std::string> sc_report_part_items(const Book& c, std::string_view manf, std::string_view acode);

// An item's sales of one financial year (its yearly totals, sc_to); zero without a record.
struct ReportYearSales {
    Decimal qty, value;
};
ReportYearSales sc_report_year_sales(const Book& c, std::string_view scode, std::string_view year);

// One movement of an item.
struct ReportMovement {
    Date date;
    int type = 0;
    std::string acode, name;  // mo_acode, mo_name
    Decimal qty, price, per, cstprc, cstper, qtyfifo, qtylifo;
};
// The item's movements dated from `from` to `to` (both included), newest first (within a
// date the last written first); fn returns false to stop. A blank `to` reads none. The
// layers (qtyfifo, qtylifo) are read only when `layers` asks for them, else they stay 0.
void sc_report_movements(const Book& c, std::string_view scode, Date from, Date to,
                         const std::function<bool(const ReportMovement&)>& fn, bool layers = false);
// The same movement as its read holds it, each field read only when asked for: for lists
// that take a few fields of most movements. The texts as stored may lack the blanks they
// end in; acode_into and name_into give them at their width, as ReportMovement holds them.
class ReportMovementRow {
public:
    Date date() const { return r_.date(0); }
    int type() const { return static_cast<int>(r_.number(1).to_int64()); }
    std::string_view acode() const { return r_.text(2); }
    void acode_into(std::string& out) const { r_.text_into(2, out); }
    std::string_view name() const { return r_.text(3); }
    void name_into(std::string& out) const { r_.text_into(3, out); }
    Decimal qty() const { return r_.number(4); }
    Decimal price() const { return r_.number(5); }
    Decimal per() const { return r_.number(6); }
    Decimal cstprc() const { return r_.number(7); }
    Decimal cstper() const { return r_.number(8); }
    // Only of a read that asked for the layers; 0 otherwise.
    Decimal qtyfifo() const { return layers_ ? r_.number(9) : Decimal(0); }
    Decimal qtylifo() const { return layers_ ? r_.number(10) : Decimal(0); }

private:
    friend class ReportListReads;
    ReportMovementRow(const db::Cursor::StoredRow& r, bool layers) : r_(r), layers_(layers) {}
    const db::Cursor::StoredRow& r_;
    bool layers_;
};

// One quote or reservation.
struct ReportQuote {
    int type = 0;  // 1 quote, 2 reservation
    std::string acode, ref;
    Decimal price, qty;
    Date rdate, udate;
    bool cancelled = false;
    bool active = false;  // the one rule of sc_rq_active at the book's clock
};
// The item's quotes and reservations made from `from` to `to`, newest first.
void sc_report_quotes(const Book& c, std::string_view scode, Date from, Date to,
                      const std::function<bool(const ReportQuote&)>& fn);

// One supplier part record.
struct ReportPart {
    std::string acode, mcode, manf;
    Decimal lcost, pcost, costper;
};
// The item's supplier parts by supplier and part code.
std::vector<ReportPart> sc_report_parts(const Book& c, std::string_view scode);

// One link the item owns ("A" associated, "E" alternative, "K" kit part) whose other
// item has a code record.
struct ReportLink {
    std::string xcode, sku, desc;
    Decimal qty_req;
    Decimal available;  // the other item's st_qty_stk - st_qty_res; 0 without a data record
};
std::vector<ReportLink> sc_report_links(const Book& c, std::string_view type, std::string_view scode);

// The item's supersession aliases in the order they were added.
struct ReportAlias {
    std::string sku, desc;
};
std::vector<ReportAlias> sc_report_aliases(const Book& c, std::string_view scode);

// One special price of the item, by the customer's visible code.
struct ReportPrice {
    std::string acode;
    int type = 0;  // 1 price, 2 % discount, 3 % markup
    Decimal value;
    Date udate, rdate;
};
std::vector<ReportPrice> sc_report_special_prices(const Book& c, std::string_view scode);

// The adjustment reason's description (code table type "K"); none when not on file.
std::optional<std::string> sc_report_reason(const Book& c, std::string_view code);

}  // namespace acc::stock

namespace acc::stock {

// One movement as the analyses sum it.
struct ReportMove {
    Date date;
    int type = 0;
    Decimal qty, price, per, cost;  // mo_qty, mo_price, mo_per, mo_cost
};
// The movements of item after item of one run, the movements table borrowed once for as
// long as the reader lives: read gives the item's movements dated from `from` (blank: its
// first) to `to`, both included, oldest first (within a date in record order); fn returns
// false to stop. A blank `to` reads none. `quantities`: only the date, type and quantity
// are read (the rest 0).
//
//   ReportMoves moves(book);
//   for (...) moves.read(scode, from, to, [&](const ReportMove& m) { ...; return true; });
class ReportMoves {
public:
    explicit ReportMoves(const Book& c);
    void read(std::string_view scode, Date from, Date to, const std::function<bool(const ReportMove&)>& fn,
              bool quantities = false);
    // The same of each of `scodes` in one read, the items in the order given, each
    // movement handed over with the item's place in `scodes`.
    void read_each(std::span<const std::string> scodes, Date from, Date to,
                   const std::function<bool(size_t item, const ReportMove&)>& fn);

private:
    frame::Borrowed tables_;
    db::Cursor& mo_;
    std::string lo_, hi_;  // the range read, kept for the next item's
    std::vector<std::string> codes_;  // the items of read_each at the width of the keys, their room kept
};

// The movements, quotes and supplier parts of item after item of one run (a report's
// lists), each table borrowed once, when first read, for as long as the reader lives;
// each read as sc_report_movements, sc_report_quotes and sc_report_parts (parts_into
// empties `out` first).
//
//   ReportListReads lists(book);
//   for (...) lists.quotes(scode, from, to, [&](const ReportQuote& q) { ...; return true; });
class ReportListReads {
public:
    explicit ReportListReads(const Book& c);
    void movements(std::string_view scode, Date from, Date to, const std::function<bool(const ReportMovement&)>& fn,
                   bool layers = false);
    void movement_rows(std::string_view scode, Date from, Date to,
                       const std::function<bool(const ReportMovementRow&)>& fn, bool layers = false);
    void quotes(std::string_view scode, Date from, Date to, const std::function<bool(const ReportQuote&)>& fn);
    void parts_into(std::string_view scode, std::vector<ReportPart>& out);

private:
    db::Cursor& table(db::Cursor*& kept, std::string_view code);
    const Book& c_;
    frame::Borrowed tables_;
    db::Cursor* mo_ = nullptr;
    db::Cursor* rq_ = nullptr;
    db::Cursor* mc_ = nullptr;
};

// A supplier part record by manufacturer and part code: its item and supplier.
struct ReportPartRef {
    std::string scode, acode, manf;
};
// The records of one manufacturer, or of every manufacturer when blank, in that order.
std::vector<ReportPartRef> sc_report_parts_by_manufacturer(const Book& c, std::string_view manf);

}  // namespace acc::stock
