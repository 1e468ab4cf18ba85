// The short names of the ledgers' transaction types (`th_type` of the ledgers' headers),
// shared by both ledgers and every list and report that names a type (the picker, the
// audit trail).
#pragma once

#include <string>

namespace acc::data {

// The 3-character short name of a transaction type; "???" for one out of range.
inline std::string tran_short(int type) {
    static constexpr const char* names[] = {"Inv", "Deb", "Crn", "Pay", "Bpy", "Ref", "Adj",
                                            "W/O", "Con", "ESD", "Pro", "Adv", "Est"};
    return type >= 1 && type <= 13 ? names[type - 1] : "???";
}

}  // namespace acc::data
