// The browser binding seen from its own files: the platform over the
// browser, and the bridge between the save folder the user picked and the
// in-memory file system the settings files are written to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/platform.h"

class WebPlatform : public Platform {
 public:
  LocalTime Now() override;
  // 0x0804 when the browser's preferred language is zh-CN, else 0x0409.
  std::uint16_t SystemDefaultLangId() override;
  // The card the page works on, by its folder's name; else the folder the
  // browser keeps for this page (its origin private file system), shown as
  // kBrowserFolderText.
  std::optional<std::string> CurrentDirectory() override;
  // window.showDirectoryPicker; the picked folder's name. Where the browser
  // has none, a message box says so.
  std::optional<std::string> PickFolder() override;
  int EpochLocalHour() override;
};

// What the save-path fields show for the browser's own folder.
inline constexpr const char* kBrowserFolderText = "Browser storage";

// Copies CFG.BIN and menu.dat of the save folder, as they are now, into the
// in-memory file system the screens read; a file the folder does not have
// (or will not give) is removed there, so a load fails as it would on disk.
void BringInSettingsFiles();

// Makes the in-memory folder a save folder's files are written to.
void MakeMemoryFolder(const char* folder);
