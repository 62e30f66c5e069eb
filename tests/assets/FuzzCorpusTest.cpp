// Replays the fuzz corpus (seeds and every input that once crashed) through the readers.
#include "assets/ImageFixtures.h"
#include "fuzz/FuzzReaders.h"

#include <gtest/gtest.h>

#include <filesystem>

// Feeds each file in a reader's corpus folder to the fuzz entry point under that reader's name, so
// an input added to a folder is replayed without a change here.
TEST(FuzzCorpus, ReplaysThroughEveryReader)
{
    const char* source = std::getenv("ZORVA_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ZORVA_SOURCE_DIR is not set";
    const std::filesystem::path corpus = std::filesystem::path(source) / "fuzz" / "corpus";
    int files = 0;
    for (const char* reader : {"dds", "dds3d", "jpeg", "png", "tga", "bmp", "pcx"}) {
        const std::filesystem::path dir = corpus / reader;
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const Bytes bytes = readBytes(entry.path().string());
            EXPECT_TRUE(fuzzImageReader(reader, bytes.data(), bytes.size())) << entry.path();
            files++;
        }
    }
    // Empty folders would pass the loops with nothing checked, so at least one file must have been
    // replayed.
    EXPECT_GT(files, 0);
}
