// The preference string of a new user.
#include "access/new_user.h"

namespace acc::company {

std::string default_user_prefs() {
    return std::string("YYNYYN011 ") + std::string(19, 'N') + "1NNNN111N0110" + "\xC3\xA4\xC3\xA4\xC3\xA4" +
           "\xC3\xBF\xC3\xBF\xC3\xBF" + "YN0Y";
}

}  // namespace acc::company
