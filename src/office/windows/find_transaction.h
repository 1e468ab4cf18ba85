// The transaction picker `find_transaction`: a modal list of one customer's or one
// supplier's ledger transactions, newest first, that hands back the code of the one
// clicked. Opened with the ledger ("S" customers, anything else suppliers), the
// account's internal code, an optional status letter (none: current, then history)
// and an optional transaction type (0: every type); hands back `th_tcode` (8
// characters) or an empty text.
//
// The list shows one page at a time, read straight from the ledger's transaction
// order 1 (account + status + date + code or reference) from its high end down.
#pragma once

#include <string>
#include <vector>

#include "frame/procs/index_pages.h"
#include "frame/window/window.h"
#include "office/tran_short.h"
#include "office/windows/office_windows.h"

namespace acc::office {

class find_transaction : public frame::Window {
public:
    static constexpr int page_rows = 15;
    static constexpr const char* heading =
        "Date      Type Ref    Description                  Value        O/Stdg";

    find_transaction();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

private:
    void show_page(int n);
    void choose(int row);
    std::string th_;  // sl_th or pl_th
    int type_ = 0;
    bool missing_ = false;
    frame::IndexPages pages_{page_rows};
    std::vector<std::string> codes_;  // th_tcode of each row shown
    forms::ListBox& list_;
    forms::Button& previous_;
    forms::Button& next_;
};

// A row of the picker (79 characters, the code in columns 72 to 79).
std::string find_transaction_row(const frame::Session& s, const db::Cursor& th);

}  // namespace acc::office
