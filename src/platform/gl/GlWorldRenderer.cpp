#include "platform/gl/GlWorldRenderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
// clang-format off
#include <GLES3/gl31.h>    // multisampled textures, where the context has them (OpenGL ES 3.1)
#include <GLES2/gl2ext.h>  // GL_BGRA_EXT (after gl3.h, which it builds on)
// clang-format on

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MeshRenderer.h"
#include "platform/gl/GlDraw2D.h"
#include "platform/gl/GlShader.h"
#include "platform/sdl/MeshLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace {
// The same sunlight as the software renderer, per pixel.
// Each instance brings the top three rows of its model matrix (the bottom row is 0 0 0 1), the matrix
// that turns its normals (the cofactors, made on the CPU once per instance) and its colour, which is
// the same all over the mesh. Planes and quads (TWO_SIDED) are flat: one normal all over, and the
// camera on the same side of them at every point, so their light is worked out once per corner and
// their pixels only take the lit colour.
constexpr const char* kInstanceInputs = R"(
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec3 aNormal0;
layout(location = 6) in vec3 aNormal1;
layout(location = 7) in vec3 aNormal2;
layout(location = 8) in vec4 aColor;
)";
// A flat see-through cylinder (a shadow on the ground) is its top alone: a square (DISC) whose pixels
// outside the round rim blend nothing and whose rim fades out.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
flat out vec4 vColor;
#ifdef TWO_SIDED
uniform vec3 uToLight;
uniform vec3 uCamera;
#else
out vec3 vNormal;
#endif
#ifdef DISC
out vec2 vAcross;  // from the disc's middle, the rim at length 1
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
#ifdef DISC
    p.y = 0.5;
    vAcross = aPosition.xz * 2.0;
#endif
    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    // normalised here: large scales would overflow the fragment stage's precision
    vec3 n = normalize(aNormal0 * aNormal.x + aNormal1 * aNormal.y + aNormal2 * aNormal.z);
#ifdef TWO_SIDED
    if (dot(n, uCamera - world) < 0.0) n = -n;
    float light = min(1.0, 0.45 + 0.6 * max(0.0, dot(n, uToLight)));
    vColor = vec4(aColor.rgb * light, aColor.a);
#else
    vNormal = n;
    vColor = aColor;
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";
// The same sunlight as the software renderer, per pixel.
constexpr const char* kMeshFragment = R"(
precision highp float;
flat in vec4 vColor;
out vec4 fragColor;
#if defined(DISC)
in vec2 vAcross;
void main() {
    float r = length(vAcross);
    // Full in the middle, fading over the outer part, smoothed over a pixel at the rim.
    float rim = clamp((1.0 - r) / max(fwidth(r), 1e-6), 0.0, 1.0);
    // (Its pixels past the rim blend nothing rather than being dropped: with nothing dropped, those
    // under what stands on the patch are passed over before they are shaded.)
    fragColor = vec4(vColor.rgb, vColor.a * rim * (1.0 - smoothstep(0.55, 1.0, r) * 0.7));
}
#elif defined(TWO_SIDED)
void main() { fragColor = vColor; }
#else
in vec3 vNormal;
uniform vec3 uToLight;
void main() {
    vec3 n = normalize(vNormal);
    float light = min(1.0, 0.45 + 0.6 * max(0.0, dot(n, uToLight)));
    fragColor = vec4(vColor.rgb * light, vColor.a);
}
#endif
)";
// Solid spheres and capsules are not cut into triangles: each is a square across the view that covers
// its outline on screen, whose pixels follow the sight line into the shape and take the exact surface
// it meets (its colour, light and depth). Round shapes keep a true outline however near or far they
// stand, for two triangles. The object-space eye, the light's and the view's directions there come
// from the instance's matrices once per corner.
constexpr const char* kRoundVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uAhead;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec4 uLens;    // a view distance's step across per picture half-width and half-height; the near plane
uniform vec2 uPixels;  // half the picture's width and height
uniform vec3 uBox;  // the box around the shape, as a scale of the unit cube
out vec3 vObject;
flat out vec3 vEye;
flat out vec3 vAhead;
flat out vec3 vNormal0;
flat out vec3 vNormal1;
flat out vec3 vNormal2;
flat out vec4 vColor;
void main() {
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x), c1 = vec3(aRow0.y, aRow1.y, aRow2.y),
         c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    vec3 centre = vec3(aRow0.w, aRow1.w, aRow2.w);
    // The normals' matrix (the cofactors) over the determinant is the inverse's rows.
    float det = dot(c0, aNormal0);
    vec3 e = uCamera - centre;
    vEye = vec3(dot(aNormal0, e), dot(aNormal1, e), dot(aNormal2, e)) / det;
#ifdef FACING
    // A ball, or a sphere squashed or stretched by at most half along its own axes: a square facing
    // the eye at its centre, as wide as the outline of the ball around it there (the cone of sight
    // lines touching that ball meets the plane farther out than the radius).
    float radius = 0.5 * max(length(c0), max(length(c1), length(c2))) * uBox.x;
    float d = length(e);
    vec3 f = e / d;
    vec3 right = normalize(cross(abs(f.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), f));
    vec3 up = cross(f, right);
    float reach = radius * d / sqrt(max(d * d - radius * radius, 1e-6 * d * d));
    vec3 w = (right * aPosition.x + up * aPosition.y) * (2.0 * reach);
    vec3 o = vec3(dot(aNormal0, w), dot(aNormal1, w), dot(aNormal2, w)) / det;
#else
    // Any other: the corners of the box around the shape, on screen, bound it; the quad covers them
    // along and across the shape's own axis there, and the reach of the smoothed outline past the
    // shape's (half a pixel across the outline, up to 0.71 of a pixel along a row or column). It lies
    // at the distance of the centre (or just past the near plane, when a corner is not in front).
    vec3 extent = 0.5 * uBox;
    vec4 middle = uViewProjection * vec4(centre, 1.0);
    vec4 top = uViewProjection * vec4(centre + c1 * extent.y, 1.0);
    bool behind = middle.w <= uLens.z || top.w <= uLens.z;
    vec2 axis = top.xy / max(top.w, 1e-6) * uPixels - middle.xy / max(middle.w, 1e-6) * uPixels;
    axis = dot(axis, axis) > 1e-10 ? normalize(axis) : vec2(0.0, 1.0);
    vec2 across = vec2(-axis.y, axis.x);
    vec2 lo = vec2(1e30), hi = vec2(-1e30);
    for (int i = 0; i < 8; ++i) {
        vec3 k = vec3((i & 1) == 0 ? -extent.x : extent.x, (i & 2) == 0 ? -extent.y : extent.y,
                      (i & 4) == 0 ? -extent.z : extent.z);
        vec4 clip = uViewProjection * vec4(centre + c0 * k.x + c1 * k.y + c2 * k.z, 1.0);
        behind = behind || clip.w <= uLens.z;
        vec2 onScreen = clip.xy / max(clip.w, 1e-6) * uPixels;
        vec2 q = vec2(dot(onScreen, axis), dot(onScreen, across));
        lo = min(lo, q);
        hi = max(hi, q);
    }
    vec2 q = mix(lo - 0.75, hi + 0.75, aPosition.yx + 0.5);
    vec2 ndc = (axis * q.x + across * q.y) / uPixels;
    float distance = middle.w;
    if (behind) {
        ndc = aPosition.xy * 2.02;
        distance = uLens.z * 1.01;
    }
    vec3 w = uCamera - centre + (uRight * (ndc.x * uLens.x) - uUp * (ndc.y * uLens.y) + uAhead) * distance;
    vec3 o = vec3(dot(aNormal0, w), dot(aNormal1, w), dot(aNormal2, w)) / det;
#endif
    vec4 p = vec4(o, 1.0);
    // How far along the view a step of the object-space sight line goes.
    vAhead = vec3(dot(c0, uAhead), dot(c1, uAhead), dot(c2, uAhead));
    vNormal0 = aNormal0;
    vNormal1 = aNormal1;
    vNormal2 = aNormal2;
    vColor = aColor;
    vObject = o;
    gl_Position = uViewProjection * vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);
}
)";
// The unit sphere (radius 0.5) or capsule (radius 0.25 about y from -0.25 to 0.25), through the
// square kRoundVertex lays over it. The outline is smoothed over a pixel through the coverage of the
// samples (alpha to coverage).
constexpr const char* kRoundFragment = R"(
precision highp float;
in vec3 vObject;
flat in vec3 vEye;
flat in vec3 vAhead;
flat in vec3 vNormal0;
flat in vec3 vNormal1;
flat in vec3 vNormal2;
flat in vec4 vColor;
uniform vec3 uToLight;
uniform vec4 uDepth;  // a view distance's depth is x + y / distance; the depth range's near and far
uniform float uLeastCoverage;
out vec4 fragColor;
void main() {
    vec3 rd = normalize(vObject - vEye);
#ifdef CAPSULE
    // About y: the radius 0.25 round the axis from y -0.25 to 0.25.
    const float r = 0.25, reach = 0.25;
    // The sight line's point nearest the axis's line (worked from there on: near the shape, for
    // precision), then nearest the axis itself: the outline's distance, and its point for the rim.
    float a = max(dot(rd.xz, rd.xz), 1e-12);
    vec3 ro = vEye - (dot(vEye.xz, rd.xz) / a) * rd;
    vec3 axis = vec3(0.0, clamp(ro.y, -reach, reach), 0.0);
    if (axis.y != ro.y) ro -= dot(ro - axis, rd) * rd;  // passing beyond an end: nearest the end
    float d = length(ro - axis);
    float sdf = d - r;
    vec3 p = axis + (ro - axis) * (r / max(d, 1e-12));
    if (sdf < 0.0) {
        // Where the sight line enters the round side; beyond an end, the round end on that side.
        float b = dot(ro.xz, rd.xz);
        float t = (-b - sqrt(max(b * b - a * (dot(ro.xz, ro.xz) - r * r), 0.0))) / a;
        float y = ro.y + t * rd.y;
        if (abs(y) > reach) {
            vec3 oc = ro - vec3(0.0, sign(y) * reach, 0.0);
            float b2 = dot(rd, oc);
            t = -b2 - sqrt(max(b2 * b2 - dot(oc, oc) + r * r, 0.0));
        }
        p = ro + t * rd;
    }
    vec3 n = p - vec3(0.0, clamp(p.y, -reach, reach), 0.0);
#else
    vec3 q = vEye - dot(vEye, rd) * rd;  // the sight line's point nearest the centre
    float d = length(q);
    float sdf = d - 0.5;
    vec3 p = sdf < 0.0 ? q - sqrt(0.25 - d * d) * rd : q * (0.5 / max(d, 1e-12));
    vec3 n = p;
#endif
    float coverage = clamp(0.5 - sdf / max(fwidth(sdf), 1e-9), 0.0, 1.0);
    if (coverage < uLeastCoverage) discard;
    n = normalize(vNormal0 * n.x + vNormal1 * n.y + vNormal2 * n.z);
    float light = min(1.0, 0.45 + 0.6 * max(0.0, dot(n, uToLight)));
    fragColor = vec4(vColor.rgb * light, coverage);
    float along = dot(p - vEye, rd) * dot(rd, vAhead);
    gl_FragDepth = mix(uDepth.z, uDepth.w, 0.5 + 0.5 * (uDepth.x + uDepth.y / along));
}
)";
constexpr const char* kSkyVertex = R"(
out float vHeight;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vHeight = 0.5 - p.y * 0.5;  // the picture is drawn upside down, so it reads back top row first
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing else was drawn
}
)";
constexpr const char* kSkyFragment = R"(
precision mediump float;
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0)), 1.0); }
)";

// A triangle over the whole screen, for the passes that go over every pixel (no vertices: drawn with
// an empty vertex array). The 3D pass drawn smaller than the picture is scaled up into it through it
// (smoothly, between its pixels).
constexpr const char* kWholeScreenVertex = R"(
out vec2 vAt;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vAt = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
constexpr const char* kUpscaleFragment = R"(
precision mediump float;
in vec2 vAt;
uniform sampler2D uWorld;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uWorld, vAt).rgb, 1.0); }
)";

// The samples' mean, read as a texture (OpenGL ES 3.1); it costs the rasteriser less than a blit.
constexpr const char* kResolveFragment = R"(
precision highp float;
uniform highp sampler2DMS uSamples;
out vec4 fragColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < SAMPLES; ++i) sum += texelFetch(uSamples, at, i);
    fragColor = sum / float(SAMPLES);
}
)";

constexpr int kMeshKinds = 7;  // every PrimitiveType
// Each kind in its full form, then in its coarse form (round shapes small on screen).
constexpr int kMeshSlots = 2 * kMeshKinds;
// Then the solid spheres and capsules, drawn through squares that cover them (see kRoundFragment),
// and the flat see-through cylinders drawn as discs (see kMeshVertex).
constexpr int kSphereSlot = kMeshSlots, kCapsuleSlot = kMeshSlots + 1, kBallSlot = kMeshSlots + 2,
              kDiscSlot = kMeshSlots + 3, kAllSlots = kMeshSlots + 4;
// The square facing the eye around a ball: a little wider than the ball, so the smoothed outline
// fits inside. (The other round shapes' squares reach 0.75 of a pixel past their outline.)
constexpr float kRoundBoxMargin = 1.08f;
// A see-through cylinder at most this high for its width is drawn as its top alone.
constexpr float kFlatDisc = 0.05f;
// The order solid kinds are drawn in: the crowd's round shapes first, as they stand in front of the
// ground and the platform, whose hidden parts the depth test then skips; the sea's plane last.
constexpr std::array<PrimitiveType, kMeshKinds> kSolidOrder = {
    PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder, PrimitiveType::Cube,
    PrimitiveType::Ring,   PrimitiveType::Quad,    PrimitiveType::Plane};
constexpr int kInstanceFloats = 25;  // three rows of the model matrix, the normals' matrix, a colour
// The triangles the vertex stage works out before the rasteriser gets them (see Impl::Draw): few
// enough that the rasteriser's threads start on the nearest of the crowd while this thread works out
// the rest (a crowd of 1000 is about 22000 triangles).
constexpr size_t kTrianglesPerHandOver = 5000;
const Vector3 kToLight = Vector3{0.3f, 1.0f, -0.55f}.Normalized();
// The winding of a mesh's outer side on screen.
constexpr GLenum kFrontFace = GL_CCW, kMirroredFrontFace = GL_CW;

// Whether the sight line from `eye` along `direction` meets the flat square of an instance (through
// its rows: x and z from -0.5 to 0.5, y at `lift`) well inside its edges, nearer than `far` and
// farther than `near` along the view (`ahead`).
bool SquareMeets(const float* rows, float lift, Vector3 eye, Vector3 direction, Vector3 ahead, float near,
                 float far) {
    const Vector3 a{rows[0], rows[4], rows[8]}, b{rows[2], rows[6], rows[10]};
    const Vector3 w = eye - Vector3{rows[3], rows[7], rows[11]} - Vector3{rows[1], rows[5], rows[9]} * lift;
    // eye + t direction = origin + u a + v b, by Cramer's rule
    const Vector3 back = -direction;
    const float det = Vector3::Dot(a, Vector3::Cross(b, back));
    if (std::fabs(det) < 1e-12f) return false;
    const float u = Vector3::Dot(w, Vector3::Cross(b, back)) / det;
    const float v = Vector3::Dot(a, Vector3::Cross(w, back)) / det;
    const float t = Vector3::Dot(a, Vector3::Cross(b, w)) / det;
    constexpr float kInside = 0.499f;
    const float along = t * Vector3::Dot(direction, ahead);
    return std::fabs(u) < kInside && std::fabs(v) < kInside && along > near * 1.01f && along < far * 0.99f;
}

// `inputs` go before the vertex shader's body: the instance attributes, for the meshes' programs.
GLuint Program(const char* vertex, const char* fragment, const char* header = "", const char* inputs = "") {
    return LinkProgram({"#version 300 es\n", header, inputs, vertex}, {"#version 300 es\n", header, fragment},
                       "GPU renderer");
}
}  // namespace

struct GlWorldRenderer::Impl {
    // The renderers alive on the EGL display (the game draws on one thread).
    static inline int renderersOnTheDisplay = 0;
    int width = 0, height = 0, samples = 4;
    // The 3D pass's size: the picture's, or smaller when the picture has more rows than it may take.
    int worldWidth = 0, worldHeight = 0;
    bool scaled() const { return worldWidth != width || worldHeight != height; }
    // With a smaller 3D pass: its resolved picture, and the program that scales it up.
    GLuint worldFbo = 0, worldTexture = 0, upscaleProgram = 0;
    // Where the context reads multisampled textures: the samples are in one, resolved by a program.
    GLuint msTexture = 0, resolveProgram = 0;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    bool ready = false;
    GLuint msFbo = 0, msColor = 0, msDepth = 0, fbo = 0, color = 0;
    // The mesh programs, one-sided (closed meshes, back faces culled), two-sided (planes, quads) and
    // the discs.
    struct MeshProgram {
        GLuint program = 0;
        GLint uViewProjection = -1, uToLight = -1, uCamera = -1;
    };
    std::array<MeshProgram, 3> meshPrograms;
    // The round shapes' programs: sphere, capsule, ball of even scale.
    struct RoundProgram {
        GLuint program = 0;
        GLint uViewProjection = -1, uToLight = -1, uCamera = -1, uAhead = -1, uRight = -1, uUp = -1,
              uLens = -1, uPixels = -1, uBox = -1, uDepth = -1, uLeastCoverage = -1;
    };
    std::array<RoundProgram, 3> roundPrograms;
    GLuint skyProgram = 0;
    GLuint wholeScreenVao = 0;  // empty: the sky's, the resolve's and the upscale's triangle
    GLint uTop = -1, uBottom = -1;
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        size_t instanceCapacity = 0;
        bool twoSided = false;
        GLuint program = 0;
    };
    std::array<Mesh, kAllSlots> meshes;
    std::array<bool, kMeshKinds> hasCoarse{};     // the kinds whose coarse form has fewer triangles
    std::array<float, kMeshKinds> roundRadius{};  // a unit mesh's radius about its axis (y)
    // Solid instances, those whose model matrix mirrors (their triangles wind the other way, so the
    // other side is culled) apart; and the see-through ones.
    std::array<std::vector<float>, kAllSlots> opaque, mirrored, blended;
    // Which see-through instances mirror (they share one list a kind, to blend in the scene's order).
    std::array<std::vector<uint8_t>, kAllSlots> blendedMirrored;
    std::vector<uint8_t> rgba;
    bool rgbaStale = true;
    bool canReadBgra = false;
    int triangles = 0, drawCalls = 0;
    std::string rendererName;
    std::unique_ptr<GlDraw2D> overlay;
    bool resolved = true;  // the frame's samples are in the single-sample picture
    // The depth buffer is never cleared between frames: frames take the two halves of the depth range
    // in turn, even ones [0, 0.5] nearest first (LEQUAL), odd ones [1, 0.5] nearest last (GEQUAL), so
    // whatever a frame finds left in a sample lies behind everything it draws. The sky writes the far
    // value (0.5) wherever no mesh lies, which keeps that true for the next frame.
    bool oddFrame = false;
    bool depthFresh = false;  // the depth buffer holds only values one of the halves can draw over
    GLsync lastFrame = nullptr;
    std::vector<std::pair<float, size_t>> order;
    std::vector<float> sorted;
    // The round shapes' squares drawn as plain corners, each with its instance's values, on Mesa's
    // software rasterisers (drawn instanced, their vertex stage costs far more: one call an instance);
    // instanced on a GPU.
    bool squaresAsCorners = false;
    static constexpr int kCornerFloats = 3 + kInstanceFloats;
    GLuint quadVao = 0, quadCorners = 0, quadIndices = 0;
    size_t quadCornerCapacity = 0, quadIndexCount = 0;
    std::vector<float> corners;
    void DrawSquares(int slot, const std::vector<float>& instances);

    bool Start();
    void Upload(int slot);
    // Draws the instances of a slot; with `mirroredRuns`, each run of instances that mirror alike is
    // drawn with its own winding as the outer side.
    void Draw(int kind, const std::vector<float>& instances, bool cull,
              const std::vector<uint8_t>* mirroredRuns = nullptr);
    // Points the bound mesh's instance attributes at the given instance of its buffer.
    void PointInstancesAt(size_t first);
    size_t unflushed = 0;  // triangles drawn since the rasteriser last got the world
    void SortNearestFirst(std::vector<float>& instances, Vector3 eye);
    // Resolves the samples once a frame: after the 3D pass's texts and particles, before the UI.
    void Resolve();
    ~Impl();
};

bool GlWorldRenderer::Impl::Start() {
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) {
        Log::Error("GPU renderer: EGL has no platform displays");
        return false;
    }
    display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Log::Error("GPU renderer: no surfaceless EGL display");
        display = EGL_NO_DISPLAY;
        return false;
    }
    ++renderersOnTheDisplay;
    eglBindAPI(EGL_OPENGL_ES_API);
    // No window or pbuffer: the pictures live in frame buffers of the context.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        Log::Error("GPU renderer: no OpenGL ES 3 configuration");
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log::Error("GPU renderer: the OpenGL ES 3 context could not be made");
        return false;
    }
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) rendererName = name;
    // Mesa's software rasterisers work out the vertex stage on this thread, paying for each instance.
    squaresAsCorners = rendererName.find("llvmpipe") != std::string::npos ||
                       rendererName.find("softpipe") != std::string::npos;
    if (const auto* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)))
        canReadBgra = std::string(ext).find("GL_EXT_read_format_bgra") != std::string::npos;

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, maxSamples);
    GLint glMajor = 0, glMinor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &glMajor);
    glGetIntegerv(GL_MINOR_VERSION, &glMinor);
    const bool texturesOfSamples = samples > 1 && (glMajor > 3 || (glMajor == 3 && glMinor >= 1));
    glGenFramebuffers(1, &msFbo);
    glGenRenderbuffers(1, &msDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    if (texturesOfSamples) {
        glGenTextures(1, &msTexture);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msTexture);
        glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, worldWidth, worldHeight, GL_TRUE);
        GLint made = samples;
        glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &made);
        samples = made;
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, msTexture, 0);
        const std::string count = "#define SAMPLES " + std::to_string(samples) + "\n";
        resolveProgram = LinkProgram({"#version 310 es\n", kWholeScreenVertex},
                                     {"#version 310 es\n", count.c_str(), kResolveFragment}, "GPU renderer");
        glUseProgram(resolveProgram);
        glUniform1i(glGetUniformLocation(resolveProgram, "uSamples"), 0);
    } else {
        glGenRenderbuffers(1, &msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, worldWidth, worldHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, worldWidth, worldHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GPU renderer: the multisampled frame buffer is incomplete");
        return false;
    }
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (scaled()) {
        glGenTextures(1, &worldTexture);
        glBindTexture(GL_TEXTURE_2D, worldTexture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, worldWidth, worldHeight);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &worldFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, worldFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, worldTexture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("GPU renderer: the 3D pass's picture is incomplete");
            return false;
        }
        upscaleProgram = Program(kWholeScreenVertex, kUpscaleFragment);
        glUseProgram(upscaleProgram);
        glUniform1i(glGetUniformLocation(upscaleProgram, "uWorld"), 0);
    }

    for (int form = 0; form < 3; ++form) {
        MeshProgram& mp = meshPrograms[static_cast<size_t>(form)];
        mp.program = Program(kMeshVertex, kMeshFragment,
                             form == 0   ? ""
                             : form == 1 ? "#define TWO_SIDED\n"
                                         : "#define TWO_SIDED\n#define DISC\n",
                             kInstanceInputs);
        mp.uViewProjection = glGetUniformLocation(mp.program, "uViewProjection");
        mp.uToLight = glGetUniformLocation(mp.program, "uToLight");
        mp.uCamera = glGetUniformLocation(mp.program, "uCamera");
    }
    for (int shape = 0; shape < 3; ++shape) {
        RoundProgram& rp = roundPrograms[static_cast<size_t>(shape)];
        rp.program = Program(kRoundVertex, kRoundFragment,
                             shape == 1 ? "#define CAPSULE\n" : shape == 2 ? "#define FACING\n" : "",
                             kInstanceInputs);
        for (auto [location, name] :
             {std::pair{&rp.uViewProjection, "uViewProjection"}, {&rp.uToLight, "uToLight"},
              {&rp.uCamera, "uCamera"}, {&rp.uAhead, "uAhead"}, {&rp.uRight, "uRight"}, {&rp.uUp, "uUp"},
              {&rp.uLens, "uLens"}, {&rp.uPixels, "uPixels"}, {&rp.uBox, "uBox"}, {&rp.uDepth, "uDepth"},
              {&rp.uLeastCoverage, "uLeastCoverage"}})
            *location = glGetUniformLocation(rp.program, name);
        glUseProgram(rp.program);
        if (shape == 2)
            glUniform3f(rp.uBox, kRoundBoxMargin, kRoundBoxMargin, kRoundBoxMargin);
        else
            glUniform3f(rp.uBox, shape == 1 ? 0.5f : 1.0f, 1.0f, shape == 1 ? 0.5f : 1.0f);
        // Without samples to cover, a pixel is the shape's when its middle is.
        glUniform1f(rp.uLeastCoverage, samples > 1 ? 1.0f / 256 : 0.5f);
    }
    skyProgram = Program(kSkyVertex, kSkyFragment);
    uTop = glGetUniformLocation(skyProgram, "uTop");
    uBottom = glGetUniformLocation(skyProgram, "uBottom");
    glGenVertexArrays(1, &wholeScreenVao);
    for (int slot = 0; slot < kAllSlots; ++slot) Upload(slot);
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadCorners);
    glGenBuffers(1, &quadIndices);
    glBindBuffer(GL_ARRAY_BUFFER, quadCorners);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    {
        constexpr int kSizes[] = {3, 4, 4, 4, 3, 3, 3, 4};
        constexpr GLuint kLocations[] = {0, 2, 3, 4, 5, 6, 7, 8};
        size_t offset = 0;
        for (int a = 0; a < 8; ++a) {
            glEnableVertexAttribArray(kLocations[a]);
            glVertexAttribPointer(kLocations[a], kSizes[a], GL_FLOAT, GL_FALSE, kCornerFloats * sizeof(float),
                                  reinterpret_cast<void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(kSizes[a]);
        }
    }
    glBindVertexArray(0);
    overlay = std::make_unique<GlDraw2D>(
        [this] { eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context); });
    if (!overlay->ok()) return false;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return glGetError() == GL_NO_ERROR;
}

void GlWorldRenderer::Impl::Upload(int slot) {
    Mesh& m = meshes[static_cast<size_t>(slot)];
    const bool round = slot >= kMeshSlots && slot != kDiscSlot;
    const auto type = slot == kDiscSlot ? PrimitiveType::Plane
                      : round           ? PrimitiveType::Quad
                                        : static_cast<PrimitiveType>(slot % kMeshKinds);
    const UnitMesh& unit =
        slot < kMeshKinds || slot >= kMeshSlots ? MeshLibrary::Get(type) : MeshLibrary::GetCoarse(type);
    if (slot == kDiscSlot) {
        m.program = meshPrograms[2].program;
    } else if (round) {
        m.program = roundPrograms[slot == kCapsuleSlot ? 1 : slot == kBallSlot ? 2 : 0].program;
    } else {
        hasCoarse[static_cast<size_t>(slot % kMeshKinds)] =
            &MeshLibrary::GetCoarse(type) != &MeshLibrary::Get(type);
        for (const Vector3& p : unit.positions)
            roundRadius[static_cast<size_t>(slot % kMeshKinds)] = std::max(
                roundRadius[static_cast<size_t>(slot % kMeshKinds)], std::sqrt(p.x * p.x + p.z * p.z));
        m.program = meshPrograms[unit.twoSided ? 1 : 0].program;
    }
    std::vector<float> interleaved;
    interleaved.reserve(unit.positions.size() * 6);
    for (size_t i = 0; i < unit.positions.size(); ++i) {
        const Vector3 p = unit.positions[i];
        const Vector3 n = i < unit.normals.size() ? unit.normals[i] : Vector3::up();
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(unit.indices.size() * sizeof(uint16_t)),
                 unit.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(unit.indices.size());
    m.twoSided = unit.twoSided;
    glGenBuffers(1, &m.instances);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    for (int a = 0; a < 7; ++a) {
        const auto location = static_cast<GLuint>(2 + a);
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    PointInstancesAt(0);
    glBindVertexArray(0);
}

void GlWorldRenderer::Impl::PointInstancesAt(size_t first) {
    // Rows (three of 4), normals' matrix (three of 3), colour (4): see the instance in Render.
    constexpr int kSizes[] = {4, 4, 4, 3, 3, 3, 4};
    size_t offset = first * kInstanceFloats;
    for (int a = 0; a < 7; ++a) {
        glVertexAttribPointer(static_cast<GLuint>(2 + a), kSizes[a], GL_FLOAT, GL_FALSE,
                              kInstanceFloats * sizeof(float), reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(kSizes[a]);
    }
}

void GlWorldRenderer::Impl::SortNearestFirst(std::vector<float>& instances, Vector3 eye) {
    const size_t count = instances.size() / kInstanceFloats;
    if (count < 2) return;
    order.clear();
    for (size_t i = 0; i < count; ++i) {
        const float* m = instances.data() + i * kInstanceFloats;  // rows: 3, 7 and 11 are the position
        const float dx = m[3] - eye.x, dy = m[7] - eye.y, dz = m[11] - eye.z;
        order.emplace_back(dx * dx + dy * dy + dz * dz, i);
    }
    std::sort(order.begin(), order.end());
    sorted.resize(instances.size());
    for (size_t i = 0; i < count; ++i)
        std::copy_n(instances.data() + order[i].second * kInstanceFloats, kInstanceFloats,
                    sorted.data() + i * kInstanceFloats);
    instances.swap(sorted);
}

void GlWorldRenderer::Impl::DrawSquares(int slot, const std::vector<float>& instances) {
    const size_t count = instances.size() / kInstanceFloats;
    glUseProgram(meshes[static_cast<size_t>(slot)].program);
    glDisable(GL_CULL_FACE);
    constexpr float kCorner[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    corners.resize(count * 4 * kCornerFloats);
    float* out = corners.data();
    for (size_t i = 0; i < count; ++i) {
        const float* instance = instances.data() + i * kInstanceFloats;
        for (const auto& corner : kCorner) {
            out[0] = corner[0];
            out[1] = corner[1];
            out[2] = 0;
            std::copy_n(instance, kInstanceFloats, out + 3);
            out += kCornerFloats;
        }
    }
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadCorners);
    const size_t bytes = corners.size() * sizeof(float);
    if (bytes > quadCornerCapacity) {
        quadCornerCapacity = std::max(bytes, quadCornerCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCornerCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), corners.data());
    if (quadIndexCount < count * 6) {
        // Two triangles a square, for as many squares as were ever drawn at once.
        const size_t squares = std::max(count, quadIndexCount / 3);
        std::vector<GLuint> indices(squares * 6);
        for (size_t q = 0; q < squares; ++q) {
            const auto first = static_cast<GLuint>(q * 4);
            const GLuint square[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
            std::copy_n(square, 6, indices.data() + q * 6);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                     indices.data(), GL_STATIC_DRAW);
        quadIndexCount = indices.size();
    }
    // Handed over in parts, as the meshes are (see Draw).
    for (size_t first = 0; first < count;) {
        const size_t room = kTrianglesPerHandOver > unflushed ? kTrianglesPerHandOver - unflushed : 0;
        const size_t part = std::clamp<size_t>(room / 2, 1, count - first);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(GLuint)));
        ++drawCalls;
        unflushed += part * 2;
        if (unflushed >= kTrianglesPerHandOver) {
            glFlush();
            unflushed = 0;
        }
        first += part;
    }
    glBindVertexArray(0);
    triangles += 2 * static_cast<int>(count);
}

void GlWorldRenderer::Impl::Draw(int kind, const std::vector<float>& instances, bool cull,
                                 const std::vector<uint8_t>* mirroredRuns) {
    if (instances.empty()) return;
    if (squaresAsCorners && (kind == kBallSlot || kind == kSphereSlot || kind == kCapsuleSlot)) {
        DrawSquares(kind, instances);
        return;
    }
    Mesh& m = meshes[static_cast<size_t>(kind)];
    glUseProgram(m.program);
    if (cull && !m.twoSided)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    const size_t bytes = instances.size() * sizeof(float);
    if (bytes > m.instanceCapacity) {
        m.instanceCapacity = std::max(bytes, m.instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    glBindVertexArray(m.vao);
    const size_t count = instances.size() / kInstanceFloats;
    const size_t perInstance = static_cast<size_t>(std::max(1, m.indexCount / 3));
    // The vertex stage runs on this thread as the meshes are drawn, the rasteriser's threads only
    // after a flush: handing them the world in parts lets them draw one part while this thread
    // works out the corners of the next.
    bool wholeAtOnce = true;
    for (size_t first = 0; first < count;) {
        const size_t room = kTrianglesPerHandOver > unflushed ? kTrianglesPerHandOver - unflushed : 0;
        size_t part = std::clamp<size_t>(room / perInstance, 1, count - first);
        if (mirroredRuns && mirroredRuns->size() == count) {
            const uint8_t mirrors = (*mirroredRuns)[first];
            size_t run = 1;
            while (run < part && (*mirroredRuns)[first + run] == mirrors) ++run;
            part = run;
            glFrontFace(mirrors ? kMirroredFrontFace : kFrontFace);
        }
        if (first > 0) {
            PointInstancesAt(first);
            wholeAtOnce = false;
        }
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(part));
        ++drawCalls;
        unflushed += part * perInstance;
        if (unflushed >= kTrianglesPerHandOver) {
            glFlush();
            unflushed = 0;
        }
        first += part;
    }
    if (!wholeAtOnce) PointInstancesAt(0);  // the next draw starts at 0
    triangles += m.indexCount / 3 * static_cast<int>(count);
}

void GlWorldRenderer::Impl::Resolve() {
    if (resolved) return;
    resolved = true;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Resolved into the picture, or first into the 3D pass's own smaller one.
    const GLuint resolvedInto = scaled() ? worldFbo : fbo;
    const auto drawWholeScreen = [this](GLuint into, int w, int h, GLuint program, GLenum target, GLuint texture) {
        glBindFramebuffer(GL_FRAMEBUFFER, into);
        glViewport(0, 0, w, h);
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(target, texture);
        glBindVertexArray(wholeScreenVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    };
    if (resolveProgram) {
        drawWholeScreen(resolvedInto, worldWidth, worldHeight, resolveProgram, GL_TEXTURE_2D_MULTISAMPLE, msTexture);
    } else {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedInto);
        glBlitFramebuffer(0, 0, worldWidth, worldHeight, 0, 0, worldWidth, worldHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    if (scaled()) drawWholeScreen(fbo, width, height, upscaleProgram, GL_TEXTURE_2D, worldTexture);
}

GlWorldRenderer::Impl::~Impl() {
    if (display == EGL_NO_DISPLAY) return;
    if (context != EGL_NO_CONTEXT) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
        overlay.reset();
        if (lastFrame) glDeleteSync(lastFrame);
        for (Mesh& m : meshes) {
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
            glDeleteBuffers(1, &m.instances);
            glDeleteVertexArrays(1, &m.vao);
        }
        glDeleteVertexArrays(1, &wholeScreenVao);
        glDeleteVertexArrays(1, &quadVao);
        glDeleteBuffers(1, &quadCorners);
        glDeleteBuffers(1, &quadIndices);
        for (const MeshProgram& mp : meshPrograms) glDeleteProgram(mp.program);
        for (const RoundProgram& rp : roundPrograms) glDeleteProgram(rp.program);
        glDeleteProgram(skyProgram);
        if (msColor) glDeleteRenderbuffers(1, &msColor);
        if (msTexture) glDeleteTextures(1, &msTexture);
        if (resolveProgram) glDeleteProgram(resolveProgram);
        glDeleteRenderbuffers(1, &msDepth);
        glDeleteRenderbuffers(1, &color);
        glDeleteFramebuffers(1, &msFbo);
        glDeleteFramebuffers(1, &fbo);
        if (worldFbo) glDeleteFramebuffers(1, &worldFbo);
        if (worldTexture) glDeleteTextures(1, &worldTexture);
        if (upscaleProgram) glDeleteProgram(upscaleProgram);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
    }
    // Every renderer of the process shares the one surfaceless display: closing it would end the
    // contexts of the others still drawing.
    if (--renderersOnTheDisplay == 0) eglTerminate(display);
}

GlWorldRenderer::GlWorldRenderer(int width, int height, int samples, int mostWorldRows)
    : impl_(std::make_unique<Impl>()) {
    impl_->width = std::max(1, width);
    impl_->height = std::max(1, height);
    const double scale = std::min(1.0, static_cast<double>(std::max(1, mostWorldRows)) / impl_->height);
    impl_->worldWidth = std::max(1, static_cast<int>(std::lround(impl_->width * scale)));
    impl_->worldHeight = std::max(1, static_cast<int>(std::lround(impl_->height * scale)));
    impl_->samples = samples;
    impl_->ready = impl_->Start();
    if (!impl_->ready) Log::Error("GPU renderer could not start; the software renderer draws instead");
}

static_assert(GlWorldRenderer::kMostWorldRows == OffscreenRenderer::kDefaultMostWorldRows);

GlWorldRenderer::~GlWorldRenderer() = default;

bool GlWorldRenderer::ok() const {
    return impl_->ready;
}

void GlWorldRenderer::Render(const Engine& engine) {
    Impl& g = *impl_;
    if (!g.ready) return;
    eglMakeCurrent(g.display, EGL_NO_SURFACE, EGL_NO_SURFACE, g.context);
    g.triangles = 0;
    g.drawCalls = 0;
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->backgroundColor : Color::black();
    glBindFramebuffer(GL_FRAMEBUFFER, g.msFbo);
    glViewport(0, 0, g.worldWidth, g.worldHeight);
    glClearColor(bg.r, bg.g, bg.b, 1);
    // With a camera the sky covers every sample no mesh covers and sets its depth to the far value,
    // so nothing is cleared (clearing the four samples of each pixel costs the software rasteriser as
    // much as drawing the sky). The first frame, or one without a camera, clears the depth to the
    // value both halves start from, and the colours to an opaque picture.
    g.oddFrame = !g.oddFrame;
    glDepthRangef(g.oddFrame ? 1.0f : 0.0f, 0.5f);
    const GLenum nearerOrSame = g.oddFrame ? GL_GEQUAL : GL_LEQUAL;
    if (!camera || !g.depthFresh) {
        glClearDepthf(0.5f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g.depthFresh = true;
    }
    float depthA = 1, depthB = 0;  // the depth of a distance along the view: a + b / distance
    if (camera) {
        // The camera looks down +z of its object, y up: a left-handed view mapped to GL's clip space.
        const Transform& t = camera->transform();
        const Quaternion inv = t.rotation().Inverse();
        const Matrix4x4 view = Matrix4x4::TRS(inv * -t.position(), inv, Vector3::one());
        const float f = 1.0f / std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
        const float aspect = static_cast<float>(g.width) / static_cast<float>(g.height);
        const float n = std::max(1e-3f, camera->nearClipPlane), fa = std::max(n * 2, camera->farClipPlane);
        Matrix4x4 projection;
        for (float& v : projection.m) v = 0;
        projection.m[0] = f / aspect;
        projection.m[5] = -f;  // upside down, so the picture reads back top row first
        projection.m[10] = (fa + n) / (fa - n);
        projection.m[11] = 1;
        projection.m[14] = -2 * fa * n / (fa - n);
        depthA = projection.m[10];
        depthB = projection.m[14];
        const Matrix4x4 viewProjection = projection * view;
        // A length across the view, on screen in pixels: the length times this over its distance along
        // the view.
        const float pixelsPerUnitAtOne = f * static_cast<float>(g.worldHeight) * 0.5f;
        const Vector3 eyeAt = t.position(), ahead = t.rotation() * Vector3::forward();

        for (auto& list : g.opaque) list.clear();
        for (auto& list : g.mirrored) list.clear();
        for (auto& list : g.blended) list.clear();
        for (auto& flags : g.blendedMirrored) flags.clear();
        for (const auto& obj : engine.objects()) {
            if (obj->IsPendingDestroy() || !obj->activeInHierarchy()) continue;
            if (obj->layer < 0 || obj->layer > 31 || (camera->cullingMask & (1 << obj->layer)) == 0) continue;
            for (const auto& c : obj->components()) {
                if (!c->enabled()) continue;
                const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get());
                if (!mesh || mesh->color.a <= 0) continue;
                const int kind = static_cast<int>(mesh->mesh);
                if (kind < 0 || kind >= kMeshKinds) continue;
                const Matrix4x4 model = mesh->transform().localToWorldMatrix();
                const float* m = model.m;  // column-major
                const Vector3 c0{m[0], m[1], m[2]}, c1{m[4], m[5], m[6]}, c2{m[8], m[9], m[10]};
                // The cofactors turn normals as the inverse transpose does, up to a scale.
                Vector3 n0 = Vector3::Cross(c1, c2), n1 = Vector3::Cross(c2, c0), n2 = Vector3::Cross(c0, c1);
                const bool mirror = Vector3::Dot(c0, n0) < 0;
                if (mirror) {
                    n0 = -n0;
                    n1 = -n1;
                    n2 = -n2;
                }
                const bool seeThrough = mesh->color.a < 0.999f;
                // Round solid shapes small on screen take their coarse form: their outline then strays
                // from the round one by a pixel at most. (See-through ones keep one list a kind, so
                // they blend over each other in the scene's order.)
                int slot = kind;
                if (!seeThrough && mesh->mesh == PrimitiveType::Sphere) {
                    // Of nearly even scale (its axes square to one another, none under half as long as
                    // another): through a square facing the eye.
                    const float l0 = c0.SqrMagnitude(), l1 = c1.SqrMagnitude(), l2 = c2.SqrMagnitude();
                    const float most = std::max({l0, l1, l2}), least = std::min({l0, l1, l2});
                    const bool even = least > 0 && most <= least * 4 &&
                                      std::fabs(Vector3::Dot(c0, c1)) < 1e-4f * most &&
                                      std::fabs(Vector3::Dot(c1, c2)) < 1e-4f * most &&
                                      std::fabs(Vector3::Dot(c0, c2)) < 1e-4f * most;
                    slot = even ? kBallSlot : kSphereSlot;
                }
                else if (seeThrough && mesh->mesh == PrimitiveType::Cylinder &&
                         c1.SqrMagnitude() < kFlatDisc * kFlatDisc * std::min(c0.SqrMagnitude(), c2.SqrMagnitude()))
                    slot = kDiscSlot;
                else if (!seeThrough && mesh->mesh == PrimitiveType::Capsule)
                    slot = kCapsuleSlot;
                else if (!seeThrough && g.hasCoarse[static_cast<size_t>(kind)]) {
                    const float along = Vector3::Dot(Vector3{m[12], m[13], m[14]} - eyeAt, ahead);
                    const float radius = g.roundRadius[static_cast<size_t>(kind)] *
                                         std::sqrt(std::max(c0.SqrMagnitude(), c2.SqrMagnitude()));
                    if (along > 1e-3f &&
                        radius * pixelsPerUnitAtOne < MeshLibrary::kCoarseBelowRadiusPixels * along)
                        slot += kMeshKinds;
                }
                auto& list = (seeThrough ? g.blended
                              : mirror   ? g.mirrored
                                         : g.opaque)[static_cast<size_t>(slot)];
                // Three rows of the model matrix, the normals' matrix, the colour.
                // clang-format off
                const float instance[kInstanceFloats] = {
                    m[0], m[4], m[8], m[12],  m[1], m[5], m[9], m[13],  m[2], m[6], m[10], m[14],
                    n0.x, n0.y, n0.z,  n1.x, n1.y, n1.z,  n2.x, n2.y, n2.z,
                    mesh->color.r, mesh->color.g, mesh->color.b, mesh->color.a};
                // clang-format on
                list.insert(list.end(), instance, instance + kInstanceFloats);
                if (seeThrough) g.blendedMirrored[static_cast<size_t>(slot)].push_back(mirror ? 1 : 0);
            }
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(nearerOrSame);
        const Vector3 eye = t.position();
        for (const Impl::MeshProgram& mp : g.meshPrograms) {
            glUseProgram(mp.program);
            glUniformMatrix4fv(mp.uViewProjection, 1, GL_FALSE, viewProjection.m);
            glUniform3f(mp.uToLight, kToLight.x, kToLight.y, kToLight.z);
            if (mp.uCamera >= 0) glUniform3f(mp.uCamera, eye.x, eye.y, eye.z);
        }
        const Vector3 right = t.rotation() * Vector3::right(), up = t.rotation() * Vector3::up();
        for (const Impl::RoundProgram& rp : g.roundPrograms) {
            glUseProgram(rp.program);
            glUniformMatrix4fv(rp.uViewProjection, 1, GL_FALSE, viewProjection.m);
            glUniform3f(rp.uToLight, kToLight.x, kToLight.y, kToLight.z);
            glUniform3f(rp.uCamera, eye.x, eye.y, eye.z);
            glUniform3f(rp.uAhead, ahead.x, ahead.y, ahead.z);
            glUniform3f(rp.uRight, right.x, right.y, right.z);
            glUniform3f(rp.uUp, up.x, up.y, up.z);
            glUniform4f(rp.uLens, aspect / f, 1.0f / f, n, 0);
            glUniform2f(rp.uPixels, 0.5f * static_cast<float>(g.worldWidth), 0.5f * static_cast<float>(g.worldHeight));
            glUniform4f(rp.uDepth, depthA, depthB, g.oddFrame ? 1.0f : 0.0f, 0.5f);
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // Solid meshes nearest first, so the depth test spares the shading of what they hide; of a
        // closed mesh only the side facing the camera is drawn.
        glCullFace(GL_BACK);
        // The round shapes first, as they are the crowd. Their outline's samples are covered as far as
        // the shape covers them; the picture's alpha stays as the last frame left it, opaque.
        if (g.samples > 1) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        // A slot's solid instances, nearest first, those that mirror with their own winding.
        const auto drawSolid = [&g, eye](int k) {
            for (auto* lists : {&g.opaque, &g.mirrored}) {
                auto& list = (*lists)[static_cast<size_t>(k)];
                g.SortNearestFirst(list, eye);
                glFrontFace(lists == &g.opaque ? kFrontFace : kMirroredFrontFace);
                g.Draw(k, list, true);
            }
        };
        for (const int k : {kBallSlot, kSphereSlot, kCapsuleSlot}) drawSolid(k);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        for (const PrimitiveType type : kSolidOrder)
            for (const int k : {static_cast<int>(type), static_cast<int>(type) + kMeshKinds}) drawSolid(k);
        glFrontFace(GL_CCW);
        // The sky only where no mesh covers it: the gradient down to the horizon's colour, or the
        // plain background. Below the rows a solid plane or the top of a solid box (the sea) covers
        // from side to side down to the bottom, the sky cannot show, so it is not drawn there.
        int skyRows = g.worldHeight;
        {
            const float w = static_cast<float>(g.worldWidth), h = static_cast<float>(g.worldHeight);
            const Quaternion turn = t.rotation();
            const auto sightAt = [&](float x, float y) {  // y in picture rows from the top
                return turn * Vector3{(2 * x / w - 1) * aspect / f, (1 - 2 * y / h) / f, 1};
            };
            const size_t plane = static_cast<size_t>(PrimitiveType::Plane),
                         box = static_cast<size_t>(PrimitiveType::Cube);
            for (const auto* list : {&g.opaque[plane], &g.mirrored[plane], &g.opaque[box], &g.mirrored[box]})
                for (size_t i = 0; i + kInstanceFloats <= list->size(); i += kInstanceFloats) {
                    const float* rows = list->data() + i;
                    // A box's top, seen from above: a sight line through it meets the box's front.
                    const bool isBox = list == &g.opaque[box] || list == &g.mirrored[box];
                    const float lift = isBox ? 0.5f : 0.0f;
                    if (isBox) {
                        const Vector3 top = Vector3{rows[3], rows[7], rows[11]} +
                                            Vector3{rows[1], rows[5], rows[9]} * lift;
                        const Vector3 up{rows[15], rows[16], rows[17]};  // the normals' matrix's y
                        if (Vector3::Dot(eyeAt - top, up) <= 0) continue;
                    }
                    const auto rowCovered = [&](int y) {
                        const float fy = static_cast<float>(y);
                        return SquareMeets(rows, lift, eyeAt, sightAt(0, fy), ahead, n, fa) &&
                               SquareMeets(rows, lift, eyeAt, sightAt(w, fy), ahead, n, fa);
                    };
                    if (!rowCovered(g.worldHeight)) continue;
                    // What a flat shape covers on screen is convex: with the bottom corners inside,
                    // the rows covered from side to side reach down to the bottom.
                    int top = 0, bottom = g.worldHeight;
                    while (top < bottom) {
                        const int mid = (top + bottom) / 2;
                        if (rowCovered(mid))
                            bottom = mid;
                        else
                            top = mid + 1;
                    }
                    skyRows = std::min(skyRows, top + 1);  // a row to spare for the plane's edge
                }
        }
        const Color horizon = camera->horizonColor.a > 0 ? camera->horizonColor : bg;
        glUseProgram(g.skyProgram);
        glUniform3f(g.uTop, bg.r, bg.g, bg.b);
        glUniform3f(g.uBottom, horizon.r, horizon.g, horizon.b);
        glBindVertexArray(g.wholeScreenVao);
        glDisable(GL_CULL_FACE);
        if (skyRows > 0) {
            // The picture is drawn upside down: its top rows are GL's first ones.
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, g.worldWidth, skyRows);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDisable(GL_SCISSOR_TEST);
        }
        // See-through surfaces (foam, shadows) over the solid ones, without hiding each other; the
        // picture's alpha stays opaque. Of a closed one only the side facing the camera is drawn, as
        // the software renderer does.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        for (int k = 0; k <= kMeshSlots; ++k) {
            const int slot = k < kMeshSlots ? k : kDiscSlot;
            g.Draw(slot, g.blended[static_cast<size_t>(slot)], true, &g.blendedMirrored[static_cast<size_t>(slot)]);
        }
        glFrontFace(GL_CCW);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // The rasteriser starts on the world while the texts and the UI are gathered.
        glFlush();
        g.unflushed = 0;
    }
    // The samples are resolved once, after the 3D pass's texts and particles; the picture is read
    // back only when someone asks for it.
    g.resolved = false;
    g.overlay->Begin(g.msFbo, g.fbo, g.width, g.height, g.worldWidth, g.worldHeight, depthA, depthB, nearerOrSame,
                     [&g] { g.Resolve(); });
    g.rgbaStale = true;
}

Draw2D* GlWorldRenderer::overlay() {
    return impl_->ready ? impl_->overlay.get() : nullptr;
}

void GlWorldRenderer::EndFrame() {
    Impl& g = *impl_;
    if (!g.ready) return;
    eglMakeCurrent(g.display, EGL_NO_SURFACE, EGL_NO_SURFACE, g.context);
    g.overlay->Flush();  // whatever of the 2D pass is still gathered (it resolves the picture)
    g.Resolve();
    const GLsync before = g.lastFrame;
    g.lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // the rasteriser starts on this frame now
    if (before) {
        glClientWaitSync(before, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{1000000000});
        glDeleteSync(before);
    }
}

int GlWorldRenderer::lastOverlayBatches() const {
    return impl_->overlay ? impl_->overlay->lastBatchCount() : 0;
}

bool GlWorldRenderer::ReadInto(uint8_t* destination, int pitch, PixelOrder order) {
    Impl& g = *impl_;
    if (!g.ready || !destination || pitch < g.width * 4 || pitch % 4 != 0) return false;
    eglMakeCurrent(g.display, EGL_NO_SURFACE, EGL_NO_SURFACE, g.context);
    g.overlay->Flush();
    g.Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch / 4);
    const size_t rowBytes = static_cast<size_t>(g.width) * 4;
    if (order == PixelOrder::Bgra && g.canReadBgra) {
        glReadPixels(0, 0, g.width, g.height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, destination);
    } else {
        glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, destination);
        if (order == PixelOrder::Bgra)
            for (int y = 0; y < g.height; ++y) {
                uint8_t* p = destination + static_cast<size_t>(y) * static_cast<size_t>(pitch);
                for (size_t x = 0; x < rowBytes; x += 4) std::swap(p[x], p[x + 2]);
            }
    }
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return glGetError() == GL_NO_ERROR;
}

const std::vector<uint8_t>& GlWorldRenderer::pixels() {
    Impl& g = *impl_;
    if (g.ready && g.rgbaStale) {
        g.rgba.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height) * 4);
        ReadInto(g.rgba.data(), g.width * 4, PixelOrder::Rgba);
        g.rgbaStale = false;
    }
    return g.rgba;
}
int GlWorldRenderer::width() const {
    return impl_->width;
}
int GlWorldRenderer::height() const {
    return impl_->height;
}
int GlWorldRenderer::lastTriangleCount() const {
    return impl_->triangles;
}
int GlWorldRenderer::lastDrawCalls() const {
    return impl_->drawCalls;
}
void GlWorldRenderer::DrawRoundShapesAsCorners(bool corners) {
    impl_->squaresAsCorners = corners;
}
bool GlWorldRenderer::drawsRoundShapesAsCorners() const {
    return impl_->squaresAsCorners;
}
const char* GlWorldRenderer::rendererName() const {
    return impl_->rendererName.c_str();
}
