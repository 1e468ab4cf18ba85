// Documents and images attached to accounts, transactions, stock items, fixed assets
// and diary entries: where their files lie, what they are called, and the shared
// procedures that open documents and delete, rename, copy and re-file attachments
// when their owner record goes or gets a new code.
//
// `ac_lf` holds one record per linked document. A document stored by the system lies
// in the documents folder as trimmed `lf_lcode` + "." + trimmed `lf_file` (1234.pdf);
// a linked document (`lf_fpath` set) stays at its own path and is never deleted.
//
// `ac_im` holds one record per image. `im_ipath` is a bare file name, taken in the
// owner kind's image folder, or a full path. The image folder of a kind is `st_str` of
// its company settings slot, trimmed, with a "/" added; an empty slot or a kind
// without one means the documents folder:
//   I stock item 155   S sales transaction 34   P purchase transaction 60
//   N nominal posting group 124   T 351   O 352   Q 377   M 378   G 224 (re-filing only)
// The standard image file name is kind + owner code right-aligned to 8 digits with
// leading zeros + "-" + `im_numb` + "." + extension: S00001234-1.jpg.
//
// Files these procedures touch always stay inside the folder they belong to: a name
// built from a record that is not a plain file name (it holds a "/", or is "." or
// "..") is never used. A delete removes only the files the system owns: an image whose
// `im_isrc` is "A" or "L" lying directly in its kind's image folder or in the
// documents folder, and stored documents in the documents folder. A file named by a
// record elsewhere on the disk stays, although its record goes.
//
// Every procedure opens the tables it needs when they are not open, closes only what
// it opened and gives the caller's selected work area back. Records are changed only
// under their record lock, taken with one try; file-system errors (a target that
// exists already, a missing source when copying) are raised to the error handler.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/result.h"

namespace acc::frame {

// The image folder of an owner kind, ending in "/"; `ac_st` is opened when needed.
// `with_general` lets kind G use its slot (only the re-filing does).
std::string image_folder(const Book& c, std::string_view kind, bool with_general = false);

// The standard image file name; the code is trimmed and right-aligned with zeros.
std::string standard_image_name(std::string_view kind, std::string_view code, std::string_view numb,
                                std::string_view extension);

// The file of the current `ac_lf` record: the stored document file in the documents
// folder, or the linked path. Refused when the stored name would leave the folder.
Result<std::string> document_file(const Session& s, const db::Cursor& lf);

// Opens the document of the current `ac_lf` record with its registered program; 0.
// A missing file shows "File <path> not found?  " (title: the trimmed brief) and gives 1.
int docs_open(Ctx c);

// Deletes the documents of an account (no transaction code: all of them, those of its
// transactions included) or of one of its transactions, with their stored files;
// returns the number of files deleted. Locked records are left.
int docs_delete(Ctx c, std::string_view type, std::string_view acode,
                std::optional<std::string_view> tcode = std::nullopt);

// Points the documents attached to transaction `old_tcode` of account `acode` (kind "S"
// sales, "P" purchases) at `new_tcode`, the code the transaction is kept under now, inside
// the caller's transaction; returns how many. A company without the table has none.
int docs_recode(const Book& c, std::string_view type, std::string_view acode, std::string_view old_tcode,
                std::string_view new_tcode);

// Deletes the document record `recno` of `ac_lf` in one transaction, its lock waited for a
// few seconds, and then its stored file (a linked file stays). Refused, with nothing
// deleted, when the record has gone or another session keeps it.
Result<bool> doc_delete(const Book& c, int64_t recno);

// Deletes every image of one owner with the files that belong to it; returns the
// number of files deleted. Locked records are left.
int images_delete(const Book& c, std::string_view type, std::string_view code);
// The same in two steps, for a delete inside a transaction: the records go with the
// transaction, and the files they named are removed only once it has committed, so a
// rolled-back delete keeps its pictures.
std::vector<std::filesystem::path> images_delete_records(const Book& c, std::string_view type, std::string_view code);
int remove_image_files(const std::vector<std::filesystem::path>& files);

// Moves every image of owner `code1` to owner `code2`, giving the files the standard
// name of the new code; returns the number moved. Stops at the first locked image.
int images_rename(Ctx c, std::string_view type, std::string_view code1, std::string_view code2);

// Gives owner `new_code` a copy of every image of owner `old_code` (files that belong
// to the record are copied, others are shared); returns the number of records copied.
int images_copy(Ctx c, std::string_view type, std::string_view old_code, std::string_view new_code);

// Re-files every image of owner kind `type` whose path lies in `old_folder` (or is a bare
// name) under `new_folder`, the kind's image folder now: the records only, the files stay
// where they are. Each record is changed in a transaction of its own under its record
// lock, taken with one try: a record another session holds keeps its path. Returns the
// number re-filed.
int images_refile(const Book& c, std::string_view type, const std::string& old_folder, const std::string& new_folder);

// Gives the current `ac_im` record the standard name in its kind's folder, moving
// the file there; 0.
int images_path_update(Ctx c);

// ---- The images of one owner as the image windows keep them.

// One image of an owner: its number (as stored, right-aligned in 3), description and
// stored path; `file` the file it names (empty when the stored name names none).
struct OwnerImage {
    int64_t recno = 0;
    std::string numb, desc, ipath, file;
};
std::vector<OwnerImage> owner_images(const Book& c, std::string_view type, std::string_view code);
// The image files of many owners of one kind (full paths, in `im_numb` order; a record
// naming no file left out), the folder looked up once and each owner read once however
// often it is named: one list per code of `codes`, in its order (for a page showing the
// pictures of every item on a document).
std::vector<std::vector<std::string>> owner_image_files(const Book& c, std::string_view type,
                                                        const std::vector<std::string>& codes);

// Whether a file may be loaded as an image: its extension (any case) is bmp, jpg, jpeg,
// png, gif, ico or pdf.
bool loadable_image_file(std::string_view path);

// Loads `source` as the next image of an owner: the file is copied into the kind's image
// folder under the standard name and recorded (`im_isrc` "L"; a stock item's image with
// its full path, any other by its name) in one transaction; a
// failed write leaves neither. The next number is one above the owner's highest, passing
// over numbers whose file lies in the folder already. Refused, with nothing written, for
// a file of another type, a missing file or image folder, or a full owner (999 images).
Result<OwnerImage> image_load(const Book& c, std::string_view type, std::string_view code, const std::string& source,
                              const std::string& desc);

// Gives an image of an owner another description, under its record lock.
Result<bool> image_describe(const Book& c, std::string_view type, std::string_view code, std::string_view numb,
                            const std::string& desc);

// Removes an image of an owner: its record in one transaction under its record lock, and
// then, once that committed, its file when the file belongs to the record.
Result<bool> image_remove(const Book& c, std::string_view type, std::string_view code, std::string_view numb);

}  // namespace acc::frame
