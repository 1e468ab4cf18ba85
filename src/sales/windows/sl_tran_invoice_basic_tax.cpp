// The tax analysis of a document as its window shows it.
#include "sales/windows/sl_tran_invoice_basic_tax.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {
// Formats a document's tax analysis as fixed-width text rows for a list box. Init builds a heading
// from the company's named tax levels, then one row for each group of six parameters, and hands
// all rows to the list at once. Heading and rows skip the same unnamed levels, which keeps the
// columns in line.
std::string column(const std::string& t, size_t width) { return text::pad_left(text::left(t, width), width); }
std::string amount(const Value& v) {
    // A parameter that is not a number shows as 0.00; 2.5 shows as 2.50.
    return v.kind() == Value::Kind::Number ? v.number().round(2).to_string(2) : std::string("0.00");
}
}  // namespace

sl_tran_invoice_basic_tax::sl_tran_invoice_basic_tax()
    : Window("sl_tran_invoice_basic_tax"),
      lst_analysis_(add<forms::ListBox>("lst_analysis")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    set_modal(true);
    set_width(620);
    set_height(330);
    lst_analysis_.move(10, 10, 600, 270);
    cmd_ok_.move(520, 292, 90, 28);
    cmd_ok_.set_default(true);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
}

bool sl_tran_invoice_basic_tax::Load() {
    frame::setup(*this);
    return true;
}

bool sl_tran_invoice_basic_tax::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::CompanyContext& co = app().company();
    set_caption(co.app_tax + " Analysis");
    // "Code" is four characters wide, like the code column of the rows below.
    std::string heading = "Code" + column("Goods", 14);
    for (const std::string& level : co.app_tax_level)
        if (!text::trim(level).empty()) heading += column(text::trim(level), 14);
    std::vector<std::string> rows{heading};
    const std::vector<Value>& p = params();
    // Only complete groups of six make a row: 13 parameters give two rows, and none leave just the
    // heading.
    for (size_t i = 0; i + 5 < p.size(); i += 6) {
        std::string row = column(text::trim(p[i].kind() == Value::Kind::Text ? p[i].text() : p[i].to_display()), 4) +
                          column(amount(p[i + 1]), 14);
        for (size_t level = 0; level < co.app_tax_level.size(); ++level)
            if (!text::trim(co.app_tax_level[level]).empty()) row += column(amount(p[i + 2 + level]), 14);
        rows.push_back(row);
    }
    lst_analysis_.set_rows(rows);
    return true;
}

void sl_tran_invoice_basic_tax::Unload() { frame::update_form_data(*this); }

}  // namespace acc::sales
