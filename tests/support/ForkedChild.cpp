/*
 * Forks a child and steers it through two pipes: the child reports on ready, then waits on go
 * until the parent writes a byte or closes its end.
 */
#include "support/ForkedChild.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

ForkedChild::ForkedChild(const std::function<bool()>& first, const std::function<bool()>& second) {
    int ready[2];
    int go[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(go) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        const bool firstOk = first();
        const char byte = firstOk ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        char start = 0;
        (void)!::read(go[0], &start, 1);
        // Runs even when first() failed. _exit then skips the exit handlers copied from the
        // parent.
        const bool secondOk = second();
        ::_exit(firstOk && secondOk ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(go[0]);
    ready_ = ready[0];
    go_ = go[1];
}

ForkedChild::~ForkedChild() {
    if (pid_ > 0) finish();
    if (ready_ >= 0) ::close(ready_);
}

// The child sends one byte, so only the first call can return true.
bool ForkedChild::firstDone() {
    char byte = 0;
    return ready_ >= 0 && ::read(ready_, &byte, 1) == 1 && byte == 'y';
}

// Setting pid_ to -1 makes a later call return false and keeps the destructor from waiting twice.
bool ForkedChild::finish() {
    if (pid_ <= 0) return false;
    (void)!::write(go_, "g", 1);
    ::close(go_);
    go_ = -1;
    int status = 0;
    const bool waited = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testing_support
