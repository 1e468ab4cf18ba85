// The purchase ledger's settings map: what loading shows, what OK corrects and what saving
// stores, family by family; what it refuses; the company context copies.
#include <gtest/gtest.h>

#include <fstream>

#include "data/settings_slots.h"
#include "frame/company/company_key.h"
#include "nominal/nl_settings_store.h"
#include "purchase/pl_account.h"
#include "purchase/pl_settings.h"
#include "support/purchase_fixture.h"
#include "support/temp_folder.h"

namespace acc::purchase {
namespace {

namespace ST = data::ac_st;

// Another workstation writing a field of ac_st without the window's knowledge.
#define OTHER_SESSION_WRITES(slot, field, value) \
    do {                                         \
        db::DataSession other(environment());    \
        db::Cursor& st = other.open("ac_st");    \
        st.go(slot);                             \
        st.replace(field, Value(value));         \
    } while (false)

// The tests load the settings into a map, edit it, save it, and then look at the raw slots, the
// map loaded again, or both. Slots are prepared directly, past the corrections and refusals of the
// save, and are read back through a separate session. The set-up leaves a company outside GB whose
// required accounts are filled, so a plain save succeeds and a test can spoil one thing at a time.
class PlSettingsTest : public acc::testing::PurchaseBookTest {
protected:
    // Reads whichever field the slot uses, text or memo, and returns it untrimmed; callers cut or
    // trim it to the part they compare.
    std::string str(data::SettingSlot slot) {
        db::DataSession s(environment());
        db::Cursor& st = s.open("ac_st");
        st.go(slot);
        return st.text(slot.field_name());
    }
    // Reads st_num whatever field the slot names, so it is meant for number slots and counters.
    Decimal num(data::SettingSlot slot) {
        db::DataSession s(environment());
        db::Cursor& st = s.open("ac_st");
        st.go(slot);
        return st.number("st_num");
    }
    // Writes through the fixture's own cursor with no checking, which lets a test store values the
    // save would have corrected, such as a layout number found in no list.
    void set(data::SettingSlot slot, Value v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace(slot.field_name(), v);
    }
    void SetUp() override {
        PurchaseBookTest::SetUp();
        create("ac_dl");
        frame::make_setting_slots(ds->get("ac_st"), ST::pl_esd_posting);  // a company's slots reach 502
        // The visible code passed in and the returned value are different things: slots hold the
        // returned one, while the map shows the visible code.
        expense = add_account("5000", "Purchases general", nominal::expense);
        accruals = add_account("2105", "Accruals", nominal::liability);
        prepayments = add_account("1105", "Prepayments", nominal::asset);
        for (auto slot : {ST::pl_debit_note_account, ST::pl_write_off_account, ST::pl_opening_balances})
            set_text(slot, expense);
        set_text(ST::pl_accruals_account, accruals);
        set_text(ST::pl_esd_account, discount_taken);
        set_text(ST::pl_prepayments_account, prepayments);
        // Entered with 00003 ahead of 00001, so a list that merely kept the order of entry would
        // fail the layout test.
        layout("00003", "R", "", "Remittance plain");
        layout("00001", "R", "", "Remittance boxed");
        layout("00010", "R", "H", "Remittance web");
        layout("00011", "D", "H", "Debit note web");
        layout("00020", "D", "", "Debit note");
        layout("00030", "C", "P", "Cheque");
        layout("00040", "C", "", "Not a cheque layout");
        // Outside GB the construction scheme's slots are left alone by a save, so tests that need
        // them switch to GBR first.
        country("FRA");
    }
    void layout(const std::string& code, const std::string& kind, const std::string& form, const std::string& desc) {
        db::Cursor& dl = ds->is_open("ac_dl") ? ds->get("ac_dl") : ds->open("ac_dl");
        dl.append_blank();
        dl.replace("dl_code", Value(code));
        dl.replace("dl_type1", Value("PL"));
        dl.replace("dl_type2", Value(kind));
        dl.replace("dl_type3", Value(form));
        dl.replace("dl_desc", Value(desc));
    }
    void country(const char* iso3) {
        change([&](frame::CompanyContext& c) { c.app_iso3166_3 = iso3; });
    }
    // The lists are read again for each save. The map is passed as const, so corrections made by
    // the save show only in the slots and in a later load, not in the map the test holds.
    frame::Result<bool> save(const PlSettings& s) { return pl_settings_save(book(), s, pl_layout_lists(book())); }
    std::string expense, accruals, prepayments;
};

// The kind selects the document, R for remittances and D for debit notes, and form H separates the
// HTML list from the plain one. A cheque layout needs both kind C and form P.
TEST_F(PlSettingsTest, LayoutListsFollowKindAndForm) {
    const PlLayouts l = pl_layout_lists(book());
    EXPECT_EQ(l.remittance.codes, (std::vector<std::string>{"00001", "00003"}));  // by description
    EXPECT_EQ(l.remittance.descs.front(), "Remittance boxed");
    EXPECT_EQ(l.remittance_html.codes, std::vector<std::string>{"00010"});
    EXPECT_EQ(l.debit_note_html.codes, std::vector<std::string>{"00011"});
    EXPECT_EQ(l.debit_note.codes, std::vector<std::string>{"00020"});
    EXPECT_EQ(l.cheque.codes, std::vector<std::string>{"00030"});  // "C" without "P" is skipped
}

TEST_F(PlSettingsTest, SavingWithoutChangeStoresWhatTheMapPrescribes) {
    country("GBR");
    set(ST::html_layouts_pl, Value("0001000011POOH1"));
    set(ST::layout_plrp_print, Value(Decimal(3)));
    set(ST::layout_plrp_pdf, Value(Decimal(77)));  // in no list
    set(ST::pl_account_code_format, Value("AAA999"));
    PlSettings s = pl_settings_load(book());
    EXPECT_EQ(s.cis_return_test, "Y");  // never saved: 0, the test service
    // Nothing has been chosen yet, which the map shows as item 0; the save turns it into 1, as
    // checked below.
    EXPECT_EQ(s.cis_status.item, 0);
    // The slot holds the number 3, while the map uses the five-digit layout code.
    EXPECT_EQ(s.remittance_print, "00003");
    // The slot packs two codes of five characters: 00010 for the remittance, then 00011 for the
    // debit note. The text after them isn't part of this map and has to survive the save.
    EXPECT_EQ(s.remittance_html, "00010");
    EXPECT_EQ(s.creditors_control, "2100");  // shown by its visible code
    EXPECT_EQ(s.account_code_format, "AAA999");
    // The second save is evaluated only if the first one fails, to supply the reason for the
    // message.
    ASSERT_TRUE(save(s).ok()) << save(s).reason();
    std::string lists;
    // Presets are stored two characters wide and right-aligned, so one pair of defaults, 11 and 1,
    // becomes "11 1". Five pairs fill the 20 characters compared.
    for (int k = 0; k < 5; ++k) lists += "11 1";
    EXPECT_EQ(text::left(str(ST::pl_list_dates), 20), lists);
    // The slot says live where the map says test, so the flag is inverted: test "Y" is stored as
    // 0.
    EXPECT_EQ(num(ST::pl_cis_return_live), Decimal(0));
    EXPECT_EQ(num(ST::pl_cis_verify_live), Decimal(0));
    EXPECT_EQ(num(ST::pl_cis_status), Decimal(1));  // stored even while the scheme is not operated
    EXPECT_EQ(text::left(str(ST::pl_cis_operated), 1), " ");  // blank and never left: written back as it was
    EXPECT_EQ(text::trim(str(ST::html_layouts_pl)), "0001000011POOH1");  // from position 11: kept
    EXPECT_EQ(num(ST::layout_plrp_print), Decimal(3));
    // The list is ordered by description, so its first entry is 00001, "Remittance boxed", and not
    // the layout entered first.
    EXPECT_EQ(num(ST::layout_plrp_pdf), Decimal(1));  // the first of its list
    EXPECT_EQ(num(ST::pl_cheque_layout_print), Decimal(30));
    // Flags that were never set are stored as N in each position, five for invoices and four for
    // payments.
    EXPECT_EQ(text::left(str(ST::pl_batch_invoice_carry), 5), "NNNNN");
    EXPECT_EQ(text::left(str(ST::pl_batch_payment_carry), 4), "NNNN");
    EXPECT_EQ(text::trim(str(ST::pl_account_code_format)), "AAA999");
    // The map shows 2100, but the slot gets the account's own stored code back.
    EXPECT_EQ(text::left(str(ST::pl_creditors_control), 8), creditors);
}

// Each family of encodings: what is set in the map, what the slot holds after the save,
// and what the map reads back.
TEST_F(PlSettingsTest, EncodingsOfEachFamilyReadBackAsSaved) {
    // The scheme's fields are stored only for a GB company, and several cases below edit them.
    country("GBR");
    // One case gives the edit, the slot to inspect, the value expected there and a check on the
    // map loaded afterwards. The kind of the expected value, text or number, decides how the slot
    // is read.
    struct Case {
        const char* what;
        std::function<void(PlSettings&)> edit;
        data::SettingSlot slot;
        Value stored;
        std::function<void(const PlSettings&)> reads;
    };
    // Captures the member pointer and the expected text by value, because the returned check runs
    // long after this call has ended.
    auto text_is = [](std::string PlSettings::*f, std::string v) {
        return [f, v](const PlSettings& s) { EXPECT_EQ(s.*f, v); };
    };
    // A wrong flag falls back to that setting's own default, not to a common one: esd_auto "X"
    // becomes Y, cis_operated "Q" becomes N. Choice {1, true} is stored and read back as 2. In the
    // list presets, items 3 and 9 replace only the first pair, giving " 3 9" before the four
    // default pairs. The UTR is kept as a number, so 0123456789 is stored as 123456789 and the
    // load has to restore the leading zero.
    const std::vector<Case> cases = {
        {"text flag", [](PlSettings& s) { s.last_cost = "Y"; }, ST::pl_last_cost, Value("Y"),
         text_is(&PlSettings::last_cost, "Y")},
        {"text flag, neither Y nor N", [](PlSettings& s) { s.esd_auto = "X"; }, ST::pl_esd_auto, Value("Y"),
         text_is(&PlSettings::esd_auto, "Y")},
        {"text flag typed wrong", [](PlSettings& s) { s.cis_operated = "Q"; }, ST::pl_cis_operated, Value("N"),
         text_is(&PlSettings::cis_operated, "N")},
        {"number flag", [](PlSettings& s) { s.copy_order_text = "N"; }, ST::pl_copy_order_text, Value(Decimal(0)),
         text_is(&PlSettings::copy_order_text, "N")},
        {"number flag, neither", [](PlSettings& s) { s.copy_order_text = "?"; }, ST::pl_copy_order_text,
         Value(Decimal(1)), text_is(&PlSettings::copy_order_text, "Y")},
        {"choice", [](PlSettings& s) { s.ask_payment.item = 3; }, ST::pl_ask_payment, Value(Decimal(3)),
         [](const PlSettings& s) { EXPECT_EQ(s.ask_payment.item, 3); }},
        {"choice marked", [](PlSettings& s) { s.first_field = {1, true}; }, ST::pl_first_field, Value(Decimal(2)),
         [](const PlSettings& s) { EXPECT_EQ(s.first_field.item, 2); }},
        {"account", [&](PlSettings& s) { s.adjustment_account = "5100"; }, ST::pl_adjustment_account,
         Value(purchases), text_is(&PlSettings::adjustment_account, "5100")},
        {"code as typed", [](PlSettings& s) { s.default_department = "NOSUCH"; }, ST::pl_default_department,
         Value("NOSUCH"), [](const PlSettings& s) { EXPECT_EQ(text::trim(s.default_department), "NOSUCH"); }},
        {"print layout", [](PlSettings& s) { s.debit_note_print = "00020"; }, ST::layout_pldp_print,
         Value(Decimal(20)), text_is(&PlSettings::debit_note_print, "00020")},
        {"HTML layout", [](PlSettings& s) { s.debit_note_html = "00011"; }, ST::html_layouts_pl,
         Value("0001000011"), text_is(&PlSettings::debit_note_html, "00011")},
        {"memo folder trimmed", [](PlSettings& s) { s.cheque_pdf_folder = "  /tmp/cheques  "; },
         ST::pl_cheque_pdf_folder, Value("/tmp/cheques"), text_is(&PlSettings::cheque_pdf_folder, "/tmp/cheques")},
        {"message as typed", [](PlSettings& s) { s.debit_note_message = "Line 1\nLine 2"; },
         ST::pl_debit_note_message, Value("Line 1\nLine 2"), text_is(&PlSettings::debit_note_message, "Line 1\nLine 2")},
        {"images folder, final separator", [](PlSettings& s) { s.images_folder = "C:\\scans\\"; },
         ST::pl_images_folder, Value("C:\\scans"), text_is(&PlSettings::images_folder, "C:\\scans")},
        {"quantity format, 3 decimals", [](PlSettings& s) { s.quantity_format = "999.999"; },
         ST::pl_quantity_format, Value(""), text_is(&PlSettings::quantity_format, "")},
        {"price format", [](PlSettings& s) { s.price_format = "99999.9999"; }, ST::pl_price_format,
         Value("99999.9999"), text_is(&PlSettings::price_format, "99999.9999")},
        {"list presets", [](PlSettings& s) { s.list_dates[0].item = 3; s.list_dates[1].item = 9; },
         ST::pl_list_dates, Value(" 3 911 111 111 111 1"),
         [](const PlSettings& s) { EXPECT_EQ(s.list_dates[0].item, 3); EXPECT_EQ(s.list_dates[1].item, 9); }},
        {"carry-overs, blank and wrong", [](PlSettings& s) { s.batch_invoice_carry = "Y Q"; },
         ST::pl_batch_invoice_carry, Value("YNNNN"), text_is(&PlSettings::batch_invoice_carry, "YNNNN")},
        {"discount tax code", [](PlSettings& s) { s.esd_tax_code = "3"; }, ST::pl_esd_tax_code, Value(" 3"),
         text_is(&PlSettings::esd_tax_code, "3")},
        {"discount tax code empty", [](PlSettings& s) { s.esd_tax_code = ""; }, ST::pl_esd_tax_code, Value("  "),
         text_is(&PlSettings::esd_tax_code, "")},
        {"CIS test mode off", [](PlSettings& s) { s.cis_verify_test = "N"; }, ST::pl_cis_verify_live,
         Value(Decimal(1)), text_is(&PlSettings::cis_verify_test, "N")},
        {"UTR with a leading zero", [](PlSettings& s) { s.cis_utr = "0123456789"; }, ST::pl_cis_utr,
         Value(Decimal(123456789)), text_is(&PlSettings::cis_utr, "0123456789")},
        {"CIS reference as typed", [](PlSettings& s) { s.cis_tax_office = "12"; }, ST::pl_cis_tax_office, Value("12"),
         text_is(&PlSettings::cis_tax_office, "12")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded afresh for each case, because the cases share one set of books and a save refuses
        // a field that changed since its map was loaded.
        PlSettings s = pl_settings_load(book());
        c.edit(s);
        auto r = save(s);
        ASSERT_TRUE(r.ok()) << r.reason();
        if (c.stored.kind() == Value::Kind::Text) {
            const std::string got = str(c.slot);
            // Only trailing blanks are dropped, since leading ones are part of the format: tax
            // code 3 is stored as " 3". A memo is compared whole, other text on its first 40
            // characters.
            EXPECT_EQ(text::rtrim(c.slot.field == data::SlotField::st_mem ? got : text::left(got, 40)),
                      text::rtrim(text_of(c.stored)));
        } else {
            EXPECT_EQ(num(c.slot), amount_of(c.stored));
        }
        // Checked through a new load as well as in the slot, so a save and a load that are wrong
        // in matching ways can't pass.
        c.reads(pl_settings_load(book()));
    }
}

TEST_F(PlSettingsTest, TheCompanysCountryAndTaxDecideWhatIsKept) {
    set(ST::pl_cis_operated, Value("Y"));
    set(ST::pl_cis_tax_office, Value("123"));
    set(ST::pl_cis_account, Value(cis));
    set(ST::pl_tax_codes_allowed, Value("N"));
    // Outside GB: the scheme's slots stay as they are, slot 76 keeps its account.
    PlSettings s = pl_settings_load(book());
    s.cis_operated = "N";
    s.cis_tax_office = "999";
    s.tax_codes_allowed = "Y";  // not a sales tax company
    // This edit applies to any company. Finding it stored below shows that the save really wrote,
    // and that the other edits were dropped without refusing it.
    s.names_upper_case = "Y";
    ASSERT_TRUE(save(s).ok());
    EXPECT_EQ(text::left(str(ST::pl_cis_operated), 1), "Y");
    EXPECT_EQ(text::trim(str(ST::pl_cis_tax_office)), "123");
    EXPECT_EQ(text::left(str(ST::pl_tax_codes_allowed), 1), "N");
    EXPECT_EQ(text::left(str(ST::pl_cis_account), 8), cis);
    EXPECT_EQ(text::left(str(ST::pl_names_upper_case), 1), "Y");

    s = pl_settings_load(book());
    // Whether the company charges sales tax is carried in the map itself, so setting it here is
    // enough for the same edit to be kept this time.
    s.sales_tax = true;
    s.tax_codes_allowed = "Y";
    ASSERT_TRUE(save(s).ok());
    EXPECT_EQ(text::left(str(ST::pl_tax_codes_allowed), 1), "Y");

    // A ledger without tax: the early settlement discount is posted without it.
    change([](frame::CompanyContext& c) { c.app_notax_pl = true; });
    s = pl_settings_load(book());
    // All three edits are valid in themselves but don't fit a ledger without tax. The save
    // corrects them instead of refusing: both choices go from 1 to 2 and the tax code becomes two
    // blanks.
    s.esd_tax_code = "1";
    s.esd_method.item = 1;
    s.esd_posting.item = 1;
    ASSERT_TRUE(save(s).ok());
    EXPECT_EQ(num(ST::pl_esd_method), Decimal(2));
    EXPECT_EQ(num(ST::pl_esd_posting), Decimal(2));
    EXPECT_EQ(text::left(str(ST::pl_esd_tax_code), 2), "  ");
}

TEST_F(PlSettingsTest, ASignatureFileThatDoesNotExistIsNotKept) {
    acc::testing::TempFolder dir;
    const std::string file = dir.path() + "/sign.png";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the save looks for it.
    std::ofstream(file) << "png";
    PlSettings s = pl_settings_load(book());
    s.signature_image = file;
    ASSERT_TRUE(save(s).ok());
    EXPECT_EQ(str(ST::pl_signature_image), file);
    s = pl_settings_load(book());
    s.signature_image = dir.path() + "/gone.png";
    ASSERT_TRUE(save(s).ok());
    // The save succeeds but empties the slot, so the earlier path, whose file still exists, is not
    // kept as a fallback.
    EXPECT_EQ(str(ST::pl_signature_image), "");
}

TEST_F(PlSettingsTest, BadInputRefusesTheWholeSave) {
    // With the country set to GBR, the CIS account blanked below becomes required as soon as the
    // scheme is operated. The counter set to 40 gives the number cases a used range to fall below.
    country("GBR");
    set(ST::pl_cis_account, Value(std::string(8, ' ')));
    set(data::counter::pl_debit_note, Value(Decimal(40)));
    struct Case {
        const char* what;
        std::function<void(PlSettings&)> edit;
        const char* message;
    };
    // The cases cover accounts, the debit note number and the login. Number -3 gets the message
    // about zero, while 12 is positive but below the counter's 40 and gets the one about used
    // numbers. The login is refused because the fixture stores no data key for the company.
    const std::vector<Case> cases = {
        {"required account empty", [](PlSettings& s) { s.creditors_control = ""; },
         "Account for Creditors Control: Required!  "},
        {"unknown account", [](PlSettings& s) { s.adjustment_account = "NOSUCH"; },
         "Account for Adjustments: NOSUCH [not found?]  "},
        {"CIS account empty while operated", [](PlSettings& s) { s.cis_operated = "Y"; },
         "Account for CIS Deductions: Required!  "},
        {"debit note number negative", [](PlSettings& s) { s.next_debit_note = Decimal(-3); },
         "The next debit note number can not be less than zero.  "},
        {"debit note number below used", [](PlSettings& s) { s.next_debit_note = Decimal(12); },
         "The next debit note number can not be set below 40: the numbers before it have already been used.  "},
        {"login without a data key", [](PlSettings& s) { s.cis_password_typed = "Pass word 12"; },
         "The CIS gateway login can not be kept: this company's data key does not open on this installation.  "
         "Nothing was saved.  "},
    };
    // The whole settings table is captured, so a write to some slot other than the one refused
    // would also be noticed.
    const std::string before = snapshot({"ac_st"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlSettings s = pl_settings_load(book());
        c.edit(s);
        // A valid edit beside the bad one: if the save stored fields before finishing its checks,
        // this one would appear in the snapshot.
        s.names_upper_case = "Y";
        auto r = save(s);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.reason(), c.message);
        EXPECT_EQ(snapshot({"ac_st"}), before);
    }
    // Without the scheme, an empty CIS account is fine.
    PlSettings s = pl_settings_load(book());
    s.cis_operated = "N";
    EXPECT_TRUE(save(s).ok());
}

TEST_F(PlSettingsTest, CountersAreNeverWrittenBackOverWhatOthersTook) {
    set(data::counter::pl_debit_note, Value(Decimal(10)));
    set(data::counter::pl_cheque_sequence, Value(Decimal(0)));
    // The map now holds debit note number 10, which the other session makes out of date in the
    // next lines.
    PlSettings s = pl_settings_load(book());
    EXPECT_EQ(s.next_transaction, Decimal(1));
    OTHER_SESSION_WRITES(data::counter::pl_debit_note.number, "st_num", Decimal(14));
    OTHER_SESSION_WRITES(data::counter::pl_transaction.number, "st_num", Decimal(9));
    // Gives the save something to write, so the counters are seen to survive a real save and not
    // one with nothing to do.
    s.names_upper_case = "Y";
    s.next_cheque = Decimal(-5);  // corrected to 0: unchanged
    ASSERT_TRUE(save(s).ok());
    // The map still said 10, the value it was loaded with, so the save took the number as
    // untouched and left the other session's 14 in place.
    EXPECT_EQ(num(data::counter::pl_debit_note), Decimal(14));
    EXPECT_EQ(num(data::counter::pl_transaction), Decimal(9));
    EXPECT_EQ(num(data::counter::pl_cheque_sequence), Decimal(0));

    s = pl_settings_load(book());
    // Changed by the user and above the 14 already reached, so this time the counter is written.
    s.next_debit_note = Decimal(100);
    s.next_cheque = Decimal(500);
    ASSERT_TRUE(save(s).ok());
    EXPECT_EQ(num(data::counter::pl_debit_note), Decimal(100));
    EXPECT_EQ(num(data::counter::pl_cheque_sequence), Decimal(500));

    // A field another session changed since loading refuses the save.
    s = pl_settings_load(book());
    // The macro's session ends inside its own block, so the refusal below comes from the changed
    // value and not from a lock still held.
    OTHER_SESSION_WRITES(ST::pl_last_cost.number, "st_str", "Y");
    s.last_cost = "N";
    // Counters tolerate a change made elsewhere, but an ordinary setting doesn't: the save is
    // refused, so neither value silently replaces the other.
    EXPECT_FALSE(save(s).ok());
}

TEST_F(PlSettingsTest, TheGatewayLoginIsKeptSealed) {
    country("GBR");
    // The key has to be in its slot before the save, which otherwise refuses a typed login, as the
    // test of bad input shows. It is itself stored sealed, using the system folder.
    set_text(ST::company_data_key,
             frame::seal_company_data_key(environment().folders().system, frame::make_company_data_key()));
    PlSettings s = pl_settings_load(book());
    s.cis_user_typed = "CISUSER";
    s.cis_password_typed = "Pass word 12";
    ASSERT_TRUE(save(s).ok());
    const std::string user = text::trim(str(ST::pl_cis_user)), password = text::trim(str(ST::pl_cis_password));
    // The stored text must not contain what was typed, and the lines after this show that it still
    // opens to exactly that.
    EXPECT_EQ(user.find("CISUSER"), std::string::npos);
    EXPECT_EQ(password.find("Pass"), std::string::npos);
    EXPECT_EQ(nominal::open_setting(book(), user), "CISUSER");
    EXPECT_EQ(nominal::open_setting(book(), password), "Pass word 12");
    s = pl_settings_load(book());
    // The map carries the sealed text apart from the typed field, so a password can be kept
    // without being typed again.
    EXPECT_EQ(s.cis_password_sealed, password);
    // Emptying the typed user clears its slot, while the password, left alone since the load,
    // comes through the save with the same sealed text.
    s.cis_user_typed = "";  // cleared
    ASSERT_TRUE(save(s).ok());
    EXPECT_EQ(text::trim(str(ST::pl_cis_user)), "");
    EXPECT_EQ(text::trim(str(ST::pl_cis_password)), password);
}

// What the supplier defaults save is what a new supplier starts with; an unknown code or
// a value out of range is refused with nothing written.
TEST_F(PlSettingsTest, SupplierDefaultsAreWhatANewSupplierStartsWith) {
    db::Cursor& cd = ds->is_open("ac_cd") ? ds->get("ac_cd") : ds->open("ac_cd");
    // The save looks up the country among the codes of type U and the tax code among those of type
    // T. Tax codes are two characters wide and right-aligned, so 2 is entered as " 2".
    cd.append({{"cd_type", Value("U")}, {"cd_code", Value("FR")}, {"cd_desc", Value("France")}});
    cd.append({{"cd_type", Value("T")}, {"cd_code", Value(" 2")}, {"cd_desc", Value("Reduced")}});
    PlSupplierDefaults d = pl_supplier_defaults_load(book());
    // Lower case on purpose: the code is found and reaches the new supplier as FR.
    d.country = "fr";
    d.currency = "EUR";
    d.tax_code = "2";
    d.terms_type = 3;
    d.credit_period = Decimal(45);
    d.credit_limit = Decimal(5000);
    d.mandatory[1] = d.mandatory[7] = true;
    auto r = pl_supplier_defaults_save(book(), d);
    ASSERT_TRUE(r.ok()) << r.reason();
    EXPECT_EQ(text::left(str(ST::pl_new_supplier_tax_code), 2), " 2");
    // One character for each flag, M where the input is mandatory: flags 1 and 7 give a blank, M,
    // five blanks, M. The blank of the ninth flag is trimmed off here.
    EXPECT_EQ(text::rtrim(str(ST::pl_mandatory_inputs)), " M     M");
    // Built from the stored settings and not from d, so it shows what the next new supplier will
    // really get.
    const NewSupplier n = pl_new_supplier(book());
    EXPECT_EQ(n.supplier.country, "FR");
    EXPECT_EQ(n.supplier.curr, "EUR");
    EXPECT_EQ(n.supplier.taxxmpt, "2");
    EXPECT_EQ(n.supplier.termst, 3);
    EXPECT_EQ(n.supplier.terms, 45);
    EXPECT_EQ(n.supplier.credit, Decimal(5000));
    EXPECT_EQ(n.mandatory, (std::array<bool, 9>{false, true, false, false, false, false, false, true, false}));

    struct Case {
        std::function<void(PlSupplierDefaults&)> edit;
        const char* message;
    };
    // Taken after the good save, so a refused one must leave those defaults exactly as they were.
    const std::string before = snapshot({"ac_st"});
    // Each case spoils one field of otherwise valid defaults. The period of 1000 is the first
    // value past the limit of 999, and terms type 0 stands for nothing selected.
    for (const Case& c : std::vector<Case>{
             {[](PlSupplierDefaults& x) { x.country = "ZZ"; }, "Country code ZZ not found?  "},
             {[](PlSupplierDefaults& x) { x.tax_code = "7"; }, "Tax code 7 not found?  "},
             {[](PlSupplierDefaults& x) { x.terms_type = 0; }, "Please select the credit terms.  "},
             {[](PlSupplierDefaults& x) { x.credit_period = Decimal(1000); },
              "The credit period must be from 0 to 999 days.  "},
             {[](PlSupplierDefaults& x) { x.credit_limit = Decimal(-1); }, "The credit limit can not be less than zero.  "}}) {
        SCOPED_TRACE(c.message);
        PlSupplierDefaults x = pl_supplier_defaults_load(book());
        // A valid change made before the bad one, which would show in the snapshot if the save
        // wrote part of the defaults before refusing.
        x.mandatory[0] = true;
        c.edit(x);
        auto refused = pl_supplier_defaults_save(book(), x);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.reason(), c.message);
        EXPECT_EQ(snapshot({"ac_st"}), before);
    }
}

}  // namespace
}  // namespace acc::purchase
