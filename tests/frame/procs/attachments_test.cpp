// Attached documents and images (deleting only the files the system owns, renaming
// into the kind's folder, copying, re-filing) and the form and screen images saved,
// printed and opened through a recording screen grabber.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>

#include "data/tables.h"
#include "frame/layout/layout_output.h"
#include "frame/procs/attachments.h"
#include "frame/procs/screen_images.h"
#include "frame/startup/company_open.h"
#include "support/frame_fixture.h"
#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

namespace fs = std::filesystem;

// Runs the document, image and screen-image procedures on real tables and real files, then checks
// both the rows left behind and the files on disk. AttachTest builds the company: ac_st holds the
// folder settings, ac_lf the documents and ac_im the images, and the procedures work through one
// data session while the row checks read through another. ScreenImagesTest adds a recording
// grabber, a fixed clock and an open form. No document or image is seeded, so a test adds its
// records, and the files it needs, before it makes the call.
void write(const std::string& path, const std::string& text = "x") {
    // The parent folders are made on demand, so a test can write straight into a place like
    // root/linked. A file already there is replaced.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
// Codes are right-aligned in eight places: "42" becomes six spaces and 42. Records, seeks and
// procedure calls must all use this form, or the keys do not match.
std::string code8(const std::string& c) { return text::pad_left(c, 8); }

// A company with its settings, document and image tables and its documents folder.
class AttachTest : public FrameTest {
protected:
    void SetUp() override {
        // The base fixture goes first because app and root are used by the lines that follow.
        FrameTest::SetUp();
        declare_company_tables();
        data::declare_all_tables();
        for (auto* t : {"ac_st", "ac_lf", "ac_im"}) create(t);
        // The trailing slash is part of the value: expected paths are built by appending a bare
        // file name to docs.
        docs = root + "/docs/";
        fs::create_directories(docs);
        change_company(*app, [&](CompanyContext& c) { c.app_document_path = docs; });
        data = std::make_unique<db::DataSession>(app->environment());
        db::Cursor& st = ds().open("ac_st");
        // Settings are addressed by record number, so the rows must exist before set_slot can go
        // to one. A slot number used by a test has to lie within these 400.
        for (int i = 0; i < 400; ++i) st.append_blank();
        // The add helpers fetch these two work areas with get and do not open them, so they are
        // opened here once.
        ds().open("ac_lf");
        ds().open("ac_im");
    }
    void TearDown() override {
        // The session was made from the app's environment, so it ends before the base fixture is
        // torn down.
        data.reset();
        FrameTest::TearDown();
    }
    db::DataSession& ds() { return *data; }
    Ctx ctx() { return Ctx{*app, ds(), "test"}; }
    // The slot number is the record number in ac_st. The write goes through the same session that
    // ctx() hands to the procedures.
    void set_slot(int n, const std::string& s) {
        db::Cursor& st = ds().get("ac_st");
        st.go(n);
        st.replace("st_str", Value(s));
    }
    // With no fpath the file is named from the code and lf_file: code "1" with "pdf" is 1.pdf in
    // the documents folder. A non-empty fpath links a file by its full path instead. An empty
    // tcode marks the account's own letter, and the ledger is "S" for each record, which the test
    // of another ledger relies on.
    void add_doc(const std::string& lcode, const std::string& acode, const std::string& tcode,
                 const std::string& file, const std::string& fpath = {}) {
        ds().get("ac_lf").append({{"lf_lcode", Value(code8(lcode))}, {"lf_ledger", Value("S")},
                                  {"lf_acode", Value(code8(acode))},
                                  {"lf_tcode", Value(tcode.empty() ? tcode : code8(tcode))},
                                  {"lf_brief", Value("Letter " + lcode)}, {"lf_file", Value(file)},
                                  {"lf_fpath", Value(fpath)}});
    }
    // The key of an image is type, padded code and number run together, the form the seeks below
    // build by hand. The default source "A" marks a file the system owns; the tests pass other
    // letters for files that must survive a delete.
    void add_image(const std::string& type, const std::string& code, const std::string& numb,
                   const std::string& ipath, const std::string& isrc = "A") {
        ds().get("ac_im").append({{"im_type", Value(type)}, {"im_code", Value(code8(code))}, {"im_numb", Value(numb)},
                                  {"im_ipath", Value(ipath)}, {"im_isrc", Value(isrc)},
                                  {"im_desc", Value("Image " + numb)}});
    }
    // The live records of a table as "key|path" rows, in order 1.
    std::vector<std::string> rows(const std::string& table, const std::string& path_field) {
        // A session of its own reads what the table holds and leaves the positions of the test's
        // own cursors alone. Keys lose only their trailing blanks, so the leading spaces of a
        // padded code stay in the expected strings.
        db::DataSession other(app->environment());
        db::Cursor& c = other.open(table);
        std::vector<std::string> out;
        for (bool ok = c.go_top(); ok && !c.eof(); ok = c.skip(1))
            out.push_back(text::rtrim(c.key()) + "|" + c.trimmed(path_field));
        return out;
    }

    std::string docs;
    std::unique_ptr<db::DataSession> data;
};

// ---------------------------------------------------------------- documents

TEST_F(AttachTest, DocsDeleteByTransactionThenByAccountKeepsLinkedAndStrayFiles) {
    add_doc("1", "A1", "", "pdf");                           // the account's own letter
    add_doc("2", "A1", "T1", "txt");                         // transaction T1
    add_doc("3", "A1", "T2", "", root + "/linked/ext.doc");  // linked: never deleted
    add_doc("4", "A2", "", "pdf");                           // another account
    // Joined to the documents folder and the extension this is docs/../keep.txt, which is
    // root/keep.txt, the file written below. Its record goes with the account's, but the file must
    // stay.
    add_doc("../keep", "A1", "T2", "txt");                   // a code that climbs out of the folder
    for (auto* f : {"1.pdf", "2.txt", "4.pdf"}) write(docs + f);
    write(root + "/linked/ext.doc");
    write(root + "/keep.txt");

    // Only document 2 has both the account and the transaction, so one file goes and four of the
    // five records remain.
    EXPECT_EQ(docs_delete(ctx(), "S", code8("A1"), code8("T1")), 1);
    EXPECT_FALSE(fs::exists(docs + "2.txt"));
    EXPECT_TRUE(fs::exists(docs + "1.pdf"));
    EXPECT_EQ(rows("ac_lf", "lf_lcode").size(), 4u);

    // Without a transaction code the rest of the account goes. The result counts files, not
    // records: records 1, 3 and 5 are all deleted, yet only 1.pdf leaves the disk.
    EXPECT_EQ(docs_delete(ctx(), "S", code8("A1")), 1);
    EXPECT_FALSE(fs::exists(docs + "1.pdf"));
    EXPECT_TRUE(fs::exists(root + "/linked/ext.doc"));
    EXPECT_TRUE(fs::exists(root + "/keep.txt"));
    EXPECT_TRUE(fs::exists(docs + "4.pdf"));
    ASSERT_EQ(rows("ac_lf", "lf_lcode").size(), 1u);
    EXPECT_EQ(rows("ac_lf", "lf_lcode")[0], code8("4") + "|" + code8("4"));
}

TEST_F(AttachTest, DocsRecodeMovesTheDocumentsOfOneTransactionOnly) {
    add_doc("1", "A1", "T1", "pdf");
    add_doc("2", "A1", "T1", "txt");
    add_doc("3", "A1", "T2", "pdf");  // another transaction of the account
    add_doc("4", "A2", "T1", "pdf");  // the same code under another account
    add_doc("5", "A1", "", "pdf");    // the account's own letter
    // Each call reads the table afresh. A multiset leaves record order out of the comparison but
    // would still show a row that appeared twice.
    auto tcodes = [&] {
        std::multiset<std::string> out;
        db::DataSession other(app->environment());
        db::Cursor& lf = other.open("ac_lf");
        for (bool ok = lf.go_top(); ok && !lf.eof(); ok = lf.skip(1))
            out.insert(text::trim(lf.text("lf_lcode")) + ":" + text::trim(lf.text("lf_acode")) + "/" +
                       text::trim(lf.text("lf_tcode")));
        return out;
    };
    const Book book = app->book(ds());
    // Ledger, account and transaction must all match. Records 3, 4 and 5 each differ from the
    // request in just one of them, so a condition dropped from the search would raise the count
    // above 2.
    EXPECT_EQ(docs_recode(book, "S", code8("A1"), code8("T1"), code8("T9")), 2);
    EXPECT_EQ(tcodes(), (std::multiset<std::string>{"1:A1/T9", "2:A1/T9", "3:A1/T2", "4:A2/T1", "5:A1/"}));
    EXPECT_EQ(docs_recode(book, "S", code8("A1"), code8("T2"), code8("T2")), 0);  // the same code: nothing to move
    EXPECT_EQ(docs_recode(book, "P", code8("A1"), code8("T2"), code8("T8")), 0);  // another ledger's
    EXPECT_EQ(tcodes().count("3:A1/T2"), 1u);
}

TEST_F(AttachTest, DocsOpenShowsTheFileOrSaysItIsMissing) {
    add_doc("7", "A1", "", "pdf");
    write(docs + "7.pdf");
    // The call names no document: it works from the record the ac_lf cursor stands on, which is
    // the one add_doc has just appended. The result is 0 when the file is shown and 1 when it is
    // missing.
    EXPECT_EQ(docs_open(ctx()), 0);
    EXPECT_EQ(ui.shell_opened, std::vector<std::string>{docs + "7.pdf"});

    add_doc("8", "A1", "", "pdf");
    EXPECT_EQ(docs_open(ctx()), 1);
    ASSERT_NE(ui.last_message(), nullptr);
    // The whole text is compared, including the two trailing blanks. The title checked next is the
    // record's lf_brief, which add_doc fills with "Letter " and the code.
    EXPECT_EQ(ui.last_message()->message.text, "File " + docs + "8.pdf not found?  ");
    EXPECT_EQ(ui.last_message()->message.title, "Letter 8");
    EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);
    // Still the one entry from document 7: a missing file is reported without being passed to the
    // shell.
    EXPECT_EQ(ui.shell_opened.size(), 1u);
}

// ---------------------------------------------------------------- images

TEST_F(AttachTest, ImagesDeleteRemovesOnlyFilesTheSystemOwns) {
    write(docs + "S00000042-1.jpg");
    write(docs + "S00000042-2.jpg");
    write(root + "/elsewhere/pic.jpg");
    add_image("S", "42", "1", "S00000042-1.jpg", "A");         // owned: goes
    add_image("S", "42", "2", "S00000042-2.jpg", "X");         // only referred to: stays
    add_image("S", "42", "3", root + "/elsewhere/pic.jpg", "L");  // outside the folders: stays
    // Joined to the documents folder this would be root itself, hence the check below that root is
    // still a directory.
    add_image("S", "42", "4", "..", "A");                      // names no file
    add_image("S", "42", "5", "S00000042-5.jpg", "A");         // locked by another user
    add_image("S", "43", "1", "S00000043-1.jpg", "A");         // another owner
    write(docs + "S00000042-5.jpg");

    // A second session plays the other user. Its record lock stays in place while the delete runs
    // through the test's own session.
    db::DataSession other(app->environment());
    db::Cursor& theirs = other.open("ac_im");
    ASSERT_TRUE(theirs.seek("S" + code8("42") + "5"));
    ASSERT_TRUE(theirs.lock_record());

    // Again the count is of files. The records of images 1 to 4 go, but only image 1 has a file
    // that is owned, inside the folders and properly named. The locked image 5 keeps both its
    // record and its file.
    EXPECT_EQ(images_delete(ctx(), "S", code8("42")), 1);
    EXPECT_FALSE(fs::exists(docs + "S00000042-1.jpg"));
    EXPECT_TRUE(fs::exists(docs + "S00000042-2.jpg"));
    EXPECT_TRUE(fs::exists(root + "/elsewhere/pic.jpg"));
    EXPECT_TRUE(fs::exists(docs + "S00000042-5.jpg"));
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_EQ(rows("ac_im", "im_ipath"),
              (std::vector<std::string>{"S" + code8("42") + "5|S00000042-5.jpg", "S" + code8("43") + "1|S00000043-1.jpg"}));
}

// Inside a delete's transaction the records go first and the files only after the
// commit: a delete rolled back keeps both its records and its pictures.
TEST_F(AttachTest, ImagesDeletedInsideATransactionKeepTheirFilesUntilItCommits) {
    write(docs + "I00000007-1.jpg");
    add_image("I", "7", "1", "I00000007-1.jpg", "A");
    {
        db::Transaction tx(ds().get("ac_im").database());
        // This half of the delete touches records only and hands back the paths, leaving it to the
        // caller to remove the files once the transaction has ended.
        const auto files = images_delete_records(ctx(), "I", code8("7"));
        EXPECT_EQ(files.size(), 1u);
        EXPECT_TRUE(fs::exists(docs + "I00000007-1.jpg")) << "nothing leaves the disk before the commit";
    }  // rolled back
    EXPECT_TRUE(fs::exists(docs + "I00000007-1.jpg"));
    EXPECT_EQ(rows("ac_im", "im_ipath"), std::vector<std::string>{"I" + code8("7") + "1|I00000007-1.jpg"});

    // Declared outside the block because the list has to outlive the transaction: the files may go
    // only after the commit inside it.
    std::vector<fs::path> files;
    {
        db::Transaction tx(ds().get("ac_im").database());
        files = images_delete_records(ctx(), "I", code8("7"));
        tx.commit();
    }
    // The result is the number of files removed.
    EXPECT_EQ(remove_image_files(files), 1);
    EXPECT_FALSE(fs::exists(docs + "I00000007-1.jpg"));
    EXPECT_TRUE(rows("ac_im", "im_ipath").empty());
}

TEST_F(AttachTest, ImagesRenameGivesTheStandardNameInTheKindsFolder) {
    struct Case {
        const char* what;
        std::string slot34;   // the sales ledger's folder for scanned documents
        std::string ipath;    // as recorded; the file is made where it resolves
        std::string file;     // where the file must be afterwards
        std::string new_ipath;
    };
    const std::string scans = root + "/scans";
    const Case cases[] = {
        {"bare name, empty slot", "", "old.jpg", docs + "S00000123-1.jpg", "S00000123-1.jpg"},
        {"slot without a trailing slash", scans, "old.jpg", scans + "/S00000123-1.jpg", "S00000123-1.jpg"},
        {"full path keeps its folder", "", root + "/pics/old.png", root + "/pics/S00000123-1.png",
         root + "/pics/S00000123-1.png"},
    };
    // The cases share one company and one image key, so each must leave ac_im empty for the next.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        set_slot(data::ac_st::sl_images_folder, k.slot34);
        // An empty slot falls back to the documents folder. The slash added here is one the
        // procedure has to supply for itself, since the slot is stored without it.
        std::string folder = k.slot34.empty() ? docs : k.slot34 + "/";
        std::string old_file = k.ipath.front() == '/' ? k.ipath : folder + k.ipath;
        write(old_file, "picture");
        add_image("S", "9", "1", k.ipath);
        // The standard name is the kind, the code zero-filled to eight places, a dash, the number
        // and the old extension: "S", 123 and 1 with old.jpg give S00000123-1.jpg.
        EXPECT_EQ(images_rename(ctx(), "S", code8("9"), code8("123")), 1);
        EXPECT_FALSE(fs::exists(old_file));
        EXPECT_EQ(read(k.file), "picture");
        // The record's key moves to the new code together with the file. A bare name stays bare
        // and a full path stays full.
        EXPECT_EQ(rows("ac_im", "im_ipath"), std::vector<std::string>{"S" + code8("123") + "1|" + k.new_ipath});
        // Without this the next case would find two rows where the check above expects exactly
        // one.
        images_delete(ctx(), "S", code8("123"));
    }
}

TEST_F(AttachTest, ImagesRenameMovesMissingFilesStopsAtALockAndNeverOverwrites) {
    add_image("D", "TMP1", "1", "gone.jpg");  // no file: the record still moves
    add_image("D", "TMP1", "2", "two.jpg");
    add_image("D", "TMP1", "3", "three.jpg");
    db::DataSession other(app->environment());
    db::Cursor& theirs = other.open("ac_im");
    ASSERT_TRUE(theirs.seek("D" + code8("TMP1") + "2"));
    ASSERT_TRUE(theirs.lock_record());

    // Image 1 moves although it has no file, image 2 is locked and ends the run, and image 3 stays
    // under the old code although nobody holds it. The result counts the one record moved.
    EXPECT_EQ(images_rename(ctx(), "D", code8("TMP1"), code8("55")), 1);
    EXPECT_EQ(rows("ac_im", "im_ipath"),
              (std::vector<std::string>{"D" + code8("55") + "1|D00000055-1.jpg", "D" + code8("TMP1") + "2|two.jpg",
                                        "D" + code8("TMP1") + "3|three.jpg"}));

    theirs.unlock_record();
    write(docs + "two.jpg", "two");
    // With the lock gone, image 2 is next and its standard name is D00000055-2.jpg. That name is
    // taken, so the call must throw and leave both files with their contents.
    write(docs + "D00000055-2.jpg", "already here");
    EXPECT_THROW(images_rename(ctx(), "D", code8("TMP1"), code8("55")), std::exception);
    EXPECT_EQ(read(docs + "D00000055-2.jpg"), "already here");
    EXPECT_EQ(read(docs + "two.jpg"), "two");
}

// The pictures of documents come from the logo setting and the company's folders: the
// layouts and documents folders and every kind's image folder; a sales document's
// attached images from the sales image folder.
// The files of many owners: bare names in the kind's folder, absolute paths made normal,
// anything else left out; blanks around a stored path do not count; an owner named twice
// gets the same list.
TEST_F(AttachTest, OwnerImageFilesNameEachOwnersFilesInOrder) {
    // None of the files named here is written to disk: the names come from the records alone,
    // whether or not a file exists.
    const std::string stock = root + "/stock/";
    set_slot(data::ac_st::sc_images_folder, stock);
    const struct {
        const char* code;
        const char* numb;
        std::string ipath;
        std::string file;  // empty: names no file
    } cases[] = {
        {"1", "2", "  I00000001-2.jpg  ", stock + "I00000001-2.jpg"},
        {"1", "1", "I00000001-1.jpg", stock + "I00000001-1.jpg"},
        {"1", "3", "/srv/pics/a.jpg", "/srv/pics/a.jpg"},
        {"1", "4", "/srv//pics/./b.jpg", "/srv/pics/b.jpg"},
        {"1", "5", "/srv/old/../pics/c.jpg", "/srv/pics/c.jpg"},
        {"1", "6", "/srv/.x/..y/d.jpg", "/srv/.x/..y/d.jpg"},
        {"1", "7", "pics/e.jpg", ""},
        {"1", "8", "..", ""},
        {"1", "9", "/srv/pics/..", ""},
        {"2", "1", "I00000002-1.png", stock + "I00000002-1.png"},
    };
    // Owner 1's image 2 is added before image 1, so the expected order can come only from the
    // image number and not from the order of appending.
    for (const auto& k : cases) add_image("I", k.code, k.numb, k.ipath);
    add_image("S", "3", "1", "S00000003-1.jpg");  // another kind
    std::vector<std::string> first;
    // Builds owner 1's expected list in number order, leaving out the entries that name no file: a
    // relative path with a folder in it, and paths that end in "..". Names that merely begin with
    // dots, such as .x and ..y, are ordinary and stay.
    for (const char* numb : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
        for (const auto& k : cases)
            if (std::string(k.code) == "1" && std::string(k.numb) == numb && !k.file.empty()) first.push_back(k.file);
    // The lists come back in the order asked for, not in code order. Owner 3 has only a sales
    // image, so for kind "I" its list is empty but still holds its place.
    const std::vector<std::vector<std::string>> got =
        owner_image_files(ctx(), "I", {code8("1"), code8("3"), code8("2"), code8("1")});
    const std::vector<std::vector<std::string>> want = {first, {}, {stock + "I00000002-1.png"}, first};
    EXPECT_EQ(got, want);
}

TEST_F(AttachTest, DocumentPicturesComeFromTheCompanysFolders) {
    // One folder is given with a trailing slash and one without; both must come back ending in
    // exactly one.
    const std::string scans = root + "/scans/", stock = root + "/stock";
    set_slot(data::ac_st::sl_images_folder, scans);
    set_slot(data::ac_st::sc_images_folder, stock);
    change_company(*app, [&](CompanyContext& c) {
        c.app_layout_path = root + "/layouts/";
        c.app_logo_f = "/srv/logo.png";
    });
    layout::ImageFiles f = layout::company_image_files(ctx());
    EXPECT_EQ(f.logo, "/srv/logo.png");
    // The order matters in this comparison: layouts, documents, then the image folders. Kinds
    // whose slot is empty use the documents folder, which is nevertheless listed only once.
    EXPECT_EQ(f.folders, (std::vector<std::string>{root + "/layouts/", docs, stock + "/", scans}));
    EXPECT_EQ(f.item_folder, scans);
    EXPECT_EQ(layout::company_image_files(ctx(), "P").item_folder, docs);
}

TEST_F(AttachTest, ImagesCopyCopiesOwnedFilesInTheKindsFolderAndSharesOthers) {
    const std::string scans = root + "/scans/";
    set_slot(data::ac_st::sl_images_folder, scans);
    write(scans + "S00000042-1.jpg", "one");
    add_image("S", "42", "1", "S00000042-1.jpg", "A");
    // This file is never written. An image that is only referred to is copied as a record with the
    // same path, so no file is needed.
    add_image("S", "42", "2", root + "/shared.png", "X");

    // The result counts records copied, the shared one included, though only one file is
    // duplicated.
    EXPECT_EQ(images_copy(ctx(), "S", code8("42"), code8("900")), 2);
    // A copy's name keeps the code's padding as spaces, so 900 gives "S", five spaces and 900. A
    // rename would have filled those places with zeros.
    EXPECT_EQ(read(scans + "S     900-1.jpg"), "one");
    EXPECT_EQ(read(scans + "S00000042-1.jpg"), "one");
    EXPECT_EQ(rows("ac_im", "im_ipath"),
              (std::vector<std::string>{"S" + code8("42") + "1|S00000042-1.jpg", "S" + code8("42") + "2|" + root + "/shared.png",
                                        "S" + code8("900") + "1|S     900-1.jpg",
                                        "S" + code8("900") + "2|" + root + "/shared.png"}));
    db::Cursor& im = ds().get("ac_im");
    ASSERT_TRUE(im.seek("S" + code8("900") + "2"));
    EXPECT_EQ(im.trimmed("im_desc"), "Image 2");
    // The source mark must travel with the copy: it is what keeps a later delete of owner 900's
    // images from removing the shared file.
    EXPECT_EQ(im.trimmed("im_isrc"), "X");
}

TEST_F(AttachTest, ImagesPathUpdateRefilesIntoTheGeneralFolder) {
    const std::string general = root + "/general";
    set_slot(data::ac_st::general_images_folder, general);
    write(general + "/photo.jpeg", "p");
    add_image("G", "77", "3", "photo.jpeg");
    // The result is a status and not a count: one image is re-filed here and 0 comes back.
    EXPECT_EQ(images_path_update(ctx()), 0);
    // The four-letter extension is kept whole in the standard name.
    EXPECT_EQ(read(general + "/G00000077-3.jpeg"), "p");
    EXPECT_EQ(rows("ac_im", "im_ipath"), std::vector<std::string>{"G" + code8("77") + "3|G00000077-3.jpeg"});
}

// ---------------------------------------------------------------- screen and form images

// Writes a small file for each capture, or fails, and records what it was asked.
class RecordingGrabber : public ScreenGrabber {
public:
    bool grab_to_file(const std::string& file, bool form) override {
        // Recorded before the outcome is decided, so a failed capture shows up in calls as well.
        calls.push_back((form ? "form " : "screen ") + file);
        // A failed capture leaves no file behind.
        if (!succeed) return false;
        std::ofstream(file) << "jpeg";
        return true;
    }
    bool grab_to_printer(bool form) override {
        calls.push_back(form ? "print form" : "print screen");
        return succeed;
    }
    // Tests switch this off part-way through to make the later captures fail.
    bool succeed = true;
    std::vector<std::string> calls;
};

class ScreenImagesTest : public AttachTest {
protected:
    void SetUp() override {
        AttachTest::SetUp();
        // The fixture shares ownership with the program, so the recorded calls can still be read
        // after a test takes the grabber away from the program.
        grabber = std::make_shared<RecordingGrabber>();
        app->program.screen_grabber = grabber;
        // Fixed at 5 March 2024, 14:07:09, which makes the stamp in a second file's name
        // 240305140709.
        app->program.clock = [] { return DateTime(Date::from_ymd(2024, 3, 5), 14 * 3600 + 7 * 60 + 9); };
        app->program.reptemp_path = root + "/temp/";
        fs::create_directories(app->program.reptemp_path);
        auto form = std::make_unique<forms::Form>("sl_list");
        // The slash, colon and full stop cannot stay in a file name; cleaned, the caption becomes
        // "Ac Receivable List", the name the save test expects.
        form->set_caption("A/c Receivable: List.");
        app->open(std::move(form));
        out = root + "/dumps";
        fs::create_directories(out);
    }
    // Reads the folder remembered from the last save; it is empty until one has been chosen.
    std::string slot214() {
        db::Cursor& st = ds().get("ac_st");
        st.go(data::ac_st::screen_dump_folder);
        return st.trimmed("st_str");
    }
    std::shared_ptr<RecordingGrabber> grabber;
    std::string out;
};

TEST_F(ScreenImagesTest, CleanStringKeepsOnlyFileNameSafeCharacters) {
    // Dots go as well as separators, and outer blanks are trimmed. In the last case the two bytes
    // of the accented letter, the dots and the slash are dropped, and the space left at the end is
    // trimmed, giving "Caf".
    const std::pair<const char*, const char*> cases[] = {
        {"A/c Receivable: List", "Ac Receivable List"},
        {"  Stock.Item  ", "StockItem"},
        {"a\\b*c?d\"e<f>g|h_i+j=k[l]m,n;o", "abcdefghijklmno"},
        {"Kept !#$%&'()-@{}~^ 09", "Kept !#$%&'()-@{}~^ 09"},
        {"Caf\xc3\xa9 ../..", "Caf"},
    };
    for (auto [in, want] : cases) EXPECT_EQ(clean_string(in), want) << in;
}

TEST_F(ScreenImagesTest, SavingTwiceIntoOneFolderStampsTheSecondFile) {
    // The same folder is answered twice, once with a trailing slash and once without; neither may
    // show up as a doubled slash in the paths.
    ui.answer_folder(out + "/");
    ui.answer_folder(out);
    save_form_image(*app);
    save_form_image(*app);

    const std::string first = out + "/Ac Receivable List.jpg";
    // The second name is stamped because the first file is already there, which holds only because
    // the recording grabber really writes one.
    const std::string second = out + "/Ac Receivable List (240305140709).jpg";
    EXPECT_EQ(grabber->calls, (std::vector<std::string>{"form " + first, "form " + second}));
    EXPECT_TRUE(fs::exists(second));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].message.text, "Form image saved, filename: " + first);
    EXPECT_EQ(ui.messages()[0].message.title, "Save completed");
    EXPECT_EQ(ui.messages()[0].message.icon, forms::Icon::Information);
    EXPECT_EQ(slot214(), out);
}

TEST_F(ScreenImagesTest, CancelWritesNothingAndAFailedCaptureStillRemembersTheFolder) {
    // An empty answer is a cancelled folder choice: nothing is captured, no message is shown and
    // the remembered folder stays as it was.
    ui.answer_folder("");
    save_screen_image(*app);
    EXPECT_TRUE(grabber->calls.empty());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(slot214(), "");

    grabber->succeed = false;
    // A screen image takes its name from the program's caption, where a form image takes the
    // form's.
    app->program.caption = "Velmorant Accounts";
    ui.answer_folder(out);
    save_screen_image(*app);
    EXPECT_EQ(grabber->calls, std::vector<std::string>{"screen " + out + "/Velmorant Accounts.jpg"});
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Screen image save failed  ");
    EXPECT_EQ(ui.last_message()->message.title, "Error");
    EXPECT_EQ(slot214(), out);
}

TEST_F(ScreenImagesTest, OpenAndPrintGoThroughTheGrabber) {
    // The procedure is found by its name, and true means that the name is known. The last check
    // passes a name with one letter too many and gets false.
    EXPECT_TRUE(run_screen_image_procedure(*app, "open_form_image"));
    ASSERT_EQ(grabber->calls.size(), 1u);
    ASSERT_EQ(ui.shell_opened.size(), 1u);
    EXPECT_EQ(grabber->calls[0], "form " + ui.shell_opened[0]);
    // An image that is only opened goes to the temporary folder, and no folder is asked for.
    EXPECT_EQ(fs::path(ui.shell_opened[0]).parent_path(), fs::path(root + "/temp"));
    EXPECT_EQ(fs::path(ui.shell_opened[0]).extension(), ".jpg");

    grabber->succeed = false;
    print_screen_image(*app);
    open_screen_image(*app);
    // The list holds just the two failures, so the successful open before them showed no message.
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Screen image print failed  ", "Screen image open failed  "}));
    EXPECT_EQ(ui.shell_opened.size(), 1u);

    app->program.screen_grabber.reset();  // no capture service at all
    print_form_image(*app);
    // A missing grabber ends in the same message as a failed print.
    EXPECT_EQ(ui.message_texts().back(), "Form image print failed  ");
    EXPECT_FALSE(run_screen_image_procedure(*app, "save_form_images"));
}

}  // namespace
}  // namespace acc::frame::testing
