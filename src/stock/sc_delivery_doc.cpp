// The data side of the stock delivery note (see sc_delivery_doc.h).
#include "stock/sc_delivery_doc.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/html_document.h"
#include "platform/db/database.h"
#include "frame/report/report_format.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace sc_mh = data::sc_mh;
namespace sc_mo = data::sc_mo;
namespace ac_st = data::ac_st;
using frame::HtmlDocument;

namespace {

// The picture of the HTML page's price-per and line-total columns; the price each has its own
// picture, with four decimals.
constexpr const char* money = "999,999,999,999.99";

// Trimmed for the HTML cells, where the padding a picture gives serves no purpose. The text page
// uses fmt_untrimmed, since its figures stand in fixed columns and line up only at their full
// width.
std::string fmt(const Book& b, const Decimal& v, const std::string& picture) {
    return text::trim(frame::report_format(b.formats, Value(v), picture));
}
std::string fmt_untrimmed(const Book& b, const Decimal& v, const std::string& picture) {
    return frame::report_format(b.formats, Value(v), picture);
}

// The country's name in the code table; none when it has no record.
std::optional<std::string> country_name(const Book& b, const std::string& code) {
    // A blank code has no name to find; without this the seek below would go ahead with "U" and
    // eight blanks.
    if (code.empty()) return std::nullopt;
    // A database error counts the same as a missing record, so a code table that cannot be read
    // does not stop the note. The HTML page then shows the code itself, and the text page leaves
    // the country line out.
    try {
        frame::TableVisit cd(b, "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        // The key is the type "U" and the code padded to eight characters: "FRA" is sought as
        // "UFRA" followed by five blanks.
        if (cd->seek_exact("U" + text::pad_right(code, 8))) return cd->trimmed("cd_desc");
    } catch (const db::DbError&) {
    }
    return std::nullopt;
}

// The alternative address's lines (the first the name); none when it is empty.
std::optional<std::vector<std::string>> alt_address(const DocRecord& mh) {
    // An address of blanks alone counts as none, and the callers then use the supplier's own name
    // and address. One that is present replaces the name and the address together, never a part of
    // them.
    const std::string alt = mh.text(sc_mh::mh_altaddr);
    if (text::trim(alt).empty()) return std::nullopt;
    return frame::wrap_lines(alt, 1000);
}

}  // namespace

// The layout number as at least five digits: 42 gives "00042", and 123456 stays as it is. Zero or
// below means no layout and gives an empty string. The size is compared before the subtraction
// because it is unsigned and would wrap round for a number of more than five digits.
std::string DeliverySettings::html_code() const {
    if (html_layout <= 0) return {};
    const std::string n = std::to_string(html_layout);
    return std::string(n.size() < 5 ? 5 - n.size() : 0, '0') + n;
}

DeliverySettings read_delivery_settings(const Book& b) {
    DeliverySettings s;
    // The settings are decimals, so each is rounded to a whole number before it is narrowed to
    // int.
    auto num = [&](data::NumberSlot slot) { return static_cast<int>(frame::read_setting(b, slot).round(0).to_int64()); };
    s.print_layout = num(ac_st::layout_scdp_print);
    s.pdf_layout = num(ac_st::layout_scdp_pdf);
    s.html_layout = num(ac_st::sc_despatch_layout);
    s.pdf_folder = text::trim(frame::read_setting(b, ac_st::sc_delivery_pdf_folder));
    s.html_folder = text::trim(frame::read_setting(b, ac_st::sc_delivery_html_folder));
    return s;
}

namespace {

// The note's header and its supplier, without its movements. Refused `delivery_not_found`.
Result<DeliveryDocument> load_header(const Book& b, std::string_view href) {
    using R = Result<DeliveryDocument>;
    DeliveryDocument doc;
    {
        // This block ends the visit to the headers before the supplier's table is opened; doc.mh
        // is a record of its own that outlasts the cursor.
        frame::TableVisit mh(b, "sc_mh");
        mh->set_order(sc_mh::by_href);
        if (text::trim(href).empty() || !mh->seek_exact(std::string(href))) return R::refused(delivery_not_found);
        doc.mh = frame::doc_record(*mh);
    }
    const std::string acode = doc.mh.text(sc_mh::mh_acode);
    frame::TableVisit ac(b, "pl_ac");
    ac->set_order(data::pl_ac::by_code);
    // A supplier that is no longer on file does not refuse the note. Its record gets the table's
    // definition and one empty value for each field, so the callers can still ask for fields by
    // name and find them blank.
    if (ac->seek_exact(acode)) doc.ac = frame::doc_record(*ac);
    else {
        doc.ac.def = &ac->def();
        doc.ac.values.assign(doc.ac.def->fields.size(), Value());
    }
    return doc;
}

// The lines' items' extra texts and the supplier's first part code of each, by the item's
// place among the items (rising, each once, blank codes left out). Each item is read once:
// the extra texts in one keyed read, the parts in one read of those that begin with the
// item and supplier, reading only the key and the part code; both come in rising keys (in
// a part's case the first of each item is the one a seek lands on).
struct ItemTexts {
    // Sorted and without duplicates once read_item_texts has filled it. The two vectors below run
    // parallel to it, so a place found here is also the place in both of them.
    std::vector<std::string> items;
    std::vector<std::string> extras, parts;
    // The place of an item code (at its width); items.size() for none.
    size_t place(std::string_view scode) const { return frame::doc_key_place(items, scode); }
};

ItemTexts read_item_texts(const Book& b, const std::vector<std::string>& line_items, const std::string& acode) {
    ItemTexts t;
    // The codes go in at their stored width, not trimmed: they are sought as keys and later
    // compared with the lines' codes in that form.
    for (const std::string& scode : line_items)
        if (!text::trim(scode).empty()) t.items.push_back(scode);
    if (t.items.empty()) return t;
    t.items = frame::doc_sorted_keys(std::move(t.items));
    const std::vector<std::string>& items = t.items;
    // Sized up front so that an item with no record, no part, or whose table is absent keeps an
    // empty text at its place.
    t.extras.resize(items.size());
    t.parts.resize(items.size());
    if (frame::has_table(b.data, "sc_st")) {
        const frame::PlacedTexts extras =
            frame::doc_texts_by_place(b, "sc_st", data::sc_st::by_code, items, {"st_scode", "st_extra"});
        for (size_t n = 0; n < items.size(); ++n)
            if (extras.found[n]) t.extras[n] = text::trim(extras.text(n, 0));
    }
    if (frame::has_table(b.data, "sc_mc")) {
        std::vector<std::string> keys;
        keys.reserve(items.size());
        // The index key starts with the item and then the supplier, joined without a separator.
        // The item's code must therefore keep its full width, or the supplier's code would slide
        // into the item's part of the key.
        for (const std::string& scode : items) keys.push_back(scode + acode);
        frame::TableVisit mc(b, "sc_mc");
        mc->set_order(data::sc_mc::by_item_supplier);
        // The key's leading field (of the width of the prefix's item) and the part code.
        std::vector<char> part_read(items.size());
        // Where the search for the next row's item goes on from. It relies on the rows arriving in
        // rising key order, which holds because the items were sorted before the keys were made
        // from them.
        size_t next = 0;
        mc->scan_prefixes_fields(keys, {"mc_scode", "mc_mcode"}, [&](int64_t, const std::vector<Value>& v) {
            // Only the first row of an item counts: rows A/P1, A/P2, B/P3 give A the part P1 and B
            // the part P3. The flag is kept apart from the text so that a first part with a blank
            // code still counts as read and is not replaced by a later one.
            if (const size_t n = frame::doc_next_place(items, next, v[0].text()); n < items.size() && !part_read[n]) {
                part_read[n] = 1;
                t.parts[n] = text::trim(v[1].text());
            }
            return true;
        });
    }
    return t;
}

}  // namespace

// Loads the header and supplier, and unless only the header is asked for, the movements in
// document order. The items' texts are filled in afterwards, in a second pass, so an item that
// stands on several lines is read once.
Result<DeliveryDocument> load_delivery_document(const Book& b, std::string_view href, DeliveryRead read) {
    // The note, its supplier, movements and their items read at one moment.
    db::SharedRead one_read(b.data.database_of("sc_mh"));
    Result<DeliveryDocument> header = load_header(b, href);
    if (!header) return header;
    DeliveryDocument doc = std::move(*header);
    const std::string acode = doc.mh.text(sc_mh::mh_acode);
    // The lines stay empty for a header read, so a caller that needs them must ask for the full
    // document.
    if (read == DeliveryRead::header) return doc;
    // The movements with every field, and their items' texts.
    std::vector<std::string> line_items;  // each line's item code (blank: none)
    {
        frame::TableVisit mo(b, "sc_mo");
        mo->set_order(sc_mo::by_document);
        // Scanned by the reference as the header holds it, not by the caller's argument, which may
        // differ in width.
        mo->scan(doc.mh.text(sc_mh::mh_href), [&](db::Cursor& c) {
            // One entry goes into each vector per movement, so line_items[n] is the item of
            // doc.lines[n]; the loop below depends on that.
            doc.lines.push_back({frame::doc_record(c), {}, {}});
            line_items.push_back(c.text(sc_mo::mo_scode));
            return true;
        });
    }
    const ItemTexts items = read_item_texts(b, line_items, acode);
    for (size_t n = 0; n < doc.lines.size(); ++n) {
        // A line with a blank item code finds no place and keeps its empty texts.
        if (const size_t at = items.place(line_items[n]); at < items.items.size()) {
            doc.lines[n].extra = items.extras[at];
            doc.lines[n].supplier_part = items.parts[at];
        }
    }
    return doc;
}

// Fills one header from several records, so the order matters: the supplier comes first, the
// alternative address then overwrites its name and address, and the note's and company's fields
// follow. A field set later replaces one of the same name.
frame::layout::RecordSource delivery_record_source(const Book& b, const DeliveryDocument& doc) {
    frame::layout::RecordSource src;
    frame::put_record_fields(b, doc.ac, src.header);
    if (std::optional<std::vector<std::string>> alt = alt_address(doc.mh)) {
        const char* fields[] = {"ac_name", "ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode"};
        // The fields past the end of the alternative address are blanked, or the supplier's own
        // lines would show through. An address of three lines fills ac_name, ac_addr1 and ac_addr2
        // and empties the other four; lines after the seventh are dropped.
        for (size_t i = 0; i < 7; ++i) src.header[fields[i]] = i < alt->size() ? text::trim((*alt)[i]) : std::string();
    }
    // The supplier's bank details came in with the rest of its record and are taken out, as a
    // delivery note has no use for them.
    for (const char* f : {"ac_iban", "ac_baccnt", "ac_bsort"}) src.header.erase(f);
    frame::put_record_fields(b, doc.mh, src.header);
    frame::put_company_fields(b, src.header);
    src.header["m_href"] = doc.mh.text(sc_mh::mh_href);
    // The plain layout's number and date.
    src.header["th_ref"] = doc.mh.trimmed(sc_mh::mh_dref);
    src.header["th_tdate"] = frame::doc_field_text(b, doc.mh.get("mh_date"));
    for (const DeliveryLine& l : doc.lines) {
        frame::layout::Record row;
        frame::put_record_fields(b, l.mo, row);
        // A return's movement holds its quantity as a negative, so the sign is turned for the
        // note: -4 is shown as 4. The same is done on the HTML and text pages, while the costs
        // there are shown as stored.
        row["qty"] = (-l.mo.number("mo_qty")).to_string();
        row["td_qty"] = row["qty"];
        // The outer trim removes the joining space when either part is blank; "BOLT" and "Bolt M8"
        // give "BOLT Bolt M8".
        row["td_desc"] = text::trim(l.mo.trimmed("mo_sku") + " " + l.mo.trimmed("mo_desc"));
        row["st_extra"] = l.extra;
        row["mc_mcode"] = l.supplier_part;
        src.rows.push_back(std::move(row));
    }
    return src;
}

std::string delivery_email_subject(const DeliveryDocument& doc) { return "Delivery Note " + doc.mh.trimmed(sc_mh::mh_dref); }
std::string delivery_html_subject(const DeliveryDocument& doc) {
    return "Delivery Note for account " + doc.ac.text("ac_accno");
}
// The name without folder or extension, joined with no separator: the reference "DN 4411" gives
// "DeliveryNoteDN 4411".
std::string delivery_pdf_stem(const DeliveryDocument& doc) { return "DeliveryNote" + doc.mh.trimmed(sc_mh::mh_dref); }

// Fills the template's header fields first and then writes the rows straight from the movement
// scan. It loads the header alone and never builds doc.lines, so a change to how
// load_delivery_document fills its lines does not reach this page.
Result<std::string> delivery_note_html(const Book& b, std::string_view href, const std::string& tmpl) {
    using R = Result<std::string>;
    // The note, its supplier, movements and their items read at one moment.
    db::SharedRead one_read(b.data.database_of("sc_mh"));
    const Result<DeliveryDocument> header = load_header(b, href);
    if (!header) return R::refused(header.reason());
    const DeliveryDocument& doc = *header;
    HtmlDocument h;
    const frame::CompanyDetails co = frame::read_company_details(b);
    h.app_html_header_fields({co.name, co.addr, co.tel, co.fax, co.email, co.web, co.tax_no, co.reg_no});
    const DocRecord& ac = doc.ac;
    const std::string country = ac.trimmed("ac_country");
    std::string name, address;
    if (std::optional<std::vector<std::string>> alt = alt_address(doc.mh)) {
        name = alt->empty() ? std::string() : text::trim((*alt)[0]);
        // The address is handed over below as markup, so each line is escaped here before its line
        // break is added.
        for (size_t i = 1; i < alt->size(); ++i) address += frame::html_escape(text::trim((*alt)[i])) + "<br>";
    } else {
        name = ac.trimmed("ac_name");
        for (const char* f : {"ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode"})
            if (!ac.trimmed(f).empty()) address += frame::html_escape(ac.trimmed(f)) + "<br>";
    }
    h.app_html_add_field("&SupplierAccount&", ac.trimmed("ac_accno"));
    h.app_html_add_field("&SupplierName&", name);
    h.app_html_add_html("&SupplierAddress&", address);
    // The country is the supplier's even when an alternative address is shown, and falls back to
    // the bare code when the code table gives no name.
    h.app_html_add_field("&SupplierCountry&", country_name(b, country).value_or(country));
    // One name makes both the token and the field: "Tel1" gives &SupplierTel1& and ac_tel1.
    for (const char* f : {"Tel1", "Tel2", "Fax1", "Fax2"})
        h.app_html_add_field(std::string("&Supplier") + f + "&", ac.trimmed("ac_" + text::lower(f)));
    h.app_html_add_field("&SupplierWebAddr&", ac.trimmed("ac_web"));
    h.app_html_add_field("&SupplierEmail&", ac.trimmed("ac_email"));
    h.app_html_add_field("&SupplierOurAcnt&", ac.trimmed("ac_accref"));
    h.app_html_add_field("&TranHdrDelDate&", text::trim(doc.mh.date("mh_date").dtoc(b.date_format())));
    h.app_html_add_field("&TranHdrNumber&", doc.mh.trimmed(sc_mh::mh_dref));
    // A column's place in this list, counted from 1, is the number that shows() and cell() take
    // below: 4 is the extra text, 5 the supplier's part code, 6 the price each. Moving an entry
    // means changing those numbers as well.
    const std::pair<const char*, const char*> columns[] = {
        {"&TranDetQuantity&", "@z 999,999,999.99"}, {"&TranDetCode&", ""},       {"&TranDetDescription&", ""},
        {"&TranDetStockExtra&", ""},                 {"&TranDetStockSupp&", ""},  {"&TranDetPriceEach&", "999,999,999,999.9999"},
        {"&TranDetPricePer&", money},                {"&TranDetPriceTotal&", money}};
    int n = 0;
    for (const auto& [token, picture] : columns) h.app_html_set_field(++n, token, picture);
    h.app_html_det_top = n;
    // Each line written as it is worked out; only the columns the template shows.
    frame::HtmlRowWriter w(h, tmpl);
    frame::TableVisit mo(b, "sc_mo");
    mo->set_order(sc_mo::by_document);
    const std::string key = doc.mh.text(sc_mh::mh_href);
    // A template showing the items' texts has them read first, from the lines' item codes alone.
    const bool item_texts = w.shows(4) || w.shows(5);
    ItemTexts items;
    if (item_texts) {
        std::vector<std::string> line_items;
        // The same key at both ends keeps the scan to this note's movements. The cursor and its
        // order are used again for the main scan.
        mo->scan_range_stored(key, key, {sc_mo::mo_scode}, {}, [&](const db::Cursor::StoredRow& m) {
            m.text_into(0, line_items.emplace_back());
            return true;
        });
        items = read_item_texts(b, line_items, doc.mh.text(sc_mh::mh_acode));
    }
    // Each movement written as it is read, from the stored fields of the columns shown.
    enum { scode, qty, sku, desc, each, per, cost };
    // The enum above gives positions in this list, so both must keep the same order. They are not
    // the column numbers: the cost is field 6 but column 8.
    const std::vector<std::string_view> fields = {sc_mo::mo_scode, sc_mo::mo_qty,    sc_mo::mo_sku, sc_mo::mo_desc,
                                                  sc_mo::mo_cstprc, sc_mo::mo_cstper, sc_mo::mo_cost};
    std::string code;
    mo->scan_range_stored(key, key, fields, {}, [&](const db::Cursor::StoredRow& m) {
        const auto amount = [&](int c, const Decimal& v) {
            if (w.shows(c)) w.cell(c) = fmt(b, v, h.app_html_det_format[c]);
        };
        const auto text = [&](int c, size_t field) {
            if (w.shows(c)) w.cell(c) = text::trim(m.text(field));
        };
        // Tested here as well as inside amount, because the argument is worked out before the
        // call; without this test the stored number would be read even for a column the template
        // leaves out.
        if (w.shows(1)) amount(1, -m.number(qty));
        text(2, sku);
        text(3, desc);
        // Both cells are filled when the template shows either, since one read brings both texts.
        // A line whose item is not among those read gets empty cells.
        if (item_texts) {
            m.text_into(scode, code);
            const size_t at = items.place(code);
            const bool found = at < items.items.size();
            w.cell(4) = found ? items.extras[at] : std::string();
            w.cell(5) = found ? items.parts[at] : std::string();
        }
        if (w.shows(6)) amount(6, m.number(each));
        if (w.shows(7)) amount(7, m.number(per));
        if (w.shows(8)) amount(8, m.number(cost));
        w.write_row();
        return true;
    });
    return w.finish();
}

namespace {

using PageCells = std::vector<frame::TextCell>;

// Rows and columns count from 0. The kinds used on this page are 'H' for the heading, 'D' for the
// movement lines, and 'T' for the foot and the supplier's tax registration.
void put_cell(PageCells& cells, char kind, int row, int col, std::string t, bool right = false) {
    cells.push_back({kind, row, col, std::move(t), right});
}

// The text page's heading block: the company, the name and address, the note's block and
// the column captions.
void text_heading(const Book& b, const DeliveryDocument& doc, PageCells& cells) {
    const auto put = [&](char kind, int row, int col, std::string t, bool right = false) {
        put_cell(cells, kind, row, col, std::move(t), right);
    };
    const frame::CompanyContext& co = b.company();
    const DocRecord& ac = doc.ac;
    std::string name;
    std::array<std::string, 7> addr;
    if (std::optional<std::vector<std::string>> alt = alt_address(doc.mh)) {
        name = alt->empty() ? std::string() : (*alt)[0];
        // The first line went into the name, so the address starts from the second.
        for (size_t i = 0; i < 7 && i + 1 < alt->size(); ++i) addr[i] = (*alt)[i + 1];
    } else {
        name = ac.text("ac_name");
        std::vector<std::string> a;
        for (const char* f : {"ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode"})
            if (!ac.trimmed(f).empty()) a.push_back(ac.trimmed(f));
        const std::string country = text::trim(text::left(ac.text("ac_country"), 3));
        // The country is named only when it differs from the company's own: with a company in GBR,
        // a supplier in GBR gets no country line and one in FRA gets the name found for FRA. Both
        // codes are cut to three characters and trimmed before they are compared.
        if (!country.empty() && country != text::trim(text::left(co.app_iso3166_3, 3)))
            if (std::optional<std::string> c = country_name(b, country)) a.push_back(*c);
        for (size_t i = 0; i < 7 && i < a.size(); ++i) addr[i] = a[i];
    }
    put('H', 0, 5, "DELIVERY NOTE");
    // Placed so that the name ends at column 90, the right edge of the amounts: a name of 20
    // characters starts at column 70.
    put('H', 0, 90 - static_cast<int>(text::length(co.app_company)), co.app_company);
    put('H', 2, 5, "To:");
    // Cut to 45 characters so that, starting at column 5, it ends before the captions at column
    // 50.
    put('H', 3, 5, text::left(name, 45));
    put('H', 3, 50, "Delivery note:");
    put('H', 3, 68, doc.mh.trimmed(sc_mh::mh_dref));
    put('H', 4, 50, "Delivery date:");
    put('H', 4, 68, frame::two_digit_year_date(b, doc.mh.date("mh_date")));
    put('H', 5, 50, "Account code:");
    put('H', 5, 68, ac.text("ac_accno"));
    if (co.app_istax && !ac.trimmed("ac_taxref").empty()) {
        put('T', 6, 50, "Your " + co.app_tax_short + " reg:");
        put('T', 6, 68, ac.trimmed("ac_taxref"));
    }
    // The address takes rows 4 to 9, beside the note's block and above the column captions in row
    // 11.
    for (int i = 0; i < 6; ++i) put('H', 4 + i, 5, addr[static_cast<size_t>(i)]);
    // The captions are padded to the width of the figures beneath them. The quantity takes 14
    // characters from column 0, the description 45 from column 16, the price each 15 from column
    // 61 and the amount 14 from column 76. A wider picture in the line scan would run into its
    // neighbour.
    put('H', 11, 0, "      Quantity", true);
    put('H', 11, 16, "Stock code/Description");
    put('H', 11, 61, "           Each", true);
    put('H', 11, 76, "        Amount", true);
}

// The total two rows below the last line (`row` the one after it) and the company's block.
void text_foot(const Book& b, const Decimal& total, int row, PageCells& cells) {
    const auto put = [&](char kind, int r, int col, std::string t) { put_cell(cells, kind, r, col, std::move(t)); };
    const frame::CompanyContext& co = b.company();
    const frame::CompanyDetails cd = frame::read_company_details(b);
    // Leaves one blank row: with the last movement in row 14 the caller passes 15, and the total
    // stands in row 16.
    row += 1;
    put('T', row, 61, "Total:");
    put('T', row++, 76, fmt_untrimmed(b, total, "999,999,999.99"));
    put('T', row++, 5, "Delivery Note from:");
    put('T', row++, 5, co.app_company);
    for (const std::string& a : cd.addr) put('T', row++, 5, a);
    const std::pair<const char*, std::string> contact[] = {
        {"Tel:", cd.tel}, {"Fax:", cd.fax}, {"Email:", cd.email}, {"Web:", cd.web}};
    // These four rows are written even when a value is blank, leaving the caption alone; the tax
    // registration below appears only when there is a number.
    for (const auto& [caption, value] : contact) {
        put('T', row, 5, caption);
        put('T', row++, 15, value);
    }
    if (!text::trim(cd.tax_no).empty())
        put('T', row, 5, co.app_tax_short + " registration number " + text::trim(cd.tax_no));
}

}  // namespace

// Lays the page out from the top down: the heading in fixed rows, one row for each movement from
// row 12, and the foot at whatever row the movements end. Like the HTML page it reads the
// movements itself and needs only the header loaded.
Result<frame::TextPage> delivery_note_text_page(const Book& b, std::string_view href) {
    using R = Result<frame::TextPage>;
    // The note, its supplier and movements read at one moment.
    db::SharedRead one_read(b.data.database_of("sc_mh"));
    const Result<DeliveryDocument> doc = load_header(b, href);
    if (!doc) return R::refused(doc.reason());
    frame::TextPage page;
    page.title = "Delivery Note " + doc->mh.trimmed(sc_mh::mh_dref);
    text_heading(b, *doc, page.cells);
    // Each movement laid out as it is read, from the fields the page shows as stored.
    int row = 12;
    Decimal total;
    frame::TableVisit mo(b, "sc_mo");
    mo->set_order(sc_mo::by_document);
    const std::string key = doc->mh.text(sc_mh::mh_href);
    enum { qty, sku, desc, each, cost };
    // In the order of the enum above, whose values are the positions of these fields in the row.
    const std::vector<std::string_view> fields = {sc_mo::mo_qty, sc_mo::mo_sku, sc_mo::mo_desc, sc_mo::mo_cstprc,
                                                  sc_mo::mo_cost};
    std::string line;
    mo->scan_range_stored(key, key, fields, {}, [&](const db::Cursor::StoredRow& m) {
        const Decimal amount = m.number(cost);
        line.assign(text::trim(m.text(sku))).append(" - ").append(text::trim(m.text(desc)));
        put_cell(page.cells, 'D', row, 0, fmt_untrimmed(b, -m.number(qty), "999,999,999.99"));
        // Cut to 45 characters to end where the price each begins, at column 61.
        put_cell(page.cells, 'D', row, 16, text::left(line, 45));
        put_cell(page.cells, 'D', row, 61, fmt_untrimmed(b, m.number(each), "99,999,999.9999"));
        put_cell(page.cells, 'D', row, 76, fmt_untrimmed(b, amount, "999,999,999.99"));
        // Rounded at each step, so the total agrees with amounts of two decimals: two costs of
        // 1.004 count as 1.00 each and total 2.00, where a single rounding at the end would give
        // 2.01.
        total = (total + amount).round(2);
        ++row;
        return true;
    });
    // The row is now the one after the last movement; a note without movements passes 12, which
    // puts a total of zero in row 13.
    text_foot(b, total, row, page.cells);
    page.email = doc->ac.trimmed("ac_email");
    page.info = "P" + doc->ac.text("ac_acode");
    return page;
}

}  // namespace acc::stock
