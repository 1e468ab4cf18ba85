// The shared procedures of attached documents (`ac_lf`) and images (`ac_im`): their
// folders and file names, opening, deleting, renaming, copying and re-filing.
// See attachments.h for the naming rules and the files the system owns.
#include "frame/procs/attachments.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "data/tables_ac_fm.h"
#include "frame/procs/record_holds.h"
#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace fs = std::filesystem;

namespace {

// Settings slot of each kind's image folder.
int folder_slot(std::string_view kind, bool with_general) {
    // A kind is one letter; an empty or longer one gives slot 0, as an unknown letter does, and
    // image_folder() then answers with the documents folder.
    if (kind.size() != 1) return 0;
    switch (kind[0]) {
        case 'I': return data::ac_st::sc_images_folder;
        case 'S': return data::ac_st::sl_images_folder;
        case 'P': return data::ac_st::pl_images_folder;
        case 'N': return data::ac_st::nl_images_folder;
        case 'T': return data::ac_st::sp_images_folder;
        case 'O': return data::ac_st::so_images_folder;
        case 'Q': return data::ac_st::sp_quote_images_folder;
        case 'M': return data::ac_st::sp_marketing_images_folder;
        // The general folder counts only for a caller that asks for it, as images_path_update()
        // does; for others "G" has no slot.
        case 'G': return with_general ? data::ac_st::general_images_folder : 0;
        default: return 0;
    }
}

// A name that stays in the folder it is put in.
bool plain_name(std::string_view n) {
    // "." and ".." name folders, and a zero byte would cut the name short once it reaches the
    // system as a C string, so the name checked would not be the name used. Only '/' counts as a
    // separator here.
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string_view::npos &&
           n.find('\0') == std::string_view::npos;
}

bool has_folder_part(std::string_view path) { return path.find('/') != std::string_view::npos; }

// The folder a path lies in, lexically, for comparing folders.
fs::path parent_of(const fs::path& p) { return p.lexically_normal().parent_path(); }
// The "x" stands for a file in the folder, so that "/a/b" and "/a/b/" both come out as "/a/b" and
// compare equal with parent_of() of a real file.
fs::path folder_key(const std::string& folder) { return parent_of(fs::path(folder) / "x"); }

// The image file a record names: a plain bare name in the folder, or an absolute path.
// Anything else (a relative path with folders, "." or "..") names no file.
std::optional<std::string> image_file_name(const std::string& folder, std::string_view ipath) {
    // A bare name is joined to the folder as text, so `folder` must already end in '/', as
    // image_folder() leaves a configured one.
    if (!has_folder_part(ipath)) {
        if (!plain_name(ipath)) return std::nullopt;
        return folder + std::string(ipath);
    }
    // An absolute path whose last part is a plain name, read off the text: building a
    // path object per record costs more than the record's read.
    if (ipath.front() != '/' || !plain_name(ipath.substr(ipath.rfind('/') + 1))) return std::nullopt;
    // Most stored paths are normal already (no empty, "." or ".." part): making them so
    // is the costly part.
    bool normal = true;
    const size_t n = ipath.size();
    // Each part that is followed by a '/' is tested. In "/a/./b.png" the '/' at 2 puts j on the
    // point at 3, then on the '/' at 4, so the path is not normal; in "/a/.b/c.png" j stops on 'b'
    // and the path passes. The last part has no '/' after it and was tested by plain_name() above.
    for (size_t i = ipath.find('/'); normal && i != std::string_view::npos; i = ipath.find('/', i + 1)) {
        // The part after this '/': empty ("//"), "." ("/./") or ".." ("/../").
        size_t j = i + 1;
        if (j < n && ipath[j] == '.') ++j;
        // At most two points are stepped over: a folder named "..." leaves j on its third point
        // and counts as an ordinary name.
        if (j < n && ipath[j] == '.' && j == i + 2) ++j;
        normal = !(j < n && ipath[j] == '/');
    }
    // The normal form is worked out on the text alone, "/a/../b.png" giving "/b.png"; no symbolic
    // link is followed and the file need not exist.
    return normal ? std::string(ipath) : fs::path(ipath).lexically_normal().string();
}
// The same answer as a path object, for callers that go on to work on the file;
// owner_image_files() takes the string and saves building one per record.
std::optional<fs::path> image_file(const std::string& folder, const std::string& ipath) {
    std::optional<std::string> name = image_file_name(folder, ipath);
    if (!name) return std::nullopt;
    return fs::path(std::move(*name));
}

// The link itself is looked at, not what it points to, so a dangling link still counts as a file
// and rename_file() will not replace it. An error that leaves the status undetermined counts as no
// file.
bool file_exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// A file the system may delete: directly in one of its folders, and not a folder.
bool owned_file(const fs::path& p, const std::string& folder, const std::string& docs) {
    // The status is that of the entry itself: a symbolic link qualifies because removing it leaves
    // its target alone. A missing file, a folder or an unreadable status gives false.
    std::error_code ec;
    fs::file_status st = fs::symlink_status(p, ec);
    if (ec || !(fs::is_regular_file(st) || fs::is_symlink(st))) return false;
    // Only the immediate parent counts, so a file in a subfolder is not owned. An empty `docs`
    // means there is no second folder to compare with.
    fs::path in = parent_of(p);
    return in == folder_key(folder) || (!docs.empty() && in == folder_key(docs));
}

// The extension of the file a path names, without the point.
std::string extension_of(const std::string& path) {
    // Only the last point of the file name counts: "plan.tar.gz" gives "gz". A name without a
    // point, or one like ".png" whose only point comes first, gives an empty string. Upper and
    // lower case are kept.
    std::string ext = fs::path(path).filename().extension().string();
    return ext.empty() ? ext : ext.substr(1);
}

// Renames a file; an existing target is an error (a rename never overwrites).
void rename_file(const fs::path& from, const fs::path& to) {
    // A file that already has its new name must leave here, or the check below would find the file
    // itself and report it as a clash.
    if (from == to) return;
    if (file_exists(to))
        throw fs::filesystem_error("The file already exists", from, to,
                                   std::make_error_code(std::errc::file_exists));
    // On POSIX systems this call silently replaces an existing target, which is why the check has
    // to come before it.
    fs::rename(from, to);
}

// Codes and numbers from records go into the names, and a code such as "A/1" would turn into a
// folder part. The exception comes before the caller has touched the file or the record.
std::string checked_name(const std::string& name) {
    if (!plain_name(name))
        throw std::runtime_error("The image file name \"" + name + "\" would lie outside its folder");
    return name;
}

// Decides what happens to the file along with its record: for these two sources it is deleted or
// copied too, for others only the record is. image_load() writes "L".
bool belongs_to_record(const db::Cursor& im) {
    std::string src = im.trimmed("im_isrc");
    return src == "A" || src == "L";
}

// The owner's key in order 1 of `ac_im`.
// A stored path without its blanks, in place. The field is wide and mostly blank: its
// trailing blanks are skipped eight at a time.
std::string_view trimmed_path(std::string_view s) {
    // For a path of 20 characters in a field of 250, 28 steps of eight take off 224 blanks and the
    // second loop the other 6. The result is a view into `s` and lives no longer than that text;
    // an all-blank field gives an empty view.
    size_t end = s.size();
    while (end >= 8 && std::memcmp(s.data() + end - 8, "        ", 8) == 0) end -= 8;
    while (end > 0 && s[end - 1] == ' ') --end;
    size_t begin = 0;
    while (begin < end && s[begin] == ' ') ++begin;
    return s.substr(begin, end - begin);
}

// Both parts are filled to their field widths, so the key of code "A1" does not also match the
// records of "A10". Scans use it as it stands; seek_image() adds the number.
std::string owner_key(std::string_view type, std::string_view code) {
    return text::pad_right(type, 1) + text::pad_right(code, 8);
}

}  // namespace

std::string image_folder(const Book& c, std::string_view kind, bool with_general) {
    int slot = folder_slot(kind, with_general);
    std::string folder;
    if (slot > 0) {
        Borrowed t(c);
        db::Cursor& st = t.open("ac_st");
        // The slot is the record number in the settings table. A missing record leaves the folder
        // empty, like a blank setting.
        if (st.go(slot)) folder = text::trim(st.text("st_str"));
    }
    // No slot, no record and a blank setting all end here with the documents folder, returned as
    // the company holds it.
    if (folder.empty()) return c.company().app_document_path;
    // Callers append file names directly, so the folder must end in a slash.
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string standard_image_name(std::string_view kind, std::string_view code, std::string_view numb,
                                std::string_view extension) {
    std::string digits = text::trim(code);
    // Short codes are filled with zeros on the left to 8 places and longer ones kept whole: kind
    // "S", code "A12", number 3 and extension "jpg" give "S00000A12-3.jpg".
    if (digits.size() < 8) digits = std::string(8 - digits.size(), '0') + digits;
    return std::string(kind) + digits + "-" + text::trim(numb) + "." + std::string(extension);
}

namespace {
// The file of the current `ac_lf` record, the stored ones in the documents folder `docs`.
Result<std::string> document_in(const std::string& docs, const db::Cursor& lf) {
    // A filled lf_fpath marks a linked document and is returned as it stands. Otherwise the file
    // is a stored one, named from lf_lcode, a point and lf_file, and must be a plain name because
    // it is joined to the folder.
    std::string linked = text::trim(lf.text("lf_fpath"));
    if (!linked.empty()) return linked;
    std::string name = text::trim(lf.text("lf_lcode")) + "." + text::trim(lf.text("lf_file"));
    if (!plain_name(name)) return Result<std::string>::refused("the stored name " + name + " leaves the documents folder");
    return docs + name;
}
}  // namespace

Result<std::string> document_file(const Session& s, const db::Cursor& lf) {
    return document_in(s.company().app_document_path, lf);
}

int docs_open(Ctx c) {
    // Works on the record the caller's open cursor stands on and does not move it. Returns 0 when
    // the file was handed to the shell, 1 after the message.
    db::Cursor& lf = c.data.get("ac_lf");
    Result<std::string> found = document_file(c.app, lf);
    if (found && file_exists(*found)) {
        c.app.ui().shell_open(*found);
        return 0;
    }
    // When the stored name was refused there is no path to show, so the message puts the name
    // together from the record's fields again.
    const std::string file = found ? *found : text::trim(lf.text("lf_lcode")) + "." + text::trim(lf.text("lf_file"));
    c.app.message_box("File " + file + " not found?  ", text::trim(lf.text("lf_brief")), forms::Icon::Stop);
    return 1;
}

int docs_delete(Ctx c, std::string_view type, std::string_view acode, std::optional<std::string_view> tcode) {
    Borrowed t(c);
    db::Cursor& lf = t.open("ac_lf");
    lf.set_order(data::ac_lf::by_transaction);
    std::string key = text::pad_right(type, 1) + text::pad_right(acode, 8);
    // Without a transaction code the key stops after the account, and the scan takes in the
    // documents of all its transactions.
    if (tcode) key += text::pad_right(*tcode, 8);
    HeldRecords held(c);  // given back also when a file-system error ends the loop
    int count = 0;
    lf.scan(key, [&](db::Cursor& r) {
        // A record held elsewhere is passed over, with its file; returning true carries the scan
        // on to the next one.
        if (!held.lock(r, LockWait::once)) return true;
        if (text::trim(r.text("lf_fpath")).empty()) {
            Result<std::string> file = document_file(c.app, r);
            if (file && owned_file(*file, c.app.company().app_document_path, {})) {
                // The file goes before its record. A file-system error throws here and leaves this
                // record in place, while the records already handled stay deleted.
                fs::remove(*file);
                ++count;
            }
        }
        r.delete_record();
        return true;
    });
    // Counts the files removed, not the records: a linked document, or one whose file was not
    // there, loses its record uncounted.
    return count;
}

int docs_recode(const Book& c, std::string_view type, std::string_view acode, std::string_view old_tcode,
                std::string_view new_tcode) {
    // Equal codes must leave here: the loop below ends only because each changed record drops out
    // of the old key. They are compared at field width, so trailing blanks make no difference.
    if (!has_table(c.data, "ac_lf") || text::pad_right(old_tcode, 8) == text::pad_right(new_tcode, 8)) return 0;
    Borrowed t(c);
    db::Cursor& lf = t.open("ac_lf");
    lf.set_order(data::ac_lf::by_transaction);
    const std::string key = text::pad_right(type, 1) + text::pad_right(acode, 8) + text::pad_right(old_tcode, 8);
    int count = 0;
    // Each replace moves the record to another place in the order, so the search starts afresh
    // from the old key instead of stepping on. The key is compared again because the order's key
    // goes on beyond this prefix.
    while (lf.seek(key) && !lf.eof() && text::left(lf.key(), key.size()) == key) {
        lf.replace("lf_tcode", Value(std::string(new_tcode)));
        ++count;
    }
    return count;
}

Result<bool> doc_delete(const Book& c, int64_t recno) {
    Borrowed t(c);
    db::Cursor& lf = t.open("ac_lf");
    if (!lf.go(recno)) return Result<bool>::refused("Could not locate document record?  ");
    HeldRecords held(c);
    if (!held.lock(lf)) return Result<bool>::refused("The document record is locked by another user or form?  ");
    const std::string& docs = c.company().app_document_path;
    // Filled inside the transaction, while the record can still be read, and used only after the
    // commit, so that a deletion that fails does not cost the file.
    std::optional<std::string> file;
    {
        db::Transaction tx(lf.database());
        // Another user may have changed or deleted the record between finding it and getting the
        // lock, so its fields are trusted only after this second read.
        lf.refresh();
        if (lf.deleted()) return Result<bool>::refused("Could not locate document record?  ");
        // Only a file the system stored in the documents folder goes; a linked file stays.
        if (text::trim(lf.text("lf_fpath")).empty())
            if (Result<std::string> stored = document_in(docs, lf)) file = *stored;
        lf.delete_record();
        tx.commit();
    }
    // The record is gone for good by now, so an error in removing the file is ignored and the call
    // still reports success.
    if (file && owned_file(*file, docs, {})) {
        std::error_code ec;
        fs::remove(*file, ec);
    }
    return true;
}

// Deletes only the records and hands back the files that should go with them, so that a caller can
// remove them once its own changes stand. Images of other sources lose their record but are not in
// the list.
std::vector<fs::path> images_delete_records(const Book& c, std::string_view type, std::string_view code) {
    Borrowed t(c);
    db::Cursor& im = t.open("ac_im");
    std::string folder = image_folder(c, type);
    im.set_order(data::ac_im::by_type_code_number);
    HeldRecords held(c);
    std::vector<fs::path> files;
    im.scan(owner_key(type, code), [&](db::Cursor& r) {
        // An image held by another user keeps both its record and its file.
        if (!held.lock(r, LockWait::once)) return true;
        if (belongs_to_record(r)) {
            auto file = image_file(folder, text::trim(r.text("im_ipath")));
            if (file && owned_file(*file, folder, c.company().app_document_path)) files.push_back(*file);
        }
        r.delete_record();
        return true;
    });
    return files;
}

// A file that is already missing is not counted and is no error. Any other file-system error
// throws and leaves the remaining files where they are.
int remove_image_files(const std::vector<fs::path>& files) {
    int count = 0;
    for (const fs::path& f : files)
        if (fs::remove(f)) ++count;
    return count;
}

int images_delete(const Book& c, std::string_view type, std::string_view code) {
    return remove_image_files(images_delete_records(c, type, code));
}

int images_rename(Ctx c, std::string_view type, std::string_view code1, std::string_view code2) {
    Borrowed t(c);
    db::Cursor& im = t.open("ac_im");
    std::string folder = image_folder(c, type);
    im.set_order(data::ac_im::by_type_code_number);
    HeldRecords held(c);
    // The owner's images as they are now: each moved one leaves the owner's key.
    std::vector<int64_t> images;
    im.scan(owner_key(type, code1), [&](db::Cursor& r) {
        images.push_back(r.recno());
        return true;
    });
    int count = 0;
    for (int64_t recno : images) {
        // The first image that is gone or held elsewhere ends the run; it and those after it keep
        // the old code. The count returned shows how far it got.
        if (!im.go(recno) || !held.lock(im, LockWait::once)) break;
        ++count;
        std::string ipath = text::trim(im.text("im_ipath"));
        std::string name = checked_name(standard_image_name(type, code2, im.text("im_numb"), extension_of(ipath)));
        std::optional<fs::path> old_file = image_file(folder, ipath);
        std::string new_ipath = name;
        fs::path new_file = folder + name;
        // An image stored with a path stays in its own folder and keeps a full path:
        // "/img/S00000A12-3.jpg" recoded to "B7" becomes "/img/S000000B7-3.jpg". A bare name stays
        // bare and its file stays in the kind's folder.
        if (has_folder_part(ipath) && old_file) {
            new_file = old_file->parent_path() / name;
            new_ipath = new_file.string();
        }
        // The file is renamed first, so a name clash throws while the record still names the old
        // file. A file that is missing does not stop the record from being recoded.
        if (old_file && file_exists(*old_file)) rename_file(*old_file, new_file);
        im.replace({{"im_code", Value(std::string(code2))}, {"im_ipath", Value(new_ipath)}});
    }
    return count;
}

int images_copy(Ctx c, std::string_view type, std::string_view old_code, std::string_view new_code) {
    Borrowed t(c);
    db::Cursor& im = t.open("ac_im");
    std::string folder = image_folder(c, type);
    im.set_order(data::ac_im::by_type_code_number);
    // The sources are listed before anything is added, so the scan cannot run into the copies it
    // leads to.
    std::vector<int64_t> sources;
    im.scan(owner_key(type, old_code), [&](db::Cursor& r) {
        sources.push_back(r.recno());
        return true;
    });
    const db::TableDef& def = im.def();
    for (int64_t recno : sources) {
        if (!im.go(recno)) continue;
        // Taken before the append, which leaves the cursor on the new record.
        std::vector<Value> values = im.record();
        std::string ipath = text::trim(im.text("im_ipath"));
        std::string new_ipath = ipath;
        // Only these images get a file of their own; a copy of another one names the same path as
        // its source.
        if (belongs_to_record(im)) {
            // The code goes in as passed, without the zeros standard_image_name() adds: type "S",
            // code "A12" and number 3 give "SA12-3.jpg".
            std::string name = checked_name(std::string(type) + std::string(new_code) + "-" +
                                            text::trim(im.text("im_numb")) + "." + extension_of(ipath));
            std::optional<fs::path> from = image_file(folder, ipath);
            if (!from) throw std::runtime_error("The image file \"" + ipath + "\" lies outside its folder");
            fs::path to = has_folder_part(ipath) ? from->parent_path() / name : fs::path(folder + name);
            fs::copy_file(*from, to);  // an existing target or a missing source is an error
            new_ipath = has_folder_part(ipath) ? to.string() : name;
        }
        std::vector<db::Assignment> copy;
        for (size_t i = 0; i < def.fields.size() && i < values.size(); ++i)
            copy.emplace_back(def.fields[i].name, values[i]);
        im.append(copy);
        // The new record starts as an exact copy, still under the old code; this write gives it
        // its new owner and file.
        im.replace({{"im_code", Value(std::string(new_code))}, {"im_ipath", Value(new_ipath)}});
    }
    return static_cast<int>(sources.size());
}

int images_refile(const Book& c, std::string_view type, const std::string& old_folder, const std::string& new_folder) {
    // Folders are compared without trailing separators and in capitals, so "/Img/S/" and "/img/s"
    // are the same folder here.
    auto bare_folder = [](std::string f) {
        f = text::trim(f);
        while (!f.empty() && (f.back() == '/' || f.back() == '\\')) f.pop_back();
        return text::upper(f);
    };
    const std::string from = bare_folder(old_folder);
    std::string to = text::trim(new_folder);
    // An empty new folder stays empty, and the records then hold bare file names.
    if (!to.empty() && to.back() != '/' && to.back() != '\\') to += '/';
    Borrowed t(c);
    db::Cursor& im = t.open("ac_im");
    im.set_order(data::ac_im::by_type_code_number);
    std::vector<int64_t> records;
    // The key is the type alone, so this goes through the images of all owners of that kind.
    im.scan(std::string(type), [&](db::Cursor& r) {
        records.push_back(r.recno());
        return true;
    });
    int done = 0;
    for (int64_t rec : records) {
        if (!im.go(rec)) continue;
        const std::string path = text::trim(im.text("im_ipath"));
        // Either kind of slash may end the folder part, so paths stored in Windows form are split
        // as well.
        const size_t cut = path.find_last_of("/\\");
        const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut);
        const std::string file = cut == std::string::npos ? path : path.substr(cut + 1);
        // Images in some other folder are left alone, while bare names are taken too. With "/old"
        // and "/new", "/old/a.jpg" and "a.jpg" both become "/new/a.jpg". Only the records change;
        // no file is moved.
        if (!folder.empty() && bare_folder(folder) != from) continue;
        // An image that cannot be locked keeps its path and is not counted in the result.
        if (!im.lock_record()) continue;
        {
            db::Transaction tx(im.database());
            im.replace("im_ipath", Value(to + file));
            tx.commit();
        }
        im.unlock_record();
        ++done;
    }
    return done;
}

int images_path_update(Ctx c) {
    // Takes the record the caller's cursor stands on and brings it to the standard: the file goes
    // into the kind's folder under its standard name and the record keeps the bare name.
    db::Cursor& im = c.data.get("ac_im");
    std::string type = im.text("im_type");
    std::string folder = image_folder(c, type, true);
    std::string ipath = text::trim(im.text("im_ipath"));
    std::string name = checked_name(standard_image_name(type, im.text("im_code"), im.text("im_numb"), extension_of(ipath)));
    std::optional<fs::path> old_file = image_file(folder, ipath);
    // A failed rename throws before the record is written, so the record goes on naming the old
    // file. A missing file is passed over and the record still gets the standard name.
    if (old_file && file_exists(*old_file)) rename_file(*old_file, folder + name);
    im.replace("im_ipath", Value(name));
    return 0;
}


// ---------------------------------------------------------------- the image windows' calls

namespace {

// Filled on the left to three places, so that image 9 sorts before image 10. image_load() stores
// numbers in this form, and seek_image() has to build the same one to find them.
std::string image_number_of(std::string_view numb) { return text::pad_left(text::trim(numb), 3); }

// The owner's image of a number, in order 1; false when there is none.
bool seek_image(db::Cursor& im, std::string_view type, std::string_view code, std::string_view numb) {
    im.set_order(data::ac_im::by_type_code_number);
    return im.seek_exact(owner_key(type, code) + image_number_of(numb));
}

OwnerImage owner_image(const db::Cursor& im, const std::string& folder) {
    OwnerImage o{im.recno(), im.text("im_numb"), text::trim(im.text("im_desc")), text::trim(im.text("im_ipath")), {}};
    // The file stays empty when the stored path names none. Whether it exists on disk is not
    // checked here.
    if (auto f = image_file(folder, o.ipath)) o.file = f->string();
    return o;
}

const char* const image_gone = "This image is no longer attached.  ";
const char* const image_held = "This image is being changed by another user, please try later.  ";

}  // namespace

std::vector<OwnerImage> owner_images(const Book& c, std::string_view type, std::string_view code) {
    Borrowed t(c);
    db::Cursor& im = t.open("ac_im");
    const std::string folder = image_folder(c, type);
    im.set_order(data::ac_im::by_type_code_number);
    std::vector<OwnerImage> out;
    im.scan(owner_key(type, code), [&](db::Cursor& r) {
        out.push_back(owner_image(r, folder));
        return true;
    });
    return out;
}

std::vector<std::vector<std::string>> owner_image_files(const Book& c, std::string_view type,
                                                        const std::vector<std::string>& codes) {
    // One list for each code, at the position of the code in `codes`; an owner without images
    // keeps an empty list.
    std::vector<std::vector<std::string>> out(codes.size());
    if (codes.empty()) return out;
    Borrowed t(c);
    db::Cursor& im = t.open("ac_im");
    const std::string folder = image_folder(c, type);
    im.set_order(data::ac_im::by_type_code_number);
    // Each owner read once, in the order of their keys (neighbouring records read one
    // after another); a later code naming the same owner gets a copy.
    std::vector<std::string> keys;
    keys.reserve(codes.size());
    for (const std::string& code : codes) keys.push_back(owner_key(type, code));
    std::vector<size_t> order(codes.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Positions are sorted, not the codes, so each result can go back to its place. Codes "B",
    // "A", "B" give the order 1, 0, 2: "A" is read, then "B", and the last takes the list of
    // position 0.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t k = order[i];
        // Equal keys are neighbours after the sort, so comparing with the one before finds every
        // repeat.
        if (i > 0 && keys[order[i - 1]] == keys[k]) {
            out[k] = out[order[i - 1]];
            continue;
        }
        std::vector<std::string>& files = out[k];
        im.scan_range_fields(keys[k], keys[k], {"im_ipath"}, [&](int64_t, const std::vector<Value>& v) {
            if (v[0].kind() != Value::Kind::Text) return true;
            // A path that names no file adds nothing, so a list can be shorter than the number of
            // the owner's image records.
            if (auto f = image_file_name(folder, trimmed_path(v[0].text()))) {
                if (files.empty()) files.reserve(4);
                files.push_back(std::move(*f));
            }
            return true;
        });
    }
    return out;
}

bool loadable_image_file(std::string_view path) {
    // Judged by the extension alone, in any mix of capitals; the content of the file is not looked
    // at.
    const std::string ext = text::lower(extension_of(std::string(path)));
    for (const char* ok : {"bmp", "jpg", "jpeg", "png", "gif", "ico", "pdf"})
        if (ext == ok) return true;
    return false;
}

Result<OwnerImage> image_load(const Book& c, std::string_view type, std::string_view code, const std::string& source,
                              const std::string& desc) {
    using R = Result<OwnerImage>;
    if (!loadable_image_file(source))
        return R::refused("Only image files (bmp, jpg, jpeg, png, gif, ico) and pdf files can be attached.  ");
    std::error_code ec;
    // The error code keeps an unreadable path from throwing: it is refused like a missing file.
    if (!fs::is_regular_file(source, ec)) return R::refused("File " + source + " not found?  ");
    const std::string folder = image_folder(c, type);
    if (folder.empty() || !fs::is_directory(folder, ec))
        return R::refused("The image folder " + folder + " does not exist; set it in the ledger's settings.  ");
    const std::string ext = extension_of(source);
    Borrowed t(c);
    db::Cursor& im = t.open("ac_im");
    im.set_order(data::ac_im::by_type_code_number);
    // Set only after the copy has succeeded, so the clean-up below removes a file this call made
    // and never one that was already there.
    std::optional<fs::path> copied;
    try {
        db::Transaction tx(im.database());
        int highest = 0;
        im.scan(owner_key(type, code), [&](db::Cursor& r) {
            highest = std::max(highest, static_cast<int>(Decimal::val(r.trimmed("im_numb")).to_int64()));
            return true;
        });
        // Goes on from the highest number in use and leaves gaps open: with images 1 and 4 the
        // next is 5.
        int numb = highest + 1;
        std::string name;
        for (;; ++numb) {
            // The number field has three places. Nothing has been copied or added at this point.
            if (numb > 999) return R::refused("No more images can be attached to this record.  ");
            name = checked_name(standard_image_name(type, code, std::to_string(numb), ext));
            // A file may lie under the name without a record of this owner; its number is skipped,
            // so 5 becomes 6, and the file is not overwritten.
            if (!file_exists(folder + name)) break;
        }
        fs::copy_file(source, folder + name);
        copied = folder + name;
        // Stock item images carry their full path; the others their name in the kind's folder.
        const std::string ipath = type == "I" ? folder + name : name;
        im.append({{"im_type", Value(std::string(type))}, {"im_code", Value(std::string(code))},
                   {"im_numb", Value(image_number_of(std::to_string(numb)))}, {"im_ipath", Value(ipath)},
                   {"im_isrc", Value("L")}, {"im_desc", Value(text::left(text::trim(desc), 100))}});
        OwnerImage added = owner_image(im, folder);
        tx.commit();
        return added;
    } catch (...) {
        // Runs when the copy was made but the record could not be added or committed. Using the
        // error code lets the first exception go on to the caller even if this removal fails.
        if (copied) fs::remove(*copied, ec);
        throw;
    }
}

Result<bool> image_describe(const Book& c, std::string_view type, std::string_view code, std::string_view numb,
                            const std::string& desc) {
    Borrowed t(c);
    db::Cursor& im = t.open("ac_im");
    if (!seek_image(im, type, code, numb)) return Result<bool>::refused(image_gone);
    HeldRecords held(c);
    if (!held.lock(im)) return Result<bool>::refused(image_held);
    db::Transaction tx(im.database());
    // The image was found before it was locked, and another user may have removed it in between.
    if (im.deleted()) return Result<bool>::refused(image_gone);
    im.replace("im_desc", Value(text::left(text::trim(desc), 100)));
    tx.commit();
    return true;
}

Result<bool> image_remove(const Book& c, std::string_view type, std::string_view code, std::string_view numb) {
    Borrowed t(c);
    db::Cursor& im = t.open("ac_im");
    if (!seek_image(im, type, code, numb)) return Result<bool>::refused(image_gone);
    HeldRecords held(c);
    if (!held.lock(im)) return Result<bool>::refused(image_held);
    const std::string folder = image_folder(c, type);
    // Chosen while the record can still be read, but removed only after the commit, so a failed
    // deletion leaves the image with its file.
    std::optional<fs::path> file;
    {
        db::Transaction tx(im.database());
        if (im.deleted()) return Result<bool>::refused(image_gone);
        if (belongs_to_record(im)) {
            auto f = image_file(folder, text::trim(im.text("im_ipath")));
            if (f && owned_file(*f, folder, c.company().app_document_path)) file = *f;
        }
        im.delete_record();
        tx.commit();
    }
    // Unlike in doc_delete(), a file-system error here reaches the caller as an exception, with
    // the record already deleted.
    if (file) remove_image_files({*file});
    return true;
}

}  // namespace acc::frame
