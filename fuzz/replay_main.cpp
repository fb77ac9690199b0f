// Runs a fuzz target's entry point over files and directories given on the command line, without
// libFuzzer, so that the seed corpora and saved reproducers are replayed by the normal test run
// (under the sanitizer build there, where any report aborts).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int replay_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg, ec)) {
                if (entry.is_regular_file()) replayed += replay_file(entry.path());
            }
        } else if (std::filesystem::is_regular_file(arg, ec)) {
            replayed += replay_file(arg);
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return 0;
}
