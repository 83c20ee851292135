#include "ui/run_state.h"

#include <cstring>
#include <optional>

#include "files/menu_data.h"
#include "files/save_path.h"
#include "files/send_set.h"
#include "files/trace.h"
#include "ui/app_state.h"
#include "ui/camera_setup.h"
#include "ui/main_setup.h"
#include "ui/parameter_page.h"

namespace {

// The camera record with the time zone the screen keeps beside it.
struct MenuSettings {
  MenuData menu;
  std::uint8_t zone;
};

// What was last loaded or generated; nothing before the first load.
std::optional<SendSet> g_settledSendSet;
std::optional<MenuSettings> g_settledMenu;

// Everything StoreControls may change.
struct Records {
  SendSet live;
  SendSet copy;
  MenuData menu;
  std::uint8_t zone;
  ClockStamp saveClock;
  int intervalUnit;
};

Records Capture() {
  return {g_sSendSet, g_sSendSetCopy, g_sMenuData, TimeZoneIndex, SaveClock, IntervalUnit};
}

void Restore(const Records& r) {
  g_sSendSet = r.live;
  g_sSendSetCopy = r.copy;
  g_sMenuData = r.menu;
  TimeZoneIndex = r.zone;
  SaveClock = r.saveClock;
  IntervalUnit = r.intervalUnit;
}

struct Typed {
  SendSet sendSet;
  MenuSettings menu;
};

// The records as they would be once `open` stored its controls, the 3G one
// as the pages hand it to each other. The run and its trace stay as they
// were.
Typed TypedNow(Screen* open) {
  const Records before = Capture();
  void* context = nullptr;
  const TraceSink sink = CurrentTraceSink(&context);
  TraceToNowhere();
  if (open != nullptr) open->StoreControls();
  const Typed typed{g_sSendSetCopy, {g_sMenuData, TimeZoneIndex}};
  SetTraceSink(sink, context);
  Restore(before);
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

void ResetRun() {
  LanguageIndex = 1;
  ModelIndex = 0;
  noReplyCommands = false;
  MainFirstOpen = true;
  SetSavePath(kStartSavePath);
  ResetParameterPageState();
  ResetCameraSetupState();
  g_sSendSet = SendSet{};
  g_sSendSetCopy = SendSet{};
  g_sGenTime = SendTime{};
  g_sMenuData = MenuData{};
  TimeZoneIndex = 0;
  SaveClock = ClockStamp{};
  SetEpochLocalHourSource(nullptr);
  g_settledSendSet.reset();
  g_settledMenu.reset();
}

void NoteSendSetSettled(Screen& open) { g_settledSendSet = TypedNow(&open).sendSet; }

void NoteMenuSettled(Screen& open) { g_settledMenu = TypedNow(&open).menu; }

bool RunHoldsUnsavedSettings(Screen* open) {
  if (!g_settledSendSet && !g_settledMenu) return false;
  const Typed typed = TypedNow(open);
  if (g_settledSendSet && !SameBytes(typed.sendSet, *g_settledSendSet)) return true;
  return g_settledMenu && !SameMenuSettings(typed.menu, *g_settledMenu);
}
