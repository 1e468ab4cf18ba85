// Deleting a company and copying another company's data set into a company: the runs
// behind the Delete and Copy From buttons of the company details window.
//
// Both are for supervisors only (checked here, not only by the greyed buttons) and are
// refused while any other session has the company concerned open: the run takes the
// company's data-set lock exclusively and keeps it until it ends, so nobody can open
// the company half-way. A file operation that fails stops the run, and the user is told
// what was done and what was left; the company's records are then kept as they were.
//
// Delete removes the company folder (default location only; data at an alternative
// location is never touched), the users' rights rows of `sys_up` and the company's
// `sys_co` record. Copy From copies every file of the source company's data, layouts,
// docs and reports folders into the company's own, then saves the window's record.
#pragma once

#include <functional>
#include <string>

#include "frame/procs/data_access.h"

namespace acc::company {

// How a run ended: `done`, the details window closes; `stopped`, it stays open.
enum class RunEnd { done, stopped };

// What the runs know of the details window.
struct CompanyRun {
    frame::Ctx c;          // the window's data session: `sys_co` open (order 1), and for an
                           // existing company its record current and locked
    std::string code;      // the window's company code
    std::string name;      // the window's company name
    std::string alt_path;  // the window's "Alternative location for data"; empty: default place
    bool insert = false;   // a new company
};

// Delete (existing company only): asks, removes the data (default place), the rights
// rows and the record.
RunEnd company_delete(const CompanyRun& run);

// Copy From: picks the source with `find_company`, asks, copies the files, then calls
// `save` to save the window's record.
RunEnd company_copy_from(const CompanyRun& run, const std::function<void()>& save);

// Message texts of the two refusals and the stopped runs.
inline constexpr const char* supervisor_only_title = "Supervisor status required";
inline constexpr const char* supervisor_only_text =
    "Sorry, but only a supervisor can delete or copy the data of a company/organization.  ";
inline constexpr const char* company_in_use_title = "Company/organization in use";
inline constexpr const char* delete_stopped_title = "Delete not completed";
inline constexpr const char* copy_stopped_title = "Copy not completed";

}  // namespace acc::company
