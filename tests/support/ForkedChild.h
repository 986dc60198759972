#pragma once

#include <sys/types.h>
#include <functional>

namespace testing_support {

// A child process in two steps: first() runs at once, second() once the test
// lets it go on; the child exits with 0 when both returned true. Open no
// store or connection before making one: the child shares what is open.
class ForkedChild {
public:
    ForkedChild(const std::function<bool()>& first, const std::function<bool()>& second);
    ~ForkedChild();  // lets the child go on and waits for it, when the test did not
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    // waits for first(); its result
    bool firstDone();
    // lets second() run and waits for the child; true when it exited with 0
    bool finish();

private:
    pid_t pid_ = -1;
    int ready_ = -1;  // read end: the child's first result
    int go_ = -1;     // write end: lets the child go on
};

}  // namespace testing_support
