#pragma once

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/rigidbody_2d.h"

using Lines = std::vector<std::string>;

// Writes "<object> <event> <other object>" for every contact callback its object gets, and can
// run an extra action on one kind of event.
struct ContactRecorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider&)> onEnter;

    void Write(const char* event, Collider& other) {
        log->push_back(gameObject().name + " " + event + " " + other.gameObject().name);
    }
    void OnTriggerEnter2D(Collider& other) override {
        Write("trigger-enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider& other) override { Write("trigger-exit", other); }
    void OnCollisionEnter2D(Collider& other) override {
        Write("collision-enter", other);
        if (onEnter) onEnter(other);
    }
    void OnCollisionExit2D(Collider& other) override { Write("collision-exit", other); }
};

// An empty world with the default gravity, stepped at 1/60 s, and builders of simple bodies that
// log their contacts into log.
class PhysicsTest : public EngineTest {
  protected:
    GameObject& Body(const std::string& name, RigidbodyType2D type, Vector2 at,
                     Transform* parent = nullptr) {
        GameObject& object = CreateGameObject(name, parent);
        object.transform().localPosition = {at.x, at.y, 0};
        object.AddComponent<Rigidbody2D>().bodyType = type;
        return object;
    }
    // A shape-only object under a parent, logging its contacts.
    GameObject& Part(const std::string& name, Transform& parent, Vector2 at) {
        GameObject& object = CreateGameObject(name, &parent);
        object.transform().localPosition = {at.x, at.y, 0};
        return object;
    }
    BoxCollider& Box(GameObject& object, Vector2 size, bool trigger = false) {
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        Record(object);
        return box;
    }
    CircleCollider& Circle(GameObject& object, float radius, bool trigger = false) {
        auto& circle = object.AddComponent<CircleCollider>();
        circle.radius = radius;
        circle.isTrigger = trigger;
        Record(object);
        return circle;
    }
    ContactRecorder& Record(GameObject& object) {
        if (auto* recorder = object.GetComponent<ContactRecorder>()) return *recorder;
        auto& recorder = object.AddComponent<ContactRecorder>();
        recorder.log = &log;
        return recorder;
    }
    // The log lines of one object, in order.
    std::vector<std::string> LinesOf(const std::string& name) const {
        std::vector<std::string> lines;
        for (const auto& line : log) {
            if (line.rfind(name + " ", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
    static Vector2 Place(const GameObject& object) {
        const Vector3 p = object.transform().position();
        return {p.x, p.y};
    }

    std::vector<std::string> log;
};
