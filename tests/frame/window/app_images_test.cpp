// The image windows: a loaded file copied into the kind's folder under the standard name
// and recorded under its owner, listed and opened; files of other types refused; a
// description changed; a removed image's file gone only with its record; view-only
// without the owner area's add rights.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/tables.h"
#include "frame/procs/record_holds.h"
#include "frame/startup/company_open.h"
#include "frame/window/app_images.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "support/frame_fixture.h"
#include "support/output_fixture.h"

namespace acc::frame::testing {
namespace {

namespace fs = std::filesystem;

using output::testing::read_file;
using output::testing::write_file;

// The code is eight characters wide with the number at the right, and im_code keeps its four
// leading blanks. File names fill the same number with zeros, as in S00001234-1.JPG.
const std::string owner = "    1234";

// Each test works on real folders below root, so copying and deleting are checked on disk as well
// as in ac_im. The sales ledger's folder comes from a row of ac_st, while docs is handed over
// through the company context.
class ImagesTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        declare_company_tables();
        data::declare_all_tables();
        register_image_windows(registry);
        for (auto* t : {"ac_st", "ac_im"}) create(t);
        docs = root + "/docs/";
        pictures = root + "/pictures/";
        fs::create_directories(docs);
        fs::create_directories(pictures);
        change_company(*app, [&](CompanyContext& c) { c.app_document_path = docs; });
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        // Settings in ac_st are addressed by record number, so the rows must exist before go(34)
        // here and go(155) in a test can land on them.
        for (int i = 0; i < 400; ++i) st.append_blank();
        st.go(34);  // the sales ledger's image folder
        st.replace("st_str", Value(pictures));
        // One test removes an image while another session holds its record; the low patience keeps
        // that wait short.
        app->book(ds).state.get<LockPatience>().half_seconds = 1;
        fs::create_directories(root + "/in");
        // The capital extension is deliberate: the type must be accepted whatever its case, and
        // the copy keeps it as .JPG.
        write_file(root + "/in/front.JPG", "jpeg bytes");
        write_file(root + "/in/plan.pdf", "pdf bytes");
        // This file exists, so its refusal can only come from its type.
        write_file(root + "/in/notes.txt", "text");
    }
    // Only the window and the kind of owner vary. The last two arguments are the owner's texts,
    // which the window joins with two blanks into lbl_owner.
    forms::Form& open(const char* window, const std::string& kind = "S") {
        forms::Form* f = app->open(window, {Value(kind), Value(owner), Value("Invoice 1001"), Value("Oak table")});
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // The answer has to be queued first, because the window asks for the file while the click is
    // being handled.
    void load(forms::Form& f, const std::string& file) {
        ui.answer_file(file);
        app->click(f["cmd_load"]);
    }
    // The live image records as "type|code|numb|path|source|description".
    std::vector<std::string> records() {
        // A session of its own reads what is stored in the table, independent of the cursors of
        // open windows.
        db::DataSession ds(app->environment());
        db::Cursor& im = ds.open("ac_im");
        std::vector<std::string> out;
        for (bool ok = im.go_top(); ok && !im.eof(); ok = im.skip(1))
            out.push_back(im.text("im_type") + "|" + im.text("im_code") + "|" + im.text("im_numb") + "|" +
                          im.trimmed("im_ipath") + "|" + im.text("im_isrc") + "|" + im.trimmed("im_desc"));
        return out;
    }
    std::vector<std::string> rows(forms::Form& f) {
        std::vector<std::string> out;
        // Only the right end is trimmed, since the leading blanks belong to the column that holds
        // the image number.
        for (const auto& r : f.get<forms::ListBox>("lst_images").rows()) out.push_back(text::rtrim(r));
        return out;
    }
    std::string docs, pictures;
};

TEST_F(ImagesTest, LoadedFilesAreCopiedUnderTheStandardNameRecordedListedAndOpened) {
    // This is exactly the name the plan would get as the second image: kind S, the owner in eight
    // digits, number 2 and the plan's own extension.
    write_file(pictures + "S00001234-2.pdf", "a stray file nobody records");
    forms::Form& w = open("app_images_aquire");
    EXPECT_EQ(w.get<forms::Label>("lbl_owner").caption(), "Invoice 1001  Oak table");
    load(w, root + "/in/front.JPG");
    // The first load had no text typed and took its description from the file name without
    // extension, "front". A text typed before loading is recorded instead.
    app->set_value_as_user(w["txt_desc"], Value("Plan of the room"));
    load(w, root + "/in/plan.pdf");
    // The second number's file lies in the folder already: it is passed over, not overwritten.
    EXPECT_EQ(records(), (std::vector<std::string>{"S|    1234|  1|S00001234-1.JPG|L|front",
                                                   "S|    1234|  3|S00001234-3.pdf|L|Plan of the room"}));
    EXPECT_EQ(read_file(pictures + "S00001234-1.JPG"), "jpeg bytes");
    EXPECT_EQ(read_file(pictures + "S00001234-3.pdf"), "pdf bytes");
    EXPECT_EQ(read_file(pictures + "S00001234-2.pdf"), "a stray file nobody records");
    EXPECT_TRUE(fs::exists(root + "/in/front.JPG")) << "the file loaded stays where it was";
    EXPECT_EQ(rows(w).size(), 2u);
    // List rows count from 1, so the plan is row 2 although its image number is 3.
    EXPECT_EQ(w.get<forms::ListBox>("lst_images").list_index(), 2) << "the image just loaded is selected";

    forms::Form& view = open("app_images");
    EXPECT_EQ(rows(view), (std::vector<std::string>{
                              "  1  front                                     S00001234-1.JPG",
                              "  3  Plan of the room                          S00001234-3.pdf"}));
    // The viewing window has no load button at all, unlike the acquiring window without rights,
    // whose buttons exist but are disabled.
    EXPECT_EQ(view.find("cmd_load"), nullptr);
    // A stock item's image is kept with its full path, in the stock images' folder.
    {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        st.go(155);
        // This folder is given without a closing slash, while pictures has one; the path expected
        // below still has exactly one slash before the file name.
        st.replace("st_str", Value(root + "/stock"));
    }
    fs::create_directories(root + "/stock");
    load(open("app_images_aquire", "I"), root + "/in/front.JPG");
    EXPECT_EQ(records().front(), "I|    1234|  1|" + root + "/stock/I00001234-1.JPG|L|front");
    EXPECT_TRUE(fs::exists(root + "/stock/I00001234-1.JPG"));
    app->select_row(view.get<forms::ListBox>("lst_images"), 2);
    app->click(view["cmd_open"]);
    // A sales record holds the bare name S00001234-3.pdf, so opening has to put the ledger's
    // folder in front of it.
    EXPECT_EQ(ui.shell_opened, (std::vector<std::string>{pictures + "S00001234-3.pdf"}));
}

TEST_F(ImagesTest, AFileOfAnotherTypeOrMissingIsRefusedAtTheInputAndNothingWritten) {
    forms::Form& w = open("app_images_aquire");
    // Three separate reasons for refusal: a file that exists with the wrong type, a missing file
    // of a good type, and a missing file with no extension.
    for (const std::string& file : {root + "/in/notes.txt", root + "/in/gone.png", root + "/in/noextension"}) {
        load(w, file);
        ASSERT_NE(ui.last_message(), nullptr) << file;
        EXPECT_EQ(ui.last_message()->message.title, "Invalid input") << file;
        // Without clearing, a later pass could find the message of the pass before and succeed
        // wrongly.
        ui.clear_messages();
    }
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(fs::is_empty(pictures));
    // An owner kind whose image folder is missing: refused too.
    fs::remove_all(docs);
    // Kind D depends on the document folder just removed, whereas the sales folder still exists.
    forms::Form& diary = open("app_images_aquire", "D");
    load(diary, root + "/in/front.JPG");
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_NE(ui.last_message()->message.text.find("does not exist"), std::string::npos);
    EXPECT_TRUE(records().empty());
}

TEST_F(ImagesTest, ADescriptionIsChangedAndARemovedImageTakesItsFileOnlyWithItsRecord) {
    forms::Form& w = open("app_images_aquire");
    load(w, root + "/in/front.JPG");
    app->set_value_as_user(w["txt_desc"], Value("Front of the table"));
    // No row is chosen first, because loading has left the new image selected. The number and file
    // name stay as they were when the description changes.
    app->click(w["cmd_describe"]);
    EXPECT_EQ(records(), (std::vector<std::string>{"S|    1234|  1|S00001234-1.JPG|L|Front of the table"}));

    // Another session holds the record: nothing goes, neither the record nor its file.
    {
        db::DataSession other(app->environment());
        db::Cursor& im = other.open("ac_im");
        ASSERT_TRUE(im.go_top());
        // The lock lasts until this session ends with the block, which is why the same removal
        // succeeds further down.
        ASSERT_TRUE(im.lock_record());
        // The question comes before the lock is met, so Yes is answered first and the last message
        // is then the failure.
        ui.expect_message("Remove this image", forms::Answer::Yes);
        app->click(w["cmd_remove"]);
        EXPECT_EQ(ui.last_message()->message.title, "Not removed");
        EXPECT_EQ(records().size(), 1u);
        EXPECT_TRUE(fs::exists(pictures + "S00001234-1.JPG"));
    }
    ui.expect_message("Remove this image", forms::Answer::No);
    app->click(w["cmd_remove"]);
    EXPECT_EQ(records().size(), 1u);
    ui.expect_message("Remove this image", forms::Answer::Yes);
    app->click(w["cmd_remove"]);
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(fs::exists(pictures + "S00001234-1.JPG"));
    EXPECT_TRUE(rows(w).empty());
    EXPECT_FALSE(w.get<forms::Button>("cmd_remove").enabled());
}

TEST_F(ImagesTest, WithoutTheOwnerAreasAddRightsTheAcquiringWindowOnlyShows) {
    forms::Form& w = open("app_images_aquire");
    load(w, root + "/in/front.JPG");
    app->release(w);
    // The profile is indexed from 0, so this alters its third character alone and leaves the other
    // areas' rights as they were.
    change_company(*app, [](CompanyContext& c) { c.user_profile[2] = '2'; });  // sales ledger: view only
    forms::Form& view = open("app_images_aquire");
    EXPECT_NE(view.caption().find("(VIEW ONLY)"), std::string::npos);
    EXPECT_EQ(rows(view).size(), 1u);
    EXPECT_TRUE(view.get<forms::Button>("cmd_open").enabled());
    for (const char* b : {"cmd_load", "cmd_describe", "cmd_remove"})
        EXPECT_FALSE(view.get<forms::Button>(b).enabled()) << b;
    EXPECT_TRUE(view.get<forms::TextBox>("txt_desc").read_only());
    // The same user adds images of another area's records.
    EXPECT_EQ(open("app_images_aquire", "N").caption(), "Images");
}

}  // namespace
}  // namespace acc::frame::testing
