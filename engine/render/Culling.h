#pragma once
// Conservative visibility tests for whole meshes, done before a draw is issued: a mesh they reject
// could not have put a single fragment on the screen, so skipping it changes no pixel.
#include "engine/core/Math.h"

namespace engine::culling {

/// True when the local box [boundsMin, boundsMax], taken to clip space by `clipFromLocal`, lies wholly
/// outside one plane of the clip volume (left, right, bottom, top, near or far).
bool OutsideClipVolume(const Matrix4& clipFromLocal, const Vector3& boundsMin, const Vector3& boundsMax);

/// True when `model` flattens every triangle to a line or a point (a scale of zero on two or three
/// axes), so a mesh drawn with it has no area left to rasterise.
bool Degenerate(const Matrix4& model);

}  // namespace engine::culling
