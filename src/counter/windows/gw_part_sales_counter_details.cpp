// The parts counter's details page: the checks of the department, the sales person and
// the early-settlement percentage, the finders and the help line.
#include "counter/windows/gw_part_sales_counter.h"

#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_details.h"

namespace acc::counter {

namespace {
using forms::Icon;

// Ties a control to the help text shown while the mouse moves over it. Neither pointer is owned:
// the window keeps the controls and the texts are literals.
struct FieldHelp {
    forms::Control* c;
    const char* text;
};
}  // namespace

// Connects the details page. The finders go by position: 0 to 3 are the tax, delivery, payment due
// and early settlement dates, 4 the department and 5 the sales person. The field checks all answer
// true, so a bad entry is marked but never holds the focus; store_sale reads most of those marks
// later.
void gw_part_sales_counter::wire_details() {
    const FieldHelp helps[] = {
        {txt_desc_, "Enter a short description or reference for this sale."},
        {txt_tax_date_, "Enter the tax date of the invoice."},
        {txt_ddate_, "Date goods delivered, or to be delivered."},
        {txt_pdate_,
         "Enter payment due.  This will be today's date if it's a cash account.  Otherwise system will work out due "
         "date."},
        {txt_po_ref_, "Customers Purchase Order reference, if they have one."},
        {txt_dept_, "Code for the department making this sale."},
        {txt_srep_, "Peson making this sale, or person who normally handles this account."},
        {txt_edate_, "Payment due date to entitle customer to Early Settlement Discount."},
        {txt_eper_, "Early Settlement Discount, if any."},
        {cbo_address_,
         "Select a delivery address for these goods if they are not going to the customers account address."},
        {edt_notes_, "Enter notes. These do not ger printed out, although they can appear (if selected) on HTML layouts."},
        {lbl_eval_, "Amount of Early Settlement Discount given if the customer pays on or before he required date."},
        {lbl_created_, "Date and time this sale transaction actually created."},
        {lbl_created_by_, "Person who actually created this sales transaction."},
        {finders_[0], "Select a tax date from calendar."},
        {finders_[1], "Select delivery date form a calendar."},
        {finders_[2], "Select payment due date from a calendar."},
        {finders_[3], "Select due date from a calendar."},
        {finders_[4], "Select the department from a list."},
        {finders_[5], "Select a sales representative from a list."},
    };
    for (const FieldHelp& h : helps) {
        // The handler keeps its own copy of the text, since the table it comes from is local to
        // this method.
        const std::string text = h.text;
        h.c->on_mouse_move = [this, text] {
            lbl_details_help_->set_caption(text);
            set_help_line(text);
        };
    }
    txt_po_ref_->set_tool_tip("Customers purchase order reference");
    txt_edate_->set_tool_tip("Date by which customer must pay for Early Settlement Discount to apply");
    txt_eper_->set_tool_tip("Early Settlement Discount");
    finders_[4]->set_tool_tip("Find a department code");
    finders_[5]->set_tool_tip("Find a sales representative code");
    txt_tax_date_->on_valid = [this] {
        valid_tax_date();
        return true;
    };
    cbo_address_->on_valid = [this] {
        // The list counts from 1, so anything below means no choice. The field is then marked and
        // the address chosen earlier stays in the sale.
        const int chosen = cbo_address_->list_index();
        marks_.set(*cbo_address_, chosen < 1);
        if (chosen < 1) {
            app().message_box("Please click on the down arrow to the right of the input field to select from the list.   ",
                              "Invalid selection", forms::Icon::Exclamation);
            return true;
        }
        sale_.doc.del_selected = chosen;
        return true;
    };
    txt_dept_->on_valid = [this] {
        valid_dept();
        return true;
    };
    txt_srep_->on_valid = [this] {
        valid_srep();
        return true;
    };
    txt_eper_->on_valid = [this] {
        // An accepted percentage has already run the totals, so the tax table is redrawn from the
        // new figures. A refused one changes nothing and needs no redraw.
        if (valid_eper()) show_tax_tables();
        return true;
    };
    page_details_.on_click = [this] { show_tax_tables(); };
    page_details_.on_activate = [this] { show_tax_tables(); };
    // One handler serves every tax cell, because tax_cell_left reads the whole table again and
    // doesn't need to know which cell was left.
    for (TaxRow& t : tax_rows_)
        for (forms::TextBox* b : t.tax)
            b->on_valid = [this] {
                tax_cell_left();
                return true;
            };
    txt_po_ref_->on_valid = [this] {
        // An order reference is demanded only when an account is chosen, it asks for one with "Y",
        // and the sale is not negative. A sale worth -20.00 passes without a reference, one worth
        // 0.00 does not.
        const bool wanted = account_ && account_->customer.po_req == "Y" && !sale_.doc.value.is_negative();
        marks_.set(*txt_po_ref_, wanted && text::trim(text_of(txt_po_ref_->value())).empty());
        return true;
    };
    // Going from a wrong code to its finder also leaves the field. While the mouse is over either
    // finder, valid_dept and valid_srep set the mark but hold back the message, so no box gets in
    // the way of the search.
    for (forms::Button* b : {finders_[4], finders_[5]}) {
        b->on_mouse_enter = [this] { over_button_ = true; };
        b->on_mouse_leave = [this] { over_button_ = false; };
    }
    finders_[0]->on_click = [this] {
        if (pick_date(*txt_tax_date_, "Tax Date")) {
            // The picked date goes through the same check as a typed one before the focus moves to
            // the next field. The three other date finders have no check to run.
            valid_tax_date();
            app().set_focus(*txt_ddate_);
        }
    };
    finders_[1]->on_click = [this] {
        if (pick_date(*txt_ddate_, "Delivery Date")) app().set_focus(*txt_pdate_);
    };
    finders_[2]->on_click = [this] {
        if (pick_date(*txt_pdate_, "Payment Due")) app().set_focus(*txt_po_ref_);
    };
    finders_[3]->on_click = [this] {
        if (pick_date(*txt_edate_, "Early Settlement By")) app().set_focus(*txt_eper_);
    };
    finders_[4]->on_click = [this] {
        const std::string code = text::trim(text_of(app().call("find_department")));
        // No choice made: the old code, its mark and the focus stay.
        if (code.empty()) return;
        txt_dept_->set_value(Value(code));
        valid_dept();
        app().set_focus(*txt_srep_);
    };
    finders_[5]->on_click = [this] {
        const std::string ref = text::trim(text_of(app().call("find_employee", {Value(""), Value("S")})));
        if (ref.empty()) return;
        txt_srep_->set_value(Value(ref));
        valid_srep();
        app().set_focus(*txt_edate_);
    };
}

// Lets the user pick a date, starting from what the field holds. Returns false, with the field
// untouched, when no real date comes back; the callers then leave the focus where it is.
bool gw_part_sales_counter::pick_date(forms::TextBox& field, const char* title) {
    const Value v = app().call("find_date", {field.value(), Value(std::string(title))});
    if (v.kind() != Value::Kind::Date || v.date().blank()) return false;
    field.set_value(v);
    return true;
}

// The tax date must lie in an open account period: an empty one is marked without a
// word, one outside the open periods with the period check's own message. Nothing is
// refused; a marked date gives way to the working date when the sale is stored.
void gw_part_sales_counter::valid_tax_date() {
    const Value v = txt_tax_date_->value();
    const bool empty = v.kind() != Value::Kind::Date || v.date().blank();
    // check_date is not reached for an empty date, which is what keeps its message from appearing.
    marks_.set(*txt_tax_date_, empty || !frame::check_date(app(), v));
}

// The first four tax codes in use with their goods and tax; a row without a code is blank
// and its cells read-only. One level in operation: the rate and description beside the
// code and one tax cell; several: a cell per level.
void gw_part_sales_counter::show_tax_tables() {
    // Redraws the table from the sale, overwriting what the cells hold. For a company without tax
    // nothing on the page is touched, not even the help line.
    const frame::CompanyContext& co = app().company();
    if (co.app_notax) return;
    // A name for the second tax level means that several are in operation.
    const bool multi = !text::trim(co.app_tax_level[1]).empty();
    const sales::TaxTableView v = sales::tax_table_view(book(), sale_.doc);
    for (size_t i = 0; i < tax_rows_.size(); ++i) {
        TaxRow& t = tax_rows_[i];
        const sales::TaxTableView::Row& r = v.rows[i];
        const bool used = !r.code.empty();
        t.code->set_caption(r.code);
        // A rate of 20 shows as "20.00%". With several levels one rate could not speak for all the
        // cells, so rate and description stay blank.
        t.rate->set_caption(used && !multi ? text::trim(r.rate.str(12, 2)) + "%" : "");
        t.desc->set_caption(used && !multi ? r.desc : "");
        t.goods->set_caption(used ? frame::money_text(app(), r.goods, "999,999,999.99") : "");
        for (size_t j = 0; j < 4; ++j) {
            t.tax[j]->set_visible(j == 0 || multi);
            // Hidden cells are filled too, because tax_cell_left reads all four of a row whether
            // they show or not.
            t.tax[j]->set_value(Value(used ? r.tax[j] : Decimal(0)));
            t.tax[j]->set_read_only(!used);
        }
        // Here the index counts tax levels, not table rows: the totals stand one per level, and
        // only the first shows when there is one level.
        tax_total_[i]->set_visible(i == 0 || multi);
        tax_total_[i]->set_caption(frame::money_text(app(), v.tax_total[i], "999,999,999.99"));
    }
    lbl_goods_total_->set_caption(frame::money_text(app(), v.goods_total, "999,999,999.99"));
    lbl_details_help_->set_caption("Invoice details.");
}

// A tax amount changed by hand: the table goes into the sale's tax analysis.
void gw_part_sales_counter::tax_cell_left() {
    // Builds the table from the captions and cells on the screen, hands it to the sale and then
    // refreshes the totals that depend on tax.
    std::array<sales::TaxTableRow, 4> table{};
    for (size_t i = 0; i < tax_rows_.size(); ++i) {
        table[i].code = tax_rows_[i].code->caption();
        for (size_t j = 0; j < 4; ++j) {
            const Value v = tax_rows_[i].tax[j]->value();
            // Text that can't be read as a number counts as zero: "12.5" becomes 12.50 and "abc"
            // becomes 0.
            table[i].amount[j] = (v.kind() == Value::Kind::Number ? v.number()
                                                                   : Decimal::try_parse(text_of(v)).value_or(Decimal(0)))
                                     .round(2);
        }
    }
    // Returns the tax per level for the column totals. It must come before the two labels below,
    // which read the sale's tax and total after the change.
    const std::array<Decimal, 4> levels = counter::change_tax(sale_, table);
    for (size_t j = 0; j < 4; ++j) tax_total_[j]->set_caption(frame::money_text(app(), levels[j], "999,999,999.99"));
    lbl_tax_total_->set_caption(frame::money_text(app(), sale_.doc.tax, "999,999,999.99"));
    lbl_total_->set_caption(frame::money_text(app(), sale_total(sale_), "999,999,999.99"));
    const std::string warning = "WARNING: Any changes made to the " + app().company().app_tax_short +
                                " amount will be lost if you add or change any quantities or prices or change the "
                                "Early Settlement Discount.";
    lbl_details_help_->set_caption(warning);
    set_help_line(warning);
}

// An empty code is allowed and clears the sale's department. An unknown one is marked and leaves
// the sale with the department it had.
bool gw_part_sales_counter::valid_dept() {
    const std::string code = text::trim(text_of(txt_dept_->value()));
    const bool ok = code.empty() || sales::check_department(book(), code).ok;
    marks_.set(*txt_dept_, !ok);
    if (ok) sale_.doc.dept = code;
    else if (!over_button_) app().message_box("Department code not found?   ", "Invalid input", Icon::Exclamation);
    return ok;
}

bool gw_part_sales_counter::valid_srep() {
    // The tag carries the id of the person found. It is cleared before the check so that a failed
    // one can't leave the id of the person before.
    txt_srep_->set_tag("");
    marks_.set(*txt_srep_, false);
    const std::string ref = text::trim(text_of(txt_srep_->value()));
    if (ref.empty()) return true;
    const sales::SalesRepCheck c = sales::check_sales_rep(book(), ref, true);
    // Refused only when the check gives neither an id nor an ok; an id alone is enough to accept
    // the entry.
    if (c.id.empty() && !c.ok) {
        marks_.set(*txt_srep_, true);
        if (!over_button_) app().message_box("Sales representative not found?    ", "Invalid input", Icon::Exclamation);
        return false;
    }
    txt_srep_->set_tag(c.id);
    sale_.doc.srep = ref;
    sale_.doc.srep_id = c.id;
    return true;
}

// Takes zero or more; text that is no number counts as zero. A negative percentage is marked and
// the sale keeps its earlier one. An accepted one runs the totals, so the caller can redraw the
// tax table straight after.
bool gw_part_sales_counter::valid_eper() {
    const Value v = txt_eper_->value();
    const Decimal p = v.kind() == Value::Kind::Number ? v.number() : Decimal::try_parse(text_of(v)).value_or(Decimal(0));
    if (p.is_negative()) {
        marks_.set(*txt_eper_, true);
        app().message_box("Early settlement discount: can not have a negative discount percentage.   ",
                          "Invalid input", Icon::Exclamation);
        return false;
    }
    marks_.set(*txt_eper_, false);
    sale_.doc.eper = p;
    run_totals();
    return true;
}

}  // namespace acc::counter
