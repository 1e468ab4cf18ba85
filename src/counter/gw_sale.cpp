// The life of a counter sale: the settings, clearing, starting and reopening a sale.
#include "counter/gw_proc.h"

#include <map>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_details.h"

namespace acc::counter {

namespace {

namespace ac_st = data::ac_st;
namespace sl_th = data::sl_th;
namespace ac_cd = data::ac_cd;

// The sale's lines beyond the counter's 100 stay empty: a stored sale of more lines
// brings only its first 100.
void drop_lines_beyond_sale(sales::Document& d) {
    for (int n = sale_lines + 1; n <= d.invoice.bound(); ++n) d.line(n) = sales::DocLine{};
}

// The analysis codes of the reopened lines that are not on file, as the clerk is told.
std::vector<LoadNote> missing_analysis_notes(const Book& c, const sales::Document& d, bool saved) {
    std::vector<LoadNote> notes;
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(ac_cd::by_type_code);
    std::map<std::string, bool> on_file;  // each code looked up once
    // A note is made for each line, not for each code: three lines naming the same missing code
    // cost one lookup but give three notes.
    for (int n = 1; n <= std::min(sale_lines, d.invoice.bound()); ++n) {
        const sales::DocLine& l = d.line(n);
        const std::string code = text::trim(l.sanal);
        if (code.empty()) continue;
        auto known = on_file.find(code);
        // The key is the type letter and the code padded to 8: "AB" is sought as S, AB and six
        // blanks, in the case the line holds.
        if (known == on_file.end())
            known = on_file.emplace(code, cd->seek_exact("S" + text::pad_right(code, 8))).first;
        if (known->second) continue;
        if (saved)
            notes.push_back({"Sales analysis code " + code + " not found?\r\n\r\nThis means there will be no " +
                                 c.company().app_nl + " account for the following item/service: '" +
                                 text::trim(l.desc) +
                                 "'. Click on cancel and create the missing sales analysis code, or change the code "
                                 "used.",
                             "Lookup failure", false});
        else
            notes.push_back({"Sales analysis code " + code + " not found?  ", "Code invalid", true});
    }
    return notes;
}

}  // namespace

CounterSettings read_counter_settings(const Book& c) {
    CounterSettings s;
    // Must come before the two account settings and `esd_calc` below, which are copied from it
    // rather than read again.
    s.doc = sales::read_document_settings(c);
    frame::TableVisit st(c, "ac_st");
    // Trims before the callers cut to width, so leading blanks never use up the characters kept.
    auto str = [&](data::TextSlot slot) { return text::trim(frame::read_setting(*st, slot)); };
    auto num = [&](data::NumberSlot slot) { return static_cast<int>(frame::read_setting(*st, slot).to_int64()); };
    s.account_concerned = s.doc.account_concerned;
    s.account_stopped = s.doc.account_stopped;
    const std::string bands = frame::read_setting(*st, ac_st::sc_band_captions_1);
    // The captions lie in one text, 8 characters each: index 5, the first markup band, starts at
    // character 40. The text is sliced untrimmed because lost leading blanks would shift every
    // caption. The size test keeps `substr` from throwing on a short text; the captions past its
    // end are empty.
    for (size_t i = 0; i < s.price_desc.size(); ++i)
        s.price_desc[i] = text::trim(i * 8 < bands.size() ? bands.substr(i * 8, 8) : std::string());
    s.no_stock = num(ac_st::sc_short_stock_action);
    s.dept = str(ac_st::gw_counter_department).substr(0, 8);
    s.description = str(ac_st::gw_counter_description).substr(0, 20);
    s.sales_analysis = text::upper(str(ac_st::gw_counter_sales_analysis).substr(0, 8));
    s.sales_tax = str(ac_st::gw_counter_tax_code).substr(0, 1);
    s.sales_analysis_overriding = text::upper(str(ac_st::gw_counter_overriding_analysis).substr(0, 8));
    s.discount_mode = num(ac_st::gw_counter_discount_mode);
    s.esd_calc = s.doc.esd_calc;
    return s;
}

std::string default_account(const Book& c) {
    const std::string v = frame::read_setting(c, ac_st::gw_counter_account);
    // Cut and padded but not trimmed, because an internal code is compared at its full width of 8;
    // only an all-blank setting becomes empty.
    const std::string code = text::pad_right(text::left(v, 8), 8);
    return text::trim(code).empty() ? std::string() : code;
}

Sale empty_sale() {
    Sale s;
    // Reads as zero in `needs_new_code`, so the first `start_sale` reserves a real code.
    s.doc.tcode = "0 ";
    s.doc.th_source = 2;
    s.doc.tran_type = std::string(sales::doc_kind::invoice);
    s.doc.exchange_rate = Decimal(1);
    return s;
}

void clear(Sale& s) {
    sales::Document& d = s.doc;
    // Copied out before the document is emptied and put back after it. The commission needs no
    // copy, as it lies in `Sale` outside the document.
    const std::string tcode = d.tcode, status = d.tran_status, kind = d.tran_type;
    const Decimal rate = d.disc_rate, amount = d.disc_amount;
    // The sale's cost rows are written at or under its top only (a sold part's row at the
    // top, the costs page through the sales document's steps), so the rows past it are blank.
    sales::clear_under_top(d, Date());
    d.tcode = tcode;
    d.tran_status = status;
    d.tran_type = kind;
    d.disc_rate = rate;
    d.disc_amount = amount;
    d.th_source = 2;
    d.exchange_rate = Decimal(1);
    d.ident = 0;
    d.del_addr.clear();
    d.del_code.clear();
    d.del_selected = 0;
    s.jcode.clear();
}

bool needs_new_code(const Book& c, const Sale& s) {
    const std::string code = text::trim(s.doc.tcode);
    // Empty, not numeric and zero all count as no code, which covers the "0" that `save_sale`
    // leaves behind after storing.
    if (code.empty() || Decimal::try_parse(code).value_or(Decimal(0)).is_zero()) return true;
    frame::TableVisit th(c, "sl_th");
    th->set_order(sl_th::by_code);
    // Codes are stored right-aligned in 8. A held code not on file is kept, so a sale abandoned
    // before storing passes its code on to the next one.
    return th->seek_exact(text::pad_left(code, 8));
}

// Empties no lines or totals itself. `clear` has to run before it, not after, since `clear` sets
// the identifier back to 0.
void start_sale(const Book& c, Sale& s, const CounterSettings& set, Date app_date, std::string_view user_ed_ref) {
    sales::Document& d = s.doc;
    d.tran_status = std::string(sales::doc_state::new_document);
    d.ident = 1;
    d.desc = set.description;
    d.tdate = d.ddate = app_date;
    d.dept = set.dept;
    d.srep = text::trim(user_ed_ref);
    d.srep_id = d.srep.empty() ? std::string() : sales::check_sales_rep(c, d.srep, true).id;
    const DateTime now = c.now();
    // A fresh header, so that nothing of a sale reopened earlier carries over into the new one.
    d.stored = sales::StoredHeader{};
    d.stored.cdate = now.date();
    d.stored.ctime = now.time_text().substr(0, 5);
    d.stored.cwho = c.user;
    if (needs_new_code(c, s)) d.tcode = sales::new_transaction_code(c);
}

Opening find_opening(const Book& c, std::string_view tcode) {
    // The caller's own cursor, not a `TableVisit`, because `load_sale` reads the header from the
    // position left here.
    db::Cursor& th = c.data.get("sl_th");
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(text::pad_left(text::trim(tcode), 8))) return Opening::not_found;
    const int type = static_cast<int>(th.number(sl_th::th_type).to_int64());
    // Source 2 is the mark `empty_sale` and `load_sale` give a counter sale; a header failing any
    // of these tests is reported as `other_record`.
    const bool saved_counter_sale = th.text(sl_th::th_hist) == "W" && (type == 1 || type == 3) &&
                                    th.number(sl_th::th_source).to_int64() == 2;
    return saved_counter_sale ? Opening::saved_sale : Opening::other_record;
}

Result<std::vector<LoadNote>> load_sale(const Book& c, Sale& s, const CounterSettings& set) {
    db::Cursor& th = c.data.get("sl_th");
    // The sale and the codes its lines name, read in one snapshot (renewed by the lock).
    db::SharedRead one_read(th.database());
    // Taken from the header before the load and set again after it, as is the discount rate the
    // sale held, so neither depends on what the load puts there.
    const Decimal eval = th.number(sl_th::th_eval);
    const Decimal disc_rate = s.doc.disc_rate;
    // Read into the sale itself: the document load refuses before it changes anything.
    sales::Document& loaded = s.doc;
    auto r = sales::load_document(c, loaded, set.doc);
    if (!r) return Result<std::vector<LoadNote>>::refused(r.reason());
    drop_lines_beyond_sale(loaded);
    for (int n = 1; n <= std::min(sale_lines, loaded.invoice.bound()); ++n) {
        sales::DocLine& l = loaded.line(n);
        // Two blanks count as tax code 0 in `tax_code_of`, so a comment line names no tax code.
        if (l.qty.is_zero()) l.taxcode = std::string(2, ' ');
        l.comm = Decimal(0);
        l.ctype = 0;
    }
    loaded.tran_status = std::string(sales::doc_state::saved);
    loaded.th_source = 2;
    loaded.exchange_rate = Decimal(1);
    // The stored value includes tax, while `value` is net: 120.00 stored with 20.00 tax gives
    // 100.00. `sale_total` adds the tax back.
    loaded.value = (loaded.stored.cvalue - loaded.stored.ctax).round(2);
    loaded.cost = loaded.stored.th_cost;
    loaded.eval = eval;
    loaded.disc_rate = disc_rate;
    loaded.disc_amount = Decimal(0);
    s.jcode.clear();
    // A sale let through by `find_opening` has "W" here and gets the longer wording, as
    // information; any other state gets the short one with the stop icon.
    return missing_analysis_notes(c, s.doc, s.doc.stored.hist == "W");
}

}  // namespace acc::counter
