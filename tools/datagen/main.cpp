// zorva-datagen <output directory>: writes the piece models, their coarse copies and
// the textures the chess scene reads, under Models/Chess/ and Textures/ of the directory.
#include "tools/datagen/ModelFile.h"
#include "tools/datagen/Pieces.h"
#include "tools/datagen/Textures.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// An existing directory counts as success, so the tool can run again over its earlier output.
bool makeDirectory(const std::string& path) { return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST; }

// Hands ok back unchanged, so a write can be reported and added to the overall result in one
// expression.
bool report(bool ok, const std::string& path)
{
    if (!ok) std::fprintf(stderr, "zorva-datagen: could not write %s\n", path.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorva-datagen <output directory>\n");
        return 2;
    }
    const std::string root = argv[1];
    // mkdir makes one level at a time, so parents come before children; || stops at the first
    // failure.
    if (!makeDirectory(root) || !makeDirectory(root + "/Models") || !makeDirectory(root + "/Models/Chess") ||
        !makeDirectory(root + "/Textures")) {
        std::fprintf(stderr, "zorva-datagen: could not make the directories under %s\n", root.c_str());
        return 1;
    }
    bool ok = true;
    for (const PieceModel& piece : kPieceModels) {
        // Built once and used for both files, so the coarse copy derives from exactly the mesh
        // that was written.
        const Mesh mesh = piece.build();
        std::string path = root + "/Models/Chess/" + piece.name + ".zmdl";
        // &= evaluates its right side even when ok is already false. After a failed write the
        // remaining files are still attempted, and the exit code becomes 1.
        ok &= report(writeModelFile(path.c_str(), mesh), path);
        std::string coarse = root + "/Models/Chess/" + piece.name + ".coarse.zmdl";
        ok &= report(writeModelFile(coarse.c_str(), coarseCopy(mesh)), coarse);
    }
    std::string board = root + "/Textures/ChessBoard4.dds";
    // Uncompressed: a software rasteriser decodes DXT1 again at every fetch.
    ok &= report(writePictureDDS(board.c_str(), boardPicture(2048)), board);
    std::string turbulence = root + "/Textures/Turb32.dds";
    ok &= report(writeVolumeDDS(turbulence.c_str(), 32, turbulenceVolume(32)), turbulence);
    std::string font = root + "/Textures/font2.dds";
    Picture glyphs;
    // Unlike a failed write, an unreadable font ends the run here; the files written before it
    // stay on disk.
    if (!fontPicture(kFontPath, 32, glyphs)) {
        std::fprintf(stderr, "zorva-datagen: could not read the font %s\n", kFontPath);
        return 1;
    }
    ok &= report(writePictureDDS(font.c_str(), glyphs), font);
    return ok ? 0 : 1;
}
