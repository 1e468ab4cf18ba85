// Two small helpers of the frame: ending the borderless start-up web window
// `app_web_noframe` in favour of the main menu, and loading the table of file-type
// icons with which lists of attached files show each file by its type.
//
// The icons lie in "graphics/files/" below the program folder; each is named with a
// five-character prefix, the file type it stands for, a point and the icon's own
// extension ("file_pdf.png" stands for "pdf"). `app_file_image` holds the picture path
// in the form the windows' pictures use, "graphics\files\" + the icon file's name.
#pragma once

namespace acc::frame {

class Session;

// Releases `app_web_noframe` when it is open and builds and shows the main menu.
void close_startup_web_form(Session& s);
// Fills app_file_type, app_file_image and app_file_type_count from the icon folder
// (in the folder's order); an empty or missing folder leaves them as they are, with a
// count of 0.
void app_load_file_types(Session& s);

}  // namespace acc::frame
