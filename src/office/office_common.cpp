// What the office engine's calls share: the privacy rule, the diary's ledger codes,
// the record locks of a call and the tables of disputed items.
#include "data/tables_ac_fm.h"
#include "data/tables_em.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "data/tables_so_sp.h"
#include "office/internal/office_internal.h"
#include "office/office_proc.h"
#include "platform/sys/text.h"

namespace acc::office {

bool private_ok(const std::string& user, const std::string& list, bool developer) {
    if (developer) return true;
    // Only trailing blanks go: leading ones belong to the first six-character slot, and removing
    // them would shift the slots after it.
    const std::string l = text::rtrim(list);
    if (l.empty()) return true;
    const std::string me = text::trim(user);
    // A blank user is turned away here because it would match an empty slot in the list.
    if (me.empty()) return false;
    // "ANN", three blanks and "BOB" are read as slots at 0 and 6, each trimmed before the
    // comparison. Case counts, as neither side is converted.
    for (size_t i = 0; i < text::length(l); i += 6)
        if (text::trim(text::substr(l, i, 6)) == me) return true;
    return false;
}

char area_digit(const Book& c, int position) {
    const company::Rights r = c.rights();
    const auto a = static_cast<company::Area>(position);
    // Tested from the widest right down, so the first match gives the lowest digit that applies.
    return r.may_delete(a) ? '0' : r.may_add(a) ? '1' : r.may_open(a) ? '2' : '3';
}

std::optional<DiaryLedger> diary_ledger(const Book& c, const std::string& code) {
    // Only "T" looks at the second letter; "SX" is treated as "S".
    const std::string first = text::left(code, 1);
    const std::string second = text::substr(code, 1, 1);
    const auto& co = c.company();
    if (first == "S")
        return DiaryLedger{"S", co.app_sl + "  -  ", 3, "A/c code", "Customer", "sl_ac", "ac_acode",
                           data::sl_ac::by_code, "Customer record could not be found?"};
    if (first == "P")
        return DiaryLedger{"P", co.app_pl + "  -  ", 4, "A/c code", "Supplier", "pl_ac", "ac_acode",
                           data::pl_ac::by_code, "Supplier record could not be found?"};
    if (first == "E")
        return DiaryLedger{"E", "Human Resources  -  ", 10, "Ref.", "Employee", "em_ed", "ed_id",
                           data::em_ed::by_id, "Employee record could not be found?"};
    if (first != "T") return std::nullopt;
    DiaryLedger l{"T", "Sales Prospecting  -  ", 9, "", "Prospect", "sp_pd", "pd_pcode",
                  data::sp_pd::by_code, "Prospect record could not be found?"};
    // L and M change just the code and its caption. O also replaces the prefix and takes rights
    // digit 7 in place of 9.
    if (second == "L") l.code = "TL", l.code_caption = "Lead";
    if (second == "M") l.code = "TM", l.code_caption = "Estimate";
    if (second == "O") l.code = "TO", l.code_caption = "Order", l.prefix = "Sales Order Processing  -  ", l.digit = 7;
    return l;
}

std::string diary_owner_name(const DiaryLedger& l, const db::Cursor& owner) {
    if (l.table == "em_ed") {
        std::string name;
        for (const char* f : {"ed_lname", "ed_fname", "ed_mname"}) {
            const std::string part = owner.trimmed(f);
            // Blank parts are left out together with their space, so a missing middle name leaves
            // no double or trailing blank.
            if (!text::trim(part).empty()) name += (name.empty() ? "" : " ") + text::trim(part);
        }
        return name;
    }
    return text::trim(owner.text(l.table == "sp_pd" ? "pd_name" : "ac_name"));
}

namespace detail {

ItemTable item_table(std::string_view ledger, std::string_view kind) {
    // Nothing is rejected: a ledger other than "S" means purchase and a kind other than "O" means
    // transaction, so callers must sort out diary links beforehand.
    const bool sales = ledger == "S";
    if (kind == "O") return sales ? ItemTable{"so_th", data::so_th::by_code} : ItemTable{"po_th", data::po_th::by_code};
    return sales ? ItemTable{"sl_th", data::sl_th::by_code} : ItemTable{"pl_th", data::pl_th::by_code};
}

}  // namespace detail

}  // namespace acc::office
