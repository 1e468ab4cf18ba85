// The devices a run's finished pages are handed to while it goes on.
#include "frame/report/report_stream.h"

#include <unistd.h>

#include <algorithm>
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

// A page as a sink keeps it: the lines' texts copied to their size, their cells taken.
std::vector<ReportLine> taken_page(std::vector<ReportLine>& lines) {
    std::vector<ReportLine> out;
    out.reserve(lines.size());
    for (ReportLine& l : lines) out.push_back(ReportLine{l.kind, l.text, std::move(l.cells)});
    return out;
}

// Every device that takes the run whole.
class WholeRun : public ReportPageSink {
public:
    explicit WholeRun(const std::string& title) { run_.title = title; }
    const std::vector<ReportLine>& page(Session&, std::vector<ReportLine>& lines) override {
        return run_.pages.emplace_back(taken_page(lines));
    }
    bool end(Session& s) override { return report_engine(s).delivery.deliver(s, run_, s.report.output); }

private:
    ReportRun run_;
};

// "View (text)": the viewer, opened with the first page.
class ViewedRun : public ReportPageSink {
public:
    explicit ViewedRun(std::string title) : title_(std::move(title)) {}
    const std::vector<ReportLine>& page(Session& s, std::vector<ReportLine>& lines) override {
        if (!opened_) {
            // A viewer that opens modal is closed again before the run goes on: it takes a
            // copy, the run keeps its page.
            if (s.app_modal > 0) {
                open(s, ReportRun{title_, {lines}});
                return lines;
            }
            // Page 1 is on the screen the sooner for its lines being taken whole, not
            // copied: the viewer gives their room back to the engine when the run is
            // abandoned.
            ReportRun run{title_, {}};
            run.pages.push_back(std::move(lines));  // not through a list, which copies
            open(s, std::move(run));
        } else if (view_ && s.is_open(view_)) {
            view_->add_page(taken_page(lines));
        } else {
            return lines;  // a viewer the user closed meanwhile takes no more
        }
        if (!view_ || !s.is_open(view_)) throw std::logic_error("the report viewer closed as it took a page");
        return view_->run().pages.back();
    }
    bool end(Session& s) override {
        if (!opened_) open(s, ReportRun{title_, {}});
        return view_ != nullptr;
    }
    void clear(Session& s) override {
        if (view_ && s.is_open(view_)) {
            for (std::vector<ReportLine>& page : view_->take_run().pages) keep_room(report_engine(s), page);
            s.release(*view_);
        }
        view_ = nullptr;
    }

private:
    void open(Session& s, ReportRun run) {
        opened_ = true;
        auto view = std::make_unique<app_report_view>(std::move(run));
        // Known while it opens: a fault once it is on the screen finds it to close.
        view_ = view.get();
        view_ = dynamic_cast<app_report_view*>(s.open(std::move(view)));
    }

    std::string title_;
    bool opened_ = false;
    app_report_view* view_ = nullptr;
};

// A scratch file of the run in the report temp folder, gone unless moved elsewhere.
class ScratchFile {
public:
    ScratchFile(Session& s, const std::string& title, const char* ext) {
        static std::atomic<int> made{0};
        path_ = temp_file(s, title, "." + std::to_string(::getpid()) + "-" + std::to_string(++made) + ext);
        out_.open(path_, std::ios::binary | std::ios::trunc);
        if (!out_) throw std::runtime_error("Cannot write the file " + path_);
    }
    ~ScratchFile() { drop(); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }
    // Pieces are gathered and reach the file a stretch at a time: `put` appends one to
    // what is gathered, in place.
    template <class Put>
    void write_with(Put&& put) {
        if (pending_.capacity() < scratch_buffer_bytes) pending_.reserve(scratch_buffer_bytes);
        put(pending_);
        if (pending_.size() >= scratch_buffer_bytes) flush();
    }
    void write(std::string_view t) {
        write_with([&](std::string& out) { out.append(t); });
    }
    void close() {
        flush();
        out_.close();
        if (out_.fail()) throw std::runtime_error("Cannot write the file " + path_);
    }
    // The file becomes `path` (copied when it lies on another file system).
    void move_to(const std::string& path) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::rename(path_, path, ec);
        if (ec) {
            fs::copy_file(path_, path, fs::copy_options::overwrite_existing, ec);
            if (ec) throw std::runtime_error("Cannot write the file " + path);
            fs::remove(path_, ec);
        }
        path_.clear();
    }
    void drop() {
        pending_.clear();
        if (out_.is_open()) out_.close();
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove(path_, ec);
        path_.clear();
    }

private:
    void flush() {
        if (pending_.empty()) return;
        out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
        pending_.clear();
        if (!out_) throw std::runtime_error("Cannot write the file " + path_);
    }

    std::string path_;
    std::ofstream out_;
    std::string pending_;  // written, not yet in the file
};

// The text, HTML and CSV files and the HTML view: the run's form written page by page
// into a scratch file, which becomes the output when the run ends.
class SpooledFile : public ReportPageSink {
public:
    SpooledFile(Session& s, std::string code, std::string title)
        : code_(std::move(code)), title_(std::move(title)), part_(s, title_, ".part") {
        if (code_ == device::file_html || code_ == device::view_html) part_.write(html_head(title_));
    }

    const std::vector<ReportLine>& page(Session& s, std::vector<ReportLine>& lines) override {
        part_.write_with([&](std::string& out) {
            if (code_ == device::file_text) {
                append_text_page(out, lines, first_);
            } else if (code_ == device::file_csv) {
                sheet_.page(lines, [&](std::vector<Value> row, std::vector<std::string>) { append_csv_row(s, out, row); });
            } else {
                append_html_page(out, lines);
            }
        });
        first_ = false;
        return lines;
    }

    bool end(Session& s) override {
        if (code_ == device::file_html || code_ == device::view_html) part_.write(html_tail);
        part_.close();
        if (code_ == device::view_html) {
            const std::string path = temp_file(s, title_, ".html");
            part_.move_to(path);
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
        part_.move_to(*path);
        return true;
    }

    void clear(Session&) override { part_.drop(); }

private:
    std::string code_, title_;
    ScratchFile part_;
    bool first_ = true;
    SheetRows sheet_;
};

// The devices that draw pages (PDF, printing): the layout of every page depends on the
// widest line and the longest page of the whole run, so the pages' lines are spooled to a
// scratch file as they come, and read back one page at a time into the device when the run
// ends (which draws each before the next is read).
class PagedRun : public ReportPageSink {
public:
    PagedRun(Session& s, std::string title) : title_(std::move(title)), spool_(s, title_, ".pages") {}

    const std::vector<ReportLine>& page(Session&, std::vector<ReportLine>& lines) override {
        std::string piece;
        put_count(piece, lines.size());
        for (const ReportLine& l : lines) {
            put_count(piece, l.text.size());
            piece += l.text;
            widest_ = std::max(widest_, text::length(l.text));
        }
        rows_ = std::max(rows_, lines.size());
        spool_.write(piece);
        return lines;
    }

    bool end(Session& s) override {
        spool_.close();
        Pages pages(spool_.path());
        pages.title = title_;
        pages.width = static_cast<int>(std::max<size_t>(widest_, 80));
        pages.landscape = report_landscape(pages.width);
        pages.rows = rows_;
        const bool sent = report_engine(s).delivery.deliver_pages(s, pages, s.report.output);
        spool_.drop();
        return sent;
    }

    void clear(Session&) override { spool_.drop(); }

private:
    // A count as four bytes, lowest first.
    static void put_count(std::string& out, size_t n) {
        for (int k = 0; k < 4; ++k) out += static_cast<char>((n >> (8 * k)) & 0xff);
    }
    // The spooled pages read back in order.
    class Pages : public output::TextPages {
    public:
        explicit Pages(const std::string& path) : in_(path, std::ios::binary) {
            if (!in_) throw std::runtime_error("Cannot read the file " + path);
        }
        bool next(output::TextPage& page) override {
            size_t lines = 0;
            if (!count(lines)) return false;
            page.lines.resize(lines);
            for (std::string& l : page.lines) {
                size_t n = 0;
                if (!count(n)) throw std::runtime_error("The report's spooled pages are cut short");
                l.resize(n);
                if (n && !in_.read(l.data(), static_cast<std::streamsize>(n)))
                    throw std::runtime_error("The report's spooled pages are cut short");
            }
            return true;
        }

    private:
        bool count(size_t& n) {
            unsigned char b[4];
            if (!in_.read(reinterpret_cast<char*>(b), 4)) return false;
            n = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<size_t>(b[3]) << 24);
            return true;
        }
        std::ifstream in_;
    };

    std::string title_;
    ScratchFile spool_;
    size_t widest_ = 0, rows_ = 1;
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
        if (report_paged_device(s, index)) return std::make_unique<PagedRun>(s, title);
    }
    return std::make_unique<WholeRun>(title);
}

}  // namespace acc::frame
