// Picture sizes from file headers.
#include "ui/html/image_info.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace acc::ui {

namespace {

// Recognises a picture format by its first bytes and takes the size from the place where that
// format keeps it, so no pixels are decoded. image_size reads up to 26 bytes once and answers PNG,
// GIF and BMP from them; a JPEG has no fixed place for its size, so jpeg_size walks the same
// stream segment by segment. The be and le helpers build numbers byte by byte, which keeps the
// result independent of the machine's own byte order.
uint32_t be16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t be32(const unsigned char* p) { return (be16(p) << 16) | be16(p + 2); }
uint32_t le16(const unsigned char* p) { return (uint32_t(p[1]) << 8) | p[0]; }
int32_t le32(const unsigned char* p) { return int32_t((le16(p + 2) << 16) | le16(p)); }

std::optional<forms::Size> jpeg_size(std::ifstream& in) {
    // Markers after the start of image, up to the first start-of-frame.
    in.seekg(2);
    unsigned char m[4];
    while (in.read(reinterpret_cast<char*>(m), 4)) {
        if (m[0] != 0xFF) return std::nullopt;
        const unsigned marker = m[1];
        const uint32_t length = be16(m + 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie inside the start-of-frame range but are not frame headers and carry no
        // size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            unsigned char f[5];
            if (!in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
            // A frame header holds the sample precision first, then the height, then the width.
            return forms::Size{static_cast<int>(be16(f + 3)), static_cast<int>(be16(f + 1))};
        }
        // The length counts its own two bytes, already read: a segment of length 16 has 14 left to
        // skip.
        in.seekg(length - 2, std::ios::cur);
    }
    return std::nullopt;
}

}  // namespace

std::optional<forms::Size> image_size(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<unsigned char, 26> h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    const auto got = in.gcount();
    // A file shorter than 26 bytes leaves the stream failed, and jpeg_size could not seek on it.
    in.clear();
    if (got >= 24 && h[0] == 0x89 && h[1] == 'P' && h[2] == 'N' && h[3] == 'G')
        return forms::Size{static_cast<int>(be32(&h[16])), static_cast<int>(be32(&h[20]))};
    if (got >= 10 && h[0] == 'G' && h[1] == 'I' && h[2] == 'F')
        return forms::Size{static_cast<int>(le16(&h[6])), static_cast<int>(le16(&h[8]))};
    if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
        // A negative height marks a bitmap stored top row first; its size is the absolute value.
        const int32_t height = le32(&h[22]);
        return forms::Size{le32(&h[18]), height < 0 ? -height : height};
    }
    if (got >= 2 && h[0] == 0xFF && h[1] == 0xD8) return jpeg_size(in);
    return std::nullopt;
}

}  // namespace acc::ui
