#pragma once
// A runtime with the interface modules (animators, tweens, layout and pointer dispatch) and the input
// layer, on a 540 x 960 screen, plus builders for a screen canvas, its rectangles and the panel
// machinery (panels controller, back key observer, gameplay layer).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSubsystem.h"
#include "engine/render/RenderContext.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceModules.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/Interface/BackButtonObserver.h"
#include "game/Interface/GameplayIneterface.h"
#include "game/Interface/PanelsController.h"
#include "support/Fields.h"

namespace uitest {

constexpr float kFrame = 1.0f / 60.0f;

template <class V>
void SetField(engine::Component* component, const std::string& name, const V& value) {
    support::SetField(component, name, value);
}

class InterfaceTest : public ::testing::Test {
protected:
    InterfaceTest() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        engine::RenderContext::SetScreenSize(540, 960);
        runtime = std::make_unique<engine::Runtime>();
        runtime->CreateScene("interface test");
        engine::InstallInterfaceModules(*runtime);
        input = &runtime->AddSubsystem<engine::InputSubsystem>(*runtime);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Tick(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    /// A 1080 x 1920 reference canvas fitted to the screen (scale factor 0.5 on 540 x 960).
    engine::GameObject* Canvas() {
        if (_canvas) return _canvas;
        _canvas = engine::GameObject::Create("Canvas");
        _canvas->AddComponent<engine::RectTransform>();
        _canvas->AddComponent<engine::Canvas>();
        _canvas->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0);
        return _canvas;
    }
    /// A centred rectangle of `size` canvas units under `parent` (the canvas when null), inactive so
    /// its components wake when the test switches it on.
    engine::GameObject* Rect(const std::string& name, engine::Vector2 size, bool image = true,
                             engine::GameObject* parent = nullptr, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetParent((parent ? parent : Canvas())->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        if (image) go->AddComponent<engine::Image>();
        if (active) go->SetActive(true);
        return go;
    }
    /// Panels controller, back key observer and gameplay layer, as the level interface has them.
    void PanelMachinery() {
        engine::GameObject* root = engine::GameObject::Create("Interface");
        panels = root->AddComponent<game::PanelsController>();
        root->AddComponent<game::BackButtonObserver>();
        gameplay = engine::GameObject::Create("GameplayLayer")->AddComponent<game::GameplayIneterface>();
        Frames(1);
    }
    void PressBack() {
        input->QueueKey(engine::KeyCode::Back, true);
        Frames(1);
        input->QueueKey(engine::KeyCode::Back, false);
        Frames(1);
    }
    /// A touch on a screen pixel (origin lower-left), held for `frames`.
    void Touch(engine::Vector2 screen, int frames = 3) {
        input->QueuePointer(engine::PointerAction::Down, screen);
        Frames(frames);
        input->QueuePointer(engine::PointerAction::Up, screen);
        Frames(2);
    }

    engine::EventLog::Capture events;
    std::unique_ptr<engine::Runtime> runtime;
    engine::InputSubsystem* input = nullptr;
    game::PanelsController* panels = nullptr;
    game::GameplayIneterface* gameplay = nullptr;

private:
    engine::GameObject* _canvas = nullptr;
};

}  // namespace uitest
