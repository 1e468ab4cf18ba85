#include "sales/windows/sl_tran_batch_payment.h"

#include "access/rights.h"
#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"
#include "sales/sl_payment.h"
#include "sales/windows/sl_access.h"
#include "sales/windows/sl_batch_aids.h"

namespace acc::sales {

namespace {

using company::Area;
using forms::Icon;
namespace ac_bh = data::ac_bh;
namespace ac_cd = data::ac_cd;

constexpr const char* not_found = "Not found?";
constexpr const char* amount_mask = "999,999,999,999.99";

}  // namespace

sl_tran_batch_payment::sl_tran_batch_payment()
    : Window("sl_tran_batch_payment"),
      header_(*this),
      lbl_accno_c_(add<forms::Label>("lbl_accno_c", "Customer A/c")),
      txt_accno_(add<forms::TextBox>("txt_accno")),
      cmd_find_customer_(add<forms::Button>("cmd_find_customer", "F")),
      lbl_name_(add<forms::Label>("lbl_name")),
      lbl_date_c_(add<forms::Label>("lbl_date_c", "Date Received")),
      txt_date_(add<forms::TextBox>("txt_date", Value(Date()))),
      cmd_find_date_(add<forms::Button>("cmd_find_date", "F")),
      lbl_day_(add<forms::Label>("lbl_day")),
      lbl_ptype_c_(add<forms::Label>("lbl_ptype_c", "Payment Type")),
      txt_ptype_(add<forms::TextBox>("txt_ptype")),
      cmd_find_ptype_(add<forms::Button>("cmd_find_ptype", "F")),
      lbl_ptype_(add<forms::Label>("lbl_ptype")),
      lbl_curr_c_(add<forms::Label>("lbl_curr_c", "Currency")),
      txt_curr_(add<forms::TextBox>("txt_curr")),
      cmd_find_curr_(add<forms::Button>("cmd_find_curr", "F")),
      lbl_curr_(add<forms::Label>("lbl_curr")),
      lbl_ref_c_(add<forms::Label>("lbl_ref_c", "Payment Ref.")),
      txt_ref_(add<forms::TextBox>("txt_ref")),
      lbl_ref_hint_(add<forms::Label>("lbl_ref_hint")),
      lbl_amount_c_(add<forms::Label>("lbl_amount_c", "Amount Rcvd.")),
      txt_amount_(add<forms::TextBox>("txt_amount", Value(Decimal(0)))),
      lbl_amount_curr_(add<forms::Label>("lbl_amount_curr")),
      lbl_heading_(add<forms::Label>("lbl_heading", heading)),
      list1_(add<forms::ListBox>("list1")),
      lbl_note_(add<forms::Label>("lbl_note",
                                  "Single left click on a line to select transaction for editing (if batch not posted). "
                                  "Single right click on a line or 'Customer A/c' input field to view the customer "
                                  "details.")),
      check1_(add<forms::CheckBox>("check1", "Allocate payments")),
      cmd_new_(add<forms::Button>("cmd_new", "New Transactions")),
      cmd_save_tran_(add<forms::Button>("cmd_save_tran", "Save Transaction")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Del Transaction")),
      cmd_clear_(add<forms::Button>("cmd_clear", "Clear")),
      cmd_print_(add<forms::Button>("cmd_print", "Batch Report")),
      cmd_save_(add<forms::Button>("cmd_save", "Save Batch")),
      cmd_post_(add<forms::Button>("cmd_post", "Post Batch")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"ac_bh", "ac_bt", "ac_cd", "ac_st", "sl_ac", "sl_th", "sl_ta", "nl_ac"});
    set_caption("Batched Payments Received");
    for (forms::TextBox* t : {&txt_accno_, &txt_ptype_, &txt_curr_}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    txt_ref_.set_max_length(8);
    txt_date_.set_input_mask("99/99/99");
    txt_amount_.set_input_mask("999999999999.99");
    list1_.set_heading(heading);
    list1_.set_visible_width(row_width);
    list1_.set_visible_rows(18);
    cmd_ok_.set_cancel(true);

    on_leave(txt_accno_, [this] { check_account(); });
    on_find(*this, cmd_find_customer_, txt_accno_, [this] { return app().call("find_customer"); }, [this] { check_account(); }, txt_date_);
    txt_accno_.on_right_click = [this] { open_customer(*this, text::trim(batch_text(txt_accno_.value()))); };
    lbl_name_.on_right_click = txt_accno_.on_right_click;
    on_leave(txt_date_, [this] { check_date(); });
    on_find(*this, cmd_find_date_, txt_date_, [this] { return app().call("find_date", {txt_date_.value(), Value("Date Payment Received")}); }, [this] { check_date(); }, txt_ptype_);
    on_leave(txt_ptype_, [this] { check_payment_type(); });
    on_find(*this, cmd_find_ptype_, txt_ptype_, [this] { return app().call("find_payment_type_sales"); }, [this] { check_payment_type(); }, txt_curr_);
    txt_curr_.on_got_focus = [this] {
        if (txt_curr_.read_only() && mode_ != Mode::browsing && mode_ != Mode::view_only) app().set_focus(txt_ref_);
    };
    on_leave(txt_curr_, [this] { check_currency(); });
    on_find(*this, cmd_find_curr_, txt_curr_, [this] { return app().call("find_currency_type"); }, [this] { check_currency(); }, txt_ref_);
    on_leave(txt_amount_, [this] { check_amount(); });
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { row_click(); };
    list1_.on_right_click = [this] {
        const int n = list1_.list_index();
        if (n >= 1 && n <= list1_.row_count()) open_customer(*this, text::trim(text::left(list1_.row(n), 8)), true);
    };
    cmd_new_.on_click = [this] { new_line(); };
    cmd_save_tran_.on_click = [this] { save_line(); };
    cmd_delete_.on_click = [this] { delete_line(); };
    cmd_clear_.on_click = [this] { clear(); };
    cmd_print_.on_click = [this] { print_report(); };
    cmd_save_.on_click = [this] {
        if (save_batch()) Release();
    };
    cmd_post_.on_click = [this] { post_batch(); };
    cmd_ok_.on_click = [this] { ok(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool sl_tran_batch_payment::Load() {
    frame::setup(*this);
    return true;
}

bool sl_tran_batch_payment::Init() {
    frame::Session& s = app();
    if (!sl_may_open(s)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_, &lbl_heading_});
    const company::Rights rights = s.rights();
    may_add_ = rights.may_add(Area::sales_ledger);
    set_caption(s.company().app_sl + "  -  Batched Payments Received" +
                (rights.view_only(Area::sales_ledger) ? "  (VIEW ONLY)" : ""));
    lbl_ref_hint_.set_caption("(" + s.company().app_cheque + " number, etc.)");
    confirm_post_ = text::left(frame::read_setting(ctx(), data::ac_st::sl_batch_confirm), 1) == "Y";
    carry_ = text::pad_right(frame::read_setting(ctx(), data::ac_st::sl_batch_payment_carry), 4);
    const std::string code = param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : std::string();
    if (code.empty()) {
        batch_ = sl_batch_new(ctx(), "S", batch_kind::payments);
        batch_.alloc = true;
    } else {
        std::optional<Batch> b = open_saved_batch(*this, code, locked_);
        if (!b) return false;
        batch_ = std::move(*b);
        for (const BatchLine& l : batch_.lines) names_.push_back(customer_name(l.accno));
    }
    check1_.set_value(Value(batch_.alloc));
    header_.show(s, batch_);
    show_rows();
    if (code.empty()) {
        new_line();
    } else if (!may_add_ || batch_.posted()) {
        set_mode(Mode::view_only);
    } else {
        clear();
    }
    return true;
}

bool sl_tran_batch_payment::QueryUnload() {
    ask_save();
    return true;
}

void sl_tran_batch_payment::Unload() {
    if (locked_) session().get("ac_bh").unlock_record();
    frame::update_form_data(*this);
}

std::string sl_tran_batch_payment::customer_name(const std::string& accno) {
    db::Cursor& ac = session().get("sl_ac");
    ac.set_order(data::sl_ac::by_number);
    if (!text::trim(accno).empty() && ac.seek_exact(text::pad_right(accno, 8))) return ac.trimmed(data::sl_ac::ac_name);
    return std::string(not_found) + std::string(30, ' ');
}

std::string sl_tran_batch_payment::row_text(const BatchLine& l, const std::string& name) const {
    return frame::fixed(l.accno, 8) + " " + frame::fixed(name, 20) + " " + frame::list_date(app(), l.tdate) + " " +
           frame::fixed(l.pmeth, 8) + " " + frame::fixed(l.curr, 8) + " " + frame::fixed(l.ref, 8) +
           frame::list_amount(app(), l.value.abs(), amount_mask);
}

void sl_tran_batch_payment::show_rows() {
    std::vector<std::string> rows;
    for (size_t i = 0; i < batch_.lines.size(); ++i) rows.push_back(row_text(batch_.lines[i], names_[i]));
    const int count = static_cast<int>(rows.size());
    list1_.set_rows(std::move(rows));
    if (count > 18) list1_.set_top_index(count - 16);
    show_totals();
}

void sl_tran_batch_payment::show_totals() {
    header_.totals(app(), sl_batch_value(ctx(), batch_).abs(), static_cast<int>(batch_.lines.size()), "999,999,999");
}

// ---- The field checks.

void sl_tran_batch_payment::check_account() {
    if (txt_accno_.read_only()) return;
    const std::string code = text::trim(batch_text(txt_accno_.value()));
    bool wrong = true;
    if (code.empty()) {
        lbl_name_.set_caption("Account code required!");
    } else {
        db::Cursor& ac = session().get("sl_ac");
        ac.set_order(data::sl_ac::by_number);
        if (ac.seek_exact(text::pad_right(code, 8))) {
            lbl_name_.set_caption(ac.trimmed(data::sl_ac::ac_name));
            const std::string curr = ac.trimmed(data::sl_ac::ac_curr);
            if (!curr.empty() && !txt_curr_.read_only()) {
                txt_curr_.set_value(Value(curr));
                check_currency();
            }
            wrong = false;
        } else {
            lbl_name_.set_caption(not_found);
        }
    }
    wrong_.set(txt_accno_, wrong);
    check_ok();
}

void sl_tran_batch_payment::check_date() {
    if (txt_date_.read_only()) return;
    const Value v = txt_date_.value();
    const bool ok = frame::check_date(app(), v);
    lbl_day_.set_caption(ok ? batch_day_name(v.date()) : std::string("Date invalid?"));
    wrong_.set(txt_date_, !ok);
    check_ok();
}

void sl_tran_batch_payment::check_payment_type() {
    if (txt_ptype_.read_only()) return;
    const std::string code = text::trim(batch_text(txt_ptype_.value()));
    bool wrong = false;
    txt_curr_.set_read_only(false);
    cmd_find_curr_.set_enabled(true);
    if (code.empty()) {
        lbl_ptype_.set_caption("");
    } else if (const PaymentType pt = sl_payment_type(ctx(), code); !pt.found) {
        lbl_ptype_.set_caption(not_found);
        wrong = true;
    } else {
        lbl_ptype_.set_caption(pt.desc);
        const std::optional<std::string> curr = sl_bank_currency(ctx(), pt.bank);
        if (!curr) {
            wrong = true;
            app().message_box(app().company().app_nl + " account not found for this payment type?  Please correct, " +
                                  "or use a different payment type.  ",
                              "Invalid account code?", Icon::Stop);
        } else if (*curr != text::trim(app().company().app_currency)) {
            txt_curr_.set_value(Value(*curr));
            check_currency();
            txt_curr_.set_read_only(true);
            cmd_find_curr_.set_enabled(false);
        }
    }
    wrong_.set(txt_ptype_, wrong);
    check_ok();
}

void sl_tran_batch_payment::check_currency() {
    lbl_amount_curr_.set_caption("");
    const std::string code = text::trim(batch_text(txt_curr_.value()));
    bool wrong = false;
    if (code.empty()) {
        lbl_curr_.set_caption("");
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(ac_cd::by_type_code);
        if (cd.seek_exact("C" + text::pad_right(code, 8))) {
            lbl_curr_.set_caption(cd.trimmed(ac_cd::cd_desc));
            if (code != text::trim(app().company().app_currency)) lbl_amount_curr_.set_caption(code);
        } else {
            lbl_curr_.set_caption(not_found);
            wrong = true;
        }
    }
    wrong_.set(txt_curr_, wrong);
    check_ok();
}

void sl_tran_batch_payment::check_amount() {
    if (txt_amount_.read_only()) return;
    Decimal v = batch_amount(txt_amount_.value());
    if (v < 0) {
        app().message_box("You don't need to enter a negative value when batch inputting payments.\rTo help speed up the "
                          "process of entering the data, the computer will assume\rthe 'Amount Rcvd' is negative when "
                          "saving/posting.",
                          "Note", Icon::Information);
        v = v.abs();
        txt_amount_.set_value(Value(v));
    }
    auto filled = [](forms::TextBox& t) { return !text::trim(batch_text(t.value())).empty(); };
    wrong_.set(txt_amount_, v.is_zero() || !filled(txt_accno_) || !filled(txt_ptype_) || !filled(txt_curr_));
    check_ok();
}

void sl_tran_batch_payment::check_ok() {
    // A line is stored only whole: besides no field flagged, an account, a payment type,
    // a currency and an amount (a field not yet checked is not flagged).
    auto filled = [](forms::TextBox& t) { return !text::trim(batch_text(t.value())).empty(); };
    const bool whole = filled(txt_accno_) && filled(txt_ptype_) && filled(txt_curr_) &&
                       !batch_amount(txt_amount_.value()).is_zero();
    cmd_save_tran_.set_enabled(mode_ != Mode::browsing && mode_ != Mode::view_only && !wrong_.any() && whole);
}

// ---- The lines.

void sl_tran_batch_payment::set_editable(bool on) {
    for (forms::TextBox* t : {&txt_accno_, &txt_date_, &txt_ptype_, &txt_curr_, &txt_ref_, &txt_amount_})
        t->set_read_only(!on);
    for (forms::Button* b : {&cmd_find_customer_, &cmd_find_date_, &cmd_find_ptype_, &cmd_find_curr_}) b->set_enabled(on);
}

void sl_tran_batch_payment::set_mode(Mode m) {
    mode_ = m;
    const bool rows = !batch_.lines.empty();
    switch (m) {
        case Mode::new_line:
            for (forms::Button* b : {&cmd_print_, &cmd_save_, &cmd_post_, &cmd_new_, &cmd_delete_}) b->set_enabled(false);
            cmd_clear_.set_enabled(true);
            set_editable(true);
            break;
        case Mode::editing:
            for (forms::Button* b : {&cmd_new_, &cmd_print_, &cmd_save_, &cmd_post_}) b->set_enabled(false);
            for (forms::Button* b : {&cmd_delete_, &cmd_clear_}) b->set_enabled(true);
            set_editable(true);
            break;
        case Mode::browsing:
            cmd_new_.set_enabled(true);
            for (forms::Button* b : {&cmd_delete_, &cmd_clear_}) b->set_enabled(false);
            cmd_save_.set_enabled(true);
            cmd_print_.set_enabled(rows);
            cmd_post_.set_enabled(rows && may_add_);
            set_editable(false);
            break;
        case Mode::view_only:
            for (forms::Button* b : {&cmd_new_, &cmd_delete_, &cmd_clear_, &cmd_save_, &cmd_post_}) b->set_enabled(false);
            cmd_print_.set_enabled(rows);
            check1_.set_enabled(false);
            set_editable(false);
            break;
    }
    check_ok();
}

void sl_tran_batch_payment::empty_fields() {
    for (forms::TextBox* t : {&txt_accno_, &txt_ptype_, &txt_curr_, &txt_ref_}) {
        t->set_value(Value(std::string()));
        wrong_.set(*t, false);
    }
    txt_date_.set_value(Value(Date()));
    txt_amount_.set_value(Value(Decimal(0)));
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_date_), static_cast<forms::Control*>(&txt_amount_)})
        wrong_.set(*c, false);
    for (forms::Label* l : {&lbl_name_, &lbl_day_, &lbl_ptype_, &lbl_curr_, &lbl_amount_curr_}) l->set_caption("");
}

void sl_tran_batch_payment::new_line() {
    if (static_cast<int>(batch_.lines.size()) >= batch_line_limit) {
        tell_batch_full(*this);
        return;
    }
    set_mode(Mode::new_line);
    empty_fields();
    txt_date_.set_value(Value(batch_work_date(app())));
    txt_curr_.set_value(Value(text::trim(app().company().app_currency)));
    check_date();
    check_currency();
    batch_line_ = static_cast<int>(batch_.lines.size()) + 1;
    check_ok();
    app().set_focus(txt_accno_);
}

void sl_tran_batch_payment::fill_fields(const BatchLine& l) {
    txt_accno_.set_value(Value(l.accno));
    txt_date_.set_value(Value(l.tdate));
    txt_ptype_.set_value(Value(l.pmeth));
    txt_curr_.set_value(Value(l.curr));
    txt_ref_.set_value(Value(l.ref));
    txt_amount_.set_value(Value(l.value.abs()));
}

void sl_tran_batch_payment::save_line() {
    BatchLine l;
    l.accno = text::trim(batch_text(txt_accno_.value()));
    l.tdate = txt_date_.value().kind() == Value::Kind::Date ? txt_date_.value().date() : Date();
    l.pmeth = text::trim(batch_text(txt_ptype_.value()));
    l.curr = text::trim(batch_text(txt_curr_.value()));
    l.ref = text::left(batch_text(txt_ref_.value()), 8);
    l.value = -batch_amount(txt_amount_.value()).abs().round(2);
    const std::string name = lbl_name_.caption();
    const bool added = batch_line_ > static_cast<int>(batch_.lines.size());
    if (added) {
        batch_.lines.push_back(l);
        names_.push_back(name);
    } else {
        batch_.lines[batch_line_ - 1] = l;
        names_[batch_line_ - 1] = name;
    }
    save_required_ = true;
    show_rows();
    if (added) {
        // The next line: the fields slot 454 carries kept, the others reset.
        auto keep = [&](int k) { return carry_[k] == 'Y'; };
        if (!keep(0)) {
            txt_accno_.set_value(Value(std::string()));
            lbl_name_.set_caption("");
        }
        if (!keep(1)) {
            txt_date_.set_value(Value(batch_work_date(app())));
            check_date();
        }
        if (!keep(2)) {
            txt_ptype_.set_value(Value(std::string()));
            lbl_ptype_.set_caption("");
        }
        if (!keep(3)) {
            txt_curr_.set_value(Value(text::trim(app().company().app_currency)));
            check_currency();
        }
        txt_ref_.set_value(Value(std::string()));
        txt_amount_.set_value(Value(Decimal(0)));
        txt_curr_.set_read_only(false);
        cmd_find_curr_.set_enabled(true);
        wrong_.set(txt_amount_, true);
        if (static_cast<int>(batch_.lines.size()) >= batch_line_limit) {
            clear();
            return;
        }
        ++batch_line_;
        check_ok();
        app().set_focus(txt_accno_);
    } else {
        empty_fields();
        set_mode(Mode::browsing);
    }
}

void sl_tran_batch_payment::delete_line() {
    const int n = batch_line_;
    if (n >= 1 && n <= static_cast<int>(batch_.lines.size())) {
        batch_.lines.erase(batch_.lines.begin() + (n - 1));
        names_.erase(names_.begin() + (n - 1));
        save_required_ = true;
    }
    empty_fields();
    show_rows();
    set_mode(Mode::browsing);
    app().set_focus(list1_);
}

void sl_tran_batch_payment::clear() {
    empty_fields();
    set_mode(Mode::browsing);
    app().set_focus(list1_);
}

void sl_tran_batch_payment::row_click() {
    if (mode_ == Mode::new_line) {
        tell_new_line_expected(*this);
        return;
    }
    if (mode_ == Mode::view_only) return;
    const int n = list1_.list_index();
    if (n < 1 || n > static_cast<int>(batch_.lines.size())) {
        cmd_new_.set_enabled(true);
        for (forms::Button* b : {&cmd_delete_, &cmd_clear_, &cmd_save_tran_}) b->set_enabled(false);
        return;
    }
    set_mode(Mode::editing);
    batch_line_ = n;
    fill_fields(batch_.lines[n - 1]);
    check_account();
    check_date();
    check_payment_type();
    check_currency();
    check_amount();
    app().set_focus(txt_accno_);
}

// ---- The batch.

bool sl_tran_batch_payment::save_batch() {
    cmd_save_.set_enabled(false);
    batch_.alloc = check1_.checked();
    if (!save_batch_shown(*this, batch_)) {
        cmd_save_.set_enabled(true);
        return false;
    }
    save_required_ = false;
    return true;
}

void sl_tran_batch_payment::post_batch() {
    batch_.alloc = check1_.checked();
    if (!post_batch_shown(*this, batch_, confirm_post_)) return;
    save_required_ = false;
    Release();
}

void sl_tran_batch_payment::print_report() {
    frame::Session& s = app();
    if (s.report.running) {
        s.message_box(frame::report_busy_text, frame::report_busy_title, Icon::Exclamation);
        return;
    }
    const std::string code = text::trim(batch_.bcode);
    const std::string sl = s.company().app_sl_code;
    s.report.output = 1;  // the on-screen view, kept after the report
    frame::ReportPageState p{.m_end_line = frame::report_end_line(ctx())};
    frame::report_start(s, sl + " Batch " + code + " (Payments)");
    auto head = [&] {
        frame::report_line(s, "H", 0, 0, Value(s.company().app_company));
        frame::report_line(s, "H", 0, 25, Value(sl + " BATCH " + code + " (Payments)"));
        frame::report_line(s, "H", 0, 55, Value("Date " + frame::list_date(s, s.now().date())));
        frame::report_line(s, "H", 0, 73, Value("Page" + text::pad_left(std::to_string(p.m_page), 3)));
        frame::report_line(s, "H", 2, 0, Value("Created on " + header_.cdate.caption()));
        frame::report_line(s, "H", 2, 26, Value("Posted on " + header_.pdate.caption()));
        frame::report_line(s, "H", 2, 52, Value("Total value " + header_.total.caption()));
        frame::report_line(s, "H", 3, 0, Value("Created by " + header_.cwho.caption()));
        frame::report_line(s, "H", 3, 26, Value("Posted by " + header_.pwho.caption()));
        frame::report_line(s, "H", 3, 52, Value("Transctins  " + header_.count.caption()));
        frame::report_line(s, "H", 5, 0, Value(std::string(heading)));
        p.m_line = 6;
        ++p.m_page;
    };
    head();
    for (const std::string& row : list1_.rows()) {
        frame::report_line(s, "D", p.m_line, 0, Value(row));
        if (++p.m_line > p.m_end_line) head();
    }
    frame::report_center(s, p.m_line + 2, "***  end of " + sl + " Batch " + code + " report  ***");
    frame::report_end(ctx());
}

void sl_tran_batch_payment::ask_save() {
    batch_.alloc = check1_.checked();
    ask_save_batch(*this, batch_, save_required_);
}

void sl_tran_batch_payment::ok() {
    ask_save();
    Release();
}

}  // namespace acc::sales
