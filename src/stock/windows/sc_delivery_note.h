// What the two delivery-note windows share: `sc_receive_stock_1`/`_2` (stock received
// from a supplier outside the purchase orders) and `sc_return_stock_1`/`_2` (stock sent
// back to a supplier). The supplier, reference and date over the line grid
// (sc_delivery_grid.h), OK, Cancel, Help, the other address, the notes and Barcodes; a
// stored note shown read-only.
//
// The window holds no lock and writes no table: OK (and the return's Delivery Note
// button) hands the note to the engine (stock/sc_delivery.h), which saves it whole in one
// transaction or refuses it with nothing written; the window shows the refusal and stays
// open. A line with a quantity and no item it can save keeps the note from being saved,
// the message naming the line.
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "stock/windows/sc_delivery_grid.h"

namespace acc::stock {

class DeliveryNoteWindow : public frame::Window {
public:
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

protected:
    DeliveryNoteWindow(std::string name, bool receipt);

    // Places the header, the grid and the common buttons; the wide layout (`_2`) gives the
    // description more room. The y below the common buttons, for the window's own.
    int place_common();
    int width() const { return wide_ ? 1020 : 820; }

    // The window's own opening of a new note (after the common one).
    virtual void open_new() {}
    // The header's texts and the hint of each window.
    void check_supplier();
    void check_date(bool warn_duplicate);
    // Saves the note when it is new: false, told, when it cannot be.
    bool save_note();
    // Makes the saved or viewed note read-only.
    void make_read_only();
    void view(const StoredNote& n);
    std::string supplier_name() const;

    bool receipt_;
    bool wide_ = false;
    bool new_ = true, exit_ = false, supplier_ok_ = false;
    std::string acode_, altaddr_, notes_, href_;

    forms::Label& lbl_supplier_;
    forms::TextBox& txt_supplier_;
    forms::Button& cmd_supplier_;
    forms::Label& lbl_supplier_name_;
    forms::Label& lbl_ref_;
    forms::TextBox& txt_ref_;
    forms::Label& lbl_date_;
    forms::TextBox& txt_date_;
    forms::Button& cmd_date_;
    forms::Label& lbl_day_;
    forms::Label& lbl_currency_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
    forms::Button& cmd_address_;
    forms::Button& cmd_notes_;
    forms::Button& cmd_barcodes_;
    DeliveryGrid grid_;
    frame::InputFlags flags_;

private:
    void pick_supplier();
    void pick_date();
    void ok();
    void cancel();
    void alt_address();
    void add_notes();
    void barcodes();
};

}  // namespace acc::stock
