/*
 * Adds up the user and system time of this process's live llvmpipe threads, taken from each
 * thread's stat line in /proc.
 */
#include "RasterCpu.h"

#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <unistd.h>

namespace rr::bench {

double RasterThreadsCpuMs() {
    double total = 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return 0;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        char path[300];
        std::snprintf(path, sizeof path, "/proc/self/task/%s/stat", e->d_name);
        FILE* f = std::fopen(path, "r");
        // A thread can end between being listed and being opened here, so it is passed over.
        if (!f) continue;
        char buf[1024];
        const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        buf[n] = 0;
        // "tid (name) state ppid ...": utime and stime are the 14th and 15th fields.
        const char* open = std::strchr(buf, '(');
        // Searched from the end, as a thread's name may itself contain a ')'.
        const char* close = std::strrchr(buf, ')');
        if (!open || !close || std::strncmp(open + 1, "llvmpipe", 8) != 0) continue;
        unsigned long user = 0, sys = 0;
        // Parsing starts at the state, field 3, and skips eleven fields; skipped ones are not
        // counted, so 2 means both times were read. At 100 ticks a second, 5 + 3 ticks add 80 ms.
        if (std::sscanf(close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &sys) == 2)
            total += static_cast<double>(user + sys) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    closedir(dir);
    return total;
}

}  // namespace rr::bench
