// Two small services that reach outside the data folders: the output of a till
// receipt printer, and the program-location file that tells other programs where
// this program is installed and which version it is.
//
// Till port: the port name from the till settings is a device path (a serial or
// parallel port: its last part has no point, "/dev/ttyS0"), opened for writing and
// never created, which must be a device and not an ordinary file; or a file path
// ("/srv/till/receipt.txt"), deleted when it exists and created anew so that each
// opening starts an empty file. Opening goes through the `TillPorts` service of the
// session (`app_till_ports`; empty: `DeviceTillPorts`, this machine's own), which
// tests replace with `RecordingTillPorts`.
//
// Program-location file: "velmorant.ini" in the folder "Velmorant" of the user's
// configuration folder ($XDG_CONFIG_HOME, or ~/.config), five lines ended by CR LF:
//   <SOFTWARE>
//   <PROGRAM>Velmorant Accounts</PROGRAM>
//   <VERSION>app_version</VERSION>
//   <LOCATION>app_default_path without a trailing "/"</LOCATION>
//   </SOFTWARE>
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace acc::frame {

class Session;

// An open receipt output; closed when destroyed.
class TillOutput {
public:
    virtual ~TillOutput() = default;
    // Writes the text as it is; false when not all of it was written.
    virtual bool write(std::string_view text) = 0;
};

class TillPorts {
public:
    virtual ~TillPorts() = default;
    // Opens the output of that (trimmed, non-empty) name; nullptr when it cannot.
    virtual std::unique_ptr<TillOutput> open(const std::string& name) = 0;
};

// The files and devices of this machine.
class DeviceTillPorts : public TillPorts {
public:
    std::unique_ptr<TillOutput> open(const std::string& name) override;
};

// Records every opening and what was written; names listed in `refused` fail.
class RecordingTillPorts : public TillPorts {
public:
    std::unique_ptr<TillOutput> open(const std::string& name) override;
    std::vector<std::string> opened;            // names, in order
    std::map<std::string, std::string> output;  // per name: the text of its last opening
    std::vector<std::string> refused;
};

// True when the port name names a file rather than a device.
bool till_port_is_file(std::string_view name);

// Opens the till receipt output of that port name (blanks around it ignored) through
// the session's service; nullptr when it cannot be opened.
std::unique_ptr<TillOutput> till_open_port(Session& s, std::string_view name);

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config; empty when neither is known.
std::string user_config_folder();

// Writes the program-location file, replacing it whole. No configuration folder, a
// folder that cannot be made or a file that cannot be written is a run-time error.
void app_update_ini_file(Session& s);

}  // namespace acc::frame
