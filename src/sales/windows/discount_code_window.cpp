// The discount code window and picker of both kinds of discount code.
#include "sales/windows/discount_code_window.h"

#include <tuple>

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

namespace sc_dc = data::sc_dc;
using forms::Icon;
using company::Area;

constexpr const char* locked_text = "Discount record locked by another user or form";
// The order is tied to the stored data: a method's position plus one is the number kept in mmeth,
// FIFO 1 to LAST 5, so moving an entry changes what saved codes mean.
constexpr const char* methods[] = {"FIFO", "LIFO", "AVCO", "LIST", "LAST"};

forms::TextBox& number_box(forms::TextBox& b, const char* mask) {
    b.set_value(Value(Decimal(0)));
    b.set_input_mask(mask);
    return b;
}
Decimal number_of(const forms::TextBox& b) { return amount_of(b.value()); }
template <class C>
C& at(C& c, int x, int y, int w, int h) {
    // Hands the control back, so a member can be placed and bound to its reference within the
    // initialiser list.
    c.move(x, y, w, h);
    return c;
}
// The window's width: three groups side by side with markup bands, two without.
int form_width(const DiscountKind& k) { return k.markup() ? 740 : 620; }
// The left edge of the n-th button of the row along the bottom.
constexpr int button_x(int n) { return 10 + n * 86; }
// A flag as the save stores it: one character, "N" when the flag was refused.
std::string flag_of(const forms::TextBox& b, bool refused) {
    // One character per band has to come out, because show picks the flags by position. An empty
    // box gives a blank: N, empty, N join up as "N N", not "NN".
    return refused ? "N" : text::left(text::pad_right(text_of(b.value()), 1), 1);
}

}  // namespace

// The base takes its name from `kind` before that is moved into kind_; from there on kind_ has to
// be used. Labels are added in the comma expressions just ahead of their boxes. Without markup
// bands cbo_method_ is null, and the code below tests it before use.
DiscountCodeWindow::DiscountCodeWindow(DiscountKind kind)
    : Window(kind.window),
      kind_(std::move(kind)),
      txt_code_((at(add<forms::Label>("lbl_code", "Discount Code"), 10, 12, 100, 20),
                 at(add<forms::TextBox>("txt_code"), 115, 10, 90, 22))),
      cmd_find_(at(add<forms::Button>("cmd_find"), 210, 10, 26, 22)),
      txt_desc_((at(add<forms::Label>("lbl_desc", "Description"), 10, 40, 100, 20),
                 at(add<forms::TextBox>("txt_desc"), 115, 38, 300, 22))),
      cbo_method_(kind_.markup() ? (at(add<forms::Label>("lbl_method", "Method for calculating cost"), 440, 40, 170, 20),
                                    &at(add<forms::ComboBox>("cbo_method"), 615, 38, 90, 22))
                                 : nullptr),
      edt_notes_((at(add<forms::Label>("lbl_notes", "Notes"), 10, 254, 55, 20),
                  at(add<forms::EditBox>("edt_notes"), 70, 252, form_width(kind_) - 80, 60))),
      lbl_cdate_((at(add<forms::Label>("lbl_created", "Created"), 10, 386, 65, 20),
                  at(add<forms::Label>("lbl_cdate", ""), 80, 386, 90, 20))),
      lbl_cwho_(at(add<forms::Label>("lbl_cwho", ""), 180, 386, 120, 20)),
      lbl_udate_((at(add<forms::Label>("lbl_updated", "Updated"), 10, 408, 65, 20),
                  at(add<forms::Label>("lbl_udate", ""), 80, 408, 90, 20))),
      lbl_uwho_(at(add<forms::Label>("lbl_uwho", ""), 180, 408, 120, 20)),
      cmd_new_(at(add<forms::Button>("cmd_new", "New"), button_x(0), 440, 80, 26)),
      cmd_ok_(at(add<forms::Button>("cmd_ok", "OK"), button_x(1), 440, 80, 26)),
      cmd_delete_(at(add<forms::Button>("cmd_delete", "Delete"), button_x(2), 440, 80, 26)),
      cmd_next_(at(add<forms::Button>("cmd_next", "Next"), button_x(3), 440, 80, 26)),
      cmd_prev_(at(add<forms::Button>("cmd_prev", "Prev"), button_x(4), 440, 80, 26)),
      cmd_save_clear_(at(add<forms::Button>("cmd_save_clear", kind_.save_clear_caption), button_x(5), 440, 80, 26)),
      cmd_help_(at(add<forms::Button>("cmd_help", "Help"), button_x(6), 440, 80, 26)) {
    uses_tables({"sc_dc", "ac_st"});
    set_caption(kind_.title);
    set_width(form_width(kind_));
    set_height(476);
    txt_code_.set_format("!");
    txt_code_.set_max_length(8);
    txt_desc_.set_max_length(40);
    cmd_find_.set_picture("search");
    const bool markup = kind_.markup();
    // Three groups side by side (the markup bands only where the kind keeps them): a
    // heading, the column captions, a row a band.
    constexpr int mark_x = 260, head_y = 72, caption_y = 94, row_y = 116, row_h = 26;
    const int breaks_x = markup ? 510 : 260;
    at(add<forms::Label>("lbl_retail", "Discount on Retail"), 10, head_y, 240, 20);
    for (auto [name, caption, x, w] : {std::tuple{"lbl_head_band", "Band", 10, 34}, {"lbl_head_desc", "Description", 46, 72},
                                      {"lbl_head_rate", "Discount", 120, 64}, {"lbl_head_rateqb", "Q/B?", 200, 40}})
        at(add<forms::Label>(name, caption), x, caption_y, w, 20);
    if (markup) {
        at(add<forms::Label>("lbl_markup", "Markup on Cost"), mark_x, head_y, 240, 20);
        for (auto [name, caption, x, w] :
             {std::tuple{"lbl_head_mark_band", "Band", 0, 34}, {"lbl_head_mark_desc", "Description", 36, 72},
              {"lbl_head_mark", "Mark up", 110, 64}, {"lbl_head_markqb", "Q/B?", 190, 40}})
            at(add<forms::Label>(name, caption), mark_x + x, caption_y, w, 20);
    }
    at(add<forms::Label>("lbl_breaks", "Quantity Breaks"), breaks_x, head_y, 200, 20);
    at(add<forms::Label>("lbl_head_qtyb", "For Qty Over"), breaks_x, caption_y, 110, 20);
    at(add<forms::Label>("lbl_head_qrte", "Discount"), breaks_x + 116, caption_y, 80, 20);
    // Control names count from 1 and the arrays from 0: the third band is k = 2, in rate_[2] and
    // txt_rate3, on the row at 116 + 2 * 26 = 168. Without markup the mark_name_, mark_ and
    // markqb_ entries stay null, which later loops rely on to skip them.
    for (int k = 0; k < bands; ++k) {
        const std::string n = std::to_string(k + 1);
        const int y = row_y + k * row_h;
        at(add<forms::Label>("lbl_band" + n, n), 10, y + 2, 32, 20);
        band_name_[k] = &at(add<forms::Label>("lbl_band_name" + n, ""), 46, y + 2, 72, 20);
        rate_[k] = &at(number_box(add<forms::TextBox>("txt_rate" + n), "999.99"), 120, y, 64, 22);
        at(add<forms::Label>("lbl_rate_pct" + n, "%"), 186, y + 2, 14, 20);
        rateqb_[k] = &at(add<forms::TextBox>("txt_rateqb" + n), 202, y, 30, 22);
        if (markup) {
            at(add<forms::Label>("lbl_mark" + n, n), mark_x, y + 2, 32, 20);
            mark_name_[k] = &at(add<forms::Label>("lbl_mark_name" + n, ""), mark_x + 36, y + 2, 72, 20);
            mark_[k] = &at(number_box(add<forms::TextBox>("txt_mark" + n), "999.99"), mark_x + 110, y, 64, 22);
            at(add<forms::Label>("lbl_mark_pct" + n, "%"), mark_x + 176, y + 2, 14, 20);
            markqb_[k] = &at(add<forms::TextBox>("txt_markqb" + n), mark_x + 192, y, 30, 22);
        }
        qtyb_[k] = &at(number_box(add<forms::TextBox>("txt_qtyb" + n), "999999999.99"), breaks_x, y, 110, 22);
        qrte_[k] = &at(number_box(add<forms::TextBox>("txt_qrte" + n), "999.99"), breaks_x + 116, y, 70, 22);
        at(add<forms::Label>("lbl_qrte_pct" + n, "%"), breaks_x + 188, y + 2, 16, 20);
        for (forms::TextBox* f : {rateqb_[k], markqb_[k]}) {
            if (!f) continue;
            f->set_format("!");
            f->set_max_length(1);
        }
        rateqb_[k]->on_valid = [this, k] { return check_flag(*rateqb_[k], false); };
        if (markup) markqb_[k]->on_valid = [this, k] { return check_flag(*markqb_[k], true); };
    }
    at(add<forms::Label>("lbl_qb_note", kind_.qb_note), 10, 318, form_width(kind_) - 20, 44);
    at(add<forms::Label>("lbl_audit_on", "On"), 80, 366, 90, 20);
    at(add<forms::Label>("lbl_audit_by", "By"), 180, 366, 120, 20);
    if (cbo_method_) {
        for (int m = 0; m < 5; ++m) cbo_method_->add_item(methods[m], Value(static_cast<int64_t>(m + 1)));
        cbo_method_->on_valid = [this] { return check_method(); };
        cbo_method_->on_interactive_change = [this] { check_method(); };
    }

    txt_code_.on_valid = [this] { return check_code(); };
    // The code offers the codes shown or taken for a new one before.
    frame::remember_entries(*this, txt_code_, kind_.entry_kind, {},
                            [this] { return state_ != State::empty && !flags_(txt_code_); });
    // A cancelled picker gives back an empty text and nothing changes. Otherwise the code goes
    // through check_code, the same path as typing it, which loads the record and locks it if the
    // user may change it.
    cmd_find_.on_click = [this] {
        const Value v = app().call(kind_.picker);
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
    // With no code there is nothing to save, so the window is cleared without asking. Answering No
    // drops the entries, while a failed save keeps them.
    cmd_save_clear_.on_click = [this] {
        if (text::trim(shown_code()).empty()) return clear();
        const char* q = state_ == State::adding ? "Save this new discount?" : "Save any changes made to existing discount?";
        if (app().message_box(q, "Confirm", Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes && !save())
            return;
        clear();
    };
    cmd_delete_.on_click = [this] {
        if (app().message_box(kind_.delete_question, "Confirm", Icon::Question, forms::Buttons::YesNo) !=
            forms::Answer::Yes)
            return;
        // The window gives up its own lock before remove_code works on the record. If the deletion
        // is refused, the record is sought again and load_current shows it afresh and takes the
        // lock back.
        release_lock();
        const Result<bool> r = remove_code(book(), shown_code());
        if (!r) {
            app().message_box(r.reason(), "Delete", Icon::Exclamation);
            db::Cursor& dc = session().get("sc_dc");
            if (dc.seek_exact(key_of(shown_code()))) load_current();
            return;
        }
        clear();
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool DiscountCodeWindow::may_change() const { return !app().rights().view_only(Area::stock); }

frame::Book DiscountCodeWindow::book() { return app().book(session(), name()); }

// Matches the order by type and code: the type first, then the code filled to eight characters, so
// AB is sought as the type, AB and six blanks.
std::string DiscountCodeWindow::key_of(const std::string& code) const { return kind_.type + text::pad_right(code, 8); }

std::string DiscountCodeWindow::shown_code() const { return text::upper(text::trim(text_of(txt_code_.value()))); }

bool DiscountCodeWindow::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool DiscountCodeWindow::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    set_caption(app().company().app_sc + "  -  " + kind_.title + (may_change() ? "" : "  (VIEW ONLY)"));
    // Names are eight characters each, discount bands from position 0 and markup bands from 40:
    // the second band (k = 1) reads from 8 and from 48. Padding to 80 matters because substr
    // throws when it starts beyond the end of a short text.
    const std::string names = text::pad_right(band_names(session().get("ac_st")), 80);
    for (int k = 0; k < bands; ++k) {
        band_name_[k]->set_caption(text::trim(names.substr(static_cast<size_t>(k * 8), 8)));
        if (mark_name_[k]) mark_name_[k]->set_caption(text::trim(names.substr(static_cast<size_t>(40 + k * 8), 8)));
    }
    // Brings the window to its empty state before a code given as parameter 1 is loaded; if that
    // code is not found or its record cannot be loaded, Init fails.
    clear();
    if (param(1).kind() == Value::Kind::Text) {
        const std::string code = text::upper(text::trim(param(1).text()));
        db::Cursor& dc = session().get("sc_dc");
        dc.set_order(sc_dc::by_type_code);
        if (!dc.seek_exact(key_of(code))) {
            app().message_box(kind_.lookup_failed + code + " not found?", "Lookup failed", Icon::Stop);
            return false;
        }
        if (!load_current()) return false;
    }
    return true;
}

bool DiscountCodeWindow::QueryUnload() { return true; }

// Gives back the record lock when the window goes; QueryUnload lets it close without asking, and
// the saving is left to the buttons.
void DiscountCodeWindow::Unload() {
    release_lock();
    frame::update_form_data(*this);
}

// The description stands for the whole form here, since set_editable switches the inputs together.
// While entries can be made, Esc is reported as not handled.
bool DiscountCodeWindow::KeyPress(int key, int shift_state) {
    // Esc closes the window as OK does while nothing is being entered.
    if (key == forms::key::escape && shift_state == 0 && txt_desc_.read_only()) {
        app().click(cmd_ok_);
        return true;
    }
    return false;
}

// Gives true in every case, so a refused code does not hold the user in the box; the refusal lives
// in flags_. What counts as wrong depends on state_: while adding, a code that exists already,
// otherwise one that does not.
bool DiscountCodeWindow::check_code() {
    const std::string code = shown_code();
    if (code.empty()) {
        clear();
        return true;
    }
    db::Cursor& dc = session().get("sc_dc");
    dc.set_order(sc_dc::by_type_code);
    const bool found = dc.seek_exact(key_of(code));
    if (state_ == State::adding) {
        flags_.set(txt_code_, found);
        if (found) app().message_box(kind_.exists, "Invalid input", Icon::Exclamation);
        return true;
    }
    if (found) {
        // load_current takes whatever record the cursor stands on, so the position is kept over
        // the release of the old lock and set again before loading.
        const int64_t rec = dc.recno();
        release_lock();
        dc.go(rec);
        flags_.set(txt_code_, !load_current());
        return true;
    }
    // clear empties the code box and takes off its refusal, so the typed code and the flag are put
    // back after it.
    clear();
    txt_code_.set_value(Value(code));
    flags_.set(txt_code_, true);
    app().message_box(kind_.not_found, "Invalid input", Icon::Exclamation);
    return true;
}

bool DiscountCodeWindow::check_flag(forms::TextBox& box, bool markup) {
    if (box.read_only()) return true;
    // An accepted entry is replaced by the character sl_discount_flag returns. A refused one stays
    // in the box, marked in flags_, and save turns it into N through flag_of.
    const std::optional<char> f = sl_discount_flag(text_of(box.value()));
    if (f) {
        box.set_value(Value(std::string(1, *f)));
        flags_.set(box, false);
        return true;
    }
    flags_.set(box, true);
    app().message_box(markup ? kind_.flag_markup : kind_.flag_discount, "Invalid input", Icon::Exclamation);
    return true;
}

bool DiscountCodeWindow::check_method() {
    if (!cbo_method_ || cbo_method_->read_only()) return true;
    const int m = cbo_method_->list_index();
    flags_.set(*cbo_method_, m < 1 || m > 5);
    if (m < 1 || m > 5) app().message_box(discount_text::invalid_method, "Invalid input", Icon::Exclamation);
    return true;
}

// Works on the record the cursor stands on, and callers release an earlier lock first because
// locked_ keeps track of one. The lock is taken before read_code so that the values shown are
// those held under it. False means nothing new was shown.
bool DiscountCodeWindow::load_current() {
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
    const std::optional<DiscountFields> d = read_code(book(), code);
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

// Fills the boxes of a band from the k-th entry or flag character. clear uses it with default
// fields as well, so blank dates have to give empty captions.
void DiscountCodeWindow::show(const DiscountFields& d) {
    txt_code_.set_value(Value(d.code));
    txt_desc_.set_value(Value(d.desc));
    for (int k = 0; k < bands; ++k) {
        rate_[k]->set_value(Value(d.rate[k]));
        qtyb_[k]->set_value(Value(d.qtyb[k]));
        qrte_[k]->set_value(Value(d.qrte[k]));
        rateqb_[k]->set_value(Value(text::substr(d.rateqb, static_cast<size_t>(k), 1)));
        if (!mark_[k]) continue;
        mark_[k]->set_value(Value(d.mark[k]));
        markqb_[k]->set_value(Value(text::substr(d.markqb, static_cast<size_t>(k), 1)));
    }
    if (cbo_method_) cbo_method_->set_list_index(d.mmeth);
    edt_notes_.set_value(Value(d.notes));
    const DateFormat f = app().date_format();
    lbl_cdate_.set_caption(d.cdate.blank() ? "" : d.cdate.dtoc(f));
    lbl_cwho_.set_caption(d.cwho);
    lbl_udate_.set_caption(d.udate.blank() ? "" : d.udate.dtoc(f));
    lbl_uwho_.set_caption(d.uwho);
}

std::vector<forms::Control*> DiscountCodeWindow::data_inputs() const {
    // The code box is not among these, so set_editable leaves it open for typing another code
    // while the rest is read-only.
    std::vector<forms::Control*> inputs{&txt_desc_, &edt_notes_};
    if (cbo_method_) inputs.push_back(cbo_method_);
    for (int k = 0; k < bands; ++k)
        for (forms::TextBox* b : {rate_[k], rateqb_[k], mark_[k], markqb_[k], qtyb_[k], qrte_[k]})
            if (b) inputs.push_back(b);
    return inputs;
}

void DiscountCodeWindow::set_editable(bool on) {
    for (forms::Control* c : data_inputs()) c->set_read_only(!on);
}

void DiscountCodeWindow::release_lock() {
    // Makes the call do nothing when no lock is held, which lets clear, Unload and the others call
    // it without asking.
    if (!locked_) return;
    session().get("sc_dc").unlock_record();
    locked_ = false;
}

// The lock goes first, then the boxes. show fills the flag boxes from the default fields, so they
// are emptied again afterwards and their refusals taken off. state_ ends as empty, so new_code
// sets its own state after this call.
void DiscountCodeWindow::clear() {
    release_lock();
    show(DiscountFields{});
    txt_code_.set_value(Value(std::string()));
    for (int k = 0; k < bands; ++k)
        for (forms::TextBox* f : {rateqb_[k], markqb_[k]}) {
            if (!f) continue;
            f->set_value(Value(std::string()));
            flags_.set(*f, false);
        }
    if (cbo_method_) {
        cbo_method_->set_list_index(0);
        flags_.set(*cbo_method_, false);
    }
    flags_.set(txt_code_, false);
    set_editable(false);
    for (forms::Button* b : {&cmd_prev_, &cmd_next_, &cmd_delete_, &cmd_save_clear_}) b->set_enabled(false);
    cmd_new_.set_enabled(may_change());
    cmd_find_.set_enabled(true);
    cmd_ok_.set_enabled(true);
    for (forms::Label* l : {&lbl_cdate_, &lbl_cwho_, &lbl_udate_, &lbl_uwho_}) l->set_caption("");
    state_ = State::empty;
}

void DiscountCodeWindow::new_code() {
    if (!may_change()) return;  // the rights are checked where the window acts
    // What is on screen is saved first, and a refused save stops here with the entries kept. A new
    // discount without a code is dropped by clear.
    if (state_ == State::existing || (state_ == State::adding && !shown_code().empty()))
        if (!save()) return;
    clear();
    for (int k = 0; k < bands; ++k)
        for (forms::TextBox* f : {rateqb_[k], markqb_[k]})
            if (f) f->set_value(Value("N"));
    if (cbo_method_) {
        const int method = new_method(session().get("ac_st"));
        cbo_method_->set_list_index(method >= 1 && method <= 5 ? method : 1);
    }
    set_editable(true);
    for (forms::Button* b : {&cmd_prev_, &cmd_next_, &cmd_new_, &cmd_find_, &cmd_delete_}) b->set_enabled(false);
    cmd_save_clear_.set_enabled(true);
    cmd_ok_.set_enabled(true);
    lbl_cdate_.set_caption(book().now().date().dtoc(app().date_format()));
    lbl_cwho_.set_caption(book().user);
    state_ = State::adding;
    app().set_focus(txt_code_);
}

bool DiscountCodeWindow::save() {
    // True rather than false, so that a view-only user can still step through the codes; step
    // stops on a false.
    if (!may_change()) return true;
    // Corrections: a flag or method left refused is stored as "N" or FIFO.
    DiscountFields d;
    d.code = shown_code();
    d.desc = text::rtrim(text_of(txt_desc_.value()));
    // Emptied because the loop appends one character per band; anything a default held would shift
    // the flags.
    d.rateqb.clear();
    d.markqb.clear();
    for (int k = 0; k < bands; ++k) {
        d.rate[k] = number_of(*rate_[k]);
        d.qtyb[k] = number_of(*qtyb_[k]);
        d.qrte[k] = number_of(*qrte_[k]);
        d.rateqb += flag_of(*rateqb_[k], flags_(*rateqb_[k]));
        if (!mark_[k]) continue;
        d.mark[k] = number_of(*mark_[k]);
        d.markqb += flag_of(*markqb_[k], flags_(*markqb_[k]));
    }
    if (cbo_method_) {
        const int m = cbo_method_->list_index();
        d.mmeth = flags_(*cbo_method_) || m < 1 || m > 5 ? 1 : m;
    }
    d.notes = text_of(edt_notes_.value());
    // The last argument tells write_code whether the code is a new one. Its refusal is shown in
    // its own words and the screen is left as it is.
    const Result<bool> r = write_code(book(), d, state_ == State::adding);
    if (!r) {
        app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
        return false;
    }
    return true;
}

void DiscountCodeWindow::step(int direction) {
    if (state_ != State::existing) return;
    // Saving comes before the move, so a refused change keeps the window on this code. The seek
    // below then puts the cursor on the shown code, wherever the save left it.
    if (!save()) return;
    db::Cursor& dc = session().get("sc_dc");
    dc.set_order(sc_dc::by_type_code);
    if (!dc.seek_exact(key_of(shown_code()))) return;
    const int64_t here = dc.recno();
    // At either end, or on a code of the other type, the window stays where it is.
    if (!dc.skip(direction) || dc.eof() || dc.bof() || dc.trimmed(sc_dc::dc_type) != kind_.type) {
        dc.go(here);
        return;
    }
    // The old lock is released only now that a neighbour is known to exist, and go is repeated
    // since the release works on the same cursor. If the neighbour cannot be loaded, the window
    // returns to the record it came from and loads that again.
    const int64_t next = dc.recno();
    release_lock();
    dc.go(next);
    if (!load_current()) {
        dc.go(here);
        load_current();
    }
}

// ---- The picker.

DiscountCodePicker::DiscountCodePicker(DiscountPickerKind kind)
    : Window(kind.name),
      kind_(std::move(kind)),
      lbl_heading_(add<forms::Label>("lbl_heading", "Code      Description")),
      list1_(add<forms::ListBox>("list1")),
      lbl_prompt_(add<forms::Label>("lbl_prompt", kind_.prompt)),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_setup_(add<forms::Button>("cmd_setup", "Setup")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"sc_dc"});
    set_caption(kind_.caption);
    set_modal(true);
    set_close_box(false);
    list1_.set_visible_width(50);
    list1_.set_visible_rows(12);
    cmd_cancel_.set_cancel(true);
    // Rows count from 1 and codes_ from 0, so row 1 is codes_[0]. Clicks outside the list's rows
    // or on a blank code leave the picker open. The code goes back as stored, and
    // DiscountCodeWindow trims it.
    list1_.on_click = [this] {
        const int n = list1_.list_index();
        if (n < 1 || n > static_cast<int>(codes_.size()) || text::trim(codes_[static_cast<size_t>(n - 1)]).empty()) return;
        return_value = Value(codes_[static_cast<size_t>(n - 1)]);
        Release();
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    cmd_setup_.on_click = [this] { app().open(kind_.setup_window); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool DiscountCodePicker::Load() {
    frame::setup(*this, name(), caption());
    ++app().app_modal;  // the windows it opens open modal
    return true;
}

bool DiscountCodePicker::Init() {
    app().position_form(*this, 0, 15);
    frame::setup_display(*this);
    return_value = Value(std::string());
    // Heading and rows share the list font so that the columns meet: Description begins at the
    // eleventh character, after eight of code and two blanks.
    frame::use_list_font(app(), {&list1_, &lbl_heading_});
    if (!param(1).is_null()) {
        cmd_setup_.set_visible(false);
        cmd_setup_.set_enabled(false);
    } else {
        cmd_setup_.set_enabled(!app().rights().view_only(company::Area::stock));
    }
    reload();
    return true;
}

void DiscountCodePicker::Activate() {
    // A second picker of the same name closes itself with an empty result instead of standing
    // beside the first.
    if (app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
        return;
    }
    // Read again on activation, so codes added through Setup are listed on return.
    reload();
}

void DiscountCodePicker::Unload() {
    frame::update_form_data(*this);
    // Undoes the step up in Load; the test keeps the count from going below zero.
    if (app().app_modal > 0) --app().app_modal;
}

// codes_ and rows are filled side by side, one entry each per record, because the click handler
// finds the code by the row's number. Returning false ends the scan once max_rows rows are held.
void DiscountCodePicker::reload() {
    std::vector<std::string> rows;
    codes_.clear();
    db::Cursor& dc = session().get("sc_dc");
    dc.set_order(sc_dc::by_type_code);
    dc.scan(kind_.type, [&](db::Cursor& r) {
        codes_.push_back(r.text(sc_dc::dc_dcode));
        rows.push_back(text::pad_right(r.text(sc_dc::dc_dcode), 8) + "  " + r.trimmed(sc_dc::dc_desc));
        return rows.size() < max_rows;
    });
    list1_.set_rows(std::move(rows));
    app().set_focus(list1_);
}

}  // namespace acc::sales
