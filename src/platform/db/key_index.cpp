// The key function of the expression indexes and the SQL text of each order's expression.
#include "platform/db/key_index.h"

#include <cctype>
#include <memory>
#include <unordered_map>

#include "platform/db/keyexpr.h"
#include "platform/db/sqlite_util.h"

namespace acc::db::detail {

namespace {

constexpr const char* function_name = "table_key";

// A compiled key with the fields its arguments hold.
struct Plan {
    std::vector<FieldDef> fields;
    std::shared_ptr<const CompiledKey> key;
    DateFormat format;
    std::vector<Value> record;
};

std::string_view text_of(sqlite3_value* v) {
    auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

std::string format_text(const DateFormat& f) { return std::to_string(static_cast<int>(f.order)) + f.separator; }

// Plans by their constant arguments, made once per thread and kept for its life.
Plan& plan_of(sqlite3_value** argv) {
    thread_local std::unordered_map<std::string, std::unique_ptr<Plan>> plans;
    std::string id;
    for (int i = 0; i < 3; ++i) (id += text_of(argv[i])) += '\0';
    auto& slot = plans[id];
    if (!slot) {
        auto p = std::make_unique<Plan>();
        p->fields = parse_fields(text_of(argv[1]));
        p->key = compile_key(text_of(argv[0]), p->fields);
        std::string_view f = text_of(argv[2]);
        if (f.size() == 2) p->format = DateFormat{static_cast<DateOrder>(f[0] - '0'), f[1]};
        p->record.resize(p->fields.size());
        slot = std::move(p);
    }
    return *slot;
}

void key_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* state = static_cast<KeyFunctionState*>(sqlite3_user_data(ctx));
    try {
        // The plan rides along with the statement's constant first argument.
        auto* plan = static_cast<Plan*>(sqlite3_get_auxdata(ctx, 0));
        if (!plan) {
            if (argc < 3) throw std::invalid_argument("too few arguments");
            plan = &plan_of(argv);
            sqlite3_set_auxdata(ctx, 0, plan, nullptr);
        }
        if (static_cast<size_t>(argc) != plan->fields.size() + 3) throw std::invalid_argument("wrong field count");
        for (size_t i = 0; i < plan->fields.size(); ++i) plan->record[i] = value_of(argv[i + 3], plan->fields[i]);
        KeyContext c{&plan->record, plan->format};
        std::string key = plan->key->key(c);
        sqlite3_result_blob(ctx, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    } catch (const std::exception& e) {
        std::string msg = e.what();
        if (!msg.starts_with(key_error_prefix))
            msg = std::string(key_error_prefix) + " \"" + std::string(text_of(argv[0])) + "\": " + msg;
        if (state && state->lenient) {
            if (state->failure.empty()) state->failure = msg;
            sqlite3_result_blob(ctx, "", 0, SQLITE_STATIC);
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

std::string key_expression(const TableDef& def, int k, const DateFormat& fmt) {
    const CompiledKey& key = *def.keys.at(k - 1);
    auto uses = key_fields(key.source(), def);
    std::string notation, args;
    for (size_t i = 0; i < def.fields.size(); ++i) {
        if (!uses[i]) continue;
        notation += def.fields[i].name + " " + def.fields[i].type_text() + ";";
        args += "," + quote(def.fields[i].name);
    }
    return std::string(function_name) + "(" + literal(key.source()) + "," + literal(notation) + "," +
           literal(key.uses_date_format() ? format_text(fmt) : std::string()) + args + ")";
}

}  // namespace acc::db::detail
