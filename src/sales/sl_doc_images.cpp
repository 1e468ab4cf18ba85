/*
 * Gathers candidate pictures for a sales document and maintains its print slots, which are
 * parallel arrays in `Document` counted by `images_qty`. Choosing, dropping and removing edit the
 * slots in memory, keeping the filled ones together at the front. A dropped file passes through
 * two copies: first into the temporary folder, where the slot is marked in `image_temp`, then into
 * the company's documents folder when the slots are stored. Between the two, `image_prior` holds
 * the picture to fall back on, so storing must run before the slot names can be treated as
 * permanent.
 */
#include "sales/sl_doc_images.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "frame/procs/attachments.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace fs = std::filesystem;

namespace {

// A dot counts only after the last slash, so "/a.b/photo" gives an empty string and "/a/photo.JPG"
// gives "JPG" with its case kept.
std::string extension_as_written(const std::string& path) {
    const size_t dot = path.rfind('.'), slash = path.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? std::string()
                                                                                   : path.substr(dot + 1);
}

// Whether the file's extension is "pdf" in any case: the name ends in ".pdf".
bool is_pdf(std::string_view path) {
    // Without this length test the `substr` below would get a wrapped-around, huge position and
    // throw.
    if (path.size() < 4) return false;
    const std::string_view end = path.substr(path.size() - 4);
    return end[0] == '.' && std::tolower(static_cast<unsigned char>(end[1])) == 'p' &&
           std::tolower(static_cast<unsigned char>(end[2])) == 'd' && std::tolower(static_cast<unsigned char>(end[3])) == 'f';
}

// An empty string counts as blank too, since the search finds nothing in it. Tabs do not count as
// spaces here.
bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// The first eight pictures that are not PDF files, taken from `files`.
std::vector<std::string> shown_files(std::vector<std::string>& files) {
    // Compacts in place: with a.pdf, b.jpg, c.png, b moves to place 0 and c to place 1, then the
    // resize to 2 drops the rest. `kept` never passes the read position, so no unread entry is
    // overwritten.
    size_t kept = 0;
    for (std::string& f : files) {
        if (static_cast<int>(kept) == image_tiles) break;
        if (is_pdf(f)) continue;
        // The address test avoids moving a string onto itself, which could leave it empty.
        if (&files[kept] != &f) files[kept] = std::move(f);
        ++kept;
    }
    files.resize(kept);
    // `files` is a reference, so a plain return would copy the vector; the caller's vector is
    // given up here.
    return std::move(files);
}

// The rows of one item list: `lines` pairs each counting line's text with its item (taken
// from it).
std::vector<ImageItemRow> item_rows(const Book& c, std::vector<std::pair<std::string, std::string>>& lines) {
    std::vector<std::string> codes;
    codes.reserve(lines.size());
    for (const auto& l : lines) codes.push_back(l.second);
    // One lookup serves all codes, and the loop below relies on `images[k]` belonging to
    // `lines[k]`.
    std::vector<std::vector<std::string>> images = frame::owner_image_files(c, "I", codes);
    std::vector<ImageItemRow> rows;
    rows.reserve(std::min(lines.size(), static_cast<size_t>(image_list_rows)));
    for (size_t k = 0; k < lines.size() && static_cast<int>(rows.size()) < image_list_rows; ++k) {
        if (images[k].empty()) continue;
        rows.push_back({std::move(lines[k].first), shown_files(images[k]), std::move(lines[k].second)});
    }
    return rows;
}

void clear_slot(Document& d, size_t n) {
    d.image_file[n].clear();
    d.image_text[n].clear();
    d.image_temp[n] = false;
    d.image_prior[n].clear();
}

// A name on this computer that no file has yet, in `folder`, with the extension given.
std::string unique_temp_name(const std::string& folder, const std::string& extension) {
    // The counter separates calls that fall on the same clock reading, also across threads, while
    // the process id separates running programs.
    static std::atomic<unsigned> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (;;) {
        std::string name = "img" + std::to_string(getpid()) + "_" + std::to_string(stamp % 1000000007) + "_" +
                           std::to_string(++serial);
        if (!extension.empty()) name += "." + extension;
        std::error_code ec;
        // The folder and name are joined as they stand, so the folder must end in a slash. An
        // error during the test reads as "not there" and ends the loop; the copy then reports the
        // trouble.
        if (!fs::exists(folder + name, ec)) return folder + name;
    }
}

bool copied(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec && fs::is_regular_file(to, ec);
}

}  // namespace

ImageCandidates load_image_data(const Book& c, const Document& d, std::string_view own_code) {
    ImageCandidates out;
    std::vector<std::pair<std::string, std::string>> lines;
    // The clamp keeps a negative count from turning into a huge size.
    lines.reserve(static_cast<size_t>(std::clamp(d.invoice_top, 0, line_count)));
    for (int n = 1; n <= d.invoice_top && n <= line_count; ++n) {
        const DocLine& l = d.line(n);
        if (!blank(l.scode)) lines.emplace_back(text::rtrim(l.desc), l.scode);
    }
    out.sales = item_rows(c, lines);
    lines.clear();
    // Cost lines count from 0, whereas the document lines above count from 1.
    for (int i = 0; i < d.costs_top && i < cost_count; ++i) {
        const CostLine& l = d.costs_array[static_cast<size_t>(i)];
        if (!blank(l.scode)) lines.emplace_back(text::rtrim(text::pad_right(l.sku, 20) + l.desc), l.scode);
    }
    out.costs = item_rows(c, lines);
    if (!blank(own_code))
        for (const frame::OwnerImage& i : frame::owner_images(c, "S", own_code)) {
            if (static_cast<int>(out.own.size()) == image_tiles) break;
            // Skipped entries do not use up one of the eight places, because the limit looks at
            // what was added.
            if (i.file.empty() || is_pdf(i.file)) continue;
            out.own.push_back({i.file, i.desc});
        }
    return out;
}

bool choose_image(Document& d, const std::string& file, std::string_view desc) {
    d.images_changed = true;
    if (d.images_qty >= image_slots) return false;
    const auto n = static_cast<size_t>(d.images_qty);
    clear_slot(d, n);
    d.image_file[n] = file;
    // Cutting comes before trimming, so a cut that falls just after a word leaves no trailing
    // space.
    d.image_text[n] = text::rtrim(text::left(desc, image_text_width));
    ++d.images_qty;
    return true;
}

bool remove_image(Document& d, int slot) {
    if (slot < 1 || slot > image_slots || d.image_file[static_cast<size_t>(slot - 1)].empty()) return false;
    // All four arrays shift together so that a temporary mark and its fallback stay with their
    // picture. Removing slot 2 of 4 moves 3 to 2 and 4 to 3.
    for (auto n = static_cast<size_t>(slot - 1); n + 1 < static_cast<size_t>(image_slots); ++n) {
        d.image_file[n] = d.image_file[n + 1];
        d.image_text[n] = d.image_text[n + 1];
        d.image_temp[n] = d.image_temp[n + 1];
        d.image_prior[n] = d.image_prior[n + 1];
    }
    clear_slot(d, static_cast<size_t>(image_slots - 1));
    if (d.images_qty > 0) --d.images_qty;
    d.images_changed = true;
    return true;
}

bool droppable_image(std::string_view path) {
    const std::string ext = text::lower(extension_as_written(std::string(path)));
    for (const char* ok : {"bmp", "jpg", "png", "gif", "ico", "jpeg"})
        if (ext == ok) return true;
    return false;
}

ImageDrop drop_image_file(Document& d, int slot, const std::vector<std::string>& paths,
                          const std::string& temp_folder) {
    ImageDrop out;
    if (slot < 1 || slot > image_slots || paths.empty() || !droppable_image(paths.front())) return out;
    const std::string& source = paths.front();
    const std::string copy = unique_temp_name(temp_folder, extension_as_written(source));
    // The copy is made before any slot is touched, which is what leaves the document unchanged on
    // failure.
    if (!copied(source, copy)) {
        out.message = "Either the file " + source +
                      " does not exist, or the software is not able to copy files into the Velmorant Accounts "
                      "'temp' folder.  ";
        return out;
    }
    auto n = static_cast<size_t>(slot - 1);
    if (d.image_file[n].empty()) {
        // An empty slot: the next free one takes the picture, so that the chosen images
        // stay in the first slots.
        n = static_cast<size_t>(d.images_qty);
        clear_slot(d, n);
        ++d.images_qty;
    } else if (!d.image_temp[n]) {
        // Only a picture that is not temporary is remembered. If A is stored and B, then C, are
        // dropped on it, the fallback stays A.
        d.image_prior[n] = d.image_file[n];
    }
    d.image_file[n] = copy;
    d.image_temp[n] = true;
    d.images_changed = true;
    out.taken = true;
    return out;
}

// The slot number is not checked here, so callers must pass 1 to 6. An unmarked slot returns its
// name without any copying.
std::string check_image_file(const Book& c, Document& d, int slot, std::string* failure) {
    const auto n = static_cast<size_t>(slot - 1);
    if (!d.image_temp[n]) return d.image_file[n];
    const std::string temp = d.image_file[n];
    std::string folder = c.company().app_document_path;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::string digits = text::trim(d.tcode);
    // Code "1234" becomes "00001234"; a code longer than eight characters is kept whole.
    if (digits.size() < 8) digits = std::string(8 - digits.size(), '0') + digits;
    const std::string stem = folder + "SLTH" + digits + "-" + std::to_string(slot);
    const std::string ext = extension_as_written(temp);
    auto named_elsewhere = [&](const std::string& name) {
        for (size_t k = 0; k < static_cast<size_t>(image_slots); ++k)
            if (k != n && d.image_file[k] == name) return true;
        return false;
    };
    std::string target = stem + "." + ext;
    // Removal shifts names between slots, so slot 2 may already name the "-3" file. A new picture
    // in slot 3 then gets "-3-2" instead of overwriting it.
    for (int k = 2; named_elsewhere(target); ++k) target = stem + "-" + std::to_string(k) + "." + ext;
    if (!copied(temp, target)) {
        if (failure)
            *failure = "Could not copy image file from " + temp + " to " + target + "  This image file is now lost.  ";
        // The slot takes back what it showed before the drop; a slot that was empty goes.
        if (d.image_prior[n].empty()) {
            remove_image(d, slot);
            // After the removal this slot number holds the next picture, or nothing, so the empty
            // result says that the dropped one has no file.
            return std::string();
        }
        d.image_file[n] = d.image_prior[n];
        d.image_prior[n].clear();
        d.image_temp[n] = false;
        return d.image_file[n];
    }
    d.image_file[n] = target;
    d.image_prior[n].clear();
    d.image_temp[n] = false;
    return target;
}

std::vector<std::string> store_image_files(const Book& c, Document& d) {
    std::vector<std::string> failures;
    // From the last slot down: a failed copy that empties a slot moves only slots stored already.
    for (int slot = image_slots; slot >= 1; --slot) {
        if (!d.image_temp[static_cast<size_t>(slot - 1)]) continue;
        std::string failure;
        check_image_file(c, d, slot, &failure);
        // Slots are visited in descending order, so inserting at the front returns the messages in
        // ascending slot order.
        if (!failure.empty()) failures.insert(failures.begin(), failure);
    }
    return failures;
}

}  // namespace acc::sales
