// The small list windows about one stock item.
#include "stock/windows/sc_stock_item_lists.h"

#include "frame/procs/dates.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item.h"
#include "stock/sc_item_history.h"
#include "stock/sc_item_lists.h"

namespace acc::stock {

namespace {

// The positions matter. The constructor and Init compare the window's name with these entries by
// index, and each leaves a different one to its last branch. A new name needs a case in both:
// without one it would get the Stock Movement History caption but the rows of one year's sales.
constexpr const char* names[] = {"sc_list_stock_sales_by_month", "sc_list_stock_sales_by_year", "sc_stock_details_sales",
                                 "sc_stock_cost_method_analysis", "sc_stock_details_movement_history"};

// Hands back the control it moved, so a reference member can be bound and positioned in one
// expression of the initializer list.
template <class T>
T& placed(T& c, int x, int y, int w, int h) {
    c.move(x, y, w, h);
    return c;
}

// The first and last day of a financial year, from the current one's (a day clamped to
// a shorter month).
std::pair<Date, Date> financial_year(const frame::CompanyContext& co, int year) {
    const int current = static_cast<int>(Decimal::val(co.app_year).to_int64());
    // Without both dates and a current year there is nothing to count from, so the result is a
    // pair of default dates.
    if (co.app_fys.blank() || co.app_fye.blank() || current == 0) return {};
    // With 2024 as the current year, 2022 gives -12 * 2 = -24 months and 2025 gives +12. Both ends
    // move by the same number.
    const int months = -12 * (current - year);
    return {frame::add_month(co.app_fys, months), frame::add_month(co.app_fye, months)};
}

}  // namespace

sc_stock_item_list::sc_stock_item_list(std::string name)
    : Window(std::move(name)),
      lbl_item(placed(add<forms::Label>("lbl_item"), 8, 8, 884, 20)),
      lbl_heading(placed(add<forms::Label>("lbl_heading"), 8, 32, 884, 20)),
      lst_rows(placed(add<forms::ListBox>("lst_rows"), 8, 54, 884, 330)),
      cmd_close(placed(add<forms::Button>("cmd_close", "Close"), 802, 392, 90, 26)) {
    uses_tables({"sc_sf", "sc_st", "sc_sd", "sc_to", "sc_md", "sc_mo", "sl_ac", "sl_th"});
    set_width(900);
    set_height(426);
    cmd_close.set_cancel(true);
    cmd_close.on_click = [this] { Release(); };
    const std::string n = this->name();
    set_caption(n == names[0]   ? "Stock Item Sales by Month"
                : n == names[1] ? "Stock Item Sales by Year"
                : n == names[2] ? "Stock Item Sales"
                : n == names[3] ? "Stock Cost Method Analysis"
                                : "Stock Movement History");
}

bool sc_stock_item_list::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sc_stock_item_list::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    frame::use_list_font(app(), {&lbl_heading, &lst_rows});
    const frame::Book b = app().book(session(), name());
    // Codes are looked up at eight characters, filled from the left, so 42 becomes six spaces and
    // 42.
    const std::string scode = text::pad_left(text::trim(text_of(param(1))), 8);
    const std::optional<StockCodeRecord> rec = sc_item_code_record(b, scode);
    if (!rec) {
        app().message_box(item_text::not_found, "Lookup failed", forms::Icon::Stop);
        return false;
    }
    lbl_item.set_caption(rec->sku + "  " + rec->desc);
    ItemRows rows;
    const std::string n = name();
    if (n == names[0]) rows = sc_item_sales_by_month(b, scode);
    else if (n == names[1]) rows = sc_item_sales_by_year(b, scode);
    else if (n == names[3]) rows = sc_item_cost_by_method(b, scode);
    else if (n == names[4]) rows = sc_item_movement_history(b, scode);
    else {
        // One financial year of the item's sales list.
        const std::string year = text::trim(text_of(param(2)));
        // For 2024 the caption becomes "Stock Item Sales  -  2024".
        set_caption(caption() + "  -  " + year);
        const auto [from, to] = financial_year(app().company(), static_cast<int>(Decimal::val(year).to_int64()));
        rows.heading = item_list::sales_heading;
        ListWanted w;
        w.from = from, w.to = to;
        // Only the text of each row is kept, as this window opens nothing from a row.
        for (const ItemListRow& r : sc_list_sales(b, scode, w).rows) rows.rows.push_back(r.line);
    }
    lbl_heading.set_caption(rows.heading);
    lst_rows.set_heading(rows.heading);
    lst_rows.set_rows(std::move(rows.rows));
    return true;
}

void sc_stock_item_list::Unload() { frame::update_form_data(*this); }

void register_stock_item_list_windows(forms::Registry& r) {
    // The lambda copies the pointer n, which stays good because names has static storage. The name
    // given at creation is what selects the captions and rows later.
    for (const char* n : names) r.add(n, [n] { return std::make_unique<sc_stock_item_list>(n); });
}

}  // namespace acc::stock
