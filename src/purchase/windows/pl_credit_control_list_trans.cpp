/*
 * Shows one supplier's outstanding items a page at a time and opens the transaction behind a
 * chosen row. Init() takes the supplier's code from the first parameter, looks up the account,
 * gives pages_ its starting key and asks for page 0. show_page() refills rows_ and the list from
 * the same read, so list line n stands for rows_[n - 1]. The page buttons go back through
 * show_page(), while a double click and the details button share open_row().
 */
#include "purchase/windows/pl_credit_control_list_trans.h"

#include "access/rights.h"
#include "data/tables_pl_po.h"
#include "frame/procs/drilldown.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/sl_credit_control.h"

namespace acc::purchase {

namespace pl_ac = data::pl_ac;
namespace pl_th = data::pl_th;

pl_credit_control_list_trans::pl_credit_control_list_trans()
    : Window("pl_credit_control_list_trans"),
      lbl_supplier_(add<forms::Label>("lbl_supplier")),
      list1_(add<forms::ListBox>("list1")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Page Up")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Page Down")),
      cmd_details_(add<forms::Button>("cmd_details", "Transaction Details")),
      cmd_ok_(add<forms::Button>("cmd_ok", "  OK  ")) {
    uses_tables({"pl_ac", "pl_th"});
    set_caption("Outstanding Transactions");
    list1_.set_heading(heading);
    list1_.set_visible_width(84);
    list1_.set_visible_rows(page_rows);
    cmd_details_.set_enabled(false);
    cmd_ok_.set_cancel(true);
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] {
        const int n = list1_.list_index();
        cmd_details_.set_enabled(n >= 1 && n <= static_cast<int>(rows_.size()));
    };
    list1_.on_dbl_click = [this] { open_row(); };
    cmd_details_.on_click = [this] { open_row(); };
    cmd_page_up_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down_.on_click = [this] { show_page(pages_.page() + 1); };
    cmd_ok_.on_click = [this] { Release(); };
}

bool pl_credit_control_list_trans::Load() {
    frame::setup(*this);
    return true;
}

bool pl_credit_control_list_trans::Init() {
    frame::Session& s = app();
    if (!s.rights().may_open(company::Area::purchase_ledger)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_});
    // A parameter that is not text counts as a blank code; the code is padded to the eight places
    // used by the seek.
    acode_ = text::pad_right(param(1).kind() == Value::Kind::Text ? param(1).text() : std::string(), 8);
    db::Cursor& ac = session().get("pl_ac");
    ac.set_order(pl_ac::by_code);
    const bool found = ac.seek_exact(acode_);
    set_caption(s.company().app_pl + "  -  Outstanding Transactions");
    lbl_supplier_.set_caption(found ? text::trim(ac.text(pl_ac::ac_accno)) + "  " + text::trim(ac.text(pl_ac::ac_name))
                                    : std::string("Supplier account not found?"));
    // An unknown supplier does not stop the window: the caption says so and paging starts from a
    // control character instead of a supplier's key.
    pages_.reset({found ? pl_current_key(acode_) : std::string("\x01")});
    show_page(0);
    return true;
}

void pl_credit_control_list_trans::Unload() { frame::update_form_data(*this); }

void pl_credit_control_list_trans::show_page(int n) {
    frame::Session& s = app();
    CurrentView v;
    v.today = s.program.date;
    v.method = pl_ageing_method(s.user.prefs);
    v.period_ends = sales::sl_previous_period_ends(s.company());
    v.base_curr = s.company().app_currency;
    // A page number below 0 is read as page 0. The read comes before the page buttons are set,
    // because they ask pages_ where it now stands.
    rows_ = pl_current_page(s.book(session(), name()), pages_, n < 0 ? 0 : n, v);
    std::vector<std::string> lines;
    for (const CurrentRow& r : rows_) lines.push_back(r.line);
    if (lines.empty()) lines.push_back("No outstanding transactions.");
    list1_.set_rows(std::move(lines));
    list1_.set_list_index(0);
    cmd_details_.set_enabled(false);
    cmd_page_up_.set_enabled(pages_.page() > 0);
    cmd_page_down_.set_enabled(pages_.has_next());
}

void pl_credit_control_list_trans::open_row() {
    const int n = list1_.list_index();
    if (n < 1 || n > static_cast<int>(rows_.size())) return;
    // show_transaction() is given no code, so the pl_th cursor must be selected and standing on
    // the row's transaction first. If the transaction is no longer found, nothing opens.
    db::Cursor& th = session().select("pl_th");
    th.set_order(pl_th::by_code);
    if (!th.seek_exact(rows_[static_cast<size_t>(n - 1)].tcode)) return;
    const std::string problem = frame::show_transaction(ctx());
    if (!problem.empty()) app().message_box(problem + "    ", "Problem", forms::Icon::Stop);
}

}  // namespace acc::purchase
