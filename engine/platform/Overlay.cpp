// The developer overlay's drawing on GL ES 3 (its own small shader, as the stock backend wants desktop
// GL), timings and counts, the scene hierarchy, the live inspector (edits go through WriteField so the
// owner checks them) and the developer tools registered by label and key.
#include "engine/platform/Overlay.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstring>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FrameProfiler.h"
#include "engine/render/DebugLines.h"
#include "engine/render/GlShader.h"

namespace engine {

namespace {
// Each visible frame, Draw builds one Dear ImGui window from live runtime data and hands the
// finished draw lists to RenderDrawData, which uploads them into the buffers Init had created. The
// hierarchy sets the selected object and the inspector, built after it in the same frame, reads
// it, so a click shows at once. Edits to reflected fields run through EditLive, EditField and
// WriteField, with structs and lists recursing on the way. Registered tools and their keys sit in
// two static lists outside any overlay object, so they run without Init and whether or not the
// window is open.
std::vector<std::pair<std::string, std::function<void()>>>& Tools() {
    static std::vector<std::pair<std::string, std::function<void()>>> tools;
    return tools;
}
// Key bindings name their tool by label rather than pointing into Tools(), so they stay valid when
// that vector grows or a tool's action is replaced.
std::vector<std::pair<KeyCode, std::string>>& ToolKeys() {
    static std::vector<std::pair<KeyCode, std::string>> keys;
    return keys;
}
}  // namespace
namespace {

// Dear ImGui's draw lists on GL ES 3 (the stock GL backend loads desktop GL entry points, which an ES
// context does not offer).
constexpr const char* kImGuiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";
// The font atlas is white with the glyph shape in alpha, so multiplying by the vertex colour tints
// text, and solid shapes sample a fully white texel of the same texture.
constexpr const char* kImGuiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

// State kept between frames. `started` is true from the moment the window backend runs until
// Shutdown, and it gates event handling, drawing and Shutdown itself.
struct Overlay::Impl {
    bool started = false;
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, font = 0;
    // -1 is GL's "no such uniform" location; setting a uniform there is silently ignored.
    GLint projection = -1, texture = -1;
    Ref<GameObject> selected;
    // Ring of the last 120 frame times, zero-filled so that the graph has its full width from the
    // first frame; `historyAt` is the slot written next.
    std::vector<double> history = std::vector<double>(120, 0.0);
    size_t historyAt = 0;

    bool CreateDeviceObjects(std::string& error);
    void RenderDrawData(ImDrawData* data, int fbWidth, int fbHeight);
    void Hierarchy(Runtime& runtime);
    void HierarchyNode(GameObject* go);
    void Inspector();
};

// Builds the shader, the buffers and the font texture. Needs a current GL context and an existing
// ImGui context, since the atlas comes from its IO. On failure `error` is set and the caller does
// the clean-up through Shutdown.
bool Overlay::Impl::CreateDeviceObjects(std::string& error) {
    program = gl::BuildProgram(kImGuiVertex, kImGuiFragment, error);
    if (!program) return false;
    projection = glGetUniformLocation(program, "uProjection");
    texture = glGetUniformLocation(program, "uTexture");
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    // The vertex array records the index buffer binding and, for each attribute, the buffer bound
    // when its pointer is set. Both buffers therefore have to be bound before the attribute calls
    // below; RenderDrawData then only refills them.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Colours are packed as four bytes; GL_TRUE normalises them, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, col)));
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asking for the pixels also builds the atlas, which has to be done before the first
    // ImGui::NewFrame.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &font);
    glBindTexture(GL_TEXTURE_2D, font);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The GL texture name is stored as ImGui's texture id and comes back through cmd.GetTexID()
    // when a command is drawn.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(font)));
    // The comma expression fills in the message and still yields false, so success and failure
    // share one return.
    return glGetError() == GL_NO_ERROR || (error = "GL error while creating the overlay", false);
}

// Draws the finished lists over whatever the framebuffer holds. A zero-sized framebuffer, as with
// a minimised window, draws nothing.
void Overlay::Impl::RenderDrawData(ImDrawData* data, int fbWidth, int fbHeight) {
    if (fbWidth <= 0 || fbHeight <= 0 || !data) return;
    // The interface is flat and painted in list order, so later triangles have to blend over
    // earlier ones: depth testing would reject some of them and culling would drop those wound the
    // other way.
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbWidth, fbHeight);
    const float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
    // Maps display coordinates, y down, to clip space, y up. For a 540 by 960 display at the
    // origin, x 0 becomes -1 and 540 becomes 1, while y 0 becomes 1 and 960 becomes -1. Each
    // braced row is one column of the matrix, as GL expects without transposing.
    const float ortho[4][4] = {{2.0f / (r - l), 0, 0, 0},
                               {0, 2.0f / (t - b), 0, 0},
                               {0, 0, -1, 0},
                               {(r + l) / (l - r), (t + b) / (b - t), 0, 1}};
    glUseProgram(program);
    glUniform1i(texture, 0);
    glUniformMatrix4fv(projection, 1, GL_FALSE, &ortho[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    const ImVec2 off = data->DisplayPos, scale = data->FramebufferScale;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)), list->IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list->CmdBuffer[c];
            // A command may carry a callback instead of triangles. ImDrawCallback_ResetRenderState
            // is a marker value, not a function, so it must not be called.
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            // Clip rectangles come in display coordinates; subtracting the display origin and
            // multiplying by the framebuffer scale turns them into pixels, which matters on
            // high-density screens where the two differ.
            const float x0 = (cmd.ClipRect.x - off.x) * scale.x, y0 = (cmd.ClipRect.y - off.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - off.x) * scale.x, y1 = (cmd.ClipRect.w - off.y) * scale.y;
            // An empty rectangle would show nothing, and a negative width or height is an error
            // for glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL measures the scissor box from the bottom edge. With a framebuffer 960 high, a
            // clip from y 100 to 300 starts at 960 - 300 = 660 and is 200 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(fbHeight) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))));
        }
    }
    // A scissor box left on would also clip the next frame's glClear. Culling and depth testing
    // are not switched back on here, so code drawing afterwards has to set the state it needs.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Draws one object and, when its node is open, its children by recursion.
void Overlay::Impl::HierarchyNode(GameObject* go) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (go->ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected.Get() == go) flags |= ImGuiTreeNodeFlags_Selected;
    // The grey is popped straight after this node's own label, so each child picks its colour from
    // its own state. The push and the pop have to stay under the same condition, or ImGui's style
    // stack goes out of balance.
    if (!go->ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1));
    // The instance id identifies the node, so siblings with the same name open and close
    // separately and renaming an object does not collapse it.
    const bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<uintptr_t>(go->InstanceId())),
                                        flags, "%s", go->Name().c_str());
    if (!go->ActiveInHierarchy()) ImGui::PopStyleColor();
    // IsItemClicked asks about the last item submitted, so this has to come before any child is
    // drawn.
    if (ImGui::IsItemClicked()) selected.Reset(go);
    if (open) {
        for (size_t i = 0; i < go->ChildCount(); ++i)
            HierarchyNode(go->ChildObject(i));
        ImGui::TreePop();
    }
}

// One tree per scene, keyed by the scene's address; scenes without objects are left out.
void Overlay::Impl::Hierarchy(Runtime& runtime) {
    for (Scene* scene : runtime.Scenes()) {
        if (scene->ObjectCount() == 0) continue;
        if (ImGui::TreeNodeEx(scene, ImGuiTreeNodeFlags_DefaultOpen, "%s (%d)", scene->Name().c_str(),
                              scene->ObjectCount())) {
            for (GameObject* go : scene->RootObjects())
                HierarchyNode(go);
            ImGui::TreePop();
        }
    }
}

namespace {

// Draws the widget for one value, edits it in place and returns whether it changed this frame.
// Declared ahead because EditStruct and EditField call each other for nested types.
bool EditField(const char* label, const FieldType* type, void* value);

// Uses |= rather than ||, since short-circuiting would skip drawing the remaining fields in the
// frame where one of them changes.
bool EditStruct(const TypeInfo* info, void* object) {
    bool changed = false;
    for (const FieldInfo& f : info->fields)
        changed |= EditField(f.name.c_str(), f.type, f.access(object));
    return changed;
}

// Live objects' fields are edited on working copies, so widgets are told apart by their labels (unique
// within a struct; list items are numbered), not by addresses.
bool EditField(const char* label, const FieldType* type, void* value) {
    // Scopes the ids of everything below to this field, so nested structs may reuse field names
    // and each list may have its own item "0".
    ImGui::PushID(label);
    bool changed = false;
    switch (type->kind) {
        case FieldKind::Bool:
            changed = ImGui::Checkbox(label, static_cast<bool*>(value));
            break;
        case FieldKind::Int:
            changed = ImGui::DragInt(label, static_cast<int*>(value));
            break;
        case FieldKind::Int64: {
            auto* v = static_cast<int64_t*>(value);
            changed = ImGui::DragScalar(label, ImGuiDataType_S64, v);
            break;
        }
        case FieldKind::Float:
            changed = ImGui::DragFloat(label, static_cast<float*>(value), 0.01f);
            break;
        case FieldKind::Double:
            changed = ImGui::DragScalar(label, ImGuiDataType_Double, value, 0.01f);
            break;
        case FieldKind::String: {
            auto* s = static_cast<std::string*>(value);
            char buf[256];
            // strncpy writes no terminator when the text fills the space it is given, so the last
            // byte is set by hand.
            std::strncpy(buf, s->c_str(), sizeof(buf) - 1);
            buf[sizeof(buf) - 1] = 0;
            if (ImGui::InputText(label, buf, sizeof(buf))) {
                *s = buf;
                changed = true;
            }
            break;
        }
        case FieldKind::Enum: {
            const int64_t current = type->enumGet(value);
            const EnumInfo* e = TypeRegistry::Instance().FindEnum(type->enumType);
            // A value with no registered name is shown as its number. Without any enum info the
            // list opens empty and the value can't be changed.
            const std::string* name = e ? e->NameOf(current) : nullptr;
            const std::string preview = name ? *name : std::to_string(current);
            if (ImGui::BeginCombo(label, preview.c_str())) {
                if (e)
                    for (const auto& [n, v] : e->values)
                        if (ImGui::Selectable(n.c_str(), v == current)) {
                            type->enumSet(value, v);
                            changed = true;
                        }
                ImGui::EndCombo();
            }
            break;
        }
        case FieldKind::Vector2:
            changed = ImGui::DragFloat2(label, static_cast<float*>(value), 0.01f);
            break;
        case FieldKind::Vector3:
            changed = ImGui::DragFloat3(label, static_cast<float*>(value), 0.01f);
            break;
        case FieldKind::Vector4:
            changed = ImGui::DragFloat4(label, static_cast<float*>(value), 0.01f);
            break;
        case FieldKind::Quaternion: {
            // The angles are worked out afresh from the quaternion each frame and written back
            // only on a drag, so merely showing a rotation never alters it through the round trip.
            auto* q = static_cast<Quaternion*>(value);
            Vector3 e = math::ToEuler(*q);
            if (ImGui::DragFloat3(label, &e.x, 0.5f)) {
                *q = math::Euler(e);
                changed = true;
            }
            break;
        }
        case FieldKind::Color:
            changed = ImGui::ColorEdit4(label, &static_cast<Color*>(value)->r);
            break;
        case FieldKind::Struct: {
            // A type without a struct description draws nothing. A collapsed node reports no
            // change, as its fields are not drawn.
            const TypeInfo* info = type->structType ? type->structType() : nullptr;
            if (info && ImGui::TreeNode(label)) {
                changed = EditStruct(info, value);
                ImGui::TreePop();
            }
            break;
        }
        case FieldKind::List: {
            const size_t n = type->listSize(value);
            // The label alone is the node's id and the count is only display text, so the node
            // stays open when the list changes length. Items can be edited here but not added or
            // removed.
            if (ImGui::TreeNode(label, "%s [%zu]", label, n)) {
                for (size_t i = 0; i < n; ++i) {
                    const std::string item = std::to_string(i);
                    changed |= EditField(item.c_str(), type->element, type->listAt(value, i));
                }
                ImGui::TreePop();
            }
            break;
        }
        // References, assets and prefabs are shown as text only, so `changed` stays false for
        // them.
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Object* o = type->refGet(value);
            ImGui::LabelText(label, "%s", o ? o->Name().c_str() : "(none)");
            break;
        }
        case FieldKind::Asset:
            ImGui::LabelText(label, "%s", type->assetPath(value).c_str());
            break;
        case FieldKind::Prefab:
            ImGui::LabelText(label, "%s", type->prefabPath(value).c_str());
            break;
    }
    ImGui::PopID();
    return changed;
}

// Edits a live object's fields on working copies: a changed value goes through WriteField, so the
// owner checks it and rebuilds what depends on it (a body's new mass reaches the physics world).
void EditLive(const TypeInfo& info, void* object, const std::string& owner) {
    for (const FieldInfo& f : info.fields) {
        // The copy lasts for one field in one frame. The next frame clones the live value again,
        // so the widget shows what the object holds after WriteField, not what was typed. A change
        // deep inside a field passes the whole field on: editing item 2 of a list writes the
        // complete list.
        const std::shared_ptr<void> working = f.type->clone(f.access(object));
        if (EditField(f.name.c_str(), f.type, working.get()))
            WriteField(info, f, object, working.get(), owner);
    }
}

}  // namespace

// Shows the selected object: its active flag, its reflected fields, its transform and then its
// other components.
void Overlay::Impl::Inspector() {
    GameObject* go = selected.Get();
    if (!go) {
        ImGui::TextDisabled("Select an object in the hierarchy");
        return;
    }
    bool active = go->ActiveSelf();
    if (ImGui::Checkbox("##active", &active)) go->SetActive(active);
    ImGui::SameLine();
    ImGui::Text("%s  (tag %s)", go->Name().c_str(), go->Tag().c_str());
    EditLive(*TypeRegistry::Instance().Describe<GameObject>(), go, "'" + go->Name() + "'");
    Transform* t = go->transform();
    if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
        // The transform is edited through its setters instead of EditLive. DragFloat3 gets the
        // address of x and writes three consecutive floats, and a setter is called only in a frame
        // where its value was dragged.
        Vector3 p = t->LocalPosition(), e = t->LocalEulerAngles(), s = t->LocalScale();
        if (ImGui::DragFloat3("position", &p.x, 0.01f)) t->SetLocalPosition(p);
        if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t->SetLocalEulerAngles(e);
        if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t->SetLocalScale(s);
    }
    for (const auto& c : go->Components()) {
        // The transform already has its own section above, and components on their way out are not
        // offered for editing.
        if (c.get() == t || c->IsDestroying()) continue;
        const TypeInfo* info = TypeRegistry::Instance().Find(typeid(*c));
        const std::string title = c->TypeName();
        // Two components of the same type share a title and an "enabled" label; the address keeps
        // their widgets apart.
        ImGui::PushID(c.get());
        if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            bool enabled = c->Enabled();
            if (ImGui::Checkbox("enabled", &enabled)) c->SetEnabled(enabled);
            // fromComponent turns the base pointer into the object pointer that the field
            // accessors are given. Types without a description or without that conversion get only
            // the enabled box.
            if (info && info->fromComponent)
                EditLive(*info, info->fromComponent(c.get()), title + " on '" + go->Name() + "'");
            else
                ImGui::TextDisabled("(no reflected fields)");
        }
        ImGui::PopID();
    }
}

Overlay::Overlay() : _impl(std::make_unique<Impl>()) {}
Overlay::~Overlay() {
    Shutdown();
}

// The ImGui context comes first, as the IO, the style and the window backend all live in it; the
// GL objects come last because they need its font atlas.
bool Overlay::Init(SDL_Window* window, void* glContext, std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.BackendRendererName = "ragline_gles3";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.94f;
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        error = "the overlay's window backend did not start";
        // `started` is still false here, so Shutdown would do nothing and the context has to be
        // destroyed directly.
        ImGui::DestroyContext();
        return false;
    }
    // Set before the GL objects are made, so that Shutdown undoes the backend and the context if
    // making them fails.
    _impl->started = true;
    if (!_impl->CreateDeviceObjects(error)) {
        Shutdown();
        return false;
    }
    return true;
}

// Does nothing unless started, so an explicit call followed by the destructor's is harmless. The
// window backend goes first because its data hangs on the ImGui context.
void Overlay::Shutdown() {
    if (!_impl->started) return;
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _impl->started = false;
}

bool Overlay::ProcessEvent(const SDL_Event& event) {
    if (!_impl->started || !_visible) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    // Every event is passed to ImGui while the overlay is visible, but it counts as taken only
    // when ImGui wants that device: a click beside the window still reaches the game.
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void Overlay::Draw(Runtime& runtime, double frameMs, int drawableWidth, int drawableHeight) {
    Impl& d = *_impl;
    // Recorded before the visibility check, so the graph already holds recent frames when the
    // overlay is opened.
    d.history[d.historyAt] = frameMs;
    d.historyAt = (d.historyAt + 1) % d.history.size();
    if (!d.started || !_visible) return;
    // The window backend supplies the display size, elapsed time and mouse state that
    // ImGui::NewFrame reads, so it has to run first.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    // With no settings file, FirstUseEver applies when the window first appears; after that the
    // user's own placement stands for the rest of the run.
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(330, 520), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Developer (F1)")) {
        const FrameTimes& ft = FrameProfiler::Last();
        ImGui::Text("frame   %6.2f ms  (%5.1f fps)", frameMs, frameMs > 0 ? 1000.0 / frameMs : 0.0);
        ImGui::Text("update  %6.2f ms", ft.update);
        ImGui::Text("physics %6.2f ms", ft.physics);
        ImGui::Text("render  %6.2f ms", ft.render);
        std::vector<float> plot(d.history.size());
        // After the write above, historyAt points at the oldest entry, so reading from there runs
        // oldest to newest. After 121 frames historyAt is 1: the plot starts at slot 1 and ends
        // with slot 0, the newest.
        for (size_t i = 0; i < plot.size(); ++i)
            plot[i] = static_cast<float>(d.history[(d.historyAt + i) % d.history.size()]);
        ImGui::PlotLines("##frames", plot.data(), static_cast<int>(plot.size()), 0, nullptr, 0.0f, 33.0f,
                         ImVec2(-1, 40));
        const PhysicsWorld* physics = runtime.GetSubsystem<PhysicsWorld>();
        const int bodies = physics ? physics->BodyCount() : 0;
        ImGui::Text("objects %d   components %d   bodies %d", runtime.ObjectCount(), runtime.ComponentCount(),
                    bodies);
        ImGui::Text("frame %lld   game time %.2f s   scale %.2f",
                    static_cast<long long>(runtime.GetTime().frameCount), runtime.GetTime().gameTime,
                    runtime.GetTime().timeScale);
        bool lines = DebugLines::Visible();
        if (ImGui::Checkbox("physics lines (F2)", &lines)) DebugLines::SetVisible(lines);
        if (ImGui::CollapsingHeader("Hierarchy", ImGuiTreeNodeFlags_DefaultOpen)) {
            ImGui::BeginChild("hierarchy", ImVec2(0, 170), true);
            d.Hierarchy(runtime);
            ImGui::EndChild();
        }
        if (ImGui::CollapsingHeader("Inspector", ImGuiTreeNodeFlags_DefaultOpen)) d.Inspector();
        if (!Tools().empty() && ImGui::CollapsingHeader("Tools", ImGuiTreeNodeFlags_DefaultOpen)) {
            // Copied: a tool may reload the scene or add tools while the list is walked.
            const auto tools = Tools();
            for (const auto& [label, action] : tools)
                if (ImGui::Button(label.c_str())) action();
        }
    }
    // End is needed even when Begin returned false for a collapsed window, and Render has to
    // follow it before the draw data can be fetched.
    ImGui::End();
    ImGui::Render();
    d.RenderDrawData(ImGui::GetDrawData(), drawableWidth, drawableHeight);
}

// Drops the label's old key first, so adding a tool again without a key also removes its binding.
// A label already present keeps its place among the buttons and only its action changes.
void Overlay::AddTool(const std::string& label, std::function<void()> action, KeyCode key) {
    std::erase_if(ToolKeys(), [&](const auto& k) { return k.second == label; });
    if (key != KeyCode::None) ToolKeys().emplace_back(key, label);
    for (auto& tool : Tools())
        if (tool.first == label) {
            tool.second = std::move(action);
            return;
        }
    Tools().emplace_back(label, std::move(action));
}

bool Overlay::RunTool(const std::string& label) {
    for (const auto& tool : Tools())
        if (tool.first == label) {
            // Run from a copy: the action may call AddTool, which could replace this very function
            // or move the vector's elements while it runs.
            const auto action = tool.second;
            action();
            return true;
        }
    return false;
}

}  // namespace engine

namespace engine {

// When two tools share a key, the binding added first wins. `label` refers into ToolKeys(), which
// the action may change; RunTool doesn't read it once the action has started, and the loop is left
// at once.
bool Overlay::RunToolKey(KeyCode key) {
    if (key == KeyCode::None) return false;
    for (const auto& [k, label] : ToolKeys())
        if (k == key) return RunTool(label);
    return false;
}

}  // namespace engine
