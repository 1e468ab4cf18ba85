// What the stock value report windows share: the stock code range with its two pickers,
// the description range, the four item code filters (sales discount, sales analysis,
// purchase discount, purchase analysis) with their pickers, descriptions and checks as
// the general stock report window has them, and the output selector with Help, Close and
// the processing notice. A code not on file, or a range whose From is above its To,
// keeps Report disabled; the window adds its own checks in inputs_ok().
#pragma once

#include <array>
#include <functional>
#include <string>

#include "frame/report/report_options.h"
#include "stock/reports/sc_item_codes.h"

namespace acc::stock {

class StockCodeFilterWindow : public frame::ReportOptionsBase {
public:
    struct Code {
        forms::TextBox* box = nullptr;
        forms::Button* find = nullptr;
        forms::Label* desc = nullptr;
        bool ok = true;
    };

    forms::TextBox* txt_sku1 = nullptr;
    forms::Button* cmd_find_sku1 = nullptr;
    forms::TextBox* txt_sku2 = nullptr;
    forms::Button* cmd_find_sku2 = nullptr;
    forms::TextBox* txt_desc1 = nullptr;
    forms::TextBox* txt_desc2 = nullptr;
    // m_sdcode, m_sacode, m_pdcode, m_pacode.
    std::array<Code, 4> codes{};
    ui::reportoutput* cmd_report = nullptr;
    forms::Button* cmd_help = nullptr;
    forms::Button* cmd_close = nullptr;
    forms::Label* lbl_processing = nullptr;

    // The four codes as typed, trimmed.
    std::string code(size_t i) const;
    reports::ItemCodes item_codes() const;
    std::string sku1() const;
    std::string sku2() const;
    std::string desc1() const;
    std::string desc2() const;

protected:
    explicit StockCodeFilterWindow(std::string name) : ReportOptionsBase(std::move(name)) {}
    // The stock code range on one row at `y`.
    void add_sku_range(int y);
    // The description range on one row at `y`.
    void add_desc_range(int y);
    // The four codes under each other from `y`; the focus after the last goes to `after`.
    void add_codes(int y, forms::Control* after = nullptr);
    // The output selector at `y` with the notice beside it, Help and Close at `x`.
    void add_run_buttons(int y, int x);
    // Runs the report with the notice shown and Close and the selector locked.
    void run_with_notice(const std::function<void()>& report);
    // Empties the inputs and their descriptions (Init).
    void reset_filters();
    // Enables Report when every check passes.
    void check_ok();
    virtual bool inputs_ok() { return true; }
    // Marks a pair of inputs whose From is above its To, with the message when the To was
    // just left; true when they are in order.
    bool check_order(forms::TextBox& from, forms::TextBox& to, bool to_left, const std::string& message);

private:
    void check_code(size_t i);
    bool skus_ok_ = true, descs_ok_ = true;
    forms::Control* after_codes_ = nullptr;
};

std::string typed_text(const forms::Control& c);
Date typed_date(const forms::Control& c);

inline constexpr const char* sku_order_text = "The 'from' stock code must be alphabetically before the 'to' stock code.  ";
inline constexpr const char* desc_order_text =
    "The 'from' description must be alphabetically before the 'to' description.  ";

}  // namespace acc::stock
