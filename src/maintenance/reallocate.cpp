// An account's allocations removed and made again, oldest first, through its ledger's
// calls.
#include <algorithm>
#include <set>

#include "frame/procs/data_access.h"
#include "frame/procs/ledger_repair.h"
#include "maintenance/maintenance.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/pl_alloc.h"
#include "sales/sl_alloc.h"

namespace acc::maintenance {

namespace {

// Rebuilds one account's allocations inside a single database transaction. It collects the
// account's postings, takes back the allocations those postings made, then reads the postings
// again and pairs negative outstanding amounts with positive ones, oldest first. The changes go
// through the sales or purchase ledger's own calls. A refusal from one of them is thrown as a
// private type, so control leaves the block before the commit and the caller receives the reason.
struct Refused {
    std::string reason;
};

struct Open {
    Date date;
    std::string tcode;
    Decimal left;
};

}  // namespace

frame::Result<int64_t> reallocate_account(const Book& book, std::string_view ledger, std::string_view acode) {
    using R = frame::Result<int64_t>;
    const bool sales = ledger == "S";
    const std::string account(acode);
    frame::Borrowed t(book);
    db::Cursor& th = t.open(sales ? "sl_th" : "pl_th");
    db::Cursor& ta = t.open(sales ? "sl_ta" : "pl_ta");
    // Reads the table afresh at each call, because the outstanding amounts differ before and after
    // the unallocation. The transaction code breaks ties within a date, which keeps the order
    // repeatable.
    auto posted = [&] {
        std::vector<Open> out;
        th.scan_storage({"th_acode", "th_hist", "th_tdate", "th_tcode", "th_ostdg"}, [&](int64_t, const std::vector<Value>& v) {
            const std::string hist = text::trim(v[1].text());
            if (v[0].text() == account && (hist == "C" || hist == "H")) out.push_back({v[2].date(), v[3].text(), v[4].number()});
            return true;
        });
        std::sort(out.begin(), out.end(),
                  [](const Open& a, const Open& b) { return a.date != b.date ? a.date < b.date : a.tcode < b.tcode; });
        return out;
    };
    int64_t made = 0;
    try {
        db::Transaction tx(th.database());
        std::set<std::string> mine;
        for (const Open& o : posted()) mine.insert(o.tcode);
        // The codes are gathered first and unallocated after the scan, so the table is not changed
        // while it is being read. The set gives one ledger call per transaction, however many
        // allocation rows it has.
        std::set<std::string> allocating;
        ta.scan_storage({"ta_tcode"}, [&](int64_t, const std::vector<Value>& v) {
            if (mine.count(v[0].text())) allocating.insert(v[0].text());
            return true;
        });
        for (const std::string& code : allocating) {
            auto r = sales ? sales::sl_unallocate_tcode(book, code) : purchase::pl_unallocate_tcode(book, code);
            if (!r) throw Refused{r.reason()};
        }
        std::vector<Open> credits, debits;
        for (const Open& o : posted()) {
            if (o.left < 0) credits.push_back({o.date, o.tcode, -o.left});
            else if (o.left > 0) debits.push_back(o);
        }
        // A credit of 100 against debits of 60 and 70 makes allocations of 60 and 40, leaving 30
        // on the second debit. The index is not reset between credits, since the debits before it
        // are used up.
        size_t d = 0;
        for (Open& c : credits)
            while (c.left > 0 && d < debits.size()) {
                Open& to = debits[d];
                const Decimal amount = std::min(c.left, to.left);
                auto r = sales ? sales::sl_allocate(book, c.tcode, to.tcode, amount)
                               : purchase::pl_allocate(book, c.tcode, to.tcode, amount);
                if (!r) throw Refused{r.reason()};
                ++made;
                c.left = (c.left - amount).round(2);
                to.left = (to.left - amount).round(2);
                if (!(to.left > 0)) ++d;
            }
        tx.commit();
    } catch (const Refused& r) {
        return R::refused(std::string(frame::repair_failed) + r.reason);
    }
    return made;
}

}  // namespace acc::maintenance
