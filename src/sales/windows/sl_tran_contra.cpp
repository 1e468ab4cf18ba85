// The contra window: the supplier, the descriptions, the item list and its selection,
// a shown contra's settled items, the save through the contra engine and the deletion of
// both sides.
#include "sales/windows/sl_tran_contra.h"

#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/window/placement.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_contra.h"
#include "purchase/pl_delete.h"
#include "sales/sl_alloc.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
namespace sl_ta = data::sl_ta;
namespace sl_ac = data::sl_ac;
namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;
using company::Area;
using forms::Icon;

// Eighteen characters wide, which the list's column arithmetic relies on (see row_text).
constexpr const char* amount_mask = "999,999,999,999.99";

// Sets the frame up for a transaction without a keyed amount: `money` is off and a zero amount is
// accepted, since the value comes from the items selected. The reference field serves as the
// customer-side description.
FrameKind contra_kind() {
    FrameKind k;
    k.type = kind::contra;
    k.caption = "Contra to a supplier account";
    k.word = "contra";
    k.not_found = "Customer contra record not found?  ";
    k.locked = "Contra record locked by another user or form.";
    k.date_caption = "Date of Contra";
    k.date_picker = "Date Contra Applied";
    k.ref_caption = "Description";
    k.allocate_now = "Allocate this contra now?  ";
    k.copy_mode = false;
    k.money = false;
    k.zero_amount = true;  // no amount is keyed: the total is the items'
    return k;
}

}  // namespace

sl_tran_contra::sl_tran_contra()
    : sl_tran_frame("sl_tran_contra", contra_kind()),
      lbl_ref_note_(add<forms::Label>("lbl_ref_note", "(to appear in customer record)")),
      lbl_supp_c_(add<forms::Label>("lbl_supp_c", "Supplier A/c")),
      txt_supp_(add<forms::TextBox>("txt_supp")),
      cmd_find_supp_(add<forms::Button>("cmd_find_supp", "Find")),
      lbl_supp_name_(add<forms::Label>("lbl_supp_name")),
      lbl_sdesc_c_(add<forms::Label>("lbl_sdesc_c", "Description")),
      txt_sdesc_(add<forms::TextBox>("txt_sdesc")),
      lbl_sdesc_note_(add<forms::Label>("lbl_sdesc_note", "(to appear in supplier record)")),
      lbl_list_c_(add<forms::Label>("lbl_list_c",
                                    "Click on transaction/s to contra to supplier a/c (right click to view details)")),
      lst_(add<forms::ListBox>("lst_items")),
      lbl_total_c_(add<forms::Label>("lbl_total_c", "Contra Total")),
      lbl_total_(add<forms::Label>("lbl_total", "0.00")) {
    uses_tables({"pl_ac", "pl_th"});
    // The fields named are the ones read_page and row_text take from each record. Keep this list
    // in step when a row shows another field.
    pages_ = frame::IndexPages(page_rows, {sl_th::th_ostdg, sl_th::th_tcode, sl_th::th_tdate, sl_th::th_type, sl_th::th_ref});
    // The frame's own amount field has no use here, as the total is built from the selected rows.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&amount_caption(), &amount(), &edit_button()})
        c->set_visible(false);
    txt_supp_.set_format("!");
    txt_supp_.set_max_length(8);
    txt_sdesc_.set_max_length(20);
    lst_.set_heading("Date      Transaction    Ref.           Outstanding");
    lst_.set_visible_width(51);
    lst_.set_visible_rows(page_rows);
    frame::place({{lbl_supp_c_, 8, 88, 110, 22},     {txt_supp_, 120, 88, 90, 22},       {cmd_find_supp_, 214, 88, 60, 22},
                  {lbl_supp_name_, 278, 88, 182, 22}, {lbl_ref_note_, 304, 140, 156, 22}, {lbl_sdesc_c_, 8, 166, 110, 22},
                  {txt_sdesc_, 120, 166, 180, 22},   {lbl_sdesc_note_, 304, 166, 156, 22}, {lbl_list_c_, 8, 192, 452, 20},
                  {lst_, 8, 214, 452, 124},          {lbl_total_c_, 8, 342, 110, 22},     {lbl_total_, 120, 342, 130, 22}});
    // Returns true even for an unknown supplier, so the user is not held in the field; the failure
    // is kept in supplier_ok_, which amounts_ok tests.
    txt_supp_.on_valid = [this] {
        validate_supplier();
        return true;
    };
    // An empty answer from the lookup leaves the supplier already entered untouched. Otherwise the
    // supplier is validated here, directly after its code is set.
    cmd_find_supp_.on_click = [this] {
        const Value v = app().call("find_supplier");
        if (text::trim(text_of(v)).empty()) return;
        txt_supp_.set_value(Value(text::trim(text_of(v))));
        app().set_focus(txt_supp_);
        validate_supplier();
    };
    lbl_supp_name_.on_click = [this] {
        if (supplier_acode_.empty() || !app().rights().may_open(Area::purchase_ledger)) return;
        app().doform("pl_account_details", {Value(supplier_acode_)});
    };
    txt_sdesc_.on_valid = [this] {
        check_ok();
        return true;
    };
    reference().on_valid = [this] {
        check_ok();
        return true;
    };
    // Clicking the last row listed also reads the next screen, so the list grows as the user works
    // down it. The row is toggled first, while its number still matches rows_.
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
    // show_transaction is given no code, so the sl_th cursor is first placed on the row's record
    // and selected. Afterwards the record position is put back but the index order stays by code,
    // which is why each method here sets its order before it seeks.
    lst_.on_right_click = [this] {
        const int n = lst_.list_index();
        if (n < 1 || n > static_cast<int>(rows_.size())) return;
        db::Cursor& th = session().get("sl_th");
        const int64_t at = th.recno();
        th.set_order(sl_th::by_code);
        if (th.seek_exact(rows_[static_cast<size_t>(n - 1)].tcode)) {
            session().select("sl_th");
            (void)frame::show_transaction(ctx());
        }
        th.go(at);
    };
}

// The supplier name is cleared before the frame's Init, so that a name set during that call is not
// wiped. The steps after it rely on the frame having settled whether this is a new contra or a
// shown one.
bool sl_tran_contra::Init() {
    frame::Session& s = app();
    posted_on_caption().set_caption("Posted on");
    posting_ref_caption().set_caption("Posting Ref");
    lbl_supp_name_.set_caption("");
    if (!sl_tran_frame::Init()) return false;
    // The button's present state is kept in the test, so the purchase ledger right can only
    // disable it, never enable it against the frame.
    cmd_find_supp_.set_enabled(cmd_find_supp_.enabled() && s.rights().may_open(Area::purchase_ledger));
    if (is_new()) {
        posted_on().set_caption(s.now().date().dtoc(s.date_format()));
        txt_supp_.set_value(Value(std::string(8, ' ')));
        // An optional fourth parameter names the supplier by its internal code, which is turned
        // into the account number the field shows. Validation runs with or without it, so an empty
        // field is marked as required from the start.
        if (param(3).kind() == Value::Kind::Text && !text::trim(param(3).text()).empty())
            txt_supp_.set_value(Value(text::trim(purchase::get_pl_accno(book(), param(3).text()))));
        validate_supplier();
    } else if (!shown_code().empty()) {
        db::Cursor& th = session().get("sl_th");
        th.set_order(sl_th::by_code);
        if (th.seek_exact(shown_code())) posted_on().set_caption(th.date(sl_th::th_cdate).dtoc(s.date_format()));
    }
    return true;
}

// The customer's items: the list starts again, nothing selected.
void sl_tran_contra::account_defaults(const db::Cursor& ac) {
    // A shown contra keeps the list that fill_shown built from its allocations.
    if (!is_new()) return;
    // Each side is described by the other party: the supplier's record gets the customer's name,
    // cut to 20 characters, and validate_supplier does the reverse. Text already entered is kept.
    if (text::trim(text_of(txt_sdesc_.value())).empty() && !txt_sdesc_.read_only())
        txt_sdesc_.set_value(Value(text::left(ac.trimmed(sl_ac::ac_name), 20)));
    listed_for_ = ac.text(sl_ac::ac_acode);
    list_items();
}

// Rows, selection and total are cleared together, because total_ must equal the sum of the amounts
// in chosen_. The pages are keyed on the account code followed by the current status, and with no
// account nothing is read.
void sl_tran_contra::list_items() {
    rows_.clear();
    chosen_.clear();
    total_ = Decimal(0);
    lst_.set_rows({});
    pages_.reset({listed_for_ + std::string(status::current)});
    if (!listed_for_.empty()) read_page(0);
    show_total();
    check_ok();
}

void sl_tran_contra::more() {
    if (is_new() && pages_.has_next()) read_page(pages_.page() + 1);
}

void sl_tran_contra::read_page(int n) {
    db::Cursor& th = session().get("sl_th");
    const int64_t at = th.recno();
    th.set_order(sl_th::by_account_history);
    const size_t had = rows_.size();
    // Items with nothing outstanding or a credit balance are passed over: 120.00 is listed, 0.00
    // and -50.00 are not. The callback fills rows_ alongside the returned texts, so both have the
    // same order.
    const std::vector<std::string> rows = pages_.read(th, n, [&](db::Cursor& r) -> std::optional<std::string> {
        const Decimal o = r.number(sl_th::th_ostdg);
        if (!(o > 0)) return std::nullopt;
        rows_.push_back({r.text(sl_th::th_tcode), o});
        return row_text(r, o);
    });
    // If 10 rows were held and the callback accepted 11 for a screen of 10, rows_ is cut from 21
    // to 20. Row n of the list must match rows_[n - 1], or a click would select the wrong item.
    rows_.resize(had + rows.size());  // the look-ahead at the next screen's first item is not shown
    for (const std::string& row : rows) lst_.add_row(row);
    th.go(at);
}

// With an eight-character date the text before the amount is 8 + 2 + 13 + 2 + 8 = 33 characters,
// and the amount's 18 make up the list's width of 51. click_row cuts at 33 to replace the amount,
// so a changed column width must be changed there too.
std::string sl_tran_contra::row_text(const db::Cursor& th, const Decimal& amount) {
    return frame::list_date(app(), th.date(sl_th::th_tdate)) + "  " +
           text::pad_right(text::left(sl_kind_name(static_cast<int>(th.integer(sl_th::th_type))), 13), 13) + "  " +
           text::pad_right(text::left(th.trimmed(sl_th::th_ref), 8), 8) + frame::list_amount(app(), amount, amount_mask);
}

// A row not selected is selected: its amount goes into the total and shows 0.00. A
// selected one is let go: the total falls by what it added, and the row shows what the
// item has outstanding now.
void sl_tran_contra::click_row(int n) {
    if (!is_new() || date().read_only() || n < 1 || n > static_cast<int>(rows_.size())) return;
    Row& row = rows_[static_cast<size_t>(n - 1)];
    std::vector<std::string> texts = lst_.rows();
    std::string& line = texts[static_cast<size_t>(n - 1)];
    const auto was = chosen_.find(row.tcode);
    if (was == chosen_.end()) {
        chosen_[row.tcode] = row.ostdg;
        total_ = (total_ + row.ostdg).round(2);
        line = text::left(line, 33) + frame::list_amount(app(), Decimal(0), amount_mask);
    } else {
        // Takes off the amount recorded at selection, not the present one. With 100.00 and 40.00
        // selected and the first since reduced to 80.00, letting it go brings the total from
        // 140.00 to 40.00 and the row shows 80.00. The subtraction comes before the erase, which
        // invalidates the iterator.
        total_ = (total_ - was->second).round(2);
        chosen_.erase(was);
        db::Cursor& th = session().get("sl_th");
        const int64_t at = th.recno();
        th.set_order(sl_th::by_code);
        if (th.seek_exact(row.tcode)) {
            // Rereads the record, so that a change made by another user since the list was read is
            // picked up.
            th.refresh();
            row.ostdg = th.number(sl_th::th_ostdg);
        }
        th.go(at);
        line = text::left(line, 33) + frame::list_amount(app(), row.ostdg, amount_mask);
    }
    // The whole set of rows is replaced to change one line, so the scroll position and the current
    // row are put back afterwards.
    const int top = lst_.top_index();
    lst_.set_rows(std::move(texts));
    lst_.set_top_index(top);
    lst_.set_list_index(n);
    show_total();
    check_ok();
}

void sl_tran_contra::show_total() { lbl_total_.set_caption(text::trim(frame::money_text(app(), total_, amount_mask))); }

// The earlier supplier is forgotten before the lookup, so a failed one cannot leave its code
// behind to be posted. The number is cut and padded to the key's eight characters, and check_ok
// runs on each outcome.
bool sl_tran_contra::validate_supplier() {
    supplier_ok_ = false;
    supplier_acode_.clear();
    set_mandatory(txt_supp_, false);
    const std::string code = text::trim(text_of(txt_supp_.value()));
    if (code.empty()) {
        set_mandatory(txt_supp_, true);
        lbl_supp_name_.set_caption("Required");
    } else {
        db::Cursor& ac = session().get("pl_ac");
        ac.set_order(pl_ac::by_number);
        if (ac.seek_exact(text::pad_right(text::left(code, 8), 8))) {
            supplier_ok_ = true;
            supplier_acode_ = ac.text(pl_ac::ac_acode);
            lbl_supp_name_.set_caption(ac.trimmed(pl_ac::ac_name));
            if (text::trim(text_of(reference().value())).empty() && !reference().read_only())
                reference().set_value(Value(text::left(ac.trimmed(pl_ac::ac_name), 20)));
        } else {
            set_mandatory(txt_supp_, true);
            lbl_supp_name_.set_caption("Not found?");
        }
    }
    check_ok();
    return supplier_ok_;
}

// Letting go of the last selected item brings the total back to zero, and with it this test to
// false.
bool sl_tran_contra::amounts_ok() const { return supplier_ok_ && !total_.is_zero(); }

void sl_tran_contra::set_own_editable(bool on) {
    txt_supp_.set_read_only(!on);
    txt_sdesc_.set_read_only(!on);
    cmd_find_supp_.set_enabled(on && app().rights().may_open(Area::purchase_ledger));
}

// A shown contra: its supplier and the partner's description, and the items it settled.
void sl_tran_contra::fill_shown(const db::Cursor& shown) {
    // The codes are copied out before any seek, because `shown` may be the very cursor that is
    // moved below. The stored value has the opposite sign to the total: -150.00 shows as 150.00.
    frame::Session& s = app();
    db::Cursor& th = session().get("sl_th");
    const int64_t at = th.recno();
    const std::string code = shown.text(sl_th::th_tcode), partner = shown.text(sl_th::th_xtran);
    const std::string supplier = shown.text(sl_th::th_xacnt);
    txt_supp_.set_value(Value(shown.trimmed(sl_th::th_ref)));
    total_ = -shown.number(sl_th::th_value);
    db::Cursor& pt = session().get("pl_th");
    pt.set_order(pl_th::by_code);
    // A partner no longer in the purchase ledger leaves the description blank instead of stopping
    // the display.
    txt_sdesc_.set_value(Value(pt.seek_exact(partner) ? pt.text(pl_th::th_desc) : std::string(20, ' ')));
    db::Cursor& pa = session().get("pl_ac");
    pa.set_order(pl_ac::by_code);
    if (pa.seek_exact(supplier)) {
        supplier_ok_ = true;
        supplier_acode_ = pa.text(pl_ac::ac_acode);
        lbl_supp_name_.set_caption(pa.trimmed(pl_ac::ac_name));
    } else {
        s.message_box("Supplier for this contra can not be located?  \r(the supplier record may have been deleted?)  ",
                      "Lookup failed", Icon::Stop);
        lbl_supp_name_.set_caption("Not found?");
    }
    // The allocations it made, in allocation-date order.
    rows_.clear();
    lst_.set_rows({});
    db::Cursor& ta = session().get("sl_ta");
    ta.set_order(sl_ta::by_transaction);
    std::vector<std::pair<std::string, Decimal>> made;
    ta.scan(code, [&](db::Cursor& r) {
        made.emplace_back(r.text(sl_ta::ta_atran), r.number(sl_ta::ta_value));
        return true;
    });
    th.set_order(sl_th::by_code);
    // An allocation whose transaction cannot be found is left out of both rows_ and the list,
    // which keeps right click on the proper item. The amount shown is what this contra allocated,
    // not what the item has outstanding. The total comes from the header, so it is not affected.
    for (const auto& [item, value] : made) {
        if (!th.seek_exact(item)) continue;
        rows_.push_back({item, value});
        lst_.add_row(row_text(th, value));
    }
    th.set_order(sl_th::by_code);
    th.go(at);
    lbl_list_c_.set_caption("Allocated to:  (right click to view tran. details)");
    lst_.set_heading("Date      Transaction    Ref.                Amount");
    show_total();
}

bool sl_tran_contra::ask_before_post(MoneyEntry&, bool) {
    frame::Session& s = app();
    // Tests only for a blank field; whether the supplier exists is held in supplier_ok_.
    if (text::trim(text_of(txt_supp_.value())).empty()) {
        s.message_box("You must select a supplier account     ", "Input required", Icon::Exclamation);
        return false;
    }
    // The contra writes to the purchase ledger as well.
    if (!s.rights().may_add(Area::purchase_ledger)) {
        s.message_box("A contra posts to the purchase ledger too, and you may not add purchase ledger transactions.  ",
                      "Access denied", Icon::Exclamation);
        return false;
    }
    return true;
}

// Turns the window's state into a contra entry for the engine that writes both ledgers, and gives
// the frame back the sales transaction's code and group.
frame::Result<MoneySaved> sl_tran_contra::post(const MoneyEntry& e, const std::string&) {
    purchase::ContraEntry c;
    c.side = purchase::ContraSide::sales;
    c.customer = e.acode;
    c.supplier = supplier_acode_;
    c.date = e.date;
    c.sales_desc = e.ref;
    c.purchase_desc = text::rtrim(text_of(txt_sdesc_.value()));
    c.notes = e.notes;
    // Walking rows_ passes the items in list order. Each goes with the amount recorded when it was
    // selected, the same one that is in the total on screen.
    for (const Row& r : rows_)
        if (const auto it = chosen_.find(r.tcode); it != chosen_.end()) c.items.push_back({r.tcode, it->second});
    const frame::Result<purchase::ContraSaved> r = purchase::pl_contra_save(book(), c);
    if (!r) {
        // An item changed since it was listed: the list is read again, to select afresh.
        if (r.reason() == purchase::contra_select_again) list_items();
        return frame::Result<MoneySaved>::refused(r.reason());
    }
    MoneySaved out;
    out.tcode = r->sales_tcode;
    out.group = r->group;
    return out;
}

// Both sides go: a contra whose purchase partner stands through the purchase ledger's
// delete, which takes the sales side with it; one whose partner is gone here.
frame::Result<bool> sl_tran_contra::delete_shown(const std::string& tcode) {
    db::Cursor& th = session().get("sl_th");
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(tcode)) return frame::Result<bool>::refused("Contra transaction could not be located?  ");
    const std::string partner = th.text(sl_th::th_xtran);
    // The lock is released before either delete runs, since the purchase ledger's delete has to
    // reach this same record.
    th.unlock_record();
    db::Cursor& pt = session().get("pl_th");
    pt.set_order(pl_th::by_code);
    // The partner counts as standing only if its code is not blank, its record is found and its
    // th_hist is C or H. In any other case the frame's own delete removes the sales side alone.
    const bool live = !text::trim(partner).empty() && pt.seek_exact(partner) &&
                      (pt.trimmed(pl_th::th_hist) == "C" || pt.trimmed(pl_th::th_hist) == "H");
    if (live) {
        const frame::Result<purchase::PlDeleted> r = purchase::pl_delete_transaction(book(), partner);
        return r ? frame::Result<bool>(true) : frame::Result<bool>::refused(r.reason());
    }
    return sl_tran_frame::delete_shown(tcode);
}

}  // namespace acc::sales
