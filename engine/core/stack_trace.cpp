/*
 * Turns the current call stack into text, one line per call. stackTrace collects the return
 * addresses, and describe names each one from the dynamic symbol table.
 */
#include "engine/core/stack_trace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {

namespace {

std::string describe(void* address) {
    Dl_info info{};
    // No loaded module holds this address, so the bare address is all there is to print.
    if (!dladdr(address, &info)) return fmt::format("{}", address);
    const char* module = info.dli_fname ? info.dli_fname : "?";
    if (const char* slash = std::strrchr(module, '/')) module = slash + 1;
    if (!info.dli_sname) {
        // The offset from the module's load address stays the same between runs, unlike the
        // address itself.
        const auto offset = reinterpret_cast<char*>(address) - static_cast<char*>(info.dli_fbase);
        return fmt::format("{}(+{:#x})", module, offset);
    }
    int status = 0;
    // The demangler allocates with malloc, hence std::free. It fails for plain C names, which are
    // then printed as they are.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
    return fmt::format("{} ({})", status == 0 ? name.get() : info.dli_sname, module);
}

}  // namespace

std::string stackTrace(int skip) {
    void* frames[kMaxStackFrames + 8];
    const int count = backtrace(frames, kMaxStackFrames + 8);
    std::string trace;
    // Frame 0 is this function, so with skip 2 the lines come from frames 3 to 34, at most 32 of
    // them. The 8 spare entries leave room for the skipped ones.
    for (int i = skip + 1; i < count && i <= skip + kMaxStackFrames; ++i) {
        if (!trace.empty()) trace += '\n';
        trace += describe(frames[i]);
    }
    return trace;
}

}  // namespace engine
