// Renders every generated piece from two sides into one picture (binary PPM), with a
// small software rasteriser that culls as the scene does (clockwise faces in front).
#include "tools/datagen/Geometry.h"
#include "tools/datagen/Pieces.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The size in pixels of one view's cell, read by lookAt, project and drawTriangle. For a single
// piece main sets both to 640, which has to happen before the canvas is sized and the first camera
// is built.
int kCellW = 300, kCellH = 380;

struct Canvas {
    int width, height;
    std::vector<float> depth;
    std::vector<unsigned char> rgb;
};

// The axes are unit vectors at right angles to one another. ox and oy are the canvas pixel at the
// top left of the cell this camera draws into.
struct Camera {
    vec3 eye, right, up, forward;
    float focal;
    int ox, oy;
};

// The up axis needs no normalize, being the cross product of two perpendicular unit vectors. The
// eye must not be straight above or below the target, as the cross product with the y axis would
// then be zero.
Camera lookAt(const vec3& eye, const vec3& target, int ox, int oy)
{
    Camera c;
    c.eye = eye;
    c.forward = normalize(target - eye);
    c.right = normalize(cross({0, 1, 0}, c.forward));
    c.up = cross(c.forward, c.right);
    c.focal = kCellW * 1.6f;
    c.ox = ox;
    c.oy = oy;
    return c;
}

struct Projected {
    float x, y, z;
};

// Divides by the distance along forward, so points have to lie in front of the eye. The camera's
// target lands in the middle of the cell's width and 55% of the way down: (150, 209) in a 300 x
// 380 cell.
Projected project(const Camera& c, const vec3& p)
{
    vec3 d = p - c.eye;
    float z = dot(d, c.forward);
    return {c.ox + kCellW * 0.5f + c.focal * dot(d, c.right) / z, c.oy + kCellH * 0.55f - c.focal * dot(d, c.up) / z, z};
}

// view runs from the eye to the surface, so key - view points halfway between the light and the
// way back to the eye. The constant 0.12 keeps faces that neither light reaches from going black.
// The sum can pass 1; drawTriangle clamps it.
vec3 shade(const vec3& n, const vec3& view, const vec3& albedo)
{
    const vec3 key = normalize(vec3{-0.5f, 0.8f, 0.6f}), fill = normalize(vec3{0.7f, 0.2f, -0.5f});
    float diffuse = std::fmax(0.f, dot(n, key)) * 0.8f + std::fmax(0.f, dot(n, fill)) * 0.3f + 0.12f;
    vec3 h = normalize(key - view);
    float specular = std::pow(std::fmax(0.f, dot(n, h)), 40.f) * 0.5f;
    return albedo * diffuse + vec3{specular, specular, specular};
}

void drawTriangle(Canvas& canvas, const Camera& cam, const MeshVertex* v[3], const vec3& albedo)
{
    Projected p[3];
    for (int i = 0; i < 3; i++) p[i] = project(cam, v[i]->position);
    // Window y grows upwards in the scene; here it grows downwards, so clockwise there
    // is counter-clockwise here: positive area is a front face.
    float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    // Drops back faces and also triangles seen edge-on, whose zero area would be a divisor below.
    if (area <= 0) return;
    // The bounds are held to the camera's cell, not to the canvas, so a triangle that spills over
    // its edge cannot paint into the neighbouring view.
    int x0 = int(std::fmax(float(cam.ox), std::fmin(p[0].x, std::fmin(p[1].x, p[2].x))));
    int x1 = int(std::fmin(float(cam.ox + kCellW - 1), std::fmax(p[0].x, std::fmax(p[1].x, p[2].x))));
    int y0 = int(std::fmax(float(cam.oy), std::fmin(p[0].y, std::fmin(p[1].y, p[2].y))));
    int y1 = int(std::fmin(float(cam.oy + kCellH - 1), std::fmax(p[0].y, std::fmax(p[1].y, p[2].y))));
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            float px = x + 0.5f, py = y + 0.5f;
            // Each weight is twice the signed area of the triangle made by the pixel centre and
            // the edge opposite that corner. The three add up to area, which gives w2 by
            // subtraction, and a negative one puts the pixel outside.
            float w0 = (p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py);
            float w1 = (p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py);
            float w2 = area - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            w0 /= area;
            w1 /= area;
            w2 /= area;
            float z = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
            float& d = canvas.depth[size_t(y) * canvas.width + x];
            // At equal depth the surface drawn first stays.
            if (z >= d) continue;
            d = z;
            vec3 n = normalize(v[0]->normal * w0 + v[1]->normal * w1 + v[2]->normal * w2);
            vec3 pos = v[0]->position * w0 + v[1]->position * w1 + v[2]->position * w2;
            vec3 c = shade(n, normalize(pos - cam.eye), albedo);
            unsigned char* out = &canvas.rgb[(size_t(y) * canvas.width + x) * 3];
            out[0] = (unsigned char)(255 * clamp01(c.x));
            out[1] = (unsigned char)(255 * clamp01(c.y));
            out[2] = (unsigned char)(255 * clamp01(c.z));
        }
}

void drawMesh(Canvas& canvas, const Camera& cam, const Mesh& mesh, const vec3& albedo)
{
    // Comparing i + 2 leaves out an incomplete last triple and copes with an empty index list.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex* v[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                  &mesh.vertices[mesh.indices[i + 2]]};
        drawTriangle(canvas, cam, v, albedo);
    }
}

Mesh square()
{
    Mesh m;
    const vec3 up{0, 1, 0};
    uint32_t a = m.addVertex({-24, 0, -24}, up), b = m.addVertex({24, 0, -24}, up);
    uint32_t c = m.addVertex({24, 0, 24}, up), d = m.addVertex({-24, 0, 24}, up);
    m.addQuad(a, b, c, d, up);
    return m;
}

} // namespace

// With no piece given, the picture has a column for each piece and a row for each view; with one,
// its three views stand side by side. A piece number above 5 leaves only the background.
int main(int argc, char** argv)
{
    // Arguments: output file, optionally one piece (0 to 5) to show large.
    const char* path = argc > 1 ? argv[1] : "pieces.ppm";
    // A negative number acts as if none were given, and text that is not a number reads as 0, the
    // first piece.
    const int only = argc > 2 ? std::atoi(argv[2]) : -1;
    const int views = 3, columns = only < 0 ? 6 : views;
    if (only >= 0) kCellW = kCellH = 640;
    // 1800 x 1140 pixels for all the pieces, 1920 x 640 for one.
    Canvas canvas{kCellW * columns, only < 0 ? kCellH * views : kCellH, {}, {}};
    canvas.depth.assign(size_t(canvas.width) * canvas.height, 1e30f);
    canvas.rgb.assign(size_t(canvas.width) * canvas.height * 3, 60);
    const Mesh floor = square();
    for (int i = 0; i < 6; i++) {
        if (only >= 0 && i != only) continue;
        Mesh mesh = kPieceModels[i].build();
        const vec3 eyes[views] = {{-150, 70, 90}, {0, 45, 160}, {130, 160, -60}};
        for (int k = 0; k < views; k++) {
            // All pieces together share one focus height and one set of eyes, so their sizes can
            // be compared. A single piece scales the eye's distance by its height to fill the
            // cell: at height 90 the focus is 49.5 and the eye is raised by 11.5.
            float focus = only < 0 ? 38 : kPieceModels[i].height * 0.55f;
            vec3 eye = only < 0 ? eyes[k] : eyes[k] * (kPieceModels[i].height / 90);
            Camera cam = lookAt(eye + vec3{0, focus - 38, 0}, {0, focus, 0}, only < 0 ? kCellW * i : kCellW * k,
                                only < 0 ? kCellH * k : 0);
            drawMesh(canvas, cam, floor, {0.25f, 0.35f, 0.25f});
            drawMesh(canvas, cam, mesh, {0.85f, 0.78f, 0.62f});
        }
        std::printf("%s: %zu triangles, %zu vertices\n", kPieceModels[i].name, mesh.triangleCount(),
                    mesh.vertices.size());
    }
    FILE* file = std::fopen(path, "wb");
    if (!file) return 1;
    // The canvas already holds its rows top first as red, green and blue bytes, the order binary
    // PPM uses, so it is written in one go.
    std::fprintf(file, "P6\n%d %d\n255\n", canvas.width, canvas.height);
    std::fwrite(canvas.rgb.data(), 1, canvas.rgb.size(), file);
    std::fclose(file);
    return 0;
}
