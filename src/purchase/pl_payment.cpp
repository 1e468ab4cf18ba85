// Saving a payment made to a supplier: the header, the supplier's balance and both legs
// in one posting group, the allocation and the early settlement discount after it; an
// edit's delete in the same transaction.
#include "purchase/pl_payment.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tran_short.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "frame/procs/typed_text.h"
#include "nominal/nl_document_legs.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "purchase/internal/pl_support.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_esd.h"
#include "purchase/pl_records.h"
#include "sales/sl_batch.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;
namespace ac_cd = data::ac_cd;
namespace ac_st = data::ac_st;

using R = frame::Result<PlMoneySaved>;

using detail::blank;
using detail::is_home;
using detail::key;
using detail::r2;
using detail::Refusal;
using detail::supplier_locked;

constexpr size_t reference_width = 20;  // th_desc, the reference typed

// The caption of the amount input of each kind's window.
const char* amount_caption(int type) {
    return type == kind::bounced_payment ? "Amount Bounced" : type == kind::refund ? "Amount of Refund" : "Amount Paid";
}
// What the refusals call a kind's record.
std::string record_not_found(int type) {
    return type == kind::bounced_payment ? "Supplier bounced payment record not found?  "
           : type == kind::refund        ? "Supplier refund record not found?  "
                                         : "Supplier payment record not found?  ";
}

PlPaymentType payment_type_of(db::Cursor& cd, std::string_view code) {
    PlPaymentType pt;
    pt.code = text::pad_right(text::left(text::trim(code), 8), 8);
    if (blank(code)) return pt;
    cd.set_order(ac_cd::by_type_code);
    if (!cd.seek_exact("Y" + pt.code)) return pt;
    pt.found = true;
    pt.desc = cd.trimmed(ac_cd::cd_desc);
    pt.bank = cd.text(ac_cd::cd_ncode1);
    return pt;
}

// The checks of pl_money_check, over pl_ac, ac_cd and nl_ac of the caller's session.
frame::Result<bool> check_entry(const Book& c, const PlMoneyEntry& e, db::Cursor& ac, db::Cursor& cd, db::Cursor& nl,
                                PlPaymentType& pt) {
    using B = frame::Result<bool>;
    const frame::CompanyContext& co = c.company();
    ac.set_order(pl_ac::by_code);
    if (blank(e.acode) || !ac.seek_exact(e.acode)) return B::refused("You must select a supplier");
    if (!frame::check_date_ok(c, Value(e.date))) return B::refused("Valid date required");
    if (e.type != kind::payment && e.type != kind::bounced_payment && e.type != kind::refund)
        return B::refused("Only payments, bounced payments and refunds are saved here.  ");
    if (blank(e.curr)) return B::refused("Currency: Required");
    const bool home = is_home(co, e.curr);
    if (!home) {
        const std::optional<Decimal> rate = frame::get_exchange_rate(c, text::trim(e.curr));
        if (!rate)
            return B::refused(e.type == kind::payment ? std::string("Currency: Not found?")
                                                      : text::trim(e.curr) + " not found?");
        if (!(*rate > 0)) return B::refused("The exchange rate of " + text::trim(e.curr) + " must be greater than zero.  ");
    }
    if (blank(e.ptype)) return B::refused("Payment Type: Required");
    pt = payment_type_of(cd, e.ptype);
    if (!pt.found) return B::refused(text::trim(e.ptype) + " not found?");
    nl.set_order(data::nl_ac::by_code);
    db::Cursor::Narrow account(nl, {data::nl_ac::ac_ncode});  // only whether it exists
    if (blank(pt.bank) || !nl.seek_exact(pt.bank))
        return B::refused(co.app_nl + " account not found for payment type " + text::trim(pt.code) +
                          "?  Please correct, or use a different payment type.  ");
    for (const Decimal* v : {&e.amount, home ? &e.amount : &e.base}) {
        if (*v < 0)
            return B::refused(e.type == kind::refund && v == &e.amount ? "Amount of refund must be greater than zero,  "
                                                                        : "Amount must be greater than zero,  ");
        if (v->is_zero()) return B::refused(std::string(amount_caption(e.type)) + ": Required");
        if (*v > Decimal::parse("999999999999.99"))
            return B::refused("The amount is wider than its field (999999999999.99).  ");
    }
    if (e.advttr < 0 || e.advttr > Decimal::parse("999999999.99"))
        return B::refused("The tax on a payment in advance is outside its field (0 to 999999999.99).  ");
    // A batch's reference is shortened to make room for the batch code after it.
    if (const auto refused = frame::typed_text_refusal("reference", e.ref, blank(e.batch) ? reference_width : 0))
        return B::refused(*refused);
    if (const auto refused = frame::typed_text_refusal("notes", e.notes, 0, true)) return B::refused(*refused);
    return true;
}

}  // namespace

PlPaymentType pl_payment_type(const Book& c, std::string_view code) {
    frame::Borrowed tables(c);
    return payment_type_of(tables.open("ac_cd"), code);
}

frame::Result<bool> pl_money_check(const Book& c, const PlMoneyEntry& e) {
    frame::Borrowed tables(c);
    PlPaymentType pt;
    return check_entry(c, e, tables.open("pl_ac"), tables.open("ac_cd"), tables.open("nl_ac"), pt);
}

namespace {

// What the save of a supplier's money transaction works with, read and worked out before
// its transaction opens.
struct PlMoneySave {
    explicit PlMoneySave(const PlMoneyEntry& entry) : e(entry) {}
    const PlMoneyEntry& e;
    PlPaymentType pt;
    bool editing = false;
    std::string old_code;
    // The replaced payment: what the new one carries over from it.
    std::string dispute, discode, cwho, ctime;
    Date cdate;
    // The supplier, its account number, code and department; the creditors control, and
    // whether payments in advance are reported.
    int64_t ac_rec = 0;
    std::string accno, acode, dept, creditors;
    bool advance = false;
    // A payment is stored negative, a bounced payment or refund positive; in another
    // currency the base amount is the one typed.
    Decimal base, amount, value, cvalue;
    bool paid = false;
    std::string tdesc, curr;
};

// The replaced payment read and its supplier noted among the records to hold; empty,
// else why it can not be replaced.
std::optional<std::string> read_replaced(const Book& c, db::Cursor& th, db::Cursor& ac, PlMoneySave& m,
                                         std::vector<int64_t>& suppliers) {
    const int type = m.e.type;
    th.set_order(pl_th::by_code);
    if (!th.seek_exact(m.old_code) || th.integer(pl_th::th_type) != type) return record_not_found(type);
    const std::string what = text::trim(text::lower(pl_kind_name(type)));
    if (!status::posted(th.trimmed(pl_th::th_hist))) return "This " + what + " has been deleted already.  ";
    if (!frame::check_date_ok(c, Value(th.date(pl_th::th_tdate))))
        return "This " + what + " is from an accounting period that has been closed.  ";
    m.dispute = th.text(pl_th::th_dispute);
    m.discode = th.text(pl_th::th_discode);
    m.cdate = th.date(pl_th::th_cdate);
    m.ctime = th.text(pl_th::th_ctime);
    m.cwho = th.text(pl_th::th_cwho);
    ac.set_order(pl_ac::by_code);
    if (ac.seek_exact(th.text(pl_th::th_acode))) suppliers.push_back(ac.recno());
    return std::nullopt;
}

// The supplier: check_entry left the table on it; an edit's reads moved it. Its
// department or the ledger's, the creditors control and the advance payments setting.
void read_supplier(db::Cursor& ac, db::Cursor& st, PlMoneySave& m, std::vector<int64_t>& suppliers) {
    if (m.editing) {
        ac.set_order(pl_ac::by_code);
        ac.seek_exact(m.e.acode);  // checked above
    }
    m.ac_rec = ac.recno();
    if (std::find(suppliers.begin(), suppliers.end(), m.ac_rec) == suppliers.end()) suppliers.push_back(m.ac_rec);
    std::sort(suppliers.begin(), suppliers.end());
    m.accno = ac.text(pl_ac::ac_accno);
    m.acode = ac.text(pl_ac::ac_acode);
    m.dept = ac.text(pl_ac::ac_dept);
    if (blank(m.dept)) m.dept = text::left(frame::read_setting(st, ac_st::pl_default_department), 8);
    m.creditors = text::left(frame::read_setting(st, ac_st::pl_creditors_control), 8);
    m.advance = !frame::read_setting(st, ac_st::advance_payments_reporting).is_zero() &&
                frame::read_setting(st, ac_st::tax_scheme_purchases).to_int64() == 2;
}

// The amounts as stored, the header's description and currency.
void work_out_amounts(const frame::CompanyContext& co, PlMoneySave& m) {
    const PlMoneyEntry& e = m.e;
    const bool home = is_home(co, e.curr);
    m.base = r2(home ? e.amount : e.base);
    m.amount = r2(e.amount);
    m.paid = e.type == kind::payment;
    m.value = m.paid ? -m.base : m.base;
    m.cvalue = m.paid ? -m.amount : m.amount;
    m.tdesc = blank(e.batch) ? text::rtrim(e.ref) : sales::batch_desc(e.ref, e.batch);
    m.curr = text::pad_right(text::left(text::trim(e.curr), 8), 8);
}

// The header of the new payment, with the replaced one's creation stamps and dispute;
// returns its record.
int64_t write_header(const Book& c, db::Cursor& th, const PlMoneySave& m, const std::string& group,
                     const std::string& tcode) {
    const PlMoneyEntry& e = m.e;
    const bool editing = m.editing;
    const DateTime now = c.now();
    const std::string who = text::left(c.user, 6);
    th.append({{pl_th::th_tcode, Value(tcode)},
               {pl_th::th_type, Value(Decimal(e.type))},
               {pl_th::th_acode, Value(m.acode)},
               {pl_th::th_hist, Value(std::string(status::current))},
               {pl_th::th_tdate, Value(e.date)},
               {pl_th::th_desc, Value(m.tdesc)},
               {pl_th::th_ref, Value(m.pt.code)},
               {pl_th::th_ptype, Value(m.pt.code)},
               {pl_th::th_value, Value(m.value)},
               {pl_th::th_ostdg, Value(m.value)},
               {pl_th::th_cvalue, Value(m.cvalue)},
               {pl_th::th_advttr, Value(m.advance && m.paid ? r2(e.advttr) : Decimal(0))},
               {pl_th::th_pdate, Value(e.type == kind::bounced_payment ? now.date() : Date())},
               {pl_th::th_xref, Value(blank(e.batch) ? std::string() : key(e.batch))},
               {pl_th::th_curr, Value(m.curr)},
               {pl_th::th_dept, Value(m.dept)},
               {pl_th::th_nlpost, Value(group)},
               {pl_th::th_cdate, Value(editing ? m.cdate : now.date())},
               {pl_th::th_ctime, Value(editing ? m.ctime : now.time_text().substr(0, 5))},
               {pl_th::th_cwho, Value(editing ? m.cwho : who)},
               {pl_th::th_eddate, Value(editing ? now.date() : Date())},
               {pl_th::th_edtime, Value(editing ? now.time_text().substr(0, 5) : std::string(5, ' '))},
               {pl_th::th_edwho, Value(editing ? who : std::string(6, ' '))},
               {pl_th::th_dispute, Value(m.dispute)},
               {pl_th::th_discode, Value(m.discode)},
               {pl_th::th_notes, Value(e.notes)}});
    return th.recno();
}

// The legs: a payment credits the bank and debits creditors control, a bounced payment
// or a refund the other way round. A refused leg ends the save.
void post_legs(const Book& c, nominal::PostingGroup& g, const PlMoneySave& m, const std::string& tcode) {
    const frame::CompanyContext& co = c.company();
    const PlMoneyEntry& e = m.e;
    const std::string desc = nominal::get_nl_tran_desc(co, m.accno, data::tran_short(e.type), m.pt.code, m.tdesc);
    auto leg = [&](const std::string& account, const Decimal& debit, const Decimal& credit, const Decimal& cdebit,
                   const Decimal& ccredit, const std::string& what) {
        nominal::NlPostMore more{.notes = e.notes};
        more.curr = m.curr;
        more.cdebit = cdebit;
        more.ccredit = ccredit;
        const std::string n = g.post(account, co.app_pl_code, e.date, desc, m.dept, tcode, debit, credit, more);
        if (blank(n)) throw Refusal(nominal::leg_refused(g, text::lower(pl_kind_name(e.type)), what, account));
    };
    const std::string bank_what = "bank account of payment type " + text::trim(m.pt.code);
    if (m.paid) {
        leg(m.pt.bank, 0, m.base, 0, m.amount, bank_what);
        leg(m.creditors, m.base, 0, m.amount, 0, "creditors control account");
    } else {
        leg(m.pt.bank, m.base, 0, m.amount, 0, bank_what);
        leg(m.creditors, 0, m.base, 0, m.amount, "creditors control account");
    }
}

// After the posting, in the same transaction: the allocation the user agreed to (a
// refusal is told, the payment stays open), a batch payment's allocation to the
// supplier's oldest open items, and the picked invoice's early settlement discount.
void allocate_and_settle(const Book& c, const PlMoneySave& m, PlMoneySaved& out) {
    const PlMoneyEntry& e = m.e;
    if (!blank(e.allocate_to)) {
        frame::Result<Allocated> a = pl_allocate(c, out.tcode, key(e.allocate_to));
        out.allocated = a.ok();
        if (!a) out.allocation_refused = a.reason();
        else out.ostdg = r2(m.value - a->amount);
    }
    if (e.allocate_oldest && m.paid) {
        const Decimal left = pl_allocate_oldest(c, out.tcode, m.acode, m.base, m.pt.code);
        out.allocated = left < m.base;
        out.ostdg = -left;
    }
    if (!blank(e.early_settlement)) {
        frame::Result<PlEarlySettlement> esd = pl_post_early_settlement(c, key(e.early_settlement), e.date);
        if (!esd) throw Refusal(esd.reason());
        out.esd_tcode = esd->tcode;
    }
}

}  // namespace

frame::Result<PlMoneySaved> pl_money_save(const Book& c, const PlMoneyEntry& e, std::string_view replaces) {
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& st = tables.open("ac_st");
    tables.open("pl_ta");
    // The supplier's records are read with the fields the save takes, up to its balance.
    std::optional<db::Cursor::Narrow> supplier_narrow(std::in_place, ac, detail::supplier_fields());
    PlMoneySave m{e};
    if (frame::Result<bool> ok = check_entry(c, e, ac, tables.open("ac_cd"), tables.open("nl_ac"), m.pt); !ok)
        return R::refused(ok.reason());
    m.editing = !blank(replaces);
    m.old_code = m.editing ? key(replaces) : std::string();

    std::vector<int64_t> suppliers;
    if (m.editing)
        if (std::optional<std::string> why = read_replaced(c, th, ac, m, suppliers)) return R::refused(*why);
    read_supplier(ac, st, m, suppliers);
    work_out_amounts(c.company(), m);

    // The suppliers, waited for before the transaction opens, and the cash accounts.
    frame::HeldRecords held(c, "pl_ac");
    if (!held.lock(suppliers, true)) return R::refused(supplier_locked);
    frame::HeldRecords cash(c);
    if (frame::Result<bool> ok = nominal::hold_cash_accounts(c, cash, {m.pt.bank, m.creditors}); !ok)
        return R::refused("Can not post the payment: " + ok.reason());

    PlMoneySaved out;
    out.ostdg = m.value;
    try {
        db::Transaction txn(th.database());
        {
            nominal::PostingGroup g(c);
            out.group = g.code();
            if (m.editing) {
                frame::Result<PlDeleted> d = pl_delete_transaction(c, m.old_code, true);
                if (!d) throw Refusal(d.reason());
            }
            out.tcode = frame::get_new_code(c, frame::counter::pl_transaction, pl_th::by_code, pl_th::th_tcode);
            if (m.editing) {
                frame::Result<bool> moved = pl_dispute_handler(c, m.old_code, out.tcode);
                if (!moved) throw Refusal(moved.reason());
            }
            const int64_t new_rec = write_header(c, th, m, g.code(), out.tcode);
            ac.go(m.ac_rec);
            ac.replace(pl_ac::ac_balance, Value(r2(ac.number(pl_ac::ac_balance) + m.value)));
            supplier_narrow.reset();
            post_legs(c, g, m, out.tcode);
            if (const frame::Result<bool> posted = g.commit(); !posted)
                return R::refused("Can not post the " + text::lower(pl_kind_name(e.type)) + ": " + posted.reason());
            out.warnings = g.warnings();
            th.go_keys(new_rec);
        }
        allocate_and_settle(c, m, out);
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& x) {
        if (x.number() != db::err_value_too_wide && x.number() != db::err_record_in_use) throw;
        return R::refused(std::string("Can not post the payment: ") + x.what());
    }
    return out;
}

frame::Result<bool> pl_money_notes(const Book& c, std::string_view tcode, const std::string& notes) {
    using B = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    th.set_order(pl_th::by_code);
    if (!th.seek_exact(key(tcode))) return B::refused("Supplier payment record not found?  ");
    if (const auto refused = frame::typed_text_refusal("notes", notes, 0, true)) return B::refused(*refused);
    if (th.text(pl_th::th_notes) == notes) return false;
    frame::HeldRecords own(c, "pl_th");
    if (!own.lock({th.recno()}, false)) return B::refused("Payment record locked by another user or form.");
    db::Transaction txn(th.database());
    th.replace(pl_th::th_notes, Value(notes));
    txn.commit();
    return true;
}

}  // namespace acc::purchase
