/*
 * Holds one remittance advice in advice_ and redraws the whole window from it: the supplier,
 * discount and amount handlers change that copy and then call show(). The window either starts or
 * opens an advice by its parameters, or, in the alloc class, finds or makes the advice of a
 * payment. Both ways run prepare() before show(), because the right it reads decides what can be
 * edited. The typed method, factor and notes reach advice_ only when save() calls read_inputs().
 * pay() saves first where needed, pays by the advice code and reads the advice again.
 */
#include "purchase/windows/pl_remittance_advice.h"

#include "access/rights.h"
#include "data/tables_pl_po.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/windows/pl_print_documents.h"

namespace acc::purchase {

using company::Area;

namespace {

// Exactly n characters, cut or padded with spaces, so that the list columns line up under the
// heading.
std::string cut(std::string_view s, size_t n) { return text::pad_right(text::left(s, n), n); }
// A parameter that is absent or not text counts as empty, which Init relies on when it sorts out
// the ways of opening.
std::string param_text(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }

}  // namespace

pl_remittance_advice::pl_remittance_advice()
    : Window("pl_remittance_advice"),
      lbl_supplier_(add<forms::Label>("lbl_supplier", "Supplier")),
      txt_supplier_(add<forms::TextBox>("txt_supplier")),
      cmd_supplier_(add<forms::Button>("cmd_supplier", "F")),
      lbl_name_(add<forms::Label>("lbl_name")),
      lbl_code_(add<forms::Label>("lbl_code", "Remittance No.")),
      lbl_code_value_(add<forms::Label>("lbl_code_value")),
      lbl_rdate_(add<forms::Label>("lbl_rdate", "Date Raised")),
      lbl_rdate_value_(add<forms::Label>("lbl_rdate_value")),
      lbl_pmcode_(add<forms::Label>("lbl_pmcode", "Payment Method")),
      txt_pmcode_(add<forms::TextBox>("txt_pmcode")),
      lbl_factor_(add<forms::Label>("lbl_factor", "Pay to Factor")),
      cbo_factor_(add<forms::ComboBox>("cbo_factor")),
      list1_(add<forms::ListBox>("list1")),
      cmd_amount_(add<forms::Button>("cmd_amount", "Change Amount")),
      cmd_esd_(add<forms::Button>("cmd_esd", "Settlement Discount")),
      lbl_total_caption_(add<forms::Label>("lbl_total_caption", "Total to Pay:")),
      lbl_total_(add<forms::Label>("lbl_total")),
      lbl_paid_(add<forms::Label>("lbl_paid")),
      lbl_notes_(add<forms::Label>("lbl_notes", "Notes")),
      edt_notes_(add<forms::EditBox>("edt_notes")),
      lbl_stamps_(add<forms::Label>("lbl_stamps")),
      cmd_save_(add<forms::Button>("cmd_save", "Save")),
      cmd_pay_(add<forms::Button>("cmd_pay", "Pay")),
      cmd_print_(add<forms::Button>("cmd_print", "Print")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")),
      out_print_(add<ui::documentoutput>("documentoutput1")) {
    // The payment posts and allocates through the engine, which reads these too.
    uses_tables({"pl_ac", "pl_th", "pl_ta", "pl_ra", "pl_rd", "pl_fa", "ac_st", "ac_cd", "nl_ac"});
    set_caption("Remittance Advice");
    txt_supplier_.set_format("!");
    txt_supplier_.set_max_length(8);
    txt_pmcode_.set_format("!");
    txt_pmcode_.set_max_length(8);
    list1_.set_heading(heading);
    list1_.set_visible_width(90);
    list1_.set_visible_rows(12);
    cmd_close_.set_cancel(true);
    out_print_.box().move(0, 0, 230, 28);
    out_print_.name_label().move(4, 3, 222, 22);
    // The entry is accepted whatever it is; an unknown supplier is reported by the name label, not
    // by holding the user in the box.
    txt_supplier_.on_valid = [this] {
        choose_supplier();
        return true;
    };
    cmd_supplier_.on_click = [this] {
        // The search hands back the internal code, while the box shows the account number. The
        // code is therefore turned into the account number here, and choose_supplier() looks the
        // internal code up again from it.
        const std::string acode = text::trim(text_of(app().call("find_supplier", {txt_supplier_.value()})));
        if (acode.empty()) return;
        txt_supplier_.set_value(Value(text::trim(get_pl_accno(app().book(session(), name()), acode))));
        choose_supplier();
    };
    // dirty_ tells pay() that the window holds changes the stored advice does not have yet.
    txt_pmcode_.on_interactive_change = [this] { dirty_ = true; };
    edt_notes_.on_interactive_change = [this] { dirty_ = true; };
    cbo_factor_.on_interactive_change = [this] { dirty_ = true; };
    list1_.on_click = [this] { choose_line(); };
    list1_.on_dbl_click = [this] { change_amount(); };
    cmd_amount_.on_click = [this] { change_amount(); };
    cmd_esd_.on_click = [this] {
        AdviceLine* l = chosen_line();
        if (!l) return;
        l->esdinc = !l->esdinc;
        dirty_ = true;
        show();
    };
    cmd_save_.on_click = [this] { save(true); };
    cmd_pay_.on_click = [this] { pay(); };
    cmd_print_.on_click = [this] {
        if (text::trim(advice_.rcode).empty()) return;
        // The print call takes no output argument, so the selector's choice goes into the
        // session's report settings before it.
        app().report.output = out_print_.report_type_current;
        pl_print_remittance(app(), advice_.rcode, "L");
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_close_.on_click = [this] { Release(); };
}

bool pl_remittance_advice::Load() {
    frame::setup(*this);
    return true;
}

bool pl_remittance_advice::Init() {
    frame::Session& s = app();
    if (!s.rights().may_open(Area::purchase_ledger)) return false;
    prepare();
    // ("N", supplier), ("N", ""), ("", advice) or the advice code alone.
    const std::string mode = text::trim(param_text(param(1)));
    // Only "N" starts a new advice. Otherwise the code is the second parameter, or the first one
    // when the second is null: ("", "R1") and ("R1") both open R1.
    const bool fresh = mode == "N";
    const std::string code = fresh ? param_text(param(2)) : param(2).is_null() ? mode : param_text(param(2));
    const frame::Book book = s.book(session(), name());
    if (fresh) {
        if (!may_change_) return false;
        // Gives the still empty advice a date and a creator for show() to display when no supplier
        // was passed.
        advice_.rdate = s.program.date;
        advice_.cwho = s.user.who;
        if (!text::trim(code).empty()) {
            frame::Result<Advice> a = pl_new_advice(book, code, s.program.date);
            if (!a) {
                s.message_box(a.reason(), "Lookup failed", forms::Icon::Stop);
                return false;
            }
            advice_ = *a;
        }
        show();
        return true;
    }
    return open_advice(code);
}

// Must run before show(), which reads may_change_ to decide which controls are open to input.
void pl_remittance_advice::prepare() {
    frame::Session& s = app();
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_});
    may_change_ = s.rights().may_add(Area::purchase_ledger);
    out_print_.Init();
    set_caption(s.company().app_pl + "  -  Remittance Advice" + (may_change_ ? "" : "  (VIEW ONLY)"));
}

bool pl_remittance_advice::open_advice(const std::string& code) {
    frame::Result<Advice> a = pl_read_advice(app().book(session(), name()), code);
    if (!a) {
        app().message_box(a.reason(), "Lookup failed", forms::Icon::Stop);
        return false;
    }
    // Reached only after a good read, so a failed one leaves advice_ as it was; both Init methods
    // pass the false on as their own result.
    advice_ = *a;
    show();
    return true;
}

// Asks for the right to add, not just to open, because this way in may write a new advice. It does
// not go through the base Init, so it has to call prepare() itself.
bool pl_remittance_advice_alloc::Init() {
    frame::Session& s = app();
    if (!s.rights().may_add(Area::purchase_ledger)) return false;
    const frame::Book book = s.book(session(), name());
    // Made once: a payment that has its advice already shows that one.
    std::string code = pl_advice_of_payment(book, param_text(param(1)));
    if (text::trim(code).empty()) {
        const frame::Result<std::string> made = pl_advice_from_payment(book, param_text(param(1)));
        if (!made) {
            s.message_box(made.reason(), "Can not proceed", forms::Icon::Exclamation);
            return false;
        }
        code = *made;
    }
    prepare();
    return open_advice(code);
}

void pl_remittance_advice::Unload() { frame::update_form_data(*this); }

void pl_remittance_advice::choose_supplier() {
    // The supplier is fixed once the advice has a code or is paid, since its lines belong to that
    // supplier.
    if (!text::trim(advice_.rcode).empty() || advice_.paid()) return;
    frame::Session& s = app();
    const frame::Book book = s.book(session(), name());
    const std::string acode = pl_acode_exact(book, text_of(txt_supplier_.value()));
    if (text::trim(acode).empty()) {
        advice_ = Advice{};
        advice_.rdate = s.program.date;
        show();
        // Set after show(), which would otherwise overwrite it with the name from the emptied
        // advice.
        lbl_name_.set_caption("Not found?");
        return;
    }
    // Leaving the box with the same supplier must not build the advice again, or amounts and
    // discount marks already changed on its lines would be lost.
    if (acode == advice_.acode) return;
    frame::Result<Advice> a = pl_new_advice(book, acode, s.program.date);
    // If the new advice cannot be made the former one stays, and show() puts its account number
    // back in the box.
    if (a) advice_ = *a;
    dirty_ = true;
    show();
}

// Copies advice_ to every control, so a value typed but not yet taken over by read_inputs() is
// replaced here.
void pl_remittance_advice::show() {
    frame::Session& s = app();
    const bool saved = !text::trim(advice_.rcode).empty();
    // Two conditions steer the controls: saved locks the supplier and allows printing, write
    // allows changes and needs both the right and an unpaid advice.
    const bool write = may_change_ && !advice_.paid();
    txt_supplier_.set_value(Value(text::trim(advice_.accno)));
    txt_supplier_.set_read_only(saved || !write);
    cmd_supplier_.set_enabled(!saved && write);
    lbl_name_.set_caption(text::trim(advice_.name));
    lbl_code_value_.set_caption(saved ? text::trim(advice_.rcode) : std::string("(new)"));
    lbl_rdate_value_.set_caption(advice_.rdate.blank() ? std::string() : advice_.rdate.dtoc(s.date_format()));
    txt_pmcode_.set_value(Value(text::trim(advice_.pmcode)));
    txt_pmcode_.set_read_only(!write);
    cbo_factor_.clear_items();
    cbo_factor_.add_item("None");
    // List positions count from 1 and "None" is the first. The supplier's first factor makes the
    // list two long, so a match there gives 2.
    int chosen = 1;
    if (!text::trim(advice_.acode).empty()) {
        db::Cursor& fa = session().get("pl_fa");
        fa.set_order(data::pl_fa::by_account);
        // Codes are padded to eight places for the key and for the comparison, to match the stored
        // fields.
        fa.scan(text::pad_right(advice_.acode, 8), [&](db::Cursor& r) {
            cbo_factor_.add_item(text::trim(r.text(data::pl_fa::fa_fcode)));
            if (r.text(data::pl_fa::fa_fcode) == text::pad_right(advice_.fcode, 8)) chosen = static_cast<int>(cbo_factor_.items().size());
            return true;
        });
    }
    cbo_factor_.set_list_index(chosen);
    cbo_factor_.set_enabled(write);
    edt_notes_.set_value(Value(advice_.notes));
    edt_notes_.set_read_only(!write);
    std::vector<std::string> rows;
    // One row for each line in the same order; chosen_line() depends on that to get from a row to
    // its line.
    for (const AdviceLine& l : advice_.lines)
        rows.push_back(frame::list_date(s, l.tdate) + " " + cut(text::trim(pl_tran_type(l.type)), 13) + " " +
                       cut(text::trim(l.ref), 15) + frame::list_amount(s, l.value, "9999,999,999.99") +
                       frame::list_amount(s, l.ostdg, "9999,999,999.99") +
                       frame::list_amount(s, l.payment, "9999,999,999.99") + "  " + (l.esdinc ? "Y" : " "));
    // This row stands for no line. With lines empty, position 1 is greater than the size 0, so
    // chosen_line() gives null and the line buttons stay off.
    if (rows.empty()) rows.push_back(text::trim(advice_.acode).empty() ? "Choose the supplier." : "No outstanding transactions.");
    list1_.set_rows(std::move(rows));
    lbl_total_.set_caption(frame::money_text(s, advice_.total()));
    lbl_paid_.set_caption(advice_.paid() ? "Paid " + advice_.pdate.dtoc(s.date_format()) + " by transaction P" +
                                               text::trim(advice_.tcode)
                                         : std::string());
    lbl_stamps_.set_caption("Created by " + text::trim(advice_.cwho) +
                            (text::trim(advice_.uwho).empty() ? std::string() : "   Changed by " + text::trim(advice_.uwho)));
    cmd_save_.set_enabled(write && !advice_.lines.empty());
    // An advice whose total is zero or negative can be saved but not paid.
    cmd_pay_.set_enabled(write && advice_.total() > 0);
    cmd_print_.set_enabled(saved);
    choose_line();
}

// The pointer leads into advice_.lines and must not be kept once advice_ is assigned again. Row 3
// gives lines[2]; no selection gives null.
AdviceLine* pl_remittance_advice::chosen_line() {
    const int n = list1_.list_index();
    if (n < 1 || n > static_cast<int>(advice_.lines.size())) return nullptr;
    return &advice_.lines[static_cast<size_t>(n - 1)];
}

void pl_remittance_advice::choose_line() {
    const bool on = chosen_line() != nullptr && may_change_ && !advice_.paid();
    cmd_amount_.set_enabled(on);
    cmd_esd_.set_enabled(on);
}

void pl_remittance_advice::change_amount() {
    AdviceLine* l = chosen_line();
    // The double click comes here without passing the button, so the right and the paid state are
    // tested again.
    if (!l || !may_change_ || advice_.paid()) return;
    db::Cursor& th = session().get("pl_th");
    th.set_order(data::pl_th::by_code);
    if (!th.seek_exact(l->tcode)) return;
    // The amount window finds the transaction by record number, hence the seek by code first.
    const Value v = app().call("pl_remittance_advice_value", {Value(Decimal(th.recno())), Value(l->payment)});
    // Cancel hands back the amount that was passed in, so an equal number means no change and
    // dirty_ is left alone.
    if (v.kind() != Value::Kind::Number || v.number() == l->payment) return;
    // show() refills the list, so the position is noted before it and set again after it.
    // choose_line() then runs once more, because its call inside show() came before the selection
    // was restored.
    const int at = list1_.list_index();
    l->payment = v.number().round(2);
    dirty_ = true;
    show();
    list1_.set_list_index(at);
    choose_line();
}

// The supplier is not read here, as choose_supplier() has already put it into advice_.
void pl_remittance_advice::read_inputs() {
    advice_.pmcode = text::trim(text_of(txt_pmcode_.value()));
    advice_.notes = text_of(edt_notes_.value());
    const int f = cbo_factor_.list_index();
    // The reverse of the numbering in show(): position 1 is "None" and gives an empty code,
    // position 2 gives items()[1].
    advice_.fcode = f > 1 ? cbo_factor_.items()[static_cast<size_t>(f - 1)].text : std::string();
}

// On failure the boxes keep what was typed and dirty_ is not cleared, so the user can correct and
// try again. With tell false only the success message is left out.
bool pl_remittance_advice::save(bool tell) {
    read_inputs();
    frame::Session& s = app();
    const frame::Book book = s.book(session(), name());
    frame::Result<std::string> r = pl_save_advice(book, advice_);
    if (!r) {
        s.message_box(r.reason(), "Can not proceed", forms::Icon::Exclamation);
        return false;
    }
    // Read back so that the window shows the advice as stored, including the code a new one was
    // given.
    frame::Result<Advice> a = pl_read_advice(book, *r);
    if (a) advice_ = *a;
    dirty_ = false;
    show();
    if (tell) s.message_box("Remittance advice " + text::trim(*r) + " saved.  ", "Saved", forms::Icon::Information);
    return true;
}

void pl_remittance_advice::pay() {
    frame::Session& s = app();
    // The pay call further down receives only the advice code, not the lines held here, so unsaved
    // changes have to be stored before it. A failed save stops the payment.
    if ((dirty_ || text::trim(advice_.rcode).empty()) && !save(false)) return;
    const Value v = s.call("pl_remittance_advice_pay",
                           {Value(s.company().app_currency), Value(advice_.total()), Value(advice_.pmcode)});
    // The date format must be the one the payment window wrote its dates with; both take it from
    // the session.
    const std::optional<AdvicePayment> p = pl_advice_payment_of(text_of(v), s.date_format());
    // Without payment details nothing is paid, but a save made above remains.
    if (!p) return;
    const frame::Book book = s.book(session(), name());
    frame::Result<AdvicePaid> paid = pl_pay_advice(book, advice_.rcode, *p);
    if (!paid) {
        s.message_box(paid.reason(), "Can not proceed", forms::Icon::Exclamation);
        return;
    }
    // Fetches the payment date and transaction code, from which show() builds the paid caption and
    // locks the inputs.
    if (frame::Result<Advice> a = pl_read_advice(book, advice_.rcode)) advice_ = *a;
    show();
}

}  // namespace acc::purchase
