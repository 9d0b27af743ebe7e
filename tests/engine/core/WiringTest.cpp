#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics3D.h"

namespace {

int entered = 0;

struct Ear : engine::Component, engine::ITriggerHandler3D {
    void OnTriggerEnter(engine::BoxCollider*) override { ++entered; }
};

void TwoOverlappingBoxes() {
    for (int i = 0; i < 2; ++i) {
        auto* box = engine::GameObject::Create("box")->AddComponent<engine::BoxCollider>();
        box->isTrigger = i == 0;
        box->gameObject()->AddComponent<Ear>();
    }
}

// What drives a context's frames is what its application installed in it, and nothing else: box
// triggers need the 3D pass alone, and a context without it hears of no overlap.
TEST(Wiring, AContextRunsTheFacilitiesItsApplicationInstalled) {
    for (const bool installed : {true, false}) {
        engine::ScopedContext context;
        if (installed) engine::Physics3D::Install();
        entered = 0;
        TwoOverlappingBoxes();
        for (int i = 0; i < 3; ++i)
            engine::Application::RunFrame(0.02f);
        EXPECT_EQ(entered, installed ? 2 : 0) << (installed ? "installed" : "not installed");
    }
}

// Input is polled only in a context that installed it; another context's backend is not its own.
TEST(Wiring, InputIsPolledOnlyWhereItWasInstalled) {
    engine::ScriptedInput script;
    for (const bool installed : {true, false}) {
        engine::ScopedContext context;
        if (installed) engine::Input::Install();
        engine::Input::SetBackend(&script);
        script.PointerDown({10.0f, 20.0f});
        engine::Application::RunFrame(0.02f);
        EXPECT_EQ(engine::Input::GetMouseButtonDown(0), installed);
        engine::Input::SetBackend(nullptr);
    }
}

}  // namespace
