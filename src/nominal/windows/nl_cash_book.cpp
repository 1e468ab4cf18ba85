// The cash book: balances of the cash and bank accounts and the door to the cash work.
#include "nominal/windows/nl_cash_book.h"

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "frame/window/scaling.h"
#include "nominal/windows/nl_cash.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "frame/report/report_format.h"

namespace acc::nominal {

namespace {

// The titles are spaced by hand to stand over the fields cash_book_row builds: "Description"
// begins at offset 10, after the 8-character code and 2 blanks. A field width changed there has to
// be changed here as well, and in row_width and the offsets below.
constexpr const char* heading =
    "A/c       Description                                            Balance   LastPosting          Remittances";
// A zero-based offset into a string that may be shorter than 39 characters; Init reads a missing
// position as off, and the OK button pads the string before writing.
constexpr size_t prefs_remittances = 38;  // position 39 of the user's options
// Code, gap, description, balance, currency mark and date take 8 + 2 + 40 + 22 + 3 + 10 = 85
// characters, so a cut at 86 leaves out the whole remittance column.
constexpr size_t visible_without_remittances = 86;  // up to the end of "LastPosting"

// One payment type with the account it pays from and the running sum of its advices; load_list
// fills these before it reads the accounts.
struct Remittance {
    std::string code, ncode;
    Decimal total;
};

}  // namespace

// The fields are cut or padded so that the visible part is row_width characters: 85 up to the date
// plus 22 for remittances makes 107. The list keeps no other record of which account a row stands
// for, so selected_code() and selected_currency() read it back from the text behind that part.
std::string cash_book_row(const frame::Session& s, const std::string& accno, const std::string& desc,
                          const Decimal& balance, bool foreign, Date last_posting, const Decimal& remittance,
                          bool show_remittance, const std::string& ncode, const std::string& currency) {
    // Cutting before padding matters: a description of 45 characters left uncut would push the
    // balance, the date and the hidden code 5 places to the right.
    std::string row = text::pad_right(text::left(accno, 8), 8) + "  " + text::pad_right(text::left(desc, 40), 40) +
                      frame::list_amount(s, balance, cash::wide_picture) + (foreign ? "*  " : "   ") +
                      text::pad_right(last_posting.blank() ? std::string() : last_posting.dtoc(s.date_format()), 10);
    // The column is filled with 22 blanks even when it is not shown, so the internal code starts
    // at offset 107 in both layouts.
    row += show_remittance ? frame::list_amount(s, remittance, cash::wide_picture, true) : std::string(22, ' ');
    // The internal code lies at offsets 107 to 114 and the currency at 115 to 117, beyond the
    // width the list is told to show.
    return row + text::pad_right(ncode, 8) + text::pad_right(currency, 3);
}

nl_cash_book::nl_cash_book()
    : Window("nl_cash_book"),
      lbl_heading_(add<forms::Label>("lbl_heading", heading)),
      lst_accounts_(add<forms::ListBox>("lst_accounts")),
      lbl_total_caption_(add<forms::Label>("lbl_total_caption", "Total balance:")),
      lbl_total_(add<forms::Label>("lbl_total", "")),
      lbl_hint_(add<forms::Label>("lbl_hint", "To reconcile an account, double left click on the account above, or "
                                              "single left click then click on the Account Statement button.")),
      chk_remittances_(add<forms::CheckBox>("chk_remittances", "View remittance amounts")),
      cmd_statement_(add<forms::Button>("cmd_statement", "Account Statement")),
      cmd_details_(add<forms::Button>("cmd_details", "Account Details")),
      cmd_new_(add<forms::Button>("cmd_new", "New Account")),
      cmd_transfer_(add<forms::Button>("cmd_transfer", "Transfer Funds")),
      cmd_receipt_(add<forms::Button>("cmd_receipt", "Single Receipt")),
      cmd_payment_(add<forms::Button>("cmd_payment", "Single Payment")),
      cmd_receipt_multi_(add<forms::Button>("cmd_receipt_multi", "Multiple Receipt")),
      cmd_payment_multi_(add<forms::Button>("cmd_payment_multi", "Multiple Payment")),
      cmd_opening_(add<forms::Button>("cmd_opening", "Opening Balance")),
      cmd_revalue_(add<forms::Button>("cmd_revalue", "Revalue")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    // The tables load_list reads.
    uses_tables({"pl_ra", "nl_ac", "nl_th", "ac_cd"});
    set_key_preview(true);
    // Laid out for the narrow width; the remittance column widens the list.
    constexpr int inner = 720 - 16;
    set_width(720);
    lbl_heading_.move(8, 8, inner, 16);
    lst_accounts_.move(8, 26, inner, 290);
    lbl_total_caption_.move(8, 322, 110, 20);
    lbl_total_.move(120, 322, 200, 20);
    lbl_hint_.move(8, 346, inner, 20);
    chk_remittances_.move(8, 372, 240, 22);
    // The order gives the place on the window, row by row with four to a row; the loop below
    // counts on exactly 12 entries.
    forms::Button* buttons[] = {&cmd_statement_, &cmd_details_, &cmd_new_,           &cmd_transfer_,
                                &cmd_receipt_,   &cmd_payment_, &cmd_receipt_multi_, &cmd_payment_multi_,
                                &cmd_opening_,   &cmd_revalue_, &cmd_help_,          &cmd_ok_};
    // With an inner width of 704 and three gaps of 6, this is 686 / 4 = 171 in whole pixels.
    constexpr int button_width = (inner - 3 * 6) / 4;
    // Button 5, for example, falls in column 1 of row 1: left 8 + 177 = 185, top 402 + 34 = 436.
    for (int i = 0; i < 12; ++i)
        buttons[i]->move(8 + (i % 4) * (button_width + 6), 402 + (i / 4) * 34, button_width, 28);
    set_height(402 + 3 * 34 + 8);
    lst_accounts_.set_heading(heading);
    lst_accounts_.set_visible_rows(15);
    lst_accounts_.on_click = [this] { row_chosen(); };
    // The current row is taken first, so the statement button's state is up to date before it is
    // tested. Going through the button's click keeps a double click and the button on one path.
    lst_accounts_.on_dbl_click = [this] {
        row_chosen();
        if (cmd_statement_.enabled()) app().click(cmd_statement_);
    };
    lst_accounts_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_accounts_); };
    // The width is set before the list is rebuilt; load_list reads the tick itself and decides
    // from it whether the advices are read at all.
    chk_remittances_.on_click = [this] {
        size_to_choice();
        load_list();
    };
    cmd_statement_.on_click = [this] { open_for_account("nl_cash_statement", true); };
    cmd_details_.on_click = [this] { open_for_account("nl_cash_account"); };
    // An empty code asks nl_cash_account for a new account, so this button needs no selected row.
    cmd_new_.on_click = [this] { app().open("nl_cash_account", {Value(std::string())}); };
    cmd_transfer_.on_click = [this] { open_for_account("nl_cash_transfer"); };
    cmd_receipt_.on_click = [this] { open_for_account("nl_journal_receipt"); };
    cmd_payment_.on_click = [this] { open_for_account("nl_journal_payment"); };
    // A company registered for tax gets the window with tax columns (_wt), another the one without
    // (_nt).
    cmd_receipt_multi_.on_click = [this] {
        open_for_account(app().company().app_istax ? "nl_journal_receipt_multi_wt" : "nl_journal_receipt_multi_nt");
    };
    cmd_payment_multi_.on_click = [this] {
        open_for_account(app().company().app_istax ? "nl_journal_payment_multi_wt" : "nl_journal_payment_multi_nt");
    };
    cmd_opening_.on_click = [this] { open_for_account("nl_cash_opening_balance"); };
    cmd_revalue_.on_click = [this] { open_for_account("nl_cash_revaluation"); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    // The choice reaches the user's options here and not when the box is ticked. Escape ends up
    // here too, because KeyPress clicks this button.
    cmd_ok_.on_click = [this] {
        std::string& prefs = app().user.prefs;
        // A string of 10 characters grows to 39, the gap filled with '0', so the write below stays
        // inside the string.
        if (prefs.size() <= prefs_remittances) prefs.resize(prefs_remittances + 1, '0');
        prefs[prefs_remittances] = chk_remittances_.checked() ? '1' : '0';
        Release();
    };
}

bool nl_cash_book::Load() {
    frame::setup(*this);
    return true;
}

// Settles rights, fonts, the remittance choice and the width. The list is not filled here but by
// Activate, which relies on may_add_ being set by now.
bool nl_cash_book::Init() {
    app().formpos(*this);
    const frame::Session& s = app();
    // Kept for the life of the window; row_chosen combines it with the selection for the posting
    // buttons.
    may_add_ = cash::may_add(s);
    set_caption(cash::caption(s, "Cash and Bank Accounts"));
    cmd_new_.set_enabled(may_add_);
    // Heading and list share one font because the titles line up with the columns by character
    // position. The casts give the braced list a single element type, without which the loop would
    // not compile.
    for (forms::Control* c : {static_cast<forms::Control*>(&lbl_heading_), static_cast<forms::Control*>(&lst_accounts_)}) {
        c->set_font_name(s.display.listfontname);
        c->set_font_size(s.display.listfontsize);
    }
    const std::string& prefs = s.user.prefs;
    // The length is tested before the position is read; a short string means the box starts
    // unticked.
    chk_remittances_.set_value(Value(prefs.size() > prefs_remittances && prefs[prefs_remittances] == '1'));
    frame::setup_display(*this);
    // Needs the box already set, and works from the widths the controls have at this point, so it
    // comes last.
    size_to_choice();
    return true;
}

void nl_cash_book::Activate() { load_list(); }

void nl_cash_book::Unload() {
    frame::update_form_data(*this);
}

// Returns true when the key has been dealt with. Escape counts as OK, so leaving this way keeps
// the remittance choice as well.
bool nl_cash_book::KeyPress(int key, int shift_state) {
    if (key == forms::key::escape && shift_state == 0) {
        app().click(cmd_ok_);
        return true;
    }
    // An exact comparison: Alt together with Shift or Ctrl is passed on.
    if (shift_state != forms::mod::alt) return false;
    // R and P open the multiple-line windows; the single receipt and payment have no key.
    const std::pair<int, forms::Button*> keys[] = {
        {'O', &cmd_ok_},          {'S', &cmd_statement_},     {'D', &cmd_details_},       {'N', &cmd_new_},
        {'T', &cmd_transfer_},    {'R', &cmd_receipt_multi_}, {'P', &cmd_payment_multi_}, {'B', &cmd_opening_},
        {'V', &cmd_revalue_},     {'H', &cmd_help_}};
    for (auto [k, b] : keys)
        if (std::toupper(key) == k) {
            // The letter of a disabled button is still taken as handled, but nothing opens.
            if (b->enabled()) app().click(*b);
            return true;
        }
    return false;
}

bool nl_cash_book::remittances_on() const { return chk_remittances_.checked(); }

// The list and its heading widen by the remittance column; the rest stays in place.
void nl_cash_book::size_to_choice() {
    const bool on = remittances_on();
    const frame::Session& s = app();
    // The list is widened by a difference and not set to a width, so wide_ has to record what has
    // been applied; without it a second call with the same choice would widen the list again.
    if (on != wide_) {
        // Both widths go through form_width before they are subtracted, so the step follows the
        // display scaling. Unscaled it is 180, taking the list from 704 to 884 and back.
        const int delta = (frame::form_width(s, 900) - frame::form_width(s, 720)) * (on ? 1 : -1);
        for (forms::Control* c : {static_cast<forms::Control*>(&lbl_heading_), static_cast<forms::Control*>(&lst_accounts_)})
            c->move(c->left(), c->top(), c->width() + delta, c->height());
        wide_ = on;
    }
    set_width(frame::form_width(s, on ? 900 : 720));
    lbl_heading_.set_caption(on ? heading : text::left(heading, visible_without_remittances));
    lst_accounts_.set_heading(lbl_heading_.caption());
    // Shows 107 or 86 characters; the internal code and currency behind them stay in the row text
    // but out of sight.
    lst_accounts_.set_visible_width(static_cast<int>(on ? row_width : visible_without_remittances));
}

// Works in three passes: payment types, then unpaid advices summed by type, then the cash accounts
// with their balances. The rows are sorted and shown, and the buttons are set again for the row
// now current.
void nl_cash_book::load_list() {
    const frame::Session& s = app();
    const bool on = remittances_on();
    std::vector<Remittance> remittances;
    if (on) {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // Returning false ends a scan, true goes on to the next record; the cap keeps the types to
        // max_rows.
        cd.scan("Y", [&](db::Cursor& r) {
            if (remittances.size() >= static_cast<size_t>(max_rows)) return false;
            remittances.push_back({r.text("cd_code"), r.text("cd_ncode1"), Decimal()});
            return true;
        });
        db::Cursor& ra = session().get("pl_ra");
        ra.set_order(data::pl_ra::by_tran_date);
        // The key of eight blanks picks the advices whose transaction date is still empty.
        ra.scan(std::string(8, ' '), [&](db::Cursor& r) {
            // A filled ra_tcode ends the scan and does not just skip the record, so the order of
            // the index matters here.
            if (!text::trim(r.text("ra_tcode")).empty()) return false;
            const std::string type = r.text("ra_pmcode");
            // An advice without a payment type belongs to no account and is passed over.
            if (text::trim(type).empty()) return true;
            for (Remittance& e : remittances)
                if (e.code == type) {
                    e.total = (e.total + r.number("ra_value")).round(2);
                    break;
                }
            return true;
        });
    }

    // Padded to three like the account's currency below, so that the two compare equal when they
    // name the same currency.
    const std::string home = text::pad_right(s.company().app_currency, 3);
    // The first day that must not count, as key text that can follow the account code in the
    // index.
    const std::string after = s.program.date.add_days(1).dtos();
    std::vector<std::string> rows;
    Decimal total;
    db::Cursor& ac = session().get("nl_ac");
    db::Cursor& th = session().get("nl_th");
    th.set_order(data::nl_th::by_account_date);
    ac.set_order(data::nl_ac::by_cash_code);
    ac.scan("Y", [&](db::Cursor& a) {
        // Accounts with a status are passed over before the cap is tested, so they use up none of
        // the 200 rows.
        if (!text::trim(a.text("ac_status")).empty()) return true;
        if (rows.size() >= static_cast<size_t>(max_rows)) return false;
        const std::string ncode = a.text("ac_ncode");
        // Only the postings dated after the working date are read.
        Decimal future;
        // Starts at the account's first posting after the working date and ends with that account.
        th.scan_range(ncode + after, ncode, [&](db::Cursor& t) {
            // A posting with th_dlwho filled is left out of the sum.
            if (text::trim(t.text("th_dlwho")).empty())
                future = (future + t.number("th_debit") - t.number("th_credit")).round(2);
            return true;
        });
        // With a stored balance of 1,000 and later postings of 200 debit and 50 credit, future is
        // 150 and the row shows 850.
        const Decimal balance = a.number("ac_cshbal") - future;
        Decimal remittance;
        if (on)
            for (const Remittance& e : remittances)
                if (e.ncode == ncode) {
                    remittance = e.total;
                    break;
                }
        const std::string curr = text::pad_right(a.text("ac_curr"), 3);
        rows.push_back(cash_book_row(s, a.text("ac_accno"), a.text("ac_desc"), balance,
                                     !text::trim(curr).empty() && curr != home, a.date("ac_pdate"), remittance, on,
                                     ncode, curr));
        // The balances are in home currency, for foreign accounts too, so they can be added up.
        // The total covers the rows listed.
        total = (total + balance).round(2);
        return true;
    });
    // The visible text begins with the account code, so the list comes out in code order whatever
    // order the index gave.
    std::sort(rows.begin(), rows.end(),
              [](const std::string& x, const std::string& y) { return x.compare(0, row_width, y, 0, row_width) < 0; });
    lst_accounts_.set_rows(std::move(rows));
    lbl_total_.set_caption(frame::money_text(s, total, cash::wide_picture));
    // The new rows may have moved or dropped the selection, so the buttons are set only after
    // set_rows.
    row_chosen();
    if (is_open()) {
        try {
            app().set_focus(lst_accounts_);
        } catch (const std::exception&) {
            // Behind a modal window: the focus stays where it is.
        }
    }
}

// Gives the code as stored, with its padding to 8, since it is handed on as a key. Rows count from
// 1, so an index of 0 means that nothing is selected.
std::string nl_cash_book::selected_code() {
    const int n = lst_accounts_.list_index();
    if (n < 1 || n > lst_accounts_.row_count()) return {};
    const std::string& row = lst_accounts_.row(n);
    const std::string code = row.size() >= row_width + 8 ? row.substr(row_width, 8) : std::string();
    return text::trim(code).empty() ? std::string() : code;
}

// Has no check of the index: call it only when selected_code() has returned a code.
std::string nl_cash_book::selected_currency() {
    const int n = lst_accounts_.list_index();
    const std::string& row = lst_accounts_.row(n);
    return row.size() >= row_width + 11 ? row.substr(row_width + 8, 3) : std::string();
}

void nl_cash_book::row_chosen() {
    const bool selected = !selected_code().empty();
    cmd_statement_.set_enabled(selected);
    cmd_details_.set_enabled(selected);
    for (forms::Button* b : {&cmd_transfer_, &cmd_receipt_, &cmd_payment_, &cmd_receipt_multi_, &cmd_payment_multi_,
                             &cmd_opening_})
        b->set_enabled(selected && may_add_);
    // The order of the tests matters: `selected` comes first so that selected_currency() is not
    // reached without a row. An account in the home currency has nothing to revalue.
    cmd_revalue_.set_enabled(selected && may_add_ &&
                             selected_currency() != text::pad_right(app().company().app_currency, 3));
}

// Looks the selection up again at the click; if there is none, the buttons are brought into line
// and nothing opens.
void nl_cash_book::open_for_account(const std::string& window, bool statement) {
    const std::string code = selected_code();
    if (code.empty()) {
        row_chosen();
        return;
    }
    if (statement)
        app().doform(window, {Value(code)});
    else
        app().open(window, {Value(code)});
}

}  // namespace acc::nominal
