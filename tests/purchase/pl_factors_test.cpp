// A supplier's factors through the engine: the default-factor rule (and its refusal while
// another process holds a factor), the sealed bank details, the delete with the factor's
// contacts and their channels, a new factor abandoned, the refusals; and the rows of the
// supplier window's remittance, proforma and factor lists.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "frame/company/company_key.h"
#include "frame/procs/record_holds.h"
#include "purchase/pl_account_lists.h"
#include "purchase/pl_contacts.h"
#include "purchase/pl_factors.h"
#include "support/held_elsewhere.h"
#include "support/purchase_fixture.h"

namespace acc::purchase {
namespace {

using nominal::testing::d;

class PlFactorsTest : public acc::testing::PurchaseBookTest {
protected:
    void SetUp() override {
        PurchaseBookTest::SetUp();
        for (const char* t : {"pl_fa", "pl_ct", "pl_ra", "pl_rd", "pl_pl", "ac_ac"}) create(t);
        for (db::Cursor& st = tables("ac_st"); st.reccount() < 520;) st.append({});
        set_slot(data::counter::pl_factor, 1);
        set_slot(data::ac_st::company_data_key, 0,
                 frame::seal_company_data_key(environment().folders().system, frame::make_company_data_key()));
        co->state.get<frame::LockPatience>().half_seconds = 2;
        purchase_check = acc::testing::PurchaseCheckOptions::headers_only();
    }
    Factor factor(const std::string& name, const std::string& dflt = "") {
        Factor f;
        f.acode = paper;
        f.name = name;
        f.addr[0] = "4 Dock Road";
        f.pcode = "l3 4aa";
        f.dflt = dflt;
        return f;
    }
    // A saved new factor's code.
    std::string add(Factor f) {
        f.fcode = pl_new_factor_code(book());
        const Result<bool> r = pl_save_factor(book(), f, true);
        EXPECT_TRUE(r) << r.reason();
        return f.fcode;
    }
    std::string flag_of(const std::string& fcode) { return pl_read_factor(book(), fcode)->dflt; }
    std::string contact(const std::string& fcode, const std::string& name) {
        const std::string cc = text::pad_left(std::to_string(++contacts_), 8);
        tables("pl_ct").append({{"ct_ccode", Value(cc)}, {"ct_acode", Value(paper)}, {"ct_fcode", Value(fcode)},
                                {"ct_name", Value(name)}});
        tables("ac_ac").append({{"ac_ledger", Value("P")}, {"ac_acode", Value(paper)}, {"ac_ccode", Value(cc)},
                                {"ac_type", Value(Decimal(2))}, {"ac_data", Value("07700 900" + cc.substr(5))}});
        return cc;
    }
    int64_t count(const char* table) {
        db::DataSession s(environment());
        return s.open(table).count();
    }
    int contacts_ = 0;
};

TEST_F(PlFactorsTest, TheDefaultFactorIsAtMostOneAndChangesOnlyWhenAnotherTakesIt) {
    const std::string first = add(factor("Northern Factors", "Y"));
    const std::string second = add(factor("Bridge Finance", "Y"));
    EXPECT_EQ(flag_of(first), "N");
    EXPECT_EQ(flag_of(second), "Y");
    // "N" on the first never clears the second; "Y" again on the default touches nobody.
    Factor f = *pl_read_factor(book(), first);
    ASSERT_TRUE(pl_save_factor(book(), f, false));
    f = *pl_read_factor(book(), second);
    ASSERT_TRUE(pl_save_factor(book(), f, false));
    EXPECT_EQ(flag_of(first) + flag_of(second), "NY");
    // Saved without an answer the flag stays blank.
    EXPECT_EQ(flag_of(add(factor("Third Capital"))), "");

    // While another process holds the second, the first cannot take the default.
    const std::string before = snapshot({"pl_fa"});
    {
        auto held = acc::testing::held_elsewhere(environment().folders(), data::pl_fa::by_code, second);
        f = *pl_read_factor(book(), first);
        f.dflt = "Y";
        f.name = "Northern Factors (renamed)";
        EXPECT_EQ(pl_save_factor(book(), f, false).reason(), factor_text::other_held);
        EXPECT_EQ(snapshot({"pl_fa"}), before);
    }
    ASSERT_TRUE(pl_save_factor(book(), f, false));
    EXPECT_EQ(flag_of(first) + flag_of(second), "YN");
}

// Sealed in the table, opened by the read, masked to a view-only user, kept sealed as it
// was when saved unchanged; a full IBAN fits.
TEST_F(PlFactorsTest, BankDetailsAreSealedOpenedAndMasked) {
    Factor f = factor("Northern Factors");
    f.iban = "MT84MALT011000012345MTLCAST001S";
    f.bsort = "60-16-13";
    f.baccnt = "31926819";
    f.bic = "malttmtm";
    const std::string code = add(f);
    const std::string row = snapshot({"pl_fa"});
    for (const char* clear : {"MT84MALT", "60-16-13", "31926819"}) EXPECT_EQ(row.find(clear), std::string::npos) << clear;
    const Factor read = *pl_read_factor(book(), code);
    EXPECT_EQ(read.iban + "|" + read.bsort + "|" + read.baccnt + "|" + read.bic,
              "MT84MALT011000012345MTLCAST001S|60-16-13|31926819|MALTTMTM");
    ASSERT_TRUE(pl_save_factor(book(), read, false));
    db::DataSession s(environment());
    db::Cursor& fa = s.open("pl_fa");
    fa.set_order(data::pl_fa::by_code);
    ASSERT_TRUE(fa.seek_exact(code));
    EXPECT_NE(row.find(fa.trimmed("fa_iban")), std::string::npos);  // the same sealed text

    change([](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    const Factor masked = *pl_read_factor(book(), code);
    EXPECT_TRUE(masked.bank_masked);
    EXPECT_EQ(masked.baccnt, "****6819");
}

TEST_F(PlFactorsTest, BadInputIsRefusedWithNothingWritten) {
    const std::string code = add(factor("Northern Factors"));
    const std::string before = snapshot({"pl_fa", "ac_st"});
    struct Case {
        std::function<void(Factor&)> edit;
        bool is_new;
        const char* says;
    };
    const Case cases[] = {
        {[](Factor& f) { f.dflt = "X"; }, false, factor_text::default_yn},
        {[](Factor& f) { f.name = "  "; }, false, factor_text::no_name},
        {[&](Factor& f) { f.fcode = code; }, true, "Factor code 1 is already in use."},
        {[](Factor& f) { f.acode = "     999"; }, false, factor_text::no_supplier},
        {[](Factor& f) { f.baccnt = std::string(21, '1'); }, false, "The Bank account number is longer than 20 characters."},
    };
    for (const Case& k : cases) {
        Factor f = *pl_read_factor(book(), code);
        k.edit(f);
        EXPECT_EQ(pl_save_factor(book(), f, k.is_new).reason(), k.says);
    }
    change([](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    EXPECT_EQ(pl_save_factor(book(), *pl_read_factor(book(), code), false).reason(), factor_text::view_only);
    change([](frame::CompanyContext& c) { c.user_profile[3] = '1'; });
    EXPECT_EQ(pl_delete_factor(book(), paper, code).reason(), factor_text::no_delete);
    EXPECT_EQ(snapshot({"pl_fa", "ac_st"}), before);
}

// The delete takes the factor's contacts and their channels, and nothing of another
// factor or of the supplier's own address; a contact held elsewhere refuses it whole.
TEST_F(PlFactorsTest, ADeletedFactorTakesItsContactsAndTheirChannels) {
    const std::string gone = add(factor("Northern Factors")), kept = add(factor("Bridge Finance"));
    const std::string c1 = contact(gone, "Ann Hale");
    contact(gone, "Bo Reyes");
    contact(kept, "Cy Ward");
    contact("", "Di Moss");
    {
        auto held = acc::testing::held_elsewhere(environment().folders(), data::pl_ct::by_code, c1);
        const std::string before = snapshot({"pl_fa", "pl_ct", "ac_ac"});
        EXPECT_EQ(pl_delete_factor(book(), paper, gone).reason(), factor_text::contact_held);
        EXPECT_EQ(snapshot({"pl_fa", "pl_ct", "ac_ac"}), before);
    }
    ASSERT_TRUE(pl_delete_factor(book(), paper, gone));
    EXPECT_FALSE(pl_read_factor(book(), gone));
    EXPECT_TRUE(pl_read_factor(book(), kept));
    EXPECT_TRUE(pl_contacts_at(book(), paper, gone).empty());
    EXPECT_EQ(pl_contacts_at(book(), paper, kept).size() + pl_contacts_at(book(), paper, "").size(), 2u);
    EXPECT_EQ(count("ac_ac"), 2);
    EXPECT_EQ(pl_delete_factor(book(), paper, gone).reason(), factor_text::no_factor);
}

// Abandoned, a new factor leaves no contact behind and gives its code back while it is
// still the last one taken.
TEST_F(PlFactorsTest, AnAbandonedNewFactorLeavesNothingAndGivesItsCodeBack) {
    const std::string code = pl_new_factor_code(book());
    contact(code, "Ann Hale");
    EXPECT_EQ(pl_abandon_factor(book(), paper, code).value(), true);
    EXPECT_EQ(count("pl_ct") + count("ac_ac") + count("pl_fa"), 0);
    EXPECT_EQ(pl_new_factor_code(book()), code);
    // Another code taken since: this one stays used.
    const std::string later = pl_new_factor_code(book());
    EXPECT_EQ(pl_abandon_factor(book(), paper, code).value(), false);
    EXPECT_EQ(pl_new_factor_code(book()), text::pad_left(std::to_string(std::stoi(later) + 1), 8));
}

TEST_F(PlFactorsTest, TheListsOfTheSupplierWindowsPages) {
    // Factors: the default one marked, one without address lines its name alone.
    Factor bare = factor("Bridge Finance", "Y");
    bare.addr[0] = bare.pcode = "";
    add(factor("Northern Factors"));
    add(bare);
    frame::IndexPages pages(account_list_rows);
    pages.reset({pl_factors_key(paper)});
    const std::vector<ListedRow> factors = pl_factor_page(book(), pages, 0);
    ASSERT_EQ(factors.size(), 2u);
    EXPECT_EQ(text::trim(factors[0].line), "Northern Factors, 4 Dock Road, L3 4AA");
    EXPECT_EQ(factors[1].line.substr(0, 16), "*Bridge Finance ");
    EXPECT_EQ(factors[1].line.size(), 250u);

    // Advices newest first, the unpaid one with a blank paid date; its lines with the
    // amount to pay, a line whose transaction is gone said so.
    const std::string inv = document({.acode = paper, .lines = {{"100.00"}}, .taxes = {{1, "100.00"}}, .ref = "FP-2001", .date = d(2025, 3, 3)});
    db::Cursor& ra = tables("pl_ra");
    ra.append({{"ra_rcode", Value("      41")}, {"ra_acode", Value(paper)}, {"ra_rdate", Value(d(2025, 3, 1))},
               {"ra_value", Value(Decimal(1234))}, {"ra_pdate", Value(d(2025, 3, 4))}, {"ra_tcode", Value("     777")}});
    ra.append({{"ra_rcode", Value("      42")}, {"ra_acode", Value(paper)}, {"ra_rdate", Value(d(2025, 3, 10))},
               {"ra_value", Value(Decimal(60))}});
    tables("pl_rd").append({{"rd_rcode", Value("      42")}, {"rd_tcode", Value(inv)}, {"rd_payment", Value(Decimal(60))}});
    tables("pl_rd").append({{"rd_rcode", Value("      42")}, {"rd_tcode", Value("    9999")}, {"rd_payment", Value(Decimal(1))}});
    pages.reset({pl_advices_key(paper)});
    const std::vector<ListedRow> advices = pl_advice_page(book(), pages, 0);
    ASSERT_EQ(advices.size(), 2u);
    EXPECT_EQ(advices[0].line, "10/03/2025  42               60.00            ");
    EXPECT_EQ(advices[1].line, "01/03/2025  41            1,234.00  04/03/2025");
    EXPECT_EQ(advices[0].code, "      42");
    pages.reset({pl_advice_lines_key("42")});
    const std::vector<ListedRow> lines = pl_advice_line_page(book(), pages, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line.substr(0, 44), "03/03/25 Invoice       FP-2001         60.00");
    EXPECT_EQ(lines[0].code, inv);
    EXPECT_EQ(text::trim(lines[1].line), "Item P9999 not found?");
    EXPECT_EQ(text::trim(lines[1].code), "");

    // Proformas in the base currency, another currency marked.
    const std::string pro = document({.acode = paper, .lines = {{"50.00"}}, .taxes = {{1, "50.00"}}, .curr = "EUR", .hist = "P",
                                      .date = d(2025, 3, 5)});
    document({.acode = paper, .lines = {{"20.00"}}, .taxes = {{1, "20.00"}}, .hist = "C", .date = d(2025, 3, 6)});
    pages.reset({pl_proformas_key(paper)});
    const std::vector<ListedRow> proformas = pl_proforma_page(book(), pages, 0);
    ASSERT_EQ(proformas.size(), 1u);
    EXPECT_EQ(proformas[0].line.substr(0, 8), "05/03/25");
    EXPECT_EQ(proformas[0].line.substr(67), "         50.00c");
    EXPECT_EQ(proformas[0].code, pro);
}

}  // namespace
}  // namespace acc::purchase
