// Replays the shared scenarios of replay_scenarios.json through camsetup.exe,
// each in a fresh folder under OUT, so that the web page's tests can show
// that the same steps write the same files there. Usage:
//   replay.exe SCENARIOS.json OUT LANG   (LANG: en or zh; the system language
//                                         must match, it is what the first
//                                         Main Setup takes)
// Prints one line per scenario and exits 1 when any step could not be done.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "data/text_pair.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::Window;
using nlohmann::json;

const std::map<int, std::vector<std::string>> kCaptions = {
    {111, {"设置", "Setup"}},
    {113, {"相机设置", "Camera Setup"}},
    {107, {"3G参数设置", "3G Parameter Settings"}},
    {106, {"3G发送设置", "3G Send Settings"}},
};

HWND Handle(Window window) { return static_cast<HWND>(window); }

// Sends a notification and waits until the dialog procedure has handled it;
// used for actions that open no other window.
bool Notify(Window dialog, int id, int code) {
  HWND control = GetDlgItem(Handle(dialog), id);
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(Handle(dialog), WM_COMMAND, MAKEWPARAM(id, code),
                             reinterpret_cast<LPARAM>(control), SMTO_NORMAL, e2e::kWaitMs,
                             &result) != 0;
}

bool Usable(Window dialog, int id) {
  return e2e::Control(dialog, id) != nullptr && e2e::IsEnabled(dialog, id) &&
         e2e::IsVisible(dialog, id);
}

class Replay {
 public:
  explicit Replay(e2e::Process& app) : app_(app) {}

  // Runs one run's steps from Main Setup; false with `error` set on a step
  // that cannot be done.
  bool Run(const json& steps) {
    screen_ = app_.WaitDialog(kCaptions.at(111));
    if (screen_ == nullptr) return Fail("no Main Setup");
    int index = 0;
    for (const json& step : steps) {
      ++index;
      if (!Step(step)) {
        error_ = "step " + std::to_string(index) + " " + step.dump() + ": " + error_;
        return false;
      }
    }
    return true;
  }

  // Closes whatever is open until the process ends.
  bool End() {
    for (int i = 0; i < 3 && app_.Running(); ++i) {
      for (Window dialog : app_.Dialogs()) e2e::Close(dialog);
      if (Window main = app_.WaitDialog(kCaptions.at(111), 2000)) e2e::Close(main);
      if (app_.WaitExit(5000)) return true;
    }
    return Fail("the program did not end");
  }

  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool MoveTo(int target) {
    if (!e2e::WaitGone(screen_)) return Fail("the screen did not end");
    Window next = app_.WaitDialog(kCaptions.at(target), e2e::kWaitMs, screen_);
    if (next == nullptr) return Fail("screen " + std::to_string(target) + " did not come");
    screen_ = next;
    return true;
  }

  bool Step(const json& step) {
    const std::string what = step.at("do");
    if (what == "close") {
      if (!e2e::Close(screen_)) return Fail("cannot close");
      return MoveTo(step.at("to"));
    }
    const int id = step.at("id");
    if (!Usable(screen_, id)) return Fail("control is missing, disabled or hidden");
    if (what == "pick") {
      const int row = step.at("row");
      if (row < 0 || row >= e2e::RowCount(screen_, id)) return Fail("no such row");
      // A mouse pick: the selection, then CBN_SELENDOK before CBN_SELCHANGE.
      SendMessageW(Handle(e2e::Control(screen_, id)), CB_SETCURSEL, row, 0);
      return (Notify(screen_, id, CBN_SELENDOK) && Notify(screen_, id, CBN_SELCHANGE)) ||
             Fail("the pick was not handled");
    }
    if (what == "type") {
      const std::string text = step.at("text");
      return (e2e::SetText(screen_, id, "") && e2e::Type(screen_, id, text)) || Fail("cannot type");
    }
    if (what == "typeAt") {
      const std::string text = step.at("text");
      return (e2e::PlaceCaret(screen_, id, step.at("at")) && e2e::Type(screen_, id, text)) ||
             Fail("cannot type");
    }
    if (what == "paste") {
      SendMessageW(Handle(e2e::Control(screen_, id)), EM_SETSEL, 0, -1);
      return e2e::Paste(screen_, id, step.at("text").get<std::string>()) || Fail("cannot paste");
    }
    if (what == "set")
      return e2e::SetText(screen_, id, step.at("text").get<std::string>()) || Fail("cannot set");
    if (what == "blur") return Notify(screen_, id, EN_KILLFOCUS) || Fail("blur not handled");
    if (what != "click") return Fail("unknown action");
    if (step.contains("to")) {
      if (!e2e::Click(screen_, id)) return Fail("cannot click");
      return MoveTo(step.at("to"));
    }
    if (step.contains("box")) {
      if (!e2e::Click(screen_, id)) return Fail("cannot click");
      Window box = e2e::WaitMessageBox(app_.id(), screen_);
      if (box == nullptr) return Fail("no message box");
      const std::string text = MessageLines(e2e::MessageText(box));
      if (!e2e::PressOk(box) || !e2e::WaitGone(box)) return Fail("the box did not close");
      if (text != step.at("box").get<std::string>()) return Fail("the box said \"" + text + "\"");
      return true;
    }
    // A check box flips before it notifies.
    HWND control = Handle(e2e::Control(screen_, id));
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
    if (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX) {
      const bool checked = e2e::IsChecked(screen_, id);
      SendMessageW(control, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
    }
    return Notify(screen_, id, BN_CLICKED) || Fail("the click was not handled");
  }

  e2e::Process& app_;
  Window screen_ = nullptr;
  std::string error_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: replay SCENARIOS.json OUT en|zh\n");
    return 2;
  }
  const std::filesystem::path program = e2e::ProgramPath();
  if (program.empty()) {
    std::fprintf(stderr, "CAMSETUP_EXE is not set\n");
    return 2;
  }
  std::ifstream input(e2e::FromUnixPath(argv[1]));
  const json all = json::parse(input, nullptr, false);
  if (all.is_discarded()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const std::string lang = argv[3];
  const bool chinese = e2e::SystemLanguage() == 0x0804;
  if ((lang == "zh") != chinese) {
    std::fprintf(stderr, "the system language 0x%04X does not match %s\n", e2e::SystemLanguage(),
                 lang.c_str());
    return 2;
  }
  const std::filesystem::path out = e2e::FromUnixPath(argv[2]);
  int failed = 0;
  for (const json& scenario : all.at("scenarios")) {
    if (scenario.at("lang") != lang) continue;
    const std::string name = scenario.at("name");
    const std::filesystem::path folder = out / name;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    // A card as an earlier tool left it.
    if (scenario.contains("card")) {
      std::error_code copyError;
      const std::filesystem::path card =
          std::filesystem::path(e2e::FromUnixPath(argv[1])).parent_path() / "cards" /
          scenario.at("card").get<std::string>();
      for (const auto& entry : std::filesystem::directory_iterator(card, copyError)) {
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing, copyError);
        if (copyError) break;
      }
      if (copyError) {
        std::printf("FAIL %s: cannot copy the card %s\n", name.c_str(), card.string().c_str());
        ++failed;
        continue;
      }
    }
    bool ok = true;
    std::string error;
    int run = 0;
    for (const json& steps : scenario.at("runs")) {
      ++run;
      e2e::Process app;
      const std::filesystem::path trace = out / (name + ".trace-" + std::to_string(run) + ".txt");
      if (!app.Start(program, folder, trace)) {
        ok = false;
        error = "cannot start the program";
        break;
      }
      Replay replay(app);
      ok = replay.Run(steps) && replay.End();
      if (!ok) {
        error = "run " + std::to_string(run) + ", " + replay.error();
        break;
      }
    }
    for (const json& file : scenario.at("files")) {
      if (ok && !e2e::ReadFile(folder / file.get<std::string>())) {
        ok = false;
        error = file.get<std::string>() + " was not written";
      }
    }
    std::printf("%s %s%s%s\n", ok ? "ok  " : "FAIL", name.c_str(), ok ? "" : ": ", error.c_str());
    std::fflush(stdout);
    if (!ok) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
