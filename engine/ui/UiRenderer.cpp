#include "engine/ui/UiRenderer.h"

namespace engine {

struct UiRenderer::Impl {};
UiRenderer::UiRenderer() : _impl(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;
void UiRenderer::Begin(int, int) {}
void UiRenderer::DrawCanvas(Canvas&, const Matrix4*) {}
void UiRenderer::End() {}

}  // namespace engine
