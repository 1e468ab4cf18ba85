// `find_purchase_order`, the picker of one supplier's purchase orders whose status is
// in a set: opened modally with the supplier's internal code (empty or none: the
// supplier picker asks first) and the status digits ("1234567" when none are given);
// hands back the order code as stored (8), or an empty text. Oldest first, a page at a
// time through the supplier's orders (po_th order 1), so no order of the supplier is cut
// off. An unknown supplier is told and the picker closes; a second copy closes itself.
#pragma once

#include <string>

#include "frame/procs/index_pages.h"
#include "frame/window/window.h"

namespace acc::purchase {

class find_purchase_order : public frame::Window {
public:
    find_purchase_order();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    static constexpr int page_rows = 15;
    static constexpr int row_width = 87;
    static constexpr const char* heading =
        "Ord.Date  Req.Date  Order   Description                  Value  Status";
    // A row as it is laid out: the order code stands after its visible 87 characters.
    static std::string row_of(const std::string& odate, const std::string& ddate, const std::string& pcode,
                              const std::string& desc, const std::string& value, int status);

private:
    void show_page(int n);
    void choose();

    forms::Label& lbl_accno_caption_;
    forms::Label& lbl_accno_;
    forms::Label& lbl_name_caption_;
    forms::Label& lbl_name_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Label& lbl_hint_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;

    std::string acode_, statuses_;
    frame::IndexPages pages_{page_rows};
};

void register_find_purchase_order(forms::Registry& r);

}  // namespace acc::purchase
