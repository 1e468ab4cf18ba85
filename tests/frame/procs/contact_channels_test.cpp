// The "Contact" action of additional contact records and the Skype actions: the link
// each kind opens through the shell, handles that cannot change the link, refused
// web addresses and WhatsApp numbers.
#include <gtest/gtest.h>

#include "frame/procs/contact_channels.h"
#include "support/frame_fixture.h"
#include "platform/forms/form.h"

namespace acc::frame::testing {
namespace {

using Links = std::vector<std::string>;

// Presses the Contact action through aci_go, and the Skype actions through skype_api, then
// compares what the fixture recorded as opened or shown. Comparing the complete list of links
// makes an extra opening fail a test just as a wrong link does.
class ContactTest : public FrameTest {
protected:
    // What one Contact press opens.
    Links go(int kind, const std::string& address, bool expect_result = true) {
        // Messages are not cleared here, so a test that counts them has to clear them before each
        // press.
        ui.shell_opened.clear();
        // The result tells whether the kind is handled, not whether a link opened: a refused
        // address still expects true.
        EXPECT_EQ(aci_go(*app, kind, address), expect_result) << kind << " " << address;
        return ui.shell_opened;
    }
};

TEST_F(ContactTest, EachKindOpensItsServicesAddress) {
    // One leading @ is dropped for kind 7, so "@@anne" keeps its second as %40. WhatsApp numbers
    // lose punctuation and leading zeros only: "0044 7700" begins 447700, while the inner zero of
    // "+44 (0)20" stays, giving 44020.
    const struct {
        int kind;
        const char* address;
        const char* link;
    } cases[] = {
        {6, " anne.smith ", "https://www.facebook.com/anne.smith"},
        {7, "@anne", "https://twitter.com/#!/anne"},
        {7, "anne", "https://twitter.com/#!/anne"},
        {7, "@@anne", "https://twitter.com/#!/%40anne"},
        {10, "anne", "https://myspace.com/anne"},
        {11, "anne_shop", "https://www.ebay.com/usr/anne_shop"},
        {12, "+44 (0)20 7946 0000", "https://api.whatsapp.com/send?phone=4402079460000"},
        {12, "0044 7700 900123", "https://api.whatsapp.com/send?phone=447700900123"},
        {13, "AnneMakes", "https://www.youtube.com/c/AnneMakes"},
        {14, "anne", "https://www.tiktok.com/anne"},
        {15, "anne", "https://www.instagram.com/anne"},
        {16, "anne", "https://www.snapchat.com/add/anne"},
        {17, "anne", "https://www.reddit.com/anne"},
        {5, " anne@example.com ", "mailto:anne@example.com"},
        {4, "https://example.com/a?b=1#c", "https://example.com/a?b=1#c"},
    };
    for (const auto& k : cases) EXPECT_EQ(go(k.kind, k.address), Links{k.link}) << k.kind << " " << k.address;
}

TEST_F(ContactTest, WhatTheUserTypedCannotChangeTheLink) {
    // Encoded slashes keep the handle a single path segment, and an encoded ? or # cannot start a
    // query or fragment.
    EXPECT_EQ(go(6, "x/../../evil.com?a=1#f"), Links{"https://www.facebook.com/x%2F..%2F..%2Fevil.com%3Fa%3D1%23f"});
    EXPECT_EQ(go(16, "a b&c"), Links{"https://www.snapchat.com/add/a%20b%26c"});
    // The @ stays readable, but ?, = and & are encoded, so no bcc or body field is added to the
    // mail.
    EXPECT_EQ(go(5, "anne@example.com?bcc=all@example.com&body=x"),
              Links{"mailto:anne@example.com%3Fbcc%3Dall@example.com%26body%3Dx"});
    // A full web address keeps its own structure; just the space, quote and angle brackets are
    // encoded.
    EXPECT_EQ(go(4, "http://example.com/my file\"<x>"), Links{"http://example.com/my%20file%22%3Cx%3E"});
}

TEST_F(ContactTest, WebAddressesOpenOnlyAllowedSchemesOrFiles) {
    EXPECT_EQ(go(4, "www.example.com"), Links{"https://www.example.com"});
    // A file path reaches the shell unencoded, with its space intact.
    EXPECT_EQ(go(4, "/home/anne/price list.pdf"), Links{"/home/anne/price list.pdf"});
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "smb://server/share", "ms-settings:x"}) {
        ui.clear_messages();
        EXPECT_TRUE(go(4, refused).empty()) << refused;
        ASSERT_EQ(ui.messages().size(), 1u) << refused;
        EXPECT_EQ(ui.messages()[0].message.title, "Communication failed");
    }
}

TEST_F(ContactTest, WhatsAppNumberWithoutDigitsIsRefusedAndOtherKindsDoNothing) {
    // "000" does contain digits, but nothing remains once leading zeros are dropped.
    for (const char* number : {"000", "n/a", ""}) {
        ui.clear_messages();
        EXPECT_TRUE(go(12, number).empty()) << number;
        ASSERT_EQ(ui.message_texts(), std::vector<std::string>{"Telephone number for WhatsApp appears to be invalid?  "});
        EXPECT_EQ(ui.messages()[0].message.title, "Communication failed");
        EXPECT_EQ(ui.messages()[0].message.icon, forms::Icon::Stop);
    }
    ui.clear_messages();
    // Unhandled kinds return false and stay silent, unlike a refused number.
    for (int kind : {0, 1, 2, 3, 8, 18}) EXPECT_TRUE(go(kind, "anne", false).empty()) << kind;
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ContactTest, SkypeKindOpensThePhoneWindowAndActionsOpenSkypeLinks) {
    std::string given;
    // The form writes into a string owned by the test, so the value can be read whatever happens
    // to the form.
    registry.add("app_skype", [&given] {
        struct Phone : forms::Form {
            std::string& into;
            explicit Phone(std::string& i) : Form("app_skype"), into(i) {}
            bool Init() override {
                into = param(1).text();
                return true;
            }
        };
        return std::make_unique<Phone>(given);
    });
    // Kind 9 hands the trimmed handle to the form as parameter 1 and opens nothing through the
    // shell.
    EXPECT_TRUE(go(9, " anne.smith ").empty());
    EXPECT_EQ(given, "anne.smith");
    EXPECT_EQ(app->forms_open("app_skype"), 1);

    ui.shell_opened.clear();
    // Actions 0 and 4 add no link, so these five calls yield three.
    for (int action : {1, 2, 3, 0, 4}) skype_api(*app, action, " live:anne.smith ");
    skype_api(*app, 1, "bob?call&x");
    EXPECT_EQ(ui.shell_opened, (Links{"skype:live:anne.smith?chat", "skype:live:anne.smith?call",
                                      "skype:live:anne.smith?call&video=true", "skype:bob%3Fcall%26x?chat"}));
}

}  // namespace
}  // namespace acc::frame::testing
