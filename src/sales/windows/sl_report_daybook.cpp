/*
 * Turns the choices for the sales daybook into one call of `sl_daybook`. Dates, transaction
 * selection and department come from the base window; this code adds an employee filter, a
 * currency filter and eight optional columns. Both filters are looked up when their box is
 * validated or a code is picked, and the outcome is kept in two flags that the base reads through
 * `own_inputs_ok`. The run filters by the internal id that `employee_check` found, so that check
 * has to follow a change of the reference.
 */
#include "sales/windows/sl_report_daybook.h"

#include "data/tables_em.h"
#include "frame/procs/data_access.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "platform/sys/text.h"
#include "sales/reports/daybook.h"
#include "sales/windows/daybook_print.h"

namespace acc::sales {

namespace {

// Filled by position, so the entries must keep the order in which `DaybookWindow::Texts` declares
// its fields.
const DaybookWindow::Texts sales_texts{
    "Report - Sales Daybook",
    "customers",
    {"Invoices", "Debit Notes", "Credit Notes", "Payments Received", "Bounced Payment", "Refunds Given",
     "Adjustments", "Write Offs", "Contras", "Early Settlement"},
    daybook_department_refused,
    true,
    "Enter a department code to list only the transactions of that department; leave empty for every department."};

}  // namespace

sl_report_daybook::sl_report_daybook()
    : DaybookWindow("sl_report_daybook", sales_texts),
      lbl_employee_(add<forms::Label>("lbl_employee", "Sales Emp.")),
      txt_employee_(code_box("txt_employee")),
      cmd_find_employee_(add<forms::Button>("cmd_find_employee", "...")),
      lbl_employee_name_(add<forms::Label>("lbl_employee_name", "")),
      lbl_currency_(add<forms::Label>("lbl_currency", "Currency")),
      txt_currency_(code_box("txt_currency")),
      cmd_find_currency_(add<forms::Button>("cmd_find_currency", "...")),
      lbl_currency_desc_(add<forms::Label>("lbl_currency_desc", "")) {
    add<forms::Label>("lbl_columns", "Include Columns for:");
    static constexpr const char* names[] = {"chk_due",  "chk_last_paid", "chk_po_ref", "chk_dept",
                                            "chk_srep", "chk_weight",    "chk_solvent", "chk_extra"};
    static constexpr const char* captions[] = {"Invoice payment due date", "Date of last payment",
                                               "Purchase Order reference", "Department",
                                               "Sales representative",     "Goods weight",
                                               "Goods solvent",            "Invoice, extra description"};
    // The position in `names` and `captions` is the column's number in `run_daybook`: `chk_dept`
    // stands at index 3 and goes out as `on(3)`. Reordering these lists without the call would
    // switch on the wrong column.
    for (size_t k = 0; k < columns_.size(); ++k) columns_[k] = &add<forms::CheckBox>(names[k], captions[k]);
    quiet_over(cmd_find_employee_);
    quiet_over(cmd_find_currency_);
    txt_employee_.set_help_text("Enter a sales employee's reference to list only the transactions of that employee.");
    txt_currency_.set_help_text("Enter a currency code to list only the transactions in that currency.");
    // The comma expression makes the handler answer true even for a refused code; the refusal is
    // carried by `employee_ok_` instead.
    txt_employee_.on_valid = [this] { return employee_check(), true; };
    txt_currency_.on_valid = [this] { return currency_check(), true; };
    cmd_find_employee_.on_click = [this] {
        if (!pick(txt_employee_, "find_employee", {Value(std::string()), Value("S")})) return;
        employee_check();
        app().set_focus(txt_currency_);
    };
    cmd_find_currency_.on_click = [this] {
        if (!pick(txt_currency_, "find_currency_type")) return;
        currency_check();
        app().set_focus(txt_from_);
    };
}

bool sl_report_daybook::Init() {
    lbl_employee_name_.set_caption("");
    lbl_currency_desc_.set_caption("");
    if (!DaybookWindow::Init()) return false;
    // Eight blanks trim to an empty string in `employee_check`, which means no filter. The id is
    // cleared with the box, so an employee chosen earlier can't narrow the next run.
    txt_employee_.set_value(Value(std::string(8, ' ')));
    employee_id_.clear();
    txt_currency_.set_value(Value(std::string(8, ' ')));
    return true;
}

void sl_report_daybook::employee_check() {
    employee_ok_ = true;
    employee_id_.clear();
    txt_employee_.set_back_colour(frame::normal_colour);
    lbl_employee_name_.set_caption("");
    const std::string ref = text::trim(text(txt_employee_));
    if (!ref.empty()) {
        frame::Borrowed tables(session());
        db::Cursor& ed = tables.open("em_ed");
        ed.set_order(data::em_ed::by_ref);
        // The reference is padded to eight characters for the exact seek: "AB" is looked up as
        // "AB" and six blanks.
        if (ed.seek_exact(text::pad_right(ref, 8))) {
            employee_id_ = ed.text("ed_id");
            // The outer trim removes the joining blank when one of the two names is empty.
            lbl_employee_name_.set_caption(text::trim(ed.trimmed("ed_fname") + " " + ed.trimmed("ed_lname")));
        } else {
            employee_ok_ = false;
            txt_employee_.set_back_colour(frame::mandatory_colour);
        }
    }
    // Told after the block above has ended, when `tables` is already destroyed, so the employee
    // table is not held while the message is up.
    if (!employee_ok_) tell(daybook_employee_refused, "Invalid input");
    check_ok();
}

void sl_report_daybook::currency_check() {
    currency_ok_ = true;
    txt_currency_.set_back_colour(frame::normal_colour);
    lbl_currency_desc_.set_caption("");
    const std::string code = text::trim(text(txt_currency_));
    if (!code.empty()) {
        if (const auto desc = general_code("C", code)) {
            lbl_currency_desc_.set_caption(*desc);
        } else {
            currency_ok_ = false;
            txt_currency_.set_back_colour(frame::mandatory_colour);
            tell(daybook_currency_refused, "Invalid input");
        }
    }
    check_ok();
}

frame::Result<bool> sl_report_daybook::run_daybook() {
    const auto on = [this](size_t k) { return columns_[k]->checked(); };
    // The employee goes in as the id found by the check, the currency as the trimmed text of its
    // box; an empty string in either place stands for no filter.
    const auto r = sl_daybook(ctx(), from_date(), to_date(), selection(), department(), employee_id_,
                              text::trim(text(txt_currency_)), chk_taxreg_.checked(), all_departments(), on(0), on(1),
                              on(2), on(3), on(4), on(5), on(6), on(7));
    if (!r) return frame::Result<bool>::refused(r.reason());
    return true;
}

}  // namespace acc::sales
