// The main window's title and status bar sections, from the session.
#include "frame/startup/main_window_state.h"

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

MainWindowState main_window_state(const Session& s) {
    MainWindowState st;
    st.title = s.program.caption;
    const std::string code = text::trim(s.company().app_ledger), company = text::trim(s.company().app_company);
    if (!code.empty()) {
        if (!company.empty()) st.title += "  -  " + company;
        st.status.push_back("Company: " + code + (company.empty() ? "" : "  " + company));
    }
    const std::string who = text::trim(s.user.who), name = text::trim(s.user.name);
    if (!who.empty()) {
        st.status.push_back("User: " + who + (name.empty() ? "" : "  " + name));
        st.status.push_back("Working date: " + s.program.date.dtoc(s.date_format()));
    }
    if (!s.program.status_note.empty()) st.status.push_back(s.program.status_note);
    return st;
}

}  // namespace acc::frame
