// Posting a sales batch: every line checked again, then in one transaction the batch
// saved and marked posted, and each line made an invoice, credit note or payment
// received, each document in a posting group of its own inside one PostingBatch that
// is committed only when every document was posted.
#include <algorithm>
#include <map>
#include <optional>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_batch_rows.h"
#include "sales/internal/sl_doc_post.h"
#include "sales/internal/sl_rows.h"
#include "sales/sl_alloc.h"
#include "sales/sl_batch.h"
#include "sales/sl_codes.h"
#include "sales/sl_document.h"
#include "sales/sl_payment.h"
#include "sales/sl_proc.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

namespace ac_bh = data::ac_bh;
namespace ac_cd = data::ac_cd;
namespace ac_st = data::ac_st;
namespace sl_ac = data::sl_ac;
namespace sl_da = data::sl_da;
namespace sl_td = data::sl_td;
namespace sl_th = data::sl_th;
namespace sl_tx = data::sl_tx;

const char* const customer_locked =
    "Customer record locked by another form or user.  It must be released before this transaction can be posted.";

Decimal r2(const Decimal& d) { return d.round(2); }
bool blank(std::string_view s) { return text::trim(s).empty(); }
// Two characters, right-aligned, as tax codes are keyed: 5 gives " 5" and 20 gives "20".
std::string two(int n) { return text::pad_left(std::to_string(n), 2); }

// A blank currency counts as the base currency, so a payment line that names none is not
// converted.
bool is_home(const frame::CompanyContext& co, std::string_view curr) {
    return blank(curr) || text::trim(curr) == text::trim(co.app_currency);
}

// Whether the general codes of a batch exist, each looked up once; a code as typed (a
// tax code: its two right-aligned digits).
class KnownCodes {
public:
    explicit KnownCodes(db::Cursor& cd) : cd_(cd) {}
    // Builds the key as the type letter and eight padded characters, and looks it up once. A code
    // that is not found is remembered as well, so a wrong department repeated over many lines
    // costs one seek.
    bool operator()(const char* type, std::string_view code) {
        // A tax code keeps its leading blank, since " 5" is its stored form; trimming it would
        // look for another key. Other codes are trimmed and put in upper case. More than eight
        // characters are cut to eight below, the same length batch_line_row stores.
        const std::string typed = std::string(type) == "T" ? text::rtrim(code) : text::upper(text::trim(code));
        const std::string key = type + text::pad_right(text::left(typed, 8), 8);
        auto it = seen_.find(key);
        if (it == seen_.end()) {
            // Set here because the constructor leaves the cursor's order alone.
            cd_.set_order(ac_cd::by_type_code);
            it = seen_.emplace(key, cd_.seek_exact(key)).first;
        }
        return it->second;
    }

private:
    db::Cursor& cd_;
    std::map<std::string, bool> seen_;
};

using Refusal = BatchLineRefused;

// The payment types of a batch's lines, each read once: a batch names a few types over
// its many lines.
class PaymentTypes {
public:
    explicit PaymentTypes(const Book& c) : c_(c) {}
    // The reference stays valid while more types are added, because a std::map does not move its
    // entries. The key is the code exactly as the line holds it, so two spellings of one type are
    // read separately. A type that does not exist is kept too, with `found` false.
    const PaymentType& operator()(const std::string& code) {
        auto it = seen_.find(code);
        if (it == seen_.end()) it = seen_.emplace(code, sl_payment_type(c_, code)).first;
        return it->second;
    }

private:
    const Book& c_;
    std::map<std::string, PaymentType> seen_;
};

// Whether a customer of the account number `accno` (upper case, trimmed) is on file,
// `ac` standing in the account number order.
bool customer_found(db::Cursor& ac, const std::string& accno) {
    // On success the cursor is left on the customer's record, and sl_batch_post reads the
    // account's fields from there. A code longer than eight characters is refused rather than cut,
    // since its first eight could be another customer's number. A record with a blank ac_acode
    // does not count as a customer.
    return !accno.empty() && text::length(accno) <= 8 && ac.seek_exact(accno) && !blank(ac.text(sl_ac::ac_acode));
}

// The customer of a line, as posting reads it.
struct Customer {
    // The record number, used to lock the customer and later to return to the record when a
    // payment changes its balance.
    int64_t rec = 0;
    // `acode` is the key written on the customer's transactions; `accno` is the visible number
    // used in messages and nominal descriptions.
    std::string acode, accno, dept;
    int termst = 0, terms = 0;
    // The default delivery address, read inside the posting's transaction at the
    // customer's first document.
    mutable std::optional<std::string> dcode;
};

}  // namespace

struct BatchLineChecks::Codes {
    explicit Codes(const Book& c) : tables(c), known(tables.open("ac_cd")) {}
    // Must stay declared before `known`: members are built in this order, and `known` keeps a
    // reference to a cursor that `tables` opens.
    frame::Borrowed tables;
    KnownCodes known;
};

// Keeps references to the book and the batch, so both must outlive the checks. The kind of batch
// is read from `b` at each call of add().
BatchLineChecks::BatchLineChecks(const Book& c, const Batch& b, std::string analysis_type, std::string analysis_name,
                                 bool taxed)
    : c_(c), b_(b), analysis_type_(std::move(analysis_type)), analysis_name_(std::move(analysis_name)), taxed_(taxed),
      codes_(std::make_unique<Codes>(c)) {}

// Defined here, where Codes is complete; in the header the unique_ptr could not delete a type that
// is only declared.
BatchLineChecks::~BatchLineChecks() = default;

// Appends to `why` without clearing it, so the caller can put its own faults for the line first.
// All the tests run, and one line can bring several faults.
void BatchLineChecks::add(const BatchLine& l, std::vector<std::string>& why) {
    const frame::CompanyContext& co = c_.company();
    KnownCodes& code_exists = codes_->known;
    const bool credits = b_.type == batch_kind::credit_notes;
    const bool opening = b_.type == batch_kind::opening_balances;
    // A blank department or analysis code is accepted; one that is filled in must be on file.
    if (!blank(l.dept) && !code_exists("D", l.dept)) why.push_back("department " + text::trim(l.dept) + " not found");
    if (!blank(l.sanal) && !code_exists(analysis_type_.c_str(), l.sanal))
        why.push_back(analysis_name_ + " " + text::trim(l.sanal) + " not found");
    // The range is tested first, so the lookup gets a number of at most two digits. With `taxed`
    // false the range is the whole test, and a code in 0 to 99 passes without being on file.
    if (l.taxcode < 0 || l.taxcode > 99 || (taxed_ && !code_exists("T", two(l.taxcode))))
        why.push_back(co.app_tax_short + " code " + std::to_string(l.taxcode) + " not found");
    // Net and the four taxes are tested one by one, so a wrong sign cannot hide in a correct
    // total: a credit note of -100.00 with tax of 20.00 is a fault although its gross is -80.00.
    // Zero passes for each kind. Opening balances are left to the test below.
    bool wrong_sign = false;
    for (const Decimal* v : {&l.value, &l.tax[0], &l.tax[1], &l.tax[2], &l.tax[3]})
        if (credits ? *v > 0 : (*v < 0 && b_.type == batch_kind::invoices)) wrong_sign = true;
    if (wrong_sign) why.push_back(credits ? "a credit note's amounts can not be above zero" : "negative amount");
    // An opening balance becomes an invoice or a credit note by its sign.
    if (opening) {
        // Zeros set neither flag. -100.00 with -20.00 passes and is posted as a credit note of
        // -120.00; 100.00 with -20.00 is a fault, because the sign would not tell which document
        // to make.
        bool above = false, below = false;
        for (const Decimal* v : {&l.value, &l.tax[0], &l.tax[1], &l.tax[2], &l.tax[3]}) {
            above = above || *v > 0;
            below = below || *v < 0;
        }
        if (above && below) why.push_back("an opening balance's amounts must all carry one sign");
    }
}

std::string BatchLineChecks::fault(int n, const std::vector<std::string>& why) {
    std::string t = "Line " + std::to_string(n) + ": ";
    for (size_t i = 0; i < why.size(); ++i) t += (i ? "; " : "") + why[i];
    return t;
}

// Goes through the whole batch instead of stopping at the first fault, so the user sees all
// failing lines at once. Nothing is written or locked here; sl_batch_post runs it before it takes
// any lock.
std::vector<std::string> sl_batch_faults(const Book& c, const Batch& b) {
    const frame::CompanyContext& co = c.company();
    frame::Borrowed tables(c);
    // The customers are looked up for their code alone.
    db::Cursor& ac = tables.open("sl_ac");
    ac.set_order(sl_ac::by_number);
    db::Cursor::Narrow narrow(ac, {sl_ac::ac_acode});
    PaymentTypes types(c);
    const bool payments = b.type == batch_kind::payments;
    BatchLineChecks documents(c, b, "S", "sales analysis code", co.app_istax);
    std::vector<std::string> faults;
    std::map<std::string, bool> customers;
    int n = 0;
    for (const BatchLine& l : b.lines) {
        ++n;
        std::vector<std::string> why;
        // The same normalising as in sl_batch_post, so both look for the same account. The result
        // is remembered per account, found or not.
        const std::string accno = text::upper(text::trim(l.accno));
        auto known = customers.find(accno);
        if (known == customers.end()) known = customers.emplace(accno, customer_found(ac, accno)).first;
        if (!known->second) why.push_back("Customer a/c " + accno + " could not be found?");
        // Applies to payments as well as documents. A blank date is reported as missing rather
        // than as lying outside the open periods.
        if (!frame::check_date_ok(c, Value(l.tdate)))
            why.push_back(l.tdate.blank() ? "no date" : "date " + l.tdate.dtoc(c.date_format()) + " in no open account period");
        if (!payments) {
            documents.add(l, why);
        } else {
            // A type that is missing and one without a bank account are separate faults; the bank
            // account is what post_payment debits.
            const PaymentType& pt = types(l.pmeth);
            if (!pt.found) why.push_back("payment type " + text::trim(l.pmeth) + " not found");
            else if (blank(pt.bank)) why.push_back("payment type " + text::trim(l.pmeth) + " has no bank account");
            if (!is_home(co, l.curr)) {
                // post_payment divides by this rate without testing it, so a currency with no
                // rate, or one of zero or less, has to be stopped here.
                const std::optional<Decimal> rate = frame::get_exchange_rate(c, text::trim(l.curr));
                if (!rate) why.push_back("currency " + text::trim(l.curr) + " not found");
                else if (!(*rate > 0)) why.push_back("the exchange rate of " + text::trim(l.curr) + " is not above zero");
            }
            // Lines hold payments as negative amounts: 50.00 received is stored as -50.00. The
            // message speaks of the amount as the user sees it, and an amount of 0 is refused too.
            if (!(l.value < 0)) why.push_back("the amount received must be above zero");
        }
        if (!why.empty()) faults.push_back(BatchLineChecks::fault(n, why));
    }
    return faults;
}

namespace {

// The default delivery address: the last by name of the customer's addresses marked
// default; blank when none is.
std::string delivery_address(db::Cursor& da, const std::string& acode) {
    std::string code;
    da.set_order(sl_da::by_account_name);
    // The values arrive in the order of the field list, the address code first and the default
    // mark second. Each marked address overwrites the one before it, so the last in name order
    // remains.
    da.scan_range_fields(acode, acode, {sl_da::da_dcode, sl_da::da_default}, [&](int64_t, const std::vector<Value>& v) {
        if (text::trim(v[1].text()) == "Y") code = v[0].text();
        return true;
    });
    return code;
}

// One invoice or credit note of a line: its header, line and tax row, then its posting.
// An opening balance is an invoice (a credit note when negative) whose sales leg goes
// to `sales_account`.
std::string post_document(const Book& c, frame::Borrowed& tables, const Batch& b, const BatchLine& l,
                          const Customer& cu, const std::string& sales_account, const PostingSettings& settings) {
    const frame::CompanyContext& co = c.company();
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& td = tables.open("sl_td");
    db::Cursor& tx = tables.open("sl_tx");
    // An opening balance takes its kind from the sign of its gross amount: -120.00 becomes a
    // credit note, 120.00 or 0.00 an invoice. The result decides the transaction type, the counter
    // of the reference and the sign of the quantity.
    const bool credit = b.type == batch_kind::credit_notes || (b.type == batch_kind::opening_balances && l.gross() < 0);
    // Two numbers are drawn: the transaction code, which ties header, line and tax row together,
    // and the reference, from the invoice or the credit note counter.
    const std::string tcode = frame::get_new_code(c, frame::counter::sl_transaction, sl_th::by_code, sl_th::th_tcode);
    const std::string ref = frame::get_new_code(c, credit ? frame::counter::sl_credit_note : frame::counter::sl_invoice,
                                                db::record_order);
    const DateTime now = c.now();
    // The header carries gross and tax, the line and tax row the net: 100.00 with 20.00 tax gives
    // th_value 120.00, th_tax 20.00 and td_value 100.00. Documents of a batch are in the base
    // currency, so the currency fields repeat the same amounts.
    const Decimal tax = r2(l.tax[0] + l.tax[1] + l.tax[2] + l.tax[3]);
    const Decimal value = l.gross();
    const std::string curr = text::trim(co.app_currency);
    // The document as values from the records written (read back nowhere) for its posting.
    DocumentRows rows;
    // The whole gross amount starts as outstanding, and th_xref records the batch the document
    // came from. The delivery address is looked up at the customer's first document and kept in
    // `cu.dcode`; a customer without a default keeps a blank one, which is not looked up again.
    th.append({{sl_th::th_tcode, Value(tcode)},
               {sl_th::th_type, Value(Decimal(credit ? kind::credit_note : kind::invoice))},
               {sl_th::th_acode, Value(cu.acode)},
               {sl_th::th_dcode, Value(cu.dcode ? *cu.dcode : cu.dcode.emplace(delivery_address(tables.open("sl_da"), cu.acode)))},
               // Nothing due (a line of 0.00) is settled from the start.
               {sl_th::th_hist, Value(std::string(value.is_zero() ? status::history : status::current))},
               {sl_th::th_tdate, Value(l.tdate)},
               {sl_th::th_ref, Value(ref)},
               {sl_th::th_desc, Value(text::left(l.desc, 20))},
               {sl_th::th_po_ref, Value(text::left(l.po_ref, 20))},
               {sl_th::th_value, Value(value)},
               {sl_th::th_tax, Value(tax)},
               {sl_th::th_tax1, Value(l.tax[0])},
               {sl_th::th_tax2, Value(l.tax[1])},
               {sl_th::th_tax3, Value(l.tax[2])},
               {sl_th::th_tax4, Value(l.tax[3])},
               {sl_th::th_curr, Value(curr)},
               {sl_th::th_cvalue, Value(value)},
               {sl_th::th_ctax, Value(tax)},
               {sl_th::th_ctax1, Value(l.tax[0])},
               {sl_th::th_ctax2, Value(l.tax[1])},
               {sl_th::th_ctax3, Value(l.tax[2])},
               {sl_th::th_ctax4, Value(l.tax[3])},
               {sl_th::th_ostdg, Value(value)},
               {sl_th::th_pdate, Value(payment_due(l.tdate, cu.termst, cu.terms))},
               {sl_th::th_dept, Value(text::left(l.dept, 8))},
               {sl_th::th_cdate, Value(now.date())},
               {sl_th::th_ctime, Value(now.time_text().substr(0, 5))},
               {sl_th::th_cwho, Value(text::left(c.user, 6))},
               {sl_th::th_xref, Value(b.bcode)},
               {sl_th::th_source, Value(Decimal(origin::sales_ledger))},
               {sl_th::th_log, Value(frame::add_log(c, "", "Created (batch)"))}});
    // Read directly after the append, while the cursor still stands on the new record. The line
    // and tax rows below are taken the same way.
    rows.header = HeaderRow::read(th);
    td.append({{sl_td::td_tcode, Value(tcode)},
               {sl_td::td_line, Value(std::string("  1"))},
               {sl_td::td_qty, Value(Decimal(credit ? -1 : 1))},
               {sl_td::td_desc, Value(l.desc)},
               {sl_td::td_sanal, Value(text::left(l.sanal, 8))},
               {sl_td::td_taxcode, Value(Decimal(l.taxcode))},
               {sl_td::td_each, Value(l.value)},
               {sl_td::td_value, Value(l.value)},
               {sl_td::td_curr, Value(curr)},
               {sl_td::td_ceach, Value(l.value)},
               {sl_td::td_cvalue, Value(l.value)}});
    rows.lines.push_back(LineRow::read(td));
    // The tax code is stored here as two characters, " 5" for 5, whereas the line above stores it
    // as a number.
    tx.append({{sl_tx::tx_tcode, Value(tcode)},
               {sl_tx::tx_taxcode, Value(two(l.taxcode))},
               {sl_tx::tx_tdate, Value(l.tdate)},
               {sl_tx::tx_desc, Value(l.tdesc)},
               {sl_tx::tx_goods, Value(l.value)},
               {sl_tx::tx_cgoods, Value(l.value)},
               {sl_tx::tx_tax1, Value(l.tax[0])},
               {sl_tx::tx_tax2, Value(l.tax[1])},
               {sl_tx::tx_tax3, Value(l.tax[2])},
               {sl_tx::tx_tax4, Value(l.tax[3])},
               {sl_tx::tx_ctax1, Value(l.tax[0])},
               {sl_tx::tx_ctax2, Value(l.tax[1])},
               {sl_tx::tx_ctax3, Value(l.tax[2])},
               {sl_tx::tx_ctax4, Value(l.tax[3])},
               {sl_tx::tx_rate1, Value(l.rate[0])},
               {sl_tx::tx_rate2, Value(l.rate[1])},
               {sl_tx::tx_rate3, Value(l.rate[2])},
               {sl_tx::tx_rate4, Value(l.rate[3])},
               {sl_tx::tx_ncode1, Value(l.ncode[0])},
               {sl_tx::tx_ncode2, Value(l.ncode[1])},
               {sl_tx::tx_ncode3, Value(l.ncode[2])},
               {sl_tx::tx_ncode4, Value(l.ncode[3])}});
    rows.taxes.push_back(TaxRow::read(tx));
    // Posts from the collected rows. `sales_account` is filled by sl_batch_post for opening
    // balances alone, and `settings` is shared by all documents of the batch.
    frame::Result<PostedDocument> posted = sl_post_invoice(c, rows, "N", sales_account, &settings);
    // Thrown rather than returned, so that it leaves the callback and reaches sl_batch_post_lines,
    // which gives up the whole batch.
    if (!posted) throw Refusal(posted.reason());
    return tcode;
}

// One payment received of a line: its header, the balance, the bank and debtors control
// legs in a group of its own, and the allocation to the oldest open items when asked.
std::string post_payment(const Book& c, frame::Borrowed& tables, const Batch& b, const BatchLine& l, const Customer& cu,
                         const PaymentType& pt, const std::string& debtors, const std::string& default_dept) {
    const frame::CompanyContext& co = c.company();
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& ac = tables.open("sl_ac");
    const bool home = is_home(co, l.curr);
    const std::string curr = home ? text::trim(co.app_currency) : text::trim(l.curr);
    // `cvalue` is the amount in the payment's currency and `value` the one in the base currency,
    // both negative. At a rate of 1.10, -110.00 gives a `value` of -100.00; in the base currency
    // the two are equal.
    const Decimal cvalue = r2(l.value);
    Decimal value = cvalue;
    if (!home) value = r2(cvalue / *frame::get_exchange_rate(c, curr));  // checked above: known, above 0
    // The department comes from the customer, or from the ledger's default setting when the
    // customer has none. Payment lines store no department of their own.
    const std::string dept = blank(cu.dept) ? default_dept : cu.dept;
    const std::string tcode = frame::get_new_code(c, frame::counter::sl_transaction, sl_th::by_code, sl_th::th_tcode);
    const std::string desc = batch_desc(l.ref, b.bcode);
    const DateTime now = c.now();

    // Opened before the header is written, because the header stores the group's code in
    // th_nlpost.
    nominal::PostingGroup g(c);
    th.append({{sl_th::th_tcode, Value(tcode)},
               {sl_th::th_type, Value(Decimal(kind::payment))},
               {sl_th::th_acode, Value(cu.acode)},
               {sl_th::th_hist, Value(std::string(status::current))},
               {sl_th::th_tdate, Value(l.tdate)},
               {sl_th::th_ref, Value(pt.code)},
               {sl_th::th_ptype, Value(pt.code)},
               {sl_th::th_desc, Value(desc)},
               {sl_th::th_value, Value(value)},
               {sl_th::th_cvalue, Value(cvalue)},
               {sl_th::th_curr, Value(curr)},
               {sl_th::th_ostdg, Value(value)},
               {sl_th::th_dept, Value(dept)},
               {sl_th::th_cdate, Value(now.date())},
               {sl_th::th_ctime, Value(now.time_text().substr(0, 5))},
               {sl_th::th_cwho, Value(text::left(c.user, 6))},
               {sl_th::th_xref, Value(b.bcode)},
               {sl_th::th_nlpost, Value(g.code())},
               {sl_th::th_source, Value(Decimal(origin::sales_ledger))}});
    // Goes back to the customer's record, as the shared cursor may stand elsewhere. The record has
    // been locked since before the transaction, so no other user changes the balance between the
    // read and the write. Since `value` is negative the balance falls: 500.00 with a payment of
    // -100.00 becomes 400.00.
    ac.go(cu.rec);
    ac.replace(sl_ac::ac_balance, Value(r2(ac.number(sl_ac::ac_balance) + value)));

    const std::string leg_desc = nominal::get_nl_tran_desc(co, cu.accno, data::tran_short(kind::payment), desc);
    // Posts one side of the payment. A blank result from the group means the leg was refused; the
    // group's last warning is then given as the reason, and the exception undoes the batch.
    auto leg = [&](const std::string& account, const Decimal& debit, const Decimal& credit, const Decimal& cdebit,
                   const Decimal& ccredit, const std::string& what) {
        nominal::NlPostMore more{.notes = std::string(), .curr = curr, .cdebit = cdebit, .ccredit = ccredit};
        if (blank(g.post(account, co.app_sl_code, l.tdate, leg_desc, dept, tcode, debit, credit, more))) {
            const auto& w = g.warnings();
            throw Refusal("Can not post the payment of " + text::trim(cu.accno) + ", " + what + ": " +
                          (w.empty() ? std::string("its posting was refused.") : text::trim(w.back())));
        }
    };
    // The signs are turned, since debits and credits are given as positive amounts: a `value` of
    // -100.00 debits the bank with 100.00, and the next call credits debtors with 100.00. Both
    // legs use the same pair of amounts, so the group balances in either currency.
    leg(pt.bank, -value, 0, -cvalue, 0, "bank account of payment type " + text::trim(pt.code));
    leg(debtors, 0, -value, 0, -cvalue, "debtors control account");
    if (frame::Result<bool> ok = g.commit(); !ok)
        throw Refusal("Can not post the payment of " + text::trim(cu.accno) + ": " + ok.reason());

    // Oldest first; an item another user holds is passed over.
    if (b.alloc) sl_allocate_oldest(c, tcode, cu.acode, -value);
    // Becomes this line's entry in BatchPosted::tcodes.
    return tcode;
}

}  // namespace

frame::Result<BatchPosted> sl_batch_post(const Book& c, Batch& b) {
    using R = frame::Result<BatchPosted>;
    // The tests that need no lookup come first. Unlike the later faults they concern the batch as
    // a whole, and each refuses by itself.
    if (b.ledger != "S") return R::refused("Only sales ledger batches are posted here.  ");
    if (b.posted()) return R::refused("This batch has been posted already.  ");
    if (b.lines.empty()) return R::refused("A batch without lines can not be posted.  ");
    // A kind not listed here would otherwise reach post_document and be made an invoice.
    if (b.type != batch_kind::invoices && b.type != batch_kind::credit_notes && b.type != batch_kind::payments &&
        b.type != batch_kind::opening_balances)
        return R::refused("Batches of this kind are not posted here.  ");
    // Checked before any lock is taken, so a batch with mistakes does not make other users wait.
    // The reasons are put on lines of their own below the heading.
    if (std::vector<std::string> faults = sl_batch_faults(c, b); !faults.empty()) {
        std::string t = "The batch was not posted:";
        for (const std::string& f : faults) t += "\n" + f;
        return R::refused(t);
    }
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& st = tables.open("ac_st");
    // Opened ahead of the locks and the transaction, so a table that cannot be opened stops the
    // posting before anything is held or written.
    for (const char* t : {"sl_th", "sl_td", "sl_tx", "sl_to", "sl_ta", "sl_da", "ac_bt", "ac_bh", "ac_cd", "nl_ac"})
        tables.open(t);
    const std::string debtors = text::left(frame::read_setting(st, ac_st::sl_debtors_control), 8);
    const std::string default_dept = text::left(frame::read_setting(st, ac_st::sl_default_department), 8);
    std::string opening_account;
    // Read for opening balances alone; for other kinds the account stays empty and is passed on
    // that way.
    if (b.type == batch_kind::opening_balances) {
        opening_account = text::left(frame::read_setting(st, ac_st::sl_opening_balances), 8);
        if (blank(opening_account))
            return R::refused("The batch was not posted: no account for opening balances is set in the sales ledger "
                              "settings.");
    }

    // The customers of the lines, each read once; locked (waited for) before the
    // transaction opens, in record order, with the batch's header.
    std::map<std::string, Customer> customers;
    std::vector<int64_t> records;
    ac.set_order(sl_ac::by_number);
    for (const BatchLine& l : b.lines) {
        const std::string accno = text::upper(text::trim(l.accno));
        // A customer with several lines is read and locked once, and the lines share the entry,
        // including the delivery address it remembers.
        if (customers.count(accno)) continue;
        Customer cu;
        // Looked up again although sl_batch_faults found it, because the account may have gone in
        // between and because the fields below are read from the record this leaves the cursor on.
        if (!customer_found(ac, accno)) return R::refused("Customer a/c " + accno + " could not be found?");
        cu.acode = ac.text(sl_ac::ac_acode);
        cu.rec = ac.recno();
        cu.accno = ac.text(sl_ac::ac_accno);
        cu.dept = ac.text(sl_ac::ac_dept);
        cu.termst = static_cast<int>(ac.integer(sl_ac::ac_termst));
        cu.terms = static_cast<int>(ac.integer(sl_ac::ac_terms));
        records.push_back(cu.rec);
        customers.emplace(accno, cu);
    }
    // With one common order, two postings that share customers cannot each hold a record the other
    // waits for: if both need records 7 and 12, both ask for 7 first.
    std::sort(records.begin(), records.end());
    // Lives until this function returns, after the batch has been committed or given up, so the
    // customers stay locked through the whole posting.
    frame::HeldRecords held(c);
    // The first attempt does not wait. If it fails the user is told why, and the second attempt
    // waits; the posting is refused when that fails too.
    if (!held.lock("sl_ac", records, frame::LockWait::once)) {
        c.host.tell(customer_locked, "Record locked", frame::Tone::information);
        if (!held.lock("sl_ac", records)) return R::refused(customer_locked);
    }
    // The payment types read once, for the bank accounts held and the payments posted;
    // the posting settings once for every document.
    PaymentTypes types(c);
    const PostingSettings settings = read_posting_settings(c);
    if (b.type == batch_kind::payments) {
        // Payments change the debtors control account and the bank account of each line's payment
        // type, so these are held before the transaction starts. An account may appear in the list
        // more than once.
        std::vector<std::string> banks = {debtors};
        for (const BatchLine& l : b.lines) banks.push_back(types(l.pmeth).bank);
        if (frame::Result<bool> ok = nominal::hold_cash_accounts(c, held, banks); !ok)
            return R::refused("The batch was not posted: " + ok.reason());
    }
    // The callback refers to local variables here, which is sound because sl_batch_post_lines
    // calls it before returning and does not keep it.
    return sl_batch_post_lines(c, b, [&](const Batch& saved, const BatchLine& l) {
        // The key must be normalised just as it was when the map was filled; at() throws if it is
        // not found.
        const Customer& cu = customers.at(text::upper(text::trim(l.accno)));
        return b.type == batch_kind::payments ? post_payment(c, tables, saved, l, cu, types(l.pmeth), debtors, default_dept)
                                              : post_document(c, tables, saved, l, cu, opening_account, settings);
    });
}

frame::Result<BatchPosted> sl_batch_post_lines(const Book& c, Batch& b,
                                               const std::function<std::string(const Batch&, const BatchLine&)>& post) {
    using R = frame::Result<BatchPosted>;
    frame::Borrowed tables(c);
    frame::HeldRecords held(c);
    // Takes the header lock before the copy and the transaction. A batch not saved before has no
    // header to hold, and the save below creates one.
    if (auto h = hold_batch_header(tables, held, batch_key(b.bcode)); !h) return R::refused(h.reason());
    // The work is done on a copy, so a refusal or an exception leaves the caller's batch as it
    // was, still unposted and with its own stamps.
    Batch saved = b;
    BatchPosted out;
    try {
        nominal::PostingBatch batch(c, nominal::PostingBatch::Legs::at_commit);
        // Any line refused undoes the batch whole: its lines need no savepoints.
        c.data.database_of("nl_th").keep_whole();
        // Saving comes before the posting stamp, as save_batch_rows refuses a header that carries
        // a posting date. That same test stops a batch someone else posted since it was read.
        // Returning here leaves `batch` uncommitted.
        if (frame::Result<bool> s = save_batch_rows(c, tables, saved); !s) return R::refused(s.reason());
        db::Cursor& bh = tables.open("ac_bh");
        bh.set_order(ac_bh::by_code);
        // The save has put the code in its padded form and made sure of a header, so this finds
        // the record to stamp.
        bh.seek_exact(saved.bcode);
        const Date today = c.now().date();
        // Written before the lines are posted but in the same transaction, so the stamp and the
        // documents are kept or lost together.
        bh.replace({{ac_bh::bh_pdate, Value(today)}, {ac_bh::bh_pwho, Value(text::left(c.user, 6))}});
        saved.pdate = today;
        saved.pwho = text::trim(text::left(c.user, 6));
        // In list order, so `tcodes[i]` belongs to `lines[i]`. A refused line throws out of the
        // loop, and the codes gathered so far are dropped with `out`.
        for (const BatchLine& l : saved.lines) out.tcodes.push_back(post(saved, l));
        batch.commit();
    } catch (const BatchLineRefused& r) {
        return R::refused("The batch was not posted: " + std::string(r.what()));
    } catch (const db::DbError& e) {
        // A value too wide and a record held elsewhere are things the user can act on and become
        // refusals. Other errors are thrown on, and the batch is left uncommitted then as well.
        if (e.number() != db::err_value_too_wide && e.number() != db::err_record_in_use) throw;
        return R::refused("The batch was not posted: " + std::string(e.what()));
    }
    // Reached after the commit alone, so the caller sees the batch as posted just when it is on
    // file as posted.
    b = std::move(saved);
    return out;
}

}  // namespace acc::sales
