// Platform over the browser.
#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "data/text_pair.h"
#include "ui/app_state.h"
#include "ui/run_state.h"
#include "ui/web/binding.h"

namespace {

constexpr std::uint16_t kLangChinesePrc = 0x0804;
constexpr std::uint16_t kLangEnglishUs = 0x0409;

constexpr TextPair kNoPickerText = {
    "此浏览器不能选择文件夹。\n生成的文件将作为下载文件 CFG.BIN / menu.dat 提供。",
    "This browser cannot open a folder.\nGenerate offers each file as a download named CFG.BIN "
    "or menu.dat instead."};
constexpr TextPair kNoPickerCaption = {"警告", "Warning"};

EM_JS(int, js_prefers_chinese, (), { return CamPage.prefersChinese() ? 1 : 0; });

// The folder a run starts in: the card the page works on, or the browser's
// own folder, named `browserText` (malloc'd).
EM_JS(char*, js_run_folder, (const char* browserText), {
  const name = CamPage.runFolder(UTF8ToString(browserText));
  const size = lengthBytesUTF8(name) + 1;
  const text = _malloc(size);
  stringToUTF8(name, text, size);
  return text;
});

// The picked folder's name (malloc'd), or null when none was picked.
EM_ASYNC_JS(char*, js_pick_folder, (const char* noPickerText, const char* noPickerCaption), {
  const name = await CamPage.pickFolder(UTF8ToString(noPickerText), UTF8ToString(noPickerCaption));
  if (name == null) return 0;
  const size = lengthBytesUTF8(name) + 1;
  const text = _malloc(size);
  stringToUTF8(name, text, size);
  return text;
});

}  // namespace

LocalTime WebPlatform::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::uint16_t WebPlatform::SystemDefaultLangId() {
  return js_prefers_chinese() != 0 ? kLangChinesePrc : kLangEnglishUs;
}

std::optional<std::string> WebPlatform::CurrentDirectory() {
  char* name = js_run_folder(kBrowserFolderText);
  std::string folder(name);
  std::free(name);
  MakeMemoryFolder(folder.c_str());
  return folder;
}

std::optional<std::string> WebPlatform::PickFolder() {
  char* name = js_pick_folder(PickText(kNoPickerText, run.LanguageIndex),
                              PickText(kNoPickerCaption, run.LanguageIndex));
  if (name == nullptr) return std::nullopt;
  std::string folder(name);
  std::free(name);
  MakeMemoryFolder(folder.c_str());
  return folder;
}

int WebPlatform::EpochLocalHour() {
  const std::time_t epoch = 0;
  std::tm local{};
  if (localtime_r(&epoch, &local) == nullptr) return 0;
  return local.tm_hour;
}
