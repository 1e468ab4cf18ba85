// `setup_sc_settings`, the stock settings window: four pages, "File Paths and Document
// Layouts" (the images folder, the delivery note layouts and folders), "Codes and
// Accounts" (new items' defaults, the adjustment and stock accounts, reservation and
// quote days, the opening balance and stock take reasons), "Miscellaneous" (the next
// delivery note number, units, the valuation method, the code size, tax-inclusive
// prices, surcharges, stock shortage, low stock, adjustment authorisation, mandatory
// inputs, bar codes, supersessions) and "Lists: 'From' and 'To' Dates".
//
// The window holds no lock while it is open. Each input is checked as it is left and
// coloured when missing or wrong; OK stays off while a checked input is. OK writes the
// settings through the engine (stock/sc_settings.h), which locks only the slots it
// writes and refuses when another session changed one of them meanwhile; then the
// session's company context is read again, the image records follow a changed images
// folder when the user agrees, choosing FIFO or LIFO after another method offers to
// rebuild every item's layers, and a changed code size opens the re-index window for
// the stock tables once this window's tables are closed. A view-only user's OK writes
// nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/procs/settings.h"
#include "frame/window/window.h"
#include "nominal/nl_settings_store.h"
#include "platform/forms/registry.h"
#include "stock/sc_settings.h"

namespace acc::stock {

class setup_sc_settings : public frame::Window {
public:
    setup_sc_settings();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // A code or account input with its finder and description label.
    struct CodeField {
        forms::Label* caption = nullptr;
        forms::TextBox* box = nullptr;
        forms::Button* finder = nullptr;
        forms::Label* desc = nullptr;
        enum Kind { code, discount, account, tax } kind = code;
        std::string type{};      // ac_cd code type, or sc_dc type for a discount code
        std::string required{};  // the text of a required field left empty; empty: optional
        std::string picker{};    // the finder's window
        std::vector<Value> picker_params{};
        forms::Control* next = nullptr;  // where the focus goes after a pick
    };
    // A layout list with the layout code of each entry.
    struct LayoutList {
        forms::ComboBox* combo = nullptr;
        std::vector<int> codes;
    };

private:
    void build_page1(forms::Page& p);
    void build_page2(forms::Page& p);
    void build_page3(forms::Page& p);
    void build_page4(forms::Page& p);
    void code_field(CodeField& f, forms::Page& p, const std::string& name, const std::string& caption,
                    const std::string& help, const std::string& finder_help);
    forms::TextBox& folder_field(forms::Page& p, const std::string& name, const std::string& caption,
                                 const std::string& note, const std::string& title, const std::string& help);
    forms::ComboBox& choice(forms::Page& p, const std::string& name, const std::string& caption,
                            std::initializer_list<const char*> items);
    void method_choice(forms::Page& p, const std::string& name, const std::string& caption, forms::ComboBox*& combo,
                       forms::Label*& desc, const std::string& help);
    void set_country_words();
    // Places a page's controls in rows: a caption and its input start a row, what follows
    // the input stands beside it. Returns the height the page needs.
    static int lay_out(forms::Page& p);
    void fill_lists();
    void load();
    void opening_checks();

    // Checks: each colours its control (and tells the user unless told to keep quiet).
    void mark(forms::Control& c, bool wrong);
    bool marked(const forms::Control& c) const;
    void check_folder(forms::TextBox& box, bool quiet);
    void check_code(CodeField& f);
    void check_layout(LayoutList& l, const std::string& message, const char* title);
    void check_choice(forms::ComboBox& c, const std::string& message, const char* title, bool quiet);
    void check_method(forms::ComboBox& c, forms::Label& desc);
    void check_commission_type(bool quiet);
    void check_yes_no(forms::TextBox& box, const std::string& message);
    void check_number(forms::TextBox& box);
    void check_code_size();
    void check_ok();
    void pick(CodeField& f);
    void browse(forms::TextBox& box, const std::string& title);
    void ok();
    StockSettings read_controls() const;
    std::string text(const forms::Control& c) const;
    int64_t whole(const forms::Control& c) const;
    std::string nl_short() const;
    std::string taxinc_message() const;

    frame::SlotValues loaded_;
    StockSettings stored_;
    bool over_button_ = false;  // the pointer on a Browse button, or the opening checks running
    std::vector<const forms::Control*> marked_;
    std::vector<const forms::Control*> ok_tested_;  // what check_ok looks at
    LayoutList print_layouts_, html_layouts_, pdf_layouts_;
    std::vector<std::string> bar_codes_;  // the bar code layouts' codes, in list order

    forms::PageFrame& pgf_;
    forms::Page& page1_;
    forms::Page& page2_;
    forms::Page& page3_;
    forms::Page& page4_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
    // Page 1.
    forms::TextBox* txt_images_ = nullptr;
    forms::TextBox* txt_pdf_folder_ = nullptr;
    forms::TextBox* txt_html_folder_ = nullptr;
    // Page 2.
    CodeField adj_account_, stock_account_, goods_tax_, services_tax_, sales_analysis_, sales_discount_,
        purchase_analysis_, purchase_discount_, opening_reason_, stock_take_reason_;
    forms::TextBox* txt_unit_ = nullptr;
    forms::ComboBox* cbo_commission_type_ = nullptr;
    forms::Label* lbl_commission_desc_ = nullptr;
    forms::TextBox* txt_commission_ = nullptr;
    forms::TextBox* txt_reserve_days_ = nullptr;
    forms::TextBox* txt_quote_days_ = nullptr;
    forms::CheckBox* chk_update_supplier_ = nullptr;
    // Page 3.
    forms::TextBox* txt_next_note_ = nullptr;
    forms::TextBox* txt_weight_ = nullptr;
    forms::TextBox* txt_solvent_ = nullptr;
    forms::ComboBox* cbo_method_ = nullptr;
    forms::Label* lbl_method_desc_ = nullptr;
    forms::TextBox* txt_code_size_ = nullptr;
    forms::Label* lbl_taxinc_ = nullptr;
    forms::TextBox* txt_taxinc_ = nullptr;
    CodeField surcharge_analysis_, surcharge_tax_;
    forms::ComboBox* cbo_short_stock_ = nullptr;
    forms::ComboBox* cbo_low_stock_ = nullptr;
    forms::ComboBox* cbo_adjust_auth_ = nullptr;
    forms::TextBox* txt_convert_ = nullptr;
    std::array<forms::CheckBox*, 3> chk_mandatory_{};
    forms::ComboBox* cbo_take_method_ = nullptr;
    forms::Label* lbl_take_method_desc_ = nullptr;
    forms::TextBox* txt_bar_code_ = nullptr;
    forms::ComboBox* cbo_bar_layout_ = nullptr;
    forms::ComboBox* cbo_superseded_ = nullptr;
    // Page 4: From and To of the four lists.
    forms::Label* lbl_from_heading_ = nullptr;
    forms::Label* lbl_to_heading_ = nullptr;
    std::array<forms::ComboBox*, 8> cbo_dates_{};
};

void register_stock_settings_windows(forms::Registry& r);

}  // namespace acc::stock
