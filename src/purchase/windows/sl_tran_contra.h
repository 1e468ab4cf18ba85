// The contra windows: a party's open items set against the same business's account in the
// other ledger. `sl_tran_contra` (kind 9 on the customer transaction frame) sets a
// customer's items against a supplier account; `pl_tran_contra` (on the supplier frame,
// purchase/windows/pl_tran_contra.h) a supplier's against a customer account. One rule
// for both: the user picks the account, the other party and the items (a click selects a
// row, a second click lets it go); OK posts through the one contra engine of both ledgers
// (purchase::pl_contra_save, purchase/pl_contra.h), which settles the chosen items at
// once and leaves the other side outstanding. A shown contra lists what it settled; only
// its notes change, and Delete removes both sides.
//
// The list reads a screen of items at a time (frame::IndexPages), with no cap; the
// selection is kept by item, with the amount listed, which the engine checks again under
// the items' locks. A contra needs add rights in both ledgers.
//
// tran_contra<Frame> is the window over either frame; ContraSides says what differs. Both
// live with the purchase ledger, whose engine holds the contra's rules: the sales ledger
// comes before the purchase ledger and includes none of it.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables_sl.h"
#include "frame/procs/drilldown.h"
#include "frame/procs/index_pages.h"
#include "frame/report/report_format.h"
#include "frame/window/placement.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "purchase/pl_contra.h"
#include "sales/windows/sl_tran_frame.h"

namespace acc::purchase {

using sales::FrameKind;
using sales::MoneyEntry;
using sales::MoneySaved;
using sales::sl_tran_frame;
namespace customer_status = sales::customer_status;

// What a contra window of one ledger has of its own and of the other party's.
struct ContraSides {
    purchase::ContraSide side = purchase::ContraSide::sales;
    // The window's own ledger: its items and the allocations its contra made.
    std::string ta = "sl_ta";
    db::IndexOrder th_by_account_history = data::sl_th::by_account_history;
    db::IndexOrder ta_by_transaction = data::sl_ta::by_transaction;
    // The other party: its accounts and transactions.
    std::string other_ac = "pl_ac", other_th = "pl_th";
    db::IndexOrder other_by_number{}, other_by_code{}, other_th_by_code{};
    company::Area other_area = company::Area::purchase_ledger;
    std::string other_caption = "Supplier A/c";
    std::string other_finder = "find_supplier";
    std::string (*visible_other)(const frame::Book&, std::string_view) = nullptr;
    void (*open_other)(frame::Session&, const std::string& acode) = nullptr;
    // Texts.
    std::string own_note = "(to appear in customer record)", other_note = "(to appear in supplier record)";
    std::string list_caption = "Click on transaction/s to contra to supplier a/c (right click to view details)";
    std::string other_missing =
        "Supplier for this contra can not be located?  \r(the supplier record may have been deleted?)  ";
    std::string must_select = "You must select a supplier account     ";
    std::string no_rights =
        "A contra posts to the purchase ledger too, and you may not add purchase ledger transactions.  ";
};

// The frame kind of a contra in either ledger, its caption and texts of a ledger to be
// filled in: no amount keyed (the total is the items'), the base currency only, no copy.
inline FrameKind contra_frame_kind(std::string caption, std::string not_found, std::string date_picker) {
    FrameKind k;
    k.type = sales::kind::contra;
    k.caption = std::move(caption);
    k.word = "contra";
    k.not_found = std::move(not_found);
    k.locked = "Contra record locked by another user or form.";
    k.date_caption = "Date of Contra";
    k.date_picker = std::move(date_picker);
    k.ref_caption = "Description";
    k.allocate_now = "Allocate this contra now?  ";
    k.copy_mode = false;
    k.money = false;
    k.zero_amount = true;
    return k;
}

template <class Frame>
class tran_contra : public Frame {
public:
    // Items read at a time: one screen of the list.
    static constexpr int page_rows = 10;

    tran_contra(std::string name, FrameKind kind, ContraSides sides);
    bool Init() override;
    // Alt+C, F, H and O as the frame; a contra has no Delete, Edit or Print key.
    bool KeyPress(int key, int shift_state) override {
        if (shift_state == forms::mod::alt) {
            const int k = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
            if (k == 'D' || k == 'E' || k == 'P') return false;
        }
        return Frame::KeyPress(key, shift_state);
    }

    forms::TextBox& other_code() { return txt_other_; }
    forms::Button& find_other() { return cmd_find_other_; }
    forms::Label& other_name() { return lbl_other_name_; }
    forms::TextBox& own_desc() { return this->reference(); }
    forms::TextBox& other_desc() { return txt_odesc_; }
    forms::ListBox& items() { return lst_; }
    forms::Label& list_caption() { return lbl_list_c_; }
    forms::Label& total() { return lbl_total_; }
    // Clicks row n (1-based) as the user would: selects it or lets it go.
    void click_row(int n);

protected:
    bool accepts_pickup(const db::Cursor&) const override { return false; }
    void fill_shown(const db::Cursor& th) override;
    bool may_edit(const db::Cursor&) const override { return false; }
    bool amounts_ok() const override { return other_ok_ && !total_.is_zero(); }
    void account_defaults(const db::Cursor& ac) override;
    void after_check_ok() override;
    void set_own_editable(bool on) override;
    bool ask_before_post(MoneyEntry& e, bool printing) override;
    frame::Result<MoneySaved> post(const MoneyEntry& e, const std::string& replaces) override;

    const ContraSides& sides() const { return sides_; }

private:
    static constexpr const char* amount_mask = "999,999,999,999.99";
    bool validate_other();
    void list_items();
    void more();
    void read_page(int n);
    void show_total();
    std::string row_text(const db::Cursor& th, const Decimal& amount);
    db::Cursor& own_th() { return this->session().get(this->ledger().th); }

    struct Row {
        std::string tcode;
        Decimal ostdg;  // as listed
    };
    ContraSides sides_;
    std::vector<Row> rows_;
    std::map<std::string, Decimal> chosen_;  // selected items and the amount listed
    Decimal total_;
    bool other_ok_ = false;
    std::string other_acode_;
    std::string listed_for_;  // the account the list is of
    frame::IndexPages pages_{page_rows, {"th_ostdg", "th_tcode", "th_tdate", "th_type", "th_ref"}};

    forms::Label& lbl_own_note_;
    forms::Label& lbl_other_c_;
    forms::TextBox& txt_other_;
    forms::Button& cmd_find_other_;
    forms::Label& lbl_other_name_;
    forms::Label& lbl_odesc_c_;
    forms::TextBox& txt_odesc_;
    forms::Label& lbl_odesc_note_;
    forms::Label& lbl_list_c_;
    forms::ListBox& lst_;
    forms::Label& lbl_total_c_;
    forms::Label& lbl_total_;
};

// The sales ledger's contra with a supplier account.
class sl_tran_contra : public tran_contra<sl_tran_frame> {
public:
    sl_tran_contra();

protected:
    // A contra whose purchase partner stands goes through the purchase ledger's delete,
    // which takes the sales side with it; one whose partner is gone is deleted here.
    frame::Result<bool> delete_shown(const std::string& tcode) override;
    std::string delete_refused_title(const std::string& reason) const override;
};

// ---- The window over either frame.

template <class Frame>
tran_contra<Frame>::tran_contra(std::string name, FrameKind kind, ContraSides sides)
    : Frame(std::move(name), std::move(kind)),
      sides_(std::move(sides)),
      lbl_own_note_(this->template add<forms::Label>("lbl_own_note", sides_.own_note)),
      lbl_other_c_(this->template add<forms::Label>("lbl_other_c", sides_.other_caption)),
      txt_other_(this->template add<forms::TextBox>("txt_other")),
      cmd_find_other_(this->template add<forms::Button>("cmd_find_other", "Find")),
      lbl_other_name_(this->template add<forms::Label>("lbl_other_name")),
      lbl_odesc_c_(this->template add<forms::Label>("lbl_odesc_c", "Description")),
      txt_odesc_(this->template add<forms::TextBox>("txt_odesc")),
      lbl_odesc_note_(this->template add<forms::Label>("lbl_odesc_note", sides_.other_note)),
      lbl_list_c_(this->template add<forms::Label>("lbl_list_c", sides_.list_caption)),
      lst_(this->template add<forms::ListBox>("lst_items")),
      lbl_total_c_(this->template add<forms::Label>("lbl_total_c", "Contra Total")),
      lbl_total_(this->template add<forms::Label>("lbl_total", "0.00")) {
    const std::vector<std::string>& own = this->ledger().tables;
    if (std::find(own.begin(), own.end(), sides_.ta) == own.end()) this->uses_tables({sides_.ta});
    this->uses_tables({sides_.other_ac, sides_.other_th});
    for (forms::Control* c : std::initializer_list<forms::Control*>{&this->amount_caption(), &this->amount(),
                                                                   &this->edit_button()})
        c->set_visible(false);
    txt_other_.set_format("!");
    txt_other_.set_max_length(8);
    txt_odesc_.set_max_length(20);
    lst_.set_heading("Date      Transaction    Ref.           Outstanding");
    lst_.set_visible_width(51);
    lst_.set_visible_rows(page_rows);
    frame::place({{lbl_other_c_, 8, 88, 110, 22},     {txt_other_, 120, 88, 90, 22},      {cmd_find_other_, 214, 88, 60, 22},
                  {lbl_other_name_, 278, 88, 182, 22}, {lbl_own_note_, 304, 140, 156, 22}, {lbl_odesc_c_, 8, 166, 110, 22},
                  {txt_odesc_, 120, 166, 180, 22},    {lbl_odesc_note_, 304, 166, 156, 22}, {lbl_list_c_, 8, 192, 452, 20},
                  {lst_, 8, 214, 452, 124},           {lbl_total_c_, 8, 342, 110, 22},     {lbl_total_, 120, 342, 130, 22}});
    txt_other_.on_valid = [this] {
        validate_other();
        return true;
    };
    cmd_find_other_.on_click = [this] {
        const Value v = this->app().call(sides_.other_finder);
        if (text::trim(text_of(v)).empty()) return;
        txt_other_.set_value(Value(text::trim(text_of(v))));
        this->app().set_focus(txt_other_);
        validate_other();
    };
    lbl_other_name_.on_click = [this] {
        if (other_acode_.empty() || !this->app().rights().may_open(sides_.other_area) || !sides_.open_other) return;
        sides_.open_other(this->app(), other_acode_);
    };
    for (forms::TextBox* b : {&txt_odesc_, &this->reference()})
        b->on_valid = [this] {
            this->check_ok();
            return true;
        };
    lst_.on_click = [this] {
        const int n = lst_.list_index();
        click_row(n);
        if (n > 0 && n == lst_.row_count()) more();
    };
    lst_.on_key_press = [this](int key, int shift) {
        if (key == forms::key::page_down && shift == 0) more();
        return false;
    };
    lst_.on_mouse_wheel = [this](int steps, const forms::PointerEvent&) {
        if (steps < 0) more();
    };
    lst_.on_right_click = [this] {
        const int n = lst_.list_index();
        if (n < 1 || n > static_cast<int>(rows_.size())) return;
        db::Cursor& th = own_th();
        const int64_t at = th.recno();
        th.set_order(this->ledger().th_by_code);
        if (th.seek_exact(rows_[static_cast<size_t>(n - 1)].tcode)) {
            this->session().select(this->ledger().th);
            (void)frame::show_transaction(this->ctx());
        }
        th.go(at);
    };
}

template <class Frame>
bool tran_contra<Frame>::Init() {
    frame::Session& s = this->app();
    this->posted_on_caption().set_caption("Posted on");
    this->posting_ref_caption().set_caption("Posting Ref");
    lbl_other_name_.set_caption("");
    if (!Frame::Init()) return false;
    cmd_find_other_.set_enabled(cmd_find_other_.enabled() && s.rights().may_open(sides_.other_area));
    // A user who may only look: every entry read-only, nothing to select; OK only closes.
    if (!s.rights().may_add(this->ledger().area)) {
        for (forms::TextBox* b : {&this->date(), &this->customer_code(), &this->reference(), &txt_other_, &txt_odesc_})
            b->set_read_only(true);
        this->notes().set_read_only(true);
        this->find_customer().set_enabled(false);
        cmd_find_other_.set_enabled(false);
    }
    if (this->is_new()) {
        this->posted_on().set_caption(s.now().date().dtoc(s.date_format()));
        txt_other_.set_value(Value(std::string(8, ' ')));
        const Value linked = this->param(3);
        if (linked.kind() == Value::Kind::Text && !text::trim(linked.text()).empty() && sides_.visible_other)
            txt_other_.set_value(Value(text::trim(sides_.visible_other(this->book(), linked.text()))));
        validate_other();
    } else if (!this->shown_code().empty()) {
        db::Cursor& th = own_th();
        th.set_order(this->ledger().th_by_code);
        if (th.seek_exact(this->shown_code())) this->posted_on().set_caption(th.date("th_cdate").dtoc(s.date_format()));
    }
    return true;
}

// The account's items: the list starts again, nothing selected.
template <class Frame>
void tran_contra<Frame>::account_defaults(const db::Cursor& ac) {
    if (!this->is_new()) return;
    if (text::trim(text_of(txt_odesc_.value())).empty() && !txt_odesc_.read_only())
        txt_odesc_.set_value(Value(text::left(ac.trimmed("ac_name"), 20)));
    listed_for_ = ac.text("ac_acode");
    list_items();
}

// No account chosen any more: nothing listed.
template <class Frame>
void tran_contra<Frame>::after_check_ok() {
    if (!this->is_new() || listed_for_.empty() || !text::trim(this->find_customer().accno).empty()) return;
    listed_for_.clear();
    list_items();
}

template <class Frame>
void tran_contra<Frame>::list_items() {
    rows_.clear();
    chosen_.clear();
    total_ = Decimal(0);
    lst_.set_rows({});
    pages_.reset({listed_for_ + "C"});
    if (!listed_for_.empty()) read_page(0);
    show_total();
    this->check_ok();
}

template <class Frame>
void tran_contra<Frame>::more() {
    if (this->is_new() && pages_.has_next()) read_page(pages_.page() + 1);
}

template <class Frame>
void tran_contra<Frame>::read_page(int n) {
    db::Cursor& th = own_th();
    const int64_t at = th.recno();
    th.set_order(sides_.th_by_account_history);
    const size_t had = rows_.size();
    const std::vector<std::string> rows = pages_.read(th, n, [&](db::Cursor& r) -> std::optional<std::string> {
        const Decimal o = r.number("th_ostdg");
        if (!(o > 0)) return std::nullopt;
        rows_.push_back({r.text("th_tcode"), o});
        return row_text(r, o);
    });
    rows_.resize(had + rows.size());  // the look-ahead at the next screen's first item is not shown
    for (const std::string& row : rows) lst_.add_row(row);
    th.go(at);
}

template <class Frame>
std::string tran_contra<Frame>::row_text(const db::Cursor& th, const Decimal& amount) {
    return frame::list_date(this->app(), th.date("th_tdate")) + "  " +
           text::pad_right(text::left(this->type_name(static_cast<int>(th.integer("th_type"))), 13), 13) + "  " +
           text::pad_right(text::left(th.trimmed("th_ref"), 8), 8) + frame::list_amount(this->app(), amount, amount_mask);
}

// A row not selected is selected: its amount goes into the total and shows 0.00. A
// selected one is let go: the total falls by what it added, and the row shows what the
// item has outstanding now.
template <class Frame>
void tran_contra<Frame>::click_row(int n) {
    if (!this->is_new() || this->date().read_only() || n < 1 || n > static_cast<int>(rows_.size())) return;
    Row& row = rows_[static_cast<size_t>(n - 1)];
    std::vector<std::string> texts = lst_.rows();
    std::string& line = texts[static_cast<size_t>(n - 1)];
    const auto was = chosen_.find(row.tcode);
    if (was == chosen_.end()) {
        chosen_[row.tcode] = row.ostdg;
        total_ = (total_ + row.ostdg).round(2);
        line = text::left(line, 33) + frame::list_amount(this->app(), Decimal(0), amount_mask);
    } else {
        total_ = (total_ - was->second).round(2);
        chosen_.erase(was);
        db::Cursor& th = own_th();
        const int64_t at = th.recno();
        th.set_order(this->ledger().th_by_code);
        if (th.seek_exact(row.tcode)) {
            th.refresh();
            row.ostdg = th.number("th_ostdg");
        }
        th.go(at);
        line = text::left(line, 33) + frame::list_amount(this->app(), row.ostdg, amount_mask);
    }
    const int top = lst_.top_index();
    lst_.set_rows(std::move(texts));
    lst_.set_top_index(top);
    lst_.set_list_index(n);
    show_total();
    this->check_ok();
}

template <class Frame>
void tran_contra<Frame>::show_total() {
    lbl_total_.set_caption(text::trim(frame::money_text(this->app(), total_, amount_mask)));
}

template <class Frame>
bool tran_contra<Frame>::validate_other() {
    other_ok_ = false;
    other_acode_.clear();
    this->set_mandatory(txt_other_, false);
    const std::string code = text::trim(text_of(txt_other_.value()));
    if (code.empty()) {
        this->set_mandatory(txt_other_, true);
        lbl_other_name_.set_caption("Required");
    } else {
        db::Cursor& ac = this->session().get(sides_.other_ac);
        ac.set_order(sides_.other_by_number);
        // An internal customer is no party to a contra: as if not found.
        if (ac.seek_exact(text::pad_right(text::left(code, 8), 8)) &&
            !(sides_.other_ac == "sl_ac" && ac.integer("ac_status") == customer_status::internal)) {
            other_ok_ = true;
            other_acode_ = ac.text("ac_acode");
            lbl_other_name_.set_caption(ac.trimmed("ac_name"));
            if (text::trim(text_of(this->reference().value())).empty() && !this->reference().read_only())
                this->reference().set_value(Value(text::left(ac.trimmed("ac_name"), 20)));
        } else {
            this->set_mandatory(txt_other_, true);
            lbl_other_name_.set_caption("Not found?");
        }
    }
    this->check_ok();
    return other_ok_;
}

template <class Frame>
void tran_contra<Frame>::set_own_editable(bool on) {
    txt_other_.set_read_only(!on);
    txt_odesc_.set_read_only(!on);
    cmd_find_other_.set_enabled(on && this->app().rights().may_open(sides_.other_area));
}

// A shown contra: the other party and the partner's description, and the items it settled.
template <class Frame>
void tran_contra<Frame>::fill_shown(const db::Cursor& shown) {
    frame::Session& s = this->app();
    db::Cursor& th = own_th();
    const int64_t at = th.recno();
    const std::string code = shown.text("th_tcode"), partner = shown.text("th_xtran"), other = shown.text("th_xacnt");
    txt_other_.set_value(Value(shown.trimmed("th_ref")));
    total_ = -shown.number("th_value");
    db::Cursor& pt = this->session().get(sides_.other_th);
    pt.set_order(sides_.other_th_by_code);
    txt_odesc_.set_value(Value(pt.seek_exact(partner) ? pt.text("th_desc") : std::string(20, ' ')));
    db::Cursor& ac = this->session().get(sides_.other_ac);
    ac.set_order(sides_.other_by_code);
    if (ac.seek_exact(other)) {
        other_ok_ = true;
        other_acode_ = ac.text("ac_acode");
        lbl_other_name_.set_caption(ac.trimmed("ac_name"));
    } else {
        s.message_box(sides_.other_missing, "Lookup failed", forms::Icon::Stop);
        lbl_other_name_.set_caption("Not found?");
    }
    // The allocations it made, in allocation-date order.
    rows_.clear();
    lst_.set_rows({});
    db::Cursor& ta = this->session().get(sides_.ta);
    ta.set_order(sides_.ta_by_transaction);
    std::vector<std::pair<std::string, Decimal>> made;
    ta.scan(code, [&](db::Cursor& r) {
        made.emplace_back(r.text("ta_atran"), r.number("ta_value"));
        return true;
    });
    th.set_order(this->ledger().th_by_code);
    for (const auto& [item, value] : made) {
        if (!th.seek_exact(item)) continue;
        rows_.push_back({item, value});
        lst_.add_row(row_text(th, value));
    }
    th.go(at);
    lbl_list_c_.set_caption("Allocated to:  (right click to view tran. details)");
    lst_.set_heading("Date      Transaction    Ref.                Amount");
    show_total();
}

template <class Frame>
bool tran_contra<Frame>::ask_before_post(MoneyEntry&, bool) {
    frame::Session& s = this->app();
    if (text::trim(text_of(txt_other_.value())).empty()) {
        s.message_box(sides_.must_select, "Input required", forms::Icon::Exclamation);
        return false;
    }
    // The contra writes to the other ledger as well.
    if (!s.rights().may_add(sides_.other_area)) {
        s.message_box(sides_.no_rights, "Access denied", forms::Icon::Exclamation);
        return false;
    }
    return true;
}

template <class Frame>
frame::Result<MoneySaved> tran_contra<Frame>::post(const MoneyEntry& e, const std::string&) {
    const bool sales_side = sides_.side == purchase::ContraSide::sales;
    purchase::ContraEntry c;
    c.side = sides_.side;
    c.customer = sales_side ? e.acode : other_acode_;
    c.supplier = sales_side ? other_acode_ : e.acode;
    c.date = e.date;
    const std::string own = e.ref, other = text::rtrim(text_of(txt_odesc_.value()));
    c.sales_desc = sales_side ? own : other;
    c.purchase_desc = sales_side ? other : own;
    c.notes = e.notes;
    for (const Row& r : rows_)
        if (const auto it = chosen_.find(r.tcode); it != chosen_.end()) c.items.push_back({r.tcode, it->second});
    const frame::Result<purchase::ContraSaved> r = purchase::pl_contra_save(this->book(), c);
    if (!r) {
        // An item changed since it was listed: the list is read again, to select afresh.
        if (r.reason() == purchase::contra_select_again) list_items();
        return frame::Result<MoneySaved>::refused(r.reason());
    }
    MoneySaved out;
    out.tcode = sales_side ? r->sales_tcode : r->purchase_tcode;
    out.group = r->group;
    return out;
}

}  // namespace acc::purchase
