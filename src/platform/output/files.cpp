// Text, HTML and CSV file devices.
#include "platform/output/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace acc::output {

// Report output is built completely in memory as one string and only then goes to disk. The text,
// HTML and CSV writers turn their pages or rows into bytes and hand them to write_whole_file,
// which alone touches the file system and gives the result they return. The HTML path runs the
// title and each line through escape_html, and the CSV path gets its cells from csv_field.
std::string escape_html(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The bytes go to path + ".part" first, so a failed write leaves the old file at path untouched.
// The rename comes last and puts the complete file in place; both names lie in one directory.
OutputResult write_whole_file(const std::string& path, const std::string& bytes) {
    namespace fs = std::filesystem;
    std::string tmp = path + ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return OutputResult::failure("cannot create " + path + ": " + std::strerror(errno));
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the stream's buffer, so an error such as a full disk may show only now;
        // the test must follow the close.
        f.close();
        if (!f) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return OutputResult::failure("cannot write " + path);
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return OutputResult::failure("cannot replace " + path + ": " + ec.message());
    }
    return OutputResult::success();
}

std::string html_text(const TextDocument& doc) {
    std::string out =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + escape_html(doc.title) +
        "</title>\n<style>\npre { font-family: monospace; font-size: 10pt; margin: 0 0 2em 0; }\n"
        "pre.page { page-break-after: always; }\npre.page:last-of-type { page-break-after: auto; }\n"
        "</style>\n</head>\n<body>\n";
    for (const auto& page : doc.pages) {
        out += "<pre class=\"page\">";
        for (size_t i = 0; i < page.lines.size(); ++i) {
            // Breaks go between lines, not after the last one, so two lines give one break.
            if (i) out += '\n';
            out += escape_html(page.lines[i]);
        }
        out += "</pre>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

OutputResult write_text_file(const TextDocument& doc, const std::string& path) {
    std::string out;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        if (p) out += '\f';
        for (const auto& line : doc.pages[p].lines) out += line + "\r\n";
    }
    return write_whole_file(path, out);
}

OutputResult write_html_file(const TextDocument& doc, const std::string& path) {
    return write_whole_file(path, html_text(doc));
}

std::string csv_field(const Value& v, const DateFormat& dates) {
    switch (v.kind()) {
        case Value::Kind::Null: return "";
        case Value::Kind::Text: {
            std::string out = "\"";
            for (char c : v.text()) {
                // The text 5" pipe becomes "5"" pipe"; an empty text gives "" and so differs from
                // a null, which gives nothing.
                if (c == '"') out += '"';
                out += c;
            }
            return out + "\"";
        }
        case Value::Kind::Number: return v.number().to_string();
        case Value::Kind::Integer: return std::to_string(v.integer());
        case Value::Kind::Logical: return v.logical() ? "TRUE" : "FALSE";
        case Value::Kind::Date: return v.date().blank() ? "" : v.date().dtoc(dates);
        case Value::Kind::DateTime:
            return v.datetime().blank() ? "" : v.datetime().date().dtoc(dates) + " " + v.datetime().time_text();
    }
    return "";
}

OutputResult write_csv_file(const Sheet& sheet, const std::string& path, const DateFormat& dates) {
    std::string out;
    for (const auto& row : sheet.rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            // A null cell still takes its place in the row: text A, null and true give "A",,TRUE.
            if (c) out += ',';
            out += csv_field(row[c], dates);
        }
        out += "\r\n";
    }
    return write_whole_file(path, out);
}

}  // namespace acc::output
