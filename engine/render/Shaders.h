/*
 * Holds the GLSL programs as constant strings in vertex and fragment pairs: one pair for lit
 * meshes, one for pre-coloured strips, sprites and debug lines, one for the backdrop. The lit pair
 * moves vertices to world space first, since its fragment stage needs world positions for the view
 * direction, while the coloured pair takes positions already in world space. The names and types
 * of each vertex output must match its fragment input or the program fails to link, and attribute
 * locations are fixed in the source, so vertex layouts have to follow them.
 */
#pragma once
// The renderer's GLSL ES 3.00 sources (shared with the Android build as they are).
namespace engine::shaders {

// Lit surfaces: soft two-band toon light, a hemisphere ambient, a rim light on silhouettes and a small
// crisp highlight.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uRimColor;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform float uOrthographic;
uniform float uRim;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    if (uUnlit > 0.5) {
        fragColor = vec4(uColor.rgb + uEmission, uColor.a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 l = -uLightDirection;
    vec3 v = uOrthographic > 0.5 ? -uCameraForward : normalize(uCameraPosition - vWorld);
    if (dot(n, v) < 0.0) n = -n;  // the back of a single-sided quad
    float ndl = dot(n, l);
    float light = smoothstep(-0.08, 0.08, ndl) * 0.62 + smoothstep(0.50, 0.62, ndl) * 0.22;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 base = uColor.rgb;
    vec3 lit = base * (ambient * 0.70 + uLightColor * light * 0.46);
    // shadowed side leans a little toward a cool tone instead of going grey
    lit = mix(lit, lit * vec3(0.86, 0.90, 1.08), (1.0 - light) * 0.5);
    float fresnel = 1.0 - max(dot(n, v), 0.0);
    float rim = smoothstep(0.58, 0.78, fresnel) * uRim * (0.45 + 0.55 * max(ndl + 0.3, 0.0));
    vec3 h = normalize(l + v);
    float spec = smoothstep(0.985, 0.995, max(dot(n, h), 0.0)) * 0.14 * step(0.0, ndl);
    vec3 color = lit + uRimColor * rim + vec3(spec) + uEmission;
    fragColor = vec4(color, uColor.a);
}
)";

// Strips, sprites and debug lines: coloured vertices; uv shapes the soft edges.
//   uShape 0: plain colour; 1: round soft sprite (uv in -1..1); 2: strip with soft long edges (uv.y in -1..1)
inline constexpr const char* kColorVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// In shape 1 alpha is whole up to radius 0.55 and gone at 1, so a quad's corners (radius about
// 1.41) are discarded. In shape 2 uv.y = 0.8 lies midway between 0.6 and 1 and halves alpha. The
// additive output puts the fade into the colour and writes alpha 1, so the soft edge does not
// depend on a blend factor that reads alpha.
inline constexpr const char* kColorFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform int uShape;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (uShape == 1) {
        float r = length(vUv);
        a *= 1.0 - smoothstep(0.55, 1.0, r);
        if (a <= 0.003) discard;
    } else if (uShape == 2) {
        a *= 1.0 - smoothstep(0.6, 1.0, abs(vUv.y));
    }
    fragColor = uAdditive > 0.5 ? vec4(vColor.rgb * a, 1.0) : vec4(vColor.rgb, a);
}
)";

// The background: a full-screen triangle with a vertical gradient.
inline constexpr const char* kBackgroundVertex = R"(#version 300 es
out float vY;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vY = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Across the screen vY runs from 0 at the bottom to 1 at the top. The smoothstep flattens both
// ends of the gradient: at vY = 0.25 the mix is about 0.16 instead of 0.25.
inline constexpr const char* kBackgroundFragment = R"(#version 300 es
precision mediump float;
in float vY;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float t = smoothstep(0.0, 1.0, vY);
    fragColor = vec4(mix(uBottom, uTop, t), 1.0);
}
)";

}  // namespace engine::shaders
