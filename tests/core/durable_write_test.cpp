// This program replaces the C library's fsync with one that records each call before doing it, to
// see that write_file_atomically flushes the new contents before they take the file's name and
// flushes the folder after. It runs alone, so that nothing else's flushes are recorded.

#include "core/text_codec.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

/// One fsync as the replacement saw it.
struct flush_call {
    bool folder = false;             ///< a folder was flushed, else a file
    std::uintmax_t flushed_size = 0; ///< the size of the flushed file
    std::string target_contents;     ///< what the target file's name held at that moment
};

std::filesystem::path g_target;
std::vector<flush_call> g_calls;

std::string contents_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int fsync(int fd) {
    using fsync_function = int (*)(int);
    static const auto real = reinterpret_cast<fsync_function>(dlsym(RTLD_NEXT, "fsync"));
    struct stat info {};
    if (!g_target.empty() && fstat(fd, &info) == 0)
        g_calls.push_back(
            {S_ISDIR(info.st_mode), static_cast<std::uintmax_t>(info.st_size), contents_of(g_target)});
    return real(fd);
}

TEST(DurableWrite, TheNewContentsReachTheDiskBeforeTheirNameAndTheFolderAfter) {
    ternivo::testing::temp_folder folder;
    g_target = folder / "scheme.txt";
    std::ofstream(g_target, std::ios::binary) << "old";
    g_calls.clear();
    ternivo::write_file_atomically(g_target, "the new contents");
    const std::vector<flush_call> calls = g_calls;
    g_target.clear();

    ASSERT_EQ(calls.size(), 2u);
    // The temporary file, whole, while the name still holds the old contents.
    EXPECT_FALSE(calls[0].folder);
    EXPECT_EQ(calls[0].flushed_size, std::string("the new contents").size());
    EXPECT_EQ(calls[0].target_contents, "old");
    // The folder, once the name holds the new contents.
    EXPECT_TRUE(calls[1].folder);
    EXPECT_EQ(calls[1].target_contents, "the new contents");
    EXPECT_EQ(contents_of(folder / "scheme.txt"), "the new contents");
}
