// Text, HTML and CSV file devices.
#include "support/output_fixture.h"
#include "platform/output/files.h"

namespace acc::output {
namespace {

using testing::read_file;
using testing::TempDir;

// The markup characters in the title and the second line show which devices escape them, and the
// two leading blanks show that the layout is kept.
TextDocument two_pages() {
    TextDocument doc;
    doc.title = "Aged Debt <A&B>";
    doc.pages.push_back({{"Page 1", "  R&D  <Ltd>"}});
    doc.pages.push_back({{"Page 2"}});
    return doc;
}

// The form feed stands before page 2 only, not before the first page. A folder that does not exist
// gives a result that is not ok.
TEST(TextFile, LinesEndInCrLfAndPagesBeginWithAFormFeed) {
    TempDir dir;
    ASSERT_TRUE(write_text_file(two_pages(), dir.file("r.txt")).ok);
    EXPECT_EQ(read_file(dir.file("r.txt")), "Page 1\r\n  R&D  <Ltd>\r\n\fPage 2\r\n");
    EXPECT_FALSE(write_text_file(two_pages(), dir.file("none/r.txt")).ok);
}

TEST(HtmlFile, OnePreBlockPerPageWithTextEscaped) {
    std::string html = html_text(two_pages());
    EXPECT_NE(html.find("<title>Aged Debt &lt;A&amp;B&gt;</title>"), std::string::npos);
    // Inside a block, lines are parted by a bare line feed, with none after the last line.
    EXPECT_NE(html.find("<pre class=\"page\">Page 1\n  R&amp;D  &lt;Ltd&gt;</pre>"), std::string::npos);
    EXPECT_NE(html.find("<pre class=\"page\">Page 2</pre>"), std::string::npos);
    TempDir dir;
    ASSERT_TRUE(write_html_file(two_pages(), dir.file("r.html")).ok);
    EXPECT_EQ(read_file(dir.file("r.html")), html);
}

TEST(CsvFile, ValuesKeepTheirTypes) {
    Sheet s;
    // Quotes are doubled and the text with a comma is quoted, the decimal keeps both its places,
    // and an empty value or date leaves an empty field, so the second row ends in a comma.
    s.rows.push_back({"Say \"hi\", then", Value(Decimal::parse("1234.50")), Value(7), Value(), Value(false)});
    s.rows.push_back({Value(Date::from_ymd(2024, 2, 29)), Value(Date())});
    TempDir dir;
    ASSERT_TRUE(write_csv_file(s, dir.file("l.csv"), DateFormat{DateOrder::MDY, '-'}).ok);
    EXPECT_EQ(read_file(dir.file("l.csv")), "\"Say \"\"hi\"\", then\",1234.50,7,,FALSE\r\n02-29-2024,\r\n");
}

}  // namespace
}  // namespace acc::output
