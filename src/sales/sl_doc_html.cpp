// Sales documents as HTML: the header tokens, the tax analysis, the detail columns and
// rows of invoices (credit and debit notes, proformas, advice notes, estimates), delivery
// notes, receipts and refund advices, merged by the HTML document builder.
#include <algorithm>

#include "data/tables_ac_fm.h"
#include "data/tables_em.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/report/html_document.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_output.h"
#include "sales/sl_statement.h"
#include "data/tran_short.h"
#include "sales/sl_codes.h"

namespace acc::sales {

namespace sl_th = data::sl_th;
using frame::html_escape;
using frame::HtmlDocument;

namespace {

// Picture for document amounts with thousands separators and 2 decimals. The statement columns are
// declared with it and their cells are formatted with it, so a change here reaches both.
constexpr const char* money = "999,999,999,999.99";

// Formats a figure by a picture using the book's own number formats. The trim drops the padding
// the picture leaves around a short number, so the result can be joined to words and signs such as
// "Discount: " and "%".
std::string fmt(const Book& b, const Decimal& v, const std::string& picture) {
    return text::trim(frame::report_format(b.formats, Value(v), picture));
}
std::string date4(const Book& b, const Date& d) { return d.dtoc(b.date_format()); }

// The look-ups the documents name things by; a missing one gives the code itself.
class Names {
public:
    explicit Names(const Book& b) : b_(b) {}
    // Looks up the description of a code within one code type. The key is the type followed by the
    // code padded to 8 characters, so type "C" with "USD" seeks "CUSD" and five blanks. A database
    // error counts the same as a code not found: the document then shows the trimmed code instead
    // of failing. An empty code gives an empty text without touching the table.
    std::string code(std::string_view type, std::string_view code) {
        const std::string c = text::trim(code);
        if (c.empty()) return {};
        try {
            frame::TableVisit cd(b_, "ac_cd");
            cd->set_order(data::ac_cd::by_type_code);
            if (cd->seek_exact(std::string(type) + text::pad_right(c, 8))) return cd->trimmed("cd_desc");
        } catch (const db::DbError&) {
        }
        return c;
    }
    // Name and reference of an employee by id.
    std::pair<std::string, std::string> employee(std::string_view id) {
        const std::string c = text::trim(id);
        if (c.empty()) return {};
        // Without an employee table the id itself is answered as the name, with an empty
        // reference.
        if (frame::has_table(b_.data, "em_ed")) {
            frame::TableVisit ed(b_, "em_ed");
            ed->set_order(data::em_ed::by_id);
            if (ed->seek_exact(text::pad_right(c, 8))) {
                // A field the table's definition does not have reads as empty, so a table without
                // name columns can still be used; the name then falls back to the id.
                const auto field = [&](const char* f) {
                    return ed->def().field_index(f) >= 0 ? ed->trimmed(f) : std::string();
                };
                std::string name = text::trim(field("ed_fname") + " " + field("ed_lname"));
                // An employee on file with neither first nor last name is shown by the id, while
                // the reference is still given. Callers therefore can't tell from the name alone
                // whether the record was found.
                return {name.empty() ? c : name, ed->trimmed("ed_ref")};
            }
        }
        return {c, ""};
    }

private:
    const Book& b_;
};

}  // namespace

// Joins address lines into HTML. Each line is trimmed and escaped and ends in a break, and blank
// lines are dropped so that unused address fields leave no gap: "1 High St", "", "Leeds" gives "1
// High St<br>Leeds<br>". The result is markup, so it must be added with app_html_add_html;
// app_html_add_field is used for plain text.
std::string lines_html(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        if (!text::trim(l).empty()) out += html_escape(text::trim(l)) + "<br>";
    return out;
}

namespace {

std::vector<std::string> account_address(const DocRecord& ac) {
    return {ac.text("ac_addr1"), ac.text("ac_addr2"), ac.text("ac_addr3"), ac.text("ac_addr4"), ac.text("ac_addr5"),
            ac.text("ac_pcode")};
}

// Name and address of the customer: the document's alternative address when it has one.
std::pair<std::string, std::string> customer_name_address(const SalesDocument& doc, bool alt_applies) {
    // The alternative address is one text whose first line is the customer's name and whose
    // further lines are the address. Unlike lines_html, the loop keeps blank lines as breaks. The
    // name goes back unescaped and the address as finished HTML, the same split as in the normal
    // case below, so callers add the two in different ways.
    const std::string alt = doc.th.text(sl_th::th_altaddr);
    if (alt_applies && !text::trim(alt).empty()) {
        std::vector<std::string> l = wrap_lines(alt, 1000);
        std::string address;
        for (size_t i = 1; i < l.size(); ++i) address += html_escape(text::trim(l[i])) + "<br>";
        return {l.empty() ? std::string() : text::trim(l[0]), address};
    }
    return {doc.ac.trimmed("ac_name"), lines_html(account_address(doc.ac))};
}

}  // namespace

// Builds the ready-made tax analysis from columns that tax_columns has filled. The headings are
// plain text and are escaped in `cell`; the columns already hold escaped values with breaks and go
// in as they are. A company without tax gets an empty text, so its token leaves nothing on the
// document.
std::string tax_table(const frame::CompanyContext& co, const TaxColumns& c, bool no_tax) {
    if (no_tax) return {};
    auto cell = [](const std::string& heading, const std::string& column, bool right = false) {
        return std::string(right ? "<td align=\"right\">" : "<td>") + html_escape(heading) + "<br>" + column + "</td>";
    };
    const std::string spacer = "<td width=\"15\"></td>";
    // Counts the tax levels in use. The first is taken as present, and counting stops at the first
    // level without a name, so names at positions 0, 1 and 3 give 2 levels. The test against 4
    // comes first and keeps the index within the array.
    int levels = 1;
    while (levels < 4 && !text::trim(co.app_tax_level[static_cast<size_t>(levels)]).empty()) ++levels;
    std::string out = "<table><tr>";
    // One level uses the short tax name in the amount heading and puts the goods before the tax.
    // Several levels get an amount and a rate column each under the level's own name, with the
    // goods value last.
    if (levels == 1) {
        out += cell("Code", c.code) + spacer + cell("Rate", c.rate[0]) + spacer + cell("Description", c.desc) +
               cell("Goods Value", c.goods, true) + cell(co.app_tax_short + " Amount", c.tax[0], true);
    } else {
        out += cell("Code", c.code) + spacer + cell("Description", c.desc);
        for (int l = 0; l < levels; ++l) {
            const std::string name = text::trim(co.app_tax_level[static_cast<size_t>(l)]);
            out += cell(name + " Amount", c.tax[static_cast<size_t>(l)], true) +
                   cell(name + " Rate", c.rate[static_cast<size_t>(l)]) + spacer;
        }
        out += cell("Goods Value", c.goods, true);
    }
    return out + "</tr></table>";
}

// Words the account's terms from the number in ac_terms and the kind in ac_termst: 30 with kind 2
// gives "30 days from invoice date", 2 with kind 4 gives "2 months from end of month". Kind 1
// ignores the number, and an unknown kind gives an empty text.
std::string credit_terms(const DocRecord& ac) {
    const std::string n = std::to_string(ac.integer("ac_terms"));
    switch (ac.integer("ac_termst")) {
        case 1: return "Cash account";
        case 2: return n + " days from invoice date";
        case 3: return n + " days from end of month";
        case 4: return n + " months from end of month";
        default: return {};
    }
}

namespace {

// The customer tokens; the representative's own tokens only where `rep_tokens`.
void customer_tokens(const Book& b, HtmlDocument& h, const SalesDocument& doc, Names& names, bool alt_applies,
                     bool rep_tokens) {
    const DocRecord& ac = doc.ac;
    // With `alt_applies` off the account's own name and address are used even if the document has
    // an alternative address; receipts and statements ask for that.
    const auto [name, address] = customer_name_address(doc, alt_applies);
    const auto rep = names.employee(ac.text("ac_srep"));
    h.app_html_add_field("&CustomerAccount&", ac.trimmed("ac_accno"));
    h.app_html_add_field("&CustomerName&", name);
    // The address is already escaped and holds breaks, so it is added as HTML; added as a plain
    // field, its breaks would not stay markup.
    h.app_html_add_html("&CustomerAddress&", address);
    h.app_html_add_field("&CustomerCountry&", names.code("U", ac.text("ac_country")));
    h.app_html_add_field("&CustomerSalesRep&", rep.first);
    if (rep_tokens) {
        h.app_html_add_field("&CustomerRepName&", rep.first);
        h.app_html_add_field("&CustomerRepCode&", rep.second);
    }
    // Token and field name come from the same word: "Tel1" fills &CustomerTel1& from ac_tel1. A
    // new entry in this list needs an account field of the same name in lower case.
    for (const char* f : {"Tel1", "Tel2", "Fax1", "Fax2"}) {
        std::string field = "ac_" + text::lower(f);
        h.app_html_add_field(std::string("&Customer") + f + "&", ac.trimmed(field));
    }
    h.app_html_add_field("&CustomerWebAddr&", ac.trimmed("ac_web"));
    h.app_html_add_field("&CustomerEmail&", ac.trimmed("ac_email"));
    h.app_html_add_field("&CustomerTaxNumber&", ac.trimmed("ac_taxref"));
    h.app_html_add_field("&CustomerRegNumber&", ac.trimmed("ac_comref"));
    // This is the bare number from the terms, which counts months rather than days when the terms
    // are of kind 4; the wording in &CustomerCrdtTerm& tells the two apart.
    h.app_html_add_field("&CustomerCrdtDays&", std::to_string(ac.integer("ac_terms")));
    h.app_html_add_field("&CustomerCrdtTerm&", credit_terms(ac));
    h.app_html_add_field("&CustomerCrdtLimit&", fmt(b, ac.number("ac_credit"), "999,999,999,999"));
    h.app_html_add_field("&CustomerEarlyDisc&", fmt(b, ac.number("ac_eper"), "99.99"));
    h.app_html_add_field("&CustomerEarlyDays&", fmt(b, ac.number("ac_edays"), "999"));
    h.app_html_add_field("&CustomerCurrency&", names.code("C", ac.text("ac_curr")));
    h.app_html_add_field("&CustomerCurrCode&", ac.trimmed("ac_curr"));
    h.app_html_add_field("&CustomerDiscount&", ac.trimmed("ac_disc"));
}

frame::HtmlCompany company_of(const Book& b) {
    const CompanyDetails d = read_company_details(b);
    // The values are matched to HtmlCompany by position, so their order must follow that type's
    // fields. Swapped texts would compile and print under the wrong headings.
    return {d.name, d.addr, d.tel, d.fax, d.email, d.web, d.tax_no, d.reg_no};
}

void image_tokens(const Book& b, HtmlDocument& h, const DocRecord& t) {
    // Image tokens without a file of their own point to blank.png in the system folder, so a
    // template's image element still has a source. The separator is added only where the folder's
    // path does not end in one.
    std::string blank = b.environment().path_of(db::Folder::System);
    if (!blank.empty() && blank.back() != '/') blank += '/';
    blank += "blank.png";
    // The document header holds six image files, th_ifile1 to th_ifile6, each with a caption in
    // th_itext of the same number.
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        const std::string file = t.trimmed("th_ifile" + n);
        h.app_html_add_field("&TranHdrImage" + n + "&", file.empty() ? blank : file);
        h.app_html_add_field("&TranHdrImageDesc" + n + "&", t.trimmed("th_itext" + n));
    }
}

// The stock item of a line: visible code, description, extra description, notes.
struct StockInfo {
    std::string sku, desc, extra, notes;
};
// Finds a stock item by its internal code in two steps: the visible code and description from
// sc_sf, then the longer texts from sc_st. An empty code, a missing table or an unknown item gives
// empty texts, so free-text lines need no special handling by the caller.
StockInfo stock_info(const Book& b, std::string_view scode) {
    StockInfo s;
    const std::string code = text::trim(scode);
    if (code.empty() || !frame::has_table(b.data, "sc_sf")) return s;
    frame::TableVisit sf(b, "sc_sf");
    sf->set_order(data::sc_sf::by_code);
    if (!sf->seek_exact(text::pad_right(code, 8))) return s;
    s.sku = sf->trimmed("sf_sku");
    s.desc = sf->trimmed("sf_desc");
    // The second table is optional. Without it, or without a record for the item, the code and
    // description already read are kept.
    if (frame::has_table(b.data, "sc_st")) {
        frame::TableVisit st(b, "sc_st");
        st->set_order(data::sc_st::by_code);
        if (st->seek_exact(text::pad_right(code, 8))) {
            s.extra = st->trimmed("st_extra");
            // The notes column is not part of every table definition, so it is looked for before
            // it is read.
            if (st->def().field_index("st_notes") >= 0) s.notes = text::trim(st->text("st_notes"));
        }
    }
    return s;
}

// The first five cells of a line: quantity, description, the stock item's code,
// description and extra description. Answers the item.
StockInfo line_cells(const Book& b, const DocRecord& l, const std::string& qty_picture, std::vector<std::string>& cells) {
    const StockInfo s = stock_info(b, l.text("td_scode"));
    // Cells 0 to 4 are written by index, so the caller must size the vector beforehand; invoices
    // pass 18 cells and delivery notes 11. Both column lists start with the same five tokens and
    // have to keep doing so.
    cells[0] = fmt(b, l.number("td_qty"), qty_picture);
    // Only trailing blanks go, so a description that is indented with leading blanks keeps its
    // indent.
    cells[1] = text::rtrim(l.text("td_desc"));
    cells[2] = s.sku;
    cells[3] = s.desc;
    cells[4] = s.extra;
    return s;
}

// The tax analysis columns.
TaxColumns tax_columns(const Book& b, const SalesDocument& doc, const OutputSettings& set) {
    TaxColumns c;
    const std::string d11 = set.decimals(11);
    // Each tax record adds exactly one entry with a break to each column, zero amounts included.
    // That keeps the columns level with each other when a template sets them side by side;
    // skipping an entry in one column would shift the rows below it.
    for (const DocRecord& t : doc.taxes) {
        c.code += html_escape(t.trimmed("tx_taxcode")) + "<br>";
        c.desc += html_escape(t.trimmed("tx_desc")) + "<br>";
        c.goods += frame::money_text(b.formats, t.number("tx_cgoods")) + "<br>";
        for (int l = 0; l < 4; ++l) {
            const std::string n = std::to_string(l + 1);
            c.rate[static_cast<size_t>(l)] += fmt(b, t.number("tx_rate" + n), "999" + d11) + "%<br>";
            c.tax[static_cast<size_t>(l)] += frame::money_text(b.formats, t.number("tx_ctax" + n)) + "<br>";
        }
    }
    return c;
}


// Answers the HTML of the document's delivery address. No delivery code, no address table or a
// code not on file all fall back to the customer's address handed in, which then stands without
// the "Delivery address:" heading.
std::string delivery_address_html(const Book& b, const SalesDocument& doc, const std::string& customer_address) {
    const std::string dcode = doc.th.trimmed(sl_th::th_dcode);
    if (dcode.empty() || !frame::has_table(b.data, "sl_da")) return customer_address;
    frame::TableVisit da(b, "sl_da");
    da->set_order(data::sl_da::by_code);
    if (!da->seek_exact(text::pad_right(dcode, 8))) return customer_address;
    std::string out = "Delivery address:<br>" + html_escape(da->trimmed("da_name")) + "<br>";
    out += lines_html({da->text("da_addr1"), da->text("da_addr2"), da->text("da_addr3"), da->text("da_addr4"),
                       da->text("da_addr5"), da->text("da_pcode")});
    return out;
}

}  // namespace

// Fills the header tokens from the document, then one row of 18 cells per line, then the text rows
// for reverse charge, CIS deduction and early settlement, and merges the lot into the template
// last. The header's th_c… amounts feed the totals, while the paid and outstanding figures come
// from th_value and th_ostdg.
std::string invoice_html(const Book& b, const SalesDocument& doc, const OutputSettings& set, const HtmlKind& kind,
                         const std::string& tmpl) {
    const frame::CompanyContext& co = b.company();
    const DocRecord& t = doc.th;
    Names names(b);
    HtmlDocument h;
    h.app_html_header_fields(company_of(b));
    customer_tokens(b, h, doc, names, true, true);

    const Decimal cvalue = t.number(sl_th::th_cvalue), ctax = t.number(sl_th::th_ctax);
    const Decimal cdisc = t.number(sl_th::th_cdisc), cdisclt = t.number(sl_th::th_cdisclt);
    // An empty currency counts as the base currency, and codes are compared without regard to case
    // or surrounding blanks.
    const bool base = text::trim(t.text(sl_th::th_curr)).empty() ||
                      text::upper(t.trimmed(sl_th::th_curr)) == text::upper(text::trim(co.app_currency));
    const auto [cname, caddress] = customer_name_address(doc, true);
    (void)cname;
    h.app_html_add_field("&TranHdrReference&", t.trimmed(sl_th::th_tcode));
    h.app_html_add_field("&TranHdrType&", kind.name);
    h.app_html_add_field("&TranHdrTaxDate&", date4(b, t.date(sl_th::th_tdate)));
    h.app_html_add_field("&TranHdrDelDate&", date4(b, t.date(sl_th::th_ddate)));
    h.app_html_add_field("&TranHdrPaymentDue&", date4(b, t.date(sl_th::th_pdate)));
    h.app_html_add_html("&TranHdrDelAddress&", delivery_address_html(b, doc, caddress));
    h.app_html_add_field("&TranHdrNumber&", t.trimmed(sl_th::th_ref));
    h.app_html_add_field("&TranHdrDescription&", t.trimmed(sl_th::th_desc));
    h.app_html_add_field("&TranHdrDescExtra&", text::trim(t.text(sl_th::th_extra)));
    h.app_html_add_field("&TranHdrPORef&", t.trimmed(sl_th::th_po_ref));
    const Decimal disc = t.number(sl_th::th_disc);
    h.app_html_add_field("&TranHdrDiscRate&", disc.is_zero() ? "" : "Discount: " + fmt(b, disc, "99" + set.decimals(1)) + "%");
    h.app_html_add_field("&TranHdrDiscAmnt&", disc.is_zero() ? "" : frame::money_text(b.formats, cdisc));
    // The line discounts as a percentage of the goods before them. With a value of 108, tax of 18
    // and line discounts of 10, the gross is 108 - 18 + 10 = 100 and the text is "Discount: 10"
    // with the set decimals and "%". A gross of zero leaves the text empty, which also avoids
    // dividing by zero.
    std::string line_rate;
    if (!cdisclt.is_zero()) {
        const Decimal gross = cvalue - ctax + cdisclt;
        line_rate = gross.is_zero() ? std::string()
                                    : "Discount: " + fmt(b, cdisclt / gross * Decimal(100), "99" + set.decimals(2)) + "%";
    }
    h.app_html_add_field("&TranHdrDiscLnRate&", line_rate);
    h.app_html_add_field("&TranHdrDiscLnAmnt&", cdisclt.is_zero() ? "" : frame::money_text(b.formats, cdisclt));
    h.app_html_add_field("&TranHdrSubTotal&", frame::money_text(b.formats, cvalue - ctax));
    // The sub-total already has the header discount taken off, so adding it back gives the figure
    // before that discount.
    h.app_html_add_field("&TranHdrSubTotalExDsc&", frame::money_text(b.formats, cvalue - ctax + cdisc));
    h.app_html_add_field("&TranHdrTotalTax&", frame::money_text(b.formats, ctax));
    for (int i = 1; i <= 4; ++i)
        h.app_html_add_field("&TranHdrTax" + std::to_string(i) + "&", frame::money_text(b.formats, t.number("th_ctax" + std::to_string(i))));
    h.app_html_add_field("&TranHdrTotalValue&", frame::money_text(b.formats, cvalue));
    // What has been paid is what is neither deducted nor still open: a value of 1200 with a CIS
    // deduction of 200 and 400 outstanding gives 600. The deduction is left out so that it does
    // not appear as a payment.
    const Decimal paid = (t.number(sl_th::th_value) - t.number(sl_th::th_cisded) - t.number(sl_th::th_ostdg)).round(2);
    const Decimal ostdg = t.number(sl_th::th_ostdg);
    // The paid and outstanding texts are printed for base currency documents only, and only for
    // amounts above zero. The label is part of the value, so a template shows neither label nor
    // figure when there is nothing to say.
    h.app_html_add_field("&TranHdrAlreadyPaid&", base && paid > Decimal(0) ? "Amount already paid: " + frame::money_text(b.formats, paid) : "");
    h.app_html_add_field("&TranHdrOutstanding&", base && ostdg > Decimal(0) ? "Amount outstanding: " + frame::money_text(b.formats, ostdg) : "");
    h.app_html_add_field("&TranHdrCurrency&", names.code("C", t.text(sl_th::th_curr)));
    h.app_html_add_field("&TranHdrCurrCode&", t.trimmed(sl_th::th_curr));
    h.app_html_add_field("&TranHdrCISDeduction&", fmt(b, t.number(sl_th::th_cisded), "999,999,999.99"));
    h.app_html_add_field("&TranHdrCISRate&", fmt(b, t.number(sl_th::th_cisrte), "99.99") + "%");
    h.app_html_add_field("&TranHdrDepartment&", names.code("D", t.text(sl_th::th_dept)));
    h.app_html_add_field("&TranHdrDeptCode&", t.text(sl_th::th_dept));
    const auto rep = names.employee(t.text(sl_th::th_srep));
    h.app_html_add_field("&TranHdrSalesRep&", rep.first);
    h.app_html_add_field("&TranHdrRepName&", rep.first);
    h.app_html_add_field("&TranHdrRepCode&", rep.second);
    h.app_html_add_field("&TranHdrEarlyDisc&", fmt(b, t.number(sl_th::th_eper), "99.99"));
    h.app_html_add_field("&TranHdrEarlyAmnt&", frame::money_text(b.formats, t.number(sl_th::th_eval)));
    h.app_html_add_field("&TranHdrEarlyDate&", date4(b, t.date(sl_th::th_edate)));
    h.app_html_add_field("&TranHdrTotalWeight&", fmt(b, t.number(sl_th::th_weight), "999,999,999" + set.decimals(3)));
    h.app_html_add_field("&TranHdrTotalSolvent&", fmt(b, t.number(sl_th::th_solvent), "999,999,999" + set.decimals(4)));
    h.app_html_add_field("&TranHdrTotalItems&", fmt(b, t.number(sl_th::th_items), "999,999,999,999,999.99"));
    h.app_html_add_field("&TranHdrAnlGds&", frame::money_text(b.formats, t.number(sl_th::th_anlgds)));
    h.app_html_add_field("&TranHdrAnlLab&", frame::money_text(b.formats, t.number(sl_th::th_anllab)));
    h.app_html_add_field("&TranHdrAnlSrv&", frame::money_text(b.formats, t.number(sl_th::th_anlsrv)));
    const TaxColumns tc = tax_columns(b, doc, set);
    // The analysis is offered both as a finished table and as single columns for templates with a
    // layout of their own. Only the finished table is emptied for a company without tax.
    h.app_html_add_html("&TranHdrTaxAnalysis&", tax_table(b.company(), tc, b.company().app_notax));
    h.app_html_add_html("&TranHdrTaxCode&", tc.code);
    h.app_html_add_html("&TranHdrTaxDesc&", tc.desc);
    h.app_html_add_html("&TranHdrTaxGoods&", tc.goods);
    for (int l = 0; l < 4; ++l) {
        h.app_html_add_html("&TranHdrTaxRate" + std::to_string(l + 1) + "&", tc.rate[static_cast<size_t>(l)]);
        h.app_html_add_html("&TranHdrTaxAmount" + std::to_string(l + 1) + "&", tc.tax[static_cast<size_t>(l)]);
    }
    image_tokens(b, h, t);

    // The line table.
    const char* tokens[] = {"&TranDetQuantity&",   "&TranDetDescription&", "&TranDetStockCode&", "&TranDetStockDesc&",
                            "&TranDetStockExtra&", "&TranDetSalesAnalysis&", "&TranDetDiscPercent&",
                            "&TranDetDiscAmount&", "&TranDetRetailEach&", "&TranDetPriceEach&", "&TranDetPricePer&",
                            "&TranDetPriceTotal&", "&TranDetItemWeight&", "&TranDetTaxCode&", "&TranDetStockNotes&",
                            "&TranDetSolvent&",    "&TranDetUnit&",        "&TranDetCNCode&"};
    // Pictures run parallel to the tokens and to the cells of a row: entry n describes cell n. The
    // line loop below formats its cells with these same entries, so inserting a column means
    // moving all three and raising the count of 18.
    const std::string pictures[] = {"@z 999,999,999,999" + set.decimals(5), "", "", "", "", "",
                                    "999,999" + co.app_sl_disc_dec, money, "999,999,999,999" + set.decimals(6),
                                    "999,999,999,999" + set.decimals(7), "999,999,999,999" + set.decimals(8), money,
                                    "999,999,999,999" + set.decimals(9), "", "", "999,999,999" + set.decimals(10), "", ""};
    // When the company's country code starts with "IN", the last column answers to &TranDetHSNSAC&
    // instead of &TranDetCNCode&. The cell is filled from td_cncode either way.
    const bool india = text::upper(text::left(co.app_iso3166_3, 2)) == "IN";
    // Columns are numbered from 1 in app_html_set_field, whereas tokens, pictures and cells count
    // from 0.
    for (int c = 0; c < 18; ++c)
        h.app_html_set_field(c + 1, c == 17 && india ? "&TranDetHSNSAC&" : tokens[c], pictures[c]);
    h.app_html_det_top = 18;
    // Steps per whole percent to which a line's discount is rounded; unset or negative means 100,
    // that is two decimals.
    const int round = co.app_sl_disc_round > 0 ? co.app_sl_disc_round : 100;
    for (const DocRecord& l : doc.lines) {
        // A new row starts with 18 empty cells. A line with zero quantity fills only the first
        // five, so text lines show no prices, tax code or weight.
        std::vector<std::string> cells(18);
        const Decimal qty = l.number("td_qty");
        const StockInfo s = line_cells(b, l, pictures[0], cells);
        if (!qty.is_zero()) {
            const Decimal retail = l.number("td_retail"), each = l.number("td_each");
            cells[5] = l.trimmed("td_sanal");
            // The zero test is needed besides the comparison: a retail price of 0 is greater than
            // a negative price, and the division below would then be by zero. A price at or above
            // retail shows no discount.
            if (retail > each && !retail.is_zero()) {
                const Decimal pct = (Decimal(1) - each / retail) * Decimal(100);
                // Rounds to the company's step. Retail 30 and price 20 give 33.333…%; with 100
                // steps that is 3333 / 100 = 33.33, with 10 steps 33.3, with 1 step 33.
                const Decimal rounded = ((pct * Decimal(round)).round(0) / Decimal(round)).round(2);
                cells[6] = fmt(b, rounded, pictures[6]);
                cells[7] = fmt(b, retail - each, money);
            }
            cells[8] = fmt(b, retail, pictures[8]);
            cells[9] = fmt(b, l.number("td_ceach"), pictures[9]);
            cells[10] = fmt(b, l.number("td_per"), pictures[10]);
            cells[11] = fmt(b, l.number("td_cvalue"), money);
            cells[12] = fmt(b, l.number("td_weight"), pictures[12]);
            cells[13] = std::to_string(l.integer("td_taxcode"));
            // The stock item's notes are printed only on lines with a non-zero td_ident, though
            // the item was read for each line.
            cells[14] = l.integer("td_ident") != 0 ? s.notes : std::string();
            cells[15] = fmt(b, l.number("td_solvent"), pictures[15]);
            cells[16] = l.trimmed("td_unit");
            cells[17] = l.trimmed("td_cncode");
        }
        h.add_row(std::move(cells));
    }
    // The rows below the lines: reverse charge, deduction, early settlement.
    auto text_row = [&](const std::string& s) {
        std::vector<std::string> cells(18);
        cells[1] = s;
        h.add_row(std::move(cells));
    };
    const Decimal rvta = t.number(sl_th::th_ukrvta);
    // Needs both an amount subject to reverse charge and a configured text; either one alone
    // prints nothing.
    if (!rvta.is_zero() && !set.reverse_charge.empty()) {
        text_row("");
        for (const std::string& l : wrap_lines(set.reverse_charge, 65)) text_row(l);
        text_row("Total amount subject to reverse charge: " + frame::money_text(b.formats, rvta));
    }
    const Decimal cis = t.number(sl_th::th_cisded);
    // Only the first letter of the setting counts, in either case, so "Y" and "yes" both print the
    // deduction.
    if (!cis.is_zero() && text::upper(text::left(set.print_cis, 1)) == "Y") {
        const std::string sign = currency_sign(b, t.text(sl_th::th_curr));
        text_row("");
        text_row("A CIS deduction of " + sign + frame::money_text(b.formats, cis) + " applies.");
        // The balance is the document value less the deduction: 1200 less 200 gives 1000. Payments
        // already received are not taken off here.
        text_row("The balance to pay is " + sign + frame::money_text(b.formats, (t.number(sl_th::th_value) - cis).round(2)));
    }
    if (t.number(sl_th::th_eper) > Decimal(0) && !set.es_text.empty()) {
        text_row("");
        for (const std::string& l : wrap_lines(early_settlement_text(b, t, set.es_text), 65)) text_row(l);
    }
    return h.app_html_create_document(tmpl);
}

// Merges a delivery note, which carries quantities, weights and bins but no prices. The delivery
// block comes from the document's delivery address record or, failing that, from the customer; the
// customer's own tokens are filled in both cases.
std::string delivery_html(const Book& b, const SalesDocument& doc, const OutputSettings&, const std::string& tmpl) {
    const DocRecord& t = doc.th;
    Names names(b);
    HtmlDocument h;
    h.app_html_header_fields(company_of(b));
    customer_tokens(b, h, doc, names, true, false);
    const auto [cname, caddress] = customer_name_address(doc, true);
    (void)cname;
    // The delivery block.
    std::string name, address, country, notes;
    std::array<std::string, 4> phones;
    const std::string dcode = t.trimmed(sl_th::th_dcode);
    if (!dcode.empty() && frame::has_table(b.data, "sl_da")) {
        frame::TableVisit da(b, "sl_da");
        da->set_order(data::sl_da::by_code);
        if (da->seek_exact(text::pad_right(dcode, 8))) {
            name = da->trimmed("da_name");
            address = lines_html({da->text("da_addr1"), da->text("da_addr2"), da->text("da_addr3"),
                                  da->text("da_addr4"), da->text("da_addr5"), da->text("da_pcode")});
            country = da->trimmed("da_country");
            phones = {da->trimmed("da_tel1"), da->trimmed("da_tel2"), da->trimmed("da_fax1"), da->trimmed("da_fax2")};
            for (const std::string& l : wrap_lines(da->text("da_notes"), 40)) notes += html_escape(l) + "<br>";
        }
    }
    // The name decides whether a delivery address was found, so a record without a name is treated
    // like a missing one and the customer's details take its place, including the document's
    // alternative address where it has one.
    if (name.empty()) {
        name = doc.ac.trimmed("ac_name");
        address = caddress;
        country = names.code("U", doc.ac.text("ac_country"));
        phones = {doc.ac.trimmed("ac_tel1"), doc.ac.trimmed("ac_tel2"), doc.ac.trimmed("ac_fax1"),
                  doc.ac.trimmed("ac_fax2")};
    }
    h.app_html_add_field("&TranHdrDelName&", name);
    h.app_html_add_html("&TranHdrDelAddr&", address);
    h.app_html_add_field("&TranHdrDelCountry&", country);
    const char* phone_tokens[] = {"&TranHdrDelTel1&", "&TranHdrDelTel2&", "&TranHdrDelFax1&", "&TranHdrDelFax2&"};
    for (size_t i = 0; i < 4; ++i) h.app_html_add_field(phone_tokens[i], phones[i]);
    h.app_html_add_html("&TranHdrDelNotes&", notes);
    h.app_html_add_field("&TranHdrDelDate&", date4(b, t.date(sl_th::th_ddate)));
    h.app_html_add_field("&TranHdrNumber&", t.trimmed(sl_th::th_ref));
    h.app_html_add_field("&TranHdrDescription&", t.trimmed(sl_th::th_desc));
    h.app_html_add_field("&TranHdrDescExtra&", text::trim(t.text(sl_th::th_extra)));
    h.app_html_add_field("&TranHdrPORef&", t.trimmed(sl_th::th_po_ref));
    h.app_html_add_field("&TranHdrDepartment&", names.code("D", t.text(sl_th::th_dept)));
    h.app_html_add_field("&TranHdrSalesRep&", names.employee(t.text(sl_th::th_srep)).first);
    h.app_html_add_field("&TranHdrTotalWeight&", fmt(b, t.number(sl_th::th_weight), "999,999,999.9999"));
    h.app_html_add_field("&TranHdrTotalSolvent&", fmt(b, t.number(sl_th::th_solvent), "999,999,999,999.99"));
    h.app_html_add_field("&TranHdrTotalItems&", fmt(b, t.number(sl_th::th_items), "999,999,999,999,999.99"));
    image_tokens(b, h, t);

    const char* tokens[] = {"&TranDetQuantity&",    "&TranDetDescription&", "&TranDetStockCode&",
                            "&TranDetStockDesc&",   "&TranDetStockExtra&",  "&TranDetSalesAnalysis&",
                            "&TranDetItemWeight&",  "&TranDetItemSolvent&", "&TranDetItemUnit&",
                            "&TranDetItemBin&",     "&TranDetItemCNCode&"};
    const char* pictures[] = {"@z 999,999,999.99", "", "", "", "", "", "@z 999,999,999.9999", "@z 999,999,999.99",
                              "", "", ""};
    // The eleven tokens, pictures and cells share one order, as on the invoice; cells 6 and 7 are
    // formatted with the pictures at the same index.
    for (int c = 0; c < 11; ++c) h.app_html_set_field(c + 1, tokens[c], pictures[c]);
    h.app_html_det_top = 11;
    for (const DocRecord& l : doc.lines) {
        std::vector<std::string> cells(11);
        const Decimal qty = l.number("td_qty");
        line_cells(b, l, pictures[0], cells);
        // Only the analysis code depends on a quantity here; weight, solvent, unit and bins are
        // filled for text lines too.
        cells[5] = qty.is_zero() ? std::string() : l.trimmed("td_sanal");
        cells[6] = fmt(b, l.number("td_weight"), pictures[6]);
        cells[7] = fmt(b, l.number("td_solvent"), pictures[7]);
        cells[8] = l.trimmed("td_unit");
        // Joins the bins in use with single blanks, skipping empty ones: "A1", "" and "C3" give
        // "A1 C3".
        std::string bins;
        for (const char* f : {"td_bin1", "td_bin2", "td_bin3"})
            if (!l.trimmed(f).empty()) bins += (bins.empty() ? "" : " ") + l.trimmed(f);
        cells[9] = bins;
        cells[10] = l.trimmed("td_cncode");
        h.add_row(std::move(cells));
    }
    return h.app_html_create_document(tmpl);
}

// Merges a receipt or refund advice from header and customer tokens alone; no columns are set and
// no rows added. The document's alternative address is ignored and the representative's extra
// customer tokens are left out.
std::string receipt_html(const Book& b, const SalesDocument& doc, bool refund, const std::string& tmpl) {
    const DocRecord& t = doc.th;
    Names names(b);
    HtmlDocument h;
    h.app_html_header_fields(company_of(b));
    customer_tokens(b, h, doc, names, false, false);
    // A receipt's stored value has its sign turned, so -50 prints as 50; a refund's value is
    // printed as stored.
    const Decimal value = refund ? t.number(sl_th::th_cvalue) : -t.number(sl_th::th_cvalue);
    h.app_html_add_field("&TranHdrReference&", t.trimmed(sl_th::th_tcode));
    h.app_html_add_field("&TranHdrPayDate&", date4(b, t.date(sl_th::th_tdate)));
    h.app_html_add_field("&TranHdrDescription&", t.trimmed(sl_th::th_desc));
    h.app_html_add_field("&TranHdrValue&", frame::money_text(b.formats, value));
    h.app_html_add_field("&TranHdrCurrency&", names.code("C", t.text(sl_th::th_curr)));
    h.app_html_add_field("&TranHdrCurrCode&", t.trimmed(sl_th::th_curr));
    h.app_html_add_field("&TranHdrPayType&", names.code("P", t.text(sl_th::th_ptype)));
    h.app_html_add_field("&TranHdrDepartment&", names.code("D", t.text(sl_th::th_dept)));
    h.app_html_add_field("&TranHdrSalesRep&", names.employee(t.text(sl_th::th_srep)).first);
    return h.app_html_create_document(tmpl);
}

namespace {

// The running sums of an HTML statement's pass, each kept to 2 decimals.
struct StatementSums {
    Decimal balance, outstanding, overdue;
    std::array<Decimal, 4> months{}, periods{}, odue{};

    // Adds one statement line to the totals and to one bucket each of the month and period
    // analyses, and to the overdue figures where it applies. A line goes into exactly one bucket
    // per analysis, so the four months and the four periods each add up to the outstanding total.
    void add(const StatementLine& l, Date cutoff, const std::array<Date, 4>& ends) {
        const Decimal v = l.amounts.value, o = l.amounts.ostdg;
        const auto plus = [](Decimal& to, const Decimal& x) { to = (to + x).round(2); };
        plus(balance, v);
        plus(outstanding, o);
        // Calendar months back from the cut-off date's month.
        const int back = (cutoff.year() - l.tdate.year()) * 12 + (cutoff.month() - l.tdate.month());
        plus(months[static_cast<size_t>(std::clamp(back, 0, 3))], o);
        // Account periods: after the previous period's end, two back, three back, older.
        size_t p = 3;
        // `ends` must run from the newest period end to the oldest, since the first end the line
        // falls after decides. After ends[1] is bucket 0, after ends[2] bucket 1, after ends[3]
        // bucket 2, otherwise 3. A blank end stops the search and takes the line. ends[0] is not
        // used here.
        for (size_t k = 1; k <= 3; ++k)
            if (ends[k].blank() || l.tdate > ends[k]) {
                p = k - 1;
                break;
            }
        plus(periods[p], o);
        if (overdue_invoice(l, cutoff)) {
            plus(overdue, o);
            // Days past due, at least 1 because an invoice due on the cut-off date itself is not
            // overdue. 29 days fall in the first bucket, 30 in the second, 60 in the third and 90
            // in the last.
            const int64_t days = cutoff - l.th.date(sl_th::th_pdate);
            plus(odue[days < 30 ? 0 : days < 60 ? 1 : days < 90 ? 2 : 3], o);
        }
    }
    // An invoice not in dispute due before the cut-off date.
    static bool overdue_invoice(const StatementLine& l, Date cutoff) {
        return l.type == 1 && l.th.trimmed(sl_th::th_dispute) != "Y" && !l.th.date(sl_th::th_pdate).blank() &&
               l.th.date(sl_th::th_pdate) < cutoff;
    }
};

// These markers enclose a part of the template that repeats for a selection of transactions. A
// template may have several, each with its own properties, and statement_html replaces each with
// its merged rows.
constexpr const char* section_start = "<!--#StartTransactions-->";
constexpr const char* section_end = "<!--#EndTransactions-->";

// The 30 columns of a statement row.
void statement_columns(HtmlDocument& h) {
    const char* tokens[] = {"&TranHdrReference&",       "&TranHdrType&",          "&TranHdrTaxDate&",
                            "&TranHdrDelDate&",         "&TranHdrNumber&",        "&TranHdrDescription&",
                            "&TranHdrDescExtra&",       "&TranHdrPORef&",         "&TranHdrSubTotal&",
                            "&TranHdrTotalTax&",        "&TranHdrTax1&",          "&TranHdrTax2&",
                            "&TranHdrTax3&",            "&TranHdrTax4&",          "&TranHdrTotalValue&",
                            "&TranHdrTotalValueDebit&", "&TranHdrTotalValueCredit&", "&TranHdrRunningBalance&",
                            "&TranHdrCurrency&",        "&TranHdrPaymentDue&",    "&TranHdrDepartment&",
                            "&TranHdrSalesRep&",        "&TranHdrEarlyDisc&",     "&TranHdrEarlyAmnt&",
                            "&TranHdrEarlyDate&",       "&TranHdrTotalOstdg&",    "&TranHdrCISDeduction&",
                            "&TranHdrCISRate&",         "&TranHdrDescRegExtra&",  "&TranHdrType3Char&"};
    for (int c = 0; c < 30; ++c) {
        // Amount columns get the money picture, columns 22 and 27 (early settlement and CIS rate)
        // a percentage one, the rest none. The indexes must agree with the cells that
        // statement_row fills.
        const bool amount = (c >= 8 && c <= 17) || c == 23 || c == 25 || c == 26;
        h.app_html_set_field(c + 1, tokens[c], amount ? money : c == 22 || c == 27 ? "99.99" : "");
    }
    h.app_html_det_top = 30;
}

// Builds the 30 cells of a transaction in the order of statement_columns. `running` is the balance
// to show beside the line; the caller passes zero for lists that have no running balance.
std::vector<std::string> statement_row(const Book& b, Names& names, const StatementLine& l, const Decimal& running) {
    const DocRecord& t = l.th;
    const StatementAmounts& a = l.amounts;
    const int type = l.type;
    // Types 1, 5, 6 and 7 show their value in the debit column and the others in the credit column
    // with the sign turned, so a credit of -50 prints as 50. The unused column stays empty rather
    // than showing zero.
    const bool debit = type == 1 || type == 5 || type == 6 || type == 7;
    const std::string extra = text::trim(t.text(sl_th::th_extra));
    std::vector<std::string> c(30);
    c[0] = t.trimmed(sl_th::th_tcode);
    // Types outside 1 to 10 are looked up as 20; the short name in the last column follows the
    // same rule.
    c[1] = text::trim(sl_tran_type(sl_tran_names(), type >= 1 && type <= 10 ? type : 20));
    c[2] = date4(b, t.date(sl_th::th_tdate));
    c[3] = date4(b, t.date(sl_th::th_ddate));
    c[4] = t.trimmed(sl_th::th_ref);
    c[5] = t.trimmed(sl_th::th_desc);
    c[6] = extra;
    c[7] = t.trimmed(sl_th::th_po_ref);
    c[8] = fmt(b, a.value - a.tax, money);
    c[9] = fmt(b, a.tax, money);
    for (size_t k = 0; k < 4; ++k) c[10 + k] = fmt(b, a.tax_levels[k], money);
    c[14] = fmt(b, a.value, money);
    c[15] = debit ? fmt(b, a.value, money) : "";
    c[16] = debit ? "" : fmt(b, -a.value, money);
    c[17] = fmt(b, running, money);
    c[18] = t.trimmed(sl_th::th_curr);
    c[19] = date4(b, t.date(sl_th::th_pdate));
    c[20] = t.trimmed(sl_th::th_dept);
    c[21] = text::trim(t.text(sl_th::th_srep)).empty() ? "" : names.employee(t.text(sl_th::th_srep)).first;
    if (c[21] == t.trimmed(sl_th::th_srep)) c[21].clear();  // no such employee
    c[22] = fmt(b, t.number(sl_th::th_eper), "99.99");
    c[23] = fmt(b, a.eval, money);
    c[24] = date4(b, t.date(sl_th::th_edate));
    c[25] = fmt(b, a.ostdg, money);
    c[26] = fmt(b, t.number(sl_th::th_cisded), money);
    c[27] = fmt(b, t.number(sl_th::th_cisrte), "99.99");
    c[28] = extra.empty() ? t.trimmed(sl_th::th_desc) : extra;
    c[29] = text::trim(data::tran_short(type >= 1 && type <= 10 ? type : 20));
    return c;
}

// A row holding just a caption and an amount. Both are put in two columns, the description and its
// extended form, the running balance and the outstanding amount, so that the row shows in
// templates using either one.
std::vector<std::string> balance_row(const Book& b, const std::string& caption, const Decimal& amount) {
    std::vector<std::string> c(30);
    c[5] = c[28] = caption;
    c[17] = c[25] = fmt(b, amount, "999,999,999,999,999,999.99");
    return c;
}

}  // namespace

// Reads the account's lines, then either fills the template's marked sections one by one or, if it
// has none, lists the statement the dates call for. The sums gathered on the way feed the balance
// and ageing tokens, so these are added after the rows and before the final merge. A failure to
// read the lines is handed back as a refusal with its reason.
frame::Result<std::string> statement_html(const Book& b, const DocRecord& ac, const std::string& tmpl, Date from,
                                          Date cutoff, int history_days, const std::array<Date, 4>& ends) {
    using R = frame::Result<std::string>;
    const frame::CompanyContext& co = b.company();
    const std::string acode = ac.text("ac_acode");
    const auto all = sl_statement_all_lines(b, acode, ac.text("ac_curr"), cutoff);
    if (!all) return R::refused(all.reason());
    const StatementKind kind = statement_kind(from, cutoff);
    Names names(b);
    HtmlDocument h;
    h.app_html_header_fields(company_of(b));
    // Only the account is set, as a statement has no document of its own; the customer tokens are
    // therefore asked for without the alternative address.
    SalesDocument doc;
    doc.ac = ac;
    customer_tokens(b, h, doc, names, false, false);
    h.app_html_add_field("&CustomerBalAPCEndDate&", date4(b, ends[0]));
    h.app_html_add_field("&CustomerBalAP1EndDate&", date4(b, ends[1]));
    h.app_html_add_field("&CustomerBalAP2EndDate&", date4(b, ends[2]));
    statement_columns(h);

    // The rows of the brought-forward and open-item lines limit the H and B sections to
    // the from date only on a brought-forward statement.
    const auto from_on = [&](const StatementLine& l) { return kind == StatementKind::open_item || l.tdate >= from; };
    StatementSums sums;
    std::string out = tmpl;
    bool sections = false;
    // The search starts from the top each time because replacing a section removes its markers and
    // changes the text's length, which would make a remembered position wrong.
    for (size_t at = out.find(section_start); at != std::string::npos; at = out.find(section_start)) {
        const size_t body = at + std::string(section_start).size();
        const size_t stop = out.find(section_end, body);
        // A section without an end marker runs to the end of the template.
        const size_t end = stop == std::string::npos ? out.size() : stop + std::string(section_end).size();
        const std::string part = out.substr(body, (stop == std::string::npos ? out.size() : stop) - body);
        sections = true;
        // Each section adds up the complete list again, so its running balance must start at zero
        // and the rows of the section before must go. Without this reset, a second section would
        // double the totals printed further down.
        sums = StatementSums{};
        h.clear_rows();
        // The section says in its own text which lines it wants: C those with history mark "C", H
        // those marked "H", B both kinds and O overdue invoices marked "C". Without a property it
        // is C.
        const std::string status = text::upper(text::trim(frame::app_html_get_field_property(part, "StatementTransaction.Status", "C")));
        const bool opening = text::upper(frame::app_html_get_field_property(part, "StatementTransactionOpeningBalance", "N")) == "Y";
        const bool totals = text::upper(frame::app_html_get_field_property(part, "StatementSectionTotalOutstanding", "N")) == "Y";
        // Stays set until the first line is shown, so the opening balance appears once and
        // directly above it. A section that shows no line gets no opening balance.
        bool first = true;
        for (const StatementLine& l : *all) {
            // Added before the selection, so lines that are not shown still count in the running
            // balance and in the final totals. This is also why the sums end up the same whichever
            // section comes last.
            sums.add(l, cutoff, ends);
            const std::string hist = l.th.trimmed(sl_th::th_hist);
            if (status == "C" && hist == "C") {
                if (first && opening)
                    h.add_row(balance_row(b, "Balance b/fwd:", (sums.outstanding - l.amounts.value).round(2)));
                first = false;
                h.add_row(statement_row(b, names, l, sums.outstanding));
            } else if (status == "H" && hist == "H" && from_on(l)) {
                h.add_row(statement_row(b, names, l, Decimal(0)));
            } else if (status == "B" && from_on(l)) {
                if (first && opening)
                    h.add_row(balance_row(b, "Balance b/fwd:", (sums.outstanding - l.amounts.value).round(2)));
                first = false;
                h.add_row(statement_row(b, names, l, sums.balance));
            } else if (status == "O" && hist == "C" && StatementSums::overdue_invoice(l, cutoff)) {
                h.add_row(statement_row(b, names, l, Decimal(0)));
            }
        }
        // The closing row depends on the kind of section; H has none.
        if (totals) {
            if (status == "C") h.add_row(balance_row(b, "Current outstanding:", sums.outstanding));
            else if (status == "B") h.add_row(balance_row(b, "Current outstanding:", sums.balance));
            else if (status == "O") h.add_row(balance_row(b, "Total overdue:", sums.overdue));
        }
        out.replace(at, end - at, h.app_html_create_document(part, true));
    }
    if (!sections) {
        // The statement of the kind the dates give.
        if (kind == StatementKind::brought_forward) {
            size_t i = 0;
            // Lines before the from date are only summed. The loop stops at the first line on or
            // after that date, so it relies on the list being in date order; `i` then carries on
            // where it stopped.
            for (; i < all->size() && (*all)[i].tdate < from; ++i) sums.add((*all)[i], cutoff, ends);
            // An opening balance of zero is left out.
            if (!sums.outstanding.is_zero()) h.add_row(balance_row(b, "Balance b/fwd:", sums.outstanding));
            for (; i < all->size(); ++i) {
                sums.add((*all)[i], cutoff, ends);
                h.add_row(statement_row(b, names, (*all)[i], sums.balance));
            }
        } else {
            // With a cut-off on the 31st and 30 history days this is the 1st of that month, and
            // lines dated that day are still included.
            const Date recent = cutoff.add_days(-history_days);
            for (const StatementLine& l : *all) {
                sums.add(l, cutoff, ends);
                const bool open = l.th.trimmed(sl_th::th_hist) == "C";
                // With history days given, a line shows if it still has an amount outstanding or
                // is recent enough, whatever its history mark. Without them the mark "C" alone
                // decides.
                const bool shown = history_days > 0 ? !l.th.number(sl_th::th_ostdg).is_zero() || l.tdate >= recent : open;
                if (shown) h.add_row(statement_row(b, names, l, sums.outstanding));
            }
        }
    }
    const std::string curr = ac.trimmed("ac_curr");
    const bool foreign = !curr.empty() && text::upper(curr) != text::upper(text::trim(co.app_currency));
    // A foreign balance is preceded by its currency code and two fixed spaces. These are markup,
    // so the text goes in as HTML and the code has to be escaped here.
    if (foreign) h.app_html_add_html("&CustomerBalance&", html_escape(curr) + "&nbsp;&nbsp;" + fmt(b, sums.balance, money));
    else h.app_html_add_field("&CustomerBalance&", fmt(b, sums.balance, money));
    // The part of the balance that is not overdue, for instance 500 less 120 overdue gives 380;
    // disputed invoices are never counted as overdue and so stay in it.
    h.app_html_add_field("&CustomerNotOdue&", fmt(b, (sums.balance - sums.overdue).round(2), money));
    h.app_html_add_field("&CustomerOverdue&", fmt(b, sums.overdue, money));
    const char* month_tokens[] = {"&CustomerBalCur&", "&CustomerBal30&", "&CustomerBal60&", "&CustomerBal90&"};
    const char* period_tokens[] = {"&CustomerBalAPCur&", "&CustomerBalAP1&", "&CustomerBalAP2&", "&CustomerBalAPx&"};
    const char* odue_tokens[] = {"&CustomerOdueCur&", "&CustomerOdue30&", "&CustomerOdue60&", "&CustomerOdue90&"};
    // The tokens run parallel to the buckets of StatementSums, from the newest at 0 to the oldest
    // at 3.
    for (size_t k = 0; k < 4; ++k) {
        h.app_html_add_field(month_tokens[k], fmt(b, sums.months[k], money));
        h.app_html_add_field(period_tokens[k], fmt(b, sums.periods[k], money));
        h.app_html_add_field(odue_tokens[k], fmt(b, sums.odue[k], money));
    }
    // The rows of the last section are still held and already merged into the text; left in place
    // they would go into the final merge a second time.
    if (sections) h.clear_rows();
    return h.app_html_create_document(out);
}

}  // namespace acc::sales
