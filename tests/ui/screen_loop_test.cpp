#include "ui/screen_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/save_path.h"
#include "tests/support/test_support.h"
#include "tests/ui/fake_host.h"
#include "tests/ui/fake_platform.h"
#include "ui/app_state.h"
#include "ui/control_ids.h"
#include "ui/main_setup.h"
#include "ui/parameter_page.h"
#include "ui/run_state.h"

namespace {

namespace main_ids = main_setup_ids;

constexpr int kMain = main_setup_ids::kTemplate;
constexpr int kCamera = camera_setup_ids::kTemplate;
constexpr int kParameters = parameter_page_ids::kTemplate;
constexpr int kSend = send_page_ids::kTemplate;

class ScreenLoopTest : public ::testing::Test {
 protected:
  ScreenLoopTest() { ResetRun(); }
  ~ScreenLoopTest() override { ResetRun(); }

  FakePlatform platform;
  FakeHost host;
  TraceCapture trace;
};

TEST_F(ScreenLoopTest, MakeScreenOpensTheNamedScreen) {
  const std::pair<ScreenId, int> cases[] = {{ScreenId::MainSetup, kMain},
                                            {ScreenId::CameraSetup, kCamera},
                                            {ScreenId::ParameterPage, kParameters},
                                            {ScreenId::SendPage, kSend}};
  for (const auto& [id, templateId] : cases) {
    FakeSurface ui;
    const std::unique_ptr<Screen> screen = MakeScreen(Transition{id, 2}, ui, platform);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TemplateId(), templateId);
  }
  FakeSurface ui;
  EXPECT_EQ(MakeScreen(Transition{}, ui, platform), nullptr);
}

TEST_F(ScreenLoopTest, NavigationTableAndSendOptionHandOver) {
  using S = ScreenId;
  using X = ScreenExit;
  struct Case {
    S from;
    X exit;
    S to;
    int rowHandedOver;
  };
  // Every way out carries row 3; only the send page may receive it.
  const Case cases[] = {
      {S::MainSetup, X::CameraSetupButton, S::CameraSetup, -1},
      {S::MainSetup, X::ThreeGSetupButton, S::ParameterPage, -1},
      {S::MainSetup, X::Closed, S::None, -1},
      {S::CameraSetup, X::Closed, S::MainSetup, -1},
      {S::ParameterPage, X::NextPage, S::SendPage, 3},
      {S::ParameterPage, X::Closed, S::MainSetup, -1},
      {S::SendPage, X::PreviousPage, S::ParameterPage, -1},
      {S::SendPage, X::Closed, S::MainSetup, -1},
      // A way out a screen does not have is taken as closing it.
      {S::MainSetup, X::NextPage, S::None, -1},
      {S::CameraSetup, X::PreviousPage, S::MainSetup, -1},
      {S::SendPage, X::ThreeGSetupButton, S::MainSetup, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from) * 10 + static_cast<int>(c.exit));
    const Transition next = NextScreen(c.from, ScreenEnd{c.exit, 3});
    EXPECT_EQ(next.next, c.to);
    EXPECT_EQ(next.sendOptionRow, c.rowHandedOver);
  }
}

TEST_F(ScreenLoopTest, ClosingTheFirstMainSetupEndsTheRun) {
  EXPECT_EQ(RunScreens(host, platform), 0);
  EXPECT_EQ(host.templates(), (std::vector<int>{kMain}));
}

TEST_F(ScreenLoopTest, EscapeLeavesMainSetupOpen) {
  bool stillOpen = false;
  host.Then([&](FakeSurface& ui, Screen& screen) {
    ui.PressEscape();
    stillOpen = !ui.ended() && !screen.ended();
  });
  EXPECT_EQ(RunScreens(host, platform), 0);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(host.templates(), (std::vector<int>{kMain}));
}

TEST_F(ScreenLoopTest, SeveralMovesThenCloseExitWithZero) {
  host.Then([](FakeSurface& ui, Screen&) { ui.Click(main_ids::kCameraSetupButton); })
      .Then([](FakeSurface& ui, Screen&) { ui.Close(); })
      .Then([](FakeSurface& ui, Screen&) { ui.Click(main_ids::k3GSetupButton); })
      .Then([](FakeSurface& ui, Screen&) { ui.Close(); })
      .Then([](FakeSurface& ui, Screen&) { ui.Click(main_ids::kCameraSetupButton); })
      .Then([](FakeSurface& ui, Screen&) { ui.Close(); })
      .Then([](FakeSurface& ui, Screen&) { ui.Close(); });
  EXPECT_EQ(RunScreens(host, platform), 0);
  EXPECT_EQ(host.templates(),
            (std::vector<int>{kMain, kCamera, kMain, kParameters, kMain, kCamera, kMain}));
}

TEST_F(ScreenLoopTest, ThirdModelSurvivesARoundTripThroughCameraSetup) {
  int rowShown = -1;
  host.Then([](FakeSurface& ui, Screen&) {
        ASSERT_TRUE(ui.Pick(main_ids::kModelList, 2));
        ui.Click(main_ids::kCameraSetupButton);
      })
      .Then([](FakeSurface& ui, Screen&) { ui.Close(); })
      .Then([&](FakeSurface& ui, Screen&) { rowShown = ui.SelectedRow(main_ids::kModelList); });
  EXPECT_EQ(RunScreens(host, platform), 0);
  EXPECT_EQ(rowShown, 2);
  EXPECT_EQ(run.ModelIndex, 2);
  EXPECT_EQ(host.templates(), (std::vector<int>{kMain, kCamera, kMain}));
}

TEST_F(ScreenLoopTest, LanguageAndSaveFolderSurviveTheThreeGPages) {
  platform.langId = 0x0409;
  platform.currentDirectory = "/media/SDCARD";
  std::string pageCaption, mainCaption, versionFrame, savePathBack;
  host.Then([&](FakeSurface& ui, Screen&) {
        // Neither may be read again by a later Main Setup.
        platform.currentDirectory = "/elsewhere";
        platform.langId = 0x0409;
        ASSERT_TRUE(ui.Pick(main_ids::kLanguageList, 0));
        ui.Click(main_ids::k3GSetupButton);
      })
      .Then([&](FakeSurface& ui, Screen&) {
        pageCaption = ui.caption();
        ui.Close();
      })
      .Then([&](FakeSurface& ui, Screen&) {
        mainCaption = ui.caption();
        versionFrame = ui.GetText(main_ids::kVersionFrame);
        savePathBack = run.SavePath;
      });
  EXPECT_EQ(RunScreens(host, platform), 0);
  EXPECT_EQ(pageCaption, "3G参数设置");
  EXPECT_EQ(mainCaption, "设置");
  EXPECT_EQ(versionFrame, "软件版本");
  EXPECT_EQ(savePathBack, "/media/SDCARD");
  // The 3G page traces its load; only the first Main Setup reads the folder.
  std::vector<std::string> curDirLines;
  for (const std::string& line : trace.lines())
    if (line.starts_with("CurDir:")) curDirLines.push_back(line);
  EXPECT_EQ(curDirLines, (std::vector<std::string>{"CurDir:/media/SDCARD"}));
}

TEST_F(ScreenLoopTest, ADialogThatCannotBeCreatedEndsTheRunWithMinusOne) {
  {
    FakeHost first;
    first.FailToCreate();
    EXPECT_EQ(RunScreens(first, platform), -1);
    EXPECT_EQ(first.templates(), (std::vector<int>{kMain}));
  }
  // Deeper in the chain the run ends too; no screen is left open, so the
  // failure is what the process reports.
  host.Then([](FakeSurface& ui, Screen&) { ui.Click(main_ids::k3GSetupButton); }).FailToCreate();
  EXPECT_EQ(RunScreens(host, platform), -1);
  EXPECT_EQ(host.templates(), (std::vector<int>{kMain, kParameters}));
}

// Stands in for the 3G parameter page: Next Page with a chosen send option.
class NextPageScreen : public Screen {
 public:
  NextPageScreen(ControlSurface& surface, Platform& platform, int row)
      : Screen(surface, platform), row_(row) {}
  int TemplateId() const override { return kParameters; }
  void OnOpen() override {}
  void OnCommand(int id, int) override {
    if (id == 40082) Leave(ScreenExit::NextPage, row_);
  }
  void OnClose() override { Leave(ScreenExit::Closed); }

 private:
  int row_;
};

TEST_F(ScreenLoopTest, SendOptionRowIsHandedToTheSendPage) {
  std::vector<Transition> made;
  const ScreenFactory factory = [&](const Transition& how, ControlSurface& surface,
                                    Platform& system) -> std::unique_ptr<Screen> {
    made.push_back(how);
    if (how.next == ScreenId::ParameterPage) {
      return std::make_unique<NextPageScreen>(surface, system, 3);
    }
    return MakeScreen(how, surface, system);
  };
  int sendTemplate = 0;
  host.Then([](FakeSurface& ui, Screen&) { ui.Click(main_ids::k3GSetupButton); })
      .Then([](FakeSurface& ui, Screen&) { ui.Click(40082); })
      .Then([&](FakeSurface&, Screen& screen) { sendTemplate = screen.TemplateId(); });
  EXPECT_EQ(RunScreens(host, platform, factory), 0);
  EXPECT_EQ(sendTemplate, kSend);
  ASSERT_EQ(made.size(), 4u);  // Main, parameters, send page, Main
  EXPECT_EQ(made[2].next, ScreenId::SendPage);
  EXPECT_EQ(made[2].sendOptionRow, 3);
  EXPECT_EQ(made[3].next, ScreenId::MainSetup);
}

TEST_F(ScreenLoopTest, PagesShowCaptionAndIconAndCloseToMainSetup) {
  struct Case {
    ScreenId id;
    const char* zh;
    const char* en;
  };
  const Case cases[] = {{ScreenId::CameraSetup, "相机设置", "Camera Setup"},
                        {ScreenId::ParameterPage, "3G参数设置", "3G Parameter Settings"},
                        {ScreenId::SendPage, "3G发送设置", "3G Send Settings"}};
  for (const Case& c : cases) {
    for (int language : {0, 1}) {
      SCOPED_TRACE(c.en);
      run.LanguageIndex = language;
      FakeSurface ui;
      const std::unique_ptr<Screen> screen = MakeScreen(Transition{c.id, 1}, ui, platform);
      ui.Attach(*screen);
      ui.Open();
      EXPECT_EQ(ui.caption(), language == 0 ? c.zh : c.en);
      EXPECT_EQ(ui.smallIcon(), kSmallIconId);
      ui.PressEscape();
      EXPECT_FALSE(screen->ended());
      ASSERT_TRUE(ui.Close());
      EXPECT_TRUE(screen->ended());
      EXPECT_EQ(screen->howEnded().exit, ScreenExit::Closed);
    }
  }
}

// The browser drives the flow from its events, with no modal loop: open a
// screen, deliver what the user does, and move on once the screen has ended.
class FlowDriver {
 public:
  explicit FlowDriver(ScreenFlow& flow) : flow_(flow) {}
  FakeSurface* OpenNext() {
    auto surface = std::make_unique<FakeSurface>();
    FakeSurface* ui = surface.get();
    Screen* screen = flow_.Open(std::move(surface));
    if (screen == nullptr) return nullptr;
    EXPECT_EQ(flow_.surface(), ui);
    ui->Attach(*screen);
    ui->Open();
    templates.push_back(screen->TemplateId());
    return ui;
  }
  std::vector<int> templates;

 private:
  ScreenFlow& flow_;
};

TEST_F(ScreenLoopTest, FlowDrivenByEventsWalksTheScreensAndEnds) {
  ScreenFlow flow(platform);
  FlowDriver driver(flow);
  EXPECT_FALSE(flow.done());
  EXPECT_EQ(flow.screen(), nullptr);

  FakeSurface* ui = driver.OpenNext();
  ASSERT_NE(ui, nullptr);
  // An event that does not end the screen leaves it open.
  ui->PressEscape();
  EXPECT_FALSE(flow.screen()->ended());
  ui->Click(main_ids::k3GSetupButton);
  ASSERT_TRUE(flow.screen()->ended());
  flow.Close();
  EXPECT_EQ(flow.screen(), nullptr);
  EXPECT_EQ(flow.surface(), nullptr);
  EXPECT_FALSE(flow.done());

  ui = driver.OpenNext();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->Close());
  flow.Close();
  ui = driver.OpenNext();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->Close());
  flow.Close();
  EXPECT_TRUE(flow.done());
  EXPECT_EQ(driver.OpenNext(), nullptr);
  EXPECT_EQ(driver.templates, (std::vector<int>{kMain, kParameters, kMain}));
}

TEST_F(ScreenLoopTest, FlowEndsWhenAScreenGoesAwayUnendedOrCannotBeMade) {
  {
    // The dialog went away without the screen ending it: nothing follows.
    ScreenFlow flow(platform);
    FlowDriver driver(flow);
    ASSERT_NE(driver.OpenNext(), nullptr);
    flow.Close();
    EXPECT_TRUE(flow.done());
  }
  {
    ScreenFlow flow(platform, [](const Transition&, ControlSurface&, Platform&) {
      return std::unique_ptr<Screen>();
    });
    EXPECT_EQ(flow.Open(std::make_unique<FakeSurface>()), nullptr);
    EXPECT_TRUE(flow.done());
    EXPECT_EQ(flow.surface(), nullptr);
  }
}

// Records the order in which screens and surfaces go away.
class WatchedSurface : public FakeSurface {
 public:
  WatchedSurface(std::vector<std::string>& log, std::string name)
      : log_(log), name_(std::move(name)) {}
  ~WatchedSurface() override { log_.push_back("surface " + name_); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class WatchedScreen : public NextPageScreen {
 public:
  WatchedScreen(ControlSurface& surface, Platform& platform, std::vector<std::string>& log,
                std::string name)
      : NextPageScreen(surface, platform, 2), log_(log), name_(std::move(name)) {}
  ~WatchedScreen() override { log_.push_back("screen " + name_); }
  // Stands in for Main Setup too.
  void OnCommand(int id, int code) override {
    if (id == main_ids::k3GSetupButton) {
      Leave(ScreenExit::ThreeGSetupButton);
      return;
    }
    NextPageScreen::OnCommand(id, code);
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST_F(ScreenLoopTest, FlowDropsTheEndedScreenBeforeItsSurfaceAndBeforeTheNextOpens) {
  std::vector<std::string> log;
  std::vector<Transition> made;
  int count = 0;
  ScreenFlow flow(platform, [&](const Transition& how, ControlSurface& surface, Platform& system) {
    made.push_back(how);
    const std::string name = std::to_string(++count);
    log.push_back("make " + name);
    return std::unique_ptr<Screen>(std::make_unique<WatchedScreen>(surface, system, log, name));
  });
  const auto openAndClick = [&](const char* name, int id) {
    Screen* screen = flow.Open(std::make_unique<WatchedSurface>(log, name));
    ASSERT_NE(screen, nullptr);
    static_cast<FakeSurface*>(flow.surface())->Attach(*screen);
    ASSERT_TRUE(static_cast<FakeSurface*>(flow.surface())->Click(id));
    flow.Close();
  };
  openAndClick("1", main_ids::k3GSetupButton);
  openAndClick("2", 40082);
  ASSERT_NE(flow.Open(std::make_unique<WatchedSurface>(log, "3")), nullptr);
  // A screen still open when the next is asked for is closed first.
  flow.Open(std::make_unique<WatchedSurface>(log, "4"));
  EXPECT_EQ(
      log, (std::vector<std::string>{"make 1", "screen 1", "surface 1", "make 2", "screen 2",
                                     "surface 2", "make 3", "screen 3", "surface 3", "surface 4"}));
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].next, ScreenId::MainSetup);
  EXPECT_EQ(made[1].next, ScreenId::ParameterPage);
  EXPECT_EQ(made[2].next, ScreenId::SendPage);
  EXPECT_EQ(made[2].sendOptionRow, 2);
  EXPECT_TRUE(flow.done());
}

}  // namespace
