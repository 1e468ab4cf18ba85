// Registration of the fixed asset register's windows.
#include "assets/asset_windows.h"

namespace acc::assets {

void register_asset_windows(forms::Registry& r) { register_asset_type_windows(r); }

}  // namespace acc::assets
