#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "minigames/wheel/chunk_slice.h"
#include "minigames/wheel/point_collider.h"
#include "minigames/wheel/spin_wheel.h"
#include "minigames/wheel/spin_wheel_setup.h"
#include "minigames/wheel/ui_manager.h"
#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/preference_store.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_manager.h"
#include "platform/ui/ui_button.h"
#include "profile/coin_carriers.h"
#include "scenes/wheel_scene.h"

// The real "demo" scene on a fresh preference store, stepped frame by frame. A test edits the
// designer data through Designer() and stored values through PlayerPrefs before Open(). "Brasswick"
// is a stand-in that only records that it was loaded.
class WheelSceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("wheel_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        store_ = PreferenceStore::Open(dir_ / kPreferenceFileName);
        PlayerPrefs::Use(store_.get());
        Rotafex::SpinWheelSetup::instance.reset();
        WheelScore::coins = 0;
        SceneManager::RegisterScene("demo", BuildWheelScene);
        SceneManager::RegisterScene("Brasswick", [] { CreateGameObject("Brasswick stand-in"); });
    }
    void TearDown() override {
        EngineTest::TearDown();
        PlayerPrefs::Use(nullptr);
        store_.reset();
        Rotafex::SpinWheelSetup::instance.reset();
        std::filesystem::remove_all(dir_);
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
        ASSERT_TRUE(SceneManager::LoadImmediately("demo"));
        Frames(1);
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

  private:
    std::filesystem::path dir_;
    std::unique_ptr<PreferenceStore> store_;
};
