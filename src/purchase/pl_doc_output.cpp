// The data side of the documents to suppliers: reads, record sources, HTML and text pages
// of remittance advices and debit notes (see pl_doc_output.h).
#include "purchase/pl_doc_output.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tran_short.h"
#include "frame/procs/data_access.h"
#include "frame/procs/employees.h"
#include "frame/procs/settings.h"
#include "frame/report/html_document.h"
#include "frame/report/report_format.h"
#include "nominal/nl_settings_store.h"
#include "platform/db/error.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/pl_records.h"
#include "sales/sl_doc_output.h"

namespace acc::purchase {

namespace pl_ra = data::pl_ra;
namespace pl_rd = data::pl_rd;
namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;
namespace pl_fa = data::pl_fa;
namespace ac_st = data::ac_st;
using frame::HtmlDocument;

namespace {

// The wide picture serves HTML cells, which can grow with their content. The short one is 14
// characters wide and is what the text pages are laid out for: a caption such as the one for Value
// is padded to the same 14 characters so that it ends above its figures.
constexpr const char* money = "999,999,999,999.99";
constexpr const char* money_short = "999,999,999.99";

// Advice and transaction codes are keyed right-justified in eight places, so 123 becomes five
// blanks and 123. Trimming first lets a code typed with blanks on either side reach the same key.
// Factor and item codes are padded on the other side and must not go through here.
std::string key8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

std::string fmt(const Book& b, const Decimal& v, const std::string& picture) {
    return text::trim(frame::report_format(b.formats, Value(v), picture));
}
// Keeps the blanks the picture puts before the figure. The text pages place a cell by its starting
// column, so a trimmed figure would lose its width there; HTML cells use fmt instead.
std::string fmt_untrimmed(const Book& b, const Decimal& v, const std::string& picture) {
    return frame::report_format(b.formats, Value(v), picture);
}
std::string date4(const Book& b, const Date& d) { return text::trim(d.dtoc(b.date_format())); }
// The short date fits the text page, where the transaction type starts at column 10 right after
// the date at column 0.
std::string date2(const Book& b, const Date& d) { return sales::two_digit_year_date(b, d); }

// The name of a code in the general code table; the code itself when it has none.
std::string code_name(const Book& b, std::string_view type, std::string_view code) {
    const std::string c = text::trim(code);
    if (c.empty()) return {};
    // A database error while looking up the name is swallowed on purpose: the document then shows
    // the bare code instead of failing. Other exceptions still pass through.
    try {
        frame::TableVisit cd(b, "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        // The key is the type letter followed by the code, left-justified in eight places. The
        // types asked for here are U for countries, Y for payment methods, C for currencies and D
        // for departments.
        if (cd->seek_exact(std::string(type) + text::pad_right(c, 8))) return cd->trimmed("cd_desc");
    } catch (const db::DbError&) {
    }
    return c;
}

// A record by key, or an empty record of the table when there is none.
DocRecord find_record(const Book& b, const char* table, const db::IndexOrder& order, const std::string& key) {
    frame::TableVisit t(b, table);
    t->set_order(order);
    if (t->seek_exact(key)) return frame::doc_record(*t);
    DocRecord r;
    r.def = &t->def();
    // One empty value per field keeps the record readable by field name, so callers print blanks
    // for a missing supplier and need no test of their own. The record points at the table's
    // definition, which therefore has to outlive the visit made here.
    r.values.assign(r.def->fields.size(), Value());
    return r;
}

// A bank detail opened with the company's data key at the moment of output; an empty
// field stays empty without deciphering.
std::string bank_detail(const Book& b, const std::string& sealed) { return nominal::open_setting(b, sealed); }

// The supplier's field of a name ("name") or, when a factor is given, the factor's.
std::string payee_of(const DocRecord& ac, const DocRecord* fa, std::string_view name) {
    // Both tables use the same field names after their prefix, so "iban" reads fa_iban or ac_iban.
    // A name passed here must exist in both tables.
    return fa ? fa->text("fa_" + std::string(name)) : ac.text("ac_" + std::string(name));
}

}  // namespace

// ---- Settings.

std::string PlDocSettings::remittance_html_code() const { return text::trim(text::substr(html_codes, 0, 5)); }
// The setting is a row of five-character cells: the remittance layout's code in positions 0 to 4
// and the debit note's in 5 to 9. The cell is cut out first and trimmed afterwards, because its
// place in the text is what identifies it.
std::string PlDocSettings::debit_html_code() const { return text::trim(text::substr(html_codes, 5, 5)); }

PlDocSettings read_pl_doc_settings(const Book& b) {
    PlDocSettings s;
    // The number is rounded to a whole one before the conversion, so a stored fraction cannot
    // depend on how the conversion cuts it.
    auto num = [&](data::NumberSlot slot) { return static_cast<int>(frame::read_setting(b, slot).round(0).to_int64()); };
    s.remittance_print = num(ac_st::layout_plrp_print);
    s.remittance_pdf = num(ac_st::layout_plrp_pdf);
    s.debit_print = num(ac_st::layout_pldp_print);
    s.debit_pdf = num(ac_st::layout_pldp_pdf);
    s.remittance_pdf_folder = text::trim(frame::read_setting(b, ac_st::pl_remittance_pdf_folder));
    s.remittance_html_folder = text::trim(frame::read_setting(b, ac_st::pl_remittance_html_folder));
    // Kept untrimmed. With an empty remittance cell the text starts with five blanks, and trimming
    // them would move the debit note's code into the remittance's place.
    s.html_codes = frame::read_setting(b, ac_st::html_layouts_pl);
    s.debit_message = frame::read_setting(b, ac_st::pl_debit_note_message);
    return s;
}

// ---- Remittance advices.

std::string RemittanceDocument::payee(std::string_view name) const {
    // The choice is made for the document, not field by field: when a factor is paid, a blank
    // factor field stays blank and the supplier's value is not used in its stead.
    return payee_of(ac, factor_paid() ? &fa : nullptr, name);
}

namespace {

// The advice of a code with its supplier and factor, without its lines. Refused
// `advice_not_found`.
Result<RemittanceDocument> load_advice_header(const Book& b, std::string_view rcode) {
    using R = Result<RemittanceDocument>;
    // A blank code is refused before the seek, since key8 would turn it into a key of eight blanks
    // and look that up.
    if (text::trim(rcode).empty()) return R::refused(advice_not_found);
    RemittanceDocument doc;
    {
        frame::TableVisit ra(b, "pl_ra");
        ra->set_order(pl_ra::by_code);
        if (!ra->seek_exact(key8(rcode))) return R::refused(advice_not_found);
        doc.ra = frame::doc_record(*ra);
    }
    // Read untrimmed, because the value is used at its stored width both as the supplier's key and
    // as the first part of the factor's key below.
    const std::string acode = doc.ra.text(pl_ra::ra_acode);
    // A supplier that is gone does not refuse the advice. The document then carries an empty
    // supplier record and its fields print blank.
    doc.ac = find_record(b, "pl_ac", pl_ac::by_code, acode);
    if (!doc.ra.trimmed(pl_ra::ra_fcode).empty()) {
        frame::TableVisit fa(b, "pl_fa");
        fa->set_order(pl_fa::by_account);
        // The factor's key is the supplier's code followed by the factor's code. The factor code
        // is tried padded on the right to eight places first, then exactly as the advice stores
        // it. When neither is found, doc.fa stays as it was created and the advice is still
        // returned.
        if (fa->seek_exact(acode + text::pad_right(doc.ra.text(pl_ra::ra_fcode), 8)) ||
            fa->seek_exact(acode + doc.ra.text(pl_ra::ra_fcode)))
            doc.fa = frame::doc_record(*fa);
    }
    return doc;
}

}  // namespace

// Loads the header, collects the advice's lines, fetches the transactions they name in one keyed
// read, then joins the two by each code's place in the sorted code list. With `lines` false the
// header alone comes back, with doc.lines empty. A refusal from load_advice_header is passed on
// unchanged.
Result<RemittanceDocument> load_remittance(const Book& b, std::string_view rcode, bool lines) {
    // The advice, its supplier and every transaction it pays read at one moment.
    db::SharedRead one_read(b.data.database_of("pl_ra"));
    Result<RemittanceDocument> header = load_advice_header(b, rcode);
    if (!header || !lines) return header;
    RemittanceDocument doc = std::move(*header);
    // The advice's lines, then every transaction they pay in one keyed read.
    std::vector<DocRecord> paid_lines;
    // Filled in step with paid_lines: codes[i] is the transaction code of paid_lines[i]. The
    // joining below depends on the two keeping the same order and length.
    std::vector<std::string> codes;
    {
        frame::TableVisit rd(b, "pl_rd");
        rd->set_order(pl_rd::by_advice_tran);
        rd->scan(doc.ra.text(pl_ra::ra_rcode), [&](db::Cursor& r) {
            paid_lines.push_back(frame::doc_record(r));
            codes.push_back(r.text(pl_rd::rd_tcode));
            return true;
        });
    }
    // Sorted, with each code once, so a transaction paid by several lines is read a single time
    // and found again by its place.
    const std::vector<std::string> paid_codes = frame::doc_sorted_keys(codes);
    // Set by the keyed read below and then shared by the transaction records built from its
    // values.
    const db::TableDef* def = nullptr;
    frame::PlacedRecords paid = frame::doc_keyed_records(b, "pl_th", pl_th::by_code, paid_codes, pl_th::th_tcode, def);
    // Each transaction's values moved to the last line that pays it, copied to the others.
    std::vector<int> uses(paid_codes.size());
    // place[i] is where line i's transaction stands among the sorted codes. A value equal to the
    // number of codes means it has no place there, and such a line is not counted in `uses`.
    std::vector<size_t> place(codes.size());
    for (size_t i = 0; i < codes.size(); ++i)
        if ((place[i] = frame::doc_key_place(paid_codes, codes[i])) < paid_codes.size()) ++uses[place[i]];
    // Lines codes A, B, A give the sorted codes A, B and uses 2, 1. The first line takes a copy of
    // A and leaves its count at 1, the second moves B out, and the third brings A's count to 0 and
    // moves it out. Moving earlier would leave the later line an emptied record.
    for (size_t i = 0; i < paid_lines.size(); ++i) {
        const size_t at = place[i];
        // A line whose transaction has no record is dropped from the document. Its count in `uses`
        // need not be lowered, because other lines with the same code are dropped here too.
        if (at == paid_codes.size() || paid[at].empty()) continue;
        std::vector<Value> values = --uses[at] == 0 ? std::move(paid[at]) : paid[at];
        doc.lines.push_back({std::move(paid_lines[i]), DocRecord{def, std::move(values)}});
    }
    return doc;
}

// Builds the named values for a designed layout: one header made of supplier, payee, advice and
// company fields, and one row for each line. The document must have been loaded with its lines, or
// the source has no rows.
frame::layout::RecordSource remittance_record_source(const Book& b, const RemittanceDocument& doc) {
    frame::layout::RecordSource src;
    frame::put_record_fields(b, doc.ac, src.header);
    // The payee's name, address and payment details over the supplier's.
    if (doc.factor_paid())
        for (const char* f : {"name", "addr1", "addr2", "addr3", "addr4", "addr5", "pcode", "country", "tel1", "tel2",
                              "fax1", "fax2", "web", "email", "accref", "payable", "payins", "pmcode", "bic"})
            src.header["ac_" + std::string(f)] = text::rtrim(doc.fa.text("fa_" + std::string(f)));
    // This follows the supplier's and factor's fields because it replaces three of them with their
    // opened text. The values are taken through payee(), so they belong to whoever is paid. The
    // document itself keeps them as stored.
    for (const char* f : {"iban", "baccnt", "bsort"})
        src.header["ac_" + std::string(f)] = bank_detail(b, text::trim(doc.payee(f)));
    frame::put_record_fields(b, doc.ra, src.header);
    sales::put_company_fields(b, src.header);
    src.header["m_rcode"] = doc.ra.text(pl_ra::ra_rcode);
    // Each row holds the transaction's fields and the line's fields together, so a layout can name
    // a th_ and an rd_ field side by side.
    for (const RemittanceLine& l : doc.lines) {
        frame::layout::Record row;
        frame::put_record_fields(b, l.th, row);
        frame::put_record_fields(b, l.rd, row);
        src.rows.push_back(std::move(row));
    }
    return src;
}

std::string remittance_email_subject(const RemittanceDocument& doc) {
    return "Remittance Advice " + doc.ra.trimmed(pl_ra::ra_rcode) + " for A/c: " + doc.ac.trimmed("ac_accno") +
           "   Supplier: " + doc.ac.trimmed("ac_name");
}
std::string remittance_html_subject(const RemittanceDocument& doc) {
    return "Remittance Advice for account " + doc.ac.text("ac_accno");
}
// The advice code is stored padded on the left, so it is trimmed here to keep blanks out of the
// file name. No extension is added.
std::string remittance_pdf_stem(const RemittanceDocument& doc) {
    return "RemittanceAdvice" + doc.ra.trimmed(pl_ra::ra_rcode);
}

namespace {

std::string business_type(int64_t t) {
    switch (t) {
        case 1: return "Sole Trader";
        case 2: return "Partnership";
        case 3: return "Trust";
        case 4: return "Company";
        default: return "Unknown?";
    }
}

// The supplier tokens in their order. `fa` the factor paid (payee fields from it); `name`
// and `address` the document's own when given; the payment tokens only with `payment`.
void supplier_tokens(const Book& b, HtmlDocument& h, const DocRecord& ac, const DocRecord* fa, bool payment,
                     const std::string* name, const std::string* address) {
    // With a factor these values come from its record. The tokens below that read `ac` directly,
    // such as the account number, credit terms and tax details, describe the supplier even when a
    // factor is paid.
    auto payee = [&](std::string_view n) { return text::trim(payee_of(ac, fa, n)); };
    h.app_html_add_field("&SupplierAccount&", ac.trimmed("ac_accno"));
    h.app_html_add_field("&SupplierName&", name ? *name : payee("name"));
    // A given address is inserted as HTML, so the caller must already have escaped its text and
    // put in the line breaks, as debit_html does. A given name goes in as a plain field.
    h.app_html_add_html("&SupplierAddress&",
                        address ? *address
                                : sales::lines_html({payee("addr1"), payee("addr2"), payee("addr3"), payee("addr4"),
                                                     payee("addr5"), payee("pcode")}));
    h.app_html_add_field("&SupplierCountry&", code_name(b, "U", payment ? payee("country") : ac.trimmed("ac_country")));
    h.app_html_add_field("&SupplierTel1&", payee("tel1"));
    h.app_html_add_field("&SupplierTel2&", payee("tel2"));
    h.app_html_add_field("&SupplierFax1&", payee("fax1"));
    h.app_html_add_field("&SupplierFax2&", payee("fax2"));
    h.app_html_add_field("&SupplierWebAddr&", payee("web"));
    h.app_html_add_field("&SupplierEmail&", payee("email"));
    // This token has a different place in the order for each kind of document: before the payment
    // tokens on a remittance, after the discount on a debit note. The lambda keeps the one
    // definition for both places.
    auto our_account = [&] { h.app_html_add_field("&SupplierOurAcnt&", payee("accref")); };
    if (payment) {
        our_account();
        h.app_html_add_field("&SupplierPayable&", payee("payable"));
        h.app_html_add_html("&SupplierPayIns&", sales::lines_html(frame::wrap_lines(payee_of(ac, fa, "payins"), 40)));
        // The IBAN, account number and sort code go through bank_detail as they are put in the
        // document. They are part of the payment block, so a document built with `payment` false
        // never opens them.
        h.app_html_add_field("&SupplierIBAN&", bank_detail(b, payee("iban")));
        h.app_html_add_field("&SupplierBIC&", payee("bic"));
        h.app_html_add_field("&SupplierBankAcnt&", bank_detail(b, payee("baccnt")));
        h.app_html_add_field("&SupplierBankCode&", bank_detail(b, payee("bsort")));
        h.app_html_add_field("&SupplierPrefPay&", code_name(b, "Y", payee("pmcode")));
    }
    h.app_html_add_field("&SupplierTaxNumber&", ac.trimmed("ac_taxref"));
    h.app_html_add_field("&SupplierRegNumber&", ac.trimmed("ac_comref"));
    // Only the last three digits of ac_terms count as days here: 1030 gives 30, while 45 stays 45.
    h.app_html_add_field("&SupplierCrdtDays&", std::to_string(ac.integer("ac_terms") % 1000));
    h.app_html_add_field("&SupplierCrdtTerm&", sales::credit_terms(ac));
    h.app_html_add_field("&SupplierCrdtLimit&", fmt(b, ac.number("ac_credit"), "999,999,999,999"));
    h.app_html_add_field("&SupplierEarlyDisc&", fmt(b, ac.number("ac_eper"), "99.99"));
    h.app_html_add_field("&SupplierEarlyDays&", fmt(b, ac.number("ac_edays"), "999"));
    h.app_html_add_field("&SupplierCurrency&", code_name(b, "C", ac.trimmed("ac_curr")));
    h.app_html_add_field("&SupplierCurrCode&", ac.trimmed("ac_curr"));
    h.app_html_add_field("&SupplierDiscount&", ac.trimmed("ac_disc"));
    if (!payment) our_account();
    // The rate has two decimals and is padded to five characters, so 20 prints as 20.00 and 5 as a
    // blank followed by 5.00.
    h.app_html_add_field("&SupplierCISRate&", text::pad_left(ac.number("ac_cisrate").round(2).to_string(2), 5));
    h.app_html_add_field("&SupplierCISVerify&", ac.trimmed("ac_cisvrn"));
    // The inner trim removes the blank left by a missing first or second name, and the outer one
    // the blank left by a missing surname. Parts A, nothing and C give "A C", and three empty
    // parts give an empty text.
    h.app_html_add_field("&SupplierCISContact&",
                         text::trim(text::trim(ac.trimmed("ac_cisfn1") + " " + ac.trimmed("ac_cisfn2")) + " " +
                                    ac.trimmed("ac_cissur")));
    h.app_html_add_field("&SupplierCISBtype&", business_type(ac.integer("ac_btype")));
    h.app_html_add_field("&SupplierCISUTR&", ac.trimmed("ac_utr"));
    h.app_html_add_field("&SupplierCISNIRef&", ac.trimmed("ac_niref"));
}

std::string tran_name(int64_t type) {
    // Types count from 1 and the table from 0, so type 1 is pl_tran[0] and type 20 is pl_tran[19].
    // Any type outside 1 to 20 takes that last entry too, so the index stays within the table.
    return text::trim(type >= 1 && type <= 20 ? pl_tran[static_cast<size_t>(type - 1)] : pl_tran[19]);
}

}  // namespace

namespace {

// The detail columns of the remittance HTML: token, picture and the transaction fields the
// cell is made from.
struct Column {
    // `fields` lists what has to be read from the transaction for this column. It is empty when
    // the cell is made from the advice line instead, as for the payment made and the early
    // settlement flag.
    const char* token;
    const char* picture;
    std::vector<std::string_view> fields;
};
// The order is a contract: a column's position, counted from 1, is its number in remittance_html,
// where the cell switch and the test for column 18 use it. The payment made is entry 13 and case
// 13. Adding or moving an entry means renumbering there as well.
const std::vector<Column>& remittance_columns() {
    static const std::vector<Column> columns = {
        {"&TranHdrReference&", "", {pl_th::th_tcode}},
        {"&TranHdrType&", "", {pl_th::th_type}},
        {"&TranHdrTaxDate&", "", {pl_th::th_tdate}},
        {"&TranHdrDelDate&", "", {pl_th::th_ddate}},
        {"&TranHdrNumber&", "", {pl_th::th_ref}},
        {"&TranHdrDescription&", "", {pl_th::th_desc}},
        {"&TranHdrPORef&", "", {pl_th::th_po_ref}},
        {"&TranHdrTotalValue&", money, {pl_th::th_value}},
        {"&TranHdrTotalOstdg&", money, {pl_th::th_ostdg}},
        {"&TranHdrTotalTax&", money, {pl_th::th_tax}},
        {"&TranHdrCurrency&", "", {pl_th::th_curr}},
        {"&TranHdrPaymentDue&", "", {pl_th::th_pdate}},
        {"&TranHdrPaymentMade&", money, {}},
        {"&TranHdrEarlyDisc&", "99.99", {pl_th::th_eper}},
        {"&TranHdrEarlyDiscAmnt&", money, {pl_th::th_value, pl_th::th_eval}},
        {"&TranHdrEarlyAmnt&", money, {pl_th::th_eval}},
        {"&TranHdrEarlyDate&", "", {pl_th::th_edate}},
        {"&TranHdrEarlyApplied&", "", {}},
        {"&TranHdrDepartment&", "", {pl_th::th_dept}},
        {"&TranHdrAuthorID&", "", {"th_auth_by"}},
        {"&TranHdrAuthorDate&", "", {"th_auth_on"}},
        {"&TranHdrCheckID&", "", {"th_chck_by"}},
        {"&TranHdrCheckDate&", "", {"th_chck_on"}},
        {"&TranHdrCISAmount&", money_short, {"th_cisamt"}},
        {"&TranHdrCISDeduction&", money_short, {"th_cisded"}},
        {"&TranHdrCISRate&", "99.99", {"th_cisrte"}},
    };
    return columns;
}

}  // namespace

std::vector<std::string_view> remittance_html_fields(const std::string& tmpl) {
    // The transaction code is asked for even when the template shows no transaction column, so the
    // list is never empty; the record built from it in remittance_html needs at least one field.
    std::vector<std::string_view> out = {pl_th::th_tcode};
    // A token is searched with both of its ampersands, so the early discount token is not found
    // inside the longer token for the discount amount. A field can be listed twice: a template
    // showing the total and the early discount amount gets th_value from both, which does no harm.
    for (const Column& c : remittance_columns())
        if (tmpl.find(c.token) != std::string::npos) out.insert(out.end(), c.fields.begin(), c.fields.end());
    return out;
}

// Fills the page in three stages: the single tokens from the header, the numbered detail columns
// with their pictures, then one row for each line while the lines are scanned. The lines are not
// gathered in the document first, so load_advice_header is used here and not load_remittance.
Result<std::string> remittance_html(const Book& b, std::string_view rcode, const std::string& tmpl) {
    using R = Result<std::string>;
    // The advice, its supplier and every transaction it pays read at one moment.
    db::SharedRead one_read(b.data.database_of("pl_ra"));
    const Result<RemittanceDocument> header = load_advice_header(b, rcode);
    if (!header) return R::refused(header.reason());
    const RemittanceDocument& doc = *header;
    HtmlDocument h;
    const sales::CompanyDetails co = sales::read_company_details(b);
    h.app_html_header_fields({co.name, co.addr, co.tel, co.fax, co.email, co.web, co.tax_no, co.reg_no});
    supplier_tokens(b, h, doc.ac, doc.factor_paid() ? &doc.fa : nullptr, true, nullptr, nullptr);
    const DocRecord& ra = doc.ra;
    h.app_html_add_field("&RemittanceNumber&", ra.trimmed(pl_ra::ra_rcode));
    h.app_html_add_field("&RemittanceRaised&", date4(b, ra.date(pl_ra::ra_rdate)));
    h.app_html_add_field("&RemittancePaidDate&", date4(b, ra.date(pl_ra::ra_pdate)));
    h.app_html_add_field("&RemittancePaidRef&", ra.trimmed(pl_ra::ra_tcode));
    h.app_html_add_field("&RemittancePaidMeth&", code_name(b, "Y", ra.trimmed(pl_ra::ra_pmcode)));
    h.app_html_add_field("&RemittanceValue&", fmt(b, ra.number(pl_ra::ra_value), money));
    const std::string uwho = ra.trimmed(pl_ra::ra_uwho);
    // Shows ra_cwho and, when it is not blank, ra_uwho after an ampersand: AB and CD give "AB &
    // CD", AB alone gives "AB".
    h.app_html_add_field("&RemittanceBy&", ra.trimmed(pl_ra::ra_cwho) + (uwho.empty() ? "" : " & " + uwho));
    h.app_html_add_html("&RemittanceNotes&", sales::lines_html(frame::wrap_lines(ra.text(pl_ra::ra_rnotes), 40)));

    const std::vector<Column>& columns = remittance_columns();
    int n = 0;
    // Columns are numbered from 1 in the order of the table. The same number later finds the
    // column's picture in app_html_det_format and its case in the cell switch.
    for (const Column& c : columns) h.app_html_set_field(++n, c.token, c.picture);
    h.app_html_det_top = n;
    // Each line written as it is read with the transaction it pays, in one read of the
    // stored fields of the columns the template shows; a line whose transaction is gone is
    // left out.
    frame::HtmlRowWriter w(h, tmpl);
    frame::TableVisit rd_table(b, "pl_rd");
    frame::TableVisit th_table(b, "pl_th");
    rd_table->set_order(pl_rd::by_advice_tran);
    // The scan hands the values over in the order of this list, so value i of a joined transaction
    // is the field th_fields[i]. th_at keeps the matching positions in the record.
    const std::vector<std::string_view> th_fields = remittance_html_fields(tmpl);
    // The line's payment, and whether early settlement was applied when that is shown.
    std::vector<std::string_view> rd_fields = {pl_rd::rd_payment};
    if (w.shows(18)) rd_fields.push_back(pl_rd::rd_esdinc);
    // The line's and transaction's fields as records, their values refilled line by line.
    const auto record_of = [](const db::TableDef& def, const std::vector<std::string_view>& fields,
                              std::vector<size_t>& at) {
        // `at` receives each field's position in the table, and the record gets values up to the
        // highest of them: fields at positions 0, 4 and 2 make a record of five values. The names
        // must be fields of the table and the list must not be empty, since the highest position
        // is taken from it.
        for (std::string_view f : fields) at.push_back(static_cast<size_t>(def.field_index(f)));
        return DocRecord{&def, std::vector<Value>(*std::max_element(at.begin(), at.end()) + 1)};
    };
    std::vector<size_t> th_at, rd_at;
    DocRecord t = record_of(th_table->def(), th_fields, th_at);
    DocRecord rd = record_of(rd_table->def(), rd_fields, rd_at);
    // The fields of the columns, each found once for every line.
    const db::TableDef* th_def = t.def;
    const db::TableDef* rd_def = rd.def;
    // The accessors are made for fixed columns whether or not the template shows them. Only the
    // fields asked for in th_fields and rd_fields are ever filled, so an accessor may be used only
    // for a column that is shown.
    const frame::DocField tcode(th_def, pl_th::th_tcode), type(th_def, pl_th::th_type), tdate(th_def, pl_th::th_tdate),
        ddate(th_def, pl_th::th_ddate), ref(th_def, pl_th::th_ref), desc(th_def, pl_th::th_desc),
        po_ref(th_def, pl_th::th_po_ref), value(th_def, pl_th::th_value), ostdg(th_def, pl_th::th_ostdg),
        tax(th_def, pl_th::th_tax), curr(th_def, pl_th::th_curr), pdate(th_def, pl_th::th_pdate),
        eper(th_def, pl_th::th_eper), eval(th_def, pl_th::th_eval), edate(th_def, pl_th::th_edate),
        payment(rd_def, pl_rd::rd_payment), esdinc(rd_def, pl_rd::rd_esdinc);
    // Writes one row from the current contents of `t` and `rd`, which it holds by reference. The
    // scan below has to refill both before each call.
    const auto write_line = [&] {
        auto amount = [&](int column, const Decimal& v) { return fmt(b, v, h.app_html_det_format[column]); };
        auto cell = [&](int column) -> std::string {
            switch (column) {
                case 1: return tcode.trimmed(t);
                case 2: return tran_name(type.integer(t));
                case 3: return date4(b, tdate.date(t));
                case 4: return date4(b, ddate.date(t));
                case 5: return ref.trimmed(t);
                case 6: return desc.trimmed(t);
                case 7: return po_ref.trimmed(t);
                case 8: return amount(8, value.number(t));
                case 9: return amount(9, ostdg.number(t));
                case 10: return amount(10, tax.number(t));
                case 11: return curr.trimmed(t);
                case 12: return date4(b, pdate.date(t));
                case 13: return amount(13, payment.number(rd));
                case 14: return amount(14, eper.number(t));
                case 15: {
                    // A zero th_eval prints as n/a. Otherwise the discount is the total less
                    // th_eval: a total of 100.00 with 97.50 gives 2.50. The next column prints
                    // th_eval itself under the same rule.
                    const Decimal e = eval.number(t);
                    return e.is_zero() ? "n/a" : amount(15, (value.number(t) - e).round(2));
                }
                case 16: {
                    const Decimal e = eval.number(t);
                    return e.is_zero() ? "n/a" : amount(16, e);
                }
                case 17: return date4(b, edate.date(t));
                case 18: return esdinc.trimmed(rd) == "Y" ? "Applied" : "Not applied";
                case 19: return t.text(pl_th::th_dept);
                case 20: return frame::get_em_ref(b, t.trimmed("th_auth_by"));
                case 21: return date4(b, t.date("th_auth_on"));
                case 22: return frame::get_em_ref(b, t.trimmed("th_chck_by"));
                case 23: return date4(b, t.date("th_chck_on"));
                case 24: return amount(24, t.number("th_cisamt"));
                case 25: return amount(25, t.number("th_cisded"));
                case 26: return amount(26, t.number("th_cisrte"));
                default: return {};
            }
        };
        // Cells are made only for columns the template shows. This saves the employee lookups of
        // columns 20 and 22 when they are not wanted, and keeps the switch away from fields that
        // were not read.
        for (int c = 1; c <= n; ++c)
            if (w.shows(c)) w.cell(c) = cell(c);
        w.write_row();
    };
    const std::string key = doc.ra.text(pl_ra::ra_rcode);
    int64_t last = 0;  // the line last written: a transaction's first record alone
    // Both ends of the range are the advice's code, so the scan covers the lines of this one
    // advice. Each line arrives with its transaction, or with a null one when there is none.
    rd_table->scan_range_joined(key, key, rd_fields, pl_rd::by_tran.number, *th_table, pl_th::by_code.number, th_fields,
                                [&](const db::Cursor::StoredRow& line, const db::Cursor::StoredRow* paid) {
        // A line whose code is on two transaction records arrives twice with the same record
        // number, and the second arrival is skipped so that the payment is shown once.
        if (!paid || line.recno() == last) return true;
        last = line.recno();
        // Overwrites the same positions for each line, so nothing from the line before is left in
        // the fields that were asked for.
        for (size_t i = 0; i < th_at.size(); ++i) t.values[th_at[i]] = paid->value(i);
        for (size_t i = 0; i < rd_at.size(); ++i) rd.values[rd_at[i]] = line.value(i);
        write_line();
        return true;
    });
    return w.finish();
}

// Lays the advice out as cells with a row and a column: H cells for the heading and captions, D
// cells for the lines, T cells for the totals and contact block. `row` grows as lines are scanned,
// and the T block is placed relative to where it stops.
Result<frame::TextPage> remittance_text_page(const Book& b, std::string_view rcode, const Date& today) {
    using R = Result<frame::TextPage>;
    // The advice, its supplier and every transaction it pays read at one moment.
    db::SharedRead one_read(b.data.database_of("pl_ra"));
    const Result<RemittanceDocument> header = load_advice_header(b, rcode);
    if (!header) return R::refused(header.reason());
    const RemittanceDocument& doc = *header;
    frame::TextPage page;
    const DocRecord& ac = doc.ac;
    const DocRecord& ra = doc.ra;
    page.title = "Remittance Advice A/c: " + ac.trimmed("ac_accno");
    const sales::CompanyDetails co = sales::read_company_details(b);
    auto put = [&](char kind, int row, int col, std::string text, bool right = false) {
        page.cells.push_back({kind, row, col, std::move(text), right});
    };
    put('H', 0, 5, "REMITTANCE ADVICE");
    // Starts the company's name so that it ends at column 85: a name of 20 characters starts at
    // 65.
    put('H', 0, 85 - static_cast<int>(text::length(co.name)), co.name);
    put('H', 2, 5, doc.factor_paid() ? doc.fa.text("fa_name") : text::left(ac.text("ac_name"), 40));
    put('H', 2, 50, "Advice date:");
    // The advice date printed is the day passed in by the caller, not the date stored on the
    // advice.
    put('H', 2, 68, date2(b, today));
    const char* addr[] = {"addr1", "addr2", "addr3", "addr4", "addr5"};
    for (int i = 0; i < 5; ++i) put('H', 3 + i, 5, doc.payee(addr[i]));
    put('H', 3, 50, "Advice no.:");
    put('H', 3, 68, ra.trimmed(pl_ra::ra_rcode));
    put('H', 4, 50, "Our ledger ref:");
    put('H', 4, 68, ac.text("ac_accno"));
    put('H', 5, 50, "Your ledger ref:");
    put('H', 5, 68, doc.payee("accref"));
    put('H', 6, 50, "Credit Limit:");
    put('H', 6, 68, fmt(b, ac.number("ac_credit"), money_short));
    put('H', 7, 50, "Credit Terms:");
    const std::string n = std::to_string(ac.integer("ac_terms"));
    const int64_t termst = ac.integer("ac_termst");
    // A termst below 2 prints as no credit, whatever number ac_terms holds. With ac_terms 30,
    // termst 2 gives "30 days" and 3 gives "30 days end of month". A termst above 4 leaves the
    // field empty.
    const std::string terms = termst < 2    ? "NO CREDIT"
                              : termst == 2 ? n + " days"
                              : termst == 3 ? n + " days end of month"
                              : termst == 4 ? n + " mnths end of mnth"
                                            : "";
    put('H', 7, 68, terms);
    put('H', 8, 5, doc.payee("pcode"));
    // With a factor the name and address on the left are the factor's, so the supplier whose
    // account this is gets named here.
    if (doc.factor_paid()) put('H', 8, 50, ac.trimmed("ac_name"));
    put('H', 10, 0, "Date");
    put('H', 10, 10, "Tran");
    put('H', 10, 15, "Your Ref.");
    put('H', 10, 30, "Our P/O");
    put('H', 10, 45, "Description");
    put('H', 10, 65, "         Value", true);
    put('H', 10, 81, "       Payment", true);
    // Each line laid out as it is read with the transaction it pays, in one read of the
    // stored fields the page shows; a line whose transaction is gone is left out.
    int row = 11;
    {
        frame::TableVisit rd(b, "pl_rd");
        frame::TableVisit th(b, "pl_th");
        rd->set_order(pl_rd::by_advice_tran);
        const std::string key = ra.text(pl_ra::ra_rcode);
        // These names are positions in th_fields just below, and the scan reads values by them.
        // The two lists must keep the same order.
        enum { tdate, type, ref, po_ref, desc, value };
        const std::vector<std::string_view> th_fields = {pl_th::th_tdate,  pl_th::th_type, pl_th::th_ref,
                                                         pl_th::th_po_ref, pl_th::th_desc, pl_th::th_value};
        std::string text;  // a field at its width
        int64_t last = 0;  // the line last laid out: a transaction's first record alone
        rd->scan_range_joined(key, key, {pl_rd::rd_payment}, pl_rd::by_tran.number, *th, pl_th::by_code.number, th_fields,
                              [&](const db::Cursor::StoredRow& line, const db::Cursor::StoredRow* t) {
            if (!t || line.recno() == last) return true;
            last = line.recno();
            put('D', row, 0, date2(b, t->date(tdate)));
            put('D', row, 10, data::tran_short(static_cast<int>(t->number(type).round(0).to_int64())));
            t->text_into(ref, text);
            put('D', row, 15, text);
            t->text_into(po_ref, text);
            put('D', row, 30, text);
            t->text_into(desc, text);
            // The description starts at column 45 and the value at column 65, so it is cut to 20
            // characters to stay clear of the figures.
            put('D', row, 45, text::left(text, 20));
            put('D', row, 65, fmt_untrimmed(b, t->number(value), money_short));
            // The payment is the only field asked of the line, so it is number 0.
            put('D', row, 81, fmt_untrimmed(b, line.number(0), money_short));
            ++row;
            return true;
        });
    }
    const int t = row + 2;  // three rows below the last line; 13 without lines
    put('T', t, 5, co.name);
    put('T', t, 66, "Total payment:");
    put('T', t, 81, fmt_untrimmed(b, ra.number(pl_ra::ra_value), money_short));
    // The company's address takes the six rows below its name, and the contact details start on
    // the seventh. The query text at column 40 shares the address rows.
    for (int i = 0; i < 6; ++i) put('T', t + 1 + i, 5, co.addr[static_cast<size_t>(i)]);
    put('T', t + 2, 40, "In the event of any query on this");
    put('T', t + 3, 40, "remittance, please contact us as");
    put('T', t + 4, 40, "soon as possible.");
    const std::pair<const char*, std::string> contact[] = {
        {"Tel:", co.tel}, {"Fax:", co.fax}, {"Email:", co.email}, {"Web:", co.web}};
    for (int i = 0; i < 4; ++i) {
        put('T', t + 7 + i, 5, contact[i].first);
        put('T', t + 7 + i, 15, contact[i].second);
    }
    // The address for sending is the supplier's own, also when the page is made out to a factor.
    page.email = ac.trimmed("ac_email");
    page.info = "P" + ac.text("ac_acode");
    return page;
}

// ---- Debit notes and purchase invoices.

namespace pl_td = data::pl_td;
namespace pl_tx = data::pl_tx;

// Stamps th_idate with the book's date the first time a document is output and leaves a date
// already there alone, so calling it again changes nothing. debit_text_page prints its copy line
// once this date is set, so a page meant to go out without that line has to be built before this
// call.
Result<bool> pl_note_first_output(const Book& b, std::string_view tcode) {
    using R = Result<bool>;
    frame::Borrowed t(b);
    db::Cursor& h = t.open("pl_th");
    h.set_order(pl_th::by_code);
    if (!h.seek_exact(key8(tcode))) return R::refused("No purchase transaction " + text::trim(tcode));
    // The record lock is taken before the transaction begins and held until after the commit, so
    // no other user can stamp the document between the test of the date and the write.
    if (!h.lock_record_wait([&] {
            b.host.breathe();
            return true;
        }))
        return R::refused("The document is in use");
    try {
        db::Transaction tx(h.database());
        // The record may have changed between the seek and the lock. Reading it again makes the
        // test below see the date as it now stands, so a date stamped by someone else meanwhile is
        // not overwritten.
        h.refresh();
        if (h.date(pl_th::th_idate).blank()) h.replace({{pl_th::th_idate, Value(b.now().date())}});
        tx.commit();
    } catch (...) {
        // The transaction object has already gone out of scope when this runs. The lock is then
        // released before the error goes on to the caller, or the document would stay in use.
        h.unlock_record();
        throw;
    }
    h.unlock_record();
    return true;
}

const std::vector<std::string_view>& sent_line_fields() {
    // The line fields read for a document that is not loaded whole. Code using such a document
    // finds only these on its lines, so a field it newly needs has to be added here. The list is
    // built once and the returned reference stays valid.
    static const std::vector<std::string_view> fields = {"td_tcode", "td_scode", "td_qty",   "td_desc",
                                                         "td_sanal", "td_ceach", "td_cvalue", "td_taxcode"};
    return fields;
}

namespace {

// The purchase transaction of a code and its supplier, without its lines and tax analysis.
// Refused naming the code when there is none.
Result<SentDocument> load_header(const Book& b, std::string_view tcode) {
    using R = Result<SentDocument>;
    SentDocument doc;
    {
        frame::TableVisit th(b, "pl_th");
        th->set_order(pl_th::by_code);
        // A blank code is refused without a seek, as it would otherwise be looked up as eight
        // blanks.
        if (text::trim(tcode).empty() || !th->seek_exact(key8(tcode)))
            return R::refused("No purchase transaction " + text::trim(tcode));
        doc.th = frame::doc_record(*th);
    }
    doc.ac = find_record(b, "pl_ac", pl_ac::by_code, doc.th.text(pl_th::th_acode));
    return doc;
}

// A line's item code as the items are keyed: at the code's width; empty for none.
std::string line_item(std::string_view scode) {
    // Item codes are left-justified, unlike the codes key8 makes: AB1 becomes AB1 and five blanks.
    // A blank code stays an empty text and is not padded, so that it can be told from a real item
    // and left out of the stock read.
    const std::string c = text::trim(scode);
    return c.empty() ? c : text::pad_right(c, 8);
}

// The lines' stock items' texts by the item's place among the items (rising, each once),
// each table in one keyed read for the whole document.
struct ItemTexts {
    // The three lists run in parallel: items[at], texts[at] and found[at] describe the same item.
    // The pointer returned by of() points into `texts`, so it must not be used after this object
    // is gone.
    std::vector<std::string> items;
    std::vector<std::array<std::string, 3>> texts;  // sku, description, extra text
    std::vector<char> found;                        // whether the item has a stock record
    // The texts of a line's item (as line_item gives it); none without one.
    const std::array<std::string, 3>* of(std::string_view item) const {
        if (item.empty()) return nullptr;
        const size_t at = frame::doc_key_place(items, item);
        return at < items.size() && found[at] ? &texts[at] : nullptr;
    }
};

ItemTexts read_item_texts(const Book& b, const std::vector<std::string>& line_items) {
    ItemTexts t;
    t.items = frame::doc_sorted_keys(line_items);
    // The list is sorted and holds each code once, so an empty code can only be the first entry.
    // Lines with B, nothing, A and nothing give an empty code, A and B, and removing the first
    // leaves A and B.
    if (!t.items.empty() && t.items.front().empty()) t.items.erase(t.items.begin());
    // Each item gets a place at once, with `found` at 0. Returning early, or finding no stock
    // record, therefore leaves items that of() answers with null.
    t.texts.resize(t.items.size());
    t.found.resize(t.items.size());
    if (t.items.empty() || !frame::has_table(b.data, "sc_sf")) return t;
    // The first field named is the key that places a record among the items, and the texts are
    // numbered after it: text 0 is sf_sku and text 1 is sf_desc. The same holds for st_extra
    // below.
    const frame::PlacedTexts sf = frame::doc_texts_by_place(b, "sc_sf", data::sc_sf::by_code, t.items, {"sf_scode", "sf_sku", "sf_desc"});
    const frame::PlacedTexts st = frame::has_table(b.data, "sc_st")
                                      ? frame::doc_texts_by_place(b, "sc_st", data::sc_st::by_code, t.items, {"st_scode", "st_extra"})
                                      : frame::PlacedTexts{};
    for (size_t at = 0; at < t.items.size(); ++at) {
        if (!sf.found[at]) continue;
        t.found[at] = 1;
        // The extra text is optional. When the table sc_st is absent, st.found is empty, which is
        // why its size is tested before its entry.
        t.texts[at] = {text::rtrim(sf.text(at, 0)), text::rtrim(sf.text(at, 1)),
                       at < st.found.size() && st.found[at] ? text::rtrim(st.text(at, 0)) : std::string()};
    }
    return t;
}

// Each line's stock item's texts.
void add_item_texts(const Book& b, SentDocument& doc) {
    std::vector<std::string> line_items;
    line_items.reserve(doc.lines.size());
    // The field's place is worked out once from the first line's definition and used for the other
    // lines, which come from the same table. A document without lines has no definition to take,
    // hence the null.
    const frame::DocField item_of(doc.lines.empty() ? nullptr : doc.lines.front().td.def, pl_td::td_scode);
    for (const SentLine& l : doc.lines) line_items.push_back(line_item(text_of(item_of.get(l.td))));
    // line_items has one entry for each document line, blank ones included, so the same n finds
    // the line and its item code in the loop below. A line without a stock record keeps its three
    // texts empty.
    const ItemTexts items = read_item_texts(b, line_items);
    for (size_t n = 0; n < doc.lines.size(); ++n)
        if (const std::array<std::string, 3>* t = items.of(line_items[n])) {
            doc.lines[n].sku = (*t)[0];
            doc.lines[n].desc = (*t)[1];
            doc.lines[n].extra = (*t)[2];
        }
}

// The tax analysis of a document's code, in tax code order.
std::vector<DocRecord> read_taxes(const Book& b, const std::string& code) {
    std::vector<DocRecord> taxes;
    frame::TableVisit tx(b, "pl_tx");
    tx->set_order(pl_tx::by_tran_code);
    tx->scan(code, [&](db::Cursor& c) {
        taxes.push_back(frame::doc_record(c));
        return true;
    });
    return taxes;
}

}  // namespace

Result<SentDocument> load_pl_document(const Book& b, std::string_view tcode) {
    return load_pl_document(b, tcode, SentRead::whole);
}

Result<SentDocument> load_pl_document(const Book& b, std::string_view tcode, SentRead read) {
    // The document, its supplier, lines, their items and tax analysis read at one moment.
    db::SharedRead one_read(b.data.database_of("pl_th"));
    Result<SentDocument> header = load_header(b, tcode);
    if (!header) return header;
    SentDocument doc = std::move(*header);
    // The header read stops here, so its document has neither lines nor tax analysis. The other
    // ways of reading go on to load both.
    if (read == SentRead::header) return doc;
    const std::string code = doc.th.text(pl_th::th_tcode);
    {
        frame::TableVisit td(b, "pl_td");
        td->set_order(pl_td::by_tran_line);
        // Anything short of a whole read takes only the fields of sent_line_fields and leaves the
        // stock texts empty. A whole read takes complete line records, and add_item_texts then
        // fills in the texts from stock.
        if (read != SentRead::whole) {
            frame::doc_records_fields(*td, code, sent_line_fields(), [&](DocRecord&& r) {
                doc.lines.push_back({std::move(r), {}, {}, {}});
            });
        } else {
            td->scan(code, [&](db::Cursor& c) {
                doc.lines.push_back({frame::doc_record(c), {}, {}, {}});
                return true;
            });
        }
    }
    if (read == SentRead::whole) add_item_texts(b, doc);
    doc.taxes = read_taxes(b, code);
    return doc;
}

namespace {

// The one-off address: its first line the name, the rest the address; none when empty.
std::optional<std::vector<std::string>> one_off_address(const DocRecord& th) {
    const std::string alt = th.text(pl_th::th_altaddr);
    if (text::trim(alt).empty()) return std::nullopt;
    // The width of 1000 is far beyond an address line, so the text is in effect divided only where
    // it has line breaks of its own.
    return frame::wrap_lines(alt, 1000);
}

// The supplier's address lines as the text pages print them: lines 1 to 5, the post code
// and, for another country than the company's, the country's name, closed up.
std::vector<std::string> full_address(const Book& b, const DocRecord& ac) {
    std::vector<std::string> out;
    for (const char* f : {"ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode"})
        if (!ac.trimmed(f).empty()) out.push_back(ac.trimmed(f));
    const std::string country = text::trim(text::left(ac.text("ac_country"), 3));
    if (!country.empty() && country != text::trim(text::left(b.company().app_iso3166_3, 3))) {
        // code_name gives the code back when it has no name, so the comparison keeps a bare code
        // off the page. With a company in GBR, a supplier in FRA gets the country's name if the
        // code table has one and no country line if it does not; a supplier in GBR gets none.
        const std::string name = code_name(b, "U", country);
        if (name != country) out.push_back(name);
    }
    return out;
}

// Name and seven address lines of a text page.
std::pair<std::string, std::array<std::string, 7>> text_name_address(const Book& b, const SentDocument& doc) {
    std::array<std::string, 7> lines;
    if (std::optional<std::vector<std::string>> alt = one_off_address(doc.th)) {
        for (size_t i = 0; i < 7 && i + 1 < alt->size(); ++i) lines[i] = (*alt)[i + 1];
        return {alt->empty() ? std::string() : (*alt)[0], lines};
    }
    const std::vector<std::string> a = full_address(b, doc.ac);
    // full_address gives at most five address lines, a post code and a country, which is just the
    // seven places there are.
    for (size_t i = 0; i < 7 && i < a.size(); ++i) lines[i] = a[i];
    return {doc.ac.text("ac_name"), lines};
}

// Appends cells to a page it holds by reference, so the page must outlive the writer.
// document_heading and document_totals take it so that both kinds of page can share them.
struct PageWriter {
    frame::TextPage& page;
    void operator()(char kind, int row, int col, std::string text, bool right = false) {
        page.cells.push_back({kind, row, col, std::move(text), right});
    }
};

// The heading block shared by the debit note and the invoice: the document's name, the
// company right-aligned ending at `company_end`, the name and address, the reference
// block and the column captions at the given columns.
void document_heading(const Book& b, const SentDocument& doc, PageWriter& put, const std::string& kind_name,
                      const char* to, const char* ref_caption, int company_end, int each_col, int amount_col) {
    const std::string company = b.company().app_company;
    put('H', 0, 5, kind_name);
    // The name ends at `company_end`: with 85 a name of 25 characters starts at column 60.
    put('H', 0, company_end - static_cast<int>(text::length(company)), company);
    put('H', 2, 5, to);
    const auto [name, addr] = text_name_address(b, doc);
    put('H', 3, 5, text::trim(text::left(name, 40)));
    // The address takes rows 4 to 10 whether or not they are filled, which keeps the captions on
    // row 11 and the first line on row 12 in both kinds of page.
    for (int i = 0; i < 7; ++i) put('H', 4 + i, 5, addr[static_cast<size_t>(i)]);
    const DocRecord& t = doc.th;
    const std::pair<const char*, std::string> block[] = {
        {ref_caption, t.trimmed(pl_th::th_ref)},
        {"Tax date:", date2(b, t.date(pl_th::th_tdate))},
        {"Our P/O ref:", t.text(pl_th::th_po_ref)},
        {"Account code:", doc.ac.text("ac_accno")},
        {"Payment due:", date2(b, t.date(pl_th::th_pdate))},
    };
    // The five reference entries take rows 3 to 7 at column 50. Row 8 there stays free, and
    // debit_text_page uses it for the copy line.
    for (int i = 0; i < 5; ++i) {
        put('H', 3 + i, 50, block[i].first);
        put('H', 3 + i, 65, block[i].second);
    }
    // The figure captions are padded to the width of the pictures below them: 14 characters for
    // the quantity and the amount, 15 for the price with its four decimals.
    put('H', 11, 0, "      Quantity", true);
    put('H', 11, 16, "Stock code/Description");
    put('H', 11, each_col, "           Each", true);
    put('H', 11, amount_col, "        Amount", true);
}

// The totals below the lines: sub total and tax when tax is recorded on purchases, the
// total with the document's currency when it is not the base one. Answers the next row.
int document_totals(const Book& b, const SentDocument& doc, PageWriter& put, int row, int caption_col, int curr_col,
                    int amount_col) {
    const frame::CompanyContext& co = b.company();
    const DocRecord& t = doc.th;
    // The recorded value includes the tax, so the sub total is what is left after taking it off:
    // 120.00 with tax of 20.00 prints 100.00, 20.00 and 120.00. When tax is not recorded on
    // purchases, only the total row is printed.
    const Decimal value = t.number(pl_th::th_cvalue), tax = t.number(pl_th::th_ctax);
    if (co.app_istax_pl) {
        put('T', row, caption_col, "Sub total:");
        put('T', row++, amount_col, fmt_untrimmed(b, value - tax, money_short));
        put('T', row, caption_col, co.app_tax + ":");
        put('T', row++, amount_col, fmt_untrimmed(b, tax, money_short));
    }
    put('T', row, caption_col, "Total:");
    if (t.trimmed(pl_th::th_curr) != text::trim(co.app_currency)) put('T', row, curr_col, t.trimmed(pl_th::th_curr));
    // The row is advanced only with the amount, after the caption and currency have gone on the
    // same row. The value returned is the first free row, from which the caller goes on.
    put('T', row++, amount_col, fmt_untrimmed(b, value, money_short));
    return row;
}

}  // namespace

// Builds the named values for a designed debit note: the header, one row for each line and a
// separate row for each tax record. The item texts come from the document, so it should be loaded
// whole if the layout shows them.
frame::layout::RecordSource debit_record_source(const Book& b, const SentDocument& doc, const PlDocSettings& set) {
    frame::layout::RecordSource src;
    frame::put_record_fields(b, doc.ac, src.header);
    if (std::optional<std::vector<std::string>> alt = one_off_address(doc.th)) {
        const char* fields[] = {"ac_name", "ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode"};
        // A one-off address replaces the name and the whole address, not just the lines it has.
        // One of three lines fills ac_name, ac_addr1 and ac_addr2 and empties the other four, so
        // no part of the supplier's own address is mixed in.
        for (size_t i = 0; i < 7; ++i) src.header[fields[i]] = i < alt->size() ? text::trim((*alt)[i]) : std::string();
    }
    for (const char* f : {"ac_iban", "ac_baccnt", "ac_bsort"}) src.header.erase(f);  // not on a debit note
    frame::put_record_fields(b, doc.th, src.header);
    sales::put_company_fields(b, src.header);
    src.header["m_tcode"] = doc.th.text(pl_th::th_tcode);
    src.header["st_mem"] = set.debit_message;
    for (const SentLine& l : doc.lines) {
        frame::layout::Record row;
        frame::put_record_fields(b, l.td, row);
        row["sf_sku"] = l.sku;
        row["sf_desc"] = l.desc;
        row["st_extra"] = l.extra;
        src.rows.push_back(std::move(row));
    }
    for (const DocRecord& t : doc.taxes) {
        frame::layout::Record row;
        frame::put_record_fields(b, t, row);
        src.tax_rows.push_back(std::move(row));
    }
    return src;
}

std::string debit_email_subject(const SentDocument& doc) { return "Debit Note " + doc.th.trimmed(pl_th::th_ref); }
std::string debit_html_subject(const SentDocument& doc) { return "Debit Note for account " + doc.ac.text("ac_accno"); }
std::string debit_pdf_stem(const SentDocument& doc) { return "DebitNote" + doc.th.trimmed(pl_th::th_ref); }

namespace {

sales::TaxColumns debit_tax_lists(const Book& b, const std::vector<DocRecord>& taxes) {
    sales::TaxColumns c;
    // Each column of the analysis is one text with a line break after every tax record. The
    // columns line up only because each record adds one entry to each of them, even when a rate is
    // zero; skipping one would shift the rows below it.
    for (const DocRecord& t : taxes) {
        c.code += frame::html_escape(t.text(pl_tx::tx_taxcode)) + "<br>";
        c.desc += frame::html_escape(t.trimmed("tx_desc")) + "<br>";
        c.goods += fmt(b, t.number("tx_cgoods"), money) + "<br>";
        for (size_t l = 0; l < 4; ++l) {
            // The fields are numbered from 1 and the columns from 0, so l = 0 reads tx_rate1 and
            // tx_ctax1.
            const std::string n = std::to_string(l + 1);
            c.rate[l] += fmt(b, t.number("tx_rate" + n), "999.9999") + "%<br>";
            c.tax[l] += fmt(b, t.number("tx_ctax" + n), money) + "<br>";
        }
    }
    return c;
}

}  // namespace

std::string debit_tax_table(const Book& b, const std::vector<DocRecord>& taxes) {
    return sales::tax_table(b.company(), debit_tax_lists(b, taxes), b.company().app_notax_pl);
}

// Sets the single tokens from the header and the tax records, then writes a row for each line as
// it is scanned. When the template shows item texts the lines are scanned twice: first for their
// item codes, so stock is read in one go, then for the rows.
Result<std::string> debit_html(const Book& b, std::string_view tcode, const std::string& tmpl) {
    using R = Result<std::string>;
    // The note, its supplier, tax analysis, lines and their items read at one moment.
    db::SharedRead one_read(b.data.database_of("pl_th"));
    const Result<SentDocument> header = load_header(b, tcode);
    if (!header) return R::refused(header.reason());
    const SentDocument& doc = *header;
    const std::vector<DocRecord> taxes = read_taxes(b, doc.th.text(pl_th::th_tcode));
    HtmlDocument h;
    const sales::CompanyDetails co = sales::read_company_details(b);
    h.app_html_header_fields({co.name, co.addr, co.tel, co.fax, co.email, co.web, co.tax_no, co.reg_no});
    const DocRecord& t = doc.th;
    std::string name, address;
    if (std::optional<std::vector<std::string>> alt = one_off_address(t)) {
        name = alt->empty() ? std::string() : text::trim((*alt)[0]);
        // The address is passed on as finished HTML, so each line is escaped here before its break
        // is added. Entry 0 is left out because it is the name.
        for (size_t i = 1; i < alt->size(); ++i) address += frame::html_escape(text::trim((*alt)[i])) + "<br>";
    } else {
        name = doc.ac.trimmed("ac_name");
        address = sales::lines_html({doc.ac.text("ac_addr1"), doc.ac.text("ac_addr2"), doc.ac.text("ac_addr3"),
                                     doc.ac.text("ac_addr4"), doc.ac.text("ac_addr5"), doc.ac.text("ac_pcode")});
    }
    // No factor and no payment block on a debit note. The name and address passed are the one-off
    // ones when the document has them, so the address token shows the same recipient as the text
    // page.
    supplier_tokens(b, h, doc.ac, nullptr, false, &name, &address);
    auto date = [&](std::string_view f) { return date4(b, t.date(f)); };
    const Decimal value = t.number(pl_th::th_cvalue), tax = t.number(pl_th::th_ctax);
    h.app_html_add_field("&TranHdrReference&", t.trimmed(pl_th::th_tcode));
    h.app_html_add_field("&TranHdrTaxDate&", date(pl_th::th_tdate));
    h.app_html_add_field("&TranHdrDelDate&", date(pl_th::th_ddate));
    h.app_html_add_field("&TranHdrNumber&", t.trimmed(pl_th::th_ref));
    h.app_html_add_field("&TranHdrDescription&", t.trimmed(pl_th::th_desc));
    h.app_html_add_field("&TranHdrPORef&", t.trimmed(pl_th::th_po_ref));
    h.app_html_add_field("&TranHdrSubTotal&", fmt(b, value - tax, money));
    h.app_html_add_field("&TranHdrTotalTax&", fmt(b, tax, money));
    h.app_html_add_field("&TranHdrTotalValue&", fmt(b, value, money));
    h.app_html_add_field("&TranHdrCurrency&", code_name(b, "C", t.trimmed(pl_th::th_curr)));
    h.app_html_add_field("&TranHdrCurrCode&", t.trimmed(pl_th::th_curr));
    h.app_html_add_field("&TranHdrPaymentDue&", date(pl_th::th_pdate));
    h.app_html_add_field("&TranHdrDepartment&", code_name(b, "D", t.trimmed(pl_th::th_dept)));
    h.app_html_add_field("&TranHdrEarlyDisc&", fmt(b, t.number(pl_th::th_eper), "99.99"));
    h.app_html_add_field("&TranHdrEarlyAmnt&", fmt(b, t.number(pl_th::th_eval), money));
    h.app_html_add_field("&TranHdrEarlyDate&", date(pl_th::th_edate));
    h.app_html_add_field("&TranHdrCISAmount&", fmt(b, t.number("th_cisamt"), money_short));
    h.app_html_add_field("&TranHdrCISDeduction&", fmt(b, t.number("th_cisded"), money_short));
    h.app_html_add_field("&TranHdrCISRate&", fmt(b, t.number("th_cisrte"), "99.99") + "%");
    // The same lists feed the ready-made table and the single column tokens, so a template can use
    // either and get the same figures.
    const sales::TaxColumns lists = debit_tax_lists(b, taxes);
    h.app_html_add_html("&TranHdrTaxAnalysis&", sales::tax_table(b.company(), lists, b.company().app_notax_pl));
    h.app_html_add_html("&TranHdrTaxCode&", lists.code);
    for (size_t l = 0; l < 4; ++l) h.app_html_add_html("&TranHdrTaxRate" + std::to_string(l + 1) + "&", lists.rate[l]);
    h.app_html_add_html("&TranHdrTaxDesc&", lists.desc);
    h.app_html_add_html("&TranHdrTaxGoods&", lists.goods);
    for (size_t l = 0; l < 4; ++l) h.app_html_add_html("&TranHdrTaxAmount" + std::to_string(l + 1) + "&", lists.tax[l]);

    const std::pair<const char*, const char*> columns[] = {
        {"&TranDetQuantity&", "@z 999,999,999.99"}, {"&TranDetDescription&", ""}, {"&TranDetStockCode&", ""},
        {"&TranDetStockDesc&", ""},    {"&TranDetStockExtra&", ""},   {"&TranDetPurchAnalysis&", ""},
        {"&TranDetPriceEach&", money}, {"&TranDetPriceTotal&", money}, {"&TranDetTaxCode&", ""}};
    int n = 0;
    // The columns are numbered from 1 in the order above, and the row code below uses these
    // numbers directly: 1 is the quantity, 3 to 5 are the item texts, 9 is the tax code.
    // Reordering the list means renumbering there.
    for (const auto& [token, picture] : columns) h.app_html_set_field(++n, token, picture);
    h.app_html_det_top = n;
    frame::HtmlRowWriter w(h, tmpl);
    frame::TableVisit td(b, "pl_td");
    td->set_order(pl_td::by_tran_line);
    const std::string code = t.text(pl_th::th_tcode);
    // A template showing the items' texts has them read first, from the lines' item codes alone.
    const bool item_texts = w.shows(3) || w.shows(4) || w.shows(5);
    std::string text;  // a field at its width
    ItemTexts items;
    if (item_texts) {
        std::vector<std::string> line_items;
        td->scan_range_stored(code, code, {pl_td::td_scode}, {}, [&](const db::Cursor::StoredRow& d) {
            // Built with line_item, as in the row scan below, so both passes use the same form of
            // the code.
            line_items.push_back(line_item(d.text(0)));
            return true;
        });
        items = read_item_texts(b, line_items);
    }
    // Each line written as it is read, from the stored fields of the columns shown.
    enum { scode, qty, desc, sanal, each, total, taxcode };
    // In the order of the enum above, whose names are the positions by which the scan reads the
    // values.
    const std::vector<std::string_view> fields = {pl_td::td_scode, pl_td::td_qty,    pl_td::td_desc,   pl_td::td_sanal,
                                                  pl_td::td_ceach, pl_td::td_cvalue, pl_td::td_taxcode};
    td->scan_range_stored(code, code, fields, {}, [&](const db::Cursor::StoredRow& d) {
        const Decimal q = d.number(qty);
        // A line with a zero quantity is treated as text: its description and item texts are
        // shown, while its analysis, price, total and tax code cells are left empty.
        const bool text_line = q.is_zero();
        const auto figure = [&](int column, size_t field) {
            if (w.shows(column))
                w.cell(column) = text_line ? std::string() : fmt(b, d.number(field), h.app_html_det_format[column]);
        };
        if (w.shows(1)) w.cell(1) = fmt(b, q, h.app_html_det_format[1]);
        if (w.shows(2)) w.cell(2) = text::trim(d.text(desc));
        if (item_texts) {
            const std::array<std::string, 3>* item = items.of(line_item(d.text(scode)));
            // Columns 3, 4 and 5 take entries 0, 1 and 2 of the item's texts: sku, description and
            // extra text. They are set to empty for a line without a stock record.
            for (int c = 3; c <= 5; ++c) w.cell(c) = item ? (*item)[static_cast<size_t>(c - 3)] : std::string();
        }
        if (w.shows(6)) {
            d.text_into(sanal, text);
            w.cell(6) = text_line ? std::string() : text;
        }
        figure(7, each);
        figure(8, total);
        if (w.shows(9)) w.cell(9) = text_line ? std::string() : text::trim(d.text(taxcode));
        w.write_row();
        return true;
    });
    return w.finish();
}

Result<frame::TextPage> debit_text_page(const Book& b, std::string_view tcode, const PlDocSettings& set) {
    using R = Result<frame::TextPage>;
    // The note, its supplier and lines read at one moment.
    db::SharedRead one_read(b.data.database_of("pl_th"));
    const Result<SentDocument> header = load_header(b, tcode);
    if (!header) return R::refused(header.reason());
    const SentDocument& doc = *header;
    frame::TextPage page;
    PageWriter put{page};
    const DocRecord& t = doc.th;
    page.title = "Debit Note " + t.trimmed(pl_th::th_ref);
    std::vector<std::string> message = frame::wrap_lines(set.debit_message, 1000);
    // Eight lines of message are printed beside the company's details: five next to the address
    // and three next to the contact entries. A shorter message is filled up with empty lines so
    // that the indexes below stay within it, and lines after the eighth are not shown.
    message.resize(std::max<size_t>(message.size(), 8));
    document_heading(b, doc, put, "DEBIT NOTE", "To:", "Debit note:", 85, 61, 76);
    // The stamp comes from pl_note_first_output. Before it is set the row stays empty at this
    // column.
    if (!t.date(pl_th::th_idate).blank()) put('H', 8, 50, debit_copy_line);
    // Each line laid out as it is read, from the fields the page shows as stored.
    int row = 12;
    {
        frame::TableVisit td(b, "pl_td");
        td->set_order(pl_td::by_tran_line);
        const std::string code = t.text(pl_th::th_tcode);
        enum { qty, desc, each, total };
        const std::vector<std::string_view> fields = {pl_td::td_qty, pl_td::td_desc, pl_td::td_ceach, pl_td::td_cvalue};
        std::string line;  // the description at its width
        td->scan_range_stored(code, code, fields, {}, [&](const db::Cursor::StoredRow& d) {
            d.text_into(desc, line);
            put('D', row, 0, fmt_untrimmed(b, d.number(qty), "999,999,999.99"));
            // The description starts at column 16 and the price at 61, which leaves it 45
            // characters.
            put('D', row, 16, text::left(line, 45));
            put('D', row, 61, fmt_untrimmed(b, d.number(each), "99,999,999.9999"));
            put('D', row, 76, fmt_untrimmed(b, d.number(total), money_short));
            ++row;
            return true;
        });
    }
    // The row after the last line is left blank, so the totals start at row 13 when there are no
    // lines.
    row = document_totals(b, doc, put, row + 1, 61, 68, 76);
    const frame::CompanyContext& co = b.company();
    const sales::CompanyDetails cd = sales::read_company_details(b);
    put('T', row++, 5, "Debit note raised by:");
    put('T', row, 5, co.app_company);
    // The supplier's registration number shares the row with the company's name, which is why the
    // row is advanced only after this test and not with the name.
    if (co.app_istax_pl && !doc.ac.trimmed("ac_taxref").empty())
        put('T', row, 45, "Your " + co.app_tax_short + " registration number " + doc.ac.trimmed("ac_taxref"));
    ++row;
    put('T', row++, 5, cd.addr[0]);
    for (size_t i = 1; i < 6; ++i) {
        put('T', row, 5, cd.addr[i]);
        put('T', row++, 40, message[i - 1]);
    }
    const std::pair<const char*, std::string> contact[] = {{"Tel:", cd.tel}, {"Fax:", cd.fax}, {"Email:", cd.email}};
    for (size_t i = 0; i < 3; ++i) {
        put('T', row, 5, contact[i].first);
        put('T', row, 15, contact[i].second);
        put('T', row++, 40, message[5 + i]);
    }
    put('T', row, 5, "Web:");
    put('T', row++, 15, cd.web);
    if (co.app_istax_pl && !text::trim(cd.tax_no).empty()) {
        put('T', row, 5, co.app_tax_short + " reg:");
        put('T', row++, 15, cd.tax_no);
    }
    page.email = doc.ac.trimmed("ac_email");
    page.info = "P" + doc.ac.text("ac_acode");
    return page;
}

std::string squeezed_description(std::string_view desc) {
    // Trailing blanks are removed first, or a field padded to its width would have its last pair
    // of blanks at the end and the search below would find that one.
    const std::string d = text::rtrim(desc);
    const size_t last = d.rfind("  ");
    // Positions count from 1: a pair of blanks starting before position 20.
    if (last != std::string::npos && last + 1 < 20) {
        // Keeps the text up to and including the first blank, then goes on after the last pair:
        // "AB", three blanks and "CD" become "AB CD". The cut to 46 characters fits the invoice
        // page, where the description runs from column 16 to the price at 62.
        const size_t first = d.find("  ");
        return text::left(d.substr(0, first + 1) + d.substr(last + 2), 46);
    }
    return text::left(d, 46);
}

// Works from a loaded document and reads no purchase tables itself. Its line fields are among
// those of sent_line_fields, so a document loaded without item texts is enough, but one loaded as
// a header would print no lines.
frame::TextPage invoice_text_page(const Book& b, const SentDocument& doc) {
    frame::TextPage page;
    PageWriter put{page};
    const DocRecord& t = doc.th;
    // Type 1 is an invoice, and any other type is titled and captioned as a credit note.
    const bool invoice = t.integer(pl_th::th_type) == 1;
    page.title = (invoice ? "Invoice " : "Credit Note ") + t.trimmed(pl_th::th_ref);
    document_heading(b, doc, put, invoice ? "INVOICE" : "CREDIT NOTE", "From:", invoice ? "Invoice:" : "Credit note:",
                     91, 62, 77);
    int row = 12;
    for (const SentLine& l : doc.lines) {
        const DocRecord& d = l.td;
        put('D', row, 0, fmt_untrimmed(b, d.number("td_qty"), "@z 999,999,999.99"));
        put('D', row, 16, squeezed_description(d.text("td_desc")));
        put('D', row, 62, fmt_untrimmed(b, d.number("td_ceach"), "@z 99,999,999.9999"));
        put('D', row, 77, fmt_untrimmed(b, d.number("td_cvalue"), "@z 999,999,999.99"));
        ++row;
    }
    // The column positions repeat those given to document_heading, so the totals stand under the
    // price and amount captions. The returned row is where the registration number goes.
    row = document_totals(b, doc, put, row + 1, 62, 69, 77);
    const frame::CompanyContext& co = b.company();
    if (co.app_istax_pl && !doc.ac.trimmed("ac_taxref").empty())
        put('T', row, 5, "Supplier " + co.app_tax_short + " registration number " + doc.ac.trimmed("ac_taxref"));
    page.email = doc.ac.trimmed("ac_email");
    page.info = "P" + doc.ac.text("ac_acode");
    return page;
}

}  // namespace acc::purchase
