// Deleting a stock movement: the rules that keep a ledger's movements, and the delete with
// its history record and the item's rebuild in one transaction.
#include "stock/sc_movement.h"

#include "data/tables_nl.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"

namespace acc::stock {

using namespace detail;

namespace {

namespace sc_mh = data::sc_mh;

// The sources of the documents that ledgers keep.
constexpr std::string_view ledger_sources[] = {"SL", "SO", "TF", "PL", "PO"};
// The sources of the nominal legs that carry a movement's code (a stock adjustment's).
constexpr std::string_view leg_sources[] = {"STK", "INV"};

constexpr const char* not_found_text = "Stock move record not found?";

}  // namespace

std::string sc_movement_delete_refusal(const Book& c, std::string_view mref) {
    frame::Borrowed t(c);
    db::Cursor& moc = t.open("sc_mo");
    if (!seek_exact(moc, sc_mo::by_mref, mref)) return {};
    const std::string href = moc.text(sc_mo::mo_href);
    if (!text::trim(href).empty()) {
        db::Cursor& mhc = t.open("sc_mh");
        if (seek_exact(mhc, sc_mh::by_href, href)) {
            const std::string source = mhc.trimmed(sc_mh::mh_source);
            for (std::string_view s : ledger_sources)
                if (source == s)
                    return "This stock movement belongs to a document of another ledger: reverse it at its source, "
                           "or by a stock adjustment.";
        }
    }
    db::Cursor& th = t.open("nl_th");
    for (std::string_view s : leg_sources) {
        th.set_order(data::nl_th::by_source);
        if (th.seek(std::string(s) + text::pad_right(mref, 8)))
            return "This stock movement has postings in the " + c.company().app_nl +
                   ": reverse it by a stock adjustment instead.";
    }
    return {};
}

Result<bool> sc_delete_movement(const Book& c, std::string_view mref) {
    using R = Result<bool>;
    frame::Borrowed t(c);
    db::Cursor& moc = t.open("sc_mo");
    db::Cursor& stc = t.open("sc_st");
    if (!seek_exact(moc, sc_mo::by_mref, mref)) return R::refused(not_found_text);
    if (std::string why = sc_movement_delete_refusal(c, mref); !why.empty()) return R::refused(why);
    seek_exact(moc, sc_mo::by_mref, mref);
    const std::string item = moc.text(sc_mo::mo_scode);

    // The movement, then the item's data record, one attempt each, before the transaction.
    frame::HeldRecords held(c);
    if (!held.lock(moc, frame::LockWait::once))
        return R::refused("Unable to delete.  The stock movement record locked on " + moc.trimmed(data::sc_mo::xx_rlock));
    const bool has_data = seek_exact(stc, sc_st::by_code, item);
    if (has_data && !held.lock(stc, frame::LockWait::once))
        return R::refused("Unable to delete.  The stock record locked on " + stc.trimmed(sc_st::xx_rlock));

    db::Transaction tx(moc.database());
    if (!seek_exact(moc, sc_mo::by_mref, mref)) return R::refused(not_found_text);
    sc_record_change(c, moc, "D");
    seek_exact(moc, sc_mo::by_mref, mref);
    moc.delete_record();
    if (has_data) {
        if (const Result<bool> rebuilt = sc_stock_rebalance(c, item); !rebuilt) return R::refused(rebuilt.reason());
    }
    tx.commit();
    return true;
}

}  // namespace acc::stock
