// Chart-of-accounts templates applied to the open company.
#include "nominal/nl_template_import.h"

#include <pugixml.hpp>

#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_company.h"
#include "frame/procs/code_table.h"
#include "frame/procs/codes.h"
#include "frame/session.h"
#include "frame/busy_run.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

// A record the run must write is held by another user.
struct Locked : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The code types a template carries, in the order they are replaced.
constexpr const char* code_types[] = {"B", "N", "F", "S", "R", "P", "Y", "A"};

// A missing child gives an empty string, since pugixml answers a null node's child_value with "".
// So every tag is optional here, and callers see an absent tag and an empty one alike.
std::string value_of(const pugi::xml_node& n, const char* tag) { return n.child(tag).child_value(); }

// The usual text-to-number rule: the leading number, 0 when there is none.
Decimal number_of(const std::string& s) {
    // Reads blanks, one sign, digits and one decimal part, then stops: " -3x" gives -3 and "12.5%"
    // gives 12.5. A grouping comma ends the number too, so "1,200" gives 1.
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = i;
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
    const size_t digits = j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    if (j < s.size() && s[j] == '.') {
        ++j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    }
    // No digit was read: "", "-", "abc" and "." all end here as 0. A single digit such as "5" also
    // has j == digits + 1, which is why the character itself is compared with the point.
    if (j == digits || (j == digits + 1 && s[digits] == '.')) return Decimal(0);
    return Decimal::try_parse(s.substr(i, j - i)).value_or(Decimal(0));
}

// The repeated children of a segment, in order, up to the first that is missing or empty.
std::vector<pugi::xml_node> children_of(const pugi::xml_node& segment, const char* child) {
    // A null segment has no children, so a template that lacks a whole segment gives an empty list
    // here, not an error.
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node n = segment.child(child); n; n = n.next_sibling(child)) {
        // An empty element ends the list even when filled ones follow: with the second of three
        // accounts empty, only the first is returned.
        if (!n.first_child()) break;
        out.push_back(n);
    }
    return out;
}

// One run over one parsed template. The tables are borrowed and their cursors shared by all the
// steps, so a step cannot rely on the index order or the record position another step left: each
// sets its order before it seeks or scans. A failed lock or code write leaves by throwing Locked,
// which apply_chart_template catches outside the transaction.
class Import {
public:
    Import(const frame::Book& c, const pugi::xml_document& doc)
        : c_(c), doc_(doc), ac_(tables_.open("nl_ac")), th_(tables_.open("nl_th")), cd_(tables_.open("ac_cd")),
          st_(tables_.open("ac_st")) {}

    int run();

private:
    // Searches the document depth first and takes the first element of this name at whatever
    // depth, so the segments need no fixed parent or order. The result is a null node when there
    // is none.
    pugi::xml_node segment(const char* name) const { return doc_.find_node([&](const pugi::xml_node& n) {
        return std::string_view(n.name()) == name;
    }); }
    bool for_country(const pugi::xml_node& account) const;
    void lock(db::Cursor& cur) {
        // The exception carries the cursor's code, which reaches the caller as the result's
        // problem text.
        if (!cur.lock_record()) throw Locked(cur.code());
    }
    // Writes text fields cut to their width.
    void put(db::Cursor& cur, std::string_view field, const std::string& v) {
        // A field whose definition gives no positive width takes the text whole.
        const db::FieldDef& f = cur.def().field(field);
        cur.replace(field, Value(f.width > 0 ? text::left(v, f.width) : v));
    }
    // A text for a field of cd_, cut to its width.
    Value cut(std::string_view field, const std::string& v) const {
        const db::FieldDef& f = cd_.def().field(field);
        return Value(f.width > 0 ? text::left(v, f.width) : v);
    }
    // A code the run must write is written, or held by another user.
    template <class T>
    void held(const frame::Result<T>& written) {
        // Each failed result ends the run as Locked, whatever reason the result itself holds.
        if (!written) throw Locked("ac_cd");
    }
    // The codes' records are tried once: one held elsewhere stops the run.
    const frame::CodeRules code_held{.held = "held", .gone = "gone"};
    // The internal number of a visible code; 8 blanks when no account has it.
    std::string ncode_of(const std::string& accno) {
        // A blank number is answered before the seek, so that it cannot match an account record
        // whose number is blank. Otherwise the number is cut and padded to the eight characters of
        // the key: "1000" is sought as "1000" and four blanks. The seek moves ac_ and changes its
        // order, so a caller must not count on the current account afterwards.
        if (text::trim(accno).empty()) return std::string(8, ' ');
        ac_.set_order(nl_ac::by_number);
        return ac_.seek_exact(text::pad_right(text::left(accno, 8), 8)) ? ac_.text(nl_ac::ac_ncode) : std::string(8, ' ');
    }
    int clear_out(const std::set<std::string>& in_template);
    void accounts(const std::vector<pugi::xml_node>& list);
    void codes();
    void defaults();

    // The order of these members matters: C++ initialises them as declared, so c_ must come before
    // tables_, which is built on its data session, and tables_ before the cursors it opens. The
    // document is held by reference and must outlive the run.
    frame::Book c_;
    const pugi::xml_document& doc_;
    frame::Borrowed tables_{c_.data};
    db::Cursor& ac_;
    db::Cursor& th_;
    db::Cursor& cd_;
    db::Cursor& st_;
};

bool Import::for_country(const pugi::xml_node& account) const {
    // Each tag holds one country code, compared exactly. With a company in GBR, an account passes
    // with neither tag, with only_country GBR, or with exclude_country USA; it fails with
    // only_country USA or exclude_country GBR. When both tags are given, both must agree.
    const std::string country = text::trim(c_.company().app_iso3166_3);
    const std::string only = text::trim(value_of(account, "only_country"));
    const std::string exclude = text::trim(value_of(account, "exclude_country"));
    return (only.empty() || only == country) && (exclude.empty() || exclude != country);
}

int Import::run() {
    // The accounts come first because the codes and the defaults look up internal numbers in
    // nl_ac, and would find blanks for accounts not yet written. An account left out for its
    // country is missing from in_template as well, so clear_out treats it like one the template
    // does not name.
    std::vector<pugi::xml_node> list;
    std::set<std::string> in_template;
    for (const pugi::xml_node& a : children_of(segment("chart_of_accounts"), "account")) {
        const std::string code = text::trim(value_of(a, "code"));
        if (code.empty() || !for_country(a)) continue;
        list.push_back(a);
        // Padded to eight characters to compare equal with ac_accno as clear_out reads it,
        // untrimmed.
        in_template.insert(text::pad_right(text::left(code, 8), 8));
    }
    const int with_postings = clear_out(in_template);
    accounts(list);
    // A single account with postings is enough to keep all existing codes; the template's codes
    // are then written among them.
    if (with_postings == 0) {
        cd_.set_order(ac_cd::by_type_code);
        for (const char* type : code_types) {
            // The record numbers are gathered first and the codes deleted afterwards, so the scan
            // does not walk an index that its own deletions change.
            std::vector<int64_t> found;
            cd_.scan(type, [&](db::Cursor& r) {
                found.push_back(r.recno());
                return true;
            });
            for (int64_t n : found) held(frame::delete_code(c_, frame::code_record(n), code_held));
        }
    }
    codes();
    defaults();
    return with_postings;
}

// Accounts with postings stay; so do the accounts the template holds, under their
// internal numbers. Every other account goes.
int Import::clear_out(const std::set<std::string>& in_template) {
    int with_postings = 0;
    std::vector<int64_t> gone;
    th_.set_order(nl_th::by_account_period);
    ac_.set_order(nl_ac::by_number);
    // The empty prefix takes in every account. The postings are looked up by internal number, the
    // leading part of the key in this order. An account with postings is counted whether or not
    // the template names it, so the result can be above zero although the template holds all the
    // accounts.
    ac_.scan("", [&](db::Cursor& a) {
        if (th_.seek(a.text(nl_ac::ac_ncode))) ++with_postings;
        else if (!in_template.count(a.text(nl_ac::ac_accno))) gone.push_back(a.recno());
        return true;
    });
    for (int64_t n : gone) {
        ac_.go(n);
        lock(ac_);
        ac_.delete_record();
        ac_.unlock_record();
    }
    return with_postings;
}

void Import::accounts(const std::vector<pugi::xml_node>& list) {
    // The counter of internal numbers is held for the whole pass.
    st_.go(data::counter::nl_account);
    // The lock lasts until the new counter value is stored after the loop, so two runs cannot hand
    // out the same numbers.
    lock(st_);
    int64_t next = st_.number(data::ac_st::st_num).trunc().to_int64();
    std::vector<std::pair<pugi::xml_node, std::string>> written;
    for (const pugi::xml_node& a : list) {
        const std::string code = text::pad_right(text::left(text::trim(value_of(a, "code")), 8), 8);
        // Set again on each turn, because adding an account switches the cursor to the order by
        // internal number. A code that appears twice in the template, or two codes alike in their
        // first eight characters, find the same record here, and the later entry overwrites the
        // earlier one's fields.
        ac_.set_order(nl_ac::by_number);
        if (ac_.seek_exact(code)) {
            lock(ac_);
        } else {
            // The counter may lag behind the numbers in use, so taken ones are passed over. With
            // the counter at 42 and accounts 42 and 43 present, the new account gets 44,
            // right-aligned in eight characters, and the counter goes on at 45.
            ac_.set_order(nl_ac::by_code);
            while (ac_.seek_exact(text::pad_left(std::to_string(next), 8))) ++next;
            ac_.append({{nl_ac::ac_ncode, Value(text::pad_left(std::to_string(next), 8))}, {nl_ac::ac_accno, Value(code)}});
            ++next;
        }
        // New and existing accounts take the same fields from here on. An absent tag is written as
        // 0 or blank, also over what an existing account held.
        ac_.replace({{nl_ac::ac_type, Value(number_of(value_of(a, "type")))},
                     {nl_ac::ac_direct, Value(number_of(value_of(a, "adp")))}});
        put(ac_, nl_ac::ac_bcode, value_of(a, "budget_group"));
        put(ac_, nl_ac::ac_rcode, value_of(a, "report_group"));
        put(ac_, nl_ac::ac_ccode, value_of(a, "cash_flow_group"));
        put(ac_, nl_ac::ac_desc, value_of(a, "description"));
        put(ac_, nl_ac::ac_cash, value_of(a, "cash_book"));
        put(ac_, nl_ac::ac_curr, value_of(a, "currency"));
        // The notes go in whole, without the cut to a field width that put makes.
        ac_.replace(nl_ac::ac_notes, Value(std::string(value_of(a, "notes"))));
        ac_.unlock_record();
    }
    frame::set_next_code(st_, data::counter::nl_account, next);
    st_.unlock_record();
}

void Import::codes() {
    struct Segment {
        const char* segment;
        const char* child;
        const char* type;  // nullptr: the child's own "type"
    };
    static const Segment segments[] = {
        {"budget_groups", "budget", "B"},           {"report_groups", "report", "N"},
        {"cash_flow_groups", "cash_flow", "F"},     {"sales_analysis_codes", "sales_analysis", "S"},
        {"purchase_analysis_codes", "purchase_analysis", "R"}, {"payment_type_codes", "payment_type", nullptr},
        {"asset_type_codes", "asset_type", "A"},
    };
    for (const Segment& s : segments)
        for (const pugi::xml_node& n : children_of(segment(s.segment), s.child)) {
            // The code is normalised just as an account number is: trimmed, cut to eight
            // characters and padded. Entries without a code are skipped.
            const std::string code = text::pad_right(text::left(text::trim(value_of(n, "code")), 8), 8);
            if (text::trim(code).empty()) continue;
            // A payment type names its own type, of which the first letter counts: "P" and "Y" are
            // taken, and anything else, a missing one included, is skipped below. That check also
            // keeps type[0] in the switch from meeting an empty string.
            const std::string type = s.type ? s.type : text::left(text::trim(value_of(n, "type")), 1);
            if (type != "P" && type != "Y" && !s.type) continue;
            std::vector<db::Assignment> values;
            auto text_field = [&](std::string_view field, const std::string& v) { values.push_back({field, cut(field, v)}); };
            // An account the chart does not have is stored as eight blanks; the code itself is
            // still written.
            auto account = [&](std::string_view field, const char* tag) {
                values.push_back({field, Value(ncode_of(value_of(n, tag)))});
            };
            auto num = [&](std::string_view field, const char* tag) { values.push_back({field, Value(number_of(value_of(n, tag)))}); };
            auto position = [&] {
                // Right-aligned so that positions sort as numbers when compared as text: " 2"
                // comes before "10", where "2" would come after it.
                values.push_back({ac_cd::cd_ncode1, Value(text::pad_left(text::left(text::trim(value_of(n, "position")), 8), 8))});
            };
            text_field(ac_cd::cd_desc, value_of(n, "description"));
            // The same columns carry different things by type. For N and F cd_ncode1 holds the
            // position, for the other types that set it an internal account number; for S and R
            // cd_ncode2 holds the cn_code text.
            switch (type[0]) {
                case 'B': num(ac_cd::cd_rate, "type"); break;
                case 'N':
                case 'F':
                    num(ac_cd::cd_rate, "type");
                    position();
                    break;
                case 'S':
                    account(ac_cd::cd_ncode1, "account_sales");
                    text_field(ac_cd::cd_ncode2, value_of(n, "cn_code"));
                    account(ac_cd::cd_ncode3, "account_stock");
                    account(ac_cd::cd_ncode4, "account_cogs");
                    break;
                case 'R':
                    account(ac_cd::cd_ncode1, "account_purchase");
                    text_field(ac_cd::cd_ncode2, value_of(n, "cn_code"));
                    num(ac_cd::cd_rate, "type");
                    break;
                case 'P':
                    account(ac_cd::cd_ncode2, "account_comm_control");
                    account(ac_cd::cd_ncode3, "account_comm_liability");
                    num(ac_cd::cd_rate, "commission_rate");
                    num(ac_cd::cd_amount, "commission_amount");
                    num(ac_cd::cd_rate1, "commission_fee");
                    // A P code takes its commission fields and then the payment account and
                    // bank_cash that a Y code has alone.
                    [[fallthrough]];
                case 'Y':
                    account(ac_cd::cd_ncode1, "account_payment");
                    num(ac_cd::cd_value, "bank_cash");
                    break;
                case 'A':
                    account(ac_cd::cd_ncode1, "account_asset");
                    account(ac_cd::cd_ncode2, "account_deprn_exp");
                    account(ac_cd::cd_ncode3, "account_deprn_ast");
                    num(ac_cd::cd_rate, "depreciaton_rate");
                    num(ac_cd::cd_value, "depreciaton_type");
                    break;
            }
            held(frame::put_code(c_, type, code, std::move(values), code_held));
        }
}

void Import::defaults() {
    // The slot is the number of the record in ac_st. With account set, the template's value is a
    // visible account number and is stored as the internal one; otherwise the text is stored as
    // given.
    struct Default {
        const char* group;
        const char* tag;
        int slot;
        bool account;
    };
    // The defaults in the order they are written; the till module's records come after
    // its slots, then the motor-trade and payroll slots.
    static const Default first[] = {
        {"sl", "adjustments", 1, true},          {"sl", "debit_notes", 2, true},
        {"sl", "write_off", 3, true},            {"sl", "debtors_control", 4, true},
        {"sl", "esd", 6, true},                  {"sl", "opening_bals", 14, true},
        {"sl", "internal_sales", 20, true},      {"pl", "adjustments", 51, true},
        {"pl", "debit_notes", 52, true},         {"pl", "write_off", 53, true},
        {"pl", "creditors_control", 54, true},   {"pl", "esd", 56, true},
        {"pl", "payment_method", 59, false},     {"pl", "opening_bals", 64, true},
        {"pl", "accruals", 67, true},            {"pl", "prepayments", 68, true},
        {"stock", "sales_analysis_code", 153, false}, {"stock", "purchase_analysis_code", 154, false},
        {"stock", "surcharge_analysis_code", 164, false}, {"nl", "sales_analysis", 101, true},
        {"nl", "purchase_analysis", 102, true},  {"nl", "sales_tax", 103, true},
        {"nl", "payment_sales", 104, true},      {"nl", "payment_purchase", 105, true},
        {"nl", "asset", 106, true},              {"nl", "asset_depn_exp", 107, true},
        {"nl", "asset_depn_ast", 108, true},     {"nl", "till_cash", 109, true},
        {"nl", "opening_bals", 110, true},       {"nl", "curr_reval", 112, true},
        {"nl", "paypal_sales", 113, true},       {"nl", "paypal_sales_tax", 114, true},
        {"nl", "paypal_bank", 115, true},        {"nl", "paypal_fees", 116, true},
        {"nl", "paypal_postage", 117, true},     {"nl", "paypal_insurance", 118, true},
        {"nl", "transfer_to_retained_profit", 137, true}, {"nl", "retained_profit", 138, true},
        {"nl", "dividends_liability", 139, true}, {"nl", "corporation_tax_liability", 140, true},
        {"tf", "payment_code", 253, false},      {"tf", "bank", 255, true},
        {"tf", "sales", 257, true},              {"tf", "variance", 258, true},
    };
    static const Default last[] = {
        {"gw", "none_stock_sales_analysis_code", 306, false}, {"gw", "parts_sales_analysis_code", 309, false},
        {"gw", "service_sales_analysis_code", 310, false},    {"payroll", "hmrc_paye_liability", 405, true},
    };
    const pugi::xml_node defaults = segment("defaults");
    auto write = [&](const Default& d) {
        const std::string v = text::trim(value_of(defaults.child(d.group), d.tag));
        // An absent default, or below an account the chart does not have, leaves the setting as it
        // was instead of blanking it. A slot without a record is passed over as well.
        if (v.empty()) return;
        const std::string stored = d.account ? ncode_of(v) : v;
        if (text::trim(stored).empty()) return;
        if (!st_.go(d.slot)) return;
        lock(st_);
        put(st_, data::ac_st::st_str, stored);
        st_.unlock_record();
    };
    for (const Default& d : first) write(d);
    // The till records the till module keeps: "TILL" records, then "TO" records.
    const pugi::xml_node tf = defaults.child("tf");
    struct Till {
        const char* prefix;
        std::string_view field;
        const char* tag;
    };
    static const Till tills[] = {{"TILL", ac_cd::cd_ncode1, "till_bank"},
                                 {"TILL", ac_cd::cd_ncode4, "till_sales"},
                                 {"TILL", ac_cd::cd_ncode5, "till_cash"},
                                 {"TO", ac_cd::cd_ncode1, "till_open"}};
    for (const Till& t : tills) {
        const std::string ncode = ncode_of(value_of(tf, t.tag));
        if (text::trim(ncode).empty()) continue;
        cd_.set_order(ac_cd::by_type_code);
        std::vector<int64_t> found;
        // The key is the type X followed by the start of the code, so the scan finds every X code
        // that begins with "TILL" or "TO". Existing records alone are updated and none is added;
        // each entry of the table sets one field in all the records it finds.
        cd_.scan(std::string("X") + t.prefix, [&](db::Cursor& r) {
            found.push_back(r.recno());
            return true;
        });
        for (int64_t n : found) held(frame::set_code_fields(c_, frame::code_record(n), {{t.field, Value(ncode)}}, code_held));
    }
    for (const Default& d : last) write(d);
}

}  // namespace

std::string replace_chart_placeholders(const frame::Session& s, const std::string& chart) {
    return replace_chart_placeholders(s.company(), chart);
}

std::string replace_chart_placeholders(const frame::CompanyContext& co, const std::string& chart) {
    // Of all the values, just the two bank account names depend on the country.
    const bool gbr = text::trim(co.app_iso3166_3) == "GBR";
    const std::map<std::string, std::string> values = {
        {"app_bank_checking", gbr ? "Bank - Current A/c." : "Bank - Checking A/c."},
        {"app_bank_savings", gbr ? "Bank - Deposit A/c." : "Bank - Savings A/c."},
        {"app_company", text::trim(co.app_company)},
        {"app_sl", co.app_sl},
        {"app_pl", co.app_pl},
        {"app_nl", co.app_nl},
        {"app_sc", co.app_sc},
        {"app_sl_code", text::trim(nl_sales_source(co))},
        {"app_pl_code", text::trim(nl_purchase_source(co))},
        {"app_tax", co.app_tax},
        {"app_tax_short", co.app_tax_short},
        {"app_cheque", "Cheque"},
        {"app_currency", co.app_currency},
    };
    std::string out;
    size_t at = 0;
    for (;;) {
        // In "a #app_sl# b" the opening mark is at 2 and the closing one at 9, so the name is
        // "app_sl" and the search resumes at 10. A "#" that does not start "#app_" is copied as it
        // is, and so is the rest of the text from an opening mark that is never closed. Inserted
        // values are not searched again.
        const size_t open = chart.find("#app_", at);
        const size_t close = open == std::string::npos ? open : chart.find('#', open + 1);
        if (close == std::string::npos) {
            out += chart.substr(at);
            return out;
        }
        out += chart.substr(at, open - at);
        const std::string name = chart.substr(open + 1, close - open - 1);
        auto v = values.find(name);
        // The fallback drops the four characters of "app_": "#app_other#" becomes "other".
        out += v != values.end() ? v->second : name.substr(4);
        at = close + 1;
    }
}

ChartImportResult apply_chart_template(const frame::Book& c, const std::string& chart) {
    ChartImportResult r;
    const std::string text = text::trim(chart);
    if (text.empty()) {
        r.outcome = ChartImport::empty;
        return r;
    }
    pugi::xml_document doc;
    // Placeholders are replaced in the raw text before it is parsed, so the inserted values become
    // part of the XML. Parsing comes before the transaction and before any table is opened: an
    // unreadable template ends here with nothing touched.
    const std::string xml = replace_chart_placeholders(c.company(), text);
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        r.outcome = ChartImport::invalid;
        r.problem = parsed.description();
        return r;
    }
    frame::KeepSelection keep(c.data);
    db::Database& dbase = c.data.database_of("nl_ac");
    try {
        // The transaction is declared before the run, so on an exception the run's borrowed tables
        // are released first and the transaction ends after them, uncommitted.
        db::Transaction tx(dbase);
        Import run(c, doc);
        r.accounts_with_postings = run.run();
        tx.commit();
    } catch (const Locked& e) {
        r.outcome = ChartImport::locked;
        r.problem = e.what();
    } catch (const db::DbError& e) {
        r.outcome = ChartImport::invalid;
        r.problem = e.what();
    }
    return r;
}

void nl_apply_chart_of_accounts(const Book& c) {
    using frame::Tone;
    db::Cursor& ca = c.data.get("sys_ca");
    const std::string chart = text_of(ca.get("ca_chart"));
    // The busy window belongs to the lambda and ends when it returns, before any message is shown.
    const ChartImportResult r = [&] {
        frame::BusyRun busy(c.host);
        return apply_chart_template(c, chart);
    }();
    switch (r.outcome) {
        case ChartImport::empty:
            c.host.tell("There is no definition for this Chart of Accounts?  ", "Nothing to process", Tone::stop);
            return;
        case ChartImport::invalid:
            c.host.tell("This Chart of Accounts could not be read, nothing has been changed.  (" + r.problem + ")  ",
                        "Nothing to process", Tone::stop);
            return;
        case ChartImport::locked:
            c.host.tell("A record the Chart of Accounts must change is locked by another user or form, nothing has "
                        "been changed.  Please try again later.  ",
                        "Record locked", Tone::stop);
            return;
        case ChartImport::applied:
            break;
    }
    // Reached only after the template was applied: the message reports what was kept and asks
    // nothing.
    if (r.accounts_with_postings > 0)
        c.host.tell(std::to_string(r.accounts_with_postings) +
                        " accounts have transactions.  Those accounts and any existing sales and purchase analysis "
                        "codes, payment codes, report definitions, etc. will remain. The new Chart of Accounts will add "
                        "any new accounts and codes, and update existing ones. (if there were no transactions, it would "
                        "completely replace accounts and codes with new ones)",
                    "Existing data compromise", Tone::information);
}

}  // namespace acc::nominal
