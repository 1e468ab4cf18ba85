// Stock's own delivery notes: a receipt from a supplier and a return to one, each saved
// as one transaction under the items' locks.
#include "stock/sc_delivery.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/tables_pl_po.h"
#include "frame/procs/codes.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"

namespace acc::stock {

using namespace detail;

namespace {

namespace sc_mh = data::sc_mh;
namespace pl_ac = data::pl_ac;

// A host that keeps what the calls of a save tell until the save has committed.
class DeferredTells : public frame::BookHost {
public:
    // The inner host is kept by reference, so it must outlive this object.
    explicit DeferredTells(frame::BookHost& inner) : inner_(inner) {}
    void tell(const std::string& text, const std::string& title, frame::Tone tone) override {
        told_.push_back({text, title, tone});
    }
    bool shows_warnings() const override { return inner_.shows_warnings(); }
    // Errors go straight to the inner host and are not kept, so they show even when the save is
    // later refused.
    void error(int number, const std::string& message, const std::string& program) override {
        inner_.error(number, message, program);
    }
    void breathe() override { inner_.breathe(); }
    void busy_open(const std::string& message) override { inner_.busy_open(message); }
    void busy_progress(int64_t done, int64_t total, bool first) override { inner_.busy_progress(done, total, first); }
    void busy_close() override { inner_.busy_close(); }
    std::string table_description(std::string_view alias) const override { return inner_.table_description(alias); }
    // Tells what was kept, once the save's locks are let go.
    void flush() {
        // The list is emptied before the first message goes out, so a second flush, or a tell made
        // while the inner host is busy here, repeats nothing.
        std::vector<Told> told;
        told.swap(told_);
        for (const Told& t : told) inner_.tell(t.text, t.title, t.tone);
    }

private:
    frame::BookHost& inner_;
    std::vector<Told> told_;
};

std::string line_text(size_t i) { return "Line " + std::to_string(i + 1); }

// The lines a note saves: every one with a quantity, with its place on the note.
std::vector<std::pair<size_t, const DeliveryLine*>> saved_lines(const DeliveryNote& note) {
    // The pointers reach into note.lines, so the note must stay alive and unchanged while the
    // result is in use.
    std::vector<std::pair<size_t, const DeliveryLine*>> out;
    for (size_t i = 0; i < note.lines.size(); ++i)
        if (!note.lines[i].qty.round(2).is_zero()) out.push_back({i, &note.lines[i]});
    return out;
}

// What both saves check before anything is held: the supplier's name (or the first
// line of the other address) for the movements, or the refusal.
Result<std::string> check_note(const Book& c, const DeliveryNote& note) {
    using R = Result<std::string>;
    if (note.date.blank()) return R::refused("The delivery note needs a date.");
    // The limit counts all lines of the note, also those without a quantity that the save will
    // skip.
    if (note.lines.size() > static_cast<size_t>(delivery_note_lines))
        return R::refused("A delivery note holds at most " + std::to_string(delivery_note_lines) + " lines.");
    frame::TableVisit ac(c, "pl_ac");
    if (text::trim(note.acode).empty() || !seek_exact(*ac, pl_ac::by_code, note.acode))
        return R::refused("The supplier of this delivery note could not be found?");
    // Lines that round to zero are already gone here, so -0.004 is skipped rather than refused,
    // while -1 refuses the whole note.
    for (const auto& [i, l] : saved_lines(note))
        if (l->qty < 0) return R::refused(line_text(i) + ": the quantity must be above 0.");
    // Without a line break find_first_of gives npos and substr takes the whole address. "Smith
    // Ltd\r\nUnit 4" gives "Smith Ltd". A blank first line falls back to the account's name, even
    // when later lines of the address are filled.
    const std::string first = text::trim(note.altaddr.substr(0, note.altaddr.find_first_of("\r\n")));
    return first.empty() ? text::trim(ac->text(pl_ac::ac_name)) : first;
}

// Holds the data records of the items, in code order, before the save's transaction.
Result<bool> hold_items(const Book& c, frame::HeldRecords& held, const std::set<std::string>& codes) {
    // The set gives each code once and in ascending order, so two saves that share items ask for
    // the locks in the same order and cannot each hold what the other needs next. The locks belong
    // to the caller's `held` and last beyond this function.
    frame::Borrowed t(c);
    db::Cursor& stc = t.open("sc_st");
    for (const std::string& code : codes) {
        // A code without a data record is passed over here; both saves have already refused such
        // lines through item_on_file.
        if (!seek_exact(stc, sc_st::by_code, code)) continue;
        if (!held.lock(stc)) return Result<bool>::refused(item_in_use_text(c, code));
    }
    return true;
}

// Whether an item has its code and data records.
bool item_on_file(const Book& c, std::string_view code) {
    if (text::trim(code).empty()) return false;
    frame::Borrowed t(c);
    return seek_exact(t.open("sc_sf"), sc_sf::by_code, code) && seek_exact(t.open("sc_st"), sc_st::by_code, code);
}

// Writes the note's header and returns its new reference, which the movements then carry as their
// href. Both saves call it inside their transaction, so the header stands or falls with the lines.
std::string append_header(const Book& c, const DeliveryNote& note, int type) {
    frame::Borrowed t(c);
    db::Cursor& mhc = t.open("sc_mh");
    t.open("ac_st");  // the counters
    const std::string href = frame::get_new_code(c, frame::counter::sc_document, sc_mh::by_href, sc_mh::mh_href);
    // The clock is read once, so the date and the time come from the same moment even around
    // midnight.
    const DateTime now = c.now();
    // The reference is cut to 20 characters and the user to 6. The source "SC" matters beyond this
    // record: sc_delivery_note_exists ends its key with it.
    mhc.append({{sc_mh::mh_href, Value(href)},
                {sc_mh::mh_dref, Value(text::left(note.dref, 20))},
                {sc_mh::mh_date, Value(note.date)},
                {sc_mh::mh_type, Value(Decimal(type))},
                {sc_mh::mh_acode, Value(note.acode)},
                {sc_mh::mh_altaddr, Value(note.altaddr)},
                {sc_mh::mh_notes, Value(note.notes)},
                {sc_mh::mh_source, Value("SC")},
                {sc_mh::mh_cdate, Value(now.date())},
                {sc_mh::mh_ctime, Value(now.time_text())},
                {sc_mh::mh_cwho, Value(text::left(c.user, 6))}});
    return href;
}

// The supplier part record of an item for a line's code (as the supplier's part code),
// else the item's first of the supplier; `mcc` is left on it.
bool find_part(db::Cursor& mcc, std::string_view scode, std::string_view acode, std::string_view code) {
    // The key is the item code, the supplier padded to 8 and the part code in upper case padded to
    // 20. The item code is joined without padding, so it must come in at the width the index uses.
    const std::string item_supplier = std::string(scode) + text::pad_right(acode, 8);
    if (seek_exact(mcc, sc_mc::by_item_supplier, item_supplier + text::pad_right(text::upper(code), 20))) return true;
    // With no record for this very part code, a seek on the first two parts of the key lands on
    // the first record of the item and supplier, whatever its part code.
    mcc.set_order(sc_mc::by_item_supplier);
    return mcc.seek(item_supplier);
}

// The movement just written takes the note's source (and a return the line's code and
// description).
void mark_movement(const Book& c, std::string_view mref, std::vector<db::Assignment> more) {
    frame::TableVisit mo(c, "sc_mo");
    // The seek by reference finds the movement that the stock call has just written. If there is
    // none, nothing is marked and the save goes on.
    if (!seek_exact(*mo, sc_mo::by_mref, mref)) return;
    more.push_back({sc_mo::mo_source, Value(Decimal(delivery_note_source))});
    mo->replace(more);
}

using Lines = std::vector<std::pair<size_t, const DeliveryLine*>>;

// Runs a save of a note that passed check_note, given the movements' name and the lines
// it saves, with the user told nothing until it has committed (or been refused: the
// refusal says why, and what the calls had to tell goes with it).
template <class Save>
Result<NoteSaved> checked_save(const Book& c, const DeliveryNote& note, Save save) {
    DeferredTells host(c.host);
    // The same book with only the host exchanged. The save must work with this one, since a call
    // given the original book would tell the user at once. The initialisers are positional and
    // must follow the order of Book's fields.
    const Book quiet{c.company_ptr, c.data, host, c.state, c.user, c.clock, c.formats, c.prog, c.basic};
    const Result<std::string> name = check_note(quiet, note);
    if (!name) return Result<NoteSaved>::refused(name.reason());
    // The item locks and the transaction are locals of `save`, so they are gone by the time it
    // returns and the messages below cannot keep records locked while the user reads them.
    Result<NoteSaved> r = save(quiet, *name, saved_lines(note));
    if (r) host.flush();
    return r;
}

}  // namespace

std::string delivery_line_trace(const DeliveryLine& l) {
    std::string trace = text::trim(l.trace);
    // The prices are compared at 4 places. With trace "B" and a proposed 2.40, a price of 2.50
    // gives "BS", while 2.40001 still gives "B".
    if (l.each.round(4) != l.proposed.round(4)) trace += "S";
    return trace;
}

// Rebuilds a saved note from its header and the stock movements that carry its reference. A blank
// or unknown reference gives nullopt.
std::optional<StoredNote> sc_read_delivery_note(const Book& c, std::string_view href) {
    if (text::trim(href).empty()) return std::nullopt;
    frame::Borrowed t(c);
    db::Cursor& mhc = t.open("sc_mh");
    db::Cursor& moc = t.open("sc_mo");
    if (!seek_exact(mhc, sc_mh::by_href, href)) return std::nullopt;
    StoredNote n{mhc.text(sc_mh::mh_href), text::trim(mhc.text(sc_mh::mh_dref)), mhc.text(sc_mh::mh_acode),
                 mhc.text(sc_mh::mh_altaddr), mhc.text(sc_mh::mh_notes), mhc.date(sc_mh::mh_date),
                 static_cast<int>(mhc.integer(sc_mh::mh_type)), {}};
    // The order must be set before the scan, which walks the movements under the note's reference.
    // The callback's result ends the scan once the note holds delivery_note_lines lines.
    moc.set_order(sc_mo::by_document);
    moc.scan(n.href, [&](db::Cursor& m) {
        n.lines.push_back({m.number(sc_mo::mo_qty), m.trimmed(sc_mo::mo_sku), m.trimmed(sc_mo::mo_desc), m.text(sc_mo::mo_scode),
                           m.trimmed(sc_mo::mo_cmeth), m.number(sc_mo::mo_cstprc), m.number(sc_mo::mo_cstper),
                           m.number(sc_mo::mo_cost)});
        return n.lines.size() < static_cast<size_t>(delivery_note_lines);
    });
    return n;
}

NoteCostRule receipt_cost_rule(const Book& c) {
    NoteCostRule r;
    const int method = setting_number(c, data::ac_st::po_cost_method);
    // A setting of zero or below counts as not set and gives the list method.
    r.method = method > 0 ? method : list;
    r.last_cost = text::left(setting_text(c, data::ac_st::po_last_cost), 1);
    r.cost_override = text::left(setting_text(c, data::ac_st::po_cost_override), 1) == "Y";
    r.decimals = setting_number(c, data::ac_st::po_cost_decimals);
    return r;
}

NoteCostRule return_cost_rule(const Book& c) {
    // Starting from the receipt's rule keeps its number of decimals; the other three fields are
    // set afresh. With cost_override false, a typed supplier part code also takes the part's last
    // cost in sc_resolve_note_code.
    NoteCostRule r = receipt_cost_rule(c);
    r.method = lifo;
    r.last_cost = "Y";
    r.cost_override = false;
    return r;
}

// Finds the item for a code, then its cost, then its stock figures. `found` is set along the way,
// so a caller must look at it before using the rest: an early return leaves the later fields at
// their defaults.
NoteItem sc_resolve_note_code(const Book& c, const NoteCostRule& rule, std::string_view acode, std::string_view code,
                              bool typed, const Decimal& qty) {
    NoteItem out;
    const std::string wanted = text::upper(text::trim(code));
    out.shown = wanted;
    if (wanted.empty()) return out;
    const bool supplier = !text::trim(acode).empty();
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& stc = t.open("sc_st");
    db::Cursor& mcc = t.open("sc_mc");
    t.open("ac_st");
    std::optional<std::pair<Decimal, Decimal>> part;  // the last cost and cost per of the part found
    bool found = false;
    // The first match wins: the supplier's part code, then the stock code, then the bar code. A
    // typed code that is both a part code of this supplier and another item's stock code therefore
    // means the supplier's part. A code that was not typed is tried as a stock code only.
    if (typed && supplier && seek_exact(mcc, sc_mc::by_supplier_part, text::pad_right(acode, 8) + text::pad_right(wanted, 20))) {
        out.by_supplier_part = true;
        part = {mcc.number(sc_mc::mc_lcost), mcc.number(sc_mc::mc_costper)};
        found = seek_exact(sfc, sc_sf::by_code, mcc.text(sc_mc::mc_scode));
    } else if (seek_exact(sfc, sc_sf::by_sku, wanted)) {
        found = true;
    } else if (typed && sc_bar_code(c, wanted)) {
        // The stock code is read from sfc right after the call, so this relies on sc_bar_code
        // leaving the shared sc_sf cursor on the item it found.
        found = true;
        out.shown = sfc.trimmed(sc_sf::sf_sku);
    }
    if (!found) return out;
    // A record with status "S" stands for another item, named in sf_xcode. The cursor moves to
    // that item, so everything read below, from scode to the stock figures, belongs to the target.
    if (sfc.trimmed(sc_sf::sf_status) == "S") {
        if (!seek_exact(sfc, sc_sf::by_code, sfc.text(sc_sf::sf_xcode))) {
            out.found = NoteItem::Found::alias_gone;
            return out;
        }
        out.shown = sfc.trimmed(sc_sf::sf_sku);
    }
    out.scode = sfc.text(sc_sf::sf_scode);
    out.sku = sfc.trimmed(sc_sf::sf_sku);
    out.desc = sfc.trimmed(sc_sf::sf_desc);
    // A typed code has a part only if it matched a supplier's part code above. For one that was
    // not typed, the item's first part record of this supplier is looked up here.
    if (!typed && supplier) {
        mcc.set_order(sc_mc::by_item_supplier);
        if (mcc.seek(out.scode + text::pad_right(acode, 8))) part = {mcc.number(sc_mc::mc_lcost), mcc.number(sc_mc::mc_costper)};
    }
    // A last cost of zero counts as none. The override setting sets the part's cost aside for
    // typed codes only.
    const bool part_cost = part && !part->first.is_zero() && (!typed || !rule.cost_override);
    if (part_cost) {
        // The last cost is for `cost per` units. A last cost of 25.00 per 12 with 2 decimals gives
        // 2.08 each.
        out.each = (part->first / per_or_one(part->second)).round(rule.decimals);
        out.trace = "B";
    } else {
        const Costing k = sc_get_supplier_cost(c, out.scode, acode, qty, rule.method, rule.last_cost);
        out.each = k.cost.round(rule.decimals);
        out.trace = k.trace;
    }
    // The item's code, description and cost are already filled in at this point, so a missing data
    // record loses only the location, prices and stock figures.
    if (!seek_exact(stc, sc_st::by_code, out.scode)) {
        out.found = NoteItem::Found::no_data_record;
        return out;
    }
    out.found = NoteItem::Found::item;
    // Blank bins still add their space and only the ends are trimmed: "A1", "" and "C3" give "A1
    // C3" with two spaces.
    std::string bins;
    for (std::string_view f : {sc_st::st_bin1, sc_st::st_bin2, sc_st::st_bin3}) bins += " " + stc.trimmed(f);
    out.location = text::trim(bins);
    out.extra = stc.trimmed(sc_st::st_extra);
    out.retail = stc.number(sc_st::st_retail);
    out.retail_per = stc.number(sc_st::st_retper);
    out.cost_per = stc.number(sc_st::st_cstper);
    out.in_stock = stc.number(sc_st::st_qty_stk);
    out.total_cost = stc.number(sc_st::st_tot_cst);
    return out;
}

bool sc_delivery_note_exists(const Book& c, std::string_view acode, Date date, std::string_view dref) {
    // A note without a reference is never reported as a duplicate.
    if (text::trim(dref).empty()) return false;
    frame::TableVisit mh(c, "sc_mh");
    // The parts must keep the order and widths of the index: supplier, date, reference, source.
    // The note's type is not among them, so a receipt and a return with the same supplier, date
    // and reference count as the same note.
    const std::string key = text::pad_right(acode, 8) + date.dtos() + text::pad_right(text::upper(dref), 20) + "SC";
    return seek_exact(*mh, sc_mh::by_account_date, key);
}

// Checks the lines, takes the locks, then writes header, new items, part records and movements in
// one transaction. A refusal at any line returns before the commit, so the whole note is refused
// and not just that line.
Result<NoteSaved> sc_receive_note(const Book& outer, const DeliveryNote& note) {
    return checked_save(outer, note, [&](const Book& c, const std::string& name, const Lines& lines) {
        using R = Result<NoteSaved>;
        std::set<std::string> items;
        for (const auto& [i, l] : lines) {
            // A line with a code but no item is allowed on a receipt: its item is created further
            // down, inside the transaction. It has no record to lock yet, so it does not join
            // `items`.
            if (text::trim(l->scode).empty()) {
                if (text::trim(l->code).empty()) return R::refused(line_text(i) + " has no stock code.");
            } else if (!item_on_file(c, l->scode)) {
                return R::refused(line_text(i) + ": the stock item could not be found?");
            } else {
                items.insert(l->scode);
            }
        }
        // Declared before the transaction, so it is destroyed after it and the locks last until
        // the transaction has ended. Moving it below `tx` would let the items go too early.
        frame::HeldRecords held(c);
        if (const Result<bool> h = hold_items(c, held, items); !h) return R::refused(h.reason());
        // The supplier part records the lines update, one attempt each: one held elsewhere
        // keeps its last cost.
        frame::Borrowed t(c);
        db::Cursor& mcc = t.open("sc_mc");
        db::Cursor& stc = t.open("sc_st");
        frame::HeldRecords parts(c);
        // The outcome of each attempt by record number. A failure is remembered too, so several
        // lines with the same part record make one attempt between them.
        std::map<int64_t, bool> part_held;
        auto hold_part = [&](int64_t recno) {
            auto [at, fresh] = part_held.try_emplace(recno, false);
            if (fresh) at->second = parts.lock("sc_mc", recno, frame::LockWait::once);
            return at->second;
        };
        // This pass takes the part locks before the transaction starts. Its results are not looked
        // at here, because a part held elsewhere must not stop the receipt.
        for (const auto& [i, l] : lines)
            if (!text::trim(l->scode).empty() && find_part(mcc, l->scode, note.acode, l->code)) hold_part(mcc.recno());

        db::Transaction tx(stc.database());
        NoteSaved saved;
        saved.href = append_header(c, note, received_from_supplier);
        std::map<std::string, std::string> made;  // new items by stock code
        for (const auto& [i, l] : lines) {
            std::string scode = l->scode;
            if (text::trim(scode).empty()) {
                // The trimmed upper-case code is the key of `made`, so lines with "abc" and "ABC "
                // create one item and share it.
                const std::string sku = text::upper(text::trim(l->code));
                if (auto m = made.find(sku); m != made.end()) {
                    scode = m->second;
                } else {
                    const Result<std::string> item = sc_create_stock_item(c, sku, l->desc);
                    if (!item) return R::refused(line_text(i) + ": " + text::rtrim(item.reason()));
                    scode = made[sku] = *item;
                }
            }
            // Besides checking the item, this puts stc on its record, from which the code below
            // reads the cost per, a date and the unit figure.
            if (!seek_exact(stc, sc_st::by_code, scode)) return R::refused(line_text(i) + ": the stock item could not be found?");
            Decimal cost_per;
            // The cost per comes from the part record if there is one, else from the item. The
            // movement uses it even when the part record itself is not updated.
            if (find_part(mcc, scode, note.acode, l->code)) {
                cost_per = per_or_one(mcc.number(sc_mc::mc_costper));
                const Decimal price = l->each * cost_per;
                const Date ldate = mcc.date(sc_mc::mc_ldate);
                // A note dated before the last cost leaves that newer cost alone. On an equal date
                // the cost is replaced, so of two lines with the same part the later one stays.
                if (hold_part(mcc.recno()) && (ldate.blank() || ldate <= note.date))
                    mcc.replace({{sc_mc::mc_lcost, Value(price)},
                                 {sc_mc::mc_clcost, Value(price)},
                                 {sc_mc::mc_ldate, Value(note.date)},
                                 {sc_mc::mc_ltype, Value(Decimal(4))},
                                 {sc_mc::mc_lcode, Value(std::string())},
                                 {sc_mc::mc_curr, Value(c.company().app_currency)}});
            } else {
                cost_per = per_or_one(stc.number(sc_st::st_cstper));
                const Decimal price = l->each * cost_per;
                // From here on find_part finds this record for the same item and supplier, so a
                // further line updates it instead of adding a second one.
                mcc.append({{sc_mc::mc_scode, Value(scode)},
                                               {sc_mc::mc_acode, Value(note.acode)},
                                               {sc_mc::mc_retail, Value(l->price_a)},
                                               {sc_mc::mc_retper, Value(l->price_b)},
                                               {sc_mc::mc_rdate, Value(stc.date(sc_st::st_pudate))},
                                               {sc_mc::mc_costper, Value(cost_per)},
                                               {sc_mc::mc_lcost, Value(price)},
                                               {sc_mc::mc_clcost, Value(price)},
                                               {sc_mc::mc_ldate, Value(note.date)},
                                               {sc_mc::mc_ltype, Value(Decimal(4))},
                                               {sc_mc::mc_curr, Value(c.company().app_currency)},
                                               {sc_mc::mc_uoi, Value(stc.number(sc_st::st_uoi))},
                                               {sc_mc::mc_pref, Value("N")}});
                part_held[mcc.recno()] = true;  // made here: nobody else has it
            }
            const std::string desc = text::trim(l->desc).empty() ? get_sc_desc(c, scode) : l->desc;
            StockMove m;
            m.cscode = scode;
            m.type = received_from_supplier;
            m.quantity = l->qty;
            m.date = note.date;
            m.href = saved.href;
            m.code = note.acode;
            // The line's price is for one unit and the movement's for cost_per units: 2.08 each
            // with a cost per of 12 becomes 24.96 per 12.
            m.cost_price = l->each * cost_per;
            m.cost_per = cost_per;
            m.sell_price = l->price_a;
            m.sell_per = l->price_b;
            // One text in two fixed columns, the line's code in the first 20 characters and the
            // description in the next 45. Both the cut and the padding are needed to keep the
            // second column in place.
            m.desc = text::pad_right(text::left(l->code, 20), 20) + text::pad_right(text::left(desc, 45), 45);
            m.name = name;
            // The part record has already been dealt with above, including the case where it was
            // left alone on purpose.
            m.skip_mc_update = true;
            m.trace = delivery_line_trace(*l);
            const Result<std::string> moved = sc_put_stock(c, m);
            if (!moved) return R::refused(line_text(i) + ": " + text::rtrim(moved.reason()));
            mark_movement(c, *moved, {});
            // mrefs and scodes grow together, one entry for each saved line in note order, so
            // equal positions belong together.
            saved.mrefs.push_back(*moved);
            saved.scodes.push_back(scode);
        }
        tx.commit();
        return R(std::move(saved));
    });
}

// Unlike a receipt, a return creates no items and does not write supplier part records itself.
// Each saved line must name an item on file, and the header, movements and their marks share one
// transaction.
Result<NoteSaved> sc_return_note(const Book& outer, const DeliveryNote& note) {
    return checked_save(outer, note, [&](const Book& c, const std::string& /*name: a return names nobody*/, const Lines& lines) {
        using R = Result<NoteSaved>;
        std::set<std::string> items;
        for (const auto& [i, l] : lines) {
            if (text::trim(l->scode).empty()) return R::refused(line_text(i) + " has no stock item: enter or pick its stock code.");
            if (!item_on_file(c, l->scode)) return R::refused(line_text(i) + ": the stock item could not be found?");
            items.insert(l->scode);
        }
        frame::HeldRecords held(c);
        if (const Result<bool> h = hold_items(c, held, items); !h) return R::refused(h.reason());
        frame::Borrowed t(c);
        // Opened after the item locks are taken and destroyed before them, so the records stay
        // held until the transaction has ended.
        db::Transaction tx(t.open("sc_st").database());
        NoteSaved saved;
        saved.href = append_header(c, note, sent_back_to_supplier);
        for (const auto& [i, l] : lines) {
            const Decimal qty = l->qty.round(2);
            // On a return, the line's price_a serves as the number of units the cost price is for.
            const Decimal per = per_or_one(l->price_a);
            const Decimal amount = (qty * l->each).round(2);
            // The movement costs the line's amount to the penny.
            Decimal price = (l->each * per).round(4), price_per = per;
            // Rounding the price to 4 places can shift a large line. For 1000 at 0.33333 the
            // amount is 333.33, but with a per of 1 the price 0.3333 gives 333.30, so
            // price_for_total supplies another pair. With a per of 100 the price 33.3330 gives
            // 333.33 and stays.
            if ((qty * price / per).round(2) != amount) std::tie(price, price_per) = price_for_total(amount, qty);
            StockMove m;
            m.cscode = l->scode;
            m.type = sent_back_to_supplier;
            m.quantity = qty;
            m.date = note.date;
            m.href = saved.href;
            m.code = note.acode;
            m.cost_price = price;
            m.cost_per = price_per;
            m.trace = delivery_line_trace(*l);
            const Result<std::string> moved = sc_stock_out(c, m);
            if (!moved) return R::refused(line_text(i) + ": " + text::rtrim(moved.reason()));
            // Only filled fields are passed on, so a blank code or description leaves what
            // sc_stock_out wrote on the movement.
            std::vector<db::Assignment> own;
            if (!text::trim(l->code).empty()) own.push_back({sc_mo::mo_sku, Value(text::left(text::upper(l->code), 20))});
            if (!text::trim(l->desc).empty()) own.push_back({sc_mo::mo_desc, Value(text::left(l->desc, 45))});
            mark_movement(c, *moved, std::move(own));
            saved.mrefs.push_back(*moved);
            saved.scodes.push_back(l->scode);
        }
        // Must come before the return: the messages kept during the save are told on the strength
        // of this result.
        tx.commit();
        return R(std::move(saved));
    });
}

}  // namespace acc::stock
