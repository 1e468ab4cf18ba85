// The asset details window.
#include "assets/windows/nl_asset_details.h"

#include "access/rights.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/report/report_format.h"
#include "frame/window/input_flags.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::assets {

namespace {

using forms::Icon;

// Shows one asset for adding, editing, viewing or deleting, and gathers the form into an
// AssetValues for asset_create or asset_update. The constructor ties the controls to their
// handlers; Init then sets up a blank new asset, or finds and locks a stored one and hands it to
// fill. The field checks look up codes or test amounts, mark what is wrong in flags_ and end in
// check_ok, which turns OK on or off. Supplier and customer share one set of code through Party.
// Saving and deleting return to the locked record by recno_, and Unload releases it.
constexpr const char* blanks = "     ";  // the end of most of the window's messages
// The order is part of the data: position plus one is the method number kept in
// AssetValues::dtype, so "Reducing Balance" is 2. Reordering the names would change the meaning of
// stored assets.
const char* const methods[] = {"Straight Line", "Reducing Balance", "Sum of Digits"};

}  // namespace

// A caption and the input it names, made in that order.
#define LABELLED(lbl, caption, kind, name) (add<forms::Label>(lbl, caption), add<kind>(name))

// Adds the controls, then sets limits and handlers; no asset is read until Init. The two Party
// values are built from controls added earlier in the list, so they have to come after them.
nl_asset_details::nl_asset_details()
    : Window("nl_asset_details"),
      txt_code_(LABELLED("lbl_code", "Asset Code", forms::TextBox, "txt_code")),
      txt_desc_(LABELLED("lbl_desc", "Description", forms::TextBox, "txt_desc")),
      txt_dept_(LABELLED("lbl_dept", "Department", forms::TextBox, "txt_dept")),
      cmd_find_dept_(add<forms::Button>("cmd_find_dept", "F")),
      txt_dept_name_(add<forms::Label>("txt_dept_name", "")),
      txt_atype_(LABELLED("lbl_atype", "Asset Type", forms::TextBox, "txt_atype")),
      cmd_find_type_(add<forms::Button>("cmd_find_type", "F")),
      txt_type_name_(add<forms::Label>("txt_type_name", "")),
      cbo_dtype_(LABELLED("lbl_dtype", "Depreciation", forms::ComboBox, "cbo_dtype")),
      lbl_rate_(add<forms::Label>("lbl_rate", "Annual Rate")),
      txt_dep_(add<forms::TextBox>("txt_dep", Value(Decimal(0).with_scale(2)))),
      lbl_rate_hint_(add<forms::Label>("lbl_rate_hint", "%   (negative value to APPRECIATE the asset)")),
      txt_scrap_(LABELLED("lbl_scrap", "Scrap Value", forms::TextBox, "txt_scrap")),
      txt_ncode2_(LABELLED("lbl_ncode2", "Expense Account for Depreciation Charge", forms::TextBox, "txt_ncode2")),
      cmd_find2_(add<forms::Button>("cmd_find2", "F")),
      txt_name2_(add<forms::Label>("txt_name2", "")),
      txt_ncode3_(LABELLED("lbl_ncode3", "Asset Account for Accumulated. Depreciation Charge", forms::TextBox,
                           "txt_ncode3")),
      cmd_find3_(add<forms::Button>("cmd_find3", "F")),
      txt_name3_(add<forms::Label>("txt_name3", "")),
      txt_cost_(LABELLED("lbl_cost", "Asset Cost", forms::TextBox, "txt_cost")),
      txt_pdate_(LABELLED("lbl_pdate", "Purchased On", forms::TextBox, "txt_pdate")),
      cmd_find_pdate_(add<forms::Button>("cmd_find_pdate", "F")),
      txt_pncode_(LABELLED("lbl_pncode", "Purchased From", forms::TextBox, "txt_pncode")),
      cmd_find_supplier_(add<forms::Button>("cmd_find_supplier", "F")),
      edt_pnote_(add<forms::EditBox>("edt_pnote")),
      cmd_locate_p_(add<forms::Button>("cmd_locate_p", "Locate Inv.")),
      cmd_view_p_(add<forms::Button>("cmd_view_p", "View Inv.")),
      txt_sold_(LABELLED("lbl_sold", "Sold for", forms::TextBox, "txt_sold")),
      txt_sdate_(LABELLED("lbl_sdate", "Sold On", forms::TextBox, "txt_sdate")),
      cmd_find_sdate_(add<forms::Button>("cmd_find_sdate", "F")),
      txt_sncode_(LABELLED("lbl_sncode", "Sold To", forms::TextBox, "txt_sncode")),
      cmd_find_customer_(add<forms::Button>("cmd_find_customer", "F")),
      edt_snote_(add<forms::EditBox>("edt_snote")),
      cmd_locate_s_(add<forms::Button>("cmd_locate_s", "Locate Inv.")),
      cmd_view_s_(add<forms::Button>("cmd_view_s", "View Inv.")),
      txt_dtpd_(LABELLED("lbl_dtpd", "Depreciation Charged This Period", forms::TextBox, "txt_dtpd")),
      txt_dytd_(LABELLED("lbl_dytd", "Depreciation Charged Year to Date", forms::TextBox, "txt_dytd")),
      txt_dtot_(LABELLED("lbl_dtot", "Total Depreciation Charged", forms::TextBox, "txt_dtot")),
      txt_book_(LABELLED("lbl_book", "Book value:", forms::TextBox, "txt_book")),
      edt_notes_(LABELLED("lbl_notes", "Notes", forms::EditBox, "edt_notes")),
      txt_created_(LABELLED("lbl_created", "Created", forms::TextBox, "txt_created")),
      txt_updated_(LABELLED("lbl_updated", "Updated", forms::TextBox, "txt_updated")),
      lbl_note_(add<forms::Label>("lbl_note", "Journals for depreciation can be backdated.")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_postings_(add<forms::Button>("cmd_postings", "List Depn Postings")),
      cmd_images_(add<forms::Button>("cmd_images", "Images")),
      cmd_docs_(add<forms::Button>("cmd_docs", "List  Docs")),
      cmd_history_(add<forms::Button>("cmd_history", "Edit History")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete Asset")),
      supplier_{"pl_ac", "P", company::Area::purchase_ledger, "find_supplier", "pl_invoice_details", txt_pncode_, cmd_find_supplier_, cmd_locate_p_,
                cmd_view_p_, edt_pnote_, {}, {}},
      customer_{"sl_ac", "S", company::Area::sales_ledger, "find_customer", "sl_invoice_details", txt_sncode_, cmd_find_customer_, cmd_locate_s_,
                cmd_view_s_, edt_snote_, {}, {}} {
    uses_tables({"nl_ac", "sl_ac", "pl_ac", "ac_cd", "ac_st", "nl_ar"});
    set_key_preview(true);
    txt_code_.set_read_only(true);
    for (forms::TextBox* t : {&txt_book_, &txt_created_, &txt_updated_})
        t->set_read_only(true);
    txt_desc_.set_max_length(40);
    // Eight characters is the width to which the department, type and party checks pad a code
    // before seeking it, so a longer entry could not match a key.
    for (forms::TextBox* t : {&txt_dept_, &txt_atype_, &txt_ncode2_, &txt_ncode3_, &txt_pncode_, &txt_sncode_}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    // List positions count from 1 here, with 0 for nothing chosen, so the position, the item's
    // value and the method number agree: m = 2 adds "Sum of Digits" as item 3.
    for (int m = 0; m < 3; ++m) cbo_dtype_.add_item(methods[m], Value(m + 1));
    txt_dep_.set_input_mask("999.99");
    // One more than the six characters of the mask, which leaves room for a sign: "-999.99" is
    // seven characters, and a negative rate is allowed.
    txt_dep_.set_max_length(7);
    for (forms::TextBox* t : {&txt_pdate_, &txt_sdate_}) t->set_max_length(10);
    for (forms::TextBox* t : {&txt_book_, &txt_created_, &txt_updated_, &txt_code_}) t->set_max_length(22);
    for (forms::TextBox* t : {&txt_scrap_, &txt_cost_, &txt_sold_, &txt_dtpd_, &txt_dytd_, &txt_dtot_}) {
        t->set_value(Value(Decimal(0).with_scale(2)));
        t->set_input_mask("999999999999999.99");
        // The full width of the mask: 15 digits, the point and 2 decimals. There is no extra place
        // for a sign, as these amounts may not be negative.
        t->set_max_length(18);
    }
    // A blank Date rather than empty text keeps the box's value of the Date kind, which is the
    // kind that date() reads back.
    for (forms::TextBox* t : {&txt_pdate_, &txt_sdate_}) t->set_value(Value(Date()));

    // The description is the one field whose handler can answer false and hold the focus. The
    // others let the user move on and rely on the mark in flags_ to keep OK off.
    txt_desc_.on_valid = [this] { return check_desc(); };
    txt_dept_.on_valid = [this] {
        check_dept();
        return true;
    };
    // new_ is read when the handler runs, not when it is set up, so the type's defaults are copied
    // for a new asset and a stored asset keeps its own method, rate and accounts.
    txt_atype_.on_valid = [this] {
        check_type(new_);
        return true;
    };
    cbo_dtype_.on_valid = [this] { return check_method(true); };
    cbo_dtype_.on_interactive_change = [this] { set_rate_caption(); };
    // The annual rate is absent from this list because a negative rate is valid: it appreciates
    // the asset.
    const std::pair<forms::TextBox*, const char*> amounts[] = {
        {&txt_scrap_, "Can not have a scrap value of less than zero?"},
        {&txt_cost_, "Can not have an asset cost of less than zero?"},
        {&txt_sold_, "Can not sell the asset for less than zero?"},
        {&txt_dtpd_, "Depreciation charged this period can not be less than zero?"},
        {&txt_dytd_, "Depreciation charged year to date can not be less than zero?"},
        {&txt_dtot_, "Total depreciation charged can not be less than zero?"},
    };
    // The handlers outlive the local array, so they copy the box pointer and the message pointer
    // instead of referring to the array's elements.
    for (const auto& [box, message] : amounts)
        box->on_valid = [this, box, message] {
            check_amount(*box, message);
            return true;
        };
    txt_ncode2_.on_valid = [this] {
        check_account(txt_ncode2_, txt_name2_, true);
        return true;
    };
    txt_ncode3_.on_valid = [this] {
        check_account(txt_ncode3_, txt_name3_, true);
        return true;
    };
    // The same four handlers serve both sides; what differs (table, ledger letter, picker, viewer,
    // controls) comes from the Party. The captured pointers are to members of this window.
    for (Party* p : {&supplier_, &customer_}) {
        p->code.on_valid = [this, p] {
            check_party(*p);
            return true;
        };
        p->find.on_click = [this, p] {
            const Value got = app().call(p->picker);
            // A picker closed without a choice gives no usable text; the code, the note and the
            // invoice then stay as they were.
            if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
            p->code.set_value(Value(text::pad_right(text::trim(got.text()), 8)));
            check_party(*p);
        };
        p->locate.on_click = [this, p] { locate(*p); };
        p->view.on_click = [this, p] {
            // With no invoice known there is nothing to open, so the button turns itself off
            // instead.
            if (text::trim(p->invoice).empty()) {
                p->view.set_enabled(false);
                return;
            }
            app().open(p->viewer, {Value(std::string()), Value(p->invoice)});
        };
    }
    // Builds the click handler of a find button: call the picker window, put its answer in the
    // box, then run the check given for that field. It serves both code pickers and the date
    // picker, so the answer may be text or a date. The parameters and the check are copied into
    // the handler; only the box is held by reference.
    auto picker = [this](forms::Button& b, forms::TextBox& box, const char* window, std::vector<Value> params,
                         std::function<void()> check) {
        b.on_click = [this, &box, window, params, check] {
            const Value got = app().call(window, params);
            // Null, blank text and a blank date all count as no choice, and leave the box and its
            // mark untouched.
            if (got.is_null() || (got.kind() == Value::Kind::Text && text::trim(got.text()).empty())) return;
            if (got.kind() == Value::Kind::Date && got.date().blank()) return;
            // Text is brought to the eight-character code width, so "CAR" becomes "CAR" and five
            // spaces; a date goes in unchanged.
            box.set_value(got.kind() == Value::Kind::Text ? Value(text::pad_right(text::trim(got.text()), 8)) : got);
            app().set_focus(box);
            // The check is run here explicitly, so the name beside the box and the OK button
            // follow the picked value without waiting for the field to be left.
            check();
        };
    };
    picker(cmd_find_dept_, txt_dept_, "find_department", {}, [this] { check_dept(); });
    picker(cmd_find_type_, txt_atype_, "find_asset_type", {}, [this] { check_type(new_); });
    picker(cmd_find2_, txt_ncode2_, "find_nominal", {}, [this] { check_account(txt_ncode2_, txt_name2_, true); });
    picker(cmd_find3_, txt_ncode3_, "find_nominal", {}, [this] { check_account(txt_ncode3_, txt_name3_, true); });
    picker(cmd_find_pdate_, txt_pdate_, "find_date", {}, [this] { check_ok(); });
    picker(cmd_find_sdate_, txt_sdate_, "find_date", {}, [this] { check_ok(); });

    cmd_ok_.set_default(false);
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { cancel(); };
    // check_desc reads this flag: moving to Cancel takes the focus from an empty description, and
    // without the flag the user would be told to fill it in before being able to cancel.
    cmd_cancel_.on_mouse_enter = [this] { over_cancel = true; };
    cmd_cancel_.on_mouse_leave = [this] { over_cancel = false; };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    // This button and the next three depend on code_, which is filled from a stored record; Init
    // turns them off for a new asset, which has no code yet.
    cmd_postings_.on_click = [this] {
        app().open("nl_journal_list", {Value(text::trim(text_of(txt_desc_.value()))), Value("ASR"), Value(code_)});
    };
    cmd_images_.on_click = [this] {
        app().open("app_images", {Value("A"), Value(code_), Value(text::trim(code_)), Value(text_of(txt_desc_.value()))});
    };
    // The title here and in the edit history uses the description as it was loaded, so an edit not
    // yet saved does not show in it. The postings and images windows get the text now in the box.
    cmd_docs_.on_click = [this] {
        app().open("app_document_list", {Value("A"), Value(code_), Value(std::string()), Value(int64_t{0}),
                                         Value(text::trim(code_)), Value(text::trim(stored_desc_))});
    };
    cmd_history_.on_click = [this] {
        app().open("app_notes_noedit", {Value(history_),
                                        Value("Asset code " + text::trim(code_) + ": " + text::trim(stored_desc_) +
                                              " Edit History"),
                                        Value(true), Value(false), Value(int64_t{700})});
    };
    cmd_delete_.on_click = [this] { delete_asset(); };
}

bool nl_asset_details::Load() {
    frame::setup(*this);
    return true;
}

// The right to add in the nominal ledger covers changing an existing asset as well; without it the
// whole window is view only.
bool nl_asset_details::may_write() const { return app().rights().may_add(company::Area::nominal_ledger); }
bool nl_asset_details::may_delete() const { return app().rights().may_delete(company::Area::nominal_ledger); }
// Each side is governed by its own ledger, purchase for the supplier and sales for the customer,
// so a user may be able to look up one and not the other.
bool nl_asset_details::ledger_open(const Party& p) const { return app().rights().may_open(p.area); }

// Parameter 1 is the asset code and parameter 2 a department for a new asset. No code, or one that
// is not text, starts a new asset. The answer is false when the code is not found or the record
// cannot be locked. view_only_ is set before anything else is filled in, because check_ok and
// check_party depend on it.
bool nl_asset_details::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    view_only_ = !may_write();
    std::string title = app().company().app_nl + "  -  Asset Details  -  for depreciation each period";
    if (view_only_) title += "  (VIEW ONLY)";
    set_caption(title);
    for (Party* p : {&supplier_, &customer_}) p->find.set_enabled(ledger_open(*p));

    const std::string code = param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : std::string();
    db::Cursor& ar = session().select("nl_ar");
    if (code.empty()) {
        new_ = true;
        txt_code_.set_value(Value("New"));
        const std::string dept = param(2).kind() == Value::Kind::Text ? text::trim(param(2).text()) : std::string();
        txt_dept_.set_value(Value(dept));
        if (!dept.empty()) check_dept();
        // Straight Line is only a starting point; choosing an asset type replaces it with the
        // type's own method.
        cbo_dtype_.set_list_index(1);
        // For display only: values() does not read this box or the book value.
        txt_created_.set_value(Value(frame::report_format(app(), Value(app().now().date()), "") + "  By " +
                                     app().user.who));
        txt_book_.set_value(Value("0.00"));
        // Comes after check_dept, which ends in check_ok. OK comes on later, once the required
        // fields are filled in and nothing is marked.
        for (forms::Button* b : {&cmd_ok_, &cmd_postings_, &cmd_images_, &cmd_docs_, &cmd_delete_, &cmd_history_})
            b->set_enabled(false);
        for (Party* p : {&supplier_, &customer_}) {
            p->locate.set_enabled(false);
            p->view.set_enabled(false);
        }
    } else {
        new_ = false;
        ar.set_order(data::nl_ar::by_code);
        // The key is right-aligned in eight characters: code "42" is sought as six spaces and
        // "42". The department and type codes are padded on the other side.
        if (!ar.seek_exact(text::pad_left(code, 8))) {
            app().message_box("Asset not found?", "Lookup failed", Icon::Stop);
            return false;
        }
        if (!frame::rec_lock(ctx(), "Can't lock asset record, muct be in use by another form or user")) return false;
        // Read again once the lock is held, so that the form starts from the record as it stands
        // under the lock and not from a copy read before it.
        ar.refresh();
        // Kept because the nl_ar cursor belongs to the session and may have moved by the time ok
        // or delete_asset needs this record.
        recno_ = ar.recno();
        code_ = ar.text("ar_acode");
        fill(ar);
        cmd_delete_.set_enabled(may_delete());
        cmd_history_.set_enabled(!text::trim(history_).empty());
    }
    set_rate_caption();
    // Done after filling, so that it overrides the button states set above. Locate, View, the
    // lists and Help are left as they are, since they change nothing in the asset.
    if (view_only_) {
        for_each_control([](forms::Control& c) {
            if (c.kind() == forms::ControlKind::TextBox || c.kind() == forms::ControlKind::EditBox ||
                c.kind() == forms::ControlKind::ComboBox)
                c.set_read_only(true);
        });
        for (forms::Button* b : {&cmd_find_dept_, &cmd_find_type_, &cmd_find2_, &cmd_find3_, &cmd_find_pdate_,
                                 &cmd_find_sdate_, &cmd_find_supplier_, &cmd_find_customer_, &cmd_delete_})
            b->set_enabled(false);
        cmd_ok_.set_enabled(true);  // closes without saving
    }
    app().set_focus(txt_desc_);
    return true;
}

// Loads the form from the record at the cursor. The boxes are set before the checks run, because
// the checks read the boxes and not the record. The last check_ok comes from the second account
// check, when the description, type, method and both accounts are already in place.
void nl_asset_details::fill(const db::Cursor& ar) {
    const AssetValues v = asset_values(ar);
    history_ = ar.text("ar_hist");
    stored_desc_ = v.desc;
    txt_code_.set_value(Value(text::trim(code_)));
    txt_desc_.set_value(Value(v.desc));
    txt_dept_.set_value(Value(v.dept));
    txt_atype_.set_value(Value(v.atype));
    // A stored method outside 1 to 3 shows as no choice, which keeps OK off until the user picks
    // one.
    cbo_dtype_.set_list_index(v.dtype >= 1 && v.dtype <= 3 ? v.dtype : 0);
    txt_dep_.set_value(Value(v.dep.with_scale(2)));
    txt_scrap_.set_value(Value(v.scrap.with_scale(2)));
    // The record holds the internal account code and the box shows the visible one; values() turns
    // it back with get_nl_ncode.
    txt_ncode2_.set_value(Value(nominal::get_nl_accno(ctx(), v.ncode2)));
    txt_ncode3_.set_value(Value(nominal::get_nl_accno(ctx(), v.ncode3)));
    txt_cost_.set_value(Value(v.cost.with_scale(2)));
    txt_pdate_.set_value(Value(v.pdate));
    txt_sold_.set_value(Value(v.sold.with_scale(2)));
    txt_sdate_.set_value(Value(v.sdate));
    txt_dtpd_.set_value(Value(v.dtpd.with_scale(2)));
    txt_dytd_.set_value(Value(v.dytd.with_scale(2)));
    txt_dtot_.set_value(Value(v.dtot.with_scale(2)));
    edt_notes_.set_value(Value(v.notes));
    auto stamp = [this](Date d, const std::string& who) {
        return d.blank() ? std::string() : frame::report_format(app(), Value(d), "") + "  By " + text::trim(who);
    };
    txt_created_.set_value(Value(stamp(ar.date("ar_cdate"), ar.text("ar_cwho"))));
    txt_updated_.set_value(Value(stamp(ar.date("ar_udate"), ar.text("ar_uwho"))));
    // Names beside the codes; the stored accounts and parties as they are.
    check_dept();
    // False, so that opening an asset does not replace its own rate and accounts with the defaults
    // of its type.
    check_type(false);
    // False here too: a missing account is marked and captioned, but no message box appears while
    // the window opens.
    check_account(txt_ncode2_, txt_name2_, false);
    check_account(txt_ncode3_, txt_name3_, false);
    // Nested as party, then account code, then invoice and note. check_party is not used here, as
    // it would replace the stored note with the account's present name and address.
    const std::pair<Party*, std::pair<std::string, std::pair<std::string, std::string>>> sides[] = {
        {&supplier_, {v.pncode, {v.ptcode, v.pnote}}}, {&customer_, {v.sncode, {v.stcode, v.snote}}}};
    for (const auto& [p, stored] : sides) {
        const std::string& acode = stored.first;
        p->invoice = stored.second.first;
        p->note.set_value(Value(stored.second.second));
        p->locate.set_enabled(false);
        p->view.set_enabled(false);
        // With no account the note is free text, so it stays editable and both invoice buttons
        // stay off.
        if (text::trim(acode).empty()) continue;
        db::Cursor& ac = session().get(p->table);
        // The stored value is the internal code, hence the order by code; check_party starts from
        // the visible number and uses the order by number.
        ac.set_order(std::string_view(p->table) == "sl_ac" ? data::sl_ac::by_code : data::pl_ac::by_code);
        p->code.set_value(Value(ac.seek_exact(acode) ? ac.text("ac_accno") : std::string()));
        // shown holds the internal code of the account on display. It is what values() saves and
        // what locate searches with, not the text in the box.
        p->shown = acode;
        p->note.set_read_only(true);
        p->locate.set_enabled(ledger_open(*p));
        p->view.set_enabled(ledger_open(*p) && !text::trim(p->invoice).empty());
    }
    show_book_value();
}

// Anything in the box that is not of the Date kind counts as no date.
Date nl_asset_details::date(const forms::TextBox& box) const {
    const Value& v = box.value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

void nl_asset_details::tell(const std::string& message, const char* title) {
    app().message_box(message + blanks, title, Icon::Exclamation);
}

// For sum of digits the same number means a life in years, not a percentage: 5 is read as five
// years there and as 5% a year under the other two methods.
void nl_asset_details::set_rate_caption() {
    const bool life = cbo_dtype_.list_index() == sum_of_digits;
    lbl_rate_.set_caption(life ? "Asset Life" : "Annual Rate");
    lbl_rate_hint_.set_caption(life ? "   (life time of asset, in years)" : "%   (negative value to APPRECIATE the asset)");
}

bool nl_asset_details::check_desc() {
    // A read-only box cannot be corrected, so an empty description must not hold the focus in
    // view-only mode.
    if (txt_desc_.read_only()) return true;
    const bool empty = text::trim(text_of(txt_desc_.value())).empty();
    if (empty && !over_cancel) {
        tell("You must enter a description for this asset", "Input required");
        check_ok();
        return false;  // the focus stays in the description
    }
    check_ok();
    return true;
}

// The department is optional: empty clears the mark and the name, while a code that is not found
// is marked and blocks OK.
void nl_asset_details::check_dept() {
    const std::string dept = text::upper(text::trim(text_of(txt_dept_.value())));
    bool wrong = false;
    txt_dept_name_.set_caption(std::string());
    if (!dept.empty()) {
        db::Cursor& cd = session().get("ac_cd");
        // ac_cd holds several kinds of code, told apart by the first letter of the key. Department
        // "SALES" is sought as "DSALES" plus three spaces; asset types use "A". The order is set
        // before the seek because the cursor is shared.
        cd.set_order(data::ac_cd::by_type_code);
        if (cd.seek_exact("D" + text::pad_right(dept, 8))) txt_dept_name_.set_caption(text::trim(cd.text("cd_desc")));
        else {
            txt_dept_name_.set_caption(new_ ? "Not found?" : "[not found?]");
            wrong = true;
        }
    }
    flags_.set(txt_dept_, wrong);
    check_ok();
}

// The type is required, so the field counts as wrong until its code is found. With copy_defaults,
// a found type also overwrites the method, rate and both accounts, including any the user has
// already typed.
void nl_asset_details::check_type(bool copy_defaults) {
    const std::string atype = text::upper(text::trim(text_of(txt_atype_.value())));
    bool wrong = true;
    if (atype.empty()) {
        txt_type_name_.set_caption("[required]");
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        if (!cd.seek_exact("A" + text::pad_right(atype, 8))) {
            txt_type_name_.set_caption("[not found?]");
        } else {
            wrong = false;
            txt_type_name_.set_caption(text::trim(cd.text("cd_desc")));
            if (copy_defaults) {
                // A new asset takes the type's method, rate and depreciation accounts.
                const int method = static_cast<int>(cd.number("cd_value").trunc().to_int64());
                const Decimal rate = cd.number("cd_rate").round(2);
                // Both codes are taken from the cursor before the account lookups start, so the
                // later lines do not depend on where it stands.
                const std::string n2 = cd.text("cd_ncode2"), n3 = cd.text("cd_ncode3");
                cbo_dtype_.set_list_index(method >= 1 && method <= 3 ? method : 0);
                txt_dep_.set_value(Value(rate.with_scale(2)));
                txt_ncode2_.set_value(Value(nominal::get_nl_accno(ctx(), n2)));
                txt_ncode3_.set_value(Value(nominal::get_nl_accno(ctx(), n3)));
                set_rate_caption();
                // The copied accounts are checked like typed ones: a type without accounts, or
                // with one that no longer exists, leaves them marked and OK off.
                check_account(txt_ncode2_, txt_name2_, true);
                check_account(txt_ncode3_, txt_name3_, true);
            }
        }
    }
    flags_.set(txt_atype_, wrong);
    check_ok();
}

// Always answers true, so the user can leave the list without choosing; the mark keeps OK off
// instead. The caption is refreshed because the method decides what the rate means.
bool nl_asset_details::check_method(bool tell_user) {
    const bool none = cbo_dtype_.list_index() < 1;
    flags_.set(cbo_dtype_, none);
    if (none && tell_user && !cbo_dtype_.read_only())
        app().message_box("Please click on the down arrow to the right of the input field to select from the list.   ",
                          "Invalid selection", Icon::Exclamation);
    set_rate_caption();
    check_ok();
    return true;
}

// Shows the account's name beside the box, or why there is none. An empty box and an unknown code
// are both marked, but tell_user brings up a message only for the empty one; the unknown code gets
// just the caption.
void nl_asset_details::check_account(forms::TextBox& box, forms::Label& name, bool tell_user) {
    const std::string shown = text::upper(text::trim(text_of(box.value())));
    bool wrong = true;
    if (shown.empty()) {
        name.set_caption("[required]");
        if (tell_user && !box.read_only()) tell("You must enter a valid account code.", "Input required");
    } else {
        // Only a whole visible code names an account.
        const std::string ncode = nominal::get_nl_ncode(ctx(), shown);
        db::Cursor& ac = session().get("nl_ac");
        ac.set_order(data::nl_ac::by_code);
        // Both tests are needed: the visible code must translate to an internal one, and that one
        // must exist in nl_ac.
        if (!text::trim(ncode).empty() && ac.seek_exact(ncode)) {
            wrong = false;
            name.set_caption(text::trim(ac.text("ac_desc")));
        } else {
            name.set_caption("[not found?]");
        }
    }
    flags_.set(box, wrong);
    check_ok();
}

// Zero is allowed; only a value below zero is marked. The mark is cleared again by the next check
// that finds the amount in order.
void nl_asset_details::check_amount(forms::TextBox& box, const char* message) {
    const bool negative = amount_of(box.value(), AmountText::whole) < Decimal(0);
    flags_.set(box, negative);
    if (negative && !box.read_only()) tell(message, "Invalid input");
    // Only the cost and the total depreciation enter into the book value. After a negative entry
    // the previous figure stays on display until the amount is corrected.
    if (!negative && (&box == &txt_cost_ || &box == &txt_dtot_)) show_book_value();
    check_ok();
}

// Cost less total depreciation: 1200.00 and 450.00 show 750.00. The scrap value and the sale price
// play no part in it.
void nl_asset_details::show_book_value() {
    txt_book_.set_value(
        Value(text::trim(frame::report_format(app(), Value((amount_of(txt_cost_.value(), AmountText::whole) - amount_of(txt_dtot_.value(), AmountText::whole)).round(2)), amount_picture))));
}

// Looks up the visible account number and brings the note and buttons into line. The mark is
// lifted first, because an empty code is valid and only a number that is not found sets it again.
void nl_asset_details::check_party(Party& p) {
    const std::string visible = text::upper(text::trim(text_of(p.code.value())));
    flags_.set(p.code, false);
    if (visible.empty()) {
        p.locate.set_enabled(false);
        p.view.set_enabled(false);
        // Free text typed while no account is given is kept; an account's text goes.
        if (!p.shown.empty()) p.note.set_value(Value(std::string()));
        p.shown.clear();
        // Without an account the note becomes free text again, unless the window is view only.
        p.note.set_read_only(view_only_);
        check_ok();
        return;
    }
    db::Cursor& ac = session().get(p.table);
    ac.set_order(std::string_view(p.table) == "sl_ac" ? data::sl_ac::by_number : data::pl_ac::by_number);
    if (!ac.seek_exact(text::pad_right(visible, 8))) {
        flags_.set(p.code, true);
        // The message takes the place of the note, and the mark keeps OK off, so it cannot be
        // saved as the note while the code is wrong.
        p.note.set_value(Value("Account not found?"));
        p.locate.set_enabled(false);
        p.view.set_enabled(false);
        check_ok();
        return;
    }
    const std::string acode = ac.text("ac_acode");
    // The note becomes the name and the address lines in use, each ending in a carriage return.
    // Blank lines are skipped: an account with just a name, first address line and postcode gives
    // three lines.
    std::string note = text::trim(ac.text("ac_name")) + "\r";
    for (const char* f : {"ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode"})
        if (!text::trim(ac.text(f)).empty()) note += text::trim(ac.text(f)) + "\r";
    p.note.set_value(Value(note));
    // The text now comes from the account, so it is not open to typing until the code is cleared.
    p.note.set_read_only(true);
    p.locate.set_enabled(ledger_open(p));
    p.view.set_enabled(ledger_open(p) && acode == p.shown && !text::trim(p.invoice).empty());
    p.shown = acode;
    check_ok();
}

// Lets the user pick an invoice from the account's transactions. The old invoice is dropped before
// the search, so leaving the search without a choice leaves the asset with none.
void nl_asset_details::locate(Party& p) {
    p.invoice.clear();
    p.view.set_enabled(false);
    const std::string visible = text::upper(text::trim(text_of(p.code.value())));
    if (visible.empty() || p.shown.empty()) {
        p.locate.set_enabled(false);
        return;
    }
    // The ledger letter, P or S, goes with the internal account code, which is why shown must be
    // set and not just the box.
    const Value got = app().call("find_transaction", {Value(p.ledger), Value(p.shown), Value(std::string()), Value(1)});
    if (got.kind() == Value::Kind::Text && !text::trim(got.text()).empty()) {
        p.invoice = got.text();
        p.view.set_enabled(ledger_open(p));
    }
}

// Turns OK on when the description, type, method and both accounts are filled in and nothing is
// marked.
void nl_asset_details::check_ok() {
    // Keeps the OK that Init turned on for a view-only window, where it merely closes, from being
    // turned off by a check.
    if (view_only_) return;
    // The marks alone are not enough: in a new asset an empty field that has not been visited yet
    // has no mark.
    bool ok = !text::trim(text_of(txt_desc_.value())).empty() && !text::trim(text_of(txt_atype_.value())).empty() &&
              cbo_dtype_.list_index() >= 1 && !text::trim(text_of(txt_ncode2_.value())).empty() &&
              !text::trim(text_of(txt_ncode3_.value())).empty();
    if (flags_.any()) ok = false;
    cmd_ok_.set_enabled(ok);
}

// Reads the whole form into the shape that asset_create and asset_update take. Codes are trimmed
// and put in capitals, and accounts go back from visible to internal codes. Nothing is validated
// here; ok calls it after check_ok has passed.
AssetValues nl_asset_details::values() const {
    AssetValues v;
    v.desc = text::trim(text_of(txt_desc_.value()));
    v.dept = text::upper(text::trim(text_of(txt_dept_.value())));
    v.atype = text::upper(text::trim(text_of(txt_atype_.value())));
    v.dtype = cbo_dtype_.list_index();
    v.dep = amount_of(txt_dep_.value(), AmountText::whole);
    v.scrap = amount_of(txt_scrap_.value(), AmountText::whole);
    v.cost = amount_of(txt_cost_.value(), AmountText::whole);
    v.sold = amount_of(txt_sold_.value(), AmountText::whole);
    v.dtpd = amount_of(txt_dtpd_.value(), AmountText::whole);
    v.dytd = amount_of(txt_dytd_.value(), AmountText::whole);
    v.dtot = amount_of(txt_dtot_.value(), AmountText::whole);
    v.pdate = date(txt_pdate_);
    v.sdate = date(txt_sdate_);
    v.ncode2 = nominal::get_nl_ncode(ctx(), text_of(txt_ncode2_.value()));
    v.ncode3 = nominal::get_nl_ncode(ctx(), text_of(txt_ncode3_.value()));
    // The emptied box decides first, so a cleared supplier is saved as none even if shown still
    // holds the former account.
    v.pncode = text::trim(text_of(txt_pncode_.value())).empty() ? std::string() : supplier_.shown;
    v.ptcode = supplier_.invoice;
    v.pnote = text_of(edt_pnote_.value());
    v.sncode = text::trim(text_of(txt_sncode_.value())).empty() ? std::string() : customer_.shown;
    v.stcode = customer_.invoice;
    v.snote = text_of(edt_snote_.value());
    v.notes = text_of(edt_notes_.value());
    return v;
}

void nl_asset_details::ok() {
    if (!view_only_) {
        // Run again so that the decision rests on what the fields hold now, and not on a button
        // state left by an earlier check.
        check_ok();
        if (!cmd_ok_.enabled()) return;
        if (new_) {
            const std::string code = asset_create(ctx(), values());
            app().message_box("New asset has been given the code: " + text::trim(code) + blanks, "Information",
                              Icon::Information);
        } else {
            db::Cursor& ar = session().get("nl_ar");
            // Back to the record found by Init, whatever the shared cursor has been used for
            // since.
            if (ar.go(recno_)) asset_update(ctx(), ar, values());
        }
    }
    Release();
}

// Asks before dropping a new asset that already has a description; changes to a stored asset are
// dropped without a question. Answering No returns with new_ unchanged, so the next attempt asks
// again.
void nl_asset_details::cancel() {
    if (new_ && !text::trim(text_of(txt_desc_.value())).empty() &&
        app().message_box("Are you sure you want to abandon this new asset record?" + std::string(blanks), "Confirm",
                          Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    new_ = false;  // asked once
    Release();
}

// Puts the same question as cancel when the window is closed another way, and answers false on No.
// Clearing new_ in cancel is what stops a second question.
bool nl_asset_details::QueryUnload() {
    if (new_ && !text::trim(text_of(txt_desc_.value())).empty())
        return app().message_box("Are you sure you want to abandon this new asset record?" + std::string(blanks),
                                 "Confirm", Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes;
    return true;
}

void nl_asset_details::delete_asset() {
    // The button is off in these cases already; the test is repeated so that the deletion itself
    // does not depend on the button's state.
    if (new_ || !may_delete()) return;
    if (app().message_box("Are you sure you want to delete this asset record?  "
                          "If any postings are required, you will need to do them manually.  ",
                          "Confirm", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    db::Cursor& ar = session().get("nl_ar");
    if (!ar.go(recno_)) return;
    asset_delete(ctx(), ar);
    Release();
}

void nl_asset_details::Unload() {
    frame::update_form_data(*this);
    // Releases the record locked by Init. The table is checked first, so that closing the window
    // does not reach for a cursor that is no longer open.
    if (frame::has_table(session(), "nl_ar") && session().is_open("nl_ar")) session().get("nl_ar").unlock_record();
}

}  // namespace acc::assets
