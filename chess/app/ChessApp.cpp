// The chess application's hooks: pixel format, eye, start-up and loading.
#include "chess/app/ChessApp.h"

#include <ctime>
#include <string>

#include "chess/scene/RequiredExtensions.h"
#include "platform/MessageBox.h"
#include "renderer/gl/GLExtensions.h"
#include "renderer/gl/OpenGLRenderer.h"
#include "renderer/gl/PbufferRenderTarget.h"
#include "renderer/Renderer.h"

namespace {

const char* const modelFiles[6] = {
    "Models/Chess/Pawn.zmdl", "Models/Chess/Knight.zmdl", "Models/Chess/Bishop.zmdl",
    "Models/Chess/Rook.zmdl", "Models/Chess/Queen.zmdl",  "Models/Chess/King.zmdl",
};

const char* const BOARD_TEXTURE = "Textures/ChessBoard4.dds";

const char* const coarseModelFiles[6] = {
    "Models/Chess/Pawn.coarse.zmdl", "Models/Chess/Knight.coarse.zmdl", "Models/Chess/Bishop.coarse.zmdl",
    "Models/Chess/Rook.coarse.zmdl", "Models/Chess/Queen.coarse.zmdl",  "Models/Chess/King.coarse.zmdl",
};

// Nearest sampling for a 2D texture, leaving the unit's binding as it was.
void sampleNearest(unsigned texture)
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

void uploadFirstBatches(OpenGLModel (&models)[6])
{
    for (OpenGLModel& model : models)
        if (model.getBatchCount() > 0) static_cast<OpenGLBatch*>(model.getBatch(0))->upload();
}

// Forgets errors left by earlier calls, so that a check sees only its own.
void clearGLErrors()
{
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {}
}

} // namespace

void ChessApp::getPixelFormatRequest(PixelFormatRequest& request)
{
    request.redBits = request.greenBits = request.blueBits = request.alphaBits = 8;
    request.depthBits = 24;
}

void ChessApp::resetCamera()
{
    cameraPosition = vec3{270, 170, 65};
    cameraAngles = EulerAngles{0.64f, 1.83f, 0};
}

bool ChessApp::init()
{
    for (int i = 0; i < 6; i++) {
        if (!pieces.models[i].load(dataFile(modelFiles[i]).getText())) {
            reportUnreadableDataFile("piece model", modelFiles[i]);
            return false;
        }
    }
    // A coarse copy that cannot be read leaves its model to those passes.
    for (int i = 0; i < 6; i++) pieces.coarseModels[i].load(dataFile(coarseModelFiles[i]).getText());
    // The board's 16 MB are read while the driver loads, and given the alpha
    // channel drivers store anyway, so that its upload is a plain copy.
    boardPicture = std::async(std::launch::async, [path = std::string(dataFile(BOARD_TEXTURE).getText())] {
        std::unique_ptr<Image> picture(readTextureImage(path.c_str(), 0, OpenGLRenderer::RGB_ORDER));
        if (picture) picture->addOpaqueAlpha();
        return picture;
    });
    game.seedRandom(uint32_t(std::time(nullptr)));
    return true;
}

// Adds one program; an error from the graphics library shows its program
// error text and fails, as does a file that cannot be read.
bool ChessApp::addProgram(int& handle, bool vertex, const char* file)
{
    clearGLErrors();
    String path = dataFile(file);
    handle = vertex ? renderer->addVertexShader(path.getText())
                    : renderer->addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, path.getText());
    if (glGetError() != GL_NO_ERROR) {
        const GLubyte* text = glGetString(GL_PROGRAM_ERROR_STRING_ARB);
        showMessageBox("Error", text ? reinterpret_cast<const char*>(text) : "", MESSAGE_ERROR);
        return false;
    }
    if (handle == -1) reportUnreadableDataFile("program", file);
    return handle != -1;
}

// Adds one texture from its file (a volume when volume); one that cannot be
// read is reported and fails.
bool ChessApp::addTextureFile(int& handle, bool volume, const char* file)
{
    String path = dataFile(file);
    handle = volume ? renderer->addTexture3D(path.getText(), 0) : renderer->addTexture(path.getText(), 0);
    if (handle == -1) reportUnreadableDataFile("texture", file);
    return handle != -1;
}

bool ChessApp::load()
{
    // The shadow's render target is a pbuffer bound as a texture where the
    // window system offers it, else a framebuffer object.
    const bool pbuffers = renderTargetsArePbuffers();
    const RequiredExtension required[] = {
        {"GL_ARB_vertex_program", gl.ARB_vertex_program},
        {"GL_ARB_fragment_program", gl.ARB_fragment_program},
        {"GL_EXT_texture3D", gl.EXT_texture3D},
        pbuffers ? RequiredExtension{"WGL_ARB_render_texture", gl.WGL_ARB_render_texture}
                 : RequiredExtension{"GL_EXT_framebuffer_object", gl.EXT_framebuffer_object},
    };
    String text;
    if (missingExtensionsText(required, 4, text)) {
        showMessageBox("Missing extensions", text.getText(), MESSAGE_ERROR);
        return false;
    }

    FixedState fixedState;
    fixedState.depthTest = fixedState.cullBackFaces = true;
    // The depth target clears to the farthest depth.
    for (float& channel : fixedState.targetClearColor) channel = 1;
    renderer->setFixedState(fixedState);
    shadowTarget = renderer->addRenderTarget(1024, 1024, false, false, 0);
    // The lit pass reads the map at texel centres only, where nearest
    // sampling gives what linear does, for less work.
    if (shadowTarget >= 0) sampleNearest(renderer->getTexture(shadowTarget).name);

    uploadFirstBatches(pieces.models);
    uploadFirstBatches(pieces.coarseModels);
    if (!addTextureFile(pieces.noiseTexture, true, "Textures/Turb32.dds")) return false;
    if (!addProgram(pieces.pieceVertexProgram, true, "Chess/Pieces.vsh") ||
        !addProgram(pieces.pieceFragmentProgram, false, "Chess/Pieces.fsh") ||
        !addProgram(pieces.depthVertexProgram, true, "Chess/Depth.vsh") ||
        !addProgram(pieces.depthFragmentProgram, false, "Chess/Depth.fsh") ||
        !addProgram(pieces.shadowVertexProgram, true, "Chess/ProjectedShadow.vsh") ||
        !addProgram(pieces.shadowFragmentProgram, false, "Chess/ProjectedShadow.fsh"))
        return false;

    lightTexture = renderer->addFalloffTexture(64, 0);
    if (boardPicture.valid()) {
        Image* picture = boardPicture.get().release();
        boardTexture = picture ? renderer->addTexture(picture, 0) : -1;
        if (boardTexture == -1) {
            reportUnreadableDataFile("texture", BOARD_TEXTURE);
            return false;
        }
    } else if (!addTextureFile(boardTexture, false, BOARD_TEXTURE)) {
        return false;
    }
    if (!addTextureFile(fontTexture, false, "Textures/font2.dds")) return false;
    projection = perspective(PI / 2, 0.75f, 1, 3000);

    return addProgram(boardVertexProgram, true, "Chess/ChessBoard.vsh") &&
           addProgram(boardFragmentProgram, false, "Chess/ChessBoard.fsh");
}

bool ChessApp::unload()
{
    for (OpenGLModel& model : pieces.models) model.release();
    for (OpenGLModel& model : pieces.coarseModels) model.release();
    return true;
}
