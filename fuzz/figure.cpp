// Skeletal figure assets: read through the content library as the decorations read them; a figure
// that passes its own fault check is played through every animation, forwards, looping and with odd
// time steps, and its shapes are cut into triangles, as drawing does.
#include <cstddef>
#include <cstdint>

#include "engine/content/ContentLibrary.h"
#include "engine/skeletal/SkeletalAnimationState.h"
#include "engine/skeletal/SkeletalFigureData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string file = "figures/Fuzzed.json";
    fuzz::WriteFile(fuzz::ContentCopy() / file, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::ContentLibrary library(fuzz::ContentCopy());
    std::string error;
    auto raw = library.LoadAssetRaw(file, *engine::TypeRegistry::Instance().Describe<engine::SkeletalFigureData>(),
                                    error);
    if (!raw) {
        if (error.empty()) __builtin_trap();  // a refused figure says why
        return 0;
    }
    auto figure = std::static_pointer_cast<const engine::SkeletalFigureData>(raw);
    if (!figure->Faults().empty()) return 0;
    for (size_t i = 0; i < figure->slots.size(); ++i)
        (void)figure->SlotTriangles(i);
    engine::SkeletalAnimationState state(figure);
    for (const auto& animation : figure->animations) {
        for (bool loop : {false, true}) {
            state.SetAnimation(animation.name, loop);
            for (float delta : {0.0f, 1.0f / 60, 0.5f, 7.0f, -0.25f, 1e6f}) {
                state.Update(delta);
                (void)state.BoneWorld();
                (void)state.SlotColors();
                (void)state.SlotVisible();
            }
        }
    }
    return 0;
}
