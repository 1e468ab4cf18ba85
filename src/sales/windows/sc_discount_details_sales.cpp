// The sales discount code window.
#include "sales/windows/sc_discount_details_sales.h"


#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

namespace sc_dc = data::sc_dc;
using forms::Icon;
using company::Area;

constexpr const char* title = "Sales Discount Code Details";
constexpr const char* locked_text = "Discount record locked by another user or form";
constexpr const char* methods[] = {"FIFO", "LIFO", "AVCO", "LIST", "LAST"};

forms::TextBox& number_box(forms::TextBox& b, const char* mask) {
    b.set_value(Value(Decimal(0)));
    b.set_input_mask(mask);
    return b;
}
Decimal number_of(const forms::TextBox& b) { return amount_of(b.value()); }

}  // namespace

sc_discount_details_sales::sc_discount_details_sales()
    : Window("sc_discount_details_sales"),
      txt_code_((add<forms::Label>("lbl_code", "Discount Code"), add<forms::TextBox>("txt_code"))),
      cmd_find_(add<forms::Button>("cmd_find")),
      txt_desc_((add<forms::Label>("lbl_desc", "Description"), add<forms::TextBox>("txt_desc"))),
      cbo_method_((add<forms::Label>("lbl_method", "Method for calculating cost"), add<forms::ComboBox>("cbo_method"))),
      edt_notes_((add<forms::Label>("lbl_notes", "Notes"), add<forms::EditBox>("edt_notes"))),
      lbl_cdate_((add<forms::Label>("lbl_created", "Created"), add<forms::Label>("lbl_cdate", ""))),
      lbl_cwho_(add<forms::Label>("lbl_cwho", "")),
      lbl_udate_((add<forms::Label>("lbl_updated", "Updated"), add<forms::Label>("lbl_udate", ""))),
      lbl_uwho_(add<forms::Label>("lbl_uwho", "")),
      cmd_new_(add<forms::Button>("cmd_new", "New")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete")),
      cmd_next_(add<forms::Button>("cmd_next", "Next")),
      cmd_prev_(add<forms::Button>("cmd_prev", "Prev")),
      cmd_save_clear_(add<forms::Button>("cmd_save_clear", "Save / Clear")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"sc_dc", "ac_st"});
    set_caption(title);
    txt_code_.set_format("!");
    txt_code_.set_max_length(8);
    txt_desc_.set_max_length(40);
    cmd_find_.set_picture("search");
    add<forms::Label>("lbl_retail", "Discount on Retail");
    add<forms::Label>("lbl_markup", "Markup on Cost");
    add<forms::Label>("lbl_breaks", "Quantity Breaks");
    for (int k = 0; k < bands; ++k) {
        const std::string n = std::to_string(k + 1);
        add<forms::Label>("lbl_band" + n, n);
        band_name_[k] = &add<forms::Label>("lbl_band_name" + n, "");
        rate_[k] = &number_box(add<forms::TextBox>("txt_rate" + n), "999.99");
        add<forms::Label>("lbl_rate_pct" + n, "%");
        rateqb_[k] = &add<forms::TextBox>("txt_rateqb" + n);
        add<forms::Label>("lbl_mark" + n, n);
        mark_name_[k] = &add<forms::Label>("lbl_mark_name" + n, "");
        mark_[k] = &number_box(add<forms::TextBox>("txt_mark" + n), "999.99");
        add<forms::Label>("lbl_mark_pct" + n, "%");
        markqb_[k] = &add<forms::TextBox>("txt_markqb" + n);
        qtyb_[k] = &number_box(add<forms::TextBox>("txt_qtyb" + n), "999999999.99");
        qrte_[k] = &number_box(add<forms::TextBox>("txt_qrte" + n), "999.99");
        add<forms::Label>("lbl_qrte_pct" + n, "%");
        for (forms::TextBox* f : {rateqb_[k], markqb_[k]}) {
            f->set_format("!");
            f->set_max_length(1);
        }
        rateqb_[k]->on_valid = [this, k] { return check_flag(*rateqb_[k], false); };
        markqb_[k]->on_valid = [this, k] { return check_flag(*markqb_[k], true); };
    }
    add<forms::Label>("lbl_qb_note", "( 'Q/B?' is asking if a Quantity Break is allowed as an additional discount on "
                                     "top of the main discount or mark up. )");
    for (int m = 0; m < 5; ++m) cbo_method_.add_item(methods[m], Value(static_cast<int64_t>(m + 1)));

    txt_code_.on_valid = [this] { return check_code(); };
    cbo_method_.on_valid = [this] { return check_method(); };
    cbo_method_.on_interactive_change = [this] { check_method(); };
    cmd_find_.on_click = [this] {
        const Value v = app().call("find_sales_discount_code");
        const std::string code = v.kind() == Value::Kind::Text ? v.text() : std::string();
        if (text::trim(code).empty()) return;
        txt_code_.set_value(Value(code));
        check_code();
        app().set_focus(txt_desc_);
    };
    cmd_new_.on_click = [this] { new_code(); };
    cmd_ok_.on_click = [this] {
        if (may_change() && state_ != State::empty && !text::trim(shown_code()).empty() && !save()) return;
        Release();
    };
    cmd_next_.on_click = [this] { step(1); };
    cmd_prev_.on_click = [this] { step(-1); };
    cmd_save_clear_.on_click = [this] {
        if (text::trim(shown_code()).empty()) return clear();
        const char* q = state_ == State::adding ? "Save this new discount?" : "Save any changes made to existing discount?";
        if (app().message_box(q, "Confirm", Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes && !save())
            return;
        clear();
    };
    cmd_delete_.on_click = [this] {
        if (app().message_box("Do you want to delete this sales discount code?", "Confirm", Icon::Question,
                              forms::Buttons::YesNo) != forms::Answer::Yes)
            return;
        release_lock();
        const Result<bool> r = sl_delete_sales_discount(book(), shown_code());
        if (!r) {
            app().message_box(r.reason(), "Delete", Icon::Exclamation);
            db::Cursor& dc = session().get("sc_dc");
            if (dc.seek_exact("S" + text::pad_right(shown_code(), 8))) load_current();
            return;
        }
        clear();
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool sc_discount_details_sales::may_change() const { return !app().rights().view_only(Area::stock); }

frame::Book sc_discount_details_sales::book() { return app().book(session(), name()); }

std::string sc_discount_details_sales::shown_code() const {
    return text::upper(text::trim(text_of(txt_code_.value())));
}

bool sc_discount_details_sales::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sc_discount_details_sales::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    set_caption(app().company().app_sc + "  -  " + title + (may_change() ? "" : "  (VIEW ONLY)"));
    db::Cursor& st = session().get("ac_st");
    const std::string names = text::pad_right(frame::read_setting(st, data::ac_st::sc_band_captions_1), 80);
    for (int k = 0; k < bands; ++k) {
        band_name_[k]->set_caption(text::trim(names.substr(static_cast<size_t>(k * 8), 8)));
        mark_name_[k]->set_caption(text::trim(names.substr(static_cast<size_t>(40 + k * 8), 8)));
    }
    clear();
    if (param(1).kind() == Value::Kind::Text) {
        const std::string code = text::upper(text::trim(param(1).text()));
        db::Cursor& dc = session().get("sc_dc");
        dc.set_order(sc_dc::by_type_code);
        if (!dc.seek_exact("S" + text::pad_right(code, 8))) {
            app().message_box("Sales discount code " + code + " not found?", "Lookup failed", Icon::Stop);
            return false;
        }
        if (!load_current()) return false;
    }
    return true;
}

bool sc_discount_details_sales::QueryUnload() { return true; }

void sc_discount_details_sales::Unload() {
    release_lock();
    frame::update_form_data(*this);
}

bool sc_discount_details_sales::KeyPress(int key, int shift_state) {
    // Esc closes the window as OK does while nothing is being entered.
    if (key == forms::key::escape && shift_state == 0 && txt_desc_.read_only()) {
        app().click(cmd_ok_);
        return true;
    }
    return false;
}

void sc_discount_details_sales::set_mandatory(forms::Control& c, bool on) { flags_.set(c, on); }

bool sc_discount_details_sales::flagged(const forms::Control& c) const { return flags_(c); }

bool sc_discount_details_sales::check_code() {
    const std::string code = shown_code();
    if (code.empty()) {
        clear();
        return true;
    }
    db::Cursor& dc = session().get("sc_dc");
    dc.set_order(sc_dc::by_type_code);
    const bool found = dc.seek_exact("S" + text::pad_right(code, 8));
    if (state_ == State::adding) {
        set_mandatory(txt_code_, found);
        if (found) app().message_box(discount_text::exists, "Invalid input", Icon::Exclamation);
        return true;
    }
    if (found) {
        const int64_t rec = dc.recno();
        release_lock();
        dc.go(rec);
        set_mandatory(txt_code_, !load_current());
        return true;
    }
    clear();
    txt_code_.set_value(Value(code));
    set_mandatory(txt_code_, true);
    app().message_box(discount_text::not_found, "Invalid input", Icon::Exclamation);
    return true;
}

bool sc_discount_details_sales::check_flag(forms::TextBox& box, bool markup) {
    if (box.read_only()) return true;
    const std::optional<char> f = sl_discount_flag(text_of(box.value()));
    if (f) {
        box.set_value(Value(std::string(1, *f)));
        set_mandatory(box, false);
        return true;
    }
    set_mandatory(box, true);
    app().message_box(markup ? discount_text::flag_markup : discount_text::flag_discount, "Invalid input",
                      Icon::Exclamation);
    return true;
}

bool sc_discount_details_sales::check_method() {
    if (cbo_method_.read_only()) return true;
    const int m = cbo_method_.list_index();
    set_mandatory(cbo_method_, m < 1 || m > 5);
    if (m < 1 || m > 5) app().message_box(discount_text::invalid_method, "Invalid input", Icon::Exclamation);
    return true;
}

bool sc_discount_details_sales::load_current() {
    db::Cursor& dc = session().get("sc_dc");
    const std::string code = dc.trimmed(sc_dc::dc_dcode);
    // Locked only while the user may change it; a view-only user locks nothing.
    if (may_change()) {
        if (!dc.lock_record()) {
            app().message_box(locked_text, "", Icon::Exclamation);
            return false;
        }
        locked_ = true;
    }
    const std::optional<SalesDiscountCode> d = sl_read_sales_discount(book(), code);
    if (!d) return false;
    show(*d);
    const bool change = may_change();
    for (forms::Button* b : {&cmd_prev_, &cmd_next_, &cmd_find_, &cmd_ok_}) b->set_enabled(true);
    cmd_new_.set_enabled(change);
    cmd_save_clear_.set_enabled(change);
    cmd_delete_.set_enabled(app().rights().may_delete(Area::stock));
    set_editable(change);
    state_ = State::existing;
    return true;
}

void sc_discount_details_sales::show(const SalesDiscountCode& d) {
    txt_code_.set_value(Value(d.code));
    txt_desc_.set_value(Value(d.desc));
    for (int k = 0; k < bands; ++k) {
        rate_[k]->set_value(Value(d.rate[k]));
        mark_[k]->set_value(Value(d.mark[k]));
        qtyb_[k]->set_value(Value(d.qtyb[k]));
        qrte_[k]->set_value(Value(d.qrte[k]));
        rateqb_[k]->set_value(Value(text::substr(d.rateqb, static_cast<size_t>(k), 1)));
        markqb_[k]->set_value(Value(text::substr(d.markqb, static_cast<size_t>(k), 1)));
    }
    cbo_method_.set_list_index(d.mmeth);
    edt_notes_.set_value(Value(d.notes));
    const DateFormat f = app().date_format();
    lbl_cdate_.set_caption(d.cdate.blank() ? "" : d.cdate.dtoc(f));
    lbl_cwho_.set_caption(d.cwho);
    lbl_udate_.set_caption(d.udate.blank() ? "" : d.udate.dtoc(f));
    lbl_uwho_.set_caption(d.uwho);
}

void sc_discount_details_sales::set_editable(bool on) {
    txt_desc_.set_read_only(!on);
    for (int k = 0; k < bands; ++k)
        for (forms::TextBox* b : {rate_[k], rateqb_[k], mark_[k], markqb_[k], qtyb_[k], qrte_[k]}) b->set_read_only(!on);
    cbo_method_.set_read_only(!on);
    edt_notes_.set_read_only(!on);
}

void sc_discount_details_sales::release_lock() {
    if (!locked_) return;
    session().get("sc_dc").unlock_record();
    locked_ = false;
}

void sc_discount_details_sales::clear() {
    release_lock();
    show(SalesDiscountCode{});
    txt_code_.set_value(Value(std::string()));
    for (int k = 0; k < bands; ++k) {
        rateqb_[k]->set_value(Value(std::string()));
        markqb_[k]->set_value(Value(std::string()));
        set_mandatory(*rateqb_[k], false);
        set_mandatory(*markqb_[k], false);
    }
    cbo_method_.set_list_index(0);
    set_mandatory(cbo_method_, false);
    set_mandatory(txt_code_, false);
    set_editable(false);
    for (forms::Button* b : {&cmd_prev_, &cmd_next_, &cmd_delete_, &cmd_save_clear_}) b->set_enabled(false);
    cmd_new_.set_enabled(may_change());
    cmd_find_.set_enabled(true);
    cmd_ok_.set_enabled(true);
    for (forms::Label* l : {&lbl_cdate_, &lbl_cwho_, &lbl_udate_, &lbl_uwho_}) l->set_caption("");
    state_ = State::empty;
}

void sc_discount_details_sales::new_code() {
    if (!may_change()) return;  // the rights are checked where the window acts
    if (state_ == State::existing || (state_ == State::adding && !shown_code().empty()))
        if (!save()) return;
    clear();
    for (int k = 0; k < bands; ++k) {
        rateqb_[k]->set_value(Value("N"));
        markqb_[k]->set_value(Value("N"));
    }
    const int method = static_cast<int>(frame::read_setting(session().get("ac_st"), data::ac_st::sl_markup_cost_method).to_int64());
    cbo_method_.set_list_index(method >= 1 && method <= 5 ? method : 1);
    set_editable(true);
    for (forms::Button* b : {&cmd_prev_, &cmd_next_, &cmd_new_, &cmd_find_, &cmd_delete_}) b->set_enabled(false);
    cmd_save_clear_.set_enabled(true);
    cmd_ok_.set_enabled(true);
    lbl_cdate_.set_caption(book().now().date().dtoc(app().date_format()));
    lbl_cwho_.set_caption(book().user);
    state_ = State::adding;
    app().set_focus(txt_code_);
}

bool sc_discount_details_sales::save() {
    if (!may_change()) return true;
    // Corrections: a flag or method left refused is stored as "N" or FIFO.
    SalesDiscountCode d;
    d.code = shown_code();
    d.desc = text::rtrim(text_of(txt_desc_.value()));
    d.rateqb.clear();
    d.markqb.clear();
    for (int k = 0; k < bands; ++k) {
        d.rate[k] = number_of(*rate_[k]);
        d.mark[k] = number_of(*mark_[k]);
        d.qtyb[k] = number_of(*qtyb_[k]);
        d.qrte[k] = number_of(*qrte_[k]);
        d.rateqb += flagged(*rateqb_[k]) ? "N" : text::left(text::pad_right(text_of(rateqb_[k]->value()), 1), 1);
        d.markqb += flagged(*markqb_[k]) ? "N" : text::left(text::pad_right(text_of(markqb_[k]->value()), 1), 1);
    }
    const int m = cbo_method_.list_index();
    d.mmeth = flagged(cbo_method_) || m < 1 || m > 5 ? 1 : m;
    d.notes = text_of(edt_notes_.value());
    const Result<bool> r = sl_save_sales_discount(book(), d, state_ == State::adding);
    if (!r) {
        app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
        return false;
    }
    return true;
}

void sc_discount_details_sales::step(int direction) {
    if (state_ != State::existing) return;
    if (!save()) return;
    db::Cursor& dc = session().get("sc_dc");
    dc.set_order(sc_dc::by_type_code);
    if (!dc.seek_exact("S" + text::pad_right(shown_code(), 8))) return;
    const int64_t here = dc.recno();
    // At either end, or on a purchase code, the window stays where it is.
    if (!dc.skip(direction) || dc.eof() || dc.bof() || dc.trimmed(sc_dc::dc_type) != "S") {
        dc.go(here);
        return;
    }
    const int64_t next = dc.recno();
    release_lock();
    dc.go(next);
    if (!load_current()) {
        dc.go(here);
        load_current();
    }
}

}  // namespace acc::sales
