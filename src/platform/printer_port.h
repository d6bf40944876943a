// The printer ports LPT1 to LPT3 on a machine without parallel ports. Each
// port is given by an environment variable, TANGRA_LPT1 to TANGRA_LPT3:
//   a file path      the printer stream is appended to the file (binary);
//   |COMMAND         the command (run by /bin/sh) reads the stream on its
//                    standard input, e.g. "|lp -o raw -d NAME";
//   unset or empty   no printer is attached to the port.
// The status byte follows the PC printer interface, so the messages the
// user meets are those of a real port.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tangra::platform {

inline constexpr int kPrinterPorts = 3;

// Status bytes of a printer port.
inline constexpr int kStatusReady = 0x90;        // not busy, selected
inline constexpr int kStatusSwitchedOff = 0xC8;  // nothing attached
inline constexpr int kStatusDeviceError = 0x02;  // the destination cannot be written

// An open port taking the printer stream.
class PrinterDestination {
 public:
  virtual ~PrinterDestination() = default;
  // Writes count bytes; answers how many were taken (fewer means failure).
  virtual std::size_t write(const std::uint8_t* bytes, std::size_t count) = 0;
  // Ends the stream; false when it did not all reach the printer (a failed
  // close, or a command that ended with a failure).
  virtual bool finish() = 0;
};

// The printer ports: their status and opening them for a dump.
class PrinterPorts {
 public:
  virtual ~PrinterPorts() = default;
  // The status byte of port 0..kPrinterPorts-1.
  virtual int status(int port) = 0;
  // nullptr when the port cannot be opened.
  virtual std::unique_ptr<PrinterDestination> open(int port) = 0;
};

// The ports as the environment sets them (read at each call).
class EnvironmentPorts : public PrinterPorts {
 public:
  int status(int port) override;
  std::unique_ptr<PrinterDestination> open(int port) override;
};

// What a port's setting names.
struct PortSetting {
  enum Kind { None, File, Command } kind = None;
  std::string target;  // the path, or the command without its '|'
};
PortSetting read_port_setting(int port);
PortSetting parse_port_setting(const char* value);

// The status byte a setting gives, and opening it.
int setting_status(const PortSetting& setting);
std::unique_ptr<PrinterDestination> open_setting(const PortSetting& setting);

// The port of a device name "LPT1".."LPT3"; -1 for any other name.
int port_of_device(const std::string& device);

}  // namespace tangra::platform
