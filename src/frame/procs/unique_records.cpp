// The unique append: test and append under one write transaction.
#include "frame/procs/unique_records.h"

#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/db/layout.h"
#include "platform/sys/text.h"

namespace acc::frame {

bool append_unique(db::Cursor& table, std::string_view key, const std::vector<db::Assignment>& values) {
    // Opened before the seek, so that the answer still holds when the append runs; when the key is
    // found, the commit ends a transaction that wrote nothing.
    db::Transaction tx(table.database());
    bool found = table.seek_exact(key);
    if (!found) table.append(values);
    tx.commit();
    return !found;
}

std::optional<std::string> table_holding(const Book& book, std::span<const CodeUse> uses, const std::string& code) {
    const std::string wanted = text::upper(text::trim(code));
    if (wanted.empty()) return std::nullopt;
    Borrowed tables(book);
    for (const CodeUse& u : uses) {
        const db::TableDef* def = db::Layouts::instance().find(u.table);
        if (!def || def->field_index(u.field) < 0 || !has_table(book.data, u.table)) continue;
        db::Cursor& t = tables.open(u.table);
        bool used = false;
        if (u.order) {
            t.set_order(*u.order);
            // Padded to 8, so that "AB" does not match a record holding "ABC". The order may have
            // further fields after the code, hence a seek on the leading part and not on the whole
            // key.
            used = t.seek(text::pad_right(wanted, 8));
        } else {
            t.scan_storage({u.field}, [&](int64_t, const std::vector<Value>& v) {
                used = !v[0].is_null() && text::upper(text::trim(v[0].text())) == wanted;
                // False ends the scan at the first match, which also keeps `used` from being
                // overwritten by a later row.
                return !used;
            });
        }
        if (used) return def->description.empty() ? def->code : def->description;
    }
    return std::nullopt;
}

}  // namespace acc::frame
