// What Main Setup shows when it opens: its texts in both languages, its
// lists' rows, its icon and the part of the logo it paints. The page's
// build reads this header to draw the screen before the program has loaded
// (scripts/layout/first_paint.py), so each definition keeps its one form.
#pragma once

#include "data/text_pair.h"
#include "resources/resource.h"

struct MainSetupText {
  int id;
  TextPair text;
};

inline constexpr TextPair kMainSetupCaption = {"设置", "Setup"};

// In the order the screen sets them.
inline constexpr MainSetupText kMainSetupTexts[] = {
    {IDC_MAIN_VERSION_FRAME, {"软件版本", "Version"}},
    {IDC_MAIN_LANGUAGE_FRAME, {"界面语言", "Interface Language"}},
    {IDC_MAIN_CAMERA_SETUP_BUTTON, {"相机设置", "Camera Setup"}},
    {IDC_MAIN_3G_SETUP_BUTTON, {"3G设置", "3G Setup"}},
    {IDC_MAIN_MODEL_FRAME, {"相机型号", "Camera Model"}},
};

// The label that shows the program's file version (CAMSETUP_FILE_VERSION_TEXT).
inline constexpr int kMainSetupVersionLabel = IDC_MAIN_VERSION_LABEL;

// The two lists and their rows: row n of the language list is LanguageIndex
// n, row n of the model list ModelIndex n.
inline constexpr int kMainSetupLanguageList = IDC_MAIN_LANGUAGE_LIST;
inline constexpr int kMainSetupModelList = IDC_MAIN_MODEL_LIST;
inline constexpr const char* kMainSetupLanguageRows[] = {"中文", "English"};
inline constexpr const char* kMainSetupModelRows[] = {"OV-2300-3G", "OV-2300-3G(BASIC)",
                                                      "OV-2500-3G", "OV-2500-3G(BASIC)"};

inline constexpr int kMainSetupIcon = IDI_CAMERA_SMALL;
inline constexpr int kMainSetupLogo = IDB_LOGO;
// The rectangle copied from the 360 x 52 logo: its right 20 columns stay
// hidden, as the screen has always drawn it.
inline constexpr int kMainSetupLogoX = 24;
inline constexpr int kMainSetupLogoY = 10;
inline constexpr int kMainSetupLogoWidth = 340;
inline constexpr int kMainSetupLogoHeight = 72;
