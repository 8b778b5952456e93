/*
 * Groups heap allocations by call stack while frames run, then prints the busiest groups with
 * readable names. Two hooks feed Record: Observe for operator new and BackendAlloc for Bullet.
 * Record files each stack in the static table g_sites, which Start clears and Print reads. Naming
 * waits until Print, since Symbolize and Addr2Line allocate and start processes. The order is
 * Start, the frames, Stop, Print: with recording still on, Print's own allocations would go into
 * the table it is reading.
 */
#include "bench/mission/AllocationSites.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

extern char** environ;

namespace bench::mission {

namespace {

constexpr int kMaxFrames = 24;
constexpr int kSkip = 3;  // the observer, CountedAlloc and operator new
constexpr int kSlots = 4096;

// One distinct stack and its totals. A count of 0 marks a free slot, and only Start frees slots,
// so a search may end at the first free one.
struct Site {
    std::array<void*, kMaxFrames> frames{};
    int depth = 0;
    bool backend = false;
    std::uint64_t count = 0;
    std::uint64_t bytes = 0;
};

Site g_sites[kSlots];
std::uint64_t g_dropped = 0;
std::atomic<bool> g_recording{false};
std::atomic<std::uint64_t> g_backendAllocations{0};
thread_local bool t_inside = false;

std::uint64_t HashFrames(void* const* frames, int n) {
    std::uint64_t h = 1469598103934665603ULL;
    for (int i = 0; i < n; ++i) h = (h ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ULL;
    return h;
}

std::atomic<std::uint64_t> g_unrecorded{0};

// Adds one allocation to the Site of the current stack. `skip` is how many of the innermost frames
// to leave out; it must not exceed kSkip, or backtrace could write past the buffer below.
void Record(std::size_t size, int skip, bool backend) {
    if (!g_recording.load(std::memory_order_relaxed)) return;
    if (t_inside) {
        // Made by the stack walk itself (the unwinder's caches), not by the code under test.
        g_unrecorded.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // Set before backtrace, whose own allocations come back here through the hooks. Each way out
    // below clears it, or this thread would record nothing more.
    t_inside = true;
    void* frames[kMaxFrames + kSkip];
    const int n = backtrace(frames, kMaxFrames + skip);
    // A stack shorter than skip becomes an empty range: n = 2 and skip = 3 give depth 0. At most n
    // = 27 and skip = 3 give 24, the capacity of Site::frames.
    const int depth = std::max(0, n - skip);
    void* const* own = frames + std::min(n, skip);
    const std::uint64_t h = HashFrames(own, depth) ^ (backend ? 1 : 0);
    // Linear probing: a stack that finds slot 4095 taken by another goes on at slot 0. The backend
    // flag is part of both hash and comparison, so equal frames from the two hooks stay separate
    // entries.
    for (int probe = 0; probe < kSlots; ++probe) {
        Site& s = g_sites[(h + std::uint64_t(probe)) % kSlots];
        if (s.count == 0) {
            std::copy(own, own + depth, s.frames.begin());
            s.depth = depth;
            s.backend = backend;
        } else if (s.backend != backend || s.depth != depth ||
                   !std::equal(own, own + depth, s.frames.begin())) {
            continue;
        }
        ++s.count;
        s.bytes += size;
        t_inside = false;
        return;
    }
    ++g_dropped;
    t_inside = false;
}

void Observe(std::size_t size) {
    Record(size, kSkip, false);
}

// Bullet's allocator while tracing: malloc and free, as the physics module's own, so memory may cross
// the switch either way.
void* BackendAlloc(std::size_t size) {
    // Counted whether or not recording is on: Bullet keeps this allocator after Stop, and callers
    // subtract two readings of the total.
    g_backendAllocations.fetch_add(1, std::memory_order_relaxed);
    Record(size, 2, true);
    return std::malloc(size);
}
void BackendFree(void* p) {
    std::free(p);
}

// Runs addr2line on `module` for the offsets; its output lines, one per offset (empty on failure).
std::vector<std::string> Addr2Line(const std::string& module, const std::vector<std::string>& offsets) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    std::vector<std::string> args = {"addr2line", "-C", "-f", "-p", "-e", module};
    args.insert(args.end(), offsets.begin(), offsets.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "addr2line", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before the read loop, else read would never see
    // the end of the output.
    close(pipefd[1]);
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while (spawned == 0 && (got = read(pipefd[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, std::size_t(got));
    close(pipefd[0]);
    if (spawned != 0) return {};
    // Only after the pipe is drained: a child blocked on a full pipe would never exit.
    waitpid(pid, nullptr, 0);
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        lines.push_back(text.substr(from, nl - from));
    // Lines belong to offsets by position alone, so with a different number none of them can be
    // matched.
    if (lines.size() != offsets.size()) return {};
    return lines;
}

// "function at file:line" for each address (module+offset where addr2line cannot tell).
std::vector<std::string> Symbolize(const std::vector<void*>& addresses) {
    std::vector<std::string> names(addresses.size());
    struct Module {
        std::vector<std::size_t> at;
        std::vector<std::string> offsets;
    };
    std::vector<std::pair<std::string, Module>> modules;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        Dl_info info{};
        if (!dladdr(addresses[i], &info) || !info.dli_fname) continue;
        // A return address points after the call; one byte back is inside it.
        const auto offset = reinterpret_cast<std::uintptr_t>(addresses[i]) -
                            reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%zx", std::size_t(offset));
        names[i] = std::string(info.dli_fname) + "+" + hex;
        auto it = std::find_if(modules.begin(), modules.end(),
                               [&](const auto& m) { return m.first == info.dli_fname; });
        if (it == modules.end()) it = modules.insert(modules.end(), {info.dli_fname, Module{}});
        it->second.at.push_back(i);
        it->second.offsets.push_back(hex);
    }
    for (const auto& [module, m] : modules) {
        const std::vector<std::string> lines = Addr2Line(module, m.offsets);
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (!lines[k].empty() && lines[k].rfind("??", 0) != 0) names[m.at[k]] = lines[k];
    }
    return names;
}

}  // namespace

void AllocationSites::Start() {
    void* warm[4];
    backtrace(warm, 4);  // loads the unwinder now: its first use allocates
    for (Site& s : g_sites) s = Site{};
    g_dropped = 0;
    g_unrecorded = 0;
    btAlignedAllocSetCustom(&BackendAlloc, &BackendFree);
    bench::SetAllocationObserver(&Observe);
    // Last, so that nothing is recorded until the table is cleared and both hooks are in place.
    g_recording = true;
}

void AllocationSites::Stop() {
    g_recording = false;
    bench::SetAllocationObserver(nullptr);
}

std::uint64_t AllocationSites::backendAllocations() {
    return g_backendAllocations.load(std::memory_order_relaxed);
}

void AllocationSites::Print(std::FILE* out, int top, int depth) {
    std::vector<const Site*> sites;
    for (const Site& s : g_sites)
        if (s.count) sites.push_back(&s);
    std::sort(sites.begin(), sites.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
    if (const std::uint64_t n = g_unrecorded.load())
        std::fprintf(out, "(%llu allocations made by the stack walks themselves are not listed)\n",
                     static_cast<unsigned long long>(n));
    if (sites.empty()) {
        std::fprintf(out, "allocation sites: none\n");
        return;
    }
    std::fprintf(out, "allocation sites (%zu distinct stacks%s), most frequent first:\n", sites.size(),
                 g_dropped ? ", table full: some dropped" : "");
    const int shown = std::min(top, int(sites.size()));
    // One list for all shown sites, symbolized in one go. The printing loop must take the same
    // min(depth, s.depth) names per site: with depth 10 and stacks of 24 and 6 frames, the second
    // site's names start at index 10.
    std::vector<void*> frames;
    for (int i = 0; i < shown; ++i) {
        const Site& s = *sites[std::size_t(i)];
        frames.insert(frames.end(), s.frames.begin(), s.frames.begin() + std::min(depth, s.depth));
    }
    const std::vector<std::string> names = Symbolize(frames);
    std::size_t next = 0;
    for (int i = 0; i < shown; ++i) {
        const Site& s = *sites[std::size_t(i)];
        std::fprintf(out, "#%d  %llu allocations, %llu bytes%s\n", i + 1,
                     static_cast<unsigned long long>(s.count), static_cast<unsigned long long>(s.bytes),
                     s.backend ? " (physics backend's allocator)" : "");
        for (int k = 0; k < std::min(depth, s.depth); ++k)
            std::fprintf(out, "      %s\n", names[next++].c_str());
    }
}

}  // namespace bench::mission
