/*
 * Prints the details of one customer onto a ledger report page, in fixed text columns. The entry
 * functions at the end build a Printer, give it the options and hand it to customer_details, which
 * calls it back with the data for each section. Printer lays out the customer's own sections,
 * while DetailsPrinter holds the blocks and small helpers that both ledgers use. They all work
 * from the page's current line: rows are written at offsets from it without moving it, so a block
 * checks the page, writes its rows and then advances by the rows it took.
 */
#include "sales/windows/customer_details_print.h"

#include <algorithm>
#include <array>

#include "frame/procs/diary.h"
#include "frame/report/report_format.h"
#include "frame/report/report_internal.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"
#include "sales/sl_contacts.h"
#include "sales/sl_doc_output.h"
#include "sales/sl_turnover.h"

namespace acc::sales {

namespace {

// The pictures as the lines take them, made once.
const frame::AmountPicture money_picture("999,999,999.99"), money_z_picture("@z 999,999,999.99"),
    quantity_picture("9,999.99");
// The picture is 22 characters wide, the same width summary_block gives its amount heading, so
// figures and heading end in one column.
const std::string summary_money = "999,999,999,999,999.99";
// The width for breaking up notes, whatever the page's own width. Diary details use it too, though
// they start at column 10.
constexpr size_t note_width = 80;

std::string pad(const std::string& label, size_t width) { return text::pad_right(label, width); }
std::string cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// Joins the two sides of the run: the sink methods receive the data, and the inherited helpers
// place it on the page. The options in `ask` decide between the short and the full form of a
// section, so they must be set before the first call.
class Printer : public CustomerDetailsSink, public DetailsPrinter {
public:
    explicit Printer(CustomerDetailsPage& p) : DetailsPrinter(p.pg, p.width, note_width), pg_(p.pg), p_(p) {}

    void account(const CustomerAccount& a) override;
    void deliveries(std::span<const Fields> rows) override;
    // Option 2 gives one row for each contact, any other value the full block. The final false
    // puts a contact's notes in as separate lines after it, not as a reserved block.
    void contacts(std::span<const Fields> rows) override {
        contacts_block(rows, ask.contacts == 2, "Email Address", "Notes exist for this customer contact:", false);
    }
    void diary(std::span<const Fields> rows) override { diary_block(rows, ask.diary == 2); }
    void stock(std::span<const Fields> rows) override { stock_block("Stock Purchased:", rows); }
    void letters(std::span<const Fields> rows) override { letters_block(rows); }
    void disputes(std::span<const Fields> rows) override { disputes_block(rows); }
    void vehicles(std::span<const Fields> rows) override;
    void transactions(std::string_view list, bool lines, const DetailList& docs) override;
    // Prints the title and headings before the documents are there and notes that it did, so
    // transactions does not print them a second time.
    void list_coming(std::string_view list) override {
        list_opening(list);
        opened_ahead(list);
    }
    void summary(std::string_view period, std::span<const SummaryPeriod> periods) override;

    CustomerDetailsAsk ask;  // what the run prints

private:
    // A list's title and column headings; the line moves past them.
    void list_opening(std::string_view list);

    frame::LedgerReportPage& pg_;
    CustomerDetailsPage& p_;
    TypeName type_name_;
};

// Types below 2, zero and negatives included, mean no credit, and `n` is then ignored. Type 3 with
// 30 gives "30 days from end of month", while type 4 counts `n` in months. A type above 4 gives an
// empty text.
std::string terms_text(int type, int n) {
    const std::string days = std::to_string(n);
    if (type < 2) return "NO CREDIT";
    if (type == 2) return days + " days from invoice date";
    if (type == 3) return days + " days from end of month";
    if (type == 4) return days + " months from end of month";
    return {};
}

// Prints the account in one of four depths by ask.customer: 3 is a single line, 2 the address
// block alone, 1 the address block with business types and then the full details, and any other
// value the same without the business types.
void Printer::account(const CustomerAccount& a) {
    const Fields& ac = a.ac;
    const auto& co = s_.company();
    if (ask.customer == 3) {
        pg_.check(1);
        const std::string line = ac.text("ac_accno") + "  " +
                                 comma_line({ac.text("ac_name"), ac.text("ac_addr1"), ac.text("ac_addr2"),
                                             ac.text("ac_addr3"), ac.text("ac_addr4"), ac.text("ac_addr5"),
                                             ac.text("ac_pcode")});
        // The joined address has no fixed length, so it is cut to the page width.
        pg_.line("D", 0, Value(cut(line, static_cast<size_t>(p_.width))));
        pg_.advance(1, std::nullopt);
        return;
    }
    // Rows 0 to 7 are placed below by offset from one current line, so the page is checked before
    // the first of them and not between them.
    pg_.check(8);
    const int status = static_cast<int>(ac.number("ac_status").to_int64());
    // The range is tested before the lookup, so a status outside 1 to 3 prints as "Unknown?" and
    // never reaches sl_status_name.
    const std::string status_name = status >= 1 && status <= 3 ? sl_status_name(status) : "Unknown?";
    // The brief fields, each looked for first at its place in the read.
    const auto field = [&](size_t at) { return ac.text_view(at, account_brief_fields[at]); };
    const auto trimmed = [&](size_t at) { return text::trim_view(field(at)); };
    // Nine blanks, as long as "Address  ", because labelled starts a value where its label ends;
    // the further address rows so line up under the first.
    const char* nine = "         ";
    using At = AccountAt;
    labelled(0, "A/c code ", field(At::accno), "Status  ", status_name);
    // The name starts at column 9, and 9 + 40 = 49 is where the right-hand label begins, so a
    // longer name would run into it.
    labelled(1, "Customer ", field(At::name).substr(0, 40), "Country ", field(At::country));
    labelled(2, "Address  ", field(At::addr), "Tel.    ", field(At::tel1));
    labelled(3, nine, field(At::addr + 1), "Tel. 2  ", field(At::tel2));
    labelled(4, nine, field(At::addr + 2), "Fax.    ", field(At::fax1));
    labelled(5, nine, field(At::addr + 3), "Fax. 2  ", field(At::fax2));
    labelled(6, nine, field(At::addr + 4), "Web     ", trimmed(At::web));
    labelled(7, nine, field(At::pcode), "Email   ", trimmed(At::email));
    if (ask.customer == 1)
        labelled(8, "Bz Types ",
                 ac.text("ac_bus1") + " " + ac.text("ac_bus2") + " " + ac.text("ac_bus3") + " " + ac.text("ac_bus4") + " " +
                     ac.text("ac_bus5"),
                 {}, {});
    if (ask.customer == 2) {
        pg_.advance(8, std::nullopt);
        return;
    }
    pg_.advance(10, std::nullopt);
    pg_.check(11);
    const std::string tax = text::trim(co.app_tax_short);
    const int termst = static_cast<int>(ac.number("ac_termst").to_int64());
    // The label widths fix the value columns: left values start at column 20, right values at 49 +
    // 17 = 66.
    const auto left = [](const char* label, const std::string& v) { return pad(label, 20) + v; };
    const auto right = [](const char* label, const std::string& v) { return pad(label, 17) + v; };
    const auto turnover = [&](size_t k) { return amount(a.turnover[k]); };
    // Eleven rows, matching the advance(11) that follows; a row added or removed here has to
    // change both. Sides that do not apply are left as empty strings so the rows below keep their
    // places. The tax labels are built by hand: a three-letter tax name plus 17 characters makes
    // the 20 of `left`, and its first three letters plus 14 make the 17 of `right`.
    two_columns({
        {left("Company reg. number", ac.trimmed("ac_comref")), right("T/O year to date", turnover(0))},
        {tax + " reg. number     " + ac.trimmed("ac_taxref"), right("T/O 1 year ago", turnover(1))},
        {co.app_istax ? left("Overriding tax code", ac.trimmed("ac_taxxmpt")) : std::string(),
         right("T/O 2 years ago", turnover(2))},
        {left("Print statements?", ac.trimmed("ac_stmnt") == "Y" ? "Yes" : "No"), right("T/O 3 years ago", turnover(3))},
        {termst <= 4 ? left("Credit terms", terms_text(termst, static_cast<int>(ac.number("ac_terms").to_int64())))
                     : std::string(),
         right("T/O 4 years ago", turnover(4))},
        {left("Credit limit", text::trim(amount(ac.number("ac_credit"), "99,999,999"))), right("T/O 5 years ago", turnover(5))},
        {left("Crdt authorised by", ac.text("ac_cauth") + " on " + date(ac.date("ac_cdate"))),
         right("Total outstanding", amount(ac.number("ac_balance")))},
        {left("Crdt limit last set", date(ac.date("ac_ldate"))), cut(tax, 3) + " outstanding  " + amount(ac.number("ac_balvat"))},
        {left("Default currency", ac.text("ac_curr")),
         co.app_cis > Decimal(0) ? right("CIS Deduction", ac.trimmed("ac_cis")) : std::string()},
        {left("Early stlmnt disc.", text::trim(amount(ac.number("ac_eper"), "999.99")) + "%"),
         right("Sales employee", text::trim(a.rep_name))},
        {left("Early stlmnt days", std::to_string(ac.number("ac_edays").to_int64())),
         right("Discount code", ac.trimmed("ac_disc"))},
    });
    pg_.advance(11, std::nullopt);
    pg_.check(2);
    two_columns({{"Account record created on " + date(ac.date("ac_cdate")), "Account last updated on " + date(ac.date("ac_udate"))},
                 {"Account record created by " + ac.text("ac_cwho"), "Account last updated by " + ac.text("ac_uwho")}});
    // Only the test for blank uses the trimmed text; the note itself is broken into lines as
    // stored, with its leading spaces.
    const std::string notes = ac.text("ac_notes");
    if (text::trim(notes).empty()) {
        pg_.advance(2, std::nullopt);
        return;
    }
    pg_.check(3);
    // The two record rows stand at offsets 0 and 1 and have not been advanced past yet, so offset
    // 3 leaves one blank row, and advance(4) lands just under this heading.
    at(3, 0, "Notes exist for this customer:");
    pg_.advance(4, std::nullopt);
    note_lines(note_text(notes));
}

// Option 2 prints each address as one cut line; otherwise an address takes a block of ten rows,
// one blank and nine of text, with its notes below.
void Printer::deliveries(std::span<const Fields> rows) {
    title("Delivery addresses:");
    pg_.advance(2, std::nullopt);
    for (const Fields& d : rows) {
        if (ask.delivery == 2) {
            pg_.check(1);
            pg_.line("D", 0,
                     Value(cut(comma_line({d.text("da_name"), d.text("da_addr1"), d.text("da_addr2"), d.text("da_addr3"),
                                           d.text("da_addr4"), d.text("da_addr5"), d.text("da_pcode")}),
                               static_cast<size_t>(p_.width))));
            pg_.advance(1, std::nullopt);
            continue;
        }
        // Covers the blank row and the nine rows of two_columns, which are then passed by
        // advance(1) and advance(9).
        pg_.check(10);
        pg_.advance(1, std::nullopt);
        two_columns({{pad("Name", 9) + d.text("da_name"), pad("Country", 8) + d.text("da_country")},
                     {pad("Address", 9) + d.text("da_addr1"), pad("Tel.", 8) + d.text("da_tel1")},
                     {pad("", 9) + d.text("da_addr2"), pad("", 8) + d.text("da_tel2")},
                     {pad("", 9) + d.text("da_addr3"), pad("Fax.", 8) + d.text("da_fax1")},
                     {pad("", 9) + d.text("da_addr4"), pad("", 8) + d.text("da_fax2")},
                     {pad("", 9) + d.text("da_addr5"), {}},
                     {pad("", 9) + d.text("da_pcode"), {}},
                     {"Record created on " + date(d.date("da_cdate")), "Last updated on " + date(d.date("da_udate"))},
                     {"Record created by " + d.text("da_cwho"), "Last updated by " + d.text("da_uwho")}});
        pg_.advance(9, std::nullopt);
        const std::string notes = d.text("da_notes");
        // An address without notes still gets a blank row after it, before the next one starts.
        if (text::trim(notes).empty()) {
            pg_.advance(1, std::nullopt);
            continue;
        }
        pg_.check(3);
        pg_.advance(1, std::nullopt);
        pg_.line("D", 0, Value("Notes exist for this customer delivery address:"));
        pg_.advance(1, std::nullopt);
        note_lines(note_text(notes));
    }
}

void Printer::vehicles(std::span<const Fields> rows) {
    // The two flags after a field name are is_date and trim: the code is not a date and is printed
    // trimmed, the other columns as they are read.
    simple_list("Vehicles/Equipment:",
                {{0, "Code", "dt_ecode", false, true},
                 {10, "Type", "dt_type"},
                 {20, "Make", "dt_make"},
                 {40, "Model", "dt_model"},
                 {60, "Registration", "dt_reg_ns"}},
                rows);
}

// The last title belongs to "W", and a list code not named above falls to it as well.
std::string list_title(std::string_view list) {
    if (list == "TA") return "All transactions for this account:";
    if (list == "TC") return "Outstanding/current transactions for this account:";
    if (list == "P") return "All Proforma Invoices for this account:";
    if (list == "A") return "All Advice Notes for this account:";
    if (list == "E") return "All Estimates for this account:";
    if (list == "R") return "All Recurring Invoices for this account:";
    if (list == "I") return "All Internal Invoices for this account:";
    return "All Saved Invoices/Credit Notes/Proforma etc. for this account:";
}

// The columns set here are repeated by hand in transactions, so a change to one needs the same
// change in the other. Ledger lists have both type and reference, saved documents a type but no
// reference, and the rest a reference but no type.
void Printer::list_opening(std::string_view list) {
    title(list_title(list), 5);
    const bool ledger = list == "TA" || list == "TC", saved = list == "W";
    // Both captions are made to the 14 characters of the money pictures, so "Value" at 52 ends
    // where "Outstanding" starts, at 66. Being static, they are built on the first call and
    // reused.
    static const std::string value = frame::amount_caption("Value", 14),
                             outstanding = frame::amount_caption("Outstanding", 14);
    if (ledger) headings({{0, "Date"}, {10, "Type"}, {24, "Ref."}, {32, "Description"}, {52, value}, {66, outstanding}});
    else if (saved) headings({{0, "Date"}, {10, "Type"}, {24, "Description"}, {44, value}});
    else headings({{0, "Date"}, {10, "Ref."}, {18, "Description"}, {38, value}});
}

// Prints a row for each document and, when `lines` is set, its item lines under their own
// headings. A document without item lines gets no headings and no blank rows, so the next one
// follows directly.
void Printer::transactions(std::string_view list, bool lines, const DetailList& docs) {
    if (!was_opened_ahead(list)) list_opening(list);
    const bool ledger = list == "TA" || list == "TC", saved = list == "W";
    const auto& co = s_.company();
    const std::vector<std::string>& kinds = sl_tran_names();
    for (const DetailTran& d : docs.docs) {
        pg_.check(0);
        Row r = row();
        r.date(0, d.tdate);
        // Kept as a function so the type's name is worked out only for the lists that show a type
        // column.
        const auto type = [&] {
            return type_name_.of(d.type, d.cisded, [&](int t, const Decimal& cis) { return sl_tran_type(kinds, t, cis); });
        };
        const std::string_view ref = docs.text(d.ref), desc = docs.text(d.desc);
        if (ledger)
            r.text(10, type())
                .text(24, ref)
                .text(32, desc)
                .amount(52, d.value, money_picture)
                .amount(66, d.ostdg, money_z_picture);
        else if (saved)
            r.text(10, type()).text(24, desc).amount(44, d.value, money_picture);
        else
            r.text(10, ref).text(18, desc).amount(38, d.value, money_picture);
        pg_.advance(1, std::nullopt);
        pg_.check(0);
        if (!lines || d.lines.empty()) continue;
        pg_.advance(1, std::nullopt);
        pg_.check(0);
        Row heads = row();
        // "Each" and "Value" are padded on the left to 14 characters, the width of money_picture,
        // so they stand over the right-hand end of the figures; 66 + 14 = 80 leads straight into
        // the next column.
        heads.text(0, "Quantity").text(10, "Stock code/Description of item/service").text(54, "S/Anl");
        if (co.app_istax) heads.text(64, text::trim_view(co.app_tax_short));
        heads.text(66, "          Each").text(80, "         Value");
        pg_.advance(1, std::nullopt);
        for (const Fields& l : d.lines) {
            pg_.check(0);
            Row line = row();
            // The description starts at 10 and is cut to 42 characters, so it ends by column 52
            // and leaves a gap before the analysis code at 54.
            line.amount(0, l.number("td_qty"), quantity_picture)
                .text(10, l.text_view("td_desc").substr(0, 42))
                .text(54, l.text_view("td_sanal"));
            // The same company setting governs the heading above, so the code and its heading
            // appear or stay away together.
            if (co.app_istax) {
                const int64_t code = l.number("td_taxcode").to_int64();
                // Codes 0 to 9 get a leading zero: 5 prints as "05", 12 as "12", and a negative
                // code keeps its sign with no zero.
                line.text(64, (code >= 0 && code < 10 ? "0" : "") + std::to_string(code));
            }
            line.amount(66, l.number("td_each"), money_picture).amount(80, l.number("td_value"), money_picture);
            pg_.advance(1, std::nullopt);
        }
        pg_.advance(1, std::nullopt);
        pg_.check(0);
    }
}

void Printer::summary(std::string_view period, std::span<const SummaryPeriod> periods) {
    summary_block(period, "sales", "Sales (excl " + text::trim(s_.company().app_tax_short) + ")", periods);
}

}  // namespace

// ============================================================ the blocks both ledgers print

DetailsPrinter::DetailsPrinter(frame::LedgerReportPage& p, int w, size_t note_width)
    : pg(p), width(w), s_(p.session()), note_width_(note_width) {}

// Writes at an offset from the current line and leaves that line where it is; the caller advances
// once its rows are all placed.
void DetailsPrinter::at(int row, int col, const std::string& t) { pg.line_at("D", pg.m_line + row, col, Value(t)); }
// An empty text writes nothing, so callers can pass missing fields or unused labels without
// testing them first.
DetailsPrinter::Row& DetailsPrinter::Row::text(int col, std::string_view t) {
    if (!t.empty()) r_.text(col, t);
    return *this;
}
DetailsPrinter::Row& DetailsPrinter::Row::amount(int col, const Decimal& v, const frame::AmountPicture& picture) {
    r_.amount(col, v, picture);
    return *this;
}
// A blank date leaves its column empty, like an empty text above.
DetailsPrinter::Row& DetailsPrinter::Row::date(int col, Date d) {
    if (!d.blank()) r_.date(col, d);
    return *this;
}
void DetailsPrinter::detail_row(std::span<const Piece> pieces) {
    Row r = row();
    for (const auto& [col, t] : pieces) r.text(col, t);
}
// Gives an empty text for a blank date, so a label joined to it, such as "Last updated on ",
// prints with nothing after it.
std::string DetailsPrinter::date(Date d) const { return d.blank() ? std::string() : pg.date_text(d); }
// The result keeps the padding of the picture, which lines up figures in a column; callers trim it
// where the number follows a left-hand label, as the credit limit does.
std::string DetailsPrinter::amount(const Decimal& n, const std::string& picture) const {
    return frame::report_format(s_, Value(n), picture);
}
std::vector<std::string> DetailsPrinter::note_text(const std::string& notes) const {
    return frame::report_memo_lines(notes, note_width_);
}

// Steps down one row, checks the page with `margin` and writes the title there. The current line
// stays on the title, so the caller must advance past it before writing rows.
void DetailsPrinter::title(const std::string& t, int margin) {
    pg.advance(1, std::nullopt);
    pg.check(margin);
    row().text(0, t);
}

// Relies on the current line still being the title's: the headings go two rows below it, and the
// advance of 3 ends on the first row under them.
void DetailsPrinter::headings(std::initializer_list<std::pair<int, std::string_view>> cols) {
    Row r = row(2);
    for (const auto& [col, t] : cols) r.text(col, t);
    pg.advance(3, std::nullopt);
}

// Each pair's index is its row offset, so a pair with both sides empty prints nothing but still
// takes up its row: rows[3] stays three rows down even if rows[2] is empty. Neither the check nor
// the advance is done here.
void DetailsPrinter::two_columns(const Rows& rows) {
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto& [left, right] = rows[k];
        if (left.empty() && right.empty()) continue;
        row(static_cast<int>(k)).text(0, left).text(49, right);
    }
}

// Each value begins right where its label ends, so the blanks inside the labels set the alignment:
// "Tel.    " is 8 long, which puts its value at 49 + 8 = 57.
void DetailsPrinter::labelled(int below, std::string_view left_label, std::string_view left,
                              std::string_view right_label, std::string_view right) {
    row(below)
        .text(0, left_label)
        .text(static_cast<int>(text::length(left_label)), left)
        .text(49, right_label)
        .text(49 + static_cast<int>(text::length(right_label)), right);
}

// Each line is checked and advanced by itself, so a note of any length needs no rows reserved for
// it beforehand.
void DetailsPrinter::note_lines(const std::vector<std::string>& lines, int col) {
    for (const std::string& l : lines) {
        pg.check(0);
        pg.line("D", col, Value(l));
        pg.advance(1, std::nullopt);
    }
}

// Headings and rows are both driven by the same column table, so they cannot drift apart. The
// table is walked once for the headings and once more for each record.
void DetailsPrinter::simple_list(const std::string& t, std::initializer_list<Column> cols, std::span<const Fields> rows) {
    title(t);
    Row heads = row(2);
    for (const Column& c : cols) heads.text(c.col, c.heading);
    pg.advance(3, std::nullopt);
    for (const Fields& f : rows) {
        pg.check(1);
        Row r = row();
        for (const Column& c : cols) {
            // The date flag wins over the trim flag, which has a meaning for text columns only.
            if (c.is_date) r.date(c.col, f.date(c.field));
            else r.text(c.col, c.trim ? text::trim_view(f.text_view(c.field)) : f.text_view(c.field));
        }
        pg.advance(1, std::nullopt);
    }
}

// With `one` each entry is a single row under headings; otherwise it is a labelled block with its
// details. A type below 1 is not looked up and prints as "Unknown?".
void DetailsPrinter::diary_block(std::span<const Fields> rows, bool one) {
    title("Diary:");
    if (one) headings({{0, "Date"}, {10, "Time"}, {17, "UserID"}, {25, "Type"}, {35, "Brief"}});
    else pg.advance(2, std::nullopt);
    for (const Fields& d : rows) {
        const int type = static_cast<int>(d.number("dr_type").to_int64());
        const std::string kind = type >= 1 ? frame::diary_type_name(s_, type) : std::string("Unknown?");
        if (one) {
            pg.check(1);
            row().date(0, d.date("dr_date"))
                .text(10, d.text_view("dr_time"))
                .text(17, d.text_view("dr_cwho"))
                .text(25, kind)
                .text(35, d.text_view("dr_brief"));
            pg.advance(1, std::nullopt);
            continue;
        }
        pg.check(7);
        // The stored notes are turned into plain text before they are broken into lines, so the
        // width applies to the words that will be printed.
        const std::vector<std::string> lines = note_text(frame::diary_plain_text(d.text("dr_notes")));
        // The first line of the details shares the row of its label, at column 10, and the
        // remaining ones are printed from column 10 under it. Empty details leave the label alone,
        // which is why front() is guarded.
        two_columns({{pad("Date", 10) + date(d.date("dr_date")), {}},
                     {pad("Time", 10) + d.text("dr_time"), {}},
                     {pad("User ID", 10) + d.text("dr_cwho"), {}},
                     {pad("Type", 10) + kind, {}},
                     {pad("Brief", 10) + d.text("dr_brief"), {}},
                     {pad("Details", 10) + (lines.empty() ? std::string() : lines.front()), {}}});
        pg.advance(6, std::nullopt);
        if (lines.size() > 1) note_lines({lines.begin() + 1, lines.end()}, 10);
        pg.advance(1, std::nullopt);
    }
}

void DetailsPrinter::stock_block(const std::string& t, std::span<const Fields> rows) {
    title(t);
    // The description is cut to 35 below, and 30 + 35 = 65 is where the quantity starts. The last
    // two headings are 14 wide like the figures under them.
    headings({{0, "Date"}, {10, "SKU"}, {30, "Description"}, {65, "      Quantity"}, {79, "     Cost Each"}});
    for (const Fields& m : rows) {
        pg.check(1);
        Decimal per = m.number("mo_per");
        // The price is divided by this number, so zero is taken as 1: a price of 12.00 per 10
        // prints as 1.20, and per 0 as 12.00.
        if (per == Decimal(0)) per = Decimal(1);
        // The quantity is printed with its sign turned round, so a movement of -5 shows as 5 and
        // one of 5 as -5.
        row().date(0, m.date("mo_date"))
            .text(10, m.text_view("mo_sku"))
            .text(30, m.text_view("mo_desc").substr(0, 35))
            .amount(65, Decimal(0) - m.number("mo_qty"), money_picture)
            .amount(79, (m.number("mo_price") / per).round(2), money_picture);
        pg.advance(1, std::nullopt);
    }
}

void DetailsPrinter::letters_block(std::span<const Fields> rows) {
    simple_list("Letters/Faxes/Documents:",
                {{0, "Date", "lf_cdate", true}, {10, "UserID", "lf_cwho"}, {18, "Brief", "lf_brief"}}, rows);
}

void DetailsPrinter::disputes_block(std::span<const Fields> rows) {
    // Both dates go through the date column, so a dispute with no resolved date shows an empty
    // space there.
    simple_list("Disputes/Queries:",
                {{0, "Date", "dh_cdate", true}, {10, "Resolved", "dh_rdate", true}, {20, "Brief", "dh_brief"}}, rows);
}

// "M" and "Q" choose their words and any other code is annual. Months print only the period's end,
// with the amount at column 8; the others print start and end, with the amount at 18.
void DetailsPrinter::summary_block(std::string_view period, const std::string& what, const std::string& amount_heading,
                                   std::span<const SummaryPeriod> periods) {
    const char* word = period == "M" ? "Monthly " : period == "Q" ? "Quarterly " : "Annual ";
    title(word + what + " summary for this account:", 5);
    // Made exactly 22 long. "Sales (excl VAT)" has 16 characters and gets six blanks in front; a
    // longer heading loses its beginning, so its end, where the tax name stands, is kept.
    const std::string heading = amount_heading.size() > 22 ? amount_heading.substr(amount_heading.size() - 22)
                                                           : text::pad_left(amount_heading, 22);
    const bool month = period == "M";
    // This local hides the row() helper for the rest of the function, so the lines below go
    // through the page directly. It is taken from the title's line, before the advance.
    const int row = pg.m_line + 2;
    if (month) {
        pg.line_at("D", row, 0, Value("M/End"));
        pg.line_at("D", row, 8, Value(heading), "R");
    } else {
        pg.line_at("D", row, 0, Value("From"));
        pg.line_at("D", row, 10, Value("To"));
        pg.line_at("D", row, 18, Value(heading), "R");
    }
    pg.advance(3, std::nullopt);
    for (const SummaryPeriod& p : periods) {
        if (!month) pg.line("D", 0, Value(date(p.start)));
        pg.line("D", month ? 0 : 10, Value(date(p.end)));
        pg.line("D", month ? 8 : 18, Value(p.sales), summary_money);
        pg.advance(1, 0);
    }
}

// Prints contacts as single rows under headings when `one` is set, otherwise as seven-row blocks.
// `notes_below` chooses how a block's note follows: placed whole with its rows counted beforehand,
// or line by line.
void DetailsPrinter::contacts_block(std::span<const Fields> rows, bool one, const char* email_heading,
                                    const char* notes_heading, bool notes_below) {
    // The email column starts at 80 and holds 35 characters, so it needs 80 + 35 = 115; on a
    // narrower page both its heading and its values are left out.
    const bool wide = width >= 115;
    const char* mobile = "Mobile";
    title("Contacts:");
    if (one) {
        if (wide) headings({{0, "Name"}, {20, "Position"}, {40, "Telephone"}, {60, mobile}, {80, email_heading}});
        else headings({{0, "Name"}, {20, "Position"}, {40, "Telephone"}, {60, mobile}});
    } else {
        pg.advance(2, std::nullopt);
    }
    for (const Fields& c : rows) {
        if (one) {
            pg.check(1);
            Row r = row();
            // Each of these columns is 20 wide and the text is cut to fill no more, so a long
            // value cannot run into the next one.
            r.text(0, c.text_view("ct_name").substr(0, 20))
                .text(20, c.text_view("ct_pos").substr(0, 20))
                .text(40, c.text_view("ct_tel").substr(0, 20))
                .text(60, c.text_view("ct_mobile").substr(0, 20));
            if (wide) r.text(80, c.text_view("ct_email").substr(0, 35));
            pg.advance(1, std::nullopt);
            continue;
        }
        pg.check(7);
        const auto left = [](const char* label, const std::string& v) { return pad(label, 12) + v; };
        const auto right = [](const char* label, const std::string& v) { return pad(label, 22) + v; };
        two_columns({{left("Name", c.text("ct_name")), right("Allow in mail shots?", c.trimmed("ct_mailyn") == "Y" ? "Yes" : "No")},
                     {left("Position", c.text("ct_pos")), right("Allow in email shots?", c.trimmed("ct_emailyn") == "Y" ? "Yes" : "No")},
                     {left("Salutation", c.text("ct_sal")), right("Record created on", date(c.date("ct_cdate")))},
                     {left("Telephone", c.text("ct_tel")), right("Record created by", c.text("ct_cwho"))},
                     {left("Direct fax", c.text("ct_fax")), right("Record updated on", date(c.date("ct_udate")))},
                     {left(mobile, c.text("ct_mobile")), right("Record updated by", c.text("ct_uwho"))},
                     {left("Email addr", c.trimmed("ct_email")), {}}});
        const std::string notes = c.text("ct_notes");
        // A note of blanks only becomes an empty list, so the tests below treat it the same as no
        // note.
        const std::vector<std::string> lines = text::trim(notes).empty() ? std::vector<std::string>() : note_text(notes);
        if (notes_below) {
            // The note as one value two rows below the contact, its rows reserved.
            if (lines.empty()) {
                pg.advance(7, std::nullopt);
                continue;
            }
            if (pg.m_line >= pg.m_end_line - static_cast<int>(lines.size())) pg.heading();
            at(8, 0, notes_heading);
            // The contact takes rows 0 to 6 and the notes heading row 8, so the lines start at 9.
            // Three lines fill 9 to 11, and the advance of 3 + 10 = 13 leaves row 12 blank.
            for (size_t k = 0; k < lines.size(); ++k) at(9 + static_cast<int>(k), 0, lines[k]);
            pg.advance(static_cast<int>(lines.size()) + 10, std::nullopt);
            continue;
        }
        // Seven rows of text and a blank one.
        pg.advance(8, std::nullopt);
        if (lines.empty()) continue;
        pg.check(2);
        pg.line("D", 0, Value(notes_heading));
        pg.advance(1, std::nullopt);
        note_lines(lines);
    }
}

CustomerDetailsPage::CustomerDetailsPage(frame::Ctx c, int w)
    : pg(c, false, frame::details_page_fallback), width(w) {
    pg.page_digits = 5;
    // The heading function captures `this` and reads `width` when it is called, so the page object
    // must stay at its address while it is in use.
    pg.heading = [this] { sl_customer_details_header(pg, width); };
}

// Writes the top line with company, title, date and page number, all placed from the page width.
// When `sheets` is false the column letters are passed as empty texts.
void details_heading(frame::LedgerReportPage& pg, int width, const char* title, bool sheets) {
    pg.page_digits = 5;
    const auto sheet = [sheets](const char* c) { return sheets ? std::string(c) : std::string(); };
    pg.line_at("H", 0, 0, Value(text::trim(pg.session().company().app_company)), "", sheet("A"));
    // The 8 is half of the 16 characters in "CUSTOMER DETAILS", which centres that title: on a
    // width of 100 it starts at 42. A title of another length sits off centre.
    pg.line_at("H", 0, width / 2 - 8, Value(title), "", sheet("B"));
    pg.line_at("H", 0, width - 30, Value(pg.today_text()), "", sheet("E"));
    pg.line_at("H", 0, width - 10, Value(pg.page_text()), "", sheet("F"));
    // Called last, once the whole heading line has been written.
    pg.heading_done(2);
}

void sl_customer_details_header(frame::LedgerReportPage& pg, int width) {
    details_heading(pg, width, "CUSTOMER DETAILS", true);
}

// Takes the account by its code and passes on the result of customer_details, so the caller has to
// look at it for a failure.
frame::Result<bool> sl_customer_details(CustomerDetailsPage& p, const frame::Book& b, const std::string& acode,
                                        const CustomerDetailsAsk& ask) {
    Printer printer(p);
    // The printer keeps its own copy of the options while customer_details gets the caller's; both
    // must be the same, as one set decides what is sent and the other how it is laid out.
    printer.ask = ask;
    return customer_details(b, acode, ask, printer);
}

// For a caller that already holds the account's fields, so no account code is needed; `batch` is
// passed through untouched and nothing is returned.
void sl_customer_details(CustomerDetailsPage& p, const frame::Book& b, const Fields& ac, const CustomerDetailsAsk& ask,
                         BatchBlocks* batch) {
    Printer printer(p);
    printer.ask = ask;
    customer_details(b, ac, ask, printer, batch);
}

// A cancelled run gets its own closing line, so a report that stopped early cannot be taken for a
// full one.
std::string customer_details_closing(bool cancelled) {
    return cancelled ? "***  Customer Details report cancelled  ***" : frame::report_end_text("Customer Details");
}

}  // namespace acc::sales
