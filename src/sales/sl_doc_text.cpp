// Sales documents as plain text pages: rows and columns of the invoice (and its kin),
// the delivery note, the receipt and the refund advice, handed to the text report engine
// by the windows side.
#include <algorithm>

#include "data/tables_ac_fm.h"
#include "data/tables_em.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_output.h"
#include "sales/sl_statement.h"

namespace acc::sales {

namespace sl_th = data::sl_th;


namespace {

// The picture decides the layout of the number; the book supplies its own number formats, so a
// page is laid out by the company whose book is passed.
std::string fmt(const Book& b, const Decimal& v, const std::string& picture) {
    return frame::report_format(b.formats, Value(v), picture);
}
std::string date2(const Book& b, const Date& d) { return two_digit_year_date(b, d); }

// The country's name of a code, for an account abroad.
std::string country_name(const Book& b, std::string_view code) {
    // An empty code gives an empty name without touching the table. Otherwise the result is the
    // table's description or, failing that, the trimmed code itself.
    const std::string c = text::trim(code);
    if (c.empty()) return {};
    try {
        // The lookup sits inside the try because the name is only an improvement on the code: a
        // database error here is swallowed, and the document still prints.
        frame::TableVisit cd(b, "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        // The index key is the letter U followed by the code padded to eight characters, so FRA is
        // sought as UFRA and five spaces. Without the padding the exact seek would not match the
        // full key.
        if (cd->seek_exact("U" + text::pad_right(c, 8))) return cd->trimmed("cd_desc");
    } catch (const db::DbError&) {
    }
    // Reached when no row matches or the database refuses, so the address shows the bare code
    // instead of losing its country.
    return c;
}

// Address lines 1 to 5, post code and, abroad, the country's name; empty lines closed up.
std::vector<std::string> full_address(const Book& b, const DocRecord& r, const std::string& prefix) {
    // The prefix picks the record's field family: "ac" reads ac_addr1 and so on, "da" reads
    // da_addr1. As blanks are dropped, an entry's position does not tell which field it came from.
    // The result holds seven entries at most: five lines, post code and country.
    std::vector<std::string> out;
    for (const char* f : {"_addr1", "_addr2", "_addr3", "_addr4", "_addr5", "_pcode"})
        if (!r.trimmed(prefix + f).empty()) out.push_back(r.trimmed(prefix + f));
    const std::string country = r.trimmed(prefix + "_country");
    // The comparison with the company's own country ignores case and outer spaces. A home address,
    // or one with no country, gets no country line.
    if (!country.empty() && text::upper(country) != text::upper(text::trim(b.company().app_iso3166_3)))
        out.push_back(country_name(b, country));
    return out;
}

// Collects the cells of a page while the functions below choose rows and columns. Cells are
// appended in call order and nothing is replaced, so two calls for the same place leave two cells.
struct Page {
    TextPage p;
    void at(char kind, int row, int col, std::string text, bool right = false, std::string sheet = {}) {
        p.cells.push_back({kind, row, col, std::move(text), right, std::move(sheet)});
    }
    // A value that has a spreadsheet column.
    void sheet_at(char kind, int row, int col, std::string text, std::string sheet) {
        at(kind, row, col, std::move(text), false, std::move(sheet));
    }
};

// "To:" name and address lines 1 to 7 from the alternative address or the account.
std::pair<std::string, std::vector<std::string>> addressee(const Book& b, const SalesDocument& doc,
                                                           const DocRecord* delivery) {
    // An alternative address typed on the document wins over both the delivery record and the
    // account. Its first line becomes the name and the next seven the address; with nine lines
    // typed, the ninth is dropped.
    const std::string alt = doc.th.text(sl_th::th_altaddr);
    if (!text::trim(alt).empty()) {
        std::vector<std::string> l = wrap_lines(alt, 1000);
        std::vector<std::string> lines;
        for (size_t i = 1; i < l.size() && i <= 7; ++i) lines.push_back(text::trim(l[i]));
        // The wrapped list is tested for being empty before its first entry is read, which gives
        // an empty name rather than reading outside the list.
        return {l.empty() ? std::string() : text::trim(l[0]), lines};
    }
    // A null delivery pointer means that no delivery record applies, and the account's own name
    // and address are used. The invoice passes null for this reason.
    if (delivery) return {delivery->trimmed("da_name"), full_address(b, *delivery, "da")};
    return {doc.ac.trimmed("ac_name"), full_address(b, doc.ac, "ac")};
}

// Fills rows 2 to 10: the addressee from column 5, and labels at column 45 with their values at
// column 57. Callers put their column headings on row 12, so this block must not grow beyond row
// 11.
void address_block(const Book& b, Page& pg, const SalesDocument& doc, const std::string& name,
                   const std::vector<std::string>& lines) {
    const DocRecord& t = doc.th;
    const frame::CompanyContext& co = b.company();
    pg.at('H', 2, 5, "To:");
    // Forty characters from column 5 end just before column 45, where the "Date:" label of the
    // same row begins.
    pg.at('H', 3, 5, text::left(name, 40));
    pg.at('H', 3, 45, "Date:");
    pg.at('H', 3, 57, date2(b, t.date(sl_th::th_tdate)));
    // Seven lines from row 4 end on row 10. The limit keeps a longer list out of the column
    // headings.
    for (size_t i = 0; i < lines.size() && i < 7; ++i) pg.at('H', 4 + static_cast<int>(i), 5, lines[i]);
    pg.at('H', 4, 45, "Your P/O:");
    pg.at('H', 4, 57, t.trimmed(sl_th::th_po_ref));
    pg.at('H', 5, 45, "A/c Code:");
    pg.at('H', 5, 57, doc.ac.trimmed("ac_accno"));
    pg.at('H', 6, 45, "Payment Due:");
    pg.at('H', 6, 57, date2(b, t.date(sl_th::th_pdate)));
    if (co.app_istax && !doc.ac.trimmed("ac_taxref").empty())
        pg.at('T', 7, 45, "Your " + co.app_tax_short + " reg: " + doc.ac.trimmed("ac_taxref"));
}

// Ends the company name at column 85: a name of 20 characters starts at column 65. The length is
// counted in characters, not UTF-8 bytes, so accented letters do not shift it, and a name longer
// than 85 starts at column 0.
void heading(const Book& b, Page& pg, const std::string& text) {
    const std::string company = text::upper(b.company().app_company);
    pg.at('H', 0, 5, text);
    pg.at('H', 0, std::max(0, 85 - static_cast<int>(text::to_u32(company).size())), company);
}

}  // namespace

// Builds the page from top to bottom with one row counter, so each optional note pushes down what
// follows it. A document of a kind without a title here gives no page.
std::optional<TextPage> invoice_text_page(const Book& b, const SalesDocument& doc, const OutputSettings& set) {
    const DocRecord& t = doc.th;
    const frame::CompanyContext& co = b.company();
    const std::string hist = t.trimmed(sl_th::th_hist);
    const int type = static_cast<int>(t.integer(sl_th::th_type));
    const std::string ref = t.trimmed(sl_th::th_ref);
    std::string title, head;
    // The status is tested before the plain type because a proforma posted straight away is stored
    // as type 1 with status P. Testing the type first would title it as an invoice. A saved,
    // unposted one has status W and is told apart by its type, 11 to 13.
    if (hist == "P" || (hist == "W" && type == 11)) title = "Sales Proforma ", head = "SALES PROFORMA ";
    else if (hist == "A" || (hist == "W" && type == 12)) title = "Sales Advice Note ", head = "SALES ADVICE NOTE ";
    else if (hist == "E" || (hist == "W" && type == 13)) title = "Estimate ", head = "ESTIMATE ";
    else if (type == 1) title = "Sales Invoice ", head = "SALES INVOICE ";
    else if (type == 2) title = "Sales Debit Note ", head = "SALES DEBIT NOTE ";
    else if (type == 3) title = "Sales Credit Note ", head = "SALES CREDIT NOTE ";
    else return std::nullopt;

    Page pg;
    pg.p.title = title + ref;
    std::vector<std::string> message = wrap_lines(set.company_message, 1000);
    // The resize also fills up a short message with empty lines, which lets the code below read
    // message[0] to message[7] without checking the length.
    message.resize(10);  // the first ten lines are read; eight print
    heading(b, pg, head + ref);
    const auto [name, lines] = addressee(b, doc, nullptr);
    address_block(b, pg, doc, name, lines);
    // The headings of the number columns are padded to the width of the pictures beneath them:
    // this one has 14 characters, as has 999,999,999.99, so heading and figures share their right
    // edge.
    pg.at('H', 12, 0, "      Quantity", true);
    pg.at('H', 12, 16, "Stock code/Description");
    pg.at('H', 12, 61, "           Each", true);
    pg.at('H', 12, 76, "        Amount", true);
    int r = 13;
    for (const DocRecord& l : doc.lines) {
        pg.at('D', r, 0, fmt(b, l.number("td_qty"), "@z 999,999,999.99"));
        // Cut at 45 characters, as the price column starts at 61, which is 16 + 45.
        pg.at('D', r, 16, text::left(text::rtrim(l.text("td_desc")), 45));
        pg.at('D', r, 61, fmt(b, l.number("td_ceach"), "@z 99,999,999.9999"));
        pg.at('D', r, 76, fmt(b, l.number("td_cvalue"), "@z 999,999,999.99"));
        ++r;
    }
    // Needs both an amount and a configured text. With two document lines r arrives as 15: a
    // one-line text prints on row 16, row 17 stays blank and the amount prints on row 18.
    const Decimal rvta = t.number(sl_th::th_ukrvta);
    if (!rvta.is_zero() && !set.reverse_charge.empty()) {
        ++r;
        for (const std::string& l : wrap_lines(set.reverse_charge, 65)) pg.at('D', r++, 16, l);
        ++r;
        pg.at('D', r, 16, "Total amount subject to reverse charge: " + frame::money_text(b.formats, rvta));
    }
    const Decimal cis = t.number(sl_th::th_cisded);
    // Any setting beginning with Y or y turns the note on. From r = 15 the deduction prints on row
    // 17 and the balance on row 18, and r leaves as 19, the next free row.
    if (!cis.is_zero() && text::upper(text::left(set.print_cis, 1)) == "Y") {
        const std::string sign = currency_sign(b, t.text(sl_th::th_curr));
        r += 2;
        pg.at('D', r, 16, "A CIS deduction of " + sign + frame::money_text(b.formats, cis) + " applies.");
        pg.at('D', r + 1, 16, "The balance to pay is " + sign + frame::money_text(b.formats, (t.number(sl_th::th_value) - cis).round(2)));
        r += 2;
    }
    if (t.number(sl_th::th_eper) > Decimal(0) && !set.es_text.empty()) {
        ++r;
        for (const std::string& l : wrap_lines(early_settlement_text(b, t, set.es_text), 65)) pg.at('D', r++, 16, l);
    }
    ++r;
    const char* total = "999,999,999.99";
    if (co.app_istax) {
        pg.at('T', r, 61, "Sub total:");
        // The net is derived from the gross total less tax: 120.00 with 20.00 tax prints 100.00,
        // 20.00 and 120.00. A company without tax gets the total row alone.
        pg.at('T', r++, 76, fmt(b, t.number(sl_th::th_cvalue) - t.number(sl_th::th_ctax), total));
        pg.at('T', r, 61, co.app_tax + ":");
        pg.at('T', r++, 76, fmt(b, t.number(sl_th::th_ctax), total));
    }
    pg.at('T', r, 61, "Total:");
    pg.at('T', r++, 76, fmt(b, t.number(sl_th::th_cvalue), total));
    const CompanyDetails d = read_company_details(b);
    pg.at('T', r++, 5, "Please send payment to:");
    pg.at('T', r++, 5, co.app_company);
    pg.at('T', r++, 5, d.addr[0]);
    for (size_t i = 1; i < 6; ++i) {
        pg.at('T', r, 5, d.addr[i]);
        pg.at('T', r++, 40, message[i - 1]);
    }
    // The phone number does not advance the row; the message cell after it does. A missing number
    // therefore leaves the left side blank while the message at column 40 runs on without a gap.
    // Fax and email work the same way.
    if (!d.tel.empty()) {
        pg.at('T', r, 5, "Tel:");
        pg.at('T', r, 15, d.tel);
    }
    pg.at('T', r++, 40, message[5]);
    if (!d.fax.empty()) {
        // The company's second number is its fax: labelled as what it is.
        pg.at('T', r, 5, "Fax:");
        pg.at('T', r, 15, d.fax);
    }
    pg.at('T', r++, 40, message[6]);
    if (!d.email.empty()) {
        pg.at('T', r, 5, "Email:");
        pg.at('T', r, 15, d.email);
    }
    pg.at('T', r++, 40, message[7]);
    if (!d.web.empty()) {
        pg.at('T', r, 5, "Web:");
        // No message line stands beside the web address, so the row advances here, and only when
        // there is an address to print.
        pg.at('T', r++, 15, d.web);
    }
    if (co.app_istax && !d.tax_no.empty()) pg.at('T', r, 5, co.app_tax + " reg. number " + d.tax_no);
    pg.p.email = doc.ac.trimmed("ac_email");
    pg.p.info = "S" + doc.ac.text("ac_acode");
    return pg.p;
}

// Shares heading and address block with the invoice but prints quantities and descriptions without
// prices. It does not test the document's kind, so the caller decides which documents get a
// delivery note.
TextPage delivery_text_page(const Book& b, const SalesDocument& doc) {
    const DocRecord& t = doc.th;
    const frame::CompanyContext& co = b.company();
    const std::string ref = t.trimmed(sl_th::th_ref);
    Page pg;
    pg.p.title = "Delivery Note (" + ref + ")";
    heading(b, pg, "DELIVERY NOTE (" + ref + ")");
    std::optional<DocRecord> da;
    const std::string dcode = t.trimmed(sl_th::th_dcode);
    // The table is checked for first because a company's data may lack it. With no code, no table
    // or no matching row, da stays empty and the account's address is used.
    if (!dcode.empty() && frame::has_table(b.data, "sl_da")) {
        frame::TableVisit v(b, "sl_da");
        v->set_order(data::sl_da::by_code);
        if (v->seek_exact(text::pad_right(dcode, 8))) da = DocRecord{&v->def(), v->record()};
    }
    const auto [name, lines] = addressee(b, doc, da ? &*da : nullptr);
    address_block(b, pg, doc, name, lines);
    pg.at('H', 12, 0, "      Quantity", true);
    pg.at('H', 12, 16, "Stock code/Description");
    int r = 13;
    for (const DocRecord& l : doc.lines) {
        pg.at('D', r, 0, fmt(b, l.number("td_qty"), "@z 999,999,999.99"));
        // The description is not cut here, as no price columns follow it.
        pg.at('D', r++, 16, text::rtrim(l.text("td_desc")));
    }
    r += 3;
    const CompanyDetails d = read_company_details(b);
    pg.at('T', r++, 5, co.app_company);
    for (const std::string& a : d.addr) pg.at('T', r++, 5, a);
    // Unlike the invoice, these four labels print even when their value is empty, so the block has
    // a fixed height.
    const std::pair<const char*, std::string> rows[] = {{"Tel:", d.tel}, {"Fax:", d.fax}, {"Email:", d.email}, {"Web:", d.web}};
    for (const auto& [label, value] : rows) {
        pg.at('T', r, 5, label);
        pg.at('T', r++, 15, value);
    }
    if (co.app_istax && !d.tax_no.empty()) pg.at('T', r, 5, co.app_tax + " reg. number " + d.tax_no);
    pg.p.email = doc.ac.trimmed("ac_email");
    pg.p.info = "S" + doc.ac.text("ac_acode");
    return pg.p;
}

// Receipt and refund advice share one layout of fixed rows; the refund flag changes the titles and
// the sign of the amount.
TextPage receipt_text_page(const Book& b, const SalesDocument& doc, bool refund) {
    const DocRecord& t = doc.th;
    const frame::CompanyContext& co = b.company();
    Page pg;
    pg.p.title = std::string(refund ? "Refund Advice " : "Receipt for Payment ") + doc.ac.trimmed("ac_accno");
    pg.at('H', 0, 5, co.app_company);
    pg.at('H', 2, 5, refund ? "Refund Payment Advice" : "Receipt for Payment");
    pg.at('H', 4, 30, "Customer:    " + doc.ac.trimmed("ac_name"));
    pg.at('H', 5, 30, "Date Paid:   " + t.date(sl_th::th_tdate).dtoc(b.date_format()));
    // A receipt's value is negated and a refund's is kept: a payment stored as -150.00 prints as
    // 150.00.
    const Decimal value = refund ? t.number(sl_th::th_cvalue) : -t.number(sl_th::th_cvalue);
    std::string paid = "Amount Paid: " + text::trim(fmt(b, value, "999,999,999,999,999.99"));
    const std::string curr = t.trimmed(sl_th::th_curr);
    // The currency code is added only when it differs from the company's own; a blank code counts
    // as the company's currency.
    if (!curr.empty() && text::upper(curr) != text::upper(text::trim(co.app_currency))) paid += "  " + curr;
    pg.at('H', 6, 30, paid);
    pg.at('H', 7, 30, "Paid by:     " + t.trimmed(sl_th::th_ptype));
    pg.at('H', 8, 30, "Reference:   " + t.trimmed(sl_th::th_ref) + " " + t.trimmed(sl_th::th_desc) + " (" +
                          t.trimmed(sl_th::th_tcode) + ")");
    pg.at('H', 10, 60, "Thank You");
    pg.p.email = doc.ac.trimmed("ac_email");
    pg.p.info = "S" + doc.ac.text("ac_acode");
    return pg.p;
}

namespace {

// The credit terms of the text statement's heading.
std::string statement_terms(const DocRecord& ac) {
    // Kinds below 2 give no credit whatever the number says. With 30 in ac_terms, kind 2 reads "30
    // days" and kind 3 "30 days end of month"; a kind above 4 leaves the terms blank.
    const std::string n = std::to_string(ac.integer("ac_terms"));
    const int64_t kind = ac.integer("ac_termst");
    if (kind < 2) return "NO CREDIT";
    if (kind == 2) return n + " days";
    if (kind == 3) return n + " days end of month";
    if (kind == 4) return n + " mnths end of mnth";
    return {};
}

const char* statement_type_name(int type) {
    // Types count from 1 and the array from 0, hence type - 1 after the range check. The names are
    // padded to ten characters, which fits the column from 10 to the reference at 22.
    static const char* names[] = {"Invoice   ", "Debit     ", "Credit    ", "Payment   ", "Bounced   ",
                                  "Refund    ", "Adjustment", "Write Off ", "Contra    ", "Early Setl"};
    if (type >= 1 && type <= 10) return names[type - 1];
    return "Unknown?  ";
}

}  // namespace

// Prints the lines of a prepared statement and adds up the total due and the overdue part as it
// goes. The overdue block at the foot depends on both sums, so it can only follow the loop.
TextPage statement_text_page(const Book& b, const DocRecord& ac, const Statement& st, Date from, Date cutoff,
                             const std::string& message) {
    const frame::CompanyContext& co = b.company();
    const std::string money = "999,999,999.99";
    Page pg;
    const std::string accno = ac.trimmed("ac_accno");
    pg.p.title = "Customer Statement A/c: " + accno;
    const std::string curr = ac.trimmed("ac_curr");
    const bool foreign = !curr.empty() && text::upper(curr) != text::upper(text::trim(co.app_currency));
    pg.at('H', 0, 5, "STATEMENT");
    const std::string company = text::trim(co.app_company);
    pg.at('H', 0, std::max(0, 85 - static_cast<int>(company.size())), company);
    pg.at('H', 2, 5, text::left(ac.trimmed("ac_name"), 45));
    pg.at('H', 2, 50, "Statement date:");
    pg.at('H', 2, 68, date2(b, cutoff));
    pg.at('H', 3, 50, "Account Code:");
    pg.at('H', 3, 68, accno);
    pg.at('H', 4, 50, "Credit Limit:");
    pg.at('H', 4, 68, text::trim(fmt(b, ac.number("ac_credit"), money)));
    // The credit limit is labelled with the company's currency because, on a foreign account, the
    // notice below says that amounts are in the account's currency.
    if (foreign) pg.at('H', 4, 74, text::trim(co.app_currency));
    pg.at('H', 5, 50, "Credit Terms:");
    pg.at('H', 5, 68, statement_terms(ac));
    if (foreign) pg.sheet_at('H', 7, 50, "All amounts are in " + curr, "B");
    std::vector<std::string> address = full_address(b, ac, "ac");
    // Brings the list to exactly seven entries, so the loop can index all of them. They fill rows
    // 3 to 9, just above the column headings on row 10.
    address.resize(7);
    for (int i = 0; i < 7; ++i) pg.at('H', 3 + i, 5, address[static_cast<size_t>(i)]);
    const std::pair<int, const char*> heads[] = {
        {0, "Date"}, {10, "Transaction"}, {22, "Our Ref."}, {30, "Your Ref."}, {45, "Description"}};
    for (const auto& [col, t] : heads) pg.at('H', 10, col, t);
    pg.at('H', 10, 65, "         Value", true);
    pg.at('H', 10, 81, "   Outstanding", true);

    int row = 11;
    Decimal total, overdue;
    // The opening balance is dated the day before the period: from 1 April it reads as of 31
    // March. It also starts both sums, so the total covers what the listed lines leave out.
    if (st.kind == StatementKind::brought_forward && !st.brought_forward.is_zero()) {
        pg.at('D', row, 25, "As of: " + date2(b, from.add_days(-1)));
        pg.at('D', row, 45, "Brought forward:");
        pg.at('D', row, 81, fmt(b, st.brought_forward, money));
        total = st.brought_forward;
        overdue = st.brought_forward_overdue;
        ++row;
    }
    for (const StatementLine& l : st.lines) {
        pg.at('D', row, 0, date2(b, l.tdate));
        pg.at('D', row, 10, statement_type_name(l.type));
        pg.at('D', row, 22, l.th.trimmed(sl_th::th_ref));
        pg.at('D', row, 30, l.th.text(sl_th::th_po_ref));
        pg.at('D', row, 45, l.th.text(sl_th::th_desc));
        pg.at('D', row, 65, fmt(b, l.amounts.value, money));
        pg.at('D', row, 81, fmt(b, l.amounts.ostdg, money));
        // The sum takes the outstanding amount, not the original value: an invoice of 100.00 with
        // 40.00 still open adds 40.00. Of the lines, only invoices due strictly before the cut-off
        // also count as overdue; one due on that day does not.
        total = (total + l.amounts.ostdg).round(2);
        // Overdue at the cut-off date, as every form of the statement counts it.
        if (l.type == 1 && l.th.date(sl_th::th_pdate) < cutoff) overdue = (overdue + l.amounts.ostdg).round(2);
        ++row;
    }
    ++row;
    pg.sheet_at('D', row, 45, "Total amount due:", "E");
    pg.sheet_at('D', row, 81, fmt(b, total, money), "G");
    ++row;

    // Payments and credits lower the total but not the overdue sum. With 500.00 of overdue
    // invoices and an open payment of -200.00 the total is 300.00, so overdue is cut from 500.00
    // to 300.00. A total of zero or less suppresses the overdue block.
    if (overdue > total) overdue = total;
    const CompanyDetails d = read_company_details(b);
    // Forty characters from column 45 end at column 85, the right edge used for the company name.
    const std::vector<std::string> msg = wrap_lines(message, 40);
    pg.at('T', row, 5, d.name);
    // From here row stays fixed and the footer is placed by offsets from it: address on +1 to +6,
    // phone from +8.
    for (int i = 0; i < 6; ++i) pg.at('T', row + 1 + i, 5, d.addr[static_cast<size_t>(i)]);
    if (overdue > Decimal(0)) {
        pg.sheet_at('T', row + 1, 45, "TOTAL AMOUNT OVERDUE:", "E");
        pg.sheet_at('T', row + 1, 81, fmt(b, overdue, money), "G");
        pg.sheet_at('T', row + 3, 45, "PLEASE PAY OVERDUE AMOUNT BY RETURN", "E");
    }
    // The message starts on offset 5, below the overdue texts on 1 and 3, and stays there when
    // they are absent. At most seven lines print.
    for (size_t i = 0; i < msg.size() && i < 7; ++i) pg.sheet_at('T', row + 5 + static_cast<int>(i), 45, msg[i], "E");
    pg.at('T', row + 8, 5, "Tel:");
    pg.at('T', row + 8, 15, d.tel);
    pg.at('T', row + 9, 5, "Fax:");
    pg.at('T', row + 9, 15, d.fax);
    pg.at('T', row + 10, 5, "Email:");
    pg.at('T', row + 10, 15, d.email);
    pg.p.email = ac.trimmed("ac_email");
    pg.p.info = "S" + ac.text("ac_acode");
    return pg.p;
}

}  // namespace acc::sales
