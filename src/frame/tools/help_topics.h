// The help topic list `app_help_list` ("Help"): the help topics of one module at a
// time, from the installation's help table `sys_hp`; a click on a topic opens the help
// window `app_help` on it (topic name, title, true).
//
// A topic belongs to every module whose one-character code its `hp_sect` holds; records
// without a title are not listed. Rows are sorted by their stored text; the country's
// ledger names are put in afterwards (outside developer mode), so a renamed title keeps
// the place its stored title sorts to. Outside the installed run each row also carries
// the topic's name. Every row holds the `sys_hp` record number behind it. Start-up fills
// `sys_hp` with the system's own topics (`install_help_topics`).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

// Declares `sys_hp` in the layout registry (when nobody did).
using data::declare_help_table;

// A help topic the system brings with it (help_texts.cpp).
struct HelpTopic {
    std::string_view sect;   // the module codes it is listed under
    std::string_view name;   // what the help window finds it by
    std::string_view title;  // shown in the list
    std::string_view text;   // HTML
};
std::span<const HelpTopic> help_topics();
// Puts every topic of help_topics() whose name `sys_hp` does not hold into it (the table
// is made when missing); topics already there, the installation's own included, stay
// as they are. Returns how many were added.
int install_help_topics(Session& s);

// A stored title as shown: outside developer mode the country's ledger names take the
// place of "Sales Ledger", "Purchase Ledger", "Nominal Ledger" and "Stock Control".
std::string shown_help_title(const Session& s, std::string title);

class app_help_list : public Window {
public:
    static constexpr int max_rows = 1000;

    app_help_list();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    // Fills the list with the chosen module's topics.
    void load_data();
    // The module captions of the drop-down list, in order, and the code of position n (1-based).
    const std::vector<std::string>& modules() const { return modules_; }
    static std::string module_code(int position);

    const std::vector<std::string>& help_titles() const { return help_titles_; }
    const std::vector<int64_t>& help_data() const { return help_data_; }

private:
    void topic_chosen();

    std::vector<std::string> modules_;
    std::vector<std::string> help_titles_;
    std::vector<int64_t> help_data_;

    // The window's controls, made with it.
    forms::ComboBox& cbo_module_;
    forms::Label& lbl_topics_;
    forms::ListBox& List1_;
    forms::Label& lbl_hint_;
    forms::Button& cmd_ok_;
};

// Registers `app_help_list`.
void register_help_list_windows(forms::Registry& r);

}  // namespace acc::frame
