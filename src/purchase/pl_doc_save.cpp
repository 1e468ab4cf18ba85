// Saving and posting a purchase document: the checks, the records locked first, then in
// one transaction the header, lines and tax rows, the stock, the order lines and the
// posting, an edit's deletion of the old version in the same posting group.
#include "purchase/pl_doc_save.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "access/rights.h"
#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "frame/procs/typed_text.h"
#include "nominal/nl_document_steps.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "purchase/internal/pl_doc_post.h"
#include "purchase/internal/pl_stock_items.h"
#include "purchase/internal/pl_support.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_payment.h"
#include "purchase/pl_records.h"
#include "purchase/pl_stock.h"
#include "purchase/po_owner.h"
#include "sales/sl_doc_valid.h"
#include "stock/sc_ledger_calls.h"
#include "stock/sc_proc.h"

namespace acc::purchase {

namespace {

namespace ac_cd = data::ac_cd;
namespace ac_st = data::ac_st;
namespace sc_st = data::sc_st;

using R = frame::Result<PlSaved>;

using detail::blank;
using detail::is_home;
using detail::key;
using detail::r2;
using detail::Refusal;
using detail::supplier_locked;
std::string line_no(size_t i) { return text::pad_left(std::to_string(i + 1), 3); }

// The stored version `d.tcode` names: a proforma saved, or a posted document edited.
struct Stored {
    bool found = false;
    int64_t rec = 0;
    std::string hist, acode, href, edcode, dispute, discode, cwho, ctime, log;
    Date cdate, tdate;
    bool proforma() const { return hist == status::proforma; }
};
Stored stored_of(db::Cursor& th, const std::string& tcode) {
    Stored s;
    if (blank(tcode)) return s;
    th.set_order(pl_th::by_code);
    if (!th.seek_exact(key(tcode))) return s;
    s.found = true;
    s.rec = th.recno();
    s.hist = th.trimmed(pl_th::th_hist);
    s.acode = th.text(pl_th::th_acode);
    s.href = th.text(pl_th::th_href);
    s.edcode = th.text(pl_th::th_edcode);
    s.dispute = th.text(pl_th::th_dispute);
    s.discode = th.text(pl_th::th_discode);
    s.cdate = th.date(pl_th::th_cdate);
    s.ctime = th.text(pl_th::th_ctime);
    s.cwho = th.text(pl_th::th_cwho);
    s.log = th.text(pl_th::th_log);
    s.tdate = th.date(pl_th::th_tdate);
    return s;
}

// The line's record as written: amounts in base currency and the currency, with the sign
// of the kind.
std::vector<db::Assignment> line_row(const PlDocument& d, const PlDocLine& l, const std::string& code, size_t i,
                                     const Decimal& sign) {
    const Decimal rate = d.rate > 0 ? d.rate : Decimal(1);
    const Decimal base = rate == Decimal(1) ? l.value : r2(l.value / rate);
    const Decimal each = rate == Decimal(1) ? l.each : (l.each / rate).round(4);
    const std::string tax = blank(l.taxcode) ? std::string() : text::pad_left(text::trim(l.taxcode), 2);
    return {{pl_td::td_tcode, Value(code)},
            {pl_td::td_line, Value(line_no(i))},
            {pl_td::td_qty, Value(l.qty * sign)},
            {pl_td::td_desc, Value(l.desc)},
            {pl_td::td_scode, Value(l.scode)},
            {pl_td::td_sanal, Value(text::upper(text::trim(l.panal)))},
            {pl_td::td_taxcode, Value(tax)},
            {pl_td::td_each, Value(each)},
            {pl_td::td_value, Value(base * sign)},
            {pl_td::td_ceach, Value(l.each)},
            {pl_td::td_cvalue, Value(l.value * sign)},
            {pl_td::td_pcode, Value(l.pcode)},
            {pl_td::td_pline, Value(l.pline)},
            {pl_td::td_mref, Value(l.mref)}};
}

// The header's description: the typed one, else by slot 78 (1 the first line's text, 2
// the first analysis code, 3 its description).
std::string description(frame::Borrowed& tables, const PlDocument& d) {
    if (!blank(d.desc)) return text::left(text::trim(d.desc), 20);
    const int rule =
        static_cast<int>(frame::read_setting(tables.open("ac_st"), ac_st::pl_no_description_action).to_int64());
    for (const PlDocLine& l : d.lines) {
        if (rule == 2 || rule == 3) {
            if (blank(l.panal)) continue;
            if (rule == 2) return text::left(text::trim(l.panal), 20);
            db::Cursor& cd = tables.open("ac_cd");
            cd.set_order(ac_cd::by_type_code);
            return cd.seek_exact("R" + text::pad_right(text::left(text::trim(l.panal), 8), 8))
                       ? text::left(cd.trimmed(ac_cd::cd_desc), 20)
                       : text::left(text::trim(l.panal), 20);
        }
        if (!blank(l.desc)) return text::left(text::trim(l.desc), 20);
    }
    return {};
}

// The removal of a stored version's lines and tax rows (a proforma written again).
void remove_rows(db::Cursor& c, const db::IndexOrder& order, const std::string& code) {
    std::vector<int64_t> recs;
    c.set_order(order);
    c.scan(code, [&](db::Cursor& r) {
        recs.push_back(r.recno());
        return true;
    });
    for (int64_t r : recs) {
        c.go(r);
        c.delete_record();
    }
}

}  // namespace

frame::Result<bool> pl_doc_check(const Book& c, const PlDocument& d, std::string_view action) {
    frame::Borrowed tables(c);
    return detail::doc_check(c, tables, d, action);
}

frame::Result<bool> detail::doc_check(const Book& c, frame::Borrowed& tables, const PlDocument& d,
                                      std::string_view action, std::map<std::string, int64_t>* items,
                                      AnalysisCodeRecords* given_codes) {
    using B = frame::Result<bool>;
    const frame::CompanyContext& co = c.company();
    if (action != "S" && action != "P") return B::refused("Unknown save action " + std::string(action) + "?");
    if (pl_doc_type(d.kind) == 0) return B::refused("Unknown document kind " + d.kind + "?");
    if (action == "S" && d.kind != doc_kind::proforma) return B::refused("Only a proforma is saved without posting.");
    const company::Rights rights = c.rights();
    if (!rights.may_add(company::Area::purchase_ledger))
        return B::refused("You do not have the rights to enter purchase documents.");
    db::Cursor& th = tables.open("pl_th");
    const Stored old = stored_of(th, d.tcode);
    if (!blank(d.tcode)) {
        if (!old.found) return B::refused("Transaction " + visible_tran_code(key(d.tcode)) + " not found?");
        if (!old.proforma()) {
            if (!status::posted(old.hist)) return B::refused("This document has been deleted already.  ");
            if (!rights.allows(company::Permission::purchase_transaction_edit))
                return B::refused("You do not have the rights to edit a posted transaction.");
            if (action == "S") return B::refused("A posted document is edited by posting it again.");
        }
    }
    db::Cursor& ac = tables.open("pl_ac");
    ac.set_order(pl_ac::by_code);
    if (blank(d.acode)) return B::refused("Supplier: Required");
    {
        db::Cursor::Narrow supplier(ac, detail::supplier_fields());
        if (!ac.seek_exact(d.acode)) return B::refused("Supplier: Not found?");
    }
    if (d.tdate.blank() || !frame::check_date_ok(c, Value(d.tdate))) return B::refused("Tax date: Valid date required");
    if (blank(d.curr)) return B::refused("Currency: Required");
    if (!is_home(co, d.curr)) {
        const std::optional<Decimal> rate = frame::get_exchange_rate(c, text::trim(d.curr));
        if (!rate) return B::refused("Currency: Not found?");
        if (!(d.rate > 0)) return B::refused("The exchange rate of " + text::trim(d.curr) + " must be greater than zero.  ");
    }
    static const std::vector<frame::Caption> header_captions = {{pl_th::th_ref, "reference"},
                                                                {pl_th::th_desc, "description"},
                                                                {pl_th::th_po_ref, "order reference"},
                                                                {pl_th::th_notes, "notes", true}};
    if (const auto refused = frame::typed_refusal("pl_th",
                                                  {{pl_th::th_ref, Value(d.ref)},
                                                   {pl_th::th_desc, Value(d.desc)},
                                                   {pl_th::th_po_ref, Value(d.po_ref)},
                                                   {pl_th::th_notes, Value(d.notes)}},
                                                  header_captions))
        return B::refused(*refused);
    if (d.lines.size() > static_cast<size_t>(pl_doc_max_lines))
        return B::refused("Line " + std::to_string(pl_doc_max_lines + 1) + ": a document holds at most " +
                          std::to_string(pl_doc_max_lines) + " lines.");
    std::optional<AnalysisCodeRecords> own_codes;
    AnalysisCodeRecords& codes = given_codes ? *given_codes : own_codes.emplace(tables);
    std::optional<bool> stock;  // whether the company keeps stock, asked at the first stock line
    std::set<std::string> codes_found;
    const Decimal sign = Decimal(kind::sign(pl_doc_type(d.kind)));
    const db::TableDef& line_def = db::Layouts::instance().get("pl_td");
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const PlDocLine& l = d.lines[i];
        const std::string at = "Line " + std::to_string(i + 1) + ": ";
        if (const std::string panal = text::upper(text::trim(l.panal)); !panal.empty() && !codes_found.count(panal)) {
            if (panal.size() > 8 || !codes[panal].found)
                return B::refused(at + "Purchase analysis code " + text::trim(l.panal) + " not found?");
            codes_found.insert(panal);
        }
        if (!blank(l.scode)) {
            if (!stock) stock = frame::has_table(c.data, "sc_st");
            db::Cursor* st = *stock ? &tables.open("sc_st") : nullptr;
            if (st) st->set_order(sc_st::by_code);
            std::optional<db::Cursor::Narrow> keys_only;  // the key finds the item; nothing else is read
            if (st) keys_only.emplace(*st, std::vector<std::string_view>{});
            if (!st || !st->seek_exact(l.scode)) return B::refused(at + "Stock item not found?");
            if (items) items->emplace(l.scode, st->recno());
        }
        // A receipt or a return at a negative cost: the quantity's sign says which way the goods go.
        if (!blank(l.scode) && l.each < Decimal(0)) return B::refused(at + sales::negative_price_text);
        static const std::vector<frame::Caption> line_captions = {
            {pl_td::td_qty, "quantity"}, {pl_td::td_desc, "description"}, {pl_td::td_each, "cost each"},
            {pl_td::td_value, "value"},  {pl_td::td_ceach, "cost each"},  {pl_td::td_cvalue, "value"}};
        if (const auto refused = frame::typed_refusal(line_def, line_row(d, l, key("1"), i, sign), line_captions))
            return B::refused(at + *refused);
    }
    for (const Decimal& v : {d.value(), d.base_value()})
        if (const auto refused = frame::typed_refusal("pl_th", {{pl_th::th_value, Value(v)}}, {{pl_th::th_value, "total"}}))
            return B::refused(*refused);
    return true;
}

namespace {

// ---- The steps of the save, in the order pl_tran_save takes them.

// Which case the save is, worked out before the locks: the stored version (a proforma
// saved, or the posted document an edit replaces), the kind and its sign, whether the
// stock moves.
struct SaveCase {
    Stored old;
    bool editing = false, posting = false, stock_lines = false, stock_on = false;
    // A new document posted with stock lines, none of which has a movement yet: its stock
    // document is opened by this save, and each line's movement is booked as the line is
    // written, so that the line is written with it.
    bool new_stock = false;
    int type = 0;
    Decimal sign;
    std::string old_code;
};
SaveCase save_case(const Book& c, frame::Borrowed& tables, db::Cursor& th, const PlDocument& d,
                   std::string_view action) {
    SaveCase k;
    k.old = stored_of(th, d.tcode);
    k.editing = k.old.found && !k.old.proforma();
    k.posting = action == "P";
    k.type = pl_doc_type(d.kind);
    k.sign = Decimal(kind::sign(k.type));
    k.old_code = k.old.found ? key(d.tcode) : std::string();
    k.stock_lines =
        std::any_of(d.lines.begin(), d.lines.end(), [](const PlDocLine& l) { return !blank(l.scode) && !l.qty.is_zero(); });
    k.stock_on = (k.stock_lines || k.editing) && frame::has_table(c.data, "sc_st") &&
                 frame::read_setting(tables.open("ac_st"), ac_st::pl_stock_update).to_int64() == 1;
    k.new_stock = k.posting && k.stock_on && k.stock_lines && !k.old.found &&
                  std::all_of(d.lines.begin(), d.lines.end(), [](const PlDocLine& l) { return blank(l.mref); });
    return k;
}

// The suppliers and their turnover (the new one's and an edit's old one's), the stored
// version, and the transactions an edit reopens, in that order.
std::optional<std::string> lock_what_the_post_waits_for(const Book& c, frame::Borrowed& tables, db::Cursor& th,
                                                        const PlDocument& d, const SaveCase& k,
                                                        frame::HeldRecords& held) {
    std::set<std::string> suppliers = {d.acode};
    if (k.editing) suppliers.insert(k.old.acode);
    for (const std::string& a : suppliers)
        if (!detail::hold_posting_records(c, tables, held, a, a == d.acode ? d.tdate : k.old.tdate))
            return std::string(supplier_locked);
    if (k.old.found && !held.lock("pl_th", k.old.rec)) return "Transaction record in use by another user or form.";
    if (k.editing) {
        const Unallocation plan = pl_unallocate_plan(c, k.old_code);
        std::vector<int64_t> others;
        th.set_order(pl_th::by_code);
        for (const auto* list : {&plan.allocating, &plan.reopened})
            for (const std::string& t : *list)
                if (th.seek_exact(key(t))) others.push_back(th.recno());
        std::sort(others.begin(), others.end());
        if (!held.lock("pl_th", others)) return "A transaction this edit reopens is in use by another user or form.";
    }
    return std::nullopt;
}

// The stock items the old version moved and those the lines move (`found`: their data
// records, as the check found them, in item code order).
std::optional<std::string> lock_stock_items(const Book& c, const SaveCase& k,
                                            const std::map<std::string, int64_t>& found,
                                            std::optional<detail::PlStockItems>& old_items, frame::HeldRecords& items) {
    if (!(k.stock_on && (k.stock_lines || k.editing))) return std::nullopt;
    if (k.editing) {
        old_items.emplace(c, k.old_code, k.old.href);
        if (!old_items->lock())
            return "Stock item " + old_items->refused() +
                   " is locked by another window or user. This lock must be released to continue.";
    }
    std::vector<int64_t> records;
    for (const auto& [code, rec] : found) records.push_back(rec);
    if (!items.lock(records))
        return "A stock item of the document is locked by another window or user. This lock must be released to continue.";
    return std::nullopt;
}

// The code: an edit's new one (the old version deleted, its edit chain carried on and
// its disputes moved), a saved proforma's own (its rows written again), else a new one.
std::string number_document(const Book& c, db::Cursor& td, db::Cursor& tx, const SaveCase& k, std::string& edcode) {
    std::string code;
    edcode = k.old.edcode;
    if (k.editing) {
        edcode = nominal::carried_edit_chain(c, edcode);
        frame::Result<PlDeleted> del = pl_delete_transaction(c, k.old_code, true);
        if (!del) throw Refusal(del.reason());
        code = frame::get_new_code(c, frame::counter::pl_transaction, pl_th::by_code, pl_th::th_tcode);
        if (frame::Result<bool> moved = pl_dispute_handler(c, k.old_code, code); !moved) throw Refusal(moved.reason());
    } else if (k.old.found) {
        code = k.old_code;
        remove_rows(td, pl_td::by_tran_line, code);
        remove_rows(tx, pl_tx::by_tran_code, code);
    } else {
        code = frame::get_new_code(c, frame::counter::pl_transaction, pl_th::by_code, pl_th::th_tcode);
    }
    return code;
}

// The header as written: a saved proforma's own fields kept, the document's figures in
// the kind's sign, the stamps of an edit or of a new document.
void fill_header(const Book& c, frame::Borrowed& tables, db::Cursor& th, const PlDocument& d, const SaveCase& k,
                 const std::string& code, const std::string& ref, const std::string& edcode, Header& h) {
    if (k.old.found && !k.editing) {
        th.go(k.old.rec);
        h = Header::read(th);
    }
    const Decimal& sign = k.sign;
    const DateTime now = c.now();
    const std::string who = text::left(c.user, 6);
    h.tcode = code;
    h.acode = d.acode;
    h.type = k.type;
    h.hist = k.posting ? std::string(status::current) : std::string(status::proforma);
    h.tdate = d.tdate;
    h.ref = ref;
    h.desc = description(tables, d);
    h.po_ref = d.po_ref;
    h.dept = text::left(d.dept, 8);
    h.curr = text::trim(d.curr);
    std::array<Decimal, 4> tax{}, ctax{};
    for (const PlTaxRow& t : d.tax_rows)
        for (size_t n = 0; n < 4; ++n) {
            tax[n] = r2(tax[n] + t.tax[n]);
            ctax[n] = r2(ctax[n] + t.ctax[n]);
        }
    h.value = d.base_value() * sign;
    h.tax = d.base_tax * sign;
    h.tax1 = tax[0] * sign, h.tax2 = tax[1] * sign, h.tax3 = tax[2] * sign, h.tax4 = tax[3] * sign;
    h.cvalue = d.value() * sign;
    h.ctax = d.tax * sign;
    h.ctax1 = ctax[0] * sign, h.ctax2 = ctax[1] * sign, h.ctax3 = ctax[2] * sign, h.ctax4 = ctax[3] * sign;
    h.ostdg = Decimal(0);
    h.disc = h.adisc = Decimal(0);
    h.cisamt = d.cisamt * sign;
    h.cisrte = d.cisrte;
    h.cisded = d.cisded * sign;
    h.eper = d.eper;
    h.edate = d.edate;
    h.eval = d.eval * sign;
    h.pdate = d.pdate;
    h.ddate = d.ddate;
    h.notes = d.notes;
    if (k.editing) {
        h.href = k.old.href;
        h.edcode = edcode;
        h.dispute = k.old.dispute;
        h.discode = k.old.discode;
        h.cdate = k.old.cdate, h.ctime = k.old.ctime, h.cwho = k.old.cwho;
        h.eddate = now.date(), h.edtime = now.time_text().substr(0, 5), h.edwho = who;
        h.log = frame::add_log(c, k.old.log, "Edited");
    } else if (!k.old.found) {
        h.cdate = now.date(), h.ctime = now.time_text().substr(0, 5), h.cwho = who;
        h.log = frame::add_log(c, "", "Created");
    }
}

// The header over a saved proforma's, else a new record.
void write_header(db::Cursor& th, const SaveCase& k, PlDocumentRows& rows) {
    if (k.old.found && !k.editing) {
        th.go(k.old.rec);
        th.replace(rows.header.row());
        rows.rec = k.old.rec;
    } else {
        th.append(rows.header.row());
        rows.rec = th.recno();
    }
}

// A field of a line's row as the line's record stores it.
Value stored_field(const db::Cursor& td, const std::vector<db::Assignment>& row, std::string_view field) {
    for (const auto& [name, v] : row)
        if (name == field) return td.coerce(td.def().fields[static_cast<size_t>(td.def().field_index(field))], v);
    return {};
}

// A stock line of a new document (SaveCase::new_stock): its movement booked from the line
// as its record stores it (a line without an item or quantity moves nothing), the
// movement's code put into the row.
void book_line_movement(const db::Cursor& td, std::vector<db::Assignment>& row, detail::PlLineMovements& moves) {
    const std::string scode = stored_field(td, row, pl_td::td_scode).text();
    const Decimal qty = stored_field(td, row, pl_td::td_qty).number();
    if (blank(scode) || qty.is_zero()) return;
    std::string mref;
    try {
        frame::Result<std::string> moved = moves.book(scode, qty, stored_field(td, row, pl_td::td_each).number());
        if (!moved) throw Refusal(moved.reason());
        mref = *moved;
    } catch (const db::DbError& e) {
        // Refused as the stock update refuses them.
        if (e.number() != db::err_record_in_use && e.number() != db::err_value_too_wide) throw;
        throw Refusal(e.what());
    }
    for (auto& [name, v] : row)
        if (name == pl_td::td_mref) v = Value(mref);
}

// The lines in order (a document without lines keeps one empty line); with `moves`, each
// stock line's movement booked as it is written.
void write_lines(db::Cursor& td, const PlDocument& d, const std::string& code, const Decimal& sign,
                 PlDocumentRows& rows, detail::PlLineMovements* moves) {
    for (size_t i = 0; i < d.lines.size(); ++i) {
        std::vector<db::Assignment> row = line_row(d, d.lines[i], code, i, sign);
        if (moves) book_line_movement(td, row, *moves);
        td.append(row);
        rows.lines.push_back(Line::read(td));
    }
    if (moves) moves->lines_done();
    if (d.lines.empty()) td.append({{pl_td::td_tcode, Value(code)}, {pl_td::td_line, Value(line_no(0))}});
}

// A tax row per tax code of the document, in the kind's sign, with its totals.
void write_tax_rows(const Book& c, db::Cursor& tx, const PlDocument& d, const std::string& code, const Decimal& sign,
                    PlDocumentRows& rows) {
    for (const PlTaxRow& t : d.tax_rows) {
        const frame::TaxRate& rate = c.company().app_tax_tables.row(t.code);
        nominal::TaxRowFigures f{t.goods * sign, t.cgoods * sign, {}, {}};
        for (size_t n = 0; n < 4; ++n) f.tax[n] = t.tax[n] * sign, f.ctax[n] = t.ctax[n] * sign;
        std::vector<db::Assignment> v = nominal::tax_row_fields(rate, code, d.tdate, t.code, text::left(rate.desc, 30), f);
        v.emplace_back(pl_tx::tx_tax, Value(f.tax[0] + f.tax[1] + f.tax[2] + f.tax[3]));
        v.emplace_back(pl_tx::tx_ctax, Value(r2(f.ctax[0] + f.ctax[1] + f.ctax[2] + f.ctax[3])));
        tx.append(v);
        rows.taxes.push_back(TaxRow::read(tx));
    }
}

// A posting that moves stock without a stock document yet (an edit keeps the old one):
// the document's own, opened before the header is written so that the header is written
// with it.
void open_stock_document(const Book& c, const PlDocument& d, const SaveCase& k, const std::string& code,
                         const std::string& ref, Header& h) {
    if (!(k.posting && k.stock_on && k.stock_lines && blank(h.href))) return;
    h.href = stock::open_document(
        c, {.dref = text::left(text::trim(pl_tran[static_cast<size_t>(k.type - 1)]) + " " + ref, 20),
            .date = d.tdate,
            .type = k.type == kind::invoice ? stock::received_from_supplier : stock::sent_back_to_supplier,
            .acode = d.acode,
            .dcode = "",
            .tcode = code,
            .source = "PL"});
}

// The posting: the stock, its movements kept in step with the lines under the stock
// document (a new document's booked with its lines already); the order lines the lines
// invoice; the legs, committed as one group.
void post_saved(const Book& c, frame::Borrowed& tables, detail::AnalysisCodeRecords& codes,
                nominal::PostingGroup& group, const PlDocument& d, const SaveCase& k, const std::string& code,
                PlDocumentRows& rows, PlSaved& out) {
    Header& h = rows.header;
    if (k.stock_on && !k.new_stock && (k.stock_lines || !blank(h.href))) {
        // The items are held since lock_stock_items when it locked any.
        const bool held = k.stock_lines || k.editing;
        if (frame::Result<bool> s = held ? detail::pl_stock_update_held(c, code) : pl_stock_update(c, code); !s)
            throw Refusal(s.reason());
    }
    for (const PlDocLine& l : d.lines)
        if (!blank(l.pcode) && !blank(l.pline))
            if (frame::Result<bool> o = po_invoice_line(c, l.pcode, l.pline, l.qty.abs()); !o) throw Refusal(o.reason());
    frame::Result<PlPosted> p = detail::post_document(c, tables, group, rows, {}, &codes);
    if (!p) throw Refusal(p.reason());
    if (const frame::Result<bool> ok = group.commit(); !ok)
        throw Refusal("Can not post transaction " + visible_tran_code(code) + ": " + ok.reason());
    out.posted = true;
    out.ostdg = p->ostdg;
    if (p->legs_posted) out.group = group.code();
    out.warnings = group.warnings();
}

// What follows the posting: the payment window for a cash supplier owed something.
void offer_payment(frame::Borrowed& tables, db::Cursor& ac, const PlDocument& d, PlSaved& out) {
    if (out.posted && !out.ostdg.is_zero()) {
        ac.set_order(pl_ac::by_code);
        db::Cursor::Narrow supplier(ac, detail::supplier_fields());
        if (ac.seek_exact(d.acode) && ac.integer(pl_ac::ac_termst) == terms_type::cash) {
            const int ask = static_cast<int>(frame::read_setting(tables.open("ac_st"), ac_st::pl_ask_payment).to_int64());
            const std::string pmcode = ac.trimmed(pl_ac::ac_pmcode);
            if (ask == 2) out.offer_payment = true;
            else if (ask == 3 && !pmcode.empty()) out.offer_payment = true, out.payment_type = pmcode;
        }
    }
}

}  // namespace

frame::Result<PlSaved> pl_tran_save(const Book& c, PlDocument& d, std::string_view action) {
    // The reads before the record locks, those between them and the transaction, and
    // those after it (the payment offer, the tables put back) share a read transaction
    // each: the locks and the transaction end them.
    db::SharedRead reads(c.data.database_of("pl_th"));
    // One borrowing for every step: the caller's tables are put back once, at the end.
    frame::Borrowed tables(c);
    detail::AnalysisCodeRecords codes(tables);  // for the totals, the check and the posting
    detail::doc_totals(c, tables, d, &codes);
    std::map<std::string, int64_t> items_found;  // the lines' items' data records
    if (frame::Result<bool> ok = detail::doc_check(c, tables, d, action, &items_found, &codes); !ok)
        return R::refused(ok.reason());
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& td = tables.open("pl_td");
    db::Cursor& tx = tables.open("pl_tx");
    db::Cursor& ac = tables.open("pl_ac");
    tables.open("pl_ta");
    tables.open("pl_to");
    const SaveCase k = save_case(c, tables, th, d, action);

    // ---- Record locks, before the transaction opens.
    frame::HeldRecords held(c);
    if (auto why = lock_what_the_post_waits_for(c, tables, th, d, k, held)) return R::refused(*why);
    std::optional<detail::PlStockItems> old_items;
    frame::HeldRecords items(c, "sc_st");
    if (auto why = lock_stock_items(c, k, items_found, old_items, items)) return R::refused(*why);

    PlSaved out;
    // A new document's line movements, their part records held past the commit.
    std::optional<detail::PlLineMovements> moves;
    try {
        db::Transaction txn(th.database());
        th.database().keep_whole();  // any refusal below undoes the save whole: no savepoints inside
        std::optional<nominal::PostingGroup> group;
        if (k.posting) group.emplace(c);
        std::string edcode;
        const std::string code = number_document(c, td, tx, k, edcode);
        const std::string ref = nominal::document_reference(
            c, d.ref, k.posting && k.type == kind::debit_note ? frame::counter::pl_debit_note : 0);

        // ---- The rows, written and kept as the posting takes them.
        PlDocumentRows rows;
        fill_header(c, tables, th, d, k, code, ref, edcode, rows.header);
        open_stock_document(c, d, k, code, ref, rows.header);
        // The stock document is the save's own: no movement is under it but the lines'.
        if (k.new_stock) moves.emplace(c, rows.header.href, d.acode, code, d.tdate);
        write_header(th, k, rows);
        write_lines(td, d, code, k.sign, rows, moves ? &*moves : nullptr);
        write_tax_rows(c, tx, d, code, k.sign, rows);
        if (k.posting) post_saved(c, tables, codes, *group, d, k, code, rows, out);
        txn.commit();
        out.tcode = code;
        out.ref = ref;
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& e) {
        if (e.number() != db::err_value_too_wide && e.number() != db::err_record_in_use) throw;
        return R::refused(std::string("Can not save the document: ") + e.what());
    }
    d.tcode = out.tcode;
    d.ref = out.ref;
    offer_payment(tables, ac, d, out);
    return out;
}

frame::Result<PlQuickSaved> pl_quick_save(const Book& c, PlDocument& d, std::string_view ptype) {
    using Q = frame::Result<PlQuickSaved>;
    if ((d.kind != doc_kind::invoice && d.kind != doc_kind::credit_note) || !blank(d.tcode))
        return Q::refused("Quick entry takes a new invoice or credit note.");
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& ac = tables.open("pl_ac");
    ac.set_order(pl_ac::by_code);
    std::string type = text::trim(ptype);
    if (type.empty() && !blank(d.acode) && ac.seek_exact(d.acode)) type = ac.trimmed(pl_ac::ac_pmcode);
    if (type.empty()) type = text::trim(text::left(frame::read_setting(c, ac_st::pl_payment_type), 8));
    // The supplier and its turnover, held for both halves before the transaction opens.
    frame::HeldRecords held(c);
    if (!blank(d.acode) && !detail::hold_posting_records(c, tables, held, d.acode, d.tdate)) return Q::refused(supplier_locked);
    PlQuickSaved out;
    PlDocument work = d;  // the window's document changes only when the pair is posted
    try {
        db::Transaction txn(th.database());
        frame::Result<PlSaved> s = pl_tran_save(c, work, "P");
        if (!s) return Q::refused(s.reason());
        out.document = *s;
        PlMoneyEntry e{.type = work.kind == doc_kind::credit_note ? kind::refund : kind::payment,
                       .acode = work.acode, .date = work.tdate, .ptype = type, .curr = work.curr, .ref = work.ref,
                       .amount = r2(work.value() - work.cisded), .base = r2(work.base_value() - work.cisded),
                       .allocate_to = s->tcode};
        frame::Result<PlMoneySaved> m = pl_money_save(c, e);
        if (!m) return Q::refused(m.reason());
        if (!m->allocated) return Q::refused(m->allocation_refused);
        out.payment = m->tcode;
        th.set_order(pl_th::by_code);
        for (const auto& [code, other] : {std::pair{s->tcode, m->tcode}, std::pair{m->tcode, s->tcode}}) {
            if (!th.seek_exact(code)) throw Refusal("Transaction " + visible_tran_code(code) + " not found?");
            th.replace({{pl_th::th_input, Value(std::string(quick_entry))}, {pl_th::th_xtran, Value(other)}});
        }
        txn.commit();
    } catch (const Refusal& r) {
        return Q::refused(r.what());
    }
    d = std::move(work);
    return out;
}

}  // namespace acc::purchase
