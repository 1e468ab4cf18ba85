// Posting a sales document: the customer's balance, the yearly turnover, the nominal
// legs and the header's posting fields, in one transaction through one posting group.
//
// The order of the legs: for a customer that is not internal the debtors control, the
// construction-industry deduction, the whole-document discount and the tax legs (one
// per tax account, in the order the accounts are first met over codes 0 to 99 and
// levels 1 to 4); for an internal customer the internal sales control and the
// discount. Then the lines (one leg each, or one per sales account in the
// minimum-postings mode of slot 27) and the cost lines whose analysis code names both
// a stock and a cost-of-sales account. An invoice puts the debtors, deduction,
// discount and cost-of-sales legs in the debit column and the others in the credit
// column; a note (kinds 2 and 3, negative amounts) puts each leg's negated amount in
// the other column.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_gw.h"
#include "data/tables_sl.h"
#include "frame/procs/allocation.h"
#include "frame/procs/data_access.h"
#include "frame/procs/kept_reads.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "nominal/nl_document_legs.h"
#include "nominal/nl_proc.h"
#include "platform/db/error.h"
#include "platform/db/locks.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_doc_post.h"
#include "sales/internal/sl_rows.h"
#include "sales/sl_proc.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace sl_to = data::sl_to;
namespace ac_cd = data::ac_cd;
namespace gw_jh = data::gw_jh;
namespace ac_st = data::ac_st;

const char* const customer_locked =
    "Customer record locked by another form or user.  It must be released before this transaction can be posted.";

Decimal r2(const Decimal& d) { return d.round(2); }

// One account's running total of the minimum-postings mode (or of the tax legs).
using Entry = nominal::AccountTotal;
using nominal::add_to;

// A sales analysis code: its accounts, kind and description; none when unknown.
struct Analysis {
    std::string sales, stock, cost_of_sales;
    int kind = 0;
    std::string desc;
};
std::optional<Analysis> analysis(db::Cursor& cd, const std::string& code) {
    if (text::trim(code).empty()) return std::nullopt;
    // The code's record, only the fields posting uses; the work area stays where it was.
    cd.set_order(ac_cd::by_type_code);
    const std::string key = "S" + text::pad_right(code, 8);
    std::optional<Analysis> found;
    cd.scan_range_fields(key, key, {ac_cd::cd_ncode1, ac_cd::cd_ncode3, ac_cd::cd_ncode4, ac_cd::cd_rate1, ac_cd::cd_desc},
                         [&](int64_t, const std::vector<Value>& v) {
                             found = Analysis{text::left(v[0].text(), 8), text::left(v[1].text(), 8),
                                              text::left(v[2].text(), 8), static_cast<int>(v[3].number().to_int64()),
                                              text::rtrim(v[4].text())};
                             return false;
                         });
    return found;
}

bool blank(const std::string& s) { return text::trim(s).empty(); }

// The analysis codes looked up on a connection, kept for the next documents while
// nothing can have changed the codes table.
using SeenCodes = std::map<std::string, std::optional<Analysis>>;

// The analysis codes a document uses, each looked up once.
class AnalysisCodes {
public:
    explicit AnalysisCodes(db::Cursor& cd)
        : cd_(cd), seen_(frame::kept_reads<SeenCodes>(cd.database(), cd.code())) {}
    const std::optional<Analysis>& operator[](const std::string& code) {
        auto it = seen_.find(code);
        if (it == seen_.end()) it = seen_.emplace(code, analysis(cd_, code)).first;
        return it->second;
    }

private:
    db::Cursor& cd_;
    SeenCodes& seen_;
};

// Why a posting was refused, naming the part of the document whose leg failed.
using Refusal = nominal::DocumentLegs::Refused;

}  // namespace

std::string kind_short_name(int type) {
    static const char* const names[] = {"Inv", "Deb", "Crn", "Pay", "Bpy", "Ref", "Adj",
                                        "W/O", "Con", "ESD", "Pro", "Adv", "Est"};
    if (type <= 0) return "Unknown";
    return type <= 13 ? names[type - 1] : "???";
}

std::string_view after_posting_window(AfterPosting offer) {
    switch (offer) {
        case AfterPosting::quick_payment: return "sl_customer_payment";
        case AfterPosting::payment_window: return "sl_tran_payment";
        case AfterPosting::allocate: return "sl_tran_allocate_modal";
        case AfterPosting::none: break;
    }
    return {};
}

namespace {

// The settings a posting reads, from `st` (ac_st); of each record its text alone.
PostingSettings posting_settings_of(db::Cursor& st) {
    db::Cursor::Narrow settings_text(st, std::vector<std::string_view>{ac_st::sl_debtors_control.field_name()});
    auto account_of = [&](data::TextSlot slot) { return text::left(frame::read_setting(st, slot), 8); };
    PostingSettings s;
    s.minimum = text::left(text::trim(frame::read_setting(st, ac_st::sl_minimum_postings)), 1) == "Y";
    s.debtors = account_of(ac_st::sl_debtors_control);
    s.internal_control = account_of(ac_st::sl_internal_control);
    s.discount_account = account_of(ac_st::sl_discount_account);
    s.cis_account = account_of(ac_st::sl_cis_account);
    s.default_sales = account_of(ac_st::nl_default_sales_analysis);
    return s;
}

// The tables a posting reads and writes.
struct PostingTables {
    db::Cursor& th;
    db::Cursor& ac;
    db::Cursor& to;
    db::Cursor& cd;
    db::Cursor& st;
};

// A record the caller found under its lock, read where it is while it holds the key.
template <class Holds>
bool at_hint(db::Cursor& t, int64_t rec, std::string_view key, Holds holds) {
    return rec > 0 && t.go(rec) && !t.deleted() && holds(t, key);
}

// 5. The customer, at the record the caller found or by its code.
bool find_customer(db::Cursor& ac, const DocumentRows& rows) {
    ac.set_order(sl_ac::by_code);
    const auto customer_holds = [](db::Cursor& t, std::string_view key) { return t.get(sl_ac::ac_acode).text() == key; };
    return at_hint(ac, rows.customer_rec, rows.header.acode, customer_holds) || ac.seek_exact(rows.header.acode);
}

// The records a posting holds: the year's turnover record found and held (0: none), by
// its key, and the year of the document's period.
struct PostingLocks {
    std::string turnover_key;
    int64_t turnover_rec = 0;
    std::string period_year;
};

// Record locks, all taken before the transaction opens, and given back however the
// posting ends (those this data session held already stay their holder's). The
// document: held by another session it cannot be written. 6. The customer (the
// message is shown when it is waited for) and the year's turnover record when there
// is one; a new turnover record is appended under the transaction's write lock, which
// keeps two postings from both adding it. Empty when all are held, else why not.
std::optional<std::string> lock_what_the_posting_writes(const Book& book, PostingTables& t, frame::HeldRecords& held,
                                                        const DocumentRows& rows, const std::string& shown,
                                                        PostingLocks& locks) {
    const HeaderRow& h = rows.header;
    // A record sought here that this data session held before (the save's locks) was read
    // after its lock was taken: it is not read again.
    auto hold_sought = [&](db::Cursor& cur, frame::LockWait wait) {
        if (!cur.eof() && book.data.locks(cur.database()).holds_record(cur.code(), cur.recno())) return true;
        return held.lock(cur, wait);
    };
    if (t.th.recno() != h.rec) t.th.go(h.rec);
    if (!held.lock(t.th, frame::LockWait::once))
        return "Can not post transaction " + shown + ": Transaction record in use by another user or form.";
    locks.period_year = text::trim(text::left(nominal::get_nl_period(book, h.tdate), 4));
    if (h.value.is_zero()) return std::nullopt;
    if (!hold_sought(t.ac, frame::LockWait::once)) {
        book.host.tell(customer_locked, "Record locked", frame::Tone::information);
        if (!held.lock(t.ac)) return std::string(customer_locked);
    }
    std::string year = locks.period_year.empty() ? book.company().app_year : locks.period_year;
    t.to.set_order(sl_to::by_account_year);
    locks.turnover_key = h.acode + text::pad_right(year, 4);
    const auto turnover_holds = [](db::Cursor& c, std::string_view key) {
        return c.get(sl_to::to_acode).text() + c.get(sl_to::to_year).text() == key;
    };
    if (at_hint(t.to, rows.turnover_rec, locks.turnover_key, turnover_holds) || t.to.seek_exact(locks.turnover_key)) {
        if (!hold_sought(t.to, frame::LockWait::bounded))
            return "Can not post transaction " + shown + ": Turnover record in use by another user or form.";
        locks.turnover_rec = t.to.recno();
    }
    return std::nullopt;
}

// 4. The tax table: the document's row of each code (the last one read when a code
// has two), in rising codes; levels 1 to 4.
std::vector<const TaxRow*> document_taxes(const DocumentRows& rows) {
    std::vector<const TaxRow*> taxes;
    for (const TaxRow& r : rows.taxes)
        if (r.taxcode >= 0 && r.taxcode < frame::tax_code_count) taxes.push_back(&r);
    std::stable_sort(taxes.begin(), taxes.end(), [](const TaxRow* a, const TaxRow* b) { return a->taxcode < b->taxcode; });
    return taxes;
}

// The document's legs as they are posted, and the text each one carries.
struct Legs {
    nominal::DocumentLegs& legs;
    const frame::CompanyContext& co;
    const std::string& accno;
    const std::string& short_name;
    const HeaderRow& h;
    const std::string& main_desc;
    std::string desc_of(const std::string& detail) const {
        return nominal::get_nl_tran_desc(co, accno, short_name, h.ref, detail, h.xref);
    }
    // One leg; `debit_side`: the column an invoice puts it in. A refused leg ends the
    // posting, naming what it was for.
    void leg(const std::string& account, const Decimal& amount, bool debit_side, const std::string& desc,
             const std::string& what) {
        legs.post(account, amount, debit_side, desc, what);
    }
};

// 10. Debtors, deduction, discount; 11. for an internal customer the internal sales
// control and the discount.
void post_control_legs(Legs& l, const PostingSettings& s, bool internal, const Decimal& full) {
    const HeaderRow& h = l.h;
    if (!internal) {
        l.leg(s.debtors, full, true, l.main_desc, "debtors control");
        l.leg(s.cis_account, h.cisded, true, l.main_desc + " CIS " + text::trim(h.cisrte.str(20, 4)) + "%",
              "construction-industry deduction");
        l.leg(s.discount_account, h.adisc, true, l.main_desc + " Disc " + text::trim(h.disc.str(20, 4)) + "%",
              "whole-document discount");
    } else {
        l.leg(s.internal_control, h.value, true, l.main_desc, "internal sales control");
        l.leg(s.discount_account, h.adisc, true, l.main_desc + " Disc " + text::trim(h.disc.str(20, 4)) + "%",
              "whole-document discount");
    }
}

// Tax legs, also for an internal customer, so that its group balances.
void post_tax_legs(Legs& l, const std::vector<const TaxRow*>& taxes) {
    std::vector<Entry> tax_legs;
    for (size_t i = 0; i < taxes.size(); ++i) {
        const TaxRow& r = *taxes[i];
        if (i + 1 < taxes.size() && taxes[i + 1]->taxcode == r.taxcode) continue;  // a later row of the code
        for (int k = 0; k < frame::tax_level_count; ++k)
            if (!r.tax[k].is_zero()) add_to(tax_legs, l.co.app_tax_tables.row(r.taxcode).ncode[k], r.tax[k], {});
    }
    for (const Entry& e : tax_legs) l.leg(e.account, e.amount, false, l.main_desc + " " + l.co.app_tax_short, "tax");
}

// What the lines and cost lines add up to: the header's analysis totals and the
// minimum-postings entries.
struct LineTotals {
    Decimal goods_qty, goods, labour, services;
    std::vector<Entry> sales_entries, stock_entries, cost_entries;
};

// 12. Lines.
void post_lines(Legs& l, const DocumentRows& rows, AnalysisCodes& codes, const PostingSettings& s,
                std::string_view sales_account, LineTotals& sum) {
    for (const LineRow& line : rows.lines) {
        const Decimal& line_value = line.value;
        const Decimal& qty = line.qty;
        const std::optional<Analysis>& an = codes[line.sanal];
        const std::string line_no = "line " + text::trim(line.line);
        if (line_value.is_zero()) {
            if (!qty.is_zero() && an && an->kind == analysis_kind::goods) sum.goods_qty = r2(sum.goods_qty + qty);
            continue;
        }
        std::string account = s.default_sales;
        if (an) {
            if (!blank(an->sales)) account = an->sales;
            if (an->kind == analysis_kind::goods) {
                sum.goods = r2(sum.goods + line_value);
                sum.goods_qty = r2(sum.goods_qty + qty);
            } else if (an->kind == analysis_kind::labour) {
                sum.labour = r2(sum.labour + line_value);
            } else if (an->kind == analysis_kind::services) {
                sum.services = r2(sum.services + line_value);
            }
        }
        if (!sales_account.empty()) account = std::string(sales_account);
        if (!s.minimum) {
            l.leg(account, line_value, false, l.desc_of(line.desc), line_no);
        } else {
            const std::string detail = an ? an->desc : std::string();
            add_to(sum.sales_entries, account, line_value, [&] { return l.desc_of(detail); });
        }
    }
}

// 13. Cost lines whose analysis code names a stock and a cost-of-sales account.
void post_cost_lines(Legs& l, const DocumentRows& rows, AnalysisCodes& codes, const PostingSettings& s,
                     LineTotals& sum) {
    for (const CostRow& c : rows.costs) {
        const Decimal& cost = c.value;
        if (cost.is_zero()) continue;
        const std::optional<Analysis>& an = codes[c.sanal];
        if (!an || blank(an->stock) || blank(an->cost_of_sales)) continue;
        const std::string what = "cost line " + std::to_string(c.ident);
        if (!s.minimum) {
            const std::string desc = l.desc_of(c.desc);
            l.leg(an->stock, cost, false, desc, what);
            l.leg(an->cost_of_sales, cost, true, desc, what);
        } else {
            add_to(sum.stock_entries, an->stock, cost, [&] { return l.desc_of(an->desc); });
            add_to(sum.cost_entries, an->cost_of_sales, cost, [&] { return l.desc_of(an->desc); });
        }
    }
}

// 14. The minimum-postings entries.
void post_minimum_entries(Legs& l, const LineTotals& sum) {
    for (const Entry& e : sum.sales_entries) l.leg(e.account, e.amount, false, e.desc, "sales account entry");
    for (const Entry& e : sum.stock_entries) l.leg(e.account, e.amount, false, e.desc, "stock account entry");
    for (const Entry& e : sum.cost_entries) l.leg(e.account, e.amount, true, e.desc, "cost-of-sales account entry");
}

// 6. Balance and turnover, with the legs' own year: the period that holds the
// date now (a period the legs made counts), else the current year's period 1.
void add_to_balance_and_turnover(const Book& book, PostingTables& t, const HeaderRow& h, bool internal,
                                 const Decimal& full, const PostingLocks& locks) {
    const Decimal& value = h.value;
    if (value.is_zero()) return;
    db::Cursor& ac = t.ac;
    db::Cursor& to = t.to;
    if (!internal) {
        ac.replace({{sl_ac::ac_balance, Value(r2(ac.number(sl_ac::ac_balance) + full))},
                    {sl_ac::ac_balvat, Value(r2(ac.number(sl_ac::ac_balvat) + frame::outstanding_tax(h.tax, full, value)))},
                    {sl_ac::ac_archive, Value("")}});
    }
    std::string year = locks.period_year;
    if (year.empty()) year = text::trim(text::left(nominal::get_nl_period(book, h.tdate), 4));
    if (year.empty()) year = book.company().app_year;
    const std::string key = h.acode + text::pad_right(year, 4);
    const Decimal net = r2(value - h.tax);
    // The record held above, read under its lock, is written as read; another year
    // (a period the legs made) is sought.
    const bool held_here =
        locks.turnover_rec != 0 && key == locks.turnover_key && !to.eof() && to.recno() == locks.turnover_rec;
    if (!held_here) to.set_order(sl_to::by_account_year);
    if (held_here || to.seek_exact(key)) {
        to.replace(sl_to::to_value, Value(r2(to.number(sl_to::to_value) + net)));
    } else {
        to.append({{sl_to::to_acode, Value(h.acode)}, {sl_to::to_year, Value(year)}, {sl_to::to_value, Value(net)}});
    }
}

// 15. The header: the analysis totals and the posting group that holds its legs.
void write_header_posting(db::Cursor& th, int64_t th_rec, const LineTotals& sum, const nominal::DocumentLegs& legs,
                          PostedDocument& out) {
    std::vector<db::Assignment> header = {{sl_th::th_items, Value(sum.goods_qty.abs())},
                                          {sl_th::th_anlgds, Value(sum.goods)},
                                          {sl_th::th_anllab, Value(sum.labour)},
                                          {sl_th::th_anlsrv, Value(sum.services)}};
    if (legs.count() > 0) header.emplace_back(sl_th::th_nlpost, Value(out.group));
    th.replace_at(th_rec, header);
    out.legs_posted = legs.count() > 0;
}

// 16. The workshop job the invoice is for: one attempt at its lock. The message for the
// user when it could not be marked invoiced, else empty.
std::string mark_job_invoiced(const Book& book, frame::Borrowed& tables, const HeaderRow& h) {
    if (h.source != origin::workshop_job || blank(h.xref) || !frame::has_table(book.data, "gw_jh")) return {};
    db::Cursor& jh = tables.open("gw_jh");
    jh.set_order(gw_jh::by_job);
    if (!jh.seek_exact(h.xref)) return {};
    if (!jh.lock_record())
        return "Can not update job status to 'Invoiced' on job " + text::trim(h.xref) +
               "  Job must be open in another form?  You'll now have to set the status manually in "
               "job details.  ";
    jh.replace(gw_jh::jh_status, Value(Decimal(job_invoiced)));
    jh.unlock_record();
    return {};
}

// 18. The offer, from the values as they now stand (the posting changed neither).
AfterPosting offer_after_posting(const frame::CompanyContext& co, const HeaderRow& h, bool cash, std::string_view cpay) {
    const bool home = text::trim(h.curr) == text::trim(co.app_currency);
    const std::string pay = cpay == "A" || cpay == "N" ? std::string(cpay) : std::string("Y");
    if (h.ostdg.is_zero()) return AfterPosting::none;
    if (cash && home && pay == "Y") return AfterPosting::quick_payment;
    if (cash && !home && pay == "Y") return AfterPosting::payment_window;
    if (pay == "A") return AfterPosting::allocate;
    return AfterPosting::none;
}

// The posting of the document as read, in the caller's borrowed tables; the settings
// `preset` when given, else read here.
frame::Result<PostedDocument> post_rows(const Book& book, frame::Borrowed& tables, const DocumentRows& rows,
                                        std::string_view cpay, std::string_view sales_account = {},
                                        const PostingSettings* preset = nullptr) {
    using frame::Result;
    const frame::CompanyContext& co = book.company();
    const HeaderRow& h = rows.header;
    const std::string shown = "S" + text::trim(h.tcode);
    if (h.type > kind::credit_note) return Result<PostedDocument>::refused("");

    PostingTables t{tables.open("sl_th"), tables.open("sl_ac"), tables.open("sl_to"), tables.open("ac_cd"),
                    tables.open("ac_st")};
    // 5. The customer: only the fields posting reads of it (and its keys), here and under
    // its lock.
    db::Cursor::Narrow customer(t.ac, {sl_ac::ac_status, sl_ac::ac_termst, sl_ac::ac_accno, sl_ac::ac_balance,
                                       sl_ac::ac_balvat});
    if (!find_customer(t.ac, rows)) {
        const std::string why = "Can not post transaction " + shown + ", customer not found?";
        frame::warning(book, why);
        return Result<PostedDocument>::refused(why);
    }
    frame::HeldRecords held(book);
    PostingLocks locks;
    if (std::optional<std::string> why = lock_what_the_posting_writes(book, t, held, rows, shown, locks))
        return Result<PostedDocument>::refused(*why);

    // 3. The settings and the document's tax analysis, read before the transaction.
    std::optional<PostingSettings> read_here;
    const PostingSettings& settings = preset ? *preset : read_here.emplace(posting_settings_of(t.st));
    const std::vector<const TaxRow*> taxes = document_taxes(rows);

    PostedDocument out;
    out.tcode = h.tcode;
    out.acode = h.acode;
    // The customer as it stands under its lock (read again when the lock was taken).
    const bool internal = t.ac.integer(sl_ac::ac_status) == customer_status::internal;
    const bool cash = t.ac.integer(sl_ac::ac_termst) <= 1;
    const std::string accno = t.ac.text(sl_ac::ac_accno);
    std::string job_message;
    try {
        // 7. One group for the whole document: its transaction holds the company database.
        nominal::PostingGroup g(book);
        out.group = g.code();
        const std::string short_name = kind_short_name(h.type);
        const std::string main_desc = nominal::get_nl_tran_desc(co, accno, short_name, h.ref, h.desc, h.xref);
        nominal::DocumentLegs legs(g, h.type == kind::invoice, co.app_sl_code, h.tdate, h.dept, h.tcode, shown);
        Legs l{legs, co, accno, short_name, h, main_desc};
        const Decimal full = r2(h.value - r2(h.cisded));
        post_control_legs(l, settings, internal, full);
        post_tax_legs(l, taxes);
        LineTotals sum;
        AnalysisCodes codes(t.cd);
        post_lines(l, rows, codes, settings, sales_account, sum);
        post_cost_lines(l, rows, codes, settings, sum);
        post_minimum_entries(l, sum);
        add_to_balance_and_turnover(book, t, h, internal, full, locks);
        write_header_posting(t.th, h.rec, sum, legs, out);
        job_message = mark_job_invoiced(book, tables, h);
        if (const Result<bool> posted = g.commit(); !posted)
            return Result<PostedDocument>::refused("Can not post transaction " + shown + ": " + posted.reason());
    } catch (const Refusal& r) {
        return Result<PostedDocument>::refused(r.what());
    } catch (const db::DbError& e) {
        if (e.number() != db::err_value_too_wide && e.number() != db::err_record_in_use) throw;
        return Result<PostedDocument>::refused("Can not post transaction " + shown + ": " + e.what());
    }
    if (!job_message.empty()) book.host.tell(job_message, "Job status not changed", frame::Tone::exclamation);

    // 17. The caller's lock on the document goes with the posting.
    held.release();
    if (t.th.recno() != h.rec) t.th.go_keys(h.rec);
    t.th.unlock_record();
    out.offer = offer_after_posting(co, h, cash, cpay);
    return out;
}

}  // namespace

frame::Result<PostedDocument> sl_post_invoice(const Book& book, std::string_view ctcode, std::string_view cpay) {
    const std::string code = text::pad_left(text::trim(ctcode), 8);
    // The reads before the record locks, those between them and the transaction, and the
    // tables put back after it share a read transaction each (the locks and the posting's
    // transaction end them).
    db::SharedRead reads(book.data.database_of("sl_th"));
    frame::Borrowed tables(book);
    // 1, 2. The document.
    std::optional<DocumentRows> rows = DocumentRows::read(tables, code);
    if (!rows) {
        const std::string why = "Can not post transaction S" + text::trim(ctcode) + ", record not found?";
        frame::warning(book, why);
        return frame::Result<PostedDocument>::refused(why);
    }
    return post_rows(book, tables, *rows, cpay);
}

frame::Result<PostedDocument> sl_post_invoice(const Book& book, const DocumentRows& rows, std::string_view cpay,
                                              std::string_view sales_account, const PostingSettings* settings) {
    db::SharedRead reads(book.data.database_of("sl_th"));  // as above
    frame::Borrowed tables(book);
    return post_rows(book, tables, rows, cpay, sales_account, settings);
}

frame::Result<PostedDocument> sl_post_invoice(const Book& book, frame::Borrowed& tables, const DocumentRows& rows,
                                              std::string_view cpay) {
    db::SharedRead reads(book.data.database_of("sl_th"));  // as above
    return post_rows(book, tables, rows, cpay);
}

PostingSettings read_posting_settings(const Book& book) {
    frame::Borrowed tables(book);
    return posting_settings_of(tables.open("ac_st"));
}

frame::Result<bool> sl_note_allocation(const Book& book, std::string_view ctcode, Date last_allocation,
                                       Decimal outstanding) {
    frame::Borrowed tables(book);
    db::Cursor& th = tables.open("sl_th");
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(text::pad_left(text::trim(ctcode), 8)))
        return frame::Result<bool>::refused("Can not find transaction S" + text::trim(ctcode) + "?");
    db::Transaction t(th.database());
    th.refresh();
    std::vector<db::Assignment> v = {{sl_th::th_ldate, Value(last_allocation)}, {sl_th::th_ostdg, Value(r2(outstanding))}};
    if (r2(outstanding).is_zero()) v.emplace_back(sl_th::th_hist, Value(std::string(status::history)));
    th.replace(v);
    t.commit();
    return true;
}

}  // namespace acc::sales
