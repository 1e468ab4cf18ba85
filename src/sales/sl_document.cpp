// The sales document in memory: clearing, scrolling, due dates, the settings snapshot,
// the customer, delivery addresses, starting a new document and the status check.
// Loading a stored document and what each state offers: sl_document_load.cpp.
#include "sales/sl_document.h"

#include <algorithm>

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

namespace sl_ac = data::sl_ac;
namespace sl_da = data::sl_da;
namespace ac_st = data::ac_st;

bool yes(std::string_view s) { return !s.empty() && (s[0] == 'Y' || s[0] == 'y'); }

DocumentCustomer customer_of(const db::Cursor& ac) {
    DocumentCustomer c;
    c.acode = ac.text(sl_ac::ac_acode);
    c.accno = ac.text(sl_ac::ac_accno);
    c.name = ac.trimmed(sl_ac::ac_name);
    c.status = static_cast<int>(ac.integer(sl_ac::ac_status));
    c.termst = static_cast<int>(ac.integer(sl_ac::ac_termst));
    c.terms = static_cast<int>(ac.integer(sl_ac::ac_terms));
    c.curr = text::trim(ac.text(sl_ac::ac_curr));
    c.dept = text::trim(ac.text(sl_ac::ac_dept));
    c.srep = ac.text(sl_ac::ac_srep);
    c.po_req = text::trim(ac.text(sl_ac::ac_po_req));
    c.discp = ac.number(sl_ac::ac_discp);
    c.eper = ac.number(sl_ac::ac_eper);
    c.edays = static_cast<int>(ac.integer(sl_ac::ac_edays));
    return c;
}

// Adds `t` without its surrounding blanks to `out`, after ", " when `out` holds a part
// already; a blank `t` adds nothing. An address line is made of its fields' texts so
// joined, each as it is read, not copied.
void append_comma(std::string& out, std::string_view t) {
    const size_t b = t.find_first_not_of(' ');
    if (b == std::string_view::npos) return;
    if (!out.empty()) out += ", ";
    out.append(t.substr(b, t.find_last_not_of(' ') + 1 - b));
}

// Whether a cost line is as a new one is, field for field (each number with the same
// places as well as the same value).
bool blank_decimal(const Decimal& v, const Decimal& blank) { return v.mantissa() == blank.mantissa() && v.scale() == blank.scale(); }
bool blank_cost_line(const CostLine& l) {
    static const CostLine blank{};
    return l.ident == 0 && blank_decimal(l.qty, blank.qty) && blank_decimal(l.value, blank.value) &&
           l.desc.empty() && l.scode.empty() && l.supp.empty() && blank_decimal(l.each, blank.each) &&
           blank_decimal(l.per, blank.per) && l.panal.empty() && l.po_ref.empty() &&
           blank_decimal(l.qty_stored, blank.qty_stored) && blank_decimal(l.value_stored, blank.value_stored) &&
           l.mref.empty() && l.changed.empty() && l.sanal.empty() && l.so_line.empty() && l.sku.empty() &&
           blank_decimal(l.each_stored, blank.each_stored) && l.cmeth.empty();
}

}  // namespace

std::string kind_caption(std::string_view kind) {
    if (kind == doc_kind::invoice) return "INVOICE";
    if (kind == doc_kind::credit_note) return "CREDIT NOTE";
    if (kind == doc_kind::debit_note) return "DEBIT NOTE";
    if (kind == doc_kind::proforma) return "PROFORMA";
    if (kind == doc_kind::advice_note) return "ADVICE NOTE";
    if (kind == doc_kind::estimate) return "ESTIMATE";
    if (kind == doc_kind::recurring) return "RECURRING INVOICE";
    return "UNKNOWN?";
}

std::string kind_of_mode(std::string_view mode) {
    static constexpr std::string_view modes[] = {"NI", "NC", "ND", "NP", "NA", "NE", "NR"};
    for (std::string_view m : modes)
        if (mode == m) return std::string(m.substr(1));
    return {};
}

std::string sales_kind_name(int type) {
    static const char* names[] = {"Invoice",    "Debit Note",   "Credit Note",    "Payment",        "Bounced Payment",
                                  "Refund",     "Adjustment",   "Write Off",      "Contra",         "Early Settlement",
                                  "Proforma",   "Advice Note",  "Estimate",       "Internal Document"};
    return type >= 1 && type <= 14 ? names[type - 1] : "Unknown?";
}

namespace {

// An empty new document, its cost rows from the first up to `rows` reset (those that are
// not blank already).
void clear_document(Document& d, Date app_date, size_t rows) {
    d.desc.clear();
    d.tdate = d.ddate = d.pdate = d.edate = Date();
    d.po_ref.clear();
    d.dept.clear();
    d.eper = Decimal(0);
    d.srep.clear();
    d.srep_id.clear();
    d.curr.clear();
    d.notes.clear();
    d.extra.clear();
    d.ocode.clear();
    d.commedt = false;
    d.comm = Decimal(0);
    d.ref.clear();
    d.invoice.reset();
    // Most rows are blank already (those past the last cost line of the document held):
    // only the others are written.
    rows = std::min(rows, d.costs_array.size());
    for (size_t i = 0; i < rows; ++i)
        if (!blank_cost_line(d.costs_array[i])) d.costs_array[i] = CostLine{};
    // Under the top, the cost lines page's rows are filled from the first on (those past
    // the top emptied as it fills), so the first empty row ends them there.
    const bool under_top = rows < d.costs_array.size();
    for (std::string& row : d.data_array) {
        if (!row.empty()) row.clear();
        else if (under_top) break;
    }
    d.tax_anal.assign(tax_code_rows, TaxAnalysisRow{});
    d.image_file.fill(std::string());
    d.image_text.fill(std::string());
    d.image_temp.fill(false);
    d.image_prior.fill(std::string());
    d.images_qty = 0;
    d.th_period = 2;
    d.th_every = 1;
    d.th_stdate = app_date;
    d.th_endate = d.th_lsdate = Date();
    d.th_tpost = d.th_npost = 0;
    d.th_altaddr.clear();
    d.th_source = 1;
    d.invoice_line = d.invoice_top = 0;
    d.cost = Decimal(0);
    d.costs_top = 0;
    d.ident = 1;
    d.eval = d.tax = d.value = d.weight = d.disc_amount = d.cis_deduction = Decimal(0);
    d.cdisclt = d.adisclt = d.uk_rev_charge = Decimal(0);
    d.tcode = unsaved_code;
    d.old_tcode.clear();
    d.xref_source.clear();
    d.tax_edited = d.tran_edit = d.costs_changed = false;
    d.new_cost = false;
    d.tran_status = std::string(doc_state::new_document);
    d.stored = StoredHeader{};
}

}  // namespace

void clear(Document& d, Date app_date) { clear_document(d, app_date, d.costs_array.size()); }

void clear_under_top(Document& d, Date app_date) {
    clear_document(d, app_date, static_cast<size_t>(std::max(d.costs_top, 0)));
}

int scroll_invoice(Document& d, int n) {
    if (d.invoice_line + n < 0) n = -d.invoice_line;
    if (d.invoice_line + n > last_top_line) n = last_top_line - d.invoice_line;
    d.invoice_line += n;
    return n;
}

Date payment_due(Date date, int termst, int terms) {
    if (date.blank()) return date;
    switch (termst) {
        case 2: return date.add_days(terms);
        case 3: return frame::end_month(date).add_days(terms);
        case 4: return frame::end_month(frame::add_month(date, terms));
        default: return date;
    }
}

DocumentSettings read_document_settings(const Book& c) {
    frame::TableVisit st(c, "ac_st");
    auto str = [&](data::TextSlot slot) { return frame::read_setting(*st, slot); };
    auto num = [&](data::NumberSlot slot) { return static_cast<int>(frame::read_setting(*st, slot).to_int64()); };
    DocumentSettings s;
    s.quantity_mask = text::trim(str(ac_st::sl_quantity_format));
    s.price_mask = text::trim(str(ac_st::sl_price_format));
    if (!s.price_mask.empty()) {
        const size_t dot = s.price_mask.find('.');
        s.each_dec_places = dot == std::string::npos ? 0 : static_cast<int>(s.price_mask.size() - dot - 1);
    }
    s.wide_form = yes(str(ac_st::sl_wide_invoice_form));
    s.payment_type = num(ac_st::sl_payment_button);
    s.quit_after_post = yes(str(ac_st::sl_close_after_posting));
    s.check_for_duplicates = yes(str(ac_st::sl_duplicate_lines_check));
    s.allow_zero = yes(str(ac_st::sl_zero_total_posting));
    s.setfocus_action = num(ac_st::sl_first_field);
    const std::string edits = text::pad_right(str(ac_st::sl_edit_flags), 4);
    s.allow_edit_inv = edits[0] == 'Y';
    s.allow_edit_pro = edits[1] == 'Y';
    s.allow_edit_adv = edits[2] == 'Y';
    s.allow_edit_est = edits[3] == 'Y';
    const std::string today = str(ac_st::sl_today_date);
    s.use_todays_date = today.empty() || today[0] != 'N';
    s.allow_edit_cost = yes(str(ac_st::sl_costs_editable));
    s.warn_below_cost = yes(str(ac_st::sl_below_cost_warning));
    s.allow_back_date = yes(str(ac_st::sl_back_dating));
    s.account_concerned = num(ac_st::sl_concerned_action);
    s.account_stopped = num(ac_st::sl_stopped_action);
    s.no_desc_action = num(ac_st::sl_no_description_action);
    s.desc_field_assist = num(ac_st::sl_description_assist);
    s.weight_measure = text::trim(str(ac_st::sc_weight_unit));
    s.no_stock = num(ac_st::sc_short_stock_action);
    const std::string sop = frame::read_setting(*st, ac_st::so_stock_by_invoice);
    s.update_sopdel = !sop.empty() && sop[0] == '2';
    s.warn_zero_cost = yes(str(ac_st::sl_zero_cost_warning));
    s.warn_cost_method = yes(str(ac_st::sl_no_cost_warning));
    s.esd_calc = num(ac_st::sl_esd_method);
    s.default_department = text::left(str(ac_st::sl_default_department), 8);
    return s;
}

std::optional<DocumentCustomer> read_customer(const Book& c, std::string_view acode) {
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(sl_ac::by_code);
    if (text::trim(acode).empty() || !ac->seek_exact(acode)) return std::nullopt;
    return customer_of(*ac);
}

std::optional<DocumentCustomer> find_customer_by_number(const Book& c, std::string_view accno) {
    const std::string code = text::upper(text::trim(accno));
    if (code.empty()) return std::nullopt;
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(sl_ac::by_number);
    if (!ac->seek_exact(code)) return std::nullopt;
    return customer_of(*ac);
}

void load_delivery_addresses(const Book& c, Document& d, const DocumentCustomer& customer) {
    // The rows are written over those of the last list, so that their texts keep their room.
    size_t used = 0;
    auto next_row = [&](std::string code) -> std::string& {
        if (used == d.del_addr.size()) d.del_addr.emplace_back();
        d.del_code.resize(d.del_addr.size());
        d.del_code[used] = std::move(code);
        std::string& line = d.del_addr[used++];
        line.clear();
        return line;
    };
    {
        // The account's own address: only its fields are read.
        frame::TableVisit ac(c, "sl_ac");
        ac->set_order(sl_ac::by_code);
        const size_t width = static_cast<size_t>(ac->def().field(sl_ac::ac_acode).width);
        std::string& own = next_row(std::string(8, ' '));
        bool found = false;
        ac->read_keys_stored({text::pad_right(customer.acode, width)},
                             {sl_ac::ac_name, sl_ac::ac_addr1, sl_ac::ac_addr2, sl_ac::ac_addr3, sl_ac::ac_addr4,
                              sl_ac::ac_addr5, sl_ac::ac_pcode},
                             [&](const db::Cursor::StoredRow& r) {
                                 for (size_t i = 0; i < 7; ++i) append_comma(own, r.text(i));
                                 found = true;
                                 return false;  // the first, as a seek finds it
                             });
        if (!found) own = customer.name;
    }
    int chosen = 1;
    frame::TableVisit da(c, "sl_da");
    da->set_order(sl_da::by_account_name);
    // Only the fields the lines show are read of each address, in one read of the account's.
    const size_t code_width = static_cast<size_t>(da->def().field(sl_da::da_dcode).width);
    da->scan_range_stored(
        customer.acode, customer.acode,
        {sl_da::da_name, sl_da::da_addr1, sl_da::da_addr2, sl_da::da_addr3, sl_da::da_addr4, sl_da::da_pcode,
         sl_da::da_dcode, sl_da::da_default},
        {}, [&](const db::Cursor::StoredRow& r) {
            if (static_cast<int>(used) >= line_count) return false;
            std::string& line = next_row(text::pad_right(r.text(6), code_width));
            for (size_t i = 0; i < 6; ++i) append_comma(line, r.text(i));
            const std::string_view dflt = r.text(7);
            const size_t mark = dflt.find_first_not_of(' ');
            if (mark != std::string_view::npos && yes(dflt.substr(mark))) chosen = static_cast<int>(used);
            return true;
        });
    d.del_addr.resize(used);
    d.del_code.resize(used);
    d.del_selected = chosen;
}

void start_document(const Book& c, Document& d, const DocumentSettings& s, const DocumentCustomer* customer,
                    Date app_date) {
    clear(d, app_date);
    d.tran_status = std::string(doc_state::new_document);
    d.tax_edited = false;
    d.tdate = s.use_todays_date ? app_date : Date();
    d.dept = customer && !customer->dept.empty() ? customer->dept : text::trim(s.default_department);
    d.srep_id = customer ? customer->srep : std::string();  // the employee id as stored
    d.srep = customer ? get_em_ref(c, customer->srep) : std::string();
    d.curr = customer && !customer->curr.empty() ? customer->curr : c.company().app_currency;
    d.comm = Decimal(0);
    const std::string& k = d.tran_type;
    if (k == doc_kind::advice_note || k == doc_kind::estimate || k == doc_kind::recurring) d.ocode.clear();
    d.disc_rate = customer ? customer->discp : Decimal(0);
    d.disc_amount = Decimal(0);
    d.images_qty = 0;
    // The dates that follow the tax date (its check sets them when it is valid).
    const bool dated = !d.tdate.blank() && frame::check_date_ok(c, Value(d.tdate));
    const int termst = customer ? customer->termst : 1, terms = customer ? customer->terms : 0;
    if (k == doc_kind::credit_note || k == doc_kind::debit_note || k == doc_kind::advice_note) {
        // Read-only on these kinds: they keep what the tax date's check gives them.
        if (dated) {
            d.ddate = d.tdate;
            d.pdate = payment_due(d.tdate, termst, terms);
            d.edate = d.tdate.add_days(customer ? customer->edays : 0);
        }
    } else {
        d.ddate = app_date;
        d.pdate = payment_due(app_date, termst, terms);
        const bool no_esd = !customer || customer->eper.is_zero() || k == doc_kind::proforma || k == doc_kind::estimate;
        d.edate = no_esd ? Date() : app_date.add_days(customer->edays);
        d.eper = no_esd ? Decimal(0) : customer->eper;
    }
    d.exchange_rate = Decimal(1);
    if (k == doc_kind::recurring) {
        d.th_period = 2;
        d.th_every = 1;
        d.th_stdate = app_date;
        d.th_endate = d.th_lsdate = Date();
        d.th_tpost = d.th_npost = 0;
    }
    d.tcode = new_transaction_code(c);
    d.old_tcode.clear();
}

std::string new_transaction_code(const Book& c) {
    frame::Borrowed tables(c.data);
    tables.open("ac_st");
    tables.open("sl_th");
    return frame::get_new_code(c, frame::counter::sl_transaction, data::sl_th::by_code, "th_tcode");
}

StatusCheck status_check(int ac_status, const DocumentSettings& s, bool supervisor, std::string_view action_text) {
    StatusCheck r;
    if (ac_status == customer_status::concerned || ac_status == customer_status::stopped) {
        const std::string word = ac_status == customer_status::concerned ? "Concerned" : "Stopped";
        const std::string base = "Customer account status is set to '" + word + "'.  ";
        switch (ac_status == customer_status::concerned ? s.account_concerned : s.account_stopped) {
            case 2: return {StatusAction::warn, base, "Warning"};
            case 3:
                if (supervisor) return {StatusAction::warn, base, "Warning"};
                return {StatusAction::password, base + "Supervisor password required.", ""};
            case 4: return {StatusAction::refuse, base + std::string(action_text) + "   ", "Can not proceed"};
            default: return r;
        }
    }
    if (ac_status == customer_status::archived)
        return {StatusAction::confirm_archived, "This customer account is archived, continue?  ", "Confirm"};
    return r;
}

}  // namespace acc::sales
