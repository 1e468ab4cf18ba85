// The key function of the expression indexes and the SQL text of each order's expression.
#include "platform/db/key_index.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/db/keyexpr.h"
#include "platform/db/sqlite_util.h"
#include "platform/sys/text.h"

namespace acc::db::detail {

namespace {

constexpr const char* function_name = "table_key";

// One part of a key that joins text fields, DTOS of date fields and IIF choices between
// two text constants by a number field against a whole number.
struct Part {
    enum Kind { text, date, choice } kind = text;
    size_t arg = 0;  // index of the field among the plan's fields
    int width = 0;   // text: the field's width
    // choice: `stored <rel> bound` picks `yes`, else `no` (both of one width).
    enum Rel { lt, le, eq, ne, ge, gt } rel = eq;
    int64_t bound = 0;
    std::string yes, no;
};

// A compiled key with the fields its arguments hold.
struct Plan {
    std::vector<FieldDef> fields;
    std::shared_ptr<const CompiledKey> key;
    DateFormat format;
    int code_size = 20;
    // Most orders only join text fields, DTOS of dates and IIF choices of a constant by a
    // number: those keys are made straight from the stored values, byte for byte as the
    // compiled key makes them.
    bool simple = false;
    std::vector<Part> parts;
    std::string buffer;  // the last key made, its room kept for the next
    size_t size = 0;     // of the last key made
};

std::string lower_trimmed(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    std::string r(t);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// A quoted text constant of plain ASCII, without its quotes; false for anything else.
bool constant_text(std::string_view t, std::string& out) {
    t = trimmed(t);
    if (t.size() < 2 || (t.front() != '\'' && t.front() != '"') || t.back() != t.front()) return false;
    out.assign(t.substr(1, t.size() - 2));
    for (char c : out)
        if (c == t.front() || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    return true;
}

// "IIF(<number field> <rel> <whole number>,'x','y')" as a choice part; false for any other
// IIF. The stored number is the value in units of its last decimal, so the bound is too.
bool choice_part(std::string_view term, const std::vector<FieldDef>& fields, Part& out) {
    const std::string_view inner = term.substr(4, term.size() - 5);
    const size_t c1 = inner.find(','), c2 = c1 == std::string_view::npos ? c1 : inner.find(',', c1 + 1);
    if (c2 == std::string_view::npos || inner.find(',', c2 + 1) != std::string_view::npos) return false;
    if (!constant_text(inner.substr(c1 + 1, c2 - c1 - 1), out.yes) || !constant_text(inner.substr(c2 + 1), out.no))
        return false;
    const std::string_view cond = inner.substr(0, c1);
    const size_t at = cond.find_first_of("<>=#!");
    if (at == std::string_view::npos) return false;
    static const std::pair<std::string_view, Part::Rel> rels[] = {
        {"<>", Part::ne}, {"!=", Part::ne}, {"<=", Part::le}, {">=", Part::ge}, {"<", Part::lt},
        {">", Part::gt},  {"=", Part::eq},  {"#", Part::ne}};
    std::string_view rest = cond.substr(at);
    size_t op_size = 0;
    for (const auto& [op, rel] : rels)
        if (rest.starts_with(op)) {
            out.rel = rel;
            op_size = op.size();
            break;
        }
    if (op_size == 0 || rest.starts_with("==")) return false;
    const std::string name = lower_trimmed(cond.substr(0, at));
    std::string_view number = trimmed(rest.substr(op_size));
    const bool negative = number.starts_with('-');
    if (negative) number.remove_prefix(1);
    if (number.empty() || number.size() > 9) return false;
    int64_t bound = 0;
    for (char c : number) {
        if (c < '0' || c > '9') return false;
        bound = bound * 10 + (c - '0');
    }
    size_t i = 0;
    while (i < fields.size() && fields[i].name != name) ++i;
    if (i == fields.size() || (fields[i].type != FieldType::Number && fields[i].type != FieldType::Integer)) return false;
    const int decimals = fields[i].type == FieldType::Number ? fields[i].decimals : 0;
    if (decimals < 0 || decimals > 9) return false;
    for (int d = 0; d < decimals; ++d) bound *= 10;
    out.kind = Part::choice;
    out.arg = i;
    out.bound = negative ? -bound : bound;
    // Branches of different widths: the shorter takes blanks, as the compiled key pads it.
    const size_t width = std::max(out.yes.size(), out.no.size());
    out.yes.resize(width, ' ');
    out.no.resize(width, ' ');
    return true;
}

// The parts of "a+DTOS(b)+IIF(n>0,'0','1')+c"; false when the key is anything else.
bool simple_parts(std::string_view src, const std::vector<FieldDef>& fields, std::vector<Part>& out) {
    size_t start = 0;
    while (start <= src.size()) {
        size_t end = src.find('+', start);
        if (end == std::string_view::npos) end = src.size();
        const std::string_view raw = trimmed(src.substr(start, end - start));
        std::string term = lower_trimmed(raw);
        start = end + 1;
        if (term.starts_with("iif(") && term.ends_with(")")) {
            Part p;
            if (!choice_part(raw, fields, p)) return false;
            out.push_back(std::move(p));
            continue;
        }
        bool date = term.starts_with("dtos(") && term.ends_with(")");
        if (date) term = lower_trimmed(std::string_view(term).substr(5, term.size() - 6));
        size_t i = 0;
        while (i < fields.size() && fields[i].name != term) ++i;
        if (i == fields.size()) return false;
        if (date ? fields[i].type != FieldType::Date : fields[i].type != FieldType::Text) return false;
        Part p;
        p.kind = date ? Part::date : Part::text;
        p.arg = i;
        p.width = fields[i].width;
        out.push_back(std::move(p));
    }
    return !out.empty();
}

bool holds(Part::Rel r, int64_t a, int64_t b) {
    switch (r) {
    case Part::lt: return a < b;
    case Part::le: return a <= b;
    case Part::eq: return a == b;
    case Part::ne: return a != b;
    case Part::ge: return a >= b;
    case Part::gt: return a > b;
    }
    return false;
}

// DTOS of a stored date (yyyymmdd; 0 or no real date is blank) into 8 bytes at `out`:
// the same test of a real date as Date::try_ymd, without working out its day number.
void put_dtos(char* out, int64_t v) {
    static constexpr int8_t days[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int64_t y = v / 10000, m = v / 100 % 100, d = v % 100;
    const bool real = y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 &&
                      (d <= days[m] || (m == 2 && d == 29 && Date::leap(static_cast<int>(y))));
    if (!real) {
        std::memset(out, ' ', 8);
        return;
    }
    out[0] = static_cast<char>('0' + y / 1000 % 10);
    out[1] = static_cast<char>('0' + y / 100 % 10);
    out[2] = static_cast<char>('0' + y / 10 % 10);
    out[3] = static_cast<char>('0' + y % 10);
    out[4] = static_cast<char>('0' + m / 10);
    out[5] = static_cast<char>('0' + m % 10);
    out[6] = static_cast<char>('0' + d / 10);
    out[7] = static_cast<char>('0' + d % 10);
}

// The key made straight from the arguments into the plan's buffer, which keeps its room
// from key to key (grown when a part needs more than is left).
void make_simple(Plan& p, sqlite3_value** args) {
    char* out = p.buffer.data();
    char* end = out + p.buffer.size();
    auto room = [&](size_t need) {
        if (static_cast<size_t>(end - out) >= need) return;
        const size_t at = static_cast<size_t>(out - p.buffer.data());
        p.buffer.resize(std::max(2 * p.buffer.size(), at + need));
        out = p.buffer.data() + at;
        end = p.buffer.data() + p.buffer.size();
    };
    for (const Part& part : p.parts) {
        sqlite3_value* v = args[part.arg];
        switch (part.kind) {
        case Part::date:
            room(8);
            put_dtos(out, sqlite3_value_int64(v));
            out += 8;
            break;
        case Part::choice: {
            const std::string& c = holds(part.rel, sqlite3_value_int64(v), part.bound) ? part.yes : part.no;
            room(c.size());
            std::memcpy(out, c.data(), c.size());
            out += c.size();
            break;
        }
        case Part::text: {
            auto t = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const size_t width = static_cast<size_t>(part.width), bytes = static_cast<size_t>(sqlite3_value_bytes(v));
            room(bytes + width);
            if (bytes) std::memcpy(out, t, bytes);
            out += bytes;
            const size_t chars = text::length(std::string_view(t, bytes));
            if (chars < width) {
                std::memset(out, ' ', width - chars);
                out += width - chars;
            }
            break;
        }
        }
    }
    p.size = static_cast<size_t>(out - p.buffer.data());
}

// Room for a key of the parts with every text at its width in single-byte characters.
size_t usual_size(const std::vector<Part>& parts) {
    size_t n = 0;
    for (const Part& part : parts)
        n += part.kind == Part::date ? 8 : part.kind == Part::choice ? part.yes.size() : 2 * static_cast<size_t>(part.width);
    return std::max<size_t>(n, 16);
}

std::string_view arg_text(sqlite3_value* v) {
    auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

std::string format_text(const DateFormat& f) { return std::to_string(static_cast<int>(f.order)) + f.separator; }

// Plans by their constant arguments, made once per thread and kept for its life. Found
// without building a string on every call: by a hash of the key text, the format and the
// notation's length, then compared whole.
struct PlanEntry {
    std::string key, notation, format;
    std::unique_ptr<Plan> plan;
};

const PlanEntry& plan_entry(sqlite3_value** argv) {
    thread_local std::unordered_multimap<size_t, PlanEntry> plans;
    const std::string_view key = arg_text(argv[0]), notation = arg_text(argv[1]), format = arg_text(argv[2]);
    const size_t h = std::hash<std::string_view>{}(key) ^ (std::hash<std::string_view>{}(format) * 31) ^
                     (notation.size() * 1000003);
    for (auto [it, end] = plans.equal_range(h); it != end; ++it)
        if (it->second.key == key && it->second.format == format && it->second.notation == notation)
            return it->second;
    auto p = std::make_unique<Plan>();
    p->fields = parse_fields(notation);
    p->key = compile_key(key, p->fields);
    // "<order><separator>" for keys that use DTOC, then "#<size>" for keys that use the
    // stock code size.
    std::string_view f = format;
    size_t hash = f.find('#');
    if (hash != std::string_view::npos) {
        p->code_size = std::atoi(std::string(f.substr(hash + 1)).c_str());
        f = f.substr(0, hash);
    }
    if (f.size() == 2) p->format = DateFormat{static_cast<DateOrder>(f[0] - '0'), f[1]};
    p->simple = simple_parts(key, p->fields, p->parts);
    if (p->simple) p->buffer.resize(usual_size(p->parts));
    return plans.emplace(h, PlanEntry{std::string(key), std::string(notation), std::string(format), std::move(p)})->second;
}

// The plan of a call: a prepared statement passes its constant arguments from the same
// memory on every run, so the plan last found for that key text's address is tried first
// (checked against the texts themselves, as the address may be another statement's
// after one is finalized). A statement's own store for a function's data is emptied at
// every reset, that is once per row written, but lasts through a statement that reads
// many rows (an order built over a whole table): there the plan is kept with the
// statement once the first call found it, and later calls take it from there. A call
// place whose statement emptied that store once is given it again only after so many
// calls without it: a statement run again and again over many rows (a page of a joined
// read) finds it for the most of them, one run for a row written seldom pays to give it.
Plan& plan_of_call(sqlite3_context* ctx, sqlite3_value** argv) {
    // Kept with each of the three constant arguments, so that a statement that gives any
    // of them anew on every row (a bound parameter) finds nothing kept.
    if (void* kept = sqlite3_get_auxdata(ctx, 0); kept && kept == sqlite3_get_auxdata(ctx, 1) && kept == sqlite3_get_auxdata(ctx, 2))
        return *static_cast<const PlanEntry*>(kept)->plan;
    struct Seen {
        const void* at = nullptr;
        const PlanEntry* entry = nullptr;
        bool kept = false;   // the plan was given to the statement
        bool reset = false;  // and was gone at a later call
        int unkept = 0;      // calls without it since it was last given, once it was gone
    };
    constexpr int given_again_after = 16;
    thread_local std::array<Seen, 64> seen;
    const void* at = sqlite3_value_blob(argv[0]);
    Seen& s = seen[(reinterpret_cast<uintptr_t>(at) >> 4) % seen.size()];
    if (!(s.at == at && s.entry && s.entry->key == arg_text(argv[0]) && s.entry->notation == arg_text(argv[1]) &&
          s.entry->format == arg_text(argv[2])))
        s = Seen{at, &plan_entry(argv)};
    else if (s.kept)
        s.reset = true;
    if (!s.kept || (s.reset && ++s.unkept == given_again_after)) {
        // The entry lives as long as the thread's plans; the statement only points to it.
        for (int arg = 0; arg < 3; ++arg) sqlite3_set_auxdata(ctx, arg, const_cast<PlanEntry*>(s.entry), nullptr);
        s.kept = true;
        s.unkept = 0;
    }
    return *s.entry->plan;
}

void key_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* state = static_cast<KeyFunctionState*>(sqlite3_user_data(ctx));
    try {
        if (argc < 3) throw std::invalid_argument("too few arguments");
        Plan* plan = &plan_of_call(ctx, argv);
        if (static_cast<size_t>(argc) != plan->fields.size() + 3) throw std::invalid_argument("wrong field count");
        if (plan->simple) {
            make_simple(*plan, argv + 3);
            sqlite3_result_text(ctx, plan->buffer.data(), static_cast<int>(plan->size), SQLITE_TRANSIENT);
            return;
        }
        plan->key->key_into(KeyContext{nullptr, plan->format, plan->code_size, argv + 3}, plan->buffer);
        sqlite3_result_text(ctx, plan->buffer.data(), static_cast<int>(plan->buffer.size()), SQLITE_TRANSIENT);
    } catch (const std::exception& e) {
        std::string msg = e.what();
        if (!msg.starts_with(key_error_prefix))
            msg = std::string(key_error_prefix) + " \"" + std::string(arg_text(argv[0])) + "\": " + msg;
        if (state && state->lenient) {
            if (state->failure.empty()) state->failure = msg;
            sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        } else {
            sqlite3_result_error(ctx, msg.c_str(), static_cast<int>(msg.size()));
        }
    }
}

std::string literal(std::string_view s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += '\'';
        q += c;
    }
    return q + "'";
}

}  // namespace

void register_key_function(sqlite3* db, KeyFunctionState* state) {
    if (sqlite3_create_function_v2(db, function_name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, state,
                                   key_function, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, "cannot register the key function");
}

std::vector<bool> key_fields(const std::string& src, const TableDef& def) {
    std::vector<bool> uses(def.fields.size(), false);
    std::string word;
    bool in_quote = false;
    char q = 0;
    auto flush = [&] {
        if (!word.empty()) {
            int i = def.field_index(word);
            if (i >= 0) uses[i] = true;
            word.clear();
        }
    };
    for (char c : src) {
        if (in_quote) {
            if (c == q) in_quote = false;
            continue;
        }
        if (c == '"' || c == '\'') {
            flush();
            in_quote = true;
            q = c;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            flush();
        }
    }
    flush();
    return uses;
}

std::string key_expression(const TableDef& def, int k, const DateFormat& fmt, int code_size) {
    const CompiledKey& key = *def.keys.at(k - 1);
    auto uses = key_fields(key.source(), def);
    std::string notation, args;
    for (size_t i = 0; i < def.fields.size(); ++i) {
        if (!uses[i]) continue;
        notation += def.fields[i].name + " " + def.fields[i].type_text() + ";";
        args += "," + quote(def.fields[i].name);
    }
    return std::string(function_name) + "(" + literal(key.source()) + "," + literal(notation) + "," +
           literal((key.uses_date_format() ? format_text(fmt) : std::string()) +
                   (key.uses_stock_code_size() ? "#" + std::to_string(code_size) : std::string())) +
           args + ")";
}

}  // namespace acc::db::detail
