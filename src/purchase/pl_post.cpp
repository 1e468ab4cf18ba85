// Posting a purchase document: the supplier's balance, the yearly turnover, the nominal
// legs and the header's posting fields, through one posting group.
//
// The order of the legs: creditors control, the construction-industry deduction, the tax
// legs (one per tax account, in the order the accounts are first met over codes and
// levels), then the lines (one leg each, or one per purchase account under slot 77). An
// invoice credits creditors control and the deduction and debits the others; a note
// (kinds 2 and 3, negative amounts) puts each leg's negated amount in the other column.
#include <map>
#include <optional>
#include <stdexcept>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tran_short.h"
#include "frame/procs/allocation.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "frame/procs/tax.h"
#include "nominal/nl_document_legs.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "purchase/internal/pl_doc_post.h"
#include "purchase/internal/pl_support.h"
#include "purchase/pl_proc.h"

namespace acc::purchase {

namespace {

namespace ac_cd = data::ac_cd;
namespace ac_st = data::ac_st;

using detail::blank;
using detail::key;
using detail::r2;

using Entry = nominal::AccountTotal;
using nominal::add_to;

// The year the document's legs are filed under: the period that holds its date, else the
// current year.
std::string year_of(const frame::Book& c, Date date) {
    // The first four characters of the period the nominal ledger gives for the date; when they are
    // blank, the company's current year stands in, so the result is usable as part of the turnover
    // key.
    std::string year = text::trim(text::left(nominal::get_nl_period(c, date), 4));
    return year.empty() ? c.company().app_year : year;
}

}  // namespace

// Gathers the header, its lines in line order and its tax rows by the one padded code. A blank
// code and an unknown one both give nullopt. The header's record number is kept so that
// post_document can write back to it without seeking again.
std::optional<PlDocumentRows> PlDocumentRows::read(const frame::Book& c, std::string_view tcode) {
    const std::string code = key(tcode);
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    th.set_order(pl_th::by_code);
    if (blank(tcode) || !th.seek_exact(code)) return std::nullopt;
    PlDocumentRows rows;
    rows.rec = th.recno();
    rows.header = Header::read(th);
    db::Cursor& td = tables.open("pl_td");
    td.set_order(pl_td::by_tran_line);
    td.scan(code, [&](db::Cursor& r) {
        rows.lines.push_back(Line::read(r));
        return true;
    });
    db::Cursor& tx = tables.open("pl_tx");
    tx.set_order(pl_tx::by_tran_code);
    tx.scan(code, [&](db::Cursor& r) {
        rows.taxes.push_back(TaxRow::read(r));
        return true;
    });
    return rows;
}

namespace detail {

// False means only that a lock was refused. A supplier that does not exist is passed over here and
// refused later by post_document. The locks go into the caller's `held`, so they outlast this
// call; the supplier is locked before its turnover record.
bool hold_posting_records(const frame::Book& c, frame::Borrowed& tables, frame::HeldRecords& held,
                          const std::string& acode, Date date) {
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& to = tables.open("pl_to");
    db::Cursor::Narrow supplier(ac, supplier_fields()), turnover(to, turnover_fields());
    ac.set_order(pl_ac::by_code);
    to.set_order(pl_to::by_account_year);
    // The turnover key is the supplier code followed directly by four characters of year. The code
    // is joined as given, so it must arrive at its full stored width, as it does from the header.
    const std::string year = acode + text::pad_right(year_of(c, date), 4);
    // Both found before either is locked, so that what is read after the two locks is read
    // once; a turnover record not there yet is looked for again under the supplier's lock,
    // which the session making it holds until its commit.
    const int64_t supplier_rec = ac.seek_exact(acode) ? ac.recno() : 0;
    int64_t turnover_rec = to.seek_exact(year) ? to.recno() : 0;
    if (supplier_rec && !held.lock("pl_ac", supplier_rec)) return false;
    if (!turnover_rec && to.seek_exact(year)) turnover_rec = to.recno();
    return !turnover_rec || held.lock("pl_to", turnover_rec);
}

AnalysisCodeRecords::AnalysisCodeRecords(frame::Borrowed& tables) : cd_(tables.open("ac_cd")) {}

// Looks a code up once and answers from memory until the table changes. The reference returned may
// be invalidated by the next call, which can empty the map, so use it before asking for another
// code.
const AnalysisCodeRecords::Code& AnalysisCodeRecords::operator[](const std::string& code) {
    db::Database& d = cd_.database();
    if (!seen_.empty() && !d.unchanged(cd_.code(), stamp_)) seen_.clear();
    // The stamp is taken before the first read, so a change made to the table while codes are
    // being read shows up as a difference at the next call.
    if (seen_.empty()) stamp_ = d.change_stamp(cd_.code());
    auto it = seen_.find(code);
    if (it != seen_.end()) return it->second;
    Code a;
    // A blank code is not looked up. It and a code missing from the table are remembered as a
    // default Code, so repeated misses do not read the table again.
    if (!blank(code)) {
        cd_.set_order(ac_cd::by_type_code);
        // Type letter plus the code in eight characters: "ABC" becomes "RABC" and five spaces. The
        // scan below runs from this key to itself and stops at the first record.
        const std::string k = "R" + text::pad_right(text::left(code, 8), 8);
        cd_.scan_range_fields(k, k, {ac_cd::cd_ncode1, ac_cd::cd_desc, ac_cd::cd_rate1},
                              [&](int64_t, const std::vector<Value>& v) {
                                  a = {true, text::left(v[0].text(), 8), text::rtrim(v[1].text()),
                                       static_cast<int>(v[2].number().to_int64())};
                                  return false;
                              });
    }
    return seen_.emplace(code, a).first->second;
}

// Needs the caller's transaction to be open and the records of hold_posting_records held. A
// refusal can come after some legs have gone into `g`, so the caller must then leave both the
// group and the transaction uncommitted. `purchase_account`, when not blank, replaces the account
// of every line; `given_codes` lets several documents share one set of lookups.
frame::Result<PlPosted> post_document(const frame::Book& c, frame::Borrowed& tables, nominal::PostingGroup& g,
                                      const PlDocumentRows& rows, std::string_view purchase_account,
                                      AnalysisCodeRecords* given_codes) {
    using R = frame::Result<PlPosted>;
    const frame::CompanyContext& co = c.company();
    const Header& h = rows.header;
    const std::string shown = visible_tran_code(h.tcode);
    if (!kind::is_document(h.type)) return R::refused("Can not post transaction " + shown + ", it is not a document.");
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& to = tables.open("pl_to");
    db::Cursor::Narrow supplier(ac, supplier_fields()), turnover(to, turnover_fields());
    ac.set_order(pl_ac::by_code);
    if (!ac.seek_exact(h.acode)) return R::refused("Can not post transaction " + shown + ", supplier not found?");
    // Kept so that the balance is later written to this record, wherever the cursor has been moved
    // by then.
    const int64_t ac_rec = ac.recno();
    const std::string accno = ac.text(pl_ac::ac_accno);

    db::Cursor& st = tables.open("ac_st");
    auto account_of = [&](data::TextSlot slot) { return text::left(frame::read_setting(st, slot), 8); };
    const bool minimum = text::left(text::trim(frame::read_setting(st, ac_st::pl_minimum_postings)), 1) == "Y";
    const std::string creditors = account_of(ac_st::pl_creditors_control), cis_account = account_of(ac_st::pl_cis_account),
                      default_purchase = account_of(ac_st::nl_default_purchase_analysis);

    PlPosted out;
    out.tcode = h.tcode;
    out.acode = h.acode;
    out.group = g.code();
    const bool invoice = h.type == kind::invoice;
    const std::string source = nominal::nl_purchase_source(co);
    auto desc_of = [&](const std::string& detail) {
        return nominal::get_nl_tran_desc(co, accno, data::tran_short(h.type), h.ref, detail);
    };
    const std::string main_desc = desc_of(h.desc);
    // One leg; `debit_side`: the column an invoice puts it in.
    nominal::DocumentLegs legs(g, invoice, source, h.tdate, h.dept, h.tcode, shown);
    auto leg = [&](const std::string& account, const Decimal& amount, bool debit_side, const std::string& desc,
                   const std::string& what) { legs.post(account, amount, debit_side, desc, what); };

    // What the supplier is owed after the deduction. With a value of 1200.00 including 200.00 tax
    // and a deduction of 150.00, creditors control is credited 1050.00 and the deduction account
    // 150.00, against debits of 200.00 tax and 1000.00 of lines.
    const Decimal owed = r2(h.value - h.cisded);
    try {
        leg(creditors, owed, false, main_desc, "creditors control");
        leg(cis_account, h.cisded, false, main_desc + " CIS " + text::trim(h.cisrte.str(20, 4)) + "%",
            "construction-industry deduction");
        std::vector<Entry> tax_legs;
        for (const TaxRow& x : rows.taxes) {
            // The leading "0" makes a blank tax code read as 0, where std::stoi would throw on
            // empty text; "1" becomes "01" and still reads as 1.
            const int code = std::stoi("0" + text::trim(x.taxcode));
            const frame::TaxRate& rate = co.app_tax_tables.row(code);
            const Decimal levels[] = {x.tax1, x.tax2, x.tax3, x.tax4};
            // Each level posts to its own account of the rate. Levels or codes that share an
            // account are added up: 20.00 and 5.00 on the same one make a single leg of 25.00.
            for (int l = 0; l < frame::tax_level_count; ++l)
                if (!levels[l].is_zero()) add_to(tax_legs, rate.ncode[static_cast<size_t>(l)], levels[l]);
        }
        for (const Entry& e : tax_legs) leg(e.account, e.amount, true, main_desc + " " + co.app_tax_short, "tax");

        std::optional<AnalysisCodeRecords> own_codes;
        // The caller's lookups if given, else a set of its own that lives until the legs are done.
        AnalysisCodeRecords& codes = given_codes ? *given_codes : own_codes.emplace(tables);
        std::vector<Entry> purchase_entries;
        for (const Line& l : rows.lines) {
            if (l.value.is_zero()) continue;
            const AnalysisCodeRecords::Code& an = codes[text::trim(l.sanal)];
            // First the account passed in, then the one on the line's analysis code, then the
            // default purchase account. A code that exists but has a blank account also falls
            // through to the default.
            const std::string account = !blank(purchase_account)     ? std::string(purchase_account)
                                        : an.found && !blank(an.account) ? an.account
                                                                         : default_purchase;
            // A leg of its own carries the line's description; a merged entry may stand for
            // several lines, so it is described by the analysis code instead.
            if (!minimum) leg(account, l.value, true, desc_of(text::rtrim(l.desc)), "line " + text::trim(l.line));
            else add_to(purchase_entries, account, l.value, [&] { return desc_of(an.desc); });
        }
        for (const Entry& e : purchase_entries) leg(e.account, e.amount, true, e.desc, "purchase account entry");
    } catch (const nominal::DocumentLegs::Refused& r) {
        return R::refused(r.what());
    }

    // Balance and turnover, in the year the legs were filed under.
    if (!h.value.is_zero()) {
        ac.go(ac_rec);
        ac.replace({{pl_ac::ac_balance, Value(r2(ac.number(pl_ac::ac_balance) + owed))},
                    {pl_ac::ac_balvat, Value(r2(ac.number(pl_ac::ac_balvat) + frame::outstanding_tax(h.tax, owed, h.value)))},
                    {pl_ac::ac_archive, Value("")}});
        // The same year_of as in hold_posting_records, so the turnover record changed here is the
        // one locked there.
        const std::string year = year_of(c, h.tdate);
        // Turnover is kept without tax: 1200.00 with 200.00 tax adds 1000.00, and a note's
        // negative amounts take it down. A net of zero does not create a record.
        const Decimal net = r2(h.value - h.tax);
        to.set_order(pl_to::by_account_year);
        if (to.seek_exact(h.acode + text::pad_right(year, 4)))
            to.replace(pl_to::to_value, Value(r2(to.number(pl_to::to_value) + net)));
        else if (!net.is_zero())
            to.append({{pl_to::to_acode, Value(h.acode)}, {pl_to::to_year, Value(year)}, {pl_to::to_value, Value(net)}});
    }

    // A document with nothing owed goes straight to history; otherwise it is current with the
    // whole owed amount outstanding.
    std::vector<db::Assignment> header = {{pl_th::th_ostdg, Value(owed)},
                                          {pl_th::th_hist, Value(std::string(owed.is_zero() ? status::history : status::current))}};
    // The group code is stored only when a leg was posted, so a header without legs does not point
    // to a group.
    if (legs.count() > 0) header.emplace_back(pl_th::th_nlpost, Value(g.code()));
    th.replace_at(rows.rec, header);
    out.legs_posted = legs.count() > 0;
    out.ostdg = owed;
    return out;
}

}  // namespace detail

// The locks are taken before the transaction opens, and `held` is declared outside the try block,
// so it outlives the transaction on every way out.
frame::Result<PlPosted> pl_post_invoice(const frame::Book& c, const PlDocumentRows& rows) {
    using R = frame::Result<PlPosted>;
    frame::Borrowed tables(c);
    frame::HeldRecords held(c);
    if (!detail::hold_posting_records(c, tables, held, rows.header.acode, rows.header.tdate))
        return R::refused(detail::supplier_locked);
    db::Cursor& th = tables.open("pl_th");
    try {
        db::Transaction txn(th.database());
        nominal::PostingGroup g(c);
        R r = detail::post_document(c, tables, g, rows);
        // Leaving here skips both commits, so legs already placed in the group are not kept.
        if (!r) return r;
        if (const frame::Result<bool> ok = g.commit(); !ok)
            return R::refused("Can not post transaction " + visible_tran_code(rows.header.tcode) + ": " + ok.reason());
        // Copied so the warnings can be added once the group has been committed; the transaction
        // is committed last.
        PlPosted out = *r;
        out.warnings = g.warnings();
        txn.commit();
        return out;
    } catch (const db::DbError& e) {
        // Only a value too wide for its field and a record in use become refusals the user can act
        // on; other database errors go on to the caller.
        if (e.number() != db::err_value_too_wide && e.number() != db::err_record_in_use) throw;
        return R::refused("Can not post transaction " + visible_tran_code(rows.header.tcode) + ": " + e.what());
    }
}

frame::Result<PlPosted> pl_post_invoice(const frame::Book& c, std::string_view tcode) {
    std::optional<PlDocumentRows> rows = PlDocumentRows::read(c, tcode);
    if (!rows) return frame::Result<PlPosted>::refused("Can not post transaction P" + text::trim(tcode) + ", record not found?");
    return pl_post_invoice(c, *rows);
}

}  // namespace acc::purchase
