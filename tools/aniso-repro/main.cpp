// zorva-aniso-repro: draws the board texture with a chosen maximum anisotropy
// on a large quad in the plane y = 0 while the eye sweeps to grazing angles,
// and reports a hang when a frame does not finish within the watchdog time.
// Exit status: 0 the sweep ended, 3 a frame hung, 1 no GL, 2 bad arguments.
#include <GL/gl.h>
#include <GL/glext.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "assets/Image.h"
#include "chess/app/ChessApp.h"
#include "chess/scene/OrbitingLight.h"
#include "core/Math.h"
#include "platform/GLContext.h"
#include "platform/NativeWindow.h"
#include "platform/PixelFormatRequest.h"
#include "renderer/gl/GLExtensions.h"
#include "renderer/gl/OpenGLRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The defaults here are what a run without options gets. Zero and -1 act as marks for "not set"
// and are resolved in main, since the driver's limit is known only once a context exists. When
// both replay and mouseLook are set, replay wins, because main tests it first.
struct Options {
    float anisotropy = 0;  // 0: the driver's maximum
    double seconds = 60;   // 0: until interrupted
    double watchdog = 5;
    bool program = true;  // the board's programs, else fixed-function texturing
    bool cull = true;
    bool secondPass = true;  // the program's additive fixed-function pass over the board
    int maxLevel = -1;       // -1: the mip chain as uploaded
    unsigned seed = 1;
    int width = 800;
    int height = 600;
    std::string data;
    bool replay = false;
    float pose[5] = {};  // x y z pitch yaw
    bool mouseLook = false;
    float turn[2] = {};  // pitch and yaw added each frame
};

// Angles are in radians. The five numbers stand in the order --pose takes them, so a view printed
// by describe can be given back on the command line.
struct Pose {
    vec3 eye;
    float pitch;
    float yaw;
};

void usage()
{
    std::fprintf(stderr, "usage: zorva-aniso-repro [options]\n"
                         "  --anisotropy A   maximum anisotropy of the board texture (default: the driver's maximum)\n"
                         "  --seconds S      length of the sweep (default 60, 0: no end)\n"
                         "  --watchdog S     a frame taking longer is a hang (default 5)\n"
                         "  --fixed          fixed-function texturing instead of the board's programs\n"
                         "  --no-cull        draw the board from below too\n"
                         "  --one-pass       leave out the additive fixed-function pass over the board\n"
                         "  --max-level L    GL_TEXTURE_MAX_LEVEL of the board texture (default: all uploaded levels)\n"
                         "  --seed N         seed of the sweep (default 1)\n"
                         "  --size WxH       window size (default 800x600)\n"
                         "  --data DIR       folder with Textures/ and Chess/ (default: $ZORVA_BIN_DIR, else ../bin)\n"
                         "  --pose X Y Z PITCH YAW   draw this one view again and again\n"
                         "  --mouse-look DP DY       only turn the start view, by DP in pitch and DY in yaw a frame\n");
}

// The whole text must be one finite number: "", "1.5x", "inf" and "nan" are all refused. The value
// is overwritten even when the result is false, so callers must give up on failure rather than
// carry on with it.
bool readFloat(const char* text, float& value)
{
    char* end = nullptr;
    value = std::strtof(text, &end);
    return end != text && *end == '\0' && std::isfinite(value);
}

// An option at the end of the line without its values matches none of the branches and reaches the
// last else, so it is refused like an unknown one. On failure o may already hold the options read
// before.
bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        float f = 0;
        if (std::strcmp(arg, "--anisotropy") == 0 && hasValue) {
            if (!readFloat(argv[++i], o.anisotropy) || o.anisotropy < 0) return false;
        } else if (std::strcmp(arg, "--seconds") == 0 && hasValue) {
            if (!readFloat(argv[++i], f) || f < 0) return false;
            o.seconds = f;
        } else if (std::strcmp(arg, "--watchdog") == 0 && hasValue) {
            if (!readFloat(argv[++i], f) || f <= 0) return false;
            o.watchdog = f;
        } else if (std::strcmp(arg, "--fixed") == 0) {
            o.program = false;
        } else if (std::strcmp(arg, "--no-cull") == 0) {
            o.cull = false;
        } else if (std::strcmp(arg, "--one-pass") == 0) {
            o.secondPass = false;
        } else if (std::strcmp(arg, "--max-level") == 0 && hasValue) {
            if (!readFloat(argv[++i], f) || f < 0) return false;
            // The fraction is cut off, so 2.7 selects level 2.
            o.maxLevel = int(f);
        } else if (std::strcmp(arg, "--seed") == 0 && hasValue) {
            o.seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(arg, "--size") == 0 && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 1 || o.height < 1) return false;
        } else if (std::strcmp(arg, "--data") == 0 && hasValue) {
            o.data = argv[++i];
        } else if (std::strcmp(arg, "--pose") == 0 && i + 5 < argc) {
            // The five arguments are consumed as numbers without looking for options, which is
            // what lets negative coordinates and angles such as -5 through.
            for (float& p : o.pose)
                if (!readFloat(argv[++i], p)) return false;
            o.replay = true;
        } else if (std::strcmp(arg, "--mouse-look") == 0 && i + 2 < argc) {
            for (float& t : o.turn)
                if (!readFloat(argv[++i], t)) return false;
            o.mouseLook = true;
        } else {
            return false;
        }
    }
    return true;
}

// The environment variable wins; otherwise the folder is found from the way the program was
// called: "build/tool" gives "build/../bin", and a bare "tool" gives "./../bin". The result can be
// relative to the starting directory, so it has to be used before any change of directory.
std::string defaultDataDirectory(const char* argv0)
{
    if (const char* dir = std::getenv("ZORVA_BIN_DIR")) return dir;
    std::string exe = argv0;
    const size_t slash = exe.rfind('/');
    return (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/../bin";
}

// The view being drawn, for the watchdog's report.
std::mutex poseMutex;
// Written by describe and read by the watchdog's thread, so both hold poseMutex while touching it.
char poseText[160] = "none";
// Only main advances this, after a frame has finished; the watchdog compares successive values and
// needs no lock for it.
std::atomic<unsigned long> framesDone{0};

// Called before the frame's first GL command, so that if the frame hangs the text already names
// it. Nine significant digits are enough to bring a float back exactly, so --pose repeats the very
// same view.
void describe(const Pose& p, unsigned long frame)
{
    std::lock_guard<std::mutex> lock(poseMutex);
    std::snprintf(poseText, sizeof poseText, "frame %lu --pose %.9g %.9g %.9g %.9g %.9g", frame, double(p.eye.x),
                  double(p.eye.y), double(p.eye.z), double(p.pitch), double(p.yaw));
}

// Runs on its own thread, because main cannot report anything while it is blocked in the driver.
// It polls every 100 ms and restarts its clock whenever the frame count has changed; with a limit
// of 5 s a hang is therefore noticed a little over 5 s after the last finished frame. It returns
// to no one: the process ends here or in main.
void watch(double limit, Clock::time_point start, float anisotropy)
{
    unsigned long seen = framesDone.load();
    Clock::time_point since = Clock::now();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const unsigned long now = framesDone.load();
        if (now != seen) {
            seen = now;
            since = Clock::now();
            continue;
        }
        const double stuck = std::chrono::duration<double>(Clock::now() - since).count();
        if (stuck < limit) continue;
        const double at = std::chrono::duration<double>(since - start).count();
        // Main holds this lock only while it formats or prints a pose, never across GL calls, so
        // it can be taken even while main is stuck in one.
        std::lock_guard<std::mutex> lock(poseMutex);
        std::printf("HANG anisotropy %g: no frame finished for %.1f s, from %.1f s "
                    "into the sweep after %lu frames; %s\n",
                    double(anisotropy), stuck, at, seen, poseText);
        std::fflush(stdout);
        // Ends the process from this thread without running exit handlers or destructors, which
        // could wait on the stuck driver. Since _exit does not flush stdio either, the flush
        // before it is needed for the report to come out.
        _exit(3);
    }
}

// Log-uniform magnitude in [10^lo, 10^hi] with a random sign.
float signedLog(std::mt19937& rng, float lo, float hi)
{
    // The exponent is drawn evenly, not the value, so each power of ten is equally likely. With lo
    // -5 and hi 2.5 the magnitudes run from 0.00001 to about 316, and tiny ones come up as often
    // as large ones.
    std::uniform_real_distribution<float> e(lo, hi);
    const float v = std::pow(10.0f, e(rng));
    return rng() & 1 ? v : -v;
}

// The sweep: a third of the frames turn the start view as mouse look does,
// a third put the eye near the plane looking along it, a third anywhere.
Pose nextPose(std::mt19937& rng, unsigned long frame, float& pitch, float& yaw)
{
    // The view depends only on the generator, the frame number and the running pitch and yaw, not
    // on time, so a seed gives the same views again with the same standard library. Adding or
    // reordering a draw changes every later view for that seed.
    std::uniform_real_distribution<float> unit(0, 1);
    const float twoPi = 2 * PI;
    Pose p;
    switch (frame % 3) {
    case 0:
        // Pitch and yaw belong to the caller and carry over to the next turning frame, three
        // frames later. Pitch grows by 0.0131 to 0.0171 and yaw falls by 0.0173 to 0.0213 each
        // time.
        pitch += 0.0131f + 0.004f * unit(rng);
        yaw -= 0.0173f + 0.004f * unit(rng);
        p = {vec3{270, 170, 65}, pitch, yaw};
        break;
    case 1: {
        // One time in sixteen the eye lies exactly in the board's plane, a value the logarithmic
        // draw can never give. The tilt below gets an exact zero in the same way, and otherwise
        // lies between 0.000001 and about 0.5 radians up or down.
        const float height = rng() % 16 == 0 ? 0.0f : signedLog(rng, -5, 2.5f);
        const float tilt = rng() % 16 == 0 ? 0.0f : signedLog(rng, -6, -0.3f);
        p = {vec3{600 * (2 * unit(rng) - 1), height, 600 * (2 * unit(rng) - 1)}, tilt, twoPi * unit(rng)};
        break;
    }
    default:
        p = {vec3{800 * (2 * unit(rng) - 1), signedLog(rng, -3, 3), 800 * (2 * unit(rng) - 1)}, twoPi * unit(rng),
             twoPi * unit(rng)};
        break;
    }
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    if (o.data.empty()) o.data = defaultDataDirectory(argv[0]);
    // The texture and program paths below are relative, so this must come before they are loaded.
    if (chdir(o.data.c_str()) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", o.data.c_str());
        return 1;
    }

    if (!initVideoAndEvents()) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    setGLPixelFormat(PixelFormatRequest{8, 8, 8, 8, 24, 8}, 0);
    NativeWindow* window = createMainGLWindow("Render", 0, 0, o.width, o.height, false);
    void* context = window ? createGLContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    showWindow(window);
    loadExtensions(window);
    int width = o.width, height = o.height;
    getDrawableSize(window, width, height);
    glViewport(0, 0, width, height);

    OpenGLRenderer renderer(window, context);
    const int board = renderer.addTexture("Textures/ChessBoard4.dds", 0);
    const int vp = renderer.addVertexShader("Chess/ChessBoard.vsh");
    const int fp = renderer.addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, "Chess/ChessBoard.fsh");
    // With --fixed the programs may fail to load, since they are never selected; the texture is
    // needed in both modes.
    if (board < 0 || (o.program && (vp < 0 || fp < 0))) {
        std::fprintf(stderr, "cannot load the board texture or programs from %s\n", o.data.c_str());
        return 1;
    }

    // Stays 1, meaning no anisotropy, when the driver lacks the extension.
    GLfloat driverMax = 1;
    if (gl.EXT_texture_filter_anisotropic) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &driverMax);
    const float anisotropy = o.anisotropy > 0 ? o.anisotropy : driverMax;
    glBindTexture(GL_TEXTURE_2D, renderer.getTexture(board).name);
    if (gl.EXT_texture_filter_anisotropic) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    if (o.maxLevel >= 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, o.maxLevel);
    // Read back from the texture so that the report shows the value the driver really holds, not
    // the one asked for.
    GLfloat set = 1;
    if (gl.EXT_texture_filter_anisotropic) glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &set);
    glBindTexture(GL_TEXTURE_2D, 0);

    const Image* image = renderer.getTexture(board).image();
    std::printf("renderer \"%s\", GL %s; driver maximum anisotropy %g, texture's %g\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)), double(driverMax), double(set));
    std::printf("board texture %dx%d, %d levels, format %d; %s%s, culling %s, "
                "max level %d, %dx%d, seed %u\n",
                image->width, image->height, image->levels, int(image->format),
                o.program ? "board programs" : "fixed-function", o.secondPass ? " + additive pass" : "",
                o.cull ? "on" : "off", o.maxLevel, width, height, o.seed);
    std::fflush(stdout);

    // Does not follow the window's proportions, so --size changes the number of pixels drawn but
    // not the field of view.
    const mat4 projection = perspective(PI / 2, 0.75f, 1, 3000);
    std::mt19937 rng(o.seed);
    float pitch = 0.64f, yaw = 1.83f;
    const Clock::time_point start = Clock::now();
    // Started after loading, so slow loading cannot count as a hang. The thread is never joined;
    // from here on the process has to leave through _exit.
    std::thread(watch, o.watchdog, start, anisotropy).detach();
    double lastReport = 0;
    double slowest = 0;

    for (unsigned long frame = 0;; frame++) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // Checked only between frames, so the last frame may run past the requested time.
        if (o.seconds > 0 && elapsed >= o.seconds) break;
        if (elapsed - lastReport >= 30) {
            lastReport = elapsed;
            std::printf("%.0f s: %lu frames\n", elapsed, frame);
            std::fflush(stdout);
        }
        Pose pose;
        if (o.replay) {
            pose = {vec3{o.pose[0], o.pose[1], o.pose[2]}, o.pose[3], o.pose[4]};
        } else if (o.mouseLook) {
            // Wrapping keeps the angle small, so that a long run does not lose float precision:
            // 6.28 + 0.01 becomes about 0.0068. A negative angle stays negative.
            pitch = std::fmod(pitch + o.turn[0], 2 * PI);
            yaw = std::fmod(yaw + o.turn[1], 2 * PI);
            pose = {vec3{270, 170, 65}, pitch, yaw};
        } else {
            pose = nextPose(rng, frame, pitch, yaw);
        }
        describe(pose, frame);
        const Clock::time_point frameStart = Clock::now();

        glClearColor(0.1f, 0.1f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        // The additive pass draws the same quad again at the same depth, and GL_LESS would reject
        // it.
        glDepthFunc(GL_LEQUAL);
        if (o.cull) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(GL_CW);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection.m);
        // The view matrix undoes the eye's placement, hence the negated angles and position.
        mat4 view = rotationPitchYawRoll(-pose.pitch, -pose.yaw, 0);
        translate(view, -pose.eye);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(view.m);

        // The light follows elapsed time, not the frame number, so the same seed or --pose repeats
        // the views but not the lighting.
        const vec3 light = lightPositionForAngle(float(elapsed) * 0.3f);
        // Environment parameters are shared by all vertex programs, so they can be set before one
        // is selected: 0 holds the light, 1 the eye.
        gl.glProgramEnvParameter4fARB(GL_VERTEX_PROGRAM_ARB, 0, light.x, light.y, light.z, 0);
        gl.glProgramEnvParameter4fARB(GL_VERTEX_PROGRAM_ARB, 1, pose.eye.x, pose.eye.y, pose.eye.z, 0);

        if (o.program) {
            renderer.setVertexShader(vp);
            renderer.setFragmentShader(fp);
        }
        renderer.setTexture(0, board);
        renderer.apply();
        drawBoardQuad();
        if (o.secondPass) {
            renderer.setTexture(0, board);
            renderer.setBlending(ONE, ONE, BLENDMODE_ADD);
            renderer.apply();
            glColor3f(0.2f, 0.2f, 0.2f);
            drawBoardQuad();
            // The current colour persists in GL, so without this the next frame would start with
            // the dim one.
            glColor3f(1, 1, 1);
        }
        renderer.apply();

        swapGLWindow(window);
        // Waits until the GPU has done all the work. Without it the count could advance while
        // commands were still queued, and a hang would be blamed on a later view.
        glFinish();
        framesDone.store(frame + 1);
        const double took = std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (took > slowest) slowest = took;
        // Catches frames that are slow but still finish before the watchdog's limit.
        if (took >= 1) {
            std::lock_guard<std::mutex> lock(poseMutex);
            std::printf("SLOW %.1f s: %s\n", took, poseText);
            std::fflush(stdout);
        }
    }
    const unsigned long frames = framesDone.load();
    std::printf("SURVIVED anisotropy %g: %.0f s, %lu frames, the slowest %.3f s\n", double(anisotropy),
                std::chrono::duration<double>(Clock::now() - start).count(), frames, slowest);
    std::fflush(stdout);
    // The driver's threads may still be busy; leave without tearing the context down.
    _exit(0);
}
