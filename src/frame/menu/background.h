// The background window behind the working windows, and the three procedures through
// which the Help and Navigate Web menus drive it.
//
// The window comes in two layouts, `app_background1` and `app_background2` (one class,
// opened by either name). Its page frame `pageframe1` holds the backgrounds: 1
// "Background Picture", 2 "Background Menu", 3 "Financial Summary", 4 "Internet", 5
// "Plain", 6 "User Guides". Each page shows a read-only text `txt_page`; choosing a page
// runs its click handler, which shows that background. Page 4 holds the web page control
// `web`: its value is the address shown, and the window keeps the pages visited for
// going back and forwards.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

class app_background : public Window {
public:
    explicit app_background(std::string name = "app_background1");
    bool Load() override;
    bool Init() override;

    // The background shown (the page whose click handler ran last); 0 before any.
    int shown_page() const { return shown_; }
    // The web page control of page 4.
    void go_back();
    void go_forward();
    void navigate(std::string_view url);
    const std::string& address() const;
    // Asks for the printer (the print dialog) and prints the web page's text through the
    // report engine's printing device; false when cancelled or not printed.
    bool print_page();

    // The pages of the background.
    forms::PageFrame& pages() const { return pageframe1_; }

private:
    void show_page(int n);
    void show_address();
    std::vector<std::string> history_;
    size_t at_ = 0;  // index into history_ of the page shown
    int shown_ = 0;

    // The window's controls, made with it.
    forms::PageFrame& pageframe1_;
    // Each page's text, and the web page's address, made with the window.
    std::array<forms::EditBox*, 6> txt_page_{};
    forms::TextBox* web_ = nullptr;
};

// On every open window whose name begins with `form_name` (letter case ignored), makes
// page `page` of its `pageframe1` active and runs that page's click handler. True.
bool select_background(Session& s, std::string_view form_name, int page);
// On the web page of the open background window: 1 back, 2 forwards, 3 to `url`
// (trimmed). `background` is the user's choice and does not alter the action. Nothing
// happens when no background window is open.
void navigate_background(Session& s, int background, int action, std::string_view url = {});
// Prints the web page of the open background window (the last one opened).
void print_background(Session& s, int background);

void register_background_windows(forms::Registry& r);

}  // namespace acc::frame
