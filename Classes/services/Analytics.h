#pragma once

#include <string>

// The bridge to the platform half's analytics. Calls whose platform method is
// missing do nothing.
class Analytics {
public:
    static Analytics* getInstance();

    void setUser(const std::string& id);
    void trackEvent(const std::string& category, const std::string& action, const std::string& label, int value);

    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

private:
    Analytics() = default;
    ~Analytics() = default;
};
