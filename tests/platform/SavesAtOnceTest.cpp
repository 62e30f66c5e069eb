// Processes saving settings in the same moment: every one's change survives.
#include "RegistryKeyFixture.h"

#include "platform/linux/SettingsFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A saver that waits for a byte on go, stores "Saver<n>" = round through a
// key of its own, and answers on done "d", or "f" when the save failed; it
// ends when go closes. parentEnds are the write ends of every saver's go.
pid_t startSaver(int n, int go, int done, const std::vector<int>& parentEnds)
{
    pid_t child = fork();
    if (child != 0) return child;
    for (int fd : parentEnds) close(fd);
    const std::string name = "Saver" + std::to_string(n);
    for (uint32_t round = 0;; round++) {
        char byte;
        if (read(go, &byte, 1) != 1) _exit(0);
        RegistryKey key;
        const bool saved = key.create(SETTINGS_KEY) == REGISTRY_OK && key.setDword(name.c_str(), round) == REGISTRY_OK &&
                           key.close() == REGISTRY_OK;
        if (write(done, saved ? "d" : "f", 1) != 1) _exit(1);
    }
}

// The changes lost in rounds rounds of savers processes saving at once.
int lostUpdates(int savers, int rounds)
{
    int done[2];
    if (pipe(done) != 0) return -1;
    std::vector<int> go;
    std::vector<pid_t> children;
    for (int n = 0; n < savers; n++) {
        int pair[2];
        if (pipe(pair) != 0) return -1;
        go.push_back(pair[1]);
        children.push_back(startSaver(n, pair[0], done[1], go));
        close(pair[0]);
    }
    close(done[1]);
    int lost = 0;
    for (int round = 0; round < rounds && lost >= 0; round++) {
        for (int fd : go)
            if (write(fd, "g", 1) != 1) lost = -1;
        for (int n = 0; n < savers && lost >= 0; n++) {
            char byte;
            if (read(done[0], &byte, 1) != 1 || byte != 'd') lost = -1;
        }
        RegistryKey key;
        if (lost < 0 || key.open(SETTINGS_KEY) != REGISTRY_OK) break;
        for (int n = 0; n < savers; n++) {
            uint32_t value = ~0u;
            key.readDword(("Saver" + std::to_string(n)).c_str(), value);
            lost += value != uint32_t(round);
        }
    }
    for (int fd : go) close(fd);
    close(done[0]);
    for (pid_t child : children) {
        int status;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) lost = -1;
    }
    return lost;
}

}  // namespace

TEST_F(RegistryKeyTest, SaversAtOnceEachKeepTheirChange)
{
    for (int savers : {2, 3}) {
        const int lost = lostUpdates(savers, 1000);
        std::printf("%d savers at once, 1000 rounds: %d changes lost\n", savers, lost);
        EXPECT_EQ(lost, 0) << savers << " savers";
    }
}
