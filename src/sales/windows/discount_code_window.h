// The discount code window and picker both kinds of discount code share (`sc_dc` type
// "S" sales, "P" purchases). The window shows one code at a time, in three states. Empty:
// only the code can be typed (an existing code loads it). New: a code being added.
// Existing: a code shown, locked while the user may change it and released when the
// window moves to another code, is cleared or closes. Next and Prev step through the codes
// of the window's type in code order. Every write is one engine call of the ledger whose
// codes the window keeps; a view-only user changes nothing and locks nothing.
//
// A kind that keeps markup bands (sales) shows them with the cost method; the other
// shows only the discount bands and the quantity breaks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "sales/sl_discount.h"

namespace acc::sales {

// What one kind of discount code window shows and says.
struct DiscountKind {
    std::string type;              // dc_type
    std::string window;            // the window's registry name
    std::string picker;            // its picker's registry name
    std::string title;             // the caption after the stock module's name
    std::string lookup_failed;     // before the code in "… not found?" at opening
    std::string exists, not_found;
    std::string flag_discount;     // the refusal of a wrong discount-band flag
    std::string flag_markup;       // of a wrong markup-band flag; empty: no markup bands
    std::string delete_question;
    std::string save_clear_caption;
    std::string qb_note;
    int entry_kind = 6;            // the remembered entries of the code (sales discount codes)
    bool markup() const { return !flag_markup.empty(); }
};

// One discount code as the window shows it: every field of the record; a kind without
// markup bands leaves those at their defaults.
using DiscountFields = SalesDiscountCode;

class DiscountCodeWindow : public frame::Window {
public:
    enum class State { empty, adding, existing };
    static constexpr int bands = 5;

    explicit DiscountCodeWindow(DiscountKind kind);
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    State state() const { return state_; }

    // The controls a user works with (the markup ones only in a kind that keeps them).
    forms::TextBox& code_box() { return txt_code_; }
    forms::TextBox& desc_box() { return txt_desc_; }
    forms::TextBox& rate_box(int band) { return *rate_[band - 1]; }
    forms::TextBox& rate_flag(int band) { return *rateqb_[band - 1]; }
    forms::TextBox& mark_box(int band) { return *mark_[band - 1]; }
    forms::TextBox& mark_flag(int band) { return *markqb_[band - 1]; }
    forms::TextBox& qty_box(int n) { return *qtyb_[n - 1]; }
    forms::TextBox& qty_rate_box(int n) { return *qrte_[n - 1]; }
    forms::ComboBox& method_list() { return *cbo_method_; }
    forms::EditBox& notes_box() { return edt_notes_; }
    forms::Label& band_name(int band) { return *band_name_[band - 1]; }
    forms::Label& mark_name(int band) { return *mark_name_[band - 1]; }
    forms::Label& created_on() { return lbl_cdate_; }
    forms::Label& created_by() { return lbl_cwho_; }
    forms::Label& updated_on() { return lbl_udate_; }
    forms::Label& updated_by() { return lbl_uwho_; }
    forms::Button& find_button() { return cmd_find_; }
    forms::Button& new_button() { return cmd_new_; }
    forms::Button& ok_button() { return cmd_ok_; }
    forms::Button& delete_button() { return cmd_delete_; }
    forms::Button& next_button() { return cmd_next_; }
    forms::Button& prev_button() { return cmd_prev_; }
    forms::Button& save_clear_button() { return cmd_save_clear_; }

protected:
    // The ledger's engine calls.
    virtual std::optional<DiscountFields> read_code(const frame::Book& b, const std::string& code) = 0;
    virtual Result<bool> write_code(const frame::Book& b, const DiscountFields& d, bool is_new) = 0;
    virtual Result<bool> remove_code(const frame::Book& b, const std::string& code) = 0;
    // The band names beside the discount bands, then the markup bands' (8 characters each).
    virtual std::string band_names(db::Cursor& st) = 0;
    // The cost method a new code starts with (0: none).
    virtual int new_method(db::Cursor& /*st*/) { return 0; }
    frame::Book book();

private:
    bool may_change() const;
    std::string key_of(const std::string& code) const;
    // The code check when the code box is left (or a code comes back from the picker).
    bool check_code();
    bool check_flag(forms::TextBox& box, bool markup);
    bool check_method();
    // Loads the sc_dc record the window's cursor stands on; false when its lock is refused.
    bool load_current();
    void show(const DiscountFields& d);
    void clear();
    void new_code();
    // Saves what is shown (the corrections of the flags and the method first); false when
    // the engine refused (its reason shown).
    bool save();
    void step(int direction);
    void release_lock();
    void set_editable(bool on);
    std::vector<forms::Control*> data_inputs() const;
    std::string shown_code() const;

    DiscountKind kind_;
    State state_ = State::empty;
    bool locked_ = false;
    frame::InputFlags flags_;  // the inputs missing or wrong

    forms::TextBox& txt_code_;
    forms::Button& cmd_find_;
    forms::TextBox& txt_desc_;
    std::array<forms::Label*, bands> band_name_{}, mark_name_{};
    std::array<forms::TextBox*, bands> rate_{}, rateqb_{}, mark_{}, markqb_{}, qtyb_{}, qrte_{};
    forms::ComboBox* cbo_method_;  // only with markup bands
    forms::EditBox& edt_notes_;
    forms::Label& lbl_cdate_;
    forms::Label& lbl_cwho_;
    forms::Label& lbl_udate_;
    forms::Label& lbl_uwho_;
    forms::Button& cmd_new_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_next_;
    forms::Button& cmd_prev_;
    forms::Button& cmd_save_clear_;
    forms::Button& cmd_help_;
};

// The discount code picker of one type: the codes with their descriptions; a click on a
// row hands back the code (8), Cancel or Esc an empty text. Opened with any text argument
// it offers no Setup; otherwise Setup opens the type's discount code window for a user
// who may change stock records. The list is read again each time the picker has the focus.
struct DiscountPickerKind {
    std::string name, type, caption, prompt, setup_window;
};

class DiscountCodePicker : public frame::Window {
public:
    static constexpr size_t max_rows = 1000;

    explicit DiscountCodePicker(DiscountPickerKind kind);
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    forms::ListBox& list() { return list1_; }
    forms::Button& setup_button() { return cmd_setup_; }
    forms::Button& cancel_button() { return cmd_cancel_; }

private:
    void reload();

    DiscountPickerKind kind_;
    std::vector<std::string> codes_;  // the code of each row listed

    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Label& lbl_prompt_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_setup_;
    forms::Button& cmd_help_;
};

}  // namespace acc::sales
