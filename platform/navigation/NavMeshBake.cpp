/*
 * Stores built navigation meshes as files, one per build key, and loads them back. Write
 * serialises the key and mesh, appends a checksum and renames a finished temporary file into
 * place. Read takes the fields in the same order and returns a mesh only if checksum, header and
 * the full key bytes match. Both locate the file through FileFor, so the two must change together.
 */
#include "platform/navigation/NavMeshBake.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/navigation/internal/ByteStream.h"
#include "platform/navigation/internal/NavMeshBlob.h"

namespace platform::NavMeshBake {

namespace {

// File layout: magic, format version, byte-order mark, key hash, key bytes, mesh bytes, then a
// checksum of everything before it.
constexpr std::array<unsigned char, 8> kMagic = {'D', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};
// Read tests for equality, so changing this number makes files written earlier come back as
// Rejected.
constexpr std::uint32_t kFormatVersion = 1;
// All four bytes differ, so a reader with the opposite byte order sees 0x04030201 and the
// comparison fails.
constexpr std::uint32_t kByteOrderMark = 0x01020304u;
// No level comes near this; a larger file is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(512) << 20;

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is allocated. The limit is 512 << 20 = 536,870,912 bytes, and a
    // file of exactly that size still passes.
    if (ec || size > kMaxFileBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.resize(std::size_t(size));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives a short count and fails.
    return in.gcount() == static_cast<std::streamsize>(size);
}

// A name no other writer uses at the same moment: this process's counter, and its clock and address
// space for other processes.
std::filesystem::path TemporaryFor(const std::filesystem::path& target) {
    static std::atomic<std::uint64_t> counter{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter lands in the top 16 bits: the first call adds 0, the second 1 << 48, and the
    // pattern repeats after 65,536 calls.
    const std::uint64_t salt =
        now ^ reinterpret_cast<std::uintptr_t>(&counter) ^ (counter.fetch_add(1) << 48);
    std::filesystem::path tmp = target;
    // The suffix follows the full target name, which keeps the file in the same directory for the
    // rename and lets RemoveAll recognise leftovers.
    tmp += ".tmp-" + std::to_string(salt);
    return tmp;
}

}  // namespace

std::filesystem::path FileFor(const std::filesystem::path& directory, const NavMeshBuildKey& key) {
    return directory / (std::string(kFilePrefix) + key.HashText() + kFileExtension);
}

// A directory that cannot be opened sets `ec`, so the loop never runs and the result is 0. Paths
// are collected first and deleted after the walk, because whether an iterator notices entries
// removed meanwhile is unspecified.
int RemoveAll(const std::filesystem::path& directory) {
    int removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(directory, ec), end;
    std::vector<std::filesystem::path> doomed;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // rfind with position 0 tests only the start of the name. The second alternative catches
        // temporaries left by an interrupted Write.
        const bool bake = name.rfind(kFilePrefix, 0) == 0 &&
                          (name.ends_with(kFileExtension) ||
                           name.find(std::string(kFileExtension) + ".tmp-") != std::string::npos);
        if (bake && it->is_regular_file(ec)) doomed.push_back(it->path());
    }
    for (const auto& path : doomed)
        if (std::filesystem::remove(path, ec)) ++removed;
    return removed;
}

ReadResult Read(const std::filesystem::path& directory, const NavMeshBuildKey& key,
                detail::NavMeshBlob& out) {
    const std::filesystem::path path = FileFor(directory, key);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return ReadResult::Missing;
    std::vector<unsigned char> bytes;
    // At least 8 bytes are required, otherwise the subtraction below would wrap around. A 100-byte
    // file has a body of 92.
    if (!ReadFile(path, bytes) || bytes.size() < sizeof(std::uint64_t)) return ReadResult::Rejected;

    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, bytes.data() + body, sizeof(checksum));
    const std::span<const unsigned char> all(bytes);
    // Compared before parsing, so accidental damage is caught before any field is used.
    if (detail::HashBytes(all.first(body)) != checksum) return ReadResult::Rejected;

    detail::ByteReader r(all.first(body));
    std::array<unsigned char, kMagic.size()> magic{};
    std::uint32_t version = 0, mark = 0;
    std::uint64_t hash = 0;
    std::span<const unsigned char> keyBytes, meshBytes;
    r.Get(magic);
    r.Get(version);
    r.Get(mark);
    r.Get(hash);
    r.GetBytes(keyBytes);
    r.GetBytes(meshBytes);
    if (!r.atEnd() || magic != kMagic || version != kFormatVersion || mark != kByteOrderMark ||
        hash != key.hash())
        return ReadResult::Rejected;
    // The exact input, not just its hash.
    const std::span<const unsigned char> want = key.bytes();
    // Inputs with equal hashes share one file name, so only this comparison tells them apart.
    if (keyBytes.size() != want.size() || !std::equal(want.begin(), want.end(), keyBytes.begin()))
        return ReadResult::Rejected;
    std::optional<detail::NavMeshBlob> blob = detail::ReadBlob(meshBytes);
    if (!blob) return ReadResult::Rejected;
    // `out` is assigned only here; on every other result the caller's blob is unchanged.
    out = std::move(*blob);
    return ReadResult::Read;
}

bool Write(const std::filesystem::path& directory, const NavMeshBuildKey& key,
           const detail::NavMeshBlob& blob, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::vector<unsigned char> mesh;
    detail::AppendBlob(blob, mesh);
    std::vector<unsigned char> bytes;
    // The fixed fields and checksum take 8 + 4 + 4 + 8 + 8 = 32 of the extra 64 bytes. This is
    // only a reservation; exceeding it costs a reallocation.
    bytes.reserve(mesh.size() + key.bytes().size() + 64);
    detail::ByteWriter w(bytes);
    w.Put(kMagic);
    w.Put(kFormatVersion);
    w.Put(kByteOrderMark);
    w.Put(key.hash());
    w.PutBytes(key.bytes());
    w.PutBytes(mesh);
    // The hash is computed before Put appends it, so it covers everything but itself. It must stay
    // the last field, since Read takes the final 8 bytes.
    w.Put(detail::HashBytes(bytes));

    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) return fail("cannot create " + directory.string() + ": " + ec.message());
    const std::filesystem::path target = FileFor(directory, key);
    const std::filesystem::path tmp = TemporaryFor(target);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the test below also sees errors that appear only then.
        out.close();
        if (!out) {
            std::filesystem::remove(tmp, ec);
            return fail("cannot write " + tmp.string());
        }
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        // The message is built first because remove reuses `ec` and would overwrite the reason.
        const std::string why =
            "cannot rename " + tmp.string() + " to " + target.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return fail(why);
    }
    return true;
}

}  // namespace platform::NavMeshBake
