// The stock movement document window.
#include "stock/windows/sc_movement_header.h"

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/drilldown.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"

namespace acc::stock {

namespace {

namespace sc_mo = data::sc_mo;
namespace sc_mh = data::sc_mh;
namespace sc_sf = data::sc_sf;
using forms::Icon;

// Shown under FIFO and LIFO, where load_lines fills the last column with what is left of each
// movement. Init chooses between this heading and the plain one after it has read the costing
// method.
constexpr const char* heading_layered =
    "Stock code          Description                       Price/Cost       Per  Quantity Remaining";
constexpr const char* heading_plain =
    "Stock code          Description                       Price/Cost       Per  Quantity";
constexpr const char* lookup_failed = "Lookup failed";

// Sets the order before each search, because an earlier use of the cursor may have left another
// one in force. A blank key answers false without searching, so an empty code counts as not found.
bool seek(db::Cursor& c, const db::IndexOrder& order, std::string_view key) {
    c.set_order(order);
    return !text::trim(key).empty() && c.seek_exact(key);
}

// The title, name caption and transaction button of a document by its type and source;
// `right` the user's access position that enables the button (0: always disabled).
struct Kind {
    // An empty button caption makes set_titles hide the button, while a caption with right 0
    // leaves it visible but disabled.
    std::string title, name_caption, button;
    size_t right = 0;
};
// For types 1 and 2 a source other than SL or SO falls through to the receipt wording: type 1 with
// source TF gives "Goods Purchased by Customer" and right 14. Types 3 and 4 only ask whether the
// source is PO, and a type without a case gets the neutral "Stock Document".
Kind kind_of(int type, const std::string& source) {
    const bool sl = source == "SL", so = source == "SO", po = source == "PO";
    switch (type) {
    case 1:
        if (sl) return {"Goods Sent to Customer", "Customer:", "Invoice Details", 3};
        if (so) return {"Goods Sent to Customer", "Customer:", "Sales Order Details", 7};
        return {"Goods Purchased by Customer", "Module:", "Receipt Details", 14};
    case 2:
        if (sl) return {"Goods Returned from Customer", "Customer:", "Credit Note Details", 3};
        if (so) return {"Goods Returned from Customer", "Customer:", "Sales Order Details", 7};
        return {"Goods Returned by Customer", "", "Receipt Details", 14};
    case 3:
        // The unsigned literals matter: in a braced list, a conditional int that is not a constant
        // would be a narrowing conversion to size_t and would not compile.
        return {"Delivery Note from Supplier", "Supplier:", po ? "P/O Details" : "", po ? 8u : 0u};
    case 4:
        // Both arms spell out Kind because the conditional operator can't take bare brace lists.
        return po ? Kind{"P/O Reversed", "Supplier:", "P/O Details", 8} : Kind{"Goods Returned to Supplier", "Supplier:", "", 0};
    case 7:
        return {"Items Used in Kit Build", "Description", "Transaction Details", 0};
    default:
        return {"Stock Document", "Name:", "", 0};
    }
}

}  // namespace

// Members are initialised in the order the class declares them, so this list follows the
// declarations, and each reference is bound to the control that add has just made. The handlers
// set in the body capture this and read h_, rows_ and the rest when they run, not as they stand
// here.
sc_movement_header::sc_movement_header()
    : Window("sc_movement_header"),
      lbl_code_caption_(add<forms::Label>("lbl_code_caption", "A/c Code:")),
      lbl_code_(add<forms::Label>("lbl_code", "")),
      lbl_name_caption_(add<forms::Label>("lbl_name_caption", "Name:")),
      lbl_name_(add<forms::Label>("lbl_name", "")),
      lbl_date_caption_(add<forms::Label>("lbl_date_caption", "Date:")),
      lbl_date_(add<forms::Label>("lbl_date", "")),
      lbl_ref_caption_(add<forms::Label>("lbl_ref_caption", "Reference:")),
      lbl_ref_(add<forms::Label>("lbl_ref", "")),
      cmd_tran_(add<forms::Button>("cmd_tran", "Transaction Details")),
      cmd_account_(add<forms::Button>("cmd_account", "Account Details")),
      lbl_heading_(add<forms::Label>("lbl_heading", heading_layered)),
      lst_lines_(add<forms::ListBox>("lst_lines")),
      lbl_explain_(add<forms::Label>(
          "lbl_explain",
          "'Remaining' refers only to stock that has come in from a supplier, or been returned by a customer, and has "
          "not yet been despatched (in other words, is still in stock).  This is mainly used to keep track of the cost "
          "of stock.")),
      chk_each_(add<forms::CheckBox>("chk_each", "Show 'Price / Cost' each")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_item_(add<forms::Button>("cmd_item", "Stock Item Details")),
      cmd_print_(add<forms::Button>("cmd_print", "Print  Details")),
      cmd_address_(add<forms::Button>("cmd_address", "Alternative Supplier Address")),
      cmd_notes_(add<forms::Button>("cmd_notes", "Notes")),
      cmd_barcodes_(add<forms::Button>("cmd_barcodes", "Print/View Barcodes")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    // These are the six tables the methods below fetch through session(); a method that starts to
    // read another one needs it named here too.
    uses_tables({"sl_ac", "pl_ac", "sc_sf", "sc_mh", "sc_mo", "po_th"});
    set_width(860);
    // Rows are longer than this: load_lines appends the item's code after column 104, where
    // open_item and barcodes pick it up.
    lst_lines_.set_visible_width(row_width);
    lst_lines_.set_visible_rows(12);
    cmd_ok_.set_default(true);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
    cmd_tran_.on_click = [this] { open_transaction(); };
    cmd_account_.on_click = [this] { open_account(); };
    cmd_item_.on_click = [this] { open_item(); };
    // list_index counts from 1, so a value below 1 means that no line is chosen and there is no
    // item to open.
    lst_lines_.on_click = [this] { cmd_item_.set_enabled(lst_lines_.list_index() >= 1); };
    lst_lines_.on_dbl_click = [this] {
        cmd_item_.set_enabled(lst_lines_.list_index() >= 1);
        open_item();
    };
    lst_lines_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_lines_); };
    // The option is one character inside the user's preference string. A shorter string is first
    // padded with blanks to 56 characters, so that writing index 55 stays within it and the
    // positions before it keep their meaning. The lines are then rebuilt, because price and per
    // are worked out while they are loaded.
    chk_each_.on_interactive_change = [this] {
        std::string& prefs = app().user.prefs;
        if (prefs.size() < pref_each) prefs.resize(pref_each, ' ');
        prefs[pref_each - 1] = chk_each_.checked() ? 'Y' : 'N';
        load_lines();
    };
    cmd_print_.on_click = [this] { print(); };
    cmd_address_.set_help_text("Enter an alternative name & address for the supplier");
    cmd_address_.on_click = [this] { app().call("pl_tran_invoice_address", {Value(h_.altaddr), Value(true)}); };
    cmd_notes_.on_click = [this] { app().open("app_notes_noedit", {Value(h_.notes), Value("Stock movement notes")}); };
    cmd_barcodes_.on_click = [this] { barcodes(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool sc_movement_header::Load() {
    frame::setup(*this);
    return true;
}

// The order counts here: the costing method and the check box have to be set before load_lines
// reads them, and the header record has to be read before the titles, the account and the lines,
// which all work from h_.
bool sc_movement_header::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    frame::use_list_font(app(), {&lst_lines_, &lbl_heading_});
    method_ = static_cast<int>(frame::read_setting(ctx(), data::ac_st::sc_cost_method).to_int64());
    lbl_heading_.set_caption(layered() ? heading_layered : heading_plain);
    lst_lines_.set_heading(lbl_heading_.caption());
    // Position 56 is index 55, the same character the check box handler writes; anything but 'Y',
    // or a string too short to reach it, leaves the box clear.
    chk_each_.set_value(Value(text::substr(app().user.prefs, pref_each - 1, 1) == "Y"));
    set_caption(app().company().app_sc + "  -  Stock Document");
    const std::string href = param_count() > 0 ? text_of(param(1)) : std::string();
    // With no header there is nothing to show, yet Init still answers true; exit_ makes Activate
    // release the window instead. The caption set just above is the one that stays in this case.
    if (!read_header(href)) {
        app().message_box("Stock movement header record not found?    ", lookup_failed, Icon::Stop);
        exit_ = true;
        return true;
    }
    lbl_code_.set_caption("");
    lbl_name_.set_caption("");
    lbl_date_.set_caption(h_.date.dtoc(app().number_formats().date));
    lbl_ref_.set_caption(h_.dref);
    cmd_address_.set_enabled(!text::trim(h_.altaddr).empty());
    set_titles();
    cmd_notes_.set_enabled(!text::trim(h_.notes).empty());
    // Has to come before load_lines: it clears account_window_ and disables the account button,
    // and for a kit build load_lines then sets both again from the kit's own line.
    fill_account();
    load_lines();
    return true;
}

void sc_movement_header::Activate() {
    if (exit_) Release();
}

void sc_movement_header::Unload() { frame::update_form_data(*this); }

// Positions count from 1, so position 3 looks at the character with index 2. A profile too short
// to hold the position gives no access, and so does '3' or any higher character. The test for
// position >= 1 keeps the subtraction from wrapping round on an unsigned 0.
bool sc_movement_header::right_below_3(size_t position) const {
    const std::string& p = app().company().user_profile;
    return position >= 1 && p.size() >= position && p[position - 1] < '3';
}

// Decides the heading, while load_lines tests the two methods separately, because each has its own
// remaining quantity field.
bool sc_movement_header::layered() const { return method_ == fifo || method_ == lifo; }

bool sc_movement_header::read_header(const std::string& href) {
    db::Cursor& mh = session().get("sc_mh");
    if (!seek(mh, sc_mh::by_href, href)) return false;
    // The codes are kept as text() gives them, because they serve as keys again: href for the
    // movements, acode for the account, tcode for the purchase order. The kit test in load_lines
    // also compares acode with a movement's code read the same way. The source is trimmed because
    // it is compared with two-letter literals.
    h_.href = mh.text(sc_mh::mh_href);
    h_.type = static_cast<int>(mh.integer(sc_mh::mh_type));
    h_.source = mh.trimmed(sc_mh::mh_source);
    h_.date = mh.date(sc_mh::mh_date);
    h_.dref = mh.trimmed(sc_mh::mh_dref);
    h_.acode = mh.text(sc_mh::mh_acode);
    h_.tcode = mh.text(sc_mh::mh_tcode);
    h_.altaddr = mh.text(sc_mh::mh_altaddr);
    h_.notes = mh.text(sc_mh::mh_notes);
    return true;
}

// Replaces the provisional caption from Init and adapts the captions to the document. It runs
// before fill_account, which may still overwrite the name shown here.
void sc_movement_header::set_titles() {
    const Kind k = kind_of(h_.type, h_.source);
    set_caption(app().company().app_sc + "  -  " + k.title);
    lbl_name_caption_.set_caption(k.name_caption);
    cmd_tran_.set_visible(!k.button.empty());
    if (!k.button.empty()) cmd_tran_.set_caption(k.button);
    cmd_tran_.set_enabled(k.right != 0 && right_below_3(k.right));
    // Neither an invoice nor a sales order is behind such a document, so there is no account code
    // to caption, and for type 1 no account button either.
    const bool till = h_.type <= 2 && h_.source != "SL" && h_.source != "SO";
    if (till && h_.type == 1) {
        lbl_code_caption_.set_caption("");
        lbl_name_.set_caption("Tillcraft");
        cmd_account_.set_visible(false);
    } else if (till) {
        lbl_code_caption_.set_caption("");
    } else if (h_.type == kit_build) {
        // The header of a kit build describes the kit itself: load_lines later puts its SKU and
        // quantity in the labels that otherwise hold the account code and the reference.
        lbl_code_caption_.set_caption("Kit SKU");
        lbl_ref_caption_.set_caption("Quantity");
    }
}

// Fills the code and name labels and settles what the account button opens. Each early return
// leaves the button disabled and account_window_ empty, so open_account does nothing after it.
void sc_movement_header::fill_account() {
    cmd_account_.set_enabled(false);
    account_window_.clear();
    const std::string& s = h_.source;
    const bool customer = s == "SL" || s == "SO";
    // Source SC counts as a supplier's document for types 3 and 4 alone; with type 1, for example,
    // it is neither customer nor supplier and the method stops below.
    const bool supplier = s == "PL" || s == "PO" || (s == "SC" && (h_.type == 3 || h_.type == 4));
    if (s == "SC" && h_.type == kit_build) {
        cmd_account_.set_caption("Kit Item Details");  // enabled once the kit's own line is found
        return;
    }
    if (!customer && !supplier) return;
    cmd_account_.set_caption(customer ? "Customer Details" : "Supplier Details");
    if (text::trim(h_.acode).empty()) {
        lbl_code_.set_caption("");
        lbl_name_.set_caption("No account code provided?");
        return;
    }
    db::Cursor& ac = session().get(customer ? "sl_ac" : "pl_ac");
    if (!seek(ac, customer ? data::sl_ac::by_code : data::pl_ac::by_code, h_.acode)) {
        lbl_code_.set_caption("Not found?");
        lbl_name_.set_caption("");
        return;
    }
    // The fields are read by name because the cursor may be on either sl_ac or pl_ac.
    lbl_code_.set_caption(ac.trimmed("ac_accno"));
    lbl_name_.set_caption(ac.trimmed("ac_name"));
    // The window's name is stored even when the user lacks the right; the disabled button is what
    // holds that user back.
    account_window_ = customer ? "sl_account_details" : "pl_account_details";
    cmd_account_.set_enabled(right_below_3(customer ? 3 : 4));
}

// Rebuilds the list from the document's movements, at opening and again whenever the per-unit
// option changes. rows_ and quantities_ grow together, one entry each per listed line, and
// barcodes relies on their matching indexes.
void sc_movement_header::load_lines() {
    const auto& f = app().number_formats();
    const bool each = chk_each_.checked();
    const bool kit = h_.type == kit_build;
    db::Cursor& mo = session().get("sc_mo");
    db::Cursor& sf = session().get("sc_sf");
    rows_.clear();
    quantities_.clear();
    mo.set_order(sc_mo::by_document);
    // The callback answers true on both of its paths, so the scan goes on through the movements
    // filed under this document. An item that is not found still gets its line, with a blank
    // description.
    mo.scan(h_.href, [&](db::Cursor& r) {
        const std::string scode = r.text(sc_mo::mo_scode);
        const bool found = seek(sf, sc_sf::by_code, scode);
        const std::string desc = found ? text::left(sf.text(sc_sf::sf_desc), 28) : std::string();
        const int type = static_cast<int>(r.integer(sc_mo::mo_type));
        const Decimal qty = r.number(sc_mo::mo_qty);
        // A line counts as the kit itself when the document is a kit build, the movement has that
        // type and its code equals the header's acode. It is kept out of rows_, so the list, the
        // printout and the labels cover the other lines.
        if (kit && type == kit_build && scode == h_.acode) {
            // The kit's own line fills the header.
            kit_scode_ = scode;
            lbl_code_.set_caption(found ? sf.trimmed(sc_sf::sf_sku) : std::string("Not found?"));
            lbl_name_.set_caption(text::trim(desc));
            lbl_ref_.set_caption(text::trim(frame::list_amount(f, qty, "999,999,999,999.99")));
            account_window_ = "sc_stock_details";
            cmd_account_.set_enabled(true);
            return true;
        }
        // Sales movements show their selling price and per, other types the cost price and its
        // per.
        const bool sale = is_sales_type(type);
        Decimal price = r.number(sale ? sc_mo::mo_price : sc_mo::mo_cstprc);
        Decimal per = r.number(sale ? sc_mo::mo_per : sc_mo::mo_cstper);
        if (each) {
            // A price of 10.00 per 4 becomes 2.5000 per 1. The result is rounded to the four
            // decimals of the price column, and per has to become 1 so that the line still reads
            // correctly.
            price = (price / per_or_one(per)).round(4);
            per = Decimal(1);
        }
        // Keeps its initial value under other costing methods, whose heading has no column for it.
        Decimal left;
        if (method_ == fifo) left = r.number(sc_mo::mo_qtyfifo);
        else if (method_ == lifo) left = r.number(sc_mo::mo_qtylifo);
        // The widths add up to row_width: 20 + 28 + 16 + 10 + 10 + 10 and 10 blanks make 104.
        // Changing a column means changing row_width and the headings too, or the code would no
        // longer be found at position 104.
        rows_.push_back(text::pad_right(r.text(sc_mo::mo_sku), 20).substr(0, 20) + text::pad_right(desc, 28) +
                        frame::list_amount(f, price, "999,999,999.9999") + frame::list_amount(f, per, "999,999.99") +
                        frame::list_amount(f, qty.abs(), "999,999.99") +
                        frame::list_amount(f, left, "999,999.99", true) + std::string(10, ' ') + scode);
        quantities_.push_back(qty.abs());
        return true;
    });
    lst_lines_.set_rows(rows_);
    // New rows can change the selection, so the item button is set again from the index.
    cmd_item_.set_enabled(lst_lines_.list_index() >= 1);
}

// The source decides which window opens and tcode is its key. A source without a branch here does
// nothing.
void sc_movement_header::open_transaction() {
    frame::Session& s = app();
    const std::string& src = h_.source;
    if (src == "SL") {
        s.doform(s.user.basic ? "sl_tran_invoice_basic" : "sl_tran_invoice", {Value(""), Value(h_.tcode)});
    } else if (src == "SO") {
        s.open("so_order_details", {Value(h_.tcode)});
    } else if (src == "TF") {
        s.open("tf_receipt_details", {Value(h_.tcode)});
    } else if (src == "PO") {
        db::Cursor& th = session().get("po_th");
        if (!seek(th, data::po_th::by_code, h_.tcode)) {
            s.message_box("Purchase Order " + text::trim(h_.tcode) + " not found?     ", lookup_failed, Icon::Stop);
            return;
        }
        // show_transaction is handed only the context and no order number, so the order must be
        // found and its table selected beforehand.
        session().select("po_th");
        const std::string problem = frame::show_transaction(ctx());
        if (!problem.empty()) s.message_box(problem, "Problem", Icon::Exclamation);
    }
}

void sc_movement_header::open_account() {
    if (account_window_.empty()) return;
    frame::Session& s = app();
    // A kit build opens its item by the code kept from its own line, where the other windows take
    // the header's acode.
    if (account_window_ == "sc_stock_details") {
        s.doform("sc_stock_details", {Value(kit_scode_)});
        return;
    }
    s.doform(s.user.basic ? account_window_ + "_basic" : account_window_, {Value(h_.acode)});
}

void sc_movement_header::open_item() {
    const int n = lst_lines_.list_index();
    // A double click gets here without going through the button, so the index is checked again
    // before it is used on rows_.
    if (n < 1 || n > static_cast<int>(rows_.size())) return;
    // The code is the eight characters behind the visible 104.
    const std::string scode = text::substr(rows_[static_cast<size_t>(n - 1)], row_width, 8);
    if (text::trim(scode).empty()) return;
    frame::Session& s = app();
    if (s.user.basic) s.open("sc_stock_details_basic", {Value(scode)});
    else s.doform("sc_stock_details", {Value(scode)});
}

void sc_movement_header::print() {
    const std::string heading = text::trim(lbl_heading_.caption());
    const auto line = [](const forms::Label& caption, const forms::Label& value) {
        return frame::fixed(caption.caption(), 12) + value.caption();
    };
    // The header labels come first, with captions fixed to 12 characters so that the values line
    // up, then a blank line, the heading and the rows as listed. The line count passed on includes
    // all of these.
    std::vector<std::string> lines = {line(lbl_code_caption_, lbl_code_), line(lbl_name_caption_, lbl_name_),
                                      line(lbl_date_caption_, lbl_date_), line(lbl_ref_caption_, lbl_ref_), "",
                                      heading};
    lines.insert(lines.end(), rows_.begin(), rows_.end());
    frame::print_list(ctx(), caption(), "", static_cast<int>(lines.size()), static_cast<int>(heading.size()), lines);
}

void sc_movement_header::barcodes() {
    // One entry per line: its item and the quantity moved, as labels.
    std::vector<Value> items;
    // The list is flat, with code and quantity alternating: two rows give four values, in the
    // order code, quantity, code, quantity.
    for (size_t i = 0; i < rows_.size(); ++i) {
        items.emplace_back(text::substr(rows_[i], row_width, 8));
        items.emplace_back(quantities_[i]);
    }
    app().call("sc_barcode_print", std::move(items));
}

void register_movement_header_window(forms::Registry& r) {
    r.register_form_class<sc_movement_header>("sc_movement_header");
}

}  // namespace acc::stock
