// The barcode and QR-code generator: the modules (bars and spaces, dark and light squares)
// of a text encoded as a barcode of a given kind (through libzint) or as a QR code
// (through libqrencode). Drawing is the caller's: the layout engine turns the dark
// modules into filled rectangles. No quiet zone is included.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace acc::sys {

// The barcode kinds.
enum class Symbology { Code128, Code39, Code93, Ean13, Ean8, UpcA, UpcE, Itf14, Interleaved2of5, Codabar };

// QR code error correction: about 7, 15, 25 and 30 per cent of the code may be lost.
enum class QrLevel { L, M, Q, H };

// A grid of modules, row by row from the top, each row left to right. A linear barcode has
// one row (its bars run the whole height); a QR code is square.
struct Modules {
    int columns = 0, rows = 0;
    int version = 0;                  // QR code: its version (1 to 40); barcodes: 0
    std::vector<unsigned char> dark;  // columns * rows, 1 dark
    bool at(int column, int row) const { return dark[static_cast<size_t>(row * columns + column)] != 0; }
};

// A run of dark modules in one row: from `first` for `count` modules.
struct DarkRun {
    int row = 0, first = 0, count = 0;
};

// The text as a barcode of the kind; nothing when the kind cannot encode it (an empty
// text, letters in an EAN, a wrong check digit, too long). `why` gets the reason.
std::optional<Modules> barcode_modules(Symbology kind, std::string_view text, std::string* why = nullptr);

// The text (UTF-8; digits and capitals in their compact modes) as a QR code of the smallest version that holds it
// at the level; nothing for an empty or too long text.
std::optional<Modules> qr_modules(std::string_view text, QrLevel level);

// The dark runs of every row, top to bottom and left to right: one per bar of a barcode.
std::vector<DarkRun> dark_runs(const Modules& m);

}  // namespace acc::sys
