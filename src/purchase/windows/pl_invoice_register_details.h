// An invoice's status in the register (`pl_invoice_register_details`, opened with its
// th_tcode): to whom and when it was sent for checking, who checked it and when, who
// authorised it and when (read only while in dispute). People are typed as employee
// references and kept as their ids; OK writes the six fields in one engine call
// (purchase/pl_register.h), nothing for a view-only user.
#pragma once

#include <array>
#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/pl_register.h"

namespace acc::purchase {

class pl_invoice_register_details : public frame::Window {
public:
    pl_invoice_register_details();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Button& ok_button() { return cmd_ok_; }

private:
    // One person of the approval: the typed reference, its name and the kept id.
    struct Person {
        forms::TextBox* ref;
        forms::Label* name;
        forms::Button* find;
        std::string id;
    };
    struct Day {
        forms::TextBox* date;
        forms::Label* weekday;
        forms::Button* find;
    };
    Person person(const std::string& n, const char* caption);
    Day day(const std::string& n, const char* caption);
    void check(Person& p);
    void show_weekday(Day& d);

    forms::Label& lbl_accno_;
    forms::Label& lbl_supplier_;
    forms::Label& lbl_ref_;
    forms::Label& lbl_desc_;
    forms::Label& lbl_value_;
    forms::Label& lbl_ostdg_;
    forms::Label& lbl_dispute_;
    std::array<Day, 3> days_;
    std::array<Person, 3> people_;  // sent to, checked by, authorised by
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;

    std::string tcode_;
    frame::InputFlags flags_;
};

}  // namespace acc::purchase
