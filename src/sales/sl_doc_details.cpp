// The checks of the sales document's header details.
#include "sales/sl_doc_details.h"

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "data/tables_em.h"
#include "data/tables_pl_po.h"
#include "data/tables_so_sp.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_costs.h"

namespace acc::sales {

namespace {

// Typed codes are looked up trimmed and in capitals, so case and stray spaces make no difference.
std::string upper_trim(std::string_view s) { return text::upper(text::trim(s)); }

// The date with a two-digit year.
std::string short_date(Date d, const DateFormat& f) {
    // The cuts below expect ten characters: 25/12/2024 becomes 25/12/24 and, with the year first,
    // 2024/12/25 becomes 24/12/25. Text of another length is returned whole.
    if (d.blank()) return "  /  /  ";
    std::string s = d.dtoc(f);
    if (s.size() != 10) return s;
    return f.order == DateOrder::YMD ? s.substr(2) : s.substr(0, 6) + s.substr(8);
}
std::string long_date(Date d, const DateFormat& f) { return d.blank() ? "  /  /  " : d.dtoc(f); }

}  // namespace

CurrencyCheck check_currency(const Book& c, std::string_view typed) {
    CurrencyCheck r;
    r.code = upper_trim(typed);
    // An empty currency fails, unlike an empty department, sales representative or order, which
    // the checks below let through.
    if (r.code.empty()) {
        r.ok = false;
        r.caption = "Currency code required!";
        r.help = "You must enter a valid currency code.  You can click the find button to select one.";
        return r;
    }
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    // The table holds several types of code. The leading C selects currencies, and the code is
    // padded to 8 characters so that the exact seek can match.
    const bool found = cd->seek_exact("C" + text::pad_right(r.code, 8));
    const bool base = r.code == upper_trim(c.company().app_currency);
    // The base currency stands also when the currency table does not list it.
    if (!found && !base) {
        r.ok = false;
        r.caption = r.help = "Currency code not found?";
        return r;
    }
    const std::string desc = found ? cd->trimmed("cd_desc") : std::string();
    // Leaves before `foreign` and `rate` are set, so a rate the table may hold against the base
    // currency is not taken. The description is empty when the table does not list it.
    if (base) {
        r.caption = desc + "  (base currency)";
        r.help = "Base currency selected.";
        return r;
    }
    r.foreign = true;
    r.rate = cd->number("cd_value").round(7);
    const std::string rate = text::trim(r.rate.str(20, 7));
    r.caption = desc + "  (Exch.Rate " + rate + ")";
    // The rate's last change is kept as a date key ("YYYYMMDD").
    const std::string changed = cd->trimmed("cd_ncode1");
    // Text that does not read as a date key is shown as it stands instead of being dropped.
    const std::optional<Date> on = Date::from_dtos(changed);
    r.help = "Currency Desc: " + desc + "\nExchange Rate: " + rate + "\nLast Changed:  " +
             (on && !on->blank() ? on->dtoc(c.date_format()) : changed);
    return r;
}

DetailCheck check_department(const Book& c, std::string_view typed) {
    DetailCheck r;
    const std::string code = upper_trim(typed);
    // Empty is accepted before the table is opened, with neither caption nor help set.
    if (code.empty()) return r;
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    if (cd->seek_exact("D" + text::pad_right(code, 8))) {
        r.caption = cd->trimmed("cd_desc");
        r.help = "Dept: " + r.caption;
    } else {
        r.ok = false;
        r.caption = "[not found]";
        r.help = "Department code not found?";
    }
    return r;
}

SalesRepCheck check_sales_rep(const Book& c, std::string_view typed, bool quiet) {
    SalesRepCheck r;
    const std::string ref = upper_trim(typed);
    if (ref.empty()) return r;
    // The lambda ends the table visit on each path out and fills `r` only once the record is
    // found. Without an employee table the answer is the same as for an unknown reference.
    const bool found = [&] {
        if (!frame::has_table(c.data, "em_ed")) return false;
        frame::TableVisit ed(c, "em_ed");
        ed->set_order(data::em_ed::by_ref);
        if (!ed->seek_exact(text::pad_right(ref, 8))) return false;
        r.id = ed->text("ed_id");
        r.caption = em_display_name(ed->text("ed_fname"), ed->text("ed_lname"), ed->text("ed_ref"));
        r.left = ed->date(data::em_ed::ed_edate);
        return true;
    }();
    if (!found) {
        r.ok = false;
        r.caption = "[not found]";
        r.help = "Sales representative not found?";
        // `quiet` holds back the message alone; the failed state, caption and help are set either
        // way.
        if (!quiet) r.message = DetailMessage{"Sales representative not found?  ", "Invalid input", false};
        return r;
    }
    r.help = "Our sales rep.: " + r.caption;
    // Having left does not fail the check; it adds a line to the help and, unless quiet, a notice.
    if (!r.left.blank()) {
        const std::string left = r.left.dtoc(c.date_format());
        r.help += "\nLeft on : " + left;
        if (!quiet)
            r.message = DetailMessage{"Please be aware this sales representative left on " + left, "Confirm input", true};
    }
    return r;
}

std::vector<EmployeeRow> list_employees(const Book& c, EmployeeChoice choice, size_t limit) {
    std::vector<EmployeeRow> out;
    if (!frame::has_table(c.data, "em_ed")) return out;
    frame::TableVisit ed(c, "em_ed");
    ed->set_order(data::em_ed::by_ref);
    // Values arrive in the order of this field list, so v[3] is ed_srep and v[4] is ed_purch; a
    // change to the list must be carried into the indexes below. Returning true continues the
    // scan, also for an employee the choice leaves out.
    ed->scan_range_fields("", "", {"ed_ref", "ed_fname", "ed_lname", data::em_ed::ed_srep, data::em_ed::ed_purch},
                          [&](int64_t, const std::vector<Value>& v) {
                              if (choice == EmployeeChoice::sales_reps && text::trim(v[3].text()) != "Y") return true;
                              if (choice == EmployeeChoice::purchase_authorisers && !(v[4].number() > Decimal(0)))
                                  return true;
                              out.push_back({text::trim(v[0].text()),
                                             em_display_name(v[1].text(), v[2].text(), v[0].text())});
                              // The limit counts employees taken, not records read.
                              return out.size() < limit;
                          });
    return out;
}

OrderCheck check_sales_order(const Book& c, std::string_view typed, std::string_view acode, bool quiet) {
    OrderCheck r;
    const std::string t = text::trim(typed);
    if (t.empty()) return r;
    // The order code is matched right-aligned in 8 characters: 1234 becomes four spaces and 1234.
    // `r.code` keeps this form even when the order is not found.
    r.code = text::pad_left(t, 8);
    auto wrong = [&](const char* caption, const std::string& text) {
        r.ok = false;
        r.caption = caption;
        r.help = text;
        if (!quiet) r.message = DetailMessage{text + "  ", "Invalid input", false};
    };
    if (!frame::has_table(c.data, "so_th")) {
        wrong("[not found]", "SOP: Sales Order/Job not found?");
        return r;
    }
    frame::TableVisit so(c, "so_th");
    so->set_order(data::so_th::by_code);
    if (!so->seek_exact(r.code)) {
        wrong("[not found]", "SOP: Sales Order/Job not found?");
    } else if (so->text("th_acode") != text::pad_right(acode, 8)) {
        // The order exists but under another account, so it fails and its description is not
        // filled in.
        wrong("[wrong customer]", "SOP: Sales Order/Job is NOT for this customer?");
    } else {
        r.desc = r.caption = so->trimmed("th_desc");
        r.help = "SOP: Sales Order/Job description: " + r.desc;
    }
    return r;
}

CommissionFigures commission_figures(const Document& d) {
    const Decimal rate = d.exchange_rate > Decimal(0) ? d.exchange_rate : Decimal(1);
    // The document cost is in base currency, so the value is converted before the cost is taken
    // off: 150.00 at a rate of 1.5 is 100.00 net, and a cost of 60.00 leaves 40.00. Rounding comes
    // last, so the margin is not worked from a rounded net.
    const Decimal net = d.value / rate;
    return {net.round(2), (net - d.cost).round(2)};
}

std::optional<DetailMessage> check_payment_due(Date due, Date tax_date) {
    // Equal dates pass, and a blank date on either side gives no warning as there is nothing to
    // compare.
    if (due.blank() || tax_date.blank() || !(due < tax_date)) return std::nullopt;
    return DetailMessage{"The due date is BEFORE the invoice date/tax date.  Please check.  ", "Warning", true};
}

TaxTableView tax_table_view(const Book& c, const Document& d) {
    TaxTableView v;
    const bool fresh = d.is_new();
    size_t shown = 0;
    for (int code = 0; code < tax_code_rows; ++code) {
        const TaxAnalysisRow& a = d.tax_anal[static_cast<size_t>(code)];
        // Tax alone is enough: a code with no goods but one tax amount still counts as used and
        // enters the totals.
        const bool used = !a.cgoods.is_zero() || std::any_of(a.ctax.begin(), a.ctax.end(), [](const Decimal& x) {
            return !x.is_zero();
        });
        if (!used) continue;
        v.goods_total = (v.goods_total + a.cgoods).round(2);
        for (size_t k = 0; k < 4; ++k) v.tax_total[k] = (v.tax_total[k] + a.ctax[k]).round(2);
        // The view has four rows, but the loop goes on so that the totals take in the codes not
        // listed: with six in use, four are shown and six are summed.
        if (shown == 4) continue;
        TaxTableView::Row& r = v.rows[shown++];
        r.code = std::to_string(code);
        r.goods = a.cgoods;
        r.tax = a.ctax;
        // A new document shows the company's present rates; a stored one shows the rates held with
        // it, so a later change to the company's table does not alter its view.
        if (fresh) {
            const frame::TaxRate& t = c.company().app_tax_tables.row(code);
            r.rate = t.rate[0];
            r.desc = text::trim(t.desc);
        } else {
            r.rate = d.tax_rate[static_cast<size_t>(code)].rate[0];
            r.desc = text::trim(d.tax_rate[static_cast<size_t>(code)].desc);
        }
    }
    v.editable = d.tran_status == doc_state::new_document || d.tran_status == doc_state::saved || d.tran_edit;
    return v;
}

std::string tax_table_heading(const std::array<std::string, 4>& levels) {
    std::string s = "Code        Goods";
    for (size_t k = 0; k < 4; ++k) {
        const size_t w = k < 2 ? 13 : 14;
        // Right-aligns the label by keeping the last `w` characters: VAT in a column of 13 becomes
        // ten spaces and VAT. A label longer than the column loses its beginning.
        const std::string f = std::string(12, ' ') + levels[k];
        s += f.size() > w ? f.substr(f.size() - w) : f;
    }
    return s;
}

Decimal load_cost_rows(const Book& c, Document& d) {
    // Cuts or pads to an exact width, which keeps the columns of the list in line.
    auto fit = [](std::string_view t, size_t w) { return text::pad_right(text::left(std::string(t), w), w); };
    std::optional<frame::TableVisit> pl;
    if (frame::has_table(c.data, "pl_ac")) {
        pl.emplace(c, "pl_ac");
        (*pl)->set_order(data::pl_ac::by_code);
    }
    const int top = std::clamp(d.costs_top, 0, cost_count);
    for (int r = 0; r < cost_count; ++r) {
        std::string& row = d.data_array[static_cast<size_t>(r)];
        if (r >= top) {
            // Filled rows are never empty text and run on from the front, so the first empty one
            // ends the clearing. A gap left among them would keep old rows on the list.
            if (row.empty()) break;  // the rest were never filled
            row.clear();
            continue;
        }
        const CostLine& l = d.costs_array[static_cast<size_t>(r)];
        const std::string sku = text::trim(l.sku), desc = text::trim(l.desc);
        std::string supplier = "Stock";
        // Stock stands for a row without a supplier; a code with no account, or a book without the
        // supplier table, gives the not found text.
        if (!text::trim(l.supp).empty())
            supplier = pl && (*pl)->seek_exact(text::pad_right(l.supp, 8)) ? (*pl)->text("ac_name") : "Not found?";
        row = frame::list_amount(c.formats, l.qty, "9,999,999.99") + "  " +
              fit(sku.empty() ? desc : sku + " " + desc, 46) + "  " + fit(supplier, 18) +
              frame::list_amount(c.formats, l.each, "999,999,999,999.9999") +
              frame::list_amount(c.formats, l.value, "999,999,999,999.99") + "  " + fit(l.panal, 8) + "  " +
              fit(text::trim(l.po_ref), 8) + "  " + fit(text::trim(l.mref), 8);
    }
    // Summed from the cost rows, not from the formatted text, so cutting columns to width can not
    // affect the total.
    sum_costs(d);
    return d.cost;
}

std::string creation_text(const Book& c, const Document& d) {
    const DateFormat f = c.date_format();
    // A new document is described by the current date and user, without using the stored header.
    if (d.is_new()) return c.now().date().dtoc(f) + " / " + c.user;
    const StoredHeader& h = d.stored;
    // The editor's name decides the form: with one, both dates take two-digit years and the edit
    // is added; without one, the creation date keeps its full year.
    const bool edited = !text::trim(h.edwho).empty();
    auto date = [&](Date x) { return edited ? short_date(x, f) : long_date(x, f); };
    std::string s = date(h.cdate) + " at " + text::trim(h.ctime) + " by " + text::trim(h.cwho);
    if (edited)
        s += ",  Edited by " + text::trim(h.edwho) + " on " + date(h.eddate) + " at " + text::trim(h.edtime);
    s += ",  " + c.company().app_sl_code + " transaction number: S" + text::trim(d.tcode);
    if (!text::trim(h.nlpost).empty())
        s += ",  " + nominal::nl_short_name(c.company()) + " posting number: " + text::trim(h.nlpost);
    return s;
}

}  // namespace acc::sales
