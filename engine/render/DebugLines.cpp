// The frame's debug line store: lines are kept only while shown, registered sources are asked for their
// lines when the renderer collects (a copy of the list, as a source may remove itself), then cleared.
#include "engine/render/DebugLines.h"

#include <utility>

namespace engine {
namespace {
struct State {
    bool visible = false;
    std::vector<DebugLines::Line> lines;
    std::vector<std::pair<int, std::function<void()>>> sources;
    int nextId = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void DebugLines::Add(const Vector3& from, const Vector3& to, const Color& color) {
    if (S().visible) S().lines.push_back({from, to, color});
}
bool DebugLines::Visible() {
    return S().visible;
}
void DebugLines::SetVisible(bool visible) {
    S().visible = visible;
    // Hiding drops lines already queued, so none reappear when shown again.
    if (!visible) S().lines.clear();
}
int DebugLines::AddSource(std::function<void()> source) {
    const int id = S().nextId++;
    S().sources.emplace_back(id, std::move(source));
    return id;
}
void DebugLines::RemoveSource(int id) {
    auto& v = S().sources;
    std::erase_if(v, [id](const auto& p) { return p.first == id; });
}
const std::vector<DebugLines::Line>& DebugLines::Collect() {
    if (S().visible) {
        auto sources = S().sources;  // a source may remove itself
        for (auto& [id, f] : sources)
            f();
    }
    // A reference to the live list: adding or clearing lines changes what the caller sees.
    return S().lines;
}
void DebugLines::ClearFrame() {
    S().lines.clear();
}

}  // namespace engine
