/*
 * Runs an action in a forked child that has given up root, and brings its text back through a
 * pipe. The parent reads to the end of the pipe, then lets the child's exit status decide whether
 * that text or "hung" or "crashed" is returned.
 */
#include "unprivileged.h"

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace coilrun {

namespace {

constexpr unsigned kNobody = 65534;
constexpr unsigned kHangSeconds = 5;

bool DropPrivileges() {
    if (::geteuid() != 0) {
        return true;
    }
    // Groups go first and the user last: once the uid has changed, the process may no longer
    // change its groups.
    const gid_t groups[] = {kNobody};
    return ::setgroups(1, groups) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
           ::geteuid() == kNobody;
}

}  // namespace

unsigned UnprivilegedUid() {
    return ::geteuid() == 0 ? kNobody : ::geteuid();
}

unsigned UnprivilegedGid() {
    return ::geteuid() == 0 ? kNobody : ::getegid();
}

std::string NoUnprivilegedUser() {
    const std::string result = InUnprivilegedChild([] { return std::string("ok"); });
    return result == "ok" ? std::string() : "cannot run a child as an ordinary user: " + result;
}

std::string InUnprivilegedChild(const std::function<std::string()>& action) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return "no pipe";
    }
    // Otherwise the child would inherit a copy of any output still buffered here.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        return "no fork";
    }
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(kHangSeconds);
        const std::string result = DropPrivileges() ? action() : "cannot drop privileges";
        const ssize_t ignored = ::write(channel[1], result.data(), result.size());
        static_cast<void>(ignored);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[256];
    // Reading comes before waiting, since a child with a text larger than the pipe holds would
    // block until someone reads.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        return WTERMSIG(status) == SIGALRM ? "hung" : "crashed";
    }
    return result;
}

}  // namespace coilrun
