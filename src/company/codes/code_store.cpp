// The writes of the code table `ac_cd` (see code_store.h).
#include "company/codes/code_store.h"

#include "company/company_record.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/code_table.h"
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

using R = frame::Result<bool>;

// `table` is the text code_used_in hands back, which is a description where the layout has one.
// Deleting and recoding share this wording and differ in the verb.
std::string in_use_refusal(const std::string& noun, const std::string& table, const char* verb) {
    return "This " + noun + " code is in use (" + table + ") and can not be " + verb + ".  ";
}

std::string gone_refusal() { return "This code no longer exists.  "; }

}  // namespace

// Cuts trailing blanks, puts the code in upper case and pads it: type "C" with "usd" gives "CUSD"
// and five blanks, nine characters in all.
std::string code_key(const std::string& type, const std::string& code) {
    return type + text::pad_right(text::upper(text::rtrim(code)), 8);
}

// The currency window's write_more puts the same wording together itself, so a change of this text
// has to be made there too.
std::string rate_change_brief(const std::string& code, const Decimal& from, const Decimal& to) {
    return "Currency: " + text::trim(code) + " changed from " + text::trim(from.to_string(7)) + " to " +
           text::trim(to.to_string(7));
}

// Walks the uses in the order given and stops at the first table that holds the code. A blank code
// counts as not in use, because it is answered before a table is opened.
std::optional<std::string> code_used_in(const frame::Book& c, const std::vector<CodeUse>& uses, const std::string& code) {
    const std::string wanted = text::upper(text::trim(code));
    if (wanted.empty()) return std::nullopt;
    // Parsed once for all the fields. A code such as "USD" gives no number and so can not match a
    // numeric field.
    const std::optional<Decimal> number = Decimal::try_parse(wanted);
    for (const CodeUse& u : uses) {
        const db::TableDef* def = db::Layouts::instance().find(u.table);
        // Three things are tested before the table is opened: that its layout is known, that the
        // layout has the field, and that this company has the table.
        if (!def || def->field_index(u.field) < 0 || !frame::has_table(c.environment(), u.table)) continue;
        frame::Borrowed tables(c.data);
        db::Cursor& t = tables.open(u.table);
        bool used = false;
        // One field is asked for, so its value is v[0]. The callback returns false once a match is
        // found, which ends the scan early.
        t.scan_storage({u.field}, [&](int64_t, const std::vector<Value>& v) {
            if (v[0].kind() == Value::Kind::Number || v[0].kind() == Value::Kind::Integer) {
                // A numeric field holds a numeric code: compared by value.
                used = number && v[0].number() == *number;
                return !used;
            }
            // The held text is trimmed and put in upper case as `wanted` was, so "usd  " equals
            // "USD". A null becomes an empty text, which matches nothing.
            const std::string held = v[0].is_null() ? std::string() : text::upper(text::trim(v[0].text()));
            // A field narrower than the code holds its first characters.
            if (!held.empty() && (held == wanted || (held.size() < wanted.size() && wanted.substr(0, held.size()) == held &&
                                                     text::trim(wanted.substr(held.size())).empty())))
                used = true;
            return !used;
        });
        if (used) return def->description.empty() ? def->code : def->description;
    }
    return std::nullopt;
}

// Record number 0 leads to an append and another number to a replacement. Both hand back a record
// number or a refusal, so the steps after them are shared.
frame::Result<int64_t> save_code(const frame::Book& c, const CodeSave& s, const std::string& in_use_message) {
    using RN = frame::Result<int64_t>;
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    db::Transaction tx(cd.database());
    // A new code is tested again as it is appended: another session may have added it
    // since its box was left.
    const RN written = s.recno == 0 ? frame::add_code(c, s.type, s.code, s.values, frame::CodeStamp::created, in_use_message)
                                    : frame::set_code_fields(c, frame::code_record(s.recno), s.values,
                                                             {.stamp = frame::CodeStamp::edited, .gone = gone_refusal()});
    // Leaving here skips the commit, so a refused save writes neither the code nor its diary note.
    if (!written) return written;
    // The cursor is moved to the written record so that the diary takes the code as stored, not as
    // the caller passed it. The note goes in before the commit and so stands or falls with the
    // code.
    cd.go(*written);
    if (s.diary) frame::diary_event(c, "A", s.type, cd.text("cd_code"), s.diary->brief, s.diary->notes);
    tx.commit();
    return written;
}

frame::Result<bool> delete_code(const frame::Book& c, int64_t recno, const std::vector<CodeUse>& uses,
                                const std::string& noun) {
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    // Opened before the tests, so that the search for uses and the deletion belong to one
    // transaction. The refusals below return without a commit.
    db::Transaction tx(cd.database());
    if (!cd.go(recno)) return R::refused(gone_refusal());
    // The code searched for is read from the record itself, so the caller can not test one code
    // and delete another.
    if (auto table = code_used_in(c, uses, cd.text("cd_code"))) return R::refused(in_use_refusal(noun, *table, "deleted"));
    const R done = frame::delete_code(c, frame::code_record(recno), {.gone = gone_refusal()});
    if (done) tx.commit();
    return done;
}

frame::Result<bool> change_code(const frame::Book& c, int64_t recno, const std::string& type, const std::string& new_code,
                                const std::vector<CodeUse>& uses, const std::string& noun,
                                const std::string& in_use_message) {
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    db::Transaction tx(cd.database());
    if (!cd.go(recno)) return R::refused(gone_refusal());
    // A code the company's records hold keeps its code: those records would lose it.
    if (auto table = code_used_in(c, uses, cd.text("cd_code"))) return R::refused(in_use_refusal(noun, *table, "changed"));
    // Whether `new_code` is free is left to recode, which is given `in_use_message` for that
    // refusal. The use test above concerned the old code.
    const R done = frame::recode(c, frame::CodeAt{recno, type, {}}, new_code, in_use_message, {.gone = gone_refusal()});
    if (done) tx.commit();
    return done;
}

// Works in two passes: the other company's codes are first gathered in memory, then appended here
// in one transaction. A missing data set or a missing code table gives 0, the same answer as when
// there was nothing to copy.
int copy_codes_from(const frame::Book& c, const std::string& type, const std::string& data_folder,
                    const std::string& reports_folder, const std::string& name) {
    if (!data_set_exists(c.environment(), data_folder)) return 0;
    // Pairs this installation's system folder with the other company's data and reports folders.
    db::Environment source_env(db::Folders{c.environment().folders().system, data_folder, reports_folder},
                               c.environment());
    db::DataSession source_session(source_env);
    if (!source_session.database_of("ac_cd").has_table("ac_cd")) return 0;
    db::Cursor& source = source_session.open("ac_cd");
    const DateTime now = c.now();
    const std::string note =
        "Copied from " + name + " on " + now.date().dtoc(c.date_format()) + " at " + now.time_text().substr(0, 5) + "\r\n";
    std::vector<std::pair<std::string, std::vector<db::Assignment>>> copies;
    source.set_order(data::ac_cd::by_type_code);
    // Reads the rows whose key starts with the type letter, in code order. Returning true carries
    // the scan on.
    source.scan(type, [&](db::Cursor& r) {
        std::vector<db::Assignment> values;
        const auto& fields = r.def().fields;
        // The type, the code and the creation stamp are the copy's own.
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name != "cd_type" && fields[i].name != "cd_code" && fields[i].name != "cd_cdate" &&
                fields[i].name != "cd_ctime" && fields[i].name != "cd_cwho")
                values.push_back({fields[i].name, r.get(static_cast<int>(i))});
        const std::string notes = text::trim(r.text("cd_text"));
        // The loop above has already put the source's cd_text and edit stamps in the list. The
        // entries from here on replace them, so they must stay after it. Notes that exist are
        // kept, with a blank line before the copy note.
        values.push_back({"cd_text", Value(notes.empty() ? note : notes + "\r\n\r\n" + note)});
        values.push_back({"cd_edate", Value(Date())});
        values.push_back({"cd_etime", Value(std::string())});
        values.push_back({"cd_ewho", Value(std::string())});
        copies.push_back({r.text("cd_code"), std::move(values)});
        return true;
    });
    int copied = 0;
    db::Transaction tx(c.data.database_of("ac_cd"));
    // The count rises only when add_code accepts the row. A refused code is passed over and the
    // rest go on, which is why the in-use message is empty.
    for (auto& [code, values] : copies)
        if (frame::add_code(c, type, code, std::move(values), frame::CodeStamp::created, std::string())) ++copied;
    tx.commit();
    return copied;
}

// Restates the rates by dividing them by the new base's rate. With GBP 1, USD 1.25 and EUR 1.2,
// choosing USD gives GBP 0.8, USD 1 and EUR 0.96. The refusals come before the first write.
frame::Result<BaseCurrencySet> set_base_currency(const frame::Book& c, const std::string& wanted) {
    using RB = frame::Result<BaseCurrencySet>;
    const std::string code = text::trim(wanted);
    // The company record keeps a three-letter base currency code.
    if (code.empty() || code.size() > 3)
        return RB::refused("Only a currency with a code of up to three letters can be the base currency.  ");
    frame::Borrowed tables(c);
    // A company without the nl_th table counts as having no postings.
    if (frame::has_table(c.environment(), "nl_th") && tables.open("nl_th").count() > 0)
        return RB::refused("The base currency can not be changed while the company has postings.  ");
    db::Cursor& cd = tables.open("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    db::Transaction tx(cd.database());
    if (!cd.seek_exact(code_key("C", code))) return RB::refused(gone_refusal());
    // Rate and name are copied out now, because the scan below moves this same cursor.
    const Decimal base_rate = cd.number("cd_value");
    const std::string name = text::trim(cd.text("cd_desc"));
    // Also keeps the division below from meeting zero.
    if (base_rate <= Decimal(0)) return RB::refused("The rate of " + code + " is not above 0.  ");
    struct Change {
        int64_t recno;
        std::string code, name;
        Decimal from, to;
    };
    // Changes are listed first and written after the scan, so no row is altered while the scan
    // walks the table. Old and new rates are both kept for the diary.
    std::vector<Change> changes;
    cd.scan("C", [&](db::Cursor& r) {
        const Decimal from = r.number("cd_value");
        const Decimal to = (from / base_rate).round(7);
        // Rates that come out the same, such as 0, are neither rewritten nor noted in the diary.
        // Choosing a currency already at 1 therefore changes no rate, though the company record is
        // still written.
        if (to != from) changes.push_back({r.recno(), r.text("cd_code"), text::trim(r.text("cd_desc")), from, to});
        return true;
    });
    for (const Change& ch : changes)
        if (!frame::set_code_fields(c, frame::code_record(ch.recno), {{"cd_value", Value(ch.to)}}))
            return RB::refused(gone_refusal());
    for (const Change& ch : changes)
        frame::diary_event(c, "A", "C", ch.code, rate_change_brief(ch.code, ch.from, ch.to), ch.name);
    tx.commit();
    // The company record is in the system folder: written once the rates are.
    db::DataSession ds(c.environment());
    frame::set_company_row(c.over(ds), c.company().app_ledger,
                           {{"co_cu_code", Value(code)}, {"co_cu_name", Value(text::left(name, 30))}});
    // The name goes back in full; the company record takes its first 30 characters.
    return BaseCurrencySet{code, name};
}

}  // namespace acc::company
