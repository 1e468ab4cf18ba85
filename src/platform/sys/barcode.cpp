// Barcodes through libzint and QR codes through libqrencode, read out as module grids.
#include "platform/sys/barcode.h"

#include <memory>
#include <string>

#include <qrencode.h>
#include <zint.h>

namespace acc::sys {

namespace {

// Turns a text into a grid of dark and light modules, as a linear barcode or a QR code, and cuts
// such a grid into horizontal runs. Both generators check the text, hand it to their library and
// copy the result into a Modules that owns its cells, so the library's object can be freed on
// return. A failure comes back as an empty optional, and the barcode path can also give a reason.
// The run finder takes a grid from either generator and relies on its size matching its rows and
// columns.
int zint_symbology(Symbology kind) {
    switch (kind) {
    case Symbology::Code128: return BARCODE_CODE128;
    case Symbology::Code39: return BARCODE_CODE39;
    case Symbology::Code93: return BARCODE_CODE93;
    case Symbology::Ean13:
    case Symbology::Ean8: return BARCODE_EANX;
    case Symbology::UpcA: return BARCODE_UPCA;
    case Symbology::UpcE: return BARCODE_UPCE;
    case Symbology::Itf14: return BARCODE_ITF14;
    case Symbology::Interleaved2of5: return BARCODE_C25INTER;
    case Symbology::Codabar: return BARCODE_CODABAR;
    }
    return BARCODE_CODE128;
}

bool all_digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The EAN kinds share one generator that picks the kind by the number of digits: keep
// each kind to its own lengths (without and with the check digit).
bool fits_kind(Symbology kind, std::string_view text) {
    if (kind == Symbology::Ean13) return all_digits(text) && (text.size() == 12 || text.size() == 13);
    if (kind == Symbology::Ean8) return all_digits(text) && (text.size() == 7 || text.size() == 8);
    return true;
}

struct ZintDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
struct QrDeleter {
    void operator()(QRcode* q) const { QRcode_free(q); }
};

}  // namespace

std::optional<Modules> barcode_modules(Symbology kind, std::string_view text, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<Modules> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.empty()) return refuse("nothing to encode");
    if (!fits_kind(kind, text)) return refuse("the text does not suit the barcode kind");
    std::unique_ptr<zint_symbol, ZintDeleter> sym(ZBarcode_Create());
    if (!sym) return refuse("out of memory");
    sym->symbology = zint_symbology(kind);
    sym->input_mode = DATA_MODE;
    // The length is passed because a string_view need not end in a null. Zint takes a length of 0
    // as "read up to the null", so the empty text must be refused before this call.
    int rc = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(text.data()),
                             static_cast<int>(text.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is still made.
    if (rc >= ZINT_ERROR) return refuse(sym->errtxt);
    Modules m;
    m.columns = sym->width;
    m.rows = sym->rows;
    if (m.columns <= 0 || m.rows <= 0) return refuse("no modules");
    m.dark.resize(static_cast<size_t>(m.columns * m.rows));
    // Zint packs eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.columns; ++c)
            m.dark[static_cast<size_t>(r * m.columns + c)] = (sym->encoded_data[r][c >> 3] >> (c & 7)) & 1;
    return m;
}

std::optional<Modules> qr_modules(std::string_view text, QrLevel level) {
    // The library reads a C string, so an embedded null would silently cut the text short.
    if (text.empty() || text.find('\0') != std::string_view::npos) return std::nullopt;
    QRecLevel l = QR_ECLEVEL_M;
    switch (level) {
    case QrLevel::L: l = QR_ECLEVEL_L; break;
    case QrLevel::M: l = QR_ECLEVEL_M; break;
    case QrLevel::Q: l = QR_ECLEVEL_Q; break;
    case QrLevel::H: l = QR_ECLEVEL_H; break;
    }
    std::string s(text);
    // Version 0 lets the library pick the smallest that fits; the final 1 keeps lower case from
    // being turned into capitals.
    std::unique_ptr<QRcode, QrDeleter> q(QRcode_encodeString(s.c_str(), 0, l, QR_MODE_8, 1));
    if (!q) return std::nullopt;
    Modules m;
    m.columns = m.rows = q->width;
    m.version = q->version;
    m.dark.resize(static_cast<size_t>(m.columns * m.rows));
    // The lowest bit is the colour; the higher bits tell what part of the symbol the module
    // belongs to.
    for (size_t i = 0; i < m.dark.size(); ++i) m.dark[i] = q->data[i] & 1;
    return m;
}

std::vector<DarkRun> dark_runs(const Modules& m) {
    std::vector<DarkRun> runs;
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.columns;) {
            if (!m.at(c, r)) {
                ++c;
                continue;
            }
            // The scan stops at the row's end, so a run never spills into the next row. Dark,
            // dark, light, dark gives runs {r, 0, 2} and {r, 3, 1}.
            int first = c;
            while (c < m.columns && m.at(c, r)) ++c;
            runs.push_back({r, first, c - first});
        }
    return runs;
}

}  // namespace acc::sys
