// The deleted-transactions window `setup_deleted_transactions` (see
// setup_deleted_transactions.h).
#include "maintenance/windows/setup_deleted_transactions.h"

#include <set>

#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/busy_run.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_format.h"
#include "frame/procs/dates.h"
#include "frame/window/input_flags.h"
#include "maintenance/maintenance.h"
#include "nominal/windows/nl_audit_print.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "purchase/pl_undelete.h"
#include "sales/sl_undelete.h"

namespace acc::maintenance {

namespace {

using Values = std::vector<Value>;

constexpr int window_width = 860, page_height = 440, window_height = page_height + 110;
// Both kinds of row add up to this. Sales and purchase: 9 + 8 + 22 + 8 + 17 + 3 + 12 + 1 + 9 + 8 =
// 97; nominal: 9 + 9 + 20 + 21 + 10 + 10 + 1 + 9 + 8 = 97. A changed column width must be made
// good elsewhere in the row, or the codes behind it shift and the buttons read the wrong
// characters.
constexpr int list_width = 97;  // the headed columns; the codes the buttons read stand after them

const char* const info_text =
    "When transactions are deleted they appear in here, for security. These lists can be cleared up to  given "
    "date..  It is posible the account a transaction is associated with may no longer exist.";
const char* const output_text =
    "Please click on the down arrow to the right of the input field to select from the list.   ";

// The accounts of the rows: internal code -> the two fields a row shows.
std::map<std::string, std::pair<std::string, std::string>> accounts_of(db::Cursor& ac, const db::IndexOrder& by_code,
                                                                         const std::set<std::string>& codes,
                                                                         std::string_view code, std::string_view accno,
                                                                         std::string_view name) {
    // The codes come in as a set, so an account is asked for once however many rows name it. A
    // code with no account is simply absent from the result, and the callers show it as not found.
    std::map<std::string, std::pair<std::string, std::string>> out;
    ac.set_order(by_code);
    ac.read_keys_fields(std::vector<std::string>(codes.begin(), codes.end()), {code, accno, name},
                        [&](int64_t, const Values& v) {
                            out.emplace(v[0].text(), std::pair{v[1].text(), v[2].text()});
                            return true;
                        });
    return out;
}

}  // namespace

// Builds the three pages through make_page, then the clear-down panel, which stays hidden until
// its button is pressed. Captions that depend on the company, and the rights of the user, are
// applied later in Load.
setup_deleted_transactions::setup_deleted_transactions()
    : Window("setup_deleted_transactions"),
      pgf_(add<forms::PageFrame>("pgf_ledgers")),
      lbl_info_(add<forms::Label>("lbl_info", info_text)),
      cmd_close_(add<forms::Button>("cmd_close", " Close ")),
      cmd_help_(add<forms::Button>("cmd_help", "  Help  ")),
      cmd_clear_(add<forms::Button>("cmd_clear", "Clear Transactions")),
      cnt_clear_(add<forms::Container>("cnt_clear")),
      lbl_clear_(cnt_clear_.add<forms::Label>("lbl_clear", "Clear down transactions up to")),
      txt_cutoff_(cnt_clear_.add<forms::TextBox>("txt_cutoff", Value(Date{}))),
      cmd_clear_ok_(cnt_clear_.add<forms::Button>("cmd_ok", "OK")),
      cmd_clear_cancel_(cnt_clear_.add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"sl_ac", "sl_th", "pl_ac", "pl_th", "nl_ac", "nl_th"});
    set_caption(caption_text);
    set_width(window_width);
    set_height(window_height);
    set_key_preview(true);
    pgf_.move(8, 8, window_width - 16, page_height);
    make_page(sales, "sl", "Date     A/c     Customer              Ref     Description/Job  Type      Value Deleted  By",
              "Customer Details", "From");
    make_page(purchases, "pl", "Date     A/c     Supplier              Ref     Description/Job  Type      Value Deleted  By",
              "Supplier Details", "From");
    make_page(nominal, "nl", "Date     A/c      Description         Reference                 Debit    Credit Deleted  By",
              "Account Details", "Trans. date: from");
    lbl_info_.move(8, page_height + 14, window_width - 16, 48);
    cmd_close_.move(window_width - 240, page_height + 70, 110, 28);
    cmd_help_.move(window_width - 120, page_height + 70, 110, 28);
    cmd_clear_.move(8, page_height + 70, 160, 28);
    // Stays off until Load finds that the user is a supervisor.
    cmd_clear_.set_enabled(false);
    // Centred across the window: 860 / 2 - 200 = 230, for a panel 400 wide.
    cnt_clear_.move(window_width / 2 - 200, 120, 400, 190);
    cnt_clear_.set_visible(false);
    lbl_clear_.move(16, 16, 220, 20);
    txt_cutoff_.set_input_mask("99/99/9999");
    txt_cutoff_.move(244, 14, 110, 24);
    // The boxes follow the order sales, purchase, nominal, which Load uses for their captions and
    // the clear-down for its choices. They start ticked.
    for (int k = 0; k < 3; ++k) {
        check_clear_[static_cast<size_t>(k)] = &cnt_clear_.add<forms::CheckBox>("check_clear_" + std::to_string(k + 1), "");
        check_clear_[static_cast<size_t>(k)]->move(16, 50 + 26 * k, 360, 20);
        check_clear_[static_cast<size_t>(k)]->set_value(Value(true));
    }
    cmd_clear_ok_.move(100, 140, 90, 28);
    cmd_clear_cancel_.move(210, 140, 90, 28);
    cmd_clear_.on_click = [this] { open_clear_down(); };
    cmd_clear_cancel_.on_click = [this] { close_clear_down(); };
    cmd_clear_ok_.on_click = [this] { clear_down_deleted_transactions(); };
    cmd_close_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    // These two lists are read when their page is opened, which spares the reading if the user
    // never goes there. The sales list is read in Init instead.
    pages_[purchases].page->on_activate = [this] { load_list(purchases); };
    pages_[nominal].page->on_activate = [this] { load_list(nominal); };
}

// Builds one ledger's page and ties its controls to the shared methods, passing k so that each of
// them finds its page again in pages_.
void setup_deleted_transactions::make_page(Ledger k, const char* key, const char* heading, const char* account_caption,
                                           const char* from_caption) {
    LedgerPage& p = pages_[static_cast<size_t>(k)];
    const std::string n(key);
    p.page = &pgf_.add_page("pg_" + n);
    forms::Page& pg = *p.page;
    const int w = window_width - 40;
    p.heading = &pg.add<forms::Label>("lbl_heading", heading);
    p.heading->move(8, 8, w, 18);
    p.list = &pg.add<forms::ListBox>("lst_" + n);
    p.list->move(8, 28, w, 270);
    // The list shows this many characters; the rest of a row is read back through hidden_text.
    p.list->set_visible_width(list_width);
    p.count = &pg.add<forms::Label>("lbl_count", "");
    p.count->move(8, 304, 300, 20);
    p.details = &pg.add<forms::Button>("cmd_details", "Transaction Details");
    p.details->move(8, 330, 160, 28);
    p.account = &pg.add<forms::Button>("cmd_account", account_caption);
    p.account->move(176, 330, 160, 28);
    // The nominal page gets no undelete button, which is why the other methods test p.undelete
    // before using it.
    if (k != nominal) {
        p.undelete = &pg.add<forms::Button>("cmd_undelete", "Undelete Transaction");
        p.undelete->move(344, 330, 170, 28);
        p.undelete->set_enabled(false);
        p.undelete->on_click = [this, k] { undelete(k); };
    }
    auto& from_label = pg.add<forms::Label>("lbl_from", from_caption);
    from_label.move(8, 372, 116, 20);
    p.from = &pg.add<forms::TextBox>("txt_from", Value(Date{}));
    p.from->set_input_mask("99/99/9999");
    p.from->move(128, 370, 110, 24);
    auto& to_label = pg.add<forms::Label>("lbl_to", "to");
    to_label.move(246, 372, 30, 20);
    p.to = &pg.add<forms::TextBox>("txt_to", Value(Date{}));
    p.to->set_input_mask("99/99/9999");
    p.to->move(280, 370, 110, 24);
    p.output = &pg.add<forms::ComboBox>("cbo_output");
    p.output->move(400, 370, 140, 24);
    p.report = &pg.add<forms::Button>("cmd_report", "Run Report");
    p.report->move(548, 368, 100, 28);
    for (forms::Button* b : {p.details, p.account}) b->set_enabled(false);
    p.list->on_click = [this, k] { row_chosen(k); };
    p.list->on_interactive_change = [this, k] { row_chosen(k); };
    // The row has to be chosen first, as transaction_details does nothing while its button is
    // disabled.
    p.list->on_dbl_click = [this, k] {
        row_chosen(k);
        transaction_details(k);
    };
    // Holds a reference to the page, so the elements of pages_ must stay in place as long as the
    // window lives.
    p.list->on_mouse_enter = [this, &p] { frame::list_mouse_enter(*this, *p.list); };
    p.details->on_click = [this, k] { transaction_details(k); };
    p.account->on_click = [this, k] { account_details(k); };
    // The flag tells check_dates which field was just left, and so which one to mark.
    p.from->on_lost_focus = [this, k] { check_dates(k, true); };
    p.to->on_lost_focus = [this, k] { check_dates(k, false); };
    p.output->on_lost_focus = [this, k] { check_output(k); };
    p.report->on_click = [this, k] { run_report(k); };
}

bool setup_deleted_transactions::Load() {
    frame::setup(*this);
    frame::Session& s = app();
    const frame::CompanyContext& co = s.company();
    using company::Area;
    const company::Rights rights = s.rights();
    // Setup's digit "2": open for viewing only.
    if (rights.view_only(Area::setup) && rights.may_open(Area::setup)) set_caption(std::string(caption_text) + "  (VIEW ONLY)");
    const std::array<const std::string*, 3> names = {&co.app_sl, &co.app_pl, &co.app_nl};
    // Clearing down is for supervisors; both clear-down methods test this again.
    cmd_clear_.set_enabled(s.user.super);
    const std::array<Area, 3> areas = {Area::sales_ledger, Area::purchase_ledger, Area::nominal_ledger};
    // Has to come before the loop, which copies s.report.types into each page's output list.
    frame::app_get_report_types(s);
    for (size_t k = 0; k < pages_.size(); ++k) {
        LedgerPage& p = pages_[k];
        p.page->set_caption(*names[k]);
        check_clear_[k]->set_caption(*names[k]);
        // A ledger the user may not open keeps its page, but disabled.
        p.page->set_enabled(rights.may_open(areas[k]));
        p.count->set_caption("");
        p.from->set_value(Value(co.app_fys));
        p.to->set_value(Value(co.app_fye));
        p.output->clear_items();
        for (const std::string& t : s.report.types) p.output->add_item(t);
        // Picks the second output type when there are at least two. Otherwise 0 leaves nothing
        // chosen, and run_report refuses until the user picks one.
        p.output->set_list_index(p.output->items().size() >= 2 ? 2 : 0);
    }
    return true;
}

bool setup_deleted_transactions::Init() {
    frame::setup_display(*this);
    std::vector<forms::Control*> fonts;
    for (LedgerPage& p : pages_) {
        fonts.push_back(p.list);
        fonts.push_back(p.heading);
    }
    // The heading needs the same font as the list, because its words are lined up with the columns
    // by spaces.
    for (forms::Control* c : fonts) frame::use_list_font(app(), {c});
    app().formpos(*this);
    // Comes last, when the controls are set up. No activation handler is set for the sales page,
    // so this is its first filling.
    load_list(sales);
    return true;
}

void setup_deleted_transactions::Unload() { frame::update_form_data(*this); }

bool setup_deleted_transactions::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    Release();
    return true;
}

// ---- The lists.

std::vector<std::string> setup_deleted_transactions::sales_or_purchase_rows(Ledger k) {
    frame::Session& s = app();
    const bool pl = k == purchases;
    db::Cursor& th = session().get(pl ? "pl_th" : "sl_th");
    struct Row {
        Date tdate, dldate;
        std::string acode, ref, desc, dlwho, tcode;
        int type;
        Decimal value;
    };
    // The transactions are gathered first and the accounts looked up afterwards in one pass,
    // rather than one lookup for each row.
    std::vector<Row> rows;
    const std::vector<std::string_view> fields = {"th_tdate", "th_acode", "th_ref", "th_desc", "th_type",
                                                  "th_value", "th_dldate", "th_dlwho", "th_tcode"};
    // The values arrive in the order of fields, while Row groups its members by type; v[6], the
    // deletion date, therefore goes in second and v[4], the type, next to last. A change to either
    // order has to be made here too.
    auto keep = [&](int64_t, const Values& v) {
        rows.push_back({v[0].date(), v[6].date(), v[1].text(), v[2].text(), v[3].text(), v[7].text(), v[8].text(),
                        static_cast<int>(v[4].integer()), v[5].number()});
        return true;
    };
    // The sales order starts with the history mark, so the range "D" to "D" reaches the deleted
    // rows directly. The purchase order used here starts with the date, so the whole range is read
    // and each row is tested for "D".
    if (pl) {
        th.set_order(data::pl_th::by_date_type_ref);
        th.scan_range_fields("", "", fields, {{"th_hist", db::FieldTest::equal, Value("D")}}, keep, true);
    } else {
        th.set_order(data::sl_th::by_history_date);
        th.scan_range_fields("D", "D", fields, keep, true);
    }
    std::set<std::string> codes;
    for (const Row& r : rows) codes.insert(r.acode);
    const auto accounts = accounts_of(session().get(pl ? "pl_ac" : "sl_ac"), pl ? data::pl_ac::by_code : data::sl_ac::by_code,
                                      codes, "ac_acode", "ac_accno", "ac_name");
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        auto a = accounts.find(r.acode);
        std::string row = frame::fixed(frame::list_date(s, r.tdate), 9);
        // A missing account still fills its columns, with blanks here and "Not found?" for the
        // name, so that everything after it keeps its place.
        row += a == accounts.end() ? std::string(8, ' ') : frame::fixed(a->second.first, 8);
        row += frame::fixed(a == accounts.end() ? std::string("Not found?") : text::left(a->second.second, 21), 22);
        row += frame::fixed(text::trim(r.ref), 8);
        // Cutting to 16 inside a width of 17 leaves a blank before the next column; the name above
        // does the same with 21 in 22.
        row += frame::fixed(text::left(r.desc, 16), 17);
        row += frame::fixed(data::tran_short(r.type), 3);
        row += frame::list_amount(s, r.value, "9,999,999.99") + " ";
        row += frame::fixed(frame::list_date(s, r.dldate), 9);
        row += frame::fixed(r.dlwho, 8);
        // The hidden part: account code at 0 to 7, transaction code at 8 to 15, type at 16 and 17.
        // Type 9 is stored as " 9", so readers trim it before comparing.
        row += frame::fixed(r.acode, 8) + frame::fixed(r.tcode, 8) + text::pad_left(std::to_string(r.type), 2);
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<std::string> setup_deleted_transactions::nominal_rows() {
    frame::Session& s = app();
    db::Cursor& th = session().get("nl_th");
    struct Row {
        Date tdate, dldate;
        std::string ncode, desc, dlwho, ntran;
        Decimal debit, credit;
    };
    std::vector<Row> rows;
    th.set_order(data::nl_th::by_date_leg);
    // A nominal row counts as deleted when th_dlwho is filled in; the whole date order is read and
    // tested for that.
    th.scan_range_fields("", "", {"th_tdate", "th_ncode", "th_desc", "th_debit", "th_credit", "th_dldate", "th_dlwho", "th_ntran"},
                         {{"th_dlwho", db::FieldTest::not_blank}},
                         [&](int64_t, const Values& v) {
                             // As in the other ledgers, the values are regrouped here to fit Row:
                             // both dates, then the texts, then the amounts.
                             rows.push_back({v[0].date(), v[5].date(), v[1].text(), v[2].text(), v[6].text(), v[7].text(),
                                             v[3].number(), v[4].number()});
                             return true;
                         },
                         true);
    std::set<std::string> codes;
    for (const Row& r : rows) codes.insert(r.ncode);
    const auto accounts = accounts_of(session().get("nl_ac"), data::nl_ac::by_code, codes, "ac_ncode", "ac_accno", "ac_desc");
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        auto a = accounts.find(r.ncode);
        std::string row = frame::fixed(frame::list_date(s, r.tdate), 9);
        row += frame::fixed(a == accounts.end() ? std::string() : a->second.first, 9);
        row += frame::fixed(a == accounts.end() ? std::string("Not found?") : text::left(a->second.second, 19), 20);
        row += frame::fixed(text::left(r.desc, 21), 21);
        row += frame::list_amount(s, r.debit, "999,999.99");
        row += frame::list_amount(s, r.credit, "999,999.99") + " ";
        row += frame::fixed(frame::list_date(s, r.dldate), 9);
        row += frame::fixed(r.dlwho, 8);
        // The order is the reverse of the other ledgers: here the transaction's key comes first,
        // at 0 to 7, and the account code second, at 8 to 15. transaction_details and
        // account_details allow for this.
        row += frame::fixed(r.ntran, 8) + frame::fixed(r.ncode, 8);
        out.push_back(std::move(row));
    }
    return out;
}

// Reads one ledger's rows again and leaves nothing chosen. It serves the first showing, the return
// to a page and the refresh after a clear-down.
void setup_deleted_transactions::load_list(Ledger k) {
    LedgerPage& p = pages_[static_cast<size_t>(k)];
    frame::BusyRun busy(app());
    // A stand-by line, disabled with the list. It is shorter than the visible width, so it has no
    // hidden text and row_chosen would not accept it.
    p.list->set_rows({"Loading......."});
    p.list->set_enabled(false);
    // The old choice goes with the old rows, so the buttons that act on it go off until a new row
    // is picked.
    for (forms::Button* b : {p.details, p.account}) b->set_enabled(false);
    if (p.undelete) p.undelete->set_enabled(false);
    std::vector<std::string> rows = k == nominal ? nominal_rows() : sales_or_purchase_rows(k);
    const size_t n = rows.size();
    p.list->set_rows(std::move(rows));
    p.list->set_list_index(0);
    p.list->set_enabled(true);
    p.count->set_caption("Transactions " + frame::money_text(app(), Decimal(static_cast<long long>(n)), "999,999,999"));
}

// ---- The buttons.

void setup_deleted_transactions::row_chosen(Ledger k) {
    LedgerPage& p = pages_[static_cast<size_t>(k)];
    // The order of the tests matters: hidden_text is asked for just when the position is within 1
    // to the row count.
    const bool chosen = p.list->list_index() >= 1 && p.list->list_index() <= p.list->row_count() &&
                        !p.list->hidden_text(p.list->list_index()).empty();
    for (forms::Button* b : {p.details, p.account}) b->set_enabled(chosen);
    // A contra never comes back; undeleting takes Setup's digit "0".
    if (p.undelete)
        p.undelete->set_enabled(chosen && text::trim(p.list->hidden_text(p.list->list_index()).substr(16)) != "9" &&
                                may_undelete());
}

// One test shared by the button's state in row_chosen and the refusal in undelete.
bool setup_deleted_transactions::may_undelete() { return app().rights().may_delete(company::Area::setup); }

// Brings one deleted transaction back through its ledger's own call, then takes its row out of the
// list without reading the table again. On a refusal the list stays as it is.
void setup_deleted_transactions::undelete(Ledger k) {
    LedgerPage& p = pages_[static_cast<size_t>(k)];
    frame::Session& s = app();
    const int n = p.list->list_index();
    if (!p.undelete || n < 1 || n > p.list->row_count()) return;
    const std::string hidden = p.list->hidden_text(n);
    // Refused here too for a contra or a user without the right, whatever the button showed.
    if (hidden.size() < 18 || text::trim(hidden.substr(16)) == "9" || !may_undelete()) return;
    if (s.message_box(undelete_question, "Check", forms::Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes) return;
    // The transaction code, held after the eight characters of the account code.
    const std::string code = hidden.substr(8, 8);
    std::string refused;
    std::vector<std::string> notices;
    {
        // The block ends the busy state before any message is shown.
        frame::BusyRun busy(s);
        if (k == sales) {
            auto r = sales::sl_undelete_transaction(ctx(), code);
            if (r) notices = r->notices;
            else refused = r.reason();
        } else {
            auto r = purchase::pl_undelete_transaction(ctx(), code);
            if (r) notices = r->notices;
            else refused = r.reason();
        }
    }
    if (!refused.empty()) {
        // The refusal is recognised by its wording: one that starts with the nominal ledger's name
        // and " account not found for " is shown as information under its own title. Changing that
        // text in the undelete calls means changing it here.
        const std::string& nl = s.company().app_nl;
        const char* title = k == purchases && refused == purchase::undelete_not_found_text ? "Lookup failed" : "Undelete failed";
        if (refused.rfind(nl + " account not found for ", 0) == 0)
            s.message_box(refused, "No valid " + nl + " account", forms::Icon::Information);
        else
            s.message_box(refused, title, forms::Icon::Stop);
        return;
    }
    for (const std::string& notice : notices) s.message_box(notice, "Alternative account used", forms::Icon::Information);
    // The row leaves the list; the rows after it move up one place.
    std::vector<std::string> rows = p.list->rows();
    // Positions count from 1 and the vector from 0, so row 3 is element 2.
    rows.erase(rows.begin() + (n - 1));
    const size_t left = rows.size();
    p.list->set_rows(std::move(rows));
    p.list->set_list_index(0);
    p.count->set_caption("Transactions " + frame::money_text(s, Decimal(static_cast<long long>(left)), "999,999,999"));
    // With nothing chosen now, this turns the buttons off.
    row_chosen(k);
}

// Finds the transaction behind the chosen row in its own table and shows it. The row holds just
// keys, so the record is sought afresh on each call.
void setup_deleted_transactions::transaction_details(Ledger k) {
    LedgerPage& p = pages_[static_cast<size_t>(k)];
    const int n = p.list->list_index();
    // The test of the button stops a double click where row_chosen accepted no row.
    if (n < 1 || n > p.list->row_count() || !p.details->enabled()) return;
    const std::string hidden = p.list->hidden_text(n);
    // The table is selected, not merely fetched, and the cursor is then placed on the record:
    // show_transaction below is handed the context alone, with no code to look up.
    db::Cursor& th = session().select(k == sales ? "sl_th" : k == purchases ? "pl_th" : "nl_th");
    bool found;
    if (k == nominal) {
        th.set_order(data::nl_th::by_leg);
        // The nominal key is at the front of the hidden text, the sales and purchase code in its
        // second eight characters.
        found = th.seek_exact(hidden.substr(0, 8));
    } else {
        th.set_order(k == sales ? data::sl_th::by_code : data::pl_th::by_code);
        found = th.seek_exact(hidden.substr(8, 8));
    }
    if (!found) {
        app().message_box(not_found_text, "Lookup failed", forms::Icon::Stop);
        return;
    }
    const std::string problem = frame::show_transaction(ctx());
    if (!problem.empty()) app().message_box(problem, "Problem", forms::Icon::Exclamation);
}

void setup_deleted_transactions::account_details(Ledger k) {
    LedgerPage& p = pages_[static_cast<size_t>(k)];
    const int n = p.list->list_index();
    if (n < 1 || n > p.list->row_count()) return;
    const std::string hidden = p.list->hidden_text(n);
    // The account code is second in a nominal row and first in the others.
    const std::string code = k == nominal ? hidden.substr(8, 8) : hidden.substr(0, 8);
    const char* window = k == sales ? "sl_account_details" : k == purchases ? "pl_account_details" : "nl_account_details";
    app().doform(window, {Value(code)});
}

// Checks the range of dates whenever either field is left, and keeps the report button off while
// the start lies after the end.
void setup_deleted_transactions::check_dates(Ledger k, bool from_left) {
    LedgerPage& p = pages_[static_cast<size_t>(k)];
    // Both marks and the button are reset first, so correcting one field also clears a mark left
    // on the other.
    for (forms::TextBox* t : {p.from, p.to}) t->set_back_colour(std::nullopt);
    p.report->set_enabled(true);
    const Date from = p.from->value().kind() == Value::Kind::Date ? p.from->value().date() : Date{};
    const Date to = p.to->value().kind() == Value::Kind::Date ? p.to->value().date() : Date{};
    // Equal dates pass and give a single day. From 2 May to 1 May fails, and the field just left
    // is coloured.
    if (from > to) {
        (from_left ? p.from : p.to)->set_back_colour(frame::mandatory_colour);
        p.report->set_enabled(false);
    }
}

// Position 0 means that no output type is chosen; the field is then coloured and the user told. A
// later valid choice removes the colour.
void setup_deleted_transactions::check_output(Ledger k) {
    LedgerPage& p = pages_[static_cast<size_t>(k)];
    if (p.output->list_index() == 0) {
        p.output->set_back_colour(frame::mandatory_colour);
        app().message_box(k == nominal ? std::string(output_text) + " " : std::string(output_text), "Invalid output type",
                          forms::Icon::Exclamation);
    } else {
        p.output->set_back_colour(std::nullopt);
    }
}

void setup_deleted_transactions::run_report(Ledger k) {
    LedgerPage& p = pages_[static_cast<size_t>(k)];
    // Pressing the button without an output type gives the same mark and message as leaving the
    // field.
    if (p.output->list_index() == 0) {
        check_output(k);
        return;
    }
    frame::Session& s = app();
    // The choice is passed on through the session, not as a parameter, so it has to be set before
    // the report starts.
    s.report.output = p.output->list_index();
    const Date from = p.from->value().date(), to = p.to->value().date();
    // The nominal report is called directly; the other two are opened by name with the dates as
    // parameters.
    if (k == nominal) nominal::nl_deleted_transactions(ctx(), from, to);
    else s.open(k == sales ? "sl_deleted_transactions" : "pl_deleted_transactions", {Value(from), Value(to), Value(true)});
}

// ---- The clear-down panel.

void setup_deleted_transactions::open_clear_down() {
    if (!app().user.super) return;
    cmd_clear_.set_enabled(false);
    // The pages are disabled behind the panel, so the lists cannot be used until it is closed.
    pgf_.set_enabled(false);
    cnt_clear_.set_visible(true);
    const frame::Book book = ctx();
    // Worked out from the book's current date at each opening, so a cutoff typed earlier is not
    // kept.
    txt_cutoff_.set_value(Value(clear_down_default_cutoff(book.now().date())));
    app().set_focus(txt_cutoff_);
}

// Undoes what open_clear_down did, without clearing anything. The button may simply be enabled
// again, because the panel opens for supervisors alone.
void setup_deleted_transactions::close_clear_down() {
    pgf_.set_enabled(true);
    cnt_clear_.set_visible(false);
    cmd_clear_.set_enabled(true);
    app().set_focus(cmd_clear_);
}

void setup_deleted_transactions::clear_down_deleted_transactions() {
    frame::Session& s = app();
    if (!s.user.super) return;  // offered to supervisors alone, refused here for anyone else
    if (s.message_box(confirm_text, "Confirm", forms::Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes) return;
    // A value that is not a date is passed on as an empty date, and clear_down gives its answer to
    // that.
    const Date cutoff = txt_cutoff_.value().kind() == Value::Kind::Date ? txt_cutoff_.value().date() : Date{};
    const ClearDownLedgers ledgers{check_clear_[0]->checked(), check_clear_[1]->checked(), check_clear_[2]->checked()};
    // The function called on the spot confines the busy state to the clearing, so it is over
    // before the outcome is shown.
    frame::Result<std::string> done = [&] {
        frame::BusyRun busy(s);
        return clear_down(ctx(), cutoff, ledgers);
    }();
    if (done) s.message_box(completed_text, "Finished", forms::Icon::Information);
    else s.message_box(done.reason(), "Clear down", forms::Icon::Stop);
    // The panel closes after a refusal too; to try again the user has to start over.
    pgf_.set_enabled(true);
    cnt_clear_.set_visible(false);
    // All three lists are read again, whichever ledgers were ticked, so that no page shows rows
    // that are gone.
    for (Ledger k : {sales, purchases, nominal}) load_list(k);
    s.set_focus(cmd_close_);
}

}  // namespace acc::maintenance
