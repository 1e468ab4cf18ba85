// Documents to suppliers in a busy ledger: in a purchase ledger of 10^6 transactions
// (ACC_BENCH_TRANSACTIONS for a smaller one), a remittance advice of 1,000 lines, a debit
// note of 999 lines and a stock delivery note of 999 lines (among 10^5 other advice lines,
// 2 x 10^5 other document lines and 10^5 other movements), each made as HTML from a
// template and as a text document, beside plain SQLite reading the same rows and filling
// the same template (every value escaped) or laying out the same text lines. The debit
// note's text page shows no item's texts or tax analysis, the delivery note's no item's
// extra text or supplier part: neither side reads them.
//
//   build/bench/pl_documents_bench
//
// Each comparison hands over the document's detail rows (the HTML's table rows, the text
// page's line cells) and, for the HTML, the whole merged text: a ratio means something
// only when they agree. Goals: each within 1.5x of plain SQLite and under 50 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tran_short.h"
#include "frame/report/html_document.h"
#include "frame/report/report_format.h"
#include "purchase/pl_doc_output.h"
#include "stock/sc_delivery_doc.h"

namespace {

using namespace acc;
using bench::code8;
using bench::prepare;

// Fills a company with a ledger and three long documents, then times six pairs of functions, each
// pair making the same document through the engine's calls and through SQL on the same tables. The
// templates ours and plain_side run a lambda in the timed loop and hand over the figures it
// returns, which html_figures or text_figures draws from the document. The plain lambdas read a
// header, walk the lines in order and either fill a PlainTemplate or push text cells. They format
// and escape with the engine's own functions, so the two sides can match character for character.
const int kSize = bench::size_asked("ACC_BENCH_TRANSACTIONS", 1000000);
// Line numbers are stored three characters wide, so 999 is the highest that still sorts as text in
// number order.
constexpr int kSuppliers = 1000, kItems = 10000, kAdvices = 10000, kAdviceLines = 1000, kNoteLines = 999;
constexpr int kOtherNotes = 10000, kOtherMoves = 10;  // stock documents of other returns
// These pictures have to give what the engine's documents show, or the compared text differs. The
// shorter one is 14 characters, for the narrower columns of the text pages.
constexpr const char* kMoney = "999,999,999,999.99";
constexpr const char* kMoneyShort = "999,999,999.99";

const Date kDay = Date::from_ymd(2025, 6, 30);
std::string item_code(int n) { return text::pad_right("I" + std::to_string(n), 8); }
// Every seventh text holds an ampersand, angle brackets and quotes, so a value left unescaped
// shows in the HTML. The number 105 takes that form and ends in 5, from 105 % 100; the number 15
// gives Transaction 15.
std::string desc_of(int64_t i) {
    return i % 7 == 0 ? "Nuts & <bolts> \"" + std::to_string(i % 100) + "\"" : "Transaction " + std::to_string(i % 1000);
}
Decimal money(int64_t pence) { return Decimal::from_scaled(pence, 2); }
// Runs from 10.00 to 909.99: transaction 1000 gives 1000 + 37000 = 38000 pence, or 380.00. The
// floor of 1000 keeps a payment that is 100 pence short above zero.
int64_t value_pence(int64_t i) { return 1000 + (i * 37) % 90000; }
// The transaction (0-based) of line k of the advice of 1,000 lines: spread over the ledger.
int64_t advice_tran(int k) { return static_cast<int64_t>(k) * (kSize / kAdviceLines); }

// The HTML templates: a heading, a table row of captions and the detail row.
const std::string kRemittanceTemplate =
    "<html><body><h1>Remittance &RemittanceNumber& &SupplierName&</h1><p>&RemittanceValue&</p><table>"
    "<tr><th>Ref</th><th>Number</th><th>Description</th><th>Date</th><th>Value</th><th>Paid</th></tr>"
    "<tr><td>&TranHdrReference&</td><td>&TranHdrNumber&</td><td>&TranHdrDescription&</td><td>&TranHdrTaxDate&</td>"
    "<td>&TranHdrTotalValue&</td><td>&TranHdrPaymentMade&</td></tr></table></body></html>";
// The plain side finds the detail row by the first quantity token, so that token must not appear
// in the heading or the captions. The same holds for the delivery template.
const std::string kDebitTemplate =
    "<html><body><h1>Debit note &TranHdrNumber& &SupplierName&</h1><p>&TranHdrTotalValue&</p><table>"
    "<tr><th>Qty</th><th>Description</th><th>Code</th><th>Item</th><th>Extra</th><th>Each</th><th>Total</th>"
    "<th>Tax</th></tr><tr><td>&TranDetQuantity&</td><td>&TranDetDescription&</td><td>&TranDetStockCode&</td>"
    "<td>&TranDetStockDesc&</td><td>&TranDetStockExtra&</td><td>&TranDetPriceEach&</td><td>&TranDetPriceTotal&</td>"
    "<td>&TranDetTaxCode&</td></tr></table></body></html>";
const std::string kDeliveryTemplate =
    "<html><body><h1>Delivery note &TranHdrNumber& &SupplierName&</h1><table>"
    "<tr><th>Qty</th><th>Code</th><th>Description</th><th>Extra</th><th>Part</th><th>Each</th><th>Per</th>"
    "<th>Total</th></tr><tr><td>&TranDetQuantity&</td><td>&TranDetCode&</td><td>&TranDetDescription&</td>"
    "<td>&TranDetStockExtra&</td><td>&TranDetStockSupp&</td><td>&TranDetPriceEach&</td><td>&TranDetPricePer&</td>"
    "<td>&TranDetPriceTotal&</td></tr></table></body></html>";

// The advice and the delivery note are the first in their own tables; the debit note takes the
// first code after the ledger's last transaction. The binds further down pass eight bytes of these
// strings, so the codes must be eight characters long.
struct Books : bench::BenchCompany {
    std::string advice = code8(1), note = code8(kSize + 1), delivery = code8(1);

    // The order matters: tables before rows, and rows committed before the second connection opens
    // to index and read them. Its indexes are built after the load, which spares the inserts the
    // work of keeping them up to date.
    Books() : BenchCompany(bench::per_process("acc-pl-documents-bench")) {
        company.app_currency = "GBP";
        company.app_company = "Bench Trading Ltd";
        company.app_ledger = "BENCH";
        open_session();
        create_tables({"sys_co", "ac_st", "ac_cd", "em_ed", "pl_ac", "pl_fa", "pl_th", "pl_td", "pl_tx", "pl_ra", "pl_rd",
                       "sc_sf", "sc_st", "sc_mc", "sc_mh", "sc_mo"});
        start_counters({});
        make();
        // The plain side's connection set up as ours: the same memory map, page cache and
        // temporary store.
        plain = bench::open_like_engine(dir + "/" + db::database_file_name);
        char* err = nullptr;
        // The indexes on advice lines, note lines and movements lead with the document's code and
        // go on with the line order, so one document's rows lie together and already sorted.
        // ANALYZE comes last because it gathers figures on the indexes that exist when it runs.
        const char* sql =
            "CREATE INDEX p_ra ON pl_ra(ra_rcode); CREATE INDEX p_rd ON pl_rd(rd_rcode, rd_tcode);"
            "CREATE INDEX p_th ON pl_th(th_tcode); CREATE INDEX p_ac ON pl_ac(ac_acode);"
            "CREATE INDEX p_td ON pl_td(td_tcode, td_line); CREATE INDEX p_tx ON pl_tx(tx_tcode, tx_taxcode);"
            "CREATE INDEX p_sf ON sc_sf(sf_scode); CREATE INDEX p_st ON sc_st(st_scode);"
            "CREATE INDEX p_mh ON sc_mh(mh_href); CREATE INDEX p_mo ON sc_mo(mo_href, mo_mref);"
            "CREATE INDEX p_mc ON sc_mc(mc_scode, mc_acode, mc_mcode); ANALYZE;";
        if (sqlite3_exec(plain, sql, nullptr, nullptr, &err) != SQLITE_OK)
            throw std::runtime_error(err ? err : "the plain indexes");
    }

    void make() {
        db::Cursor& ac = ds->open("pl_ac");
        db::Cursor& th = ds->open("pl_th");
        db::Cursor& td = ds->open("pl_td");
        db::Cursor& tx = ds->open("pl_tx");
        db::Cursor& ra = ds->open("pl_ra");
        db::Cursor& rd = ds->open("pl_rd");
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& mc = ds->open("sc_mc");
        db::Cursor& mh = ds->open("sc_mh");
        db::Cursor& mo = ds->open("sc_mo");
        // One transaction covers the whole load, sparing a commit per row.
        db::Transaction t(th.database());
        ds->open("sys_co").append({{"co_company", Value("BENCH")}, {"co_name", Value("Bench Trading Ltd")},
                                   {"co_addr1", Value("1 Bench Street")}, {"co_addr2", Value("Benchton")},
                                   {"co_tel", Value("01234 567890")}, {"co_email_a", Value("accounts@bench.test")}});
        // The names carry an ampersand and angle brackets too, so the headings need escaping as
        // well as the lines.
        for (int c = 1; c <= kSuppliers; ++c)
            ac.append({{"ac_acode", Value(code8(c))}, {"ac_accno", Value("S" + std::to_string(10000 + c))},
                       {"ac_name", Value("Supplier & Sons <" + std::to_string(c) + ">")},
                       {"ac_addr1", Value(std::to_string(c) + " High Street")}, {"ac_pcode", Value("AB1 2CD")},
                       {"ac_email", Value("s" + std::to_string(c) + "@bench.test")}});
        // Items differ in which fields are blank: item 15 has a lid in its text, no extra text and
        // part P-15, while item 16 has extra text and no part. The part codes all belong to
        // supplier 1, the supplier on the delivery notes.
        for (int n = 1; n <= kItems; ++n) {
            sf.append({{"sf_scode", Value(item_code(n))}, {"sf_sku", Value("SKU-" + std::to_string(n))},
                       {"sf_desc", Value("Item " + std::to_string(n) + (n % 5 == 0 ? " & <lid>" : ""))}});
            st.append({{"st_scode", Value(item_code(n))}, {"st_extra", Value(n % 3 ? "Frost proof" : "")}});
            if (n % 2)
                mc.append({{"mc_scode", Value(item_code(n))}, {"mc_acode", Value(code8(1))},
                           {"mc_mcode", Value("P-" + std::to_string(n))}});
        }
        // Transaction i has code i + 1. Supplier and date both go round every 1,000, so all of a
        // supplier's transactions here fall on one date: supplier 1 on kDay, supplier 2 a day
        // earlier.
        for (int64_t i = 0; i < kSize; ++i) {
            th.append({{"th_tcode", Value(code8(i + 1))}, {"th_acode", Value(code8(1 + i % kSuppliers))},
                       {"th_type", Value(Decimal(1))}, {"th_hist", Value("C")},
                       {"th_tdate", Value(kDay.add_days(-static_cast<int>(i % 1000)))},
                       {"th_ref", Value("INV" + std::to_string(i))}, {"th_desc", Value(desc_of(i))},
                       {"th_value", Value(money(value_pence(i)))}, {"th_tax", Value(money(value_pence(i) / 6))},
                       {"th_po_ref", Value("PO" + std::to_string(i % 5000))}, {"th_curr", Value("GBP")}});
            // One transaction in ten goes on to get two detail lines, 200,000 lines at the full
            // size.
            if (i % 10) continue;
            for (int k = 1; k <= 2; ++k)
                td.append({{"td_tcode", Value(code8(i + 1))}, {"td_line", Value(text::pad_left(std::to_string(k), 3))},
                           {"td_qty", Value(Decimal(k))}, {"td_desc", Value("Line " + std::to_string(k))},
                           {"td_scode", Value(item_code(1 + static_cast<int>(i % kItems)))},
                           {"td_ceach", Value(money(500))}, {"td_cvalue", Value(money(500 * k))}});
        }
        // The debit note, after the ledger's transactions.
        th.append({{"th_tcode", Value(note)}, {"th_acode", Value(code8(1))}, {"th_type", Value(Decimal(3))},
                   {"th_hist", Value("C")}, {"th_tdate", Value(kDay)}, {"th_ref", Value("DN-<1>")},
                   {"th_desc", Value("Returned & credited")}, {"th_cvalue", Value(money(-120000))},
                   {"th_ctax", Value(money(-20000))}, {"th_curr", Value("GBP")}});
        for (int k = 1; k <= kNoteLines; ++k)
            td.append({{"td_tcode", Value(note)}, {"td_line", Value(text::pad_left(std::to_string(k), 3))},
                       {"td_qty", Value(Decimal(-(k % 9 + 1)))}, {"td_desc", Value(desc_of(k))},
                       {"td_scode", Value(item_code(1 + (k * 7) % kItems))}, {"td_sanal", Value("PA1")},
                       {"td_taxcode", Value("1")}, {"td_ceach", Value(Decimal::from_scaled(12345 + k, 4))},
                       {"td_cvalue", Value(money(-(123 + k) * (k % 9 + 1)))}});
        // The tax row agrees with the note's header: goods of 1000.00 and tax at 20% of 200.00
        // make the 1200.00 there, all negative.
        tx.append({{"tx_tcode", Value(note)}, {"tx_taxcode", Value(" 1")}, {"tx_cgoods", Value(money(-100000))},
                   {"tx_ctax1", Value(money(-20000))}, {"tx_rate1", Value(Decimal(20))}});
        // The advice of 1,000 lines, and advices of ten lines each.
        for (int a = 1; a <= kAdvices; ++a) {
            const int lines = a == 1 ? kAdviceLines : 10;
            int64_t total = 0;
            for (int k = 0; k < lines; ++k) {
                const int64_t tran = a == 1 ? advice_tran(k) : (static_cast<int64_t>(a) * 97 + k * 13) % kSize;
                // Every fourth line is paid 1.00 short, so value and payment differ there and
                // swapped columns would show. Transaction 0 is worth 10.00 and is paid 9.00.
                const int64_t paid = value_pence(tran) - (k % 4 == 0 ? 100 : 0);
                rd.append({{"rd_rcode", Value(code8(a))}, {"rd_tcode", Value(code8(tran + 1))},
                           {"rd_payment", Value(money(paid))}, {"rd_esdinc", Value(k % 2 ? "Y" : "N")}});
                total += paid;
            }
            // The advice's value is the sum of the payments just written, so this row follows its
            // lines.
            ra.append({{"ra_rcode", Value(code8(a))}, {"ra_acode", Value(code8(1 + a % kSuppliers))},
                       {"ra_rdate", Value(kDay)}, {"ra_pdate", Value(kDay)}, {"ra_tcode", Value(code8(a))},
                       {"ra_value", Value(money(total))}});
        }
        // The delivery note of 999 lines among returns of ten.
        int64_t mref = 0;
        // The movement number runs on from note to note without starting again, so it is unique,
        // and inside a note its order is the order of the lines.
        for (int h = 1; h <= kOtherNotes; ++h) {
            const int lines = h == 1 ? kNoteLines : kOtherMoves;
            mh.append({{"mh_href", Value(code8(h))}, {"mh_dref", Value("RET-<" + std::to_string(h) + ">")},
                       {"mh_date", Value(kDay)}, {"mh_type", Value(Decimal(4))}, {"mh_acode", Value(code8(1))}});
            for (int k = 1; k <= lines; ++k) {
                const int item = 1 + (h * 31 + k * 7) % kItems;
                mo.append({{"mo_mref", Value(code8(++mref))}, {"mo_scode", Value(item_code(item))},
                           {"mo_href", Value(code8(h))}, {"mo_acode", Value(code8(1))},
                           {"mo_sku", Value("SKU-" + std::to_string(item))},
                           {"mo_desc", Value("Item " + std::to_string(item) + (item % 5 == 0 ? " & <lid>" : ""))},
                           {"mo_qty", Value(Decimal(-(k % 5 + 1)))},
                           {"mo_cstprc", Value(Decimal::from_scaled(15000 + k, 4))}, {"mo_cstper", Value(Decimal(1))},
                           {"mo_cost", Value(money((150 + k / 10) * (k % 5 + 1)))}});
            }
        }
        t.commit();
    }
};

Books& books() { return bench::books<Books>(); }

// ---- What each side hands over.

// The merged HTML's table rows (the captions' row and one per detail line) and the whole text.
bench::Figures html_figures(const std::string& html) {
    bench::Figures f;
    // A row runs from its opening tag up to the closing one, which is left out. Escaped values
    // hold no raw angle brackets, so data cannot start a false row.
    for (size_t at = html.find("<tr>"); at != std::string::npos; at = html.find("<tr>", at + 1))
        f.row(html.substr(at, html.find("</tr>", at) - at));
    // The hash covers what the rows leave out, such as the heading and the tail. Its value means
    // something only inside one run of the program, which is enough as both sides run here.
    f.add("html", std::to_string(std::hash<std::string>{}(html)));
    f.add("length", static_cast<long long>(html.size()));
    return f;
}
// The text page's line cells.
bench::Figures text_figures(const std::vector<frame::TextCell>& cells) {
    // Cells of other kinds are left out. Row and column count as well as the text, so the plain
    // side has to place its cells exactly where the page does.
    bench::Figures f;
    for (const frame::TextCell& c : cells)
        if (c.kind == 'D') f.row(c.row, c.col, c.text);
    return f;
}

// The lambdas return figures, so splitting and hashing the document is inside the timing, here and
// in plain_side alike. The figures of the last pass are the ones handed over.
template <class Make>
void ours(benchmark::State& state, const char* what, Make make) {
    Books& b = books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    bench::Figures f;
    for (auto _ : state) {
        f = make(book);
        benchmark::ClobberMemory();
    }
    bench::ours(state, what, f);
}

// ---- The plain side: the same rows read by SQL, the same template filled.

std::string column(sqlite3_stmt* q, int k) {
    const unsigned char* t = sqlite3_column_text(q, k);
    // NULL becomes an empty string, so an item for which the outer join finds no extra text, or
    // that has no part code, reads like one whose field is blank.
    return t ? text::trim(reinterpret_cast<const char*>(t)) : std::string();
}
// Amounts are stored as scaled whole numbers, so decimals must be the column's own scale: 12346 is
// 1.2346 with 4 but would be 123.46 with 2. NULL reads as 0.
Decimal number(sqlite3_stmt* q, int k, int decimals) { return Decimal::from_scaled(sqlite3_column_int64(q, k), decimals); }
// Dates are stored as one number of year, month and day: 20250630 gives 2025, then 202506 % 100 =
// 6, then 30. Zero, which is also how NULL reads, gives the empty date.
Date day(sqlite3_stmt* q, int k) {
    const int64_t ymd = sqlite3_column_int64(q, k);
    return ymd ? Date::from_ymd(static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100), static_cast<int>(ymd % 100))
               : Date();
}

// A template cut once into its head, detail row and tail, each a run of literal text and
// tokens; filled by looking each token up among the values given.
struct PlainTemplate {
    // Holds either literal text, or a token with the text left empty.
    struct Piece {
        std::string text;
        int token = -1;  // index into the token names, or -1 for literal text
    };
    // A token's position here is its slot in the values, so the v[n] that a caller fills must
    // follow the order of the names it passed.
    std::vector<std::string> tokens;
    std::vector<Piece> head, row, tail;

    // The detail row is the table row around the first occurrence of first_detail: back to the
    // nearest row opening, then forward past the closing tag, which is 5 characters long. The
    // captions' row ends before that and so stays in the head. The token must occur in the
    // template, and nowhere ahead of the detail row.
    PlainTemplate(const std::string& tmpl, std::vector<std::string> names, const std::string& first_detail)
        : tokens(std::move(names)) {
        const size_t token_at = tmpl.find(first_detail);
        const size_t row_at = tmpl.rfind("<tr", token_at);
        const size_t row_end = tmpl.find("</tr>", token_at) + 5;
        head = cut(tmpl.substr(0, row_at));
        row = cut(tmpl.substr(row_at, row_end - row_at));
        tail = cut(tmpl.substr(row_end));
    }
    // Cuts at the nearest token each time, so a cell around one token becomes literal, token,
    // literal. A token that is not among the names stays in the literal text. A name must not be
    // empty: it would match at once and the position would never move on.
    std::vector<Piece> cut(const std::string& s) const {
        std::vector<Piece> out;
        size_t at = 0;
        while (at < s.size()) {
            size_t best = std::string::npos;
            int which = -1;
            for (size_t t = 0; t < tokens.size(); ++t) {
                const size_t p = s.find(tokens[t], at);
                // A failed search gives npos, which is never below best, so which stays -1 when no
                // token is left and the rest becomes one literal.
                if (p < best) best = p, which = static_cast<int>(t);
            }
            if (which < 0) {
                out.push_back({s.substr(at)});
                break;
            }
            // Two tokens side by side have nothing between them, and no empty piece is made.
            if (best > at) out.push_back({s.substr(at, best - at)});
            out.push_back({{}, which});
            at = best + tokens[static_cast<size_t>(which)].size();
        }
        return out;
    }
    // Values by token index, escaped by the caller.
    static void put(std::string& out, const std::vector<Piece>& pieces, const std::vector<std::string>& values) {
        // The values must be as long as the token list, since the slot is used without a check.
        for (const Piece& p : pieces) out += p.token < 0 ? p.text : values[static_cast<size_t>(p.token)];
    }
};

// Escaping with the engine's function keeps one set of rules, so a difference in the output has to
// come from the data or the layout.
std::string esc(std::string_view t) { return frame::html_escape(t); }

// Formats with the engine's functions and the Book's settings. The call operator trims, for HTML
// cells; padded keeps the blanks that line up the text columns. The Book is held by reference and
// must outlive this object, as the one in plain_side does.
struct Fmt {
    const frame::Book& book;
    std::string operator()(const Decimal& v, const char* picture) const {
        return text::trim(frame::report_format(book.formats, Value(v), picture));
    }
    std::string padded(const Decimal& v, const char* picture) const {
        return frame::report_format(book.formats, Value(v), picture);
    }
    std::string date4(const Date& d) const { return text::trim(d.dtoc(book.date_format())); }
};

// The counterpart of ours for the plain connection. The lambdas prepare and finalize their
// statements in each pass, so that cost is timed; their templates are static and are cut on the
// first call alone.
template <class Make>
void plain_side(benchmark::State& state, const char* what, Make make) {
    Books& b = books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    bench::Figures f;
    for (auto _ : state) {
        f = make(b.plain, Fmt{book});
        benchmark::ClobberMemory();
    }
    bench::plain(state, what, f);
}

// ---- The remittance advice.

void remittance_html_ours(benchmark::State& state) {
    ours(state, "remittance html", [](const frame::Book& book) {
        auto html = purchase::remittance_html(book, books().advice, kRemittanceTemplate);
        // A missing document stops the benchmark instead of timing an empty result.
        if (!html) throw std::runtime_error("no advice");
        return html_figures(*html);
    });
}
void remittance_text_ours(benchmark::State& state) {
    ours(state, "remittance text", [](const frame::Book& book) {
        auto page = purchase::remittance_text_page(book, books().advice, kDay);
        if (!page) throw std::runtime_error("no advice");
        return text_figures(page->cells);
    });
}

struct PlainAdvice {
    std::string rcode, name;
    Decimal value;
};
// Reads the advice, then its supplier by the code found there: advice 1 belongs to supplier 1 + 1
// % 1000 = 2. A missing advice throws, while a missing supplier leaves the name empty. Resetting
// both statements ends their reads.
PlainAdvice plain_advice(sqlite3_stmt* ra, sqlite3_stmt* ac, const std::string& rcode) {
    PlainAdvice a{text::trim(rcode), {}, {}};
    sqlite3_bind_text(ra, 1, rcode.data(), static_cast<int>(rcode.size()), SQLITE_STATIC);
    if (sqlite3_step(ra) != SQLITE_ROW) throw std::runtime_error("no plain advice");
    a.value = number(ra, 1, 2);
    // TRANSIENT makes SQLite copy the code, as the pointer belongs to the current row of ra and is
    // lost when ra is reset.
    sqlite3_bind_text(ac, 1, reinterpret_cast<const char*>(sqlite3_column_text(ra, 0)), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(ac) == SQLITE_ROW) a.name = column(ac, 0);
    sqlite3_reset(ra);
    sqlite3_reset(ac);
    return a;
}
constexpr const char* kPlainAdviceSql = "SELECT ra_acode, ra_value FROM pl_ra WHERE ra_rcode = ?1 AND _del = 0";
constexpr const char* kPlainSupplierSql = "SELECT ac_name FROM pl_ac WHERE ac_acode = ?1 AND _del = 0";
// The HTML and the text function both read these columns by position, so a new column belongs at
// the end. A line whose transaction is absent or has _del set drops out through the join.
constexpr const char* kPlainAdviceLinesSql =
    "SELECT th.th_tcode, th.th_ref, th.th_desc, th.th_tdate, th.th_value, rd.rd_payment, th.th_type, th.th_po_ref"
    " FROM pl_rd rd JOIN pl_th th ON th.th_tcode = rd.rd_tcode AND th._del = 0"
    " WHERE rd.rd_rcode = ?1 AND rd._del = 0 ORDER BY rd.rd_tcode";

void remittance_html_plain(benchmark::State& state) {
    plain_side(state, "remittance html", [](sqlite3* db, const Fmt& fmt) {
        static const PlainTemplate t(kRemittanceTemplate,
                                     {"&RemittanceNumber&", "&SupplierName&", "&RemittanceValue&", "&TranHdrReference&",
                                      "&TranHdrNumber&", "&TranHdrDescription&", "&TranHdrTaxDate&",
                                      "&TranHdrTotalValue&", "&TranHdrPaymentMade&"},
                                     "&TranHdrReference&");
        sqlite3_stmt* ra = prepare(db, kPlainAdviceSql);
        sqlite3_stmt* ac = prepare(db, kPlainSupplierSql);
        sqlite3_stmt* rd = prepare(db, kPlainAdviceLinesSql);
        const PlainAdvice a = plain_advice(ra, ac, books().advice);
        // One set of values serves the whole document: slots 0 to 2 are filled here and stay,
        // while slots 3 to 8 are overwritten for each line.
        std::vector<std::string> v(t.tokens.size());
        v[0] = esc(a.rcode), v[1] = esc(a.name), v[2] = esc(fmt(a.value, kMoney));
        std::string out;
        PlainTemplate::put(out, t.head, v);
        // Bound without a copy, as the string in Books outlives the statement.
        sqlite3_bind_text(rd, 1, books().advice.data(), 8, SQLITE_STATIC);
        while (sqlite3_step(rd) == SQLITE_ROW) {
            // The reference token takes the transaction's code, and the number token takes its
            // th_ref.
            v[3] = esc(column(rd, 0)), v[4] = esc(column(rd, 1)), v[5] = esc(column(rd, 2));
            v[6] = esc(fmt.date4(day(rd, 3))), v[7] = esc(fmt(number(rd, 4, 2), kMoney));
            v[8] = esc(fmt(number(rd, 5, 2), kMoney));
            PlainTemplate::put(out, t.row, v);
        }
        PlainTemplate::put(out, t.tail, v);
        for (sqlite3_stmt* s : {ra, ac, rd}) sqlite3_finalize(s);
        return html_figures(out);
    });
}

void remittance_text_plain(benchmark::State& state) {
    plain_side(state, "remittance text", [](sqlite3* db, const Fmt& fmt) {
        sqlite3_stmt* ra = prepare(db, kPlainAdviceSql);
        sqlite3_stmt* ac = prepare(db, kPlainSupplierSql);
        sqlite3_stmt* rd = prepare(db, kPlainAdviceLinesSql);
        // The result is dropped: the header and supplier reads count in the time, but none of the
        // compared cells shows them.
        plain_advice(ra, ac, books().advice);
        std::vector<frame::TextCell> cells;
        sqlite3_bind_text(rd, 1, books().advice.data(), 8, SQLITE_STATIC);
        // The first line stands on row 11, and the figures include the row, so another start would
        // make every line differ from the page.
        int row = 11;
        // Captures row by reference, so the step at the end of the loop moves the next line's
        // cells down.
        auto put = [&](int col, std::string text) { cells.push_back({'D', row, col, std::move(text)}); };
        while (sqlite3_step(rd) == SQLITE_ROW) {
            put(0, frame::two_digit_year_date(fmt.book, day(rd, 3)));
            put(10, data::tran_short(sqlite3_column_int(rd, 6)));
            // The text fields fill their columns with no gap: 15 + 15 = 30, 30 + 15 = 45 and 45 +
            // 20 = 65. Nothing is escaped, as the page is plain text.
            put(15, text::pad_right(column(rd, 1), 15));
            put(30, text::pad_right(column(rd, 7), 15));
            put(45, text::left(text::pad_right(column(rd, 2), 20), 20));
            put(65, fmt.padded(number(rd, 4, 2), kMoneyShort));
            put(81, fmt.padded(number(rd, 5, 2), kMoneyShort));
            ++row;
        }
        for (sqlite3_stmt* s : {ra, ac, rd}) sqlite3_finalize(s);
        return text_figures(cells);
    });
}

// ---- The debit note.

void debit_html_ours(benchmark::State& state) {
    ours(state, "debit html", [](const frame::Book& book) {
        auto html = purchase::debit_html(book, books().note, kDebitTemplate);
        if (!html) throw std::runtime_error("no note");
        return html_figures(*html);
    });
}
void debit_text_ours(benchmark::State& state) {
    ours(state, "debit text", [](const frame::Book& book) {
        // The text page shows no item's texts and no tax analysis: its route reads neither.
        const purchase::PlDocSettings set = purchase::read_pl_doc_settings(book);
        // The settings above are read again in each pass, so that read is part of the time.
        auto page = purchase::debit_text_page(book, books().note, set);
        if (!page) throw std::runtime_error("no note");
        return text_figures(page->cells);
    });
}

// An outer join still finds a note whose supplier is absent, and the name is then empty.
constexpr const char* kPlainNoteSql =
    "SELECT th_ref, th_cvalue, ac.ac_name FROM pl_th th LEFT JOIN pl_ac ac ON ac.ac_acode = th.th_acode AND ac._del = 0"
    " WHERE th.th_tcode = ?1 AND th._del = 0";
// The lines with their items (the item code as the index keeps it, at its width).
constexpr const char* kPlainNoteLinesSql =
    "SELECT td.td_qty, td.td_desc, sf.sf_sku, sf.sf_desc, st.st_extra, td.td_ceach, td.td_cvalue, td.td_taxcode"
    " FROM pl_td td"
    " LEFT JOIN sc_sf sf ON sf.sf_scode = substr(td.td_scode || '        ', 1, 8) AND sf._del = 0"
    " LEFT JOIN sc_st st ON st.st_scode = sf.sf_scode AND st._del = 0"
    " WHERE td.td_tcode = ?1 AND td._del = 0 ORDER BY td.td_line";
// The lines' fields the text page shows (columns as above, the items' three left out).
constexpr const char* kPlainNoteTextLinesSql =
    "SELECT td.td_qty, td.td_desc, NULL, NULL, NULL, td.td_ceach, td.td_cvalue, td.td_taxcode"
    " FROM pl_td td WHERE td.td_tcode = ?1 AND td._del = 0 ORDER BY td.td_line";
constexpr const char* kPlainNoteTaxSql =
    "SELECT tx_taxcode, tx_cgoods FROM pl_tx WHERE tx_tcode = ?1 AND _del = 0 ORDER BY tx_taxcode";

void debit_html_plain(benchmark::State& state) {
    plain_side(state, "debit html", [](sqlite3* db, const Fmt& fmt) {
        static const PlainTemplate t(kDebitTemplate,
                                     {"&TranHdrNumber&", "&SupplierName&", "&TranHdrTotalValue&", "&TranDetQuantity&",
                                      "&TranDetDescription&", "&TranDetStockCode&", "&TranDetStockDesc&",
                                      "&TranDetStockExtra&", "&TranDetPriceEach&", "&TranDetPriceTotal&",
                                      "&TranDetTaxCode&"},
                                     "&TranDetQuantity&");
        sqlite3_stmt* th = prepare(db, kPlainNoteSql);
        sqlite3_stmt* td = prepare(db, kPlainNoteLinesSql);
        sqlite3_stmt* tx = prepare(db, kPlainNoteTaxSql);
        const std::string& code = books().note;
        std::vector<std::string> v(t.tokens.size());
        sqlite3_bind_text(th, 1, code.data(), 8, SQLITE_STATIC);
        if (sqlite3_step(th) != SQLITE_ROW) throw std::runtime_error("no plain note");
        // The number token shows th_ref, which holds angle brackets here and needs escaping. The
        // total is read at two decimals: -120000 is -1200.00.
        v[0] = esc(column(th, 0)), v[1] = esc(column(th, 2)), v[2] = esc(fmt(number(th, 1, 2), kMoney));
        std::string out;
        PlainTemplate::put(out, t.head, v);
        sqlite3_bind_text(td, 1, code.data(), 8, SQLITE_STATIC);
        while (sqlite3_step(td) == SQLITE_ROW) {
            v[3] = esc(fmt(number(td, 0, 2), "@z 999,999,999.99")), v[4] = esc(column(td, 1));
            v[5] = esc(column(td, 2)), v[6] = esc(column(td, 3)), v[7] = esc(column(td, 4));
            v[8] = esc(fmt(number(td, 5, 4), kMoney)), v[9] = esc(fmt(number(td, 6, 2), kMoney));
            v[10] = esc(column(td, 7));
            PlainTemplate::put(out, t.row, v);
        }
        // The tax rows the note's tax analysis is made of.
        sqlite3_bind_text(tx, 1, code.data(), 8, SQLITE_STATIC);
        while (sqlite3_step(tx) == SQLITE_ROW) benchmark::DoNotOptimize(number(tx, 1, 2));
        PlainTemplate::put(out, t.tail, v);
        for (sqlite3_stmt* s : {th, td, tx}) sqlite3_finalize(s);
        return html_figures(out);
    });
}

void debit_text_plain(benchmark::State& state) {
    plain_side(state, "debit text", [](sqlite3* db, const Fmt& fmt) {
        sqlite3_stmt* th = prepare(db, kPlainNoteSql);
        sqlite3_stmt* td = prepare(db, kPlainNoteTextLinesSql);
        const std::string& code = books().note;
        sqlite3_bind_text(th, 1, code.data(), 8, SQLITE_STATIC);
        if (sqlite3_step(th) != SQLITE_ROW) throw std::runtime_error("no plain note");
        std::vector<frame::TextCell> cells;
        // The lines start on row 12 here, one lower than on the remittance page.
        int row = 12;
        auto put = [&](int col, std::string text) { cells.push_back({'D', row, col, std::move(text)}); };
        sqlite3_bind_text(td, 1, code.data(), 8, SQLITE_STATIC);
        while (sqlite3_step(td) == SQLITE_ROW) {
            put(0, fmt.padded(number(td, 0, 2), kMoneyShort));
            // Padding to 65 and cutting to 45 gives exactly 45 characters, which fill columns 16
            // to 60.
            put(16, text::left(text::pad_right(column(td, 1), 65), 45));
            // This picture has 15 characters, the whole gap from column 61 to column 76.
            put(61, fmt.padded(number(td, 5, 4), "99,999,999.9999"));
            put(76, fmt.padded(number(td, 6, 2), kMoneyShort));
            ++row;
        }
        for (sqlite3_stmt* s : {th, td}) sqlite3_finalize(s);
        return text_figures(cells);
    });
}

// ---- The stock delivery note.

void delivery_html_ours(benchmark::State& state) {
    ours(state, "delivery html", [](const frame::Book& book) {
        // The fields the HTML route shows, as that route reads them.
        auto html = stock::delivery_note_html(book, books().delivery, kDeliveryTemplate);
        if (!html) throw std::runtime_error("no delivery note");
        return html_figures(*html);
    });
}
void delivery_text_ours(benchmark::State& state) {
    ours(state, "delivery text", [](const frame::Book& book) {
        // The text page shows no item's extra text or supplier part: its route reads neither.
        auto page = stock::delivery_note_text_page(book, books().delivery);
        if (!page) throw std::runtime_error("no delivery note");
        return text_figures(page->cells);
    });
}

// The supplier code in column 1 is not shown; plain_delivery passes it on as the second parameter
// of the HTML's movements query.
constexpr const char* kPlainDeliverySql =
    "SELECT mh_dref, mh_acode, ac.ac_name FROM sc_mh mh LEFT JOIN pl_ac ac ON ac.ac_acode = mh.mh_acode AND ac._del = 0"
    " WHERE mh.mh_href = ?1 AND mh._del = 0";
// The movements with their item's extra text and the supplier's first part code of the item.
constexpr const char* kPlainMovesSql =
    "SELECT mo.mo_qty, mo.mo_sku, mo.mo_desc, st.st_extra,"
    " (SELECT mc_mcode FROM sc_mc WHERE mc_scode = mo.mo_scode AND mc_acode = ?2 AND _del = 0 ORDER BY mc_mcode LIMIT 1),"
    " mo.mo_cstprc, mo.mo_cstper, mo.mo_cost"
    " FROM sc_mo mo LEFT JOIN sc_st st ON st.st_scode = mo.mo_scode AND st._del = 0"
    " WHERE mo.mo_href = ?1 AND mo._del = 0 ORDER BY mo.mo_mref";
// The movements' fields the text page shows (columns as above, the items' two left out).
constexpr const char* kPlainTextMovesSql =
    "SELECT mo.mo_qty, mo.mo_sku, mo.mo_desc, NULL, NULL, mo.mo_cstprc, mo.mo_cstper, mo.mo_cost"
    " FROM sc_mo mo WHERE mo.mo_href = ?1 AND mo._del = 0 ORDER BY mo.mo_mref";

// The plain note's header (dref, supplier name) and its movements bound.
std::pair<std::string, std::string> plain_delivery(sqlite3_stmt* mh, sqlite3_stmt* mo) {
    // mh has to stay on its row until the return, since the supplier code and both results are
    // read from it. mo is left bound but not stepped, ready for the caller's loop.
    const std::string& href = books().delivery;
    sqlite3_bind_text(mh, 1, href.data(), 8, SQLITE_STATIC);
    if (sqlite3_step(mh) != SQLITE_ROW) throw std::runtime_error("no plain delivery note");
    sqlite3_bind_text(mo, 1, href.data(), 8, SQLITE_STATIC);
    // The HTML's query looks up the part code by supplier and so has a second parameter. The text
    // page's query has one, and binding a second to it would be an error.
    if (sqlite3_bind_parameter_count(mo) >= 2)
        sqlite3_bind_text(mo, 2, reinterpret_cast<const char*>(sqlite3_column_text(mh, 1)), -1, SQLITE_TRANSIENT);
    return {column(mh, 0), column(mh, 2)};
}

void delivery_html_plain(benchmark::State& state) {
    plain_side(state, "delivery html", [](sqlite3* db, const Fmt& fmt) {
        static const PlainTemplate t(kDeliveryTemplate,
                                     {"&TranHdrNumber&", "&SupplierName&", "&TranDetQuantity&", "&TranDetCode&",
                                      "&TranDetDescription&", "&TranDetStockExtra&", "&TranDetStockSupp&",
                                      "&TranDetPriceEach&", "&TranDetPricePer&", "&TranDetPriceTotal&"},
                                     "&TranDetQuantity&");
        sqlite3_stmt* mh = prepare(db, kPlainDeliverySql);
        sqlite3_stmt* mo = prepare(db, kPlainMovesSql);
        const auto [dref, name] = plain_delivery(mh, mo);
        std::vector<std::string> v(t.tokens.size());
        v[0] = esc(dref), v[1] = esc(name);
        std::string out;
        PlainTemplate::put(out, t.head, v);
        while (sqlite3_step(mo) == SQLITE_ROW) {
            v[2] = esc(fmt(-number(mo, 0, 2), "@z 999,999,999.99")), v[3] = esc(column(mo, 1));
            v[4] = esc(column(mo, 2)), v[5] = esc(column(mo, 3)), v[6] = esc(column(mo, 4));
            // Unlike the debit note's HTML, this one shows the unit price with all four decimals.
            v[7] = esc(fmt(number(mo, 5, 4), "999,999,999,999.9999")), v[8] = esc(fmt(number(mo, 6, 2), kMoney));
            v[9] = esc(fmt(number(mo, 7, 2), kMoney));
            PlainTemplate::put(out, t.row, v);
        }
        PlainTemplate::put(out, t.tail, v);
        for (sqlite3_stmt* s : {mh, mo}) sqlite3_finalize(s);
        return html_figures(out);
    });
}

void delivery_text_plain(benchmark::State& state) {
    plain_side(state, "delivery text", [](sqlite3* db, const Fmt& fmt) {
        sqlite3_stmt* mh = prepare(db, kPlainDeliverySql);
        sqlite3_stmt* mo = prepare(db, kPlainTextMovesSql);
        // The header's texts are dropped here, but the call is still needed: it binds the
        // movements that the loop steps through.
        plain_delivery(mh, mo);
        std::vector<frame::TextCell> cells;
        int row = 12;
        auto put = [&](int col, std::string text) { cells.push_back({'D', row, col, std::move(text)}); };
        while (sqlite3_step(mo) == SQLITE_ROW) {
            put(0, fmt.padded(-number(mo, 0, 2), kMoneyShort));
            put(16, text::left(column(mo, 1) + " - " + column(mo, 2), 45));
            put(61, fmt.padded(number(mo, 5, 4), "99,999,999.9999"));
            put(76, fmt.padded(number(mo, 7, 2), kMoneyShort));
            ++row;
        }
        for (sqlite3_stmt* s : {mh, mo}) sqlite3_finalize(s);
        return text_figures(cells);
    });
}

}  // namespace

// Both sides of a pair pass the same title to the shared helpers. No iteration count is set, so
// the benchmark library chooses how many passes to run.
ACC_BENCHMARK(remittance_html_ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(remittance_html_plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(remittance_text_ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(remittance_text_plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(debit_html_ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(debit_html_plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(debit_text_ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(debit_text_plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(delivery_html_ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(delivery_html_plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(delivery_text_ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(delivery_text_plain)->Unit(benchmark::kMillisecond);

ACC_BENCH_MAIN();
