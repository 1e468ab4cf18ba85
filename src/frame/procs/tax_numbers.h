// Format checks of numbers that users type into account records: a tax (VAT)
// registration number for its country, an IBAN and a BIC. Only the form is checked
// (length, which positions are digits or letters); no check digit is computed, and
// no message is shown: the windows that call them tell the user and keep the value.
// Letters compare exactly, capitals being distinct from small letters.
#pragma once

#include <string_view>

namespace acc::frame {

// True when every character of the text is one of 0 to 9 (an empty text has no
// other character, so it counts as all digits).
bool is_digit(std::string_view text);

// True when the number has the form of a tax registration number of the country
// (ISO 3166 alpha-2 or alpha-3 code, surrounding blanks ignored). Blanks in the
// number are ignored, and a leading country prefix is removed. A country without a
// rule, an empty country code included, accepts every number.
bool check_vat_reg(std::string_view number, std::string_view country = "GBR");

// True when the letters and digits of the text have the form of an IBAN: 15 to 32 of
// them, the first two letters, and the country's length when the country is known.
bool check_iban(std::string_view text);

// True when the letters and digits of the text have the form of a BIC: 8 to 11 of
// them, the first six letters, the seventh and eighth each a letter or "0".
bool check_bic(std::string_view text);

}  // namespace acc::frame
