// The supplier account window's controls, made with it, and their help lines.
#include "purchase/windows/pl_account_details.h"

#include <stdexcept>

namespace acc::purchase {

namespace {

template <class Parent>
forms::TextBox& box(Parent& parent, const char* label, const std::string& name, int width) {
    if (*label) parent.template add<forms::Label>("lbl_" + name.substr(4), label);
    auto& b = parent.template add<forms::TextBox>(name);
    b.set_max_length(width);
    return b;
}
template <class Parent>
forms::TextBox& number_box(Parent& parent, const char* label, const std::string& name, const char* mask) {
    auto& b = box(parent, label, name, 0);
    b.set_value(Value(Decimal(0)));
    b.set_input_mask(mask);
    return b;
}
template <class Parent>
forms::Label& label(Parent& parent, const std::string& name, const char* caption = "") {
    return parent.template add<forms::Label>(name, caption);
}
template <class Parent>
forms::Button& button(Parent& parent, const std::string& name, const char* caption) {
    return parent.template add<forms::Button>(name, caption);
}

}  // namespace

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
    place();
    wire_frame();
    wire_pages();
    wire_current();
    wire_history();
    wire_remittance();
    wire_orders();
    wire_diary();
    edt_notes_.set_help_text(
        "Notes for this supplier.  You can type what ever you like in here.  There is no limit on the number of "
        "characters.");
}

// Where each control stands, in design pixels: the code, name and address at the top
// left, the contact frame beside them, the eleven pages below, the commands at the foot.
void pl_account_details::place() {
    const auto at = [this](std::string_view path, int x, int y, int w, int h = 22) {
        forms::Control* c = forms::Form::find(path);
        if (!c) throw std::logic_error("pl_account_details: no control " + std::string(path));
        c->move(x, y, w, h);
    };
    set_width(1080);
    set_height(634);
    at("lbl_accno", 8, 10, 86);
    at("txt_accno", 96, 8, 100);
    int x = 202;
    for (const char* b : {"cmd_find", "cmd_prev", "cmd_next", "cmd_change"}) at(b, x, 8, 52), x += 56;
    at("lbl_name", 8, 38, 86);
    at("txt_name", 96, 36, 380);
    at("lbl_addr1", 8, 66, 86);
    for (int i = 0; i < 5; ++i) at("txt_addr" + std::to_string(i + 1), 96, 64 + 26 * i, 300);
    at("lbl_pcode", 8, 196, 86);
    at("txt_pcode", 96, 194, 100);
    at("lbl_country", 204, 196, 54);
    at("txt_country", 260, 194, 74);
    at("cmd_country", 338, 194, 24);
    at("lbl_country_name", 366, 196, 112, 20);

    at("pgf_contact", 484, 4, 592, 214);
    const std::string mc = "pgf_contact.pg_main_contact.";
    at(mc + "lbl_status", 6, 6, 60);
    at(mc + "cbo_status", 70, 4, 150);
    at(mc + "chk_archive", 240, 4, 160, 20);
    at(mc + "lbl_tel1", 6, 32, 62);
    at(mc + "txt_tel1", 70, 30, 150);
    at(mc + "lbl_tel2", 230, 32, 78);
    at(mc + "txt_tel2", 310, 30, 150);
    at(mc + "lbl_fax1", 6, 58, 62);
    at(mc + "txt_fax1", 70, 56, 150);
    at(mc + "lbl_fax2", 230, 58, 78);
    at(mc + "txt_fax2", 310, 56, 150);
    at(mc + "lbl_web", 6, 84, 62);
    at(mc + "txt_web", 70, 82, 330);
    at(mc + "cmd_web", 406, 82, 64);
    at(mc + "lbl_email", 6, 110, 62);
    at(mc + "txt_email", 70, 108, 330);
    at(mc + "cmd_email", 406, 108, 64);
    at(mc + "lbl_created", 6, 138, 480, 18);
    at(mc + "lbl_updated", 6, 158, 480, 18);
    const std::string ac = "pgf_contact.pg_aci.";
    at(ac + "lst_aci", 6, 6, 396, 172);
    int y = 6;
    for (const char* b : {"cmd_aci_go", "cmd_aci_delete", "cmd_aci_edit", "cmd_aci_add"}) at(ac + b, 410, y, 80), y += 28;

    at("pgf", 4, 224, 1072, 370);
    // Financial: registration and payment at the left, credit and currency at the right.
    const std::string fi = "pgf.pg_financial.";
    const auto left = [&](const std::string& page, const char* name, int row_y, int w, int caption_w = 170) {
        at(page + "lbl_" + std::string(name), 6, row_y + 2, caption_w);
        at(page + "txt_" + std::string(name), 8 + caption_w, row_y, w);
    };
    at(fi + "lbl_registration_group", 6, 4, 220, 20);
    left(fi, "comref", 26, 180);
    left(fi, "taxref", 52, 180);
    at(fi + "lbl_payment_group", 6, 82, 220, 20);
    left(fi, "payable", 104, 300);
    left(fi, "pmcode", 130, 90);
    at(fi + "cmd_pmcode", 272, 130, 24);
    at(fi + "lbl_pmcode_name", 300, 132, 180, 20);
    at(fi + "lbl_payins", 6, 158, 170);
    at(fi + "edt_payins", 178, 156, 300, 44);
    left(fi, "accref", 206, 150);
    at(fi + "lbl_accref_note", 332, 208, 160, 20);
    left(fi, "iban", 232, 300);
    left(fi, "bic", 258, 120);
    left(fi, "bsort", 284, 300);
    left(fi, "baccnt", 310, 200);
    const auto right = [&](const std::string& page, const char* name, int row_y, int w) {
        at(page + "lbl_" + std::string(name), 500, row_y + 2, 160);
        at(page + "txt_" + std::string(name), 662, row_y, w);
    };
    at(fi + "lbl_credit_group", 500, 4, 220, 20);
    at(fi + "lbl_termst", 500, 28, 160);
    at(fi + "cbo_termst", 662, 26, 210);
    right(fi, "terms", 52, 60);
    at(fi + "lbl_terms_unit", 726, 54, 80, 20);
    right(fi, "credit", 78, 110);
    right(fi, "curr", 112, 90);
    at(fi + "cmd_curr", 756, 112, 24);
    at(fi + "lbl_curr_name", 784, 114, 190, 20);
    at(fi + "cmd_currency_view", 662, 138, 240, 24);
    right(fi, "disc", 172, 40);
    at(fi + "lbl_disc_note", 706, 174, 200, 20);

    // Balances: the document defaults at the left, the purchases by year at the right.
    const std::string ba = "pgf.pg_balances.";
    y = 6;
    for (const char* code : {"taxxmpt", "panal", "dept", "link"}) {
        const int w = std::string(code) == "taxxmpt" ? 40 : 90;
        left(ba, code, y, w, 200);
        at(ba + "cmd_" + std::string(code), 212 + w, y, 24);
        at(ba + "lbl_" + std::string(code) + "_name", 240 + w, y + 2, 230 - w + 20, 20);
        y += 26;
    }
    left(ba, "eper", 116, 70, 200);
    at(ba + "lbl_eper_note", 284, 118, 210, 20);
    left(ba, "edays", 142, 40, 200);
    at(ba + "lbl_edays_note", 254, 144, 240, 20);
    at(ba + "cmd_cis", 6, 180, 110, 24);
    at(ba + "cmd_cis_returns", 122, 180, 110, 24);
    at(ba + "lbl_purchases", 520, 6, 300, 20);
    for (int k = 0; k < 6; ++k) {
        at(ba + "lbl_ytd" + std::to_string(k) + "_caption", 520, 30 + 24 * k, 140, 20);
        at(ba + "lbl_ytd" + std::to_string(k), 664, 30 + 24 * k, 150, 20);
    }
    at(ba + "lbl_fy_note", 520, 182, 450, 20);
    at(ba + "lbl_currency_note", 520, 206, 450, 20);

    at("pgf.pg_general.lbl_notes", 6, 6, 100, 20);
    at("pgf.pg_general.edt_notes", 6, 28, 1050, 78);

    x = 4;
    for (const char* b : {"cmd_new", "cmd_save", "cmd_ok", "cmd_clear", "cmd_delete", "cmd_clipboard", "cmd_map", "cmd_emails",
                          "cmd_tran_alloc", "cmd_reminders", "cmd_label", "cmd_details", "cmd_purchases", "cmd_help"})
        at(b, x, 602, 74, 26), x += 76;
}

}  // namespace acc::purchase
