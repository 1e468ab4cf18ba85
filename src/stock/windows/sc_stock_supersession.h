// The supersession windows of a stock item, opened from the stock item window's
// Supersessions page:
// - `sc_stock_superceed` ("Supersede Stock Item"), opened with the item's internal code: a
//   new stock code and description for the item, the old ones kept as an alias;
// - `sc_stock_supercession_add` ("Add Supersession"), opened with the calling item window's
//   name and the item's internal code: an old stock code added as an alias, the item that
//   had it merged in first (the busy window "Merging stock items..." meanwhile), the
//   calling window showing the item again afterwards;
// - `sc_stock_alternative_add` ("Add an Alternative Stock Item"), opened with the item's
//   internal code and, for a caller that waits for it, any second value: another item
//   linked as its alternative.
// Each checks its input as it is left and writes on OK in one engine call
// (stock/sc_relations.h); none checks rights itself (the page enables its buttons).
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_stock_superceed : public frame::Window {
public:
    sc_stock_superceed();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    forms::TextBox& txt_sku;
    forms::TextBox& txt_desc;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;
    forms::Button& cmd_help;

private:
    void check_sku();
    std::string scode_;
    const forms::Control* over_ = nullptr;  // the button under the mouse pointer
    frame::InputFlags flags_{frame::normal_colour};
};

// The alias window and the alternative window share their shape: the item above, a stock
// code typed or picked below.
class sc_stock_code_entry : public frame::Window {
public:
    sc_stock_code_entry(std::string name, const char* title, const char* note);
    bool Load() override;
    void Unload() override;

    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    forms::Label& lbl_note;
    forms::TextBox& txt_sku;
    forms::Button& cmd_find;
    forms::TextBox& txt_desc;
    forms::Label& lbl_found;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;
    forms::Button& cmd_help;

protected:
    // Checks the code typed; `tell`: say what is wrong.
    virtual void check_sku(bool tell) = 0;
    virtual void save() = 0;
    std::string scode_;
    const forms::Control* over_ = nullptr;  // the button under the mouse pointer
    frame::InputFlags flags_{frame::normal_colour};
};

class sc_stock_supercession_add : public sc_stock_code_entry {
public:
    sc_stock_supercession_add();
    bool Init() override;

    forms::CheckBox& chk_merge;

private:
    void check_sku(bool tell) override;
    void save() override;
    std::string caller_;
};

class sc_stock_alternative_add : public sc_stock_code_entry {
public:
    sc_stock_alternative_add();
    bool Init() override;

private:
    void check_sku(bool tell) override;
    void save() override;
    std::string found_;
};

void register_supersession_windows(forms::Registry& r);

}  // namespace acc::stock
