// Runs a program to its end with its standard input from a file and its
// output sent to a file (/dev/null unless told), and measures it from
// outside: wall time and the child's peak resident size as the kernel
// accounts it.
//
// A child forked from a large process starts with that process's pages and
// the kernel counts them in its peak, so the program is started by a fresh
// copy of the benchmark (started with kMeasureChild), whose own pages are few.
#pragma once

#include <string>
#include <vector>

namespace racelens::bench {

struct ChildRun {
    double seconds = 0;
    long maxResidentKb = 0;
    int exitStatus = -1;  // -1 when it did not end normally
};

// Throws std::runtime_error when the program cannot be started.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& inputFile, const std::string& outputFile = "/dev/null");

// The first argument that makes the benchmark a measuring parent.
inline constexpr char kMeasureChild[] = "--measure-child";
// argv: benchmark, kMeasureChild, input file, output file, program, its
// arguments. Runs
// the program and prints its figures on standard output for RunChild.
int MeasureChildMain(int argc, char** argv);

}  // namespace racelens::bench
