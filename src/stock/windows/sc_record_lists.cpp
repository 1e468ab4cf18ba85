// The stock popup's lists of the ledger's own records.
#include "stock/windows/sc_record_lists.h"

#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/window/record_list.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

using frame::RecordList;
using Row = std::optional<std::pair<std::string, std::string>>;

// Describes each stock list as data: a builder fills a RecordList::Definition with tables, index
// order, fields, heading and two functions, and the registry entries at the end hand it to the
// shared list window. The row function turns a record into a pair, the text shown and a key, or
// returns nothing to leave the record out. The open function takes that key, so the two must agree
// on its meaning: an internal stock code for items, a record number for special prices, an account
// code for suppliers. Builders whose row function can leave records out set every_record to false.
constexpr auto col = &RecordList::column;

// The item's window on its internal code.
void open_item(RecordList& w, const std::string& scode) {
    // Basic users get the basic details window and others the full one. Both are given the
    // internal code, not the stock code shown in the row.
    frame::Session& s = w.app();
    if (s.user.basic) s.open("sc_stock_details_basic", {Value(scode)});
    else s.doform("sc_stock_details", {Value(scode)});
}

// The stock code and description columns of an item, read once from its code record.
std::string item_columns(RecordList& w, const std::string& scode, size_t desc_width) {
    // When the item has no code record the pointer is null and both columns are filled from empty
    // text, so whatever follows them in the row keeps its place.
    db::Cursor* sf = w.record_of("sc_sf", data::sc_sf::by_code.number, scode);
    return col(sf ? sf->text(data::sc_sf::sf_sku) : std::string(), 20) +
           col(sf ? sf->text(data::sc_sf::sf_desc) : std::string(), desc_width);
}

// Spaced by hand to stand over columns of 20 and 45 characters; a column width changed in the row
// function must be changed here as well.
constexpr const char* item_heading = "Stock Code           Description                                   Status";

// Items of the stock code table by stock code whose status `wanted` takes.
RecordList::Definition item_list(std::string caption, std::string counted, bool (*wanted)(const std::string&)) {
    RecordList::Definition s;
    s.caption = std::move(caption);
    s.tables = {"sc_sf"};
    s.order = data::sc_sf::by_sku.number;
    s.fields = {data::sc_sf::sf_scode, data::sc_sf::sf_sku, data::sc_sf::sf_desc, data::sc_sf::sf_status};
    s.heading = item_heading;
    s.width = 74;
    s.every_record = false;
    s.counted = std::move(counted);
    // wanted is a plain function pointer captured by value, so the definition can outlive this
    // call. The status is trimmed first because the tests compare it with single letters.
    s.row = [wanted](RecordList&, db::Cursor& c) -> Row {
        const std::string status = text::trim(c.text(data::sc_sf::sf_status));
        if (!wanted(status)) return std::nullopt;
        // With the two tests used here the word appears only in the archives list, since is_item
        // refuses status A.
        const std::string shown = status == "A" ? "Archived" : "";
        return std::pair{col(c.text(data::sc_sf::sf_sku), 20) + col(c.text(data::sc_sf::sf_desc), 45) + shown,
                         c.text(data::sc_sf::sf_scode)};
    };
    s.open = open_item;
    return s;
}

RecordList::Definition supersessions() {
    RecordList::Definition s;
    s.caption = "Stock Control  -  List Supersessions";
    s.tables = {"sc_sf"};
    s.order = data::sc_sf::by_sku.number;
    s.fields = {data::sc_sf::sf_scode, data::sc_sf::sf_sku, data::sc_sf::sf_desc, data::sc_sf::sf_status,
                data::sc_sf::sf_xcode};
    s.heading = "Old Stock Code       Now Stock Code       Description";
    s.width = 88;
    s.every_record = false;
    s.counted = " supersessions in total.";
    s.row = [](RecordList& w, db::Cursor& c) -> Row {
        if (text::trim(c.text(data::sc_sf::sf_status)) != "S") return std::nullopt;
        const std::string xcode = c.text(data::sc_sf::sf_xcode);
        // Follows one link only: if A gave way to B and B to C, the row of A shows B, and B has a
        // row of its own showing C.
        const std::string now = w.field_of("sc_sf", data::sc_sf::by_code.number, xcode, data::sc_sf::sf_sku);
        // The key is the replacement's internal code, so opening a row shows the item now in use
        // and not the old one.
        return std::pair{col(c.text(data::sc_sf::sf_sku), 20) + col(now, 20) + col(c.text(data::sc_sf::sf_desc), 45),
                         xcode};
    };
    s.open = open_item;
    return s;
}

RecordList::Definition kits() {
    RecordList::Definition s;
    s.caption = "Stock Control  -  List Stock Kits";
    s.tables = {"sc_st", "sc_sf"};
    // The walk is over the sc_st records by internal code, so the rows do not come out in order of
    // the stock code displayed.
    s.order = data::sc_st::by_code.number;
    s.fields = {data::sc_st::st_scode, data::sc_st::st_kit, data::sc_st::st_qty_stk};
    s.heading = "Stock Code           Description                                   In Stock";
    s.width = 80;
    s.every_record = false;
    s.counted = " stock kits in total.";
    s.row = [](RecordList& w, db::Cursor& c) -> Row {
        if (text::trim(c.text(data::sc_st::st_kit)) != "Y") return std::nullopt;
        const std::string scode = c.text(data::sc_st::st_scode);
        // The stock code and description are in sc_sf, not in the record being walked, so they are
        // looked up for each kit. The lookup comes after the test, which spares it for items that
        // are not kits.
        return std::pair{item_columns(w, scode, 45) + c.number(data::sc_st::st_qty_stk).str(12, 2),
                         scode};
    };
    s.open = open_item;
    return s;
}

RecordList::Definition by_supplier_part() {
    RecordList::Definition s;
    s.caption = "Stock Control  -  Stock List by Supplier Part";
    s.tables = {"sc_mc", "sc_sf", "pl_ac"};
    s.order = data::sc_mc::by_supplier_part.number;
    s.fields = {data::sc_mc::mc_scode, data::sc_mc::mc_acode, data::sc_mc::mc_mcode};
    s.heading = "Supplier Supplier Part         Stock Code           Description";
    s.width = 92;
    s.counted = " supplier parts in total.";
    // No record is left out, so an item with three supplier parts has three rows, all opening the
    // same item.
    s.row = [](RecordList& w, db::Cursor& c) -> Row {
        const std::string scode = c.text(data::sc_mc::mc_scode);
        // The part record holds the supplier's internal account code; the visible account number
        // has to be fetched from pl_ac.
        return std::pair{
            col(w.field_of("pl_ac", data::pl_ac::by_code.number, c.text(data::sc_mc::mc_acode), data::pl_ac::ac_accno), 8) +
                col(c.text(data::sc_mc::mc_mcode), 20) + item_columns(w, scode, 40),
            scode};
    };
    s.open = open_item;
    return s;
}

RecordList::Definition customer_prices() {
    RecordList::Definition s;
    s.caption = "Stock Control  -  Customer Special Prices";
    s.tables = {"sc_sp", "sc_sf"};
    s.order = data::sc_sp::by_account_item.number;
    s.fields = {data::sc_sp::sp_scode, data::sc_sp::sp_accno, data::sc_sp::sp_type, data::sc_sp::sp_value};
    s.heading = "Customer Stock Code           Description                          Type        Value";
    s.width = 88;
    s.counted = " special prices in total.";
    s.row = [](RecordList& w, db::Cursor& c) -> Row {
        // The key is the record number and not the stock code, because one item may have a special
        // price for several customers and the row must open its own.
        return std::pair{col(c.text(data::sc_sp::sp_accno), 8) + item_columns(w, c.text(data::sc_sp::sp_scode), 36) +
                             c.number(data::sc_sp::sp_type).str(4) + c.number(data::sc_sp::sp_value).str(13, 4),
                         std::to_string(c.recno())};
    };
    // Turns the key back into a number for the window: record 57 travels as the text "57".
    s.open = [](RecordList& w, const std::string& recno) {
        w.app().open("sc_stock_customer_price", {Value(Decimal::val(recno))});
    };
    return s;
}

RecordList::Definition suppliers() {
    RecordList::Definition s;
    s.caption = "Stock Control  -  List Suppliers";
    s.tables = {"pl_ac"};
    s.order = data::pl_ac::by_number.number;
    s.fields = {data::pl_ac::ac_acode, data::pl_ac::ac_accno, data::pl_ac::ac_name, data::pl_ac::ac_pcode};
    s.heading = "Account  Name                                     Post Code";
    s.width = 70;
    s.counted = " suppliers in total.";
    s.row = [](RecordList&, db::Cursor& c) -> Row {
        // The row shows the visible account number, but the key is the internal account code that
        // the details window is opened with.
        return std::pair{col(c.text(data::pl_ac::ac_accno), 8) + col(c.text(data::pl_ac::ac_name), 40) +
                             text::left(c.text(data::pl_ac::ac_pcode), 10),
                         c.text(data::pl_ac::ac_acode)};
    };
    s.open = [](RecordList& w, const std::string& acode) { w.app().doform("pl_account_details", {Value(acode)}); };
    return s;
}

// Any status other than A and S counts as a current item, a blank one included.
bool is_item(const std::string& status) { return status != "A" && status != "S"; }
bool is_archived(const std::string& status) { return status == "A"; }

}  // namespace

// Each factory builds its definition when the window is made, so windows share no state through
// it. The name is given twice, once as the registry's key and once as the window's own name; the
// two are kept the same.
void register_stock_record_lists(forms::Registry& r) {
    r.add("sc_list_stock", [] {
        return std::make_unique<RecordList>("sc_list_stock", item_list("Stock Control  -  List Stock Items",
                                                                       " stock items in total.", is_item));
    });
    r.add("sc_list_stock_archives", [] {
        return std::make_unique<RecordList>("sc_list_stock_archives",
                                            item_list("Stock Control  -  List Archived Items",
                                                      " archived items in total.", is_archived));
    });
    r.add("sc_list_stock_supercessions",
          [] { return std::make_unique<RecordList>("sc_list_stock_supercessions", supersessions()); });
    r.add("sc_list_stock_kits", [] { return std::make_unique<RecordList>("sc_list_stock_kits", kits()); });
    r.add("sc_list_stock_by_supplier_part",
          [] { return std::make_unique<RecordList>("sc_list_stock_by_supplier_part", by_supplier_part()); });
    // Opened by doform: one window for both layouts.
    for (const char* n : {"sc_list_customer_prices", "sc_list_customer_prices_1", "sc_list_customer_prices_2"})
        r.add(n, [n] { return std::make_unique<RecordList>(n, customer_prices()); });
    r.add("sc_list_suppliers", [] { return std::make_unique<RecordList>("sc_list_suppliers", suppliers()); });
}

}  // namespace acc::stock
