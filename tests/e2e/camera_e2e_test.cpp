// camsetup.exe's Camera Setup screen, driven from outside: Generate writes a
// menu.dat that decodes to what the screen shows and the next run shows it
// again, Default writes the factory record and says so, a store that fails
// keeps the old file and says nothing, the clock fields follow Set Clock, and
// the texts follow the system language.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/menu_data.h"
#include "resources/resource.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::Window;

const std::vector<std::string> kMainCaptions = {"设置", "Setup"};
const std::vector<std::string> kCameraCaptions = {"相机设置", "Camera Setup"};

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = e2e::kWaitMs) {
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    if (condition()) return true;
    e2e::Process::Pause(20);
  }
  return condition();
}

const int kClockFields[] = {IDC_CAMERA_YEAR_EDIT, IDC_CAMERA_MONTH_EDIT,  IDC_CAMERA_DAY_EDIT,
                            IDC_CAMERA_HOUR_EDIT, IDC_CAMERA_MINUTE_EDIT, IDC_CAMERA_SECOND_EDIT};

// The six clock fields as "YYYY/MM/DD hh:mm:ss".
std::string ClockText(Window camera) {
  const char* after[] = {"/", "/", " ", ":", ":", ""};
  std::string text;
  for (int i = 0; i < 6; ++i) text += e2e::Text(camera, kClockFields[i]) + after[i];
  return text;
}

bool ClockFieldsEnabled(Window camera, bool enabled) {
  for (int id : kClockFields) {
    if (e2e::IsEnabled(camera, id) != enabled) return false;
  }
  return true;
}

// Whether `shown` is the test's own local time, give or take a few seconds
// (the program and the test read the same PC clock).
bool IsLocalTimeNow(const std::string& shown) {
  const std::time_t now = std::time(nullptr);
  for (int offset = -3; offset <= 3; ++offset) {
    const std::time_t moment = now + offset;
    const std::tm* local = std::localtime(&moment);
    if (local == nullptr) return false;
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", local);
    if (shown == text) return true;
  }
  return false;
}

// Starts the program in `folder` and opens Camera Setup from Main Setup;
// null when a screen does not come up.
Window StartAndOpenCamera(e2e::Process& app, const std::filesystem::path& folder,
                          const std::filesystem::path& output) {
  if (!app.Start(e2e::ProgramPath(), folder, output)) return nullptr;
  Window main = app.WaitDialog(kMainCaptions);
  if (main == nullptr || !e2e::Click(main, IDC_MAIN_CAMERA_SETUP_BUTTON) || !e2e::WaitGone(main)) {
    return nullptr;
  }
  Window camera = app.WaitDialog(kCameraCaptions, e2e::kWaitMs, main);
  if (camera == nullptr || !app.WaitOutput("INIT END.")) return nullptr;
  return camera;
}

class CameraScreenRun : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = e2e::NewFolder("camera");
    ASSERT_FALSE(e2e::ProgramPath().empty()) << "CAMSETUP_EXE is not set";
    camera_ = StartAndOpenCamera(app_, folder_, OutputFile(1));
    ASSERT_NE(camera_, nullptr) << "no Camera Setup\n" << app_.Output();
  }

  // Where run `run` in this folder writes its standard output.
  std::filesystem::path OutputFile(int run) const {
    return folder_.parent_path() /
           (folder_.filename().wstring() + L"-" + std::to_wstring(run) + L".out");
  }

  // Picks a row and waits until the screen has handled it.
  void Choose(int list, int row, const std::function<bool()>& handled) {
    ASSERT_TRUE(e2e::ChooseRow(camera_, list, row));
    ASSERT_TRUE(WaitUntil(handled)) << "list " << list << " row " << row;
  }

  // Presses a button and returns the text of the message box it raises.
  std::string PressAndRead(int button) {
    EXPECT_TRUE(e2e::Click(camera_, button));
    Window box = e2e::WaitMessageBox(app_.id(), camera_);
    if (box == nullptr) return "(no message box)";
    const std::string text = e2e::MessageText(box);
    EXPECT_TRUE(e2e::PressOk(box));
    EXPECT_TRUE(e2e::WaitGone(box));
    return text;
  }

  std::optional<MenuData> Menu() const {
    return e2e::DecodeRecordFile<MenuData>(folder_ / "menu.dat");
  }

  std::filesystem::path folder_;
  e2e::Process app_;
  Window camera_ = nullptr;
};

TEST_F(CameraScreenRun, GenerateWritesWhatTheScreenShows) {
  Choose(IDC_CAMERA_MODE_LIST, 2, [] { return true; });
  Choose(IDC_CAMERA_TIME_ZONE_LIST, 20, [] { return true; });
  Choose(IDC_CAMERA_TIMER1_LIST, 1,
         [&] { return e2e::IsEnabled(camera_, IDC_CAMERA_TIMER1_END_HOUR_LIST); });
  Choose(IDC_CAMERA_TIMER1_END_HOUR_LIST, 18, [] { return true; });
  Choose(IDC_CAMERA_INTERVAL_UNIT_LIST, 0,
         [&] { return e2e::RowText(camera_, IDC_CAMERA_INTERVAL_NUMBER_LIST, 0) == "0"; });
  Choose(IDC_CAMERA_INTERVAL_NUMBER_LIST, 30, [] { return true; });
  Choose(IDC_CAMERA_SET_CLOCK_LIST, 1,
         [&] { return e2e::IsEnabled(camera_, IDC_CAMERA_YEAR_EDIT); });
  const struct {
    int id;
    const char* text;
  } clock[] = {{IDC_CAMERA_YEAR_EDIT, "2030"}, {IDC_CAMERA_MONTH_EDIT, "06"},
               {IDC_CAMERA_DAY_EDIT, "15"},    {IDC_CAMERA_HOUR_EDIT, "12"},
               {IDC_CAMERA_MINUTE_EDIT, "34"}, {IDC_CAMERA_SECOND_EDIT, "56"}};
  for (const auto& field : clock) ASSERT_TRUE(e2e::SetText(camera_, field.id, field.text));

  EXPECT_EQ(PressAndRead(IDC_CAMERA_GENERATE_BUTTON), "Generate Success!");

  const std::optional<MenuData> menu = Menu();
  ASSERT_TRUE(menu.has_value()) << "menu.dat missing or not 44 bytes";
  EXPECT_EQ(menu->CapMode, 2);
  EXPECT_EQ(menu->ImgSize, 0);
  EXPECT_EQ(menu->VideoLen, 9);
  EXPECT_EQ(menu->Interval, 30);
  EXPECT_EQ(menu->MenuLanguage, 2);
  EXPECT_EQ(menu->ClockZone, 0x80 | (20 << 2) | 1);
  EXPECT_EQ(menu->Year, 2030);
  EXPECT_EQ(menu->Month, 6);
  EXPECT_EQ(menu->Day, 15);
  EXPECT_EQ(menu->Hour, 12);
  EXPECT_EQ(menu->Minute, 34);
  EXPECT_EQ(menu->Second, 56);
  EXPECT_EQ(menu->Timer1On, 1);
  EXPECT_EQ(menu->Timer1EndHour, 18);
  EXPECT_EQ(menu->TimeLapse, 1);
  EXPECT_EQ(menu->Reserved1, 0x8F);
  EXPECT_EQ(menu->Flag, 0x8081);
  EXPECT_TRUE(app_.WaitOutput("Y:2030,M:6,D:15, h:12, m:34, s:56"));
}

TEST_F(CameraScreenRun, DefaultWritesTheFactoryRecordAndSaysSo) {
  Choose(IDC_CAMERA_TIME_ZONE_LIST, 3, [] { return true; });
  Choose(IDC_CAMERA_SENSE_LEVEL_LIST, 2, [] { return true; });
  Choose(IDC_CAMERA_SERIAL_LIST, 1,
         [&] { return e2e::IsEnabled(camera_, IDC_CAMERA_SERIAL_CHAR1_LIST); });

  EXPECT_EQ(PressAndRead(IDC_CAMERA_DEFAULT_BUTTON), "Default setting and generate success!");

  EXPECT_EQ(e2e::SelectedRow(camera_, IDC_CAMERA_TIME_ZONE_LIST), 3);
  EXPECT_EQ(e2e::SelectedRow(camera_, IDC_CAMERA_SENSE_LEVEL_LIST), 0);
  EXPECT_EQ(e2e::SelectedRow(camera_, IDC_CAMERA_SERIAL_LIST), 0);
  EXPECT_FALSE(e2e::IsEnabled(camera_, IDC_CAMERA_SERIAL_CHAR1_LIST));

  const std::optional<MenuData> menu = Menu();
  ASSERT_TRUE(menu.has_value()) << "menu.dat missing or not 44 bytes";
  // The factory record, with the kept zone in byte 13 (Auto) and the PC's
  // running clock of that moment in bytes 14 to 20, taken from the file.
  std::uint8_t expected[sizeof(MenuData)] = {
      0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x09, 0x3C, 0x02, 0x01, 0x00, 0x02, 0x8C, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x8F, 0x00, 0x81, 0x80};
  std::memcpy(expected + 14, reinterpret_cast<const std::uint8_t*>(&*menu) + 14, 7);
  EXPECT_EQ(std::memcmp(&*menu, expected, sizeof expected), 0);
  EXPECT_GE(menu->Year, 2016);
}

TEST_F(CameraScreenRun, ClosingLeadsBackToMainSetupWithoutWriting) {
  Choose(IDC_CAMERA_MODE_LIST, 1, [] { return true; });
  ASSERT_TRUE(e2e::Close(camera_));
  ASSERT_TRUE(e2e::WaitGone(camera_));
  Window main = app_.WaitDialog(kMainCaptions, e2e::kWaitMs, camera_);
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(e2e::ReadFile(folder_ / "menu.dat").has_value());

  // The next opening shows the record as the screen left it.
  ASSERT_TRUE(e2e::Click(main, IDC_MAIN_CAMERA_SETUP_BUTTON));
  ASSERT_TRUE(e2e::WaitGone(main));
  Window again = app_.WaitDialog(kCameraCaptions, e2e::kWaitMs, main);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(e2e::SelectedRow(again, IDC_CAMERA_MODE_LIST), 1);
}

// Generates in one run, ends the program, and starts it again in the same
// folder: the first opening of the new run loads that file.
TEST_F(CameraScreenRun, NextRunShowsTheGeneratedFile) {
  const struct Pick {
    int list;
    int row;
    int enables;  // a list the pick enables, or 0
  } picks[] = {
      {IDC_CAMERA_MODE_LIST, 1, 0},
      {IDC_CAMERA_IMG_SIZE_LIST, 2, 0},
      {IDC_CAMERA_VIDEO_SIZE_LIST, 2, 0},
      {IDC_CAMERA_PIC_NUM_LIST, 2, 0},
      {IDC_CAMERA_TIME_STAMP_LIST, 1, 0},
      {IDC_CAMERA_SENSE_LEVEL_LIST, 3, 0},
      {IDC_CAMERA_SIDE_PIR_LIST, 1, 0},
      {IDC_CAMERA_VIDEO_LEN_LIST, 30, 0},
      {IDC_CAMERA_DATE_FORMAT_LIST, 0, 0},
      {IDC_CAMERA_BEEP_SOUND_LIST, 1, 0},
      {IDC_CAMERA_SD_CYCLE_LIST, 1, 0},
      {IDC_CAMERA_LANGUAGE_LIST, 5, 0},
      {IDC_CAMERA_TIME_ZONE_LIST, 7, 0},
      {IDC_CAMERA_TIMER1_LIST, 1, IDC_CAMERA_TIMER1_START_HOUR_LIST},
      {IDC_CAMERA_TIMER1_START_HOUR_LIST, 6, 0},
      {IDC_CAMERA_TIMER1_START_MIN_LIST, 15, 0},
      {IDC_CAMERA_TIMER1_END_HOUR_LIST, 20, 0},
      {IDC_CAMERA_TIMER1_END_MIN_LIST, 45, 0},
      {IDC_CAMERA_TIMER2_LIST, 1, IDC_CAMERA_TIMER2_START_HOUR_LIST},
      {IDC_CAMERA_TIMER2_START_HOUR_LIST, 22, 0},
      {IDC_CAMERA_TIMER2_START_MIN_LIST, 5, 0},
      {IDC_CAMERA_TIMER2_END_HOUR_LIST, 23, 0},
      {IDC_CAMERA_TIMER2_END_MIN_LIST, 59, 0},
      {IDC_CAMERA_SERIAL_LIST, 1, IDC_CAMERA_SERIAL_CHAR1_LIST},
      {IDC_CAMERA_SERIAL_CHAR1_LIST, 10, 0},
      {IDC_CAMERA_SERIAL_CHAR2_LIST, 35, 0},
      {IDC_CAMERA_SERIAL_CHAR3_LIST, 3, 0},
      {IDC_CAMERA_SERIAL_CHAR4_LIST, 17, 0},
      {IDC_CAMERA_TIME_LAPSE_LIST, 0, IDC_CAMERA_TIME_LAPSE_HOUR_LIST},
      {IDC_CAMERA_TIME_LAPSE_HOUR_LIST, 2, 0},
      {IDC_CAMERA_TIME_LAPSE_MIN_LIST, 30, 0},
      {IDC_CAMERA_TIME_LAPSE_SEC_LIST, 59, 0},
  };
  for (const Pick& pick : picks) {
    Choose(pick.list, pick.row,
           [&] { return pick.enables == 0 || e2e::IsEnabled(camera_, pick.enables); });
  }
  // Interval 45 Sec: the unit first, which refills the number list.
  Choose(IDC_CAMERA_INTERVAL_UNIT_LIST, 0,
         [&] { return e2e::RowText(camera_, IDC_CAMERA_INTERVAL_NUMBER_LIST, 0) == "0"; });
  Choose(IDC_CAMERA_INTERVAL_NUMBER_LIST, 45, [] { return true; });
  // A typed clock: the next run must show the running clock instead.
  Choose(IDC_CAMERA_SET_CLOCK_LIST, 1,
         [&] { return e2e::IsEnabled(camera_, IDC_CAMERA_YEAR_EDIT); });
  ASSERT_TRUE(e2e::SetText(camera_, IDC_CAMERA_YEAR_EDIT, "2031"));
  ASSERT_EQ(PressAndRead(IDC_CAMERA_GENERATE_BUTTON), "Generate Success!");
  const std::optional<std::string> generated = e2e::ReadFile(folder_ / "menu.dat");
  ASSERT_TRUE(generated.has_value());

  ASSERT_TRUE(e2e::Close(camera_));
  Window main = app_.WaitDialog(kMainCaptions, e2e::kWaitMs, camera_);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(e2e::Close(main));
  ASSERT_EQ(app_.WaitExit(), std::optional<int>(0));

  e2e::Process next;
  Window camera = StartAndOpenCamera(next, folder_, OutputFile(2));
  ASSERT_NE(camera, nullptr) << next.Output();
  EXPECT_TRUE(next.WaitOutput("CapMode = 1")) << next.Output();
  for (const Pick& pick : picks) {
    EXPECT_EQ(e2e::SelectedRow(camera, pick.list), pick.row) << "list " << pick.list;
    if (pick.enables != 0) {
      EXPECT_TRUE(e2e::IsEnabled(camera, pick.enables)) << "list " << pick.enables;
    }
  }
  EXPECT_EQ(e2e::SelectedRow(camera, IDC_CAMERA_INTERVAL_UNIT_LIST), 0);
  EXPECT_EQ(e2e::RowCount(camera, IDC_CAMERA_INTERVAL_NUMBER_LIST), 60);
  EXPECT_EQ(e2e::SelectedRow(camera, IDC_CAMERA_INTERVAL_NUMBER_LIST), 45);
  EXPECT_EQ(e2e::RowText(camera, IDC_CAMERA_INTERVAL_NUMBER_LIST, 45), "45");
  // The clock always starts in Auto with the PC's clock, whatever was stored.
  EXPECT_EQ(e2e::SelectedRow(camera, IDC_CAMERA_SET_CLOCK_LIST), 0);
  EXPECT_TRUE(ClockFieldsEnabled(camera, false));
  EXPECT_TRUE(WaitUntil([&] { return IsLocalTimeNow(ClockText(camera)); }, 3000))
      << ClockText(camera);
  // Opening wrote nothing.
  EXPECT_EQ(e2e::ReadFile(folder_ / "menu.dat"), generated);
}

TEST_F(CameraScreenRun, ClockTicksInAutoOnly) {
  // Auto (every first opening): disabled fields with the running local time.
  ASSERT_EQ(e2e::SelectedRow(camera_, IDC_CAMERA_SET_CLOCK_LIST), 0);
  EXPECT_TRUE(ClockFieldsEnabled(camera_, false));
  EXPECT_TRUE(WaitUntil([&] { return IsLocalTimeNow(ClockText(camera_)); }, 2000))
      << ClockText(camera_);
  const std::string first = ClockText(camera_);
  EXPECT_TRUE(WaitUntil([&] { return ClockText(camera_) != first; }, 3000)) << "stuck at " << first;

  // Input: enabled fields starting from the PC's time, then left alone.
  Choose(IDC_CAMERA_SET_CLOCK_LIST, 1, [&] { return ClockFieldsEnabled(camera_, true); });
  const std::string typed = ClockText(camera_);
  EXPECT_TRUE(IsLocalTimeNow(typed)) << typed;
  e2e::Process::Pause(2500);
  EXPECT_EQ(ClockText(camera_), typed);
  EXPECT_TRUE(ClockFieldsEnabled(camera_, true));

  // Off: empty, disabled, and the ticks do not fill them.
  Choose(IDC_CAMERA_SET_CLOCK_LIST, 2, [&] { return ClockFieldsEnabled(camera_, false); });
  EXPECT_EQ(ClockText(camera_), "// ::");
  e2e::Process::Pause(1500);
  EXPECT_EQ(ClockText(camera_), "// ::");
  EXPECT_TRUE(ClockFieldsEnabled(camera_, false));

  // Auto again: the running clock comes back.
  Choose(IDC_CAMERA_SET_CLOCK_LIST, 0, [] { return true; });
  EXPECT_TRUE(WaitUntil([&] { return IsLocalTimeNow(ClockText(camera_)); }, 2000))
      << ClockText(camera_);
  EXPECT_TRUE(ClockFieldsEnabled(camera_, false));
}

// The store writes "menu.da~" first; a folder in its place makes the
// store fail however the file's permissions are set.
TEST_F(CameraScreenRun, GenerateThatCannotStoreKeepsTheOldFileAndSaysNothing) {
  // A typed clock, so the old file still loads and verifies after the failed
  // store: only the failed store itself can hold the message back.
  Choose(IDC_CAMERA_SET_CLOCK_LIST, 1, [&] { return ClockFieldsEnabled(camera_, true); });
  const struct {
    int id;
    const char* text;
  } clock[] = {{IDC_CAMERA_YEAR_EDIT, "2030"}, {IDC_CAMERA_MONTH_EDIT, "06"},
               {IDC_CAMERA_DAY_EDIT, "15"},    {IDC_CAMERA_HOUR_EDIT, "12"},
               {IDC_CAMERA_MINUTE_EDIT, "34"}, {IDC_CAMERA_SECOND_EDIT, "56"}};
  for (const auto& field : clock) ASSERT_TRUE(e2e::SetText(camera_, field.id, field.text));
  ASSERT_EQ(PressAndRead(IDC_CAMERA_GENERATE_BUTTON), "Generate Success!");
  const std::optional<std::string> before = e2e::ReadFile(folder_ / "menu.dat");
  ASSERT_TRUE(before.has_value());
  ASSERT_EQ(before->size(), sizeof(MenuData));

  std::error_code error;
  ASSERT_TRUE(std::filesystem::create_directory(folder_ / "menu.da~", error)) << error;
  Choose(IDC_CAMERA_MODE_LIST, 1, [] { return true; });
  ASSERT_TRUE(e2e::Click(camera_, IDC_CAMERA_GENERATE_BUTTON));
  EXPECT_TRUE(app_.WaitOutput("menu.dat\" err!")) << app_.Output();
  // A pick posted after the click is handled after Generate: once it shows,
  // any message box of Generate would be up.
  Choose(IDC_CAMERA_TIMER2_LIST, 1,
         [&] { return e2e::IsEnabled(camera_, IDC_CAMERA_TIMER2_START_HOUR_LIST); });
  if (Window box = e2e::WaitMessageBox(app_.id(), camera_, 1000); box != nullptr) {
    ADD_FAILURE() << "message box: " << e2e::MessageText(box);
    e2e::PressOk(box);
    e2e::WaitGone(box);
  }
  EXPECT_EQ(app_.Dialogs().size(), 1u);
  EXPECT_EQ(e2e::ReadFile(folder_ / "menu.dat"), before);
  EXPECT_EQ(app_.Output().find("Save clock is different!"), std::string::npos)
      << "the old file should still verify";

  // With the way clear, the next Generate stores the screen again.
  ASSERT_TRUE(std::filesystem::remove(folder_ / "menu.da~", error)) << error;
  EXPECT_EQ(PressAndRead(IDC_CAMERA_GENERATE_BUTTON), "Generate Success!");
  const std::optional<MenuData> menu = Menu();
  ASSERT_TRUE(menu.has_value());
  EXPECT_EQ(menu->CapMode, 1);
  EXPECT_EQ(menu->Timer2On, 1);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "menu.da~"));
}

// Also run on a Chinese (PRC) system (e2e_camsetup_zh): the screen's texts
// and its messages follow the system language.
using SystemLanguageCameraSetup = CameraScreenRun;

TEST_F(SystemLanguageCameraSetup, TextsAndMessagesSpeakIt) {
  const char* configured = std::getenv("CAMSETUP_E2E_LANGID");
  ASSERT_NE(configured, nullptr) << "CAMSETUP_E2E_LANGID is not set";
  const auto expected = static_cast<std::uint16_t>(std::strtoul(configured, nullptr, 0));
  // The run really is on that system: otherwise this would test nothing.
  ASSERT_EQ(e2e::SystemLanguage(), expected);
  const bool chinese = expected == 0x0804;

  EXPECT_EQ(e2e::Caption(camera_), chinese ? "相机设置" : "Camera Setup");
  EXPECT_EQ(e2e::Text(camera_, IDC_CAMERA_TIME_ZONE_LABEL), chinese ? "时区" : "Time Zone");
  EXPECT_EQ(e2e::Text(camera_, IDC_CAMERA_GENERATE_BUTTON), chinese ? "生成配置" : "Generate");
  EXPECT_EQ(e2e::RowText(camera_, IDC_CAMERA_INTERVAL_UNIT_LIST, 1), chinese ? "分钟" : "Min");

  ASSERT_TRUE(e2e::Click(camera_, IDC_CAMERA_GENERATE_BUTTON));
  Window box = e2e::WaitMessageBox(app_.id(), camera_);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(e2e::MessageText(box), chinese ? "成功生成配置文件!" : "Generate Success!");
  EXPECT_EQ(e2e::Caption(box), chinese ? "通知" : "Notice");
  EXPECT_TRUE(e2e::PressOk(box));
  EXPECT_TRUE(e2e::WaitGone(box));
  EXPECT_TRUE(Menu().has_value());
}

}  // namespace
