// Values the camera does not understand: refused by new and set unless
// --raw, listed by check, marked by show; and the backups of replaced files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/carriers.h"
#include "files/menu_data.h"
#include "files/send_set.h"
#include "files/trace.h"
#include "tests/camcfg/camcfg_fixture.h"
#include "tests/camcfg/camcfg_test_support.h"
#include "tools/camcfg/commands.h"
#include "tools/camcfg/field_values.h"
#include "tools/camcfg/value_rules.h"

namespace {

using namespace camcfg_test;

class CamcfgValuesTest : public CamcfgTest {
 protected:
  // A CFG.BIN and a menu.dat as the screens could write them: MMS to a phone,
  // and the camera with the clock typed in: 2024-02-28 10:20:30.
  void WriteGoodFiles() {
    NewGoodCfg(Dir());
    ASSERT_EQ(Run({"new", "menu", Dir(), "--set", "ClockMode=1", "--set", "Day=28"}).code, 0);
  }

  std::int64_t Stored(const std::string& file, RecordKind kind, const std::string& entry) {
    return ReadNumber(FindField(kind, entry), PlainOf(file));
  }
};

struct OutOfRange {
  const char* file;  // "CFG.BIN" or "menu.dat"
  const char* assignment;
  const char* allowed;     // what the message offers instead
  bool fits = true;        // the field can hold the value, so --raw writes it
  bool viaNew = true;      // new keeps it (it stamps sTime itself)
  const char* entry = "";  // the entry refused, when not the one assigned
};

// Each range, just outside each end. The good files hold 2024-02-28 in the
// clock and 2024-02-29 in sTime, country 0 and operator 0, remote control off.
const OutOfRange kOutOfRange[] = {
    {"CFG.BIN", "bySendBy=4", "0 Close 3G, 1 MMS, 2 Email, 3 FTP"},
    {"CFG.BIN", "bySendBy=-1", "0..127", false},
    {"CFG.BIN", "bySendMode=2", "0 Send Immediately, 1 Daily Send"},
    {"CFG.BIN", "bySendImgSize=2", "0 Full Image, 1 Thumbnail"},
    {"CFG.BIN", "byRemoteSwitch=2", "0 off, 1 on"},
    {"CFG.BIN", "byRemoteSwitch=1", "0, remote control off"},
    {"CFG.BIN", "byRemoteInterval=26", "0 every 10 minutes, 1..24 hours, 25 off"},
    {"CFG.BIN", "byRemoteInterval=24", "1, remote control on", true, true, "byRemoteSwitch"},
    {"CFG.BIN", "byOperatorCountry=44", "0..42 (see camcfg carriers), 43 Others"},
    {"CFG.BIN", "byDailySendTime=25", "0..23, 24 when sent at once"},
    {"CFG.BIN", "bySendFileNum=5", "0..4"},
    {"CFG.BIN", "sTime.byMonth=0", "1..12", true, false},
    {"CFG.BIN", "sTime.byMonth=13", "1..12", true, false},
    {"CFG.BIN", "sTime.byDay=0", "1..29", true, false},
    {"CFG.BIN", "sTime.byDay=30", "1..29", true, false},
    {"CFG.BIN", "sTime.byHour=24", "0..23", true, false},
    {"CFG.BIN", "sTime.byMinute=60", "0..59", true, false},
    {"CFG.BIN", "sTime.bySecond=60", "0..59", true, false},
    {"CFG.BIN", "sSmtpSet.iPort=-1", "1..65535, or 0 for no port"},
    {"CFG.BIN", "sSmtpSet.iPort=65536", "1..65535, or 0 for no port"},
    {"CFG.BIN", "sMmsSet.szPort=0", "1..65535 in decimal digits, or empty for no port"},
    {"CFG.BIN", "sMmsSet.szPort=65536", "1..65535 in decimal digits, or empty for no port"},
    {"CFG.BIN", "sMmsSet.szPort=80a", "1..65535 in decimal digits, or empty for no port"},
    {"CFG.BIN", "sFtpSet.iPort=-1", "1..65535, or 0 for no port"},
    {"CFG.BIN", "sFtpSet.iPort=65536", "1..65535, or 0 for no port"},
    {"CFG.BIN", "sFtpSet.iFtpDirType=-1", "0 Root, 1 Specify"},
    {"CFG.BIN", "sFtpSet.iFtpDirType=2", "0 Root, 1 Specify"},
    {"CFG.BIN", "sLongitude.byDir=2", "0 E, 1 W"},
    {"CFG.BIN", "sLongitude.byDegree=181", "0..180"},
    {"CFG.BIN", "sLatitude.byDegree=91", "0..90"},
    {"CFG.BIN", "sLatitude.bySecond=60", "0..59"},
    {"CFG.BIN", "DebugFlag=2", "0 off, 1 on"},
    {"menu.dat", "CapMode=3", "0 Camera, 1 Video, 2 Camera+Video"},
    {"menu.dat", "CapMode=-1", "0..255", false},
    {"menu.dat", "ImgSize=3", "0 12 MP, 1 5 MP, 2 2 MP"},
    {"menu.dat", "VideoSize=3", "0 1440x1080, 1 720P, 2 VGA"},
    {"menu.dat", "PicNum=3", "0 01 Photo, 1 02 Photos, 2 03 Photos"},
    {"menu.dat", "TimeStamp=2", "0 On, 1 Off"},
    {"menu.dat", "SenseLevel=4", "0 Normal, 1 High, 2 Low, 3 Off"},
    {"menu.dat", "SidePir=2", "0 Off, 1 On"},
    {"menu.dat", "VideoLen=60", "0..59 for 1..60 seconds"},
    {"menu.dat", "Interval=120", "0..59 seconds, 60..119 for 1..60 minutes"},
    {"menu.dat", "DateFormat=3", "0 YYMMDD, 1 DDMMYY, 2 MMDDYY"},
    {"menu.dat", "BeepSound=2", "0 Off, 1 On"},
    {"menu.dat", "SdCycle=2", "0 Off, 1 On"},
    {"menu.dat", "MenuLanguage=0", "1 Chinese, 2 English, 3 German"},
    {"menu.dat", "MenuLanguage=15", "13 Russian, 14 Polish)"},
    // new puts the PC's zone into ClockZone, and clears the clock for a
    // mode that is not Auto or Input.
    {"menu.dat", "ClockMode=3", "0 Auto, 1 Input, 2 Off", true, false},
    {"menu.dat", "TimeZoneRow=25", "0..24 for UTC-12..UTC+12", true, false},
    {"menu.dat", "Year=2015", "2016..2099"},
    {"menu.dat", "Year=2100", "2016..2099"},
    {"menu.dat", "Month=0", "1..12"},
    {"menu.dat", "Month=13", "1..12"},
    {"menu.dat", "Day=0", "1..29"},
    {"menu.dat", "Day=30", "1..29"},
    {"menu.dat", "Hour=24", "0..23"},
    {"menu.dat", "Minute=60", "0..59"},
    {"menu.dat", "Second=60", "0..59"},
    {"menu.dat", "Timer1On=2", "0 Off, 1 On"},
    {"menu.dat", "Timer1StartHour=24", "0..23"},
    {"menu.dat", "Timer2EndMin=60", "0..59"},
    {"menu.dat", "SerialOn=2", "0 Off, 1 On"},
    {"menu.dat", "SerialChars[0]=36", "0..35 for 0..9 then A..Z"},
    {"menu.dat", "SerialChars[3]=36", "0..35 for 0..9 then A..Z"},
    {"menu.dat", "TimeLapse=2", "0 On, 1 Off"},
    {"menu.dat", "TimeLapseHour=24", "0..23"},
    {"menu.dat", "TimeLapseMin=60", "0..59"},
    {"menu.dat", "TimeLapseSec=60", "0..59"},
};

std::string NameOf(const OutOfRange& c) {
  if (*c.entry != '\0') return c.entry;
  const std::string assignment = c.assignment;
  return assignment.substr(0, assignment.find('='));
}

TEST_F(CamcfgValuesTest, SetRefusesEveryValueOutsideItsRangeAndChangesNothing) {
  WriteGoodFiles();
  const Snapshot before = Files();
  for (const OutOfRange& c : kOutOfRange) {
    SCOPED_TRACE(c.assignment);
    const RunResult r = Run({"set", Path(c.file), c.assignment});
    EXPECT_EQ(r.code, kExitBadInput);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("camcfg: " + NameOf(c) + ": ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(std::string(c.allowed)), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(Files(), before) << "no byte changed, no backup made";
  }
}

TEST_F(CamcfgValuesTest, RawWritesEveryOutOfRangeValueAndSaysSo) {
  WriteGoodFiles();
  const Snapshot good = Files();
  for (const OutOfRange& c : kOutOfRange) {
    if (!c.fits) continue;
    SCOPED_TRACE(c.assignment);
    const std::string name = NameOf(c);
    const RunResult r = Run({"set", Path(c.file), c.assignment, "--raw"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(r.err.rfind("camcfg: --raw: writing " + name + ": ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(std::string(c.allowed)), std::string::npos) << r.err;
    // What was written is what check then reports.
    const RunResult checked = Run({"check", Path(c.file)});
    EXPECT_EQ(checked.code, kExitCheckFailed);
    EXPECT_NE(checked.out.find(r.err.substr(std::string("camcfg: --raw: writing ").size())),
              std::string::npos)
        << checked.out;
    for (const auto& [file, bytes] : good) WriteBytes(Path(file), bytes);
    fs::remove(Path(std::string(c.file) + ".bak"));
  }
}

TEST_F(CamcfgValuesTest, NewRefusesTheSameValuesUnlessRaw) {
  fs::create_directories(Path("card"));
  for (const OutOfRange& c : kOutOfRange) {
    if (!c.viaNew) continue;
    SCOPED_TRACE(c.assignment);
    // The clock fields count only when typed in; CFG.BIN skips the Generate
    // checks, so that the value is all there is to refuse.
    std::vector<std::string> args =
        std::string(c.file) == "CFG.BIN"
            ? std::vector<std::string>{"new", "cfg", Path("card"), "--force"}
            : std::vector<std::string>{"new",         "menu",  Path("card"), "--set",
                                       "ClockMode=1", "--set", "Day=28"};
    args.insert(args.end(), {"--set", c.assignment});
    const RunResult r = Run(args);
    EXPECT_EQ(r.code, kExitBadInput);
    EXPECT_EQ(r.err.rfind("camcfg: " + NameOf(c) + ": ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(fs::is_empty(Path("card"))) << "nothing written";
    if (!c.fits) continue;
    args.push_back("--raw");
    const RunResult raw = Run(args);
    EXPECT_EQ(raw.code, kExitOk) << raw.err;
    EXPECT_EQ(raw.err.rfind("camcfg: --raw: writing " + NameOf(c) + ": ", 0), 0u);
    fs::remove_all(Path("card"));
    fs::create_directories(Path("card"));
  }
}

// One run of new names every failing check and every value out of range.
TEST_F(CamcfgValuesTest, NewListsEveryProblemInOneRun) {
  const RunResult r =
      Run({"new", "cfg", Dir(), "--set", "bySendBy=2", "--set", "szRecp[2]=me@example.com", "--set",
           "sSmtpSet.iPort=-1", "--set", "bySendImgSize=3"});
  EXPECT_EQ(r.code, kExitBadInput);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "Generate failed!\nPlease enter 3G network APN.\nPlease enter outbox server.\n"
            "Outbox address error!\nPlease enter outbox password.\n"
            "camcfg: bySendImgSize: 3 is not a picture size (allowed: 0 Full Image, 1 Thumbnail)\n"
            "camcfg: sSmtpSet.iPort: -1 is not a port (allowed: 1..65535, or 0 for no port)\n"
            "camcfg: nothing written (--raw writes values the camera does not understand, "
            "--force writes without the checks)\n");
  EXPECT_TRUE(Files().empty());

  // The checks alone still give exit code 1.
  const RunResult checks =
      Run({"new", "cfg", Dir(), "--set", "bySendBy=2", "--set", "szRecp[2]=me@example.com"});
  EXPECT_EQ(checks.code, kExitCheckFailed);
  EXPECT_NE(checks.err.find("Please enter outbox password.\ncamcfg: nothing written (--force "
                            "writes without the checks)\n"),
            std::string::npos)
      << checks.err;
  EXPECT_TRUE(Files().empty());
}

// set answers for the values it writes; values already wrong elsewhere in
// the file are kept and named, so a file can be mended one field at a time.
TEST_F(CamcfgValuesTest, SetRefusesOnlyWhatItsAssignmentsTouch) {
  WriteGoodFiles();
  ASSERT_EQ(Run({"set", Path("menu.dat"), "CapMode=7", "SerialChars[1]=40", "--raw"}).code, 0);
  struct Case {
    std::vector<std::string> assignments;
    int code;
    std::string err;
  };
  const std::string keptCapMode =
      "camcfg: left as it was: CapMode: 7 is not a capture mode (allowed: 0 Camera, 1 Video, 2 "
      "Camera+Video)\n";
  const std::string keptSerial =
      "camcfg: left as it was: SerialChars[1]: 40 is not a serial character (allowed: 0..35 for "
      "0..9 then A..Z)\n";
  const Case cases[] = {
      {{"ImgSize=1"}, 0, keptCapMode + keptSerial},
      // The same wrong value again is still this run's to answer for.
      {{"CapMode=7"},
       2,
       "camcfg: CapMode: 7 is not a capture mode (allowed: 0 Camera, 1 Video, 2 Camera+Video); "
       "nothing written (--raw writes "
       "it anyway)\n"},
      {{"CapMode=1"}, 0, keptSerial},
      {{"SerialChars[1]=35"}, 0, ""},
      // ClockZone holds TimeZoneRow: writing the byte answers for the row.
      {{"ClockZone=0xFC"},
       2,
       "camcfg: TimeZoneRow: 31 is not a time zone row (allowed: 0..24 for UTC-12..UTC+12); "
       "nothing written (--raw writes it anyway)\n"},
      {{"ZonePresent=0"}, 0, ""},
      // A clock field makes the whole clock its own: Feb 29 is no day of 2023.
      {{"Day=29"}, 0, ""},
      {{"Year=2023"},
       2,
       "camcfg: Day: 29 is not a day of 2023-02 (allowed: 1..28); nothing written (--raw writes "
       "it anyway)\n"},
      {{"Year=2023", "Day=28"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.assignments));
    std::vector<std::string> args{"set", Path("menu.dat")};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    const Snapshot before = Files();
    const RunResult r = Run(args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err, c.err);
    if (c.code != 0) {
      EXPECT_EQ(Files(), before);
    }
  }
}

// Pairs: the remote-control switch goes with the interval, the operator
// with the country.
TEST_F(CamcfgValuesTest, SetChecksFieldsThatGoTogether) {
  NewGoodCfg(Dir());
  // A country with a few operators, fewer than the ten slots.
  int country = 0;
  while (OperatorCount(country) < 2 || OperatorCount(country) > 9) ++country;
  const std::string row = std::to_string(country);
  const std::string lastOperator = std::to_string(OperatorCount(country) - 1);
  const std::string pastOperator = std::to_string(OperatorCount(country));
  const std::string notOf = " is not an operator of country " + row + " (" +
                            CountryName(1, country) + ") (allowed: 0.." + lastOperator + ")";
  struct Case {
    std::vector<std::string> assignments;
    std::string err;  // empty: accepted
  };
  const Case cases[] = {
      {{"byRemoteInterval=5"},
       "camcfg: byRemoteSwitch: 0 does not go with byRemoteInterval 5 (allowed: 1, remote "
       "control on)"},
      {{"byRemoteInterval=5", "byRemoteSwitch=1"}, ""},
      {{"byRemoteInterval=25"},
       "camcfg: byRemoteSwitch: 1 does not go with byRemoteInterval 25 (allowed: 0, remote "
       "control off)"},
      // With sending off the send page turns the switch off and keeps the interval.
      {{"bySendBy=0", "byRemoteSwitch=0"}, ""},
      {{"bySendBy=1", "byRemoteInterval=25"}, ""},
      {{"byOperatorCountry=" + row}, ""},
      {{"byOperator=" + pastOperator}, "camcfg: byOperator: " + pastOperator + notOf},
      {{"byOperator=" + lastOperator}, ""},
      // Manual input keeps the operator row it had, any of the ten slots.
      {{"byOperatorCountry=43", "byOperator=9"}, ""},
      {{"byOperatorCountry=" + row}, "camcfg: byOperator: 9" + notOf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.assignments));
    std::vector<std::string> args{"set", Path("CFG.BIN")};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    const RunResult r = Run(args);
    if (c.err.empty()) {
      EXPECT_EQ(r.code, kExitOk) << r.err;
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(r.code, kExitBadInput);
      EXPECT_EQ(r.err, c.err + "; nothing written (--raw writes it anyway)\n");
    }
  }
}

// check on a menu.dat: OK for what the camera screen writes, one line per
// value it would not understand.
TEST_F(CamcfgValuesTest, CheckMenuDatNamesEveryBadValue) {
  MenuData offClock = FactoryMenuData();
  offClock.ClockZone = PackClockZone(12, kClockOff);
  struct Good {
    const char* name;
    MenuData record;
  };
  const Good good[] = {
      {"factory defaults", FactoryMenuData()},
      {"every setting changed", BusyMenuData()},
      {"Default with Set Clock Off: a clock of zeros", offClock},
  };
  for (const Good& g : good) {
    SCOPED_TRACE(g.name);
    WriteRecord("menu.dat", PlainBytes(g.record));
    const RunResult r = Run({"check", Path("menu.dat")});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.out, "OK\n");
    EXPECT_EQ(r.err, "");
  }

  struct Bad {
    void (*change)(MenuData&);
    std::string out;
  };
  const Bad bad[] = {
      {[](MenuData& m) { m.SenseLevel = 4; },
       "SenseLevel: 4 is not a sensitivity (allowed: 0 Normal, 1 High, 2 Low, 3 Off)\n"},
      {[](MenuData& m) { m.Interval = 120; },
       "Interval: 120 is not an interval (allowed: 0..59 seconds, 60..119 for 1..60 minutes)\n"},
      {[](MenuData& m) { m.MenuLanguage = 0; },
       "MenuLanguage: 0 is not a menu language (allowed: 1 Chinese, 2 English, 3 German, 4 "
       "Finnish, 5 Italian, 6 French, 7 Hungarian, 8 Slovenian, 9 Czech, 10 Japanese, 11 Danish, "
       "12 Dutch, 13 Russian, 14 Polish)\n"},
      {[](MenuData& m) { m.ClockZone = 0xE4; },
       "TimeZoneRow: 25 is not a time zone row (allowed: 0..24 for UTC-12..UTC+12)\n"},
      {[](MenuData& m) { m.ClockZone = PackClockZone(3, 3); },
       "ClockMode: 3 is not a clock mode (allowed: 0 Auto, 1 Input, 2 Off)\n"},
      {[](MenuData& m) {
         m.Year = 2100;
         m.Month = 2;
         m.Day = 29;
       },
       "Year: 2100 is not a clock year (allowed: 2016..2099)\n"
       "Day: 29 is not a day of 2100-02 (allowed: 1..28)\n"},
      {[](MenuData& m) { m.Second = 60; }, "Second: 60 is not a second (allowed: 0..59)\n"},
      {[](MenuData& m) { m.TimeLapseHour = 24; },
       "TimeLapseHour: 24 is not an hour (allowed: 0..23)\n"},
      // Several at once, in the order of the record.
      {[](MenuData& m) {
         m.SerialChars[2] = 36;
         m.CapMode = 3;
         m.VideoLen = 60;
       },
       "CapMode: 3 is not a capture mode (allowed: 0 Camera, 1 Video, 2 Camera+Video)\n"
       "VideoLen: 60 is not a video length (allowed: 0..59 for 1..60 seconds)\n"
       "SerialChars[2]: 36 is not a serial character (allowed: 0..35 for 0..9 then A..Z)\n"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.out);
    MenuData m = BusyMenuData();
    b.change(m);
    WriteRecord("menu.dat", PlainBytes(m));
    const RunResult r = Run({"check", Path("menu.dat")});
    EXPECT_EQ(r.code, kExitCheckFailed);
    EXPECT_EQ(r.out, b.out);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(CamcfgValuesTest, ShowMarksValuesWithoutMeaning) {
  SendSet cfg = FreshSendSet();
  cfg.bySendBy = 9 | IF_SEND_BY_APP_SET_FLG;
  cfg.byRemoteSwitch = 1;  // with interval 25
  WriteRecord("CFG.BIN", PlainBytes(cfg));
  const RunResult r = Run({"show", Path("CFG.BIN")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\nbySendBy                   9 (not a send option)  how pictures"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\nbyRemoteSwitch             1 (does not match byRemoteInterval)"),
            std::string::npos);
  EXPECT_NE(r.out.find("\nbyRemoteInterval           25                    remote polling"),
            std::string::npos);

  MenuData menu = BusyMenuData();
  menu.CapMode = 9;
  WriteRecord("menu.dat", PlainBytes(menu));
  const RunResult shown = Run({"show", Path("menu.dat")});
  EXPECT_NE(shown.out.find("\nCapMode                    9 (not a capture mode)  capture mode"),
            std::string::npos)
      << shown.out;
  EXPECT_NE(shown.out.find("\nImgSize                    1                     picture size"),
            std::string::npos);
  // JSON carries values, not remarks.
  EXPECT_EQ(ParsedJson(Run({"show", Path("menu.dat"), "--json"}).out)["CapMode"], 9);
}

// set keeps the file it replaces; a second set keeps only the latest one.
TEST_F(CamcfgValuesTest, SetKeepsThePreviousFileAsBak) {
  NewGoodCfg(Dir());
  const std::vector<std::uint8_t> first = ReadBytes(Path("CFG.BIN"));
  const RunResult r = Run({"set", Path("CFG.BIN"), "bySendImgSize=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Kept the previous file as " + Path("CFG.BIN.bak") + "\nWrote " +
                       Path("CFG.BIN") + "\n");
  EXPECT_EQ(ReadBytes(Path("CFG.BIN.bak")), first);

  const std::vector<std::uint8_t> second = ReadBytes(Path("CFG.BIN"));
  ASSERT_EQ(Run({"set", Path("CFG.BIN"), "bySendImgSize=0"}).code, 0);
  EXPECT_EQ(ReadBytes(Path("CFG.BIN.bak")), second);
  EXPECT_EQ(Files().size(), 2u) << "no temporary file left";
}

TEST_F(CamcfgValuesTest, NothingIsWrittenWhenThePreviousFileCannotBeKept) {
  NewGoodCfg(Dir());
  fs::create_directories(Path("CFG.BIN.bak"));
  const Snapshot before = Files();
  const RunResult set = Run({"set", Path("CFG.BIN"), "bySendImgSize=1"});
  EXPECT_EQ(set.code, kExitBadInput);
  EXPECT_EQ(set.err, "camcfg: cannot keep the previous file: " + Path("CFG.BIN.bak") +
                         " is a folder; nothing written\n");
  const RunResult made = Run({"new", "cfg", Dir(), "--replace", "--force"});
  EXPECT_EQ(made.code, kExitBadInput);
  EXPECT_EQ(made.err, set.err);
  EXPECT_EQ(Files(), before);
}

// A card that garbles what it was given: the file is written but fails its
// verification. That is said, with exit code 2, and the previous file is
// kept all the same.
TEST_F(CamcfgValuesTest, AWrittenFileThatFailsVerificationIsReportedAndTheOldOneKept) {
  NewGoodCfg(Dir());
  const std::vector<std::uint8_t> previous = ReadBytes(Path("CFG.BIN"));
  // The verification load probes the size first: garble the file just then.
  struct Garbler {
    std::string path;
    bool done = false;
  } garbler{Path("CFG.BIN")};
  SetTraceSink(
      [](const char* text, std::size_t length, void* context) {
        auto* g = static_cast<Garbler*>(context);
        if (g->done || std::string_view(text, length).find("iGetFileSize") == std::string::npos)
          return;
        g->done = true;
        WriteBytes(g->path, std::vector<std::uint8_t>(kSendSetSize, 0x5A));
      },
      &garbler);
  std::ostringstream out;
  std::ostringstream err;
  SetOptions options;
  options.file = Path("CFG.BIN");
  options.assignments = {"bySendImgSize=1"};
  const int code = RunSet(options, out, err);
  TraceToNowhere();
  ASSERT_TRUE(garbler.done);
  EXPECT_EQ(code, kExitBadInput);
  EXPECT_EQ(out.str(), "Kept the previous file as " + Path("CFG.BIN.bak") + "\n");
  EXPECT_EQ(err.str(), "camcfg: " + Path("CFG.BIN") + " was written but does not load back\n");
  EXPECT_EQ(ReadBytes(Path("CFG.BIN.bak")), previous);
}

// Whatever form the path was given in, a written file is named absolute.
TEST_F(CamcfgValuesTest, WrittenPathsArePrintedAbsolute) {
  const fs::path previous = fs::current_path();
  fs::create_directories(Path("card"));
  fs::current_path(Dir());
  const RunResult made = Run({"new", "cfg", "card/../card", "--set", "szRecp[0]=1"});
  const RunResult set = Run({"set", "./card/CFG.BIN", "bySendImgSize=1"});
  fs::current_path(previous);
  const std::string file = (fs::canonical(Path("card")) / "CFG.BIN").string();
  EXPECT_EQ(made.out, "Wrote " + file + "\n");
  EXPECT_EQ(set.out, "Kept the previous file as " + file + ".bak\nWrote " + file + "\n");
}

// The report of every failing check follows Generate's order and starts
// with what Generate itself reports.
TEST(SendCheckFailures, StartWithGeneratesAndFollowItsOrder) {
  SendSet r = FreshSendSet();
  r.bySendBy = kSendByFtp;
  r.byOperatorCountry = OthersCountry;
  r.byRemoteSwitch = 1;
  r.byRemoteInterval = 0;
  using R = SendCheckResult;
  EXPECT_EQ(SendCheckFailures(r, false),
            (std::vector<R>{R::BadRemotePhone, R::BadRemoteEmail, R::NoMmsUrl, R::NoMmsApn,
                            R::NoMmsGateway, R::No3GApn, R::NoOutboxServer, R::NoOutboxPort,
                            R::BadOutboxAddress, R::NoOutboxPassword}));
  // Without reply commands the FTP group runs instead of the outbox.
  EXPECT_EQ(SendCheckFailures(r, true),
            (std::vector<R>{R::BadRemotePhone, R::NoMmsUrl, R::NoMmsApn, R::NoMmsGateway,
                            R::No3GApn, R::NoFtpServer, R::NoFtpAccount, R::NoFtpPassword}));
  EXPECT_EQ(ValidateSendSettings(r, true), R::BadRemotePhone);
  r.bySendBy = kSendByClose3G;
  EXPECT_TRUE(SendCheckFailures(r, false).empty());
}

TEST(ValueProblems, NoneInWhatTheProgramWrites) {
  SendSet generated = FreshSendSet();
  generated.sTime = SendTime{24, 2, 29, 23, 59, 59};
  EXPECT_TRUE(ValueProblems(RecordKind::SendSet, PlainBytes(generated)).empty());
  EXPECT_TRUE(ValueProblems(RecordKind::MenuData, PlainBytes(FactoryMenuData())).empty());
  EXPECT_TRUE(ValueProblems(RecordKind::MenuData, PlainBytes(BusyMenuData())).empty());
  // A short image is no record to judge.
  EXPECT_TRUE(ValueProblems(RecordKind::SendSet, std::vector<std::uint8_t>(10, 0xFF)).empty());
}

}  // namespace
