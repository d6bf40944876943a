// The printer ports: unset, a file appended to, a command fed on its
// standard input, and their status bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "platform/printer_port.h"
#include "print/print_support.h"

namespace tangra::print {
namespace {

// Passes the length explicitly, so zero bytes in the text are sent too. The result is the count
// the destination accepted; a value below s.size() means a short write.
std::size_t write_text(platform::PrinterDestination& d, const std::string& s) {
  return d.write(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

TEST(PortSettings, ReadFromTheEnvironment) {
  ::unsetenv("TANGRA_LPT1");
  // Ports are numbered from 0, so port 0 reads TANGRA_LPT1. A variable that is set but empty
  // counts the same as an unset one.
  EXPECT_EQ(platform::read_port_setting(0).kind, platform::PortSetting::None);
  ::setenv("TANGRA_LPT1", "", 1);
  EXPECT_EQ(platform::read_port_setting(0).kind, platform::PortSetting::None);
  ::setenv("TANGRA_LPT2", "/tmp/x.prn", 1);
  EXPECT_EQ(platform::read_port_setting(1).kind, platform::PortSetting::File);
  EXPECT_EQ(platform::read_port_setting(1).target, "/tmp/x.prn");
  ::setenv("TANGRA_LPT3", "|lp -o raw", 1);
  // A leading '|' selects a command and is not part of the target.
  EXPECT_EQ(platform::read_port_setting(2).kind, platform::PortSetting::Command);
  EXPECT_EQ(platform::read_port_setting(2).target, "lp -o raw");
  EXPECT_EQ(platform::read_port_setting(3).kind, platform::PortSetting::None);
  // -1 is also what port_of_device gives for a name it does not know, so its result can be passed
  // on and ends as None.
  EXPECT_EQ(platform::read_port_setting(-1).kind, platform::PortSetting::None);
  EXPECT_EQ(platform::port_of_device("LPT1"), 0);
  EXPECT_EQ(platform::port_of_device("LPT2"), 1);
  EXPECT_EQ(platform::port_of_device("LPT4"), -1);
  EXPECT_EQ(platform::port_of_device("PRN"), -1);
}

TEST(PortStatus, EachKindOfSetting) {
  test::TempDir dir;
  ::mkdir(dir.file("ro").c_str(), 0555);
  struct Case {
    const char* what;
    std::string value;
    int status;
  } cases[] = {
      {"unset", "", platform::kStatusSwitchedOff},
      {"new file in a folder", dir.file("out.prn"), platform::kStatusReady},
      {"file in a missing folder", dir.file("none/out.prn"), platform::kStatusDeviceError},
      {"a folder", dir.path.string(), platform::kStatusDeviceError},
      {"command", "|cat >/dev/null", platform::kStatusReady},
      {"empty command", "| ", platform::kStatusDeviceError},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::setting_status(platform::parse_port_setting(c.value.c_str())), c.status) << c.what;
  if (::geteuid() != 0) {  // root writes anywhere
    // Mode 0555 lets the folder be entered but not written, so a new file cannot be made in it.
    EXPECT_EQ(platform::setting_status(platform::parse_port_setting(dir.file("ro/out.prn").c_str())), platform::kStatusDeviceError);
  }
}

TEST(FilePort, AppendsInBinary) {
  test::TempDir dir;
  const std::string path = dir.file("out.prn");
  // Each part gets its own open and finish, so the second must add to the file and not replace it.
  // The lengths are spelled out because a string built from "\0\xff" alone would stop at the zero
  // and be empty.
  for (const std::string& part : {std::string("\x1b@\r\n", 4), std::string("\0\xff", 2)}) {
    auto d = platform::open_setting(platform::parse_port_setting(path.c_str()));
    ASSERT_TRUE(d);
    EXPECT_EQ(write_text(*d, part), part.size());
    EXPECT_TRUE(d->finish());
  }
  EXPECT_EQ(test::read_bytes(path), (std::vector<std::uint8_t>{27, '@', 13, 10, 0, 255}));
  EXPECT_FALSE(platform::open_setting(platform::parse_port_setting(nullptr)));
}

TEST(CommandPort, FeedsTheCommandsInput) {
  test::TempDir dir;
  const std::string out = dir.file("got.prn");
  // The single quotes keep the shell from splitting the path; a path holding a single quote would
  // break the command.
  const std::string setting = "|cat > '" + out + "'";
  auto d = platform::open_setting(platform::parse_port_setting(setting.c_str()));
  ASSERT_TRUE(d);
  // More than a pipe usually holds (64 KiB on Linux), so the write has to carry on while cat
  // drains it.
  std::string big(200000, 'x');
  EXPECT_EQ(write_text(*d, big), big.size());
  // finish() has to come before the file is read: until cat has ended, the file may still be
  // short.
  EXPECT_TRUE(d->finish());
  EXPECT_EQ(test::read_bytes(out).size(), big.size());
}

// A command that stops reading makes the write fall short instead of
// ending the program; one that ends with a failure fails the stream.
TEST(CommandPort, FailuresAreReported) {
  {
    auto d = platform::open_setting(platform::parse_port_setting("|head -c 10 >/dev/null"));
    ASSERT_TRUE(d);
    std::string big(1 << 20, 'x');
    std::size_t sent = 0;
    // Goes on while whole blocks are taken: a write cut off at 65536 leaves a remainder and ends
    // the loop. A write that takes nothing leaves the remainder at 0, so eight tries are the
    // limit.
    for (int i = 0; i < 8 && sent % big.size() == 0; ++i) sent += write_text(*d, big);
    EXPECT_LT(sent, 8 * big.size());
    d->finish();
  }
  {
    // cat reads all its input, so the write is complete and only the exit status 3 can make
    // finish() fail.
    auto d = platform::open_setting(platform::parse_port_setting("|cat >/dev/null; exit 3"));
    ASSERT_TRUE(d);
    EXPECT_EQ(write_text(*d, "abc"), 3u);
    EXPECT_FALSE(d->finish());
  }
  {
    // Opening succeeds because the shell itself starts; that the command does not exist shows only
    // in finish(). The write's count is left unchecked, as the shell may or may not be gone by
    // then.
    auto d = platform::open_setting(platform::parse_port_setting("|no-such-command-here 2>/dev/null"));
    ASSERT_TRUE(d);
    d->write(reinterpret_cast<const std::uint8_t*>("abc"), 3);
    EXPECT_FALSE(d->finish());
  }
}

}  // namespace
}  // namespace tangra::print
