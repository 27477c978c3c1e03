// Setup's LZ expansion on arbitrary bytes, through its four steps (open, init, copy, close) on real
// files. Every input ends in a status, never a crash, and the run checks it against an expansion of
// its own written from the format (a window of 4096 blanks, writing from 4096 - 16, a control byte
// whose set bits mark literal bytes, matches of 3 to 18 bytes at a 12-bit window position):
//  - without the SZDD header the status is NotCompressed;
//  - with it, Ok exactly when the data expands to the length the header gives, Truncated when to
//    less, Corrupt when to more (a lying length never makes the expansion allocate or write more
//    than the data holds; the fuzz script caps allocations to catch one that would);
//  - on Ok the destination holds that expansion; otherwise the older file of that name stays as it
//    was, and no temporary file is left in the folder.
// With the low bit of the first byte set, the rest is data behind a header made here, its length
// from the next four bytes, so the fuzzer spends its time on the data.

#include "FuzzSupport.h"

#include "setup/LzFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

using namespace tacticon;

namespace {

constexpr std::string_view kMagic("SZDD\x88\xF0\x27\x33", 8);
constexpr std::size_t kHeaderSize = 14;
constexpr std::string_view kOlderFile = "an older file of that name";

std::string Expand(std::string_view data) {
    unsigned char window[4096];
    std::memset(window, ' ', sizeof window);
    unsigned position = 4096 - 16;
    std::string out;
    std::size_t at = 0;
    const auto put = [&](unsigned char c) {
        out += static_cast<char>(c);
        window[position] = c;
        position = (position + 1) & 4095u;
    };
    while (at < data.size()) {
        const auto control = static_cast<unsigned char>(data[at++]);
        for (int bit = 0; bit < 8; ++bit) {
            if (control & (1u << bit)) {
                if (at >= data.size())
                    return out;
                put(static_cast<unsigned char>(data[at++]));
            } else {
                if (at + 1 >= data.size())
                    return out;
                const auto low = static_cast<unsigned char>(data[at]);
                const auto high = static_cast<unsigned char>(data[at + 1]);
                at += 2;
                unsigned from = low | ((high & 0xF0u) << 4);
                for (unsigned n = (high & 0x0Fu) + 3; n > 0; --n) {
                    put(window[from]);
                    from = (from + 1) & 4095u;
                }
            }
        }
    }
    return out;
}

std::uint32_t LittleEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

std::size_t EntriesIn(const std::string& folder) {
    std::size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(folder);
         it != std::filesystem::directory_iterator(); ++it)
        ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && (bytes[0] & 1) != 0) {
        std::string length = bytes.substr(1, 4);
        length.resize(4, '\0');
        bytes = std::string(kMagic) + "A_" + length + bytes.substr(std::min<std::size_t>(5, size));
    }

    const std::string& folder = fuzz::ScratchFolder();
    const std::string sourcePath = folder + "/source.ex_";
    const std::string destinationPath = folder + "/expanded.bin";
    TACTICON_FUZZ_CHECK(fuzz::WriteFileBytes(sourcePath, bytes));
    TACTICON_FUZZ_CHECK(fuzz::WriteFileBytes(destinationPath, kOlderFile));

    LzHandle source = LzOpenFile(sourcePath, LzMode::Read);
    LzHandle destination = LzOpenFile(destinationPath, LzMode::Create);
    TACTICON_FUZZ_CHECK(source && destination);
    TACTICON_FUZZ_CHECK(LzInit(*destination));
    const LzStatus status = LzCopy(*source, *destination);
    TACTICON_FUZZ_CHECK(LzClose(std::move(source)));
    TACTICON_FUZZ_CHECK(LzClose(std::move(destination)));

    std::string kept;
    TACTICON_FUZZ_CHECK(std::filesystem::file_size(destinationPath) < (1u << 24));
    {
        FILE* file = std::fopen(destinationPath.c_str(), "rb");
        TACTICON_FUZZ_CHECK(file != nullptr);
        char buffer[65536];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            kept.append(buffer, got);
        std::fclose(file);
    }
    TACTICON_FUZZ_CHECK(EntriesIn(folder) == 2);

    const bool hasHeader = bytes.size() >= kHeaderSize && bytes.substr(0, 8) == kMagic;
    if (!hasHeader && bytes.substr(0, 4) != "SZ \x88") {
        TACTICON_FUZZ_CHECK(status == LzStatus::NotCompressed);
    }
    if (status != LzStatus::Ok) {
        TACTICON_FUZZ_CHECK(kept == kOlderFile);
    }
    if (!hasHeader || bytes[8] != 'A')
        return 0;
    const std::uint32_t length = LittleEndian32(std::string_view(bytes).substr(10, 4));
    const std::string expected = Expand(std::string_view(bytes).substr(kHeaderSize));
    if (length == 0) {
        // A header that promises nothing is a broken distribution, whatever follows it.
        TACTICON_FUZZ_CHECK(status == LzStatus::Empty);
    } else if (expected.size() == length) {
        TACTICON_FUZZ_CHECK(status == LzStatus::Ok);
        TACTICON_FUZZ_CHECK(kept == expected);
    } else if (expected.size() < length) {
        TACTICON_FUZZ_CHECK(status == LzStatus::Truncated);
    } else {
        TACTICON_FUZZ_CHECK(status == LzStatus::Corrupt);
    }
    return 0;
}
