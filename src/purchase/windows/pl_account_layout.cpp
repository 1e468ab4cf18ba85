// The supplier account window's controls, made with it, and their help lines.
#include "purchase/windows/pl_account_details.h"

#include <stdexcept>
#include <tuple>

namespace acc::purchase {

namespace {

// Makes the caption first and the input after it, both on the same parent. That shared parent is
// what lets caption_of() find the caption later from the input alone. An empty label makes no
// caption, as for txt_addr2 to txt_addr5, so caption_of() must not be asked about those.
template <class Parent>
forms::TextBox& box(Parent& parent, const char* label, const std::string& name, int width) {
    // The first four characters of the name are taken as the prefix, so "txt_accno" gives
    // "lbl_accno". caption_of() builds the same name, so the two must change together. A name of
    // fewer than four characters makes substr throw.
    if (*label) parent.template add<forms::Label>("lbl_" + name.substr(4), label);
    auto& b = parent.template add<forms::TextBox>(name);
    // The limit is in characters, not pixels; place() gives the box its size on screen.
    b.set_max_length(width);
    return b;
}
// A box() that holds a number from the start: its value is set to a Decimal zero before any
// account is loaded. It passes 0 as the length and leaves the form of the input to the mask.
template <class Parent>
forms::TextBox& number_box(Parent& parent, const char* label, const std::string& name, const char* mask) {
    auto& b = box(parent, label, name, 0);
    b.set_value(Value(Decimal(0)));
    b.set_input_mask(mask);
    return b;
}
// Takes the whole name, prefix included, where box() works the caption's name out. The caption may
// be left empty for labels that get their text later, such as the name beside a code. Where the
// returned reference is dropped, place() finds the label again by its name.
template <class Parent>
forms::Label& label(Parent& parent, const std::string& name, const char* caption = "") {
    return parent.template add<forms::Label>(name, caption);
}
// Parent is either the window itself or one of its pages, so the one template serves the command
// row and the page buttons alike.
template <class Parent>
forms::Button& button(Parent& parent, const std::string& name, const char* caption) {
    return parent.template add<forms::Button>(name, caption);
}

}  // namespace

// C++ initialises members in the order the class declares them, whatever the order written here,
// so each page must be declared before the controls made on it. Where an initialiser is a list in
// brackets joined by commas, its parts run from left to right and the last one is what the member
// binds to. The earlier parts make labels that have no member, or fill txt_addr_ and lbl_ytd_
// along the way.
pl_account_details::pl_account_details()
    : Window("pl_account_details"),
      flags_(frame::normal_colour),
      txt_accno_(box(*this, "A/c Code", "txt_accno", 8)),
      cmd_find_(button(*this, "cmd_find", "Find")),
      txt_name_(box(*this, "Supplier", "txt_name", 50)),
      txt_pcode_((txt_addr_[0] = &box(*this, "Main Address", "txt_addr1", 40),
                  txt_addr_[1] = &box(*this, "", "txt_addr2", 40), txt_addr_[2] = &box(*this, "", "txt_addr3", 40),
                  txt_addr_[3] = &box(*this, "", "txt_addr4", 40), txt_addr_[4] = &box(*this, "", "txt_addr5", 40),
                  box(*this, "Post Code", "txt_pcode", 10))),
      txt_country_(box(*this, "Country", "txt_country", 8)),
      cmd_country_(button(*this, "cmd_country", "F")),
      lbl_country_(label(*this, "lbl_country_name")),
      pgf_(add<forms::PageFrame>("pgf")),
      pg_financial_(pgf_.add_page("pg_financial", "Financial")),
      pg_balances_(pgf_.add_page("pg_balances", "Balances")),
      pg_current_(pgf_.add_page("pg_current", "Trn: Current")),
      pg_history_(pgf_.add_page("pg_history", "Trn: History")),
      pg_remittance_(pgf_.add_page("pg_remittance", "Remittance")),
      pg_orders_(pgf_.add_page("pg_orders", "Orders")),
      pg_purchased_(pgf_.add_page("pg_purchased", "Purchased")),
      pg_proforma_(pgf_.add_page("pg_proforma", "Proforma & Factors")),
      pg_diary_(pgf_.add_page("pg_diary", "Diary")),
      pg_contacts_(pgf_.add_page("pg_contacts", "Contacts")),
      pg_general_(pgf_.add_page("pg_general", "General")),
      pgf_contact_(add<forms::PageFrame>("pgf_contact")),
      pg_main_contact_(pgf_contact_.add_page("pg_main_contact", "Main Contact Information")),
      pg_aci_(pgf_contact_.add_page("pg_aci", "Additional Contact Information")),
      cmd_prev_(button(*this, "cmd_prev", "Prev")),
      cmd_next_(button(*this, "cmd_next", "Next")),
      cmd_new_(button(*this, "cmd_new", "New")),
      cmd_save_(button(*this, "cmd_save", "Save")),
      cmd_ok_(button(*this, "cmd_ok", "OK")),
      cmd_clear_(button(*this, "cmd_clear", "Clear")),
      cmd_delete_(button(*this, "cmd_delete", "Delete")),
      cmd_change_(button(*this, "cmd_change", "Chge")),
      cmd_clipboard_(button(*this, "cmd_clipboard", "Clipboard")),
      cmd_map_(button(*this, "cmd_map", "Map")),
      cmd_emails_(button(*this, "cmd_emails", "List Emails")),
      cmd_tran_alloc_(button(*this, "cmd_tran_alloc", "Tran.Alloc.")),
      cmd_reminders_(button(*this, "cmd_reminders", "Reminders")),
      cmd_label_(button(*this, "cmd_label", "Print Label")),
      cmd_details_(button(*this, "cmd_details", "A/C Details")),
      cmd_purchases_(button(*this, "cmd_purchases", "Purchases")),
      cmd_help_(button(*this, "cmd_help", " Help")),
      cbo_status_((label(pg_main_contact_, "lbl_status", "Status"), pg_main_contact_.add<forms::ComboBox>("cbo_status"))),
      txt_tel1_(box(pg_main_contact_, "Telephone", "txt_tel1", 20)),
      txt_tel2_(box(pg_main_contact_, "Telephone 2", "txt_tel2", 20)),
      txt_fax1_(box(pg_main_contact_, "Fax", "txt_fax1", 20)),
      txt_fax2_(box(pg_main_contact_, "Fax 2", "txt_fax2", 20)),
      txt_web_(box(pg_main_contact_, "Web", "txt_web", 60)),
      cmd_web_(button(pg_main_contact_, "cmd_web", "View")),
      txt_email_(box(pg_main_contact_, "Email", "txt_email", 100)),
      cmd_email_(button(pg_main_contact_, "cmd_email", "Email")),
      chk_archive_(pg_main_contact_.add<forms::CheckBox>("chk_archive", "Archive Account")),
      lbl_created_(label(pg_main_contact_, "lbl_created")),
      lbl_updated_(label(pg_main_contact_, "lbl_updated")),
      lst_aci_(pg_aci_.add<forms::ListBox>("lst_aci")),
      cmd_aci_go_(button(pg_aci_, "cmd_aci_go", "Go")),
      cmd_aci_delete_(button(pg_aci_, "cmd_aci_delete", "Delete")),
      cmd_aci_edit_(button(pg_aci_, "cmd_aci_edit", "Edit/View")),
      cmd_aci_add_(button(pg_aci_, "cmd_aci_add", "Add")),
      txt_comref_((label(pg_financial_, "lbl_registration_group", "Registration Details"),
                   box(pg_financial_, "Company Registration No.", "txt_comref", 20))),
      txt_taxref_(box(pg_financial_, "VAT Registration Number", "txt_taxref", 20)),
      txt_payable_((label(pg_financial_, "lbl_payment_group", "Payment Details"),
                    box(pg_financial_, "Make Cheques payable to", "txt_payable", 60))),
      edt_payins_((label(pg_financial_, "lbl_payins", "Payment instructions"),
                   pg_financial_.add<forms::EditBox>("edt_payins"))),
      txt_pmcode_(box(pg_financial_, "Preferred payment method", "txt_pmcode", 8)),
      cmd_pmcode_(button(pg_financial_, "cmd_pmcode", "F")),
      lbl_pmcode_(label(pg_financial_, "lbl_pmcode_name")),
      txt_iban_(box(pg_financial_, "IBAN for Intnl. Payments", "txt_iban", 40)),
      txt_bic_(box(pg_financial_, "BIC for Intnl. Payments", "txt_bic", 12)),
      txt_bsort_(box(pg_financial_, "Sort Code", "txt_bsort", 40)),
      txt_baccnt_(box(pg_financial_, "Bank Account Number", "txt_baccnt", 20)),
      txt_accref_((box(pg_financial_, "Their account reference", "txt_accref", 20))),
      cbo_termst_((label(pg_financial_, "lbl_accref_note", "(ie. our a/c on their system)"),
                   label(pg_financial_, "lbl_credit_group", "Credit Details"), label(pg_financial_, "lbl_termst", "Credit Terms"),
                   pg_financial_.add<forms::ComboBox>("cbo_termst"))),
      txt_terms_(number_box(pg_financial_, "Credit Period", "txt_terms", "999")),
      lbl_terms_unit_(label(pg_financial_, "lbl_terms_unit", "(days)")),
      txt_credit_(number_box(pg_financial_, "Credit Limit", "txt_credit", "9999999999")),
      txt_curr_(box(pg_financial_, "Currency", "txt_curr", 8)),
      cmd_curr_(button(pg_financial_, "cmd_curr", "F")),
      lbl_curr_(label(pg_financial_, "lbl_curr_name")),
      cmd_currency_view_(button(pg_financial_, "cmd_currency_view", "Show/Print in Default Currency")),
      txt_disc_(box(pg_financial_, "Purchase Discount Band", "txt_disc", 2)),
      txt_taxxmpt_((label(pg_financial_, "lbl_disc_note", "(blank or 'D1'  to 'D5')"),
                    box(pg_balances_, "Default VAT code", "txt_taxxmpt", 2))),
      cmd_taxxmpt_(button(pg_balances_, "cmd_taxxmpt", "F")),
      lbl_taxxmpt_(label(pg_balances_, "lbl_taxxmpt_name")),
      txt_panal_(box(pg_balances_, "Default P/A code", "txt_panal", 8)),
      cmd_panal_(button(pg_balances_, "cmd_panal", "F")),
      lbl_panal_(label(pg_balances_, "lbl_panal_name")),
      txt_dept_(box(pg_balances_, "Default Dept. code", "txt_dept", 8)),
      cmd_dept_(button(pg_balances_, "cmd_dept", "F")),
      lbl_dept_(label(pg_balances_, "lbl_dept_name")),
      txt_link_(box(pg_balances_, "Link to Customer Account", "txt_link", 8)),
      cmd_link_(button(pg_balances_, "cmd_link", "F")),
      lbl_link_(label(pg_balances_, "lbl_link_name")),
      txt_eper_(number_box(pg_balances_, "Early Settlement Discount Rate", "txt_eper", "999.99")),
      txt_edays_((label(pg_balances_, "lbl_eper_note", "%  (percentage of goods total)"),
                  number_box(pg_balances_, "Early Settlement Discount Period", "txt_edays", "99"))),
      lbl_currency_note_((label(pg_balances_, "lbl_edays_note", "(number of days after invoice date)"),
                          label(pg_balances_, "lbl_purchases", "Purchases (excl. VAT)"),
                          lbl_ytd_[0] = &(label(pg_balances_, "lbl_ytd0_caption", "Year to Date"), label(pg_balances_, "lbl_ytd0")),
                          lbl_ytd_[1] = &(label(pg_balances_, "lbl_ytd1_caption", "One Year Ago"), label(pg_balances_, "lbl_ytd1")),
                          lbl_ytd_[2] = &(label(pg_balances_, "lbl_ytd2_caption", "Two Years Ago"), label(pg_balances_, "lbl_ytd2")),
                          lbl_ytd_[3] = &(label(pg_balances_, "lbl_ytd3_caption", "Three Years Ago"), label(pg_balances_, "lbl_ytd3")),
                          lbl_ytd_[4] = &(label(pg_balances_, "lbl_ytd4_caption", "Four Years Ago"), label(pg_balances_, "lbl_ytd4")),
                          lbl_ytd_[5] = &(label(pg_balances_, "lbl_ytd5_caption", "Five Years Ago"), label(pg_balances_, "lbl_ytd5")),
                          label(pg_balances_, "lbl_fy_note",
                                "These figures are based on your financial year.  NOT the calendar year. "),
                          label(pg_balances_, "lbl_currency_note"))),
      cmd_cis_(button(pg_balances_, "cmd_cis", "CIS Details")),
      cmd_cis_returns_(button(pg_balances_, "cmd_cis_returns", "CIS Returns")),
      edt_notes_((label(pg_general_, "lbl_notes", "Notes"), pg_general_.add<forms::EditBox>("edt_notes"))),
      cur_(pg_current_, pg_balances_),
      hist_(pg_history_),
      rem_(pg_remittance_),
      pro_(pg_proforma_),
      orders_(pg_orders_),
      purchased_(pg_purchased_),
      diary_(pg_diary_),
      people_(pg_contacts_),
      general_(pg_general_) {
    // What a load reads; the factor and contact lists open theirs when first shown
    // (keep_open), and the delete opens the rest of the ledger's tables for itself.
    uses_tables({"pl_ac", "pl_to", "pl_th", "pl_ra", "pl_rd", "ac_cd", "ac_st", "sl_ac"});
    set_caption("Supplier Account Details");
    set_key_preview(true);
    // Runs once every control exists, because it finds many of them by name. A name that is not
    // found throws out of this constructor, so a misspelt one shows as soon as the window is
    // opened.
    place();
    wire_frame();
    wire_pages();
    wire_current();
    wire_history();
    wire_remittance();
    // Sets the handlers of two pages, Orders and Purchased.
    wire_orders();
    wire_diary();
    wire_remembered();
    edt_notes_.set_help_text(
        "Notes for this supplier.  You can type what ever you like in here.  There is no limit on the number of "
        "characters.");
}

// The caption box() made beside an input: "lbl_" and the input's name after its prefix,
// among the input's siblings.
forms::Control& pl_account_details::caption_of(const forms::Control& input) const {
    // Drops the input's four-character prefix whatever it is, so a "cbo_" or "edt_" control works
    // as well as a "txt_" one, as long as its label was named to match.
    const std::string_view tail = std::string_view(input.name()).substr(4);
    // The name made on the stack: the window looks up some hundred captions as it opens.
    char made[64] = "lbl_";
    // The buffer holds 64 characters, four of them "lbl_", so a tail of up to 60 fits. A longer
    // one is built as a string instead, and an empty long_name means that the buffer is in use.
    const std::string long_name = tail.size() + 4 > sizeof made ? "lbl_" + std::string(tail) : std::string();
    // No closing zero is needed, as the view made from the buffer carries its own length. For
    // "txt_accno" the tail is the 5 characters "accno" and the view covers 9, "lbl_accno".
    if (long_name.empty()) tail.copy(made + 4, tail.size());
    // The view only points at the buffer or at long_name, so both are locals that last to the end
    // of the function.
    const std::string_view name = long_name.empty() ? std::string_view(made, tail.size() + 4) : long_name;
    // An input with no parent stands on the window itself, as txt_accno_ does, and its caption is
    // looked for there. For the others the search begins at the page that box() was given.
    forms::Control* c = input.parent() ? input.parent()->find(name) : forms::Form::find(name);
    // Throwing here keeps a null from reaching place(), which uses the result at once.
    if (!c) throw std::logic_error("pl_account_details: no caption " + std::string(name));
    return *c;
}

// Where each control stands, in design pixels: the code, name and address at the top
// left, the contact frame beside them, the eleven pages below, the commands at the foot.
// The controls are reached through the window's members and their pages, not by path.
void pl_account_details::place() {
    // The height of 22 suits inputs and buttons in a row; plain labels mostly pass 20 or 18
    // themselves.
    const auto at = [](forms::Control& c, int x, int y, int w, int h = 22) { c.move(x, y, w, h); };
    // A control the window keeps no member for, on its page.
    const auto on = [](const forms::Control& page, std::string_view name) -> forms::Control& {
        // Needed for group titles and notes such as lbl_registration_group, which were made inside
        // another member's initialiser and whose references were not kept.
        forms::Control* c = page.find(name);
        if (!c) throw std::logic_error("pl_account_details: no control " + std::string(name));
        return *c;
    };
    // The controls below are set out to fit this size: the page frame ends at 4 + 1072 = 1076
    // across, and the command row at 602 + 26 = 628 down.
    set_width(1080);
    set_height(634);
    at(caption_of(txt_accno_), 8, 10, 86);
    at(txt_accno_, 96, 8, 100);
    int x = 202;
    // The comma makes the move and the step a single loop body, so x advances for each button.
    // Buttons 52 wide at steps of 56 leave gaps of 4: they stand at 202, 258, 314 and 370.
    for (forms::Button* b : {&cmd_find_, &cmd_prev_, &cmd_next_, &cmd_change_}) at(*b, x, 8, 52), x += 56;
    at(caption_of(txt_name_), 8, 38, 86);
    at(txt_name_, 96, 36, 380);
    // Only the first address line has a caption; asking for one on the other four would throw.
    at(caption_of(*txt_addr_[0]), 8, 66, 86);
    // The lines start at 64, 90, 116, 142 and 168. The last ends at 190, just above the post code
    // at 194.
    for (int i = 0; i < 5; ++i) at(*txt_addr_[i], 96, 64 + 26 * i, 300);
    at(caption_of(txt_pcode_), 8, 196, 86);
    at(txt_pcode_, 96, 194, 100);
    at(caption_of(txt_country_), 204, 196, 54);
    at(txt_country_, 260, 194, 74);
    at(cmd_country_, 338, 194, 24);
    at(lbl_country_, 366, 196, 112, 20);

    // Positions of controls on a page count from that page, not from the window, which is why they
    // start again near 6 for each one.
    at(pgf_contact_, 484, 4, 592, 214);
    at(on(pg_main_contact_, "lbl_status"), 6, 6, 60);
    at(cbo_status_, 70, 4, 150);
    at(chk_archive_, 240, 4, 160, 20);
    // An input with its caption before it.
    const auto row = [&](forms::Control& input, int caption_x, int row_y, int caption_w, int input_x, int w,
                         int h = 22) {
        // The caption sits 2 pixels lower than its input. The input must have a caption that
        // caption_of() can find, or this throws.
        at(caption_of(input), caption_x, row_y + 2, caption_w);
        at(input, input_x, row_y, w, h);
    };
    row(txt_tel1_, 6, 30, 62, 70, 150);
    row(txt_tel2_, 230, 30, 78, 310, 150);
    row(txt_fax1_, 6, 56, 62, 70, 150);
    row(txt_fax2_, 230, 56, 78, 310, 150);
    row(txt_web_, 6, 82, 62, 70, 330);
    at(cmd_web_, 406, 82, 64);
    row(txt_email_, 6, 108, 62, 70, 330);
    at(cmd_email_, 406, 108, 64);
    at(lbl_created_, 6, 138, 480, 18);
    at(lbl_updated_, 6, 158, 480, 18);
    at(lst_aci_, 6, 6, 396, 172);
    int y = 6;
    // Steps of 28 put the four buttons at 6, 34, 62 and 90. The variable y is used again for the
    // Balances rows and is set afresh there.
    for (forms::Button* b : {&cmd_aci_go_, &cmd_aci_delete_, &cmd_aci_edit_, &cmd_aci_add_}) at(*b, 410, y, 80), y += 28;

    // The contact frame above ends at 4 + 214 = 218, so this one starts clear of it.
    at(pgf_, 4, 224, 1072, 370);
    // Financial: registration and payment at the left, credit and currency at the right.
    const auto left = [&](forms::Control& input, int row_y, int w, int caption_w = 170) {
        // The input starts 2 pixels after its caption ends: at 6 + 170 + 2 = 178 with the usual
        // caption width, or at 208 when the Balances page asks for 200.
        row(input, 6, row_y, caption_w, 8 + caption_w, w);
    };
    at(on(pg_financial_, "lbl_registration_group"), 6, 4, 220, 20);
    left(txt_comref_, 26, 180);
    left(txt_taxref_, 52, 180);
    at(on(pg_financial_, "lbl_payment_group"), 6, 82, 220, 20);
    left(txt_payable_, 104, 300);
    left(txt_pmcode_, 130, 90);
    // The finder stands 4 pixels after its box, which ends at 178 + 90 = 268. Widening the box
    // means moving this button and the name after it.
    at(cmd_pmcode_, 272, 130, 24);
    at(lbl_pmcode_, 300, 132, 180, 20);
    // Calls row() directly because left() takes no height. The box runs from 156 to 200, and the
    // next row starts at 206.
    row(edt_payins_, 6, 156, 170, 178, 300, 44);
    left(txt_accref_, 206, 150);
    at(on(pg_financial_, "lbl_accref_note"), 330, 208, 168, 20);
    left(txt_iban_, 232, 300);
    left(txt_bic_, 258, 120);
    left(txt_bsort_, 284, 300);
    left(txt_baccnt_, 310, 200);
    // The right-hand column: captions from 500 to 660 and inputs at 662, clear of the left
    // column's widest inputs, which end at 478.
    const auto right = [&](forms::Control& input, int row_y, int w) { row(input, 500, row_y, 160, 662, w); };
    at(on(pg_financial_, "lbl_credit_group"), 500, 4, 220, 20);
    // The caption of this list was made by label() and not by box(), but its name, "lbl_termst",
    // follows the same rule, so row() still finds it.
    right(cbo_termst_, 26, 210);
    right(txt_terms_, 52, 60);
    at(lbl_terms_unit_, 726, 54, 80, 20);
    right(txt_credit_, 78, 110);
    right(txt_curr_, 112, 90);
    at(cmd_curr_, 756, 112, 24);
    at(lbl_curr_, 784, 114, 190, 20);
    at(cmd_currency_view_, 662, 138, 240, 24);
    right(txt_disc_, 172, 40);
    at(on(pg_financial_, "lbl_disc_note"), 706, 174, 200, 20);

    // Balances: the document defaults at the left, the purchases by year at the right.
    y = 6;
    // Four rows of the same shape: a code box, its finder button and the label for the name found.
    // The tuples hold pointers, so the copies taken by the loop still move the real controls.
    for (auto [input, finder, name] : {std::tuple{&txt_taxxmpt_, &cmd_taxxmpt_, &lbl_taxxmpt_},
                                       std::tuple{&txt_panal_, &cmd_panal_, &lbl_panal_},
                                       std::tuple{&txt_dept_, &cmd_dept_, &lbl_dept_},
                                       std::tuple{&txt_link_, &cmd_link_, &lbl_link_}}) {
        // The VAT code is at most 2 characters long and the other three codes 8, hence the
        // narrower box.
        const int w = input == &txt_taxxmpt_ ? 40 : 90;
        left(*input, y, w, 200);
        // The box starts at 208, so this leaves a gap of 4 after it: the finder is at 252 for the
        // VAT code and at 302 for the others.
        at(*finder, 212 + w, y, 24);
        // The width makes up for the box, so each name ends at 490: 280 + 210 for the VAT code,
        // 330 + 160 for the rest. That keeps them clear of the purchases column at 520.
        at(*name, 240 + w, y + 2, 230 - w + 20, 20);
        y += 26;
    }
    left(txt_eper_, 116, 70, 200);
    at(on(pg_balances_, "lbl_eper_note"), 284, 118, 210, 20);
    left(txt_edays_, 142, 40, 200);
    at(on(pg_balances_, "lbl_edays_note"), 254, 144, 240, 20);
    at(cmd_cis_, 6, 180, 110, 24);
    at(cmd_cis_returns_, 122, 180, 110, 24);
    at(on(pg_balances_, "lbl_purchases"), 520, 6, 300, 20);
    for (int k = 0; k < 6; ++k) {
        // Each year's figure comes right after its caption.
        const std::string figure = lbl_ytd_[k]->name();
        // The caption's name is the figure's with "_caption" added, as in "lbl_ytd0_caption".
        // caption_of() would not do here: from "lbl_ytd0" it would build "lbl_ytd0" again and
        // return the figure itself.
        at(on(pg_balances_, figure + "_caption"), 520, 30 + 24 * k, 140, 20);
        // Six rows at steps of 24 run from 30 to 150, so the last ends at 170, above the note at
        // 182.
        at(*lbl_ytd_[k], 664, 30 + 24 * k, 150, 20);
    }
    at(on(pg_balances_, "lbl_fy_note"), 520, 182, 450, 20);
    at(lbl_currency_note_, 520, 206, 450, 20);

    at(on(pg_general_, "lbl_notes"), 6, 6, 100, 20);
    at(edt_notes_, 6, 28, 1050, 78);

    x = 4;
    // Fourteen buttons, 74 wide at steps of 76, start at 4, and the last ends at 992 + 74 = 1066.
    // One more at this width would run past the window's 1080.
    for (forms::Button* b : {&cmd_new_, &cmd_save_, &cmd_ok_, &cmd_clear_, &cmd_delete_, &cmd_clipboard_, &cmd_map_,
                             &cmd_emails_, &cmd_tran_alloc_, &cmd_reminders_, &cmd_label_, &cmd_details_,
                             &cmd_purchases_, &cmd_help_})
        at(*b, x, 602, 74, 26), x += 76;
}

}  // namespace acc::purchase
