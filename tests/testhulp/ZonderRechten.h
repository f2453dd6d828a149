// SPDX-License-Identifier: GPL-3.0-or-later
// Runs part of a test in a child process without the superuser's rights, because file
// permissions do not bind root: as "nobody" when the tests run as root, unchanged otherwise.
#pragma once

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <exception>
#include <functional>
#include <string>

namespace verwantis::test {

struct KindUitkomst {
    bool Gedraaid = false;  // false: the child could not give up its rights (reason in Tekst)
    std::string Tekst;      // what the child's checks found wrong; empty when all held
};

// `werk` runs in the child and gives the empty text when everything held, else what failed.
// Files the child must reach need permissions for "nobody" (a temporary folder is 0700).
#ifdef _WIN32
// POSIX file permissions do not carry over to Windows; the callers skip these checks there.
inline KindUitkomst ZonderBeheerRechten(const std::function<std::string()>&) {
    return {false, "file permissions are not tested on Windows"};
}
#else
inline KindUitkomst ZonderBeheerRechten(const std::function<std::string()>& werk) {
    constexpr int NietGedraaid = 77;
    int pijp[2];
    if (pipe(pijp) != 0) {
        return {false, "no pipe"};
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        return {false, "no fork"};
    }
    if (pid == 0) {
        close(pijp[0]);
        const auto meld = [&](const std::string& tekst, int code) {
            [[maybe_unused]] const auto n = write(pijp[1], tekst.data(), tekst.size());
            _exit(code);
        };
        if (geteuid() == 0) {
            const passwd* niemand = getpwnam("nobody");
            if (niemand == nullptr || setgroups(0, nullptr) != 0 || setgid(niemand->pw_gid) != 0 ||
                setuid(niemand->pw_uid) != 0 || geteuid() == 0) {
                meld("cannot become the user nobody", NietGedraaid);
            }
            // Changing user makes the process undumpable, which would hide /proc/self from the
            // sanitizers' reports.
            prctl(PR_SET_DUMPABLE, 1);
        }
        try {
            meld(werk(), 0);
        } catch (const std::exception& fout) {
            meld(std::string("exception: ") + fout.what(), 0);
        }
    }
    close(pijp[1]);
    KindUitkomst uitkomst;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pijp[0], buffer, sizeof buffer)) > 0) {
        uitkomst.Tekst.append(buffer, static_cast<std::size_t>(n));
    }
    close(pijp[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) {
        return {true, "the child ended abnormally; " + uitkomst.Tekst};
    }
    uitkomst.Gedraaid = WEXITSTATUS(status) != NietGedraaid;
    return uitkomst;
}

#endif

}  // namespace verwantis::test
