#include "ui/main_setup.h"

#include <optional>
#include <string>

#include "data/text_pair.h"
#include "files/save_path.h"
#include "files/trace.h"
#include "resources/resource.h"
#include "ui/run_state.h"
#include "version.h"

namespace {

constexpr TextPair kCaption = {"设置", "Setup"};

struct ControlText {
  int id;
  TextPair text;
};

// In the order the screen sets them.
constexpr ControlText kTexts[] = {
    {IDC_MAIN_VERSION_FRAME, {"软件版本", "Version"}},
    {IDC_MAIN_LANGUAGE_FRAME, {"界面语言", "Interface Language"}},
    {IDC_MAIN_CAMERA_SETUP_BUTTON, {"相机设置", "Camera Setup"}},
    {IDC_MAIN_3G_SETUP_BUTTON, {"3G设置", "3G Setup"}},
    {IDC_MAIN_MODEL_FRAME, {"相机型号", "Camera Model"}},
};

constexpr const char* kLanguageRows[] = {"中文", "English"};
constexpr const char* kModelRows[] = {"OV-2300-3G", "OV-2300-3G(BASIC)", "OV-2500-3G",
                                      "OV-2500-3G(BASIC)"};
constexpr int kLanguageCount = sizeof(kLanguageRows) / sizeof(kLanguageRows[0]);
constexpr int kModelCount = sizeof(kModelRows) / sizeof(kModelRows[0]);

// The rectangle copied from the 360 x 52 logo: its right 20 columns stay
// hidden, as the screen has always drawn it.
constexpr int kLogoX = 24;
constexpr int kLogoY = 10;
constexpr int kLogoWidth = 340;
constexpr int kLogoHeight = 72;

}  // namespace

bool SetSavePathToCurrentDir(Platform& platform) {
  const std::optional<std::string> directory = platform.CurrentDirectory();
  if (!directory) return false;
  if (!SetSavePath(directory->c_str())) return false;
  Trace("CurDir:%s\n", run.SavePath);
  return true;
}

int LanguageFromLangId(unsigned langId) { return langId == kLangIdChinesePrc ? 0 : 1; }

void FillMainSetupTexts(ControlSurface& ui, bool refill) {
  ui.SetCaption(PickText(kCaption, run.LanguageIndex));
  ui.SetText(IDC_MAIN_VERSION_LABEL, CAMSETUP_FILE_VERSION_TEXT);
  for (const ControlText& entry : kTexts) {
    ui.SetText(entry.id, PickText(entry.text, run.LanguageIndex));
  }

  if (refill) ui.ClearRows(IDC_MAIN_LANGUAGE_LIST);
  for (const char* row : kLanguageRows) ui.AddRow(IDC_MAIN_LANGUAGE_LIST, row);
  ui.SelectRow(IDC_MAIN_LANGUAGE_LIST, run.LanguageIndex);

  if (refill) ui.ClearRows(IDC_MAIN_MODEL_LIST);
  for (const char* row : kModelRows) ui.AddRow(IDC_MAIN_MODEL_LIST, row);
  ui.SelectRow(IDC_MAIN_MODEL_LIST, run.ModelIndex);
}

int MainSetupScreen::TemplateId() const { return IDD_MAIN_SETUP; }

void MainSetupScreen::OnOpen() {
  ui_.SetSmallIcon(IDI_CAMERA_SMALL);
  ui_.PaintBitmap(IDB_LOGO, kLogoX, kLogoY, kLogoWidth, kLogoHeight);
  if (run.MainFirstOpen) {
    run.LanguageIndex = LanguageFromLangId(platform_.SystemDefaultLangId());
    SetSavePathToCurrentDir(platform_);
    run.MainFirstOpen = false;
  }
  FillMainSetupTexts(ui_, false);
}

void MainSetupScreen::OnCommand(int id, int notification) {
  switch (id) {
    case IDC_MAIN_CAMERA_SETUP_BUTTON:
      Leave(ScreenExit::CameraSetupButton);
      return;
    case IDC_MAIN_3G_SETUP_BUTTON:
      Leave(ScreenExit::ThreeGSetupButton);
      return;
    case IDC_MAIN_MODEL_LIST:
      if (notification == kCbnSelChange) {
        // A list without a selection (text typed into its edit field) keeps
        // the model: every later screen relies on a row 0..3.
        const int row = ui_.SelectedRow(IDC_MAIN_MODEL_LIST);
        if (row >= 0 && row < kModelCount) run.ModelIndex = row;
      }
      return;
    case IDC_MAIN_LANGUAGE_LIST:
      if (notification == kCbnSelChange) {
        const int row = ui_.SelectedRow(IDC_MAIN_LANGUAGE_LIST);
        if (row >= 0 && row < kLanguageCount) {
          run.LanguageIndex = row;
          FillMainSetupTexts(ui_, true);
        }
      }
      return;
    default:
      // Escape (IDCANCEL) and everything else: the screen stays.
      return;
  }
}

void MainSetupScreen::OnClose() { Leave(ScreenExit::Closed); }
