#include "ui/run_state.h"

#include <cstring>
#include <string>

#include "files/trace.h"

RunState run;

bool SetSavePath(const char* folder) {
  if (folder == nullptr || !FitsSavePath(folder)) return false;
  std::memcpy(run.SavePath, folder, std::strlen(folder) + 1);
  return true;
}

int LoadSendSet(int verifyStamp) {
  return LoadSendSetFile(SettingsFilePath(run.SavePath, kSendSetFileName), run.g_sSendSet,
                         verifyStamp != 0 ? &run.g_sGenTime : nullptr);
}

int StoreSendSet() {
  return StoreSendSetFile(SettingsFilePath(run.SavePath, kSendSetFileName), run.g_sSendSet);
}

void ResetSendSet() { run.g_sSendSet = FreshSendSet(); }

bool LoadMenuData() {
  return LoadMenuDataFile(SettingsFilePath(run.SavePath, kMenuDataFileName), run.g_sMenuData,
                          run.TimeZoneIndex, run.SaveClock);
}

int StoreMenuData() {
  return StoreMenuDataFile(SettingsFilePath(run.SavePath, kMenuDataFileName), run.g_sMenuData);
}

void DefaultMenuData() { run.g_sMenuData = FactoryMenuData(); }

namespace {

struct Typed {
  SendSet sendSet;
  MenuSettings menu;
};

// The records as they would be once `open` stored its controls, the 3G one
// as the pages hand it to each other. The whole run is put back in one
// assignment, so nothing the store writes can outlast the look; the trace
// stays silent.
Typed TypedNow(Screen* open) {
  const RunState before = run;
  void* context = nullptr;
  const TraceSink sink = CurrentTraceSink(&context);
  TraceToNowhere();
  if (open != nullptr) open->StoreControls();
  const Typed typed{run.g_sSendSetCopy, {run.g_sMenuData, run.TimeZoneIndex}};
  SetTraceSink(sink, context);
  run = before;
  return typed;
}

template <typename Record>
bool SameBytes(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// The running clock is no setting: it counts only when typed by hand.
bool SameMenuSettings(MenuSettings a, MenuSettings b) {
  for (MenuSettings* s : {&a, &b}) {
    if ((s->menu.ClockZone & kClockModeMask) == kClockInput) continue;
    s->menu.Year = 0;
    s->menu.Month = s->menu.Day = s->menu.Hour = s->menu.Minute = s->menu.Second = 0;
  }
  return a.zone == b.zone && SameBytes(a.menu, b.menu);
}

}  // namespace

void NoteSendSetSettled(Screen& open) { run.settledSendSet = TypedNow(&open).sendSet; }

void NoteMenuSettled(Screen& open) { run.settledMenu = TypedNow(&open).menu; }

bool RunHoldsUnsavedSettings(Screen* open) {
  if (!run.settledSendSet && !run.settledMenu) return false;
  const Typed typed = TypedNow(open);
  if (run.settledSendSet && !SameBytes(typed.sendSet, *run.settledSendSet)) return true;
  return run.settledMenu && !SameMenuSettings(typed.menu, *run.settledMenu);
}
