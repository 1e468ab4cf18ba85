// Tax registration number, IBAN and BIC form checks, and the all-digits test.
#include "frame/procs/tax_numbers.h"

#include <initializer_list>
#include <string>

namespace acc::frame {

namespace {

// Checks typed VAT, IBAN and BIC numbers against fixed tables of shapes and keeps no state between
// calls. check_vat_reg strips blanks and the country prefix, then hands the rest to the country's
// function in vat_rules; check_iban and check_bic first reduce the text to its letters and digits.
// The character tests compare plain ASCII ranges, so the locale has no influence and an accented
// letter counts as neither letter nor digit.
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit_char(char c) { return c >= '0' && c <= '9'; }

// Characters [from, from+n) counted from 1, as far as the text reaches.
std::string_view part(std::string_view s, size_t from, size_t n) {
    // Position 0 would wrap round in the unsigned from - 1, and substr throws when its start lies
    // beyond the end; both cases give an empty view instead.
    if (from < 1 || from > s.size()) return {};
    return s.substr(from - 1, n);
}

// Digits at positions from..to (counted from 1); the text must reach that far.
bool digits_at(std::string_view s, size_t from, size_t to) {
    // The length has to be tested as well: part cuts off silently at the end of the text, so "U12"
    // would otherwise pass digits_at(s, 2, 9) on its two digits.
    return s.size() >= to && is_digit(part(s, from, to - from + 1));
}

// Separators of any kind drop out, so "DE12 3456-78" becomes "DE12345678" and the callers can
// count positions.
std::string letters_and_digits(std::string_view text) {
    std::string out;
    for (char c : text)
        if (is_letter(c) || is_digit_char(c)) out += c;
    return out;
}

// The lengths are alternatives. No rule lists 0, so an empty number fails here although is_digit
// accepts an empty text.
bool all_digits_of_length(std::string_view s, std::initializer_list<size_t> lengths) {
    for (size_t n : lengths)
        if (s.size() == n) return is_digit(s);
    return false;
}

// accepts is a plain function pointer, so the lambdas in the table cannot capture anything; all
// they know is the rest of the number.
struct VatRule {
    const char* alpha2;
    const char* alpha3;
    bool (*accepts)(std::string_view rest);
};

// The number without blanks and prefix, per country.
const VatRule vat_rules[] = {
    {"GB", "GBR", [](std::string_view s) { return all_digits_of_length(s, {9, 12}); }},
    {"AT", "AUT", [](std::string_view s) { return s.size() == 9 && s[0] == 'U' && digits_at(s, 2, 9); }},
    {"BE", "BEL", [](std::string_view s) { return all_digits_of_length(s, {10}); }},
    {"BG", "BGR", [](std::string_view s) { return all_digits_of_length(s, {9, 10}); }},
    {"HR", "HRV", [](std::string_view s) { return all_digits_of_length(s, {11}); }},
    {"CY", "CYP", [](std::string_view s) { return s.size() == 9 && digits_at(s, 1, 8); }},
    {"CZ", "CZE", [](std::string_view s) { return all_digits_of_length(s, {8, 9, 10}); }},
    {"DK", "DNK", [](std::string_view s) { return all_digits_of_length(s, {8}); }},
    {"EE", "EST", [](std::string_view s) { return all_digits_of_length(s, {9}); }},
    {"FI", "FIN", [](std::string_view s) { return all_digits_of_length(s, {8}); }},
    {"FR", "FRA",
     [](std::string_view s) {
         return s.size() == 11 && digits_at(s, 3, 11) && s.find('I') == s.npos && s.find('O') == s.npos;
     }},
    {"DE", "DEU", [](std::string_view s) { return all_digits_of_length(s, {9}); }},
    {"GR", "GRC", [](std::string_view s) { return all_digits_of_length(s, {9}); }},
    {"HU", "HUN", [](std::string_view s) { return all_digits_of_length(s, {8}); }},
    {"IE", "IRL",
     [](std::string_view s) {
         // The size test comes first because s[0] needs a character. Two shapes pass: seven digits
         // and one or two free characters ("1234567X"), or a digit, a free character and five
         // digits ("1X34567Y").
         return (s.size() == 8 || s.size() == 9) &&
                (digits_at(s, 1, 7) || (is_digit_char(s[0]) && digits_at(s, 3, 7)));
     }},
    {"IT", "ITA", [](std::string_view s) { return all_digits_of_length(s, {11}); }},
    {"LV", "LVA", [](std::string_view s) { return all_digits_of_length(s, {11}); }},
    {"LT", "LTU", [](std::string_view s) { return all_digits_of_length(s, {9, 12}); }},
    {"LU", "LUX", [](std::string_view s) { return all_digits_of_length(s, {8}); }},
    {"MT", "MLT", [](std::string_view s) { return all_digits_of_length(s, {8}); }},
    {"NL", "NLD",
     [](std::string_view s) { return s.size() == 12 && digits_at(s, 1, 9) && s[9] == 'B' && digits_at(s, 11, 12); }},
    {"PL", "POL", [](std::string_view s) { return all_digits_of_length(s, {10}); }},
    {"PT", "PRT", [](std::string_view s) { return all_digits_of_length(s, {9}); }},
    {"RO", "ROU", [](std::string_view s) { return s.size() >= 2 && s.size() <= 10 && is_digit(s); }},
    {"SK", "SVK", [](std::string_view s) { return all_digits_of_length(s, {10}); }},
    {"SI", "SVN", [](std::string_view s) { return all_digits_of_length(s, {8}); }},
    {"ES", "ESP",
     [](std::string_view s) {
         // Each alternative needs digits at positions 2 to 8; the first and the ninth character
         // may be something else, as in "X1234567L".
         return s.size() == 9 && (digits_at(s, 2, 9) || digits_at(s, 1, 8) || digits_at(s, 2, 8));
     }},
    {"SE", "SWE", [](std::string_view s) { return all_digits_of_length(s, {12}); }},
};

// The length counts the whole IBAN, its two country letters included.
struct IbanLength {
    const char* code;
    size_t length;
};

// The lengths must stay within the 15 to 32 that check_iban tests beforehand, or the entry could
// never match.
const IbanLength iban_lengths[] = {
    {"AD", 24}, {"AT", 20}, {"BE", 16}, {"BA", 20}, {"BG", 22}, {"HR", 21}, {"CY", 28}, {"CZ", 24},
    {"DK", 18}, {"EE", 20}, {"FO", 18}, {"FI", 18}, {"FR", 27}, {"DE", 22}, {"GI", 23}, {"GR", 27},
    {"GL", 18}, {"HU", 28}, {"IS", 26}, {"IE", 22}, {"IT", 27}, {"LV", 21}, {"LI", 21}, {"LT", 20},
    {"LU", 20}, {"MK", 19}, {"MT", 31}, {"MC", 27}, {"MA", 24}, {"NL", 18}, {"NO", 15}, {"PL", 28},
    {"PT", 25}, {"RO", 24}, {"SM", 27}, {"RS", 22}, {"SK", 24}, {"SI", 19}, {"ES", 24}, {"SE", 24},
    {"CH", 21}, {"TR", 26}, {"TN", 24}, {"GB", 22},
};

// Returns a narrower view of the caller's characters, without a copy; a text of blanks alone
// becomes empty.
std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

bool is_digit(std::string_view text) {
    for (char c : text)
        if (!is_digit_char(c)) return false;
    return true;
}

bool check_vat_reg(std::string_view number, std::string_view country) {
    std::string n;
    for (char c : number)
        if (c != ' ') n += c;
    country = trim_blanks(country);
    for (const VatRule& r : vat_rules) {
        if (country != r.alpha2 && country != r.alpha3) continue;
        // A view into n, so removing the prefix just moves its start; n must stay unchanged while
        // rest is in use.
        std::string_view rest = n;
        std::string_view prefix = r.alpha2;
        // Greek numbers are written with EL, though the country code is GR; the branch below still
        // takes off a GR. The prefix is the two-letter code even when the country came as three
        // letters: "GB 123 4567 89" for "GBR" leaves "123456789", nine digits, accepted.
        if (prefix == "GR" && rest.starts_with("EL")) rest.remove_prefix(2);
        else if (rest.starts_with(prefix)) rest.remove_prefix(2);
        // The first rule that matches the country decides; later rows are not tried.
        return r.accepts(rest);
    }
    return true;
}

bool check_iban(std::string_view text) {
    std::string s = letters_and_digits(text);
    // Also guarantees that s[0] and s[1] exist for the next test.
    if (s.size() < 15 || s.size() > 32) return false;
    if (!is_letter(s[0]) || !is_letter(s[1])) return false;
    std::string_view country = std::string_view(s).substr(0, 2);
    // A known country decides by its exact length, so a GB number needs 22 characters; for other
    // countries the range above is the whole length test.
    for (const IbanLength& l : iban_lengths)
        if (country == l.code) return s.size() == l.length;
    return true;
}

bool check_bic(std::string_view text) {
    std::string s = letters_and_digits(text);
    // The lower limit makes the fixed positions up to s[7] below valid. Characters nine to eleven
    // need no test of their own, since letters_and_digits left nothing but letters and digits.
    if (s.size() < 8 || s.size() > 11) return false;
    for (size_t i = 0; i < 6; ++i)
        if (!is_letter(s[i])) return false;
    for (size_t i = 6; i < 8; ++i)
        if (!is_letter(s[i]) && s[i] != '0') return false;
    return true;
}

}  // namespace acc::frame
