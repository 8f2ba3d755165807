// The records loader over a real file: any bytes on disk at the records' place, a stray
// temporary beside it, then a save and a load. The save must land whole and read back.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "game/records.h"
#include "platform/ini_store.h"
#include "support/scratch_dir.h"

namespace {

// One folder for the whole run, in memory where there is some: a file is written each input.
const std::filesystem::path& folder() {
    static const testing_support::ScratchDir dir(testing_support::ScratchDir::Place::Memory);
    return dir.path();
}

void write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = folder() / "recordes.ini";
    const std::filesystem::path temporary = folder() / "recordes.ini.tmp";
    write(file, data, size);
    // Half the time a killed save's leftover lies beside it, holding the same bytes.
    if (size > 0 && (data[0] & 1)) write(temporary, data, size / 2);

    platform::FileIniStore store(file);
    const game::Records loaded = game::loadRecords(store);
    FUZZ_CHECK(!std::filesystem::exists(temporary));
    FUZZ_CHECK(read(file) == std::string(reinterpret_cast<const char*>(data), size));

    platform::MemoryIniStore memory;
    memory.setText(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(game::loadRecords(memory) == loaded);  // the file reads as its text does

    game::saveRecords(store, loaded);
    FUZZ_CHECK(!std::filesystem::exists(temporary));
    platform::FileIniStore again(file);
    FUZZ_CHECK(game::loadRecords(again) == loaded);
    return 0;
}
