// The sales payment-type picker.
#include "sales/windows/find_payment_type_sales.h"

#include "data/tables_ac_fm.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace ac_cd = data::ac_cd;

find_payment_type_sales::find_payment_type_sales()
    : NlCodePicker("find_payment_type_sales", "Sales  -  Types of Payment Received", "Code      Description",
                   "Click on the payment type to select.") {}

bool find_payment_type_sales::Load() {
    // Windows opened from the picker (the codes, help) open modal while it is open.
    ++app().app_modal;
    return NlCodePicker::Load();
}

void find_payment_type_sales::Unload() {
    NlCodePicker::Unload();
    if (app().app_modal > 0) --app().app_modal;
}

bool find_payment_type_sales::may_setup() const { return app().rights().may_add(company::Area::setup); }

void find_payment_type_sales::setup_codes() { app().open("setup_payment_type"); }

std::vector<find_payment_type_sales::Row> find_payment_type_sales::rows() {
    std::vector<Row> out;
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    cd.scan("P", [&](db::Cursor& r) {
        out.push_back({r.text(ac_cd::cd_code), text::pad_right(r.text(ac_cd::cd_code), 8) + "  " + r.trimmed(ac_cd::cd_desc)});
        return out.size() < max_rows;
    });
    return out;
}

}  // namespace acc::sales
