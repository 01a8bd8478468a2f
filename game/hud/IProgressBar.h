#pragma once

// A row of a level progress display.
class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    virtual void Reset() = 0;
    virtual float GetProgress() const = 0;
    virtual void SetProgress(float progress, bool isWithAnimation) = 0;
};
