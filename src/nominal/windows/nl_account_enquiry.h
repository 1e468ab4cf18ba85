// The enquiry side of the nominal account window: the account's balances of the
// current and the five previous financial years, its debit and credit totals by
// account period of one year with year-to-year paging, the live postings of a chosen
// period a page at a time, and the documents linked to the account (created, added,
// opened, deleted, printed as a list). "Print Journals" hands the account to the audit
// trail report and "Graph" to the graph of its balance. Figures come from the engine's
// balance readers and nl_ap; legs are read only for the page of the period clicked.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/window/window.h"
#include "nominal/windows/nl_enquiry.h"

namespace acc::nominal {

class AccountEnquiry {
public:
    // Makes the yearly balances in the window (where its details end); add_pages makes
    // the period and postings lists on `transactions`, the documents on `notes` and the
    // two buttons of the enquiry among the window's own.
    explicit AccountEnquiry(frame::Window& w);
    void add_pages(forms::Page& transactions, forms::Page& notes);

    // The load step: the account on show (its internal number, type, visible code and
    // description); `documents` when the documents page is the active page.
    void fill(const std::string& ncode, int type, const std::string& accno, const std::string& desc, bool documents);
    // The clear step: figures blank, lists empty, buttons off.
    void reset();
    // The documents list again (page tab, window focus, after a delete).
    void fill_documents();

    // The enquiry's "Print Journals" button (Alt+P of the window).
    forms::Button& print_journals_button() const { return *cmd_print_journals_; }

    // The financial year shown on the periods page.
    const std::string& year() const { return year_; }

    static constexpr int posting_rows = 10;
    static constexpr int document_rows = 10;
    // What a posting row and a document row show of their records.
    static const std::vector<std::string_view> posting_fields, document_fields;

private:
    frame::Session& app() const { return w_.app(); }
    void fill_balances();
    void fill_periods();
    void show_postings(const std::vector<std::string>& rows);
    void period_click();
    void posting_click();
    void page_year(int step);
    void document_click();
    bool seek_document();
    void view_document();
    void delete_document();
    void print_documents();
    std::optional<std::string> document_row(db::Cursor& lf);

    frame::Window& w_;
    std::string ncode_, accno_, desc_;
    int type_ = 0;
    std::string year_;
    bool live_ = false;  // an account is on show
    std::vector<std::string> period_keys_;  // year and period of each period row ("" none)
    RecordPages postings_{posting_rows, posting_fields};
    RecordPages documents_{document_rows, document_fields};

    std::vector<forms::TextBox*> debit_, credit_;  // the six yearly rows
    forms::Button* cmd_print_journals_ = nullptr;
    forms::Button* cmd_graph_ = nullptr;
    forms::ListBox* periods_ = nullptr;
    forms::ListBox* transactions_ = nullptr;
    forms::Button* cmd_postings_up_ = nullptr;
    forms::Button* cmd_postings_down_ = nullptr;
    forms::TextBox* txt_fye_ = nullptr;
    forms::Button* cmd_prev_year_ = nullptr;
    forms::Button* cmd_next_year_ = nullptr;
    forms::TextBox* txt_total_debit_ = nullptr;
    forms::TextBox* txt_total_credit_ = nullptr;
    forms::ListBox* docs_ = nullptr;
    forms::Button* cmd_docs_up_ = nullptr;
    forms::Button* cmd_docs_down_ = nullptr;
    forms::Button* cmd_doc_new_ = nullptr;
    forms::Button* cmd_doc_edit_ = nullptr;
    forms::Button* cmd_doc_delete_ = nullptr;
    forms::Button* cmd_doc_print_ = nullptr;
    forms::Button* cmd_doc_add_ = nullptr;
};

}  // namespace acc::nominal
