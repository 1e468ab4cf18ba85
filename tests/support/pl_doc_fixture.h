// Test fixture of the documents to suppliers: the purchase order fixture's company and
// e-mail recorder with its supplier given bank details (sealed under the company's data
// key), payment details and a factor, two invoices and an advice paying them, the shipped
// remittance advice layout and template in the layouts folder with their `ac_dl` rows and
// a recording printer.
//
//   class MyTest : public acc::purchase::testing::PlDocOutputTest {};
//   TEST_F(MyTest, ...) { choose(frame::device::view_text); pl_print_remittance(*app, rcode, "L"); ... }
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/tables_pl_po.h"
#include "frame/company/company_key.h"
#include "nominal/nl_settings_store.h"
#include "sales/windows/sl_windows.h"
#include "support/po_doc_fixture.h"

namespace acc::purchase::testing {

// The cells ("<td>...</td>") of the n-th (0-based) column of every table row of an HTML
// document, one after another: what a template's column shows of each line.
inline std::string html_column(const std::string& html, size_t n) {
    // Rows and cells are found as the literal tags "<tr>" and "<td>", so one written with
    // attributes is passed over. An n that no cell answers to adds nothing; a document without
    // rows gives an empty string.
    std::string out;
    for (size_t row = html.find("<tr>"); row != std::string::npos; row = html.find("<tr>", row + 1)) {
        size_t at = row;
        // Runs n + 1 times, each find starting one past the last hit: n = 0 stops at the first
        // cell after the row tag, n = 2 at the third.
        for (size_t k = 0; k <= n && at != std::string::npos; ++k) at = html.find("<td>", at + 1);
        // The 5 is the length of "</td>", so the cell keeps both its tags: in "<td>30.00</td>" the
        // closing tag is 9 on from the start and 14 characters are taken.
        if (at != std::string::npos) out += html.substr(at, html.find("</td>", at) + 5 - at);
    }
    return out;
}

// SetUp leaves one linked set of rows: supplier owns inv1, inv2 and debit, and the advice rcode
// pays the two invoices through its pl_rd lines. Tests reach the rows by these codes and read what
// was printed from jobs. The amounts agree with each other across tables, so a change to one
// usually needs its partners changed too.
class PlDocOutputTest : public PoDocOutputTest {
protected:
    void SetUp() override {
        PoDocOutputTest::SetUp();
        sales::register_sales_windows(registry);  // the HTML viewer
        // Created and opened in ds here, ahead of the ds->get calls that fill them further down.
        for (const char* t : {"pl_th", "pl_td", "pl_tx", "pl_ra", "pl_rd", "pl_fa"}) {
            create(t);
            ds->open(t);
        }
        // Kept ahead of the seal_setting calls: they seal bank details under the company's data
        // key, and their results are dereferenced at once, so sealing has to succeed.
        set_slot_key();
        // Each document is shipped twice, a JSON layout with third type letter P and an HTML
        // template with H, so hide_layouts can take away one and leave the other.
        ship("plr00007.json", "PL", "R", "P", "00007", "Plain remittance advice");
        ship("plr00022.html", "PL", "R", "H", "00022", "Plain remittance advice");
        ship("pld00008.json", "PL", "D", "P", "00008", "Plain debit note");
        ship("pld00023.html", "PL", "D", "H", "00023", "Plain debit note");
        // BACS is the supplier's own method and CHQ the one on the advice, so a document shows
        // which of the two it took.
        ds->get("ac_cd").append({{"cd_type", Value("Y")}, {"cd_code", Value("BACS")}, {"cd_desc", Value("Bank transfer")}});
        ds->get("ac_cd").append({{"cd_type", Value("Y")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")}});
        const frame::Book b = book();
        db::Cursor& ac = ds->get("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        // The replace below writes to the row the cursor stands on, so a missed seek must end the
        // set-up; a fatal failure here also keeps the test body from running.
        ASSERT_TRUE(ac.seek_exact(supplier));
        // The name carries <, > and &, which HTML output has to escape, and the payment
        // instructions hold two lines parted by a carriage return. The payable name differs from
        // the account name, and the currency is EUR although add_purchase writes GBP transactions.
        ac.replace({{"ac_accno", Value("BRO001")},
                                 {"ac_name", Value("Brookfield <Pottery> & Sons")},
                                 {"ac_addr1", Value("Kiln Yard")},
                                 {"ac_addr2", Value("Stoke")},
                                 {"ac_pcode", Value("ST1 2AB")},
                                 {"ac_country", Value("FRA")},
                                 {"ac_email", Value("accounts@brookfield.test")},
                                 {"ac_accref", Value("HART01")},
                                 {"ac_payable", Value("Brookfield Ltd")},
                                 {"ac_payins", Value("Quote our ref\rPay by the 5th")},
                                 {"ac_iban", Value(*nominal::seal_setting(b, "GB29NWBK60161331926819", 64))},
                                 {"ac_bsort", Value(*nominal::seal_setting(b, "601613", 40))},
                                 {"ac_baccnt", Value("")},
                                 {"ac_bic", Value("NWBKGB2L")},
                                 {"ac_pmcode", Value("BACS")},
                                 {"ac_termst", Value(Decimal(2))},
                                 {"ac_terms", Value(Decimal(30))},
                                 {"ac_credit", Value(Decimal(5000))},
                                 {"ac_curr", Value("EUR")},
                                 {"ac_taxref", Value("FR123")}});
        // Tied to the supplier by fa_acode. Name, reference, IBAN and e-mail all differ from the
        // supplier's, so a test can tell whose details were printed.
        ds->get("pl_fa").append({{"fa_acode", Value(supplier)},
                                 {"fa_fcode", Value("F1")},
                                 {"fa_name", Value("Northern Factors")},
                                 {"fa_addr1", Value("1 Bank St")},
                                 {"fa_pcode", Value("M1 1AA")},
                                 {"fa_accref", Value("NF-77")},
                                 {"fa_iban", Value(*nominal::seal_setting(b, "GB11FACT00001111222233", 64))},
                                 {"fa_bsort", Value("")},
                                 {"fa_email", Value("pay@factors.test")}});
        // add_purchase sets the due date 30 days on: 31 March for this one, 4 April for the next.
        inv1 = add_purchase(1, "PINV-1", "120.00", "Pots", d(2025, 3, 1));
        inv2 = add_purchase(1, "PINV-2", "80.00", "Urns", d(2025, 3, 5));
        // The value is the sum of the two lines below, 100.00 + 50.00.
        ds->get("pl_ra").append({{"ra_rcode", Value(rcode)},
                                 {"ra_acode", Value(supplier)},
                                 {"ra_rdate", Value(d(2025, 3, 10))},
                                 {"ra_pmcode", Value("CHQ")},
                                 {"ra_value", Value(Decimal::parse("150.00"))},
                                 {"ra_cwho", Value("ANNA")},
                                 {"ra_rnotes", Value("Part payment")}});
        // Both payments are partial, 100.00 of 120.00 and 50.00 of 80.00, yet the invoices'
        // th_ostdg stays at the full value, as these rows are written directly. Only this line
        // sets rd_esdinc.
        ds->get("pl_rd").append({{"rd_rcode", Value(rcode)}, {"rd_tcode", Value(inv1)},
                                 {"rd_payment", Value(Decimal::parse("100.00"))}, {"rd_esdinc", Value("Y")}});
        ds->get("pl_rd").append({{"rd_rcode", Value(rcode)}, {"rd_tcode", Value(inv2)},
                                 {"rd_payment", Value(Decimal::parse("50.00"))}});
        // A debit note of a stock line, a text line and a line of two tax rates.
        debit = add_purchase(2, "DN-<5>", "66.00", "Returned", d(2025, 3, 12));
        // There is no seek: the replace relies on the cursor still standing on the header
        // add_purchase has just appended. The tax of 11.00 is the 6 and 5 of the pl_tx rows, and
        // with 55.00 of goods makes the 66.00.
        db::Cursor& th = ds->get("pl_th");
        th.replace({{"th_ctax", Value(Decimal::parse("11.00"))}, {"th_dept", Value("GARDEN")}});
        struct L {
            const char* qty;
            const char* desc;
            const char* scode;
            const char* each;
            const char* value;
            int tax;
        };
        // The values add up to 55.00 of goods. A tax of 0 marks the text line, which gets an empty
        // tax code and analysis; 1 and 2 become " 1" and " 2", the codes of the pl_tx rows.
        const L lines[] = {{"2.00", "TP-8      Terracotta pots", "ITEM1", "15.0000", "30.00", 1},
                           {"0", "Cracked in transit", "", "0", "0", 0},
                           {"1.00", "Glazed urn & lid", "", "25.0000", "25.00", 2}};
        int n = 0;
        for (const L& x : lines)
            ds->get("pl_td").append({{"td_tcode", Value(debit)},
                                     {"td_line", Value(text::pad_left(std::to_string(++n), 3))},
                                     {"td_qty", Value(Decimal::parse(x.qty))},
                                     {"td_desc", Value(x.desc)},
                                     {"td_scode", Value(x.scode)},
                                     {"td_sanal", Value(x.tax ? "MATS" : "")},
                                     {"td_ceach", Value(Decimal::parse(x.each))},
                                     {"td_cvalue", Value(Decimal::parse(x.value))},
                                     {"td_taxcode", Value(x.tax ? " " + std::to_string(x.tax) : std::string())}});
        // 20% of the first line's 30.00 gives 6.00.
        ds->get("pl_tx").append({{"tx_tcode", Value(debit)}, {"tx_taxcode", Value(" 1")}, {"tx_desc", Value("Standard")},
                                 {"tx_rate1", Value(Decimal(20))}, {"tx_cgoods", Value(Decimal(30))},
                                 {"tx_ctax1", Value(Decimal(6))}});
        // 20% of the urn's 25.00 gives 5.00.
        ds->get("pl_tx").append({{"tx_tcode", Value(debit)}, {"tx_taxcode", Value(" 2")}, {"tx_desc", Value("Reduced")},
                                 {"tx_rate1", Value(Decimal(20))}, {"tx_cgoods", Value(Decimal(25))},
                                 {"tx_ctax1", Value(Decimal(5))}});
        // Both stock tables take the code padded to eight characters, and the two rows must share
        // it.
        ds->open("sc_sf").append({{"sf_scode", Value(text::pad_right("ITEM1", 8))}, {"sf_sku", Value("TP-8")},
                                  {"sf_desc", Value("Terracotta pot 8in")}});
        ds->open("sc_st").append({{"st_scode", Value(text::pad_right("ITEM1", 8))}, {"st_extra", Value("Frost proof")}});
        // The callbacks capture this fixture, so they may run only while it lives.
        frame::layout::plug_layout_devices(
            *app, {[this](const output::DrawnDocument& doc, const std::string& path) { return write_pdf(doc, path); },
                   [this](const output::DrawnDocument& doc, const output::PrintJob& job) {
                       // Texts of all pages run together, one item to a line, with no mark where a
                       // page ends.
                       std::string texts;
                       for (const auto& page : doc.pages)
                           for (const auto& item : page.items) texts += item.text + "\n";
                       jobs.emplace_back(job.printer_name, texts);
                       // Success is reported though nothing is printed, so the caller carries on
                       // as after a real job.
                       return output::OutputResult::success();
                   }});
    }

    // A shipped layout or template copied into the layouts folder, with its ac_dl row.
    void ship(const std::string& file, const char* t1, const char* t2, const char* t3, const char* code,
              const char* desc) {
        // The names are joined without a separator, so layouts must end in one. A failed copy
        // throws, and no ac_dl row is then added.
        std::filesystem::copy_file(std::string(ACC_SOURCE_ROOT) + "/src/company/layouts/" + file, layouts + file,
                                   std::filesystem::copy_options::overwrite_existing);
        add_layout(t1, t2, t3, code, desc);
    }
    // The layouts of a key ("PLDP") taken out of the layout table's reach.
    void hide_layouts(const std::string& key) {
        db::Cursor& dl = ds->get("ac_dl");
        // Walked in record order because the loop changes dl_type1: in an order built on that
        // field a changed row would move and the walk could miss others.
        dl.set_order(db::record_order);
        // For "PLDP" the row PL, D, P becomes XX, D, P and no longer matches, while "PLDH" is left
        // alone. An empty table ends the loop at once.
        for (bool ok = dl.go_top(); ok && !dl.eof(); ok = dl.skip())
            if (dl.trimmed("dl_type1") + dl.trimmed("dl_type2") + dl.trimmed("dl_type3") == key)
                dl.replace("dl_type1", Value("XX"));
    }
    // A purchase transaction of the supplier.
    std::string add_purchase(int type, const std::string& ref, const char* value, const std::string& desc, Date date) {
        // Counted up before use, so inv1, inv2 and debit get 1, 2 and 3, padded to eight.
        const std::string code = text::pad_left(std::to_string(++transactions_), 8);
        const Decimal v = Decimal::parse(value);
        // The value goes unchanged into the total, outstanding and currency amounts; tax is not
        // set here, so a caller needing it replaces the field afterwards.
        ds->get("pl_th").append({{"th_tcode", Value(code)},
                                 {"th_acode", Value(supplier)},
                                 {"th_type", Value(Decimal(type))},
                                 {"th_hist", Value("C")},
                                 {"th_tdate", Value(date)},
                                 {"th_pdate", Value(date.add_days(30))},
                                 {"th_ref", Value(ref)},
                                 {"th_po_ref", Value("PO-" + ref)},
                                 {"th_desc", Value(desc)},
                                 {"th_value", Value(v)},
                                 {"th_ostdg", Value(v)},
                                 {"th_cvalue", Value(v)},
                                 {"th_curr", Value("GBP")}});
        return code;
    }
    frame::Book book() { return app->book(*ds, "test"); }

    // Set when the fixture is constructed, so it is ready before SetUp links the advice and its
    // lines by it.
    const std::string rcode = text::pad_left("41", 8);
    std::string inv1, inv2, debit;
    std::vector<std::pair<std::string, std::string>> jobs;  // printer, texts printed

private:
    // Starts at 0 for each test, as GoogleTest builds a new fixture object every time, so the
    // codes are the same in every test.
    int transactions_ = 0;
};

}  // namespace acc::purchase::testing
