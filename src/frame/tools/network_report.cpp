// The network settings report and the tax-service test connection settings.
#include "frame/tools/network_report.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace fs = std::filesystem;

namespace {

// The mount table writes blanks, tabs, new lines and backslashes as octal escapes.
std::string unescape_mount_field(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Needs three characters after the backslash. "\040" is octal 40, or 32, and becomes a
        // blank; the index then moves past all four characters. A backslash without three octal
        // digits after it is copied as it stands.
        if (s[i] == '\\' && i + 3 < s.size()) {
            const std::string oct = s.substr(i + 1, 3);
            if (oct.size() == 3 && oct.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(oct, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

bool is_network_fs(const std::string& type) {
    return type == "cifs" || type == "smb3" || type == "smbfs" || type == "nfs" || type == "nfs4";
}

bool all_digits(const std::string& v) { return !v.empty() && v.find_first_not_of("0123456789") == std::string::npos; }

// Compares whole path components, not characters, so "/data2" does not count as lying under
// "/data". A folder lies under itself, and everything absolute lies under "/".
bool under(const fs::path& folder, const fs::path& mount) {
    auto f = folder.begin();
    for (auto m = mount.begin(); m != mount.end(); ++m, ++f) {
        if (m->empty()) continue;  // a trailing separator
        if (f == folder.end() || *f != *m) return false;
    }
    return true;
}

std::string number_or_text_type(const std::string& v) { return all_digits(v) ? "N" : "C"; }

}  // namespace

// Finds the mount that holds the folder and turns its options into the values that
// network_registry_settings reports on. opened stays false when the table cannot be read, the
// folder is empty or no mount matches; name then still holds the path of the mount table.
RegistryKey read_network_client_key(const std::string& folder, const std::string& mounts_file) {
    RegistryKey key;
    key.name = mounts_file;
    std::ifstream f(mounts_file);
    if (!f || folder.empty()) return key;
    std::error_code ec;
    // Links in the existing part of the path are resolved first, because the table lists real
    // mount points and a linked path would match the wrong one.
    fs::path target = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    std::string best_point, best_type, best_options;
    bool found = false;
    for (std::string line; std::getline(f, line);) {
        std::istringstream in(line);
        std::string device, point, type, options;
        // Only the first four fields are needed; a line with fewer is passed over.
        if (!(in >> device >> point >> type >> options)) continue;
        point = unescape_mount_field(point);
        if (!under(target, fs::path(point))) continue;
        // The longest mount point is the nearest one: for "/srv/data/x", "/srv/data" wins over
        // "/srv" and "/". With equal lengths the later line wins, as a later mount on the same
        // point covers the earlier one.
        if (!found || point.size() >= best_point.size()) {
            best_point = point;
            best_type = type;
            best_options = options;
            found = true;
        }
    }
    if (!found) return key;
    key.opened = true;
    key.name = "mount options of " + best_point + " (" + best_type + ")";
    if (!is_network_fs(best_type)) return key;  // a local file system: no network client settings

    std::map<std::string, std::string> opts;
    std::istringstream list(best_options);
    for (std::string o; std::getline(list, o, ',');) {
        size_t eq = o.find('=');
        // "rw,actimeo=30" gives "rw" with an empty value and "actimeo" with "30". Options without
        // a value must be kept, since noac is looked up by its presence alone.
        opts[eq == std::string::npos ? o : o.substr(0, eq)] = eq == std::string::npos ? "" : o.substr(eq + 1);
    }
    // The order of the tests decides: a setting's own option comes first, then actimeo, which
    // stands for all the times, then noac, which counts as 0. With "actimeo=30" and noac both
    // there, the result is 30.
    auto attribute_time = [&](const std::string& name) -> std::optional<std::string> {
        if (opts.count(name)) return opts[name];
        if (opts.count("actimeo")) return opts["actimeo"];
        if (opts.count("noac")) return std::string("0");
        return std::nullopt;
    };
    for (const std::string& name : network_cache_settings) {
        std::optional<std::string> v;
        if (name == "lookupcache") {
            if (opts.count(name)) {
                const std::string& mode = opts[name];
                // The mode is put as a number so the report can test it for zero. An unknown mode
                // stays as text, gets type "C" and is reported as not being a number.
                v = mode == "none" || mode == "positive" ? std::string("0") : mode == "all" ? std::string("1") : mode;
            }
        } else {
            v = attribute_time(name);
        }
        // A setting the options do not mention is left out, and the report then says it was not
        // found.
        if (v) key.values.push_back({name, *v, number_or_text_type(*v)});
    }
    return key;
}

// Writes one line for each setting in network_cache_settings, in that order, whatever the order of
// the key's values. A local file system gives an opened key without values and so the "No values"
// line.
std::string network_registry_settings(const RegistryKey& key) {
    const std::string crlf = "\r\n";
    if (!key.opened) return "Could not open registry key " + key.name + crlf;
    if (key.values.empty()) return "No values in registry key " + key.name + crlf;
    std::string report;
    for (const std::string& name : network_cache_settings) {
        const RegistryValue* found = nullptr;
        // Names are compared without regard to case, and the first match counts.
        for (const RegistryValue& v : key.values)
            if (text::lower(v.name) == text::lower(name)) {
                found = &v;
                break;
            }
        // The order matters: the zero test makes sense only once the value is known to be all
        // digits. It looks for any digit but 0, so "000" counts as zero and "10" does not.
        if (!found)
            report += "Key " + name + " not found, needs creating with a value of 0";
        else if (found->type != "N" || !all_digits(found->value))
            report += "Key " + name + " does not contain a number?";
        else if (found->value.find_first_not_of('0') != std::string::npos)
            report += "Key " + name + " needs setting to to zero";
        else
            report += "Key " + name + " already set to zero";
        report += crlf;
    }
    return report;
}

std::string data_set_journal(db::Database& db) {
    const std::string mode = db.journal_mode();
    // The mode is tested before the folder's place, so the two rollback reasons are given only
    // when no write-ahead log is in use.
    std::string why;
    if (mode == "wal")
        why = "write-ahead log; the data folder is on a disk of this computer, and only the programs of this "
              "computer may share it";
    else if (db.on_network())
        why = "rollback journal, as the data folder is on a network file system";
    else
        why = "rollback journal, as other workstations use the data folder through the network";
    return "Journal mode of the data set: " + mode + " (" + why + ")\r\n";
}

std::string network_registry_settings(Session& s) {
    std::string report = network_registry_settings(read_network_client_key(s.company().app_data_path));
    if (s.company().app_data_path.empty()) return report;
    // A database that cannot be opened adds a line to the report instead of ending it, so the
    // cache settings already gathered still reach the reader.
    try {
        report += data_set_journal(s.environment().database(db::Folder::Data));
    } catch (const std::exception& e) {
        report += std::string("The journal mode of the data set could not be read: ") + e.what() + "\r\n";
    }
    return report;
}

// ---- Tax-service test configuration.

namespace {
std::string config_path(const Session& s) { return (fs::path(s.program.system_path) / tax_service_test_file).string(); }
}  // namespace

// Writes one name=value line for each setting. The address and client id stand as plain text, the
// secret and the token sealed with the installation's key, so load_tax_service_test_config needs
// the same system path to open them.
void save_tax_service_test_config(const Session& s, const TaxServiceTestConfig& c) {
    sys::Bytes key = sys::installation_key(s.program.system_path);
    std::ofstream f(config_path(s), std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("Cannot write the file " + config_path(s));
    f << "api_url=" << c.api_url << "\n"
      << "client_id=" << c.client_id << "\n"
      << "client_secret=" << sys::seal_secret(key, c.client_secret) << "\n"
      << "server_token=" << sys::seal_secret(key, c.server_token) << "\n";
    if (!f) throw std::runtime_error("Cannot write the file " + config_path(s));
    f.close();
    // Set after every save, because rewriting an existing file keeps the permissions it had.
    fs::permissions(config_path(s), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
}

std::optional<TaxServiceTestConfig> load_tax_service_test_config(const Session& s) {
    std::ifstream f(config_path(s), std::ios::binary);
    if (!f) return std::nullopt;
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(f, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Splits at the first equals sign only, so a value may hold more of them: "client_id=a=b"
        // gives "a=b". Lines without one are ignored, and a name given twice keeps its last value.
        size_t eq = line.find('=');
        if (eq != std::string::npos) values[text::trim(line.substr(0, eq))] = text::trim(line.substr(eq + 1));
    }
    sys::Bytes key = sys::installation_key(s.program.system_path);
    auto secret = sys::open_secret(key, values["client_secret"]);
    auto token = sys::open_secret(key, values["server_token"]);
    // It is all or nothing: if either sealed value cannot be opened, the caller gets no settings
    // at all, the same as for a missing file.
    if (!secret || !token) return std::nullopt;
    // Slashes at the end are dropped because uk_hmrc_json_setup appends paths that begin with one.
    std::string url = values["api_url"];
    while (!url.empty() && url.back() == '/') url.pop_back();
    return TaxServiceTestConfig{url, values["client_id"], *secret, *token};
}

// Puts the test connection's settings over those in m. When the conditions do not hold or no
// settings can be loaded, m keeps what the caller put there; otherwise all five fields are
// replaced together, so test and other credentials are not mixed.
void uk_hmrc_json_setup(const Session& s, HmrcJsonSettings& m) {
    if (s.program.uk_hmrc_data_type != 2 || !s.program.uk_hmrc_vat_test) return;
    std::optional<TaxServiceTestConfig> c = load_tax_service_test_config(s);
    if (!c) return;
    m.m_hmrc_json_client_id = c->client_id;
    m.m_hmrc_json_client_secret = c->client_secret;
    m.m_hmrc_json_server_token = c->server_token;
    m.m_hmrc_json_url_server = c->api_url + "/organisations/vat/999999999/returns";
    m.m_hmrc_json_url_access = c->api_url + "/oauth/token";
}

}  // namespace acc::frame
