// What the batch entry windows share: reading their inputs, the working date, the
// customer's account window from a typed code or a list row, and opening a saved batch
// with its header held for as long as the window shows it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frame/window/window.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "platform/sys/value.h"
#include "sales/sl_batch.h"

namespace acc::sales {

// An input's text ("" for a value that is not text) and amount (0 for one that is none).
std::string batch_text(const Value& v);
Decimal batch_amount(const Value& v);
// The day's name ("Monday"); "" for a blank date.
std::string batch_day_name(Date d);
// The working date: the program's, else today.
Date batch_work_date(const frame::Session& s);
// The account window of the customer whose visible code is `accno`, when found; a list
// row's code not found: "Customer account not found?  ".
void open_customer(frame::Window& w, const std::string& accno, bool row = false);
// The saved batch `code` of `ledger`, its header locked in the window's session with one
// attempt (`locked` then true). Not found (or another ledger's): "Batch not found?  ";
// held elsewhere: "Batch record locked by another form or user"; either way none, and
// the window does not open.
std::optional<Batch> open_saved_batch(frame::Window& w, const std::string& code, bool& locked,
                                      std::string_view ledger = "S");

// An entry field's check as its Valid (a check never keeps the focus).
void on_leave(forms::TextBox& field, std::function<void()> check);
// A finder button: what `pick` hands back (a text, trimmed, or a date) goes into the
// field, its check runs and the focus moves to `next`; nothing chosen changes nothing.
void on_find(frame::Window& w, forms::Button& button, forms::TextBox& field, std::function<Value()> pick,
             std::function<void()> check, forms::Control& next);

// The batch's labels of a batch window: its code, creation and posting stamps, total and
// count, made in the window in this order.
struct BatchHeader {
    explicit BatchHeader(frame::Window& w);
    forms::Label &batch_c, &batch, &cdate_c, &cdate, &cwho_c, &cwho, &pdate_c, &pdate, &pwho_c, &pwho, &total_c, &total,
        &count_c, &count;
    // The code and stamps of `b` (a new one: today and the user).
    void show(const frame::Session& s, const Batch& b);
    // The total (positive) and the number of lines, with the window's pictures.
    void totals(const frame::Session& s, const Decimal& total, int lines, const char* count_picture);
};

// Saves the batch through the engine, telling the user why when it is refused.
bool save_batch_shown(frame::Window& w, Batch& b);
// OK and the close box: "Save this batch?  " while the lines changed, saved on Yes.
void ask_save_batch(frame::Window& w, Batch& b, bool& save_required);
// Post Batch: asked first when the company confirms postings; true when posted (the
// window then closes), the refusal told otherwise. `post`: the ledger's posting
// (sl_batch_post when none).
using BatchPoster = std::function<frame::Result<BatchPosted>(const frame::Book&, Batch&)>;
bool post_batch_shown(frame::Window& w, Batch& b, bool confirm, const BatchPoster& post = {});
// The message of a click on the list while a new line is expected.
void tell_new_line_expected(frame::Window& w);
// The message when the list holds batch_line_limit lines already.
void tell_batch_full(frame::Window& w);

}  // namespace acc::sales
