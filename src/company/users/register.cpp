// Registers the windows of users and their rights.
#include "company/users/register.h"

#include "company/users/profile_editor.h"
#include "company/users/user_accounts.h"

namespace acc::company {

void register_user_windows(forms::Registry& r) {
    r.register_form_class<setup_user_profile>("setup_user_profile");
    r.register_form_class<setup_users>("setup_users");
    r.register_form_class<setup_users_restriction>("setup_users_restriction");
}

}  // namespace acc::company
