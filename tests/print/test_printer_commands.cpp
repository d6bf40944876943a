// The printer commands: the printer list and its title, the forms with
// their checks, the device list, and the screen dump with the status table
// and every message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "print/printer_commands.h"
#include "print/printer_decoders.h"
#include "print/print_support.h"
#include "support/recording_channel.h"

namespace tangra::print {
namespace {

// Answers the list boxes and forms from a script and records what they
// showed.
struct ScriptedDialogs : PrinterDialogs {
  // One scripted form: what is typed into its fields, in order, and how it is closed.
  struct FormScript {
    std::vector<std::string> texts;  // typed into the fields
    FormAnswer answer = FormAnswer::Ok;
  };
  // Positions in the list, not printer numbers, used from the front; an empty queue answers -1,
  // which cancels.
  std::deque<int> choices;
  std::deque<FormScript> forms;
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> lists;
  std::vector<int> marked;
  // The fields as each form opened, copied before the scripted texts go in, so tests can check the
  // old text.
  std::vector<std::vector<FormField>> forms_shown;
  int menus_closed = 0, pointer_hidden = 0, pointer_shown = 0;

  // The call is recorded before the answer is looked up, so a cancelled list still leaves its
  // title, entries and mark.
  int choose_from_list(std::string_view title, const std::vector<std::string>& entries, int mark) override {
    titles.emplace_back(title);
    lists.push_back(entries);
    marked.push_back(mark);
    if (choices.empty()) return -1;
    const int c = choices.front();
    choices.pop_front();
    return c;
  }
  // With no script left the form is cancelled, so a test that forgets to queue one changes no
  // settings.
  FormAnswer run_form(std::string_view title, std::vector<FormField>& fields) override {
    titles.emplace_back(title);
    forms_shown.push_back(fields);
    if (forms.empty()) return FormAnswer::Cancel;
    const FormScript s = forms.front();
    forms.pop_front();
    // A form that could not open leaves its fields untouched.
    if (s.answer == FormAnswer::CannotOpen) return s.answer;
    // Text is cut to the field's length: "123456" in a field of 5 becomes "12345". This also
    // happens when the answer is Cancel, so the command under test has to discard the typed text
    // itself.
    for (std::size_t i = 0; i < fields.size() && i < s.texts.size(); ++i)
      fields[i].text = s.texts[i].substr(0, fields[i].length);
    return s.answer;
  }
  void close_menu() override { ++menus_closed; }
  void hide_pointer() override { ++pointer_hidden; }
  void show_pointer() override { ++pointer_shown; }
};

// One complete set-up per test: recorded messages, fake ports, the shipped table, scripted dialogs
// and a screen. Tests change the settings or the scripts first, then call dump() and look at what
// was recorded.
struct Printing {
  tangra::test::RecordingChannel channel;
  test::FakePorts ports;
  // Built from channel and ports, so it has to stay declared after them: members are initialised
  // in order of declaration.
  PrintContext pc{channel, ports, test::shipped_table_path()};
  ScriptedDialogs dialogs;
  ui::Framebuffer screen{640, 350};
  // Paper colour everywhere and one black bar from (100, 100) to (300, 200); the margin test
  // computes where that corner lands on the paper.
  Printing() {
    screen.clear(15);
    screen.bar(100, 100, 300, 200, 0);
  }
  bool dump() { return screen_dump(pc, dialogs, {&screen, 12, 15}); }
  // The bit-image commands of a dump on a 9-pin record.
  std::vector<std::string> bit_images(int port = 0) {
    std::vector<std::string> out;
    // The horizontal resolution comes from the record loaded by the last dump, so dump() has to
    // run first; 72 dpi and 216 steps an inch are fixed for 9-pin records.
    const test::Decoded d = test::decode_escp(ports.streams[port], pc.engine.parameters.h_dpi, 72, 216);
    EXPECT_EQ(d.error, "");
    out.push_back("");
    for (const auto& c : d.commands)
      if (c.rfind("ESC *", 0) == 0) out.push_back(c);
    out.erase(out.begin());
    // Callers look at entry 0 directly; this text gives them a readable mismatch where an empty
    // list would be read out of bounds.
    if (out.empty()) out.push_back("no bit image");
    return out;
  }
};

TEST(ChoosePrinter, NoTableFile) {
  Printing p;
  test::TempDir dir;
  // The table is looked for in a new empty directory; the message gives the file's name without
  // that directory.
  p.pc.table_path = dir.file("PRX_TBL.BIN");
  EXPECT_FALSE(p.dump());
  EXPECT_EQ(p.channel.messages(), std::vector<std::string>{"Can't find file PRX_TBL.BIN on default drive."});
  EXPECT_TRUE(p.dialogs.lists.empty());
  EXPECT_TRUE(p.ports.opened.empty());
}

TEST(ChoosePrinter, TitleNamesTheDefaultPrinter) {
  Printing p;
  set_default_printer(p.pc.settings, 1);
  // List position 2 is the third entry, which has printer number 3; likewise printer 1 is marked
  // at position 0.
  p.dialogs.choices = {2};
  EXPECT_TRUE(choose_printer(p.pc, p.dialogs));
  EXPECT_EQ(p.dialogs.titles[0], "Default: 9-pin ESC/P 60x72 dpi");
  EXPECT_EQ(p.dialogs.marked[0], 0);
  EXPECT_EQ(p.dialogs.lists[0].size(), 7u);
  EXPECT_EQ(p.dialogs.lists[0][2], "24-pin ESC/P 120x180 dpi");
  EXPECT_EQ(p.pc.settings.chosen_printer, 3);

  Printing q;
  set_default_printer(q.pc.settings, 77);  // not in the table
  // No choice is queued, so the list is cancelled and the call reports false.
  EXPECT_FALSE(choose_printer(q.pc, q.dialogs));
  EXPECT_EQ(q.dialogs.titles[0], "Select using the mouse or cursor keys");
  EXPECT_EQ(q.dialogs.marked[0], -1);
  EXPECT_EQ(q.pc.settings.chosen_printer, 77);  // cancelling keeps it
}

TEST(ScreenDump, FirstDumpAsksLaterDumpsDoNot) {
  Printing p;
  // Only one choice is queued. If the second dump asked again, it would get -1 and fail.
  p.dialogs.choices = {0};
  EXPECT_TRUE(p.dump());
  EXPECT_EQ(p.dialogs.lists.size(), 1u);
  EXPECT_EQ(p.dialogs.menus_closed, 1);
  EXPECT_EQ(p.dialogs.pointer_hidden, 1);
  EXPECT_EQ(p.dialogs.pointer_shown, 1);
  EXPECT_TRUE(p.dump());
  EXPECT_EQ(p.dialogs.lists.size(), 1u);
  EXPECT_TRUE(p.channel.entries.empty());
  EXPECT_EQ(p.ports.opened[0], 2);
  // Two dumps of one page each: 8 inches at 60 dpi, 72 dpi down.
  const test::Decoded d = test::decode_escp(p.ports.streams[0], 60, 72, 216);
  EXPECT_EQ(d.error, "");
  EXPECT_EQ(d.form_feeds, 2);
  EXPECT_EQ(p.bit_images()[0], "ESC * 0 480");
}

TEST(ScreenDump, CancelledListPrintsNothing) {
  Printing p;
  // The list answers -1, and the dump stops before any port is opened.
  EXPECT_FALSE(p.dump());
  EXPECT_EQ(p.dialogs.lists.size(), 1u);
  EXPECT_TRUE(p.ports.opened.empty());
  EXPECT_TRUE(p.channel.entries.empty());
}

TEST(ScreenDump, DefaultPrinterFromStartUpIsUsedWithoutAsking) {
  Printing p;
  // A default printer also counts as the chosen one, so the first dump has no reason to show the
  // list.
  set_default_printer(p.pc.settings, 2);
  EXPECT_TRUE(p.dump());
  EXPECT_TRUE(p.dialogs.lists.empty());
  // The default width of 8 inches at 120 dpi makes 960 columns, in bit image mode 1.
  EXPECT_EQ(p.bit_images()[0], "ESC * 1 960");
}

TEST(ScreenDump, PrinterNotInTheTable) {
  Printing p;
  // Setting a number that is not in the table raises no error by itself; the dump reports it when
  // it needs the record.
  set_default_printer(p.pc.settings, 99);
  EXPECT_FALSE(p.dump());
  EXPECT_EQ(p.channel.messages(), std::vector<std::string>{"Can't read printer table."});
  EXPECT_TRUE(p.ports.opened.empty());
}

// Each status byte but 0x90 gives its message and no dump.
TEST(ScreenDump, StatusTable) {
  // The status is compared as a whole byte: 0x80, 0xD0 and 0x10 each differ from 0x90 in a single
  // bit and still print nothing.
  const std::pair<int, const char*> rows[] = {
      {0xC8, "Printer busy or switched off."},
      {0x38, "Printer out of paper."},
      {0x10, "Printer not ready."},
      {0x02, "Printer error, check output device ( LPT1/LPT2 )."},
      {0x00, "Error when trying to access printer."},
      {0x80, "Error when trying to access printer."},
      {0xD0, "Error when trying to access printer."},
      {0xFF, "Error when trying to access printer."},
  };
  for (const auto& [status, message] : rows) {
    // A new set-up for every row keeps the messages of earlier rows out of the comparison.
    Printing p;
    set_default_printer(p.pc.settings, 1);
    p.ports.statuses[0] = status;
    EXPECT_FALSE(p.dump());
    EXPECT_EQ(p.channel.messages(), std::vector<std::string>{message}) << status;
    EXPECT_TRUE(p.ports.opened.empty()) << status;
  }
}

// The real ports: nothing attached to LPT1 is a printer switched off.
TEST(ScreenDump, UnsetPortIsASwitchedOffPrinter) {
  tangra::test::RecordingChannel channel;
  platform::EnvironmentPorts ports;
  ::unsetenv("TANGRA_LPT1");
  PrintContext pc(channel, ports, test::shipped_table_path());
  set_default_printer(pc.settings, 1);
  ScriptedDialogs dialogs;
  // The picture does not matter here, because the status check ends the dump before anything is
  // drawn on paper.
  ui::Framebuffer fb(640, 350);
  EXPECT_FALSE(screen_dump(pc, dialogs, {&fb, 12, 15}));
  EXPECT_EQ(channel.messages(), std::vector<std::string>{"Printer busy or switched off."});
}

// TANGRA_LPT1 naming a file: the dump is appended to it and decodes to the
// screen.
TEST(ScreenDump, ThroughTheLpt1File) {
  test::TempDir dir;
  ::setenv("TANGRA_LPT1", dir.file("lpt1.prn").c_str(), 1);
  tangra::test::RecordingChannel channel;
  platform::EnvironmentPorts ports;
  PrintContext pc(channel, ports, test::shipped_table_path());
  set_default_printer(pc.settings, 6);
  // 2 inches at 300 dpi give 600 printer columns.
  pc.settings.dump_width = 2.0f;
  ScriptedDialogs dialogs;
  ui::Framebuffer fb(640, 350);
  fb.clear(15);
  // Columns 0 to 319 are half of the 640, so the ink has to end exactly at printer column 300.
  fb.bar(0, 15, 319, 349, 0);  // the left half below the menu bar
  EXPECT_TRUE(screen_dump(pc, dialogs, {&fb, 12, 15}));
  // The second dump must add to the file; if it replaced the first, only one form feed would be
  // found below.
  EXPECT_TRUE(screen_dump(pc, dialogs, {&fb, 12, 15}));
  ::unsetenv("TANGRA_LPT1");
  const test::Decoded d = test::decode_pcl(test::read_bytes(dir.file("lpt1.prn")), 300);
  EXPECT_EQ(d.error, "");
  EXPECT_EQ(d.form_feeds, 2);
  // 600 columns; the left 300 inked on every row. Both pages overlay.
  const long rows = static_cast<long>(200.0 * (335.0 / 350 * 3) / 4 * 300 / 100);
  // The height is 200 * (335 / 350 * 3) / 4 = 143.57 hundredths of an inch, which at 300 dpi is
  // cut to 430 rows, so 129000 dots. The overlaid second page adds none, as a dot is counted once.
  EXPECT_EQ(d.page.inked(), 300 * rows);
  // Column 299 is the last inked one and 300 the first blank one; the bottom row is checked too.
  EXPECT_NE(d.page.at(299, rows - 1), 0);
  EXPECT_EQ(d.page.at(300, 0), 0);
}

TEST(ScreenDump, OutputDeviceLpt2ForStatusAndDump) {
  Printing p;
  set_default_printer(p.pc.settings, 1);
  // Position 1 in the device list is LPT2.
  p.dialogs.choices = {1};
  choose_output_device(p.pc, p.dialogs);
  EXPECT_EQ(p.pc.settings.output_device, kDeviceLpt2);
  p.ports.statuses[0] = 0xC8;  // LPT1 off: not asked
  EXPECT_TRUE(p.dump());
  EXPECT_TRUE(p.ports.streams[0].empty());
  EXPECT_FALSE(p.ports.streams[1].empty());
  EXPECT_EQ(p.pc.engine.device, "LPT2");
  // Now the second port reports the fault, which shows that the status is asked of the chosen
  // device.
  p.ports.statuses[1] = 0x38;
  EXPECT_FALSE(p.dump());
  EXPECT_EQ(p.channel.messages(), std::vector<std::string>{"Printer out of paper."});
}

// A port that stops taking bytes part way: the error, and no success.
TEST(ScreenDump, PortFailingMidWrite) {
  // The limits cover a port that takes nothing, one that stops after a single byte, and two that
  // stop further into the stream.
  for (std::size_t limit : {0u, 1u, 1024u, 3000u}) {
    Printing p;
    set_default_printer(p.pc.settings, 4);
    p.ports.fail_after[0] = limit;
    EXPECT_FALSE(p.dump()) << limit;
    EXPECT_EQ(p.channel.messages(),
              std::vector<std::string>{"Error occurred: data could not be properly written."});
    // The port holds exactly the bytes it accepted, so nothing was written to it after the
    // failure.
    EXPECT_EQ(p.ports.streams[0].size(), limit);
  }
}

// A command that ends with a failure: the same error.
TEST(ScreenDump, CommandFailing) {
  ::setenv("TANGRA_LPT2", "|cat >/dev/null; exit 1", 1);
  // The command reads all its input before it exits with 1, so the failure shows in its exit
  // status and not in a refused write.
  tangra::test::RecordingChannel channel;
  platform::EnvironmentPorts ports;
  PrintContext pc(channel, ports, test::shipped_table_path());
  set_default_printer(pc.settings, 1);
  pc.settings.output_device = kDeviceLpt2;
  ScriptedDialogs dialogs;
  ui::Framebuffer fb(640, 350);
  EXPECT_FALSE(screen_dump(pc, dialogs, {&fb, 12, 15}));
  ::unsetenv("TANGRA_LPT2");
  EXPECT_EQ(channel.messages(), std::vector<std::string>{"Error occurred: data could not be properly written."});
}

TEST(ScreenDump, AutomaticFormFeedOff) {
  Printing p;
  set_default_printer(p.pc.settings, 1);
  // The setting is on by default, as the two form feeds of the two-dump test show.
  p.pc.settings.automatic_form_feed = false;
  EXPECT_TRUE(p.dump());
  EXPECT_EQ(test::decode_escp(p.ports.streams[0], 60, 72, 216).form_feeds, 0);
}

// A table of its own: an illegal value code, a "PJ" record, a record with
// no pins.
std::string made_up(int number, const std::string& init, const std::string& start_pass, int pins) {
  // The init and start-pass arguments must carry their own quotation marks, as they go into the
  // source unchanged. Each other sequence is a single distinct letter, so the order of sending can
  // be read straight from the output.
  return "printer Made up\nnumber " + std::to_string(number) + "\npins " + std::to_string(pins) +
         "\ndpi 60 72\ninit " + init + "\nstart-pass " + start_pass + "\nend-pass \"e\"\nreset \"R\"\n"
         "end-graphics \"Q\"\nform-feed \"F\"\nfinal \"Z\"\n";
}

TEST(ScreenDump, IllegalValueCodeStillSendsTheRest) {
  Printing p;
  test::TempDir dir;
  // Q is not a known format for the value code, so the code sends nothing while the "p" behind it
  // is still sent.
  test::write_bytes(dir.file("t.bin"), test::compile(made_up(1, "\"I\"", "\"<CQ>p\"", 8)));
  p.pc.table_path = dir.file("t.bin");
  set_default_printer(p.pc.settings, 1);
  EXPECT_FALSE(p.dump());
  EXPECT_EQ(p.channel.messages(),
            std::vector<std::string>{"Error occurred: illegal escape sequence in printer driver."});
  const std::string s(p.ports.streams[0].begin(), p.ports.streams[0].end());
  // The init "I" is followed at once by the "p" of the first pass.
  EXPECT_EQ(s.substr(0, 2), "Ip");
  EXPECT_EQ(s.substr(s.size() - 3), "QFR");  // no final sequence: its flag is off
}

TEST(ScreenDump, PjRecordSendsSequencesButNoGraphics) {
  Printing p;
  test::TempDir dir;
  // The init sequence starts with "PJ", which is what sets this record apart.
  test::write_bytes(dir.file("t.bin"), test::compile(made_up(1, "\"PJL\"", "\"p\"", 8)));
  p.pc.table_path = dir.file("t.bin");
  set_default_printer(p.pc.settings, 1);
  EXPECT_TRUE(p.dump());
  // Init, end of graphics, form feed and reset are there; the "p" and "e" of a pass are not.
  EXPECT_EQ(std::string(p.ports.streams[0].begin(), p.ports.streams[0].end()), "PJLQFR");
}

TEST(ScreenDump, RecordWithoutPinsCannotBeRendered) {
  Printing p;
  test::TempDir dir;
  // Zero pins leave no way to form a band. The engine keeps its own error code for this, while the
  // user sees the general table message.
  test::write_bytes(dir.file("t.bin"), test::compile(made_up(1, "\"I\"", "\"p\"", 0)));
  p.pc.table_path = dir.file("t.bin");
  set_default_printer(p.pc.settings, 1);
  EXPECT_FALSE(p.dump());
  EXPECT_EQ(p.pc.engine.last_error, kErrorNoRenderer);
  EXPECT_EQ(p.channel.messages(), std::vector<std::string>{"Can't read printer table."});
}

TEST(ScreenDump, TooWideForThePrinter) {
  Printing p;
  set_default_printer(p.pc.settings, 4);
  // The braces nest as queue, script, texts; the answer is left at Ok. The form accepts 99999
  // because it checks only the lower limit.
  p.dialogs.forms = {{{"99999"}}};
  set_dump_size(p.pc, p.dialogs);
  EXPECT_FALSE(p.dump());
  EXPECT_EQ(p.pc.engine.last_error, kErrorBadArgument);
  ASSERT_EQ(p.channel.messages().size(), 1u);
  // The width is refused before the first byte, so not even the init sequence reaches the printer.
  EXPECT_TRUE(p.ports.streams[0].empty());
}

TEST(DumpSizeForm, TakesWidthsOfAnInchOrMore) {
  // An accepted width stores the number and the text as typed, so "12in" stays next to 12.0. A
  // refused one leaves both at their old values, and "inf" is refused although it is above 1.
  struct Case {
    const char* typed;
    FormAnswer answer;
    float width;
    const char* text;
  } cases[] = {
      {"2.5", FormAnswer::Ok, 2.5f, "2.5"},
      {"1", FormAnswer::Ok, 1.0f, "1"},
      {"0.5", FormAnswer::Ok, 8.0f, "8.0"},    // below 1.0: ignored
      {"0.999", FormAnswer::Ok, 8.0f, "8.0"},
      {"abc", FormAnswer::Ok, 8.0f, "8.0"},    // not a number
      {"", FormAnswer::Ok, 8.0f, "8.0"},
      {"-3", FormAnswer::Ok, 8.0f, "8.0"},
      {"inf", FormAnswer::Ok, 8.0f, "8.0"},
      {"12in", FormAnswer::Ok, 12.0f, "12in"},  // the number at the start
      {"123456", FormAnswer::Ok, 12345.0f, "12345"},  // 5 characters
      {"3", FormAnswer::Cancel, 8.0f, "8.0"},  // cancel keeps the old text
  };
  for (const Case& c : cases) {
    Printing p;
    p.dialogs.forms = {{{c.typed}, c.answer}};
    set_dump_size(p.pc, p.dialogs);
    EXPECT_EQ(p.pc.settings.dump_width, c.width) << c.typed;
    EXPECT_EQ(p.pc.settings.dump_width_text, c.text) << c.typed;
    ASSERT_EQ(p.dialogs.forms_shown.size(), 1u);
    EXPECT_EQ(p.dialogs.titles[0], "This sets the size of the screen dump.");
    // This copy was made before the typing, so it shows the default text in every case.
    const FormField& f = p.dialogs.forms_shown[0][0];
    EXPECT_EQ(f.label, "Screen dump width ( inches ):");
    EXPECT_EQ(f.text, "8.0");
    EXPECT_EQ(f.length, 5u);
    // A refused width is ignored silently, without a message.
    EXPECT_TRUE(p.channel.entries.empty());
  }
}

TEST(DumpSizeForm, ZeroPointFiveLeavesThePreviousWidth) {
  Printing p;
  set_default_printer(p.pc.settings, 1);
  // Two forms in a row: the first is accepted, the second is below an inch.
  p.dialogs.forms = {{{"4"}}, {{"0.5"}}};
  set_dump_size(p.pc, p.dialogs);
  set_dump_size(p.pc, p.dialogs);
  // The second form opens with the last accepted text.
  EXPECT_EQ(p.dialogs.forms_shown[1][0].text, "4");
  EXPECT_TRUE(p.dump());
  EXPECT_EQ(p.bit_images()[0], "ESC * 0 240");  // 4 inches at 60 dpi
}

TEST(DumpSizeForm, CannotOpen) {
  Printing p;
  // The form reports that it could not open, which gives a message and leaves the width as it was.
  p.dialogs.forms = {{{}, FormAnswer::CannotOpen}};
  set_dump_size(p.pc, p.dialogs);
  EXPECT_EQ(p.channel.messages(), std::vector<std::string>{"ERROR on dump form"});
  EXPECT_EQ(p.pc.settings.dump_width, 8.0f);
}

// Margins are taken as typed, without a range check.
TEST(MarginsForm, TakenAsTypedWithoutRangeCheck) {
  // Unlike the width form, a text that is no number is accepted here: "abc" stores 0.0 and keeps
  // "abc" as the text.
  struct Case {
    const char* left;
    const char* top;
    FormAnswer answer;
    float left_margin, top_margin;
    const char* left_text;
    const char* top_text;
  } cases[] = {
      {"1.5", "0.25", FormAnswer::Ok, 1.5f, 0.25f, "1.5", "0.25"},
      {"-2", "99999", FormAnswer::Ok, -2.0f, 99999.0f, "-2", "99999"},
      {"abc", "1x", FormAnswer::Ok, 0.0f, 1.0f, "abc", "1x"},
      {"3.14159", "2", FormAnswer::Ok, 3.14f, 2.0f, "3.141", "2"},
      {"4", "4", FormAnswer::Cancel, 0.0f, 0.0f, "0.0", "0.0"},
  };
  for (const Case& c : cases) {
    Printing p;
    p.dialogs.forms = {{{c.left, c.top}, c.answer}};
    set_margins(p.pc, p.dialogs);
    // The field keeps 5 characters, so "3.14159" becomes "3.141". The 3.14f in the table only
    // marks that row, and 3.141f is what is compared.
    EXPECT_FLOAT_EQ(p.pc.settings.left_margin, c.left_margin == 3.14f ? 3.141f : c.left_margin) << c.left;
    EXPECT_EQ(p.pc.settings.top_margin, c.top_margin) << c.top;
    EXPECT_EQ(p.pc.settings.left_margin_text, c.left_text);
    EXPECT_EQ(p.pc.settings.top_margin_text, c.top_text);
    const auto& fields = p.dialogs.forms_shown[0];
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].label, "Left margin ( inches ):");
    EXPECT_EQ(fields[1].label, "Top  margin ( inches ):");
    EXPECT_EQ(fields[0].length, 5u);
    EXPECT_EQ(fields[1].length, 5u);
  }
  // Checked apart from the table, since a form that does not open has no texts to compare.
  Printing p;
  p.dialogs.forms = {{{}, FormAnswer::CannotOpen}};
  set_margins(p.pc, p.dialogs);
  EXPECT_EQ(p.channel.messages(), std::vector<std::string>{"ERROR on margin form"});
}

TEST(OutputDevice, ListAndChoice) {
  Printing p;
  // Nothing is queued yet, so this first list is cancelled and the device stays LPT1.
  choose_output_device(p.pc, p.dialogs);  // cancelled
  EXPECT_EQ(p.pc.settings.output_device, kDeviceLpt1);
  EXPECT_EQ(p.dialogs.titles[0], "Default device is LPT1");
  EXPECT_EQ(p.dialogs.lists[0], (std::vector<std::string>{" LPT1 ", " LPT2 "}));
  // The next two lists pick LPT2 and then go back to LPT1.
  p.dialogs.choices = {1, 0};
  choose_output_device(p.pc, p.dialogs);
  EXPECT_EQ(p.pc.settings.output_device, kDeviceLpt2);
  choose_output_device(p.pc, p.dialogs);
  // The third list marks LPT2, the device chosen in the second; device values double as list
  // positions.
  EXPECT_EQ(p.dialogs.marked[2], kDeviceLpt2);
  EXPECT_EQ(p.pc.settings.output_device, kDeviceLpt1);
}

// The margins place the picture: ESC $ before every band and line feeds
// down to the top margin; 0 sends no positioning.
TEST(ScreenDump, MarginsPlaceThePicture) {
  Printing p;
  set_default_printer(p.pc.settings, 1);
  // Left margin 1.0 inch, top margin 0.5 inch: 60 dots at 60 dpi and 36 rows at 72 dpi.
  p.dialogs.forms = {{{"1.0", "0.5"}}};
  set_margins(p.pc, p.dialogs);
  EXPECT_TRUE(p.dump());
  const test::Decoded d = test::decode_escp(p.ports.streams[0], 60, 72, 216);
  ASSERT_EQ(d.error, "");
  // The black bar's top left screen pixel (100, 100) below row 15: column
  // 100 * 480 / 640 = 75, row at least (100 - 15) * rows / 335, all moved by
  // the margins (60 dots across, 36 rows down).
  long first_row = -1, first_col = -1;
  // Finds the topmost inked row and the leftmost dot in it; the outer loop stops once a row has
  // been found.
  for (long y = 0; y < static_cast<long>(d.page.rows.size()) && first_row < 0; ++y)
    for (long x = 0; x < static_cast<long>(d.page.rows[y].size()); ++x)
      if (d.page.at(x, y)) {
        first_row = y;
        first_col = x;
        break;
      }
  // The bar's left edge lands on column 75 and the margin moves it to 135.
  EXPECT_EQ(first_col, 60 + 75);
  // The same height rule as in the file test, for 8 inches at 72 dpi: 413.48, cut to 413 rows.
  const long rows = static_cast<long>(800.0 * (335.0 / 350 * 3) / 4 * 72 / 100);
  long expected_row = 0;
  while (15 + expected_row * 335 / rows < 100) ++expected_row;
  // The loop stops at 105, since 105 * 335 / 413 is 85 in whole numbers while 104 gives 84; with
  // the margin the bar starts on row 141.
  EXPECT_EQ(first_row, 36 + expected_row);
}

}  // namespace
}  // namespace tangra::print
