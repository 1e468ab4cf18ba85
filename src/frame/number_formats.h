// The regional formats dates and amounts are shown in: the session's, carried by a Book.
#pragma once

#include "platform/sys/date.h"

namespace acc::frame {

struct NumberFormats {
    DateFormat date;
    char point = '.';
    char separator = ',';
};

}  // namespace acc::frame
