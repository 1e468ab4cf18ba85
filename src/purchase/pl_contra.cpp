// The contra of both ledgers: the checks, the locks, and the one transaction that writes
// both records, both balances, the settlement of the items and the two legs.
#include "purchase/pl_contra.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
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
#include "purchase/pl_alloc.h"
#include "purchase/pl_records.h"
#include "sales/sl_alloc.h"
#include "sales/sl_contra.h"
#include "sales/sl_records.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;
namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace ac_st = data::ac_st;

using R = frame::Result<ContraSaved>;

// Sets a customer's debt against what is owed to the same party as a supplier, in one save. The
// entry is first checked, then the parties, the items and the control accounts are locked, and
// only then does one transaction write a contra in each ledger, both balances, the two nominal
// legs and the settlement of the items. ContraParties carries what the checks found to the later
// steps. Inside the transaction a step that can not go on throws a Refusal, whose text becomes the
// reason returned to the caller.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool blank(std::string_view s) { return text::trim(s).empty(); }
Decimal r2(const Decimal& v) { return v.round(2); }
// Codes are sought right-justified in 8 characters: "123" becomes five blanks and "123".
std::string key(std::string_view code) { return text::pad_left(text::trim(code), 8); }

const char* const customer_locked =
    "Customer record locked by another form or user.  It must be released before this transaction can be posted.";
const char* const supplier_locked =
    "Supplier record locked by another form or user.  It must be released before this transaction can be posted.";

// The two parties of a contra, their departments (else the ledgers') and the two
// control accounts.
struct ContraParties {
    // The record numbers serve for the locks, and the supplier's also to return to its record when
    // the balance is written.
    int64_t customer_rec = 0, supplier_rec = 0;
    std::string customer, customer_accno, sales_dept;
    std::string supplier, supplier_accno, purchase_dept;
    std::string debtors, creditors;
};

// The customer and the supplier, found by their codes, and the date; empty, else what is
// missing (in the words of the side entered).
std::optional<std::string> find_parties(const Book& c, db::Cursor& sac, db::Cursor& pac, const ContraEntry& e,
                                        bool sales_side, ContraParties& p) {
    sac.set_order(sl_ac::by_code);
    // An internal customer is refused in the same words as a missing one.
    if (blank(e.customer) || !sac.seek_exact(key(e.customer)) ||
        sac.integer(sl_ac::ac_status) == sales::customer_status::internal)
        return sales_side ? "You must select a customer" : "You must select a customer account     ";
    // The codes are taken from the record, not from the entry, so they have the stored form that
    // the held items' account codes are compared with.
    p.customer_rec = sac.recno();
    p.customer = sac.text(sl_ac::ac_acode);
    p.customer_accno = sac.text(sl_ac::ac_accno);
    p.sales_dept = sac.text(sl_ac::ac_dept);
    pac.set_order(pl_ac::by_code);
    if (blank(e.supplier) || !pac.seek_exact(key(e.supplier)))
        return sales_side ? "You must select a supplier account     " : "You must select a supplier";
    p.supplier_rec = pac.recno();
    p.supplier = pac.text(pl_ac::ac_acode);
    p.supplier_accno = pac.text(pl_ac::ac_accno);
    p.purchase_dept = pac.text(pl_ac::ac_dept);
    // The date comes last, so a missing party is reported before a bad date.
    if (!frame::check_date_ok(c, Value(e.date))) return "Valid date required";
    return std::nullopt;
}

// The items, by the side entered: listed once, their codes and their total; empty, else
// why they can not be contra'd.
std::optional<std::string> list_items(const ContraEntry& e, std::vector<std::string>& codes, Decimal& total) {
    if (e.items.empty()) return "Select the transactions to contra.  ";
    for (const auto& [caption, typed, limit, lines] :
         {std::tuple{"customer's description", &e.sales_desc, size_t{20}, false},
          std::tuple{"supplier's description", &e.purchase_desc, size_t{20}, false},
          std::tuple{"notes", &e.notes, size_t{0}, true}})
        if (const auto refused = frame::typed_text_refusal(caption, *typed, limit, lines)) return *refused;
    std::set<std::string> seen;
    for (const ContraItem& i : e.items) {
        const std::string code = key(i.tcode);
        // Compared as padded keys, so the same code typed with and without leading blanks is
        // caught; a repeat would count its amount twice in the total.
        if (!seen.insert(code).second) return "Transaction " + text::trim(code) + " is selected twice.  ";
        codes.push_back(code);
        // Items may be of either sign, and only their sum must be above zero: 100.00 and -20.00
        // give a contra of 80.00.
        total = r2(total + i.ostdg);
    }
    if (!(total > 0)) return "The contra total must be greater than zero.  ";
    // The greatest total has twelve digits before the point; 999999999999.99 passes and one
    // hundredth more is refused.
    if (total > Decimal::parse("999999999999.99")) return "The contra total is wider than its field.  ";
    return std::nullopt;
}

// The items held, read under their locks once, for the checks and the settlement alike:
// each of the party, current, and owing what the list showed. Empty, else why not.
std::optional<std::string> hold_items_as_listed(frame::HeldItems& items, const std::vector<std::string>& codes,
                                                const ContraEntry& e, const std::string& party) {
    // An item someone else holds can be tried again as it is; any other failure means the list
    // shown is out of date and must be selected afresh.
    switch (items.hold(codes)) {
    case frame::HeldItems::Hold::held:
        break;
    case frame::HeldItems::Hold::in_use:
        return "A selected transaction is in use by another form or user.  Please try again.  ";
    default:
        return std::string(contra_select_again);
    }
    // The codes were gathered in the order of the entry, so the item at k here is the entry's item
    // at k; the settlement check relies on the same order.
    for (size_t k = 0; k < e.items.size(); ++k) {
        const frame::HeldItem& i = items.items()[k];
        // An item paid, moved to history or changed since the list was shown fails here, since the
        // total was summed from the amounts in the entry.
        if (i.acode != party || i.hist != status::current || i.ostdg != r2(e.items[k].ostdg))
            return std::string(contra_select_again);
    }
    return std::nullopt;
}

// The control accounts and the departments the ledgers give a party without one.
void read_ledger_accounts(db::Cursor& st, ContraParties& p) {
    p.debtors = text::left(frame::read_setting(st, ac_st::sl_debtors_control), 8);
    p.creditors = text::left(frame::read_setting(st, ac_st::pl_creditors_control), 8);
    // The ledger's department stands in only when the party's record has none.
    if (blank(p.sales_dept)) p.sales_dept = text::left(frame::read_setting(st, ac_st::sl_default_department), 8);
    if (blank(p.purchase_dept)) p.purchase_dept = text::left(frame::read_setting(st, ac_st::pl_default_department), 8);
}

// The purchase contra and the supplier's balance.
void write_purchase_contra(const Book& c, db::Cursor& pth, db::Cursor& pac, const ContraEntry& e,
                           const ContraParties& p, const ContraSaved& out, const Decimal& value) {
    // The clock is read once, so the date and the time stamped on the record belong to the same
    // moment, even around midnight.
    const DateTime now = c.now();
    const std::string who = text::left(c.user, 6);
    // The value, the currency value and the outstanding amount all start as the same negative
    // figure, so the contra opens wholly unallocated. Each side's record names the other's
    // transaction, which is why both codes must exist before this is written.
    pth.append({{pl_th::th_tcode, Value(out.purchase_tcode)},
                {pl_th::th_type, Value(Decimal(kind::contra))},
                {pl_th::th_acode, Value(p.supplier)},
                {pl_th::th_hist, Value(std::string(status::current))},
                {pl_th::th_tdate, Value(e.date)},
                {pl_th::th_desc, Value(text::rtrim(e.purchase_desc))},
                {pl_th::th_ref, Value(text::trim(p.customer_accno))},
                {pl_th::th_xacnt, Value(p.customer)},
                {pl_th::th_xtran, Value(out.sales_tcode)},
                {pl_th::th_value, Value(value)},
                {pl_th::th_cvalue, Value(value)},
                {pl_th::th_ostdg, Value(value)},
                {pl_th::th_curr, Value(text::pad_right(text::left(text::trim(c.company().app_currency), 3), 3))},
                {pl_th::th_dept, Value(p.purchase_dept)},
                {pl_th::th_nlpost, Value(out.group)},
                {pl_th::th_cdate, Value(now.date())},
                {pl_th::th_ctime, Value(now.time_text().substr(0, 5))},
                {pl_th::th_cwho, Value(who)},
                {pl_th::th_eddate, Value(Date())},
                {pl_th::th_edtime, Value(std::string(5, ' '))},
                {pl_th::th_edwho, Value(std::string(6, ' '))},
                {pl_th::th_notes, Value(e.notes)}});
    // The balance is read after returning to the locked record and before it is written, so no
    // other change can be lost. A balance of 500.00 with a contra of 80.00 becomes 420.00.
    pac.go(p.supplier_rec);
    pac.replace(pl_ac::ac_balance, Value(r2(pac.number(pl_ac::ac_balance) + value)));
}

// The two legs: the debtors control credited, the creditors control debited. A refused
// leg ends the save.
void post_contra_legs(const Book& c, nominal::PostingGroup& g, const ContraEntry& e, const ContraParties& p,
                      const ContraSaved& out) {
    const frame::CompanyContext& co = c.company();
    auto leg = [&](const std::string& account, const std::string& source, const std::string& desc,
                   const std::string& dept, const std::string& ref, const Decimal& debit, const Decimal& credit,
                   const char* what) {
        // The posting gives back a code for the leg, and a blank one means refused; the group is
        // then asked for the reason.
        const std::string n =
            g.post(account, source, e.date, desc, dept, ref, debit, credit, nominal::NlPostMore{.notes = e.notes});
        if (blank(n)) throw Refusal(std::string("Can not post the contra, ") + what + ": " + nominal::why_leg_refused(g));
    };
    const std::string short_name = data::tran_short(kind::contra);
    // The total is credited here and debited by the next leg, so the two cancel out within the
    // group. Each leg's description names its own party's account and refers to the other's.
    leg(p.debtors, co.app_sl_code,
        nominal::get_nl_tran_desc(co, p.customer_accno, short_name, text::trim(p.supplier_accno), text::left(e.sales_desc, 20)),
        p.sales_dept, out.sales_tcode, 0, out.total, "debtors control");
    leg(p.creditors, co.app_pl_code,
        nominal::get_nl_tran_desc(co, p.supplier_accno, short_name, text::trim(p.customer_accno),
                                  text::left(e.purchase_desc, 20)),
        p.purchase_dept, out.purchase_tcode, out.total, 0, "creditors control");
}

// The items settled in full by the side entered, through its ledger's allocation.
void settle_items(const Book& c, bool sales_side, const ContraEntry& e, frame::HeldItems& items,
                  const ContraSaved& out) {
    // Only the items of the side entered are settled, against that side's own contra; the other
    // ledger's contra is not allocated by this step.
    const frame::Result<std::vector<frame::Allocated>> settled =
        sales_side ? sales::sl_allocate_each(c, out.sales_tcode, items, e.date)
                   : pl_allocate_each(c, out.purchase_tcode, items, e.date);
    if (!settled) throw Refusal("Can not settle the transactions: " + settled.reason());
    // Each item must have been settled by exactly what was listed, with the sign turned: an item
    // of 100.00 has to come back as -100.00. A part settlement throws, which undoes the whole
    // save.
    for (size_t k = 0; k < e.items.size(); ++k)
        if ((*settled)[k].amount != -r2(e.items[k].ostdg)) throw Refusal(contra_select_again);
}

}  // namespace

// Works in three stages whose order matters: checks that need no lock, then every lock, then the
// transaction. A refusal in the first two returns before anything is written; one in the third
// leaves the transaction without its commit. On success the result holds both transaction codes,
// the posting group and the total.
frame::Result<ContraSaved> pl_contra_save(const Book& c, const ContraEntry& e) {
    const bool sales_side = e.side == ContraSide::sales;
    frame::Borrowed tables(c);
    db::Cursor& sac = tables.open("sl_ac");
    db::Cursor& pac = tables.open("pl_ac");
    db::Cursor& pth = tables.open("pl_th");
    db::Cursor& st = tables.open("ac_st");
    tables.open("sl_th");
    tables.open("sl_ta");
    tables.open("pl_ta");
    tables.open("nl_ac");

    ContraParties p;
    if (std::optional<std::string> why = find_parties(c, sac, pac, e, sales_side, p)) return R::refused(*why);
    std::vector<std::string> codes;
    Decimal total;
    if (std::optional<std::string> why = list_items(e, codes, total)) return R::refused(*why);

    // Every lock before the transaction opens: the customer, the supplier, then the items.
    frame::HeldRecords held_customer(c, "sl_ac"), held_supplier(c, "pl_ac");
    // The locks are objects of this function declared outside the transaction, so they outlast it,
    // and both balances stay protected until the commit or the undoing is over.
    if (!held_customer.lock({p.customer_rec}, true)) return R::refused(customer_locked);
    if (!held_supplier.lock({p.supplier_rec}, true)) return R::refused(supplier_locked);
    // The items come from the ledger of the side entered, and the same held set goes on to the
    // settlement, so what was checked is what is settled.
    frame::HeldItems items = sales_side ? sales::sl_items_to_settle(c) : pl_items_to_settle(c);
    // The comparison with the list is made once the items are held; made earlier, an item could
    // change between the check and the settlement.
    if (std::optional<std::string> why = hold_items_as_listed(items, codes, e, sales_side ? p.customer : p.supplier))
        return R::refused(*why);
    // Must come before the next hold, which takes the two control accounts read here.
    read_ledger_accounts(st, p);
    frame::HeldRecords cash(c);
    if (frame::Result<bool> ok = nominal::hold_cash_accounts(c, cash, {p.debtors, p.creditors}); !ok)
        return R::refused("Can not post the contra: " + ok.reason());

    ContraSaved out;
    out.total = total;
    // Both contra records carry the total as a negative value, since a contra lowers what the
    // customer owes and what is owed to the supplier.
    const Decimal value = -total;
    try {
        db::Transaction txn(pth.database());
        {
            // The group lives in a block of its own, so it is committed and closed before the
            // settlement starts.
            nominal::PostingGroup g(c);
            out.group = g.code();
            // Both codes are drawn before either record is written, because each record stores the
            // other's code as its partner.
            out.sales_tcode = frame::get_new_code(c, frame::counter::sl_transaction, sl_th::by_code, sl_th::th_tcode);
            out.purchase_tcode = frame::get_new_code(c, frame::counter::pl_transaction, pl_th::by_code, pl_th::th_tcode);
            write_purchase_contra(c, pth, pac, e, p, out, value);
            // The sales contra and the customer's balance, by the sales engine.
            const frame::Result<bool> sold = sales::sl_contra_record(
                c, {.tcode = out.sales_tcode, .acode = p.customer, .date = e.date, .desc = e.sales_desc,
                    .supplier_accno = p.supplier_accno, .supplier_acode = p.supplier, .partner = out.purchase_tcode,
                    .value = value, .dept = p.sales_dept, .group = g.code(), .source = sales_side ? 1 : 9, .notes = e.notes});
            if (!sold) throw Refusal(sold.reason());
            post_contra_legs(c, g, e, p, out);
            // This commits the posting group only; the surrounding transaction is still open, and
            // returning here leaves it uncommitted, so the two contras already written do not
            // stay.
            if (const frame::Result<bool> posted = g.commit(); !posted)
                return R::refused(std::string("Can not post the contra: ") + posted.reason());
        }
        // The settlement comes after both contras are written, since it allocates the items to a
        // transaction that must already be on file.
        settle_items(c, sales_side, e, items, out);
        txn.commit();
    } catch (const Refusal& r) {
        // The transaction was opened inside the try block, so it has already been ended without a
        // commit when this runs.
        return R::refused(r.what());
    } catch (const db::DbError& x) {
        // Only a value too wide for its field and a record in use become a reason for the user;
        // any other database error goes on to the caller.
        if (x.number() != db::err_value_too_wide && x.number() != db::err_record_in_use) throw;
        return R::refused(std::string("Can not post the contra: ") + x.what());
    }
    return out;
}

}  // namespace acc::purchase
