// Pages of a list read from an index order: what each page shows and how much of the
// table it reads.
#include "frame/procs/index_pages.h"

#include <gtest/gtest.h>

#include "platform/sys/text.h"
#include "support/db_fixture.h"

namespace acc::db::testing {
namespace {

// A page reads the records it shows and the one telling whether a next page follows; a
// list that passes records over reads about as many more as it passes over.
TEST_F(DbTest, APageReadsTheRecordsItShowsAndTheNextOne) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 100);
    c.set_order(1);
    struct Case {
        int every;  // the list takes every n-th record
        int page;
        const char* first;
        const char* last;
        uint64_t at_most;  // records read
    };
    for (const Case k : {Case{1, 0, "P001", "P020", 21}, Case{1, 1, "P021", "P040", 21},
                         Case{2, 0, "P002", "P040", 45}, Case{3, 0, "P003", "P060", 66}}) {
        SCOPED_TRACE(std::to_string(k.every) + " page " + std::to_string(k.page));
        frame::IndexPages pages(20);
        pages.reset({"P"});
        const frame::IndexPages::Take take = [&](Cursor& r) -> std::optional<std::string> {
            const std::string code = r.trimmed("pa_code");
            if (std::stoi(code.substr(1)) % k.every != 0) return std::nullopt;
            return code;
        };
        for (int n = 0; n < k.page; ++n) pages.read(c, n, take);
        const uint64_t before = c.records_read();
        const std::vector<std::string> rows = pages.read(c, k.page, take);
        ASSERT_EQ(rows.size(), 20u);
        EXPECT_EQ(rows.front(), k.first);
        EXPECT_EQ(rows.back(), k.last);
        EXPECT_TRUE(pages.has_next());
        EXPECT_LE(c.records_read() - before, k.at_most);
        EXPECT_GE(c.records_read() - before, static_cast<uint64_t>(20 * k.every + k.every - k.every / 2))
            << "at least the records up to the next page's first";
    }
}

}  // namespace
}  // namespace acc::db::testing
