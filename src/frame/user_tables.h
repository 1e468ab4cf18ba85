// Layouts of the users' tables: users, barred sign-in dates, company rights, the
// session log (and the few system tables the sign-in reads, unless declared elsewhere).
#pragma once

namespace acc::frame {
// Declares the tables in the layout registry (safe to call again).
void declare_user_tables();
}  // namespace acc::frame
