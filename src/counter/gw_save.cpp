// Finishing a counter sale: storing it through the sales owner's save, the book-out to
// a workshop job, and the till receipt's text.
#include "counter/gw_save.h"

#include "access/rights.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "purchase/po_job_lines.h"
#include "sales/sl_delete.h"
#include "sales/sl_doc_costs.h"
#include "sales/sl_doc_save.h"

namespace acc::counter {

namespace {

namespace sl_th = data::sl_th;
namespace sl_td = data::sl_td;
namespace sl_tx = data::sl_tx;

Decimal r2(const Decimal& v) { return v.round(2); }

// The last line in use: the last of the 100 whose quantity is not 0 or whose description
// is not empty; 0 when there is none.
int last_used_line(const Sale& s) {
    for (int n = std::min(sale_lines, s.doc.invoice.bound()); n >= 1; --n) {
        const sales::DocLine& l = s.doc.line(n);
        if (!l.qty.is_zero() || !text::trim(l.desc).empty()) return n;
    }
    return 0;
}

bool may_store(const Book& c) { return c.rights().may_add(company::Area::gearwell_parts); }

}  // namespace

LineTotals line_totals(const Sale& s) {
    LineTotals t;
    for (int n = 1; n <= last_used_line(s); ++n) {
        const sales::DocLine& l = s.doc.line(n);
        t.weight = (t.weight + l.weight * l.qty).round(4);
        t.solvent = r2(t.solvent + l.solvent * l.qty);
        const Decimal per = l.per.is_zero() ? Decimal(1) : l.per;
        t.retail = r2(t.retail + Decimal::divide(l.qty * l.retail, per, 2));
        t.selling = r2(t.selling + l.amount);
    }
    t.discount = r2(t.retail - t.selling);
    return t;
}

Result<StoredSale> save_sale(const Book& c, Sale& s, const Account& account, const CounterSettings& set,
                             std::string_view option, const DetailMarks& marks) {
    using R = Result<StoredSale>;
    if (!may_store(c)) return R::refused("");
    if (option != "P" && option != "S" && option != "A") return R::refused("Unknown way of storing a sale.");
    // The document the sales owner stores is the sale itself (the save works on a copy of
    // its own and changes it only on success): its details still marked invalid
    // replaced, its kind by its total and the option.
    sales::Document& d = s.doc;
    const Decimal total = sale_total(s);
    d.tran_type = option == "A"             ? std::string(sales::doc_kind::advice_note)
                  : total < Decimal(0)      ? std::string(sales::doc_kind::credit_note)
                                            : std::string(sales::doc_kind::invoice);
    d.th_source = sales::origin::parts_counter;
    d.exchange_rate = Decimal(1);
    d.curr = c.company().app_currency;
    if (marks.tax_date || d.tdate.blank()) d.tdate = frame::working_date(c);
    if (marks.dept) d.dept = std::string(8, ' ');
    if (marks.srep) d.srep = d.srep_id = std::string(8, ' ');
    if (marks.eper) d.eper = Decimal(0);
    if (marks.address || d.del_selected < 1) d.del_selected = d.del_code.empty() ? 0 : 1;
    // Lines beyond the sale's 100 are never stored.
    for (int n = sale_lines + 1; n <= d.invoice.bound(); ++n) d.line(n) = sales::DocLine{};
    const LineTotals lt = line_totals(s);
    d.weight = lt.weight;
    d.adisclt = d.cdisclt = lt.discount;
    d.comm = s.commission;

    sales::SaveInput in;
    in.account_box = account.customer.accno;
    in.customer = account.customer;
    in.shown_tcode = d.is_new() ? std::string() : d.tcode;
    in.user_name = c.user;
    // A credit sale is a credit note by its sign: its total is never positive.
    in.positive_confirmed = true;
    const std::string action = option == "S" ? "S" : "P";
    auto r = sales::tran_save(c, d, set.doc, action, "Y", in);
    if (!r) return R::refused(r.reason());

    StoredSale out;
    out.tcode = r->tcode;
    out.ref = r->ref;
    out.posted = r->posted;
    out.hist = r->hist;
    out.type = r->type;
    // An account customer is asked about the payment or refund, unless the posting has
    // offered its own payment window.
    const bool offered = out.posted && out.posted->offer != sales::AfterPosting::none;
    if (option == "P" && out.hist == sales::status::current && account.customer.termst != 1 && !offered)
        out.payment_question = out.type == sales::kind::credit_note ? refund_now_text : paying_now_text;
    s.doc.tcode = "0";
    return out;
}

Result<std::vector<std::string>> book_out(const Book& c, Sale& s) {
    using R = Result<std::vector<std::string>>;
    if (!may_store(c)) return R::refused("");
    const std::string jcode = text::pad_right(text::trim(s.jcode), 8);
    if (text::trim(jcode).empty()) return R::refused("No job has been chosen for this sale.  ");
    std::vector<purchase::JobPartBooked> lines;
    for (int n = 1; n <= last_used_line(s); ++n) {
        const sales::DocLine& l = s.doc.line(n);
        if (l.qty.is_zero()) continue;  // comment and empty lines
        const int row = l.ident ? sales::find_cost_row(s.doc, l.ident) : 0;
        lines.push_back({.qty = l.qty,
                         .scode = l.scode,
                         .desc = l.desc,
                         .each = l.each,
                         .value = l.amount,
                         .cost = row ? sales::cost_row(s.doc, row).value : Decimal(0),
                         .taxcode = tax_code_of(l.taxcode)});
    }
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    std::vector<std::string> items;
    try {
        db::Transaction txn(th.database());
        // Any refusal below undoes the book-out whole: the levels inside open no savepoint.
        th.database().keep_whole();
        auto booked = purchase::po_job_book_out(c, jcode, lines);
        if (!booked) return R::refused(booked.reason());
        items = *booked;
        // A reopened saved sale goes with its lines, tax rows and cost lines: its parts
        // now stand on the job.
        if (!s.is_new()) {
            th.set_order(sl_th::by_code);
            if (th.seek_exact(text::pad_left(text::trim(s.doc.tcode), 8))) {
                auto gone = sales::sl_delete_transaction(c, s.doc.tcode);
                if (!gone) return R::refused(gone.reason());
            }
        }
        txn.commit();
    } catch (const db::DbError& e) {
        return R::refused(e.what());
    }
    return items;
}

std::string receipt_text(const Book& c, std::string_view tcode) {
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    th.set_order(sl_th::by_code);
    const std::string code = text::pad_left(text::trim(tcode), 8);
    if (!th.seek_exact(code)) return {};
    constexpr size_t width = 40;
    auto figure = [](const Decimal& v) { return v.round(2).to_string(2); };
    auto row = [&](const std::string& left, const std::string& right) {
        const std::string l = text::left(left, width - std::min(width - 1, right.size() + 1));
        return text::pad_right(l, width - right.size()) + right + "\r\n";
    };
    const int type = static_cast<int>(th.integer(sl_th::th_type));
    std::string out = text::trim(c.company().app_company) + "\r\n";
    out += (type == sales::kind::credit_note ? "Credit note " : "Invoice ") + text::trim(th.text(sl_th::th_ref)) +
           "  " + th.date(sl_th::th_tdate).dtoc(c.date_format()) + "\r\n";
    out += std::string(width, '-') + "\r\n";
    db::Cursor& td = tables.open("sl_td");
    td.set_order(sl_td::by_line);
    td.scan(code, [&](db::Cursor& r) {
        const std::string desc = text::trim(r.text(sl_td::td_desc));
        const Decimal qty = r.number(sl_td::td_qty);
        if (qty.is_zero() && desc.empty()) return true;
        out += row(qty.is_zero() ? desc : qty.to_string(2) + " " + desc,
                   qty.is_zero() ? std::string() : figure(r.number(sl_td::td_value)));
        return true;
    });
    out += std::string(width, '-') + "\r\n";
    const Decimal value = th.number(sl_th::th_value), tax = th.number(sl_th::th_tax);
    if (!th.number(sl_th::th_adisc).is_zero()) out += row("Discount", figure(-th.number(sl_th::th_adisc)));
    out += row("Sub total", figure(value - tax));
    out += row(text::trim(c.company().app_tax_short.empty() ? std::string("Tax") : c.company().app_tax_short),
               figure(tax));
    out += row("Total", figure(value));
    const Decimal paid = r2(value - th.number(sl_th::th_ostdg));
    if (th.trimmed(sl_th::th_hist) != sales::status::internal && !paid.is_zero()) out += row("Paid", figure(paid));
    out += "\r\n";
    return out;
}

}  // namespace acc::counter
