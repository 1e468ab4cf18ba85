// The sales document in memory: what the sales document window (`sl_tran_invoice`)
// holds while a document is open, and the rules that fill it. The window keeps one
// Document; it writes nothing to the sales tables until the document is saved or posted.
//
// - `Document`: the header values, the line array (1,000 lines, 12 shown from the top
//   line `invoice_line`), the cost lines (1,000), the tax analysis and the tax rates in
//   force (row = tax code + 1 in the window's terms; index = tax code here), the
//   customer's delivery addresses, the six print images and the recurring schedule.
// - `clear`, `clear_under_top`: an empty new document; `scroll_invoice`: the top line moved and held in
//   0 to 987; `payment_due`: the due date of a document by the customer's terms.
// - `read_document_settings`: the company settings the window reads once when it opens.
// - `load_document`: the header on which the caller's `sl_th` stands, with its lines,
//   tax rows and cost lines; it takes the header's record lock first (one attempt) and
//   changes nothing when the lock is refused. The lock stays with the caller's `sl_th`
//   until another header is locked or the table closes.
// - `start_document`: the defaults of a new document for a customer and a fresh
//   internal code (company counter 1).
// - `classify_record`, `loaded_actions`, `new_actions`, `settle_buttons`: which kind and
//   state a stored record gives, and what the window offers in each state.
// - `status_check`: what the customer's status asks of the user before a document is
//   raised, copied, converted, edited or deleted.
// - `remove_preview`: the preview header with its lines, cost lines and tax rows, in one
//   transaction.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "access/rights.h"
#include "frame/book.h"
#include "frame/procs/employees.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;
using frame::Result;

inline constexpr int line_count = 1000;    // lines of the line array; the last is the spill line
inline constexpr int grid_rows = 12;       // lines shown at once
inline constexpr int last_top_line = 987;  // highest top line: the grid reaches line 999
inline constexpr int cost_count = 1000;
inline constexpr int tax_code_rows = 100;  // tax codes 0 to 99
inline constexpr int image_slots = 6;
inline constexpr const char* unsaved_code = "99999999";

// Document kinds (`tran_type`) and states (`tran_status`) as the window keeps them.
namespace doc_kind {
inline constexpr std::string_view invoice = "I", credit_note = "C", debit_note = "D", proforma = "P",
                                  advice_note = "A", estimate = "E", recurring = "R", unknown = "U";
}  // namespace doc_kind
namespace doc_state {
inline constexpr std::string_view new_document = "N", saved = "S", existing = "E", preview = "P", deleted = "D",
                                  unknown = "U";
}  // namespace doc_state

// The kind caption above the document number ("INVOICE" ...; "UNKNOWN?" for any other).
std::string kind_caption(std::string_view kind);
// The kind of a new-document mode ("NI" -> "I" ...); empty for any other mode.
std::string kind_of_mode(std::string_view mode);

// One line of the line array; the comments give the column of the line array.
struct DocLine {
    Decimal qty;                                // 1
    std::string desc = std::string(65, ' ');    // 2: stock code (20) + description on a stock line
    std::string sanal = std::string(8, ' ');    // 3
    std::string taxcode = std::string(2, ' ');  // 4
    Decimal each;                               // 5: price each for `per`
    Decimal amount;                             // 6
    std::string nominal = std::string(8, ' ');  // 7: sales account of the analysis code
    int ident = 0;                              // 8: its cost line's identifier; 0 none
    std::string scode = std::string(8, ' ');    // 9: internal stock code
    Decimal retail;                             // 10: base currency
    Decimal per = Decimal(1);                   // 11
    Decimal available;                          // 12: quantity available to the line
    Decimal weight;                             // 13
    std::string controlled = " ";               // 14: "Y"/"N"
    std::string cis = " ";                      // 15: "Y"/"N" labour
    Decimal uoi = Decimal(1);                   // 16: unit of issue
    std::string unit = std::string(8, ' ');     // 17
    Decimal solvent;                            // 18
    Decimal comm;                               // 19
    int ctype = 0;                              // 20
    std::string cncode = std::string(10, ' ');  // 21
    Decimal tax_free_each;                      // 22: price each made tax-exclusive by the price options
    Decimal qty_loaded;                         // 23
    std::string mref = std::string(8, ' ');     // 24
    int line_status = 0;                        // 25: 1 = copied line
    std::string bins;                           // 26
    std::string so_line;                        // 27

    bool operator==(const DocLine&) const = default;
};

// The line array (line_count lines) and the highest line that may differ from an empty
// one: every line handed out for change (by index, or all of them through a changing
// iterator) raises it, and `reset` empties the lines up to it and lowers it to 0. Lines
// above `bound()` are empty lines, so a search for the last line in use starts there.
class LineArray {
public:
    using iterator = std::vector<DocLine>::iterator;
    using const_iterator = std::vector<DocLine>::const_iterator;

    LineArray() : lines_(line_count) {}
    LineArray(const LineArray&) = default;
    LineArray& operator=(const LineArray&) = default;
    LineArray(LineArray&& o) noexcept : lines_(std::move(o.lines_)), bound_(o.bound_) { o.bound_ = 0; }
    LineArray& operator=(LineArray&& o) noexcept {
        lines_ = std::move(o.lines_);
        bound_ = o.bound_;
        o.bound_ = 0;
        return *this;
    }

    size_t size() const { return lines_.size(); }
    const DocLine& operator[](size_t i) const { return lines_[i]; }
    DocLine& operator[](size_t i) {
        raise(i + 1);
        return lines_[i];
    }
    const DocLine& at(size_t i) const { return lines_.at(i); }
    DocLine& at(size_t i) {
        DocLine& l = lines_.at(i);
        raise(i + 1);
        return l;
    }
    const_iterator begin() const { return lines_.begin(); }
    const_iterator end() const { return lines_.end(); }
    const_iterator cbegin() const { return lines_.cbegin(); }
    const_iterator cend() const { return lines_.cend(); }
    // Any line may be changed through these.
    iterator begin() {
        bound_ = lines_.size();
        return lines_.begin();
    }
    iterator end() {
        bound_ = lines_.size();
        return lines_.end();
    }

    // An empty line put in at `pos`: the lines from there move one on.
    iterator insert(const_iterator pos, DocLine l) {
        const size_t i = static_cast<size_t>(pos - lines_.cbegin());
        bound_ = std::min(lines_.size() + 1, std::max(bound_ + 1, i + 1));
        return lines_.insert(pos, std::move(l));
    }
    // The line at `pos` taken out: the lines after it move one back.
    iterator erase(const_iterator pos) { return lines_.erase(pos); }
    void emplace_back() { lines_.emplace_back(); }
    void pop_back() {
        lines_.pop_back();
        bound_ = std::min(bound_, lines_.size());
    }

    // No line after this one (1-based) differs from an empty line.
    int bound() const { return static_cast<int>(bound_); }
    // Every line empty again.
    void reset() {
        std::fill(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(std::min(bound_, lines_.size())),
                  DocLine{});
        lines_.resize(line_count);
        bound_ = 0;
    }

    bool operator==(const LineArray& o) const { return lines_ == o.lines_; }

private:
    void raise(size_t n) {
        if (n > bound_) bound_ = n;
    }
    std::vector<DocLine> lines_;
    size_t bound_ = 0;
};

// One row of the cost-line array (columns 1 to 19).
struct CostLine {
    Decimal qty{};            // 1
    std::string desc{};       // 2
    std::string supp{};       // 3: supplier's internal code
    Decimal each{};           // 4
    Decimal value{};          // 5
    Decimal per = Decimal(1); // 6
    std::string panal{};      // 7
    std::string po_ref{};     // 8
    int ident = 0;            // 9
    std::string scode{};      // 10
    Decimal qty_stored{};     // 11
    Decimal value_stored{};   // 12
    std::string mref{};       // 13
    std::string changed{};    // 14
    std::string sanal{};      // 15
    std::string so_line{};    // 16
    std::string sku{};        // 17
    Decimal each_stored{};    // 18
    std::string cmeth{};      // 19
};

// Tax of one tax code: per level in document and base currency, and the goods.
struct TaxAnalysisRow {
    std::array<Decimal, 4> ctax{};  // columns 1-4
    Decimal cgoods;                 // 5
    std::array<Decimal, 4> tax{}; // 6-9
    Decimal goods;                  // 10
};
// A tax code's rates, accounts and description in force for the document.
struct TaxRateRow {
    std::array<Decimal, 4> rate{};     // 1-4
    std::array<std::string, 4> ncode{};  // 5-8
    Decimal reverse;                     // 9: the company table's
    std::string desc;                    // 10
    std::string notes;                   // 11: the company table's
};

// The fields of the stored header the window shows beside the document (captions,
// links, stamps) and that the record set and the actions depend on.
struct StoredHeader {
    std::string hist, ref, nlpost, acode, xref, ecode, ocode, taxrep_text;
    int type = 0;
    Date tdate, pdate, ddate, edate, taxrep, idate, cdate, eddate, dldate;
    std::string desc, po_ref, dept, srep, curr, notes, extra, dcode, dispute, discode, tedit;
    std::string log;  // the event memo
    std::string ctime, cwho, edtime, edwho, dlwho;
    Decimal eper, comm, ostdg, th_cost, cvalue, ctax, base_value;
    bool commedt = false;
};

// The company settings the window reads once when it opens (one snapshot).
struct DocumentSettings {
    std::string quantity_mask, price_mask;  // slots 21, 22: trimmed; empty keeps the window's own
    int each_dec_places = 4;                // from the price mask
    bool wide_form = false;                 // slot 23
    int payment_type = 1;                   // slot 24 num
    bool quit_after_post = false;           // 26
    bool check_for_duplicates = false;      // 28
    bool allow_zero = false;                // 29 str
    int setfocus_action = 0;                // 29 num
    bool allow_edit_inv = false, allow_edit_pro = false, allow_edit_adv = false, allow_edit_est = false;  // 30
    bool use_todays_date = true;            // 36: anything but "N"
    bool allow_edit_cost = false;           // 37
    bool warn_below_cost = false;           // 38
    bool allow_back_date = false;           // 39 str
    int account_concerned = 1;              // 39 num
    int account_stopped = 1;                // 40 num
    int no_desc_action = 0;                 // 41 num
    int desc_field_assist = 1;              // 50 num
    std::string weight_measure;             // 152 str, trimmed
    int no_stock = 1;                       // 168 num; 1 for proformas, estimates, templates
    bool update_sopdel = false;             // 373 mem: first character "2"
    bool warn_zero_cost = false;            // 451
    bool warn_cost_method = false;          // 452
    int esd_calc = 1;                       // 457 num
    std::string default_department;         // 5 str, first 8 characters
};
DocumentSettings read_document_settings(const Book& c);

struct Document {
    // Identity and control.
    std::string tran_type, tran_status;
    bool tran_edit = false;
    std::string tcode = unsaved_code;
    std::string old_tcode;
    // An estimate this document was made from: its `th_xref` takes the new code when the
    // document is first saved or posted (in the save's transaction); empty otherwise.
    std::string xref_source;
    int th_source = 1;
    bool allow_post = true;
    std::string po_required = "N";
    std::string th_altaddr;
    // Amounts and totals.
    Decimal value, tax, eval, exchange_rate = Decimal(1), disc_rate, disc_amount, cdisclt, adisclt, cis_deduction,
        uk_rev_charge, cost, weight;
    std::string weight_measure;
    bool tax_edited = false;
    int each_dec_places = 4;
    // The lines (index 0 is line 1).
    LineArray invoice;
    int invoice_line = 0, invoice_top = 0, ident = 1;
    std::vector<CostLine> costs_array = std::vector<CostLine>(cost_count);
    int costs_top = 0;
    std::vector<std::string> data_array = std::vector<std::string>(cost_count);
    bool new_cost = false;
    std::vector<TaxAnalysisRow> tax_anal = std::vector<TaxAnalysisRow>(tax_code_rows);
    std::vector<TaxRateRow> tax_rate = std::vector<TaxRateRow>(tax_code_rows);
    // The customer's delivery addresses: texts and codes (8 blanks = the customer's own).
    std::vector<std::string> del_addr, del_code;
    int del_selected = 0;  // 1-based; 0 none
    // Print images.
    std::array<std::string, image_slots> image_file{}, image_text{};
    // A slot showing the copy of a dropped file in the temporary folder, not stored yet,
    // and the file the slot showed before that drop (empty: none), which a failed store
    // of the copy gives back (sl_doc_images.h).
    std::array<bool, image_slots> image_temp{};
    std::array<std::string, image_slots> image_prior{};
    int images_qty = 0;
    // Recurring schedule.
    int th_period = 2, th_every = 1;
    Date th_stdate, th_endate, th_lsdate;
    int th_tpost = 0, th_npost = 0;
    // Change flags.
    bool data_changed = false, costs_changed = false, images_changed = false;
    // The stored header of a loaded document (empty for a new one).
    StoredHeader stored;
    // The header fields the details page shows (loaded, or a new document's defaults).
    Date tdate, ddate, pdate, edate;
    std::string desc, ocode, po_ref, dept, srep, srep_id, curr, notes, extra, ref;
    Decimal eper, comm;
    bool commedt = false;

    DocLine& line(int n) { return invoice.at(static_cast<size_t>(n - 1)); }
    const DocLine& line(int n) const { return invoice.at(static_cast<size_t>(n - 1)); }
    // The line a grid row (1 to 12) shows.
    int line_of_row(int row) const { return invoice_line + row; }
    bool is_new() const { return tran_status == doc_state::new_document; }
};

// An empty new document: every line, cost row and tax cell reset, totals 0, code
// "99999999", state "N", the schedule starting on the working date. The discount rate,
// the exchange rate and the weight unit stay as they are.
void clear(Document& d, Date app_date);
// The same for a document whose cost rows past its top are blank, as the steps on the
// cost rows leave them (a row is written only at or under the top, and a step that lowers
// the top blanks the rows it leaves): only the rows under the top are looked at. `clear`
// looks at all 1,000, wherever a row was written.
void clear_under_top(Document& d, Date app_date);

// Moves the top line by n (negative: towards line 1), held in 0 to 987; returns the
// lines it moved.
int scroll_invoice(Document& d, int n);

// The payment due date of a document dated `date` for terms type `termst` and number
// `terms`: 1 the same day, 2 plus the days, 3 the month's last day plus the days, 4 the
// last day of the month `terms` months later; any other type the same day.
Date payment_due(Date date, int termst, int terms);

// ---- Stored records: kind, state, captions and record set.

struct RecordClass {
    std::string tran_type;    // empty: unchanged (a saved record of an unlisted type)
    std::string tran_status;  // "E" "S" "P" "D" "U"
    std::string caption;      // after the ledger name: "  -  Invoice"
    std::string kind_caption; // "INVOICE"
    std::optional<std::string> help;  // none: the help line is left as it is
    // The record set Next and Prev move in: same customer, a status in `set_hist` and,
    // when `set_type` is not 0, that type; empty `set_hist`: unchanged.
    std::vector<std::string> set_hist;
    int set_type = 0;
};
RecordClass classify_record(std::string_view hist, int type);

// The name of a sales transaction kind ("Invoice", "Credit Note" ...); "Unknown?" outside 1 to 14.
std::string sales_kind_name(int type);

// The customer a document is raised for, as the document rules read it.
struct DocumentCustomer {
    std::string acode, accno, name;
    int status = 1;
    int termst = 1, terms = 0;
    std::string curr, dept, srep, po_req;
    Decimal discp, eper;
    int edays = 0;
};
// The customer of an internal code; none when it is not on file.
std::optional<DocumentCustomer> read_customer(const Book& c, std::string_view acode);
// The customer of a visible code (trimmed, upper case, whole); none when none has it.
std::optional<DocumentCustomer> find_customer_by_number(const Book& c, std::string_view accno);

// What loading reports beside the document: messages the window shows (an analysis code
// no longer on file) and the employee reference of the sales representative.
struct LoadNote {
    std::string text, title;
    frame::Tone tone = frame::Tone::stop;
};
struct LoadReport {
    std::vector<LoadNote> notes;
    RecordClass record;
};

// Loads the header on which the caller's `sl_th` (in the book's data session) stands into
// `d`, after taking its record lock in one attempt. Refused ("Transaction record in use
// by another user or form.") with `d` unchanged when another session holds the record.
// The document's tax rates start from the company's table and take the stored ones.
Result<LoadReport> load_document(const Book& c, Document& d, const DocumentSettings& s);

// The employee reference of an employee id; empty for an empty or unknown id.
using frame::get_em_ref;

// Starts a new document of `d.tran_type` for the customer (none: no customer chosen yet):
// clears it, fills the defaults of the customer and the settings (tax date, department,
// representative, currency, discount, dates and early settlement by kind) and takes a
// fresh internal code from counter 1. Writes nothing but the counter.
void start_document(const Book& c, Document& d, const DocumentSettings& s, const DocumentCustomer* customer,
                    Date app_date);

// A fresh internal transaction code from company counter 1 (a new document, an edit).
std::string new_transaction_code(const Book& c);

// The delivery addresses of a customer: its own address first (code 8 blanks), then up
// to 999 of its delivery addresses in name order; the selected entry is the last one
// marked default, else 1.
void load_delivery_addresses(const Book& c, Document& d, const DocumentCustomer& customer);

// ---- What the window offers.

struct DocumentActions {
    bool new_doc = false, edit = false, del = false, prev_next = false, cancel = false, ok = false, find = false;
    bool copy = false, convert = false, save = false, print = false, print_post = false, delivery = false,
         payment = false;
    bool images = false, docs = false, tax_date_picker = false, sort = false, discount = false,
         details_pickers = false, commission_calc = false, commission_history = false, new_delivery = false,
         event_log = false, dispute = false, tax_returns = false, new_cost = false, costs_list = true;
    bool print_output = false, print_post_output = false, delivery_output = false;
    // Hidden on a recurring template.
    bool copy_hidden = false, convert_hidden = false, save_hidden = false, delivery_hidden = false;
    std::string convert_tip, copy_tip;
    // Inputs: every input editable (else every input read-only), with the exceptions.
    bool inputs_open = false;
    bool notes_editable = false;       // notes, extra description (and, posted, address list, commission)
    bool address_editable = false;
    bool dates_locked = false;         // credit and debit notes: payment due, order reference, e/s inputs
    std::optional<std::string> help;   // help line to show
    std::string number_text;           // the document number box ("PREVIEW" for a preview)
    std::string caption_suffix;        // deleted documents
};

// What a loaded document offers (the state table of loading), by its stored header, the
// user's rights (the book's), the settings and whether its tax date lies in an open period.
DocumentActions loaded_actions(const Book& c, const Document& d, const DocumentSettings& s,
                               bool open_period);
// What a new document offers before the form check.
DocumentActions new_actions(const Document& d);

// The form check: OK, Save, Print, Print & Post, Delivery and Payment by the mandatory
// colours of the details fields, the document's value, its kind and its state.
void settle_buttons(DocumentActions& a, const Document& d, const DocumentSettings& s, bool details_marked,
                    bool tax_date_ok);

// ---- The customer status check.

enum class StatusAction { none, warn, password, refuse, confirm_archived };
struct StatusCheck {
    StatusAction action = StatusAction::none;
    std::string text;   // the message (warning, refusal, password prompt or question)
    std::string title;
};
// What the customer's status asks: concerned (2) and stopped (3) by their settings (1
// nothing, 2 warn, 3 supervisor password, 4 refuse; a supervisor only sees the warning),
// archived (4) a question. `action_text` ends the refusal.
StatusCheck status_check(int ac_status, const DocumentSettings& s, bool supervisor, std::string_view action_text);

// ---- Closing.

// Deletes the preview whose header the caller's `sl_th` stands on (and holds locked):
// its lines, cost lines and tax rows, then the header, in one transaction. Refused when
// the header is not a preview.
Result<bool> remove_preview(const Book& c);

}  // namespace acc::sales
