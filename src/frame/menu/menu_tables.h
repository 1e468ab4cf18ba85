// The popup tables of the main menu, one per popup or popup variant (internal to the
// menu: other code reaches them through menu_tables() in main_menu.h).
#pragma once

#include <vector>

#include "frame/menu/main_menu.h"

namespace acc::frame::menu {

// Setup and its sub-popups (menu_setup.cpp).
extern const std::vector<MenuRow> setup_popup, sales_orders, sales_ledger, purchase_ledger, nominal_ledger,
    stock_control, purchase_orders, hr_payroll_uk, hr_payroll_world, gearwell, tillcraft, miscellaneous,
    email_footers, system_popup;
// General, prospecting, sales orders and the three ledgers (menu_ledgers.cpp).
extern const std::vector<MenuRow> general, salesprosp, salesorder, salesledge_basic, salesledge_full,
    sales_popup, purchasele_basic, purchasele_full, purch_popup, nominalled;
// Stock, Gearwell, Tillcraft, HR and payroll, Help and Navigate Web (menu_other.cpp).
extern const std::vector<MenuRow> stockcontr_basic, stockcontr_full, gw_popup, tf_popup, hrpayroll_uk,
    hrpayroll_world, help, help_background, navigate;

}  // namespace acc::frame::menu
