// The supplier account record: read, a new supplier's defaults, save.
#include "purchase/pl_account.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/procs/kept_reads.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "frame/procs/typed_text.h"
#include "frame/report/report_format.h"
#include "nominal/nl_settings_store.h"
#include "platform/db/database.h"
#include "platform/db/fit.h"
#include "platform/sys/text.h"
#include "platform/sys/text_control.h"
#include "purchase/internal/pl_bank.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_records.h"
#include "purchase/pl_rows.h"
#include "sales/sl_account.h"
#include "sales/sl_codes.h"

namespace acc::purchase {

namespace {

namespace ac_cd = data::ac_cd;
namespace ac_st = data::ac_st;
using company::Area;

constexpr std::string_view addr_fields[] = {pl_ac::ac_addr1, pl_ac::ac_addr2, pl_ac::ac_addr3, pl_ac::ac_addr4, pl_ac::ac_addr5};

// The three sealed bank details: field, the width the clear text is padded to.
struct BankField {
    std::string_view field;
    size_t padded;
    std::string Supplier::*member;
    const char* caption;
};
const BankField bank_fields[] = {{pl_ac::ac_iban, 64, &Supplier::iban, "IBAN"},
                                 {pl_ac::ac_bsort, 64, &Supplier::bsort, "Sort code"},
                                 {pl_ac::ac_baccnt, 32, &Supplier::baccnt, "Bank account number"}};

// The texts the supplier window's user types, by their captions; `field` empty for a
// sealed bank detail, whose length its seal checks.
struct TypedField {
    std::string_view field;
    std::string Supplier::*member;
    const char* caption;
    bool lines = false;
};
const TypedField typed_fields[] = {{pl_ac::ac_name, &Supplier::name, "name"},
                                   {pl_ac::ac_pcode, &Supplier::pcode, "post code"},
                                   {pl_ac::ac_tel1, &Supplier::tel1, "telephone number"},
                                   {pl_ac::ac_tel2, &Supplier::tel2, "second telephone number"},
                                   {pl_ac::ac_fax1, &Supplier::fax1, "fax number"},
                                   {pl_ac::ac_fax2, &Supplier::fax2, "second fax number"},
                                   {pl_ac::ac_email, &Supplier::email, "e-mail address"},
                                   {pl_ac::ac_web, &Supplier::web, "web address"},
                                   {pl_ac::ac_comref, &Supplier::comref, "company registration number"},
                                   {pl_ac::ac_taxref, &Supplier::taxref, "tax registration number"},
                                   {pl_ac::ac_payable, &Supplier::payable, "name cheques are payable to"},
                                   {"", &Supplier::iban, "IBAN"},
                                   {pl_ac::ac_bic, &Supplier::bic, "BIC"},
                                   {"", &Supplier::bsort, "sort code"},
                                   {"", &Supplier::baccnt, "bank account number"},
                                   {pl_ac::ac_accref, &Supplier::accref, "account reference"},
                                   {pl_ac::ac_payins, &Supplier::payins, "payment instructions", true},
                                   {pl_ac::ac_notes, &Supplier::notes, "notes", true}};
const char* const addr_captions[] = {"first address line", "second address line", "third address line",
                                     "fourth address line", "fifth address line"};

// The first typed text the record can not take, in the user's words.
std::optional<std::string> typed_refusal(const Supplier& s) {
    const db::TableDef& def = db::Layouts::instance().get("pl_ac");
    const auto limit = [&](std::string_view field) {
        const db::FieldDef& f = def.field(field);
        return f.type == db::FieldType::Text ? static_cast<size_t>(f.width) : size_t{0};
    };
    for (size_t i = 0; i < 5; ++i)
        if (auto r = frame::typed_text_refusal(addr_captions[i], text::trim(s.addr[i]), limit(addr_fields[i]))) return r;
    for (const TypedField& t : typed_fields)
        if (auto r = frame::typed_text_refusal(t.caption, text::trim(s.*t.member), t.field.empty() ? 0 : limit(t.field),
                                               t.lines))
            return r;
    return std::nullopt;
}

std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }
std::string accno8(std::string_view accno) { return text::pad_right(text::upper(text::trim(accno)), 8); }
std::string upper_trim(std::string_view s) { return text::upper(text::trim(s)); }

// A tax code as stored: a right-aligned two-digit number, blank for none.
std::string tax_code_of(std::string_view typed) {
    const std::string t = text::trim(typed);
    return t.empty() ? std::string() : text::pad_left(t, 2);
}

// The general codes looked up on a connection, each with its description and value (none
// when there is no such code), kept while nothing can have changed the code table: a
// write to it through the connection, a rollback or another connection's commit.
struct SeenCode {
    std::string desc;
    Decimal value;
};
using SeenCodes = std::unordered_map<std::string, std::optional<SeenCode>>;

// The code look-ups of one read or save of a supplier: each answered from what the
// connection has seen while the code table stood as it is, else read from the table
// (borrowed at the first such read).
class Codes {
public:
    Codes(const Book& c, frame::Borrowed& tables)
        : tables_(tables), seen_(frame::kept_reads<SeenCodes>(c.data.database_of("ac_cd"), "ac_cd", 4096)) {}

    // The general code of that type: its description, none when there is no such code.
    std::optional<std::string> desc(const char* type, std::string_view code, Decimal* value = nullptr) {
        std::string key = type + text::pad_right(code, 8);
        auto it = seen_.find(key);
        if (it == seen_.end()) {
            if (!cd_) {
                cd_ = &tables_.open("ac_cd");
                cd_->set_order(ac_cd::by_type_code);
            }
            std::optional<SeenCode> found;
            if (cd_->seek_exact(key)) found = SeenCode{cd_->trimmed(ac_cd::cd_desc), cd_->number(ac_cd::cd_value)};
            it = seen_.emplace(std::move(key), std::move(found)).first;
        }
        if (!it->second) return std::nullopt;
        if (value) *value = it->second->value;
        return it->second->desc;
    }

private:
    frame::Borrowed& tables_;
    SeenCodes& seen_;
    db::Cursor* cd_ = nullptr;
};


// The stored values of a supplier record's saved fields and its internal code, by field
// index (the other fields left empty): read under a save's lock, and kept after it for the
// connection's next save of that supplier while nothing can have changed the table (a
// write to it through the connection, a rollback, another connection's commit).
struct StoredSupplier {
    int64_t recno = 0;  // 0: nothing kept
    std::string acode;
    std::vector<Value> values;
    db::Database::ChangeStamp stamp;
};

// What a connection knows of the suppliers it read or saved: where each was found, by
// internal code (a save locks that record at once and makes sure under the lock that it
// still is the supplier's, instead of looking for it by its code first), the stored
// values of the one it saved last, and the table's field numbers by name.
struct SupplierPlaces {
    std::unordered_map<std::string, int64_t> recno;
    StoredSupplier last;
    const db::TableDef* def = nullptr;
    std::unordered_map<const char*, int> numbers;  // by the address of the name's text
    std::vector<int> at_position;  // of the fields of a save's values, by their position

    int64_t& of(const std::string& acode) {
        if (recno.size() > 256 && !recno.count(acode)) recno.clear();
        return recno[acode];
    }
    // The field's index in the table (-1: none), found by name once per text.
    int field(const db::TableDef& table, std::string_view name) {
        if (def != &table) numbers.clear(), at_position.clear(), def = &table;
        auto [it, fresh] = numbers.try_emplace(name.data(), -1);
        const int i = it->second;
        if (!fresh && i >= 0 && table.fields[static_cast<size_t>(i)].name == name) return i;
        if (numbers.size() > 256) numbers.clear(), it = numbers.try_emplace(name.data(), -1).first;
        return it->second = table.field_index(name);
    }
    // The same for the field of a save's values at `position`: mostly the one found there last.
    int field_at(const db::TableDef& table, size_t position, std::string_view name) {
        if (def == &table && position < at_position.size()) {
            const int i = at_position[position];
            if (i >= 0 && table.fields[static_cast<size_t>(i)].name == name) return i;
        }
        const int i = field(table, name);
        if (position >= at_position.size()) at_position.resize(position + 1, -1);
        return at_position[position] = i;
    }
};

// The fields a stored supplier's save compares and writes.
const std::vector<std::string_view>& saved_fields() {
    static const std::vector<std::string_view> fields = [] {
        std::vector<std::string_view> f = {
            pl_ac::ac_name,   pl_ac::ac_pcode,  pl_ac::ac_tel1,    pl_ac::ac_tel2,    pl_ac::ac_fax1,
            pl_ac::ac_fax2,   pl_ac::ac_email,  pl_ac::ac_web,     pl_ac::ac_country, pl_ac::ac_status,
            pl_ac::ac_comref, pl_ac::ac_taxref, pl_ac::ac_payable, pl_ac::ac_bic,     pl_ac::ac_termst,
            pl_ac::ac_terms,  pl_ac::ac_credit, pl_ac::ac_curr,    pl_ac::ac_pmcode,  pl_ac::ac_accref,
            pl_ac::ac_payins, pl_ac::ac_disc,   pl_ac::ac_taxxmpt, pl_ac::ac_panal,   pl_ac::ac_dept,
            pl_ac::ac_eper,   pl_ac::ac_edays,  pl_ac::ac_notes,   pl_ac::ac_link,    pl_ac::ac_archive,
            pl_ac::ac_udate,  pl_ac::ac_uwho};
        f.insert(f.end(), std::begin(addr_fields), std::end(addr_fields));
        for (const BankField& b : bank_fields) f.push_back(b.field);
        return f;
    }();
    return fields;
}

// True when `t` holds only blanks from `from` on (the width a stored text is padded to).
bool blank_from(std::string_view t, size_t from) {
    static const std::string blanks(256, ' ');
    for (size_t at = from; at < t.size(); at += blanks.size())
        if (std::memcmp(t.data() + at, blanks.data(), std::min(blanks.size(), t.size() - at)) != 0) return false;
    return true;
}

// True when `a` and `b` are the same text but for trailing blanks.
bool same_but_trailing_blanks(std::string_view a, std::string_view b) {
    if (a.size() > b.size()) std::swap(a, b);
    return std::memcmp(a.data(), b.data(), a.size()) == 0 && blank_from(b, a.size());
}

// A stored supplier's saved fields as a save reads them.
class Stored {
public:
    Stored(SupplierPlaces& p, const db::TableDef& def) : p_(p), def_(def) {}
    const Value& get(std::string_view field) const {
        return p_.last.values.at(static_cast<size_t>(p_.field(def_, field)));
    }
    std::string trimmed(std::string_view field) const {
        const std::string& t = get(field).text();
        return blank_from(t, 0) ? std::string() : text::rtrim(t);
    }
    int64_t integer(std::string_view field) const { return get(field).integer(); }
    Decimal number(std::string_view field) const { return get(field).number(); }

private:
    SupplierPlaces& p_;
    const db::TableDef& def_;
};

// Takes the values of `v` as the table would store them, leaving out those the stored
// record holds already (none: a new record); the message of the first value the table
// would refuse (too wide, not UTF-8, not of the field's type), none when all fit.
std::optional<std::string> fit_changes(SupplierPlaces& p, const db::TableDef& def, const std::vector<Value>* stored,
                                       std::vector<db::Assignment>& v) {
    size_t kept = 0;
    for (size_t n = 0; n < v.size(); ++n) {
        db::Assignment& a = v[n];
        const int i = p.field_at(def, n, a.first);
        if (i < 0) throw db::DbError(db::err_field_unknown, "Variable '" + std::string(a.first) + "' is not found in " + def.code);
        const db::FieldDef& f = def.fields[static_cast<size_t>(i)];
        const Value* was = stored ? &(*stored)[static_cast<size_t>(i)] : nullptr;
        // Text is stored padded to its width: the same text but for trailing blanks is the same.
        if (was && f.type == db::FieldType::Text && a.second.kind() == Value::Kind::Text &&
            was->kind() == Value::Kind::Text && same_but_trailing_blanks(a.second.text(), was->text()))
            continue;
        try {
            a.second = db::coerce(def, f, a.second);
        } catch (const db::DbError& e) {
            if (e.number() != db::err_value_too_wide && e.number() != db::err_type_mismatch) throw;
            return std::string(e.what());
        }
        if (was && a.second == *was) continue;
        if (&v[kept] != &a) v[kept] = std::move(a);
        ++kept;
    }
    v.resize(kept);
    return std::nullopt;
}

Supplier read_record(const Book& c, const db::Cursor& ac) {
    Supplier r;
    r.acode = ac.text(pl_ac::ac_acode);
    r.accno = ac.trimmed(pl_ac::ac_accno);
    r.name = ac.trimmed(pl_ac::ac_name);
    for (size_t i = 0; i < 5; ++i) r.addr[i] = ac.trimmed(addr_fields[i]);
    r.pcode = ac.trimmed(pl_ac::ac_pcode), r.country = ac.trimmed(pl_ac::ac_country);
    r.tel1 = ac.trimmed(pl_ac::ac_tel1), r.tel2 = ac.trimmed(pl_ac::ac_tel2);
    r.fax1 = ac.trimmed(pl_ac::ac_fax1), r.fax2 = ac.trimmed(pl_ac::ac_fax2);
    r.email = ac.trimmed(pl_ac::ac_email), r.web = ac.trimmed(pl_ac::ac_web);
    r.status = static_cast<int>(ac.integer(pl_ac::ac_status));
    r.archived = ac.trimmed(pl_ac::ac_archive) == "A";
    r.comref = ac.trimmed(pl_ac::ac_comref), r.taxref = ac.trimmed(pl_ac::ac_taxref), r.payable = ac.trimmed(pl_ac::ac_payable);
    for (const BankField& b : bank_fields) r.*b.member = nominal::open_setting(c, ac.trimmed(b.field));
    r.bic = ac.trimmed(pl_ac::ac_bic);
    r.termst = static_cast<int>(ac.integer(pl_ac::ac_termst));
    r.terms = static_cast<int>(ac.integer(pl_ac::ac_terms));
    r.credit = ac.number(pl_ac::ac_credit);
    r.curr = ac.trimmed(pl_ac::ac_curr), r.pmcode = ac.trimmed(pl_ac::ac_pmcode), r.accref = ac.trimmed(pl_ac::ac_accref);
    r.payins = ac.text(pl_ac::ac_payins), r.disc = ac.trimmed(pl_ac::ac_disc);
    r.taxxmpt = text::trim(ac.text(pl_ac::ac_taxxmpt)).empty() ? std::string() : ac.text(pl_ac::ac_taxxmpt);
    r.panal = ac.trimmed(pl_ac::ac_panal), r.dept = ac.trimmed(pl_ac::ac_dept), r.link = ac.trimmed(pl_ac::ac_link);
    r.eper = ac.number(pl_ac::ac_eper);
    r.edays = static_cast<int>(ac.integer(pl_ac::ac_edays));
    r.notes = ac.text(pl_ac::ac_notes);
    return r;
}

std::optional<SupplierRead> read_at(const Book& c, const db::IndexOrder& order, const std::string& key) {
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    // The record, its code descriptions, the customer link and the years in one read
    // transaction instead of one each.
    db::SharedRead reads(ac.database());
    ac.set_order(order);
    if (!ac.seek_exact(key)) return std::nullopt;
    ac.database().state<SupplierPlaces>().of(ac.text(pl_ac::ac_acode)) = ac.recno();
    SupplierRead r;
    r.supplier = read_record(c, ac);
    r.balance = ac.number(pl_ac::ac_balance), r.balvat = ac.number(pl_ac::ac_balvat);
    r.cdate = ac.date(pl_ac::ac_cdate), r.udate = ac.date(pl_ac::ac_udate), r.adate = ac.date(pl_ac::ac_adate);
    r.cwho = ac.trimmed(pl_ac::ac_cwho), r.uwho = ac.trimmed(pl_ac::ac_uwho);
    r.atime = ac.trimmed(pl_ac::ac_atime), r.awho = ac.trimmed(pl_ac::ac_awho);
    r.rlock = ac.trimmed(pl_ac::ac_rlock);
    Supplier& s = r.supplier;
    if (!c.rights().may_add(Area::purchase_ledger)) {
        r.bank_masked = true;
        for (const BankField& b : bank_fields) s.*b.member = detail::masked(s.*b.member);
    }

    Codes codes(c, tables);
    using supplier_text::not_found_mark;
    if (s.country.empty()) r.country = {supplier_text::none, true};
    else if (auto d = codes.desc("U", s.country)) r.country = {*d, false};
    else r.country = {not_found_mark, true};
    if (s.pmcode.empty()) r.pmcode = {supplier_text::none_specified, false};
    else if (auto d = codes.desc("Y", s.pmcode)) r.pmcode = {*d, false};
    else r.pmcode = {not_found_mark, true};
    Decimal rate;
    if (auto d = codes.desc("C", s.curr, &rate)) {
        r.curr = {*d, false};
        if (rate > Decimal(0)) r.exchange_rate = rate;
        r.foreign = upper_trim(s.curr) != upper_trim(c.company().app_currency);
    } else {
        r.curr = {not_found_mark, true};
    }
    if (s.taxxmpt.empty()) r.taxcode = {};
    else if (auto d = codes.desc("T", tax_code_of(s.taxxmpt))) r.taxcode = {*d, false};
    else r.taxcode = {not_found_mark, true};

    // A link to a customer that no longer exists shows empty and goes with the next save.
    r.link_accno = s.link.empty() ? std::string() : text::trim(sales::get_sl_accno(c, code8(s.link)));
    if (r.link_accno.empty()) s.link.clear();

    const std::vector<Decimal> years =
        get_pl_ytd_years(c, s.acode, std::atoi(c.company().app_year.c_str()), static_cast<int>(r.ytd.size()));
    std::copy(years.begin(), years.end(), r.ytd.begin());
    return r;
}

// The diary events of a stored supplier's save, in their order.
struct DiaryNote {
    std::string brief, notes;
};
std::vector<DiaryNote> changes(const Book& c, const Stored& ac, const Supplier& in) {
    std::vector<DiaryNote> out;
    const std::string by = " by " + text::trim(c.user);
    const auto named = [](const auto& names, int64_t n) -> std::string {
        return n >= 1 && n <= static_cast<int64_t>(names.size()) ? names[n - 1] : "";
    };
    const auto from_to = [&](const auto& names, int64_t old_value, int new_value) {
        return std::string("Changed") + (old_value == 0 ? "" : " from '" + named(names, old_value) + "'") + " to '" +
               named(names, new_value) + "'" + by;
    };
    if (ac.integer(pl_ac::ac_status) != in.status)
        out.push_back({"Account status changed", from_to(supplier_status::names, ac.integer(pl_ac::ac_status), in.status)});
    const std::string comref = ac.trimmed(pl_ac::ac_comref), taxref = ac.trimmed(pl_ac::ac_taxref);
    if (!comref.empty() && comref != text::trim(in.comref))
        out.push_back({"Company registration number changed",
                       "Changed from " + comref + " to " + text::trim(in.comref) + by});
    if (!taxref.empty() && taxref != upper_trim(in.taxref))
        out.push_back({"Company " + text::trim(c.company().app_tax_short) + " reference changed",
                       "Changed from " + taxref + " to " + upper_trim(in.taxref) + by});
    if (ac.integer(pl_ac::ac_termst) != in.termst)
        out.push_back({"Credit terms changed", from_to(terms_type::names, ac.integer(pl_ac::ac_termst), in.termst)});
    if (ac.integer(pl_ac::ac_terms) != in.terms)
        out.push_back({"Credit period changed", "Changed from " + std::to_string(ac.integer(pl_ac::ac_terms)) +
                                                    " days to " + std::to_string(in.terms) + " days" + by});
    if (ac.number(pl_ac::ac_credit) != in.credit) {
        const auto amount = [&](const Decimal& v) {
            return text::trim(frame::report_format(c.formats, Value(v), "99,999,999"));
        };
        out.push_back({"Credit limit changed",
                       "Changed from " + amount(ac.number(pl_ac::ac_credit)) + " to " + amount(in.credit) + by});
    }
    return out;
}

// Makes `s` the record as it will be written, the corrections of the window's save
// applied; the refusal naming the field, none when it can be written.
std::optional<std::string> correct(const Book& c, frame::Borrowed& tables, Supplier& s) {
    using R = std::optional<std::string>;
    s.accno = upper_trim(s.accno);
    if (s.accno.empty()) return R(supplier_text::blank_code);
    if (text::has_control(s.accno)) return R(supplier_text::code_control);
    if (text::length(s.accno) > 8) return R("The account code " + s.accno + " is longer than 8 characters.");
    if (text::trim(s.name).empty()) return R(supplier_text::no_name);
    if (R refused = typed_refusal(s)) return refused;
    if (s.terms < 0) return R("The credit period can not be negative.");
    if (s.credit < Decimal(0)) return R("The credit limit can not be negative.");
    Codes codes(c, tables);
    s.curr = upper_trim(s.curr);
    if (s.curr.empty()) s.curr = upper_trim(c.company().app_currency);
    else if (!codes.desc("C", s.curr)) return R("Currency " + s.curr + " not found?");
    s.country = upper_trim(s.country);
    if (s.country.empty() || !codes.desc("U", s.country)) s.country = c.company().app_iso3166_3;
    const auto known_or_empty = [&](std::string& code, const char* type) {
        code = upper_trim(code);
        if (!code.empty() && !codes.desc(type, type[0] == 'T' ? tax_code_of(code) : code)) code.clear();
    };
    known_or_empty(s.pmcode, "Y");
    known_or_empty(s.panal, "R");
    known_or_empty(s.dept, "D");
    known_or_empty(s.taxxmpt, "T");
    s.taxxmpt = tax_code_of(s.taxxmpt);
    if (s.status < supplier_status::normal || s.status > supplier_status::stopped) s.status = supplier_status::normal;
    if (s.termst < terms_type::cash || s.termst > terms_type::months_from_month_end) {
        s.termst = terms_type::cash;
    }
    s.disc = upper_trim(s.disc);
    if (!s.disc.empty() && !(s.disc.size() == 2 && s.disc[0] == 'D' && s.disc[1] >= '1' && s.disc[1] <= '5'))
        s.disc.clear();
    static const Decimal most_eper = Decimal::parse("999.99");
    if (s.eper < Decimal(0) || s.eper > most_eper) s.eper = Decimal(0);
    if (s.edays < 0 || s.edays > 99) s.edays = 0;
    s.link = text::trim(s.link);
    if (!s.link.empty() && !sales::sl_read_customer(c, code8(s.link))) s.link.clear();
    return std::nullopt;
}

// The record of a supplier by its internal code (0: none), its keys alone read.
int64_t find_supplier(db::Cursor& ac, const std::string& acode) {
    ac.set_order(pl_ac::by_code);
    int64_t at = 0;
    ac.read_keys_fields({acode}, {}, [&](int64_t r, const std::vector<Value>&) {
        at = r;
        return false;
    });
    return at;
}

// Where a save of a supplier writes: the table, the supplier's internal code, the record
// held for it and what the connection knows of it.
struct SupplierSave {
    db::Cursor& ac;
    frame::HeldRecords& held;
    SupplierPlaces& places;
    const bool is_new;
    std::string acode;
    // Where the connection last found the supplier (a new one: nowhere).
    int64_t& known;
    int64_t recno = 0;
};

// A stored supplier's record is held before the transaction, waited for a while: the
// record this connection last found it in, else the one its code finds. Empty, else why
// not.
std::optional<std::string> hold_stored_supplier(SupplierSave& w) {
    if (w.is_new) return std::nullopt;
    if (w.known > 0 && w.held.lock("pl_ac", w.known)) w.recno = w.known;
    else if (const int64_t found = find_supplier(w.ac, w.acode); found == 0) return std::string(supplier_text::not_found);
    else if (found == w.known || !w.held.lock("pl_ac", found)) return std::string(supplier_text::locked);
    else w.recno = found;
    return std::nullopt;
}

// Read again under the lock, only the fields the save compares and writes: still this
// supplier's record, unless it went meanwhile (then looked for by its code). Saved last
// through this connection with nothing changed since, the kept values are the stored
// ones. Empty, else why the supplier can not be saved.
std::optional<std::string> read_back_stored(SupplierSave& w) {
    db::Cursor& ac = w.ac;
    StoredSupplier& last = w.places.last;
    if (last.recno == w.recno && last.acode == w.acode && ac.database().unchanged("pl_ac", last.stamp))
        return std::nullopt;
    last.recno = 0;
    const auto read_back = [&] {
        db::Cursor::Narrow fields(ac, saved_fields());
        if (!ac.go(w.recno) || ac.text(pl_ac::ac_acode) != w.acode) return false;
        last.values.assign(ac.def().fields.size(), Value());
        for (std::string_view f : saved_fields()) {
            const int i = w.places.field(ac.def(), f);
            last.values[static_cast<size_t>(i)] = ac.get(i);
        }
        last.stamp = ac.database().change_stamp("pl_ac");
        last.recno = w.recno, last.acode = w.acode;
        return true;
    };
    if (read_back()) return std::nullopt;
    // Not where this connection last found it: looked for by its code.
    w.held.release();
    w.known = w.recno = find_supplier(ac, w.acode);
    if (w.recno == 0) return std::string(supplier_text::not_found);
    if (!w.held.lock("pl_ac", w.recno)) return std::string(supplier_text::locked);
    if (!read_back()) return std::string(supplier_text::not_found);
    return std::nullopt;
}

// The fields the account window edits, as the record stores them.
std::vector<db::Assignment> edited_fields(const Supplier& s) {
    std::vector<db::Assignment> v;
    v.reserve(48);
    v.emplace_back(pl_ac::ac_name, Value(text::trim(s.name)));
    v.emplace_back(pl_ac::ac_pcode, Value(upper_trim(s.pcode)));
    v.emplace_back(pl_ac::ac_tel1, Value(text::trim(s.tel1)));
    v.emplace_back(pl_ac::ac_tel2, Value(text::trim(s.tel2)));
    v.emplace_back(pl_ac::ac_fax1, Value(text::trim(s.fax1)));
    v.emplace_back(pl_ac::ac_fax2, Value(text::trim(s.fax2)));
    v.emplace_back(pl_ac::ac_email, Value(text::trim(s.email)));
    v.emplace_back(pl_ac::ac_web, Value(text::trim(s.web)));
    v.emplace_back(pl_ac::ac_country, Value(s.country));
    v.emplace_back(pl_ac::ac_status, Value(Decimal(s.status)));
    v.emplace_back(pl_ac::ac_comref, Value(text::trim(s.comref)));
    v.emplace_back(pl_ac::ac_taxref, Value(upper_trim(s.taxref)));
    v.emplace_back(pl_ac::ac_payable, Value(text::trim(s.payable)));
    v.emplace_back(pl_ac::ac_bic, Value(upper_trim(s.bic)));
    v.emplace_back(pl_ac::ac_termst, Value(Decimal(s.termst)));
    v.emplace_back(pl_ac::ac_terms, Value(Decimal(s.terms)));
    v.emplace_back(pl_ac::ac_credit, Value(s.credit));
    v.emplace_back(pl_ac::ac_curr, Value(s.curr));
    v.emplace_back(pl_ac::ac_pmcode, Value(s.pmcode));
    v.emplace_back(pl_ac::ac_accref, Value(text::trim(s.accref)));
    v.emplace_back(pl_ac::ac_payins, Value(s.payins));
    v.emplace_back(pl_ac::ac_disc, Value(s.disc));
    v.emplace_back(pl_ac::ac_taxxmpt, Value(s.taxxmpt));
    v.emplace_back(pl_ac::ac_panal, Value(s.panal));
    v.emplace_back(pl_ac::ac_dept, Value(s.dept));
    v.emplace_back(pl_ac::ac_eper, Value(s.eper));
    v.emplace_back(pl_ac::ac_edays, Value(Decimal(s.edays)));
    v.emplace_back(pl_ac::ac_notes, Value(s.notes));
    v.emplace_back(pl_ac::ac_link, Value(s.link.empty() ? std::string() : code8(s.link)));
    for (size_t i = 0; i < 5; ++i) v.emplace_back(addr_fields[i], Value(text::trim(s.addr[i])));
    return v;
}

// The archive mark, stamped when it changes.
void stamp_archive(const Book& c, const Supplier& s, bool was_archived, const Date& today,
                   std::vector<db::Assignment>& v) {
    if (s.archived == was_archived) return;
    v.emplace_back(pl_ac::ac_archive, Value(s.archived ? "A" : ""));
    v.emplace_back(pl_ac::ac_adate, Value(today));
    v.emplace_back(pl_ac::ac_atime, Value(c.now().time_text()));
    v.emplace_back(pl_ac::ac_awho, Value(c.user));
}

// The bank details: a detail as it stands keeps its sealed text; a changed one is sealed
// anew (refused when no data key opens); an empty one is stored empty. Empty, else why
// not.
std::optional<std::string> seal_bank_details(const Book& c, const Supplier& s, bool is_new, const Stored& stored,
                                             std::vector<db::Assignment>& v) {
    for (const BankField& b : bank_fields) {
        const detail::SealedDetail d = detail::seal_detail(c, s.*b.member, is_new ? std::string() : stored.trimmed(b.field),
                                                           is_new, b.padded, b.padded == 32 ? 20 : 40, b.caption,
                                                           supplier_text::no_key);
        if (!d.refused.empty()) return d.refused;
        if (!d.keep) v.emplace_back(b.field, Value(d.sealed));
    }
    return std::nullopt;
}

// A new supplier appended under the next code of its counter, with its creation stamps.
void append_new_supplier(const Book& c, SupplierSave& w, const Date& today, std::vector<db::Assignment>& v) {
    w.acode = frame::get_new_code(c, frame::counter::pl_account, pl_ac::by_code, pl_ac::ac_acode);
    v.emplace_back(pl_ac::ac_acode, Value(w.acode));
    v.emplace_back(pl_ac::ac_cdate, Value(today));
    v.emplace_back(pl_ac::ac_cwho, Value(c.user));
    w.ac.append(v);
    w.places.of(w.acode) = w.ac.recno();
}

// A stored supplier's changes noted in the diary and written to its record; false when
// the record went.
bool rewrite_stored_supplier(const Book& c, SupplierSave& w, const Stored& stored, const Supplier& s,
                             std::vector<db::Assignment>& v) {
    StoredSupplier& last = w.places.last;
    const std::vector<DiaryNote> events = changes(c, stored, s);
    for (const DiaryNote& e : events) frame::diary_event(c, "P", w.acode, "", e.brief, e.notes);
    // The kept values stand for the record again only once the save has committed.
    last.recno = 0;
    if (!v.empty() && !w.ac.replace_at(w.recno, v)) return false;
    for (db::Assignment& a : v) last.values[static_cast<size_t>(w.places.field(w.ac.def(), a.first))] = std::move(a.second);
    w.known = w.recno;
    return true;
}

}  // namespace

NewSupplier pl_new_supplier(const Book& c) {
    NewSupplier n;
    Supplier& s = n.supplier;
    frame::Borrowed tables(c);
    db::Cursor& st = tables.open("ac_st");
    const auto first = [&](data::TextSlot slot, size_t width) { return text::trim(text::left(frame::read_setting(st, slot), width)); };
    s.status = supplier_status::normal;
    s.country = first(ac_st::pl_new_supplier_country, 8);
    s.pmcode = first(ac_st::pl_new_supplier_payment_type, 8);
    s.termst = static_cast<int>(frame::read_setting(st, ac_st::pl_new_supplier_terms_type).trunc().to_int64());
    s.curr = first(ac_st::pl_new_supplier_currency, 8);
    s.terms = static_cast<int>(frame::read_setting(st, ac_st::pl_new_supplier_credit_period).trunc().to_int64());
    s.credit = frame::read_setting(st, ac_st::pl_new_supplier_credit_limit).trunc();
    s.taxxmpt = first(ac_st::pl_new_supplier_tax_code, 2);
    const std::string flags = frame::read_setting(st, ac_st::pl_mandatory_inputs);
    for (size_t i = 0; i < n.mandatory.size(); ++i) n.mandatory[i] = i < flags.size() && flags[i] == 'M';

    Codes codes(c, tables);
    const auto describe = [&](const char* type, const std::string& code) -> CodeText {
        if (code.empty()) return {"", true};
        if (auto d = codes.desc(type, code)) return {*d, false};
        return {supplier_text::new_not_found, true};
    };
    n.country = describe("U", s.country);
    n.curr = s.curr.empty() ? CodeText{} : describe("C", s.curr);
    n.taxcode = s.taxxmpt.empty() ? CodeText{} : describe("T", tax_code_of(s.taxxmpt));
    return n;
}

std::optional<SupplierRead> pl_read_supplier(const Book& c, std::string_view acode) {
    if (text::trim(acode).empty()) return std::nullopt;
    return read_at(c, pl_ac::by_code, code8(acode));
}

std::optional<SupplierRead> pl_read_supplier_by_accno(const Book& c, std::string_view accno) {
    const std::string code = upper_trim(accno);
    if (code.empty() || text::length(code) > 8) return std::nullopt;
    return read_at(c, pl_ac::by_number, accno8(code));
}

Result<std::string> pl_save_supplier(const Book& c, const Supplier& in) {
    using R = Result<std::string>;
    if (!c.rights().may_add(Area::purchase_ledger)) return R::refused(supplier_text::view_only);
    const bool is_new = text::trim(in.acode).empty();
    const std::string acode = is_new ? std::string() : code8(in.acode);
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    if (is_new) tables.open("ac_st");  // the counter's slot

    frame::HeldRecords held(c);
    SupplierPlaces& places = ac.database().state<SupplierPlaces>();
    int64_t no_place = 0;
    SupplierSave w{ac, held, places, is_new, acode, is_new ? no_place : places.of(acode)};
    if (std::optional<std::string> why = hold_stored_supplier(w)) return R::refused(*why);

    db::Transaction tx(ac.database());
    Supplier s = in;
    if (const std::optional<std::string> refused = correct(c, tables, s)) return R::refused(*refused);
    StoredSupplier& last = places.last;
    if (is_new) {
        // Checked under the transaction's write lock: one visible code, one supplier. A
        // stored supplier's visible code is not written here (its change is a call of its own).
        ac.set_order(pl_ac::by_number);
        if (ac.seek_exact(accno8(s.accno))) return R::refused(supplier_text::code_used);
    } else if (std::optional<std::string> why = read_back_stored(w)) {
        return R::refused(*why);
    }
    const Stored stored(places, ac.def());

    const Date today = c.now().date();
    std::vector<db::Assignment> v = edited_fields(s);
    stamp_archive(c, s, !is_new && stored.trimmed(pl_ac::ac_archive) == "A", today, v);
    if (std::optional<std::string> why = seal_bank_details(c, s, is_new, stored, v)) return R::refused(*why);
    if (is_new) v.emplace_back(pl_ac::ac_accno, Value(accno8(s.accno)));
    else v.emplace_back(pl_ac::ac_udate, Value(today)), v.emplace_back(pl_ac::ac_uwho, Value(c.user));
    // Of a stored supplier only the fields whose stored values change are written; text
    // that is not UTF-8 or wider than its field is refused, naming the field.
    if (const std::optional<std::string> misfit = fit_changes(places, ac.def(), is_new ? nullptr : &last.values, v))
        return R::refused(*misfit);

    if (is_new) append_new_supplier(c, w, today, v);
    else if (!rewrite_stored_supplier(c, w, stored, s, v)) return R::refused(supplier_text::not_found);
    // The linked customer points back at this supplier when it can be had at once.
    if (!s.link.empty()) sales::sl_link_supplier(c, code8(s.link), w.acode);
    // Taken under the write lock after the last write: the commit does not move it.
    const db::Database::ChangeStamp written = ac.database().change_stamp("pl_ac");
    tx.commit();
    if (!is_new && ac.database().transaction_depth() == 0) {
        last.stamp = written;
        last.recno = w.recno, last.acode = w.acode;
    }
    return w.acode;
}

namespace detail {

std::string masked(const std::string& clear) {
    const std::u32string t = text::to_u32(clear);
    if (t.size() <= 4) return clear;
    return std::string(t.size() - 4, '*') + text::from_u32(t.substr(t.size() - 4));
}

SealedDetail seal_detail(const Book& c, const std::string& typed_in, const std::string& stored, bool is_new,
                         size_t padded, size_t longest, const char* caption, const char* no_key) {
    SealedDetail d;
    const std::string typed = text::trim(typed_in);
    if (!is_new && typed == nominal::open_setting(c, stored)) {
        d.keep = true;
        return d;
    }
    if (text::length(typed) > longest) {
        d.refused = std::string("The ") + caption + " is longer than " + std::to_string(longest) + " characters.";
        return d;
    }
    const std::optional<std::string> sealed = nominal::seal_setting(c, typed, padded);
    if (!sealed) d.refused = no_key;
    else d.sealed = *sealed;
    return d;
}

}  // namespace detail

}  // namespace acc::purchase
