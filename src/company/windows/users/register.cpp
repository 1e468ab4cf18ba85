// Registers the windows of users and their rights.
#include "company/windows/users/register.h"

#include "company/windows/users/login_history.h"
#include "company/windows/users/profile_editor.h"
#include "company/windows/users/session_list.h"
#include "company/windows/users/user_accounts.h"
#include "company/windows/users/user_picker.h"

namespace acc::company {

// Ties each window class to the name under which other windows open it, so a name here must match
// the text passed to app().open or app().call, as with "setup_user_activity" in the list of users
// logged in.
void register_user_windows(forms::Registry& r) {
    r.register_form_class<setup_user_profile>("setup_user_profile");
    r.register_form_class<setup_users>("setup_users");
    r.register_form_class<setup_users_restriction>("setup_users_restriction");
    r.register_form_class<app_user_list>("app_user_list");
    r.register_form_class<setup_user_activity>("setup_user_activity");
    r.register_form_class<find_user>("find_user");
}

}  // namespace acc::company
