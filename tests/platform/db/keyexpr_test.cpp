// Tests of the index key compiler: keys of real table orders worked out by hand, the
// number encoding's byte order, the text functions on UTF-8 text, and compile errors.
#include "platform/db/keyexpr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/db/error.h"
#include "platform/db/layout.h"

namespace acc::db {
namespace {

// A transaction-header-like layout with one field of every kind a key may read.
const char* const kFields =
    "th_acode C(8); th_hist C(1); th_tdate D; th_tcode C(8); th_status N(2); th_rdate D; "
    "th_ocode C(8); th_type I; th_ref C(12); ac_name C(30); x N(12,3); mc_lcost N(12,2); "
    "mc_costper N(6); sf_sku C(20); count N(8); th_ok L; th_stamp T; th_log M";

// Holds a layout and one record side by side, so a test can set fields by name and make a key from
// them. Each test or table case builds its own where values must not carry over; fields left unset
// stay blank, and several expected keys rely on that.
struct Fixture {
    std::vector<FieldDef> fields = parse_fields(kFields);
    std::vector<Value> rec;
    Fixture() {
        // Adds one value per field in layout order, so that index i means the same field in both
        // vectors. The lookup by name depends on this pairing.
        for (auto& f : fields) rec.push_back(f.blank_value());
    }
    // Finds the field by exact, case-sensitive name and returns a reference into the record.
    // Assigning through it replaces the whole value, with no padding to the field's width and no
    // check of its kind. Tests use this to store short texts or a null.
    Value& operator[](std::string_view name) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name) return rec[i];
        // A misspelled field name stops the test here instead of leaving a value unset unnoticed.
        throw std::invalid_argument("no field " + std::string(name));
    }
    // Compiles the expression anew on each call and reads the record as it stands at that moment.
    // The context comes by value, so pointing it at this record leaves the caller's copy alone; a
    // caller need only set the date format or code size.
    std::string key(std::string_view expr, KeyContext c = {}) {
        c.record = &rec;
        return compile_key(expr, fields)->key(c);
    }
};

Date ymd(int y, int m, int d) { return Date::from_ymd(y, m, d); }

TEST(KeyExpr, KeysOfTableOrders) {
    struct Case {
        const char* expr;
        const char* expect;
    } cases[] = {
        // Texts at full width, a blank date as 8 blanks.
        {"th_acode+th_hist+DTOS(th_tdate)+th_tcode", "CUST01  " "H" "        " "      42"},
        {"th_acode+DTOS(th_rdate)+th_tcode", "CUST01  " "20240229" "      42"},
        // th_status 5: "A"; the open order's code counts down from 99999999.
        {"IIF(th_status<6,\"A\",\"Z\")+DTOS(th_rdate)+STR(99999999-VAL(th_ocode),8)", "A" "20240229" "99999876"},
        {"DTOS(th_tdate)+STR(th_type,2)+UPPER(th_ref)", "        " " 3" "INV/ABC     "},
        {"UPPER(LEFT(ac_name,10))", "CAFÉ SOCIÉ"},
        {"STR(x,10,2)", "      2.35"},
        // A divisor of 0 counts as 1: 12.6 rounds to 13.
        {"sf_sku+STR(mc_lcost/mc_costper,12)", "AB-PART1            " "          13"},
    };
    // A new fixture per case keeps th_tdate and mc_costper blank: the first gives 8 blanks, the
    // second is the zero divisor.
    for (auto& c : cases) {
        Fixture f;
        f["th_acode"] = "CUST01  ";
        f["th_hist"] = "H";
        f["th_tcode"] = "      42";
        f["th_status"] = Decimal(5);
        f["th_rdate"] = ymd(2024, 2, 29);
        // VAL skips the leading blanks and reads 123, so the countdown is 99999999 - 123 =
        // 99999876. A higher code thus gives a lower key.
        f["th_ocode"] = "     123";
        f["th_type"] = int64_t{3};
        f["th_ref"] = "inv/abc     ";
        // The first ten characters are "Café Socié", which take 12 bytes in UTF-8. LEFT must count
        // characters, or the text would be cut short.
        f["ac_name"] = "Café Société Générale";  // shorter than 30: padded before LEFT
        // A tie at the third decimal: 2.345 becomes 2.35, then six blanks fill it to width 10.
        f["x"] = Decimal::parse("2.345");
        f["mc_lcost"] = Decimal::parse("12.60");
        f["sf_sku"] = "AB-PART1";
        EXPECT_EQ(f.key(c.expr), c.expect) << c.expr;
    }
}

TEST(KeyExpr, IifPicksBranchAndPadsTextToOneWidth) {
    Fixture f;
    f["th_ocode"] = "00000007";
    // Compiled once and used for both values below. The key reads the record through the context's
    // pointer, so changes made to the fixture between calls are seen.
    auto k = compile_key("IIF(th_status<6,\"A\",\"Z\")+th_ocode", f.fields);
    KeyContext c;
    c.record = &f.rec;
    // The boundary value: 6<6 is false, so the second branch is taken.
    f["th_status"] = Decimal(6);
    EXPECT_EQ(k->key(c), "Z00000007");
    f["th_status"] = Decimal(-1);
    EXPECT_EQ(k->key(c), "A00000007");
    // Branches "LONG" and "S": the short one is padded so every key has one width.
    f["th_ok"] = false;
    // "S" is padded to the 4 characters of "LONG", then the blank th_hist adds one more, which
    // makes 5 in both cases.
    EXPECT_EQ(f.key("IIF(th_ok,\"LONG\",\"S\")+th_hist"), "S    ");
    f["th_ok"] = true;
    EXPECT_EQ(f.key("IIF(th_ok,\"LONG\",\"S\")+th_hist"), "LONG ");
    // An integer branch and a decimal branch may be mixed, as both are numbers. A text beside a
    // number is refused at compile time.
    EXPECT_EQ(f.key("STR(IIF(th_ok,th_type,x),3)"), "  0");
}

// Ties move away from zero on both sides, so 2.5 gives 3 and -2.5 gives -3. A number too wide for
// its field becomes asterisks at the full width, as 123457 does in 5 places, so the key keeps its
// length.
TEST(KeyExpr, StrRoundsHalfAwayAndOverflowsToAsterisks) {
    struct Case {
        const char* value;
        const char* expr;
        const char* expect;
    } cases[] = {
        {"2.345", "STR(x,10,2)", "      2.35"},
        {"-2.345", "STR(x,10,2)", "     -2.35"},
        {"2.5", "STR(x,3)", "  3"},
        {"-2.5", "STR(x,3)", " -3"},
        {"123456.789", "STR(x,5)", "*****"},
        {"0", "STR(99999999-x,12,2)", " 99999999.00"},
        {"-7", "STR(-x*2,4)", "  14"},
    };
    for (auto& c : cases) {
        Fixture f;
        f["x"] = Decimal::parse(c.value);
        EXPECT_EQ(f.key(c.expr), c.expect) << c.expr << " with " << c.value;
    }
}

TEST(KeyExpr, DtocFollowsTheRegionalFormat) {
    Fixture f;
    f["th_tdate"] = ymd(2024, 3, 7);
    struct Case {
        DateOrder order;
        char sep;
        const char* expect;
    } cases[] = {
        {DateOrder::DMY, '/', "07/03/2024"},
        {DateOrder::MDY, '-', "03-07-2024"},
        {DateOrder::YMD, '.', "2024.03.07"},
    };
    // The format is not fixed at compile time: this one key serves all three formats, each taken
    // from the context.
    auto k = compile_key("DTOC(th_tdate)+th_hist", f.fields);
    // The flag tells that the key's bytes depend on the regional format as well as on the row.
    // DTOS writes yyyymmdd whatever the format, so it leaves the flag unset.
    EXPECT_TRUE(k->uses_date_format());
    EXPECT_FALSE(compile_key("DTOS(th_tdate)", f.fields)->uses_date_format());
    for (auto& c : cases) {
        KeyContext ctx;
        ctx.record = &f.rec;
        ctx.date_format = {c.order, c.sep};
        // The final blank is the unset th_hist.
        EXPECT_EQ(k->key(ctx), std::string(c.expect) + " ");
    }
    // A blank date gives ten blanks, as wide as a written date, so whatever follows stays in its
    // column.
    f["th_tdate"] = Date();
    EXPECT_EQ(f.key("DTOC(th_tdate)+\"|\""), std::string(10, ' ') + "|");
}

TEST(KeyExpr, TextFunctions) {
    Fixture f;
    // 13 characters but 15 bytes, since Ø and å take two each. Positions, widths and the pad
    // character "·" must all count as characters for the cases below to hold.
    f["ac_name"] = "  Ødegård Ltd";
    // 11 characters, padded to 20 on entry. SUBSTR from 7 therefore returns 14 characters, "00123"
    // and 9 blanks, while RIGHT needs ALLTRIM first to reach the digits. A start of 0 counts as 1.
    f["sf_sku"] = "MAKER-00123";
    // PADL accepts a number and pads its plain digits: "42" becomes six blanks and "42".
    f["count"] = Decimal(42);
    f["th_ref"] = "abc";  // short value: enters padded to 12
    struct Case {
        const char* expr;
        const char* expect;
    } cases[] = {
        {"th_ref+\"|\"", "abc         |"},
        {"LOWER(ALLTRIM(ac_name))", "ødegård ltd"},
        {"UPPER(SUBSTR(ac_name,3,7))", "ØDEGÅRD"},
        {"SUBSTR(sf_sku,7)+\"|\"", "00123         |"},
        {"SUBSTR(sf_sku,0,3)", "MAK"},
        {"RIGHT(ALLTRIM(sf_sku),5)", "00123"},
        {"LEFT(ac_name,0)+RIGHT(ac_name,-1)+\"|\"", "|"},
        {"LTRIM(ac_name)+\"|\"", "Ødegård Ltd" "                 " "|"},  // 30 - 13 blanks
        {"TRIM(ac_name)+RTRIM(\"x  \")+\"|\"", "  Ødegård Ltdx|"},
        {"PADL(count,8)", "      42"},
        {"PADR(ALLTRIM(ac_name),9,\"·\")", "Ødegård L"},
        {"PADR(\"ab\",5,\"·\")", "ab···"},
        {"PADL(\"ab\",4,'0')", "00ab"},
    };
    for (auto& c : cases) EXPECT_EQ(f.key(c.expr), c.expect) << c.expr;
}

TEST(KeyExpr, StockCodeSizeIsReadFromTheContext) {
    Fixture f;
    f["sf_sku"] = "MAKER-00123";
    auto k = compile_key("RIGHT(ALLTRIM(sf_sku),app_sc_codesize)", f.fields);
    // Marks a key whose bytes change with the configured code size even when the row does not.
    EXPECT_TRUE(k->uses_stock_code_size());
    KeyContext c;
    c.record = &f.rec;
    c.stock_code_size = 5;
    EXPECT_EQ(k->key(c), "00123");
    // A size beyond the 11 trimmed characters returns them all, with no padding added.
    c.stock_code_size = 20;
    EXPECT_EQ(k->key(c), "MAKER-00123");
    // On the padded field itself, the last 20 characters are the whole field.
    EXPECT_EQ(f.key("RIGHT(sf_sku,app_sc_codesize)"), "MAKER-00123         ");
}

TEST(KeyExpr, ComparisonsAndLogic) {
    Fixture f;
    // Enters the comparisons padded to 12. "=" looks only as far as the right-hand text, so "INV"
    // matches here but fails with the sides swapped; "==" needs the trailing blanks too. "#" is
    // the opposite of "=", and ">" also treats a matching beginning as equal, so th_ref>"INV0" is
    // false.
    f["th_ref"] = "INV001";
    f["th_status"] = Decimal(3);
    f["th_tdate"] = ymd(2024, 1, 31);
    // The day after th_tdate, so adding 1 must cross the month end and give equality, whichever
    // side the 1 stands on.
    f["th_rdate"] = ymd(2024, 2, 1);
    struct Case {
        const char* cond;
        bool expect;
    } cases[] = {
        {"th_ref=\"INV\"", true},  // up to the right-hand text's length
        {"\"INV\"=th_ref", false},
        {"th_ref==\"INV\"", false},
        {"th_ref==\"INV001      \"", true},
        {"th_ref#\"INV\"", false},
        {"th_ref<>\"CRN\"", true},
        {"th_ref>\"INV0\"", false},
        {"th_ref<\"INW\"", true},
        {"th_ref=\"\"", true},
        {"th_status<=3 .AND. th_status>=3", true},
        {"th_status>3 .or. .NOT. th_status#3", true},
        {"!(th_status=3)", false},
        {"th_tdate<th_rdate", true},
        {"th_tdate+1=th_rdate", true},
        {"1+th_tdate>th_rdate", false},
        {"th_type=0 .AND. th_type<x+1", true},
    };
    for (auto& c : cases) {
        auto k = compile_key(c.cond, f.fields);
        // Stops the whole test at the first wrong kind, since the "T" or "F" check below only
        // makes sense for a logical.
        ASSERT_EQ(k->result_kind(), Value::Kind::Logical) << c.cond;
        EXPECT_EQ(f.key(c.cond), c.expect ? "T" : "F") << c.cond;
    }
}

TEST(KeyExpr, ResultKindsAndWholeValueKeys) {
    Fixture f;
    f["th_type"] = int64_t{-4};
    f["th_tdate"] = ymd(2023, 12, 1);
    // 3662 seconds after midnight is 01:01:02, the last six digits of the key expected below.
    f["th_stamp"] = DateTime(ymd(2023, 12, 1), 3600 + 62);
    KeyContext c;
    c.record = &f.rec;
    struct Case {
        const char* expr;
        Value::Kind kind;
        Value value;
    } cases[] = {
        {"th_type", Value::Kind::Integer, Value(int64_t{-4})},
        {"th_type*2+x", Value::Kind::Number, Value(Decimal(-8))},
        {"th_tdate", Value::Kind::Date, Value(ymd(2023, 12, 1))},
        {"th_tdate+31", Value::Kind::Date, Value(ymd(2024, 1, 1))},
        {"th_stamp", Value::Kind::DateTime, Value(DateTime(ymd(2023, 12, 1), 3662))},
        {"DTOS(th_stamp)", Value::Kind::Text, Value("20231201")},
        {"th_ok", Value::Kind::Logical, Value(false)},
        {"VAL(\"  12.50x\")/4", Value::Kind::Number, Value(Decimal::parse("3.125"))},
    };
    for (auto& k : cases) {
        auto key = compile_key(k.expr, f.fields);
        // The kind is known from compiling alone. The evaluated value must then agree with it, and
        // the key of a lone value must equal encode_key of that value.
        EXPECT_EQ(key->result_kind(), k.kind) << k.expr;
        Value v = key->evaluate(c);
        EXPECT_EQ(v.kind(), k.kind) << k.expr;
        EXPECT_EQ(key->key(c), encode_key(k.value)) << k.expr;
    }
    EXPECT_EQ(f.key("th_stamp"), "20231201010102");
    EXPECT_EQ(f.key("th_rdate"), std::string(8, ' '));
    f["th_rdate"] = Value();  // a null field reads as its blank value
    // 8 blanks for the date and one for th_hist: the null leaves the key's width unchanged.
    EXPECT_EQ(f.key("DTOS(th_rdate)+th_hist"), std::string(9, ' '));
}

TEST(KeyExpr, NumberEncodingSortsByValue) {
    const char* sorted[] = {"-99999999999999999999", "-123456789.5",
                            "-2",                    "-1.00000001",
                            "-1",                    "-0.00000001",
                            "0",                     "0.00000001",
                            "0.1",                   "1",
                            "1.5",                   "2",
                            "10",                    "99999999.99",
                            "100000000",             "99999999999999999999.99999999"};
    std::vector<std::string> keys;
    for (const char* s : sorted) keys.push_back(encode_key(Value(Decimal::parse(s))));
    // Comparing neighbours is enough, as the order carries over to the rest of the list.
    // std::string compares bytes as unsigned, and equal lengths keep a number from sorting by how
    // many digits it has.
    for (size_t i = 1; i < keys.size(); ++i) {
        EXPECT_LT(keys[i - 1], keys[i]) << sorted[i - 1] << " vs " << sorted[i];
        EXPECT_EQ(keys[i].size(), keys[0].size());
    }
    // The same number encodes alike whatever its scale or kind.
    EXPECT_EQ(encode_key(Value(Decimal::parse("5.00"))), encode_key(Value(int64_t{5})));
    // Zero has one encoding, so a negative zero cannot sort apart from it.
    EXPECT_EQ(encode_key(Value(Decimal::parse("-0.000"))), encode_key(Value(Decimal(0))));
    // Out of range values keep their place at the ends.
    EXPECT_GT(encode_key(Value(Decimal::parse("1000000000000000000000000"))),
              keys.back());
    EXPECT_LT(encode_key(Value(-Decimal::parse("1000000000000000000000000"))), keys.front());
    // A null encoded directly gives an empty key, unlike a null field read in an expression, which
    // becomes that field's blank.
    EXPECT_EQ(encode_key(Value()), "");
    EXPECT_EQ(encode_key(Value(true)), "T");
    EXPECT_EQ(encode_key(Value(ymd(2024, 5, 6))), "20240506");
}

TEST(KeyExpr, CompileErrorsNameTheExpressionAndPosition) {
    Fixture f;
    struct Case {
        const char* expr;
        const char* says;
    } cases[] = {
        {"th_acode+th_nosuch", "unknown field th_nosuch at position 10"},
        {"th_acode+", "at position 10"},
        {"DTOS(th_tdate", "expected \")\""},
        {"th_acode th_hist", "unexpected \"th_hist\""},
        {"\"open", "unterminated text"},
        {"th_acode+@", "unexpected character"},
        {"a .XOR. b", "unknown operator"},
        {"th_acode<6", "cannot compare a text with a number at position 9"},
        {"th_acode+th_status", "cannot apply \"+\" to a text and a number"},
        {"th_acode-th_hist", "cannot apply \"-\""},
        {"IIF(th_status<6,\"A\",1)", "IIF branches must have the same kind"},
        {"IIF(th_status,\"A\",\"B\")", "needs a logical"},
        {"DTOS(th_acode)", "DTOS needs a date"},
        {"STR(th_acode,8)", "STR argument 1 needs a number"},
        {"STR(x)", "STR takes 2 to 3 arguments, not 1"},
        {"UPPER(th_log)", "memo field th_log"},
        {"NOSUCH(th_acode)", "unknown function NOSUCH"},
        {"th_ok<th_ok", "logicals compare only for equality"},
        {"th_status<1<2", "unexpected \"<\""},
        {"", "unexpected end of expression at position 1"},
    };
    // Positions count from 1: in "th_acode+th_nosuch" the unknown name starts after 9 characters,
    // at position 10. For a comparison of unlike kinds the position is that of the operator.
    for (auto& c : cases) {
        try {
            compile_key(c.expr, f.fields);
            // Records the failure without leaving the loop, so the remaining expressions are still
            // tried.
            ADD_FAILURE() << "compiled: " << c.expr;
        } catch (const std::invalid_argument& e) {
            std::string msg = e.what();
            // The message must quote the whole expression, even an empty one, so that the faulty
            // key can be found from the error alone.
            EXPECT_NE(msg.find(std::string("\"") + c.expr + "\""), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.says), std::string::npos) << c.expr << ": " << msg;
        }
    }
}

std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Deep nesting and huge widths are refused with an error: no deep recursion, no huge key.
TEST(KeyExpr, NestingAndWidthsHaveLimits) {
    Fixture f;
    // Far beyond the limit of 64, so the compiler must stop while descending; measuring the depth
    // after a full recursive parse could exhaust the stack first.
    const int deep = 100000;
    struct Case {
        std::string expr;
        const char* says;  // nullptr: compiles
    } cases[] = {
        {repeat("(", 60) + "th_acode" + repeat(")", 60), nullptr},
        {repeat("(", deep) + "th_acode" + repeat(")", deep), "nesting deeper than 64 levels"},
        {repeat("-", deep) + "x", "nesting deeper than 64 levels"},
        {repeat(".NOT.", deep) + "th_ok", "nesting deeper than 64 levels"},
        {repeat("UPPER(", deep) + "th_acode" + repeat(")", deep), "nesting deeper than 64 levels"},
        {repeat("IIF(th_ok,", 70) + "1" + repeat(",2)", 70), "nesting deeper than 64 levels"},
        {"PADL(th_acode,254)", nullptr},
        {"PADL(th_acode,255)", "PADL width 255 is beyond the widest field (254)"},
        {"PADR(th_acode,1000000000)", "PADR width 1000000 is beyond"},
        {"LEFT(th_acode,100000)", "LEFT width 100000"},
        {"RIGHT(th_acode,300)", "RIGHT width 300"},
        {"SUBSTR(th_acode,1,999)", "SUBSTR width 999"},
        {"STR(x,4000)", "STR width 4000"},
        {"STR(x,10,5000)", "STR width 5000"},
    };
    for (auto& c : cases) {
        // Some expressions run to hundreds of thousands of characters, so only the first 40 go
        // into a failure report.
        SCOPED_TRACE(c.expr.substr(0, 40));
        try {
            compile_key(c.expr, f.fields);
            if (c.says) ADD_FAILURE() << "compiled";
        } catch (const std::invalid_argument& e) {
            if (!c.says) ADD_FAILURE() << e.what();
            else EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // A width read from the record is checked when the key is made.
    auto k = compile_key("PADL(th_acode,VAL(th_ocode))", f.fields);
    KeyContext ctx;
    ctx.record = &f.rec;
    f["th_ocode"] = "12";
    // The blank th_acode has 8 characters and is padded to 12.
    EXPECT_EQ(k->key(ctx), "            ");
    f["th_ocode"] = "99999999";
    try {
        k->key(ctx);
        ADD_FAILURE() << "made a key of 99999999 characters";
    } catch (const DbError& e) {
        // A failure while making a key is a DbError with its own number, whereas a bad expression
        // throws std::invalid_argument on compiling. The width named in the message is capped at
        // 1000000, not the 99999999 that was read.
        EXPECT_EQ(e.number(), err_key_expression);
        EXPECT_NE(std::string(e.what()).find("PADL width 1000000"), std::string::npos) << e.what();
    }
}

TEST(KeyExpr, NamesAreCaseInsensitiveAndSourceIsKept) {
    Fixture f;
    f["th_acode"] = "C1      ";
    f["th_tdate"] = ymd(1999, 12, 31);
    auto k = compile_key("Th_ACode + dtos( TH_TDATE )", f.fields);
    // The source comes back exactly as written, with its case and spaces, though names are matched
    // without regard to case.
    EXPECT_EQ(k->source(), "Th_ACode + dtos( TH_TDATE )");
    EXPECT_FALSE(k->uses_stock_code_size());
    KeyContext c;
    c.record = &f.rec;
    EXPECT_EQ(k->key(c), "C1      19991231");
}

}  // namespace
}  // namespace acc::db
