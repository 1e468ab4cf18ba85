// The dispute window: a new dispute opened on a transaction or order (its header and
// the item's mark written at once), or an existing one held under its header's lock;
// its diary entries and its transactions and orders, added and removed as the user
// goes; OK stores the texts and the resolution, Cancel of a new dispute takes it all
// back.
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "data/tables_so_sp.h"
#include "data/tran_short.h"
#include "frame/procs/data_access.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "office/windows/office_windows.h"
#include "platform/sys/text.h"

namespace acc::office {

namespace ac_dh = data::ac_dh;
namespace ac_dr = data::ac_dr;
using forms::Icon;

namespace {

// Ten characters, right-aligned: record 123 becomes seven blanks and "123". load_data puts it at
// the end of each row, behind the columns the list shows.
std::string recno_text(int64_t n) { return text::pad_left(std::to_string(n), 10); }

}  // namespace

// Each page is added along with its first control and reached by number afterwards, so the order
// here fixes the page numbers: 1 details, 2 diary, 3 transactions. The body ties the buttons and
// lists to the methods below.
app_dispute::app_dispute()
    : Window("app_dispute"),
      lbl_accno_(add<forms::Label>("lbl_accno", "A/c Code:")),
      txt_accno_(add<forms::Label>("txt_accno")),
      lbl_kind_(add<forms::Label>("lbl_kind", "Customer")),
      txt_name_(add<forms::Label>("txt_name")),
      lbl_dcode_(add<forms::Label>("lbl_dcode", "Dispute Code:")),
      txt_dcode_(add<forms::Label>("txt_dcode")),
      lbl_raised_(add<forms::Label>("lbl_raised", "Raised by")),
      txt_cwho_(add<forms::TextBox>("txt_cwho")),
      lbl_raised_on_(add<forms::Label>("lbl_raised_on", "on")),
      txt_cdate_(add<forms::TextBox>("txt_cdate", Value(Date{}))),
      lbl_cday_(add<forms::Label>("lbl_cday")),
      cmd_find_cdate_(add<forms::Button>("cmd_find_cdate", "F")),
      lbl_resolved_(add<forms::Label>("lbl_resolved", "Resolved by")),
      txt_rwho_(add<forms::TextBox>("txt_rwho")),
      lbl_resolved_on_(add<forms::Label>("lbl_resolved_on", "on")),
      txt_rdate_(add<forms::TextBox>("txt_rdate", Value(Date{}))),
      lbl_rday_(add<forms::Label>("lbl_rday")),
      cmd_find_rdate_(add<forms::Button>("cmd_find_rdate", "F")),
      pgf_(add<forms::PageFrame>("pgf_dispute")),
      lbl_brief_(pgf_.add_page("page_details", "Details").add<forms::Label>("lbl_brief", "Brief description:")),
      txt_brief_(pgf_.page(1).add<forms::TextBox>("txt_brief")),
      lbl_details_(pgf_.page(1).add<forms::Label>("lbl_details", "Full details:")),
      edt_details_(pgf_.page(1).add<forms::EditBox>("edt_details")),
      lst_diary_(pgf_.add_page("page_diary", "Diary").add<forms::ListBox>("lst_diary")),
      cmd_new_diary_(pgf_.page(2).add<forms::Button>("cmd_new_diary", "New Diary Entry")),
      cmd_diary_details_(pgf_.page(2).add<forms::Button>("cmd_diary_details", "Diary Entry Details")),
      cmd_add_diary_(pgf_.page(2).add<forms::Button>("cmd_add_diary", "Add Diary Entry")),
      cmd_remove_diary_(pgf_.page(2).add<forms::Button>("cmd_remove_diary", "Remove Diary Entry")),
      lst_trans_(pgf_.add_page("page_trans", "Transactions in Dispute").add<forms::ListBox>("lst_trans")),
      cmd_tran_details_(pgf_.page(3).add<forms::Button>("cmd_tran_details", "Tran/Order Details")),
      cmd_add_tran_(pgf_.page(3).add<forms::Button>("cmd_add_tran", "Add Transaction")),
      cmd_remove_tran_(pgf_.page(3).add<forms::Button>("cmd_remove_tran", "Remove Tran/Order")),
      cmd_add_order_(pgf_.page(3).add<forms::Button>("cmd_add_order", "Add Order")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_resolved_(add<forms::Button>("cmd_resolved", "Resolved")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"ac_dh", "ac_dt", "sl_ac", "sl_th", "pl_ac", "pl_th", "so_th", "po_th", "ac_dr", "ac_st"});
    set_caption("Dispute/Query Details");
    for (forms::TextBox* b : {&txt_cwho_, &txt_rwho_}) {
        b->set_format("!");
        b->set_max_length(6);
    }
    txt_brief_.set_max_length(50);
    lst_diary_.set_heading("Date      Brief description");
    lst_diary_.set_visible_width(67);
    lst_trans_.set_heading("Date     Type    Ref         Value       O/Stdg");
    lst_trans_.set_visible_width(52);
    for (forms::ListBox* l : {&lst_diary_, &lst_trans_}) {
        l->set_visible_rows(10);
        l->on_mouse_enter = [this, l] { frame::list_mouse_enter(*this, *l); };
    }
    cmd_cancel_.set_cancel(true);
    txt_cwho_.on_valid = [this] {
        check_raised();
        return true;
    };
    txt_cdate_.on_valid = txt_cwho_.on_valid;
    txt_rwho_.on_valid = [this] {
        check_resolved();
        return true;
    };
    txt_rdate_.on_valid = txt_rwho_.on_valid;
    // Both date finders share this code. The box is a member and is captured by reference, which
    // holds as long as the window does; raised says which check follows a chosen date.
    auto picker = [this](forms::Button& b, forms::TextBox& box, bool raised) {
        b.on_click = [this, &box, raised] {
            const Value got = app().call("find_date");
            // Without a date the box keeps its value and gets the focus back.
            if (got.kind() != Value::Kind::Date || got.date().blank()) {
                app().set_focus(box);
                return;
            }
            box.set_value(got);
            raised ? check_raised() : check_resolved();
            app().set_focus(cmd_ok_);
        };
    };
    picker(cmd_find_cdate_, txt_cdate_, true);
    picker(cmd_find_rdate_, txt_rdate_, false);
    // Proposes the user and today's date, which the user may then change. The fields must be
    // opened before check_resolved runs, because it returns early for a read-only name and
    // resolve_ would not be set.
    cmd_resolved_.on_click = [this] {
        txt_rwho_.set_value(Value(app().user.who));
        txt_rdate_.set_value(Value(app().now().date()));
        txt_rwho_.set_read_only(false);
        txt_rdate_.set_read_only(false);
        cmd_find_rdate_.set_enabled(true);
        check_resolved();
    };
    lst_diary_.on_click = [this] {
        // List indexes start at 1 and 0 means no row, so the data of row i is at position i - 1.
        // The upper bound guards against an index beyond the rows loaded.
        const bool row = lst_diary_.list_index() >= 1 && lst_diary_.list_index() <= static_cast<int>(diary_.size());
        cmd_diary_details_.set_enabled(row);
        cmd_remove_diary_.set_enabled(row && !resolved() && may_change());
    };
    lst_trans_.on_click = [this] {
        const bool row = lst_trans_.list_index() >= 1 && lst_trans_.list_index() <= static_cast<int>(trans_.size());
        // A window opened as locked offers neither the details nor the removal of a transaction.
        // Removal also needs an unresolved dispute and the right to change it.
        cmd_tran_details_.set_enabled(row && !locked_);
        cmd_remove_tran_.set_enabled(row && !locked_ && !resolved() && may_change());
    };
    lst_diary_.on_dbl_click = [this] { diary_details(); };
    lst_trans_.on_dbl_click = [this] { tran_details(); };
    // The diary page is read again each time it is shown, so entries made meanwhile appear.
    pgf_.page(2).on_activate = [this] { load_data(); };
    cmd_new_diary_.on_click = [this] { new_diary(); };
    cmd_diary_details_.on_click = [this] { diary_details(); };
    cmd_add_diary_.on_click = [this] { add_diary(); };
    cmd_remove_diary_.on_click = [this] { remove(true); };
    cmd_tran_details_.on_click = [this] { tran_details(); };
    cmd_add_tran_.on_click = [this] { add_item("T"); };
    cmd_add_order_.on_click = [this] { add_item("O"); };
    cmd_remove_tran_.on_click = [this] { remove(false); };
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.on_click = [this] { cancel(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name())}); };
}

bool app_dispute::Load() {
    frame::setup(*this);
    return true;
}

// "S" or "P" in parameter 1 opens a new dispute on the item that parameters 2 and 3 name. With
// anything else parameter 3 is the code of an existing dispute, whose ledger is read from its
// header. A logical true in parameter 4 sets locked_.
bool app_dispute::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    frame::use_list_font(app(), {&lst_diary_, &lst_trans_});
    ledger_ = text::trim(text_of(param(1)));
    const std::string kind = text::trim(text_of(param(2)));
    const std::string code = text_of(param(3));
    locked_ = param(4).kind() == Value::Kind::Logical && param(4).logical();
    const bool opened = ledger_ == "S" || ledger_ == "P" ? open_new(ledger_, kind, code) : open_existing(code);
    if (!opened) exit_ = true;
    return true;
}

void app_dispute::Activate() {
    if (exit_) {
        // done_ has to be set before Release, otherwise QueryUnload would run cancel for a dispute
        // that never opened.
        done_ = true;
        Release();
        return;
    }
    // Back from a diary entry or a transaction opened from here: the lists as they stand.
    if (!dcode_.empty()) load_data();
}

// Area 3 is asked for sales and area 4 for purchases, and the digits "0" and "1" allow changes.
// The answer depends on ledger_, so that must be set first.
bool app_dispute::may_change() const {
    return area_digit(ctx(), ledger_ == "S" ? 3 : 4) < '2';
}

// Goes by the name on screen and not by the stored header, so a dispute counts as resolved here as
// soon as the Resolved button has filled the name in.
bool app_dispute::resolved() const { return !text::trim(text_of(txt_rwho_.value())).empty(); }

// Looks the account up by ledger_ and acode_, which the caller has set, and fills the heading. A
// missing account is reported, and the false returned makes Init close the window.
bool app_dispute::find_account() {
    const bool sales = ledger_ == "S";
    db::Cursor& ac = session().get(sales ? "sl_ac" : "pl_ac");
    ac.set_order(sales ? data::sl_ac::by_code : data::pl_ac::by_code);
    if (!ac.seek_exact(acode_)) {
        frame::warning(ctx(), sales ? "Customer account not found?" : "Supplier account not found?");
        return false;
    }
    lbl_kind_.set_caption(sales ? "Customer" : "Supplier");
    txt_accno_.set_caption(text::trim(ac.text("ac_accno")));
    txt_name_.set_caption(text::trim(ac.text("ac_name")));
    return true;
}

// dispute_create has written the header and marked the item by the time it returns, so from then
// on the window shows something stored, and leaving without OK has to undo it.
bool app_dispute::open_new(const std::string& ledger, const std::string& kind, const std::string& code) {
    set_caption((ledger == "S" ? app().company().app_sl : app().company().app_pl) + "  -  Dispute/Query Details");
    lbl_kind_.set_caption(ledger == "S" ? "Customer" : "Supplier");
    frame::Result<OpenedDispute> r = dispute_create(ctx(), {ledger, kind, code});
    if (!r) {
        frame::warning(ctx(), r.reason());
        return false;
    }
    dcode_ = r->dcode;
    acode_ = r->acode;
    // Tells cancel that there is a new dispute to take back, and ok that this is the first save.
    new_ = true;
    if (!find_account()) return false;
    txt_dcode_.set_caption(text::trim(dcode_));
    txt_cwho_.set_value(Value(app().user.who));
    txt_cdate_.set_value(Value(app().now().date()));
    txt_rwho_.set_value(Value(std::string()));
    txt_rdate_.set_value(Value(Date{}));
    // The resolver and date stay closed until the Resolved button opens them.
    txt_rwho_.set_read_only(true);
    txt_rdate_.set_read_only(true);
    cmd_find_rdate_.set_enabled(false);
    cmd_resolved_.set_enabled(true);
    check_raised();
    // The links are read by dispute code, so dcode_ must be known by now.
    load_data();
    return true;
}

bool app_dispute::open_existing(const std::string& dcode) {
    db::Cursor& dh = session().get("ac_dh");
    dh.set_order(ac_dh::by_code);
    if (!dh.seek_exact(text::pad_left(text::trim(dcode), 8))) {
        frame::warning(ctx(), "Details of dispute/query not found?");
        return false;
    }
    // rec_lock is given no table, so the header's table is selected for it first.
    session().select("ac_dh");
    // If the header can not be locked, the window does not open. The lock is kept until OK or
    // until the window unloads.
    if (!frame::rec_lock(ctx(), std::string("Dispute record locked"))) return false;
    dcode_ = dh.text(ac_dh::dh_dcode);
    // The ledger comes from the header, and both may_change and find_account depend on it.
    ledger_ = dh.trimmed(ac_dh::dh_ledger);
    acode_ = dh.text(ac_dh::dh_acode);
    const bool change = may_change();
    if (!change) set_caption(caption() + "  (VIEW ONLY)");
    if (!find_account()) return false;
    // The cursor is placed on the header again before its fields are read.
    dh.set_order(ac_dh::by_code);
    dh.seek_exact(dcode_);
    txt_dcode_.set_caption(text::trim(dcode_));
    txt_cwho_.set_value(Value(dh.trimmed(ac_dh::dh_cwho)));
    txt_cdate_.set_value(Value(dh.date(ac_dh::dh_cdate)));
    txt_rwho_.set_value(Value(dh.trimmed(ac_dh::dh_rwho)));
    txt_rdate_.set_value(Value(dh.date(ac_dh::dh_rdate)));
    txt_brief_.set_value(Value(dh.trimmed(ac_dh::dh_brief)));
    edt_details_.set_value(Value(dh.text(ac_dh::dh_details)));
    // Who raised the dispute, and when, can not be altered on an existing one. The resolver's
    // fields can be opened again by the Resolved button.
    for (forms::TextBox* b : {&txt_cwho_, &txt_cdate_, &txt_rwho_, &txt_rdate_}) b->set_read_only(true);
    cmd_find_cdate_.set_enabled(false);
    cmd_find_rdate_.set_enabled(false);
    show_day(txt_cdate_, lbl_cday_);
    show_day(txt_rdate_, lbl_rday_);
    const bool is_resolved = !dh.trimmed(ac_dh::dh_rwho).empty();
    // Once someone has resolved the dispute its texts are closed, even to a user with the right to
    // change it; ok() also reads this state to decide whether the texts are to be stored.
    txt_brief_.set_read_only(!change || is_resolved);
    edt_details_.set_read_only(!change || is_resolved);
    const bool rdate = !dh.date(ac_dh::dh_rdate).blank();
    // Resolving is offered only while neither a resolver nor a resolved date is stored.
    cmd_resolved_.set_enabled(!is_resolved && !rdate && !locked_ && change);
    // A resolved date without a resolver: every OK takes the marks off again.
    if (!is_resolved && rdate && !locked_ && change) resolve_ = true;
    load_data();
    return true;
}

void app_dispute::show_day(forms::TextBox& box, forms::Label& day) {
    const Date d = date_of(box.value());
    day.set_caption(day_name(d));
}

// Colours the fields that are missing and shows the weekday; it stops nothing itself. Here who is
// true when the name is blank.
void app_dispute::check_raised() {
    const bool who = text::trim(text_of(txt_cwho_.value())).empty();
    txt_cwho_.set_back_colour(who ? frame::mandatory_colour : frame::normal_colour);
    const Date d = date_of(txt_cdate_.value());
    txt_cdate_.set_back_colour(d.blank() ? frame::mandatory_colour : frame::normal_colour);
    lbl_cday_.set_caption(d.blank() ? "Date required?" : day_name(d));
}

void app_dispute::check_resolved() {
    // While the fields are closed just the weekday is refreshed. resolve_ is left alone, so the
    // value open_existing may have given it survives.
    if (txt_rwho_.read_only()) {
        show_day(txt_rdate_, lbl_rday_);
        return;
    }
    const bool who = text::trim(text_of(txt_rwho_.value())).empty();
    txt_rwho_.set_back_colour(who ? frame::mandatory_colour : frame::normal_colour);
    const Date d = date_of(txt_rdate_.value());
    txt_rdate_.set_back_colour(d.blank() ? frame::mandatory_colour : frame::normal_colour);
    lbl_rday_.set_caption(d.blank() ? "Date required?" : day_name(d));
    // Both name and date are needed: with a name but a blank date resolve_ becomes false, and OK
    // does not ask for the dispute to be resolved.
    resolve_ = !who && !d.blank();
}

// Reads the dispute's links afresh and rebuilds both lists. diary_ and trans_ run parallel to the
// rows shown, since the other methods turn a list index into a position in them. Whatever adds to
// or leaves out of one must do the same to the other.
void app_dispute::load_data() {
    diary_.clear();
    trans_.clear();
    std::vector<std::string> diary_rows, tran_rows;
    db::Cursor& dr = session().get("ac_dr");
    dr.set_order(ac_dr::by_code);
    const std::string money = "999,999,999.99", ostdg = "99,999,999.99";
    for (const DisputeLink& l : dispute_links(ctx(), dcode_)) {
        if (l.ledger == "D") {
            // A diary entry that is gone or private to others is left out of the list, while its
            // link stays.
            if (!dr.seek_exact(l.tcode) || !private_ok(app().user.who, dr.text(ac_dr::dr_private), app().program.developer))
                continue;
            diary_rows.push_back(diary_row(app(), dr) + recno_text(l.recno));
            diary_.push_back({l.recno, dr.text(ac_dr::dr_code), ""});
            continue;
        }
        const bool order = l.kind == "O";
        // Orders and transactions have separate tables for each ledger: a sales order is in so_th,
        // a purchase order in po_th, and transactions are in sl_th and pl_th.
        db::Cursor& th = session().get(order ? (l.ledger == "S" ? "so_th" : "po_th") : (l.ledger == "S" ? "sl_th" : "pl_th"));
        if (order) th.set_order(l.ledger == "S" ? data::so_th::by_code : data::po_th::by_code);
        else th.set_order(l.ledger == "S" ? data::sl_th::by_code : data::pl_th::by_code);
        if (!th.seek_exact(l.tcode)) continue;
        std::string row;
        if (order) {
            // An order shows its date and code; its amounts are blank.
            row = short_date(app(), th.date("th_odate")) + " ORD" + std::string(8 + 14 + 13 + 5, ' ') + l.tcode;
        } else {
            std::string flag = "     ";
            // The flag takes five characters, and a deleted transaction shows Del even if it was
            // edited too.
            if (th.trimmed("th_hist") == "D") flag = "  Del";
            else if (!th.trimmed("th_edwho").empty()) flag = "  Edt";
            // With an eight-character date the columns take 8 + 1 + 3 + 8 + 14 + 13 + 5 = 52
            // characters, the list's visible width, so the code and link number after them are out
            // of sight. A longer reference keeps its last eight characters: "INV0012345" shows as
            // "V0012345".
            row = short_date(app(), th.date("th_tdate")) + " " + data::tran_short(static_cast<int>(th.integer("th_type"))) +
                  text::pad_left(text::right(text::trim(th.text("th_ref")), 8), 8) +
                  text::pad_left(frame::report_format(app(), Value(th.number("th_value")), money), 14) +
                  text::pad_left(frame::report_format(app(), Value(th.number("th_ostdg")), ostdg), 13) + flag +
                  l.tcode;
        }
        tran_rows.push_back(row + recno_text(l.recno));
        trans_.push_back({l.recno, l.tcode, order ? "ORD" : "T"});
    }
    // Each list keeps its newest rows and says how many are left out.
    auto cap = [](std::vector<std::string>& rows, std::vector<Row>& data) {
        if (rows.size() <= list_rows) return;
        // One more row is dropped than the excess, to make room for the notice. With a limit of
        // 100, 103 rows lose 4, and 99 rows and the notice remain.
        const size_t out = rows.size() - list_rows + 1;
        rows.erase(rows.begin(), rows.begin() + static_cast<long>(out));
        data.erase(data.begin(), data.begin() + static_cast<long>(out));
        rows.insert(rows.begin(), "(" + std::to_string(out) + " earlier rows not shown)");
        // The notice needs an empty entry of its own to keep the two vectors in step. Its link is
        // 0, which the detail and remove methods take as no item.
        data.insert(data.begin(), Row{});
    };
    cap(diary_rows, diary_);
    cap(tran_rows, trans_);
    lst_diary_.set_rows(diary_rows);
    lst_trans_.set_rows(tran_rows);
    // The rows are new, so the buttons for a selected row go off until one is clicked again.
    buttons();
}

void app_dispute::buttons() {
    for (forms::Button* b : {&cmd_diary_details_, &cmd_remove_diary_, &cmd_tran_details_, &cmd_remove_tran_})
        b->set_enabled(false);
    // New items need an unresolved dispute and the right to change it.
    const bool add = !resolved() && may_change();
    for (forms::Button* b : {&cmd_new_diary_, &cmd_add_diary_, &cmd_add_tran_, &cmd_add_order_}) b->set_enabled(add);
}

// "T" picks a transaction and any other kind an order, from the dispute's own account. The link is
// written at once and does not wait for OK. A finder closed without a choice changes nothing.
void app_dispute::add_item(const std::string& kind) {
    const Value got = app().call(kind == "T" ? "find_transaction" : "find_order", {Value(ledger_), Value(acode_)});
    if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
    // An item held elsewhere, or gone, is linked nothing and nothing is said.
    if (dispute_link(ctx(), dcode_, {ledger_, kind, got.text()})) load_data();
}

void app_dispute::add_diary() {
    const Value got = app().call("find_diary", {Value(ledger_), Value(acode_)});
    if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
    if (dispute_link_diary(ctx(), dcode_, got.text())) load_data();
}

void app_dispute::new_diary() {
    // This is the layout app_diary_details::Init takes apart: eight characters of code, the link
    // type and the title. Dispute 42 gives six blanks, "42", "D" and the brief text, as it stands
    // on screen even if it is not saved yet.
    const std::string data = text::pad_left(text::trim(dcode_), 8) + "D" + text::rtrim(text_of(txt_brief_.value()));
    app().open("app_diary_details", {Value(ledger_), Value("N"), Value(acode_), Value(data)});
}

void app_dispute::diary_details() {
    const int i = lst_diary_.list_index();
    // A double click gets here whatever the state of the button, so the row is checked again. Link
    // 0 is the notice about earlier rows, which has no entry to open.
    if (i < 1 || i > static_cast<int>(diary_.size()) || diary_[static_cast<size_t>(i - 1)].link == 0) return;
    app().open("app_diary_details", {Value(ledger_), Value(std::string()), Value(diary_[static_cast<size_t>(i - 1)].code)});
}

void app_dispute::tran_details() {
    const int i = lst_trans_.list_index();
    if (i < 1 || i > static_cast<int>(trans_.size()) || trans_[static_cast<size_t>(i - 1)].link == 0) return;
    const Row& r = trans_[static_cast<size_t>(i - 1)];
    const bool sales = ledger_ == "S", order = r.type == "ORD";
    const char* table = order ? (sales ? "so_th" : "po_th") : (sales ? "sl_th" : "pl_th");
    db::Cursor& th = session().get(table);
    if (order) th.set_order(sales ? data::so_th::by_code : data::po_th::by_code);
    else th.set_order(sales ? data::sl_th::by_code : data::pl_th::by_code);
    // The item is looked up again, as it may have gone since the list was filled.
    if (!th.seek_exact(r.code)) {
        frame::warning(ctx(), order ? (sales ? "Sales Order does not exist?" : "Purchase Order does not exist?")
                                    : (sales ? "Sales transaction does not exist?" : "Purchase transaction does not exist?"));
        return;
    }
    // show_transaction gets nothing but the context, so the table standing on the item is made the
    // selected one first.
    session().select(table);
    frame::show_transaction(ctx());  // a refusal it returns is not shown
}

// Serves both lists. The selected row's link number goes to dispute_unlink, and the change is made
// at once. The lists are read again even after a failure, so they show what is really stored.
void app_dispute::remove(bool diary) {
    const forms::ListBox& list = diary ? lst_diary_ : lst_trans_;
    const std::vector<Row>& rows = diary ? diary_ : trans_;
    const int i = list.list_index();
    if (i < 1 || i > static_cast<int>(rows.size()) || rows[static_cast<size_t>(i - 1)].link == 0) return;
    frame::Result<bool> r = dispute_unlink(ctx(), rows[static_cast<size_t>(i - 1)].link);
    if (!r) app().message_box(r.reason(), "Update failed", Icon::Stop);
    load_data();
}

void app_dispute::ok() {
    DisputeSave s;
    s.resolve = resolve_;
    s.rwho = text::trim(text_of(txt_rwho_.value()));
    s.rdate = date_of(txt_rdate_.value());
    s.is_new = new_;
    s.cwho = text::trim(text_of(txt_cwho_.value()));
    s.cdate = date_of(txt_cdate_.value());
    // The texts are passed as changed only if the user could edit them; for a resolved or
    // view-only dispute the flag is false.
    s.texts = may_change() && !txt_brief_.read_only();
    s.brief = text::rtrim(text_of(txt_brief_.value()));
    s.details = text_of(edt_details_.value());
    frame::Result<std::vector<std::string>> r = dispute_save(ctx(), dcode_, s);
    // After a failure the window stays open, still holding the lock and the input, so the user can
    // try again or cancel.
    if (!r) {
        app().message_box(r.reason(), "Update failed", Icon::Stop);
        return;
    }
    // These messages are about single items; the save itself went through, so the window closes
    // after them.
    for (const std::string& missing : *r) app().message_box(missing, "Update failed", Icon::Stop);
    session().get("ac_dh").unlock_record();
    // Set before Release so that QueryUnload does not take the close for a Cancel and undo a new
    // dispute just saved.
    done_ = true;
    Release();
}

// A new dispute is taken back as a whole, and if that fails the window stays open with done_ still
// false. For an existing dispute the texts on screen are dropped, but items already added or
// removed stay so, because those changes were written as they were made.
void app_dispute::cancel() {
    if (new_) {
        frame::Result<bool> r = dispute_cancel_new(ctx(), dcode_);
        if (!r) {
            app().message_box(r.reason(), "Update failed", Icon::Stop);
            return;
        }
    }
    done_ = true;
    Release();
}

bool app_dispute::QueryUnload() {
    // The close box does what Cancel does.
    if (!done_) {
        cancel();
        // done_ tells whether cancel went through. If a new dispute could not be taken back it is
        // false, and the window refuses to close.
        return done_;
    }
    return true;
}

void app_dispute::Unload() {
    frame::update_form_data(*this);
    // After Cancel of an existing dispute this is where its header's lock is released; ok has
    // already done so.
    if (session().is_open("ac_dh")) session().get("ac_dh").unlock_record();
}

}  // namespace acc::office
