// The sales discount code window `sc_discount_details_sales`: one code at a time, in
// three states. Empty: only the code can be typed (an existing code loads it). New: a code
// being added. Existing: a code shown, locked while the user may change it and released
// when the window moves to another code, is cleared or closes. Next and Prev step through
// the sales codes in code order. Every write is one engine call (sales/sl_discount.h)
// whose refusal the window shows; a view-only user changes nothing and locks nothing.
//
// Opened with nothing, or with a code (the window closes at once when it is not found).
#pragma once

#include <array>
#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "sales/sl_discount.h"

namespace acc::sales {

class sc_discount_details_sales : public frame::Window {
public:
    enum class State { empty, adding, existing };
    static constexpr int bands = 5;

    sc_discount_details_sales();
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    State state() const { return state_; }

    // The controls a user works with.
    forms::TextBox& code_box() { return txt_code_; }
    forms::TextBox& desc_box() { return txt_desc_; }
    forms::TextBox& rate_box(int band) { return *rate_[band - 1]; }
    forms::TextBox& rate_flag(int band) { return *rateqb_[band - 1]; }
    forms::TextBox& mark_box(int band) { return *mark_[band - 1]; }
    forms::TextBox& mark_flag(int band) { return *markqb_[band - 1]; }
    forms::TextBox& qty_box(int n) { return *qtyb_[n - 1]; }
    forms::TextBox& qty_rate_box(int n) { return *qrte_[n - 1]; }
    forms::ComboBox& method_list() { return cbo_method_; }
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

private:
    bool may_change() const;
    frame::Book book();
    // The code check when the code box is left (or a code comes back from the picker).
    bool check_code();
    bool check_flag(forms::TextBox& box, bool markup);
    bool check_method();
    // Loads the sc_dc record the window's cursor stands on; false when its lock is refused.
    bool load_current();
    void show(const SalesDiscountCode& d);
    void clear();
    void new_code();
    // Saves what is shown (the corrections of the flags and the method first); false when
    // the engine refused (its reason shown).
    bool save();
    void step(int direction);
    void release_lock();
    void set_editable(bool on);
    void set_mandatory(forms::Control& c, bool on);
    bool flagged(const forms::Control& c) const;
    std::string shown_code() const;

    State state_ = State::empty;
    bool locked_ = false;
    frame::InputFlags flags_;  // the inputs missing or wrong

    forms::TextBox& txt_code_;
    forms::Button& cmd_find_;
    forms::TextBox& txt_desc_;
    std::array<forms::Label*, bands> band_name_{}, mark_name_{};
    std::array<forms::TextBox*, bands> rate_{}, rateqb_{}, mark_{}, markqb_{}, qtyb_{}, qrte_{};
    forms::ComboBox& cbo_method_;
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

}  // namespace acc::sales
