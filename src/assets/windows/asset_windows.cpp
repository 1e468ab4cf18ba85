// Registration of the fixed asset register's windows.
#include "assets/windows/asset_windows.h"
#include "assets/windows/nl_asset_details.h"

namespace acc::assets {

// Puts the asset window classes in the form registry under their names, and the asset type windows
// through their own function, so callers can open them by name.
void register_asset_windows(forms::Registry& r) {
    register_asset_type_windows(r);
    r.register_form_class<nl_asset_register>("nl_asset_register");
    r.register_form_class<nl_asset_details>("nl_asset_details");
    r.register_form_class<nl_report_asset_register>("nl_report_asset_register");
    r.register_form_class<nl_regular_postings>("nl_regular_postings");
}

}  // namespace acc::assets
