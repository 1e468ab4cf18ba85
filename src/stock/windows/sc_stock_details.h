// The stock item window, `sc_stock_details_1` and `_2` (narrow and wide screens; `doform`
// with "sc_stock_details" chooses; the basic menus open it as `sc_stock_details_basic`), opened with nothing (an empty window: type a stock
// code, find an item or start a new one) or with an item's internal code. Nothing is
// handed back. It writes no table itself: load, save, delete, change of code, archive and
// bar code are engine calls (stock/sc_item.h), each one transaction.
//
// States: empty, a stored item shown (editable, or read-only for a view-only user or
// while another window holds the item's soft lock: "  (READ ONLY, record locked on ...)"
// in the caption), a new item or a clone being entered. A user who may change stock
// items holds the soft lock of the item shown (sc_st `xx_rlock`) until the window saves
// on the way out, clears, clones or closes; a save takes the engine's record locks first,
// and a refused save keeps the window on the item with what was typed.
//
// The window is built in parts: this file's frame (pages, toolbar, modes, the item's
// load and save, the close questions); the page builders of the "Selling" and
// "Purchasing" pages and their input checks (sc_stock_details_pages*.cpp); the header's
// record buttons (sc_stock_details_header*.cpp); the maintenance buttons Delete, Chge,
// Archive, Edit Bar Code and Merge (sc_stock_details_delete.cpp); the list pages
// (sc_stock_details_lists.cpp) and their actions (sc_stock_details_actions.cpp). Each part holds typed
// references to the controls it made; the frame holds the structs the builders return.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "stock/sc_item.h"
#include "stock/windows/sc_stock_details_lists.h"

namespace acc::stock {

class sc_stock_details;

// The inputs of the "Selling" sub-page.
struct SellingControls {
    forms::TextBox* retail = nullptr;  // "Our Price"
    forms::Label* retail_note = nullptr;  // "(includes ...)"
    forms::TextBox* retper = nullptr;  // "Price Per"
    forms::TextBox* uoi = nullptr;     // "Unit of Issue"
    forms::TextBox* sell = nullptr;    // "OK to Sell"
    forms::Label* tax_caption = nullptr;
    forms::TextBox* taxcode = nullptr;
    forms::Button* find_tax = nullptr;
    forms::Label* tax_desc = nullptr;
    forms::TextBox* sdcode = nullptr;  // "Sales Discount"
    forms::Button* find_sdcode = nullptr;
    forms::Label* sdcode_desc = nullptr;
    forms::TextBox* sacode = nullptr;  // "Sales Analysis"
    forms::Button* find_sacode = nullptr;
    forms::Label* sacode_desc = nullptr;
    forms::TextBox* surchg = nullptr;  // "Surcharge"
    forms::TextBox* comm = nullptr;    // "Commission"
    forms::ComboBox* ctype = nullptr;  // "Comm Type"
    std::array<forms::Label*, 5> price_caption{};
    std::array<forms::TextBox*, 5> price{};
    forms::Button* copy_price = nullptr;  // "Copy 'Our Price'"
};

// The inputs of the "Purchasing" sub-page.
struct PurchasingControls {
    forms::TextBox* qty_min = nullptr;
    forms::TextBox* qty_max = nullptr;
    forms::TextBox* qty_ord = nullptr;
    forms::TextBox* nsi = nullptr;
    forms::TextBox* isa = nullptr;
    forms::TextBox* pdcode = nullptr;
    forms::Button* find_pdcode = nullptr;
    forms::Label* pdcode_desc = nullptr;
    forms::TextBox* pacode = nullptr;
    forms::Button* find_pacode = nullptr;
    forms::Label* pacode_desc = nullptr;
    forms::TextBox* cost = nullptr;
    forms::TextBox* cstper = nullptr;
    forms::CheckBox* cstsup = nullptr;  // "Update LIST cost in supplier records"
};

// Page builders (sc_stock_details_pages*.cpp): the controls of a sub-page, made on it.
SellingControls build_selling_page(forms::Page& page);
PurchasingControls build_purchasing_page(forms::Page& page);
// The input checks of the two sub-pages, bound once every control exists.
void wire_details_pages(sc_stock_details& w);
// The record buttons of the header (sc_stock_details_header*.cpp): Find, Locate Using
// Bar Code, New, Save, Clear, OK, Next, Prev, More, Clone Item and the stock code input.
void wire_header(sc_stock_details& w);
// The maintenance buttons (sc_stock_details_delete.cpp): Delete, Chge, Archive Item,
// Edit Bar Code, Merge Items.
void wire_maintenance(sc_stock_details& w);

class sc_stock_details : public frame::Window {
public:
    explicit sc_stock_details(std::string window_name = "sc_stock_details_2");
    bool Load() override;
    bool Init() override;
    void Activate() override;
    // Another window came in front: leaving the code field now checks nothing.
    void Deactivate() override { lost_focus_ = true; }
    bool lost_focus() const { return lost_focus_; }
    bool QueryUnload() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    // ---- State.
    bool inserting() const { return insert_; }  // a new item or a clone is entered
    bool amending() const { return amend_; }    // a stored item is shown
    int64_t recno() const { return recno_; }
    const std::string& item_code() const { return scode_; }  // the shown item's internal code
    const std::string& lock_stamp() const { return record_lock_; }
    const std::string& form_caption() const { return form_caption_; }
    const StockItemDefaults& defaults() const { return defaults_; }
    const StockItem& loaded() const { return loaded_; }
    bool may_change() const;  // stock right "0" or "1"
    bool may_delete() const;  // stock right "0"
    bool editable() const;    // the item inputs are not read-only
    // Description lines 2 to 4 (the "More" dialog).
    std::array<std::string, 3> extra_lines;
    std::optional<StockClone> clone;  // while a clone is entered
    bool over_button = false;         // input checks show no messages

    // ---- What the parts call.
    // The book of the window's engine calls: a data session of their own, in which the
    // item tables stay open with no record current, so that a call's reads leave nothing
    // of the window's to put back.
    frame::Book book();
    // Shows a stored item and takes its soft lock; false when nothing could be shown.
    bool load_data(const std::string& scode);
    // Writes the item shown or entered; `keep_lock` (the Save button) keeps the soft
    // lock, every other caller releases it first. False when the save was refused (the
    // window stays on the item with what was typed) or the user said no.
    bool save_data(bool keep_lock = false);
    // Save enabled from the validity of the inputs, the tab captions red on the page
    // of the first invalid one.
    void check_ok();
    // The inputs coloured from their validity (the engine's rules).
    void colour_inputs();
    void clear_back_color();
    void display_stock_figures();
    // The stored item's figures read again and shown (its quantities, dates and stamps).
    void refresh_figures();
    void clear();
    void setreadonly();
    void clearreadonly();
    void pageframe_enabled(bool on);
    void GotFocus();
    void release_lock();
    // The inputs read into the form, and a form shown in them.
    StockItemForm read_form() const;
    void show_form(const StockItemForm& f);
    // Starts a new item with the defaults of the settings.
    void start_new();
    // Clone Item: the item on display becomes a new item to be entered from its values,
    // its edit lock released (sc_stock_details_header.cpp).
    void begin_clone(const StockClone& c);
    // Whether the inputs differ from the item as loaded (or from the new item's presets).
    bool changed() const;
    void set_banner(const std::string& text);
    void show_log(const std::string& log);
    // After a maintenance write: the stored stock code, status, bar code and log taken
    // into what the window holds, the typed inputs left as they are.
    void refresh_stored();
    void set_mandatory(forms::Control& c, bool on);
    void set_buttons_for_item();
    // Opens the adjustment window for the item (the authorising one when the settings ask
    // for an authorisation), then refreshes as on regaining the focus.
    void open_adjustment();
    // Asks about unsaved changes before leaving the item: false when the user stays.
    bool may_leave(const char* question);

    // ---- Controls of the frame.
    forms::Label& lbl_sku;
    forms::TextBox& Text1;  // "Stock Code/SKU"
    forms::Button& cmd_find;
    forms::Button& cmd_barcode_find;  // "Locate Using Bar Code"
    forms::Button& cmd_change_code;   // "Chge"
    forms::Label& lbl_banner;
    forms::TextBox& txt_desc;
    forms::TextBox& txt_extra;
    forms::TextBox& txt_bin1;
    forms::TextBox& txt_bin2;
    forms::TextBox& txt_bin3;
    forms::ComboBox& cbo_type;
    forms::TextBox& txt_qty_unt;
    forms::TextBox& txt_control;
    forms::TextBox& txt_kit;
    forms::TextBox& txt_weight;
    forms::Label& lbl_weight_unit;
    forms::TextBox& txt_solvent;
    forms::Label& lbl_solvent_unit;
    forms::Label& lbl_cncode;
    forms::TextBox& txt_cncode;
    forms::Label& lbl_cncode_note;
    // The quantities panel: rows "In Stock Now", "Reserved", "Sales Orders", "Purch
    // Orders", "Stock Balance", each a quantity and a total cost.
    std::array<forms::Label*, 5> lbl_qty{};
    std::array<forms::Label*, 5> lbl_cost{};
    forms::Button& cmd_archive;
    forms::Button& cmd_clone;
    forms::Button& cmd_merge;
    forms::Button& cmd_edit_barcode;
    forms::Button& cmd_more;
    forms::Button& cmd_adjust;
    forms::PageFrame& pgf;
    forms::Page& pg_details;
    forms::Page& pg_analysis;
    forms::Page& pg_movement;
    forms::Page& pg_sales;
    forms::Page& pg_purchases;
    forms::Page& pg_po;
    forms::Page& pg_quotes;
    forms::Page& pg_suppliers;
    forms::Page& pg_associated;
    forms::Page& pg_supercessions;
    forms::Page& pg_special;
    forms::Page& pg_notes;
    forms::PageFrame& pgf_details;
    forms::Page& pg_selling;
    forms::Page& pg_purchasing;
    SellingControls selling;
    PurchasingControls purchasing;
    // The record facts of the "Movement" page ("Date of Last Stock Take" with its caption,
    // both a click away from a new stock take date).
    forms::Label* lbl_last_stake_caption = nullptr;
    forms::Label& lbl_created_on;
    forms::Label& lbl_created_by;
    forms::Label& lbl_updated_on;
    forms::Label& lbl_updated_by;
    forms::Label& lbl_unique_id;
    forms::Label& lbl_last_stake;
    forms::Label& lbl_last_price;
    forms::Label& lbl_last_sale;
    forms::Label& lbl_last_purchase;
    forms::EditBox& edt_notes;  // "Notes:"
    forms::EditBox& edt_log;    // "Log:"
    forms::Button& cmd_new;
    forms::Button& cmd_save;
    forms::Button& cmd_clear;
    forms::Button& cmd_prev;
    forms::Button& cmd_next;
    forms::Button& cmd_delete;
    forms::Button& cmd_ok;
    forms::Button& cmd_help;
    // The list pages' controls (sc_stock_details_lists.cpp).
    ListPages lists;

private:
    void read_settings();
    void place();
    void wire_remembered();
    void set_item_facts(const StockItemFacts& x);
    std::vector<forms::Control*> item_inputs() const;

    bool insert_ = false, amend_ = false, exit_ = false, lost_focus_ = false;
    frame::InputFlags flags_;  // the inputs missing or wrong
    int64_t recno_ = 0;
    std::string scode_, record_lock_, form_caption_;
    StockItemDefaults defaults_;
    std::unique_ptr<db::DataSession> engine_data_;
    StockItem loaded_;           // as loaded (a new item: its presets)
    std::string banner_text_;    // the supersession note kept across a load
};

void register_stock_details_windows(forms::Registry& r);

}  // namespace acc::stock
