// The company the menu tests build their menus for: a United Kingdom company that uses
// every module and setting, with the internet and web navigation on.
#pragma once

#include "frame/session.h"
#include "support/company_for_test.h"

namespace acc::frame::testing {

inline void every_module_gbr(Session& s) {
    s.program.iso3166_2 = "GB";
    s.program.internet = true;
    s.program.web_navigate = true;
    s.program.web_site = "www.velmorant.example";
    change_company(s, [](CompanyContext& c) {
        c.app_iso3166_3 = "GBR";
        c.app_sl = "Sales Ledger", c.app_pl = "Purchase Ledger", c.app_nl = "Nominal Ledger", c.app_sc = "Stock Control";
        c.app_area = "EC";
        c.app_payroll = "GBR";
        c.app_istax = c.app_istax_pl = c.app_pl_cis = true;
        c.app_cis = Decimal(20);
        c.app_uk_hmrc_vat_method = 2;
    });
}

}  // namespace acc::frame::testing
