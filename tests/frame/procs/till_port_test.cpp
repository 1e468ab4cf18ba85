// The till receipt output (a fresh file each time, a device never created or written
// over when it is an ordinary file, the session's service) and the program-location
// file in the user's configuration folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "frame/procs/till_port.h"
#include "support/frame_fixture.h"

namespace acc::frame::testing {
namespace {

namespace fs = std::filesystem;

// Checks that receipt output goes to a fresh file, to an existing device or to the session's own
// port service, and that the program-location file lands in the right configuration folder. The
// helpers read and write files directly, so the results do not depend on the code under test.
// Tests that change the environment do so through ScopedEnv, which must outlive the calls that
// read the variables.
std::string read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
// Replaces any earlier content; the temporary stream is closed at the end of the statement, so the
// text is in the file when the call returns.
void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Sets environment variables for one test and puts them back after it.
class ScopedEnv {
public:
    void set(const char* name, const char* value) {
        // Only the first value met is kept, so after several calls for one name the destructor
        // still restores what stood before the test. An unset variable is kept as nullopt, apart
        // from an empty one.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto& [name, old] : saved_) {
            if (old) ::setenv(name.c_str(), old->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

using TillPortTest = FrameTest;

TEST_F(TillPortTest, AFileStartsEmptyAtEachOpening) {
    const std::string file = root + "/receipt.txt";
    write(file, "an earlier receipt, longer than the new one");
    {
        // The inner block ends the output's life before the file is read, so that nothing written
        // is still held back.
        auto out = till_open_port(*app, "  " + file + "  ");
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(out->write("NEW\r\n"));
    }
    EXPECT_EQ(read(file), "NEW\r\n");

    // A link left where the receipt goes is replaced, not followed.
    const std::string other = root + "/other.txt";
    write(other, "keep");
    fs::remove(file);
    fs::create_symlink(other, file);
    ASSERT_NE(till_open_port(*app, file), nullptr);
    EXPECT_EQ(read(other), "keep");
    EXPECT_FALSE(fs::is_symlink(file));
}

TEST_F(TillPortTest, ADeviceIsNeverCreatedNorAnOrdinaryFileWrittenOver) {
    // A name with no point in its last part is taken as a device, and a device that is not there
    // gives null.
    EXPECT_EQ(till_open_port(*app, root + "/ttyUSB9"), nullptr);
    EXPECT_FALSE(fs::exists(root + "/ttyUSB9"));

    write(root + "/lp0", "not a port");
    EXPECT_EQ(till_open_port(*app, root + "/lp0"), nullptr);
    EXPECT_EQ(read(root + "/lp0"), "not a port");

    auto out = till_open_port(*app, " /dev/null ");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->write("receipt"));
    EXPECT_EQ(till_open_port(*app, "   "), nullptr);

    // A point in a folder's name does not make the port a file.
    EXPECT_FALSE(till_port_is_file("/dev/serial.by-id/usb-printer"));
    EXPECT_TRUE(till_port_is_file("receipts/till1.prn"));
}

TEST_F(TillPortTest, TheSessionsServiceOpensTheTrimmedName) {
    auto ports = std::make_shared<RecordingTillPorts>();
    ports->refused = {"/dev/ttyS1"};
    app->program.till_ports = ports;
    auto out = till_open_port(*app, " /dev/ttyS0 ");
    ASSERT_NE(out, nullptr);
    out->write("TOTAL 9.99");
    EXPECT_EQ(till_open_port(*app, "/dev/ttyS1"), nullptr);
    // A refused port is recorded too, so the list shows each name after trimming.
    EXPECT_EQ(ports->opened, (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS1"}));
    EXPECT_EQ(ports->output["/dev/ttyS0"], "TOTAL 9.99");
}

TEST_F(TillPortTest, ProgramLocationFileIsRewrittenWholeInTheConfigurationFolder) {
    ScopedEnv env;
    env.set("XDG_CONFIG_HOME", (root + "/cfg").c_str());
    app->program.version = "v4.280";
    // The slash at the end must be gone from LOCATION.
    app->program.default_path = "/opt/velmorant/";
    app_update_ini_file(*app);
    const fs::path ini = root + "/cfg/Velmorant/velmorant.ini";
    EXPECT_EQ(read(ini),
              "<SOFTWARE>\r\n<PROGRAM>Velmorant Accounts</PROGRAM>\r\n<VERSION>v4.280</VERSION>\r\n"
              "<LOCATION>/opt/velmorant</LOCATION>\r\n</SOFTWARE>\r\n");

    app->program.version = "v4.281";
    app_update_ini_file(*app);
    EXPECT_NE(read(ini).find("<VERSION>v4.281</VERSION>\r\n<LOCATION>"), std::string::npos);
    EXPECT_EQ(read(ini).find("v4.280"), std::string::npos);
}

TEST_F(TillPortTest, ConfigurationFolderFallsBackToHome) {
    ScopedEnv env;
    const struct {
        const char* xdg;
        const char* home;
        const char* want;
    } cases[] = {
        {"/x/cfg", "/home/anne", "/x/cfg"},
        {"relative/cfg", "/home/anne", "/home/anne/.config"},  // not absolute: ignored
        {"", "/home/anne", "/home/anne/.config"},
        {nullptr, nullptr, ""},
    };
    for (const auto& k : cases) {
        env.set("XDG_CONFIG_HOME", k.xdg);
        env.set("HOME", k.home);
        EXPECT_EQ(user_config_folder(), k.want) << (k.xdg ? k.xdg : "(unset)");
    }
    // Relies on the last row of the table, which leaves both variables unset: with no folder to
    // write to, the call must throw. A new row belongs above that one.
    EXPECT_THROW(app_update_ini_file(*app), std::exception);
}

}  // namespace
}  // namespace acc::frame::testing
