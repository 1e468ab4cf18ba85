// Table layouts: fields with their types and widths, and the numbered index orders.
//
// Layouts are data, declared once per table in src/data with the field list written
// in a short notation ("th_tcode C(8); th_value N(12,2); th_tdate D; th_log M") and
// the index orders 1..n as key expressions (see keyexpr.h). The database layer makes
// the SQL from them; nothing else writes SQL.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sys/value.h"

namespace acc::db {

// The widest text field; no key part is made wider than this.
inline constexpr int max_text_width = 254;

enum class FieldType {
    Text,      // C(n): fixed width, blank padded, n characters
    Number,    // N(w,d): exact decimal, w characters wide with d decimals (sign and point included)
    Integer,   // I: 64-bit whole number
    Logical,   // L
    Date,      // D
    DateTime,  // T
    Memo,      // M: text of any length
};

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int width = 0;
    int decimals = 0;
    // Text read by one of the table's index orders (set by Layouts::declare). Such text is
    // stored at its full width, as lookups by code outside the program compare it; other
    // text is stored without its trailing blanks and read back at its width.
    bool keyed = false;

    // The value a new record holds: blanks, zero, false, blank date.
    Value blank_value() const;
    // The field's notation, "C(8)", "N(12,2)", "D".
    std::string type_text() const;
};

// Where a table's database lies. Scratch tables (codes beginning with an upper-case
// "GR": the graph tables) lie in the workstation's own scratch database.
enum class Folder { System, Data, Reports, Scratch };

// How the code read gives a counter's new value.
enum class CounterRule {
    Highest,          // VAL of the code last in the order (order 0: physically last) + 1
    OnlyRaised,       // as Highest, but a slot already above that code keeps its value
    AllRecords,       // one more than the larger of 1 and the highest VAL over every record
    BelowGroupBound,  // last in the order, stepping back past codes above 90,000,000
};

// How the re-index tool resets a table's code counter in the company settings.
struct CounterDef {
    int slot = 0;            // record number of the ac_st slot; 0 = no counter
    int order = 1;           // the order whose last record gives the highest code (0: physically last)
    std::string field;       // the code field whose VAL + 1 becomes the counter
    std::string note;        // the rule in words
    CounterRule rule = CounterRule::Highest;
    // A table rebuilt earlier in the run whose highest code counts too (the larger of the
    // two is taken): its code field and the order that gives it (0: physically last). It
    // counts only when that table was read without error.
    std::string with_table{};
    std::string with_field{};
    int with_order = 1;
    // The slot is written only when that table gave a code that is not blank.
    bool with_required = false;
};

// A fixed condition on one number field of a layout: the field compared with a constant.
// An order given one holds only the records that meet it (a partial index), and every
// read in that order sees only those, so it serves only orders whose readers never look
// for the others. The condition is made from the layout's field and the constant alone.
struct OrderCondition {
    enum Compare { equal, not_equal, below, above };
    int order = 0;        // the order (1..n) that holds only these records
    std::string field{};  // a number field (N or I) of the layout
    Compare compare = above;
    Decimal value{};      // with no more decimals than the field has
};

// Fields an order's index holds beside its key, so that a read in that order that needs
// no other field (a range of a few fields, totals over a range) is answered from the
// index alone, never reading the records. Each carried field costs every write of the
// table that changes it a little: carry only what such reads need.
struct OrderFields {
    int order = 0;                     // the order (1..n) that carries them
    std::vector<std::string> fields{};  // fields of the layout
};

struct IndexDef {
    std::string key;         // key expression in the tables' own notation
    std::optional<OrderCondition> holds{};  // the records it holds; none: every record
    // An order that carries fields: the fields its index holds as plain columns after the
    // key and the record number (with the deleted mark), those its key and condition read
    // first, in the layout's order, then the carried ones. Empty for an order that carries
    // none, whose index holds its key alone.
    std::vector<std::string> columns{};
};

// An index order by name: the table it belongs to, its number in the layout (1..n) and
// the key expression it stands for. The names are declared beside the layouts
// (src/data/tables_*.h, `data::nl_th::by_group`); Cursor::set_order refuses one whose
// table or key is not the declared one.
struct IndexOrder {
    std::string_view table;  // empty: any table (record order)
    int number = 0;          // 0: record order
    std::string_view key;
};

// Record order: the records as they were appended, in any table.
inline constexpr IndexOrder record_order{};

class CompiledKey;

// Hashes std::string and std::string_view alike, for look-ups by a view.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct TableDef {
    std::string code{};        // "sl_th"
    std::string description{}; // "Sales transaction headers"
    std::string field_notation{};
    std::vector<std::string> index_keys{};  // order 1..n
    std::vector<CounterDef> counters{};
    int version = 1;  // the layout's version, stored with it in each database
    std::vector<OrderCondition> partial_orders{};  // orders that hold only some records
    std::vector<OrderFields> carried{};            // orders that carry fields

    // Filled by Layouts::declare():
    Folder folder = Folder::Data;
    std::vector<FieldDef> fields{};
    std::vector<IndexDef> indexes{};
    std::vector<std::shared_ptr<const CompiledKey>> keys{};
    // The fields by name, for field_index: a table open-addressed by the hash of a name
    // (its size a power of two, at most half full), each slot the top 16 bits of the
    // hash and the field's index + 1 in the low 16 (0: empty). Filled by declare(), from
    // `fields`; a layout made by hand has none, nor has a copy whose fields were added to
    // or taken from since, and their fields are looked through.
    std::vector<uint32_t> field_slots{};
    size_t slotted_fields = 0;  // how many fields the slots were filled from
    // Another number at each declaration (a layout declared again is another layout); 0
    // for one made by hand.
    uint64_t declaration = 0;

    int field_index(std::string_view name) const;  // -1 when absent
    const FieldDef& field(std::string_view name) const;  // throws when absent
    bool has_memo() const;
};

// Parses "name C(8); name N(12,2); ..."; throws std::invalid_argument on bad notation.
std::vector<FieldDef> parse_fields(std::string_view notation);

// The folder a table code belongs to: sys_/log_ system, ac_rh/ac_rd reports, GR...
// scratch, else data.
Folder folder_of(std::string_view code);

// Table registry: every declared layout. Registration happens in src/data at start.
class Layouts {
public:
    static Layouts& instance();
    // Declares (or replaces) a table; parses the fields and compiles its keys.
    // Throws std::invalid_argument with the table code when the layout is wrong.
    const TableDef& declare(TableDef def);
    const TableDef* find(std::string_view code) const;
    const TableDef& get(std::string_view code) const;  // throws when unknown
    std::vector<const TableDef*> all() const;

private:
    std::vector<std::unique_ptr<TableDef>> tables_;
};

}  // namespace acc::db
