// The clear-down of deleted transactions: the deleted sales and purchase transactions and
// the deleted nominal legs up to a cut-off removed for good through their owners' calls,
// and the diary event of what went, all in one transaction.
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/diary.h"
#include "frame/report/report_format.h"
#include "maintenance/maintenance.h"
#include "nominal/nl_proc.h"
#include "purchase/pl_delete.h"
#include "sales/sl_delete.h"

namespace acc::maintenance {

namespace {

std::string ledger_line(const Book& book, const std::string& ledger, size_t count, const Decimal& total) {
    return ledger + ": " + std::to_string(count) + " transactions, total value " + frame::money_text(book.formats, total) + "\r";
}

struct Refused {
    std::string reason;
};

}  // namespace

Date clear_down_default_cutoff(Date today) { return frame::sub_month(frame::start_month(today), 12).add_days(-1); }

frame::Result<std::string> clear_down(const Book& book, Date cutoff, const ClearDownLedgers& ledgers) {
    using R = frame::Result<std::string>;
    const frame::CompanyContext& co = book.company();
    std::string notes;
    frame::TableVisit th(book, "sl_th");
    // The tables the ledgers' deletes read, open for the whole run rather than opened and
    // closed again for each transaction.
    frame::Borrowed kept(book);
    for (const char* t : {"sl_ac", "sl_td", "sl_tc", "sl_tx", "sl_ta", "sl_to", "pl_th", "pl_ac", "pl_td", "pl_tx", "pl_ap",
                          "pl_to", "pl_ta", "sc_sf", "sc_st", "sc_mo", "sc_mh", "ac_st", "ac_im", "nl_th", "nl_ac", "nl_ap"})
        if (frame::has_table(book.data, t)) kept.open(t);
    try {
        db::Transaction txn(th->database());
        if (ledgers.sl) {
            auto sales = sales::sl_clear_deleted(book, cutoff);
            if (!sales) throw Refused{sales.reason()};
            notes += ledger_line(book, co.app_sl, static_cast<size_t>(sales->count), sales->total);
        }
        if (ledgers.pl) {
            auto purchases = purchase::pl_clear_deleted(book, cutoff);
            if (!purchases) throw Refused{purchases.reason()};
            notes += ledger_line(book, co.app_pl, static_cast<size_t>(purchases->count), purchases->total);
        }
        if (ledgers.nl) {
            auto legs = nominal::nl_remove_deleted_legs(book, cutoff);
            if (!legs) throw Refused{legs.reason()};
            notes += co.app_nl + ": " + std::to_string(legs->count) + " transactions, total debit " +
                     frame::money_text(book.formats, legs->debit) + " credit " +
                     frame::money_text(book.formats, legs->credit) + "\r";
        }
        frame::diary_event(book, "L", "R", "", clear_down_brief, notes);
        txn.commit();
    } catch (const Refused& r) {
        return R::refused(clear_down_failed + r.reason);
    }
    return notes;
}

}  // namespace acc::maintenance
