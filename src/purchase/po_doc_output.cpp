// What a purchase order prints from, the layout it takes, its names and its text page
// (see po_doc_output.h).
#include "purchase/po_doc_output.h"

#include <algorithm>

#include "data/tables_pl_po.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/report/html_document.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "purchase/pl_account.h"
#include "purchase/po_records.h"
#include "sales/sl_doc_output.h"

namespace acc::purchase {

namespace po_th = data::po_th;
namespace po_td = data::po_td;

namespace {

// The cursor must already stand on the wanted row. The values are those of that row, while `def`
// is a pointer to the table's definition, which therefore has to outlive the record.
DocRecord read_record(const db::Cursor& c) {
    DocRecord r;
    r.def = &c.def();
    r.values = c.record();
    return r;
}

// The account of an internal code in a ledger's account table; none when it is not there.
std::optional<DocRecord> account_record(const Book& b, const char* table, const db::IndexOrder& by_code,
                                        const std::string& code) {
    // The table is tested before it is opened, so a book without that ledger gives "none", the
    // same answer as a blank or unknown code.
    if (text::trim(code).empty() || !frame::has_table(b.data, table)) return std::nullopt;
    frame::TableVisit ac(b, table);
    ac->set_order(by_code);
    if (!ac->seek_exact(code)) return std::nullopt;
    return read_record(*ac);
}

}  // namespace

// Only a missing order is refused. A missing supplier account or an order without lines still
// gives a document, so the callers must cope with both.
Result<PoDocument> load_po_document(const Book& b, std::string_view pcode) {
    using R = Result<PoDocument>;
    frame::Borrowed t(b);
    db::Cursor& h = t.open("po_th");
    h.set_order(po_th::by_code);
    const std::string code = order_code(pcode);
    // The blank test comes first, so an empty code is refused without a seek. The message quotes
    // the code as the caller gave it, not the key made by order_code.
    if (text::trim(pcode).empty() || !h.seek_exact(code)) return R::refused("No purchase order " + text::trim(pcode));
    PoDocument doc;
    doc.th = read_record(h);
    db::Cursor& ac = t.open("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    // When the account is not found, `ac` gets the table's definition and no values, so it still
    // knows its fields although there is no row behind it.
    if (ac.seek_exact(doc.th.text(po_th::th_acode))) doc.ac = read_record(ac);
    else doc.ac.def = &ac.def();
    db::Cursor& td = t.open("po_td");
    td.set_order(po_td::by_order_line);
    // The order's key is the start of each line's key in this index, so the scan meets the order's
    // own lines, already in line order. The callback returns true for each of them, so none is
    // left out.
    td.scan(code, [&](db::Cursor& c) {
        doc.lines.push_back(read_record(c));
        return true;
    });
    return doc;
}

// The `pdf` flag only decides which of the two layouts in the settings is offered as the default;
// `one_off` is handed on beside it.
Result<std::string> choose_po_layout(const Book& b, std::string_view one_off, const PoSettings& set, bool pdf) {
    return frame::choose_layout(b, po_layout_type, one_off, pdf ? set.pdf_layout : set.print_layout);
}

// The supplier, the order and the company share one flat header record, while each order line
// becomes a row of its own.
frame::layout::RecordSource po_record_source(const Book& b, const PoDocument& doc) {
    frame::layout::RecordSource src;
    auto put = [&](const DocRecord& r, frame::layout::Record& into) { frame::put_record_fields(b, r, into); };
    put(doc.ac, src.header);
    put(doc.th, src.header);
    sales::put_company_fields(b, src.header);
    // Set after the three puts, so `m_pcode` holds the order's number whatever they placed under
    // that name.
    src.header["m_pcode"] = doc.th.text(po_th::th_pcode);
    for (const DocRecord& l : doc.lines) {
        frame::layout::Record row;
        // Decided line by line on the quantity, then field by field: with a quantity of 0 and a
        // value of 12.50, the quantity is blanked and the 12.50 still prints. The entry is
        // emptied, not removed, so the layout still finds the field's name in the row.
        put(l, row);
        // A text line prints no zero figures.
        if (l.number(po_td::td_qty_ord).is_zero())
            for (const db::FieldDef& f : l.def->fields)
                if (f.type == db::FieldType::Number && l.number(f.name).is_zero()) row[f.name].clear();
        src.rows.push_back(std::move(row));
    }
    return src;
}

std::string po_email_subject(const DocRecord& th) {
    // The two blanks are added whether or not there is a description, so an order without one
    // gives a subject that ends in them.
    return "Purchase Order " + th.trimmed(po_th::th_pcode) + "  " + th.trimmed(po_th::th_desc);
}

std::string po_pdf_email_name(const DocRecord& th) {
    // The extension is added after the cleaning, so that the cleaning cannot touch its dot.
    return frame::clean_file_part("PurchaseOrder" + th.trimmed(po_th::th_pcode)) + ".pdf";
}

std::string po_pdf_file_name(const DocRecord& th) {
    // Unlike the e-mail name, this one has blanks between its words before cleaning and is
    // returned without an extension, which is left to the caller.
    return frame::clean_file_part("Purchase Order " + th.trimmed(po_th::th_pcode));
}

// ---- The text page.

namespace {

// The name and up to six lines of where the goods go: the customer's or supplier's
// account named by th_dacode, else the order's own address, else slot 63's, else the
// company's. An account that is not found leaves the block empty.
struct Delivery {
    std::string name;
    std::vector<std::string> lines;
    std::string tel;  // the HTML document's only
};

// The sources are tried in turn and the first that applies returns at once, so they are never
// mixed: an order with its own address does not take the company's telephone number, for example.
Delivery delivery_block(const Book& b, const PoDocument& doc, const PoSettings& set) {
    Delivery d;
    // Upper-cased so that "c" and "s" count as well as "C" and "S".
    const std::string dcs = text::upper(doc.th.trimmed(po_th::th_dcs));
    const std::string dacode = doc.th.text(po_th::th_dacode);
    // Both parts are needed: a "C" or "S" with a blank account code goes on to the order's own
    // address below.
    if ((dcs == "C" || dcs == "S") && !text::trim(dacode).empty()) {
        const std::optional<DocRecord> ac = dcs == "C" ? account_record(b, "sl_ac", data::sl_ac::by_code, dacode)
                                                       : account_record(b, "pl_ac", data::pl_ac::by_code, dacode);
        if (ac) {
            d.name = ac->trimmed("ac_name");
            d.tel = ac->trimmed("ac_tel1");
            // Blank address lines are kept, so there are six entries for a found account and the
            // postcode is the sixth of them.
            for (const char* f : {"ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode"})
                d.lines.push_back(ac->trimmed(f));
        }
        return d;
    }
    std::string memo = doc.th.text(po_th::th_daddr);
    if (text::trim(memo).empty()) memo = set.delivery_address;
    if (!text::trim(memo).empty()) {
        const std::vector<std::string> l = frame::wrap_lines(memo, 1000);
        // The first line of the text is the name and the next six are the address. "Depot", "1
        // High Street", "Town" gives the name "Depot" and two address lines; an eighth line would
        // be dropped. `tel` stays empty here, as the text has no separate place for one.
        for (size_t i = 0; i < l.size() && i < 7; ++i) (i == 0 ? d.name : d.lines.emplace_back()) = text::trim(l[i]);
        return d;
    }
    const sales::CompanyDetails co = sales::read_company_details(b);
    d.name = co.name;
    d.lines.assign(co.addr.begin(), co.addr.end());
    d.tel = co.tel;
    return d;
}

// The pictures are 14 and 15 characters wide, and the page's columns rest on that: the price
// starts at column 61 and ends where the amount starts, at 76, and the amount ends at 90. A wider
// picture needs the columns and their padded headings moved too.
constexpr const char* amount_picture = "999,999,999.99";
constexpr const char* each_picture = "99,999,999.9999";

}  // namespace

// Cells are marked 'H' for the heading, 'D' for the order lines and 'T' for the totals and the
// company's details. Rows 0 to 16 are fixed, the lines start at 17, and the rows after them depend
// on how many the lines took.
frame::TextPage po_text_page(const Book& b, const PoDocument& doc, const PoSettings& set) {
    frame::TextPage page;
    auto at = [&](char kind, int row, int col, std::string t, bool right = false) {
        page.cells.push_back({kind, row, col, std::move(t), right, {}});
    };
    auto figure = [&](const Decimal& v, const char* picture) { return frame::report_format(b.formats, Value(v), picture); };
    auto date = [&](std::string_view f) { return sales::two_digit_year_date(b, doc.th.date(f)); };
    const DocRecord& t = doc.th;
    const sales::CompanyDetails co = sales::read_company_details(b);
    const Delivery del = delivery_block(b, doc, set);
    std::vector<std::string> message = frame::wrap_lines(set.message, 1000);
    // Exactly eight lines, padded with empty ones or cut, because the rows at the foot read
    // entries 0 to 7 without testing the size.
    message.resize(8);

    page.title = "Purchase Order " + t.trimmed(po_th::th_pcode);
    at('H', 0, 5, "PURCHASE ORDER");
    // Placed to end at column 90, the right edge of the amount column: a name of 20 characters
    // starts at 70.
    at('H', 0, 90 - static_cast<int>(co.name.size()), co.name);
    at('H', 2, 5, "Supplier:");
    at('H', 2, 50, "Deliver to:");
    // 45 characters from column 5 end at column 50, where the delivery block starts.
    at('H', 3, 5, text::left(doc.ac.trimmed("ac_name"), 45));
    int row = 4;
    // A blank address line still uses its row, so the block fills rows 4 to 9.
    for (const char* f : {"ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode"})
        at('H', row++, 5, doc.ac.trimmed(f));
    at('H', 3, 50, del.name);
    // At most six lines, level with the supplier's address, which keeps the block clear of the
    // details from row 11 on.
    for (size_t i = 0; i < del.lines.size() && i < 6; ++i) at('H', 4 + static_cast<int>(i), 50, del.lines[i]);
    at('H', 11, 5, "Delivery date:");
    at('H', 11, 22, date(po_th::th_ddate));
    at('H', 11, 50, "Order created by:");
    at('H', 11, 69, t.trimmed(po_th::th_cwho));
    at('H', 12, 5, "Purchase order:");
    at('H', 12, 22, t.trimmed(po_th::th_pcode));
    at('H', 12, 50, "Authorised by:");
    at('H', 12, 69, t.trimmed(po_th::th_auth_by));
    at('H', 13, 5, "Order date:");
    at('H', 13, 22, date(po_th::th_odate));
    at('H', 13, 50, "Department:");
    at('H', 13, 69, t.trimmed(po_th::th_dept));
    at('H', 14, 5, "Account code:");
    at('H', 14, 22, doc.ac.trimmed("ac_accno"));
    if (!t.date(po_th::th_rdate).blank()) at('H', 14, 50, po_copy_line);
    at('H', 16, 0, "      Quantity", true);
    at('H', 16, 16, "Stock code/Description");
    at('H', 16, 61, "           Each", true);
    at('H', 16, 76, "        Amount", true);

    row = 17;
    for (const DocRecord& l : doc.lines) {
        at('D', row, 0, figure(l.number(po_td::td_qty_ord), amount_picture));
        // Cut to 45 characters because the price column starts at 61, which is 16 + 45.
        at('D', row, 16, text::left(l.trimmed(po_td::td_desc), 45));
        at('D', row, 61, figure(l.number(po_td::td_ceach), each_picture));
        at('D', row, 76, figure(l.number(po_td::td_cvalue), amount_picture));
        ++row;
        // The supplier's code takes a second row only when there is one, so a line uses one row or
        // two.
        if (!l.trimmed(po_td::td_supsku).empty()) at('D', row++, 16, l.trimmed(po_td::td_supsku));
    }
    // `row` is the first free row, so one row is left empty. Two lines, one of them with a
    // supplier's code, use rows 17 to 19, and the totals start at 21.
    const int r = row + 1;
    const std::string tax = b.company().app_tax_short;
    const std::string curr = t.trimmed(po_th::th_curr);
    at('T', r, 61, "Sub total:");
    // th_cvalue includes the tax, so the net figure is derived: 120.00 with tax of 20.00 prints a
    // sub total of 100.00.
    at('T', r, 76, figure(t.number(po_th::th_cvalue) - t.number(po_th::th_ctax), amount_picture));
    at('T', r + 1, 61, tax + ":");
    at('T', r + 1, 76, figure(t.number(po_th::th_ctax), amount_picture));
    at('T', r + 2, 61, "Total:");
    // The currency is named only when it differs from the company's own, letter case ignored.
    // "Total:" ends at column 67, so the code at 68 stands one blank after it.
    if (!curr.empty() && text::upper(curr) != text::upper(text::trim(b.company().app_currency))) at('T', r + 2, 68, curr);
    at('T', r + 2, 76, figure(t.number(po_th::th_cvalue), amount_picture));
    at('T', r + 3, 5, "Goods/services ordered by:");
    at('T', r + 4, 5, co.name);
    at('T', r + 5, 5, co.addr[0]);
    for (int i = 0; i < 5; ++i) {
        at('T', r + 6 + i, 5, co.addr[static_cast<size_t>(i + 1)]);
        at('T', r + 6 + i, 40, message[static_cast<size_t>(i)]);
    }
    const std::pair<const char*, const std::string*> contacts[] = {
        {"Tel:", &co.tel}, {"Fax:", &co.fax}, {"Email:", &co.email}, {"Web:", &co.web}};
    for (int i = 0; i < 4; ++i) {
        at('T', r + 11 + i, 5, contacts[i].first);
        at('T', r + 11 + i, 15, *contacts[i].second);
        // The last three message lines, entries 5 to 7, stand beside the first three contacts,
        // which leaves the fourth contact without one.
        if (i < 3) at('T', r + 11 + i, 40, message[static_cast<size_t>(5 + i)]);
    }
    if (!co.tax_no.empty()) at('T', r + 15, 5, tax + " registration number " + co.tax_no);
    page.email = doc.ac.trimmed("ac_email");
    page.info = "P" + doc.ac.text("ac_acode");
    return page;
}

// ---- The HTML document.

Result<std::string> choose_po_template(const Book& b, std::string_view code, std::string_view given) {
    return frame::choose_html_template(b, code, "POOH", given);
}

// Names the supplier's account number, where po_email_subject names the order.
std::string po_html_subject(const DocRecord& ac) { return "Purchase Order for account " + ac.text("ac_accno"); }

namespace {

// The description of a code in the code table; the trimmed code when it has none.
std::string code_name(const Book& b, std::string_view type, std::string_view code) {
    // A code that cannot be looked up is returned as it is, so the document shows the code instead
    // of a gap.
    const std::string c = text::trim(code);
    if (c.empty() || !frame::has_table(b.data, "ac_cd")) return c;
    frame::TableVisit cd(b, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    // The key is the type followed by the code padded to 8 characters: type "C" with "EUR" seeks
    // "CEUR" and five blanks. Without the padding the exact seek would not match.
    return cd->seek_exact(std::string(type) + text::pad_right(c, 8)) ? cd->trimmed("cd_desc") : c;
}

// The picture suffix of n decimals: "." and n nines; nothing for 0.
std::string decimals(int n) { return n > 0 ? "." + std::string(static_cast<size_t>(std::min(n, 6)), '9') : ""; }

// A line's stock code, item description, extra description and the supplier's part code.
struct LineItem {
    std::string sku, desc, extra, part;
};
LineItem line_item(const Book& b, const DocRecord& l, const std::string& supplier) {
    LineItem it;
    // The line's own description stands until a stock record is found and replaces it, so text
    // lines and items no longer in stock records keep theirs.
    it.desc = l.trimmed(po_td::td_desc);
    const std::string scode = l.text(po_td::td_scode);
    if (text::trim(scode).empty()) return it;
    if (frame::has_table(b.data, "sc_sf")) {
        frame::TableVisit sf(b, "sc_sf");
        sf->set_order(data::sc_sf::by_code);
        if (sf->seek_exact(scode)) {
            it.sku = sf->trimmed("sf_sku");
            it.desc = sf->trimmed("sf_desc");
            if (frame::has_table(b.data, "sc_st")) {
                frame::TableVisit st(b, "sc_st");
                st->set_order(data::sc_st::by_code);
                if (st->seek_exact(scode)) it.extra = st->trimmed("st_extra");
            }
        }
    }
    if (frame::has_table(b.data, "sc_mc")) {
        frame::TableVisit mc(b, "sc_mc");
        mc->set_order(data::sc_mc::by_item_supplier);
        // The stock code is used untrimmed so that the supplier's code falls in its right place in
        // the key. The seek may stop on a later entry, so the start of the key found is compared;
        // with several parts for the pair, the first in index order is used.
        const std::string key = scode + supplier;
        if (mc->seek(key) && !mc->eof() && mc->key().starts_with(key)) it.part = mc->trimmed("mc_mcode");
    }
    return it;
}

}  // namespace

std::string po_order_html(const Book& b, const PoDocument& doc, const PoSettings& set, const std::string& tmpl) {
    frame::HtmlDocument h;
    const sales::CompanyDetails co = sales::read_company_details(b);
    h.app_html_header_fields({co.name, co.addr, co.tel, co.fax, co.email, co.web, co.tax_no, co.reg_no});
    const DocRecord& t = doc.th;
    const DocRecord& ac = doc.ac;
    // Trimmed because the padding that lines up columns on the text page has no use in HTML.
    auto fmt = [&](const Decimal& v, const std::string& picture) {
        return text::trim(frame::report_format(b.formats, Value(v), picture));
    };
    auto date = [&](std::string_view f) { return text::trim(t.date(f).dtoc(b.date_format())); };
    constexpr const char* money = "999,999,999,999.99";
    // Two decimals give "999,999,999.99" and none gives "999,999,999"; more than six are held at
    // six.
    const std::string qty_picture = "999,999,999" + decimals(set.quantity_decimals);
    const std::string cost_picture = "999,999,999,999" + decimals(set.cost_decimals);

    // The supplier: its bank details as this user may see them.
    const std::optional<SupplierRead> sup = pl_read_supplier(b, ac.text("ac_acode"));
    h.app_html_add_field("&SupplierAccount&", ac.trimmed("ac_accno"));
    h.app_html_add_field("&SupplierName&", ac.trimmed("ac_name"));
    h.app_html_add_html("&SupplierAddress&",
                        sales::lines_html({ac.text("ac_addr1"), ac.text("ac_addr2"), ac.text("ac_addr3"),
                                           ac.text("ac_addr4"), ac.text("ac_addr5"), ac.text("ac_pcode")}));
    h.app_html_add_field("&SupplierCountry&", code_name(b, "U", ac.text("ac_country")));
    const std::pair<const char*, const char*> plain[] = {
        {"&SupplierTel1&", "ac_tel1"},          {"&SupplierTel2&", "ac_tel2"},      {"&SupplierFax1&", "ac_fax1"},
        {"&SupplierFax2&", "ac_fax2"},          {"&SupplierWebAddr&", "ac_web"},    {"&SupplierEmail&", "ac_email"},
        {"&SupplierTaxNumber&", "ac_taxref"},   {"&SupplierRegNumber&", "ac_comref"},
        {"&SupplierCurrCode&", "ac_curr"},      {"&SupplierDiscount&", "ac_disc"},  {"&SupplierOurAcnt&", "ac_accref"},
        {"&SupplierPayable&", "ac_payable"},    {"&SupplierBIC&", "ac_bic"}};
    for (const auto& [token, field] : plain) h.app_html_add_field(token, ac.trimmed(field));
    h.app_html_add_field("&SupplierCrdtDays&", std::to_string(ac.integer("ac_terms")));
    h.app_html_add_field("&SupplierCrdtTerm&", sales::credit_terms(ac));
    h.app_html_add_field("&SupplierCrdtLimit&", fmt(ac.number("ac_credit"), "999,999,999,999"));
    h.app_html_add_field("&SupplierEarlyDisc&", fmt(ac.number("ac_eper"), "99.99"));
    h.app_html_add_field("&SupplierEarlyDays&", fmt(ac.number("ac_edays"), "999"));
    h.app_html_add_field("&SupplierCurrency&", code_name(b, "C", ac.text("ac_curr")));
    h.app_html_add_html("&SupplierPayIns&", sales::lines_html(frame::wrap_lines(ac.text("ac_payins"), 40)));
    // These three come from the supplier read above and not from `ac`, which would pass over what
    // this user may see. They are left empty when that read gives nothing.
    h.app_html_add_field("&SupplierIBAN&", sup ? text::trim(sup->supplier.iban) : std::string());
    h.app_html_add_field("&SupplierBankAcnt&", sup ? text::trim(sup->supplier.baccnt) : std::string());
    h.app_html_add_field("&SupplierBankCode&", sup ? text::trim(sup->supplier.bsort) : std::string());
    h.app_html_add_field("&SupplierPrefPay&", code_name(b, "Y", ac.text("ac_pmcode")));

    // The order.
    const Delivery del = delivery_block(b, doc, set);
    // These use the same delivery block and the same net calculation as the text page, so a change
    // to either must be made with both documents in mind. The currency, however, is given here
    // even when it is the company's own.
    h.app_html_add_field("&TranHdrOrderNumber&", t.trimmed(po_th::th_pcode));
    h.app_html_add_field("&TranHdrOrderDate&", date(po_th::th_odate));
    h.app_html_add_field("&TranHdrOrderTime&", t.trimmed(po_th::th_otime));
    h.app_html_add_field("&TranHdrDelDate&", date(po_th::th_ddate));
    h.app_html_add_field("&TranHdrDescription&", t.trimmed(po_th::th_desc));
    h.app_html_add_field("&TranHdrDelName&", del.name);
    h.app_html_add_html("&TranHdrDelAddress&", sales::lines_html(del.lines));
    h.app_html_add_field("&TranHdrDelTel&", del.tel);
    h.app_html_add_field("&TranHdrSubTotal&", fmt(t.number(po_th::th_cvalue) - t.number(po_th::th_ctax), money));
    h.app_html_add_field("&TranHdrTotalTax&", fmt(t.number(po_th::th_ctax), money));
    h.app_html_add_field("&TranHdrTotalValue&", fmt(t.number(po_th::th_cvalue), money));
    h.app_html_add_field("&TranHdrTotalWeight&", fmt(t.number(po_th::th_weight), "999,999,999.9999"));
    h.app_html_add_field("&TranHdrTotalSolvent&", fmt(t.number(po_th::th_solvent), money));
    h.app_html_add_field("&TranHdrCurrency&", code_name(b, "C", t.text(po_th::th_curr)));
    h.app_html_add_field("&TranHdrCurrCode&", t.trimmed(po_th::th_curr));
    h.app_html_add_field("&TranHdrDepartment&", code_name(b, "D", t.text(po_th::th_dept)));
    h.app_html_add_field("&TranHdrAuthorID&", t.trimmed(po_th::th_auth_by));
    h.app_html_add_field("&TranHdrAuthorDate&", date(po_th::th_auth_on));
    h.app_html_add_field("&TranHdrCreateID&", t.trimmed(po_th::th_cwho));

    // The lines.
    const char* tokens[] = {"&TranDetQuantity&",  "&TranDetDescription&", "&TranDetStockCode&",
                            "&TranDetStockSupp&", "&TranDetStockDesc&",   "&TranDetStockExtra&",
                            "&TranDetPurchAnalysis&", "&TranDetPriceEach&", "&TranDetPriceTotal&",
                            "&TranDetTaxCode&",   "&TranDetWeight&",      "&TranDetSolvent&",
                            "&TranDetUnit&",      "&TranDetSuppUOI&",     "&TranDetBins&",
                            "&TranDetItemCNCode&"};
    const std::string pictures[] = {qty_picture, "", "", "", "", "", "", cost_picture, money, "",
                                    "999,999,999.9999", money, "", money, "", ""};
    // The document numbers its fields from 1 and the arrays from 0, hence c + 1.
    for (int c = 0; c < 16; ++c) h.app_html_set_field(c + 1, tokens[c], pictures[c]);
    h.app_html_det_top = 16;
    const std::string supplier = ac.text("ac_acode");
    for (const DocRecord& l : doc.lines) {
        const LineItem it = line_item(b, l, supplier);
        // Both descriptions are passed: td_desc as typed on the order, and it.desc from the stock
        // record where there is one.
        h.add_row({fmt(l.number(po_td::td_qty_ord), qty_picture), l.trimmed(po_td::td_desc), it.sku, it.part, it.desc,
                   it.extra, l.trimmed(po_td::td_panal), fmt(l.number(po_td::td_ceach), cost_picture),
                   fmt(l.number(po_td::td_cvalue), money), std::to_string(l.integer(po_td::td_taxcode)),
                   fmt(l.number(po_td::td_weight), pictures[10]), fmt(l.number(po_td::td_solvent), money),
                   l.trimmed(po_td::td_unit), fmt(l.number(po_td::td_suoi), money), l.trimmed(po_td::td_bins),
                   l.trimmed(po_td::td_cncode)});
    }
    // Comes last, since the template can only be filled from the fields and rows added before it.
    return h.app_html_create_document(tmpl);
}

}  // namespace acc::purchase
