// Loading a stored sales document, the kind and state of a stored record, what each
// state offers, and the removal of a preview.
#include <map>

#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/sl_document.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
namespace sl_td = data::sl_td;
namespace sl_tc = data::sl_tc;
namespace sl_tx = data::sl_tx;
namespace ac_cd = data::ac_cd;

using company::Area;
using company::Permission;

// The one refusal of `load_document`; it also answers when `sl_th` stands past its last record, so
// the text does not prove that another session holds the header.
constexpr const char* in_use_text = "Transaction record in use by another user or form.";

// The stored header's fields, as the document keeps them for its save and its checks.
void read_stored_header(db::Cursor& th, StoredHeader& h) {
    // Fields taken with `text` alone stay as stored, the others are trimmed. `dcode` has to stay
    // whole because `fill_schedule` compares it with the delivery codes, where 8 blanks are a real
    // entry; `xref` and `ocode` are trimmed later, where they are used.
    h.hist = th.trimmed(sl_th::th_hist);
    h.type = static_cast<int>(th.integer(sl_th::th_type));
    h.ref = text::trim(th.text(sl_th::th_ref));
    h.nlpost = text::trim(th.text(sl_th::th_nlpost));
    h.acode = th.text(sl_th::th_acode);
    h.xref = th.text(sl_th::th_xref);
    h.ecode = th.text(sl_th::th_ecode);
    h.ocode = th.text(sl_th::th_ocode);
    h.tdate = th.date(sl_th::th_tdate);
    h.pdate = th.date(sl_th::th_pdate);
    h.ddate = th.date(sl_th::th_ddate);
    h.edate = th.date(sl_th::th_edate);
    h.taxrep = th.date(sl_th::th_taxrep);
    h.idate = th.date(sl_th::th_idate);
    h.cdate = th.date(sl_th::th_cdate);
    h.ctime = th.trimmed(sl_th::th_ctime);
    h.cwho = th.trimmed(sl_th::th_cwho);
    h.eddate = th.date(sl_th::th_eddate);
    h.edtime = th.trimmed(sl_th::th_edtime);
    h.edwho = th.trimmed(sl_th::th_edwho);
    h.dldate = th.date(sl_th::th_dldate);
    h.dlwho = th.trimmed(sl_th::th_dlwho);
    h.desc = th.trimmed(sl_th::th_desc);
    h.po_ref = th.trimmed(sl_th::th_po_ref);
    h.dept = th.trimmed(sl_th::th_dept);
    h.srep = th.trimmed(sl_th::th_srep);
    h.curr = th.trimmed(sl_th::th_curr);
    h.notes = th.trimmed(sl_th::th_notes);
    h.extra = th.trimmed(sl_th::th_extra);
    h.dcode = th.text(sl_th::th_dcode);
    h.dispute = th.trimmed(sl_th::th_dispute);
    h.discode = th.text(sl_th::th_discode);
    h.log = th.text(sl_th::th_log);
    h.tedit = th.trimmed(sl_th::th_tedit);
    h.eper = th.number(sl_th::th_eper);
    h.comm = th.number(sl_th::th_comm);
    // Only a stored 1 counts as true; 0 or any other number gives false.
    h.commedt = th.integer(sl_th::th_commedt) == 1;
    h.ostdg = th.number(sl_th::th_ostdg);
    h.th_cost = th.number(sl_th::th_cost);
    h.cvalue = th.number(sl_th::th_cvalue);
    h.ctax = th.number(sl_th::th_ctax);
    // `th_value` is kept under another name because `Document::value` is the total without tax.
    // `fill_totals` divides `cvalue` by this figure to find the exchange rate.
    h.base_value = th.number(sl_th::th_value);

}

// The header fields the window shows.
void fill_header(const Book& c, Document& d, db::Cursor& th, const StoredHeader& h) {
    // Copied from `h`, not read again from the cursor, so the shown fields and the stored header
    // start out equal. Only `th_source` comes straight from the record, as `StoredHeader` has no
    // place for it.
    d.ref = h.ref;
    d.tdate = h.tdate;
    // A saved document or a recurring template does not take over its stored `th_pdate`; `d.pdate`
    // then stays as `clear` left it.
    if (h.hist != status::saved && h.hist != status::recurring) d.pdate = h.pdate;
    d.desc = h.desc;
    d.ddate = h.ddate;
    d.ocode = text::trim(h.ocode);
    d.po_ref = h.po_ref;
    d.dept = h.dept;
    d.srep_id = h.srep;
    // The window shows the employee reference while `srep_id` keeps the stored id; an empty or
    // unknown id gives an empty reference.
    d.srep = get_em_ref(c, h.srep);
    d.edate = h.edate;
    d.eper = h.eper;
    d.curr = h.curr;
    d.comm = h.comm;
    d.commedt = h.commedt;
    d.notes = h.notes;
    d.extra = h.extra;
    d.th_source = static_cast<int>(th.integer(sl_th::th_source));
}

// The document's images: the stored ones fill the slots from the first on, as choosing
// fills them.
void fill_images(Document& d, db::Cursor& th) {
    static constexpr std::string_view files[] = {sl_th::th_ifile1, sl_th::th_ifile2, sl_th::th_ifile3,
                                                 sl_th::th_ifile4, sl_th::th_ifile5, sl_th::th_ifile6};
    static constexpr std::string_view texts[] = {sl_th::th_itext1, sl_th::th_itext2, sl_th::th_itext3,
                                                 sl_th::th_itext4, sl_th::th_itext5, sl_th::th_itext6};
    // All four arrays and the count are emptied first, because the loop below writes only the
    // slots it fills and would otherwise leave the previous document's images in the rest.
    d.image_temp.fill(false);
    d.image_prior.fill(std::string());
    d.image_file.fill(std::string());
    d.image_text.fill(std::string());
    d.images_qty = 0;
    for (int n = 0; n < image_slots; ++n) {
        std::string file = th.trimmed(files[n]);
        // An empty slot is skipped without counting, which closes gaps: with files stored only in
        // slots 2 and 5, they land in indexes 0 and 1 and `images_qty` ends at 2. The text moves
        // with its file, and a text without a file is dropped.
        if (file.empty()) continue;
        d.image_file[static_cast<size_t>(d.images_qty)] = std::move(file);
        d.image_text[static_cast<size_t>(d.images_qty)] = th.trimmed(texts[n]);
        ++d.images_qty;
    }
}

// The recurring schedule, the deduction, the delivery address and the reverse charge.
void fill_schedule(Document& d, db::Cursor& th, const StoredHeader& h) {
    // These values replace the schedule start that `clear` was given, so a loaded document ends up
    // with its own stored dates.
    d.th_period = static_cast<int>(th.integer(sl_th::th_period));
    d.th_every = static_cast<int>(th.integer(sl_th::th_every));
    d.th_stdate = th.date(sl_th::th_stdate);
    d.th_endate = th.date(sl_th::th_endate);
    d.th_lsdate = th.date(sl_th::th_lsdate);
    d.th_tpost = static_cast<int>(th.integer(sl_th::th_tpost));
    d.th_npost = static_cast<int>(th.integer(sl_th::th_npost));
    d.cis_deduction = th.number(sl_th::th_cisded);
    d.th_altaddr = th.text(sl_th::th_altaddr);
    d.uk_rev_charge = th.number(sl_th::th_ukrvta);
    // The search needs `del_code` to hold this customer's addresses already. The first equal code
    // wins and is kept 1-based: a match at index 2 gives 3. With no match, or an empty list, the
    // selection stays 0, meaning none.
    d.del_selected = 0;
    for (size_t i = 0; i < d.del_code.size(); ++i)
        if (d.del_code[i] == h.dcode) {
            d.del_selected = static_cast<int>(i) + 1;
            break;
        }
}

// The tables a load reads beside the header.
struct LoadTables {
    // References only: the cursors belong to `load_document`'s borrowed tables and must stay open
    // for as long as this struct is used.
    db::Cursor& td;
    db::Cursor& tx;
    db::Cursor& tc;
    db::Cursor& sc;
    db::Cursor& sf;
    db::Cursor& cd;
};

// The lines, with their items' stock figures and their analysis codes' accounts; a code
// not on file is noted for the user.
void load_lines(const Book& c, Document& d, LoadTables& t, const std::string& tcode, bool saved, LoadReport& report) {
    db::Cursor& td = t.td;
    db::Cursor& sc = t.sc;
    db::Cursor& cd = t.cd;
    struct Analysis {
        bool found;
        std::string nominal;
        bool labour;
    };
    // Looked-up codes are remembered for this load, missing ones too, so each distinct code costs
    // one seek. The notes are not merged that way: a missing code used on three lines gives three
    // notes, each raised for its own line.
    std::map<std::string, Analysis> analyses;
    auto analysis = [&](const std::string& code) -> const Analysis& {
        auto it = analyses.find(code);
        if (it != analyses.end()) return it->second;
        // The key is the type letter "S" followed by the code as padded on the line, so `cd` must
        // be in type and code order, which `load_document` sets before the call. Account and
        // labour mark are read only after a hit, while the cursor stands on that record.
        Analysis a{cd.seek_exact("S" + code), {}, false};
        if (a.found) {
            a.nominal = cd.text("cd_ncode1");
            a.labour = cd.integer("cd_rate1") == analysis_kind::labour;
        }
        // A `std::map` does not move its elements when others are added, so the returned reference
        // stays valid while later lines add more codes.
        return analyses.emplace(code, a).first->second;
    };
    // The stock items of the lines, each read once, all in one read after the lines.
    struct Item {
        bool found = false;
        Decimal free, uoi, comm;
        std::string control;
        int ctype = 0;
    };
    // May hold the same code several times, once for each line that uses it; the `emplace` into
    // `items` copes with repeats.
    std::vector<std::string> item_codes;
    int n = 0, top_ident = 0;
    td.set_order(sl_td::by_line);
    // Positions in the row handed to the scan's callback. They must keep the order of
    // `line_fields` below; a field added to one list has to go in the same place in the other.
    enum { qty, desc, sanal, taxcode, ceach, cvalue, ident, scode, retail, per, weight, unit, solvent, cncode, mref,
           bin1, bin2, bin3, icode };
    static const std::vector<std::string_view> line_fields = {
        sl_td::td_qty,    sl_td::td_desc,    sl_td::td_sanal,  sl_td::td_taxcode, sl_td::td_ceach, sl_td::td_cvalue, sl_td::td_ident,
        sl_td::td_scode,  sl_td::td_retail,  sl_td::td_per,    sl_td::td_weight,  sl_td::td_unit,  sl_td::td_solvent, sl_td::td_cncode,
        sl_td::td_mref,   sl_td::td_bin1,    sl_td::td_bin2,   sl_td::td_bin3,    sl_td::td_icode};
    td.scan_range_fields(tcode, tcode, line_fields, [&](int64_t, const std::vector<Value>& f) {
        // Returning false ends the scan. The array holds 1,000 lines, so the test must come before
        // the index is used; a row beyond that is not loaded.
        if (n >= line_count) return false;
        // Taking the line by index raises the array's `bound()`, which is how a later `reset`
        // knows that this line has to be emptied.
        DocLine& l = d.invoice[static_cast<size_t>(n++)];
        // `qty_loaded` keeps the quantity as it was stored, so a later change of `qty` can still
        // be told from it.
        l.qty = l.qty_loaded = f[qty].number();
        l.desc = text::pad_right(f[desc].text(), 65);
        l.sanal = text::pad_right(f[sanal].text(), 8);
        // A line without quantity shows no tax code, whatever the row holds: quantity 0 gives two
        // blanks, while quantity 3 with code 1 gives "1 ".
        l.taxcode = l.qty.is_zero() ? std::string(2, ' ') : text::pad_right(std::to_string(f[taxcode].integer()), 2);
        l.each = f[ceach].number();
        l.amount = f[cvalue].number();
        l.ident = static_cast<int>(f[ident].integer());
        l.scode = text::pad_right(f[scode].text(), 8);
        l.retail = f[retail].number();
        // A stored 0 becomes 1, the value an empty line has, so `per` does not come out of loading
        // as zero.
        l.per = f[per].number().is_zero() ? Decimal(1) : f[per].number();
        l.weight = f[weight].number();
        l.unit = text::pad_right(f[unit].text(), 8);
        l.solvent = f[solvent].number();
        l.cncode = text::pad_right(f[cncode].text(), 10);
        l.mref = text::pad_right(f[mref].text(), 8);
        // The first two bins are padded to 10 characters so that each keeps its place in the
        // joined text: "A1", an empty second bin and "C3" give "A1" at position 0 and "C3" at
        // position 20. Only the blanks at the very end are cut.
        l.bins = text::rtrim(text::pad_right(f[bin1].text(), 10) + text::pad_right(f[bin2].text(), 10) + f[bin3].text());
        l.so_line = text::trim(f[icode].text());
        top_ident = std::max(top_ident, l.ident);
        if (!text::trim(l.scode).empty()) item_codes.push_back(l.scode);
        const std::string code = text::trim(l.sanal);
        if (!code.empty()) {
            // Looked up with the padded `sanal`; the trimmed `code` only tells whether there is
            // one and serves the messages. A line without a code keeps its blank account and
            // labour mark, and so does a line whose code is not on file.
            const Analysis& a = analysis(l.sanal);
            if (a.found) {
                l.nominal = text::pad_right(a.nominal, 8);
                l.cis = a.labour ? "Y" : "N";
            } else if (saved) {
                // A saved document can still be changed, so this note names the line and says what
                // to do about the code. For other documents the shorter note below is enough.
                report.notes.push_back(
                    {"Sales analysis code " + code + " not found? This means there will be no " + c.company().app_nl +
                         " account for the following item/service: " + text::trim(l.desc) +
                         "\r\n\r\nClick on cancel and create the missing sales analysis code, or change the code used.",
                     "Lookup failed", frame::Tone::stop});
            } else {
                report.notes.push_back({"Sales analysis code " + code + " not found?    ", "Code invalid",
                                        frame::Tone::exclamation});
            }
        }
        return true;
    });
    // One above the highest identifier found on the lines: identifiers 1, 4 and 2 give 5. Without
    // lines, or with 0 on every line, it is 1, the same as for a new document.
    d.ident = top_ident + 1;
    d.invoice_top = n;
    // Nothing is left to do without stock lines. The return has to come after `ident` and
    // `invoice_top` are set, since a document of plain text lines needs both.
    if (item_codes.empty()) return;
    std::map<std::string, Item> items;
    // The map's keys are padded to the width of `st_scode`, and the second pass looks them up with
    // the line's 8-character `scode`. The two widths must agree, or no line would find its item.
    const size_t code_width = static_cast<size_t>(sc.def().field("st_scode").width);
    sc.read_keys_fields(item_codes, {"st_scode", "st_qty_stk", "st_qty_res", "st_control", "st_uoi", "st_comm", "st_ctype"},
                        [&](int64_t, const std::vector<Value>& f) {
                            Item i;
                            i.found = true;
                            // Quantity in stock less quantity reserved, so it can be negative when
                            // more is reserved than held.
                            i.free = f[1].number() - f[2].number();
                            const std::string control = text::trim(f[3].text());
                            // A blank control field counts as "N"; of a longer value only the
                            // first character is kept, as the line's `controlled` holds one.
                            i.control = control.empty() ? "N" : control.substr(0, 1);
                            i.uoi = f[4].number();
                            i.comm = f[5].number();
                            i.ctype = static_cast<int>(f[6].integer());
                            items.emplace(text::pad_right(f[0].text(), code_width), std::move(i));  // the first of a code
                            return true;
                        });
    // Runs over the lines just read, not the whole array. A line without a stock code, or whose
    // item is no longer on file, keeps the defaults of an empty line: nothing available, unit of
    // issue 1.
    for (int k = 0; k < n; ++k) {
        DocLine& l = d.invoice[static_cast<size_t>(k)];
        if (text::trim(l.scode).empty()) continue;
        const auto it = items.find(l.scode);
        if (it == items.end()) continue;
        const Item& i = it->second;
        // The larger of the free stock and the line's own quantity, so a loaded line never has
        // less available than it already takes: free 3 with quantity 5 gives 5, free 8 with
        // quantity 5 gives 8.
        l.available = i.free < l.qty ? l.qty : i.free;
        l.controlled = i.control;
        l.uoi = i.uoi;
        l.comm = i.comm;
        l.ctype = i.ctype;
    }
}

// The tax rows: the company's table first, then what the document was written with.
void load_tax_rows(const Book& c, Document& d, db::Cursor& tx, const std::string& tcode) {
    // Every code gets the company's present rates first, so codes the document does not use can
    // still be chosen. The stored rows then replace rates, accounts and description for their own
    // codes; `reverse` and `notes` stay the company's.
    const auto& rates = c.company().app_tax_tables.app_tax_rate;
    for (int k = 0; k < tax_code_rows; ++k) {
        TaxRateRow& t = d.tax_rate[static_cast<size_t>(k)];
        const auto& co = rates[static_cast<size_t>(k)];
        t.rate = co.rate;
        t.ncode = co.ncode;
        t.reverse = co.value;
        t.desc = co.desc;
        t.notes = co.text;
    }
    tx.set_order(sl_tx::by_transaction);
    static constexpr std::string_view ctaxes[] = {sl_tx::tx_ctax1, sl_tx::tx_ctax2, sl_tx::tx_ctax3, sl_tx::tx_ctax4};
    static constexpr std::string_view btaxes[] = {sl_tx::tx_tax1, sl_tx::tx_tax2, sl_tx::tx_tax3, sl_tx::tx_tax4};
    static constexpr std::string_view trates[] = {sl_tx::tx_rate1, sl_tx::tx_rate2, sl_tx::tx_rate3, sl_tx::tx_rate4};
    static constexpr std::string_view tncodes[] = {sl_tx::tx_ncode1, sl_tx::tx_ncode2, sl_tx::tx_ncode3, sl_tx::tx_ncode4};
    bool edited = false;
    tx.scan(tcode, [&](db::Cursor& r) {
        const int code = static_cast<int>(amount_of(r.get(sl_tx::tx_taxcode)).to_int64());
        // A code outside 0 to 99 would index past the tables. Its row is passed over, and
        // returning true lets the scan go on.
        if (code < 0 || code >= tax_code_rows) return true;
        TaxAnalysisRow& a = d.tax_anal[static_cast<size_t>(code)];
        TaxRateRow& t = d.tax_rate[static_cast<size_t>(code)];
        for (int k = 0; k < 4; ++k) {
            a.ctax[k] = r.number(ctaxes[k]);
            a.tax[k] = r.number(btaxes[k]);
            t.rate[k] = r.number(trates[k]);
            // The stored rates and accounts win over the company's, so a document keeps the tax it
            // was written with even after the company's table has changed.
            t.ncode[k] = r.text(tncodes[k]);
        }
        // The base goods are the basis of the check below, so they must be read before it.
        a.cgoods = r.number(sl_tx::tx_cgoods);
        a.goods = r.number(sl_tx::tx_goods);
        t.desc = r.trimmed(sl_tx::tx_desc);
        for (int k = 0; k < 4; ++k)
            if (a.tax[k] != (a.goods * t.rate[k] / Decimal(100)).round(2)) edited = true;
        return true;
    });
    // Set when any level's stored base tax differs from goods times rate over 100, rounded to 2
    // places: goods 250.00 at 20 give 50.00, so a stored 49.99 marks the document. This is a first
    // answer only; `fill_totals` runs later and lets a stored "Y" or "N" in `th_tedit` overrule
    // it.
    d.tax_edited = edited;
}

// The cost lines, each item's visible code read once.
void load_cost_lines(Document& d, LoadTables& t, const std::string& tcode) {
    db::Cursor& tc = t.tc;
    db::Cursor& sf = t.sf;
    std::vector<std::string> item_codes;  // the lines' items, whose SKUs are read in one read after the lines
    int m = 0;
    tc.set_order(sl_tc::by_ident);
    // Positions in the scanned row, which must stay in step with `cost_fields` below.
    enum { c_qty, c_desc, c_supp, c_each, c_value, c_per, c_panal, c_po_ref, c_ident, c_scode, c_mref, c_sanal, c_icode,
           c_cmeth };
    static const std::vector<std::string_view> cost_fields = {
        sl_tc::tc_qty,   sl_tc::tc_desc,  sl_tc::tc_supp, sl_tc::tc_each,  sl_tc::tc_value, sl_tc::tc_per,   sl_tc::tc_panal,
        sl_tc::tc_po_ref, sl_tc::tc_ident, sl_tc::tc_scode, sl_tc::tc_mref, sl_tc::tc_sanal, sl_tc::tc_icode, sl_tc::tc_cmeth};
    tc.scan_range_fields(tcode, tcode, cost_fields, [&](int64_t, const std::vector<Value>& f) {
        if (m >= cost_count) return false;
        CostLine& l = d.costs_array[static_cast<size_t>(m++)];
        // Quantity, price and value are each kept twice: the plain field may be edited, the
        // `_stored` one holds what was on file for comparison.
        l.qty = l.qty_stored = f[c_qty].number();
        l.desc = f[c_desc].text();
        l.supp = f[c_supp].text();
        l.each = l.each_stored = f[c_each].number();
        l.value = l.value_stored = f[c_value].number();
        const Decimal per = f[c_per].number();
        // Zero and negative values both become 1, a wider test than the one for the document's
        // lines, which replaces only zero.
        l.per = per > Decimal(0) ? per : Decimal(1);
        l.panal = f[c_panal].text();
        l.po_ref = f[c_po_ref].text();
        l.ident = static_cast<int>(f[c_ident].integer());
        l.scode = f[c_scode].text();
        l.mref = f[c_mref].text();
        l.sanal = f[c_sanal].text();
        l.so_line = f[c_icode].text();
        l.cmeth = text::rtrim(f[c_cmeth].text());
        if (text::trim(l.scode).empty())
            l.sku = std::string(20, ' ');
        else
            item_codes.push_back(l.scode);
        // Rounded to 2 places after each addition, so the total can differ from a sum rounded once
        // at the end.
        d.cost = (d.cost + l.value).round(2);
        return true;
    });
    // The number of rows in use, and so the end of the loop below. It is set before the early
    // return because cost lines without stock items count too.
    d.costs_top = m;
    if (item_codes.empty()) return;
    const size_t code_width = static_cast<size_t>(sf.def().field("sf_scode").width);
    // Padded to the width of `sf_scode`, so the keys asked for, the keys of `skus` and the lookup
    // further down all have the same form.
    for (std::string& code : item_codes) code = text::pad_right(code, code_width);
    std::map<std::string, std::string> skus;
    sf.read_keys_fields(item_codes, {"sf_scode", "sf_sku"}, [&](int64_t, const std::vector<Value>& f) {
        // `emplace` keeps the first entry, so when an item has several SKUs the first one
        // delivered is shown. It is cut or padded to 20 characters, the width of the blank text
        // used for lines without an item.
        skus.emplace(text::pad_right(f[0].text(), code_width), text::pad_right(text::left(f[1].text(), 20), 20));
        return true;
    });
    for (int k = 0; k < m; ++k) {
        CostLine& l = d.costs_array[static_cast<size_t>(k)];
        if (text::trim(l.scode).empty()) continue;
        const auto it = skus.find(text::pad_right(l.scode, code_width));
        // The placeholder is 20 characters long too, so every `sku` filled here has one width.
        l.sku = it != skus.end() ? it->second : "[item not found?]   ";
    }
}

// The totals, the discounts and the rate the document was written at.
void fill_totals(const Book& c, Document& d, db::Cursor& th, const StoredHeader& h, const std::string& tcode) {
    d.tcode = tcode;
    d.old_tcode.clear();
    // The stored total includes tax and the window keeps the two apart: a total of 120.00 with tax
    // of 20.00 gives a `value` of 100.00.
    d.value = (h.cvalue - h.ctax).round(2);
    d.tax = h.ctax;
    d.eval = th.number(sl_th::th_eval);
    d.weight = th.number(sl_th::th_weight);
    d.disc_rate = th.number(sl_th::th_disc);
    d.disc_amount = th.number(sl_th::th_cdisc);
    d.adisclt = th.number(sl_th::th_adisclt);
    d.cdisclt = th.number(sl_th::th_cdisclt);
    // An explicit mark decides. Any other content, such as a blank field, leaves the answer
    // `load_tax_rows` worked out, which is why that method has to run first.
    if (h.tedit == "Y") d.tax_edited = true;
    if (h.tedit == "N") d.tax_edited = false;
    // The rate is not read but worked out from the two stored totals: 150.00 in the document's
    // currency against 120.00 in base currency gives 1.25, to 7 places. It stays 1 for a blank
    // currency, for the company's own, and for a base total of zero, which could not be divided
    // by.
    d.exchange_rate = Decimal(1);
    if (!h.curr.empty() && h.curr != text::trim(c.company().app_currency) && !h.base_value.is_zero())
        d.exchange_rate = Decimal::divide(h.cvalue, h.base_value, 7);
    // Cleared as the last step of loading, so that a freshly loaded document counts as unchanged.
    d.data_changed = d.costs_changed = d.images_changed = false;
}

}  // namespace

// Answers two questions in turn. A saved record is settled by its type alone and returns early.
// For the others the status names the kind where it can (proforma, advice note, estimate,
// recurring), and only then is the type asked; a second chain turns the status into the state.
RecordClass classify_record(std::string_view hist, int type) {
    RecordClass r;
    auto set = [&](std::string_view kind, const char* caption, const char* kc, std::optional<std::string> help,
                   std::vector<std::string> hists, int set_type) {
        r.tran_type = std::string(kind);
        r.caption = caption;
        r.kind_caption = kc;
        r.help = std::move(help);
        r.set_hist = std::move(hists);
        r.set_type = set_type;
    };
    // No help text at all, as opposed to an empty one: the window leaves its help line as it is.
    const std::optional<std::string> same;
    if (hist == status::saved) {
        switch (type) {
            case kind::invoice: set(doc_kind::invoice, "  -  Invoice", "INVOICE", same, {"W"}, 1); break;
            case kind::debit_note: set(doc_kind::debit_note, "  -  Debit Note", "DEBIT NOTE", same, {"W"}, 2); break;
            case kind::credit_note: set(doc_kind::credit_note, "  -  Credit Note", "CREDIT NOTE", same, {"W"}, 3); break;
            case kind::proforma_saved:
                set(doc_kind::proforma, "  -  Proforma", "PROFORMA", "View/edit saved proforma invoice details.", {"W"},
                    11);
                break;
            case kind::advice_note_saved:
                set(doc_kind::advice_note, "  -  Advice Note", "ADVICE NOTE", "View/edit saved advice note details.",
                    {"W"}, 12);
                break;
            case kind::estimate_saved:
                set(doc_kind::estimate, "  -  Estimate", "ESTIMATE", "View/edit saved estimate details.", {"W"}, 13);
                break;
            default: break;  // the kind stays as it was
        }
        // Reached for unlisted types too. `tran_type`, the captions and `set_hist` are then empty,
        // and `load_document` reads the empty kind as "keep the one before".
        r.tran_status = std::string(doc_state::saved);
        return r;
    }
    if (hist == status::proforma) {
        set(doc_kind::proforma, "  -  Proforma", "PROFORMA", same, {"P"}, 0);
    } else if (hist == status::advice_note) {
        set(doc_kind::advice_note, "  -  Advice Note", "ADVICE NOTE", "View advice note details.", {"A"}, 0);
    } else if (hist == status::estimate) {
        set(doc_kind::estimate, "  -  Estimate", "ESTIMATE", "View estimate details.", {"E"}, 0);
    } else if (hist == status::recurring) {
        // Captions are built from the type's name: "Invoice" gives "  -  Recurring Invoice",
        // "INVOICE" and "View recurring invoice details." `set_type` stays 0, so Next and Prev run
        // through the templates of every type.
        const std::string name = text::trim(sales_kind_name(type));
        r.tran_type = std::string(doc_kind::recurring);
        r.caption = "  -  Recurring " + name;
        r.kind_caption = text::upper(name);
        r.help = "View recurring " + text::lower(name) + " details.";
        r.set_hist = {"R"};
    } else if (type == kind::invoice) {
        set(doc_kind::invoice, "  -  Invoice", "INVOICE", "View invoice details.", {"H", "C"}, 1);
    } else if (type == kind::debit_note) {
        set(doc_kind::debit_note, "  -  Debit Note", "DEBIT NOTE", "View debit note details.", {"H", "C"}, 2);
    } else if (type == kind::credit_note) {
        set(doc_kind::credit_note, "  -  Credit Note", "CREDIT NOTE", "View credit note details.", {"H", "C"}, 3);
    } else {
        // Returns with `set_hist` empty, so Next and Prev keep the record set they had. The status
        // is not looked at any more: an unlisted type makes even a preview or deleted record
        // unknown.
        r.tran_type = std::string(doc_kind::unknown);
        r.tran_status = std::string(doc_state::unknown);
        r.caption = "  -  Transaction Type Unknown?";
        r.kind_caption = "UNKNOWN?";
        r.help = "View unknown transaction type details.";
        return r;
    }
    if (hist == status::current || hist == status::history || hist == status::proforma ||
        hist == status::advice_note || hist == status::estimate)
        r.tran_status = std::string(doc_state::existing);
    else if (hist == status::recurring)
        r.tran_status = std::string(doc_state::saved);
    else if (hist == status::preview)
        r.tran_status = std::string(doc_state::preview);
    else if (hist == status::deleted)
        r.tran_status = std::string(doc_state::deleted);
    else {
        // A status outside the list overrules the kind found from the type, so that
        // `loaded_actions` offers nothing beyond Cancel.
        r.tran_type = std::string(doc_kind::unknown);
        r.tran_status = std::string(doc_state::unknown);
    }
    return r;
}

// The order matters: lock, clear, header, then the detail tables, with `fill_totals` at the end.
// Nothing in `d` is touched before the lock is held, which is what leaves the open document whole
// after a refusal.
Result<LoadReport> load_document(const Book& c, Document& d, const DocumentSettings& s) {
    db::DataSession& data = c.data;
    db::Cursor& th = data.get("sl_th");
    if (th.eof() || !th.lock_record()) return Result<LoadReport>::refused(in_use_text);
    // Everything the document is made of, read under its lock in one snapshot.
    db::SharedRead one_read(th.database());

    LoadReport report;
    // Taken before `clear`, for the one case where `classify_record` gives no kind: a saved record
    // of an unlisted type.
    const std::string keep_type = d.tran_type;
    clear(d, th.date(sl_th::th_stdate));
    StoredHeader& h = d.stored;
    read_stored_header(th, h);

    report.record = classify_record(h.hist, h.type);
    d.tran_type = report.record.tran_type.empty() ? keep_type : report.record.tran_type;
    d.tran_status = report.record.tran_status;
    d.tax_edited = false;
    d.each_dec_places = s.each_dec_places;
    d.weight_measure = s.weight_measure;
    fill_header(c, d, th, h);
    fill_images(d, th);
    fill_schedule(d, th, h);

    const std::string tcode = th.text(sl_th::th_tcode);
    frame::Borrowed tables(data);
    LoadTables t{tables.open("sl_td"), tables.open("sl_tx"), tables.open("sl_tc"),
                 tables.open("sc_st"), tables.open("sc_sf"), tables.open("ac_cd")};
    // These three orders are set here because `load_lines` and `load_cost_lines` only seek in the
    // tables; the tables they scan get their order inside each loader.
    t.sc.set_order(data::sc_st::by_code);
    t.sf.set_order(data::sc_sf::by_code);
    t.cd.set_order(ac_cd::by_type_code);
    load_lines(c, d, t, tcode, h.hist == status::saved, report);
    load_tax_rows(c, d, t.tx, tcode);
    load_cost_lines(d, t, tcode);
    // Has to follow both `load_tax_rows`, whose `tax_edited` it may overrule, and the other
    // loaders, as it clears the change flags.
    fill_totals(c, d, th, h, tcode);
    return report;
}

DocumentActions new_actions(const Document& d) {
    DocumentActions a;
    // OK, Save, Print and the rest of the finishing buttons stay off here; `settle_buttons` turns
    // them on once the form holds enough. Edit, Delete, Next and Prev stay off as well, since
    // there is no stored record for them to act on.
    a.cancel = a.find = true;
    a.sort = a.tax_date_picker = a.discount = a.images = a.docs = true;
    a.details_pickers = a.commission_calc = a.new_delivery = a.new_cost = true;
    a.inputs_open = true;
    a.dates_locked = d.tran_type == doc_kind::credit_note || d.tran_type == doc_kind::debit_note;
    a.delivery_hidden = a.copy_hidden = a.convert_hidden = a.save_hidden = d.tran_type == doc_kind::recurring;
    return a;
}

// Everything starts switched off except `costs_list`, and one branch per stored status turns on
// what it allows. Convert and Copy are settled afterwards in one place, because they depend on the
// type as well as the status.
DocumentActions loaded_actions(const Book& c, const Document& d, const DocumentSettings& s,
                               bool open_period) {
    DocumentActions a;
    const StoredHeader& h = d.stored;
    const company::Rights r = c.rights();
    const bool may_add = r.may_add(Area::sales_ledger), may_delete = r.may_delete(Area::sales_ledger);
    const bool edit_flag = r.allows(Permission::sales_transaction_edit);
    const bool post = d.allow_post;
    // A header with a `th_taxrep` date can be neither edited nor deleted while current or in
    // history; both tests below ask for a blank one.
    const bool no_return = h.taxrep.blank();
    a.event_log = true;
    a.number_text = h.ref;
    if (d.tran_type == doc_kind::unknown) {
        a.cancel = true;
        return a;
    }
    const std::string& st = h.hist;
    if (st == status::current || st == status::history) {
        a.prev_next = a.cancel = true;
        a.new_doc = may_add && post;
        // All six conditions must hold: the right to add, posting allowed, no tax return date, an
        // open period, the company setting and the user's edit permission. Delete below asks for
        // the delete right instead and does without the last two.
        a.edit = may_add && post && no_return && open_period && s.allow_edit_inv && edit_flag;
        a.ok = post;
        a.del = may_delete && post && no_return && open_period;
        a.copy = may_add;
        a.images = a.docs = a.print = a.print_output = true;
        a.notes_editable = a.address_editable = may_add;
        a.new_delivery = a.commission_calc = a.commission_history = may_add;
        if (d.tran_type == doc_kind::invoice) a.delivery = a.delivery_output = true;
        // Narrower than the line above it: an invoice in history still offers delivery but no
        // payment.
        if (h.type == kind::invoice && st == status::current) a.payment = true;
    } else if (st == status::saved) {
        a.new_doc = may_add && post;
        // Documents of a service job or a sales order are deleted where they came from.
        a.del = may_delete && d.th_source != origin::workshop_job && d.th_source != origin::sales_order;
        a.cancel = a.ok = true;
        a.save = may_add;
        a.print = a.print_output = true;
        a.print_post = a.print_post_output = may_add;
        a.images = a.docs = a.tax_date_picker = a.sort = a.discount = a.details_pickers = true;
        a.commission_calc = a.commission_history = a.new_delivery = true;
        a.inputs_open = true;
        a.dates_locked = d.tran_type == doc_kind::credit_note || d.tran_type == doc_kind::debit_note;
        a.copy = may_add;
    } else if (st == status::preview) {
        // OK is the only button offered; `settle_buttons` also sees to it that it stays on.
        a.ok = true;
        a.number_text = "PREVIEW";
        a.help = "Preview invoice details. You can not change anything.";
    } else if (st == status::deleted) {
        a.ok = true;
        a.costs_list = false;
        // A blank date gives an empty text, so the caption then reads "DELETED on" with nothing
        // between it and "by". A filled `edwho` is what tells a record deleted through an edit
        // from a plain deletion.
        const std::string when = h.dldate.blank() ? std::string() : h.dldate.dtoc(c.date_format());
        a.caption_suffix = (h.edwho.empty() ? "  -  DELETED on " : "  -  DELETED (due to EDIT) on ") + when + " by " + h.dlwho;
        a.help = "This transaction is DELETED. You can not change anything.";
    } else if (st == status::proforma) {
        a.prev_next = a.cancel = true;
        a.new_doc = may_add && post;
        a.del = may_delete && post;
        a.ok = post;
        a.notes_editable = true;
        a.edit = may_add && post && s.allow_edit_pro && edit_flag;
        a.copy = may_add;
        a.images = a.docs = a.delivery = a.print = a.delivery_output = a.print_output = true;
        a.help = "Proforma invoice details. You can click on 'Convert' to change into a sales invoice or proforma.";
    } else if (st == status::advice_note) {
        a.prev_next = true;
        a.new_doc = may_add && post;
        a.ok = true;
        // An advice note with a cross reference in `th_xref` can no longer be edited. The field is
        // stored untrimmed, so it is trimmed here before the test for empty.
        a.edit = may_add && post && text::trim(h.xref).empty() && s.allow_edit_adv && edit_flag;
        a.delivery = a.print = a.delivery_output = a.print_output = true;
        a.costs_list = false;
    } else if (st == status::estimate) {
        a.prev_next = a.cancel = true;
        a.new_doc = may_add && post;
        a.del = may_delete && post;
        a.ok = post;
        a.notes_editable = true;
        a.edit = may_add && post && s.allow_edit_est && edit_flag;
        a.copy = may_add && post;
        a.images = a.docs = a.print = a.print_output = true;
        a.delivery = a.delivery_output = false;
        a.help = "Estimate details.  You can click on 'Convert' to create a sales invoice or order/job from this estimate.";
    } else if (st == status::recurring) {
        a.copy_hidden = a.save_hidden = a.delivery_hidden = true;
        a.payment = true;
        // Unlike the other kinds, a template does not ask for `allow_post` here, neither for New
        // nor for OK and Delete.
        a.new_doc = may_add;
        a.del = may_delete;
        a.cancel = a.ok = a.print = a.print_output = true;
        a.print_post = a.print_post_output = may_add;
        a.images = a.docs = a.tax_date_picker = a.sort = a.discount = a.details_pickers = true;
        a.commission_calc = a.commission_history = a.new_delivery = true;
        a.inputs_open = true;
    } else {
        a.cancel = true;
        // Returns before the Convert and Copy part, so a record of an unlisted status gets
        // neither.
        return a;
    }

    // Convert and Copy.
    if (post) {
        const bool w = st == status::saved;
        a.copy_tip = "Copy transaction details to create a new transaction";  // kinds without a tip of their own
        auto convert = [&](const char* tip, bool on) {
            a.convert_tip = tip;
            a.convert = on;
        };
        if (w && h.type == kind::invoice) {
            convert("Copy saved invoice to invoice or credit note", may_add);
            a.copy_tip = "Copy saved invoice details to create a new saved invoice";
        } else if (w && h.type == kind::proforma_saved) {
            convert("Copy profroma to invoice", may_add);
            a.copy_tip = "Copy saved proforma to create a new saved proforma";
        } else if (w && h.type == kind::estimate_saved) {
            convert("Copy estimate to invoice or proforma", may_add);
            a.copy_tip = "Copy saved estimate to create a new saved estimate";
        } else if (st == status::proforma) {
            convert("Copy proforma to invoice or order/job", may_add);
            a.copy_tip = "Copy proforma invoice details to create a new proforma invoice";
        } else if (st == status::estimate) {
            convert("Copy estimate to invoice, proforma or order/job", may_add);
            a.copy_tip = "Copy estimate details to create a new estimate";
        } else if (st == status::advice_note) {
            convert("", false);
            a.copy_tip = "Copy advice note details to create a new advice note";
        } else if (st == status::recurring) {
            convert("", false);
            a.convert_hidden = true;
            a.copy_tip = "Copy recurring invoice details to create a new recurring invoice";
        } else if ((st == status::current || st == status::history) && h.type == kind::invoice) {
            convert("Copy invoice to credit note, estimate or order/job", may_add);
            a.copy_tip = "Copy invoice details to create a new invoice";
            a.copy = may_add;
        } else {
            convert("", false);
        }
    } else {
        // Takes back a Copy that a branch above granted on the add right alone, as for current,
        // saved and proforma documents.
        a.copy = a.convert = false;
    }
    // The tip is kept only while Copy is on, so a user without the right to add sees none.
    if (!a.copy) a.copy_tip.clear();
    return a;
}

// Runs on top of what `new_actions` or `loaded_actions` gave and changes only the finishing
// buttons. Marked details come first and turn them all off; otherwise the document needs a total
// other than zero and a valid tax date. With `allow_zero` an invoice may total zero, but no other
// kind: a credit note of 100.00 with tax of -100.00 stays off.
void settle_buttons(DocumentActions& a, const Document& d, const DocumentSettings& s, bool details_marked,
                    bool tax_date_ok) {
    auto off = [&] {
        a.ok = a.save = a.delivery = a.print = a.print_post = a.payment = false;
        a.print_output = a.print_post_output = a.delivery_output = false;
    };
    const bool is_new = d.tran_status == doc_state::new_document;
    // A record of a kind the window does not know offers Cancel alone.
    if (d.tran_status == doc_state::unknown) return;
    if (details_marked) {
        off();
    } else if ((!(d.value + d.tax).is_zero() || (s.allow_zero && d.tran_type == doc_kind::invoice)) && tax_date_ok) {
        a.ok = d.allow_post;
        // `||` binds tighter than `?:`, so Save is on only for a new document that is not an edit,
        // and then only if posting is allowed.
        a.save = d.tran_edit || !is_new ? false : d.allow_post;
        a.print = a.print_output = true;
        // Documents in other states keep the Print & Post value they came with, as this has no
        // else part.
        if (is_new || d.tran_status == doc_state::saved || d.tran_edit) a.print_post = a.print_post_output = d.allow_post;
        if (d.tran_type == doc_kind::invoice || d.tran_type == doc_kind::proforma || d.tran_type == doc_kind::advice_note)
            a.delivery = a.delivery_output = true;
        if ((d.tran_type == doc_kind::invoice || d.tran_type == doc_kind::recurring) &&
            d.tran_status != doc_state::deleted)
            a.payment = true;
    } else {
        off();
    }
    // Comes last to undo `off()`: a preview can be closed with OK even when its details are marked
    // or its total is zero.
    if (d.tran_status == doc_state::preview) a.ok = true;
}

Result<bool> remove_preview(const Book& c) {
    db::Cursor& th = c.data.get("sl_th");
    // The end-of-table test must come first, as there is no header to read there. The status test
    // keeps this method from deleting a real document when the cursor stands on the wrong record.
    if (th.eof() || th.trimmed(sl_th::th_hist) != status::preview) return Result<bool>::refused("Not a preview.");
    const std::string tcode = th.text(sl_th::th_tcode);
    frame::Borrowed tables(c.data);
    db::Cursor& td = tables.open("sl_td");
    db::Cursor& tc = tables.open("sl_tc");
    db::Cursor& tx = tables.open("sl_tx");
    // The rows' locks are waited for before the transaction writes anything.
    std::vector<std::pair<db::Cursor*, int64_t>> rows;
    // Record numbers are gathered first and the rows deleted later, so no table is changed while
    // it is still being scanned through its index.
    auto collect = [&](db::Cursor& t, const db::IndexOrder& order) {
        t.set_order(order);
        t.scan(tcode, [&](db::Cursor& r) {
            rows.emplace_back(&r, r.recno());
            return true;
        });
    };
    collect(td, sl_td::by_line);
    collect(tc, sl_tc::by_ident);
    collect(tx, sl_tx::by_transaction);
    db::Transaction t(th.database());
    for (auto& [cur, recno] : rows) {
        // A row that can no longer be reached since the scan is skipped, not treated as a failure.
        if (!cur->go(recno)) continue;
        cur->lock_record_wait([&] {
            c.host.breathe();
            return true;
        });
        cur->delete_record();
        cur->unlock_record();
    }
    // The header goes after its rows and is not locked here, because the caller already holds its
    // lock. Nothing is final before the commit that follows.
    th.delete_record();
    t.commit();
    return true;
}

}  // namespace acc::sales
