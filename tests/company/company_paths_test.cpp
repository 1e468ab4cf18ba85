// A company's folders: the ones its creation makes are the ones its opening looks in,
// whatever form the base folder and the alternative location are written in.
#include <gtest/gtest.h>

#include "company/company_record.h"
#include "frame/startup/company_open.h"

namespace acc::company {
namespace {

TEST(CompanyPaths, CreationAndOpeningAgreeOnEveryFolder) {
    struct Case {
        const char* base;
        const char* code;
        const char* alt;
        const char* root;
    };
    const Case cases[] = {
        {"/srv/acc", "ACME    ", "", "/srv/acc/ledgers/ACME/"},
        {"/srv/acc/", "ACME", "   ", "/srv/acc/ledgers/ACME/"},
        {"/srv/acc", "ACME", " /data/acme ", "/data/acme/"},
        {"/srv/acc", "ACME", "/data/acme/", "/data/acme/"},
        // A backslash is no separator here: the folder's name ends in it.
        {"/srv/acc", "ACME", "/data/acme\\", "/data/acme\\/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " | " + c.code + " | " + c.alt);
        const CompanyPaths made = company_paths(c.base, c.code, c.alt);
        const frame::CompanyFolders opened = frame::company_folders(c.base, c.code, c.alt);
        EXPECT_EQ(made.root, c.root);
        EXPECT_EQ(opened.data, made.data);
        EXPECT_EQ(opened.reports, made.reports);
        EXPECT_EQ(opened.layouts, made.layouts);
        EXPECT_EQ(opened.docs, made.docs);
    }
}

}  // namespace
}  // namespace acc::company
