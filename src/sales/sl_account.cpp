// The customer account record: read, check, save, archive, delete, change of code.
#include "sales/sl_account.h"

#include <cctype>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "frame/procs/typed_text.h"
#include "platform/db/database.h"
#include "platform/db/fit.h"
#include "platform/sys/text.h"
#include "platform/sys/text_control.h"
#include "sales/sl_codes.h"

namespace acc::sales {

namespace {

namespace sl_ac = data::sl_ac;
namespace sl_th = data::sl_th;
namespace ac_cd = data::ac_cd;
using company::Area;

// The position in the array is the index in `Customer::addr`: reading, saving and the captions
// share it, so a change of order moves address lines between fields.
constexpr std::string_view addr_fields[] = {sl_ac::ac_addr1, sl_ac::ac_addr2, sl_ac::ac_addr3, sl_ac::ac_addr4, sl_ac::ac_addr5};
// Runs in step with `Customer::bus` in the same way. These hold general codes of type "I", not
// free text, and so are stored in capitals whatever the names setting says.
constexpr std::string_view bus_fields[] = {sl_ac::ac_bus1, sl_ac::ac_bus2, sl_ac::ac_bus3, sl_ac::ac_bus4, sl_ac::ac_bus5};

// The fields the customer window's user types, by their captions.
const std::vector<frame::Caption> captions = {
    {sl_ac::ac_accno, "account code"},
    {sl_ac::ac_name, "name"},
    {sl_ac::ac_pcode, "post code"},
    {sl_ac::ac_tel1, "telephone number"},
    {sl_ac::ac_tel2, "second telephone number"},
    {sl_ac::ac_fax1, "fax number"},
    {sl_ac::ac_fax2, "second fax number"},
    {sl_ac::ac_email, "e-mail address"},
    {sl_ac::ac_web, "web address"},
    {sl_ac::ac_credit, "credit limit"},
    {sl_ac::ac_cauth, "credit authorisation"},
    {sl_ac::ac_discp, "discount percentage"},
    {sl_ac::ac_eper, "early settlement discount rate"},
    {sl_ac::ac_taxref, "tax registration number"},
    {sl_ac::ac_comref, "company registration number"},
    {sl_ac::ac_notes, "notes", true},
    {addr_fields[0], "first address line"},
    {addr_fields[1], "second address line"},
    {addr_fields[2], "third address line"},
    {addr_fields[3], "fourth address line"},
    {addr_fields[4], "fifth address line"}};

// The internal code at key width, right-aligned: "42" becomes six blanks and "42". A blank code
// becomes eight blanks, so callers test for blank before they seek.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }
// The visible code at key width, left-aligned and in capitals: " ab12" becomes "AB12" and four
// blanks. It is padded on the other side from `code8`, so the two forms can not stand in for each
// other in a key.
std::string accno8(std::string_view accno) { return text::pad_right(text::upper(text::trim(accno)), 8); }

// Takes the customer from the record the cursor stands on; the caller has found it first. Text is
// trimmed except the internal code, the tax code and the notes, which keep their blanks as stored.
Customer read(const db::Cursor& ac) {
    Customer r;
    r.acode = ac.text(sl_ac::ac_acode);
    r.accno = ac.trimmed(sl_ac::ac_accno);
    r.name = ac.trimmed(sl_ac::ac_name);
    for (int i = 0; i < 5; ++i) r.addr[i] = ac.trimmed(addr_fields[i]);
    r.pcode = ac.trimmed(sl_ac::ac_pcode), r.country = ac.trimmed(sl_ac::ac_country);
    r.tel1 = ac.trimmed(sl_ac::ac_tel1), r.tel2 = ac.trimmed(sl_ac::ac_tel2);
    r.fax1 = ac.trimmed(sl_ac::ac_fax1), r.fax2 = ac.trimmed(sl_ac::ac_fax2);
    r.email = ac.trimmed(sl_ac::ac_email), r.web = ac.trimmed(sl_ac::ac_web);
    r.status = static_cast<int>(ac.integer(sl_ac::ac_status));
    r.archived = ac.trimmed(sl_ac::ac_archive) == "A";
    r.termst = static_cast<int>(ac.integer(sl_ac::ac_termst));
    r.terms = static_cast<int>(ac.integer(sl_ac::ac_terms));
    r.credit = ac.number(sl_ac::ac_credit);
    r.cauth = ac.trimmed(sl_ac::ac_cauth);
    r.ldate = ac.date(sl_ac::ac_ldate);
    r.curr = ac.trimmed(sl_ac::ac_curr), r.dept = ac.trimmed(sl_ac::ac_dept), r.srep = ac.trimmed(sl_ac::ac_srep);
    r.disc = ac.trimmed(sl_ac::ac_disc);
    r.discp = ac.number(sl_ac::ac_discp), r.eper = ac.number(sl_ac::ac_eper);
    r.edays = static_cast<int>(ac.integer(sl_ac::ac_edays));
    r.taxxmpt = ac.text(sl_ac::ac_taxxmpt), r.taxref = ac.trimmed(sl_ac::ac_taxref), r.comref = ac.trimmed(sl_ac::ac_comref);
    // A stored tax code keeps its leading blank (" 1"), but a field of blanks alone becomes empty,
    // so that no code has one form.
    if (text::trim(r.taxxmpt).empty()) r.taxxmpt.clear();
    r.cis = ac.trimmed(sl_ac::ac_cis) == "Y";
    r.po_req = ac.trimmed(sl_ac::ac_po_req) == "Y";
    r.stmnt = ac.trimmed(sl_ac::ac_stmnt) == "Y";
    for (int i = 0; i < 5; ++i) r.bus[i] = ac.trimmed(bus_fields[i]);
    r.layouts = ac.trimmed(sl_ac::ac_layouts);
    r.link = ac.trimmed(sl_ac::ac_link);
    r.notes = ac.text(sl_ac::ac_notes);
    return r;
}

// A table the checks and the save only read by key and write by record number: a work
// area the caller has open is used as it stands (these reads and writes leave its order
// and record where they were); otherwise it is opened for the call.
db::Cursor& keyed_table(const Book& c, frame::Borrowed& tables, std::string_view code) {
    if (db::Cursor* t = c.data.find(code)) return *t;
    // The cursor returned belongs to `tables`, so the caller keeps `tables` for as long as it uses
    // the reference.
    return tables.open(code);
}

// The live record whose whole key in `order` is `key` (given at the key's full width):
// its record number, 0 when there is none, and the fields named in `values`. Read from
// the index and those fields alone; the table's order and record stay as they were.
int64_t record_by_key(db::Cursor& t, const db::IndexOrder& order, const std::string& key,
                      const std::vector<std::string_view>& fields = {}, std::vector<Value>* values = nullptr) {
    // Puts the caller's order and direction back on each way out, an exception included. `keep`
    // notes both before the order is changed below.
    struct KeepOrder {
        db::Cursor& t;
        int order;
        bool descending;
        ~KeepOrder() { t.set_order(order, descending); }
    } keep{t, t.order(), t.descending()};
    t.set_order(order);
    int64_t found = 0;
    // The same key at both ends limits the scan to that key, and returning false ends it at the
    // first record. When nothing matches, `values` is left as it was, so callers test the record
    // number before they index it.
    t.scan_range_fields(key, key, fields, [&](int64_t recno, const std::vector<Value>& v) {
        found = recno;
        if (values) *values = v;
        return false;
    });
    return found;
}

// Whether a general code of that type exists.
bool code_exists(db::Cursor& cd, const char* type, std::string_view code) {
    // The key is the type letter and then the code, left-aligned in eight: "U" and "GBR" give
    // "UGBR" and five blanks. The code is matched as given, so callers put it in capitals first.
    return record_by_key(cd, ac_cd::by_type_code, type + text::pad_right(code, 8)) != 0;
}

// A tax code as stored: a right-aligned two-digit number, blank for none.
std::string tax_code_of(std::string_view typed) {
    // "1" becomes " 1" and "20" stays as it is. Blank gives an empty text rather than two blanks,
    // which lets the check skip the lookup.
    const std::string t = text::trim(typed);
    return t.empty() ? std::string() : text::pad_left(t, 2);
}

// Why a visible code (trimmed, in capitals) can not be a customer's; none when it can. Its
// length counts characters.
std::optional<std::string> code_refusal(const std::string& accno) {
    // Control characters are looked for before the length, because the length message quotes the
    // code.
    if (accno.empty()) return std::string(account_text::blank_code);
    if (text::has_control(accno)) return std::string(account_text::code_control);
    if (text::length(accno) > 8) return "The account code " + accno + " is longer than 8 characters.";
    return std::nullopt;
}

// Whether the customer has current items with something outstanding.
bool has_open_items(db::Cursor& th, std::string_view acode) {
    // This moves the order and the record of `th`, unlike the lookups by `record_by_key`.
    th.set_order(sl_th::by_account_history);
    bool open = false;
    th.scan(code8(acode) + "C", [&](db::Cursor& r) {
        // Each record overwrites `open`, but the scan stops at the first amount that is not zero,
        // so the last value is the answer. With no current items it stays false.
        open = r.number(sl_th::th_ostdg) != Decimal(0);
        return !open;
    });
    return open;
}

// The customer's own record, as the check of its visible code found it.
struct OwnRecord {
    // Still 0 after a check without fault when no customer holds the visible code; the save then
    // looks for the record by its internal code.
    int64_t recno = 0;
    // The limit as stored before the save, compared with the new one to decide whether the limit's
    // date changes.
    Decimal credit;
};

// The first fault of the record, with the tables open in `tables`; `own` (when given)
// receives the customer's record when its visible code finds it.
std::optional<std::string> check(const Book& c, frame::Borrowed& tables, const Customer& cu, bool is_new,
                                 OwnRecord* own = nullptr) {
    // The checks run in a fixed order and the first fault ends them, so a later check can count on
    // the earlier ones. Both the check offered to callers and the save come through here.
    db::Cursor& ac = keyed_table(c, tables, "sl_ac");
    db::Cursor& cd = keyed_table(c, tables, "ac_cd");
    const std::string accno = text::upper(text::trim(cu.accno));
    if (std::optional<std::string> fault = code_refusal(accno)) return fault;
    if (is_new) {
        // The format is asked of new customers only; an existing customer whose code does not
        // follow it can still be saved.
        const std::string format = text::trim(frame::read_setting(tables.open("ac_st"), data::ac_st::sl_account_code_format));
        if (!sl_code_follows_format(accno, format))
            return "The account code " + accno + " does not follow the format of customer codes (" + format + ").";
    }
    std::vector<Value> holder;
    // Finding a holder of the visible code is no fault in itself: an existing customer saved with
    // its code unchanged finds its own record.
    if (const int64_t rec = record_by_key(ac, sl_ac::by_number, accno8(accno), {sl_ac::ac_acode, sl_ac::ac_credit}, &holder)) {
        // For a new customer any holder is a clash. For an old one the internal codes decide:
        // customer 42 may keep "ABC", but is refused "ABD" when customer 57 holds it.
        if (is_new || text::rtrim(holder[0].text()) != text::rtrim(code8(cu.acode)))
            return std::string(account_text::code_used);
        if (own) *own = {rec, holder[1].number()};
    }
    if (text::trim(cu.name).empty()) return std::string(account_text::no_name);
    // Blank is allowed here and for the other general codes. The lookup uses capitals, the form in
    // which the save stores the code.
    if (!text::trim(cu.country).empty() && !code_exists(cd, "U", text::upper(text::trim(cu.country))))
        return "Country " + text::trim(cu.country) + " not found?";
    if (!text::trim(cu.curr).empty() && !code_exists(cd, "C", text::upper(text::trim(cu.curr))))
        return "Currency " + text::trim(cu.curr) + " not found?";
    if (!text::trim(cu.dept).empty() && !code_exists(cd, "D", text::upper(text::trim(cu.dept))))
        return "Department " + text::trim(cu.dept) + " not found?";
    // Looked up in its stored form, so a typed "1" is sought as " 1".
    if (const std::string tax = tax_code_of(cu.taxxmpt); !tax.empty() && !code_exists(cd, "T", tax))
        return "Tax code " + text::trim(cu.taxxmpt) + " not found?";
    for (int i = 0; i < 5; ++i)
        if (!text::trim(cu.bus[i]).empty() && !code_exists(cd, "I", text::upper(text::trim(cu.bus[i]))))
            return "Business type " + text::trim(cu.bus[i]) + " not found?";
    if (!sl_account_discount_ok(text::upper(text::trim(cu.disc))))
        return "Price band " + text::trim(cu.disc) + " is not valid: blank, D1 to D5 or M1 to M5.";
    // Both ends are allowed: 99.99 passes and 100 does not, while the discount percentage below
    // may reach 100.
    if (cu.eper < Decimal(0) || cu.eper > Decimal::parse("99.99"))
        return std::string("The early settlement percentage must be between 0 and 99.99.");
    if (cu.termst < 1 || cu.termst > 4) return std::string("The terms type must be 1 to 4.");
    if (cu.terms < 0 || cu.terms > 999) return std::string("The terms must be 0 to 999 days or months.");
    if (cu.edays < 0 || cu.edays > 999) return std::string("The early settlement days must be 0 to 999.");
    if (cu.discp < Decimal(0) || cu.discp > Decimal(100)) return std::string("The discount must be 0 to 100 percent.");
    if (cu.status < 1 || cu.status > 5) return std::string("The status must be 1 to 5.");
    // 115 is 23 slots of five characters.
    if (text::trim(cu.layouts).size() > 115) return std::string("The document layouts are longer than 23 slots.");
    if (!text::trim(cu.link).empty()) {
        // The link holds the supplier's internal code, not the visible one, hence the
        // right-aligned key.
        if (!record_by_key(keyed_table(c, tables, "pl_ac"), data::pl_ac::by_code, code8(cu.link)))
            return "Linked supplier " + text::trim(cu.link) + " not found?";
    }
    // Status 5 is the internal account. A new customer has no internal code yet to look up a
    // balance or items by, so the test is for existing ones.
    if (cu.status == 5 && !is_new) {
        std::vector<Value> figures;
        // `figures` is filled only when the record is found, so the lookup has to come before the
        // read of `figures[0]`.
        const bool balance = record_by_key(ac, sl_ac::by_code, code8(cu.acode), {sl_ac::ac_balance}, &figures) &&
                             figures[0].number() != Decimal(0);
        // A balance of 0 is not enough: an open invoice of 100 and an open credit of -100 add up
        // to 0, so the items are looked at too.
        if (balance || has_open_items(tables.open("sl_th"), cu.acode))
            return std::string("Only an account with no outstanding items and a balance of 0 can be made internal.");
    }
    return std::nullopt;
}

// How many special prices name the visible code.
int64_t special_prices(frame::Borrowed& tables, std::string_view accno) {
    // Reads the whole table in storage order and to its end, since the caller's message gives the
    // number. Both codes pass through `accno8`, so capitals and outer blanks make no difference.
    db::Cursor& sp = tables.open("sc_sp");
    const std::string key = accno8(accno);
    int64_t n = 0;
    sp.scan_storage({data::sc_sp::sp_accno}, [&](int64_t, const std::vector<Value>& f) {
        if (accno8(text_of(f[0])) == key) ++n;
        return true;
    });
    return n;
}

// Expects `ac` on the customer's record and leaves it there, so that a deletion can go on from it.
// The balance comes first because it needs no other table.
bool in_use(frame::Borrowed& tables, db::Cursor& ac) {
    if (ac.number(sl_ac::ac_balance) != Decimal(0)) return true;
    db::Cursor& th = tables.open("sl_th");
    th.set_order(sl_th::by_account_date);
    bool live = false;
    th.scan(ac.text(sl_ac::ac_acode), [&](db::Cursor& r) {
        // A transaction marked "D" does not keep the customer; the first one with another mark
        // settles the answer and ends the scan.
        live = r.trimmed(sl_th::th_hist) != "D";
        return !live;
    });
    // Batch lines name the customer by the visible code, while the transactions above are keyed by
    // the internal one.
    return live || unposted_batch_line(tables, "S", ac.text(sl_ac::ac_accno));
}

}  // namespace

// The internal code stays empty, which is how the save knows a new customer.
Customer sl_new_customer(const Book& c) {
    Customer cu;
    cu.curr = c.company().app_currency;
    cu.country = c.company().app_iso3166_3;
    return cu;
}

// None for a blank code as well as for one not on file; the blank is turned away before it becomes
// a key of eight blanks.
std::optional<Customer> sl_read_customer(const Book& c, std::string_view acode) {
    if (text::trim(acode).empty()) return std::nullopt;
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(sl_ac::by_code);
    if (!ac->seek_exact(code8(acode))) return std::nullopt;
    return read(*ac);
}

// The balance figures are kept apart from `Customer`: the save assigns neither of them, so saving
// a customer can not overwrite a balance with an older one.
std::optional<CustomerFigures> sl_customer_figures(const Book& c, std::string_view acode) {
    if (text::trim(acode).empty()) return std::nullopt;
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(sl_ac::by_code);
    if (!ac->seek_exact(code8(acode))) return std::nullopt;
    return CustomerFigures{ac->number(sl_ac::ac_balance), ac->number(sl_ac::ac_balvat), ac->date(sl_ac::ac_cdate),
                           ac->date(sl_ac::ac_udate),     ac->trimmed(sl_ac::ac_cwho),   ac->trimmed(sl_ac::ac_uwho)};
}

// Compares place by place: "9" asks for a digit, "A" for a letter, and any other mark accepts any
// character. With "A99", "B12" and the shorter "B1" pass, while "1B2" and "B123" do not. An empty
// format accepts every code.
bool sl_code_follows_format(std::string_view code, std::string_view format) {
    // Turned into code points so that an index is a character's place, also where a letter takes
    // several bytes.
    const std::u32string f = text::to_u32(text::rtrim(format));
    const std::u32string t = text::to_u32(text::trim(code));
    if (f.empty()) return true;
    if (t.size() > f.size()) return false;
    // Letters of ASCII and the Latin-1 supplement, as text::upper knows them.
    const auto letter = [](char32_t ch) {
        // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the Latin-1
        // letters. `isalpha` is asked only below 0x80, as it is undefined for values beyond an
        // unsigned char.
        return (ch < 0x80 && std::isalpha(static_cast<int>(ch))) || (ch >= 0xC0 && ch <= 0xFF && ch != 0xD7 && ch != 0xF7);
    };
    for (size_t i = 0; i < t.size(); ++i) {
        if (f[i] == U'9' && !(t[i] >= U'0' && t[i] <= U'9')) return false;
        if (f[i] == U'A' && !letter(t[i])) return false;
    }
    return true;
}

// Made outside a transaction, so another user may take the code after it answers; the save does
// not rely on it and checks again.
std::optional<std::string> sl_check_customer(const Book& c, const Customer& cu, bool is_new) {
    frame::Borrowed tables(c);
    return check(c, tables, cu, is_new);
}

// Adds or rewrites a customer and returns its internal code, which for a new one the caller learns
// here. Each refusal returns before the commit.
Result<std::string> sl_save_customer(const Book& c, const Customer& in) {
    using R = Result<std::string>;
    if (!c.rights().may_add(Area::sales_ledger)) return R::refused(account_text::view_only);
    // A blank internal code alone decides between adding and rewriting.
    const bool is_new = text::trim(in.acode).empty();
    frame::Borrowed tables(c);
    // A new record is appended and landed on; an old one is written by its number alone.
    db::Cursor& ac = is_new ? tables.open("sl_ac") : keyed_table(c, tables, "sl_ac");
    db::Cursor& st = tables.open("ac_st");
    db::Transaction tx(ac.database());
    // Checked again under the transaction's write lock: one visible code, one customer.
    OwnRecord own;
    if (const std::optional<std::string> fault = check(c, tables, in, is_new, &own)) return R::refused(*fault);
    // Only the first letter of the setting counts, in either case: "y" and "Yes" both turn
    // capitals on.
    const bool upper = text::upper(text::left(frame::read_setting(st, data::ac_st::sl_names_upper_case), 1)) == "Y";
    const auto name_text = [&](const std::string& s) { return Value(upper ? text::upper(text::trim(s)) : text::trim(s)); };
    // Taken once, so the dates set by one save agree even around midnight.
    const Date today = c.now().date();
    // These assignments serve both the new and the old record. The codes are put in the same forms
    // in which the check looked them up; fields that depend on new or old are added further down.
    std::vector<db::Assignment> v = {
        {sl_ac::ac_accno, Value(accno8(in.accno))},
        {sl_ac::ac_name, name_text(in.name)},
        {sl_ac::ac_pcode, name_text(in.pcode)},
        {sl_ac::ac_country, Value(text::upper(text::trim(in.country)))},
        {sl_ac::ac_tel1, Value(text::trim(in.tel1))},
        {sl_ac::ac_tel2, Value(text::trim(in.tel2))},
        {sl_ac::ac_fax1, Value(text::trim(in.fax1))},
        {sl_ac::ac_fax2, Value(text::trim(in.fax2))},
        {sl_ac::ac_email, Value(text::trim(in.email))},
        {sl_ac::ac_web, Value(text::trim(in.web))},
        {sl_ac::ac_status, Value(Decimal(in.status))},
        {sl_ac::ac_archive, Value(in.archived ? "A" : "")},
        {sl_ac::ac_termst, Value(Decimal(in.termst))},
        {sl_ac::ac_terms, Value(Decimal(in.terms))},
        {sl_ac::ac_credit, Value(in.credit)},
        {sl_ac::ac_cauth, Value(text::trim(in.cauth))},
        {sl_ac::ac_curr, Value(text::upper(text::trim(in.curr)))},
        {sl_ac::ac_dept, Value(text::upper(text::trim(in.dept)))},
        {sl_ac::ac_srep, Value(text::trim(in.srep))},
        {sl_ac::ac_disc, Value(text::upper(text::trim(in.disc)))},
        {sl_ac::ac_discp, Value(in.discp)},
        {sl_ac::ac_eper, Value(in.eper)},
        {sl_ac::ac_edays, Value(Decimal(in.edays))},
        {sl_ac::ac_taxxmpt, Value(tax_code_of(in.taxxmpt))},
        {sl_ac::ac_taxref, Value(text::trim(in.taxref))},
        {sl_ac::ac_comref, Value(text::trim(in.comref))},
        {sl_ac::ac_cis, Value(in.cis ? "Y" : "N")},
        {sl_ac::ac_po_req, Value(in.po_req ? "Y" : "N")},
        {sl_ac::ac_stmnt, Value(in.stmnt ? "Y" : "N")},
        {sl_ac::ac_layouts, Value(text::rtrim(in.layouts))},
        {sl_ac::ac_link, Value(text::trim(in.link).empty() ? std::string() : code8(in.link))},
        {sl_ac::ac_notes, Value(in.notes)}};
    for (int i = 0; i < 5; ++i) {
        v.emplace_back(addr_fields[i], name_text(in.addr[i]));
        v.emplace_back(bus_fields[i], Value(text::upper(text::trim(in.bus[i]))));
    }
    // What the user typed is refused in the user's words when the record can not take it.
    if (const std::optional<std::string> refused = frame::typed_refusal(ac.def(), v, captions))
        return R::refused(*refused);
    // For a new customer this is eight blanks until a code is drawn below.
    std::string acode = code8(in.acode);
    if (is_new) {
        // Drawn after the last refusal of what was typed, so a refused customer uses up no code.
        acode = frame::get_new_code(c, frame::counter::sl_account, sl_ac::by_code, sl_ac::ac_acode);
        v.emplace_back(sl_ac::ac_acode, Value(acode));
        v.emplace_back(sl_ac::ac_cdate, Value(today));
        v.emplace_back(sl_ac::ac_cwho, Value(c.user));
        // A limit given from the start is dated; one of 0 leaves the date unset.
        if (in.credit != Decimal(0)) v.emplace_back(sl_ac::ac_ldate, Value(today));
        ac.append(v);
    } else {
        if (!own.recno) {
            // The visible code is new to the record (or the record has gone).
            std::vector<Value> credit;
            // When customer 42 changes from "ABC" to a free "ABD", the check finds no holder and
            // leaves `recno` 0, so the record and its old limit are read by the internal code.
            own.recno = record_by_key(ac, sl_ac::by_code, acode, {sl_ac::ac_credit}, &credit);
            if (!own.recno) return R::refused(account_text::not_found);
            own.credit = credit[0].number();
        }
        // A credit limit changed is dated.
        if (own.credit != in.credit) v.emplace_back(sl_ac::ac_ldate, Value(today));
        v.emplace_back(sl_ac::ac_udate, Value(today));
        v.emplace_back(sl_ac::ac_uwho, Value(c.user));
        // False here means the record could not be written under its number; it is reported as not
        // found and nothing is committed.
        if (!ac.replace_at(own.recno, v)) return R::refused(account_text::not_found);
    }
    tx.commit();
    return acode;
}

// Sets or clears the archive mark and stamps the change. Balance and open items play no part in
// it.
Result<bool> sl_archive_customer(const Book& c, std::string_view acode, bool archive) {
    if (!c.rights().may_add(Area::sales_ledger)) return Result<bool>::refused(account_text::view_only);
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(sl_ac::by_code);
    db::Transaction tx(ac->database());
    // Sought inside the transaction, so the record found is the one written.
    if (!ac->seek_exact(code8(acode))) return Result<bool>::refused(account_text::not_found);
    ac->replace({{sl_ac::ac_archive, Value(archive ? "A" : "")},
                 {sl_ac::ac_udate, Value(c.now().date())},
                 {sl_ac::ac_uwho, Value(c.user)}});
    tx.commit();
    return true;
}

// Whether a batch line not yet posted names the visible code. `ledger` is the batch's ledger
// letter, "S" for customers.
bool unposted_batch_line(frame::Borrowed& tables, std::string_view ledger, std::string_view accno) {
    db::Cursor& bt = tables.open("ac_bt");
    db::Cursor& bh = tables.open("ac_bh");
    const std::string key = accno8(accno);
    bool found = false;
    bt.scan_storage({data::ac_bt::bt_accno, data::ac_bt::bt_bcode}, [&](int64_t, const std::vector<Value>& f) {
        if (accno8(text_of(f[0])) != key) return true;
        // The ledger and posting date are read only when the batch is found. A line without its
        // batch counts for whichever ledger is asked, as the ledger is known from the batch alone.
        bh.set_order(data::ac_bh::by_code);
        // A line whose batch is gone or not yet posted is live.
        found = !bh.seek_exact(text_of(f[1])) ||
                (bh.trimmed(data::ac_bh::bh_ledger) == ledger && bh.date(data::ac_bh::bh_pdate).blank());
        return !found;
    });
    return found;
}

bool sl_customer_in_use(const Book& c, std::string_view acode) {
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("sl_ac");
    ac.set_order(sl_ac::by_code);
    // The seek has to succeed first, since `in_use` reads the record the cursor stands on. An
    // unknown customer is not in use.
    return ac.seek_exact(code8(acode)) && in_use(tables, ac);
}

Result<bool> sl_delete_customer(const Book& c, std::string_view acode) {
    if (!c.rights().may_delete(Area::sales_ledger)) return Result<bool>::refused(account_text::no_delete);
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& da = tables.open("sl_da");
    db::Cursor& ct = tables.open("sl_ct");
    db::Cursor& aa = tables.open("ac_ac");
    db::Cursor& to = tables.open("sl_to");
    db::Transaction tx(ac.database());
    ac.set_order(sl_ac::by_code);
    if (!ac.seek_exact(code8(acode))) return Result<bool>::refused(account_text::not_found);
    // Asked inside the transaction that deletes, and before the first deletion.
    if (in_use(tables, ac)) return Result<bool>::refused(account_text::live);
    // The stored code at full width begins the keys of the dependent tables, so a seek of it finds
    // the customer's next remaining row.
    const std::string code = ac.text(sl_ac::ac_acode);
    ct.set_order(data::sl_ct::by_account_address);
    // Each pass deletes the contact it found and seeks again from the start, so the loop ends when
    // none is left.
    while (ct.seek(code)) {
        // The rows tied to a contact go before the contact, because their key needs its
        // `ct_ccode`: "S", the customer's code, then the contact's.
        aa.set_order(data::ac_ac::by_contact);
        while (aa.seek_exact("S" + code + ct.text(data::sl_ct::ct_ccode))) aa.delete_record();
        ct.delete_record();
    }
    da.set_order(data::sl_da::by_account_name);
    while (da.seek(code)) da.delete_record();
    to.set_order(data::sl_to::by_account_year);
    while (to.seek(code)) to.delete_record();
    // Written while the cursor still stands on the undeleted record.
    ac.replace(sl_ac::ac_dwho, Value(c.user));
    ac.delete_record();
    tx.commit();
    return true;
}

Result<bool> sl_change_customer_code(const Book& c, std::string_view acode, std::string_view new_accno) {
    using R = Result<bool>;
    if (!c.rights().may_add(Area::sales_ledger)) return R::refused(account_text::view_only);
    const std::string to_code = text::upper(text::trim(new_accno));
    if (const std::optional<std::string> fault = code_refusal(to_code)) return R::refused(*fault);
    // The same assignments are tested against the field limits and later written, so what is
    // tested is what is stored.
    const std::vector<db::Assignment> change = {
        {sl_ac::ac_accno, Value(accno8(to_code))}, {sl_ac::ac_udate, Value(c.now().date())}, {sl_ac::ac_uwho, Value(c.user)}};
    if (const std::optional<std::string> refused = frame::typed_refusal("sl_ac", change, captions))
        return R::refused(*refused);
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("sl_ac");
    db::Transaction tx(ac.database());
    ac.set_order(sl_ac::by_number);
    // A code the customer itself already holds is refused here too.
    if (ac.seek_exact(accno8(to_code))) return R::refused(account_text::code_used);
    ac.set_order(sl_ac::by_code);
    if (!ac.seek_exact(code8(acode))) return R::refused(account_text::not_found);
    const std::string old_code = ac.trimmed(sl_ac::ac_accno);
    // Special prices hold the visible code, so a change would leave them naming a customer code
    // that no longer exists. The batch lines below are refused for the same reason.
    if (const int64_t n = special_prices(tables, old_code); n > 0)
        return R::refused("The account code " + old_code + " is held by " + std::to_string(n) +
                          (n == 1 ? " special price" : " special prices") + " of stock items and can not be changed.");
    if (unposted_batch_line(tables, "S", old_code))
        return R::refused("The account code " + old_code + " is held by unposted batch lines and can not be changed.");
    // Kept so that the write at the end lands on this customer, wherever the diary entry leaves
    // the cursor.
    const int64_t rec = ac.recno();
    frame::diary_event(c, "S", ac.text(sl_ac::ac_acode), "", account_text::code_changed,
                       "From " + old_code + " to " + to_code + ".");
    ac.go(rec);
    ac.replace(change);
    tx.commit();
    return true;
}

// False when the customer is blank or unknown, when its record can not be locked, or when the
// write fails; the link is then not committed.
bool sl_link_supplier(const Book& c, std::string_view customer_acode, std::string_view supplier_acode) {
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("sl_ac");
    ac.set_order(sl_ac::by_code);
    if (text::trim(customer_acode).empty() || !ac.seek_exact(code8(customer_acode))) return false;
    const int64_t rec = ac.recno();
    frame::HeldRecords held(c);
    // The lock comes before the transaction starts, so a record held elsewhere ends the call
    // without opening one.
    if (!held.lock("sl_ac", rec, frame::LockWait::once)) return false;
    db::Transaction tx(ac.database());
    if (!ac.replace_at(rec, {{sl_ac::ac_link, Value(code8(supplier_acode))}})) return false;
    tx.commit();
    return true;
}

}  // namespace acc::sales
