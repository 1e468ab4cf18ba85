// A batch of payments received ("Batched Payments Received"): the lines keyed one after
// another, kept in the window's list, saved as a batch (sales/sl_batch.h) to be reopened
// and corrected, printed as a paged report, and posted. Opened by the batch list with no
// parameter (a new batch) or a batch code, whose header it holds locked while it shows
// it. It writes nothing itself: the batch is saved and posted through the engine.
#pragma once

#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "sales/sl_batch.h"
#include "sales/windows/sl_batch_aids.h"

namespace acc::sales {

class sl_tran_batch_payment : public frame::Window {
public:
    sl_tran_batch_payment();
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;

    static constexpr const char* heading =
        "A/c      Customer             Date     Type     Currency Pay.Ref.            Amount";
    static constexpr int row_width = 83;

private:
    enum class Mode { browsing, new_line, editing, view_only };

    // The field checks, each run as its field is left; check_ok follows every one.
    void check_account();
    void check_date();
    void check_payment_type();
    void check_currency();
    void check_amount();
    void check_ok();

    void new_line();
    void save_line();
    void delete_line();
    void clear();
    void row_click();
    void fill_fields(const BatchLine& l);
    void empty_fields();
    void set_editable(bool on);
    void set_mode(Mode m);
    void show_rows();
    void show_totals();
    bool save_batch();
    void post_batch();
    void print_report();
    void ok();
    // "Save this batch?  " while lines changed since the last save; saved on Yes.
    void ask_save();
    std::string row_text(const BatchLine& l, const std::string& name) const;
    std::string customer_name(const std::string& accno);

    BatchHeader header_;
    forms::Label& lbl_accno_c_;
    forms::TextBox& txt_accno_;
    forms::Button& cmd_find_customer_;
    forms::Label& lbl_name_;
    forms::Label& lbl_date_c_;
    forms::TextBox& txt_date_;
    forms::Button& cmd_find_date_;
    forms::Label& lbl_day_;
    forms::Label& lbl_ptype_c_;
    forms::TextBox& txt_ptype_;
    forms::Button& cmd_find_ptype_;
    forms::Label& lbl_ptype_;
    forms::Label& lbl_curr_c_;
    forms::TextBox& txt_curr_;
    forms::Button& cmd_find_curr_;
    forms::Label& lbl_curr_;
    forms::Label& lbl_ref_c_;
    forms::TextBox& txt_ref_;
    forms::Label& lbl_ref_hint_;
    forms::Label& lbl_amount_c_;
    forms::TextBox& txt_amount_;
    forms::Label& lbl_amount_curr_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Label& lbl_note_;
    forms::CheckBox& check1_;
    forms::Button& cmd_new_;
    forms::Button& cmd_save_tran_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_clear_;
    forms::Button& cmd_print_;
    forms::Button& cmd_save_;
    forms::Button& cmd_post_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_help_;

    Batch batch_;
    std::vector<std::string> names_;  // the customer's name of each line, as listed
    int batch_line_ = 1;
    Mode mode_ = Mode::browsing;
    bool save_required_ = false;
    bool confirm_post_ = false;
    bool may_add_ = false;
    bool locked_ = false;
    std::string carry_;  // slot 454: account, date, payment type, currency
    frame::InputFlags wrong_{frame::normal_colour};
};

}  // namespace acc::sales
