// Tests: changing the session's company context by hand (a copy of it, changed, set).
#pragma once

#include <utility>

#include "frame/session.h"

namespace acc::frame::testing {

template <class F>
void change_company(Session& s, F change) {
    CompanyContext c = s.company();
    change(c);
    s.set_company_for_test(std::move(c));
}

}  // namespace acc::frame::testing
