// The images printed with a sales document: choosing, removing and dropping pictures into
// the six slots, storing dropped files in the documents folder under names of their own,
// the candidates gathered from the lines, the cost lines and the document's own pictures,
// and the images page driven as a user would, through to the posted header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/tables_sl.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_images.h"
#include "support/sl_invoice_actions_fixture.h"

namespace acc::sales {
namespace {

namespace fs = std::filesystem;
using forms::Answer;

// Gives each test a documents folder and a separate pictures folder, and points the company
// setting at the first, so a stored copy can be told from its source by path. The tests fill a
// Document through choose_image and drop_image_file. A drop parks a copy in the temporary folder,
// and store_image_files later moves the slot on to a named file in the documents folder.
// Candidates come from ac_im rows written by attach. The last two tests take the same path through
// the window.
class DocumentImages : public testing::InvoiceActionsTest {
protected:
    void SetUp() override {
        InvoiceActionsTest::SetUp();
        create("ac_im");
        ds->open("ac_im");
        docs = root + "/docs/";
        pictures = root + "/pictures/";
        fs::create_directories(docs);
        fs::create_directories(pictures);
        change([&](frame::CompanyContext& c) { c.app_document_path = docs; });
    }
    // The file holds its own name as text, so a copy stored under another name can still be traced
    // to its source by reading it.
    std::string picture(const std::string& name) {
        std::ofstream(pictures + name) << name;
        return pictures + name;
    }
    // The number is padded to three characters so that it sorts correctly as text: 10 comes after
    // 2.
    void attach(const std::string& type, const std::string& code, int numb, const std::string& file,
                const std::string& desc = {}) {
        ds->get("ac_im").append({{"im_type", Value(type)}, {"im_code", Value(code)},
                                 {"im_numb", Value(text::pad_left(std::to_string(numb), 3))},
                                 {"im_ipath", Value(file)}, {"im_desc", Value(desc)}, {"im_isrc", Value("A")}});
    }
    // Gives one entry for each of the six slots, as file name and description joined by a bar. An
    // empty slot reads "|", and a slot whose file is still the temporary copy ends in "|temp".
    // Folders are left out, so tests that care about them check image_file directly.
    std::vector<std::string> slots(const Document& d) {
        std::vector<std::string> out;
        for (int n = 0; n < image_slots; ++n)
            out.push_back(fs::path(d.image_file[static_cast<size_t>(n)]).filename().string() + "|" +
                          d.image_text[static_cast<size_t>(n)] + (d.image_temp[static_cast<size_t>(n)] ? "|temp" : ""));
        return out;
    }
    std::string temp() { return app->program.reptemp_path; }
    std::string docs, pictures;
};

TEST_F(DocumentImages, ChoosingAndRemovingKeepTheChosenImagesInTheFirstSlots) {
    Document d;
    for (const char* f : {"a", "b", "c", "d", "e", "f"}) EXPECT_TRUE(choose_image(d, f, std::string(f) + " picture"));
    EXPECT_FALSE(choose_image(d, "g", "seventh")) << "six at most";
    EXPECT_TRUE(d.images_changed);
    // Slots are numbered from 1 here, while the arrays and slots() count from 0. Removing 3 takes
    // out c, and d, e and f each move down one, leaving the last slot empty.
    EXPECT_TRUE(remove_image(d, 3));
    EXPECT_EQ(slots(d), (std::vector<std::string>{"a|a picture", "b|b picture", "d|d picture", "e|e picture",
                                                  "f|f picture", "|"}));
    EXPECT_EQ(d.images_qty, 5);
    EXPECT_TRUE(choose_image(d, "g", "a description longer than twenty"));
    EXPECT_EQ(slots(d)[5], "g|a description longer") << "the first 20 characters";
    Document four;
    for (const char* f : {"a", "b", "c", "d"}) choose_image(four, f, f);
    // Choosing has already set the flag, so it is cleared to show that a refused removal leaves it
    // alone.
    four.images_changed = false;
    EXPECT_FALSE(remove_image(four, 5)) << "an empty slot";
    EXPECT_FALSE(four.images_changed);
    EXPECT_TRUE(remove_image(four, 1));
    EXPECT_EQ(slots(four), (std::vector<std::string>{"b|b", "c|c", "d|d", "|", "|", "|"}));
    EXPECT_EQ(four.images_qty, 3);
}

TEST_F(DocumentImages, ADroppedPictureIsStoredInTheDocumentsFolderUnderANameNoOtherSlotUses) {
    Document d;
    d.tcode = "     123";
    // Takes slot 1 and is not a dropped file, so storing leaves it where it is and only slot 2
    // gets a name in the documents folder.
    choose_image(d, picture("kept.png"), "kept");
    // Not a picture, or not the first of the files: nothing happens.
    EXPECT_FALSE(drop_image_file(d, 1, {picture("notes.txt")}, temp()).taken);
    EXPECT_EQ(slots(d)[0], "kept.png|kept");
    // On an empty slot the next free one takes it and counts; the extension keeps its case.
    ASSERT_TRUE(drop_image_file(d, 5, {picture("PHOTO.JPEG"), picture("second.png")}, temp()).taken);
    EXPECT_EQ(d.images_qty, 2);
    EXPECT_TRUE(d.image_temp[1]);
    // Until the document is stored, the slot points at a copy in the temporary folder, not at the
    // file the user dropped.
    EXPECT_EQ(fs::path(d.image_file[1]).parent_path(), fs::path(temp()).parent_path());
    EXPECT_EQ(fs::path(d.image_file[1]).extension(), ".JPEG");
    EXPECT_TRUE(store_image_files(book(), d).empty());
    // The name is SLTH, the document code with its leading blanks turned into zeros, the slot
    // number and the dropped file's extension: "     123" in slot 2 gives SLTH00000123-2.JPEG.
    EXPECT_EQ(d.image_file[1], docs + "SLTH00000123-2.JPEG");
    EXPECT_TRUE(fs::exists(d.image_file[1]));
    EXPECT_TRUE(store_image_files(book(), d).empty());
    EXPECT_EQ(d.image_file[1], docs + "SLTH00000123-2.JPEG") << "a second store keeps the stored name";
    // The stored copy moves to slot 1; a new drop for slot 2 must not take its name.
    remove_image(d, 1);
    choose_image(d, picture("other.png"), "other");
    ASSERT_TRUE(drop_image_file(d, 2, {picture("NEW.JPEG")}, temp()).taken);
    // The picture replaced by a drop is remembered, so that a failed copy can put it back.
    EXPECT_EQ(d.image_prior[1], pictures + "other.png");
    store_image_files(book(), d);
    EXPECT_EQ(d.image_file[0], docs + "SLTH00000123-2.JPEG");
    // The plain name for slot 2 is still held by the picture now in slot 1, so a further -2 is
    // added. Reusing the name would overwrite that picture.
    EXPECT_EQ(d.image_file[1], docs + "SLTH00000123-2-2.JPEG");
    EXPECT_EQ(std::ifstream(d.image_file[0]).rdbuf() != nullptr, true);
    std::string first;
    // The text read back is the name that picture() wrote into the source file.
    std::getline(std::ifstream(d.image_file[0]) >> std::ws, first);
    EXPECT_EQ(first, "PHOTO.JPEG") << "the first stored copy is intact";
}

TEST_F(DocumentImages, ACopyThatFailsGivesTheSlotBackItsFormerPicture) {
    Document d;
    d.tcode = "       7";
    choose_image(d, picture("a.png"), "a");
    choose_image(d, picture("b.png"), "b");
    ASSERT_TRUE(drop_image_file(d, 1, {picture("c.png")}, temp()).taken);   // replaces a
    ASSERT_TRUE(drop_image_file(d, 6, {picture("d.png")}, temp()).taken);   // fills slot 3
    fs::remove_all(docs);  // the documents folder is gone: no copy can be stored
    const std::vector<std::string> failed = store_image_files(book(), d);
    // One message comes back for each slot that could not be stored; an empty result means that
    // every copy succeeded.
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].rfind("Could not copy image file from " + temp(), 0), 0u) << failed[0];
    EXPECT_NE(failed[0].find(" to " + docs + "SLTH00000007-1.png  This image file is now lost.  "), std::string::npos);
    // Slot 1 returns to a.png with its description. Slot 3 had nothing before the drop, so it is
    // emptied and the count falls from 3 to 2.
    EXPECT_EQ(slots(d), (std::vector<std::string>{"a.png|a", "b.png|b", "|", "|", "|", "|"}));
    EXPECT_EQ(d.images_qty, 2);
    // Dropped data that cannot be copied into the temporary folder says so and changes nothing.
    const ImageDrop drop = drop_image_file(d, 1, {pictures + "missing.png"}, temp());
    EXPECT_FALSE(drop.taken);
    EXPECT_EQ(drop.message, "Either the file " + pictures +
                                "missing.png does not exist, or the software is not able to copy files into the "
                                "Velmorant Accounts 'temp' folder.  ");
    EXPECT_EQ(slots(d)[0], "a.png|a");
}

TEST_F(DocumentImages, TheCandidatesComeFromTheLinesTheCostLinesAndTheDocumentsOwnPictures) {
    const std::string pdf_only = stock::sc_create_stock_item(book(), "MANUAL", "Manual").value();
    attach("I", widget, 1, picture("widget.PDF"));
    // With the PDF this makes ten attachments. Nine are pictures, one more than the limit of
    // eight, so widget10.jpg is the one left out.
    for (int k = 2; k <= 10; ++k) attach("I", widget, k, picture("widget" + std::to_string(k) + ".jpg"));
    attach("I", pdf_only, 1, picture("manual.pdf"));
    // These are bare names and no such files are created, so the candidates are listed without the
    // files having to exist. Number 2 is a PDF, which makes own3 the second candidate.
    for (int k = 1; k <= 10; ++k) attach("S", "      55", k, "own" + std::to_string(k) + (k == 2 ? ".pdf" : ".png"),
                                       "Own picture " + std::to_string(k));
    Document d;
    for (int n = 1; n <= 250; ++n) {
        d.line(n).scode = n % 2 ? widget : pdf_only;
        d.line(n).desc = text::pad_right(n % 2 ? "WIDGET" : "MANUAL", 20) + "line " + std::to_string(n);
    }
    d.line(3).scode = std::string(8, ' ');  // a line without an item
    d.invoice_top = 250;
    d.costs_array[0].scode = widget, d.costs_array[0].sku = "WIDGET", d.costs_array[0].desc = "Garden widget";
    // Has no item code, so it gives no candidate row although costs_top counts it.
    d.costs_array[1].desc = "Carriage";
    d.costs_top = 2;
    const ImageCandidates got = load_image_data(book(), d, "      55");
    ASSERT_EQ(got.sales.size(), 200u) << "at most 200 rows";
    EXPECT_EQ(got.sales[0].text, "WIDGET              line 1");
    ASSERT_EQ(got.sales[0].files.size(), 8u) << "the first eight, the PDF left out";
    EXPECT_EQ(got.sales[0].files[0], pictures + "widget2.jpg");
    EXPECT_EQ(got.sales[0].files[7], pictures + "widget9.jpg");
    EXPECT_EQ(got.sales[1].text, "MANUAL              line 2");
    EXPECT_TRUE(got.sales[1].files.empty()) << "listed, with no pictures";
    EXPECT_EQ(got.sales[2].text, "MANUAL              line 4") << "line 3 has no item";
    ASSERT_EQ(got.costs.size(), 1u);
    // The text of a cost row is built from the sku, padded to 20 characters, and the description.
    EXPECT_EQ(got.costs[0].text, "WIDGET              Garden widget");
    EXPECT_EQ(got.costs[0].scode, widget);
    ASSERT_EQ(got.own.size(), 8u);
    EXPECT_EQ(got.own[1].desc, "Own picture 3");
    EXPECT_EQ(got.own[0].file, docs + "own1.png") << "a bare name lies in the documents folder";
}

TEST_F(DocumentImages, AUserChoosesDropsAndRemovesImagesOnThePageAndThePostingStoresThem) {
    attach("I", widget, 1, picture("widget1.png"));
    attach("I", widget, 2, picture("widget2.png"));
    sl_tran_invoice* w = ready("NI", "documentoutput1", root + "/invoice.pdf");
    ASSERT_NE(w, nullptr);
    w->document().invoice_top = 2;
    app->activate_page(w->pages(), "Images");
    auto& list = w->get<forms::ListBox>("Page.Images.Pageframe1.Sales.List1");
    ASSERT_EQ(list.rows(), std::vector<std::string>{"Garden widget"});
    auto& tile2 = w->get<forms::Image>("Page.Images.Pageframe1.Sales.Image2");
    EXPECT_EQ(tile2.picture(), "") << "nothing shown before a row is chosen";
    app->mouse_enter(tile2);
    EXPECT_EQ(w->help_line(), "No image available.");
    app->select_row(list, 1);
    EXPECT_EQ(tile2.picture(), pictures + "widget2.png");
    // Clicking a tile puts its picture into the next free slot, with the text of the selected row
    // as the description.
    app->click(tile2);
    auto& slot1 = w->get<forms::Image>("Page.Images.image1");
    EXPECT_EQ(slot1.picture(), pictures + "widget2.png");
    EXPECT_EQ(text_of((*w)["Page.Images.image_text1"].value()), "Garden widget");
    // A file dropped on an empty slot lands in the next free one.
    app->drop_files((*w)["Page.Images.image4"], {picture("logo.png")});
    EXPECT_TRUE(w->document().image_temp[1]);
    // An empty slot shows blank.png, whereas an empty candidate tile has no picture name at all.
    EXPECT_NE(w->get<forms::Image>("Page.Images.image2").picture(), "blank.png");
    app->set_value_as_user((*w)["Page.Images.image_text2"], Value("Our logo"));
    // A right click removes the slot's picture, so the logo and its typed description move from
    // slot 2 to slot 1.
    app->right_click(slot1);
    EXPECT_EQ(w->document().images_qty, 1);
    EXPECT_EQ(text_of((*w)["Page.Images.image_text1"].value()), "Our logo") << "the description moves with it";
    EXPECT_EQ(w->get<forms::Image>("Page.Images.image2").picture(), "blank.png");
    // The logo plus five clicks fills all six slots, so the next click brings up the message. The
    // expected answer has to be queued before that click.
    for (int k = 0; k < 5; ++k) app->click(tile2);
    ui.expect_message(image_max_text, Answer::Ok);
    app->click(tile2);
    EXPECT_EQ(ui.last_message()->message.title, image_max_title);
    // Goes from the last slot down because each removal closes the gap. Counting up, the pictures
    // that moved down would be passed over. Only the logo in slot 1 remains.
    for (int k = 6; k >= 2; --k) app->right_click(w->get<forms::Image>("Page.Images.image" + std::to_string(k)));

    app->activate_page(w->pages(), "Text");
    ui.expect_message("Ready for this invoice to be be posted to the customer account and then printed out?  ",
                      Answer::Yes);
    app->click((*w)["Page.Text.cmd_print_post"]);
    ASSERT_EQ(w->document().tran_status, "E");
    const std::string code = w->document().tcode;
    // A separate session reads what was posted, not what the window still holds in memory.
    db::DataSession other(environment());
    db::Cursor& th = header_of(other, code);
    std::string digits = text::trim(code);
    digits = std::string(8 - digits.size(), '0') + digits;
    // The logo was dropped into slot 2 but is stored as -1, because the name is formed when the
    // document is stored, from the slot the picture has by then.
    EXPECT_EQ(th.trimmed(data::sl_th::th_ifile1), docs + "SLTH" + digits + "-1.png");
    EXPECT_EQ(th.trimmed(data::sl_th::th_itext1), "Our logo");
    EXPECT_TRUE(fs::exists(docs + "SLTH" + digits + "-1.png"));
    EXPECT_EQ(th.trimmed(data::sl_th::th_ifile2), "");
    EXPECT_EQ(th.trimmed(data::sl_th::th_itext2), "");
}

TEST_F(DocumentImages, AViewOnlyUserSeesNoItemPictures) {
    attach("I", widget, 1, picture("widget1.png"));
    sl_tran_invoice* w = ready("NI", "documentoutput1", root + "/invoice.pdf");
    ASSERT_NE(w, nullptr);
    w->document().invoice_top = 2;
    // The profile is changed before the Images page is opened. The resize makes sure that position
    // 2 exists before it is set to the view-only level.
    change([](frame::CompanyContext& c) {
        c.user_profile.resize(100, '0');
        c.user_profile[2] = '2';
    });
    app->activate_page(w->pages(), "Images");
    auto& list = w->get<forms::ListBox>("Page.Images.Pageframe1.Sales.List1");
    ASSERT_EQ(list.row_count(), 1);
    app->select_row(list, 1);
    // The row is still listed and can be selected; only its picture is withheld.
    EXPECT_EQ(w->get<forms::Image>("Page.Images.Pageframe1.Sales.Image1").picture(), "");
}

}  // namespace
}  // namespace acc::sales
