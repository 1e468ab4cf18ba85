// The document output operations over layouts: the layout read, filled and handed to the
// plugged PDF maker.
#include "frame/layout/layout_output.h"

#include <memory>

#include "frame/session.h"
#include "platform/forms/ui_services.h"

namespace acc::frame::layout {

void plug_layout_devices(Session& s, LayoutDevices devices) {
    s.layout_devices = std::make_shared<LayoutDevices>(std::move(devices));
}

std::string layout_file(const std::string& layout) { return layout + ".json"; }

bool check_report(const std::string& layout) {
    return !layout.empty() && load_layout(layout_file(layout)).ok();
}

Result<std::string> output_report_form_to_pdf(Session& s, const std::string& layout,
                                              const RecordSource& src, const std::string& path, bool ask) {
    using R = Result<std::string>;
    Result<Layout> l = load_layout(layout_file(layout));
    if (!l) return R::refused(l.reason());
    if (!s.layout_devices || !s.layout_devices->write_pdf) return R::refused("no PDF maker available");
    std::string file = path;
    if (ask || file.empty()) {
        file = s.ui().put_file("PDF files (*.pdf)", ask ? path : std::string(), "document.pdf",
                               "Save document as");
        if (file.empty()) return R::refused("cancelled");
    }
    output::OutputResult r = s.layout_devices->write_pdf(fill_layout(*l, src), file);
    if (!r) return R::refused(r.error);
    return file;
}

}  // namespace acc::frame::layout
