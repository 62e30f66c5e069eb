#include "bench/frame/GLCallHooks.h"

#if !defined(__x86_64__)
#error "the GL call hooks are written for x86-64"
#endif

#include <dlfcn.h>
#include <x86intrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "renderer/gl/GLExtensions.h"

// One hooked entry point. The hook code reads real at offset 0 and adds to
// count at 8 and ticks at 16.
struct GLHookSlot {
    void (*real)();
    uint64_t count;
    uint64_t ticks;
    const char* name;
    uint64_t startCount, endCount, startTicks, endTicks;
};
static_assert(offsetof(GLHookSlot, count) == 8 && offsetof(GLHookSlot, ticks) == 16, "offsets the hook code uses");

extern "C" {
// State of the call being timed; GL calls do not nest, and a nested one
// (the library calling an entry point of ours) is counted but not timed.
unsigned char zorva_gl_busy = 0;
void* zorva_gl_return = nullptr;
GLHookSlot* zorva_gl_slot = nullptr;
uint64_t zorva_gl_rdx = 0;
uint64_t zorva_gl_start = 0;
uint64_t zorva_gl_ticks = 0;

[[noreturn]] void zorva_gl_missing(const GLHookSlot* slot)
{
    std::fprintf(stderr, "GL entry point %s is not in the library\n", slot->name);
    std::abort();
}
}

// The shared hook: r11 holds the slot. It counts, and unless a call is being
// timed already, keeps the caller's return address, reads the counter,
// calls the real entry point in the caller's frame (stack arguments stay in
// place), reads the counter again, adds the time to the total and to the
// slot and returns to the caller. Only rax, r10 and r11, which carry no
// arguments, are used before the call; rdx is kept; rax and rdx are
// returned as the entry point left them.
asm(R"(
    .text
    .type zorva_gl_hook, @function
zorva_gl_hook:
    incq 8(%r11)
    cmpq $0, (%r11)
    je 2f
    cmpb $0, zorva_gl_busy(%rip)
    jne 1f
    movb $1, zorva_gl_busy(%rip)
    popq %r10
    movq %r10, zorva_gl_return(%rip)
    movq %r11, zorva_gl_slot(%rip)
    movq %rdx, %r10
    rdtsc
    shlq $32, %rdx
    orq %rdx, %rax
    movq %rax, zorva_gl_start(%rip)
    movq %r10, %rdx
    call *(%r11)
    movq %rax, %r10
    movq %rdx, zorva_gl_rdx(%rip)
    rdtsc
    shlq $32, %rdx
    orq %rdx, %rax
    subq zorva_gl_start(%rip), %rax
    addq %rax, zorva_gl_ticks(%rip)
    movq zorva_gl_slot(%rip), %r11
    addq %rax, 16(%r11)
    movq zorva_gl_rdx(%rip), %rdx
    movq %r10, %rax
    movb $0, zorva_gl_busy(%rip)
    pushq zorva_gl_return(%rip)
    ret
1:
    jmp *(%r11)
2:
    subq $8, %rsp
    movq %r11, %rdi
    call zorva_gl_missing
    .size zorva_gl_hook, . - zorva_gl_hook
)");

#define ZORVA_GL_STUB(symbol, slot)            \
    asm(".text\n"                              \
        ".globl " #symbol "\n"                 \
        ".type " #symbol ", @function\n" #symbol \
        ":\n"                                  \
        "    leaq " #slot "(%rip), %r11\n"     \
        "    jmp zorva_gl_hook\n"              \
        ".size " #symbol ", . - " #symbol "\n");

// The core entry points: each defined here under its own name.
#define GL_CORE_ENTRY(name)                                          \
    extern "C" GLHookSlot zorva_core_##name;                        \
    GLHookSlot zorva_core_##name = {nullptr, 0, 0, #name, 0, 0, 0, 0};          \
    ZORVA_GL_STUB(name, zorva_core_##name)
#include "GLCoreEntries.h"
#undef GL_CORE_ENTRY

// The extension table's entry points: a stub each, put in the table.
#define GL_EXTENSION(flag, name)
#define GL_EXTENSION_ALIAS(flag, name)
#define GL_ENTRY(group, type, function)                             \
    extern "C" GLHookSlot zorva_table_slot_##function;              \
    GLHookSlot zorva_table_slot_##function = {nullptr, 0, 0, #function, 0, 0, 0, 0}; \
    extern "C" void zorva_table_##function();                       \
    ZORVA_GL_STUB(zorva_table_##function, zorva_table_slot_##function)
#include "renderer/gl/GLExtensionList.h"
#undef GL_ENTRY

// An empty entry point for measuring the hook itself.
extern "C" {
void zorva_gl_empty() { asm volatile(""); }
GLHookSlot zorva_probe_slot = {zorva_gl_empty, 0, 0, "probe", 0, 0, 0, 0};
void zorva_probe();
}
ZORVA_GL_STUB(zorva_probe, zorva_probe_slot)

namespace {

std::vector<GLHookSlot*>& slots()
{
    static std::vector<GLHookSlot*> list = {
#define GL_CORE_ENTRY(name) &zorva_core_##name,
#include "GLCoreEntries.h"
#undef GL_CORE_ENTRY
#define GL_ENTRY(group, type, function) &zorva_table_slot_##function,
#include "renderer/gl/GLExtensionList.h"
#undef GL_ENTRY
    };
    return list;
}

// The library's core entry points, found before any constructor of the
// program's objects can draw.
__attribute__((constructor(101))) void resolveCoreEntries()
{
#define GL_CORE_ENTRY(name) zorva_core_##name.real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, #name));
#include "GLCoreEntries.h"
#undef GL_CORE_ENTRY
}

}  // namespace

GLCallTotals glCallTotals()
{
    GLCallTotals totals = {0, zorva_gl_ticks};
    for (const GLHookSlot* slot : slots()) totals.calls += slot->count;
    return totals;
}

void routeGLExtensionTable()
{
#define GL_ENTRY(group, type, function)                                                  \
    if (gl.function && gl.function != reinterpret_cast<type>(&zorva_table_##function)) { \
        zorva_table_slot_##function.real = reinterpret_cast<void (*)()>(gl.function);   \
        gl.function = reinterpret_cast<type>(&zorva_table_##function);                  \
    }
#include "renderer/gl/GLExtensionList.h"
#undef GL_ENTRY
}
#undef GL_EXTENSION
#undef GL_EXTENSION_ALIAS

void (**glHookTarget(const char* name))()
{
    for (GLHookSlot* slot : slots())
        if (!std::strcmp(slot->name, name)) return &slot->real;
    return nullptr;
}

bool interposeGLHook(const char* name, void (*replacement)(), void (**library)())
{
    void (**target)() = glHookTarget(name);
    if (!target || !*target) return false;
    if (*target == replacement) return true;
    if (library) *library = *target;
    *target = replacement;
    return true;
}

GLHookCost measureGLHookCost()
{
    const int n = 1000000;
    void (*volatile direct)() = zorva_gl_empty;
    void (*volatile hooked)() = zorva_probe;
    uint64_t t0 = __rdtsc();
    for (int i = 0; i < n; i++) direct();
    uint64_t t1 = __rdtsc();
    const uint64_t inside0 = zorva_gl_ticks;
    for (int i = 0; i < n; i++) hooked();
    uint64_t t2 = __rdtsc();
    const double inside = double(zorva_gl_ticks - inside0);
    const double plain = double(t1 - t0);
    return {(double(t2 - t1) - inside) / n, (inside - plain) / n};
}

void markGLCallsStart()
{
    for (GLHookSlot* slot : slots()) {
        slot->startCount = slot->endCount = slot->count;
        slot->startTicks = slot->endTicks = slot->ticks;
    }
}

void markGLCallsEnd()
{
    for (GLHookSlot* slot : slots()) {
        slot->endCount = slot->count;
        slot->endTicks = slot->ticks;
    }
}

void printMarkedGLCalls(FILE* out, int frames, double nsPerTick)
{
    struct Entry {
        uint64_t calls = 0;
        uint64_t ticks = 0;
    };
    std::map<std::string, Entry> byName;
    for (const GLHookSlot* slot : slots()) {
        if (slot->endCount == slot->startCount) continue;
        Entry& e = byName[slot->name];
        e.calls += slot->endCount - slot->startCount;
        e.ticks += slot->endTicks - slot->startTicks;
    }
    std::vector<std::pair<std::string, Entry>> sorted(byName.begin(), byName.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second.ticks > b.second.ticks; });
    const double perFrame = 1.0 / (frames > 0 ? frames : 1);
    std::fprintf(out, "  %-34s %10s %12s\n", "entry point", "calls", "us inside");
    for (const auto& [name, e] : sorted)
        std::fprintf(out, "  %-34s %10.1f %12.1f\n", name.c_str(), double(e.calls) * perFrame,
                     double(e.ticks) * nsPerTick / 1e3 * perFrame);
}
