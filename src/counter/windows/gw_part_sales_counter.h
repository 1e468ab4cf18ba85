// The parts counter window `gw_part_sales_counter`, in a narrow (`gw_part_sales_counter_1`)
// and a wide (`gw_part_sales_counter_2`) layout of the same controls. It holds one sale at
// a time (`counter::Sale`, src/counter/gw_proc.h) and, after each sale ends, starts the
// next for the default counter account. Opened with nothing (a new sale) or with the
// transaction code of a saved counter sale, which it reopens under the header's lock.
//
// The files: gw_part_sales_counter.cpp (the frame, the opening steps and the life of a
// sale), gw_part_sales_counter_strip.cpp (the account strip, the status check and the
// window's buttons), gw_part_sales_counter_pages.cpp (the controls of the four pages and
// where both layouts put them), gw_part_sales_counter_grid.cpp (the line grid, its checks,
// scrolls and the totals), gw_part_sales_counter_details.cpp (the details page's checks,
// finders and tax tables).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "counter/gw_pricing.h"
#include "counter/gw_proc.h"
#include "counter/gw_save.h"
#include "sales/sl_doc_cost_entry.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"

namespace acc::counter {

class gw_part_sales_counter : public frame::Window {
public:
    // One row of the line grid.
    struct GridRow {
        forms::Label* l = nullptr;
        forms::TextBox *q = nullptr, *d = nullptr, *s = nullptr, *t = nullptr, *e = nullptr, *a = nullptr;
        forms::Button *ins = nullptr, *del = nullptr;
    };

    explicit gw_part_sales_counter(bool wide = false);

    bool Load() override;
    bool Init() override;
    void Activate() override;
    bool QueryUnload() override;
    void Unload() override;

    // ---- The sale and the methods of the window.
    const Sale& sale() const { return sale_; }
    void clear();
    void new_transaction();
    bool load_data();
    bool account_ok();
    // A key pressed on one of the window's buttons, read as the start of a bar code scan;
    // false when the key is left to the button. The last item scanned, by its stock code.
    bool bar_code(int key);
    const std::string& scanned_sku() const { return scanned_sku_; }
    static constexpr int scan_gap_ms = 200;
    void buttons_enabled(bool on);

    // The item on view on the Stock Items page (gw_part_sales_counter_parts.cpp) and its
    // search, run on every change of the search box and when the window is activated.
    const ItemOnView& item() const { return item_; }
    void search();

    forms::TextBox& account_box() { return account_code_; }
    forms::Label& name_label() { return account_name_; }
    forms::PageFrame& pages() { return Page_; }
    const GridRow& row(int r) const { return rows_.at(static_cast<size_t>(r - 1)); }

private:
    frame::Book book();
    void build_parts_page();
    void build_text_page();
    void build_details_page();
    void build_costs_page();
    void place(bool wide);
    void wire_buttons();
    void remember_what_is_typed();

    // ---- The Stock Items page (gw_part_sales_counter_parts.cpp).
    struct PartsPage;
    void build_item_page();
    void place_item_page();
    void wire_parts();
    void show_modes();
    void open_parts();
    void select_current(bool from_associated);
    void customer_changed();
    void show_item();
    void show_prices();
    void refresh_item_grid();
    void grid_click();
    void associated_click();
    void pick_item(const std::string& code, bool full_search);
    void show_scanned(const std::string& scode);
    void sell_click();
    void quote_click();
    void lost_sale_click();
    void order_click();
    void barcode_click();
    std::shared_ptr<PartsPage> parts_;
    ItemOnView item_;

    // ---- The line grid (gw_part_sales_counter_grid.cpp).
    void wire_grid();
    void refresh_grid();
    void refresh_row(int r);
    void scroll(int step);
    bool valid_q(int r);
    bool valid_s(int r, bool quiet_scroll);
    bool valid_t(int r);
    bool valid_e(int r);
    void insert_click(int r);
    void invoice_text(int r);
    void delete_click(int r);
    void next_row_quantity(int r);
    forms::TextBox* box_beside(int r, int column, bool before);
    bool arrow_key(forms::TextBox& here, int r, int column, int key, int shift);
    void run_totals();
    void show_totals();
    std::string per_text(int r) const;

    // ---- The details page (gw_part_sales_counter_details.cpp).
    void wire_details();
    bool valid_dept();
    bool valid_srep();
    bool valid_eper();
    bool pick_date(forms::TextBox& field, const char* title);
    void valid_tax_date();
    void show_tax_tables();
    void tax_cell_left();

    // ---- Finishing a sale (gw_part_sales_counter_finish.cpp).
    enum class Produce { nothing, invoice, delivery, receipt };
    struct DocAction;
    static const std::vector<DocAction>& doc_actions();
    void wire_finish();
    void collect_details();
    std::optional<StoredSale> store_sale(const std::string& option);
    void document_action(const DocAction& a, bool right);
    int device_position(const std::string& code);
    int default_device_position();
    void default_output();
    void screen_output();
    bool print_receipt(const std::string& tcode);
    void book_out_click();
    void discount_click();
    void alt_address_click();

    // ---- The costs page (gw_part_sales_counter_costs.cpp).
    void build_cost_editor();
    void wire_costs();
    void init_costs_page();
    std::string cost_list_row(int row);
    std::vector<forms::TextBox*> cost_fields() const;
    void hold_for_cost(bool held);
    void open_cost_line(int row);
    void new_cost_click();
    void check_cost_code();
    void check_cost_desc();
    void check_cost_supp();
    void check_cost_supp(bool notices);
    void show_cost_line_total();
    void settle_cost_save();
    bool save_cost_data();
    int sale_line_of_ident(int ident) const;
    void remove_cost_click();
    void end_cost_edit();

    // ---- The account strip (gw_part_sales_counter_strip.cpp).
    void accept_account();
    void refuse_account(bool message_shown);
    void apply_terms(const Account& a);
    void show_bands(const Account& a);
    void settle_document_buttons();
    void find_account_click();
    void default_cash_account_click();
    void cancel_sale_click();
    void hide_cost_click();
    void sales_tax_click();
    void name_click();
    void job_click();
    void help(const std::string& text);
    void show_discount();
    // An amount in a picture, without leading blanks.

    bool wide_;
    Sale sale_ = empty_sale();
    CounterSettings settings_;
    int output_device_ = 1;  // the default document output, a position in the device list
    std::optional<Account> account_;
    bool exit_ = false;
    std::string taxinc_ = "N";
    bool passing_over_ = false;
    std::string scanned_sku_;
    frame::InputFlags marks_{frame::normal_colour};

    // Account strip.
    forms::Label& lbl_account_;
    forms::TextBox& account_code_;
    forms::Button& cmd_find_account_;
    forms::Label& account_name_;
    forms::Label& Label2_;
    forms::Label& Label3_;
    // Window buttons.
    forms::Button& cmd_customer_details_;
    forms::Button& cmd_default_cash_account_;
    forms::Button& cmd_hide_cost_;
    forms::Button& cmd_sales_tax_;
    forms::Button& cmd_open_till_;
    forms::Button& cmd_cancel_sale_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;
    // Pages.
    forms::PageFrame& Page_;
    forms::Page& page_parts_;
    forms::Page& page_text_;
    forms::Page& page_details_;
    forms::Page& page_costs_;

    // Parts page: the price matrix captions the account sets; the lookup and the item
    // fields stand beside them.
    forms::Label* lbl_pct_head_ = nullptr;
    forms::Label* lbl_inc_head_ = nullptr;
    forms::Label* lbl_ex_head_ = nullptr;
    std::array<forms::Label*, 6> price_caption_{};  // retail, bands 1-5
    std::array<forms::Label*, 6> price_{};
    std::array<forms::Label*, 6> pct_{};           // [0] unused
    forms::Label* lbl_price_notice_ = nullptr;
    forms::Label* lbl_this_sale_ = nullptr;
    forms::Label* lbl_tax_code_ = nullptr;
    forms::Label* lbl_cost_caption_ = nullptr;
    forms::TextBox* txt_cost_ = nullptr;
    forms::Button* cmd_sell_ = nullptr;
    forms::Button* cmd_item_details_ = nullptr;
    forms::Button* cmd_purchase_history_ = nullptr;
    forms::Button* cmd_find_code_ = nullptr;

    // Sale page.
    std::array<GridRow, 12> rows_{};
    std::array<forms::Label*, 7> headings_{};
    forms::Button *scroll_up_ = nullptr, *scroll_down_ = nullptr;
    forms::Label* lbl_scroll_ = nullptr;
    std::string help_q_, help_d_, help_s_, help_t_, help_a_;
    forms::Label* lbl_help_ = nullptr;
    forms::Label* lbl_hint_ = nullptr;
    forms::Label* lbl_disc_ = nullptr;
    forms::Label* lbl_disc_amount_ = nullptr;
    forms::Label* lbl_esd_flag_ = nullptr;
    forms::Label *lbl_subtotal_caption_ = nullptr, *lbl_subtotal_ = nullptr;
    forms::Label *lbl_tax_caption_ = nullptr, *lbl_tax_total_ = nullptr;
    forms::Label *lbl_total_caption_ = nullptr, *lbl_total_ = nullptr;
    forms::Button *cmd_save_ = nullptr, *cmd_post_adv_ = nullptr, *cmd_post_inv_ = nullptr,
                  *cmd_print_delivery_ = nullptr, *cmd_print_advice_ = nullptr, *cmd_print_invoice_ = nullptr,
                  *cmd_print_receipt_ = nullptr, *cmd_book_out_ = nullptr, *cmd_disc_ = nullptr,
                  *cmd_alt_address_ = nullptr;

    // Details page.
    forms::TextBox *txt_tax_date_ = nullptr, *txt_ddate_ = nullptr, *txt_desc_ = nullptr, *txt_po_ref_ = nullptr,
                   *txt_dept_ = nullptr, *txt_srep_ = nullptr, *txt_eper_ = nullptr, *txt_edate_ = nullptr,
                   *txt_pdate_ = nullptr;
    forms::ComboBox* cbo_address_ = nullptr;
    std::vector<forms::Button*> finders_;  // tax date, delivery, payment due, e/s due, department, sales person
    bool over_button_ = false;
    // The tax tables: four rows of code, rate, description, goods and the four levels' tax.
    struct TaxRow {
        forms::Label *code = nullptr, *rate = nullptr, *desc = nullptr, *goods = nullptr;
        std::array<forms::TextBox*, 4> tax{};
    };
    std::array<TaxRow, 4> tax_rows_{};
    forms::Label *lbl_tax_heading_ = nullptr, *lbl_tax_totals_ = nullptr, *lbl_goods_total_ = nullptr;
    std::array<forms::Label*, 4> tax_total_{};
    forms::EditBox* edt_notes_ = nullptr;
    forms::Label *lbl_created_ = nullptr, *lbl_created_by_ = nullptr, *lbl_profit_caption_ = nullptr,
                 *lbl_profit_ = nullptr, *lbl_eval_ = nullptr, *lbl_details_help_ = nullptr;

    // Costs page.
    forms::Label *lbl_cost_total_ = nullptr, *lbl_cost_line_ = nullptr;
    forms::ListBox* lst_costs_ = nullptr;
    forms::TextBox *txt_cost_panal_ = nullptr, *txt_cost_qty_ = nullptr, *txt_cost_desc_ = nullptr,
                   *txt_cost_supp_ = nullptr, *txt_cost_each_ = nullptr, *txt_cost_po_ = nullptr;
    forms::Label *lbl_cost_supp_name_ = nullptr, *lbl_cost_panal_desc_ = nullptr;
    forms::Button *cmd_new_cost_ = nullptr, *cmd_delete_cost_ = nullptr, *cmd_save_cost_ = nullptr,
                  *cmd_clear_cost_ = nullptr, *cmd_find_purch_code_ = nullptr, *cmd_find_supplier_ = nullptr;
    int cost_open_ = 0;  // the cost row open; 0 none
    sales::CostSupplierCheck cost_supplier_;

public:
    // Rebuilds the costs list and the total cost from the sale's cost lines and returns
    // the page to its idle state.
    void load_cost_data();
};

// Registers both layouts and the small windows of the counter.
void register_counter_windows(forms::Registry& r);

}  // namespace acc::counter
