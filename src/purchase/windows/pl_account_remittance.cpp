// The supplier window's remittance page (the supplier's advices, newest first, and the
// lines of the chosen one) and its proforma and factor page (the proformas received,
// newest first, in the base currency, and the supplier's factors).
#include "purchase/windows/pl_account_remittance.h"

#include "data/tables_pl_po.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_factors.h"
#include "purchase/pl_remittance.h"
#include "purchase/windows/pl_account_details.h"
#include "purchase/windows/pl_list_common.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {

namespace {

using company::Area;
using forms::Icon;

// Adds and places the list in one expression, so that PagedList can bind its reference member in
// the initialiser list.
forms::ListBox& list_at(forms::Page& p, const std::string& name, int x, int y, int w, int h) {
    forms::ListBox& l = p.add<forms::ListBox>(name);
    l.move(x, y, w, h);
    return l;
}

}  // namespace

// The height is fixed at 24 and the layouts below count on it: the proforma list ends at 124, its
// paging buttons run from 128 to 152, and the factor list begins at 160.
forms::Button& page_button(forms::Page& p, const std::string& name, const char* caption, int x, int y, int w) {
    forms::Button& b = p.add<forms::Button>(name, caption);
    b.move(x, y, w, 24);
    return b;
}

// The paging buttons stand 4 below the list, the second at x + 94 (a width of 90 and a gap of 4).
// Control names are built from `name`, as lst_advices and cmd_advices_up, so two lists on one page
// need different names.
PagedList::PagedList(forms::Page& page, const std::string& name, int x, int y, int w, int h)
    : list(list_at(page, "lst_" + name, x, y, w, h)),
      page_up(page_button(page, "cmd_" + name + "_up", "Page Up", x, y + h + 4, 90)),
      page_down(page_button(page, "cmd_" + name + "_down", "Page Down", x + 94, y + h + 4, 90)) {}

// list_index counts from 1 and rows from 0, so index 3 is rows[2]. No choice, an index past the
// rows or a row with a blank code gives nullptr. The pointer looks into rows, so it must not be
// used once show or clear has replaced them.
const ListedRow* PagedList::chosen() const {
    const int n = list.list_index();
    if (n < 1 || n > static_cast<int>(rows.size()) || text::trim(rows[n - 1].code).empty()) return nullptr;
    return &rows[n - 1];
}

// The page must have been read through `pages` before the body runs, because the buttons are set
// from what `pages` then says. The callers see to this by making the read the first argument.
void PagedList::show(std::vector<ListedRow> fresh, int page) {
    // The scroll position and the chosen code are taken down before the rows change. The code is
    // copied, since was_row points into the vector that is overwritten next.
    const int top = list.top_index();
    const ListedRow* was_row = chosen();
    const std::string was = was_row ? was_row->code : std::string();
    rows = std::move(fresh);
    std::vector<std::string> lines;
    for (const ListedRow& r : rows) lines.push_back(r.line);
    list.set_rows(std::move(lines));
    // Another page holds other rows, for which the old scroll position means nothing. On the first
    // page it is put back unless the list has become shorter than that.
    if (page == 0 && top <= list.row_count()) list.set_top_index(top);
    // The choice is found again by code and not by position, because a new or deleted record
    // shifts the rows: a code now at k = 4 is chosen as row 5. With nothing chosen before, the
    // loop does not run.
    for (size_t k = 0; !was.empty() && k < rows.size(); ++k)
        if (rows[k].code == was) list.set_list_index(static_cast<int>(k) + 1);
    page_up.set_enabled(pages.page() > 0);
    page_down.set_enabled(pages.has_next());
}

// The handlers keep `this`, so a PagedList has to stay where it was built once this has run. The
// page number is worked out at the click, from the page then shown.
void PagedList::paged_by(std::function<void(int)> load) {
    page_down.on_click = [this, load] { load(pages.page() + 1); };
    // On page 0 the clamp gives max(0, -1) = 0, so the first page is read again rather than page
    // -1.
    page_up.on_click = [this, load] { load(std::max(0, pages.page() - 1)); };
}

void PagedList::clear() {
    // The key goes with the rows, so nothing of the former supplier is left to page through.
    pages.reset({});
    rows.clear();
    list.clear();
    page_up.set_enabled(false);
    page_down.set_enabled(false);
}

// The two lists end level, since 4 + 250 and 24 + 230 both make 254. Both pairs of paging buttons
// therefore stand at 258, clear of the row of buttons at 290. The 20 pixels the second list gives
// up at the top hold its label.
RemittancePage::RemittancePage(forms::Page& page)
    : advices(page, "advices", 6, 4, 446, 250),
      lines(page, "advice_lines", 458, 24, 600, 230),
      create(page_button(page, "cmd_advice_create", "Create Remittance", 6, 290, 150)),
      details(page_button(page, "cmd_advice_details", "Remittance Details/Pay", 160, 290, 170)),
      del(page_button(page, "cmd_advice_delete", "Delete Remitance", 334, 290, 140)),
      transaction(page_button(page, "cmd_advice_transaction", "Transaction Details", 478, 290, 150)),
      print(page_button(page, "cmd_advice_print", "Print List", 632, 290, 100)) {
    page.add<forms::Label>("lbl_advice_lines", "Transactions paid/to be paid by selected remittance").move(458, 4, 500, 18);
    advices.list.set_heading(advice_heading);
    // wire_remittance prints this list at the same width of 46.
    advices.list.set_visible_width(46);
    lines.list.set_heading(advice_line_heading);
    lines.list.set_visible_width(44);
    advices.list.set_help_text(
        "List of Remittance Advices, both paid an unpaid.  Single left click on one to see details of transactions "
        "being paid.");
    lines.list.set_help_text("List of transactions in a Remittance Advice");
    create.set_help_text(
        "Create a remittance advice.  This allows you to select transactions for payment, and print out a remittance "
        "to send to the supplier.");
    del.set_help_text("Delete selected remittance advice.");
    details.set_help_text(
        "Display details of selected remittance advice, and make payment if required.  Payment will be automatically "
        "allocated to the transactions on the remittance.");
    transaction.set_help_text("Display details of selected transaction.");
}

// Two blocks of the same build, the proformas from 4 and the factors from 160, each with its
// buttons in a column at 772 in steps of 26.
ProformaPage::ProformaPage(forms::Page& page)
    : proformas(page, "proformas", 6, 4, 760, 120),
      received(page_button(page, "cmd_proforma_received", "ProForma Received", 772, 4, 180)),
      details(page_button(page, "cmd_proforma_details", "Proforma Details", 772, 30, 180)),
      print(page_button(page, "cmd_proforma_print", "Print List", 772, 56, 180)),
      factors(page, "factors", 6, 160, 760, 120),
      new_factor(page_button(page, "cmd_factor_new", "New Factor Address", 772, 160, 180)),
      factor_details(page_button(page, "cmd_factor_details", "Display Full Details", 772, 186, 180)),
      delete_factor(page_button(page, "cmd_factor_delete", "Delete Factor", 772, 212, 180)),
      print_factors(page_button(page, "cmd_factor_print", "Print List", 772, 238, 180)) {
    proformas.list.set_heading(proforma_heading);
    proformas.list.set_visible_width(82);
    factors.list.set_heading(factor_heading);
    factors.list.set_visible_width(84);
    proformas.list.set_help_text("List of Proforma Invoices received from this supplier.");
    received.set_help_text(
        "Enter details of a proforma invoice received from the supplier. It can be converted into a 'proper' invoice "
        "should you decide to pay it.");
    details.set_help_text("Display details of selected proforma.");
    factors.list.set_help_text(
        "List of factors.  Normally a supplier would only have one factor, this list exists to make it easier when a "
        "supplier changes factors.  Any invoices/credits entered will default to the currenct factor.");
    new_factor.set_help_text(
        "Enter details of a new factoring company for this supplier. When invoices are received, they can be "
        "associated with a factoring company.");
    factor_details.set_help_text("Display details of the selected factoring company.");
    delete_factor.set_help_text("Delete the selected factoring company.");
}

// ---------------------------------------------------------------- remittances

void pl_account_details::clear_remittance() {
    // Empties the lists and turns off the buttons that need a chosen row. Those that need only a
    // supplier are left to set_remittance_buttons.
    for (PagedList* l : {&rem_.advices, &rem_.lines, &pro_.proformas, &pro_.factors}) l->clear();
    for (forms::Button* b : {&rem_.details, &rem_.del, &rem_.transaction, &pro_.details, &pro_.factor_details,
                             &pro_.delete_factor})
        b->set_enabled(false);
}

void pl_account_details::set_remittance_buttons() {
    // A new advice, proforma or factor is opened with the supplier's code, so the supplier has to
    // exist already and the user needs the right to change. Printing asks for neither.
    const bool on = state_ == State::existing && may_change();
    for (forms::Button* b : {&rem_.create, &pro_.received, &pro_.new_factor}) b->set_enabled(on);
    for (forms::Button* b : {&rem_.print, &pro_.print, &pro_.print_factors}) b->set_enabled(true);
}

void pl_account_details::load_remittances(int page) {
    if (state_ != State::existing || acode_.empty()) return;
    for (forms::Button* b : {&rem_.details, &rem_.del, &rem_.transaction}) b->set_enabled(false);
    // Page 0 starts afresh from the supplier's key. A later page goes on with the state held in
    // `pages`, so a reset there would lose the place.
    if (page == 0) rem_.advices.pages.reset({pl_advices_key(acode_)});
    rem_.advices.show(pl_advice_page(book(), rem_.advices.pages, page), page);
    // show may have kept an advice chosen, so the buttons and the lines are set again from
    // whatever is chosen now.
    advice_clicked();
}

// Serves both a click on an advice and the paging of its lines: the paging buttons of the lines
// pass their page number here while the chosen advice stays the same.
void pl_account_details::advice_clicked(int page) {
    // Stays off until a line is clicked, even when show finds the former line again.
    rem_.transaction.set_enabled(false);
    const ListedRow* r = rem_.advices.chosen();
    rem_.details.set_enabled(r != nullptr);
    rem_.del.set_enabled(r != nullptr && may_delete());
    if (!r) {
        // Without this the lines of an advice chosen earlier would still stand beside a list with
        // no choice.
        rem_.lines.clear();
        return;
    }
    if (page == 0) rem_.lines.pages.reset({pl_advice_lines_key(r->code)});
    rem_.lines.show(pl_advice_line_page(book(), rem_.lines.pages, page), page);
}

// The remittance advice window in the layout that suits the screen: a new advice of the
// supplier, or an advice shown (and paid from there).
void pl_account_details::open_new_advice() {
    frame::Session& s = app();
    // The mode "N" goes with the supplier's code, while open_advice passes an empty mode with the
    // advice's code. Both layouts are given the same two parameters.
    s.open(s.main_window_size().width < s.app_form_width ? "pl_remittance_advice_1" : "pl_remittance_advice_2",
           {Value("N"), Value(acode_)});
}

void pl_account_details::open_advice(const std::string& rcode) {
    frame::Session& s = app();
    s.open(s.main_window_size().width < s.app_form_width ? "pl_remittance_advice_1" : "pl_remittance_advice_2",
           {Value(""), Value(rcode)});
}

void pl_account_details::delete_advice() {
    // The pointer looks into the list's rows, so the code has to be used before load_remittances
    // replaces them.
    const ListedRow* r = rem_.advices.chosen();
    // The question comes last, so a user with nothing chosen or without the right is not asked.
    if (!r || !may_delete() || !ask("Delete this remittance advice?  ")) return;
    if (const Result<bool> done = pl_delete_advice(book(), r->code, true); !done)
        app().message_box(done.reason(), "Lookup failed", Icon::Stop);
    // Read again after a refusal too, so the list shows what is stored.
    load_remittances();
}

// The transaction of the chosen line, in its own window.
void pl_account_details::show_transaction_of(const std::string& tcode) {
    // frame::show_transaction is given the context and no code, so the choice reaches it as the
    // record pl_th stands on. Selecting the table and seeking must therefore come first.
    db::Cursor& th = session().select("pl_th");
    th.set_order(data::pl_th::by_code);
    if (!th.seek_exact(tcode)) {
        app().message_box("Could not find the transaction?  ", "Lookup failed", Icon::Stop);
        return;
    }
    // An empty text means there is nothing to report; any other is shown to the user as the
    // reason.
    const std::string problem = frame::show_transaction(ctx());
    if (!problem.empty()) app().message_box(problem, "Lookup failed", Icon::Stop);
}

// The listed rows under the page's title and heading, no spreadsheet offered.
void pl_account_details::print_rows(const char* title, const std::string& lead, const char* heading,
                                    const std::vector<ListedRow>& rows, int width) {
    // Only the rows handed in are printed. The callers hand in the rows of the page on show, so a
    // list of several pages is printed one page at a time.
    std::vector<std::string> lines;
    for (const ListedRow& r : rows) lines.push_back(r.line);
    // For account S1 the text above the rows begins "Remittances for A/c: S1   Supplier: " and the
    // name, followed by a blank line and the column heading.
    frame::print_list(ctx(), title,
                      lead + "A/c: " + boxed(txt_accno_) + "   Supplier: " + boxed(txt_name_) + "\r\r" + heading,
                      static_cast<int>(lines.size()), width, lines);
}

// ---------------------------------------------------------------- proformas and factors

void pl_account_details::load_proformas(int page) {
    if (state_ != State::existing || acode_.empty()) return;
    if (page == 0) pro_.proformas.pages.reset({pl_proformas_key(acode_)});
    pro_.proformas.show(pl_proforma_page(book(), pro_.proformas.pages, page), page);
}

void pl_account_details::load_factors(int page) {
    if (state_ != State::existing || acode_.empty()) return;
    keep_open("pl_fa");
    if (page == 0) pro_.factors.pages.reset({pl_factors_key(acode_)});
    pro_.factors.show(pl_factor_page(book(), pro_.factors.pages, page), page);
    factor_clicked();
}

// Runs after each load as well as on a click, so the buttons follow a choice that show kept or
// lost.
void pl_account_details::factor_clicked() {
    const bool on = pro_.factors.chosen() != nullptr;
    pro_.factor_details.set_enabled(on);
    pro_.delete_factor.set_enabled(on && may_delete());
}

void pl_account_details::delete_factor() {
    const ListedRow* r = pro_.factors.chosen();
    if (!r || !may_delete() || !ask("Delete this factor?  ")) return;
    // The factor is found by supplier code and factor code together. The reason no_factor is put
    // in this window's own words, and any other is shown as it comes.
    if (const Result<bool> done = pl_delete_factor(book(), acode_, r->code); !done)
        app().message_box(done.reason() == factor_text::no_factor ? "Could not locate this factor?  " : done.reason(),
                          "Lookup failed", Icon::Stop);
    load_factors();
}

void pl_account_details::wire_remittance() {
    // The lists are read when their page is activated, and again at each later activation.
    pg_remittance_.on_activate = [this] { load_remittances(); };
    pg_proforma_.on_activate = [this] {
        load_proformas();
        load_factors();
    };
    rem_.advices.paged_by([this](int n) { load_remittances(n); });
    rem_.lines.paged_by([this](int n) { advice_clicked(n); });
    pro_.proformas.paged_by([this](int n) { load_proformas(n); });
    pro_.factors.paged_by([this](int n) { load_factors(n); });
    // The pointer is captured by value because the loop variable is gone when the handler runs;
    // the list it points at is a member of the window.
    for (PagedList* l : {&rem_.advices, &rem_.lines, &pro_.proformas, &pro_.factors})
        l->list.on_mouse_enter = [this, l] { app().set_focus(l->list); };

    rem_.advices.list.on_click = [this] { advice_clicked(); };
    // The work of a click is done first, so the buttons are right for this row. Pressing the
    // button, rather than calling its action, lets its enabled state decide what a double click
    // may do.
    rem_.advices.list.on_dbl_click = [this] {
        advice_clicked();
        if (rem_.details.enabled()) app().click(rem_.details);
    };
    rem_.lines.list.on_click = [this] { rem_.transaction.set_enabled(rem_.lines.chosen() != nullptr); };
    rem_.lines.list.on_dbl_click = [this] {
        rem_.transaction.set_enabled(rem_.lines.chosen() != nullptr);
        if (rem_.transaction.enabled()) app().click(rem_.transaction);
    };
    rem_.create.on_click = [this] { open_new_advice(); };
    // The choice is asked for again at the click, and without one nothing is opened.
    rem_.details.on_click = [this] {
        if (const ListedRow* r = rem_.advices.chosen()) open_advice(r->code);
    };
    rem_.del.on_click = [this] { delete_advice(); };
    rem_.transaction.on_click = [this] {
        if (const ListedRow* r = rem_.lines.chosen()) show_transaction_of(r->code);
    };
    rem_.print.on_click = [this] {
        print_rows("Remittance Advices", "Remittances for ", advice_heading, rem_.advices.rows, 46);
    };

    pro_.proformas.list.on_click = [this] { pro_.details.set_enabled(pro_.proformas.chosen() != nullptr); };
    pro_.proformas.list.on_dbl_click = [this] {
        pro_.details.set_enabled(pro_.proformas.chosen() != nullptr);
        if (pro_.details.enabled()) app().click(pro_.details);
    };
    // "NP" goes with the supplier's code; the details button passes an empty mode with the code of
    // the chosen proforma.
    pro_.received.on_click = [this] { pl_invoice_details(app(), "NP", acode_); };
    pro_.details.on_click = [this] {
        if (const ListedRow* r = pro_.proformas.chosen()) pl_invoice_details(app(), "", r->code);
    };
    pro_.print.on_click = [this] {
        print_rows("Proforma Invoices", "Proforma Invoices received from ", proforma_heading, pro_.proformas.rows, 81);
    };
    pro_.factors.list.on_click = [this] { factor_clicked(); };
    pro_.factors.list.on_dbl_click = [this] {
        factor_clicked();
        if (pro_.factor_details.enabled()) app().click(pro_.factor_details);
    };
    pro_.new_factor.on_click = [this] { app().open("pl_factor_details", {Value("N"), Value(acode_)}); };
    pro_.factor_details.on_click = [this] {
        // The window gets the supplier's code and the factor's code joined into one text, where
        // delete_factor passes the two apart.
        if (const ListedRow* r = pro_.factors.chosen())
            app().open("pl_factor_details", {Value(""), Value(acode_ + r->code)});
    };
    pro_.delete_factor.on_click = [this] { delete_factor(); };
    pro_.print_factors.on_click = [this] {
        print_rows("Factors", "Factors for ", factor_heading, pro_.factors.rows, 96);
    };
}

}  // namespace acc::purchase
