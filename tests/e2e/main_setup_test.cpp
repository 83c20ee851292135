// camsetup.exe from the start: the first Main Setup, its language and save
// folder, the language switch, the round trips to the other screens and the
// end of the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/menu_data.h"
#include "files/send_set.h"
#include "files/text_field.h"
#include "resources/resource.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::Window;

const std::vector<std::string> kMainCaptions = {"设置", "Setup"};
const std::vector<std::string> kCameraCaptions = {"相机设置", "Camera Setup"};
const std::vector<std::string> kParameterCaptions = {"3G参数设置", "3G Parameter Settings"};
const std::vector<std::string> kModels = {"OV-2300-3G", "OV-2300-3G(BASIC)", "OV-2500-3G",
                                          "OV-2500-3G(BASIC)"};
const std::vector<std::string> kLanguages = {"中文", "English"};

struct MainTexts {
  const char* caption;
  const char* version;
  const char* language;
  const char* camera;
  const char* setup3g;
  const char* model;
};

constexpr MainTexts kTexts[2] = {
    {"设置", "软件版本", "界面语言", "相机设置", "3G设置", "相机型号"},
    {"Setup", "Version", "Interface Language", "Camera Setup", "3G Setup", "Camera Model"},
};

bool WaitCaption(Window window, const std::string& caption) {
  for (int i = 0; i < 500; ++i) {
    if (e2e::Caption(window) == caption) return true;
    if (!e2e::Exists(window)) return false;
    e2e::Process::Pause(20);
  }
  return false;
}

// Every text and both lists of a Main Setup in `language` (0 Chinese).
void ExpectMainSetup(Window main, int language, int model) {
  const MainTexts& t = kTexts[language];
  EXPECT_EQ(e2e::Caption(main), t.caption);
  EXPECT_EQ(e2e::Text(main, IDC_MAIN_VERSION_LABEL), "1,2,2,33");
  EXPECT_FALSE(e2e::IsEnabled(main, IDC_MAIN_VERSION_LABEL));
  EXPECT_EQ(e2e::Text(main, IDC_MAIN_VERSION_FRAME), t.version);
  EXPECT_EQ(e2e::Text(main, IDC_MAIN_LANGUAGE_FRAME), t.language);
  EXPECT_EQ(e2e::Text(main, IDC_MAIN_CAMERA_SETUP_BUTTON), t.camera);
  EXPECT_EQ(e2e::Text(main, IDC_MAIN_3G_SETUP_BUTTON), t.setup3g);
  EXPECT_EQ(e2e::Text(main, IDC_MAIN_MODEL_FRAME), t.model);
  EXPECT_EQ(e2e::Rows(main, IDC_MAIN_LANGUAGE_LIST), kLanguages);
  EXPECT_EQ(e2e::SelectedRow(main, IDC_MAIN_LANGUAGE_LIST), language);
  EXPECT_EQ(e2e::Rows(main, IDC_MAIN_MODEL_LIST), kModels);
  EXPECT_EQ(e2e::SelectedRow(main, IDC_MAIN_MODEL_LIST), model);
}

int CountLinesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind(start, 0) == 0;
  }));
}

// A run of the program in a fresh save folder of its own.
class ProgramRun : public testing::Test {
 protected:
  void StartIn(const std::string& folderName) {
    folder_ = e2e::NewFolder(folderName);
    ASSERT_FALSE(e2e::ProgramPath().empty()) << "CAMSETUP_EXE is not set";
    ASSERT_TRUE(app_.Start(e2e::ProgramPath(), folder_,
                           folder_.parent_path() / (folder_.filename().wstring() + L".out")));
    main_ = app_.WaitDialog(kMainCaptions);
    ASSERT_NE(main_, nullptr) << "no Main Setup";
  }

  // Leaves `from` with `button` and waits for the screen it opens.
  Window MoveTo(Window from, int button, const std::vector<std::string>& captions) {
    EXPECT_TRUE(e2e::Click(from, button));
    EXPECT_TRUE(e2e::WaitGone(from));
    return app_.WaitDialog(captions, e2e::kWaitMs, from);
  }

  // Closes a screen other than Main Setup and waits for the new Main Setup.
  Window CloseToMain(Window screen) {
    EXPECT_TRUE(e2e::Close(screen));
    EXPECT_TRUE(e2e::WaitGone(screen));
    return app_.WaitDialog(kMainCaptions, e2e::kWaitMs, screen);
  }

  std::filesystem::path folder_;
  e2e::Process app_;
  Window main_ = nullptr;
};

// The system's language, given by the test run: 0x0804 on a Chinese (PRC)
// system, 0x0409 otherwise.
std::uint16_t ExpectedSystemLanguage() {
  const char* configured = std::getenv("CAMSETUP_E2E_LANGID");
  return configured == nullptr ? 0
                               : static_cast<std::uint16_t>(std::strtoul(configured, nullptr, 0));
}

using SystemLanguage = ProgramRun;

TEST_F(SystemLanguage, FirstMainSetupSpeaksIt) {
  const std::uint16_t expected = ExpectedSystemLanguage();
  ASSERT_NE(expected, 0) << "CAMSETUP_E2E_LANGID is not set";
  // The run really is on that system: otherwise this would test nothing.
  ASSERT_EQ(e2e::SystemLanguage(), expected);
  StartIn("language");
  ExpectMainSetup(main_, expected == 0x0804 ? 0 : 1, 0);
  // The first control with a tab stop has the focus.
  EXPECT_EQ(e2e::FocusedId(main_), IDC_MAIN_3G_SETUP_BUTTON);
}

using MainSetup = ProgramRun;

TEST_F(MainSetup, SaveFolderIsTheFolderItStartsIn) {
  StartIn("SD卡 root");  // a name only UTF-8 carries through the ANSI functions
  ASSERT_TRUE(app_.WaitOutput("CurDir:"));
  const std::vector<std::string> lines = app_.OutputLines();
  const std::string expected = "CurDir:" + e2e::Utf8Path(folder_);
  EXPECT_EQ(CountLinesStartingWith(lines, "CurDir:"), 1);
  EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << app_.Output();
}

TEST_F(MainSetup, LanguageSwitchRefreshesEveryText) {
  StartIn("switch");
  ASSERT_TRUE(e2e::ChooseRow(main_, IDC_MAIN_MODEL_LIST, 3));
  for (int language : {0, 1, 0}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(e2e::ChooseRow(main_, IDC_MAIN_LANGUAGE_LIST, language));
    ASSERT_TRUE(WaitCaption(main_, kTexts[language].caption));
    ExpectMainSetup(main_, language, 3);
  }
}

TEST_F(MainSetup, ModelAndLanguageSurviveTheOtherScreens) {
  StartIn("round trip");
  ASSERT_TRUE(e2e::ChooseRow(main_, IDC_MAIN_MODEL_LIST, 2));
  ASSERT_TRUE(e2e::ChooseRow(main_, IDC_MAIN_LANGUAGE_LIST, 0));
  ASSERT_TRUE(WaitCaption(main_, "设置"));

  Window camera = MoveTo(main_, IDC_MAIN_CAMERA_SETUP_BUTTON, kCameraCaptions);
  ASSERT_NE(camera, nullptr);
  main_ = CloseToMain(camera);
  ASSERT_NE(main_, nullptr);
  ExpectMainSetup(main_, 0, 2);

  Window page = MoveTo(main_, IDC_MAIN_3G_SETUP_BUTTON, kParameterCaptions);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(e2e::Caption(page), "3G参数设置");
  main_ = CloseToMain(page);
  ASSERT_NE(main_, nullptr);
  ExpectMainSetup(main_, 0, 2);

  // The save folder was taken once, at the first Main Setup only.
  EXPECT_EQ(CountLinesStartingWith(app_.OutputLines(), "CurDir:"), 1) << app_.Output();
}

TEST_F(MainSetup, EscapeLeavesTheScreenOpen) {
  StartIn("escape");
  ASSERT_TRUE(e2e::PressEscape(main_));
  // Posted after the Escape key, so handled after it: once the caption has
  // changed, the Escape has been dealt with.
  ASSERT_TRUE(e2e::ChooseRow(main_, IDC_MAIN_LANGUAGE_LIST, 0));
  ASSERT_TRUE(WaitCaption(main_, "设置"));
  EXPECT_TRUE(e2e::Exists(main_));
  EXPECT_TRUE(app_.Running());
  EXPECT_EQ(app_.Dialogs().size(), 1u);
}

TEST_F(MainSetup, ClosingAfterSeveralMovesEndsWithExitCodeZero) {
  StartIn("moves");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Window camera = MoveTo(main_, IDC_MAIN_CAMERA_SETUP_BUTTON, kCameraCaptions);
    ASSERT_NE(camera, nullptr);
    main_ = CloseToMain(camera);
    ASSERT_NE(main_, nullptr);
    Window page = MoveTo(main_, IDC_MAIN_3G_SETUP_BUTTON, kParameterCaptions);
    ASSERT_NE(page, nullptr);
    main_ = CloseToMain(page);
    ASSERT_NE(main_, nullptr);
    // One screen at a time: the screens left are gone, not hidden.
    EXPECT_EQ(app_.Dialogs().size(), 1u);
  }
  ASSERT_TRUE(e2e::Close(main_));
  EXPECT_EQ(app_.WaitExit(), 0);
  // Moving between the screens writes no settings file.
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

// A save folder of `length` UTF-16 units (as Windows counts a path) under
// `base`, its names made of `unit` and none longer than a file system
// allows (80 characters, at most 240 bytes on the Unix side).
std::filesystem::path FolderOfLength(std::filesystem::path base, std::size_t length, wchar_t unit) {
  while (base.wstring().size() < length) {
    std::size_t room = length - base.wstring().size() - 1;  // after the separator
    std::size_t name = std::min<std::size_t>(room, 80);
    if (room - name == 1) --name;  // never leave room for a lone separator
    base /= std::wstring(name, unit);
  }
  return base;
}

// Presses a button of `screen` and returns the text of the message box it
// raises, after OK.
std::string PressAndRead(e2e::Process& app, Window screen, int button) {
  if (!e2e::Click(screen, button)) return "(no click)";
  Window box = e2e::WaitMessageBox(app.id(), screen);
  if (box == nullptr) return "(no message box)";
  const std::string text = e2e::MessageText(box);
  EXPECT_TRUE(e2e::PressOk(box));
  EXPECT_TRUE(e2e::WaitGone(box));
  return text;
}

// The longest save folders the program starts in: 250 characters leave the
// 259 of MAX_PATH just room for "\\menu.dat" (and its temporary, which is no
// longer). Started there, with an ASCII and a Chinese folder name, the
// program generates both files.
TEST(LongSaveFolder, BothFilesAreGeneratedInAFolderOf250Characters) {
  for (wchar_t unit : {L'a', L'\u76f8'}) {  // a, 相
    SCOPED_TRACE(unit == L'a' ? "ASCII" : "Chinese");
    const std::filesystem::path base = e2e::NewFolder(unit == L'a' ? "ascii" : "中文");
    const std::filesystem::path folder = FolderOfLength(base, 250, unit);
    ASSERT_EQ(folder.wstring().size(), 250u);
    std::error_code error;
    ASSERT_TRUE(std::filesystem::create_directories(folder, error)) << error.message();

    e2e::Process app;
    ASSERT_TRUE(app.Start(e2e::ProgramPath(), folder, base / L"run.out"));
    Window main = app.WaitDialog(kMainCaptions);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(app.WaitOutput("CurDir:"));
    const std::vector<std::string> lines = app.OutputLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CurDir:" + e2e::Utf8Path(folder)), lines.end())
        << app.Output();

    // Camera Setup: Generate writes menu.dat.
    ASSERT_TRUE(e2e::Click(main, IDC_MAIN_CAMERA_SETUP_BUTTON));
    ASSERT_TRUE(e2e::WaitGone(main));
    Window camera = app.WaitDialog(kCameraCaptions, e2e::kWaitMs, main);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(app.WaitOutput("INIT END."));
    EXPECT_EQ(PressAndRead(app, camera, IDC_CAMERA_GENERATE_BUTTON), "Generate Success!");
    const std::optional<MenuData> menu = e2e::DecodeRecordFile<MenuData>(folder / L"menu.dat");
    ASSERT_TRUE(menu.has_value());
    EXPECT_EQ(menu->Flag, kMenuDataFlag);

    // The 3G pages: Generate writes CFG.BIN.
    ASSERT_TRUE(e2e::Close(camera));
    ASSERT_TRUE(e2e::WaitGone(camera));
    main = app.WaitDialog(kMainCaptions, e2e::kWaitMs, camera);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(e2e::Click(main, IDC_MAIN_3G_SETUP_BUTTON));
    ASSERT_TRUE(e2e::WaitGone(main));
    Window parameters = app.WaitDialog(kParameterCaptions, e2e::kWaitMs, main);
    ASSERT_NE(parameters, nullptr);
    ASSERT_TRUE(e2e::Click(parameters, IDC_PARAM_NEXT_PAGE));
    ASSERT_TRUE(e2e::WaitGone(parameters));
    Window page = app.WaitDialog({"3G发送设置", "3G Send Settings"}, e2e::kWaitMs, parameters);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(e2e::Type(page, IDC_SEND_PHONE1_EDIT, "13800138000"));
    EXPECT_EQ(PressAndRead(app, page, IDC_SEND_GENERATE), "Generate Success!");
    const std::optional<SendSet> cfg = e2e::DecodeRecordFile<SendSet>(folder / L"CFG.BIN");
    ASSERT_TRUE(cfg.has_value());
    EXPECT_EQ(std::string(FieldText(cfg->szRecp[0])), "13800138000");
    // Nothing but the two files: no temporary left behind.
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().wstring());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"CFG.BIN", L"menu.dat"}));

    for (Window dialog : app.Dialogs()) e2e::Close(dialog);
    if (Window last = app.WaitDialog(kMainCaptions, 2000)) e2e::Close(last);
    EXPECT_EQ(app.WaitExit(), std::optional<int>(0));
  }
}

}  // namespace
