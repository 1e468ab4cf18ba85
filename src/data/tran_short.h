// The short names of the ledgers' transaction types (`th_type` of the ledgers' headers),
// shared by both ledgers and every list and report that names a type (the picker, the
// audit trail).
#pragma once

#include <string>
#include <string_view>

namespace acc::data {

// The 3-character short name of a transaction type; "???" for one out of range.
inline std::string tran_short(int type) {
    static constexpr const char* names[] = {"Inv", "Deb", "Crn", "Pay", "Bpy", "Ref", "Adj",
                                            "W/O", "Con", "ESD", "Pro", "Adv", "Est"};
    return type >= 1 && type <= 13 ? names[type - 1] : "???";
}

// A payment, a bounced payment or a refund (types 4 to 6) keeps its payment type in
// th_ref and the reference the user typed in th_desc: the lists show it by that
// reference, its payment type standing as its description. Every other transaction shows
// th_ref as its reference and th_desc as its description.
inline bool keeps_payment_type(int type) { return type >= 4 && type <= 6; }
inline std::string_view shown_reference(int type, std::string_view th_ref, std::string_view th_desc) {
    return keeps_payment_type(type) ? th_desc : th_ref;
}
inline std::string_view shown_description(int type, std::string_view th_ref, std::string_view th_desc) {
    return keeps_payment_type(type) ? th_ref : th_desc;
}

}  // namespace acc::data
