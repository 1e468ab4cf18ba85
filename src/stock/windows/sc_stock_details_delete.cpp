// The stock item window: Delete, Chge, Archive Item, Edit Bar Code and Merge Items.
#include "frame/session.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// Wires the buttons that act on the stored item at once, apart from the window's own save. Each
// handler first tests that an item is being amended and that the user has the right, then leaves
// the work to the engine or to another window. A refusal from the engine is shown with its reason.
// After an archive, a code change or a new bar code, refresh_stored brings in the new facts and
// leaves other typing alone, while a delete empties the window.
constexpr const char* archived_banner = "*****  THIS STOCK ITEM HAS BEEN ARCHIVED  *****";

// One action for both directions: a loaded status of "A" asks the engine for false, any other
// status for true. The banner and the caption change only once the engine has agreed.
void archive(sc_stock_details& w) {
    const bool archived = w.loaded().facts.status == "A";
    const Result<bool> r = sc_archive_item(w.book(), w.item_code(), !archived);
    if (!r) {
        w.app().message_box(r.reason(), "Record locked", Icon::Exclamation);
        return;
    }
    if (archived) {
        w.set_banner("");
        w.cmd_archive.set_caption("Archive Item");
    } else {
        w.set_banner(archived_banner);
        w.cmd_archive.set_caption("Unarchive");
    }
    // Brings the new status into loaded(), where the next click looks to choose its direction.
    w.refresh_stored();
}

}  // namespace

void wire_maintenance(sc_stock_details& w) {
    w.cmd_delete.on_click = [&w] {
        if (!w.amending() || !w.may_delete()) return;
        // Only the item on display, under the code it shows.
        if (text::upper(text::trim(text_of(w.Text1.value()))) != w.loaded().form.sku) return;
        // Asked before the confirmation, so nobody confirms a delete that is already known to be
        // impossible.
        if (const auto refusal = sc_item_delete_refusal(w.book(), w.item_code())) {
            // Archiving is offered only if it would help, the item isn't archived yet and the user
            // may change it, which is a separate right from deleting.
            if (refusal->offers_archive && w.loaded().facts.status != "A" && w.may_change()) {
                if (w.app().message_box(refusal->reason + "\r\n\r\nArchive this stock item instead?", "Can not proceed",
                                        Icon::Exclamation, Buttons::YesNo) == Answer::Yes)
                    archive(w);
                return;
            }
            w.app().message_box(refusal->reason, "Can not proceed", Icon::Exclamation);
            return;
        }
        if (w.app().message_box("Are you sure you want to delete this stock item?", "Confirm", Icon::Question,
                                Buttons::YesNo) != Answer::Yes)
            return;
        const Result<bool> r = sc_delete_item(w.book(), w.item_code());
        // The delete can still be refused after the question has been answered; the item then
        // stays on display with its lock.
        if (!r) {
            w.app().message_box(r.reason(), "Can not proceed", Icon::Exclamation);
            return;
        }
        w.release_lock();
        w.clear();
        w.pgf.set_active_page(w.pgf.page_index(w.pg_details.name()));
    };
    w.cmd_change_code.on_click = [&w] {
        if (!w.amending() || !w.may_change()) return;
        const std::string old_code = w.loaded().form.sku;
        const std::string new_code = text::upper(text::trim(text_of(w.Text1.value())));
        // Holds its own copy of the old code and puts the input back to it, so that the window
        // never goes on showing a code the item did not get.
        const auto back = [&w, old_code] {
            w.Text1.set_value(Value(old_code));
            w.cmd_change_code.set_enabled(false);
        };
        if (const auto refusal = sc_item_code_refusal(w.book(), new_code)) {
            w.app().message_box(*refusal, "Invalid input", Icon::Stop);
            // An empty input is left empty for the user to fill; any other refused code gives way
            // to the old one.
            if (!new_code.empty()) back();
            return;
        }
        if (w.app().message_box("Change stock code from " + old_code + " to " + new_code + "?", "Confirm", Icon::Question,
                                Buttons::YesNo) != Answer::Yes) {
            back();
            return;
        }
        const Result<bool> r = sc_change_item_code(w.book(), w.item_code(), new_code);
        if (!r) {
            w.app().message_box(r.reason(), r.reason() == item_text::change_locked ? "Record locked" : "Invalid input",
                                Icon::Stop);
            back();
            return;
        }
        w.cmd_change_code.set_enabled(false);
        w.refresh_stored();
    };
    w.cmd_archive.on_click = [&w] {
        if (w.amending() && w.may_change()) archive(w);
    };
    w.cmd_edit_barcode.on_click = [&w] {
        if (!w.amending() || !w.may_change()) return;
        // Read afresh, so the editor starts from the bar code stored now and not from the one
        // loaded earlier.
        const std::optional<StockItem> now = sc_load_item(w.book(), w.item_code());
        if (!now) return;
        const Value v = w.app().call("sc_stock_barcode_edit", {Value(now->form.sku), Value(now->form.desc),
                                                                Value(text::pad_right(now->facts.barcode, 30))});
        // An answer starting with the escape character means cancelled, and an answer that isn't
        // text is treated the same way. An empty text is a real answer and goes on to be stored.
        const std::string got = v.kind() == Value::Kind::Text ? v.text() : std::string(1, '\x1b');
        if (!got.empty() && got[0] == '\x1b') return;
        if (const Result<bool> r = sc_set_item_barcode(w.book(), w.item_code(), got); !r) {
            w.app().message_box(r.reason(), "Record locked", Icon::Exclamation);
            return;
        }
        w.refresh_stored();
    };
    w.cmd_merge.set_help_text("Merge this stock item with another.  It merges ALL data, including stock movements.");
    w.cmd_merge.on_click = [&w] {
        if (w.amending() && w.may_change()) w.app().open("sc_stock_merge", {Value(w.item_code()), Value(w.name())});
    };
}

}  // namespace acc::stock
