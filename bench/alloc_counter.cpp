/*
 * Replaces the global operator new and delete with versions over malloc and free that count
 * allocations and, while tracing is on, file each one's call stack in a fixed hash table. A static
 * object's destructor prints the busiest stacks at exit. The counter and the table are plain
 * globals without locks, so the figures hold for one allocating thread at a time.
 */
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::uint64_t g_allocations = 0;

// The call stacks of traced allocations, counted in a fixed table: tracing allocates nothing.
constexpr int kDepth = 14;
constexpr std::size_t kSites = 4096;
constexpr int kSitesShown = 40;
struct Site {
  void* frames[kDepth];
  int depth;
  std::uint64_t count;
};
Site g_sites[kSites];
bool g_tracing = false;
bool g_traced = false;
bool g_inTrace = false;

void RecordSite() {
  // An operator new reached from inside this function would otherwise call it again without end.
  g_inTrace = true;
  void* frames[kDepth + 1];
  const int depth = backtrace(frames, kDepth + 1) - 1;  // without operator new itself
  std::size_t hash = 1469598103934665603ull;
  for (int i = 1; i <= depth; ++i) hash = (hash ^ reinterpret_cast<std::size_t>(frames[i])) * 1099511628211ull;
  // Linear probing: slot 4095 is followed by slot 0. A count of 0 marks a free slot; once all
  // slots hold other stacks, a new stack is dropped.
  for (std::size_t i = hash % kSites, probes = 0; probes < kSites; i = (i + 1) % kSites, ++probes) {
    Site& s = g_sites[i];
    if (s.count == 0) {
      std::memcpy(s.frames, frames + 1, sizeof(void*) * static_cast<std::size_t>(depth));
      s.depth = depth;
      s.count = 1;
      break;
    }
    if (s.depth == depth && std::memcmp(s.frames, frames + 1, sizeof(void*) * static_cast<std::size_t>(depth)) == 0) {
      ++s.count;
      break;
    }
  }
  g_inTrace = false;
}

struct SiteReport {
  ~SiteReport() {
    if (!g_traced) return;
    g_tracing = false;
    for (int shown = 0; shown < kSitesShown; ++shown) {
      Site* most = nullptr;
      for (Site& s : g_sites)
        if (s.count > 0 && (most == nullptr || s.count > most->count)) most = &s;
      if (most == nullptr) break;
      dprintf(STDERR_FILENO, "=== %llu allocations\n", static_cast<unsigned long long>(most->count));
      backtrace_symbols_fd(most->frames, most->depth, STDERR_FILENO);
      // Takes this stack out of the running, so the next pass finds the next largest.
      most->count = 0;
    }
  }
} g_siteReport;

}  // namespace

std::uint64_t bench::AllocationCount() { return g_allocations; }

void bench::TraceAllocations(bool on) {
  if (std::getenv("VELLORAN_ALLOC_TRACE") == nullptr) return;
  g_tracing = on;
  g_traced = g_traced || on;
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (g_tracing && !g_inTrace) RecordSite();
  // malloc(0) may return null, which would look like a failure here.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
