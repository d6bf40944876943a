// The printer ports over files and commands: appending to a file, or
// feeding a command's standard input through a pipe.
#include "platform/printer_port.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace tangra::platform {

namespace {

// Writes all of count bytes to fd, going on after short writes and
// interruptions; answers how many were written.
std::size_t write_all(int fd, const std::uint8_t* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

class FileDestination : public PrinterDestination {
 public:
  explicit FileDestination(int fd) : fd_(fd) {}
  ~FileDestination() override {
    if (fd_ >= 0) ::close(fd_);
  }
  std::size_t write(const std::uint8_t* bytes, std::size_t count) override {
    return fd_ < 0 ? 0 : write_all(fd_, bytes, count);
  }
  bool finish() override {
    if (fd_ < 0) return false;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// A command reading the stream on its standard input. SIGPIPE is ignored
// while the pipe is open, so a command that stops reading makes the write
// fail instead of ending the program.
class CommandDestination : public PrinterDestination {
 public:
  CommandDestination(int fd, pid_t child, struct sigaction old_pipe)
      : fd_(fd), child_(child), old_pipe_(old_pipe) {}
  ~CommandDestination() override { finish(); }
  std::size_t write(const std::uint8_t* bytes, std::size_t count) override {
    return fd_ < 0 ? 0 : write_all(fd_, bytes, count);
  }
  bool finish() override {
    if (child_ < 0) return result_;
    bool ok = ::close(fd_) == 0;
    fd_ = -1;
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(child_, &status, 0);
    } while (r < 0 && errno == EINTR);
    ok = ok && r == child_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    child_ = -1;
    sigaction(SIGPIPE, &old_pipe_, nullptr);
    result_ = ok;
    return ok;
  }

 private:
  int fd_;
  pid_t child_;
  struct sigaction old_pipe_;
  bool result_ = false;
};

// Whether a file path can be appended to: an existing file that is not a
// folder and is writable, or a new name in a writable folder.
bool path_writable(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) parent = ".";
  return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(parent.c_str(), W_OK | X_OK) == 0;
}

std::unique_ptr<PrinterDestination> open_command(const std::string& command) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  struct sigaction ignore {}, old_pipe {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &old_pipe);
  // The child starts with the default SIGPIPE action, not our ignoring one.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = -1;
  const int rc = posix_spawn(&child, "/bin/sh", &actions, &attr, const_cast<char**>(argv), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    sigaction(SIGPIPE, &old_pipe, nullptr);
    return nullptr;
  }
  return std::make_unique<CommandDestination>(fds[1], child, old_pipe);
}

}  // namespace

PortSetting parse_port_setting(const char* value) {
  PortSetting s;
  if (!value || !*value) return s;
  if (value[0] == '|') {
    s.kind = PortSetting::Command;
    s.target = value + 1;
  } else {
    s.kind = PortSetting::File;
    s.target = value;
  }
  return s;
}

PortSetting read_port_setting(int port) {
  if (port < 0 || port >= kPrinterPorts) return {};
  const std::string name = "TANGRA_LPT" + std::to_string(port + 1);
  return parse_port_setting(std::getenv(name.c_str()));
}

int setting_status(const PortSetting& setting) {
  switch (setting.kind) {
    case PortSetting::None: return kStatusSwitchedOff;
    case PortSetting::File: return path_writable(setting.target) ? kStatusReady : kStatusDeviceError;
    case PortSetting::Command:
      return setting.target.find_first_not_of(" \t") == std::string::npos ? kStatusDeviceError
                                                                         : kStatusReady;
  }
  return kStatusDeviceError;
}

std::unique_ptr<PrinterDestination> open_setting(const PortSetting& setting) {
  if (setting_status(setting) != kStatusReady) return nullptr;
  if (setting.kind == PortSetting::Command) return open_command(setting.target);
  const int fd = ::open(setting.target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return std::make_unique<FileDestination>(fd);
}

int EnvironmentPorts::status(int port) { return setting_status(read_port_setting(port)); }

std::unique_ptr<PrinterDestination> EnvironmentPorts::open(int port) {
  return open_setting(read_port_setting(port));
}

int port_of_device(const std::string& device) {
  if (device.size() == 4 && device.compare(0, 3, "LPT") == 0 && device[3] >= '1' &&
      device[3] < '1' + kPrinterPorts)
    return device[3] - '1';
  return -1;
}

}  // namespace tangra::platform
