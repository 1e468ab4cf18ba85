// The steps the two ledgers' document saves share.
#include "nominal/nl_document_steps.h"

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {
namespace ledger_tx = data::sl_tx;
}

// Supplies what a document save needs around its posting: the record numbers to lock, the
// document's reference and edit chain, and the columns of its tax rows. The functions keep no
// state between calls, and the tax fields are handed back for the caller to append.
std::vector<int64_t> records_of(db::Cursor& t, const db::IndexOrder& order, const std::set<std::string>& keys) {
    std::vector<int64_t> v;
    t.set_order(order);
    if (keys.empty()) return v;
    db::Cursor::Narrow keys_only(t, {});  // the keys find the records; nothing else is read
    // The set yields each key once and in ascending order, so two saves that lock by this list ask
    // for shared records in the same sequence and do not end up waiting for each other.
    for (const std::string& k : keys)
        if (t.seek_exact(k)) v.push_back(t.recno());
    return v;
}

std::string document_reference(const frame::Book& c, std::string_view typed, int counter) {
    std::string ref = text::trim(typed);
    // A number is drawn only when nothing but blanks was typed: " A17 " gives "A17" and leaves the
    // counter alone.
    if (ref.empty() && counter) ref = text::trim(frame::get_new_code(c, counter, db::record_order));
    return ref;
}

std::string carried_edit_chain(const frame::Book& c, const std::string& edcode) {
    // Blanks are trimmed for the test only; an existing chain goes back exactly as stored.
    if (!text::trim(edcode).empty()) return edcode;
    return frame::get_new_code(c, frame::counter::sl_edit_chain, db::record_order);
}

std::vector<db::Assignment> tax_row_fields(const frame::TaxRate& rate, const std::string& tcode, const Date& tdate,
                                           int code, const std::string& desc, const TaxRowFigures& f) {
    // Accounts, rates and taxes are matched by level: index 0 of each array fills the columns
    // ending in 1. Code 3 is stored as " 3" and 12 as "12".
    return {{ledger_tx::tx_tcode, Value(tcode)},
            {ledger_tx::tx_tdate, Value(tdate)},
            {ledger_tx::tx_taxcode, Value(text::pad_left(std::to_string(code), 2))},
            {ledger_tx::tx_desc, Value(desc)},
            {ledger_tx::tx_ncode1, Value(rate.ncode[0])},
            {ledger_tx::tx_ncode2, Value(rate.ncode[1])},
            {ledger_tx::tx_ncode3, Value(rate.ncode[2])},
            {ledger_tx::tx_ncode4, Value(rate.ncode[3])},
            {ledger_tx::tx_rate1, Value(rate.rate[0])},
            {ledger_tx::tx_rate2, Value(rate.rate[1])},
            {ledger_tx::tx_rate3, Value(rate.rate[2])},
            {ledger_tx::tx_rate4, Value(rate.rate[3])},
            {ledger_tx::tx_cgoods, Value(f.cgoods)},
            {ledger_tx::tx_ctax1, Value(f.ctax[0])},
            {ledger_tx::tx_ctax2, Value(f.ctax[1])},
            {ledger_tx::tx_ctax3, Value(f.ctax[2])},
            {ledger_tx::tx_ctax4, Value(f.ctax[3])},
            {ledger_tx::tx_goods, Value(f.goods)},
            {ledger_tx::tx_tax1, Value(f.tax[0])},
            {ledger_tx::tx_tax2, Value(f.tax[1])},
            {ledger_tx::tx_tax3, Value(f.tax[2])},
            {ledger_tx::tx_tax4, Value(f.tax[3])}};
}

}  // namespace acc::nominal
