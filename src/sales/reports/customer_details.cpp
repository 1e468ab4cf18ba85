/*
 * Gathers what a customer report prints about one account and hands it to a sink block by block,
 * the account first and the period summary last. Records of the plain blocks travel as Fields,
 * pairs of name and value, read for one account by account_block or for a group of accounts by
 * BatchBlocks; block_rows picks between the two. Documents go into a DetailList instead, which
 * keeps their texts in one shared string. customer_details drives it all: it pads the account
 * code, reads the blocks asked, fills the transaction lists from a single scan, then reads the
 * documents' lines. customer_details_tables names the tables such a run reads and has to follow
 * the same conditions.
 */
#include "sales/reports/customer_details.h"

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "data/tables_gw.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/employees.h"
#include "frame/procs/soft_locks.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"

namespace acc::sales {

namespace {

// One empty text value that lives as long as the program, so Fields::get can return a reference
// even for a name the record does not hold.
const Value& blank_value() {
    static const Value v{std::string()};
    return v;
}

constexpr std::string_view ac_fields[] = {
    "ac_acode", "ac_accno", "ac_name",    "ac_addr1",  "ac_addr2",  "ac_addr3",  "ac_addr4",  "ac_addr5", "ac_pcode",
    "ac_country", "ac_tel1", "ac_tel2",   "ac_fax1",   "ac_fax2",   "ac_email",  "ac_web",    "ac_status", "ac_termst",
    "ac_terms", "ac_credit", "ac_cauth",  "ac_ldate",  "ac_curr",   "ac_srep",   "ac_disc",   "ac_eper",  "ac_edays",
    "ac_taxxmpt", "ac_taxref", "ac_comref", "ac_cis",  "ac_stmnt",  "ac_bus1",   "ac_bus2",   "ac_bus3",  "ac_bus4",
    "ac_bus5", "ac_balance", "ac_balvat", "ac_notes",  "ac_cdate",  "ac_cwho",   "ac_udate",  "ac_uwho"};
// Those the abbreviated and one-line forms print, which it begins with.
constexpr auto& brief_fields = account_brief_fields;
// The build stops when the two lists part in names or order. A record read with the full list
// therefore has the brief fields at the same places, which the lookups by place in Fields::get
// use.
static_assert([] {
    for (size_t k = 0; k < std::size(brief_fields); ++k)
        if (ac_fields[k] != brief_fields[k]) return false;
    return true;
}());
constexpr std::string_view da_fields[] = {"da_name", "da_addr1", "da_addr2", "da_addr3", "da_addr4", "da_addr5",
                                          "da_pcode", "da_country", "da_tel1", "da_tel2", "da_fax1", "da_fax2",
                                          "da_notes", "da_cdate", "da_cwho", "da_udate", "da_uwho"};
constexpr std::string_view ct_fields[] = {"ct_name",  "ct_pos",   "ct_sal",   "ct_tel",   "ct_fax",
                                          "ct_mobile", "ct_email", "ct_mailyn", "ct_emailyn", "ct_notes",
                                          "ct_cdate", "ct_cwho",  "ct_udate", "ct_uwho"};
// With the fields the blocks' tests read (who may see an entry, a movement's kind).
constexpr std::string_view dr_fields[] = {"dr_date", "dr_time", "dr_cwho", "dr_type", "dr_brief", "dr_notes", "dr_private"};
constexpr std::string_view mo_fields[] = {"mo_date", "mo_sku", "mo_desc", "mo_qty", "mo_price", "mo_per", "mo_type"};
constexpr std::string_view lf_fields[] = {"lf_cdate", "lf_cwho", "lf_brief", "lf_private"};
constexpr std::string_view dh_fields[] = {"dh_cdate", "dh_rdate", "dh_brief"};
constexpr std::string_view dt_fields[] = {"dt_ecode", "dt_type", "dt_make", "dt_model", "dt_reg_ns"};
// The fields of a list's documents, in the places DetailList::add takes them, the
// history letter last: a range of one letter leaves it out; a supplier's proformas
// add their date due and order reference before it.
const std::vector<std::string_view> th_letter_fields = {"th_tcode", "th_tdate", "th_type",  "th_cisded",
                                                        "th_ref",   "th_desc",  "th_value", "th_ostdg"};
// Copies th_letter_fields while the program starts, so it has to stay below it: objects of one
// source file are initialised in the order they are defined. The same holds for
// th_proforma_fields.
const std::vector<std::string_view> th_fields = [] {
    std::vector<std::string_view> f = th_letter_fields;
    f.push_back("th_hist");
    return f;
}();
const std::vector<std::string_view> th_proforma_fields = [] {
    std::vector<std::string_view> f = th_letter_fields;
    f.insert(f.end(), {"th_ddate", "th_po_ref", "th_hist"});
    return f;
}();
constexpr std::string_view td_fields[] = {"td_qty", "td_desc", "td_sanal", "td_taxcode", "td_each", "td_value"};

// The lines of the document of code `key`, with `fields`, after those `lines` holds.
void document_lines(db::Cursor& td, std::string_view key, const std::vector<std::string_view>& fields,
                    std::vector<Fields>& lines) {
    // The same code at both ends of the range takes the records whose key begins with it, so a
    // document without lines adds nothing.
    td.scan_range_fields(key, key, fields, [&](int64_t, const std::vector<Value>& v) {
        lines.push_back(Fields::row(fields, v));
        return true;
    });
}

}  // namespace

// Lines are appended to what each document already holds: a second call over the same documents
// would double them. `key_field` names the field of the header record that carries the document's
// code.
void detail_lines(db::Cursor& td, const char* key_field, std::span<const std::string_view> names,
                  std::vector<DetailDoc>& docs) {
    const std::vector<std::string_view> fields(names.begin(), names.end());
    for (DetailDoc& d : docs) document_lines(td, d.th.text_view(key_field), fields, d.lines);
}

// Returns a start and a length, not a pointer, because `texts` may move in memory as it grows.
// With 10 characters held, keeping "ABC" returns {10, 3} and leaves 13. Both numbers are 32 bits
// wide, which bounds the size of `texts`.
DetailTran::Text DetailList::keep(std::string_view text) {
    const DetailTran::Text t{static_cast<uint32_t>(texts.size()), static_cast<uint32_t>(text.size())};
    texts += text;
    return t;
}

// Goes through the member `field_`, whose room is used again from one field to the next, before
// the text is copied to the end of `texts`.
DetailTran::Text DetailList::keep(const db::Cursor::StoredRow& row, size_t i) {
    row.text_into(i, field_);
    return keep(field_);
}

// Takes the row's fields by place, so the numbers here and the order of th_letter_fields and
// th_proforma_fields must change together. `proforma` may be true only for a row read with
// th_proforma_fields: in th_fields place 8 is the history letter, not a date.
void DetailList::add(const db::Cursor::StoredRow& row, bool proforma) {
    // Room for a page's worth of documents at the first: the list does not grow a
    // document at a time while its first rows come.
    constexpr size_t first_room = 32, text_room = 48;
    // A capacity of 0 marks a list never filled; it gets room for 32 documents and 32 * 48 = 1536
    // characters. A list that stays empty takes no memory for them.
    if (docs.capacity() == 0) {
        docs.reserve(first_room);
        texts.reserve(first_room * text_room);
    }
    DetailTran& d = docs.emplace_back();
    // The code is kept as read, without trimming, since detail_lines later uses it as the key of
    // the document's lines; the reference below is trimmed.
    d.tcode = keep(row, 0);
    d.tdate = row.date(1);
    d.type = static_cast<int>(row.number(2).to_int64());
    d.cisded = row.number(3);
    d.ref = keep(text::trim_view(row.text(4)));
    d.desc = keep(row.text(5));
    d.value = row.number(6);
    d.ostdg = row.number(7);
    if (!proforma) return;
    d.ddate = row.date(8);
    d.po_ref = keep(row.text(9));
}

// The caller's range already holds the history letter, so the rows are read without it and none is
// tested.
void letter_list(db::Cursor& th, const std::string& from, const std::string& to, DetailList& list) {
    th.scan_range_stored(from, to, th_letter_fields, {}, [&](const db::Cursor::StoredRow& row) {
        list.add(row);
        return true;
    });
}

// Fills several lists in one pass: out[k] takes the documents of kinds[k], so `out` needs at least
// as many places as `kinds`. An empty kind stands for "H" and "C" together. With kinds {"", "P"} a
// "C" document goes to out[0], a "P" one to out[1] and a "W" one nowhere; kinds that overlap, such
// as "" and "C", both get the document.
void detail_lists(db::Cursor& th, const std::string& from, const std::string& to, std::span<const std::string_view> kinds,
                  std::span<DetailList> out, bool proforma) {
    const std::vector<std::string_view>& fields = proforma ? th_proforma_fields : th_fields;
    const size_t hist = fields.size() - 1;
    th.scan_range_stored(from, to, fields, {}, [&](const db::Cursor::StoredRow& row) {
        const std::string_view h = text::trim_view(row.text(hist));
        for (size_t k = 0; k < kinds.size(); ++k)
            if (kinds[k].empty() ? h == "H" || h == "C" : h == kinds[k]) out[k].add(row, proforma);
        return true;
    });
}

void detail_lines(db::Cursor& td, std::span<const std::string_view> names, DetailList& list) {
    const std::vector<std::string_view> fields(names.begin(), names.end());
    for (DetailTran& d : list.docs) document_lines(td, list.text(d.tcode), fields, d.lines);
}

// A name the table lacks is left out, not set blank, so later fields may sit at a lower place than
// in `names`; Fields::get then finds them by name.
Fields read_fields(const db::Cursor& c, std::span<const std::string_view> names) {
    Fields f;
    for (std::string_view n : names)
        if (c.def().field_index(n) >= 0) f.set(n, c.get(n));
    return f;
}

// An absent table gives no rows instead of an error, and a field the table lacks is passed over.
// `keep` sees the record as read, so a field it tests must be among `names`, or it gets the blank
// value.
std::vector<Fields> account_block(const Book& b, const char* table, const db::IndexOrder& order,
                                  const std::string& prefix, std::span<const std::string_view> names,
                                  const std::function<bool(const Fields&)>& keep) {
    std::vector<Fields> rows;
    // A table the run holds open is there: the folder is not looked at again.
    if (!b.data.find(table) && !frame::has_table(b.data, table)) return rows;
    frame::TableVisit t(b, table);
    std::vector<std::string_view> read;
    read.reserve(names.size());
    for (std::string_view n : names)
        if (t->def().field_index(n) >= 0) read.push_back(n);
    t->set_order(order);
    t->scan_range_fields(prefix, prefix, read, [&](int64_t, const std::vector<Value>& v) {
        Fields f = Fields::row(read, v);
        if (!keep || keep(f)) rows.push_back(std::move(f));
        return true;
    });
    return rows;
}

// Sorting is needed by the binary search in rows(). The codes must have the form later asked for,
// padding included: customer_details asks with 8 characters, and a code held here without its
// padding would not be matched. Blocks read for the previous batch are dropped.
void BatchBlocks::batch(std::vector<std::string> codes) {
    std::sort(codes.begin(), codes.end());
    codes_ = std::move(codes);
    reads_.clear();
}

// The first account that asks for a block causes the read for the whole batch; the others are
// served from memory. A read is known by its table, order number and lead alone, so the `names`
// and `keep` of the first call hold for the whole batch, and calls that share an order must pass
// the same ones.
std::vector<Fields> BatchBlocks::rows(const Book& b, const char* table, const db::IndexOrder& order,
                                      std::string_view lead, std::string_view code_field, const std::string& code,
                                      std::span<const std::string_view> names,
                                      const std::function<bool(const Fields&)>& keep) {
    // An account outside the batch is read by itself, with the same result but one read of its
    // own.
    if (!std::binary_search(codes_.begin(), codes_.end(), code))
        return account_block(b, table, order, std::string(lead) + code, names, keep);
    auto r = std::find_if(reads_.begin(), reads_.end(), [&](const Read& x) {
        return x.order.table == order.table && x.order.number == order.number && x.lead == lead;
    });
    if (r == reads_.end()) {
        // The entry is made before the read and stays even if the table is absent or no record
        // matches, so the next account of the batch does not try again.
        r = reads_.insert(reads_.end(), Read{order, std::string(lead), {}});
        read(b, *r, code_field, names, keep);
    }
    // Trimmed as read() trims the codes it files under; a padded code would miss its rows.
    const auto of = r->by_code.find(std::string(text::trim_view(code)));
    if (of == r->by_code.end()) return {};
    // The rows are moved out and their entry erased, which frees memory as the run goes on. Each
    // block can thus be had once per account and batch: a second ask returns no rows.
    std::vector<Fields> out = std::move(of->second);
    r->by_code.erase(of);
    return out;
}

// Every account's block in one read of the order over the batch's prefixes, each record
// under its account.
void BatchBlocks::read(const Book& b, Read& r, std::string_view code_field, std::span<const std::string_view> names,
                       const std::function<bool(const Fields&)>& keep) const {
    const std::string table(r.order.table);
    if (!b.data.find(table) && !frame::has_table(b.data, table)) return;
    frame::TableVisit t(b, table);
    std::vector<std::string_view> fields;
    fields.reserve(names.size() + 1);
    for (std::string_view n : names)
        if (t->def().field_index(n) >= 0) fields.push_back(n);
    // Sorting records by account needs the code's place among the fields read. When the caller did
    // not ask for it, it is added at the end: the 7 stock fields do not include mo_acode, so it is
    // read at place 7 and the rows carry it as an extra field. The places of the caller's fields
    // do not shift.
    const size_t code_at = std::find(fields.begin(), fields.end(), code_field) - fields.begin();
    if (code_at == fields.size()) fields.push_back(code_field);  // the last, at code_at
    // All prefixes share one lead, so they keep the sorted order of the codes.
    std::vector<std::string> prefixes;
    prefixes.reserve(codes_.size());
    for (const std::string& c : codes_) prefixes.push_back(r.lead + c);
    t->set_order(r.order);
    t->scan_prefixes_fields(prefixes, fields, [&](int64_t, const std::vector<Value>& v) {
        Fields f = Fields::row(fields, v);
        if (keep && !keep(f)) return true;
        // A code that is not text is filed under the empty string.
        const Value& c = v[code_at];
        r.by_code[std::string(c.kind() == Value::Kind::Text ? text::trim_view(c.text()) : std::string_view())].push_back(
            std::move(f));
        return true;
    });
}

// A null `batch` means a single account: its prefix is the lead followed by the code, the same one
// a batch read builds for it.
std::vector<Fields> block_rows(BatchBlocks* batch, const Book& b, const char* table, const db::IndexOrder& order,
                               std::string_view lead, std::string_view code_field, const std::string& code,
                               std::span<const std::string_view> names, const std::function<bool(const Fields&)>& keep) {
    if (batch) return batch->rows(b, table, order, lead, code_field, code, names, keep);
    return account_block(b, table, order, std::string(lead) + code, names, keep);
}

// The ledger letter comes before the account code in the key ("S" for customers below). Entries
// the current user may not see are dropped here, so the sink never receives them.
std::vector<Fields> diary_block(const Book& b, const std::string& ledger, const std::string& code, BatchBlocks* batch) {
    return block_rows(batch, b, "ac_dr", data::ac_dr::by_account_date, ledger, "dr_acode", code, dr_fields,
                      [&](const Fields& f) { return frame::private_ok(b.user, f.text("dr_private")); });
}
// Reads an order by transaction, yet ledger and account code lead its key, so the account's
// letters still form one range.
std::vector<Fields> letters_block(const Book& b, const std::string& ledger, const std::string& code, BatchBlocks* batch) {
    return block_rows(batch, b, "ac_lf", data::ac_lf::by_transaction, ledger, "lf_acode", code, lf_fields,
                      [&](const Fields& f) { return frame::private_ok(b.user, f.text("lf_private")); });
}
std::vector<Fields> disputes_block(const Book& b, const std::string& ledger, const std::string& code, BatchBlocks* batch) {
    return block_rows(batch, b, "ac_dh", data::ac_dh::by_account_date, ledger, "dh_acode", code, dh_fields);
}
// The order has no ledger letter, hence the empty lead, and movements are told apart by mo_type
// instead. Within one batch the two kinds must stay the same, as the first call's test decides
// which rows are held.
std::vector<Fields> stock_block(const Book& b, const std::string& code, int kind1, int kind2, BatchBlocks* batch) {
    return block_rows(batch, b, "sc_mo", data::sc_mo::by_account_date, "", "mo_acode", code, mo_fields,
                      [&](const Fields& f) {
                          const int64_t type = f.get("mo_type").integer();
                          return type == kind1 || type == kind2;
                      });
}

// Keeps names unique by replacing the value of one already held. The name is stored as a view, not
// a copy, so its text must outlive the record; the field lists here are literals and do.
void Fields::set(std::string_view name, Value v) {
    for (auto& [n, value] : v_)
        if (n == name) {
            value = std::move(v);
            return;
        }
    v_.emplace_back(name, std::move(v));
}
// Pairs names and values by place, so `values` must be at least as long as `names`. Unlike set()
// it does not look for a repeated name.
Fields Fields::row(std::span<const std::string_view> names, const std::vector<Value>& values) {
    Fields f;
    f.v_.reserve(names.size());
    for (size_t k = 0; k < names.size(); ++k) f.v_.emplace_back(names[k], values[k]);
    return f;
}
const Value& Fields::get(std::string_view name) const {
    // The names of a table's fields share their first letters: the last two tell most
    // apart (th_tcode, th_tdate, th_type and th_value all end in 'e'). A name asked as the
    // same text the record was read with (the linker keeps one copy of a literal) is found
    // without comparing its letters.
    const size_t k = name.size();
    // Has to come first: with a length of 0, name[k - 1] would read outside the text.
    if (k == 0) return blank_value();
    // For a one-letter name `before` is a filler and is not compared. For longer ones it does the
    // telling apart: th_tcode and th_tdate are equally long and both end in 'e', but 'd' and 't'
    // come before it.
    const char last = name[k - 1], before = k > 1 ? name[k - 2] : '\0';
    for (const auto& [n, value] : v_)
        if (n.size() == k && (n.data() == name.data() || (n[k - 1] == last && (k == 1 || n[k - 2] == before) && n == name)))
            return value;
    return blank_value();
}
// `at` is a hint, not a promise: the name at that place is checked, and a mismatch or a place past
// the end falls back to the search by name.
const Value& Fields::get(size_t at, std::string_view name) const {
    if (at < v_.size()) {
        const std::string_view n = v_[at].first;
        if ((n.data() == name.data() && n.size() == name.size()) || n == name) return v_[at].second;
    }
    return get(name);
}
std::string_view Fields::text_view(size_t at, std::string_view name) const { return text_view_of(get(at, name)); }
std::string Fields::text(std::string_view name) const { return std::string(text_view(name)); }
std::string_view Fields::text_view(std::string_view name) const { return text_view_of(get(name)); }
std::string Fields::trimmed(std::string_view name) const { return text::trim(text(name)); }
// A missing field, or one that holds text or a date, counts as 0, so callers can add it up without
// testing.
Decimal Fields::number(std::string_view name) const {
    const Value& v = get(name);
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? v.number() : Decimal(0);
}
Date Fields::date(std::string_view name) const {
    const Value& v = get(name);
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

// Any choice but 1, 2 and 3 gives an empty text, which the callers take as no summary asked.
std::string CustomerDetailsAsk::period() const {
    return summary == 1 ? "M" : summary == 2 ? "Q" : summary == 3 ? "A" : "";
}

bool CustomerDetailsAsk::more_than_account() const {
    return delivery != 3 || contacts != 3 || transactions != 3 || diary != 3 || tran_inc || proforma || advice ||
           estimate || recurring || saved || internal || add_inc || stock || letters || dispute || vehicles;
}

// Cuts the dates into whole calendar periods, counted from the month of `from`, and adds up the
// net sales in each. `trans` must be in date order, since one index walks through it once. A
// quarterly run from 15 January gives 1 January to 31 March, then 1 April to 30 June; documents
// before 15 January are passed over although the first period is shown from the 1st.
std::vector<SummaryPeriod> sales_summary_periods(std::span<const SummaryTran> trans, std::string_view period, Date from,
                                                 Date to) {
    std::vector<SummaryPeriod> out;
    if (from.blank() || period.empty()) return out;
    // The months to add to a period's first month to reach its last: 0, 2 or 11.
    const int span = period == "M" ? 0 : period == "Q" ? 2 : 11;
    size_t i = 0;
    while (i < trans.size() && trans[i].tdate < from) ++i;
    Date end = from;
    // Periods go on while a document dated up to `to` remains, so a gap gives a period with 0
    // sales, while nothing follows the last such document. The date alone counts here: a document
    // that is no sale still keeps the periods going. `end` moves on in each turn, so the loop
    // ends.
    while (i < trans.size() && !to.blank() && trans[i].tdate <= to) {
        end = frame::end_month(span ? frame::add_month(end, span) : end);
        Decimal sales(0);
        // Runs to the end of the period, not to `to`, so the last period is complete even when
        // `to` falls inside it.
        for (; i < trans.size() && trans[i].tdate <= end; ++i) {
            const SummaryTran& t = trans[i];
            if ((t.hist == "H" || t.hist == "C") && t.type < 4) sales = (sales + t.value - t.tax).round(2);
        }
        const Date start = span ? frame::start_month(frame::sub_month(end, span)) : frame::start_month(end);
        out.push_back({start, end, sales});
        end = end.add_days(1);
    }
    return out;
}

std::vector<SummaryPeriod> account_summary(const Book& b, const db::IndexOrder& by_account_date, const std::string& code,
                                           std::string_view period, Date from, Date to) {
    std::vector<SummaryTran> trans;
    if (!from.blank() && !to.blank()) {
        frame::TableVisit th(b, by_account_date.table);
        th->set_order(by_account_date);
        static const std::vector<std::string_view> f = {"th_tdate", "th_hist", "th_type", "th_value", "th_tax"};
        // The longest period that can begin by `to` ends 11 months after that month, so documents
        // are read that far. For a `to` of 10 March 2024 that is 28 February 2025.
        const Date upto = frame::end_month(frame::add_month(to, 11));
        th->scan_range_fields(code + from.dtos(), code + upto.dtos(), f, [&](int64_t, const std::vector<Value>& v) {
            trans.push_back({v[0].kind() == Value::Kind::Date ? v[0].date() : Date(),
                             v[1].kind() == Value::Kind::Text ? text::trim(v[1].text()) : std::string(),
                             static_cast<int>(v[2].number().to_int64()), v[3].number(), v[4].number()});
            return true;
        });
    }
    return sales_summary_periods(trans, period, from, to);
}

std::span<const std::string_view> customer_account_fields(int form) {
    if (form == 2 || form == 3) return brief_fields;
    return ac_fields;
}

std::vector<const char*> chosen_tables(std::initializer_list<std::pair<bool, const char*>> tables) {
    std::vector<const char*> out;
    for (const auto& [read, table] : tables)
        if (read) out.push_back(table);
    return out;
}

// These conditions repeat those customer_details reads by; a block added or changed there needs
// the same change here. Document lines count only along with a list that prints them: add_inc
// without any of the six extra lists adds no table.
std::vector<const char*> customer_details_tables(const CustomerDetailsAsk& ask) {
    const bool listed = ask.transactions == 1 || ask.transactions == 2;
    const bool extras = ask.proforma || ask.advice || ask.estimate || ask.recurring || ask.saved || ask.internal;
    const bool full = ask.customer == 1;
    return chosen_tables({
        {true, "sl_ac"},
        {full, "sl_to"},
        {full, "em_ed"},
        {ask.delivery == 1 || ask.delivery == 2, "sl_da"},
        {ask.contacts == 1 || ask.contacts == 2, "sl_ct"},
        {ask.diary == 1 || ask.diary == 2, "ac_dr"},
        {ask.stock, "sc_mo"},
        {ask.letters, "ac_lf"},
        {ask.dispute, "ac_dh"},
        {ask.vehicles, "gw_dt"},
        {listed || extras || !ask.period().empty(), "sl_th"},
        {(listed && ask.tran_inc) || (extras && ask.add_inc), "sl_td"}});
}

frame::Result<bool> customer_details(const Book& b, std::string_view acode, const CustomerDetailsAsk& ask,
                                     CustomerDetailsSink& sink) {
    Fields ac;
    {
        frame::TableVisit t(b, "sl_ac");
        t->set_order(data::sl_ac::by_code);
        // A blank code is refused before the search. Others are padded to 8 characters, the width
        // of the key, so that an exact match is possible.
        if (text::trim(acode).empty() || !t->seek_exact(text::pad_right(acode, 8)))
            return frame::Result<bool>::refused(customer_not_located);
        ac = read_fields(*t, ac_fields);
    }
    customer_details(b, ac, ask, sink);
    return true;
}

// Works from an account record the caller has read, which must hold ac_acode and, for the full
// form, ac_srep. A block asked for is handed to the sink even when it has no rows.
void customer_details(const Book& b, const Fields& ac, const CustomerDetailsAsk& ask, CustomerDetailsSink& sink,
                      BatchBlocks* batch) {
    // The padding matters beyond the lookup: a date or history letter is put straight after the
    // code in the keys below, and would land in the wrong place after a shorter one.
    const std::string code = text::pad_right(ac.text("ac_acode"), 8);
    CustomerAccount acc{ac, {}, {}};
    if (ask.customer >= 1 && ask.customer <= 3) {
        if (ask.customer == 1) {
            const int year = std::atoi(b.company().app_year.c_str());
            // Six years, newest first: an app_year of "2024" puts 2024 in turnover[0] and 2019 in
            // turnover[5].
            for (int k = 0; k < 6; ++k) acc.turnover[static_cast<size_t>(k)] = get_sl_ytd(b, code, std::to_string(year - k));
            acc.rep_name = frame::get_em_part_name(b, acc.ac.text("ac_srep"), 2);
        }
        sink.account(acc);
    }
    if (ask.delivery == 1 || ask.delivery == 2)
        sink.deliveries(block_rows(batch, b, "sl_da", data::sl_da::by_account_name, "", "da_acode", code, da_fields));
    if (ask.contacts == 1 || ask.contacts == 2)
        sink.contacts(block_rows(batch, b, "sl_ct", data::sl_ct::by_account_address, "", "ct_acode", code, ct_fields));
    if (ask.diary == 1 || ask.diary == 2) sink.diary(diary_block(b, "S", code, batch));
    if (ask.stock) sink.stock(stock_block(b, code, 1, 2, batch));
    if (ask.letters) sink.letters(letters_block(b, "S", code, batch));
    if (ask.dispute) sink.disputes(disputes_block(b, "S", code, batch));
    if (ask.vehicles)
        sink.vehicles(block_rows(batch, b, "gw_dt", data::gw_dt::by_account, "", "dt_acode", code, dt_fields));

    // The transaction lists asked, in the report's order, from one read of the customer's
    // date range in order 5 with the fields printed (a single letter's list in order 1);
    // the lines of each document one read each.
    struct List {
        std::string_view name, kind;
        bool lines;
    };
    std::vector<List> lists;
    if (ask.transactions == 1) lists.push_back({"TA", "", ask.tran_inc});
    else if (ask.transactions == 2) lists.push_back({"TC", "C", ask.tran_inc});
    const std::pair<bool, std::string_view> extras[] = {{ask.proforma, "P"},  {ask.advice, "A"}, {ask.estimate, "E"},
                                                        {ask.recurring, "R"}, {ask.saved, "W"},  {ask.internal, "I"}};
    for (const auto& [on, letter] : extras)
        if (on) lists.push_back({letter, letter, ask.add_inc});
    // Runs parallel to `lists`, as `kinds` does: the same index means the same list in all three.
    std::vector<DetailList> docs(lists.size());
    // With a blank or reversed date range nothing is read and list_coming is not called, but the
    // lists asked still reach the sink, empty.
    if (!lists.empty() && !ask.from.blank() && !ask.to.blank() && ask.from <= ask.to) {
        std::vector<std::string_view> kinds;
        for (const List& l : lists) kinds.push_back(l.kind);
        sink.list_coming(lists.front().name);
        {
            frame::TableVisit th(b, "sl_th");
            if (kinds.size() == 1 && !kinds[0].empty()) {
                // One letter's list (current only, say): the range of that letter in the
                // order by account and history, which keeps date and code order within
                // it, reads its records alone rather than every one of the dates.
                th->set_order(data::sl_th::by_account_history);
                const std::string of = code + std::string(kinds[0]);
                letter_list(*th, of + ask.from.dtos(), of + ask.to.dtos(), docs[0]);
            } else {
                th->set_order(data::sl_th::by_account_date);
                detail_lists(*th, code + ask.from.dtos(), code + ask.to.dtos(), kinds, docs);
            }
        }
        // The lines are read after the scan of the headers has ended and its table visit is
        // closed, and their table is opened only if some list prints them.
        if (std::any_of(lists.begin(), lists.end(), [](const List& l) { return l.lines; })) {
            frame::TableVisit td(b, "sl_td");
            td->set_order(data::sl_td::by_line);
            for (size_t k = 0; k < lists.size(); ++k)
                if (lists[k].lines) detail_lines(*td, td_fields, docs[k]);
        }
    }
    for (size_t k = 0; k < lists.size(); ++k) sink.transactions(lists[k].name, lists[k].lines, docs[k]);

    const std::string period = ask.period();
    // Does its own read of the documents, since a summary needs dates past `to` and amounts of tax
    // that the lists do not carry.
    if (!period.empty()) sink.summary(period, account_summary(b, data::sl_th::by_account_date, code, period, ask.from, ask.to));
}

}  // namespace acc::sales
