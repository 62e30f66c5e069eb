/*
 * Feeds registry-export text to parseSettings, looks into the SettingsDocument it fills, and turns
 * documents back into text with formatSettings. Data runs both ways: text to keys and values, a
 * document built in code to text and back, and hand-edited text to the form in which it is written
 * again. Lines that do not parse come back as BadLine entries with their number and text, and
 * where a key was read they also stay in the document, so that writing it does not lose them. The
 * tests share no state; helpers build the byte lists, line numbers and UTF-16 input they compare.
 */
#include "platform/SettingsText.h"

#include <gtest/gtest.h>

static std::vector<uint8_t> bytes(std::initializer_list<uint8_t> list) { return list; }

static std::vector<size_t> numbers(const std::vector<BadLine>& lines)
{
    // Leaves out the texts, so that a case can state its bad lines as a plain list such as {2, 3},
    // in the order reported.
    std::vector<size_t> found;
    for (const BadLine& line : lines) found.push_back(line.number);
    return found;
}

// The document of a text that must parse.
static SettingsDocument parsed(const char* text)
{
    SettingsDocument doc;
    // EXPECT rather than ASSERT: the ASSERT macros return without a value and so do not compile in
    // a function that returns a document.
    EXPECT_TRUE(parseSettings(text, doc)) << text;
    return doc;
}

TEST(SettingsText, ParsesEveryForm)
{
    // Starts with the UTF-8 mark and mixes both kinds of line end. The escape \xBF stops where it
    // should because the R after it is no hex digit. The backslash after "ab," carries the list on
    // to the next line.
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
    // Seven value lines make six values, as "width" goes into the earlier "Width".
    ASSERT_EQ(key->values.size(), 6u);

    const SettingsValue* width = findValue(*key, "WIDTH");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->name, "Width");  // a later duplicate replaces the data, not the name
    EXPECT_EQ(width->type, REG_DWORD);
    // 0x320 is 800, stored low byte first: 20 03 00 00.
    EXPECT_EQ(width->data, bytes({0x20, 0x03, 0, 0}));
    EXPECT_EQ(findValue(*key, "Neg")->data, bytes({0xff, 0xff, 0xff, 0xff}));

    const SettingsValue* name = findValue(*key, "Name");
    EXPECT_EQ(name->type, REG_SZ);
    // Building the string from a pointer stops at the first zero byte, so the data has to carry
    // its own terminator; the next check looks for it at the very end.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name->data.data())), "a \"b\" c\\d\r\ne");
    EXPECT_EQ(name->data.back(), 0);

    EXPECT_EQ(findValue(*key, "Bin")->type, REG_BINARY);
    EXPECT_EQ(findValue(*key, "Bin")->data, bytes({0x01, 0xab, 0xff}));
    // The number in the parentheses of hex(7) becomes the type.
    EXPECT_EQ(findValue(*key, "Multi")->type, 7u);
    // The @ line is stored under the empty name: seven letters of "default" and a terminator make
    // 8 bytes.
    EXPECT_EQ(findValue(*key, "")->data.size(), 8u);
}

TEST(SettingsText, RepeatedKeysAndNamesMergeWithoutRegardToCase)
{
    // A key line seen again goes on with the same key; a name seen again takes
    // the new type and data and keeps its first spelling and place.
    SettingsDocument doc = parsed("REGEDIT4\n[K]\n\"a\"=dword:00000001\n\"B\"=dword:00000002\n"
                                  "[Other]\n\"A\"=dword:00000005\n"
                                  "[k]\n\"b\"=\"three\"\n\"c\"=dword:00000004\n\"A\"=dword:00000006\n");
    // Three key lines, two keys: [k] goes back to [K] although [Other] stands between them.
    ASSERT_EQ(doc.keys.size(), 2u);
    EXPECT_EQ(doc.keys[0].path, "K");
    // "a" goes from 1 to 6, "B" turns from a number into a string of six bytes, and "c" is new and
    // so comes last.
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
    // The "A" of Other keeps its 5: the later "A"=6 stands under [k], and names merge within one
    // key only.
    EXPECT_EQ(doc.keys[1].values[0].data, bytes({5, 0, 0, 0}));
}

TEST(SettingsText, FormatRoundTrips)
{
    SettingsDocument doc;
    doc.keys.push_back({"HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva", {}, {}, {}});
    // This reference stays valid because no key is added to the document after it is taken.
    auto& values = doc.keys[0].values;
    values.push_back({"Width", REG_DWORD, {0x00, 0x04, 0, 0}});
    values.push_back({"Quote\"Back\\slash\nName", REG_SZ, {'x', '"', '\\', '\r', '\n', 'y', 0}});
    // A zero in the middle and none at the end: quoted text, which implies a terminator, could not
    // give back these three bytes, yet the type must still return as REG_SZ.
    values.push_back({"Odd", REG_SZ, {'a', 0, 'b'}});  // not a plain string
    // Two bytes under a four-byte type: written as dword: they would come back as four.
    values.push_back({"Short", REG_DWORD, {1, 2}});
    values.push_back({"Blob", REG_BINARY, {}});
    values.push_back({"", REG_SZ, {0}});
    std::string text = formatSettings(doc);
    // rfind from position 0 can match at the start alone, so 0 means that the text begins this
    // way, and anything else that it does not.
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

TEST(SettingsText, LineThatDoesNotParseIsKeptAndTheRestRead)
{
    // Each line breaks one form: nine digits, a letter that is no hex digit, no digits, an open
    // quote, text after the quote, an unknown escape, half a byte. The removal form "a"=- counts
    // as a line that does not parse, too.
    const char* lines[] = {
        "\"a\"=dword:123456789",
        "\"a\"=dword:12g4",
        "\"a\"=dword:",
        "\"a\"=\"unterminated",
        "\"a\"=\"x\"trailing",
        "\"a\"=\"bad \\t escape\"",
        "\"a\"=hex:1,",
        "\"a\"=hex:123",
        "\"a\"=-",
        "\"a\"==dword:00000001",
        "name=dword:1",
        "garbage",
    };
    for (const char* line : lines) {
        const std::string text = std::string("REGEDIT4\n[K]\n") + line + "\n\"good\"=dword:00000001\n";
        SettingsDocument doc;
        std::vector<BadLine> bad;
        ASSERT_TRUE(parseSettings(text, doc, &bad)) << line;
        ASSERT_EQ(numbers(bad), std::vector<size_t>{3}) << line;
        EXPECT_EQ(bad[0].text, line);
        ASSERT_EQ(doc.keys.size(), 1u) << line;
        ASSERT_EQ(doc.keys[0].values.size(), 1u) << line;
        EXPECT_EQ(doc.keys[0].values[0].name, "good") << line;
        // The bad line returns word for word and ahead of "good", where it stood.
        EXPECT_EQ(formatSettings(doc), std::string("REGEDIT4\n\n[K]\n") + line + "\n\"good\"=dword:00000001\n") << line;
    }
}

// The bytes of a UTF-16LE file with its mark.
static std::string utf16(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        // Low byte first. Appending single chars also keeps the zero high byte of plain letters,
        // which a C string would end at. U+1F600 is two units in UTF-16 and so gives four bytes
        // here, and the parsed name holds its UTF-8 form F0 9F 98 80.
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}

// A file as a person may leave it: what parses, which lines do not, and
// the text written back.
TEST(SettingsText, HandEditedFiles)
{
    struct Case {
        const char* what;
        std::string text;
        // The expected result. Text without content is usable, and so is text with bad lines as
        // long as a key parses; bad lines and no key at all make it unusable.
        bool usable;
        std::vector<size_t> bad;
        // Lines end in a plain newline, a missing header becomes REGEDIT4, and the longer header
        // is kept. Bad lines keep their spaces but lose their carriage return. Unusable text
        // leaves the header alone.
        std::string written;
    } cases[] = {
        {"empty", "", true, {}, "REGEDIT4\n"},
        {"blank lines", "\n\n", true, {}, "REGEDIT4\n"},
        {"header only", "REGEDIT4\n", true, {}, "REGEDIT4\n"},
        {"today's header, white space around = and at line ends",
         "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]  \r\n"
         "\"VSync\" = dword:00000001 \t\r\n  \"Name\"=  \"a b\"\r\n\"Bin\" =hex:01,\\\r\n    02  \r\n",
         true, {},
         "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zorva]\n"
         "\"VSync\"=dword:00000001\n\"Name\"=\"a b\"\n\"Bin\"=hex:01,02\n"},
        {"comments kept in place",
         "REGEDIT4\n; mine\n[K]\n; about A\n\"A\"=dword:00000001\n  ; the end of K\n[L]\n\"B\"=\"b\"\n; last\n", true, {},
         "REGEDIT4\n\n; mine\n[K]\n; about A\n\"A\"=dword:00000001\n\n  ; the end of K\n[L]\n\"B\"=\"b\"\n; last\n"},
        {"no header", "[K]\n\"a\"=dword:00000001\n", true, {}, "REGEDIT4\n\n[K]\n\"a\"=dword:00000001\n"},
        {"another header", "REGEDIT5\n[K]\n", true, {1}, "REGEDIT4\n\nREGEDIT5\n[K]\n"},
        {"a key removal", "REGEDIT4\n[-K]\n\"x\"=dword:00000002\n[L]\n\"a\"=dword:00000001\n", true, {2, 3},
         "REGEDIT4\n\n[-K]\n\"x\"=dword:00000002\n[L]\n\"a\"=dword:00000001\n"},
        {"a bad list over two lines", "REGEDIT4\n[K]\n\"a\"=hex:01,\\\n  zz\n\"b\"=dword:00000002\n", true, {3},
         "REGEDIT4\n\n[K]\n\"a\"=hex:01,\\\n  zz\n\"b\"=dword:00000002\n"},
        {"lines of a bad list kept without their returns", "REGEDIT4\r\n[K]\r\n\"a\"=hex:01,\\\r\n  zz\r\n", true,
         {3}, "REGEDIT4\n\n[K]\n\"a\"=hex:01,\\\n  zz\n"},
        {"a bad line kept as it stands", "REGEDIT4\r\n[K]\r\n \"a\"=dword:xyz \r\n", true, {3},
         "REGEDIT4\n\n[K]\n \"a\"=dword:xyz \n"},
        {"a list cut at the end", "REGEDIT4\n[K]\n\"a\"=hex:01,\\\n", true, {3}, "REGEDIT4\n\n[K]\n\"a\"=hex:01,\\\n"},
        {"a bad key line ends the key", "REGEDIT4\n[K]\n[L\n\"a\"=dword:00000001\n", true, {3, 4},
         "REGEDIT4\n\n[K]\n\n[L\n\"a\"=dword:00000001\n"},
        {"garbage", "this is not\na registry export\n", false, {1, 2}, "REGEDIT4\n"},
        {"no key that parses", "REGEDIT4\n[K\n\"a\"=dword:00000001\n", false, {2, 3}, "REGEDIT4\n"},
        {"a value outside any key", "REGEDIT4\n\"a\"=dword:1\n", false, {2}, "REGEDIT4\n"},
        {"binary", "\x01\x02\x03", false, {1}, "REGEDIT4\n"},
        {"UTF-16 with its mark", utf16(u"Windows Registry Editor Version 5.00\r\n[K]\r\n\"N\"=\"\u00e9\U0001F600\"\r\n"),
         true, {}, "Windows Registry Editor Version 5.00\n\n[K]\n\"N\"=\"\xC3\xA9\xF0\x9F\x98\x80\"\n"},
    };
    for (const Case& c : cases) {
        SettingsDocument doc;
        std::vector<BadLine> bad;
        EXPECT_EQ(parseSettings(c.text, doc, &bad), c.usable) << c.what;
        EXPECT_EQ(numbers(bad), c.bad) << c.what;
        EXPECT_EQ(formatSettings(doc), c.written) << c.what;
        if (!c.usable) {
            // A caller that ignores the result still gets no half-read keys.
            EXPECT_TRUE(doc.keys.empty()) << c.what;
        }
    }
}
