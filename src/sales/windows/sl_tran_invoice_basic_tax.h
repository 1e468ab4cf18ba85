// `sl_tran_invoice_basic_tax`: the tax analysis of a document, shown and nothing else.
// The document hands its analysis over as the window's parameters, six per tax code in
// use: the code, its goods and the tax of levels 1 to 4. A modal window; OK closes it.
#pragma once

#include "frame/window/window.h"

namespace acc::sales {

class sl_tran_invoice_basic_tax : public frame::Window {
public:
    sl_tran_invoice_basic_tax();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    forms::ListBox& lst_analysis_;
    forms::Button& cmd_ok_;
};

}  // namespace acc::sales
