/*
 * Times one run of a program through RunChild while OneProcessor narrows the affinity of the
 * calling thread, then adds the size of the output file.
 */
#include "export_timing.h"

#include <sched.h>

#include <filesystem>
#include <stdexcept>

#include "child_run.h"

namespace racelens::bench {

namespace {

// Holds the benchmark, and so the programs it starts, to the processor it
// runs on while it lives; the processors allowed before come back after.
class OneProcessor {
  public:
    OneProcessor() {
        const bool saved = ::sched_getaffinity(0, sizeof before_, &before_) == 0;
        const int cpu = ::sched_getcpu();
        if (!saved || cpu < 0) throw std::runtime_error("cannot hold the export to one processor");
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        // Affinity passes through fork and exec, so the helper and the program that RunChild
        // starts inherit it.
        if (::sched_setaffinity(0, sizeof one, &one) != 0)
            throw std::runtime_error("cannot hold the export to one processor");
    }
    ~OneProcessor() { ::sched_setaffinity(0, sizeof before_, &before_); }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

  private:
    cpu_set_t before_;
};

}  // namespace

ExportFigures TimeExport(const std::string& program, const std::string& folder,
                         const std::string& output) {
    ChildRun run;
    {
        // The block ends the hold right after the run, also when RunChild throws.
        OneProcessor held;
        run = RunChild(program, {"--force", folder, output}, "/dev/null");
    }
    // A program ended by a signal gives -1 and fails here too; the size is read only after status
    // 0.
    if (run.exitStatus != 0)
        throw std::runtime_error(program + " ended with status " + std::to_string(run.exitStatus));
    ExportFigures figures;
    figures.seconds = run.seconds;
    figures.peakKb = run.maxResidentKb;
    figures.outputBytes = std::filesystem::file_size(output);
    return figures;
}

}  // namespace racelens::bench
