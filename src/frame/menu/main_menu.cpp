// The main menu builder: the pad table, the condition and prompt evaluation, and the
// binding of rows to actions (the popup tables are in menu_setup.cpp, menu_ledgers.cpp
// and menu_other.cpp).
#include "frame/menu/main_menu.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

#include "frame/menu/background.h"
#include "frame/menu/menu_tables.h"
#include "frame/menu/not_in_system.h"
#include "frame/procs/open_file.h"
#include "frame/procs/screen_images.h"
#include "platform/sys/text.h"

namespace acc::frame {

// Builds the menu bar model from tables, for the session as it stands. app_menu_trad takes the
// pads in order; build_popup fills each popup from the rows that menu_rows picks and calls itself
// for sub-popups. On the way menu_condition decides which rows are built and menu_text fills the
// braces in prompts. Disabling conditions and "@" parameters go into lambdas that read the session
// again when the menu is used. Those lambdas hold the session by reference, so it must outlive the
// menu.
const std::vector<PadRow>& menu_pads() {
    static const std::vector<PadRow> pads = {
        {"_pad_exit", "Exit", "", MenuAct::Window, "app_exit"},
        {"_pad_dev", "Developer", "developer", MenuAct::Window, "setup_dev"},
        {"_pad_setup", "Setup", "p1<3", MenuAct::Popup, "system"},
        {"_pad_gen", "General", "p2<3", MenuAct::Popup, "general"},
        {"_pad_sp", "Sales Prospecting", "p9<3&!basic", MenuAct::Popup, "salesprosp"},
        {"_pad_so", "Sales Orders", "p7<3&!basic", MenuAct::Popup, "salesorder"},
        {"_pad_sl", "{sl}", "p3<3", MenuAct::Popup, "salesledge"},
        {"_pad_pl", "{pl}", "p4<3", MenuAct::Popup, "purchasele"},
        {"_pad_nl", "{nl}", "p5<3", MenuAct::Popup, "nominalled"},
        {"_pad_sc", "{sc}", "p6<3&p8<3", MenuAct::Popup, "stockcontr"},
        {"_pad_gw", "Gearwell", "p12<3&p13<3", MenuAct::Popup, "gw_popup"},
        {"_pad_tf", "Tillcraft", "p14<3", MenuAct::Popup, "tf_popup"},
        {"_pad_hr", "HR/Payroll", "p11<3", MenuAct::Popup, "hrpayroll"},
        {"_pad_help", "Help", "", MenuAct::Popup, "help"},
        {"_pad_docs", "Documents", "documents", MenuAct::Popup, "documents"},
        {"_pad_web", "Navigate Web", "web_navigate", MenuAct::Popup, "navigate"},
    };
    return pads;
}

// Order matters where a popup name appears twice: menu_rows takes the first row that matches, and
// an empty `when` always matches. The conditional variant must therefore stand above the plain
// one. With the two "salesledge" rows swapped, a basic user would get the full table.
const std::vector<MenuTable>& menu_tables() {
    static const std::vector<MenuTable> tables = {
        {"system", "", &menu::setup_popup},
        {"sales_orders", "", &menu::sales_orders},
        {"sales_ledger", "", &menu::sales_ledger},
        {"purchase_ledger", "", &menu::purchase_ledger},
        {"nominal_ledger", "", &menu::nominal_ledger},
        {"stock_control", "", &menu::stock_control},
        {"purchase_orders", "", &menu::purchase_orders},
        {"hr_payroll", "payroll_gbr", &menu::hr_payroll_uk},
        {"hr_payroll", "", &menu::hr_payroll_world},
        {"gearwell", "", &menu::gearwell},
        {"tillcraft", "", &menu::tillcraft},
        {"miscellaneous", "", &menu::miscellaneous},
        {"miscellaneous_email_footers", "", &menu::email_footers},
        {"system_popup", "", &menu::system_popup},
        {"general", "", &menu::general},
        {"salesprosp", "", &menu::salesprosp},
        {"salesorder", "", &menu::salesorder},
        {"salesledge", "basic", &menu::salesledge_basic},
        {"salesledge", "", &menu::salesledge_full},
        {"sales_popup", "", &menu::sales_popup},
        {"purchasele", "basic", &menu::purchasele_basic},
        {"purchasele", "", &menu::purchasele_full},
        {"purch_popup", "", &menu::purch_popup},
        {"nominalled", "", &menu::nominalled},
        {"stockcontr", "basic", &menu::stockcontr_basic},
        {"stockcontr", "", &menu::stockcontr_full},
        {"gw_popup", "", &menu::gw_popup},
        {"tf_popup", "", &menu::tf_popup},
        {"hrpayroll", "payroll_gbr", &menu::hrpayroll_uk},
        {"hrpayroll", "", &menu::hrpayroll_world},
        {"help", "", &menu::help},
        {"help_background", "", &menu::help_background},
        {"navigate", "", &menu::navigate},
    };
    return tables;
}

// The answer depends on the session at the time of the call, so a popup name can lead to another
// table after the company or user changes. The pointer is to a table with static lifetime; the
// caller does not own it.
const std::vector<MenuRow>* menu_rows(const Session& s, std::string_view popup) {
    for (const MenuTable& t : menu_tables())
        if (t.popup == popup && (t.when.empty() || menu_condition(s, t.when))) return t.rows;
    return nullptr;
}

// ---- Conditions.

namespace {

// Drops blanks only, not tabs, and returns a view into the same text, so "p7=3 | p9=3" reads like
// "p7=3|p9=3" without a copy.
std::string_view strip(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

// Quotes the piece the caller could not read, which is often one factor and not the whole
// condition.
[[noreturn]] void bad(std::string_view expr) {
    throw std::invalid_argument("menu condition \"" + std::string(expr) + "\" is not understood");
}

using company::Area;
using company::Permission;

// "p12=3", "p20<>Y", "p3>1", "p1<3": a test written on a position of the rights
// string, answered by the user's rights: an area's access level as its digit ("0" view,
// add and delete ... "3" no access), position 24 "Y" while the nominal ledger is
// restricted to cash and bank accounts, a flag "Y" when granted and "N" when not.
bool position_test(const Session& s, std::string_view a) {
    // Starts after the "p"; factor has already checked that a digit follows it.
    size_t i = 1;
    int n = 0;
    while (i < a.size() && std::isdigit(static_cast<unsigned char>(a[i]))) n = n * 10 + (a[i++] - '0');
    if (i == 1 || n < 1 || n > 100) bad(a);
    std::string_view op;
    // "<>" has to be tried before the single characters. Otherwise "p20<>Y" would be taken as "<"
    // with ">Y" left over, and the length check below would refuse it.
    if (a.substr(i, 2) == "<>") op = "<>";
    else if (i < a.size() && (a[i] == '=' || a[i] == '<' || a[i] == '>')) op = a.substr(i, 1);
    else bad(a);
    i += op.size();
    // Exactly one character must follow the operator, so "p1<" and "p1<10" are both refused. This
    // also makes the read of a[i] below valid.
    if (i + 1 != a.size()) bad(a);
    const company::Rights r = s.rights();
    char c = ' ';
    if (n <= company::area_count) {
        const auto area = static_cast<Area>(n);
        // The strongest right is asked first, so the digit falls as access grows. A user who may
        // add but not delete gets '1': "p3>1" is then false and "p3<3" true.
        c = r.may_delete(area) ? '0' : r.may_add(area) ? '1' : r.may_open(area) ? '2' : '3';
    } else if (n == 24) {
        c = r.nominal_cash_only() ? 'Y' : 'N';
    } else if (n >= 20 && n <= 29 && n != 26) {
        c = r.allows(static_cast<Permission>(n)) ? 'Y' : 'N';
    } else {
        // A position that no branch answers, such as 26, is an error and not a false result, so a
        // mistyped number shows itself.
        bad(a);
    }
    const char v = a[i];
    if (op == "=") return c == v;
    if (op == "<>") return c != v;
    // Characters are compared, which orders the digits '0' to '3' correctly because each side is a
    // single digit.
    if (op == "<") return c < v;
    return c > v;
}

// Names are matched exactly, in lower case. An unknown name throws, so a misspelt flag cannot
// quietly hide or show a bar.
bool flag(const Session& s, std::string_view f) {
    std::string iso = text::upper(text::trim(s.program.iso3166_2));
    if (f == "always") return true;
    if (f == "super") return s.user.super;
    if (f == "basic") return s.user.basic;
    if (f == "developer") return s.program.developer;
    if (f == "menu") return s.program.menu;
    if (f == "internet") return s.program.internet;
    if (f == "istax") return s.company().app_istax;
    if (f == "istax_pl") return s.company().app_istax_pl;
    if (f == "pl_cis") return s.company().app_pl_cis;
    if (f == "cis") return s.company().app_cis != Decimal(0);
    if (f == "brackwood") return s.program.brackwood;
    if (f == "web_navigate") return s.program.web_navigate;
    if (f == "gb") return iso == "GB";
    if (f == "in") return iso == "IN";
    if (f == "ec") return text::trim(s.company().app_area) == "EC";
    if (f == "ec_tax") return text::trim(s.company().app_area) == "EC" && s.company().app_istax;
    if (f == "payroll_gbr") return text::trim(s.company().app_payroll) == "GBR";
    if (f == "ucode") return !text::trim(s.company().app_so_user_code_desc).empty();
    // A method of 0 or 1 does not count; the flag holds from 2 upwards.
    if (f == "mtd") return s.company().app_uk_hmrc_vat_method > 1;
    if (f == "toolbar") return s.forms_open("app_toolbar") > 0;
    if (f == "documents") return s.program.documents > 0;
    bad(f);
}

// One "!" is taken off here. A second one would stay in the name and be refused by flag, so
// "!!super" is malformed.
bool factor(const Session& s, std::string_view f) {
    f = strip(f);
    bool negate = !f.empty() && f.front() == '!';
    if (negate) f = strip(f.substr(1));
    if (f.empty()) bad(f);
    // The digit after "p" is what tells a position test from a flag: "p4>1" goes to position_test,
    // while "pl_cis" and "payroll_gbr" go to flag.
    bool v = f.size() > 1 && f[0] == 'p' && std::isdigit(static_cast<unsigned char>(f[1])) ? position_test(s, f)
                                                                                            : flag(s, f);
    return negate ? !v : v;
}

bool all_of(const Session& s, std::string_view term) {
    bool result = true;
    for (size_t start = 0;;) {
        size_t amp = term.find('&', start);
        // After the last "&", `amp` is npos and the length becomes huge; substr cuts it to the
        // rest of the term.
        if (!factor(s, term.substr(start, amp - start))) result = false;  // every factor is checked
        if (amp == std::string_view::npos) return result;
        start = amp + 1;
    }
}

}  // namespace

// Splits at "|" first and leaves "&" to all_of, which is why "&" binds tighter:
// "p11=3&p10<3|super" is (p11=3 and p10<3) or super. There are no brackets. The loop goes on after
// a true term, so a malformed later term still throws.
bool menu_condition(const Session& s, std::string_view expr) {
    // An empty condition is an error here. Callers for which empty means "always" or "never" must
    // test for it before calling.
    if (strip(expr).empty()) bad(expr);
    bool result = false;
    for (size_t start = 0;;) {
        size_t bar = expr.find('|', start);
        if (all_of(s, expr.substr(start, bar - start))) result = true;
        if (bar == std::string_view::npos) return result;
        start = bar + 1;
    }
}

// ---- Prompts and literal parameters.

namespace {
std::string value_named(const Session& s, std::string_view name) {
    if (name == "sl") return s.company().app_sl;
    if (name == "pl") return s.company().app_pl;
    if (name == "nl") return s.company().app_nl;
    if (name == "sc") return s.company().app_sc;
    if (name == "term_debtors") return text::trim(s.company().app_term_debtors);
    if (name == "term_creditors") return text::trim(s.company().app_term_creditors);
    if (name == "tax") return text::trim(s.company().app_tax);
    if (name == "ucode") return text::trim(s.company().app_so_user_code_desc);
    if (name == "web_site") return text::trim(s.program.web_site);
    if (name == "system_path") return s.program.system_path;
    if (name == "forum_key") return text::trim(s.program.forum_key);
    // Only the sales ledger code "S/L" gives "uk"; any other code, blank included, gives "us".
    if (name == "guide") return text::trim(s.company().app_sl_code) == "S/L" ? "uk" : "us";
    if (name == "p_and_l") {
        std::string t = text::trim(s.company().app_term_p_and_l);
        // Text that starts with "Profit" is kept as it is. Anything else gets the explanation
        // added: "Income Statement" becomes "Income Statement (Profit & Loss)".
        return t.rfind("Profit", 0) == 0 ? t : t + " (Profit & Loss)";
    }
    throw std::invalid_argument("menu text names no value \"" + std::string(name) + "\"");
}

// A menu caption: "&" marks the hot key in the model, and the menu has none.
std::string caption_of(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        // Doubling makes the model show a plain "&" instead of marking a hot key: "Till & Receipt
        // Printer" is stored as "Till && Receipt Printer".
        if (c == '&') out += '&';
    }
    return out;
}
}  // namespace

// With app_term_debtors "Debtors", "Aged {term_debtors} Summary" becomes "Aged Debtors Summary".
// The filled-in value is not scanned again, so braces inside a company's own text do no harm to
// the build. A "}" without a "{" before it is copied.
std::string menu_text(const Session& s, std::string_view t) {
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '{') {
            out += t[i];
            continue;
        }
        size_t close = t.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument("menu text \"" + std::string(t) + "\" is not closed");
        out += value_named(s, t.substr(i + 1, close - i - 1));
        // Lands on the closing brace; the loop's own step then moves past it.
        i = close;
    }
    return out;
}

// ---- Headings and rights.

std::string heading_caption(std::string_view t) {
    if (t.size() >= 20) return std::string(t);
    // Whole-number division drops the half: a caption of 9 characters gets (20 - 9) / 2 = 5 blanks
    // on each side and ends 19 wide.
    std::string pad((20 - t.size()) / 2, ' ');  // 10 - length / 2, the fraction dropped
    return pad + std::string(t) + pad;
}

bool menu_bar_seperator(forms::Popup& popup, int bar, std::string_view t) {
    // Centring comes before the "&" is doubled, so the width is counted on the characters the user
    // sees.
    forms::Bar& b = popup.add_heading(caption_of(heading_caption(t)));
    b.name = std::to_string(bar);
    b.bold = true;
    b.fore_colour = forms::rgb(100, 100, 100);
    b.always_disabled = true;
    return true;
}

// Shows a message box on refusal, so it belongs in an action the user has chosen and not in the
// build. An area outside 1 to area_count is refused before the rights are asked about it.
bool require_access(Session& s, int area, char level) {
    const company::Rights r = s.rights();
    const auto a = static_cast<company::Area>(area);
    // "2" viewing, "1" adding, "0" deleting; a blank or unknown digit grants nothing.
    const bool ok = area >= 1 && area <= company::area_count &&
                    (level == '0' ? r.may_delete(a) : level == '1' ? r.may_add(a) : level == '2' && r.may_open(a));
    if (ok) return true;
    s.message_box(access_refused_text, access_refused_title, forms::Icon::Exclamation);
    return false;
}

// ---- Actions.

namespace {

// A parameter read when the bar is chosen ("@user_who" ...), or a literal fixed at build.
struct Param {
    bool live = false;
    std::string text;
};

// Called twice for each "@" parameter: at build, where only the throw on an unknown name matters,
// and again when the bar is chosen, where the value is used. A name made up of digits is the
// number itself, so "@7" gives 7.
Value live_value(Session& s, std::string_view name) {
    if (name == "user_who") return Value(s.user.who);
    if (name == "app_ledger") return Value(s.company().app_ledger);
    if (name == "today") return Value(s.now().date());
    if (name == "true") return Value(true);
    if (name == "user_bkgrnd") return Value(s.user.bkgrnd);
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return Value(std::stoi(std::string(name)));
    throw std::invalid_argument("menu parameter names no value \"@" + std::string(name) + "\"");
}

// A missing parameter, or one of another kind, reads as empty text, so a procedure may be given
// fewer parameters than it can take.
std::string text_param(const std::vector<Value>& v, size_t i) {
    return i < v.size() && v[i].kind() == Value::Kind::Text ? v[i].text() : std::string();
}
// Text is not converted. A number in a row must be written "@4", because a plain "4" arrives as
// text and would read as 0.
int int_param(const std::vector<Value>& v, size_t i) {
    return i < v.size() && v[i].kind() == Value::Kind::Integer ? static_cast<int>(v[i].integer()) : 0;
}

}  // namespace

// Holds the same names that run_procedure dispatches; a procedure added to one must be added to
// the other.
bool menu_procedure(std::string_view name) {
    return name == "open_file" || name == "web" || name == "select_background" || name == "navigate_background" ||
           name == "print_background" || is_screen_image_procedure(name);
}

namespace {

// The frame's own procedures; any other name opens the window of that name.
void run_procedure(Session& s, const std::string& name, const std::vector<Value>& v) {
    // Parameters go by position: select_background takes a form name and then a page,
    // navigate_background a background, an action and then an address.
    if (name == "open_file") open_file(s, text_param(v, 0));
    else if (name == "web") s.ui().shell_open(text_param(v, 0));
    else if (name == "select_background") select_background(s, text_param(v, 0), int_param(v, 1));
    else if (name == "navigate_background") navigate_background(s, int_param(v, 0), int_param(v, 1), text_param(v, 2));
    else if (name == "print_background") print_background(s, int_param(v, 0));
    else if (run_screen_image_procedure(s, name)) return;
    else s.open(name, v);
}

std::function<void()> action_of(Session& s, const MenuRow& r) {
    std::vector<Param> params;
    for (std::string_view p : r.params) {
        if (!p.empty() && p.front() == '@') {
            live_value(s, p.substr(1));  // a misspelt name fails the build, not the choice
            params.push_back({true, std::string(p.substr(1))});
        } else {
            // Literal text has its braces filled now, so it keeps the company values of the build
            // until the menu is built again.
            params.push_back({false, menu_text(s, p)});
        }
    }
    // Copies everything it needs from the row. This matters because app_menu_trad passes a local
    // row that is gone long before the bar is chosen.
    return [&s, act = r.act, target = std::string(r.target), params, need = r.need] {
        // The access check comes first, so a refused user sees only the message and no parameter
        // is read.
        if (need.area > 0 && !require_access(s, need.area, need.level)) return;
        std::vector<Value> v;
        for (const Param& p : params) v.push_back(p.live ? live_value(s, p.text) : Value(p.text));
        switch (act) {
            case MenuAct::Window: s.open(target, std::move(v)); break;
            case MenuAct::Layout: s.doform(target, std::move(v)); break;
            case MenuAct::Proc: run_procedure(s, target, v); break;
            default: break;
        }
    };
}

void build_popup(Session& s, forms::Popup& popup, std::string_view name);

// A bar whose work this system does not do: shown disabled, saying so in its status line
// and tooltip; chosen by its key it opens nothing and the status line says why.
void not_in_system_bar(Session& s, forms::Bar& b, std::string_view title) {
    std::string text = not_in_system_text(title);
    b.always_disabled = true;
    b.message = text;
    b.tooltip = text;
    b.refused = [&s, text] { s.program.status_note = text; };
}

void build_documents(Session& s, forms::Popup& popup) {
    // The smallest of the stored count, the rows present and 99 wins: a count of 12 with 8 rows
    // gives 8 bars. A count of zero or less gives an empty popup.
    int n = std::min<int>({s.program.documents, static_cast<int>(s.program.documents_data.rows()), 99});
    auto cell = [&](int r, int c) {
        const Value& v = s.program.documents_data(r, c);
        return v.kind() == Value::Kind::Text ? v.text() : std::string();
    };
    for (int i = 1; i <= n; ++i) {
        std::string caption = cell(i, 1), path = text::trim(cell(i, 2));
        // An entry without a path has nothing to open, so it becomes a heading that divides the
        // list.
        if (path.empty()) {
            menu_bar_seperator(popup, i, caption);
            continue;
        }
        popup.add_bar(std::to_string(i), caption_of(caption), [&s, path] { open_file(s, path); });
    }
}

void build_popup(Session& s, forms::Popup& popup, std::string_view name) {
    // Documents must be taken before the table lookup, since menu_tables has no row for it and the
    // lookup would end in the throw below.
    if (name == "documents") return build_documents(s, popup);
    const std::vector<MenuRow>* rows = menu_rows(s, name);
    if (!rows) throw std::logic_error("the menu has no popup \"" + std::string(name) + "\"");
    std::vector<const MenuRow*> built;
    for (const MenuRow& r : *rows)
        if (r.built.empty() || menu_condition(s, r.built)) built.push_back(&r);
    // Rows may stand in the table in any bar order. The sort is stable, so rows sharing a bar
    // number, like the variants of one bar, keep their table order.
    std::stable_sort(built.begin(), built.end(), [](const MenuRow* a, const MenuRow* b) { return a->bar < b->bar; });
    for (const MenuRow* r : built) {
        if (r->act == MenuAct::Heading) {
            menu_bar_seperator(popup, r->bar, menu_text(s, r->caption));
            continue;
        }
        forms::Bar& b = popup.add_bar(std::to_string(r->bar), caption_of(menu_text(s, r->caption)));
        if (!r->off.empty()) {
            menu_condition(s, r->off);  // a malformed condition fails the build
            // Evaluated again whenever the popup asks, so a change in rights or flags shows
            // without a rebuild.
            b.skip = [&s, off = r->off] { return menu_condition(s, off); };
        }
        if (r->act == MenuAct::Popup) {
            // Sub-popups are filled at once, even under a bar that is disabled, so each target
            // needs a table for this session. A popup that led back to itself would recurse
            // without end.
            b.submenu = std::make_shared<forms::Popup>(std::string(r->target));
            build_popup(s, *b.submenu, r->target);
        } else if (r->act != MenuAct::None && !menu_target_served(s, r->act, r->target)) {
            not_in_system_bar(s, b, menu_text(s, r->caption));
        } else if (r->act != MenuAct::None && (r->bind.empty() || menu_condition(s, r->bind))) {
            b.action = action_of(s, *r);
        }
    }
}

}  // namespace

void app_menu_trad(Session& s) {
    // Made on the first call only; later calls empty and refill the same object.
    if (!s.program.menubar) s.program.menubar = std::make_shared<forms::MenuBar>();
    forms::MenuBar& mb = *s.program.menubar;  // the same model object, so the front end keeps its hold
    mb.clear();
    for (const PadRow& row : menu_pads()) {
        if (!row.built.empty() && !menu_condition(s, row.built)) continue;
        forms::Pad& pad = mb.add_pad(std::string(row.name), caption_of(menu_text(s, row.caption)));
        // Read live: switching s.program.menu off disables the pads without a rebuild.
        pad.skip = [&s] { return !s.program.menu; };
        if (row.act == MenuAct::Popup) {
            pad.popup = forms::Popup(std::string(row.target));
            build_popup(s, pad.popup, row.target);
        } else {
            // A pad that runs a command: the model drops a popup from every pad, so the
            // command is the popup's one bar, under the pad's own prompt.
            MenuRow command{1, row.caption, "", "", row.act, row.target};
            // pad.caption already has its "&" doubled, so it must not go through caption_of again.
            forms::Bar& b = pad.popup.add_bar("1", pad.caption);
            if (menu_target_served(s, row.act, row.target)) b.action = action_of(s, command);
            else not_in_system_bar(s, b, menu_text(s, row.caption));
        }
    }
}

// Builds nothing by itself. The menu is filled when menu_trad is called, and should be called
// again after a change of user or company, because build conditions and prompts are not re-read.
void install_main_menu(Session& s) {
    s.program.menu_trad = [&s] { app_menu_trad(s); };
}

}  // namespace acc::frame
