// The remembered entries of inputs in `ac_au`.
#include "frame/procs/remembered.h"

#include "data/tables_ac_fm.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace ac_au = data::ac_au;

namespace {
// Padding to this width keeps source keys apart in the order's key: without the blanks, a search
// for "AB" would also meet the entries kept under "ABC".
constexpr size_t source_width = 20;
constexpr size_t entry_width = 100;
// The key of order 1 over a source key (and the first 70 characters of an entry).
std::string source_key(const std::string& source) { return text::upper(text::pad_right(source, source_width)); }
}  // namespace

std::vector<std::string> remembered_entries(const Book& c, const std::string& source, size_t limit) {
    std::vector<std::string> out;
    // A blank source would pad to a key of 20 blanks, so it is answered with an empty list before
    // any table is opened.
    if (text::trim(source).empty() || !has_table(c.data, "ac_au")) return out;
    Borrowed tables(c.data);
    db::Cursor& au = tables.open("ac_au");
    au.set_order(ac_au::by_source_entry);
    au.scan(source_key(source), [&](db::Cursor& r) {
        const std::string entry = text::rtrim(r.text(ac_au::au_data));
        if (!entry.empty()) out.push_back(entry);
        // Returning false ends the scan. Blank entries are skipped above and do not use up the
        // limit.
        return out.size() < limit;
    });
    return out;
}

Result<bool> remember_entry(const Book& c, const std::string& source, const std::string& entry) {
    // Only trailing blanks go; leading ones stay part of the entry and count when entries are
    // compared.
    const std::string typed = text::rtrim(entry);
    if (text::trim(source).empty() || text::trim(typed).empty())
        return Result<bool>::refused("An empty entry is not remembered.");
    if (text::length(source) > source_width || text::length(typed) > entry_width)
        return Result<bool>::refused("The entry is too long to be remembered.");
    if (!has_table(c.data, "ac_au")) return Result<bool>::refused("This data set keeps no remembered entries.");
    Borrowed tables(c.data);
    db::Cursor& au = tables.open("ac_au");
    au.set_order(ac_au::by_source_entry);
    db::Transaction tx(au.database());
    // Order 1 holds the first 70 characters: the entries that share them are compared whole.
    bool kept = false;
    // The entry is padded before it is cut, so the search key always has its full 20 + 70
    // characters. "Rent" is searched as 4 letters and 66 blanks and so does not stop at "Rent
    // March".
    au.scan(source_key(source) + text::upper(text::left(text::pad_right(typed, entry_width), 70)), [&](db::Cursor& r) {
        if (text::upper(text::rtrim(r.text(ac_au::au_data))) != text::upper(typed)) return true;
        // Only the count changes: the spelling and the creation stamp stay those of the first time
        // the entry was typed.
        r.replace({{ac_au::au_count, Value(r.integer(ac_au::au_count) + 1)}});
        kept = true;
        return false;
    });
    if (!kept)
        au.append({{ac_au::au_source, Value(source)},
                   {ac_au::au_data, Value(typed)},
                   {ac_au::au_count, Value(int64_t{1})},
                   {ac_au::au_created, Value(c.now())}});
    tx.commit();
    return true;
}

Result<bool> remember_entry_unless_begun(const Book& c, const std::string& source, const std::string& start,
                                         const std::string& entry) {
    // Both cases go to remember_entry, which words the refusal.
    if (text::trim(source).empty() || !has_table(c.data, "ac_au")) return remember_entry(c, source, entry);
    bool begun = false;
    {
        Borrowed tables(c.data);
        db::Cursor& au = tables.open("ac_au");
        au.set_order(ac_au::by_source_entry);
        // Order 1 runs over the source key and the entry's first 70 characters.
        au.scan(source_key(source) + text::upper(text::left(text::rtrim(start), 70)), [&](db::Cursor&) {
            // Unlike in remember_entry, the searched text is not padded, so it matches as a
            // beginning: "Re" finds "Rent", and an empty start finds any entry of the source. One
            // hit is enough.
            begun = true;
            return false;
        });
    }
    // This false is an answer, not a refusal: nothing was written because a matching entry exists.
    if (begun) return false;
    return remember_entry(c, source, entry);
}

}  // namespace acc::frame
