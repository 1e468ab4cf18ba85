// The images printed with a sales document: the six print slots of `Document`, the
// candidates the images page offers, and storing a dropped picture for good.
//
// - `load_image_data`: the stock items on the document's lines and on its cost lines
//   that have pictures (one row per line, at most 200 rows each, the first eight
//   pictures of an item in image-number order, PDF files left out), and the document's
//   own pictures (type "S" under `own_code`, the first eight). Reads only.
// - `choose_image`: the next free slot (slots 1 to `images_qty` hold the chosen images)
//   gets a picture and the first 20 characters of its description; refused at six.
// - `remove_image`: the later slots move up one place; no file is deleted.
// - `drop_image_file`: the first of the files dropped on a slot, when it is a picture,
//   is copied into the temporary folder under a name of its own and the slot shows the
//   copy, marked temporary. A drop on a filled slot replaces its picture; a drop on an
//   empty slot fills the next free one and counts, so the chosen images always stand in
//   slots 1 to `images_qty`.
// - `check_image_file` / `store_image_files`: a slot's temporary copy is copied into the
//   company's documents folder as "SLTH" + the document's code in 8 digits + "-" + the
//   slot number + "." + the extension (a name another slot of the document already
//   names gets "-2", "-3", ... before the extension). A copy that fails is reported and
//   the slot takes back the picture it had before the drop: no name of a missing file
//   is ever stored. The save of the document writes the slots into the header.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "sales/sl_document.h"

namespace acc::sales {

inline constexpr int image_list_rows = 200;  // rows of each item list
inline constexpr int image_tiles = 8;        // pictures shown for one item or the document
inline constexpr int image_text_width = 20;  // a slot's description

// One row of an item list: the text shown, the item's pictures (full paths, at most
// eight) and its internal stock code.
struct ImageItemRow {
    std::string text;
    std::vector<std::string> files;
    std::string scode;
};

// One of the document's own pictures.
struct DocumentImage {
    std::string file, desc;
};

struct ImageCandidates {
    std::vector<ImageItemRow> sales, costs;
    std::vector<DocumentImage> own;
};

ImageCandidates load_image_data(const Book& c, const Document& d, std::string_view own_code);

// The messages of the images page (stop icon, OK).
inline constexpr const char* image_max_text =
    "No further images can be selected to print, the maximum of six images has been reached.  ";
inline constexpr const char* image_max_title = "Image not selected";
inline constexpr const char* image_rights_text = "Sorry, you do not have the user rights to save the images.  ";
inline constexpr const char* image_rights_title = "Images not saved";

// Both mark the images changed; false when six are chosen already / the slot is empty.
bool choose_image(Document& d, const std::string& file, std::string_view desc);
bool remove_image(Document& d, int slot);  // slot 1 to 6

// Whether a file may be dropped on a slot: bmp, jpg, png, gif, ico or jpeg, in any case.
bool droppable_image(std::string_view path);

struct ImageDrop {
    bool taken = false;    // the slot shows the copy
    std::string message;   // a copy that failed: what to tell (title `image_drop_title`)
};
inline constexpr const char* image_drop_title = "Could not load image file";
// `temp_folder` ends in "/". A drop that is ignored or fails leaves the document as it was.
ImageDrop drop_image_file(Document& d, int slot, const std::vector<std::string>& paths,
                          const std::string& temp_folder);

// The file to store for a slot (1 to 6), its temporary copy stored first. `failure`
// gets the message of a copy that failed (title `image_copy_title`), and the slot then
// shows the picture it had before the drop.
inline constexpr const char* image_copy_title = "Copy failed";
std::string check_image_file(const Book& c, Document& d, int slot, std::string* failure = nullptr);
// Every marked slot stored so; the messages of the copies that failed.
std::vector<std::string> store_image_files(const Book& c, Document& d);

}  // namespace acc::sales
