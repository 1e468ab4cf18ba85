// What this system does not include, and how it says so.
//
// The modules below are not part of this system: their menu bars are shown disabled,
// and a bar's status line and tooltip read "<Title> is not part of this system." (the
// title is the bar's caption with its braces filled). The list is data, kept here and
// nowhere else.
//
// In a session whose registry holds every window of the program (install_not_in_system,
// done by the program at start-up), the same holds for any menu bar whose window nobody
// registers, so a window registered later simply makes its bar live; and a window that
// built code opens by a name nobody registers tells the user so once in a message box
// instead of opening the registry's placeholder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/menu/main_menu.h"
#include "frame/session.h"

namespace acc::frame {

struct AbsentModule {
    std::string_view name;                  // as the user knows it ("HR/Payroll")
    std::vector<std::string_view> windows;  // window names; one ending in "*" names every name it begins
};

const std::vector<AbsentModule>& absent_modules();
// The module a window name belongs to; nullptr when it belongs to none of them.
const AbsentModule* absent_module_of(std::string_view window);

// "<title> is not part of this system."
std::string not_in_system_text(std::string_view title);

// The title a window opened by name is known by: the caption of a menu bar that opens
// it (braces filled), else its name read as words without the area prefix
// ("sl_payment_forecast": "Payment Forecast").
std::string absent_window_title(const Session& s, std::string_view window);

// Whether choosing a row can do its work: a frame procedure, or a window outside the
// modules above that the registry serves (a layout: its base name, or both its narrow
// and wide variants) - the registry is asked only once install_not_in_system is done.
bool menu_target_served(const Session& s, MenuAct act, std::string_view target);

// Puts the statement in force for a session that knows every window of the program.
void install_not_in_system(Session& s);
bool not_in_system_installed(const Session& s);

}  // namespace acc::frame
