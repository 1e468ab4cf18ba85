// Plugs the output devices into the text report engine of a session: the paged devices
// (PDF files and views, printers) the program hands over, the spreadsheet files of the
// output library and e-mail through SMTP.
#pragma once

#include "platform/output/paged.h"

namespace acc::frame {
class Session;
void plug_output_devices(Session& s, const output::PagedDevices& paged);
}  // namespace acc::frame
