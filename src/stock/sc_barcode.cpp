// Bar code label set-ups, label rows and the label layout's file.
#include "stock/sc_barcode.h"

#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"

namespace acc::stock {

namespace ac_cd = data::ac_cd;

std::optional<LabelSetup> sc_label_setup(const Book& c, std::string_view code) {
    const std::string key = text::trim(code);
    if (key.empty() || text::length(key) > 8) return std::nullopt;
    frame::TableVisit t(c, "ac_cd");
    t->set_order(ac_cd::by_type_code);
    if (!t->seek_exact("b" + text::pad_right(key, 8))) return std::nullopt;
    LabelSetup s;
    s.code = text::trim(t->text(ac_cd::cd_code));
    s.desc = text::trim(t->text(ac_cd::cd_desc));
    s.across = static_cast<int>(t->number(ac_cd::cd_rate1).to_int64());
    s.height = t->number(ac_cd::cd_rate3);
    s.kept_free = t->number("cd_rate");
    s.line1 = t->number("cd_rate4") == 1;
    s.line2 = t->number("cd_rate5") == 1;
    s.kind = static_cast<int>(t->number("cd_rate9").to_int64());
    s.bar_width = t->number("cd_amount");
    return s;
}

sys::Symbology barcode_kind(int row) {
    using S = sys::Symbology;
    static const S kinds[] = {S::Code39, S::Code93, S::Ean13, S::Ean8, S::UpcA, S::UpcE, S::Code128,
                              S::Itf14,  S::Interleaved2of5, S::Codabar};
    return row >= 1 && row <= 10 ? kinds[row - 1] : S::Code128;
}

int sc_label_image_height(const LabelSetup& s, int char_height) {
    Decimal h = (s.height - s.kept_free) * 390;
    const int lines = (s.line1 ? 1 : 0) + (s.line2 ? 1 : 0);
    h -= Decimal(int64_t(lines) * char_height * 104);
    return static_cast<int>((h / 104).to_int64());
}

std::vector<LabelEntry> sc_label_entries(const Book& c, const std::vector<std::string>& items) {
    std::vector<LabelEntry> out;
    for (const std::string& scode : items) {
        const std::string sku = text::trim(get_sc_sku(c, scode));
        if (sku.empty()) continue;
        std::string bcode = text::trim(get_sc_barcode(c, scode));
        if (bcode.empty()) bcode = sku;
        out.push_back({text::left(bcode, 30), text::left(sku, 20), text::left(text::trim(get_sc_desc(c, scode)), 45)});
    }
    return out;
}

std::vector<frame::layout::Record> sc_label_records(const std::vector<LabelEntry>& entries, int across) {
    std::vector<frame::layout::Record> out;
    if (across < 1) return out;
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t n = i % static_cast<size_t>(across) + 1;
        if (n == 1) {
            frame::layout::Record r;
            for (int k = 1; k <= across; ++k)
                for (const char* f : {"bc_sku", "bc_desc", "bc_bcode"}) r[f + std::to_string(k)] = "";
            out.push_back(std::move(r));
        }
        frame::layout::Record& r = out.back();
        r["bc_sku" + std::to_string(n)] = entries[i].sku;
        r["bc_desc" + std::to_string(n)] = entries[i].desc;
        r["bc_bcode" + std::to_string(n)] = entries[i].bcode;
    }
    return out;
}

frame::Result<std::string> sc_label_layout(const frame::CompanyContext& co, const LabelSetup& s) {
    if (s.across < 1 || s.across > 6)
        return frame::Result<std::string>::refused("The labels across of this set-up must be between 1 and 6.");
    for (char ch : s.code)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_'))
            return frame::Result<std::string>::refused("The set-up code " + s.code +
                                                       " can not name a layout file: it holds characters a file name can not.");
    return co.app_layout_path + "BC-" + s.code;
}

}  // namespace acc::stock
