/*
 * Checks the settings text format in memory, with no file or key involved. Text is parsed into a
 * document, whose keys and values are compared down to their bytes, and one document is formatted
 * and parsed back to show that nothing is lost. Numbers are held as four bytes, lowest first, and
 * plain strings with their terminator, so the expected data is spelled out that way. Malformed
 * texts must be refused and leave the document empty.
 */
#include "platform/SettingsText.h"

#include <gtest/gtest.h>

// Lets a list of bytes stand inside EXPECT_EQ: the macro would split a bare braced list at its
// commas.
static std::vector<uint8_t> bytes(std::initializer_list<uint8_t> list) { return list; }

// The document of a text that must parse.
static SettingsDocument parsed(const char* text)
{
    SettingsDocument doc;
    // A fatal assertion can only be used in a function without a result, so a failed parse is
    // reported here and the test goes on.
    EXPECT_TRUE(parseSettings(text, doc)) << text;
    return doc;
}

TEST(SettingsText, ParsesEveryForm)
{
    // Mixes what a real file may hold: a byte order mark, both kinds of line end, blank and
    // comment lines, digits in either case, and hex data that goes on after a backslash.
    const char* text =
        "\xEF\xBB\xBFREGEDIT4\r\n"
        "\r\n"
        "; a comment\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n"
        "\"Width\"=dword:00000400\n"
        "\"Neg\"=dword:FFFFFFFF\n"
        "\"Name\"=\"a \\\"b\\\" c\\\\d\\r\\ne\"\n"
        "\"Bin\"=hex:01,ab,\\\n"
        "  ff\n"
        "\"Multi\"=hex(7):61,00,00\n"
        "@=\"default\"\n"
        "\"width\"=dword:00000320\n"
        "[HKEY_CURRENT_USER\\Other]\n"
        "\"x\"=\"\"\n";
    SettingsDocument doc = parsed(text);
    ASSERT_EQ(doc.keys.size(), 2u);
    const SettingsKey* key = doc.findKey("hkey_local_machine\\software\\zorva");
    ASSERT_NE(key, nullptr);
    // The first key has seven value lines, but "width" falls on "Width", which leaves six.
    ASSERT_EQ(key->values.size(), 6u);

    const SettingsValue* width = findValue(*key, "WIDTH");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->name, "Width");  // a later duplicate replaces the data, not the name
    EXPECT_EQ(width->type, REG_DWORD);
    // The later 0x320 is stored as 20 03 00 00.
    EXPECT_EQ(width->data, bytes({0x20, 0x03, 0, 0}));
    EXPECT_EQ(findValue(*key, "Neg")->data, bytes({0xff, 0xff, 0xff, 0xff}));

    const SettingsValue* name = findValue(*key, "Name");
    EXPECT_EQ(name->type, REG_SZ);
    // The string is built up to the terminator; the next check makes sure that this is also the
    // last byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name->data.data())), "a \"b\" c\\d\r\ne");
    EXPECT_EQ(name->data.back(), 0);

    EXPECT_EQ(findValue(*key, "Bin")->type, REG_BINARY);
    EXPECT_EQ(findValue(*key, "Bin")->data, bytes({0x01, 0xab, 0xff}));
    // The number in brackets after hex is taken as the type.
    EXPECT_EQ(findValue(*key, "Multi")->type, 7u);
    // The seven letters of "default" and a terminator.
    EXPECT_EQ(findValue(*key, "")->data.size(), 8u);
}

TEST(SettingsText, RepeatedKeysAndNamesMergeWithoutRegardToCase)
{
    // A key line seen again goes on with the same key; a name seen again takes
    // the new type and data and keeps its first spelling and place.
    SettingsDocument doc = parsed("REGEDIT4\n[K]\n\"a\"=dword:00000001\n\"B\"=dword:00000002\n"
                                  "[Other]\n\"A\"=dword:00000005\n"
                                  "[k]\n\"b\"=\"three\"\n\"c\"=dword:00000004\n\"A\"=dword:00000006\n");
    ASSERT_EQ(doc.keys.size(), 2u);
    EXPECT_EQ(doc.keys[0].path, "K");
    // What the first key must hold after both of its parts: "a" goes from 1 to 6, "B" changes from
    // a number to a string, and "c" comes last as the only new name.
    struct Expected {
        const char* name;
        uint32_t type;
        std::vector<uint8_t> data;
    } expected[] = {
        {"a", REG_DWORD, {6, 0, 0, 0}},
        {"B", REG_SZ, {'t', 'h', 'r', 'e', 'e', 0}},
        {"c", REG_DWORD, {4, 0, 0, 0}},
    };
    ASSERT_EQ(doc.keys[0].values.size(), 3u);
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(doc.keys[0].values[i].name, expected[i].name);
        EXPECT_EQ(doc.keys[0].values[i].type, expected[i].type) << expected[i].name;
        EXPECT_EQ(doc.keys[0].values[i].data, expected[i].data) << expected[i].name;
    }
    ASSERT_EQ(doc.keys[1].values.size(), 1u);
    // The same name under another key is a separate value: its 5 is not touched by the later 6.
    EXPECT_EQ(doc.keys[1].values[0].data, bytes({5, 0, 0, 0}));
}

TEST(SettingsText, FormatRoundTrips)
{
    SettingsDocument doc;
    doc.keys.push_back({"HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva", {}});
    auto& values = doc.keys[0].values;
    values.push_back({"Width", REG_DWORD, {0x00, 0x04, 0, 0}});
    values.push_back({"Quote\"Back\\slash\nName", REG_SZ, {'x', '"', '\\', '\r', '\n', 'y', 0}});
    // A zero in the middle and none at the end: quoted text could not keep these bytes, yet type
    // and data must both come back.
    values.push_back({"Odd", REG_SZ, {'a', 0, 'b'}});  // not a plain string
    // Two bytes only. Written as a dword they would come back as four.
    values.push_back({"Short", REG_DWORD, {1, 2}});
    values.push_back({"Blob", REG_BINARY, {}});
    values.push_back({"", REG_SZ, {0}});
    std::string text = formatSettings(doc);
    // A search that may match only at position 0, so this checks how the text begins. The rest is
    // judged by parsing it back.
    EXPECT_EQ(text.rfind("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n\"Width\"=dword:00000400\n", 0), 0u)
        << text;

    SettingsDocument back;
    ASSERT_TRUE(parseSettings(text, back)) << text;
    ASSERT_EQ(back.keys.size(), 1u);
    ASSERT_EQ(back.keys[0].values.size(), values.size());
    for (size_t i = 0; i < values.size(); i++) {
        EXPECT_EQ(back.keys[0].values[i].name, values[i].name);
        EXPECT_EQ(back.keys[0].values[i].type, values[i].type);
        EXPECT_EQ(back.keys[0].values[i].data, values[i].data);
    }
}

TEST(SettingsText, RejectsMalformedText)
{
    // Each text must fail as a whole. Among them are numbers with nine digits, a wrong digit or
    // none, hex bytes that are not two digits, a continuation with nothing after it, and the forms
    // that delete a value or a key.
    const char* cases[] = {
        "garbage\n",
        "REGEDIT5\n[K]\n",
        "REGEDIT4\n\"a\"=dword:1\n",  // value before any key
        "REGEDIT4\n[K]\n\"a\"=dword:123456789\n",
        "REGEDIT4\n[K]\n\"a\"=dword:12g4\n",
        "REGEDIT4\n[K]\n\"a\"=dword:\n",
        "REGEDIT4\n[K]\n\"a\"=\"unterminated\n",
        "REGEDIT4\n[K]\n\"a\"=\"x\"trailing\n",
        "REGEDIT4\n[K]\n\"a\"=\"bad \\t escape\"\n",
        "REGEDIT4\n[K]\n\"a\"=hex:1,\n",
        "REGEDIT4\n[K]\n\"a\"=hex:123\n",
        "REGEDIT4\n[K]\n\"a\"=hex:01,\\\n",
        "REGEDIT4\n[K]\n\"a\"=-\n",
        "REGEDIT4\n[K]\nname=dword:1\n",
        "REGEDIT4\n[K\n",
        "REGEDIT4\n[-K]\n",
        "\x01\x02\x03",
    };
    for (const char* text : cases) {
        SettingsDocument doc;
        EXPECT_FALSE(parseSettings(text, doc)) << text;
        // Many cases fail after [K] was read, so this shows that the part already parsed is not
        // handed out.
        EXPECT_TRUE(doc.keys.empty()) << text;
    }
    SettingsDocument empty;
    // Text without content needs no header: it is valid and has no keys.
    EXPECT_TRUE(parseSettings("", empty));
    EXPECT_TRUE(parseSettings("\n\n", empty));
    EXPECT_TRUE(empty.keys.empty());
}
