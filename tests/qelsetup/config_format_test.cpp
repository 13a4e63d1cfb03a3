#include "qelsetup/config_format.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace qelsetup {
namespace {

constexpr char kNewColorFile[] =
    "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
    "\"Altering this file *will* cause VORB to crash.\"\r\n";

TEST(ConfigFormat, NewFilesByteForByte) {
  EXPECT_EQ(NewConfigFile(ColorDefaults()), kNewColorFile);
  EXPECT_EQ(NewConfigFile(MonochromeDefaults()),
            "7,112,7,7,7,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
            "\"Altering this file *will* cause VORB to crash.\"\r\n");
}

TEST(ConfigFormat, SaveWritesLineOneAloneWithSignsAndNoBlanks) {
  SetupConfig config;
  config.normal_color = -5;
  config.scroll_bar_color = 0;
  config.marked_color = 255;
  config.error_color = -32768;
  config.highlight_color = 32767;
  config.highlight_ext = "TXT";
  config.sort_key = 0;
  config.sort_order = "D";
  config.custom_filespec = "MYFILE.";
  EXPECT_EQ(ConfigLine(config), "-5,0,255,-32768,32767,\"TXT\",0,\"D\",\"MYFILE.\"\r\n");
}

TEST(ConfigFormat, WhatIsWrittenReadsBack) {
  SetupConfig config = MonochromeDefaults();
  config.custom_filespec = "A,B.";  // a comma survives inside quotes
  config.sort_key = -3;
  for (const std::string& bytes : {ConfigLine(config), NewConfigFile(config)}) {
    ConfigRead read = ReadConfig(bytes);
    EXPECT_EQ(read.error, ConfigReadError::kNone);
    EXPECT_EQ(read.config, config);
  }
  EXPECT_EQ(ReadConfig(kNewColorFile).config, ColorDefaults());
}

TEST(ConfigFormat, ReadingRules) {
  struct Case {
    const char* bytes;
    SetupConfig expected;
  };
  SetupConfig spread;  // defaults
  SetupConfig unquoted = ColorDefaults();
  unquoted.highlight_ext = "Z P";
  unquoted.custom_filespec = "A.B";
  SetupConfig comma_in_quotes = ColorDefaults();
  comma_in_quotes.custom_filespec = "X,Y";
  SetupConfig empty_ints = ColorDefaults();
  empty_ints.marked_color = 0;
  empty_ints.sort_key = 0;
  const Case cases[] = {
      // Items spread over lines, blanks and line ends ahead of items skipped, LF or CR alone.
      {"7,\r\n  112\r\n15,78\n12,\"ZIP\"\r1,  \"A\",\r\n\r\n\"DEFAULT.WFS\"", spread},
      // Unquoted strings run to the comma or line end, trailing blanks dropped.
      {"7,112,15,78,12,Z P   ,1,A,A.B   \r\n", unquoted},
      {"7,112,15,78,12,\"ZIP\",1,\"A\",\"X,Y\"\r\n", comma_in_quotes},
      // Empty integer items read as 0, as BASIC reads them.
      {"7,112,,78,12,\"ZIP\",,\"A\",\"DEFAULT.WFS\"", empty_ints},
      // Whatever follows the ninth item is not read, however odd.
      {"7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\",99,\"x\"\r\nnot,read\r\n\x1a garbage",
       ColorDefaults()},
      // Text between a closing quote and the separator is dropped.
      {"7,112,15,78,12,\"ZIP\"junk,1,\"A\",\"DEFAULT.WFS\"", ColorDefaults()},
      // A number ends at a blank; the blanks before its comma belong to no item.
      {"7   ,112 ,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"", ColorDefaults()},
      // Leading zeros and -0.
      {"007,0112,-0015,78,12,\"ZIP\",-0,\"A\",\"DEFAULT.WFS\"",
       [] {
         SetupConfig c;
         c.marked_color = -15;
         c.sort_key = 0;
         return c;
       }()},
  };
  for (const auto& c : cases) {
    ConfigRead read = ReadConfig(c.bytes);
    EXPECT_EQ(read.error, ConfigReadError::kNone) << c.bytes;
    EXPECT_EQ(read.config, c.expected) << c.bytes << "\n read back as: " << ConfigLine(read.config);
  }
}

TEST(ConfigFormat, BlanksSeparateNumbers) {
  ConfigRead read = ReadConfig("7 8,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"");
  // 7 and 8 are two items, so every later item moves one place and "ZIP" lands in the sort
  // key: not a number.
  EXPECT_EQ(read.error, ConfigReadError::kNotANumber);
  EXPECT_EQ(read.item, 7);
  // A line end ends an item too, so a comma at the start of a line follows an empty item.
  read = ReadConfig("7,112\r\n,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"");
  EXPECT_EQ(read.error, ConfigReadError::kNone);
  EXPECT_EQ(read.config.marked_color, 0);
  EXPECT_EQ(read.config.error_color, 78);
}

TEST(ConfigFormat, FilesThatCannotBeRead) {
  struct Case {
    const char* bytes;
    ConfigReadError error;
    int item;
  };
  const Case cases[] = {
      {"", ConfigReadError::kEndsEarly, 1},
      {"\r\n  \r\n", ConfigReadError::kEndsEarly, 1},
      {"7,112,15,78,12,\"ZIP\",1,\"A\"\r\n", ConfigReadError::kEndsEarly, 9},
      {"7,112,15,78,12,\"ZIP\",1,\"A\",", ConfigReadError::kEndsEarly, 9},
      {"7,112,15\x1a,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"", ConfigReadError::kEndsEarly, 4},
      {"7,112,15,78,12,\"ZIP\",32768,\"A\",\"DEFAULT.WFS\"", ConfigReadError::kNumberOutOfRange, 7},
      {"-32769,112,15,78,12,\"ZIP\",1,\"A\",\"X\"", ConfigReadError::kNumberOutOfRange, 1},
      {"7,99999999999999999999,15,78,12,\"ZIP\",1,\"A\",\"X\"", ConfigReadError::kNumberOutOfRange,
       2},
      {"7,112,15,78,12,\"ZIP\",one,\"A\",\"X\"", ConfigReadError::kNotANumber, 7},
      {"7,112,15,78,12,\"ZIP\",1x,\"A\",\"X\"", ConfigReadError::kNotANumber, 7},
      {"-,112,15,78,12,\"ZIP\",1,\"A\",\"X\"", ConfigReadError::kNotANumber, 1},
      {"\"7\",112,15,78,12,\"ZIP\",1,\"A\",\"X\"", ConfigReadError::kNotANumber, 1},
  };
  for (const auto& c : cases) {
    ConfigRead read = ReadConfig(c.bytes);
    EXPECT_EQ(read.error, c.error) << c.bytes;
    EXPECT_EQ(read.item, c.item) << c.bytes;
  }
}

TEST(ConfigFormat, DamageRules) {
  struct Case {
    const char* line;
    bool damaged;
  };
  const Case cases[] = {
      {"7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"", false},
      {"7,112,15,78,12,\"ZIP\",0,\"A\",\"DEFAULT.WFS\"", false},
      {"7,112,15,78,12,\"ZIP\",5,\"A\",\"DEFAULT.WFS\"", false},
      {"7,112,15,78,12,\"ZIP\",6,\"A\",\"DEFAULT.WFS\"", true},
      {"7,112,15,78,12,\"ZIP\",-1,\"A\",\"DEFAULT.WFS\"", true},
      {"7,112,15,78,12,\"\",1,\"A\",\"DEFAULT.WFS\"", true},
      {"7,112,15,78,12,\"ZIP\",1,\"\",\"DEFAULT.WFS\"", true},
      {"7,112,15,78,12,\"ZIP\",1,\"A\",\"\"", true},
      {"7,112,15,78,12,   ,1,\"A\",\"DEFAULT.WFS\"", true},
      // Colours and the sort letter are taken as they come.
      {"-300,30000,999,-1,256,\"ZIP\",1,\"Q\",\"DEFAULT.WFS\"", false},
  };
  for (const auto& c : cases) {
    ConfigRead read = ReadConfig(c.line);
    ASSERT_EQ(read.error, ConfigReadError::kNone) << c.line;
    EXPECT_EQ(IsDamaged(read.config), c.damaged) << c.line;
  }
}

// Files of nine items put together from pieces the reader treats differently (numbers in and out of
// range, quoted texts with commas and blanks, unquoted texts, empty items, separators of every
// kind), a byte changed now and then: every read either fails at an item 1-9 or gives nine
// settings that a save writes and a later start reads back unchanged (a text holding a double
// quote excepted: the file cannot hold one, and the screens refuse it).
TEST(ConfigFormat, VariedFilesReadSafelyAndSavedSettingsReadBack) {
  const std::vector<std::string> numbers = {"7", "-1", "0", "32767", "-32768", "007", ""};
  const std::vector<std::string> bad_numbers = {"40000", "-", "1x", "99999999999", "\"7\""};
  const std::vector<std::string> texts = {"\"ZIP\"", "\"\"",      "\"A,B\"", "\"  x  \"",
                                          "ZIP",     "Z P  ",     "",        "\"open",
                                          "ZI\"P",   "\"A\"tail", "\x80\xff"};
  const std::vector<std::string> separators = {",", "\r\n", " ,", "\n", ",\r\n  ", "\r"};
  std::mt19937 random(8);
  auto pick = [&random](const std::vector<std::string>& from) {
    return from[random() % from.size()];
  };
  int read_whole = 0;
  for (int round = 0; round < 5000; ++round) {
    std::string bytes;
    for (int item = 1; item <= 9; ++item) {
      bool text_item = item == 6 || item == 8 || item == 9;
      const auto& pieces = text_item ? texts : random() % 12 == 0 ? bad_numbers : numbers;
      bytes += pick(pieces) + (item < 9 ? pick(separators) : "");
    }
    if (random() % 4 == 0) bytes += pick(separators) + pick(texts) + "\x1a" + pick(numbers);
    if (random() % 5 == 0 && !bytes.empty())
      bytes[random() % bytes.size()] =
          ",\"\r\n \x1a"
          "9"[random() % 7];
    ConfigRead read = ReadConfig(bytes);
    if (read.error != ConfigReadError::kNone) {
      EXPECT_GE(read.item, 1) << testing::PrintToString(bytes);
      EXPECT_LE(read.item, 9) << testing::PrintToString(bytes);
      continue;
    }
    ++read_whole;
    const SetupConfig& c = read.config;
    if ((c.highlight_ext + c.sort_order + c.custom_filespec).find('"') != std::string::npos)
      continue;
    ConfigRead again = ReadConfig(ConfigLine(c));
    EXPECT_EQ(again.error, ConfigReadError::kNone) << testing::PrintToString(bytes);
    EXPECT_EQ(again.config, c) << testing::PrintToString(bytes);
  }
  EXPECT_GT(read_whole, 1000) << "the pieces should make many readable files";
}

}  // namespace
}  // namespace qelsetup
