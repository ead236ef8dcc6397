// The interface's GL drawing: quads whose fragment shader cuts the shape (rounded box, circle, ring, fill
// amount, soft shadow) by signed distance, icons as triangles, and texts rasterised at the pixel size
// they cover into cached textures that are freed once unused for a while.
#include "engine/ui/UiRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/GlShader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TriangleGraphic.h"

namespace engine {
namespace {

// Walks a canvas's object tree and turns its graphics into triangles in one vertex list, which is
// sent to GL when the texture or clip changes or the canvas ends. Begin saves GL state and builds
// the program on first use, DrawCanvas sets the matrix and descends through DrawNode, and End
// restores the state and drops stale text textures, so calls must come in that order. Each vertex
// carries its own shape, fill and colour values, which lets different shapes share one draw call.
// Draw order alone decides what lies on top.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec4 aFill;
uniform mat4 uMvp;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out vec4 vParams;
out vec4 vFill;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    vFill = aFill;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// Shapes by signed distance: 0 solid, 1 (rounded) rectangle, 2 circle, 3 ring, 4 texture (text).
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
in vec4 vParams;
in vec4 vFill;
uniform sampler2D uTex;
out vec4 outColor;
float roundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    int kind = int(vParams.x + 0.5);
    float soft = vParams.y;
    vec2 half_ = vShape.xy;
    float alpha = 1.0;
    if (kind == 4) {
        alpha = texture(uTex, vLocal).a;
    } else if (kind > 0) {
        float d;
        if (kind == 1) d = roundBox(vLocal, half_, min(vShape.z, min(half_.x, half_.y)));
        else if (kind == 2) d = length(vLocal) - min(half_.x, half_.y);
        else {
            float r = min(half_.x, half_.y) - vShape.w * 0.5;
            d = abs(length(vLocal) - r) - vShape.w * 0.5;
        }
        float aa = max(fwidth(d), 1e-4);
        alpha = soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d) : clamp(0.5 - d / aa, 0.0, 1.0);
    }
    int fill = int(vParams.z + 0.5);
    if (fill > 0 && kind != 4) {
        float amount = vParams.w;
        float u;
        if (fill == 1) {
            u = (vLocal.x + half_.x) / (2.0 * half_.x);
            if (vFill.x > 0.5) u = 1.0 - u;
        } else if (fill == 2) {
            u = (vLocal.y + half_.y) / (2.0 * half_.y);
            if (vFill.x > 0.5) u = 1.0 - u;
        } else {
            float a = atan(vLocal.x, vLocal.y);  // 0 at the top, growing clockwise
            float start = vFill.x < 0.5 ? 3.14159265 : (vFill.x < 1.5 ? 1.5707963 : (vFill.x < 2.5 ? 0.0 : 4.712389));
            u = fract((a - start) / 6.2831853 + 1.0);
            if (vFill.y < 0.5) u = fract(1.0 - u);
        }
        if (u > amount) discard;
    }
    outColor = vec4(vColor.rgb, vColor.a * alpha);
    if (outColor.a <= 0.0) discard;
}
)";

// Floats per vertex: 3 + 2 + 4 + 4 + 4 + 4, in the order of the shader's locations 0 to 5. The
// size table in Init and the array in Push must change together with it.
constexpr int kFloats = 21;

// A cached text. An id of 0 records that nothing could be made for this key, so the work isn't
// repeated on each draw; lastUsed holds the frame number End compares for expiry.
struct TextTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    long long lastUsed = 0;
};

// `local` is the offset from the shape's centre for distance shapes, but texture coordinates for
// text. `shape` holds half width, half height, corner radius and ring thickness; `params` holds
// kind, softness, fill mode and fill amount; `fill` holds the origin and the clockwise flag. Zero
// params mean a solid, unfilled triangle.
struct Vertex {
    Vector3 pos{0};
    Vector2 local{0};
    Color color;
    Vector4 shape{0}, params{0}, fill{0};
};

}  // namespace

// Holds the GL objects and the state of the batch being built. Queued vertices are drawn with
// whatever texture, clip and matrix are set at Flush, so a change to one of these must flush
// first.
struct UiRenderer::Impl {
    GLuint program = 0;
    GLuint vao = 0, vbo = 0;
    GLint mvpLoc = -1, texLoc = -1;
    GLuint white = 0;
    // Remembers a failed shader build, so that it is tried and logged once rather than every
    // frame.
    bool failed = false;
    int width = 0, height = 0;
    long long frame = 0;
    std::vector<float> data;
    // The texture the queued vertices need; 0 stands for the white one.
    GLuint boundTexture = 0;
    Matrix4 mvp{1};
    bool screenSpace = true;
    // A stack with one entry for each mask being descended through. Each is already cut to the one
    // below, so the top entry alone is the clip in force.
    std::vector<UiRect> scissors;  // pixels
    std::unordered_map<std::string, TextTexture> texts;
    GLboolean depthWas = GL_FALSE, cullWas = GL_FALSE, blendWas = GL_FALSE, scissorWas = GL_FALSE;

    bool Init() {
        if (program || failed) return program != 0;
        std::string error;
        program = gl::BuildProgram(kVertex, kFragment, error);
        if (!program) {
            failed = true;
            Log::Error("Interface shader failed: {0}", error);
            return false;
        }
        mvpLoc = glGetUniformLocation(program, "uMvp");
        texLoc = glGetUniformLocation(program, "uTex");
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const int sizes[] = {3, 2, 4, 4, 4, 4};
        size_t offset = 0;
        // The vertex array records these pointers along with the buffer bound now, so Flush has
        // only to bind it again. The offset runs 0, 3, 5, 9, 13, 17 floats.
        for (int i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(static_cast<GLuint>(i));
            glVertexAttribPointer(static_cast<GLuint>(i), sizes[i], GL_FLOAT, GL_FALSE,
                                  kFloats * sizeof(float),
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[i]);
        }
        glBindVertexArray(0);
        // One white texel to bind for untextured shapes, so the sampler has a complete texture.
        // The filters matter: GL's default minifying filter expects mipmaps, which this texture
        // lacks.
        const unsigned char px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return true;
    }

    void Push(const Vertex& v) {
        const float f[kFloats] = {v.pos.x,   v.pos.y,    v.pos.z,    v.local.x,  v.local.y,  v.color.r,
                                  v.color.g, v.color.b,  v.color.a,  v.shape.x,  v.shape.y,  v.shape.z,
                                  v.shape.w, v.params.x, v.params.y, v.params.z, v.params.w, v.fill.x,
                                  v.fill.y,  v.fill.z,   v.fill.w};
        data.insert(data.end(), f, f + kFloats);
    }

    // Sends the queued triangles in one draw call and empties the list. With nothing queued it
    // returns at once, so callers may flush freely.
    void Flush() {
        if (data.empty()) return;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, boundTexture ? boundTexture : white);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / kFloats));
        data.clear();
    }

    // Flushes only on a real change, so neighbouring shapes share a draw call, while alternating
    // between shapes and texts splits the batch.
    void UseTexture(GLuint tex) {
        if (tex != boundTexture) {
            Flush();
            boundTexture = tex;
        }
    }

    void ApplyScissor() {
        // What is already queued belongs to the old clip and must be drawn before the clip
        // changes.
        Flush();
        // The scissor is an upright pixel rectangle of the window, which a canvas placed in the
        // world can't be matched to, so clipping is off there.
        if (scissors.empty() || !screenSpace) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        const UiRect& r = scissors.back();
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(r.x)), static_cast<GLint>(std::floor(r.y)),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(r.width))),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(r.height))));
    }

    // A quad over `rect` (element local units, with an extra margin) with shape parameters.
    void Quad(const Transform& t, const UiRect& rect, float margin, const Vector2& offset, Color top,
              Color bottom, const Vector4& shape, const Vector4& params, const Vector4& fill) {
        // These shapes come from distances rather than from a texture, so they go into the
        // white-texture batch.
        UiUse(0);
        const Vector2 c = rect.Center() + offset;
        // The quad grows by the margin but the shape values don't, leaving fragments outside the
        // edge for smoothing or blur. A 100 by 40 shape with margin 1 gets a half size of 51 by
        // 21, while its edge stays at 50 by 20.
        const Vector2 h(rect.width * 0.5f + margin, rect.height * 0.5f + margin);
        const Vector2 corners[4] = {{-h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}};
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const Vector2 l = corners[i];
            v[i].pos = t.TransformPoint({c.x + l.x, c.y + l.y, 0});
            // Measured from the quad's centre, before the transform, because the shader's distance
            // formulas are symmetric about zero.
            v[i].local = l;
            // The upper two corners take one colour and the lower two the other; interpolation
            // makes the vertical gradient.
            v[i].color = l.y > 0 ? top : bottom;
            v[i].shape = shape;
            v[i].params = params;
            v[i].fill = fill;
        }
        for (int i : {0, 1, 2, 0, 2, 3})
            Push(v[i]);
    }
    void UiUse(GLuint tex) { UseTexture(tex); }

    // Returns the cached texture for a text, drawing it on the first request, or nullptr if there
    // is nothing to show. Sizes are in pixels. The pixels are white with the glyph coverage in
    // alpha, so one texture serves every text colour.
    const TextTexture* TextureFor(const std::string& text, int px, bool bold, float wrapPx, TextAnchor align,
                                  int outline, float lineSpacing) {
        // Everything that changes the pixels has to be in the key. Alignment counts only by its
        // column, since the row affects just where DrawText puts the quad.
        const std::string key = text + '\x1f' + std::to_string(px) + (bold ? "b" : "r") +
                                std::to_string(int(wrapPx)) + '/' +
                                std::to_string(static_cast<int>(align) % 3) + '/' + std::to_string(outline) +
                                '/' + std::to_string(lineSpacing);
        auto it = texts.find(key);
        if (it != texts.end()) {
            it->second.lastUsed = frame;
            return it->second.id ? &it->second : nullptr;
        }
        TextTexture tex;
        tex.lastUsed = frame;
        auto* font = static_cast<TTF_Font*>(FontLibrary::Font(px, bold, outline));
        const TextLayoutResult layout = FontLibrary::Layout(text, px, bold, wrapPx, lineSpacing);
        if (font && !layout.lines.empty()) {
            // The outline widens the glyphs on both sides, hence twice its width.
            const int pad = outline * 2;
            const int w = static_cast<int>(std::ceil(layout.width)) + pad + 2;
            const int lineH = static_cast<int>(std::ceil(layout.lineHeight));
            const int h = lineH * static_cast<int>(layout.lines.size()) + pad;
            SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
            if (all) {
                // Clear but white, so that linear filtering at glyph edges mixes in white rather
                // than a dark fringe.
                SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 255, 255, 255, 0));
                for (size_t i = 0; i < layout.lines.size(); ++i) {
                    const TextLine& line = layout.lines[i];
                    // An empty line draws nothing but keeps its height, as the vertical position
                    // comes from the index.
                    if (line.text.empty()) continue;
                    SDL_Surface* s =
                        TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
                    if (!s) continue;
                    // Copies the glyph pixels with their alpha unchanged instead of blending them
                    // into the clear surface.
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                    const int column = static_cast<int>(align) % 3;
                    const int x = column == 0 ? 0 : column == 1 ? (w - s->w) / 2 : w - s->w;
                    SDL_Rect dst{x, static_cast<int>(i) * lineH, s->w, s->h};
                    SDL_BlitSurface(s, nullptr, all, &dst);
                    SDL_FreeSurface(s);
                }
                glGenTextures(1, &tex.id);
                glBindTexture(GL_TEXTURE_2D, tex.id);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, all->pixels);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glBindTexture(GL_TEXTURE_2D, boundTexture ? boundTexture : white);
                tex.width = w;
                tex.height = h;
                SDL_FreeSurface(all);
            }
        }
        // References to unordered_map elements survive later insertions, so DrawText can hold the
        // fill's texture while it asks for the outline's. Entries are erased in End, after the
        // drawing.
        auto& stored = texts[key] = tex;
        return stored.id ? &stored : nullptr;
    }

    // Queues an image in layers: the shadow first, then either the icon's triangles and dots or
    // one quad for the other shapes. An empty rectangle, full transparency or a fill amount of 0
    // queues nothing, not even the shadow.
    void DrawImage(Image& img, RectTransform& rt, float alpha) {
        const Transform& t = *rt.transform();
        const UiRect r = rt.Rect();
        if (r.width <= 0 || r.height <= 0) return;
        Color top = img.DrawColor();
        top.a *= alpha;
        Color bottom = img.UseGradient() ? img.GradientColor() : img.DrawColor();
        bottom.a *= alpha * (img.UseGradient() ? 1.0f : 1.0f);
        if (top.a <= 0 && bottom.a <= 0) return;
        const ImageShape shape = img.Shape();
        const float kind = shape == ImageShape::Circle ? 2.0f : shape == ImageShape::Ring ? 3.0f : 1.0f;
        const float radius = shape == ImageShape::RoundedRectangle ? img.CornerRadius() : 0.0f;
        const Vector4 shapeParams(r.width * 0.5f, r.height * 0.5f, radius, img.RingThickness());
        // Mode 0 with amount 1 is the unfilled default; the branch below replaces both for filled
        // images. The second vector carries origin and direction to the shader.
        Vector4 fillParams(0, 1, 0, 0),
            fillExtra(static_cast<float>(img.FillOrigin()), img.FillClockwise() ? 1.0f : 0.0f, 0, 0);
        if (img.Type() == ImageType::Filled) {
            if (img.FillAmount() <= 0) return;
            fillParams.x = img.GetFillMethod() == FillMethod::Horizontal ? 1.0f
                           : img.GetFillMethod() == FillMethod::Vertical ? 2.0f
                                                                         : 3.0f;
            fillParams.y = img.FillAmount();
        }
        if (img.Shadow() && shape != ImageShape::Icon) {
            Color sc = img.ShadowColor();
            sc.a *= alpha;
            // At least 1, because a softness of 0 would select the shader's hard edge. It also
            // serves as the margin, since the blur reaches that far beyond the outline.
            const float s = std::max(1.0f, img.ShadowSoftness());
            Quad(t, r, s, img.ShadowOffset(), sc, sc, shapeParams, {kind, s, 0, 0}, {});
        }
        if (shape == ImageShape::Icon) {
            const IconShape* icon = img.Icon();
            if (!icon) return;
            const auto& tris = icon->Triangles();
            auto emit = [&](const Vector2& p) {
                Vertex v;
                // Icon points lie in a unit box, so they stretch with the rectangle; p.y doubles
                // as the gradient position, 0 at the bottom and 1 at the top.
                const Vector2 l(r.x + p.x * r.width, r.y + p.y * r.height);
                v.pos = t.TransformPoint({l.x, l.y, 0});
                v.local = l;
                const float k = p.y;
                v.color = {bottom.r + (top.r - bottom.r) * k, bottom.g + (top.g - bottom.g) * k,
                           bottom.b + (top.b - bottom.b) * k, bottom.a + (top.a - bottom.a) * k};
                v.params = {0, 0, 0, 0};
                UiUse(0);
                Push(v);
            };
            // A horizontal or vertical fill cuts the icon's triangles at the fill line (in the unit
            // box), so a picture fills up as an image does; a radial fill draws the icon whole.
            const int axis = fillParams.x == 1.0f ? 0 : fillParams.x == 2.0f ? 1 : -1;
            const bool fromFar = img.FillOrigin() != 0;
            // With amount 0.3, filling from the near side keeps points up to 0.3; from the far
            // side it keeps those from 0.7 on.
            const float cut = fromFar ? 1.0f - fillParams.y : fillParams.y;
            auto inside = [&](const Vector2& p) { return fromFar ? p[axis] >= cut : p[axis] <= cut; };
            for (size_t i = 0; axis >= 0 && i + 2 < tris.size(); i += 3) {
                // Cutting a triangle with one straight line leaves at most four corners.
                Vector2 poly[4];
                int n = 0;
                for (int e = 0; e < 3; ++e) {
                    const Vector2& a = tris[i + e];
                    const Vector2& b = tris[i + (e + 1) % 3];
                    if (inside(a)) poly[n++] = a;
                    if (inside(a) != inside(b) && n < 4) {
                        // How far along the edge the fill line lies: from 0.2 to 0.8 with the cut
                        // at 0.5, u is 0.5. The ends are on different sides here, so the divisor
                        // isn't zero.
                        const float u = (cut - a[axis]) / (b[axis] - a[axis]);
                        poly[n++] = a + (b - a) * u;
                    }
                }
                // Splits the kept part into a fan from its first corner: three corners give one
                // triangle, four give two, and a triangle wholly outside gives none.
                for (int k = 1; k + 1 < n; ++k) {
                    emit(poly[0]);
                    emit(poly[k]);
                    emit(poly[k + 1]);
                }
            }
            if (axis < 0)
                for (const Vector2& p : tris)
                    emit(p);
            for (const IconDot& d : icon->dots) {
                // Scaled by the shorter side, so a dot stays round when the icon is stretched.
                const float rad = d.radius * std::min(r.width, r.height);
                const UiRect dr{r.x + d.center.x * r.width - rad, r.y + d.center.y * r.height - rad, rad * 2,
                                rad * 2};
                Quad(t, dr, 1, {0, 0}, top, top, {rad, rad, 0, 0}, {2, 0, 0, 0}, {});
            }
            return;
        }
        Quad(t, r, 1.0f, {0, 0}, top, bottom, shapeParams, {kind, 0, fillParams.x, fillParams.y}, fillExtra);
    }

    // Places cached text textures as quads in the rectangle. Rasterising works in pixels and
    // placing in canvas units, so pxPerUnit multiplies on the way in and divides on the way out:
    // size 40 at scale 1.5 is drawn at 60 pixels, and a texture 120 pixels wide covers 80 units.
    void DrawText(Text& text, RectTransform& rt, float alpha, float pxPerUnit) {
        if (text.GetText().empty()) return;
        const UiRect r = rt.Rect();
        const int px = std::max(1, static_cast<int>(std::lround(text.FontSize() * pxPerUnit)));
        // A width of 0 tells the layout not to wrap.
        const float wrapPx = text.Wrap() ? r.width * pxPerUnit : 0;
        const int outline =
            text.Outline() ? std::max(1, static_cast<int>(std::lround(text.OutlineWidth() * pxPerUnit))) : 0;
        const TextTexture* fillTex =
            TextureFor(text.GetText(), px, text.Bold(), wrapPx, text.Alignment(), 0, text.LineSpacing());
        if (!fillTex) return;
        const Transform& t = *rt.transform();
        auto place = [&](const TextTexture& tex, float shiftPx, Color color) {
            const float w = tex.width / pxPerUnit, h = tex.height / pxPerUnit;
            const int a = static_cast<int>(text.Alignment());
            // TextAnchor lists its values row by row in threes, so MiddleRight, which is 5, gives
            // column 2 and row 1. Reordering the enum would break this and the column used in
            // TextureFor.
            const int column = a % 3, row = a / 3;
            const float x = column == 0 ? r.x : column == 1 ? r.Center().x - w * 0.5f : r.x + r.width - w;
            const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.Center().y - h * 0.5f : r.y;
            const float s = shiftPx / pxPerUnit;
            const Vector2 corners[4] = {
                {x - s, y - s}, {x - s, y + h - s}, {x + w - s, y + h - s}, {x + w - s, y - s}};
            // The surface's first row is the top of the text and is uploaded as v = 0, so the
            // lower corners take v = 1.
            const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            UiUse(tex.id);
            for (int i : {0, 1, 2, 0, 2, 3}) {
                Vertex v;
                v.pos = t.TransformPoint({corners[i].x, corners[i].y, 0});
                v.local = uvs[i];
                v.color = color;
                v.params = {4, 0, 0, 0};
                Push(v);
            }
        };
        Color c = text.GetColor();
        c.a *= alpha;
        // The outline is queued before the fill, so the fill covers its inner part. If its texture
        // can't be made, the text is still drawn without it.
        if (outline > 0) {
            if (const TextTexture* o = TextureFor(text.GetText(), px, text.Bold(), wrapPx, text.Alignment(),
                                                  outline, text.LineSpacing())) {
                Color oc = text.OutlineColor();
                oc.a *= alpha;
                place(*o, static_cast<float>(outline), oc);
            }
        }
        place(*fillTex, 0, c);
    }

    // Kept between calls so that its memory is reused for the next graphic.
    std::vector<UiTriangleVertex> triangleScratch;

    void DrawTriangles(const TriangleGraphic& graphic, RectTransform& rt, float alpha) {
        triangleScratch.clear();
        graphic.AppendTriangles(triangleScratch);
        const Transform& t = *rt.transform();
        UiUse(0);
        // The vertices keep zero params, so the shader draws plain colour without smoothing the
        // edges.
        for (const UiTriangleVertex& tv : triangleScratch) {
            Vertex v;
            v.pos = t.TransformPoint({tv.position.x, tv.position.y, 0});
            v.local = tv.position;
            v.color = tv.color;
            v.color.a *= alpha;
            Push(v);
        }
    }

    // Draws an object and then its children, so children lie over their parent and later siblings
    // over earlier ones. An inactive or dying object hides its whole subtree, while one without a
    // RectTransform draws nothing itself but still passes on to its children.
    void DrawNode(GameObject& go, float pxPerUnit) {
        if (!go.ActiveInHierarchy() || go.IsDestroying()) return;
        RectTransform* rt = go.GetComponent<RectTransform>();
        Mask* mask = go.GetComponent<Mask>();
        // Decided once, so the push and the pop below stay paired whatever happens in between.
        const bool masking = mask && mask->Enabled() && rt && screenSpace;
        if (rt) {
            const float alpha = CanvasGroup::AlphaFor(&go);
            if (alpha > 0) {
                for (const auto& c : go.Components()) {
                    if (!c->Enabled() || c->IsDestroying()) continue;
                    if (auto* img = dynamic_cast<Image*>(c.get())) {
                        // The mask's own image is queued before its clip is pushed, so it is cut
                        // by outer masks but not by this one.
                        if (!masking || mask->ShowMaskGraphic()) DrawImage(*img, *rt, alpha);
                    } else if (auto* text = dynamic_cast<Text*>(c.get())) {
                        DrawText(*text, *rt, alpha, pxPerUnit);
                    } else if (auto* tri = dynamic_cast<TriangleGraphic*>(c.get())) {
                        DrawTriangles(*tri, *rt, alpha);
                    }
                }
            } else {
                return;  // an invisible group hides everything under it
            }
        }
        if (masking) {
            const auto w = rt->WorldCorners();
            // Corners 0 and 2 are opposite each other; the minimum and the absolute difference
            // keep the box valid when a negative scale swaps them.
            UiRect r{std::min(w[0].x, w[2].x), std::min(w[0].y, w[2].y), std::fabs(w[2].x - w[0].x),
                     std::fabs(w[2].y - w[0].y)};
            if (!scissors.empty()) {
                const UiRect& p = scissors.back();
                // A nested mask can only narrow the clip: 60 to 150 inside 0 to 100 leaves 60 to
                // 100. Masks that don't overlap give a size of 0, which hides the children.
                const float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
                const float x1 = std::min(r.x + r.width, p.x + p.width),
                            y1 = std::min(r.y + r.height, p.y + p.height);
                r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            scissors.push_back(r);
            ApplyScissor();
        }
        Transform* t = go.transform();
        for (int i = 0; i < t->ChildCount(); ++i)
            DrawNode(*t->GetChild(i)->gameObject(), pxPerUnit);
        if (masking) {
            // Brings back the enclosing clip before the next sibling is drawn; ApplyScissor first
            // flushes the children under the old one.
            scissors.pop_back();
            ApplyScissor();
        }
    }
};

// Makes no GL calls, so a renderer can be created before there is a context; the GL objects are
// made in the first Begin.
UiRenderer::UiRenderer() : _impl(std::make_unique<Impl>()) {}

UiRenderer::~UiRenderer() {
    // Deleting needs a current context, and without a program Init never created the other
    // objects.
    if (_impl->program && SDL_GL_GetCurrentContext()) {
        for (auto& [k, t] : _impl->texts)
            if (t.id) glDeleteTextures(1, &t.id);
        glDeleteTextures(1, &_impl->white);
        glDeleteBuffers(1, &_impl->vbo);
        glDeleteVertexArrays(1, &_impl->vao);
        glDeleteProgram(_impl->program);
    }
}

// Counts the frame and takes over the GL state. If the shader can't be built it returns before
// touching that state, and DrawCanvas and End then check the program and do nothing either.
void UiRenderer::Begin(int width, int height) {
    Impl& m = *_impl;
    m.width = width;
    m.height = height;
    ++m.frame;
    if (!m.Init()) return;
    m.depthWas = glIsEnabled(GL_DEPTH_TEST);
    m.cullWas = glIsEnabled(GL_CULL_FACE);
    m.blendWas = glIsEnabled(GL_BLEND);
    m.scissorWas = glIsEnabled(GL_SCISSOR_TEST);
    // Depth testing would override the draw order, and culling would drop elements that are
    // mirrored or seen from behind.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that drawing over an opaque target keeps it opaque:
    // half-transparent over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    glUseProgram(m.program);
    glUniform1i(m.texLoc, 0);
}

void UiRenderer::DrawCanvas(Canvas& canvas, const Matrix4* worldViewProjection) {
    Impl& m = *_impl;
    if (!m.program) return;
    // No matrix means a screen canvas, whose world units are pixels of the size given to Begin.
    m.screenSpace = worldViewProjection == nullptr;
    if (m.screenSpace) {
        const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
        m.mvp = Matrix4(1);
        // Maps pixels to GL's -1 to 1 range with the origin at the lower left: at a width of 1920,
        // x = 960 becomes 960 * 2 / 1920 - 1 = 0.
        m.mvp[0][0] = 2 / w;
        m.mvp[1][1] = 2 / h;
        m.mvp[3][0] = -1;
        m.mvp[3][1] = -1;
    } else {
        m.mvp = *worldViewProjection;
    }
    glUniformMatrix4fv(m.mvpLoc, 1, GL_FALSE, &m.mvp[0][0]);
    // Each canvas starts unclipped, whatever the previous one or the caller had set.
    m.scissors.clear();
    m.ApplyScissor();
    // Texts are rasterised at the pixel size they cover: the canvas scale for screens, a fixed
    // density for world canvases.
    const float pxPerUnit = m.screenSpace ? canvas.ScaleFactor() : 2.0f;
    m.DrawNode(*canvas.gameObject(), pxPerUnit);
    // Must happen before the next canvas uploads its matrix, or these vertices would be drawn with
    // the wrong one.
    m.Flush();
}

void UiRenderer::End() {
    Impl& m = *_impl;
    if (!m.program) return;
    m.Flush();
    // Turned off first, then on again below if the caller had it on, since the last canvas may
    // have left it either way.
    glDisable(GL_SCISSOR_TEST);
    if (m.depthWas) glEnable(GL_DEPTH_TEST);
    if (m.cullWas) glEnable(GL_CULL_FACE);
    if (!m.blendWas) glDisable(GL_BLEND);
    if (m.scissorWas) glEnable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    // Texts not drawn for a while give their textures back.
    for (auto it = m.texts.begin(); it != m.texts.end();) {
        // Frames are counted by Begin, so this is about five seconds at 60 frames a second.
        // Entries with id 0 expire as well, which lets a failed text be tried again later.
        if (m.frame - it->second.lastUsed > 300) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = m.texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
