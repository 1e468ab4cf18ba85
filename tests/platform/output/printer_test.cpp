// The recording printer service of tests: the jobs it keeps and the printers it knows.
#include <gtest/gtest.h>

#include "platform/output/printer.h"

namespace acc::output {
namespace {

TextDocument three_pages() {
    TextDocument doc;
    doc.title = "Trial Balance";
    for (int p = 1; p <= 3; ++p) doc.pages.push_back({{"Page " + std::to_string(p)}});
    return doc;
}

TEST(Printing, RecordingServiceKeepsJobsAndKnowsItsPrinters) {
    RecordingPrintService rec;
    rec.printers = {"Office Laser"};
    PrintJob named{PrintJob::Target::NamedPrinter, "Office Laser", "", 2};
    EXPECT_TRUE(rec.print(three_pages(), named).ok);
    EXPECT_FALSE(rec.print(three_pages(), PrintJob{}).ok);  // no default printer set
    ASSERT_EQ(rec.printed.size(), 1u);
    EXPECT_EQ(rec.printed[0].job.copies, 2);
    EXPECT_EQ(rec.printed[0].doc.pages.size(), 3u);
}

}  // namespace
}  // namespace acc::output
