// The employee picker.
#include "sales/windows/find_employee.h"

#include "platform/sys/text.h"
#include "sales/sl_doc_details.h"

namespace acc::sales {

// Fills the shared code picker with employees: the constructor fixes the window's texts and rows()
// supplies the lines, narrowed by the kind passed as second argument.
find_employee::find_employee()
    : NlCodePicker("find_employee", "Employees", "Reference Name", "Click on the employee to select.", "em_ed") {}

std::vector<find_employee::Row> find_employee::rows() {
    const std::string kind = text::trim(text_of(param(2)));
    // The match is case-sensitive, so a lower-case s, like anything else but S or P, asks for all
    // employees.
    const EmployeeChoice choice = kind == "S"   ? EmployeeChoice::sales_reps
                                  : kind == "P" ? EmployeeChoice::purchase_authorisers
                                                : EmployeeChoice::all;
    std::vector<Row> out;
    for (const EmployeeRow& e : list_employees(app().book(session(), name()), choice, max_rows))
        out.push_back({text::pad_right(e.ref, 8), text::pad_right(e.ref, 8) + "  " + e.name});
    return out;
}

}  // namespace acc::sales
