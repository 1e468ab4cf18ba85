// The employee look-ups every area shows: an employee's reference and display name for
// the id a record holds (`th_srep`, `th_auth_by`, `mo_auth_by`). The employee table
// `em_ed` belongs to the staff records, which these calls only read.
#pragma once

#include <string>
#include <string_view>

#include "frame/procs/data_access.h"

namespace acc::frame {

// The employee reference of an employee id; empty for an empty or unknown id.
std::string get_em_ref(const Book& c, std::string_view employee_id);

// An employee's display name for captions and help lines: first and last name, else the
// reference (the current `em_ed` record's fields given).
std::string em_display_name(std::string_view first, std::string_view last, std::string_view ref);

// The display name of the employee with that id; the id as stored (trimmed) when no
// employee has it, and empty for an empty id.
std::string get_em_name(const Book& c, std::string_view employee_id);

// A part of the name of the employee with that id: 1 the first name, 2 the first and
// last name, 3 the reference; empty for an empty or unknown id or another part.
std::string get_em_part_name(const Book& c, std::string_view employee_id, int part);

}  // namespace acc::frame
