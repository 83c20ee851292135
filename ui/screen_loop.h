// One screen at a time: each screen ends naming the next, and the flow opens
// it, so moving between screens never nests modal loops. Both bindings drive
// the same flow: the Win32 modal loop (RunScreens) and the browser's events.
#pragma once

#include <functional>
#include <memory>

#include "ui/control_surface.h"
#include "ui/platform.h"
#include "ui/screen.h"

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  // A surface for the next dialog; the host binds it to its window when the
  // dialog opens.
  virtual std::unique_ptr<ControlSurface> NewSurface() = 0;
  // Runs the screen's template as a modal dialog over `surface` until it
  // ends. Returns what DialogBoxParamW returns: 0, or -1 when the dialog
  // cannot be created.
  virtual int RunModal(Screen& screen, ControlSurface& surface) = 0;
};

// The screen a transition opens (MainSetupScreen, CameraSetupScreen,
// ParameterPageScreen, SendPageScreen).
std::unique_ptr<Screen> MakeScreen(const Transition& how, ControlSurface& surface,
                                   Platform& platform);

// The navigation table: the screen that the way out of `from` opens, with
// the send option row handed over only to the send page. Closing a screen
// leads back to Main Setup, closing Main Setup nowhere.
Transition NextScreen(ScreenId from, const ScreenEnd& end);

// Builds the screen for a transition; the flow uses MakeScreen. Tests give
// their own to watch what the flow hands from one screen to the next.
using ScreenFactory = std::function<std::unique_ptr<Screen>(
    const Transition& how, ControlSurface& surface, Platform& platform)>;

// The navigation: Main Setup first, then the screen each ended one leads to,
// with the send option row handed over as a value, until a screen ends
// leading nowhere (closing Main Setup).
class ScreenFlow {
 public:
  explicit ScreenFlow(Platform& platform, ScreenFactory make = MakeScreen);
  ~ScreenFlow();
  ScreenFlow(const ScreenFlow&) = delete;
  ScreenFlow& operator=(const ScreenFlow&) = delete;

  // True once a screen ended leading nowhere, or a screen could not be made.
  bool done() const { return pending_.next == ScreenId::None; }

  // Makes the screen due next over `surface`, which the flow keeps for it.
  // Returns nullptr when the run is done or the screen cannot be made (the
  // run is then done too).
  Screen* Open(std::unique_ptr<ControlSurface> surface);

  // The open screen and its surface; nullptr between screens.
  Screen* screen() const { return screen_.get(); }
  ControlSurface* surface() const { return surface_.get(); }

  // Drops the open screen, then its surface, and takes where it leads as
  // the next screen due: nowhere when it has not ended (the dialog went away
  // without the screen's say).
  void Close();

 private:
  Platform& platform_;
  ScreenFactory make_;
  Transition pending_{ScreenId::MainSetup, -1};
  ScreenId open_ = ScreenId::None;
  std::unique_ptr<ControlSurface> surface_;
  std::unique_ptr<Screen> screen_;
};

// Opens Main Setup, then every screen the previous one leads to, until a
// screen ends leading nowhere (closing Main Setup). Returns the exit code:
// 0, or -1 when a dialog cannot be created.
int RunScreens(ScreenHost& host, Platform& platform);
int RunScreens(ScreenHost& host, Platform& platform, const ScreenFactory& make);
