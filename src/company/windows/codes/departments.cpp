// The department codes (code type "D") in the code maintenance window: a name and
// notes per department; a department that has budget figures is not offered for
// deletion, and one that any posting, budget or analysis table holds is not deleted.
#include "company/windows/codes/code_tables.h"

#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

CodeType department_type() {
    CodeType t;
    t.type = "D";
    t.window = "setup_department";
    t.caption = "Setup  -  Department Codes";
    t.hint = "Click on the department to select.";
    t.heading = "Code      Department name";
    t.lock_message = "Could not lock this department record.";
    t.in_use_message = "Department code already in use, please use another.  ";
    t.empty_message = "Can not save, you need to enter a department code.  ";
    t.delete_question = "Do you really want to delete this Department code?    ";
    t.ok_question = "Save department code details?  ";
    t.new_caption = "New Dept.";
    t.delete_caption = "Delete Dept.";
    t.noun = "department";
    t.change_window = "setup_department_code";
    t.row_width = 40;
    t.uses = {{"nl_bu", "bu_dcode"}, {"nl_th", "th_dept"}, {"nl_rd", "rd_dept"},
              {"nl_ar", "ar_dept"},  {"gw_ws", "ws_dept"}};
    return t;
}

setup_department::setup_department()
    : CodeWindow("setup_department", department_type()),
      lbl_notes_(add<forms::Label>("lbl_notes", "Notes/full description:")),
      edt_notes_(add_detail<forms::EditBox>("edt_notes", "cd_text")) {
    extra_tables = {"nl_bu"};
}

bool setup_department::delete_guard(db::Cursor& cd) {
    // A department with budget figures keeps its code.
    return !code_used_in(ctx(), {{"nl_bu", "bu_dcode"}}, cd.text("cd_code"));
}

}  // namespace acc::company
