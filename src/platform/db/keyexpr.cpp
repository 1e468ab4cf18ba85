// Compiler and evaluator of the index key expressions.
//
// A key is parsed once, against the fields of its layout, into a tree of typed nodes:
// field names become field indices, every node knows its result kind, and text nodes
// know their width in characters where it is fixed. Evaluation walks the tree for each
// appended or replaced record, so text nodes append straight into one output buffer and
// field texts are read in place where they already have their full width.
//
// Number keys are encoded as 30 digits: the value rounded to 8 decimals, scaled by 10^8
// and offset by 10^29, so byte order is numeric order and every value below 10^21 in
// size is kept exactly to 8 places. Values beyond that range sort at the ends.
#include "platform/db/keyexpr.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/db/error.h"
#include "platform/db/layout.h"
#include "platform/db/sqlite_util.h"
#include "platform/sys/text.h"

namespace acc::db {
namespace {

using Kind = Value::Kind;

// Number and Integer pass as one kind in the parser's type checks, and both are read through
// num(), so a whole-number field can meet a decimal one in sums, comparisons and IIF branches.
bool numeric(Kind k) { return k == Kind::Number || k == Kind::Integer; }

const char* kind_word(Kind k) {
    switch (k) {
    case Kind::Text: return "text";
    case Kind::Number:
    case Kind::Integer: return "number";
    case Kind::Logical: return "logical";
    case Kind::Date: return "date";
    case Kind::DateTime: return "date-time";
    case Kind::Null: return "null";
    }
    return "?";
}

// In UTF-8 a continuation byte has 10 as its two top bits; any other byte begins a character.
// chars() and offset_of() rest on this alone and do not check that the text is well formed.
bool is_cont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Number of characters of UTF-8 text.
size_t chars(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += !is_cont(c);
    return n;
}

// Byte offset of character n (s.size() when the text is shorter).
size_t offset_of(std::string_view s, size_t n) {
    // Each round passes one leading byte and then its continuation bytes, so the offset never
    // falls inside a character of valid text. For "aéb" and n = 2, i goes 0, 1, 3, because é takes
    // two bytes.
    size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && is_cont(static_cast<unsigned char>(s[i]))) ++i;
        --n;
    }
    return i;
}

// A whole number argument (a width, a count, a position), rounded and kept in a sane range.
int to_count(const Decimal& d) {
    Decimal r = d.round(0);
    // The bounds come before the cast because the mantissa is wider than an int. They also keep
    // later int sums on counts, such as w - start + 1 in Slice, far from overflow.
    if (r > Decimal(1000000)) return 1000000;
    if (r < Decimal(-1000000)) return -1000000;
    return static_cast<int>(r.mantissa());
}

// A width computed for the record: never past the widest field, so no key grows huge.
int checked_width(int w, const char* fn) {
    // Only the upper end is refused; a negative width passes and is left to the caller, as Pad
    // does by raising it to 0. The message begins with key_error_prefix, so key_function hands it
    // on without putting a second prefix in front.
    if (w > max_text_width)
        throw DbError(err_key_expression, std::string("key expression: ") + fn + " width " + std::to_string(w) +
                                              " is beyond the widest field (" + std::to_string(max_text_width) + ")");
    return w;
}

// ---------------------------------------------------------------------------------------
// Nodes

class Node {
public:
    // A node answers the reader that fits its kind, and the parser settles the kinds before any
    // record is read. A width of -1 means the length can differ from record to record. A text node
    // must append and not assign, because Concat hands the same buffer to each of its parts in
    // turn.
    explicit Node(Kind k, int w = -1) : kind(k), width(w) {}
    virtual ~Node() = default;

    const Kind kind;
    // Text nodes: the result's width in characters when it is the same for every record.
    int width;

    // Text nodes append their result.
    virtual void text(const KeyContext&, std::string&) const { wrong("text"); }
    // The text as a view: into the record where possible, else into scratch.
    virtual std::string_view view(const KeyContext& c, std::string& scratch) const {
        // text() appends, so what an earlier use left in scratch has to go first. The view stays
        // good only while scratch is unchanged; overrides may instead point into the field's own
        // text or into a literal.
        scratch.clear();
        text(c, scratch);
        return scratch;
    }
    virtual Decimal num(const KeyContext&) const { wrong("number"); }
    virtual bool logic(const KeyContext&) const { wrong("logical"); }
    virtual Date date(const KeyContext&) const { wrong("date"); }
    virtual DateTime datetime(const KeyContext&) const { wrong("date-time"); }
    // The value of a number literal, known at compile time.
    virtual std::optional<Decimal> constant() const { return std::nullopt; }

private:
    [[noreturn]] void wrong(const char* want) const {
        // The compiler's type checks make this unreachable.
        throw std::logic_error(std::string("key expression node of kind ") + kind_word(kind) +
                               " read as " + want);
    }
};

using NodeP = std::unique_ptr<Node>;

// Used when the context holds no stored values. The index counts from 0, the number in the message
// from 1. A context with neither stored values nor a record ends here with out_of_range.
const Value& field_value(const KeyContext& c, int index) {
    if (!c.record || static_cast<size_t>(index) >= c.record->size())
        throw std::out_of_range("key expression: the record has no field " + std::to_string(index + 1));
    return (*c.record)[index];
}

// Text longer than the width goes in whole, not cut. The padding counts characters: "é" at width 3
// gets two blanks and takes 4 bytes. make_simple in key_index.cpp pads in the same way, and the
// two must keep giving the same bytes.
void append_padded(std::string& out, std::string_view s, int width) {
    out.append(s);
    size_t n = chars(s);
    if (n < static_cast<size_t>(width)) out.append(width - n, ' ');
}

// A stored text as it stands (the field's value is it padded to the field's width).
std::string_view stored_text(sqlite3_value* v) {
    // For an SQL NULL the pointer is null and the view empty, so padding turns it into blanks,
    // just as a null Value in a record. The byte count is asked after the text, because fetching
    // the text may convert the value and change its size.
    auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

// Reads a text field from one of two sources: the stored SQLite values when the context has them,
// else the record. Both must give the same bytes, or a key made for a search would not match the
// one in the index.
class TextField final : public Node {
public:
    TextField(int index, int w) : Node(Kind::Text, w), index_(index) {}
    void text(const KeyContext& c, std::string& out) const override {
        if (c.stored) return append_padded(out, stored_text(c.stored[index_]), width);
        const Value& v = field_value(c, index_);
        if (v.is_null()) out.append(width, ' ');
        else append_padded(out, v.text(), width);
    }
    std::string_view view(const KeyContext& c, std::string& scratch) const override {
        if (c.stored) {
            const std::string_view s = stored_text(c.stored[index_]);
            // The byte test comes first because a text cannot have more characters than bytes, so
            // most short texts need no count. The second test is still needed: "éé" at width 3 has
            // 4 bytes but only 2 characters and must be padded.
            if (s.size() >= static_cast<size_t>(width) && chars(s) >= static_cast<size_t>(width)) return s;
        } else {
            const Value& v = field_value(c, index_);
            if (!v.is_null()) {
                const std::string& s = v.text();
                if (s.size() >= static_cast<size_t>(width) && chars(s) >= static_cast<size_t>(width)) return s;
            }
        }
        scratch.clear();
        text(c, scratch);
        return scratch;
    }

private:
    int index_;
};

// A field that is not text: its value, from the record or made from the stored number.
class StoredField : public Node {
public:
    // The field definition is copied, not referred to, because the compiled key can outlive the
    // vector of fields it was compiled against. value_of needs it to turn the stored form back
    // into a value of the field's type.
    StoredField(Kind k, int index, const FieldDef& f) : Node(k), index_(index), field_(f) {}

protected:
    // A number, date or logical: copied or made without allocating.
    Value value(const KeyContext& c) const {
        return c.stored ? detail::value_of(c.stored[index_], field_) : field_value(c, index_);
    }

private:
    int index_;
    FieldDef field_;
};

class NumberField final : public StoredField {
public:
    NumberField(int index, Kind k, const FieldDef& f) : StoredField(k, index, f) {}
    Decimal num(const KeyContext& c) const override {
        // A null number reads as a default Decimal, so a number key is encoded like any other
        // value and never comes out as the empty key of a null.
        const Value v = value(c);
        return v.is_null() ? Decimal() : v.number();
    }
};

class LogicalField final : public StoredField {
public:
    LogicalField(int index, const FieldDef& f) : StoredField(Kind::Logical, index, f) {}
    bool logic(const KeyContext& c) const override {
        // A null logical counts as false: IIF on it takes the second branch, and .NOT. of it is
        // true.
        const Value v = value(c);
        return !v.is_null() && v.logical();
    }
};

// Serves date and date-time fields alike; the kind given at construction tells the parser which it
// is. DTOS and DTOC call date() on either kind, while a comparison of date-times calls datetime().
class DateField final : public StoredField {
public:
    DateField(int index, Kind k, const FieldDef& f) : StoredField(k, index, f) {}
    Date date(const KeyContext& c) const override {
        const Value v = value(c);
        return v.is_null() ? Date() : v.date();
    }
    DateTime datetime(const KeyContext& c) const override {
        const Value v = value(c);
        return v.is_null() ? DateTime() : v.datetime();
    }
};

class TextLit final : public Node {
public:
    explicit TextLit(std::string s) : Node(Kind::Text, static_cast<int>(chars(s))), s_(std::move(s)) {}
    void text(const KeyContext&, std::string& out) const override { out.append(s_); }
    std::string_view view(const KeyContext&, std::string&) const override { return s_; }

private:
    std::string s_;
};

class NumLit final : public Node {
public:
    explicit NumLit(Decimal d) : Node(Kind::Number), d_(d) {}
    Decimal num(const KeyContext&) const override { return d_; }
    std::optional<Decimal> constant() const override { return d_; }

private:
    Decimal d_;
};

// constant() is not overridden, because the size comes with the context and not with the source
// text. A width given as app_sc_codesize is therefore worked out for each record, and the node
// using it has no fixed width.
class StockCodeSize final : public Node {
public:
    StockCodeSize() : Node(Kind::Number) {}
    Decimal num(const KeyContext& c) const override { return Decimal(c.stock_code_size); }
};

class Concat final : public Node {
public:
    explicit Concat(std::vector<NodeP> parts) : Node(Kind::Text, 0), parts_(std::move(parts)) {
        // The sum starts from the 0 given to Node. One part of unknown width makes it -1, and the
        // test on width keeps it there for the parts that follow; parts of 8 and 10 characters
        // give 18.
        for (auto& p : parts_) width = (width < 0 || p->width < 0) ? -1 : width + p->width;
    }
    void text(const KeyContext& c, std::string& out) const override {
        for (auto& p : parts_) p->text(c, out);
    }
    std::vector<NodeP>& parts() { return parts_; }

private:
    std::vector<NodeP> parts_;
};

class Arith final : public Node {
public:
    Arith(char op, NodeP a, NodeP b) : Node(Kind::Number), op_(op), a_(std::move(a)), b_(std::move(b)) {}
    Decimal num(const KeyContext& c) const override {
        Decimal x = a_->num(c), y = b_->num(c);
        switch (op_) {
        case '+': return x + y;
        case '-': return x - y;
        case '*': return x * y;
        default: return y.is_zero() ? x : x / y;  // a divisor of 0 counts as 1
        }
    }

private:
    char op_;
    NodeP a_, b_;
};

class Negate final : public Node {
public:
    explicit Negate(NodeP a) : Node(Kind::Number), a_(std::move(a)) {}
    Decimal num(const KeyContext& c) const override { return -a_->num(c); }
    // Passing the constant through lets a literal such as -1 count as known at compile time. Arith
    // does not do so: the count in LEFT(a,1+1) is evaluated for each record and leaves the slice
    // without a fixed width.
    std::optional<Decimal> constant() const override {
        auto v = a_->constant();
        if (v) return -*v;
        return std::nullopt;
    }

private:
    NodeP a_;
};

class AddDays final : public Node {
public:
    AddDays(NodeP d, NodeP n) : Node(Kind::Date), d_(std::move(d)), n_(std::move(n)) {}
    // The number of days is rounded to a whole number and held within a million either way by
    // to_count.
    Date date(const KeyContext& c) const override { return d_->date(c).add_days(to_count(n_->num(c))); }

private:
    NodeP d_, n_;
};

enum class Rel { Eq, Exact, Ne, Lt, Le, Gt, Ge };

// Only the sign of cmp counts. Eq and Exact are the same here; they differ for text alone, where
// Compare settles Exact before it gets this far.
bool holds(Rel r, int cmp) {
    switch (r) {
    case Rel::Eq:
    case Rel::Exact: return cmp == 0;
    case Rel::Ne: return cmp != 0;
    case Rel::Lt: return cmp < 0;
    case Rel::Le: return cmp <= 0;
    case Rel::Gt: return cmp > 0;
    case Rel::Ge: return cmp >= 0;
    }
    return false;
}

template <class T>
int three_way(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

class Compare final : public Node {
public:
    Compare(Rel r, NodeP a, NodeP b) : Node(Kind::Logical), rel_(r), a_(std::move(a)), b_(std::move(b)) {}
    bool logic(const KeyContext& c) const override {
        // The left side's kind decides for both, since parse_rel has already refused mixed kinds.
        // A Number against an Integer is the one pair that may differ, and num() serves both.
        Kind k = a_->kind;
        if (numeric(k)) return holds(rel_, three_way(a_->num(c), b_->num(c)));
        if (k == Kind::Date) return holds(rel_, three_way(a_->date(c), b_->date(c)));
        if (k == Kind::DateTime) return holds(rel_, three_way(a_->datetime(c), b_->datetime(c)));
        if (k == Kind::Logical) return holds(rel_, three_way(a_->logic(c), b_->logic(c)));
        // Two buffers are needed because both views are in use at once; with one shared buffer the
        // second operand could overwrite the first.
        std::string sa, sb;
        std::string_view x = a_->view(c, sa), y = b_->view(c, sb);
        // Blanks count here: a text field arrives padded to its full width, so a field of width 3
        // holding "AB" is not == to 'AB', though it is = to it.
        if (rel_ == Rel::Exact) return x == y;
        // Up to the length of the right-hand text: "ABC" = "AB" holds, "AB" = "ABC" does not.
        int cmp = x.substr(0, std::min(x.size(), y.size())).compare(y);
        // The shortened left side decides the orderings too: "ABC" > "AB" compares "AB" with "AB"
        // and is false. An empty right-hand text equals any text, as nothing of the left is then
        // compared.
        return holds(rel_, cmp < 0 ? -1 : (cmp > 0 ? 1 : 0));
    }

private:
    Rel rel_;
    NodeP a_, b_;
};

class Logic final : public Node {
public:
    Logic(char op, NodeP a, NodeP b) : Node(Kind::Logical), op_(op), a_(std::move(a)), b_(std::move(b)) {}
    bool logic(const KeyContext& c) const override {
        // A negation has no right operand and b_ is null, so this case must be settled first. In
        // the other two the right side is skipped once the left decides, so a width error there
        // does not show for such a record.
        if (op_ == '!') return !a_->logic(c);
        if (op_ == '&') return a_->logic(c) && b_->logic(c);
        return a_->logic(c) || b_->logic(c);
    }

private:
    char op_;
    NodeP a_, b_;
};

class Iif final : public Node {
public:
    Iif(Kind k, NodeP cond, NodeP a, NodeP b)
        : Node(k), cond_(std::move(cond)), a_(std::move(a)), b_(std::move(b)) {
        // Text branches of different widths: the shorter is padded with blanks so the key
        // keeps one width for every record.
        if (k == Kind::Text) width = (a_->width < 0 || b_->width < 0) ? -1 : std::max(a_->width, b_->width);
    }
    void text(const KeyContext& c, std::string& out) const override {
        const Node& n = pick(c);
        n.text(c, out);
        // IIF(n>0,'A','BCD') has width 3, so choosing 'A' adds two blanks. When either branch
        // varies in length, width is -1 and nothing is added. choice_part in key_index.cpp pads
        // its two constants to the same effect.
        if (width > n.width) out.append(width - n.width, ' ');
    }
    Decimal num(const KeyContext& c) const override { return pick(c).num(c); }
    bool logic(const KeyContext& c) const override { return pick(c).logic(c); }
    Date date(const KeyContext& c) const override { return pick(c).date(c); }
    DateTime datetime(const KeyContext& c) const override { return pick(c).datetime(c); }

private:
    // Only the chosen branch is evaluated, so an error that the other one would raise for this
    // record does not occur.
    const Node& pick(const KeyContext& c) const { return cond_->logic(c) ? *a_ : *b_; }
    NodeP cond_, a_, b_;
};

// An integer argument: constant at compile time or evaluated per record.
class IntArg {
public:
    // Without an expression the argument is a known 0, which is what STR uses for its decimals
    // when they are left out.
    IntArg() = default;
    explicit IntArg(NodeP n) {
        // A literal's value is taken at once and its node dropped. That leaves node_ null, which
        // is how known() tells a constructor that it can work out a fixed width.
        if (auto k = n->constant()) fixed_ = to_count(*k);
        else node_ = std::move(n);
    }
    bool known() const { return !node_; }
    int fixed() const { return fixed_; }
    int get(const KeyContext& c) const { return node_ ? to_count(node_->num(c)) : fixed_; }

private:
    NodeP node_;
    int fixed_ = 0;
};

// Gives eight bytes for each record, so dates sort in time order with blank ones first, a blank
// being lower than '0'. put_dtos in key_index.cpp writes the same form directly from the stored
// number; a change to one needs the same change in the other.
class Dtos final : public Node {
public:
    explicit Dtos(NodeP d) : Node(Kind::Text, 8), d_(std::move(d)) {}
    void text(const KeyContext& c, std::string& out) const override {
        // Date::dtos() without its formatted print: this runs for every record.
        Date d = d_->date(c);
        if (d.blank()) {
            out.append(8, ' ');
            return;
        }
        int y, m, day;
        d.ymd(y, m, day);
        // Each digit is worked out on its own, so years keep four places and months and days two:
        // 5 March 2024 becomes "20240305", and the year 7 begins "0007".
        char buf[8] = {static_cast<char>('0' + y / 1000 % 10), static_cast<char>('0' + y / 100 % 10),
                       static_cast<char>('0' + y / 10 % 10),   static_cast<char>('0' + y % 10),
                       static_cast<char>('0' + m / 10),        static_cast<char>('0' + m % 10),
                       static_cast<char>('0' + day / 10),      static_cast<char>('0' + day % 10)};
        out.append(buf, 8);
    }

private:
    NodeP d_;
};

class Dtoc final : public Node {
public:
    explicit Dtoc(NodeP d) : Node(Kind::Text, 10), d_(std::move(d)) {}
    void text(const KeyContext& c, std::string& out) const override {
        out.append(d_->date(c).dtoc(c.date_format));
    }

private:
    NodeP d_;
};

class Str final : public Node {
public:
    Str(NodeP n, IntArg w, IntArg d) : Node(Kind::Text), n_(std::move(n)), w_(std::move(w)), d_(std::move(d)) {
        // A width computed for each record leaves the node at -1, so any join or IIF around it has
        // no fixed width either.
        if (w_.known()) width = std::max(w_.fixed(), 0);
    }
    void text(const KeyContext& c, std::string& out) const override {
        // The parser has already checked constant widths; one computed from the record meets the
        // limit only here. Negative decimals count as 0.
        int w = checked_width(w_.get(c), "STR");
        out.append(n_->num(c).str(w, std::max(checked_width(d_.get(c), "STR"), 0)));
    }

private:
    NodeP n_;
    IntArg w_, d_;
};

class Val final : public Node {
public:
    explicit Val(NodeP s) : Node(Kind::Number), s_(std::move(s)) {}
    Decimal num(const KeyContext& c) const override {
        std::string scratch;
        return Decimal::val(s_->view(c, scratch));
    }

private:
    NodeP s_;
};

class Case final : public Node {
public:
    // The base class is initialised before s_, so s->width is read while s still holds the node.
    // Moving the width into the body would mean reading it from s_.
    Case(bool upper, NodeP s) : Node(Kind::Text, s->width), upper_(upper), s_(std::move(s)) {}
    void text(const KeyContext& c, std::string& out) const override {
        std::string scratch;
        std::string_view v = s_->view(c, scratch);
        out.append(upper_ ? text::upper(v) : text::lower(v));
    }

private:
    bool upper_;
    NodeP s_;
};

// LEFT, RIGHT and SUBSTR: a run of characters of a text.
class Slice final : public Node {
public:
    enum Mode { Left, Right, Sub };
    Slice(Mode m, NodeP s, IntArg a, IntArg b, bool has_b)
        : Node(Kind::Text), mode_(m), s_(std::move(s)), a_(std::move(a)), b_(std::move(b)), has_b_(has_b) {
        // Taken from s_, since the parameter s has been moved from by now.
        int w = s_->width;
        // One argument that depends on the record is enough to leave the width at -1.
        if (!a_.known() || (has_b_ && !b_.known())) return;
        int k = std::max(a_.fixed(), 0);
        if (mode_ != Sub) {
            // Without the text's width the result is k characters only when the text has them.
            if (w >= 0) width = std::min(k, w);
        } else if (w >= 0) {
            int start = std::max(a_.fixed(), 1);
            int rest = std::max(w - start + 1, 0);
            // SUBSTR(f,3,4) on a field of width 5 starts at 3, has 5 - 3 + 1 = 3 characters left,
            // and so gets width min(4, 3) = 3. A start past the end gives 0.
            width = has_b_ ? std::min(std::max(b_.fixed(), 0), rest) : rest;
        }
    }
    void text(const KeyContext& c, std::string& out) const override {
        std::string scratch;
        std::string_view v = s_->view(c, scratch);
        int a = a_.get(c);
        if (mode_ == Left) {
            // A count of 0 or less gives an empty text, for RIGHT as well as LEFT. A count beyond
            // the text gives all of it, as offset_of stops at the end.
            if (a > 0) out.append(v.substr(0, offset_of(v, a)));
        } else if (mode_ == Right) {
            if (a > 0) {
                // The end is found by counting from the front: for RIGHT('ABCDE',2), n is 5, the
                // offset of character 3 is taken and "DE" remains. The test on the next line keeps
                // n - a from going below 0.
                size_t n = chars(v);
                out.append(static_cast<size_t>(a) >= n ? v : v.substr(offset_of(v, n - a)));
            }
        } else {
            // 1-based start; a start before the first character counts as 1.
            size_t from = offset_of(v, static_cast<size_t>(std::max(a, 1) - 1));
            // A start past the end leaves an empty rest. Raising a low start to 1 does not shorten
            // the length: SUBSTR(x,-1,3) gives the first three characters.
            std::string_view rest = v.substr(from);
            if (!has_b_) {
                out.append(rest);
            } else {
                int len = b_.get(c);
                if (len > 0) out.append(rest.substr(0, offset_of(rest, len)));
            }
        }
    }

private:
    Mode mode_;
    NodeP s_;
    IntArg a_, b_;
    bool has_b_;
};

// PADL / PADR: exactly w characters, padded on the left / right, or the first w characters
// of a longer text. A number argument enters as its plain text.
class Pad final : public Node {
public:
    Pad(bool left, NodeP x, IntArg w, NodeP fill)
        : Node(Kind::Text), left_(left), x_(std::move(x)), w_(std::move(w)), fill_(std::move(fill)) {
        if (w_.known()) width = std::max(w_.fixed(), 0);
    }
    void text(const KeyContext& c, std::string& out) const override {
        // The limit matters for a width computed from the record, as constant ones were checked by
        // the parser. A negative width becomes 0 and gives an empty text, in line with the width
        // set in the constructor.
        int w = std::max(checked_width(w_.get(c), left_ ? "PADL" : "PADR"), 0);
        std::string scratch, fs;
        std::string_view v;
        if (numeric(x_->kind)) {
            scratch = x_->num(c).to_string();
            v = scratch;
        } else {
            v = x_->view(c, scratch);
        }
        std::string_view f = " ";
        if (fill_) {
            f = fill_->view(c, fs);
            // Only the first character of the fill counts, and an empty fill falls back to a
            // blank. Exactly one character is needed, because the loop below adds one fill for
            // each missing character.
            f = f.substr(0, offset_of(f, 1));
            if (f.empty()) f = " ";
        }
        size_t n = chars(v);
        if (n >= static_cast<size_t>(w)) {
            // PADL and PADR both keep the front of a text that is too long: '12345' at width 3
            // gives "123" either way.
            out.append(v.substr(0, offset_of(v, w)));
            return;
        }
        if (!left_) out.append(v);
        // PADL('7',4,'0') has n = 1 and w = 4, so three fills go in before the text and give
        // "0007". For PADR the text has already gone in above.
        for (size_t i = n; i < static_cast<size_t>(w); ++i) out.append(f);
        if (left_) out.append(v);
    }

private:
    bool left_;
    NodeP x_;
    IntArg w_;
    NodeP fill_;
};

class Trim final : public Node {
public:
    enum Mode { Both, Right, Left };
    // The result's length depends on the record's blanks, so width stays -1, and so does that of
    // any join holding a trim. Only the blank character is removed, not tabs.
    Trim(Mode m, NodeP s) : Node(Kind::Text), mode_(m), s_(std::move(s)) {}
    void text(const KeyContext& c, std::string& out) const override {
        std::string scratch;
        std::string_view v = s_->view(c, scratch);
        if (mode_ != Left)
            while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        if (mode_ != Right)
            while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        out.append(v);
    }

private:
    Mode mode_;
    NodeP s_;
};

// ---------------------------------------------------------------------------------------
// The compiled key

class Key final : public CompiledKey {
public:
    // The two flags record what the key depends on besides the record. key_expression reads them
    // to decide whether the date format and the stock code size are written into the index's SQL
    // expression.
    Key(std::string src, NodeP root, bool dtoc, bool codesize)
        : src_(std::move(src)), root_(std::move(root)), dtoc_(dtoc), codesize_(codesize) {}

    const std::string& source() const override { return src_; }
    Kind result_kind() const override { return root_->kind; }
    bool uses_date_format() const override { return dtoc_; }
    bool uses_stock_code_size() const override { return codesize_; }

    void key_into(const KeyContext& c, std::string& out) const override {
        // Keys that are not text take the encoded form, so the order of their bytes follows the
        // order of their values. Text keys skip the Value and are built directly in the caller's
        // buffer.
        if (root_->kind != Kind::Text) {
            out = encode_key(evaluate(c));
            return;
        }
        // Nodes only append, so without this the last record's key would stay in front of the new
        // one. The string is kept and refilled so that its memory can serve from key to key.
        out.clear();
        root_->text(c, out);
    }

    Value evaluate(const KeyContext& c) const override {
        switch (root_->kind) {
        case Kind::Text: {
            std::string s;
            s.reserve(root_->width > 0 ? root_->width : 32);
            root_->text(c, s);
            return Value(std::move(s));
        }
        case Kind::Number: return Value(root_->num(c));
        // Integer reaches the root only from a whole-number field or an IIF whose branches are
        // both Integer; arithmetic gives Number. encode_key writes both kinds in the same form.
        case Kind::Integer: return Value(static_cast<int64_t>(root_->num(c).to_int64()));
        case Kind::Logical: return Value(root_->logic(c));
        case Kind::Date: return Value(root_->date(c));
        case Kind::DateTime: return Value(root_->datetime(c));
        case Kind::Null: break;
        }
        return Value();
    }

private:
    std::string src_;
    NodeP root_;
    bool dtoc_, codesize_;
};

// ---------------------------------------------------------------------------------------
// Parser

enum class Tok { Name, Number, String, Op, End };

struct Token {
    Tok type = Tok::End;
    std::string text;  // names in lower case, operators as written (".AND." etc. in capitals)
    size_t pos = 0;    // 0-based byte offset in the source
};

std::string upper_ascii(std::string_view s) {
    std::string r(s);
    for (char& ch : r)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    return r;
}

std::string lower_ascii(std::string_view s) {
    std::string r(s);
    for (char& ch : r)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    return r;
}

bool is_alpha(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_'; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

class Parser {
public:
    Parser(std::string_view src, const std::vector<FieldDef>& fields) : src_(src), fields_(fields) {
        // The whole source is split into tokens before parsing starts, so a bad character near the
        // end is reported ahead of a syntax error near the front. The source and the fields are
        // only borrowed; the finished key holds its own copies of what it needs.
        lex();
    }

    std::shared_ptr<const CompiledKey> compile() {
        NodeP root = parse_or();
        // The grammar stops at the first token it cannot use. This check turns such leftovers, as
        // in "a b" or "a = b = c", into an error instead of dropping them.
        if (peek().type != Tok::End) fail("unexpected " + describe(peek()), peek().pos);
        if (root->kind == Kind::Null) fail("no value", 0);
        return std::make_shared<Key>(std::string(src_), std::move(root), dtoc_, codesize_);
    }

private:
    std::string_view src_;
    const std::vector<FieldDef>& fields_;
    std::vector<Token> toks_;
    size_t at_ = 0;
    bool dtoc_ = false, codesize_ = false;
    int depth_ = 0;

    // One more level of nesting while it lives; too deep is an error, never a deep recursion.
    struct Nest {
        Parser& p;
        Nest(Parser& parser, size_t pos) : p(parser) {
            // Taken in parse_or, parse_not and parse_unary, the places where the parser comes back
            // to itself through brackets, function arguments, repeated negations and repeated
            // signs. A refusal ends the compilation, so it does not matter that the count stays
            // raised after the throw.
            if (++p.depth_ > max_key_nesting)
                p.fail("nesting deeper than " + std::to_string(max_key_nesting) + " levels", pos);
        }
        ~Nest() { --p.depth_; }
    };

    // A constant width argument must not pass the widest field.
    void check_width(const IntArg& a, const std::string& fn, size_t pos) const {
        // A width that depends on the record cannot be judged here; STR and the pads check it
        // again on each record. LEFT, RIGHT and SUBSTR need no second check, as a slice is never
        // longer than its text.
        if (a.known() && a.fixed() > max_text_width)
            fail(fn + " width " + std::to_string(a.fixed()) + " is beyond the widest field (" +
                     std::to_string(max_text_width) + ")",
                 pos);
    }

    [[noreturn]] void fail(const std::string& what, size_t pos) const {
        // The text must go on beginning with key_error_prefix: key_function looks for it and
        // otherwise adds the prefix and the source itself. Positions are kept from 0 and shown
        // from 1.
        throw std::invalid_argument("key expression \"" + std::string(src_) + "\": " + what + " at position " +
                                    std::to_string(pos + 1));
    }

    static std::string describe(const Token& t) {
        switch (t.type) {
        case Tok::End: return "end of expression";
        case Tok::String: return "text \"" + t.text + "\"";
        default: return "\"" + t.text + "\"";
        }
    }

    void lex() {
        size_t i = 0, n = src_.size();
        while (i < n) {
            char ch = src_[i];
            if (ch == ' ' || ch == '\t') {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            if (is_alpha(ch)) {
                size_t j = i;
                while (j < n && (is_alpha(src_[j]) || is_digit(src_[j]))) ++j;
                t.type = Tok::Name;
                t.text = lower_ascii(src_.substr(i, j - i));
                i = j;
            } else if (is_digit(ch) || (ch == '.' && i + 1 < n && is_digit(src_[i + 1]))) {
                // Takes "12", "1.5", "1." and ".5". A leading point counts as a number only when a
                // digit follows, which leaves .AND. and its like to the branch below.
                size_t j = i;
                while (j < n && is_digit(src_[j])) ++j;
                if (j < n && src_[j] == '.') {
                    ++j;
                    while (j < n && is_digit(src_[j])) ++j;
                }
                t.type = Tok::Number;
                t.text = std::string(src_.substr(i, j - i));
                i = j;
            } else if (ch == '"' || ch == '\'') {
                // There is no escape: a text runs to the next quote of the same sort, so the other
                // sort of quote may stand inside it. Its letters keep their case, unlike those of
                // names.
                size_t j = src_.find(ch, i + 1);
                if (j == std::string_view::npos) fail("unterminated text", i);
                t.type = Tok::String;
                t.text = std::string(src_.substr(i + 1, j - i - 1));
                i = j + 1;
            } else if (ch == '.') {
                size_t j = src_.find('.', i + 1);
                // With no second point the word is empty and the next line refuses it, so j is a
                // real position by the time i moves past it.
                std::string word = j == std::string_view::npos ? "" : upper_ascii(src_.substr(i, j - i + 1));
                if (word != ".AND." && word != ".OR." && word != ".NOT.") fail("unknown operator", i);
                t.type = Tok::Op;
                t.text = word;
                i = j + 1;
            } else {
                // The first match wins, so the two-character operators must stand before their
                // one-character beginnings; otherwise "<=" would be read as "<" and then "=".
                static const char* const ops[] = {"==", "!=", "<>", "<=", ">=", "=", "#", "<", ">", "!",
                                                  "+",  "-",  "*",  "/",  "(",  ")", ","};
                const char* hit = nullptr;
                for (const char* op : ops)
                    if (src_.substr(i).starts_with(op)) {
                        hit = op;
                        break;
                    }
                if (!hit) fail(std::string("unexpected character '") + ch + "'", i);
                t.type = Tok::Op;
                t.text = hit;
                i += t.text.size();
            }
            toks_.push_back(std::move(t));
        }
        // The list always ends with this token and next() does not step past it, so peek() has
        // something to return even after an error at the very end. Its position lets messages
        // point just past the source.
        Token end;
        end.pos = n;
        toks_.push_back(end);
    }

    const Token& peek() const { return toks_[at_]; }
    bool is_op(const char* op) const { return peek().type == Tok::Op && peek().text == op; }
    // The reference stays valid while parsing goes on, because the list no longer grows once lex()
    // is done. Callers rely on this when they hold a token across further calls.
    const Token& next() {
        const Token& t = toks_[at_];
        if (t.type != Tok::End) ++at_;
        return t;
    }
    void expect(const char* op) {
        if (!is_op(op)) fail(std::string("expected \"") + op + "\" but found " + describe(peek()), peek().pos);
        next();
    }

    void want(const NodeP& n, Kind k, const char* what, size_t pos) const {
        bool ok = k == Kind::Number ? numeric(n->kind) : n->kind == k;
        if (!ok)
            fail(std::string(what) + " needs a " + kind_word(k) + ", not a " + kind_word(n->kind), pos);
    }

    NodeP parse_or() {
        // The loosest level, entered again for each bracket and function argument. Below it come
        // .AND., .NOT., one comparison, + and -, * and /, signs, and last the single terms; each
        // level calls the next tighter one for its operands.
        Nest nest(*this, peek().pos);
        NodeP a = parse_and();
        while (is_op(".OR.")) {
            size_t pos = next().pos;
            NodeP b = parse_and();
            want(a, Kind::Logical, ".OR.", pos);
            want(b, Kind::Logical, ".OR.", pos);
            a = std::make_unique<Logic>('|', std::move(a), std::move(b));
        }
        return a;
    }

    NodeP parse_and() {
        NodeP a = parse_not();
        while (is_op(".AND.")) {
            size_t pos = next().pos;
            NodeP b = parse_not();
            want(a, Kind::Logical, ".AND.", pos);
            want(b, Kind::Logical, ".AND.", pos);
            a = std::make_unique<Logic>('&', std::move(a), std::move(b));
        }
        return a;
    }

    NodeP parse_not() {
        if (is_op(".NOT.") || is_op("!")) {
            size_t pos = next().pos;
            Nest nest(*this, pos);
            // Negation stands above comparison, so "!a = b" means !(a = b). On the right of a
            // comparison a negation must be in brackets, since parse_add does not accept one.
            NodeP a = parse_not();
            want(a, Kind::Logical, ".NOT.", pos);
            return std::make_unique<Logic>('!', std::move(a), nullptr);
        }
        return parse_rel();
    }

    NodeP parse_rel() {
        NodeP a = parse_add();
        static const std::pair<const char*, Rel> rels[] = {
            {"==", Rel::Exact}, {"=", Rel::Eq}, {"#", Rel::Ne},  {"!=", Rel::Ne}, {"<>", Rel::Ne},
            {"<", Rel::Lt},     {"<=", Rel::Le}, {">", Rel::Gt}, {">=", Rel::Ge}};
        // At most one operator is taken, and the function returns as soon as it has its right
        // side. is_op compares the whole token, so the order of this table does not matter, unlike
        // the one in lex().
        for (auto& [op, rel] : rels) {
            if (!is_op(op)) continue;
            size_t pos = next().pos;
            NodeP b = parse_add();
            bool same = a->kind == b->kind || (numeric(a->kind) && numeric(b->kind));
            if (!same)
                fail(std::string("cannot compare a ") + kind_word(a->kind) + " with a " + kind_word(b->kind), pos);
            if (a->kind == Kind::Logical && rel != Rel::Eq && rel != Rel::Exact && rel != Rel::Ne)
                fail("logicals compare only for equality", pos);
            // A second comparison right after this one is left to the caller, which reports it.
            return std::make_unique<Compare>(rel, std::move(a), std::move(b));
        }
        return a;
    }

    NodeP parse_add() {
        NodeP a = parse_mul();
        // Joining as it goes makes the chain group from the left: 10-3-2 becomes (10-3)-2, which
        // is 5.
        while (is_op("+") || is_op("-")) {
            const Token& t = next();
            char op = t.text[0];
            size_t pos = t.pos;
            NodeP b = parse_mul();
            a = combine(op, std::move(a), std::move(b), pos);
        }
        return a;
    }

    NodeP combine(char op, NodeP a, NodeP b, size_t pos) {
        if (numeric(a->kind) && numeric(b->kind)) return std::make_unique<Arith>(op, std::move(a), std::move(b));
        if (op == '+') {
            if (a->kind == Kind::Text && b->kind == Kind::Text) {
                // Flatten a chain of joins into one node.
                std::vector<NodeP> parts;
                // An operand that is itself a join gives up its parts in order, bracketed ones
                // included, so a+(b+c) ends as one node with three parts. The new Concat then adds
                // up the width from the single parts.
                auto take = [&parts](NodeP n) {
                    if (auto* c = dynamic_cast<Concat*>(n.get())) {
                        NodeP keep = std::move(n);
                        for (auto& p : c->parts()) parts.push_back(std::move(p));
                    } else {
                        parts.push_back(std::move(n));
                    }
                };
                take(std::move(a));
                take(std::move(b));
                return std::make_unique<Concat>(std::move(parts));
            }
            // A date takes a number on either side, but only with "+": d-1 is refused, while d+-1
            // gives the day before. Date-times take no number at all.
            if (a->kind == Kind::Date && numeric(b->kind)) return std::make_unique<AddDays>(std::move(a), std::move(b));
            if (numeric(a->kind) && b->kind == Kind::Date) return std::make_unique<AddDays>(std::move(b), std::move(a));
        }
        fail(std::string("cannot apply \"") + op + "\" to a " + kind_word(a->kind) + " and a " + kind_word(b->kind),
             pos);
    }

    NodeP parse_mul() {
        NodeP a = parse_unary();
        while (is_op("*") || is_op("/")) {
            const Token& t = next();
            char op = t.text[0];
            size_t pos = t.pos;
            NodeP b = parse_unary();
            if (!numeric(a->kind) || !numeric(b->kind))
                fail(std::string("cannot apply \"") + op + "\" to a " + kind_word(a->kind) + " and a " +
                         kind_word(b->kind),
                     pos);
            a = std::make_unique<Arith>(op, std::move(a), std::move(b));
        }
        return a;
    }

    NodeP parse_unary() {
        if (is_op("-") || is_op("+")) {
            const Token& t = next();
            bool minus = t.text == "-";
            size_t pos = t.pos;
            Nest nest(*this, pos);
            NodeP a = parse_unary();
            want(a, Kind::Number, minus ? "unary \"-\"" : "unary \"+\"", pos);
            // A plus sign leaves no node behind, so +3 is still a plain literal and counts as a
            // constant width or position.
            if (!minus) return a;
            return std::make_unique<Negate>(std::move(a));
        }
        return parse_primary();
    }

    NodeP parse_primary() {
        const Token& t = next();
        switch (t.type) {
        case Tok::Number: return std::make_unique<NumLit>(Decimal::parse(t.text));
        case Tok::String: return std::make_unique<TextLit>(t.text);
        case Tok::Name:
            // A name is a function only when a bracket follows, so a field may bear the name of
            // one: "left" alone is the field, "left(" the function.
            if (is_op("(")) return parse_call(t);
            return name(t);
        case Tok::Op:
            if (t.text == "(") {
                NodeP a = parse_or();
                expect(")");
                return a;
            }
            break;
        case Tok::End: break;
        }
        fail("unexpected " + describe(t), t.pos);
    }

    NodeP name(const Token& t) {
        for (size_t i = 0; i < fields_.size(); ++i) {
            const FieldDef& f = fields_[i];
            // Names in the source were put in lower case by lex(), so the layout's names must be
            // in lower case to match. The index found is a place in the vector given to
            // compile_key; the record or the stored values must come in that same order.
            if (f.name != t.text) continue;
            int idx = static_cast<int>(i);
            switch (f.type) {
            case FieldType::Text: return std::make_unique<TextField>(idx, f.width);
            case FieldType::Number: return std::make_unique<NumberField>(idx, Kind::Number, f);
            case FieldType::Integer: return std::make_unique<NumberField>(idx, Kind::Integer, f);
            case FieldType::Logical: return std::make_unique<LogicalField>(idx, f);
            case FieldType::Date: return std::make_unique<DateField>(idx, Kind::Date, f);
            case FieldType::DateTime: return std::make_unique<DateField>(idx, Kind::DateTime, f);
            case FieldType::Memo: fail("memo field " + t.text + " cannot be part of a key", t.pos);
            }
        }
        // Tested after the fields, so a field of this name would win. Without the flag
        // key_expression would leave the size out of the index expression, and the plan would work
        // with its default of 20.
        if (t.text == "app_sc_codesize") {
            codesize_ = true;
            return std::make_unique<StockCodeSize>();
        }
        fail("unknown field " + t.text, t.pos);
    }

    NodeP parse_call(const Token& fn) {
        std::string f = upper_ascii(fn.text);
        size_t pos = fn.pos;
        expect("(");
        std::vector<NodeP> args;
        std::vector<size_t> at;
        if (!is_op(")")) {
            for (;;) {
                // The place of each argument is noted before it is parsed, so that a later type
                // error can point at the argument and not at the function.
                at.push_back(peek().pos);
                args.push_back(parse_or());
                if (!is_op(",")) break;
                next();
            }
        }
        expect(")");
        // Has to run before arg() or date_arg(), which index args without checking its size.
        auto count = [&](size_t lo, size_t hi) {
            if (args.size() < lo || args.size() > hi)
                fail(f + " takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                         " arguments, not " + std::to_string(args.size()),
                     pos);
        };
        // Checks the kind, then moves the node out, so each argument can be taken once and must
        // not be looked at afterwards.
        auto arg = [&](size_t i, Kind k) -> NodeP {
            want(args[i], k, (f + " argument " + std::to_string(i + 1)).c_str(), at[i]);
            return std::move(args[i]);
        };
        auto date_arg = [&](size_t i) -> NodeP {
            // A date-time is accepted as well as a date. For any other kind the call to want()
            // cannot succeed and serves to raise the error.
            if (args[i]->kind != Kind::Date && args[i]->kind != Kind::DateTime) want(args[i], Kind::Date, f.c_str(), at[i]);
            return std::move(args[i]);
        };

        if (f == "DTOS") {
            count(1, 1);
            return std::make_unique<Dtos>(date_arg(0));
        }
        if (f == "DTOC") {
            count(1, 1);
            // Tells key_expression to write the date format into the index expression. Without it
            // the key would be made with the plan's default format, whatever format is in use.
            dtoc_ = true;
            return std::make_unique<Dtoc>(date_arg(0));
        }
        if (f == "STR") {
            count(2, 3);
            NodeP n = arg(0, Kind::Number);
            IntArg w(arg(1, Kind::Number));
            IntArg d = args.size() > 2 ? IntArg(arg(2, Kind::Number)) : IntArg();
            check_width(w, f, at[1]);
            if (args.size() > 2) check_width(d, f, at[2]);
            return std::make_unique<Str>(std::move(n), std::move(w), std::move(d));
        }
        if (f == "VAL") {
            count(1, 1);
            return std::make_unique<Val>(arg(0, Kind::Text));
        }
        if (f == "UPPER" || f == "LOWER") {
            count(1, 1);
            return std::make_unique<Case>(f == "UPPER", arg(0, Kind::Text));
        }
        if (f == "LEFT" || f == "RIGHT") {
            count(2, 2);
            NodeP s = arg(0, Kind::Text);
            IntArg k(arg(1, Kind::Number));
            check_width(k, f, at[1]);
            return std::make_unique<Slice>(f == "LEFT" ? Slice::Left : Slice::Right, std::move(s), std::move(k),
                                           IntArg(), false);
        }
        if (f == "SUBSTR") {
            count(2, 3);
            NodeP s = arg(0, Kind::Text);
            IntArg start(arg(1, Kind::Number));
            bool has_len = args.size() > 2;
            IntArg len = has_len ? IntArg(arg(2, Kind::Number)) : IntArg();
            // Only the length is held to the limit. The start needs none, because one past the end
            // of the text just gives an empty result.
            if (has_len) check_width(len, f, at[2]);
            return std::make_unique<Slice>(Slice::Sub, std::move(s), std::move(start), std::move(len), has_len);
        }
        if (f == "PADL" || f == "PADR") {
            count(2, 3);
            if (args[0]->kind != Kind::Text && !numeric(args[0]->kind))
                fail(f + " needs a text or a number, not a " + std::string(kind_word(args[0]->kind)), at[0]);
            NodeP x = std::move(args[0]);
            IntArg w(arg(1, Kind::Number));
            check_width(w, f, at[1]);
            NodeP fill = args.size() > 2 ? arg(2, Kind::Text) : nullptr;
            return std::make_unique<Pad>(f == "PADL", std::move(x), std::move(w), std::move(fill));
        }
        if (f == "ALLTRIM" || f == "TRIM" || f == "RTRIM" || f == "LTRIM") {
            count(1, 1);
            Trim::Mode m = f == "ALLTRIM" ? Trim::Both : f == "LTRIM" ? Trim::Left : Trim::Right;
            return std::make_unique<Trim>(m, arg(0, Kind::Text));
        }
        if (f == "IIF") {
            count(3, 3);
            NodeP c = arg(0, Kind::Logical);
            Kind ka = args[1]->kind, kb = args[2]->kind;
            Kind k;
            // Equal kinds are kept, so two Integer branches stay Integer; a mix of Integer and
            // Number becomes Number. Both kinds are read here because the branches are moved away
            // below.
            if (ka == kb) k = ka;
            else if (numeric(ka) && numeric(kb)) k = Kind::Number;
            else
                fail(std::string("IIF branches must have the same kind, not ") + kind_word(ka) + " and " +
                         kind_word(kb),
                     at[2]);
            return std::make_unique<Iif>(k, std::move(c), std::move(args[1]), std::move(args[2]));
        }
        fail("unknown function " + f, pos);
    }
};

}  // namespace

std::shared_ptr<const CompiledKey> compile_key(std::string_view source, const std::vector<FieldDef>& fields) {
    // The parser lives for this one call. Evaluating the key changes nothing in its nodes, so one
    // compiled key serves any number of records.
    return Parser(source, fields).compile();
}

std::string CompiledKey::key(const KeyContext& ctx) const {
    Value v = evaluate(ctx);
    if (v.kind() == Kind::Text) {
        // v is our own local; its text may be moved out rather than copied.
        return std::move(const_cast<std::string&>(v.text()));
    }
    return encode_key(v);
}

std::string encode_key(const Value& v) {
    switch (v.kind()) {
    case Kind::Null: return std::string();
    case Kind::Text: return v.text();
    // "F" is lower than "T", so false sorts before true.
    case Kind::Logical: return v.logical() ? "T" : "F";
    case Kind::Date: return v.date().dtos();
    case Kind::DateTime: return v.datetime().ttos();
    case Kind::Number:
    case Kind::Integer: break;
    }
    constexpr int digits = 30;
    constexpr int decimals = 8;
    static const Decimal limit = Decimal::from_scaled(static_cast<__int128>(1000000000000000000LL) * 1000, 0);
    Decimal d = v.number();
    // The largest value still encoded begins with '1', so thirty nines sort after it, and thirty
    // zeros sort before the smallest. Values beyond the limit on the same side all share one key.
    if (d >= limit) return std::string(digits, '9');
    if (d <= -limit) return std::string(digits, '0');
    __int128 offset = static_cast<__int128>(1000000000000000000LL) * 100000000000LL;  // 10^29
    // The offset makes each value left by the limits positive: 1.5 gives 10^29 + 150000000, a '1',
    // twenty zeros and 150000000, while -1.5 gives a '0', twenty nines and 850000000 and so sorts
    // lower.
    __int128 m = d.with_scale(decimals).mantissa() + offset;
    std::string out(digits, '0');
    // Digits are filled in from the right. The string starts as zeros, so the loop may stop once m
    // is used up and the leading places of a negative value are already right.
    for (int i = digits - 1; i >= 0 && m > 0; --i) {
        out[i] = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
    }
    return out;
}

}  // namespace acc::db
