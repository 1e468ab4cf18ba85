// The read-only text window `app_notes_noedit`: shows a text (a run's report, a record's
// notes) under a caption, for reading and copying only.
//
//   s.open("app_notes_noedit", {Value(text), Value("Re-index issues"), Value(true), Value(true)});
//
// Parameters: the text, the caption, two flags the callers pass (kept, they change
// nothing here) and an optional width in pixels. It returns nothing. The same window
// opens as `app_view_string` (a document's event log: the text, a title and true).
#pragma once

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

class app_notes_noedit : public Window {
public:
    explicit app_notes_noedit(std::string name = "app_notes_noedit");
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    // The window's controls, made with it.
    forms::EditBox& edt_notes_;
    forms::Button& cmd_close_;
};

// `app_notes`: the editable twin, opened modally with a memo and a caption; OK hands the
// edited memo back, Cancel the memo as it came.
class app_notes : public Window {
public:
    app_notes();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    std::string given_;
    forms::EditBox& edt_notes_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

void register_notes_windows(forms::Registry& r);

}  // namespace acc::frame
