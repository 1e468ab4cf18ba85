// Form checks of tax registration numbers, IBANs and BICs.
#include <gtest/gtest.h>

#include "frame/procs/tax_numbers.h"

namespace acc::frame {
namespace {

// Pins which tax registration numbers, IBANs and BICs pass a check of their form, and which
// strings count as digits only. The longer tests hold a table of inputs with the expected verdict
// and loop over it, so another form means another row. The tests share no state and can run in any
// order.
TEST(IsDigit, EveryCharacterADigit) {
    EXPECT_TRUE(is_digit("0123456789"));
    // An empty string passes because no character in it fails, so a caller that needs at least one
    // digit must test for that itself.
    EXPECT_TRUE(is_digit(""));
    EXPECT_FALSE(is_digit("12 3"));
    EXPECT_FALSE(is_digit("12a"));
    EXPECT_FALSE(is_digit("-1"));
}

struct VatCase {
    const char* country;
    const char* number;
    bool valid;
};

TEST(CheckVatReg, FormPerCountry) {
    // A British number has nine or twelve digits once blanks and the prefix are gone: "GB 123 4567
    // 89" passes, ten digits fail. A country without a row, such as USA, accepts what it is given.
    // SEN and BEN accept "1" although SE and BE are Sweden and Belgium, so a three-letter code
    // must not be matched by its first two letters.
    const VatCase cases[] = {
        {"GBR", "GB 123 4567 89", true},
        {"GBR", "GB12345678", false},
        {"GBR", "123456789012", true},
        {"GBR", "1234567890", false},
        {" GB ", "123456789", true},
        {"GBR", "12345678A", false},
        {"AT", "ATU12345678", true},
        {"AT", "AT12345678", false},
        {"AUT", "U1234567", false},
        {"NLD", "NL123456789B01", true},
        {"NLD", "NL123456789A01", false},
        {"GRC", "EL123456789", true},
        {"GR", "GR123456789", true},
        {"GRC", "123456789", true},
        {"HUN", "HU12345678", true},
        {"HUN", "12345678", true},
        {"HUN", "XX12345678", false},
        {"USA", "anything at all", true},
        {"", "GB1", true},
        {"SEN", "1", true},
        {"BEN", "1", true},
        {"SWE", "SE123456789012", true},
        {"BEL", "BE123456789", false},
        {"BEL", "0123456789", true},
        {"CYP", "CY12345678X", true},
        {"CYP", "CY1234567XX", false},
        {"FRA", "FRXX123456789", true},
        {"FRA", "FRIX123456789", false},
        {"FRA", "FRXX12345678A", false},
        {"IRL", "IE1234567T", true},
        {"IRL", "IE1X34567WA", true},
        {"IRL", "IEX234567T", false},
        {"IRL", "IE123456", false},
        {"ESP", "ESX12345678", true},
        {"ESP", "ES12345678Z", true},
        {"ESP", "ESX1234567Z", true},
        {"ESP", "ESX123X567Z", false},
        {"ROU", "RO12", true},
        {"ROU", "RO1", false},
        {"ROU", "RO12345678901", false},
        {"CZE", "CZ12345678", true},
        {"CZE", "CZ1234567", false},
        {"LTU", "LT123456789012", true},
        {"gbr", "1", true},  // capitals are distinct: no row
    };
    for (const VatCase& c : cases)
        EXPECT_EQ(check_vat_reg(c.number, c.country), c.valid) << c.country << " " << c.number;
}

TEST(CheckVatReg, CountryDefaultsToTheUnitedKingdom) {
    EXPECT_TRUE(check_vat_reg("GB123456789"));
    EXPECT_FALSE(check_vat_reg("GB12345678"));
}

TEST(CheckIban, Form) {
    // Blanks and hyphens do not count. NO passes with 15 characters and fails with 16. XX, a
    // prefix of no country, passes with 15 but fails with 14 and with 34.
    const std::pair<const char*, bool> cases[] = {
        {"GB29 NWBK 6016 1331 9268 19", true},
        {"GB29 NWBK 6016 1331 9268 1", false},
        {"GB29-NWBK-6016-1331-9268-19", true},
        {"1234567890123456", false},
        {"US345678901234567890", true},
        {"NO9386011117947", true},
        {"NO93860111179470", false},
        {"XX3456789012345", true},
        {"XX345678901234", false},
        {"XX34567890123456789012345678901234", false},
        {"MT84MALT011000012345MTLCAST001S", true},
        {"gb29nwbk60161331926819", true},  // not a code of the table in small letters
    };
    for (auto [iban, valid] : cases) EXPECT_EQ(check_iban(iban), valid) << iban;
}

TEST(CheckBic, Form) {
    // Eight or eleven characters pass once blanks are dropped; 7 and 12 fail. In the seventh place
    // 0 passes, but 2 and 5 fail.
    const std::pair<const char*, bool> cases[] = {
        {"NWBKGB2L", false},
        {"NWBKGBLL", true},
        {"DEUTDE0F", true},
        {"NWBKGBLL123", true},
        {"NWBK GBLL XXX", true},
        {"DEUTDE5F", false},
        {"DEUT1EFF", false},
        {"DEUTDEF", false},
        {"DEUTDEFF1234", false},
    };
    for (auto [bic, valid] : cases) EXPECT_EQ(check_bic(bic), valid) << bic;
}

}  // namespace
}  // namespace acc::frame
