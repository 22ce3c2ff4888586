#pragma once
// The offscreen screen and a fresh widget manager of its own for each test; the manager
// that was installed before is back afterwards.
#include <memory>

#include "framework/widgets/WidgetManager.h"
#include "support/OffscreenScreen.h"

class ScreenWithManagerTest : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    saved_ = gWidgetManager;
    gWidgetManager = std::make_shared<TWidgetmanager>();
  }
  void TearDown() override { gWidgetManager = saved_; }

 private:
  std::shared_ptr<TWidgetmanager> saved_;
};
