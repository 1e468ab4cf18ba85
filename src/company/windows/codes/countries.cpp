// The countries and states (code type "U") in the code maintenance window: a name, the
// mark of the EC VAT area ("Y", "N" or blank; for a company in India the mark of the
// HSN/SAC sales analysis), the EC Sales List code and the company's VAT/GST
// registration there. A new country may be taken from the ISO 3166 list `sys_is`; the
// company's own country is never deleted; a mark other than Y, N or blank is refused.
#include "company/windows/codes/code_tables.h"

#include "data/tables_sys.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {
// EC starts at offset 40, which is where list_row puts the mark: an eight-character code, two
// spaces and a name padded to 30.
constexpr const char* ec_heading = "Code      Country/State                 EC";
constexpr const char* plain_heading = "Code      Country/State";
}  // namespace

CodeType country_type() {
    CodeType t;
    t.type = "U";
    t.window = "setup_country";
    t.caption = "Setup  -  Country/State Codes";
    t.hint = "Single left click on the country/state to select.";
    // A starting value only: Init puts in the plain heading when the company is outside the EC
    // area.
    t.heading = ec_heading;
    t.lock_message = "Could not lock this country record.";
    t.in_use_message = "Country code already in use, please use another.  ";
    t.empty_message = "Can not save, you need to enter a unique country code.  ";
    t.delete_question = "Do you really want to delete this country code?  ";
    t.ok_question = "Save country/state code details?  ";
    t.new_caption = "New Country";
    t.delete_caption = "Delete Country";
    t.noun = "country";
    t.code_finder = true;
    // The 31 is the 30 characters of the name plus one for the mark, as list_row builds them after
    // the code.
    t.row_width = 31;
    t.uses = {{"sl_ac", "ac_country"}, {"pl_ac", "ac_country"}, {"sl_da", "da_country"}, {"pl_fa", "fa_country"}};
    return t;
}

setup_country::setup_country()
    : CodeWindow("setup_country", country_type()),
      lbl_ec_(add<forms::Label>("lbl_ec", "EC ?")),
      lbl_ec_note_(add<forms::Label>("lbl_ec_note", "(in the EC VAT area, Y/N)")),
      txt_ec_(add<forms::TextBox>("txt_ec")),
      lbl_vat_(add<forms::Label>("lbl_vat", "VAT/GST")),
      txt_vat_(add_detail<forms::TextBox>("txt_vat", "cd_extra1", 30)),
      lbl_ecsl_(add<forms::Label>("lbl_ecsl", "EC Code")),
      lbl_ecsl_note_(add<forms::Label>("lbl_ecsl_note", "(required for EC Sales List)")),
      txt_ecsl_(add<forms::TextBox>("txt_ecsl")),
      lbl_notes_(add<forms::Label>("lbl_notes", "Notes:")),
      edt_notes_(add_detail<forms::EditBox>("edt_notes", "cd_text")),
      lbl_info_(add<forms::Label>("lbl_info", "The default country for this ledger is")),
      lbl_guide_(add<forms::Label>(
          "lbl_guide",
          "If entering codes for countries (rather than States or other areas) use ISO3166 three character "
          "codes if possible.  Especially for countries in the EU, as they will be used for Intrastat "
          "reporting.")) {
    txt_ec_.set_format("!");
    txt_ec_.set_max_length(1);
    // A closed box passes unchecked, so a mark loaded from the record raises no message while the
    // user cannot change it.
    txt_ec_.on_valid = [this] { return txt_ec_.read_only() || check_mark(); };
    txt_ecsl_.set_format("!");
    txt_ecsl_.set_max_length(2);
    // find_code reads sys_is through the session and gives up when the table is not open there.
    extra_tables = {"sys_is"};
    first_new_box = cmd_find_code_;
}

// Fits the window to the company before the base class starts it. A company with code IND outside
// the EC area gets the mark box under its HSN/SAC caption, the plain heading and no EC code box.
bool setup_country::Init() {
    const frame::CompanyContext& co = app().company();
    lbl_info_.set_caption("The default country for this ledger is " + text::trim(co.app_iso3166_3));
    const bool ec = co.app_area == "EC";
    const bool india = text::trim(co.app_iso3166_3) == "IND";
    lst_codes_.set_heading(ec ? ec_heading : plain_heading);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_ec_, &lbl_ec_note_, &txt_ec_})
        c->set_visible(ec || india);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_ecsl_, &lbl_ecsl_note_, &txt_ecsl_})
        c->set_visible(ec);
    if (india) {
        lbl_ec_.set_caption("HSN/SAC");
        lbl_ec_note_.set_caption("(to appear on the report?)");
    }
    return CodeWindow::Init();
}

// The name is cut and padded to exactly 30 so that the marks line up. The mark is added even under
// the plain heading, which has no column title for it.
std::string setup_country::list_row(db::Cursor& cd) {
    return cd.text("cd_code") + "  " + text::pad_right(text::left(cd.text("cd_desc"), 30), 30) +
           text::left(cd.text("cd_ncode1"), 1);
}

void setup_country::clear_more() {
    txt_ec_.set_value(Value(std::string(" ")));
    txt_ecsl_.set_value(Value(std::string(2, ' ')));
    mark(txt_ec_, false);
}

// The padding makes an empty field show as one or two spaces, the same blank values that
// clear_more sets.
void setup_country::show_record(db::Cursor& cd) {
    txt_ec_.set_value(Value(text::pad_right(text::left(cd.text("cd_ncode1"), 1), 1)));
    txt_ecsl_.set_value(Value(text::pad_right(text::left(cd.text("cd_ncode2"), 2), 2)));
}

// A new country gets its registration only once it is saved and selected again.
void setup_country::open_more(bool open, bool is_new) {
    txt_ec_.set_read_only(!open);
    txt_ecsl_.set_read_only(!open);
    if (is_new) txt_vat_.set_read_only(true);
    // The list can only supply a new code, so its button stays off while an existing country is
    // open.
    cmd_find_code_->set_enabled(open && is_new);
    mark(txt_ec_, false);
}

// The old flag is cleared first, so a corrected entry loses it even though no message appears.
// Case and spaces do not matter: "y" counts as Y. The box itself is not rewritten here; write_more
// stores the capital. A refused entry keeps its flag, which save_data looks at.
bool setup_country::check_mark() {
    mark(txt_ec_, false);
    const std::string m = text::upper(text::trim(box_text(txt_ec_)));
    if (m.empty() || m == "Y" || m == "N") return true;
    mark(txt_ec_, true);
    app().message_box("Please answer 'Y' or 'N' or leave blank.  ", "Invalid input", forms::Icon::Exclamation);
    return false;  // refused where it is typed
}

bool setup_country::save_data() {
    // A mark still flagged as refused is blanked before the base class saves, so the save goes
    // ahead without it instead of stopping.
    if (marked(txt_ec_)) txt_ec_.set_value(Value(std::string(" ")));
    return CodeWindow::save_data();
}

// Both values are taken from the boxes even when Init has hidden them, so a hidden box still
// decides what is stored.
void setup_country::write_more(std::vector<db::Assignment>& values, bool) {
    values.push_back({"cd_ncode1", Value(text::upper(text::left(box_text(txt_ec_), 1)))});
    values.push_back({"cd_ncode2", Value(text::upper(text::left(box_text(txt_ecsl_), 2)))});
}

// The company's own country stays.
bool setup_country::delete_guard(db::Cursor& cd) {
    // True lets the deletion go on. Only as many characters as the company's code has are
    // compared: with GBR as its own country, both GBR and GBR1 are kept. With no own country set,
    // nothing is held back.
    const std::string own = text::trim(app().company().app_iso3166_3);
    return own.empty() || text::trim(cd.text("cd_code")).substr(0, own.size()) != own;
}

// A new country from the ISO 3166 list: code, name, EC mark, EC Sales List code and a
// note of its currency.
void setup_country::find_code() {
    // Anything but text from the picker counts as no choice, and the window is then left as it
    // was.
    const Value got = runtime().call("find_country_iso3");
    const std::string chosen = got.kind() == Value::Kind::Text ? got.text() : std::string();
    if (text::trim(chosen).empty() || !session().is_open("sys_is")) return;
    db::Cursor& is = session().get("sys_is");
    is.set_order(data::sys_is::by_alpha3);
    // The order by three-letter code must be set before this seek. A code that is not in the list
    // changes nothing.
    if (!is.seek_exact(text::left(chosen, 3))) return;
    const std::string code = text::trim(is.text("is_3c")), name = text::trim(is.text("is_country"));
    const std::string area = text::trim(is.text("is_area")), ecsl = is.text("is_ecsl2");
    const std::string currency = text::trim(is.text("is_curr")), currency_name = text::trim(is.text("is_cdesc"));
    txt_code_.set_value(Value(code));
    // The code was set by the program, so the check is called directly. Its result is not used:
    // the other boxes are filled either way, and the state of Save decides the focus at the end.
    check_code();
    txt_ecsl_.set_value(Value(ecsl));
    txt_name_.set_value(Value(text::pad_right(text::left(name, 30), 30)));
    // Y needs both sides in the EC area: FRA gets Y in a company whose area is EC, but N in one
    // outside it.
    txt_ec_.set_value(Value(std::string(app().company().app_area == "EC" && area == "EC" ? "Y" : "N")));
    check_mark();
    // With EUR and the name Euro the note reads "Currency: EUR (Euro)"; without a currency name
    // the brackets are left out.
    edt_notes_.set_value(
        Value("Currency: " + currency + (currency_name.empty() ? "" : " (" + currency_name + ")") + "\r"));
    if (cmd_save_->enabled()) runtime().set_focus(*cmd_save_);
}

}  // namespace acc::company
