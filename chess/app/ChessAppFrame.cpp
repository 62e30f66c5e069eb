// The chess application's frame: light, game, depth pass, board, flattened
// shadows, lit pieces and the light sprite.
#include <GL/gl.h>

#include <algorithm>

#include "chess/app/ChessApp.h"
#include "chess/scene/OrbitingLight.h"
#include "chess/scene/PiecePlacement.h"
#include "renderer/gl/GLExtensions.h"
#include "renderer/Renderer.h"

namespace {

// Draws a frame as a fixed series of passes over one game position. drawFrame first updates the
// light and the game, then fills the shadow target from the light's viewpoint, and draws the
// board, the flattened shadows, the lit pieces and the light sprite in the window. setupFrame
// prepares whichever target is current, and the modelview matrix loaded after it decides what a
// pass sees. drawPieces serves three of the passes and relies on its caller having loaded that
// matrix.
const float BOARD_HALF_SIZE = 256.0f;

} // namespace

void drawBoardQuad()
{
    const float h = BOARD_HALF_SIZE;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-h, 0, h);
    glTexCoord2f(1, 0);
    glVertex3f(h, 0, h);
    glTexCoord2f(1, 1);
    glVertex3f(h, 0, -h);
    glTexCoord2f(0, 1);
    glVertex3f(-h, 0, -h);
    glEnd();
}

namespace {

void drawLightSprite(const mat4& view, const vec3& light)
{
    // Paired with the order of lightSpriteCorners: upper left, upper right, lower right, lower
    // left.
    static const float texCoords[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    vec3 corners[4];
    lightSpriteCorners(view, light, corners);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; i++) {
        glTexCoord2fv(texCoords[i]);
        glVertex3f(corners[i].x, corners[i].y, corners[i].z);
    }
    glEnd();
}

// setupFrame leaves the modelview matrix current.
void loadModelview(const mat4& m)
{
    glLoadMatrixf(m.m);
}

} // namespace

void ChessApp::setupFrame(const mat4& lightViewProjection)
{
    // The clear acts on the current render target, so the target must be chosen before this call.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.m);
    glMatrixMode(GL_MODELVIEW);

    // Environment parameters are shared by all vertex programs, so they survive the program
    // changes between passes.
    gl.glProgramEnvParameter4fARB(GL_VERTEX_PROGRAM_ARB, 0, lightPosition.x, lightPosition.y, lightPosition.z, 0);
    gl.glProgramEnvParameter4fARB(GL_VERTEX_PROGRAM_ARB, 1, cameraPosition.x, cameraPosition.y, cameraPosition.z, 0);
    // The matrix is stored by columns, as glLoadMatrixf takes it. Transposing makes each row four
    // adjacent floats: row 3 starts at float 12 and goes to parameter 5.
    const mat4 rows = transpose(lightViewProjection);
    for (int i = 0; i < 4; i++) gl.glProgramEnvParameter4fvARB(GL_VERTEX_PROGRAM_ARB, 2 + i, rows.m + 4 * i);
}

bool ChessApp::drawFrame()
{
    const LightFrame light = computeLight(time, projection);
    lightPosition = light.position;
    // Updated before the first pass, so that the depth map, the shadows and the lit pieces show
    // the same position.
    game.update(time);

    // The view moves the world opposite to the camera, hence the negated angles and position.
    view = rotationPitchYawRoll(-cameraAngles.pitch, -cameraAngles.yaw, -cameraAngles.roll);
    translate(view, -cameraPosition);

    // Without a shadow target the depth pass would land in the window.
    if (shadowTarget >= 0) {
        renderer->setRenderTarget(shadowTarget);
        setupFrame(light.viewProjection);
        loadModelview(light.view);
        drawPieces(PASS_DEPTH, -1);
        renderer->setRenderTarget(-1);
    }

    // Needed again after the depth pass, because its clear reached only the shadow target.
    setupFrame(light.viewProjection);
    loadModelview(view);

    renderer->setVertexShader(boardVertexProgram);
    renderer->setFragmentShader(boardFragmentProgram);
    renderer->setTexture(0, boardTexture);
    renderer->apply();
    drawBoardQuad();

    // The board program adds the fifth of the board that the shadows keep,
    // and the shadows draw that fifth of the board where they fall, so the
    // board is drawn once.
    glDisable(GL_DEPTH_TEST);
    // Points are flattened onto y = 0 along the rays from the light, then taken to eye space. The
    // shadows lie in the board's own plane, where a depth test would give uneven results; while it
    // is off, no depth is written either.
    loadModelview(multiply(view, planarShadow(Plane(0, 1, 0, 0), lightPosition)));
    drawPieces(PASS_SHADOW, boardTexture);

    // Back on before the lit pieces, which need it to hide one another.
    glEnable(GL_DEPTH_TEST);
    loadModelview(view);
    drawPieces(PASS_LIT, shadowTarget);
    glColor3f(1, 1, 1);

    renderer->setTexture(0, lightTexture);
    // Additive blending needs the scene's colours already in place, so the sprite comes last. The
    // depth test is still on, so nearer pieces cover it.
    renderer->setBlending(ONE, ONE, BLENDMODE_ADD);
    renderer->apply();
    drawLightSprite(view, lightPosition);
    return true;
}

// Expects the target, the projection and the modelview matrix to be set already.
void ChessApp::drawPieces(PiecePass pass, int texture)
{
    const MoveAnimation animation = moveAnimation(game);

    switch (pass) {
    case PASS_LIT:
        renderer->setVertexShader(pieces.pieceVertexProgram);
        renderer->setFragmentShader(pieces.pieceFragmentProgram);
        renderer->setTexture(0, pieces.noiseTexture);
        renderer->setTexture(1, texture);
        break;
    case PASS_DEPTH:
        renderer->setVertexShader(pieces.depthVertexProgram);
        renderer->setFragmentShader(pieces.depthFragmentProgram);
        break;
    case PASS_SHADOW:
        renderer->setVertexShader(pieces.shadowVertexProgram);
        renderer->setFragmentShader(pieces.shadowFragmentProgram);
        renderer->setTexture(0, texture);
        break;
    }
    // Must come before the loop: program local parameters go to the program bound at the time they
    // are set.
    renderer->apply();

    // The lit pieces nearest the eye first, and the depth pass's nearest the
    // light, so that the depth test throws away the hidden fragments of the
    // pieces behind them before they are shaded.
    struct Draw {
        const Square* square;
        PiecePlacement placement;
        // Squared, which sorts the same way as the true distance and saves a square root.
        float distance;
    } draws[64];
    // There is at most one entry per square, so 64 entries cannot overflow.
    int count = 0;
    const vec3 from = pass == PASS_DEPTH ? lightPosition : cameraPosition;
    for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++) {
            const Square& square = game.at(x, y);
            if (square.kind == PIECE_EMPTY) continue;
            const PiecePlacement placement = placePiece(game, animation, x, y);
            // The middle of the piece's height, so that tall and short pieces are compared fairly.
            const vec3 middle{placement.x, placement.lift + pieceHeight[square.kind] / 2, placement.z};
            draws[count++] = {&square, placement, lengthSquared(middle - from)};
        }
    }
    // The shadow pass runs without a depth test, so sorting would save it nothing. The stable sort
    // keeps board order between equal distances.
    if (pass != PASS_SHADOW)
        std::stable_sort(draws, draws + count, [](const Draw& a, const Draw& b) { return a.distance < b.distance; });

    for (int i = 0; i < count; i++) {
        const Square& square = *draws[i].square;
        if (pass == PASS_LIT) {
            gl.glProgramLocalParameter4fvARB(GL_FRAGMENT_PROGRAM_ARB, 0, pieceMaterial[square.side][0]);
            gl.glProgramLocalParameter4fvARB(GL_FRAGMENT_PROGRAM_ARB, 1, pieceMaterial[square.side][1]);
        }
        const PieceParameters parameters = placementParameters(square.side, draws[i].placement);
        for (int k = 0; k < 3; k++) gl.glProgramLocalParameter4fvARB(GL_VERTEX_PROGRAM_ARB, k, parameters.local[k]);
        // Kinds start at 1 for the pawn, which is model 0; empty squares were skipped above, so
        // the index is never -1.
        OpenGLModel& coarse = pieces.coarseModels[square.kind - 1];
        if (pass != PASS_LIT && coarse.getBatchCount() > 0) coarse.draw();
        else pieces.models[square.kind - 1].draw();
    }
}
