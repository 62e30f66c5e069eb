// The chess scene on a real GL context: program texts, loading and failures,
// and frames that show board, pieces of both sides, shadows and the light.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Environment.h"
#include "chess/app/ChessApp.h"
#include "renderer/gl/GLTestWindow.h"
#include "renderer/gl/OpenGLRenderer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs the chess application's load and draw paths on a real GL context and judges them by pixels
// read back, GL state and text captured from standard error. The fixture hands the app a renderer
// before each test and takes it down afterwards, while tests reach straight into the app's
// members. Tests that need files switch the current directory to the data first, because the app
// opens them by relative path. Where the app is to draw, init() comes first, then load(), then
// setViewport(), then a frame. Tests that damage data do so in a temporary copy.
fs::path binDirectory()
{
    const char* dir = std::getenv("ZORVA_BIN_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

// Makes dir the current directory for the object's lifetime.
class CurrentDirectory {
public:
    // The old directory is recorded in the initialiser list, before the body switches, so the
    // destructor has somewhere to return to. A dir that cannot be entered makes the constructor
    // throw.
    explicit CurrentDirectory(const fs::path& dir) : previous(fs::current_path()) { fs::current_path(dir); }
    ~CurrentDirectory() { fs::current_path(previous); }

private:
    fs::path previous;
};

// A copy of the run-time data that a test may break.
void copyData(const fs::path& to)
{
    // Each directory keeps its name under the target, so the same relative paths work in the copy.
    // Without an overwrite option fs::copy throws on a file that already exists, so the target has
    // to start without these files.
    for (const char* dir : {"Models", "Textures", "Chess"})
        fs::copy(binDirectory() / dir, to / dir, fs::copy_options::recursive);
}

// One colour sample with channels from 0 to 255, held as int so that the tests can subtract and
// scale them freely. The luminance weights 2, 5 and 1 add up to 8, which keeps the result in the
// same range: (80, 40, 16) gives 376 / 8 = 47.
struct Pixel {
    int r, g, b;
    int luminance() const { return (2 * r + 5 * g + b) / 8; }
};

class ChessSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because the renderer below is built from this window and its context.
        REQUIRE_GL(window);
        // Message boxes go to standard error only.
        environment.unset("DISPLAY");
        environment.unset("WAYLAND_DISPLAY");
        app.renderer = new OpenGLRenderer(window.window, window.context);
    }
    // Google Test calls this even when SetUp stopped early, hence the null check. The resources
    // are released while the window member, and so the context, still exists. Clearing the pointer
    // keeps the app from holding a deleted renderer when it is destroyed later.
    void TearDown() override
    {
        if (app.renderer) {
            app.renderer->releaseAll();
            delete app.renderer;
            app.renderer = nullptr;
        }
    }

    // Draws two frames at time (the first fills the shadow target) with the game at rest.
    std::vector<Pixel> drawAt(float time)
    {
        // The last update is set to the same moment as the frame, so no time has passed for the
        // game to act on. Two calls with one time then differ only by what the test changed in
        // between.
        app.time = time;
        app.game.state = Waiting;
        app.game.stateDuration = 2;
        app.game.lastUpdateTime = time;
        app.drawFrame();
        app.drawFrame();
        return readPixels();
    }

    std::vector<Pixel> readPixels()
    {
        // Four bytes per pixel keep each row a multiple of four, so GL's default pack alignment
        // adds no padding and the buffer can be indexed without gaps. Row 0 is the bottom of the
        // image.
        std::vector<unsigned char> rgba(size_t(window.width) * window.height * 4);
        glReadPixels(0, 0, window.width, window.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<Pixel> pixels(size_t(window.width) * window.height);
        for (size_t i = 0; i < pixels.size(); i++) pixels[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]};
        return pixels;
    }

    // Members are destroyed in reverse order, so the window outlives the app.
    GLTestWindow window{400, 300};
    Environment environment;
    ChessApp app;
};

} // namespace

TEST_F(ChessSceneTest, ProgramTextsCompile)
{
    const char* files[] = {"Pieces.vsh", "Pieces.fsh", "Depth.vsh", "Depth.fsh",
                           "ProjectedShadow.vsh", "ProjectedShadow.fsh", "ChessBoard.vsh", "ChessBoard.fsh"};
    for (const char* file : files) {
        std::ifstream in(binDirectory() / "Chess" / file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const GLenum target = std::string(file).find(".vsh") != std::string::npos ? GL_VERTEX_PROGRAM_ARB
                                                                                  : GL_FRAGMENT_PROGRAM_ARB;
        GLuint program = 0;
        gl.glGenProgramsARB(1, &program);
        gl.glBindProgramARB(target, program);
        // Drains errors left by earlier calls, so that the check below sees only what loading this
        // text raised.
        while (glGetError() != GL_NO_ERROR) {}
        gl.glProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB, GLsizei(text.size()), text.data());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR))
            << file << ": " << reinterpret_cast<const char*>(glGetString(GL_PROGRAM_ERROR_STRING_ARB));
        // A program can load without error and still exceed what the hardware runs natively, so
        // this is asked separately.
        GLint native = 0;
        gl.glGetProgramivARB(target, GL_PROGRAM_UNDER_NATIVE_LIMITS_ARB, &native);
        EXPECT_EQ(native, 1) << file;
        gl.glDeleteProgramsARB(1, &program);
    }
}

TEST_F(ChessSceneTest, DrawsBoardPiecesShadowsAndTheLight)
{
    CurrentDirectory data(binDirectory());
    ASSERT_TRUE(app.init());
    app.resetCamera();
    ASSERT_TRUE(app.load());
    // An index of -1 stands for a resource that was not loaded, so 0 is already a valid one.
    EXPECT_GE(app.shadowTarget, 0);
    EXPECT_GE(app.boardTexture, 0);
    EXPECT_GE(app.pieces.noiseTexture, 0);
    EXPECT_GE(app.fontTexture, 0);
    app.setViewport(window.width, window.height);
    // The lit pass reads the shadow map at texel centres: nearest sampling.
    GLint bound = 0, magnify = 0, minify = 0;
    // The current binding is saved and put back, so the query leaves the texture state as the app
    // had it.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, app.renderer->getTexture(app.shadowTarget).name);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnify);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minify);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    EXPECT_EQ(magnify, GL_NEAREST);
    EXPECT_EQ(minify, GL_NEAREST);

    // At 33.3 s the light stands beyond the board, facing the eye.
    const float time = 100.0f / 3;
    const std::vector<Pixel> scene = drawAt(time);
    // Only the kind is cleared. With the same time for both images, pixels that differ come from
    // the pieces and their shadows.
    for (Square& square : app.game.board) square.kind = PIECE_EMPTY;
    const std::vector<Pixel> empty = drawAt(time);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    int gold = 0, darkPiece = 0, shadow = 0, board = 0;
    for (size_t i = 0; i < scene.size(); i++) {
        const Pixel& p = scene[i];
        const Pixel& e = empty[i];
        // Counted on the empty board before unchanged pixels are skipped. Green must exceed 80% of
        // red: (100, 90, 80) passes with 900 > 800, while a brown (120, 80, 40) fails with 800
        // against 960.
        board += e.luminance() > 30 && e.g * 10 > e.r * 8;  // green or white marble, not wood
        if (p.r == e.r && p.g == e.g && p.b == e.b) continue;
        // (200, 150, 50) counts: green 150 is above 110 and blue 50 is below 75. This band and the
        // next overlap where green is between 55% and 62% of red, so one pixel may add to both.
        gold += p.r > 60 && p.g > p.r * 55 / 100 && p.b < p.g / 2;
        darkPiece += p.r > p.g && p.g > p.b && p.g < p.r * 62 / 100;
        // Board that keeps its hue but loses most of its light.
        shadow += e.luminance() > 60 && p.g * 10 > p.r * 8 && p.luminance() * 10 < e.luminance() * 4;
    }
    // 400 by 300 gives 120000 pixels, so the board has to fill more than 24000.
    const int total = int(scene.size());
    EXPECT_GT(board, total / 5);
    EXPECT_GT(gold, 300);
    EXPECT_GT(darkPiece, 300);
    EXPECT_GT(shadow, 300);

    // The sprite: a bright spot above the board, in the dark.
    int spriteBright = 0;
    // Rows run upwards from the bottom, so 225 to 299 are the top quarter of the window.
    for (int y = window.height * 3 / 4; y < window.height; y++)
        for (int x = 0; x < window.width; x++) {
            const Pixel& p = scene[size_t(y) * window.width + x];
            spriteBright += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(spriteBright, 3);
}

TEST_F(ChessSceneTest, FlattenedShadowsKeepAFifthOfTheBoardAndStayOnIt)
{
    CurrentDirectory data(binDirectory());
    ASSERT_TRUE(app.init());
    app.resetCamera();
    ASSERT_TRUE(app.load());
    app.setViewport(window.width, window.height);

    // Kings along the far edge; at time 0 the light stands at (315, 160, 0),
    // so their shadows reach far beyond the board's edge.
    for (Square& square : app.game.board) square = {PIECE_EMPTY, 0};
    for (int y = 0; y < 8; y++) app.game.at(0, y) = {PIECE_KING, y % 2};
    const mat4 flatten = planarShadow(Plane(0, 1, 0, 0), {315, 160, 0});
    const float top[4] = {-168, 79.24f, -168, 1};
    float tip[4] = {0, 0, 0, 0};
    // Multiplies the matrix by a column vector; the result is homogeneous and needs the division
    // by tip[3]. The ray from the light through this point meets the ground at 315 - 483 * 160 /
    // 80.76, about -642, far past the edge at -256. The assertion ensures that the test really has
    // shadows to cut off.
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) tip[r] += flatten.at(r, c) * top[c];
    ASSERT_LT(tip[0] / tip[3], -256);
    drawAt(0);

    // The shadows alone, then the board alone at a fifth of its texture.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // All flattened pieces lie in the plane y = 0, where depths tie and rounding would pick the
    // winner.
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    // Points are flattened onto the board first and then taken into view space.
    glLoadMatrixf(multiply(app.view, planarShadow(Plane(0, 1, 0, 0), app.lightPosition)).m);
    app.drawPieces(PASS_SHADOW, app.boardTexture);
    const std::vector<Pixel> shadow = readPixels();

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadMatrixf(app.view.m);
    app.renderer->setTexture(0, app.boardTexture);
    app.renderer->apply();
    // The colour scales the texture, so a texel of 200 becomes 40. It is current GL state and
    // stays until it is set back to white after the quad.
    glColor3f(0.2f, 0.2f, 0.2f);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-256, 0, 256);
    glTexCoord2f(1, 0);
    glVertex3f(256, 0, 256);
    glTexCoord2f(1, 1);
    glVertex3f(256, 0, -256);
    glTexCoord2f(0, 1);
    glVertex3f(-256, 0, -256);
    glEnd();
    glColor3f(1, 1, 1);
    const std::vector<Pixel> fifth = readPixels();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    int shadowed = 0, offBoard = 0, unlike = 0;
    for (size_t i = 0; i < shadow.size(); i++) {
        const Pixel& s = shadow[i];
        const Pixel& f = fifth[i];
        // Black means that no shadow was drawn here. A shadow pixel over black in the other image
        // lies off the board, and one level of difference per channel is allowed for rounding: 40
        // matches 41 but not 42.
        if (s.r == 0 && s.g == 0 && s.b == 0) continue;
        shadowed++;
        offBoard += f.r == 0 && f.g == 0 && f.b == 0;
        unlike += std::abs(s.r - f.r) > 1 || std::abs(s.g - f.g) > 1 || std::abs(s.b - f.b) > 1;
    }
    // Without this, an image with no shadows at all would pass the two zero checks below.
    EXPECT_GT(shadowed, 500);
    EXPECT_EQ(offBoard, 0);
    EXPECT_EQ(unlike, 0);
}

TEST_F(ChessSceneTest, ANewRendererLoadsEverythingAgainAndTheGameGoesOn)
{
    CurrentDirectory data(binDirectory());
    ASSERT_TRUE(app.init());
    ASSERT_TRUE(app.load());
    app.game.seedRandom(5);
    // 120 updates, up to 29.75 s. A step of 0.25 is exact in binary, so the times do not drift,
    // and the fixed seed precedes the first update.
    for (float t = 0; t < 30; t += 0.25f) app.game.update(t);
    Square board[64];
    std::copy(std::begin(app.game.board), std::end(app.game.board), board);
    const GameState state = app.game.state;

    // As when the window is replaced: the old renderer goes, a new one loads.
    app.renderer->releaseAll();
    delete app.renderer;
    app.renderer = new OpenGLRenderer(window.window, window.context);
    // The models outlive the renderer, and GL may hand out the same buffer names again. Zeroing
    // them makes a non-zero name after load() proof of a new upload.
    for (const OpenGLModel& model : app.pieces.models)
        static_cast<OpenGLBatch*>(model.getBatch(0))->vertexBuffer = 0;
    ASSERT_TRUE(app.load());
    EXPECT_GE(app.shadowTarget, 0);
    EXPECT_GE(app.boardFragmentProgram, 0);
    for (const OpenGLModel& model : app.pieces.models)
        EXPECT_NE(static_cast<OpenGLBatch*>(model.getBatch(0))->vertexBuffer, 0u) << "first batch uploaded again";
    EXPECT_EQ(app.game.state, state);
    for (int i = 0; i < 64; i++) EXPECT_EQ(app.game.board[i].kind, board[i].kind);
}

TEST_F(ChessSceneTest, RejectedProgramShowsTheErrorAndStopsLoading)
{
    TempDir dir;
    copyData(dir.path());
    // The operand nowhere is never declared, so the assembler rejects the text although its header
    // is valid.
    std::ofstream(dir.file("Chess/Depth.fsh"), std::ios::trunc) << "!!ARBfp1.0\nMOV result.color, nowhere;\nEND\n";
    CurrentDirectory data(dir.path());
    ASSERT_TRUE(app.init());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.load());
    const std::string messages = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    EXPECT_EQ(messages.rfind("Error: ", 0), 0u) << messages;
    EXPECT_GT(messages.size(), std::string("Error: \n").size()) << "the program error text";
    EXPECT_GE(app.pieces.depthFragmentProgram, 0);
    EXPECT_EQ(app.pieces.shadowVertexProgram, -1) << "nothing after the failed program is loaded";
    EXPECT_EQ(app.boardTexture, -1);
}

TEST_F(ChessSceneTest, MissingExtensionIsNamed)
{
    CurrentDirectory data(binDirectory());
    gl.EXT_texture3D = false;
    testing::internal::CaptureStderr();
    // init() is not called, so the refusal cannot depend on models having been read.
    EXPECT_FALSE(app.load());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Missing extensions: The following"), std::string::npos) << messages;
    EXPECT_NE(messages.find("using:\n\nGL_EXT_texture3D\n\nThis application will now exit."), std::string::npos)
        << messages;
    EXPECT_EQ(app.shadowTarget, -1);
}

TEST_F(ChessSceneTest, MissingModelIsNamed)
{
    TempDir dir;
    copyData(dir.path());
    fs::remove(dir.path() / "Models/Chess/Bishop.zmdl");
    // Declared after the TempDir and so destroyed before it: the process has left the directory by
    // then.
    CurrentDirectory data(dir.path());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.init());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Models/Chess/Bishop.zmdl"), std::string::npos) << messages;
    EXPECT_EQ(app.pieces.models[1].getBatchCount(), 1) << "the models before it are read";
}

TEST_F(ChessSceneTest, CoarseCopiesServeTheDepthAndShadowPassesAndMayBeMissing)
{
    {
        CurrentDirectory data(binDirectory());
        ASSERT_TRUE(app.init());
    }
    for (int i = 0; i < 6; i++) {
        ASSERT_EQ(app.pieces.coarseModels[i].getBatchCount(), 1);
        EXPECT_LT(app.pieces.coarseModels[i].getBatch(0)->indexCount, app.pieces.models[i].getBatch(0)->indexCount);
    }

    // Without the pawn's copy the program starts, says nothing, and those
    // passes draw the pawn's full model.
    TempDir dir;
    copyData(dir.path());
    fs::remove(dir.path() / "Models/Chess/Pawn.coarse.zmdl");
    CurrentDirectory data(dir.path());
    ChessApp second;
    // The renderer is borrowed from the fixture's app. The pointer is cleared at the end of the
    // test, because TearDown still has to release and delete the renderer.
    second.renderer = app.renderer;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(second.init());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(second.pieces.coarseModels[0].getBatchCount(), 0);
    EXPECT_EQ(second.pieces.coarseModels[1].getBatchCount(), 1);
    second.resetCamera();
    ASSERT_TRUE(second.load());
    second.setViewport(window.width, window.height);
    second.time = 1;
    second.drawFrame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    second.renderer = nullptr;
}
