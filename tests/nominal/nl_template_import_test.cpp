// Chart-of-accounts templates: country filters, placeholders, exact tags, the code
// types and default slots, the merge with accounts that have postings, and the run
// that changes nothing when it cannot finish.
#include <gtest/gtest.h>

#include "nominal/nl_template_import.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

// Applies a chart template to a company and compares the accounts, codes and default slots read
// back afterwards with what the template should give. The tests share this one template, in which
// nearly every entry stands for a rule: a country filter, a placeholder, a missing tag, an account
// number that does not exist. They differ in what they set up before apply(): the company's
// country, old codes, postings, or a record locked by another session. A change to an entry here
// therefore has to be followed through the expectations of several tests.
const char* const chart_xml = R"(<?xml version="1.0"?>
<template>
 <chart_of_accounts>
  <account><code>1200</code><type>3</type><description>#app_bank_checking#</description><cash_book>Y</cash_book>
   <currency>GBP</currency><adp>4</adp><report_group>ASSETS</report_group></account>
  <account><code>1205</code><type>3</type><description>#app_bank_savings#</description><cash_book>Y</cash_book><adp>1</adp></account>
  <account><code>4000</code><type>2</type><description>#app_tax_free# sales</description><report_group>SALES</report_group><adp>2</adp></account>
  <account><code>1610</code><type>3</type><description>CIS deductions</description><only_country>GBR</only_country></account>
  <account><code>1620</code><type>3</type><description>US only</description><only_country>USA</only_country></account>
  <account><code>1630</code><type>3</type><description>Not here</description><exclude_country>GBR</exclude_country></account>
  <account><code>7000</code><type>1</type><description>Rent</description><adp>3</adp></account>
  <account><code>7100</code><type>1</type><description>Paypal fees</description></account>
  <account></account>
  <account><code>7200</code><type>1</type><description>After the empty one</description></account>
 </chart_of_accounts>
 <report_groups>
  <report><code>SALES</code><description>SALES</description><type>2</type><position>10</position></report>
  <report><code>ASSETS</code><description>ASSETS</description><type>3</type><position>4000</position></report>
 </report_groups>
 <purchase_analysis_codes>
  <purchase_analysis><code>RENT</code><description>Rent</description><account_purchase>7000</account_purchase><type>2</type></purchase_analysis>
  <purchase_analysis><code>NOWHERE</code><description>No account</description><account_purchase>8888</account_purchase><type>2</type></purchase_analysis>
 </purchase_analysis_codes>
 <payment_type_codes>
  <payment_type><code>BT</code><type>Y</type><description>Bank transfer</description><account_payment>1200</account_payment>
   <commission_rate>5</commission_rate><bank_cash>0</bank_cash></payment_type>
  <payment_type><code>CARD</code><type>P</type><description>Card</description><account_payment>1200</account_payment>
   <commission_rate>1.5</commission_rate><bank_cash>1</bank_cash></payment_type>
 </payment_type_codes>
 <defaults>
  <nl><paypal_sales_tax>7100</paypal_sales_tax><paypal_sales>4000</paypal_sales><opening_bals>9999</opening_bals>
   <curr_reval>5555</curr_reval></nl>
  <pl><payment_method>BT</payment_method></pl>
 </defaults>
</template>)";

// The helpers return whole tables as maps, so one comparison also catches entries that should not
// be there. Each opens a session of its own, which leaves the cursors of the fixture's session
// where they were.
class TemplateImportTest : public NominalBookTest {
protected:
    // Joins description, type, cash book mark, direct posting number and report group with bars,
    // under the account number. An empty field leaves an empty part, as in "Rent|1||3|".
    std::map<std::string, std::string> chart() {
        std::map<std::string, std::string> out;
        db::DataSession s(environment());
        db::Cursor& ac = s.open("nl_ac");
        ac.scan("", [&](db::Cursor& r) {
            out[r.trimmed("ac_accno")] = r.trimmed("ac_desc") + "|" + r.number("ac_type").to_string(0) + "|" +
                                         r.trimmed("ac_cash") + "|" + r.number("ac_direct").to_string(0) + "|" +
                                         r.trimmed("ac_rcode");
            return true;
        });
        return out;
    }
    // The key is the code type followed by the code, so report group SALES is found under
    // "NSALES". The account reference is not trimmed: a code without an account shows eight
    // blanks.
    std::map<std::string, std::string> codes() {
        std::map<std::string, std::string> out;
        db::DataSession s(environment());
        db::Cursor& cd = s.open("ac_cd");
        cd.scan("", [&](db::Cursor& r) {
            // Codes of type C are left out of the comparison.
            if (r.text("cd_type") == "C") return true;
            out[r.text("cd_type") + r.trimmed("cd_code")] = r.trimmed("cd_desc") + "|" + r.text("cd_ncode1") + "|" +
                                                             r.number("cd_rate").to_string(2) + "|" +
                                                             r.number("cd_value").to_string(0);
            return true;
        });
        return out;
    }
    // The slot number is the record number in the table. The text comes back padded to its field's
    // width, so callers either trim it or pad what they expect.
    std::string slot_text(int slot) {
        db::DataSession s(environment());
        db::Cursor& st = s.open("ac_st");
        st.go(slot);
        return st.text("st_str");
    }
    ChartImportResult apply(const std::string& xml = chart_xml) { return apply_chart_template(ctx(), xml); }
};

TEST_F(TemplateImportTest, ACompanyWithoutPostingsGetsTheTemplatesChartTheSameEachTime) {
    // The country must be set before the import, since the filters and the bank account names
    // depend on it.
    change([](CompanyContext& c) { c.app_iso3166_3 = "GBR"; });
    // A code the template does not have, of a type it does carry, to tell replacing from merging.
    ds->get("ac_cd").append({{"cd_type", Value("N")}, {"cd_code", Value("OLD")}});
    ASSERT_EQ(apply().outcome, ChartImport::applied);
    const auto first = chart();
    // With GBR, 1620 is for another country, 1630 excludes this one, and 7200 follows the empty
    // account, so none of the three appears. The company's own accounts are gone too, as nothing
    // is posted to them.
    EXPECT_EQ(first, (std::map<std::string, std::string>{
                         {"1200", "Bank - Current A/c.|3|Y|4|ASSETS"},
                         {"1205", "Bank - Deposit A/c.|3|Y|1|"},
                         {"4000", "tax_free sales|2||2|SALES"},  // an empty tag empties the field
                         {"1610", "CIS deductions|3||0|"},
                         {"7000", "Rent|1||3|"},
                         {"7100", "Paypal fees|1||0|"},
                     }));
    const auto first_codes = codes();
    EXPECT_EQ(first_codes.count("NOLD"), 0u);  // the code types the template carries are replaced
    // A report group keeps its position in the account reference, right-aligned in eight
    // characters, and its type in the rate, so type 2 reads as 2.00.
    EXPECT_EQ(first_codes.at("NSALES"), "SALES|      10|2.00|0");
    EXPECT_EQ(first_codes.at("RRENT"), "Rent|" + get_nl_ncode(ctx(), "7000") + "|2.00|0");
    // Account 8888 does not exist, yet the code is still created, with a blank reference.
    EXPECT_EQ(first_codes.at("RNOWHERE"), "No account|        |2.00|0");
    // A purchase payment type takes no commission.
    EXPECT_EQ(first_codes.at("YBT"), "Bank transfer|" + get_nl_ncode(ctx(), "1200") + "|0.00|0");
    // The same two tags on a payment type of type P are kept: the rate 1.5 and the bank or cash
    // mark 1.
    EXPECT_EQ(first_codes.at("PCARD"), "Card|" + get_nl_ncode(ctx(), "1200") + "|1.50|1");
    // Exact tags: paypal_sales is not paypal_sales_tax; a default naming no account leaves its slot.
    EXPECT_EQ(slot_text(113), text::pad_right(get_nl_ncode(ctx(), "4000"), 254));
    // paypal_sales_tax comes first in the template, so a search by the start of the tag would have
    // put 7100 into slot 113 as well.
    EXPECT_EQ(slot_text(114), text::pad_right(get_nl_ncode(ctx(), "7100"), 254));
    EXPECT_EQ(text::trim(slot_text(110)), "");  // 9999 is not in the template's chart: gone with the clear-out
    EXPECT_EQ(text::trim(slot_text(59)), "BT");

    // Read between the two runs, because equal charts alone would not show that the account had
    // been given a new internal number.
    const std::string bank_no = get_nl_ncode(ctx(), "1200");
    ASSERT_EQ(apply().outcome, ChartImport::applied);
    EXPECT_EQ(chart(), first);
    EXPECT_EQ(codes(), first_codes);
    EXPECT_EQ(get_nl_ncode(ctx(), "1200"), bank_no);  // kept under its internal number
}

TEST_F(TemplateImportTest, CountryFiltersAndPlaceholdersFollowTheCompanysCountry) {
    change([](CompanyContext& c) { c.app_iso3166_3 = "USA"; });
    ASSERT_EQ(apply().outcome, ChartImport::applied);
    auto c = chart();
    EXPECT_EQ(c.count("1610"), 0u);
    EXPECT_EQ(c.count("1620"), 1u);
    EXPECT_EQ(c.count("1630"), 1u);
    EXPECT_EQ(c.count("7200"), 0u);  // after the first empty account nothing is read
    // The 20 characters include the bar after the description, so a longer name would fail.
    EXPECT_EQ(c.at("1205").substr(0, 20), "Bank - Savings A/c.|");
    EXPECT_EQ(c.at("1200").substr(0, 21), "Bank - Checking A/c.|");
    // A known placeholder gives its value, an unknown one just its name without "app_", and one
    // that is never closed stays as written.
    EXPECT_EQ(replace_chart_placeholders(book().company(), "a #app_currency# b #app_x#c #app_open"), "a GBP b xc #app_open");
}

TEST_F(TemplateImportTest, AccountsWithPostingsKeepEveryBalanceAndTheCodesMerge) {
    change([](CompanyContext& c) { c.app_iso3166_3 = "GBR"; });
    ds->get("ac_cd").append({{"cd_type", Value("N")}, {"cd_code", Value("OLD")}});
    // The two journals touch three accounts, as sales is in both; that is the count expected from
    // the import.
    journal(d(2025, 2, 10), bank, sales, "120.00");
    journal(d(2025, 3, 1), debtors, sales, "30.00");
    // Taken before the import, as the figures that the kept accounts must still show after it.
    const Totals bank_before = nl_totals(ctx(), bank, Span::cumulative);
    const Totals sales_before = nl_totals(ctx(), sales, Span::year);
    const ChartImportResult r = apply();
    ASSERT_EQ(r.outcome, ChartImport::applied);
    EXPECT_EQ(r.accounts_with_postings, 3);
    // The accounts keep their internal numbers, so every balance is found as before.
    EXPECT_EQ(get_nl_ncode(ctx(), "1200"), bank);
    EXPECT_EQ(get_nl_ncode(ctx(), "4000"), sales);
    EXPECT_EQ(get_nl_ncode(ctx(), "1100"), debtors);  // not in the template, kept for its postings
    // Eight blanks are the answer for an account number that is not in the chart.
    EXPECT_EQ(get_nl_ncode(ctx(), "1210"), std::string(8, ' '));  // no postings, not in the template: gone
    // Debit and credit are compared apart, since a net balance could agree while both sides had
    // changed.
    for (auto [ncode, span, want] : {std::tuple{bank, Span::cumulative, bank_before}, {sales, Span::year, sales_before}}) {
        const Totals now = nl_totals(ctx(), ncode, span);
        EXPECT_EQ(now.debit, want.debit);
        EXPECT_EQ(now.credit, want.credit);
    }
    const auto c = chart();
    // An account with postings keeps its number but still takes the template's description and
    // groups.
    EXPECT_EQ(c.at("4000"), "tax_free sales|2||2|SALES");
    // The codes merge: what the template does not carry stays.
    EXPECT_EQ(codes().count("NOLD"), 1u);
    EXPECT_EQ(codes().count("NSALES"), 1u);
    // Posting goes on as before on the kept accounts.
    journal(d(2025, 3, 2), bank, sales, "5.00");
}

TEST_F(TemplateImportTest, ABadTemplateOrALockedRecordLeavesTheChartAsItWas) {
    const auto before = chart();
    EXPECT_EQ(apply("   ").outcome, ChartImport::empty);
    // The account element is never closed, so the text is not well-formed XML.
    EXPECT_EQ(apply("<chart_of_accounts><account><code>1</code></chart_of_accounts>").outcome, ChartImport::invalid);
    EXPECT_EQ(chart(), before);
    // Another user holds an account the clear-out would remove.
    db::DataSession other(environment());
    db::Cursor& ac = other.open("nl_ac");
    // 9999 has no postings and is not in the template, so the import has to remove it and runs
    // into the lock. The key is padded to the field's eight characters for an exact match.
    ASSERT_TRUE(ac.seek_exact("9999    "));
    ASSERT_TRUE(ac.lock_record());
    EXPECT_EQ(apply().outcome, ChartImport::locked);
    // Compared while the lock is still held: what the import had done before it met the lock must
    // be undone as well.
    EXPECT_EQ(chart(), before);
    ac.unlock_record();
}

}  // namespace
}  // namespace acc::nominal::testing
