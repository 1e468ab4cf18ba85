// The order the entry window shows, as one value: the header's fields, the line array,
// the window's own values (the order's type, its customer or job, the settings copied at
// opening) and what the opening decided (caption suffix, Build Up, the customer fields).
//
// The opening code picks the mode by its first letter, upper case only (lower case and
// any other letter open a new stock order): "P" + order code loads an order not yet on
// order; "S" + supplier, "K" + stock item, "C"/"A" + customer (positions 11-25 the
// customer's order reference), "N" + customer text (name 2-41, telephone 43-62,
// reference 63-77) and "J" + job open a new one. `po_order_open` reads what the mode
// names and gives the order, or the message after which the window closes; nothing is
// written but the order number a new order takes at opening (slot 73 below 2). The lock
// a loaded order is held under is the window's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "platform/sys/date.h"
#include "platform/sys/value.h"
#include "purchase/po_lines.h"
#include "purchase/po_settings.h"

namespace acc::purchase {

enum class PoMode { plain, load, supplier, item, customer, walk_in, job };

struct PoOpening {
    PoMode mode = PoMode::plain;
    std::string code;       // positions 2-9 as given (8): order, supplier, item, customer or job
    std::string reference;  // the customer's order reference (modes C, A and N)
    std::string customer;   // mode N: the customer text from position 2
};
PoOpening po_opening(const Value& code);

// The opening's captions.
inline constexpr const char* po_caption = "Purchase Order Processing  -  Create a Purchase Order";
inline constexpr const char* po_no_number = "N/A";

struct PoOrder {
    bool is_new = true;
    std::string pcode;  // empty while a new order has no number
    int type = 1;       // 1 stock, 2 customer, 3 job
    std::string ccode = std::string(8, ' '), jcode = std::string(8, ' ');
    // Name (40) + telephone (20) of a customer without an account, or of a loaded order.
    std::string customer;
    std::string acode = std::string(8, ' '), dcode = std::string(8, ' '), dcs = " ";
    std::string altaddr;
    int jitem = 0;  // highest job part line in use

    std::string supplier;  // internal code of the supplier to enter; empty: still to be chosen
    // Details page.
    std::string desc = std::string(20, ' ');
    std::string cust_name = std::string(40, ' '), cust_tel = std::string(20, ' '), cust_ref = std::string(15, ' ');
    std::string cust_accno;          // the customer account's visible code (mode C/A)
    bool customer_editable = false;  // name, telephone and reference (mode N)
    bool reference_editable = false; // the reference alone (mode C/A)
    bool customer_account = false;   // the Customer Account button
    Date odate, ddate, auth_on;
    std::string dept = std::string(8, ' '), auth_by = std::string(8, ' '), curr, notes;
    Decimal rate = Decimal(1);  // of the order's currency
    std::string daddr;  // a new order: slot 63's own address; empty: the window puts the company's

    std::string caption_suffix;
    bool build_up = true;  // Build Up Order From Stock may be offered

    PoSettings settings;  // read at opening
    int esd_calc = 1;     // slot 501
    PoLines lines;
};

struct PoOpened {
    std::optional<PoOrder> order;
    // Else the message shown before the window closes.
    std::string message, title;
    frame::Tone tone = frame::Tone::stop;
};

// `sales_access`: the user may open the sales ledger (the Customer Account button);
// `today`: the working date a new order is dated.
PoOpened po_order_open(const Book& c, const PoOpening& o, bool sales_access, const Date& today);

// The order's authoriser typed as an employee reference (`em_ed` by `ed_ref`); an empty
// one is no authoriser. Found: `id` its `ed_id` (kept and saved), the caption its display
// name and the help line its purchase authorisation limit in `base_currency` (shown only,
// never compared with the order); one who left before `today` is marked "Not a current
// employee?" and still kept. Not found: marked "Authorized?", no id.
struct PoAuthoriser {
    bool marked = false;
    std::string id = std::string(8, ' ');
    std::string caption, help;
};
PoAuthoriser po_check_authoriser(const Book& c, std::string_view typed, const Date& today,
                                 std::string_view base_currency);

}  // namespace acc::purchase
