/*
 * Each test gives a mesh a starting material, lets RandomLook act on it for one frame and examines
 * a copy of the result. Random picks are tested by repetition, collecting the outcomes in a set,
 * or by a list with one entry, which leaves no choice. The switches decide what is picked; the
 * lists only supply the candidates.
 */
#include "effects/random_look.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite.h"

class RandomLookTest : public EngineTest {
  protected:
    // A mesh with a random look; `set` fills the look's lists and switches.
    template <class Set>
    Material Look(Set set, std::shared_ptr<Material> start = std::make_shared<Material>()) {
        // The default `start` is evaluated anew at each call, so repeated looks do not build on
        // one another.
        GameObject& object = CreateGameObject("Gem");
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.sharedMaterials = {std::move(start)};
        set(object.AddComponent<RandomLook>());
        // The lists and switches must be filled before this frame, in which the look is applied.
        Frames(1);
        // Read from the renderer, not from `start`: the look may have put another material in the
        // slot.
        return *renderer.sharedMaterials.front();
    }
};

TEST_F(RandomLookTest, WithNoColoursListedItStillColoursTheObjectOpaquelyAtRandom) {
    std::set<std::tuple<float, float, float>> seen;
    for (int i = 0; i < 8; ++i) {
        const Material material = Look([](RandomLook& look) { look.randomcolor = true; });
        EXPECT_EQ(material.color.a, 1);
        seen.insert({material.color.r, material.color.g, material.color.b});
    }
    // The set drops repeats, so a size of 8 means that all eight colours differed.
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_FALSE(seen.contains({1, 1, 1}));
}

TEST_F(RandomLookTest, ItPicksFromItsListsOnlyWhatIsSwitchedOn) {
    const Sprite* a = Sprite::Load("art/ads/close.svg");
    const Sprite* b = Sprite::Load("art/ads/countdown.svg");
    Material red;
    red.color = {1, 0, 0};
    red.shader = "gem";
    std::set<MaterialTexture> textures;
    // With even picks, 20 rounds miss one of the two textures about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) {
        const Material picked = Look([&](RandomLook& look) {
            look.randommaterial = true;
            look.materials = {red};
            look.randomtexture = true;
            look.textures = {a, b};
            // Blue is listed but `randomcolor` is off, so the red of the picked material has to
            // survive.
            look.colors = {{0, 0, 1}};
        });
        EXPECT_EQ(picked.shader, "gem");
        EXPECT_EQ(picked.color, (Color{1, 0, 0}));
        textures.insert(picked.mainTexture);
    }
    EXPECT_EQ(textures, (std::set<MaterialTexture>{a, b}));
    const Material listed = Look([](RandomLook& look) {
        look.randomcolor = true;
        look.colors = {{0, 0, 1}};
    });
    EXPECT_EQ(listed.color, (Color{0, 0, 1}));
    // Empty lists leave the look as it was.
    const Material unchanged = Look([](RandomLook& look) {
        // `randomcolor` stays off here, because it colours the object even without a list.
        look.randommaterial = true;
        look.randomtexture = true;
    });
    EXPECT_EQ(unchanged.color, Color::white());
    EXPECT_EQ(unchanged.mainTexture, MaterialTexture{});
}

TEST_F(RandomLookTest, ALookChangesOnlyItsOwnMesh) {
    auto shared = std::make_shared<Material>();
    GameObject& plain = CreateGameObject("Plain");
    plain.AddComponent<MeshRenderer>().sharedMaterials = {shared};
    const Material looked = Look([](RandomLook& look) { look.randomcolor = true; }, shared);
    EXPECT_NE(looked.color, Color::white());
    // `plain` still uses this material, so a look that wrote into it would recolour both meshes.
    EXPECT_EQ(shared->color, Color::white());
}
