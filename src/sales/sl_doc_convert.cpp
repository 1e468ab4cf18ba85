// Conversions between document kinds, the recurring schedule and the payment choice of
// a posting.
#include "sales/sl_doc_convert.h"

#include <map>
#include <optional>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_costs.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

namespace ac_st = data::ac_st;
namespace sc_st = data::sc_st;
namespace sl_ac = data::sl_ac;
namespace sl_th = data::sl_th;

// Every line in use takes its item's quantity in stock (an item no longer on file keeps
// the line's figure): as `known` has it for the items read already, else read here.
void refresh_stock_quantities(const Book& c, Document& d, const std::map<std::string, Decimal, std::less<>>& known) {
    frame::TableVisit st(c, "sc_st");
    st->set_order(sc_st::by_code);
    for (int n = 1; n <= line_count; ++n) {
        DocLine& l = d.line(n);
        if (text::trim(l.scode).empty()) continue;
        if (auto k = known.find(l.scode); k != known.end()) l.available = k->second;
        else if (st->seek_exact(l.scode)) l.available = st->number(sc_st::st_qty_stk);
    }
}

void negate(Document& d) {
    d.tax = -d.tax;
    d.value = -d.value;
    for (int r = 1; r <= d.costs_top; ++r) {
        CostLine& l = cost_row(d, r);
        l.qty = -l.qty;
        l.value = -l.value;
    }
    sum_costs(d);
    for (DocLine& l : d.invoice) {
        l.qty = -l.qty;
        const Decimal per = l.per.is_zero() ? Decimal(1) : l.per;
        l.amount = Decimal::divide(l.qty * l.each, per, 2);
        l.mref = std::string(8, ' ');
    }
    for (TaxAnalysisRow& a : d.tax_anal) {
        for (Decimal& v : a.ctax) v = -v;
        for (Decimal& v : a.tax) v = -v;
        a.cgoods = -a.cgoods;
        a.goods = -a.goods;
    }
}

// The source's event log line, in the caller's transaction, when its lock is had.
bool log_on_source(const Book& c, const std::string& source, const std::string& line) {
    frame::Borrowed tables(c.data);
    db::Cursor& th = tables.open("sl_th");
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(source)) return false;
    if (th.locked_record() != th.recno() && !th.lock_record()) return false;
    th.replace(sl_th::th_log, Value(frame::add_log(c, th.text(sl_th::th_log), line)));
    return true;
}

}  // namespace

Result<Converted> convert_document(const Book& c, Document& d, Conversion how, const DocumentCustomer& customer,
                                   Date app_date) {
    if (d.is_new() || text::trim(d.tcode).empty() || d.tcode == unsaved_code)
        return Result<Converted>::refused("Only a stored document can be converted.");
    Converted out;
    out.source = d.tcode;
    const bool from_estimate = how == Conversion::estimate_invoice || how == Conversion::estimate_proforma;
    const bool proforma = how == Conversion::estimate_proforma;
    const bool to_estimate = how == Conversion::estimate;
    d.tran_status = std::string(doc_state::new_document);
    d.tran_edit = false;
    d.tran_type = std::string(how == Conversion::credit_note ? doc_kind::credit_note
                              : proforma                     ? doc_kind::proforma
                              : to_estimate                  ? doc_kind::estimate
                                                             : doc_kind::invoice);
    out.kind_caption = proforma ? std::string("PROFORMA INVOICE") : kind_caption(d.tran_type);
    d.tdate = app_date;
    d.ddate = Date();
    if (to_estimate) d.ocode.clear();
    if (how == Conversion::credit_note || proforma || to_estimate) {
        d.pdate = how == Conversion::estimate_proforma ? app_date : Date();
        d.edate = Date();
        d.eper = Decimal(0);
    } else {
        d.pdate = payment_due(app_date, customer.termst, customer.terms);
        d.eper = customer.eper;
        d.edate = customer.eper.is_zero() ? Date() : app_date.add_days(customer.edays);
    }
    d.old_tcode = from_estimate || to_estimate ? std::string() : d.tcode;
    d.xref_source = from_estimate ? d.tcode : std::string();
    // The code, the stock figures and the log line in one transaction: the reads see one
    // state of the books and the writes (the counter, the log line) go together.
    frame::Borrowed tables(c.data);
    db::Transaction txn(tables.open("sl_th").database());
    d.tcode = new_transaction_code(c);
    const std::string code = text::trim(d.tcode);
    std::string log;
    switch (how) {
        case Conversion::credit_note:
            out.help = "Credit Note created from invoice.  Ready for you to change as necessary and post, print, or save.";
            out.output_field = data::ac_wp::wp_inv_dp1;
            out.dates_read_only = true;
            log = "Credit Note created, transaction S" + code;
            negate(d);
            break;
        case Conversion::invoice:
            out.help = "Invoice created from Proforma.  Ready for you to change as necessary and print/save.";
            out.output_field = data::ac_wp::wp_pro_dp1;
            log = "Invoice created, transaction S" + code;
            break;
        case Conversion::estimate:
            out.help = "Estimate created from Invoice.  Ready for you to change as necessary and post, print, or save.";
            out.output_field = data::ac_wp::wp_inv_dp1;
            log = "Estimate created, transaction S" + code;
            // The invoice's stock movements stay the invoice's.
            for (DocLine& l : d.invoice) l.mref = std::string(8, ' ');
            break;
        case Conversion::estimate_invoice:
        case Conversion::estimate_proforma:
            out.help = proforma ? "Proforma created from Estimate.  Ready for you to change as necessary and print/save."
                                : "Invoice created from Estimate.  Ready for you to change as necessary and print/post.";
            out.output_field = data::ac_wp::wp_est_dp1;
            log = std::string(proforma ? "Proforma" : "Invoice") + " created, transaction S" + code;
            break;
    }
    if (how != Conversion::credit_note) {
        // The stock tables stay open over every line's look-ups (opened once, not per line).
        frame::Borrowed stock_tables(c.data);
        std::vector<db::Cursor*> open;
        for (const char* t : {"sc_st", "sc_mo", "sc_mc"})
            if (frame::has_table(c.data, t)) open.push_back(&stock_tables.open(t));
        // The item records are read for their quantity and control flag (any other field
        // a costing asks for is read when asked).
        std::optional<db::Cursor::Narrow> narrow;
        if (!open.empty() && open.front()->def().code == "sc_st")
            narrow.emplace(*open.front(), std::vector<std::string_view>{sc_st::st_qty_stk, sc_st::st_control});
        // Standing at the end, each look-up has no record of the caller's to give back.
        for (db::Cursor* t : open) t->go(0);
        // The costing reads each stock row's item once: its quantity in stock is taken
        // from that read, and only the items of other lines are looked up again.
        std::map<std::string, Decimal, std::less<>> in_stock;
        recost(c, d, &in_stock);
        refresh_stock_quantities(c, d, in_stock);
    }
    out.logged = log_on_source(c, out.source, log);
    txn.commit();
    return out;
}

// ---- The recurring schedule.

Schedule schedule_of(const Document& d) {
    return {d.th_period, d.th_every, d.th_stdate, d.th_endate, d.th_lsdate, d.th_tpost, d.th_npost};
}

Date next_date(const Schedule& s) {
    if (s.last.blank()) return s.start;
    if (s.wanted > 0 && s.made >= s.wanted) return Date();
    if (!s.end.blank() && s.last >= s.end) return Date();
    const Date next = s.period == 1 ? s.last.add_days(7 * s.every) : frame::add_month(s.last, s.every);
    // No invoice falls after the end of the schedule.
    if (!s.end.blank() && next > s.end) return Date();
    return next;
}

std::string schedule_text(const Document& d, const DateFormat& f) {
    auto date = [&](Date v) { return v.blank() ? std::string(10, ' ') : text::pad_right(v.dtoc(f), 10); };
    return std::to_string(d.th_period % 10) + text::pad_left(std::to_string(d.th_every), 2) + date(d.th_stdate) +
           date(d.th_endate) + text::pad_left(std::to_string(d.th_tpost), 3);
}

bool apply_schedule(Document& d, std::string_view t, const DateFormat& f) {
    if (t.size() != 26) return false;
    const std::optional<Date> start = Date::parse(text::trim(std::string(t.substr(3, 10))), f);
    const std::optional<Date> end = Date::parse(text::trim(std::string(t.substr(13, 10))), f);
    if (!start || start->blank() || !end) return false;
    d.th_period = static_cast<int>(Decimal::val(std::string(t.substr(0, 1))).to_int64());
    d.th_every = static_cast<int>(Decimal::val(std::string(t.substr(1, 2))).to_int64());
    d.th_stdate = *start;
    d.th_endate = *end;
    d.th_tpost = static_cast<int>(Decimal::val(std::string(t.substr(23, 3))).to_int64());
    return true;
}

// ---- The payment choice of a posting.

std::string allocate_after_post(const Book& c, const Document& d, const DocumentCustomer& customer,
                                std::string_view choice) {
    if (d.tran_type != doc_kind::invoice || customer.termst == 1) return std::string(choice);
    frame::TableVisit st(c, "ac_st");
    const int64_t rule = frame::read_setting(*st, ac_st::sl_after_invoice).to_int64();
    if (rule == 2) return "A";
    if (rule != 1) return std::string(choice);
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(sl_ac::by_code);
    if (ac->seek_exact(customer.acode) && ac->number(sl_ac::ac_balance) < Decimal(0)) return "A";
    return std::string(choice);
}

}  // namespace acc::sales
