// The scripted UI services: questions answered in order, unexpected dialogs failing,
// lone OK messages recorded and answered by themselves.
#include <gtest/gtest.h>

#include "support/forms_fixture.h"

namespace acc::forms::testing {
namespace {

using ScriptedUiTest = FormsTest;

// The third question gets Cancel although it was queued second: the Information box between the
// two questions has only an OK button, so it is answered by itself and takes nothing from the
// queue.
TEST_F(ScriptedUiTest, QuestionsTakeTheirAnswersInOrder) {
    ui.expect_message("Delete this customer", Answer::Yes);
    ui.answer_next(Answer::Cancel);
    // The expectation names only part of the text, so "Delete this customer" matches the question
    // with its mark and trailing blanks. The record below must still hold the text exactly as
    // shown.
    EXPECT_EQ(rt.message_box("Delete this customer?  ", "Delete", Icon::Question, Buttons::YesNo, 2), Answer::Yes);
    rt.message_box("Customer deleted.", "Delete", Icon::Information);  // answered OK by itself
    EXPECT_EQ(rt.message_box("Print now?", "", Icon::Question, Buttons::YesNoCancel), Answer::Cancel);
    ASSERT_EQ(ui.messages().size(), 3u);
    const Message& m = ui.messages()[0].message;
    EXPECT_EQ(m.text, "Delete this customer?  ");
    EXPECT_EQ(m.title, "Delete");
    EXPECT_EQ(m.buttons, Buttons::YesNo);
    EXPECT_EQ(m.default_button, 2);
    EXPECT_EQ(ui.messages()[1].answer, Answer::Ok);
}

TEST_F(ScriptedUiTest, UnexpectedOrMismatchedQuestionsFail) {
    EXPECT_THROW(rt.message_box("Post?", "", Icon::Question, Buttons::YesNo), ScriptFailure);
    ui.expect_message("Delete", Answer::Yes);
    EXPECT_THROW(rt.message_box("Post?", "", Icon::Question, Buttons::YesNo), ScriptFailure);
    // A mismatch does not use up the expectation: the entry for "Delete" is still waiting, and the
    // fitting question on the next line receives its Yes.
    EXPECT_EQ(ui.unused().size(), 1u);
    EXPECT_EQ(rt.message_box("Delete?", "", Icon::Question, Buttons::YesNo), Answer::Yes);
}

TEST_F(ScriptedUiTest, StrictModeWantsEveryMessageQueued) {
    // Strict mode takes away the automatic OK, so the same lone message fails until it is queued.
    ui.strict = true;
    EXPECT_THROW(rt.message_box("Saved."), ScriptFailure);
    ui.expect_message("Saved.", Answer::Ok);
    EXPECT_EQ(rt.message_box("Saved."), Answer::Ok);
}

TEST_F(ScriptedUiTest, DialogsAnswerFromTheirQueuesAndFailWhenEmpty) {
    ui.answer_file("/tmp/a.csv");
    ui.answer_popup(1);
    ui.answer_input(std::nullopt);
    EXPECT_EQ(ui.get_file("CSV (*.csv)", "/tmp", "Import"), "/tmp/a.csv");
    EXPECT_EQ(rt.popup_menu({"Copy", "Paste"}), 1);
    EXPECT_EQ(rt.input_box("Code"), std::nullopt);
    EXPECT_THROW(ui.get_folder("/tmp", "Backups"), ScriptFailure);
    // An answer is checked against the menu shown: entry 5 cannot be chosen from a menu of one.
    ui.answer_popup(5);
    EXPECT_THROW(rt.popup_menu({"Copy"}), ScriptFailure);
    ui.set_clipboard_html("<b>x</b>", "x");
    EXPECT_EQ(ui.clipboard_text(), "x");
}

TEST_F(ScriptedUiTest, ModalWindowMustCloseInItsScript) {
    ui.on_modal("find_x", [](Form&) {});
    EXPECT_THROW(rt.call(std::make_unique<Built>("find_x")), ScriptFailure);
    // Clears the windows before the next case, so that a failed call does not count in the empty
    // stack expected at the end.
    rt.release_all();
    ui.answer_modal("find_y", Value("K1"));
    EXPECT_THROW(rt.call(std::make_unique<Built>("find_z")), ScriptFailure);
    rt.release_all();
    ui.answer_modal("find_y", Value("K1"));
    EXPECT_EQ(rt.call(std::make_unique<Built>("find_y")), Value("K1"));
    EXPECT_EQ(rt.stack().size(), 0u);
}

}  // namespace
}  // namespace acc::forms::testing
