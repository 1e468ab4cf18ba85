// The windows of users and their rights, registered by name.
#pragma once

#include "platform/forms/registry.h"

namespace acc::company {

void register_user_windows(forms::Registry& r);

}  // namespace acc::company
