// UI services for tests: every message is recorded, every question is answered from
// a queue filled beforehand, and anything unexpected fails the test.
//
//   ScriptedUi ui;
//   ui.expect_message("Delete this customer", Answer::Yes);   // next question
//   ui.on_modal("find_customer", [&](Form& picker) {          // next modal window
//       rt.select_row(picker.get<ListBox>("lst_found"), 2);
//   });
//   ui.answer_modal("find_date", Value(Date::from_ymd(2024, 3, 1)));
//
// A question (any message that is not a lone OK) with nothing queued, a queued entry
// whose text does not match, a dialog or modal window with nothing queued, or a modal
// window still open when its script ends throws ScriptFailure, which the runtime's
// error dispatch never swallows. Lone-OK messages are recorded and answered OK by
// themselves, unless `strict` is set; a queued expect_message that matches one is
// consumed by it, so a test may also pin down the order of information messages.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/ui_services.h"
#include "platform/sys/value.h"

namespace acc::forms {

class ScriptedUi : public UiServices {
public:
    struct Shown {
        Message message;
        Answer answer;
    };

    // ---- Messages.
    // The next question must contain `text` (an exact text contains itself).
    void expect_message(std::string text, Answer answer);
    // The next question, whatever it says.
    void answer_next(Answer answer);
    // Every message shown, in order, with the answer it got.
    const std::vector<Shown>& messages() const { return shown_; }
    // Texts only, for short assertions.
    std::vector<std::string> message_texts() const;
    const Shown* last_message() const { return shown_.empty() ? nullptr : &shown_.back(); }
    void clear_messages() { shown_.clear(); }
    // Lone-OK messages need a queued entry too.
    bool strict = false;

    // ---- Modal windows.
    // Runs the script on the next modal window (which must have that name; empty: any).
    // The script acts as the user; the window must have closed when it returns.
    void on_modal(std::string form_name, std::function<void(Form&)> script);
    // The next modal window (of that name) hands back `value` and closes at once.
    void answer_modal(std::string form_name, Value value);
    // Names of the modal windows run, in order.
    const std::vector<std::string>& modal_runs() const { return modal_runs_; }

    // ---- Other dialogs, answered in order of their queues.
    void answer_input(std::optional<std::string> text);
    void answer_popup(std::optional<int> index);
    void answer_file(std::string path);    // get_file and put_file
    std::string last_file_folder;           // the folder the last file dialog started in
    std::string last_file_name;             // the name the last save dialog offered
    void answer_folder(std::string path);
    void answer_colour(std::optional<Colour> colour);
    void answer_printer(std::string name);

    // ---- Desktop state.
    Size main_size{1280, 900};
    Point mouse{100, 100};
    std::string clipboard;
    std::string clipboard_html;
    std::vector<std::string> shell_opened;
    bool shell_open_result = true;
    int process_events_calls = 0;
    // What "the user" does while a long run lets window events through (click Pause ...).
    std::function<void()> on_process_events;
    // Keys the user presses while a window waits for them (next_key): each arrives
    // `gap_ms` after the one before; a wait shorter than the gap runs out and leaves the
    // key queued.
    void keys_to_come(std::string_view keys, int gap_ms);
    size_t keys_waiting() const { return keys_.size(); }
    // Pictures of controls asked for (save_image), in order; each answered with
    // `save_image_result`. Nothing is written.
    struct SavedImage {
        std::string control;  // "window.path" of the control
        std::string path;
    };
    std::vector<SavedImage> saved_images;
    bool save_image_result = true;

    // Whether every queued answer was used; the unused ones described.
    bool all_used() const { return unused().empty(); }
    std::vector<std::string> unused() const;

    // ---- UiServices.
    Answer message_box(const Message& m) override;
    std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                         const std::string& default_text) override;
    void run_modal(Runtime& rt, Form& form) override;
    std::optional<int> popup_menu(const std::vector<std::string>& captions) override;
    std::string get_file(const std::string& filter, const std::string& start_folder, const std::string& title) override;
    std::string put_file(const std::string& filter, const std::string& start_folder, const std::string& default_name,
                         const std::string& title) override;
    std::string get_folder(const std::string& start_folder, const std::string& title) override;
    std::optional<Colour> get_colour(std::optional<Colour> initial) override;
    std::string choose_printer(const std::string& current) override;
    void set_clipboard_text(const std::string& text) override { clipboard = text; }
    std::string clipboard_text() override { return clipboard; }
    void set_clipboard_html(const std::string& html, const std::string& text) override {
        clipboard_html = html;
        clipboard = text;
    }
    bool shell_open(const std::string& target) override {
        shell_opened.push_back(target);
        return shell_open_result;
    }
    Size main_window_size() override { return main_size; }
    Point mouse_position() override { return mouse; }
    void process_events() override {
        ++process_events_calls;
        if (on_process_events) on_process_events();
    }
    std::optional<int> next_key(int wait_ms) override;
    bool save_image(const Control& c, const std::string& path) override {
        saved_images.push_back({c.where(""), path});
        return save_image_result;
    }

private:
    struct Expected {
        std::optional<std::string> text;  // nullopt: any question
        Answer answer;
    };
    struct ModalScript {
        std::string name;
        std::function<void(Form&)> script;
        std::optional<Value> value;
    };
    std::deque<Expected> expected_;
    std::deque<ModalScript> modal_;
    std::deque<std::optional<std::string>> inputs_;
    std::deque<std::optional<int>> popups_;
    std::deque<std::string> files_;
    struct KeyToCome {
        int key;
        int gap_ms;
    };
    std::deque<KeyToCome> keys_;
    std::deque<std::string> folders_;
    std::deque<std::optional<Colour>> colours_;
    std::deque<std::string> printers_;
    std::vector<Shown> shown_;
    std::vector<std::string> modal_runs_;
};

}  // namespace acc::forms
