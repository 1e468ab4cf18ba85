// The nominal transaction window: one leg, its group, and what may be done with it.
#include "nominal/windows/nl_tran_details.h"

#include <cstdlib>
#include <filesystem>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/report/report_format.h"
#include "nominal/windows/nl_enquiry.h"
#include "nominal/windows/nl_session_calls.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_windows.h"
#include "platform/db/database.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// Shows one leg of nl_th with the group it was posted in, and lets the user delete, edit, copy or
// reverse that group. `leg_` holds the record number of the leg shown, 0 while the window is
// empty, and on_leg() puts the shared nl_th cursor back on it before an action reads the record.
// show_leg fills the window and decides which buttons work; clear_window empties it again for
// another lookup. Typed notes are written by save_notes, which has to run before the window turns
// to another leg or is cleared. Delete and edit ask their rules again when pressed.
constexpr const char* money_mask = "999,999,999,999.99";
constexpr forms::Colour red = forms::rgb(255, 0, 0);

bool is_blank(const db::Cursor& r, const char* field) { return text::trim(r.text(field)).empty(); }

}  // namespace

// Turns a source code into its name, whether the source button works, and whether it is a single
// entry. Codes are compared at three characters with their trailing blank, so "JN" without it
// would not match "JN ".
SourceName nl_source_name(const frame::Session& s, const std::string& source, const std::string& tcode) {
    const company::Rights r = s.rights();
    const bool sales = r.may_open(company::Area::sales_ledger), purchase = r.may_open(company::Area::purchase_ledger),
               stock = r.may_open(company::Area::stock);
    if (source == "JN ") return {"Journal"};
    if (source == "JNP") {
        std::string number = text::trim(tcode);
        // The reference is filled with zeros to eight characters, so "123" looks for a file whose
        // name ends in "PayPal00000123".
        if (text::length(number) < 8) number = std::string(8 - text::length(number), '0') + number;
        // The reference becomes part of a file path, so one holding a slash, a backslash or ".."
        // is not looked up and the button stays off.
        const bool plain = number.find_first_of("/\\") == std::string::npos && number.find("..") == std::string::npos;
        // With an error code passed in, exists() answers false on a disk error instead of
        // throwing.
        std::error_code ec;
        return {"Journal Imported from PayPal",
                plain && std::filesystem::exists(s.company().app_document_path + "PayPal" + number, ec)};
    }
    if (source == "IMP") return {"General Import"};
    if (source == "JNS") return {"SINGLE ENTRY Journal", false, true};
    if (source == "RJ ") return {"Recurring Journal", true};
    if (source == "SJ ") return {"Standing Journal", true};
    if (source == "ASR") return {"Asset Register", true};
    struct Row {
        std::string code;
        bool right;
        std::string name;
        bool button;
    };
    // The first row with a matching code and a granted right wins, so order matters: when the
    // company's own sales code is "SL ", its row gives the company's name for the ledger and the
    // last row is not reached. Rows with `true` need no right.
    const Row rows[] = {
        {nl_sales_source(s), sales, s.company().app_sl, true},
        {"AR ", sales, "Accounts Receiveable", true},
        {nl_purchase_source(s), purchase, s.company().app_pl, true},
        {"AP ", purchase, "Accounts Payable", true},
        {"STK", stock, "Stock Control", true},
        {"INV", stock, "Inventory", true},
        {"PR ", true, "Payroll", false},
        {"POS", true, "Point of Sale", false},
        {"WS ", true, "Workshop", false},
        {"PL ", purchase, "Purchase Ledger", true},
        {"SL ", sales, "Sales Ledger", true},
    };
    for (const Row& r : rows)
        if (source == r.code && r.right) return {r.name, r.button};
    // Also reached for a known code whose ledger the user may not open.
    return {"Unknown?"};
}

// Each comma expression adds the caption first and then the box, and the member is set from the
// box, the last operand. The body sets the limits and installs the handlers.
nl_tran_details::nl_tran_details()
    : Window("nl_tran_details"),
      txt_ntran_((add<forms::Label>("lbl_journal", "Journal  N"), add<forms::TextBox>("txt_ntran", Value(std::string(8, ' '))))),
      txt_post_((add<forms::Label>("lbl_transaction", "Transaction  /"),
                 add<forms::TextBox>("txt_post", Value(std::string(8, ' '))))),
      txt_tdate_((add<forms::Label>("lbl_tdate", "Tran. Date"), add<forms::TextBox>("txt_tdate"))),
      txt_pdate_((add<forms::Label>("lbl_pdate", "Input Date"), add<forms::TextBox>("txt_pdate"))),
      txt_cwho_((add<forms::Label>("lbl_cwho", "Posted By"), add<forms::TextBox>("txt_cwho"))),
      txt_period_((add<forms::Label>("lbl_period", "A/c Period"), add<forms::TextBox>("txt_period"))),
      txt_year_(add<forms::TextBox>("txt_year")),
      txt_source_((add<forms::Label>("lbl_source_caption", "Source"), add<forms::TextBox>("txt_source"))),
      lbl_source_(add<forms::TextBox>("lbl_source")),
      txt_tcode_((add<forms::Label>("lbl_tcode", "Reference"), add<forms::TextBox>("txt_tcode"))),
      txt_desc_((add<forms::Label>("lbl_desc", "Description"), add<forms::TextBox>("txt_desc"))),
      txt_accno_((add<forms::Label>("lbl_accno", "Account Code"), add<forms::TextBox>("txt_accno"))),
      lbl_account_(add<forms::TextBox>("lbl_account")),
      txt_dept_((add<forms::Label>("lbl_dept_caption", "Department"), add<forms::TextBox>("txt_dept"))),
      lbl_dept_(add<forms::TextBox>("lbl_dept")),
      txt_debit_((add<forms::Label>("lbl_debit", "Debit"), add<forms::TextBox>("txt_debit"))),
      txt_credit_((add<forms::Label>("lbl_credit", "Credit"), add<forms::TextBox>("txt_credit"))),
      txt_taxrep_((add<forms::Label>("lbl_taxrep", "Tax Prd End"), add<forms::TextBox>("txt_taxrep"))),
      edt_notes_((add<forms::Label>("lbl_notes", "Notes:"), add<forms::EditBox>("edt_notes"))),
      lbl_heading_(add<forms::Label>("lbl_heading", heading)),
      list1_(add<forms::ListBox>("list1")),
      lbl_total_debit_((add<forms::Label>("lbl_totals", "Totals:"), add<forms::Label>("lbl_total_debit"))),
      lbl_total_credit_(add<forms::Label>("lbl_total_credit")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete Transaction")),
      cmd_edit_(add<forms::Button>("cmd_edit", "Edit Transaction")),
      cmd_copy_(add<forms::Button>("cmd_copy", "Copy Transaction")),
      cmd_reverse_(add<forms::Button>("cmd_reverse", "Reverse Transaction")),
      lbl_deleted_(add<forms::Label>("lbl_deleted")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_account_(add<forms::Button>("cmd_account", "Account Details")),
      cmd_source_(add<forms::Button>("cmd_source", "Source Transaction")),
      cmd_history_(add<forms::Button>("cmd_history", "Edit History")),
      cmd_images_(add<forms::Button>("cmd_images", "Images")),
      cmd_different_(add<forms::Button>("cmd_different", "View Different Transaction")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"nl_th", "nl_ac", "ac_cd"});
    set_key_preview(true);
    // Eight is the length to which leg and posting numbers are padded before a seek.
    for (forms::TextBox* b : {&txt_ntran_, &txt_post_}) b->set_max_length(8);
    struct Width {
        forms::TextBox* box;
        int chars;
    } widths[] = {{&txt_tdate_, 10}, {&txt_pdate_, 10}, {&txt_cwho_, 6},     {&txt_period_, 2},  {&txt_year_, 4},
                  {&txt_source_, 3}, {&txt_tcode_, 8},  {&txt_desc_, 40},  {&txt_accno_, 8},    {&txt_dept_, 8},    {&txt_debit_, 18},
                  {&txt_credit_, 18}, {&txt_taxrep_, 10}, {&lbl_source_, 28}, {&lbl_account_, 40}, {&lbl_dept_, 30}};
    // These boxes only display. Of the text boxes, clear_window makes just the two number boxes
    // writable again.
    for (const Width& w : widths) {
        w.box->set_max_length(w.chars);
        w.box->set_read_only(true);
    }
    for (forms::TextBox* b : {&txt_tdate_, &txt_pdate_, &txt_cwho_, &txt_period_, &txt_year_, &txt_source_, &txt_desc_,
                              &txt_accno_, &txt_dept_, &txt_debit_, &txt_credit_, &txt_taxrep_})
        b->set_read_only(true);
    list1_.set_heading(heading);
    // A list row is 105 characters long: 97 to be seen, then the 8 of the leg number that the
    // click handler reads.
    list1_.set_visible_width(97);
    list1_.set_visible_rows(8);
    cmd_images_.set_tool_tip("Scan and/or attach images for this transaction");
    cmd_ok_.set_cancel(true);

    // Looks a leg up only while none is shown. It returns true even when nothing is found, so the
    // user gets a message but the box is not reported as invalid.
    txt_ntran_.on_valid = [this] {
        const std::string typed = text::trim(txt_ntran_.value().kind() == Value::Kind::Text ? txt_ntran_.value().text() : "");
        if (typed.empty() || leg_ != 0) return true;
        if (!show_leg(leg_number_of(Value(typed))))
            app().message_box("Transaction could not be found?    ", "Invalid input", Icon::Exclamation);
        return true;
    };
    // Finds the group by its posting number and shows the leg the seek lands on. The typed text is
    // padded as it stands, not read as a number: "42" seeks six blanks and "42".
    txt_post_.on_valid = [this] {
        const std::string typed = text::trim(txt_post_.value().kind() == Value::Kind::Text ? txt_post_.value().text() : "");
        if (typed.empty() || leg_ != 0) return true;
        db::Cursor& th = session().get("nl_th");
        th.set_order(data::nl_th::by_group);
        if (!th.seek_exact(text::pad_left(typed, 8))) {
            app().message_box("Posting could not be found?    ", "Invalid input", Icon::Exclamation);
            return true;
        }
        if (!show_leg(th.text("th_ntran")))
            app().message_box("Transaction could not be found?    ", "Invalid input", Icon::Exclamation);
        return true;
    };
    for (forms::TextBox* b : {&txt_ntran_, &txt_post_})
        b->on_got_focus = [this, b] {
            // Once a leg is shown both number boxes are read-only, so the focus passes on to OK.
            if (b->read_only()) app().set_focus(cmd_ok_);
        };
    focus_on_enter(*this, list1_);
    // Shows the leg of the clicked row. The notes are saved first because show_leg overwrites the
    // notes box and moves `leg_`.
    list1_.on_click = [this] {
        const int n = list1_.list_index();
        if (n < 1 || n > list1_.row_count() || text::trim(list1_.row(n)).empty()) return;
        save_notes();
        // The padding guarantees that position 97 exists; substr would throw on a shorter row.
        const std::string row = text::pad_right(list1_.row(n), 105);
        show_leg(row.substr(97, 8));
        // show_leg rebuilds the list and sets its index to 0, so the chosen row is marked again.
        list1_.set_list_index(n);
    };
    auto open_account = [this] {
        // `ncode_` is empty when the leg's account was not found, and then a click opens nothing.
        if (!ncode_.empty()) nl_account_details(ctx(), Value(ncode_));
    };
    txt_accno_.on_click = open_account;
    lbl_account_.on_click = open_account;
    cmd_account_.on_click = [this, open_account] {
        if (list1_.list_index() < 1) {
            cmd_account_.set_enabled(false);
            return;
        }
        open_account();
    };
    cmd_ok_.on_click = [this] {
        save_notes();
        Release();
    };
    cmd_source_.on_click = [this] {
        // nl_display_source works on the current record of nl_th, so the cursor must be on the leg
        // first.
        if (on_leg()) nl_display_source(ctx());
    };
    cmd_delete_.on_click = [this] { delete_group(); };
    cmd_edit_.on_click = [this] { hand_off(""); };
    cmd_copy_.on_click = [this] { hand_off("C"); };
    cmd_reverse_.on_click = [this] { hand_off("R"); };
    cmd_history_.on_click = [this] {
        if (on_leg()) app().open("nl_journal_history", {Value(session().get("nl_th").text("th_post"))});
    };
    cmd_images_.on_click = [this] {
        if (!on_leg()) return;
        db::Cursor& th = session().get("nl_th");
        app().open("app_images_aquire",
                   {Value("N"), Value(th.text("th_post")), Value(th.trimmed("th_source")), Value(th.text("th_desc"))});
    };
    cmd_different_.on_click = [this] {
        // Must come before clear_window, which sets `leg_` to 0; after that save_notes finds no
        // leg and writes nothing.
        save_notes();
        clear_window();
        app().set_focus(txt_ntran_);
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool nl_tran_details::Load() {
    frame::setup(*this);
    return true;
}

// Starts empty, then shows the leg whose number was passed as text or as a number. With a
// parameter of another kind the window stays empty, ready for a number to be typed.
bool nl_tran_details::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_nl + "  -  " + "Transaction Details");
    frame::use_list_font(app(), {&list1_, &lbl_heading_});
    clear_window();
    const Value& p = param(1);
    if (p.kind() == Value::Kind::Text || p.kind() == Value::Kind::Number || p.kind() == Value::Kind::Integer) {
        if (!show_leg(leg_number_of(p))) {
            app().message_box("Transaction could not be found?    ", "Lookup failed", Icon::Stop);
            // Init still returns true here; the flag makes Activate release the window.
            closing_ = true;
        }
    }
    return true;
}

void nl_tran_details::Activate() {
    if (closing_) Release();
}

void nl_tran_details::Unload() {
    frame::update_form_data(*this);
}

// Plain Escape acts as a click on OK, so the notes are saved on this way out too.
bool nl_tran_details::KeyPress(int key, int shift_state) {
    if (key == forms::key::escape && shift_state == 0) {
        app().click(cmd_ok_);
        return true;
    }
    return false;
}

// The number as typed or passed, read as a number and right-aligned to 8 characters.
std::string nl_tran_details::leg_number_of(const Value& v) const {
    long long n = 0;
    // atoll stops at the first character that is not a digit: "12a" gives 12 and "abc" gives 0. A
    // passed number loses its decimals, and other kinds stay 0.
    if (v.kind() == Value::Kind::Text) n = std::atoll(text::trim(v.text()).c_str());
    else if (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer) n = v.number().trunc().to_int64();
    return text::pad_left(std::to_string(n), 8);
}

// Puts nl_th back on the leg shown. False means there is no leg or its record could not be
// reached, and callers must then not read the cursor.
bool nl_tran_details::on_leg() {
    db::Cursor& th = session().get("nl_th");
    return leg_ != 0 && th.go(leg_);
}

void nl_tran_details::clear_window() {
    // Zero also lets the two number boxes look up again, since their handlers do nothing while a
    // leg is shown.
    leg_ = 0;
    ncode_.clear();
    source_name_.clear();
    for (forms::TextBox* b : {&txt_ntran_, &txt_post_}) {
        b->set_value(Value(std::string(8, ' ')));
        b->set_read_only(false);
    }
    for (forms::TextBox* b : {&txt_tdate_, &txt_pdate_, &txt_cwho_, &txt_period_, &txt_year_, &txt_source_, &txt_tcode_,
                              &txt_desc_, &txt_accno_, &txt_dept_, &txt_debit_, &txt_credit_, &txt_taxrep_})
        b->set_value(Value(std::string()));
    for (forms::TextBox* b : {&lbl_source_, &lbl_account_, &lbl_dept_}) b->set_value(Value(std::string()));
    for (forms::Label* l : {&lbl_deleted_, &lbl_total_debit_, &lbl_total_credit_}) l->set_caption("");
    lbl_deleted_.set_visible(false);
    edt_notes_.set_value(Value(std::string()));
    // Read-only notes tell save_notes that there is nothing to write.
    edt_notes_.set_read_only(true);
    list1_.clear();
    for (forms::Button* b : {&cmd_account_, &cmd_source_, &cmd_delete_, &cmd_edit_, &cmd_copy_, &cmd_reverse_,
                             &cmd_history_, &cmd_images_, &cmd_different_})
        b->set_enabled(false);
}

// Fills the window from the leg with this number. When there is none it returns false with the
// display and `leg_` unchanged, though the nl_th cursor has been moved. The button states build up
// in steps: rights first, then a deleted leg, then a reported group.
bool nl_tran_details::show_leg(const std::string& ntran) {
    frame::Session& s = app();
    db::Cursor& th = session().get("nl_th");
    th.set_order(data::nl_th::by_leg);
    if (!th.seek_exact(text::pad_left(text::trim(ntran), 8))) return false;
    leg_ = th.recno();
    const DateFormat df = s.date_format();

    txt_ntran_.set_value(Value(th.text("th_ntran")));
    txt_post_.set_value(Value(th.text("th_post")));
    for (forms::TextBox* b : {&txt_ntran_, &txt_post_}) b->set_read_only(true);
    edt_notes_.set_read_only(false);
    cmd_different_.set_enabled(true);
    cmd_images_.set_enabled(true);
    const bool may_add = s.rights().may_add(company::Area::nominal_ledger);
    cmd_copy_.set_enabled(may_add);
    cmd_reverse_.set_enabled(may_add);
    // A first answer for delete and edit; the checks further down can only switch these two off.
    cmd_delete_.set_enabled(nl_allow_tran_delete(ctx()));
    cmd_edit_.set_enabled(nl_allow_tran_edit(ctx()));

    txt_tdate_.set_value(Value(th.date("th_tdate").dtoc(df)));
    txt_pdate_.set_value(Value(th.date("th_pdate").dtoc(df)));
    txt_cwho_.set_value(Value(th.text("th_cwho")));
    txt_period_.set_value(Value(th.text("th_period")));
    txt_year_.set_value(Value(th.text("th_year")));
    txt_source_.set_value(Value(th.text("th_source")));
    txt_tcode_.set_value(Value(text::trim(th.text("th_tcode"))));
    txt_desc_.set_value(Value(th.text("th_desc")));
    const Decimal debit = th.number("th_debit"), credit = th.number("th_credit");
    txt_debit_.set_value(Value(text::trim(frame::list_amount(s, debit, money_mask, true))));
    txt_credit_.set_value(Value(text::trim(frame::list_amount(s, credit, money_mask, true))));
    txt_taxrep_.set_value(Value(th.date("th_taxrep").dtoc(df)));
    // Notes that hold no text show as empty. save_notes reads the stored value the same way, so
    // opening and leaving such a leg writes nothing.
    edt_notes_.set_value(Value(th.get("th_notes").kind() == Value::Kind::Text ? th.text("th_notes") : std::string()));

    db::Cursor& ac = session().get("nl_ac");
    ac.set_order(data::nl_ac::by_code);
    const std::string ncode = th.text("th_ncode");
    // A blank code is not sought and counts as not found.
    const bool account = !text::trim(ncode).empty() && ac.seek_exact(ncode);
    // Kept only for an account that exists, so the account clicks cannot pass on an unknown code.
    ncode_ = account ? ncode : std::string();
    txt_accno_.set_value(Value(account ? ac.text("ac_accno") : get_nl_accno(ctx(), ncode)));
    lbl_account_.set_value(Value(account ? ac.trimmed("ac_desc") : std::string("[not found?]")));
    cmd_account_.set_enabled(account);

    const std::string dept = th.text("th_dept");
    txt_dept_.set_value(Value(dept));
    if (text::trim(dept).empty()) {
        lbl_dept_.set_value(Value(std::string()));
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // The key is the letter D and the code padded to eight: "SALES" becomes "DSALES" and three
        // blanks.
        lbl_dept_.set_value(Value(cd.seek_exact("D" + text::pad_right(text::trim(dept), 8)) ? cd.trimmed("cd_desc")
                                                                                            : std::string("[not found?]")));
    }

    const SourceName src = nl_source_name(s, th.text("th_source"), th.text("th_tcode"));
    // Trailing blanks are cut because the name is set into the sentences of the confirmation
    // boxes.
    source_name_ = text::rtrim(src.name);
    lbl_source_.set_value(Value(src.name));
    // No colour is set for other sources, which clears the red left by a single entry shown
    // before.
    lbl_source_.set_fore_colour(src.single_entry ? std::optional<forms::Colour>(red) : std::nullopt);
    // This state is read again later: delete_group and hand_off take an enabled source button to
    // mean that the transaction came from elsewhere.
    cmd_source_.set_enabled(src.source_button);

    // A name in th_dlwho marks the leg as deleted. It can still be viewed, but its notes are
    // locked and the buttons that act on it are off.
    const bool deleted = !is_blank(th, "th_dlwho");
    if (deleted) {
        for (forms::Button* b : {&cmd_edit_, &cmd_delete_, &cmd_different_, &cmd_reverse_, &cmd_copy_})
            b->set_enabled(false);
        edt_notes_.set_read_only(true);
        std::string note = "Deleted on " + th.date("th_dldate").dtoc(df) + " by " + th.trimmed("th_dlwho");
        // A deleted leg that also has an editor's name was deleted by an edit, and the note says
        // so.
        if (!is_blank(th, "th_ewho")) note += " due to Edit";
        lbl_deleted_.set_caption(note);
    }
    lbl_deleted_.set_visible(deleted);
    // Depends on the editor's name alone, so a deleted leg can offer its history as well.
    cmd_history_.set_enabled(!is_blank(th, "th_ewho"));

    // The group, deleted legs included, in the order written.
    std::vector<std::string> rows;
    Decimal total_debit, total_credit;
    bool reported = false;
    // Adds one leg to the list and the totals, and returns true so that the scan goes on. It moves
    // the nl_ac cursor, so the account boxes had to be filled before this runs.
    auto add_row = [&](db::Cursor& r) {
        const bool found = ac.seek_exact(r.text("th_ncode"));
        // The parts up to the leg number add up to the 97 visible characters: 51 through the
        // department, 36 for two amounts of 18, and 10 for the tax columns with their gaps. A
        // change of any width here must be carried over to the list width and the click handler.
        rows.push_back(frame::fixed(found ? ac.text("ac_accno") : "", 8) + "  " +
                       frame::fixed(found ? text::left(ac.text("ac_desc"), 31) : "Not found?", 31) + "  " +
                       frame::fixed(r.text("th_dept"), 8) +
                       frame::list_amount(s, r.number("th_debit"), money_mask, true) +
                       frame::list_amount(s, r.number("th_credit"), money_mask, true) + "  " +
                       frame::fixed(r.text("th_txtype"), 1) + "   " + frame::fixed(r.text("th_tx1code"), 2) + "  " +
                       r.text("th_ntran"));
        total_debit = (total_debit + r.number("th_debit")).round(2);
        total_credit = (total_credit + r.number("th_credit")).round(2);
        // One leg with a tax period end marks the whole group as reported.
        if (!r.date("th_taxrep").blank()) reported = true;
        return true;
    };
    const std::string group = th.text("th_post");
    // A leg without a posting number is listed alone; a scan for the blank number would gather
    // other legs without one.
    if (text::trim(group).empty()) {
        add_row(th);
    } else {
        th.set_order(data::nl_th::by_group);
        th.scan(group, add_row);
    }
    // Comes after the rights were applied, so that a reported group stays closed to delete and
    // edit whatever the rights allow.
    if (reported) {
        cmd_delete_.set_enabled(false);
        cmd_edit_.set_enabled(false);
    }
    list1_.set_rows(std::move(rows));
    list1_.set_list_index(0);
    lbl_total_debit_.set_caption(text::trim(frame::list_amount(s, total_debit, money_mask)));
    lbl_total_credit_.set_caption(text::trim(frame::list_amount(s, total_credit, money_mask)));
    // Red totals show that the debits and credits of the group differ; otherwise the colour is
    // reset.
    const auto colour = total_debit != total_credit ? std::optional<forms::Colour>(red) : std::nullopt;
    lbl_total_debit_.set_fore_colour(colour);
    lbl_total_credit_.set_fore_colour(colour);

    // The scan has moved the cursor and changed the order, so both are put back for the code that
    // reads the leg next.
    th.set_order(data::nl_th::by_leg);
    th.go(leg_);
    return true;
}

// The notes typed into the leg shown, written when they differ from the stored ones.
void nl_tran_details::save_notes() {
    // Read-only notes mean an empty window or a deleted leg. Otherwise on_leg makes sure that the
    // comparison and the write concern the leg shown.
    if (edt_notes_.read_only() || !on_leg()) return;
    db::Cursor& th = session().get("nl_th");
    const std::string typed = edt_notes_.value().kind() == Value::Kind::Text ? edt_notes_.value().text() : "";
    const std::string stored = th.get("th_notes").kind() == Value::Kind::Text ? th.text("th_notes") : "";
    if (typed == stored) return;
    const frame::Result<bool> saved = nominal::set_leg_notes(ctx(), th.text("th_ntran"), typed);
    if (!saved) app().message_box(saved.reason(), "Lookup failed", Icon::Stop);
}

// Tells whether a leg of the group has a tax period end. A leg that cannot be reached counts as
// reported, so the callers refuse to act on it.
bool nl_tran_details::group_reported() {
    if (!on_leg()) return true;
    db::Cursor& th = session().get("nl_th");
    const std::string group = th.text("th_post");
    // Starts with the leg itself, which is all there is to judge when it has no posting number.
    bool reported = !th.date("th_taxrep").blank();
    if (!text::trim(group).empty()) {
        th.set_order(data::nl_th::by_group);
        th.scan(group, [&](db::Cursor& r) {
            reported = reported || !r.date("th_taxrep").blank();
            // Returning false ends the scan at the first reported leg.
            return !reported;
        });
        th.set_order(data::nl_th::by_leg);
    }
    // Callers read nl_th straight after this, so it has to stand on the leg shown again.
    on_leg();
    return reported;
}

// Deletes the whole group after a question, with a longer warning when the transaction came from
// another part of the system. The window closes on success and stays open on the leg after a
// refusal.
void nl_tran_details::delete_group() {
    if (!on_leg()) return;
    frame::Session& s = app();
    const std::string& nl = s.company().app_nl;
    // The rules are asked again as the user acts: another user may have reported or
    // deleted the group since it was shown.
    if (!nl_allow_tran_delete(ctx()) || group_reported()) {
        cmd_delete_.set_enabled(false);
        s.message_box("Could not delete this transaction.    ", "Con not proceed", Icon::Exclamation);
        return;
    }
    const bool sourced = cmd_source_.enabled();
    const Answer a =
        sourced ? s.message_box("This transaction was created by a transaction in " + source_name_ +
                                    ". If you delete it here, it could create problems with the original transaction "
                                    "and/or account.  We recommend you delete the original transaction instead of just "
                                    "deleting this " + nl + " transaction.  But you can continue with this deletion if "
                                    "you wish.  Do you want to continue and delete this " + nl + " transaction?  ",
                                "Possible ramifications in other parts of system: Confirm Delete", Icon::Question,
                                Buttons::YesNo)
                : s.message_box("Are you sure you want to delete this transaction?    ", "Confirm", Icon::Question,
                                Buttons::YesNo);
    if (a != Answer::Yes) return;
    // The number is copied before the deletion, which may move the cursor it was read from.
    const std::string ntran = session().get("nl_th").text("th_ntran");
    const frame::Result<bool> deleted = nl_delete_transaction(ctx(), ntran);
    if (deleted && *deleted) {
        Release();
        return;
    }
    // Nothing left to delete, or refused: a leg or its cash account held by another user.
    s.message_box(deleted ? "Could not delete this transaction.    " : deleted.reason(), "Con not proceed",
                  Icon::Exclamation);
    on_leg();
}

// Edit (mode ""), copy ("C") or reverse ("R") the group in the journal entry window.
void nl_tran_details::hand_off(const char* mode) {
    if (!on_leg()) return;
    frame::Session& s = app();
    const std::string m = mode;
    // Only an edit is barred by a reported group, since it changes the transaction itself. Copy
    // and reverse create a new one and need just the right to add.
    if (m.empty() && (!nl_allow_tran_edit(ctx()) || group_reported())) {
        cmd_edit_.set_enabled(false);
        return;
    }
    if (!m.empty() && !s.rights().may_add(company::Area::nominal_ledger)) return;
    // A transaction from another source is handed on only after a confirmation, worded for the
    // mode; others go straight on.
    if (cmd_source_.enabled()) {
        const std::string& nl = s.company().app_nl;
        const std::string intro = "This transaction was created by a transaction in " + source_name_ + ". ";
        std::string text, title;
        if (m.empty()) {
            title = "Possible ramifications in other parts of system: Confirm Edit";
            text = intro + "If you edit it here, you will not affect anything in the original transaction. So this "
                           "transaction in the " + nl + " may no longer reflect the details of the original "
                           "transaction.\r\rWe recommend that if possible, you edit the original transaction "
                           "instead.\r\rDo you want to continue and edit this " + nl + " transaction?  ";
        } else if (m == "C") {
            title = "Notice: Confirm Copy";
            text = intro + "If you copy it, you will not affect anything in the original transaction. You would "
                           "create a new " + nl + " transaction that would not be connected to " + source_name_ +
                   " in any way.\r\rDo you want to continue and copy this " + nl + " transaction?  ";
        } else {
            title = "Notice: Confirm Reverse Transaction";
            text = intro + "This option will create a reverse version of it, you will not affect anything in the "
                           "original transaction. You would create a new " + nl + " transaction that would not be "
                           "connected to " + source_name_ + " in any way.\r\rDo you want to continue and create a "
                           "reverse " + nl + " transaction?  ";
        }
        // Any answer but Yes leaves the window as it was, with typed notes still unsaved.
        if (s.message_box(text, title, Icon::Question, Buttons::YesNo) != Answer::Yes) return;
    }
    // Saved while the leg is still current, because the window is released below.
    save_notes();
    const std::string group = session().get("nl_th").text("th_post");
    // An edit passes the group number alone; copy and reverse add their letter as a second
    // parameter.
    if (m.empty()) s.doform("nl_journal_entry", {Value(group)});
    else s.doform("nl_journal_entry", {Value(group), Value(m)});
    Release();
}

}  // namespace acc::nominal
