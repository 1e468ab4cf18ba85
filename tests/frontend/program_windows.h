// The windows of the program, registered as the program registers them.
#pragma once

#include "assets/windows/asset_windows.h"
#include "company/windows/company_details.h"
#include "counter/windows/gw_part_sales_counter.h"
#include "frame/layout/layout_output.h"
#include "frame/startup/startup.h"
#include "frame/window/frame_windows.h"
#include "maintenance/windows/maintenance_windows.h"
#include "nominal/windows/nl_windows.h"
#include "office/windows/office_windows.h"
#include "platform/forms/registry.h"
#include "purchase/windows/pl_windows.h"
#include "sales/windows/graph_windows.h"
#include "sales/windows/month_lists.h"
#include "sales/windows/setup_sl_settings.h"
#include "sales/windows/sl_analysis_window.h"
#include "sales/windows/sl_windows.h"
#include "stock/windows/sc_windows.h"
#include "tax/windows/tax_windows.h"
#include "ui/layout_designer/layout_document.h"
#include "ui/register.h"

namespace acc::frontend {

// Fills the caller's registry by handing it to each module's own registrar in turn; nothing is
// returned or kept here. The menu tests run this in SetUp before installing the menu, then ask
// registry.has() which targets are served. A window whose registrar is not called here counts as
// unregistered there: its menu bar is expected to be disabled and its name to appear in
// docs/menu-windows.md.
inline void register_program_windows(forms::Registry& r) {
    frame::register_frame_windows(r);
    ui::register_ui_windows(r);
    ui::graphs::register_graph_windows(r);
    sales::register_sales_windows(r);
    purchase::register_purchase_windows(r);
    counter::register_counter_windows(r);
    ui::layout::register_layout_designer_windows(r);
    company::register_company_windows(r);
    nominal::register_nominal_windows(r);
    tax::register_tax_windows(r);
    office::register_office_windows(r);
    assets::register_asset_windows(r);
    ui::register_month_list_windows(r);
    // Adds to what register_sales_windows put in; the sales namespace has three registrars, and
    // calling the first alone does not run this one or register_sl_settings_windows.
    sales::register_sales_analysis_windows(r);
    stock::register_stock_windows(r);
    maintenance::register_maintenance_windows(r);
    sales::register_sl_settings_windows(r);
    frame::register_startup_windows(r);
    // Separate from the ui::layout call above: that one registers the designer's windows, this one
    // those of frame::layout.
    frame::layout::register_layout_windows(r);
}

}  // namespace acc::frontend
