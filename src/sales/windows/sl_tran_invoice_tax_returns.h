// A document's tax returns `sl_tran_invoice_tax_returns`: opened by the document's
// details page with the transaction code, it lists read-only the closed tax periods whose
// records (`ac_rf`) hold that transaction, each with its period end and return number, or
// says that the transaction is on no return (an unsaved document is on none). It reads
// the records once as it opens and writes nothing.
#pragma once

#include "frame/window/window.h"

namespace acc::sales {

class sl_tran_invoice_tax_returns : public frame::Window {
public:
    sl_tran_invoice_tax_returns();
    bool Load() override;
    bool Init() override;

    forms::ListBox& returns() { return lst_returns_; }
    forms::Label& none() { return lbl_none_; }

private:
    forms::Label& lbl_heading_;
    forms::ListBox& lst_returns_;
    forms::Label& lbl_none_;
    forms::Button& cmd_ok_;
};

}  // namespace acc::sales
