#pragma once

// The capture buttons of one list's toolbar as the capture commands drive them.
class CaptureButtons
{
public:
    virtual ~CaptureButtons() = default;
    virtual void setFindDown(bool down) = 0;
    virtual void setFindTextDown(bool down) = 0;
    virtual void setFindTextNDDown(bool down) = 0;
    virtual void setFindTextNDEnabled(bool enabled) = 0;
};
