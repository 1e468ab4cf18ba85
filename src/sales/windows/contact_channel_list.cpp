// The channel list of the contact windows.
#include "sales/windows/contact_channel_list.h"

#include "frame/procs/contact_channels.h"
#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

using forms::Icon;

constexpr const char* too_many =
    "Maximum of 1,000 additional contact information records per contact has been reached or exceeded. Only the "
    "first 1,000 records will be displayed.  ";
// Serves both as the limit handed to ledger_channels and as the mark for the warning in load, so a
// contact with exactly 1,000 channels gets the message too.
constexpr size_t max_channels = 1000;

}  // namespace

// The handlers set here capture `this`, so the object has to stay at its address for as long as
// the page's controls can call them.
ContactChannelList::ContactChannelList(frame::Window& w, forms::Page& page, std::string ledger, company::Area area)
    : list(page.add<forms::ListBox>("lst_aci")),
      contact(page.add<forms::Button>("cmd_aci_contact", "Contact")),
      del(page.add<forms::Button>("cmd_aci_delete", "Delete")),
      edit(page.add<forms::Button>("cmd_aci_edit", "Edit/View")),
      add(page.add<forms::Button>("cmd_aci_add", "Add")),
      w_(w),
      ledger_(std::move(ledger)),
      area_(area) {
    list.set_heading("Type       Number/Address");
    list.on_interactive_change = [this] { clicked(); };
    list.on_click = [this] { clicked(); };
    // The buttons are brought up to date first, so a double click acts as "Contact" only where the
    // row now chosen allows it.
    list.on_dbl_click = [this] {
        clicked();
        if (contact.enabled()) w_.app().click(contact);
    };
    list.on_mouse_enter = [this] { w_.app().set_focus(list); };
    contact.on_click = [this] {
        if (const Channel* ch = chosen()) frame::aci_go(w_.app(), ch->type, ch->data);
    };
    // The right is tested here as well as in clicked, so the delete does not rest on the button's
    // state alone.
    del.on_click = [this] {
        const Channel* ch = chosen();
        if (!ch || !w_.app().rights().may_delete(area_)) return;
        if (w_.app().message_box("Do you really want to delete this additional contact information record?  ",
                                 "Confirm", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
            return;
        const frame::Book b = w_.app().book(w_.session(), w_.name());
        if (const Result<bool> r = delete_ledger_channel(b, ledger_, ch->recno); !r)
            w_.app().message_box(r.reason(), "Delete", Icon::Exclamation);
        // Runs after a failed delete too, so the list shows what the ledger holds now.
        load(acode_, ccode_);
    };
    edit.on_click = [this] {
        const Channel* ch = chosen();
        if (!ch) return;
        w_.app().call("app_aci_details", {Value(Decimal(ch->recno))});
        load(acode_, ccode_);
    };
    add.on_click = [this] {
        if (!may_change()) return;
        // With no `unsaved` set the question is skipped. Where it is set, `save` must be set as
        // well, since it is called without a test.
        if (unsaved && unsaved()) {
            if (w_.app().message_box("Can only add additional contact information if the new contact details are "
                                     "saved.  Do you want the contact details to be save now?  ",
                                     "Confirm", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes ||
                !save())
                return;
        }
        // Asked after the save, so codes settled by saving are picked up; without `owner` the
        // codes of the last load stand.
        if (owner) std::tie(acode_, ccode_) = owner();
        w_.app().call("app_aci_details", {Value(ledger_), Value(acode_), Value(ccode_)});
        load(acode_, ccode_);
    };
}

bool ContactChannelList::may_change() const { return w_.app().rights().may_add(area_); }

// List rows count from 1 and channels_ from 0, so row 3 is channels_[2]; row 0 or a row past the
// end gives null. The pointer is into channels_ and must not be used after the next load or clear.
const Channel* ContactChannelList::chosen() const {
    const int row = list.list_index();
    return row >= 1 && row <= static_cast<int>(channels_.size()) ? &channels_[row - 1] : nullptr;
}

void ContactChannelList::load(const std::string& acode, const std::string& ccode) {
    acode_ = acode, ccode_ = ccode;
    channels_ = ledger_channels(w_.app().book(w_.session(), w_.name()), ledger_, acode, ccode, max_channels);
    if (channels_.size() >= max_channels) w_.app().message_box(too_many, "Too much data", Icon::Stop);
    std::vector<std::string> rows;
    for (const Channel& ch : channels_) rows.push_back(channel_line(ch));
    // The scroll position is taken before the rows are replaced and put back afterwards, so the
    // list keeps its place after an edit or a delete.
    const int top = list.top_index();
    list.set_rows(std::move(rows));
    list.set_top_index(top);
    add.set_enabled(may_change());
    clicked();
}

void ContactChannelList::clear() {
    // The account code in acode_ stays, and so does the state of "Add".
    ccode_.clear();
    channels_.clear();
    list.clear();
    for (forms::Button* b : {&contact, &del, &edit}) b->set_enabled(false);
}

void ContactChannelList::clicked() {
    const Channel* ch = chosen();
    edit.set_enabled(ch != nullptr);
    del.set_enabled(ch != nullptr && w_.app().rights().may_delete(area_));
    contact.set_enabled(ch != nullptr && channel_contactable(ch->type));
}

}  // namespace acc::sales
