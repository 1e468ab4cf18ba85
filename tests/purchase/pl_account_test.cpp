// The supplier record: its save (corrections, diary events, archive stamps, the sealed
// bank details, the customer back-link), its read (code marks, rate, six years of
// turnover, masking), a new supplier's defaults, the refusals, and the record lock and
// the visible code's uniqueness between processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "data/tables_ac_fm.h"
#include "frame/procs/record_holds.h"
#include "purchase/pl_account.h"
#include "support/pl_records_fixture.h"
#include "support/book_fixture.h"

namespace acc::purchase {
namespace {

using testing::d;
using Row = std::map<std::string, std::string>;

// Fixture for the supplier record: a valid supplier to vary, saves at a fixed time, and reads of
// the stored rows both through the ledger's own functions and field by field.
class PlAccountTest : public testing::PlRecordsTest {
protected:
    void SetUp() override {
        PlRecordsTest::SetUp();
        // The bank details are sealed with this key; without it a save that carries any of them is
        // refused.
        with_data_key();
        // Keeps the wait for a record locked by another process short.
        co->state.get<frame::LockPatience>().half_seconds = 2;
    }

    // A supplier that passes every check, so a test that alters one field knows what caused the
    // outcome. Its acode is left empty, which makes the save create a supplier; one read back
    // carries its acode and is changed instead.
    static Supplier base(const std::string& accno = "ACME") {
        Supplier s;
        s.accno = accno;
        s.name = "Acme Fasteners Ltd";
        s.addr = {"1 Mill Lane", "Bolton", "", "", ""};
        s.pcode = "bl1 1aa";
        s.country = "GBR";
        s.termst = 2;
        s.terms = 30;
        s.credit = Decimal(5000);
        s.curr = "GBP";
        s.pmcode = "CHQ";
        s.taxxmpt = " 1";
        s.panal = "PURCH";
        s.dept = "NORTH";
        s.iban = "GB29NWBK60161331926819";
        s.bsort = "60-16-13";
        s.baccnt = "31926819";
        s.bic = "NWBKGB2L";
        return s;
    }

    // Saves at 10:00:00 + `second` on 14 March 2025.
    std::string save(const Supplier& s, int second = 0) {
        // The seconds tell successive saves apart in the stamps. The clock stays set after the
        // save, so later calls in the test also run at this time until the next save.
        co->clock = [second] { return DateTime(d(2025, 3, 14), 10 * 3600 + second); };
        auto r = pl_save_supplier(book(), s);
        EXPECT_TRUE(r.ok()) << r.reason();
        return r.ok() ? *r : std::string();
    }
    // A missing supplier is reported as a failure and an empty one returned, so the test carries
    // on without reading an absent value.
    Supplier shown(const std::string& acode) {
        auto r = pl_read_supplier(book(), acode);
        EXPECT_TRUE(r.has_value());
        return r ? r->supplier : Supplier{};
    }
    // Every field of every record as displayed. Two equal results show that nothing was added,
    // removed or altered between them.
    std::vector<Row> all_suppliers() {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("pl_ac");
        ac.set_order(0);
        std::vector<Row> out;
        for (ac.go_top(); !ac.eof(); ac.skip()) {
            Row r;
            for (const db::FieldDef& f : ac.def().fields) r[f.name] = ac.get(f.name).to_display();
            out.push_back(r);
        }
        return out;
    }
};

// The edge cases of the record, each a series of saves of one supplier (the first
// creates it, each later one edits what was read back), then the fields stored, the
// diary written and the customers' back-links.
TEST_F(PlAccountTest, RecordEdgeCases) {
    // Two customers, so that a supplier's link can be moved from one to the other.
    const std::string cust1 = add_customer("CUST1", "      71"), cust2 = add_customer("CUST2", "      72");
    using Edit = std::function<void(Supplier&)>;
    // Saves the supplier just as it was read, to show what an unchanged save does or leaves alone.
    const Edit none = [](Supplier&) {};
    // Each edit is one save. The fields are compared after the last one, while the events are the
    // supplier's whole diary, so an empty list means that no save wrote any.
    struct Case {
        const char* name;
        std::vector<Edit> saves;
        Row fields;                       // as stored, untrimmed where blanks matter
        std::vector<std::string> events;  // brief | notes
        std::map<std::string, std::string> links = {};  // customer code -> its ac_link
    } cases[] = {
        {"an empty currency is the base currency", {[](Supplier& s) { s.curr = ""; }}, {{"ac_curr", "GBP     "}}, {}},
        {"empty bank details are stored empty",
         {[](Supplier& s) { s.iban = s.bsort = s.baccnt = ""; }},
         {{"ac_iban", std::string(176, ' ')}, {"ac_bsort", std::string(176, ' ')}, {"ac_baccnt", std::string(108, ' ')}},
         {}},
        {"tax code 1 is stored right-aligned", {[](Supplier& s) { s.taxxmpt = "1"; }}, {{"ac_taxxmpt", " 1"}}, {}},
        {"a first registration number or tax reference writes no event, a change one each",
         {none, [](Supplier& s) { s.comref = "0123456"; s.taxref = "gb123"; },
          [](Supplier& s) { s.comref = "0765432"; s.taxref = "GB999"; }},
         {{"ac_comref", "0765432" + std::string(13, ' ')}, {"ac_taxref", "GB999" + std::string(15, ' ')}},
         {"Company registration number changed | Changed from 0123456 to 0765432 by TEST",
          "Company VAT reference changed | Changed from GB123 to GB999 by TEST"}},
        {"four changes in one save write four events in order; a new account none",
         {none, [](Supplier& s) { s.status = 2; s.termst = 3; s.terms = 45; s.credit = Decimal(12500); }},
         {{"ac_status", "2"}, {"ac_termst", "3"}, {"ac_terms", "45"}, {"ac_credit", "12500"}},
         {"Account status changed | Changed from 'Account OK' to 'Concerned' by TEST",
          "Credit terms changed | Changed from 'Days from invoice date' to 'Days from end of month' by TEST",
          "Credit period changed | Changed from 30 days to 45 days by TEST",
          "Credit limit changed | Changed from 5,000 to 12,500 by TEST"}},
        {"ticking the archive box stamps it; saving it unchanged leaves the stamps",
         {none, [](Supplier& s) { s.archived = true; }, none},
         {{"ac_archive", "A"}, {"ac_atime", "10:00:01"}, {"ac_awho", "TEST  "}},
         {}},
        {"unticking clears the mark and stamps it again",
         {[](Supplier& s) { s.archived = true; }, [](Supplier& s) { s.archived = false; }},
         {{"ac_archive", " "}, {"ac_atime", "10:00:01"}},
         {}},
        {"an active account saved as it is gets no archive stamps",
         {none, none}, {{"ac_archive", " "}, {"ac_atime", "        "}, {"ac_awho", "      "}}, {}},
        {"linking writes the customer's back-link; another link leaves the first as it was",
         {[&](Supplier& s) { s.link = cust1; }, [&](Supplier& s) { s.link = cust2; }},
         {{"ac_link", "      72"}},
         {},
         {{cust1, "SUPPLIER"}, {cust2, "SUPPLIER"}}},
        {"a link to a customer that is not there is dropped",
         {[](Supplier& s) { s.link = "      99"; }}, {{"ac_link", "        "}}, {}},
        {"codes not in the general codes are dropped, the country becomes the company's",
         {[](Supplier& s) { s.country = "XXX"; s.pmcode = "NOPE"; s.panal = "NOPE"; s.dept = "NOPE"; s.taxxmpt = "9";
                            // Status 7 and terms type 9 are not refused either: both are stored as
                            // 1, and the unknown disc is blanked.
                            s.disc = "D9"; s.status = 7; s.termst = 9; }},
         {{"ac_country", "GBR     "}, {"ac_pmcode", "        "}, {"ac_panal", "        "}, {"ac_dept", "        "},
          {"ac_taxxmpt", "  "}, {"ac_disc", "  "}, {"ac_status", "1"}, {"ac_termst", "1"}},
         {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Supplier s = base("SUP" + std::to_string(++n));
        std::string acode;
        // The index doubles as the second of the clock. In the archive case the saves run at
        // 10:00:00, 10:00:01 and 10:00:02, and the expected 10:00:01 proves that ticking the box
        // stamped it and the unchanged third save did not.
        for (size_t k = 0; k < c.saves.size(); ++k) {
            c.saves[k](s);
            acode = save(s, static_cast<int>(k));
            ASSERT_FALSE(acode.empty());
            // The next edit starts from what was stored. This also brings in the acode, without
            // which the second save would try to create another supplier under the same visible
            // code.
            s = shown(acode);
        }
        const Row row = supplier_row(acode);
        for (const auto& [field, value] : c.fields) EXPECT_EQ(row.at(field), value) << field;
        // Compared as a list, so the order of the events counts as well as their text.
        EXPECT_EQ(diary(acode), c.events);
        for (const auto& [customer, link] : c.links) {
            const Row cu = stored("sl_ac", data::sl_ac::by_code, customer);
            // The supplier's code is not known until it is saved, so the table writes SUPPLIER in
            // its place and it is swapped in here.
            EXPECT_EQ(cu.at("ac_link"), link == "SUPPLIER" ? acode : link) << customer;
        }
    }
}

TEST_F(PlAccountTest, SavedReadAndSavedAgainChangesNothingAndTheBankColumnsHoldNoClearText) {
    const std::string acode = save(base());
    EXPECT_EQ(pl_read_supplier(book(), acode)->cdate, d(2025, 3, 14));
    const Row created = supplier_row(acode);
    const Supplier once = shown(acode);
    EXPECT_EQ(once.iban, "GB29NWBK60161331926819");
    EXPECT_EQ(once.baccnt, "31926819");
    // The first save of the stored supplier adds its updated stamps and nothing else.
    save(once);
    // A new supplier has no updated stamps, so the first save after its creation sets them; the
    // copy below takes the old stamps back to show that no other field moved.
    Row first = supplier_row(acode);
    EXPECT_EQ(first.at("ac_uwho"), "TEST  ");
    Row without_stamps = first;
    without_stamps["ac_udate"] = created.at("ac_udate");
    without_stamps["ac_uwho"] = created.at("ac_uwho");
    EXPECT_EQ(without_stamps, created);
    // Read and saved again: nothing changes, the sealed details least of all.
    save(shown(acode));
    // The same IBAN seals to different text each time, as the second supplier below shows. Equal
    // rows therefore prove that unchanged bank details keep their stored text and are not sealed
    // again.
    EXPECT_EQ(supplier_row(acode), first);
    EXPECT_EQ(shown(acode), once);

    for (const char* field : {"ac_iban", "ac_bsort", "ac_baccnt"}) {
        const std::string raw = first.at(field);
        // The column must hold something, or the searches for clear text below would pass on a
        // blank field.
        EXPECT_FALSE(text::trim(raw).empty()) << field;
        for (const char* clear : {"GB29", "NWBK", "60161331926819", "60-16-13", "31926819"})
            EXPECT_EQ(raw.find(clear), std::string::npos) << field << " shows " << clear;
    }
    // A second supplier with the same details seals them differently.
    const std::string other = save(base("ACME2"));
    // If equal details gave equal text, two suppliers sharing an account could be matched from the
    // stored columns alone.
    EXPECT_NE(supplier_row(other).at("ac_iban"), first.at("ac_iban"));
}

// A save writes only the fields that change, and finds the supplier's record wherever it
// now is: moved to a new record, or its old record now another supplier's.
TEST_F(PlAccountTest, ASaveWritesOnlyWhatChangesIntoTheSuppliersRecordWhereverItIs) {
    const std::string acode = save(base());
    Supplier s = shown(acode);
    // Sets the updated stamps now, so that the save counted below has nothing left to write.
    save(s);  // the updated stamps
    db::Database& db = ds->database_of("pl_ac");
    // The write count catches what comparing rows cannot: a record written again with the same
    // values.
    const uint64_t writes = db.table_writes("pl_ac");
    save(shown(acode));
    EXPECT_EQ(db.table_writes("pl_ac"), writes) << "an unchanged supplier is not written";

    // Its record copied to a new one and the old one deleted.
    db::Cursor& ac = ds->open("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(acode));
    // The number of the record the supplier was saved in, now about to be deleted.
    const int64_t first = ac.recno();
    std::vector<Value> copy = ac.record();
    ac.delete_record();
    // The supplier keeps its code but has a new record number, so a save that went back to the old
    // number would miss it.
    ac.append_row(copy);
    const int64_t moved = ac.recno();
    s.name = "Moved Fasteners Ltd";
    save(s);
    EXPECT_EQ(supplier_field(acode, "ac_name"), "Moved Fasteners Ltd");

    // That record given to another supplier and the supplier copied on again: the save
    // leaves the other one alone.
    ASSERT_TRUE(ac.go(moved));
    // Sets a trap: the record where the supplier was last saved becomes supplier 77, and the
    // supplier itself moves to a third record. A save that trusted the record number without
    // checking the code would write over Other Ltd.
    copy = ac.record();
    ac.replace({{"ac_acode", Value("      77")}, {"ac_accno", Value("OTHER")}, {"ac_name", Value("Other Ltd")}});
    ac.append_row(copy);
    s.name = "Third Home Ltd";
    s.status = 2;
    save(s);
    EXPECT_EQ(supplier_field(acode, "ac_name"), "Third Home Ltd");
    EXPECT_EQ(supplier_field("      77", "ac_name"), "Other Ltd");
    // The status is checked too, because the save above changed name and status together and
    // neither may reach the other supplier.
    EXPECT_EQ(supplier_field("      77", "ac_status"), "1");
    EXPECT_NE(ac.recno(), first);
    // Three different names were saved as well, yet the diary holds the status change alone: a new
    // name writes no event.
    EXPECT_EQ(diary(acode), std::vector<std::string>{
                                "Account status changed | Changed from 'Account OK' to 'Concerned' by TEST"});
}

// A save compares the window's values with the record as it stands when it saves, also
// when this session saved the supplier last: the record changed since by another
// workstation or through this session, or the last save undone with the transaction
// around it.
TEST_F(PlAccountTest, ASaveComparesWithTheRecordAsItStandsSinceTheLastSave) {
    const std::string acode = save(base());
    Supplier s = shown(acode);
    // Takes the session as a parameter, so the same change can be made by another workstation or
    // by this one, in both cases without going through the supplier's save.
    const auto set_terms = [&](db::DataSession& data, int days) {
        db::Cursor& ac = data.open("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(acode));
        ac.replace(data::pl_ac::ac_terms, Value(Decimal(days)));
    };
    struct Case {
        const char* meanwhile;
        std::function<void()> change;  // leaves the stored period at `stored`
        int stored, saved;
    };
    // In the first two cases this session last saved 30 and the window still says 30, but the
    // record now says 45. Compared with the remembered 30 nothing would seem changed and 45 would
    // stay.
    const std::vector<Case> cases = {
        {"another workstation",
         [&] {
             acc::testing::TestBooks other(dir.path(), "OTHER");
             db::DataSession data(other.env);
             set_terms(data, 45);
         },
         45, 30},
        {"this session", [&] { set_terms(*ds, 45); }, 45, 30},
        {"the last save undone",
         [&] {
             // This transaction is never committed, so leaving the function undoes the save of 60
             // and the record is back at 30. A session that still remembered 60 would take the
             // next save of 60 for unchanged and write nothing.
             db::Transaction outer(ds->database_of("pl_ac"));
             Supplier longer = s;
             longer.terms = 60;
             save(longer);
         },
         30, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        s.terms = 30;
        save(s);  // kept by this session as saved
        // Counted before the change, so the undone save's diary entry must vanish as well: exactly
        // one more may be there at the end.
        const size_t events = diary(acode).size();
        c.change();
        EXPECT_EQ(supplier_field(acode, "ac_terms"), std::to_string(c.stored));
        s.terms = c.saved;
        save(s);
        EXPECT_EQ(supplier_field(acode, "ac_terms"), std::to_string(c.saved));
        const std::vector<std::string> after = diary(acode);
        ASSERT_EQ(after.size(), events + 1);
        // The old value in the entry is the one found in the record, such as 45, not the one this
        // session saved last.
        EXPECT_EQ(after.back(), "Credit period changed | Changed from " + std::to_string(c.stored) + " days to " +
                                    std::to_string(c.saved) + " days by TEST");
    }
}

// The codes a save checks are those the code table holds as it saves: added or removed
// through this session or by another workstation since the last save.
TEST_F(PlAccountTest, ASaveSeesTheCodeTableAsItStands) {
    const std::string acode = save(base());
    Supplier s = shown(acode);
    s.curr = "USD";
    // The currency is refused first, so that the later success can be put down to the row added in
    // between.
    EXPECT_EQ(pl_save_supplier(book(), s).reason(), "Currency USD not found?");
    {
        // The other workstation and its session end with the block, before the save that needs the
        // new code.
        acc::testing::TestBooks other(dir.path(), "OTHER");
        db::DataSession data(other.env);
        data.open("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("USD")}, {"cd_desc", Value("Dollars")},
                                   {"cd_value", Value(Decimal::parse("1.2500"))}});
    }
    save(s);
    EXPECT_EQ(supplier_field(acode, "ac_curr"), "USD");
    EXPECT_EQ(pl_read_supplier(book(), acode)->curr.text, "Dollars");
    db::Cursor& cd = ds->get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // The key is the one-letter type followed by the code padded to eight characters, which makes
    // nine in all.
    ASSERT_TRUE(cd.seek_exact("CUSD     "));
    cd.delete_record();
    s.name = "Renamed Ltd";
    // The name is the field being changed here, yet the stored currency is checked again and stops
    // the save because its code has gone.
    EXPECT_EQ(pl_save_supplier(book(), s).reason(), "Currency USD not found?");
    // A read does not fail on a missing code as a save does; it shows the mark in place of the
    // description.
    EXPECT_EQ(pl_read_supplier(book(), acode)->curr.text, supplier_text::not_found_mark);
}

TEST_F(PlAccountTest, ViewOnlyUsersSeeTheBankDetailsMaskedAndCannotSave) {
    const std::string acode = save(base());
    // In these tests '2' at index 3 means view only and '0' allows adding and changing.
    change([](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    auto r = pl_read_supplier(book(), acode);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->bank_masked);
    // The last four characters stay and the rest become stars, so the length is kept: 22
    // characters give 18 stars and 6819. The hyphen of the sort code counts as a character, hence
    // 6-13.
    EXPECT_EQ(r->supplier.iban, "******************6819");
    EXPECT_EQ(r->supplier.bsort, "****6-13");
    EXPECT_EQ(r->supplier.baccnt, "****6819");
    const Row before = supplier_row(acode);
    // What is handed back holds stars instead of the bank details; the refusal keeps them from
    // replacing the stored ones.
    auto saved = pl_save_supplier(book(), r->supplier);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.reason(), supplier_text::view_only);
    EXPECT_EQ(supplier_row(acode), before);
}

TEST_F(PlAccountTest, BadInputIsRefusedNamingTheFieldAndNothingIsWritten) {
    const std::string acode = save(base("TAKEN"));
    using Edit = std::function<void(Supplier&)>;
    // The expected text is searched for within the reason, so most cases name just the field and
    // leave the wording free.
    struct Case {
        const char* name;
        Edit edit;
        const char* says;  // in the reason
    } cases[] = {
        {"blank code", [](Supplier& s) { s.accno = " "; }, "account code"},
        {"duplicate code", [](Supplier& s) { s.accno = "taken"; }, "already used by another supplier"},
        {"code too long", [](Supplier& s) { s.accno = "TOOLONGCODE"; }, "account code TOOLONGCODE"},
        {"blank name", [](Supplier& s) { s.name = ""; }, "supplier's name"},
        {"unknown currency", [](Supplier& s) { s.curr = "xyz"; }, "Currency XYZ not found?"},
        {"negative credit period", [](Supplier& s) { s.terms = -1; }, "credit period"},
        {"negative credit limit", [](Supplier& s) { s.credit = Decimal(-10); }, "credit limit"},
        {"a name wider than its field", [](Supplier& s) { s.name = std::string(51, 'N'); },
         "The name can be at most 50 characters long."},
        {"an IBAN longer than 40", [](Supplier& s) { s.iban = std::string(41, '9'); }, "IBAN"},
    };
    // Taken once the first supplier is stored, because the duplicate case needs TAKEN in the
    // table; the lower-case "taken" must still clash with it.
    const std::vector<Row> before = all_suppliers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a valid supplier and spoils one field. The lengths sit one past
        // the limit: 51 letters for a name of 50, and 41 digits for an IBAN of 40.
        Supplier s = base("NEW1");
        c.edit(s);
        auto r = pl_save_supplier(book(), s);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.reason().find(c.says), std::string::npos) << r.reason();
    }
    // The same refusals for a change of the stored supplier (its code stays its own).
    Supplier stored_one = shown(acode);
    stored_one.credit = Decimal(-1);
    EXPECT_FALSE(pl_save_supplier(book(), stored_one).ok());
    // One comparison covers all the refusals so far, both the new suppliers and the change of the
    // stored one.
    EXPECT_EQ(all_suppliers(), before);
    EXPECT_TRUE(diary(acode).empty());

    // Without add/change rights, and a bank detail typed when no data key opens.
    change([](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    EXPECT_EQ(pl_save_supplier(book(), base("NEW2")).reason(), supplier_text::view_only);
    // The right to save is given back first, so that the next refusal comes from the missing key
    // and not from the profile.
    change([](frame::CompanyContext& c) { c.user_profile[3] = '0'; });
    set_slot(data::ac_st::company_data_key, 0, "");
    EXPECT_EQ(pl_save_supplier(book(), base("NEW3")).reason(), supplier_text::no_key);
    EXPECT_EQ(all_suppliers(), before);
    // With no bank detail the key is not needed.
    Supplier plain = base("NEW4");
    // Clears the three sealed fields; with any of them filled the save would need the key that was
    // just taken away.
    plain.iban = plain.bsort = plain.baccnt = "";
    EXPECT_TRUE(pl_save_supplier(book(), plain).ok());
}

TEST_F(PlAccountTest, ReadShowsTheCodesWithTheirMarksTheRateAndSixYears) {
    ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("USD")}, {"cd_desc", Value("Dollars")},
                             {"cd_value", Value(Decimal::parse("1.2500"))}});
    // The customer that ODD links to, while OLD links to a code with no customer behind it.
    const std::string cust = add_customer("CUST1", "      71");
    db::Cursor& ac = ds->open("pl_ac");
    // Written as old data may hold them: codes the save would have corrected.
    ac.append({{"ac_acode", Value("       5")}, {"ac_accno", Value("OLD")}, {"ac_country", Value("")},
               {"ac_pmcode", Value("")}, {"ac_curr", Value("USD")}, {"ac_taxxmpt", Value("")},
               {"ac_link", Value("      99")}});
    // Every code here is filled in but unknown, in contrast to the blank ones above; its customer
    // link is valid.
    ac.append({{"ac_acode", Value("       6")}, {"ac_accno", Value("ODD")}, {"ac_country", Value("XXX")},
               {"ac_pmcode", Value("NOPE")}, {"ac_curr", Value("ZZZ")}, {"ac_taxxmpt", Value(" 9")},
               {"ac_link", Value(cust)}});
    // The ordinary supplier for comparison: known codes and the base currency.
    ac.append({{"ac_acode", Value("       7")}, {"ac_accno", Value("FINE")}, {"ac_country", Value("FRA")},
               {"ac_pmcode", Value("CHQ")}, {"ac_curr", Value("GBP")}, {"ac_taxxmpt", Value(" 1")}});
    db::Cursor& to = ds->open("pl_to");
    // The six years run back from 2025 to 2020, so 2019 and 2026 fall just outside on either side.
    for (auto [year, value] : {std::pair{"2025", "100.00"}, {"2022", "40.50"}, {"2020", "7.00"}, {"2019", "9.00"},
                               {"2026", "3.00"}})
        to.append({{"to_acode", Value("       5")}, {"to_year", Value(year)}, {"to_value", Value(Decimal::parse(value))}});
    // A neighbour's year inside the six and a removed year of its own count for nothing.
    to.append({{"to_acode", Value("       6")}, {"to_year", Value("2024")}, {"to_value", Value(Decimal(11))}});
    to.append({{"to_acode", Value("       5")}, {"to_year", Value("2023")}, {"to_value", Value(Decimal(13))}});
    // Deletes the row just appended, on which the cursor still stands, so 2023 must come out as
    // zero.
    to.delete_record();

    // The code is given without its padding, and the record stored as seven blanks and a 5 is
    // still found.
    auto old = pl_read_supplier(book(), "5");
    ASSERT_TRUE(old);
    // A blank country is flagged as an error, but a blank payment method is acceptable and merely
    // gets a text saying so.
    EXPECT_EQ(old->country, (CodeText{"[none]", true}));
    EXPECT_EQ(old->pmcode, (CodeText{"(none specified)", false}));
    EXPECT_EQ(old->curr, (CodeText{"Dollars", false}));
    EXPECT_EQ(old->exchange_rate, Decimal::parse("1.25"));
    EXPECT_TRUE(old->foreign);
    EXPECT_EQ(old->taxcode, CodeText{});
    EXPECT_EQ(old->link_accno, "");
    EXPECT_EQ(old->supplier.link, "");  // dropped by the next save
    // Newest year first: 2025 is 100, 2022 is 40.5 in fourth place and 2020 is 7 in last; the
    // years between have no row that counts and give zero.
    const std::array<Decimal, 6> years = {Decimal(100), Decimal(0), Decimal(0), Decimal::parse("40.5"), Decimal(0),
                                          Decimal(7)};
    EXPECT_EQ(old->ytd, years);

    auto odd = pl_read_supplier_by_accno(book(), "odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->country, (CodeText{"[not found?]", true}));
    EXPECT_EQ(odd->pmcode, (CodeText{"[not found?]", true}));
    EXPECT_EQ(odd->curr, (CodeText{"[not found?]", true}));
    // An unknown currency gives a rate of 1, not zero and not an error.
    EXPECT_EQ(odd->exchange_rate, Decimal(1));
    EXPECT_EQ(odd->taxcode, (CodeText{"[not found?]", true}));
    EXPECT_EQ(odd->link_accno, "CUST1");

    auto fine = pl_read_supplier(book(), "       7");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->country, (CodeText{"France", false}));
    EXPECT_EQ(fine->pmcode, (CodeText{"Cheque", false}));
    EXPECT_FALSE(fine->foreign);
    EXPECT_EQ(fine->taxcode, (CodeText{"Standard", false}));

    EXPECT_FALSE(pl_read_supplier(book(), "      42"));
    // An empty visible code finds nothing.
    EXPECT_FALSE(pl_read_supplier_by_accno(book(), ""));
}

TEST_F(PlAccountTest, NewSupplierTakesTheSupplierDefaults) {
    set_slot(data::ac_st::pl_new_supplier_country.number, 0, "FRA");
    set_slot(data::ac_st::pl_new_supplier_payment_type.number, 0, "CHQ");
    set_slot(data::ac_st::pl_new_supplier_terms_type.number, 3);
    // One slot feeds two fields: its number is the credit period and its text the currency. The
    // period loses its fraction, so 45.7 becomes 45 and is not rounded to 46; the credit limit
    // below likewise goes from 2500.9 to 2500.
    set_slot(data::ac_st::pl_new_supplier_currency.number, Decimal::parse("45.7"), "EUR");
    set_slot(data::ac_st::pl_new_supplier_credit_limit.number, Decimal::parse("2500.9"));
    // One character for each mandatory input, with M meaning required. The text has eight
    // characters for nine flags, so the ninth comes out false.
    set_slot(data::ac_st::pl_mandatory_inputs.number, 0, "M.M....M");
    // The tax code is taken from the start of the text without its blank; the trailing xx must not
    // get into it.
    set_slot(data::ac_st::pl_new_supplier_tax_code.number, 0, " 1xx");
    const NewSupplier n = pl_new_supplier(book());
    EXPECT_EQ(n.supplier.status, 1);
    EXPECT_EQ(n.supplier.country, "FRA");
    EXPECT_EQ(n.country, (CodeText{"France", false}));
    EXPECT_EQ(n.supplier.pmcode, "CHQ");
    EXPECT_EQ(n.supplier.termst, 3);
    EXPECT_EQ(n.supplier.curr, "EUR");
    EXPECT_EQ(n.supplier.terms, 45);
    EXPECT_EQ(n.supplier.credit, Decimal(2500));
    EXPECT_EQ(n.supplier.taxxmpt, "1");
    EXPECT_EQ(n.taxcode, (CodeText{"Standard", false}));
    EXPECT_EQ(n.mandatory, (std::array<bool, 9>{true, false, true, false, false, false, false, true, false}));
    // No code is given out yet: a new supplier stays without one until it is saved.
    EXPECT_TRUE(n.supplier.acode.empty());
    EXPECT_TRUE(n.supplier.link.empty());

    set_slot(data::ac_st::pl_new_supplier_country.number, 0, "");
    set_slot(data::ac_st::pl_new_supplier_currency.number, 0, "QQQ");
    const NewSupplier bare = pl_new_supplier(book());
    // A blank default country is flagged with an empty text and an unknown currency with its own
    // wording, unlike the bracketed marks that a read of a stored supplier gives.
    EXPECT_EQ(bare.country, (CodeText{"", true}));
    EXPECT_EQ(bare.curr, (CodeText{"Not found?", true}));
}

// Another workstation holds the supplier's record (a posting moving its balance) and a
// customer's: the save waits its while and is refused, writing nothing; the back-link
// to the held customer is given up while the new supplier is saved.
TEST_F(PlAccountTest, ARecordHeldElsewhereRefusesTheSaveAndTheBackLinkGivesUp) {
    const std::string acode = save(base());
    const std::string cust = add_customer("CUST1", "      71");
    // One pipe tells the parent that the locks are held, the other tells the child to let go.
    // Neither side depends on timing.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const frame::CompanyContext company = co->company;
    // The locks have to come from a real second process for this to test what two workstations do
    // to each other.
    const pid_t pid = fork();
    if (pid == 0) {
        int rc = 1;
        try {
            // The child opens the books afresh instead of using the handles it inherited through
            // the fork.
            acc::testing::TestBooks other(dir.path(), "OTHER");
            db::DataSession data(other.env);
            db::Cursor& ac = data.open("pl_ac");
            ac.set_order(data::pl_ac::by_code);
            db::Cursor& cu = data.open("sl_ac");
            cu.set_order(data::sl_ac::by_code);
            // The byte is sent after both records are locked, so the parent cannot start its saves
            // too early.
            if (ac.seek_exact(acode) && ac.lock_record() && cu.seek_exact(cust) && cu.lock_record()) {
                char b = 'x';
                // The read blocks until the parent has finished its checks, and the locks stay in
                // place meanwhile.
                if (::write(ready[1], &b, 1) == 1 && ::read(done[0], &b, 1) == 1) rc = 0;
            }
        } catch (const std::exception& e) {
            fprintf(stderr, "child: %s\n", e.what());
        }
        // Leaves at once, without the destructors and exit handlers of the test program, which the
        // child copied from the parent and must not run a second time.
        _exit(rc);
    }
    char b;
    ASSERT_EQ(::read(ready[0], &b, 1), 1);
    const Row before = supplier_row(acode);
    Supplier changed = shown(acode);
    changed.name = "Acme Fasteners (Bolton) Ltd";
    changed.status = 3;
    // The status changes along with the name, so a diary entry written before the lock was refused
    // would be noticed below.
    auto r = pl_save_supplier(book(), changed);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.reason(), supplier_text::locked);
    EXPECT_EQ(supplier_row(acode), before);
    EXPECT_TRUE(diary(acode).empty());

    Supplier linked = base("LINKED");
    linked.link = cust;
    // The link is kept on the supplier's side although the customer's record cannot be written:
    // the supplier counts for more than the back-link.
    const std::string second = save(linked);
    EXPECT_EQ(supplier_field(second, "ac_link"), "71");
    EXPECT_EQ(text::trim(stored("sl_ac", data::sl_ac::by_code, cust).at("ac_link")), "");

    ASSERT_EQ(::write(done[1], "x", 1), 1);
    int status = 0;
    // Waits for the child to end, so its locks are certainly gone before the change is tried
    // again.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Released, the change goes through.
    EXPECT_TRUE(pl_save_supplier(book(), changed).ok());
    EXPECT_EQ(supplier_field(acode, "ac_status"), "3");
}

// Two workstations save a new supplier under one code at once: one gets it.
TEST_F(PlAccountTest, TwoProcessesTakingOneCodeGiveItToOne) {
    constexpr int children = 3;
    // A starting gate: nothing is written to it, and the children wait in a read that returns when
    // the last write end is closed.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> pids;
    for (int i = 0; i < children; ++i) {
        const frame::CompanyContext company = co->company;
        const pid_t pid = fork();
        if (pid == 0) {
            // The child has to close its own copy of the write end, or its read would never see
            // the end of the pipe.
            close(gate[1]);
            int rc = 2;
            try {
                acc::testing::TestBooks other(dir.path(), "OTHER" + std::to_string(i));
                // Gives the child the parent's company settings, the user profile among them, so
                // it saves under the same conditions.
                other.company = company;
                db::DataSession data(other.env);
                const frame::Book bk = other.book(data, "child");
                Supplier s = base("DUP");
                s.name = "Child " + std::to_string(i);
                char b;
                // Zero bytes read means the gate has opened. The exit code is 0 for saved, 1 for
                // refused, and stays 2 when something else went wrong.
                if (::read(gate[0], &b, 1) == 0) rc = pl_save_supplier(bk, s).ok() ? 0 : 1;
            } catch (const std::exception& e) {
                fprintf(stderr, "child: %s\n", e.what());
            }
            _exit(rc);
        }
        pids.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);  // all start together
    // An exit code of 2 is added to neither count, so a child that broke down makes the check on
    // the refusals fail instead of passing for a refusal.
    int saved = 0, refused = 0;
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        (WEXITSTATUS(status) == 0 ? saved : refused) += WEXITSTATUS(status) <= 1 ? 1 : 0;
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refused, children - 1);
    // The table is read as well as the exit codes: two children that both believed they had failed
    // or succeeded could not hide a second DUP record.
    int dup = 0;
    for (const Row& r : all_suppliers()) dup += r.at("ac_accno").find("DUP") != std::string::npos;
    // On failure, lists the visible code of each supplier found, to help trace what the children
    // wrote.
    if (dup != 1) for (const Row& r : all_suppliers()) ADD_FAILURE() << r.at("ac_accno");
    EXPECT_EQ(dup, 1);
}

}  // namespace
}  // namespace acc::purchase
