/*
 * Builds an object tree inside one BeginBuild/EndBuild pair, placing the root first so that the
 * builder already sees its position.
 */
#include "platform/prefab.h"

#include "platform/world.h"

GameObject& Instantiate(const Prefab& prefab, Vector3 position, Vector3 eulerAngles) {
    World& world = World::Get();
    world.BeginBuild();
    GameObject& root = CreateGameObject(prefab.name + "(Clone)");
    root.transform().localPosition = position;
    root.transform().localEulerAngles = eulerAngles;
    if (prefab.build) prefab.build(root);
    world.EndBuild();
    return root;
}
