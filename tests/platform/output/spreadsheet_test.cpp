// Spreadsheets: a sheet written as .xlsx and read back through the CSV conversions, an .ods
// workbook built here, and the rules that tell the two conversions apart.
#include <zip.h>

#include "support/output_fixture.h"
#include "platform/output/spreadsheet_csv.h"
#include "platform/output/workbook_reader.h"
#include "platform/output/xlsx.h"

namespace acc::output {
namespace {

using testing::read_file;
using testing::TempDir;

// Builds an .ods package whose first table has the given rows (table:table-row elements).
void write_ods(const std::string& path, const std::string& rows) {
    // The second table holds "not read", so a conversion that ran past the first table would show
    // it in its CSV.
    std::string content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:spreadsheet><table:table table:name=\"Stock\">"
        "<table:table-column table:number-columns-repeated=\"4\"/>" +
        rows +
        "</table:table><table:table table:name=\"Second\"><table:table-row><table:table-cell "
        "office:value-type=\"string\"><text:p>not read</text:p></table:table-cell></table:table-row>"
        "</table:table></office:spreadsheet></office:body></office:document-content>";
    // libzip does not copy the buffers given to zip_source_buffer and reads them when the archive
    // is closed, so both strings must live until zip_close.
    static const std::string mime = "application/vnd.oasis.opendocument.spreadsheet";
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    auto add = [&](const char* name, const std::string& data) {
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, name, s, ZIP_FL_OVERWRITE), 0);
    };
    // OpenDocument packages carry the mimetype entry first, so it is added before the content.
    add("mimetype", mime);
    add("content.xml", content);
    // The archive is written to disk here, so a failure to write shows up at this call.
    ASSERT_EQ(zip_close(z), 0);
}

// The text goes into the XML unescaped. Callers must escape it themselves, as with &quot;, and can
// pass elements such as text:s.
std::string text_cell(const std::string& t) {
    return "<table:table-cell office:value-type=\"string\"><text:p>" + t + "</text:p></table:table-cell>";
}
// Stored value and displayed text are separate, so a test can make them differ, as with 1.25 shown
// as "1.25.0".
std::string float_cell(const std::string& v, const std::string& shown) {
    return "<table:table-cell office:value-type=\"float\" office:value=\"" + v + "\"><text:p>" + shown +
           "</text:p></table:table-cell>";
}
std::string row(const std::string& cells) { return "<table:table-row>" + cells + "</table:table-row>"; }
// One row element with a repeat count stands for n rows, so 5000 empty rows cost a single element.
// A reader has to honour the count to place later rows correctly.
std::string empty_rows(int n) {
    return "<table:table-row table:number-rows-repeated=\"" + std::to_string(n) +
           "\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>";
}

// Each row brings a special case: a fifth column beyond the four that are converted, double quotes
// in a text, an empty row, spaces around a code, a logical value, an empty text, and a plain zero
// in the date column.
Sheet price_sheet() {
    Sheet s;
    s.rows.push_back({"Code", "Description", "Price", "Date", "Ignored"});
    s.rows.push_back({"A1", "Bolt \"M8\"", Value(Decimal::parse("12.500000")), Value(Date::from_ymd(2024, 3, 31)),
                      "extra"});
    s.rows.push_back({});  // an empty row inside the used range
    s.rows.push_back({"  B2  ", Value(), Value(Decimal(100)), Value(true)});
    s.rows.push_back({"C3", "", Value(Decimal::parse("-0.25")), Value(Decimal(0))});
    s.set_format(1, 2, "D4");
    return s;
}

// The source path is accepted with spaces around it. Trailing zeros go, so 12.500000 becomes 12.5,
// and a double quote becomes two single ones. "  B2  " loses its spaces, the logical value is left
// empty, and the empty row stays as three commas for four columns.
TEST(XlsxRoundTrip, ExcelConversionTrimsNumbersAndKeepsEveryRow) {
    TempDir dir;
    ASSERT_TRUE(write_xlsx(price_sheet(), dir.file("prices.xlsx")).ok);
    ASSERT_TRUE(convert_excel_csv(" " + dir.file("prices.xlsx") + " ", dir.file("prices.csv"), 4));
    EXPECT_EQ(read_file(dir.file("prices.csv")),
              "\"Code\",\"Description\",\"Price\",\"Date\"\r\n"
              "\"A1\",\"Bolt ''M8''\",12.5,31/03/2024\r\n"
              ",,,\r\n"
              "\"B2\",,100,\r\n"
              "\"C3\",,-0.25,0\r\n");
}

// Indexes count from zero, so cell(1, 2) is the price of A1. The date comes back as a date
// although the sheet was written with another date format, and the empty row counts among the five
// used rows.
TEST(XlsxRoundTrip, CellsKeepTheirKinds) {
    TempDir dir;
    ASSERT_TRUE(write_xlsx(price_sheet(), dir.file("prices.xlsx"), DateFormat{DateOrder::MDY, '-'}).ok);
    WorkbookSheet sheet = read_first_sheet(dir.file("prices.xlsx"));
    EXPECT_EQ(sheet.used_rows(), 5u);
    EXPECT_EQ(sheet.cell(1, 2).kind, WorkbookCell::Kind::Number);
    EXPECT_EQ(sheet.cell(1, 2).number, Decimal::parse("12.5"));
    EXPECT_EQ(sheet.cell(1, 3).kind, WorkbookCell::Kind::Date);
    EXPECT_EQ(sheet.cell(1, 3).date, Date::from_ymd(2024, 3, 31));
    EXPECT_EQ(sheet.cell(3, 3).kind, WorkbookCell::Kind::Logical);
    EXPECT_EQ(sheet.cell(2, 0).kind, WorkbookCell::Kind::Empty);
}

// Unlike the Excel conversion, this one drops the empty row, writes numbers with six decimals and
// turns the logical value into 1.000000. The date order comes from the options, giving 03/31/2024.
TEST(XlsxRoundTrip, CalcConversionDropsEmptyRowsAndKeepsSixDecimals) {
    TempDir dir;
    ASSERT_TRUE(write_xlsx(price_sheet(), dir.file("prices.xlsx")).ok);
    CsvConversionOptions opt;
    opt.dates = DateFormat{DateOrder::MDY, '/'};
    ASSERT_TRUE(convert_calc_csv(dir.file("prices.xlsx"), dir.file("prices.csv"), 4, opt));
    EXPECT_EQ(read_file(dir.file("prices.csv")),
              "\"Code\",\"Description\",\"Price\",\"Date\"\r\n"
              "\"A1\",\"Bolt ''M8''\",12.500000,03/31/2024\r\n"
              "\"B2\",,100.000000,1.000000\r\n"
              "\"C3\",,-0.250000,0.000000\r\n");  // an empty text is written as no cell
}

// Progress is reported once per used row, the empty one included, and ends with the row number
// equal to the total.
TEST(XlsxRoundTrip, ExcelProgressCountsTheUsedRows) {
    TempDir dir;
    ASSERT_TRUE(write_xlsx(price_sheet(), dir.file("p.xlsx")).ok);
    std::vector<std::pair<size_t, size_t>> seen;
    CsvConversionOptions opt;
    opt.progress = [&](size_t r, size_t n) { seen.emplace_back(r, n); };
    ASSERT_TRUE(convert_excel_csv(dir.file("p.xlsx"), dir.file("p.csv"), 2, opt));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.back(), std::make_pair(size_t{5}, size_t{5}));
}

// An empty sheet gives as many commas as there are columns: three for three columns, where an
// ordinary empty row of that width has two. The 5000 repeated empty rows still count as an empty
// sheet.
TEST(EmptySheets, BothConversionsWriteOneLineOfCommas) {
    TempDir dir;
    ASSERT_TRUE(write_xlsx(Sheet{}, dir.file("empty.xlsx")).ok);
    ASSERT_TRUE(convert_excel_csv(dir.file("empty.xlsx"), dir.file("e1.csv"), 3));
    EXPECT_EQ(read_file(dir.file("e1.csv")), ",,,\r\n");
    write_ods(dir.file("empty.ods"), empty_rows(5000));
    ASSERT_TRUE(convert_calc_csv(dir.file("empty.ods"), dir.file("e2.csv"), 3));
    EXPECT_EQ(read_file(dir.file("e2.csv")), ",,,\r\n");
}

class OdsWorkbook : public ::testing::Test {
protected:
    // The header is row 1 and the nut stands in row 5, which is why the formula names B5 and
    // stores 4 * 2 = 8. Gaps of nine and ten empty rows come before the last two texts, to find
    // where the Calc conversion stops.
    void SetUp() override {
        std::string rows =
            row(text_cell("Part") + text_cell("Qty") + text_cell("Price") + text_cell("Bought")) +
            empty_rows(3) +
            row(text_cell("Nut &quot;M6&quot;") + float_cell("4", "4") + float_cell("12.5", "12.50") +
                "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-02-29\">"
                "<text:p>29/02/2024</text:p></table:table-cell>") +
            row(std::string("<table:table-cell table:formula=\"of:=[.B5]*2\" office:value-type=\"float\" "
                            "office:value=\"8\"><text:p>8</text:p></table:table-cell>") +
                "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"float\" "
                "office:value=\"1.5\"><text:p>1.5</text:p></table:table-cell>" +
                "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-01\">"
                "<text:p>1 March 2024</text:p></table:table-cell>") +
            row(text_cell("Washer<text:s text:c=\"2\"/>x") + float_cell("1.25", "1.25.0") +
                "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\">"
                "<text:p>TRUE</text:p></table:table-cell>") +
            empty_rows(9) + row(text_cell("after nine")) + empty_rows(10) + row(text_cell("after ten"));
        write_ods(dir.file("stock.ods"), rows);
    }
    TempDir dir;
};

// Nine empty rows are skipped but ten end the conversion, so "after ten" is missing. The formula
// cell comes out empty. The date shown in words becomes its day number, 45352 for 1 March 2024
// counted from 30 December 1899, and "1.25.0" is written as displayed.
TEST_F(OdsWorkbook, CalcConversionFollowsTheSheetAsShown) {
    ASSERT_TRUE(convert_calc_csv(dir.file("stock.ods"), dir.file("stock.csv"), 4));
    EXPECT_EQ(read_file(dir.file("stock.csv")),
              "\"Part\",\"Qty\",\"Price\",\"Bought\"\r\n"
              "\"Nut ''M6''\",4.000000,12.500000,29/02/2024\r\n"
              ",1.500000,1.500000,45352.000000\r\n"
              "\"Washer  x\",1.25.0,1.000000,\r\n"
              "\"after nine\",,,\r\n");
}

// Here the formula gives its stored result 8, and the quantity comes from the stored 1.25 instead
// of the displayed text. The logical value is left empty.
TEST_F(OdsWorkbook, ExcelConversionReadsEveryRowAndFormulaResults) {
    ASSERT_TRUE(convert_excel_csv(dir.file("stock.ods"), dir.file("stock.csv"), 3));
    std::string csv = read_file(dir.file("stock.csv"));
    // The comparison stops before "after nine" so that it covers the nine empty rows, each written
    // as two commas. The check after it shows that a gap of ten does not end this conversion.
    EXPECT_EQ(csv.substr(0, csv.find("\"after nine\"")),
              "\"Part\",\"Qty\",\"Price\"\r\n"
              ",,\r\n,,\r\n,,\r\n"
              "\"Nut ''M6''\",4,12.5\r\n"
              "8,1.5,1.5\r\n"
              "\"Washer  x\",1.25,\r\n"
              ",,\r\n,,\r\n,,\r\n,,\r\n,,\r\n,,\r\n,,\r\n,,\r\n,,\r\n");
    EXPECT_NE(csv.find("\"after ten\",,\r\n"), std::string::npos);
}

// prices.xls: the same price list saved in the older binary format (made with xlwt).
std::string xls_fixture() {
    // Built from the source root, so the test does not depend on the working directory.
    return (std::filesystem::path(ACC_SOURCE_ROOT) / "tests/platform/output/data/prices.xls").string();
}

// The last column of B2 and C3 is empty in both results, unlike the .xlsx tests, where C3 gives a
// zero and the Calc conversion writes B2's logical value as 1.000000.
TEST(XlsWorkbook, BothConversionsReadTheBinaryFormat) {
    TempDir dir;
    ASSERT_TRUE(convert_excel_csv(xls_fixture(), dir.file("x.csv"), 4));
    EXPECT_EQ(read_file(dir.file("x.csv")),
              "\"Code\",\"Description\",\"Price\",\"Date\"\r\n"
              "\"A1\",\"Bolt ''M8''\",12.5,31/03/2024\r\n"
              ",,,\r\n"
              "\"B2\",,100,\r\n"
              "\"C3\",,-0.25,\r\n");
    ASSERT_TRUE(convert_calc_csv(xls_fixture(), dir.file("c.csv"), 4));
    EXPECT_EQ(read_file(dir.file("c.csv")),
              "\"Code\",\"Description\",\"Price\",\"Date\"\r\n"
              "\"A1\",\"Bolt ''M8''\",12.500000,31/03/2024\r\n"
              "\"B2\",,100.000000,\r\n"
              "\"C3\",,-0.250000,\r\n");
}

// The 250 letters and four spaces fill the 254 characters, so "tail" is cut off. Trimming then
// removes the spaces and leaves 250; trimming first would have kept them.
TEST(Conversions, LongTextIsCutTo254CharactersThenTrimmed) {
    TempDir dir;
    Sheet s;
    s.rows.push_back({std::string(250, 'x') + "    tail"});
    ASSERT_TRUE(write_xlsx(s, dir.file("long.xlsx")).ok);
    ASSERT_TRUE(convert_excel_csv(dir.file("long.xlsx"), dir.file("long.csv"), 1));
    EXPECT_EQ(read_file(dir.file("long.csv")), "\"" + std::string(250, 'x') + "\"\r\n");
}

// An input that cannot be read makes the Calc conversion show a message and return false, while
// the Excel conversion throws WorkbookError. An output that cannot be created gives a message and
// false in both.
TEST(Conversions, FailuresAreToldAndWriteNothing) {
    TempDir dir;
    testing::write_file(dir.file("notes.txt"), "just text");
    std::vector<std::pair<std::string, std::string>> shown;
    CsvConversionOptions opt;
    opt.show_stop = [&](const std::string& t, const std::string& title) { shown.emplace_back(t, title); };

    EXPECT_FALSE(convert_calc_csv(dir.file("notes.txt"), dir.file("a.csv"), 2, opt));
    EXPECT_FALSE(convert_calc_csv(dir.file("missing.ods"), dir.file("a.csv"), 2, opt));
    // The leading bytes make this file fail differently from notes.txt: external application error
    // 3 instead of 2.
    testing::write_file(dir.file("broken.xls"), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "not a workbook");
    EXPECT_FALSE(convert_calc_csv(dir.file("broken.xls"), dir.file("a.csv"), 2, opt));
    EXPECT_THROW(convert_excel_csv(dir.file("notes.txt"), dir.file("a.csv"), 2, opt), WorkbookError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.csv")));

    // From here the inputs are good and the output folder is missing, so the failure lies in
    // creating the CSV.
    ASSERT_TRUE(write_xlsx(price_sheet(), dir.file("ok.xlsx")).ok);
    EXPECT_FALSE(convert_excel_csv(dir.file("ok.xlsx"), dir.file("no-folder/a.csv"), 2, opt));
    write_ods(dir.file("ok.ods"), row(text_cell("x")));
    EXPECT_FALSE(convert_calc_csv(dir.file("ok.ods"), dir.file("no-folder/a.csv"), 2, opt));

    // Three messages from the Calc inputs and two from the outputs; the Excel call that threw
    // added none.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], std::make_pair(std::string("Could not start up OpenOffice Calc?    "),
                                       std::string("External application error 2")));
    EXPECT_EQ(shown[1].second, "External application error 1");
    EXPECT_EQ(shown[2].second, "External application error 3");
    // Removing the third message moves the two about creating the CSV to indexes 2 and 3.
    shown.erase(shown.begin() + 2);
    EXPECT_EQ(shown[2], std::make_pair(std::string("Could not create the CSV file to convert from Excel?  "),
                                       std::string("File not opened")));
    EXPECT_EQ(shown[3], std::make_pair(std::string("Could not create the CSV file to convert from Calc?  "),
                                       std::string("File not opened")));
}

// The old content is longer than the new, so leftovers would show if the file were overwritten
// without being cut.
TEST(Conversions, ExistingCsvIsReplaced) {
    TempDir dir;
    testing::write_file(dir.file("out.csv"), "old content that is longer than the new\r\n");
    write_ods(dir.file("one.ods"), row(text_cell("new")));
    ASSERT_TRUE(convert_calc_csv(dir.file("one.ods"), dir.file("out.csv"), 1));
    EXPECT_EQ(read_file(dir.file("out.csv")), "\"new\"\r\n");
}

// Letters count from A = 1 with no zero digit, so 26 is Z and 27 is AA. ZZ is 26 * 26 + 26 = 702,
// which makes 703 the first name of three letters. Zero has no name and gives an empty text.
TEST(SpreadsheetColumn, NamesColumnsByNumber) {
    const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},  {28, "AB"}, {52, "AZ"},
                                                 {53, "BA"}, {78, "BZ"},  {677, "ZA"}, {702, "ZZ"},
                                                 {703, "AAA"}, {0, ""}};
    for (auto [n, name] : cases) EXPECT_EQ(spreadsheet_column(n), name) << n;
}

// An exponent shifts the decimal point, so 1.25E-3 is 0.00125. Seventeen decimals survive
// unchanged, while 5E-20 is too small to be kept and becomes 0.
TEST(SheetNumbers, ParseExactlyIncludingExponents) {
    const std::pair<const char*, const char*> cases[] = {
        {"12.5", "12.5"},       {"-0.25", "-0.25"},         {"1E+3", "1000"},
        {"1.25E-3", "0.00125"}, {"0.30000000000000004", "0.30000000000000004"},
        {"100", "100"},         {"5E-20", "0"},
    };
    for (auto [in, want] : cases) {
        auto d = parse_sheet_number(in);
        ASSERT_TRUE(d) << in;
        EXPECT_EQ(*d, Decimal::parse(want)) << in;
    }
    // The whole text has to be a number: a second point, an exponent without digits or a doubled
    // sign gives no value, and neither does an empty text.
    for (const char* bad : {"", "abc", "1.2.3", "1E", "--1"}) EXPECT_FALSE(parse_sheet_number(bad)) << bad;
}

}  // namespace
}  // namespace acc::output
