#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// peak-launcher REPORT PROGRAM [ARGS...]: runs the program and writes the
// peak resident memory it reached, in kilobytes, to the file REPORT; exits
// with the program's exit code (or 255 when it was killed).
//
// The kernel keeps a process's peak across exec, counting the memory of the
// process that started it: a program started straight from a large test
// would report that test's size. Started from this small launcher, it
// reports only its own.
int main(int argc, char **argv)
{
    if (argc < 3)
        return 254;
    const pid_t pid = fork();
    if (pid < 0)
        return 254;
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return 254;
    FILE *report = std::fopen(argv[1], "w");
    if (!report)
        return 254;
    std::fprintf(report, "%ld\n", usage.ru_maxrss);
    std::fclose(report);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}
