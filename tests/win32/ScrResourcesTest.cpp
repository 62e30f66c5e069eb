// What zorva-chess.scr says of itself, read back from the file: its version
// resource, icon and manifest, and that the release build is stripped.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/Utf8.h"

namespace {

// The .scr beside the data (ZORVA_BIN_DIR, a Unix path: Wine's Z: drive).
std::wstring screensaver()
{
    // Without the variable the path is empty, which SetUp() reports as a failure. With
    // "/build/bin" the result is "Z:/build/bin/zorva-chess.scr".
    const char* bin = std::getenv("ZORVA_BIN_DIR");
    return bin ? widen((std::string("Z:") + bin + "/zorva-chess.scr").c_str()) : std::wstring();
}

// Loads the file's version block into info anew for each test. text() and the fixed-information
// query return pointers into that buffer, so it must not be resized while they are in use.
class ScrResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = screensaver();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can count on a
        // valid path and a filled buffer.
        ASSERT_FALSE(path.empty()) << "ZORVA_BIN_DIR is not set";
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        ASSERT_GT(size, 0u) << "no version resource in " << narrow(path.c_str());
        info.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    }

    // A string of the US English, Unicode block, empty when absent.
    std::string text(const char* name)
    {
        // Set to an address inside info, so there is nothing to free. For "ProductName" the query
        // is \StringFileInfo\040904B0\ProductName.
        void* value = nullptr;
        UINT length = 0;
        const std::wstring key = widen((std::string("\\StringFileInfo\\040904B0\\") + name).c_str());
        if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) return "";
        return narrow(static_cast<const wchar_t*>(value));
    }

    std::wstring path;
    std::vector<unsigned char> info;
};

TEST_F(ScrResources, VersionResourceNamesTheProductAndItsVersion)
{
    EXPECT_EQ(text("FileDescription"), "Zorva Chess");
    EXPECT_EQ(text("ProductName"), "Zorva Chess");
    EXPECT_EQ(text("FileVersion"), ZORVA_VERSION);
    EXPECT_EQ(text("ProductVersion"), ZORVA_VERSION);
    EXPECT_EQ(text("CompanyName"), "Zorva");
    EXPECT_NE(text("LegalCopyright").find("Zorva"), std::string::npos) << text("LegalCopyright");
    EXPECT_EQ(text("OriginalFilename"), "zorva-chess.scr");

    // The root query "\" returns the binary version record, which is stored separately from the
    // strings above and could disagree with them.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    char numbers[64];
    // Each 32-bit half packs two parts, the earlier one in the high word: 0x00010002 gives 1 and
    // 2.
    std::snprintf(numbers, sizeof numbers, "%lu.%lu.%lu.%lu", fixed->dwFileVersionMS >> 16,
                  fixed->dwFileVersionMS & 0xffff, fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xffff);
    EXPECT_EQ(std::string(numbers).compare(0, std::string(ZORVA_VERSION).size(), ZORVA_VERSION), 0) << numbers;
    EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
    EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
}

TEST_F(ScrResources, IconAndManifest)
{
    // Maps the file for its resources only, without running its code or loading the libraries it
    // imports.
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    // 14 is the resource type for icon groups, and 24 below is the one for manifests.
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)), nullptr) << "no icon group 1";
    // Finding the group shows only that an entry exists; loading it also shows that an image can
    // be made from it.
    EXPECT_NE(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0), nullptr) << "icon 1 does not load";

    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "no manifest";
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(bytes, nullptr);
    // Resource data has no terminating zero, so the length has to come from SizeofResource(). The
    // copy also stays valid after the module is freed.
    const std::string manifest(bytes, SizeofResource(module, found));
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find(">true/pm<"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find(">PerMonitorV2"), std::string::npos) << manifest;
    FreeLibrary(module);
}

#ifdef NDEBUG
// Built only with NDEBUG, since a debug build is expected to keep its symbols.
TEST_F(ScrResources, ReleaseBuildIsStripped)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Only the headers at the front are needed. The checks below make sure they fit in the bytes
    // actually read.
    std::vector<char> head(4096);
    DWORD got = 0;
    ReadFile(file, head.data(), DWORD(head.size()), &got, nullptr);
    CloseHandle(file);
    ASSERT_GE(got, sizeof(IMAGE_DOS_HEADER));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(head.data());
    // The offset comes from the file itself, so it is checked against the bytes read before the
    // header there is used.
    ASSERT_LE(size_t(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64), size_t(got));
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(head.data() + dos->e_lfanew);
    EXPECT_EQ(nt->FileHeader.NumberOfSymbols, 0u) << "a symbol table is left";
    const auto* section = IMAGE_FIRST_SECTION(nt);
    // The section table follows the headers and grows with the section count; its end must lie
    // within the bytes read before the loop walks it.
    ASSERT_LE(reinterpret_cast<const char*>(section + nt->FileHeader.NumberOfSections), head.data() + got);
    // A section name has room for 8 bytes. A longer one is stored as a slash and an offset into
    // the string table, so the first character is enough to tell.
    for (int i = 0; i < nt->FileHeader.NumberOfSections; i++, section++) {
        // Long names (/4, /19, ...) are those of the debug sections.
        EXPECT_NE(section->Name[0], '/') << "section " << i << " has a long name, debug information";
    }
}
#endif

}  // namespace
