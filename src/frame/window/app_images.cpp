// The image windows of a record.
#include "frame/window/app_images.h"

#include <filesystem>

#include "frame/procs/open_file.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// Shows the images attached to one record and, in the acquiring form, lets a user with add rights
// load, describe and remove them. Init takes the owner's kind and code from the parameters and
// decides may_change_; fill_list then reads the images and selects a row, which sets the
// description box and the buttons. After a load, a change or a removal the list is read again, so
// images_ matches the rows shown. The handlers that change data test may_change_ themselves and do
// not rely on disabled buttons.
std::string param_text(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }

// One row: the number right-aligned in three places, the description cut or padded to 40, and the
// file name without its folder.
std::string list_row(const OwnerImage& im) {
    return text::pad_left(text::trim(im.numb), 3) + "  " + text::pad_right(text::left(im.desc, 40), 40) + "  " +
           std::filesystem::path(im.ipath).filename().string();
}

}  // namespace

// Posting groups and assets share the nominal ledger's rights. A kind not named here, such as "D"
// for a diary entry, falls under the general area.
company::Area image_owner_area(const std::string& kind) {
    using company::Area;
    if (kind == "S") return Area::sales_ledger;
    if (kind == "P") return Area::purchase_ledger;
    if (kind == "N" || kind == "A") return Area::nominal_ledger;
    if (kind == "I") return Area::stock;
    if (kind == "O") return Area::sales_orders;
    if (kind == "T" || kind == "Q" || kind == "M") return Area::prospecting;
    return Area::general;
}

// One class serves both windows. Without acquire the three changing buttons are not created and
// their pointers stay null, so code that uses them must test acquire_ first.
app_images::app_images(bool acquire)
    : Window(acquire ? "app_images_aquire" : "app_images"),
      acquire_(acquire),
      lbl_owner_(add<forms::Label>("lbl_owner", "")),
      lbl_heading_(add<forms::Label>("lbl_heading", "No.  Description")),
      lst_images_(add<forms::ListBox>("lst_images")),
      lbl_desc_(add<forms::Label>("lbl_desc", "Description")),
      txt_desc_(add<forms::TextBox>("txt_desc")),
      cmd_open_(add<forms::Button>("cmd_open", "Open")),
      cmd_load_(acquire ? &add<forms::Button>("cmd_load", "Load File...") : nullptr),
      cmd_describe_(acquire ? &add<forms::Button>("cmd_describe", "Save Description") : nullptr),
      cmd_remove_(acquire ? &add<forms::Button>("cmd_remove", "Remove") : nullptr),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"ac_st", "ac_im"});
    set_caption("Images");
    lst_images_.set_visible_rows(10);
    txt_desc_.set_max_length(100);
    cmd_close_.set_cancel(true);
    // A changed row and a click both lead to select, so the description and the buttons follow the
    // list either way.
    lst_images_.on_interactive_change = [this] { select(lst_images_.list_index()); };
    lst_images_.on_click = [this] { select(lst_images_.list_index()); };
    lst_images_.on_dbl_click = [this] { open_selected(); };
    cmd_open_.on_click = [this] { open_selected(); };
    if (acquire) {
        cmd_load_->set_help_text("Load an image or pdf file and attach it to this record");
        cmd_load_->on_click = [this] { load_file(); };
        cmd_describe_->on_click = [this] { save_description(); };
        cmd_remove_->on_click = [this] { remove_selected(); };
    }
    cmd_close_.on_click = [this] { Release(); };
}

bool app_images::Load() {
    setup(*this, name(), caption());
    return true;
}

bool app_images::Init() {
    setup_display(*this);
    app().position_form(*this);
    // Reduced to one upper-case letter: " sales" gives "S". An empty kind leaves the list empty
    // and rules out changes.
    kind_ = text::upper(text::left(text::trim(param_text(param(1))), 1));
    // The code is brought to exactly eight characters: "A1" gets six blanks after it, and a longer
    // code is cut.
    code_ = text::pad_right(text::left(param_text(param(2)), 8), 8);
    // Settled once per opening; the caption, the description box, the buttons and the handlers all
    // go by it.
    may_change_ = acquire_ && !kind_.empty() && app().rights().may_add(image_owner_area(kind_));
    std::string caption = "Images";
    if (acquire_ && !may_change_) caption += "  (VIEW ONLY)";
    set_caption(caption);
    const std::string ref = text::trim(param_text(param(3))), desc = text::trim(param_text(param(4)));
    // The two blanks stand between the parts only when both are there: "Invoice 1001" and "Oak
    // table" give "Invoice 1001  Oak table".
    lbl_owner_.set_caption(ref + (ref.empty() || desc.empty() ? "" : "  ") + desc);
    txt_desc_.set_read_only(!may_change_);
    fill_list();
    app().set_focus(lst_images_);
    return true;
}

// Reads the images again and selects the one numbered select_numb. With 0, or a number no longer
// in the list, the first row is selected; an empty list gets row 0, meaning none.
void app_images::fill_list(int select_numb) {
    images_ = kind_.empty() ? std::vector<OwnerImage>{} : owner_images(ctx(), kind_, code_);
    std::vector<std::string> rows;
    int row = images_.empty() ? 0 : 1;
    for (size_t i = 0; i < images_.size(); ++i) {
        rows.push_back(list_row(images_[i]));
        // Stored numbers may carry blanks, so the trimmed text is compared: " 3" matches 3.
        if (select_numb > 0 && text::trim(images_[i].numb) == std::to_string(select_numb)) row = static_cast<int>(i) + 1;
    }
    lst_images_.set_rows(std::move(rows));
    lst_images_.set_list_index(row);
    select(row);
}

// List rows count from 1 and images_ from 0. The result is null when no row is selected, and it
// points into images_, so it must not be used after fill_list.
const OwnerImage* app_images::selected() const {
    const int row = lst_images_.list_index();
    if (row < 1 || row > static_cast<int>(images_.size())) return nullptr;
    return &images_[static_cast<size_t>(row - 1)];
}

// The row is taken from the list itself through selected(), not from the argument. With no
// selection the description box is emptied.
void app_images::select(int) {
    const OwnerImage* im = selected();
    txt_desc_.set_value(Value(im ? im->desc : std::string()));
    enable();
}

void app_images::enable() {
    const bool one = selected() != nullptr;
    cmd_open_.set_enabled(one);
    // The viewing window has to leave here, since the buttons below do not exist in it.
    if (!acquire_) return;
    cmd_load_->set_enabled(may_change_);
    cmd_describe_->set_enabled(may_change_ && one);
    cmd_remove_->set_enabled(may_change_ && one);
}

void app_images::open_selected() {
    const OwnerImage* im = selected();
    if (!im) return;
    // An empty file means there is nothing to open; the message then names the path stored with
    // the image.
    if (im->file.empty()) {
        app().message_box("File " + im->ipath + " not found?  ", "File not found", forms::Icon::Stop);
        return;
    }
    open_file(app(), im->file, text::trim(im->desc).empty() ? std::string("File not found") : im->desc);
}

void app_images::load_file() {
    if (!may_change_) return;
    const std::string file =
        app().ui().get_file("Images (*.bmp *.jpg *.jpeg *.png *.gif *.ico *.pdf)", "", "Load Image File");
    // An empty name means that no file was chosen.
    if (file.empty()) return;
    std::string desc = text::trim(text_of(txt_desc_.value()));
    // A description typed for the selected image is not taken over by a new one.
    if (const OwnerImage* im = selected(); im && desc == im->desc) desc.clear();
    if (desc.empty()) desc = std::filesystem::path(file).stem().string();
    auto added = image_load(ctx(), kind_, code_, file, desc);
    if (!added) {
        app().message_box(added.reason(), "Invalid input", forms::Icon::Exclamation);
        return;
    }
    // The number given to the new image is passed on, so that it becomes the selected row.
    fill_list(static_cast<int>(Decimal::val(text::trim(added->numb)).to_int64()));
}

void app_images::save_description() {
    const OwnerImage* im = selected();
    if (!may_change_ || !im) return;
    // Copied before the list is read again, because im no longer points to a valid image after
    // that.
    const std::string numb = text::trim(im->numb);
    auto done = image_describe(ctx(), kind_, code_, numb, text_of(txt_desc_.value()));
    if (!done) app().message_box(done.reason(), "Not saved", forms::Icon::Exclamation);
    // Also done after a refusal, so the box returns to the description that is stored, with the
    // same image selected.
    fill_list(static_cast<int>(Decimal::val(numb).to_int64()));
}

void app_images::remove_selected() {
    const OwnerImage* im = selected();
    if (!may_change_ || !im) return;
    // Anything but Yes leaves the image attached.
    if (app().message_box("Remove this image from the record?  ", "Confirm", forms::Icon::Question,
                          forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    auto done = image_remove(ctx(), kind_, code_, im->numb);
    if (!done) app().message_box(done.reason(), "Not removed", forms::Icon::Exclamation);
    fill_list();
}

// The two window names differ in the flag passed to the constructor, which decides whether the
// window can change images.
void register_image_windows(forms::Registry& r) {
    r.add("app_images", [] { return std::make_unique<app_images>(false); });
    r.add("app_images_aquire", [] { return std::make_unique<app_images>(true); });
}

}  // namespace acc::frame
