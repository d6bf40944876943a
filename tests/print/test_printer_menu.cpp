// The printer entries on the screen toolkit, driven by headless scripts:
// the printer list with its title line and default, the dump width and
// margin forms with their checks, the device list, the screen dump with the
// status table and every message, and a whole run through the viewer's
// menus to a printer file that decodes back to the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "print/dialog_channel.h"
#include "print/dump_checks.h"
#include "print/print_support.h"
#include "print/printer_menu.h"
#include "support/toolkit_fixture.h"
#include "ui/constants.h"

namespace tangra::print {
namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}
const std::string kClearField = repeat("key Backspace\n", 5);

// A screen on the headless presenter with messages in dialogs, printer
// ports in memory and the shipped table. The script may name the snapshot
// files with "@N", which becomes a file of the run's folder; state(N) reads
// it back.
struct MenuRun {
  test::TempDir dir;
  std::string script;
  tangra::test::ToolkitFixture t;
  test::DialogChannel channel{t.screen()};
  test::FakePorts ports;
  PrintContext pc{channel, ports, test::shipped_table_path()};
  ui::SnapshotField field = printer_snapshot(t.screen(), pc);

  explicit MenuRun(const std::string& s, int width = 640, int height = 350)
      : script(with_files(s)), t(script, width, height) {}
  std::string with_files(std::string s) const {
    for (std::size_t at = s.find('@'); at != std::string::npos; at = s.find('@', at))
      s.replace(at, 1, dir.file("state"));
    return s;
  }
  std::string state(int n) const { return read_text(dir.file("state") + std::to_string(n)); }
  bool has(int n, const std::string& text) const { return state(n).find(text) != std::string::npos; }
};

// Snapshot n holds the text.
#define EXPECT_STATE_HAS(run, n, text) \
  EXPECT_TRUE((run).has(n, text)) << "state " << (n) << " lacks " << (text) << "\n" << (run).state(n)

// The printer list: its title names the default printer when the table
// has it, the list opens on it, and the entry chosen becomes the printer.
TEST(PrinterTypeList, TitleDefaultAndChoice) {
  struct Case {
    int default_printer;
    const char* keys;
    const char* heading;
    int opened_on;
    bool chosen;
    int printer;
  } cases[] = {
      {1, "key Down\nkey Down\nkey Enter\n", "Default: 9-pin ESC/P 60x72 dpi", 0, true, 3},
      {7, "key Enter\n", "Default: PCL raster 600 dpi", 6, true, 7},
      {-1, "key End\nkey Enter\n", "Select using the mouse or cursor keys", 0, true, 7},
      {-1, "key Down\nkey Esc\n", "Select using the mouse or cursor keys", 0, false, -1},
      {42, "key Esc\n", "Select using the mouse or cursor keys", 0, false, 42},
  };
  for (const Case& c : cases) {
    MenuRun run(std::string("state @1\n") + c.keys);
    run.t.fill_pattern();
    const std::vector<std::uint8_t> before = run.t.fb().pixels();
    start_up_printer(run.pc, c.default_printer);
    EXPECT_EQ(menu_set_printer_type(run.pc, run.t.screen()), c.chosen) << c.heading;
    EXPECT_STATE_HAS(run, 1, std::string("\"kind\":\"list_box\"") + ",\"title\":\"\"");
    EXPECT_STATE_HAS(run, 1, std::string("\"headings\":[\"") + c.heading + "\"]");
    EXPECT_STATE_HAS(run, 1, "\"items\":[\"9-pin ESC/P 60x72 dpi\",\"9-pin ESC/P 120x72 dpi\","
                             "\"24-pin ESC/P 120x180 dpi\",\"24-pin ESC/P 360x180 dpi\","
                             "\"ESC/P2 colour 360x180\",\"PCL raster 300 dpi\",\"PCL raster 600 dpi\"]");
    EXPECT_STATE_HAS(run, 1, "\"current\":" + std::to_string(c.opened_on) + ",");
    EXPECT_EQ(run.pc.settings.chosen_printer, c.printer) << c.heading;
    EXPECT_TRUE(run.channel.entries.empty());
    EXPECT_EQ(run.t.fb().pixels(), before) << "the list closes back to the screen";
  }
}

TEST(PrinterTypeList, NoTableFile) {
  MenuRun run("state @1\nkey Enter\n");
  run.pc.table_path = run.dir.file("PRX_TBL.BIN");
  EXPECT_FALSE(menu_set_printer_type(run.pc, run.t.screen()));
  EXPECT_STATE_HAS(run, 1, "\"kind\":\"message\"");
  EXPECT_STATE_HAS(run, 1, "\"lines\":[\"Can't find file PRX_TBL.BIN on default drive.\"]");
  EXPECT_EQ(run.state(1).find("list_box"), std::string::npos);
  EXPECT_EQ(run.pc.settings.chosen_printer, kNoPrinter);
}

// The dump width form: what is typed, what the form shows, and the width
// and text in force afterwards (a width below an inch or a non-number
// leaves both as they were; the field holds 5 characters).
TEST(DumpSizeForm, WidthsTyped) {
  struct Case {
    std::string keys;
    const char* shown;  // the field's text just before the form closes
    float width;
    const char* text;
  } cases[] = {
      {kClearField + "type 2.5\n", "2.5", 2.5f, "2.5"},
      {kClearField + "type 1\n", "1", 1.0f, "1"},
      {kClearField + "type 0.5\n", "0.5", 8.0f, "8.0"},
      {kClearField + "type .99\n", ".99", 8.0f, "8.0"},
      {kClearField + "type abc\n", "abc", 8.0f, "8.0"},
      {kClearField + "type -3\n", "-3", 8.0f, "8.0"},
      {kClearField + "type 123456\n", "12345", 12345.0f, "12345"},
      {"type 5\n", "8.05", 8.05f, "8.05"},
  };
  for (const Case& c : cases) {
    MenuRun run("state @1\n" + c.keys + "state @2\nkey Enter\nstate @3\nkey Enter\n");
    menu_set_dump_size(run.pc, run.t.screen());
    EXPECT_STATE_HAS(run, 1, "\"kind\":\"form\",\"title\":\"This sets the size of the screen dump.\"");
    EXPECT_STATE_HAS(run, 1,
                     "\"fields\":[{\"label\":\"Screen dump width ( inches ):\",\"text\":\"8.0\",\"length\":5}]");
    EXPECT_STATE_HAS(run, 2, std::string("\"text\":\"") + c.shown + "\"");
    EXPECT_FLOAT_EQ(run.pc.settings.dump_width, c.width) << c.shown;
    EXPECT_EQ(run.pc.settings.dump_width_text, c.text);
    // The next form shows the width in force.
    menu_set_dump_size(run.pc, run.t.screen());
    EXPECT_STATE_HAS(run, 3, std::string("\"text\":\"") + c.text + "\"");
    EXPECT_TRUE(run.channel.entries.empty());
  }
}

TEST(DumpSizeForm, CancelRestoresTheText) {
  MenuRun run(kClearField + "type 3\nstate @1\nkey Esc\nstate @2\nkey Esc\n");
  menu_set_dump_size(run.pc, run.t.screen());
  EXPECT_FLOAT_EQ(run.pc.settings.dump_width, 8.0f);
  EXPECT_EQ(run.pc.settings.dump_width_text, "8.0");
  EXPECT_STATE_HAS(run, 1, "\"text\":\"3\"");
  menu_set_dump_size(run.pc, run.t.screen());  // opens on the old text
  EXPECT_STATE_HAS(run, 2, "\"text\":\"8.0\"");
  EXPECT_STATE_HAS(run, 2, "\"printer\":{\"chosen\":-1,\"default\":-1,\"device\":\"LPT1\",\"form_feed\":true,"
                           "\"dump_width\":\"8.0\",\"left_margin\":\"0.0\",\"top_margin\":\"0.0\"}");
}

// The margins: both fields taken as typed, with no range check.
TEST(MarginsForm, TakenAsTyped) {
  struct Case {
    std::string keys;
    float left, top;
    const char* left_text;
    const char* top_text;
  } cases[] = {
      {kClearField + "type 1.5\nkey Tab\n" + kClearField + "type 2\nkey Enter\n", 1.5f, 2.0f, "1.5", "2"},
      {kClearField + "type -2\nkey Tab\n" + kClearField + "type 99999\nkey Enter\n", -2.0f, 99999.0f, "-2",
       "99999"},
      {kClearField + "type x\nkey Down\nkey Enter\n", 0.0f, 0.0f, "x", "0.0"},
      {kClearField + "type 4\nkey Tab\ntype 4\nkey Esc\n", 0.0f, 0.0f, "0.0", "0.0"},
  };
  for (const Case& c : cases) {
    MenuRun run("state @1\n" + c.keys + "state @2\nkey Esc\n");
    menu_set_margins(run.pc, run.t.screen());
    menu_set_margins(run.pc, run.t.screen());  // shows the margins in force
    EXPECT_STATE_HAS(run, 1,
                     "\"fields\":[{\"label\":\"Left margin ( inches ):\",\"text\":\"0.0\",\"length\":5},"
                     "{\"label\":\"Top  margin ( inches ):\",\"text\":\"0.0\",\"length\":5}]");
    EXPECT_FLOAT_EQ(run.pc.settings.left_margin, c.left);
    EXPECT_FLOAT_EQ(run.pc.settings.top_margin, c.top);
    EXPECT_EQ(run.pc.settings.left_margin_text, c.left_text);
    EXPECT_EQ(run.pc.settings.top_margin_text, c.top_text);
    EXPECT_STATE_HAS(run, 2, std::string("\"text\":\"") + c.left_text + "\"");
    EXPECT_STATE_HAS(run, 2, std::string("\"text\":\"") + c.top_text + "\"");
    EXPECT_STATE_HAS(run, 2, std::string("\"left_margin\":\"") + c.left_text + "\",\"top_margin\":\"" +
                                 c.top_text + "\"");
  }
}

TEST(OutputDeviceList, TitleEntriesAndChoice) {
  MenuRun run("state @1\nkey Down\nkey Enter\nstate @2\nkey Up\nkey Esc\n");
  menu_set_output_device(run.pc, run.t.screen());
  EXPECT_STATE_HAS(run, 1,
                   "\"headings\":[\"Default device is LPT1\"],\"items\":[\" LPT1 \",\" LPT2 \"],\"current\":0");
  EXPECT_EQ(run.pc.settings.output_device, kDeviceLpt2);
  menu_set_output_device(run.pc, run.t.screen());  // opens on LPT2; cancelled
  EXPECT_STATE_HAS(run, 2, "\"items\":[\" LPT1 \",\" LPT2 \"],\"current\":1");
  EXPECT_STATE_HAS(run, 2, "\"device\":\"LPT2\"");
  EXPECT_EQ(run.pc.settings.output_device, kDeviceLpt2);
}

// A screen too small for the forms: their messages, and nothing changed.
TEST(Forms, CannotBeOpened) {
  MenuRun run("", 120, 60);
  menu_set_dump_size(run.pc, run.t.screen());
  menu_set_margins(run.pc, run.t.screen());
  EXPECT_EQ(run.channel.messages(), (std::vector<std::string>{"ERROR on dump form", "ERROR on margin form"}));
  EXPECT_EQ(run.pc.settings.dump_width_text, "8.0");
  EXPECT_EQ(run.pc.settings.left_margin_text, "0.0");
}

// "Do screen dump" with every outcome: the message shown (in a message
// dialog over the screen), whether anything reached the printer, and that
// only a whole dump answers done.
TEST(ScreenDumpEntry, EveryMessage) {
  struct Case {
    const char* what;
    std::function<void(MenuRun&)> set_up;
    const char* message;  // nullptr: none, the dump is done
    bool bytes_sent;
    bool menu_open = false;  // the pull-down is still open under the message
  } cases[] = {
      {"ready", [](MenuRun&) {}, nullptr, true},
      {"busy or off", [](MenuRun& r) { r.ports.statuses[0] = 0xC8; }, "Printer busy or switched off.", false},
      {"out of paper", [](MenuRun& r) { r.ports.statuses[0] = 0x38; }, "Printer out of paper.", false},
      {"not ready", [](MenuRun& r) { r.ports.statuses[0] = 0x10; }, "Printer not ready.", false},
      {"error", [](MenuRun& r) { r.ports.statuses[0] = 0x02; },
       "Printer error, check output device ( LPT1/LPT2 ).", false},
      {"other status", [](MenuRun& r) { r.ports.statuses[0] = 0x50; }, "Error when trying to access printer.",
       false},
      {"LPT2 off", [](MenuRun& r) { r.ports.statuses[1] = 0xC8; r.pc.settings.output_device = kDeviceLpt2; },
       "Printer busy or switched off.", false},
      {"no table",
       [](MenuRun& r) {
         r.pc.table_path = r.dir.file("PRX_TBL.BIN");
         r.pc.settings.chosen_printer = kNoPrinter;
       },
       "Can't find file PRX_TBL.BIN on default drive.", false, true},
      {"printer not in the table", [](MenuRun& r) { r.pc.settings.chosen_printer = 99; },
       "Can't read printer table.", false},
      {"write fails part way", [](MenuRun& r) { r.ports.fail_after[0] = 2000; },
       "Error occurred: data could not be properly written.", true},
      {"illegal value code",
       [](MenuRun& r) {
         test::write_bytes(r.dir.file("t.bin"),
                           test::compile("printer Made up\nnumber 1\npins 8\ndpi 60 72\ninit \"I\"\n"
                                         "start-pass \"<CQ>\"\nend-pass \"e\"\nreset \"R\"\n"
                                         "end-graphics \"Q\"\nform-feed \"F\"\nfinal \"Z\"\n"));
         r.pc.table_path = r.dir.file("t.bin");
       },
       "Error occurred: illegal escape sequence in printer driver.", true},
  };
  for (const Case& c : cases) {
    MenuRun run("key P\nkey D\nstate @1\nkey Enter\nstate @2\n");
    run.t.screen().fb().clear(15);
    run.t.screen().fb().bar(100, 100, 300, 200, 0);
    ui::MenuBar bar(run.t.screen(), {{"Printer", 'P', printer_pulldown_entries()}});
    bar.show();
    start_up_printer(run.pc, 1);
    c.set_up(run);
    ui::Event chosen;
    while (bar.handle(run.t.screen().wait_event(), chosen) != ui::BarResult::Chosen) {
    }
    EXPECT_EQ(chosen.kind, ui::EventKind::Menu);
    EXPECT_EQ(menu_screen_dump(run.pc, run.t.screen(), bar), c.message == nullptr) << c.what;
    EXPECT_EQ(bar.pulldown_open(), c.menu_open) << c.what;
    EXPECT_EQ(!run.ports.streams[run.pc.settings.output_device].empty(), c.bytes_sent) << c.what;
    if (c.message) {
      EXPECT_EQ(run.channel.messages(), std::vector<std::string>{c.message}) << c.what;
      EXPECT_STATE_HAS(run, 1, std::string("\"kind\":\"message\",\"title\":\"\",") );
      EXPECT_STATE_HAS(run, 1, std::string("\"lines\":[\"") + c.message + "\"]");
      EXPECT_EQ(run.state(1).find("\"open\":null") == std::string::npos, c.menu_open) << c.what;
    } else {
      EXPECT_TRUE(run.channel.entries.empty()) << c.what;
    }
    EXPECT_EQ(run.t.screen().pointer_level(), 0) << "the pointer is as it was";
  }
}

// A screen of another background: that colour is left blank and every
// other prints, white included.
TEST(ScreenDumpEntry, BackgroundOfTheScreen) {
  MenuRun run("");
  ui::MenuBar bar(run.t.screen(), {{"Printer", 'P', printer_pulldown_entries()}});
  bar.show();
  run.t.fb().bar(0, bar.bottom() + 1, 639, 349, ui::kLightGrey);
  run.t.fb().bar(0, 100, 319, 349, ui::kWhite);
  start_up_printer(run.pc, 6);  // PCL raster 300 dpi
  run.pc.settings.dump_width = 2.0f;
  ASSERT_TRUE(menu_screen_dump(run.pc, run.t.screen(), bar, ui::kLightGrey));
  const test::Decoded d = test::decode_pcl(run.ports.streams[0], 300);
  ASSERT_EQ(d.error, "");
  const test::ExpectedDump e = test::expect_upright(run.t.fb(), run.pc.engine.parameters, 200, bar.bottom() + 3);
  test::expect_page_shows(d.page, run.t.fb(), e, 0, 0, false, 7, ui::kLightGrey);
}

// The viewer's menu bar as far as printing goes, and what its loop does
// with the printer entries; answers when "New" is chosen.
enum ViewerItem { kOptions, kPrinter, kNew };
constexpr int kPrinterOptionsEntry = 0;
ui::MenuBar viewer_bar(ui::Screen& screen) {
  return ui::MenuBar(
      screen, {{"Options", 'O', {{"change Printer options", 'P', false, false, printer_options_entries()}}},
               {"Printer", 'P', printer_pulldown_entries()},
               {"New", 'N'}});
}
std::vector<bool> run_viewer_menus(PrintContext& pc, ui::Screen& screen, ui::MenuBar& bar) {
  std::vector<bool> dumps;
  for (;;) {
    const ui::Event e = bar.next_event();
    if (e.kind == ui::EventKind::Command && e.code == kNew) return dumps;
    if (e.kind != ui::EventKind::Menu) continue;
    if (e.menu == kOptions && e.item == kPrinterOptionsEntry && e.sub >= 0)
      run_printer_option(pc, screen, bar, e.menu, e.item, e.sub);
    if (e.menu == kPrinter) dumps.push_back(menu_screen_dump(pc, screen, bar));
  }
}

// The solution screen under the viewer's bar.
void show_solution_screen(ui::Screen& screen, ui::MenuBar& bar) {
  const ui::Framebuffer& solution = test::solution_screen();
  for (int y = 0; y < solution.height(); ++y)
    for (int x = 0; x < solution.width(); ++x) screen.fb().put_pixel(x, y, solution.get_pixel(x, y));
  bar.show();
}

// Options, change Printer options, set Printer type, set Output device
// (LPT1, a file), Printer, Do screen dump: the file decodes to the screen
// below the menu bar. The automatic form feed entry turns the form feed
// off for a second dump.
TEST(ViewerMenus, ChoosePrinterAndDeviceThenDumpToTheLpt1File) {
  test::TempDir dir;
  const std::string lpt1 = dir.file("lpt1.prn");
  ::setenv("TANGRA_LPT1", lpt1.c_str(), 1);
  ::unsetenv("TANGRA_LPT2");
  const std::string script =
      "key O\nkey P\nkey P\n"                          // set Printer type
      "key Down\nkey Down\nkey Down\nstate " + dir.file("list.json") + "\nkey Enter\n"
      "key O\nstate " + dir.file("devices.json") + "\nkey Enter\n"  // set Output device: LPT1
      "key Esc\nkey Esc\nkey Esc\n"
      "key P\nkey D\n"                                  // Do screen dump
      "state " + dir.file("dumped.json") + "\n"
      "key O\nkey P\nkey F\n"                          // automatic Form feed off
      "key P\nkey D\n"
      "key N\n";
  tangra::test::ToolkitFixture t(script);
  test::DialogChannel channel(t.screen());
  RunPrinting printing(channel, test::shipped_table_path());
  PrintContext& pc = printing.context();
  ui::SnapshotField field = printer_snapshot(t.screen(), pc);
  ui::MenuBar bar = viewer_bar(t.screen());
  show_solution_screen(t.screen(), bar);
  const std::vector<std::uint8_t> screen_before = t.fb().pixels();

  const std::vector<bool> dumps = run_viewer_menus(pc, t.screen(), bar);
  ::unsetenv("TANGRA_LPT1");
  EXPECT_EQ(dumps, (std::vector<bool>{true, true}));
  EXPECT_TRUE(channel.entries.empty()) << channel.messages()[0];
  EXPECT_EQ(t.fb().pixels(), screen_before);
  EXPECT_NE(read_text(dir.file("list.json")).find("\"current\":3"), std::string::npos);
  EXPECT_NE(read_text(dir.file("devices.json")).find("\"headings\":[\"Default device is LPT1\"]"),
            std::string::npos);
  const std::string dumped = read_text(dir.file("dumped.json"));
  EXPECT_NE(dumped.find("\"printer\":{\"chosen\":4,\"default\":-1,\"device\":\"LPT1\",\"form_feed\":true"),
            std::string::npos)
      << dumped;
  EXPECT_NE(dumped.find("\"open\":null"), std::string::npos) << "the dump closed the pull-down";
  EXPECT_FALSE(pc.settings.automatic_form_feed);
  EXPECT_FALSE(bar.checked(kOptions, kPrinterOptionsEntry, kAutomaticFormFeed));

  // Two dumps appended to the file, the first with its form feed: both
  // print the screen in the same place on the page.
  const test::ShippedRecord& r = test::kShipped[3];
  ASSERT_EQ(r.number, 4);
  const PrinterParameters& p = pc.engine.parameters;
  const test::Decoded d = test::decode(r, p, test::read_bytes(lpt1));
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.form_feeds, 1);
  const test::ExpectedDump e = test::expect_upright(t.fb(), p, 800, bar.bottom() + 3);
  test::expect_page_shows(d.page, t.fb(), e, 0, 0, r.colour);
}

// A full-screen dump through each kind of port setting, from the Printer
// pull-down: a file and a command that receives the stream both hold the
// screen; a port that stops taking bytes part way (a command that quits
// reading, a full disk) gives the error and never "done".
TEST(DumpThroughPorts, FullScreenToFileAndCommand) {
  struct Case {
    const char* what;
    std::string setting;   // TANGRA_LPT2
    const char* message;   // nullptr: the dump is done
    bool decoded;          // out.prn holds the whole dump
  };
  test::TempDir dir;
  const std::string out = dir.file("out.prn");
  const Case cases[] = {
      {"file", out, nullptr, true},
      {"command", "|cat > '" + out + "'", nullptr, true},
      {"command that stops reading", "|head -c 2000 > '" + out + "'",
       "Error occurred: data could not be properly written.", false},
      {"command that fails", "|cat > '" + out + "'; exit 3", "Error occurred: data could not be properly written.",
       true},
      {"full disk", "/dev/full", "Error occurred: data could not be properly written.", false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(out);
    ::setenv("TANGRA_LPT2", c.setting.c_str(), 1);
    tangra::test::ToolkitFixture t("key P\nkey D\nstate " + dir.file("s.json") + "\nkey Enter\nkey N\n");
    test::DialogChannel channel(t.screen());
    RunPrinting printing(channel, test::shipped_table_path());
    PrintContext& pc = printing.context();
    start_up_printer(pc, 3);  // 24-pin ESC/P 120x180 dpi
    pc.settings.output_device = kDeviceLpt2;
    ui::MenuBar bar = viewer_bar(t.screen());
    show_solution_screen(t.screen(), bar);
    const std::vector<bool> dumps = run_viewer_menus(pc, t.screen(), bar);
    ::unsetenv("TANGRA_LPT2");
    EXPECT_EQ(dumps, std::vector<bool>{c.message == nullptr}) << c.what;
    if (c.message) {
      EXPECT_EQ(channel.messages(), std::vector<std::string>{c.message}) << c.what;
      EXPECT_NE(read_text(dir.file("s.json")).find(std::string("\"lines\":[\"") + c.message + "\"]"),
                std::string::npos)
          << c.what;
    } else {
      EXPECT_TRUE(channel.entries.empty()) << c.what;
    }
    if (!c.decoded) continue;
    const PrinterParameters& p = pc.engine.parameters;
    const test::Decoded d = test::decode(test::kShipped[2], p, test::read_bytes(out));
    ASSERT_EQ(d.error, "") << c.what;
    EXPECT_EQ(d.form_feeds, 1);
    const test::ExpectedDump e = test::expect_upright(t.fb(), p, 800, bar.bottom() + 3);
    test::expect_page_shows(d.page, t.fb(), e, 0, 0, false);
  }
}

}  // namespace
}  // namespace tangra::print
