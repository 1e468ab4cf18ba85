// The sales document window `sl_tran_invoice`, in a narrow (`sl_tran_invoice_1`) and a
// wide (`sl_tran_invoice_2`) layout of the same controls: invoices, credit and debit
// notes, proformas, advice notes, estimates and recurring invoice templates of one
// customer. The basic menus open the same window as `sl_tran_invoice_basic_1` and `_2`.
//
// Opened with a mode and a code: "NI" "NC" "ND" "NP" "NA" "NE" "NR" start a new document
// (the code: the customer's internal code, or empty to choose one); an empty or any
// other mode shows the stored document whose internal code is given. The document lives
// in a `sales::Document` (src/sales/sl_document.h); the window wires its controls to it
// and to the engine's calls and writes no ledger table itself. While a stored document is
// shown the window holds its header's record lock in `sl_th`.
//
// The files: sl_tran_invoice.cpp (the frame, its toolbar and life cycle),
// sl_tran_invoice_pages.cpp (the controls of the four pages and where both layouts put
// them), sl_tran_invoice_strip.cpp (the account strip and the customer status check),
// sl_tran_invoice_state.cpp (loading, starting a new document, the line grid, the
// enabling of the controls), sl_tran_invoice_menus.cpp (the description's pop-up menu
// and the price options), sl_tran_invoice_aids.cpp (the tax date, the discount, images,
// documents, alternative address and the output selectors of the lines page),
// sl_tran_invoice_convert.cpp (the conversions, the recurring schedule and the payment),
// sl_tran_invoice_details.cpp (the Details page's checks, pickers, links and buttons),
// sl_tran_invoice_taxes.cpp (the Details page's editable tax tables),
// sl_tran_invoice_costs.cpp (the Costs page: its list and the entry of a cost line).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "frame/report/output_selector.h"
#include "sales/windows/sl_print_document.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "sales/sl_doc_convert.h"
#include "sales/sl_doc_cost_entry.h"
#include "sales/sl_doc_details.h"
#include "sales/sl_doc_images.h"
#include "sales/sl_doc_lines_ops.h"
#include "sales/sl_doc_valid.h"
#include "sales/sl_document.h"
#include "ui/controls/find_controls.h"
#include "ui/controls/small_controls.h"

namespace acc::sales {

class sl_tran_invoice : public frame::Window {
public:
    // One row of the line grid.
    struct GridRow {
        forms::Label* number = nullptr;
        forms::TextBox *q = nullptr, *d = nullptr, *s = nullptr, *t = nullptr, *e = nullptr, *a = nullptr;
        forms::Label* find = nullptr;
        forms::Shape* find_shape = nullptr;
        forms::Button *ins = nullptr, *del = nullptr, *up = nullptr, *down = nullptr;
    };

    // An entry of the description's pop-up menu; a greyed one cannot be chosen.
    enum class MenuEntry { add_item, item_details, find_item, stock_search, copy_line, previous_lines, standard_text };
    struct MenuRow {
        MenuEntry entry;
        bool greyed = false;
    };

    explicit sl_tran_invoice(bool wide = false);

    bool Load() override;
    bool Init() override;
    void Activate() override;
    bool QueryUnload() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;
    void MouseMove() override;

    // ---- The document and the methods the buttons call.
    const Document& document() const { return doc_; }
    // The document itself, for a script that fills lines the grid has not been given.
    Document& document() { return doc_; }
    // Loads the header on which the window's sl_th stands; false when its lock is refused
    // (nothing changed).
    bool load_data();
    void new_transaction();
    // The customer status check; false refuses the action (`action_text` ends the refusal).
    bool account_ok(const std::string& action_text = "Cannot raise an invoice.");
    void scroll_invoice(int n);
    void setreadonly();
    void clearreadonly();
    void disable_all_buttons();
    void load_del_addr();
    void check_ok();
    Date payment_due(Date date) const;
    // Saves ("S") or posts ("P") the document through the engine (sales/sl_doc_save.h),
    // asking first what the checks ask; false when refused (its message was shown).
    bool tran_save(const std::string& action, const std::string& pay = "");
    // The conversions between kinds (sl_tran_invoice_convert.cpp): the document becomes a
    // new one of the other kind, ready to be changed and saved or posted.
    void convert_to_credit();
    void convert_to_proforma();
    void convert_estimate(const std::string& kind);
    void convert_to_estimate();
    // The Payment button: 1 the regular payment window, 2 the cash payment window (a new
    // or saved invoice posted first); on a template it edits the schedule. False when no
    // customer is selected.
    bool make_payment(int option);
    // The payment choice a posting gets: "A" (the allocation) when the company asks for it.
    std::string allocate_after_post(const std::string& choice);
    // A stock item made from the description of a grid row (the description pop-up's
    // "Add New Stock Item"); its item window opens when it was made.
    void stock_item_add(int row);

    // ---- Controls a user works with (tests reach them by name).
    forms::TextBox& account_box() { return Text1_; }
    forms::Label& name_label() { return Label4_; }
    forms::Label& kind_label() { return Label9_; }
    forms::TextBox& reference_box() { return Text10_; }
    forms::PageFrame& pages() { return Page_; }
    forms::TextBox& tax_date() { return *txt_tax_date_; }
    const GridRow& row(int r) const { return rows_.at(static_cast<size_t>(r - 1)); }

private:
    // ---- Building (sl_tran_invoice_pages.cpp).
    void build_text_page();
    void build_details_page();
    void build_costs_page();
    void build_images_page();
    void place(bool wide);

    // ---- The frame (sl_tran_invoice.cpp).
    std::string kind_word() const;
    frame::Book book();
    void cancel_click();
    void ok_click();
    void delete_click();
    void step(int direction);
    void edit_click();
    void help_click();
    // A button of a later part of the window: its window by name, or a note that it is
    // not there yet.
    void later(const std::string& window, std::vector<Value> params = {});
    void release_header_lock();

    // ---- The document actions (sl_tran_invoice_actions.cpp).
    void wire_actions();
    void collect_details();
    void clear_back_color();
    std::string layout_type() const;
    void output_from(ui::documentoutput* out);
    void print_stored(SalesDocOutput what);
    void store_images();
    void print_click();
    void delivery_click();
    void print_post_click();
    void save_click();
    void copy_click();
    void convert_click();
    void payment_click(bool right);
    void layout_click(ui::documentoutput* out, const std::string& type, void (sl_tran_invoice::*click)());

    // ---- The account strip (sl_tran_invoice_strip.cpp).
    void find_customer_click();
    void account_valid();
    void account_lost_focus();
    void name_label_click();
    void source_link_click();
    bool source_link_live();  // the source link shown and the user may follow it
    void source_link_enter();
    void nominal_link_click();
    void apply_customer();
    bool customer_positioned() const;

    // ---- The line grid (sl_tran_invoice_grid.cpp).
    void wire_grid();
    // The check of a cell left (column 1 quantity .. 5 price); false keeps the focus in it.
    bool check_cell(int r, int column);
    bool cell_left(int r, int column);
    // A line key in a row's cell; true when it was one and is consumed.
    bool line_key(int r, int key, int shift);
    // The line checks over the document, and what the window does after one of them.
    LineEditor line_editor();
    void after_line_call(int r, int column, bool accepted);
    forms::TextBox& grid_cell(const GridCell& c);
    void show_totals_view(const TotalsView& v);
    void entering_q_or_d();
    void gotfocus_q(int r);
    void gotfocus_d(int r);
    void gotfocus_s(int r);
    void gotfocus_t(int r);
    void gotfocus_e(int r);
    void lostfocus_e(int r);
    void interactivechange_d(int r);
    void show_char_count(int r);
    void mousemove_q(int r);
    void mousemove_d(int r);
    void mousemove_t(int r);
    void mousemove_e(int r);
    void right_s(int r);
    void right_t(int r);
    void pick_code(int r, int column, forms::TextBox& field, const char* picker, forms::TextBox& next);
    // The focus on the quantity of the row below (row 12: the grid scrolls one line first).
    void next_row_quantity(int r);
    std::string tax_code_help(const std::string& code) const;
    void show_stock_list(int r);
    void hide_stock_list();
    void pick_from_stock_list();
    // The totals worked out again from the lines, then shown (the totals area, the
    // discount and early settlement captions).
    void recalc_totals();
    void show_totals();

    // ---- The description's pop-up menu and the price options (sl_tran_invoice_menus.cpp).
    void wire_menus();
    void right_d(int r);
    void right_e(int r);
    void stock_item_details(const std::string& scode);
    void choose_menu_entry(int n);
    void hide_menu();
    void show_menu_help(int n);

    // ---- The lines page's aids (sl_tran_invoice_aids.cpp).
    void wire_aids();
    void tax_date_help();
    void find_tax_date_click();
    void discount_click();
    void images_click();
    void docs_click();

    // ---- The images page (sl_tran_invoice_images.cpp).
    void wire_images_page();
    void place_images_page(int width);
    void load_images();             // the candidates afresh; each list's selection kept
    void show_image_slots();        // the six slots from the document
    void show_item_images(int list);  // 0 the lines' items, 1 the cost lines'
    void tile_click(int page, int tile);
    void slot_files_drop(int slot, const std::vector<std::string>& paths);
    void images_page_images_click();
    bool images_page_shown();
    void keep_image_texts();        // the descriptions typed into the slots, into the document
    void alt_address_click();
    void currency_marker_help();
    // The output selectors preset from this workstation's devices for the document's kind
    // (or from the `ac_wp` field given; the delivery note's too when `delivery`).
    void preset_outputs(std::string_view field = {}, bool delivery = true);

    // ---- Conversions, schedule, payment (sl_tran_invoice_convert.cpp).
    void convert(Conversion how);
    void edit_schedule();
    // Opens the payment window of `option` for the document, its header lock released
    // first; the cash window's returned number replaces `kept`.
    bool open_payment_window(int option, Decimal& kept);

    // ---- The line tools (sl_tran_invoice_tools.cpp).
    void wire_tools();
    void find_sku(int r);
    void insert_row(int r);
    void delete_row(int r);
    void move_row(int r, int direction);
    void sort_click(LineSort by);
    void font_size_step(int direction);
    void show_discount_help();
    void open_stock_item(const std::string& scode);

    // ---- State (sl_tran_invoice_state.cpp).
    void clear_controls();
    void set_inputs_read_only(bool on);
    void show_document();
    void show_row(int r);
    void show_grid();
    void apply_actions(const DocumentActions& a);
    void set_kind_texts(std::string_view kind);
    bool valid_tax_date(bool quiet);

    // ---- The Details page (sl_tran_invoice_details.cpp).
    void wire_details();
    void details_shown();
    void show_detail_message(const std::optional<DetailMessage>& m);
    // `recalc` off: the totals are left (a new document's start-up).
    bool valid_currency(bool recalc = true);
    bool valid_rate();
    bool valid_dept();
    bool valid_srep(bool recalc = true);
    bool valid_order();
    bool valid_eper();
    void valid_po_ref();
    bool valid_address(bool quiet);
    void commission_rule();
    // A find button: the picker's answer typed into the field, the focus on to `next`.
    void wire_picker(forms::Button* b, forms::TextBox* field, const char* picker, std::vector<Value> params,
                     forms::Control* next);
    // The checks as the fields' Valid runs them.
    void check_dept();
    void check_srep();
    void check_order();
    void check_eper();
    void check_rate();
    bool srep_link_live() const;
    bool order_link_live() const;

    // ---- The Costs page (sl_tran_invoice_costs.cpp): the list of the document's cost
    // lines and their total, rebuilt for the document shown, and the entry of one line.
    void show_cost_list();
    void wire_costs();
    void empty_cost_entry();
    void open_cost_row(int row);
    void new_cost_click();
    void save_cost_click();
    void clear_cost_click();
    void delete_cost_click();
    // The entry's fields open (else read-only), the rest of the window held back while one is.
    void hold_window_for_cost(bool held);
    void end_cost_entry();
    void check_costs();
    void show_cost_quantity();
    void show_line_cost();
    void check_cost_panal();
    void check_cost_supplier();
    void check_cost_sku();
    void check_cost_qty();
    void check_cost_each();
    CostEntry cost_entry() const;
    bool cost_entry_saved();

    // ---- The tax tables of the Details page (sl_tran_invoice_taxes.cpp).
    void build_tax_tables();
    void setup_tax_tables();
    void refresh_tax_tables();
    void tax_table_left(int row, int level);
    bool details_marked() const;
    void set_mandatory(forms::Control& c, bool on);
    bool mandatory(const forms::Control& c) const;
    void show_source_link();
    void show_captions();
    void set_description_tag();
    void set_output_defaults();

    bool wide_;
    Document doc_;
    DocumentSettings settings_;
    frame::InputFlags flags_;  // the inputs missing or wrong
    DocumentActions actions_;
    std::optional<DocumentCustomer> customer_;
    bool exit_ = false;
    bool over_button_ = false, over_cancel_ = false, over_find_stock_ = false, qd_focus_ = false;
    bool allow_setfocus_ = true;
    // The grid: a scroll asked for by the arrow keys in q1 / d12 (-1 up, 1 down, 0 none),
    // the last key pressed in a price cell, the line's description pop-up being used.
    int scroll_required_ = 0;
    int last_price_key_ = 0;
    bool in_d_right_click_ = false;
    // The description pop-up's entries and the grid row that opened it.
    std::vector<MenuRow> menu_;
    int menu_row_ = 0;
    // The line entry's state beside the document (a pending focus jump, what a check asks
    // the window to show), and the window as the checks' user (messages, pickers).
    class GridUser;
    LineEntry entry_;
    std::shared_ptr<LineUser> grid_user_;
    LineCustomer line_customer_;
    int stock_list_row_ = 0;  // the grid row whose description opened the stock list
    std::string link_kind_;  // "1", "3", "6", "10" or empty
    // The record set of the last load: the customer and the statuses (and type) shown.
    std::string set_acode_;
    std::vector<std::string> set_hist_;
    int set_type_ = 0;
    std::string base_caption_;
    std::string loaded_tcode_;  // th_tcode of the header shown (and locked)

    // ---- Controls, in the order they are made.
    forms::Button& cmd_new_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_next_;
    forms::Button& cmd_prev_;
    forms::Button& cmd_edit_;
    forms::Button& cmd_help_;
    forms::Label& Label1_;
    forms::TextBox& Text1_;
    ui::find_button& cmd_find_customer_;
    forms::Label& Label2_;
    forms::Label& Label4_;
    forms::Label& Label9_;
    forms::TextBox& Text10_;
    forms::Label& Label3_;
    forms::Label& Label5_;
    forms::Label& help_size_;
    forms::PageFrame& Page_;
    forms::Page& page_text_;
    forms::Page& page_details_;
    forms::Page& page_costs_;
    forms::Page& page_images_;
    forms::ListBox& List1_;

    // Lines page.
    std::vector<GridRow> rows_;
    std::vector<forms::Label*> headings_;
    ui::scroll_up* scroll_up_ = nullptr;
    ui::scroll_down* scroll_down_ = nullptr;
    forms::Label *lbl_scroll_ = nullptr, *lbl_sort_open_ = nullptr, *lbl_sort_close_ = nullptr,
                 *lbl_move_head_ = nullptr, *lbl_line_head_ = nullptr, *lbl_subtotal_caption_ = nullptr,
                 *lbl_total_caption_ = nullptr;
    forms::Button *cmd_font_up_ = nullptr, *cmd_font_down_ = nullptr;
    ui::gridfind* stock_list_ = nullptr;
    std::vector<StockListRow> stock_rows_;
    forms::Label* lbl_tax_date_ = nullptr;
    forms::TextBox* txt_tax_date_ = nullptr;
    forms::Button* cmd_tax_date_ = nullptr;
    forms::Label* lbl_desc_ = nullptr;
    forms::TextBox* txt_desc_ = nullptr;
    forms::Button *cmd_save_ = nullptr, *cmd_print_ = nullptr, *cmd_print_post_ = nullptr, *cmd_delivery_ = nullptr,
                  *cmd_payment_ = nullptr, *cmd_copy_ = nullptr, *cmd_convert_ = nullptr, *cmd_images_ = nullptr,
                  *cmd_docs_ = nullptr, *cmd_discount_ = nullptr, *cmd_sort_stock_ = nullptr, *cmd_sort_desc_ = nullptr,
                  *cmd_tax_calculator_ = nullptr, *cmd_alt_address_ = nullptr;
    ui::documentoutput *out_print_post_ = nullptr, *out_print_ = nullptr, *out_delivery_ = nullptr;
    forms::Label *lbl_subtotal_ = nullptr, *lbl_tax_total_caption_ = nullptr, *lbl_tax_total_ = nullptr,
                 *lbl_total_ = nullptr, *lbl_disc_ = nullptr, *lbl_disc_amount_ = nullptr, *lbl_weight_ = nullptr,
                 *lbl_weight_caption_ = nullptr, *lbl_esd_flag_ = nullptr, *lbl_currency_flag_ = nullptr;

    // Details page.
    forms::TextBox *txt_ddate_ = nullptr, *txt_po_ref_ = nullptr, *txt_ocode_ = nullptr, *txt_dept_ = nullptr,
                   *txt_srep_ = nullptr, *txt_eper_ = nullptr, *txt_pdate_ = nullptr, *txt_edate_ = nullptr,
                   *txt_curr_ = nullptr, *txt_rate_ = nullptr, *txt_comm_ = nullptr;
    forms::ComboBox* cbo_address_ = nullptr;
    forms::EditBox *edt_notes_ = nullptr, *edt_extra_ = nullptr;
    forms::CheckBox* chk_comm_ = nullptr;
    forms::Label *lbl_dept_name_ = nullptr, *lbl_srep_name_ = nullptr, *lbl_order_desc_ = nullptr,
                 *lbl_curr_name_ = nullptr, *lbl_rate_ = nullptr, *lbl_esd_amount_ = nullptr, *lbl_outstanding_ = nullptr,
                 *lbl_cis_ = nullptr, *lbl_cis_caption_ = nullptr, *lbl_profit_ = nullptr, *lbl_taxrep_ = nullptr,
                 *lbl_idate_ = nullptr, *lbl_posted_ = nullptr, *lbl_disputed_ = nullptr;
    forms::Button *cmd_find_ddate_ = nullptr, *cmd_find_pdate_ = nullptr, *cmd_find_dept_ = nullptr,
                  *cmd_find_srep_ = nullptr, *cmd_find_edate_ = nullptr, *cmd_find_curr_ = nullptr,
                  *cmd_find_sales_order_ = nullptr, *cmd_comm_calc_ = nullptr, *cmd_comm_history_ = nullptr,
                  *cmd_new_address_ = nullptr, *cmd_tax_returns_ = nullptr, *cmd_event_log_ = nullptr,
                  *cmd_dispute_ = nullptr;

    // The tax tables: one set of cells per page (Page1: code, rate, description, goods,
    // tax; Page2: code, goods, four levels of tax).
    struct TaxCells {
        forms::TextBox *code = nullptr, *rate = nullptr, *desc = nullptr, *goods = nullptr;
        std::array<forms::TextBox*, 4> tax{};
    };
    forms::Label* lbl_tax_heading_ = nullptr;
    forms::Shape* tax_shape_ = nullptr;
    forms::PageFrame* tax_frame_ = nullptr;
    bool multi_level_tax_ = false;
    std::array<TaxCells, 4> tax1_{}, tax2_{};
    forms::Label *tax1_goods_total_ = nullptr, *tax1_tax_total_ = nullptr, *tax2_goods_total_ = nullptr;
    std::array<forms::Label*, 4> tax2_totals_{};

    // Costs page.
    forms::ListBox* lst_costs_ = nullptr;
    forms::Button *cmd_new_cost_ = nullptr, *cmd_save_cost_ = nullptr, *cmd_delete_cost_ = nullptr,
                  *cmd_clear_cost_ = nullptr;
    forms::Label* lbl_costs_total_ = nullptr;
    forms::TextBox *txt_cost_panal_ = nullptr, *txt_cost_qty_ = nullptr, *txt_cost_sku_ = nullptr,
                   *txt_cost_desc_ = nullptr, *txt_cost_supp_ = nullptr, *txt_cost_each_ = nullptr,
                   *txt_cost_po_ = nullptr;
    forms::Label *lbl_cost_supp_name_ = nullptr, *lbl_cost_panal_desc_ = nullptr, *lbl_cost_line_ = nullptr,
                 *lbl_cost_per_caption_ = nullptr, *lbl_cost_per_ = nullptr, *lbl_cost_avail_caption_ = nullptr,
                 *lbl_cost_avail_ = nullptr, *lbl_cost_curr_caption_ = nullptr, *lbl_cost_curr_ = nullptr,
                 *lbl_cost_note_ = nullptr;
    forms::Button *cmd_find_purch_code_ = nullptr, *cmd_find_supplier_ = nullptr, *cmd_find_sku_ = nullptr,
                  *cmd_source_of_cost_ = nullptr;
    int cost_open_row_ = 0;           // the row open on the Costs page; 0 none (or a new line)
    std::string cost_trace_ = "S";    // the costing letters of the stock code chosen

    // Images page.
    std::array<forms::Image*, image_slots> images_{};
    std::array<forms::TextBox*, image_slots> image_texts_{};
    forms::PageFrame* image_pages_ = nullptr;          // Pageframe1: Sales, Costs, Images, Instructions
    std::array<forms::ListBox*, 2> image_lists_{};     // List1 of Sales and Costs
    std::array<std::array<forms::Image*, image_tiles>, 3> image_tiles_{};  // Image1-8 of the three
    forms::Button* cmd_page_images_ = nullptr;         // cmd_images of the Images sub-page
    ImageCandidates image_candidates_;
    bool images_waiting_ = false;  // the Images sub-page waits for the image window
};

}  // namespace acc::sales
