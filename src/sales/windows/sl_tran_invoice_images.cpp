// The document window's images page: the six print slots with their descriptions, and
// the pictures to choose them from on four sub-pages (the lines' stock items, the cost
// lines' stock items, the document's own pictures, the instructions). The rules are
// sales/sl_doc_images.h; this file wires the controls to them.
#include <string>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/procs/open_file.h"
#include "platform/sys/text.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

using forms::Icon;

namespace {

// Creates, places and wires the controls of the picture page and moves data between them and doc_.
// build_images_page must run first, since the other methods dereference the pointers it stores.
// load_images fills image_candidates_; a list click then puts one item's files on the tiles
// through show_item_images, and a tile click passes the file to choose_image, after which
// show_image_slots redraws the slots from doc_. Descriptions typed in the boxes reach doc_ through
// keep_image_texts, which therefore runs before each step here that changes a slot.
constexpr const char* blank_picture = "blank.png";
constexpr const char* select_help = "Select a stock item from the list. then click on an image to select.";
constexpr const char* images_tip =
    "Scan and/or attach images for this transaction. These are for internal or external use. They can be "
    "selected to appear in print/PDF or HTML documents.";

forms::Label& label(forms::Control& parent, const std::string& name, const std::string& caption) {
    return parent.add<forms::Label>(name, caption);
}

}  // namespace

// Control names count from 1 and the arrays from 0, so "image1" is images_[0]. The names matter
// beyond this method, because place_images_page and wire_images_page look up labels and shapes by
// them.
void sl_tran_invoice::build_images_page() {
    forms::Page& p = page_images_;
    label(p, "lbl_images", "Images to print (you can drag and drop images into this section, but see Help)");
    for (int n = 0; n < image_slots; ++n) {
        images_[n] = &p.add<forms::Image>("image" + std::to_string(n + 1), blank_picture);
        images_[n]->set_stretch(true);
        images_[n]->set_accepts_files(true);
        image_texts_[n] = &p.add<forms::TextBox>("image_text" + std::to_string(n + 1));
        image_texts_[n]->set_max_length(image_text_width);
    }
    image_pages_ = &p.add<forms::PageFrame>("Pageframe1");
    // The order here fixes the index used throughout: 0 sales, 1 costs, 2 the document's own
    // pictures, 3 instructions. Tests such as k < 2 mean a page with a stock list, and page(k + 1)
    // relies on the pages having been added in this order.
    forms::Page* subs[] = {&image_pages_->add_page("Sales", "Stock Items: Sales"),
                           &image_pages_->add_page("Costs", "Stock Items: Costs"),
                           &image_pages_->add_page("Images", "Images"),
                           &image_pages_->add_page("Instructions", "Instructions")};
    for (int k = 0; k < 2; ++k) {
        forms::Page& s = *subs[k];
        label(s, "Label1", "Stock code/SKU      Description");
        image_lists_[k] = &s.add<forms::ListBox>("List1");
        s.add<forms::Shape>("Shape1");
        label(s, "Label2", "Click on an image to select");
    }
    forms::Page& own = *subs[2];
    label(own, "Label1",
          "Any images scanned in or otherwise aquired using the 'Images' button in the 'Text - Quantity && Prices' "
          "section or below, will appear here.  As images cannot be dragged and dropped into the 'Images to print' "
          "image pads,");
    label(own, "Label2",
          "If you need to use an image that is not attached to a stock item in this transaction, you can click the "
          "'Images' button to add it, and then select the image to print from here.");
    cmd_page_images_ = &own.add<forms::Button>("cmd_images", " &Images");
    cmd_page_images_->set_tool_tip(images_tip);
    label(own, "Label3", "Click on an image to select");
    // The first three sub-pages get tiles; the instructions page has none, so image_tiles_ has no
    // row for index 3.
    for (int k = 0; k < 3; ++k)
        for (int t = 0; t < image_tiles; ++t) {
            image_tiles_[k][t] = &subs[k]->add<forms::Image>("Image" + std::to_string(t + 1));
            image_tiles_[k][t]->set_stretch(true);
        }
    forms::Page& how = *subs[3];
    // There is no Label4. place_images_page repeats these names and dereferences what find
    // returns, so a label renamed or removed here must be changed there too.
    const std::pair<const char*, const char*> texts[] = {
        {"Label1", "This option allows you to select which stock images you want to print as part of the document "
                   "(the document layout must support image printing)."},
        {"Label2", "The images can come from the stock items, either in the sales section ('Text - Quantity && "
                   "Prices') or the costs section.  Though in practice, the sales items will often be the same as "
                   "the cost items. But access is provided to both, just in case."},
        {"Label3", "Only stock items that have images are included in these lists.  If any images have been "
                   "acquired or scanned in via the 'Images option in the 'Text - Quantity && Prices' section, they "
                   "will appear in the 'Images' section here."},
        {"Label5", "If you click on a stock item in either of the lists, the images for that item will be displayed "
                   "below the list. Just click on any image to send it to the 'Images to print' section on the "
                   "left."},
        {"Label6", "In the 'Images to print' section, you can left click an image to view it full size, or right "
                   "click to remove it (it only removes it from the list, it doesn't delete the image)."},
        {"Label7", "You also drag and drop external images into the 'Images to print' section either from Windows "
                   "File Explorer or directly off a web page.  The image files will be stored in the 'Documents' "
                   "folder for this company/organisation."}};
    for (const auto& [name, text] : texts) label(how, name, text);
}

void sl_tran_invoice::place_images_page(int width) {
    forms::Page& p = page_images_;
    p.find("lbl_images")->move(4, 4, 330, 36);
    for (int n = 0; n < image_slots; ++n) {
        // Two slots to a row: n = 3 gives x = 4 + 166 = 170 and y = 44 + 150 = 194, with its
        // description box 120 below the picture's top.
        const int x = 4 + (n % 2) * 166, y = 44 + (n / 2) * 150;
        images_[n]->move(x, y, 160, 118);
        image_texts_[n]->move(x, y + 120, 160, 22);
    }
    const int fx = 344, fw = width - 8 - fx - 8, fh = 490;
    image_pages_->move(fx, 4, fw, fh);
    // Four tiles share the width left after the margins and three gaps of 6. A width of 1000 gives
    // fw = 640, w = 632 and tw = 606 / 4 = 151 with the remainder dropped, so tile 5 lands at x =
    // 8 + 157 = 165, y = 222 + 102 = 324.
    const int w = fw - 8, tw = (w - 8 - 3 * 6) / 4, th = 96, ty = 222;
    for (int k = 0; k < 3; ++k) {
        forms::Page& s = image_pages_->page(k + 1);
        for (int t = 0; t < image_tiles; ++t)
            image_tiles_[k][t]->move(8 + (t % 4) * (tw + 6), ty + (t / 4) * (th + 6), tw, th);
        if (k < 2) {
            s.find("Label1")->move(4, 4, w - 8, 18);
            image_lists_[k]->move(4, 24, w - 8, 168);
            s.find("Label2")->move(4, 198, w - 8, 20);
            // The frame runs from 218 to 424, which leaves 4 above and below two rows of tiles
            // (222 to 420).
            s.find("Shape1")->move(4, ty - 4, w - 8, 2 * th + 14);
        } else {
            s.find("Label1")->move(4, 4, w - 8, 54);
            s.find("Label2")->move(4, 62, w - 8, 54);
            cmd_page_images_->move(4, 124, 100, 28);
            s.find("Label3")->move(4, 198, w - 8, 20);
        }
    }
    forms::Page& how = image_pages_->page(4);
    int y = 4;
    for (const char* name : {"Label1", "Label2", "Label3", "Label5", "Label6", "Label7"}) {
        how.find(name)->move(4, y, w - 8, 66);
        y += 72;
    }
}

void sl_tran_invoice::wire_images_page() {
    for (int n = 0; n < image_slots; ++n) {
        // The array index n is zero-based, while remove_image and drop_image_file are given the
        // slot number from 1. The handlers capture both by value because they run long after the
        // loop has ended.
        const int slot = n + 1;
        forms::Image& im = *images_[n];
        im.on_mouse_enter = [this] {
            set_help_line("Left click to view full size image, right click to remove the image from the list.");
        };
        // The path is read from doc_ and not from the control, because an empty slot still shows
        // the blank picture, which must not be opened.
        im.on_click = [this, n] {
            const std::string& file = doc_.image_file[static_cast<size_t>(n)];
            if (!file.empty()) frame::open_file(app(), file);
        };
        im.on_right_click = [this, slot] {
            // Typed descriptions are stored before the removal, as show_image_slots rewrites every
            // box from doc_ and would otherwise discard them.
            keep_image_texts();
            if (remove_image(doc_, slot)) show_image_slots();
        };
        im.on_files_drop = [this, slot](const std::vector<std::string>& paths, const forms::PointerEvent&) {
            slot_files_drop(slot, paths);
        };
        image_texts_[n]->on_mouse_enter = [this] {
            set_help_line("Enter a short description (max. 20 characters) for this image. It defaults to the stock "
                          "code/SKU.");
        };
    }
    page_images_.find("lbl_images")->on_mouse_enter = [this] {
        set_help_line("Click on a stock item in one of the lists on the right hand side, and then click on any image "
                      "you want to select to be printed.");
    };
    for (int k = 0; k < 3; ++k) {
        forms::Page& s = image_pages_->page(k + 1);
        s.on_mouse_enter = [this] { set_help_line(select_help); };
        // The names differ between pages: the own pictures page has no Shape1 and the list pages
        // have no Label3, hence the null test. On the own pictures page Label3 alone gets this
        // help, since its other labels are not about selecting.
        for (const char* name : {"Shape1", "Label1", "Label2", "Label3"})
            if (forms::Control* c = s.find(name); c && (k < 2 || std::string(name) == "Label3"))
                c->on_mouse_enter = [this] { set_help_line(select_help); };
        for (int t = 0; t < image_tiles; ++t) {
            forms::Image& tile = *image_tiles_[k][t];
            tile.on_click = [this, k, t] { tile_click(k, t); };
            tile.on_mouse_enter = [this, k, t] {
                // The picture is looked up on each hover, so the help follows what the tile holds
                // at that moment and not what it held when wired.
                const std::string& picture = image_tiles_[k][t]->picture();
                // Waiting is tested before emptiness because the tiles then carry the waiting
                // picture and would pass for selectable images.
                if (k == 2 && images_waiting_) {
                    set_help_line("Waiting for image aquire option to close.");
                } else if (picture.empty()) {
                    set_help_line("No image available.");
                } else if (k < 2) {
                    set_help_line("Click to select this image to print. A maximum of 6 images can be selected.");
                } else {
                    const auto& own = image_candidates_.own;
                    set_help_line("Click to select this image to print. Description = " +
                                  (static_cast<size_t>(t) < own.size() ? own[static_cast<size_t>(t)].desc : ""));
                }
            };
        }
    }
    for (int k = 0; k < 2; ++k) {
        image_lists_[k]->on_click = [this, k] {
            // Without the right to add in the sales ledger a click shows no pictures. load_images
            // makes the same test before it restores an item's pictures, so the two must stay in
            // step.
            if (!app().rights().may_add(company::Area::sales_ledger)) return;
            show_item_images(k);
        };
        image_lists_[k]->on_mouse_enter = [this] {
            set_help_line("Stock items being sold.  Single left click to view available stock item images.");
        };
    }
    cmd_page_images_->on_mouse_enter = [this] { set_help_line(images_tip); };
    cmd_page_images_->on_click = [this] { images_page_images_click(); };
}

bool sl_tran_invoice::images_page_shown() {
    // Page_ is the window's outer page frame, not image_pages_, which has a sub-page of the same
    // name. Looking the index up by name keeps this right if the tabs are reordered.
    return Page_.active_page() == Page_.page_index("Images");
}

void sl_tran_invoice::load_images() {
    images_waiting_ = false;
    // All tiles are emptied first because the steps below fill just those that have a picture; a
    // list with no selection would otherwise keep the tiles of the previous load.
    for (auto& tiles : image_tiles_)
        for (forms::Image* t : tiles) t->set_picture(std::string());
    // The document's own pictures: a posted document being edited keeps them under its
    // posted code until the save moves them.
    const std::string own = doc_.tran_edit || !doc_.is_new() ? loaded_tcode_ : doc_.tcode;
    // Without the ac_im table the candidates are empty, so both lists come out empty and the own
    // tiles stay blank.
    image_candidates_ = frame::has_table(app(), "ac_im") ? load_image_data(book(), doc_, own) : ImageCandidates{};
    const std::vector<ImageItemRow>* rows[] = {&image_candidates_.sales, &image_candidates_.costs};
    for (int k = 0; k < 2; ++k) {
        forms::ListBox& list = *image_lists_[k];
        // The selection is read before the rows are replaced so that it can be put back. It is
        // kept by row position, not by stock code.
        const int selected = list.list_index();
        std::vector<std::string> texts;
        for (const ImageItemRow& r : *rows[k]) texts.push_back(r.text);
        list.set_rows(std::move(texts));
        // Rows count from 1 and 0 means none. With 3 rows left, a selection of 3 is kept and one
        // of 4 falls back to 0.
        if (selected > list.row_count()) {
            list.set_list_index(0);
        } else if (selected > 0) {
            // The index is set first because show_item_images reads the row back from the list.
            list.set_list_index(selected);
            if (app().rights().may_add(company::Area::sales_ledger)) show_item_images(k);
        }
    }
    const auto& mine = image_candidates_.own;
    // Stops at the shorter of the two: surplus pictures get no tile, and surplus tiles stay empty.
    for (size_t t = 0; t < mine.size() && t < static_cast<size_t>(image_tiles); ++t)
        image_tiles_[2][t]->set_picture(mine[t].file);
}

void sl_tran_invoice::show_image_slots() {
    for (int n = 0; n < image_slots; ++n) {
        const auto k = static_cast<size_t>(n);
        // The blank picture goes to the control alone; the slot's file in doc_ stays empty, which
        // is how the click handler knows there is nothing to open.
        images_[n]->set_picture(doc_.image_file[k].empty() ? blank_picture : doc_.image_file[k]);
        image_texts_[n]->set_value(Value(doc_.image_text[k]));
    }
}

void sl_tran_invoice::show_item_images(int list) {
    const std::vector<ImageItemRow>& rows = list == 0 ? image_candidates_.sales : image_candidates_.costs;
    const int row = image_lists_[list]->list_index();
    // Returning here leaves the tiles as they were. Row 1 is rows[0], so 0 and anything past the
    // end must be turned away before indexing.
    if (row < 1 || row > static_cast<int>(rows.size())) return;
    const ImageItemRow& r = rows[static_cast<size_t>(row - 1)];
    // Tiles past the item's last file are set to empty, so that an item with 3 files does not keep
    // pictures 4 onwards of the item shown before.
    for (int t = 0; t < image_tiles; ++t)
        image_tiles_[list][t]->set_picture(static_cast<size_t>(t) < r.files.size() ? r.files[static_cast<size_t>(t)]
                                                                                   : std::string());
}

void sl_tran_invoice::tile_click(int page, int tile) {
    const std::string file = image_tiles_[page][tile]->picture();
    if (file.empty()) return;
    std::string desc;
    // On the list pages the description is the text of the selected row, the same for each of the
    // item's tiles; on the own pictures page each tile has its own, found by tile index.
    if (page < 2) {
        const std::vector<ImageItemRow>& rows = page == 0 ? image_candidates_.sales : image_candidates_.costs;
        const int row = image_lists_[page]->list_index();
        if (row >= 1 && row <= static_cast<int>(rows.size())) desc = rows[static_cast<size_t>(row - 1)].text;
    } else if (static_cast<size_t>(tile) < image_candidates_.own.size()) {
        desc = image_candidates_.own[static_cast<size_t>(tile)].desc;
    }
    // Must come before choose_image: run afterwards, it would copy the old box contents over any
    // description just set in doc_.
    keep_image_texts();
    if (!choose_image(doc_, file, desc)) {
        app().message_box(image_max_text, image_max_title, Icon::Stop);
        return;
    }
    show_image_slots();
}

void sl_tran_invoice::slot_files_drop(int slot, const std::vector<std::string>& paths) {
    keep_image_texts();
    std::string temp = app().program.reptemp_path;
    // A slash is added where missing, so "/tmp/rep" becomes "/tmp/rep/". An empty path stays empty
    // and does not turn into the root folder.
    if (!temp.empty() && temp.back() != '/') temp += '/';
    const ImageDrop drop = drop_image_file(doc_, slot, paths, temp);
    // The message and the taken flag are handled independently, so a drop can both report
    // something and redraw the slots.
    if (!drop.message.empty()) app().message_box(drop.message, image_drop_title, Icon::Stop);
    if (drop.taken) show_image_slots();
}

void sl_tran_invoice::images_page_images_click() {
    // The pictures wait until the page is loaded again.
    for (forms::Image* t : image_tiles_[2]) t->set_picture("graphics/waiting100.jpg");
    // Set before images_click, so that if load_images runs during that call its reset of the flag
    // is the last word.
    images_waiting_ = true;
    images_click();
}

// The reverse of the text half of show_image_slots. All boxes are copied, blank ones too, so they
// must already show the current document or its descriptions are overwritten.
void sl_tran_invoice::keep_image_texts() {
    for (int n = 0; n < image_slots; ++n) doc_.image_text[static_cast<size_t>(n)] = text_of(image_texts_[n]->value());
}

}  // namespace acc::sales
