// The short names of the ledgers' transaction types, shared by both ledgers and every
// list and report that names a type (the picker, the audit trail). No window code: the
// engines include it.
#pragma once

#include <string>

namespace acc::office {

// The 3-character short name of a transaction type; "???" for one out of range.
inline std::string tran_short(int type) {
    static constexpr const char* names[] = {"Inv", "Deb", "Crn", "Pay", "Bpy", "Ref", "Adj",
                                            "W/O", "Con", "ESD", "Pro", "Adv", "Est"};
    return type >= 1 && type <= 13 ? names[type - 1] : "???";
}

}  // namespace acc::office
