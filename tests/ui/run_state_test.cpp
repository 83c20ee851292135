#include "ui/run_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/menu_data.h"
#include "files/save_path.h"
#include "files/send_set.h"
#include "resources/resource.h"
#include "tests/support/test_support.h"
#include "tests/ui/fake_host.h"
#include "tests/ui/fake_platform.h"
#include "tests/ui/threeg_pages.h"
#include "ui/camera_setup.h"
#include "ui/main_setup.h"

namespace {

constexpr std::uint8_t kVideoMode = 1;

// A card as an earlier run left it: CFG.BIN with the send option `sendBy`,
// menu.dat in Video.
void WriteCard(const SaveFolder& card, std::uint8_t sendBy) {
  WriteSendSetFile(card, SampleRecord(sendBy, false, kGermany, kGermanyTMobile));
  MenuData menu = FactoryMenuData();
  menu.CapMode = kVideoMode;
  menu.Flag = 0x55AA;  // what a stored file carries; the load checks it
  WriteBytes(card.file(kMenuDataFileName), Encoded(&menu, sizeof menu));
}

// What a person sees on one tour of every screen, and the trace it leaves.
struct Tour {
  std::string mainCaption;
  int modelRow = -1;
  int sendOptionRow = -1;
  bool ftpBoxShown = true;
  bool noReplyChecked = true;
  int modeRow = -1;
  std::string savePath;
  std::vector<std::string> trace;
  bool operator==(const Tour&) const = default;
};

Tour TakeTour(FakePlatform& platform) {
  Tour tour;
  TraceCapture trace;
  FakeHost host;
  host.Then([&](FakeSurface& ui, Screen&) {
        tour.mainCaption = ui.caption();
        tour.modelRow = ui.SelectedRow(IDC_MAIN_MODEL_LIST);
        ui.Click(IDC_MAIN_3G_SETUP_BUTTON);
      })
      .Then([&](FakeSurface& ui, Screen&) {
        tour.sendOptionRow = ui.SelectedRow(IDC_PARAM_SEND_OPTION_LIST);
        tour.ftpBoxShown = ui.IsShown(IDC_PARAM_FTP_GROUP);
        ui.Click(IDC_PARAM_NEXT_PAGE);
      })
      .Then([&](FakeSurface& ui, Screen&) {
        tour.noReplyChecked = ui.IsChecked(IDC_SEND_NO_REPLY_CHECK);
        ui.Close();
      })
      .Then([&](FakeSurface& ui, Screen&) { ui.Click(IDC_MAIN_CAMERA_SETUP_BUTTON); })
      .Then([&](FakeSurface& ui, Screen&) {
        tour.modeRow = ui.SelectedRow(IDC_CAMERA_MODE_LIST);
        tour.savePath = ui.GetText(IDC_CAMERA_PATH_EDIT);
      });
  EXPECT_EQ(RunScreens(host, platform), 0);
  tour.trace = trace.lines();
  return tour;
}

class RunStateTest : public ::testing::Test {
 protected:
  RunStateTest() { ResetRun(); }
  ~RunStateTest() override { ResetRun(); }
  FakePlatform platform;
};

TEST_F(RunStateTest, AResetRunStartsAsAFreshOne) {
  SaveFolder card;
  WriteCard(card, kSendByClose3G);
  platform.langId = 0x0804;
  platform.currentDirectory = card.path().string();
  const Tour fresh = TakeTour(platform);
  EXPECT_EQ(fresh.mainCaption, "设置");
  EXPECT_EQ(fresh.sendOptionRow, kSendByClose3G);
  EXPECT_FALSE(fresh.ftpBoxShown);
  EXPECT_FALSE(fresh.noReplyChecked);
  EXPECT_EQ(fresh.modeRow, kVideoMode);
  EXPECT_EQ(fresh.savePath, card.path().string());

  // A run that changes everything it can, in another folder.
  {
    TraceCapture quiet;
    SaveFolder other;
    ASSERT_TRUE(SetSavePath(other.path().string().c_str()));
    platform.currentDirectory = other.path().string();
    FakeHost host;
    host.Then([](FakeSurface& ui, Screen&) {
          ui.Pick(IDC_MAIN_LANGUAGE_LIST, 1);
          ui.Pick(IDC_MAIN_MODEL_LIST, 3);
          ui.Click(IDC_MAIN_3G_SETUP_BUTTON);
        })
        .Then([](FakeSurface& ui, Screen&) {
          ui.Pick(IDC_PARAM_SEND_OPTION_LIST, kSendByFtp);
          ui.Type(IDC_PARAM_FTP_SERVER_EDIT, "ftp.other.example");
          ui.Click(IDC_PARAM_NEXT_PAGE);
        })
        .Then([](FakeSurface& ui, Screen&) {
          ui.Click(IDC_SEND_NO_REPLY_CHECK);
          ui.Click(IDC_SEND_GENERATE);
          ui.Close();
        })
        .Then([](FakeSurface& ui, Screen&) { ui.Click(IDC_MAIN_CAMERA_SETUP_BUTTON); })
        .Then([](FakeSurface& ui, Screen&) {
          ui.Pick(IDC_CAMERA_MODE_LIST, 2);
          ui.Pick(IDC_CAMERA_SET_CLOCK_LIST, kClockInput);
          ui.Click(IDC_CAMERA_GENERATE_BUTTON);
        });
    EXPECT_EQ(RunScreens(host, platform), 0);
    ASSERT_NE(std::string(run.SavePath), card.path().string());
  }

  ResetRun();
  platform.currentDirectory = card.path().string();
  EXPECT_EQ(TakeTour(platform), fresh);
}

TEST_F(RunStateTest, SaveFolderRefusesWhatIsTooLongAndKeepsTheOne) {
  EXPECT_STREQ(run.SavePath, "C:\\");
  ASSERT_TRUE(SetSavePath("keep"));
  const std::string longest(kSavePathMax, 'a');
  EXPECT_TRUE(SetSavePath(longest.c_str()));
  EXPECT_EQ(std::string(run.SavePath), longest);
  ASSERT_TRUE(SetSavePath("keep"));
  EXPECT_FALSE(SetSavePath(std::string(kSavePathMax + 1, 'a').c_str()));
  EXPECT_STREQ(run.SavePath, "keep");
  EXPECT_FALSE(SetSavePath(nullptr));
  EXPECT_STREQ(run.SavePath, "keep");
}

// Steps of a run, ending with the question put on the screen they end on.
using Ask = std::function<void(Screen&)>;
struct UnsavedCase {
  const char* name;
  std::function<void(FakeHost&, FakePlatform&, const Ask&)> steps;
  bool unsaved;
};

void ToThreeGPage(FakeHost& host) {
  host.Then([](FakeSurface& ui, Screen&) { ui.Click(IDC_MAIN_3G_SETUP_BUTTON); });
}
void ToCameraSetup(FakeHost& host) {
  host.Then([](FakeSurface& ui, Screen&) { ui.Click(IDC_MAIN_CAMERA_SETUP_BUTTON); });
}

TEST_F(RunStateTest, UnsavedSettingsAreThoseChangedSinceTheLastLoadOrGenerate) {
  const UnsavedCase cases[] = {
      {"Main Setup only: nothing loaded, nothing to lose",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         host.Then([&](FakeSurface&, Screen& s) { ask(s); });
       },
       false},
      {"3G page as loaded",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToThreeGPage(host);
         host.Then([&](FakeSurface&, Screen& s) { ask(s); });
       },
       false},
      {"3G page as loaded, closed to Main Setup",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToThreeGPage(host);
         host.Then([](FakeSurface& ui, Screen&) { ui.Close(); }).Then([&](FakeSurface&, Screen& s) {
           ask(s);
         });
       },
       false},
      {"3G page: another country picked, closed to Main Setup",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToThreeGPage(host);
         host.Then([](FakeSurface& ui, Screen&) {
               ui.Pick(IDC_PARAM_COUNTRY_LIST, kGermany + 1);
               ui.Close();
             })
             .Then([&](FakeSurface&, Screen& s) { ask(s); });
       },
       true},
      {"3G page closed as loaded, then opened again",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToThreeGPage(host);
         host.Then([](FakeSurface& ui, Screen&) { ui.Close(); });
         ToThreeGPage(host);
         host.Then([&](FakeSurface&, Screen& s) { ask(s); });
       },
       false},
      {"3G page: a server typed, the page still open",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToThreeGPage(host);
         host.Then([&](FakeSurface& ui, Screen& s) {
           ui.Pick(IDC_PARAM_SEND_OPTION_LIST, kSendByFtp);
           ui.Type(IDC_PARAM_FTP_SERVER_EDIT, "ftp.new.example");
           ask(s);
         });
       },
       true},
      {"send page: a number typed, back on the 3G page",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToThreeGPage(host);
         host.Then([](FakeSurface& ui, Screen&) { ui.Click(IDC_PARAM_NEXT_PAGE); })
             .Then([](FakeSurface& ui, Screen&) {
               ASSERT_TRUE(ui.Type(IDC_SEND_PHONE1_EDIT, "5550100"));
               ui.Click(IDC_SEND_PREVIOUS_PAGE);
             })
             .Then([&](FakeSurface&, Screen& s) { ask(s); });
       },
       true},
      {"3G pages: generated, then back on the 3G page",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToThreeGPage(host);
         host.Then([](FakeSurface& ui, Screen&) { ui.Click(IDC_PARAM_NEXT_PAGE); })
             .Then([](FakeSurface& ui, Screen&) {
               ASSERT_TRUE(ui.Type(IDC_SEND_PHONE1_EDIT, "5550100"));
               ui.Click(IDC_SEND_GENERATE);
               ASSERT_EQ(ui.messages().size(), 1u);
               EXPECT_EQ(ui.messages()[0].text, "Generate Success!");
               ui.Click(IDC_SEND_PREVIOUS_PAGE);
             })
             .Then([&](FakeSurface&, Screen& s) { ask(s); });
       },
       false},
      {"3G pages: generated, then closed to Main Setup",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToThreeGPage(host);
         host.Then([](FakeSurface& ui, Screen&) { ui.Click(IDC_PARAM_NEXT_PAGE); })
             .Then([](FakeSurface& ui, Screen&) {
               ASSERT_TRUE(ui.Type(IDC_SEND_PHONE1_EDIT, "5550100"));
               ui.Click(IDC_SEND_GENERATE);
               ASSERT_EQ(ui.messages().size(), 1u);
               ui.Close();
             })
             .Then([&](FakeSurface&, Screen& s) { ask(s); });
       },
       false},
      {"3G pages: generated, then the number typed away on the send page",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToThreeGPage(host);
         host.Then([](FakeSurface& ui, Screen&) { ui.Click(IDC_PARAM_NEXT_PAGE); })
             .Then([&](FakeSurface& ui, Screen& s) {
               ASSERT_TRUE(ui.Type(IDC_SEND_PHONE1_EDIT, "5550100"));
               ui.Click(IDC_SEND_GENERATE);
               ASSERT_EQ(ui.messages().size(), 1u);
               ASSERT_TRUE(ui.Type(IDC_SEND_PHONE1_EDIT, ""));
               ask(s);
             });
       },
       true},
      {"Camera Setup: a mode picked, closed to Main Setup",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToCameraSetup(host);
         host.Then([](FakeSurface& ui, Screen&) { ui.Pick(IDC_CAMERA_MODE_LIST, 2); })
             .Then([&](FakeSurface&, Screen& s) { ask(s); });
       },
       true},
      {"Camera Setup: the running clock moves on, nothing picked",
       [](FakeHost& host, FakePlatform& platform, const Ask& ask) {
         ToCameraSetup(host);
         host.Then([&](FakeSurface& ui, Screen& s) {
           platform.Advance(3600);
           ui.Tick(kClockTimerId);
           ask(s);
         });
       },
       false},
      {"Camera Setup: a clock typed by hand",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToCameraSetup(host);
         host.Then([&](FakeSurface& ui, Screen& s) {
           ui.Pick(IDC_CAMERA_SET_CLOCK_LIST, kClockInput);
           ask(s);
         });
       },
       true},
      {"Camera Setup: a mode picked and generated",
       [](FakeHost& host, FakePlatform&, const Ask& ask) {
         ToCameraSetup(host);
         host.Then([&](FakeSurface& ui, Screen& s) {
           ui.Pick(IDC_CAMERA_MODE_LIST, 2);
           ui.Click(IDC_CAMERA_GENERATE_BUTTON);
           EXPECT_EQ(ui.messages().size(), 1u);
           ask(s);
         });
       },
       false},
  };
  for (const UnsavedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRun();
    SaveFolder card;
    WriteCard(card, kSendByMms);
    platform.currentDirectory = card.path().string();
    TraceCapture trace;
    std::optional<bool> unsaved;
    // The question changes nothing: records and trace stay as they were.
    const Ask ask = [&](Screen& s) {
      const RunState before = run;
      const std::string traced = trace.text();
      unsaved = RunHoldsUnsavedSettings(&s);
      EXPECT_EQ(trace.text(), traced);
      EXPECT_EQ(PlainBytes(run.g_sSendSet), PlainBytes(before.g_sSendSet));
      EXPECT_EQ(PlainBytes(run.g_sSendSetCopy), PlainBytes(before.g_sSendSetCopy));
      EXPECT_EQ(PlainBytes(run.g_sMenuData), PlainBytes(before.g_sMenuData));
      EXPECT_EQ(run.TimeZoneIndex, before.TimeZoneIndex);
      EXPECT_EQ(PlainBytes(run.SaveClock), PlainBytes(before.SaveClock));
      EXPECT_EQ(run.IntervalUnit, before.IntervalUnit);
    };
    FakeHost host;
    c.steps(host, platform, ask);
    EXPECT_EQ(RunScreens(host, platform), 0);
    ASSERT_TRUE(unsaved.has_value());
    EXPECT_EQ(*unsaved, c.unsaved);
  }
}

}  // namespace
