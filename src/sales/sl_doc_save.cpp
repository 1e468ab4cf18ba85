// Saving and posting the sales document the window holds: the checks, the header, its
// tax rows, lines, saved lines and cost lines, the edit of a posted document and the
// posting, in one transaction (see sl_doc_save.h).
#include "sales/sl_doc_save.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/attachments.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/typed_text.h"
#include "nominal/nl_document_steps.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "sales/sl_alloc.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/sl_codes.h"
#include "sales/sl_delete.h"
#include "sales/sl_doc_convert.h"
#include "sales/sl_doc_costs.h"
#include "sales/internal/sl_doc_post.h"
#include "sales/internal/sl_field_numbers.h"
#include "sales/sl_doc_totals.h"
#include "sales/sl_doc_valid.h"
#include "sales/internal/sl_order_figures.h"
#include "stock/sc_ledger_calls.h"
#include "sales/internal/sl_stock_support.h"
#include "sales/sl_order_totals.h"

namespace acc::sales {

using acc::company::Area;

namespace {

namespace sl_th = data::sl_th;
namespace sl_td = data::sl_td;
namespace sl_tc = data::sl_tc;
namespace sl_tx = data::sl_tx;
namespace sl_sd = data::sl_sd;
namespace sl_ac = data::sl_ac;
namespace sl_to = data::sl_to;
namespace ac_cd = data::ac_cd;
using detail::r2;
using detail::tcode_key;

// Only blanks (or nothing): 64 characters compared at once, as the 1,000 lines' blank
// descriptions are each time the highest line in use is looked for.
bool blank(std::string_view s) {
    using Block = unsigned char __attribute__((vector_size(16)));
    const auto load = [](const char* p) {
        Block b;
        std::memcpy(&b, p, sizeof b);
        return b ^ ' ';
    };
    const char* p = s.data();
    size_t n = s.size();
    for (; n >= 64; p += 64, n -= 64) {
        const Block differ = load(p) | load(p + 16) | load(p + 32) | load(p + 48);
        uint64_t w[2];
        std::memcpy(w, &differ, sizeof w);
        if (w[0] | w[1]) return false;
    }
    for (; n > 0; ++p, --n)
        if (*p != ' ') return false;
    return true;
}

// A refusal inside the transaction: everything is rolled back.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Type and status by kind and action (the table of sl_doc_save.h).
struct KindRow {
    std::string_view kind;
    int save_type;
    int post_type;
    std::string_view post_hist;
    int counter;  // 0: none
};
constexpr KindRow kind_rows[] = {
    {doc_kind::invoice, kind::invoice, kind::invoice, status::current, 4},
    {doc_kind::debit_note, kind::debit_note, kind::debit_note, status::current, 0},
    {doc_kind::credit_note, kind::credit_note, kind::credit_note, status::current, 5},
    {doc_kind::proforma, kind::proforma_saved, kind::invoice, status::proforma, 14},
    {doc_kind::advice_note, kind::advice_note_saved, kind::invoice, status::advice_note, 13},
    {doc_kind::estimate, kind::estimate_saved, kind::invoice, status::estimate, 25},
    {doc_kind::recurring, kind::invoice, kind::invoice, status::current, 4},
};
const KindRow* kind_row(std::string_view kind) {
    for (const KindRow& r : kind_rows)
        if (r.kind == kind) return &r;
    return nullptr;
}
// A parts counter sale for an internal account posts as an internal document, numbered
// from the counter's own sequence and never outstanding.
constexpr KindRow internal_rows[] = {
    {doc_kind::invoice, kind::invoice, kind::invoice, status::internal, data::counter::sl_internal_document},
    {doc_kind::credit_note, kind::credit_note, kind::credit_note, status::internal, data::counter::sl_internal_document},
};
const KindRow* counter_kind_row(const Document& d, const SaveInput& in) {
    const bool internal = d.th_source == origin::parts_counter && in.customer &&
                          in.customer->status == customer_status::internal;
    if (internal)
        for (const KindRow& r : internal_rows)
            if (r.kind == d.tran_type) return &r;
    return kind_row(d.tran_type);
}
// The type a counter sale is stored with: by the sign of its total, whatever it is made.
bool counter_sale(const Document& w) { return w.th_source == origin::parts_counter; }
int counter_type(const Document& w) { return r2(w.value + w.tax) < Decimal(0) ? kind::credit_note : kind::invoice; }

// The hours and minutes of a moment, as the stamps keep them.
std::string time5(const DateTime& at) { return text::left(at.time_text(), 5); }

// An analysis or department code's description in the general code table.
std::string code_desc(db::Cursor& cd, std::string_view type, std::string_view code, bool* found = nullptr) {
    cd.set_order(ac_cd::by_type_code);
    const bool ok = cd.seek_exact(std::string(type) + text::pad_right(text::rtrim(code), 8));
    if (found) *found = ok;
    return ok ? cd.trimmed("cd_desc") : std::string();
}

// The highest line in use: from line 1,000 down to line 2 the first whose quantity is
// not 0 or whose description is not empty; 1 when there is none. The lines above the
// array's bound are empty and are not looked at.
int top_line(const Document& d) {
    for (int n = std::min(d.invoice.bound(), line_count); n >= 2; --n) {
        const DocLine& l = d.line(n);
        if (!l.qty.is_zero() || !blank(l.desc)) return n;
    }
    return 1;
}

// The record of line n of document `code` at the exchange rate.
std::vector<db::Assignment> line_fields(const std::string& code, int n, const DocLine& l, const Decimal& rate) {
    const std::string bins = text::pad_right(l.bins, 30);
    return {{sl_td::td_tcode, Value(code)},
            {sl_td::td_line, Value(text::pad_left(std::to_string(n), 3))},
            {sl_td::td_qty, Value(l.qty)},
            {sl_td::td_desc, Value(l.desc)},
            {sl_td::td_sanal, Value(l.sanal)},
            {sl_td::td_taxcode, Value(Decimal::val(l.taxcode))},
            {sl_td::td_ceach, Value(l.each)},
            {sl_td::td_cvalue, Value(l.amount)},
            {sl_td::td_each, Value(Decimal::divide(l.each, rate, 4))},
            {sl_td::td_value, Value(Decimal::divide(l.amount, rate, 2))},
            {sl_td::td_retail, Value(l.retail)},
            {sl_td::td_per, Value(l.per)},
            {sl_td::td_ident, Value(Decimal(l.ident))},
            {sl_td::td_scode, Value(l.scode)},
            {sl_td::td_weight, Value(l.weight)},
            {sl_td::td_unit, Value(l.unit)},
            {sl_td::td_solvent, Value(l.solvent)},
            {sl_td::td_bin1, Value(text::substr(bins, 0, 10))},
            {sl_td::td_bin2, Value(text::substr(bins, 10, 10))},
            {sl_td::td_bin3, Value(text::substr(bins, 20, 10))},
            {sl_td::td_cncode, Value(l.cncode)},
            {sl_td::td_mref, Value(l.mref)},
            {sl_td::td_icode, Value(l.so_line)}};
}

// The document a save works on: a copy of the window's, which takes it only when all is
// committed. The line, cost and data arrays (1,000 rows each), the tax analysis and the
// tax rates (100 rows each) are moved across rather than copied; of them the save changes
// only the traces of the cost rows in use, kept here, and the tax analysis when it works
// the totals out again (kept first, keep_tax_analysis); they are put back with the arrays
// when the save does not commit (a refusal or a fault).
class WorkingCopy {
public:
    explicit WorkingCopy(Document& d) : d_(d), traces_(traces_of(d)), w(detached_copy(d)) {}
    ~WorkingCopy() {
        if (taken_) return;
        for (size_t i = 0; i < traces_.size(); ++i) w.costs_array[i].cmeth = std::move(traces_[i]);
        d_.invoice = std::move(w.invoice);
        d_.costs_array = std::move(w.costs_array);
        d_.data_array = std::move(w.data_array);
        d_.tax_anal = tax_before_ ? std::move(*tax_before_) : std::move(w.tax_anal);
        d_.tax_rate = std::move(w.tax_rate);
    }
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;
    // Before the save changes the tax analysis: the window's is kept to be put back.
    void keep_tax_analysis() {
        if (!tax_before_) tax_before_ = w.tax_anal;
    }
    // The window's document takes the outcome.
    void take() {
        d_ = std::move(w);
        taken_ = true;
    }

private:
    static std::vector<std::string> traces_of(const Document& d) {
        std::vector<std::string> v;
        for (int i = 0; i < d.costs_top && i < cost_count; ++i) v.push_back(d.costs_array[static_cast<size_t>(i)].cmeth);
        return v;
    }
    // The arrays taken out of a document while it is copied, given back to it unless
    // handed on to the copy.
    struct Parked {
        explicit Parked(Document& d)
            : from(d), lines(std::move(d.invoice)), costs(std::move(d.costs_array)), data(std::move(d.data_array)),
              analysis(std::move(d.tax_anal)), rates(std::move(d.tax_rate)) {}
        ~Parked() { move_to(from); }
        void move_to(Document& to) {
            if (moved) return;
            to.invoice = std::move(lines);
            to.costs_array = std::move(costs);
            to.data_array = std::move(data);
            to.tax_anal = std::move(analysis);
            to.tax_rate = std::move(rates);
            moved = true;
        }
        Document& from;
        LineArray lines;
        std::vector<CostLine> costs;
        std::vector<std::string> data;
        std::vector<TaxAnalysisRow> analysis;
        decltype(Document::tax_rate) rates;
        bool moved = false;
    };
    // A copy of d holding d's arrays (built in place); d keeps them when the copy fails.
    static Document detached_copy(Document& d) {
        Parked parked(d);
        Document w(d);
        parked.move_to(w);
        return w;
    }

    Document& d_;
    std::vector<std::string> traces_;
    bool taken_ = false;
    std::optional<std::vector<TaxAnalysisRow>> tax_before_;  // the window's, when the save changed it

public:
    Document w;
};

// The records the save waits for, locked before its transaction opens.
struct SaveLocks {
    explicit SaveLocks(const Book& c)
        : items(c, "sc_st"), customers(c, "sl_ac"), turnover(c, "sl_to"), transactions(c, "sl_th") {}
    detail::HeldRecords items, customers, turnover, transactions;
};

}  // namespace

std::optional<SaveCheck> save_check(const Book& c, const Document& d, const SaveInput& in, std::string_view action) {
    const std::string& k = d.tran_type;
    if ((k == doc_kind::credit_note || k == doc_kind::debit_note) && d.value + d.tax > Decimal(0) &&
        !in.positive_confirmed)
        return SaveCheck{"The total value of this transaction is a positive amount, normally it would be negative. Are "
                         "you sure this is correct?  You may have entered a positive number in the 'Quantity' column "
                         "instead of a negative number?  ",
                         "Confirm if transaction is correct", frame::Tone::exclamation, true};
    if (!in.customer || blank(in.account_box) ||
        text::upper(text::trim(in.account_box)) != text::upper(text::trim(in.customer->accno)))
        return SaveCheck{"You must select a customer account before this " + text::lower(text::trim(kind_caption(k))) +
                             " can be processed.  ",
                         "Incomplete input", frame::Tone::stop, false};
    if (d.tdate.blank() && !in.bad_tax_date)
        return SaveCheck{"You have not selected a tax date, you must enter a valid date.  ", "Invalid input",
                         frame::Tone::stop, false};
    const bool ledger = k == doc_kind::invoice || k == doc_kind::credit_note || k == doc_kind::debit_note;
    if (action == "P" && ledger && !d.tdate.blank() && !in.bad_tax_date && !frame::check_date_ok(c, Value(d.tdate)))
        return SaveCheck{"The tax date is for a closed account period, you must select another date.  ",
                         "Invalid input", frame::Tone::stop, false};
    if (!c.rights().may_add(Area::sales_ledger))
        return SaveCheck{"Sorry, you do not have access rights to save this data.  ", "Data not saved",
                         frame::Tone::stop, false};
    // A detail still wrong is not replaced behind the user's back (a stored document only
    // viewed writes none of them).
    if (d.tran_status != doc_state::existing || d.tran_edit) {
        const std::pair<bool, const char*> details[] = {
            {in.bad_currency, "currency"},           {in.bad_rate, "exchange rate"},
            {in.bad_dept, "department"},             {in.bad_srep, "sales representative"},
            {in.bad_order, "sales order/job number"}, {in.bad_po_ref, "purchase order reference"},
            {in.bad_eper, "early settlement discount"}, {in.bad_address, "delivery address"}};
        for (const auto& [bad, field] : details)
            if (bad)
                return SaveCheck{std::string("Can not save, the ") + field + " on the Details page is not valid.  ",
                                 "Invalid input", frame::Tone::stop, false};
    }
    return std::nullopt;
}

std::string get_description(const Book& c, const Document& d, const DocumentSettings& s, const SaveInput& in) {
    auto fit = [](std::string t) { return text::pad_right(text::left(t, 20), 20); };
    if (!blank(d.desc)) return fit(text::trim(d.desc));
    // The first line whose column holds something.
    auto first_of = [&](auto column) -> std::string {
        for (int n = 1; n <= line_count; ++n)
            if (!blank(column(d.line(n)))) return text::trim(column(d.line(n)));
        return {};
    };
    auto first_desc = [&] { return first_of([](const DocLine& l) -> const std::string& { return l.desc; }); };
    auto first_sanal = [&] { return first_of([](const DocLine& l) -> const std::string& { return l.sanal; }); };
    std::optional<frame::Borrowed> tables;  // only the code descriptions need a table
    auto codes = [&]() -> db::Cursor& { return (tables ? *tables : tables.emplace(c)).open("ac_cd"); };
    std::string v;
    switch (s.no_desc_action) {
        case 2: v = first_sanal(); break;
        case 3: {
            const std::string code = first_sanal();
            if (!code.empty()) {
                bool found = false;
                const std::string desc = code_desc(codes(), "S", code, &found);
                v = found ? desc : code;
            }
            break;
        }
        case 4: v = c.user; break;
        case 5: v = in.user_name; break;
        case 6: v = blank(d.po_ref) ? first_desc() : d.po_ref; break;
        case 7: v = blank(d.srep) ? first_desc() : d.srep; break;
        case 8: v = blank(d.dept) ? first_desc() : d.dept; break;
        case 9: v = blank(d.dept) ? first_desc() : code_desc(codes(), "D", d.dept); break;
        default: v = first_desc(); break;
    }
    return fit(text::trim(v));
}

namespace {

// The delivery address code the list's selection gives: 8 blanks outside the list.
std::string selected_address(const Document& d) {
    if (d.del_selected >= 1 && d.del_selected <= static_cast<int>(d.del_code.size()))
        return text::pad_right(d.del_code[static_cast<size_t>(d.del_selected - 1)], 8);
    return std::string(8, ' ');
}

// The changeable details of a stored document with a log line per change (the header
// current in `th`): delivery address, notes, extra description, commission.
std::vector<db::Assignment> update_log(const Book& c, db::Cursor& th, const Document& d, std::string& log) {
    const std::string dcode = selected_address(d);
    if (d.del_selected >= 1 && d.del_selected <= static_cast<int>(d.del_code.size()) &&
        dcode != th.text(sl_th::th_dcode))
        log = frame::add_log(c, log, "Delivery address changed");
    if (d.notes != th.trimmed(sl_th::th_notes) && text::rtrim(d.notes) != text::rtrim(th.text(sl_th::th_notes)))
        log = frame::add_log(c, log, "Notes changed");
    if (text::rtrim(d.extra) != text::rtrim(th.text(sl_th::th_extra))) log = frame::add_log(c, log, "Extra description changed");
    const Decimal was = th.number(sl_th::th_comm);
    if (r2(d.comm) != was)
        log = frame::add_log(c, log,
                             "Sales commission changed, was " + text::trim(detail::log_amount(c, was)) + " now " +
                                 text::trim(detail::log_amount(c, r2(d.comm))));
    return {{sl_th::th_dcode, Value(dcode)},
            {sl_th::th_notes, Value(d.notes)},
            {sl_th::th_extra, Value(d.extra)},
            {sl_th::th_comm, Value(r2(d.comm))},
            {sl_th::th_commedt, Value(Decimal(d.commedt ? 1 : 0))}};
}

// The images chosen to print.
void image_fields(const Document& d, std::vector<db::Assignment>& v) {
    static constexpr std::string_view files[] = {sl_th::th_ifile1, sl_th::th_ifile2, sl_th::th_ifile3,
                                                 sl_th::th_ifile4, sl_th::th_ifile5, sl_th::th_ifile6};
    static constexpr std::string_view texts[] = {sl_th::th_itext1, sl_th::th_itext2, sl_th::th_itext3,
                                                 sl_th::th_itext4, sl_th::th_itext5, sl_th::th_itext6};
    for (int n = 0; n < image_slots; ++n) {
        // An empty slot stores no description either.
        const auto k = static_cast<size_t>(n);
        v.emplace_back(files[n], Value(d.image_file[k]));
        v.emplace_back(texts[n], Value(d.image_file[k].empty() ? std::string() : d.image_text[k]));
    }
}

// Removes every record of a table whose key in `order` starts with the code.
void remove_rows(db::Cursor& t, const db::IndexOrder& order, const std::string& code) {
    t.set_order(order);
    std::vector<int64_t> recs;
    t.scan(code, [&](db::Cursor& r) {
        recs.push_back(r.recno());
        return true;
    });
    for (int64_t r : recs)
        if (t.go(r)) t.delete_record();
}

// What the line cells refuse, found again inside the save's transaction (for a caller
// that skipped them, or an item deleted since its line was keyed): a negative price each,
// a cost line naming an item that is not there. The refusal names the line.
std::optional<std::string> line_refusal(frame::Borrowed& tables, const Document& d, int top,
                                        const std::map<std::string, stock::HeldItem>& items) {
    std::set<std::string> found_codes;
    for (int n = 1; n <= top; ++n) {
        const DocLine& l = d.line(n);
        if (l.each < Decimal(0)) return "Line " + std::to_string(n) + ": " + negative_price_text;
        if (blank(l.sanal)) continue;
        const std::string code = "S" + text::pad_right(text::upper(text::trim(l.sanal)), 8);
        if (found_codes.count(code)) continue;
        db::Cursor& cd = tables.open("ac_cd");
        cd.set_order(ac_cd::by_type_code);
        if (!cd.seek_exact(code)) return "Line " + std::to_string(n) + ": Sales analysis code not found?  ";
        found_codes.insert(code);
    }
    for (int i = 0; i < d.costs_top && i < cost_count; ++i) {
        const CostLine& l = d.costs_array[static_cast<size_t>(i)];
        // The item's data record as read under the save's lock.
        if (blank(l.scode) || items.count(stock::item_record_key(l.scode))) continue;
        return "Cost line " + std::to_string(i + 1) + ": stock item " + text::trim(blank(l.sku) ? l.scode : l.sku) +
               " not found?  ";
    }
    return std::nullopt;
}

// What the user typed on the details page that the header can not take, in the user's words.
std::optional<std::string> typed_header_refusal(const Document& d) {
    static const std::vector<frame::Caption> captions = {{sl_th::th_desc, "description"},
                                                         {sl_th::th_po_ref, "purchase order reference"},
                                                         {sl_th::th_notes, "notes", true},
                                                         {sl_th::th_extra, "extra description", true}};
    return frame::typed_refusal("sl_th",
                                {{sl_th::th_desc, Value(text::trim(d.desc))},
                                 {sl_th::th_po_ref, Value(d.po_ref)},
                                 {sl_th::th_notes, Value(d.notes)},
                                 {sl_th::th_extra, Value(d.extra)}},
                                captions);
}

// What the user typed on a line that its record can not take, in the user's words.
std::optional<std::string> typed_line_refusal(const db::TableDef& def, const DocLine& l) {
    if (auto r = frame::typed_text_refusal("description", l.desc, static_cast<size_t>(def.field(sl_td::td_desc).width)))
        return r;
    for (const auto& [field, caption, v] : {std::tuple{sl_td::td_qty, "quantity", &l.qty},
                                            std::tuple{sl_td::td_ceach, "price each", &l.each},
                                            std::tuple{sl_td::td_cvalue, "value", &l.amount}})
        if (auto r = frame::typed_number_refusal(caption, def.field(field), *v)) return r;
    return std::nullopt;
}

// The items of the document's cost lines.
std::set<std::string> cost_items(const Document& d) {
    std::set<std::string> v;
    for (int i = 0; i < d.costs_top && i < cost_count; ++i) {
        const std::string& s = d.costs_array[static_cast<size_t>(i)].scode;
        if (!blank(s)) v.insert(stock::item_record_key(s));
    }
    return v;
}

// ---- The steps of the save, in the order tran_save takes them.

// The tables the save reads and writes, borrowed once for every step.
struct SaveTables {
    frame::Borrowed& all;
    db::Cursor &th, &td, &tx, &sd, &ac, &to;
};
SaveTables open_tables(frame::Borrowed& tables) {
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& td = tables.open("sl_td");
    db::Cursor& tx = tables.open("sl_tx");
    db::Cursor& sd = tables.open("sl_sd");
    tables.open("ac_st");  // the counters of the codes and numbers taken below
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& to = tables.open("sl_to");
    return {tables, th, td, tx, sd, ac, to};
}

// Which case the save is: an edit of a posted document, a stored one whose details
// change, a new or saved one saved or posted (a template posted makes a new invoice).
struct SaveCase {
    std::string act, pay, state, old_code;
    bool edit = false, recurring_post = false, existing = false, posting = false;
};

// Inputs still marked invalid take their defaults.
void take_defaults(const Book& c, const DocumentSettings& s, const SaveInput& in, WorkingCopy& working) {
    const frame::CompanyContext& co = c.company();
    const Date app_date = detail::working_date(c);
    Document& w = working.w;
    if (in.bad_tax_date || w.tdate.blank()) w.tdate = app_date;
    if (in.bad_dept) w.dept = std::string(8, ' ');
    if (in.bad_srep) w.srep = w.srep_id = std::string(8, ' ');
    if (in.bad_eper) w.eper = Decimal(0);
    if (in.bad_address) w.del_selected = 1;
    // An invalid currency becomes the base currency, and a rate of 0 or below 1, before
    // any amount is summed: the totals are worked out again at the rate.
    if (in.bad_currency || w.exchange_rate <= Decimal(0)) {
        if (in.bad_currency) w.curr = co.app_currency;
        w.exchange_rate = Decimal(1);
        working.keep_tax_analysis();
        totals(c, w, s, totals_parties(c, in.customer->acode, w));
    }
}

// Which case: edit, save new, save saved, post new, post saved, or an existing one;
// false for a document in no state the save takes.
bool which_case(const Document& w, SaveCase& k) {
    k.recurring_post = k.act == "P" && w.tran_type == doc_kind::recurring && !k.edit;
    k.state = w.tran_status;
    if (k.recurring_post) k.state = std::string(doc_state::new_document);
    k.existing = !k.edit && k.state == doc_state::existing;
    if (!k.edit && !k.existing && k.state != doc_state::new_document && k.state != doc_state::saved) return false;
    if (k.edit) k.act = "P", k.pay = "N";
    k.posting = k.act == "P";
    return true;
}

// The customer's and turnover records the locks found, which the posting reads there, and
// the cost lines' items as read once held.
struct LockedRecords {
    std::vector<int64_t> customers, years;
    std::map<std::string, stock::HeldItem> items;
};

// The records the save waits for, before its transaction opens: the items its cost lines
// (and an edit's old movements) move, the customers, the transactions an edit reopens or
// a credit note names, and the turnover records it writes, in that order.
std::optional<std::string> lock_what_the_save_waits_for(const Book& c, SaveTables& t, const Document& w,
                                                        const SaveCase& k, const std::string& acode, SaveLocks& locks,
                                                        LockedRecords& found) {
    db::Cursor& th = t.th;
    db::Cursor& to = t.to;
    const std::set<std::string> sold = cost_items(w);
    std::set<std::string> customers = {acode}, items = sold, others;
    if (k.edit) {
        th.set_order(sl_th::by_code);
        if (!th.seek_exact(k.old_code)) return "Transaction S" + text::trim(k.old_code) + " could not be found?";
        customers.insert(th.text(sl_th::th_acode));
        detail::StockTables stock(c);
        if (stock.find_doc(k.old_code))
            for (const std::string& i : stock.items_moved()) items.insert(i);
        const Unallocation plan = sl_unallocate_plan(c, k.old_code);
        others.insert(plan.allocating.begin(), plan.allocating.end());
        others.insert(plan.reopened.begin(), plan.reopened.end());
        others.insert(k.old_code);
    }
    if (k.posting && w.tran_type == doc_kind::credit_note && !blank(w.old_tcode)) others.insert(tcode_key(w.old_tcode));
    // The turnover records the save writes: an edit's deletion may lower any year of its
    // customers, a posting raises its own year's (the period year of its date, else the
    // current year, as the posting reckons it); a save alone writes none. Found with the
    // other records to lock, in the same read.
    std::vector<int64_t>& years = found.years;
    to.set_order(sl_to::by_account_year);
    if (k.edit) {
        for (const std::string& a : customers)
            to.scan(a, [&](db::Cursor& r) {
                years.push_back(r.recno());
                return true;
            });
    } else if (k.posting) {
        std::string year = text::trim(text::left(nominal::get_nl_period(c, w.tdate), 4));
        if (year.empty()) year = c.company().app_year;
        if (to.seek_exact(acode + text::pad_right(year, 4))) years.push_back(to.recno());
    }
    // The items' table is borrowed only when there are items to lock.
    const std::vector<int64_t> item_recs =
        items.empty() ? std::vector<int64_t>() : nominal::records_of(t.all.open("sc_st"), data::sc_st::by_code, items);
    found.customers = nominal::records_of(t.ac, sl_ac::by_code, customers);
    const std::vector<int64_t> other_recs = nominal::records_of(th, sl_th::by_code, others);
    if (!locks.items.lock(item_recs, true) || !locks.customers.lock(found.customers, true) ||
        !locks.transactions.lock(other_recs, true) || !locks.turnover.lock(years, true))
        return "A record the save needs is in use by another user or form.";
    found.items = stock::read_held_items(c, sold);
    return std::nullopt;
}

// The lines' records, made once before the transaction (each takes the document's code
// when it is written): line text that is not UTF-8 or wider than its field is refused
// before anything is written, naming the line and the field.
struct PreparedLines {
    int top = 0;
    std::vector<std::vector<Value>> records;
    int code_field = 0;
};
std::optional<std::string> prepare_lines(db::Cursor& td, detail::FieldNumbers& numbers, const Document& w,
                                         PreparedLines& p) {
    p.records.reserve(static_cast<size_t>(p.top));
    const db::TableDef& line_def = td.def();
    for (int n = 1; n <= p.top; ++n) {
        if (const auto refused = typed_line_refusal(line_def, w.line(n)))
            return "Line " + std::to_string(n) + ": " + *refused;
        try {
            p.records.push_back(detail::record_of(td, numbers, line_fields(std::string(), n, w.line(n), w.exchange_rate)));
        } catch (const db::DbError& e) {
            if (e.number() != db::err_value_too_wide && e.number() != db::err_type_mismatch) throw;
            return "Line " + std::to_string(n) + ": " + e.what();
        }
    }
    p.code_field = td.def().field_index(sl_td::td_tcode);
    return std::nullopt;
}

// A conversion names its source; an estimate converted is linked to its new document
// once that is stored; a template posted makes a new invoice, with a code of its own.
void link_sources(const Book& c, db::Cursor& th, Document& w, bool recurring_post) {
    if (!blank(w.old_tcode) && !recurring_post) {
        th.set_order(sl_th::by_code);
        if (th.seek_exact(tcode_key(w.old_tcode))) th.replace(sl_th::th_xref, Value(tcode_key(w.tcode)));
    }
    if (!blank(w.xref_source)) {
        th.set_order(sl_th::by_code);
        if (th.seek_exact(tcode_key(w.xref_source))) th.replace(sl_th::th_xref, Value(tcode_key(w.tcode)));
        w.xref_source.clear();
    }
    if (recurring_post) {
        w.old_tcode = tcode_key(w.tcode);
        w.tcode = frame::get_new_code(c, frame::counter::sl_transaction, sl_th::by_code, sl_th::th_tcode);
    }
}

// A stored document: only what may still change on it is written (the header left on it).
void save_stored_details(const Book& c, db::Cursor& th, Document& w, const std::string& code) {
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(code)) throw Refused("Transaction S" + text::trim(code) + " could not be found?");
    std::string log = th.text(sl_th::th_log);
    std::vector<db::Assignment> v = update_log(c, th, w, log);
    v.emplace_back(sl_th::th_log, Value(log));
    image_fields(w, v);
    th.replace(v);
    if (w.costs_changed) cost_save(c, w, false);
}

// The header as the save starts it: its kind and status, its log so far, its record
// (0: made below, whole) and the first fields of one made now.
struct HeaderStart {
    int type = 0;
    int64_t header = 0;
    std::string hist, log;
    std::vector<db::Assignment> start;
};

// An edit: the old version's edit chain, dispute and linked documents move on, then it is
// deleted with the editing flag; the new one starts as its copy.
HeaderStart replace_edited_version(const Book& c, db::Cursor& th, const Document& w, SaveCase& k,
                                   const std::string& code, const std::string& acode, const std::string& number_box) {
    HeaderStart h;
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(k.old_code)) throw Refused("Transaction S" + text::trim(k.old_code) + " could not be found?");
    const std::string chain = th.text(sl_th::th_edcode);
    if (blank(chain)) th.replace(sl_th::th_edcode, Value(nominal::carried_edit_chain(c, chain)));
    const std::string old_acode = th.text(sl_th::th_acode);
    h.type = static_cast<int>(th.integer(sl_th::th_type));
    std::vector<Value> copy = th.record();
    auto dispute = sl_dispute_handler(c, k.old_code, code);
    if (!dispute) throw Refused(dispute.reason());
    frame::docs_recode(c, "S", old_acode, k.old_code, code);
    auto del = sl_delete_transaction(c, k.old_code, true);
    if (!del) throw Refused(del.reason());
    th.append_row(copy);
    h.header = th.recno();
    h.hist = w.tran_type == doc_kind::invoice || w.tran_type == doc_kind::credit_note ||
                     w.tran_type == doc_kind::debit_note
                 ? std::string(status::current)
                 : w.tran_type;
    h.log = frame::add_log(c, th.text(sl_th::th_log), "Edited");
    std::vector<db::Assignment> v = update_log(c, th, w, h.log);
    const DateTime edited = c.now();  // one moment for the date and the time
    v.insert(v.end(), {{sl_th::th_tcode, Value(code)},
                       {sl_th::th_type, Value(Decimal(h.type))},
                       {sl_th::th_acode, Value(acode)},
                       {sl_th::th_hist, Value(h.hist)},
                       {sl_th::th_ref, Value(number_box)},
                       {sl_th::th_curr, Value(w.curr)},
                       {sl_th::th_eddate, Value(edited.date())},
                       {sl_th::th_edtime, Value(time5(edited))},
                       {sl_th::th_edwho, Value(c.user)},
                       {sl_th::th_source, Value(Decimal(w.th_source))},
                       {sl_th::th_log, Value(h.log)}});
    th.replace(v);
    k.state = std::string(doc_state::new_document);
    return h;
}

// A new document saved without posting: a saved (or recurring) header made below.
HeaderStart start_new_save(const Document& w, const KindRow& row, const std::string& code, const std::string& acode) {
    HeaderStart h;
    h.type = row.save_type;
    h.hist = w.tran_type == doc_kind::recurring ? std::string(status::recurring) : std::string(status::saved);
    h.start = {{sl_th::th_tcode, Value(code)},
               {sl_th::th_type, Value(Decimal(h.type))},
               {sl_th::th_hist, Value(h.hist)},
               {sl_th::th_acode, Value(acode)},
               {sl_th::th_curr, Value(w.curr)},
               {sl_th::th_source, Value(Decimal(w.th_source))}};
    return h;
}

// A saved document's header, found; its tax rows and lines are written again.
HeaderStart find_saved(SaveTables& t, const std::string& code) {
    HeaderStart h;
    db::Cursor& th = t.th;
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(code)) throw Refused("Transaction S" + text::trim(code) + " could not be found?");
    h.header = th.recno();
    h.type = static_cast<int>(th.integer(sl_th::th_type));
    return h;
}
void drop_saved_rows(SaveTables& t, const std::string& code) {
    remove_rows(t.tx, sl_tx::by_transaction, code);
    remove_rows(t.td, sl_td::by_line, code);
}

// A saved document saved again.
HeaderStart resave_saved(SaveTables& t, const Document& w, const std::string& code, const std::string& acode) {
    HeaderStart h = find_saved(t, code);
    h.hist = t.th.trimmed(sl_th::th_hist);
    if (counter_sale(w)) h.type = counter_type(w);
    t.th.replace({{sl_th::th_type, Value(Decimal(h.type))}, {sl_th::th_acode, Value(acode)}, {sl_th::th_curr, Value(w.curr)}});
    drop_saved_rows(t, code);
    return h;
}

// A document posted: its reference numbered (the one typed, else the kind's counter),
// its header made below when new, else the saved one posted.
HeaderStart number_posted(const Book& c, SaveTables& t, const Document& w, const KindRow& row, const SaveCase& k,
                          const std::string& code, const std::string& acode, const std::string& number_box) {
    const std::string ref = nominal::document_reference(c, number_box, row.counter);
    const Value shown_ref(row.counter && number_box.empty() ? text::pad_left(ref, 8) : ref);
    if (k.state == doc_state::new_document) {
        HeaderStart h;
        h.type = counter_sale(w) ? counter_type(w) : row.post_type;
        h.hist = row.post_hist;
        h.start = {{sl_th::th_tcode, Value(code)},
                   {sl_th::th_type, Value(Decimal(h.type))},
                   {sl_th::th_hist, Value(h.hist)},
                   {sl_th::th_acode, Value(acode)},
                   {sl_th::th_ref, shown_ref},
                   {sl_th::th_curr, Value(w.curr)},
                   {sl_th::th_xref, Value(w.old_tcode)},
                   {sl_th::th_source, Value(Decimal(w.th_source))}};
        return h;
    }
    HeaderStart h = find_saved(t, code);
    h.hist = row.post_hist;
    if (counter_sale(w)) h.type = counter_type(w);
    t.th.replace({{sl_th::th_ref, shown_ref},
                  {sl_th::th_type, Value(Decimal(h.type))},
                  {sl_th::th_hist, Value(h.hist)},
                  {sl_th::th_acode, Value(acode)},
                  {sl_th::th_curr, Value(w.curr)}});
    drop_saved_rows(t, code);
    return h;
}

// The document's tax and cost totals: the tax of each level (in the document's currency
// and in base), the codes with goods or tax of any level, which get a tax row (found as
// the levels are added up: most of the 100 codes are unused), the cost of its cost lines.
struct DocFigures {
    std::array<Decimal, 4> ctax{}, btax{};
    std::vector<int> taxed;
    Decimal cost, base_tax, rate;
};
DocFigures document_figures(Document& w) {
    DocFigures f;
    for (size_t code_no = 0; code_no < w.tax_anal.size(); ++code_no) {
        const TaxAnalysisRow& a = w.tax_anal[code_no];
        bool any = !a.cgoods.is_zero();
        for (int k = 0; k < 4; ++k) {
            if (!a.ctax[k].is_zero()) f.ctax[k] = r2(f.ctax[k] + a.ctax[k]), any = true;
            if (!a.tax[k].is_zero()) f.btax[k] = r2(f.btax[k] + a.tax[k]);
        }
        if (any && code_no < static_cast<size_t>(tax_code_rows)) f.taxed.push_back(static_cast<int>(code_no));
    }
    for (int i = 0; i < w.costs_top && i < cost_count; ++i) {
        const Decimal& v = w.costs_array[static_cast<size_t>(i)].value;
        if (v.abs() < Decimal(999999999999LL)) f.cost = r2(f.cost + v);
    }
    w.cost = f.cost;
    f.base_tax = r2(f.btax[0] + f.btax[1] + f.btax[2] + f.btax[3]);
    f.rate = w.exchange_rate;
    return f;
}

// The header stands where it was made or found (the writes between go to other tables);
// read again only when the cursor has moved.
void on_header(db::Cursor& th, int64_t header) {
    if (th.recno() != header) th.go(header);
}

// A template posted keeps the schedule the form holds (edited or not), moved on by this
// invoice, and its next due date from it. Written before the new header, which is then
// the last record written in sl_th and stays current.
void move_template_on(db::Cursor& th, const Document& w) {
    db::Cursor::Narrow count_only(th, {sl_th::th_npost});
    th.set_order(sl_th::by_code);
    if (th.seek_exact(w.old_tcode)) {
        Schedule next = schedule_of(w);
        next.last = w.tdate;
        next.made = static_cast<int>(th.integer(sl_th::th_npost)) + 1;
        th.replace({{sl_th::th_lsdate, Value(w.tdate)},
                    {sl_th::th_npost, Value(Decimal(next.made))},
                    {sl_th::th_period, Value(Decimal(w.th_period))},
                    {sl_th::th_every, Value(Decimal(w.th_every))},
                    {sl_th::th_stdate, Value(w.th_stdate)},
                    {sl_th::th_endate, Value(w.th_endate)},
                    {sl_th::th_tpost, Value(Decimal(w.th_tpost))},
                    {sl_th::th_tdate, Value(next_date(next))}});
    }
}

// A header made now is stamped and logged once; a saved document saved again or posted
// keeps the stamps and the line of its first save (an edit's log was written above).
void header_log(const Book& c, db::Cursor& th, const SaveInput& in, bool edit, bool made_now, HeaderStart& h) {
    if (made_now) {
        h.log = frame::add_log(c, std::string(), "Created for account " + text::trim(in.account_box));
    } else {
        on_header(th, h.header);
        if (!edit) h.log = th.text(sl_th::th_log);
    }
}

// The header's fields the save writes, but for its totals: dates, description, figures
// of tax and discount, the schedule, the log; the stamps of a header made now; the
// changeable details of one not edited; the images.
std::vector<db::Assignment> header_fields(const Book& c, const Document& w, const DocumentSettings& s,
                                          const SaveInput& in, const DocFigures& f, const std::string& log,
                                          bool made_now, bool edit) {
    const frame::CompanyContext& co = c.company();
    std::vector<db::Assignment> v = {
        {sl_th::th_altaddr, Value(w.th_altaddr)},
        {sl_th::th_tdate, Value(w.tdate)},
        {sl_th::th_ddate, Value(w.ddate)},
        {sl_th::th_desc, Value(get_description(c, w, s, in))},
        {sl_th::th_po_ref, Value(w.po_ref)},
        {sl_th::th_cvalue, Value(r2(w.value + w.tax))},
        {sl_th::th_cdisc, Value(r2(w.disc_amount))},
        {sl_th::th_cdisclt, Value(r2(w.cdisclt))},
        {sl_th::th_adisclt, Value(r2(w.adisclt))},
        {sl_th::th_ctax1, Value(f.ctax[0])},
        {sl_th::th_ctax2, Value(f.ctax[1])},
        {sl_th::th_ctax3, Value(f.ctax[2])},
        {sl_th::th_ctax4, Value(f.ctax[3])},
        {sl_th::th_ctax, Value(r2(w.tax))},
        {sl_th::th_adisc, Value(Decimal::divide(w.disc_amount, f.rate, 2))},
        {sl_th::th_tax1, Value(f.btax[0])},
        {sl_th::th_tax2, Value(f.btax[1])},
        {sl_th::th_tax3, Value(f.btax[2])},
        {sl_th::th_tax4, Value(f.btax[3])},
        {sl_th::th_tax, Value(f.base_tax)},
        {sl_th::th_tedit, Value(w.tax_edited ? "Y" : "N")},
        {sl_th::th_ukrvta, Value(r2(w.uk_rev_charge))},
        {sl_th::th_cost, Value(f.cost)},
        {sl_th::th_weight, Value(w.weight)},
        {sl_th::th_cisded, Value(r2(w.cis_deduction))},
        {sl_th::th_disc, Value(w.disc_rate)},
        {sl_th::th_pdate, Value(w.pdate)},
        {sl_th::th_edate, Value(w.edate)},
        {sl_th::th_eper, Value(w.eper)},
        {sl_th::th_eval, Value(r2(w.eval))},
        {sl_th::th_dept, Value(w.dept)},
        {sl_th::th_srep, Value(w.srep_id)},
        {sl_th::th_curr, Value(w.curr)},
        {sl_th::th_period, Value(Decimal(w.th_period))},
        {sl_th::th_every, Value(Decimal(w.th_every))},
        {sl_th::th_stdate, Value(w.th_stdate)},
        {sl_th::th_endate, Value(w.th_endate)},
        {sl_th::th_lsdate, Value(w.th_lsdate)},
        {sl_th::th_tpost, Value(Decimal(w.th_tpost))},
        {sl_th::th_npost, Value(Decimal(w.th_npost))},
        {sl_th::th_log, Value(log)},
    };
    if (!w.cis_deduction.is_zero()) v.emplace_back(sl_th::th_cisrte, Value(co.app_cis));
    if (made_now) {
        const DateTime created = c.now();  // one moment for the date and the time
        v.insert(v.end(), {{sl_th::th_cdate, Value(created.date())},
                           {sl_th::th_ctime, Value(time5(created))},
                           {sl_th::th_cwho, Value(c.user)},
                           {sl_th::th_dispute, Value("N")}});
    }
    if (!edit) {
        v.insert(v.end(), {{sl_th::th_dcode, Value(selected_address(w))},
                           {sl_th::th_notes, Value(w.notes)},
                           {sl_th::th_extra, Value(w.extra)},
                           {sl_th::th_comm, Value(r2(w.comm))},
                           {sl_th::th_commedt, Value(Decimal(w.commedt ? 1 : 0))}});
    }
    image_fields(w, v);
    return v;
}

// Value, outstanding and solvent (of lines 1 to the highest in use); the order link.
std::vector<db::Assignment> header_totals(const Document& w, const SaveInput& in, const DocFigures& f) {
    Decimal lines_value, solvent;
    for (int n = 1; n <= w.invoice_top; ++n) {
        const DocLine& l = w.line(n);
        lines_value = r2(lines_value + Decimal::divide(l.amount, f.rate, 2));
        solvent = r2(solvent + l.solvent * l.qty);
    }
    // A counter sale's total is its own totals' (worked out per tax code), as the window showed it.
    const Decimal value = counter_sale(w) ? r2(w.value + w.tax)
                                          : r2(r2(lines_value - Decimal::divide(w.disc_amount, f.rate, 2)) + f.base_tax);
    const Decimal ostdg = in.customer->status == customer_status::internal ? Decimal(0)
                                                                           : r2(value - r2(w.cis_deduction));
    const bool order_kind = w.tran_type == doc_kind::invoice || w.tran_type == doc_kind::debit_note ||
                            w.tran_type == doc_kind::credit_note || w.tran_type == doc_kind::proforma;
    std::vector<db::Assignment> totals = {{sl_th::th_value, Value(value)},
                                          {sl_th::th_ostdg, Value(ostdg)},
                                          {sl_th::th_solvent, Value(solvent)}};
    if (order_kind) totals.emplace_back(sl_th::th_ocode, Value(blank(w.ocode) ? std::string() : text::pad_left(text::trim(w.ocode), 8)));
    return totals;
}

// A header made now is written whole, with its totals; one found takes the fields now
// and its totals once its lines are written.
void write_header(db::Cursor& th, detail::FieldNumbers& numbers, HeaderStart& h, std::vector<db::Assignment> v,
                  const std::vector<db::Assignment>& totals, bool made_now) {
    if (made_now) {
        h.start.insert(h.start.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
        h.start.insert(h.start.end(), totals.begin(), totals.end());
        th.append_row(detail::record_of(th, numbers, h.start));
        h.header = th.recno();
    } else {
        th.replace(v);
    }
}

// Tax rows: one per code with tax of any level or goods.
void write_tax_rows(const Book& c, db::Cursor& tx, detail::FieldNumbers& numbers, const Document& w,
                    const std::string& code, const std::vector<int>& taxed, DocumentRows& rows) {
    const auto& rates = c.company().app_tax_tables.app_tax_rate;
    for (const int k : taxed) {
        const TaxAnalysisRow& a = w.tax_anal[static_cast<size_t>(k)];
        const auto& r = rates[static_cast<size_t>(k)];
        tx.append_row(detail::record_of(
            tx, numbers, nominal::tax_row_fields(r, code, w.tdate, k, r.desc, {a.goods, a.cgoods, a.tax, a.ctax})));
        rows.taxes.push_back(TaxRow::read(tx));
    }
}

// Lines 1 to the highest in use; blank lines between are kept.
void write_lines(db::Cursor& td, PreparedLines& p, const std::string& code, int top, DocumentRows& rows) {
    const auto line_code = static_cast<size_t>(p.code_field);
    for (int n = 1; n <= top; ++n) {
        std::vector<Value>& record = p.records[static_cast<size_t>(n - 1)];
        record[line_code] = td.coerce(td.def().fields[line_code], Value(code));
        td.append_row(std::move(record));
        rows.lines.push_back(LineRow::read(td));
    }
}

// Saved lines: the customer's remembered lines, by description (the header current).
void remember_saved_lines(db::Cursor& th, db::Cursor& sd, const Document& w, const std::string& code,
                          const std::string& acode, const Decimal& rate) {
    const int type = static_cast<int>(th.integer(sl_th::th_type));
    const std::string hist = th.trimmed(sl_th::th_hist);
    if (type == kind::invoice || hist == status::proforma || hist == status::estimate) {
        const int sd_type = type == kind::invoice ? 1 : hist == status::proforma ? 2 : 3;
        sd.set_order(sl_sd::by_account_desc);
        const int desc_width = sd.def().field(sl_sd::sd_desc).width;
        for (int n = 1; n <= w.invoice_top; ++n) {
            const DocLine& l = w.line(n);
            if (l.qty <= Decimal(0)) continue;
            const std::string desc = text::pad_right(text::left(l.desc, static_cast<size_t>(desc_width)),
                                                     static_cast<size_t>(desc_width));
            std::vector<db::Assignment> fields = {{sl_sd::sd_tcode, Value(code)},
                        {sl_sd::sd_tdate, Value(w.tdate)},
                        {sl_sd::sd_type, Value(Decimal(sd_type))},
                        {sl_sd::sd_qty, Value(l.qty)},
                        {sl_sd::sd_sanal, Value(l.sanal)},
                        {sl_sd::sd_retail, Value(l.retail)},
                        {sl_sd::sd_per, Value(l.per)},
                        {sl_sd::sd_taxcode, Value(Decimal::val(l.taxcode))},
                        {sl_sd::sd_ceach, Value(l.each)},
                        {sl_sd::sd_cvalue, Value(l.amount)},
                        {sl_sd::sd_each, Value(Decimal::divide(l.each, rate, 2))},
                        {sl_sd::sd_value, Value(Decimal::divide(l.amount, rate, 2))},
                        {sl_sd::sd_scode, Value(l.scode)},
                        {sl_sd::sd_curr, Value(w.curr)},
                        {sl_sd::sd_weight, Value(l.weight)},
                        {sl_sd::sd_unit, Value(l.unit)},
                        {sl_sd::sd_solvent, Value(l.solvent)}};
            // The remembered line is found by its key alone and written in place.
            int64_t remembered = 0;
            {
                db::Cursor::Narrow keys_only(sd, {});
                if (sd.seek_exact(acode + desc)) remembered = sd.recno();
            }
            if (remembered) {
                sd.replace_at(remembered, fields);
            } else {
                fields.emplace_back(sl_sd::sd_acode, Value(acode));
                fields.emplace_back(sl_sd::sd_desc, Value(desc));
                sd.append(fields);
            }
        }
    }
}

// An invoice or credit note posted against an order adds its lines' quantities to the
// order lines they name (an edit's old ones were taken off by the deletion).
void add_invoiced_to_order(const Book& c, const Document& w, bool posting) {
    if (posting && !blank(w.ocode) && (w.tran_type == doc_kind::invoice || w.tran_type == doc_kind::credit_note)) {
        std::vector<detail::OrderLineQty> lines;
        for (int n = 1; n <= w.invoice_top; ++n)
            if (!blank(w.line(n).so_line)) lines.push_back({w.line(n).so_line, w.line(n).qty});
        detail::move_order_lines_invoiced(c, w.ocode, lines, 1);
    }
}

// The posting of the document as written, from what was written (the tables in the
// orders the posting steps read them by), in the save's transaction.
void post_saved_document(const Book& c, SaveTables& t, Document& w, const DocumentSettings& s, const SaveInput& in,
                         const SaveCase& k, int64_t header, DocumentRows& rows, Saved& out) {
    db::Cursor& th = t.th;
    if (k.recurring_post) {  // the template's record was moved on above
        w.th_lsdate = w.tdate;
        w.th_npost += 1;
    }
    on_header(th, header);
    if (th.trimmed(sl_th::th_hist) == status::current && th.number(sl_th::th_ostdg).is_zero())
        th.replace(sl_th::th_hist, Value(std::string(status::history)));
    const std::string kind = k.recurring_post ? std::string(doc_kind::recurring) : w.tran_type;
    rows.header = HeaderRow::read(th);
    th.set_order(sl_th::by_code);
    t.td.set_order(sl_td::by_line);
    t.tx.set_order(sl_tx::by_transaction);
    t.all.open("sl_tc").set_order(sl_tc::by_ident);
    // From here on a refusal anywhere undoes the whole save: the stock, ledger and
    // allocation steps write into the save's transaction itself, not into savepoints of
    // their own that nothing would undo alone.
    th.database().keep_whole();
    auto p = tran_post(c, t.all, kind, k.edit, s.update_sopdel, rows, k.pay, w.old_tcode, in.allocate_to_source);
    if (!p) throw Refused(p.reason());
    out.posted = p->posted;
    out.nl_label = p->nl_label;
    out.allocated = p->allocated;
    out.source_missing = p->source_missing;
}

// The orders the document names take their invoiced totals afresh: an edit's former
// order first when the number changed.
void update_named_orders(const Book& c, const Document& w, bool edit, const std::string& acode) {
    if (w.tran_type == doc_kind::invoice || w.tran_type == doc_kind::credit_note ||
        w.tran_type == doc_kind::debit_note || w.tran_type == doc_kind::proforma) {
        const std::string was = edit ? w.stored.ocode : std::string();
        if (!blank(was) && (text::trim(was) != text::trim(w.ocode) || w.stored.acode != acode))
            update_sales_order(c, was, w.stored.acode);
        if (!blank(w.ocode)) update_sales_order(c, w.ocode, acode);
    }
}

// What the caller is told of the header as stored (the header current).
void read_stored(const db::Cursor& th, Saved& out) {
    out.ref = th.trimmed(sl_th::th_ref);
    out.hist = th.trimmed(sl_th::th_hist);
    out.type = static_cast<int>(th.integer(sl_th::th_type));
}

}  // namespace

frame::Result<Saved> tran_save(const Book& c, Document& d, const DocumentSettings& s, std::string_view action,
                               std::string_view cpay, const SaveInput& in) {
    using R = frame::Result<Saved>;
    // The reads before the record locks, those between them and the transaction, and the
    // tables put back after it share a read transaction each (the locks and the save's
    // transaction end them).
    db::SharedRead reads(c.data.database_of("sl_th"));
    if (auto failed = save_check(c, d, in, action)) return R::refused(failed->text);
    if (const auto refused = typed_header_refusal(d)) return R::refused(*refused);
    const KindRow* row = counter_kind_row(d, in);
    if (!row) return R::refused("A document of this kind can not be saved.");

    WorkingCopy working(d);
    Document& w = working.w;
    SaveCase k;
    k.act = std::string(action);
    k.pay = cpay.empty() ? std::string("Y") : std::string(cpay);
    k.edit = w.tran_edit;
    k.old_code = tcode_key(in.shown_tcode);
    if (k.edit && blank(in.shown_tcode)) return R::refused("The document being edited is not known.");
    take_defaults(c, s, in, working);

    frame::Borrowed tables(c);
    SaveTables t = open_tables(tables);
    db::Cursor& th = t.th;
    const std::string acode = in.customer->acode;
    if (!which_case(w, k)) return R::refused("This document can not be saved.");

    // ---- Record locks, before the transaction opens.
    SaveLocks locks(c);
    LockedRecords locked;
    if (auto why = lock_what_the_save_waits_for(c, t, w, k, acode, locks, locked)) return R::refused(*why);
    detail::SaveFieldNumbers& numbers = th.database().state<detail::SaveFieldNumbers>();
    PreparedLines lines;
    lines.top = top_line(w);
    if (auto why = prepare_lines(t.td, numbers.line, w, lines)) return R::refused(*why);
    if (const auto misfit = cost_misfit(c, w)) return R::refused(*misfit);

    Saved out;
    try {
        db::Transaction txn(th.database());
        link_sources(c, th, w, k.recurring_post);
        const std::string code = tcode_key(w.tcode);
        const std::string number_box = text::trim(in.number_box);
        if (k.existing) {
            save_stored_details(c, th, w, code);
            txn.commit();
            w.data_changed = w.costs_changed = w.images_changed = false;
            out.tcode = code;
            read_stored(th, out);
            out.help = kind_caption(w.tran_type) + " details saved.";
            working.take();
            return out;
        }
        if (std::optional<std::string> refused = line_refusal(tables, w, lines.top, locked.items)) throw Refused(*refused);
        HeaderStart h = k.edit ? replace_edited_version(c, th, w, k, code, acode, number_box)
                        : !k.posting && k.state == doc_state::new_document ? start_new_save(w, *row, code, acode)
                        : !k.posting ? resave_saved(t, w, code, acode)
                                     : number_posted(c, t, w, *row, k, code, acode, number_box);

        // ---- Writing the document, and the rows the posting takes as written.
        DocumentRows rows;
        // The customer's and the posting year's turnover record, as found and locked above.
        if (!k.edit && locked.customers.size() == 1) rows.customer_rec = locked.customers.front();
        if (!k.edit && locked.years.size() == 1) rows.turnover_rec = locked.years.front();
        rows.items_held = true;  // every item the cost lines and an edit's old movements move
        // A new posting's movements start from the items as read under the locks; an edit's
        // deletion moves them first, so its movements read them again.
        if (!k.edit) rows.held_items = std::move(locked.items);
        const DocFigures f = document_figures(w);
        const bool made_now = !k.edit && k.state == doc_state::new_document;
        if (k.recurring_post) move_template_on(th, w);
        header_log(c, th, in, k.edit, made_now, h);
        std::vector<db::Assignment> v = header_fields(c, w, s, in, f, h.log, made_now, k.edit);
        w.invoice_top = lines.top;
        const std::vector<db::Assignment> totals = header_totals(w, in, f);
        write_header(th, numbers.header, h, std::move(v), totals, made_now);
        write_tax_rows(c, t.tx, numbers.tax, w, code, f.taxed, rows);
        write_lines(t.td, lines, code, w.invoice_top, rows);
        on_header(th, h.header);
        if (!made_now) th.replace(totals);
        remember_saved_lines(th, t.sd, w, code, acode, f.rate);

        // Cost lines (and the sales-order cost lines' invoiced quantities when posting: an
        // edit's old ones were taken off by the deletion).
        on_header(th, h.header);
        rows.costs = cost_save_rows(c, tables, w, k.posting);
        add_invoiced_to_order(c, w, k.posting);

        // ---- Posting.
        if (k.posting) post_saved_document(c, t, w, s, in, k, h.header, rows, out);
        update_named_orders(c, w, k.edit, acode);
        on_header(th, h.header);
        read_stored(th, out);
        txn.commit();
        out.tcode = code;
    } catch (const Refused& r) {
        return R::refused(r.what());
    } catch (const db::DbError& e) {
        if (e.number() != db::err_value_too_wide && e.number() != db::err_record_in_use) throw;
        return R::refused(e.what());
    }

    // The window's document takes the outcome.
    out.help = kind_caption(d.tran_type) + (k.posting ? " details posted." : " details saved.");
    if (!k.posting && k.state == doc_state::new_document) w.tran_status = std::string(doc_state::saved);
    if (k.posting) w.tran_status = std::string(doc_state::existing);
    w.tran_edit = false;
    w.data_changed = false;
    w.tcode = out.tcode;
    working.take();
    return out;
}

}  // namespace acc::sales
