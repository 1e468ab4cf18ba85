// Purchase batches: the shared batch records under ledger "P", the posting of a payment
// batch through pl_money_save, and of invoices, credit notes and opening balances as
// one-line purchase documents through the purchase posting step.
#include "purchase/pl_batch.h"

#include <algorithm>
#include <map>
#include <set>

#include "access/rights.h"
#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "platform/db/cursor.h"
#include "platform/sys/text.h"
#include "purchase/internal/pl_doc_post.h"
#include "purchase/internal/pl_support.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_payment.h"
#include "purchase/pl_proc.h"
#include "purchase/pl_records.h"
#include "purchase/pl_rows.h"

namespace acc::purchase {

namespace {

namespace pl_ac = data::pl_ac;

constexpr const char* ledger = "P";
const char* const supplier_locked =
    "Supplier record locked by another form or user.  It must be released before this transaction can be posted.";

bool blank(std::string_view s) { return text::trim(s).empty(); }
const Decimal money_limit = Decimal::parse("999999999999.99");

// The payment of a line for supplier `acode`; base: the amount in the base currency at
// the rate of the day (0 while the currency has none above 0).
PlMoneyEntry entry_of(const Book& c, const Batch& b, const BatchLine& l, const std::string& acode) {
    PlMoneyEntry e{.type = kind::payment,
                   .acode = acode,
                   .date = l.tdate,
                   .ptype = l.pmeth,
                   .curr = blank(l.curr) ? text::trim(c.company().app_currency) : l.curr,
                   .ref = l.ref,
                   .amount = (-l.value).round(2)};
    e.base = e.amount;
    if (text::trim(e.curr) != text::trim(c.company().app_currency)) {
        const std::optional<Decimal> rate = frame::get_exchange_rate(c, text::trim(e.curr));
        e.base = rate && *rate > 0 ? (e.amount / *rate).round(2) : Decimal(0);
    }
    e.batch = text::trim(b.bcode);
    e.allocate_oldest = b.alloc;
    return e;
}

}  // namespace

Batch pl_batch_new(const Book& c, int type) { return sales::sl_batch_new(c, ledger, type); }

std::optional<Batch> pl_batch_read(const Book& c, std::string_view bcode) {
    std::optional<Batch> b = sales::sl_batch_read(c, bcode);
    if (b && b->ledger != ledger) return std::nullopt;
    return b;
}

frame::Result<bool> pl_batch_save(const Book& c, Batch& b) {
    if (b.ledger != ledger) return frame::Result<bool>::refused("Only purchase ledger batches are saved here.  ");
    return sales::sl_batch_save(c, b);
}

frame::Result<bool> pl_batch_delete(const Book& c, std::string_view bcode) {
    if (!pl_batch_read(c, bcode)) return frame::Result<bool>::refused("Could not find this batch?  ");
    return sales::sl_batch_delete(c, bcode);
}

Decimal pl_batch_value(const Book& c, const Batch& b) { return sales::sl_batch_value(c, b); }

namespace {

// The faults of the lines (pl_batch_faults); `suppliers` gets each line's supplier code by
// its account number (blank: none).
std::vector<std::string> faults_of(const Book& c, const Batch& b, std::map<std::string, std::string>& suppliers) {
    std::vector<std::string> faults;
    // The checks of a date, payment type and currency, made once for the lines that share
    // them (with the first such line's supplier and amount; the save checks each again).
    // Past the supplier, found here, they do not depend on which supplier it is.
    std::map<std::string, std::string> checked;
    int n = 0;
    for (const BatchLine& l : b.lines) {
        ++n;
        const std::string accno = text::upper(text::trim(l.accno));
        auto known = suppliers.find(accno);
        if (known == suppliers.end()) known = suppliers.emplace(accno, pl_acode_exact(c, accno)).first;
        std::string why;
        if (blank(known->second)) {
            why = "Supplier a/c " + accno + " could not be found?";
        } else if (!(l.value < 0) || -l.value > money_limit) {
            why = "the amount paid must be above zero and at most " + money_limit.to_string(2);
        } else {
            const std::string key = l.tdate.dtos() + "|" + text::trim(l.pmeth) + "|" + text::trim(l.curr);
            auto seen = checked.find(key);
            if (seen == checked.end()) {
                const frame::Result<bool> ok = pl_money_check(c, entry_of(c, b, l, known->second));
                seen = checked.emplace(key, ok ? std::string() : text::trim(ok.reason())).first;
            }
            why = seen->second;
        }
        if (!why.empty()) faults.push_back("Line " + std::to_string(n) + ": " + why);
    }
    return faults;
}

}  // namespace

namespace {

bool is_document_kind(int type) {
    return type == batch_kind::invoices || type == batch_kind::credit_notes || type == batch_kind::opening_balances;
}

// The faults of invoice, credit-note and opening-balance lines, in the words of the
// sales batch; `suppliers` as faults_of's.
std::vector<std::string> document_faults(const Book& c, const Batch& b, std::map<std::string, std::string>& suppliers) {
    const frame::CompanyContext& co = c.company();
    sales::BatchLineChecks checks(c, b, "R", "purchase analysis code", !co.app_notax_pl);
    std::vector<std::string> faults;
    int n = 0;
    for (const BatchLine& l : b.lines) {
        ++n;
        std::vector<std::string> why;
        const std::string accno = text::upper(text::trim(l.accno));
        auto known = suppliers.find(accno);
        if (known == suppliers.end()) known = suppliers.emplace(accno, pl_acode_exact(c, accno)).first;
        if (blank(known->second)) why.push_back("Supplier a/c " + accno + " could not be found?");
        if (!frame::check_date_ok(c, Value(l.tdate)))
            why.push_back(l.tdate.blank() ? "no date" : "date " + l.tdate.dtoc(c.date_format()) + " in no open account period");
        checks.add(l, why);
        if (co.app_notax_pl && (l.tax[0] != 0 || l.tax[1] != 0 || l.tax[2] != 0 || l.tax[3] != 0))
            why.push_back("the " + co.app_pl + " runs without " + co.app_tax_short);
        if (!why.empty()) faults.push_back(sales::BatchLineChecks::fault(n, why));
    }
    return faults;
}

std::vector<std::string> faults_of_kind(const Book& c, const Batch& b, std::map<std::string, std::string>& suppliers) {
    return is_document_kind(b.type) ? document_faults(c, b, suppliers) : faults_of(c, b, suppliers);
}

// A supplier of the lines, as the posting of its documents reads it.
struct Supplier {
    std::string acode;
    int64_t rec = 0;
    int termst = 0, terms = 0;
};

// The document of a line: its header, line and tax row as the purchase document window
// saves a one-line document, then posted in a group of its own. An opening balance is an
// invoice (a credit note when negative) whose purchase leg goes to `opening_account`.
std::string post_document_line(const Book& c, frame::Borrowed& tables, const Batch& b, const BatchLine& l,
                               const Supplier& su, const std::string& opening_account, int n) {
    const frame::CompanyContext& co = c.company();
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& td = tables.open("pl_td");
    db::Cursor& tx = tables.open("pl_tx");
    const bool credit = b.type == batch_kind::credit_notes || (b.type == batch_kind::opening_balances && l.gross() < 0);
    const std::string tcode = frame::get_new_code(c, frame::counter::pl_transaction, pl_th::by_code, pl_th::th_tcode);
    const DateTime now = c.now();
    const Decimal value = l.gross();
    const Decimal tax = detail::r2(l.tax[0] + l.tax[1] + l.tax[2] + l.tax[3]);

    PlDocumentRows rows;
    Header& h = rows.header;
    h.tcode = tcode;
    h.acode = su.acode;
    h.type = credit ? kind::credit_note : kind::invoice;
    h.hist = std::string(status::current);
    h.tdate = l.tdate;
    h.ref = text::trim(l.po_ref);
    h.desc = sales::batch_desc(l.desc, b.bcode);
    h.dept = text::left(l.dept, 8);
    h.curr = text::trim(co.app_currency);
    h.value = h.cvalue = value;
    h.tax = h.ctax = tax;
    h.tax1 = h.ctax1 = l.tax[0], h.tax2 = h.ctax2 = l.tax[1], h.tax3 = h.ctax3 = l.tax[2], h.tax4 = h.ctax4 = l.tax[3];
    h.pdate = l.tdate.add_days(get_pl_terms(su.termst, su.terms, l.tdate));
    h.cdate = now.date(), h.ctime = now.time_text().substr(0, 5), h.cwho = text::left(c.user, 6);
    h.log = frame::add_log(c, "", "Created");
    h.xref = b.bcode;
    th.append(h.row());
    rows.rec = th.recno();

    const int code = co.app_notax_pl ? 0 : l.taxcode;
    Line ln;
    ln.tcode = tcode;
    ln.line = "  1";
    ln.qty = Decimal(credit ? -1 : 1);
    ln.desc = l.desc;
    ln.sanal = text::upper(text::trim(l.sanal));
    ln.taxcode = co.app_notax_pl ? std::string() : text::pad_left(std::to_string(code), 2);
    ln.each = ln.ceach = l.value.abs();
    ln.value = ln.cvalue = l.value;
    td.append(ln.row());
    rows.lines.push_back(Line::read(td));

    const frame::TaxRate& rate = co.app_tax_tables.row(code);
    TaxRow x;
    x.tcode = tcode;
    x.taxcode = text::pad_left(std::to_string(code), 2);
    x.tdate = l.tdate;
    x.desc = text::left(rate.desc, 30);
    x.goods = x.cgoods = l.value;
    x.rate1 = rate.rate[0], x.rate2 = rate.rate[1], x.rate3 = rate.rate[2], x.rate4 = rate.rate[3];
    x.tax1 = x.ctax1 = l.tax[0], x.tax2 = x.ctax2 = l.tax[1], x.tax3 = x.ctax3 = l.tax[2], x.tax4 = x.ctax4 = l.tax[3];
    x.ncode1 = rate.ncode[0], x.ncode2 = rate.ncode[1], x.ncode3 = rate.ncode[2], x.ncode4 = rate.ncode[3];
    x.tax = x.levels();
    x.ctax = tax;
    tx.append(x.row());
    rows.taxes.push_back(x);

    const std::string at = "Line " + std::to_string(n) + ": ";
    nominal::PostingGroup g(c);
    const frame::Result<PlPosted> p = detail::post_document(c, tables, g, rows, opening_account);
    if (!p) throw sales::BatchLineRefused(at + p.reason());
    if (const frame::Result<bool> ok = g.commit(); !ok) throw sales::BatchLineRefused(at + ok.reason());
    return tcode;
}

// Posts a batch of invoices, credit notes or opening balances whose lines passed the
// checks; `acodes`: the suppliers they found.
frame::Result<BatchPosted> post_documents(const Book& c, Batch& b, const std::map<std::string, std::string>& acodes) {
    using R = frame::Result<BatchPosted>;
    if (!c.rights().may_add(company::Area::purchase_ledger))
        return R::refused("You do not have the rights to enter purchase documents.");
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& st = tables.open("ac_st");
    for (const char* t : {"pl_th", "pl_td", "pl_tx", "pl_to", "ac_bh", "ac_bt", "ac_cd", "nl_ac"}) tables.open(t);
    std::string opening_account;
    if (b.type == batch_kind::opening_balances) {
        opening_account = text::left(frame::read_setting(st, data::ac_st::pl_opening_balances), 8);
        if (blank(opening_account))
            return R::refused("The batch was not posted: no account for opening balances is set in the purchase "
                              "ledger settings.");
    }
    // The suppliers, each read once and held (waited for) in record order before the
    // transaction opens; then the turnover records of the years the lines fall in.
    std::map<std::string, Supplier> suppliers;
    std::vector<int64_t> records;
    ac.set_order(pl_ac::by_code);
    {
        db::Cursor::Narrow narrow(ac, {pl_ac::ac_acode, pl_ac::ac_termst, pl_ac::ac_terms});
        for (const auto& [accno, acode] : acodes) {
            if (!ac.seek_exact(acode)) return R::refused("Supplier a/c " + accno + " could not be found?");
            Supplier su{.acode = acode,
                        .rec = ac.recno(),
                        .termst = static_cast<int>(ac.integer(pl_ac::ac_termst)),
                        .terms = static_cast<int>(ac.integer(pl_ac::ac_terms))};
            records.push_back(su.rec);
            suppliers.emplace(accno, su);
        }
    }
    std::sort(records.begin(), records.end());
    frame::HeldRecords held(c);
    if (!held.lock("pl_ac", records, frame::LockWait::once)) {
        c.host.tell(supplier_locked, "Record locked", frame::Tone::information);
        if (!held.lock("pl_ac", records)) return R::refused(supplier_locked);
    }
    std::set<std::pair<std::string, std::string>> years;
    for (const BatchLine& l : b.lines) {
        const Supplier& su = suppliers.at(text::upper(text::trim(l.accno)));
        if (years.emplace(su.acode, nominal::get_nl_period(c, l.tdate).substr(0, 4)).second &&
            !detail::hold_posting_records(c, tables, held, su.acode, l.tdate))
            return R::refused(supplier_locked);
    }
    int n = 0;
    return sales::sl_batch_post_lines(c, b, [&](const Batch& saved, const BatchLine& l) {
        return post_document_line(c, tables, saved, l, suppliers.at(text::upper(text::trim(l.accno))), opening_account,
                                  ++n);
    });
}

}  // namespace

std::vector<std::string> pl_batch_faults(const Book& c, const Batch& b) {
    std::map<std::string, std::string> suppliers;
    return faults_of_kind(c, b, suppliers);
}

frame::Result<BatchPosted> pl_batch_post(const Book& c, Batch& b) {
    using R = frame::Result<BatchPosted>;
    if (b.ledger != ledger) return R::refused("Only purchase ledger batches are posted here.  ");
    if (b.posted()) return R::refused("This batch has been posted already.  ");
    if (b.lines.empty()) return R::refused("A batch without lines can not be posted.  ");
    if (b.type != batch_kind::payments && !is_document_kind(b.type))
        return R::refused("Batches of this kind are not posted here.  ");
    std::map<std::string, std::string> acodes;
    if (std::vector<std::string> faults = faults_of_kind(c, b, acodes); !faults.empty()) {
        std::string t = "The batch was not posted:";
        for (const std::string& f : faults) t += "\n" + f;
        return R::refused(t);
    }
    if (is_document_kind(b.type)) return post_documents(c, b, acodes);
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    for (const char* t : {"pl_th", "pl_ta", "ac_bh", "ac_bt", "ac_cd", "ac_st", "nl_ac"}) tables.open(t);

    // The suppliers of the lines, found by the checks, and the cash accounts they are paid
    // from (each payment type's once), held (waited for) before the transaction opens; the
    // suppliers in record order.
    std::vector<int64_t> records;
    std::vector<std::string> banks = {
        text::left(frame::read_setting(c, data::ac_st::pl_creditors_control), 8)};
    std::set<std::string> types;
    for (const BatchLine& l : b.lines)
        if (types.insert(text::trim(l.pmeth)).second) banks.push_back(pl_payment_type(c, l.pmeth).bank);
    ac.set_order(pl_ac::by_code);
    {
        db::Cursor::Narrow narrow(ac, {pl_ac::ac_acode});  // their record numbers alone
        for (const auto& [accno, acode] : acodes) {
            if (!ac.seek_exact(acode)) return R::refused("Supplier a/c " + accno + " could not be found?");
            records.push_back(ac.recno());
        }
    }
    std::sort(records.begin(), records.end());
    frame::HeldRecords held(c);
    if (!held.lock("pl_ac", records, frame::LockWait::once)) {
        c.host.tell(supplier_locked, "Record locked", frame::Tone::information);
        if (!held.lock("pl_ac", records)) return R::refused(supplier_locked);
    }
    if (frame::Result<bool> ok = nominal::hold_cash_accounts(c, held, banks); !ok)
        return R::refused("The batch was not posted: " + ok.reason());

    int n = 0;
    return sales::sl_batch_post_lines(c, b, [&](const Batch& saved, const BatchLine& l) {
        ++n;
        const frame::Result<PlMoneySaved> r =
            pl_money_save(c, entry_of(c, saved, l, acodes.at(text::upper(text::trim(l.accno)))));
        if (!r) throw sales::BatchLineRefused("Line " + std::to_string(n) + ": " + r.reason());
        return r->tcode;
    });
}

}  // namespace acc::purchase
