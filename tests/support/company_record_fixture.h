// Test fixture of the nominal ledger's settings and period windows: the nominal
// fixture's company given its company record (in the United Kingdom, registered for
// tax), so that the session can read its context again from the tables as the windows
// make it do after a change; a supervisor is signed in.
#pragma once

#include "nominal/windows/nl_windows.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {

class CompanyRecordTest : public NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        create("sys_co");
        {
            db::DataSession s(app->environment());
            s.open("sys_co").append({{"co_company", Value("DEMO")},
                                     {"co_name", Value("Demo Trading Limited")},
                                     {"co_path", Value(root)},
                                     {"co_iso3166", Value("GBR")},
                                     {"co_istax", Value("Y")},
                                     {"co_cu_code", Value("GBP")}});
        }
        register_nominal_windows(registry);
        app->user.super = true;
        ASSERT_TRUE(frame::app_get_period_info(*app, true));
    }
};

}  // namespace acc::nominal::testing
