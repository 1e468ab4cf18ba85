// Customer statements through the session: one foreign-currency statement alike through the
// layout (the PDF's text), the HTML and the text page; the dispatch and its refusals; the
// HTML template's transaction sections with their opening and total rows and the buckets;
// and that no statement writes to the ledger.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>

#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/report/report_run.h"
#include "sales/sl_statement.h"
#include "sales/windows/sl_print_document.h"
#include "sales/windows/sl_print_statement.h"
#include "sales/windows/sl_windows.h"
#include "support/doc_output_fixture.h"
#include "support/book_fixture.h"

namespace acc::sales::testing {
namespace {

namespace fs = std::filesystem;
namespace th = data::sl_th;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
Decimal n(const char* v) { return Decimal::parse(v); }

// The text page's cell at a row and column; "<none>" where nothing is written.
std::function<std::string(int, int)> cells_of(const TextPage& page) {
    std::map<std::pair<int, int>, std::string> m;
    for (const TextCell& c : page.cells) m[{c.row, c.col}] = c.text;
    return [m](int row, int col) {
        const auto it = m.find({row, col});
        return it == m.end() ? std::string("<none>") : it->second;
    };
}

class SlPrintStatementTest : public DocOutputTest {
protected:
    void SetUp() override {
        DocOutputTest::SetUp();
        register_sales_windows(registry);
        frame::layout::register_layout_windows(registry);
        const company::DefaultLayout* l = company::find_default_layout("sls00002.json");
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(frame::layout::save_layout(l->layout, layouts + "sls00002.json").ok());
        add_layout("SL", "S", "P", "00002", l->desc);
        frame::report_engine(*app).delivery.email = [this](const frame::EmailMessage& m) {
            sent.push_back(m);
            return true;
        };
        db::Cursor& cd = ds->get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        ASSERT_TRUE(cd.seek_exact("C" + text::pad_right("EUR", 8)));
        cd.replace("cd_value", Value(n("1.2")));
    }
    std::string last_message() { return ui.last_message() ? ui.last_message()->message.text : std::string(); }
    std::string file_text(const std::string& path) {
        std::ifstream f(path);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // A transaction of the fixture's customer.
    std::string add_tran(int type, const char* hist, const char* ref, Date tdate, Date pdate, const char* curr,
                         const char* value, const char* cvalue, const char* ostdg, const char* dispute = "") {
        const std::string code = add_invoice(type, hist, ref);
        set_header(code, {{th::th_tdate, Value(tdate)}, {th::th_pdate, Value(pdate)}, {th::th_curr, Value(curr)},
                          {th::th_value, Value(n(value))}, {th::th_cvalue, Value(n(cvalue))},
                          {th::th_ostdg, Value(n(ostdg))}, {th::th_tax, Value(Decimal(0))},
                          {th::th_ctax, Value(Decimal(0))}, {th::th_ctax1, Value(Decimal(0))},
                          {th::th_dispute, Value(dispute)}});
        return code;
    }
    void set_account(std::vector<db::Assignment> v) {
        db::Cursor& ac = ds->get("sl_ac");
        ac.go_top();
        ac.replace(v);
    }
    std::vector<frame::EmailMessage> sent;
};

TEST_F(SlPrintStatementTest, AForeignAccountShowsTheSameLinesAndBalanceThroughLayoutHtmlAndText) {
    // The account in EUR at 1.2: the fixture's GBP invoice of 145.00 is 174.00; a euro
    // invoice shows its own 120.00 (outstanding 60.00 of 120.00).
    set_account({{"ac_curr", Value("EUR")}, {"ac_credit", Value(Decimal(5000))}});
    add_tran(1, "C", "EU7", d(2025, 3, 12), d(2025, 4, 11), "EUR", "100.00", "120.00", "50.00");
    const Date cut = d(2025, 3, 14), after = cut.add_days(1);

    // Layout, written as a PDF file under the name set for it (no dialog), then cleared.
    ASSERT_TRUE(choose(frame::device::file_pdf));
    app->report.pdf_name = root + "/st.pdf";
    ASSERT_TRUE(sl_print_statement(*app, acode, "L", after, cut)) << last_message();
    EXPECT_TRUE(app->report.pdf_name.empty());
    const std::string pdf = file_text(root + "/st.pdf");
    for (const char* want : {"STATEMENT", "INV1042", "EU7", "174.00", "120.00", "60.00", "234.00", "EUR"})
        EXPECT_TRUE(has(pdf, want)) << want << "\n" << pdf;

    // HTML without sections: the open items, the balance behind the currency code.
    app->report.output = 0;
    const std::string html = sl_print_statement_html(
        *app, acode, "L", "<p>&CustomerBalance&|&CustomerCurrency&</p><table><tr><td>&TranHdrNumber&</td>"
                          "<td>&TranHdrTotalValue&</td><td>&TranHdrTotalOstdg&</td></tr></table>",
        after, cut);
    EXPECT_TRUE(has(html, "<p>EUR&nbsp;&nbsp;294.00|Euro</p>")) << html;
    EXPECT_TRUE(has(html, "<td>INV1042</td><td>174.00</td><td>174.00</td>")) << html;
    EXPECT_TRUE(has(html, "<td>EU7</td><td>120.00</td><td>60.00</td>")) << html;

    // The text page, and through the dispatch to the clipboard.
    {
        frame::Book b = app->book(*ds);
        Result<DocRecord> ac = load_customer(b, acode);
        ASSERT_TRUE(ac.ok());
        Result<Statement> st = sl_statement(b, acode, "EUR", after, cut, 0);
        ASSERT_TRUE(st.ok());
        const TextPage page = statement_text_page(b, *ac, *st, after, cut, "");
        const auto at = cells_of(page);
        EXPECT_EQ(page.title, "Customer Statement A/c: HAR001");
        EXPECT_EQ(at(7, 50), "All amounts are in EUR");
        EXPECT_EQ(at(4, 68), "5,000.00");
        EXPECT_EQ(at(4, 74), "GBP");
        EXPECT_EQ(at(5, 68), "30 days");
        EXPECT_EQ(at(11, 10), "Invoice   ");
        EXPECT_EQ(text::trim(at(11, 65)), "174.00");
        EXPECT_EQ(text::trim(at(12, 81)), "60.00");
        EXPECT_EQ(at(14, 45), "Total amount due:");
        EXPECT_EQ(text::trim(at(14, 81)), "234.00");
        EXPECT_EQ(page.info, "S" + acode);
        // The spreadsheet columns of the values that have one.
        std::map<std::pair<int, int>, std::string> sheet;
        for (const TextCell& c : page.cells) sheet[std::pair{c.row, c.col}] = c.sheet;
        const auto letter = [&](int row, int col) { return sheet[std::pair{row, col}]; };
        EXPECT_EQ(letter(7, 50), "B");
        EXPECT_EQ(letter(14, 45), "E");
        EXPECT_EQ(letter(14, 81), "G");
        EXPECT_EQ(letter(11, 65), "") << "the lines have none";
    }
    ASSERT_TRUE(choose(frame::device::clipboard));
    ASSERT_TRUE(sl_print_statement(*app, acode, "L", after, cut));
    EXPECT_TRUE(has(ui.clipboard, "All amounts are in EUR")) << ui.clipboard;
    EXPECT_TRUE(has(ui.clipboard, "234.00"));
}

TEST_F(SlPrintStatementTest, TheTextStatementsBroughtForwardOverdueAndFoot) {
    // Older items brought forward (an overdue invoice and a payment), a credit note from
    // the from date on; overdue counts invoices due before the cut-off date, never more
    // than the total due.
    add_tran(1, "C", "OLD1", d(2025, 1, 5), d(2025, 2, 4), "GBP", "100.00", "100.00", "100.00");
    add_tran(4, "C", "PAY1", d(2025, 1, 20), Date(), "GBP", "-30.00", "-30.00", "-30.00");
    add_tran(3, "C", "CRN1", d(2025, 3, 1), Date(), "GBP", "-200.00", "-200.00", "-200.00");
    set_mem(5, "Thank you for your custom.\r\nLine 2\r\nLine 3\r\nLine 4\r\nLine 5\r\nLine 6\r\nLine 7\r\nLine 8");
    frame::Book b = app->book(*ds);
    const Date from = d(2025, 3, 1), cut = d(2025, 3, 14);
    Result<Statement> st = sl_statement(b, acode, "", from, cut, 0);
    ASSERT_TRUE(st.ok());
    EXPECT_EQ(st->brought_forward, n("70.00"));
    EXPECT_EQ(st->brought_forward_overdue, n("100.00"));
    const TextPage page =
        statement_text_page(b, *load_customer(b, acode), *st, from, cut, read_output_settings(b).statement_message);
    const auto at = cells_of(page);
    EXPECT_EQ(at(11, 25), "As of: 28/02/25");
    EXPECT_EQ(at(11, 45), "Brought forward:");
    EXPECT_EQ(text::trim(at(11, 81)), "70.00");
    EXPECT_EQ(at(12, 10), "Credit    ");
    EXPECT_EQ(at(13, 22), "INV1042");
    EXPECT_EQ(text::trim(at(15, 81)), "15.00");  // 70 - 200 + 145
    // The foot starts on row 16: the overdue 100.00 cut down to the 15.00 due.
    EXPECT_EQ(at(16, 5), "Hartley Supplies Ltd");
    EXPECT_EQ(at(17, 45), "TOTAL AMOUNT OVERDUE:");
    EXPECT_EQ(text::trim(at(17, 81)), "15.00");
    EXPECT_EQ(at(19, 45), "PLEASE PAY OVERDUE AMOUNT BY RETURN");
    EXPECT_EQ(at(21, 45), "Thank you for your custom.");
    EXPECT_EQ(at(27, 45), "Line 7");
    EXPECT_EQ(at(28, 45), "<none>") << "seven message lines at most";
    EXPECT_EQ(at(24, 5), "Tel:");
    EXPECT_EQ(at(24, 15), "0113 496 0000");
}

TEST_F(SlPrintStatementTest, TheDispatchAndItsRefusalsOutputNothing) {
    const Date cut = d(2025, 3, 14);
    const std::string before = acc::testing::table_snapshot(app->environment(), {"sl_th", "sl_ac", "sl_td", "sl_tx"});
    // No output chosen.
    app->report.output = 0;
    EXPECT_FALSE(sl_print_statement(*app, acode, "L", cut, cut));
    EXPECT_EQ(last_message(), "No valid output type selected?  ");
    // A brought-forward statement with older items only: nothing from the from date on.
    ASSERT_TRUE(choose(frame::device::view_text));
    EXPECT_FALSE(sl_print_statement(*app, acode, "L", d(2025, 3, 12), cut));
    EXPECT_EQ(last_message(), "No transactions to report.  ");
    EXPECT_TRUE(app->stack().empty());
    // ... and the text output drops it without a word.
    ASSERT_TRUE(choose(frame::device::clipboard));
    ui.clipboard.clear();
    const size_t messages = ui.messages().size();
    EXPECT_FALSE(sl_print_statement(*app, acode, "L", d(2025, 3, 12), cut));
    EXPECT_EQ(ui.messages().size(), messages);
    EXPECT_TRUE(ui.clipboard.empty());
    // An unknown currency is named.
    set_account({{"ac_curr", Value("XYZ")}});
    EXPECT_FALSE(sl_print_statement(*app, acode, "L", cut, cut));
    EXPECT_TRUE(has(last_message(), "XYZ")) << last_message();
    set_account({{"ac_curr", Value("")}});
    // A text output while a report runs.
    app->report.running = true;
    EXPECT_FALSE(sl_print_statement(*app, acode, "L", cut, cut));
    EXPECT_TRUE(has(last_message(), "while a report is in progress")) << last_message();
    app->report.running = false;
    // "R" with the printer gives the preview; the one-off layout is used and cleared.
    ASSERT_TRUE(choose(frame::device::print));
    app->report.layout = "00002";
    EXPECT_TRUE(sl_print_statement(*app, acode, "R", cut, cut));
    EXPECT_TRUE(has(preview_texts(), "INV1042"));
    EXPECT_TRUE(app->report.layout.empty());
    app->release_all();
    // No statement layout at all.
    ds->get("ac_dl").go_top();
    ds->get("ac_dl").set_order(db::record_order);
    for (bool ok = ds->get("ac_dl").go_top(); ok && !ds->get("ac_dl").eof(); ok = ds->get("ac_dl").skip())
        if (ds->get("ac_dl").trimmed("dl_type2") == "S") ds->get("ac_dl").delete_record();
    ASSERT_TRUE(choose(frame::device::view_text));
    EXPECT_FALSE(sl_print_statement(*app, acode, "L", cut, cut));
    EXPECT_EQ(last_message(), "No statement layout could be found?  ");
    // E-mailed as a PDF: subject and kind, the file gone afterwards.
    marked_layout("SLS", "00009", "MARKED STATEMENT", "Marked");
    ASSERT_TRUE(choose(frame::device::email_pdf));
    EXPECT_TRUE(sl_print_statement(*app, acode, "L", cut, cut));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subject, "Statement for A/c: HAR001   Customer: Harrow Garden Centre");
    EXPECT_EQ(sent[0].kind_code, "SLSP");
    EXPECT_FALSE(fs::exists(sent[0].attachment));
    EXPECT_EQ(acc::testing::table_snapshot(app->environment(), {"sl_th", "sl_ac", "sl_td", "sl_tx"}), before);
}

TEST_F(SlPrintStatementTest, HtmlSectionsWithOpeningAndTotalRowsAndTheBuckets) {
    // Settled December invoice and its payment, an open January invoice overdue by 39
    // days (one in dispute), February's open invoice, March's fixture invoice.
    add_tran(1, "H", "DEC1", d(2024, 12, 5), d(2025, 1, 4), "GBP", "50.00", "50.00", "0");
    add_tran(4, "H", "DECP", d(2024, 12, 20), Date(), "GBP", "-50.00", "-50.00", "0");
    add_tran(1, "C", "JAN1", d(2025, 1, 4), d(2025, 2, 3), "GBP", "100.00", "100.00", "100.00");
    add_tran(1, "C", "JAN2", d(2025, 1, 6), d(2025, 2, 5), "GBP", "40.00", "40.00", "40.00", "Y");
    add_tran(1, "C", "FEB1", d(2025, 2, 10), d(2025, 3, 12), "GBP", "20.00", "20.00", "20.00");
    app->report.output = 0;
    const Date cut = d(2025, 3, 14);
    const std::string row = "<tr><td>&TranHdrNumber&|&TranHdrDescription&|&TranHdrRunningBalance&</td></tr>";
    auto section = [&](const char* status, bool opening, bool total) {
        return std::string("<!--#StartTransactions--><!--#Property StatementTransaction.Status=") + status + "-->" +
               (opening ? "<!--#Property StatementTransactionOpeningBalance=Y-->" : "") +
               (total ? "<!--#Property StatementSectionTotalOutstanding=Y-->" : "") + "<table>" + row +
               "</table><!--#EndTransactions-->";
    };
    const std::string tmpl = "<h1>&CustomerOverdue&|&CustomerOdue30&|&CustomerOdueCur&|&CustomerNotOdue&</h1>"
                             "<h2>&CustomerBalCur&|&CustomerBal30&|&CustomerBal60&|&CustomerBal90&</h2>" +
                             section("C", true, true) + "<hr>" + section("H", false, false) + "<hr>" +
                             section("O", false, true) + "<hr>" + section("B", true, true) + "<hr>" +
                             section("X", false, true);
    const std::string html = sl_print_statement_html(*app, acode, "L", tmpl, d(2025, 1, 1), cut, 0);
    const auto part = [&](int k) {
        size_t at = 0;
        for (int i = 0; i < k; ++i) at = html.find("<hr>", at) + 4;
        return html.substr(at, html.find("<hr>", at) - at);
    };
    // Overdue: JAN1 (39 days past due), FEB1 (2 days); the disputed JAN2 is not.
    EXPECT_TRUE(has(html, "<h1>120.00|100.00|20.00|185.00</h1>")) << html;
    EXPECT_TRUE(has(html, "<h2>145.00|20.00|140.00|0.00</h2>")) << html;
    // C: the opening row before the first open item, running outstanding, the total.
    EXPECT_TRUE(has(part(0), "|Balance b/fwd:|0.00</td></tr><tr><td>JAN1|Spring order|100.00</td>")) << part(0);
    EXPECT_TRUE(has(part(0), "INV1042|Spring order|305.00</td></tr><tr><td>|Current outstanding:|305.00")) << part(0);
    // H: the settled items from the from date on only.
    EXPECT_FALSE(has(part(1), "DEC1"));
    EXPECT_TRUE(has(part(1), "<table></table>")) << part(1);
    // O: the overdue invoices not in dispute.
    EXPECT_TRUE(has(part(2), "JAN1") && has(part(2), "FEB1") && !has(part(2), "JAN2")) << part(2);
    EXPECT_TRUE(has(part(2), "|Total overdue:|120.00")) << part(2);
    // B: from the from date, the running balance counting from the first transaction.
    EXPECT_TRUE(has(part(3), "|Balance b/fwd:|0.00</td></tr><tr><td>JAN1|Spring order|100.00")) << part(3);
    EXPECT_TRUE(has(part(3), "|Current outstanding:|305.00")) << part(3);
    // Any other status: an empty section.
    EXPECT_TRUE(has(part(4), "<table></table>")) << part(4);

    // Without sections, from equal to the cut-off: an open-item statement, no b/fwd row.
    const std::string plain = sl_print_statement_html(*app, acode, "L", "<table>" + row + "</table>", cut, cut, 0);
    EXPECT_FALSE(has(plain, "Balance b/fwd")) << plain;
    EXPECT_FALSE(has(plain, "DEC1"));
    EXPECT_TRUE(has(plain, "JAN1") && has(plain, "INV1042"));
    // Brought forward from February: the older items in one row.
    const std::string bf = sl_print_statement_html(*app, acode, "L", "<table>" + row + "</table>", d(2025, 2, 1), cut, 0);
    EXPECT_TRUE(has(bf, "<td>|Balance b/fwd:|140.00</td>")) << bf;
    EXPECT_FALSE(has(bf, "JAN1"));
    EXPECT_TRUE(has(bf, "FEB1|Spring order|160.00")) << bf;
}

// The invoice and the statement previewed in one start of the program and then in the
// next, after a first run that ended normally and after one killed with its session
// open: each run prints into a scratch set of its own, and the sets of ended runs go.
TEST_F(SlPrintStatementTest, InvoicesAndStatementsPrintInEveryRunOfTheProgram) {
    ASSERT_TRUE(choose(frame::device::view_text));
    const Date cut = d(2025, 3, 14), after = cut.add_days(1);
    // What a run shows: the preview's texts, or the messages it gave instead.
    struct Output {
        const char* name;
        const char* shows;
        std::function<void(frame::Session&)> print;
    };
    const std::vector<Output> outputs = {
        {"invoice", "Terracotta pots", [&](frame::Session& s) { sl_print_invoice(s, inv); }},
        {"statement", "INV1042", [&](frame::Session& s) { sl_print_statement(s, acode, "L", after, cut); }},
    };
    auto print_in = [&](const Output& o, RunEnd end) {
        return in_another_run(
            [&](frame::Session& s) {
                const size_t before = ui.messages().size();
                o.print(s);
                if (has(preview_texts(s), o.shows)) return std::string("shown");
                std::string said;
                for (size_t i = before; i < ui.messages().size(); ++i) said += ui.messages()[i].message.text + " | ";
                return "not shown: " + said;
            },
            end);
    };
    for (const Output& o : outputs)
        for (RunEnd first : {RunEnd::normal, RunEnd::killed}) {
            SCOPED_TRACE(std::string(o.name) + (first == RunEnd::normal ? " after a normal end" : " after a kill"));
            EXPECT_EQ(print_in(o, first), "shown");
            EXPECT_EQ(print_in(o, RunEnd::normal), "shown");
        }
    // Every run above has ended: a new session finds none of their scratch sets.
    frame::Session next(ui, registry);
    next.program = app->program;
    next.install_company(app->company_ptr());
    next.apply_folders();
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(app->program.reptemp_path))
        if (e.path().filename().string().starts_with("scratch-") && e.path().string() != app->scratch_folder() &&
            e.path().string() != next.scratch_folder())
            left.push_back(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_NE(next.scratch_folder(), app->scratch_folder()) << "each session its own";
    EXPECT_TRUE(next.scratch_folder().starts_with(app->program.reptemp_path + "scratch-"));
}

// A scratch set that cannot be made (a file where its folder goes): one message naming
// the folder, nothing output and nothing noted on the document.
TEST_F(SlPrintStatementTest, AScratchSetThatCannotBeMadeIsToldOnceNamingItsFolder) {
    ASSERT_TRUE(choose(frame::device::view_text));
    const std::string folder = app->scratch_folder();
    std::ofstream(folder) << "not a folder";
    const Date cut = d(2025, 3, 14);
    for (const char* kind : {"invoice", "statement"}) {
        SCOPED_TRACE(kind);
        ui.clear_messages();
        if (std::string(kind) == "invoice") sl_print_invoice(*app, inv);
        else EXPECT_FALSE(sl_print_statement(*app, acode, "L", cut.add_days(1), cut));
        ASSERT_EQ(ui.messages().size(), 1u);
        const std::string said = ui.messages()[0].message.text;
        EXPECT_TRUE(has(said, "The print copies could not be made in the folder " + folder + ": ")) << said;
        EXPECT_TRUE(has(said, std::string("Can not print ") + kind + ".")) << said;
        EXPECT_TRUE(preview_texts().empty());
    }
    EXPECT_EQ(text_of(header(inv, "th_log")), "");
}

}  // namespace
}  // namespace acc::sales::testing
