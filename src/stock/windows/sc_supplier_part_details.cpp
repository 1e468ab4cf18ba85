// The supplier part window.
#include "stock/windows/sc_supplier_part_details.h"
#include "stock/windows/sc_placed.h"

#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item.h"

namespace acc::stock {

namespace {

using company::Area;
using forms::Icon;

// A caption at the left of a row and the input beside it.
template <class T>
T& row(frame::Window& w, const char* name, const char* caption, int y, T& input, int x, int width) {
    // The caption sits 2 lower than the input so that its text lines up with the taller box, e.g.
    // an input at y 60 has its caption at 62. Its name is built from the row name, so "pref" gives
    // lbl_pref_caption.
    placed(w.add<forms::Label>(std::string("lbl_") + name + "_caption", caption), 8, y + 2, 110, 20);
    return placed(input, x, y, width, 22);
}

// The resting text of lbl_mcode. check_supplier and check_part_code put it back when they withdraw
// an earlier finding.
constexpr const char* part_code_note = "(suppliers part code)";
// The largest value check_number accepts in any of the numeric boxes. The bound itself passes,
// 10000000000 does not.
const Decimal price_bound = Decimal::parse("9999999999.9999");

// A blank date becomes an empty caption instead of an empty date pattern; other dates follow the
// session's date format.
std::string date_text(const frame::Session& s, Date d) { return d.blank() ? std::string() : d.dtoc(s.date_format()); }

}  // namespace

// Each control member is a reference bound as its control is added. Where an entry holds a
// parenthesised list, the comma operator places the captions and notes first and the last operand
// is the one the member is bound to, so a new note must go before the control and never after it.
// The entries stand in the order the header declares the members, which is the order C++
// initialises them in.
sc_supplier_part_details::sc_supplier_part_details()
    : Window("sc_supplier_part_details"),
      lbl_sku((placed(add<forms::Label>("lbl_sku_caption", "Stock Code:"), 8, 10, 110, 20),
               placed(add<forms::Label>("lbl_sku"), 120, 10, 360, 20))),
      lbl_desc((placed(add<forms::Label>("lbl_desc_caption", "Description:"), 8, 32, 110, 20),
                placed(add<forms::Label>("lbl_desc"), 120, 32, 460, 20))),
      txt_supplier(row(*this, "supplier", "Supplier A/c", 60, add<forms::TextBox>("txt_supplier"), 120, 90)),
      cmd_find_supplier(placed(add<forms::Button>("cmd_find_supplier", "F"), 214, 60, 24, 22)),
      lbl_supplier(placed(add<forms::Label>("lbl_supplier"), 244, 62, 340, 20)),
      txt_pref(row(*this, "pref", "Preferred", 86, add<forms::TextBox>("txt_pref"), 120, 24)),
      txt_manf((placed(add<forms::Label>("lbl_pref_note", "(perferred supplier for this stock item?  Y/N)"), 150, 88, 400, 20),
                row(*this, "manf", "Manufacturer", 112, add<forms::TextBox>("txt_manf"), 120, 90))),
      cmd_find_manf(placed(add<forms::Button>("cmd_find_manf", "F"), 214, 112, 24, 22)),
      lbl_manf(placed(add<forms::Label>("lbl_manf"), 244, 114, 340, 20)),
      txt_mcode(row(*this, "mcode", "Part Code", 138, add<forms::TextBox>("txt_mcode"), 120, 180)),
      lbl_mcode(placed(add<forms::Label>("lbl_mcode", part_code_note), 304, 140, 280, 20)),
      txt_pdcode(row(*this, "pdcode", "Disc. Code", 164, add<forms::TextBox>("txt_pdcode"), 120, 90)),
      cmd_find_pdcode(placed(add<forms::Button>("cmd_find_pdcode", "F"), 214, 164, 24, 22)),
      lbl_pdcode(placed(add<forms::Label>("lbl_pdcode"), 244, 166, 340, 20)),
      txt_retail((placed(add<forms::Label>("lbl_pdcode_note",
                                           "Note: the discount code above (if one is entered, it's optional) takes "
                                           "priority over the discount code on the main stock item record.  It is a "
                                           "Purchase Discount, used when entering P/Os or in the 'Stock Received' option."),
                         8, 190, 576, 34),
                  row(*this, "retail", "Retail Price", 228, add<forms::TextBox>("txt_retail", Value(Decimal(0))), 120, 110))),
      txt_retper((placed(add<forms::Label>("lbl_retail_note", "(if published)  per"), 234, 230, 140, 20),
                  placed(add<forms::TextBox>("txt_retper", Value(Decimal(1))), 380, 228, 90, 22))),
      txt_pcost(row(*this, "pcost", "Cost Price", 254, add<forms::TextBox>("txt_pcost", Value(Decimal(0))), 120, 110)),
      txt_costper((placed(add<forms::Label>("lbl_pcost_note", "(if published)  per"), 234, 256, 140, 20),
                   placed(add<forms::TextBox>("txt_costper", Value(Decimal(1))), 380, 254, 90, 22))),
      txt_lcost(row(*this, "lcost", "Last Cost", 280, add<forms::TextBox>("txt_lcost", Value(Decimal(0))), 120, 110)),
      lbl_curr((placed(add<forms::Label>("lbl_lcost_note", "per is as above for Cost Price"), 234, 282, 200, 20),
                placed(add<forms::Label>("lbl_curr"), 8, 306, 576, 20))),
      txt_uoi(row(*this, "uoi", "Unit of Issue", 330, add<forms::TextBox>("txt_uoi", Value(Decimal(1))), 120, 90)),
      txt_minord((placed(add<forms::Label>("lbl_uoi_note", "(usually purchase in lots of)"), 214, 332, 300, 20),
                  row(*this, "minord", "Min Order Qty", 356, add<forms::TextBox>("txt_minord", Value(Decimal(1))), 120, 90))),
      txt_surchg(row(*this, "surchg", "Surcharge", 382, add<forms::TextBox>("txt_surchg", Value(Decimal(0))), 120, 110)),
      edt_notes((placed(add<forms::Label>("lbl_surchg_note", "(if any, as charged by the supplier)"), 234, 384, 300, 20),
                 placed(add<forms::Label>("lbl_notes_caption", "Notes:"), 8, 410, 110, 20),
                 placed(add<forms::EditBox>("edt_notes"), 120, 408, 464, 48))),
      lbl_rdate((placed(add<forms::Label>("lbl_rdate_caption", "Retail price last changed"), 8, 462, 180, 20),
                 placed(add<forms::Label>("lbl_rdate"), 190, 462, 100, 20))),
      lbl_pdate((placed(add<forms::Label>("lbl_pdate_caption", "Pub. cost price last changed"), 300, 462, 190, 20),
                 placed(add<forms::Label>("lbl_pdate"), 490, 462, 94, 20))),
      lbl_ldate((placed(add<forms::Label>("lbl_ldate_caption", "Cost price last changed"), 8, 484, 180, 20),
                 placed(add<forms::Label>("lbl_ldate"), 190, 484, 100, 20))),
      lbl_ltype((placed(add<forms::Label>("lbl_ltype_caption", "Cost update method:"), 300, 484, 150, 20),
                 placed(add<forms::Label>("lbl_ltype"), 450, 484, 134, 20))),
      cmd_ok(placed(add<forms::Button>("cmd_ok", "OK"), 8, 512, 90, 26)),
      cmd_cancel(placed(add<forms::Button>("cmd_cancel", "Cancel"), 104, 512, 90, 26)),
      cmd_delete(placed(add<forms::Button>("cmd_delete", "Delete"), 200, 512, 90, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 296, 512, 90, 26)),
      cmd_doc(placed(add<forms::Button>("cmd_doc", "View Purchase Order"), 424, 512, 160, 26)) {
    // Init selects sc_mc from the session by name, and open_document selects po_th or pl_th, so
    // those three have to stay in this list.
    uses_tables({"pl_ac", "pl_th", "po_th", "sc_sf", "sc_st", "sc_mc", "sc_dc", "ac_cd", "ac_st"});
    set_caption("Details of Part Supplied");
    // The size follows from the layout with a margin of 8: the widest controls end at 584 (120 +
    // 464 for the notes) and the buttons end at 538 (512 + 26). Moving a row means adjusting these
    // too.
    set_width(592);
    set_height(546);
    for (forms::TextBox* b : {&txt_supplier, &txt_pref, &txt_manf, &txt_mcode, &txt_pdcode}) b->set_format("!");
    txt_supplier.set_max_length(8);
    txt_pref.set_max_length(1);
    txt_manf.set_max_length(8);
    txt_mcode.set_max_length(20);
    txt_pdcode.set_max_length(8);
    cmd_cancel.set_cancel(true);
    // Stays hidden unless Init finds a last cost that came from a purchase order or a purchase
    // invoice.
    cmd_doc.set_visible(false);
    // This and the other on_valid handlers return true whatever the check found. A wrong value
    // does its work through flags_, which keeps OK disabled until the box is put right.
    txt_supplier.on_valid = [this] {
        check_supplier(true);
        return true;
    };
    txt_pref.on_valid = [this] {
        check_pref(true);
        return true;
    };
    txt_manf.on_valid = [this] {
        check_code(txt_manf, lbl_manf, true);
        return true;
    };
    // The part code check takes no tell argument: its findings appear in the labels and never in a
    // message box.
    txt_mcode.on_valid = [this] {
        check_part_code();
        return true;
    };
    txt_pdcode.on_valid = [this] {
        check_code(txt_pdcode, lbl_pdcode, false);
        return true;
    };
    // The box pointer is captured by value because the loop variable is gone by the time a handler
    // runs. check_number then finds the box's rule by that address.
    for (forms::TextBox* b : {&txt_retail, &txt_retper, &txt_pcost, &txt_costper, &txt_lcost, &txt_uoi, &txt_minord,
                              &txt_surchg})
        b->on_valid = [this, b] {
            check_number(*b, true);
            return true;
        };
    // Shared by the three find buttons: it calls the picker window, puts the choice in the box,
    // runs the box's check and moves the focus on. A picker that returns blank leaves the box and
    // its flag as they were. The handlers below copy this lambda, since it is a local that ends
    // with the constructor.
    auto pick = [this](forms::TextBox& box, const char* picker, forms::Control& next, auto check) {
        const std::string got = text::trim(text_of(app().call(picker, {})));
        if (got.empty()) return;
        box.set_value(Value(got));
        check();
        app().set_focus(next);
    };
    cmd_find_supplier.on_click = [this, pick] { pick(txt_supplier, "find_supplier", txt_manf, [this] { check_supplier(true); }); };
    cmd_find_manf.on_click = [this, pick] {
        pick(txt_manf, "find_stock_manufacturer", txt_mcode, [this] { check_code(txt_manf, lbl_manf, true); });
    };
    cmd_find_pdcode.on_click = [this, pick] {
        pick(txt_pdcode, "find_purchase_discount_code", txt_retail, [this] { check_code(txt_pdcode, lbl_pdcode, false); });
    };
    // The supplier's name works as a link to the account. It is dead while the supplier is
    // missing, unknown, stopped or refused as a duplicate, because supplier_known_ is not set
    // then, and for users without the right to open the purchase ledger. The supplier is looked up
    // again to get the account's internal code from what was typed.
    lbl_supplier.on_click = [this] {
        if (!supplier_known_ || !app().rights().may_open(Area::purchase_ledger)) return;
        if (const auto sup = sc_part_supplier(app().book(session(), name()), text_of(txt_supplier.value())))
            app().open("pl_account_details", {Value(sup->acode)});
    };
    cmd_ok.on_click = [this] { save(); };
    cmd_cancel.on_click = [this] { Release(); };
    cmd_delete.on_click = [this] { remove(); };
    cmd_help.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    cmd_doc.on_click = [this] { open_document(); };
    // The callbacks read flags_ when they are called, so they answer for the latest check of the
    // box and not for its state at construction.
    frame::remember_entries(*this, txt_supplier, 3, {}, [this] { return !flags_(txt_supplier); });
    frame::remember_entries(*this, txt_pdcode, 7, {}, [this] { return !flags_(txt_pdcode); });
}

bool sc_supplier_part_details::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Runs in three stages: work out the item and record from the parameter, then either prepare an
// empty form for a new part or lock and show the stored one, then run the checks over the filled
// form. It returns false when the item or record is missing or the lock is not obtained.
bool sc_supplier_part_details::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::Book b = app().book(session(), name());
    const std::string app_sc = app().company().app_sc;
    // The right to add stock items also decides whether a stored part may be changed here; see
    // editable().
    may_change_ = app().rights().may_add(Area::stock);
    const Value p = param(1);
    std::optional<StoredPart> stored;
    // The kind of the parameter picks the mode. A number is the record number of a stored part,
    // and the item code is then taken from that record. Text is an item code for a new part, and
    // recno_ stays 0, which the other methods read as "not stored yet".
    if (p.kind() == Value::Kind::Number || p.kind() == Value::Kind::Integer) {
        recno_ = amount_of(p).to_int64();
        stored = sc_load_supplier_part(b, recno_);
        scode_ = stored ? stored->part.scode : std::string();
    } else {
        // Item codes are right-aligned to 8 characters, so "123" becomes five spaces and "123".
        scode_ = text::pad_left(text::trim(text_of(p)), 8);
    }
    const std::optional<StockCodeRecord> item = sc_item_code_record(b, scode_);
    // Covers both modes: an item code that is not on file, and a record number whose part could
    // not be loaded.
    if (!item || (recno_ > 0 && !stored)) {
        app().message_box(part_text::item_missing, "Lookup failed", Icon::Stop);
        return false;
    }
    lbl_desc.set_caption(item->desc);
    // The new part takes no lock, as there is no record yet. It starts as the preferred supplier,
    // with the unit of issue copied from the item, or 1 if the item does not load.
    if (!stored) {
        set_caption(app_sc + "  -  Add New Supplier to Stock Item Supplier List");
        lbl_sku.set_caption(item->sku);
        txt_pref.set_value(Value("Y"));
        const std::optional<StockItem> it = sc_load_item(b, scode_);
        txt_uoi.set_value(Value(it ? it->form.uoi : Decimal(1)));
        cmd_delete.set_enabled(false);
        // An empty supplier is wrong from the start but gets no message yet. The flag keeps OK
        // disabled until check_supplier accepts an account.
        flags_.set(txt_supplier, true);
        ok_rule();
        app().set_focus(txt_supplier);
        return true;
    }
    // The record is held while the window shows it, for a view-only user too.
    db::Cursor& mc = session().select("sc_mc");
    mc.set_order(db::record_order);
    // rec_lock is given no record number, so the cursor has to stand on the part before it is
    // called. The short circuit makes sure the lock is not tried when go fails.
    if (!mc.go(recno_) || !frame::rec_lock(ctx(), std::string(part_text::locked))) return false;
    view_only_ = !may_change_;
    set_caption(app_sc + "  -  Details of Part Supplied" + (view_only_ ? "  (VIEW ONLY)" : ""));
    lbl_sku.set_caption(item->sku + (item->archived() ? " [ARCHIVED]" : ""));
    const SupplierPart& s = stored->part;
    txt_supplier.set_value(Value(s.supplier));
    txt_pref.set_value(Value(s.pref));
    txt_manf.set_value(Value(s.manf));
    txt_mcode.set_value(Value(s.mcode));
    txt_pdcode.set_value(Value(s.pdcode));
    txt_retail.set_value(Value(s.retail));
    txt_retper.set_value(Value(s.retper));
    txt_pcost.set_value(Value(s.pcost));
    txt_costper.set_value(Value(s.costper));
    txt_lcost.set_value(Value(s.lcost));
    txt_uoi.set_value(Value(s.uoi));
    txt_minord.set_value(Value(s.minord));
    txt_surchg.set_value(Value(s.surchg));
    edt_notes.set_value(Value(s.notes));
    lbl_rdate.set_caption(date_text(app(), stored->rdate));
    lbl_pdate.set_caption(date_text(app(), stored->pdate));
    lbl_ldate.set_caption(date_text(app(), stored->ldate));
    // Kept for open_document, which needs both the kind of the last cost and the number of the
    // document behind it.
    ltype_ = stored->ltype;
    lcode_ = text::trim(stored->lcode);
    lbl_ltype.set_caption(sc_last_cost_type(ltype_));
    // Type 2 means the last cost came from a purchase order and type 3 from a purchase invoice.
    // Other types have no document to show. The button is visible but disabled when the user may
    // not open the ledger concerned.
    if (ltype_ == 2 || ltype_ == 3) {
        cmd_doc.set_caption(ltype_ == 2 ? "View Purchase Order" : "View Purchase Invoice");
        cmd_doc.set_visible(true);
        cmd_doc.set_enabled(app().rights().may_open(ltype_ == 2 ? Area::purchase_orders : Area::purchase_ledger));
    }
    // The second line for the last cost appears only if it was recorded in a currency other than
    // the company's own. The company's code is trimmed first, so padding does not make equal codes
    // differ.
    if (!stored->curr.empty() && stored->curr != text::trim(app().company().app_currency))
        lbl_curr.set_caption("(last cost also in " + stored->curr + " at " +
                             text::trim(frame::list_amount(app(), stored->clcost, "999,999,999,999.9999")) + ")");
    // The find buttons are disabled as well as the boxes made read-only, because a pick writes to
    // its box with set_value and does not test read_only itself.
    if (view_only_) {
        for (forms::TextBox* t : {&txt_supplier, &txt_pref, &txt_manf, &txt_mcode, &txt_pdcode, &txt_retail, &txt_retper,
                                  &txt_pcost, &txt_costper, &txt_lcost, &txt_uoi, &txt_minord, &txt_surchg})
            t->set_read_only(true);
        edt_notes.set_read_only(true);
        for (forms::Button* f : {&cmd_find_supplier, &cmd_find_manf, &cmd_find_pdcode}) f->set_enabled(false);
    }
    // Deleting depends on its own right and not on editable(), so this button can be enabled in a
    // view-only window. remove() applies the same test.
    cmd_delete.set_enabled(app().rights().may_delete(Area::stock));
    // The checks read each other's boxes and labels, so they run only after everything is filled
    // in. False keeps the supplier check from raising a message just because the window was
    // opened. Checking the part code after the supplier moves a duplicate finding from the
    // supplier to the part code. The discount code check also works out the cost price again when
    // the user may edit.
    check_supplier(false);
    check_code(txt_manf, lbl_manf, true);
    check_part_code();
    check_code(txt_pdcode, lbl_pdcode, false);
    app().set_focus(txt_supplier);
    ok_rule();
    return true;
}

// Collects the form into the record handed to the save. The supplier and the preferred mark are
// normalised here; the other texts go on as they stand in their boxes. A recno of 0 marks a new
// part.
SupplierPart sc_supplier_part_details::read() const {
    SupplierPart p;
    p.recno = recno_;
    p.scode = scode_;
    p.supplier = text::trim(text_of(txt_supplier.value()));
    p.pref = text::upper(text::trim(text_of(txt_pref.value())));
    p.manf = text_of(txt_manf.value());
    p.mcode = text_of(txt_mcode.value());
    p.pdcode = text_of(txt_pdcode.value());
    p.retail = amount_of(txt_retail.value());
    p.retper = amount_of(txt_retper.value());
    p.pcost = amount_of(txt_pcost.value());
    p.costper = amount_of(txt_costper.value());
    p.lcost = amount_of(txt_lcost.value());
    p.uoi = amount_of(txt_uoi.value());
    p.minord = amount_of(txt_minord.value());
    p.surchg = amount_of(txt_surchg.value());
    p.notes = text_of(edt_notes.value());
    return p;
}

// Looks the typed account up and sets the supplier's flag, its label and supplier_known_ from the
// result. It starts from a clean state and tests in order: missing or unknown, duplicate, stopped,
// accepted. Only the last makes the supplier known. tell allows a message box, which is raised for
// an unknown account but not for an empty one.
void sc_supplier_part_details::check_supplier(bool tell) {
    const frame::Book b = app().book(session(), name());
    flags_.set(txt_supplier, false);
    // A duplicate is a finding about supplier and part code together, so a changed supplier makes
    // the part code's old verdict void. The label's caption is what records why the box was
    // flagged: a part code refused for being another item's stock code keeps its flag, since the
    // supplier has no bearing on that.
    if (lbl_mcode.caption() == part_text::duplicate_part) {
        flags_.set(txt_mcode, false);
        lbl_mcode.set_caption(part_code_note);
    }
    supplier_known_ = false;
    const std::string accno = text::trim(text_of(txt_supplier.value()));
    const std::optional<PartSupplier> sup = sc_part_supplier(b, accno);
    if (accno.empty() || !sup) {
        flags_.set(txt_supplier, true);
        lbl_supplier.set_caption(accno.empty() ? part_text::supplier_required : "[not found?]");
        if (!accno.empty() && tell && editable())
            app().message_box(part_text::supplier_unknown, "Invalid input", Icon::Exclamation);
    } else if (sc_part_duplicate(b, scode_, sup->acode, text_of(txt_mcode.value()), recno_)) {
        flags_.set(txt_supplier, true);
        // The wording depends on whether a stored part is being changed or a new one added.
        lbl_supplier.set_caption(recno_ > 0 ? part_text::supplier_listed : part_text::supplier_exists);
    } else if (sup->stopped()) {
        flags_.set(txt_supplier, true);
        lbl_supplier.set_caption(part_text::supplier_stopped + sup->name);
    } else {
        supplier_known_ = true;
        lbl_supplier.set_caption(sup->name);
    }
    ok_rule();
}

// The counterpart of check_supplier, run when the part code is left. A part code can cure or cause
// a duplicate, so this method may withdraw the supplier's flag and rewrite the supplier's label as
// well as its own.
void sc_supplier_part_details::check_part_code() {
    const frame::Book b = app().book(session(), name());
    lbl_mcode.set_caption(part_code_note);
    flags_.set(txt_mcode, false);
    // The supplier's flag is lifted only if its label shows that it was raised for a duplicate. An
    // unknown or stopped supplier stays flagged, as no part code can change that.
    const std::string supplier_note = lbl_supplier.caption();
    if (supplier_note == part_text::supplier_exists || supplier_note == part_text::supplier_listed)
        flags_.set(txt_supplier, false);
    // Tested first because it holds whatever the supplier is. The method ends here, so the
    // supplier's label keeps its earlier text until the part code is changed.
    if (sc_part_code_is_other_sku(b, scode_, text_of(txt_mcode.value()))) {
        flags_.set(txt_mcode, true);
        lbl_mcode.set_caption(part_text::regular_sku);
        return ok_rule();
    }
    const std::optional<PartSupplier> sup = sc_part_supplier(b, text_of(txt_supplier.value()));
    // With no valid supplier there is nothing to compare the part code with, and the supplier's
    // own flag already holds OK back.
    if (sup) {
        if (sc_part_duplicate(b, scode_, sup->acode, text_of(txt_mcode.value()), recno_)) {
            flags_.set(txt_mcode, true);
            lbl_mcode.set_caption(part_text::duplicate_part);
        } else if (sup->stopped()) {
            flags_.set(txt_mcode, true);
            lbl_supplier.set_caption(part_text::supplier_stopped + sup->name);
        } else {
            // Needed because check_supplier leaves supplier_known_ false on a duplicate. For
            // example, a new part whose supplier is refused as already listed becomes acceptable
            // once a different part code is typed: the flag was lifted above, and this line lets
            // ok_rule enable OK without the supplier being entered again.
            supplier_known_ = true;
            lbl_supplier.set_caption(sup->name);
        }
    }
    ok_rule();
}

// Accepts exactly Y or N after trimming, so an emptied box is wrong too.
void sc_supplier_part_details::check_pref(bool tell) {
    const std::string v = text::trim(text_of(txt_pref.value()));
    const bool wrong = v != "Y" && v != "N";
    flags_.set(txt_pref, wrong);
    if (wrong && tell && editable()) app().message_box(part_text::preferred, "Invalid input", Icon::Exclamation);
    ok_rule();
}

// Shared by the manufacturer and the discount code, both optional. An empty box passes with an
// empty label, a code on file shows its description, and one that is not is flagged and labelled
// without a message box.
void sc_supplier_part_details::check_code(forms::TextBox& box, forms::Label& label, bool manufacturer) {
    const frame::Book b = app().book(session(), name());
    const std::string code = text::trim(text_of(box.value()));
    flags_.set(box, false);
    label.set_caption("");
    if (!code.empty()) {
        const std::optional<std::string> desc = manufacturer ? sc_manufacturer_desc(b, code) : sc_purchase_discount_desc(b, code);
        flags_.set(box, !desc);
        label.set_caption(desc ? *desc : part_text::not_found);
    }
    // Comes after the flag is set, because discounted_cost skips a flagged discount code. It runs
    // for an emptied code too.
    if (!manufacturer) discounted_cost();
    ok_rule();
}

// Finds the rule of the box by its address in the table and applies it. A new numeric box needs a
// row here as well as a place in the constructor's handler loop; without the row it would never be
// flagged.
void sc_supplier_part_details::check_number(forms::TextBox& box, bool tell) {
    struct Rule {
        forms::TextBox* box;
        bool above_zero;  // else: zero or more
        const char* text;
        const char* title;
    };
    const Rule rules[] = {
        {&txt_retail, false, part_text::retail, "Invalid input"}, {&txt_retper, true, part_text::retper, "Invalid input"},
        {&txt_pcost, false, part_text::pcost, "Invalid input"},   {&txt_costper, true, part_text::costper, "Input invalid"},
        {&txt_lcost, false, part_text::lcost, "Invalid input"},   {&txt_uoi, true, part_text::uoi, "Invalid input"},
        {&txt_minord, true, part_text::minord, "Invalid input"},  {&txt_surchg, false, part_text::surchg, "Invalid input"},
    };
    for (const Rule& r : rules) {
        if (r.box != &box) continue;
        const Decimal v = amount_of(box.value());
        // Quantities and "per" values must be above zero while prices, costs and the surcharge may
        // be zero: 0 in txt_retper is wrong (0 <= 0), but 0 in txt_retail passes (0 < 0 is false).
        const bool wrong = (r.above_zero ? v <= 0 : v < 0) || v > price_bound;
        flags_.set(box, wrong);
        if (wrong && tell && editable()) app().message_box(r.text, r.title, Icon::Exclamation);
        if (!wrong && (&box == &txt_retail || &box == &txt_retper)) discounted_cost();
    }
    ok_rule();
}

// Works out the published cost price from the retail price and the supplier's discount,
// overwriting what is in the box. It does nothing for a user who may not edit or while an input it
// relies on is flagged, and an empty result leaves the typed cost alone. It does not call ok_rule;
// both callers do so afterwards.
void sc_supplier_part_details::discounted_cost() {
    if (!editable() || flags_(txt_pdcode) || flags_(txt_retail) || flags_(txt_retper)) return;
    const std::optional<Decimal> cost =
        sc_part_discounted_cost(app().book(session(), name()), text_of(txt_supplier.value()), text_of(txt_pdcode.value()),
                                amount_of(txt_retail.value()), amount_of(txt_retper.value()), amount_of(txt_costper.value()));
    if (cost) {
        txt_pcost.set_value(Value(*cost));
        // The flag belonged to the value just replaced.
        flags_.set(txt_pcost, false);
    }
}

// The one place that decides on OK. Each check calls it last, after its flags and supplier_known_
// are settled.
void sc_supplier_part_details::ok_rule() { cmd_ok.set_enabled(editable() && supplier_known_ && !flags_.any()); }

// For a user who may not edit this only closes the window. A refused save shows the reason and
// keeps the window open with the input intact.
void sc_supplier_part_details::save() {
    if (!editable()) {
        Release();
        return;
    }
    const frame::Result<int64_t> r = sc_save_supplier_part(app().book(session(), name()), read());
    if (!r) {
        app().message_box(r.reason(), "Can not save", Icon::Exclamation);
        return;
    }
    Release();
}

// A part not stored yet has nothing to delete. The right is tested here as well as on the button,
// and a refusal by the engine leaves the window open.
void sc_supplier_part_details::remove() {
    if (recno_ <= 0 || !app().rights().may_delete(Area::stock)) return;
    if (app().message_box("Are you sure you want to delete this supplier part reference?     ", "Confirm", Icon::Question,
                          forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    const frame::Result<bool> r = sc_delete_supplier_part(app().book(session(), name()), recno_);
    if (!r) {
        app().message_box(r.reason(), "Can not delete", Icon::Exclamation);
        return;
    }
    Release();
}

// Opens the order or invoice that gave the last cost, using the type and number Init kept.
void sc_supplier_part_details::open_document() {
    namespace po_th = data::po_th;
    namespace pl_th = data::pl_th;
    const bool order = ltype_ == 2;
    db::Cursor& th = session().select(order ? "po_th" : "pl_th");
    th.set_order(order ? po_th::by_code : pl_th::by_code);
    // Init trimmed the number, while the index holds it right-aligned in 8 characters, so "1234"
    // is sought as four spaces and "1234".
    if (!th.seek_exact(text::pad_left(lcode_, 8))) {
        app().message_box(order ? "Purchase Order number " + lcode_ + " could not be found?  "
                                : std::string("Purchase Invoice could not be found?  "),
                          "Lookup failed", Icon::Stop);
        return;
    }
    // show_transaction receives only the context, so it depends on the table selected and the
    // record found above. An empty text means that there was no problem to report.
    const std::string problem = frame::show_transaction(ctx());
    if (!problem.empty()) app().message_box(problem, "Problem", Icon::Exclamation);
}

void sc_supplier_part_details::Unload() { frame::update_form_data(*this); }

// The factory makes a fresh window at each call, so no state such as recno_ or flags_ carries over
// from one opening to the next.
void register_supplier_part_window(forms::Registry& r) {
    r.add("sc_supplier_part_details", [] { return std::make_unique<sc_supplier_part_details>(); });
}

}  // namespace acc::stock
