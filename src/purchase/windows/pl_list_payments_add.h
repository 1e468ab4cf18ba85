// Putting an item on the purchase payment list (`pl_list_payments_add`), opened with "I"
// and a transaction code or "R" and a remittance advice code: it shows the entry and,
// on OK, puts it on pl_pl through purchase/pl_remittance.h, saying why when it refuses
// (already there, nothing positive outstanding, an advice already paid). Modal.
#pragma once

#include <string>

#include "frame/window/window.h"

namespace acc::purchase {

class pl_list_payments_add : public frame::Window {
public:
    pl_list_payments_add();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& entry() { return lbl_entry_; }

private:
    forms::Label& lbl_entry_;
    forms::Label& lbl_amount_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;

    char kind_ = 'I';
    std::string code_;
};

}  // namespace acc::purchase
