// The enquiry side of the nominal account window.
#include "nominal/windows/nl_account_enquiry.h"

#include <cstdio>
#include <filesystem>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/procs/attachments.h"
#include "frame/procs/soft_locks.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "nominal/nl_proc.h"
#include "nominal/nl_records.h"
#include "nominal/windows/nl_windows.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// The mask is 18 characters wide, which is also the maximum length given to the two total boxes.
// The row mask is 14 wide, and the list headings and visible widths count on that.
constexpr const char* year_mask = "999,999,999,999.99";
constexpr const char* row_mask = "999,999,999.99";
constexpr const char* period_heading = "Period         Debit        Credit";
constexpr const char* postings_heading = "Date      Src  Reference/Description                Value";
constexpr const char* documents_heading = "Date      By      Title/Description";
const char* const year_captions[] = {"Year to Date", "1 Year Ago", "2 Years Ago", "3 Years Ago", "4 Years Ago",
                                     "5 Years Ago"};

// Zero gives an empty string, so a box without a balance stays blank instead of showing 0.00.
std::string figure(const frame::Session& s, const Decimal& v) {
    return v == Decimal(0) ? std::string() : text::trim(frame::list_amount(s, v, year_mask));
}

// The width is in characters and may be less than the rows hold. The period and posting lists use
// this to carry a key out of sight at the end of each row.
forms::ListBox& fixed_list(forms::Control& parent, const char* name, const char* heading, int width, int rows) {
    auto& l = parent.add<forms::ListBox>(name);
    l.set_heading(heading);
    l.set_visible_width(width);
    l.set_visible_rows(rows);
    return l;
}

}  // namespace

// The same fields that the row maker in period_click() reads; a field added there belongs here
// too.
const std::vector<std::string_view> AccountEnquiry::posting_fields = {"th_dlwho", "th_source", "th_desc", "th_debit",
                                                                      "th_credit", "th_tdate", "th_ntran"};
// Matches what document_row() reads, and has to be kept in step with it.
const std::vector<std::string_view> AccountEnquiry::document_fields = {"lf_private", "lf_cdate", "lf_cwho", "lf_brief"};

AccountEnquiry::AccountEnquiry(frame::Window& w) : w_(w) {
    // Six rows of a caption, a debit and a credit, placed as a small table; its own
    // place in the window is laid out.
    auto& box = w.add<forms::Container>("balances");
    // Seven rows of 22: the headings and six years. Row i starts at 22 * (i + 1), so the last one
    // starts at 132 and ends at 152, inside the height of 154.
    box.move(-1, -1, 370, 7 * 22);
    box.add<forms::Label>("lbl_debit_heading", "Debit").move(100, 0, 130, 20);
    box.add<forms::Label>("lbl_credit_heading", "Credit").move(236, 0, 130, 20);
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        const int top = 22 * (i + 1);
        box.add<forms::Label>("lbl_year" + n, year_captions[i]).move(0, top, 96, 20);
        // The boxes are kept in order of age, so index 0 is the current year and index 5 is five
        // years ago. fill_balances() relies on this.
        debit_.push_back(&box.add<forms::TextBox>("txt_debit" + n));
        debit_.back()->move(100, top, 130, 20);
        debit_.back()->set_read_only(true);
        credit_.push_back(&box.add<forms::TextBox>("txt_credit" + n));
        credit_.back()->move(236, top, 130, 20);
        credit_.back()->set_read_only(true);
    }
}

// Has to run before fill() and reset(), which use the pointers set here. The handlers capture
// this, so the object must stay at its address for as long as the controls can call them.
void AccountEnquiry::add_pages(forms::Page& tp, forms::Page& np) {
    // With the window's own buttons, at its foot.
    cmd_print_journals_ = &w_.add<forms::Button>("cmd_print_journals", "Print Journals");
    cmd_graph_ = &w_.add<forms::Button>("cmd_graph", "Graph");
    cmd_print_journals_->set_help_text("Print list of journals for this account.");
    // The members are read at the moment of the click, so the button follows the account shown
    // without being wired again.
    cmd_print_journals_->on_click = [this] { app().open("nl_report_audit_trail", {Value(accno_), Value(desc_)}); };
    cmd_graph_->on_click = [this] { app().open("nl_graph_account_balance", {Value(ncode_)}); };
    tp.add<forms::Label>("lbl_periods", period_heading);
    periods_ = &fixed_list(tp, "list1", period_heading, 34, 12);
    // The comma operator adds the label first and then yields the address of the text box, so the
    // caption comes before its input.
    txt_fye_ = (tp.add<forms::Label>("lbl_fye", "FYE"), &tp.add<forms::TextBox>("txt_fye"));
    cmd_prev_year_ = &tp.add<forms::Button>("cmd_prev_year", " Prev");
    cmd_next_year_ = &tp.add<forms::Button>("cmd_next_year", " Next");
    txt_total_debit_ = (tp.add<forms::Label>("lbl_totals", "Totals"), &tp.add<forms::TextBox>("txt_total_debit"));
    txt_total_credit_ = &tp.add<forms::TextBox>("txt_total_credit");
    tp.add<forms::Label>("lbl_postings", postings_heading);
    transactions_ = &fixed_list(tp, "list2", postings_heading, 57, posting_rows);
    tp.add<forms::Label>("lbl_posting_pages", "");
    cmd_postings_up_ = &tp.add<forms::Button>("cmd_page_up", "Previous page");
    cmd_postings_down_ = &tp.add<forms::Button>("cmd_page_down", "Next page");
    np.add<forms::Label>("lbl_documents", documents_heading);
    // The name list1 is used on the other page too; the two lists have different parents and are
    // reached through their own pointers.
    docs_ = &fixed_list(np, "list1", documents_heading, 68, document_rows);
    np.add<forms::Label>("lbl_document_actions", "");
    cmd_docs_up_ = &np.add<forms::Button>("cmd_page_up", "Previous page");
    cmd_docs_down_ = &np.add<forms::Button>("cmd_page_down", "Next page");
    cmd_doc_new_ = &np.add<forms::Button>("cmd_new", "New");
    cmd_doc_edit_ = &np.add<forms::Button>("cmd_edit", "View/Edit");
    cmd_doc_delete_ = &np.add<forms::Button>("cmd_delete", "Delete");
    cmd_doc_print_ = &np.add<forms::Button>("cmd_print", "Print List");
    cmd_doc_add_ = &np.add<forms::Button>("cmd_add", "Add");
    for (forms::TextBox* b : {txt_fye_, txt_total_debit_, txt_total_credit_}) b->set_read_only(true);
    txt_total_credit_->set_max_length(18);
    txt_fye_->set_max_length(10);
    txt_total_debit_->set_max_length(18);

    periods_->set_help_text("List of balances by account period for the account year specified.  Default is the "
                            "current account year.  Single left click on period to view list of transactions.");
    transactions_->set_help_text("Display list of transactions for the selected account period.  Single left click on "
                                 "a transaction to view full details.");
    cmd_prev_year_->set_help_text("Select list of balances for the Previous account year.");
    cmd_next_year_->set_help_text("Select list of balances for the Next account year.");
    docs_->set_help_text("The location of all images, statements, or other documents relating to this account can be "
                         "recorded here.");
    cmd_doc_new_->set_help_text("Create a new document for this account.");
    cmd_doc_edit_->set_help_text("View/edit the details of the selected document. Will also be able to print it out.");
    cmd_doc_delete_->set_help_text("Delete the selected document.");
    cmd_doc_print_->set_help_text("Print/output a list of the documents.");
    cmd_doc_add_->set_help_text("Add a document file to the account record.");

    for (forms::ListBox* l : {periods_, transactions_, docs_}) focus_on_enter(w_, *l);
    periods_->on_click = [this] { period_click(); };
    transactions_->on_click = [this] { posting_click(); };
    cmd_postings_up_->on_click = [this] { show_postings(postings_.previous(w_.session().get("nl_th"))); };
    cmd_postings_down_->on_click = [this] { show_postings(postings_.next(w_.session().get("nl_th"))); };
    cmd_prev_year_->on_click = [this] { page_year(-1); };
    cmd_next_year_->on_click = [this] { page_year(1); };
    docs_->on_click = [this] { document_click(); };
    docs_->on_dbl_click = [this] {
        // The click step runs first because it works out whether the row is a document and sets
        // the button, which then serves as the test for opening it.
        document_click();
        if (cmd_doc_edit_->enabled()) view_document();
    };
    // Captured by value in both handlers below, since this local is gone once add_pages() returns.
    auto page_documents = [this](bool forward) {
        db::Cursor& lf = w_.session().get("ac_lf");
        docs_->set_rows(forward ? documents_.next(lf) : documents_.previous(lf));
        cmd_docs_up_->set_enabled(documents_.has_previous());
        cmd_docs_down_->set_enabled(documents_.has_next());
    };
    cmd_docs_up_->on_click = [page_documents] { page_documents(false); };
    cmd_docs_down_->on_click = [page_documents] { page_documents(true); };
    cmd_doc_edit_->on_click = [this] { view_document(); };
    cmd_doc_delete_->on_click = [this] { delete_document(); };
    cmd_doc_print_->on_click = [this] { print_documents(); };
    cmd_doc_new_->on_click = [this] { app().open("app_document_create", {Value("N"), Value(ncode_)}); };
    cmd_doc_add_->on_click = [this] { app().open("app_document_add", {Value("N"), Value(ncode_)}); };
    // The list is read afresh each time the page is activated, so fill() can leave it out when the
    // caller passes false for documents.
    np.on_activate = [this] { fill_documents(); };
}

void AccountEnquiry::fill(const std::string& ncode, int type, const std::string& accno, const std::string& desc,
                          bool documents) {
    // The members are set before the lists are filled, because the fill methods take no arguments
    // and read them. year_ goes back to the company's current year, so a year paged to for the
    // last account is not carried over.
    ncode_ = ncode;
    type_ = type;
    accno_ = accno;
    desc_ = desc;
    live_ = true;
    year_ = app().company().app_year;
    txt_fye_->set_value(Value(app().company().app_fye.dtoc(app().date_format())));
    for (forms::Button* b : {cmd_print_journals_, cmd_graph_, cmd_prev_year_, cmd_next_year_, cmd_doc_print_,
                             cmd_doc_new_, cmd_doc_add_})
        b->set_enabled(true);
    // No document row is chosen yet; document_click() enables these two.
    cmd_doc_edit_->set_enabled(false);
    cmd_doc_delete_->set_enabled(false);
    fill_balances();
    fill_periods();
    if (documents) fill_documents();
}

void AccountEnquiry::reset() {
    // With live_ false, period_click() and fill_documents() return at once, so a click or a change
    // of page does nothing until the next fill().
    live_ = false;
    ncode_.clear();
    year_ = app().company().app_year;
    txt_fye_->set_value(Value(app().company().app_fye.dtoc(app().date_format())));
    for (auto* b : debit_) b->set_value(Value(std::string()));
    for (auto* b : credit_) b->set_value(Value(std::string()));
    txt_total_debit_->set_value(Value(std::string()));
    txt_total_credit_->set_value(Value(std::string()));
    for (forms::ListBox* l : {periods_, transactions_, docs_}) l->clear();
    period_keys_.clear();
    for (forms::Button* b : {cmd_print_journals_, cmd_graph_, cmd_prev_year_, cmd_next_year_, cmd_doc_print_,
                             cmd_doc_new_, cmd_doc_add_, cmd_doc_edit_, cmd_doc_delete_, cmd_postings_up_,
                             cmd_postings_down_, cmd_docs_up_, cmd_docs_down_})
        b->set_enabled(false);
}

// Six years from the engine's balance reader: the year's movement for Expense and
// Income accounts, the cumulative balance for the others; each row netted.
void AccountEnquiry::fill_balances() {
    const int year = std::atoi(app().company().app_year.c_str());
    // The test depends on the numbering of the account types: those up to and including income are
    // shown by year, and the ones after it by cumulative balance.
    const Span span = type_ <= income ? Span::year : Span::cumulative;
    for (int i = 0; i < 6; ++i) {
        const Totals t = nl_totals(w_.ctx(), ncode_, span, std::to_string(year - i));
        // Debits of 500 and credits of 200 put 300 in the debit box and leave the credit box
        // empty; the other way round, 300 goes to credit. Equal totals count as credit, and
        // figure() turns the zero into a blank, so both boxes are empty.
        const bool debit = t.debit > t.credit;
        debit_[i]->set_value(Value(debit ? figure(app(), t.debit - t.credit) : std::string()));
        credit_[i]->set_value(Value(debit ? std::string() : figure(app(), t.credit - t.debit)));
    }
}

// One row per period of the year shown, the totals of each from nl_ap.
void AccountEnquiry::fill_periods() {
    // Rows are placed by period number, not in the order found. If a year has periods 1, 2 and 4,
    // the list gets four rows, and the third is blank with an empty key that period_click()
    // ignores.
    std::vector<std::string> rows(99, std::string(50, ' '));
    period_keys_.assign(99, std::string());
    int last = 0;
    Decimal total_debit, total_credit;
    db::Cursor& pd = w_.session().get("nl_pd");
    db::Cursor& ap = w_.session().get("nl_ap");
    pd.set_order(data::nl_pd::by_year_period);
    ap.set_order(data::nl_ap::by_account_period);
    const frame::Session& s = app();
    pd.scan(text::pad_left(year_, 4), [&](db::Cursor& r) {
        const int n = std::atoi(r.text("pd_period").c_str());
        if (n < 1 || n > 99) return true;
        Decimal debit, credit;
        // An account without a record for the period keeps zero for both figures and still gets
        // its row.
        if (ap.seek_exact(ncode_ + r.text("pd_year") + r.text("pd_period"))) {
            debit = ap.number("ap_debit");
            credit = ap.number("ap_credit");
        }
        total_debit = total_debit + debit;
        total_credit = total_credit + credit;
        // A period without a description is labelled with its number; the result is fitted to six
        // characters below.
        const std::string label = text::trim(r.text("pd_desc")).empty() ? r.text("pd_period") + "    " : r.text("pd_desc");
        // A label of 6 and two amounts of 14 make the 34 characters that the list shows and that
        // the heading is spaced for. The ten blanks, the year and the period after them lie beyond
        // the visible width.
        rows[n - 1] = frame::fixed(label, 6) + frame::list_amount(s, debit, row_mask) +
                      frame::list_amount(s, credit, row_mask) + std::string(10, ' ') + r.text("pd_year") +
                      r.text("pd_period");
        period_keys_[n - 1] = r.text("pd_year") + r.text("pd_period");
        // The scan runs in period order, so the last value kept is the highest period, and both
        // vectors are cut to that length.
        last = n;
        return true;
    });
    rows.resize(last);
    period_keys_.resize(last);
    periods_->set_rows(std::move(rows));
    periods_->set_list_index(0);
    show_postings({});
    // postings_ still holds the pages of the last period clicked, and show_postings() sets these
    // buttons from it, so they are switched off after that call.
    cmd_postings_up_->set_enabled(false);
    cmd_postings_down_->set_enabled(false);
    transactions_->clear();
    txt_total_debit_->set_value(Value(text::trim(frame::list_amount(s, total_debit, year_mask))));
    txt_total_credit_->set_value(Value(text::trim(frame::list_amount(s, total_credit, year_mask))));
}

void AccountEnquiry::show_postings(const std::vector<std::string>& rows) {
    // "None" appears when a period is chosen and the pager has no first record. Its row number
    // leads to record 0, so posting_click() does nothing with it.
    if (rows.empty() && postings_.recno(1) == 0 && periods_->list_index() > 0) transactions_->set_rows({"None"});
    else transactions_->set_rows(rows);
    cmd_postings_up_->set_enabled(postings_.has_previous());
    cmd_postings_down_->set_enabled(postings_.has_next());
}

void AccountEnquiry::period_click() {
    const int n = periods_->list_index();
    // List positions start at 1 and the keys at 0, hence n - 1. Position 0 means that no row is
    // chosen.
    if (!live_ || n < 1 || n > static_cast<int>(period_keys_.size()) || period_keys_[n - 1].empty()) return;
    const std::string key = period_keys_[n - 1];
    // Put up before the read, and replaced by show_postings() once the page is ready.
    transactions_->set_rows({"Loading....."});
    const frame::Session& s = app();
    const bool debit_side = debit_balance(type_);
    db::Cursor& th = w_.session().get("nl_th");
    // The row maker has to outlive this call, since next() and previous() are given the cursor
    // alone. That is why debit_side is captured by value.
    show_postings(postings_.first(th, 1, false, ncode_ + key, [&s, debit_side](db::Cursor& r) -> std::optional<std::string> {
        // A record with th_dlwho filled in gives no row and is left out of the list.
        if (!text::trim(r.text("th_dlwho")).empty()) return std::nullopt;
        // The prefix takes 14 of the 28 characters of the column, leaving 14 for the description
        // itself.
        const std::string desc = r.text("th_source") == "JNS" ? "SINGLE ENTRY: " + r.text("th_desc") : r.text("th_desc");
        // The sign follows the normal side of the account. On a debit account a debit of 100 shows
        // as 100 and a credit of 40 as -40; on a credit account the signs are reversed.
        const Decimal value = debit_side ? r.number("th_debit") - r.number("th_credit")
                                         : r.number("th_credit") - r.number("th_debit");
        return frame::list_date(s, r.date("th_tdate")) + "  " + r.text("th_source") + "  " + frame::fixed(desc, 28) +
               frame::list_amount(s, value, row_mask) + std::string(10, ' ') + r.text("th_ntran");
    }));
}

// A posting row opens its leg through the record drill-down.
void AccountEnquiry::posting_click() {
    const int n = transactions_->list_index();
    // The pager knows which record each row came from, so the row text is not parsed. Record 0
    // marks a row such as "None" that stands for no posting.
    if (n < 1 || n > transactions_->row_count()) return;
    const int64_t recno = postings_.recno(n);
    if (recno == 0) return;
    db::Cursor& th = w_.session().get("nl_th");
    if (!th.go(recno)) return;
    drill_down(w_, "nl_th", 2, th.text("th_ntran"));
}

void AccountEnquiry::page_year(int step) {
    const std::string was = year_;
    const std::string next = std::to_string(std::atoi(year_.c_str()) + step);
    db::Cursor& pd = w_.session().get("nl_pd");
    pd.set_order(data::nl_pd::by_year_period);
    Date end;
    // The scan runs through all periods of the year, and end keeps the date of the last one, which
    // is shown as the year end. If it is still blank afterwards, the year has no periods to show.
    pd.scan(text::pad_left(next, 4), [&](db::Cursor& r) {
        end = r.date("pd_edate");
        return true;
    });
    // For a step of -1, self is the Prev button and other is Next. At the end of the data self
    // goes off; after a successful step other comes on, as there is now a year to go back to.
    forms::Button& self = *(step < 0 ? cmd_prev_year_ : cmd_next_year_);
    forms::Button& other = *(step < 0 ? cmd_next_year_ : cmd_prev_year_);
    if (end.blank()) {
        app().message_box(step < 0 ? "No previous accounting year data available.     "
                                   : "No further accounting years data to advance to.     ",
                          "Information", Icon::Information);
        year_ = was;
        self.set_enabled(false);
        return;
    }
    // Set before fill_periods(), which reads the periods of year_. The six balances above the
    // pages are not affected by paging.
    year_ = next;
    txt_fye_->set_value(Value(end.dtoc(app().date_format())));
    other.set_enabled(true);
    fill_periods();
}

// ---------------------------------------------------------------- documents

std::optional<std::string> AccountEnquiry::document_row(db::Cursor& lf) {
    // The list on the page and the printed list both get their rows here, so a private document
    // that is held back from the user is missing from both.
    if (!frame::private_ok(app().user.who, lf.text("lf_private"))) return std::nullopt;
    return frame::list_date(app(), lf.date("lf_cdate")) + "  " + frame::fixed(lf.text("lf_cwho"), 6) + "  " +
           frame::fixed(lf.text("lf_brief"), 50);
}

void AccountEnquiry::fill_documents() {
    if (!live_ || ncode_.empty()) return;
    // Remembered and set again after the rows are replaced, so the list does not jump to the top
    // when it is refreshed.
    const int top = docs_->top_index();
    db::Cursor& lf = w_.session().get("ac_lf");
    // The key is the letter N, the account key and eight blanks. print_documents() uses the same
    // one and has to change with it.
    docs_->set_rows(documents_.first(lf, 2, true, "N" + ncode_ + std::string(8, ' '),
                                    [this](db::Cursor& r) { return document_row(r); }));
    docs_->set_top_index(top);
    cmd_docs_up_->set_enabled(false);
    cmd_docs_down_->set_enabled(documents_.has_next());
    // The refresh leaves no document chosen, so these wait for the next click.
    cmd_doc_edit_->set_enabled(false);
    cmd_doc_delete_->set_enabled(false);
}

void AccountEnquiry::document_click() {
    const int n = docs_->list_index();
    // A row counts when the pager has a record for it. Delete needs the right to delete in the
    // nominal ledger as well, which delete_document() tests again.
    const bool row = n >= 1 && n <= docs_->row_count() && documents_.recno(n) != 0;
    cmd_doc_edit_->set_enabled(row);
    cmd_doc_delete_->set_enabled(row && app().rights().may_delete(company::Area::nominal_ledger));
}

// ac_lf on the document of the chosen row, found by its code in order 1.
bool AccountEnquiry::seek_document() {
    const int64_t recno = documents_.recno(docs_->list_index());
    // Selected, not just fetched, because view_document() then passes docs_open() the context
    // alone and no record number.
    db::Cursor& lf = w_.session().select("ac_lf");
    const bool found = recno != 0 && lf.go(recno);
    if (!found) app().message_box("Could not locate document record?  ", "Lookup failed", Icon::Stop);
    return found;
}

void AccountEnquiry::view_document() {
    // Without a record behind the row the button is quietly switched off. A record that should be
    // there but can not be reached gets the message in seek_document() instead.
    if (documents_.recno(docs_->list_index()) == 0) {
        cmd_doc_edit_->set_enabled(false);
        return;
    }
    if (seek_document()) frame::docs_open(w_.ctx());
}

void AccountEnquiry::delete_document() {
    if (documents_.recno(docs_->list_index()) == 0 || !app().rights().may_delete(company::Area::nominal_ledger)) {
        cmd_doc_delete_->set_enabled(false);
        return;
    }
    // Confirms that the record can still be reached before the user is asked, and reports it if
    // not.
    if (!seek_document()) return;
    if (app().message_box("Do you really want to delete this document?  \r\r(this will actually delete the document "
                          "file)  ",
                          "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    const frame::Result<bool> deleted = frame::doc_delete(w_.ctx(), documents_.recno(docs_->list_index()));
    if (!deleted) app().message_box(deleted.reason(), "Can not proceed", Icon::Stop);
    // Runs after a refusal too, so that the list shows what is in the table now.
    fill_documents();
}

// Every document the user may see, not only the page shown.
void AccountEnquiry::print_documents() {
    std::vector<std::string> rows;
    db::Cursor& lf = w_.session().get("ac_lf");
    lf.set_order(data::ac_lf::by_transaction, true);
    lf.scan("N" + ncode_ + std::string(8, ' '), [&](db::Cursor& r) {
        if (auto row = document_row(r)) rows.push_back(*row);
        // False ends the scan, so at most 1,000 rows are gathered. Documents hidden from the user
        // add no row and do not count towards the limit.
        return rows.size() < 1000;
    });
    if (rows.size() >= 1000)
        app().message_box("Maximum of 1,000 documents has been reached or exceeded.  Some of the oldest documents will "
                          "not be displayed in the list.  ",
                          "Too much data", Icon::Stop);
    // Width 68 is that of the list on the page: a date of 8, a user of 6 and a title of 50, with
    // two gaps of 2.
    frame::print_list(w_.ctx(), "Documents",
                      "Documents for A/c: " + text::trim(accno_) + "   Description: " + text::trim(desc_) + "\r\r" +
                          documents_heading,
                      static_cast<int>(rows.size()), 68, rows);
}

}  // namespace acc::nominal
