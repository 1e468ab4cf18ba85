// The actions of the stock item window's Suppliers, Super/Altnt and Spl Prices pages:
// each list's row selection by the user's rights, the windows opened on the item or the
// chosen row, the removals (each an engine call, then its list loaded again) and the
// print buttons. Nothing here writes a table.
#include "frame/session.h"
#include "platform/sys/text.h"
#include "stock/sc_relations.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

using company::Area;
using forms::Icon;

// Asks before a removal: true only for Yes.
bool confirmed(sc_stock_details& w, const char* question) {
    // The answer is compared with Yes alone, so any other answer leaves the data as it was. Each
    // removal in this unit asks here before its engine call.
    return w.app().message_box(question, "Confirm", Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes;
}

// A removal's refusal with the stop icon; true when it was done.
bool done(sc_stock_details& w, const frame::Result<bool>& r, const char* title) {
    // The engine's own reason is the message text, so the caller supplies only the title. The
    // supplier removal reloads its list only on true; the alternative and single price removals
    // ignore the result and reload either way.
    if (!r) w.app().message_box(r.reason(), title, Icon::Stop);
    return static_cast<bool>(r);
}

// Copies the view, so it can be given a temporary or part of a row. It serves to tell a blank code
// field from a filled one: eight spaces trim to an empty string.
std::string trimmed(std::string_view s) { return text::trim(std::string(s)); }

// The supplier parts row: the record number (8) and the supplier's internal code (8).
int64_t part_of(const std::string& ref) { return Decimal::val(text::left(ref, 8)).to_int64(); }
// A reference shorter than 16 characters gives an empty code; without the length test substr would
// throw for one shorter than 8. In a full one, characters 0 to 7 are the record number and 8 to 15
// the supplier, whose padding is kept because the code is passed on as it stands.
std::string supplier_of(const std::string& ref) { return ref.size() >= 16 ? ref.substr(8, 8) : std::string(); }

// The special prices row: the customer's internal code (8) and the price's record number (8).
std::string customer_of(const std::string& ref) { return text::left(ref, 8); }
// The fields lie the other way round from the supplier row: code first, number second. A row with
// 17 in the first eight characters and 42 in the next eight is customer 17 and price record 42.
int64_t price_of(const std::string& ref) {
    // Zero stands for no price, so callers test for a number above zero.
    return ref.size() >= 16 ? Decimal::val(ref.substr(8, 8)).to_int64() : 0;
}

// Runs on a click and again at the start of a double click, so the three row buttons fit the
// selected row before one of them is used.
void suppliers_selected(sc_stock_details& w) {
    SuppliersPage& p = w.lists.suppliers;
    const std::string ref = p.list.selected_ref();
    // The record number and the supplier code are tested apart: the number alone decides the part
    // button, and the code decides removal and supplier details. A row with a code but no number
    // can still show its supplier.
    const bool row = !ref.empty(), supplier = row && !trimmed(supplier_of(ref)).empty();
    p.part->set_enabled(row && part_of(ref) > 0);
    p.remove->set_enabled(supplier && w.may_change());
    // The supplier's account belongs to the purchase ledger, so that area's right decides here and
    // not the right to change stock.
    p.details->set_enabled(supplier && w.app().rights().may_open(Area::purchase_ledger));
}

// The alias code a supersessions row holds after its stock code and description.
std::string alias_of(const PageList& l) {
    // The index counts from 1 while the rows are stored from 0, hence the minus one below. An
    // index outside 1 to row_count means no usable selection and gives an empty alias.
    const int i = l.list->list_index();
    if (i < 1 || i > l.list->row_count()) return {};
    const std::string& row = l.list->rows()[static_cast<size_t>(i) - 1];
    // The constant is a position counted from 1 as well. If it were 61, the code would start at
    // offset 60 and a row of 60 characters or fewer would hold none.
    const size_t at = item_list::supercession_code_at - 1;
    if (row.size() <= at) return {};
    const std::string code = row.substr(at, 8);
    // A code worth zero comes back empty, so callers need one test for no row, a short row and a
    // row without an alias. A real code keeps its padding for the engine call.
    return Decimal::val(code).is_zero() ? std::string() : code;
}

// Removing a supersession asks for the delete right, while removing an alternative or a supplier
// asks for the change right.
void supersessions_selected(sc_stock_details& w) {
    SupersessionsPage& p = w.lists.supersessions;
    p.remove->set_enabled(!alias_of(p.supersessions).empty() && w.may_delete());
}

void alternatives_selected(sc_stock_details& w) {
    SupersessionsPage& p = w.lists.supersessions;
    const bool item = !trimmed(p.alternatives.selected_ref()).empty();
    p.details->set_enabled(item);
    p.remove_alt->set_enabled(item && w.may_change());
}

void special_selected(sc_stock_details& w) {
    SpecialPage& p = w.lists.special;
    const std::string ref = p.list.selected_ref();
    // A row can hold a customer without a price. Such a row still leads to the customer's account
    // and sales, but cannot be changed or removed.
    const bool price = price_of(ref) > 0, customer = !trimmed(customer_of(ref)).empty();
    p.change->set_enabled(price && w.may_change());
    p.remove->set_enabled(price && w.may_delete());
    p.details->set_enabled(customer && w.app().rights().may_open(Area::sales_ledger));
    // No ledger right is asked for here. The sales window opens for any customer and checks the
    // right itself before it shows the account or an invoice.
    p.sales->set_enabled(customer);
}

// The buttons are set after the rows are shown, because the row they were enabled for may be gone.
void reload_supersessions(sc_stock_details& w) {
    SupersessionsPage& p = w.lists.supersessions;
    // The rows are read again from the engine instead of one being dropped from the screen, so the
    // list shows what the book holds even after a refused removal.
    p.supersessions.show(sc_list_supercessions(w.book(), w.item_code()));
    supersessions_selected(w);
}
void reload_alternatives(sc_stock_details& w) {
    SupersessionsPage& p = w.lists.supersessions;
    p.alternatives.show(sc_list_alternatives(w.book(), w.item_code()));
    alternatives_selected(w);
}
void reload_special(sc_stock_details& w) {
    w.lists.special.list.show(sc_list_special(w.book(), w.item_code()));
    special_selected(w);
}

// A row button pressed without a row selected disables itself and does nothing else.
bool row_chosen(const PageList& l, forms::Button& b) {
    // A button can still be enabled from an earlier selection, for instance when the list has
    // since been loaded again. After a true return the handler can use selected_ref() knowing that
    // it is not empty.
    if (!l.selected_ref().empty()) return true;
    b.set_enabled(false);
    return false;
}

}  // namespace

// The suppliers page opens the supplier part window: with the item's code for a new part,
// with the record number of the chosen one otherwise.
void wire_suppliers(sc_stock_details& w) {
    // The handlers capture the page object that p refers to, not this local name, so they stay
    // valid after the function returns for as long as the window lives.
    SuppliersPage& p = w.lists.suppliers;
    p.list.list->on_click = [&w] { suppliers_selected(w); };
    // The buttons are set for the row first, then the double click goes through the button's own
    // handler. Where the button is off, the double click does nothing more.
    p.list.list->on_dbl_click = [&w, &p] {
        suppliers_selected(w);
        if (p.part->enabled()) w.app().click(*p.part);
    };
    p.part->on_click = [&w, &p] {
        if (!row_chosen(p.list, *p.part)) return;
        // The record number goes as a number, while the add button passes the item's code as text.
        w.app().open("sc_supplier_part_details", {Value(Decimal(part_of(p.list.selected_ref())))});
    };
    p.add->on_click = [&w] {
        // Both tests must pass, otherwise the click does nothing and shows no message. The same
        // pair guards the Supersede button and the other add buttons of these pages.
        if (w.amending() && w.may_change()) w.app().open("sc_supplier_part_details", {Value(w.item_code())});
    };
    p.details->on_click = [&w, &p] {
        if (!row_chosen(p.list, *p.details)) return;
        // The right is asked for again at the click, since the button's state dates from the last
        // selection.
        if (w.app().rights().may_open(Area::purchase_ledger))
            w.app().doform("pl_account_details", {Value(supplier_of(p.list.selected_ref()))});
    };
    p.remove->on_click = [&w, &p] {
        if (!row_chosen(p.list, *p.remove)) return;
        if (!confirmed(w, "Do you really want to remove this supplier from the list?  ")) return;
        // The page is activated again only after a successful removal. A refusal shows its reason
        // and leaves the list and its selection alone.
        if (done(w, sc_remove_supplier_part(w.book(), part_of(p.list.selected_ref())), "Remove failed"))
            activate_list_page(w, w.pg_suppliers);
    };
    p.print->on_click = [&w, &p] {
        print_page_list(w, p.list, "Stock Item Suppliers", 80, item_list::suppliers_heading);
    };
    p.list.list->set_help_text(
        "List all suppliers for this item.  An * in front of the suppliers name indicates this is the preferred "
        "supplier.");
    p.part->set_help_text("Display details such as the suppliers part number if different from stock code.");
    p.add->set_help_text("Add a suplier to the list of suppliers for this stock item.");
    p.details->set_help_text("Display supplier details.");
    p.remove->set_help_text(
        "Remove a supplier from the list.  Note, this only takes the supplier off this list, it does not delete any "
        "supplier details from the system.");
    p.print->set_help_text(
        "Print this list of suppliers. When clicked, a window will appear allowing you to select the output option, "
        "or to cancel the 'print'.");
}

// The Super/Altnt page opens the supersession and alternative windows on the item and
// removes a supersession or an alternative.
void wire_supersessions(sc_stock_details& w) {
    SupersessionsPage& p = w.lists.supersessions;
    p.supersede->on_click = [&w] {
        if (w.amending() && w.may_change()) w.app().open("sc_stock_superceed", {Value(w.item_code())});
    };
    p.add->on_click = [&w] {
        // This window also takes the calling window's name, ahead of the item's code. The other
        // add windows here get the code alone.
        if (w.amending() && w.may_change())
            w.app().open("sc_stock_supercession_add", {Value(w.name()), Value(w.item_code())});
    };
    p.add_alt->on_click = [&w] {
        if (w.amending() && w.may_change()) w.app().open("sc_stock_alternative_add", {Value(w.item_code())});
    };
    p.supersessions.list->on_click = [&w] { supersessions_selected(w); };
    p.remove->on_click = [&w, &p] {
        // The alias is read once, before the question, so the supersession deleted is the one that
        // was selected when the user was asked.
        const std::string alias = alias_of(p.supersessions);
        if (alias.empty() || !confirmed(w, "Delete this supersession?  ")) return;
        const frame::Result<bool> r = sc_delete_supersession(w.book(), alias);
        // The refusals are told apart by their text, so the title is right only while the engine
        // returns this same constant for a missing record.
        if (!r && r.reason() == supersession_text::missing)
            w.app().message_box(r.reason(), "Lookup failed", Icon::Stop);
        else if (!r)
            w.app().message_box(r.reason(), "Delete failed", Icon::Stop);
        // Reached after success and refusal alike. When the record was missing, the row on screen
        // was out of date, and reading again brings the list into line.
        reload_supersessions(w);
    };
    p.alternatives.list->on_click = [&w] { alternatives_selected(w); };
    p.alternatives.list->on_dbl_click = [&w, &p] {
        alternatives_selected(w);
        if (p.details->enabled()) w.app().click(*p.details);
    };
    p.details->on_click = [&w, &p] {
        if (!row_chosen(p.alternatives, *p.details)) return;
        w.app().doform("sc_stock_details", {Value(p.alternatives.selected_ref())});
    };
    p.remove_alt->on_click = [&w, &p] {
        // The trimmed copy only tests for a blank. The engine gets the reference with its padding,
        // as the row holds it.
        const std::string other = trimmed(p.alternatives.selected_ref());
        if (other.empty() || !confirmed(w, "Remove this alternative part from list?  ")) return;
        const frame::Result<bool> r = sc_remove_alternative(w.book(), w.item_code(), p.alternatives.selected_ref());
        // Only the title depends on the kind of refusal. The result is not looked at, because the
        // list is loaded again in either case.
        done(w, r, r.reason() == alternative_text::missing ? "Lookup failed" : "Remove failed");
        reload_alternatives(w);
    };
    p.print->on_click = [&w, &p] {
        print_page_list(w, p.supersessions, "Stock Item Supercessions", 65, item_list::supercessions_heading);
    };
    p.print_alt->on_click = [&w, &p] {
        print_page_list(w, p.alternatives, "Stock Item Alternatives", 65, item_list::alternatives_heading);
    };
    p.supersessions.list->set_help_text(
        "List of stock items that have been superseded by the item currently displayed in theses Stock Item Details.");
    p.supersede->set_help_text(
        "Supersede the currently displayed stock item to another item.  Any items that superseded to this item will "
        "then be superseded to the other stock item.");
    p.remove->set_help_text(
        "The superseded item will be deleted.  It will no longer appear in this list or in the stock database.");
    p.add->set_help_text(
        "Select a stock item that is to be superseded by this one.  It will then appear in the list on the left hand "
        "side.");
    p.alternatives.list->set_help_text("List stock items that can be supplied as an alternative to this stock item.");
    p.details->set_help_text("Display stock item details.");
    p.remove_alt->set_help_text(
        "Remove an alternative item from the list.  Note, this does not delete any stock item information.");
    p.add_alt->set_help_text("Add an alternative item to the list.");
    p.print->set_help_text(
        "Print this list of supercessions. When clicked, a window will appear allowing you to select the output "
        "option, or to cancel the 'print'.");
    p.print_alt->set_help_text(
        "Print this list of alternative items. When clicked, a window will appear allowing you to select the output "
        "option, or to cancel the 'print'.");
}

// The Spl Prices page opens the special price window (new with the item's code, stored
// with the record number of the chosen price) and removes one price or all of them.
void wire_special(sc_stock_details& w) {
    SpecialPage& p = w.lists.special;
    p.list.list->on_click = [&w] { special_selected(w); };
    p.list.list->on_dbl_click = [&w, &p] {
        special_selected(w);
        if (p.change->enabled()) w.app().click(*p.change);
    };
    p.change->on_click = [&w, &p] {
        if (!row_chosen(p.list, *p.change)) return;
        w.app().open("sc_stock_customer_price", {Value(Decimal(price_of(p.list.selected_ref())))});
    };
    p.add->on_click = [&w] {
        if (w.amending() && w.may_change()) w.app().open("sc_stock_customer_price", {Value(w.item_code())});
    };
    p.details->on_click = [&w, &p] {
        if (!row_chosen(p.list, *p.details)) return;
        // Unlike the suppliers page, which ignores the click when the right is missing, this
        // handler turns the button off and tells the user why.
        if (!w.app().rights().may_open(Area::sales_ledger)) {
            p.details->set_enabled(false);
            w.app().message_box("Sorry, you are not authorized to access customer details.  ", "Access not available",
                                Icon::Stop);
            return;
        }
        w.app().doform("sl_account_details", {Value(customer_of(p.list.selected_ref()))});
    };
    p.sales->on_click = [&w, &p] {
        if (!row_chosen(p.list, *p.sales)) return;
        // Item first, then customer: sc_stock_customer_sales::Init reads them in this order as
        // parameters 1 and 2.
        w.app().open("sc_stock_customer_sales", {Value(w.item_code()), Value(customer_of(p.list.selected_ref()))});
    };
    p.remove->on_click = [&w, &p] {
        // Two tests are needed because a row with a customer but no price passes row_chosen. The
        // number test stops it before the question is asked.
        if (!row_chosen(p.list, *p.remove) || price_of(p.list.selected_ref()) <= 0) return;
        if (!confirmed(w, "Remove this special customer price from list?  ")) return;
        done(w, sc_remove_special_price(w.book(), price_of(p.list.selected_ref())), "Remove failed");
        reload_special(w);
    };
    p.remove_all->on_click = [&w] {
        // This button depends on no selected row, so the right is tested at the click, and before
        // the question, so that a user without it is not asked.
        if (!w.may_delete() || !confirmed(w, "Do you want to remove ALL customers and special prices from this list?  "))
            return;
        // There are three outcomes: a refusal with a reason, a removal that left some customers'
        // prices in place, and a complete one, which shows no message.
        const frame::Result<PricesRemoved> r = sc_remove_all_special_prices(w.book(), w.item_code());
        if (!r) {
            w.app().message_box(r.reason(), "Remove failed", Icon::Stop);
        } else if (!r.value().left.empty()) {
            std::string names;
            // The separator goes before each account except the first: A100 and B200 become "A100,
            // B200".
            for (const std::string& accno : r.value().left) names += (names.empty() ? "" : ", ") + accno;
            w.app().message_box("These customers' special prices are in use by another form or user and were not "
                                "removed: " + names + ".  ",
                                "Remove failed", Icon::Stop);
        }
        // Runs for all three outcomes, since a partial removal has also changed the list.
        reload_special(w);
    };
    p.print->on_click = [&w, &p] {
        // Alone among these print buttons, this one passes a sheet layout and a function that
        // lists the prices again with cells set. Nothing is read for it until that function is
        // called.
        print_page_list(w, p.list, "Stock Item - Special Prices", 75, item_list::special_heading,
                        item_list::special_sheet,
                        [&w] { return sc_list_special(w.book(), w.item_code(), {.cells = true}); });
    };
    p.list.list->set_help_text("List special prices available to select customers.");
    p.details->set_help_text("Display customer details.");
    p.add->set_help_text("Add a customer to the Special Prices list.");
    p.remove->set_help_text(
        "Remove a customer from the Special Prices list.  Note, this does not delete any customer information.");
    p.sales->set_help_text("List all sales of this stock item to a customer.");
    p.change->set_help_text("Change the price at which the stock item is sold to the customer.");
    p.print->set_help_text(
        "Print this list of special prices. When clicked, a window will appear allowing you to select the output "
        "option, or to cancel the 'print'.");
}

}  // namespace acc::stock
