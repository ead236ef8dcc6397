#pragma once
// `ragline record-pose TEMPLATE OUTPUT`: writes the rest pose of a template's body parts to a pose
// asset, the content tool behind the ragdoll's getting-up poses.
#include <string>

namespace engine {
class ContentLibrary;
}

namespace game {

/// Instantiates `templatePath` as authored (no physics step), records every body part under its
/// BoneDataWritter and writes the asset to `outputPath` (content-relative) atomically.
/// Returns 0, or 1 with `error` naming what went wrong.
int RecordPose(engine::ContentLibrary& library, const std::string& templatePath,
               const std::string& outputPath, std::string& error);

}  // namespace game
