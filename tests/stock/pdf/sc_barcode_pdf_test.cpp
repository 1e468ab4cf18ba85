// A run of bar code labels previewed as PDF through the Qt PDF maker: the page as pixels
// (pdftoppm), its bar codes read back by an independent decoder (zbarimg) give the items'
// bar codes, and an item without one gives its stock code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "frame/layout/layout_output.h"
#include "platform/qt/qt_output.h"
#include "support/stock_windows_fixture.h"
#include "stock/windows/sc_barcode_print.h"
#include "support/invoice_layout.h"

namespace acc::stock::testing {
namespace {

bool have_tools() {
    return std::system("command -v pdftoppm >/dev/null 2>&1 && command -v zbarimg >/dev/null 2>&1") == 0;
}

// The codes zbarimg reads in a PNG, sorted.
std::vector<std::string> decoded(const std::string& png) {
    std::vector<std::string> out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(("zbarimg --raw -q '" + png + "' 2>/dev/null").c_str(), "r"), pclose);
    std::array<char, 256> line{};
    while (p && fgets(line.data(), line.size(), p.get())) {
        std::string s = line.data();
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        if (!s.empty()) out.push_back(s);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class LabelPdf : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        if (!have_tools()) GTEST_SKIP() << "pdftoppm or zbarimg is not installed";
        const std::string layouts = root + "/reports/";
        change([&](frame::CompanyContext& c) {
            c.app_layout_path = layouts;
            c.app_document_path = layouts;
        });
        frame::layout::plug_layout_devices(*app, {qt::write_drawn_pdf});
        label_setup("TEST1", 3);
        // Three labels across: each a Code 128 bar code over its stock code, with room
        // beside it for the quiet zone a reader needs.
        frame::layout::Layout l;
        l.title = "Labels";
        l.detail.height = 4;
        for (int n = 1; n <= 3; ++n) {
            const double left = (n - 1) * 6.4 + 0.8;
            frame::layout::Element bar =
                test::image_at(frame::layout::ImageSource::Barcode, left, 0.2, 4.6, 2.2, "bc_bcode" + std::to_string(n));
            bar.symbology = frame::layout::Symbology::Code128;
            l.detail.elements.push_back(bar);
            l.detail.elements.push_back(test::field_at(left, 2.6, 4.6, "bc_sku" + std::to_string(n)));
        }
        ASSERT_TRUE(frame::layout::save_layout(l, frame::layout::layout_file(layouts + "BC-TEST1")).ok());
    }
};

TEST_F(LabelPdf, TheBarCodesOfAPdfRunDecodeToTheItems) {
    std::vector<std::string> items;
    const char* barcodes[] = {"5012345678900", "ABC-123", ""};
    for (int i = 0; i < 3; ++i) {
        const std::string sku = "ITEM" + std::to_string(i + 1);
        items.push_back(add_item(sku, {{"st_barcode", Value(std::string(barcodes[i]))}}));
    }
    ASSERT_TRUE(sc_barcode_print(ctx(), "TEST1", sc_label_entries(book(), items), "D"));
    ASSERT_FALSE(ui.shell_opened.empty()) << ::testing::PrintToString(ui.message_texts());
    const std::string pdf = ui.shell_opened.back(), png = root + "/labels";
    ASSERT_EQ(std::system(("pdftoppm -r 200 -f 1 -l 1 -singlefile -png '" + pdf + "' '" + png + "'").c_str()), 0);
    EXPECT_EQ(decoded(png + ".png"), (std::vector<std::string>{"5012345678900", "ABC-123", "ITEM3"}));
}

}  // namespace
}  // namespace acc::stock::testing
