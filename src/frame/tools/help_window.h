// The help window `app_help` ("Help"): one help topic, found by the name its caller
// gives, beside the list of every topic's title with a search over them.
//
// Opened as the windows call it: with no arguments (the topic of the window in front),
// with a window's name (its topic), with a name and a title (the title shown when the
// topic has none), or with a topic's name, its title and true (from the topic list: the
// name is a topic, not a window). A name that is a window's variant ("_1", "_2",
// "_basic", "_preview") finds the topic of the window it is a variant of.
//
// The topics are those of the installation's help table `sys_hp` (the system's own when
// the table is not there). A topic without text shows the calling window's title, and
// under every topic stand the controls the calling window holds, with their captions
// and the status texts they show in its help line.
//
// The Help menu's rows open the same window by their own names: `app_help_search` on
// the search (over the titles and the texts), `app_help_getting_started` and
// `app_help_glossary` on the topics of those names. A second opening while one help
// window is open shows the new topic in that one and brings it to the front.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

class app_help : public Window {
public:
    struct Topic {
        std::string name;   // as stored, trimmed and in lower case
        std::string title;  // as shown (the country's ledger names put in)
        std::string text;   // plain text, from the stored HTML
    };
    // A row of the calling window's controls: caption, status text.
    struct ControlRow {
        std::string caption;
        std::string status;
    };

    app_help();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    // Shows the topic a caller names (the arguments the window was opened with).
    void show_for(const std::vector<Value>& params);
    // Shows the topic of that row of the topic list (1-based).
    void show_row(int row);
    // Lists the topics whose titles (and, in the search window, texts) hold every word typed.
    void search();

    const std::vector<Topic>& topics() const { return topics_; }
    // The topics listed, as indices into topics().
    const std::vector<size_t>& listed() const { return listed_; }
    const std::string& topic_name() const { return topic_name_; }

    // The rows listed for a window's controls: every control that shows a caption or has
    // a status text (an input without a caption takes that of the label before it).
    static std::vector<ControlRow> control_rows(const forms::Form& f);
    // Plain text from a topic's HTML: paragraphs and line breaks become line ends, tags
    // go, the common entities are put back.
    static std::string plain_text(const std::string& html);

private:
    // The arguments, or the window's own topic for a Help menu row opened without any.
    std::vector<Value> opening_params() const;
    void load_topics();
    const Topic* find_topic(std::string name) const;
    void show(const Topic* topic, const std::string& title, const forms::Form* caller);

    std::vector<Topic> topics_;
    std::vector<size_t> listed_;
    std::string topic_name_;
    bool texts_searched_ = false;

    forms::Label& lbl_search_;
    forms::TextBox& txt_search_;
    forms::ListBox& lst_topics_;
    forms::Label& lbl_title_;
    forms::EditBox& edt_text_;
    forms::Label& lbl_controls_;
    forms::Grid& grd_controls_;
    forms::Button& cmd_ok_;
};

// Registers `app_help` and the Help menu's help windows.
void register_help_windows(forms::Registry& r);

}  // namespace acc::frame
