#pragma once

#include <functional>
#include <utility>

#include "platform/physics/pointer_dispatch.h"
#include "platform/render/render_fixture.h"

// The engine loop with pointer dispatch in its input step, as the application wires it; what a
// test feeds is given to the next frame, after that frame has cleared the last one's input.
class PointerRenderTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        PointerDispatch::Reset();
        EngineLoop::hooks().input = [this] {
            if (feed) feed();
            feed = nullptr;
            BeforePointer();
            PointerDispatch::Update();
        };
    }
    void TearDown() override {
        RenderTest::TearDown();
        PointerDispatch::Reset();
    }
    // What the input step runs between the feed and the pointer dispatch.
    virtual void BeforePointer() {}
    void Feed(std::function<void()> input) { feed = std::move(input); }

    std::function<void()> feed;
};
