// The main menu: the bar of pads along the top of the main window and every popup
// below it, built for the signed-in user and the open company.
//
// The pads and popups are data: tables of rows (bar number, prompt, when the bar is
// built, when it is disabled, what choosing it does), kept in menu_tables.cpp. The
// builder `app_menu_trad` walks them with the session's rights string and company
// values and fills `app_menubar`. Build conditions and prompts are fixed when the menu
// is built; a row's disabling condition is evaluated each time its popup is shown.
//
// Conditions are short expressions over the session: "p3>1" (position 3 of the rights
// string above "1"), "p20<>Y", "super", "!internet", joined by "&" (binds first) and "|".
// Prompts and literal parameters may name company values in braces ("{sl}",
// "Aged {term_debtors} Summary"); a parameter beginning with "@" is read when the bar is
// chosen ("@user_who", "@app_ledger", "@today", "@true", "@user_bkgrnd", "@7" a number).
//
// Every action opens its window through the registry. A row whose window this system
// does not include is shown disabled and says so (not_in_system.h). Where a bar stays enabled for a user whose access
// digit forbids the work behind it, the row names the access it needs and the action
// checks it (`require_access`) before anything opens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/session.h"
#include "platform/forms/menu.h"

namespace acc::frame {

// What choosing a row does.
enum class MenuAct {
    None,     // nothing (a bar without an action)
    Heading,  // a heading bar made by menu_bar_seperator
    Window,   // opens the window `target` with the parameters
    Layout,   // doform of the base name `target` with the parameters
    Proc,     // runs the procedure `target` with the parameters
    Popup,    // opens the sub-popup `target`
};

// The access the action itself requires: position `area` of the rights string at most
// `level`. Area 0: none.
struct MenuNeed {
    int area = 0;
    char level = '3';
};

struct MenuRow {
    MenuRow(int bar_, std::string_view caption_, std::string_view built_, std::string_view off_,
            MenuAct act_ = MenuAct::None, std::string_view target_ = {}, std::vector<std::string_view> params_ = {},
            MenuNeed need_ = {}, std::string_view bind_ = {})
        : bar(bar_), caption(caption_), built(built_), off(off_), act(act_), target(target_),
          params(std::move(params_)), need(need_), bind(bind_) {}
    int bar = 0;
    std::string_view caption;
    std::string_view built;  // build condition; empty: always built
    std::string_view off;    // live condition: disabled while it holds; empty: never
    MenuAct act = MenuAct::None;
    std::string_view target;
    std::vector<std::string_view> params;
    MenuNeed need;
    std::string_view bind;   // the action is bound only when this holds at build; empty: always
};

// One popup's table, or one variant of it: used when `when` holds at build time (the
// first matching variant of a popup name wins).
struct MenuTable {
    std::string_view popup;
    std::string_view when;
    const std::vector<MenuRow>* rows;
};

struct PadRow {
    std::string_view name;
    std::string_view caption;
    std::string_view built;
    MenuAct act;            // Window (a command) or Popup
    std::string_view target;
};

// The pads left to right, and every popup table.
const std::vector<PadRow>& menu_pads();
const std::vector<MenuTable>& menu_tables();
// The rows the builder uses for a popup with the session as it is now; nullptr when no
// variant applies (the Documents popup is built from the user's list, not a table).
const std::vector<MenuRow>* menu_rows(const Session& s, std::string_view popup);

// Evaluates a condition expression; throws std::invalid_argument on a malformed one.
bool menu_condition(const Session& s, std::string_view expr);
// Fills the braces of a prompt or literal parameter; throws on an unknown name.
std::string menu_text(const Session& s, std::string_view text);

// True for a procedure of the frame that a row may run (open_file, web, the background
// and screen-image procedures); a row's other targets are windows.
bool menu_procedure(std::string_view name);

// Builds the whole menu into s.program.menubar, replacing what was there.
void app_menu_trad(Session& s);
// Points s.program.menu_trad at the builder.
void install_main_menu(Session& s);

// The caption of a heading bar: shorter than 20 characters it is centred in blanks,
// 10 - length / 2 (the fraction dropped) on each side; longer ones are kept.
std::string heading_caption(std::string_view text);
// Adds bar `bar` to the popup as a heading: bold, dark grey, always disabled. True.
bool menu_bar_seperator(forms::Popup& popup, int bar, std::string_view text);

// True when the user's rights in `area` reach `level` ("2" view, "1" add, "0" delete,
// as the access digits are written); otherwise tells
// the user the work is not open to them and answers false.
bool require_access(Session& s, int area, char level);
inline constexpr const char* access_refused_title = "Access denied";
inline constexpr const char* access_refused_text =
    "Sorry, but your access rights for this company/organization do not allow you to do this.  ";

}  // namespace acc::frame
