// The company data key: 32 random characters made when a company is created, kept in
// the company's settings sealed under the installation key, and opened again when the
// company is opened. The company's enciphered settings (its SMTP login) are sealed
// under it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace acc::frame {

// 32 characters from the operating system's random source, each of code 1 to 254.
std::string make_company_data_key();
// The key sealed under the installation key of the system folder (AES-256-GCM), as text.
std::string seal_company_data_key(const std::string& system_folder, std::string_view key);
// The key back from its sealed text; none when it does not open under this installation.
std::optional<std::string> open_company_data_key(const std::string& system_folder, std::string_view sealed);

}  // namespace acc::frame
