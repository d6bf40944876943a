// Every size and capacity of printing in one place: the printer table's
// record layout, the dump engine's buffers and bounds, and the texts of the
// printer settings.
#pragma once

#include <cstddef>

namespace tangra::print {

// The printer table file and its record layout.
inline constexpr char kPrinterTableFile[] = "PRX_TBL.BIN";
inline constexpr std::size_t kHeaderSize = 44;
inline constexpr std::size_t kNameField = 26;        // name bytes, zero-terminated
inline constexpr std::size_t kNumberOffset = 26;     // signed 16-bit
inline constexpr std::size_t kLengthOffset = 28;     // signed 16-bit data-block length
inline constexpr std::size_t kParametersOffset = 32; // the 12 parameter bytes
inline constexpr std::size_t kParameterBytes = 12;
inline constexpr int kSequenceCount = 9;
inline constexpr unsigned char kSequenceEnd = 0xFF;

// The printer list reads at most this many records.
inline constexpr int kMaxListedPrinters = 300;

// Screen colours and the fill patterns that print them.
inline constexpr int kScreenColours = 16;
inline constexpr int kPatternRows = 8;

// The dump engine's output buffer: bytes go to the device in blocks of this.
inline constexpr std::size_t kOutputBufferSize = 1024;

// The largest number of printer dots in either direction of a dump: the
// dot counts that printer commands carry are 16-bit numbers.
inline constexpr long kMaxPrinterDots = 32767;
// A value code with the line-feed format sends at most this many line feeds.
inline constexpr long kMaxLineFeeds = 32767;
// The units-per-inch number of a positioning part saturates here.
inline constexpr long kMaxPositionUnits = 1000000;
// Sizes and positions handed to the engine are cut to this many hundredths
// of an inch (either sign): more than any five-character setting can ask.
inline constexpr long kMaxHundredths = 10000000;

// Printer settings texts.
inline constexpr std::size_t kSettingTextLength = 5;
inline constexpr float kMinDumpWidth = 1.0f;

}  // namespace tangra::print
