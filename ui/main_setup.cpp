#include "ui/main_setup.h"

#include <optional>
#include <string>

#include "files/save_path.h"
#include "files/trace.h"
#include "resources/resource.h"
#include "ui/main_setup_texts.h"
#include "ui/run_state.h"
#include "version.h"

namespace {

constexpr int kLanguageCount = sizeof(kMainSetupLanguageRows) / sizeof(kMainSetupLanguageRows[0]);
constexpr int kModelCount = sizeof(kMainSetupModelRows) / sizeof(kMainSetupModelRows[0]);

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
  ui.SetCaption(PickText(kMainSetupCaption, run.LanguageIndex));
  ui.SetText(kMainSetupVersionLabel, CAMSETUP_FILE_VERSION_TEXT);
  for (const MainSetupText& entry : kMainSetupTexts) {
    ui.SetText(entry.id, PickText(entry.text, run.LanguageIndex));
  }

  if (refill) ui.ClearRows(kMainSetupLanguageList);
  for (const char* row : kMainSetupLanguageRows) ui.AddRow(kMainSetupLanguageList, row);
  ui.SelectRow(kMainSetupLanguageList, run.LanguageIndex);

  if (refill) ui.ClearRows(kMainSetupModelList);
  for (const char* row : kMainSetupModelRows) ui.AddRow(kMainSetupModelList, row);
  ui.SelectRow(kMainSetupModelList, run.ModelIndex);
}

int MainSetupScreen::TemplateId() const { return IDD_MAIN_SETUP; }

void MainSetupScreen::OnOpen() {
  ui_.SetSmallIcon(kMainSetupIcon);
  ui_.PaintBitmap(kMainSetupLogo, kMainSetupLogoX, kMainSetupLogoY, kMainSetupLogoWidth,
                  kMainSetupLogoHeight);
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
