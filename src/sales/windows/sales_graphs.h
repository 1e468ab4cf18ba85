// The sales graph windows: 46 months of one customer or of the whole sales ledger on
// the large graph, as bars (at opening) or lines; and on the same frame one supplier's
// purchases (`pl_graph_account_purchases`, a window of the purchase ledger).
//
// - `sl_graph_account_sales` / `sl_graph_all_sales`: net sales and profit of each month;
// - `sl_graph_account_payments` / `sl_graph_all_payments`: the average days the month's
//   fully allocated invoices took to be paid, from the invoice date or from the due date.
//
// The customer windows are opened with the customer's internal code `ac_acode`, the
// whole-ledger windows with nothing. All four share one frame (`sales_graph_window`):
// the arrows that move the 46 months by a year, the standard or bold line, the line
// and bar buttons, Save Image, Close (and Esc) and Help; pointing at a month shows its
// figures, a right click opens the month's list window (by name, modeless) with the
// month's first day, after the customer's code in the customer windows. Every change
// of the view reads the transactions again and draws anew.
#pragma once

#include <optional>
#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "ui/controls/small_controls.h"
#include "sales/windows/graph_months.h"
#include "ui/graphs/large_graph.h"

namespace acc::ui::graphs {

class sales_graph_window;

// The window's large graph: its notifications reach the window.
class host_graph : public graphlarge {
public:
    host_graph(std::string name, sales_graph_window& host) : graphlarge(std::move(name)), host_(host) {}
    void graph_display_data(int element) override;
    void graph_display_off() override;
    void graph_right_click(int element) override;

private:
    sales_graph_window& host_;
};

class sales_graph_window : public frame::Window {
public:
    // What the window charts and for whom.
    enum class Figures { sales, payments, purchases };
    enum class Scope { account, ledger };

    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    void MouseMove() override;
    // The graph takes the window's width.
    void Resize() override;

    // Reads the 46 months from `date` and draws them.
    void load_data();
    // The month under the pointer (1 to 46): its figures beside the graph.
    void graph_display_data(int month);
    void graph_display_off();
    // A right click over the month: its list window.
    void graph_right_click(int month);

    Date date;                   // first day of the first month shown
    std::string graph_type = "B";  // "B" bars, "L" lines
    bool exit = false;           // the customer was not found: the window closes
    // The account's internal code (customer windows).
    const std::string& acode() const { return acode_; }
    const SalesMonths& sales() const { return sales_; }
    const PaymentMonths& payments() const { return payments_; }
    const PurchaseMonths& purchases() const { return purchases_; }
    host_graph& graph() const { return graph_; }

protected:
    sales_graph_window(std::string name, Figures figures, Scope scope);

private:
    void step(int months);
    void save_image();
    bool bold() const;
    PaymentMeasure measure() const;
    const char* transactions() const;  // the transaction headers read

    const Figures figures_;
    const Scope scope_;
    std::string acode_;
    SalesMonths sales_;
    PaymentMonths payments_;
    PurchaseMonths purchases_{};

    // The window's controls, made with it.
    forms::Label& lbl_acno_caption_;
    forms::Label& lbl_acno_;
    forms::Label& lbl_name_caption_;
    forms::Label& lbl_name_;
    forms::Label& lbl_note_;
    forms::Label& lbl_based_on_;
    forms::ComboBox& cbo_based_on_;
    scroll_left& scroll_left_;
    forms::Label& lbl_prev_;
    forms::Label& lbl_next_;
    scroll_right& scroll_right_;
    forms::Label& lbl_first_caption_;
    forms::Label& lbl_first_value_;
    forms::Label& lbl_second_caption_;
    forms::Label& lbl_second_value_;
    host_graph& graph_;
    forms::OptionGroup& opt_line_;
    forms::Button& cmd_line_graph_;
    forms::Button& cmd_bar_graph_;
    forms::Button& cmd_save_image_;
    forms::Button& cmd_close_;
    forms::Button& cmd_help_;
};

class sl_graph_account_sales : public sales_graph_window {
public:
    sl_graph_account_sales() : sales_graph_window("sl_graph_account_sales", Figures::sales, Scope::account) {}
};
class sl_graph_account_payments : public sales_graph_window {
public:
    sl_graph_account_payments() : sales_graph_window("sl_graph_account_payments", Figures::payments, Scope::account) {}
};
class sl_graph_all_sales : public sales_graph_window {
public:
    sl_graph_all_sales() : sales_graph_window("sl_graph_all_sales", Figures::sales, Scope::ledger) {}
};
class sl_graph_all_payments : public sales_graph_window {
public:
    sl_graph_all_payments() : sales_graph_window("sl_graph_all_payments", Figures::payments, Scope::ledger) {}
};

// The file-name prompt: a default name and the prompt; the full path of the file to
// write, or an empty text when the user cancels.
std::string app_get_file_name(forms::Runtime& rt, const std::string& default_name, const std::string& prompt);

}  // namespace acc::ui::graphs
