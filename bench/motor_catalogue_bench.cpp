// Loading the whole shared public motor collection as catalogue files. The collection holds more
// thrust points than one catalogue can (16384), so it is concatenated into a few catalogues, each
// as full as it can be, and one iteration loads all of them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "motors/motor_file.h"
#include "motors/vendor_table.h"
#include "common/message_log.h"
#include "common/notifier.h"

namespace {

namespace fs = std::filesystem;
using namespace altiq;

struct Catalogue {
    std::string path;
    int motors = 0;
    int points = 0;
    std::size_t bytes = 0;
};

struct Collection {
    std::vector<Catalogue> catalogues;
    int files = 0;
    int loadable = 0;
    std::string error;
    fs::path dir;

    ~Collection() {
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A file's motor as a catalogue entry: everything before its first empty line (which would end
// the whole catalogue), closed by a line feed.
std::string as_entry(std::string text) {
    if (text.rfind('\n', 0) == 0) return "";
    std::size_t empty_line = text.find("\n\n");
    if (empty_line != std::string::npos) text.resize(empty_line + 1);
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

void write_file(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

Collection build_collection() {
    Collection c;
    const fs::path source = fs::path(ALTIQ_SHARED_DATA_DIR) / "motors";
    if (!fs::is_directory(source)) {
        c.error = "no shared motor data at " + source.string();
        return c;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.path().extension() == ".eng") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    c.files = static_cast<int>(files.size());
    c.dir = fs::temp_directory_path() / ("altiq_motor_bench_" + std::to_string(getpid()));
    fs::create_directories(c.dir);

    const VendorTable vendors;
    MessageLog log;
    SilentNotifier silent;
    std::string title;
    const std::string probe = (c.dir / "probe.eng").string();
    std::string text;
    Catalogue current;
    auto close_catalogue = [&] {
        if (current.motors == 0) return;
        current.path =
            (c.dir / ("catalogue" + std::to_string(c.catalogues.size()) + ".eng")).string();
        current.bytes = text.size();
        write_file(current.path, text);
        c.catalogues.push_back(current);
        current = Catalogue{};
        text.clear();
    };
    for (const fs::path& file : files) {
        const std::string entry = as_entry(read_file(file));
        if (entry.empty()) continue;
        write_file(probe, entry);
        MotorTable table;
        if (!load_motor_file(table, vendors, probe, silent, log, title)) continue;
        ++c.loadable;
        if (current.points + table.points_used > kPointCapacity) close_catalogue();
        text += entry;
        current.motors += motor_count(table);
        current.points += table.points_used;
    }
    close_catalogue();
    fs::remove(probe);

    for (const Catalogue& catalogue : c.catalogues) {
        MotorTable table;
        RecordingNotifier notifier;
        if (!load_motor_file(table, vendors, catalogue.path, notifier, log, title) ||
            motor_count(table) != catalogue.motors || table.points_used != catalogue.points) {
            c.error = "catalogue " + catalogue.path + " does not load as its files did";
        }
    }
    return c;
}

const Collection& collection() {
    static const Collection c = build_collection();
    return c;
}

void BM_LoadWholeCollection(benchmark::State& state) {
    const Collection& c = collection();
    if (!c.error.empty()) {
        state.SkipWithError(c.error.c_str());
        return;
    }
    const VendorTable vendors;
    MessageLog log;
    SilentNotifier notifier;
    std::string title;
    MotorTable table;
    int motors = 0;
    int points = 0;
    std::size_t bytes = 0;
    for (const Catalogue& catalogue : c.catalogues) {
        motors += catalogue.motors;
        points += catalogue.points;
        bytes += catalogue.bytes;
    }
    for (auto _ : state) {
        for (const Catalogue& catalogue : c.catalogues) {
            free_motor_table(table);
            benchmark::DoNotOptimize(
                load_motor_file(table, vendors, catalogue.path, notifier, log, title));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * motors);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.counters["files"] = c.files;
    state.counters["motors"] = motors;
    state.counters["points"] = points;
    state.counters["catalogues"] = static_cast<double>(c.catalogues.size());
}
BENCHMARK(BM_LoadWholeCollection)->Unit(benchmark::kMillisecond);

// One full catalogue (up to 16384 points), the size the program loads at start.
void BM_LoadOneFullCatalogue(benchmark::State& state) {
    const Collection& c = collection();
    if (!c.error.empty() || c.catalogues.empty()) {
        state.SkipWithError(c.error.empty() ? "no catalogue" : c.error.c_str());
        return;
    }
    const Catalogue& catalogue = c.catalogues.front();
    const VendorTable vendors;
    MessageLog log;
    SilentNotifier notifier;
    std::string title;
    MotorTable table;
    for (auto _ : state) {
        free_motor_table(table);
        benchmark::DoNotOptimize(
            load_motor_file(table, vendors, catalogue.path, notifier, log, title));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * catalogue.motors);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(catalogue.bytes));
    state.counters["motors"] = catalogue.motors;
    state.counters["points"] = catalogue.points;
}
BENCHMARK(BM_LoadOneFullCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
