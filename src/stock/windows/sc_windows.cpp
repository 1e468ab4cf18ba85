/*
 * Gathers the registration functions of the stock windows into one call, so that a caller holding
 * a forms registry can add them all without knowing the separate headers. Control passes straight
 * down the list, and the same registry is handed to each function, which adds its own window names
 * and factories to it. No window is created here: the factories run later, when a window is asked
 * for by name.
 */
#include "stock/windows/sc_windows.h"

#include "stock/windows/app_details_tax_code.h"
#include "stock/windows/find_stock_alternative.h"
#include "stock/windows/find_stock_item.h"
#include "stock/windows/sc_barcode_print.h"
#include "stock/windows/sc_list_cost_methods.h"
#include "stock/windows/sc_manufacturer_details.h"
#include "stock/windows/sc_movement_details.h"
#include "stock/windows/sc_receive_stock.h"
#include "stock/windows/sc_stock_adjust.h"
#include "stock/windows/sc_stock_barcode_edit.h"
#include "stock/windows/sc_stock_barcode_locate.h"
#include "stock/windows/sc_stock_details.h"
#include "stock/windows/sc_stock_details_clone.h"
#include "stock/windows/sc_stock_details_extra_desc.h"
#include "stock/windows/sc_stock_search.h"
#include "stock/windows/sc_stock_item_lists.h"
#include "stock/windows/sc_stock_notes.h"
#include "stock/windows/sc_stock_merge.h"
#include "stock/windows/sc_supplier_part_details.h"
#include "stock/windows/sc_stock_supersession.h"
#include "stock/windows/sc_stock_kit_add_item.h"
#include "stock/windows/sc_stock_customer_price.h"
#include "stock/windows/sc_stock_item_views.h"
#include "stock/windows/sc_stock_kit_list.h"
#include "stock/windows/sc_stock_associated_item.h"
#include "stock/windows/sc_quote_details.h"
#include "stock/windows/sc_list_stock_quotes.h"
#include "stock/windows/sc_record_lists.h"
#include "stock/windows/setup_sc_adjustment.h"
#include "stock/windows/setup_sc_barcode_labels.h"
#include "stock/windows/setup_sc_disc_descriptions.h"
#include "stock/windows/setup_sc_settings.h"
#include "stock/windows/sc_movement_header.h"
#include "stock/windows/sc_list_stock_movements.h"
#include "stock/windows/sc_report_analysis.h"
#include "stock/windows/sc_report_stock_details.h"

namespace acc::stock {

// A new window needs its header included above and its register function called here; without the
// call its name is not added by this function. The registry is only borrowed for the length of the
// call.
void register_stock_windows(forms::Registry& r) {
    // One call may add several names: this one adds the maintenance window of the adjustment
    // reasons, the window that changes a code, and the picker.
    register_adjustment_reason_windows(r);
    register_band_description_windows(r);
    register_manufacturer_windows(r);
    register_stock_adjust_windows(r);
    register_stock_settings_windows(r);
    register_stock_search_windows(r);
    register_stock_item_picker(r);
    register_barcode_windows(r);
    register_stock_details_windows(r);
    register_barcode_edit_window(r);
    register_stock_details_clone(r);
    register_stock_details_extra_desc(r);
    register_stock_barcode_locate(r);
    register_code_details_windows(r);
    register_barcode_label_windows(r);
    register_cost_method_window(r);
    register_stock_notes_windows(r);
    register_stock_alternative_picker(r);
    register_stock_item_list_windows(r);
    register_stock_report_windows(r);
    register_stock_analysis_windows(r);
    register_delivery_note_windows(r);
    register_movement_windows(r);
    register_stock_merge_window(r);
    // Adds a single name, sc_supplier_part_details, which takes either a record number or an item
    // code as its parameter.
    register_supplier_part_window(r);
    register_supersession_windows(r);
    register_kit_add_window(r);
    register_movement_header_window(r);
    register_movement_list_window(r);
    register_customer_price_window(r);
    register_stock_item_view_windows(r);
    register_kit_list_windows(r);
    register_associated_item_window(r);
    register_quote_windows(r);
    register_quote_list_windows(r);
    register_stock_record_lists(r);
}

}  // namespace acc::stock
