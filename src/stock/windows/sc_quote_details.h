// `sc_quote_details` and `sc_reserve_details`: a price quoted for a stock item, or a
// quantity reserved, for a customer or a named person until a date and time. One class,
// its variant read from the name it was opened by. Opened with a record number of sc_rq:
// that record, shown only, held under its record lock while the window is open, and
// cancelled by its button (sc_cancel_quote). Opened with a text and an item code: a new
// one (the customer picker first when the text is empty, else the text is a visible
// account code), saved by OK (sc_save_quote / sc_save_reservation). The inputs' checks
// colour or warn; OK is disabled only without an accepted item and, as a mend, for a
// negative quoted price. Nothing is handed back.
#pragma once

#include <optional>
#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "stock/sc_quotes.h"

namespace acc::stock {

class sc_quote_details : public frame::Window {
public:
    explicit sc_quote_details(std::string name);
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::TextBox& txt_acode;
    forms::Button& cmd_find_acode;
    forms::Label& lbl_name;
    forms::TextBox& txt_sku;
    forms::Button& cmd_find_sku;
    forms::Label& lbl_desc;
    forms::Label& lbl_retail;
    forms::Label& lbl_discounted;
    forms::Label& lbl_cost;
    forms::TextBox& txt_ref;
    forms::TextBox& txt_qty;  // reservations only
    forms::TextBox& txt_price;
    forms::TextBox& txt_prcper;
    forms::TextBox& txt_udate;
    forms::Button& cmd_find_udate;
    forms::TextBox& txt_utime;
    forms::TextBox& txt_rwho;
    forms::Label& lbl_rdate;
    forms::Label& lbl_rtime;
    forms::Label& lbl_cdate;
    forms::Label& lbl_ctime;
    forms::Label& lbl_cwho;
    forms::Label& lbl_order;  // reservations only
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;
    forms::Button& cmd_cancel_existing;
    forms::Button& cmd_help;

private:
    bool reservation() const { return reserve_; }
    bool open_existing(int64_t recno);
    bool open_new();
    void show_customer(const std::optional<QuoteCustomer>& cu, bool unknown);
    void show_item(const QuoteItem& it);
    void accept_account(bool tell);
    void accept_item();
    void check_number(forms::TextBox& box);
    void check_date();
    void check_initials();
    void ok_rule();
    void save();
    void cancel_existing();

    bool reserve_ = false;
    bool new_ = false, close_at_once_ = false, held_ = false;
    int64_t recno_ = 0;
    std::string acode_, band_, scode_, ocode_;
    bool item_ok_ = false;
    Decimal discounted_;  // the discounted price each of the item last accepted
    frame::InputFlags flags_;
};

void register_quote_windows(forms::Registry& r);

}  // namespace acc::stock
