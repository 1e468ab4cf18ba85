// The purchase ledger settings window: opening, loading, the checks of its inputs and OK.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "access/rights.h"
#include "company/create_ledgers.h"
#include "company/data/defaults.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "purchase/windows/setup_pl_settings.h"

namespace acc::purchase {

using forms::Icon;

namespace {
// Blanks at either end are dropped, so the checks treat an input holding nothing but blanks as
// empty.
std::string trimmed(const forms::Control& c) { return text::trim(text_of(c.value())); }
bool is_folder(const std::string& path) {
    // The overload taking an error code is used so that a path that cannot be examined answers
    // false; the overload without it would throw out of the check.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}
bool is_file(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
// Whether a text matches a mask of "9" (a digit) and "U" (an upper-case letter).
bool matches(const std::string& t, std::string_view mask) {
    // The lengths must agree exactly, so an empty text fails against each mask that is not empty,
    // and the loop can index both strings with the same i.
    if (t.size() != mask.size()) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        // The character classification functions are undefined for negative values, which a plain
        // char can hold for bytes outside ASCII; hence the cast.
        const unsigned char ch = static_cast<unsigned char>(t[i]);
        // A mask character other than '9' is taken as an upper-case letter position, so a new kind
        // of mask character would need its own case here.
        if (mask[i] == '9' ? !std::isdigit(ch) : !std::isupper(ch)) return false;
    }
    return true;
}
}  // namespace

bool setup_pl_settings::gb() const { return pl_settings_gb(app().company()); }

bool pl_sales_tax_company(const frame::CompanyContext& co) {
    const company::defaults::Region* region = company::find_region(co.app_iso3166_3);
    // The region is null when the country code is not found, so it is tested before its tax type
    // is read; such a company counts as having no sales tax.
    return co.app_istax && region && region->tx_type != 0;
}

bool setup_pl_settings::sales_tax() const { return pl_sales_tax_company(app().company()); }

// Connects the inputs with their checks; no settings are read yet, that is left to Init. Each
// on_valid handler set here returns true, so a bad input is coloured, and perhaps told, but the
// handler itself does not refuse it.
bool setup_pl_settings::Load() {
    frame::setup(*this);
    set_modal(true);
    // The handlers capture the index and look the entry up when they run. They therefore see the
    // messages that Init fills in later, and would survive a reallocation of the vector.
    for (size_t i = 0; i < yes_no_.size(); ++i)
        yes_no_[i].box->on_valid = [this, i] {
            check_yes_no(yes_no_[i]);
            return true;
        };
    for (size_t i = 0; i < picks_.size(); ++i)
        picks_[i].box->on_valid = [this, i] {
            check_pick(picks_[i]);
            return true;
        };
    for (size_t i = 0; i < layouts_.size(); ++i)
        layouts_[i].box->on_valid = [this, i] {
            check_layout(layouts_[i]);
            return true;
        };
    // Position 0 means that no item is chosen. These drop-downs get the colour without a message,
    // and shown() passes that mark on beside the position.
    for (forms::ComboBox* c : list_dates_)
        c->on_valid = [this, c] {
            flags_.set(*c, c->list_index() == 0);
            return true;
        };
    // Wraps a check that returns nothing into a handler that returns true. The check is copied
    // into the handler, so it outlives this local helper.
    auto on = [](forms::Control* c, std::function<void()> check) {
        c->on_valid = [check] {
            check();
            return true;
        };
    };
    on(c_.txt_debit_note, [this] { check_counter(*c_.txt_debit_note); });
    on(c_.txt_cheque, [this] { check_counter(*c_.txt_cheque); });
    // One check serves four inputs; the captured pointer lets check_cis_reference tell by address
    // which rule applies.
    for (forms::TextBox* b : {c_.txt_tax_office, c_.txt_utr, c_.txt_accounts_office, c_.txt_tax_reference})
        on(b, [this, b] { check_cis_reference(*b); });
    on(c_.txt_cis_password, [this] { check_cis_password(); });
    on(c_.txt_department, [this] { check_code(*c_.txt_department, *c_.lbl_department_desc, "D"); });
    on(c_.txt_payment, [this] { check_code(*c_.txt_payment, *c_.lbl_payment_desc, "Y"); });
    on(c_.txt_esd_tax, [this] { check_tax_code(); });
    // The last argument is the largest number of decimals: two for the quantity format, while a
    // negative number sets no limit for the other one.
    on(c_.txt_qty_format, [this] { check_format(*c_.txt_qty_format, 2); });
    on(c_.txt_each_format, [this] { check_format(*c_.txt_each_format, -1); });
    on(c_.txt_code_format, [this] { check_code_format(); });
    on(c_.txt_signature, [this] { check_signature(); });
    on(c_.txt_images, [this] { check_images(); });
    // The handlers keep references to the elements of folders_, which is an array inside the
    // window and so stays in place. The dialog title is read at the click, which is why Init can
    // still change it.
    for (Folder& f : folders_) {
        on(f.box, [this, &f] { check_folder(f); });
        // A cancelled dialog empties the input; it is checked when it is left.
        f.find->on_click = [this, &f] { f.box->set_value(Value(app().ui().get_folder(trimmed(*f.box), f.title))); };
    }
    // The last argument is the input that gets the focus after a successful choice: department
    // leads to payment type, and payment type leads to the first account.
    c_.cmd_department->on_click = [this] {
        find_code(*c_.txt_department, *c_.lbl_department_desc, "D", "find_department", *c_.txt_payment);
    };
    c_.cmd_payment->on_click = [this] {
        find_code(*c_.txt_payment, *c_.lbl_payment_desc, "Y", "find_payment_type_purchases", *accounts_[0].box);
    };
    c_.cmd_esd_tax->on_click = [this] {
        const std::string got = text_of(app().call("find_sales_tax_code"));
        // An empty answer from the picker leaves the old code, its description and the focus as
        // they were.
        if (text::trim(got).empty()) return;
        c_.txt_esd_tax->set_value(Value(text::trim(got)));
        // Called directly so that the description and the colour match the new code at once,
        // before the focus moves on.
        check_tax_code();
        runtime().set_focus(*c_.txt_esd_auto);
    };
    c_.cmd_images->on_click = [this] {
        c_.txt_images->set_value(Value(app().ui().get_folder("", "Select a folder to store scanned documents")));
    };
    // A file dropped on the input from a file manager: the first one, when it is a picture
    // of a type cheques print (the extension in small letters); other drops are ignored.
    c_.txt_signature->set_accepts_files(true);
    c_.txt_signature->on_files_drop = [this](const std::vector<std::string>& paths, const forms::PointerEvent&) {
        const std::string ext = text::lower(std::filesystem::path(paths.front()).extension().string());
        if (ext == ".bmp" || ext == ".jpg" || ext == ".png" || ext == ".gif" || ext == ".ico") take_signature(paths.front());
    };
    c_.cmd_signature->on_click = [this] {
        const std::string got =
            app().ui().get_file("Images (*.bmp *.gif *.jpeg *.jpg *.png)", "", "Locate image file containing signature");
        if (got.empty()) return;
        take_signature(got);
        runtime().set_focus(*c_.edt_message);
    };
    // The deduction account's input is passed over while it is hidden.
    accounts_[8].box->on_got_focus = [this] {
        // Rows are counted from 0, so row 8 is the ninth account, the one for CIS deductions,
        // which Init hides outside GB.
        if (!accounts_[8].box->visible()) runtime().set_focus(*c_.txt_department);
    };
    return true;
}

// Fits the window to the company and fills it. The order matters at the end: the layout drop-downs
// need their items before load() can select one by position, and opening_checks() needs the loaded
// values.
bool setup_pl_settings::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::CompanyContext& co = app().company();
    // Set before load(), which uses it to decide whether the login boxes show a mask and accept
    // typing.
    view_only_ = app().rights().view_only(company::Area::setup);
    set_caption(co.app_pl + "  -  Settings" + (view_only_ ? "  (VIEW ONLY)" : ""));
    const std::string nl = co.app_nl, nl_short = nominal::nl_short_name(app()), cheque = co.app_cheque,
                      cheque_lower = text::lower(co.app_cheque);
    pages_[accounts]->set_caption(nl_short + " Accounts && Defaults");
    if (gb()) pages_[counters]->set_caption("Counters && CIS");
    c_.lbl_cheque->set_caption("Next " + cheque_lower + " sequence number");
    help({c_.lbl_cheque, c_.txt_cheque}, "Enter the next " + cheque_lower +
                                             " sequence number you wish to use.  Make sure you do not duplicate numbers.");
    c_.lbl_cheque_print->set_caption(cheque + " Print Layout");
    c_.lbl_cheque_pdf->set_caption(cheque + " PDF Layout");
    c_.lbl_cheque_folder->set_caption(cheque + " save PDF file default location");
    // Entries 6 and 7 of layouts_ are the cheque print and cheque PDF drop-downs. These numbers
    // depend on the order in which the entries were added, so inserting a layout before them means
    // changing them here too.
    help({c_.lbl_cheque_print, layouts_[6].box}, "Specify the default print layout to use for " + cheque_lower + "s.");
    help({c_.lbl_cheque_pdf, layouts_[7].box}, "Specify the default PDF layout to use for " + cheque_lower + "s.");
    layouts_[6].message = "Please click on the down arrow to the right of the input field to select a " + cheque +
                          " print layout from the list.  ";
    layouts_[7].message = "Please click on the down arrow to the right of the input field to select a " + cheque +
                          " PDF layout from the list.  ";
    help({c_.lbl_cheque_folder, folders_[2].box}, "Enter the default path name you want to use to save " + cheque_lower +
                                                      " PDF files. This input field can be left empty.");
    // The handler wired in Load reads this title through its reference when the button is clicked,
    // so setting it now is early enough.
    folders_[2].title = "Select a folder to save " + cheque_lower + " PDF files";
    const std::string sign = "This is the image file that contains a signature that can be used when " + cheque +
                             " printing.";
    help({pages_[documents]->find("lbl_signature"), c_.txt_signature}, sign);
    c_.cmd_signature->set_help_text("Locate the image file that contains a signature that can be used when " + cheque +
                                    " printing.");
    c_.img_signature->set_help_text("This is the image the signature that can be used when " + cheque +
                                    " printing.  Optional, as not all banks will accept a digital signature.");
    c_.lbl_minimum->set_caption("Use minimum " + nl_short + " postings for invoices");
    help({c_.lbl_minimum, c_.txt_minimum}, "If set to 'Y', the minimum postings will be made to the " + nl +
                                               " when entering an Invoice, Credit Note, or Debit Note.");
    // These two messages contain names taken from the company, so they are filled in here. The
    // entries are found by their box, which keeps this independent of their order in yes_no_.
    for (YesNo& y : yes_no_) {
        if (y.box == c_.txt_minimum)
            y.message = "Do you require the minimum number of " + nl_short +
                        " postings when posting invoces, debit or credit notes?   You must answer 'Y' or 'N'.   ";
        if (y.box == c_.txt_tax_codes)
            y.message = "Do you want to be able to enter " + co.app_tax +
                        " codes (and amounts) when entering transactions.    You must answer 'Y' or 'N'.  ";
    }
    // The common beginning of two help texts; it ends in the middle of a sentence, and each use
    // below adds its own ending.
    const std::string tax_help = "Entering a 'Y' allows " + co.app_tax_short + " codes and amounts to be entered "
                                 "directly into " + co.app_pl + " transactions.  This defaults to 'N' because " +
                                 co.app_tax + " isn't usually recoverable, and so ";
    c_.lbl_tax_codes->set_help_text(tax_help + "you would add any tax the cost of the goods/service.");
    help({c_.txt_tax_codes, c_.lbl_tax_codes_hint}, tax_help + "the tax is just added to the cost of the goods/service.");
    // One row per account, in the same order as accounts_ and pl_account_rows(). The three texts
    // are for the input with its caption, the find button, and the description. A new account must
    // be added at the same position in all of them.
    const std::string account_help[9][3] = {
        {"Enter the default " + nl + " account for adjustment transactions.  This is optional, and can be changed when "
                                     "entering an adjustment.",
         "Click to locate a default " + nl + " account for adjustment transactions.  This is optional, and can be "
                                             "changed when entering an adjustment.",
         "The default " + nl + " account for adjustment transactions.  This can be changed when entering an adjustment."},
        {"Enter the " + nl + " account for Debit Notes.", "Click to locate a " + nl + " account for Debit Notes.",
         "The " + nl + " account for Debit Notes."},
        {"Enter the " + nl + " account for Write Offs (if for some reason this supplier will never be paid).",
         "Click to locate a " + nl + " account for Write Offs (if for some reason this supplier will never be paid).",
         "The " + nl + " account for Write Offs (if for some reason this supplier will never be paid)."},
        {"Enter the " + nl + " account for accruals.  This is used when spreading the value of a supplier invoice over "
                             "two or more account periods.",
         "Click to locate a " + nl + " account for accruals.  This is used when spreading the value of a supplier "
                                     "invoice over two or more account periods.",
         "The " + nl + " account for accruals.  This is used when spreading the value of a supplier invoice over two or "
                       "more account periods."},
        {"Enter the " + nl + " account for prepayments.  This is used when spreading a payment to a supplier over two "
                             "or more account periods.",
         "Click to locate a " + nl + " account for prepayments.  This is used when spreading a payment to a supplier "
                                     "over two or more account periods.",
         "The " + nl + " account for prepayments.  This is used when spreading a payment to a supplier over two or more "
                       "account periods."},
        {"Enter the " + nl + " account for creditors control.  This holds the total amount you owe to all suppliers at "
                             "any one time.",
         "Click to locate a " + nl + " account for creditors control.  This holds the total amount you owe to all "
                                     "suppliers at any one time.",
         "The " + nl + " account for creditors control.  This holds the total amount you owe to all suppliers at any "
                       "one time."},
        {"Enter the " + nl + " account for Early Settlement Discounts.  This holds the total amount of Early Settlement "
                             "Discount discount your suppliers have taken during the financial year.",
         "Click to locate a " + nl + " account for Early Settlement Discounts.  This holds the total amount of Early "
                                     "Settlement Discount discount your suppliers have taken during the financial year.",
         "The " + nl + " account for Early Settlement Discounts.  This holds the total amount of Early Settlement "
                       "Discount discount your suppliers have taken during the financial year."},
        {"Enter the " + nl + " account for opening balances.  This holds the total amount of opening balances posted "
                             "when transferring your accounting data to this system.",
         "Click to locate a " + nl + " account for opening balances.  This holds the total amount of opening balances "
                                     "posted when transferring your accounting data to this system.",
         "The " + nl + " account for opening balances.  This holds the total amount of opening balances posted when "
                       "transferring your accounting data to this system."},
        {"Enter the " + nl + " account for CIS deductions.  Any CIS deductions on invoices received are posted to this "
                             "account.",
         "Click to locate a " + nl + " account for CIS deductions.  Any CIS deductions on invoices received are posted "
                                     "to this account.",
         "The " + nl + " account for CIS deductions.  Any CIS deductions on invoices received are posted to this "
                       "account."}};
    for (size_t i = 0; i < 9; ++i) {
        help({accounts_[i].caption, accounts_[i].box}, account_help[i][0]);
        accounts_[i].find->set_help_text(account_help[i][1]);
        accounts_[i].desc->set_help_text(account_help[i][2]);
    }
    help({pages_[accounts]->find("lbl_department"), c_.txt_department},
         "Enter the default department code to be used when entering new Invoices, Credit Notes, and Debit Notes.  This "
         "can be changed when entering the transaction. May be empty.");
    c_.cmd_department->set_help_text("Click to locate a default department code to be used when entering new Invoices, "
                                     "Credit Notes, and Debit Notes.  This can be changed when entering the transaction.");
    c_.lbl_department_desc->set_help_text("The default department code to be used when entering new Invoices, Credit "
                                          "Notes, and Debit Notes.  This can be changed when entering the transaction. "
                                          "May be empty.");
    help({pages_[accounts]->find("lbl_payment"), c_.txt_payment},
         "Enter the default payment type code to be used when entering payments to suppliers.  This can be changed when "
         "entering the transaction. May be empty.");
    c_.cmd_payment->set_help_text("Click to locate the default payment type code to be used when entering payments to "
                                  "suppliers.  This can be changed when entering the transaction.");
    c_.lbl_payment_desc->set_help_text("The default payment type code to be used when entering payments to suppliers.  "
                                       "This can be changed when entering the transaction. May be empty.");
    const std::string tax_short = co.app_tax_short;
    help({c_.lbl_esd_tax, c_.lbl_esd_tax_note, c_.txt_esd_tax},
         "Enter the default " + tax_short + " code for Early Settlement Discount transactions. This default will be used "
                                            "if the posting is manual or automatic. It can be left empty.");
    help({c_.lbl_esd_method, c_.cbo_esd_method},
         "Select the method of calculating Early Settlement Discount in an invoice. If the discount includes " + tax_short +
             " the posting method would normally also include " + tax_short + ".");
    help({c_.lbl_esd_posting, c_.cbo_esd_posting},
         "Select the method of posting an Early Settlement Discount amount. If the discount calculation includes " +
             tax_short + " the posting method would normally also include " + tax_short + ".");
    help({c_.lbl_carry_tax, c_.txt_carry_tax, c_.lbl_carry_tax_hint},
         "Should the " + co.app_tax + " code be carried over from the input of one transaction to the next transaction.  "
                                      "Please answer Y or N.");
    // Kept in a member because it is the text of the bare pages; it is put into the help line
    // further down, once the captions are done.
    default_help_ = "Settings for " + co.app_pl + "\nCursor over any item for information, or click the 'Help' button.";

    // What the company's country and tax show.
    const bool uk = gb();
    // Hiding does not clear anything: load() still fills these inputs and shown() still reads
    // them, so the stored scheme values of a company outside GB pass through a save.
    for (forms::Control* c : c_.cis) c->set_visible(uk);
    // The element type is spelled out because labels, text boxes and buttons are different pointer
    // types, from which no common list type can be deduced.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{accounts_[8].caption, accounts_[8].box, accounts_[8].find, accounts_[8].desc})
        c->set_visible(uk);
    const bool tax_codes = sales_tax();
    for (forms::Control* c : std::initializer_list<forms::Control*>{c_.lbl_tax_codes, c_.txt_tax_codes, c_.lbl_tax_codes_hint})
        c->set_visible(tax_codes);
    // This row follows the company's app_notax_pl flag, not the sales tax test used for the row
    // above.
    for (forms::Control* c : std::initializer_list<forms::Control*>{c_.lbl_carry_tax, c_.txt_carry_tax, c_.lbl_carry_tax_hint})
        c->set_visible(!co.app_notax_pl);
    // The layout lists.
    lists_ = pl_layout_lists(ctx());
    // Each entry names its list through a pointer to member, so several drop-downs can share one
    // list. Items are added in list order, which fixes the rule used by load() and shown(): item n
    // of the box is codes[n - 1], and 0 is no choice.
    for (LayoutPick& l : layouts_) {
        const PlLayoutList& list = lists_.*l.list;
        for (size_t i = 0; i < list.codes.size(); ++i) l.box->add_item(list.descs[i], Value(list.codes[i]));
    }
    set_help_line(default_help_);
    load();
    opening_checks();
    return true;
}

void setup_pl_settings::Unload() { frame::update_form_data(*this); }

// ---- loading

void setup_pl_settings::load() {
    loaded_ = pl_settings_load(ctx());
    const PlSettings& s = loaded_;
    // Must stay in the order of txt_shown. These five counters are for display: shown() does not
    // read them back, so the values in loaded_ stand.
    const Decimal* shown[5] = {&s.next_transaction, &s.next_remittance, &s.next_supplier, &s.next_factor,
                               &s.next_contact};
    // The detour through a whole number makes the counter appear without decimals.
    for (int i = 0; i < 5; ++i) c_.txt_shown[i]->set_value(Value(Decimal(shown[i]->to_int64())));
    c_.txt_debit_note->set_value(Value(Decimal(s.next_debit_note.to_int64())));
    c_.txt_cheque->set_value(Value(Decimal(s.next_cheque.to_int64())));
    // The table of account rows gives the field for each position; shown() walks the same table in
    // the other direction, so the two cannot drift apart.
    for (size_t i = 0; i < 9; ++i) accounts_[i].box->set_value(Value(s.*pl_account_rows()[i].field));
    c_.txt_department->set_value(Value(text::rtrim(s.default_department)));
    c_.txt_payment->set_value(Value(text::rtrim(s.payment_type)));
    for (YesNo& y : yes_no_) {
        const std::string& t = s.*y.field;
        // Positions count from 1: with pos 2, a text "YN" shows "N". The padding turns a text that
        // is too short into one blank, which check_yes_no then treats as neither answer.
        y.box->set_value(Value(text::pad_right(y.pos ? text::substr(t, y.pos - 1, 1) : text::left(t, 1), 1)));
    }
    for (Pick& p : picks_) {
        const int item = (s.*p.field).item;
        // A stored position outside the items is shown as no choice: with four items, 4 is kept
        // but 5 becomes 0.
        p.box->set_list_index(item >= 1 && item <= static_cast<int>(p.box->items().size()) ? item : 0);
    }
    for (LayoutPick& l : layouts_) {
        const PlLayoutList& list = lists_.*l.list;
        auto it = std::find(list.codes.begin(), list.codes.end(), s.*l.field);
        // A stored code that is not in the list selects nothing. Otherwise the offset is moved up
        // by one, so the first code, at offset 0, becomes item 1.
        l.box->set_list_index(it == list.codes.end() ? 0 : static_cast<int>(it - list.codes.begin()) + 1);
    }
    for (size_t k = 0; k < list_dates_.size(); ++k) {
        const int item = s.list_dates[k].item;
        // The same range rule as for the other drop-downs: a position without an item becomes 0.
        list_dates_[k]->set_list_index(item >= 1 && item <= static_cast<int>(list_dates_[k]->items().size()) ? item : 0);
    }
    c_.txt_tax_office->set_value(Value(s.cis_tax_office));
    c_.txt_utr->set_value(Value(s.cis_utr));
    c_.txt_accounts_office->set_value(Value(s.cis_accounts_office));
    c_.txt_tax_reference->set_value(Value(s.tax_office_reference));
    // The gateway login: never shown, a stored one only as a mask; nothing at all for a
    // view-only user.
    const bool stored_user = !s.cis_user_sealed.empty(), stored_password = !s.cis_password_sealed.empty();
    // The mask shows that a login is stored, without giving its value or its length. shown()
    // recognises this exact text and then keeps the stored login, so both places must use
    // login_mask.
    c_.txt_cis_user->set_value(Value(std::string(stored_user && !view_only_ ? login_mask : "")));
    c_.txt_cis_password->set_value(Value(std::string(stored_password && !view_only_ ? login_mask : "")));
    for (forms::TextBox* b : {c_.txt_cis_user, c_.txt_cis_password}) b->set_read_only(view_only_);
    c_.edt_message->set_value(Value(s.debit_note_message));
    c_.txt_signature->set_value(Value(s.signature_image));
    folders_[0].box->set_value(Value(s.remittance_pdf_folder));
    folders_[1].box->set_value(Value(s.remittance_html_folder));
    folders_[2].box->set_value(Value(s.cheque_pdf_folder));
    c_.txt_code_format->set_value(Value(s.account_code_format));
    c_.txt_qty_format->set_value(Value(s.quantity_format));
    c_.txt_each_format->set_value(Value(s.price_format));
    c_.txt_images->set_value(Value(s.images_folder));
    c_.txt_esd_tax->set_value(Value(s.esd_tax_code));
    // The status is coloured here because opening_checks() does not visit the drop-downs.
    if (gb() && s.cis_status.item == 0) flags_.set(*c_.cbo_status, true);
    // With app_notax_pl set, the stored discount choices are replaced by item 2 in both
    // drop-downs, without a tax code, and locked. This has to follow the loops above, which would
    // otherwise put the stored choices back. check_pick() returns early for such a company, so it
    // does not unlock the inputs again.
    if (app().company().app_notax_pl) {
        c_.cbo_esd_method->set_list_index(2);
        c_.cbo_esd_posting->set_list_index(2);
        c_.txt_esd_tax->set_value(Value(std::string()));
        for (forms::Control* c :
             std::initializer_list<forms::Control*>{c_.cbo_esd_method, c_.cbo_esd_posting, c_.txt_esd_tax})
            c->set_read_only(true);
        c_.cmd_esd_tax->set_enabled(false);
    }
}

// Runs after load(), since the check of the deduction account also looks at the scheme answer.
// While opening_ is set, warn() colours the inputs but shows no message boxes.
void setup_pl_settings::opening_checks() {
    opening_ = true;
    for (size_t i = 0; i < accounts_.size(); ++i) check_account(i);
    check_code(*c_.txt_department, *c_.lbl_department_desc, "D");
    check_code(*c_.txt_payment, *c_.lbl_payment_desc, "Y");
    check_folder(folders_[0]);
    check_folder(folders_[1]);
    check_signature();
    check_folder(folders_[2]);
    // Of the Y/N inputs, just the automatic discount posting and those kept as one character of a
    // longer text are checked on opening.
    for (YesNo& y : yes_no_)
        if (y.box == c_.txt_esd_auto || y.pos > 0) check_yes_no(y);
    check_tax_code();
    // Has to be cleared again, as the messages of all later checks would stay silent otherwise.
    opening_ = false;
}

// ---- checks

bool setup_pl_settings::warn(bool bad, forms::Control& c, const std::string& text, const std::string& title, Icon icon) {
    flags_.set(c, bad);
    if (bad && !text.empty() && !opening_ && !over_button_) app().message_box(text, title, icon);
    return !bad;
}

void setup_pl_settings::check_yes_no(YesNo& y) {
    // A small letter is accepted, and an empty input counts as wrong.
    const std::string v = text::upper(trimmed(*y.box));
    const bool bad = v != "Y" && v != "N";
    // The stock update answer tells its message even while a button is under the pointer.
    if (bad && y.box == c_.txt_stock_update && !opening_ && over_button_)
        app().message_box(y.message, "Invalid input", y.icon);
    warn(bad, *y.box, y.message, "Invalid input", y.icon);
    if (bad) return;
    // Without stock selection there is nothing to update, so the second answer follows the first
    // one to N. A Y here leaves the second answer alone.
    if (y.box == c_.txt_stock_select && v == "N") c_.txt_stock_update->set_value(Value(std::string("N")));
    // Answering Y makes the deduction account compulsory, so an empty row 8 must change to
    // "[Required!]" now and not when it is next left.
    if (y.box == c_.txt_cis && v == "Y") check_account(8);
}

void setup_pl_settings::check_pick(Pick& p) {
    // The status may stay without an item while the scheme is not answered with Y; the other
    // drop-downs need one.
    const bool required = p.box != c_.cbo_status || trimmed(*c_.txt_cis) == "Y";
    warn(p.box->list_index() == 0 && required, *p.box, p.message, p.title, p.icon);
    // What follows concerns just the discount posting, and it must not touch inputs that load()
    // locked for a company with app_notax_pl.
    if (p.box != c_.cbo_esd_posting || app().company().app_notax_pl) return;
    // Posted without tax: the discount has no tax code.
    const int item = p.box->list_index();
    if (item == 2) {
        c_.txt_esd_tax->set_value(Value(std::string()));
        // With the code now empty, this clears the old colour and description.
        check_tax_code();
    }
    // Item 1 opens the tax code and its button, and item 2 closes them. With no item chosen they
    // stay as they were.
    if (item == 1 || item == 2) {
        c_.txt_esd_tax->set_read_only(item == 2);
        c_.cmd_esd_tax->set_enabled(item == 1);
    }
}

void setup_pl_settings::check_images() {
    const std::string path = trimmed(*c_.txt_images);
    // An empty path is allowed; a path that is not an existing folder gets the colour and the
    // label beside it, but no message box.
    const bool bad = !path.empty() && !is_folder(path);
    flags_.set(*c_.txt_images, bad);
    c_.lbl_images_missing->set_visible(bad);
}

void setup_pl_settings::check_layout(LayoutPick& l) {
    // When the list is empty the user has nothing to pick, so a missing choice is not held against
    // the input.
    warn(l.box->list_index() == 0 && !(lists_.*l.list).codes.empty(), *l.box, l.message, "Input Required");
}

void setup_pl_settings::check_counter(forms::TextBox& box) {
    // Zero passes and -1 does not. Whether a number was used before is not looked at here.
    warn(amount_of(box.value()) < Decimal(0), box, "The value can not be less than zero.   ");
}

// The references are judged while the scheme is answered with Y; otherwise the colour is cleared
// whatever they contain. Nothing is shown but the colour.
void setup_pl_settings::check_cis_reference(forms::TextBox& box) {
    const std::string v = trimmed(box);
    bool bad = false;
    if (trimmed(*c_.txt_cis) == "Y") {
        if (&box == c_.txt_tax_office) bad = !matches(v, "999");
        else if (&box == c_.txt_utr) bad = !matches(v, "9999999999");
        else if (&box == c_.txt_accounts_office) bad = !matches(v, "999UU99999999");
        else bad = v.empty() || v.size() > 10;
    }
    flags_.set(box, bad);
}

void setup_pl_settings::check_cis_password() {
    const std::string v = trimmed(*c_.txt_cis_password);
    // The mask stands for a stored password whose length is not known here, so it is not measured.
    if (v == login_mask) return flags_.set(*c_.txt_cis_password, false);
    // An empty password is also shorter than ten and is told as well. This is advice: shown()
    // takes the typed password whether or not the box is coloured. The length is counted in bytes,
    // so an accented letter in UTF-8 counts as more than one.
    warn(v.size() < 10, *c_.txt_cis_password, "HMRC recommend a minimum password length of 10 characters.  ",
         "Security issue", Icon::Information);
}

// Shows the account's name beside its input, or the reason it is wrong, and sets the colour. There
// is no message box here; the refusal comes from ok().
void setup_pl_settings::check_account(size_t i) {
    AccountRow& r = accounts_[i];
    const std::string code = trimmed(*r.box);
    std::string desc;
    bool bad = false;
    if (code.empty()) {
        // The deduction account is required by the scheme answer, not by the table; for the other
        // rows the table says whether they may be empty.
        bad = i == 8 ? trimmed(*c_.txt_cis) == "Y" : !pl_account_rows()[i].may_be_empty;
        desc = bad ? "[Required!]" : "";
    } else {
        frame::TableVisit ac(ctx(), "nl_ac");
        ac->set_order(data::nl_ac::by_number);
        // Account numbers are sought as keys eight wide, so "4000" is padded with four blanks. A
        // longer text cannot be such a key and is rejected before the search.
        if (code.size() <= 8 && ac->seek_exact(text::pad_right(code, 8))) {
            desc = text::trim(ac->text(data::nl_ac::ac_desc));
        } else {
            bad = true;
            desc = "[Not found?]";
        }
    }
    flags_.set(*r.box, bad);
    r.desc->set_caption(desc);
}

void setup_pl_settings::check_code(forms::TextBox& box, forms::Label& desc, const char* type) {
    const std::string code = trimmed(box);
    bool bad = false;
    std::string shown;
    if (!code.empty()) {
        frame::TableVisit cd(ctx(), "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        // The key is the type letter followed by the code padded to eight: department "ADM" is
        // sought as "D", "ADM" and five blanks. The letter keeps equal codes of different types
        // apart.
        if (code.size() <= 8 && cd->seek_exact(type + text::pad_right(code, 8))) {
            shown = text::trim(cd->text(data::ac_cd::cd_desc));
        } else {
            bad = true;
            shown = "[Not found?]";
        }
    }
    flags_.set(box, bad);
    desc.set_caption(shown);
}

void setup_pl_settings::check_folder(Folder& f) {
    const std::string path = trimmed(*f.box);
    // An empty folder is accepted; one that does not exist shows the label beside the input.
    const bool bad = !path.empty() && !is_folder(path);
    flags_.set(*f.box, bad);
    f.missing->set_visible(bad);
}

void setup_pl_settings::check_signature() {
    const std::string path = trimmed(*c_.txt_signature);
    flags_.set(*c_.txt_signature, false);
    const bool bad = !path.empty() && !is_file(path);
    // The picture is set on each call, so an empty or missing file also removes the one shown
    // before.
    c_.img_signature->set_picture(!path.empty() && !bad ? path : std::string());
    c_.lbl_signature_missing->set_visible(bad);
    warn(bad, *c_.txt_signature, "Image file for signature does not exist?  ");
}

// Shared by the file dialog and the file drop, so that both show the picture or the missing-file
// label at once.
void setup_pl_settings::take_signature(const std::string& path) {
    c_.txt_signature->set_value(Value(path));
    check_signature();
}

void setup_pl_settings::check_tax_code() {
    const std::string code = trimmed(*c_.txt_esd_tax);
    // Colour and description are cleared first because the exits below for an empty code and a
    // found one do not clear them.
    flags_.set(*c_.txt_esd_tax, false);
    c_.lbl_esd_tax_desc->set_caption("");
    if (code.empty()) return;
    const int64_t n = Decimal::val(code).to_int64();
    frame::TableVisit cd(ctx(), "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    const std::string tax_short = app().company().app_tax_short;
    // Codes run from 0 to 99, which keeps the number within two places. It is padded on the left
    // to two and on the right to eight, behind the letter T, so 5 and 12 give keys of equal
    // length; 100 is refused without a search.
    if (n >= 0 && n < 100 && cd->seek_exact("T" + text::pad_right(text::pad_left(std::to_string(n), 2), 8))) {
        const std::string desc = text::trim(cd->text(data::ac_cd::cd_desc));
        c_.lbl_esd_tax_desc->set_caption(desc);
        set_help_line(tax_short + " description: " + desc);
    } else {
        c_.lbl_esd_tax_desc->set_caption("[code not found]");
        // The help line carries the text too, so it can be seen when warn() holds back its message
        // box.
        set_help_line(tax_short + " code " + code + " does not exist?  ");
        warn(true, *c_.txt_esd_tax, tax_short + " code does not exist?  ", "Invalid input", Icon::Stop);
    }
}

void setup_pl_settings::check_format(forms::TextBox& box, int decimals) {
    const std::string f = trimmed(box);
    flags_.set(box, false);
    const std::string bad_chars =
        "The number format you have just entered contains one or more invalid characters.  You can only enter the "
        "digits '9' and a full stop (as decimal point).\r\n\r\nThe software will convert the format to that used in "
        "your country if necessary.";
    // An empty format contains no wrong character and passes.
    if (f.find_first_not_of("9.") != std::string::npos) {
        warn(true, box, decimals >= 0 ? bad_chars + "    " : bad_chars, "Invalid input", Icon::Stop);
    } else if (const size_t point = f.find('.');
               decimals >= 0 && point != std::string::npos && static_cast<int>(f.size() - point - 1) > decimals) {
        warn(true, box, "At this time, there is a maximum of 2 decimal places allowed.  ", "Invalid input", Icon::Stop);
    }
}

void setup_pl_settings::check_code_format() {
    // Just the end is trimmed, so a leading blank remains and is reported as an invalid character.
    const std::string f = text::rtrim(text_of(c_.txt_code_format->value()));
    warn(f.find_first_not_of("A9") != std::string::npos, *c_.txt_code_format,
         "Invalid characters entered.  You can only use the characters 'A' or '9', or leave blank.   ");
}

void setup_pl_settings::find_account(size_t i) {
    AccountRow& r = accounts_[i];
    const std::string type = pl_account_rows()[i].type;
    // Where the table gives a type, it is handed to the picker; a row without one calls the picker
    // with no argument.
    const Value got = type.empty() ? runtime().call("find_nominal") : runtime().call("find_nominal", {Value(type)});
    const std::string code = text::trim(text_of(got));
    if (!code.empty()) {
        r.box->set_value(Value(code));
        check_account(i);
    } else if (i != 8) {
        runtime().set_focus(*r.box);
        return;
    }
    // Rows 0 to 6 lead to the next account. Row 7 leads to row 8 when that is visible and
    // otherwise to the department, where row 8 leads too.
    if (i < 7) runtime().set_focus(*accounts_[i + 1].box);
    else if (i == 7 && accounts_[8].box->visible()) runtime().set_focus(*accounts_[8].box);
    else runtime().set_focus(*c_.txt_department);
}

void setup_pl_settings::find_code(forms::TextBox& box, forms::Label& desc, const char* type, const char* picker,
                                  forms::Control& next) {
    const std::string got = text::trim(text_of(app().call(picker)));
    // Cancelling keeps the code and its description and puts the focus back on the input.
    if (got.empty()) {
        runtime().set_focus(box);
        return;
    }
    box.set_value(Value(got));
    check_code(box, desc, type);
    runtime().set_focus(next);
}

// ---- OK

PlSettings setup_pl_settings::shown() const {
    // Starting from the loaded map keeps everything without an input, such as the five display
    // counters and the sealed login. The method changes nothing in the window, so a refused save
    // can be tried again.
    PlSettings s = loaded_;
    s.sales_tax = sales_tax();
    // The accounts are passed on even when coloured, because ok() has them judged by
    // pl_settings_fault() before saving.
    for (size_t i = 0; i < 9; ++i) s.*pl_account_rows()[i].field = trimmed(*accounts_[i].box);
    s.default_department = text::rtrim(text_of(c_.txt_department->value()));
    s.payment_type = text::rtrim(text_of(c_.txt_payment->value()));
    for (const YesNo& y : yes_no_) {
        const std::string v = text::left(text::upper(trimmed(*y.box)), 1);
        std::string& field = s.*y.field;
        if (!y.pos) {
            field = v;
            // An answer kept as a whole text is listed when its box is coloured, so that the save
            // can tell it apart; the answers kept by position are not listed.
            if (flags_(*y.box)) s.marked_flags.push_back(y.field);
            continue;
        }
        // A short text is first filled with blanks: "Y" with pos 3 grows to three characters, and
        // then the third is set, giving "Y N" for an N. The other characters stay as loaded, and
        // an empty answer is written as a blank.
        if (static_cast<int>(field.size()) < y.pos) field.resize(y.pos, ' ');
        field[y.pos - 1] = v.empty() ? ' ' : v[0];
    }
    for (const Pick& p : picks_) s.*p.field = PlChoice{p.box->list_index(), flags_(*p.box)};
    for (const LayoutPick& l : layouts_) {
        const int i = l.box->list_index();
        const PlLayoutList& list = lists_.*l.list;
        // The reverse of load(): item 3 gives codes[2], and no choice gives an empty code.
        s.*l.field = i >= 1 && i <= static_cast<int>(list.codes.size()) ? list.codes[i - 1] : std::string();
    }
    for (size_t k = 0; k < list_dates_.size(); ++k)
        s.list_dates[k] = PlChoice{list_dates_[k]->list_index(), flags_(*list_dates_[k])};
    s.next_debit_note = amount_of(c_.txt_debit_note->value());
    s.next_cheque = amount_of(c_.txt_cheque->value());
    s.cis_tax_office = trimmed(*c_.txt_tax_office);
    s.cis_utr = trimmed(*c_.txt_utr);
    s.cis_accounts_office = trimmed(*c_.txt_accounts_office);
    s.tax_office_reference = trimmed(*c_.txt_tax_reference);
    // A box that still holds the mask keeps the stored login; what was typed after the
    // mask, rather than over it, is the new login without the mask.
    const auto typed = [](const std::string& text) -> std::optional<std::string> {
        const std::string_view mask = login_mask;
        // This test has to come first: the line below would cut the whole mask away and turn an
        // untouched login into a cleared one.
        if (text == mask) return std::nullopt;
        return text::trim(text.starts_with(mask) ? text.substr(mask.size()) : text);
    };
    if (auto u = typed(text_of(c_.txt_cis_user->value()))) s.cis_user_typed = *u;
    if (auto p = typed(text_of(c_.txt_cis_password->value()))) s.cis_password_typed = *p;
    // Empty with nothing stored is no change, so it is taken back to no value. Empty over a stored
    // login stays an empty text, which differs from no value.
    if (s.cis_user_typed == "" && s.cis_user_sealed.empty()) s.cis_user_typed.reset();
    if (s.cis_password_typed == "" && s.cis_password_sealed.empty()) s.cis_password_typed.reset();
    s.debit_note_message = text_of(c_.edt_message->value());
    // A coloured signature is passed on as empty, as are the coloured formats below. The folders
    // are passed on as typed, coloured or not.
    s.signature_image = flags_(*c_.txt_signature) ? std::string() : trimmed(*c_.txt_signature);
    s.remittance_pdf_folder = trimmed(*folders_[0].box);
    s.remittance_html_folder = trimmed(*folders_[1].box);
    s.cheque_pdf_folder = trimmed(*folders_[2].box);
    s.account_code_format = flags_(*c_.txt_code_format) ? std::string() : text::rtrim(text_of(c_.txt_code_format->value()));
    s.quantity_format = flags_(*c_.txt_qty_format) ? std::string() : trimmed(*c_.txt_qty_format);
    s.price_format = flags_(*c_.txt_each_format) ? std::string() : trimmed(*c_.txt_each_format);
    s.images_folder = trimmed(*c_.txt_images);
    // A coloured tax code is replaced by "1", while an input left empty stays empty.
    s.esd_tax_code = flags_(*c_.txt_esd_tax) ? std::string("1") : trimmed(*c_.txt_esd_tax);
    return s;
}

void setup_pl_settings::ok() {
    if (view_only_) {
        Release();
        return;
    }
    const std::string title = app().company().app_pl + " Settings";
    PlSettings s = shown();
    // Judged before anything is written. The fault's row is an index into accounts_, so the right
    // input can be coloured and given the focus.
    if (auto fault = pl_settings_fault(ctx(), s)) {
        flags_.set(*accounts_[fault->row].box, true);
        // Pages are numbered from 1 here but from 0 in the enum, so accounts, which is 1, becomes
        // page 2. The page is turned before the message appears, so the user can see which input
        // is meant.
        pgf_.set_active_page(accounts + 1);
        app().message_box(fault->message, title, Icon::Stop);
        runtime().set_focus(*accounts_[fault->row].box);
        return;
    }
    auto saved = pl_settings_save(ctx(), std::move(s), lists_);
    // The window stays open with all inputs as they are, and the reason given by the save is
    // shown.
    if (!saved) {
        app().message_box(saved.reason(), title, Icon::Stop);
        return;
    }
    // Reached after a successful save, so that the session works with the new settings before the
    // window is released.
    app().refresh_company();
    Release();
}

}  // namespace acc::purchase
