// A closed tax period shown again from the records its period end stored: the stored
// figures after the transaction's lines changed, "DEL" for a transaction deleted since,
// "PART" for one reported in part, advance records; and the section's lines as the
// passes write them (columns, marks, checks), through a writer that keeps pages of text.
#include <gtest/gtest.h>

#include "frame/report/report_format.h"
#include "sales/sl_delete.h"
#include "support/tax_return_fixture.h"

namespace acc::tax {
namespace {

using acc::testing::TaxReturnTest;

const Date jan1 = Date::from_ymd(2025, 1, 1), jan31 = Date::from_ymd(2025, 1, 31);

// Pages of text as the report engine would lay them out: each value formatted by its
// picture at its column; a new page begins with a line naming its section.
class PageWriter : public ReturnWriter {
public:
    explicit PageWriter(frame::NumberFormats f, int end_line = 58) : formats_(f), end_line_(end_line) {}
    bool prints() const override { return true; }
    void section(Section s) override {
        section_ = s;
        new_page();
    }
    void line(const char*, int col, const Value& v, const std::string& picture, const std::string&) override {
        std::string& l = at(line_);
        const std::string t = frame::report_format(formats_, v, picture);
        if (l.size() < col + t.size()) l.resize(col + t.size(), ' ');
        l.replace(col, t.size(), t);
    }
    void centre(const std::string& t, int width) override { line(nullptr, std::max(0, (width - int(t.size())) / 2), Value(t), "", ""); }
    void advance(int n) override {
        line_ += n;
        if (line_ > end_line_) new_page();
    }
    void new_page() override {
        pages.emplace_back();
        line_ = 0;
        at(0) = std::string("== ") + static_cast<char>(section_);
        line_ = 5;
    }
    // Every line of every page, trailing blanks removed, blank lines left out.
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        for (const auto& p : pages)
            for (const std::string& l : p)
                if (!text::trim(l).empty()) v.push_back(text::rtrim(l));
        return v;
    }
    std::string line_with(const std::string& part) const {
        for (const std::string& l : lines())
            if (l.find(part) != std::string::npos) return l;
        return {};
    }
    std::vector<std::vector<std::string>> pages;

private:
    std::string& at(int n) {
        auto& p = pages.back();
        if (static_cast<int>(p.size()) <= n) p.resize(n + 1);
        return p[n];
    }
    frame::NumberFormats formats_;
    int end_line_;
    int line_ = 0;
    Section section_ = Section::sales;
};

class TaxClosed : public TaxReturnTest {
protected:
    PageWriter printed(Date from, Date to, int wide = 0, int lines = 0, int addresses = 0, int end_line = 58) {
        ReturnRun run = run_of(from, to);
        run.nwide = wide;
        run.ninvlines = lines;
        run.nincaddr = addresses;
        PageWriter out(book().formats, end_line);
        last = Accumulators{};
        sales_pass(book(), run, last, out);
        purchase_pass(book(), run, last, out);
        return out;
    }
    std::string cells(const CodeCells& c) {
        std::string t;
        for (const Decimal& d : c) t += (t.empty() ? "" : " ") + d.to_string(2);
        return t;
    }
    Accumulators last;
};

TEST_F(TaxClosed, ReplaysTheStoredFiguresWithTheirMarks) {
    schemes(2, 2, true);
    const std::string part = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    sl_allocate(receipt(acme, "60.00", d(2025, 1, 20)), part, "60.00", d(2025, 1, 20));
    const std::string whole = sale(beta, {{1, "50.00", "10.00"}}, d(2025, 1, 12));
    sl_allocate(receipt(beta, "60.00", d(2025, 1, 20)), whole, "60.00", d(2025, 1, 20));
    const std::string gone = sale(beta, {{2, "40.00", "2.00"}}, d(2025, 1, 14));
    const std::string advance = receipt(beta, "120.00", d(2025, 1, 25), "20.00");
    const std::string bill = purchase(paper, {{1, "200.00", "40.00"}}, d(2025, 1, 9));
    pl_allocate(paid(paper, "120.00", d(2025, 1, 21)), bill, "120.00", d(2025, 1, 21));
    // The period end as it was run: what each took, written as the period end writes it.
    const Accumulators live = passes(jan1, jan31);
    period_end(jan31, 2, 2, true);
    reported("S", part, jan31, {{1, "50.00", "10.00"}});
    reported("S", whole, jan31, {{1, "50.00", "10.00"}});
    reported("S", gone, jan31, {{2, "40.00", "2.00"}});
    reported("P", bill, jan31, {{1, "100.00", "20.00"}});
    advance_record("S", advance, jan31, "120.00", "20.00");
    // Since then: one transaction deleted, another's lines changed.
    ASSERT_TRUE(sales::sl_delete_transaction(book(), gone));
    db::Cursor& tx = tables("sl_tx");
    tx.set_order(data::sl_tx::by_transaction);
    ASSERT_TRUE(tx.seek_exact(part + " 1"));
    tx.replace("tx_goods", Value(n("999.00")));

    const PageWriter out = printed(jan31, jan31);
    EXPECT_EQ(cells(last.m_sl_tax_inv[1]), cells(live.m_sl_tax_inv[1]));
    EXPECT_EQ(cells(last.m_sl_tax_inv[1]), "100.00 20.00 0.00 0.00 0.00");
    EXPECT_EQ(cells(last.m_sl_tax_inv[2]), "40.00 2.00 0.00 0.00 0.00");
    EXPECT_EQ(cells(last.m_pl_tax_inv[1]), "100.00 20.00 0.00 0.00 0.00");
    EXPECT_EQ(last.m_sl_advanced_pay.to_string(2) + " " + last.m_sl_advanced_vat.to_string(2), "100.00 20.00");
    EXPECT_EQ(last.m_deleted_sl, 1);
    EXPECT_EQ(out.line_with("INV" + part.substr(5)).substr(82), "PART");
    EXPECT_EQ(out.line_with("INV" + whole.substr(5)).size(), 80u) << "reported in full: no mark";
    EXPECT_EQ(out.line_with("INV" + part.substr(5)).substr(0, 66),
              "10/01/25  INV" + part.substr(5) + "   ACME     Acme Engineering                 50.00") << "as stored";
    EXPECT_EQ(out.line_with("INV" + gone.substr(5)).substr(82), "DEL");
    // The label runs into the account column at 19, as the sales section places them.
    EXPECT_EQ(out.line_with("Advance P"), "25/01/25  Advance PBETA     Beta Office Supplies            100.00         20.00");
    EXPECT_NE(out.line_with("SUP").find("PART"), std::string::npos);
}

// The columns of a transaction line in the three layouts, with the document lines, the
// address, the balance checks and the "End of" lines.
TEST_F(TaxClosed, SectionLinesByLayout) {
    schemes(1, 1);
    const std::string inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    purchase(paper, {{1, "200.00", "40.00"}}, d(2025, 1, 9));

    PageWriter narrow = printed(jan1, jan31, 0, 1, 1);
    const std::string ref = "INV" + inv.substr(5);
    const std::vector<std::string> want = {
        "== S",
        "10/01/25  " + ref + "   ACME     Acme Engineering                100.00         20.00",
        "                     1.00   Line 1",
        "1 High Street, AB1 2CD",
        "End of Sales Ledger transactions.",
        "== P",
        "09/01/25  SUP1            PAPER    Fenwick Paper Mills             200.00         40.00",
        "                    1.00  Line",
        "End of Purchase Ledger transactions."};
    EXPECT_EQ(narrow.lines(), want);

    levels({"VAT", "PST", "", ""});
    EXPECT_EQ(printed(jan1, jan31).line_with("ACME"),
              "10/01/25  " + ref + "   ACME     Acme Engineering                100.00         20.00          0.00");
    levels({"VAT", "PST", "GST", "HST"});
    EXPECT_EQ(printed(jan1, jan31).line_with("ACME"),
              "10/01/25  " + ref + "   ACME             100.00         20.00          0.00          0.00          0.00");
    levels({"VAT", "", "", ""});
    EXPECT_EQ(printed(jan1, jan31, 1).line_with("ACME"),
              "10/01/25  " + ref + "   ACME     Acme Engineering                100.00         20.00        120.00  Sale"
              "                GB123456789");
}

// Postponed import VAT: the transaction's th_postvat counted, its supplier marked " PV".
TEST_F(TaxClosed, PostponedVatMarksTheSupplierName) {
    schemes(1, 1);
    tax_codes({{9, "0", "0", "0", "      Y"}});
    const std::string t = purchase(haulage, {{9, "500.00"}}, d(2025, 1, 10));
    db::Cursor& th = tables("pl_th");
    th.set_order(data::pl_th::by_code);
    ASSERT_TRUE(th.seek_exact(t));
    th.replace("th_postvat", Value(n("100.00")));
    EXPECT_EQ(text::rtrim(printed(jan1, jan31).line_with("HAULAGE").substr(26, 33)), "HAULAGE  Greystone Logistics PV");
    EXPECT_EQ(text::rtrim(printed(jan1, jan31, 1).line_with("HAULAGE").substr(26, 33)), "HAULAGE  Greystone Logistics")
        << "no mark in the wide layout";
    EXPECT_EQ(last.m_post_vat.to_string(2), "100.00");
}

TEST_F(TaxClosed, BalanceChecksAndPageBreaks) {
    schemes(1, 1);
    const std::string inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    db::Cursor& tx = tables("sl_tx");
    tx.set_order(data::sl_tx::by_transaction);
    ASSERT_TRUE(tx.seek_exact(inv + " 1"));
    tx.replace("tx_goods", Value(n("90.00")));
    PageWriter out = printed(jan1, jan31);
    EXPECT_EQ(text::trim(out.line_with("BALANCE: Tax record")), "BALANCE: Tax record 90.00  Tran record 100.00");
    EXPECT_EQ(out.line_with("TAX BALANCE"), "");
    // A page of one line: the end line of the section stands alone on the next page.
    out = printed(jan1, jan31, 0, 0, 0, 5);
    ASSERT_GE(out.pages.size(), 3u);
    EXPECT_EQ(text::rtrim(out.pages[0][5]).substr(0, 8), "10/01/25");
    EXPECT_EQ(text::trim(out.pages[1][5]), "BALANCE: Tax record 90.00  Tran record 100.00");
}

}  // namespace
}  // namespace acc::tax
