/*
 * Puts one supplier's details on a report page that the caller owns. Each pl_supplier_details()
 * makes a Printer, gives it the choices in `ask` and passes it to supplier_details() as the sink
 * for the supplier's blocks. Each block method then lays out its own rows, with helpers and page
 * state taken from the shared DetailsPrinter base. The rows rest on one convention: cells are
 * placed at offsets from the current line, which moves only on advance(), so the offsets and the
 * advance after them must be changed together.
 */
#include "purchase/windows/supplier_details_print.h"

#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_account_orders.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_records.h"
#include "sales/sl_contacts.h"
#include "sales/windows/customer_details_print.h"

namespace acc::purchase {

namespace {

// The pictures as the lines take them, made once.
const frame::AmountPicture money_picture("999,999,999.99"), money_z_picture("@z 999,999,999.99"),
    quantity_picture("9,999.99"), each_picture("99,999,999.99");
constexpr size_t note_width = 50;

std::string pad(const std::string& label, size_t width) { return text::pad_right(label, width); }
// Counts bytes, and gives a string of `n` or fewer back unchanged.
std::string cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }
// `pre` is the prefix of the field names: "fa_" reads fa_name, fa_addr1 and so on to fa_pcode.
std::string comma(const Fields& f, const char* pre) {
    const std::string p(pre);
    return sales::comma_line({f.text(p + "name"), f.text(p + "addr1"), f.text(p + "addr2"), f.text(p + "addr3"),
                              f.text(p + "addr4"), f.text(p + "addr5"), f.text(p + "pcode")});
}

// A type below 2, zero and negatives included, is "NO CREDIT" whatever `n` is. For type 4 the
// number counts months, although the local is called `days`: (4, 2) gives "2 months from end of
// month". A type above 4 gives an empty text, which account() turns into an empty cell.
std::string terms_text(int type, int n) {
    const std::string days = std::to_string(n);
    if (type < 2) return "NO CREDIT";
    if (type == 2) return days + " days from invoice date";
    if (type == 3) return days + " days from end of month";
    if (type == 4) return days + " months from end of month";
    return {};
}

// The sink base supplies the block methods overridden here, the DetailsPrinter base the layout
// helpers they call. One Printer serves one supplier_details() call; the page it prints on belongs
// to the caller.
class Printer : public SupplierDetailsSink, public sales::DetailsPrinter {
public:
    explicit Printer(SupplierDetailsPage& p) : DetailsPrinter(p.pg, p.width, note_width) {}

    void account(const SupplierAccount& a) override;
    void factors(std::span<const Fields> rows) override;
    void contacts(std::span<const Fields> rows) override {
        contacts_block(rows, ask.contacts == 2, "Email address", "Notes exist for this supplier contact:", true);
    }
    void diary(std::span<const Fields> rows) override { diary_block(rows, ask.diary == 2); }
    void stock(std::span<const Fields> rows) override { stock_block("Stock Supplied:", rows); }
    void letters(std::span<const Fields> rows) override { letters_block(rows); }
    void disputes(std::span<const Fields> rows) override { disputes_block(rows); }
    void transactions(std::string_view list, bool lines, const DetailList& docs) override;
    // Prints a list's title and headings before its rows are handed over, and notes that in
    // opened_ahead(), so that transactions() does not print them a second time for the same list.
    void list_coming(std::string_view list) override {
        list_opening(list);
        opened_ahead(list);
    }
    void summary(std::string_view period, std::span<const SummaryPeriod> periods) override;
    void remittances(bool lines, std::span<const RemittanceDoc> docs) override;
    void orders(bool lines, std::span<const DetailDoc> docs) override;

    // Must be set before the Printer is handed over, as the blocks read it while printing. The
    // numbers differ by block: for `supplier`, 3 is a single line, 2 stops after the address and
    // other values print everything; for `factors`, 2 is already the single line.
    SupplierDetailsAsk ask;

private:
    // A list's title and column headings; the line moves past them.
    void list_opening(std::string_view list);
    void line_block(const std::vector<Fields>& lines);
    // A transaction row of the lists and of the advices' lines: its date, type, reference,
    // description, value and amount outstanding, at the given columns.
    struct TranCells {
        Date tdate;
        int type;
        // The amounts are references and the texts views, so they hold only while the caller's
        // values live; that is enough for tran_row(), which uses them during the call.
        const Decimal& cisded;
        std::string_view ref, desc;  // the reference without blanks
        const Decimal &value, &ostdg;
    };
    void tran_row(const TranCells& t, int desc_col, int value_col, int ostdg_col);
    TypeName type_name_;
};

void Printer::account(const SupplierAccount& a) {
    const Supplier& su = a.read.supplier;
    const auto& co = s_.company();
    if (ask.supplier == 3) {
        pg.check(1);
        const std::string line =
            su.accno + "  " +
            sales::comma_line({su.name, su.addr[0], su.addr[1], su.addr[2], su.addr[3], su.addr[4], su.pcode});
        // Cut to the report's width, as room for just one row was asked for.
        pg.line("D", 0, Value(cut(line, static_cast<size_t>(width))));
        pg.advance(1, std::nullopt);
        return;
    }
    // The eight labelled rows go at offsets 0 to 7 and the line moves only after the last, so
    // their room is asked for beforehand.
    pg.check(8);
    // Statuses 1 to 3 take names 0 to 2. The range test also keeps the index inside the table, so
    // 0 or 4 prints "Unknown?".
    const std::string status =
        su.status >= 1 && su.status <= 3 ? supplier_status::names[static_cast<size_t>(su.status - 1)] : "Unknown?";
    // As wide as the label "Address  ", so the further address lines start under the first.
    const char* nine = "         ";
    labelled(0, "A/c code ", su.accno, "Status  ", status);
    labelled(1, "Supplier ", std::string_view(su.name).substr(0, 40), "Country ", su.country);
    labelled(2, "Address  ", su.addr[0], "Tel.    ", su.tel1);
    labelled(3, nine, su.addr[1], "Tel. 2  ", su.tel2);
    labelled(4, nine, su.addr[2], "Fax.    ", su.fax1);
    labelled(5, nine, su.addr[3], "Fax. 2  ", su.fax2);
    labelled(6, nine, su.addr[4], "Web     ", text::trim_view(su.web));
    labelled(7, nine, su.pcode, "Email   ", text::trim_view(su.email));
    if (ask.supplier == 2) {
        pg.advance(8, std::nullopt);
        return;
    }
    // Eight rows and a blank one; the short form above moves by 8 and leaves no blank row.
    pg.advance(9, std::nullopt);
    pg.check(8);
    // Three characters keep the columns level: 3 and the 17 of " reg. number     " make 20, the
    // length of "Company reg. number ".
    const std::string tax3 = cut(text::trim(co.app_tax_short), 3);
    // Entry 0 is the year to date and entry k the turnover k years ago, read up to 5.
    const auto turnover = [&](size_t k) { return amount(a.read.ytd[k]); };
    const std::string terms = terms_text(su.termst, su.terms);
    two_columns({{"Company reg. number " + su.comref, "T/O year to date " + turnover(0)},
                 {tax3 + " reg. number     " + text::trim(su.taxref), "T/O 1 year ago   " + turnover(1)},
                 {terms.empty() ? std::string() : "Credit terms        " + terms, "T/O 2 years ago  " + turnover(2)},
                 {"Credit limit        " + text::trim(amount(su.credit, "99,999,999")), "T/O 3 years ago  " + turnover(3)},
                 {"Default currency    " + su.curr, "T/O 4 years ago  " + turnover(4)},
                 {"Preferred payment   " + su.pmcode, "T/O 5 years ago  " + turnover(5)},
                 {"Account reference   " + su.accref, "Total outstanding" + amount(a.read.balance)},
                 {{}, co.app_istax_pl ? tax3 + " outstanding  " + amount(a.read.balvat) : std::string()}});
    // With purchase tax on, the eighth row is filled and 9 leaves a blank row below it. With it
    // off that row is empty, so 8 passes seven rows and a blank one.
    pg.advance(co.app_istax_pl ? 9 : 8, std::nullopt);
    // The bank details: shown as this user may see them, kept masked.
    for (const BankText* t : {&a.iban, &a.baccnt, &a.bsort}) frame::report_keep_masked(s_, t->shown, t->kept);
    two_columns({{"Bank: IBAN          " + a.iban.shown, "Bank: BIC        " + su.bic}});
    pg.advance(1, std::nullopt);
    two_columns({{"Bank: Account code  " + a.baccnt.shown, pad("Sort code", 17) + a.bsort.shown}});
    pg.advance(2, std::nullopt);
    pg.check(8);
    two_columns({{"Account record created on " + date(a.read.cdate), "Account last updated on " + date(a.read.udate)},
                 {"Account record created by " + a.read.cwho, "Account last updated by " + a.read.uwho}});
    // Notes made only of blanks count as none, so no notes heading is printed for them.
    const std::vector<std::string> lines = text::trim(su.notes).empty() ? std::vector<std::string>() : note_text(su.notes);
    if (lines.empty()) {
        pg.advance(2, std::nullopt);
        return;
    }
    if (pg.m_line >= pg.m_end_line - static_cast<int>(lines.size())) pg.heading();
    // The line has not moved since the two record stamp rows at offsets 0 and 1, so offset 3
    // leaves a blank row under them.
    at(3, 0, "Notes exist for this supplier:");
    pg.advance(4, std::nullopt);
    for (const std::string& l : lines) {
        pg.line("D", 0, Value(l));
        pg.advance(1, std::nullopt);
    }
    pg.advance(1, std::nullopt);
}

void Printer::factors(std::span<const Fields> rows) {
    title("Factors details:");
    pg.advance(2, std::nullopt);
    const std::string nine(9, ' '), eight(8, ' ');
    for (const Fields& f : rows) {
        if (ask.factors == 2) {
            pg.check(1);
            pg.line("D", 0, Value(cut(comma(f, "fa_"), static_cast<size_t>(width))));
            pg.advance(1, std::nullopt);
            continue;
        }
        pg.check(8);
        // A blank row before each full factor; the single-line form has none.
        pg.advance(1, std::nullopt);
        two_columns({{"Name     " + f.text("fa_name"), "Country " + f.text("fa_country")},
                     {"Address  " + f.text("fa_addr1"), "Tel.    " + f.text("fa_tel1")},
                     {nine + f.text("fa_addr2"), eight + f.text("fa_tel2")},
                     {nine + f.text("fa_addr3"), "Fax.    " + f.text("fa_fax1")},
                     {nine + f.text("fa_addr4"), eight + f.text("fa_fax2")},
                     {nine + f.text("fa_addr5"), {}},
                     {nine + f.text("fa_pcode"), {}},
                     {"Record created on " + date(f.date("fa_cdate")), "Last updated on " + date(f.date("fa_udate"))},
                     {"Record created by " + f.text("fa_cwho"), "Last updated by " + f.text("fa_uwho")}});
        // Steps back onto the blank row above the block, so the nine rows just printed stand at
        // offsets 1 to 9 and the offsets below count from there.
        pg.m_line -= 1;
        const std::string notes = f.text("fa_notes");
        const std::vector<std::string> lines = text::trim(notes).empty() ? std::vector<std::string>() : note_text(notes);
        if (lines.empty()) {
            // Offset 10 is the row just after the block; the next factor adds its own blank row.
            pg.advance(10, std::nullopt);
            continue;
        }
        if (pg.m_line >= pg.m_end_line - static_cast<int>(lines.size())) pg.heading();
        at(11, 0, "Notes exist for this factor:");
        for (size_t k = 0; k < lines.size(); ++k) at(12 + static_cast<int>(k), 0, lines[k]);
        // Passes the notes and one blank row: three notes stand at offsets 12 to 14, 15 stays
        // blank and the line moves by 16.
        pg.advance(static_cast<int>(lines.size()) + 13, std::nullopt);
    }
}

// Places one row and leaves the line on it; the caller advances. Both callers keep the same
// spacing, value 20 columns after the description and outstanding 14 after the value: 39, 59, 73
// in the lists and 32, 52, 66 in the advices.
void Printer::tran_row(const TranCells& t, int desc_col, int value_col, int ostdg_col) {
    row().date(0, t.tdate)
        .text(10, type_name_.of(t.type, t.cisded, [](int type, const Decimal& cis) { return pl_tran_type(type, cis); }))
        .text(24, t.ref)
        .text(desc_col, t.desc)
        .amount(value_col, t.value, money_picture)
        .amount(ostdg_col, t.ostdg, money_z_picture);
}

// Prints the lines under their document, with a blank row before the headings and another after
// the last line. Callers skip it for a document without lines, which would otherwise get bare
// headings.
void Printer::line_block(const std::vector<Fields>& lines) {
    const auto& co = s_.company();
    pg.advance(1, std::nullopt);
    Row heads = row();
    heads.text(0, "Quantity").text(10, "Stock code/Description of item/service").text(54, "P/Anl");
    if (co.app_istax_pl) heads.text(64, text::trim_view(co.app_tax_short));
    heads.text(65, "          Each").text(79, "         Value");
    pg.advance(1, std::nullopt);
    for (const Fields& l : lines) {
        Row line = row();
        // The description is held to 42 characters, so it ends at column 51, short of the analysis
        // code at 54.
        line.amount(0, l.number("td_qty"), quantity_picture)
            .text(10, l.text_view("td_desc").substr(0, 42))
            .text(54, l.text_view("td_sanal"));
        if (co.app_istax_pl) {
            const std::string code = l.trimmed("td_taxcode");
            // A code of one character gets a leading zero: "5" prints as "05", while "12" and an
            // empty code stay as they are.
            line.text(64, code.size() == 1 ? "0" + code : code);
        }
        // The price picture is 13 characters wide, one less than its heading, so it starts at 66
        // rather than 65 and both end at column 78.
        line.amount(66, l.number("td_each"), each_picture).amount(79, l.number("td_value"), money_picture);
        pg.advance(1, std::nullopt);
    }
    pg.advance(1, std::nullopt);
}

void Printer::list_opening(std::string_view list) {
    if (list == "P") {
        title("Proforma Invoices received from this account:", 5);
        headings({{0, "Received"}, {10, "DelDueOn"}, {20, "Reference"}, {35, "Description/Job"}, {55, "Our P/O"},
                  {70, "         Value"}});
    } else {
        // Any list other than "P" and "TA" gets the outstanding title.
        title(list == "TA" ? "All transactions for this account:" : "Outstanding/current transactions for this account:", 5);
        headings({{0, "Date"}, {10, "Type"}, {24, "Ref."}, {39, "Description"}, {59, "         Value"},
                  {73, "   Outstanding"}});
    }
}

void Printer::transactions(std::string_view list, bool lines, const DetailList& docs) {
    // The headings may already stand on the page through list_coming().
    if (!was_opened_ahead(list)) list_opening(list);
    for (const DetailTran& d : docs.docs) {
        pg.check(0);
        // Proformas show a due date and our order number, and have no type or outstanding amount.
        if (list == "P") {
            row().date(0, d.tdate)
                .date(10, d.ddate)
                .text(20, docs.text(d.ref))
                .text(35, docs.text(d.desc))
                .text(55, docs.text(d.po_ref))
                .amount(70, d.value, money_picture);
        } else {
            tran_row({d.tdate, d.type, d.cisded, docs.text(d.ref), docs.text(d.desc), d.value, d.ostdg}, 39, 59, 73);
        }
        pg.advance(1, std::nullopt);
        if (lines && !d.lines.empty()) line_block(d.lines);
    }
}

void Printer::summary(std::string_view period, std::span<const SummaryPeriod> periods) {
    // The short tax name goes into the second wording: with "VAT" it reads "purchases (excl VAT)".
    summary_block(period, "purchases", "purchases (excl " + text::trim(s_.company().app_tax_short) + ")", periods);
}

void Printer::remittances(bool lines, std::span<const RemittanceDoc> docs) {
    title("Remittance Advices for this account:", 5);
    headings({{0, "Raised"}, {10, "Paid"}, {20, "RaisedBy"}, {30, "         Value"}});
    for (const RemittanceDoc& d : docs) {
        pg.check(0);
        row().date(0, d.ra.date("ra_rdate"))
            .date(10, d.ra.date("ra_pdate"))
            .text(20, d.ra.text_view("ra_cwho"))
            .amount(30, d.ra.number("ra_value"), money_picture);
        pg.advance(1, std::nullopt);
        // Here `lines` of the document is a count, not the rows themselves, which are in `trans`.
        if (!lines || d.lines == 0) continue;
        pg.advance(1, std::nullopt);
        row().text(0, "Date").text(10, "Type").text(24, "Ref.").text(32, "Description").text(52, "         Value")
            .text(66, "   Outstanding");
        pg.advance(1, std::nullopt);
        for (const Fields& t : d.trans) {
            // Named locals, as TranCells keeps references to these amounts.
            const Decimal cisded = t.number("th_cisded"), value = t.number("th_value"), ostdg = t.number("th_ostdg");
            // The reference is trimmed here because TranCells expects it without blanks.
            tran_row({t.date("th_tdate"), static_cast<int>(t.number("th_type").to_int64()), cisded,
                      text::trim_view(t.text_view("th_ref")), t.text_view("th_desc"), value, ostdg},
                     32, 52, 66);
            pg.advance(1, std::nullopt);
        }
        pg.advance(1, std::nullopt);
    }
}

void Printer::orders(bool lines, std::span<const DetailDoc> docs) {
    title("Purchase Orders raised for this account:", 5);
    headings({{0, "Ordered"}, {10, "DelDueOn"}, {20, "DelMade"}, {30, "Status"}, {45, "P/O No"}, {55, "Description"},
              {75, "         Value"}});
    for (const DetailDoc& d : docs) {
        pg.check(0);
        row().date(0, d.th.date("th_odate"))
            .date(10, d.th.date("th_ddate"))
            .date(20, d.th.date("th_ldate"))
            .text(30, text::trim_view(order_status_name(static_cast<int>(d.th.number("th_status").to_int64()))))
            .text(45, d.th.text_view("th_pcode"))
            .text(55, d.th.text_view("th_desc"))
            .amount(75, d.th.number("th_value"), money_picture);
        pg.advance(1, std::nullopt);
        // An order without lines, or a run without line detail, stays a single row with no
        // headings or blank rows under it.
        if (!lines || d.lines.empty()) continue;
        pg.advance(1, std::nullopt);
        row().text(0, "Stock code/Description").text(50, "       Ordered").text(64, "      Received").text(78, "          Each");
        pg.advance(1, std::nullopt);
        for (const Fields& l : d.lines) {
            // Fifty characters fill columns 0 to 49, right up to the ordered quantity. The three
            // amounts are 14 wide each, so the row ends at column 91, inside the narrower report
            // width of 95.
            row().text(0, l.text_view("td_desc").substr(0, 50))
                .amount(50, l.number("td_qty_ord"), money_picture)
                .amount(64, l.number("td_qty_rec"), money_picture)
                .amount(78, l.number("td_each"), money_picture);
            pg.advance(1, std::nullopt);
        }
        pg.advance(1, std::nullopt);
    }
}

}  // namespace

SupplierDetailsPage::SupplierDetailsPage(frame::Ctx c, int w) : pg(c, false, frame::details_page_fallback), width(w) {
    pg.page_digits = 5;
    // The heading captures `this` to read the width at each page start, so the page object must
    // stay where it was built: a copy's heading would still refer to the first object.
    pg.heading = [this] { pl_supplier_details_header(pg, width); };
}

void pl_supplier_details_header(frame::LedgerReportPage& pg, int width) {
    sales::details_heading(pg, width, "SUPPLIER DETAILS", false);
}

frame::Result<bool> pl_supplier_details(SupplierDetailsPage& p, const frame::Book& b, const std::string& acode,
                                        const SupplierDetailsAsk& ask) {
    Printer printer(p);
    // Set before the call below, during which the blocks read it.
    printer.ask = ask;
    return supplier_details(b, acode, ask, printer);
}

// Takes the supplier's fields already read instead of a code; `batch` is handed on as given, null
// by default.
frame::Result<bool> pl_supplier_details(SupplierDetailsPage& p, const frame::Book& b, const Fields& su,
                                        const SupplierDetailsAsk& ask, sales::BatchBlocks* batch) {
    Printer printer(p);
    printer.ask = ask;
    return supplier_details(b, su, ask, printer, batch);
}

// Gives only the closing text; printing it is left to the caller.
std::string supplier_details_closing(bool cancelled) {
    return cancelled ? "***  Supplier Details report cancelled  ***" : frame::report_end_text("Supplier Details");
}

}  // namespace acc::purchase
