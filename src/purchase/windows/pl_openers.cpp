/*
 * Works out which window suits the user's edition and opens it through the session, doing nothing
 * when that window isn't registered. Callers that hold a visible supplier code go through
 * pl_show_supplier, which turns it into the internal code first.
 */
#include "purchase/windows/pl_openers.h"

#include <string>
#include <vector>

#include "access/rights.h"
#include "frame/session.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"

namespace acc::purchase {

namespace {
std::string text_or_empty(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }
}  // namespace

void pl_account_details(frame::Session& s, const Value& cacode, const Value& cmacro, const Value& lfull) {
    const std::string code = text_or_empty(cacode), macro = text_or_empty(cmacro);
    const bool full = lfull.kind() == Value::Kind::Logical && lfull.logical();
    const std::string name = pl_account_details_form(s.user.basic, full);
    // The name may be registered bare or with the suffix of either layout, and one of the three is
    // enough to go on.
    if (!s.registry().has(name + "_1") && !s.registry().has(name + "_2") && !s.registry().has(name)) return;
    std::vector<Value> params;
    // Parameters go by position: a macro without a code still pushes the blank code first, so that
    // "P2" stays second. With neither, the list is empty.
    if (!text::trim(code).empty() || !text::trim(macro).empty()) params.emplace_back(code);
    if (!text::trim(macro).empty()) params.emplace_back(macro);
    s.doform(name, std::move(params));
}

void pl_invoice_details(frame::Session& s, std::string_view cmode, std::string_view ccode, bool lfull) {
    const std::string name =
        pl_invoice_details_form(s.user.basic, lfull, s.main_window_size().width, s.app_form_width);
    if (!s.registry().has(name)) return;
    s.open(name, {Value(std::string(cmode)), Value(std::string(ccode))});
}

bool pl_may_open_ledger(frame::Session& s) {
    if (s.rights().may_open(company::Area::purchase_ledger)) return true;
    s.message_box("Sorry, you do not have the access rights to the " + s.company().app_pl + ".  ", "Access denied",
                  forms::Icon::Stop);
    return false;
}

void pl_show_supplier(frame::Session& s, const frame::Book& c, const std::string& accno, bool row) {
    if (text::trim(accno).empty()) return;
    const std::string acode = pl_acode_exact(c, accno);
    // A blank code has already returned without a word; an unknown one is reported only for a list
    // row.
    if (!text::trim(acode).empty()) pl_account_details(s, Value(acode));
    else if (row) s.message_box("Supplier account not found?  ", "Lookup failed", forms::Icon::Stop);
}

}  // namespace acc::purchase
