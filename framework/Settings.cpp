// The settings table and the reads and writes through it.
#include "framework/Settings.h"

#include <cstdio>

#include "platform/Display.h"
#include "ui/ControlsDialog.h"

namespace {

// When a setting is written back.
enum Written {
    NEVER,     // read only
    BY_MENU,   // when the menu changes it
    AT_CLOSE,  // when a window closes
    WINDOWED,  // when a windowed window closes; read for windowed windows only
};

// The key bindings are written when the run ends.
struct BindingSetting {
    const char* name;
    // A pointer to member, so one loop can read or write every binding of whichever KeyBindings it
    // is given.
    int KeyBindings::*field;
};

const BindingSetting bindingSettings[] = {
    {"LeftKey", &KeyBindings::leftKey},         {"RightKey", &KeyBindings::rightKey},
    {"UpKey", &KeyBindings::upKey},             {"DownKey", &KeyBindings::downKey},
    {"ForwardsKey", &KeyBindings::forwardsKey}, {"BackwardsKey", &KeyBindings::backwardsKey},
    {"ResetKey", &KeyBindings::resetKey},       {"ScreenshotKey", &KeyBindings::screenshotKey},
    {"ShowFpsKey", &KeyBindings::showFpsKey},   {"ConsoleKey", &KeyBindings::consoleKey},
};

// One of flag and number is set.
struct WindowSetting {
    const char* name;
    bool WindowPreferences::*flag;
    int WindowPreferences::*number;
    // Set for the four edges of the windowed rectangle, whose rows leave flag and number null.
    int WindowRect::*edge;
    // storeWindowPlacement acts on WINDOWED and AT_CLOSE and passes over the other two.
    Written written;
};

// A WINDOWED row must have an edge and an AT_CLOSE row a number, since storeWindowPlacement uses
// those pointers without testing them.
const WindowSetting windowSettings[] = {
    {"VSync", &WindowPreferences::vsync, nullptr, nullptr, BY_MENU},
    {"Anisotropic", &WindowPreferences::anisotropic, nullptr, nullptr, BY_MENU},
    {"FSAALevel", nullptr, &WindowPreferences::fsaaLevel, nullptr, BY_MENU},
    {"InvertMouse", &WindowPreferences::invertMouse, nullptr, nullptr, BY_MENU},
    {"ColorMipMaps", &WindowPreferences::colorMipMaps, nullptr, nullptr, NEVER},
    {"ShowDebugInfo", &WindowPreferences::showDebugInfo, nullptr, nullptr, BY_MENU},
    {"Width", nullptr, &WindowPreferences::width, nullptr, BY_MENU},
    {"Height", nullptr, &WindowPreferences::height, nullptr, BY_MENU},
    {"RefreshRate", nullptr, &WindowPreferences::refreshRate, nullptr, BY_MENU},
    {"WindowedLeft", nullptr, nullptr, &WindowRect::left, WINDOWED},
    {"WindowedRight", nullptr, nullptr, &WindowRect::right, WINDOWED},
    {"WindowedTop", nullptr, nullptr, &WindowRect::top, WINDOWED},
    {"WindowedBottom", nullptr, nullptr, &WindowRect::bottom, WINDOWED},
    {"MouseSpeed", nullptr, &WindowPreferences::mouseSpeed, nullptr, AT_CLOSE},
};

// Read only, when the menu chooses a resolution: the refresh rate for it.
const char* const RESOLUTION_RATE_NAME = "RefreshRate_%dx%d";

// The name of the value the menu writes from field.
template <typename Field>
const char* menuSettingName(Field WindowPreferences::*WindowSetting::*column, Field WindowPreferences::*field)
{
    for (const WindowSetting& setting : windowSettings)
        if (setting.*column == field && setting.written == BY_MENU) return setting.name;
    return nullptr;
}

// The current value goes in as the default. Negative numbers survive the unsigned form: an edge of
// -8 is stored as 4294967288 and comes back as -8.
void readInt(const SettingsKey& values, const char* name, int& value)
{
    uint32_t stored = uint32_t(value);
    readDwordValue(values, name, stored);
    value = int(stored);
}

// Brings stored values within what the menus and the controls dialog offer:
// the mouse speed 1 to 10, the multisample level 0, 2, 4 or 6 (the level
// below an odd one), and the defaults for sizes that are not positive.
void clampToOffered(WindowPreferences& preferences)
{
    const WindowPreferences defaults;
    preferences.mouseSpeed = ControlsDialog::clampSpeed(preferences.mouseSpeed);
    int& level = preferences.fsaaLevel;
    level = level < 0 ? 0 : level > 6 ? 6 : level & ~1;
    if (preferences.width <= 0) preferences.width = defaults.width;
    if (preferences.height <= 0) preferences.height = defaults.height;
}

// The values a table names, each read once.
template <typename Setting, size_t count>
int readTable(const Setting (&table)[count], SettingsKey& values)
{
    const char* names[count];
    for (size_t i = 0; i < count; i++) names[i] = table[i].name;
    return RegistryKey::readValues(SETTINGS_KEY, names, count, values);
}

} // namespace

void loadBindings(KeyBindings& bindings)
{
    SettingsKey values;
    if (readTable(bindingSettings, values) != REGISTRY_OK) return;
    for (const BindingSetting& setting : bindingSettings) readInt(values, setting.name, bindings.*setting.field);
}

void storeBindings(const KeyBindings& bindings)
{
    RegistryKey key;
    if (key.create(SETTINGS_KEY) != REGISTRY_OK) return;
    for (const BindingSetting& setting : bindingSettings)
        key.setDword(setting.name, uint32_t(bindings.*setting.field));
    key.close();
}

void loadWindowPreferences(WindowPreferences& preferences, bool fullscreen)
{
    SettingsKey values;
    if (readTable(windowSettings, values) != REGISTRY_OK) return;
    WindowRect stored = preferences.windowRect;
    for (const WindowSetting& setting : windowSettings) {
        if (setting.flag) {
            uint32_t value = preferences.*setting.flag ? 1 : 0;
            readDwordValue(values, setting.name, value);
            preferences.*setting.flag = value != 0;
        } else if (setting.number) {
            readInt(values, setting.name, preferences.*setting.number);
        } else if (!fullscreen) {
            readInt(values, setting.name, stored.*setting.edge);
        }
    }
    clampToOffered(preferences);
    // A stored rectangle of no sane size or off the desktop: the default serves instead.
    int desktopWidth = 800, desktopHeight = 600;
    desktopSize(desktopWidth, desktopHeight);
    if (isSaneWindowRect(stored, desktopWidth, desktopHeight)) preferences.windowRect = stored;
}

void storeWindowPlacement(const WindowPreferences& preferences, bool fullscreen)
{
    RegistryKey key;
    if (key.create(SETTINGS_KEY) != REGISTRY_OK) return;
    for (const WindowSetting& setting : windowSettings) {
        switch (setting.written) {
        case WINDOWED:
            if (!fullscreen) key.setDword(setting.name, uint32_t(preferences.windowRect.*setting.edge));
            break;
        case AT_CLOSE: key.setDword(setting.name, uint32_t(preferences.*setting.number)); break;
        case NEVER:
        case BY_MENU: break;
        }
    }
    key.close();
}

void storeMenuSetting(bool WindowPreferences::*field, bool value)
{
    if (const char* name = menuSettingName(&WindowSetting::flag, field)) storeNumber(name, value ? 1 : 0);
}

void storeMenuSetting(int WindowPreferences::*field, int value)
{
    if (const char* name = menuSettingName(&WindowSetting::number, field)) storeNumber(name, uint32_t(value));
}

void storeResolution(int width, int height, int refreshRate)
{
    RegistryKey key;
    if (key.create(SETTINGS_KEY) != REGISTRY_OK) return;
    key.setDword(menuSettingName(&WindowSetting::number, &WindowPreferences::width), uint32_t(width));
    key.setDword(menuSettingName(&WindowSetting::number, &WindowPreferences::height), uint32_t(height));
    char name[64];
    std::snprintf(name, sizeof name, RESOLUTION_RATE_NAME, width, height);
    uint32_t rate = uint32_t(refreshRate);
    key.readDword(name, rate);
    key.setDword(menuSettingName(&WindowSetting::number, &WindowPreferences::refreshRate), rate);
    key.close();
}

void storeNumber(const char* name, uint32_t value)
{
    RegistryKey key;
    if (key.create(SETTINGS_KEY) == REGISTRY_OK) key.setDword(name, value);
}

void storeText(const char* name, const char* text)
{
    RegistryKey key;
    if (key.create(SETTINGS_KEY) == REGISTRY_OK) key.setString(name, text);
}

void removeStoredValue(const char* name)
{
    RegistryKey key;
    if (key.open(SETTINGS_KEY) == REGISTRY_OK) key.deleteValue(name);
}

bool readStoredValues(SettingsKey& values) { return RegistryKey::readValues(SETTINGS_KEY, values) == REGISTRY_OK; }
