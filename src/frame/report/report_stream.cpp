// The devices a run's finished pages are handed to while it goes on.
#include "frame/report/report_stream.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "frame/report/report_delivery.h"
#include "frame/report/report_internal.h"
#include "frame/report/report_run.h"
#include "frame/report/saved_reports.h"
#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

using namespace report_detail;

namespace {

// Every device that takes the run whole.
class WholeRun : public ReportPageSink {
public:
    explicit WholeRun(const std::string& title) { run_.title = title; }
    void page(Session&, const std::vector<ReportLine>& lines) override { run_.pages.push_back(lines); }
    bool end(Session& s) override { return report_engine(s).delivery.deliver(s, run_, s.report.output); }

private:
    ReportRun run_;
};

// "View (text)": the viewer, opened with the first page.
class ViewedRun : public ReportPageSink {
public:
    explicit ViewedRun(std::string title) : title_(std::move(title)) {}
    void page(Session& s, const std::vector<ReportLine>& lines) override {
        if (!opened_) {
            open(s, ReportRun{title_, {lines}});
            return;
        }
        // A viewer the user closed meanwhile takes no more.
        if (view_ && s.is_open(view_)) view_->add_page(lines);
    }
    bool end(Session& s) override {
        if (!opened_) open(s, ReportRun{title_, {}});
        return view_ != nullptr;
    }
    void clear(Session& s) override {
        if (view_ && s.is_open(view_)) s.release(*view_);
        view_ = nullptr;
    }

private:
    void open(Session& s, ReportRun run) {
        opened_ = true;
        view_ = dynamic_cast<app_report_view*>(s.open(std::make_unique<app_report_view>(std::move(run))));
    }

    std::string title_;
    bool opened_ = false;
    app_report_view* view_ = nullptr;
};

// The text, HTML and CSV files and the HTML view: the run's form written page by page
// into a scratch file, which becomes the output when the run ends.
class SpooledFile : public ReportPageSink {
public:
    SpooledFile(Session& s, std::string code, std::string title) : code_(std::move(code)), title_(std::move(title)) {
        static std::atomic<int> made{0};
        part_ = temp_file(s, title_, "." + std::to_string(::getpid()) + "-" + std::to_string(++made) + ".part");
        out_.open(part_, std::ios::binary | std::ios::trunc);
        if (!out_) throw std::runtime_error("Cannot write the file " + part_);
        if (code_ == device::file_html || code_ == device::view_html) write(html_head(title_));
    }
    ~SpooledFile() override { drop(); }

    void page(Session& s, const std::vector<ReportLine>& lines) override {
        std::string piece;
        if (code_ == device::file_text) {
            append_text_page(piece, lines, first_);
        } else if (code_ == device::file_csv) {
            sheet_.page(lines, [&](std::vector<Value> row, std::vector<std::string>) { append_csv_row(s, piece, row); });
        } else {
            append_html_page(piece, lines);
        }
        first_ = false;
        write(piece);
    }

    bool end(Session& s) override {
        if (code_ == device::file_html || code_ == device::view_html) write(html_tail);
        out_.close();
        if (out_.fail()) throw std::runtime_error("Cannot write the file " + part_);
        if (code_ == device::view_html) {
            const std::string path = temp_file(s, title_, ".html");
            move_to(path);
            return s.ui().shell_open(path);
        }
        std::optional<std::string> path;
        if (code_ == device::file_text)
            path = choose_save_path(s, text_slot, s.report.folder_text, title_, ".txt", "Text files (*.txt)");
        else if (code_ == device::file_csv)
            path = choose_save_path(s, csv_slot, s.report.folder_csv, title_, ".csv", "CSV files (*.csv)");
        else
            path = choose_save_path(s, html_slot, s.report.folder_html, title_, ".html", "HTML files (*.html *.htm)");
        if (!path) return false;
        move_to(*path);
        return true;
    }

    void clear(Session&) override { drop(); }

private:
    void write(const std::string& t) {
        out_.write(t.data(), static_cast<std::streamsize>(t.size()));
        if (!out_) throw std::runtime_error("Cannot write the file " + part_);
    }
    // The scratch file becomes `path` (copied when it lies on another file system).
    void move_to(const std::string& path) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::rename(part_, path, ec);
        if (ec) {
            fs::copy_file(part_, path, fs::copy_options::overwrite_existing, ec);
            if (ec) throw std::runtime_error("Cannot write the file " + path);
            fs::remove(part_, ec);
        }
        part_.clear();
    }
    void drop() {
        if (out_.is_open()) out_.close();
        if (part_.empty()) return;
        std::error_code ec;
        std::filesystem::remove(part_, ec);
        part_.clear();
    }

    std::string code_, title_, part_;
    std::ofstream out_;
    bool first_ = true;
    SheetRows sheet_;
};

}  // namespace

std::unique_ptr<ReportPageSink> report_page_sink(Session& s, int index, const std::string& title) {
    if (s.report.device.empty()) app_get_report_types(s);
    const std::string name = report_type_name(s, index);
    const std::string code = text::upper(report_device_code(s, index));
    if (index >= 1 && !text::trim(name).empty()) {
        if (code == device::view_text) return std::make_unique<ViewedRun>(title);
        if (code == device::file_text || code == device::file_html || code == device::file_csv ||
            code == device::view_html)
            return std::make_unique<SpooledFile>(s, code, title);
    }
    return std::make_unique<WholeRun>(title);
}

}  // namespace acc::frame
