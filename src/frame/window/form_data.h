// Remembered window data and the option log of the user's activity.
//
// With the user's "Keep resize" option (`user_form_data`) the frame keeps, per window
// name, the size the window had when last closed, its first and last opening and how
// often it was opened: in the session window table (`app_form_name`, `app_form_data`,
// `app_form_data_top` of the Session; columns 1 height, 2 width, 3 last date, 4 last
// time, 5 first date, 6 first time, 7 openings), loaded from `sys_uf` at login and
// written back at an orderly exit. A window opened again gets its remembered size back,
// within its size limits.
//
// With the "Trace" option (`user_trace`) every window the user opens while a company is
// open is logged in `log_uf` with its opening time and how long it stayed open, and the
// data items record windows show in it in `log_ud`.
#pragma once

#include <string>
#include <string_view>

#include "data/tables.h"
#include "frame/procs/data_access.h"
#include "platform/forms/form.h"

namespace acc::frame {

class Session;

// Declares `sys_uf`, `log_uf` and `log_ud` in the layout registry.
using data::declare_form_data_tables;

// ---- Session window table.
// At login: empties the table and, with "Keep resize" on, fills it with the user's rows.
void load_form_data(Session& s);
// At window opening (the window still has its design size): notes the opening.
void setup_form_data(forms::Form& form);
// After display set-up: gives the window its remembered size, kept within its limits.
void restore_form_size(forms::Form& form);
// At window closing: notes the window's present size.
void record_form_size(forms::Form& form);
// At an orderly exit, with "Keep resize" on: writes the table back to `sys_uf`.
void save_form_data(Session& s);
// 1-based row of a window name (blanks trimmed, whole name); 0 when none.
int form_data_row(const Session& s, std::string_view name);

// ---- Option log.
// Whether a window of that name is ever traced (pickers, the login and company windows,
// busy, help, print and report-viewer windows are not).
bool traced_form_name(std::string_view name);
// In Load: with "Trace" on and a company open, opens the window's trace record.
void trace_form_open(forms::Form& form);
// In Unload: completes the window's trace record and closes the trace tables.
void trace_form_close(forms::Form& form);
// Notes one data item (its first 50 characters) for the traced window whose data
// session the caller works in; nothing happens for windows or users not traced.
void user_update(Ctx c, std::string_view data);

// The digits of the text in their order.
std::string digit_only(std::string_view text);

// ---- Graph scratch tables.
// A 6-character file-name stem (digits and lower-case letters) unique on this workstation.
std::string unique_name_only_6();
// Makes a new graph scratch table "GR" + unique_name_only_6() in this workstation's
// scratch database (in the temp folder) and leaves it open in the caller's data
// session, exclusively and selected; returns its 8-character name.
std::string create_graph_file(Ctx c);

}  // namespace acc::frame
