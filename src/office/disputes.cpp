// Disputes: a new dispute on an item, links to items and diary entries made and
// removed, OK's store with the resolution, and the cancel of a new dispute. Each is one
// transaction; the records it changes are locked before its first write.
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/procs/reminders.h"
#include "office/internal/office_internal.h"
#include "office/office_proc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::office {

namespace ac_dh = data::ac_dh;
namespace ac_dt = data::ac_dt;
namespace ac_dr = data::ac_dr;
using detail::HeldRecords;
using detail::item_table;

namespace {

// Brings a code to the eight-character, right-aligned form of the index keys: "1234" becomes four
// blanks and "1234". Trimming first means that a code already padded comes out unchanged.
std::string code8(const std::string& code) { return text::pad_left(text::trim(code), 8); }

std::string missing_item(const DisputeItem& i) {
    const bool sales = i.ledger == "S";
    if (i.kind == "O") return sales ? "Customer sales order not found?" : "Supplier purchase order not found?";
    return sales ? "Customer transaction not found?" : "Supplier transaction not found?";
}

std::string in_use(const std::string& ledger, const std::string& code) {
    return "Transaction reference " + ledger + text::trim(code) +
           " is in use by another form or user, nothing has been changed.  ";
}

// The item's record number in its table, 0 when it is not there.
int64_t find_item(frame::Borrowed& tables, const std::string& ledger, const std::string& kind, const std::string& code) {
    // The lookup switches the table to its code order and moves its cursor, so callers keep the
    // returned record number and go back to it before they read or write.
    const detail::ItemTable t = item_table(ledger, kind);
    db::Cursor& th = tables.open(t.table);
    th.set_order(t.order);
    return th.seek_exact(code8(code)) ? th.recno() : 0;
}

// The header of a dispute, positioned; false when there is none.
bool find_header(db::Cursor& dh, const std::string& dcode) {
    dh.set_order(ac_dh::by_code);
    return dh.seek_exact(code8(dcode));
}

// Goes to the record first because the items of one dispute can share a table, whose cursor then
// stands on whichever was looked up last. Without `code` th_discode keeps its value; an empty
// string blanks it.
void mark(db::Cursor& th, int64_t recno, const char* flag, std::optional<std::string> code) {
    th.go(recno);
    std::vector<db::Assignment> v{{"th_dispute", Value(flag)}};
    if (code) v.push_back({"th_discode", Value(*code)});
    th.replace(v);
}

void append_link(const Book& c, const std::string& dcode, const DisputeItem& item) {
    frame::dispute_link_add(c, dcode, {item.ledger, item.kind, code8(item.code)}, true);
}

}  // namespace

frame::Result<OpenedDispute> dispute_create(const Book& c, const DisputeItem& item) {
    using R = frame::Result<OpenedDispute>;
    const bool sales = item.ledger == "S";
    frame::Borrowed tables(c);
    const int64_t at = find_item(tables, item.ledger, item.kind, item.code);
    if (at == 0) return R::refused(missing_item(item));
    db::Cursor& th = tables.open(item_table(item.ledger, item.kind).table);
    th.go(at);
    OpenedDispute out;
    out.acode = th.text("th_acode");
    db::Cursor& ac = tables.open(sales ? "sl_ac" : "pl_ac");
    ac.set_order(sales ? data::sl_ac::by_code : data::pl_ac::by_code);
    if (!ac.seek_exact(out.acode)) return R::refused(sales ? "Customer account not found?" : "Supplier account not found?");
    tables.open("ac_st");
    db::Cursor& dh = tables.open("ac_dh");
    HeldRecords held(c);
    // A failed attempt is not a refusal: the header is still written below, and `linked` tells the
    // caller that the item has neither mark nor link. The holder is declared ahead of the
    // transaction, so on return the transaction ends first and the locks are given back after it.
    out.linked = held.once(th.code(), at);
    db::Transaction tx(dh.database());
    out.dcode = frame::get_new_code(c, frame::counter::dispute, ac_dh::by_code, ac_dh::dh_dcode);
    dh.append({{ac_dh::dh_dcode, Value(out.dcode)},
               {ac_dh::dh_ledger, Value(item.ledger)},
               {ac_dh::dh_acode, Value(out.acode)},
               {ac_dh::dh_cwho, Value(text::upper(c.user))},
               {ac_dh::dh_cdate, Value(c.now().date())}});
    if (out.linked) {
        mark(th, at, "Y", out.dcode);
        append_link(c, out.dcode, item);
    }
    tx.commit();
    return out;
}

frame::Result<bool> dispute_link(const Book& c, const std::string& dcode, const DisputeItem& item) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& dh = tables.open("ac_dh");
    if (!find_header(dh, dcode)) return R::refused("Details of dispute/query not found?");
    // A name in dh_rwho is what makes a dispute resolved, here and in dispute_unlink; dh_rdate is
    // not consulted.
    if (!text::trim(dh.text(ac_dh::dh_rwho)).empty()) return R::refused("This dispute/query has been resolved.");
    const int64_t at = find_item(tables, item.ledger, item.kind, item.code);
    if (at == 0) return R::refused(missing_item(item));
    db::Cursor& th = tables.open(item_table(item.ledger, item.kind).table);
    db::Cursor& dt = tables.open("ac_dt");
    HeldRecords held(c);
    // This is a successful result holding false, distinct from a refusal: the caller gets no
    // message text, only the news that the lock was not had.
    if (!held.once(th.code(), at)) return false;
    db::Transaction tx(dt.database());
    // An item can be linked to several disputes but has one th_discode, so the latest link
    // overwrites the code of an earlier one.
    mark(th, at, "Y", code8(dcode));
    append_link(c, code8(dcode), item);
    tx.commit();
    return true;
}

frame::Result<bool> dispute_link_diary(const Book& c, const std::string& dcode, const std::string& dr_code) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& dh = tables.open("ac_dh");
    if (!find_header(dh, dcode)) return R::refused("Details of dispute/query not found?");
    frame::dispute_link_add(c, code8(dcode), {"D", "", code8(dr_code)}, false);
    return true;
}

frame::Result<bool> dispute_unlink(const Book& c, int64_t recno) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& dt = tables.open("ac_dt");
    db::Cursor& dh = tables.open("ac_dh");
    if (!dt.go(recno)) return R::refused("The link has already been removed.");
    // The link is copied out because the scan below moves `dt`. The item code stays untrimmed, as
    // it becomes part of the by_transaction key, where its padding counts.
    const DisputeLink link{recno, dt.trimmed(ac_dt::dt_ledger), dt.trimmed(ac_dt::dt_type), dt.text(ac_dt::dt_tcode),
                           dt.date(ac_dt::dt_cdate)};
    const std::string dcode = dt.text(ac_dt::dt_dcode);
    HeldRecords held(c);
    if (!held.wait("ac_dt", recno)) return R::refused(in_use("D", dcode));
    db::Cursor* item = nullptr;
    int64_t at = 0;
    bool clear_mark = false;
    if (link.ledger == "D") {
        db::Cursor& dr = tables.open("ac_dr");
        dr.set_order(ac_dr::by_code);
        if (dr.seek_exact(link.tcode) && dr.text(ac_dr::dr_dcode) == dcode) item = &dr, at = dr.recno();
    } else if ((at = find_item(tables, link.ledger, link.kind, link.tcode)) != 0) {
        item = &tables.open(item_table(link.ledger, link.kind).table);
        // The mark stays while another open dispute still links the item.
        clear_mark = true;
        dt.set_order(ac_dt::by_transaction);
        // The key joins ledger, kind and item code, so the scan meets the links of this one item.
        // Say item 1234 is linked to disputes 7 and 9 and the link of 7 is being removed: an open
        // 9 keeps the mark and ends the scan at once, while a resolved 9, or one whose header is
        // gone, does not count.
        dt.scan(link.ledger + link.kind + link.tcode, [&](db::Cursor& r) {
            // The link being removed must not count, or its own open dispute would keep the mark.
            if (r.recno() == recno) return true;
            if (find_header(dh, r.text(ac_dt::dt_dcode)) && text::trim(dh.text(ac_dh::dh_rwho)).empty()) clear_mark = false;
            return clear_mark;
        });
        // With nothing to change on the item, its lock is not asked for, so another user holding
        // it does not stop the removal.
        if (!clear_mark) item = nullptr;
    }
    if (item && !held.wait(item->code(), at)) return R::refused(in_use(link.ledger, link.tcode));
    db::Transaction tx(dt.database());
    if (item) {
        item->go(at);
        if (link.ledger == "D") frame::set_diary_row(c, at, {{ac_dr::dr_dcode, Value(std::string())}});
        else item->replace("th_dispute", Value("N"));
    }
    // Runs whether or not an item or entry was found, so a link to a vanished record can still be
    // removed.
    frame::dispute_link_remove(c, recno);
    tx.commit();
    return true;
}

std::vector<DisputeLink> dispute_links(const Book& c, const std::string& dcode) {
    std::vector<DisputeLink> out;
    frame::Borrowed tables(c);
    db::Cursor& dt = tables.open("ac_dt");
    dt.set_order(ac_dt::by_dispute);
    // Padding to the full width keeps the scan to one dispute: 12 does not also bring in 123. The
    // links are copied out, so callers can delete them or move cursors while they walk the list. A
    // dispute without links gives an empty list.
    dt.scan(code8(dcode), [&](db::Cursor& r) {
        out.push_back({r.recno(), r.trimmed(ac_dt::dt_ledger), r.trimmed(ac_dt::dt_type), r.text(ac_dt::dt_tcode),
                       r.date(ac_dt::dt_cdate)});
        return true;
    });
    return out;
}

frame::Result<std::vector<std::string>> dispute_save(const Book& c, const std::string& dcode, const DisputeSave& s) {
    using R = frame::Result<std::vector<std::string>>;
    frame::Borrowed tables(c);
    db::Cursor& dh = tables.open("ac_dh");
    if (!find_header(dh, dcode)) return R::refused("Details of dispute/query not found?");
    const int64_t header = dh.recno();
    std::vector<std::string> missing;
    struct Item {
        db::Cursor* th;
        int64_t at;
    };
    std::vector<Item> items;
    HeldRecords held(c);
    // Items are located and locked here and marked in a second pass, so a refusal halfway through
    // leaves the earlier items untouched and the holder gives their locks back.
    if (s.resolve) {
        for (const DisputeLink& l : dispute_links(c, dcode)) {
            // Diary links have no item to mark, and item_table would take ledger "D" for the
            // purchase ledger, so they are passed over before the lookup.
            if (l.ledger == "D") continue;
            const int64_t at = find_item(tables, l.ledger, l.kind, l.tcode);
            if (at == 0) {
                missing.push_back("Transaction reference " + l.ledger + text::trim(l.tcode) + " not found?  ");
                continue;
            }
            db::Cursor& th = tables.open(item_table(l.ledger, l.kind).table);
            if (!held.wait(th.code(), at)) return R::refused(in_use(l.ledger, l.tcode));
            items.push_back({&th, at});
        }
    }
    db::Transaction tx(dh.database());
    for (const Item& i : items) mark(*i.th, i.at, "N", std::nullopt);
    // Three independent groups of fields: one whose flag is off is not assigned and keeps its
    // stored values. With all three off the header is not written at all.
    std::vector<db::Assignment> v;
    if (s.resolve) v.insert(v.end(), {{ac_dh::dh_rwho, Value(text::upper(s.rwho))}, {ac_dh::dh_rdate, Value(s.rdate)}});
    if (s.is_new) v.insert(v.end(), {{ac_dh::dh_cwho, Value(text::upper(s.cwho))}, {ac_dh::dh_cdate, Value(s.cdate)}});
    if (s.texts) v.insert(v.end(), {{ac_dh::dh_brief, Value(text::left(s.brief, 50))}, {ac_dh::dh_details, Value(s.details)}});
    if (!v.empty()) {
        dh.go(header);
        dh.replace(v);
    }
    tx.commit();
    return missing;
}

frame::Result<bool> dispute_cancel_new(const Book& c, const std::string& dcode) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& dh = tables.open("ac_dh");
    db::Cursor& dr = tables.open("ac_dr");
    if (!find_header(dh, dcode)) return R::refused("Details of dispute/query not found?");
    const int64_t header = dh.recno();
    // What was found and locked for one link. The first loop only fills these and the second only
    // writes, so a lock refusal cannot leave the dispute half cancelled.
    struct Step {
        int64_t link;
        db::Cursor* record;  // the item or diary entry, or nullptr when gone
        int64_t at;
    };
    std::vector<Step> steps;
    HeldRecords held(c);
    for (const DisputeLink& l : dispute_links(c, dcode)) {
        if (!held.wait("ac_dt", l.recno)) return R::refused(in_use("D", dcode));
        Step st{l.recno, nullptr, 0};
        if (l.ledger == "D") {
            dr.set_order(ac_dr::by_code);
            if (dr.seek_exact(l.tcode) && dr.text(ac_dr::dr_dcode) == code8(dcode)) st.record = &dr, st.at = dr.recno();
        } else if ((st.at = find_item(tables, l.ledger, l.kind, l.tcode)) != 0) {
            st.record = &tables.open(item_table(l.ledger, l.kind).table);
        }
        if (st.record && !held.wait(st.record->code(), st.at)) return R::refused(in_use(l.ledger, l.tcode));
        steps.push_back(st);
    }
    db::Transaction tx(dh.database());
    for (const Step& st : steps) {
        // The cursor's address tells a diary entry from an item: the entry is changed through the
        // diary's own call, the item through `mark`.
        if (st.record == &dr) {
            frame::set_diary_row(c, st.at, {{ac_dr::dr_dcode, Value(std::string())}});
        } else if (st.record) {
            // The empty string blanks th_discode, since the dispute is about to go; dispute_save
            // passes no code and so keeps it.
            mark(*st.record, st.at, "N", std::string());
        }
        frame::dispute_link_remove(c, st.link);
    }
    dh.go(header);
    dh.delete_record();
    tx.commit();
    return true;
}

}  // namespace acc::office
