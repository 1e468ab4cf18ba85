// Purchase batches: the shared batch records under ledger "P", and the posting of a
// payment batch through pl_money_save.
#include "purchase/pl_batch.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "platform/db/cursor.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_payment.h"
#include "purchase/pl_records.h"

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

std::vector<std::string> pl_batch_faults(const Book& c, const Batch& b) {
    std::map<std::string, std::string> suppliers;
    return faults_of(c, b, suppliers);
}

frame::Result<BatchPosted> pl_batch_post(const Book& c, Batch& b) {
    using R = frame::Result<BatchPosted>;
    if (b.ledger != ledger) return R::refused("Only purchase ledger batches are posted here.  ");
    if (b.posted()) return R::refused("This batch has been posted already.  ");
    if (b.lines.empty()) return R::refused("A batch without lines can not be posted.  ");
    if (b.type != batch_kind::payments) return R::refused("Batches of this kind are not posted here.  ");
    std::map<std::string, std::string> acodes;
    if (std::vector<std::string> faults = faults_of(c, b, acodes); !faults.empty()) {
        std::string t = "The batch was not posted:";
        for (const std::string& f : faults) t += "\n" + f;
        return R::refused(t);
    }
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
