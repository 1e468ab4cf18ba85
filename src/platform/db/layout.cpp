// Field notation parser and the table registry.
#include "platform/db/layout.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "platform/db/key_index.h"
#include "platform/db/keyexpr.h"

namespace acc::db {

// Text comes back as `width` blanks, so a new C(8) holds eight spaces, while a memo starts truly
// empty. Number zero is built with the field's own decimals.
Value FieldDef::blank_value() const {
    switch (type) {
    case FieldType::Text: return Value(std::string(width, ' '));
    case FieldType::Number: return Value(Decimal::from_scaled(0, decimals));
    case FieldType::Integer: return Value(int64_t{0});
    case FieldType::Logical: return Value(false);
    case FieldType::Date: return Value(Date{});
    case FieldType::DateTime: return Value(DateTime{});
    case FieldType::Memo: return Value(std::string());
    }
    return {};
}

// Decimals are written only when there are some: "N(12,2)" but "N(8)". Both forms are accepted
// again by parse_one.
std::string FieldDef::type_text() const {
    switch (type) {
    case FieldType::Text: return "C(" + std::to_string(width) + ")";
    case FieldType::Number:
        return "N(" + std::to_string(width) + (decimals ? "," + std::to_string(decimals) : "") + ")";
    case FieldType::Integer: return "I";
    case FieldType::Logical: return "L";
    case FieldType::Date: return "D";
    case FieldType::DateTime: return "T";
    case FieldType::Memo: return "M";
    }
    return "?";
}

namespace {

// The result is a view into the caller's text and lives no longer than it. The casts matter:
// isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Digits only, so a sign or an inner blank is refused, and so is an empty text. `whole` serves the
// message alone; range checks are left to the caller.
int parse_int(std::string_view s, std::string_view whole) {
    s = trim(s);
    if (s.empty()) throw std::invalid_argument("bad field notation: " + std::string(whole));
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') throw std::invalid_argument("bad field notation: " + std::string(whole));
        v = v * 10 + (c - '0');
    }
    return v;
}

// Expects an item that is not blank, which parse_fields sees to. The name runs to the first blank
// or tab and must be lower case, digits or underscores; the type letter may be in either case.
FieldDef parse_one(std::string_view item) {
    item = trim(item);
    auto sp = item.find_first_of(" \t");
    if (sp == std::string_view::npos) throw std::invalid_argument("field without type: " + std::string(item));
    FieldDef f;
    f.name = std::string(item.substr(0, sp));
    for (char c : f.name)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            throw std::invalid_argument("bad field name: " + f.name);
    // Never empty here: `item` was trimmed, so something other than a blank follows the separator,
    // and front() below is valid.
    std::string_view t = trim(item.substr(sp));
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(t.front())));
    std::string_view args;
    if (t.size() > 1) {
        if (t[1] != '(' || t.back() != ')') throw std::invalid_argument("bad field type: " + std::string(item));
        // Both brackets are present at this point, so the size is at least 3 and the subtraction
        // cannot wrap. For "C(8)" the size is 4 and one character, "8", is taken.
        args = t.substr(2, t.size() - 3);
    }
    switch (kind) {
    case 'C':
        f.type = FieldType::Text;
        // A bare "C" leaves `args` empty, which parse_int refuses: text must state its width.
        f.width = parse_int(args, item);
        if (f.width < 1 || f.width > max_text_width) throw std::invalid_argument("bad text width: " + std::string(item));
        break;
    case 'N': {
        f.type = FieldType::Number;
        auto comma = args.find(',');
        // Without a comma, find gives npos and substr takes the whole of `args`.
        f.width = parse_int(args.substr(0, comma), item);
        f.decimals = comma == std::string_view::npos ? 0 : parse_int(args.substr(comma + 1), item);
        // The + 2 leaves room for the point and one character before it: N(4,2) passes, N(3,2) is
        // refused.
        if (f.width < 1 || f.width > 20 || f.decimals > 9 || (f.decimals > 0 && f.decimals + 2 > f.width))
            throw std::invalid_argument("bad number size: " + std::string(item));
        break;
    }
    case 'I': f.type = FieldType::Integer; break;
    case 'L': f.type = FieldType::Logical; break;
    case 'D': f.type = FieldType::Date; break;
    case 'T': f.type = FieldType::DateTime; break;
    case 'M': f.type = FieldType::Memo; break;
    default: throw std::invalid_argument("unknown field type: " + std::string(item));
    }
    // Sizes belong to C and N alone, so "D(8)" is refused here.
    if (kind != 'C' && kind != 'N' && !args.empty()) throw std::invalid_argument("bad field type: " + std::string(item));
    return f;
}

}  // namespace

std::vector<FieldDef> parse_fields(std::string_view notation) {
    std::vector<FieldDef> out;
    size_t start = 0;
    // The last item ends at notation.size(), which puts `start` one past it and ends the loop.
    // Blank items are skipped, so a trailing ";" is harmless and an empty notation gives no
    // fields.
    while (start <= notation.size()) {
        size_t end = notation.find(';', start);
        if (end == std::string_view::npos) end = notation.size();
        std::string_view item = trim(notation.substr(start, end - start));
        if (!item.empty()) {
            FieldDef f = parse_one(item);
            for (auto& g : out)
                if (g.name == f.name) throw std::invalid_argument("field declared twice: " + f.name);
            out.push_back(std::move(f));
        }
        start = end + 1;
    }
    return out;
}

// The tests are case-sensitive, and the two report codes must match whole rather than by prefix.
Folder folder_of(std::string_view code) {
    if (code.starts_with("sys_") || code.starts_with("log_")) return Folder::System;
    if (code == "ac_rh" || code == "ac_rd") return Folder::Reports;
    if (code.starts_with("GR")) return Folder::Scratch;
    return Folder::Data;
}

namespace {

size_t name_hash(std::string_view name) { return std::hash<std::string_view>{}(name); }
// With a 64-bit size_t the shift is 48, leaving the top 16 bits of the hash, which then move to
// the upper half of the slot. The lower half stays zero for the field's number.
uint32_t slot_tag(size_t hash) { return static_cast<uint32_t>(hash >> (sizeof(size_t) * 8 - 16)) << 16; }

// Fills the layout's field_slots from its fields.
void index_field_names(TableDef& def) {
    // A slot keeps index + 1 in 16 bits, so the count has to stay below 65535.
    if (def.fields.size() >= 0xFFFF) throw std::invalid_argument("too many fields");
    // Doubling keeps the size a power of two, as the masks need, and at least half the slots
    // empty, so that every probe meets an empty one and stops. Five fields give 16 slots: 4 and 8
    // are both less than 10.
    size_t size = 4;
    while (size < 2 * def.fields.size()) size *= 2;
    def.field_slots.assign(size, 0);
    for (size_t k = 0; k < def.fields.size(); ++k) {
        const size_t h = name_hash(def.fields[k].name);
        size_t i = h & (size - 1);
        while (def.field_slots[i] != 0) i = (i + 1) & (size - 1);
        // Storing k + 1 keeps a filled slot different from 0 even for field 0 with a zero tag.
        def.field_slots[i] = slot_tag(h) | static_cast<uint32_t>(k + 1);
    }
    def.slotted_fields = def.fields.size();
}

}  // namespace

int TableDef::field_index(std::string_view name) const {
    if (field_slots.empty() || slotted_fields != fields.size()) {
        // A layout made by hand, without declare(), or a copy whose fields changed since.
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name) return static_cast<int>(i);
        return -1;
    }
    const size_t h = name_hash(name), mask = field_slots.size() - 1;
    const uint32_t tag = slot_tag(h);
    // Probes in the same sequence as index_field_names filled the slots, so the first empty slot
    // proves the name absent.
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const uint32_t slot = field_slots[i];
        if (slot == 0) return -1;
        const size_t k = (slot & 0xFFFF) - 1;
        // The tag spares most string comparisons, but two names can share one, so the name itself
        // still decides.
        if ((slot & 0xFFFF0000u) == tag && fields[k].name == name) return static_cast<int>(k);
    }
}

const FieldDef& TableDef::field(std::string_view name) const {
    int i = field_index(name);
    if (i < 0) throw std::invalid_argument("table " + code + " has no field " + std::string(name));
    return fields[i];
}

bool TableDef::has_memo() const {
    return std::any_of(fields.begin(), fields.end(), [](const FieldDef& f) { return f.type == FieldType::Memo; });
}

Layouts& Layouts::instance() {
    static Layouts l;
    return l;
}

namespace {

// The registry's tables by code, for find: every opening of a table asks for its layout.
// Kept by declare, the registry's only change; a table declared again keeps its place.
struct CodeHash {
    using is_transparent = void;
    // Views and strings must hash alike for a look-up by view to find a string key without
    // building one.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ByCode = std::unordered_map<std::string, const TableDef*, CodeHash, std::equal_to<>>;
// Built on the first call, so it is ready for a declaration made during static initialisation.
ByCode& by_code() {
    static ByCode m;
    return m;
}

// The columns of an order that carries fields (IndexDef::columns): what its key and its
// condition read, then the fields carried, each once.
void carry_fields(TableDef& def, const OrderFields& o) {
    const std::string order = "order " + std::to_string(o.order);
    if (o.order < 1 || o.order > static_cast<int>(def.indexes.size()))
        throw std::invalid_argument("fields carried by " + order + ", which it does not have");
    IndexDef& ix = def.indexes[static_cast<size_t>(o.order - 1)];
    // A list once made is never empty, because an empty one is refused below; this test therefore
    // catches a second list for the same order.
    if (!ix.columns.empty()) throw std::invalid_argument("two lists of fields carried by " + order);
    if (o.fields.empty()) throw std::invalid_argument(order + " carries an empty list of fields");
    std::vector<bool> held = detail::key_fields(ix.key, def);
    // Needs the conditions already stored and checked: declare handles partial_orders first, so
    // the index cannot be -1 here.
    if (ix.holds) held[static_cast<size_t>(def.field_index(ix.holds->field))] = true;
    for (size_t i = 0; i < def.fields.size(); ++i)
        if (held[i]) ix.columns.push_back(def.fields[i].name);
    for (const std::string& name : o.fields) {
        const FieldDef& f = def.field(name);
        // Skips what the key or condition already brought in. With a key on fields 2 and 4, a
        // condition on 1 and field 3 then 4 carried, the columns run 1, 2, 4, 3.
        if (std::find(ix.columns.begin(), ix.columns.end(), f.name) == ix.columns.end()) ix.columns.push_back(f.name);
    }
}

}  // namespace

// Everything is built and checked in the by-value `def` before the registry is touched, so a
// layout that is refused leaves the registered tables as they were. The steps depend on each
// other: fields, then name slots, then keys, then conditions, then carried fields.
const TableDef& Layouts::declare(TableDef def) {
    try {
        def.folder = folder_of(def.code);
        def.fields = parse_fields(def.field_notation);
        index_field_names(def);
        // `def` may be a copy of a layout declared before; without clearing, its orders would be
        // added a second time.
        def.indexes.clear();
        def.keys.clear();
        for (auto& k : def.index_keys) {
            def.indexes.push_back(IndexDef{k});
            def.keys.push_back(compile_key(k, def.fields));
            // The flag is only ever raised, so a field read by several orders keeps it whichever
            // comes last. parse_fields has just made the fields anew, so none is left over from an
            // earlier declaration.
            const std::vector<bool> reads = detail::key_fields(k, def);
            for (size_t i = 0; i < def.fields.size(); ++i)
                if (reads[i]) def.fields[i].keyed = true;
        }
        for (const OrderCondition& c : def.partial_orders) {
            if (c.order < 1 || c.order > static_cast<int>(def.indexes.size()))
                throw std::invalid_argument("a condition for order " + std::to_string(c.order) + ", which it does not have");
            // A reference into the order itself: it shows whether a condition was given already
            // and receives this one once it passes.
            std::optional<OrderCondition>& holds = def.indexes[static_cast<size_t>(c.order - 1)].holds;
            if (holds) throw std::invalid_argument("two conditions for order " + std::to_string(c.order));
            const FieldDef& f = def.field(c.field);
            if (f.type != FieldType::Number && f.type != FieldType::Integer)
                throw std::invalid_argument("order " + std::to_string(c.order) + " holds records by " + f.name +
                                            ", which is not a number field");
            if (c.value.round(f.decimals) != c.value)
                throw std::invalid_argument("order " + std::to_string(c.order) + " compares " + f.name + " with " +
                                            c.value.to_string() + ", more decimals than the field has");
            holds = c;
        }
        for (const OrderFields& o : def.carried) carry_fields(def, o);
        // One counter for all Layouts objects, raised before use, so the first number given is 1
        // and 0 stays free for layouts made by hand.
        static std::atomic<uint64_t> declarations{0};
        def.declaration = ++declarations;
    } catch (const std::exception& e) {
        // Puts the table code before any failure above and gives callers a single exception type.
        throw std::invalid_argument("layout of " + def.code + ": " + e.what());
    }
    // A table declared again is assigned into its existing object, so pointers from find and the
    // entry in by_code stay valid. References to its old fields, indexes or keys do not.
    for (auto& t : tables_)
        if (t->code == def.code) {
            *t = std::move(def);
            return *t;
        }
    // Each TableDef is held through its own pointer, so its address survives growth of the vector.
    tables_.push_back(std::make_unique<TableDef>(std::move(def)));
    // Only the shared registry feeds the map; entries from another Layouts object would show up in
    // its look-ups. find makes the same distinction and searches other registries one by one.
    if (this == &instance()) by_code()[tables_.back()->code] = tables_.back().get();
    return *tables_.back();
}

const TableDef* Layouts::find(std::string_view code) const {
    if (this == &instance()) {
        const ByCode& m = by_code();
        auto it = m.find(code);
        return it == m.end() ? nullptr : it->second;
    }
    for (auto& t : tables_)
        if (t->code == code) return t.get();
    return nullptr;
}

const TableDef& Layouts::get(std::string_view code) const {
    if (auto t = find(code)) return *t;
    throw std::invalid_argument("unknown table " + std::string(code));
}

// In order of first declaration, as a replaced table keeps its position.
std::vector<const TableDef*> Layouts::all() const {
    std::vector<const TableDef*> v;
    for (auto& t : tables_) v.push_back(t.get());
    return v;
}

}  // namespace acc::db
