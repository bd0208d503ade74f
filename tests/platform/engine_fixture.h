#pragma once

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/audio/audio.h"
#include "platform/debug.h"
#include "platform/engine_loop.h"
#include "platform/scene_manager.h"

// Starts every test from an empty world, a zero clock, no registered scenes and a window in
// front.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        Application::BeginRun(true);
        EngineLoop::Shutdown();
        SceneManager::ClearRegistry();
        Audio::ClearPlayLog();
    }
    void TearDown() override {
        Application::BeginRun(true);
        EngineLoop::Shutdown();
        SceneManager::ClearRegistry();
    }
    static constexpr double kStep = 1.0 / 60.0;
    void Frames(int count) {
        for (int i = 0; i < count; ++i) EngineLoop::Frame(kStep);
    }
};
