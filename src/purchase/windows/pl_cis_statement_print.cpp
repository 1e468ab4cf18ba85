// The construction-industry scheme's statement and return heading through the text
// report engine (see pl_cis_statement_print.h).
#include "purchase/windows/pl_cis_statement_print.h"

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_cis_statement.h"
#include "sales/windows/sl_output_run.h"

namespace acc::purchase {

namespace run = sales::output_run;

bool pl_cis_subcontractor_statement(frame::Session& s, std::string_view acode, int64_t return_no) {
    db::DataSession data(s.environment());
    const frame::Book book = s.book(data, "pl_cis_subcontractor_statement");
    const run::Output out = run::chosen_output(s);
    // Each refusal returns before write_page is reached, so a false result means no page was
    // written.
    if (!out.valid()) {
        s.message_box(run::no_output_text, run::no_output_title, forms::Icon::Stop);
        return false;
    }
    if (s.report.running) {
        s.message_box(run::running_text(out, "You can select another output when it has finished.  "),
                      run::running_title, forms::Icon::Stop);
        return false;
    }
    // A record that was not found keeps its def unset, which is what the later tests look at.
    frame::DocRecord ac, cd;
    {
        frame::TableVisit a(book, "pl_ac");
        a->set_order(data::pl_ac::by_code);
        if (a->seek_exact(std::string(acode))) ac = frame::doc_record(*a);
    }
    if (ac.def) {
        frame::TableVisit c(book, "pl_cd");
        c->set_order(cis_line::by_return_account);
        // The key is the return number padded on the left to eight characters, then the account
        // number: for return 42 of account S1, six blanks, 42 and S1. The account number comes
        // from the supplier's record and is not the internal code passed in, so the supplier has
        // to be found first.
        if (c->seek_exact(text::pad_left(std::to_string(return_no), 8) + ac.text("ac_accno"))) cd = frame::doc_record(*c);
    }
    if (!ac.def || !cd.def) {
        s.message_box("The subcontractor's return line could not be found?  ", run::no_output_title, forms::Icon::Stop);
        return false;
    }
    run::write_page(s, data, cis_statement_page(book, ac, cd, s.program.date), "pl_cis_subcontractor_statement");
    return true;
}

void pl_CIS_return_header(frame::Session& s, frame::ReportPageState& p) {
    db::DataSession data(s.environment());
    const frame::Book book = s.book(data, "pl_CIS_return_header");
    for (const frame::TextCell& c : cis_return_header_cells(book, p.m_page, s.program.date))
        frame::report_line(s, std::string(1, c.kind), c.row, c.col, Value(c.text), c.right ? "R" : "");
    // The page number moves on only after the cells have used it, so a call with m_page 1 heads
    // page 1 and leaves 2.
    p.m_line = 5;
    ++p.m_page;
}

}  // namespace acc::purchase
