// Plugs the output library's devices (PDF files and views, printers, spreadsheet files,
// e-mail through SMTP) into the text report engine of a session.
#pragma once

namespace acc::frame {
class Session;
void plug_output_devices(Session& s);
}  // namespace acc::frame
