// The network settings report and the tax-authority test-service connection settings.
//
// `network_registry_settings` checks the client-side caching of the network file system
// that holds the company data folder; cached file information, cached "file not found"
// answers and cached directory listings must all be off on every workstation, or two
// workstations can see different states of the shared data and index files. On this
// platform the settings are the mount options of the data folder's mount (read from the
// mount table, never changed):
//   acregmax     time file information is cached (from actimeo, or 0 with noac, when
//                not given on its own)
//   lookupcache  caching of lookups; "none" and "positive" keep no "not found" answers
//                and count as 0, "all" counts as 1
//   acdirmax     time directory information is cached (from actimeo / noac likewise)
// A folder on a local file system has no network client settings: the key then holds
// no values. The report has one line per finding, each ended by CR LF; the report for
// the company adds the journal mode its data set runs in (`data_set_journal`): the
// write-ahead log, shared by the programs of one computer only, or the rollback journal
// that a data folder on a network file system keeps.
//
// `uk_hmrc_json_setup` gives the VAT return submission its connection settings for the
// tax authority's test service, from the installation's configuration file
// "tax_service_test.cfg" in the system folder: the API address, the client ID, and the
// client secret and server token sealed under the installation key (never in the clear).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace acc::db {
class Database;
}

namespace acc::frame {

class Session;

// ---- The platform's store of network client settings.
struct RegistryValue {
    std::string name;
    std::string value;
    std::string type;  // "N" for a number, "C" for text
};
struct RegistryKey {
    bool opened = false;               // the key could be read
    std::string name;                  // the key, as the report names it
    std::vector<RegistryValue> values;
};
inline constexpr const char* mount_table = "/proc/self/mounts";
// The network client settings that apply to `folder`, from a mount table in the format
// of /proc/self/mounts.
RegistryKey read_network_client_key(const std::string& folder, const std::string& mounts_file = mount_table);

// The names checked, in order.
inline const std::vector<std::string> network_cache_settings = {"acregmax", "lookupcache", "acdirmax"};
// The report over a key already read.
std::string network_registry_settings(const RegistryKey& key);
// The journal line of the report for a database.
std::string data_set_journal(db::Database& db);
// The report for the company data folder of this workstation, with its journal line.
std::string network_registry_settings(Session& s);

// ---- Tax-authority JSON interface.
// Held by the submission window that asks for them.
struct HmrcJsonSettings {
    std::string m_hmrc_json_client_id;
    std::string m_hmrc_json_client_secret;
    std::string m_hmrc_json_server_token;
    std::string m_hmrc_json_url_server;
    std::string m_hmrc_json_url_access;
};
// The test service's values as configured for the installation.
struct TaxServiceTestConfig {
    std::string api_url;        // the test service's API address, without a trailing "/"
    std::string client_id;
    std::string client_secret;  // in memory only; sealed in the file
    std::string server_token;   // in memory only; sealed in the file
};
inline constexpr const char* tax_service_test_file = "tax_service_test.cfg";
// Writes the configuration (secret and token sealed under the installation key).
void save_tax_service_test_config(const Session& s, const TaxServiceTestConfig& config);
// Reads it; nullopt when the file is missing or a sealed value does not open.
std::optional<TaxServiceTestConfig> load_tax_service_test_config(const Session& s);

// For service 2 (VAT return) with app_uk_hmrc_vat_test on: sets the five settings to the
// test service's values; in every other case (and without a readable configuration)
// sets nothing.
void uk_hmrc_json_setup(const Session& s, HmrcJsonSettings& settings);

}  // namespace acc::frame
