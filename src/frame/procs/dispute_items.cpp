#include "frame/procs/dispute_items.h"

#include <vector>

#include "data/tables_ac_fm.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::frame {

Result<bool> carry_dispute_item(const Book& c, std::string_view ledger, std::string_view header,
                                const db::IndexOrder& by_code, std::string_view old_tcode,
                                std::string_view new_tcode) {
    namespace ac_dt = data::ac_dt;
    Borrowed tables(c);
    db::Cursor& th = tables.open(header);
    th.set_order(by_code);
    if (!th.seek_exact(old_tcode) || th.trimmed("th_dispute") != "Y") return false;
    db::Cursor& dt = tables.open("ac_dt");
    dt.set_order(ac_dt::by_transaction);
    if (!dt.seek_exact(std::string(ledger) + "T" + text::pad_right(old_tcode, 8))) return false;
    // Every field of the old item, memo fields included, with the new code.
    std::vector<db::Assignment> copy;
    const std::vector<db::FieldDef>& fields = dt.def().fields;
    copy.reserve(fields.size());
    const std::string tcode_field(ac_dt::dt_tcode);
    for (size_t k = 0; k < fields.size(); ++k)
        copy.emplace_back(fields[k].name, fields[k].name == tcode_field ? Value(std::string(new_tcode)) : dt.get(int(k)));
    db::Transaction tx(dt.database());
    dt.append(copy);
    tx.commit();
    return true;
}

}  // namespace acc::frame
