// What the user is told about a data file that cannot be read: the file,
// and the data folder it was read from or every folder searched for one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/DataFileReport.h"
#include "platform/Paths.h"
#include "support/TempDir.h"

namespace {

DataSearch searched(bool found, std::initializer_list<const char*> folders)
{
    DataSearch search;
    for (const char* folder : folders) search.folders[search.count++].assign(folder);
    search.found = found;
    return search;
}

}  // namespace

TEST(DataFileReport, NamesTheFileAndWhereItWasLookedFor)
{
    struct Case {
        const char* what;
        const char* name;
        DataSearch search;
        const char* text;
    };
    const Case cases[] = {
        {"texture", "Textures/ChessBoard4.dds", searched(true, {"/opt/zc/bin", "/opt/zc/bin/../share/zorva-chess"}),
         "Could not read the texture \"Textures/ChessBoard4.dds\" in the data folder \"/opt/zc/data\"."},
        {"program", "Chess/Pieces.fsh", searched(true, {"C:\\Zorva"}),
         "Could not read the program \"Chess/Pieces.fsh\" in the data folder \"/opt/zc/data\"."},
        {"piece model", "Models/Chess/Pawn.zmdl", searched(false, {"/opt/zc/bin", "/opt/zc/bin/../share/zorva-chess"}),
         "Could not read the piece model \"Models/Chess/Pawn.zmdl\": no data folder was found (searched "
         "\"/opt/zc/bin\" and \"/opt/zc/bin/../share/zorva-chess\")."},
        {"texture", "Textures/font2.dds", searched(false, {"/a"}),
         "Could not read the texture \"Textures/font2.dds\": no data folder was found (searched \"/a\")."},
        {"texture", "Textures/font2.dds", searched(false, {}),
         "Could not read the texture \"Textures/font2.dds\" in the data folder \"/opt/zc/data\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(unreadableDataFileText(c.what, c.name, "/opt/zc/data", c.search).getText(), c.text);
    }
}

// The folders searched are those the data directory is chosen from, and
// the data counts as found only where one of them holds it.
TEST(DataFileReport, SearchesWhereTheDataDirectoryIsChosenFrom)
{
    TempDir root;
    const std::filesystem::path bin = root.path() / "bin";
    std::filesystem::create_directories(bin);
    DataSearch search;
    searchDataDirectories(bin.string().c_str(), search);
    ASSERT_GE(search.count, 1);
    EXPECT_EQ(std::string(search.folders[0].getText()), bin.string());
#ifdef _WIN32
    // The data always lies beside the program.
    EXPECT_EQ(search.count, 1);
    EXPECT_TRUE(search.found);
#else
    ASSERT_EQ(search.count, 2);
    EXPECT_FALSE(search.found);
    String chosen;
    for (const char* holder : {"share/zorva-chess", "bin/Textures"}) {
        SCOPED_TRACE(holder);
        std::filesystem::create_directories(root.path() / holder);
        searchDataDirectories(bin.string().c_str(), search);
        EXPECT_TRUE(search.found);
        chooseDataDirectory(bin.string().c_str(), chosen);
        bool isSearched = false;
        for (int i = 0; i < search.count; i++) isSearched = isSearched || std::string(chosen.getText()) == search.folders[i].getText();
        EXPECT_TRUE(isSearched) << chosen.getText();
    }
    EXPECT_TRUE(std::filesystem::equivalent(search.folders[1].getText(), root.path() / "share/zorva-chess"));
#endif
}
