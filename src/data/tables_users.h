// The users' tables by name: the index orders the code uses, each with its number and key
// as declared in tables_users.cpp (the tables test holds them to it).
#pragma once

#include "platform/db/layout.h"

namespace acc::data {

namespace sys_us {
inline constexpr db::IndexOrder by_user{"sys_us", 1, "us_who"};
}  // namespace sys_us

namespace sys_ur {
inline constexpr db::IndexOrder by_user_date{"sys_ur", 1, "ur_who+DTOS(ur_date)"};
}  // namespace sys_ur

namespace sys_up {
inline constexpr db::IndexOrder by_user_company{"sys_up", 1, "up_who+up_company"};
}  // namespace sys_up

namespace log_ul {
inline constexpr db::IndexOrder by_user_sign_in{"log_ul", 1, "ul_who+DTOS(ul_idate)+ul_itime"};
inline constexpr db::IndexOrder by_sign_out_date{"log_ul", 2, "DTOS(ul_odate)"};
}  // namespace log_ul

namespace sys_cd {
inline constexpr db::IndexOrder by_type_code{"sys_cd", 1, "cd_type+cd_code"};
}  // namespace sys_cd

}  // namespace acc::data
