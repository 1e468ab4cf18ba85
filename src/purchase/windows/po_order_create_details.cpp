// The purchase order entry window's Details page: its fields and their checks (the dates
// in an open account period, the department, the authoriser, the currency and its rate),
// the pickers, the delivery address taken from a customer, one of its delivery addresses
// or a supplier, the alternative supplier address, and the customer's account.
#include "access/rights.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/windows/po_order_create.h"
#include "sales/sl_document.h"

namespace acc::purchase {

namespace {

// Starts with Sunday because day_of takes dow() - 1 as the index: 1 gives Sunday and 7 gives
// Saturday. A blank date gives an empty text and does not reach the table.
const char* const day_names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
std::string day_of(const Date& d) { return d.blank() ? std::string() : day_names[(d.dow() - 1) % 7]; }
// A box that holds no date, such as one left empty, reads as a blank Date, so the checks need to
// test blank() only. date_value is the way back: a blank Date becomes an empty Value.
Date date_in(const forms::Control& c) { return c.value().kind() == Value::Kind::Date ? c.value().date() : Date(); }
Value date_value(const Date& d) { return d.blank() ? Value() : Value(d); }

// An account's or a delivery record's name and address (fields `prefix` + "name", ...) as
// a delivery address: the name, each address line that is not empty and the post code,
// each trimmed and ended by a carriage return.
std::string address_of(const db::Cursor& ac, const std::string& prefix = "ac_") {
    // With name "Smith", addr1 "1 Road", the other lines empty and post code "AB1", the result is
    // "Smith\r1 Road\rAB1\r". At most it has seven lines: the name, five address lines and the
    // post code.
    std::string out = text::trim(ac.text(prefix + "name")) + "\r";
    for (const char* f : {"addr1", "addr2", "addr3", "addr4", "addr5"})
        if (!text::trim(ac.text(prefix + f)).empty()) out += text::trim(ac.text(prefix + f)) + "\r";
    // The post code is not tested as the address lines are, so an empty one still adds a bare
    // carriage return at the end.
    return out + text::trim(ac.text(prefix + "pcode")) + "\r";
}

}  // namespace

// Lays the left column out from a running top that the three helpers share by reference, and the
// right column at fixed places. The handlers are attached by bind_details at the end, when the
// controls exist.
void po_order_create::build_details(forms::Page& p) {
    int top = 12;
    p.add<forms::Label>("lbl_general", "  General").move(10, top, 200, 20);
    top += 24;
    // Places a caption and its box at the current top but does not move on. A row that ends with
    // note() advances there; a row without a note has to add its own 28, or the next field would
    // lie on top of it.
    auto field = [&](const char* name, const char* caption, int width, int max_length) -> forms::TextBox& {
        p.add<forms::Label>(std::string("lbl_") + name, caption).move(10, top + 3, 110, 20);
        auto& b = p.add<forms::TextBox>(std::string("txt_") + name, Value());
        b.move(124, top, width, 22);
        // A max_length of 0 marks a date box: it keeps an empty Value instead of an empty text and
        // gets an input mask from the caller. A text box gets the "!" format, which the free-text
        // fields set back to "" afterwards.
        if (max_length) {
            b.set_value(Value(std::string()));
            b.set_max_length(max_length);
            b.set_format("!");
        }
        return b;
    };
    auto find = [&](const char* name, int left, const char* help) -> forms::Button& {
        auto& b = p.add<forms::Button>(name, "F");
        b.move(left, top, 26, 22);
        b.set_help_text(help);
        return b;
    };
    auto note = [&](const char* name, int left, int width) -> forms::Label& {
        auto& l = p.add<forms::Label>(name, "");
        l.move(left, top + 3, width, 20);
        // The step to the next row happens here, so this must be the last helper called for a row;
        // a picker button placed after it would land one row too low.
        top += 28;
        return l;
    };
    txt_odate_ = &field("odate", "Order Date", 110, 0);
    txt_odate_->set_input_mask("99/99/9999");
    cmd_find_date1_ = &find("cmd_find_date1", 238, "Select the order date you require from a calendar.  Would usually be today.");
    lbl_oday_ = &note("lbl_oday", 270, 150);
    txt_ddate_ = &field("ddate", "Delivery Date", 110, 0);
    txt_ddate_->set_input_mask("99/99/9999");
    cmd_find_date2_ = &find("cmd_find_date2", 238, "Select the delivery date you require from a calendar.");
    lbl_dday_ = &note("lbl_dday", 270, 150);
    txt_desc_ = &field("desc", "Description", 200, 20);
    txt_desc_->set_format("");
    p.add<forms::Label>("lbl_desc_hint", "(job ref., client name, etc)").move(330, top + 3, 200, 20);
    top += 28;
    txt_dept_ = &field("dept", "Department", 100, 8);
    cmd_find_dept_ = &find("cmd_find_dept", 228,
                           "Select the department this purchase order is for, from a list of departments.");
    lbl_dept_ = &note("lbl_dept_desc", 260, 260);
    txt_auth_ = &field("auth", "Authorised by", 100, 8);
    cmd_find_id1_ = &find("cmd_find_id1", 228,
                          "Select who authorised this purchase order is for, from a list of people authorised to purchase.");
    lbl_auth_name_ = &note("lbl_auth_name", 260, 260);
    txt_auth_on_ = &field("auth_on", "Authorised on", 110, 0);
    txt_auth_on_->set_input_mask("99/99/9999");
    cmd_find_id2_ = &find("cmd_find_id2", 238, "Select the date the purchase order was authorised on from a calendar.");
    lbl_auth_day_ = &note("lbl_auth_day", 270, 150);
    txt_currency_ = &field("currency", "Currency", 100, 8);
    cmd_find_curr_ = &find("cmd_find_curr", 228, "Select the currency this purchase order from a list of currencies.");
    lbl_currency_desc_ = &note("lbl_currency_desc", 260, 260);
    top += 8;
    p.add<forms::Label>("lbl_customer_details", "Customer Details").move(10, top, 200, 20);
    top += 24;
    txt_cust_name_ = &field("cust_name", "Name", 340, 40);
    txt_cust_name_->set_format("");
    top += 28;
    txt_cust_tel_ = &field("cust_tel", "Tel.", 200, 20);
    txt_cust_tel_->set_format("");
    top += 28;
    txt_cust_ref_ = &field("cust_ref", "P/O Ref.", 160, 15);
    txt_cust_ref_->set_format("");
    top += 28;
    cmd_customer_account_ = &p.add<forms::Button>("cmd_customer", "Customer Account");
    cmd_customer_account_->move(124, top, 160, 26);
    // The right and the customer code are tested at the click, besides the enabled state that
    // show_details gives the button, so an order without a customer opens nothing.
    cmd_customer_account_->on_click = [this] {
        if (app().rights().may_open(company::Area::sales_ledger) && !text::trim(order_.ccode).empty())
            app().doform("sl_account_details", {Value(order_.ccode)});
    };

    p.add<forms::Label>("lbl_delivery_details", "Delivery Details").move(540, 12, 200, 20);
    p.add<forms::Label>("lbl_daddr", "Delivery Address:").move(540, 36, 200, 20);
    edt_daddr_ = &p.add<forms::EditBox>("edt_daddr");
    edt_daddr_->move(540, 58, 280, 126);
    // 315 is seven lines of 45 characters, the limits told in the note below.
    edt_daddr_->set_max_length(315);
    p.add<forms::Label>("lbl_daddr_note", "This gets printed on the purchase order.  Maximum length is seven lines, no "
                                          "more than 45 characters on each line.")
        .move(540, 186, 280, 40);
    // Carries the address of the pointer member, so that the loop both creates the button and
    // stores it in its member for bind_details.
    struct AddressButton {
        const char* name;
        const char* caption;
        const char* help;
        forms::Button** button;
    };
    // The three address buttons take 230, 260 and 290, which leaves 320 for the alternative
    // address and 350 as the base of the notes: label at 354, box at 376, remark at 448.
    int button_top = 230;
    for (const AddressButton& a :
         {AddressButton{"cmd_find_cust_addr", "Find Customer Address",
                        "Use a customer account address as the required delivery address for this order.",
                        &cmd_find_cust_addr_},
          AddressButton{"cmd_find_cust_del_addr", "Customer Delivery Address",
                        "Use a customer delivery address as the required delivery address for this order.  Every "
                        "customer can have one or more delivery addresses setup in their account.",
                        &cmd_find_cust_del_addr_},
          AddressButton{"cmd_find_supp_addr", "Find Supplier Address",
                        "Use the address of a supplier as the required delivery address for this order.",
                        &cmd_find_supp_addr_}}) {
        *a.button = &p.add<forms::Button>(a.name, a.caption);
        (*a.button)->move(540, button_top, 280, 26);
        (*a.button)->set_help_text(a.help);
        button_top += 30;
    }
    cmd_alt_address_ = &p.add<forms::Button>("cmd_alt_address", "Alternative Supplier Address");
    cmd_alt_address_->move(540, button_top, 280, 26);
    cmd_alt_address_->set_tool_tip("Enter an alternative name & address for the supplier");
    button_top += 30;
    p.add<forms::Label>("lbl_notes", "Notes:").move(540, button_top + 4, 200, 20);
    edt_notes_ = &p.add<forms::EditBox>("edt_notes");
    edt_notes_->move(540, button_top + 26, 280, 70);
    p.add<forms::Label>("lbl_notes_note",
                        "These notes do not get printed on the Purchase Order, they are for your reference only.")
        .move(540, button_top + 98, 280, 40);
    p.on_mouse_enter = [this] { set_help_line(""); };
    p.on_click = [this] { set_help_line("Enter any details in here concerning delivery date, delivery address, etc."); };
    // Has to stay last: it dereferences the page's control pointers, which are null until the code
    // above has run.
    bind_details();
}

void po_order_create::bind_details() {
    txt_odate_->on_valid = [this] { return check_order_date(*txt_odate_, *lbl_oday_, "DATE REQUIRED!!!"); };
    txt_ddate_->on_valid = [this] { return check_order_date(*txt_ddate_, *lbl_dday_, "DATE REQUIRED!!"); };
    // Returns true whatever the outcome, so a wrong authorisation date is told and marked but does
    // not hold the focus. The order and delivery dates differ here, as their handlers return the
    // result of the check.
    txt_auth_on_->on_valid = [this] {
        check_auth_on(true);
        return true;
    };
    txt_dept_->on_valid = [this] {
        check_department();
        return true;
    };
    txt_auth_->on_valid = [this] {
        check_authoriser();
        return true;
    };
    // allow_commands comes second because OK and Print Order depend on the currency_ok_ that
    // check_currency has just set.
    txt_currency_->on_valid = [this] {
        check_currency();
        allow_commands();
        return true;
    };
    txt_desc_->on_valid = [this] {
        order_.desc = text::pad_right(text_of(txt_desc_->value()), 20);
        return true;
    };
    edt_daddr_->on_valid = [this] {
        order_.daddr = text_of(edt_daddr_->value());
        return true;
    };
    edt_notes_->on_valid = [this] {
        order_.notes = text_of(edt_notes_->value());
        return true;
    };
    // One handler serves three fields through a pointer to member. The box and the member pointer
    // are captured by value because the loop variables are gone when the handler runs. The text is
    // padded to the length the member already has, so that width is not repeated here.
    for (auto [box, field] : {std::pair{txt_cust_name_, &PoOrder::cust_name}, {txt_cust_tel_, &PoOrder::cust_tel},
                              {txt_cust_ref_, &PoOrder::cust_ref}})
        box->on_valid = [this, box, field] {
            order_.*field = text::pad_right(text_of(box->value()), (order_.*field).size());
            return true;
        };
    // The pickers: a cancelled one changes nothing; a choice is checked as if typed.
    auto pick_date = [this](forms::TextBox& box, forms::Control& next) {
        const Value got = app().call("find_date", {box.value()});
        // A result that is not a date, or is a blank one, leaves the box and the order untouched.
        if (got.kind() != Value::Kind::Date || got.date().blank()) return;
        box.set_value(got);
        // The check is run by hand after the value is set. If it refuses the date, the focus does
        // not move on to the next field.
        if (box.on_valid()) runtime().set_focus(next);
    };
    // pick_date is captured by value: it is a local of bind_details and no longer exists when the
    // button is clicked.
    cmd_find_date1_->on_click = [this, pick_date] { pick_date(*txt_odate_, *txt_dept_); };
    cmd_find_date2_->on_click = [this, pick_date] { pick_date(*txt_ddate_, *txt_odate_); };
    cmd_find_id2_->on_click = [this, pick_date] { pick_date(*txt_auth_on_, *txt_currency_); };
    auto pick_code = [this](const char* picker, forms::TextBox& box, forms::Control& next) {
        const std::string got = text::trim(text_of(app().call(picker)));
        if (got.empty()) return;
        box.set_value(Value(got));
        // The result is ignored, which suits the two boxes this is used for: the department and
        // currency handlers return true even for a code they mark.
        box.on_valid();
        runtime().set_focus(next);
    };
    cmd_find_dept_->on_click = [this, pick_code] { pick_code("find_department", *txt_dept_, *txt_auth_); };
    // Does not go through pick_code because this picker takes parameters. The check is called
    // directly, as the box's own handler would do.
    cmd_find_id1_->on_click = [this] {
        const std::string got = text::trim(text_of(app().call("find_employee", {Value(std::string()), Value("P")})));
        if (got.empty()) return;
        txt_auth_->set_value(Value(got));
        check_authoriser();
        runtime().set_focus(*txt_auth_on_);
    };
    cmd_find_curr_->on_click = [this, pick_code] { pick_code("find_currency_type", *txt_currency_, *edt_notes_); };
    // A delivery address from an account; the order's own deliver-to codes stay.
    auto address = [this](const char* picker, const char* table, const db::IndexOrder& by_number) {
        const std::string got = text::trim(text_of(app().call(picker)));
        if (got.empty()) return;
        frame::TableVisit ac(ctx(), table);
        ac->set_order(by_number);
        // A number over eight characters or not on file leaves the address as it was. The number
        // is padded on the right to fit the index, as in check_supplier.
        if (got.size() > 8 || !ac->seek_exact(text::pad_right(got, 8))) return;
        // The order and the box are both set. The box's handler copies typed text into the order,
        // but this change does not come from typing.
        order_.daddr = address_of(*ac);
        edt_daddr_->set_value(Value(order_.daddr));
    };
    cmd_find_cust_addr_->on_click = [address] { address("find_customer", "sl_ac", data::sl_ac::by_number); };
    cmd_find_supp_addr_->on_click = [address] { address("find_supplier", "pl_ac", data::pl_ac::by_number); };
    // One of a customer's delivery addresses: the customer first, then its address.
    cmd_find_cust_del_addr_->on_click = [this] {
        const std::string accno = text::trim(text_of(app().call("find_customer")));
        if (accno.empty() || accno.size() > 8) return;
        // Declared outside the block so that the code outlives the visit to sl_ac. The visit ends
        // before the second picker is called, and the table is not held by this handler while that
        // picker is open.
        std::string acode;
        {
            frame::TableVisit ac(ctx(), "sl_ac");
            ac->set_order(data::sl_ac::by_number);
            if (!ac->seek_exact(text::pad_right(accno, 8))) return;
            acode = ac->text("ac_acode");
        }
        const std::string dcode = text::trim(text_of(app().call("find_customer_delivery", {Value(acode)})));
        if (dcode.empty() || dcode.size() > 8) return;
        frame::TableVisit da(ctx(), "sl_da");
        da->set_order(data::sl_da::by_code);
        // Delivery codes are padded on the left, unlike account numbers: "12" is looked up as six
        // spaces and "12". Padding on the right would miss the record.
        if (!da->seek_exact(text::pad_left(dcode, 8))) return;
        order_.daddr = address_of(*da, "da_");
        edt_daddr_->set_value(Value(order_.daddr));
    };
    cmd_alt_address_->on_click = [this] {
        // The answer is stored without a test. An empty one removes the alternative address, and
        // show_supplier_name then goes back to the name on the account.
        order_.altaddr = text_of(app().call("pl_tran_invoice_address", {Value(order_.altaddr), Value(false)}));
        show_supplier_name();
    };
}

// Order and delivery dates: empty is marked and may be left; a date outside every open
// account period is told (check_date) and keeps the focus.
bool po_order_create::check_order_date(forms::TextBox& box, forms::Label& day, const char* required) {
    // The date goes into the order before it is checked, so a refused date is already there while
    // the focus is held, until another replaces it. The box's address decides the member: the
    // order date box writes odate and any other box writes ddate.
    const Date d = date_in(box);
    (&box == txt_odate_ ? order_.odate : order_.ddate) = d;
    details_flags_.set(box, d.blank());
    day.set_caption(d.blank() ? required : day_of(d));
    if (d.blank()) return true;
    return frame::check_date(app(), box.value());
}

void po_order_create::check_auth_on(bool tell) {
    const Date d = date_in(*txt_auth_on_);
    order_.auth_on = d;
    details_flags_.set(*txt_auth_on_, false);
    // The authorisation date is optional, so blank is neither marked nor told. The mark was
    // cleared just above, which removes one left by an earlier wrong date.
    if (d.blank()) return lbl_auth_day_->set_caption("");
    // Both calls test the same value; tell picks the one that shows a message. The result then
    // drives the mark and the caption in either case.
    const bool ok = tell ? frame::check_date(app(), txt_auth_on_->value()) : frame::check_date_ok(app(), txt_auth_on_->value());
    details_flags_.set(*txt_auth_on_, !ok);
    lbl_auth_day_->set_caption(ok ? day_of(d) : "Date not valid");
}

// The authoriser: the name or the mark beside it, the limit on the help line; the id
// found is kept (also of one who has left), none for a reference not found.
void po_order_create::check_authoriser() {
    frame::Session& s = app();
    const PoAuthoriser a =
        po_check_authoriser(s.book(session(), name()), text_of(txt_auth_->value()), s.program.date, s.company().app_currency);
    order_.auth_by = a.id;
    details_flags_.set(*txt_auth_, a.marked);
    lbl_auth_name_->set_caption(a.caption);
    // An empty help text is not written, so the line keeps what it showed before.
    if (!a.help.empty()) set_help_line(a.help);
}

void po_order_create::check_department() {
    const std::string code = text::upper(text::trim(text_of(txt_dept_->value())));
    // Stored before the lookup, in capitals and padded to eight, so an unknown code stays in the
    // order and is only marked: "sa" becomes "SA" and six spaces.
    order_.dept = text::pad_right(code, 8);
    details_flags_.set(*txt_dept_, false);
    if (code.empty()) return lbl_dept_->set_caption("");
    const auto desc = code_desc("D", code);
    // code_desc returns no value for a code it can not find, which is not the same as an empty
    // description: only the former sets the mark and shows "Department?".
    details_flags_.set(*txt_dept_, !desc);
    lbl_dept_->set_caption(desc ? *desc : "Department?");
}

// The order's currency and its rate: an unknown currency, or one whose rate is not above
// 0, is marked "Currency?" and counts as unknown (the order can not be put on order).
void po_order_create::check_currency() {
    const frame::CompanyContext& co = app().company();
    std::string code = text::upper(text::trim(text_of(txt_currency_->value())));
    // An empty currency becomes the company's own, and the box is filled with it so that screen
    // and order agree.
    if (code.empty()) {
        code = text::trim(co.app_currency);
        txt_currency_->set_value(Value(code));
    }
    order_.curr = code;
    // The rate stays 1 unless a usable record is found below, so an unknown currency does not keep
    // the rate of the one entered before.
    order_.rate = Decimal(1);
    frame::TableVisit cd(ctx(), "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    // The key is the type "C" followed by the code padded to eight: "usd" is looked up as "CUSD"
    // and five spaces. The rate is read last in the chain, so the cursor stands on the right
    // record by then.
    currency_ok_ = code.size() <= 8 && cd->seek_exact("C" + text::pad_right(code, 8)) &&
                   cd->number("cd_value") > Decimal(0);
    details_flags_.set(*txt_currency_, !currency_ok_);
    const bool foreign = code != text::trim(co.app_currency);
    if (!currency_ok_) {
        lbl_currency_desc_->set_caption("Currency?");
    } else {
        order_.rate = cd->number("cd_value");
        lbl_currency_desc_->set_caption(cd->trimmed(data::ac_cd::cd_desc));
        set_help_line("Exchange rate for this currency is " + order_.rate.to_string() + " and it was last updated on " +
                      cd->text("cd_ncode1"));
    }
    // The retail stays in the company's currency; an unknown code leaves its heading.
    lbl_currency_->set_caption(foreign && currency_ok_ ? code : std::string());
    lbl_currency_->set_visible(foreign && currency_ok_);
    if (currency_ok_)
        lbl_retail_heading_->set_caption(foreign ? "Retail (" + text::trim(co.app_currency) + ")" : "Retail Each");
}

// Copies the order into the boxes and checks nothing. The names, weekdays and marks beside them
// come from the check methods, so a caller that changes the order has to run those as well.
void po_order_create::show_details() {
    txt_desc_->set_value(Value(text::rtrim(order_.desc)));
    txt_odate_->set_value(date_value(order_.odate));
    txt_ddate_->set_value(date_value(order_.ddate));
    txt_dept_->set_value(Value(text::rtrim(order_.dept)));
    // The order holds the authoriser's id while the box shows the reference, so it is looked up
    // here; check_authoriser turns the reference back into an id.
    txt_auth_->set_value(Value(text::trim(sales::get_em_ref(app().book(session(), name()), order_.auth_by))));
    txt_auth_on_->set_value(date_value(order_.auth_on));
    txt_currency_->set_value(Value(text::trim(order_.curr)));
    txt_cust_name_->set_value(Value(text::rtrim(order_.cust_name)));
    txt_cust_tel_->set_value(Value(text::rtrim(order_.cust_tel)));
    txt_cust_ref_->set_value(Value(text::rtrim(order_.cust_ref)));
    for (forms::TextBox* b : {txt_cust_name_, txt_cust_tel_}) b->set_read_only(!order_.customer_editable);
    // The reference has a flag of its own: it can be typed if either flag is set, while the name
    // and telephone need customer_editable.
    txt_cust_ref_->set_read_only(!order_.customer_editable && !order_.reference_editable);
    cmd_customer_account_->set_enabled(order_.customer_account);
    edt_daddr_->set_value(Value(order_.daddr));
    edt_notes_->set_value(Value(order_.notes));
}

// The checks a loaded order's fields get, in the page's order (the dates' messages told).
void po_order_create::check_details(bool loaded) {
    if (loaded) {
        // The results are ignored: a date outside the open periods is told while the order is
        // opening, but does not stop it.
        for (auto [box, day, required] : {std::tuple{txt_odate_, lbl_oday_, "DATE REQUIRED!!!"},
                                          std::tuple{txt_ddate_, lbl_dday_, "DATE REQUIRED!!"}})
            check_order_date(*box, *day, required);
        check_department();
        check_authoriser();
        check_auth_on(true);
    } else {
        // Nothing is told on this path, and the department and authoriser are not looked up, so
        // their notes stay empty for a new or viewed order.
        lbl_oday_->set_caption(day_of(order_.odate));
        // A stored order only viewed: its dates as they are, nothing told.
        if (view_only_) lbl_dday_->set_caption(day_of(order_.ddate));
    }
    // Runs on both paths, because currency_ok_ starts as false and Init calls allow_commands
    // straight after this.
    check_currency();
}

}  // namespace acc::purchase
