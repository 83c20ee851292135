// The ControlSurface contract's cases (tests/contract/surface_cases.json) on
// the in-memory double, under the same names as on the other bindings.
#include <gtest/gtest.h>

#include "tests/contract/contract.h"
#include "tests/ui/fake_platform.h"
#include "tests/ui/fake_surface.h"

namespace {

ControlKind KindOf(const std::string& kind) {
  if (kind == "edit") return ControlKind::Edit;
  if (kind == "list") return ControlKind::List;
  if (kind == "check") return ControlKind::CheckBox;
  if (kind == "button") return ControlKind::Button;
  return ControlKind::Label;
}

// The user over the double. The double has no window manager, so the rig
// keeps the focus: a field losing it hears EN_KILLFOCUS before the next
// hears EN_SETFOCUS, as under Win32.
class FakeRig : public ContractRig {
 public:
  explicit FakeRig(FakeSurface& surface) : ui_(surface) {}

  ControlSurface& ui() override { return ui_; }

  bool Focus(int id) override {
    if (!ui_.IsEnabled(id) || !ui_.IsShown(id)) return false;
    if (id == focused_) return true;
    if (ui_.KindOf(focused_) == ControlKind::Edit) ui_.FocusLost(focused_);
    focused_ = id;
    return ui_.KindOf(id) != ControlKind::Edit || ui_.FocusGained(id);
  }
  bool Type(int id, std::string_view text) override {
    return Focus(id) && ui_.TypeAtCaret(id, text);
  }
  bool Pick(int id, int row) override { return Focus(id) && ui_.Pick(id, row); }
  bool Click(int id) override { return Focus(id) && ui_.Click(id); }
  bool PressEscape() override { return ui_.PressEscape(); }
  bool PressEnter() override { return ui_.PressEnter(); }

  std::string SeenText(int id) override { return ui_.GetText(id); }
  std::string SeenCaption() override { return ui_.caption(); }
  bool SeenMasked(int id) override { return ui_.IsMasked(id); }
  std::optional<Rgb> SeenLabelColor(int id) override {
    const std::optional<FakeColor> colour = ui_.labelColor(id);
    if (!colour) return Rgb{0, 0, 0};  // the button face's text colour
    return Rgb{colour->red, colour->green, colour->blue};
  }

  std::optional<SeenBox> ShowMessage(MessageKind kind, std::string_view caption,
                                     std::string_view text) override {
    const std::size_t before = ui_.messages().size();
    ui_.ShowMessage(text, caption, kind);
    if (ui_.messages().size() != before + 1) return std::nullopt;
    const FakeMessage& box = ui_.messages().back();
    return SeenBox{box.kind, box.caption, box.text, true};
  }

 private:
  FakeSurface& ui_;
  int focused_ = 0;
};

class SurfaceContract : public testing::TestWithParam<std::string> {};

TEST_P(SurfaceContract, Case) {
  FakePlatform platform;
  FakeSurface surface;
  ContractScreen screen(surface, platform);
  surface.Attach(screen);
  for (const auto& [id, kind] : ContractControls()) surface.Declare(id, KindOf(kind));
  surface.Open();
  FakeRig rig(surface);
  for (const std::string& failure : RunContractCase(GetParam(), rig, screen)) {
    ADD_FAILURE() << failure;
  }
}

INSTANTIATE_TEST_SUITE_P(Fake, SurfaceContract, testing::ValuesIn(ContractCaseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
