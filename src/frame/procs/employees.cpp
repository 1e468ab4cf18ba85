/*
 * Looks up employees' references and names by id. The look-ups go through with_employee, which
 * seeks the record and hands it to a lambda that fills the caller's text; if none is found the
 * lambda does not run and the text keeps its starting value. The name look-ups pad the id to its
 * stored width, while get_em_ref seeks it as given and so needs the stored form.
 */
#include "frame/procs/employees.h"

#include "data/tables_em.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// Calls `found` on the employee record of the id; false when there is none.
template <class Found>
bool with_employee(const Book& c, std::string_view employee_id, Found found) {
    // A blank id is answered before the table is opened.
    if (text::trim(employee_id).empty()) return false;
    Borrowed tables(c.data);
    db::Cursor& ed = tables.open("em_ed");
    ed.set_order(data::em_ed::by_id);
    if (!ed.seek_exact(employee_id)) return false;
    found(ed);
    return true;
}

}  // namespace

std::string get_em_ref(const Book& c, std::string_view employee_id) {
    std::string ref;
    with_employee(c, employee_id, [&](db::Cursor& ed) { ref = ed.trimmed("ed_ref"); });
    return ref;
}

std::string em_display_name(std::string_view first, std::string_view last, std::string_view ref) {
    const std::string name = text::trim(text::trim(first) + " " + text::trim(last));
    return name.empty() ? text::trim(ref) : name;
}

std::string get_em_name(const Book& c, std::string_view employee_id) {
    // This stays the answer when no employee has the id.
    std::string name = text::trim(employee_id);
    // Ids are kept right-aligned in their 8 characters.
    with_employee(c, text::pad_left(name, 8), [&](db::Cursor& ed) {
        name = em_display_name(ed.text("ed_fname"), ed.text("ed_lname"), ed.text("ed_ref"));
    });
    return name;
}

std::string get_em_part_name(const Book& c, std::string_view employee_id, int part) {
    std::string name;
    with_employee(c, text::pad_left(text::trim(employee_id), 8), [&](db::Cursor& ed) {
        if (part == 1) name = ed.trimmed("ed_fname");
        else if (part == 2) name = text::trim(text::trim(ed.text("ed_fname")) + " " + text::trim(ed.text("ed_lname")));
        else if (part == 3) name = ed.trimmed("ed_ref");
    });
    return name;
}

}  // namespace acc::frame
