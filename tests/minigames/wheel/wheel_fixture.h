#pragma once

#include <gtest/gtest.h>

#include <string>

#include "minigames/bonus_scene_fixture.h"
#include "minigames/wheel/chunk_slice.h"
#include "minigames/wheel/point_collider.h"
#include "minigames/wheel/spin_wheel.h"
#include "minigames/wheel/spin_wheel_setup.h"
#include "minigames/wheel/ui_manager.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_manager.h"
#include "platform/ui/ui_button.h"
#include "profile/coin_carriers.h"
#include "scenes/wheel_scene.h"

// The real "demo" scene on a fresh store, stepped frame by frame without drawing (its spins are
// long and the pictures are not what these tests look at). A test edits the designer data through
// Designer() and stored values through PlayerPrefs before Open().
class WheelSceneTest : public BonusSceneTest {
  protected:
    void SetUp() override {
        BonusSceneTest::SetUp();
        EngineLoop::hooks().render = nullptr;
        Rotafex::SpinWheelSetup::instance.reset();
        WheelScore::coins = 0;
        SceneManager::RegisterScene("demo", BuildWheelScene);
    }
    void TearDown() override {
        BonusSceneTest::TearDown();
        Rotafex::SpinWheelSetup::instance.reset();
    }

    static Rotafex::SpinWheelSetup& Designer() { return Rotafex::SpinWheelSetup::Instance(); }
    // Every slice the same prize.
    static void AllSlices(Rotafex::RewardType type, int quantity) {
        for (Rotafex::RewardItem& item : Designer().rewarItem) {
            item.rewardType = type;
            item.rewardQuantity = quantity;
        }
    }

    // Builds the scene and runs its first frame, in which every component starts.
    void Open() {
        Load("demo");
        wheel = Rotafex::SpinWheel::Instance();
        screen = Rotafex::UIManager::Instance();
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(screen, nullptr);
    }

    // Seeds the engine's generator so that the next spin draws this length factor and slice.
    static void AimNextSpin(int randomTime, int slice) {
        for (uint64_t seed = 1;; ++seed) {
            RandomGenerator draws(seed);
            if (draws.Range(1, 3) == randomTime && draws.Range(0, 16) == slice) {
                Random::InitState(seed);
                return;
            }
        }
    }
    // Frames until the wheel stops; false if it does not within maxFrames.
    bool RunSpin(int maxFrames = 700) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!wheel->spinning) return true;
            Frames(1);
        }
        return !wheel->spinning;
    }
    bool SpinAimedAt(int randomTime, int slice) {
        AimNextSpin(randomTime, slice);
        wheel->StartSpin();
        return wheel->spinning && RunSpin();
    }

    float WheelAngle() const { return wheel->transform().localEulerAngles.z; }
    Rotafex::ChunkSlice& Slice(int i) const { return *wheel->chunkSlices.at(i); }
    const Sprite* SliceLook(int i) const { return Slice(i).spRend->sprite; }
    const Sprite* PegLook(int slice, int peg) const {
        return Slice(slice).pointCollider.at(peg)->pointSprite->sprite;
    }
    static UIButton& ButtonNamed(const char* name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<UIButton>();
    }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }

    Rotafex::SpinWheel* wheel = nullptr;
    Rotafex::UIManager* screen = nullptr;
};
