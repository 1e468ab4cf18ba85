// The purchase document in memory: a new one with its supplier's defaults, a stored one
// read back, a line's default codes and the totals.
#include "purchase/pl_document.h"

#include <algorithm>
#include <map>
#include <optional>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "platform/sys/text.h"
#include "purchase/internal/pl_doc_post.h"
#include "purchase/internal/pl_support.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_records.h"
#include "sales/sl_doc_totals.h"
#include "stock/sc_proc.h"

namespace acc::purchase {

namespace {

namespace pl_ac = data::pl_ac;
namespace pl_th = data::pl_th;
namespace pl_td = data::pl_td;
namespace ac_cd = data::ac_cd;
namespace ac_st = data::ac_st;

using detail::blank;
using detail::r2;

using frame::working_date;

// The tax code a line's text names: 0 to 99, a blank or anything else 0.
int tax_code_of(std::string_view keyed) {
    // The length test comes before the conversion, so std::stoi only sees one or two digits and
    // cannot throw. Keyed "1" and "01" both give 1 and so share one tax row, while "-1", "1A" and
    // "100" give 0.
    const std::string t = text::trim(keyed);
    if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return 0;
    return std::stoi(t);
}

}  // namespace

// An invoice and a proforma share one type, so the type alone does not tell them apart;
// pl_load_document looks at th_hist for that. The 0 for an unknown kind matches none of the
// document types.
int pl_doc_type(std::string_view kind) {
    if (kind == doc_kind::invoice || kind == doc_kind::proforma) return kind::invoice;
    if (kind == doc_kind::debit_note) return kind::debit_note;
    if (kind == doc_kind::credit_note) return kind::credit_note;
    return 0;
}

// Nothing in the document changes until the supplier is found, so a refusal leaves it as it was.
// Lines and totals are not touched, and since the currency, rate and settlement percentage may
// change, pl_doc_totals has to run again afterwards.
frame::Result<bool> pl_set_supplier(const Book& c, PlDocument& d, std::string_view acode) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    ac.set_order(pl_ac::by_code);
    // Codes are sought right-aligned in eight characters, so "12" is looked up as six spaces and
    // "12". The blank test comes first because padding would otherwise turn an empty code into a
    // key of eight spaces.
    if (blank(acode) || !ac.seek_exact(text::pad_left(text::trim(acode), 8))) return R::refused("Supplier: Not found?");
    d.acode = ac.text(pl_ac::ac_acode);
    d.dept = ac.text(pl_ac::ac_dept);
    if (blank(d.dept)) d.dept = text::left(frame::read_setting(c, ac_st::pl_default_department), 8);
    const frame::CompanyContext& co = c.company();
    d.curr = blank(ac.text(pl_ac::ac_curr)) ? co.app_currency : text::trim(ac.text(pl_ac::ac_curr));
    // Resetting to 1 first keeps the rate of a previously chosen supplier from surviving. A
    // missing, zero or negative rate leaves the 1 in place, so later divisions by the rate stay
    // defined.
    d.rate = Decimal(1);
    if (text::trim(d.curr) != text::trim(co.app_currency))
        if (const std::optional<Decimal> rate = frame::get_exchange_rate(c, d.curr); rate && *rate > 0) d.rate = *rate;
    // A date already keyed is kept. It has to be settled here because the due date and the
    // settlement date below are both counted from it.
    if (d.tdate.blank()) d.tdate = working_date(c);
    const int termst = static_cast<int>(ac.integer(pl_ac::ac_termst)), terms = static_cast<int>(ac.integer(pl_ac::ac_terms));
    d.pdate = d.tdate.add_days(get_pl_terms(termst, terms, d.tdate));
    d.eper = ac.number(pl_ac::ac_eper);
    // With no settlement percentage the date is cleared, which also removes one left by an earlier
    // supplier.
    d.edate = d.eper.is_zero() ? Date() : d.tdate.add_days(static_cast<int>(ac.integer(pl_ac::ac_edays)));
    return true;
}

frame::Result<PlDocument> pl_new_document(const Book& c, std::string_view mode, std::string_view acode) {
    using R = frame::Result<PlDocument>;
    PlDocument d;
    if (mode == "NI") d.kind = doc_kind::invoice;
    else if (mode == "NC") d.kind = doc_kind::credit_note;
    else if (mode == "ND") d.kind = doc_kind::debit_note;
    else if (mode == "NP") d.kind = doc_kind::proforma;
    else return R::refused("Unknown document mode " + std::string(mode) + "?");
    // The date and the base currency are set before the supplier so that a document opened without
    // one still has both. pl_set_supplier then keeps this date and replaces the currency.
    d.tdate = working_date(c);
    d.curr = c.company().app_currency;
    if (!blank(acode))
        if (frame::Result<bool> s = pl_set_supplier(c, d, acode); !s) return R::refused(s.reason());
    return d;
}

// Header and lines are copied with the stored signs removed, then pl_doc_totals works out goods,
// tax and deduction again from the lines. The stored header totals serve only to recover the rate.
frame::Result<PlDocument> pl_load_document(const Book& c, std::string_view tcode) {
    using R = frame::Result<PlDocument>;
    const std::string code = text::pad_left(text::trim(tcode), 8);
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& td = tables.open("pl_td");
    th.set_order(pl_th::by_code);
    if (blank(tcode) || !th.seek_exact(code)) return R::refused("Transaction " + visible_tran_code(code) + " not found?");
    const int type = static_cast<int>(th.integer(pl_th::th_type));
    const std::string hist = th.trimmed(pl_th::th_hist);
    if (!kind::is_document(type)) return R::refused("Transaction " + visible_tran_code(code) + " is not a document.");
    PlDocument d;
    // Types 2 and 3 decide the kind directly; type 1 is a proforma or an invoice depending on the
    // history status.
    d.kind = type == kind::debit_note    ? doc_kind::debit_note
             : type == kind::credit_note ? doc_kind::credit_note
             : hist == status::proforma  ? doc_kind::proforma
                                         : doc_kind::invoice;
    // Notes are stored negative, and multiplying by the kind's sign turns them positive: a credit
    // note line of -2 worth -100 comes back as 2 and 100. The cost each carries no sign and is
    // copied unchanged.
    const Decimal sign = Decimal(kind::sign(type));
    d.tcode = code;
    d.acode = th.text(pl_th::th_acode);
    d.tdate = th.date(pl_th::th_tdate);
    d.pdate = th.date(pl_th::th_pdate);
    d.ddate = th.date(pl_th::th_ddate);
    d.edate = th.date(pl_th::th_edate);
    d.ref = th.trimmed(pl_th::th_ref);
    d.desc = th.trimmed(pl_th::th_desc);
    d.po_ref = th.trimmed(pl_th::th_po_ref);
    d.dept = th.text(pl_th::th_dept);
    d.curr = th.trimmed(pl_th::th_curr);
    d.eper = th.number(pl_th::th_eper);
    d.notes = th.text(pl_th::th_notes);
    const Decimal value = th.number(pl_th::th_value), cvalue = th.number(pl_th::th_cvalue);
    // The rate is recovered from the two totals: 125.00 in currency over 100.00 in base gives
    // 1.25. Because the base total was rounded, it can differ slightly from the rate first used:
    // 10.00 at 1.3 is stored as 7.69, which gives back 1.300390. A zero on either side falls back
    // to 1 and avoids the division.
    d.rate = value.is_zero() || cvalue.is_zero() ? Decimal(1) : (cvalue / value).round(6);
    td.set_order(pl_td::by_tran_line);
    td.scan(code, [&](db::Cursor& r) {
        d.lines.push_back({.qty = r.number(pl_td::td_qty) * sign,
                           .desc = text::rtrim(r.text(pl_td::td_desc)),
                           .scode = r.text(pl_td::td_scode),
                           .panal = r.trimmed(pl_td::td_sanal),
                           .taxcode = r.trimmed(pl_td::td_taxcode),
                           .each = r.number(pl_td::td_ceach),
                           .value = r.number(pl_td::td_cvalue) * sign,
                           .pcode = r.text(pl_td::td_pcode),
                           .pline = r.text(pl_td::td_pline),
                           .mref = r.text(pl_td::td_mref)});
        return true;
    });
    // A document without lines keeps one blank line on file.
    d.lines.erase(std::remove_if(d.lines.begin(), d.lines.end(),
                                 [](const PlDocLine& l) {
                                     // All four fields must be empty for a line to go, so a line
                                     // that carries only text stays.
                                     return l.value.is_zero() && l.qty.is_zero() && blank(l.desc) && blank(l.scode);
                                 }),
                  d.lines.end());
    // This comes last because the totals depend on the lines, supplier, currency, rate and
    // settlement percentage read above.
    pl_doc_totals(c, d);
    return d;
}

// The analysis code is settled before the tax code, because the tax code may be taken from it.
// Existing entries are kept, except that the tax code is cleared when the ledger runs without tax.
void pl_line_defaults(const Book& c, const PlDocument& d, PlDocLine& l) {
    const frame::CompanyContext& co = c.company();
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    ac.set_order(pl_ac::by_code);
    const bool supplier = !blank(d.acode) && ac.seek_exact(d.acode);
    if (blank(l.panal)) {
        // The stock table is looked for first because a company's data may not have one.
        if (!blank(l.scode) && frame::has_table(c.data, "sc_st")) {
            db::Cursor& st = tables.open("sc_st");
            st.set_order(data::sc_st::by_code);
            if (st.seek_exact(l.scode)) l.panal = st.trimmed(data::sc_st::st_pacode);
        }
        if (blank(l.panal) && supplier) l.panal = ac.trimmed(pl_ac::ac_panal);
    }
    if (co.app_notax_pl) {
        l.taxcode.clear();
    } else if (blank(l.taxcode)) {
        if (supplier) l.taxcode = ac.trimmed(pl_ac::ac_taxxmpt);
        if (blank(l.taxcode) && !blank(l.panal)) {
            db::Cursor& cd = tables.open("ac_cd");
            cd.set_order(ac_cd::by_type_code);
            // The key is "R" followed by the code padded to eight characters, so "MATS" is sought
            // as "RMATS" and four spaces. The tax code is the first two characters of cd_ncode5.
            if (cd.seek_exact("R" + text::pad_right(text::left(l.panal, 8), 8)))
                l.taxcode = text::trim(text::left(cd.text(ac_cd::cd_ncode5), 2));
        }
    }
    // A cost already keyed is never replaced, as only a zero one qualifies. When a cost is
    // fetched, the line's value is recalculated from it, whatever value stood there before.
    if (!blank(l.scode) && l.each.is_zero() && supplier &&
        text::trim(frame::read_setting(c, ac_st::pl_last_cost)) == "Y") {
        const stock::Costing cost =
            stock::sc_get_supplier_cost(c, l.scode, d.acode, l.qty, co.app_sc_get_cost_method, "Y");
        l.each = cost.cost;
        l.value = r2(l.qty * l.each);
    }
}

void pl_doc_totals(const Book& c, PlDocument& d) {
    frame::Borrowed tables(c);
    detail::doc_totals(c, tables, d);
}

// Tax is worked out once per tax code on the summed goods, not line by line. Every total is
// cleared and rebuilt and the lines are only read, so repeated calls give the same figures. A
// caller that already has analysis codes loaded can pass them in to be reused.
void detail::doc_totals(const Book& c, frame::Borrowed& tables, PlDocument& d, AnalysisCodeRecords* given_codes) {
    const frame::CompanyContext& co = c.company();
    const Decimal rate = d.rate > 0 ? d.rate : Decimal(1);
    auto to_base = [&](const Decimal& v) { return rate == Decimal(1) ? v : r2(v / rate); };
    const int method = static_cast<int>(frame::read_setting(tables.open("ac_st"), ac_st::pl_esd_method).to_int64());

    // The map is ordered by code, which is what puts the tax rows in code order.
    std::map<int, PlTaxRow> rows;
    Decimal labour;
    std::optional<AnalysisCodeRecords> own_codes;
    AnalysisCodeRecords& codes = given_codes ? *given_codes : own_codes.emplace(tables);
    for (const PlDocLine& l : d.lines) {
        PlTaxRow& row = rows[co.app_notax_pl ? 0 : tax_code_of(l.taxcode)];
        row.cgoods = r2(row.cgoods + l.value);
        // Each line is converted and rounded before it is added. At a rate of 3, two lines of 1.00
        // give 0.33 + 0.33 = 0.66 in base, not the 0.67 that converting 2.00 at once would give.
        row.goods = r2(row.goods + to_base(l.value));
        // Analysis codes of kind 2 count as labour, the only part the construction-industry
        // deduction is taken on.
        if (!blank(l.panal) && codes[text::trim(l.panal)].kind == 2) labour = r2(labour + to_base(l.value));
    }
    d.goods = d.tax = d.base_goods = d.base_tax = Decimal(0);
    d.tax_rows.clear();
    for (auto& [code, row] : rows) {
        row.code = code;
        // A code whose lines cancel out to zero gets no tax but still keeps its row.
        if (!co.app_notax_pl && !row.cgoods.is_zero()) {
            const frame::TaxCalc t = frame::tax_calc(co.app_tax_tables, row.cgoods, code);
            for (int j = 0; j < frame::tax_level_count; ++j) {
                // Each level is reduced for early settlement and rounded in the document's
                // currency first; the base amount is converted from that rounded figure, so the
                // totals equal the sum of the rows.
                const Decimal level = r2(sales::esd_reduced_tax(t.app_tax_return[static_cast<size_t>(j)], d.eper, method));
                row.ctax[static_cast<size_t>(j)] = level;
                row.tax[static_cast<size_t>(j)] = to_base(level);
                d.tax = r2(d.tax + level);
                d.base_tax = r2(d.base_tax + row.tax[static_cast<size_t>(j)]);
            }
        }
        d.goods = r2(d.goods + row.cgoods);
        d.base_goods = r2(d.base_goods + row.goods);
        d.tax_rows.push_back(row);
    }
    d.eval = sales::early_settlement_value(d.goods, d.tax, d.eper, method);

    // The construction-industry deduction: base currency only.
    d.cisamt = d.cisrte = d.cisded = Decimal(0);
    const bool home = text::trim(d.curr).empty() || text::trim(d.curr) == text::trim(co.app_currency);
    if (co.app_pl_cis && home && !blank(d.acode)) {
        db::Cursor& ac = tables.open("pl_ac");
        ac.set_order(pl_ac::by_code);
        db::Cursor::Narrow supplier(ac, detail::supplier_fields());
        // Any mark other than "N" puts the supplier under the scheme, a blank one included. Labour
        // of 500.00 at a rate of 20 gives a deduction of 100.00.
        if (ac.seek_exact(d.acode) && text::trim(ac.text(pl_ac::ac_cis)) != "N") {
            d.cisrte = ac.number(pl_ac::ac_cisrate);
            d.cisamt = labour;
            d.cisded = r2(labour * d.cisrte / Decimal(100));
        }
    }
}

std::vector<LineToInvoice> pl_order_lines_to_invoice(const Book& c, const PlDocument& d) {
    const bool received = frame::read_setting(c, ac_st::pl_order_quantity) == Decimal(2);
    return po_lines_to_invoice(c, d.acode, received);
}

// The order line is searched among those still to be invoiced, so one with nothing left is simply
// not found. Codes are compared trimmed, so padding on either side does not matter.
std::optional<PlDocLine> pl_order_line(const Book& c, const PlDocument& d, std::string_view pcode,
                                       std::string_view lcode) {
    for (const LineToInvoice& t : pl_order_lines_to_invoice(c, d)) {
        if (text::trim(t.line.pcode) != text::trim(pcode) || text::trim(t.line.lcode) != text::trim(lcode)) continue;
        PlDocLine l;
        l.qty = t.left;
        l.desc = t.line.description();
        l.scode = text::trim(t.line.scode);
        l.panal = text::trim(t.line.panal);
        l.taxcode = std::to_string(t.line.taxcode);
        const bool same_currency = text::trim(t.line.curr) == text::trim(d.curr);
        // The base cost is multiplied by the rate: 10.00 at 1.25 becomes 12.50. The value below
        // uses this already rounded cost, so quantity times cost agrees with what the line shows.
        l.each = same_currency ? t.line.ceach : (t.line.each * d.rate).round(4);
        l.value = (l.qty * l.each).round(2);
        l.pcode = t.line.pcode;
        l.pline = t.line.lcode;
        return l;
    }
    return std::nullopt;
}

}  // namespace acc::purchase
