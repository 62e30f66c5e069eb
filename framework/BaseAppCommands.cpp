// The framework's console commands: driver strings, the eye's pose, demos.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#include "framework/BaseApp.h"
#include "core/Tokenizer.h"
#include "platform/OpenFile.h"
#include "platform/Paths.h"
#include "renderer/gl/GLDiagnostics.h"

namespace {

typedef char Token[Tokenizer::BUFFER_SIZE];

// Three numbers, each with an optional leading "-" token, separated by
// optional commas. A token read past the end of the line leaves the
// previous token in the buffer, so 'setpos 5' gives 5, 5, 5.
void readThreeNumbers(Tokenizer& tokenizer, Token& token, float numbers[3])
{
    tokenizer.nextToken(token, isIdentStart);
    for (int i = 0; i < 3; i++) {
        float sign = 1;
        if (token[0] == '-' && token[1] == 0) {
            tokenizer.nextToken(token, isIdentStart);
            sign = -1;
        }
        numbers[i] = sign * float(std::strtod(token, nullptr));
        if (i < 2) {
            tokenizer.nextToken(token, isIdentStart);
            if (token[0] == ',' && token[1] == 0) tokenizer.nextToken(token, isIdentStart);
        }
    }
}

// The file name: the rest of the line from the next token on, whole, so
// that a long name is never cut into another file's name.
bool readFileName(Tokenizer& tokenizer, const char* line, String& name)
{
    if (!tokenizer.nextToken(nullptr, 0, isIdentStart)) return false;
    std::vector<char> rest(std::strlen(line) + 1);
    tokenizer.getRest(rest.data(), uint32_t(rest.size()));
    name.assign(rest.data());
    return true;
}

// A relative name goes to the user's folder; "" when there is none.
String userFile(const char* name)
{
    String path;
    if (!userFilePath(name, path)) path.assign("");
    return path;
}

// One framework command: the line, its tokenizer after the command word,
// whose buffer word is, and the response.
struct CommandCall {
    BaseApp& app;
    const char* line;
    Tokenizer& tokenizer;
    Token& word;
    String& response;
};

void extensionsCommand(CommandCall& c)
{
    appendDriverString(c.response, DRIVER_EXTENSIONS);
    c.response.replace(" ", "\r\n");
}

void vendorCommand(CommandCall& c) { appendDriverString(c.response, DRIVER_VENDOR); }
void rendererCommand(CommandCall& c) { appendDriverString(c.response, DRIVER_RENDERER); }
void versionCommand(CommandCall& c) { appendDriverString(c.response, DRIVER_VERSION); }

void posCommand(CommandCall& c)
{
    const vec3& p = c.app.cameraPosition;
    c.response.appendFormat("(%f, %f, %f)", p.x, p.y, p.z);
}

void setposCommand(CommandCall& c)
{
    float numbers[3];
    readThreeNumbers(c.tokenizer, c.word, numbers);
    c.app.cameraPosition = {numbers[0], numbers[1], numbers[2]};
}

void anglesCommand(CommandCall& c)
{
    const EulerAngles& a = c.app.cameraAngles;
    c.response.appendFormat("(%f, %f, %f)", a.pitch, a.yaw, a.roll);
}

void setanglesCommand(CommandCall& c)
{
    float numbers[3];
    readThreeNumbers(c.tokenizer, c.word, numbers);
    c.app.cameraAngles = {numbers[0], numbers[1], numbers[2]};
}

void demorecCommand(CommandCall& c)
{
    Demo& demo = c.app.demo;
    String name;
    if (demo.demoRecording) {
        c.response.assign("Demo already being recorded");
    } else if (demo.demoPlaying) {
        // The recording and the playback log would share demoFile.
        c.response.assign("Stop demo playback first");
    } else if (!readFileName(c.tokenizer, c.line, name)) {
        c.response.assign("No filename specified");
    } else {
        String path = userFile(name.getText());
        demo.demoRecording = path.getLength() != 0 && c.app.beginDemoRecording(path.getText());
        c.response.assign(demo.demoRecording ? "Demo recording initialized" : "Error recording demo");
    }
}

void demostopCommand(CommandCall& c)
{
    Demo& demo = c.app.demo;
    if (demo.demoRecording) {
        c.app.endDemoRecording();
        c.response.assign("Demo recording stopped");
    } else if (demo.demoPlaying) {
        demo.stopPlayback();
        c.response.assign("Demo play stopped");
    } else {
        c.response.assign("No demo active");
        return;
    }
    // What was lost is said with the stop, whether or not a frame told it.
    String told;
    demo.takeNewWriteFailure(told);
    if (demo.writeFailure().getLength() != 0) c.response.append("\r\n" + demo.writeFailure());
}

void demoplayCommand(CommandCall& c)
{
    Demo& demo = c.app.demo;
    String name;
    if (demo.demoRecording) {
        c.response.assign("Stop demo recording first");
    } else if (!readFileName(c.tokenizer, c.line, name)) {
        c.response.assign("No filename specified");
    } else {
        // A demo already playing gives up its log first.
        demo.stopPlayback();
        String path = userFile(name.getText());
        demo.demoPlaying = path.getLength() != 0 && c.app.loadDemo(path.getText());
        if (demo.demoPlaying) {
            demo.demoPosition = 0;
            String log = userFile("demo.log");
            if (log.getLength() != 0) demo.openLog(log.getText());
            c.response.assign("Demo play initialized");
        } else {
            c.response.assign("Error playing demo");
            if (demo.loadFailure().getLength() != 0) c.response.append(": " + demo.loadFailure());
        }
    }
}

const struct {
    const char* word;
    void (*run)(CommandCall&);
} commands[] = {
    {"extensions", extensionsCommand}, {"vendor", vendorCommand},   {"renderer", rendererCommand},
    {"version", versionCommand},       {"pos", posCommand},         {"setpos", setposCommand},
    {"angles", anglesCommand},         {"setangles", setanglesCommand}, {"demorec", demorecCommand},
    {"demostop", demostopCommand},     {"demoplay", demoplayCommand},
};

} // namespace

bool BaseApp::processCommand(const char* command, String& response)
{
    Tokenizer tokenizer;
    tokenizer.setText(command);
    Token word = "";
    tokenizer.nextToken(word, isIdentStart);
    for (const auto& entry : commands) {
        if (strcasecmp(word, entry.word) != 0) continue;
        CommandCall call = {*this, command, tokenizer, word, response};
        entry.run(call);
        return true;
    }
    return false;
}
