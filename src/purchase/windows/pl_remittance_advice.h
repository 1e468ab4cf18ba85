// A remittance advice (`pl_remittance_advice_1` narrow, `_2` wide): opened with "N" and a
// supplier's internal code (a new advice of its current items), "N" and an empty code
// (the supplier typed in the window), or an empty mode and an advice code (the code
// alone, as the drill-down passes it, does the same). Each line's amount to pay through
// `pl_remittance_advice_value`, its settlement discount mark, the payment method, the
// factor and the notes; Save writes the advice; Pay takes the payment's details from
// `pl_remittance_advice_pay` and pays it in one engine call; a paid advice shows read
// only. Writes through purchase/pl_remittance.h.
#pragma once

#include <string>
#include <vector>

#include "frame/report/output_selector.h"
#include "frame/window/window.h"
#include "purchase/pl_remittance.h"

namespace acc::purchase {

class pl_remittance_advice : public frame::Window {
public:
    pl_remittance_advice();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    static constexpr const char* heading =
        "Date     Type          Ref                      Value     Outstanding          To Pay  Disc";
    const Advice& advice() const { return advice_; }

protected:
    // The look, the caption and the user's right to change advices.
    void prepare();
    // Shows the stored advice; false, having said why, when it cannot be read.
    bool open_advice(const std::string& code);

private:
    void choose_supplier();
    void show();
    void choose_line();
    AdviceLine* chosen_line();
    void change_amount();
    bool save(bool tell);
    void pay();
    void read_inputs();

    forms::Label& lbl_supplier_;
    forms::TextBox& txt_supplier_;
    forms::Button& cmd_supplier_;
    forms::Label& lbl_name_;
    forms::Label& lbl_code_;
    forms::Label& lbl_code_value_;
    forms::Label& lbl_rdate_;
    forms::Label& lbl_rdate_value_;
    forms::Label& lbl_pmcode_;
    forms::TextBox& txt_pmcode_;
    forms::Label& lbl_factor_;
    forms::ComboBox& cbo_factor_;
    forms::ListBox& list1_;
    forms::Button& cmd_amount_;
    forms::Button& cmd_esd_;
    forms::Label& lbl_total_caption_;
    forms::Label& lbl_total_;
    forms::Label& lbl_paid_;
    forms::Label& lbl_notes_;
    forms::EditBox& edt_notes_;
    forms::Label& lbl_stamps_;
    forms::Button& cmd_save_;
    forms::Button& cmd_pay_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
    ui::documentoutput& out_print_;  // where Print sends the advice

    Advice advice_;
    bool may_change_ = false;
    bool dirty_ = false;
};

// The advice of a payment's allocations (`pl_remittance_advice_alloc`, opened with the
// payment's code): one engine call writes it, then the window shows it as above.
class pl_remittance_advice_alloc : public pl_remittance_advice {
public:
    bool Init() override;
};

}  // namespace acc::purchase
