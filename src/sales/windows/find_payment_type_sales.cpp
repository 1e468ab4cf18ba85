// The payment-type pickers.
#include "sales/windows/find_payment_type_sales.h"

#include <utility>

#include "data/tables_ac_fm.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace ac_cd = data::ac_cd;

// Lists the general codes of one type in the shared code picker; the type given here is the scan
// key that rows() uses. Load and Unload keep the application's modal count in balance around the
// base's own work.
PaymentTypePicker::PaymentTypePicker(const char* name, const char* caption, std::string type)
    : NlCodePicker(name, caption, "Code      Description", "Click on the payment type to select."),
      type_(std::move(type)) {}

bool PaymentTypePicker::Load() {
    // Windows opened from the picker (the codes, help) open modal while it is open.
    ++app().app_modal;
    return NlCodePicker::Load();
}

// The base unloads first, while the count is still raised; the test keeps the count from going
// below zero.
void PaymentTypePicker::Unload() {
    NlCodePicker::Unload();
    if (app().app_modal > 0) --app().app_modal;
}

bool PaymentTypePicker::may_setup() const { return app().rights().may_add(company::Area::setup); }

void PaymentTypePicker::setup_codes() { app().open("setup_payment_type"); }

std::vector<PaymentTypePicker::Row> PaymentTypePicker::rows() {
    std::vector<Row> out;
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    cd.scan(type_, [&](db::Cursor& r) {
        out.push_back({r.text(ac_cd::cd_code), text::pad_right(r.text(ac_cd::cd_code), 8) + "  " + r.trimmed(ac_cd::cd_desc)});
        // Returning false ends the scan, so the row that brings the list to max_rows is the last.
        return out.size() < max_rows;
    });
    return out;
}

}  // namespace acc::sales
