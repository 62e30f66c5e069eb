// The framework's console commands: driver strings, the eye's pose, demos.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "framework/BaseApp.h"
#include "core/Tokenizer.h"
#include "platform/Paths.h"

namespace {

// Runs one console line. The first word, in any letter case, picks the command, later tokens are
// its arguments, and the answer goes into response. The pose commands read and write the camera
// fields directly, while the demo commands move between idle, recording and playing. A known
// command that fails still returns true and explains itself in response.
typedef char Token[Tokenizer::BUFFER_SIZE];

void appendGLString(String& response, GLenum name)
{
    const GLubyte* text = glGetString(name);
    // glGetString returns null on an error, and response then stays as it was.
    if (text) response.append(reinterpret_cast<const char*>(text));
}

// Three numbers, each with an optional leading "-" token, separated by
// optional commas. A token read past the end of the line leaves the
// previous token in the buffer, so 'setpos 5' gives 5, 5, 5.
void readThreeNumbers(Tokenizer& tokenizer, Token& token, float numbers[3])
{
    tokenizer.nextToken(token, isIdentStart);
    for (int i = 0; i < 3; i++) {
        float sign = 1;
        // The minus sign is a token of its own, so the tokens "-" and "5" make -5. The sign starts
        // again at 1 for each number.
        if (token[0] == '-' && token[1] == 0) {
            tokenizer.nextToken(token, isIdentStart);
            sign = -1;
        }
        // strtod gives 0 for text that does not begin with a number.
        numbers[i] = sign * float(std::strtod(token, nullptr));
        // Nothing is read after the third number, and a comma is skipped only between numbers.
        if (i < 2) {
            tokenizer.nextToken(token, isIdentStart);
            if (token[0] == ',' && token[1] == 0) tokenizer.nextToken(token, isIdentStart);
        }
    }
}

// The file name: the rest of the line from the next token on.
bool readFileName(Tokenizer& tokenizer, Token& name)
{
    // The order matters: the first token shows that there is a name and where it starts, then
    // getRest takes in the remainder of the line.
    return tokenizer.nextToken(name, isIdentStart) && tokenizer.getRest(name);
}

// A relative name goes to the user's folder; "" when there is none.
String userFile(const char* name)
{
    String path;
    // Callers test the length, so failure must leave the path empty.
    if (!userFilePath(name, path)) path.assign("");
    return path;
}

} // namespace

bool BaseApp::processCommand(const char* command, String& response)
{
    Tokenizer tokenizer;
    tokenizer.setText(command);
    // Starting empty lets a blank line match no command and return false.
    Token word = "";
    tokenizer.nextToken(word, isIdentStart);

    if (strcasecmp(word, "extensions") == 0) {
        appendGLString(response, GL_EXTENSIONS);
        response.replace(" ", "\r\n");
    } else if (strcasecmp(word, "vendor") == 0) {
        appendGLString(response, GL_VENDOR);
    } else if (strcasecmp(word, "renderer") == 0) {
        appendGLString(response, GL_RENDERER);
    } else if (strcasecmp(word, "version") == 0) {
        appendGLString(response, GL_VERSION);
    } else if (strcasecmp(word, "pos") == 0) {
        response.appendFormat("(%f, %f, %f)", cameraPosition.x, cameraPosition.y, cameraPosition.z);
    } else if (strcasecmp(word, "setpos") == 0) {
        float numbers[3];
        // The command word is already matched, so its buffer can be reused for the numbers.
        readThreeNumbers(tokenizer, word, numbers);
        cameraPosition = {numbers[0], numbers[1], numbers[2]};
    } else if (strcasecmp(word, "angles") == 0) {
        response.appendFormat("(%f, %f, %f)", cameraAngles.pitch, cameraAngles.yaw, cameraAngles.roll);
    } else if (strcasecmp(word, "setangles") == 0) {
        float numbers[3];
        readThreeNumbers(tokenizer, word, numbers);
        cameraAngles = {numbers[0], numbers[1], numbers[2]};
    } else if (strcasecmp(word, "demorec") == 0) {
        Token name;
        if (demo.demoRecording) {
            response.assign("Demo already being recorded");
        } else if (demo.demoPlaying) {
            // The recording and the playback log would share demoFile.
            response.assign("Stop demo playback first");
        } else if (!readFileName(tokenizer, name)) {
            response.assign("No filename specified");
        } else {
            String path = userFile(name);
            // With no path the recording is never begun, and the flag stays false.
            demo.demoRecording = path.getLength() != 0 && beginDemoRecording(path.getText());
            response.assign(demo.demoRecording ? "Demo recording initialized" : "Error recording demo");
        }
    } else if (strcasecmp(word, "demostop") == 0) {
        // demorec refuses during playback and demoplay during recording, so these commands never
        // leave both flags set.
        if (demo.demoRecording) {
            endDemoRecording();
            response.assign("Demo recording stopped");
        } else if (demo.demoPlaying) {
            demo.stopPlayback();
            response.assign("Demo play stopped");
        } else {
            response.assign("No demo active");
        }
    } else if (strcasecmp(word, "demoplay") == 0) {
        Token name;
        if (demo.demoRecording) {
            response.assign("Stop demo recording first");
        } else if (!readFileName(tokenizer, name)) {
            response.assign("No filename specified");
        } else {
            // A demo already playing gives up its log first.
            demo.stopPlayback();
            String path = userFile(name);
            // The earlier playback has ended by now, so a failed load leaves no demo playing.
            demo.demoPlaying = path.getLength() != 0 && loadDemo(path.getText());
            if (demo.demoPlaying) {
                demo.demoPosition = 0;
                String log = userFile("demo.log");
                // The log is optional: playback goes on with a null demoFile when it cannot be
                // opened. "wb" empties the log of an earlier playback.
                demo.demoFile = log.getLength() != 0 ? std::fopen(log.getText(), "wb") : nullptr;
                response.assign("Demo play initialized");
            } else {
                response.assign("Error playing demo");
            }
        }
    } else {
        return false;
    }
    return true;
}
