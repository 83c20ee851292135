// A card for the screens' tests: a fresh folder that a new run takes as its
// save folder.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "ui/run_state.h"

class RunFolder : public SaveFolder {
 public:
  RunFolder() { NewRun(); }
  // ResetRun, the one reset of a run, then this folder as SavePath, as the
  // first Main Setup takes the card it was started from.
  void NewRun() const {
    ResetRun();
    EXPECT_TRUE(SetSavePath(path().string().c_str()));
  }
};
