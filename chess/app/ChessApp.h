#pragma once
// The chess screensaver: a BaseApp that plays ChessGame against itself and
// draws it lit by an orbiting light, with shadows on the board and pieces.
//
// ChessApp.cpp: the hooks of start-up, loading and unloading;
// ChessAppFrame.cpp: the frame (drawFrame and its passes).
#include <future>
#include <memory>

#include "assets/Image.h"
#include "chess/game/ChessGame.h"
#include "framework/BaseApp.h"
#include "renderer/gl/OpenGLModel.h"

// The board: one quad in the plane y = 0 over -256..256, texture coordinates 0..1.
void drawBoardQuad();

enum PiecePass { PASS_LIT = 0, PASS_DEPTH = 1, PASS_SHADOW = 2 };

// What the three piece passes draw with: the models (kind k at k - 1), their
// coarse copies for the depth and shadow passes (empty when a file is
// missing: those passes then draw the full model), the noise volume of the
// lit pass and each pass's programs.
struct PieceResources {
    OpenGLModel models[6];
    OpenGLModel coarseModels[6];
    int noiseTexture = -1;
    int pieceVertexProgram = -1;
    int pieceFragmentProgram = -1;
    int depthVertexProgram = -1;
    int depthFragmentProgram = -1;
    int shadowVertexProgram = -1;
    int shadowFragmentProgram = -1;
};

class ChessApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override;
    void resetCamera() override;
    bool init() override;
    bool load() override;
    // Releases the models' buffer objects; the renderer releases the rest.
    bool unload() override;
    bool drawFrame() override;

    // Clears the current target and sets its projection, leaving the
    // modelview matrix current, and the vertex program environment, with
    // lightViewProjection as 2-5. The depth test, culling and the target's
    // clear colour, which the scene never changes, are the renderer's fixed
    // state, given at load.
    void setupFrame(const mat4& lightViewProjection);
    // texture: the shadow target for the lit pass, the board's texture for
    // the shadow pass; the depth pass takes none.
    void drawPieces(PiecePass pass, int texture);

    ChessGame game;
    PieceResources pieces;
    vec3 lightPosition = {0, 0, 0};
    int shadowTarget = -1;
    int boardTexture = -1;
    int lightTexture = -1;
    int boardVertexProgram = -1;
    int boardFragmentProgram = -1;

private:
    bool addProgram(int& handle, bool vertex, const char* file);
    bool addTextureFile(int& handle, bool volume, const char* file);

    // The board's picture, read on a thread of its own while the window and
    // the driver start, for the first load; later loads read it again.
    std::future<std::unique_ptr<Image>> boardPicture;
};
