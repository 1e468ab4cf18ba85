// The modules this system does not include, and the statement that says so.
#include "frame/menu/not_in_system.h"

#include <cctype>
#include <stdexcept>

#include "platform/forms/registry.h"
#include "platform/sys/text.h"

namespace acc::frame {

// Tells which windows and menu rows the system can serve and words the notice for the others.
// absent_modules() holds the name patterns, absent_module_of() matches a window against them, and
// menu_target_served() combines that answer with the session's registry. install_not_in_system()
// stores a handler in the session that turns a window name into a title and shows the notice. The
// presence of that handler is the flag that lets the registry be asked.
const std::vector<AbsentModule>& absent_modules() {
    static const std::vector<AbsentModule> modules = {
        {"Workshop and vehicles",
         {"gw_work*", "gw_setup*", "gw_find_vehicle", "gw_report_equipment_analysis", "gw_report_list_equipment",
          "gw_report_list_jobs", "gw_report_list_reminders", "gw_report_mechanic_analysis",
          "gw_report_service_analysis", "gw_report_workshop_analysis"}},
        {"Till and cash-up", {"tf_*", "app_till*", "setup_till*"}},
        {"HR/Payroll", {"em_*", "setup_em_*"}},
        {"Sales prospecting", {"sp_*"}},
        {"Sales orders", {"so_*", "setup_sp_*"}},
    };
    return modules;
}

const AbsentModule* absent_module_of(std::string_view window) {
    for (const AbsentModule& m : absent_modules())
        for (std::string_view w : m.windows) {
            const bool prefix = !w.empty() && w.back() == '*';
            // "gw_work*" compares the first seven characters, so "gw_work_list" matches and the
            // shorter "gw_wo" does not. A pattern without the star must equal the whole name.
            if (prefix ? window.substr(0, w.size() - 1) == w.substr(0, w.size() - 1) : window == w) return &m;
        }
    return nullptr;
}

std::string not_in_system_text(std::string_view title) { return std::string(title) + " is not part of this system."; }

std::string absent_window_title(const Session& s, std::string_view window) {
    for (const MenuTable& t : menu_tables())
        for (const MenuRow& r : *t.rows) {
            if (r.target != window || r.act == MenuAct::Popup || r.act == MenuAct::Heading) continue;
            try {
                return menu_text(s, r.caption);
            } catch (const std::invalid_argument&) {
                // a caption naming a company value needs an open company: read the name instead
            }
        }
    std::string_view n = window;
    static constexpr std::string_view areas[] = {"app_", "sl_", "pl_", "nl_", "sc_", "po_", "gw_", "tf_", "em_",
                                                 "sp_", "so_", "setup_"};
    // Only the first matching area is cut, and only when something follows it: "setup_em_grades"
    // becomes "em_grades", then "Em Grades".
    for (std::string_view a : areas)
        if (n.substr(0, a.size()) == a && n.size() > a.size()) {
            n.remove_prefix(a.size());
            break;
        }
    std::string title;
    bool word_start = true;
    for (char c : n) {
        if (c == '_') {
            title += ' ';
            word_start = true;
            continue;
        }
        // toupper is undefined for negative values, hence the cast through unsigned char.
        title += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        word_start = false;
    }
    return text::trim(title);
}

bool menu_target_served(const Session& s, MenuAct act, std::string_view target) {
    // A known procedure is served before its name is held against the absent modules.
    if (act == MenuAct::Proc && menu_procedure(target)) return true;
    if (act != MenuAct::Window && act != MenuAct::Layout && act != MenuAct::Proc) return true;
    if (absent_module_of(target)) return false;
    if (!not_in_system_installed(s)) return true;
    const forms::Registry& r = const_cast<Session&>(s).registry();
    const std::string n(target);
    return r.has(n) || (act == MenuAct::Layout && r.has(n + "_1") && r.has(n + "_2"));
}

void install_not_in_system(Session& s) {
    // The handler refers to the session that stores it, so the session must stay at its address
    // while the handler is in place.
    s.unregistered_window = [&s](std::string_view name) {
        const std::string title = absent_window_title(s, name);
        s.message_box(not_in_system_text(title), title, forms::Icon::Information);
        return true;
    };
}

bool not_in_system_installed(const Session& s) { return static_cast<bool>(s.unregistered_window); }

}  // namespace acc::frame
