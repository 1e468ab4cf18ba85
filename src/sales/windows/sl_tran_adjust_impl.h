// The steps of the adjustment and write-off windows (sl_tran_adjust.h), for the frame each
// ledger's window stands on: included by the source that instantiates them
// (sl_tran_adjust.cpp for the customer frame, purchase/windows/pl_tran_adjust.cpp for the
// supplier frame).
#pragma once

#include <set>

#include "data/tables_nl.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/window/input_flags.h"
#include "frame/window/link_pointer.h"
#include "frame/window/placement.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_session_calls.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/windows/sl_tran_adjust.h"

namespace acc::sales {

// Drives the adjustment and write-off windows on whichever Frame they are instantiated with,
// taking what differs between ledgers from ledger_. The account box is resolved by
// validate_account into ncode_, the amount reaches the tax entry through callbacks, and both sides
// call check_ok when they change. amounts_ok judges that state and post copies it into an
// AdjustEntry for the ledger's save. A picked transaction goes through propose_from, whose
// proposed_code_ Init applies afterwards, and a shown one goes through fill_shown. ncode_ is
// filled only by a look-up that matched, so code that changes the account box must run
// validate_account again.
template <class Frame>
tran_adjust_base<Frame>::tran_adjust_base(std::string name, FrameKind k, AdjustLedger ledger)
    : Frame(std::move(name), std::move(k)),
      ledger_(std::move(ledger)),
      lbl_acct_c_(this->template add<forms::Label>("lbl_acct_c", "Nominal Account")),
      txt_acct_(this->template add<forms::TextBox>("txt_acct")),
      cmd_find_acct_(this->template add<forms::Button>("cmd_find_acct", "F")),
      lbl_acct_desc_(this->template add<forms::Label>("lbl_acct_desc", "n/a")),
      lbl_excl_(this->template add<forms::Label>("lbl_excl", "(excluding VAT)")),
      lbl_period_c_(this->template add<forms::Label>("lbl_period_c", "Tax Period")),
      lbl_period_(this->template add<forms::Label>("lbl_period", "n/a")),
      tax_(*this) {
    // Frame is a template parameter, so members inherited from it need this-> here; without it the
    // compiler would not look them up in the base.
    this->uses_tables({ledger_.tx});
    txt_acct_.set_format("!");
    // Eight characters is also the width validate_account cuts and pads to before it seeks.
    txt_acct_.set_max_length(8);
    frame::place({{lbl_acct_c_, 8, 88, 110, 22},
                  {txt_acct_, 120, 88, 90, 22},
                  {cmd_find_acct_, 214, 88, 24, 22},
                  {lbl_acct_desc_, 244, 88, 216, 22},
                  {lbl_excl_, 254, 166, 206, 22},
                  {lbl_period_c_, 470, 286, 70, 20},
                  {lbl_period_, 542, 286, 110, 20},
                  {this->notes_caption(), 470, 4, 182, 40},
                  {this->notes(), 470, 46, 182, 138},
                  {this->lbl_fixed_note_, 8, 318, 452, 48}});
    tax_.place(114, 192);
    // The tax entry holds no reference to the amount box: it reads and writes the net amount
    // through these callbacks, so they must be in place before any tax is worked out.
    tax_.amount = [this] { return this->typed_amount(this->amount()); };
    tax_.set_amount = [this](const Decimal& v) { this->amount().set_value(Value(v)); };
    tax_.changed = [this] { this->check_ok(); };
    tax_.revalidate = [this] { validate_tax(); };
    this->notes_caption().set_caption(write_off() ? "Notes (it may be a good idea to say why this write off exists):"
                                                  : "Notes (it is advisable to give a reason for the adjustment)");
    // A code matching no account opens the picker on the text typed.
    txt_acct_.on_valid = [this] {
        const std::string typed = text::trim(text_of(txt_acct_.value()));
        if (validate_account() || typed.empty() || !this->app().registry().has("find_nominal")) return true;
        // The picker gets the unmatched text as its second argument, the first being left empty.
        // An empty answer means nothing was chosen: the typed text stays, and with ncode_ empty
        // amounts_ok still refuses the entry.
        const Value v = this->app().call("find_nominal", {Value(), Value(typed)});
        if (text::trim(text_of(v)).empty()) return true;
        txt_acct_.set_value(Value(text::trim(text_of(v))));
        // The code set from the picker is looked up here explicitly, since ncode_, the description
        // and the mandatory mark all come from that look-up.
        validate_account();
        return true;
    };
    cmd_find_acct_.on_click = [this] {
        const Value v = this->app().call("find_nominal");
        if (text::trim(text_of(v)).empty()) return;
        txt_acct_.set_value(Value(text::trim(text_of(v))));
        validate_account();
        this->app().set_focus(this->reference());
    };
    lbl_acct_desc_.on_click = [this] {
        // ncode_ is the internal code of the matched account, not the number typed, and it is
        // empty while nothing matches, so the click then does nothing.
        if (!ncode_.empty()) nominal::nl_account_details(this->ctx(), Value(ncode_));
    };
    // The hand while the description names an account the user may open.
    frame::link_pointer(lbl_acct_desc_, [this] {
        return !ncode_.empty() && this->app().rights().may_open(company::Area::nominal_ledger);
    });
    // A tax level that cannot be typed in passes the focus on to the notes. The pointer b is
    // captured by value because the loop variable is gone by the time the handler runs.
    for (forms::TextBox* b : tax_.level)
        b->on_got_focus = [this, b] {
            if (b->read_only()) this->app().set_focus(this->notes());
        };
}

template <class Frame>
bool tran_adjust_base<Frame>::Init() {
    const frame::CompanyContext& co = this->app().company();
    const std::string nl = nominal::nl_short_name(co);
    lbl_acct_c_.set_caption(nl + " Account");
    lbl_excl_.set_caption("(excluding " + text::trim(co.app_tax_short) + ")");
    // notax is a pointer to member, so each ledger tests its own flag of the company; when it is
    // set, the "excluding" label is hidden.
    lbl_excl_.set_visible(!(co.*ledger_.notax));
    tax_.setup(co);
    if (!write_off()) {
        this->lbl_fixed_note_.set_caption(ledger_.adjustment_note);
        this->lbl_fixed_note_.set_visible(true);
    }
    if (!Frame::Init()) return false;
    if (this->is_new()) {
        // The setting holds the account's internal code. get_nl_accno turns it into the number a
        // user would type, and validate_account below turns that back into ncode_ along with the
        // description.
        const auto slot = write_off() ? ledger_.write_off_account : ledger_.adjustment_account;
        const std::string ncode = text::left(frame::read_setting(this->session().get("ac_st"), slot), 8);
        txt_acct_.set_value(Value(text::trim(nominal::get_nl_accno(this->book(), ncode))));
        // A write-off keeps the account holder's default code when nothing was picked up.
        if (!write_off() || !proposed_code_.empty()) tax_.set_code(proposed_code_);
        validate_account();
        validate_tax();
        this->check_ok();
    } else if (!this->shown_code().empty()) {
        db::Cursor& th = this->session().get(this->ledger().th);
        // A shown transaction is found again by its code after the frame's Init has run. One with
        // a tax return date has its delete button disabled here, while editing is refused
        // separately by may_edit.
        th.set_order(this->ledger().th_by_code);
        if (th.seek_exact(this->shown_code())) {
            this->posted_on().set_caption(th.date("th_cdate").dtoc(this->app().date_format()));
            if (!th.date("th_taxrep").blank()) this->delete_button().set_enabled(false);
        }
    }
    return true;
}

template <class Frame>
bool tran_adjust_base<Frame>::KeyPress(int key, int shift_state) {
    if (shift_state == forms::mod::alt && (key == 'T' || key == 't')) {
        // Alt+T is swallowed even when the button is hidden or disabled, so the frame does not see
        // it in that case either.
        if (tax_.tax_calc.visible() && tax_.tax_calc.effectively_enabled()) this->app().click(tax_.tax_calc);
        return true;
    }
    return Frame::KeyPress(key, shift_state);
}

// A new write-off's empty tax code takes the account holder's default code.
template <class Frame>
void tran_adjust_base<Frame>::account_defaults(const db::Cursor& ac) {
    Frame::account_defaults(ac);
    // A code already present is left alone, whether it was typed or came from a picked
    // transaction, and so is an entry whose tax is not keyed.
    if (!write_off() || !tax_.keyed() || !tax_.code().empty()) return;
    tax_.set_code(ac.trimmed("ac_taxxmpt"));
    validate_tax();
}

template <class Frame>
bool tran_adjust_base<Frame>::accepts_pickup(const db::Cursor& th) const {
    // An adjustment may start from any transaction. A write-off takes only the four kinds listed,
    // and only while something positive is outstanding, so a settled or credit item is refused.
    if (!write_off()) return true;
    const int type = static_cast<int>(th.integer("th_type"));
    const bool owed = type == kind::invoice || type == kind::bounced_payment || type == kind::refund ||
                      type == kind::adjustment;
    return owed && th.number("th_ostdg") > 0;
}

// The outstanding amount of the picked transaction less the tax it holds, the tax code
// its analysis holds when it holds one.
template <class Frame>
void tran_adjust_base<Frame>::propose_from(const db::Cursor& th) {
    const Decimal ostdg = th.number("th_ostdg"), tax = th.number("th_tax"), value = th.number("th_value");
    Decimal net = ostdg;
    // Without tax, or with a zero value that could not be divided by, the whole outstanding amount
    // is proposed as net with code "0".
    proposed_code_ = "0";
    if (!tax.is_zero() && !value.is_zero()) {
        // The tax is taken in proportion to what is still outstanding. With value 120, tax 20 and
        // 60 outstanding, the share is 20 * 60 / 120 = 10 and the net is 50.
        net = (ostdg - tax * (ostdg / value)).round(2);
        std::set<std::string> codes;
        db::Cursor& tx = this->session().get(ledger_.tx);
        tx.set_order(ledger_.tx_by_transaction);
        tx.scan(th.text("th_tcode"), [&](db::Cursor& r) {
            codes.insert(text::trim(r.text("tx_taxcode")));
            return true;
        });
        // The code is carried over only when all analysis lines agree on it; with several codes,
        // or no lines, "1" is proposed.
        proposed_code_ = codes.size() == 1 ? *codes.begin() : std::string("1");
    }
    // The write-off box takes the net as it is and the adjustment box takes it negated: the net of
    // 50 above shows as 50 in one and -50 in the other.
    this->amount().set_value(Value(write_off() ? net : -net));
}

template <class Frame>
void tran_adjust_base<Frame>::fill_shown(const db::Cursor& th) {
    // Write-offs are stored negative and shown positive, so every amount below is multiplied by
    // this sign. A stored value of -120 with tax -20 gives (-120 + 20) * -1 = 100 net and a total
    // of 120.
    const int sign = write_off() ? -1 : 1;
    const Decimal value = th.number("th_value"), tax = th.number("th_tax");
    this->amount().set_value(Value(((value - tax) * sign).round(2)));
    txt_acct_.set_value(Value(text::trim(nominal::get_nl_accno(this->book(), ledger_.shown_account(this->book(), th)))));
    validate_account();
    db::Cursor& tx = this->session().get(ledger_.tx);
    tx.set_order(ledger_.tx_by_transaction);
    // One analysis line is enough here: the code, description and rates are read from the line the
    // seek lands on, while the amounts come from the transaction's own four tax fields.
    shown_tax_ = tx.seek(th.text("th_tcode"));
    if (shown_tax_) {
        tax_.show(tx.text("tx_taxcode"), tx.text("tx_desc"),
                  {tx.number("tx_rate1"), tx.number("tx_rate2"), tx.number("tx_rate3"), tx.number("tx_rate4")}, true);
    } else {
        tax_.show("", "", {}, false);
    }
    tax_.set_amounts({th.number("th_tax1") * sign, th.number("th_tax2") * sign, th.number("th_tax3") * sign,
                      th.number("th_tax4") * sign});
    tax_.total_label.set_caption(frame::money_text(this->app(), value * sign));
    const Date rep = th.date("th_taxrep");
    lbl_period_.set_caption(rep.blank() ? (write_off() ? std::string() : std::string("n/a"))
                                        : rep.dtoc(this->app().date_format()));
}

template <class Frame>
bool tran_adjust_base<Frame>::may_edit(const db::Cursor& th) const {
    return th.date("th_taxrep").blank();
}

template <class Frame>
bool tran_adjust_base<Frame>::amounts_ok() const {
    // validate_account leaves the box marked mandatory until an account matches, so both tests
    // fail for an empty or unknown code.
    if (ncode_.empty() || this->mandatory(txt_acct_)) return false;
    if (tax_.keyed() && tax_.wrong()) return false;
    // The test is on the total with tax, not on the net alone, and a total of zero cannot be
    // saved.
    return !tax_.total(this->typed_amount(this->amount())).is_zero();
}

template <class Frame>
void tran_adjust_base<Frame>::after_amount() {
    // With keyed tax a new net means the tax has to be validated again; otherwise only the
    // displayed total follows the amount.
    if (tax_.keyed()) validate_tax();
    else tax_.show_total(this->typed_amount(this->amount()));
}

template <class Frame>
void tran_adjust_base<Frame>::set_own_editable(bool on) {
    txt_acct_.set_read_only(!on);
    cmd_find_acct_.set_enabled(on);
    tax_.set_editable(on);
}

template <class Frame>
void tran_adjust_base<Frame>::on_edit() {
    this->customer_code().set_back_colour(this->app().display.color[4]);
    // Both look-ups are repeated on entering edit, so that ncode_, the captions and the marks
    // reflect the boxes now that they can be typed in.
    validate_account();
    validate_tax();
}

template <class Frame>
bool tran_adjust_base<Frame>::validate_account() {
    // Clearing first means an early return or a failed seek leaves no account behind from an
    // earlier look-up, which post would otherwise save.
    ncode_.clear();
    const std::string typed = text::trim(text_of(txt_acct_.value()));
    this->set_mandatory(txt_acct_, true);
    if (typed.empty()) {
        if (!write_off()) lbl_acct_desc_.set_caption(txt_acct_.read_only() ? "[no valid a/c?]" : "[valid a/c required]");
        this->check_ok();
        return false;
    }
    // The code as typed, exactly: a prefix would take 4000 for "4".
    db::Cursor& ac = this->session().get("nl_ac");
    ac.set_order(data::nl_ac::by_number);
    // The seek needs the full key width, so "4" is looked up as "4" followed by seven spaces.
    if (ac.seek_exact(text::pad_right(text::left(typed, 8), 8))) {
        this->set_mandatory(txt_acct_, false);
        lbl_acct_desc_.set_caption(ac.trimmed(data::nl_ac::ac_desc));
        ncode_ = ac.text(data::nl_ac::ac_ncode);
    } else {
        lbl_acct_desc_.set_caption(write_off() ? "A/c not found?" : "[a/c not found?]");
    }
    this->check_ok();
    return !ncode_.empty();
}

template <class Frame>
void tran_adjust_base<Frame>::validate_tax() {
    if (!tax_.keyed()) {
        tax_.show_total(this->typed_amount(this->amount()));
        return;
    }
    tax_.validate(this->book(), this->typed_amount(this->amount()),
                  write_off() ? tax_.code() + " not found?" : "[not found?]");
    this->check_ok();
}

template <class Frame>
frame::Result<MoneySaved> tran_adjust_base<Frame>::post(const MoneyEntry& e, const std::string& replaces) {
    AdjustEntry a;
    a.type = this->kind().type;
    a.acode = e.acode;
    a.date = e.date;
    // The account goes to the save as the looked-up internal code, not as the text in the box.
    a.ncode = ncode_;
    a.desc = e.ref;
    a.amount = e.amount;
    // When tax is not keyed, the entry keeps its initial tax code and amounts.
    if (tax_.keyed()) {
        a.tax_code = tax_.code();
        a.tax = tax_.amounts();
    }
    a.notes = e.notes;
    a.allocate_to = e.allocate_to;
    const frame::Result<AdjustSaved> r = ledger_.save(this->book(), a, replaces);
    // A refusal passes on the ledger's reason unchanged. A failed allocation is different: the
    // save itself succeeded, and it is reported in allocation_refused.
    if (!r) return frame::Result<MoneySaved>::refused(r.reason());
    MoneySaved out;
    out.tcode = r->tcode;
    out.group = r->group;
    out.ostdg = r->ostdg;
    out.allocated = r->allocated;
    out.allocation_refused = r->allocation_refused;
    return out;
}

}  // namespace acc::sales
