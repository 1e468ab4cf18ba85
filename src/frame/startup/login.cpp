// The login window, the session record, the user's settings and the supervisor marker.
#include "frame/startup/login.h"
#include "frame/procs/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <optional>
#include <vector>

#include "access/new_user.h"
#include "data/tables_company.h"
#include "data/tables_users.h"
#include "platform/db/error.h"
#include "platform/forms/keys.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// The trailing space fills the ID to the six characters of the us_who key, which the exact seeks
// rely on.
constexpr const char* first_user = "FIRST ";
constexpr const char* txt_incorrect = "User ID or Password Incorrect";
constexpr const char* txt_first_hint = "User ID is FIRST there is no password";
constexpr const char* title_locked = "Account locked";
// Counted in hex digits: 16 digits stand for 8 random bytes.
constexpr size_t marker_nonce_hex = 16;


// A field the table does not have reads as 0, so callers need no test of the layout.
int as_int(const db::Cursor& c, std::string_view field) {
    if (c.def().field_index(field) < 0) return 0;
    return static_cast<int>(c.number(field).to_int64());
}

// The code covers the user ID, the nonce and the installation key, so a marker copied into another
// user's record does not match there. Trailing spaces of the ID are dropped first: "FIRST " and
// "FIRST" give the same result.
std::string marker_mac(Session& s, std::string_view who, std::string_view nonce) {
    sys::Bytes key = sys::installation_key(s.program.system_path);
    return sys::to_hex(sys::hmac_sha256(key, "super$" + text::rtrim(who) + "$" + std::string(nonce)));
}

// The form-size factors of the user's form size option 1 to 5.
double form_size_factor(int option) {
    // Option 3 takes factors[2], which is 1.25. Options outside 1 to 5, including the 0 of an
    // unset field, give 1.0.
    static const double factors[] = {1.0, 1.12, 1.25, 1.37, 1.62};
    return option >= 1 && option <= 5 ? factors[option - 1] : 1.0;
}

}  // namespace

// ---- Stored secrets.

std::string hash_user_secret(std::string_view typed) { return sys::hash_password(text::trim(typed)); }

// A blank stored value matches nothing, not even an empty password. A user without a password must
// therefore carry the hash of the empty string. The typed text is trimmed exactly as in
// hash_user_secret; trimming in one place alone would break the match for padded input.
bool user_secret_matches(std::string_view typed, std::string_view stored) {
    std::string enc = text::trim(stored);
    if (enc.empty()) return false;
    return sys::verify_password(text::trim(typed), enc);
}

// ---- Supervisor marker.

std::string make_supervisor_marker(Session& s, std::string_view who) {
    // The marker is the nonce in 16 hex digits followed by the 64 hex digits of the SHA-256 code,
    // 80 characters in all. super_user splits it at the same place.
    std::string nonce = sys::to_hex(sys::random_bytes(marker_nonce_hex / 2));
    return nonce + marker_mac(s, who, nonce);
}

// An empty marker is the normal case of an ordinary user and returns false without a word. A
// marker that is present but does not verify also returns false, after a message.
bool super_user(Session& s, std::string_view who, std::string_view marker) {
    std::string m = text::trim(marker);
    if (m.empty()) return false;
    // The length is tested first: on text shorter than the nonce, substr at position 16 would
    // throw.
    bool ok = m.size() == marker_nonce_hex + 64 &&
              sys::equal_constant_time(m.substr(marker_nonce_hex),
                                       marker_mac(s, who, std::string_view(m).substr(0, marker_nonce_hex)));
    if (!ok)
        s.message_box("User record contains invalid data? It may be corrupt, it could have been tampered with, or it "
                      "could be a language issue.  Check the support pages on " +
                          s.program.web_site + " for further information.",
                      "Data problem", Icon::Stop);
    return ok;
}

// ---- Sign-in rules.

std::string workstation_identity(const Session& s) {
    // A network name set for the program wins over the host and user pair. log_user_in compares
    // this identity with ul_netname in earlier log entries, so a change of format would leave old
    // sessions unrecognised.
    if (!text::trim(s.program.netname).empty()) return text::trim(s.program.netname);
    // The buffer starts as zeros and one byte less than its size is offered, so the name stays
    // terminated even if it is cut. Without a password entry for the user, the result is the host
    // followed by " #".
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    std::string user;
    if (const passwd* pw = getpwuid(geteuid())) user = pw->pw_name;
    return text::trim(std::string(host) + " # " + user);
}

// ---- The user's settings.

bool remove_user_record(const Book& c, int64_t recno) {
    Borrowed tables(c.data);
    db::Cursor& us = tables.open("sys_us");
    // A record that is missing or already deleted gives false, and nothing is touched.
    if (!us.go(recno) || us.deleted()) return false;
    const std::string who = text::pad_right(us.text("us_who"), 6);
    db::Cursor& ul = tables.open("log_ul");
    // The user's log entries go first, one at a time, until the seek finds no more. If that work
    // throws, the user record is still there and the removal can be run again.
    ul.set_order(data::log_ul::by_user_sign_in);
    while (ul.seek(who)) ul.delete_record();
    us.go(recno);
    us.delete_record();
    return true;
}

// Copies the sys_us record under the cursor into the session, so the caller must already stand on
// the right user. The helpers has and str let a field absent from the table read as blank instead
// of failing.
void get_user_login_details(Ctx c) {
    Session& s = c.app;
    db::Cursor& us = c.data.get("sys_us");
    auto has = [&](std::string_view f) { return us.def().field_index(f) >= 0; };
    auto str = [&](std::string_view f) { return has(f) ? us.trimmed(f) : std::string(); };

    s.user.who = us.text("us_who");
    s.user.name = us.text("us_name");
    s.user.email = s.user.email_default = str("us_email");
    s.user.prefs = us.text("us_prefs");
    s.user.ed_ref = has("us_ed_ref") ? us.text("us_ed_ref") : std::string(8, ' ');
    // The right comes from verifying the marker against the ID, not from the field being filled. A
    // marker that does not verify brings up a message and leaves an ordinary user.
    s.user.super = super_user(s, s.user.who, str("us_super"));
    // Only an explicit "N" takes the backup right away; a blank or absent field grants it.
    s.user.allow_backup = str("us_aback") != "N";
    s.user.window = as_int(us, "us_window");
    if (s.user.window == 0) s.user.window = 1;
    // A blank field keeps the start company that Load took from the window's parameter; a filled
    // one replaces it.
    if (!str("us_company").empty()) s.user.start_prog = text::upper(str("us_company"));
    // "Y" uses the user's own toolbar, or the program's when none is named, "S" the start toolbar,
    // and any other value none.
    std::string tooluse = str("us_tooluse");
    if (tooluse == "Y")
        s.user.toolbar = str("us_toolbar").empty() ? s.program.toolbar : str("us_toolbar");
    else if (tooluse == "S")
        s.user.toolbar = "app_toolbar_start";
    else
        s.user.toolbar.clear();
    s.user.form_data = str("us_formdat") == "Y";
    // us_bkgrnd from 1 to 6 is used as it is. A 0 falls back to the digit taken from us_prefs, and
    // whatever remains becomes 1. So 0 with the digit 3 gives 3, while 7 gives 1. The test for an
    // empty substring keeps short preferences from being indexed past their end.
    int bk = as_int(us, "us_bkgrnd");
    char p7 = text::substr(s.user.prefs, 6, 1).empty() ? ' ' : text::substr(s.user.prefs, 6, 1)[0];
    if (bk >= 1 && bk <= 6)
        s.user.bkgrnd = bk;
    else if (bk == 0 && p7 >= '1' && p7 <= '9')
        s.user.bkgrnd = p7 - '0';
    else
        s.user.bkgrnd = 1;
    s.user.bkimg = str("us_bkimg");
    // A blank field counts as basic, the same as "B".
    s.user.basic = str("us_basic") == "B" || str("us_basic").empty();
    // The presence of us_bkurl stands for this whole group of fields. A table without it gets the
    // fixed values of the else branch, which leaves the sealed mail fields unread.
    if (has("us_bkurl")) {
        s.user.bkurl = str("us_bkurl");
        s.display.form_themes = str("us_theme") == "Y";
        s.user.email_system = as_int(us, "us_esys");
        s.user.smtp = as_int(us, "us_smtp");
        // The mail login is sealed under the installation key; a field that does not
        // open (altered, or sealed elsewhere) gives an empty value.
        sys::Bytes key = sys::installation_key(s.program.system_path);
        auto open = [&](std::string_view f) { return text::trim(sys::open_secret(key, str(f)).value_or("")); };
        s.user.smtp_host = open("us_smtphst");
        s.user.smtp_name = open("us_smtpnme");
        s.user.smtp_password = open("us_smtppwd");
        s.user.smtp_auth = as_int(us, "us_smtpamd");
        s.user.smtp_port = as_int(us, "us_smtpprt");
        s.user.smtp_ssl = as_int(us, "us_smtpssl");
        s.user.smtp_tls = as_int(us, "us_smtptls");
    } else {
        s.user.bkurl.clear();
        s.display.form_themes = true;
        s.user.email_system = 5;
        s.user.smtp = 0;
    }
    s.user.help_system = as_int(us, "us_hlp_sys");
    // Overrides the user's own choice just read: without xmlhttp set, the help system is 2.
    if (s.program.xmlhttp.empty()) s.user.help_system = 2;
    s.user.formsiz = as_int(us, "us_formsiz");
    s.user.formwin = as_int(us, "us_formwin");
    s.user.formmnu = as_int(us, "us_formmnu");
    s.user.formbck = as_int(us, "us_formbck");
    s.user.trace = str("us_trace") == "Y";
    s.user.sightml = str("us_sightml");
    s.user.msgnext = str("us_msgnext");

    // The user's form size and the width from which wide layouts are used.
    s.display.size_inc = form_size_factor(s.user.formsiz);
    // A 0 leaves the PDF system already in force for the session.
    if (as_int(us, "us_pdf_sys") > 0) s.user.pdf_system = as_int(us, "us_pdf_sys");
    // Uses the size factor set a few lines above, so the order matters. A width of 1200 with form
    // size 3 gives 1200 * 1.25 + 1 = 1501.
    s.app_form_width = static_cast<int>(std::lround(as_int(us, "us_fwidth") * s.display.size_inc + 1));
    std::string autocom = str("us_autocom");
    // Each character sets one row. The text "105" gives 1, 0 and 5, and the rows beyond its end,
    // like characters that are not digits, get 0.
    for (size_t i = 1; i <= s.user.autocomp.rows(); ++i) {
        char d = i <= autocom.size() ? autocom[i - 1] : ' ';
        s.user.autocomp(i, 1) = Value(d >= '0' && d <= '9' ? d - '0' : 0);
    }

    // The user's extra e-mail addresses.
    s.user.emails.clear();
    s.user.emails_top = 0;
    // The table of extra addresses is optional; without it the list stays empty.
    if (has_table(c.data, "sys_cd")) {
        // The handle tells at the end whether the table's former order has to be put back, so that
        // code already using the cursor finds it as before.
        std::string h = check_open(c, "sys_cd");
        db::Cursor& cd = c.data.get("sys_cd");
        int order = cd.order();
        cd.set_order(data::sys_cd::by_type_code);
        // The key is "U" plus the ID padded to six characters. Without the padding, a short ID
        // such as "AB" would also match longer ones that begin with it.
        cd.scan("U" + text::pad_right(s.user.who, 6), [&](db::Cursor& r) {
            // The first part is cut or padded to exactly 8 characters, so the address begins at a
            // fixed position in each entry.
            s.user.emails.push_back(text::pad_right(text::left(r.text("cd_str1"), 8), 8) + text::trim(r.text("cd_str2")));
            return true;
        });
        s.user.emails_top = static_cast<int>(s.user.emails.size());
        if (h.empty()) cd.set_order(order);
        check_close(c, h);
    }
    // Makes sys_us the current table again after the visit to sys_cd.
    c.data.select("sys_us");
}

// ---- The login window.

accounts_login::accounts_login()
    : Window("accounts_login"),
      lbl_heading_(add<forms::Label>("lbl_heading", "Login to Velmorant Accounts Suite")),
      lbl_user_(add<forms::Label>("lbl_user", "User ID")),
      txt_user_(add<forms::TextBox>("txt_user")),
      lbl_password_(add<forms::Label>("lbl_password", "Password")),
      txt_password_(add<forms::TextBox>("txt_password")),
      lbl_incorrect_(add<forms::Label>("lbl_incorrect", txt_incorrect)),
      lbl_first_(add<forms::Label>("lbl_first", txt_first_hint)),
      cmd_login_(add<forms::Button>("cmd_login", "Login")),
      cmd_exit_(add<forms::Button>("cmd_exit", "Exit Application")),
      cmd_recover_(add<forms::Button>("cmd_recover", "Recover Password")) {
    using namespace forms;
    set_caption("Velmorant Accounts  -  Login");
    set_modal(true);
    set_close_box(false);
    set_key_preview(true);
    txt_user_.set_format("!");
    txt_user_.set_max_length(6);
    txt_user_.set_typing_changes(true);  // Login follows the box as it is typed
    txt_user_.set_tab_index(1);
    txt_password_.set_format("!");
    txt_password_.set_max_length(10);
    txt_password_.set_password(true);
    txt_password_.set_tab_index(2);
    lbl_incorrect_.set_visible(false);
    lbl_first_.set_visible(false);
    cmd_login_.set_tab_index(3);
    cmd_exit_.set_cancel(true);
    cmd_exit_.set_tab_index(4);
    cmd_recover_.set_visible(false);
    cmd_recover_.set_tab_index(5);

    // Login can be pressed only while the ID holds something other than spaces; a null value
    // counts as empty.
    txt_user_.on_interactive_change = [this] {
        cmd_login_.set_enabled(!text::trim(txt_user_.value().is_null() ? "" : txt_user_.value().text()).empty());
    };
    // Leaving the password box runs an attempt: by Tab or Enter at once; by a click
    // elsewhere when the click lands in the ID box (a click on Login runs its own
    // attempt, and Exit or Recover Password are not attempts).
    txt_password_.on_lost_focus = [this] {
        // KeyPress raises left_by_key_ before the focus moves, which is how this handler tells a
        // key from a click. After a click the decision waits for the control that receives the
        // focus next.
        if (left_by_key_) {
            left_by_key_ = false;
            attempt();
        } else {
            left_by_click_ = true;
        }
    };
    txt_user_.on_got_focus = [this] {
        if (!left_by_click_) return;
        // Cleared before the attempt: a message box opened by it could bring the focus back to
        // this box and start another attempt.
        left_by_click_ = false;
        attempt();
    };
    for (Button* b : {&cmd_login_, &cmd_exit_, &cmd_recover_}) {
        // Drops the pending attempt. Without this, a click on Login could leave the flag up, and a
        // later return to the ID box would count one more try.
        b->on_got_focus = [this] { left_by_click_ = false; };
        // The bold type stays until the mouse passes over a label, where clear_buttons removes it.
        b->on_mouse_enter = [b] { b->set_font_bold(true); };
    }
    for (forms::Label* l : {&lbl_heading_, &lbl_user_, &lbl_password_, &lbl_incorrect_, &lbl_first_})
        l->on_mouse_move = [this] { clear_buttons(); };

    cmd_login_.on_click = [this] { attempt(); };
    cmd_exit_.on_click = [this] { Release(); };
    cmd_recover_.on_click = [this] {
        // The recovery window gets the ID at its full width of six. A result that is not text, or
        // is blank, leaves this window as it was.
        Value got = app().call("setup_user_recover_password",
                               {Value(text::pad_right(text::trim(txt_user_.value().text()), 6))});
        if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
        // The recovered password is only filled in. The user still has to press Login, so the
        // usual checks in attempt apply.
        txt_password_.set_value(Value(text::upper(got.text())));
        cmd_recover_.set_visible(false);
        lbl_incorrect_.set_visible(false);
        cmd_login_.set_enabled(true);
        app().set_focus(cmd_login_);
    };
}

// Runs twice for a successful sign-in: log_user_in calls it before the company is opened, and
// Unload again when the window goes. The list must stay the same as the one in Load.
void accounts_login::close_tables() {
    for (const char* t : {"sys_us", "sys_up", "log_ul", "sys_st"}) close_data(ctx(), t);
}

bool accounts_login::Load() {
    setup(*this);
    for (const char* t : {"sys_us", "sys_up", "log_ul", "sys_st"})
        if (open_data(ctx(), t) != 0) return false;
    Session& s = app();
    // The start company may come as the first parameter; anything but text means none.
    s.user.start_prog = param(1).kind() == Value::Kind::Text ? text::upper(text::trim(param(1).text())) : "";
    s.user.who.clear();
    s.user.name.clear();
    CompanyContext none = no_company(s.company());  // a new sign-in has no rights yet
    none.user_profile.clear();
    s.install_company(std::move(none));
    failed_ = 0;
    // Both boxes start with spaces to their full width. Code that reads them trims the value
    // before testing whether something was typed.
    txt_user_.set_value(Value(std::string(6, ' ')));
    txt_password_.set_value(Value(std::string(10, ' ')));
    cmd_login_.set_enabled(false);
    s.release_form("accounts_splash");
    return true;
}

bool accounts_login::Init() {
    setup_display(*this);
    // The window keeps its size while it shows.
    set_min_width(width());
    set_max_width(width());
    set_min_height(height());
    set_max_height(height());
    db::Cursor& st = session().get("sys_st");
    // A setting of 0 asks for a sign-in; another value selects the automatic one.
    bool must_sign_in = read_setting(st, data::sys_st::sign_in_mode).is_zero();
    db::Cursor& us = session().get("sys_us");
    us.set_order(data::sys_us::by_user);
    if (must_sign_in) {
        first_run();
        return true;
    }
    // Automatic sign-in: the user FIRST, or else the first user in ID order, is taken
    // without asking who signs in. A user with a password still types it; the
    // account's own rules (Allow Login, hours, barred dates) apply as to any sign-in.
    if (!us.seek_exact(first_user) && !us.go_top()) {
        // Reached when the table has no user at all. first_run creates FIRST, and the window stays
        // open for a normal sign-in.
        first_run();
        return true;
    }
    txt_user_.set_value(Value(us.text("us_who")));
    cmd_login_.set_enabled(true);
    // An account with a password stops here, with its ID filled in, and the window waits for the
    // password.
    if (!user_secret_matches("", us.text("us_pass"))) return true;
    // Set before the admission test, so Activate closes the window whether the user was admitted
    // or refused.
    auto_close_ = true;
    // A refusal leaves the session without a user ID, the same state refuse leaves after a typed
    // sign-in.
    if (admitted(us)) log_user_in();
    else app().user.who.clear();
    return true;
}

// Handles three cases. When FIRST exists, the hint appears as long as that user has no password.
// When there are other users but no FIRST, nothing happens. When the table is empty, FIRST is
// created and the hint shown. The seek needs the order by user that Init has set.
void accounts_login::first_run() {
    db::Cursor& us = session().get("sys_us");
    auto hint = [&] { lbl_first_.set_visible(true); };
    if (us.seek_exact(first_user)) {
        if (user_secret_matches("", us.text("us_pass"))) hint();
        return;
    }
    if (us.count() > 0) return;
    Session& s = app();
    Date today = s.now().date();
    // The marker is made for the same ID it is stored under, so super_user accepts it and the
    // first user is a supervisor. The password field gets the hash of an empty string, since a
    // blank field would match nothing. The "Y" in us_allow lets admitted pass on to the date and
    // time rules.
    us.append({{"us_who", Value(first_user)},
               {"us_cdate", today},
               {"us_super", Value(make_supervisor_marker(s, first_user))},
               {"us_pass", Value(hash_user_secret(""))},
               {"us_name", Value("First user")},
               {"us_window", Decimal(1)},
               {"us_allow", Value("Y")},
               {"us_tooluse", Value("N")},
               {"us_notes", Value("This user has been automatically created by the system as no users are set up?")},
               {"us_basic", Value("B")},
               {"us_theme", Value("Y")},
               {"us_hlp_sys", Decimal(1)},
               {"us_esys", Decimal(3)},
               {"us_formsiz", Decimal(1)},
               {"us_prefs", Value(company::default_user_prefs())},
               {"us_pdf_sys", Decimal(1)},
               {"us_fwidth", Decimal(1200)}});
    hint();
}

void accounts_login::Activate() {
    // Closes the window after an automatic sign-in, which ran entirely inside Init.
    if (auto_close_) Release();
}

void accounts_login::Unload() {
    update_form_data(*this);
    close_tables();
}

bool accounts_login::KeyPress(int key, int) {
    // Only notes that the password box is being left by key; its lost-focus handler reads the flag
    // and starts the attempt. Returning false leaves the key itself unhandled here.
    if (focus() == &txt_password_ &&
        (key == forms::key::tab || key == forms::key::backtab || key == forms::key::enter))
        left_by_key_ = true;
    return false;
}

void accounts_login::clear_buttons() {
    for (forms::Button* b : {&cmd_login_, &cmd_exit_, &cmd_recover_}) b->set_font_bold(false);
}

void accounts_login::failed_attempt() {
    // The count starts at 0 with each Load. Three failures show the message and raise it to 3; the
    // fourth closes the window.
    if (failed_ >= 3) {
        Release();
        return;
    }
    ++failed_;
    lbl_incorrect_.set_visible(true);
}

void accounts_login::refuse() {
    // Clearing the ID leaves the session with no signed-in user once the window has closed.
    app().user.who.clear();
    Release();
}

bool accounts_login::allowed_now(db::Cursor& us) {
    Session& s = app();
    // The optional holds the visit to sys_ur only when that table exists; otherwise admit_login
    // receives a null pointer in its place.
    std::optional<TableVisit> ur;
    if (has_table(session(), "sys_ur")) ur.emplace(ctx(), "sys_ur");
    company::Admission a = company::admit_login(us, ur ? &**ur : nullptr, s.now());
    // Ends the visit before sys_us is made current again and before the message waits for the
    // user.
    ur.reset();
    session().select("sys_us");
    if (a == company::Admission::admitted) return true;
    s.message_box(company::admission_message(a), title_locked, Icon::Stop);
    return false;
}

void accounts_login::attempt() {
    // Focus changes can call this while the window is closing or after the sign-in is complete.
    // Without the test, the same user could be logged in twice.
    if (!is_open() || release_requested() || done_) return;
    const Value& idv = txt_user_.value();
    std::string id = text::trim(idv.kind() == Value::Kind::Text ? idv.text() : "");
    if (id.empty()) return;
    const Value& pwv = txt_password_.value();
    std::string typed = pwv.kind() == Value::Kind::Text ? pwv.text() : "";
    db::Cursor& us = session().select("sys_us");
    us.set_order(data::sys_us::by_user);
    // The typed ID is brought to the form of the key: "ann" becomes "ANN" followed by three
    // spaces.
    if (!us.seek_exact(text::pad_right(text::upper(id), 6))) {
        failed_attempt();
        return;
    }
    if (!user_secret_matches(typed, us.text("us_pass"))) {
        // Read before failed_attempt, which may release the window that holds the tables. Recovery
        // is offered only when the record has an answer stored.
        bool has_answer = !us.trimmed("us_sec_a1").empty();
        failed_attempt();
        if (has_answer) cmd_recover_.set_visible(true);
        return;
    }
    // The password was right but the account is refused: the window closes at once instead of
    // counting a failure.
    if (!admitted(us)) return refuse();
    // Must come before the release, because it still works with the tables this window opened.
    log_user_in();
    Release();
}

// An account with us_allow "Y" goes on to the date and time rules in allowed_now. Otherwise a
// supervisor is asked whether to override, and that answer decides alone; any other user gets a
// message and is refused.
bool accounts_login::admitted(db::Cursor& us) {
    Session& s = app();
    if (us.trimmed("us_allow") == "Y") return allowed_now(us);
    if (super_user(s, us.text("us_who"), us.text("us_super"))) {
        Answer a = s.message_box(
            "This user account is set to NOT allow access.\n\nIt may be due to a problem, or it could be another user "
            "does not want you to access the system at this time. However, this account has Supervisor status, so do "
            "you wish to override and continue with the login and access the system?",
            "User account locked", Icon::Question, Buttons::YesNo);
        return a == Answer::Yes;
    }
    s.message_box("Login not allowed.  ", title_locked, Icon::Stop);
    return false;
}

// Expects sys_us to stand on the admitted user and log_ul to be open. The order matters: old
// sessions are closed before the new log entry is added, the settings are read before the tables
// close, and the company is opened last.
void accounts_login::log_user_in() {
    Session& s = app();
    db::DataSession& ds = session();
    db::Cursor& us = ds.get("sys_us");
    std::string who = us.text("us_who");
    DateTime now = s.now();
    Date today = now.date();
    std::string me = workstation_identity(s);

    // Sessions of this user left open on this workstation on an earlier day.
    db::Cursor& ul = ds.get("log_ul");
    ul.set_order(data::log_ul::by_user_sign_in);
    // Record numbers are gathered first and the records changed afterwards, so the scan does not
    // walk over entries that are being rewritten.
    std::vector<int64_t> stale;
    // Limits the search to 30 days back: a sign-in on 31 May looks at entries from 1 May to 30
    // May. Entries of the same day are left alone, since that session may still be running.
    Date since = today.add_days(-30);
    ul.scan(who, [&](db::Cursor& r) {
        Date in = r.date("ul_idate");
        if (in >= since && in < today && r.date("ul_odate").blank() && text::trim(r.text("ul_netname")) == me)
            stale.push_back(r.recno());
        return true;
    });
    bool closed = false;
    std::string last_company;
    for (int64_t rn : stale) {
        // An entry that is gone or locked by another session is skipped without waiting.
        if (!ul.go(rn) || !ul.lock_record()) continue;
        // Must be read before the next statement overwrites the field with "*Closed*". With
        // several old entries, the last one closed supplies the company for the message.
        last_company = ul.trimmed("ul_company");
        ul.replace({{"ul_odate", today}, {"ul_otime", Value(now.time_text())}, {"ul_company", Value("*Closed*")}});
        ul.unlock_record();
        closed = true;
    }
    // The message appears only if at least one entry was really closed, not merely found.
    if (closed) {
        std::string name;
        if (!last_company.empty() && has_table(ds, "sys_co")) {
            std::string h = check_open(ctx(), "sys_co");
            db::Cursor& co = ds.get("sys_co");
            co.set_order(data::sys_co::by_company);
            if (co.seek_exact(text::pad_right(last_company, 8))) name = co.trimmed("co_name");
            check_close(ctx(), h);
        }
        // Used when the entry named no company, when sys_co does not exist or when the code is not
        // in it. The phrase has to fit the sentence in the message.
        if (name.empty()) name = "the last company/organization you were using.";
        s.message_box(
            "A previous login has been detected, it has now been logged out for you.  This may be due to your PC "
            "being closed down while Velmorant Accounts was still running, or it's possible Windows Task Manager was "
            "used to close down Velmorant Accounts.  Either way this can damage the index files, and so we strongly "
            "recommend you re-index " +
                name +
                "\n\nTo do this, make sure no one else is using that company/organization, and you have no other "
                "windows open, then click on 'Setup' on the top menu bar, go down to 'System' and select 'Database - "
                "Re-index', then click on the 'Begin' button.",
            "System not properly shut down?", Icon::Information);
    }

    ds.select("sys_us");
    // Can replace start_prog with the company from the user's record, so it has to run before the
    // start company is looked at below.
    get_user_login_details(ctx());

    // The entry is written without ul_odate. That blank date marks the session as open, and it is
    // what the search above looks for at a later sign-in.
    ul.append({{"ul_who", Value(who)},
               {"ul_netname", Value(text::left(me, 100))},
               {"ul_idate", today},
               {"ul_itime", Value(now.time_text())}});
    // Kept so that the session can find its own log entry again after this window's tables are
    // closed.
    s.user.sys_ul_recno = ul.recno();

    // From here on the cursors us and ul must not be used; what is still needed has been copied
    // into the session.
    close_tables();
    if (s.program.on_logged_in) s.program.on_logged_in();
    // The start company, or the company chooser.
    std::string start = text::trim(s.user.start_prog);
    // A missing open_company function counts as a failure to open. Clearing the code then leads to
    // the chooser, just as when no start company was given.
    if (!start.empty() && !(s.program.open_company && s.program.open_company(start))) {
        s.message_box("Company/Organization code " + start + " may no longer be valid?    ",
                      "Failed to access company/organization", Icon::Stop);
        start.clear();
    }
    if (start.empty()) s.open("accounts_start");
    // Makes attempt return at once if a focus change calls it before the window is really gone.
    done_ = true;
}

void register_login_windows(forms::Registry& r) { r.register_form_class<accounts_login>("accounts_login"); }

}  // namespace acc::frame
