// The scripted UI services of the tests: recorded messages and queued answers.
#include "platform/forms/scripted_ui.h"

#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime.h"

namespace acc::forms {

// Plays the user's part in tests by serving each UI call from first-in, first-out queues that the
// test fills beforehand. Messages, modal windows, keys and each other kind of dialog have separate
// queues, so order counts within a kind but not between kinds; open and save dialogs share one.
// Most dialogs go through take(), which throws ScriptFailure on an empty queue, while message_box
// and run_modal also check that the front entry fits. What is left over shows up in unused().
void ScriptedUi::expect_message(std::string text, Answer answer) { expected_.push_back({std::move(text), answer}); }
void ScriptedUi::answer_next(Answer answer) { expected_.push_back({std::nullopt, answer}); }

std::vector<std::string> ScriptedUi::message_texts() const {
    std::vector<std::string> out;
    for (const auto& s : shown_) out.push_back(s.message.text);
    return out;
}

// Only the front entry is ever compared, so a later entry that would match does not help.
Answer ScriptedUi::message_box(const Message& m) {
    const bool lone_ok = !m.is_question();
    if (!expected_.empty()) {
        const Expected& e = expected_.front();
        const bool matches = !e.text || m.text.find(*e.text) != std::string::npos;
        // A lone OK does not use up an answer_next entry unless strict is set: with
        // answer_next(Yes) queued, an information message gets Ok and the Yes stays for the next
        // question.
        if (matches && (!lone_ok || e.text || strict)) {
            // Copied before the pop, since e refers to the element that pop_front destroys.
            Answer a = e.answer;
            expected_.pop_front();
            shown_.push_back({m, a});
            return a;
        }
        if (!lone_ok || strict)
            throw ScriptFailure("message \"" + m.text + "\" (title \"" + m.title + "\") shown while the script expected " +
                                (e.text ? "\"" + *e.text + "\"" : std::string("any question")));
    } else if (!lone_ok || strict) {
        throw ScriptFailure("unexpected message \"" + m.text + "\" (title \"" + m.title + "\") with no answer queued");
    }
    // Reached only by a lone OK in non-strict mode; the queue is left as it was.
    shown_.push_back({m, Answer::Ok});
    return Answer::Ok;
}

void ScriptedUi::on_modal(std::string form_name, std::function<void(Form&)> script) {
    modal_.push_back({std::move(form_name), std::move(script), std::nullopt});
}

void ScriptedUi::answer_modal(std::string form_name, Value value) {
    modal_.push_back({std::move(form_name), {}, std::move(value)});
}

void ScriptedUi::run_modal(Runtime& rt, Form& form) {
    if (modal_.empty()) throw ScriptFailure("modal window " + form.name() + " opened with no script queued");
    ModalScript s = std::move(modal_.front());
    // Taken off the queue before the script runs, so that a modal window opened from inside the
    // script meets the next entry and not this one again.
    modal_.pop_front();
    if (!s.name.empty() && s.name != form.name())
        throw ScriptFailure("modal window " + form.name() + " opened while the script expected " + s.name);
    // Recorded before the script runs, which lists an outer window ahead of those opened within
    // it.
    modal_runs_.push_back(form.name());
    if (s.value) {
        form.return_value = *s.value;
        rt.release(form);
    } else {
        s.script(form);
    }
    if (rt.is_open(&form)) throw ScriptFailure("modal window " + form.name() + " still open after its script");
}

namespace {
// An empty queue is a failure, whereas a queued nullopt is an ordinary answer and is returned as
// such.
template <class T>
T take(std::deque<T>& q, const std::string& what) {
    if (q.empty()) throw ScriptFailure("unexpected " + what + " with no answer queued");
    T v = std::move(q.front());
    q.pop_front();
    return v;
}
}  // namespace

void ScriptedUi::answer_input(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
void ScriptedUi::answer_popup(std::optional<int> index) { popups_.push_back(index); }
void ScriptedUi::answer_file(std::string path) { files_.push_back(std::move(path)); }
void ScriptedUi::answer_folder(std::string path) { folders_.push_back(std::move(path)); }
void ScriptedUi::answer_colour(std::optional<Colour> colour) { colours_.push_back(colour); }
void ScriptedUi::answer_printer(std::string name) { printers_.push_back(std::move(name)); }

void ScriptedUi::keys_to_come(std::string_view keys, int gap_ms) {
    // Through unsigned char, so that bytes above 127 do not become negative key codes where char
    // is signed.
    for (char c : keys) keys_.push_back({static_cast<unsigned char>(c), gap_ms});
}

std::optional<int> ScriptedUi::next_key(int wait_ms) {
    // A wait that runs out does not shorten the gap: with a gap of 500, repeated waits of 200
    // never yield the key, while a single wait of 500 does.
    if (keys_.empty() || keys_.front().gap_ms > wait_ms) return std::nullopt;
    const int key = keys_.front().key;
    keys_.pop_front();
    return key;
}

std::optional<std::string> ScriptedUi::input_box(const std::string& prompt, const std::string&, const std::string&) {
    return take(inputs_, "input box \"" + prompt + "\"");
}

std::optional<int> ScriptedUi::popup_menu(const std::vector<std::string>& captions) {
    auto choice = take(popups_, "pop-up menu");
    // Three captions accept 0 to 2; nullopt passes unchecked. The answer has already left the
    // queue when this throws.
    if (choice && (*choice < 0 || *choice >= static_cast<int>(captions.size())))
        throw ScriptFailure("pop-up menu answer " + std::to_string(*choice) + " outside its " +
                            std::to_string(captions.size()) + " items");
    return choice;
}

std::string ScriptedUi::get_file(const std::string&, const std::string& start_folder, const std::string& title) {
    // Set before take(), so the folder can be read even when no answer was queued.
    last_file_folder = start_folder;
    return take(files_, "file dialog \"" + title + "\"");
}

std::string ScriptedUi::put_file(const std::string&, const std::string& start_folder, const std::string& default_name,
                                 const std::string& title) {
    last_file_folder = start_folder;
    last_file_name = default_name;
    return take(files_, "save dialog \"" + title + "\"");
}

std::string ScriptedUi::get_folder(const std::string&, const std::string& title) {
    return take(folders_, "folder dialog \"" + title + "\"");
}

std::optional<Colour> ScriptedUi::get_colour(std::optional<Colour>) { return take(colours_, "colour dialog"); }

std::string ScriptedUi::choose_printer(const std::string&) { return take(printers_, "printer dialog"); }

// Grouped by kind, not in the order queued. Keys not yet pressed are left out; keys_waiting()
// counts those.
std::vector<std::string> ScriptedUi::unused() const {
    std::vector<std::string> out;
    for (const auto& e : expected_) out.push_back("message " + (e.text ? "\"" + *e.text + "\"" : std::string("(any)")));
    for (const auto& m : modal_) out.push_back("modal window " + (m.name.empty() ? std::string("(any)") : m.name));
    for (size_t i = 0; i < inputs_.size(); ++i) out.push_back("input box answer");
    for (size_t i = 0; i < popups_.size(); ++i) out.push_back("pop-up menu answer");
    for (const auto& f : files_) out.push_back("file " + f);
    for (const auto& f : folders_) out.push_back("folder " + f);
    for (size_t i = 0; i < colours_.size(); ++i) out.push_back("colour answer");
    for (const auto& p : printers_) out.push_back("printer " + p);
    return out;
}

}  // namespace acc::forms
