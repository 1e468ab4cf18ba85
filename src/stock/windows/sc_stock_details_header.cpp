// The stock item window: the stock code input and the record buttons.
#include "frame/session.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

using forms::Icon;

std::string typed_code(const sc_stock_details& w) { return text::upper(text::trim(text_of(w.Text1.value()))); }

// The item of the typed stock code, else the picker's choice; none when nothing was chosen.
std::optional<StockCodeRecord> find_item(sc_stock_details& w) {
    const std::string code = typed_code(w);
    if (!code.empty())
        if (auto rec = sc_item_by_sku(w.book(), code)) return rec;
    const Value v = w.app().call("find_stock_item", code.empty() ? std::vector<Value>{} : std::vector<Value>{Value(code)});
    const std::string sku = v.kind() == Value::Kind::Text ? text::trim(v.text()) : "";
    if (sku.empty()) return std::nullopt;
    return sc_item_by_sku(w.book(), sku);
}

}  // namespace

void wire_header(sc_stock_details& w) {
    w.Text1.on_valid = [&w] {
        const std::string code = typed_code(w);
        if (w.inserting()) {
            w.cmd_save.set_enabled(false);
            if (code.empty()) return true;
            if (const auto rec = sc_item_by_sku(w.book(), code)) {
                w.app().message_box(std::string(item_text::code_exists) + "\r\n\r\n(Existing item: " + rec->desc + ")",
                                    "Invalid input", Icon::Stop);
                return true;
            }
            w.cmd_ok.set_enabled(true);
            w.check_ok();
            return true;
        }
        if (!w.amending() && !code.empty()) w.app().click(w.cmd_find);
        return true;
    };
    w.Text1.on_interactive_change = [&w] {
        w.cmd_change_code.set_enabled(w.amending() && w.may_change() && typed_code(w) != w.loaded().form.sku);
    };
    w.cmd_find.on_click = [&w] {
        if (w.amending() && !w.save_data()) return;
        const std::optional<StockCodeRecord> rec = find_item(w);
        if (rec) w.load_data(rec->scode);
    };
    w.cmd_new.on_click = [&w] {
        if (!w.may_change()) return;
        if (w.amending() && !w.save_data()) return;
        w.start_new();
    };
    w.cmd_save.on_click = [&w] { w.save_data(true); };
    w.cmd_clear.on_click = [&w] {
        if (!w.may_leave(w.inserting() ? "Save this new stock item?    " : "Save any changes made to this stock item?    "))
            return;
        w.clear();
        w.pgf.set_active_page(w.pgf.page_index(w.pg_details.name()));
        w.app().set_focus(w.Text1);
    };
    w.cmd_ok.on_click = [&w] {
        // A shown item is saved without a question; a new one is asked about.
        if (w.amending() && w.cmd_save.enabled()) {
            if (!w.save_data()) return;
        } else if (!w.may_leave("Save this new stock item?    ")) {
            return;
        }
        w.release_lock();
        w.Release();
    };
    const auto step = [&w](int direction) {
        if (!w.amending() || !w.save_data()) return;
        if (const auto rec = sc_item_neighbour(w.book(), w.recno(), direction)) w.load_data(rec->scode);
    };
    w.cmd_next.on_click = [step] { step(1); };
    w.cmd_prev.on_click = [step] { step(-1); };
}

}  // namespace acc::stock
