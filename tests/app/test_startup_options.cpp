// The command line and the choice of video mode: every message, on every
// emulated adapter.
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/video_select.h"
#include "platform/adapter.h"

namespace tangra::app {
namespace {

// Parses with a fresh screen and fresh options each time, so nothing carries over between calls.
// The results come back three ways: the options as the value, ok and printed through the
// references.
StartupOptions read(std::vector<std::string> args, bool& ok, std::string& printed) {
  platform::RecordedTextScreen text;
  StartupOptions o;
  ok = read_options(args, o, text);
  printed = text.output;
  return o;
}

TEST(Options, LettersInEitherCaseWithTheirNumbers) {
  bool ok = false;
  std::string printed;
  StartupOptions o = read({"v5", "P27", "m"}, ok, printed);
  EXPECT_TRUE(ok);
  EXPECT_EQ(o.video, 5);
  EXPECT_EQ(o.default_printer, 27);
  EXPECT_TRUE(o.no_beginner_messages);
  EXPECT_EQ(printed, "");
  o = read({"V", "12x", "-3"}, ok, printed);  // V alone is 0; arguments not starting with a letter are ignored
  EXPECT_TRUE(ok);
  EXPECT_EQ(o.video, 0);
  o = read({"V12"}, ok, printed);
  EXPECT_EQ(o.video, 12);
}

// A font argument has 1 to 10 characters before ".@" and nothing after it: the name ending in J
// has 10 and passes, the one ending in K has 11 and fails.
TEST(Options, FontFileArgument) {
  struct Case {
    const char* arg;
    bool font;
  };
  const Case cases[] = {{"BIG.@", true},        {"a.@", true},      {".@", false},
                        {"ABCDEFGHIJ.@", true}, {"ABCDEFGHIJK.@", false}, {"BIG@", false},
                        {"BIG.@x", false}};
  for (const Case& c : cases) EXPECT_EQ(is_font_argument(c.arg), c.font) << c.arg;
  bool ok = false;
  std::string printed;
  EXPECT_EQ(read({"LARGE.@"}, ok, printed).description_font, "LARGE.@");
  // Not a font file and not a letter: ignored.
  const StartupOptions o = read({".@"}, ok, printed);
  EXPECT_TRUE(ok);
  // The ignored argument leaves the default description font in place.
  EXPECT_EQ(o.description_font, "MEDIUM.FNT");
}

// ok starts as true, so the check shows that read_options itself cleared it. The letter is printed
// as typed, in lower case.
TEST(Options, UnknownLetterPrintsTheValidOptions) {
  bool ok = true;
  std::string printed;
  read({"V5", "q", "M"}, ok, printed);
  EXPECT_FALSE(ok);
  EXPECT_EQ(printed,
            "Note; unrecognised startup option 'q'.\n"
            "Valid options are:\n"
            "\tP to set a default printer,\n"
            "\tV to set the video mode,\n"
            "\tM to disable beginner's messages,\n"
            "\txxxxxxxx.@ for a font file.\n"
            "\n"
            "e.g. TANGRA V0 P27\n"
            "Look inside the file TANGRUN.BAT for details.\n"
            "\n"
            "Run ends.\n");
}

// The whole usage text, which follows the line naming the card whenever no mode could be chosen,
// apart from the text-only card.
constexpr const char* kUsage =
    "\n"
    "Usage: TANGRA V#\n"
    " Where # is a number, as defined below:\n"
    "\n"
    "    Supported Video Modes\n"
    "5. 640x350x16  ( colour EGA )\n"
    "6. 640x350x2   ( mono EGA )\n"
    "9. Hercules\n"
    "\n"
    "Example:  tangra V5\n"
    "Runs the program in 16-color 640x350 EGA color mode.\n"
    "\n"
    "NOTE: Using V0 will select the best mode for your hardware.\n"
    "\n"
    "VGA users should select EGA.\n"
    "\n"
    "The V parameter should already be set if you are using TANGRUN.BAT.\n";

// mode is empty when no mode was chosen. no_graphics tells the text-only card from the other
// refusals.
struct Selection {
  std::optional<int> mode;
  bool no_graphics = false;
  std::string printed;
};

// The result of emulated_adapter is dereferenced unchecked, so the name must be one it knows.
Selection select(int v, const char* adapter) {
  platform::RecordedTextScreen text;
  Selection s;
  s.mode = select_video_mode(v, *platform::emulated_adapter(adapter), text, s.no_graphics);
  s.printed = text.output;
  return s;
}

// V0 picks a mode silently, or picks none and says why. The loop compares only the start of the
// refusal, as the card's name differs; the CGA text is then checked in full.
TEST(VideoSelect, AutomaticChoiceOnEachAdapter) {
  struct Case {
    const char* adapter;
    int mode;  // 0: cannot be chosen automatically
  };
  const Case cases[] = {{"vga", 5},  {"vga-mono", 6}, {"ega-colour", 5}, {"ega-cga-display", 0},
                        {"ega-mono", 6}, {"ega+hercules", 9}, {"cga", 0}, {"hercules", 9}, {"mda", 0}};
  for (const Case& c : cases) {
    const Selection s = select(0, c.adapter);
    if (c.mode) {
      EXPECT_EQ(s.mode, c.mode) << c.adapter;
      EXPECT_EQ(s.printed, "") << c.adapter;
    } else {
      EXPECT_FALSE(s.mode) << c.adapter;
      EXPECT_EQ(s.printed.rfind("\n*** Can't set video mode automatically.   ***\n\n\n*** You have a ", 0), 0u)
          << c.adapter;
    }
  }
  EXPECT_EQ(select(0, "cga").printed,
            std::string("\n*** Can't set video mode automatically.   ***\n\n"
                        "\n*** You have a CGA card and a CGA Color display ***\n\n") + kUsage);
}

// Here -1 stands for no V option. Even on a card where V0 would choose mode 9, nothing is chosen
// without being asked for.
TEST(VideoSelect, NoOptionPrintsTheCardLineAndUsage) {
  const Selection s = select(-1, "ega+hercules");
  EXPECT_FALSE(s.mode);
  EXPECT_EQ(s.printed,
            std::string("\n*** You have a EGA card (w/ Hercules emulation) and a Mono display ***\n\n") + kUsage);
  EXPECT_EQ(select(-1, "vga").printed,
            std::string("\n*** You have a VGA card and a VGA display ***\n\n") + kUsage);
}

// After the complaint, the output is the same as with no option. -2 is illegal, unlike -1.
TEST(VideoSelect, IllegalOptionBehavesAsNone) {
  const Selection s = select(12, "vga");
  EXPECT_FALSE(s.mode);
  EXPECT_EQ(s.printed, std::string("Illegal video option - '12'\n\n*** You have a VGA card and a VGA display ***\n\n") +
                           kUsage);
  EXPECT_EQ(select(-2, "vga").printed.rfind("Illegal video option - '-2'\n", 0), 0u);
}

// Mode 2 is accepted when named, though the usage text doesn't list it. The text-only card gets
// one line and no usage.
TEST(VideoSelect, GivenModesAndTheTextOnlyCard) {
  EXPECT_EQ(select(2, "cga").mode, 2);
  EXPECT_EQ(select(9, "hercules").mode, 9);
  const Selection s = select(5, "mda");
  EXPECT_FALSE(s.mode);
  EXPECT_TRUE(s.no_graphics);
  EXPECT_EQ(s.printed, "Sorry, no graphics on a Monchrome Display Card\n");
}

// A paragraph is 16 bytes, so mode 5 at 128 KB needs 16 * 7,700 + 1,080 = 124,280 bytes; one byte
// less is refused. At 256 KB the save space drops to 0 and 1,080 is enough. Mode 9 needs 16 * 500
// + 1,080 = 9,080, so 9,079 fails.
TEST(VideoSelect, MemoryCheck) {
  // Modes 5 and 6 keep 7,700 paragraphs of save space on adapters under
  // 256 KB, else none; other modes 500.
  EXPECT_EQ(save_space_paragraphs(5, 128), 7700);
  EXPECT_EQ(save_space_paragraphs(6, 256), 0);
  EXPECT_EQ(save_space_paragraphs(7, 256), 500);
  EXPECT_TRUE(enough_memory(5, 128, 16L * 7700 + 1080));
  EXPECT_FALSE(enough_memory(5, 128, 16L * 7700 + 1079));
  EXPECT_TRUE(enough_memory(5, 256, 1080));
  EXPECT_FALSE(enough_memory(9, 256, 16L * 500 + 1079));
}

}  // namespace
}  // namespace tangra::app
