// Batch records: codes, reading, saving (lines rewritten whole), deleting and the list.
#include "sales/sl_batch.h"

#include <map>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/codes.h"
#include "frame/procs/dates.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_batch_rows.h"

namespace acc::sales {

namespace ac_bh = data::ac_bh;
namespace ac_bt = data::ac_bt;

namespace {

const char* const in_use = "Batch in use by another user or form?";

}  // namespace

Decimal Batch::total() const {
    // Rounds again after each line, so the running sum stays at two places. Tax counts too: a line
    // of 100.00 with 20.00 tax adds 120.00.
    Decimal t;
    for (const BatchLine& l : lines) t = (t + l.gross()).round(2);
    return t;
}

Decimal sl_batch_value(const Book& c, const Batch& b) {
    if (b.type != batch_kind::payments) return b.total();
    const std::string home = text::trim(c.company().app_currency);
    // One lookup per currency. The optional is stored even when there is no rate, so an unknown
    // currency is not looked up again for its next line.
    std::map<std::string, std::optional<Decimal>> rates;
    Decimal t;
    for (const BatchLine& l : b.lines) {
        const std::string curr = text::trim(l.curr);
        Decimal v = l.value;
        if (!curr.empty() && curr != home) {
            auto it = rates.find(curr);
            if (it == rates.end()) it = rates.emplace(curr, frame::get_exchange_rate(c, curr)).first;
            // Without a rate above 0 the amount goes in unconverted, which also avoids a division
            // by zero. A batch can therefore be saved while a rate is missing; sl_batch_faults
            // names such a line when the batch is posted.
            if (it->second && *it->second > 0) v = (v / *it->second).round(2);
        }
        t = (t + v).round(2);
    }
    return t;
}

// The suffix takes nine characters plus the code, and the text gets what is left of 20. With code
// "123" the suffix is 12 wide, so "Cheque 004512" is cut to eight characters and gives "Cheque 0
// (batch 123)".
std::string batch_desc(std::string_view desc, std::string_view bcode) {
    const std::string suffix = " (batch " + text::trim(bcode) + ")";
    // The sizes are unsigned: without the comparison, a suffix wider than 20 would wrap round to a
    // huge room instead of 0.
    const size_t room = suffix.size() < 20 ? 20 - suffix.size() : 0;
    return text::left(text::trim(desc), room) + suffix;  // a suffix wider than the field is refused at write
}

// Brings a code typed with or without blanks to the form the header is keyed by: "42" becomes six
// blanks and "42". Seeks, line ranges and saves need this form.
std::string batch_key(std::string_view bcode) { return text::pad_left(text::trim(bcode), 8); }

// The order is a contract with batch_line_of, which picks the values out by position: the four
// taxes start at 8, the rates at 12, the nominal codes at 16. A field added in the middle shifts
// the ones after it, so both functions must change together.
const std::vector<std::string_view>& batch_line_fields() {
    static const std::vector<std::string_view> f = {
        ac_bt::bt_accno,  ac_bt::bt_tdate, ac_bt::bt_value, ac_bt::bt_dept,   ac_bt::bt_desc,   ac_bt::bt_acode,
        ac_bt::bt_po_ref, ac_bt::bt_taxcode, ac_bt::bt_tax1, ac_bt::bt_tax2,  ac_bt::bt_tax3,   ac_bt::bt_tax4,
        ac_bt::bt_rate1,  ac_bt::bt_rate2, ac_bt::bt_rate3, ac_bt::bt_rate4,  ac_bt::bt_ncode1, ac_bt::bt_ncode2,
        ac_bt::bt_ncode3, ac_bt::bt_ncode4, ac_bt::bt_tdesc, ac_bt::bt_pmeth, ac_bt::bt_curr,   ac_bt::bt_ref};
    return f;
}

// Takes the values in the order of batch_line_fields. Padding is stripped from the text fields,
// except ncode, which keeps the text as stored.
BatchLine batch_line_of(const std::vector<Value>& v) {
    BatchLine l;
    l.accno = text::rtrim(v[0].text());
    l.tdate = v[1].date();
    l.value = v[2].number();
    l.dept = text::rtrim(v[3].text());
    l.desc = text::rtrim(v[4].text());
    l.sanal = text::rtrim(v[5].text());
    l.po_ref = text::rtrim(v[6].text());
    l.taxcode = static_cast<int>(v[7].number().to_int64());
    for (int k = 0; k < 4; ++k) {
        l.tax[k] = v[8 + k].number();
        l.rate[k] = v[12 + k].number();
        l.ncode[k] = v[16 + k].text();
    }
    l.tdesc = text::rtrim(v[20].text());
    l.pmeth = text::rtrim(v[21].text());
    l.curr = text::rtrim(v[22].text());
    l.ref = text::rtrim(v[23].text());
    return l;
}

// Builds the stored form of a line for save_batch_rows. Text is cut to the width of its field and
// the account code put in upper case; amounts are rounded but not cut, so one too wide for its
// field makes the write fail and the save is refused.
std::vector<db::Assignment> batch_line_row(const Batch& b, const BatchLine& l) {
    std::vector<db::Assignment> r = {{ac_bt::bt_bcode, Value(b.bcode)},
                                     {ac_bt::bt_accno, Value(text::left(text::upper(text::trim(l.accno)), 8))},
                                     {ac_bt::bt_tdate, Value(l.tdate)},
                                     {ac_bt::bt_value, Value(l.value.round(2))}};
    // A payment stores its type, currency and reference and stops here; department, analysis and
    // tax values set on such a line are not written. The other kinds in turn do not write the
    // three payment fields.
    if (b.type == batch_kind::payments) {
        r.insert(r.end(), {{ac_bt::bt_pmeth, Value(text::left(text::trim(l.pmeth), 8))},
                           {ac_bt::bt_curr, Value(text::left(text::trim(l.curr), 8))},
                           {ac_bt::bt_ref, Value(text::left(l.ref, 20))}});
        return r;
    }
    r.insert(r.end(), {{ac_bt::bt_dept, Value(text::left(text::trim(l.dept), 8))},
                       {ac_bt::bt_desc, Value(text::left(l.desc, 20))},
                       {ac_bt::bt_acode, Value(text::left(text::trim(l.sanal), 8))},
                       {ac_bt::bt_po_ref, Value(text::left(l.po_ref, 15))},
                       {ac_bt::bt_taxcode, Value(Decimal(l.taxcode))},
                       {ac_bt::bt_tdesc, Value(text::left(l.tdesc, 40))}});
    static constexpr std::string_view tax[] = {ac_bt::bt_tax1, ac_bt::bt_tax2, ac_bt::bt_tax3, ac_bt::bt_tax4};
    static constexpr std::string_view rate[] = {ac_bt::bt_rate1, ac_bt::bt_rate2, ac_bt::bt_rate3, ac_bt::bt_rate4};
    static constexpr std::string_view ncode[] = {ac_bt::bt_ncode1, ac_bt::bt_ncode2, ac_bt::bt_ncode3, ac_bt::bt_ncode4};
    for (int k = 0; k < 4; ++k) {
        r.emplace_back(tax[k], Value(l.tax[k].round(2)));
        r.emplace_back(rate[k], Value(l.rate[k]));
        r.emplace_back(ncode[k], Value(text::left(l.ncode[k], 8)));
    }
    return r;
}

// Draws the code at once but leaves `saved` false, so a batch given up unsaved has used a number
// without leaving a header.
Batch sl_batch_new(const Book& c, std::string_view ledger, int type) {
    frame::Borrowed tables(c);
    tables.open("ac_st");
    tables.open("ac_bh");
    Batch b;
    b.ledger = std::string(ledger);
    b.type = type;
    b.bcode = frame::get_new_code(c, frame::counter::batch, ac_bh::by_code, ac_bh::bh_bcode);
    return b;
}

std::optional<Batch> sl_batch_read(const Book& c, std::string_view bcode) {
    frame::Borrowed tables(c);
    db::Cursor& bh = tables.open("ac_bh");
    bh.set_order(ac_bh::by_code);
    // A blank code is turned away first, since batch_key would make it a key of eight blanks and
    // seek that.
    if (text::trim(bcode).empty() || !bh.seek_exact(batch_key(bcode))) return std::nullopt;
    Batch b;
    b.ledger = bh.text(ac_bh::bh_ledger);
    b.type = static_cast<int>(bh.integer(ac_bh::bh_type));
    b.bcode = bh.text(ac_bh::bh_bcode);
    b.cdate = bh.date(ac_bh::bh_cdate);
    b.cwho = bh.trimmed(ac_bh::bh_cwho);
    b.pdate = bh.date(ac_bh::bh_pdate);
    b.pwho = bh.trimmed(ac_bh::bh_pwho);
    b.value = bh.number(ac_bh::bh_value);
    b.trans = static_cast<int>(bh.integer(ac_bh::bh_trans));
    b.alloc = bh.integer(ac_bh::bh_alloc) == 1;
    b.saved = true;
    db::Cursor& bt = tables.open("ac_bt");
    bt.set_order(ac_bt::by_batch);
    // The range starts and ends at the same code, in the full width read from the header, so the
    // lines of this batch alone are visited.
    bt.scan_range_fields(b.bcode, b.bcode, batch_line_fields(), [&](int64_t, const std::vector<Value>& v) {
        b.lines.push_back(batch_line_of(v));
        return true;
    });
    return b;
}

// Writes the header and lines for both sl_batch_save and sl_batch_post_lines. The caller must
// already hold the header through hold_batch_header. The refusals come before the transaction
// opens, but `b.bcode` may by then have been changed to its padded form.
frame::Result<bool> save_batch_rows(const Book& c, frame::Borrowed& tables, Batch& b) {
    using R = frame::Result<bool>;
    if (static_cast<int>(b.lines.size()) > batch_line_limit)
        return R::refused("A batch holds at most " + std::to_string(batch_line_limit) + " lines.  ");
    db::Cursor& bh = tables.open("ac_bh");
    db::Cursor& bt = tables.open("ac_bt");
    b.bcode = batch_key(b.bcode);
    const Decimal total = sl_batch_value(c, b);
    const DateTime now = c.now();
    bh.set_order(ac_bh::by_code);
    const bool exists = bh.seek_exact(b.bcode);
    // Tests the posting date on file, not the one in `b`, so a batch posted by someone else since
    // `b` was read is still refused.
    if (exists && !bh.date(ac_bh::bh_pdate).blank()) return R::refused("This batch has been posted already.  ");
    db::Transaction t(bh.database());
    if (!exists) {
        bh.append({{ac_bh::bh_ledger, Value(b.ledger)},
                   {ac_bh::bh_type, Value(Decimal(b.type))},
                   {ac_bh::bh_bcode, Value(b.bcode)},
                   {ac_bh::bh_cdate, Value(now.date())},
                   {ac_bh::bh_cwho, Value(text::left(c.user, 6))}});
        b.cdate = now.date();
        b.cwho = text::trim(text::left(c.user, 6));
    } else {
        bt.set_order(ac_bt::by_batch);
        // Record numbers are collected first and the rows deleted afterwards, so the scan does not
        // walk an index while its entries are being removed.
        std::vector<int64_t> old;
        bt.scan_range_fields(b.bcode, b.bcode, {ac_bt::bt_bcode}, [&](int64_t rec, const std::vector<Value>&) {
            old.push_back(rec);
            return true;
        });
        for (int64_t rec : old) {
            bt.go(rec);
            bt.delete_record();
        }
    }
    // The cursor stands on the header either way, from the append or from the seek. Its record
    // number is kept so that the totals can be written to it after the lines.
    const int64_t header = bh.recno();
    for (const BatchLine& l : b.lines) bt.append_row(bt.row_of(batch_line_row(b, l)));
    std::vector<db::Assignment> h = {{ac_bh::bh_trans, Value(Decimal(static_cast<int64_t>(b.lines.size())))},
                                     {ac_bh::bh_value, Value(total)}};
    if (b.type == batch_kind::payments) h.emplace_back(ac_bh::bh_alloc, Value(Decimal(b.alloc ? 1 : 0)));
    bh.replace_at(header, h);
    t.commit();
    // Set after the commit, so a failed write leaves the value, count and `saved` mark of `b` as
    // they were.
    b.value = total;
    b.trans = static_cast<int>(b.lines.size());
    b.saved = true;
    return true;
}

// Expects a code already in the form batch_key gives. A batch with no header yet has nothing to
// hold and passes; otherwise a single attempt is made to lock it.
frame::Result<bool> hold_batch_header(frame::Borrowed& tables, frame::HeldRecords& held,
                                      const std::string& bcode) {
    db::Cursor& bh = tables.open("ac_bh");
    bh.set_order(ac_bh::by_code);
    if (bh.seek_exact(bcode) && !held.lock(bh, frame::LockWait::once)) return frame::Result<bool>::refused(in_use);
    return true;
}

frame::Result<bool> sl_batch_save(const Book& c, Batch& b) {
    frame::Borrowed tables(c);
    // Declared after `tables`, so on return the locks are released before the borrowed tables are
    // given back.
    frame::HeldRecords held(c);
    if (auto h = hold_batch_header(tables, held, batch_key(b.bcode)); !h) return h;
    try {
        return save_batch_rows(c, tables, b);
    } catch (const db::DbError& e) {
        // A value too wide is something the user can correct, so it becomes a refusal; other
        // database errors go on to the caller.
        if (e.number() != db::err_value_too_wide) throw;
        return frame::Result<bool>::refused(std::string("The batch was not saved: ") + e.what());
    }
}

frame::Result<bool> sl_batch_delete(const Book& c, std::string_view bcode) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& bh = tables.open("ac_bh");
    db::Cursor& bt = tables.open("ac_bt");
    const std::string code = batch_key(bcode);
    bh.set_order(ac_bh::by_code);
    if (text::trim(bcode).empty() || !bh.seek_exact(code)) return R::refused("Could not find this batch?  ");
    frame::HeldRecords held(c);
    // Locked before the lines are collected: a save locks the same header, so it cannot rewrite
    // the lines between the scan and the deletion.
    if (!held.lock(bh, frame::LockWait::once)) return R::refused(in_use);
    const int64_t header = bh.recno();
    std::vector<int64_t> lines;
    bt.set_order(ac_bt::by_batch);
    bt.scan_range_fields(code, code, {ac_bt::bt_bcode}, [&](int64_t rec, const std::vector<Value>&) {
        lines.push_back(rec);
        return true;
    });
    db::Transaction t(bh.database());
    for (int64_t rec : lines) {
        bt.go(rec);
        bt.delete_record();
    }
    bh.go(header);
    bh.delete_record();
    t.commit();
    return true;
}

// These are the fields read() copies into a row. A column added to the list needs its field here
// as well.
BatchListPages::BatchListPages(int page_rows)
    : pages_(page_rows, {ac_bh::bh_type, ac_bh::bh_bcode, ac_bh::bh_cdate, ac_bh::bh_cwho, ac_bh::bh_pdate,
                         ac_bh::bh_pwho, ac_bh::bh_value, ac_bh::bh_trans}) {}

// The key prefix chooses the batches: "S" alone matches all of the sales ledger's, "S" and eight
// blanks the unposted ones. Call this before the first read(), which takes its direction from
// `all_`.
void BatchListPages::reset(std::string_view ledger, bool all) {
    const std::string letter = text::left(std::string(ledger), 1);
    // Unposted batches have an empty posting date: their keys carry 8 blanks after the letter.
    pages_.reset({all ? letter : letter + std::string(8, ' ')});
    all_ = all;
}

std::vector<BatchListRow> BatchListPages::read(const Book& c, int n) {
    frame::Borrowed tables(c);
    db::Cursor& bh = tables.open("ac_bh");
    // The flag walks the order backwards when all batches are shown, which puts the blank posting
    // dates last.
    bh.set_order(ac_bh::by_ledger_posted, all_);
    std::vector<BatchListRow> rows;
    const size_t shown = pages_.read(bh, n, [&](db::Cursor& r) -> std::optional<std::string> {
        BatchListRow row;
        row.type = static_cast<int>(r.integer(ac_bh::bh_type));
        row.bcode = r.text(ac_bh::bh_bcode);
        row.cdate = r.date(ac_bh::bh_cdate);
        row.cwho = text::rtrim(r.text(ac_bh::bh_cwho));
        row.pdate = r.date(ac_bh::bh_pdate);
        row.pwho = text::rtrim(r.text(ac_bh::bh_pwho));
        row.value = r.number(ac_bh::bh_value);
        row.trans = static_cast<int>(r.integer(ac_bh::bh_trans));
        rows.push_back(std::move(row));
        return std::string();
    }).size();
    rows.resize(shown);  // the look-ahead at the next page's first batch is not shown
    return rows;
}

}  // namespace acc::sales
