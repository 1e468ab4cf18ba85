// Index key expressions in the tables' notation, compiled once per layout.
//
//   th_acode+th_hist+DTOS(th_tdate)+th_tcode
//   IIF(th_status<6,"A","Z")+DTOS(th_rdate)+STR(99999999-VAL(th_ocode),8)
//
// Supported: field names of the table (any case; memo fields are refused), the setting
// app_sc_codesize (see KeyContext), text literals in "..." or '...', numbers,
// + (joins texts at full width, adds numbers, adds days to a date), - * / on numbers
// (a divisor of 0 counts as 1), unary minus, comparisons (= == # != <> < <= > >=)
// giving logicals, .AND. .OR. .NOT. (and !), parentheses, and the functions DTOS, DTOC,
// STR(n,w[,d]), VAL, UPPER, LOWER, LEFT, RIGHT, SUBSTR, PADL, PADR, ALLTRIM, TRIM,
// RTRIM, LTRIM and IIF. Text "=" compares up to the length of the right-hand text,
// "==" compares exactly. PADL/PADR give exactly w characters (a longer text keeps its
// first w); IIF pads the shorter of two text branches with blanks so the key keeps one
// width. Types are checked at compile time. Nesting deeper than max_key_nesting and
// widths (of PADL, PADR, STR, LEFT, RIGHT, SUBSTR) beyond the widest text field are
// refused: at compile time when the width is a constant, at evaluation otherwise.
// A key's result is a byte
// string that compares byte by byte; numbers, dates and logicals as whole keys are
// encoded so that byte order is value order (see encode_key).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/date.h"
#include "platform/sys/value.h"

struct sqlite3_value;

namespace acc::db {

struct FieldDef;

// Deepest nesting of parentheses, calls and unary operators a key expression may have.
inline constexpr int max_key_nesting = 64;

// What an expression reads while it is evaluated.
struct KeyContext {
    // Field values of the record, by field index of the layout.
    const std::vector<Value>* record = nullptr;
    // Regional format in force for DTOC.
    DateFormat date_format;
    // The company's stock code size (app_sc_codesize), for keys that name it.
    int stock_code_size = 20;
    // Instead of `record`: the stored values of the fields, one for each field of the
    // layout the key was compiled against, read in place as the key needs them.
    sqlite3_value* const* stored = nullptr;
};

class CompiledKey {
public:
    virtual ~CompiledKey() = default;
    // The source text.
    virtual const std::string& source() const = 0;
    // Evaluates to a Value (text, number, logical, date).
    virtual Value evaluate(const KeyContext& ctx) const = 0;
    // Kind of the result, known at compile time.
    virtual Value::Kind result_kind() const = 0;
    // Evaluates and encodes for the index.
    std::string key(const KeyContext& ctx) const;
    // The same bytes into `out`, whose room is kept from key to key.
    virtual void key_into(const KeyContext& ctx, std::string& out) const = 0;
    // True when the key depends on the regional date format (uses DTOC).
    virtual bool uses_date_format() const = 0;
    // True when the key depends on the stock code size (names app_sc_codesize).
    virtual bool uses_stock_code_size() const = 0;
};

// Compiles `source` against the layout's fields; throws std::invalid_argument naming the
// expression and the position of the fault.
std::shared_ptr<const CompiledKey> compile_key(std::string_view source, const std::vector<FieldDef>& fields);

// Byte-comparable encoding of a value used as (part of) a seek key: text as it stands,
// numbers as fixed-width sortable digits, dates as DTOS, date-times as "YYYYMMDDHHMMSS",
// logicals as "T"/"F", null as empty text.
std::string encode_key(const Value& v);

}  // namespace acc::db
