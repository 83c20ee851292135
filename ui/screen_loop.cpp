#include "ui/screen_loop.h"

#include <utility>

#include "ui/camera_setup.h"
#include "ui/main_setup.h"
#include "ui/parameter_page.h"
#include "ui/send_page.h"

std::unique_ptr<Screen> MakeScreen(const Transition& how, ControlSurface& surface,
                                   Platform& platform) {
  switch (how.next) {
    case ScreenId::MainSetup:
      return std::make_unique<MainSetupScreen>(surface, platform);
    case ScreenId::CameraSetup:
      return std::make_unique<CameraSetupScreen>(surface, platform);
    case ScreenId::ParameterPage:
      return std::make_unique<ParameterPageScreen>(surface, platform);
    case ScreenId::SendPage:
      return std::make_unique<SendPageScreen>(surface, platform, how.sendOptionRow);
    case ScreenId::None:
      break;
  }
  return nullptr;
}

ScreenFlow::ScreenFlow(Platform& platform, ScreenFactory make)
    : platform_(platform), make_(std::move(make)) {}

ScreenFlow::~ScreenFlow() {
  // The screen talks to its surface until the end: it goes first.
  screen_.reset();
  surface_.reset();
}

Screen* ScreenFlow::Open(std::unique_ptr<ControlSurface> surface) {
  // One screen at a time: a screen still open is closed first.
  if (screen_ != nullptr) Close();
  if (done() || surface == nullptr) return nullptr;
  surface_ = std::move(surface);
  screen_ = make_(pending_, *surface_, platform_);
  if (screen_ == nullptr) {
    surface_.reset();
    pending_ = Transition{};
  }
  return screen_.get();
}

void ScreenFlow::Close() {
  if (screen_ == nullptr) return;
  // Each screen gets a fresh dialog; the previous one is gone before the
  // next opens, so nothing nests and the send option row travels as a value.
  pending_ = screen_->ended() ? screen_->transition() : Transition{};
  screen_.reset();
  surface_.reset();
}

int RunScreens(ScreenHost& host, Platform& platform) {
  return RunScreens(host, platform, MakeScreen);
}

int RunScreens(ScreenHost& host, Platform& platform, const ScreenFactory& make) {
  ScreenFlow flow(platform, make);
  while (!flow.done()) {
    Screen* screen = flow.Open(host.NewSurface());
    if (screen == nullptr) return -1;
    // A dialog that cannot be created ends the run: no screen is left open.
    if (host.RunModal(*screen, *flow.surface()) == -1) return -1;
    flow.Close();
  }
  return 0;
}
