// Call order of the API-neutral renderer, seen through a recording
// implementation of its virtual operations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "assets/Image.h"
#include "renderer/RenderTarget.h"
#include "renderer/Renderer.h"
#include "support/TempDir.h"

namespace {

using Calls = std::vector<std::string>;

// The overloads of call build the text of one entry, with no space after a comma:
// call("applyBlending", 1, 2, 3) gives "applyBlending(1,2,3)". Recorded and expected entries go
// through the same functions, so a plain string comparison is enough.
std::string call(const char* name, int a) { return std::string(name) + "(" + std::to_string(a) + ")"; }
std::string call(const char* name, int a, int b) { return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")"; }
std::string call(const char* name, int a, int b, int c)
{
    return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ")";
}

// Writes into the renderer's own list, so that entries of a target and of its renderer stand in
// one common order. Only destroy and makeCurrent leave an entry; the other operations answer
// silently.
class RecordingTarget : public RenderTarget {
public:
    explicit RecordingTarget(Calls& calls) : calls(calls) {}
    bool bindAsTexture() override { return true; }
    bool releaseAsTexture() override { return true; }
    bool create(int, int, bool, bool, int) override { return createResult; }
    bool destroy() override { calls.push_back("destroy"); return true; }
    bool makeCurrent() override { calls.push_back("makeCurrent"); return true; }
    bool doNothing() override { return true; }
    bool isLost() override { return false; }
    bool setCubeFace(int) override { return true; }
    // Far above the small numbers that nextName hands out, so an entry with 900 can only mean the
    // render target.
    unsigned getTextureName() const override { return 900; }

    // A reference to the renderer's list, so the target must not outlive the renderer that made
    // it.
    Calls& calls;
    // Set to false to make create report failure.
    bool createResult = true;
};

class RecordingRenderer : public Renderer {
public:
    // Construction leaves calls empty, so a test may compare the whole list after its first apply
    // without clearing it.
    explicit RecordingRenderer(int units)
    {
        unitCount = units;
        rgbOrder = true;
        resetToDefaults();
    }
    // Releasing has to happen here: in the base class destructor the overrides below would no
    // longer be reached and the list would already be gone.
    ~RecordingRenderer() override { releaseAll(); }

    void createTexture(Texture& t) override
    {
        // A render target takes no number from nextName and leaves t.name alone, whereas an
        // ordinary texture gets the next one, starting at 1.
        if (t.isRenderTarget) t.images[0] = new RecordingTarget(calls);
        else t.name = ++nextName;
        calls.push_back("createTexture");
    }
    void deleteTexture(Texture& t) override
    {
        // Logged before the target is destroyed, which is why "deleteTexture(900)" comes ahead of
        // "destroy" in the expected lists.
        calls.push_back(call("deleteTexture", int(t.name)));
        if (t.isRenderTarget) {
            // The target was allocated in createTexture and is owned by the texture, so it is
            // destroyed and then deleted here.
            t.renderTarget()->destroy();
            delete t.renderTarget();
        }
    }
    bool uploadTexture(Texture&) override { calls.push_back("uploadTexture"); return uploadResult; }
    void unbindAllTextures() override { calls.push_back("unbindAllTextures"); }
    void createFragmentShader(FragmentShader& s) override
    {
        // Textures and both kinds of shader draw on one counter, so names follow the order of
        // creation across all three. A name left at 0 stands for a program that could not be made.
        if (makesPrograms) s.name = ++nextName;
        calls.push_back("createFragmentShader");
    }
    void deleteFragmentShader(FragmentShader& s) override { calls.push_back(call("deleteFragmentShader", int(s.name))); }
    // Copies exactly s.length bytes, so an empty program file yields an empty string rather than
    // leaving the previous text in place.
    void uploadFragmentShader(FragmentShader& s) override { uploadedText.assign(s.text, size_t(s.length)); }
    void createVertexShader(VertexShader& s) override
    {
        if (makesPrograms) s.name = ++nextName;
        calls.push_back("createVertexShader");
    }
    void deleteVertexShader(VertexShader& s) override { calls.push_back(call("deleteVertexShader", int(s.name))); }
    void uploadVertexShader(VertexShader& s) override { uploadedText.assign(s.text, size_t(s.length)); }
    bool makeWindowCurrent() override { calls.push_back("makeWindowCurrent"); return true; }
    void setActiveUnit(int unit) override { calls.push_back(call("setActiveUnit", unit)); }
    void applyTexture(int index) override { calls.push_back(call("applyTexture", index)); }
    void applyTextureCombine(int c, int a) override { calls.push_back(call("applyTextureCombine", c, a)); }
    void applyTexGen(int mode) override { calls.push_back(call("applyTexGen", mode)); }
    void applyFragmentShader(int index) override { calls.push_back(call("applyFragmentShader", index)); }
    void applyVertexShader(int index) override { calls.push_back(call("applyVertexShader", index)); }
    // The on/off state is not an argument of the call, so it is read from pendingBlendOn at this
    // moment and added to the entry as a suffix.
    void applyBlending(int s, int d, int e) override { calls.push_back(call("applyBlending", s, d, e) + (pendingBlendOn ? " on" : " off")); }
    void setSwapInterval(bool) override {}
    // The flag is recorded as a number: true appears as 1 and false as 0.
    void setAnisotropic(int index, bool on) override { calls.push_back(call("setAnisotropic", index, on)); }
    void setFixedState(const FixedState&) override {}

    // Adds a 2 by 2 texture with one byte per pixel, hence the 4 zeroed bytes. The image and its
    // pixels are handed on and not freed here. Returns the slot index, or -1 when the upload
    // fails.
    int addSmallTexture()
    {
        Image* image = new Image();
        image->setPixels(static_cast<unsigned char*>(std::calloc(4, 1)), 2, 2, FORMAT_I8, true, false);
        return addTexture(image, 0);
    }

    Calls calls;
    std::string uploadedText;
    // Incremented before use, so the first name is 1 and 0 is never given out.
    unsigned nextName = 0;
    bool uploadResult = true;
    bool makesPrograms = true;  // false: no program entry points, names stay 0
};

// The four entries apply leaves for one unit when no fragment shader is pending. The unit is
// selected first because the other three calls act on the active unit.
Calls unitWalk(int unit, int texture, int texGen, int colorOp, int alphaOp)
{
    return {call("setActiveUnit", unit), call("applyTexture", texture), call("applyTexGen", texGen),
            call("applyTextureCombine", colorOp, alphaOp)};
}

TEST(RendererOrder, DefaultApplyWalksEveryUnitThenStagesAndBlending)
{
    // Two units give 2 * 4 entries, and the two shader stages and blending add 3, so 11 entries
    // are expected. An index of -1 stands for no texture or no shader.
    RecordingRenderer r(2);
    r.apply();
    Calls expected = unitWalk(0, -1, TEXGEN_NONE, COMBINE_NONE, COMBINE_NONE);
    Calls unit1 = unitWalk(1, -1, TEXGEN_NONE, COMBINE_NONE, COMBINE_NONE);
    expected.insert(expected.end(), unit1.begin(), unit1.end());
    expected.push_back(call("applyFragmentShader", -1));
    expected.push_back(call("applyVertexShader", -1));
    expected.push_back(call("applyBlending", ONE, ZERO, BLENDMODE_ADD) + " off");
    EXPECT_EQ(r.calls, expected);
}

TEST(RendererOrder, PendingStateIsSentOnceThenReset)
{
    RecordingRenderer r(1);
    // Texture 3 and vertex shader 1 were never added. The recorder only notes the index, so the
    // test needs no real objects.
    r.setTexture(0, 3);
    r.setTexGen(0, TEXGEN_EYE_LINEAR);
    r.setTextureCombine(0, COMBINE_DOT3, COMBINE_ADD);
    r.setVertexShader(1);
    r.setBlending(SRC_ALPHA, ONE_MINUS_SRC_ALPHA, BLENDMODE_SUBTRACT);
    r.apply();
    Calls expected = unitWalk(0, 3, TEXGEN_EYE_LINEAR, COMBINE_DOT3, COMBINE_ADD);
    expected.push_back(call("applyFragmentShader", -1));
    expected.push_back(call("applyVertexShader", 1));
    expected.push_back(call("applyBlending", SRC_ALPHA, ONE_MINUS_SRC_ALPHA, BLENDMODE_SUBTRACT) + " on");
    EXPECT_EQ(r.calls, expected);

    // Blending is off again and the factors are kept.
    r.calls.clear();
    r.apply();
    EXPECT_EQ(r.calls.back(), call("applyBlending", SRC_ALPHA, ONE_MINUS_SRC_ALPHA, BLENDMODE_SUBTRACT) + " off");
    // Entry 0 selects the unit and entry 1 is its texture, which has gone back to -1 although slot
    // 3 was set before the first apply.
    EXPECT_EQ(r.calls[1], call("applyTexture", -1));
}

TEST(RendererOrder, FragmentShaderPendingLeavesCombinersAlone)
{
    RecordingRenderer r(3);
    r.setFragmentShader(0);
    // Set after the fragment shader and on a middle unit, to show that neither the order of the
    // setters nor the unit brings a combiner call back.
    r.setTextureCombine(1, COMBINE_ADD, COMBINE_ADD);
    r.apply();
    for (const std::string& c : r.calls) EXPECT_EQ(c.find("applyTextureCombine"), std::string::npos) << c;
    // The last three entries are fragment shader, vertex shader and blending, so the fragment
    // shader stands third from the end.
    EXPECT_EQ(r.calls[r.calls.size() - 3], call("applyFragmentShader", 0));
}

TEST(RendererOrder, FreedSlotIsSkippedThenReused)
{
    RecordingRenderer r(1);
    for (int i = 0; i < 5; i++) EXPECT_EQ(r.addSmallTexture(), i);
    r.removeTexture(2);
    // nextTexture gives the first used slot after its argument: from 1 it passes over the freed
    // slot 2 and returns 3, and after the last used slot it returns -1.
    EXPECT_EQ(r.nextTexture(1), 3);
    EXPECT_EQ(r.nextTexture(4), -1);
    // The freed slot is filled before the table is extended, so the count ends at 5 and not 6.
    EXPECT_EQ(r.addSmallTexture(), 2);
    EXPECT_EQ(r.nextTexture(1), 2);
    EXPECT_EQ(r.getTextureCount(), 5);
}

TEST(RendererOrder, TableGrowsFrom32To64AndKeepsIndices)
{
    RecordingRenderer r(1);
    for (int i = 0; i < 32; i++) r.addSmallTexture();
    EXPECT_EQ(r.getTextureCapacity(), 32);
    // The first 32 textures fill slots 0 to 31, so this one needs a larger table. It doubles to 64
    // and the new texture lands in slot 32.
    EXPECT_EQ(r.addSmallTexture(), 32);
    EXPECT_EQ(r.getTextureCapacity(), 64);
    // Names were given out in order from 1, so slot i must still hold name i + 1 after the move to
    // the larger table.
    for (int i = 0; i < 33; i++) EXPECT_EQ(r.getTexture(i).name, unsigned(i + 1));
}

TEST(RendererOrder, InsertSetsAnisotropyFromPreference)
{
    RecordingRenderer r(1);
    r.useAnisotropic = true;
    int index = r.addSmallTexture();
    // The anisotropy call comes last, once the upload has succeeded, and carries the new slot's
    // index.
    EXPECT_EQ(r.calls, (Calls{"createTexture", "uploadTexture", call("setAnisotropic", index, 1)}));
}

TEST(RendererOrder, FailedUploadDeletesAndAddsNothing)
{
    RecordingRenderer r(1);
    r.uploadResult = false;
    EXPECT_EQ(r.addSmallTexture(), -1);
    // The name created before the failed upload is given back, so nothing is left in the table or
    // with the driver.
    EXPECT_EQ(r.calls, (Calls{"createTexture", "uploadTexture", call("deleteTexture", 1)}));
    EXPECT_EQ(r.getTextureCount(), 0);
    EXPECT_EQ(r.addTexture("no-such-file.png", 0), -1);
}

TEST(RendererOrder, RenderTargetSwitchResetsStateFirst)
{
    RecordingRenderer r(1);
    int target = r.addRenderTarget(64, 64, false, false, 0);
    ASSERT_EQ(target, 0);
    // createTexture sets no name for a render target, so 900 must have been taken from
    // getTextureName.
    EXPECT_EQ(r.getTexture(target).name, 900u);
    EXPECT_EQ(r.getTexture(target).kind, TEXKIND_2D);

    // The window is already current, so this is no switch and the answer is false.
    EXPECT_FALSE(r.setRenderTarget(-1));
    r.calls.clear();
    // Makes the target the pending texture of unit 0. The switch must drop it, since drawing into
    // a texture that is also being sampled gives undefined results; the expected unit walk
    // therefore shows -1.
    r.setTexture(0, target);
    EXPECT_TRUE(r.setRenderTarget(target));
    Calls expected = unitWalk(0, -1, TEXGEN_NONE, COMBINE_NONE, COMBINE_NONE);
    expected.push_back(call("applyFragmentShader", -1));
    expected.push_back(call("applyVertexShader", -1));
    expected.push_back(call("applyBlending", ONE, ZERO, BLENDMODE_ADD) + " off");
    // After the defaults have been applied, unit 0 is made active, and only then does the target
    // become current.
    expected.push_back(call("setActiveUnit", 0));
    expected.push_back("makeCurrent");
    EXPECT_EQ(r.calls, expected);
    EXPECT_EQ(r.getCurrentRenderTarget(), target);

    r.calls.clear();
    // Choosing the target that is already current returns false and makes no calls at all.
    EXPECT_FALSE(r.setRenderTarget(target));
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(r.setRenderTarget(-1));
    EXPECT_EQ(r.calls.back(), "makeWindowCurrent");
}

TEST(RendererOrder, FailedRenderTargetAddsNothing)
{
    // Makes a target whose create fails, to follow the error path of addRenderTarget. This
    // override leaves no "createTexture" entry.
    class FailingRenderer : public RecordingRenderer {
    public:
        FailingRenderer() : RecordingRenderer(1) {}
        void createTexture(Texture& t) override
        {
            RecordingTarget* target = new RecordingTarget(calls);
            target->createResult = false;
            t.images[0] = target;
        }
    } r;
    EXPECT_EQ(r.addRenderTarget(16, 16, false, true, 0), -1);
    EXPECT_EQ(r.getTextureCount(), 0);
}

TEST(RendererOrder, ReleaseAllDeletesFromTheEnd)
{
    TempDir dir;
    std::string path = dir.file("p.vsh");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(path, std::ios::binary) << "!!ARBvp1.0\nEND\n";
    RecordingRenderer r(1);
    r.addSmallTexture();                       // name 1
    r.addRenderTarget(8, 8, false, false, 0);  // name 900
    r.addFragmentShader(0x8804, path.c_str()); // name 2
    r.addVertexShader(path.c_str());           // name 3
    EXPECT_EQ(r.uploadedText, "!!ARBvp1.0\nEND\n");
    r.calls.clear();
    r.releaseAll();
    // The release first makes other calls, so only the last six entries are compared.
    Calls tail(r.calls.end() - 6, r.calls.end());
    // Slot 1, the render target, goes before slot 0; fragment and vertex shaders follow the
    // textures.
    EXPECT_EQ(tail, (Calls{"unbindAllTextures", call("deleteTexture", 900), "destroy", call("deleteTexture", 1),
                           call("deleteFragmentShader", 2), call("deleteVertexShader", 3)}));
    // Starting from -1 searches from slot 0, so -1 as the answer means that the table is empty.
    EXPECT_EQ(r.nextTexture(-1), -1);
    r.calls.clear();
    r.releaseAll();  // nothing left to delete
    EXPECT_EQ(r.calls.back(), "unbindAllTextures");
}

TEST(RendererOrder, ProgramFilesMissingOrEmpty)
{
    TempDir dir;
    RecordingRenderer r(1);
    EXPECT_EQ(r.addVertexShader(dir.file("missing.vsh").c_str()), -1);
    EXPECT_EQ(r.addFragmentShader(0x8804, dir.file("missing.fsh").c_str()), -1);
    EXPECT_EQ(r.getVertexShaderCount(), 0);
    EXPECT_EQ(r.getFragmentShaderCount(), 0);

    std::string empty = dir.file("empty.fsh");
    std::ofstream(empty, std::ios::binary).flush();
    // A marker that must be overwritten: it shows that the upload ran with a length of 0 and was
    // not skipped.
    r.uploadedText = "unchanged";
    EXPECT_EQ(r.addFragmentShader(0x8804, empty.c_str()), 0);
    EXPECT_EQ(r.uploadedText, "");
    // A null path is accepted for this type, and the shader takes slot 1 without any file being
    // read.
    EXPECT_EQ(r.addFragmentShader(0x8920, nullptr), 1);
}

TEST(RendererOrder, ProgramsThatCannotBeMadeAddNothing)
{
    TempDir dir;
    std::string text = dir.file("p.vsh");
    std::ofstream(text, std::ios::binary) << "!!ARBvp1.0\nEND\n";
    RecordingRenderer r(1);
    // The names now stay 0, which each add must treat as failure even though the file can be read.
    r.makesPrograms = false;
    EXPECT_EQ(r.addVertexShader(text.c_str()), -1);
    EXPECT_EQ(r.addFragmentShader(0x8804, text.c_str()), -1);
    EXPECT_EQ(r.addFragmentShader(0x8920, nullptr), -1);
    EXPECT_EQ(r.getVertexShaderCount(), 0);
    EXPECT_EQ(r.getFragmentShaderCount(), 0);

    // A later add that makes its object gets slot 0 of its own.
    r.makesPrograms = true;
    EXPECT_EQ(r.addVertexShader(text.c_str()), 0);
    EXPECT_EQ(r.getVertexShaderCount(), 1);
}

}  // namespace
